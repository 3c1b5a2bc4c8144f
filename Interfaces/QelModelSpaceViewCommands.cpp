// QelModelSpaceView: commands of the view's menus and of the canvas manager.
#include "Interfaces/QelModelSpaceView.h"

#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

void QelModelSpaceView::ClearHighlighetedPrimitives()
{
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    if (QelProject *project = projects ? projects->GetActiveProject() : nullptr)
        project->HighLightActors(false);
    ReleaseViewHighlights();
}
