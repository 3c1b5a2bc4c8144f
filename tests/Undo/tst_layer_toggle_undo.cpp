// Layer lock and visibility toggled from the layer tree, as a user clicks
// them, recorded in the project's undo history and undone and redone through
// the project's real executor: whole layers and drawing sublayers, the
// inventory and highlight requests of a visibility step, toggles that changed
// nothing or restore saved states recording nothing, a refused step retried.
#include "Graphics/QelActor.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Layers/QelTreeWidget.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProject.h"
#include "Undo/QelAction.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"
#include "Undo/QelLayerProperties.h"
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Layers/LayerTreeSetup.h"

#include <QSignalSpy>
#include <QTest>

#include <vtkProperty.h>

#include <memory>

// Clicks real rows of a tree widget attached to a layer manager, then compares the layer, its
// objects and the history lists before and after steps of the executor. Qt Test runs init and
// cleanup around each test function and each data row, so a test starts with a fresh project, tree
// and signal spy. NewLayer or NewDrawingLayer supplies the layer, Press turns a row and column
// into a mouse click, and Undo and Redo return whether the step was made. The saved-properties
// test calls the manager directly instead of clicking. History, Undo and Redo go through the
// project member, whichever project the canvas manager holds as current.
class TestLayerToggleUndo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void wholeLayerToggleUndoneAndRedone_data();
    void wholeLayerToggleUndoneAndRedone();
    void sublayerHideUndoneAndRedone();
    void sublayerLockRecordsNothing();
    void nothingRecordedWhileBuiltFromSavedProperties();
    void recordedInTheLayersOwnProject();
    void refusedSublayerStepIsRetried();

private:
    // A press in the lock (1) or visibility (2) column of a row.
    void Press(QTreeWidgetItem *row, int column);
    QelLayer *NewLayer();
    QelLayer *NewDrawingLayer(TestDrawing **drawing);
    QelActionHistory *History() const { return project->getActionExe()->GetActionHistory(); }
    bool Undo() { return project->getActionExe()->PerfromLastOperation(QEL_ACTION_STATE_UNDO); }
    bool Redo() { return project->getActionExe()->PerfromLastOperation(QEL_ACTION_STATE_REDO); }

    std::unique_ptr<QelProject> project;
    // Borrowed from project, so it is valid only from init until cleanup resets the project.
    QelLayerManager *manager = nullptr;
    std::unique_ptr<QelTreeWidget> tree;
    // One row per request sent to the inventory since init, so the counts in a test add up over
    // its steps.
    std::unique_ptr<QSignalSpy> inventory;
    QStringList shown;
};

void TestLayerToggleUndo::init()
{
    RecordMessages(&shown);
    project.reset(new QelProject);
    manager = project->layerManager;
    // The default venue box, so that the test objects lie inside the limits.
    project->UpdateUserDefinedLimits();
    QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(project.get());
    tree.reset(new QelTreeWidget);
    tree->setObjectName(QStringLiteral("layerTree"));
    tree->resize(320, 400);
    // Press works out its click point from the column widths, so they are set before any click.
    SetSideBarColumnWidths(tree.get());
    ToggleColumnsAsTheWindowDoes(tree.get(), this);
    QVERIFY(AttachTree(manager, tree.get(), true));
    inventory.reset(new QSignalSpy(QelObjectPropertiesMapper::GetSharedInstance(),
                                   &QelObjectPropertiesMapper::toggleObjectsInInventory));
    tree->show();
    // Row rectangles and mouse delivery depend on a laid-out, exposed window, so the tests wait
    // for it here.
    QVERIFY(QTest::qWaitForWindowExposed(tree.get()));
}

void TestLayerToggleUndo::cleanup()
{
    // The spy goes first because it watches the shared mapper deleted last. The project goes
    // before the tree, while the row items its layers refer to still exist.
    inventory.reset();
    project.reset();
    tree.reset();
    QelMessageBox::SetHook(QelMessageBox::Hook());
    QelCanvasManager::DeleteCanvasManager();
    QelObjectPropertiesMapper::DeleteSharedInstance();
}

void TestLayerToggleUndo::Press(QTreeWidgetItem *row, int column)
{
    // A failed QVERIFY returns from this helper only: the test is marked failed, but the caller
    // carries on with its next line.
    QVERIFY(row);
    // Scrolling comes first because the row rectangle read below depends on the scroll position.
    tree->scrollToItem(row);
    // The middle of the cell in viewport coordinates: a column starting at x 200 and 40 wide would
    // be clicked at x 220. The click therefore goes to the viewport, not to the tree itself.
    const QPoint at(tree->columnViewportPosition(column) + tree->columnWidth(column) / 2,
                    tree->visualItemRect(row).center().y());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

QelLayer *TestLayerToggleUndo::NewLayer()
{
    QelReturnValue result = QEL_LAYER_CREATION_FAILED;
    return manager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
}

// The caller gets the drawing through the pointer and reads sublayer states from its dxfLayers.
// Rows follow the list given here: "doors" is child 0 and "walls" child 1. The layer may come back
// null, which callers check.
QelLayer *TestLayerToggleUndo::NewDrawingLayer(TestDrawing **drawing)
{
    *drawing = new TestDrawing(QEL_DXF_MODEL);
    (*drawing)->AddLayers({"doors", "walls"});
    QelLayer *layer = manager->PlaceDrawingOnNewLayer(*drawing, &(*drawing)->dxfLayers, false, QString(), QString());
    if (layer)
        tree->expandItem(layer->GetTreeWidgetItem());
    return layer;
}

void TestLayerToggleUndo::wholeLayerToggleUndoneAndRedone_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("lock") << 1;
    QTest::newRow("visibility") << 2;
}

void TestLayerToggleUndo::wholeLayerToggleUndoneAndRedone()
{
    QFETCH(int, column);
    const bool lock = column == 1;
    QelLayer *layer = NewLayer();
    QVERIFY(layer);
    auto *cuboid = new TestCuboid(QVector3D(1, 2, 0), QStringLiteral("Cuboid 1"));
    layer->InsertObject(cuboid);
    // The cuboid is picked and shown highlighted.
    project->setPickedIdList({cuboid->GetObjectGUID()});
    vtkProperty *surface = cuboid->GetActor()->GetProperty();
    // Opacity is the probe for the highlight: from here on 0.3 means still highlighted and 1.0
    // means the highlight was taken off.
    surface->SetRepresentationToSurface();
    cuboid->Highlight(true, false);
    QCOMPARE(surface->GetOpacity(), 0.3);
    const QString layerName = QString::fromStdString(layer->GetLayerName());
    // Both lambdas are true once the toggle has been applied, that is locked or hidden, so the
    // same checks serve both data rows. The second one asks the cuboid, which shows that the layer
    // passed its state on.
    auto state = [&] { return lock ? layer->IsLocked() : !layer->GetLayerVisibility(); };
    auto objectState = [&] {
        return lock ? QelActor::SafeDownCast(cuboid->GetActor())->IsLocked() : !cuboid->IsVisible();
    };

    Press(layer->GetTreeWidgetItem(), column);
    QVERIFY(state());
    QVERIFY(objectState());
    // Exactly one record: inserting the cuboid directly into the layer above added none.
    QCOMPARE(History()->UndoList().size(), 1);
    const QelAction *action = History()->UndoList().first();
    QCOMPARE(action->GetKind(), lock ? QEL_MODEL_SPACE_OPERATOR_LAYER_LOCK : QEL_MODEL_SPACE_OPERATOR_LAYER_HIDE);
    QCOMPARE(action->GetLayerOperands().first()->layerGUID, layer->GetGUID());
    // Recording a toggle is not what marks the project changed; a step is.
    QVERIFY(!project->isModified);
    // The click itself sends no inventory request; only undoing or redoing a visibility toggle
    // does.
    QCOMPARE(inventory->count(), 0);

    QVERIFY(Undo());
    QVERIFY(!state());
    QVERIFY(!objectState());
    QVERIFY(project->isModified);
    QCOMPARE(History()->UndoList().size(), 0);
    QCOMPARE(History()->RedoList().size(), 1);
    // A lock step leaves inventory and highlight alone, while a visibility step sends one request
    // naming the layer and drops the highlight.
    if (lock) {
        QCOMPARE(inventory->count(), 0);
        QCOMPARE(surface->GetOpacity(), 0.3);
    } else {
        QCOMPARE(inventory->count(), 1);
        QCOMPARE(inventory->at(0).at(0).toString(), layerName);
        QCOMPARE(surface->GetOpacity(), 1.0);
    }

    // The visibility undo took the highlight off, so it is put back; otherwise the opacity of 1.0
    // expected after the redo would prove nothing.
    cuboid->Highlight(true, false);
    QVERIFY(Redo());
    QVERIFY(state());
    QVERIFY(objectState());
    QCOMPARE(History()->UndoList().size(), 1);
    QCOMPARE(History()->RedoList().size(), 0);
    // For visibility, one request from the undo plus one from the redo makes 2.
    QCOMPARE(inventory->count(), lock ? 0 : 2);
    QCOMPARE(surface->GetOpacity(), lock ? 0.3 : 1.0);
    // The performer toggles the layer itself: no second record.
    QCOMPARE(History()->UndoList().size() + History()->RedoList().size(), 1);
    SavePicture(tree.get(), QStringLiteral("layer-toggle-undo-%1.png").arg(lock ? "lock" : "visibility"));
}

void TestLayerToggleUndo::sublayerHideUndoneAndRedone()
{
    TestDrawing *drawing = nullptr;
    QelLayer *layer = NewDrawingLayer(&drawing);
    QVERIFY(layer);
    QTreeWidgetItem *walls = layer->GetTreeWidgetItem()->child(1);
    QCOMPARE(walls->text(0).trimmed(), QStringLiteral("walls"));

    Press(walls, 2);
    QCOMPARE(drawing->dxfLayers.at("walls").visible, false);
    QCOMPARE(drawing->dxfLayers.at("doors").visible, true);
    QCOMPARE(History()->UndoList().size(), 1);
    // A sublayer is identified in the record by its name together with the flag for its drawing
    // kind.
    const QelLayerProperties *record = History()->UndoList().first()->GetLayerOperands().first();
    QVERIFY(record->isDxfSubLayer);
    QVERIFY(!record->isSkpSubLayer);
    QCOMPARE(record->subLayerName, std::string("walls"));

    QVERIFY(Undo());
    QCOMPARE(drawing->dxfLayers.at("walls").visible, true);
    // The row keeps its own copy of the visible flag in column 2, which must follow the drawing in
    // both directions.
    QCOMPARE(walls->data(2, Qt::UserRole).toBool(), true);
    // The layer itself stays shown: only its sublayer was toggled.
    QVERIFY(layer->GetLayerVisibility());
    QCOMPARE(inventory->count(), 1);
    // The request names the parent layer, even though only a sublayer changed.
    QCOMPARE(inventory->at(0).at(0).toString(), QString::fromStdString(layer->GetLayerName()));

    QVERIFY(Redo());
    QCOMPARE(drawing->dxfLayers.at("walls").visible, false);
    QCOMPARE(walls->data(2, Qt::UserRole).toBool(), false);
    QCOMPARE(drawing->dxfLayers.at("doors").visible, true);
    QCOMPARE(inventory->count(), 2);
    QVERIFY(shown.isEmpty());
    SavePicture(tree.get(), QStringLiteral("layer-toggle-undo-sublayer.png"));
}

void TestLayerToggleUndo::sublayerLockRecordsNothing()
{
    TestDrawing *drawing = nullptr;
    QelLayer *layer = NewDrawingLayer(&drawing);
    QVERIFY(layer);
    Press(layer->GetTreeWidgetItem()->child(0), 1);
    QVERIFY(History()->UndoList().isEmpty());
    // With nothing recorded, the executor has no step to make and returns false.
    QVERIFY(!Undo());
}

void TestLayerToggleUndo::nothingRecordedWhileBuiltFromSavedProperties()
{
    TestDrawing *drawing = nullptr;
    QelLayer *drawingLayer = NewDrawingLayer(&drawing);
    QVERIFY(drawingLayer);
    QelLayer *layer = NewLayer();
    // While this mark is set the toggles still take effect, as the checks below show, but must
    // leave no record.
    project->setIsObjCreatedFromSavedProp(true);
    manager->ToggleLock(layer->GetLayerName(), false, false, std::string());
    manager->ToggleDisplay(layer->GetLayerName(), false, false, std::string());
    // The true flag and the name aim this toggle at the sublayer "walls" instead of the whole
    // layer.
    manager->ToggleDisplay(drawingLayer->GetLayerName(), true, false, "walls");
    QVERIFY(layer->IsLocked());
    QVERIFY(!layer->GetLayerVisibility());
    QCOMPARE(drawing->dxfLayers.at("walls").visible, false);
    // The mark is cleared before the restore below, so UpdateDXFSubLayer has to stay out of the
    // history without its help.
    project->setIsObjCreatedFromSavedProp(false);

    // Saved sublayer states restored into the drawing are no edit either.
    QelDXFLayerList saved = drawing->dxfLayers;
    // "walls" is already hidden in this list, so "doors" is the only state the update changes.
    saved["doors"].visible = false;
    manager->UpdateDXFSubLayer(QString::fromStdString(drawingLayer->GetLayerName()), saved);
    QCOMPARE(drawing->dxfLayers.at("doors").visible, false);

    // One check at the end covers all four changes, the three toggles and the restore.
    QVERIFY(History()->UndoList().isEmpty());
}

void TestLayerToggleUndo::recordedInTheLayersOwnProject()
{
    QelProject other;
    QelLayer *layer = NewLayer();
    // The views show the other project; the toggle still belongs to this one.
    QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(&other);
    Press(layer->GetTreeWidgetItem(), 2);
    QCOMPARE(History()->UndoList().size(), 1);
    QVERIFY(other.getActionExe()->GetActionHistory()->UndoList().isEmpty());
    QVERIFY(Undo());
    QVERIFY(layer->GetLayerVisibility());
}

void TestLayerToggleUndo::refusedSublayerStepIsRetried()
{
    TestDrawing *drawing = nullptr;
    QelLayer *layer = NewDrawingLayer(&drawing);
    QVERIFY(layer);
    QTreeWidgetItem *doors = layer->GetTreeWidgetItem()->child(0);
    Press(doors, 2);
    QCOMPARE(drawing->dxfLayers.at("doors").visible, false);

    // The sublayer is locked since: its toggle is refused with the usual
    // warning and the step waits at the head of the list.
    QelLayer::MarkLock(doors, true);
    // Cleared so that the check after the refused undo speaks for that step alone.
    project->isModified = false;
    QVERIFY(!Undo());
    QCOMPARE(shown, QStringList{QStringLiteral("Layer is locked")});
    // A refused step is neither dropped nor moved to the redo list. The count of 1 also shows that
    // MarkLock recorded nothing.
    QCOMPARE(History()->UndoList().size(), 1);
    QCOMPARE(drawing->dxfLayers.at("doors").visible, false);
    QVERIFY(!project->isModified);

    QelLayer::MarkLock(doors, false);
    // The same record now succeeds, with no new click, and moves to the redo list.
    QVERIFY(Undo());
    QCOMPARE(drawing->dxfLayers.at("doors").visible, true);
    QCOMPARE(History()->RedoList().size(), 1);
}

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestLayerToggleUndo)
#include "tst_layer_toggle_undo.moc"
