#include "MainWindow/QelNetworkCheck.h"

#include <QNetworkInterface>

namespace {
QelNetworkCheck::Hook &hookNetworkCheck()
{
    static QelNetworkCheck::Hook current;
    return current;
}
} // namespace

bool QelNetworkCheck::IsConnected()
{
    if (hookNetworkCheck())
        return hookNetworkCheck()();
    QList<InterfaceState> states;
    for (const QNetworkInterface &candidate : QNetworkInterface::allInterfaces()) {
        const QNetworkInterface::InterfaceFlags flags = candidate.flags();
        states.append({flags.testFlag(QNetworkInterface::IsUp), flags.testFlag(QNetworkInterface::IsLoopBack),
                       int(candidate.addressEntries().size())});
    }
    return AnyConnected(states);
}

bool QelNetworkCheck::AnyConnected(const QList<InterfaceState> &interfaces)
{
    for (const InterfaceState &state : interfaces) {
        if (state.up && !state.loopback && state.addressCount > 0)
            return true;
    }
    return false;
}

void QelNetworkCheck::SetHook(Hook value)
{
    hookNetworkCheck() = std::move(value);
}
