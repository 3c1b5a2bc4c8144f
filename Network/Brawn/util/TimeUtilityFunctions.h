// Microsecond timestamps and intervals as text a person reads or types: the calendar
// breakdown of a timestamp, date patterns with "%" tokens, the fixed "YYYY/MM/DD hh:mm:ss"
// text read and written, and interval texts such as "1 hour, 5 minutes" both ways.
// A zone selector of ZONE_UTC says a timestamp is true UTC (shown in the process's local
// time zone); any other selector says it was already shifted to local wall-clock time, as
// GetCurrentTime64(ZONE_LOCAL) gives it. The broken-down values are wall-clock values.
#ifndef BRAWN_TIMEUTILITYFUNCTIONS_H
#define BRAWN_TIMEUTILITYFUNCTIONS_H

#include "Network/Brawn/util/BrawnDefs.h"
#include "Network/Brawn/util/String.h"

#include <cstdint>

namespace Brawn {

// A calendar breakdown. Months, days of the month and days of the week count from 0.
class HumanReadableTimeValues
{
public:
  HumanReadableTimeValues() = default;
  HumanReadableTimeValues(int year, int month, int dayOfMonth, int dayOfWeek, int hour, int minute, int second,
                          int microsecond)
    : _year(year)
    , _month(month)
    , _dayOfMonth(dayOfMonth)
    , _dayOfWeek(dayOfWeek)
    , _hour(hour)
    , _minute(minute)
    , _second(second)
    , _microsecond(microsecond)
  {
  }

  int GetYear() const { return _year; }
  int GetMonth() const { return _month; }            // 0 to 11
  int GetDayOfMonth() const { return _dayOfMonth; }  // 0 to 30
  int GetDayOfWeek() const { return _dayOfWeek; }    // 0 (Sunday) to 6 (Saturday)
  int GetHour() const { return _hour; }
  int GetMinute() const { return _minute; }
  int GetSecond() const { return _second; }  // up to 60 for a leap second
  int GetMicrosecond() const { return _microsecond; }

  void SetYear(int v) { _year = v; }
  void SetMonth(int v) { _month = v; }
  void SetDayOfMonth(int v) { _dayOfMonth = v; }
  void SetDayOfWeek(int v) { _dayOfWeek = v; }
  void SetHour(int v) { _hour = v; }
  void SetMinute(int v) { _minute = v; }
  void SetSecond(int v) { _second = v; }
  void SetMicrosecond(int v) { _microsecond = v; }

  bool operator==(const HumanReadableTimeValues& rhs) const;
  bool operator!=(const HumanReadableTimeValues& rhs) const { return !(*this == rhs); }

  // Tokens: %Y year, %M month (01-12), %Q month name, %D and %d day (01-31), %W and %w day
  // of the week (01-07), %q day name, %h hour, %m minute, %s second, %x microsecond (six
  // digits), %r a random number; %T, %t and %f stand for whole date-and-time patterns
  // ("March 05 2024 14:07:09", "2024/03/05 14:07:09", "2024-03-05_14h07m09" for file
  // names); %% is a percent sign, which then joins a following token letter.
  String ExpandTokens(const String& pattern) const;
  // ExpandTokens("%T").
  String ToString() const;

private:
  int _year = 0;
  int _month = 0;
  int _dayOfMonth = 0;
  int _dayOfWeek = 0;
  int _hour = 0;
  int _minute = 0;
  int _second = 0;
  int _microsecond = 0;
};

// TIME_INFINITE and failed conversions give STATUS_FAILED.
Status GetHumanReadableTimeValues(uint64_t timeStamp, HumanReadableTimeValues& retValues,
                                  uint32_t timeType = ZONE_UTC);
// Whole seconds: the microsecond field is not used.
Status GetTimeStampFromHumanReadableTimeValues(const HumanReadableTimeValues& values, uint64_t& retTimeStamp,
                                               uint32_t timeType = ZONE_UTC);

// "YYYY/MM/DD hh:mm:ss"; "(never)" for TIME_INFINITE; empty if the breakdown fails.
String GetHumanReadableTimeString(uint64_t timeStamp, uint32_t timeType = ZONE_UTC);
// Reads year, month, day, hour, minute and second separated by "/", ":" or spaces (missing
// ones count as 0, a missing month as January); any text holding "never" is TIME_INFINITE.
// Unlike the calls above, only exactly ZONE_LOCAL gives a local stamp here; every other
// selector gives the true UTC stamp of the local wall-clock text.
uint64_t ParseHumanReadableTimeString(const String& text, uint32_t timeType = ZONE_UTC);

// "1 day, 1 hour, 1 minute, 1 second": at most maxClauses clauses, largest unit first,
// stopping once the rest is not above precisionMicros. retIsAccurate (when given) says
// whether the text is exact; roundUp rounds the last clause to the nearer count.
// TIME_INFINITE gives "forever".
String GetHumanReadableTimeIntervalString(uint64_t micros, uint32_t maxClauses = UNLIMITED,
                                          uint64_t precisionMicros = 0, bool* retIsAccurate = nullptr,
                                          bool roundUp = false);
// A negative interval is "-" and its magnitude's text; the largest value is "forever".
String GetHumanReadableSignedTimeIntervalString(int64_t micros, uint32_t maxClauses = UNLIMITED,
                                                uint64_t precisionMicros = 0, bool* retIsAccurate = nullptr,
                                                bool roundUp = false);

// "1 day, 2 hours", "1.5h", "250ms", "10" (seconds), "forever"; unreadable parts count as
// 0 or the unit's default and never fail. A value beyond the range saturates.
uint64_t ParseHumanReadableTimeIntervalString(const String& text);
// A leading "-" negates; forever is the largest signed value.
int64_t ParseHumanReadableSignedTimeIntervalString(const String& text);

} // namespace Brawn

#endif
