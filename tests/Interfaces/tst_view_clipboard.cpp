// Mirror, align, cut, copy and paste from a model view: the mirror slots
// pass their axis and the flip to the project and leave the source picked;
// align lines the picked objects up with the object of the actor picked
// last; pastes land around the right-click point (context menu) or the last
// left-release point (keyboard), again and again from the same clipboard;
// refusals come through the message-box hook. A clipboard that goes with its
// project takes a held group's members with it.
#include "ViewPickingScene.h"

#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewport.h"
#include "Project/QelClipboard.h"

#include <QSignalSpy>
#include <QTest>

#include <vtkTransform.h>
#include <vtkWeakPointer.h>

#include <algorithm>

namespace {

struct Pose {
    float x, y, z, rx, ry, rz;
};

Pose PoseOf(QelObject *o)
{
    const QelPrimitiveProperties *p = o->GetPrimitiveProperties();
    return {p->getX(), p->getY(), p->getZ(), p->getRotX(), p->getRotY(), p->getRotZ()};
}

QString TextViewClipboard(const Pose &p)
{
    return QStringLiteral("(%1 %2 %3 | %4 %5 %6)").arg(p.x).arg(p.y).arg(p.z).arg(p.rx).arg(p.ry).arg(p.rz);
}

bool NearViewClipboard(float a, float b, float tolerance)
{
    return qAbs(a - b) < tolerance;
}

bool Same(const Pose &a, const Pose &b)
{
    return NearViewClipboard(a.x, b.x, 5e-3f) && NearViewClipboard(a.y, b.y, 5e-3f) && NearViewClipboard(a.z, b.z, 5e-3f) && NearViewClipboard(a.rx, b.rx, 1e-3f)
           && NearViewClipboard(a.ry, b.ry, 1e-3f) && NearViewClipboard(a.rz, b.rz, 1e-3f);
}

// The objects on the current layer that were not there before.
QList<QelObject *> Added(const ViewPickingScene &s, const std::vector<QelObject *> &before)
{
    QList<QelObject *> out;
    for (QelObject *object : s.Objects())
        if (std::find(before.begin(), before.end(), object) == before.end())
            out << object;
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Pose)

class TestViewClipboard : public QObject
{
    Q_OBJECT

    // A cuboid at (3, 4, 5) turned by (10, 20, 30) degrees, shown in the view.
    static QelObject *TurnedCuboid(ViewPickingScene &s)
    {
        LookingDown(s);
        QelObject *cuboid = s.Insert(QEL_CUBOID, 3, 4, 5);
        if (!cuboid)
            return nullptr;
        QelPrimitiveProperties *p = cuboid->GetPrimitiveProperties();
        p->setRotX(10.0f);
        p->setRotY(20.0f);
        p->setRotZ(30.0f);
        cuboid->ApplyPrimitiveProperties(true, false);
        s.Show(cuboid);
        return cuboid;
    }
    // The right press and release at the display pixel of a world point. The
    // tests that right-click take the context menu off the style first.
    static void RightClickAt(ViewPickingScene &s, double x, double y)
    {
        int p[2];
        s.ToDisplay(x, y, 0.0, p);
        s.Send(vtkCommand::RightButtonPressEvent, p[0], p[1]);
        s.Send(vtkCommand::RightButtonReleaseEvent, p[0], p[1]);
    }
    // The first view of the project looks down, as the view of the scene
    // does: a paste keeps the height of what was copied.
    static void LookingDown(ViewPickingScene &s)
    {
        QelViewport *first = s.f.project->viewManager->CreateViewport(QEL_VIEW_TYPES_TOP_1, QStringLiteral("First"), true);
        s.f.project->viewManager->setIdOfView1(first->cameraViewId);
    }
    static void PickWithClicks(ViewPickingScene &s, const QList<QelObject *> &objects)
    {
        s.view->SetCurrentTool(QEL_TOOLS_SELECT);
        bool control = false;
        for (QelObject *object : objects) {
            int p[2];
            s.EdgePixel(object->GetActor(), p);
            s.Click(p[0], p[1], control);
            control = true;
        }
    }

    // A cuboid at (x, y, z), shown and picked by a click, under a first
    // view that looks down; right clicks build no menu.
    static QelObject *PickedCuboid(ViewPickingScene &s, double x, double y, double z)
    {
        LookingDown(s);
        QObject::disconnect(s.view->GetInteractorStyle(), &QelInteractorStyle::popupMenu, nullptr, nullptr);
        QelObject *cuboid = s.Insert(QEL_CUBOID, x, y, z);
        if (!cuboid)
            return nullptr;
        s.Show(cuboid);
        PickWithClicks(s, {cuboid});
        return cuboid;
    }

private slots:
    void mirror_data();
    void mirror();
    void mirrorWithoutSelectedObjectOnlyEscapes();
    void flipIsKeptUntilFlippedAgain();
    void mirrorOutsideTheLimitsIsRefused();
    void alignOnZWithTheLastPickedAsReference();
    void alignWithoutPickedActorOnlyEscapes();
    void copyThenPasteTwice();
    void cutThenPaste();
    void aNewCopyReleasesTheHeldCopies();
    void keyboardPasteAtTheLastRelease();
    void pasteRefusals_data();
    void pasteRefusals();
    void clipboardGoesWithItsProject();
};

void TestViewClipboard::mirror_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<bool>("flip");
    QTest::addColumn<Pose>("expected");
    // Source (3, 4, 5 | 10, 20, 30). Without flip the copy keeps its turn;
    // with it the copy is the reflection.
    QTest::newRow("x") << 0 << false << Pose{-3, 4, 5, 10, 20, 30};
    QTest::newRow("y") << 1 << false << Pose{3, -4, 5, 10, 20, 30};
    QTest::newRow("z") << 2 << false << Pose{3, 4, -5, 10, 20, 30};
    QTest::newRow("x flipped") << 0 << true << Pose{-3, 4, 5, 10, -20, 150};
    QTest::newRow("y flipped") << 1 << true << Pose{3, -4, 5, -10, 20, -30};
    QTest::newRow("z flipped") << 2 << true << Pose{3, 4, -5, 170, -20, 30};
}

void TestViewClipboard::mirror()
{
    QFETCH(int, axis);
    QFETCH(bool, flip);
    QFETCH(Pose, expected);
    ViewPickingScene s;
    QelObject *source = TurnedCuboid(s);
    QVERIFY(source);
    const Pose before = PoseOf(source);
    const std::vector<QelObject *> objects = s.Objects();
    s.view->setSelectedObject(source);
    // The view starts with the reflecting mirror; one flip gives the plain copy.
    if (!flip)
        s.view->FlipMirroredObject();
    QSignalSpy render(s.view.get(), &QelModelSpaceView::RenderObject);
    QSignalSpy refresh(s.view.get(), &QelModelSpaceView::RefreshCanvas);
    QSignalSpy escape(s.view.get(), &QelModelSpaceView::escKeyPress);
    const int undo = s.f.UndoCount();
    if (axis == 0)
        s.view->MirrorAlongXAxis();
    else if (axis == 1)
        s.view->MirrorAlongYAxis();
    else
        s.view->MirrorAlongZAxis();

    const QList<QelObject *> added = Added(s, objects);
    QCOMPARE(added.size(), 1);
    QVERIFY2(Same(PoseOf(added.first()), expected), qPrintable(TextViewClipboard(PoseOf(added.first()))));
    QVERIFY2(Same(PoseOf(source), before), qPrintable(TextViewClipboard(PoseOf(source))));
    // The source, not its image, is the selection afterwards.
    QCOMPARE(s.f.project->getPickedIdList(), QList<QString>{source->GetObjectGUID()});
    QCOMPARE(s.f.UndoCount(), undo + 1);
    QCOMPARE(render.count(), 1);
    QCOMPARE(render.first().first().toBool(), false);
    QCOMPARE(refresh.count(), 1);
    QCOMPARE(escape.count(), 1);
    QVERIFY(s.Messages().isEmpty());
}

void TestViewClipboard::mirrorWithoutSelectedObjectOnlyEscapes()
{
    ViewPickingScene s;
    QVERIFY(TurnedCuboid(s));
    const QString state = s.f.State();
    QSignalSpy render(s.view.get(), &QelModelSpaceView::RenderObject);
    QSignalSpy refresh(s.view.get(), &QelModelSpaceView::RefreshCanvas);
    QSignalSpy escape(s.view.get(), &QelModelSpaceView::escKeyPress);
    s.view->MirrorAlongYAxis();
    QCOMPARE(escape.count(), 1);
    QCOMPARE(render.count(), 0);
    QCOMPARE(refresh.count(), 0);
    QCOMPARE(s.f.State(), state);
}

void TestViewClipboard::flipIsKeptUntilFlippedAgain()
{
    ViewPickingScene s;
    QelObject *source = TurnedCuboid(s);
    QVERIFY(source);
    s.view->setSelectedObject(source);
    s.view->FlipMirroredObject();
    // Flipping mirrors nothing by itself.
    QCOMPARE(int(s.Objects().size()), 1);
    std::vector<QelObject *> objects = s.Objects();
    s.view->MirrorAlongYAxis();
    QList<QelObject *> added = Added(s, objects);
    QCOMPARE(added.size(), 1);
    QVERIFY2(Same(PoseOf(added.first()), Pose{3, -4, 5, 10, 20, 30}), qPrintable(TextViewClipboard(PoseOf(added.first()))));
    // The next mirror keeps the plain copy, along the new axis.
    objects = s.Objects();
    s.view->MirrorAlongXAxis();
    added = Added(s, objects);
    QCOMPARE(added.size(), 1);
    QVERIFY2(Same(PoseOf(added.first()), Pose{-3, 4, 5, 10, 20, 30}), qPrintable(TextViewClipboard(PoseOf(added.first()))));
    // Flipped again: a reflection, and MirrorObject keeps the last axis.
    s.view->FlipMirroredObject();
    objects = s.Objects();
    s.view->MirrorObject();
    added = Added(s, objects);
    QCOMPARE(added.size(), 1);
    QVERIFY2(Same(PoseOf(added.first()), Pose{-3, 4, 5, 10, -20, 150}), qPrintable(TextViewClipboard(PoseOf(added.first()))));
}

void TestViewClipboard::mirrorOutsideTheLimitsIsRefused()
{
    ViewPickingScene s;
    QelObject *source = TurnedCuboid(s);
    QVERIFY(source);
    // Limits that hold the source but not its image across x = 0.
    double limits[6] = {0, 500, -500, 500, -500, 500};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    s.view->setSelectedObject(source);
    QSignalSpy escape(s.view.get(), &QelModelSpaceView::escKeyPress);
    const int undo = s.f.UndoCount();
    s.view->MirrorAlongXAxis();
    QCOMPARE(int(s.Objects().size()), 1);
    QCOMPARE(s.f.UndoCount(), undo);
    QCOMPARE(s.Messages(),
             QStringList{QStringLiteral("Cannot perform Mirror Operation. Mirror Object is outside of Model View Axis Limits")});
    QCOMPARE(escape.count(), 1);
}

void TestViewClipboard::alignOnZWithTheLastPickedAsReference()
{
    ViewPickingScene s;
    QelObject *a = s.Insert(QEL_CUBOID, -12, 0, 1);
    QelObject *b = s.Insert(QEL_CUBOID, 0, 0, 2);
    QelObject *c = s.Insert(QEL_CUBOID, 12, 0, 7);
    QVERIFY(a && b && c);
    for (QelObject *o : {a, b, c})
        s.Show(o);
    PickWithClicks(s, {a, b, c});
    QCOMPARE(s.f.project->GetSelectedObjects().size(), 3);
    QCOMPARE(ModelViewTestAccess::CurrentActor(*s.view), QelActor::SafeDownCast(c->GetActor()));
    const Pose pa = PoseOf(a), pb = PoseOf(b), pc = PoseOf(c);
    QSignalSpy escape(s.view.get(), &QelModelSpaceView::escKeyPress);
    const int undo = s.f.UndoCount();
    s.view->AlignOnZAxis();
    QVERIFY2(Same(PoseOf(a), Pose{pa.x, pa.y, 7, pa.rx, pa.ry, pa.rz}), qPrintable(TextViewClipboard(PoseOf(a))));
    QVERIFY2(Same(PoseOf(b), Pose{pb.x, pb.y, 7, pb.rx, pb.ry, pb.rz}), qPrintable(TextViewClipboard(PoseOf(b))));
    QVERIFY2(Same(PoseOf(c), pc), qPrintable(TextViewClipboard(PoseOf(c))));
    QCOMPARE(s.f.UndoCount(), undo + 1);
    QCOMPARE(escape.count(), 1);

    // The axis is kept: aligning again changes nothing more; then along x.
    s.view->AlignObjects();
    QVERIFY(NearViewClipboard(PoseOf(a).x, -12, 5e-3f));
    s.view->AlignOnXAxis();
    QVERIFY2(Same(PoseOf(a), Pose{12, pa.y, 7, pa.rx, pa.ry, pa.rz}), qPrintable(TextViewClipboard(PoseOf(a))));
    QCOMPARE(escape.count(), 3);
}

void TestViewClipboard::alignWithoutPickedActorOnlyEscapes()
{
    ViewPickingScene s;
    QelObject *a = s.Insert(QEL_CUBOID, -12, 0, 1);
    QelObject *b = s.Insert(QEL_CUBOID, 12, 0, 7);
    QVERIFY(a && b);
    // Picked through the project (the inventory), not in this view.
    s.f.project->AddToPickedList(a->GetObjectGUID(), true);
    s.f.project->AddToPickedList(b->GetObjectGUID(), false);
    const QString state = s.f.State();
    QSignalSpy escape(s.view.get(), &QelModelSpaceView::escKeyPress);
    s.view->AlignOnYAxis();
    QCOMPARE(escape.count(), 1);
    QCOMPARE(s.f.State(), state);
    QVERIFY(NearViewClipboard(PoseOf(a).z, 1, 5e-3f));
}

void TestViewClipboard::copyThenPasteTwice()
{
    ViewPickingScene s;
    QelObject *source = PickedCuboid(s, 2, 2, 3);
    QVERIFY(source);
    s.view->CopyOperation();
    const QList<QelObject *> held = s.f.project->clipboard->GetClipboardObjects();
    QCOMPARE(held.size(), 1);
    QCOMPARE(s.f.project->clipboard->GetCurrentCutCopyOperation(), QEL_COPY_OPERATION);
    QCOMPARE(int(s.Objects().size()), 1);

    QSignalSpy cleared(s.view.get(), &QelModelSpaceView::clearAllInventorySelections);
    std::vector<QelObject *> before = s.Objects();
    RightClickAt(s, -5, 6);
    s.view->PasteOperation();
    const QList<QelObject *> first = Added(s, before);
    QCOMPARE(first.size(), 1);
    before = s.Objects();
    RightClickAt(s, 6, -5);
    s.view->PasteOperation();
    const QList<QelObject *> second = Added(s, before);
    QCOMPARE(second.size(), 1);
    QCOMPARE(cleared.count(), 2);

    // Around each right-click point; the first view looks down, so the
    // height is the source's.
    const Pose p1 = PoseOf(first.first()), p2 = PoseOf(second.first());
    QVERIFY2(NearViewClipboard(p1.x, -5, 0.06f) && NearViewClipboard(p1.y, 6, 0.06f) && NearViewClipboard(p1.z, 3, 5e-3f), qPrintable(TextViewClipboard(p1)));
    QVERIFY2(NearViewClipboard(p2.x, 6, 0.06f) && NearViewClipboard(p2.y, -5, 0.06f) && NearViewClipboard(p2.z, 3, 5e-3f), qPrintable(TextViewClipboard(p2)));
    // Two independent objects with names of their own.
    QVERIFY(first.first() != second.first());
    const QStringList names{source->GetName(), first.first()->GetName(), second.first()->GetName()};
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 3);
    // The clipboard still holds the first copies.
    QCOMPARE(s.f.project->clipboard->GetClipboardObjects(), held);
    QVERIFY(s.Messages().isEmpty());
}

void TestViewClipboard::cutThenPaste()
{
    ViewPickingScene s;
    QelObject *source = PickedCuboid(s, 2, 2, 3);
    QVERIFY(source);
    const QString sourceName = source->GetName();
    QSignalSpy clearProps(s.view.get(), &QelModelSpaceView::clearAdvancedPropsModelView);
    const int undo = s.f.UndoCount();
    s.view->CutOperation();
    QCOMPARE(clearProps.count(), 1);
    QVERIFY(s.Objects().empty());
    QCOMPARE(s.f.UndoCount(), undo + 1);
    QCOMPARE(s.f.project->clipboard->GetClipboardObjects().size(), 1);
    QCOMPARE(s.f.project->clipboard->GetCurrentCutCopyOperation(), QEL_CUT_OPERATION);

    RightClickAt(s, -6, -6);
    s.view->PasteOperation();
    QCOMPARE(int(s.Objects().size()), 1);
    QelObject *pasted = s.Objects().front();
    const Pose p = PoseOf(pasted);
    QVERIFY2(NearViewClipboard(p.x, -6, 0.06f) && NearViewClipboard(p.y, -6, 0.06f) && NearViewClipboard(p.z, 3, 5e-3f), qPrintable(TextViewClipboard(p)));
    QVERIFY(pasted->GetName() != sourceName);
    QCOMPARE(s.f.UndoCount(), undo + 2);
}

void TestViewClipboard::aNewCopyReleasesTheHeldCopies()
{
    ViewPickingScene s;
    QelObject *source = PickedCuboid(s, 2, 2, 0);
    QVERIFY(source);
    s.view->CopyOperation();
    QCOMPARE(s.f.project->clipboard->GetClipboardObjects().size(), 1);
    QelObject *first = s.f.project->clipboard->GetClipboardObjects().first();
    QVERIFY(first->GetTransform());
    vtkWeakPointer<vtkTransform> placement(first->GetTransform());
    s.view->CutOperation();
    QCOMPARE(s.f.project->clipboard->GetClipboardObjects().size(), 1);
    QVERIFY(!placement);
}

void TestViewClipboard::keyboardPasteAtTheLastRelease()
{
    ViewPickingScene s;
    QelObject *source = PickedCuboid(s, 2, 2, 0);
    QVERIFY(source);
    QTest::keyClick(s.view.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(s.f.project->clipboard->GetClipboardObjects().size(), 1);
    // A right click elsewhere is not the keyboard's paste point.
    RightClickAt(s, 7, 7);
    int release[2];
    s.ToDisplay(-6, 5, 0, release);
    s.Click(release[0], release[1]);
    const float *stored = ModelViewTestAccess::MouseUpPosition(*s.view);
    QVERIFY(NearViewClipboard(stored[0], -6, 0.06f) && NearViewClipboard(stored[1], 5, 0.06f));
    QSignalSpy cleared(s.view.get(), &QelModelSpaceView::clearAllInventorySelections);
    const std::vector<QelObject *> before = s.Objects();
    QTest::keyClick(s.view.get(), Qt::Key_V, Qt::ControlModifier);
    const QList<QelObject *> added = Added(s, before);
    QCOMPARE(added.size(), 1);
    const Pose p = PoseOf(added.first());
    QVERIFY2(NearViewClipboard(p.x, stored[0], 5e-3f) && NearViewClipboard(p.y, stored[1], 5e-3f), qPrintable(TextViewClipboard(p)));
    QCOMPARE(cleared.count(), 1);
}

void TestViewClipboard::pasteRefusals_data()
{
    QTest::addColumn<QString>("layerState");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("pasted");
    QTest::newRow("locked") << "locked" << int(QMessageBox::Yes)
                            << QStringList{QStringLiteral("This operation is not allowed as the layer is locked")} << 0;
    const QString hidden = QStringLiteral("You are trying to paste an object(s) in the hidden layer.\n Do you want to proceed?");
    QTest::newRow("hidden, no") << "hidden" << int(QMessageBox::No) << QStringList{hidden} << 0;
    QTest::newRow("hidden, yes") << "hidden" << int(QMessageBox::Yes) << QStringList{hidden} << 1;
    QTest::newRow("outside") << "outside" << int(QMessageBox::Yes)
                             << QStringList{QStringLiteral("Object(s) cannot be placed outside Model View Axis Limits")} << 0;
}

void TestViewClipboard::pasteRefusals()
{
    QFETCH(QString, layerState);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(int, pasted);
    ViewPickingScene s;
    QelObject *source = PickedCuboid(s, 2, 2, 0);
    QVERIFY(source);
    s.view->CopyOperation();
    RightClickAt(s, -5, -5);
    QelLayer *layer = s.f.project->layerManager->GetCurrentLayer();
    if (layerState == QLatin1String("locked"))
        layer->SetLockLayer(true);
    else if (layerState == QLatin1String("hidden"))
        layer->SetLayerVisibility(false, false, false, std::string());
    else {
        double limits[6] = {0, 500, 0, 500, -500, 500};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    }
    s.f.answer = QMessageBox::StandardButton(answer);
    const int count = int(s.Objects().size());
    s.view->PasteOperation();
    QCOMPARE(s.Messages(), messages);
    QCOMPARE(int(s.Objects().size()), count + pasted);
}

void TestViewClipboard::clipboardGoesWithItsProject()
{
    ViewPickingScene s;
    QelObject *a = s.Insert(QEL_CUBOID, -6, 0, 0);
    QelObject *b = s.Insert(QEL_CUBOID, 6, 0, 0);
    QVERIFY(a && b);
    for (QelObject *o : {a, b})
        s.Show(o);
    PickWithClicks(s, {a, b});
    QCOMPARE(s.f.project->GroupPickedObjects(), 0);
    QelObject *group = nullptr;
    for (QelObject *object : s.Objects())
        if (QelObjectAssembly::FromObject(object))
            group = object;
    QVERIFY(group);
    s.f.project->AddToPickedList(group->GetObjectGUID(), true);
    s.view->CopyOperation();
    const QList<QelObject *> held = s.f.project->clipboard->GetClipboardObjects();
    QCOMPARE(held.size(), 1);
    QelObjectAssembly *copy = QelObjectAssembly::FromObject(held.first());
    QVERIFY(copy);
    QCOMPARE(copy->GetIndependentObjects().size(), 2);
    // Each held object's placement lives as long as the object itself.
    QList<vtkWeakPointer<vtkTransform>> placements;
    QList<QelObject *> watched = copy->GetIndependentObjects();
    watched << held.first();
    for (QelObject *object : watched) {
        QVERIFY(object->GetTransform());
        placements << vtkWeakPointer<vtkTransform>(object->GetTransform());
    }
    // The scene's own objects go with the project as well; only the
    // clipboard's copies are watched.
    s.view->ClearHighlighetedPrimitives();
    QelProjectManager::DeleteInstance();
    for (const vtkWeakPointer<vtkTransform> &placement : placements)
        QVERIFY(!placement);
}

KELD_VTK_WIDGET_TEST_MAIN(TestViewClipboard)
#include "tst_view_clipboard.moc"
