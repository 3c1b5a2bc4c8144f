/*
 * Drives the camera of a model view: orbit, spin, pan and zoom about the cursor. A zoom step saves
 * the camera, finds the world point under the cursor, and then Dolly and PanToPoint rebuild the
 * camera from those saved values, so the order in ZoomStep matters. A camera observer keeps the
 * view-up from pointing below the horizon and records the outcome in a flag that all instances
 * share, as they share the clock. Without a CurrentRenderer the camera steps change nothing.
 */
#include "Interfaces/QelInteractorStyle.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelObject.h"

#include <QElapsedTimer>

#include <vtkActorCollection.h>
#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkDataSet.h>
#include <vtkMath.h>
#include <vtkObjectFactory.h>
#include <vtkPlane.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkUnsignedCharArray.h>

#include <cmath>

vtkStandardNewMacro(QelInteractorStyle);

bool QelInteractorStyle::isOrbitEnabled = true;
QelInteractorStyle::Clock QelInteractorStyle::clock;

QelInteractorStyle::QelInteractorStyle()
    : referencePlane(vtkPlane::New())
    , savedFrame(vtkUnsignedCharArray::New())
{
    // Queued connections and signal spies carry the enumerations by value.
    qRegisterMetaType<QelTools>();
    qRegisterMetaType<QEL_OBJECT_TYPE>();
    qRegisterMetaType<QEL_FREE_DRAW_OPERATIONS>();
    referencePlane->SetOrigin(0.0, 0.0, 0.0);
    referencePlane->SetNormal(0.0, 0.0, 1.0);
    viewUpGuard = vtkSmartPointer<vtkCallbackCommand>::New();
    viewUpGuard->SetCallback(&QelInteractorStyle::ViewUpGuard);
}

QelInteractorStyle::~QelInteractorStyle()
{
    referencePlane->Delete();
    savedFrame->Delete();
}

void QelInteractorStyle::SetClock(Clock replacement)
{
    clock = std::move(replacement);
}

// Time in milliseconds. A clock set through SetClock is used as it is, without the offset; setting
// an empty one brings back the monotonic timer.
qint64 QelInteractorStyle::Now()
{
    if (clock)
        return clock();
    static QElapsedTimer monotonic;
    if (!monotonic.isValid())
        monotonic.start();
    // Offset so that a first release right after start-up is never taken for
    // the second half of a double click with the zero initial time.
    return monotonic.elapsed() + 1000;
}

void QelInteractorStyle::SetCurrentTool(const QelTools &tool)
{
    if (tool == currentTool)
        return;
    // QEL_TOOLS_SELECT stands for the selection tool in use, so asking for it can make
    // QEL_TOOLS_SELECT_VERTEX current. Tools outside the switch leave the actors' flags as they
    // are.
    currentTool = tool == QEL_TOOLS_SELECT ? currentSelectionTool : tool;
    switch (currentTool) {
    case QEL_TOOLS_MOVE:
        SetTransformationOnActors(true, false, true);
        break;
    case QEL_TOOLS_ROTATE:
        SetTransformationOnActors(true, true, false);
        break;
    case QEL_TOOLS_MIRROR:
        SetTransformationOnActors(false, false, false);
        break;
    default:
        break;
    }
}

// Takes only the two selection tools and ignores others. The tool in currentTool stays as it is.
void QelInteractorStyle::SetCurrentSelectionTool(const QelTools &tool)
{
    if (tool != QEL_TOOLS_SELECT && tool != QEL_TOOLS_SELECT_VERTEX)
        return;
    previousSelectionTool = currentSelectionTool;
    currentSelectionTool = tool;
}

// Reaches just the actors in the renderer at this moment; one added later keeps its own flags
// until the next call.
void QelInteractorStyle::SetTransformationOnActors(const bool &scalable, const bool &rotatable,
                                                   const bool &translatable)
{
    if (!CurrentRenderer)
        return;
    vtkActorCollection *actors = CurrentRenderer->GetActors();
    vtkCollectionSimpleIterator it;
    actors->InitTraversal(it);
    while (vtkActor *actor = actors->GetNextActor(it)) {
        if (QelActor *qelActor = QelActor::SafeDownCast(actor)) {
            qelActor->SetScalable(scalable);
            qelActor->SetRotatable(rotatable);
            qelActor->SetTranslatable(translatable);
        }
    }
}

void QelInteractorStyle::GetMouseUpPosition(double *x, double *y) const
{
    *x = leftPressPosition[0];
    *y = leftPressPosition[1];
}

void QelInteractorStyle::GetRightMouseDownPosition(double *x, double *y) const
{
    *x = rightPressPosition[0];
    *y = rightPressPosition[1];
}

void QelInteractorStyle::GetRightClickPosition(double *point) const
{
    for (int i = 0; i < 3; ++i)
        point[i] = rightClickWorldPoint[i];
}

// Finds where the ray under a pixel meets the reference plane. The result is written only on
// success and needs room for three values. With the plane z = 0, a ray from (2, 3, 10) to (2, 3,
// -10) gives (2, 3, 0).
bool QelInteractorStyle::ModelPointAt(int x, int y, double *point) const
{
    if (!referencePlane || !CurrentRenderer)
        return false;
    // The ray under the pixel from the near to the far end of the view volume.
    double nearPoint[4];
    double farPoint[4];
    CurrentRenderer->SetDisplayPoint(x, y, -1.0);
    CurrentRenderer->DisplayToWorld();
    CurrentRenderer->GetWorldPoint(nearPoint);
    CurrentRenderer->SetDisplayPoint(x, y, 1.0);
    CurrentRenderer->DisplayToWorld();
    CurrentRenderer->GetWorldPoint(farPoint);
    if (nearPoint[3] == 0.0 || farPoint[3] == 0.0)
        return false;
    for (int i = 0; i < 3; ++i) {
        nearPoint[i] /= nearPoint[3];
        farPoint[i] /= farPoint[3];
    }
    double t = 0.0;
    double hit[3];
    // Zero means that the ray runs parallel to the plane or meets it outside the segment.
    if (referencePlane->IntersectWithLine(nearPoint, farPoint, t, hit) <= 0)
        return false;
    for (int i = 0; i < 3; ++i)
        point[i] = hit[i];
    return true;
}

void QelInteractorStyle::GuardViewUp()
{
    if (!CurrentRenderer)
        return;
    vtkCamera *camera = CurrentRenderer->GetActiveCamera();
    // The check keeps a single guard on a camera however often this is called. Another active
    // camera needs a call of its own.
    if (camera && !camera->HasObserver(vtkCommand::ModifiedEvent, viewUpGuard))
        camera->AddObserver(vtkCommand::ModifiedEvent, viewUpGuard);
}

void QelInteractorStyle::ViewUpGuard(vtkObject *caller, unsigned long, void *, void *)
{
    vtkCamera *camera = vtkCamera::SafeDownCast(caller);
    if (!camera)
        return;
    double up[3];
    camera->GetViewUp(up);
    // A view-up along (0.8, 0, -0.6), for example, is laid flat to point along X.
    if (up[2] < 0.0) {
        // Levelling the view-up modifies the camera again; the flag is set
        // after that nested call so that "below the horizon" sticks.
        camera->SetViewUp(up[0], up[1], 0.0);
        isOrbitEnabled = false;
    } else {
        isOrbitEnabled = true;
    }
}

void QelInteractorStyle::SetReferencePlaneParameter(const double *origin, const double *normal)
{
    referencePlane->SetOrigin(origin[0], origin[1], origin[2]);
    referencePlane->SetNormal(normal[0], normal[1], normal[2]);
}

void QelInteractorStyle::UpdateDynamicScaleFactor()
{
    if (!CurrentRenderer || !CurrentRenderer->GetActiveCamera())
        return;
    // A parallel scale of 100 gives 15; in perspective a distance of 600 gives 10.
    vtkCamera *camera = CurrentRenderer->GetActiveCamera();
    dynamicScaleFactor = static_cast<float>(camera->GetParallelProjection() ? camera->GetParallelScale() * 0.15
                                                                              : camera->GetDistance() / 60.0);
}

void QelInteractorStyle::CaptureCameraSettings()
{
    if (!CurrentRenderer || !CurrentRenderer->GetActiveCamera())
        return;
    CurrentRenderer->GetActiveCamera()->GetFocalPoint(savedFocalPoint);
    CurrentRenderer->GetActiveCamera()->GetPosition(savedPosition);
}

// Needs CaptureCameraSettings first, as it measures from the saved focal point. The cursor is
// unprojected at that point's depth. With focal point (0, 0, 0), camera (0, 0, 100) and the cursor
// at (10, 0, 0), cursorCentredPosition becomes (10, 0, 100).
void QelInteractorStyle::CalculateZoomParameters()
{
    if (!CurrentRenderer || !CurrentRenderer->GetActiveCamera() || !Interactor)
        return;
    const int *position = Interactor->GetEventPosition();
    double focalDisplay[3];
    ComputeWorldToDisplay(savedFocalPoint[0], savedFocalPoint[1], savedFocalPoint[2], focalDisplay);
    double world[4];
    ComputeDisplayToWorld(position[0], position[1], focalDisplay[2], world);
    for (int i = 0; i < 3; ++i) {
        cursorWorldPoint[i] = world[i];
        cursorCentredPosition[i] = savedPosition[i] + cursorWorldPoint[i] - savedFocalPoint[i];
    }
    vtkCamera *camera = CurrentRenderer->GetActiveCamera();
    savedParallelScale = camera->GetParallelScale();
    savedDistance = camera->GetDistance();
}

void QelInteractorStyle::ZoomStep(double factor)
{
    if (!Interactor)
        return;
    // From the camera as it is now and the cursor of this event, so that a
    // step taken before any mouse move zooms from the camera as it is.
    CaptureCameraSettings();
    CalculateZoomParameters();
    GrabFocus(EventCallbackCommand);
    StartDolly();
    Dolly(factor);
    EndDolly();
    ReleaseFocus();
}

void QelInteractorStyle::ZoomIn()
{
    ZoomStep(1.21);
}

void QelInteractorStyle::ZoomOut()
{
    // The inverse of ZoomIn's factor: one step in takes a parallel scale of 121 to 100, and one
    // step out takes it back.
    ZoomStep(1.0 / 1.21);
}

void QelInteractorStyle::WheelEvent(int &count, int quietEvents, double direction, bool allowed)
{
    // The count is compared before it rises, so a quietEvents of 6 lets six events pass and acts
    // on the seventh. Without a renderer the count is kept, and the next event tries again at
    // once.
    if (count++ < quietEvents)
        return;
    if (Interactor)
        FindPokedRenderer(Interactor->GetEventPosition()[0], Interactor->GetEventPosition()[1]);
    if (!CurrentRenderer)
        return;
    if (allowed) {
        // With MotionFactor 10 and MouseWheelMotionFactor 1 the factor is 1.1 forward and 1 / 1.1,
        // about 0.909, backward.
        ZoomStep(std::pow(1.1, direction * MotionFactor * 0.1 * MouseWheelMotionFactor));
        emit viewPointModified(false);
    }
    // Also reset when zooming is not allowed, so blocked events are not saved up.
    count = 0;
}

// A zoomControlValue of 0 lets only this direction zoom, 1 only the backward one and 2 both. Each
// direction keeps its own count.
void QelInteractorStyle::OnMouseWheelForward()
{
    // Every seventh event zooms in.
    WheelEvent(wheelForwardCount, 6, 1.0, zoomControlValue == 0 || zoomControlValue == 2);
}

void QelInteractorStyle::OnMouseWheelBackward()
{
    // Every sixth event zooms out.
    WheelEvent(wheelBackwardCount, 5, -1.0, zoomControlValue == 1 || zoomControlValue == 2);
}

// In perspective the distance changes, in parallel projection the scale: factor 1.25 takes a scale
// of 100 to 80. The ratio of new to saved size, here 0.8, tells PanToPoint how far to draw the
// camera towards the cursor.
void QelInteractorStyle::Dolly(double factor)
{
    if (!CurrentRenderer)
        return;
    vtkCamera *camera = CurrentRenderer->GetActiveCamera();
    const bool parallel = camera->GetParallelProjection() != 0;
    double ratio = 1.0;
    if (!parallel) {
        camera->Dolly(factor);
        if (AutoAdjustCameraClippingRange)
            CurrentRenderer->ResetCameraClippingRange();
        dynamicScaleFactor = static_cast<float>(camera->GetDistance() / 20.0);
        if (savedDistance > 0.0)
            ratio = camera->GetDistance() / savedDistance;
    } else {
        const double scale = camera->GetParallelScale() / factor;
        dynamicScaleFactor = static_cast<float>(0.17 * scale);
        camera->SetParallelScale(scale);
        if (savedParallelScale > 0.0)
            ratio = scale / savedParallelScale;
    }
    PanToPoint(ratio, parallel);
    if (Interactor && Interactor->GetLightFollowCamera())
        CurrentRenderer->UpdateLightsGeometryToFollowCamera();
    emit saveZoomLevels(camera->GetDistance(), camera->GetParallelScale());
    emit updateGrid();
    if (Interactor)
        Interactor->Render();
}

// Works from the saved camera, not the present one. With the numbers at CalculateZoomParameters
// and a ratio of 0.5, both projections move the focal point to (5, 0, 0); parallel slides the
// camera to (5, 0, 100), while perspective brings it to (5, 0, 50).
void QelInteractorStyle::PanToPoint(double ratio, bool parallel)
{
    vtkCamera *camera = CurrentRenderer->GetActiveCamera();
    // The point under the cursor stays under the cursor.
    const double *anchor = parallel ? cursorCentredPosition : cursorWorldPoint;
    double position[3];
    double focal[3];
    for (int i = 0; i < 3; ++i) {
        position[i] = anchor[i] + (savedPosition[i] - anchor[i]) * ratio;
        focal[i] = cursorWorldPoint[i] + (savedFocalPoint[i] - cursorWorldPoint[i]) * ratio;
    }
    camera->SetPosition(position);
    camera->SetFocalPoint(focal);
}

void QelInteractorStyle::Rotate()
{
    if (!CurrentRenderer || !Interactor)
        return;
    vtkCamera *camera = CurrentRenderer->GetActiveCamera();
    double up[3];
    camera->GetViewUp(up);
    // A view-up above the horizon orbits; one lying exactly flat, as ViewUpGuard leaves it, only
    // takes back the last elevation.
    if (up[2] > 0.0) {
        const int *event = Interactor->GetEventPosition();
        const int *last = Interactor->GetLastEventPosition();
        const int dx = event[0] - last[0];
        const int dy = event[1] - last[1];
        const int *windowSize = CurrentRenderer->GetRenderWindow()->GetSize();
        const double *viewport = CurrentRenderer->GetViewport();
        const double width = windowSize[0] * (viewport[2] - viewport[0]);
        const double height = windowSize[1] * (viewport[3] - viewport[1]);
        // A drag of 50 pixels in a viewport 1000 wide, with MotionFactor 10, turns the camera by
        // -10 degrees. It goes against the pointer, so the scene seems to follow the drag.
        const double azimuth = dx * (-20.0 / width) * MotionFactor;
        const double elevation = dy * (-20.0 / height) * MotionFactor;
        if (interactorStyleName == QLatin1String("PreviewForObjectSettings")) {
            // The preview orbits about the previewed object.
            vtkActorCollection *actors = CurrentRenderer->GetActors();
            vtkCollectionSimpleIterator it;
            actors->InitTraversal(it);
            while (vtkActor *actor = actors->GetNextActor(it)) {
                QelActor *qelActor = QelActor::SafeDownCast(actor);
                if (!qelActor || qelActor->GetName() != QLatin1String("ObjectSettingsPreviewActor"))
                    continue;
                if (QelObject *owner = qelActor->GetOwner()) {
                    // Azimuth and Elevation turn the camera about its focal point, so moving that
                    // point to the data's centre is enough.
                    if (vtkDataSet *data = owner->GetData(true))
                        camera->SetFocalPoint(data->GetCenter());
                }
                break;
            }
        }
        // Azimuth turns about the view-up, so this is set to world Z first to keep the orbit
        // level.
        camera->SetViewUp(0.0, 0.0, 1.0);
        camera->Azimuth(azimuth);
        camera->Elevation(elevation);
        lastElevationStep = elevation;
    } else if (up[2] == 0.0) {
        // Back out of the step that levelled the camera.
        camera->Elevation(-lastElevationStep);
    }
    camera->OrthogonalizeViewUp();
    if (AutoAdjustCameraClippingRange)
        CurrentRenderer->ResetCameraClippingRange();
    if (Interactor->GetLightFollowCamera())
        CurrentRenderer->UpdateLightsGeometryToFollowCamera();
    Interactor->Render();
}

void QelInteractorStyle::Spin()
{
    if (!CurrentRenderer || !Interactor)
        return;
    const double *centre = CurrentRenderer->GetCenter();
    const int *event = Interactor->GetEventPosition();
    const int *last = Interactor->GetLastEventPosition();
    // Both angles are taken about the viewport's centre in pixels. Crossing from 179 to -179
    // degrees gives -358, which rolls the camera just as 2 would.
    const double newAngle = vtkMath::DegreesFromRadians(std::atan2(event[1] - centre[1], event[0] - centre[0]));
    const double oldAngle = vtkMath::DegreesFromRadians(std::atan2(last[1] - centre[1], last[0] - centre[0]));
    vtkCamera *camera = CurrentRenderer->GetActiveCamera();
    camera->Roll(newAngle - oldAngle);
    camera->OrthogonalizeViewUp();
    Interactor->Render();
}

void QelInteractorStyle::Pan()
{
    if (!CurrentRenderer || !Interactor)
        return;
    vtkCamera *camera = CurrentRenderer->GetActiveCamera();
    double focal[4];
    camera->GetFocalPoint(focal);
    double focalDisplay[3];
    ComputeWorldToDisplay(focal[0], focal[1], focal[2], focalDisplay);
    const int *event = Interactor->GetEventPosition();
    const int *last = Interactor->GetLastEventPosition();
    double now[4];
    double before[4];
    // Both pointer positions are unprojected at the focal point's depth, where the scene therefore
    // keeps up with the pointer. If the pointer goes from world x = 3 to 5, motion is -2 and
    // camera and focal point both shift by -2, which keeps direction and distance.
    ComputeDisplayToWorld(event[0], event[1], focalDisplay[2], now);
    ComputeDisplayToWorld(last[0], last[1], focalDisplay[2], before);
    double position[3];
    camera->GetPosition(position);
    double motion[3];
    for (int i = 0; i < 3; ++i) {
        motion[i] = before[i] - now[i];
        focal[i] += motion[i];
        position[i] += motion[i];
    }
    camera->SetFocalPoint(focal);
    camera->SetPosition(position);
    if (Interactor->GetLightFollowCamera())
        CurrentRenderer->UpdateLightsGeometryToFollowCamera();
    Interactor->Render();
}
