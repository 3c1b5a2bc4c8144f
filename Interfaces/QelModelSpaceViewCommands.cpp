// QelModelSpaceView: commands of the view's menus and of the canvas manager.
#include "Interfaces/QelModelSpaceView.h"

#include "Graphics/QelActor.h"
#include "Interfaces/QelAxesIndicator.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <vtkPropCollection.h>
#include <vtkRenderer.h>

void QelModelSpaceView::ClearHighlighetedPrimitives()
{
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    if (QelProject *project = projects ? projects->GetActiveProject() : nullptr)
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
    if (canvasPosition == QEL_CANVAS_POSITION_FIRST && sceneActor)
        emit actorRemoved(sceneActor);
}
