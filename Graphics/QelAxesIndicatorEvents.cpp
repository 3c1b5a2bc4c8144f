// QelAxesIndicator: pressing, dragging and releasing the handle. The handle
// observes the interactor ahead of the interactor style; an event it acts on
// is aborted so the style never sees it.
#include "Graphics/QelAxesIndicator.h"

#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelViewStyle.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <vtkActor.h>
#include <vtkAssemblyPath.h>
#include <vtkCallbackCommand.h>
#include <vtkMath.h>
#include <vtkPlane.h>
#include <vtkPropPicker.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkTransform.h>

#include <cmath>


void QelAxesIndicator::ProcessEvents(vtkObject *, unsigned long event, void *clientData, void *)
{
    auto *self = static_cast<QelAxesIndicator *>(clientData);
    if (!self || !self->Interactor)
        return;
    if (QelViewStyle *style = QelViewStyle::Of(self->Interactor))
        self->proportionalScaling = style->IsProportionalScalingRequested();
    switch (event) {
    case vtkCommand::LeftButtonPressEvent: self->OnButtonDown(false); break;
    case vtkCommand::LeftButtonReleaseEvent: self->OnButtonUp(false); break;
    case vtkCommand::RightButtonPressEvent: self->OnButtonDown(true); break;
    case vtkCommand::RightButtonReleaseEvent: self->OnButtonUp(true); break;
    case vtkCommand::MouseMoveEvent: self->OnMouseMove(); break;
    default: break;
    }
}

void QelAxesIndicator::OnButtonDown(bool right)
{
    if (!CurrentRenderer || !geometryInitialised || !partPicker)
        return;
    const int *event = Interactor->GetEventPosition();
    int *press = right ? rightPressPosition : leftPressPosition;
    press[0] = event[0];
    press[1] = event[1];
    vtkActor *part = nullptr;
    if (partPicker->PickProp(event[0], event[1], CurrentRenderer))
        part = vtkActor::SafeDownCast(partPicker->GetViewProp());
    if (part)
        partPicker->GetPickPosition(LastPickPosition);
    if (!part) {
        state = 4;
        HighLightAxis(nullptr);
        selectedAxis = -1;
        Interactor->Render();
        return;
    }
    HighLightAxis(part);
    switch (tool) {
    case QEL_TOOLS_MOVE:
        if (scalingEnabled) {
            state = 2;
            for (int i = 0; i < 3; ++i)
                scaleStartPoint[i] = LastPickPosition[i];
        } else {
            if (right)
                return;
            state = 4;
            HighLightAxis(nullptr);
            return;
        }
        break;
    case QEL_TOOLS_ROTATE:
        if (rotationEnabled || right) {
            state = 3;
        } else {
            state = 4;
            HighLightAxis(nullptr);
            return;
        }
        break;
    case QEL_TOOLS_SELECT:
        state = 1;
        RaycastInObjectPlane(event[0], event[1], LastPickPosition);
        break;
    default:
        break;
    }
    InvokeEvent(vtkCommand::StartInteractionEvent, nullptr);
    EventCallbackCommand->SetAbortFlag(1);
    Interactor->Render();
}

bool QelAxesIndicator::DisplayToWorld(int x, int y, double depth, double *out) const
{
    if (!CurrentRenderer)
        return false;
    CurrentRenderer->SetDisplayPoint(x, y, depth);
    CurrentRenderer->DisplayToWorld();
    const double *w = CurrentRenderer->GetWorldPoint();
    if (w[3] == 0.0)
        return false;
    for (int i = 0; i < 3; ++i)
        out[i] = w[i] / w[3];
    return true;
}

bool QelAxesIndicator::RaycastInObjectPlane(int x, int y, double *out)
{
    QelViewStyle *style = QelViewStyle::Of(Interactor);
    if (!style || !style->GetReferencePlane() || !CurrentRenderer)
        return false;
    double nearPoint[3], farPoint[3];
    if (!DisplayToWorld(x, y, 0.0, nearPoint) || !DisplayToWorld(x, y, 1.0, farPoint))
        return false;
    double normal[3];
    style->GetReferencePlane()->GetNormal(normal);
    double direction[3];
    vtkMath::Subtract(farPoint, nearPoint, direction);
    const double denominator = vtkMath::Dot(normal, direction);
    if (denominator == 0.0)
        return false;
    double toPlane[3];
    vtkMath::Subtract(position, nearPoint, toPlane);
    const double t = vtkMath::Dot(normal, toPlane) / denominator;
    for (int i = 0; i < 3; ++i)
        out[i] = nearPoint[i] + t * direction[i];
    return t >= 0.0 && t <= 1.0;
}

void QelAxesIndicator::OnMouseMove()
{
    if (state == 0 || state == 4 || !CurrentRenderer)
        return;
    const int *event = Interactor->GetEventPosition();
    // The cursor at the depth of the last pick.
    CurrentRenderer->SetWorldPoint(LastPickPosition[0], LastPickPosition[1], LastPickPosition[2], 1.0);
    CurrentRenderer->WorldToDisplay();
    const double depth = CurrentRenderer->GetDisplayPoint()[2];
    double point[3];
    if (!DisplayToWorld(event[0], event[1], depth, point))
        return;
    if (!QelVenueLimiter::GetLimiterInstance()->IsValidPosition(point[0], point[1], point[2]))
        return;
    if (state == 1) {
        double inPlane[3];
        const bool onSegment = RaycastInObjectPlane(event[0], event[1], inPlane);
        if (onSegment)
            MoveAlongAxis(inPlane[0] - position[0], inPlane[1] - position[1], inPlane[2] - position[2]);
        // The intersection is taken whenever the cursor's line meets the plane.
        QelViewStyle *style = QelViewStyle::Of(Interactor);
        if (style && style->GetReferencePlane()) {
            double nearPoint[3], farPoint[3], normal[3], direction[3];
            style->GetReferencePlane()->GetNormal(normal);
            if (DisplayToWorld(event[0], event[1], 0.0, nearPoint) && DisplayToWorld(event[0], event[1], 1.0, farPoint)) {
                vtkMath::Subtract(farPoint, nearPoint, direction);
                if (vtkMath::Dot(normal, direction) != 0.0)
                    for (int i = 0; i < 3; ++i)
                        point[i] = inPlane[i];
            }
        }
    }
    // Scaling and rotating drags change nothing: they only report steps.
    Interactor->Render();
    for (int i = 0; i < 3; ++i)
        LastPickPosition[i] = point[i];
    EventCallbackCommand->SetAbortFlag(1);
    InvokeEvent(vtkCommand::InteractionEvent, nullptr);
}

void QelAxesIndicator::MoveAlongAxis(double dx, double dy, double dz)
{
    if (selectedAxis != 3)
        return;
    position[0] += dx;
    position[1] += dy;
    position[2] += dz;
    ApplyTransform();
    ScaleByView();
    Refresh();
}

void QelAxesIndicator::OnButtonUp(bool right)
{
    if (state == 0)
        return;
    if (selectedAxis != -1)
        EventCallbackCommand->SetAbortFlag(1);
    const bool acted = state != 4;
    HighLightAxis(nullptr);
    state = 0;
    const int *event = Interactor->GetEventPosition();
    const int *press = right ? rightPressPosition : leftPressPosition;
    if (acted) {
        if (event[0] == press[0] && event[1] == press[1]) {
            // A click on the handle, not a drag.
            QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
            if (QelProject *project = projects ? projects->GetActiveProject() : nullptr)
                project->ToggleListeningSurfaceVisibility();
        } else {
            InvokeEvent(vtkCommand::EndInteractionEvent, nullptr);
        }
    }
    for (int i = 0; i < 3; ++i)
        previousScaleFactors[i] = scaleFactors[i];
    Interactor->Render();
}

void QelAxesIndicator::ScaleByView()
{
    QelViewStyle *style = QelViewStyle::Of(Interactor);
    if (!style)
        return;
    const double s = style->GetDynamicScaleFactor();
    double scales[3] = {s, s, s};
    ScaleObject(scales);
}
