// The undo and redo executor of one project: records each undoable change as
// an action of operand records, performs the newest action in either
// direction, keeps the project's modified flag and carries out the inverse
// and forward operations that actions dispatch to. Owned by its project (one
// each), owns the action history. GUI thread only.
#pragma once

#include "Undo/QelActionOperations.h"
#include "Undo/QelActionTypes.h"

#include <string>

class QelAction;
class QelActionHistory;
class QelLayer;
class QelProject;

class QelActionExecution : public QelActionOperations
{
public:
    QelActionExecution();
    ~QelActionExecution() override;

    QelActionExecution(const QelActionExecution &) = delete;
    QelActionExecution &operator=(const QelActionExecution &) = delete;

    void SetProject(QelProject *owner);
    QelProject *GetProject() const { return project; }
    QelActionHistory *GetActionHistory() const { return actionHistory; }

    // Records an edit whose records the action then owns, and marks the
    // project modified: the path of additions, deletions, copies and groupings.
    void AddToHistory(const QEL_MODEL_SPACE_OPERATOR &kind, const QelObjectOperands &objects);
    // Undoes (0) or redoes (1) the newest action; a step that worked marks
    // the project modified, one that did not leaves the flag alone.
    bool PerfromLastOperation(const QEL_ACTION_STATE &state);
    void ClearActionHistory();
    // Lets the geometry table show an object that a step re-created.
    void HighLightCreatedObject(QelObjectProperties *record);
    int getNumberOfFacesMLVA() const { return numberOfFacesMLVA; }

    // The layer of a record's object when the object may be changed there:
    // the layer exists, is shown and is not locked. Otherwise null, and why
    // tells a step that may work later (Retry) from one that never can (Never).
    QelLayer *GetUsableLayer(const QelObjectProperties *record, QelUndoStep *why = nullptr) const;

    // ---- Layer lock and visibility.
    // Called after the layer was toggled, with what the toggle received.
    void RecordLayer(QelLayer *layer, QelLayerUndoRedoType type, const bool &dxf, const bool &skp,
                     const std::string &subLayerName);
    QelUndoStep AssignLayerLockAndHide(QelLayerOperands &layers, bool lock) override;

    // ---- Operations whose model work is not available yet: each answers
    // that the step was not performed, so the action stays where it is.
    QelUndoStep CreateObjectsFromOperandList(QelObjectOperands &objects) override;
    QelUndoStep DeleteObjectsFromOperandList(QelObjectOperands &objects) override;
    QelUndoStep UndoPastedObjectsFromList(QelObjectOperands &objects) override;
    void ValidateMultiLevelVisualUndo(QelObjectOperands &objects) override;
    void ValidateMultiLevelVisualRedo(QelObjectOperands &objects) override;
    QelUndoStep ApplyTransformFromOperandList(QelObjectOperands &objects) override;
    QelUndoStep DeleteModifiedObjectsFromOperandList(QelObjectOperands &objects, int finalModifiedCount) override;
    QelUndoStep CreateModifiedObjectsFromOperandList(QelObjectOperands &objects, int finalModifiedCount) override;
    QelUndoStep AssignObjectFaceState(QelObjectOperands &objects, bool undo) override;
    QelUndoStep AssignObjectLayerChange(QelObjectOperands &objects, bool undo) override;
    QelUndoStep CreateK_MicFromOperandList(QelObjectOperands &objects) override;
    QelUndoStep DeleteK_MicFromOperandList(QelObjectOperands &objects) override;

private:
    static QelUndoStep NotPerformed(const char *operation);

    QelActionHistory *actionHistory = nullptr;
    QelProject *project = nullptr;
    int numberOfFacesMLVA = 0;
};
