#include "MainWindow/QelUrlOpener.h"

#include <QDesktopServices>

namespace {
QelUrlOpener::Hook &hookUrlOpener()
{
    static QelUrlOpener::Hook current;
    return current;
}
} // namespace

bool QelUrlOpener::Open(const QUrl &address)
{
    if (hookUrlOpener())
        return hookUrlOpener()(address);
    return QDesktopServices::openUrl(address);
}

void QelUrlOpener::SetHook(Hook value)
{
    hookUrlOpener() = std::move(value);
}
