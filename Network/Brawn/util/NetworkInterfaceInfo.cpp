#include "Network/Brawn/util/NetworkInterfaceInfo.h"

#include "Network/Brawn/util/Directory.h"
#include "Network/Brawn/util/HashCode.h"
#include "Network/Brawn/util/Hashtable.h"
#include "Network/Brawn/util/Mutex.h"
#include "Network/Brawn/util/Socket.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netinet/in.h>
#include <netpacket/packet.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace Brawn {

namespace {

const char* const kHardwareTypeTexts[NUM_NETWORK_INTERFACE_HARDWARE_TYPES] = {
  "Unknown", "Loopback", "Ethernet", "WiFi",     "TokenRing", "PPP",  "ATM",    "Tunnel",   "Bridge",
  "FireWire", "Bluetooth", "Bonded", "IrDA", "Dialup",    "Serial", "VLAN", "Cellular"};

// The first listed local address, shared with host-name resolution: test-and-set and reads
// happen under one lock, so a reader never sees half an address.
Mutex& FirstLocalAddressLock()
{
  static Mutex lock(Mutex::Mode::AlwaysEnabled);
  return lock;
}
IPAddress g_firstListedLocalAddress;

void SetFirstListedLocalAddressIfUnset(const IPAddress& address)
{
  MutexGuard guard(FirstLocalAddressLock());
  if (g_firstListedLocalAddress == InvalidIPAddress) {
    g_firstListedLocalAddress = address;
  }
}

SystemNetworkInterfaceSource& TheSystemSource()
{
  static SystemNetworkInterfaceSource source;
  return source;
}

std::atomic<NetworkInterfaceSource*> g_replacedSource{nullptr};

NetworkInterfaceSource& CurrentSource()
{
  NetworkInterfaceSource* replaced = g_replacedSource.load(std::memory_order_acquire);
  return (replaced != nullptr) ? *replaced : TheSystemSource();
}

// Records keep mapped addresses as the system gives them.
IPAddress AddressFromSocketAddress(const sockaddr* sa)
{
  IPAddress address;
  return ReadRawSocketAddress(sa, &address, nullptr) ? address : InvalidIPAddress;
}

// Six link-level bytes, first one most significant; anything else counts as no address.
uint64_t MACFromLinkRecord(const sockaddr* sa)
{
  sockaddr_ll sll;
  std::memcpy(&sll, sa, sizeof(sll));
  if (sll.sll_halen != 6) {
    return 0;
  }
  uint64_t mac = 0;
  for (int i = 0; i < 6; ++i) {
    mac = (mac << 8) | sll.sll_addr[i];
  }
  return mac;
}

bool PassesFilters(const IPAddress& address, bool up, GNIIFlags flags)
{
  if (!flags.IsBitSet(up ? GNII_WANT_ENABLED : GNII_WANT_DISABLED)) {
    return false;
  }
  if (address == InvalidIPAddress) {
    return flags.IsBitSet(GNII_WANT_UNADDRESSED);
  }
  if (!flags.IsBitSet(address.IsStandardLoopbackDeviceAddress() ? GNII_WANT_LOOPBACK : GNII_WANT_NON_LOOPBACK)) {
    return false;
  }
  return flags.IsBitSet(address.IsIPv4() ? GNII_WANT_IPV4 : GNII_WANT_IPV6);
}

bool NameContainsIgnoreCase(const String& name, const char* part)
{
  return name.IndexOfIgnoreCase(part) >= 0;
}

bool NameStartsWithIgnoreCase(const String& name, const char* prefix)
{
  return strncasecmp(name.Cstr(), prefix, std::strlen(prefix)) == 0;
}

uint32_t HardwareTypeFromName(const String& name)
{
  if (NameContainsIgnoreCase(name, "tun")) {
    return NETWORK_INTERFACE_HARDWARE_TYPE_TUNNEL;
  }
  if (NameStartsWithIgnoreCase(name, "ppp")) {
    return NETWORK_INTERFACE_HARDWARE_TYPE_PPP;
  }
  if (NameStartsWithIgnoreCase(name, "bond")) {
    return NETWORK_INTERFACE_HARDWARE_TYPE_BONDED;
  }
  if (NameStartsWithIgnoreCase(name, "awdl")) {
    return NETWORK_INTERFACE_HARDWARE_TYPE_WIFI;
  }
  return NETWORK_INTERFACE_HARDWARE_TYPE_UNKNOWN;
}

// Items of hardware type 0 take the type of the first other item of the same name that has
// one, else the type their name suggests.
void FillMissingHardwareTypes(Queue<NetworkInterfaceInfo>& results)
{
  const uint32_t count = results.GetNumItems();
  for (uint32_t i = 0; i < count; ++i) {
    NetworkInterfaceInfo& item = results[i];
    if (item.GetHardwareType() != 0) {
      continue;
    }
    uint32_t type = 0;
    for (uint32_t j = 0; j < count && type == 0; ++j) {
      const NetworkInterfaceInfo& other = results[j];
      if (j != i && other.GetHardwareType() != 0 && other.GetName() == item.GetName()) {
        type = other.GetHardwareType();
      }
    }
    item.SetHardwareType((type != 0) ? type : HardwareTypeFromName(item.GetName()));
  }
}

Status ListInterfaces(Queue<NetworkInterfaceInfo>& results, GNIIFlags flags)
{
  const uint32_t countBefore = results.GetNumItems();
  NetworkInterfaceSource& source = CurrentSource();
  ifaddrs* records = nullptr;
  if (source.GetInterfaceAddresses(&records) != 0) {
    return STATUS_FAILED;
  }

  // Every name is asked for once; names the system says nothing about hold 0.
  Hashtable<String, uint32_t> typeByName;
  Hashtable<String, uint64_t> macByName;
  for (const ifaddrs* r = records; r != nullptr; r = r->ifa_next) {
    const String name(r->ifa_name);
    if (!typeByName.ContainsKey(name)) {
      typeByName.Put(name, source.GetHardwareType(name.Cstr()));
    }
  }

  bool appendFailed = false;
  for (const ifaddrs* r = records; r != nullptr && !appendFailed; r = r->ifa_next) {
    const String name(r->ifa_name);
    if (r->ifa_addr != nullptr && r->ifa_addr->sa_family == AF_PACKET) {
      macByName.Put(name, MACFromLinkRecord(r->ifa_addr));
    }

    IPAddress address = AddressFromSocketAddress(r->ifa_addr);
    const IPAddress netmask = AddressFromSocketAddress(r->ifa_netmask);
    // The system keeps a point-to-point link's peer in the same place: the listing reports
    // it as that link's broadcast address, on purpose.
    const IPAddress broadcast = AddressFromSocketAddress(r->ifa_broadaddr);

    uint32_t hardwareType = typeByName.GetValueOrDefault(name);
    if (hardwareType == 0 && address.IsStandardLoopbackDeviceAddress()) {
      hardwareType = NETWORK_INTERFACE_HARDWARE_TYPE_LOOPBACK;
    }

    const bool up = (r->ifa_flags & IFF_UP) != 0;
    if (!PassesFilters(address, up, flags)) {
      continue;
    }
    // ::1 keeps index 0: it names the host, not one interface.
    if (address != DefaultLoopbackAddress) {
      address.SetInterfaceIndex(source.GetInterfaceIndex(name.Cstr()));
    }

    const NetworkInterfaceInfo info(name, String(), address, netmask, broadcast, up,
                                    (r->ifa_flags & IFF_RUNNING) != 0, 0, hardwareType);
    if (results.AddTail(info) == nullptr) {
      appendFailed = true;
    } else {
      SetFirstListedLocalAddressIfUnset(address);
    }
  }
  source.FreeInterfaceAddresses(records);

  if (!macByName.IsEmpty()) {
    for (uint32_t i = 0; i < results.GetNumItems(); ++i) {
      results[i].SetMACAddress(macByName.GetValueOrDefault(results[i].GetName()));
    }
  }
  FillMissingHardwareTypes(results);

  if (appendFailed) {
    return STATUS_FAILED;
  }
  if (results.GetNumItems() == countBefore && flags.IsBitSet(GNII_LOOPBACK_IF_NONE_FOUND)) {
    return ListInterfaces(results, flags.WithoutBit(GNII_LOOPBACK_IF_NONE_FOUND).WithBit(GNII_WANT_LOOPBACK));
  }
  return STATUS_OK;
}

bool IsDirectory(const String& path)
{
  struct stat st;
  return stat(path.Cstr(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The first line of a small text file as a number; -1 when it cannot be read.
long ReadNumberFile(const String& path)
{
  const int fd = open(path.Cstr(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return -1;
  }
  char buf[32];
  ssize_t n;
  do {
    n = read(fd, buf, sizeof(buf) - 1);
  } while (n < 0 && errno == EINTR);
  close(fd);
  if (n <= 0) {
    return -1;
  }
  buf[n] = '\0';
  char* end = nullptr;
  const long value = std::strtol(buf, &end, 10);
  return (end == buf) ? -1 : value;
}

// The kernel's link-layer type numbers mapped onto the hardware kinds. Loopback devices are
// left to the standard-loopback-address rule; token ring and ATM are never reported.
uint32_t HardwareTypeFromLinkType(long linkType)
{
  switch (linkType) {
  case ARPHRD_ETHER:
    return NETWORK_INTERFACE_HARDWARE_TYPE_ETHERNET;
  case ARPHRD_IEEE80211:
  case ARPHRD_IEEE80211_PRISM:
  case ARPHRD_IEEE80211_RADIOTAP:
    return NETWORK_INTERFACE_HARDWARE_TYPE_WIFI;
  case ARPHRD_PPP:
    return NETWORK_INTERFACE_HARDWARE_TYPE_PPP;
  case ARPHRD_TUNNEL:
  case ARPHRD_TUNNEL6:
  case ARPHRD_SIT:
  case ARPHRD_IPGRE:
  case 823: // GRE over IPv6, named only in the kernel headers
  case ARPHRD_NONE:
    return NETWORK_INTERFACE_HARDWARE_TYPE_TUNNEL;
  case ARPHRD_IEEE1394:
    return NETWORK_INTERFACE_HARDWARE_TYPE_FIREWIRE;
  case ARPHRD_IRDA:
    return NETWORK_INTERFACE_HARDWARE_TYPE_IRDA;
  case ARPHRD_SLIP:
  case ARPHRD_CSLIP:
  case ARPHRD_SLIP6:
  case ARPHRD_CSLIP6:
    return NETWORK_INTERFACE_HARDWARE_TYPE_SERIAL;
  case ARPHRD_RAWIP:
    return NETWORK_INTERFACE_HARDWARE_TYPE_CELLULAR;
  default:
    return NETWORK_INTERFACE_HARDWARE_TYPE_UNKNOWN;
  }
}

} // namespace

NetworkInterfaceInfo::NetworkInterfaceInfo()
  : _enabled(false), _copper(false), _macAddress(0), _hardwareType(NETWORK_INTERFACE_HARDWARE_TYPE_UNKNOWN)
{
}

NetworkInterfaceInfo::NetworkInterfaceInfo(const String& name, const String& description, const IPAddress& ip,
                                           const IPAddress& netmask, const IPAddress& broadcastIP, bool enabled,
                                           bool copper, uint64_t macAddress, uint32_t hardwareType)
  : _name(name), _desc(description), _ip(ip), _netmask(netmask), _broadcastIP(broadcastIP), _enabled(enabled),
    _copper(copper), _macAddress(macAddress), _hardwareType(hardwareType)
{
}

const char* NetworkInterfaceInfo::GetNetworkHardwareTypeString(uint32_t hardwareType)
{
  return kHardwareTypeTexts[(hardwareType < NUM_NETWORK_INTERFACE_HARDWARE_TYPES) ? hardwareType : 0];
}

String NetworkInterfaceInfo::ToString() const
{
  char mac[32];
  if (_macAddress == 0) {
    std::snprintf(mac, sizeof(mac), "None");
  } else {
    std::snprintf(mac, sizeof(mac), "%02x:%02x:%02x:%02x:%02x:%02x", static_cast<unsigned>((_macAddress >> 40) & 0xFF),
                  static_cast<unsigned>((_macAddress >> 32) & 0xFF), static_cast<unsigned>((_macAddress >> 24) & 0xFF),
                  static_cast<unsigned>((_macAddress >> 16) & 0xFF), static_cast<unsigned>((_macAddress >> 8) & 0xFF),
                  static_cast<unsigned>(_macAddress & 0xFF));
  }
  return String("Name=[%1] Description=[%2] Type=[%3] IP=[%4] Netmask=[%5] Broadcast=[%6] MAC=[%7] Enabled=%8 "
                "Copper=%9")
    .Arg(_name)
    .Arg(_desc)
    .Arg(GetNetworkHardwareTypeString(_hardwareType))
    .Arg(Inet_NtoA(_ip, false))
    .Arg(Inet_NtoA(_netmask, false))
    .Arg(Inet_NtoA(_broadcastIP, false))
    .Arg(mac)
    .Arg(_enabled)
    .Arg(_copper);
}

uint32_t NetworkInterfaceInfo::HashCode() const
{
  return CalculateHashCode(_name.Cstr(), _name.Length(), 0) + CalculateHashCode(_desc.Cstr(), _desc.Length(), 0)
       + _ip.HashCode() + _netmask.HashCode() + _broadcastIP.HashCode() + HashOfLittleEndian64(_macAddress)
       + (_enabled ? 1u : 0u) + (_copper ? 1u : 0u);
}

Status GetNetworkInterfaceInfos(Queue<NetworkInterfaceInfo>& results, GNIIFlags flags)
{
  return ListInterfaces(results, flags);
}

IPAddress GetFirstListedLocalAddress()
{
  MutexGuard guard(FirstLocalAddressLock());
  return g_firstListedLocalAddress;
}

void ResetFirstListedLocalAddress()
{
  MutexGuard guard(FirstLocalAddressLock());
  g_firstListedLocalAddress = InvalidIPAddress;
}

SystemNetworkInterfaceSource::SystemNetworkInterfaceSource(const char* sysClassNetRoot) : _root(sysClassNetRoot)
{
}

int SystemNetworkInterfaceSource::GetInterfaceAddresses(ifaddrs** retList)
{
  return getifaddrs(retList);
}

void SystemNetworkInterfaceSource::FreeInterfaceAddresses(ifaddrs* list)
{
  if (list != nullptr) {
    freeifaddrs(list);
  }
}

uint32_t SystemNetworkInterfaceSource::GetInterfaceIndex(const char* name)
{
  return if_nametoindex(name);
}

uint32_t SystemNetworkInterfaceSource::GetHardwareType(const char* name)
{
  // A name is one folder below the root, never a path of its own.
  if (name == nullptr || name[0] == '\0' || std::strchr(name, '/') != nullptr || Directory::IsDotOrDotDot(name)) {
    return NETWORK_INTERFACE_HARDWARE_TYPE_UNKNOWN;
  }
  const String device = _root + "/" + name;
  if (IsDirectory(device + "/wireless") || IsDirectory(device + "/phy80211")) {
    return NETWORK_INTERFACE_HARDWARE_TYPE_WIFI;
  }
  if (IsDirectory(device + "/bridge")) {
    return NETWORK_INTERFACE_HARDWARE_TYPE_BRIDGE;
  }
  if (IsDirectory(device + "/bonding")) {
    return NETWORK_INTERFACE_HARDWARE_TYPE_BONDED;
  }
  return HardwareTypeFromLinkType(ReadNumberFile(device + "/type"));
}

NetworkInterfaceSource* SetNetworkInterfaceSource(NetworkInterfaceSource* source)
{
  NetworkInterfaceSource* previous = g_replacedSource.exchange(source, std::memory_order_acq_rel);
  return (previous != nullptr) ? previous : &TheSystemSource();
}

} // namespace Brawn
