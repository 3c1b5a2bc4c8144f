// The standard camera a model view or viewport starts from. Plain integer
// values stored in project files; 0 and 8 to 10 are the isometric views, 1 to
// 7 the plan and elevation views; values above 10 select no default camera.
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
