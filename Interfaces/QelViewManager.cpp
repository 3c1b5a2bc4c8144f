#include "Interfaces/QelViewManager.h"

#include "Application/QelLogWriter.h"
#include "Interfaces/QelCameraObject.h"
#include "Interfaces/QelViewport.h"
#include "MainWindow/QelCanvasManager.h"

#include <QVector3D>

#include <exception>

QelViewManager::~QelViewManager()
{
    qDeleteAll(views);
}

QelViewport *QelViewManager::CreateViewport(QEL_VIEW_TYPES type, QString name, bool unsaved)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG,
                                        QStringLiteral("Creates new viewport... Method QelViewManager::CreateViewport Start"));
    QelViewport *viewport = nullptr;
    try {
        QString id = name;
        if (!unsaved) {
            id = QStringLiteral("Camera ") + QString::number(static_cast<qulonglong>(cameraCounter));
            ++cameraCounter;
        }
        if (name.isEmpty())
            name = id;
        viewport = new QelViewport(type, id);
        viewport->cameraViewName = name;
        views.append(viewport);
        // A manager made here would have no parent for its views.
        if (QelCanvasManager::Exists())
            QelCanvasManager::GetCanvasManager(nullptr)->viewIds.append(id);
    } catch (const std::exception &) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR,
                                            QStringLiteral("Exception occured in QelViewManager::CreateViewport "));
        if (viewport && !views.contains(viewport))
            delete viewport;
        return nullptr;
    }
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

QelCameraObject *QelViewManager::GetViewMarkerForViewport(const QelViewport *viewport)
{
    auto *marker = new QelCameraObject(viewport->cameraViewId);
    marker->SetupGeometry(QVector3D(viewport->cameraX, viewport->cameraY, viewport->cameraZ),
                          QVector3D(viewport->cameraFocalPointX, viewport->cameraFocalPointY,
                                    viewport->cameraFocalPointZ),
                          45.0f, 1.0f, 1000.0f);
    viewMarkers.append(marker);
    return marker;
}

void QelViewManager::SetCameraVisibility(const bool &visible)
{
    for (QelCameraObject *marker : qAsConst(viewMarkers))
        marker->ShowCamera(visible);
}
