// QelCanvasManager: the pressure map and its colour legends in the four model
// views, drawn and taken out by the renderer.
#include "MainWindow/QelCanvasManager.h"

#include "Interfaces/QelColourLegendPlacement.h"
#include "Interfaces/QelRenderer.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"

#include <QStringList>

void QelCanvasManager::DisplayPressureMap(bool forScreenshot)
{
    Record(QStringLiteral("DisplayPressureMap"), {forScreenshot});
    if (!currentProject)
        return;
    QelRenderer::GetRendererInstance()->RenderPressureMap(currentProject, ModelViews(), gridViewShown, forScreenshot);
}

void QelCanvasManager::ClearPressureMap(const bool &surfacesToo)
{
    Record(QStringLiteral("ClearPressureMap"), {surfacesToo});
    if (!currentProject)
        return;
    QelRenderer::GetRendererInstance()->ClearPressureMap(currentProject, ModelViews(), surfacesToo);
    if (currentProject->projectSettings)
        currentProject->ToggleRepresentation(currentProject->projectSettings->geometryRepresentation, true);
    RefreshViews();
}

void QelCanvasManager::ClearPressureMapForObject(QList<QString> objectIds)
{
    Record(QStringLiteral("ClearPressureMapForObject"), {QStringList(objectIds)});
    if (!currentProject)
        return;
    const QList<QelModelSpaceView *> views = ModelViews();
    for (const QString &id : qAsConst(objectIds))
        QelRenderer::GetRendererInstance()->ClearPressureMapForObject(currentProject, views, id);
    RefreshViews();
}

void QelCanvasManager::SetGridViewShown(const bool &shown)
{
    Record(QStringLiteral("SetGridViewShown"), {shown});
    gridViewShown = shown;
    QelColourLegendPlacement::PlaceLegends(ModelViews(), gridViewShown, false);
}
