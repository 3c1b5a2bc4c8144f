#include "Graphics/QelViewportsManager.h"

#include "Graphics/QelViewport.h"

QelViewportsManager::~QelViewportsManager()
{
    qDeleteAll(viewportsById);
}

bool QelViewportsManager::AddViewport(QelViewport *viewport)
{
    if (!viewport || viewportsById.contains(viewport->cameraViewId))
        return false;
    viewportsById.insert(viewport->cameraViewId, viewport);
    return true;
}

QelViewport *QelViewportsManager::SetViewPort(const QString &id, QelViewport *viewport)
{
    auto found = viewportsById.find(id);
    if (found == viewportsById.end())
        return nullptr;
    QelViewport *previous = found.value();
    found.value() = viewport;
    for (auto shown = viewportsByPosition.begin(); shown != viewportsByPosition.end(); ++shown) {
        if (shown.value() == previous)
            shown.value() = viewport;
    }
    return previous;
}

bool QelViewportsManager::RemoveViewport(const QString &id)
{
    QelViewport *viewport = viewportsById.take(id);
    if (!viewport)
        return false;
    for (auto shown = viewportsByPosition.begin(); shown != viewportsByPosition.end();) {
        if (shown.value() == viewport)
            shown = viewportsByPosition.erase(shown);
        else
            ++shown;
    }
    delete viewport;
    return true;
}

bool QelViewportsManager::RemoveViewport(const QelViewport *viewport)
{
    // Only the registered viewport of that id, never a stranger sharing it.
    if (!viewport || GetViewPort(viewport->cameraViewId) != viewport)
        return false;
    return RemoveViewport(viewport->cameraViewId);
}

bool QelViewportsManager::HasViewportWithName(const QString &name) const
{
    for (const QelViewport *viewport : viewportsById) {
        if (viewport->cameraViewName == name)
            return true;
    }
    return false;
}

void QelViewportsManager::SetViewPortAt(QEL_CANVAS_POSITION position, QelViewport *viewport)
{
    viewportsByPosition.insert(position, viewport);
}

QEL_CANVAS_POSITION QelViewportsManager::GetPositionOfViewport(const QelViewport *viewport) const
{
    if (viewport) {
        for (auto shown = viewportsByPosition.cbegin(); shown != viewportsByPosition.cend(); ++shown) {
            if (shown.value() && shown.value()->cameraViewId == viewport->cameraViewId)
                return shown.key();
        }
    }
    return QEL_CANVAS_POSITION_NONE;
}
