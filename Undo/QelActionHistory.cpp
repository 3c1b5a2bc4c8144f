/*
 * Keeps performed actions in an undo and a redo list, both with the next one to perform at the
 * front. A step that succeeds moves its action from the front of one list to the front of the
 * other, so redo replays in reverse order of undo. The lists own their actions: whatever is
 * trimmed, flushed or dropped is deleted here.
 */
#include "Undo/QelActionHistory.h"

#include "Application/QelLogWriter.h"
#include "Undo/QelAction.h"

QelActionHistory::~QelActionHistory()
{
    FlushRedoList();
    FlushUndoList();
}

void QelActionHistory::SetExecutor(QelActionOperations *newExecutor)
{
    executor = newExecutor;
}

void QelActionHistory::AddToHistory(QelAction *action)
{
    if (!action)
        return;
    undoList.prepend(action);
    // A new action starts a new branch, so what was undone before it can no longer be redone.
    FlushRedoList();
    MaintainHistory();
}

bool QelActionHistory::PerfromLastAction(const QEL_ACTION_STATE &state)
{
    QelLogWriter *log = QelLogWriter::GetWriter();
    log->WriteLog(QEL_LOG_DEBUG, "Perform last action... Method QelActionHistory::PerfromLastAction Start");
    bool result = false;
    QList<QelAction *> *source = nullptr;
    QList<QelAction *> *target = nullptr;
    if (state == QEL_ACTION_STATE_UNDO) {
        source = &undoList;
        target = &redoList;
    } else if (state == QEL_ACTION_STATE_REDO) {
        source = &redoList;
        target = &undoList;
    }
    if (source && !source->isEmpty()) {
        QelAction *action = source->first();
        // Set at each step, so actions recorded earlier also run with the current executor.
        action->SetExecutor(executor);
        action->SetState(state);
        performing = true;
        const QelUndoStep step = action->PerformStep();
        performing = false;
        result = step == QelUndoStep::Done;
        // The action is still in its list while it runs, so a clear asked for meanwhile waits
        // until here. On Retry no branch applies: the action stays in front and the result is
        // false.
        if (clearRequested) {
            // The action went with the clear; it is not touched again.
            clearRequested = false;
            ClearHistory();
        } else if (step == QelUndoStep::Done) {
            source->removeFirst();
            target->prepend(action);
            MaintainHistory();
        } else if (step == QelUndoStep::Never) {
            log->WriteLog(QEL_LOG_ERROR,
                          QStringLiteral("Undo step of kind %1 dropped: what it needs no longer exists")
                              .arg(int(action->GetKind())));
            source->removeFirst();
            delete action;
        }
    }
    log->WriteLog(QEL_LOG_DEBUG, "Method QelActionHistory::PerfromLastAction End");
    return result;
}

void QelActionHistory::FlushRedoList()
{
    flush(redoList);
}

void QelActionHistory::FlushUndoList()
{
    flush(undoList);
}

void QelActionHistory::DiscardNewestUndo(int count)
{
    // A count beyond the list's size just empties it.
    for (int i = 0; i < count && !undoList.isEmpty(); ++i)
        delete undoList.takeFirst();
}

void QelActionHistory::MaintainHistory()
{
    trim(undoList);
    trim(redoList);
}

void QelActionHistory::ClearHistory()
{
    if (performing) {
        clearRequested = true;
        return;
    }
    FlushRedoList();
    FlushUndoList();
}

void QelActionHistory::flush(QList<QelAction *> &list)
{
    // Taken out first, so a list is never seen holding a destroyed action.
    const QList<QelAction *> actions = list;
    list.clear();
    qDeleteAll(actions);
}

void QelActionHistory::trim(QList<QelAction *> &list)
{
    // Drops from the back, the actions furthest from being performed next.
    while (list.size() > MaxActions)
        delete list.takeLast();
}
