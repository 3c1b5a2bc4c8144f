#include "Network/Brawn/util/IPAddress.h"

#include "Network/Brawn/util/ByteSwap.h"
#include "Network/Brawn/util/HashCode.h"
#include "Network/Brawn/util/HostNameResolution.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Brawn {

namespace {

// The C library's decimal conversion as atoi does it (leading blanks and sign, leading
// digits, 0 without any), but defined for every text: values beyond int wrap to 32 bits.
uint32_t LeadingDecimal(const char* text)
{
  return static_cast<uint32_t>(static_cast<int64_t>(std::strtoll(text, nullptr, 10)));
}

// Exactly four groups of one to three ASCII digits, each at most 255, separated by single
// dots and followed by nothing.
bool ParseDottedQuad(const char* text, uint32_t* retValue)
{
  uint32_t value = 0;
  const char* p = text;
  for (int group = 0; group < 4; ++group) {
    if (group > 0) {
      if (*p != '.') {
        return false;
      }
      ++p;
    }
    uint32_t part = 0;
    int digits = 0;
    while (*p >= '0' && *p <= '9') {
      if (++digits > 3) {
        return false;
      }
      part = part * 10 + static_cast<uint32_t>(*p - '0');
      ++p;
    }
    if (digits == 0 || part > 255) {
      return false;
    }
    value = (value << 8) | part;
  }
  if (*p != '\0') {
    return false;
  }
  *retValue = value;
  return true;
}

bool ParseIPv6Text(const char* text, uint8_t bytes[16])
{
  return inet_pton(AF_INET6, text, bytes) == 1;
}

// Writes into retAddress only on success.
Status ParseAddressText(const char* text, uint32_t interfaceIndex, IPAddress* retAddress)
{
  uint8_t bytes[16];
  if (ParseIPv6Text(text, bytes)) {
    IPAddress parsed;
    parsed.ReadBytes(bytes);
    parsed.SetInterfaceIndex(interfaceIndex);
    *retAddress = parsed;
    return STATUS_OK;
  }
  uint32_t quad = 0;
  if (ParseDottedQuad(text, &quad)) {
    *retAddress = IPAddress(quad);
    return STATUS_OK;
  }
  return STATUS_FAILED;
}

} // namespace

void IPAddress::WriteBytes(uint8_t bytes[16]) const
{
  for (int i = 0; i < 8; ++i) {
    bytes[i] = static_cast<uint8_t>(_highBits >> (56 - 8 * i));
    bytes[8 + i] = static_cast<uint8_t>(_lowBits >> (56 - 8 * i));
  }
}

void IPAddress::ReadBytes(const uint8_t bytes[16])
{
  uint64_t high = 0;
  uint64_t low = 0;
  for (int i = 0; i < 8; ++i) {
    high = (high << 8) | bytes[i];
    low = (low << 8) | bytes[8 + i];
  }
  _highBits = high;
  _lowBits = low;
}

bool IPAddress::IsIPv4() const
{
  if (*this == InvalidIPAddress || *this == IPv6LoopbackAddress || _highBits != 0) {
    return false;
  }
  const uint64_t upper = _lowBits >> 32;
  return upper == 0 || upper == 0xFFFF;
}

bool IPAddress::IsMulticast() const
{
  if ((_highBits >> 56) == 0xFF) {
    return true;
  }
  if (_highBits != 0) {
    return false;
  }
  uint64_t low = _lowBits;
  if ((low & IPV4_MAPPED_MARKER) == IPV4_MAPPED_MARKER) {
    low &= ~IPV4_MAPPED_MARKER;
  }
  return low >= 0xE0000000ull && low <= 0xEFFFFFFFull;
}

bool IPAddress::IsStandardLoopbackDeviceAddress() const
{
  const auto sameWords = [this](const IPAddress& a) { return _lowBits == a._lowBits && _highBits == a._highBits; };
  return sameWords(IPv6LoopbackAddress) || sameWords(IPv4LoopbackAddress) || sameWords(LinkLocalLoopbackAddress);
}

bool IPAddress::IsSelfAssigned() const
{
  if (IsIPv4()) {
    return ((_lowBits >> 16) & 0xFFFF) == 0xA9FE;
  }
  return (_highBits >> 48) == 0xFE80;
}

Status IPAddress::SetFromString(const String& text)
{
  const char* s = text.Cstr();
  const char* at = std::strchr(s, '@');
  if (at == nullptr) {
    return ParseAddressText(s, 0, this);
  }
  const String addressText(text, 0, static_cast<uint32_t>(at - s));
  return ParseAddressText(addressText.Cstr(), LeadingDecimal(at + 1), this);
}

String IPAddress::ToString(bool preferIPv4Style) const
{
  return Inet_NtoA(*this, preferIPv4Style);
}

uint32_t IPAddress::HashCode() const
{
  uint8_t indexBytes[4];
  StoreLittleEndian32(indexBytes, _interfaceIndex);
  return HashOfLittleEndian64(_lowBits) + HashOfLittleEndian64(_highBits) + CalculateHashCode(indexBytes, 4, 0);
}

uint32_t IPAddress::CalculateChecksum() const
{
  return HashOfLittleEndian64(_lowBits) + HashOfLittleEndian64(_highBits) + _interfaceIndex;
}

void IPAddress::Flatten(uint8_t* buffer) const
{
  StoreLittleEndian64(buffer, _lowBits);
  StoreLittleEndian64(buffer + 8, _highBits);
  StoreLittleEndian32(buffer + 16, _interfaceIndex);
}

Status IPAddress::Unflatten(const uint8_t* buffer, uint32_t numBytes)
{
  if (buffer == nullptr || numBytes < FLATTENED_SIZE) {
    return STATUS_FAILED;
  }
  _lowBits = LoadLittleEndian64(buffer);
  _highBits = LoadLittleEndian64(buffer + 8);
  _interfaceIndex = LoadLittleEndian32(buffer + 16);
  return STATUS_OK;
}

IPAddress Inet_AtoN(const char* text)
{
  IPAddress address;
  return address.SetFromString(String(text)).IsOK() ? address : InvalidIPAddress;
}

void Inet_NtoA(const IPAddress& address, char* outBuf, bool preferIPv4Style)
{
  if (preferIPv4Style && address.IsIPv4()) {
    const uint32_t v = static_cast<uint32_t>(address.GetLowBits());
    std::snprintf(outBuf, 16, "%i.%i.%i.%i", static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 0xFF),
                  static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF));
    return;
  }
  uint8_t bytes[16];
  address.WriteBytes(bytes);
  if (inet_ntop(AF_INET6, bytes, outBuf, INET_NTOA_BUFFER_SIZE) == nullptr) {
    outBuf[0] = '\0';
  }
  if (address.GetInterfaceIndex() != 0) {
    const size_t used = std::strlen(outBuf);
    std::snprintf(outBuf + used, INET_NTOA_BUFFER_SIZE - used, "@%u", address.GetInterfaceIndex());
  }
}

String Inet_NtoA(const IPAddress& address, bool preferIPv4Style)
{
  char buf[INET_NTOA_BUFFER_SIZE];
  Inet_NtoA(address, buf, preferIPv4Style);
  return String(buf);
}

bool IsIPAddress(const char* text)
{
  if (text == nullptr) {
    return false;
  }
  IPAddress parsed;
  if (parsed.SetFromString(String(text)).IsError()) {
    return false;
  }
  // Bare address text counts even when it is the zero address; with an index part, text
  // that comes out as the zero address is not taken for one, as Inet_AtoN reports it.
  return std::strchr(text, '@') == nullptr || parsed != InvalidIPAddress;
}

String GetConnectString(const String& host, uint16_t port)
{
  char portText[16];
  std::snprintf(portText, sizeof(portText), "]:%u", static_cast<unsigned>(port));
  String ret("[");
  ret += host;
  ret += portText;
  return ret;
}

uint32_t IPAddressAndPort::HashCode() const
{
  const uint8_t portBytes[2] = {static_cast<uint8_t>(_port), static_cast<uint8_t>(_port >> 8)};
  return _ip.HashCode() + CalculateHashCode(portBytes, 2, 0);
}

void IPAddressAndPort::SetFromString(const String& text, uint16_t defaultPort, bool allowLookups)
{
  const auto resolve = [allowLookups](const char* host) {
    return allowLookups ? GetHostByName(host, false, true) : Inet_AtoN(host);
  };
  const char* s = text.Cstr();
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const char* closing = (s[0] == '[') ? std::strchr(s, ']') : nullptr;
  if (closing != nullptr) {
    const String host(text, 1, static_cast<uint32_t>(closing - s));
    _ip = resolve(host.Cstr());
    const char* colon = std::strchr(closing + 1, ':');
    _port = (colon != nullptr && isDigit(colon[1])) ? static_cast<uint16_t>(LeadingDecimal(colon + 1)) : defaultPort;
    return;
  }
  const char* colon = std::strchr(s, ':');
  if (colon != nullptr && std::strchr(colon + 1, ':') == nullptr && isDigit(colon[1])) {
    const String host(text, 0, static_cast<uint32_t>(colon - s));
    _ip = resolve(host.Cstr());
    _port = static_cast<uint16_t>(LeadingDecimal(colon + 1));
    return;
  }
  _ip = resolve(s);
  _port = defaultPort;
}

String IPAddressAndPort::ToString(bool includePort, bool preferIPv4Style) const
{
  char addressText[INET_NTOA_BUFFER_SIZE];
  Inet_NtoA(_ip, addressText, preferIPv4Style);
  if (!includePort || _port == 0) {
    return String(addressText);
  }
  const char* format = (preferIPv4Style && _ip.IsIPv4()) ? "%s:%u" : "[%s]:%u";
  char buf[INET_NTOA_BUFFER_SIZE + 16];
  std::snprintf(buf, sizeof(buf), format, addressText, static_cast<unsigned>(_port));
  return String(buf);
}

void IPAddressAndPort::Flatten(uint8_t* buffer) const
{
  _ip.Flatten(buffer);
  buffer[20] = static_cast<uint8_t>(_port);
  buffer[21] = static_cast<uint8_t>(_port >> 8);
}

Status IPAddressAndPort::Unflatten(const uint8_t* buffer, uint32_t numBytes)
{
  if (buffer == nullptr || numBytes < FLATTENED_SIZE) {
    return STATUS_FAILED;
  }
  if (_ip.Unflatten(buffer, numBytes).IsError()) {
    return STATUS_FAILED;
  }
  _port = static_cast<uint16_t>(buffer[20] | (buffer[21] << 8));
  return STATUS_OK;
}

} // namespace Brawn
