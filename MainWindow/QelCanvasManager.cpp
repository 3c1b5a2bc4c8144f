#include "MainWindow/QelCanvasManager.h"

#include <QVTKOpenGLNativeWidget.h>
#include <vtkGenericOpenGLRenderWindow.h>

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
