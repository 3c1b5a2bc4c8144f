// Enumerations shared by the scene objects, their actors, the move/rotate/scale
// handle and the project: object kinds, actor properties, representations,
// mirror axes and scale constraints. Values are stored in project files.
#pragma once

// With a fixed underlying type every int a file or a caller gives is a value
// of the type, which the switches' defaults answer (without one an unlisted
// value is undefined behaviour).
enum QEL_OBJECT_TYPE : int {
    QEL_DXF_MODEL = 0,
    QEL_CUBOID = 2,
    QEL_CYLINDER = 5,
    QEL_RECTANGLE = 6,
    QEL_HALF_OCTAGON = 9,
    QEL_TRAPEZOID = 11,
    QEL_ELLIPSE = 15,
    QEL_LISTENING_OBJECT = 17,
    QEL_MODIFIED_OBJECT = 18,
    QEL_GROUPED_OBJECT = 19,
    QEL_SYSTEM_OBJECT = 20,
    QEL_FREE_DRAW = 23,
    QEL_SKP_MODEL = 24,
    QEL_GROUPED_SYSTEM_OBJECT = 25,
    QEL_UNSPECIFIED_OBJECT = 26
};

enum QEL_ACTOR_PROPERTY {
    QEL_ACTOR_LOCK = 0,
    QEL_ACTOR_VISIBILITY = 1,
    QEL_ACTOR_GRIPPER = 2,
    QEL_ACTOR_ID = 3,
    QEL_ACTOR_ROTATION = 4,
    QEL_ACTOR_TRANSFORM = 5,
    QEL_ACTOR_SCALE = 6,
    QEL_ACTOR_REFERENCE_POINT = 7
};

enum QEL_ACTOR_REPRESENTATION {
    QEL_WIREFRAME = 0,
    QEL_SURFACE = 1
};

enum QEL_Mirror_Axis {
    QEL_MIRROR_X = 0,
    QEL_MIRROR_Y = 1,
    QEL_MIRROR_Z = 2
};

// The axis of an alignment; any other value acts as x.
enum QEL_Align_Axis {
    QEL_ALIGN_X = 0,
    QEL_ALIGN_Y = 1,
    QEL_ALIGN_Z = 2
};

// How the move/rotate/scale handle may scale an object: 0 freely per axis,
// 1 x and y together (cylinder, half-octagon), 4 for free drawings, modified
// objects and groups.
enum QEL_SCALE_CONSTRAINTS {
    QEL_SCALE_FREE = 0,
    QEL_SCALE_XY_TOGETHER = 1,
    QEL_SCALE_GROUP = 4
};

enum QEL_SPEAKER_TYPE {
    QEL_SPEAKER_FLOWN = 0,
    QEL_SPEAKER_GROUND_STACKED = 1,
    QEL_SPEAKER_POINT_SOURCE = 2,
    QEL_SPEAKER_N_POINT_SOURCE = 3,
    QEL_SPEAKER_SINGLE = 4,
    QEL_SPEAKER_GRADIENT = 5,
    QEL_SPEAKER_MICROPHONE = 6
};

// Prediction state of a face: 1 makes it a listening surface (a prediction
// plane), any other value does not.
enum QEL_FACE_PREDICTION_STATE {
    QEL_NOT_LISTENING_SURFACE = 0,
    QEL_LISTENING_SURFACE = 1
};

// Through state of a face. 1, the default, lets sound and centre lines pass
// the face; 0 makes the face a through surface: it is drawn, and centre lines
// stop on it.
enum QEL_FACE_THROUGH_STATE {
    QEL_THROUGH_SURFACE = 0,
    QEL_PASSES_THROUGH = 1
};

// What a listening- or through-surface actor is asked to do in its view.
enum QEL_LS_OPERATION {
    QEL_LS_OPERATION_ADD = 1,
    QEL_LS_OPERATION_REMOVE = 2
};
