// Frames of a model view asked for by commands are drawn once per turn of the
// event loop (see RequestRender in QelModelSpaceView.h).
#include "Interfaces/QelModelSpaceView.h"

#include "Graphics/QelViewRequests.h"

#include <QHash>
#include <QMetaObject>

#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

namespace {

QHash<vtkRenderWindow *, QelModelSpaceView *> &ViewsByWindowModelSpaceView()
{
    static QHash<vtkRenderWindow *, QelModelSpaceView *> views;
    return views;
}

// The scene's handles ask for their frames through QelViewRequests from the
// moment this library is loaded.
[[maybe_unused]] const bool answersRenderRequests = [] {
    QelViewRequests::SetRenderOf(&QelModelSpaceView::RequestRenderOf);
    return true;
}();

} // namespace

void QelModelSpaceView::RegisterRenderWindow(bool add)
{
    if (add)
        ViewsByWindowModelSpaceView().insert(renderWindow(), this);
    else
        ViewsByWindowModelSpaceView().remove(renderWindow());
}

void QelModelSpaceView::RequestRender(bool resetClippingRange)
{
    renderPending = true;
    renderResetsClipping = renderResetsClipping || resetClippingRange;
    if (renderFlushQueued)
        return;
    renderFlushQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            renderFlushQueued = false;
            FlushRender();
        },
        Qt::QueuedConnection);
}

void QelModelSpaceView::FlushRender()
{
    // A view that paints nothing (hidden, or its window's updates held off
    // while it is put back) keeps the request for its next paint: a frame
    // drawn now would never be shown.
    if (!renderPending || !isVisible() || !updatesEnabled() || !renderWindow())
        return;
    if (renderResetsClipping && currentRenderer)
        currentRenderer->ResetCameraClippingRange();
    if (vtkRenderWindowInteractor *viewInteractor = interactor())
        viewInteractor->Render();
    else
        renderWindow()->Render();
    // An interactor that does not draw (not enabled yet) leaves the frame to
    // the next paint.
}

void QelModelSpaceView::RequestRenderOf(vtkRenderWindowInteractor *viewInteractor)
{
    if (!viewInteractor)
        return;
    const auto found = ViewsByWindowModelSpaceView().constFind(viewInteractor->GetRenderWindow());
    if (found != ViewsByWindowModelSpaceView().constEnd())
        found.value()->RequestRender();
    else
        viewInteractor->Render();
}

void QelModelSpaceView::RenderStarted()
{
    renderPending = false;
    renderResetsClipping = false;
}

void QelModelSpaceView::paintGL()
{
    if (renderPending && renderWindow()) {
        if (renderResetsClipping && currentRenderer)
            currentRenderer->ResetCameraClippingRange();
        renderWindow()->Render();
    }
    QVTKOpenGLNativeWidget::paintGL();
}
