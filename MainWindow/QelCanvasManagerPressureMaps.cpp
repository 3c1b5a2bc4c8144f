// Pressure maps leaving the model views when what they were computed from
// changed. The maps themselves are drawn by the renderer; until it exists
// there is nothing on screen to take away, so these requests only reach the
// test seam and re-render.
#include "MainWindow/QelCanvasManager.h"

#include <QStringList>

void QelCanvasManager::ClearPressureMap(const bool &surfacesToo)
{
    Record(QStringLiteral("ClearPressureMap"), {surfacesToo});
    if (!currentProject)
        return;
    RefreshViews();
}

void QelCanvasManager::ClearPressureMapForObject(QList<QString> objectIds)
{
    Record(QStringLiteral("ClearPressureMapForObject"), {QStringList(objectIds)});
    if (!currentProject)
        return;
    RefreshViews();
}
