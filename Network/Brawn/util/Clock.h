// The monotonic run-time clock, the wall clock and sleeping, all in microseconds.
// Every function here may be called from any thread.
#ifndef BRAWN_CLOCK_H
#define BRAWN_CLOCK_H

#include "Network/Brawn/util/BrawnDefs.h"

namespace Brawn {

// Microseconds of a monotonic clock with an arbitrary start, plus the per-process offset.
uint64_t GetRunTime64();

// The offset added to every GetRunTime64 result (0 by default).
void SetPerProcessRunTime64Offset(int64_t offset);
int64_t GetPerProcessRunTime64Offset();

// Sleeps the calling thread; TIME_INFINITE sleeps until a signal interrupts the wait.
// STATUS_FAILED when the wait was cut short; an interrupted sleep is not resumed.
Status Snooze64(uint64_t micros);

// Microseconds since 1970-01-01 00:00:00 UTC, shifted to local wall-clock time when the
// selector is exactly ZONE_LOCAL.
uint64_t GetCurrentTime64(uint32_t timeZone = ZONE_UTC);

} // namespace Brawn

#endif
