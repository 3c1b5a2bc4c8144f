// QelCanvasManager: the view-state requests that the main window, the side
// bar and the settings panels make once for the whole view grid: temporary
// navigation and keys for the views the user sees, grid, axes, projection
// and highlight clean-up for all four, and the free-drawing flag of the
// first canvas, which alone draws.
#include "MainWindow/QelCanvasManager.h"

#include "Interfaces/QelModelSpaceView.h"

#include <QKeyEvent>

namespace {

// The main window hands its key events on as though the view had them
// itself. The handlers are the widget's protected overrides; a pointer to
// them, named through this class, is a pointer to the view's own members.
struct KeyHandlers : QelModelSpaceView
{
    using QelModelSpaceView::keyPressEvent;
    using QelModelSpaceView::keyReleaseEvent;
};

} // namespace

QList<QelModelSpaceView *> QelCanvasManager::VisibleModelViews() const
{
    QList<QelModelSpaceView *> views;
    for (const QPointer<QelModelSpaceView> &view : modelViews) {
        if (view && view->isVisible())
            views << view.data();
    }
    return views;
}

void QelCanvasManager::SetTemporaryPanning(const bool &on)
{
    Record(QStringLiteral("SetTemporaryPanning"), {on});
    for (QelModelSpaceView *view : VisibleModelViews())
        view->SetTemporaryPanning(on);
}

void QelCanvasManager::SetTemporaryOrbit(const bool &on)
{
    Record(QStringLiteral("SetTemporaryOrbit"), {on});
    for (QelModelSpaceView *view : VisibleModelViews())
        view->SetTemporaryOrbit(on);
}

void QelCanvasManager::ModelSpaceViewKeyPressEvent(QKeyEvent *event)
{
    Record(QStringLiteral("ModelSpaceViewKeyPressEvent"), {event ? event->key() : 0});
    if (!event)
        return;
    void (QelModelSpaceView::*handler)(QKeyEvent *) = &KeyHandlers::keyPressEvent;
    for (QelModelSpaceView *view : VisibleModelViews())
        (view->*handler)(event);
}

void QelCanvasManager::ModelSpaceViewKeyReleaseEvent(QKeyEvent *event)
{
    Record(QStringLiteral("ModelSpaceViewKeyReleaseEvent"), {event ? event->key() : 0});
    if (!event)
        return;
    void (QelModelSpaceView::*handler)(QKeyEvent *) = &KeyHandlers::keyReleaseEvent;
    for (QelModelSpaceView *view : VisibleModelViews())
        (view->*handler)(event);
}

void QelCanvasManager::UpdateGrid()
{
    Record(QStringLiteral("UpdateGrid"), {});
    for (QelModelSpaceView *view : ModelViews()) {
        if (view)
            view->UpdateGrid();
    }
}

void QelCanvasManager::UpdateAxis(bool visible)
{
    Record(QStringLiteral("UpdateAxis"), {visible});
    for (QelModelSpaceView *view : ModelViews()) {
        if (view)
            view->UpdateAxis(visible);
    }
}

void QelCanvasManager::UpdateProjection(const bool &unused)
{
    Record(QStringLiteral("UpdateProjection"), {unused});
    // Each view takes the projection of its own viewport; the flag is the
    // views' and changes nothing there either.
    for (QelModelSpaceView *view : ModelViews()) {
        if (view)
            view->UpdateProjection(unused);
    }
    RefreshViews();
}

void QelCanvasManager::UpdateAxisIndicatorSize()
{
    Record(QStringLiteral("UpdateAxisIndicatorSize"), {});
    for (QelModelSpaceView *view : VisibleModelViews())
        view->UpdateSelectedObjects();
}

void QelCanvasManager::RemoveFaceAndVertexActor()
{
    Record(QStringLiteral("RemoveFaceAndVertexActor"), {});
    for (QelModelSpaceView *view : ModelViews()) {
        if (view)
            view->ClearFaceAndVertexActor();
    }
}

void QelCanvasManager::ClearAllDistanceTapeMeasure()
{
    Record(QStringLiteral("ClearAllDistanceTapeMeasure"), {});
    for (QelModelSpaceView *view : ModelViews()) {
        if (view)
            view->ClearAllDistanceTapeActors();
    }
}

void QelCanvasManager::freeDrawClicked(bool active)
{
    Record(QStringLiteral("freeDrawClicked"), {active});
    // Only the first canvas draws freely; the others follow its points.
    if (QelModelSpaceView *first = GetCanvas(QEL_CANVAS_POSITION_FIRST))
        first->freeDrawClicked(active);
}
