// QelCanvasManager: the views read from a project file.
#include "MainWindow/QelCanvasManager.h"

#include "Interfaces/QelViewManager.h"
#include "Interfaces/QelViewport.h"
#include "Project/QelProject.h"

void QelCanvasManager::InsertNewView(QelViewport *view)
{
    Record(QStringLiteral("InsertNewView"), {QVariant::fromValue(reinterpret_cast<quintptr>(view))});
    if (!view || !currentProject || !currentProject->viewManager)
        return;
    QelViewManager *views = currentProject->viewManager;
    if (!view->isStandardView)
        view->SetViewMarker(views->GetViewMarkerForViewport(view));
    if (!view->isUnsavedView)
        return;
    // The canvas positions in order: top left, top right, bottom left, bottom right.
    void (QelViewManager::*const assign[4])(QelViewport *) = {
        &QelViewManager::SetUnsavedTopLeftView, &QelViewManager::SetUnsavedTopRightView,
        &QelViewManager::SetUnsavedBottomLeftView, &QelViewManager::SetUnsavedBottomRightView};
    for (int i = 0; i < 4; ++i) {
        if (view->cameraViewName == QStringLiteral("Unsaved View ") + QString::number(i + 1)) {
            (views->*assign[i])(view);
            return;
        }
    }
}
