// QelCanvasManager: drawing the current project into the four model views and
// taking it out again, through the renderer.
#include "MainWindow/QelCanvasManager.h"

#include "Graphics/QelActor.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Interfaces/QelRenderer.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"

#include <QStringList>

#include <vtkActor.h>
#include <vtkRenderer.h>

QList<QelModelSpaceView *> QelCanvasManager::ModelViews() const
{
    QList<QelModelSpaceView *> views;
    for (const QPointer<QelModelSpaceView> &view : modelViews)
        views << view.data();
    return views;
}

void QelCanvasManager::Render(const bool &refreshDrawn, const bool &zoom, const bool &noRender)
{
    Record(QStringLiteral("Render"), {refreshDrawn, zoom, noRender});
    QelRenderer::GetRendererInstance()->Render(currentProject, ModelViews(), refreshDrawn, noRender);
    RefreshViews();
    if (zoom)
        ZoomToExtents();
}

void QelCanvasManager::ShowObjectInViews(QelObject *object, bool show, bool skipRender)
{
    QelRenderer::GetRendererInstance()->ShowObject(object, show, ModelViews(), skipRender);
}

void QelCanvasManager::ClearViews(const bool &pickedOnly, const bool &surfacesToo)
{
    Record(QStringLiteral("ClearViews"), {pickedOnly, surfacesToo});
    if (!currentProject)
        return;
    QelRenderer::GetRendererInstance()->Clear(currentProject, ModelViews(), pickedOnly, surfacesToo);
    RefreshViews();
}

void QelCanvasManager::ClearByPrimitiveIds(const std::vector<QString> &ids)
{
    QStringList idList;
    for (const QString &id : ids)
        idList << id;
    Record(QStringLiteral("ClearByPrimitiveIds"), {idList});
    if (!currentProject)
        return;
    bool predictionAffected = false;
    QelRenderer::GetRendererInstance()->ClearByIds(currentProject, ModelViews(), ids, predictionAffected);
    RefreshViews();
}

void QelCanvasManager::RemoveActor(vtkActor *actor)
{
    Record(QStringLiteral("RemoveActor"), {QVariant::fromValue(reinterpret_cast<quintptr>(actor))});
    // Through the view's own removal, so that its pick list lets go too: an
    // actor still listed there would never be added again.
    if (actor) {
        for (QelModelSpaceView *view : ModelViews())
            if (view)
                view->RemoveActor(actor);
    }
    RefreshViews();
}

void QelCanvasManager::ActOnListeningSurface(QelActor *actor, int operation, int view)
{
    Record(QStringLiteral("ActOnListeningSurface"),
           {QVariant::fromValue(reinterpret_cast<quintptr>(actor)), operation, view});
    QelModelSpaceView *canvas = GetCanvas(static_cast<QEL_CANVAS_POSITION>(view));
    if (!canvas)
        return;
    if (operation == 1) {
        // The view's clipping range follows its props when it next draws,
        // once for all the surfaces shown together: set anew for each one
        // added, it measured every prop of the view each time, and showing a
        // project's surfaces cost their number times the props.
        if (actor && currentProject && currentProject->projectSettings
            && currentProject->projectSettings->showListeningSurface) {
            canvas->AddActor(actor, false, true);
            canvas->RequestRender(true);
        }
    } else {
        QelRenderer::GetRendererInstance()->RemoveListeningSurfaceActor(actor, canvas);
    }
}

void QelCanvasManager::UpdateDXFModelVisibility(const bool &noRender)
{
    Record(QStringLiteral("UpdateDXFModelVisibility"), {noRender});
    QelRenderer::GetRendererInstance()->UpdateDXFModelVisibility(currentProject, ModelViews(), noRender);
    RefreshViews();
}

void QelCanvasManager::UpdateSKPModelVisibility()
{
    Record(QStringLiteral("UpdateSKPModelVisibility"), {});
    QelRenderer::GetRendererInstance()->UpdateSKPModelVisibility(currentProject, ModelViews());
    RefreshViews();
}

void QelCanvasManager::RendererModeChange()
{
    Record(QStringLiteral("RendererModeChange"), {});
    if (!currentProject || !currentProject->projectSettings)
        return;
    const bool dark = currentProject->projectSettings->backgroundMode;
    for (QelModelSpaceView *view : ModelViews()) {
        vtkRenderer *renderer = view ? view->GetCurrentRenderer() : nullptr;
        if (!renderer)
            continue;
        if (dark) {
            renderer->SetBackground(0.136, 0.136, 0.136);
            renderer->SetBackground2(0.0, 0.0, 0.0);
        } else {
            renderer->SetBackground(1.0, 1.0, 1.0);
            renderer->SetBackground2(1.0, 1.0, 1.0);
        }
    }
}
