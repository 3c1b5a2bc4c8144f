// The host's network interface addresses: one NetworkInterfaceInfo per system address record
// that passes the caller's filter flags, with the interface index filled in, the link-level
// (MAC) address of the interface and a hardware kind worked out from the system's device
// description and, failing that, from the interface name.
//
// The system is reached through one NetworkInterfaceSource, which tests replace with
// fabricated records; the Linux source reads getifaddrs and /sys/class/net.
#ifndef BRAWN_NETWORKINTERFACEINFO_H
#define BRAWN_NETWORKINTERFACEINFO_H

#include "Network/Brawn/util/BitChord.h"
#include "Network/Brawn/util/BrawnDefs.h"
#include "Network/Brawn/util/IPAddress.h"
#include "Network/Brawn/util/Queue.h"
#include "Network/Brawn/util/String.h"

#include <cstdint>

struct ifaddrs;

namespace Brawn {

// Hardware kinds; GetNetworkHardwareTypeString gives their texts.
enum : uint32_t {
  NETWORK_INTERFACE_HARDWARE_TYPE_UNKNOWN = 0,
  NETWORK_INTERFACE_HARDWARE_TYPE_LOOPBACK,
  NETWORK_INTERFACE_HARDWARE_TYPE_ETHERNET,
  NETWORK_INTERFACE_HARDWARE_TYPE_WIFI,
  NETWORK_INTERFACE_HARDWARE_TYPE_TOKENRING,
  NETWORK_INTERFACE_HARDWARE_TYPE_PPP,
  NETWORK_INTERFACE_HARDWARE_TYPE_ATM,
  NETWORK_INTERFACE_HARDWARE_TYPE_TUNNEL,
  NETWORK_INTERFACE_HARDWARE_TYPE_BRIDGE,
  NETWORK_INTERFACE_HARDWARE_TYPE_FIREWIRE,
  NETWORK_INTERFACE_HARDWARE_TYPE_BLUETOOTH,
  NETWORK_INTERFACE_HARDWARE_TYPE_BONDED,
  NETWORK_INTERFACE_HARDWARE_TYPE_IRDA,
  NETWORK_INTERFACE_HARDWARE_TYPE_DIALUP,
  NETWORK_INTERFACE_HARDWARE_TYPE_SERIAL,
  NETWORK_INTERFACE_HARDWARE_TYPE_VLAN,
  NETWORK_INTERFACE_HARDWARE_TYPE_CELLULAR,
  NUM_NETWORK_INTERFACE_HARDWARE_TYPES
};

class NetworkInterfaceInfo
{
public:
  NetworkInterfaceInfo();
  NetworkInterfaceInfo(const String& name, const String& description, const IPAddress& ip, const IPAddress& netmask,
                       const IPAddress& broadcastIP, bool enabled, bool copper, uint64_t macAddress,
                       uint32_t hardwareType);

  const String& GetName() const { return _name; }
  const String& GetDescription() const { return _desc; }
  const IPAddress& GetLocalAddress() const { return _ip; }
  const IPAddress& GetNetmask() const { return _netmask; }
  const IPAddress& GetBroadcastAddress() const { return _broadcastIP; }
  bool IsEnabled() const { return _enabled; }
  bool IsCopperDetected() const { return _copper; }
  // The 48-bit link-level address, first byte in bits 40..47; 0 when none was found.
  uint64_t GetMACAddress() const { return _macAddress; }
  uint32_t GetHardwareType() const { return _hardwareType; }

  void SetMACAddress(uint64_t mac) { _macAddress = mac; }
  void SetHardwareType(uint32_t type) { _hardwareType = type; }

  String ToString() const;
  // The hardware type does not take part.
  uint32_t HashCode() const;

  // "Unknown" for a code outside the table.
  static const char* GetNetworkHardwareTypeString(uint32_t hardwareType);

private:
  String _name;
  String _desc;
  IPAddress _ip;
  IPAddress _netmask;
  IPAddress _broadcastIP;
  bool _enabled;
  bool _copper;
  uint64_t _macAddress;
  uint32_t _hardwareType;
};

// Filter flags of GetNetworkInterfaceInfos (bit numbers).
enum : uint32_t {
  GNII_WANT_IPV4 = 0,          // addresses that pass IPAddress::IsIPv4
  GNII_WANT_IPV6,              // addresses that fail it
  GNII_WANT_LOOPBACK,          // standard loopback addresses
  GNII_WANT_NON_LOOPBACK,      // every other address
  GNII_WANT_ENABLED,           // interfaces that are up
  GNII_WANT_DISABLED,          // interfaces that are down
  GNII_LOOPBACK_IF_NONE_FOUND, // nothing kept: list once more with loopback wanted
  GNII_WANT_UNADDRESSED,       // records without an address (they skip the address filters)
  NUM_GNII_FLAGS
};
using GNIIFlags = BitChord<NUM_GNII_FLAGS, struct GNIIFlagsTag>;

// Appends one entry per kept record to results, in the system's record order, and never
// removes what was there; the MAC and hardware-type passes also reach items that were there
// before. STATUS_FAILED when the records cannot be read (nothing appended) or the queue
// cannot grow (what was appended stays).
Status GetNetworkInterfaceInfos(Queue<NetworkInterfaceInfo>& results, GNIIFlags flags);

// The address of the first entry any listing appended, InvalidIPAddress before that.
IPAddress GetFirstListedLocalAddress();
// Back to InvalidIPAddress, so that the next listing sets it again.
void ResetFirstListedLocalAddress();

// Where the listing gets the system's records from.
class NetworkInterfaceSource
{
public:
  virtual ~NetworkInterfaceSource() = default;
  // getifaddrs and freeifaddrs: 0 with the list, or -1.
  virtual int GetInterfaceAddresses(ifaddrs** retList) = 0;
  virtual void FreeInterfaceAddresses(ifaddrs* list) = 0;
  // if_nametoindex: 0 when the system has no interface of that name.
  virtual uint32_t GetInterfaceIndex(const char* name) = 0;
  // The hardware kind the system describes for the interface, 0 when it says nothing
  // that maps onto one.
  virtual uint32_t GetHardwareType(const char* name) = 0;
};

// The Linux source: getifaddrs, if_nametoindex and the device description under
// sysClassNetRoot (normally "/sys/class/net"; tests point it at a fabricated tree).
class SystemNetworkInterfaceSource : public NetworkInterfaceSource
{
public:
  explicit SystemNetworkInterfaceSource(const char* sysClassNetRoot = "/sys/class/net");
  int GetInterfaceAddresses(ifaddrs** retList) override;
  void FreeInterfaceAddresses(ifaddrs* list) override;
  uint32_t GetInterfaceIndex(const char* name) override;
  uint32_t GetHardwareType(const char* name) override;

private:
  String _root;
};

// Replaces the source the listing uses (null: the system's own); answers the one replaced.
// Set before listings run, not while one is running.
NetworkInterfaceSource* SetNetworkInterfaceSource(NetworkInterfaceSource* source);

} // namespace Brawn

#endif
