// The side of a plot an axis sits on, and the gesture that changed an axis's
// range; both travel in the plot's signals.
#pragma once

#include <QMetaType>

enum PlotAxes {
    BottomXAxis = 0,
    TopXAxis = 1,
    LeftYAxis = 2,
    RightYAxis = 3
};

enum MouseEvent {
    MouseWheelZoom = 0,
    MouseDragPan = 1
};

Q_DECLARE_METATYPE(PlotAxes)
Q_DECLARE_METATYPE(MouseEvent)
