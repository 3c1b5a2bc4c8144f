#include "MainWindow/QelCanvasManager.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelObject.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"

#include <QVTKOpenGLNativeWidget.h>
#include <vtkActor.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkRendererCollection.h>

QelCanvasManager *QelCanvasManager::canvasManagerInstance = nullptr;
QelCanvasManager::CallRecorder QelCanvasManager::callRecorder;

void QelCanvasManager::SetCallRecorder(CallRecorder recorder)
{
    callRecorder = std::move(recorder);
}

void QelCanvasManager::Record(const QString &request, const QVariantList &arguments)
{
    if (callRecorder)
        callRecorder(request, arguments);
}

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
    Record(QStringLiteral("Render"), {refreshDrawn, zoom, noRender});
    RefreshViews();
}

void QelCanvasManager::Refresh()
{
    Record(QStringLiteral("Refresh"), {});
    RefreshViews();
}

void QelCanvasManager::RefreshViews()
{
    for (QVTKOpenGLNativeWidget *view : qAsConst(modelViews)) {
        if (view && view->isVisible() && view->renderWindow())
            view->renderWindow()->Render();
    }
}

void QelCanvasManager::RefreshDisplay()
{
    Record(QStringLiteral("RefreshDisplay"), {});
    RefreshViews();
}

vtkRenderer *QelCanvasManager::ModelViewRenderer(int view) const
{
    if (view < 0 || view >= modelViews.size())
        return nullptr;
    QVTKOpenGLNativeWidget *canvas = modelViews.at(view);
    return (canvas && canvas->renderWindow()) ? canvas->renderWindow()->GetRenderers()->GetFirstRenderer()
                                              : nullptr;
}

void QelCanvasManager::ClearByPrimitiveIds(const std::vector<QString> &ids)
{
    QStringList idList;
    for (const QString &id : ids)
        idList << id;
    Record(QStringLiteral("ClearByPrimitiveIds"), {idList});
    if (!currentProject || !currentProject->layerManager)
        return;
    for (const QString &id : ids) {
        QelObject *object = currentProject->layerManager->GetObjectWithId(id);
        if (!object)
            continue;
        for (int view = 0; view < modelViews.size(); ++view) {
            vtkRenderer *renderer = ModelViewRenderer(view);
            if (!renderer)
                continue;
            for (const auto &list : {object->GetViewPort1ActorList(), object->GetViewPort2ActorList(),
                                     object->GetViewPort3ActorList(), object->GetViewPort4ActorList()}) {
                for (vtkActor *actor : list) {
                    if (actor)
                        renderer->RemoveActor(actor);
                }
            }
            for (vtkProp *label : object->GetTextActorList()) {
                if (label)
                    renderer->RemoveViewProp(label);
            }
        }
    }
    RefreshViews();
}

void QelCanvasManager::RemoveActor(vtkActor *actor)
{
    Record(QStringLiteral("RemoveActor"), {QVariant::fromValue(reinterpret_cast<quintptr>(actor))});
    if (!actor)
        return;
    for (int view = 0; view < modelViews.size(); ++view)
        if (vtkRenderer *renderer = ModelViewRenderer(view))
            renderer->RemoveViewProp(actor);
    RefreshViews();
}

void QelCanvasManager::ActOnListeningSurface(QelActor *actor, int operation, int view)
{
    Record(QStringLiteral("ActOnListeningSurface"),
           {QVariant::fromValue(reinterpret_cast<quintptr>(actor)), operation, view});
    if (!actor)
        return;
    vtkRenderer *renderer = ModelViewRenderer(view);
    if (!renderer)
        return;
    if (operation == 1) {
        if (currentProject && currentProject->projectSettings->showListeningSurface)
            renderer->AddActor(actor);
    } else {
        renderer->RemoveActor(actor);
    }
}

void QelCanvasManager::ClearHighlights(QString layerName)
{
    Record(QStringLiteral("ClearHighlights"), {layerName});
    if (currentProject && currentProject->layerManager) {
        if (QelLayer *layer = currentProject->layerManager->GetLayerWithName(layerName.toStdString())) {
            for (const QString &id : currentProject->getPickedIdList()) {
                if (QelObject *object = layer->GetObjectWithId(id))
                    object->Highlight(false, false);
            }
        }
    }
    RefreshViews();
}
