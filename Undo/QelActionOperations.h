// The operations through which a recorded action is undone or redone. The
// undo executor implements them; an action reaches the model only through
// this interface, so that the dispatch of every kind can be checked on its own.
#pragma once

#include "Undo/QelActionTypes.h"

#include <QVector>

class QelObjectProperties;
class QelLayerProperties;

using QelObjectOperands = QVector<QelObjectProperties *>;
using QelLayerOperands = QVector<QelLayerProperties *>;

class QelActionOperations
{
public:
    virtual ~QelActionOperations() = default;

    virtual QelUndoStep CreateObjectsFromOperandList(QelObjectOperands &objects) = 0;
    virtual QelUndoStep DeleteObjectsFromOperandList(QelObjectOperands &objects) = 0;
    virtual QelUndoStep UndoPastedObjectsFromList(QelObjectOperands &objects) = 0;
    // The multilevel visual-aid checks around an added object; their outcome
    // does not decide the step.
    virtual void ValidateMultiLevelVisualUndo(QelObjectOperands &objects) = 0;
    virtual void ValidateMultiLevelVisualRedo(QelObjectOperands &objects) = 0;
    virtual QelUndoStep ApplyTransformFromOperandList(QelObjectOperands &objects) = 0;
    virtual QelUndoStep DeleteModifiedObjectsFromOperandList(QelObjectOperands &objects, int finalModifiedCount) = 0;
    virtual QelUndoStep CreateModifiedObjectsFromOperandList(QelObjectOperands &objects, int finalModifiedCount) = 0;
    virtual QelUndoStep AssignObjectFaceState(QelObjectOperands &objects, bool undo) = 0;
    virtual QelUndoStep AssignObjectLayerChange(QelObjectOperands &objects, bool undo) = 0;
    // lock: the lock (true) or the visibility (false) is toggled back.
    virtual QelUndoStep AssignLayerLockAndHide(QelLayerOperands &layers, bool lock) = 0;
    virtual QelUndoStep CreateK_MicFromOperandList(QelObjectOperands &objects) = 0;
    virtual QelUndoStep DeleteK_MicFromOperandList(QelObjectOperands &objects) = 0;
    // A system updated in place: put back as it was before (undo) or after.
    virtual QelUndoStep ReplaceSystemObject(QelObjectOperands &objects, bool undo) = 0;
};
