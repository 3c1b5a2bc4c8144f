// One recorded, undoable edit: its kind, the saved states of the objects or
// layers it touched (owned) and the direction of its next perform. It does no
// model work itself: it picks the executor operations for its kind and
// direction. Owned by QelActionHistory; GUI thread only.
#pragma once

#include "Undo/QelActionOperations.h"
#include "Undo/QelActionTypes.h"

class QelAction
{
public:
    QelAction() = default;
    ~QelAction();

    QelAction(const QelAction &) = delete;
    QelAction &operator=(const QelAction &) = delete;

    // From here on the action owns the records the pointers name.
    void SetActionTuple(const QEL_MODEL_SPACE_OPERATOR &kind, const QelObjectOperands &objects,
                        const QelLayerOperands &layers);
    void SetState(const QEL_ACTION_STATE &newState);
    void setNoOfFinalModifiedObj(int count);
    // Set by the history before every perform; not owned.
    void SetExecutor(QelActionOperations *executor);

    // True when the executor operation that decides the step reported it done.
    bool PerformAction();
    // The same perform, telling a step that may be retried from one that never can.
    QelUndoStep PerformStep();

    QEL_ACTION_STATE GetState() const { return state; }
    QEL_MODEL_SPACE_OPERATOR GetKind() const { return kind; }
    const QelObjectOperands &GetObjectOperands() const { return objectOperands; }
    const QelLayerOperands &GetLayerOperands() const { return layerOperands; }
    int GetNoOfFinalModifiedObj() const { return finalModifiedCount; }

private:
    QelUndoStep dispatch();

    QEL_ACTION_STATE state = QEL_ACTION_STATE_NONE;
    QEL_MODEL_SPACE_OPERATOR kind = static_cast<QEL_MODEL_SPACE_OPERATOR>(14);
    QelObjectOperands objectOperands;
    QelLayerOperands layerOperands;
    int32_t finalModifiedCount = 0;
    QelActionOperations *executor = nullptr;
};
