// The local-address side of host-name resolution: the process-wide override of the local
// host address and the expansion of a loopback answer into an address other hosts can reach.
#ifndef BRAWN_HOSTNAMERESOLUTION_H
#define BRAWN_HOSTNAMERESOLUTION_H

#include "Network/Brawn/util/IPAddress.h"

namespace Brawn {

// The address loopback answers expand to; InvalidIPAddress (the start value) means the
// first address the interface listing found. Not locked: set it before use.
void SetLocalHostIPOverride(const IPAddress& ip);
IPAddress GetLocalHostIPOverride();

// ::1, 127.0.0.1 or fe80::1 (any index) become the override, else the first listed local
// address (listing the interfaces once when none was listed yet); any other address, or a
// loopback address with no candidate, comes back unchanged.
IPAddress ExpandLocalhostAddress(const IPAddress& ip);

} // namespace Brawn

#endif
