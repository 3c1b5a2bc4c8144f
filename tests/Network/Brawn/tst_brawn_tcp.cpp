// TCP set-up over loopback: listeners on system-chosen ports, accept with the local address,
// connects with and without a time limit (refused ones too, and a limit of 0), asynchronous
// connects finished after write readiness, peer addresses, the callback events, and
// connected socket pairs. Every test leaves no descriptor open.
#include "BrawnSocketTestSupport.h"

#include "Network/Brawn/util/Clock.h"
#include "Network/Brawn/util/HostNameResolution.h"
#include "Network/Brawn/util/SocketIO.h"
#include "Network/Brawn/util/SocketMultiplexer.h"
#include "Network/Brawn/util/TCPSetup.h"

#include <QTest>

#include <vector>

using namespace Brawn;

#ifndef KELD_TEST_METATYPE_BRAWN_IPADDRESS
#define KELD_TEST_METATYPE_BRAWN_IPADDRESS
Q_DECLARE_METATYPE(Brawn::IPAddress)
#endif

namespace {

constexpr uint64_t kTwoSeconds = 2000000;

class RecordingCallbackBrawnTcp : public GlobalSocketCallback
{
public:
  Status SocketCallback(uint32_t eventType, const ConstSocketRef&) override
  {
    events.push_back(eventType);
    return (eventType == refused) ? STATUS_FAILED : STATUS_OK;
  }
  std::vector<uint32_t> events;
  uint32_t refused = NUM_SOCKET_CALLBACKS;
};

// A port on which nothing listens: one the system handed out a moment ago and took back.
uint16_t FreePort()
{
  uint16_t port = 0;
  CreateAcceptingSocket(0, 1, &port, IPv4LoopbackAddress);
  return port;
}

bool WaitWritable(int fd, uint64_t micros)
{
  SocketMultiplexer m;
  m.WatchSocketForWrite(fd);
  return m.WaitForEvents(GetRunTime64() + micros) > 0 && m.WasSocketWritable(fd);
}

} // namespace

class TestBrawnTCP : public QObject
{
  Q_OBJECT

private slots:
  void init();
  void cleanup();

  void listenConnectAccept_data();
  void listenConnectAccept();
  void acceptWithNothingPending();
  void refusedConnects_data();
  void refusedConnects();
  void timeLimitOfZero();
  void asynchronousConnect();
  void asynchronousConnectRefused();
  void peerAddresses();
  void callbackEvents();
  void socketPairs_data();
  void socketPairs();

private:
  int _descriptorsBefore = 0;
};

void TestBrawnTCP::init()
{
  _descriptorsBefore = CountOpenDescriptors();
}

void TestBrawnTCP::cleanup()
{
  SetGlobalSocketCallback(nullptr);
  SetLocalHostIPOverride(InvalidIPAddress);
  QCOMPARE(CountOpenDescriptors(), _descriptorsBefore);
}

void TestBrawnTCP::listenConnectAccept_data()
{
  QTest::addColumn<IPAddress>("address");
  QTest::addColumn<quint64>("limit");

  QTest::newRow("127.0.0.1, no limit") << IPv4LoopbackAddress << quint64(TIME_INFINITE);
  QTest::newRow("127.0.0.1, limit") << IPv4LoopbackAddress << quint64(kTwoSeconds);
  QTest::newRow("::1, no limit") << IPv6LoopbackAddress << quint64(TIME_INFINITE);
  QTest::newRow("::1, limit") << IPv6LoopbackAddress << quint64(kTwoSeconds);
  // A finite limit too large to add to the clock must not make a deadline in the past.
  QTest::newRow("127.0.0.1, huge limit") << IPv4LoopbackAddress << quint64(TIME_INFINITE - 1);
  QTest::newRow("::1, huge limit") << IPv6LoopbackAddress << quint64(TIME_INFINITE - 1);
}

void TestBrawnTCP::listenConnectAccept()
{
  QFETCH(IPAddress, address);
  QFETCH(quint64, limit);
  if (address == IPv6LoopbackAddress && !HaveIPv6Loopback()) {
    QSKIP("IPv6 is not available on loopback here: ::1 cannot be bound");
  }

  uint16_t port = 0;
  const ConstSocketRef listener = CreateAcceptingSocket(0, 5, &port, address);
  QVERIFY(listener);
  QVERIFY(port != 0);
  const ConstSocketRef client = Connect(address, port, "host", "title", true, limit);
  QVERIFY(client);
  QVERIFY(GetSocketBlockingEnabled(client));

  IPAddress local = IPv4BroadcastAddress;
  const ConstSocketRef server = Accept(listener, &local);
  QVERIFY(server);
  // 127.0.0.1 arrives as ::ffff:127.0.0.1 and is reported in the plain form.
  QCOMPARE(local, address);

  QCOMPARE(SendData(client, "ping", 4, true), 4);
  char buf[8] = {};
  QVERIFY(WaitReadable(GetFileDescriptorOf(server)));
  QCOMPARE(ReceiveData(server, buf, sizeof(buf), true), 4);
  QCOMPARE(QByteArray(buf), QByteArray("ping"));
}

void TestBrawnTCP::acceptWithNothingPending()
{
  const ConstSocketRef listener = CreateAcceptingSocket(0, 5, nullptr, IPv4LoopbackAddress);
  QVERIFY(SetSocketBlockingEnabled(listener, false).IsOK());
  QVERIFY(!Accept(listener));
  QVERIFY(!Accept(ConstSocketRef()));
  QVERIFY(!Accept(GetInvalidSocket()));

  // A port in use cannot be listened on twice.
  uint16_t port = 0;
  const ConstSocketRef first = CreateAcceptingSocket(0, 5, &port, IPv4LoopbackAddress);
  QVERIFY(!CreateAcceptingSocket(port, 5, nullptr, IPv4LoopbackAddress));
}

void TestBrawnTCP::refusedConnects_data()
{
  QTest::addColumn<quint64>("limit");
  QTest::newRow("no limit") << quint64(TIME_INFINITE);
  QTest::newRow("two seconds") << quint64(kTwoSeconds);
}

void TestBrawnTCP::refusedConnects()
{
  QFETCH(quint64, limit);
  const uint16_t port = FreePort();
  QVERIFY(port != 0);
  const uint64_t start = GetRunTime64();
  QVERIFY(!Connect(IPv4LoopbackAddress, port, nullptr, nullptr, false, limit));
  // Refused at once, not left to run out the limit.
  QVERIFY(GetRunTime64() - start < kTwoSeconds);
}

void TestBrawnTCP::timeLimitOfZero()
{
  // Nothing listening: refused whatever the connect did at first.
  QVERIFY(!Connect(IPv4LoopbackAddress, FreePort(), nullptr, nullptr, false, 0));

  // Listening: a limit of 0 leaves no time to wait, so the connect succeeds only when it was
  // made at once; a socket that comes back is connected and blocking.
  uint16_t port = 0;
  const ConstSocketRef listener = CreateAcceptingSocket(0, 5, &port, IPv4LoopbackAddress);
  for (int i = 0; i < 5; ++i) {
    const ConstSocketRef s = Connect(IPv4LoopbackAddress, port, nullptr, nullptr, false, 0);
    if (s) {
      QVERIFY(GetSocketBlockingEnabled(s));
      QCOMPARE(GetPeerIPAddress(s), IPv4LoopbackAddress);
    }
    const ConstSocketRef accepted = Accept(listener);
    Q_UNUSED(accepted);
  }
}

void TestBrawnTCP::asynchronousConnect()
{
  uint16_t port = 0;
  const ConstSocketRef listener = CreateAcceptingSocket(0, 5, &port, IPv4LoopbackAddress);
  bool ready = true;
  const ConstSocketRef s = ConnectAsync(IPv4LoopbackAddress, port, ready);
  QVERIFY(s);
  QVERIFY(!GetSocketBlockingEnabled(s));
  if (!ready) {
    QVERIFY(WaitWritable(GetFileDescriptorOf(s), kTwoSeconds));
  }
  QVERIFY(FinalizeAsyncConnect(s).IsOK());
  QVERIFY(!GetSocketBlockingEnabled(s)); // left as it was
  QVERIFY(SetSocketBlockingEnabled(s, true).IsOK());
  const ConstSocketRef server = Accept(listener);
  QVERIFY(server);
  QCOMPARE(SendData(server, "a", 1, true), 1);
  char c = 0;
  QCOMPARE(ReceiveData(s, &c, 1, true), 1);
  QVERIFY(FinalizeAsyncConnect(ConstSocketRef()).IsError());
}

void TestBrawnTCP::asynchronousConnectRefused()
{
  bool ready = true;
  const ConstSocketRef s = ConnectAsync(IPv4LoopbackAddress, FreePort(), ready);
  if (!s) {
    return; // refused at once, which is a null handle too
  }
  QVERIFY(!ready);
  QVERIFY(WaitWritable(GetFileDescriptorOf(s), kTwoSeconds));
  QVERIFY(FinalizeAsyncConnect(s).IsError());
}

void TestBrawnTCP::peerAddresses()
{
  uint16_t port = 0;
  const ConstSocketRef listener = CreateAcceptingSocket(0, 5, &port, IPv4LoopbackAddress);
  QCOMPARE(GetPeerIPAddress(listener), InvalidIPAddress);
  QCOMPARE(GetPeerIPAddress(ConstSocketRef()), InvalidIPAddress);
  const ConstSocketRef client = Connect(IPv4LoopbackAddress, port);
  const ConstSocketRef server = Accept(listener);
  QVERIFY(client && server);

  uint16_t peerPort = 0;
  QCOMPARE(GetPeerIPAddress(client, false, &peerPort), IPv4LoopbackAddress);
  QCOMPARE(peerPort, port);
  QCOMPARE(GetPeerIPAddress(server, false, &peerPort), IPv4LoopbackAddress);
  QVERIFY(peerPort != 0 && peerPort != port);

  // A loopback peer expands to the local address override.
  const IPAddress reachable = Inet_AtoN("192.168.7.7");
  SetLocalHostIPOverride(reachable);
  QCOMPARE(GetPeerIPAddress(client, true), reachable);

  ConstSocketRef a;
  ConstSocketRef b;
  QVERIFY(CreateConnectedSocketPair(a, b).IsOK());
  uint16_t untouched = 5;
  QCOMPARE(GetPeerIPAddress(a, false, &untouched), InvalidIPAddress);
  QCOMPARE(untouched, uint16_t(5));
}

void TestBrawnTCP::callbackEvents()
{
  RecordingCallbackBrawnTcp cb;
  SetGlobalSocketCallback(&cb);
  uint16_t port = 0;
  const ConstSocketRef listener = CreateAcceptingSocket(0, 5, &port, IPv4LoopbackAddress);
  const ConstSocketRef client = Connect(IPv4LoopbackAddress, port);
  const ConstSocketRef server = Accept(listener);
  bool ready = false;
  const ConstSocketRef async = ConnectAsync(IPv4LoopbackAddress, port, ready);
  QCOMPARE(cb.events, (std::vector<uint32_t>{SOCKET_CALLBACK_CREATE_ACCEPTING, SOCKET_CALLBACK_CONNECT,
                                             SOCKET_CALLBACK_ACCEPT, SOCKET_CALLBACK_CONNECT}));

  // Refusals: nothing is left open, and a refused accept consumes the pending connection.
  const int before = CountOpenDescriptors();
  cb.refused = SOCKET_CALLBACK_ACCEPT;
  QVERIFY(!Accept(listener));
  cb.refused = SOCKET_CALLBACK_CONNECT;
  QVERIFY(!Connect(IPv4LoopbackAddress, port));
  QVERIFY(!Connect(IPv4LoopbackAddress, port, nullptr, nullptr, false, kTwoSeconds));
  QVERIFY(!ConnectAsync(IPv4LoopbackAddress, port, ready));
  cb.refused = SOCKET_CALLBACK_CREATE_ACCEPTING;
  QVERIFY(!CreateAcceptingSocket(0, 5, nullptr, IPv4LoopbackAddress));
  QCOMPARE(CountOpenDescriptors(), before);

  // Pairs do not call it.
  const size_t eventsSoFar = cb.events.size();
  ConstSocketRef a;
  ConstSocketRef b;
  QVERIFY(CreateConnectedSocketPair(a, b).IsOK());
  QCOMPARE(cb.events.size(), eventsSoFar);
}

void TestBrawnTCP::socketPairs_data()
{
  QTest::addColumn<bool>("blocking");
  QTest::newRow("blocking") << true;
  QTest::newRow("non-blocking") << false;
}

void TestBrawnTCP::socketPairs()
{
  QFETCH(bool, blocking);
  ConstSocketRef a = GetConstSocketRefFromPool(-1, true, false);
  ConstSocketRef b;
  QVERIFY(CreateConnectedSocketPair(a, b, blocking).IsOK());
  QVERIFY(a && b);
  QCOMPARE(GetSocketBlockingEnabled(a), blocking);
  QCOMPARE(GetSocketBlockingEnabled(b), blocking);
  char buf[4] = {};
  if (!blocking) {
    QCOMPARE(ReceiveData(b, buf, sizeof(buf), false), 0);
  }
  QCOMPARE(WriteData(a, "one", 3, blocking), 3);
  QCOMPARE(ReadData(b, buf, 3, blocking), 3);
  QCOMPARE(QByteArray(buf, 3), QByteArray("one"));
  QCOMPARE(SendData(b, "x", 1, blocking), 1);
  QCOMPARE(ReceiveData(a, buf, 1, blocking), 1);
}

QTEST_APPLESS_MAIN(TestBrawnTCP)
#include "tst_brawn_tcp.moc"
