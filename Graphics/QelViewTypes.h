// Plain integer enumerations of the model views, stored in project files or
// compared by number (ranges and masks over the numbers, so the numbering and
// its gaps are binding). QEL_VIEW_TYPES: the standard camera a model view or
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

// The interaction tool of a model view, held by its interactor style. 8, 19
// and 22 are never produced; 23 is not selectable, it only travels with a
// drawing-snap request.
enum QelTools {
    QEL_TOOLS_NONE = 0,
    QEL_TOOLS_PAN = 1,
    QEL_TOOLS_ORBIT = 2,
    QEL_TOOLS_ZOOM_IN = 3,
    QEL_TOOLS_ZOOM_OUT = 4,
    // The scale tool of the toolbar's move button.
    QEL_TOOLS_MOVE = 5,
    QEL_TOOLS_ROTATE = 6,
    QEL_TOOLS_MIRROR = 7,
    QEL_TOOLS_ALIGN = 9,
    QEL_TOOLS_TRIM = 10,
    QEL_TOOLS_SELECT_VERTEX = 11,
    QEL_TOOLS_SELECT = 12,
    QEL_TOOLS_CYLINDER = 13,
    QEL_TOOLS_CUBOID = 14,
    QEL_TOOLS_TRAPEZOID = 15,
    QEL_TOOLS_HALF_OCTAGON = 16,
    QEL_TOOLS_RECTANGLE = 17,
    QEL_TOOLS_ELLIPSE = 18,
    QEL_TOOLS_FREE_DRAW = 20,
    QEL_TOOLS_FREE_DRAW_ACTIVE = 21,
    QEL_TOOLS_SNAP = 23,
    QEL_TOOLS_DISTANCE_TAPE = 24,
    QEL_TOOLS_SUBTRACT = 25
};

// The place of a model view in the main window's view grid: 0 top left, 1 top
// right, 2 bottom left, 3 bottom right. Preview canvases use 0. 4 stands for
// no canvas at all (a view that no canvas shows).
enum QEL_CANVAS_POSITION {
    QEL_CANVAS_POSITION_FIRST = 0,
    QEL_CANVAS_POSITION_SECOND = 1,
    QEL_CANVAS_POSITION_THIRD = 2,
    QEL_CANVAS_POSITION_FOURTH = 3,
    QEL_CANVAS_POSITION_NONE = 4
};
