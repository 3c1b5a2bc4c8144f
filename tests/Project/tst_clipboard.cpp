// Copy, cut and paste: the clipboard holds hidden copies on no layer; a
// paste places fresh copies around the paste point as the first view's type
// says, names them as new objects, raises the counters and records one
// paste that undo and redo take away and bring back; refusals (layer,
// paste point, copies outside the venue) change nothing.
#include "tests/Project/CopyCommandCase.h"

#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewport.h"
#include "Project/QelClipboard.h"
#include "Undo/QelAction.h"

#include <QTest>

#include <algorithm>
#include <memory>

class TestClipboard : public QObject, CopyCommandCase
{
    Q_OBJECT

    QelLayer *Target() const { return P()->layerManager->GetLayerWithName("Target"); }
    QelObject *AddCuboid(double x, double y, double z) { return AddVenue(QEL_CUBOID, x, y, z); }
    // The objects on the layer ordered by x, then z.
    static QList<QelObject *> ByX(QelLayer *layer)
    {
        QList<QelObject *> out;
        for (QelObject *o : layer->GetObjectList())
            out << o;
        std::sort(out.begin(), out.end(), [](QelObject *a, QelObject *b) {
            const QelPrimitiveProperties *p = a->GetPrimitiveProperties(), *q = b->GetPrimitiveProperties();
            return p->getX() != q->getX() ? p->getX() < q->getX() : p->getZ() < q->getZ();
        });
        return out;
    }
    void SetFirstViewType(QEL_VIEW_TYPES type)
    {
        QelViewport *view = P()->viewManager->CreateViewport(type, QStringLiteral("First"), true);
        P()->viewManager->setIdOfView1(view->cameraViewId);
    }
    // Three cuboids at x 0, 10, 20 (z 1, 2, 3) copied to the clipboard, the
    // target layer active.
    void CopyThreeCuboids()
    {
        QelObject *a = AddCuboid(0, 0, 1);
        QelObject *b = AddCuboid(10, 0, 2);
        QelObject *c = AddCuboid(20, 0, 3);
        QVERIFY(a && b && c);
        Pick({a, b, c});
        P()->CopySelectedObjects();
        QVERIFY(!P()->IsCopiedItemsEmpty());
        P()->layerManager->SetCurrentLayer(Target());
    }

private slots:
    void initTestCase() { QVERIFY(Load()); }
    void cleanupTestCase() { ReleaseChainRegistry(); }
    void init() { Start("Target"); }
    void cleanup() { Finish(); }

    // A copy of a selection whose objects all sit on locked layers empties
    // the clipboard: it copied nothing, and what was held is discarded.
    void copyOfLockedObjectsEmptiesTheClipboard()
    {
        QelObject *a = AddCuboid(1, 1, 1);
        QVERIFY(a);
        Pick({a});
        P()->CopySelectedObjects();
        QCOMPARE(P()->clipboard->GetClipboardObjects().size(), 1);
        Pick({a});
        Open()->SetLockLayer(true);
        QVERIFY(!P()->getPickedIdList().isEmpty());
        P()->CopySelectedObjects();
        QVERIFY(P()->IsCopiedItemsEmpty());
    }

    void copyWithNothingPickedKeepsTheClipboard()
    {
        QVERIFY(P()->IsCopiedItemsEmpty());
        P()->CopySelectedObjects();
        QVERIFY(P()->IsCopiedItemsEmpty());
        QelObject *a = AddCuboid(1, 1, 1);
        Pick({a});
        P()->CopySelectedObjects();
        const QList<QelObject *> held = P()->clipboard->GetClipboardObjects();
        P()->setPickedIdList({});
        P()->CopySelectedObjects();
        QCOMPARE(P()->clipboard->GetClipboardObjects(), held);
        QVERIFY(!P()->IsCopiedItemsEmpty());
    }

    // Clipboard copies are hidden, marked and on no layer; the sources stay.
    void copyHoldsHiddenCopiesOnNoLayer()
    {
        QelObject *a = AddCuboid(1, 1, 1);
        QelSystemObject *s = InsertSystem(P(), models, SystemKind::Flown, QStringLiteral("Main"), "Open");
        QVERIFY(a && s);
        const int objects = Open()->GetNumberOfObjects();
        Pick({a, s});
        P()->CopySelectedObjects();
        QCOMPARE(P()->clipboard->GetCurrentCutCopyOperation(), QEL_COPY_OPERATION);
        const QList<QelObject *> held = P()->clipboard->GetClipboardObjects();
        QCOMPARE(held.size(), 2);
        for (QelObject *o : held) {
            QVERIFY(o->IsHidden());
            QVERIFY(o->IsInClipboard());
            QVERIFY(!o->IsVisible());
            QVERIFY(!P()->layerManager->GetObjectWithId(o->GetObjectGUID()));
        }
        QCOMPARE(held[1]->GetName(), QStringLiteral("SystemObjects 0"));
        QCOMPARE(Open()->GetNumberOfObjects(), objects);
        // A second copy replaces the first; the old copies' records go.
        Pick({s});
        P()->CopySelectedObjects();
        QCOMPARE(P()->clipboard->GetClipboardObjects().size(), 1);
        QVERIFY(!P()->flownArrays.contains(QStringLiteral("SystemObjects 0")));
        QVERIFY(P()->flownArrays.contains(QStringLiteral("SystemObjects 1")));
    }

    // Cut deletes the sources as one undoable deletion; a cut of objects
    // that are all on locked layers changes nothing and keeps the clipboard.
    void cut()
    {
        QelObject *a = AddCuboid(1, 1, 1);
        QelObject *b = AddCuboid(5, 1, 1);
        QVERIFY(a && b);
        Pick({a});
        P()->CopySelectedObjects();
        const QList<QelObject *> held = P()->clipboard->GetClipboardObjects();
        Open()->SetLockLayer(true);
        const QString before = f->State();
        Pick({b});
        P()->CutSelectedObjects();
        QCOMPARE(f->State(), before);
        QCOMPARE(P()->clipboard->GetClipboardObjects(), held);
        QCOMPARE(P()->clipboard->GetCurrentCutCopyOperation(), QEL_COPY_OPERATION);
        Open()->SetLockLayer(false);
        // Nothing picked: the same.
        P()->setPickedIdList({});
        P()->CutSelectedObjects();
        QCOMPARE(f->State(), before);
        QCOMPARE(P()->clipboard->GetClipboardObjects(), held);

        const QString name = b->GetName();
        const QString id = b->GetObjectGUID();
        const int undo = f->UndoCount();
        Pick({b});
        P()->CutSelectedObjects();
        QVERIFY(!Open()->GetObjectWithId(id));
        QCOMPARE(P()->getPickedIdList(), QList<QString>());
        QCOMPARE(P()->clipboard->GetCurrentCutCopyOperation(), QEL_CUT_OPERATION);
        QCOMPARE(P()->clipboard->GetClipboardObjects().size(), 1);
        QCOMPARE(P()->clipboard->GetClipboardObjects()[0]->GetName(), name);
        QCOMPARE(f->UndoCount(), undo + 1);
        QCOMPARE(f->History()->UndoList().first()->GetKind(), QEL_MODEL_SPACE_OPERATOR_OBJECT_DELETE);
        QVERIFY(P()->Undo());
        QVERIFY(Open()->GetObjectWithId(id));
    }

    // A cut loudspeaker system leaves no registration behind, and its
    // clipboard copy takes the next name of its kind.
    void cutSystemLeavesNoRegistration()
    {
        QelSystemObject *s = InsertSystem(P(), models, SystemKind::PointSource, QStringLiteral("Main"), "Open");
        QVERIFY(s);
        Pick({s});
        P()->CutSelectedObjects();
        QVERIFY(!P()->loudspeakerObjects.contains(QStringLiteral("Main")));
        QVERIFY(!P()->pointSourceArrays.contains(QStringLiteral("Main")));
        QCOMPARE(P()->clipboard->GetClipboardObjects().size(), 1);
        QCOMPARE(P()->clipboard->GetClipboardObjects()[0]->GetName(), QStringLiteral("Point Source Array System 1"));
    }

    // Where the copies land, by the first view's type: the centroid of the
    // copies goes to the paste point, and the coordinate along the viewing
    // direction is that of the last copied object.
    void pastePlacement_data()
    {
        QTest::addColumn<int>("viewType");
        QTest::addColumn<QList<float>>("xs");
        QTest::addColumn<QList<float>>("ys");
        QTest::addColumn<QList<float>>("zs");
        const QList<float> moved{90, 100, 110};
        QTest::newRow("top") << int(QEL_VIEW_TYPES_TOP_1) << moved << QList<float>{5, 5, 5} << QList<float>{3, 3, 3};
        QTest::newRow("isometric") << int(QEL_VIEW_TYPES_ISOMETRIC_1) << moved << QList<float>{5, 5, 5}
                                   << QList<float>{3, 3, 3};
        QTest::newRow("front") << int(QEL_VIEW_TYPES_FRONT) << QList<float>{20, 20, 20} << QList<float>{5, 5, 5}
                               << QList<float>{6, 7, 8};
        QTest::newRow("left") << int(QEL_VIEW_TYPES_LEFT) << moved << QList<float>{0, 0, 0} << QList<float>{6, 7, 8};
        QTest::newRow("no first view") << -1 << moved << QList<float>{5, 5, 5} << QList<float>{6, 7, 8};
    }
    void pastePlacement()
    {
        QFETCH(int, viewType);
        QFETCH(QList<float>, xs);
        QFETCH(QList<float>, ys);
        QFETCH(QList<float>, zs);
        if (viewType >= 0)
            SetFirstViewType(QEL_VIEW_TYPES(viewType));
        else // the canvas manager placed the default view in the first canvas
            P()->viewManager->setIdOfView1(QString());
        CopyThreeCuboids();
        const int cuboids = P()->cuboidCount;
        const int undo = f->UndoCount();
        P()->PasteSelectedObjects(QVector3D(100, 5, 7));
        QCOMPARE(f->shown.size(), 0);
        const QList<QelObject *> pasted = ByX(Target());
        QCOMPARE(pasted.size(), 3);
        QStringList names;
        for (int i = 0; i < 3; ++i) {
            QelPrimitiveProperties *p = pasted[i]->GetPrimitiveProperties();
            QCOMPARE(p->getX(), xs[i]);
            QCOMPARE(p->getY(), ys[i]);
            QCOMPARE(p->getZ(), zs[i]);
            QVERIFY(!pasted[i]->IsHidden());
            QVERIFY(!pasted[i]->IsInClipboard());
            names << pasted[i]->GetName();
        }
        QCOMPARE(names, (QStringList{QStringLiteral("Cuboid 4"), QStringLiteral("Cuboid 5"), QStringLiteral("Cuboid 6")}));
        QCOMPARE(P()->cuboidCount, cuboids + 3);
        QCOMPARE(f->UndoCount(), undo + 1);
        QCOMPARE(f->History()->UndoList().first()->GetKind(), QEL_MODEL_SPACE_OPERATOR_UNDO_PASTE);
        // The clipboard keeps its content for the next paste.
        QCOMPARE(P()->clipboard->GetClipboardObjects().size(), 3);
    }

    // Each paste makes new copies with new names; undo takes exactly the
    // copies of the last paste, redo brings them back.
    void pasteAgainUndoRedo()
    {
        CopyThreeCuboids();
        P()->PasteSelectedObjects(QVector3D(50, 0, 0));
        QStringList first;
        for (QelObject *o : Target()->GetObjectList())
            first << o->GetObjectGUID();
        P()->PasteSelectedObjects(QVector3D(-50, 0, 0));
        QCOMPARE(Target()->GetNumberOfObjects(), 6);
        QStringList both;
        for (QelObject *o : Target()->GetObjectList())
            both << o->GetObjectGUID();
        QVERIFY(P()->Undo());
        QStringList after;
        for (QelObject *o : Target()->GetObjectList())
            after << o->GetObjectGUID();
        first.sort();
        after.sort();
        QCOMPARE(after, first);
        QVERIFY(P()->Redo());
        QStringList again;
        for (QelObject *o : Target()->GetObjectList())
            again << o->GetObjectGUID();
        again.sort();
        both.sort();
        QCOMPARE(again, both);
    }

    // A layer that cannot take the paste, or a paste point outside the
    // venue, is told and nothing changes; a hidden layer is asked about.
    void pasteRefusals_data()
    {
        QTest::addColumn<int>("refusal");  // 1 locked, 2 hidden declined, 3 point outside, 4 all copies outside, 5 no active layer
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("locked") << 1 << int(QEL_MESSAGE_ERROR)
                                << QStringLiteral("This operation is not allowed as the layer is locked");
        QTest::newRow("hidden, declined") << 2 << int(QEL_MESSAGE_QUESTION)
                                          << QStringLiteral("You are trying to paste an object(s) in the hidden layer.\n Do you want to proceed?");
        QTest::newRow("point outside") << 3 << int(QEL_MESSAGE_WARNING)
                                       << QStringLiteral("Object(s) cannot be placed outside Model View Axis Limits");
        QTest::newRow("all outside") << 4 << int(QEL_MESSAGE_WARNING)
                                     << QStringLiteral("Object(s) cannot be placed outside Model View Axis Limits");
        QTest::newRow("no active layer") << 5 << int(QEL_MESSAGE_WARNING)
                                         << QStringLiteral("Paste Operation cannot be completed. Layer is Invalid");
    }
    void pasteRefusals()
    {
        QFETCH(int, refusal);
        QFETCH(int, kind);
        QFETCH(QString, text);
        CopyThreeCuboids();
        QVector3D point(0, 0, 0);
        if (refusal == 1)
            Target()->SetLockLayer(true);
        if (refusal == 2) {
            Target()->SetLayerVisibility(false, false, false, std::string());
            f->answer = QMessageBox::No;
        }
        if (refusal == 3)
            point = QVector3D(600, 0, 0);
        if (refusal == 4) {
            // One copy, placed so that it reaches past the venue's edge.
            P()->layerManager->SetCurrentLayer(Open());
            Pick({Open()->GetObjectList().front()});
            P()->CopySelectedObjects();
            P()->layerManager->SetCurrentLayer(Target());
            point = QVector3D(499.8f, 0, 0);
        }
        if (refusal == 5) {
            // The active layer is removed: no layer is left to paste on.
            P()->layerManager->RemoveLayer("Target");
            QVERIFY(!P()->layerManager->GetNonDXFActiveLayer());
        }
        const QString before = f->State();
        const int objects = int(P()->clipboard->GetClipboardObjects().size());
        P()->PasteSelectedObjects(point);
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(int(f->shown[0].kind), kind);
        QCOMPARE(f->shown[0].text, text);
        QCOMPARE(f->State(), before);
        QCOMPARE(int(P()->clipboard->GetClipboardObjects().size()), objects);
    }

    // A hidden paste layer answered Yes takes the copies, shown.
    void pasteOnHiddenLayerAnsweredYes()
    {
        CopyThreeCuboids();
        Target()->SetLayerVisibility(false, false, false, std::string());
        f->answer = QMessageBox::Yes;
        const int undo = f->UndoCount();
        P()->PasteSelectedObjects(QVector3D(0, 0, 0));
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown[0].kind, QEL_MESSAGE_QUESTION);
        QCOMPARE(f->shown[0].text,
                 QStringLiteral("You are trying to paste an object(s) in the hidden layer.\n Do you want to proceed?"));
        const QList<QelObject *> pasted = ByX(Target());
        QCOMPARE(pasted.size(), 3);
        for (QelObject *o : pasted) {
            QVERIFY(!o->IsHidden());
            QVERIFY(!o->IsInClipboard());
        }
        QCOMPARE(f->UndoCount(), undo + 1);
    }

    // Some copies outside the venue: the user is asked; No pastes nothing,
    // Yes pastes the ones that fit.
    void partialPaste_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void partialPaste()
    {
        QFETCH(bool, yes);
        CopyThreeCuboids();
        f->answer = yes ? QMessageBox::Yes : QMessageBox::No;
        const QString before = f->State();
        const int undo = f->UndoCount();
        const int cuboids = P()->cuboidCount;
        // The copies at 480, 490 fit; the one at 500 (and beyond its half size) does not.
        P()->PasteSelectedObjects(QVector3D(490, 0, 0));
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown[0].kind, QEL_MESSAGE_QUESTION);
        QCOMPARE(f->shown[0].text,
                 QStringLiteral("Some of the copied objects falls beyond the grid limits and will not be pasted.\nDo you want to continue?"));
        if (!yes) {
            QCOMPARE(f->State(), before);
            QCOMPARE(P()->cuboidCount, cuboids);
            return;
        }
        // Only the copies kept are counted.
        QCOMPARE(P()->cuboidCount, cuboids + 2);
        const QList<QelObject *> pasted = ByX(Target());
        QCOMPARE(pasted.size(), 2);
        QCOMPARE(pasted[0]->GetPrimitiveProperties()->getX(), 480.0f);
        QCOMPARE(pasted[1]->GetPrimitiveProperties()->getX(), 490.0f);
        QCOMPARE(f->UndoCount(), undo + 1);
    }

    // A pasted group brings copies of its members; undo takes all of them.
    void pasteGroup()
    {
        QelObject *a = AddCuboid(1, 1, 0);
        QelObject *b = AddCuboid(6, 1, 0);
        QVERIFY(a && b);
        Pick({a, b});
        QCOMPARE(P()->GroupPickedObjects(), 0);
        QelObject *group = GroupOn(Open());
        QVERIFY(group);
        Pick({group});
        P()->CopySelectedObjects();
        QCOMPARE(P()->clipboard->GetClipboardObjects().size(), 1);
        P()->layerManager->SetCurrentLayer(Target());
        const int undo = f->UndoCount();
        P()->PasteSelectedObjects(QVector3D(50, 50, 0));
        QCOMPARE(Target()->GetNumberOfObjects(), 3);
        QelObjectAssembly *copy = nullptr;
        for (QelObject *o : Target()->GetObjectList())
            if (o->GetPrimitiveType() == QEL_GROUPED_OBJECT)
                copy = QelObjectAssembly::FromObject(o);
        QVERIFY(copy);
        QCOMPARE(copy->GetIndependentObjects().size(), 2);
        for (QelObject *m : copy->GetIndependentObjects())
            QCOMPARE(Target()->GetObjectWithId(m->GetObjectGUID()), m);
        QCOMPARE(copy->GetPrimitiveProperties()->getX(), 50.0f);
        QCOMPARE(f->UndoCount(), undo + 1);
        QVERIFY(P()->Undo());
        QCOMPARE(Target()->GetNumberOfObjects(), 0);
        QCOMPARE(Open()->GetNumberOfObjects(), 3);
    }

    // What deleting the selection invalidates: all of the pressure map for a
    // loudspeaker system, else the objects with listening surfaces.
    void deletedObjectInfo()
    {
        QelObject *surfaced = AddCuboid(1, 1, 1);
        QelObject *plain = AddCuboid(5, 1, 1);
        QVERIFY(surfaced && plain);
        surfaced->SetFaceAsListeningSurface(0, QEL_LISTENING_SURFACE, 0.0, false, false);
        Pick({surfaced, plain});
        bool clearAll = false;
        QList<QString> ids;
        P()->GetDeletedObjectInfo(clearAll, ids);
        QVERIFY(!clearAll);
        QCOMPARE(ids, QList<QString>{surfaced->GetObjectGUID()});
        QelSystemObject *s = InsertSystem(P(), models, SystemKind::Single, QStringLiteral("Main"), "Open");
        QVERIFY(s);
        Pick({plain, s, surfaced});
        ids.clear();
        P()->GetDeletedObjectInfo(clearAll, ids);
        QVERIFY(clearAll);
        QCOMPARE(ids, QList<QString>{surfaced->GetObjectGUID()});
    }

    // A pasted microphone takes the next microphone name and its place.
    void pasteMicrophone()
    {
        QelSystemObject *m =
            InsertMicrophone(P(), QStringLiteral("Microphone 1"), "Open", Open()->GetGUID(), 1.0f, 2.0f, 1.5f);
        QVERIFY(m);
        P()->microphoneCount = 1;
        Pick({m});
        P()->CopySelectedObjects();
        P()->layerManager->SetCurrentLayer(Target());
        P()->PasteSelectedObjects(QVector3D(-4, 3, 1.5f));
        QCOMPARE(Target()->GetNumberOfObjects(), 1);
        auto *pasted = dynamic_cast<QelSystemObject *>(Target()->GetObjectList().front());
        QVERIFY(pasted);
        QCOMPARE(pasted->GetName(), QStringLiteral("Microphone 2"));
        QCOMPARE(P()->microphoneObjects.value(QStringLiteral("Microphone 2")), pasted);
        QelMicrophone *record = pasted->getMicrophone();
        QVERIFY(record);
        QCOMPARE(QVector3D(record->x, record->y, record->z), QVector3D(-4, 3, 1.5f));
        QCOMPARE(record->layerGuid, Target()->GetGUID());
        QVERIFY(P()->Undo());
        QVERIFY(!P()->microphoneObjects.contains(QStringLiteral("Microphone 2")));
        QVERIFY(P()->Redo());
        QVERIFY(P()->microphoneObjects.contains(QStringLiteral("Microphone 2")));
    }

    // A pasted system is registered under a new name of its kind on the
    // paste layer; undo takes it and its registration away.
    void pasteSystem()
    {
        QelSystemObject *s = InsertSystem(P(), models, SystemKind::GroundStacked, QStringLiteral("Main"), "Open");
        QVERIFY(s);
        const int systems = P()->systemObjectCount;
        Pick({s});
        P()->CopySelectedObjects();
        // A clipboard copy is no system of the project; a pasted one is
        // counted once.
        QCOMPARE(P()->systemObjectCount, systems);
        P()->layerManager->SetCurrentLayer(Target());
        P()->PasteSelectedObjects(QVector3D(10, 10, 0));
        QCOMPARE(Target()->GetNumberOfObjects(), 1);
        QCOMPARE(P()->systemObjectCount, systems + 1);
        QelObject *pasted = Target()->GetObjectList().front();
        const QString name = QStringLiteral("Ground Stacked Loudspeaker System 1");
        QCOMPARE(pasted->GetName(), name);
        QCOMPARE(P()->loudspeakerObjects.value(name), pasted);
        QelSystemLoudSpeakerArray *record = P()->groundStackedArrays.value(name);
        QVERIFY(record);
        QCOMPARE(RecordLayerGUID(record), Target()->GetGUID());
        QCOMPARE(record->getAnchor()->getX(), 10.0);
        QCOMPARE(record->getAnchor()->getY(), 10.0);
        QVERIFY(P()->Undo());
        QCOMPARE(Target()->GetNumberOfObjects(), 0);
        QVERIFY(!P()->loudspeakerObjects.contains(name));
        QVERIFY(!P()->groundStackedArrays.contains(name));
        QVERIFY(P()->Redo());
        QCOMPARE(Target()->GetNumberOfObjects(), 1);
        QCOMPARE(P()->loudspeakerObjects.value(name), Target()->GetObjectList().front());
    }
};

QTEST_GUILESS_MAIN(TestClipboard)
#include "tst_clipboard.moc"
