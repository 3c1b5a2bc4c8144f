// The main window keeps the pressure-map legends in their corner: model view
// 0's render window tells it of every change of size, and the placement rule
// shared with the renderer and the canvas manager places them again.
#include "MainWindow/QelHomePage.h"

#include "Interfaces/QelColourLegendPlacement.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"

#include <vtkCallbackCommand.h>
#include <vtkCommand.h>
#include <vtkNew.h>
#include <vtkRenderWindow.h>

bool QelHomePage::AttachWindowModifiedCallback()
{
    // Once for the window's life: an observer added at every resize would
    // place the legends once more per resize already seen.
    if (windowModifiedObserved)
        return true;
    if (!QelCanvasManager::Exists())
        return false;
    QelModelSpaceView *first = QelCanvasManager::GetCanvasManager(nullptr)->GetCanvas(QEL_CANVAS_POSITION_FIRST);
    if (!first || !first->renderWindow())
        return false;
    vtkNew<vtkCallbackCommand> observer;
    observer->SetCallback(QelColourLegendPlacement::WindowModifiedCallback);
    first->renderWindow()->AddObserver(vtkCommand::WindowResizeEvent, observer);
    windowModifiedObserved = true;
    return true;
}
