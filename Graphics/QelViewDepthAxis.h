// The axis a model view of a standard type looks along, which a point picked
// in it cannot tell: z for the isometric, top and bottom views, x for the
// front and back views, y for the left and right views; -1 for any other
// value. Plain function.
#pragma once

#include "Graphics/QelViewTypes.h"

inline int QelViewDepthAxis(int type)
{
    switch (type) {
    case QEL_VIEW_TYPES_ISOMETRIC_1:
    case QEL_VIEW_TYPES_TOP_1:
    case QEL_VIEW_TYPES_BOTTOM:
    case QEL_VIEW_TYPES_TOP_2:
    case QEL_VIEW_TYPES_ISOMETRIC_2:
    case QEL_VIEW_TYPES_ISOMETRIC_3:
    case QEL_VIEW_TYPES_ISOMETRIC_4:
        return 2;
    case QEL_VIEW_TYPES_FRONT:
    case QEL_VIEW_TYPES_BACK:
        return 0;
    case QEL_VIEW_TYPES_LEFT:
    case QEL_VIEW_TYPES_RIGHT:
        return 1;
    }
    return -1;
}
