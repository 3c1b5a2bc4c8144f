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
    return access.views ? access.views() : nullptr;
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
