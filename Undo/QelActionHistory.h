// The undo and redo lists of one project, newest first, 50 actions each.
// Owns every action in them. Created and driven only by the project's undo
// executor, on the GUI thread.
#pragma once

#include "Undo/QelActionTypes.h"

#include <QList>

class QelAction;
class QelActionOperations;

class QelActionHistory
{
public:
    static constexpr int MaxActions = 50;

    QelActionHistory() = default;
    ~QelActionHistory();

    QelActionHistory(const QelActionHistory &) = delete;
    QelActionHistory &operator=(const QelActionHistory &) = delete;

    void SetExecutor(QelActionOperations *newExecutor);
    // Takes ownership; every recorded edit discards what could be redone.
    void AddToHistory(QelAction *action);
    // Undoes (0) the newest undoable or redoes (1) the newest undone action;
    // true when it was performed.
    bool PerfromLastAction(const QEL_ACTION_STATE &state);
    void FlushRedoList();
    void FlushUndoList();
    // Takes the newest count actions off the undo list and deletes them: an
    // edit taken back whole, whose objects are gone already.
    void DiscardNewestUndo(int count);
    void MaintainHistory();
    // While an action is being performed the clear waits until that perform
    // has returned, so the action is never used after it is destroyed.
    void ClearHistory();

    const QList<QelAction *> &UndoList() const { return undoList; }
    const QList<QelAction *> &RedoList() const { return redoList; }

private:
    static void flush(QList<QelAction *> &list);
    static void trim(QList<QelAction *> &list);

    QelActionOperations *executor = nullptr;
    QList<QelAction *> undoList;
    QList<QelAction *> redoList;
    bool performing = false;
    bool clearRequested = false;
};
