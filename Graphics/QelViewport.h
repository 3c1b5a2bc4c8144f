// The stored camera of one named view: where the camera stands and looks,
// which way is up, its zoom, the reference plane that picks are projected
// onto, and the grid and axis look of the view; also whether it is one of the
// standard views, a perspective one or an unsaved view that follows the
// user's camera in one canvas. Made and owned by the project's view manager;
// model views show one at a time and never own it. Owns its camera marker.
// GUI thread only.
#pragma once

#include "Graphics/QelViewTypes.h"

#include <QColor>
#include <QString>

class QelCameraObject;

class QelViewport
{
public:
    // The id and the display name both start as name; the camera, azimuth
    // and reference plane are those of the type's standard view.
    QelViewport(QEL_VIEW_TYPES type, const QString &name);
    ~QelViewport();
    QelViewport(const QelViewport &) = delete;
    QelViewport &operator=(const QelViewport &) = delete;

    // Nothing for a type outside the standard ones.
    void SetDefaultAzimuth(QEL_VIEW_TYPES type);
    // Resets the camera to (0, 50, 0) looking up z, then places it as the
    // type's standard view does; the isometric views keep their focal point.
    void SetDefaultCameraPosition(QEL_VIEW_TYPES type);
    // Origin (0, 0, 0) and the type's normal; nothing for another type.
    void SetDefaultOriginAndNormal(QEL_VIEW_TYPES type);
    // Every camera, grid and colour value of other; id, name, the unsaved
    // and standard flags and the marker stay. A marker is rebuilt at the new
    // camera.
    void DeepCopy(const QelViewport &other);

    QelCameraObject *GetViewMarker() const { return viewMarker; }
    // Takes ownership; the previous marker is deleted.
    void SetViewMarker(QelCameraObject *marker);

    // Camera distance, applied unless the viewport is a perspective one.
    double zoomRatio = 10.0;
    float cameraFocalPointX = 0.0f, cameraFocalPointY = 0.0f, cameraFocalPointZ = 0.0f;
    // Stored only.
    float cameraPositionX = 0.0f, cameraPositionY = 50.0f, cameraPositionZ = 0.0f;
    float cameraUpX = 0.0f, cameraUpY = 0.0f, cameraUpZ = 1.0f;
    QEL_VIEW_TYPES cameraViewType;
    QString cameraViewId;
    QString cameraViewName;
    QColor yAxesColor = QColor(0, 255, 0);
    QColor xAxesColor = QColor(255, 0, 0);
    QColor zAxesColor = QColor(0, 0, 255);
    // Stored only.
    double viewportMinimumX = 0.0, viewportMinimumY = 0.0;
    double viewportMaximumX = static_cast<double>(0.2f), viewportMaximumY = static_cast<double>(0.2f);
    double cameraParallelScale = 10.0;
    // Stored only.
    double centralAxesXScale = 1.0, centralAxesYScale = 1.0, centralAxesZScale = 1.0;
    // Degrees, turned about the view-up vector after the camera is placed.
    double cameraViewAzimuth = 0.0;
    float cameraX = 0.0f, cameraY = 50.0f, cameraZ = 0.0f;
    float viewCameraViewUpVectorX = 0.0f, viewCameraViewUpVectorY = 0.0f, viewCameraViewUpVectorZ = 1.0f;
    // Stored only.
    QColor layerInactiveDefaultColor;
    float viewReferencePlaneOriginX = 0.0f, viewReferencePlaneOriginY = 0.0f, viewReferencePlaneOriginZ = 0.0f;
    float viewReferencePlaneNormalX = 0.0f, viewReferencePlaneNormalY = 0.0f, viewReferencePlaneNormalZ = 0.0f;
    double defaultGridCellWidth = 1.0, defaultGridCellHeight = 1.0;
    float defaultPrimitiveSize = 10.0f;
    QColor gridDefaultColor = QColor(64, 64, 64);
    QColor gridYAxisColor = QColor(0, 255, 0);
    QColor gridZAxisColor = QColor(0, 0, 255);
    QColor gridXAxisColor = QColor(255, 0, 0);
    double defaultPerspectiveGridXPos = -20.0, defaultPerspectiveGridYPos = -50.0, defaultPerspectiveGridZPos = -20.0;
    double defaultPerspectiveGridWidth = 100.0, defaultPerspectiveGridHeight = 100.0;
    double zAxisHieght = 100.0, zAxisStartZ = -20.0;
    bool isUnsavedView = false;
    // Built-in views keep their zoom: they are fitted to the extents whenever shown.
    bool isStandardView = true;
    bool isPerspectiveView = false;

private:
    QelCameraObject *viewMarker = nullptr;
};
