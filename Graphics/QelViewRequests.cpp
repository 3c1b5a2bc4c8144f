#include "Graphics/QelViewRequests.h"

namespace {

QelViewRequests::Access &installedAccess()
{
    static QelViewRequests::Access access;
    return access;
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
