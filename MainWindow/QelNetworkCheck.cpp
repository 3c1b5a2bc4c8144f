#include "MainWindow/QelNetworkCheck.h"

#include <QNetworkInterface>

namespace {
QelNetworkCheck::Hook &hook()
{
    static QelNetworkCheck::Hook current;
    return current;
}
} // namespace

bool QelNetworkCheck::IsConnected()
{
    if (hook())
        return hook()();
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &candidate : interfaces) {
        const QNetworkInterface::InterfaceFlags flags = candidate.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && !flags.testFlag(QNetworkInterface::IsLoopBack)
            && !candidate.addressEntries().isEmpty())
            return true;
    }
    return false;
}

void QelNetworkCheck::SetHook(Hook value)
{
    hook() = std::move(value);
}
