#include "MainWindow/QelCanvasManager.h"

#include "Graphics/QelActor.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"

#include <QVTKOpenGLNativeWidget.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkRendererCollection.h>

QelCanvasManager *QelCanvasManager::canvasManagerInstance = nullptr;

QelCanvasManager *QelCanvasManager::GetCanvasManager(QWidget *parent)
{
    if (!canvasManagerInstance)
        canvasManagerInstance = new QelCanvasManager(parent);
    return canvasManagerInstance;
}

void QelCanvasManager::DeleteCanvasManager()
{
    delete canvasManagerInstance;
    canvasManagerInstance = nullptr;
}

QelCanvasManager::QelCanvasManager(QWidget *parent)
    : parentWidget(parent)
{
}

QelCanvasManager::~QelCanvasManager() = default;

void QelCanvasManager::Render(const bool &refreshDrawn, const bool &zoom, const bool &noRender)
{
    Q_UNUSED(refreshDrawn);
    Q_UNUSED(zoom);
    Q_UNUSED(noRender);
    Refresh();
}

void QelCanvasManager::Refresh()
{
    for (QVTKOpenGLNativeWidget *view : qAsConst(modelViews)) {
        if (view && view->isVisible() && view->renderWindow())
            view->renderWindow()->Render();
    }
}

void QelCanvasManager::RefreshDisplay()
{
    Refresh();
}

void QelCanvasManager::ActOnListeningSurface(QelActor *actor, int operation, int view)
{
    if (!actor || view < 0 || view >= modelViews.size())
        return;
    QVTKOpenGLNativeWidget *canvas = modelViews.at(view);
    vtkRenderer *renderer = (canvas && canvas->renderWindow())
                                ? canvas->renderWindow()->GetRenderers()->GetFirstRenderer()
                                : nullptr;
    if (!renderer)
        return;
    if (operation == 1) {
        if (currentProject && currentProject->projectSettings->showListeningSurface)
            renderer->AddActor(actor);
    } else {
        renderer->RemoveActor(actor);
    }
}
