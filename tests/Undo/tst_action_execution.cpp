// The undo executor of a project: its history and project link, recording
// through AddToHistory, performing with the modified flag set only by a step
// that worked, the object steps of every kind reaching their operation (one
// whose object and layer are gone is dropped), the usable-layer rule, the geometry-table highlight and the layer recorder.
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProject.h"
#include "Undo/QelAction.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"
#include "Undo/QelLayerProperties.h"
#include "Undo/QelObjectProperties.h"
#include "tests/SpeakerData/LogTail.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// Drives the executor of a real project and checks three things after a step: the undo and redo
// lists, the project's isModified flag and the messages written to the log. Each test function or
// data row gets a new project with one layer, made current in the canvas manager, while the log
// stays open for the whole run and is only marked again. Steps enter the history through
// AddToHistory, RecordLayer or the layer manager's toggles and are then performed through
// PerfromLastOperation; one test performs a single action directly, past the history.
Q_DECLARE_METATYPE(QEL_MODEL_SPACE_OPERATOR)
Q_DECLARE_METATYPE(QEL_ACTION_STATE)
Q_DECLARE_METATYPE(QelUndoStep)

namespace {

// Builds a bare record on the heap. The tests that hand it to the history or to an action do not
// delete it; those that only lend its pointer keep it in a unique_ptr. These tests put no objects
// in the scene, so the fixed GUID matches none. A null layer leaves layerGUID as constructed.
QelObjectProperties *RecordOn(const QelLayer *layer, const QString &name = QStringLiteral("Cuboid 1"))
{
    auto *record = new QelObjectProperties;
    record->objectName = name;
    record->objectGUID = QStringLiteral("{00000000-0000-0000-0000-00000000000a}");
    if (layer)
        record->layerGUID = layer->GetGUID();
    return record;
}

} // namespace

class TestActionExecution : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void boundToItsProject();
    void addToHistoryMarksModifiedAndFlushesRedo();
    void emptyHistoryChangesNothing_data();
    void emptyHistoryChangesNothing();
    void workedStepMarksModifiedAndLogs();
    void stepsOfGoneObjectsAreDropped_data();
    void stepsOfGoneObjectsAreDropped();
    void clearActionHistoryEmptiesBothLists();
    void highlightNamesTheRecreatedObject();
    void usableLayer_data();
    void usableLayer();
    void recordLayerKinds_data();
    void recordLayerKinds();
    void layerToggleOfAGoneLayerIsDropped();

private:
    QelActionExecution *executor() const { return project->getActionExe(); }
    QelLayer *NewLayer();

    // Replaced before every test function and data row, so no history or flag carries over.
    std::unique_ptr<QelProject> project;
    LogTail log;
};

void TestActionExecution::initTestCase()
{
    log.open();
}

void TestActionExecution::init()
{
    project.reset(new QelProject);
    // Preset to a failure code, so the comparison below passes only if CreateNewLayer really
    // reports success.
    QelReturnValue result = QEL_LAYER_CREATION_FAILED;
    project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
    QCOMPARE(result, QEL_LAYER_DONE);
    QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(project.get());
    // Marked last, so that messages from the setup do not count: emptyHistoryChangesNothing sets
    // no mark of its own and expects the executor's start message to come first.
    log.mark();
}

// Qt Test runs this after each data row too, so the canvas manager and the hub are dropped as
// often as the project is.
void TestActionExecution::cleanup()
{
    project.reset();
    QelCanvasManager::DeleteCanvasManager();
    QelObjectPropertiesMapper::DeleteSharedInstance();
}

QelLayer *TestActionExecution::NewLayer()
{
    // The result code is not checked here; a caller that depends on the layer has to test the
    // returned pointer.
    QelReturnValue result = QEL_LAYER_CREATION_FAILED;
    return project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
}

void TestActionExecution::boundToItsProject()
{
    QVERIFY(executor());
    QCOMPARE(executor()->GetProject(), project.get());
    QVERIFY(!project->isModified);
    QCOMPARE(executor()->getNumberOfFacesMLVA(), 0);
    QVERIFY(executor()->GetActionHistory()->UndoList().isEmpty());
    QVERIFY(executor()->GetActionHistory()->RedoList().isEmpty());
    // Two projects never share an executor.
    QelProject other;
    QVERIFY(other.getActionExe() != executor());
    QCOMPARE(other.getActionExe()->GetProject(), &other);
}

void TestActionExecution::addToHistoryMarksModifiedAndFlushesRedo()
{
    QelLayer *layer = project->layerManager->GetCurrentLayer();
    // A toggle recorded, undone: the redo list holds it, the flag is set by the undo.
    executor()->RecordLayer(layer, QEL_LAYER_UNDO_REDO_LOCK, false, false, std::string());
    QVERIFY(executor()->PerfromLastOperation(QEL_ACTION_STATE_UNDO));
    QCOMPARE(executor()->GetActionHistory()->RedoList().size(), 1);
    // The undo has just set the flag, so it is cleared here; otherwise the check after
    // AddToHistory would pass whatever that call did.
    project->isModified = false;

    QelObjectProperties *record = RecordOn(layer);
    executor()->AddToHistory(QEL_MODEL_SPACE_OPERATOR_OBJECT_ADD, QelObjectOperands{record});

    QVERIFY(project->isModified);
    const QList<QelAction *> &undo = executor()->GetActionHistory()->UndoList();
    // One, not two: the undo had moved the toggle to the redo list, and recording the new step
    // emptied that list, so only the new step is left.
    QCOMPARE(undo.size(), 1);
    QCOMPARE(undo.first()->GetKind(), QEL_MODEL_SPACE_OPERATOR_OBJECT_ADD);
    QCOMPARE(undo.first()->GetObjectOperands(), QelObjectOperands{record});
    QVERIFY(undo.first()->GetLayerOperands().isEmpty());
    QVERIFY(executor()->GetActionHistory()->RedoList().isEmpty());
    // With the redo list flushed there is nothing to perform, so the call answers false.
    QVERIFY(!executor()->PerfromLastOperation(QEL_ACTION_STATE_REDO));
}

void TestActionExecution::emptyHistoryChangesNothing_data()
{
    // A column type must be known to Qt's meta-type system, which is what the Q_DECLARE_METATYPE
    // lines at the top provide for the enums.
    QTest::addColumn<QEL_ACTION_STATE>("state");
    QTest::addColumn<bool>("modified");
    QTest::newRow("undo, saved") << QEL_ACTION_STATE_UNDO << false;
    QTest::newRow("redo, saved") << QEL_ACTION_STATE_REDO << false;
    QTest::newRow("undo, modified") << QEL_ACTION_STATE_UNDO << true;
    QTest::newRow("never-performed state") << QEL_ACTION_STATE_NONE << true;
}

void TestActionExecution::emptyHistoryChangesNothing()
{
    QFETCH(QEL_ACTION_STATE, state);
    QFETCH(bool, modified);
    // Undo runs with both starting values, which shows that a call without a step neither sets nor
    // clears the flag.
    project->isModified = modified;
    QVERIFY(!executor()->PerfromLastOperation(state));
    QCOMPARE(project->isModified, modified);
    const QStringList lines = log.messages();
    // The messages are compared whole, so rewording one in the executor means changing it here as
    // well.
    QCOMPARE(lines.first(), QStringLiteral("Perfom last action...Method QelActionExecution::PerfromLastOperation Start"));
    QCOMPARE(lines.last(), QStringLiteral("Method QelActionExecution::PerfromLastOperation End"));
}

void TestActionExecution::workedStepMarksModifiedAndLogs()
{
    QelLayer *layer = project->layerManager->GetCurrentLayer();
    layer->ToggleLock(false, false, std::string());
    // The layer is locked first and the toggle recorded by hand afterwards, so undo has a lock to
    // take off and redo puts it back.
    executor()->RecordLayer(layer, QEL_LAYER_UNDO_REDO_LOCK, false, false, std::string());
    // RecordLayer leaves the flag alone, unlike AddToHistory, so the flag seen after the undo is
    // the undo's own doing.
    QVERIFY(!project->isModified);
    log.mark();

    QVERIFY(executor()->PerfromLastOperation(QEL_ACTION_STATE_UNDO));
    QVERIFY(project->isModified);
    QVERIFY(!layer->IsLocked());
    const QStringList lines = log.messages();
    QCOMPARE(lines.first(), QStringLiteral("Perfom last action...Method QelActionExecution::PerfromLastOperation Start"));
    // The history's message falls between the executor's start and end messages, so it is searched
    // for rather than expected at a fixed place.
    QVERIFY(lines.contains(QStringLiteral("Perform last action... Method QelActionHistory::PerfromLastAction Start")));
    QCOMPARE(lines.last(), QStringLiteral("Method QelActionExecution::PerfromLastOperation End"));

    // Cleared again so that the redo has to set the flag itself.
    project->isModified = false;
    QVERIFY(executor()->PerfromLastOperation(QEL_ACTION_STATE_REDO));
    QVERIFY(project->isModified);
    QVERIFY(layer->IsLocked());
}

void TestActionExecution::stepsOfGoneObjectsAreDropped_data()
{
    QTest::addColumn<QEL_MODEL_SPACE_OPERATOR>("kind");
    QTest::addColumn<QEL_ACTION_STATE>("state");
    QTest::newRow("modifier, undo") << QEL_MODEL_SPACE_OPERATOR_OBJECT_MODIFIER << QEL_ACTION_STATE_UNDO;
    QTest::newRow("modifier, redo") << QEL_MODEL_SPACE_OPERATOR_OBJECT_MODIFIER << QEL_ACTION_STATE_REDO;
    QTest::newRow("face states, undo") << QEL_MODEL_SPACE_OPERATOR_OBJECT_LS_MODIFIED << QEL_ACTION_STATE_UNDO;
    QTest::newRow("face states, redo") << QEL_MODEL_SPACE_OPERATOR_OBJECT_LS_MODIFIED << QEL_ACTION_STATE_REDO;
    QTest::newRow("layer move, undo") << QEL_MODEL_SPACE_OPERATOR_OBJECT_LAYER_CHANGED << QEL_ACTION_STATE_UNDO;
    QTest::newRow("layer move, redo") << QEL_MODEL_SPACE_OPERATOR_OBJECT_LAYER_CHANGED << QEL_ACTION_STATE_REDO;
}

void TestActionExecution::stepsOfGoneObjectsAreDropped()
{
    QFETCH(QEL_MODEL_SPACE_OPERATOR, kind);
    QFETCH(QEL_ACTION_STATE, state);
    // A record of an object on a layer that is gone, with nothing left to
    // move it to: no kind answers "not performed" any more, each finds that
    // the step can never be made, which the history drops.
    QelLayer *gone = NewLayer();
    QelObjectProperties *record = RecordOn(gone);
    // Both ends of the layer move name the same layer, so neither undo nor redo has a target once
    // it is removed. The GUIDs must be copied before the removal, while the layer can still be
    // read.
    record->fromLayerGUID = record->toLayerGUID = gone->GetGUID();
    QCOMPARE(project->layerManager->RemoveLayer(gone->GetLayerName()), QEL_LAYER_REMOVED);
    // The action is built by hand and performed directly, because PerfromLastOperation returns
    // only a bool and would hide whether the answer was Retry or Never.
    QelAction action;
    action.SetActionTuple(kind, QelObjectOperands{record}, QelLayerOperands());
    action.setNoOfFinalModifiedObj(1);
    action.SetExecutor(executor());
    action.SetState(state);
    log.mark();

    QCOMPARE(action.PerformStep(), QelUndoStep::Never);
    QVERIFY(log.messages().filter(QStringLiteral("Undo operation ")).isEmpty());
}

void TestActionExecution::clearActionHistoryEmptiesBothLists()
{
    QelLayer *layer = project->layerManager->GetCurrentLayer();
    executor()->RecordLayer(layer, QEL_LAYER_UNDO_REDO_LOCK, false, false, std::string());
    executor()->RecordLayer(layer, QEL_LAYER_UNDO_REDO_VISIBILITY, false, false, std::string());
    // Two steps and one undo leave one step in each list, so the clearing is tested with neither
    // list empty.
    QVERIFY(executor()->PerfromLastOperation(QEL_ACTION_STATE_UNDO));
    QCOMPARE(executor()->GetActionHistory()->UndoList().size(), 1);
    QCOMPARE(executor()->GetActionHistory()->RedoList().size(), 1);
    executor()->ClearActionHistory();
    QVERIFY(executor()->GetActionHistory()->UndoList().isEmpty());
    QVERIFY(executor()->GetActionHistory()->RedoList().isEmpty());
    QVERIFY(!executor()->PerfromLastOperation(QEL_ACTION_STATE_UNDO));
    QVERIFY(!executor()->PerfromLastOperation(QEL_ACTION_STATE_REDO));
}

void TestActionExecution::highlightNamesTheRecreatedObject()
{
    QSignalSpy refresh(QelObjectPropertiesMapper::GetSharedInstance(),
                       &QelObjectPropertiesMapper::onUndoRedoGeometryRefresh);
    // A null record is accepted and emits nothing, so the single signal counted further down
    // belongs to the real record.
    executor()->HighLightCreatedObject(nullptr);
    QCOMPARE(refresh.count(), 0);
    // No layer is given: the highlight needs only the object's name, which the signal carries.
    std::unique_ptr<QelObjectProperties> record(RecordOn(nullptr, QStringLiteral("Trapezoid 3")));
    executor()->HighLightCreatedObject(record.get());
    QCOMPARE(refresh.count(), 1);
    QCOMPARE(refresh.at(0).at(0).toString(), QStringLiteral("Trapezoid 3"));
}

void TestActionExecution::usableLayer_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QelUndoStep>("why");
    QTest::newRow("shown and open") << false << false << false << QelUndoStep::Done;
    // A hidden or locked layer can be shown or unlocked again, so the step is worth keeping and
    // the answer is Retry; a removed layer gives Never.
    QTest::newRow("hidden") << true << false << false << QelUndoStep::Retry;
    QTest::newRow("locked") << false << true << false << QelUndoStep::Retry;
    QTest::newRow("hidden and locked") << true << true << false << QelUndoStep::Retry;
    QTest::newRow("removed") << false << false << true << QelUndoStep::Never;
}

void TestActionExecution::usableLayer()
{
    QFETCH(bool, hidden);
    QFETCH(bool, locked);
    QFETCH(bool, removed);
    QFETCH(QelUndoStep, why);
    QelLayer *layer = NewLayer();
    QVERIFY(layer);
    // Made before the layer may be removed, since RecordOn reads the layer's GUID.
    std::unique_ptr<QelObjectProperties> record(RecordOn(layer));
    bool through = false;
    if (hidden)
        layer->ToggleVisibility(through, false, false, std::string());
    if (locked)
        layer->ToggleLock(false, false, std::string());
    if (removed)
        QCOMPARE(project->layerManager->RemoveLayer(layer->GetLayerName()), QEL_LAYER_REMOVED);

    // Starts as Done, so the rows expecting Retry or Never pass only if GetUsableLayer writes the
    // reason.
    QelUndoStep reported = QelUndoStep::Done;
    QelLayer *usable = executor()->GetUsableLayer(record.get(), &reported);
    QCOMPARE(reported, why);
    QCOMPARE(usable, why == QelUndoStep::Done ? layer : nullptr);

    // A missing record counts as Never, even in the rows where the call before it reported Done or
    // Retry.
    QCOMPARE(executor()->GetUsableLayer(nullptr, &reported), nullptr);
    QCOMPARE(reported, QelUndoStep::Never);
}

void TestActionExecution::recordLayerKinds_data()
{
    // Both columns are plain ints, so that -1 can mean "no step" and a type such as 4 can be
    // passed through a cast.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("kind"); // -1: nothing recorded
    QTest::newRow("lock") << 2 << int(QEL_MODEL_SPACE_OPERATOR_LAYER_LOCK);
    QTest::newRow("visibility") << 3 << int(QEL_MODEL_SPACE_OPERATOR_LAYER_HIDE);
    QTest::newRow("colour") << 1 << -1;
    QTest::newRow("type 4") << 4 << -1;
}

void TestActionExecution::recordLayerKinds()
{
    QFETCH(int, type);
    QFETCH(int, kind);
    QelLayer *layer = project->layerManager->GetCurrentLayer();
    // The two sub-layer flags differ on purpose: if they were swapped on the way into the record,
    // the checks on isDxfSubLayer and isSkpSubLayer would fail.
    executor()->RecordLayer(layer, static_cast<QelLayerUndoRedoType>(type), true, false, "walls");
    const QList<QelAction *> &undo = executor()->GetActionHistory()->UndoList();
    QVERIFY(!project->isModified);
    if (kind < 0) {
        QVERIFY(undo.isEmpty());
        // Leaves early, because the list is empty and first() must not be called on it.
        return;
    }
    QCOMPARE(undo.size(), 1);
    QCOMPARE(int(undo.first()->GetKind()), kind);
    QVERIFY(undo.first()->GetObjectOperands().isEmpty());
    QCOMPARE(undo.first()->GetLayerOperands().size(), 1);
    const QelLayerProperties *record = undo.first()->GetLayerOperands().first();
    QCOMPARE(record->layerGUID, layer->GetGUID());
    QVERIFY(record->isDxfSubLayer);
    QVERIFY(!record->isSkpSubLayer);
    QCOMPARE(record->subLayerName, std::string("walls"));

    // Without a layer nothing is recorded.
    executor()->RecordLayer(nullptr, static_cast<QelLayerUndoRedoType>(type), false, false, std::string());
    QCOMPARE(undo.size(), 1);
}

void TestActionExecution::layerToggleOfAGoneLayerIsDropped()
{
    // Layer 0 locked, then Layer 1 hidden; Layer 1 is removed.
    QelLayer *first = project->layerManager->GetCurrentLayer();
    // Toggled through the layer manager, which records the step itself: the history holds two
    // steps below without any RecordLayer call.
    project->layerManager->ToggleLock(first->GetLayerName(), false, false, std::string());
    QelLayer *second = NewLayer();
    // Copied, because the name is still needed when the layer is being removed.
    const std::string secondName = second->GetLayerName();
    project->layerManager->ToggleDisplay(secondName, false, false, std::string());
    QCOMPARE(executor()->GetActionHistory()->UndoList().size(), 2);
    QCOMPARE(project->layerManager->RemoveLayer(secondName), QEL_LAYER_REMOVED);
    log.mark();

    // The hide can never be undone: it is dropped, and the lock below it is next.
    QVERIFY(!executor()->PerfromLastOperation(QEL_ACTION_STATE_UNDO));
    // The dropped step is the hide, and the message gives its kind as a number, so renumbering the
    // kinds would break this match.
    QVERIFY(log.messages().contains(QStringLiteral("Undo step of kind 10 dropped: what it needs no longer exists")));
    // Dropping a step uses up the whole call: it answers false and does not go on to the lock,
    // which stays in the list with the first layer still locked. The dropped step does not move to
    // the redo list either.
    QCOMPARE(executor()->GetActionHistory()->UndoList().size(), 1);
    QVERIFY(executor()->GetActionHistory()->RedoList().isEmpty());
    QVERIFY(first->IsLocked());
    // The second undo reaches the lock, so one dead step does not block the older ones.
    QVERIFY(executor()->PerfromLastOperation(QEL_ACTION_STATE_UNDO));
    QVERIFY(!first->IsLocked());
}

// Runs with a QCoreApplication only, so nothing in these tests may need a window or widget. The
// moc include after it is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestActionExecution)
#include "tst_action_execution.moc"
