// Undo actions and their history: the dispatch of every kind in both
// directions through a recording executor, the 50-action bound, the flush on
// a new record, moves between the lists, retries, dropped steps, a clear
// requested from inside a perform, and the release of operand records.
#include "RecordingOperations.h"
#include "Undo/QelAction.h"
#include "Undo/QelActionHistory.h"
#include "Undo/QelLayerProperties.h"
#include "Undo/QelObjectProperties.h"

#include <QTest>

#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>

#include <vector>

namespace {

// An object record holding a transform the test keeps a second reference to,
// so the record's release shows in the reference count.
QelObjectProperties *trackedRecord(std::vector<vtkSmartPointer<vtkTransform>> &held, const QString &id)
{
    auto *record = new QelObjectProperties;
    record->objectGUID = id;
    vtkSmartPointer<vtkTransform> t = vtkSmartPointer<vtkTransform>::New();
    t->Register(nullptr); // the record's own reference
    record->transform = t;
    held.push_back(t);
    return record;
}

QelAction *makeAction(QEL_MODEL_SPACE_OPERATOR kind, QelObjectProperties *object, QelLayerProperties *layer = nullptr)
{
    auto *action = new QelAction;
    QelObjectOperands objects;
    if (object)
        objects << object;
    QelLayerOperands layers;
    if (layer)
        layers << layer;
    action->SetActionTuple(kind, objects, layers);
    return action;
}

QString guidOf(const QelAction *action)
{
    return action->GetObjectOperands().value(0) ? action->GetObjectOperands().at(0)->objectGUID : QString();
}

} // namespace

class TestActionHistory : public QObject
{
    Q_OBJECT

private slots:
    void dispatchTable_data();
    void dispatchTable();
    void notPerformed_data();
    void notPerformed();

    void emptyHistory();
    void undoRedoMovesBetweenLists();
    void boundDestroysOldest();
    void newRecordFlushesRedo();
    void redoListStaysBounded();
    void retryKeepsActionAtHead();
    void neverDropsAction();
    void clearDuringPerform();
    void clearHistoryReleasesRecords();

    void objectRecordDefaults();
    void objectRecordReleasesOwnedObjects();
    void layerRecordDefaults();
};

void TestActionHistory::dispatchTable_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("expected"); // name(argument), in order
    QTest::addColumn<QString>("deciding");     // the call whose outcome is the result
    QTest::addColumn<bool>("onLayers");

    auto row = [](const char *tag, int kind, int state, const QStringList &expected, const QString &deciding,
                  bool onLayers = false) {
        QTest::newRow(tag) << kind << state << expected << deciding << onLayers;
    };
    row("delete undo", 0, 0, {"CreateObjectsFromOperandList()"}, "CreateObjectsFromOperandList");
    row("delete redo", 0, 1, {"UndoPastedObjectsFromList()"}, "UndoPastedObjectsFromList");
    row("add undo", 1, 0, {"ValidateMultiLevelVisualUndo()", "DeleteObjectsFromOperandList()"},
        "DeleteObjectsFromOperandList");
    row("add redo", 1, 1, {"CreateObjectsFromOperandList()", "ValidateMultiLevelVisualRedo()"},
        "CreateObjectsFromOperandList");
    row("paste undo", 2, 0, {"UndoPastedObjectsFromList()"}, "UndoPastedObjectsFromList");
    row("paste redo", 2, 1, {"CreateObjectsFromOperandList()"}, "CreateObjectsFromOperandList");
    row("transform undo", 3, 0, {"ApplyTransformFromOperandList()"}, "ApplyTransformFromOperandList");
    row("transform redo", 3, 1, {"ApplyTransformFromOperandList()"}, "ApplyTransformFromOperandList");
    row("transform unperformed", 3, 2, {"ApplyTransformFromOperandList()"}, "ApplyTransformFromOperandList");
    row("modifier undo", 4, 0, {"DeleteModifiedObjectsFromOperandList(3)"}, "DeleteModifiedObjectsFromOperandList");
    row("modifier redo", 4, 1, {"CreateModifiedObjectsFromOperandList(3)"}, "CreateModifiedObjectsFromOperandList");
    row("face states undo", 5, 0, {"AssignObjectFaceState(true)"}, "AssignObjectFaceState");
    row("face states redo", 5, 1, {"AssignObjectFaceState(false)"}, "AssignObjectFaceState");
    row("layer change undo", 6, 0, {"AssignObjectLayerChange(true)"}, "AssignObjectLayerChange");
    row("layer change redo", 6, 1, {"AssignObjectLayerChange(false)"}, "AssignObjectLayerChange");
    row("lock undo", 9, 0, {"AssignLayerLockAndHide(true)"}, "AssignLayerLockAndHide", true);
    row("lock redo", 9, 1, {"AssignLayerLockAndHide(true)"}, "AssignLayerLockAndHide", true);
    row("lock unperformed", 9, 2, {"AssignLayerLockAndHide(true)"}, "AssignLayerLockAndHide", true);
    row("hide undo", 10, 0, {"AssignLayerLockAndHide(false)"}, "AssignLayerLockAndHide", true);
    row("hide redo", 10, 1, {"AssignLayerLockAndHide(false)"}, "AssignLayerLockAndHide", true);
    row("hide unperformed", 10, 2, {"AssignLayerLockAndHide(false)"}, "AssignLayerLockAndHide", true);
    row("mic add undo", 11, 0, {"DeleteK_MicFromOperandList()"}, "DeleteK_MicFromOperandList");
    row("mic add redo", 11, 1, {"CreateK_MicFromOperandList()"}, "CreateK_MicFromOperandList");
    row("mic delete undo", 12, 0, {"CreateK_MicFromOperandList()"}, "CreateK_MicFromOperandList");
    row("mic delete redo", 12, 1, {"DeleteK_MicFromOperandList()"}, "DeleteK_MicFromOperandList");
    row("ungroup undo", 13, 0, {"CreateObjectsFromOperandList()"}, "CreateObjectsFromOperandList");
    row("ungroup redo", 13, 1, {"DeleteObjectsFromOperandList()"}, "DeleteObjectsFromOperandList");
    row("system update undo", 14, 0, {"ReplaceSystemObject(true)"}, "ReplaceSystemObject");
    row("system update redo", 14, 1, {"ReplaceSystemObject(false)"}, "ReplaceSystemObject");
}

void TestActionHistory::dispatchTable()
{
    QFETCH(int, kind);
    QFETCH(int, state);
    QFETCH(QStringList, expected);
    QFETCH(QString, deciding);
    QFETCH(bool, onLayers);

    std::vector<vtkSmartPointer<vtkTransform>> held;
    auto *layer = new QelLayerProperties;
    layer->layerGUID = QStringLiteral("{layer}");
    QelAction action;
    action.SetActionTuple(QEL_MODEL_SPACE_OPERATOR(kind), QelObjectOperands{trackedRecord(held, "a")},
                          QelLayerOperands{layer});
    action.setNoOfFinalModifiedObj(3);
    action.SetState(QEL_ACTION_STATE(state));

    // Every outcome of the deciding call is the action's answer; the other
    // call of a pair never decides it.
    const QList<QelUndoStep> outcomes{QelUndoStep::Done, QelUndoStep::Retry, QelUndoStep::Never};
    for (QelUndoStep outcome : outcomes) {
        RecordingOperations ops;
        ops.outcomes.insert(deciding, outcome);
        action.SetExecutor(&ops);
        QCOMPARE(action.PerformStep(), outcome);

        QStringList seen;
        for (const RecordingOperations::Call &call : ops.calls) {
            seen << call.name + '(' + call.argument + ')';
            const void *own = onLayers ? static_cast<const void *>(&action.GetLayerOperands())
                                       : static_cast<const void *>(&action.GetObjectOperands());
            QCOMPARE(call.operands, own);
        }
        QCOMPARE(seen, expected);
    }
    RecordingOperations ops;
    ops.outcomes.insert(deciding, QelUndoStep::Retry);
    action.SetExecutor(&ops);
    QVERIFY(!action.PerformAction());
    ops.outcomes.insert(deciding, QelUndoStep::Done);
    QVERIFY(action.PerformAction());
}

void TestActionHistory::notPerformed_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("withOperands");
    QTest::addColumn<bool>("withExecutor");

    QTest::newRow("reserved 7") << 7 << 0 << true << true;
    QTest::newRow("reserved 8") << 8 << 1 << true << true;
    QTest::newRow("never filled 15") << 15 << 0 << true << true;
    QTest::newRow("beyond the kinds") << 40 << 1 << true << true;
    QTest::newRow("no operands") << 3 << 0 << false << true;
    QTest::newRow("no executor") << 1 << 0 << true << false;
    for (int kind : {0, 1, 2, 4, 5, 6, 11, 12, 13, 14}) {
        QTest::addRow("kind %d unperformed state", kind) << kind << 2 << true << true;
        QTest::addRow("kind %d state 5", kind) << kind << 5 << true << true;
    }
}

void TestActionHistory::notPerformed()
{
    QFETCH(int, kind);
    QFETCH(int, state);
    QFETCH(bool, withOperands);
    QFETCH(bool, withExecutor);

    std::vector<vtkSmartPointer<vtkTransform>> held;
    QelAction action;
    if (withOperands)
        action.SetActionTuple(QEL_MODEL_SPACE_OPERATOR(kind), {trackedRecord(held, "a")}, {new QelLayerProperties});
    else
        action.SetActionTuple(QEL_MODEL_SPACE_OPERATOR(kind), {}, {});
    action.SetState(QEL_ACTION_STATE(state));
    RecordingOperations ops;
    if (withExecutor)
        action.SetExecutor(&ops);
    QVERIFY(!action.PerformAction());
    QCOMPARE(action.PerformStep(), QelUndoStep::Retry);
    QVERIFY(ops.calls.isEmpty());
}

void TestActionHistory::emptyHistory()
{
    RecordingOperations ops;
    QelActionHistory history;
    history.SetExecutor(&ops);
    QVERIFY(!history.PerfromLastAction(QEL_ACTION_STATE_UNDO));
    QVERIFY(!history.PerfromLastAction(QEL_ACTION_STATE_REDO));
    QVERIFY(history.UndoList().isEmpty());
    QVERIFY(history.RedoList().isEmpty());
    QVERIFY(ops.calls.isEmpty());

    // A direction that is neither undo nor redo performs nothing either.
    std::vector<vtkSmartPointer<vtkTransform>> held;
    history.AddToHistory(makeAction(QEL_MODEL_SPACE_OPERATOR_OBJECT_TRANSFORM, trackedRecord(held, "a")));
    QVERIFY(!history.PerfromLastAction(QEL_ACTION_STATE_NONE));
    QVERIFY(ops.calls.isEmpty());
    QCOMPARE(history.UndoList().size(), 1);
}

void TestActionHistory::undoRedoMovesBetweenLists()
{
    RecordingOperations ops;
    QelActionHistory history;
    history.SetExecutor(&ops);
    std::vector<vtkSmartPointer<vtkTransform>> held;
    history.AddToHistory(makeAction(QEL_MODEL_SPACE_OPERATOR_OBJECT_ADD, trackedRecord(held, "first")));
    history.AddToHistory(makeAction(QEL_MODEL_SPACE_OPERATOR_OBJECT_TRANSFORM, trackedRecord(held, "second")));
    QCOMPARE(guidOf(history.UndoList().first()), QStringLiteral("second"));

    QVERIFY(history.PerfromLastAction(QEL_ACTION_STATE_UNDO));
    QCOMPARE(history.UndoList().size(), 1);
    QCOMPARE(history.RedoList().size(), 1);
    QCOMPARE(guidOf(history.RedoList().first()), QStringLiteral("second"));
    QCOMPARE(history.RedoList().first()->GetState(), QEL_ACTION_STATE_UNDO);

    QVERIFY(history.PerfromLastAction(QEL_ACTION_STATE_UNDO));
    QCOMPARE(guidOf(history.RedoList().first()), QStringLiteral("first"));
    QVERIFY(history.UndoList().isEmpty());
    QVERIFY(!history.PerfromLastAction(QEL_ACTION_STATE_UNDO));

    // Redo takes the most recently undone first, and the transform is
    // performed by the same call in both directions.
    QVERIFY(history.PerfromLastAction(QEL_ACTION_STATE_REDO));
    QVERIFY(history.PerfromLastAction(QEL_ACTION_STATE_REDO));
    QCOMPARE(guidOf(history.UndoList().first()), QStringLiteral("second"));
    QVERIFY(history.RedoList().isEmpty());
    QCOMPARE(ops.names(),
             (QStringList{"ApplyTransformFromOperandList", "ValidateMultiLevelVisualUndo",
                          "DeleteObjectsFromOperandList", "CreateObjectsFromOperandList",
                          "ValidateMultiLevelVisualRedo", "ApplyTransformFromOperandList"}));
    for (const auto &t : held)
        QCOMPARE(t->GetReferenceCount(), 2); // nothing released while kept
}

void TestActionHistory::boundDestroysOldest()
{
    RecordingOperations ops;
    std::vector<vtkSmartPointer<vtkTransform>> held;
    {
        QelActionHistory history;
        history.SetExecutor(&ops);
        for (int i = 0; i < QelActionHistory::MaxActions; ++i)
            history.AddToHistory(makeAction(QEL_MODEL_SPACE_OPERATOR_OBJECT_TRANSFORM,
                                            trackedRecord(held, QString::number(i))));
        QCOMPARE(history.UndoList().size(), 50);
        QCOMPARE(held.front()->GetReferenceCount(), 2);

        history.AddToHistory(makeAction(QEL_MODEL_SPACE_OPERATOR_OBJECT_TRANSFORM, trackedRecord(held, "50")));
        QCOMPARE(history.UndoList().size(), 50);
        QCOMPARE(held.front()->GetReferenceCount(), 1); // the first action went with its record
        QCOMPARE(held[1]->GetReferenceCount(), 2);
        QCOMPARE(guidOf(history.UndoList().last()), QStringLiteral("1"));
        QCOMPARE(guidOf(history.UndoList().first()), QStringLiteral("50"));
    }
    for (const auto &t : held)
        QCOMPARE(t->GetReferenceCount(), 1); // the history took every record with it
}

void TestActionHistory::newRecordFlushesRedo()
{
    RecordingOperations ops;
    QelActionHistory history;
    history.SetExecutor(&ops);
    std::vector<vtkSmartPointer<vtkTransform>> held;
    for (const char *id : {"a", "b", "c"})
        history.AddToHistory(makeAction(QEL_MODEL_SPACE_OPERATOR_OBJECT_TRANSFORM, trackedRecord(held, id)));
    QVERIFY(history.PerfromLastAction(QEL_ACTION_STATE_UNDO));
    QVERIFY(history.PerfromLastAction(QEL_ACTION_STATE_UNDO));
    QCOMPARE(history.RedoList().size(), 2);

    history.AddToHistory(makeAction(QEL_MODEL_SPACE_OPERATOR_OBJECT_TRANSFORM, trackedRecord(held, "d")));
    QVERIFY(history.RedoList().isEmpty());
    QCOMPARE(held[1]->GetReferenceCount(), 1); // b and c destroyed
    QCOMPARE(held[2]->GetReferenceCount(), 1);
    QCOMPARE(held[0]->GetReferenceCount(), 2);
    QCOMPARE(history.UndoList().size(), 2);
    QCOMPARE(guidOf(history.UndoList().first()), QStringLiteral("d"));
    QVERIFY(!history.PerfromLastAction(QEL_ACTION_STATE_REDO));
}

void TestActionHistory::redoListStaysBounded()
{
    RecordingOperations ops;
    QelActionHistory history;
    history.SetExecutor(&ops);
    std::vector<vtkSmartPointer<vtkTransform>> held;
    for (int i = 0; i < 60; ++i)
        history.AddToHistory(makeAction(QEL_MODEL_SPACE_OPERATOR_OBJECT_TRANSFORM,
                                        trackedRecord(held, QString::number(i))));
    int undone = 0;
    while (history.PerfromLastAction(QEL_ACTION_STATE_UNDO))
        ++undone;
    QCOMPARE(undone, 50);
    QCOMPARE(history.RedoList().size(), 50);
    QVERIFY(history.UndoList().isEmpty());
    QCOMPARE(guidOf(history.RedoList().first()), QStringLiteral("10"));
}

void TestActionHistory::retryKeepsActionAtHead()
{
    RecordingOperations ops;
    QelActionHistory history;
    history.SetExecutor(&ops);
    std::vector<vtkSmartPointer<vtkTransform>> held;
    history.AddToHistory(makeAction(QEL_MODEL_SPACE_OPERATOR_OBJECT_TRANSFORM, trackedRecord(held, "old")));
    auto *layer = new QelLayerProperties;
    layer->layerGUID = QStringLiteral("{locked}");
    history.AddToHistory(makeAction(QEL_MODEL_SPACE_OPERATOR_LAYER_HIDE, nullptr, layer));

    // A locked or hidden layer: the step waits at the head for another try.
    ops.outcomes.insert("AssignLayerLockAndHide", QelUndoStep::Retry);
    QVERIFY(!history.PerfromLastAction(QEL_ACTION_STATE_UNDO));
    QVERIFY(!history.PerfromLastAction(QEL_ACTION_STATE_UNDO));
    QCOMPARE(history.UndoList().size(), 2);
    QVERIFY(history.RedoList().isEmpty());
    QCOMPARE(history.UndoList().first()->GetLayerOperands().first(), layer);
    QCOMPARE(ops.names(), (QStringList{"AssignLayerLockAndHide", "AssignLayerLockAndHide"}));

    ops.outcomes.insert("AssignLayerLockAndHide", QelUndoStep::Done);
    QVERIFY(history.PerfromLastAction(QEL_ACTION_STATE_UNDO));
    QCOMPARE(history.RedoList().first()->GetLayerOperands().first(), layer);
    QCOMPARE(history.UndoList().size(), 1);

    // A reserved kind never performs and never leaves the head.
    QelObjectOperands objects{trackedRecord(held, "reserved")};
    auto *reserved = new QelAction;
    reserved->SetActionTuple(QEL_MODEL_SPACE_OPERATOR(7), objects, {});
    history.AddToHistory(reserved);
    for (int i = 0; i < 3; ++i)
        QVERIFY(!history.PerfromLastAction(QEL_ACTION_STATE_UNDO));
    QCOMPARE(history.UndoList().first(), reserved);
}

void TestActionHistory::neverDropsAction()
{
    RecordingOperations ops;
    QelActionHistory history;
    history.SetExecutor(&ops);
    std::vector<vtkSmartPointer<vtkTransform>> held;
    history.AddToHistory(makeAction(QEL_MODEL_SPACE_OPERATOR_OBJECT_TRANSFORM, trackedRecord(held, "older")));
    auto *layer = new QelLayerProperties;
    layer->layerGUID = QStringLiteral("{gone}");
    history.AddToHistory(makeAction(QEL_MODEL_SPACE_OPERATOR_LAYER_LOCK, trackedRecord(held, "impossible"), layer));

    ops.outcomes.insert("AssignLayerLockAndHide", QelUndoStep::Never);
    QVERIFY(!history.PerfromLastAction(QEL_ACTION_STATE_UNDO));
    QCOMPARE(history.UndoList().size(), 1);
    QVERIFY(history.RedoList().isEmpty());
    QCOMPARE(held[1]->GetReferenceCount(), 1); // dropped with its records

    // The older step is no longer blocked.
    QVERIFY(history.PerfromLastAction(QEL_ACTION_STATE_UNDO));
    QCOMPARE(guidOf(history.RedoList().first()), QStringLiteral("older"));
}

void TestActionHistory::clearDuringPerform()
{
    // An executor operation that finds its layers gone clears the whole
    // history while the action is still being performed.
    for (QelUndoStep outcome : {QelUndoStep::Done, QelUndoStep::Retry, QelUndoStep::Never}) {
        RecordingOperations ops;
        QelActionHistory history;
        history.SetExecutor(&ops);
        std::vector<vtkSmartPointer<vtkTransform>> held;
        for (const char *id : {"a", "b", "c"})
            history.AddToHistory(makeAction(QEL_MODEL_SPACE_OPERATOR_OBJECT_LAYER_CHANGED, trackedRecord(held, id)));
        QVERIFY(history.PerfromLastAction(QEL_ACTION_STATE_UNDO)); // c to the redo list
        int clears = 0;
        ops.onCall = [&](const QString &) {
            history.ClearHistory();
            ++clears;
            // Nothing is destroyed while the perform is still running.
            QCOMPARE(held[1]->GetReferenceCount(), 2);
        };
        ops.outcomes.insert("AssignObjectLayerChange", outcome);
        QCOMPARE(history.PerfromLastAction(QEL_ACTION_STATE_UNDO), outcome == QelUndoStep::Done);
        QCOMPARE(clears, 1);
        QVERIFY(history.UndoList().isEmpty());
        QVERIFY(history.RedoList().isEmpty());
        for (const auto &t : held)
            QCOMPARE(t->GetReferenceCount(), 1);
        QVERIFY(!history.PerfromLastAction(QEL_ACTION_STATE_REDO));
    }
}

void TestActionHistory::clearHistoryReleasesRecords()
{
    RecordingOperations ops;
    QelActionHistory history;
    history.SetExecutor(&ops);
    std::vector<vtkSmartPointer<vtkTransform>> held;
    for (int i = 0; i < 4; ++i)
        history.AddToHistory(makeAction(QEL_MODEL_SPACE_OPERATOR_OBJECT_TRANSFORM,
                                        trackedRecord(held, QString::number(i))));
    QVERIFY(history.PerfromLastAction(QEL_ACTION_STATE_UNDO));
    history.ClearHistory();
    QVERIFY(history.UndoList().isEmpty());
    QVERIFY(history.RedoList().isEmpty());
    for (const auto &t : held)
        QCOMPARE(t->GetReferenceCount(), 1);
}

void TestActionHistory::objectRecordDefaults()
{
    const QelObjectProperties r;
    QVERIFY(r.objectGUID.isEmpty() && r.objectName.isEmpty() && r.layerGUID.isEmpty());
    QVERIFY(r.fromLayerGUID.isEmpty() && r.toLayerGUID.isEmpty() && r.layerName.isEmpty());
    QVERIFY(!r.transform && !r.polyData && !r.shape && !r.freeDrawPoints && !r.previousPoints);
    QVERIFY(!r.flownArray && !r.groundStackedArray && !r.pointSourceArray && !r.nPointSourceArray);
    QVERIFY(!r.individualArray && !r.kolArray && !r.gradientArray);
    QCOMPARE(r.centerPosition, QVector3D(0, 0, 0));
    for (double v : {r.length, r.width, r.height, r.rearWidth, r.radius, r.depth, r.rotX, r.rotY, r.rotZ, r.mlvaRotZ,
                     r.cogX, r.cogY, r.cogZ, r.mlvaReferencePoint[0], r.mlvaReferencePoint[1], r.mlvaReferencePoint[2]})
        QCOMPARE(v, 0.0);
    QCOMPARE(r.objectType, 0);
    QCOMPARE(r.referencePointId, int64_t(0));
    QCOMPARE(r.mlvaFaceCount + r.pointSourceSpeakerIndex + r.nPointSourceSpeakerIndex + r.speakerType
                 + r.anchorPointIndex + r.numberOfFaces,
             0);
    QVERIFY(!r.isOffset && !r.isGrouped && !r.isClosed && !r.isKol && !r.isLoudspeaker && !r.isCenterLine
            && !r.hasMlvaData);
    QVERIFY(r.freeDrawComplete);
    QVERIFY(r.assemblyList.isEmpty() && r.microphoneObjectGUIDs.isEmpty() && r.models.isEmpty());
    QVERIFY(r.splayAngles.isEmpty() && r.elementCenterLines.isEmpty() && r.allowedSplayAngles.isEmpty());
    QVERIFY(r.facePredictionStates.isEmpty() && r.faceThroughStates.isEmpty() && r.faceReflectiveStates.isEmpty());
    QVERIFY(r.facePredictionOffsets.isEmpty() && r.previousFacePredictionStates.isEmpty());
    QVERIFY(r.facePredictionPartialValues.isEmpty() && r.faceThroughPartialValues.isEmpty());
    QVERIFY(r.faceReflectivePartialValues.isEmpty() && r.faceSurfaceNames.isEmpty());
    QVERIFY(r.previousFaceThroughStates.isEmpty() && r.previousFacePredictionOffsets.isEmpty());
    QVERIFY(r.mlvaPoints.isEmpty());
}

void TestActionHistory::objectRecordReleasesOwnedObjects()
{
    vtkSmartPointer<vtkTransform> transform = vtkSmartPointer<vtkTransform>::New();
    vtkSmartPointer<vtkPolyData> data = vtkSmartPointer<vtkPolyData>::New();
    vtkSmartPointer<vtkPoints> points = vtkSmartPointer<vtkPoints>::New();
    vtkSmartPointer<vtkPoints> previous = vtkSmartPointer<vtkPoints>::New();
    {
        QelObjectProperties record;
        record.transform = transform;
        record.polyData = data;
        record.freeDrawPoints = points;
        record.previousPoints = previous;
        for (vtkObjectBase *o : std::initializer_list<vtkObjectBase *>{transform, data, points, previous})
            o->Register(nullptr);
    }
    // Released exactly once each: our own reference is all that is left.
    QCOMPARE(transform->GetReferenceCount(), 1);
    QCOMPARE(data->GetReferenceCount(), 1);
    QCOMPARE(points->GetReferenceCount(), 1);
    QCOMPARE(previous->GetReferenceCount(), 1);
}

void TestActionHistory::layerRecordDefaults()
{
    const QelLayerProperties r;
    QVERIFY(r.layerGUID.isEmpty() && r.layerName.empty() && r.subLayerName.empty());
    QVERIFY(!r.visible && !r.locked && !r.isDxfSubLayer && !r.isSkpSubLayer);
    QCOMPARE(r.orderNumber, 0);
}

QTEST_GUILESS_MAIN(TestActionHistory)
#include "tst_action_history.moc"
