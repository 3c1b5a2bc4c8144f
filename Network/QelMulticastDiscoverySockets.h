// The program's discovery sockets: one per usable IPv6 interface address
// (visited from the last listed; "utun" interfaces and index 0 skipped), bound
// to a port the system chooses and joined to the multicast DNS group ff02::fb
// on its interface, which is also where its queries go, to ports 5353 and 23000.
#pragma once

#include "Network/QelDiscoverySockets.h"

#include <map>
#include <vector>

//
// An answer is taken only from an on-link sender of the socket's interface:
// a link-local address of that interface, the loopback address, or an
// address inside one of that interface's own prefixes (address and netmask).
class QelMulticastDiscoverySockets : public QelDiscoverySockets
{
public:
    void Open(QelDiscoverySocketTable &table) override;
    std::vector<uint16_t> Ports() const override { return {5353, 23000}; }
    bool AcceptsSender(const Brawn::ConstSocketRef &socket, const Brawn::IPAddress &sender) const override;

    // One prefix of an interface: its address and netmask.
    struct Prefix {
        Brawn::IPAddress address;
        Brawn::IPAddress netmask;
    };
    // The rule itself, for an interface with the index and prefixes.
    static bool IsOnLink(const Brawn::IPAddress &sender, uint32_t interfaceIndex, const std::vector<Prefix> &prefixes);

private:
    struct Link {
        uint32_t interfaceIndex = 0;
        std::vector<Prefix> prefixes;
    };
    // By the socket's descriptor.
    std::map<int, Link> links;
};
