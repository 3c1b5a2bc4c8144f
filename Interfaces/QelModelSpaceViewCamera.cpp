// QelModelSpaceView: the canvas set-up, the camera of each view type and of a
// viewport, the view combo box, zoom to extents and the fit of a box, the
// interaction tool and the refreshes the canvas manager asks of every view.
#include "Interfaces/QelModelSpaceView.h"

#include "Application/QelLogWriter.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelGrid.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewport.h"
#include "Interfaces/QelCrossLineWidget.h"
#include "Interfaces/QelInteractorStyle.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <vtkCamera.h>
#include <vtkOrientationMarkerWidget.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

QelProject *ActiveProjectModelSpaceViewCamera()
{
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    return projects ? projects->GetActiveProject() : nullptr;
}

// The combo boxes' lists live with the canvas manager; a manager made here
// would have no parent for its views.
QelCanvasManager *ExistingCanvasManager()
{
    return QelCanvasManager::Exists() ? QelCanvasManager::GetCanvasManager(nullptr) : nullptr;
}

struct DefaultCamera {
    double position[3];
    double viewUp[3];
    double focalPoint[3];
    // Isometric views turn about the view-up and keep up and focal point.
    bool isometric;
    double azimuth;
    double planeNormal[3];
};

// Indexed by QEL_VIEW_TYPES.
const DefaultCamera kDefaultCameras[] = {
    {{50, 50, 50}, {}, {}, true, 180, {0, 0, 1}},
    {{10, 0, 40}, {0, 1, 0}, {10, 0, 0}, false, 0, {0, 0, 1}},
    {{10, 0, -40}, {0, -1, 0}, {10, 0, 0}, false, 0, {0, 0, 1}},
    {{40, 0, 0}, {0, 0, 1}, {0, 0, 0}, false, 0, {-1, 0, 0}},
    {{-40, 0, 0}, {0, 0, 1}, {0, 0, 0}, false, 0, {-1, 0, 0}},
    {{10, -40, 0}, {0, 0, 1}, {10, 0, 0}, false, 0, {0, 1, 0}},
    {{10, 40, 0}, {0, 0, 1}, {10, 0, 0}, false, 0, {0, 1, 0}},
    {{5, 0, 40}, {-1, 0, 0}, {5, 0, 0}, false, 0, {0, 0, 1}},
    {{50, 50, 50}, {}, {}, true, 90, {0, 0, 1}},
    {{50, 50, 50}, {}, {}, true, 0, {0, 0, 1}},
    {{50, 50, 50}, {}, {}, true, -90, {0, 0, 1}},
};

} // namespace

bool QelModelSpaceView::InitializeCanvas(QEL_CANVAS_POSITION position)
{
    canvasPosition = position;
    QelProject *project = ActiveProjectModelSpaceViewCamera();
    if (!project) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Project is null"));
        return false;
    }
    delete grid;
    grid = new QelGrid;
    if (project->gridLimits) {
        QelGridLimits *property = grid->GetProperty();
        property->viewportWidth = project->gridLimits->viewportWidth;
        property->viewportHeight = project->gridLimits->viewportHeight;
        property->referenceWidth = project->gridLimits->referenceWidth;
        property->referenceHeight = project->gridLimits->referenceHeight;
    }
    grid->GetProperty()->viewType = viewType;
    for (vtkActor *actor : grid->GetViewPort1ActorList()) {
        if (actor)
            currentRenderer->AddActor(actor);
    }
    UpdateViewPort(currentRenderer);
    RequestRender();
    return true;
}

void QelModelSpaceView::UpdateViewPort(vtkRenderer *renderer, bool)
{
    QelLogWriter::GetWriter()->WriteLog(
        QEL_LOG_DEBUG, QStringLiteral("Update camera properties... Method QelModelSpaceView::UpdateViewPort Start"));
    if (!renderer)
        return;
    interactorStyle->SetEnableViewRotation(true);
    vtkCamera *camera = renderer->GetActiveCamera();
    ResetCameraDefaults(camera);

    QelProject *project = ActiveProjectModelSpaceViewCamera();
    if (const QelViewport *viewport = currentViewSettings) {
        PlaceCamera(camera, *viewport);
        // A turned camera stays where the orbit took it.
        if (!viewport->isPerspectiveView)
            camera->SetDistance(viewport->zoomRatio);
        const double origin[3] = {viewport->viewReferencePlaneOriginX, viewport->viewReferencePlaneOriginY,
                                  viewport->viewReferencePlaneOriginZ};
        const double normal[3] = {viewport->viewReferencePlaneNormalX, viewport->viewReferencePlaneNormalY,
                                  viewport->viewReferencePlaneNormalZ};
        interactorStyle->SetReferencePlaneParameter(origin, normal);
        if (project && project->projectSettings)
            camera->SetParallelProjection(project->projectSettings->viewProjection != 0);
        if (viewport->isPerspectiveView) {
            const double groundOrigin[3] = {0.0, 0.0, 0.0};
            const double up[3] = {0.0, 0.0, 1.0};
            interactorStyle->SetReferencePlaneParameter(groundOrigin, up);
        }
        camera->OrthogonalizeViewUp();
    } else {
        camera->SetPosition(0.0, 50.0, 0.0);
        camera->SetViewUp(0.0, 0.0, 1.0);
        camera->SetFocalPoint(0.0, 0.0, 0.0);
        if (viewType >= QEL_VIEW_TYPES_ISOMETRIC_1 && viewType <= QEL_VIEW_TYPES_ISOMETRIC_4) {
            const DefaultCamera &standard = kDefaultCameras[viewType];
            camera->SetPosition(standard.position);
            if (standard.isometric) {
                camera->Azimuth(standard.azimuth);
                camera->OrthogonalizeViewUp();
            } else {
                camera->SetViewUp(standard.viewUp);
                camera->SetFocalPoint(standard.focalPoint);
            }
            const double origin[3] = {0.0, 0.0, 0.0};
            interactorStyle->SetReferencePlaneParameter(origin, standard.planeNormal);
        }
    }

    UpdateGrid();
    if (viewType == QEL_VIEW_TYPES_TOP_1 || viewType == QEL_VIEW_TYPES_TOP_2)
        interactorStyle->lastElevationStep = 0.1;
    else if (viewType == QEL_VIEW_TYPES_BOTTOM)
        interactorStyle->lastElevationStep = -0.1;

    // The standard isometric views are framed anew each time; every other
    // viewport keeps its stored zoom.
    bool defaultIsometric = false;
    if (currentViewSettings && project && project->viewManager) {
        const QelViewManager *views = project->viewManager;
        const QString &id = currentViewSettings->cameraViewId;
        // Before the standard views are made their ids are empty.
        defaultIsometric = !id.isEmpty()
            && (id == views->getIdOfDefaultIsoView() || id == views->getIdOfDefaultIsoView1()
                || id == views->getIdOfDefaultIsoView2() || id == views->getIdOfDefaultIsoView3());
    }
    if (defaultIsometric)
        renderer->ResetCamera();
    else
        renderer->ResetCameraClippingRange();
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Method QelModelSpaceView::UpdateViewPort End"));
    RequestRender();
}

void QelModelSpaceView::ResetCameraDefaults(vtkCamera *camera)
{
    camera->SetClippingRange(1.0, 1000.0);
    camera->ParallelProjectionOn();
    camera->SetParallelScale(10.0);
    camera->Azimuth(0.0);
    camera->Yaw(0.0);
    camera->Roll(0.0);
    camera->SetDistance(40.0);
    camera->OrthogonalizeViewUp();
}

void QelModelSpaceView::PlaceCamera(vtkCamera *camera, const QelViewport &viewport)
{
    camera->SetPosition(viewport.cameraX, viewport.cameraY, viewport.cameraZ);
    camera->SetViewUp(viewport.viewCameraViewUpVectorX, viewport.viewCameraViewUpVectorY,
                      viewport.viewCameraViewUpVectorZ);
    camera->SetFocalPoint(viewport.cameraFocalPointX, viewport.cameraFocalPointY, viewport.cameraFocalPointZ);
    camera->Azimuth(viewport.cameraViewAzimuth);
    camera->SetParallelScale(viewport.cameraParallelScale);
}

void QelModelSpaceView::UpdateProjection(const bool &)
{
    UpdateViewPort(currentRenderer);
}

void QelModelSpaceView::onViewportComboChanged(int index)
{
    QelProject *project = ActiveProjectModelSpaceViewCamera();
    QelCanvasManager *canvases = ExistingCanvasManager();
    if (!project || !project->viewManager || !canvases || canvases->viewIds.isEmpty())
        return;
    index = std::max(index, 0);
    if (index >= canvases->viewIds.size())
        return;
    QelViewport *viewport = project->viewManager->GetViewportSettings(canvases->viewIds.at(index));
    if (!viewport)
        return;
    viewType = viewport->cameraViewType;
    interactorStyle->SetZoomControlValue(2);
    if (currentViewSettings && currentViewSettings->isUnsavedView && !viewport->isUnsavedView) {
        // The receiver deletes the unsaved view: the view must not point at it.
        currentViewSettings = nullptr;
        emit deleteUnsavedView(canvasPosition);
    }
    currentViewSettings = viewport;
    UpdateViewPort(currentRenderer);
    emit viewPointChangedInCombo(currentViewSettings, canvasPosition);
    if (viewport->isStandardView)
        ZoomToExtents();
    RequestRender();
}

void QelModelSpaceView::SetViewportSettings(QelViewport *viewport)
{
    if (!viewport) {
        currentViewSettings = nullptr;
        if (viewComboBox) {
            const QSignalBlocker quiet(viewComboBox);
            viewComboBox->setCurrentIndex(-1);
        }
        return;
    }
    viewType = viewport->cameraViewType;
    if (viewComboBox) {
        // Only the entry follows: the combo box's own slot would show the
        // viewport a second time.
        const QSignalBlocker quiet(viewComboBox);
        QelCanvasManager *canvases = ExistingCanvasManager();
        // By id: names may repeat, the ids run parallel to the entries.
        viewComboBox->setCurrentIndex(canvases ? canvases->viewIds.indexOf(viewport->cameraViewId) : -1);
    }
    currentViewSettings = viewport;
    UpdateViewPort(currentRenderer);
}

void QelModelSpaceView::ReflectCameraSettingsInViewObj(QelViewport *viewport, bool checkOrientation)
{
    if (!viewport)
        return;
    vtkCamera *camera = currentRenderer->GetActiveCamera();
    auto storePosition = [viewport](const double *p) {
        viewport->cameraX = float(p[0]);
        viewport->cameraY = float(p[1]);
        viewport->cameraZ = float(p[2]);
    };
    storePosition(camera->GetPosition());
    const double *up = camera->GetViewUp();
    viewport->viewCameraViewUpVectorX = float(up[0]);
    viewport->viewCameraViewUpVectorY = float(up[1]);
    viewport->viewCameraViewUpVectorZ = float(up[2]);
    const double *focal = camera->GetFocalPoint();
    viewport->cameraFocalPointX = float(focal[0]);
    viewport->cameraFocalPointY = float(focal[1]);
    viewport->cameraFocalPointZ = float(focal[2]);
    // The position now holds the turn.
    viewport->cameraViewAzimuth = 0.0;
    if (!checkOrientation)
        return;

    const double *orientation = camera->GetOrientation();
    bool aligned = false;
    for (int i = 0; i < 3; ++i)
        aligned = aligned || std::fmod(float(orientation[i]), 90.0f) == 0.0f;
    if (aligned) {
        if (viewport->isPerspectiveView) {
            viewport->isPerspectiveView = false;
            UpdateViewPort(currentRenderer);
        }
        return;
    }
    if (viewport->isPerspectiveView)
        return;
    viewport->isPerspectiveView = true;
    // Far out along the view's own axis, beyond the model, so that the
    // turned view looks on from outside.
    const double h = camera->GetParallelScale();
    double position[3];
    camera->GetPosition(position);
    switch (viewType) {
    case QEL_VIEW_TYPES_TOP_1: position[2] = h + 1000.0; break;
    case QEL_VIEW_TYPES_BOTTOM: position[2] = -1000.0 - h; break;
    case QEL_VIEW_TYPES_FRONT: position[0] = h + 1243.0; break;
    case QEL_VIEW_TYPES_BACK: position[0] = -1243.0 - h; break;
    case QEL_VIEW_TYPES_RIGHT: position[1] = h + 1443.0; break;
    case QEL_VIEW_TYPES_LEFT: position[1] = -1443.0 - h; break;
    default: break;
    }
    storePosition(position);
    camera->SetPosition(position);
    UpdateViewPort(currentRenderer);
}

QelViewport *QelModelSpaceView::GetCapturedViewSettings()
{
    if (!currentViewSettings)
        return nullptr;
    auto *captured = new QelViewport(currentViewSettings->cameraViewType, QString());
    captured->DeepCopy(*currentViewSettings);
    vtkCamera *camera = currentRenderer->GetActiveCamera();
    const double *position = camera->GetPosition();
    const double *up = camera->GetViewUp();
    const double *focal = camera->GetFocalPoint();
    captured->cameraX = float(position[0]);
    captured->cameraY = float(position[1]);
    captured->cameraZ = float(position[2]);
    captured->viewCameraViewUpVectorX = float(up[0]);
    captured->viewCameraViewUpVectorY = float(up[1]);
    captured->viewCameraViewUpVectorZ = float(up[2]);
    captured->cameraFocalPointX = float(focal[0]);
    captured->cameraFocalPointY = float(focal[1]);
    captured->cameraFocalPointZ = float(focal[2]);
    captured->cameraParallelScale = camera->GetParallelScale();
    captured->zoomRatio = camera->GetDistance();
    captured->cameraViewAzimuth = 0.0;
    return captured;
}

void QelModelSpaceView::ZoomToExtents()
{
    if (QelProject *project = ActiveProjectModelSpaceViewCamera()) {
        double bounds[6] = {DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX};
        QelVenueLimiter *limiter = QelVenueLimiter::GetLimiterInstance();
        if (zoomAll) {
            limiter->GetUserDefinedLimits(bounds);
        } else {
            if (project->layerManager)
                project->layerManager->CalculateOveralAABB(bounds);
            if (bounds[0] == DBL_MAX)
                limiter->GetUserDefinedLimits(bounds);
        }
        zoomAll = false;
        ApplyZoomLimits(bounds);
    }
    currentRenderer->ResetCameraClippingRange();
    UpdateGrid();
    UpdateSelectedObjects();
    RequestRender();
}

void QelModelSpaceView::ApplyZoomLimits(double *bounds, bool boxOnly)
{
    const int *size = currentRenderer->GetSize();
    const int *origin = currentRenderer->GetOrigin();
    const double width = size[0], height = size[1];
    const double left = origin[0], bottom = origin[1];
    // A small box beside props that span the venue would show as a pixel or
    // two, too few to zoom from.
    if (boxOnly && bounds[0] <= bounds[1] && bounds[2] <= bounds[3] && bounds[4] <= bounds[5])
        currentRenderer->ResetCamera(bounds);
    else
        currentRenderer->ResetCamera();
    // Display positions mean nothing in a renderer without pixels.
    if (size[0] <= 0 || size[1] <= 0)
        return;
    int boxWidth = 0, boxHeight = 0;
    GetWidthAndHeightOfBoundingBox(bounds, &boxWidth, &boxHeight);

    auto toWorld = [this](double x, double y, double *world) {
        currentRenderer->SetDisplayPoint(x, y, 0.0);
        currentRenderer->DisplayToWorld();
        const double *point = currentRenderer->GetWorldPoint();
        const double w = point[3] != 0.0 ? point[3] : 1.0;
        for (int i = 0; i < 3; ++i)
            world[i] = point[i] / w;
    };
    double boxCentre[3], viewCentre[3];
    toWorld((boundingBoxLimits[0] + boundingBoxLimits[2]) / 2.0, (boundingBoxLimits[1] + boundingBoxLimits[3]) / 2.0,
            boxCentre);
    toWorld(left + width / 2.0, bottom + height / 2.0, viewCentre);

    vtkCamera *camera = currentRenderer->GetActiveCamera();
    double position[3], focal[3];
    camera->GetPosition(position);
    camera->GetFocalPoint(focal);
    for (int i = 0; i < 3; ++i) {
        position[i] += boxCentre[i] - viewCentre[i];
        focal[i] += boxCentre[i] - viewCentre[i];
    }
    camera->SetPosition(position);
    camera->SetFocalPoint(focal);
    // A box that shows as a single pixel has nothing to fill the view with.
    if (camera->GetParallelProjection() && (boxWidth > 0 || boxHeight > 0))
        camera->Zoom(std::min(height / (boxHeight + 2), width / (boxWidth + 2)));
}

void QelModelSpaceView::GetWidthAndHeightOfBoundingBox(double *bounds, int *width, int *height)
{
    std::fill(boundingBoxLimits, boundingBoxLimits + 4, 0.0);
    const double x[2] = {bounds[0], bounds[1]};
    const double y[2] = {bounds[2], bounds[3]};
    const double z[2] = {bounds[4], bounds[5]};
    for (int i = 0; i < 2; ++i) {
        GetDisplayPoints(x[i], y[0], z[0]);
        GetDisplayPoints(x[i], y[1], z[1]);
        GetDisplayPoints(x[i], y[0], z[1]);
        GetDisplayPoints(x[i], y[1], z[0]);
    }
    *width = int(boundingBoxLimits[2] - boundingBoxLimits[0]);
    *height = int(boundingBoxLimits[3] - boundingBoxLimits[1]);
}

void QelModelSpaceView::GetDisplayPoints(double x, double y, double z)
{
    currentRenderer->SetWorldPoint(x, y, z, 1.0);
    currentRenderer->WorldToDisplay();
    const double *display = currentRenderer->GetDisplayPoint();
    // x in slots 0 and 2, y in slots 1 and 3.
    for (int axis = 0; axis < 2; ++axis) {
        double &smallest = boundingBoxLimits[axis];
        double &largest = boundingBoxLimits[axis + 2];
        if (smallest == 0.0 && largest == 0.0)
            smallest = largest = display[axis];
        smallest = std::min(smallest, display[axis]);
        largest = std::max(largest, display[axis]);
    }
}

void QelModelSpaceView::SetCurrentTool(const QelTools &tool)
{
    if (modelspaceViewName == QLatin1String("PreviewForObjectSettings")) {
        // The object-settings preview only navigates.
        if (tool >= QEL_TOOLS_PAN && tool <= QEL_TOOLS_ZOOM_OUT)
            interactorStyle->SetCurrentTool(tool);
    } else {
        switch (tool) {
        case QEL_TOOLS_PAN:
        case QEL_TOOLS_ORBIT:
        case QEL_TOOLS_ZOOM_IN:
        case QEL_TOOLS_ZOOM_OUT:
        case QEL_TOOLS_MOVE:
        case QEL_TOOLS_ROTATE:
        case QEL_TOOLS_MIRROR:
        case QEL_TOOLS_ALIGN:
        case QEL_TOOLS_SELECT:
        case QEL_TOOLS_SUBTRACT:
            break;
        default:
            // Tools that do not act on the selection drop its highlight.
            ClearHighlighetedPrimitives();
            break;
        }
        QelProject *project = ActiveProjectModelSpaceViewCamera();
        if (project && project->layerManager) {
            for (const QString &id : project->getPickedIdList()) {
                QelObject *object = project->layerManager->GetObjectWithId(id);
                auto *actor = object ? QelActor::SafeDownCast(object->GetActor()) : nullptr;
                if (actor && actor->GetAxisIndicator())
                    actor->GetAxisIndicator()->SetTool(tool);
            }
        }
        interactorStyle->SetCurrentTool(tool);
    }
    crossLineWidget->Restart(tool == QEL_TOOLS_PAN || tool == QEL_TOOLS_ORBIT);
    RequestRender();
}

void QelModelSpaceView::ClearHighlighetedObjectsOnLayer(QString layerName)
{
    QelProject *project = ActiveProjectModelSpaceViewCamera();
    if (project && project->layerManager) {
        if (QelLayer *layer = project->layerManager->GetLayerWithName(layerName.toStdString())) {
            for (const QString &id : project->getPickedIdList()) {
                if (QelObject *object = layer->GetObjectWithId(id))
                    object->Highlight(false, false);
            }
        }
    }
    ReleaseViewHighlights();
}

void QelModelSpaceView::ReleaseViewHighlights()
{
    if (currentActor) {
        currentActor->SetGripper(0);
        currentActor = nullptr;
    }
    RemoveVertexHighlight();
    emit objectsHighlighted();
    RequestRender();
}

void QelModelSpaceView::RemoveVertexHighlight()
{
    if (!vertexHighlightActor)
        return;
    currentRenderer->RemoveActor(vertexHighlightActor);
    vertexHighlighted = false;
    vertexHighlightActor->Delete();
    vertexHighlightActor = nullptr;
}

void QelModelSpaceView::UpdateSelectedObjects()
{
    QelProject *project = ActiveProjectModelSpaceViewCamera();
    if (!project || !interactorStyle)
        return;
    // The previews of object settings and beam control keep their handles.
    if (modelspaceViewName != QLatin1String("PreviewForObjectSettings")
        && modelspaceViewName != QLatin1String("PreviewForBeamControl")) {
        interactorStyle->UpdateDynamicScaleFactor();
        project->UpdateAxesIndicatorSize(interactorStyle->GetDynamicScaleFactor());
    }
    RequestRender();
}

void QelModelSpaceView::UpdateAxis(bool visible)
{
    if (!grid)
        return;
    grid->setAxisVisibility(visible);
    grid->Update({interactor()}, false);
}

void QelModelSpaceView::AddActor(vtkActor *actor, const bool &resetCamera, const bool &noRender)
{
    if (currentRenderer && actor) {
        // Looked up, not searched: the pick list is a linked list.
        if (pickListed.insert(actor).second) {
            pickList->AddItem(actor);
            AddToRenderer(actor);
            if (canvasPosition == QEL_CANVAS_POSITION_FIRST) {
                if (auto *sceneActor = QelActor::SafeDownCast(actor))
                    emit actorAdded(sceneActor);
            }
        }
        if (!noRender) {
            if (resetCamera)
                currentRenderer->ResetCamera();
            else
                currentRenderer->ResetCameraClippingRange();
        }
    }
    if (!noRender)
        RequestRender();
}
