// The kinds of recorded edit, the direction of a perform, and what one
// undo or redo step reports to the history.
#pragma once

#include <cstdint>

enum QEL_MODEL_SPACE_OPERATOR : int32_t {
    QEL_MODEL_SPACE_OPERATOR_OBJECT_DELETE = 0,
    QEL_MODEL_SPACE_OPERATOR_OBJECT_ADD = 1,
    QEL_MODEL_SPACE_OPERATOR_UNDO_PASTE = 2,
    QEL_MODEL_SPACE_OPERATOR_OBJECT_TRANSFORM = 3,
    QEL_MODEL_SPACE_OPERATOR_OBJECT_MODIFIER = 4,
    QEL_MODEL_SPACE_OPERATOR_OBJECT_LS_MODIFIED = 5,
    QEL_MODEL_SPACE_OPERATOR_OBJECT_LAYER_CHANGED = 6,
    // 7 and 8 are reserved: performing them does nothing.
    QEL_MODEL_SPACE_OPERATOR_LAYER_LOCK = 9,
    QEL_MODEL_SPACE_OPERATOR_LAYER_HIDE = 10,
    QEL_MODEL_SPACE_OPERATOR_K_MIC_ADD = 11,
    QEL_MODEL_SPACE_OPERATOR_K_MIC_DELETE = 12,
    QEL_MODEL_SPACE_OPERATOR_UNGROUP = 13,
    // A loudspeaker system changed in place (an insert page's update): its
    // records before and after.
    QEL_MODEL_SPACE_OPERATOR_OBJECT_LS_UPDATED = 14
};

// 2 occurs only in an action that was never performed.
enum QEL_ACTION_STATE : int32_t {
    QEL_ACTION_STATE_UNDO = 0,
    QEL_ACTION_STATE_REDO = 1,
    QEL_ACTION_STATE_NONE = 2
};

// What one step of an action came to. Retry keeps the action where it is
// (a layer it needs is locked or hidden, or nothing was found to do); Never
// means its objects or layers are gone for good, so the history drops it
// instead of letting it block every older step.
enum class QelUndoStep { Done, Retry, Never };

// What a layer toggle changed, as the layer manager tells the undo recorder.
enum QelLayerUndoRedoType : int32_t {
    QEL_LAYER_UNDO_REDO_LOCK = 2,
    QEL_LAYER_UNDO_REDO_VISIBILITY = 3
};
