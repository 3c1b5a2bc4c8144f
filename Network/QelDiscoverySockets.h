// Where a processor discovery sends its queries from and to: the one seam of
// the run. The program's own (QelMulticastDiscoverySockets) opens one socket per
// usable IPv6 interface address and sends to the multicast DNS group on it;
// tests open loopback sockets and send to a simulated responder. Everything
// else of the run is the same for both.
#pragma once

#include "Network/Brawn/util/Hashtable.h"
#include "Network/Brawn/util/IPAddress.h"
#include "Network/Brawn/util/Socket.h"

#include <cstdint>
#include <vector>

using QelDiscoverySocketTable = Brawn::Hashtable<Brawn::ConstSocketRef, Brawn::IPAddress>;

class QelDiscoverySockets
{
public:
    virtual ~QelDiscoverySockets() = default;
    // Puts every open, non-blocking socket with the address its queries go to.
    virtual void Open(QelDiscoverySocketTable &table) = 0;
    // The ports every query goes to, in order.
    virtual std::vector<uint16_t> Ports() const = 0;
    // Whether an answer that reached socket from sender is taken. The sockets
    // listen on the wildcard address, so any host that can reach the port can
    // answer; the program's own take only on-link senders.
    virtual bool AcceptsSender(const Brawn::ConstSocketRef &socket, const Brawn::IPAddress &sender) const
    {
        (void)socket;
        (void)sender;
        return true;
    }
};
