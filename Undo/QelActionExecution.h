// The undo and redo executor of one project: records each undoable change as
// an action of operand records, performs the newest action in either
// direction, keeps the project's modified flag and carries out the inverse
// and forward operations that actions dispatch to. Owned by its project (one
// each), owns the action history. GUI thread only.
#pragma once

#include "Undo/QelActionOperations.h"
#include "Undo/QelActionTypes.h"

#include <QList>
#include <QString>

#include <string>
#include <vector>

class QelAction;
class QelActor;
class QelFreeDraw;
class QelMicrophone;
class QelActionHistory;
class QelLayer;
class QelObject;
class QelProject;
class vtkActor;
class vtkProp3DCollection;
class vtkTransform;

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
    // A layer whose objects may be changed: shown and not locked.
    static bool IsLayerOpen(const QelLayer *layer);
    // The record's object and the layer that holds it: looked for on the
    // record's layer first, then on every layer, since the layer window
    // moves objects without recording it. Null (and holder null) when no
    // layer holds it.
    QelObject *FindRecordedObject(const QelObjectProperties *record, QelLayer **holder) const;

    // ---- Layer lock and visibility.
    // Called after the layer was toggled, with what the toggle received.
    void RecordLayer(QelLayer *layer, QelLayerUndoRedoType type, const bool &dxf, const bool &skp,
                     const std::string &subLayerName);
    QelUndoStep AssignLayerLockAndHide(QelLayerOperands &layers, bool lock) override;

    // ---- Capturing objects, transforms (QelActionExecutionObjects.cpp).
    // Appends a record of the object's present state; a group's members come
    // first (recursively) unless membersListedOnly, which an ungrouping sets
    // because the members stay in the scene.
    void UpdateInHistory(QelObject *object, QelObjectOperands &records, const bool &membersListedOnly);
    // The per-face part of record from the object: the number of faces and,
    // per face, its states, listening-surface offset, partial values and
    // surface name.
    static void RecordFaceSettings(QelObject *object, QelObjectProperties *record);
    // Records a move, turn or scale of the object with that id: before is the
    // transform from before the change. typedRotationsBefore (x, y, z,
    // degrees, may be null) are the rotations the object's properties held
    // then; without them they are read from before's orientation. Nothing is
    // recorded when the object is not found or nothing changed, nor while an
    // update of that system is open (the move is part of the update's step).
    void UpdateTransformInHistory(const QString &objectId, vtkTransform *before,
                                  const double *typedRotationsBefore = nullptr);
    // Whether two placements agree within 1.01e-5 in every component of
    // scale, position and orientation (degrees): the one test of "nothing
    // moved" for transform records.
    static bool SamePlacement(vtkTransform *a, vtkTransform *b);
    // Swaps each record's transform and rotations with its object's, so the
    // same call undoes and redoes. Every record's layer is checked first: a
    // locked or hidden one holds the whole step back (Retry); records whose
    // layer is gone are skipped, and the step is Never when all are.
    QelUndoStep ApplyTransformFromOperandList(QelObjectOperands &objects) override;
    // Drops the prediction results the object feeds: pressure maps and the
    // live trace. centreLines is set when the object holds a through surface;
    // the caller refreshes the centre lines once when it is done.
    void InvalidatePredictionOf(QelObject *object, bool &centreLines) const;

    // ---- Modifiers (QelActionExecutionModifiers.cpp).
    // Records what a modifier did as one action whose records are its
    // results first, then its inputs, with the number of results kept in
    // the action; the project's modified flag is left alone. One result
    // (severalResults false): result, then every selected object unless the
    // result is an offset copy. Several: the non-null objects of results,
    // then with a prop collection (the trim tool) the owners of its props
    // but trimmingActor that are planar, not imported drawings and on the
    // trimming object's layer; without one the owners of inputActors that
    // are not imported drawings. Nothing is recorded without a result.
    void RecordObjectModifier(QelObject *result, const QList<QelObject *> &results, const bool &severalResults,
                              const std::vector<vtkActor *> &inputActors, vtkProp3DCollection *collection,
                              QelActor *trimmingActor);

    // ---- Loudspeaker systems (QelActionExecutionSystems.cpp).
    // Fills the loudspeaker part of record from a system scene object: an
    // independent copy of its inventory record (every anchor, typed-anchor
    // and cabinet field the live system holds) and the inputs its builders
    // take. A second call replaces what the first wrote. Uses no state of the
    // executor.
    static void RecordSystemObject(QelObject *object, QelObjectProperties *record);

    // ---- Additions, deletions, ungroupings and pastes
    // (QelActionExecutionAdditions.cpp).
    // Builds the recorded objects again: Done when one came back; Never when
    // every record's layer is gone, else Retry.
    QelUndoStep CreateObjectsFromOperandList(QelObjectOperands &objects) override;
    // Takes recorded additions back: groups broken apart, records refreshed
    // from what goes, one point of a drawing in progress taken back instead
    // of the drawing. Done when an operand's layer could be used.
    QelUndoStep DeleteObjectsFromOperandList(QelObjectOperands &objects) override;
    // Deletes the recorded objects whole, records untouched.
    QelUndoStep UndoPastedObjectsFromList(QelObjectOperands &objects) override;
    void ValidateMultiLevelVisualUndo(QelObjectOperands &objects) override;
    void ValidateMultiLevelVisualRedo(QelObjectOperands &objects) override;

    // ---- Composite microphones (QelActionExecutionKMicrophones.cpp).
    // Records the creation (isDelete false) or the deletion of the composite
    // microphone: its name, layer and members' identities. Null records nothing.
    void RecordK_MicObject(QelMicrophone *kMicrophone, bool isDelete);
    QelUndoStep CreateK_MicFromOperandList(QelObjectOperands &objects) override;
    QelUndoStep DeleteK_MicFromOperandList(QelObjectOperands &objects) override;

    // Undoes a modifier: its results (the first finalModifiedCount records)
    // deleted, its inputs built again. Every record is checked first: a
    // result on a locked or hidden layer holds the step back (Retry), an
    // input whose layer is gone ends it for good (Never); only then is
    // anything changed, inputs first, so results never go without them.
    QelUndoStep DeleteModifiedObjectsFromOperandList(QelObjectOperands &objects, int finalModifiedCount) override;
    // Redoes it: the results built again, the inputs deleted, checked the same way.
    QelUndoStep CreateModifiedObjectsFromOperandList(QelObjectOperands &objects, int finalModifiedCount) override;

    // ---- Face states (QelActionExecutionFaces.cpp).
    // Records a change of the object's per-face listening-surface and
    // through states: the states now, and those before from the lists (one
    // entry per face; the third list is not read). Lists shorter than the
    // object's faces are refused with a log line; nothing is recorded when
    // no face changed.
    void RecordObjectFaceStateChange(QelObject *object, const QList<int> &previousPrediction,
                                     const QList<int> &previousThrough, const QList<int> &unused,
                                     const QList<double> &previousOffsets);
    // Puts the states before (undo) or after the change back on the faces
    // whose state differs; the others are not touched.
    QelUndoStep AssignObjectFaceState(QelObjectOperands &objects, bool undo) override;

    // ---- Layer moves (QelActionExecutionLayerMoves.cpp).
    // Records that the object, already moved, went from the layer left to
    // the layer entered (GUIDs). Nothing for the same layer.
    void RecordObjectLayerChange(QelObject *object, const QString &fromLayerGUID, const QString &toLayerGUID);
    // Moves the object back (undo) or forward again; both layers must be
    // shown and unlocked (Retry otherwise), and a move whose object or
    // destination layer is gone can never be made (Never).
    QelUndoStep AssignObjectLayerChange(QelObjectOperands &objects, bool undo) override;

    // ---- Loudspeaker systems updated in place
    // (QelActionExecutionSystemUpdates.cpp).
    // An insert page's update of an applied system is one step: Begin takes
    // the system as it stands, End records it with what it became (nothing
    // when its stored form did not change). A layer move between the two is
    // part of the step, not a step of its own. For an object that is no
    // loudspeaker system (a microphone, a group) the step is its placement:
    // Begin keeps it, the moves recorded meanwhile join it, and End records
    // one move from where it began (nothing when it stands there again).
    void BeginSystemUpdate(QelObject *object);
    void EndSystemUpdate(QelObject *object);
    // Undo: the system as it was before (the first record) replaces the one
    // there; redo: as it was after (the second). The system there is
    // recorded afresh first, so that the step the other way rebuilds what
    // was there. Retry while its layer is locked or hidden, Never when the
    // system or the layer to build on is gone.
    QelUndoStep ReplaceSystemObject(QelObjectOperands &objects, bool undo) override;

private:
    // The modifier step both ways: the records of create built again and
    // those of remove deleted, after every one was checked; createIsInputs
    // tells an undo (the inputs come back) from a redo; highlighted is the
    // record shown in the geometry table afterwards.
    QelUndoStep ReplaceModifiedObjects(const QelObjectOperands &create, const QelObjectOperands &remove,
                                       bool createIsInputs, QelObjectProperties *highlighted, const char *operation);
    // Deletes again what a step had built before it had to stop.
    void TakeBackBuilt(const QelObjectOperands &built);
    // The identity of the actor's reference point; -1 without an actor.
    static long long ReferencePointIdOf(QelObject *object);
    // The state of a multilevel visual aid into the record (its name too
    // with withName); nothing for an object that is none.
    static void CaptureMultiLevelAid(QelObject *object, QelObjectProperties *record, bool withName);
    // Takes the recorded point of the drawing in progress back: the points
    // before the step, or the recorded ones (less the last unless closed).
    void TakeBackDrawingPoint(QelFreeDraw *drawing, QelObjectProperties *record);
    // A drawing about to be deleted: a record of one point added to it takes
    // that point back instead (true, nothing is to be deleted); otherwise
    // it stops being the current drawing and, with switchTool, the first
    // view goes from drawing back to the free-draw tool.
    bool ReleaseDrawing(QelObject *object, QelObjectProperties *record, bool switchTool);
    // Removes the record's object from the layer for good: meshing stopped,
    // the object destroyed, a system's records cleared. True when the layer
    // held and destroyed it.
    bool RemoveObjectForGood(QelObjectProperties *record, QelLayer *layer);
    // The same for an object that may be a group: the group lets go of its
    // members first (they have records of their own and go separately), so
    // that nothing it does on its way out reaches a member destroyed.
    bool ReleaseAndRemoveForGood(QelObjectProperties *record, QelLayer *layer);
    // A member of a composite microphone: the object with that id on the
    // first shown, unlocked layer that holds it; null when none does.
    QelObject *FindKMicMember(const QString &id) const;

    QelActionHistory *actionHistory = nullptr;
    QelProject *project = nullptr;
    int numberOfFacesMLVA = 0;
    // The system an update began on, as it stood, and its stored form.
    QelObjectProperties *updateBefore = nullptr;
    QString updateBeforeText;
    // The object that is no loudspeaker system an update began on, by id,
    // with its transform and typed rotations as they were then.
    QString heldPlacementId;
    vtkTransform *heldPlacement = nullptr;
    double heldRotations[3] = {0.0, 0.0, 0.0};
    void ForgetHeldPlacement();
};
