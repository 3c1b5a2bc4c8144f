// QelModelSpaceView: commands of the view's menus and of the canvas manager.
// The menu's commands raise the same signals the main window's toolbars
// stand for, so that each command runs one way whatever started it.
#include "Interfaces/QelModelSpaceView.h"

#include "Graphics/QelActor.h"
#include "Interfaces/QelAxesIndicator.h"
#include "Interfaces/QelInteractorStyle.h"
#include "MainWindow/QelCanvasManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"

#include <vtkPropCollection.h>
#include <vtkRenderer.h>

namespace {

QelProject *ActiveProject()
{
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    return projects ? projects->GetActiveProject() : nullptr;
}

} // namespace

void QelModelSpaceView::ClearHighlighetedPrimitives()
{
    if (QelProject *project = ActiveProject())
        project->HighLightActors(false);
    ReleaseViewHighlights();
}

void QelModelSpaceView::RemoveActor(vtkActor *actor)
{
    if (!currentRenderer || !actor)
        return;
    auto *sceneActor = QelActor::SafeDownCast(actor);
    if (sceneActor && sceneActor->GetAxisIndicator())
        sceneActor->GetAxisIndicator()->SetEnabled(0);
    pickList->RemoveItem(actor);
    currentRenderer->RemoveActor(actor);
    // Every deletion takes the object's actors out of the views before it
    // frees them: the view must hold on to nothing of an actor it no longer
    // shows, or the next click, tool switch or Shift+C reads freed memory.
    // Its handle is off already; its picked state stays the object's.
    if (sceneActor && sceneActor == currentActor) {
        currentActor = nullptr;
        RemoveVertexHighlight();
    }
    if (actor == currentDXFProp)
        currentDXFProp = nullptr;
    if (canvasPosition == QEL_CANVAS_POSITION_FIRST && sceneActor)
        emit actorRemoved(sceneActor);
}

void QelModelSpaceView::OnEditLoudSpeakerContextMenuClick(bool)
{
    emit EditLoudSpeakerSignal();
}

void QelModelSpaceView::OnEditMicContextMenuClick(bool)
{
    emit EditMicSignal();
}

void QelModelSpaceView::OnEditPrimitiveContextMenuClick(bool)
{
    emit EditPrimitiveSignal();
}

void QelModelSpaceView::OnCameraContextMenuClick(bool)
{
    emit ShowCameraSignal(canvasPosition);
}

void QelModelSpaceView::OnHideCentreLinesContextMenuClick(bool)
{
    emit ShowHideCentreLinesSignal(false);
}

void QelModelSpaceView::OnShowCentreLinesContextMenuClick(bool)
{
    emit ShowHideCentreLinesSignal(true);
}

void QelModelSpaceView::OnGeometryClick()
{
    emit ShowGeometrySignal();
}

void QelModelSpaceView::OnGeometryContextMenuClick(bool)
{
    emit ShowGeometrySignal();
}

void QelModelSpaceView::OnMultilevelVisualAidClick(bool)
{
    emit ShowMultilevelVisualAidSignal();
}

void QelModelSpaceView::OnSelectContextMenuClick(bool)
{
    emit SelectSignal();
}

void QelModelSpaceView::OnScaleContextMenuClick(bool)
{
    emit ScaleSignal();
}

void QelModelSpaceView::OnRotateContextMenuClick(bool)
{
    emit RotateSignal();
}

void QelModelSpaceView::OnPlaceholderContextMenuClick(bool)
{
    emit ArraySignal();
}

void QelModelSpaceView::OnPanContextMenuClick(bool)
{
    emit PanSignal();
}

void QelModelSpaceView::OnAlignContextMenuClick(bool)
{
    emit AlignSignal();
}

void QelModelSpaceView::OnOrbitContextMenuClick(bool)
{
    emit OrbitSignal();
}

void QelModelSpaceView::OnZoomInContextMenuClick(bool)
{
    emit ZoomInSignal();
}

void QelModelSpaceView::OnZoomOutContextMenuClick(bool)
{
    emit ZoomOutSignal();
}

void QelModelSpaceView::OnZoomToExtentsContextMenuClick(bool)
{
    emit ZoomToExtentsSignal();
}

void QelModelSpaceView::OnDistanceTapeMeasureContextMenuClick(bool)
{
    emit DistanceTapeMeasureSignal();
}

void QelModelSpaceView::OnExtrudeContextMenuClick(bool)
{
    emit ExtrudeSignal();
}

void QelModelSpaceView::OnTrimContextMenuClick(bool)
{
    emit TrimSignal();
}

void QelModelSpaceView::OnOffsetContextMenuClick(bool)
{
    emit OffsetSignal();
}

void QelModelSpaceView::OnUnionContextMenuClick(bool)
{
    emit UnionSignal();
}

void QelModelSpaceView::OnIntersectContextMenuClick(bool)
{
    emit IntersectSignal();
}

void QelModelSpaceView::OnSubtractContextMenuClick(bool)
{
    emit SubtractSignal();
}

void QelModelSpaceView::OnShowMaxSPLContextMenuClick(bool)
{
    emit ShowMaxSPLSignal();
}

void QelModelSpaceView::OnExportLoudspeakerDataContextMenuClick(bool)
{
    emit ShowLoudspeakerDataSignal();
}

void QelModelSpaceView::OnExportRiggingReportContextMenuClick(bool)
{
    emit ExportRiggingReportSignal();
}

// ---- Insertions at the right-click point.

void QelModelSpaceView::OnLoudSpeakerContextMenuClick(bool)
{
    double point[3];
    if (!SnapMarkerCentre(point))
        interactorStyle->GetRightClickPosition(point);
    emit loudSpeakerPosition(point[0], point[1], point[2], false);
    emit ShowInsertLoudspeakerSignal();
}

void QelModelSpaceView::OnMicrophoneContextMenuClick(bool)
{
    double point[3];
    if (!SnapMarkerCentre(point))
        interactorStyle->GetRightClickPosition(point);
    emit loudSpeakerPosition(point[0], point[1], point[2], true);
    emit ShowMicrophoneSignal();
}

void QelModelSpaceView::InsertPrimitiveAtRightClick(QEL_OBJECT_TYPE kind)
{
    double point[3];
    interactorStyle->GetRightClickPosition(point);
    emit UpdateProperties(kind);
    AddPrimitive(point[0], point[1], point[2], kind, false);
    PickAtRightPress();
}

void QelModelSpaceView::PickAtRightPress()
{
    // The object just placed under the pointer becomes the selection, even
    // where its outline does not cross the pick box.
    double x = 0.0;
    double y = 0.0;
    interactorStyle->GetRightMouseDownPosition(&x, &y);
    onPickPrimitive(int(x), int(y), QEL_TOOLS_SELECT, false, true);
    emit showPropertiesTabOnPrimitivesClick();
}

void QelModelSpaceView::OnCuboidPrimitiveClick(bool)
{
    InsertPrimitiveAtRightClick(QEL_CUBOID);
}

void QelModelSpaceView::OnCylinderPrimitiveClick(bool)
{
    InsertPrimitiveAtRightClick(QEL_CYLINDER);
}

void QelModelSpaceView::OnTrapezoidPrimitiveClick(bool)
{
    InsertPrimitiveAtRightClick(QEL_TRAPEZOID);
}

void QelModelSpaceView::OnHalfOctagonPrimitiveClick(bool)
{
    InsertPrimitiveAtRightClick(QEL_HALF_OCTAGON);
}

void QelModelSpaceView::OnRectanglePrimitiveClick(bool)
{
    InsertPrimitiveAtRightClick(QEL_RECTANGLE);
}

void QelModelSpaceView::OnEllipsePrimitiveClick(bool)
{
    InsertPrimitiveAtRightClick(QEL_ELLIPSE);
}

void QelModelSpaceView::OnFreeDrawClick(bool)
{
    emit FreeDrawInsertSignal();
    double point[3];
    interactorStyle->GetRightClickPosition(point);
    interactorStyle->SetCurrentTool(QEL_TOOLS_FREE_DRAW_ACTIVE);
    AddPrimitive(point[0], point[1], point[2], QEL_FREE_DRAW, false);
    AddPointToFreeDraw(point[0], point[1], point[2], QEL_FREE_DRAW_OPERATIONS_START);
    PickAtRightPress();
}

// ---- The end of a free drawing.

void QelModelSpaceView::FinishFreeDraw(QEL_FREE_DRAW_OPERATIONS step)
{
    freeDrawActive = false;
    AddPointToFreeDraw(0.0, 0.0, 0.0, step);
    emit selectTool(QEL_TOOLS_SELECT);
    // Every view leaves the drawing tool; a view outside the canvas grid
    // (a test's, say) at least leaves it itself.
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentTool(QEL_TOOLS_SELECT);
    if (GetCurrentTool() == QEL_TOOLS_FREE_DRAW_ACTIVE)
        SetCurrentTool(QEL_TOOLS_SELECT);
    emit EnableToolsAndMenus(true);
    emit HighlightInsertedObject();
}

void QelModelSpaceView::CloseGeometry()
{
    FinishFreeDraw(QEL_FREE_DRAW_OPERATIONS_CLOSE);
}

void QelModelSpaceView::StopFreeDraw()
{
    FinishFreeDraw(QEL_FREE_DRAW_OPERATIONS_STOP);
}

// ---- Switches.

void QelModelSpaceView::UpdateSelectTool()
{
    interactorStyle->SetCurrentSelectionTool(QEL_TOOLS_SELECT);
    SetCurrentTool(QEL_TOOLS_SELECT);
}

void QelModelSpaceView::UpdateSetSelectVertex()
{
    interactorStyle->SetCurrentSelectionTool(QEL_TOOLS_SELECT_VERTEX);
    SetCurrentTool(QEL_TOOLS_SELECT_VERTEX);
}

void QelModelSpaceView::OnDisplayLayerColors(bool)
{
    QelProject *project = ActiveProject();
    if (!project || !project->projectSettings)
        return;
    const bool show = !project->projectSettings->showLayerColour;
    project->projectSettings->showLayerColour = show;
    project->ShowLayerColour(show);
    emit RefreshCanvas();
}
