// QelModelSpaceView: the preview canvases that dialogs borrow, with a fixed
// parallel camera fitted to the object they show.
#include "Interfaces/QelModelSpaceView.h"

#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewport.h"
#include "Interfaces/QelInteractorStyle.h"
#include "MainWindow/QelCanvasManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <vtkCamera.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

void QelModelSpaceView::ResetPreviewCanvas(vtkRenderer *renderer, double *bounds, bool useFourthView, bool zoomIn)
{
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    QelProject *project = projects ? projects->GetActiveProject() : nullptr;
    if (!project || !project->viewManager || !renderer || !QelCanvasManager::Exists())
        return;
    const QStringList &ids = QelCanvasManager::GetCanvasManager(nullptr)->viewIds;
    const int entry = useFourthView ? 3 : 0;
    if (entry >= ids.size())
        return;
    QelViewport *viewport = project->viewManager->GetViewportSettings(ids.at(entry));
    if (!viewport)
        return;
    viewType = viewport->cameraViewType;
    interactorStyle->SetZoomControlValue(2);
    currentViewSettings = viewport;

    // Parallel whatever the viewport or the project's projection says: a
    // preview shows the object's proportions.
    vtkCamera *camera = renderer->GetActiveCamera();
    ResetCameraDefaults(camera);
    PlaceCamera(camera, *viewport);

    UpdateGrid();
    // Fitted to the object shown: the view's grid spans the venue.
    ApplyZoomLimits(bounds, true);
    // The microphone previews ask for it: a microphone is small beside the
    // fitted box.
    if (zoomIn)
        currentRenderer->GetActiveCamera()->Zoom(4.0);
}

void QelModelSpaceView::ClearFaceAndVertexActor()
{
    RemoveVertexHighlight();
    renderWindow()->Render();
}
