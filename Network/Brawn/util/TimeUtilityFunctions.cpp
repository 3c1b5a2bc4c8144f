/*
 * Turns microsecond timestamps and intervals into text and back. Timestamps are cut to whole
 * seconds and passed through the C library's calendar calls, with the zone selector choosing
 * between the local-zone and the plain conversion. Interval texts are written and read by two
 * recursive helpers that handle one clause per call, and the signed functions add only the sign
 * and their own upper limit around them. Interval amounts too large for the type become the
 * "forever" value instead of wrapping round.
 */
#include "Network/Brawn/util/TimeUtilityFunctions.h"

#include "Network/Brawn/util/NumberParsing.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <strings.h>

namespace Brawn {

namespace {

constexpr uint64_t kMicrosPerSecond = 1000000ull;
// Stands for "forever" in signed intervals, as TIME_INFINITE does in unsigned ones.
constexpr int64_t kLargestSigned = 0x7FFFFFFFFFFFFFFFll;

struct IntervalUnit
{
  const char* name;
  uint64_t micros;
};

// Must stay in ascending order, because IntervalText searches from the end for the largest unit
// that fits. UnitOfWord repeats these lengths, so a change here has to be made there too. Months
// and years are fixed lengths: 12 months are 360 days and do not make a year.
const IntervalUnit kUnits[] = {
  {"microsecond", 1ull},
  {"millisecond", 1000ull},
  {"second", 1000000ull},
  {"minute", 60000000ull},
  {"hour", 3600000000ull},
  {"day", 86400000000ull},
  {"week", 604800000000ull},
  {"month", 2592000000000ull},   // 30 days
  {"year", 31536000000000ull},   // 365 days
};
constexpr int kNumUnits = static_cast<int>(sizeof(kUnits) / sizeof(kUnits[0]));

// Indexed from 0 for January, as tm_mon counts; the day names below start with Sunday, as tm_wday
// does.
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

int Clamp(int value, int low, int high)
{
  return (value < low) ? low : ((value > high) ? high : value);
}

// The broken-down wall-clock time of a timestamp: a UTC timestamp is shown in the local
// zone; one already shifted to local time is broken down as it stands.
bool BreakDown(uint64_t timeStamp, uint32_t timeType, struct tm& out)
{
  // Dividing first brings even the largest 64-bit value down to about 1.8e13, so the signed cast
  // cannot turn it negative.
  const time_t seconds = static_cast<time_t>(static_cast<int64_t>(timeStamp / kMicrosPerSecond));
  // The _r variants write into the caller's struct, so threads do not overwrite each other's
  // result in a static buffer.
  return ((timeType == ZONE_UTC) ? localtime_r(&seconds, &out) : gmtime_r(&seconds, &out)) != nullptr;
}

// a * b, or TIME_INFINITE when the product does not fit.
uint64_t SaturatingProduct(uint64_t a, uint64_t b)
{
  // The builtin returns true when the product overflowed, in which case the wrapped value is
  // discarded.
  uint64_t product;
  return __builtin_mul_overflow(a, b, &product) ? TIME_INFINITE : product;
}

// Keeps the sum of several clauses from wrapping round to a short interval.
uint64_t SaturatingSum(uint64_t a, uint64_t b)
{
  uint64_t sum;
  return __builtin_add_overflow(a, b, &sum) ? TIME_INFINITE : sum;
}

// The length of the unit a word names (the first rule that matches wins), or the default.
uint64_t UnitOfWord(const char* word, size_t wordLength, uint64_t defaultMicros)
{
  // Zero-filled, and at most seven letters are copied, so the prefix stays terminated however long
  // the word is.
  char lower[8] = {0};  // the longest prefix any rule looks at is five letters
  for (size_t i = 0; i < wordLength && i + 1 < sizeof(lower); ++i) {
    lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[i])));
  }
  if (std::strncmp(lower, "us", 2) == 0 || std::strncmp(lower, "micro", 5) == 0) {
    return 1ull;
  }
  if (std::strncmp(lower, "ms", 2) == 0 || std::strncmp(lower, "milli", 5) == 0) {
    return 1000ull;
  }
  if (std::strncmp(lower, "mo", 2) == 0) {
    return 2592000000000ull;
  }
  // The single letters come last because "m" alone means minute: "ms", "milli", "micro" and "mo"
  // must be caught above. So "min" gives 60000000, while "months" matches "mo" and gives 30 days.
  switch (lower[0]) {
    case 'd': return 86400000000ull;
    case 'h': return 3600000000ull;
    case 'm': return 60000000ull;
    case 's': return 1000000ull;
    case 'w': return 604800000000ull;
    case 'y': return 31536000000000ull;
    // An unknown word leaves the choice to the caller, which passes 0 for a text without a number
    // and one second for a word after a number.
    default: return defaultMicros;
  }
}

bool IsLetter(char c)
{
  // The cast matters: a negative char passed to isalpha is undefined behaviour.
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsDigitTimeUtilityFunctions(char c)
{
  return c >= '0' && c <= '9';
}

// Reads the first number and the word after it, then calls itself on the rest and adds the
// results. "1 hour, 5 minutes" gives 3600000000 for the first clause, calls itself with "5
// minutes" for 300000000, and returns 3900000000.
uint64_t ParseInterval(const char* text)
{
  const size_t length = std::strlen(text);
  if (strcasecmp(text, "forever") == 0 || strcasecmp(text, "never") == 0 || strncasecmp(text, "inf", 3) == 0) {
    return TIME_INFINITE;
  }
  const char* number = text;
  // Whatever stands before the first digit is skipped, a minus sign included; the signed parser
  // deals with the sign before calling.
  while (*number != '\0' && !IsDigitTimeUtilityFunctions(*number)) {
    ++number;
  }
  // Without a digit the text is taken as one unit: "hour" is one hour, and an unknown word or an
  // empty text is 0.
  if (*number == '\0') {
    return UnitOfWord(text, length, 0);
  }
  const char* word = number;
  while (*word != '\0' && !IsLetter(*word)) {
    ++word;
  }
  const char* afterWord = word;
  while (IsLetter(*afterWord)) {
    ++afterWord;
  }
  // A number with no word after it counts seconds, so "10" gives 10000000.
  const uint64_t unit = (*word == '\0') ? kMicrosPerSecond
                                        : UnitOfWord(word, static_cast<size_t>(afterWord - word), kMicrosPerSecond);
  const char* afterDigits = number;
  while (IsDigitTimeUtilityFunctions(*afterDigits)) {
    ++afterDigits;
  }
  uint64_t result;
  // Only a number with a decimal point goes through double: "1.5h" is 1.5 * 3600000000 =
  // 5400000000. Whole numbers stay in integer arithmetic, because a double cannot hold every
  // integer above 2^53.
  if (*afterDigits == '.') {
    const double value = std::atof(number) * static_cast<double>(unit);
    // Beyond the range the conversion would be undefined: a huge interval is forever.
    result = (value >= 18446744073709551615.0) ? TIME_INFINITE : static_cast<uint64_t>(value);
  } else {
    result = SaturatingProduct(Atoull(number), unit);
  }
  const char* rest = afterWord;
  // Skipping letters as well as separators passes over joining words, so "1 hour and 5 minutes"
  // reads like the text with a comma. The recursion ends because each further call starts beyond
  // the digits already read.
  while (IsLetter(*rest) || *rest == ' ' || *rest == ',') {
    ++rest;
  }
  return (*rest != '\0') ? SaturatingSum(result, ParseInterval(rest)) : result;
}

// Writes the largest fitting unit and calls itself on the remainder with one clause fewer.
// 3900000000 gives "1 hour" with 300000000 left, which the next call turns into "5 minutes".
String IntervalText(uint64_t micros, uint32_t maxClauses, uint64_t precision, bool* retIsAccurate, bool roundUp)
{
  if (micros == TIME_INFINITE) {
    if (retIsAccurate != nullptr) {
      *retIsAccurate = true;
    }
    return String("forever");
  }
  // Index 0 is the fallback that the loop never tests, so anything under a millisecond, 0
  // included, is given in microseconds.
  int unitIndex = 0;
  for (int i = kNumUnits - 1; i > 0; --i) {
    if (kUnits[i].micros <= micros) {
      unitIndex = i;
      break;
    }
  }
  const IntervalUnit& unit = kUnits[unitIndex];
  uint64_t count = micros / unit.micros;
  const uint64_t remainder = micros % unit.micros;
  // A remainder of 0 makes this true for any precision, and a maxClauses of 0 behaves like 1.
  const bool isLastClause = (maxClauses < 2) || (remainder <= precision);
  // Compares with the rest of the unit instead of doubling the remainder, which needs no headroom
  // for overflow. With one clause allowed, 90 seconds is 1 minute with 30 seconds over, and 30 >=
  // 60 - 30 makes it "2 minutes".
  if (roundUp && isLastClause && remainder >= unit.micros - remainder) {
    ++count;  // at least half a unit left over
  }
  char clause[64];
  std::snprintf(clause, sizeof(clause), "%llu %s%s", static_cast<unsigned long long>(count), unit.name,
                (count == 1) ? "" : "s");
  String text(clause);
  // Just one call in the recursion sets the flag, the one that writes the last clause. A dropped
  // remainder makes the text inexact, whether or not the count was rounded.
  if (remainder == 0) {
    if (retIsAccurate != nullptr) {
      *retIsAccurate = true;
    }
  } else if (!isLastClause) {
    text += ", ";
    text += IntervalText(remainder, maxClauses - 1, precision, retIsAccurate, false);
  } else if (retIsAccurate != nullptr) {
    *retIsAccurate = false;
  }
  return text;
}

} // namespace

bool HumanReadableTimeValues::operator==(const HumanReadableTimeValues& rhs) const
{
  // Compares the fields as stored: the same date with a different day of the week is not equal.
  return _year == rhs._year && _month == rhs._month && _dayOfMonth == rhs._dayOfMonth
      && _dayOfWeek == rhs._dayOfWeek && _hour == rhs._hour && _minute == rhs._minute && _second == rhs._second
      && _microsecond == rhs._microsecond;
}

String HumanReadableTimeValues::ExpandTokens(const String& pattern) const
{
  // Without a percent sign there is nothing to replace, so the pattern is returned as it is.
  if (pattern.IsEmpty() || std::strchr(pattern.Cstr(), '%') == nullptr) {
    return pattern;
  }
  String text = pattern;
  char number[32];
  // Token letters are case-sensitive: "%M" is the month and "%m" the minute. The inserted digits
  // and names hold no percent sign, so a later replacement cannot hit them.
  const auto replaceNumber = [&](const char* token, const char* format, int value) {
    std::snprintf(number, sizeof(number), format, value);
    text.Replace(String(token), String(number));
  };
  // Order matters: "%%" first, so that it may form a token with the letter after it, then
  // the whole-pattern tokens, whose expansions hold the single tokens.
  text.Replace(String("%%"), String("%"));
  text.Replace(String("%T"), String("%Q %D %Y %h:%m:%s"));
  text.Replace(String("%t"), String("%Y/%M/%D %h:%m:%s"));
  text.Replace(String("%f"), String("%Y-%M-%D_%hh%mm%s"));
  replaceNumber("%Y", "%i", _year);
  // Stored months and days count from 0 and are shown from 1: month 2 and day 4 appear as "03" and
  // "05".
  replaceNumber("%M", "%02i", _month + 1);
  // The setters accept any int, so the clamp keeps the index inside the table; a month of 14 shows
  // as December.
  text.Replace(String("%Q"), String(kMonthNames[Clamp(_month, 0, 11)]));
  replaceNumber("%D", "%02i", _dayOfMonth + 1);
  replaceNumber("%d", "%02i", _dayOfMonth + 1);
  replaceNumber("%W", "%02i", _dayOfWeek + 1);
  replaceNumber("%w", "%02i", _dayOfWeek + 1);
  text.Replace(String("%q"), String(kDayNames[Clamp(_dayOfWeek, 0, 6)]));
  replaceNumber("%h", "%02i", _hour);
  replaceNumber("%m", "%02i", _minute);
  replaceNumber("%s", "%02i", _second);
  replaceNumber("%x", "%06i", _microsecond);
  // Numbers are drawn only when the token is present, so other patterns do not advance the shared
  // rand sequence. The two draws go into the upper and lower 32 bits.
  if (std::strstr(text.Cstr(), "%r") != nullptr) {
    uint64_t random = static_cast<uint64_t>(static_cast<uint32_t>(std::rand())) << 32;
    random |= static_cast<uint32_t>(std::rand());
    std::snprintf(number, sizeof(number), "%llu", static_cast<unsigned long long>(random));
    text.Replace(String("%r"), String(number));
  }
  return text;
}

String HumanReadableTimeValues::ToString() const
{
  return ExpandTokens(String("%T"));
}

Status GetHumanReadableTimeValues(uint64_t timeStamp, HumanReadableTimeValues& retValues, uint32_t timeType)
{
  struct tm broken;
  // On failure retValues keeps its old contents.
  if (timeStamp == TIME_INFINITE || !BreakDown(timeStamp, timeType, broken)) {
    return STATUS_FAILED;
  }
  // The C struct counts years from 1900 and days from 1: 5 March 2024 arrives as 124, 2, 5 and is
  // stored as 2024, 2, 4. It has no microseconds, so these come from the timestamp's remainder.
  retValues = HumanReadableTimeValues(broken.tm_year + 1900, broken.tm_mon, broken.tm_mday - 1, broken.tm_wday,
                                      broken.tm_hour, broken.tm_min, broken.tm_sec,
                                      static_cast<int>(timeStamp % kMicrosPerSecond));
  return STATUS_OK;
}

Status GetTimeStampFromHumanReadableTimeValues(const HumanReadableTimeValues& values, uint64_t& retTimeStamp,
                                               uint32_t timeType)
{
  struct tm broken;
  std::memset(&broken, 0, sizeof(broken));
  broken.tm_sec = values.GetSecond();
  broken.tm_min = values.GetMinute();
  broken.tm_hour = values.GetHour();
  // Undoes the shifts of GetHumanReadableTimeValues. The day of the week is not passed on, since
  // the conversion works from the date alone, and out-of-range fields are normalised: month 12
  // becomes January of the next year.
  broken.tm_mday = values.GetDayOfMonth() + 1;
  broken.tm_mon = values.GetMonth();
  broken.tm_year = values.GetYear() - 1900;
  broken.tm_isdst = -1;  // the conversion decides whether summer time applies
  const time_t seconds = (timeType == ZONE_UTC) ? mktime(&broken) : timegm(&broken);
  // A time before 1970 has no unsigned timestamp.
  if (seconds < 0) {
    return STATUS_FAILED;
  }
  // Reached only for a usable time: the check above also catches the -1 that the C calls return on
  // error, and then retTimeStamp is left untouched.
  retTimeStamp = static_cast<uint64_t>(seconds) * kMicrosPerSecond;
  return STATUS_OK;
}

String GetHumanReadableTimeString(uint64_t timeStamp, uint32_t timeType)
{
  if (timeStamp == TIME_INFINITE) {
    return String("(never)");
  }
  struct tm broken;
  if (!BreakDown(timeStamp, timeType, broken)) {
    return String();
  }
  // Six ints of at most 11 characters each, five separators and the terminator need 72 bytes, so
  // the text is never cut.
  char text[96];
  std::snprintf(text, sizeof(text), "%02i/%02i/%02i %02i:%02i:%02i", broken.tm_year + 1900, broken.tm_mon + 1,
                broken.tm_mday, broken.tm_hour, broken.tm_min, broken.tm_sec);
  return String(text);
}

uint64_t ParseHumanReadableTimeString(const String& text, uint32_t timeType)
{
  // Matching anywhere in the text also accepts the "(never)" that GetHumanReadableTimeString
  // writes.
  if (text.IndexOfIgnoreCase("never") >= 0) {
    return TIME_INFINITE;
  }
  // Year, month, day, hour, minute, second; missing ones stay 0.
  int fields[6] = {0, 0, 0, 0, 0, 0};
  bool present[6] = {false, false, false, false, false, false};
  const char* s = text.Cstr();
  for (int i = 0; i < 6; ++i) {
    // Each round skips a run of separators, reads a number and moves to the next separator.
    // "2024/03/05 14:07:09" fills the fields with 2024, 3, 5, 14, 7 and 9; a part that does not
    // start with a number reads as 0.
    s += std::strspn(s, "/: ");
    if (*s == '\0') {
      break;
    }
    fields[i] = std::atoi(s);
    present[i] = true;
    s += std::strcspn(s, "/: ");
  }
  struct tm broken;
  std::memset(&broken, 0, sizeof(broken));
  // The present flags tell a missing field from a typed 0. A missing year becomes 1900, which lies
  // before 1970, so an empty text ends up as timestamp 0.
  broken.tm_year = present[0] ? fields[0] - 1900 : 0;
  broken.tm_mon = present[1] ? fields[1] - 1 : 0;
  broken.tm_mday = fields[2];
  broken.tm_hour = fields[3];
  broken.tm_min = fields[4];
  broken.tm_sec = fields[5];
  time_t seconds;
  if (timeType == ZONE_LOCAL) {
    // Already wall-clock time: the fields are the timestamp's own.
    seconds = timegm(&broken);
  } else {
    // A true UTC timestamp from a local wall-clock text, summer time included when it
    // applied on that date: the same wall clock that GetHumanReadableTimeString shows.
    broken.tm_isdst = -1;
    seconds = mktime(&broken);
  }
  // Times before 1970 and a failed conversion both give 0, which is also the timestamp of the
  // start of 1970.
  return (seconds < 0) ? 0 : static_cast<uint64_t>(seconds) * kMicrosPerSecond;
}

String GetHumanReadableTimeIntervalString(uint64_t micros, uint32_t maxClauses, uint64_t precisionMicros,
                                          bool* retIsAccurate, bool roundUp)
{
  return IntervalText(micros, maxClauses, precisionMicros, retIsAccurate, roundUp);
}

String GetHumanReadableSignedTimeIntervalString(int64_t micros, uint32_t maxClauses, uint64_t precisionMicros,
                                                bool* retIsAccurate, bool roundUp)
{
  if (micros == kLargestSigned) {
    if (retIsAccurate != nullptr) {
      *retIsAccurate = true;
    }
    return String("forever");
  }
  if (micros < 0) {
    // The magnitude in unsigned arithmetic: the most negative value has no positive twin.
    const uint64_t magnitude = 0 - static_cast<uint64_t>(micros);
    // One minus sign covers the whole text: -1500000 gives "-1 second, 500 milliseconds".
    return String("-") + IntervalText(magnitude, maxClauses, precisionMicros, retIsAccurate, roundUp);
  }
  return IntervalText(static_cast<uint64_t>(micros), maxClauses, precisionMicros, retIsAccurate, roundUp);
}

uint64_t ParseHumanReadableTimeIntervalString(const String& text)
{
  return ParseInterval(text.Cstr());
}

int64_t ParseHumanReadableSignedTimeIntervalString(const String& text)
{
  // Only a "-" in the very first position counts, and it is cut off before parsing so that
  // "-forever" still matches the word.
  const bool negative = text.Cstr()[0] == '-';
  const uint64_t magnitude = ParseInterval(text.Cstr() + (negative ? 1 : 0));
  // Anything above the signed range, TIME_INFINITE included, is held at kLargestSigned. Its
  // negative still fits the type, so the negation below cannot overflow.
  const int64_t value = (magnitude > static_cast<uint64_t>(kLargestSigned)) ? kLargestSigned
                                                                            : static_cast<int64_t>(magnitude);
  return negative ? -value : value;
}

} // namespace Brawn
