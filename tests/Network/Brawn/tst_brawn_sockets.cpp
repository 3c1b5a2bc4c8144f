// Socket handles (ownership, closing exactly once, the pool, the invalid socket), the global
// socket callback, the rules for writing and reading socket addresses with the IPv4 mapping
// on and off, UDP exchanges over loopback, the send interface of multicast datagrams, the
// transfer result rule and the socket options. Every test leaves no descriptor open.
#include "BrawnSocketTestSupport.h"

#include "Network/Brawn/util/SocketIO.h"

#include <QTest>

#include <csignal>
#include <cstring>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <vector>

using namespace Brawn;

#ifndef KELD_TEST_METATYPE_BRAWN_IPADDRESS
#define KELD_TEST_METATYPE_BRAWN_IPADDRESS
// Allows an IPAddress to be held in a QVariant, which the IPAddress columns and QFETCH calls of
// writingAndReadingSocketAddresses need. The guard macro keeps the specialisation to one per
// translation unit; a second one would not compile.
Q_DECLARE_METATYPE(Brawn::IPAddress)
#endif

namespace {

// Gives the same answer to every call and notes what it was called with. Both vectors grow
// together, so index i in each belongs to the same call. The tests keep these objects on the stack
// and install them by pointer, so cleanup has to clear the global callback before another test
// creates a socket.
class RecordingCallbackBrawnSockets : public GlobalSocketCallback
{
public:
  explicit RecordingCallbackBrawnSockets(Status answer) : _answer(answer) {}
  Status SocketCallback(uint32_t eventType, const ConstSocketRef& sock) override
  {
    events.push_back(eventType);
    // Stores the number and not the handle: a kept reference would hold the socket open and upset
    // the descriptor counts.
    descriptors.push_back(GetFileDescriptorOf(sock));
    return _answer;
  }
  std::vector<uint32_t> events;
  std::vector<int> descriptors;

private:
  Status _answer;
};

// Asks the kernel through getsockname, so it can confirm the port that BindUDPSocket reports
// independently of the library. It expects an IPv6 socket, which is what CreateUDPSocket makes. If
// the call fails, the zeroed structure yields port 0.
uint16_t BoundPort(const ConstSocketRef& sock)
{
  sockaddr_in6 sa{};
  socklen_t len = sizeof(sa);
  getsockname(GetFileDescriptorOf(sock), reinterpret_cast<sockaddr*>(&sa), &len);
  return ntohs(sa.sin6_port);
}

// A UDP socket bound to the address on a port the system chooses.
ConstSocketRef BoundUDP(const IPAddress& where, uint16_t* retPort)
{
  ConstSocketRef s = CreateUDPSocket();
  // The last argument refuses sharing, so no second socket can bind the same port and take
  // datagrams meant for this one. On failure s releases the socket and the caller gets a null
  // handle, which the tests check with QVERIFY.
  if (!s || BindUDPSocket(s, 0, retPort, where, false).IsError()) {
    return ConstSocketRef();
  }
  return s;
}

} // namespace

// Each test stands alone. Qt Test runs init before and cleanup after every test function, and for
// a table-driven one around every row, so the descriptor balance is checked row by row. A slot
// ending in _data fills the table for the slot of the same name.
class TestBrawnSockets : public QObject
{
  Q_OBJECT

private slots:
  void init();
  void cleanup();

  void noSocketHandles_data();
  void noSocketHandles();
  void releasingClosesOwnedDescriptorsExactlyOnce();
  void replacingTheDescriptor();
  void createdSocketsAreDualStack();
  void callbackSeesAndMayRefuse();
  void writingAndReadingSocketAddresses_data();
  void writingAndReadingSocketAddresses();
  void bindReportsThePortAndSharing_data();
  void bindReportsThePortAndSharing();
  void exchangeOverIPv4Loopback();
  void exchangeOverIPv6Loopback();
  void exchangeWithMappingOff();
  void emptyAndMissingDatagrams();
  void targetsAndMissingDestinations();
  void joiningAGroupOnLoopback();
  void multicastSendInterfaceIsPutBack();
  void streamResults();
  void writingToAClosedPeerRaisesNoSignal();
  void shutdown();
  void options();
  void keepAliveIsNotSupported();

private:
  // The count of open descriptors when the current test or row began; init rewrites it each time.
  int _descriptorsBefore = 0;
};

void TestBrawnSockets::init()
{
  _descriptorsBefore = CountOpenDescriptors();
}

// Runs once the test's local handles are destroyed, so whatever they owned must be closed by now.
// The global callback and the mapping switch are put back before the comparison, because a failing
// QCOMPARE returns at once and would carry the changed settings into the next test.
void TestBrawnSockets::cleanup()
{
  SetGlobalSocketCallback(nullptr);
  SetAutomaticIPv4AddressMappingEnabled(true);
  QCOMPARE(CountOpenDescriptors(), _descriptorsBefore);
}

void TestBrawnSockets::noSocketHandles_data()
{
  QTest::addColumn<int>("which");
  QTest::newRow("null handle") << 0;
  QTest::newRow("descriptor -1") << 1;
  QTest::newRow("the invalid socket") << 2;
}

// Covers three ways of having no descriptor. The null handle is false and the other two are true,
// yet each reports descriptor -1, so a handle that tests true is no proof of a usable socket.
// Every operation has to answer with its failure value.
void TestBrawnSockets::noSocketHandles()
{
  QFETCH(int, which);
  // With a third argument of true a negative descriptor gives a null handle; with false, as in
  // case 1 below, it gives a real handle that holds -1.
  QVERIFY(!GetConstSocketRefFromPool(-1, true, true));
  const ConstSocketRef s = (which == 0) ? ConstSocketRef()
                         : (which == 1) ? GetConstSocketRefFromPool(-1, true, false)
                                        : GetInvalidSocket();
  QCOMPARE(bool(s), which != 0);
  QCOMPARE(GetFileDescriptorOf(s), -1);

  char buf[4] = {};
  IPAddress from = IPv4LoopbackAddress;
  // 77 and the loopback address are markers: the failed bind and the failed receive below must
  // leave the caller's variables as they were.
  uint16_t port = 77;
  QVERIFY(BindUDPSocket(s, 0, &port).IsError());
  QCOMPARE(port, uint16_t(77));
  QVERIFY(SetUDPSocketTarget(s, IPv4LoopbackAddress, 9).IsError());
  QCOMPARE(SendDataUDP(s, buf, 4, false, IPv4LoopbackAddress, 9), -1);
  QCOMPARE(ReceiveDataUDP(s, buf, 4, false, &from, &port), -1);
  QCOMPARE(from, IPv4LoopbackAddress);
  QCOMPARE(ReceiveData(s, buf, 4, false), -1);
  QCOMPARE(ReadData(s, buf, 4, false), -1);
  QCOMPARE(SendData(s, buf, 4, false), -1);
  QCOMPARE(WriteData(s, buf, 4, false), -1);
  QVERIFY(ShutdownSocket(s, false, false).IsError());
  QVERIFY(SetSocketBlockingEnabled(s, false).IsError());
  // These getters have no separate error result. The switches read as off, the sizes and the
  // interface index as -1, and the time to live as 0, since its uint8_t cannot hold -1.
  QVERIFY(!GetSocketBlockingEnabled(s));
  QVERIFY(!GetUDPSocketBroadcastEnabled(s));
  QVERIFY(!GetSocketNaglesAlgorithmEnabled(s));
  QVERIFY(!GetSocketMulticastToSelf(s));
  QCOMPARE(GetSocketSendBufferSize(s), -1);
  QCOMPARE(GetSocketReceiveBufferSize(s), -1);
  QCOMPARE(GetSocketMulticastSendInterfaceIndex(s), -1);
  QCOMPARE(GetSocketMulticastTimeToLive(s), uint8_t(0));
  QVERIFY(AddSocketToMulticastGroup(s, Inet_AtoN("ff02::fb")).IsError());
  QVERIFY(RemoveSocketFromMulticastGroup(s, Inet_AtoN("ff02::fb")).IsError());
}

// Follows one descriptor number through shared ownership, release, reuse by the system and a flush
// of the pool, then checks a handle that does not own its descriptor.
void TestBrawnSockets::releasingClosesOwnedDescriptorsExactlyOnce()
{
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  QVERIFY(fd >= 0);
  {
    // Two handles share one owned descriptor. Resetting a leaves b holding it, so it stays open
    // until b goes at the end of the block.
    ConstSocketRef a = GetConstSocketRefFromPool(fd, true, true);
    const ConstSocketRef b = a;
    a.Reset();
    QVERIFY(IsDescriptorOpen(fd));
  }
  QVERIFY(!IsDescriptorOpen(fd));
  // The number is free again; a second close, now or when the pool is flushed, would take
  // this new descriptor away.
  const int reused = socket(AF_INET, SOCK_DGRAM, 0);
  // POSIX gives out the lowest free number, so the new socket takes the one just released. This
  // equality is what makes the next check meaningful: a late second close would hit exactly this
  // descriptor.
  QCOMPARE(reused, fd);
  // Empties the recyclers, so a pooled Socket that still remembered the old number would close it
  // here.
  AbstractObjectRecycler::GlobalFlushAllCachedObjects();
  QVERIFY(IsDescriptorOpen(reused));

  // Not owned: the descriptor outlives its handle.
  GetConstSocketRefFromPool(reused, false, true).Reset();
  QVERIFY(IsDescriptorOpen(reused));
  // No handle owns it any more, so the test closes it; otherwise cleanup would count one
  // descriptor too many.
  close(reused);
}

// Uses a Socket directly to follow ownership through SetFileDescriptor. The old descriptor is
// closed only if it was owned and a different one replaces it: first survives because ownership
// was given up, second is closed when third arrives, and third is closed by the destructor.
void TestBrawnSockets::replacingTheDescriptor()
{
  const int first = socket(AF_INET, SOCK_DGRAM, 0);
  const int second = socket(AF_INET, SOCK_DGRAM, 0);
  const int third = socket(AF_INET, SOCK_DGRAM, 0);
  {
    Socket s(first, true);
    s.SetFileDescriptor(first, false); // same descriptor: only the ownership changes
    QVERIFY(IsDescriptorOpen(first));
    s.SetFileDescriptor(second, true); // not owned, so not closed
    QVERIFY(IsDescriptorOpen(first));
    s.SetFileDescriptor(third, true); // owned: closed
    QVERIFY(!IsDescriptorOpen(second));
    QCOMPARE(s.GetFileDescriptor(), third);
  }
  QVERIFY(!IsDescriptorOpen(third));
  close(first);
}

// Looks at the kernel's own view of a fresh socket instead of the library's getters.
void TestBrawnSockets::createdSocketsAreDualStack()
{
  const ConstSocketRef on = CreateUDPSocket();
  QVERIFY(on);
  // Starts at -1 so that a call that wrote nothing could not pass for the expected 0.
  int v6only = -1;
  socklen_t len = sizeof(v6only);
  QCOMPARE(getsockopt(GetFileDescriptorOf(on), IPPROTO_IPV6, IPV6_V6ONLY, &v6only, &len), 0);
  // With IPV6_V6ONLY off, one IPv6 socket also carries IPv4 traffic in the ::ffff:a.b.c.d form.
  // The IPv4 loopback tests depend on that.
  QCOMPARE(v6only, 0);
  // Close-on-exec keeps the socket from being inherited by a program started later.
  QVERIFY(fcntl(GetFileDescriptorOf(on), F_GETFD) & FD_CLOEXEC);
  sockaddr_storage ss{};
  len = sizeof(ss);
  QCOMPARE(getsockname(GetFileDescriptorOf(on), reinterpret_cast<sockaddr*>(&ss), &len), 0);
  QCOMPARE(int(ss.ss_family), AF_INET6);
}

// The callback runs during creation, when the descriptor is already open, and its status decides
// whether the caller gets the socket.
void TestBrawnSockets::callbackSeesAndMayRefuse()
{
  RecordingCallbackBrawnSockets accept(STATUS_OK);
  SetGlobalSocketCallback(&accept);
  QCOMPARE(GetGlobalSocketCallback(), static_cast<GlobalSocketCallback*>(&accept));
  {
    const ConstSocketRef s = CreateUDPSocket();
    QVERIFY(s);
    // Comparing whole vectors also proves that creation raised a single event.
    QCOMPARE(accept.events, std::vector<uint32_t>{SOCKET_CALLBACK_CREATE_UDP});
    QCOMPARE(accept.descriptors, std::vector<int>{GetFileDescriptorOf(s)});
  }

  // The accepted socket is gone with its block, so this is the count without any socket of this
  // test. A refused creation must come back to it, which means the descriptor shown to the
  // callback has been closed again.
  const int before = CountOpenDescriptors();
  RecordingCallbackBrawnSockets refuse(STATUS_FAILED);
  SetGlobalSocketCallback(&refuse);
  QVERIFY(!CreateUDPSocket());
  QCOMPARE(refuse.events.size(), size_t(1));
  QVERIFY(refuse.descriptors[0] >= 0);
  QCOMPARE(CountOpenDescriptors(), before);
}

// Each row gives an address, the sixteen bytes it must become and the address read back from them.
// The last two differ in form where the mapping converts.
void TestBrawnSockets::writingAndReadingSocketAddresses_data()
{
  QTest::addColumn<bool>("mapping");
  QTest::addColumn<IPAddress>("address");
  QTest::addColumn<QByteArray>("written");  // the sixteen bytes as hex
  QTest::addColumn<IPAddress>("readBack");

  const IPAddress v4 = Inet_AtoN("127.0.0.1");
  const IPAddress mapped = Inet_AtoN("::ffff:127.0.0.1");
  // 0xC0A80001 is 192.168.0.1. Plain IPv4 is kept in the low 32 bits with zeros above, as the row
  // with the mapping off shows.
  const IPAddress compatible = IPAddress(0xC0A80001);
  QTest::newRow("IPv4 goes out mapped") << true << v4 << QByteArray("00000000000000000000ffff7f000001") << v4;
  // This row writes the same bytes as the one before, so the way back cannot tell them apart and
  // both read as plain IPv4.
  QTest::newRow("mapped stays mapped, reads plain") << true << mapped
                                                    << QByteArray("00000000000000000000ffff7f000001") << v4;
  // The sixteen bytes have no room for the interface index; it travels in sin6_scope_id and must
  // survive both conversions.
  QTest::newRow("index kept") << true << compatible.WithInterfaceIndex(3)
                              << QByteArray("00000000000000000000ffffc0a80001") << compatible.WithInterfaceIndex(3);
  // ::1 has zeros in its upper 96 bits, just like plain IPv4, and would pass for 0.0.0.1. It has
  // to be exempt in both directions.
  QTest::newRow("::1 never converted") << true << IPv6LoopbackAddress
                                       << QByteArray("00000000000000000000000000000001") << IPv6LoopbackAddress;
  QTest::newRow("zero address is the wildcard") << true << InvalidIPAddress
                                                << QByteArray("00000000000000000000000000000000") << InvalidIPAddress;
  QTest::newRow("zero with index") << true << IPAddress(0, 0, 4) << QByteArray("00000000000000000000000000000000")
                                   << IPAddress(0, 0, 4);
  QTest::newRow("IPv6") << true << Inet_AtoN("fe80::1@2") << QByteArray("fe800000000000000000000000000001")
                        << Inet_AtoN("fe80::1@2");
  QTest::newRow("mapping off: IPv4 unchanged") << false << v4 << QByteArray("0000000000000000000000007f000001") << v4;
  QTest::newRow("mapping off: mapped unchanged") << false << mapped
                                                 << QByteArray("00000000000000000000ffff7f000001") << mapped;
}

// Writes the address, checks every field of the result, and reads it back under the same mapping
// setting. Afterwards it tries port 0, an IPv4 socket address and a foreign family.
void TestBrawnSockets::writingAndReadingSocketAddresses()
{
  QFETCH(bool, mapping);
  QFETCH(IPAddress, address);
  QFETCH(QByteArray, written);
  QFETCH(IPAddress, readBack);

  SetAutomaticIPv4AddressMappingEnabled(mapping);
  QCOMPARE(GetAutomaticIPv4AddressMappingEnabled(), mapping);
  sockaddr_in6 sa;
  // The filler makes any field that WriteSocketAddress leaves alone visible, above all the flow
  // information and the scope index.
  std::memset(&sa, 0xEE, sizeof(sa));
  WriteSocketAddress(address, 8000, sa);
  QCOMPARE(int(sa.sin6_family), AF_INET6);
  QCOMPARE(ntohs(sa.sin6_port), uint16_t(8000));
  QCOMPARE(sa.sin6_flowinfo, 0u);
  QCOMPARE(sa.sin6_scope_id, address.GetInterfaceIndex());
  QCOMPARE(QByteArray(reinterpret_cast<const char*>(sa.sin6_addr.s6_addr), 16).toHex(), written);

  sockaddr_storage ss{};
  std::memcpy(&ss, &sa, sizeof(sa));
  // No row expects the broadcast address, so a read that reported success without storing anything
  // would be noticed.
  IPAddress ip = IPv4BroadcastAddress;
  uint16_t port = 0;
  QVERIFY(ReadSocketAddress(ss, &ip, &port));
  QCOMPARE(ip, readBack);
  QCOMPARE(port, uint16_t(8000));

  // Port 0 is left out; IPv4 socket addresses read as plain IPv4; other families touch nothing.
  WriteSocketAddress(address, 0, sa);
  // sa still held port 8000 from the first write, so the field must have been set back to 0 and
  // not just passed over.
  QCOMPARE(sa.sin6_port, uint16_t(0));
  sockaddr_in sin{};
  sin.sin_family = AF_INET;
  sin.sin_port = htons(53);
  sin.sin_addr.s_addr = htonl(0x0A000001);
  std::memset(&ss, 0, sizeof(ss));
  std::memcpy(&ss, &sin, sizeof(sin));
  QVERIFY(ReadSocketAddress(ss, &ip, &port));
  QCOMPARE(ip, IPAddress(0x0A000001));
  QCOMPARE(port, uint16_t(53));
  // Only the family changes and the remaining bytes still form a valid IPv4 address, so the
  // refusal has to come from the family check. 0x0A000001 is 10.0.0.1.
  ss.ss_family = AF_UNIX;
  QVERIFY(!ReadSocketAddress(ss, &ip, &port));
  QCOMPARE(ip, IPAddress(0x0A000001));
}

// A second bind to the same address and port succeeds only if both sockets asked to share; one
// willing side is not enough.
void TestBrawnSockets::bindReportsThePortAndSharing_data()
{
  QTest::addColumn<bool>("firstShared");
  QTest::addColumn<bool>("secondShared");
  QTest::addColumn<bool>("secondBinds");
  QTest::newRow("both shared") << true << true << true;
  QTest::newRow("first only") << true << false << false;
  QTest::newRow("second only") << false << true << false;
  QTest::newRow("neither") << false << false << false;
}

void TestBrawnSockets::bindReportsThePortAndSharing()
{
  QFETCH(bool, firstShared);
  QFETCH(bool, secondShared);
  QFETCH(bool, secondBinds);

  const ConstSocketRef a = CreateUDPSocket();
  uint16_t port = 0;
  // Port 0 lets the system choose, and the chosen number comes back through the pointer.
  QVERIFY(BindUDPSocket(a, 0, &port, IPv4LoopbackAddress, firstShared).IsOK());
  QVERIFY(port != 0);
  QCOMPARE(port, BoundPort(a));

  const ConstSocketRef b = CreateUDPSocket();
  uint16_t port2 = 0;
  QCOMPARE(BindUDPSocket(b, port, &port2, IPv4LoopbackAddress, secondShared).IsOK(), secondBinds);
  // A refused bind must not write the port, so port2 keeps its initial 0.
  QCOMPARE(port2, secondBinds ? port : uint16_t(0));
}

void TestBrawnSockets::exchangeOverIPv4Loopback()
{
  uint16_t rport = 0;
  uint16_t sport = 0;
  const ConstSocketRef receiver = BoundUDP(IPv4LoopbackAddress, &rport);
  const ConstSocketRef sender = BoundUDP(InvalidIPAddress, &sport);
  QVERIFY(receiver && sender);

  const char hello[] = "hello";
  QCOMPARE(SendDataUDP(sender, hello, 5, true, IPv4LoopbackAddress, rport), 5);
  QVERIFY(WaitReadable(GetFileDescriptorOf(receiver)));
  char buf[16] = {};
  IPAddress from;
  uint16_t fromPort = 0;
  QCOMPARE(ReceiveDataUDP(receiver, buf, sizeof(buf), true, &from, &fromPort), 5);
  // Only five bytes are sent, without a terminator. The zero-filled buffer supplies it, so
  // anything stored beyond the fifth byte would show up in the comparison.
  QCOMPARE(QByteArray(buf), QByteArray("hello"));
  // Sent as ::ffff:127.0.0.1, reported in the plain IPv4 form.
  QCOMPARE(from, IPv4LoopbackAddress);
  QCOMPARE(fromPort, sport);
}

void TestBrawnSockets::exchangeOverIPv6Loopback()
{
  if (!HaveIPv6Loopback()) {
    QSKIP("IPv6 is not available on loopback here: ::1 cannot be bound");
  }
  uint16_t rport = 0;
  uint16_t sport = 0;
  const ConstSocketRef receiver = BoundUDP(IPv6LoopbackAddress, &rport);
  const ConstSocketRef sender = BoundUDP(IPv6LoopbackAddress, &sport);
  QVERIFY(receiver && sender);
  QCOMPARE(SendDataUDP(sender, "v6", 2, true, IPv6LoopbackAddress, rport), 2);
  QVERIFY(WaitReadable(GetFileDescriptorOf(receiver)));
  char buf[8];
  IPAddress from;
  uint16_t fromPort = 0;
  QCOMPARE(ReceiveDataUDP(receiver, buf, sizeof(buf), true, &from, &fromPort), 2);
  // Even with the mapping on, the sender must be reported as ::1 and not be taken for a plain IPv4
  // address.
  QCOMPARE(from, IPv6LoopbackAddress);
  QCOMPARE(fromPort, sport);
}

void TestBrawnSockets::exchangeWithMappingOff()
{
  // Must come before the sockets are created, because creation consults the setting when it
  // decides about IPV6_V6ONLY.
  SetAutomaticIPv4AddressMappingEnabled(false);
  const IPAddress mapped = Inet_AtoN("::ffff:127.0.0.1");
  uint16_t rport = 0;
  uint16_t sport = 0;
  const ConstSocketRef receiver = CreateUDPSocket();
  const ConstSocketRef sender = CreateUDPSocket();
  // Without the mapping the library leaves IPV6_V6ONLY as the system set it.
  int v6only = 0;
  socklen_t len = sizeof(v6only);
  getsockopt(GetFileDescriptorOf(receiver), IPPROTO_IPV6, IPV6_V6ONLY, &v6only, &len);
  if (v6only != 0) {
    QSKIP("this system makes IPv6 sockets IPv6-only by default (net.ipv6.bindv6only), so mapped addresses cannot be used");
  }
  // With no conversion by the library, the caller writes the ::ffff: form itself and gets the same
  // form back as the sender's address.
  QVERIFY(BindUDPSocket(receiver, 0, &rport, mapped).IsOK());
  QVERIFY(BindUDPSocket(sender, 0, &sport, mapped).IsOK());
  QCOMPARE(SendDataUDP(sender, "m", 1, true, mapped, rport), 1);
  QVERIFY(WaitReadable(GetFileDescriptorOf(receiver)));
  char buf[4];
  IPAddress from;
  QCOMPARE(ReceiveDataUDP(receiver, buf, sizeof(buf), true, &from, nullptr), 1);
  QCOMPARE(from, mapped);
}

// A result of 0 has two meanings here: nothing was waiting, or an empty datagram arrived. Only the
// sender's address and port tell them apart, being untouched in the first case and filled in the
// second.
void TestBrawnSockets::emptyAndMissingDatagrams()
{
  uint16_t rport = 0;
  uint16_t sport = 0;
  const ConstSocketRef receiver = BoundUDP(IPv4LoopbackAddress, &rport);
  const ConstSocketRef sender = BoundUDP(IPv4LoopbackAddress, &sport);
  QVERIFY(SetSocketBlockingEnabled(receiver, false).IsOK());

  char buf[8];
  IPAddress from = IPv4BroadcastAddress;
  uint16_t fromPort = 1;
  QCOMPARE(ReceiveDataUDP(receiver, buf, sizeof(buf), false, &from, &fromPort), 0);
  QCOMPARE(from, IPv4BroadcastAddress);
  QCOMPARE(fromPort, uint16_t(1));
  // The same call told it blocks is an error.
  QCOMPARE(ReceiveDataUDP(receiver, buf, sizeof(buf), true, &from, &fromPort), -1);
  // The address and port outputs are optional.
  QCOMPARE(ReceiveDataUDP(receiver, buf, sizeof(buf), false), 0);

  // Zero bytes still make a datagram, so this 0 means success.
  QCOMPARE(SendDataUDP(sender, buf, 0, true, IPv4LoopbackAddress, rport), 0);
  // Without the wait, the next 0 could just mean that the datagram had not arrived yet.
  QVERIFY(WaitReadable(GetFileDescriptorOf(receiver)));
  QCOMPARE(ReceiveDataUDP(receiver, buf, sizeof(buf), false, &from, &fromPort), 0);
  QCOMPARE(from, IPv4LoopbackAddress);
  QCOMPARE(fromPort, sport);
}

void TestBrawnSockets::targetsAndMissingDestinations()
{
  uint16_t portA = 0;
  uint16_t portB = 0;
  const ConstSocketRef a = BoundUDP(IPv4LoopbackAddress, &portA);
  const ConstSocketRef b = BoundUDP(IPv4LoopbackAddress, &portB);
  const ConstSocketRef sender = CreateUDPSocket();
  char buf[8];

  // No destination and no target.
  QCOMPARE(SendDataUDP(sender, "x", 1, true), -1);
  // A port alone is not a destination while the socket has no target whose address could be used.
  QCOMPARE(SendDataUDP(sender, "x", 1, true, InvalidIPAddress, portA), -1);

  // From here on a send without a destination goes to portA. The later send to portB overrides
  // only the port, for that one datagram.
  QVERIFY(SetUDPSocketTarget(sender, IPv4LoopbackAddress, portA).IsOK());
  QCOMPARE(SendDataUDP(sender, "1", 1, true), 1);
  QCOMPARE(SendData(sender, "2", 1, true), 1);
  // Only the port given: the target's address on that port.
  QCOMPARE(SendDataUDP(sender, "3", 1, true, InvalidIPAddress, portB), 1);

  // Each receive takes one datagram, so a must deliver "1" and "2" in the order sent, while "3" is
  // looked for on b.
  for (const char* expected : {"1", "2"}) {
    QVERIFY(WaitReadable(GetFileDescriptorOf(a)));
    QCOMPARE(ReceiveDataUDP(a, buf, sizeof(buf), true), 1);
    QCOMPARE(buf[0], expected[0]);
  }
  QVERIFY(WaitReadable(GetFileDescriptorOf(b)));
  QCOMPARE(ReceiveDataUDP(b, buf, sizeof(buf), true), 1);
  QCOMPARE(buf[0], '3');
}

void TestBrawnSockets::joiningAGroupOnLoopback()
{
  if (!HaveIPv6Loopback()) {
    QSKIP("IPv6 is not available on loopback here: ::1 cannot be bound");
  }
  const uint32_t lo = if_nametoindex("lo");
  QVERIFY(lo != 0);
  const ConstSocketRef s = CreateUDPSocket();
  QVERIFY(BindUDPSocket(s, 0, nullptr, InvalidIPAddress, true).IsOK());
  // ff02:: addresses are valid on a single link only, so the index has to say which interface is
  // meant.
  const IPAddress group = Inet_AtoN("ff02::fb").WithInterfaceIndex(lo);
  // Whether lo can join a group depends on the system, so a refusal skips the test instead of
  // failing it.
  if (AddSocketToMulticastGroup(s, group).IsError()) {
    QSKIP(qPrintable(QString("the kernel refuses to join ff02::fb on lo: %1").arg(strerror(errno))));
  }
  // Joined once: a second join of the same group on the same interface is refused.
  QVERIFY(AddSocketToMulticastGroup(s, group).IsError());
  QVERIFY(RemoveSocketFromMulticastGroup(s, group).IsOK());
  // The membership ended with the first removal, so a second one has nothing to leave and reports
  // an error.
  QVERIFY(RemoveSocketFromMulticastGroup(s, group).IsError());
}

// Sending to a group with an interface index switches the socket's multicast interface for that
// one send. The earlier setting must return after a failed send, a small one and an empty one.
void TestBrawnSockets::multicastSendInterfaceIsPutBack()
{
  if (!HaveIPv6Loopback()) {
    QSKIP("IPv6 is not available on loopback here: ::1 cannot be bound");
  }
  const uint32_t lo = if_nametoindex("lo");
  const ConstSocketRef s = CreateUDPSocket();
  QCOMPARE(GetSocketMulticastSendInterfaceIndex(s), 0);
  // Tries the switch on its own first. If the kernel refused lo, the sends below could not switch
  // either and an unchanged setting would prove nothing.
  if (SetSocketMulticastSendInterfaceIndex(s, lo).IsError()) {
    QSKIP(qPrintable(QString("the kernel refuses lo as multicast send interface: %1").arg(strerror(errno))));
  }
  QCOMPARE(GetSocketMulticastSendInterfaceIndex(s), int32_t(lo));
  // Back to 0, meaning no interface chosen, so that a setting left at lo is recognisable later.
  QVERIFY(SetSocketMulticastSendInterfaceIndex(s, 0).IsOK());

  const IPAddress group = Inet_AtoN("ff02::fb").WithInterfaceIndex(lo);
  // Far beyond the largest datagram: the send fails (on lo perhaps already for want of a
  // multicast route) after the interface was switched, which the kernel allowed above.
  std::vector<char> tooLarge(70000, 'x');
  // A UDP length field has 16 bits, so 70000 bytes cannot fit in one datagram and the failure is
  // certain.
  QCOMPARE(SendDataUDP(s, tooLarge.data(), uint32_t(tooLarge.size()), true, group, 9), -1);
  QCOMPARE(GetSocketMulticastSendInterfaceIndex(s), 0);
  // Whatever a small send to the group does on lo, the setting comes back.
  (void)SendDataUDP(s, "x", 1, true, group, 9);
  QCOMPARE(GetSocketMulticastSendInterfaceIndex(s), 0);
  (void)SendDataUDP(s, "", 0, true, group, 9);
  QCOMPARE(GetSocketMulticastSendInterfaceIndex(s), 0);
}

// Walks through the result rule for streams: bytes moved if there were some, 0 if a non-blocking
// call found nothing, and -1 for errors and for the end of the stream.
void TestBrawnSockets::streamResults()
{
  int fds[2];
  QCOMPARE(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  const ConstSocketRef a = GetConstSocketRefFromPool(fds[0]);
  ConstSocketRef b = GetConstSocketRefFromPool(fds[1]);
  char buf[8];
  QVERIFY(SetSocketBlockingEnabled(a, false).IsOK());
  QCOMPARE(ReceiveData(a, buf, sizeof(buf), false), 0);
  QCOMPARE(ReadData(a, buf, sizeof(buf), false), 0);
  // The last argument only tells the function what to assume. The socket itself is non-blocking,
  // so the call returns at once, and finding nothing then counts as an error.
  QCOMPARE(ReceiveData(a, buf, sizeof(buf), true), -1);
  QCOMPARE(SendData(b, "abc", 3, true), 3);
  QCOMPARE(WriteData(b, "de", 2, true), 2);
  // A stream keeps no message borders: "abc" and "de" form five queued bytes. The first read takes
  // the three it asks for, the next asks for eight and gets the remaining two.
  QCOMPARE(ReceiveData(a, buf, 3, false), 3);
  QCOMPARE(ReadData(a, buf, 8, false), 2);
  QCOMPARE(QByteArray(buf, 2), QByteArray("de"));
  // b is the only handle for this end, so the reset closes it and a sees the end of the stream.
  b.Reset();
  // The peer closed: -1, but nothing asked for is no error.
  QCOMPARE(ReceiveData(a, buf, sizeof(buf), false), -1);
  QCOMPARE(ReadData(a, buf, sizeof(buf), false), -1);
  QCOMPARE(ReceiveData(a, buf, 0, false), 0);
}

void TestBrawnSockets::writingToAClosedPeerRaisesNoSignal()
{
  // SIGPIPE keeps its default action here: a send that raised it would end the test.
  struct sigaction old;
  struct sigaction dfl{};
  // The default action of SIGPIPE ends the process, so reaching the next statement is itself part
  // of the check.
  dfl.sa_handler = SIG_DFL;
  sigaction(SIGPIPE, &dfl, &old);
  int fds[2];
  QCOMPARE(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  const ConstSocketRef a = GetConstSocketRefFromPool(fds[0]);
  // This end was never given to a handle, so it is closed directly.
  close(fds[1]);
  QCOMPARE(SendData(a, "x", 1, true), -1);
  QCOMPARE(WriteData(a, "x", 1, true), -1);
  // Shows that the write failed because of the closed peer and not for some other reason.
  QCOMPARE(errno, EPIPE);

  uint16_t port = 0;
  const ConstSocketRef u = BoundUDP(IPv4LoopbackAddress, &port);
  QVERIFY(SetUDPSocketTarget(u, IPv4LoopbackAddress, port).IsOK());
  // The socket has itself as target, so after its sending side is shut down the send fails locally
  // without needing a peer.
  QVERIFY(ShutdownSocket(u, false, true).IsOK());
  QCOMPARE(SendDataUDP(u, "x", 1, true), -1);
  sigaction(SIGPIPE, &old, nullptr);

  // A descriptor that is no socket is written with write.
  int p[2];
  QCOMPARE(pipe(p), 0);
  const ConstSocketRef w = GetConstSocketRefFromPool(p[1]);
  QCOMPARE(WriteData(w, "pipe", 4, true), 4);
  char buf[4];
  QCOMPARE(read(p[0], buf, 4), ssize_t(4));
  // The handle w owns only the write end; the read end is the test's own to close.
  close(p[0]);
}

void TestBrawnSockets::shutdown()
{
  int fds[2];
  QCOMPARE(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  const ConstSocketRef a = GetConstSocketRefFromPool(fds[0]);
  const ConstSocketRef b = GetConstSocketRefFromPool(fds[1]);
  // The two flags choose receiving and sending. With neither set, the call succeeds on a real
  // socket and changes nothing, whereas noSocketHandles expects an error without a descriptor.
  QVERIFY(ShutdownSocket(a, false, false).IsOK());
  QCOMPARE(SendData(a, "k", 1, true), 1);
  QVERIFY(ShutdownSocket(a, false, true).IsOK());
  char buf[4];
  // The byte sent before the shutdown is still delivered; the end of the stream shows only after
  // it.
  QCOMPARE(ReceiveData(b, buf, 4, true), 1);
  QCOMPARE(ReceiveData(b, buf, 4, true), -1); // end of stream after the shutdown
  QCOMPARE(SendData(b, "r", 1, true), 1);     // the other way still works
  QCOMPARE(ReceiveData(a, buf, 4, true), 1);
  QVERIFY(ShutdownSocket(a, true, true).IsOK());
}

void TestBrawnSockets::options()
{
  const ConstSocketRef u = CreateUDPSocket();
  QVERIFY(GetSocketBlockingEnabled(u));
  QVERIFY(SetSocketBlockingEnabled(u, false).IsOK());
  QVERIFY(!GetSocketBlockingEnabled(u));
  QVERIFY(fcntl(GetFileDescriptorOf(u), F_GETFL) & O_RDWR); // other flags kept
  QVERIFY(SetSocketBlockingEnabled(u, true).IsOK());
  QVERIFY(GetSocketBlockingEnabled(u));

  QVERIFY(!GetUDPSocketBroadcastEnabled(u));
  QVERIFY(SetUDPSocketBroadcastEnabled(u, true).IsOK());
  QVERIFY(GetUDPSocketBroadcastEnabled(u));

  QVERIFY(SetSocketSendBufferSize(u, 32768).IsOK());
  QVERIFY(GetSocketSendBufferSize(u) >= 32768); // the kernel keeps twice the size asked for
  QVERIFY(SetSocketReceiveBufferSize(u, 40000).IsOK());
  QVERIFY(GetSocketReceiveBufferSize(u) >= 40000);

  QVERIFY(SetSocketMulticastTimeToLive(u, 7).IsOK());
  QCOMPARE(GetSocketMulticastTimeToLive(u), uint8_t(7));
  // 255 is the largest value a uint8_t can carry, so this checks the upper end of the range.
  QVERIFY(SetSocketMulticastTimeToLive(u, 255).IsOK());
  QCOMPARE(GetSocketMulticastTimeToLive(u), uint8_t(255));
  QVERIFY(SetSocketMulticastToSelf(u, false).IsOK());
  QVERIFY(!GetSocketMulticastToSelf(u));
  QVERIFY(SetSocketMulticastToSelf(u, true).IsOK());
  QVERIFY(GetSocketMulticastToSelf(u));

  // Nagle's algorithm is a stream option.
  QVERIFY(SetSocketNaglesAlgorithmEnabled(u, false).IsError());
  // An unconnected TCP socket is enough here, since the option can be set and read before any
  // connection.
  const ConstSocketRef t = GetConstSocketRefFromPool(socket(AF_INET6, SOCK_STREAM, 0));
  QVERIFY(GetSocketNaglesAlgorithmEnabled(t));
  QVERIFY(SetSocketNaglesAlgorithmEnabled(t, false).IsOK());
  int nodelay = 0;
  socklen_t len = sizeof(nodelay);
  getsockopt(GetFileDescriptorOf(t), IPPROTO_TCP, TCP_NODELAY, &nodelay, &len);
  // TCP_NODELAY is the inverse of Nagle's algorithm, so switching the algorithm off must store 1.
  QCOMPARE(nodelay, 1);
  QVERIFY(!GetSocketNaglesAlgorithmEnabled(t));
  QVERIFY(SetSocketNaglesAlgorithmEnabled(t, true).IsOK());
  QVERIFY(GetSocketNaglesAlgorithmEnabled(t));
}

// Both calls report an error, and the getter must leave its outputs alone. The markers 5, 6 and 7
// differ from the values passed to the setter, so even a partial write would be seen.
void TestBrawnSockets::keepAliveIsNotSupported()
{
  const ConstSocketRef t = GetConstSocketRefFromPool(socket(AF_INET6, SOCK_STREAM, 0));
  uint32_t count = 5;
  uint64_t idle = 6;
  uint64_t interval = 7;
  QVERIFY(SetSocketKeepAliveBehavior(t, 3, 1000000, 1000000).IsError());
  QVERIFY(GetSocketKeepAliveBehavior(t, &count, &idle, &interval).IsError());
  QCOMPARE(count, 5u);
  QCOMPARE(idle, 6ull);
  QCOMPARE(interval, 7ull);
}

// Runs the tests without creating an application object. The generated moc source has to be
// included after the class because Q_OBJECT is used in a source file and not in a header.
QTEST_APPLESS_MAIN(TestBrawnSockets)
#include "tst_brawn_sockets.moc"
