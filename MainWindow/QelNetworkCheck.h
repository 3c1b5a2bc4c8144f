// Whether the machine is on a network, asked before the program reaches for
// the catalogue server. Headless operation: tests install a hook that gives
// the answer, so a run never depends on the machine's interfaces. Static
// operations only.
#pragma once

#include <QList>

#include <functional>

class QelNetworkCheck
{
public:
    QelNetworkCheck() = delete;

    // True when some network interface is up, is not a loopback interface
    // and has an address (or the hook says so); no server is contacted.
    static bool IsConnected();

    // What the rule looks at of one network interface.
    struct InterfaceState {
        bool up = false;
        bool loopback = false;
        int addressCount = 0;
    };
    // The rule itself, over the interfaces as the platform lists them.
    static bool AnyConnected(const QList<InterfaceState> &interfaces);

    // An empty hook asks the interfaces again.
    using Hook = std::function<bool()>;
    static void SetHook(Hook hook);
};
