// Plain integer enumerations of the model views, stored in project files or
// compared by number. QEL_VIEW_TYPES: the standard camera a model view or
// viewport starts from; 0 and 8 to 10 are the isometric views, 1 to 7 the plan
// and elevation views; values above 10 select no default camera.
#pragma once

enum QEL_VIEW_TYPES {
    QEL_VIEW_TYPES_ISOMETRIC_1 = 0,
    QEL_VIEW_TYPES_TOP_1 = 1,
    QEL_VIEW_TYPES_BOTTOM = 2,
    QEL_VIEW_TYPES_FRONT = 3,
    QEL_VIEW_TYPES_BACK = 4,
    QEL_VIEW_TYPES_LEFT = 5,
    QEL_VIEW_TYPES_RIGHT = 6,
    QEL_VIEW_TYPES_TOP_2 = 7,
    QEL_VIEW_TYPES_ISOMETRIC_2 = 8,
    QEL_VIEW_TYPES_ISOMETRIC_3 = 9,
    QEL_VIEW_TYPES_ISOMETRIC_4 = 10
};

// One step of drawing a free-draw outline, passed with the cursor position
// from the interactor style through the view to the project's current
// free-draw object. Close and stop end the drawing.
enum QEL_FREE_DRAW_OPERATIONS {
    QEL_FREE_DRAW_OPERATIONS_MOVE = 0,
    QEL_FREE_DRAW_OPERATIONS_ADD_POINT = 1,
    QEL_FREE_DRAW_OPERATIONS_CLOSE = 2,
    QEL_FREE_DRAW_OPERATIONS_STOP = 3,
    QEL_FREE_DRAW_OPERATIONS_START = 4
};
