// The views a project file brings with it.
#include "Project/QelProject.h"

#include "MainWindow/QelCanvasManager.h"

void QelProject::InsertViewPointFromSavedFile(QelViewport *view)
{
    // Asking for the instance would make one: a project read without a
    // canvas keeps its views in its view manager alone.
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->InsertNewView(view);
}
