// The program's discovery sockets: one per usable IPv6 interface address
// (visited from the last listed; "utun" interfaces and index 0 skipped), bound
// to a port the system chooses and joined to the multicast DNS group ff02::fb
// on its interface, which is also where its queries go, to ports 5353 and 23000.
#pragma once

#include "Network/QelDiscoverySockets.h"

class QelMulticastDiscoverySockets : public QelDiscoverySockets
{
public:
    void Open(QelDiscoverySocketTable &table) override;
    std::vector<uint16_t> Ports() const override { return {5353, 23000}; }
};
