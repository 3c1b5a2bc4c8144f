// Set-up objects, the process-wide lock, clean-up callbacks, the clocks, sleeping, the
// failed-memory record and the start-up byte-order self-test.
#include "BrawnChildProcess.h"
#include "BrawnZoneScope.h"

#include "Network/Brawn/util/Clock.h"
#include "Network/Brawn/util/ObjectPool.h"
#include "Network/Brawn/util/SetupSystem.h"

#include <QTest>

#include <atomic>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <pthread.h>
#include <string>
#include <sys/time.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Brawn;

namespace {

class Pooled : public RefCountable
{
public:
  int value = 0;
};

std::vector<std::string> callbackLog;

class LoggingCallback : public GenericCallback
{
public:
  LoggingCallback(const char* name, ObjectPool<Pooled>* pool, CompleteSetupSystem* addOnRun = nullptr)
    : _name(name), _pool(pool), _addOnRun(addOnRun)
  {
  }
  Status Callback(void* arg) override
  {
    // Whether the pool still held its cached objects when the callback ran.
    callbackLog.push_back(_name + (_pool->GetNumCachedObjects() > 0 ? ":cached" : ":flushed")
                          + (arg == nullptr ? "" : ":arg"));
    if (_addOnRun != nullptr) {
      _addOnRun->GetCleanupCallbacks().AddTail(Ref<GenericCallback>(new LoggingCallback("late", _pool)));
      _addOnRun = nullptr;
    }
    return STATUS_OK;
  }

private:
  std::string _name;
  ObjectPool<Pooled>* _pool;
  CompleteSetupSystem* _addOnRun;
};

void IgnoreSignalBrawnSetup(int) {}

// Whole seconds of the clock the wall-clock time is read from. time() will not do for the
// bounds: it answers from a coarse copy of the clock, which lags by up to a scheduler tick,
// so just after a second begins it still says the second before.
qint64 WallSeconds()
{
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  return qint64(tv.tv_sec);
}

void WaitForTheNextSecond()
{
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  const time_t current = tv.tv_sec;
  // Sleep to shortly before the second ends, then stay awake across the turn: waking from a
  // sleep would bring the coarse copy of the clock up to date.
  if (tv.tv_usec < 995000) {
    usleep(useconds_t(995000 - tv.tv_usec));
  }
  for (int i = 0; i < 100000000 && tv.tv_sec == current; ++i) {
    gettimeofday(&tv, nullptr);
  }
}

// The wall clock under a time zone, against bounds read just before and after.
void CheckWallClock(const QByteArray& tz, uint32_t zone, qint64 offsetSeconds)
{
  qint64 before = 0;
  qint64 micros = 0;
  qint64 after = 0;
  {
    const ZoneScope zoneScope(tz);
    before = WallSeconds();
    micros = qint64(GetCurrentTime64(zone));
    after = WallSeconds();
  }
  const qint64 seconds = micros / 1000000 - offsetSeconds;
  QVERIFY2(seconds >= before && seconds <= after, qPrintable(QString::number(seconds - before)));
}

} // namespace

class TstBrawnSetup : public QObject
{
  Q_OBJECT
private slots:
  void nestedSetupSystemsRestoreThePreviousOne()
  {
    QVERIFY(CompleteSetupSystem::GetCurrentCompleteSetupSystem() == nullptr);
    QVERIFY(GetGlobalBrawnLock() == nullptr);
    {
      CompleteSetupSystem outer(false);
      QCOMPARE(CompleteSetupSystem::GetCurrentCompleteSetupSystem(), &outer);
      Mutex* outerLock = GetGlobalBrawnLock();
      QVERIFY(outerLock != nullptr);
      QVERIFY(outerLock->IsEnabled());
      QVERIFY(outer.GetStartupMemoryUsage() > 0);
      {
        // A nested one's single-threaded argument is ignored.
        CompleteSetupSystem inner(true);
        QCOMPARE(CompleteSetupSystem::GetCurrentCompleteSetupSystem(), &inner);
        QCOMPARE(GetGlobalBrawnLock(), outerLock);
        QVERIFY(!_BrawnSingleThreadOnly);
        QVERIFY(outerLock->IsEnabled());
      }
      QCOMPARE(CompleteSetupSystem::GetCurrentCompleteSetupSystem(), &outer);
      QCOMPARE(GetGlobalBrawnLock(), outerLock);
    }
    QVERIFY(CompleteSetupSystem::GetCurrentCompleteSetupSystem() == nullptr);
    QVERIFY(GetGlobalBrawnLock() == nullptr);
  }

  void singleThreadedSetupDisablesEveryLaterLock()
  {
    {
      CompleteSetupSystem setup(true);
      Mutex* global = GetGlobalBrawnLock();
      QVERIFY(global != nullptr);
      QVERIFY(!global->IsEnabled());
      QVERIFY(global->Lock().IsOK());
      QVERIFY(global->Unlock().IsOK());
      Mutex later;
      QVERIFY(!later.IsEnabled());
      QVERIFY(later.Lock().IsOK());
      ObjectPool<Pooled> pool;
      QVERIFY(!pool.IsLockEnabled());
      // A process-wide pool may be built on first use from any thread: its lock stays on.
      QVERIFY(GetProcessWideObjectPool<Pooled>().IsLockEnabled());
    }
    // The next first thread set-up decides the flag afresh.
    ThreadSetupSystem threads(false);
    QVERIFY(!_BrawnSingleThreadOnly);
    Mutex m;
    QVERIFY(m.IsEnabled());
    // The lock is recursive: one thread may take it twice.
    QVERIFY(m.Lock().IsOK());
    QVERIFY(m.Lock().IsOK());
    QVERIFY(m.Unlock().IsOK());
    QVERIFY(m.Unlock().IsOK());
  }

  void mainThreadIsTheFirstSetupsThread()
  {
    CompleteSetupSystem setup(false);
    QVERIFY(IsCurrentThreadMainThread());
    bool otherIsMain = true;
    std::thread other([&otherIsMain] { otherIsMain = IsCurrentThreadMainThread(); });
    other.join();
    QVERIFY(!otherIsMain);
  }

  void networkSetupIgnoresBrokenPipes()
  {
    struct sigaction before;
    sigaction(SIGPIPE, nullptr, &before);
    signal(SIGPIPE, SIG_DFL);
    {
      NetworkSetupSystem network;
      struct sigaction now;
      sigaction(SIGPIPE, nullptr, &now);
      QVERIFY(now.sa_handler == SIG_IGN);
    }
    struct sigaction after;
    sigaction(SIGPIPE, nullptr, &after);
    QVERIFY(after.sa_handler == SIG_IGN);
    sigaction(SIGPIPE, &before, nullptr);
  }

  void callbacksRunLastAddedFirstBeforeThePoolsAreFlushed()
  {
    callbackLog.clear();
    ObjectPool<Pooled> pool;
    {
      CompleteSetupSystem setup(false);
      // One object obtained and given back leaves a whole slab cached.
      Ref<Pooled> held(pool.ObtainObject());
      held.Reset();
      QVERIFY(pool.GetNumCachedObjects() > 0);
      setup.GetCleanupCallbacks().AddTail(Ref<GenericCallback>(new LoggingCallback("A", &pool)));
      setup.GetCleanupCallbacks().AddTail(Ref<GenericCallback>(new LoggingCallback("B", &pool, &setup)));
      setup.GetCleanupCallbacks().AddTail(Ref<GenericCallback>(new LoggingCallback("C", &pool)));
    }
    // B adds a callback while the queue drains; it runs next.
    const std::vector<std::string> expected = {"C:cached", "B:cached", "late:cached", "A:cached"};
    QCOMPARE(callbackLog, expected);
    QCOMPARE(pool.GetNumCachedObjects(), 0u);
    QCOMPARE(pool.GetNumSlabs(), 0u);
  }

  void runTimeClockAndItsOffset()
  {
    const uint64_t a = GetRunTime64();
    const uint64_t b = GetRunTime64();
    QVERIFY(b >= a);
    QCOMPARE(GetPerProcessRunTime64Offset(), int64_t(0));
    SetPerProcessRunTime64Offset(-5000000);
    const uint64_t shifted = GetRunTime64();
    QCOMPARE(GetPerProcessRunTime64Offset(), int64_t(-5000000));
    // Five seconds less, give or take the time between the two readings.
    QVERIFY(shifted + 5000000 >= b);
    QVERIFY(shifted + 5000000 - b < 2000000);
    QVERIFY(GetRunTime64() + 5000000 >= shifted + 5000000);
    SetPerProcessRunTime64Offset(0);
    QVERIFY(GetRunTime64() >= shifted + 5000000);
  }

  void wallClockByZone_data()
  {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<uint32_t>("zone");
    QTest::addColumn<qint64>("offsetSeconds");
    QTest::newRow("UTC selector") << QByteArray("XYZ-3") << Brawn::ZONE_UTC << qint64(0);
    QTest::newRow("local, three hours east") << QByteArray("XYZ-3") << Brawn::ZONE_LOCAL << qint64(3 * 3600);
    QTest::newRow("local, five hours west") << QByteArray("ABC+5") << Brawn::ZONE_LOCAL << qint64(-5 * 3600);
    QTest::newRow("selector 2 is UTC") << QByteArray("XYZ-3") << 2u << qint64(0);
    // Daylight-saving time in effect the whole year: one hour more than standard time. Each
    // rule starts a week before its year and ends a week after it: the C library works the
    // changes out for the year of the UTC date, so a rule from 1 January 0:00 to 31 December
    // 25:00 local time leaves standard time for the hours between the turn of the year in
    // UTC and in the zone, which these tests read the clock in.
    QTest::newRow("local, summer time") << QByteArray("AAA-1BBB,J1/-167,J365/167") << Brawn::ZONE_LOCAL
                                        << qint64(2 * 3600);
    // Summer time half an hour ahead of a standard time of ten and a half hours east.
    QTest::newRow("local, half-hour summer time") << QByteArray("XST-10:30XDT-11,J1/-167,J365/167")
                                                  << Brawn::ZONE_LOCAL << qint64(11 * 3600);
    QTest::newRow("local, half-hour zone in standard time") << QByteArray("YST+9:30")
                                                            << Brawn::ZONE_LOCAL << qint64(-(9 * 3600 + 1800));
  }
  void wallClockByZone()
  {
    QFETCH(QByteArray, tz);
    QFETCH(uint32_t, zone);
    QFETCH(qint64, offsetSeconds);
    CheckWallClock(tz, zone, offsetSeconds);
  }

  void wallClockJustAfterASecondBegins()
  {
    // The moment at which a coarse reading of the clock still shows the second before.
    WaitForTheNextSecond();
    CheckWallClock("XYZ-3", Brawn::ZONE_UTC, 0);
  }

  void snoozing()
  {
    QCOMPARE(Snooze64(0), STATUS_OK);
    const uint64_t start = GetRunTime64();
    QCOMPARE(Snooze64(20000), STATUS_OK);
    QVERIFY(GetRunTime64() - start >= 20000);
  }

  void infiniteSnoozeEndsOnlyOnASignal()
  {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sa.sa_handler = IgnoreSignalBrawnSetup;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no restart: the wait must see the interruption
    struct sigaction old;
    sigaction(SIGUSR1, &sa, &old);
    const pthread_t sleeper = pthread_self();
    std::atomic<bool> done{false};
    // Signals until the sleeper wakes, in case one arrives before the wait begins; bounded.
    std::thread waker([&] {
      for (int i = 0; i < 500 && !done.load(); ++i) {
        pthread_kill(sleeper, SIGUSR1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
    const Status result = Snooze64(TIME_INFINITE);
    done = true;
    waker.join();
    sigaction(SIGUSR1, &old, nullptr);
    QCOMPARE(result, STATUS_FAILED);
  }

  void failedMemoryRequestRecord()
  {
    QCOMPARE(GetAndClearFailedMemoryRequestSize(), 0xFFFFFFFFu);
    SetFailedMemoryRequestSize(4096);
    QCOMPARE(GetAndClearFailedMemoryRequestSize(), 4096u);
    QCOMPARE(GetAndClearFailedMemoryRequestSize(), 0xFFFFFFFFu);
  }

  void residentMemorySize()
  {
    const uint64_t rss = GetProcessMemoryUsage();
    QVERIFY(rss > 0);
    QCOMPARE(rss % uint64_t(sysconf(_SC_PAGESIZE)), uint64_t(0));
  }

  void byteOrderSelfTestPasses()
  {
    const char* reason = "unset";
    const char* detail = "unset";
    QVERIFY(RunByteOrderSelfTest(&reason, &detail));
    QVERIFY(reason == nullptr);
    const ChildEnding ending = RunInChild([] { SanitySetupSystem sanity; });
    QVERIFY(ending.exited);
    QCOMPARE(ending.exitCode, 0);
    QCOMPARE(QByteArray::fromStdString(ending.output), QByteArray());
  }

  void failedSelfTestExitsWithCode10()
  {
    const ChildEnding ending = RunInChild([] {
      std::atexit([] { std::printf("exit handler ran\n"); });
      ExitAfterFailedSanityCheck("32-bit swap macro does not work!", "(origTwo)");
    });
    QVERIFY(ending.exited);
    QCOMPARE(ending.exitCode, 10);
    QCOMPARE(QByteArray::fromStdString(ending.output),
             QByteArray("SanitySetupSystem:  BRAWN COMPILATION RUNTIME SANITY CHECK FAILED!\n"
                        "REASON:  32-bit swap macro does not work! (origTwo)\n"
                        "PLEASE CHECK YOUR COMPILATION SETTINGS!  THIS PROGRAM WILL NOW EXIT.\n"));
  }

  void crashAborts()
  {
    const ChildEnding ending = RunInChild([] { Crash(); });
    QVERIFY(ending.signalled);
    QCOMPARE(ending.signal, SIGABRT);
  }
};

QTEST_GUILESS_MAIN(TstBrawnSetup)
#include "tst_brawn_setup.moc"
