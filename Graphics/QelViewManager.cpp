#include "Graphics/QelViewManager.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelCameraObject.h"
#include "Graphics/QelViewport.h"
#include "Graphics/QelViewRequests.h"
#include "Graphics/QelViewportsManager.h"
#include "Project/QelProject.h"

#include <QVector3D>

#include <exception>

namespace {

struct StandardView {
    QEL_VIEW_TYPES type;
    const char *name;
    bool perspective;
};

// The order in which LoadViews makes them, which fixes their ids.
const StandardView STANDARD_VIEWS[QelViewManager::STANDARD_VIEW_COUNT] = {
    {QEL_VIEW_TYPES_ISOMETRIC_1, "Isometric View 1", true},
    {QEL_VIEW_TYPES_ISOMETRIC_2, "Isometric View 2", true},
    {QEL_VIEW_TYPES_ISOMETRIC_3, "Isometric View 3", true},
    {QEL_VIEW_TYPES_ISOMETRIC_4, "Isometric View 4", true},
    {QEL_VIEW_TYPES_TOP_1, "Top View 1", false},
    {QEL_VIEW_TYPES_TOP_2, "Top View 2", false},
    {QEL_VIEW_TYPES_LEFT, "Left View", false},
    {QEL_VIEW_TYPES_RIGHT, "Right View", false},
    {QEL_VIEW_TYPES_FRONT, "Front View", false},
    {QEL_VIEW_TYPES_BACK, "Back View", false},
    {QEL_VIEW_TYPES_BOTTOM, "Bottom View", false},
};

QelViewRequests *CanvasesViewManager()
{
    // A canvas manager made here would have no parent for its views.
    return QelViewRequests::Exist() ? QelViewRequests::Views() : nullptr;
}

// The counter's first value: the numbers of camera ids are ordered from it,
// so that the five largest come before 0.
constexpr std::uint64_t FIRST_CAMERA_NUMBER = UINT64_MAX - 4;

std::uint64_t CounterOrder(std::uint64_t number)
{
    return number - FIRST_CAMERA_NUMBER;
}

void Trace(const QString &line)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, line);
}

} // namespace

QelViewManager::QelViewManager()
    : viewports(new QelViewportsManager)
{
}

QelViewManager::~QelViewManager()
{
    delete viewports;
}

void QelViewManager::LoadViews()
{
    for (int i = 0; i < STANDARD_VIEW_COUNT; ++i) {
        if (standardViews[i])
            continue;
        const StandardView &standard = STANDARD_VIEWS[i];
        QelViewport *view = CreateViewport(standard.type, QLatin1String(standard.name), false);
        if (!view)
            continue;
        view->isPerspectiveView = standard.perspective;
        standardViews[i] = view;
        standardIds[i] = view->cameraViewId;
    }
}

QelViewport *QelViewManager::GetStandardView(int index) const
{
    return index >= 0 && index < STANDARD_VIEW_COUNT ? standardViews[index] : nullptr;
}

QelViewport *QelViewManager::CreateViewport(QEL_VIEW_TYPES type, QString name, bool unsaved)
{
    Trace(QStringLiteral("Creates new viewport... Method QelViewManager::CreateViewport Start"));
    if (!viewports)
        return nullptr;
    QelViewport *viewport = nullptr;
    try {
        QString id = name;
        if (!unsaved) {
            id = QStringLiteral("Camera ") + QString::number(static_cast<qulonglong>(cameraCounter));
            ++cameraCounter;
        }
        viewport = AddView(type, name, id);
        if (!viewport)
            return nullptr;
    } catch (const std::exception &) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR,
                                            QStringLiteral("Exception occured in QelViewManager::CreateViewport "));
        return nullptr;
    }
    Trace(QStringLiteral("Method QelViewManager::CreateViewport End"));
    return viewport;
}

QelViewport *QelViewManager::CreateViewportWithId(QEL_VIEW_TYPES type, QString name, const QString &id)
{
    const QString prefix = QStringLiteral("Camera ");
    if (!viewports || !id.startsWith(prefix) || viewports->HasViewport(id))
        return nullptr;
    bool ok = false;
    const QString digits = id.mid(prefix.size());
    const std::uint64_t number = digits.toULongLong(&ok);
    // Plain decimal only ("Camera 07" and "Camera 7" would be two ids of one
    // number); the counter's last number would send it back to its first.
    if (!ok || digits != QString::number(static_cast<qulonglong>(number)) || number == FIRST_CAMERA_NUMBER - 1)
        return nullptr;
    QelViewport *viewport = nullptr;
    try {
        viewport = AddView(type, name, id);
    } catch (const std::exception &) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR,
                                            QStringLiteral("Exception occured in QelViewManager::CreateViewport "));
        return nullptr;
    }
    if (viewport && CounterOrder(number) >= CounterOrder(cameraCounter))
        cameraCounter = number + 1;
    return viewport;
}

QelViewport *QelViewManager::AddView(QEL_VIEW_TYPES type, QString name, const QString &id)
{
    if (name.isEmpty())
        name = id;
    auto *viewport = new QelViewport(type, id);
    if (!viewports->AddViewport(viewport)) {
        // Two views of one id could never be told apart again.
        delete viewport;
        QelLogWriter::GetWriter()->WriteLog(
            QEL_LOG_ERROR,
            QStringLiteral("QelViewManager::CreateViewport: a view with the id \"%1\" exists already").arg(id));
        return nullptr;
    }
    views.append(viewport);
    viewport->cameraViewName = name;
    // Listed while this project is shown, or none is (binding one lists its
    // views afresh); never in the lists of another project.
    QelViewRequests *canvases = CanvasesViewManager();
    if (canvases && (!canvases->GetCurrentProject() || IsShown()))
        canvases->AppendViewId(id);
    return viewport;
}

bool QelViewManager::IsShown() const
{
    const QelViewRequests *canvases = CanvasesViewManager();
    const QelProject *shown = canvases ? canvases->GetCurrentProject() : nullptr;
    return shown && shown->viewManager == this;
}

void QelViewManager::TakeOnReadView(QelViewport *view)
{
    if (!view || GetViewportSettings(view->cameraViewId) != view)
        return;
    if (!view->isStandardView)
        view->SetViewMarker(GetViewMarkerForViewport(view));
    if (!view->isUnsavedView)
        return;
    for (int i = 0; i < 4; ++i) {
        if (view->cameraViewName == QStringLiteral("Unsaved View ") + QString::number(i + 1)) {
            unsavedViews[i] = view;
            return;
        }
    }
}

bool QelViewManager::HasViewport(const QString &id) const
{
    return viewports && viewports->HasViewport(id);
}

QelViewport *QelViewManager::GetViewportSettings(const QString &id) const
{
    return viewports ? viewports->GetViewPort(id) : nullptr;
}

QelViewport *QelViewManager::GetViewportSettingsAt(QEL_CANVAS_POSITION position) const
{
    return viewports ? viewports->GetViewPortAt(position) : nullptr;
}

bool QelViewManager::MapViewportToPosition(const QString &id, QEL_CANVAS_POSITION position)
{
    QelViewport *viewport = GetViewportSettings(id);
    if (!viewport)
        return false;
    viewports->SetViewPortAt(position, viewport);
    return true;
}

bool QelViewManager::RenameViewPort(const QString &id, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (!viewports || trimmed.isEmpty() || viewports->HasViewportWithName(trimmed))
        return false;
    QelViewport *viewport = viewports->GetViewPort(id);
    if (!viewport)
        return false;
    viewport->cameraViewName = name;
    return true;
}

bool QelViewManager::RemoveViewportSetting(const QString &id)
{
    QelViewport *viewport = GetViewportSettings(id);
    if (!viewport)
        return false;
    views.removeAll(viewport);
    if (QelCameraObject *marker = viewport->GetViewMarker()) {
        // Out of the views before the viewport deletes it.
        if (QelViewRequests *canvases = CanvasesViewManager())
            canvases->RemoveViewpointObject(marker);
        viewMarkers.removeAll(marker);
    }
    // No slot may keep pointing at a deleted view; a canvas whose view goes
    // takes its default one the next time the views are placed.
    for (QString &shown : canvasViewIds) {
        if (shown == id)
            shown.clear();
    }
    for (QelViewport *&slot : unsavedViews) {
        if (slot == viewport)
            slot = nullptr;
    }
    for (int i = 0; i < STANDARD_VIEW_COUNT; ++i) {
        if (standardViews[i] == viewport)
            standardViews[i] = nullptr;
    }
    return viewports->RemoveViewport(id);
}

bool QelViewManager::IsAStandardView(const QelViewport *viewport) const
{
    if (!viewport)
        return false;
    for (const QString &id : standardIds) {
        if (!id.isEmpty() && id == viewport->cameraViewId)
            return true;
    }
    return false;
}

int QelViewManager::CurrentCanvas() const
{
    for (int i = 0; i < 4; ++i) {
        if (currentViewport == QStringLiteral("Viewport ") + QString::number(i + 1))
            return i;
    }
    return -1;
}

void QelViewManager::CurrentFromPosition(QEL_CANVAS_POSITION position)
{
    QelViewRequests *canvases = CanvasesViewManager();
    if (!canvases || !canvases->IsGridViewShown())
        return;
    const int canvas = position >= QEL_CANVAS_POSITION_SECOND && position <= QEL_CANVAS_POSITION_FOURTH ? position : 0;
    currentViewport = QStringLiteral("Viewport ") + QString::number(canvas + 1);
}

void QelViewManager::UpdateViewCurrentIds(const QString &id, QEL_CANVAS_POSITION position)
{
    QelViewRequests *canvases = CanvasesViewManager();
    if (canvases && canvases->IsGridViewShown() && position >= QEL_CANVAS_POSITION_FIRST
        && position <= QEL_CANVAS_POSITION_FOURTH)
        currentViewport = QStringLiteral("Viewport ") + QString::number(position + 1);
    const int canvas = CurrentCanvas();
    if (canvas >= 0)
        canvasViewIds[canvas] = id;
}

void QelViewManager::UpdateUnsavedViewPoints(const QelViewport *changed, bool checkOrientation,
                                             QEL_CANVAS_POSITION position)
{
    Trace(QStringLiteral("Updates the unsaved view point... Method QelViewManager::UpdateUnsavedViewPoints Start"));
    CurrentFromPosition(position);
    const int canvas = CurrentCanvas();
    if (changed && canvas >= 0) {
        unsavedViews[canvas] =
            GetModifiedUnsavedView(unsavedViews[canvas], changed, checkOrientation, static_cast<QEL_CANVAS_POSITION>(canvas),
                                   QStringLiteral("Unsaved View ") + QString::number(canvas + 1));
    }
    Trace(QStringLiteral("Method QelViewManager::UpdateUnsavedViewPoints End"));
}

QelViewport *QelViewManager::GetModifiedUnsavedView(QelViewport *unsaved, const QelViewport *changed,
                                                    bool checkOrientation, QEL_CANVAS_POSITION position,
                                                    const QString &name)
{
    Trace(QStringLiteral("Helper function to update unsaved views... Method QelViewManager::GetModifiedUnsavedView Start"));
    // The canvases show the bound project's cameras only.
    QelViewRequests *canvases = IsShown() ? CanvasesViewManager() : nullptr;
    if (changed && canvases) {
        if (unsaved) {
            canvases->UpdateViewWithSettingAtCanvas(unsaved, checkOrientation, position);
            if (changed->cameraViewId != unsaved->cameraViewId)
                canvases->SetViewportToCanvas(unsaved->cameraViewId, position);
        } else {
            unsaved = canvases->CaptureViewport(name, true, position);
        }
    }
    Trace(QStringLiteral("Method QelViewManager::GetModifiedUnsavedView End"));
    return unsaved;
}

void QelViewManager::DeleteUnsavedViewInPosition(QEL_CANVAS_POSITION position)
{
    CurrentFromPosition(position);
    const int canvas = CurrentCanvas();
    if (canvas < 0)
        return;
    QelViewport *unsaved = unsavedViews[canvas];
    // Emptied first: the deletion must not find the slot still pointing at it.
    unsavedViews[canvas] = nullptr;
    if (!unsaved)
        return;
    // Through the canvas manager while it shows this project, so that its
    // lists and combo boxes lose the entry too.
    QelViewRequests *canvases = CanvasesViewManager();
    if (canvases && canvases->GetCurrentProject() && canvases->GetCurrentProject()->viewManager == this)
        canvases->DeleteViewport(unsaved->cameraViewId);
    else
        RemoveViewportSetting(unsaved->cameraViewId);
}

QelCameraObject *QelViewManager::GetViewMarkerForViewport(const QelViewport *viewport)
{
    if (!viewport)
        return nullptr;
    // A viewport that has its marker here keeps it: a second marker would
    // make the viewport delete the first while the views and this list
    // still hold it.
    if (QelCameraObject *existing = viewport->GetViewMarker()) {
        if (viewMarkers.contains(existing))
            return existing;
    }
    auto *marker = new QelCameraObject(viewport->cameraViewId);
    marker->SetupGeometry(QVector3D(viewport->cameraX, viewport->cameraY, viewport->cameraZ),
                          QVector3D(viewport->cameraFocalPointX, viewport->cameraFocalPointY,
                                    viewport->cameraFocalPointZ),
                          45.0f, 1.0f, 1000.0f);
    // A project that is not shown keeps its markers out of the model views
    // until it is bound.
    if (IsShown())
        CanvasesViewManager()->AddViewpoint(marker);
    viewMarkers.append(marker);
    return marker;
}

void QelViewManager::SetCameraVisibility(const bool &visible)
{
    for (QelCameraObject *marker : qAsConst(viewMarkers))
        marker->ShowCamera(visible);
}
