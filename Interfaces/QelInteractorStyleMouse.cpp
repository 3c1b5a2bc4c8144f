// The interactor style's mouse buttons and moves: what each tool makes of a
// press, a drag and a release, the rubber band and its area pick, and the
// clamping of released points to the venue limits.
#include "Interfaces/QelInteractorStyle.h"

#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelViewDepthAxis.h"
#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewport.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <vtkAreaPicker.h>
#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkNew.h>
#include <vtkProp3DCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkUnsignedCharArray.h>

#include <algorithm>
#include <cmath>

namespace {

// Tools whose left drag draws a selection band.
bool IsBandTool(QelTools tool)
{
    return tool == QEL_TOOLS_MOVE || tool == QEL_TOOLS_ROTATE || tool == QEL_TOOLS_TRIM
        || tool == QEL_TOOLS_SELECT || tool == QEL_TOOLS_SUBTRACT;
}

// Tools that insert a primitive or draw freely.
bool IsDrawingTool(QelTools tool)
{
    return (tool >= QEL_TOOLS_CYLINDER && tool <= QEL_TOOLS_ELLIPSE) || tool == QEL_TOOLS_FREE_DRAW
        || tool == QEL_TOOLS_FREE_DRAW_ACTIVE;
}

double ToThreeDecimals(double value)
{
    return QString::number(value, 'f', 3).toDouble();
}

} // namespace

bool QelInteractorStyle::CursorPointInUnits(double *point) const
{
    if (!Interactor)
        return false;
    const int *event = Interactor->GetEventPosition();
    if (!ModelPointAt(event[0], event[1], point))
        return false;
    const double factor =
        QelUnitManager::GetUnitFactor(2, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE);
    for (int i = 0; i < 3; ++i)
        point[i] *= factor;
    return true;
}

void QelInteractorStyle::OnMouseMove()
{
    if (!Interactor)
        return;
    const int *event = Interactor->GetEventPosition();
    if (temporaryPanMode) {
        if (temporaryPanDragging) {
            FindPokedRenderer(event[0], event[1]);
            Pan();
            InvokeEvent(vtkCommand::InteractionEvent, nullptr);
            emit updateGrid();
        }
    } else if (temporaryOrbitMode) {
        if (temporaryOrbitDragging && State == VTKIS_ROTATE) {
            GuardViewUp();
            if (viewRotationEnabled) {
                FindPokedRenderer(event[0], event[1]);
                Rotate();
                InvokeEvent(vtkCommand::InteractionEvent, nullptr);
                emit viewPointModified(true);
            }
        }
    } else {
        if (snappingEnabled) {
            double point[3];
            if (CursorPointInUnits(point))
                emit snapDXFObject(event[0], event[1], point, QEL_TOOLS_SNAP);
        }
        if (currentTool == QEL_TOOLS_DISTANCE_TAPE) {
            double point[3];
            if (CursorPointInUnits(point))
                emit snapDistanceTape(event[0], event[1], point, currentTool);
        }
        if (currentTool == QEL_TOOLS_PAN) {
            if (State == VTKIS_PAN) {
                FindPokedRenderer(event[0], event[1]);
                Pan();
                InvokeEvent(vtkCommand::InteractionEvent, nullptr);
                emit updateGrid();
                emit viewPointModified(false);
            }
        } else if (currentTool == QEL_TOOLS_ORBIT) {
            GuardViewUp();
            if (State == VTKIS_ROTATE && viewRotationEnabled) {
                FindPokedRenderer(event[0], event[1]);
                Rotate();
                InvokeEvent(vtkCommand::InteractionEvent, nullptr);
                emit viewPointModified(true);
            }
        } else if (IsBandTool(currentTool) && bandState == 1) {
            bandEnd[0] = event[0];
            bandEnd[1] = event[1];
            if (!selecting)
                return;
            const double dx = bandEnd[0] - leftPressPosition[0];
            const double dy = bandEnd[1] - leftPressPosition[1];
            if (std::sqrt(dx * dx + dy * dy) > 30.0) {
                bandDrawn = true;
                const int *size = Interactor->GetRenderWindow()->GetSize();
                for (int i = 0; i < 2; ++i)
                    bandEnd[i] = std::clamp(bandEnd[i], 0, size[i] - 1);
                RedrawBand();
            }
        } else if (IsDrawingTool(currentTool)) {
            double point[3];
            if (ModelPointAt(event[0], event[1], point)) {
                const double factor = QelUnitManager::GetUnitFactor(
                    2, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE);
                emit mousePosChanged(static_cast<float>(point[0] * factor), static_cast<float>(point[1] * factor),
                                     static_cast<float>(point[2] * factor));
                if (currentTool == QEL_TOOLS_FREE_DRAW_ACTIVE)
                    emit AddPoint(point[0], point[1], point[2], QEL_FREE_DRAW_OPERATIONS_MOVE);
            }
        }
    }
}

void QelInteractorStyle::OnLeftButtonDown()
{
    if (!Interactor)
        return;
    const int *event = Interactor->GetEventPosition();
    leftPressPosition[0] = event[0];
    leftPressPosition[1] = event[1];
    if (temporaryPanMode) {
        FindPokedRenderer(event[0], event[1]);
        if (CurrentRenderer) {
            GrabFocus(EventCallbackCommand);
            StartPan();
            temporaryPanDragging = true;
        }
        return;
    }
    if (temporaryOrbitMode) {
        FindPokedRenderer(event[0], event[1]);
        if (CurrentRenderer) {
            GrabFocus(EventCallbackCommand);
            StartRotate();
            temporaryOrbitDragging = true;
        }
        return;
    }
    if (currentTool == QEL_TOOLS_PAN) {
        FindPokedRenderer(event[0], event[1]);
        if (CurrentRenderer) {
            GrabFocus(EventCallbackCommand);
            StartPan();
        }
    } else if (currentTool == QEL_TOOLS_ORBIT) {
        if (!isOrbitEnabled)
            return;
        FindPokedRenderer(event[0], event[1]);
        if (!CurrentRenderer)
            return;
        GrabFocus(EventCallbackCommand);
        // Orbit about the model point in the middle of the view.
        const double *centre = CurrentRenderer->GetCenter();
        double point[3];
        if (ModelPointAt(static_cast<int>(centre[0]), static_cast<int>(centre[1]), point))
            CurrentRenderer->GetActiveCamera()->SetFocalPoint(point);
        StartRotate();
    } else if (IsBandTool(currentTool)) {
        bandDrawn = false;
        Interactor->Render();
        SelectOn();
        Interactor->Render();
    }
}

void QelInteractorStyle::OnLeftButtonUp()
{
    if (!Interactor)
        return;
    if (State == VTKIS_PAN)
        EndPan();
    temporaryPanDragging = false;
    if (State == VTKIS_ROTATE)
        EndRotate();
    temporaryOrbitDragging = false;
    ReleaseFocus();

    const int *event = Interactor->GetEventPosition();
    const qint64 now = Now();
    const double dx = event[0] - lastReleasePosition[0];
    const double dy = event[1] - lastReleasePosition[1];
    const bool doubleClick = now - lastReleaseTime <= 200 && std::sqrt(dx * dx + dy * dy) <= 1.0;
    if (doubleClick) {
        // A third click right after is a single click again.
        lastReleaseTime = 0;
        lastReleasePosition[0] = lastReleasePosition[1] = 0.0;
    } else {
        lastReleaseTime = now;
        lastReleasePosition[0] = event[0];
        lastReleasePosition[1] = event[1];
    }

    double point[3];
    const bool hasPoint = ModelPointAt(event[0], event[1], point);
    if (hasPoint) {
        for (double &coordinate : point)
            coordinate = ToThreeDecimals(coordinate);
        OnObjectPosUpdate(point);
        emit leftUpMousePos(static_cast<float>(point[0]), static_cast<float>(point[1]),
                            static_cast<float>(point[2]));
    }

    const QelTools tool = currentTool;
    switch (tool) {
    case QEL_TOOLS_PAN:
    case QEL_TOOLS_ORBIT:
        // Both states and the focus were ended above.
        break;
    case QEL_TOOLS_ZOOM_IN:
        ZoomIn();
        break;
    case QEL_TOOLS_ZOOM_OUT:
        ZoomOut();
        break;
    case QEL_TOOLS_MOVE:
    case QEL_TOOLS_ROTATE:
    case QEL_TOOLS_TRIM:
    case QEL_TOOLS_SELECT:
    case QEL_TOOLS_SUBTRACT:
        bandState = -1;
        if (bandDrawn) {
            bandDrawn = false;
            SelectOff(tool != QEL_TOOLS_TRIM);
            Interactor->Render();
        } else {
            emit pickObject(event[0], event[1], tool, doubleClick, false);
        }
        break;
    case QEL_TOOLS_MIRROR:
    case QEL_TOOLS_ALIGN:
        emit pickObject(event[0], event[1], tool, doubleClick, false);
        // These two keep the temporary pan and gravity as they are.
        return;
    case QEL_TOOLS_SELECT_VERTEX:
    case QEL_TOOLS_DISTANCE_TAPE:
        emit pickObject(event[0], event[1], tool, doubleClick, false);
        break;
    default:
        if (IsDrawingTool(tool) || tool == 22) {
            if (!hasPoint)
                break;
            if (!QelVenueLimiter::GetLimiterInstance()->IsValidPosition(point[0], point[1], point[2])) {
                emit ShowPositionError();
                break;
            }
            QEL_OBJECT_TYPE kind = QEL_UNSPECIFIED_OBJECT;
            switch (tool) {
            case QEL_TOOLS_CYLINDER: kind = QEL_CYLINDER; break;
            case QEL_TOOLS_CUBOID: kind = QEL_CUBOID; break;
            case QEL_TOOLS_TRAPEZOID: kind = QEL_TRAPEZOID; break;
            case QEL_TOOLS_HALF_OCTAGON: kind = QEL_HALF_OCTAGON; break;
            case QEL_TOOLS_RECTANGLE: kind = QEL_RECTANGLE; break;
            case QEL_TOOLS_ELLIPSE: kind = QEL_ELLIPSE; break;
            default: break;
            }
            if (kind != QEL_UNSPECIFIED_OBJECT) {
                emit drawObject(point[0], point[1], point[2], kind, true);
            } else if (tool == QEL_TOOLS_FREE_DRAW) {
                const QEL_OBJECT_TYPE freeDraw = QEL_FREE_DRAW;
                emit drawObject(point[0], point[1], point[2], freeDraw, false);
                emit AddPoint(point[0], point[1], point[2], QEL_FREE_DRAW_OPERATIONS_START);
                currentTool = QEL_TOOLS_FREE_DRAW_ACTIVE;
            } else if (tool == QEL_TOOLS_FREE_DRAW_ACTIVE) {
                emit AddPoint(point[0], point[1], point[2], QEL_FREE_DRAW_OPERATIONS_ADD_POINT);
            }
            if (currentTool != QEL_TOOLS_FREE_DRAW_ACTIVE)
                emit highlightObj();
        }
        break;
    }
    temporaryPanDragging = false;
    temporaryPanMode = false;
    gravityEnabled = true;
}

void QelInteractorStyle::OnObjectPosUpdate(double *point) const
{
    double limits[6];
    QelVenueLimiter::GetLimiterInstance()->GetUserDefinedLimits(limits);
    for (double &limit : limits)
        limit = std::trunc(limit);
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    QelProject *project = projects ? projects->GetActiveProject() : nullptr;
    if (!project || !project->viewManager)
        return;
    const QelViewport *first = project->viewManager->GetViewportSettings(project->viewManager->getIdOfView1());
    if (!first)
        return;
    // The axis the first view looks along, and which limit is taken when both
    // lie on one side of the origin.
    const int axis = QelViewDepthAxis(first->cameraViewType);
    if (axis < 0)
        return;
    const bool positiveTakesMax = axis == 0;
    const bool negativeTakesMax = axis != 0;
    const double low = limits[2 * axis];
    const double high = limits[2 * axis + 1];
    if (low > 0.0 && high > 0.0)
        point[axis] = positiveTakesMax ? high : low;
    else if (low < 0.0 && high < 0.0)
        point[axis] = negativeTakesMax ? high : low;
}

void QelInteractorStyle::OnRightButtonDown()
{
    if (!Interactor)
        return;
    const int *event = Interactor->GetEventPosition();
    rightPressPosition[0] = event[0];
    rightPressPosition[1] = event[1];
    double point[3];
    if (ModelPointAt(event[0], event[1], point)) {
        for (int i = 0; i < 3; ++i)
            rightClickWorldPoint[i] = point[i];
    }
    emit popupMenu(true);
}

void QelInteractorStyle::OnRightButtonUp()
{
    if (currentTool == QEL_TOOLS_FREE_DRAW_ACTIVE)
        emit popupMenu(true);
}

void QelInteractorStyle::OnMiddleButtonDown()
{
    if (!Interactor)
        return;
    FindPokedRenderer(Interactor->GetEventPosition()[0], Interactor->GetEventPosition()[1]);
    if (!CurrentRenderer)
        return;
    GrabFocus(EventCallbackCommand);
    StartPan();
}

void QelInteractorStyle::OnMiddleButtonUp()
{
    if (State != VTKIS_PAN)
        return;
    EndPan();
    if (Interactor)
        ReleaseFocus();
}

void QelInteractorStyle::SelectOn()
{
    if (!Interactor)
        return;
    bandState = 1;
    selecting = 1;
    const int *event = Interactor->GetEventPosition();
    bandStart[0] = bandEnd[0] = event[0];
    bandStart[1] = bandEnd[1] = event[1];
    vtkRenderWindow *window = Interactor->GetRenderWindow();
    const int *size = window->GetSize();
    savedFrame->Initialize();
    savedFrame->SetNumberOfComponents(4);
    savedFrame->SetNumberOfTuples(static_cast<vtkIdType>(size[0]) * size[1]);
    window->GetRGBACharPixelData(0, 0, size[0] - 1, size[1] - 1, 1, savedFrame);
    FindPokedRenderer(bandStart[0], bandStart[1]);
}

void QelInteractorStyle::RedrawBand()
{
    if (!Interactor || savedFrame->GetNumberOfTuples() == 0)
        return;
    vtkRenderWindow *window = Interactor->GetRenderWindow();
    const int *size = window->GetSize();
    if (static_cast<vtkIdType>(size[0]) * size[1] != savedFrame->GetNumberOfTuples())
        return;
    vtkNew<vtkUnsignedCharArray> frame;
    frame->DeepCopy(savedFrame);
    unsigned char *pixels = frame->GetPointer(0);
    const int x0 = std::clamp(std::min(bandStart[0], bandEnd[0]), 0, size[0] - 1);
    const int x1 = std::clamp(std::max(bandStart[0], bandEnd[0]), 0, size[0] - 1);
    const int y0 = std::clamp(std::min(bandStart[1], bandEnd[1]), 0, size[1] - 1);
    const int y1 = std::clamp(std::max(bandStart[1], bandEnd[1]), 0, size[1] - 1);
    auto invert = [&](int x, int y) {
        unsigned char *pixel = pixels + 4 * (static_cast<vtkIdType>(y) * size[0] + x);
        for (int c = 0; c < 3; ++c)
            pixel[c] = static_cast<unsigned char>(~pixel[c]);
    };
    for (int x = x0; x <= x1; ++x) {
        invert(x, y0);
        if (y1 != y0)
            invert(x, y1);
    }
    for (int y = y0 + 1; y < y1; ++y) {
        invert(x0, y);
        if (x1 != x0)
            invert(x1, y);
    }
    window->SetRGBACharPixelData(0, 0, size[0] - 1, size[1] - 1, frame, 0);
    window->Frame();
}

void QelInteractorStyle::SelectOff(const bool &pick)
{
    bandState = -1;
    if (Interactor && selecting) {
        if (bandStart[0] != bandEnd[0] || bandStart[1] != bandEnd[1]) {
            if (pick)
                Pick();
            else
                PickForTrim();
        }
    }
    bandStart[0] = bandStart[1] = bandEnd[0] = bandEnd[1] = 0;
    selecting = 0;
}

void QelInteractorStyle::Pick()
{
    AreaPick(true);
    if (Interactor)
        Interactor->Render();
}

void QelInteractorStyle::PickForTrim()
{
    AreaPick(false);
    if (Interactor)
        Interactor->Render();
}

void QelInteractorStyle::AreaPick(bool emitResult)
{
    if (!Interactor || !CurrentRenderer)
        return;
    const int *size = Interactor->GetRenderWindow()->GetSize();
    // Two pixels short of the window edge.
    const double x0 = std::clamp(std::min(bandStart[0], bandEnd[0]), 0, size[0] - 2);
    const double y0 = std::clamp(std::min(bandStart[1], bandEnd[1]), 0, size[1] - 2);
    const double x1 = std::clamp(std::max(bandStart[0], bandEnd[0]), 0, size[0] - 2);
    const double y1 = std::clamp(std::max(bandStart[1], bandEnd[1]), 0, size[1] - 2);
    vtkNew<vtkAreaPicker> picker;
    const int picked = picker->AreaPick(x0, y0, x1, y1, CurrentRenderer);
    if (!emitResult)
        return;
    vtkProp3DCollection *props = picker->GetProp3Ds();
    if (picked && props && props->GetNumberOfItems() > 0) {
        UpdateDynamicScaleFactor();
        PropPicked = 1;
        emit pickedActor(props);
    } else {
        HighlightProp(nullptr);
        PropPicked = 0;
    }
}
