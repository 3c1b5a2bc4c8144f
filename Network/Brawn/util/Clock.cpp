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
  tv.tv_sec = static_cast<int32_t>(micros / 1000000ull);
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
  const time_t now = time(nullptr);
  struct tm broken;
  if (gmtime_r(&now, &broken) == nullptr) {
    return ret;
  }
  // mktime reads the UTC breakdown as local standard time; the difference is the zone's
  // offset, and the daylight-saving flag it fills in adds the summer hour.
  const time_t asLocal = mktime(&broken);
  ret += static_cast<uint64_t>(static_cast<int64_t>(now - asLocal) * 1000000ll);
  if (broken.tm_isdst > 0) {
    ret += 3600ull * 1000000ull;
  }
  return ret;
}

} // namespace Brawn
