#include "Undo/QelAction.h"

#include "Application/QelLogWriter.h"
#include "Undo/QelLayerProperties.h"
#include "Undo/QelObjectProperties.h"

QelAction::~QelAction()
{
    qDeleteAll(objectOperands);
    objectOperands.clear();
    qDeleteAll(layerOperands);
    layerOperands.clear();
}

void QelAction::SetActionTuple(const QEL_MODEL_SPACE_OPERATOR &newKind, const QelObjectOperands &objects,
                               const QelLayerOperands &layers)
{
    kind = newKind;
    objectOperands = objects;
    layerOperands = layers;
}

void QelAction::SetState(const QEL_ACTION_STATE &newState)
{
    state = newState;
}

void QelAction::setNoOfFinalModifiedObj(int count)
{
    finalModifiedCount = count;
}

void QelAction::SetExecutor(QelActionOperations *newExecutor)
{
    executor = newExecutor;
}

bool QelAction::PerformAction()
{
    return PerformStep() == QelUndoStep::Done;
}

QelUndoStep QelAction::PerformStep()
{
    QelLogWriter *log = QelLogWriter::GetWriter();
    log->WriteLog(QEL_LOG_DEBUG, "Action based on action operator... Method QelAction::PerformAction Start");
    if (objectOperands.isEmpty() && layerOperands.isEmpty())
        return QelUndoStep::Retry;
    const QelUndoStep result = dispatch();
    log->WriteLog(QEL_LOG_DEBUG, "Method QelAction::PerformAction End");
    return result;
}

QelUndoStep QelAction::dispatch()
{
    if (!executor)
        return QelUndoStep::Retry;
    QelActionOperations &ops = *executor;
    // Transforms and layer toggles perform the same call both ways: the
    // executor swaps or toggles, so the direction does not matter.
    switch (kind) {
    case QEL_MODEL_SPACE_OPERATOR_OBJECT_TRANSFORM:
        return ops.ApplyTransformFromOperandList(objectOperands);
    case QEL_MODEL_SPACE_OPERATOR_LAYER_LOCK:
        return ops.AssignLayerLockAndHide(layerOperands, true);
    case QEL_MODEL_SPACE_OPERATOR_LAYER_HIDE:
        return ops.AssignLayerLockAndHide(layerOperands, false);
    default:
        break;
    }
    if (state != QEL_ACTION_STATE_UNDO && state != QEL_ACTION_STATE_REDO)
        return QelUndoStep::Retry;
    const bool undo = state == QEL_ACTION_STATE_UNDO;
    switch (kind) {
    case QEL_MODEL_SPACE_OPERATOR_OBJECT_DELETE:
        return undo ? ops.CreateObjectsFromOperandList(objectOperands)
                    : ops.UndoPastedObjectsFromList(objectOperands);
    case QEL_MODEL_SPACE_OPERATOR_OBJECT_ADD: {
        // The visual-aid check of an undone addition needs the objects still
        // there; that of a redone one needs them back first.
        if (undo) {
            ops.ValidateMultiLevelVisualUndo(objectOperands);
            return ops.DeleteObjectsFromOperandList(objectOperands);
        }
        const QelUndoStep created = ops.CreateObjectsFromOperandList(objectOperands);
        ops.ValidateMultiLevelVisualRedo(objectOperands);
        return created;
    }
    case QEL_MODEL_SPACE_OPERATOR_UNDO_PASTE:
        return undo ? ops.UndoPastedObjectsFromList(objectOperands)
                    : ops.CreateObjectsFromOperandList(objectOperands);
    case QEL_MODEL_SPACE_OPERATOR_OBJECT_MODIFIER:
        return undo ? ops.DeleteModifiedObjectsFromOperandList(objectOperands, finalModifiedCount)
                    : ops.CreateModifiedObjectsFromOperandList(objectOperands, finalModifiedCount);
    case QEL_MODEL_SPACE_OPERATOR_OBJECT_LS_MODIFIED:
        return ops.AssignObjectFaceState(objectOperands, undo);
    case QEL_MODEL_SPACE_OPERATOR_OBJECT_LAYER_CHANGED:
        return ops.AssignObjectLayerChange(objectOperands, undo);
    case QEL_MODEL_SPACE_OPERATOR_K_MIC_ADD:
        return undo ? ops.DeleteK_MicFromOperandList(objectOperands)
                    : ops.CreateK_MicFromOperandList(objectOperands);
    case QEL_MODEL_SPACE_OPERATOR_K_MIC_DELETE:
        return undo ? ops.CreateK_MicFromOperandList(objectOperands)
                    : ops.DeleteK_MicFromOperandList(objectOperands);
    case QEL_MODEL_SPACE_OPERATOR_OBJECT_LS_UPDATED:
        return ops.ReplaceSystemObject(objectOperands, undo);
    case QEL_MODEL_SPACE_OPERATOR_UNGROUP:
        return undo ? ops.CreateObjectsFromOperandList(objectOperands)
                    : ops.DeleteObjectsFromOperandList(objectOperands);
    default:
        // Reserved kinds and an action never filled perform nothing.
        return QelUndoStep::Retry;
    }
}
