// Host names to addresses. A request runs through a chain: the application's resolvers of
// priority 0 or more (highest first; among equal priorities the later registration first),
// then the system (address text read directly, then an optional cache of recent answers,
// then the system's own look-up), then the resolvers of negative priority as a fallback.
// Two options shape every answer: expandLocalhost turns a loopback answer into an address
// other hosts can reach, and preferIPv6 picks the IPv6 answer of a name that has both.
//
// Process-wide state, made before first use and gone at exit: the resolver registry (not
// locked: register resolvers before other threads resolve names), the cache (its own
// recursive lock), the local-address override (not locked: set it before use) and the
// source of system look-ups (tests replace it with fabricated answers).
#ifndef BRAWN_HOSTNAMERESOLUTION_H
#define BRAWN_HOSTNAMERESOLUTION_H

#include "Network/Brawn/util/IPAddress.h"
#include "Network/Brawn/util/RefCount.h"

struct addrinfo;

namespace Brawn {

// An application-supplied resolver. It runs in the thread that resolves the name, so it
// must be safe on any such thread.
class IHostNameResolver : public RefCountable
{
public:
  ~IHostNameResolver() override = default;
  // STATUS_OK when retAddress holds the answer; anything else passes the request on.
  // retAddress comes in as all zeros.
  virtual Status ResolveHostName(const char* name, bool expandLocalhost, bool preferIPv6, IPAddress& retAddress) = 0;
};

// The value the cache keeps per request.
class DNSRecord
{
public:
  constexpr DNSRecord() = default;
  constexpr DNSRecord(const IPAddress& address, uint64_t expirationTime)
    : _address(address), _expirationTime(expirationTime)
  {
  }

  const IPAddress& GetAddress() const { return _address; }
  // Run-time clock microseconds; TIME_INFINITE never expires.
  uint64_t GetExpirationTime() const { return _expirationTime; }
  // An entry is stale from its expiration time on, that very microsecond included.
  constexpr bool IsExpired(uint64_t now) const { return _expirationTime != TIME_INFINITE && now >= _expirationTime; }

private:
  IPAddress _address;
  uint64_t _expirationTime = 0;
};

// The whole chain; InvalidIPAddress when nothing resolves the name. A null name counts as
// the empty text.
IPAddress GetHostByName(const char* name, bool expandLocalhost = false, bool preferIPv6 = true);
// Address text, cache and system look-up only, without the application's resolvers.
IPAddress GetHostByNameNative(const char* name, bool expandLocalhost = false, bool preferIPv6 = true);

// maxEntries answers at most, each kept expirationTime microseconds (TIME_INFINITE: for
// good). An expirationTime of 0 switches the cache off; either way entries beyond the new
// maximum go, least recently used first. Entries already kept keep their expiration.
void SetHostNameCacheSettings(uint32_t maxEntries, uint64_t expirationTime);

// Registers the resolver, or moves it to the new priority: one object is registered once.
// STATUS_FAILED for a null resolver or when the registry cannot grow.
Status PutHostNameResolver(const Ref<IHostNameResolver>& resolver, int priority);
// STATUS_FAILED when the resolver is not registered.
Status RemoveHostNameResolver(const Ref<IHostNameResolver>& resolver);
// Safe from within a resolver: the chain being walked ends.
void ClearHostNameResolvers();

// The address loopback answers expand to; InvalidIPAddress (the start value) means the
// first address the interface listing found.
void SetLocalHostIPOverride(const IPAddress& ip);
IPAddress GetLocalHostIPOverride();

// ::1, 127.0.0.1 or fe80::1 (any index) become the override, else the first listed local
// address (listing the interfaces once when none was listed yet); any other address, or a
// loopback address with no candidate, comes back unchanged. ::ffff:127.0.0.1 is not one of
// the three and stays as it is.
IPAddress ExpandLocalhostAddress(const IPAddress& ip);

// The system's host name; the empty string when it cannot be read.
String GetLocalHostName();

// Where the system look-up goes: getaddrinfo's contract (no service), and the release of
// the list it answered.
class HostNameLookupSource
{
public:
  virtual ~HostNameLookupSource() = default;
  // 0 with the list, or getaddrinfo's error code.
  virtual int GetAddressInfo(const char* name, const addrinfo& hints, addrinfo** retList) = 0;
  virtual void FreeAddressInfo(addrinfo* list) = 0;
};

// The platform's getaddrinfo and freeaddrinfo.
class SystemHostNameLookupSource : public HostNameLookupSource
{
public:
  int GetAddressInfo(const char* name, const addrinfo& hints, addrinfo** retList) override;
  void FreeAddressInfo(addrinfo* list) override;
};

// Replaces the source of system look-ups (null: the platform's own); answers the one
// replaced. Set it before names are resolved, not while a look-up runs.
HostNameLookupSource* SetHostNameLookupSource(HostNameLookupSource* source);

} // namespace Brawn

#endif
