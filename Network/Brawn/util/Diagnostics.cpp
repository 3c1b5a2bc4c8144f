#include "Network/Brawn/util/Diagnostics.h"

#include "Network/Brawn/util/Clock.h"

#include <atomic>
#include <cstdio>

namespace Brawn {

namespace {

std::atomic<DebugTimerClock> debugTimerClock{nullptr};

uint64_t DebugTimerNow()
{
  const DebugTimerClock clock = debugTimerClock.load(std::memory_order_relaxed);
  return (clock != nullptr) ? clock() : GetCurrentTime64(ZONE_UTC);
}

bool mainReflectServerCatchSignals = false;

} // namespace

void SetDebugTimerClock(DebugTimerClock clock)
{
  debugTimerClock.store(clock, std::memory_order_relaxed);
}

DebugTimer::DebugTimer(const String& title, uint64_t minTimeToReport, uint32_t startMode, int debugLevel)
  : _currentMode(startMode)
  , _intervalStart(0)
  , _title(title)
  , _minTimeToReport(minTimeToReport)
  , _debugLevel(debugLevel)
  , _enabled(true)
{
  _modeToElapsed.Put(startMode, 0);
  _intervalStart = DebugTimerNow();
}

DebugTimer::~DebugTimer()
{
  if (!_enabled) {
    return;
  }
  AddOpenInterval(DebugTimerNow());
  if (_debugLevel >= 0) {
    return;  // addressed to the log, which is compiled out
  }
  for (auto it = _modeToElapsed.GetIterator(); it.HasCurrent(); it.Advance()) {
    const uint64_t micros = it.GetValue();
    if (micros < _minTimeToReport) {
      continue;
    }
    if (micros < 1000) {
      std::printf("%s: mode %u: %llu microseconds elapsed\n", _title.Cstr(), static_cast<unsigned>(it.GetKey()),
                  static_cast<unsigned long long>(micros));
    } else {
      std::printf("%s: mode %u: %llu milliseconds elapsed\n", _title.Cstr(), static_cast<unsigned>(it.GetKey()),
                  static_cast<unsigned long long>(micros / 1000));
    }
  }
}

void DebugTimer::SetMode(uint32_t newMode)
{
  if (newMode == _currentMode) {
    return;
  }
  const uint64_t now = DebugTimerNow();
  AddOpenInterval(now);
  _currentMode = newMode;
  if (_modeToElapsed.Find(newMode) == nullptr) {
    _modeToElapsed.Put(newMode, 0);
  }
  _intervalStart = now;
}

void DebugTimer::AddOpenInterval(uint64_t now)
{
  // The current mode is always entered in the table, unless the table could not grow.
  uint64_t* elapsed = _modeToElapsed.Find(_currentMode);
  if (elapsed != nullptr) {
    *elapsed += now - _intervalStart;
  }
}

uint64_t DebugTimer::GetElapsedMicros(uint32_t mode) const
{
  const uint64_t* elapsed = _modeToElapsed.Find(mode);
  return (elapsed != nullptr) ? *elapsed : 0;
}

Queue<String> GetBuildFlags()
{
  Queue<String> flags;
  flags.AddTail(String("BRAWN_MAX_ASYNC_CONNECT_DELAY_MICROSECONDS=%1")
                  .Arg(static_cast<unsigned long long>(TIME_INFINITE), "%llu"));
  flags.AddTail(String("BRAWN_64_BIT_PLATFORM"));
  flags.AddTail(String("BRAWN_INLINE_LOGGING"));
  flags.AddTail(String("BRAWN_DISABLE_LOGGING"));
  flags.AddTail(String("BRAWN_HASHTABLE_DEFAULT_CAPACITY=%1")
                  .Arg(static_cast<int>(BRAWN_HASHTABLE_DEFAULT_CAPACITY), "%i"));
  flags.AddTail(String("SMALL_QUEUE_SIZE=%1").Arg(static_cast<int>(SMALL_QUEUE_SIZE), "%i"));
  flags.AddTail(String("SMALL_BRAWN_STRING_LENGTH=%1").Arg(static_cast<int>(SMALL_BRAWN_STRING_LENGTH), "%i"));
  return flags;
}

void PrintBuildFlags()
{
  const Queue<String> flags = GetBuildFlags();
  for (uint32_t i = 0; i < flags.GetNumItems(); ++i) {
    std::printf("BRAWN code was compiled with preprocessor flag -D%s\n", flags[i].Cstr());
  }
}

void LogBuildFlags(int) {}

Status GetCountedObjectInfo(Hashtable<const char*, uint32_t>&)
{
  return STATUS_FAILED;
}

void PrintCountedObjectInfo()
{
  std::printf("Counted Object Info report not available, because BRAWN was compiled without "
              "-DBRAWN_ENABLE_OBJECT_COUNTING\n");
}

void SetMainReflectServerCatchSignals(bool enable)
{
  mainReflectServerCatchSignals = enable;
}

bool GetMainReflectServerCatchSignals()
{
  return mainReflectServerCatchSignals;
}

} // namespace Brawn
