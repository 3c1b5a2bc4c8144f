// The selection of a project: toggling ids in picking order, highlighting
// with its counting rules and handle states, the properties copy in the
// current distance unit, grouping with its result codes and undo record,
// the temporary ungroup, deleting one object and exploding groups.
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelAction.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"
#include "Undo/QelObjectProperties.h"
#include "tests/Graphics/PlacedCuboid.h"
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Project/MeshQueueLog.h"
#include "tests/SpeakerData/LogTail.h"
#include "tests/Systems/SystemObjectFixture.h"

#include <QSignalSpy>
#include <QTest>

#include <vtkPoints.h>
#include <vtkProperty.h>

namespace {

// Highlighted: a thick outline or a see-through surface.
bool Lit(QelObject *object)
{
    vtkProperty *p = object->GetActor()->GetProperty();
    return p->GetLineWidth() > 2.0f || p->GetOpacity() < 0.5;
}

// A closed drawn surface that is not flat.
class ClosedCurvedDrawing : public TestObject
{
public:
    ClosedCurvedDrawing()
        : TestObject(QEL_FREE_DRAW, QStringLiteral("Drawing"))
    {
    }
    bool IsPlanarSurface() override { return false; }
    bool IsClosedSurface() override { return true; }
};

using Handles = QPair<bool, bool>;

} // namespace

class TstSelectionGrouping : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pickTogglesAndKeepsOrder();
    void pickWithClearFirst();
    void unpickingQueuesStaleSurfaces();
    void highlightOneCuboidInCurrentUnit();
    void highlightOneDrawingShowsItsPoints();
    void highlightHandles_data();
    void highlightHandles();
    void highlightOffEmptiesSelection();
    void selectionContainsLoudspeaker();

    void groupingCodes_data();
    void groupingCodes();
    void groupingRecord();
    void tempUngroupAndRegroup();
    void tempUngroupLeavingOneMember();
    void deleteObject();
    void explodeGroups();
    void explodeWithNothingPicked();
    void objectsAssemblyTrace();

private:
    QelCuboid *AddCuboid(QelLayer *layer, float x);
    QelSystemObject *AddSystem(QelLayer *layer, const QString &name, bool loudspeaker, bool column = false);
    int UndoCount() const { return project->getActionExe()->GetActionHistory()->UndoList().size(); }
    // The newest action heads the undo list.
    const QelAction *LastAction() const { return project->getActionExe()->GetActionHistory()->UndoList().first(); }

    QelProject *project = nullptr;
    QelLayer *open = nullptr;
    QelLayer *other = nullptr;
    QelLayer *locked = nullptr;
};

void TstSelectionGrouping::init()
{
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    // A venue far larger than the project's default grid.
    double limits[6] = {-500, 500, -500, 500, -500, 500};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    open = NewNamedLayer(project->layerManager, "Open");
    other = NewNamedLayer(project->layerManager, "Other");
    locked = NewNamedLayer(project->layerManager, "Locked");
}

void TstSelectionGrouping::cleanup()
{
    project->loudspeakerObjects.clear();
    QelProjectManager::DeleteInstance();
    QelVenueLimiter::DeleteLimiterInstance();
    QelUnitManager::ResetToDefaults();
    QelObjectPropertiesMapper::DeleteSharedInstance();
}

QelCuboid *TstSelectionGrouping::AddCuboid(QelLayer *layer, float x)
{
    QelCuboid *cuboid = NewPlacedCuboid(x);
    cuboid->SetLayer(layer);
    layer->InsertObject(cuboid);
    return cuboid;
}

QelSystemObject *TstSelectionGrouping::AddSystem(QelLayer *layer, const QString &name, bool loudspeaker, bool column)
{
    auto *object = new QelSystemObject();
    object->SetName(name);
    object->SetIsLoudspeaker(loudspeaker);
    object->setSpeakerType(loudspeaker ? QEL_SPEAKER_FLOWN : QEL_SPEAKER_MICROPHONE);
    object->setIsKOL(column);
    vtkSmartPointer<vtkPolyData> box = Box(0, 1, 0, 1, 0, 1);
    object->SetInput(box);
    object->Initialize();
    object->SetLayer(layer);
    layer->InsertObject(object);
    return object;
}

void TstSelectionGrouping::pickTogglesAndKeepsOrder()
{
    QelCuboid *a = AddCuboid(open, 0), *b = AddCuboid(open, 2), *c = AddCuboid(open, 4);
    for (QelObject *object : std::initializer_list<QelObject *>{a, b, c})
        project->AddToPickedList(object->GetObjectGUID(), false);
    QVERIFY(!Lit(a)); // picking does not highlight
    project->HighLightActors(true);
    QVERIFY(Lit(a) && Lit(b) && Lit(c));
    QCOMPARE(project->GetNumberOfHighlightedItems(), 3);

    project->AddToPickedList(b->GetObjectGUID(), false);
    QCOMPARE(project->getPickedIdList(), (QList<QString>{a->GetObjectGUID(), c->GetObjectGUID()}));
    QVERIFY(!Lit(b));
    QVERIFY(Lit(a) && Lit(c));

    project->AddToPickedList(b->GetObjectGUID(), false);
    QCOMPARE(project->getPickedIdList(), (QList<QString>{a->GetObjectGUID(), c->GetObjectGUID(), b->GetObjectGUID()}));
}

void TstSelectionGrouping::pickWithClearFirst()
{
    QelCuboid *a = AddCuboid(open, 0), *b = AddCuboid(open, 2), *c = AddCuboid(open, 4);
    project->setPickedIdList({a->GetObjectGUID(), b->GetObjectGUID()});
    project->HighLightActors(true);
    project->AddToPickedList(c->GetObjectGUID(), true);
    QCOMPARE(project->getPickedIdList(), QList<QString>{c->GetObjectGUID()});
    QVERIFY(!Lit(a) && !Lit(b) && !Lit(c));
}

// A venue surface leaving the selection is queued for meshing when it has
// never been meshed or changed since.
void TstSelectionGrouping::unpickingQueuesStaleSurfaces()
{
    QelCuboid *fresh = AddCuboid(open, 0), *meshed = AddCuboid(open, 2), *changed = AddCuboid(open, 4);
    for (QelCuboid *cuboid : {fresh, meshed, changed})
        cuboid->SetFaceAsListeningSurface(0, 1, 0.0, false, false);
    meshed->SetIsMeshed(true);
    changed->SetIsMeshed(true);
    changed->setIsObjPropChanged(true);
    QelSystemObject *speaker = AddSystem(open, "S", true);
    project->setPickedIdList({fresh->GetObjectGUID(), meshed->GetObjectGUID(), changed->GetObjectGUID(),
                              speaker->GetObjectGUID()});
    MeshQueueLog queue;

    project->AddToPickedList(meshed->GetObjectGUID(), false);
    QCOMPARE(queue.added, (QList<QelObject *>{fresh, changed}));

    queue.added.clear();
    project->HighLightActors(false);
    QCOMPARE(queue.added, (QList<QelObject *>{fresh, changed}));
    project->HighLightActors(false); // nothing picked: nothing queued
    QCOMPARE(queue.added.size(), 2);
}

void TstSelectionGrouping::highlightOneCuboidInCurrentUnit()
{
    QelCuboid *cuboid = AddCuboid(open, 2.5f);
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 0); // millimetres
    QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
    QList<float> shownX;
    connect(hub, &QelObjectPropertiesMapper::objectPropertiesUpdated, this,
            [&shownX](QelPrimitiveProperties *p, bool const &) { shownX << p->getX(); });
    QSignalSpy advanced(hub, &QelObjectPropertiesMapper::showAdvancedProp);
    QSignalSpy handles(hub, &QelObjectPropertiesMapper::ToggleRotateScaleBtnSignal);

    project->setPickedIdList({cuboid->GetObjectGUID()});
    project->HighLightActors(true);

    QCOMPARE(shownX, QList<float>{2500.0f});
    QCOMPARE(cuboid->GetPrimitiveProperties()->getX(), 2.5f);
    QCOMPARE(advanced.count(), 1);
    QCOMPARE(handles.count(), 1);
    QCOMPARE(handles.first(), (QList<QVariant>{true, true}));
    QVERIFY(Lit(cuboid));
}

void TstSelectionGrouping::highlightOneDrawingShowsItsPoints()
{
    auto *drawing = new QelFreeDraw();
    drawing->AddPoints({0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0}, true);
    drawing->SetLayer(open);
    open->InsertObject(drawing);
    QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
    QList<vtkIdType> shownPoints;
    int records = 0;
    connect(hub, &QelObjectPropertiesMapper::updateFreeDrawPoints, this,
            [&shownPoints](vtkPoints *points, bool) { shownPoints << (points ? points->GetNumberOfPoints() : -1); });
    connect(hub, &QelObjectPropertiesMapper::objectPropertiesUpdated, this,
            [&records](QelPrimitiveProperties *, bool const &) { ++records; });

    project->setPickedIdList({drawing->GetObjectGUID()});
    project->HighLightActors(true);

    QCOMPARE(shownPoints, QList<vtkIdType>{drawing->GetVTKPoints()->GetNumberOfPoints()});
    QVERIFY(shownPoints.first() > 0);
    QCOMPARE(records, 0);
}

void TstSelectionGrouping::highlightHandles_data()
{
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<bool>("panelHidden");
    QTest::addColumn<QList<Handles>>("handles");
    // Picks: c cuboid, L loudspeaker, M microphone, G loudspeaker group, g
    // group led by a microphone, x a cuboid on a locked layer.
    QTest::newRow("one microphone") << QStringList{"M"} << false << QList<Handles>{{false, false}};
    QTest::newRow("one loudspeaker") << QStringList{"L"} << false << QList<Handles>{{true, false}};
    QTest::newRow("one cuboid") << QStringList{"c"} << false << QList<Handles>{{true, true}};
    QTest::newRow("loudspeaker group") << QStringList{"G"} << false << QList<Handles>{{true, false}};
    QTest::newRow("group led by a microphone") << QStringList{"g"} << false << QList<Handles>{{false, false}};
    QTest::newRow("cuboid and loudspeaker") << QStringList{"c", "L"} << true << QList<Handles>{{true, true}};
    QTest::newRow("two loudspeakers") << QStringList{"L", "L2"} << true << QList<Handles>{{true, false}};
    QTest::newRow("loudspeaker and group") << QStringList{"L", "G"} << true << QList<Handles>{{true, false}};
    QTest::newRow("two microphones") << QStringList{"M", "M2"} << true << QList<Handles>{{false, false}};
    QTest::newRow("locked cuboid, loudspeaker") << QStringList{"x", "L"} << false << QList<Handles>{{true, false}};
    QTest::newRow("two locked") << QStringList{"x", "x2"} << true << QList<Handles>{};
    QTest::newRow("one locked") << QStringList{"x"} << false << QList<Handles>{};
}

void TstSelectionGrouping::highlightHandles()
{
    QFETCH(QStringList, picks);
    QFETCH(bool, panelHidden);
    QFETCH(QList<Handles>, handles);
    QMap<QString, QelObject *> objects;
    objects["c"] = AddCuboid(open, 0);
    objects["x"] = AddCuboid(locked, 2);
    objects["x2"] = AddCuboid(locked, 4);
    objects["L"] = AddSystem(open, "L", true);
    objects["L2"] = AddSystem(open, "L2", true);
    objects["M"] = AddSystem(open, "M", false);
    objects["M2"] = AddSystem(open, "M2", false);
    auto group = [&](const QString &key, QList<QelObject *> members) {
        auto *assembly = new QelObjectAssembly(QEL_GROUPED_SYSTEM_OBJECT);
        assembly->AssignObjects(members);
        assembly->SetLayer(open);
        open->InsertObject(assembly);
        objects[key] = assembly;
    };
    group("G", {AddSystem(other, "GL", true), AddSystem(other, "GL2", true)});
    group("g", {AddSystem(other, "GM", false), AddSystem(other, "GL3", true)});
    locked->SetLockLayer(true);
    QList<QString> ids;
    for (const QString &pick : picks)
        ids << objects[pick]->GetObjectGUID();
    project->setPickedIdList(ids);
    QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
    QSignalSpy hidden(hub, &QelObjectPropertiesMapper::hidePropertiesWidgetUI);
    QSignalSpy toggles(hub, &QelObjectPropertiesMapper::ToggleRotateScaleBtnSignal);

    project->HighLightActors(true);

    QCOMPARE(hidden.count() == 1, panelHidden);
    QList<Handles> seen;
    for (const QList<QVariant> &call : toggles)
        seen << Handles(call.at(0).toBool(), call.at(1).toBool());
    QCOMPARE(seen, handles);
    if (picks.contains("x"))
        QVERIFY(!Lit(objects["x"]));
    QCOMPARE(project->getPickedIdList(), ids);
}

void TstSelectionGrouping::highlightOffEmptiesSelection()
{
    QelCuboid *a = AddCuboid(open, 0);
    project->setPickedIdList({a->GetObjectGUID(), QStringLiteral("{00000000-0000-0000-0000-00000000000f}")});
    project->HighLightActors(true);
    QSignalSpy toggles(QelObjectPropertiesMapper::GetSharedInstance(), &QelObjectPropertiesMapper::ToggleRotateScaleBtnSignal);
    project->HighLightActors(false);
    QVERIFY(project->getPickedIdList().isEmpty());
    QVERIFY(!Lit(a));
    QCOMPARE(toggles.count(), 1);
    QCOMPARE(toggles.first(), (QList<QVariant>{true, true}));
}

void TstSelectionGrouping::selectionContainsLoudspeaker()
{
    QelCuboid *cuboid = AddCuboid(open, 0);
    QelSystemObject *microphone = AddSystem(open, "M", false);
    QelSystemObject *speaker = AddSystem(other, "L", true);
    QVERIFY(!project->SelectedObjectsContainLoudspeaker());
    project->setPickedIdList({cuboid->GetObjectGUID(), microphone->GetObjectGUID()});
    QVERIFY(!project->SelectedObjectsContainLoudspeaker());
    project->setPickedIdList({cuboid->GetObjectGUID(), speaker->GetObjectGUID()});
    QVERIFY(project->SelectedObjectsContainLoudspeaker());
}

void TstSelectionGrouping::groupingCodes_data()
{
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("members");
    // c, c2: cuboids on the open layer; o: a cuboid on the other layer; x a
    // cuboid on the locked layer; L, L2 loudspeakers; M, M2 microphones; K a
    // column array; D a closed curved drawing; G a group; X a DXF drawing.
    QTest::newRow("cuboid and loudspeaker") << QStringList{"c", "L"} << 56 << 0 << 0;
    QTest::newRow("two loudspeakers") << QStringList{"L", "L2"} << 0 << int(QEL_GROUPED_SYSTEM_OBJECT) << 2;
    QTest::newRow("two microphones") << QStringList{"M", "M2"} << 0 << int(QEL_GROUPED_SYSTEM_OBJECT) << 2;
    QTest::newRow("loudspeaker and microphone") << QStringList{"L", "M"} << 56 << 0 << 0;
    QTest::newRow("two cuboids") << QStringList{"c", "c2"} << 0 << int(QEL_GROUPED_OBJECT) << 2;
    QTest::newRow("locked one left out") << QStringList{"x", "c", "c2"} << 0 << int(QEL_GROUPED_OBJECT) << 2;
    QTest::newRow("one cuboid") << QStringList{"c"} << 59 << 0 << 0;
    QTest::newRow("one cuboid and a locked one") << QStringList{"c", "x"} << 59 << 0 << 0;
    QTest::newRow("different layers") << QStringList{"c", "o"} << 38 << 0 << 0;
    QTest::newRow("a group among them") << QStringList{"c", "G"} << 57 << 0 << 0;
    QTest::newRow("a column array") << QStringList{"L", "K"} << 58 << 0 << 0;
    QTest::newRow("closed curved drawing") << QStringList{"c", "D"} << 2 << 0 << 0;
    QTest::newRow("drawing and cuboid") << QStringList{"X", "c"} << 56 << 0 << 0;
    // The checks run in picking order: the group is met first.
    QTest::newRow("group before different layers") << QStringList{"G", "c", "o"} << 57 << 0 << 0;
    QTest::newRow("different layers before group") << QStringList{"c", "o", "G"} << 38 << 0 << 0;
}

// A refusal leaves selection, layers and history as they were; a grouping
// leaves the new group alone picked and highlighted.
void TstSelectionGrouping::groupingCodes()
{
    QFETCH(QStringList, picks);
    QFETCH(int, code);
    QFETCH(int, kind);
    QFETCH(int, members);
    QMap<QString, QelObject *> objects;
    objects["c"] = AddCuboid(open, 0);
    objects["c2"] = AddCuboid(open, 2);
    objects["o"] = AddCuboid(other, 4);
    objects["x"] = AddCuboid(locked, 6);
    objects["L"] = AddSystem(open, "L", true);
    objects["L2"] = AddSystem(open, "L2", true);
    objects["M"] = AddSystem(open, "M", false);
    objects["M2"] = AddSystem(open, "M2", false);
    objects["K"] = AddSystem(open, "K", true, true);
    auto *drawing = new ClosedCurvedDrawing;
    drawing->SetLayer(open);
    open->InsertObject(drawing);
    objects["D"] = drawing;
    auto *dxf = new TestDrawing(QEL_DXF_MODEL);
    dxf->SetLayer(open);
    open->InsertObject(dxf);
    objects["X"] = dxf;
    auto *group = new QelObjectAssembly(QEL_GROUPED_OBJECT);
    group->SetLayer(open);
    open->InsertObject(group);
    objects["G"] = group;
    locked->SetLockLayer(true);

    QList<QString> ids;
    for (const QString &pick : picks)
        ids << objects[pick]->GetObjectGUID();
    project->setPickedIdList(ids);
    const int openCount = open->GetNumberOfObjects();
    const int undoCount = UndoCount();

    QCOMPARE(project->GroupPickedObjects(), code);

    if (code != 0) {
        QCOMPARE(project->getPickedIdList(), ids);
        QCOMPARE(open->GetNumberOfObjects(), openCount);
        QCOMPARE(UndoCount(), undoCount);
        return;
    }
    QCOMPARE(open->GetNumberOfObjects(), openCount + 1);
    QCOMPARE(project->getPickedIdList().size(), 1);
    QelObject *made = open->GetObjectWithId(project->getPickedIdList().first());
    QVERIFY(made);
    QCOMPARE(int(made->GetPrimitiveType()), kind);
    QCOMPARE(QelObjectAssembly::FromObject(made)->GetNumberOfActorsGrouped(), members);
    QCOMPARE(made->GetLayer(), open);
    QCOMPARE(UndoCount(), undoCount + 1);
    QCOMPARE(LastAction()->GetKind(), QEL_MODEL_SPACE_OPERATOR_OBJECT_ADD);
}

// The record names the group's own layer and the members it was made of,
// not the current layer and the whole selection.
void TstSelectionGrouping::groupingRecord()
{
    QelCuboid *a = AddCuboid(open, 0), *b = AddCuboid(open, 2), *x = AddCuboid(locked, 4);
    a->SetFaceAsListeningSurface(1, 1, 0.25, false, false);
    locked->SetLockLayer(true);
    project->layerManager->SetCurrentLayer(other);
    project->setPickedIdList({a->GetObjectGUID(), x->GetObjectGUID(), b->GetObjectGUID()});
    MeshQueueLog queue;

    QCOMPARE(project->GroupPickedObjects(), 0);

    QelObject *group = open->GetObjectWithId(project->getPickedIdList().first());
    QVERIFY(group);
    QVERIFY(Lit(group));
    const QelObjectOperands &records = LastAction()->GetObjectOperands();
    QCOMPARE(records.size(), 1);
    const QelObjectProperties *record = records.first();
    QCOMPARE(record->layerGUID, open->GetGUID());
    QCOMPARE(record->objectGUID, group->GetObjectGUID());
    QCOMPARE(record->objectName, group->GetName());
    QCOMPARE(record->objectType, int(QEL_GROUPED_OBJECT));
    QCOMPARE(record->assemblyList, (QVector<QString>{a->GetObjectGUID(), b->GetObjectGUID()}));
    QCOMPARE(record->referencePointId, int64_t(0));
    QCOMPARE(record->numberOfFaces, group->GetNumberOfFaces());
    QCOMPARE(record->facePredictionStates.size(), group->GetNumberOfFaces());
    QCOMPARE(record->faceThroughStates.size(), group->GetNumberOfFaces());
    QCOMPARE(record->faceReflectiveStates.size(), group->GetNumberOfFaces());
    QCOMPARE(record->facePredictionOffsets.size(), group->GetNumberOfFaces());
    QVERIFY(record->facePredictionStates.contains(1));
    QVERIFY(record->transform);
    QVERIFY(record->transform != group->GetTransform());

    // A venue group with a listening surface is meshed as one.
    QVERIFY(group->ContainsPrediction());
    QCOMPARE(queue.added, QList<QelObject *>{group});
    QCOMPARE(queue.removed, (QList<QelObject *>{a, b}));
}

void TstSelectionGrouping::tempUngroupAndRegroup()
{
    QelCuboid *a = AddCuboid(open, 0), *b = AddCuboid(open, 2);
    project->setPickedIdList({a->GetObjectGUID(), b->GetObjectGUID()});
    QCOMPARE(project->GroupPickedObjects(), 0);
    auto *group = QelObjectAssembly::FromObject(open->GetObjectWithId(project->getPickedIdList().first()));
    project->HighLightActors(false);

    project->TempUngroupObject(group);
    QVERIFY(project->hasTempUngroupedObject);
    QCOMPARE(project->tempUngroupedAssembly, group);
    QVERIFY(group->IsHidden());
    QVERIFY(!group->IsVisible());

    project->GroupTempUngroupedObj(true);
    QVERIFY(!project->hasTempUngroupedObject);
    QVERIFY(!project->tempUngroupedAssembly);
    QVERIFY(!group->IsHidden());
    QVERIFY(group->IsVisible());
    QCOMPARE(group->GetNumberOfActorsGrouped(), 2);
    QCOMPARE(project->getPickedIdList(), QList<QString>{group->GetObjectGUID()});

    project->GroupTempUngroupedObj(true); // nothing open: nothing happens
    QCOMPARE(project->getPickedIdList(), QList<QString>{group->GetObjectGUID()});
}

void TstSelectionGrouping::tempUngroupLeavingOneMember()
{
    QelCuboid *a = AddCuboid(open, 0), *b = AddCuboid(open, 2);
    project->setPickedIdList({a->GetObjectGUID(), b->GetObjectGUID()});
    QCOMPARE(project->GroupPickedObjects(), 0);
    const QString groupId = project->getPickedIdList().first();
    auto *group = QelObjectAssembly::FromObject(open->GetObjectWithId(groupId));
    project->HighLightActors(false);
    const int undoCount = UndoCount();

    project->TempUngroupObject(group);
    group->AssignObjects({a}); // the edit took the other member away
    project->GroupTempUngroupedObj(true);

    QVERIFY(!open->GetObjectWithId(groupId));
    QVERIFY(open->GetObjectWithId(a->GetObjectGUID()));
    QVERIFY(!project->hasTempUngroupedObject);
    QVERIFY(!project->tempUngroupedAssembly);
    QCOMPARE(UndoCount(), undoCount + 1);
    QCOMPARE(LastAction()->GetKind(), QEL_MODEL_SPACE_OPERATOR_OBJECT_DELETE);
    QVERIFY(project->getPickedIdList().isEmpty());
}

void TstSelectionGrouping::deleteObject()
{
    QelCuboid *onLocked = AddCuboid(locked, 0);
    locked->SetLockLayer(true);
    const int undoCount = UndoCount();
    QVERIFY(!project->DeleteObject(onLocked, true));
    QVERIFY(!project->DeleteObject(nullptr, true));
    QCOMPARE(UndoCount(), undoCount);
    QVERIFY(locked->GetObjectWithId(onLocked->GetObjectGUID()));

    QelCuboid *listening = AddCuboid(open, 2);
    listening->SetFaceAsListeningSurface(0, 1, 0.0, false, false);
    const QString id = listening->GetObjectGUID();
    MeshQueueLog queue;
    QVERIFY(project->DeleteObject(listening, true));
    QVERIFY(!open->GetObjectWithId(id));
    QCOMPARE(queue.removed.size(), 1);
    QCOMPARE(UndoCount(), undoCount + 1);
    QCOMPARE(LastAction()->GetKind(), QEL_MODEL_SPACE_OPERATOR_OBJECT_DELETE);
    QCOMPARE(LastAction()->GetObjectOperands().first()->objectGUID, id);

    QelCuboid *unrecorded = AddCuboid(open, 4);
    QVERIFY(project->DeleteObject(unrecorded, false));
    QCOMPARE(UndoCount(), undoCount + 1);
}

// Every picked group comes apart as one ungroup step; other picks stay.
void TstSelectionGrouping::explodeGroups()
{
    QelCuboid *a = AddCuboid(open, 0), *b = AddCuboid(open, 2), *c = AddCuboid(other, 4), *d = AddCuboid(other, 6);
    a->SetFaceAsListeningSurface(0, 1, 0.0, false, false);
    project->setPickedIdList({a->GetObjectGUID(), b->GetObjectGUID()});
    QCOMPARE(project->GroupPickedObjects(), 0);
    const QString first = project->getPickedIdList().first();
    project->setPickedIdList({c->GetObjectGUID(), d->GetObjectGUID()});
    QCOMPARE(project->GroupPickedObjects(), 0);
    const QString second = project->getPickedIdList().first();
    QelCuboid *loose = AddCuboid(open, 8);
    project->setPickedIdList({first, loose->GetObjectGUID(), second});
    const int undoCount = UndoCount();
    QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
    QSignalSpy hidden(hub, &QelObjectPropertiesMapper::hidePropertiesWidgetUI);
    MeshQueueLog queue;

    project->ExplodePickedObjects();

    QVERIFY(!open->GetObjectWithId(first));
    QVERIFY(!other->GetObjectWithId(second));
    for (QelCuboid *member : {a, b})
        QVERIFY(open->GetObjectWithId(member->GetObjectGUID()) && !member->IsGrouped());
    for (QelCuboid *member : {c, d})
        QVERIFY(other->GetObjectWithId(member->GetObjectGUID()) && !member->IsGrouped());
    QVERIFY(open->GetObjectWithId(loose->GetObjectGUID()));
    QVERIFY(project->getPickedIdList().isEmpty());
    QCOMPARE(UndoCount(), undoCount + 1);
    QCOMPARE(LastAction()->GetKind(), QEL_MODEL_SPACE_OPERATOR_UNGROUP);
    QStringList recorded;
    for (const QelObjectProperties *record : LastAction()->GetObjectOperands())
        recorded << record->objectGUID;
    QCOMPARE(recorded, (QStringList{first, second}));
    QCOMPARE(hidden.count(), 1);
    // The member with a listening surface is meshed on its own again.
    QVERIFY(queue.added.contains(a));
    QVERIFY(!queue.added.contains(b));
}

void TstSelectionGrouping::explodeWithNothingPicked()
{
    LogTail log;
    log.open();
    const int undoCount = UndoCount();
    QSignalSpy hidden(QelObjectPropertiesMapper::GetSharedInstance(), &QelObjectPropertiesMapper::hidePropertiesWidgetUI);
    project->ExplodePickedObjects();
    QCOMPARE(UndoCount(), undoCount);
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(log.messages().filter(QStringLiteral("ExplodePickedObjects")),
             (QStringList{"UnGroup the grouped objects... Method QelProject::ExplodePickedObjects Start",
                                          "Method QelProject::ExplodePickedObjects End"}));
}

// The trace of a group build; fewer than two objects end after the first line.
void TstSelectionGrouping::objectsAssemblyTrace()
{
    LogTail log;
    log.open();
    QelCuboid *a = AddCuboid(open, 0), *b = AddCuboid(open, 2);
    const QString marker = QStringLiteral("QelProject::GetObjectsAssembly");
    log.mark();
    QVERIFY(!project->GetObjectsAssembly({a}, QEL_GROUPED_OBJECT));
    QCOMPARE(log.messages().filter(marker), QStringList{"Get object assembly... Method QelProject::GetObjectsAssembly Start"});
    QelObjectAssembly *group = project->GetObjectsAssembly({a, b}, QEL_GROUPED_OBJECT);
    QVERIFY(group);
    QCOMPARE(log.messages().filter(marker), (QStringList{"Get object assembly... Method QelProject::GetObjectsAssembly Start",
                                                         "Method QelProject::GetObjectsAssembly End"}));
    QCOMPARE(group->GetLayer(), open);
    QCOMPARE(open->GetObjectWithId(group->GetObjectGUID()), static_cast<QelObject *>(group));
    QCOMPARE(group->GetNumberOfActorsGrouped(), 2);
    QVERIFY(group->GetNumberOfFaces() > 0);
}

QTEST_GUILESS_MAIN(TstSelectionGrouping)
#include "tst_selection_grouping.moc"
