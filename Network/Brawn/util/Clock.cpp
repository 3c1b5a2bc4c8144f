#include "Network/Brawn/util/Clock.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <sys/select.h>
#include <sys/time.h>

namespace Brawn {

namespace {
// Read by every thread that asks the clock; written only by a caller that moves the clock.
std::atomic<int64_t> runTimeOffset{0};
}

uint64_t GetRunTime64()
{
  struct timespec ts;
  if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0) {
    Crash();
  }
  const uint64_t micros = static_cast<uint64_t>(ts.tv_sec) * 1000000ull
                        + static_cast<uint64_t>(ts.tv_nsec) / 1000ull;
  return micros + static_cast<uint64_t>(runTimeOffset.load(std::memory_order_relaxed));
}

void SetPerProcessRunTime64Offset(int64_t offset)
{
  runTimeOffset.store(offset, std::memory_order_relaxed);
}

int64_t GetPerProcessRunTime64Offset()
{
  return runTimeOffset.load(std::memory_order_relaxed);
}

Status Snooze64(uint64_t micros)
{
  if (micros == TIME_INFINITE) {
    for (;;) {
      struct timeval tv;
      tv.tv_sec = 24 * 60 * 60;
      tv.tv_usec = 0;
      if (select(0, nullptr, nullptr, nullptr, &tv) < 0) {
        return STATUS_FAILED;
      }
    }
  }
  struct timeval tv;
  tv.tv_sec = static_cast<time_t>(micros / 1000000ull);
  tv.tv_usec = static_cast<suseconds_t>(micros % 1000000ull);
  return (select(0, nullptr, nullptr, nullptr, &tv) >= 0) ? STATUS_OK : STATUS_FAILED;
}

uint64_t GetCurrentTime64(uint32_t timeZone)
{
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  uint64_t ret = static_cast<uint64_t>(tv.tv_sec) * 1000000ull + static_cast<uint64_t>(tv.tv_usec);
  if (timeZone != ZONE_LOCAL) {
    return ret;
  }
  // The zone's own offset at this moment, daylight saving included (which need not be a
  // whole hour).
  const time_t now = static_cast<time_t>(tv.tv_sec);
  struct tm broken;
  if (localtime_r(&now, &broken) == nullptr) {
    return ret;
  }
  ret += static_cast<uint64_t>(static_cast<int64_t>(broken.tm_gmtoff) * 1000000ll);
  return ret;
}

} // namespace Brawn
