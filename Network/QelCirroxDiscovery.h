// Processor discovery by multicast DNS: for a window of time, sends the
// processors' query five times a second on every discovery socket, gathers the
// acceptable replies and returns the devices keyed by their "upk" value (the
// latest reply of a device wins). Blocks the calling thread for the window; the
// caller holds the support library's set-up scope. A flood of datagrams cannot
// hold the run past its window, and at most MAX_DEVICES devices are kept.
#pragma once

#include "Network/Brawn/util/Hashtable.h"
#include "Network/Brawn/util/Message.h"
#include "Network/Brawn/util/String.h"

#include <cstdint>

class QelDiscoverySockets;

using QelCirroxDeviceTable = Brawn::Hashtable<Brawn::String, Brawn::Ref<Brawn::Message>>;

namespace QelCirroxDiscovery {
constexpr uint64_t BURST_INTERVAL_US = 200000;
constexpr int MAX_DATAGRAMS_PER_WAKE = 64;
constexpr uint32_t MAX_DEVICES = 256;
} // namespace QelCirroxDiscovery

// Over the program's own sockets (QelMulticastDiscoverySockets).
QelCirroxDeviceTable DiscoverOnlineCirroxModules(uint64_t windowMicros);
QelCirroxDeviceTable DiscoverOnlineCirroxModules(uint64_t windowMicros, QelDiscoverySockets &sockets);
