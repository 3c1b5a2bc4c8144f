// The main window's answer to installed loudspeaker data: the systems that
// use an updated model are rebuilt from the new files, and the views redrawn.
#include "MainWindow/QelHomePage.h"

#include "MainWindow/QelCanvasManager.h"
#include "Project/QelSystemsRefresh.h"

#include <QStringList>

void QelHomePage::SystemObjectsRefresh(const QStringList &updatedFiles)
{
    if (updatedFiles.isEmpty())
        return;
    if (currentProject) {
        // The settings panels that preview a rebuilt system come with their
        // own window parts; the objects themselves are rebuilt here.
        for (QelSystemObject *system : QelSystemsRefresh::SystemsUsing(*currentProject, updatedFiles))
            QelSystemsRefresh::Rebuild(system);
    }
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->Render(true, false, false);
}
