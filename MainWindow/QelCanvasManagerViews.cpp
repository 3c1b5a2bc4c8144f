// QelCanvasManager: the current project's views in the four canvases, the
// view combo boxes above them, captured views and the camera markers.
#include "MainWindow/QelCanvasManager.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelCameraObject.h"
#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewport.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Interfaces/QelRenderer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCustomComboBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"

#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWidget>

#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <exception>
#include <memory>
#include <vector>

namespace {

constexpr int CANVAS_COUNT = 4;

QEL_CANVAS_POSITION At(int canvas)
{
    return static_cast<QEL_CANVAS_POSITION>(canvas);
}

QVariant Pointer(const void *pointer)
{
    return QVariant::fromValue(reinterpret_cast<quintptr>(pointer));
}

// The view a canvas shows when the project chose none: isometric, top,
// front and left for canvases 1 to 4.
QString DefaultViewId(const QelViewManager *manager, int canvas)
{
    switch (canvas) {
    case 0:
        return manager->getIdOfDefaultIsoView();
    case 1:
        return manager->getIdOfDefaultTopView();
    case 2:
        return manager->getIdOfDefaultFrontView();
    default:
        return manager->getIdOfDefaultLeftView();
    }
}

} // namespace

void QelCanvasManager::CreateCanvasContainers()
{
    for (int i = 0; i < modelViews.size(); ++i) {
        QelModelSpaceView *view = modelViews.at(i);
        auto *container = new QWidget;
        auto *layout = new QVBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *combo = new QelCustomComboBox;
        combo->setFixedSize(150, 25);
        auto *holder = new QWidget;
        auto *row = new QVBoxLayout(holder);
        row->setContentsMargins(4, i < 2 ? 11 : 0, 0, 0);
        row->addWidget(combo);
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), view,
                &QelModelSpaceView::onViewportComboChanged);
        view->SetViewComboBox(combo);
        viewComboBoxes << combo;
        canvasContainers << container;
        layout->addWidget(holder, 0);
        layout->addWidget(view, 1);
    }
}

QWidget *QelCanvasManager::GetParentView(const QEL_CANVAS_POSITION &position) const
{
    if (position < 0 || position >= canvasContainers.size())
        return nullptr;
    return canvasContainers.at(position);
}

QelModelSpaceView *QelCanvasManager::VisibleCanvas(QEL_CANVAS_POSITION position) const
{
    for (QelModelSpaceView *view : qAsConst(modelViews)) {
        if (view && view->isVisible() && view->getCanvasPosition() == position)
            return view;
    }
    return nullptr;
}

void QelCanvasManager::SetCurrentProject(QelProject *project)
{
    Record(QStringLiteral("SetCurrentProject"), {Pointer(project)});
    // Every view lets go of the old project's viewports first: they go with
    // that project, and a preview is not placed again until a dialog borrows it.
    QList<QPointer<QelModelSpaceView>> views = modelViews;
    views << previewForObjectSettings << previewForBeamControl << previewForFlownInsert;
    for (const QPointer<QelModelSpaceView> &view : qAsConst(views)) {
        if (view)
            view->SetViewportSettings(nullptr);
    }
    // The camera markers go too, found by their actors alone: the project
    // that made them may be deleted already, and a pick would read it.
    for (QelModelSpaceView *view : ModelViews()) {
        if (view)
            RemoveCameraMarkers(view);
    }
    currentProject = project;
    // The views are made before the first project exists: each makes its
    // grid from the first project it is given, and draws it from its record.
    if (project) {
        for (QelModelSpaceView *view : ModelViews()) {
            if (view && !view->GetGrid() && view->InitializeCanvas(view->getCanvasPosition()))
                view->UpdateGrid();
        }
    }
    QelViewManager *manager = project ? project->viewManager : nullptr;
    if (manager)
        manager->LoadViews();
    viewNames.clear();
    viewIds.clear();
    if (!manager) {
        for (const QPointer<QComboBox> &combo : qAsConst(viewComboBoxes)) {
            if (combo) {
                const QSignalBlocker quiet(combo.data());
                combo->clear();
            }
        }
        return;
    }
    const QList<QelViewport *> listed = manager->GetListOfViews();
    for (int i = 0; i < listed.size(); ++i) {
        AddViewToComboBox(listed.at(i)->cameraViewName, i == 0, listed.at(i)->isUnsavedView);
        viewIds.append(listed.at(i)->cameraViewId);
    }
    SetViews();
    // Its markers, shown as its settings say; a project read while another
    // was shown made them without putting them in.
    if (project->projectSettings)
        manager->SetCameraVisibility(project->projectSettings->viewPointsVisible);
    RestoreViewPoints();
}

void QelCanvasManager::RemoveCameraMarkers(QelModelSpaceView *view)
{
    vtkRenderer *renderer = view->GetCurrentRenderer();
    if (!renderer)
        return;
    // Only camera markers carry user data (their camera), which is not
    // read here.
    std::vector<vtkActor *> markers;
    vtkActorCollection *actors = renderer->GetActors();
    vtkCollectionSimpleIterator at;
    actors->InitTraversal(at);
    while (vtkActor *actor = actors->GetNextActor(at)) {
        const QelActor *sceneActor = QelActor::SafeDownCast(actor);
        if (sceneActor && sceneActor->GetUserData())
            markers.push_back(actor);
    }
    for (vtkActor *actor : markers)
        view->RemoveActor(actor);
}

void QelCanvasManager::SetViews()
{
    Record(QStringLiteral("SetViews"), {});
    QelViewManager *manager = currentProject ? currentProject->viewManager : nullptr;
    if (!manager)
        return;
    const QString remembered = manager->getCurrentViewport();
    // Each standard view zooms to the same objects' extents.
    const QelLayerManager::SteadyBounds sameObjects(currentProject->layerManager);
    // By position, not through a table of member pointers: GCC 12's bounds
    // checking miscompiles a call through an element of such a table (the
    // index read is garbage), so a sanitizer build called a random address.
    for (int k = 0; k < CANVAS_COUNT; ++k) {
        manager->setCurrentViewport(QStringLiteral("Viewport ") + QString::number(k + 1));
        QString id = manager->GetIdOfCanvas(k);
        // An id this project does not know (a deleted or renumbered view)
        // would leave the canvas on whatever it showed before.
        if (id.isEmpty() || !manager->HasViewport(id)) {
            id = DefaultViewId(manager, k);
            manager->SetIdOfCanvas(k, id);
        }
        SetViewportToCanvas(id, At(k));
    }
    manager->setCurrentViewport(remembered.isEmpty() ? QStringLiteral("Viewport 1") : remembered);
}

void QelCanvasManager::SetViewportToCanvas(const QString &id, const QEL_CANVAS_POSITION &position)
{
    Record(QStringLiteral("SetViewportToCanvas"), {id, int(position)});
    if (position < 0 || position >= CANVAS_COUNT) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Invalid window index "));
        return;
    }
    QelViewManager *manager = currentProject ? currentProject->viewManager : nullptr;
    if (!manager || !manager->HasViewport(id))
        return;
    manager->MapViewportToPosition(id, position);
    QelViewport *record = manager->GetViewportSettings(id);
    QelModelSpaceView *view = GetCanvas(position);
    if (!record || !view)
        return;
    view->show();
    view->SetViewportSettings(record);
    if (record->isStandardView)
        view->ZoomToExtents();
}

void QelCanvasManager::AddViewToComboBox(QString name, const bool &clear, const bool &disabled)
{
    Record(QStringLiteral("AddViewToComboBox"), {name, clear, disabled});
    viewNames.append(name);
    try {
        for (const QPointer<QComboBox> &combo : qAsConst(viewComboBoxes)) {
            if (!combo)
                continue;
            if (clear)
                combo->clear();
            combo->addItem(name);
            // Flags 0: listed, greyed out, never chosen.
            if (disabled)
                combo->setItemData(combo->count() - 1, 0, Qt::UserRole - 1);
        }
    } catch (const std::exception &) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR,
                                            QStringLiteral("Exception occured in QelCanvasManager::AddViewToComboBox "));
    }
}

void QelCanvasManager::RemoveViewEntry(int index)
{
    if (index < 0)
        return;
    if (index < viewIds.size())
        viewIds.removeAt(index);
    if (index < viewNames.size())
        viewNames.removeAt(index);
    for (const QPointer<QComboBox> &combo : qAsConst(viewComboBoxes)) {
        if (combo) {
            const QSignalBlocker quiet(combo.data());
            combo->removeItem(index);
        }
    }
}

void QelCanvasManager::RemoveViewFromComboBox(const QString &name)
{
    Record(QStringLiteral("RemoveViewFromComboBox"), {name});
    const int index = viewNames.indexOf(name);
    if (index < 0)
        return;
    for (const QPointer<QComboBox> &combo : qAsConst(viewComboBoxes)) {
        if (combo) {
            const QSignalBlocker quiet(combo.data());
            combo->removeItem(index);
        }
    }
    viewNames.removeAt(index);
}

bool QelCanvasManager::RenameViewPort(const QString &id, const QString &name)
{
    Record(QStringLiteral("RenameViewPort"), {id, name});
    QelViewManager *manager = currentProject ? currentProject->viewManager : nullptr;
    const int index = viewIds.indexOf(id);
    // Checked before the rename, so that a refusal here changes nothing.
    if (!manager || index < 0 || index >= viewNames.size() || !manager->RenameViewPort(id, name))
        return false;
    viewNames[index] = name;
    for (const QPointer<QComboBox> &combo : qAsConst(viewComboBoxes)) {
        if (combo && index < combo->count())
            combo->setItemText(index, name);
    }
    return true;
}

void QelCanvasManager::DeleteViewport(QString id)
{
    Record(QStringLiteral("DeleteViewport"), {id});
    QelViewManager *manager = currentProject ? currentProject->viewManager : nullptr;
    const QelViewport *record = manager ? manager->GetViewportSettings(id) : nullptr;
    // A model view still showing the view takes its canvas's default view
    // afterwards rather than keep a deleted one.
    QList<QEL_CANVAS_POSITION> showing;
    for (int k = 0; record && k < CANVAS_COUNT; ++k) {
        const QelModelSpaceView *view = GetCanvas(At(k));
        if (view && view->GetCurrentViewSettings() == record)
            showing << At(k);
    }
    if (!manager || !manager->RemoveViewportSetting(id))
        return;
    RemoveViewEntry(viewIds.indexOf(id));
    for (QEL_CANVAS_POSITION position : qAsConst(showing))
        SetViewportToCanvas(DefaultViewId(manager, position), position);
}

QelViewport *QelCanvasManager::GetFirstViewByName(const QString &name) const
{
    QelViewManager *manager = currentProject ? currentProject->viewManager : nullptr;
    const int index = viewNames.indexOf(name);
    if (!manager || index < 0 || index >= viewIds.size())
        return nullptr;
    return manager->GetViewportSettings(viewIds.at(index));
}

QelViewport *QelCanvasManager::CaptureViewport(QString name, bool unsaved, QEL_CANVAS_POSITION position)
{
    Record(QStringLiteral("CaptureViewport"), {name, unsaved, int(position)});
    QelLogWriter *log = QelLogWriter::GetWriter();
    log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Capture the camera settings in the current view... Method "
                                                "QelCanvasManager::CaptureViewport Start"));
    QelViewManager *manager = currentProject ? currentProject->viewManager : nullptr;
    QelViewport *record = nullptr;
    try {
        for (QelModelSpaceView *view : qAsConst(modelViews)) {
            if (!manager || !view || !view->isVisible() || view->getCanvasPosition() != position)
                continue;
            // A view showing no viewport yet has no camera worth keeping.
            std::unique_ptr<QelViewport> captured(view->GetCapturedViewSettings());
            if (!captured)
                continue;
            record = manager->CreateViewport(captured->cameraViewType, name, unsaved);
            if (!record)
                continue;
            record->DeepCopy(*captured);
            record->isStandardView = false;
            if (unsaved) {
                record->isUnsavedView = true;
            } else {
                record->SetViewMarker(manager->GetViewMarkerForViewport(record));
                record->GetViewMarker()->ShowCamera(currentProject->projectSettings->viewPointsVisible);
            }
            AddViewToComboBox(record->cameraViewName, false, record->isUnsavedView);
            SetViewportToCanvas(record->cameraViewId, position);
            break;
        }
    } catch (const std::exception &) {
        log->WriteLog(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelCanvasManager::CaptureViewport "));
        return nullptr;
    }
    log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Method QelCanvasManager::CaptureViewport End"));
    return record;
}

void QelCanvasManager::UpdateViewWithSettingAtCanvas(QelViewport *view, bool checkOrientation,
                                                     QEL_CANVAS_POSITION position)
{
    Record(QStringLiteral("UpdateViewWithSettingAtCanvas"), {Pointer(view), checkOrientation, int(position)});
    if (!view || !currentProject || position < 0 || position >= CANVAS_COUNT)
        return;
    QelModelSpaceView *canvas = VisibleCanvas(position);
    if (!canvas)
        return;
    if (canvas->GetCurrentViewSettings() && canvas->GetCurrentViewSettings() != view)
        view->DeepCopy(*canvas->GetCurrentViewSettings());
    canvas->ReflectCameraSettingsInViewObj(view, checkOrientation);
}

void QelCanvasManager::ZoomToExtents()
{
    Record(QStringLiteral("ZoomToExtents"), {});
    for (QelModelSpaceView *view : VisibleModelViews())
        view->ZoomToExtents();
    RefreshViews();
}

void QelCanvasManager::SetZoomToAll(const bool &zoomAll)
{
    Record(QStringLiteral("SetZoomToAll"), {zoomAll});
    for (QelModelSpaceView *view : VisibleModelViews())
        view->setZoomAll(zoomAll);
}

void QelCanvasManager::AddViewpoint(QelCameraObject *marker)
{
    Record(QStringLiteral("AddViewpoint"), {Pointer(marker)});
    QelLogWriter::GetWriter()->WriteLog(
        QEL_LOG_DEBUG, QStringLiteral("Add user created camera points... Method QelCanvasManager::AddViewpoint Start"));
    QelRenderer::GetRendererInstance()->AddViewPoint(marker, ModelViews());
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Method QelCanvasManager::AddViewpoint End"));
    RefreshViews();
}

void QelCanvasManager::RemoveViewpointObject(QelCameraObject *marker)
{
    Record(QStringLiteral("RemoveViewpointObject"), {Pointer(marker)});
    QelRenderer::GetRendererInstance()->RemoveViewPoint(marker, ModelViews());
    RefreshViews();
}

void QelCanvasManager::RestoreViewPoints()
{
    Record(QStringLiteral("RestoreViewPoints"), {});
    QelRenderer::GetRendererInstance()->RestoreViewPoints(currentProject, ModelViews());
    RefreshViews();
}

void QelCanvasManager::InsertNewView(QelViewport *view)
{
    Record(QStringLiteral("InsertNewView"), {Pointer(view)});
    if (!view || !currentProject || !currentProject->viewManager)
        return;
    QelViewManager *views = currentProject->viewManager;
    // A view of another project never joins this one's lists, slots or markers.
    if (views->GetViewportSettings(view->cameraViewId) != view)
        return;
    views->TakeOnReadView(view);
    // Its id is listed already (the view manager made it): the name goes with
    // it whatever the view, or the two lists would drift apart; once only.
    const int entry = viewIds.indexOf(view->cameraViewId);
    if (entry < 0 || entry >= viewNames.size())
        AddViewToComboBox(view->cameraViewName, false, view->isUnsavedView);
}
