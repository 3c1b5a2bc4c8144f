// The interface listing over fabricated system records (filters, indices, MAC addresses,
// hardware kinds, the second listing with loopback, the first listed local address), the
// mapping of a fabricated /sys/class/net tree onto hardware kinds, and one listing of the
// real machine checked only for what every Linux machine has: the loopback interface.
#include "BrawnSocketTestSupport.h"

#include "Network/Brawn/util/NetworkInterfaceInfo.h"

#include <QTest>

#include <arpa/inet.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <ifaddrs.h>
#include <map>
#include <net/if.h>
#include <netinet/in.h>
#include <netpacket/packet.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <vector>

using namespace Brawn;

namespace {

// IFF_UP decides whether an interface counts as enabled, IFF_RUNNING whether copper is detected.
// An interface with kUpNotRunning is therefore enabled without copper.
constexpr unsigned kUp = IFF_UP | IFF_RUNNING;
constexpr unsigned kUpNotRunning = IFF_UP;
constexpr unsigned kDown = 0;

// A list of interface address records as getifaddrs gives them, built in the test.
class RecordList
{
public:
  RecordList() = default;
  // The nodes point into this object's own names and addresses, so the nodes of a copy would still
  // point into the original.
  RecordList(const RecordList&) = delete;
  RecordList& operator=(const RecordList&) = delete;

  // sll_halen takes the full length given, while at most the 8 bytes that sll_addr holds are
  // copied. The length is what tells a MAC address of 6 bytes from other link-level addresses.
  void AddLink(const char* name, unsigned flags, std::vector<uint8_t> mac)
  {
    sockaddr_ll sll{};
    sll.sll_family = AF_PACKET;
    sll.sll_halen = static_cast<unsigned char>(mac.size());
    std::memcpy(sll.sll_addr, mac.data(), std::min<size_t>(mac.size(), sizeof(sll.sll_addr)));
    Add(name, flags, Store(&sll, sizeof(sll)), nullptr, nullptr);
  }
  // The broadcast address may be null and then stays null in the record; address and netmask must
  // be given.
  void AddIPv4(const char* name, unsigned flags, const char* address, const char* netmask, const char* broadcast)
  {
    Add(name, flags, V4(address), V4(netmask), broadcast ? V4(broadcast) : nullptr);
  }
  // The netmask is the /64 one for every record. Address and netmask each have a scope of their
  // own, stored as sin6_scope_id.
  void AddIPv6(const char* name, unsigned flags, const char* address, uint32_t scope, uint32_t netmaskScope = 0)
  {
    Add(name, flags, V6(address, scope), V6("ffff:ffff:ffff:ffff::", netmaskScope), nullptr);
  }
  // Makes a record whose address pointer is null, which getifaddrs allows. Code that reads the
  // list has to test the pointer before it looks at the address family.
  void AddBare(const char* name, unsigned flags) { Add(name, flags, nullptr, nullptr, nullptr); }

  // The list stays owned by this object and ends with it. An empty one is a null head. Records
  // added later join the same list, because the first node does not move.
  ifaddrs* Head() { return _nodes.empty() ? nullptr : &_nodes.front(); }

private:
  // sockaddr_storage is large and aligned enough for each of the address types stored here. The
  // new element starts zeroed, so the bytes past size are zero.
  sockaddr* Store(const void* sa, size_t size)
  {
    _addresses.emplace_back();
    std::memcpy(&_addresses.back(), sa, size);
    return reinterpret_cast<sockaddr*>(&_addresses.back());
  }
  sockaddr* V4(const char* text)
  {
    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    inet_pton(AF_INET, text, &sin.sin_addr);
    return Store(&sin, sizeof(sin));
  }
  sockaddr* V6(const char* text, uint32_t scope)
  {
    sockaddr_in6 sin6{};
    sin6.sin6_family = AF_INET6;
    inet_pton(AF_INET6, text, &sin6.sin6_addr);
    sin6.sin6_scope_id = scope;
    return Store(&sin6, sizeof(sin6));
  }
  void Add(const char* name, unsigned flags, sockaddr* address, sockaddr* netmask, sockaddr* broadcast)
  {
    _names.emplace_back(name);
    ifaddrs node{};
    // ifa_name is a plain char*, so this takes a writable pointer to the stored string's
    // characters, which end in a null byte.
    node.ifa_name = &_names.back()[0];
    node.ifa_flags = flags;
    node.ifa_addr = address;
    node.ifa_netmask = netmask;
    node.ifa_broadaddr = broadcast;
    _nodes.push_back(node);
    // The new node ends the list, as the braces above left its ifa_next null. Only the node before
    // it needs a change, and the first record has none before it.
    if (_nodes.size() > 1) {
      _nodes[_nodes.size() - 2].ifa_next = &_nodes.back();
    }
  }

  // These are deques because adding at the end of a deque leaves the existing elements where they
  // are, and the nodes point to one another and into the other two containers. A vector would move
  // its elements as it grew and leave those pointers dangling, even for names, since a short
  // string can keep its characters inside the string object.
  std::deque<ifaddrs> _nodes;
  std::deque<sockaddr_storage> _addresses;
  std::deque<std::string> _names;
};

// Fabricated records, indices and configured kinds in place of the system's.
class FakeSource : public NetworkInterfaceSource
{
public:
  // The call is counted even when it fails, and a failure leaves retList untouched. A list set for
  // the calling thread goes before the shared one.
  int GetInterfaceAddresses(ifaddrs** retList) override
  {
    ++listings;
    if (fail) {
      return -1;
    }
    *retList = (perThreadRecords != nullptr) ? perThreadRecords->Head() : records.Head();
    return 0;
  }
  // The records belong to a RecordList, so nothing is released here. The count lets cleanup()
  // check that each successful listing was paired with one release.
  void FreeInterfaceAddresses(ifaddrs*) override { ++frees; }
  // An unknown name gives 0, as if_nametoindex() answers.
  uint32_t GetInterfaceIndex(const char* name) override
  {
    const auto it = indices.find(name);
    return (it == indices.end()) ? 0 : it->second;
  }
  // 0 is the code for "Unknown": this source has no answer, and the listing may then go by the
  // interface's name.
  uint32_t GetHardwareType(const char* name) override
  {
    const auto it = types.find(name);
    return (it == types.end()) ? 0 : it->second;
  }

  RecordList records;
  // Lets threads that share one source each list their own records. The pointer outlives both the
  // source and the list, so whoever sets it must set it back to null before the list goes.
  static thread_local RecordList* perThreadRecords;
  // Listing threads read these maps without a lock, so a test has to fill them before it starts
  // the threads.
  std::map<std::string, uint32_t> indices;
  std::map<std::string, uint32_t> types;
  bool fail = false;
  // Atomic because several threads can be listing at once.
  std::atomic<int> listings{0};
  std::atomic<int> frees{0};
};
thread_local RecordList* FakeSource::perThreadRecords = nullptr;

GNIIFlags Flags(uint32_t word)
{
  // In the words used below, 0x01 asks for IPv4, 0x02 for IPv6, 0x04 for loopback, 0x08 for other
  // addresses, 0x10 for interfaces that are up and 0x20 for those that are down. So 0x1A means
  // IPv6, not loopback, up.
  return GNIIFlags::FromWord(word);
}

QByteArray TextBrawnInterfaces(const String& s)
{
  return QByteArray(s.Cstr());
}

QByteArray TypeText(const NetworkInterfaceInfo& info)
{
  return QByteArray(NetworkInterfaceInfo::GetNetworkHardwareTypeString(info.GetHardwareType()));
}

// en0: link record, IPv4 and IPv6 addresses, configured as Ethernet; lo: link record with
// six zero bytes, 127.0.0.1 and ::1.
void AddEthernetAndLoopback(FakeSource& source)
{
  source.records.AddLink("en0", kUp, {0x00, 0x11, 0x22, 0x33, 0x44, 0x55});
  source.records.AddIPv4("en0", kUp, "192.168.1.5", "255.255.255.0", "192.168.1.255");
  source.records.AddIPv6("en0", kUp, "fe80::1234", 2);
  source.records.AddLink("lo", kUp, {0, 0, 0, 0, 0, 0});
  source.records.AddIPv4("lo", kUp, "127.0.0.1", "255.0.0.0", nullptr);
  source.records.AddIPv6("lo", kUp, "::1", 0);
  source.indices = {{"en0", 2}, {"lo", 1}};
  // lo gets no configured kind, so a result of "Loopback" cannot come from this table; it has to
  // follow from lo's addresses.
  source.types = {{"en0", NETWORK_INTERFACE_HARDWARE_TYPE_ETHERNET}};
}

} // namespace

// The listing tests fill the records of a FakeSource, call GetNetworkInterfaceInfos() and check
// what it appended to the queue. Qt Test calls init() before and cleanup() after every test and
// every data row, so each starts with a fresh source and no remembered address.
class TestBrawnInterfaces : public QObject
{
  Q_OBJECT

private slots:
  void init();
  void cleanup();

  void flagsZeroAcceptsNothing();
  void discoveryFlags();
  void ipv4WithBothLoopbackKinds();
  void unaddressedRecords();
  void upAndDownFilters_data();
  void upAndDownFilters();
  void hardwareKindsByName_data();
  void hardwareKindsByName();
  void itemsAlreadyInTheQueue();
  void loopbackWhenNothingElseIsFound();
  void unreadableRecordsChangeNothing();
  void firstListedLocalAddress();
  void firstListedLocalAddressUnderConcurrentListings();
  void texts();
  void hardwareTypeTexts();
  void hashCode();
  void sysClassNetMapping_data();
  void sysClassNetMapping();
  void sysClassNetRefusesPathNames();
  void liveListingHasTheLoopbackInterface();

private:
  // Owned by the test object: made in init(), deleted in cleanup(), and installed as the library's
  // source in between.
  FakeSource* _source = nullptr;
  int _descriptorsBefore = 0;
};

void TestBrawnInterfaces::init()
{
  // Counted before the test does anything else, because cleanup() expects to find the same number
  // again.
  _descriptorsBefore = CountOpenDescriptors();
  _source = new FakeSource;
  SetNetworkInterfaceSource(_source);
  // The remembered address outlasts a single test, so without this a test would see the one left
  // by an earlier listing.
  ResetFirstListedLocalAddress();
}

void TestBrawnInterfaces::cleanup()
{
  // The source is taken out of use before it is deleted, or the library would be left with a
  // dangling pointer. A failed listing handed out no records, so the comparison below expects no
  // release for it.
  SetNetworkInterfaceSource(nullptr);
  // Every listing gives its records back.
  QCOMPARE(_source->frees.load(), _source->fail ? 0 : _source->listings.load());
  delete _source;
  _source = nullptr;
  QCOMPARE(CountOpenDescriptors(), _descriptorsBefore);
}

void TestBrawnInterfaces::flagsZeroAcceptsNothing()
{
  AddEthernetAndLoopback(*_source);
  Queue<NetworkInterfaceInfo> q;
  // An empty filter is no error: the call succeeds, appends nothing and remembers no address.
  QVERIFY(GetNetworkInterfaceInfos(q, GNIIFlags()).IsOK());
  QCOMPARE(q.GetNumItems(), 0u);
  QCOMPARE(GetFirstListedLocalAddress(), InvalidIPAddress);
}

void TestBrawnInterfaces::discoveryFlags()
{
  AddEthernetAndLoopback(*_source);
  Queue<NetworkInterfaceInfo> q;
  // en0 and lo have three records each, but only the IPv6 one of each passes this filter. The link
  // records are not listed without GNII_WANT_UNADDRESSED, yet they are still read: en0's MAC
  // address below comes from one.
  const GNIIFlags flags(GNII_WANT_IPV6, GNII_WANT_LOOPBACK, GNII_WANT_NON_LOOPBACK, GNII_WANT_ENABLED);
  QCOMPARE(flags.GetWord(), 0x1Eu);
  QVERIFY(GetNetworkInterfaceInfos(q, flags).IsOK());
  QCOMPARE(q.GetNumItems(), 2u);

  QCOMPARE(TextBrawnInterfaces(q[0].GetName()), QByteArray("en0"));
  // The @2 is the interface index, which en0 has both as the scope of this address and in the
  // source's table.
  QCOMPARE(q[0].GetLocalAddress(), Inet_AtoN("fe80::1234@2"));
  QCOMPARE(q[0].GetNetmask(), Inet_AtoN("ffff:ffff:ffff:ffff::"));
  QCOMPARE(q[0].GetMACAddress(), 0x001122334455ull);
  QCOMPARE(TypeText(q[0]), QByteArray("Ethernet"));
  QVERIFY(q[0].IsEnabled());
  QVERIFY(q[0].IsCopperDetected());

  QCOMPARE(TextBrawnInterfaces(q[1].GetName()), QByteArray("lo"));
  // ::1 comes back without an index, although the table gives lo index 1.
  QCOMPARE(q[1].GetLocalAddress(), IPv6LoopbackAddress);
  QCOMPARE(q[1].GetMACAddress(), 0ull);
  QCOMPARE(TypeText(q[1]), QByteArray("Loopback"));
}

void TestBrawnInterfaces::ipv4WithBothLoopbackKinds()
{
  AddEthernetAndLoopback(*_source);
  Queue<NetworkInterfaceInfo> q;
  QVERIFY(GetNetworkInterfaceInfos(q, GNIIFlags(GNII_WANT_IPV4, GNII_WANT_LOOPBACK, GNII_WANT_NON_LOOPBACK,
                                                GNII_WANT_ENABLED))
            .IsOK());
  QCOMPARE(q.GetNumItems(), 2u);
  // C0 A8 01 05 in hex is 192.168.1.5. The arguments are the low word, the high word and the
  // interface index; the index has to come from the source's table, as an IPv4 record carries
  // none.
  QCOMPARE(q[0].GetLocalAddress(), IPAddress(0xC0A80105, 0, 2));
  QCOMPARE(q[0].GetNetmask(), IPAddress(0xFFFFFF00));
  QCOMPARE(q[0].GetBroadcastAddress(), IPAddress(0xC0A801FF));
  // 127.0.0.1 carries lo's index, unlike ::1.
  QCOMPARE(q[1].GetLocalAddress(), IPv4LoopbackAddress.WithInterfaceIndex(1));
  QCOMPARE(TextBrawnInterfaces(q[1].GetLocalAddress().ToString(true)), QByteArray("127.0.0.1"));
  QCOMPARE(TypeText(q[1]), QByteArray("Loopback"));
}

void TestBrawnInterfaces::unaddressedRecords()
{
  AddEthernetAndLoopback(*_source);
  // Four entries are expected: the link records of en0, lo and gre0 and the bare record of wg0.
  // en1 is down, so GNII_WANT_ENABLED keeps it out. lo is listed although no loopback flag is set,
  // since those flags do not apply to entries without an address.
  _source->records.AddBare("wg0", kUp);
  _source->records.AddLink("en1", kDown, {1, 2, 3, 4, 5, 6});
  // A link-level address of four bytes (an IPv4 tunnel's) is no MAC address.
  _source->records.AddLink("gre0", kUp, {10, 0, 0, 1});
  _source->indices["wg0"] = 7;
  _source->indices["gre0"] = 8;
  Queue<NetworkInterfaceInfo> q;
  QVERIFY(GetNetworkInterfaceInfos(q, GNIIFlags(GNII_WANT_UNADDRESSED, GNII_WANT_ENABLED)).IsOK());
  QCOMPARE(q.GetNumItems(), 4u);
  const char* names[] = {"en0", "lo", "wg0", "gre0"};
  const uint32_t indices[] = {2, 1, 7, 8};
  for (uint32_t i = 0; i < 4; ++i) {
    QCOMPARE(TextBrawnInterfaces(q[i].GetName()), QByteArray(names[i]));
    // Both address words are zero but the index is set. Such an entry is not valid, yet it differs
    // from InvalidIPAddress and still tells which interface it belongs to.
    QCOMPARE(q[i].GetLocalAddress(), IPAddress(0, 0, indices[i]));
    QVERIFY(!q[i].GetLocalAddress().IsValid());
    QVERIFY(q[i].GetLocalAddress() != InvalidIPAddress);
  }
  QCOMPARE(q[0].GetMACAddress(), 0x001122334455ull);
  QCOMPARE(q[3].GetMACAddress(), 0ull);
  // The name rule gives wg0 nothing; lo has no loopback address in this listing.
  QCOMPARE(TypeText(q[2]), QByteArray("Unknown"));
  QCOMPARE(TypeText(q[1]), QByteArray("Unknown"));
}

void TestBrawnInterfaces::upAndDownFilters_data()
{
  QTest::addColumn<uint32_t>("flags");
  QTest::addColumn<QByteArrayList>("expected");

  // Records: en0 up and running, en1 up but not running, en2 down; IPv6 addresses each.
  const uint32_t addressBits = 0x02 | 0x08;
  // The filter goes by IFF_UP alone, so en1 counts as enabled although it is not running.
  QTest::newRow("enabled") << (addressBits | 0x10) << QByteArrayList{"en0", "en1"};
  QTest::newRow("disabled") << (addressBits | 0x20) << QByteArrayList{"en2"};
  QTest::newRow("both") << (addressBits | 0x30) << QByteArrayList{"en0", "en1", "en2"};
  // With neither up nor down asked for, no interface can pass, whatever its addresses.
  QTest::newRow("neither") << addressBits << QByteArrayList{};
  // This row and the next ask for a family or a kind of address that none of the records has.
  QTest::newRow("IPv4 only") << uint32_t(0x01 | 0x08 | 0x30) << QByteArrayList{};
  QTest::newRow("loopback only") << uint32_t(0x02 | 0x04 | 0x30) << QByteArrayList{};
}

void TestBrawnInterfaces::upAndDownFilters()
{
  QFETCH(uint32_t, flags);
  QFETCH(QByteArrayList, expected);

  _source->records.AddIPv6("en0", kUp, "2001:db8::1", 0);
  _source->records.AddIPv6("en1", kUpNotRunning, "2001:db8::2", 0);
  _source->records.AddIPv6("en2", kDown, "2001:db8::3", 0);
  Queue<NetworkInterfaceInfo> q;
  QVERIFY(GetNetworkInterfaceInfos(q, Flags(flags)).IsOK());
  QByteArrayList names;
  for (uint32_t i = 0; i < q.GetNumItems(); ++i) {
    names << TextBrawnInterfaces(q[i].GetName());
    // Refers to the name just appended and is used only within this pass, because the next append
    // may move the list's contents.
    const QByteArray& n = names.back();
    QCOMPARE(q[i].IsEnabled(), n != "en2");
    QCOMPARE(q[i].IsCopperDetected(), n == "en0");
  }
  QCOMPARE(names, expected);
}

void TestBrawnInterfaces::hardwareKindsByName_data()
{
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<uint32_t>("configured");
  QTest::addColumn<QByteArray>("expected");

  // A configured kind of 0 leaves the source without an answer, so the name decides. "tun" counts
  // anywhere in the name, "ppp" only at its start, and both ignore case.
  QTest::newRow("utun3") << QByteArray("utun3") << 0u << QByteArray("Tunnel");
  QTest::newRow("tun anywhere, any case") << QByteArray("myTUNnel") << 0u << QByteArray("Tunnel");
  QTest::newRow("ppp0") << QByteArray("ppp0") << 0u << QByteArray("PPP");
  QTest::newRow("PPP1") << QByteArray("PPP1") << 0u << QByteArray("PPP");
  QTest::newRow("xppp is no PPP") << QByteArray("xppp") << 0u << QByteArray("Unknown");
  QTest::newRow("bond0") << QByteArray("bond0") << 0u << QByteArray("Bonded");
  QTest::newRow("awdl0") << QByteArray("awdl0") << 0u << QByteArray("WiFi");
  QTest::newRow("gif0") << QByteArray("gif0") << 0u << QByteArray("Unknown");
  QTest::newRow("bridge configured") << QByteArray("br0") << uint32_t(NETWORK_INTERFACE_HARDWARE_TYPE_BRIDGE)
                                     << QByteArray("Bridge");
  // By its name tun0 would be a "Tunnel", but the kind that the source reports goes first.
  QTest::newRow("configuration wins over name") << QByteArray("tun0")
                                                << uint32_t(NETWORK_INTERFACE_HARDWARE_TYPE_ETHERNET)
                                                << QByteArray("Ethernet");
}

void TestBrawnInterfaces::hardwareKindsByName()
{
  QFETCH(QByteArray, name);
  QFETCH(uint32_t, configured);
  QFETCH(QByteArray, expected);

  _source->records.AddIPv6(name.constData(), kUp, "2001:db8::7", 0);
  if (configured != 0) {
    _source->types[name.toStdString()] = configured;
  }
  Queue<NetworkInterfaceInfo> q;
  QVERIFY(GetNetworkInterfaceInfos(q, Flags(0x1A)).IsOK());
  QCOMPARE(q.GetNumItems(), 1u);
  QCOMPARE(TypeText(q[0]), expected);
}

void TestBrawnInterfaces::itemsAlreadyInTheQueue()
{
  AddEthernetAndLoopback(*_source);
  Queue<NetworkInterfaceInfo> q;
  // The MAC values 77 and 99 are there to be replaced. A link record exists for en0, so 77 gives
  // way to its address; none exists for "old", so 99 becomes 0. A kind of 0 is filled in, while
  // the kind Serial stays.
  q.AddTail(NetworkInterfaceInfo(String("en0"), String("kept"), InvalidIPAddress, InvalidIPAddress,
                                 InvalidIPAddress, false, false, 77, 0));
  q.AddTail(NetworkInterfaceInfo(String("old"), String(), InvalidIPAddress, InvalidIPAddress, InvalidIPAddress, false,
                                 false, 99, NETWORK_INTERFACE_HARDWARE_TYPE_SERIAL));
  QVERIFY(GetNetworkInterfaceInfos(q, Flags(0x1E)).IsOK());
  QCOMPARE(q.GetNumItems(), 4u);
  QCOMPARE(TextBrawnInterfaces(q[0].GetDescription()), QByteArray("kept"));
  // The MAC pass reaches the old items; the old en0 item takes the new en0 entry's kind.
  QCOMPARE(q[0].GetMACAddress(), 0x001122334455ull);
  QCOMPARE(TypeText(q[0]), QByteArray("Ethernet"));
  QCOMPARE(q[1].GetMACAddress(), 0ull);
  QCOMPARE(TypeText(q[1]), QByteArray("Serial"));
  QCOMPARE(TextBrawnInterfaces(q[2].GetName()), QByteArray("en0"));
  QCOMPARE(TextBrawnInterfaces(q[3].GetName()), QByteArray("lo"));

  // A listing without link-level records leaves every MAC address alone.
  RecordList noLinks;
  // Only en0's IPv6 record is in this list, so there is no MAC address to learn from it. The kind
  // still comes from the source's table.
  noLinks.AddIPv6("en0", kUp, "2001:db8::9", 0);
  FakeSource::perThreadRecords = &noLinks;
  const Status status = GetNetworkInterfaceInfos(q, Flags(0x1E));
  // Reset before the first check, because a failing QVERIFY returns at once and would leave the
  // pointer on a list that is gone. The status is kept in a variable for the same reason.
  FakeSource::perThreadRecords = nullptr;
  QVERIFY(status.IsOK());
  QCOMPARE(q.GetNumItems(), 5u);
  QCOMPARE(q[0].GetMACAddress(), 0x001122334455ull);
  // The new entry stays at 0; it does not take the MAC address of the older item with the same
  // name.
  QCOMPARE(q[4].GetMACAddress(), 0ull);
  QCOMPARE(TypeText(q[4]), QByteArray("Ethernet"));
}

void TestBrawnInterfaces::loopbackWhenNothingElseIsFound()
{
  // en0 is down and loopback is not asked for, so the first pass finds nothing.
  // GNII_LOOPBACK_IF_NONE_FOUND then makes a second pass that accepts loopback, hence two calls on
  // the source.
  _source->records.AddIPv4("en0", kDown, "192.168.1.5", "255.255.255.0", nullptr);
  _source->records.AddIPv4("lo", kUp, "127.0.0.1", "255.0.0.0", nullptr);
  _source->indices = {{"en0", 2}, {"lo", 1}};
  Queue<NetworkInterfaceInfo> q;
  const GNIIFlags flags(GNII_WANT_IPV4, GNII_WANT_NON_LOOPBACK, GNII_WANT_ENABLED, GNII_LOOPBACK_IF_NONE_FOUND);
  QVERIFY(GetNetworkInterfaceInfos(q, flags).IsOK());
  QCOMPARE(_source->listings.load(), 2);
  QCOMPARE(q.GetNumItems(), 1u);
  QCOMPARE(q[0].GetLocalAddress(), IPv4LoopbackAddress.WithInterfaceIndex(1));

  // Something found the first time: no second listing.
  _source->records.AddIPv4("en1", kUp, "10.0.0.2", "255.0.0.0", nullptr);
  Queue<NetworkInterfaceInfo> q2;
  QVERIFY(GetNetworkInterfaceInfos(q2, flags).IsOK());
  // One more call makes 3. en1 satisfies the first pass, so lo is not appended beside it.
  QCOMPARE(_source->listings.load(), 3);
  QCOMPARE(q2.GetNumItems(), 1u);
  QCOMPARE(TextBrawnInterfaces(q2[0].GetName()), QByteArray("en1"));

  // Nothing found either time: still a success, with nothing appended.
  Queue<NetworkInterfaceInfo> q3;
  // The records hold no IPv6 address, so both passes come back empty and the count goes from 3 to
  // 5.
  QVERIFY(GetNetworkInterfaceInfos(q3, GNIIFlags(GNII_WANT_IPV6, GNII_WANT_NON_LOOPBACK, GNII_WANT_DISABLED,
                                                 GNII_LOOPBACK_IF_NONE_FOUND))
            .IsOK());
  QCOMPARE(q3.GetNumItems(), 0u);
  QCOMPARE(_source->listings.load(), 5);
}

void TestBrawnInterfaces::unreadableRecordsChangeNothing()
{
  // cleanup() reads this flag as well and then expects that no records were released.
  _source->fail = true;
  Queue<NetworkInterfaceInfo> q;
  q.AddTail(NetworkInterfaceInfo(String("en0"), String(), InvalidIPAddress, InvalidIPAddress, InvalidIPAddress, true,
                                 true, 5, 0));
  QVERIFY(GetNetworkInterfaceInfos(q, Flags(0xFF)).IsError());
  // An error leaves the queue as it was: nothing is appended, and the MAC address and kind of the
  // old item are not touched.
  QCOMPARE(q.GetNumItems(), 1u);
  QCOMPARE(q[0].GetMACAddress(), 5ull);
  QCOMPARE(q[0].GetHardwareType(), 0u);
  QCOMPARE(GetFirstListedLocalAddress(), InvalidIPAddress);
}

void TestBrawnInterfaces::firstListedLocalAddress()
{
  AddEthernetAndLoopback(*_source);
  Queue<NetworkInterfaceInfo> q;
  QVERIFY(GetNetworkInterfaceInfos(q, Flags(0x04 | 0x03 | 0x10)).IsOK());
  QCOMPARE(GetFirstListedLocalAddress(), IPv4LoopbackAddress.WithInterfaceIndex(1));
  // Later listings leave it alone.
  QVERIFY(GetNetworkInterfaceInfos(q, Flags(0x1A)).IsOK());
  QCOMPARE(GetFirstListedLocalAddress(), IPv4LoopbackAddress.WithInterfaceIndex(1));
  // After a reset the next listing sets the address anew. The filter 0x1A lets only en0's IPv6
  // address through.
  ResetFirstListedLocalAddress();
  QVERIFY(GetNetworkInterfaceInfos(q, Flags(0x1A)).IsOK());
  QCOMPARE(GetFirstListedLocalAddress(), Inet_AtoN("fe80::1234@2"));
}

void TestBrawnInterfaces::firstListedLocalAddressUnderConcurrentListings()
{
  // Each thread lists its own address, all words different; a reader must only ever see
  // the invalid address or one of them whole.
  constexpr int kThreads = 4;
  std::vector<IPAddress> candidates;
  for (int t = 0; t < kThreads; ++t) {
    // For t = 0 the two words are 0x0101010101010101 and 0x2001010101010101, for t = 1 they are
    // 0x0202020202020202 and 0x2001020202020202. Words taken from two different addresses
    // therefore never add up to a candidate, and a half-written value shows.
    const uint64_t v = 0x0101010101010101ull * static_cast<uint64_t>(t + 1);
    candidates.push_back(IPAddress(v, 0x2001000000000000ull | (v >> 16), 0));
  }
  // Index 0 matches the index of the candidates, so a listed address compares equal to the one it
  // was made from. The map is filled here, before the threads start reading it.
  _source->indices = {{"eth", 0}};
  for (int round = 0; round < 20; ++round) {
    // Runs while no worker is alive, so each round is a new race for the first address.
    ResetFirstListedLocalAddress();
    std::atomic<bool> go{false};
    std::atomic<bool> bad{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      // t is captured by value because the loop goes on changing it. The rest is captured by
      // reference, which holds because the threads are joined within the same round.
      threads.emplace_back([&, t] {
        RecordList mine;
        uint8_t bytes[16];
        // The address goes through text because AddIPv6() takes it that way. The 64 characters are
        // more than the longest IPv6 text needs (INET6_ADDRSTRLEN is 46).
        candidates[t].WriteBytes(bytes);
        char text[64];
        inet_ntop(AF_INET6, bytes, text, sizeof(text));
        mine.AddIPv6("eth", kUp, text, 0);
        FakeSource::perThreadRecords = &mine;
        // Holds the threads back until the last one has been created, so that their listings can
        // overlap.
        while (!go.load()) {
        }
        Queue<NetworkInterfaceInfo> q;
        GetNetworkInterfaceInfos(q, Flags(0x1A));
        for (int i = 0; i < 50; ++i) {
          const IPAddress seen = GetFirstListedLocalAddress();
          if (seen != InvalidIPAddress && std::find(candidates.begin(), candidates.end(), seen) == candidates.end()) {
            // A worker only sets this flag; the check itself runs on the test's own thread, after
            // the join.
            bad = true;
          }
        }
        FakeSource::perThreadRecords = nullptr;
      });
    }
    go = true;
    for (std::thread& th : threads) {
      th.join();
    }
    QVERIFY(!bad.load());
    // All the listings are over by now, so an address must be set, whichever thread came first.
    QVERIFY(std::find(candidates.begin(), candidates.end(), GetFirstListedLocalAddress()) != candidates.end());
  }
}

void TestBrawnInterfaces::texts()
{
  QCOMPARE(TextBrawnInterfaces(NetworkInterfaceInfo().ToString()),
           QByteArray("Name=[] Description=[] Type=[Unknown] IP=[::] Netmask=[::] Broadcast=[::] MAC=[None] "
                      "Enabled=false Copper=false"));
  // In this text an IPv4 address appears in its IPv6 form, and @2 shows the index; the netmask has
  // none and gets no suffix. The MAC address is printed from its highest byte down, so
  // 0x0A1B2C3D4E5F reads 0a:1b:2c:3d:4e:5f, whereas the zero one above reads None.
  const NetworkInterfaceInfo info(String("en0"), String("wired"), Inet_AtoN("192.168.1.5").WithInterfaceIndex(2),
                                  Inet_AtoN("255.255.255.0"), Inet_AtoN("fe80::1@2"), true, false,
                                  0x0A1B2C3D4E5Full, NETWORK_INTERFACE_HARDWARE_TYPE_BLUETOOTH);
  QCOMPARE(TextBrawnInterfaces(info.ToString()),
           QByteArray("Name=[en0] Description=[wired] Type=[Bluetooth] IP=[::192.168.1.5@2] "
                      "Netmask=[::255.255.255.0] Broadcast=[fe80::1@2] MAC=[0a:1b:2c:3d:4e:5f] Enabled=true "
                      "Copper=false"));
}

void TestBrawnInterfaces::hardwareTypeTexts()
{
  // The position in this array is the code, so the order of the names matters.
  const char* expected[] = {"Unknown", "Loopback", "Ethernet", "WiFi", "TokenRing", "PPP", "ATM", "Tunnel", "Bridge",
                            "FireWire", "Bluetooth", "Bonded", "IrDA", "Dialup", "Serial", "VLAN", "Cellular"};
  for (uint32_t code = 0; code < 17; ++code) {
    QCOMPARE(QByteArray(NetworkInterfaceInfo::GetNetworkHardwareTypeString(code)), QByteArray(expected[code]));
  }
  // 17 is the first code past the names. It and far larger ones must give "Unknown" instead of
  // reading beyond a table.
  QCOMPARE(QByteArray(NetworkInterfaceInfo::GetNetworkHardwareTypeString(17)), QByteArray("Unknown"));
  QCOMPARE(QByteArray(NetworkInterfaceInfo::GetNetworkHardwareTypeString(4000000000u)), QByteArray("Unknown"));
}

void TestBrawnInterfaces::hashCode()
{
  // Netmask and broadcast address are the same in every object made here, so this test says
  // nothing about their part in the hash.
  const auto make = [](const char* name, const char* desc, uint64_t low, bool enabled, bool copper, uint64_t mac,
                       uint32_t type) {
    return NetworkInterfaceInfo(String(name), String(desc), IPAddress(low), IPAddress(0xFF), IPAddress(0xEE), enabled,
                                copper, mac, type);
  };
  const NetworkInterfaceInfo base = make("en0", "d", 5, true, false, 0x112233, 2);
  // The kind differs, 7 against 2, and the hash does not: the kind takes no part in it.
  QCOMPARE(make("en0", "d", 5, true, false, 0x112233, 7).HashCode(), base.HashCode());
  // Each object changes one thing in base: the name, the description, the address, the enabled
  // flag or the MAC address.
  const NetworkInterfaceInfo others[] = {make("en1", "d", 5, true, false, 0x112233, 2),
                                         make("en0", "e", 5, true, false, 0x112233, 2),
                                         make("en0", "d", 6, true, false, 0x112233, 2),
                                         make("en0", "d", 5, false, false, 0x112233, 2),
                                         make("en0", "d", 5, true, false, 0x112234, 2)};
  for (const NetworkInterfaceInfo& other : others) {
    QVERIFY(other.HashCode() != base.HashCode());
  }
  // The flags enter as 0 or 1.
  QCOMPARE(make("en0", "d", 5, true, true, 0x112233, 2).HashCode(), base.HashCode() + 1);
}

void TestBrawnInterfaces::sysClassNetMapping_data()
{
  // A null typeFile means that no type file is made, an empty one that the file has no content.
  // folder names a subfolder made next to it, if there is one.
  QTest::addColumn<QByteArray>("typeFile");
  QTest::addColumn<QByteArray>("folder");
  QTest::addColumn<QByteArray>("expected");

  QTest::newRow("ethernet") << QByteArray("1\n") << QByteArray() << QByteArray("Ethernet");
  // The type number 1 by itself gives "Ethernet"; a subfolder that tells more goes before it.
  QTest::newRow("wireless folder") << QByteArray("1\n") << QByteArray("wireless") << QByteArray("WiFi");
  QTest::newRow("phy80211 folder") << QByteArray("1\n") << QByteArray("phy80211") << QByteArray("WiFi");
  QTest::newRow("bridge folder") << QByteArray("1\n") << QByteArray("bridge") << QByteArray("Bridge");
  QTest::newRow("bonding folder") << QByteArray("1\n") << QByteArray("bonding") << QByteArray("Bonded");
  // The source alone answers "Unknown" here. The kind "Loopback" is given by the listing, to
  // interfaces with a loopback address.
  QTest::newRow("loopback left to the address rule") << QByteArray("772\n") << QByteArray() << QByteArray("Unknown");
  QTest::newRow("ppp") << QByteArray("512\n") << QByteArray() << QByteArray("PPP");
  QTest::newRow("tun") << QByteArray("65534\n") << QByteArray() << QByteArray("Tunnel");
  QTest::newRow("sit") << QByteArray("776\n") << QByteArray() << QByteArray("Tunnel");
  QTest::newRow("gre") << QByteArray("778\n") << QByteArray() << QByteArray("Tunnel");
  QTest::newRow("ieee1394") << QByteArray("24\n") << QByteArray() << QByteArray("FireWire");
  QTest::newRow("irda") << QByteArray("783\n") << QByteArray() << QByteArray("IrDA");
  QTest::newRow("slip") << QByteArray("256\n") << QByteArray() << QByteArray("Serial");
  QTest::newRow("raw ip modem") << QByteArray("519\n") << QByteArray() << QByteArray("Cellular");
  QTest::newRow("radiotap") << QByteArray("803\n") << QByteArray() << QByteArray("WiFi");
  QTest::newRow("token ring never reported") << QByteArray("6\n") << QByteArray() << QByteArray("Unknown");
  QTest::newRow("atm never reported") << QByteArray("19\n") << QByteArray() << QByteArray("Unknown");
  QTest::newRow("no number") << QByteArray("ether\n") << QByteArray() << QByteArray("Unknown");
  QTest::newRow("empty type file") << QByteArray("") << QByteArray() << QByteArray("Unknown");
  QTest::newRow("no type file") << QByteArray() << QByteArray() << QByteArray("Unknown");
}

void TestBrawnInterfaces::sysClassNetMapping()
{
  QFETCH(QByteArray, typeFile);
  QFETCH(QByteArray, folder);
  QFETCH(QByteArray, expected);

  QTemporaryDir root;
  QVERIFY(root.isValid());
  QDir dir(root.path());
  QVERIFY(dir.mkpath("dev0"));
  if (!folder.isEmpty()) {
    QVERIFY(dir.mkpath("dev0/" + QString::fromLatin1(folder)));
  }
  if (!typeFile.isNull()) {
    // The enclosing block closes the file, and so writes it out, before the source reads it.
    QFile f(dir.filePath("dev0/type"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(typeFile);
  }
  // The temporary folder takes the place of /sys/class/net, with dev0 as its one interface.
  SystemNetworkInterfaceSource sysfs(QFile::encodeName(root.path()).constData());
  QCOMPARE(QByteArray(NetworkInterfaceInfo::GetNetworkHardwareTypeString(sysfs.GetHardwareType("dev0"))), expected);
  QCOMPARE(sysfs.GetHardwareType("missing"), 0u);
}

void TestBrawnInterfaces::sysClassNetRefusesPathNames()
{
  QTemporaryDir top;
  QVERIFY(top.isValid());
  QDir dir(top.path());
  // Each name tried below, if simply joined to the root, would lead to a folder that has a
  // wireless subfolder: "a/b" to net/a/b, "../outside" to outside, "." and the empty name to net
  // itself, and ".." to the top folder. The answer must be 0 all the same.
  QVERIFY(dir.mkpath("net/a/b/wireless"));
  QVERIFY(dir.mkpath("outside/wireless"));
  QVERIFY(dir.mkpath("net/wireless"));
  QVERIFY(dir.mkpath("wireless"));
  SystemNetworkInterfaceSource sysfs(QFile::encodeName(dir.filePath("net")).constData());
  for (const char* name : {"a/b", "../outside", ".", "..", ""}) {
    QCOMPARE(sysfs.GetHardwareType(name), 0u);
  }
  QCOMPARE(sysfs.GetHardwareType(nullptr), 0u);
}

void TestBrawnInterfaces::liveListingHasTheLoopbackInterface()
{
  // A null source selects the system's own. The fake one is put back before the first check, so an
  // early return finds it in place; it has seen no listing, and cleanup() expects no release.
  SetNetworkInterfaceSource(nullptr);
  Queue<NetworkInterfaceInfo> q;
  const Status status = GetNetworkInterfaceInfos(q, Flags(0xBF));
  SetNetworkInterfaceSource(_source);
  QVERIFY(status.IsOK());

  const uint32_t loIndex = if_nametoindex("lo");
  QVERIFY2(loIndex != 0, "every Linux machine has the loopback interface lo");
  bool sawIPv4Loopback = false;
  bool sawLinkRecord = false;
  for (uint32_t i = 0; i < q.GetNumItems(); ++i) {
    const NetworkInterfaceInfo& info = q[i];
    const IPAddress& ip = info.GetLocalAddress();
    // Every entry carries its interface's index, except ::1.
    if (ip == IPv6LoopbackAddress) {
      QCOMPARE(TextBrawnInterfaces(info.GetName()), QByteArray("lo"));
    } else {
      QCOMPARE(ip.GetInterfaceIndex(), if_nametoindex(info.GetName().Cstr()));
    }
    if (info.GetName() == "lo") {
      QVERIFY(info.IsEnabled());
      QCOMPARE(info.GetMACAddress(), 0ull);
      // This holds for lo's entry without an address as well. Its loopback address is part of the
      // same listing here, unlike in unaddressedRecords(), where lo stays "Unknown".
      QCOMPARE(TypeText(info), QByteArray("Loopback"));
      // The index is taken off for the comparison because IPv4LoopbackAddress carries none.
      if (ip.WithInterfaceIndex(0) == IPv4LoopbackAddress) {
        sawIPv4Loopback = true;
        QCOMPARE(ip.GetInterfaceIndex(), loIndex);
      }
      if (!ip.IsValid()) {
        sawLinkRecord = true;
      }
    }
  }
  // Checked after the loop, because a listing without lo would pass every check inside it.
  QVERIFY2(sawIPv4Loopback, "lo carries 127.0.0.1");
  QVERIFY2(sawLinkRecord, "lo has a link-level record");
}

// Supplies main() without an application object. The moc output is included below because the
// Q_OBJECT class is defined in this .cpp.
QTEST_APPLESS_MAIN(TestBrawnInterfaces)
#include "tst_brawn_interfaces.moc"
