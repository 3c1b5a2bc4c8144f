// Capturing scene objects into undo records (groups with and without their
// members, free drawings, modified objects' shapes, loudspeaker systems), a
// move recorded and undone and redone through the project's executor, the
// layer rules of the swap (a locked or hidden layer holds the whole step, a
// removed one is skipped), typed rotations kept across a move and its undo,
// and the prediction results each kind of object invalidates.
#include "tests/Graphics/PlacedCuboid.h"
#include "tests/MainWindow/CanvasCallLog.h"
#include "tests/SpeakerData/LogTail.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "Graphics/QelCuboid.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelModifiedObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Undo/QelAction.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"
#include "Undo/QelObjectProperties.h"

#include <QSignalSpy>
#include <QTest>

#include <BRepPrimAPI_MakeBox.hxx>
#include <TopoDS_Shape.hxx>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <memory>

namespace {

// A placed cuboid centred at (x, y, 0), on layer.
QelCuboid *CuboidOn(QelLayer *layer, float x, float y = 0.0f)
{
    QelCuboid *cuboid = NewPlacedCuboid(x, y);
    cuboid->SetLayer(layer);
    layer->InsertObject(cuboid);
    return cuboid;
}

QVector3D Translation(QelObject *object)
{
    vtkTransform *t = object->GetTransform();
    t->Update();
    double p[3];
    t->GetPosition(p);
    return QVector3D(float(p[0]), float(p[1]), float(p[2]));
}

QVector3D Rotations(QelObject *object)
{
    QelPrimitiveProperties *p = object->GetPrimitiveProperties();
    return QVector3D(p->getRotX(), p->getRotY(), p->getRotZ());
}

// Moves the object by (dx, dy, dz) the way a drag ends: the transform first,
// the properties from it; returns the transform from before.
vtkSmartPointer<vtkTransform> Move(QelObject *object, double dx, double dy, double dz)
{
    auto before = vtkSmartPointer<vtkTransform>::New();
    before->DeepCopy(object->GetTransform());
    vtkNew<vtkTransform> after;
    after->PostMultiply();
    after->SetMatrix(before->GetMatrix());
    after->Translate(dx, dy, dz);
    object->SetTransform(after, true);
    return before;
}

} // namespace

class TestTransformUndo : public QObject
{
    Q_OBJECT

    std::unique_ptr<SystemObjectFixture> f;
    LogTail log;

    QelActionExecution *executor() const { return f->project->getActionExe(); }
    QelActionHistory *history() const { return executor()->GetActionHistory(); }

    QStringList ErrorLines()
    {
        QStringList out;
        for (const QString &line : log.messages()) {
            if (line.contains(QLatin1String("Error:The layer")))
                out << line;
        }
        return out;
    }

private slots:
    void initTestCase() { log.open(); }
    void init()
    {
        f.reset(new SystemObjectFixture);
        QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(f->project);
        log.mark();
    }
    void cleanup()
    {
        f.reset();
        QelCanvasManager::DeleteCanvasManager();
        QelObjectPropertiesMapper::DeleteSharedInstance();
    }

    // A group of two cuboids: its members first, then the group with their
    // ids; with the members-listed-only flag the group alone.
    void groupOfTwoCuboids()
    {
        QelCuboid *a = CuboidOn(f->first, 0.0f);
        QelCuboid *b = CuboidOn(f->first, 5.0f);
        auto *group = static_cast<QelObjectAssembly *>(QelObjectFactory::CreateObject(QEL_GROUPED_OBJECT, false));
        group->AddObjects({a, b});
        group->SetLayer(f->first);
        f->first->InsertObject(group);
        a->SetIsGrouped(true);
        b->SetIsGrouped(true);
        a->GetPrimitiveProperties()->setRotZ(250.0f);

        QelObjectOperands records;
        executor()->UpdateInHistory(group, records, false);
        QCOMPARE(records.size(), 3);
        QCOMPARE(records[0]->objectGUID, a->GetObjectGUID());
        QCOMPARE(records[1]->objectGUID, b->GetObjectGUID());
        QCOMPARE(records[2]->objectGUID, group->GetObjectGUID());
        QCOMPARE(records[2]->objectType, int(QEL_GROUPED_OBJECT));
        QCOMPARE(records[2]->assemblyList, (QVector<QString>{a->GetObjectGUID(), b->GetObjectGUID()}));
        QVERIFY(records[0]->assemblyList.isEmpty());

        // A member's record: identity, layer, placement as a copy, typed
        // rotations, faces, geometry.
        QelObjectProperties *ra = records[0];
        QCOMPARE(ra->objectName, a->GetName());
        QCOMPARE(ra->layerGUID, f->first->GetGUID());
        QCOMPARE(ra->objectType, int(a->GetPrimitiveType()));
        QVERIFY(ra->isGrouped);
        QVERIFY(!ra->isOffset);
        QCOMPARE(ra->rotZ, 250.0);
        QVERIFY(ra->transform && ra->transform != a->GetTransform());
        QCOMPARE(ra->transform->GetMatrix()->GetElement(0, 3), 0.0);
        QCOMPARE(ra->centerPosition, a->GetCenterPosition());
        QCOMPARE(ra->numberOfFaces, 6);
        QCOMPARE(ra->facePredictionStates.size(), 6);
        QCOMPARE(ra->faceThroughStates.size(), 6);
        QCOMPARE(ra->faceReflectiveStates.size(), 6);
        QCOMPARE(ra->facePredictionOffsets.size(), 6);
        QVERIFY(ra->polyData && ra->polyData->GetNumberOfPoints() > 0);
        QCOMPARE(ra->referencePointId, -1ll);
        QVERIFY(!ra->shape);
        QCOMPARE(QVector3D(float(records[1]->transform->GetMatrix()->GetElement(0, 3)), 0, 0), QVector3D(5, 0, 0));
        // The record keeps its placement when the object moves on.
        Move(a, 3.0, 0.0, 0.0);
        QCOMPARE(ra->transform->GetMatrix()->GetElement(0, 3), 0.0);
        qDeleteAll(records);
        records.clear();

        executor()->UpdateInHistory(group, records, true);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0]->assemblyList, (QVector<QString>{a->GetObjectGUID(), b->GetObjectGUID()}));
        qDeleteAll(records);
        records.clear();

        // A group inside a group: the innermost members come first.
        auto *outer = static_cast<QelObjectAssembly *>(QelObjectFactory::CreateObject(QEL_GROUPED_OBJECT, false));
        QelCuboid *c = CuboidOn(f->first, 10.0f);
        outer->AddObjects({group, c});
        outer->SetLayer(f->first);
        f->first->InsertObject(outer);
        executor()->UpdateInHistory(outer, records, false);
        QStringList order;
        for (QelObjectProperties *r : records)
            order << r->objectGUID;
        QCOMPARE(order, (QStringList{a->GetObjectGUID(), b->GetObjectGUID(), group->GetObjectGUID(),
                                     c->GetObjectGUID(), outer->GetObjectGUID()}));
        qDeleteAll(records);

        // Nothing for no object.
        QelObjectOperands none;
        executor()->UpdateInHistory(nullptr, none, false);
        QVERIFY(none.isEmpty());
        QVERIFY(history()->UndoList().isEmpty());
    }

    // A free drawing keeps all its points and is marked complete; a
    // modified object keeps a shape of its own; a loudspeaker system keeps
    // its system copy and no geometry.
    void capturedByKind()
    {
        auto *drawing = new QelFreeDraw();
        drawing->AddPoints({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, true);
        drawing->SetLayer(f->first);
        f->first->InsertObject(drawing);
        QelObjectOperands records;
        executor()->UpdateInHistory(drawing, records, false);
        QCOMPARE(records.size(), 1);
        QVERIFY(records[0]->freeDrawPoints);
        QCOMPARE(records[0]->freeDrawPoints->GetNumberOfPoints(), drawing->GetVTKPoints()->GetNumberOfPoints());
        QVERIFY(records[0]->freeDrawPoints != drawing->GetVTKPoints());
        double p[3];
        records[0]->freeDrawPoints->GetPoint(2, p);
        QCOMPARE(QVector3D(float(p[0]), float(p[1]), float(p[2])), QVector3D(1, 1, 0));
        QVERIFY(records[0]->freeDrawComplete);
        QCOMPARE(records[0]->isClosed, drawing->IsClosedSurface());

        auto *modified = new QelModifiedObject();
        const TopoDS_Shape box = BRepPrimAPI_MakeBox(1.0, 2.0, 3.0).Shape();
        modified->SetShape(&box);
        modified->SetLayer(f->first);
        f->first->InsertObject(modified);
        executor()->UpdateInHistory(modified, records, false);
        QCOMPARE(records.size(), 2);
        QVERIFY(records[1]->shape && !records[1]->shape->IsNull());
        QVERIFY(!records[1]->shape->IsSame(*modified->GetShape()));
        QCOMPARE(records[1]->objectType, int(QEL_MODIFIED_OBJECT));

        QelSystemLoudSpeakerArray *live = nullptr;
        QelSystemObject *system = f->AddSystem(SystemKind::Flown, QStringLiteral("Flown 1"), &live);
        executor()->UpdateInHistory(system, records, false);
        QCOMPARE(records.size(), 3);
        QVERIFY(!records[2]->polyData);
        QCOMPARE(records[2]->referencePointId, 0ll);
        QVERIFY(records[2]->flownArray);
        QVERIFY(records[2]->isLoudspeaker);
        QCOMPARE(records[2]->models.size(), 1);
        qDeleteAll(records);
    }

    // Recording a move adds one transform action without marking the
    // project; undo and redo swap back and forth, ending, after an even
    // number of steps past the recording, where the change put the object.
    void moveUndoneAndRedone()
    {
        QelCuboid *cuboid = CuboidOn(f->first, 1.0f);
        const QVector3D start = Translation(cuboid);
        const float startX = cuboid->GetPrimitiveProperties()->getX();
        vtkSmartPointer<vtkTransform> before = Move(cuboid, 2.0, -3.0, 4.0);
        const QVector3D moved = Translation(cuboid);
        QCOMPARE(moved, start + QVector3D(2, -3, 4));
        f->project->isModified = false;
        executor()->UpdateTransformInHistory(cuboid->GetObjectGUID(), before);
        QCOMPARE(history()->UndoList().size(), 1);
        QVERIFY(!f->project->isModified);
        QelObjectProperties *record = history()->UndoList().first()->GetObjectOperands().first();
        QCOMPARE(record->objectGUID, cuboid->GetObjectGUID());
        QCOMPARE(record->layerGUID, f->first->GetGUID());
        QVERIFY(record->transform != before.Get());

        QSignalSpy properties(QelObjectPropertiesMapper::GetSharedInstance(),
                              &QelObjectPropertiesMapper::objectPropertiesUpdated);
        for (int round = 0; round < 3; ++round) {
            QVERIFY(f->project->getActionExe()->PerfromLastOperation(QEL_ACTION_STATE_UNDO));
            QCOMPARE(Translation(cuboid), start);
            QCOMPARE(cuboid->GetPrimitiveProperties()->getX(), startX);
            QCOMPARE(history()->RedoList().size(), 1);
            QVERIFY(f->project->getActionExe()->PerfromLastOperation(QEL_ACTION_STATE_REDO));
            QCOMPARE(Translation(cuboid), moved);
            QCOMPARE(history()->UndoList().size(), 1);
        }
        QVERIFY(f->project->isModified);
        QCOMPARE(properties.count(), 6);
        QCOMPARE(properties.first().at(0).value<QelPrimitiveProperties *>(), cuboid->GetPrimitiveProperties());

        // Nothing changed, nothing recorded; an unknown id records nothing.
        vtkNew<vtkTransform> same;
        same->DeepCopy(cuboid->GetTransform());
        executor()->UpdateTransformInHistory(cuboid->GetObjectGUID(), same);
        executor()->UpdateTransformInHistory(QStringLiteral("{no-such-object}"), before);
        QCOMPARE(history()->UndoList().size(), 1);
    }

    // Rotations are kept as typed: a turn from 270 to 300 degrees about z
    // (the transform reads them back as -90 and -60) is undone to 270 and
    // redone to 300, and a move keeps a typed 200 about x.
    void typedRotationsSurvive()
    {
        QelCuboid *cuboid = CuboidOn(f->first, 0.0f);
        QelPrimitiveProperties *p = cuboid->GetPrimitiveProperties();
        p->setRotX(200.0f);
        p->setRotZ(270.0f);
        cuboid->ApplyPrimitiveProperties(true, false);
        QCOMPARE(Rotations(cuboid), QVector3D(200, 0, 270));
        const double typedBefore[3] = {200.0, 0.0, 270.0};
        vtkSmartPointer<vtkTransform> before = Move(cuboid, 1.0, 0.0, 0.0);
        QCOMPARE(Rotations(cuboid), QVector3D(200, 0, 270));
        executor()->UpdateTransformInHistory(cuboid->GetObjectGUID(), before, typedBefore);
        QVERIFY(executor()->PerfromLastOperation(QEL_ACTION_STATE_UNDO));
        QCOMPARE(Rotations(cuboid), QVector3D(200, 0, 270));
        QVERIFY(executor()->PerfromLastOperation(QEL_ACTION_STATE_REDO));
        QCOMPARE(Rotations(cuboid), QVector3D(200, 0, 270));

        // A turn typed past 180 degrees.
        vtkNew<vtkTransform> turnBefore;
        turnBefore->DeepCopy(cuboid->GetTransform());
        const double typedTurn[3] = {200.0, 0.0, 270.0};
        p->setRotZ(300.0f);
        cuboid->ApplyPrimitiveProperties(true, false);
        QCOMPARE(Rotations(cuboid), QVector3D(200, 0, 300));
        executor()->UpdateTransformInHistory(cuboid->GetObjectGUID(), turnBefore, typedTurn);
        QCOMPARE(history()->UndoList().size(), 2);
        QVERIFY(executor()->PerfromLastOperation(QEL_ACTION_STATE_UNDO));
        QCOMPARE(Rotations(cuboid), QVector3D(200, 0, 270));
        QVERIFY(executor()->PerfromLastOperation(QEL_ACTION_STATE_REDO));
        QCOMPARE(Rotations(cuboid), QVector3D(200, 0, 300));

        // Without the typed rotations the record takes the orientation of
        // the transform from before.
        vtkSmartPointer<vtkTransform> plainBefore = Move(cuboid, 0.0, 1.0, 0.0);
        executor()->UpdateTransformInHistory(cuboid->GetObjectGUID(), plainBefore);
        double orientation[3];
        plainBefore->GetOrientation(orientation);
        QelObjectProperties *record = history()->UndoList().first()->GetObjectOperands().first();
        QCOMPARE(record->rotZ, orientation[2]);
    }

    void heldByLayer_data()
    {
        QTest::addColumn<bool>("lock");
        QTest::newRow("locked") << true;
        QTest::newRow("hidden") << false;
    }

    // A locked or hidden layer holds the step: the error line, nothing
    // moved, the action stays; once the layer is free again it goes through.
    void heldByLayer()
    {
        QFETCH(bool, lock);
        QelCuboid *cuboid = CuboidOn(f->first, 0.0f);
        const QVector3D start = Translation(cuboid);
        executor()->UpdateTransformInHistory(cuboid->GetObjectGUID(), Move(cuboid, 5.0, 0.0, 0.0));
        QelAction *action = history()->UndoList().first();
        bool through = false;
        if (lock)
            QVERIFY(f->first->ToggleLock(false, false, std::string()));
        else
            QVERIFY(f->first->ToggleVisibility(through, false, false, std::string()));
        f->project->isModified = false;
        log.mark();

        QVERIFY(!executor()->PerfromLastOperation(QEL_ACTION_STATE_UNDO));
        QCOMPARE(ErrorLines(), QStringList{"Error:The layer in which the object was present does not exist"});
        QCOMPARE(Translation(cuboid), start + QVector3D(5, 0, 0));
        QCOMPARE(history()->UndoList(), QList<QelAction *>{action});
        QVERIFY(!f->project->isModified);

        if (lock)
            QVERIFY(f->first->ToggleLock(false, false, std::string()));
        else
            QVERIFY(f->first->ToggleVisibility(through, false, false, std::string()));
        QVERIFY(executor()->PerfromLastOperation(QEL_ACTION_STATE_UNDO));
        QCOMPARE(Translation(cuboid), start);
    }

    // An alignment of two objects, one on a locked layer, swaps neither;
    // a record whose layer was removed is skipped while the other swaps, and
    // a step none of whose layers exists is dropped.
    void alignmentAcrossLayers()
    {
        QelCuboid *a = CuboidOn(f->first, 0.0f);
        QelCuboid *b = CuboidOn(f->second, 10.0f);
        const QVector3D startA = Translation(a), startB = Translation(b);
        QelObjectOperands records;
        for (QelCuboid *c : {a, b}) {
            vtkSmartPointer<vtkTransform> before = Move(c, 0.0, 7.0, 0.0);
            auto *record = new QelObjectProperties;
            record->objectGUID = c->GetObjectGUID();
            record->layerGUID = c->GetLayer()->GetGUID();
            record->transform = vtkTransform::New();
            record->transform->DeepCopy(before);
            records << record;
        }
        executor()->AddToHistory(QEL_MODEL_SPACE_OPERATOR_OBJECT_TRANSFORM, records);
        QVERIFY(f->second->ToggleLock(false, false, std::string()));
        log.mark();
        QVERIFY(!executor()->PerfromLastOperation(QEL_ACTION_STATE_UNDO));
        QCOMPARE(ErrorLines().size(), 1);
        QCOMPARE(Translation(a), startA + QVector3D(0, 7, 0));
        QCOMPARE(Translation(b), startB + QVector3D(0, 7, 0));

        QVERIFY(f->second->ToggleLock(false, false, std::string()));
        QVERIFY(executor()->PerfromLastOperation(QEL_ACTION_STATE_UNDO));
        QCOMPARE(Translation(a), startA);
        QCOMPARE(Translation(b), startB);

        // The second layer goes: redo moves the first object alone.
        QCOMPARE(f->project->layerManager->RemoveLayer(f->second->GetLayerName()), QEL_LAYER_REMOVED);
        f->second = nullptr;
        log.mark();
        QVERIFY(executor()->PerfromLastOperation(QEL_ACTION_STATE_REDO));
        QCOMPARE(ErrorLines().size(), 1);
        QCOMPARE(Translation(a), startA + QVector3D(0, 7, 0));

        // With both layers gone the step can never be done: it is dropped.
        QelLayer *third = nullptr;
        {
            QelReturnValue result;
            third = f->project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(),
                                                             false);
        }
        QelCuboid *d = CuboidOn(third, 0.0f);
        executor()->UpdateTransformInHistory(d->GetObjectGUID(), Move(d, 1.0, 1.0, 1.0));
        QCOMPARE(history()->UndoList().size(), 2);
        QCOMPARE(f->project->layerManager->RemoveLayer(third->GetLayerName()), QEL_LAYER_REMOVED);
        QVERIFY(!executor()->PerfromLastOperation(QEL_ACTION_STATE_UNDO));
        QCOMPARE(history()->UndoList().size(), 1);
    }

    void invalidation_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("canvas");
        QTest::addColumn<int>("traces");
        QTest::newRow("loudspeaker system") << "loudspeaker" << QStringList{"ClearPressureMap(true)"} << 1;
        QTest::newRow("current microphone") << "current microphone" << QStringList{} << 1;
        QTest::newRow("other microphone") << "other microphone" << QStringList{} << 0;
        QTest::newRow("plain cuboid") << "plain" << QStringList{} << 0;
        QTest::newRow("cuboid with a listening surface")
            << "listening" << QStringList{"ClearPressureMapForObject(<id>)"} << 0;
        QTest::newRow("cuboid with a through surface") << "through" << QStringList{} << 0;
        QTest::newRow("group with a listening surface")
            << "group" << QStringList{"ClearPressureMapForObject(<members>|<id>)"} << 0;
        QTest::newRow("group of systems") << "system group" << QStringList{"ClearPressureMap(true)"} << 1;
    }

    // What an undone move invalidates, per kind of object, as the canvas
    // manager and the signal hub are asked.
    void invalidation()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, canvas);
        QFETCH(int, traces);
        QelObject *object = nullptr;
        QString members;
        if (kind == QLatin1String("loudspeaker")) {
            object = f->AddSystem(SystemKind::Single, QStringLiteral("Single 1"));
        } else if (kind.endsWith(QLatin1String("microphone"))) {
            object = f->AddMicrophone(QStringLiteral("Mic 1"), nullptr, 0.0f, 0.0f, 0.0f);
            f->project->SetCurrentMicrophoneName(kind.startsWith(QLatin1String("current")) ? QStringLiteral("Mic 1")
                                                                                         : QStringLiteral("Mic 2"));
        } else if (kind == QLatin1String("group") || kind == QLatin1String("system group")) {
            const bool systems = kind == QLatin1String("system group");
            QList<QelObject *> parts;
            if (systems) {
                parts << f->AddSystem(SystemKind::Flown, QStringLiteral("Flown 1"))
                      << f->AddMicrophone(QStringLiteral("Mic 1"), nullptr, 0.0f, 0.0f, 0.0f);
                for (QelObject *part : parts)
                    part->SetInput(Box(0.0, 1.0, 0.0, 1.0, 0.0, 1.0));
            } else {
                QelCuboid *a = CuboidOn(f->first, 0.0f);
                QelCuboid *b = CuboidOn(f->first, 5.0f);
                parts << a << b;
                members = a->GetObjectGUID() + QLatin1Char('|') + b->GetObjectGUID();
            }
            auto *group = static_cast<QelObjectAssembly *>(QelObjectFactory::CreateObject(
                systems ? QEL_GROUPED_SYSTEM_OBJECT : QEL_GROUPED_OBJECT, false));
            group->AddObjects(parts);
            group->CalculateFaces();
            if (!systems) {
                QVERIFY(group->GetNumberOfFaces() > 0);
                group->SetFaceAsListeningSurface(0, QEL_LISTENING_SURFACE, 0.0, false, false);
            }
            group->SetLayer(f->first);
            f->first->InsertObject(group);
            object = group;
        } else {
            QelCuboid *cuboid = CuboidOn(f->first, 0.0f);
            if (kind == QLatin1String("listening"))
                cuboid->SetFaceAsListeningSurface(1, QEL_LISTENING_SURFACE, 0.0, false, false);
            if (kind == QLatin1String("through"))
                cuboid->SetAsThrough(1, QEL_THROUGH_SURFACE, false, false);
            object = cuboid;
        }
        vtkNew<vtkTransform> before;
        before->DeepCopy(object->GetTransform());
        before->Translate(0.0, 0.0, 2.0);
        executor()->UpdateTransformInHistory(object->GetObjectGUID(), before);
        QCOMPARE(history()->UndoList().size(), 1);

        QSignalSpy trace(QelObjectPropertiesMapper::GetSharedInstance(), &QelObjectPropertiesMapper::ClearMVTrace);
        QSignalSpy settings(QelObjectPropertiesMapper::GetSharedInstance(),
                            &QelObjectPropertiesMapper::updateObjectSettings);
        CanvasCallLog calls;
        QVERIFY(executor()->PerfromLastOperation(QEL_ACTION_STATE_UNDO));
        QStringList expected;
        for (QString line : canvas)
            expected << line.replace(QLatin1String("<members>"), members)
                            .replace(QLatin1String("<id>"), object->GetObjectGUID());
        QStringList made;
        for (const QString &call : calls.take()) {
            if (call.startsWith(QLatin1String("ClearPressureMap")))
                made << call;
        }
        QCOMPARE(made, expected);
        QCOMPARE(trace.count(), traces);
        QCOMPARE(settings.count(), object->GetPrimitiveType() == QEL_SYSTEM_OBJECT ? 1 : 0);
        // The object went back to the recorded placement.
        double position[3];
        before->GetPosition(position);
        QCOMPARE(Translation(object), QVector3D(float(position[0]), float(position[1]), float(position[2])));
    }
};

QTEST_MAIN(TestTransformUndo)
#include "tst_transform_undo.moc"
