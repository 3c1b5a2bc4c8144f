// The library's one address type: a 128-bit IPv6-capable address with an interface index,
// which also carries IPv4 addresses (high word 0; the low 32 bits of the low word, either
// bare or behind the ::ffff: marker). Conversions to and from text, the address-and-port
// pair and their little-endian flattened forms.
#ifndef BRAWN_IPADDRESS_H
#define BRAWN_IPADDRESS_H

#include "Network/Brawn/util/BrawnDefs.h"
#include "Network/Brawn/util/String.h"

#include <cstdint>

namespace Brawn {

// The low-word bits that mark an IPv4 address in the ::ffff:a.b.c.d form.
constexpr uint64_t IPV4_MAPPED_MARKER = 0x0000FFFF00000000ull;

class IPAddress
{
public:
  // Words as one big-endian number each: the high word holds address bytes 0..7 (byte 0
  // most significant), the low word bytes 8..15.
  constexpr IPAddress(uint64_t lowBits = 0, uint64_t highBits = 0, uint32_t interfaceIndex = 0)
    : _lowBits(lowBits), _highBits(highBits), _interfaceIndex(interfaceIndex)
  {
  }

  constexpr uint64_t GetLowBits() const { return _lowBits; }
  constexpr uint64_t GetHighBits() const { return _highBits; }
  constexpr uint32_t GetInterfaceIndex() const { return _interfaceIndex; }
  void SetLowBits(uint64_t bits) { _lowBits = bits; }
  void SetHighBits(uint64_t bits) { _highBits = bits; }
  void SetBits(uint64_t lowBits, uint64_t highBits)
  {
    _lowBits = lowBits;
    _highBits = highBits;
  }
  void SetInterfaceIndex(uint32_t index) { _interfaceIndex = index; }
  constexpr IPAddress WithInterfaceIndex(uint32_t index) const { return IPAddress(_lowBits, _highBits, index); }
  // For an IPv4 address: the same address in the ::ffff:a.b.c.d form, and in the bare form
  // (the 32 address bits alone); the rest of the low word is replaced, the index kept.
  constexpr IPAddress WithIPv4Mapping() const
  {
    return IPAddress((_lowBits & 0xFFFFFFFFull) | IPV4_MAPPED_MARKER, _highBits, _interfaceIndex);
  }
  constexpr IPAddress WithoutIPv4Mapping() const
  {
    return IPAddress(_lowBits & 0xFFFFFFFFull, _highBits, _interfaceIndex);
  }

  // The sixteen address bytes in network order (high word first), and back.
  void WriteBytes(uint8_t bytes[16]) const;
  void ReadBytes(const uint8_t bytes[16]);

  // All three fields take part.
  constexpr bool operator==(const IPAddress& rhs) const
  {
    return _lowBits == rhs._lowBits && _highBits == rhs._highBits && _interfaceIndex == rhs._interfaceIndex;
  }
  constexpr bool operator!=(const IPAddress& rhs) const { return !(*this == rhs); }

  // Either word non-zero; the index plays no part.
  constexpr bool IsValid() const { return _lowBits != 0 || _highBits != 0; }
  // Held in the IPv4-compatible or the IPv4-mapped form; never the zero address nor ::1 with
  // index 0 (::1 with an index counts as 0.0.0.1).
  bool IsIPv4() const;
  // ff00::/8, or 224.0.0.0..239.255.255.255 bare or mapped.
  bool IsMulticast() const;
  // ::1, 127.0.0.1 or fe80::1, whatever the index.
  bool IsStandardLoopbackDeviceAddress() const;
  // 169.254.0.0/16 for IPv4, fe80::/16 otherwise.
  bool IsSelfAssigned() const;

  // Address text, optionally followed by '@' and a decimal interface index. IPv6 zones
  // written with '%' are refused; an index given with dotted text is dropped. On failure
  // the address is unchanged.
  Status SetFromString(const String& text);
  String ToString(bool preferIPv4Style = true) const;

  // Hash of each field's little-endian bytes, summed: the hash to key tables with.
  uint32_t HashCode() const;
  // Hashes of the two words' bytes plus the index itself.
  uint32_t CalculateChecksum() const;

  static constexpr uint32_t FLATTENED_SIZE = 20;
  // Low word, high word, index; all little-endian.
  void Flatten(uint8_t* buffer) const;
  Status Unflatten(const uint8_t* buffer, uint32_t numBytes);

private:
  uint64_t _lowBits;
  uint64_t _highBits;
  uint32_t _interfaceIndex;
};

// The constants are plain constant values, ready before any code runs.
constexpr IPAddress InvalidIPAddress;
constexpr IPAddress IPv4LoopbackAddress(0x7F000001ull);
constexpr IPAddress IPv6LoopbackAddress(1);
constexpr IPAddress IPv4BroadcastAddress(0xFFFFFFFFull);
constexpr IPAddress IPv6AllNodesAddress(1, 0xFF02000000000000ull);
constexpr IPAddress DefaultLoopbackAddress = IPv6LoopbackAddress;
constexpr IPAddress DefaultBroadcastAddress = IPv6AllNodesAddress;
constexpr IPAddress LinkLocalLoopbackAddress(1, 0xFE80000000000000ull);

// The parsed address, or InvalidIPAddress when the text is null or no address text.
IPAddress Inet_AtoN(const char* text);
// Writes the address text into outBuf (at least INET_NTOA_BUFFER_SIZE bytes): dotted for an
// IPv4 address when preferred, else IPv6 notation with "@index" when the index is non-zero.
constexpr uint32_t INET_NTOA_BUFFER_SIZE = 64;
void Inet_NtoA(const IPAddress& address, char* outBuf, bool preferIPv4Style = true);
String Inet_NtoA(const IPAddress& address, bool preferIPv4Style = true);
// Whether the text is address text rather than a host name (0.0.0.0 included).
bool IsIPAddress(const char* text);
// "[host]:port", whatever the host text is.
String GetConnectString(const String& host, uint16_t port);

class IPAddressAndPort
{
public:
  constexpr IPAddressAndPort() : _ip(), _port(0) {}
  constexpr IPAddressAndPort(const IPAddress& ip, uint16_t port) : _ip(ip), _port(port) {}

  const IPAddress& GetIPAddress() const { return _ip; }
  uint16_t GetPort() const { return _port; }
  void SetIPAddress(const IPAddress& ip) { _ip = ip; }
  void SetPort(uint16_t port) { _port = port; }

  bool operator==(const IPAddressAndPort& rhs) const { return _ip == rhs._ip && _port == rhs._port; }
  bool operator!=(const IPAddressAndPort& rhs) const { return !(*this == rhs); }
  uint32_t HashCode() const;

  // "host:port", "[host]:port" or "host". With allowLookups the host text is resolved
  // (GetHostByName, IPv6 preferred, no expansion); without, it must be address text, else
  // the address becomes InvalidIPAddress. A port is taken only after a ':' followed by a
  // digit, read in 16 bits (70000 becomes 4464); otherwise defaultPort.
  void SetFromString(const String& text, uint16_t defaultPort, bool allowLookups = false);
  // "a.b.c.d:port" for a preferred IPv4 address, "[text]:port" otherwise; no port part
  // when it is left out or 0.
  String ToString(bool includePort = true, bool preferIPv4Style = true) const;

  static constexpr uint32_t FLATTENED_SIZE = 22;
  void Flatten(uint8_t* buffer) const;
  Status Unflatten(const uint8_t* buffer, uint32_t numBytes);

private:
  IPAddress _ip;
  uint16_t _port;
};

// Addresses key hash tables by their fields, never by their padding bytes.
template <typename K>
struct DefaultHashFunctor;

struct IPAddressHashFunctor
{
  uint32_t operator()(const IPAddress& key) const { return key.HashCode(); }
};
template <>
struct DefaultHashFunctor<IPAddress>
{
  typedef IPAddressHashFunctor Type;
};

struct IPAddressAndPortHashFunctor
{
  uint32_t operator()(const IPAddressAndPort& key) const { return key.HashCode(); }
};
template <>
struct DefaultHashFunctor<IPAddressAndPort>
{
  typedef IPAddressAndPortHashFunctor Type;
};

} // namespace Brawn

#endif
