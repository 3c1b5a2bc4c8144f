// The stored camera of one named view: its view type, id and display name,
// zoom, and whether it is one of the standard views, a perspective one or an
// unsaved view that follows the user's camera in one canvas. Made and owned by
// the project's view manager; model views show one at a time and never own
// it. Plain record; GUI thread only.
#pragma once

#include "Interfaces/QelViewTypes.h"

#include <QString>

class QelViewport
{
public:
    // The id and the display name both start as name.
    QelViewport(QEL_VIEW_TYPES type, const QString &name)
        : cameraViewType(type)
        , cameraViewId(name)
        , cameraViewName(name)
    {
    }

    // Camera distance, applied unless the viewport is a perspective one.
    double zoomRatio = 10.0;
    QEL_VIEW_TYPES cameraViewType;
    QString cameraViewId;
    QString cameraViewName;
    double cameraParallelScale = 10.0;
    bool isUnsavedView = false;
    // Built-in views keep their zoom: they are fitted to the extents whenever shown.
    bool isStandardView = true;
    bool isPerspectiveView = false;
};
