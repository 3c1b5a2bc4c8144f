#include "Graphics/QelViewport.h"

#include "Graphics/QelCameraObject.h"

#include <QVector3D>

namespace {

// Plan and elevation views, types 1 to 7.
const double topViewCameraPosition[3] = {10, 0, 40};
const double topViewCameraFocalPoint[3] = {10, 0, 0};
const double topViewCameraViewUpVector[3] = {0, 1, 0};
const double bottomViewCameraPosition[3] = {10, 0, -40};
const double bottomViewCameraFocalPoint[3] = {10, 0, 0};
const double bottomViewCameraViewUpVector[3] = {0, -1, 0};
const double frontViewCameraPosition[3] = {40, 0, 0};
const double frontViewCameraFocalPoint[3] = {0, 0, 0};
const double frontViewCameraViewUpVector[3] = {0, 0, 1};
const double backViewCameraPosition[3] = {-40, 0, 0};
const double backViewCameraFocalPoint[3] = {0, 0, 0};
const double backViewCameraViewUpVector[3] = {0, 0, 1};
const double leftViewCameraPosition[3] = {10, -40, 0};
const double leftViewCameraFocalPoint[3] = {10, 0, 0};
const double leftViewCameraViewUpVector[3] = {0, 0, 1};
const double rightViewCameraPosition[3] = {10, 40, 0};
const double rightViewCameraFocalPoint[3] = {10, 0, 0};
const double rightViewCameraViewUpVector[3] = {0, 0, 1};
const double topView1CameraPosition[3] = {5, 0, 40};
const double topView1CameraFocalPoint[3] = {5, 0, 0};
const double topView1CameraViewUpVector[3] = {-1, 0, 0};

const double *const PLAN_TRIPLES[7][3] = {
    {topViewCameraPosition, topViewCameraFocalPoint, topViewCameraViewUpVector},
    {bottomViewCameraPosition, bottomViewCameraFocalPoint, bottomViewCameraViewUpVector},
    {frontViewCameraPosition, frontViewCameraFocalPoint, frontViewCameraViewUpVector},
    {backViewCameraPosition, backViewCameraFocalPoint, backViewCameraViewUpVector},
    {leftViewCameraPosition, leftViewCameraFocalPoint, leftViewCameraViewUpVector},
    {rightViewCameraPosition, rightViewCameraFocalPoint, rightViewCameraViewUpVector},
    {topView1CameraPosition, topView1CameraFocalPoint, topView1CameraViewUpVector},
};

// Reference-plane normal and azimuth of types 0 to 10.
const float NORMALS[11][3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1},  {-1, 0, 0}, {-1, 0, 0}, {0, 1, 0},
                              {0, 1, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1},  {0, 0, 1}};
const double AZIMUTHS[11] = {180, 0, 0, 0, 0, 0, 0, 0, 90, 0, -90};

bool IsStandardType(QEL_VIEW_TYPES type)
{
    return type >= QEL_VIEW_TYPES_ISOMETRIC_1 && type <= QEL_VIEW_TYPES_ISOMETRIC_4;
}

bool IsIsometric(QEL_VIEW_TYPES type)
{
    return type == QEL_VIEW_TYPES_ISOMETRIC_1 || type >= QEL_VIEW_TYPES_ISOMETRIC_2;
}

} // namespace

QelViewport::QelViewport(QEL_VIEW_TYPES type, const QString &name)
    : cameraViewType(type)
    , cameraViewId(name)
    , cameraViewName(name)
{
    SetDefaultAzimuth(type);
    SetDefaultCameraPosition(type);
    SetDefaultOriginAndNormal(type);
}

QelViewport::~QelViewport()
{
    delete viewMarker;
}

void QelViewport::SetDefaultAzimuth(QEL_VIEW_TYPES type)
{
    if (IsStandardType(type))
        cameraViewAzimuth = AZIMUTHS[type];
}

void QelViewport::SetDefaultCameraPosition(QEL_VIEW_TYPES type)
{
    cameraX = 0.0f;
    cameraY = 50.0f;
    cameraZ = 0.0f;
    viewCameraViewUpVectorX = 0.0f;
    viewCameraViewUpVectorY = 0.0f;
    viewCameraViewUpVectorZ = 1.0f;
    if (!IsStandardType(type))
        return;
    if (IsIsometric(type)) {
        cameraX = cameraY = cameraZ = 50.0f;
        return;
    }
    const double *const *t = PLAN_TRIPLES[type - 1];
    cameraX = static_cast<float>(t[0][0]);
    cameraY = static_cast<float>(t[0][1]);
    cameraZ = static_cast<float>(t[0][2]);
    cameraFocalPointX = static_cast<float>(t[1][0]);
    cameraFocalPointY = static_cast<float>(t[1][1]);
    cameraFocalPointZ = static_cast<float>(t[1][2]);
    viewCameraViewUpVectorX = static_cast<float>(t[2][0]);
    viewCameraViewUpVectorY = static_cast<float>(t[2][1]);
    viewCameraViewUpVectorZ = static_cast<float>(t[2][2]);
}

void QelViewport::SetDefaultOriginAndNormal(QEL_VIEW_TYPES type)
{
    if (!IsStandardType(type))
        return;
    viewReferencePlaneOriginX = viewReferencePlaneOriginY = viewReferencePlaneOriginZ = 0.0f;
    viewReferencePlaneNormalX = NORMALS[type][0];
    viewReferencePlaneNormalY = NORMALS[type][1];
    viewReferencePlaneNormalZ = NORMALS[type][2];
}

void QelViewport::DeepCopy(const QelViewport &o)
{
    zoomRatio = o.zoomRatio;
    cameraFocalPointX = o.cameraFocalPointX;
    cameraFocalPointY = o.cameraFocalPointY;
    cameraFocalPointZ = o.cameraFocalPointZ;
    cameraPositionX = o.cameraPositionX;
    cameraPositionY = o.cameraPositionY;
    cameraPositionZ = o.cameraPositionZ;
    cameraUpX = o.cameraUpX;
    cameraUpY = o.cameraUpY;
    cameraUpZ = o.cameraUpZ;
    cameraViewType = o.cameraViewType;
    cameraParallelScale = o.cameraParallelScale;
    yAxesColor = o.yAxesColor;
    xAxesColor = o.xAxesColor;
    zAxesColor = o.zAxesColor;
    isPerspectiveView = o.isPerspectiveView;
    viewportMinimumX = o.viewportMinimumX;
    viewportMinimumY = o.viewportMinimumY;
    viewportMaximumX = o.viewportMaximumX;
    viewportMaximumY = o.viewportMaximumY;
    centralAxesXScale = o.centralAxesXScale;
    centralAxesYScale = o.centralAxesYScale;
    centralAxesZScale = o.centralAxesZScale;
    cameraViewAzimuth = o.cameraViewAzimuth;
    cameraX = o.cameraX;
    cameraY = o.cameraY;
    cameraZ = o.cameraZ;
    viewCameraViewUpVectorX = o.viewCameraViewUpVectorX;
    viewCameraViewUpVectorY = o.viewCameraViewUpVectorY;
    viewCameraViewUpVectorZ = o.viewCameraViewUpVectorZ;
    layerInactiveDefaultColor = o.layerInactiveDefaultColor;
    viewReferencePlaneOriginX = o.viewReferencePlaneOriginX;
    viewReferencePlaneOriginY = o.viewReferencePlaneOriginY;
    viewReferencePlaneOriginZ = o.viewReferencePlaneOriginZ;
    viewReferencePlaneNormalX = o.viewReferencePlaneNormalX;
    viewReferencePlaneNormalY = o.viewReferencePlaneNormalY;
    viewReferencePlaneNormalZ = o.viewReferencePlaneNormalZ;
    defaultGridCellWidth = o.defaultGridCellWidth;
    defaultGridCellHeight = o.defaultGridCellHeight;
    defaultPrimitiveSize = o.defaultPrimitiveSize;
    gridDefaultColor = o.gridDefaultColor;
    gridYAxisColor = o.gridYAxisColor;
    gridZAxisColor = o.gridZAxisColor;
    gridXAxisColor = o.gridXAxisColor;
    defaultPerspectiveGridXPos = o.defaultPerspectiveGridXPos;
    defaultPerspectiveGridYPos = o.defaultPerspectiveGridYPos;
    defaultPerspectiveGridZPos = o.defaultPerspectiveGridZPos;
    defaultPerspectiveGridWidth = o.defaultPerspectiveGridWidth;
    defaultPerspectiveGridHeight = o.defaultPerspectiveGridHeight;
    zAxisHieght = o.zAxisHieght;
    zAxisStartZ = o.zAxisStartZ;
    if (viewMarker) {
        viewMarker->SetupGeometry(QVector3D(cameraX, cameraY, cameraZ),
                                  QVector3D(cameraFocalPointX, cameraFocalPointY, cameraFocalPointZ),
                                  viewMarker->GetFieldOfVision(), viewMarker->GetNearPlane(),
                                  viewMarker->GetFarPlane());
    }
}

void QelViewport::SetViewMarker(QelCameraObject *marker)
{
    if (marker == viewMarker)
        return;
    delete viewMarker;
    viewMarker = marker;
}
