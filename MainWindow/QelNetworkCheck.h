// Whether the machine is on a network, asked before the program reaches for
// the catalogue server. Headless operation: tests install a hook that gives
// the answer, so a run never depends on the machine's interfaces. Static
// operations only.
#pragma once

#include <functional>

class QelNetworkCheck
{
public:
    QelNetworkCheck() = delete;

    // True when some network interface is up, is not a loopback interface
    // and has an address (or the hook says so); no server is contacted.
    static bool IsConnected();

    // An empty hook asks the interfaces again.
    using Hook = std::function<bool()>;
    static void SetHook(Hook hook);
};
