#include "MainWindow/QelUrlOpener.h"

#include <QDesktopServices>

namespace {
QelUrlOpener::Hook &hook()
{
    static QelUrlOpener::Hook current;
    return current;
}
} // namespace

bool QelUrlOpener::Open(const QUrl &address)
{
    if (hook())
        return hook()(address);
    return QDesktopServices::openUrl(address);
}

void QelUrlOpener::SetHook(Hook value)
{
    hook() = std::move(value);
}
