// QelModelSpaceView: commands of the view's menus and of the canvas manager.
#include "Interfaces/QelModelSpaceView.h"

#include "Graphics/QelActor.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <vtkRenderWindow.h>

void QelModelSpaceView::ClearHighlighetedPrimitives()
{
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    if (QelProject *project = projects ? projects->GetActiveProject() : nullptr)
        project->HighLightActors(false);
    if (currentActor) {
        currentActor->SetGripper(0);
        currentActor = nullptr;
    }
    RemoveVertexHighlight();
    emit objectsHighlighted();
    renderWindow()->Render();
}
