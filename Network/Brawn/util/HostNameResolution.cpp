#include "Network/Brawn/util/HostNameResolution.h"

#include "Network/Brawn/util/Clock.h"
#include "Network/Brawn/util/Hashtable.h"
#include "Network/Brawn/util/Mutex.h"
#include "Network/Brawn/util/NetworkInterfaceInfo.h"
#include "Network/Brawn/util/Socket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace Brawn {

namespace {

IPAddress g_localHostIPOverride;

// Sorted by priority, ascending, so a backwards walk meets the highest priority first.
typedef Hashtable<Ref<IHostNameResolver>, int> ResolverRegistry;

ResolverRegistry& Resolvers()
{
  static ResolverRegistry registry(true);
  return registry;
}

// Recent answers, most recently used first. The lock guards the table and both settings;
// it is never held around a system look-up.
struct HostNameCache
{
  // Built on first use, which may happen on any thread: the lock is always on.
  Mutex lock{Mutex::Mode::AlwaysEnabled};
  Hashtable<String, DNSRecord> table;
  uint32_t maxEntries = 0;      // 0: the cache is off
  uint64_t expirationTime = 0; // microseconds; TIME_INFINITE: entries never expire
};

HostNameCache& Cache()
{
  static HostNameCache cache;
  return cache;
}

// Drops entries from the back of the order until at most maxEntries are left. Called with
// the lock held.
void EvictDownTo(HostNameCache& cache, uint32_t maxEntries)
{
  while (cache.table.GetNumItems() > maxEntries) {
    String last;
    {
      const auto it = cache.table.GetIterator(ITERATE_BACKWARDS | ITERATE_UNREGISTERED);
      if (!it.HasCurrent()) {
        return;
      }
      last = it.GetKey();
    }
    if (cache.table.Remove(last).IsError()) {
      return;
    }
  }
}

// Requests that differ in either option are kept apart; letter case is not. The options
// always take the last two characters, so that no name can pass for another name with
// options ("a?" asked plainly must not find the answer for "a" with IPv6 preferred).
String CacheKey(const char* name, bool expandLocalhost, bool preferIPv6)
{
  String key = String(name).ToLowerCase();
  key += expandLocalhost ? '!' : '-';
  key += preferIPv6 ? '?' : '-';
  return key;
}

SystemHostNameLookupSource g_systemLookup;
HostNameLookupSource* g_lookupSource = &g_systemLookup;

// The system's answer, reduced to the first non-zero IPv6 address and the first IPv4
// address (in the ::ffff: form) of its list, then chosen between by preferIPv6.
IPAddress SystemLookup(const char* name, bool preferIPv6)
{
  addrinfo hints;
  std::memset(&hints, 0, sizeof(hints));
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;

  HostNameLookupSource* source = g_lookupSource;
  addrinfo* list = nullptr;
  IPAddress v6;
  IPAddress v4;
  if (source->GetAddressInfo(name, hints, &list) == 0) {
    for (const addrinfo* ai = list; ai != nullptr; ai = ai->ai_next) {
      // The address is decoded by its own family field, the length checked by the entry's:
      // an entry whose two disagree is not read at all.
      if (ai->ai_addr == nullptr || ai->ai_addr->sa_family != ai->ai_family) {
        continue;
      }
      if (ai->ai_family == AF_INET6 && !v6.IsValid() && ai->ai_addrlen >= sizeof(sockaddr_in6)) {
        IPAddress candidate;
        if (ReadRawSocketAddress(ai->ai_addr, &candidate, nullptr) && candidate.IsValid()) {
          v6 = candidate;
        }
      } else if (ai->ai_family == AF_INET && !v4.IsValid() && ai->ai_addrlen >= sizeof(sockaddr_in)) {
        IPAddress candidate;
        if (ReadRawSocketAddress(ai->ai_addr, &candidate, nullptr)) {
          v4 = candidate.WithIPv4Mapping();
        }
      }
    }
    source->FreeAddressInfo(list);
  }
  if (v6.IsValid() && v4.IsValid()) {
    return preferIPv6 ? v6 : v4;
  }
  return v6.IsValid() ? v6 : v4;
}

// Asks the registered resolvers, highest priority first: without fallbacks those of
// priority 0 and up, which come before the system; with fallbacks those below 0, which
// come after it. True with retAddress set by the first that answers.
bool AskResolvers(const char* name, bool expandLocalhost, bool preferIPv6, bool fallbacks, IPAddress& retAddress)
{
  ResolverRegistry& registry = Resolvers();
  if (registry.IsEmpty()) {
    return false;
  }
  // A registered walk survives resolvers that remove themselves or clear the registry;
  // the local reference keeps a resolver alive while it runs.
  for (ResolverRegistry::IteratorType it(registry, ITERATE_BACKWARDS); it.HasCurrent(); it.Advance()) {
    const bool negative = it.GetValue() < 0;
    if (!fallbacks && negative) {
      break;
    }
    if (fallbacks != negative) {
      continue;
    }
    const Ref<IHostNameResolver> resolver = it.GetKey();
    // Each resolver starts from zeros, so that one resolver's leftovers never become
    // another's answer.
    IPAddress ret;
    if (resolver()->ResolveHostName(name, expandLocalhost, preferIPv6, ret).IsOK()) {
      retAddress = ret;
      return true;
    }
  }
  return false;
}

} // namespace

int SystemHostNameLookupSource::GetAddressInfo(const char* name, const addrinfo& hints, addrinfo** retList)
{
  return getaddrinfo(name, nullptr, &hints, retList);
}

void SystemHostNameLookupSource::FreeAddressInfo(addrinfo* list)
{
  if (list != nullptr) {
    freeaddrinfo(list);
  }
}

HostNameLookupSource* SetHostNameLookupSource(HostNameLookupSource* source)
{
  HostNameLookupSource* previous = (g_lookupSource == &g_systemLookup) ? nullptr : g_lookupSource;
  g_lookupSource = (source != nullptr) ? source : &g_systemLookup;
  return previous;
}

IPAddress GetHostByNameNative(const char* name, bool expandLocalhost, bool preferIPv6)
{
  if (name == nullptr) {
    name = "";
  }
  if (IsIPAddress(name)) {
    const IPAddress ip = Inet_AtoN(name);
    return expandLocalhost ? ExpandLocalhostAddress(ip) : ip;
  }

  HostNameCache& cache = Cache();
  String key;
  {
    MutexGuard guard(cache.lock);
    if (cache.maxEntries > 0) {
      key = CacheKey(name, expandLocalhost, preferIPv6);
      const DNSRecord* hit = cache.table.Find(key);
      if (hit != nullptr && !hit->IsExpired(GetRunTime64())) {
        const IPAddress ip = hit->GetAddress();
        (void)cache.table.MoveToFront(key);
        return ip;
      }
    }
  }

  IPAddress ip = SystemLookup(name, preferIPv6);
  if (expandLocalhost) {
    ip = ExpandLocalhostAddress(ip);
  }

  MutexGuard guard(cache.lock);
  // The settings may have changed while the system was asked.
  if (cache.maxEntries > 0) {
    if (key.IsEmpty()) {
      key = CacheKey(name, expandLocalhost, preferIPv6);
    }
    uint64_t expiration = TIME_INFINITE;
    if (cache.expirationTime != TIME_INFINITE) {
      // A lifetime too long to add to the clock lasts for good rather than wrapping into
      // the past.
      const uint64_t now = GetRunTime64();
      expiration = (cache.expirationTime < TIME_INFINITE - now) ? now + cache.expirationTime : TIME_INFINITE;
    }
    // Failures are kept too, so that a name that failed is not asked again at once.
    if (cache.table.Put(key, DNSRecord(ip, expiration)) != nullptr) {
      (void)cache.table.MoveToFront(key);
      EvictDownTo(cache, cache.maxEntries);
    }
  }
  return ip;
}

IPAddress GetHostByName(const char* name, bool expandLocalhost, bool preferIPv6)
{
  if (name == nullptr) {
    name = "";
  }
  IPAddress ret;
  if (AskResolvers(name, expandLocalhost, preferIPv6, false, ret)) {
    return ret;
  }
  const IPAddress native = GetHostByNameNative(name, expandLocalhost, preferIPv6);
  if (native.IsValid()) {
    return native;
  }
  if (AskResolvers(name, expandLocalhost, preferIPv6, true, ret)) {
    return ret;
  }
  return InvalidIPAddress;
}

void SetHostNameCacheSettings(uint32_t maxEntries, uint64_t expirationTime)
{
  HostNameCache& cache = Cache();
  MutexGuard guard(cache.lock);
  cache.maxEntries = (expirationTime == 0) ? 0 : maxEntries;
  cache.expirationTime = expirationTime;
  EvictDownTo(cache, cache.maxEntries);
}

Status PutHostNameResolver(const Ref<IHostNameResolver>& resolver, int priority)
{
  if (resolver() == nullptr) {
    return STATUS_FAILED;
  }
  return (Resolvers().Put(resolver, priority) != nullptr) ? STATUS_OK : STATUS_FAILED;
}

Status RemoveHostNameResolver(const Ref<IHostNameResolver>& resolver)
{
  return Resolvers().Remove(resolver);
}

void ClearHostNameResolvers()
{
  Resolvers().Clear();
}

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

String GetLocalHostName()
{
  char buf[512];
  if (gethostname(buf, sizeof(buf)) != 0) {
    return String();
  }
  // A name cut at the buffer's end may come without its terminator.
  buf[sizeof(buf) - 1] = '\0';
  return String(buf);
}

} // namespace Brawn
