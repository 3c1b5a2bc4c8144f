#include "Interfaces/QelInteractorStyle.h"

#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkObjectFactory.h>
#include <vtkPlane.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <cmath>

vtkStandardNewMacro(QelInteractorStyle);

QelInteractorStyle::QelInteractorStyle()
    : referencePlane(vtkPlane::New())
{
    referencePlane->SetOrigin(0.0, 0.0, 0.0);
    referencePlane->SetNormal(0.0, 0.0, 1.0);
}

QelInteractorStyle::~QelInteractorStyle()
{
    referencePlane->Delete();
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

void QelInteractorStyle::WheelEvent(int &count, int quietEvents, double direction, bool allowed)
{
    if (count++ < quietEvents)
        return;
    if (Interactor)
        FindPokedRenderer(Interactor->GetEventPosition()[0], Interactor->GetEventPosition()[1]);
    if (!CurrentRenderer)
        return;
    if (allowed) {
        // The cursor point and camera are taken at this event, so that a wheel
        // turned before any mouse move zooms from the camera as it is.
        CaptureCameraSettings();
        CalculateZoomParameters();
        GrabFocus(EventCallbackCommand);
        StartDolly();
        Dolly(std::pow(1.1, direction * MotionFactor * 0.1 * MouseWheelMotionFactor));
        EndDolly();
        ReleaseFocus();
        emit viewPointModified(false);
    }
    count = 0;
}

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
