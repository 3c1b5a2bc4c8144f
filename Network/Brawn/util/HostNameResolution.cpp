#include "Network/Brawn/util/HostNameResolution.h"

#include "Network/Brawn/util/NetworkInterfaceInfo.h"

namespace Brawn {

namespace {

IPAddress g_localHostIPOverride;

} // namespace

void SetLocalHostIPOverride(const IPAddress& ip)
{
  g_localHostIPOverride = ip;
}

IPAddress GetLocalHostIPOverride()
{
  return g_localHostIPOverride;
}

IPAddress ExpandLocalhostAddress(const IPAddress& ip)
{
  if (!ip.IsStandardLoopbackDeviceAddress()) {
    return ip;
  }
  IPAddress candidate = g_localHostIPOverride;
  if (candidate == InvalidIPAddress) {
    candidate = GetFirstListedLocalAddress();
    if (candidate == InvalidIPAddress) {
      // Listed only so that the listing records its first address.
      Queue<NetworkInterfaceInfo> scratch;
      (void)GetNetworkInterfaceInfos(scratch, GNIIFlags(GNII_WANT_IPV6, GNII_WANT_NON_LOOPBACK, GNII_WANT_ENABLED));
      candidate = GetFirstListedLocalAddress();
    }
  }
  return (candidate != InvalidIPAddress) ? candidate : ip;
}

} // namespace Brawn
