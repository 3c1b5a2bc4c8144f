// The socket multiplexer: deadlines on the run-time clock (future, past, none), readiness of
// loopback sockets, the two alternating states, refused descriptors and interrupted waits.
// Every wait is bounded to a few seconds by its deadline or by a signal sent to this thread.
#include "BrawnSocketTestSupport.h"

#include "Network/Brawn/util/Clock.h"
#include "Network/Brawn/util/SocketIO.h"
#include "Network/Brawn/util/SocketMultiplexer.h"

#include <QTest>

#include <atomic>
#include <csignal>
#include <pthread.h>
#include <thread>

using namespace Brawn;

namespace {

void IgnoreSignalBrawnMultiplexer(int)
{
}

// Sends SIGUSR1 to the calling thread after the delay, from a helper thread; a handler
// without SA_RESTART makes the interrupted wait return.
class Interrupter
{
public:
  explicit Interrupter(int delayMs) : _target(pthread_self())
  {
    struct sigaction sa{};
    sa.sa_handler = IgnoreSignalBrawnMultiplexer;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGUSR1, &sa, &_old);
    _thread = std::thread([this, delayMs] {
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      // Until the waiting thread is gone from the wait, keep knocking: a signal that came
      // just before the wait began would be lost.
      while (!_done.load()) {
        pthread_kill(_target, SIGUSR1);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    });
  }
  ~Interrupter()
  {
    _done = true;
    _thread.join();
    sigaction(SIGUSR1, &_old, nullptr);
  }

private:
  pthread_t _target;
  struct sigaction _old;
  std::atomic<bool> _done{false};
  std::thread _thread;
};

} // namespace

class TestBrawnMultiplexer : public QObject
{
  Q_OBJECT

private slots:
  void init();
  void cleanup();

  void nothingRegisteredSleepsUntilTheDeadline();
  void nothingRegisteredWithoutDeadlineWaitsForASignal();
  void pastDeadlineOnlyPolls();
  void readableSocketAndTheTwoStates();
  void writableAndReadableAtOnce();
  void descriptorsOutsideTheRangeAreRefused_data();
  void descriptorsOutsideTheRangeAreRefused();
  void interruptedWaitAnswersZero();
  void largestDescriptorPerSet();

private:
  int _descriptorsBefore = 0;
};

void TestBrawnMultiplexer::init()
{
  _descriptorsBefore = CountOpenDescriptors();
}

void TestBrawnMultiplexer::cleanup()
{
  QCOMPARE(CountOpenDescriptors(), _descriptorsBefore);
}

void TestBrawnMultiplexer::nothingRegisteredSleepsUntilTheDeadline()
{
  SocketMultiplexer m;
  const uint64_t start = GetRunTime64();
  QCOMPARE(m.WaitForEvents(start + 50000), 0);
  QVERIFY(GetRunTime64() - start >= 50000);
}

void TestBrawnMultiplexer::nothingRegisteredWithoutDeadlineWaitsForASignal()
{
  SocketMultiplexer m;
  const uint64_t start = GetRunTime64();
  Interrupter interrupter(100);
  QCOMPARE(m.WaitForEvents(TIME_INFINITE), 0);
  QVERIFY(GetRunTime64() - start >= 100000);
}

void TestBrawnMultiplexer::pastDeadlineOnlyPolls()
{
  uint16_t port = 0;
  const ConstSocketRef s = CreateUDPSocket();
  QVERIFY(BindUDPSocket(s, 0, &port, IPv4LoopbackAddress).IsOK());
  const int fd = GetFileDescriptorOf(s);

  SocketMultiplexer m;
  m.WatchSocketForRead(fd);
  QCOMPARE(m.WaitForEvents(0), 0);
  QVERIFY(!m.WasSocketReadable(fd));

  QCOMPARE(SendDataUDP(s, "p", 1, true, IPv4LoopbackAddress, port), 1);
  QVERIFY(WaitReadable(fd));
  m.WatchSocketForRead(fd);
  QCOMPARE(m.WaitForEvents(GetRunTime64() - 1), 1);
  QVERIFY(m.WasSocketReadable(fd));
}

void TestBrawnMultiplexer::readableSocketAndTheTwoStates()
{
  uint16_t port = 0;
  const ConstSocketRef s = CreateUDPSocket();
  QVERIFY(BindUDPSocket(s, 0, &port, IPv4LoopbackAddress).IsOK());
  const int fd = GetFileDescriptorOf(s);
  QCOMPARE(SendDataUDP(s, "q", 1, true, IPv4LoopbackAddress, port), 1);

  SocketMultiplexer m;
  QCOMPARE(m.GetCurrentStateIndex(), 0);
  QVERIFY(!m.WasSocketReadable(fd)); // before any wait
  QVERIFY(m.WatchSocketForRead(fd).IsOK());
  QVERIFY(m.WatchSocketForRead(fd).IsOK()); // twice changes nothing
  QCOMPARE(m.WaitForEvents(GetRunTime64() + 2000000), 1);
  QCOMPARE(m.GetCurrentStateIndex(), 1);
  QVERIFY(m.WasSocketReadable(fd));
  QVERIFY(!m.WasSocketWritable(fd));
  QVERIFY(!m.DidSocketRaiseException(fd));
  // The state for the next wait is empty; the results stay readable until that wait.
  QCOMPARE(m.GetState(1).GetMaxFD(SocketMultiplexer::SET_READ), -1);
  QVERIFY(m.WasSocketReadable(fd));

  // Nothing registered again: the second wait sleeps until its deadline, the first results go.
  const uint64_t start = GetRunTime64();
  QCOMPARE(m.WaitForEvents(start + 30000), 0);
  QVERIFY(GetRunTime64() - start >= 30000);
  QCOMPARE(m.GetCurrentStateIndex(), 0);
  QVERIFY(!m.WasSocketReadable(fd));
}

void TestBrawnMultiplexer::writableAndReadableAtOnce()
{
  int fds[2];
  QCOMPARE(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  const ConstSocketRef a = GetConstSocketRefFromPool(fds[0]);
  const ConstSocketRef b = GetConstSocketRefFromPool(fds[1]);
  QCOMPARE(SendData(b, "w", 1, true), 1);

  SocketMultiplexer m;
  m.WatchSocketForRead(fds[0]);
  m.WatchSocketForWrite(fds[0]);
  m.WatchSocketForRead(fds[1]);
  m.WatchSocketForException(fds[1]);
  // a is readable and writable, b only writable (not watched for that).
  QCOMPARE(m.WaitForEvents(GetRunTime64() + 2000000), 2);
  QVERIFY(m.WasSocketReadable(fds[0]));
  QVERIFY(m.WasSocketWritable(fds[0]));
  QVERIFY(!m.WasSocketReadable(fds[1]));
  QVERIFY(!m.DidSocketRaiseException(fds[1]));
}

void TestBrawnMultiplexer::descriptorsOutsideTheRangeAreRefused_data()
{
  QTest::addColumn<int>("fd");
  QTest::newRow("-1") << -1;
  QTest::newRow("1024") << 1024;
  QTest::newRow("large") << 1000000;
}

void TestBrawnMultiplexer::descriptorsOutsideTheRangeAreRefused()
{
  QFETCH(int, fd);
  SocketMultiplexer m;
  QVERIFY(m.WatchSocketForRead(fd).IsError());
  QVERIFY(m.WatchSocketForWrite(fd).IsError());
  QVERIFY(m.WatchSocketForException(fd).IsError());
  for (int set = 0; set < SocketMultiplexer::NUM_SETS; ++set) {
    QCOMPARE(m.GetState(0).GetMaxFD(set), -1);
  }
  QCOMPARE(m.WaitForEvents(GetRunTime64()), 0);
  QVERIFY(!m.WasSocketReadable(fd));
  QVERIFY(!m.WasSocketWritable(fd));
  QVERIFY(!m.DidSocketRaiseException(fd));
  QVERIFY(m.WatchSocketForRead(1023).IsOK());
  QCOMPARE(m.GetState(1).GetMaxFD(SocketMultiplexer::SET_READ), 1023);
}

void TestBrawnMultiplexer::interruptedWaitAnswersZero()
{
  const ConstSocketRef s = CreateUDPSocket();
  QVERIFY(BindUDPSocket(s, 0, nullptr, IPv4LoopbackAddress).IsOK());
  SocketMultiplexer m;
  m.WatchSocketForRead(GetFileDescriptorOf(s));
  Interrupter interrupter(100);
  // Nothing arrives: only the signal ends the wait, long before the deadline.
  const uint64_t start = GetRunTime64();
  QCOMPARE(m.WaitForEvents(start + 5000000), 0);
  QVERIFY(GetRunTime64() - start < 5000000);
  QCOMPARE(m.GetCurrentStateIndex(), 1);
}

void TestBrawnMultiplexer::largestDescriptorPerSet()
{
  SocketMultiplexer m;
  m.WatchSocketForRead(5);
  m.WatchSocketForRead(3);
  m.WatchSocketForWrite(9);
  const SocketMultiplexer::FDState& state = m.GetState(0);
  QCOMPARE(state.GetMaxFD(SocketMultiplexer::SET_READ), 5);
  QCOMPARE(state.GetMaxFD(SocketMultiplexer::SET_WRITE), 9);
  QCOMPARE(state.GetMaxFD(SocketMultiplexer::SET_EXCEPTION), -1);
  QVERIFY(state.IsSet(3, SocketMultiplexer::SET_READ));
  QVERIFY(!state.IsSet(3, SocketMultiplexer::SET_WRITE));
}

QTEST_APPLESS_MAIN(TestBrawnMultiplexer)
#include "tst_brawn_multiplexer.moc"
