// Diagnostic helpers of the library: a scope timer that reports how long a code path spent
// in each of several numbered modes, the list of flags the library was built with, the
// counted-object report (object counting is not built into this library) and the
// process-wide catch-signals flag that the standard daemon arguments set.
// Reports go to standard output; the log forms print nothing, logging being compiled out.
#ifndef BRAWN_DIAGNOSTICS_H
#define BRAWN_DIAGNOSTICS_H

#include "Network/Brawn/util/BrawnDefs.h"
#include "Network/Brawn/util/Hashtable.h"
#include "Network/Brawn/util/LogSeverity.h"
#include "Network/Brawn/util/Queue.h"
#include "Network/Brawn/util/String.h"

#include <cstdint>

namespace Brawn {

// Measures wall-clock time per mode from construction to destruction. At destruction each
// mode whose total is at least minTimeToReport gets one line, in the order the modes were
// first entered: "<title>: mode <m>: <n> microseconds elapsed" below a millisecond, else the
// whole milliseconds. A negative debug level prints to standard output; 0 or more addresses
// the log, which prints nothing.
class DebugTimer
{
public:
  DebugTimer(const String& title = String(), uint64_t minTimeToReport = 1000, uint32_t startMode = 0,
             int debugLevel = -1);
  ~DebugTimer();
  DebugTimer(const DebugTimer&) = delete;
  DebugTimer& operator=(const DebugTimer&) = delete;

  // Closes the current mode's interval and starts one in the new mode (nothing when equal).
  void SetMode(uint32_t newMode);
  uint32_t GetMode() const { return _currentMode; }
  // Accumulated microseconds of a mode so far, without the open interval; 0 if never entered.
  uint64_t GetElapsedMicros(uint32_t mode) const;

  // A timer that is not enabled reports nothing when it ends.
  void SetEnabled(bool enabled) { _enabled = enabled; }
  bool IsEnabled() const { return _enabled; }

private:
  // Adds the time since the current mode's interval began to that mode's total.
  void AddOpenInterval(uint64_t now);

  uint32_t _currentMode;
  uint64_t _intervalStart;
  Hashtable<uint32_t, uint64_t> _modeToElapsed;
  String _title;
  uint64_t _minTimeToReport;
  int _debugLevel;
  bool _enabled;
};

// The wall clock the timers read, in microseconds; null restores the time of day. Tests give
// the timers a clock they control so that the reports do not depend on the machine's speed.
typedef uint64_t (*DebugTimerClock)();
void SetDebugTimerClock(DebugTimerClock clock);

// The flags the library was built with, one "NAME" or "NAME=value" per entry.
Queue<String> GetBuildFlags();
// One "BRAWN code was compiled with preprocessor flag -D<flag>" line per flag.
void PrintBuildFlags();
void LogBuildFlags(int logSeverity);

// Object counting is not built into this library: the table is left alone and the report
// says so.
Status GetCountedObjectInfo(Hashtable<const char*, uint32_t>& results);
void PrintCountedObjectInfo();

// Set by the standard daemon arguments; false until set.
void SetMainReflectServerCatchSignals(bool enable);
bool GetMainReflectServerCatchSignals();

} // namespace Brawn

#endif
