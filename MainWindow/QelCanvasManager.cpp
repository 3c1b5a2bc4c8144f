#include "MainWindow/QelCanvasManager.h"

#include "Graphics/QelObject.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelProject.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>

#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

QelCanvasManager *QelCanvasManager::canvasManagerInstance = nullptr;

namespace {

// The model reaches the views through QelViewRequests from the moment this
// library is loaded: the same instance, made on first use as here.
[[maybe_unused]] const bool givesViewAccess = [] {
    QelViewRequests::Access access;
    access.views = []() -> QelViewRequests * { return QelCanvasManager::GetCanvasManager(nullptr); };
    access.exist = [] { return QelCanvasManager::Exists(); };
    QelViewRequests::SetAccess(access);
    return true;
}();

} // namespace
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
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        CreateViews();
}

QelCanvasManager::~QelCanvasManager()
{
    for (const QPointer<QelModelSpaceView> &view : qAsConst(modelViews))
        delete view.data();
    // The combo boxes go with their containers.
    for (const QPointer<QWidget> &container : qAsConst(canvasContainers))
        delete container.data();
    delete previewForBeamControl.data();
    delete previewForObjectSettings.data();
    delete previewForFlownInsert.data();
}

void QelCanvasManager::CreateViews()
{
    auto makeView = [this](QEL_VIEW_TYPES type, QEL_CANVAS_POSITION position, const QString &name) {
        auto *view = new QelModelSpaceView(parentWidget, type);
        view->setObjectName(name);
        view->InitializeCanvas(position);
        view->setModelspaceViewName(name);
        return view;
    };
    previewForBeamControl = makeView(QEL_VIEW_TYPES_ISOMETRIC_1, QEL_CANVAS_POSITION_FIRST,
                                     QStringLiteral("PreviewForBeamControl"));
    previewForObjectSettings = makeView(QEL_VIEW_TYPES_ISOMETRIC_1, QEL_CANVAS_POSITION_FIRST,
                                        QStringLiteral("PreviewForObjectSettings"));
    previewForFlownInsert = makeView(QEL_VIEW_TYPES_ISOMETRIC_1, QEL_CANVAS_POSITION_FIRST,
                                     QStringLiteral("PreviewForFlownInsert"));
    const QEL_VIEW_TYPES types[4] = {QEL_VIEW_TYPES_ISOMETRIC_1, QEL_VIEW_TYPES_TOP_1, QEL_VIEW_TYPES_FRONT,
                                     QEL_VIEW_TYPES_LEFT};
    QList<QelModelSpaceView *> views;
    for (int i = 0; i < 4; ++i)
        views << makeView(types[i], static_cast<QEL_CANVAS_POSITION>(i), QStringLiteral("Viewport %1").arg(i + 1));
    // "Viewport 1" stays as created; the others wait for the grid layout.
    for (int i = 1; i < 4; ++i)
        views.at(i)->hide();
    previewForBeamControl->hide();
    previewForObjectSettings->hide();
    previewForFlownInsert->hide();
    for (QelModelSpaceView *view : qAsConst(views))
        modelViews << view;
    CreateCanvasContainers();
}

QelModelSpaceView *QelCanvasManager::GetCanvas(const QEL_CANVAS_POSITION &position) const
{
    if (position < 0 || position >= modelViews.size())
        return nullptr;
    return modelViews.at(position);
}

vtkRenderWindowInteractor *QelCanvasManager::GetCanvasInteractor(const QEL_CANVAS_POSITION &position) const
{
    QelModelSpaceView *view = GetCanvas(position);
    return view ? view->interactor() : nullptr;
}

bool QelCanvasManager::SwitchCanvasTool(const QEL_CANVAS_POSITION &position, QelTools from, QelTools to)
{
    Record(QStringLiteral("SwitchCanvasTool"), {int(position), int(from), int(to)});
    QelModelSpaceView *view = GetCanvas(position);
    if (!view || view->GetCurrentTool() != from)
        return false;
    view->SetCurrentTool(to);
    return true;
}

void QelCanvasManager::SetCurrentTool(const QelTools &tool)
{
    Record(QStringLiteral("SetCurrentTool"), {int(tool)});
    for (QelModelSpaceView *view : qAsConst(modelViews)) {
        if (view)
            view->SetCurrentTool(tool);
    }
    if (previewForObjectSettings)
        previewForObjectSettings->SetCurrentTool(tool);
}

void QelCanvasManager::SetCursor(QCursor &cursor, const bool &previewToo)
{
    Record(QStringLiteral("SetCursor"), {int(cursor.shape()), previewToo});
    for (QelModelSpaceView *view : qAsConst(modelViews)) {
        if (view)
            view->SetCursor(cursor);
    }
    if (previewToo && previewForObjectSettings)
        previewForObjectSettings->setCursor(cursor);
}

void QelCanvasManager::Refresh()
{
    Record(QStringLiteral("Refresh"), {});
    RefreshViews();
}

void QelCanvasManager::RefreshViews()
{
    // A project being rebuilt from saved properties is drawn once, by the
    // render that follows the rebuild (its open, undo or redo), not once for
    // every object read: that made opening a project of n objects cost n
    // renders of the whole scene in every view.
    if (currentProject && currentProject->getIsObjCreatedFromSavedProp())
        return;
    // One frame per view once the command is done, however often it
    // refreshes; a hidden view draws when it shows again.
    for (QelModelSpaceView *view : qAsConst(modelViews)) {
        if (view)
            view->RequestRender(true);
    }
}

void QelCanvasManager::RefreshDisplay()
{
    Record(QStringLiteral("RefreshDisplay"), {});
    RefreshViews();
}

void QelCanvasManager::ClearHighlights(QString layerName)
{
    Record(QStringLiteral("ClearHighlights"), {layerName});
    // The bound project's objects, which need not be the active project the
    // views clear; each view then lets go of its picked actor and vertex marker.
    if (currentProject && currentProject->layerManager) {
        if (QelLayer *layer = currentProject->layerManager->GetLayerWithName(layerName.toStdString())) {
            for (const QString &id : currentProject->getPickedIdList()) {
                if (QelObject *object = layer->GetObjectWithId(id))
                    object->Highlight(false, false);
            }
        }
    }
    for (QelModelSpaceView *view : qAsConst(modelViews)) {
        if (view)
            view->ClearHighlighetedObjectsOnLayer(layerName);
    }
    RefreshViews();
}
