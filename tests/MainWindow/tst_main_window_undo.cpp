// The Edit menu's Undo, Redo, Duplicate, Cut, Copy and Paste of the main
// window, pressed as a user presses them (their shortcuts, with the row of
// the object clicked first), and what the window shows afterwards: the
// geometry rows and their boxes, the advanced properties window, the
// actions. One main window for the whole program; each case places its own
// objects and the history is emptied between cases.
#include "tests/MainWindow/FacePattern.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Project/SystemBuilds.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelDetachableTabWidget.h"
#include "Panels/QelAdvancedProperties.h"
#include "Panels/QelMicrophoneObjectSettings.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QSet>
#include <QTest>

#include <vtkActorCollection.h>
#include <vtkDataSet.h>
#include <vtkMapper.h>
#include <vtkRenderer.h>
#include <vtkTransform.h>

#include <algorithm>
#include <memory>

namespace {

bool NearMainWindowUndo(const QVector3D &a, const QVector3D &b)
{
    return (a - b).length() < 1e-4f;
}

QVector3D PositionOf(QelObject *object)
{
    const QelPrimitiveProperties *p = object->GetPrimitiveProperties();
    return p ? QVector3D(p->getX(), p->getY(), p->getZ()) : QVector3D();
}

} // namespace

class TestMainWindowUndo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    // Kept first: no case before it releases the mouse in a model view.
    void pasteBeforeAnyReleaseGoesToTheOrigin();
    void undoKeysRightAfterTypingInAField();
    void pasteGoesToTheLastReleasePoint();
    void pastedCopyKeepsItsReferenceCorner_data();
    void pastedCopyKeepsItsReferenceCorner();
    void cutTakesTheObjectAwayAndUndoBringsItBack();
    void duplicateMakesACopyBeside();
    void multilevelAidUndoneAndRedoneInOneStep_data();
    void multilevelAidUndoneAndRedoneInOneStep();
    void laterStepsAfterAnAidGoOneAtATime();
    void boxesAfterUndoFollowTheFaces_data();
    void boxesAfterUndoFollowTheFaces();
    void freeDrawingBoxesFollowItsOutline();
    void undoEnablesRedoRedoLeavesUndo();
    void panelShownReadsItsObjectAgain_data();
    void panelShownReadsItsObjectAgain();
    void undoKeyOfAModelViewKeepsThePreview();
    void undoOfADeleteBringsRowsAndRegistersBack_data();
    void undoOfADeleteBringsRowsAndRegistersBack();
    void copiedSystemsListedOnce_data();
    void copiedSystemsListedOnce();

private:
    // A cuboid inserted as the insert command does (recorded for undo) and
    // drawn, at the given position.
    QelObject *InsertCuboid(const QVector3D &at);
    // A multilevel visual aid of rows rows built as its insert window builds
    // it: one closed segment per pair of rows, grouped when there are more
    // than two rows; returns the aid object.
    QelObject *InsertVisualAid(int rows, const QString &name);
    // A user's click on the object's name in the geometry table, or on a
    // name in another table.
    void ClickRow(QelObject *object);
    void ClickRow(QTableWidget *table, const QString &name);
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier);
    QTableWidgetItem *BoxOf(QelObject *object, Column column) const;
    QCheckBox *FaceBox(int face, Column column) const;
    // The scene objects on the layers, in layer order.
    QList<QelObject *> Objects() const;
    // The one object that is not among those.
    QelObject *AddedSince(const QList<QelObject *> &before) const;
    QelObject *Named(const QString &name) const;
    int UndoCount() const { return Executor()->GetActionHistory()->UndoList().size(); }
    QelActionExecution *Executor() const { return f->project->getActionExe(); }
    QTableWidget *Geometry() const { return f->ui()->GeometryTable; }
    QelAdvancedProperties *Advanced() const { return f->window->advancedProperties; }

    std::unique_ptr<InventoryWindow> f;
    QTemporaryDir work;
    SystemModels models;
};

void TestMainWindowUndo::initTestCase()
{
    QVERIFY(work.isValid());
    QVERIFY(models.Load());
    f.reset(new InventoryWindow);
    QVERIFY(f->project);
    QVERIFY(Advanced());
    f->project->workingFolder = work.path();
    QVERIFY(QDir().mkpath(QelProject::MeshFolderFor(work.path())));
}

void TestMainWindowUndo::cleanupTestCase()
{
    f.reset();
    ReleaseChainRegistry();
}

void TestMainWindowUndo::cleanup()
{
    f->shown.clear();
    f->window->HideSettingsPanelsExcept(QelSettingsPanel::Count);
    f->window->centralTabs->raiseTab(f->window->modelViewPage);
    {
        const QSignalBlocker blocker(Geometry());
        Geometry()->clearSelection();
    }
    Advanced()->Synch();
    Advanced()->AddToModelSpace(nullptr);
    f->project->setPickedIdList({});
    f->project->setCurFreeDrawObject(nullptr);
    for (QelObject *object : Objects())
        f->Delete(object);
    Executor()->ClearActionHistory();
    QTRY_COMPARE(Geometry()->rowCount(), 0);
    for (QTableWidget *table : {f->ui()->LoudSpeakerTable, f->ui()->microPhonesTableWidget}) {
        const QSignalBlocker blocker(table);
        table->clearSelection();
        table->setRowCount(0);
    }
}

QList<QelObject *> TestMainWindowUndo::Objects() const
{
    QList<QelObject *> objects;
    for (QelLayer *layer : f->project->layerManager->GetLayerList()) {
        for (QelObject *object : layer->GetObjectList())
            objects << object;
    }
    return objects;
}

QelObject *TestMainWindowUndo::AddedSince(const QList<QelObject *> &before) const
{
    QList<QelObject *> added;
    for (QelObject *object : Objects()) {
        if (!before.contains(object))
            added << object;
    }
    return added.size() == 1 ? added.first() : nullptr;
}

QelObject *TestMainWindowUndo::Named(const QString &name) const
{
    for (QelObject *object : Objects()) {
        if (object->GetName() == name)
            return object;
    }
    return nullptr;
}

QelObject *TestMainWindowUndo::InsertCuboid(const QVector3D &at)
{
    const QList<QelObject *> before = Objects();
    if (!f->project->AddPrimitive(at.x(), at.y(), at.z(), QEL_CUBOID, std::string()))
        return nullptr;
    InventoryWindow::Canvases()->Render(false, false, false);
    return AddedSince(before);
}

QelObject *TestMainWindowUndo::InsertVisualAid(int rows, const QString &name)
{
    QelProject *p = f->project;
    QStringList segments;
    for (int s = 0; s + 1 < rows; ++s) {
        const QString segment = rows == 2 ? name : name + QString::number(s);
        if (!p->AddPrimitive(0, 0, 0, QEL_FREE_DRAW, std::string(), nullptr, true, nullptr, segment))
            return nullptr;
        // Each level 4 m further out and 2 m higher, 6 m wide.
        const float x1 = 4.0f * (s + 1), x2 = x1 + 4.0f, z1 = 2.0f * s, z2 = z1 + 2.0f;
        p->AddPointToFreeDrawObject({x1, 3, z1, x2, 3, z2, x2, -3, z2, x1, -3, z1}, true, false);
        if (rows > 2)
            p->UpdateFreeDrawObject(0.0f, 0.0, 0.0, 0.0, false, rows - 1);
        segments << segment;
        if (QelObject *made = Named(segment))
            p->AddToPickedList(made->GetObjectGUID(), false);
    }
    InventoryWindow::Canvases()->Render(false, false, false);
    QelObject *aid = nullptr;
    if (rows == 2) {
        aid = Named(name);
    } else {
        for (const QString &segment : qAsConst(segments))
            p->AddToPickedList(Named(segment)->GetObjectGUID(), false);
        p->HighLightActors(true);
        const QList<QelObject *> before = Objects();
        if (p->GroupPickedObjects() != 0)
            return nullptr;
        for (QelObject *object : Objects()) {
            if (!before.contains(object))
                aid = object;
        }
        if (aid)
            f->Redraw(aid, [&] { aid->SetName(name); });
    }
    if (!aid)
        return nullptr;
    aid->setIsMultiLevelVA(true);
    aid->setMlvaFaceCount(rows - 1);
    for (int row = 0; row < rows; ++row)
        aid->setMLVApoints(4.0 * (row + 1), 26.5, 6.0);
    p->setPickedIdList({});
    p->HighLightActors(false);
    return aid;
}

void TestMainWindowUndo::ClickRow(QelObject *object)
{
    ClickRow(Geometry(), object->GetName());
}

void TestMainWindowUndo::ClickRow(QTableWidget *table, const QString &name)
{
    const int row = InventoryWindow::RowOf(table, name);
    QVERIFY2(row >= 0, qPrintable(name));
    QTableWidgetItem *cell = table->item(row, 0);
    table->scrollToItem(cell);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(cell).center());
    QApplication::processEvents();
}

void TestMainWindowUndo::Press(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(f->window.get(), Qt::Key(key), modifiers);
    QApplication::processEvents();
}

QTableWidgetItem *TestMainWindowUndo::BoxOf(QelObject *object, Column column) const
{
    const int row = InventoryWindow::RowOf(Geometry(), object->GetName());
    return row >= 0 ? QelInventoryBoxes::At(Geometry(), row, column) : nullptr;
}

QCheckBox *TestMainWindowUndo::FaceBox(int face, Column column) const
{
    auto *faces = Advanced()->findChild<QTableWidget *>(QStringLiteral("objectFaceTable"));
    QWidget *cell = faces ? faces->cellWidget(face, column == Prediction ? 1 : 3) : nullptr;
    return cell ? cell->findChild<QCheckBox *>() : nullptr;
}

// Before the mouse was ever released in a model view the copies are centred
// on the origin; on the first view's depth axis (isometric: z) they keep
// the height of what was copied.
void TestMainWindowUndo::pasteBeforeAnyReleaseGoesToTheOrigin()
{
    QelObject *stage = InsertCuboid(QVector3D(6, 4, 1));
    QVERIFY(stage);
    const QVector3D copied = PositionOf(stage);
    ClickRow(stage);
    Press(Qt::Key_C);
    QVERIFY(f->ui()->action_Paste->isEnabled());
    Press(Qt::Key_V);
    QelObject *copy = AddedSince({stage});
    QVERIFY(copy);
    QCOMPARE(PositionOf(copy), QVector3D(0, 0, copied.z()));
    QCOMPARE(PositionOf(stage), copied);
    QTRY_COMPARE(Geometry()->rowCount(), 2);
    // The inventory lets go of the copied row.
    QVERIFY(Geometry()->selectedItems().isEmpty());
}

// Ctrl+Z pressed right after typing a new position into the properties
// panel (the field still has the keyboard) takes the move back, as Edit >
// Undo does; Ctrl+Y brings it again.
void TestMainWindowUndo::undoKeysRightAfterTypingInAField()
{
    QelObject *stage = InsertCuboid(QVector3D(2, 2, 0));
    QVERIFY(stage);
    ClickRow(stage);
    auto *field = f->window->sideBarUi->propertiesWidget->findChild<QelCustomDoubleSpinBox *>(QStringLiteral("lineEditXPos"));
    QVERIFY(field);
    QTRY_VERIFY(field->isVisible());
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("5"));
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(PositionOf(stage).x(), 5.0f);
    QVERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    QCOMPARE(PositionOf(Objects().first()).x(), 2.0f);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f->window.get(), Qt::Key_Y,
                    Qt::ControlModifier);
    QApplication::processEvents();
    QCOMPARE(PositionOf(Objects().first()).x(), 5.0f);
    // The user leaves the field; the keys go to the window again.
    field->clearFocus();
    f->window->setFocus();
}

// A release of the mouse in a model view is where the next paste goes.
void TestMainWindowUndo::pasteGoesToTheLastReleasePoint()
{
    QelObject *stage = InsertCuboid(QVector3D(6, 4, 1));
    QVERIFY(stage);
    ClickRow(stage);
    Press(Qt::Key_C);
    // Back to the model views, where the user clicks.
    Press(Qt::Key_1);
    QelModelSpaceView *view = InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST);
    QVERIFY(view && view->isVisible());
    // Off the stage, on the floor inside the venue: where the view draws
    // the floor point (0, -10, 0).
    vtkRenderer *renderer = view->GetCurrentRenderer();
    renderer->SetWorldPoint(0.0, -10.0, 0.0, 1.0);
    renderer->WorldToDisplay();
    const double *display = renderer->GetDisplayPoint();
    const qreal ratio = view->devicePixelRatioF();
    const QPoint floor(qRound(display[0] / ratio), view->height() - qRound(display[1] / ratio));
    QVERIFY(view->rect().contains(floor));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, floor);
    QApplication::processEvents();
    const QVector3D released(f->window->pastePositionX, f->window->pastePositionY, f->window->pastePositionZ);
    QVERIFY2(!qFuzzyIsNull(released.x()) || !qFuzzyIsNull(released.y()),
             "the click gave no point on the model plane");
    Press(Qt::Key_V);
    QelObject *copy = AddedSince({stage});
    QVERIFY(copy);
    const QVector3D pasted = PositionOf(copy);
    QCOMPARE(pasted.x(), released.x());
    QCOMPARE(pasted.y(), released.y());
    QCOMPARE(pasted.z(), PositionOf(stage).z());
}

void TestMainWindowUndo::pastedCopyKeepsItsReferenceCorner_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("copied") << int(Qt::Key_C);
    QTest::newRow("cut") << int(Qt::Key_X);
}

// The handle of an object whose reference is one of its corners: a pasted
// copy shows its handle at that corner of the copy, where the copy went.
void TestMainWindowUndo::pastedCopyKeepsItsReferenceCorner()
{
    QFETCH(int, key);
    QelObject *stage = InsertCuboid(QVector3D(6, 4, 1));
    QVERIFY(stage);
    auto *actor = QelActor::SafeDownCast(stage->GetActor());
    QVERIFY(actor && actor->GetAxisIndicator());
    actor->SetRefPointId(2);
    const auto handleAt = [](QelObject *object) {
        std::unique_ptr<double[]> shown(object->GetReferencePoint(true));
        return QVector3D(float(shown[0]), float(shown[1]), float(shown[2]));
    };
    const auto cornerAt = [](QelObject *object) {
        auto *own = QelActor::SafeDownCast(object->GetActor());
        double local[3], world[3];
        own->GetMapper()->GetInput()->GetPoint(2, local);
        object->GetTransform()->TransformPoint(local, world);
        return QVector3D(float(world[0]), float(world[1]), float(world[2]));
    };
    const QVector3D original = cornerAt(stage);
    QVERIFY(NearMainWindowUndo(handleAt(stage), original));
    ClickRow(stage);
    Press(key);
    const QList<QelObject *> before = Objects();
    Press(Qt::Key_V);
    QelObject *copy = AddedSince(before);
    QVERIFY(copy);
    auto *copyActor = QelActor::SafeDownCast(copy->GetActor());
    QVERIFY(copyActor && copyActor->GetAxisIndicator());
    QCOMPARE(copyActor->GetRefPointId(), 2LL);
    const QVector3D shown = handleAt(copy), corner = cornerAt(copy);
    QVERIFY(!NearMainWindowUndo(corner, original));
    QVERIFY2(NearMainWindowUndo(shown, corner), qPrintable(QStringLiteral("handle %1 %2 %3, corner %4 %5 %6")
                                                 .arg(shown.x()).arg(shown.y()).arg(shown.z())
                                                 .arg(corner.x()).arg(corner.y()).arg(corner.z())));
}

// Cut keeps a copy and deletes the object (its row goes, Paste is offered);
// one Undo brings the object back with its row, Paste makes another.
void TestMainWindowUndo::cutTakesTheObjectAwayAndUndoBringsItBack()
{
    QelObject *stage = InsertCuboid(QVector3D(2, 2, 0));
    QVERIFY(stage);
    const QString id = stage->GetObjectGUID();
    const QString name = stage->GetName();
    ClickRow(stage);
    f->ui()->action_Paste->setEnabled(false);
    Press(Qt::Key_X);
    QVERIFY(Objects().isEmpty());
    QTRY_COMPARE(Geometry()->rowCount(), 0);
    QVERIFY(f->ui()->action_Paste->isEnabled());
    // The advanced properties window dropped its copy of the object.
    QVERIFY(!Advanced()->IsValidObject(id));

    f->ui()->actionUndo->setEnabled(true);
    Press(Qt::Key_Z);
    QCOMPARE(Objects().size(), 1);
    QCOMPARE(Objects().first()->GetObjectGUID(), id);
    QTRY_COMPARE(InventoryWindow::Names(Geometry()), QStringList{name});
    QVERIFY(f->ui()->actionRedo->isEnabled());

    Press(Qt::Key_V);
    QCOMPARE(Objects().size(), 2);
    QTRY_COMPARE(Geometry()->rowCount(), 2);
}

void TestMainWindowUndo::duplicateMakesACopyBeside()
{
    QelObject *stage = InsertCuboid(QVector3D(5, 2, 0));
    QVERIFY(stage);
    ClickRow(stage);
    const int records = UndoCount();
    f->ui()->actionDuplicate->trigger();
    QelObject *copy = AddedSince({stage});
    QVERIFY(copy);
    const QVector3D at = PositionOf(copy);
    QCOMPARE(at.x(), 5.5f);
    QCOMPARE(at.y(), 2.2f);
    QTRY_COMPARE(Geometry()->rowCount(), 2);
    QCOMPARE(UndoCount(), records + 1);
    Press(Qt::Key_Z);
    QCOMPARE(Objects(), QList<QelObject *>{stage});
}

void TestMainWindowUndo::multilevelAidUndoneAndRedoneInOneStep_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("two rows: one drawing") << 2;
    QTest::newRow("three rows: a group of two levels") << 3;
}

// The aid's steps go back, and come again, as one; what was made before it
// stays, and the next Undo takes back that earlier step alone.
void TestMainWindowUndo::multilevelAidUndoneAndRedoneInOneStep()
{
    QFETCH(int, rows);
    QelObject *stage = InsertCuboid(QVector3D(-10, 0, 0));
    QVERIFY(stage);
    const QString stageName = stage->GetName();
    const int before = UndoCount();
    QelObject *aid = InsertVisualAid(rows, QStringLiteral("Balcony"));
    QVERIFY(aid);
    const int aidObjects = Objects().size() - 1;
    QVERIFY(aidObjects >= 1);
    QVERIFY(UndoCount() > before);
    QTRY_VERIFY(InventoryWindow::RowOf(Geometry(), QStringLiteral("Balcony")) >= 0);

    ClickRow(stage);
    Press(Qt::Key_Z);
    QCOMPARE(UndoCount(), before);
    QCOMPARE(Objects().size(), 1);
    QCOMPARE(Objects().first()->GetName(), stageName);
    QTRY_COMPARE(InventoryWindow::Names(Geometry()), QStringList{stageName});

    Press(Qt::Key_Y);
    QCOMPARE(Objects().size(), aidObjects + 1);
    QelObject *back = Named(QStringLiteral("Balcony"));
    QVERIFY(back);
    QVERIFY(back->getIsMultiLevelVA());
    QVERIFY(Executor()->GetActionHistory()->RedoList().isEmpty());
    QTRY_VERIFY(InventoryWindow::RowOf(Geometry(), QStringLiteral("Balcony")) >= 0);

    // Once more the aid alone goes, then the stage alone.
    Press(Qt::Key_Z);
    QCOMPARE(Objects().size(), 1);
    Press(Qt::Key_Z);
    QVERIFY(Objects().isEmpty());
}

// An aid of three levels goes and comes back whole too; after it came
// back, an undo of something else takes back that one step: the aid's count
// does not linger in the executor.
void TestMainWindowUndo::laterStepsAfterAnAidGoOneAtATime()
{
    QelObject *aid = InsertVisualAid(4, QStringLiteral("Balcony"));
    QVERIFY(aid);
    const int aidObjects = Objects().size();
    ClickRow(aid);
    Press(Qt::Key_Z);
    QVERIFY(Objects().isEmpty());
    Press(Qt::Key_Y);
    QCOMPARE(Objects().size(), aidObjects);
    QVERIFY(InsertCuboid(QVector3D(-10, 0, 0)));
    QVERIFY(InsertCuboid(QVector3D(-6, -6, 0)));
    QCOMPARE(Objects().size(), aidObjects + 2);
    Press(Qt::Key_Z);
    QCOMPARE(Objects().size(), aidObjects + 1);
    Press(Qt::Key_Z);
    QCOMPARE(Objects().size(), aidObjects);
    QVERIFY(Named(QStringLiteral("Balcony")));
}

void TestMainWindowUndo::boxesAfterUndoFollowTheFaces_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("oneFace");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("restored");
    // A new cuboid's faces are no listening surfaces and let sound through.
    QTest::newRow("prediction, all faces") << int(Prediction) << false << "000000" << "111111" << int(Qt::Checked);
    QTest::newRow("prediction, some faces") << int(Prediction) << true << "000000" << "010000"
                                            << int(Qt::PartiallyChecked);
    QTest::newRow("through, all faces") << int(Through) << false << "111111" << "000000" << int(Qt::Unchecked);
    QTest::newRow("through, some faces") << int(Through) << true << "111111" << "101111"
                                         << int(Qt::PartiallyChecked);
}

// The user sets the faces (all through the row's box, or one in the advanced
// properties window), then changes them all through the row's box; Undo puts
// the faces back and the row's box says what they are, Redo again.
void TestMainWindowUndo::boxesAfterUndoFollowTheFaces()
{
    QFETCH(int, column);
    QFETCH(bool, oneFace);
    QFETCH(QString, initial);
    QFETCH(QString, set);
    QFETCH(int, restored);
    const Column c = Column(column);
    QelObject *stage = InsertCuboid(QVector3D(3, 3, 0));
    QVERIFY(stage);
    QCOMPARE(Pattern(stage, c), initial);
    ClickRow(stage);
    QVERIFY(Advanced()->IsValidObject(stage->GetObjectGUID()));
    QTableWidgetItem *box = BoxOf(stage, c);
    QVERIFY(box);
    if (oneFace) {
        QCheckBox *face = FaceBox(1, c);
        QVERIFY(face);
        QTest::mouseClick(face, Qt::LeftButton);
    } else {
        InventoryWindow::ClickBox(Geometry(), box);
    }
    QApplication::processEvents();
    QCOMPARE(Pattern(stage, c), set);
    QCOMPARE(int(box->checkState()), restored);
    // The next click makes every face the same.
    InventoryWindow::ClickBox(Geometry(), box);
    QApplication::processEvents();
    const QString changed = Pattern(stage, c);
    QVERIFY2(changed == QStringLiteral("111111") || changed == QStringLiteral("000000"), qPrintable(changed));
    QVERIFY(changed != set);
    const Qt::CheckState after = box->checkState();

    Press(Qt::Key_Z);
    QCOMPARE(Pattern(stage, c), set);
    QCOMPARE(int(box->checkState()), restored);
    QCOMPARE(QelInventoryBoxes::PreviousState(box), restored);
    Press(Qt::Key_Y);
    QCOMPARE(Pattern(stage, c), changed);
    QCOMPARE(box->checkState(), after);
}

// A drawing drawn point by point and closed: Undo takes the closing back and
// the row's boxes cannot be used on the open outline; Redo closes it again
// and they can.
void TestMainWindowUndo::freeDrawingBoxesFollowItsOutline()
{
    QelProject *p = f->project;
    QVERIFY(p->AddPrimitive(0, 0, 0, QEL_FREE_DRAW, std::string()));
    for (const QPointF &corner : {QPointF(4, 0), QPointF(4, 3), QPointF(0, 3)})
        p->AddPointToFreeDrawObject(corner.x(), corner.y(), 0.0, QEL_FREE_DRAW_OPERATIONS_ADD_POINT);
    p->AddPointToFreeDrawObject(0, 0, 0, QEL_FREE_DRAW_OPERATIONS_CLOSE);
    QelObject *drawing = p->getCurFreeDrawObject();
    QVERIFY(drawing);
    QVERIFY(drawing->IsClosedSurface());
    InventoryWindow::Canvases()->Render(false, false, false);
    QTRY_VERIFY(InventoryWindow::RowOf(Geometry(), drawing->GetName()) >= 0);
    ClickRow(drawing);
    QVERIFY(QelInventoryBoxes::IsEnabled(BoxOf(drawing, Prediction)));

    Press(Qt::Key_Z);
    drawing = Objects().value(0);
    QVERIFY(drawing);
    QVERIFY(!drawing->IsClosedSurface());

    for (Column c : {Prediction, Through})
        QVERIFY(!QelInventoryBoxes::IsEnabled(BoxOf(drawing, c)));
    Press(Qt::Key_Y);
    drawing = Objects().value(0);
    QVERIFY(drawing && drawing->IsClosedSurface());
    for (Column c : {Prediction, Through})
        QVERIFY(QelInventoryBoxes::IsEnabled(BoxOf(drawing, c)));
}

// Undo offers Redo even when it found nothing to take back; Redo leaves the
// Undo action as it was.
void TestMainWindowUndo::undoEnablesRedoRedoLeavesUndo()
{
    QAction *undo = f->ui()->actionUndo;
    QAction *redo = f->ui()->actionRedo;
    undo->setEnabled(true);
    redo->setEnabled(false);
    undo->trigger();
    QVERIFY(redo->isEnabled());
    QVERIFY(undo->isEnabled());
    undo->setEnabled(false);
    redo->trigger();
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
}

void TestMainWindowUndo::panelShownReadsItsObjectAgain_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("panel shown") << true;
    QTest::newRow("panel hidden") << false;
}

// The microphone's panel moves it to another layer; Undo brings it back, and
// the panel, when shown, says so; a hidden panel is left as it was.
void TestMainWindowUndo::panelShownReadsItsObjectAgain()
{
    QFETCH(bool, shown);
    QelLayer *other = f->NewLayer();
    QVERIFY(other);
    const QString first = QString::fromStdString(f->FirstLayer()->GetLayerName());
    const QString second = QString::fromStdString(other->GetLayerName());
    QelSystemObject *microphone = f->Microphone(QStringLiteral("Desk"));
    QVERIFY(microphone);
    QelMicrophoneObjectSettings *panel = f->window->microphoneSettings;
    QVERIFY(panel);
    Press(Qt::Key_2);
    f->window->ShowSettingsPanel(QelSettingsPanel::Microphone, true, QStringLiteral("Desk"));
    QVERIFY(panel->isVisible());
    auto *layers = panel->findChild<QComboBox *>(QStringLiteral("layersComboBox"));
    QVERIFY(layers);
    QCOMPARE(layers->currentText(), first);
    // The user's pick in the list, as its pop-up makes it.
    const int picked = layers->findText(second);
    QVERIFY(picked >= 0);
    layers->setCurrentIndex(picked);
    emit layers->activated(picked);
    QCOMPARE(microphone->GetLayer(), other);
    if (!shown)
        f->window->HideSettingsPanelsExcept(QelSettingsPanel::Count);
    // As the earlier edits left it.
    f->ui()->actionUndo->setEnabled(true);
    Press(Qt::Key_Z);
    QCOMPARE(microphone->GetLayer(), f->FirstLayer());
    QCOMPARE(layers->currentText(), shown ? first : second);
}

// With the Edit menu's Undo unavailable a model view takes Control+Z
// itself: the advanced properties window's preview loses its surfaces for
// the step and shows the object again afterwards.
void TestMainWindowUndo::undoKeyOfAModelViewKeepsThePreview()
{
    QelObject *stage = InsertCuboid(QVector3D(3, 3, 0));
    QVERIFY(stage);
    ClickRow(stage);
    QVERIFY(Advanced()->IsValidObject(stage->GetObjectGUID()));
    QCheckBox *face = FaceBox(1, Prediction);
    QVERIFY(face);
    QTest::mouseClick(face, Qt::LeftButton);
    QCOMPARE(Pattern(stage, Prediction), QStringLiteral("010000"));
    vtkRenderer *preview = Advanced()->GetPreviewView()->GetCurrentRenderer();
    QVERIFY(preview);
    const int shown = preview->GetActors()->GetNumberOfItems();
    QVERIFY(shown > 0);

    f->ui()->actionUndo->setEnabled(false);
    Press(Qt::Key_1);
    QelModelSpaceView *view = InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST);
    QVERIFY(view && view->isVisible());
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    QCOMPARE(Pattern(stage, Prediction), QStringLiteral("000000"));
    QCOMPARE(BoxOf(stage, Prediction)->checkState(), Qt::Unchecked);
    // The object is shown again; only the surface of face 1 went.
    QCOMPARE(preview->GetActors()->GetNumberOfItems(), shown - 1);
}

void TestMainWindowUndo::undoOfADeleteBringsRowsAndRegistersBack_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("venue object") << 0;
    QTest::newRow("microphone") << 1;
    QTest::newRow("flown array") << 2;
}

// Edit > Delete takes the object, its row and its registers away; one Undo
// brings all of them back.
void TestMainWindowUndo::undoOfADeleteBringsRowsAndRegistersBack()
{
    QFETCH(int, kind);
    QelProject *p = f->project;
    QelObject *object = nullptr;
    QTableWidget *table = Geometry();
    if (kind == 0) {
        object = InsertCuboid(QVector3D(2, 2, 0));
    } else if (kind == 1) {
        object = f->Microphone(QStringLiteral("Desk"));
        table = f->ui()->microPhonesTableWidget;
    } else {
        // Built and filed as its insert page builds it; the views draw it.
        QelSystemObject *system = InsertSystem(p, models, SystemKind::Flown, QStringLiteral("Flown A"), "Layer 0");
        QVERIFY(system);
        InventoryWindow::Canvases()->Render(false, false, false);
        // The insert page's "inserted" signal lists it.
        f->window->UpdateLoudspeaker(system->GetName(), KindTypeText(SystemKind::Flown), true,
                                     InventoryTypeOf(SystemKind::Flown));
        object = system;
        table = f->ui()->LoudSpeakerTable;
    }
    QVERIFY(object);
    const QString name = object->GetName();
    const QString id = object->GetObjectGUID();
    const auto registered = [&] {
        switch (kind) {
        case 0: return p->geometryObjects.contains(name);
        case 1: return p->microphones.contains(name) && p->microphoneObjects.contains(name);
        default: return p->flownArrays.contains(name) && p->loudspeakerObjects.contains(name);
        }
    };
    QTRY_VERIFY(InventoryWindow::RowOf(table, name) >= 0);
    QVERIFY(registered());
    ClickRow(table, name);
    f->ui()->actionDelete->trigger();
    QVERIFY(!p->GetObjectById(id));
    QTRY_COMPARE(InventoryWindow::RowOf(table, name), -1);
    QVERIFY(!registered());
    QVERIFY(f->ui()->actionUndo->isEnabled());

    Press(Qt::Key_Z);
    QVERIFY(p->GetObjectById(id));
    QTRY_VERIFY(InventoryWindow::RowOf(table, name) >= 0);
    // Listed once, however many roads announce it.
    QCOMPARE(InventoryWindow::Names(table).count(name), 1);
    QVERIFY(registered());
    QVERIFY(f->ui()->actionRedo->isEnabled());
}

void TestMainWindowUndo::copiedSystemsListedOnce_data()
{
    QTest::addColumn<bool>("paste");
    QTest::newRow("copy and paste") << true;
    QTest::newRow("duplicate") << false;
}

// A copy of a system is drawn and announced as a system of the project:
// every name in the loudspeaker table stands there once.
void TestMainWindowUndo::copiedSystemsListedOnce()
{
    QFETCH(bool, paste);
    QelProject *p = f->project;
    QelSystemObject *system = InsertSystem(p, models, SystemKind::Flown, QStringLiteral("Flown C"), "Layer 0");
    QVERIFY(system);
    InventoryWindow::Canvases()->Render(false, false, false);
    f->window->UpdateLoudspeaker(system->GetName(), KindTypeText(SystemKind::Flown), true,
                                 InventoryTypeOf(SystemKind::Flown));
    QTableWidget *table = f->ui()->LoudSpeakerTable;
    ClickRow(table, system->GetName());
    const QList<QelObject *> before = Objects();
    if (paste) {
        Press(Qt::Key_C);
        Press(Qt::Key_V);
    } else {
        f->ui()->actionDuplicate->trigger();
    }
    QelObject *copy = AddedSince(before);
    QVERIFY(copy);
    QTRY_VERIFY(InventoryWindow::RowOf(table, copy->GetName()) >= 0);
    const QStringList names = InventoryWindow::Names(table);
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
}

QTEST_MAIN(TestMainWindowUndo)
#include "tst_main_window_undo.moc"
