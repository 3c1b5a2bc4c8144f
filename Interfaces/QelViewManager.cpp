#include "Interfaces/QelViewManager.h"

#include "Application/QelLogWriter.h"
#include "Interfaces/QelCameraObject.h"
#include "Interfaces/QelViewport.h"
#include "MainWindow/QelCanvasManager.h"

QelViewManager::~QelViewManager()
{
    qDeleteAll(views);
}

QelViewport *QelViewManager::CreateViewport(QEL_VIEW_TYPES type, QString name, bool unsaved)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG,
                                        QStringLiteral("Creates new viewport... Method QelViewManager::CreateViewport Start"));
    QString id = name;
    if (!unsaved) {
        id = QStringLiteral("Camera ") + QString::number(static_cast<qulonglong>(cameraCounter));
        ++cameraCounter;
    }
    if (name.isEmpty())
        name = id;
    auto *viewport = new QelViewport(type, id);
    viewport->cameraViewName = name;
    views.append(viewport);
    // A manager made here would have no parent for its views.
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->viewIds.append(id);
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Method QelViewManager::CreateViewport End"));
    return viewport;
}

QelViewport *QelViewManager::GetViewportSettings(const QString &id) const
{
    for (QelViewport *viewport : views) {
        if (viewport->cameraViewId == id)
            return viewport;
    }
    return nullptr;
}

void QelViewManager::SetCameraVisibility(const bool &visible)
{
    for (QelCameraObject *marker : qAsConst(viewMarkers))
        marker->ShowCamera(visible);
}
