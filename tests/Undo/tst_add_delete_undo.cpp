// Undo and redo of additions, deletions, groupings, explosions and pastes
// through the project's own executor: groups broken apart and built again,
// the points of a free drawing taken back one by one, loudspeaker systems and
// microphones with the prediction results they fed, layers that hold a step
// back or drop it, re-creations that fail, pasted groups, the multilevel
// visual-aid counts, and every object kind deleted, brought back and deleted
// again with its identity, layer, face states and records.
#include "tests/Layers/LayerTestObjects.h"
#include "tests/MainWindow/CanvasCallLog.h"
#include "tests/SpeakerData/LogTail.h"
#include "tests/Undo/HubSignalLog.h"
#include "tests/Undo/UndoSceneCase.h"

#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelViewTypes.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelAction.h"
#include "Undo/QelObjectProperties.h"

#include <QTest>

#include <vtkPoints.h>

#include <algorithm>
#include <memory>

namespace {

// What a delete, undo and redo must keep of an object.
struct Kept
{
    QString id, name, layer;
    int kind = 0;
    QVector<int> prediction, through;
    QVector<double> offsets;
    bool operator==(const Kept &o) const
    {
        return id == o.id && name == o.name && layer == o.layer && kind == o.kind && prediction == o.prediction
               && through == o.through && offsets == o.offsets;
    }
};

Kept Keep(QelObject *o)
{
    Kept k;
    k.id = o->GetObjectGUID();
    k.name = o->GetName();
    k.layer = o->GetLayer() ? o->GetLayer()->GetGUID() : QString();
    k.kind = o->GetPrimitiveType();
    for (int face = 0; face < o->GetNumberOfFaces(); ++face) {
        k.prediction << o->GetFacePredictionState(face);
        k.through << o->GetFaceThroughState(face);
        const bool listening = o->GetFacePredictionState(face) == QEL_LISTENING_SURFACE;
        k.offsets << (listening ? o->GetLSOffsetForFace(face) : 0.0);
    }
    return k;
}

QString Describe(const Kept &k)
{
    QStringList faces;
    for (int i = 0; i < k.prediction.size(); ++i)
        faces << QStringLiteral("%1/%2/%3").arg(k.prediction[i]).arg(k.through[i]).arg(k.offsets[i]);
    return QStringLiteral("%1 %2 %3 %4 [%5]").arg(k.id, k.name, k.layer).arg(k.kind).arg(faces.join(QLatin1Char(' ')));
}

// A listening surface with an offset on the first face, a surface that stops
// rays on the last.
void MarkFaces(QelObject *o)
{
    const int last = o->GetNumberOfFaces() - 1;
    if (last < 0)
        return;
    o->SetFaceAsListeningSurface(0, QEL_LISTENING_SURFACE, 0.25, true, false);
    o->SetOffsetForListeningSurface(0, 0.25);
    o->SetAsThrough(last, QEL_THROUGH_SURFACE, true, false);
}

// The vertices placed on a drawing, without the one following the cursor.
int PlacedPoints(QelFreeDraw *drawing)
{
    const int held = int(drawing->GetVTKPoints()->GetNumberOfPoints());
    return drawing->IsDrawingInProgress() && !drawing->IsClosedSurface() ? held - 1 : held;
}

QStringList CabinetModels(QelSystemLoudSpeakerArray *record)
{
    QStringList models;
    for (QelSystemLoudSpeakerElement *cabinet : record->getLsSystemelement())
        models << cabinet->getModel();
    return models;
}

struct Step
{
    double x, y;
    int operation;
};

} // namespace

Q_DECLARE_METATYPE(QList<Step>)

class TestAddDeleteUndo : public QObject, public UndoSceneCase
{
    Q_OBJECT

    LogTail log;

    // Deletes the objects as the main window does: a system's names out of
    // the maps first, then the selection with one delete action.
    void DeleteAsUser(const QList<QelObject *> &objects)
    {
        QList<QString> ids;
        for (QelObject *o : objects) {
            ids << o->GetObjectGUID();
            if (o->GetPrimitiveType() == QEL_SYSTEM_OBJECT)
                P()->ClearSystemObjectData(o->GetName(),
                                           o->IsLoudspeakerObject() ? o->getSpeakerType() : QEL_SPEAKER_MICROPHONE,
                                           o->getIsKOL());
        }
        P()->setPickedIdList(ids);
        bool affected = false;
        P()->DeleteSelectedObjects(affected, true);
    }

    QelObjectAssembly *GroupOf(const QString &id) const
    {
        return QelObjectAssembly::FromObject(open->GetObjectWithId(id));
    }

private slots:
    void initTestCase()
    {
        LoadSceneModels();
        log.open();
    }
    void cleanupTestCase() { ReleaseSceneModels(); }
    void init() { Start(); }
    void cleanup() { Finish(); }

    // Undoing a grouping breaks the group apart and deletes only the group;
    // its members stay, and those with listening surfaces are queued for
    // meshing again. Redo builds the same group over the same members.
    void groupAddition()
    {
        QelObject *a = Insert(QEL_CUBOID, 0.0), *b = Insert(QEL_CYLINDER, 4.0);
        QVERIFY(a && b);
        a->SetFaceAsListeningSurface(0, QEL_LISTENING_SURFACE, 0.0, false, false);
        P()->setPickedIdList({a->GetObjectGUID(), b->GetObjectGUID()});
        QCOMPARE(P()->GroupPickedObjects(), 0);
        const QString groupId = P()->getPickedIdList().value(0);
        QVERIFY(GroupOf(groupId));

        HubSignalLog hub;
        P()->isModified = false;
        QVERIFY(P()->Undo());
        QVERIFY(P()->isModified);
        QCOMPARE(open->GetNumberOfObjects(), 2);
        QVERIFY(!open->GetObjectWithId(groupId));
        QVERIFY(!a->IsGrouped() && !b->IsGrouped());
        QCOMPARE(hub.meshed, QList<QelObject *>{a});
        QVERIFY(hub.lines.contains(QStringLiteral("showAdvancedProp")));

        QVERIFY(P()->Redo());
        QelObjectAssembly *group = GroupOf(groupId);
        QVERIFY(group);
        QCOMPARE(group->GetIndependentObjects(), (QList<QelObject *>{a, b}));
        QVERIFY(a->IsGrouped() && b->IsGrouped());
        QVERIFY(hub.lines.contains(QStringLiteral("geometryRefresh(%1)").arg(group->GetName())));
        QVERIFY(!P()->getIsObjCreatedFromSavedProp());
    }

    // Undo and redo of an explosion, then of the grouping before it.
    void explosion()
    {
        QelObject *a = Insert(QEL_CUBOID, 0.0), *b = Insert(QEL_CUBOID, 4.0);
        P()->setPickedIdList({a->GetObjectGUID(), b->GetObjectGUID()});
        QCOMPARE(P()->GroupPickedObjects(), 0);
        const QString groupId = P()->getPickedIdList().value(0);
        P()->setPickedIdList({groupId});
        P()->ExplodePickedObjects();
        QVERIFY(!GroupOf(groupId));
        QCOMPARE(f->History()->UndoList().first()->GetKind(), QEL_MODEL_SPACE_OPERATOR_UNGROUP);

        QVERIFY(P()->Undo());
        QVERIFY(GroupOf(groupId));
        QCOMPARE(GroupOf(groupId)->GetIndependentObjects().size(), 2);
        QVERIFY(a->IsGrouped() && b->IsGrouped());
        QVERIFY(P()->Redo());
        QVERIFY(!GroupOf(groupId));
        QCOMPARE(open->GetNumberOfObjects(), 2);
        QVERIFY(!a->IsGrouped() && !b->IsGrouped());
        QVERIFY(P()->Undo());
        QVERIFY(GroupOf(groupId));
        QVERIFY(P()->Undo());
        QVERIFY(!GroupOf(groupId));
        QCOMPARE(open->GetNumberOfObjects(), 2);
        QVERIFY(P()->Redo());
        QVERIFY(GroupOf(groupId));
    }

    // A drawing's later points are taken back one by one (an open drawing
    // loses its last recorded point, a closed one is opened over all of
    // them); undoing its second point deletes it, clears the current drawing
    // and hands the first view the free-draw tool again.
    void drawingPoints_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QList<int>>("placedAfterUndo");  // 0: the drawing is gone
        QTest::newRow("open") << QList<Step>{{1, 0, 1}, {1, 1, 1}, {2, 2, 1}} << QList<int>{3, 2, 0};
        QTest::newRow("closed") << QList<Step>{{1, 0, 1}, {1, 1, 1}, {5, 5, 2}} << QList<int>{3, 2, 0};
        QTest::newRow("second point only") << QList<Step>{{1, 0, 1}} << QList<int>{0};
    }
    void drawingPoints()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(QList<int>, placedAfterUndo);
        QVERIFY(P()->AddPrimitive(0, 0, 0, QEL_FREE_DRAW, "Open"));
        QelFreeDraw *drawing = P()->getCurFreeDrawObject();
        QVERIFY(drawing);
        const QString id = drawing->GetObjectGUID();
        for (const Step &s : steps)
            P()->AddPointToFreeDrawObject(s.x, s.y, 0.0, s.operation);
        for (int i = 0; i < placedAfterUndo.size(); ++i) {
            CanvasCallLog calls;
            HubSignalLog hub;
            QVERIFY(P()->Undo());
            const int placed = placedAfterUndo[i];
            if (placed > 0) {
                QCOMPARE(open->GetObjectWithId(id), drawing);
                QCOMPARE(PlacedPoints(drawing), placed);
                QVERIFY(!calls.take().contains(QStringLiteral("ClearViews(true, false)")));
                continue;
            }
            QVERIFY(!open->GetObjectWithId(id));
            QCOMPARE(P()->getCurFreeDrawObject(), nullptr);
            const QStringList made = calls.take();
            QVERIFY(made.contains(QStringLiteral("SwitchCanvasTool(0, 21, 20)")));
            QVERIFY(made.contains(QStringLiteral("ClearViews(true, false)")));
            QVERIFY(hub.lines.contains(QStringLiteral("freeDrawPoints(none,%1)").arg(int(steps.last().operation == 1))));
        }
    }

    // A point taken back comes again with redo, in its own drawing, also
    // once that drawing is no longer the one being drawn; the drawing that
    // is current stays so.
    void drawingPointRedo_data()
    {
        QTest::addColumn<bool>("stillCurrent");
        QTest::newRow("drawing still current") << true;
        QTest::newRow("no drawing current") << false;
    }
    void drawingPointRedo()
    {
        QFETCH(bool, stillCurrent);
        QVERIFY(P()->AddPrimitive(0, 0, 0, QEL_FREE_DRAW, "Open"));
        QelFreeDraw *drawing = P()->getCurFreeDrawObject();
        for (const Step &s : {Step{1, 0, 1}, Step{1, 1, 1}, Step{2, 2, 3}})
            P()->AddPointToFreeDrawObject(s.x, s.y, 0.0, s.operation);
        QCOMPARE(PlacedPoints(drawing), 3);
        QVERIFY(P()->Undo());
        QCOMPARE(PlacedPoints(drawing), 2);
        if (!stillCurrent)
            P()->setCurFreeDrawObject(nullptr);
        QelFreeDraw *current = P()->getCurFreeDrawObject();
        QVERIFY(P()->Redo());
        QCOMPARE(open->GetNumberOfObjects(), 1);
        QelFreeDraw *back = dynamic_cast<QelFreeDraw *>(open->GetObjectWithId(drawing->GetObjectGUID()));
        QCOMPARE(back, drawing);
        QCOMPARE(PlacedPoints(back), 3);
        QCOMPARE(P()->getCurFreeDrawObject(), current);
    }

    // Undoing a loudspeaker system clears the whole pressure map, the trace
    // and the panel's array; undoing the current microphone clears the
    // trace alone, another microphone nothing. Redo registers each once.
    void systemAddition_data()
    {
        QTest::addColumn<int>("which");  // 0 loudspeaker, 1 current microphone, 2 other microphone
        QTest::newRow("loudspeaker") << 0;
        QTest::newRow("current microphone") << 1;
        QTest::newRow("other microphone") << 2;
    }
    void systemAddition()
    {
        QFETCH(int, which);
        const QString name = which == 0 ? QStringLiteral("Flown 1") : QStringLiteral("Mic 1");
        QelSystemObject *object = which == 0 ? InsertFlown(name, 0.0) : InsertMicrophone(name, 0.0);
        QVERIFY(object);
        const QString id = object->GetObjectGUID();
        QCOMPARE(f->History()->UndoList().first()->GetKind(), QEL_MODEL_SPACE_OPERATOR_OBJECT_ADD);
        P()->SetCurrentMicrophoneName(which == 1 ? name : QStringLiteral("Select Microphone"));

        CanvasCallLog calls;
        HubSignalLog hub;
        QVERIFY(P()->Undo());
        QVERIFY(!open->GetObjectWithId(id));
        QCOMPARE(calls.take().contains(QStringLiteral("ClearPressureMap(true)")), which == 0);
        QCOMPARE(hub.lines.contains(QStringLiteral("ClearMVTrace")), which != 2);
        QVERIFY(hub.lines.contains(QStringLiteral("clearLoudSpeakerArray")));
        if (which == 0) {
            QVERIFY(!P()->loudspeakerObjects.contains(name));
            QVERIFY(!P()->flownArrays.contains(name));
        } else {
            QVERIFY(!P()->microphoneObjects.contains(name));
            QVERIFY(!P()->microphones.contains(name));
            QVERIFY(!P()->microphoneNames.contains(name));
        }

        QVERIFY(P()->Redo());
        QelObject *back = open->GetObjectWithId(id);
        QVERIFY(back);
        QCOMPARE(back->GetName(), name);
        if (which == 0) {
            QCOMPARE(P()->loudspeakerObjects.value(name), back);
            QVERIFY(P()->flownArrays.value(name));
            QCOMPARE(P()->flownArrays.value(name)->getLsSystemelement().size(), 2);
        } else {
            QCOMPARE(P()->microphoneObjects.value(name), back);
            QCOMPARE(P()->microphoneNames.count(name), 1);
        }
    }

    // A step on a locked or hidden layer waits (nothing deleted, the action
    // stays) until the layer is free; one whose layer is gone is dropped.
    void unusableLayer_data()
    {
        QTest::addColumn<int>("state");  // 0 locked, 1 hidden, 2 removed
        QTest::newRow("locked") << 0;
        QTest::newRow("hidden") << 1;
        QTest::newRow("removed") << 2;
    }
    void unusableLayer()
    {
        QFETCH(int, state);
        QelObject *cuboid = Insert(QEL_CUBOID, 0.0);
        QVERIFY(cuboid);
        const QString id = cuboid->GetObjectGUID();
        const QString layerId = open->GetGUID();
        if (state == 0)
            open->SetLockLayer(true);
        else if (state == 1)
            open->SetLayerVisibility(false, false, false, std::string());
        else
            QCOMPARE(P()->layerManager->RemoveLayer("Open"), QEL_LAYER_REMOVED);
        P()->isModified = false;
        log.mark();
        QVERIFY(!P()->Undo());
        QVERIFY(!P()->isModified);
        if (state == 2) {
            QCOMPARE(f->UndoCount(), 0);
            QVERIFY(log.messages().contains(QStringLiteral("Undo step of kind 1 dropped: what it needs no longer exists")));
            QVERIFY(!P()->layerManager->GetLayerWithGUID(layerId.toStdString()));
            return;
        }
        QCOMPARE(f->UndoCount(), 1);
        QCOMPARE(open->GetObjectWithId(id), cuboid);
        QVERIFY(!P()->Undo());
        QCOMPARE(f->UndoCount(), 1);
        open->SetLockLayer(false);
        open->SetLayerVisibility(true, false, false, std::string());
        QVERIFY(P()->Undo());
        QVERIFY(!open->GetObjectWithId(id));
    }

    // A re-creation whose records all fail still renders and shows the last
    // record's name; it waits while a record's layer exists and is dropped
    // when none does. The saved-properties mark is off again afterwards.
    void recreationFails()
    {
        QelObjectProperties unknown, lost;
        unknown.objectType = 0;  // an imported drawing is never re-created
        unknown.objectGUID = QStringLiteral("{00000000-0000-0000-0000-0000000000a1}");
        unknown.objectName = QStringLiteral("Drawing");
        unknown.layerGUID = open->GetGUID();
        lost.objectType = QEL_CUBOID;
        lost.objectGUID = QStringLiteral("{00000000-0000-0000-0000-0000000000a2}");
        lost.objectName = QStringLiteral("Lost cuboid");
        lost.layerGUID = QStringLiteral("{no-such-layer}");

        CanvasCallLog calls;
        HubSignalLog hub;
        QelObjectOperands both{&unknown, &lost};
        log.mark();
        QCOMPARE(Exe()->CreateObjectsFromOperandList(both), QelUndoStep::Retry);
        const QStringList lines = log.messages();
        QVERIFY(lines.contains(QStringLiteral(
            "Create objects from the properties...Method QelActionExecution::CreateObjectsFromOperandList Start")));
        QCOMPARE(lines.last(), QStringLiteral("Method QelActionExecution::CreateObjectsFromOperandList End"));
        QVERIFY(calls.take().contains(QStringLiteral("Render(false, false, false)")));
        QCOMPARE(hub.lines.filter(QStringLiteral("geometryRefresh")), QStringList{"geometryRefresh(Lost cuboid)"});
        QVERIFY(!P()->getIsObjCreatedFromSavedProp());
        QCOMPARE(open->GetNumberOfObjects(), 0);

        QelObjectOperands gone{&lost};
        QCOMPARE(Exe()->CreateObjectsFromOperandList(gone), QelUndoStep::Never);
        QVERIFY(!P()->getIsObjCreatedFromSavedProp());
    }

    // Undoing a paste of a group deletes the pasted group and its pasted
    // members and leaves the source; a pasted object that was picked hides
    // the properties panel and stays in the selection. Redo pastes again.
    void pastedGroup()
    {
        QelObject *source = Insert(QEL_CUBOID, -6.0);
        QelObject *a = Insert(QEL_CUBOID, 0.0), *b = Insert(QEL_CYLINDER, 4.0);
        QelObjectAssembly *group = P()->GetObjectsAssembly({a, b}, QEL_GROUPED_OBJECT);
        QVERIFY(source && group);
        const QString groupId = group->GetObjectGUID(), aId = a->GetObjectGUID();
        QelObjectOperands pasted;
        Exe()->UpdateInHistory(group, pasted, false);
        QCOMPARE(pasted.size(), 3);
        Exe()->AddToHistory(QEL_MODEL_SPACE_OPERATOR_UNDO_PASTE, pasted);
        P()->setPickedIdList({aId});

        HubSignalLog hub;
        log.mark();
        QVERIFY(P()->Undo());
        const QStringList lines = log.messages();
        QVERIFY(lines.contains(QStringLiteral("Undo pasted objects...Method QelActionExecution::UndoPastedObjectsFromList Start")));
        QVERIFY(lines.contains(QStringLiteral("Method QelActionExecution::UndoPastedObjectsFromList End")));
        QCOMPARE(open->GetNumberOfObjects(), 1);
        QCOMPARE(open->GetObjectWithId(source->GetObjectGUID()), source);
        QVERIFY(hub.lines.contains(QStringLiteral("hideProperties")));
        QVERIFY(!hub.lines.contains(QStringLiteral("showAdvancedProp")));
        QCOMPARE(P()->getPickedIdList(), QList<QString>{aId});

        QVERIFY(P()->Redo());
        QCOMPARE(open->GetNumberOfObjects(), 4);
        QVERIFY(GroupOf(groupId));
        QCOMPARE(GroupOf(groupId)->GetIndependentObjects().size(), 2);
    }

    // Redoing the deletion of a loudspeaker system clears the pressure map,
    // the trace and the panel's array and takes its names out again.
    void redoDeletedSystem()
    {
        QelSystemObject *system = InsertFlown(QStringLiteral("Flown 1"), 0.0);
        QVERIFY(system);
        const QString id = system->GetObjectGUID();
        DeleteAsUser({system});
        QVERIFY(!open->GetObjectWithId(id));
        QVERIFY(P()->Undo());
        QVERIFY(P()->loudspeakerObjects.contains(QStringLiteral("Flown 1")));

        CanvasCallLog calls;
        HubSignalLog hub;
        QVERIFY(P()->Redo());
        QVERIFY(!open->GetObjectWithId(id));
        QVERIFY(calls.take().contains(QStringLiteral("ClearPressureMap(true)")));
        QVERIFY(hub.lines.contains(QStringLiteral("ClearMVTrace")));
        QVERIFY(hub.lines.contains(QStringLiteral("clearLoudSpeakerArray")));
        QVERIFY(!P()->loudspeakerObjects.contains(QStringLiteral("Flown 1")));
        QVERIFY(!P()->flownArrays.contains(QStringLiteral("Flown 1")));
        QVERIFY(P()->Undo());
        QVERIFY(P()->flownArrays.contains(QStringLiteral("Flown 1")));
    }

    // The face count of a multilevel visual aid: its object's faces when its
    // addition is undone, its recorded count when redone, 0 for anything
    // else; the last qualifying record wins.
    void multiLevelCounts()
    {
        QVERIFY(P()->AddPrimitive(0, 0, 0, QEL_FREE_DRAW, "Open"));
        QelFreeDraw *drawing = P()->getCurFreeDrawObject();
        P()->AddPointToFreeDrawObject({0, 0, 0, 4, 0, 0, 4, 3, 0, 0, 3, 0}, true, false);
        drawing->CalculateFaces();
        drawing->setIsMultiLevelVA(true);
        drawing->setMlvaFaceCount(4);
        drawing->setMLVApoints(1, 2, 3);
        const int faces = drawing->GetNumberOfFaces();
        QVERIFY(faces > 0);
        QelObjectProperties *record = f->History()->UndoList().first()->GetObjectOperands().first();

        QVERIFY(P()->Undo());
        QCOMPARE(Exe()->getNumberOfFacesMLVA(), faces);
        QVERIFY(record->hasMlvaData);
        QCOMPARE(record->mlvaFaceCount, 4);
        QCOMPARE(record->mlvaPoints, (QList<double>{1, 2, 3}));
        QVERIFY(P()->Redo());
        QCOMPARE(Exe()->getNumberOfFacesMLVA(), 4);
        // A step that is no addition says 0, and so does an empty history:
        // no count is left over from an aid's step before.
        QelObject *back = P()->GetObjectById(record->objectGUID);
        QVERIFY(back);
        QList<int> prediction, through;
        QList<double> offsets;
        for (int face = 0; face < back->GetNumberOfFaces(); ++face) {
            prediction << back->GetFacePredictionState(face);
            through << back->GetFaceThroughState(face);
            offsets << back->GetLSOffsetForFace(face);
        }
        back->SetFaceAsListeningSurface(0, prediction[0] == 1 ? 0 : 1, 0.0, true, false);
        Exe()->RecordObjectFaceStateChange(back, prediction, through, {}, offsets);
        QVERIFY(P()->Undo());
        QCOMPARE(Exe()->getNumberOfFacesMLVA(), 0);
        QVERIFY(P()->Undo());
        QCOMPARE(Exe()->getNumberOfFacesMLVA(), faces);
        Exe()->ClearActionHistory();
        QVERIFY(!P()->Undo());
        QCOMPARE(Exe()->getNumberOfFacesMLVA(), 0);

        QVERIFY(Insert(QEL_CUBOID, 8.0));
        QVERIFY(P()->Undo());
        QCOMPARE(Exe()->getNumberOfFacesMLVA(), 0);

        QelObjectProperties three, plainRecord, five;
        three.hasMlvaData = true;
        three.mlvaFaceCount = 3;
        five.hasMlvaData = true;
        five.mlvaFaceCount = 5;
        QelObjectOperands list{&three, nullptr, &five, &plainRecord};
        Exe()->ValidateMultiLevelVisualRedo(list);
        QCOMPARE(Exe()->getNumberOfFacesMLVA(), 5);
    }

    // Every object kind deleted by the user, brought back by undo, deleted
    // again by redo and brought back once more keeps its identity, name,
    // layer, face states and offsets, and a system its records.
    void deleteUndoRedo_data()
    {
        QTest::addColumn<int>("kind");
        for (QEL_OBJECT_TYPE kind : {QEL_CUBOID, QEL_CYLINDER, QEL_RECTANGLE, QEL_HALF_OCTAGON, QEL_TRAPEZOID,
                                     QEL_ELLIPSE, QEL_FREE_DRAW, QEL_GROUPED_OBJECT})
            QTest::newRow(qPrintable(QStringLiteral("kind %1").arg(kind))) << int(kind);
        QTest::newRow("loudspeaker system") << -1;
        QTest::newRow("microphone") << -2;
    }
    void deleteUndoRedo()
    {
        QFETCH(int, kind);
        QList<QelObject *> made;
        if (kind == -1) {
            made << InsertFlown(QStringLiteral("Flown 1"), 0.0);
        } else if (kind == -2) {
            made << InsertMicrophone(QStringLiteral("Mic 1"), 0.0);
        } else if (kind == QEL_FREE_DRAW) {
            QVERIFY(P()->AddPrimitive(0, 0, 0, QEL_FREE_DRAW, "Open"));
            P()->AddPointToFreeDrawObject({0, 0, 0, 2, 0, 0, 2, 3, 0, 0, 3, 0}, true, true);
            made << P()->getCurFreeDrawObject();
            made.first()->CalculateFaces();
            made.first()->ComputeFaceNormals();
            P()->setCurFreeDrawObject(nullptr);
        } else if (kind == QEL_GROUPED_OBJECT) {
            QelObject *a = Insert(QEL_CUBOID, 0.0), *b = Insert(QEL_CYLINDER, 4.0);
            MarkFaces(a);
            made << P()->GetObjectsAssembly({a, b}, QEL_GROUPED_OBJECT) << a << b;
        } else {
            made << Insert(QEL_OBJECT_TYPE(kind), 3.0);
        }
        QVERIFY(made.first());
        if (kind >= 0)
            MarkFaces(made.first());
        QList<Kept> before;
        for (QelObject *o : made)
            before << Keep(o);
        const QString name = before.first().name;
        QStringList models;
        if (kind == -1)
            models = CabinetModels(P()->flownArrays.value(name));

        DeleteAsUser({made.first()});
        QCOMPARE(open->GetNumberOfObjects(), 0);
        for (int round = 0; round < 2; ++round) {
            QVERIFY(P()->Undo());
            QCOMPARE(open->GetNumberOfObjects(), before.size());
            for (const Kept &k : before) {
                QelObject *back = open->GetObjectWithId(k.id);
                QVERIFY2(back, qPrintable(k.name));
                QCOMPARE(Describe(Keep(back)), Describe(k));
            }
            if (kind == -1) {
                QVERIFY(P()->loudspeakerObjects.contains(name));
                QCOMPARE(CabinetModels(P()->flownArrays.value(name)), models);
            }
            if (kind == -2) {
                QVERIFY(P()->microphoneObjects.contains(name));
                QCOMPARE(P()->microphoneNames.count(name), 1);
            }
            if (round == 1)
                break;
            QVERIFY(P()->Redo());
            QCOMPARE(open->GetNumberOfObjects(), 0);
            QVERIFY(!P()->loudspeakerObjects.contains(name) && !P()->microphoneObjects.contains(name));
            QVERIFY(!P()->flownArrays.contains(name) && !P()->microphones.contains(name));
        }
    }
};

QTEST_GUILESS_MAIN(TestAddDeleteUndo)
#include "tst_add_delete_undo.moc"
