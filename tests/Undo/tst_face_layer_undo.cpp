// Undo and redo of face states and layer moves on real objects and layers:
// a listening surface with its offset taken back and put again without
// touching the other faces, an offset moved on a surface that stays, a
// through state, lists too short or changes that change nothing (recorded
// never), an object moved by the layer window without a record, a failure
// once meshing is stopped; an object moved between layers and back, held
// back while either layer is locked or hidden, dropped once both layers or
// the one it would go back to are gone, and a
// stand-alone loudspeaker whose record keeps its layer in step.
#include "tests/SpeakerData/LogTail.h"
#include "tests/Undo/HubSignalLog.h"
#include "tests/Undo/UndoSceneCase.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectTypes.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Undo/QelAction.h"
#include "Undo/QelActionHistory.h"
#include "Undo/QelObjectProperties.h"

#include <QPair>
#include <QTest>

#include <stdexcept>

namespace {

// The per-face states of an object as the panel hands them to the recorder.
struct Faces
{
    QList<int> prediction, through, reflective;
    QList<double> offsets;
};

Faces Read(QelObject *o)
{
    Faces f;
    for (int face = 0; face < o->GetNumberOfFaces(); ++face) {
        f.prediction << o->GetFacePredictionState(face);
        f.through << o->GetFaceThroughState(face);
        f.reflective << o->GetReflectiveProperty(face);
        f.offsets << o->GetLSOffsetForFace(face);
    }
    return f;
}

QString Text(const Faces &f)
{
    QStringList faces;
    for (int i = 0; i < f.prediction.size(); ++i)
        faces << QStringLiteral("%1/%2/%3").arg(f.prediction[i]).arg(f.through[i]).arg(f.offsets[i]);
    return faces.join(QLatin1Char(' '));
}

} // namespace

class TestFaceLayerUndo : public QObject, public UndoSceneCase
{
    Q_OBJECT

    LogTail log;

    bool Undo() { return Exe()->PerfromLastOperation(QEL_ACTION_STATE_UNDO); }
    bool Redo() { return Exe()->PerfromLastOperation(QEL_ACTION_STATE_REDO); }
    QelActionHistory *History() const { return Exe()->GetActionHistory(); }
    void Record(QelObject *o, const Faces &before)
    {
        Exe()->RecordObjectFaceStateChange(o, before.prediction, before.through, before.reflective, before.offsets);
    }
    // Moves the object as the layer panel does, then records the move.
    void Move(QelObject *o, QelLayer *to)
    {
        QelLayer *from = o->GetLayer();
        P()->layerManager->MoveObjectBetweenLayers(o, from, to);
        Exe()->RecordObjectLayerChange(o, from->GetGUID(), to->GetGUID());
    }
    QelLayer *Layer(const std::string &name) { return NewNamedLayer(P()->layerManager, name); }

private slots:
    void initTestCase()
    {
        log.open();
        LoadSceneModels();
    }
    void cleanupTestCase() { ReleaseSceneModels(); }
    void init() { Start(); }
    void cleanup() { Finish(); }

    void listeningSurfaceWithOffset();
    void offsetOfAStandingSurface();
    void throughState();
    void nothingToRecord_data();
    void nothingToRecord();
    void faceStepOfAnObjectGone();
    void faceStepOfAnObjectMovedWithoutRecording();
    void failureAfterMeshingStoppedQueuesItAgain();
    void layerMoveUndoneAndRedone();
    void layerMoveHeldBack_data();
    void layerMoveHeldBack();
    void layerMoveDroppedOnceBothLayersAreGone();
    void layerMoveDroppedOnceItsTargetIsGone();
    void standAloneLoudspeakerKeepsItsRecordsLayer();
};

void TestFaceLayerUndo::listeningSurfaceWithOffset()
{
    QelObject *cuboid = Insert(QEL_CUBOID, 0.0);
    QVERIFY(cuboid && cuboid->GetNumberOfFaces() == 6);
    // A surface that the change leaves alone, with an actor of its own.
    cuboid->SetFaceAsListeningSurface(0, QEL_LISTENING_SURFACE, 0.25, true, true);
    QelActor *standing = cuboid->GetListeningSurface(0, false);
    QVERIFY(standing);
    const Faces before = Read(cuboid);
    cuboid->SetFaceAsListeningSurface(2, QEL_LISTENING_SURFACE, 1.5, true, true);
    const Faces after = Read(cuboid);
    QCOMPARE(after.offsets[2], 1.5);
    const int actions = History()->UndoList().size();
    Record(cuboid, before);
    QCOMPARE(History()->UndoList().size(), actions + 1);
    QCOMPARE(History()->UndoList().first()->GetKind(), QEL_MODEL_SPACE_OPERATOR_OBJECT_LS_MODIFIED);

    HubSignalLog hub;
    // The panel's check boxes are told once per step, unchecked.
    QList<QPair<QelObject *, bool>> boxes;
    const QMetaObject::Connection told =
        connect(QelObjectPropertiesMapper::GetSharedInstance(),
                &QelObjectPropertiesMapper::updatePredictionAndThroughCheckBoxesInUI,
                [&boxes](QelObject *o, bool checked) { boxes.append({o, checked}); });
    QVERIFY(Undo());
    QCOMPARE(Text(Read(cuboid)), Text(before));
    QVERIFY(!cuboid->GetListeningSurface(2, false));
    QCOMPARE(cuboid->GetListeningSurface(0, false), standing);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().first, cuboid);
    QCOMPARE(boxes.first().second, false);
    // Still a prediction object: queued for meshing again.
    QCOMPARE(hub.meshed, QList<QelObject *>{cuboid});

    QVERIFY(Redo());
    QCOMPARE(Text(Read(cuboid)), Text(after));
    QVERIFY(cuboid->GetListeningSurface(2, false));
    QCOMPARE(cuboid->GetListeningSurface(0, false), standing);
    QCOMPARE(boxes.size(), 2);
    disconnect(told);
}

void TestFaceLayerUndo::offsetOfAStandingSurface()
{
    QelObject *cuboid = Insert(QEL_CUBOID, 0.0);
    QVERIFY(cuboid);
    cuboid->SetFaceAsListeningSurface(3, QEL_LISTENING_SURFACE, 0.5, true, true);
    const Faces before = Read(cuboid);
    QVERIFY(cuboid->SetOffsetForListeningSurface(3, 2.0));
    Record(cuboid, before);
    QVERIFY(Undo());
    QCOMPARE(cuboid->GetLSOffsetForFace(3), 0.5);
    QVERIFY(Redo());
    QCOMPARE(cuboid->GetLSOffsetForFace(3), 2.0);
}

void TestFaceLayerUndo::throughState()
{
    QelObject *cuboid = Insert(QEL_CUBOID, 0.0);
    QVERIFY(cuboid);
    const Faces before = Read(cuboid);
    cuboid->SetAsThrough(4, QEL_THROUGH_SURFACE, true, true);
    const Faces after = Read(cuboid);
    Record(cuboid, before);
    QVERIFY(Undo());
    QCOMPARE(Text(Read(cuboid)), Text(before));
    QVERIFY(!cuboid->ContainsThroughSurface());
    QVERIFY(Redo());
    QCOMPARE(Text(Read(cuboid)), Text(after));
    QVERIFY(cuboid->ContainsThroughSurface());
    QVERIFY(cuboid->GetListeningSurface(4, true));
}

void TestFaceLayerUndo::nothingToRecord_data()
{
    QTest::addColumn<int>("shortBy");
    QTest::addColumn<QString>("line");
    QTest::newRow("lists one face short") << 1 << "Face states of";
    QTest::newRow("no face changed") << 0 << "";
}

void TestFaceLayerUndo::nothingToRecord()
{
    QFETCH(int, shortBy);
    QFETCH(QString, line);
    QelObject *cuboid = Insert(QEL_CUBOID, 0.0);
    QVERIFY(cuboid);
    Faces before = Read(cuboid);
    if (shortBy) {
        cuboid->SetAsThrough(1, QEL_THROUGH_SURFACE, true, true);
        for (int i = 0; i < shortBy; ++i) {
            before.prediction.removeLast();
            before.offsets.removeLast();
        }
    }
    const int actions = History()->UndoList().size();
    log.mark();
    Record(cuboid, before);
    QCOMPARE(History()->UndoList().size(), actions);
    if (!line.isEmpty()) {
        const QStringList lines = log.messages();
        QVERIFY2(lines.filter(line).size() == 1, qPrintable(lines.join(QLatin1Char('\n'))));
    }
}

void TestFaceLayerUndo::faceStepOfAnObjectGone()
{
    // A face step whose object was removed outside the history can never be
    // made: it is dropped instead of holding every older step back.
    QelLayer *other = Layer("Other");
    QVERIFY(other);
    QelObject *cuboid = nullptr;
    QVERIFY(P()->AddPrimitive(0.0, 1.0, 0.5, QEL_CUBOID, "Other"));
    for (const QString &id : other->GetObjectIDList())
        cuboid = other->GetObjectWithId(id);
    QVERIFY(cuboid);
    const Faces before = Read(cuboid);
    cuboid->SetAsThrough(1, QEL_THROUGH_SURFACE, true, true);
    Record(cuboid, before);
    QCOMPARE(int(P()->layerManager->RemoveLayer("Other")), int(QEL_LAYER_REMOVED));
    const int actions = History()->UndoList().size();
    QVERIFY(!Undo());
    QCOMPARE(History()->UndoList().size(), actions - 1);
    QVERIFY(History()->RedoList().isEmpty());
}

void TestFaceLayerUndo::faceStepOfAnObjectMovedWithoutRecording()
{
    // The layer window moves objects without recording it: the face step
    // still finds its object on the layer it went to.
    QelObject *cuboid = Insert(QEL_CUBOID, 0.0);
    QelLayer *other = Layer("Other");
    QVERIFY(cuboid && other);
    const Faces before = Read(cuboid);
    cuboid->SetAsThrough(1, QEL_THROUGH_SURFACE, true, true);
    const Faces after = Read(cuboid);
    Record(cuboid, before);
    P()->layerManager->MoveObjectBetweenLayers(cuboid, open, other);
    QCOMPARE(cuboid->GetLayer(), other);
    QVERIFY(Undo());
    QCOMPARE(Text(Read(cuboid)), Text(before));
    QVERIFY(Redo());
    QCOMPARE(Text(Read(cuboid)), Text(after));
}

void TestFaceLayerUndo::failureAfterMeshingStoppedQueuesItAgain()
{
    QelObject *cuboid = Insert(QEL_CUBOID, 0.0);
    QVERIFY(cuboid);
    cuboid->SetFaceAsListeningSurface(0, QEL_LISTENING_SURFACE, 0.25, true, true);
    const Faces before = Read(cuboid);
    cuboid->SetFaceAsListeningSurface(2, QEL_LISTENING_SURFACE, 1.0, true, true);
    Record(cuboid, before);
    const int actions = History()->UndoList().size();

    // The step fails once the object's meshing is stopped: it is tried
    // again later, and the object is queued for meshing meanwhile.
    HubSignalLog hub;
    bool thrown = false;
    const QMetaObject::Connection failing =
        connect(QelObjectPropertiesMapper::GetSharedInstance(), &QelObjectPropertiesMapper::removeObjFromMeshList,
                [&thrown](QelObject *) {
                    if (thrown)
                        return;
                    thrown = true;
                    throw std::runtime_error("mesher gone");
                });
    const bool made = Undo();
    disconnect(failing);
    QVERIFY(thrown);
    QVERIFY(!made);
    QCOMPARE(History()->UndoList().size(), actions);
    QCOMPARE(hub.meshed, QList<QelObject *>{cuboid});
    QVERIFY(!cuboid->getIsDeleted());
    QVERIFY(Undo());
    QCOMPARE(Text(Read(cuboid)), Text(before));
}

void TestFaceLayerUndo::layerMoveUndoneAndRedone()
{
    QelObject *cuboid = Insert(QEL_CUBOID, 0.0);
    QelLayer *second = Layer("Second");
    QVERIFY(cuboid && second);
    Move(cuboid, second);
    const QelObjectProperties *record = History()->UndoList().first()->GetObjectOperands().first();
    QCOMPARE(History()->UndoList().first()->GetKind(), QEL_MODEL_SPACE_OPERATOR_OBJECT_LAYER_CHANGED);
    QCOMPARE(record->layerGUID, second->GetGUID());

    QVERIFY(Undo());
    QCOMPARE(cuboid->GetLayer(), open);
    QVERIFY(open->GetObjectWithId(cuboid->GetObjectGUID()));
    QVERIFY(!second->GetObjectWithId(cuboid->GetObjectGUID()));
    QCOMPARE(record->layerGUID, open->GetGUID());
    QVERIFY(Redo());
    QCOMPARE(cuboid->GetLayer(), second);
    QCOMPARE(record->layerGUID, second->GetGUID());
    QVERIFY(Undo());
    QCOMPARE(cuboid->GetLayer(), open);

    // A move into the layer it is on records nothing.
    const int actions = History()->UndoList().size();
    Exe()->RecordObjectLayerChange(cuboid, open->GetGUID(), open->GetGUID());
    QCOMPARE(History()->UndoList().size(), actions);
}

void TestFaceLayerUndo::layerMoveHeldBack_data()
{
    QTest::addColumn<bool>("fromLayer");
    QTest::addColumn<bool>("lock");
    QTest::newRow("layer left locked") << true << true;
    QTest::newRow("layer left hidden") << true << false;
    QTest::newRow("layer entered locked") << false << true;
    QTest::newRow("layer entered hidden") << false << false;
}

void TestFaceLayerUndo::layerMoveHeldBack()
{
    QFETCH(bool, fromLayer);
    QFETCH(bool, lock);
    QelObject *cuboid = Insert(QEL_CUBOID, 0.0);
    QelLayer *second = Layer("Second");
    QVERIFY(cuboid && second);
    Move(cuboid, second);
    QelAction *action = History()->UndoList().first();
    QelLayer *held = fromLayer ? open : second;
    QVERIFY(ToggleLockOrVisibility(held, lock));
    QVERIFY(!Undo());
    QCOMPARE(cuboid->GetLayer(), second);
    QCOMPARE(History()->UndoList().first(), action);
    QVERIFY(History()->RedoList().isEmpty());
    QVERIFY(ToggleLockOrVisibility(held, lock));
    QVERIFY(Undo());
    QCOMPARE(cuboid->GetLayer(), open);
}

void TestFaceLayerUndo::layerMoveDroppedOnceBothLayersAreGone()
{
    QelObject *kept = Insert(QEL_CUBOID, 4.0);
    QelLayer *one = Layer("One");
    QelLayer *two = Layer("Two");
    QVERIFY(kept && one && two);
    QVERIFY(P()->AddPrimitive(0.0, 1.0, 0.5, QEL_CUBOID, "One"));
    QelObject *cuboid = one->GetObjectList().empty() ? nullptr : one->GetObjectList().front();
    QVERIFY(cuboid);
    Move(cuboid, two);
    QCOMPARE(int(P()->layerManager->RemoveLayer("One")), int(QEL_LAYER_REMOVED));
    QCOMPARE(int(P()->layerManager->RemoveLayer("Two")), int(QEL_LAYER_REMOVED));
    const int actions = History()->UndoList().size();

    // Dropped with a level-0 line; the history is not cleared, so the
    // insertion on "Open" below it can still be undone.
    log.mark();
    QVERIFY(!Undo());
    QCOMPARE(History()->UndoList().size(), actions - 1);
    const QStringList lines = log.messages();
    QVERIFY2(lines.filter(QStringLiteral("dropped")).size() == 1, qPrintable(lines.join(QLatin1Char('\n'))));
    const QString keptId = kept->GetObjectGUID();
    while (open->GetObjectWithId(keptId) && !History()->UndoList().isEmpty())
        Undo();
    QVERIFY(!open->GetObjectWithId(keptId));
}

void TestFaceLayerUndo::layerMoveDroppedOnceItsTargetIsGone()
{
    // The layer an undo would take the object back to is gone: the step can
    // never be made, and the object stays where it is.
    QelLayer *one = Layer("One");
    QVERIFY(one);
    QVERIFY(P()->AddPrimitive(0.0, 1.0, 0.5, QEL_CUBOID, "One"));
    QelObject *cuboid = one->GetObjectList().empty() ? nullptr : one->GetObjectList().front();
    QVERIFY(cuboid);
    const QString id = cuboid->GetObjectGUID();
    Move(cuboid, open);
    QCOMPARE(int(P()->layerManager->RemoveLayer("One")), int(QEL_LAYER_REMOVED));
    const int actions = History()->UndoList().size();
    QVERIFY(!Undo());
    QCOMPARE(History()->UndoList().size(), actions - 1);
    QVERIFY(History()->RedoList().isEmpty());
    QCOMPARE(open->GetObjectWithId(id), cuboid);
    QCOMPARE(cuboid->GetLayer(), open);
}

void TestFaceLayerUndo::standAloneLoudspeakerKeepsItsRecordsLayer()
{
    QelSystemObject *speaker = InsertSingle(QStringLiteral("Single 1"), 2.0);
    QVERIFY(speaker);
    QelSystemLoudSpeakerArray *record = P()->singleArrays.value(QStringLiteral("Single 1"), nullptr);
    QVERIFY(record);
    QelLayer *second = Layer("Second");
    QVERIFY(second);
    Move(speaker, second);
    QCOMPARE(RecordLayerGUID(record), second->GetGUID());

    QVERIFY(Undo());
    QCOMPARE(speaker->GetLayer(), open);
    QCOMPARE(RecordLayerGUID(record), open->GetGUID());
    QVERIFY(Redo());
    QCOMPARE(speaker->GetLayer(), second);
    QCOMPARE(RecordLayerGUID(record), second->GetGUID());
}

QTEST_MAIN(TestFaceLayerUndo)
#include "tst_face_layer_undo.moc"
