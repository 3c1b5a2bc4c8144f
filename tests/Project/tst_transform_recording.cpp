// The bracket around one change of an object's placement: what is recorded
// at and just beyond the tolerance, typed rotations kept through a move and
// its undo, intermediate steps, an End without its Begin, rolled-back invalid
// placements, the refreshes per kind, the movability of flown arrays and the
// project's undo and redo.
#include "tests/Graphics/PlacedCuboid.h"
#include "tests/MainWindow/CanvasCallLog.h"
#include "tests/Project/InsertionFixture.h"
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Rigging/RegisteredModels.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "Graphics/QelPrimitiveProperties.h"
#include "MainWindow/QelCanvasManager.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Undo/QelAction.h"
#include "Undo/QelObjectProperties.h"

#include <QSignalSpy>
#include <QTest>

#include <vtkNew.h>
#include <vtkTransform.h>

#include <memory>

namespace {

QVector3D Position(QelObject *object)
{
    double p[3];
    object->GetTransform()->GetPosition(p);
    return QVector3D(float(p[0]), float(p[1]), float(p[2]));
}

// What a handle drag does to the object: its transform moved by (dx, dy, dz)
// and scaled on x by sx.
void Drag(QelObject *object, double dx, double dy, double dz, double sx = 1.0)
{
    vtkNew<vtkTransform> moved;
    moved->PostMultiply();
    moved->SetMatrix(object->GetTransform()->GetMatrix());
    moved->Translate(dx, dy, dz);
    moved->PreMultiply();
    moved->Scale(sx, 1.0, 1.0);
    object->SetTransform(moved, false);
}

} // namespace

class TestTransformRecording : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertionFixture> f;
    QelLayer *open = nullptr;

    QelCuboid *Cuboid(float x)
    {
        QelCuboid *cuboid = NewPlacedCuboid(x);
        cuboid->SetLayer(open);
        open->InsertObject(cuboid);
        return cuboid;
    }
    // A loudspeaker system (flown, its record filed) or a microphone (its
    // record filed), not drawn.
    QelSystemObject *System(const QString &name, bool loudspeaker)
    {
        auto *object = new QelSystemObject();
        object->SetName(name);
        object->SetIsLoudspeaker(loudspeaker);
        object->setSpeakerType(loudspeaker ? QEL_SPEAKER_FLOWN : QEL_SPEAKER_MICROPHONE);
        object->SetLayer(open);
        open->InsertObject(object);
        if (loudspeaker) {
            f->project->flownArrays.insert(name, NewRecord(SystemKind::Flown, name));
            f->project->loudspeakerObjects.insert(name, object);
            f->project->getInventoryRecorder()->AddAsInventory(name, QEL_INVENTORY_TYPE_FLOWN);
        } else {
            f->project->microphones.insert(name, new QelMicrophone(name, 2, open->GetGUID(), 0, 0, 0));
            f->project->microphoneObjects.insert(name, object);
        }
        vtkSmartPointer<vtkPolyData> box = Box(0, 1, 0, 1, 0, 1);
        object->SetInput(box);
        object->Initialize();
        // Resolved now, so that the object owns its record.
        if (loudspeaker)
            object->GetLsArray();
        else
            object->getMicrophone();
        return object;
    }
    // Begin, the drag, and the End of a drag's last step.
    bool DragAndRecord(QelObject *object, double dx, double sx = 1.0)
    {
        f->project->RecordObjectTransformBegin(object->GetObjectGUID(), true);
        Drag(object, dx, 0, 0, sx);
        return f->project->RecordObjectTransformEnd(object->GetObjectGUID(), true, true, true, true, true);
    }

private slots:
    void init()
    {
        f.reset(new InsertionFixture);
        open = NewNamedLayer(f->project->layerManager, "Open");
        QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(f->project);
    }
    void cleanup()
    {
        f->project->flownArrays.clear();
        f->project->microphones.clear();
        f->project->loudspeakerObjects.clear();
        f->project->microphoneObjects.clear();
        f.reset();
        QelCanvasManager::DeleteCanvasManager();
    }

    void tolerance_data()
    {
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("sx");
        QTest::addColumn<int>("actions");
        QTest::newRow("back where it started") << 0.0 << 1.0 << 0;
        QTest::newRow("moved 0.00001") << 1.0e-5 << 1.0 << 0;
        QTest::newRow("moved 0.00002") << 2.0e-5 << 1.0 << 1;
        QTest::newRow("moved 1") << 1.0 << 1.0 << 1;
        QTest::newRow("scaled by 1.00001") << 0.0 << 1.00001 << 0;
        QTest::newRow("scaled by 1.00002") << 0.0 << 1.00002 << 1;
    }
    // One transform action once a component moved beyond 1.01e-5; undo puts
    // the placement from before the drag back, redo the new one.
    void tolerance()
    {
        QFETCH(double, dx);
        QFETCH(double, sx);
        QFETCH(int, actions);
        QelCuboid *cuboid = Cuboid(2.0f);
        const QVector3D before = Position(cuboid);
        QVERIFY(DragAndRecord(cuboid, dx, sx));
        QCOMPARE(f->UndoCount(), actions);
        if (!actions)
            return;
        const QelAction *action = f->History()->UndoList().first();
        QCOMPARE(action->GetKind(), QEL_MODEL_SPACE_OPERATOR_OBJECT_TRANSFORM);
        QCOMPARE(action->GetObjectOperands().first()->objectGUID, cuboid->GetObjectGUID());
        // The transform recorder leaves the modified flag to the caller.
        QVERIFY(!f->project->isModified);
        const QVector3D after = Position(cuboid);
        double scale[3];
        QVERIFY(f->project->Undo());
        QVERIFY((Position(cuboid) - before).length() < 1e-5f);
        cuboid->GetTransform()->GetScale(scale);
        QVERIFY(std::abs(scale[0] - 1.0) < 1e-9);
        QVERIFY(f->project->Redo());
        QVERIFY((Position(cuboid) - after).length() < 1e-5f);
        cuboid->GetTransform()->GetScale(scale);
        QVERIFY(std::abs(scale[0] - sx) < 1e-7);
        QVERIFY(f->project->isModified);
    }

    // A typed rotation stays as typed through the move, its undo and redo.
    void typedRotationKept()
    {
        QelCuboid *cuboid = Cuboid(0.0f);
        cuboid->GetPrimitiveProperties()->setRotZ(270.0f);
        cuboid->ApplyPrimitiveProperties(true, false);
        QVERIFY(DragAndRecord(cuboid, 3.0));
        QCOMPARE(cuboid->GetPrimitiveProperties()->getRotZ(), 270.0f);
        QCOMPARE(cuboid->GetPrimitiveProperties()->getX(), 3.0f);
        QCOMPARE(f->UndoCount(), 1);
        QVERIFY(f->project->Undo());
        QCOMPARE(cuboid->GetPrimitiveProperties()->getRotZ(), 270.0f);
        QVERIFY(std::abs(Position(cuboid).x()) < 1e-5f);
    }

    // Intermediate steps of a drag record nothing; the last records the whole
    // drag from where it started.
    void intermediateSteps()
    {
        QelCuboid *cuboid = Cuboid(0.0f);
        const QVector3D start = Position(cuboid);
        const QString id = cuboid->GetObjectGUID();
        f->project->RecordObjectTransformBegin(id, true);
        for (int step = 0; step < 3; ++step) {
            Drag(cuboid, 1.0, 0, 0);
            QVERIFY(f->project->RecordObjectTransformEnd(id, true, false, true, true, false));
        }
        QCOMPARE(f->UndoCount(), 0);
        Drag(cuboid, 1.0, 0, 0);
        QVERIFY(f->project->RecordObjectTransformEnd(id, true, true, true, true, true));
        QCOMPARE(f->UndoCount(), 1);
        QVERIFY(f->project->Undo());
        QVERIFY((Position(cuboid) - start).length() < 1e-5f);
    }

    // An End that no Begin of the same object opened records nothing, nor
    // does a second End after the bracket closed.
    void endWithoutBegin()
    {
        QelCuboid *a = Cuboid(0.0f), *b = Cuboid(5.0f);
        Drag(a, 1.0, 0, 0);
        QVERIFY(f->project->RecordObjectTransformEnd(a->GetObjectGUID(), true, true, true, true, true));
        QCOMPARE(f->UndoCount(), 0);

        f->project->RecordObjectTransformBegin(a->GetObjectGUID(), false);
        Drag(b, 1.0, 0, 0);
        QVERIFY(f->project->RecordObjectTransformEnd(b->GetObjectGUID(), false, true, true, true, false));
        QCOMPARE(f->UndoCount(), 0);

        QVERIFY(DragAndRecord(a, 1.0));
        QCOMPARE(f->UndoCount(), 1);
        Drag(a, 1.0, 0, 0);
        QVERIFY(f->project->RecordObjectTransformEnd(a->GetObjectGUID(), true, true, true, true, true));
        QCOMPARE(f->UndoCount(), 1);
    }

    // Unchanged: nothing happens, even for an id no layer holds.
    void unchanged()
    {
        CanvasCallLog calls;
        QVERIFY(f->project->RecordObjectTransformEnd(QStringLiteral("{nobody}"), true, true, false, true, true));
        QVERIFY(f->project->RecordObjectTransformEnd(QStringLiteral("{nobody}"), true, true, true, true, true));
        QelCuboid *cuboid = Cuboid(0.0f);
        f->project->RecordObjectTransformBegin(cuboid->GetObjectGUID(), false);
        Drag(cuboid, 4.0, 0, 0);
        QVERIFY(f->project->RecordObjectTransformEnd(cuboid->GetObjectGUID(), true, true, false, true, true));
        QCOMPARE(cuboid->GetPrimitiveProperties()->getX(), 0.0f);
        QCOMPARE(f->UndoCount(), 0);
        QVERIFY(calls.take().isEmpty());
    }

    // A placement outside the venue is rolled back: false, nothing recorded.
    void invalidRolledBack()
    {
        QelCuboid *cuboid = Cuboid(1.0f);
        QVERIFY(!DragAndRecord(cuboid, 900.0));
        QCOMPARE(cuboid->GetPrimitiveProperties()->getX(), 1.0f);
        QVERIFY(std::abs(Position(cuboid).x() - 1.0f) < 1e-5f);
        QCOMPARE(f->UndoCount(), 0);
    }

    // What a move clears: a loudspeaker system the whole pressure map, the
    // current microphone only the trace, another microphone nothing, a venue
    // object with a listening surface its own map.
    void refreshPerKind()
    {
        QelProject *project = f->project;
        QelSystemObject *speaker = System(QStringLiteral("S"), true);
        QelSystemObject *microphone = System(QStringLiteral("M"), false);
        QelSystemObject *other = System(QStringLiteral("N"), false);
        QelCuboid *surface = Cuboid(2.0f);
        surface->SetFaceAsListeningSurface(0, 1, 0.0, false, false);
        project->SetCurrentMicrophoneName(QStringLiteral("M"));
        QSignalSpy traces(QelObjectPropertiesMapper::GetSharedInstance(), &QelObjectPropertiesMapper::ClearMVTrace);
        CanvasCallLog calls;
        const auto move = [&](QelObject *o) {
            traces.clear();
            calls.take();
            project->RecordObjectTransformBegin(o->GetObjectGUID(), false);
            Drag(o, 0.5, 0, 0);
            QVERIFY(project->RecordObjectTransformEnd(o->GetObjectGUID(), true, true, true, true, false));
        };
        move(speaker);
        QVERIFY(calls.take().contains(QStringLiteral("ClearPressureMap(true)")));
        QCOMPARE(traces.size(), 1);
        QVERIFY(project->isPressureMapCleared);
        project->isPressureMapCleared = false;

        move(microphone);
        QVERIFY(!calls.take().join(QLatin1Char(' ')).contains(QLatin1String("ClearPressureMap")));
        QCOMPARE(traces.size(), 1);
        move(other);
        QCOMPARE(traces.size(), 0);
        QVERIFY(!project->isPressureMapCleared);

        move(surface);
        QVERIFY(calls.take().contains(QStringLiteral("ClearPressureMapForObject(") + surface->GetObjectGUID()
                                      + QLatin1Char(')')));
        QCOMPARE(traces.size(), 0);
        QVERIFY(surface->getIsObjPropChanged());
    }

    void speakerMovable_data()
    {
        // "processor/channel" per element; a leading "frame:" makes the
        // element a rigging frame of the registry, any other is a cabinet.
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<bool>("movable");
        QTest::newRow("no elements") << QStringList{} << false;
        QTest::newRow("one cabinet, linked") << QStringList{"P1/A"} << true;
        QTest::newRow("one cabinet, unlinked") << QStringList{"/"} << false;
        QTest::newRow("only the frame linked") << QStringList{"frame:P1/A", "/"} << false;
        QTest::newRow("frame alone, linked") << QStringList{"frame:P1/A"} << false;
        QTest::newRow("cabinet under the frame linked") << QStringList{"frame:/", "P1/A"} << true;
        QTest::newRow("top cabinet of a frameless array linked") << QStringList{"P1/A", "/"} << true;
        QTest::newRow("third linked") << QStringList{"frame:/", "/", "P1/B"} << true;
        QTest::newRow("processor placeholder") << QStringList{"frame:P1/A", "Select Processor/A"} << false;
        QTest::newRow("channel placeholder") << QStringList{"frame:P1/A", "P1/Select Channel"} << false;
        QTest::newRow("no channel") << QStringList{"frame:P1/A", "P1/"} << false;
        QTest::newRow("no processor") << QStringList{"frame:P1/A", "/A"} << false;
    }
    // Movable once a cabinet, not the frame the array hangs from, feeds a
    // processor output.
    void speakerMovable()
    {
        QFETCH(QStringList, links);
        QFETCH(bool, movable);
        const QString frame = FirstRegisteredModel(true);
        QVERIFY(!frame.isEmpty());
        QStringList splays;
        for (int i = 0; i < links.size(); ++i)
            splays << QStringLiteral("0");
        std::unique_ptr<QelSystemLoudSpeakerArray> record(NewRecord(SystemKind::Flown, QStringLiteral("A"), splays));
        for (int i = 0; i < links.size(); ++i) {
            QString link = links[i];
            QelSystemLoudSpeakerElement *element = record->getLsSystemelement()[i];
            if (link.startsWith(QLatin1String("frame:"))) {
                element->setModel(frame);
                link.remove(0, 6);
            }
            element->setProcessorName(link.section(QLatin1Char('/'), 0, 0));
            element->setOutputChannel(link.section(QLatin1Char('/'), 1, 1));
        }
        f->project->flownArrays.insert(QStringLiteral("A"), record.get());
        QCOMPARE(f->project->IsSpeakerMovable(QStringLiteral("A")), movable);
        QVERIFY(!f->project->IsSpeakerMovable(QStringLiteral("B")));
        // Only flown arrays move that way.
        f->project->flownArrays.clear();
        f->project->singleArrays.insert(QStringLiteral("A"), record.get());
        QVERIFY(!f->project->IsSpeakerMovable(QStringLiteral("A")));
        f->project->singleArrays.clear();
    }

    void undoRedoWithEmptyHistory()
    {
        QVERIFY(!f->project->Undo());
        QVERIFY(!f->project->Redo());
        QVERIFY(!f->project->isModified);
    }
};

QTEST_MAIN(TestTransformRecording)
#include "tst_transform_recording.moc"
