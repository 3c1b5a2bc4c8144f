#include "Graphics/QelViewRequests.h"

#include <vtkRenderWindowInteractor.h>

namespace {

QelViewRequests::Access &installedAccess()
{
    static QelViewRequests::Access access;
    return access;
}

QelViewRequests::RenderOf &installedRenderOf()
{
    static QelViewRequests::RenderOf renderOf;
    return renderOf;
}

} // namespace

QelViewRequests *QelViewRequests::Views()
{
    const Access &access = installedAccess();
    QelViewRequests *views = access.views ? access.views() : nullptr;
    return views ? views : NoViews();
}

bool QelViewRequests::Exist()
{
    const Access &access = installedAccess();
    return access.exist && access.exist();
}

void QelViewRequests::SetAccess(const Access &access)
{
    installedAccess() = access;
}

void QelViewRequests::RequestRenderOf(vtkRenderWindowInteractor *interactor)
{
    if (!interactor)
        return;
    const RenderOf &renderOf = installedRenderOf();
    if (renderOf)
        renderOf(interactor);
    else
        interactor->Render();
}

void QelViewRequests::SetRenderOf(const RenderOf &renderOf)
{
    installedRenderOf() = renderOf;
}
