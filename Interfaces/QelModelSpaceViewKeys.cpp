// QelModelSpaceView: the view's own keyboard shortcuts, the wheel zoom, the
// two navigation modes that last while a key is held (pan with Shift, orbit
// with Space) and what entering the view tells the main window. Keys and
// wheel events end here: the base widget never sees them.
#include "Interfaces/QelModelSpaceView.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelCameraObject.h"
#include "Graphics/QelObject.h"
#include "Interfaces/QelCrossLineWidget.h"
#include "Interfaces/QelInteractorStyle.h"
#include "MainWindow/QelCanvasManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"

#include <QKeyEvent>
#include <QPixmap>
#include <QVector3D>
#include <QWheelEvent>

#include <vtkCamera.h>
#include <vtkOrientationMarkerWidget.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

namespace {

QelProject *ActiveProjectModelSpaceViewKeys()
{
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    return projects ? projects->GetActiveProject() : nullptr;
}

// The canvas manager only when it exists: a view never creates it.
QelCanvasManager *Canvases()
{
    return QelCanvasManager::Exists() ? QelCanvasManager::GetCanvasManager(nullptr) : nullptr;
}

// An image cursor with its hot spot in the middle.
QCursor CentredCursor(const QString &image)
{
    return QCursor(QPixmap(image), -1, -1);
}

// Wheel angle per zoom step, in eighths of a degree: one notch.
constexpr int kWheelStep = 120;
// The largest remainder carried to the next event after a step.
constexpr int kWheelCarry = 60;
// sqrt(1.1) per step, in and out.
constexpr double kWheelZoomIn = 1.0488088481701516;
constexpr double kWheelZoomOut = 0.9534625892455922;

} // namespace

void QelModelSpaceView::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    QelProject *project = ActiveProjectModelSpaceViewKeys();
    if (!acceptKeyPress || !project)
        return;
    const int key = event->key();
    Qt::KeyboardModifiers modifiers = event->modifiers();
    // The press of a modifier key carries its own modifier, as on macOS; X11
    // reports the state before the press.
    if (key == Qt::Key_Control)
        modifiers |= Qt::ControlModifier;
    else if (key == Qt::Key_Shift)
        modifiers |= Qt::ShiftModifier;
    else if (key == Qt::Key_Alt)
        modifiers |= Qt::AltModifier;

    // A held Control is one press and one release for the main window, as
    // any other held key: its repeats would end a Control multi-pick.
    if (key == Qt::Key_Control && !event->isAutoRepeat())
        emit controlKeyPress();
    // The Mac's Delete key is Backspace; a PC keyboard's Delete deletes too.
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        emit deletePress();
        return;
    }
    if (key == Qt::Key_Escape) {
        freeDrawActive = false;
        if (GetCurrentTool() == QEL_TOOLS_TRIM) {
            FinaliseTrim(true);
            emit EnableToolsAndMenus(true);
        }
        // A drawing in progress keeps the points it has, open.
        if (GetCurrentTool() == QEL_TOOLS_FREE_DRAW_ACTIVE)
            StopFreeDraw();
        renderWindow()->Render();
        project->RevertPressureMapRepresentation();
        emit escKeyPress();
        return;
    }

    const bool shift = modifiers & Qt::ShiftModifier;
    if (modifiers & Qt::ControlModifier) {
        if (temporaryPanActive) {
            interactorStyle->temporaryPanMode = false;
            setCursor(viewCursor);
        }
        switch (key) {
        case Qt::Key_0:
            emit ZoomToExtentsSignal();
            break;
        case Qt::Key_C:
            project->CopySelectedObjects();
            break;
        case Qt::Key_R:
            if (shift)
                emit clearPrediction();
            else
                emit startPrediction();
            break;
        case Qt::Key_V:
            project->PasteSelectedObjects(QVector3D(mouseUpPosition[0], mouseUpPosition[1], mouseUpPosition[2]));
            emit clearAllInventorySelections();
            break;
        case Qt::Key_X:
            emit clearAdvancedPropsModelView();
            project->CutSelectedObjects();
            break;
        case Qt::Key_Y:
            project->Redo();
            if (QelCanvasManager *canvases = Canvases())
                canvases->Refresh();
            break;
        case Qt::Key_Z:
            emit RefreshAdvancedProperties(false);
            project->Undo();
            if (QelCanvasManager *canvases = Canvases())
                canvases->Refresh();
            emit RefreshAdvancedProperties(true);
            break;
        case Qt::Key_Plus:
            interactorStyle->ZoomIn();
            break;
        case Qt::Key_Equal:
            if (!shift)
                interactorStyle->ZoomIn();
            break;
        case Qt::Key_Minus:
            if (!shift)
                interactorStyle->ZoomOut();
            break;
        case Qt::Key_G:
            if (!shift)
                emit onGroupSignal();
            break;
        case Qt::Key_U:
            if (!shift)
                emit onUnGroupSignal();
            break;
        default:
            break;
        }
        return;
    }

    if (shift) {
        if (QelCanvasManager *canvases = Canvases())
            canvases->SetZoomToAll(true);
        setTempPanSettings(true, CentredCursor(QStringLiteral(":/Images/pan.png")));
        temporaryPanActive = true;
        switch (key) {
        case Qt::Key_Space:
            emit OrbitSignal();
            break;
        case Qt::Key_C:
            if (currentActor && currentActor->GetOwner()
                && currentActor->GetOwner()->GetPrimitiveType() != QEL_SYSTEM_OBJECT) {
                if (QelAxesIndicator *handle = currentActor->GetAxisIndicator())
                    handle->ResetReferencePoint();
                RemoveVertexHighlight();
            }
            break;
        case Qt::Key_I:
        case Qt::Key_N:
            if (project->projectSettings && project->projectSettings->IsDevelopmentMode()) {
                project->TogglePressureMapRepresentation(key == Qt::Key_N);
                emit RefreshCanvas();
            }
            break;
        default:
            break;
        }
        return;
    }

    if (modifiers & Qt::AltModifier) {
        if (freeDrawActive)
            return;
        switch (key) {
        case Qt::Key_1:
            emit CuboidInsertSignal();
            break;
        case Qt::Key_2:
            emit CylinderInsertSignal();
            break;
        case Qt::Key_3:
            emit TrapezoidInsertSignal();
            break;
        case Qt::Key_4:
            emit HalfOctagonInsertSignal();
            break;
        case Qt::Key_5:
            emit RectangleInsertSignal();
            break;
        case Qt::Key_6:
            emit EllipseInsertSignal();
            break;
        case Qt::Key_7:
            freeDrawActive = true;
            emit FreeDrawInsertSignal();
            break;
        default:
            break;
        }
        return;
    }

    if (key == Qt::Key_Space) {
        setTempOrbitSettings(true, CentredCursor(QStringLiteral(":/Images/orbit.png")));
        return;
    }
    if (key == Qt::Key_D) {
        if (QelCameraObject *marker = project->selectedCamera) {
            vtkCamera *camera = currentRenderer->GetActiveCamera();
            const QVector3D position = marker->GetCameraPosition();
            const QVector3D focal = marker->GetFocalPoint();
            const QVector3D up = marker->GetUpVector();
            camera->SetPosition(position.x(), position.y(), position.z());
            camera->SetFocalPoint(focal.x(), focal.y(), focal.z());
            camera->SetViewUp(up.x(), up.y(), up.z());
            currentRenderer->ResetCameraClippingRange();
            update();
        }
        return;
    }
    // Meta, keypad and the like.
    if (modifiers != Qt::NoModifier)
        return;
    switch (key) {
    case Qt::Key_C:
    case Qt::Key_Return:
        if (GetCurrentTool() == QEL_TOOLS_TRIM) {
            FinaliseTrim(false);
            emit EnableToolsAndMenus(true);
            emit escKeyPress();
        } else if (GetCurrentTool() == QEL_TOOLS_FREE_DRAW_ACTIVE) {
            if (key == Qt::Key_C)
                CloseGeometry();
            else
                StopFreeDraw();
        }
        break;
    case Qt::Key_S:
        if (QelProjectSettings *settings = project->projectSettings) {
            // The key switches the venue geometry, the representation that a toggle by appearance
            // applies; loudspeakers and microphones keep theirs (objectRepresentation).
            settings->geometryRepresentation =
                settings->geometryRepresentation == QEL_WIREFRAME ? QEL_SURFACE : QEL_WIREFRAME;
            project->ToggleRepresentation(settings->geometryRepresentation, true);
            renderWindow()->Render();
        }
        break;
    case Qt::Key_P:
        interactorStyle->proportionalScalingRequested = true;
        break;
    case Qt::Key_Z:
        interactorStyle->setGravityEnabled(false);
        break;
    default:
        break;
    }
}

void QelModelSpaceView::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
    const int key = event->key();
    // A held key repeats as release and press pairs: the hold goes on.
    if (event->isAutoRepeat())
        return;
    if (key == Qt::Key_Control)
        emit controlKeyRelease();
    if (!acceptKeyPress)
        return;
    Qt::KeyboardModifiers modifiers = event->modifiers();
    // The release of Shift carries Shift on every platform.
    if (key == Qt::Key_Shift)
        modifiers |= Qt::ShiftModifier;
    if (key == Qt::Key_Shift) {
        temporaryPanActive = false;
        setTempPanSettings(false, viewCursor);
    }
    if (key == Qt::Key_Space)
        setTempOrbitSettings(false, viewCursor);
    if (modifiers != Qt::NoModifier) {
        if (key == Qt::Key_Shift) {
            temporaryPanActive = false;
            if (QelCanvasManager *canvases = Canvases())
                canvases->SetZoomToAll(false);
        }
    } else if (key == Qt::Key_Z) {
        interactorStyle->setGravityEnabled(true);
    }
    if (key == Qt::Key_P)
        interactorStyle->proportionalScalingRequested = false;
}

void QelModelSpaceView::wheelEvent(QWheelEvent *event)
{
    event->accept();
    wheelDelta += event->angleDelta().y();
    interactorStyle->CaptureCameraSettings();
    interactorStyle->CalculateZoomParameters();
    double factor = 0.0;
    if (wheelDelta >= kWheelStep) {
        factor = kWheelZoomIn;
        wheelDelta = wheelDelta <= kWheelStep + kWheelCarry ? wheelDelta - kWheelStep : kWheelCarry;
    } else if (wheelDelta <= -kWheelStep) {
        factor = kWheelZoomOut;
        wheelDelta = wheelDelta >= -kWheelStep - kWheelCarry ? wheelDelta + kWheelStep : -kWheelCarry;
    } else {
        return;
    }
    interactorStyle->StartDolly();
    interactorStyle->Dolly(factor);
    interactorStyle->EndDolly();
    interactorStyle->ReleaseFocus();
    emit interactorStyle->viewPointModified(false);
}

void QelModelSpaceView::enterEvent(QEvent *event)
{
    interactorStyle->UpdateDynamicScaleFactor();
    QVTKOpenGLNativeWidget::enterEvent(event);
    // The previews belong to dialogs: the object-settings tools stay as they are.
    if (modelspaceViewName != QLatin1String("PreviewForObjectSettings")
        && modelspaceViewName != QLatin1String("PreviewForBeamControl")
        && modelspaceViewName != QLatin1String("PreviewForFlownInsert"))
        emit enableToolsForOS(false);
}

void QelModelSpaceView::leaveEvent(QEvent *event)
{
    QVTKOpenGLNativeWidget::leaveEvent(event);
}

void QelModelSpaceView::setTempPanSettings(bool on, QCursor cursor)
{
    ApplyTemporaryMode(false, on, cursor);
}

void QelModelSpaceView::setTempOrbitSettings(bool on, QCursor cursor)
{
    ApplyTemporaryMode(true, on, cursor);
}

void QelModelSpaceView::ApplyTemporaryMode(bool orbit, bool on, const QCursor &cursor)
{
    QelCanvasManager *canvases = Canvases();
    const QelModelSpaceView *first = canvases ? canvases->GetCanvas(QEL_CANVAS_POSITION_FIRST) : nullptr;
    if (canvases) {
        for (int position = QEL_CANVAS_POSITION_FIRST; position <= QEL_CANVAS_POSITION_FOURTH; ++position) {
            QelModelSpaceView *view = canvases->GetCanvas(static_cast<QEL_CANVAS_POSITION>(position));
            if (!view)
                continue;
            (orbit ? view->interactorStyle->temporaryOrbitMode : view->interactorStyle->temporaryPanMode) = on;
            view->setCursor(cursor);
        }
    }
    // The marker stays as the pan and orbit tools keep it.
    const QelTools tool = (first ? first : this)->GetCurrentTool();
    if (tool != QEL_TOOLS_ORBIT && tool != QEL_TOOLS_PAN)
        crossLineWidget->SetEnabled(0);
    if (on)
        crossLineWidget->SetEnabled(1);
    interactor()->Render();
}

void QelModelSpaceView::SetTemporaryPanning(bool on)
{
    interactorStyle->temporaryPanMode = on;
}

void QelModelSpaceView::SetTemporaryOrbit(bool on)
{
    interactorStyle->temporaryOrbitMode = on;
}
