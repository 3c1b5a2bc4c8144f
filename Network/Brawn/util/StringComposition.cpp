// String's composing, place-holder filling, prefix and suffix stripping and comparison
// operations, and the natural-order comparisons.
#include "Network/Brawn/util/String.h"

#include "Network/Brawn/util/Point.h"
#include "Network/Brawn/util/Rect.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <strings.h>
#include <type_traits>

namespace Brawn {

namespace {

// The kind selects which conversion letters FormatFits accepts. A numeric value passes through
// that check, then Formatted, and its text goes to ArgAux, which puts it in place of a token.
enum class ValueKind { Integer, Floating };

// Checks a printf format against the values it will be given: exactly numValues
// conversions of the kind's letters, no '*' (it would read an argument that is not there),
// no %n, and for integers only the length modifiers the value's type allows.
bool FormatFits(const char* format, ValueKind kind, uint32_t numValues, const char* const* lengths)
{
  // A null format counts as one that does not fit, so the callers fall back to the type's plain
  // format.
  if (format == nullptr) {
    return false;
  }
  uint32_t conversions = 0;
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      continue;
    }
    ++p;
    // "%%" prints a percent sign and takes no argument, so it is passed over without being
    // counted: "%i%%" has one conversion.
    if (*p == '%') {
      continue;
    }
    // strchr also finds the closing NUL of its list, so the test for '\0' has to come first or the
    // scan would run past the end of a format such as "%-".
    while (*p != '\0' && std::strchr("-+ #0'", *p) != nullptr) {
      ++p;
    }
    while (*p >= '0' && *p <= '9') {
      ++p;
    }
    if (*p == '.') {
      ++p;
      while (*p >= '0' && *p <= '9') {
        ++p;
      }
    }
    const char* lengthStart = p;
    while (*p != '\0' && std::strchr("hlLqjzt", *p) != nullptr) {
      ++p;
    }
    // The letters between width and conversion, empty when there are none: "%5lld" gives "ll",
    // "%5d" gives "".
    const String length(lengthStart, static_cast<uint32_t>(p - lengthStart));
    if (*p == '\0') {
      return false;
    }
    const char* letters = (kind == ValueKind::Integer) ? "diouxXc" : "eEfFgGaA";
    // This refuses '*', %n and %s alike, since none of them is in the letter lists. A '*' stops
    // the width scan above and arrives here as if it were the conversion.
    if (std::strchr(letters, *p) == nullptr) {
      return false;
    }
    bool lengthAllowed = false;
    for (const char* const* l = lengths; *l != nullptr; ++l) {
      lengthAllowed = lengthAllowed || (length == *l);
    }
    // With a long length a 'c' conversion reads a wide character, not the integer given.
    if (!lengthAllowed || (*p == 'c' && (length == "l" || length == "ll" || length == "q"))) {
      return false;
    }
    ++conversions;
  }
  // Too few conversions are refused as well as too many, so "%f" alone does not fit a Point, which
  // brings two values.
  return conversions == numValues;
}

// The null at the end of each list stops the loop in FormatFits. char and short arguments reach
// printf promoted to int, which is why "h" and "hh" stand beside the empty length here.
const char* const kIntLengths[] = {"", "h", "hh", nullptr};
const char* const kLongLengths[] = {"l", nullptr};
const char* const kLongLongLengths[] = {"ll", "q", nullptr};
// An 'l' changes nothing for a floating conversion. 'L' is left out because printf would then read
// a long double where a double was passed.
const char* const kDoubleLengths[] = {"", "l", nullptr};

// printf with a format that FormatFits has checked; the format is the calling code's.
template <typename... Values>
String Formatted(const char* format, Values... values)
{
  // Longer output is cut by snprintf to 511 characters and still ends in a NUL. A negative result
  // means that formatting failed, and the answer is then an empty string.
  char buf[512];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
  const int n = std::snprintf(buf, sizeof(buf), format, values...);
#pragma GCC diagnostic pop
  return (n < 0) ? String() : String(buf);
}

// The value formatted with the caller's format when it fits the value's type, else with the
// type's plain format; at most 255 characters.
template <typename T>
String IntegerText(T value, const char* format)
{
  constexpr bool isUnsigned = std::is_unsigned<T>::value;
  // long and long long may have the same size yet need different length modifiers, so the type is
  // tested as well as the size. Where long is no wider than int, a long takes the last branch
  // below; its default "%li" does not fit there and "%i" is used.
  constexpr bool isLongLong = sizeof(T) > sizeof(long) || std::is_same<T, long long>::value
                           || std::is_same<T, unsigned long long>::value;
  constexpr bool isLong = !isLongLong && sizeof(T) > sizeof(int);
  String s;
  if constexpr (isLongLong) {
    const bool fits = FormatFits(format, ValueKind::Integer, 1, kLongLongLengths);
    // The cast makes the argument exactly the type that the accepted length modifier reads. T
    // decides the signedness of the fallback; the caller's format may still choose another letter,
    // such as 'x' for a signed value.
    s = isUnsigned ? Formatted(fits ? format : "%llu", static_cast<unsigned long long>(value))
                   : Formatted(fits ? format : "%lli", static_cast<long long>(value));
  } else if constexpr (isLong) {
    const bool fits = FormatFits(format, ValueKind::Integer, 1, kLongLengths);
    s = isUnsigned ? Formatted(fits ? format : "%lu", static_cast<unsigned long>(value))
                   : Formatted(fits ? format : "%li", static_cast<long>(value));
  } else {
    const bool fits = FormatFits(format, ValueKind::Integer, 1, kIntLengths);
    s = isUnsigned ? Formatted(fits ? format : "%u", static_cast<unsigned int>(value))
                   : Formatted(fits ? format : "%i", static_cast<int>(value));
  }
  return String(s, 0, 255);
}

} // namespace

// Builds the result in a single allocation: the own text, then count copies of str, or the copies
// first when prepending. "ab" with "x" three times gives "abxxx" or "xxxab". With nothing to add
// the answer is a plain copy of this string.
String String::AppendAux(const char* str, uint32_t len, uint32_t count, bool prepend) const
{
  if (str == nullptr || len == 0 || count == 0) {
    return *this;
  }
  if (LiesInBuffer(str)) {
    const String copy(str, len);
    return AppendAux(copy.Cstr(), copy.Length(), count, prepend);
  }
  // The sum is made in 64 bits because a 32-bit product could wrap: 65536 characters times 65536
  // copies would come out as 0 and the buffer would be far too small for the loop below.
  const uint64_t total = static_cast<uint64_t>(_length) + static_cast<uint64_t>(len) * count;
  String ret;
  // A total of 0xFFFFFFFF is refused too, since adding one for the NUL would wrap to 0. On this
  // path or when memory runs out the caller gets an empty string, not a copy of this one.
  if (total >= 0xFFFFFFFFull || ret.EnsureBufferSize(static_cast<uint32_t>(total) + 1, false, false).IsError()) {
    return ret;
  }
  // The pointer is fetched after EnsureBufferSize, because growing can move the characters from
  // the inline array to the heap.
  char* out = ret.Buffer();
  if (!prepend) {
    std::memcpy(out, Cstr(), _length);
    out += _length;
  }
  for (uint32_t i = 0; i < count; ++i) {
    std::memcpy(out, str, len);
    out += len;
  }
  if (prepend) {
    std::memcpy(out, Cstr(), _length);
  }
  // memcpy wrote no terminator; SetLength sets the length and the closing NUL together, inside the
  // extra byte asked for above.
  ret.SetLength(static_cast<uint32_t>(total));
  return ret;
}

String String::Append(const String& str, uint32_t count) const
{
  if (&str == this) {
    const String copy(str);
    return AppendAux(copy.Cstr(), copy._length, count, false);
  }
  return AppendAux(str.Cstr(), str._length, count, false);
}

String String::Append(const char* str, uint32_t count) const
{
  // strnlen stops at 0xFFFFFFFE, so the cast to 32 bits cannot lose high bits. A null text gets
  // length 0, which AppendAux answers with a copy.
  return AppendAux(str, str ? static_cast<uint32_t>(strnlen(str, 0xFFFFFFFEu)) : 0, count, false);
}

String String::Prepend(const String& str, uint32_t count) const
{
  if (&str == this) {
    const String copy(str);
    return AppendAux(copy.Cstr(), copy._length, count, true);
  }
  return AppendAux(str.Cstr(), str._length, count, true);
}

String String::Prepend(const char* str, uint32_t count) const
{
  return AppendAux(str, str ? static_cast<uint32_t>(strnlen(str, 0xFFFFFFFEu)) : 0, count, true);
}

String String::AppendWordAux(const char* word, uint32_t wordLen, const char* separator) const
{
  if (word == nullptr || wordLen == 0) {
    return *this;
  }
  const char* sep = separator ? separator : "";
  const size_t sepLen = std::strlen(sep);
  String ret(*this);
  // An empty separator matches here with length 0, so nothing is inserted. A word shorter than the
  // separator simply fails to match at its NUL.
  const bool wordHasIt = std::strncmp(word, sep, sepLen) == 0;
  // The length test comes first because the subtraction is unsigned and would wrap for a string
  // shorter than the separator.
  const bool weHaveIt = _length >= sepLen && std::strcmp(Cstr() + (_length - sepLen), sep) == 0;
  // With "/" as separator, "usr" and "bin" give "usr/bin", while "usr/" and "bin" need no
  // insertion. An empty string takes the word alone, with no separator in front. Separators
  // present on both sides are both kept.
  if (_length > 0 && !wordHasIt && !weHaveIt) {
    ret += sep;
  }
  ret += String(word, wordLen);
  return ret;
}

String String::AppendWord(const String& word, const char* separator) const
{
  return AppendWordAux(word.Cstr(), word._length, separator);
}

String String::AppendWord(const char* word, const char* separator) const
{
  return AppendWordAux(word, word ? static_cast<uint32_t>(strnlen(word, 0xFFFFFFFEu)) : 0, separator);
}

String String::Pad(uint32_t minLength, bool padOnRight, char padChar) const
{
  // Returning here also keeps minLength - _length below from wrapping. A NUL pad character would
  // make an empty pad text, so it means no padding.
  if (_length >= minLength || padChar == '\0') {
    return *this;
  }
  const char pad[2] = {padChar, '\0'};
  // Padding goes on the left unless padOnRight is set: "7" padded to 3 with '0' becomes "007", or
  // "700" on the right.
  return padOnRight ? Append(pad, minLength - _length) : Prepend(pad, minLength - _length);
}

String String::Indent(uint32_t numIndentChars, char indentChar) const
{
  if (numIndentChars == 0 || indentChar == '\0') {
    return *this;
  }
  const String indent = String().Pad(numIndentChars);
  String ret;
  const char* s = Cstr();
  bool atLineStart = true;
  if (_length > 0 && (s[0] == '\n' || s[0] == '\r')) {
    ret += indent;
  }
  for (uint32_t i = 0; i < _length; ++i) {
    const char c = s[i];
    // A line break only sets the flag, and the indent is written when another character follows.
    // An empty line inside the text therefore gets none, and a CR LF pair does not indent twice.
    if (c == '\n' || c == '\r') {
      atLineStart = true;
    } else if (atLineStart) {
      ret += indent;
      atLineStart = false;
    }
    ret += c;
  }
  return ret;
}

String String::WithoutNumericSuffix(uint32_t* retRemovedSuffixValue) const
{
  uint32_t end = _length;
  const char* s = Cstr();
  // Walks back over the trailing digits without changing the string: "node042" stops at end 4,
  // giving "node" and the value 42.
  while (end > 0 && s[end - 1] >= '0' && s[end - 1] <= '9') {
    --end;
  }
  // The suffix reaches to the closing NUL, so atol can read it in place. Without trailing digits
  // it reads an empty text and stores 0.
  if (retRemovedSuffixValue != nullptr) {
    *retRemovedSuffixValue = static_cast<uint32_t>(std::atol(s + end));
  }
  return String(*this, 0, end);
}

String String::WithoutSuffix(char c, uint32_t maxToRemove) const
{
  const uint32_t limit = (maxToRemove == 0) ? UNLIMITED : maxToRemove;
  uint32_t end = _length;
  const char* s = Cstr();
  // Only the end index moves, and one copy is made after the loop, however many characters go.
  // "a///" with '/' and a maximum of 2 gives "a/".
  for (uint32_t n = 0; n < limit && end > 0 && s[end - 1] == c; ++n) {
    --end;
  }
  return String(*this, 0, end);
}

String String::WithoutSuffixIgnoreCase(char c, uint32_t maxToRemove) const
{
  const uint32_t limit = (maxToRemove == 0) ? UNLIMITED : maxToRemove;
  // The cast to unsigned char is required: tolower is undefined for negative values other than
  // EOF, which a plain char above 127 can be.
  const int lower = std::tolower(static_cast<unsigned char>(c));
  uint32_t end = _length;
  const char* s = Cstr();
  for (uint32_t n = 0; n < limit && end > 0 && std::tolower(static_cast<unsigned char>(s[end - 1])) == lower; ++n) {
    --end;
  }
  return String(*this, 0, end);
}

String String::WithoutPrefix(char c, uint32_t maxToRemove) const
{
  const uint32_t limit = (maxToRemove == 0) ? UNLIMITED : maxToRemove;
  uint32_t first = 0;
  const char* s = Cstr();
  while (first < limit && first < _length && s[first] == c) {
    ++first;
  }
  return String(*this, first);
}

String String::WithoutPrefixIgnoreCase(char c, uint32_t maxToRemove) const
{
  const uint32_t limit = (maxToRemove == 0) ? UNLIMITED : maxToRemove;
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  uint32_t first = 0;
  const char* s = Cstr();
  while (first < limit && first < _length && (s[first] == lower || s[first] == upper)) {
    ++first;
  }
  return String(*this, first);
}

String String::WithoutSuffixAux(const String& suffix, uint32_t maxToRemove, bool ignoreCase) const
{
  const uint32_t limit = (maxToRemove == 0) ? UNLIMITED : maxToRemove;
  const uint32_t sufLen = suffix._length;
  // An empty suffix would match on every pass without moving `end`, so the loop would run
  // uselessly up to its limit.
  if (sufLen == 0) {
    return *this;
  }
  uint32_t end = _length;
  const char* s = Cstr();
  // `end` must still cover a whole suffix, or the tail pointer would start before the text. For
  // "x.bak.bak" and ".bak" it goes 9, 5, 1 and leaves "x"; with a maximum of 1 it leaves "x.bak".
  for (uint32_t n = 0; n < limit && end >= sufLen; ++n) {
    // The tail before `end` compared over the suffix's length.
    const char* tail = s + end - sufLen;
    const int cmp = ignoreCase ? strncasecmp(tail, suffix.Cstr(), sufLen) : std::strncmp(tail, suffix.Cstr(), sufLen);
    if (cmp != 0) {
      break;
    }
    end -= sufLen;
  }
  return String(*this, 0, end);
}

String String::WithoutSuffix(const String& suffix, uint32_t maxToRemove) const
{
  return WithoutSuffixAux(suffix, maxToRemove, false);
}

String String::WithoutSuffixIgnoreCase(const String& suffix, uint32_t maxToRemove) const
{
  return WithoutSuffixAux(suffix, maxToRemove, true);
}

String String::WithoutPrefixAux(const String& prefix, uint32_t maxToRemove, bool ignoreCase) const
{
  const uint32_t limit = (maxToRemove == 0) ? UNLIMITED : maxToRemove;
  const uint32_t preLen = prefix._length;
  if (preLen == 0) {
    return *this;
  }
  uint32_t first = 0;
  const char* s = Cstr();
  // `first` never passes _length, so the unsigned difference cannot wrap. For "ababc" and "ab" it
  // goes 0, 2, 4; one character remains, too few for another match, and "c" is returned.
  for (uint32_t n = 0; n < limit && _length - first >= preLen; ++n) {
    const int cmp = ignoreCase ? strncasecmp(s + first, prefix.Cstr(), preLen)
                               : std::strncmp(s + first, prefix.Cstr(), preLen);
    if (cmp != 0) {
      break;
    }
    first += preLen;
  }
  return String(*this, first);
}

String String::WithoutPrefix(const String& prefix, uint32_t maxToRemove) const
{
  return WithoutPrefixAux(prefix, maxToRemove, false);
}

String String::WithoutPrefixIgnoreCase(const String& prefix, uint32_t maxToRemove) const
{
  return WithoutPrefixAux(prefix, maxToRemove, true);
}

// One call fills one token number, at each place it occurs, so chained calls fill rising numbers:
// "%2 of %1" with 3 and then 9 becomes "%2 of 3" and then "9 of 3". Text without a token comes
// back as a copy, and the value is dropped.
String String::ArgAux(const char* replacement) const
{
  // The lowest-numbered token "%<digits>" in the text.
  bool found = false;
  unsigned long lowest = 0;
  const char* s = Cstr();
  // Written as i + 1 < _length because _length - 1 would wrap for an empty string.
  for (uint32_t i = 0; i + 1 < _length; ++i) {
    if (s[i] == '%' && s[i + 1] >= '0' && s[i + 1] <= '9') {
      unsigned long number = 0;
      uint32_t j = i + 1;
      for (; j < _length && s[j] >= '0' && s[j] <= '9'; ++j) {
        // Saturates instead of wrapping, so a long digit run never looks like a small token.
        number = (number > 100000000ul) ? 1000000000ul : number * 10 + static_cast<unsigned long>(s[j] - '0');
      }
      if (!found || number < lowest) {
        lowest = number;
        found = true;
      }
      // j stands just after the digit run; stepping back by one lets the loop's own increment
      // continue there.
      i = j - 1;
    }
  }
  if (!found) {
    return *this;
  }
  char token[32];
  std::snprintf(token, sizeof(token), "%%%lu", lowest);
  return WithReplacements(String(token), String(replacement ? replacement : ""), UNLIMITED);
}

String String::Arg(bool value, const char* format) const
{
  // A format containing "%s" selects the words, and nothing else in that format is used. Other
  // formats print the value as 1 or 0.
  if (format != nullptr && std::strstr(format, "%s") != nullptr) {
    return ArgAux(value ? "true" : "false");
  }
  return ArgAux(IntegerText(value ? 1 : 0, format).Cstr());
}

String String::Arg(char value, const char* format) const
{
  // The character is handled as a small integer: with the default format 'A' gives "65", and "%c"
  // is needed to get "A".
  return ArgAux(IntegerText(value, format).Cstr());
}

String String::Arg(unsigned char value, const char* format) const
{
  return ArgAux(IntegerText(value, format).Cstr());
}

String String::Arg(short value, const char* format) const
{
  return ArgAux(IntegerText(value, format).Cstr());
}

String String::Arg(unsigned short value, const char* format) const
{
  return ArgAux(IntegerText(value, format).Cstr());
}

String String::Arg(int value, const char* format) const
{
  return ArgAux(IntegerText(value, format).Cstr());
}

String String::Arg(unsigned int value, const char* format) const
{
  return ArgAux(IntegerText(value, format).Cstr());
}

String String::Arg(long value, const char* format) const
{
  return ArgAux(IntegerText(value, format).Cstr());
}

String String::Arg(unsigned long value, const char* format) const
{
  return ArgAux(IntegerText(value, format).Cstr());
}

String String::Arg(long long value, const char* format) const
{
  return ArgAux(IntegerText(value, format).Cstr());
}

String String::Arg(unsigned long long value, const char* format) const
{
  return ArgAux(IntegerText(value, format).Cstr());
}

String String::Arg(double value, const char* format) const
{
  const char* f = FormatFits(format, ValueKind::Floating, 1, kDoubleLengths) ? format : "%f";
  // The cut at 255 characters matters for large values: 1e300 printed with "%f" takes 308
  // characters.
  return ArgAux(String(Formatted(f, value), 0, 255).Cstr());
}

String String::Arg(const Point& value, const char* format) const
{
  const char* f = FormatFits(format, ValueKind::Floating, 2, kDoubleLengths) ? format : "%f,%f";
  // Both values go into one text that fills one token; the format needs exactly two conversions,
  // or "%f,%f" is used.
  return ArgAux(String(Formatted(f, static_cast<double>(value.x), static_cast<double>(value.y)), 0, 511).Cstr());
}

String String::Arg(const Rect& value, const char* format) const
{
  const char* f = FormatFits(format, ValueKind::Floating, 4, kDoubleLengths) ? format : "%f,%f,%f,%f";
  return ArgAux(String(Formatted(f, static_cast<double>(value.left), static_cast<double>(value.top),
                                 static_cast<double>(value.right), static_cast<double>(value.bottom)),
                       0, 511)
                  .Cstr());
}

String String::Arg(const String& value) const
{
  return ArgAux(value.Cstr());
}

String String::Arg(const char* value) const
{
  // A null value is replaced by empty text in ArgAux, so the token disappears from the result.
  return ArgAux(value);
}

String String::Arg(const void* value) const
{
  char buf[64];
  std::snprintf(buf, sizeof(buf), "%p", value);
  return ArgAux(buf);
}

uint32_t String::GetDistanceTo(const String& other, uint32_t maxResult) const
{
  return GetDistanceTo(other.Cstr(), maxResult);
}

// Counts the fewest single-character insertions, deletions and substitutions, keeping one row of
// the usual table. After pass j, row[i] is the distance between the first i characters of the row
// text and the first j of the column text. Swapping the texts does not change the result. "cat" to
// "cut" gives 1.
uint32_t String::GetDistanceTo(const char* other, uint32_t maxResult) const
{
  const char* o = other ? other : "";
  const uint32_t otherLen = static_cast<uint32_t>(strnlen(o, 0xFFFFFFFEu));
  // The shorter text is the row.
  const char* rowText = (otherLen < _length) ? o : Cstr();
  const uint32_t rowLen = (otherLen < _length) ? otherLen : _length;
  const char* colText = (otherLen < _length) ? Cstr() : o;
  const uint32_t colLen = (otherLen < _length) ? _length : otherLen;

  uint32_t stackRow[256];
  uint32_t* row = stackRow;
  // The row needs one entry more than the text, for the empty prefix, so up to 255 characters fit
  // on the stack.
  if (rowLen + 1 > 256) {
    row = static_cast<uint32_t*>(std::malloc((static_cast<size_t>(rowLen) + 1) * sizeof(uint32_t)));
    if (row == nullptr) {
      // Without memory the answer is the cap, the same as for texts that are too far apart.
      return maxResult;
    }
  }
  // Reaching i characters from an empty text takes i insertions.
  for (uint32_t i = 0; i <= rowLen; ++i) {
    row[i] = i;
  }
  bool cappedEarly = false;
  for (uint32_t j = 1; j <= colLen && !cappedEarly; ++j) {
    uint32_t diagonal = row[0];
    row[0] = j;
    uint32_t rowMin = row[0];
    for (uint32_t i = 1; i <= rowLen; ++i) {
      // The old entry is saved before it is overwritten, because it becomes the diagonal for the
      // next column.
      const uint32_t above = row[i];
      const uint32_t cost = (rowText[i - 1] == colText[j - 1]) ? 0 : 1;
      uint32_t best = diagonal + cost;
      if (above + 1 < best) {
        best = above + 1;
      }
      if (row[i - 1] + 1 < best) {
        best = row[i - 1] + 1;
      }
      row[i] = best;
      diagonal = above;
      if (best < rowMin) {
        rowMin = best;
      }
    }
    // Every entry has reached the cap: no later row can come back below it.
    cappedEarly = rowMin >= maxResult;
  }
  const uint32_t distance = cappedEarly ? maxResult : row[rowLen];
  if (row != stackRow) {
    std::free(row);
  }
  // The cap is applied again because the early stop looks at the row's smallest entry, while the
  // last one can be larger.
  return (distance < maxResult) ? distance : maxResult;
}

namespace {

bool IsDigit(char c)
{
  return c >= '0' && c <= '9';
}

// Walks both texts with separate indexes, which drift apart where one has blanks the other lacks.
// Each round skips blanks, then compares either two whole digit runs or one character from each
// side. The answer is negative, zero or positive, as with strcmp.
int NumericAwareCompare(const char* a, const char* b, bool ignoreCase)
{
  size_t i = 0;
  size_t j = 0;
  for (;;) {
    while (std::isspace(static_cast<unsigned char>(a[i]))) {
      ++i;
    }
    while (std::isspace(static_cast<unsigned char>(b[j]))) {
      ++j;
    }
    char ca = a[i];
    char cb = b[j];
    if (IsDigit(ca) && IsDigit(cb)) {
      // One leading zero on either side is enough for this mode: in "1.05" and "1.5" the runs "05"
      // and "5" differ at the first digit, so "1.05" comes first.
      if (ca == '0' || cb == '0') {
        // A leading zero: the runs compare digit by digit, like fractions.
        for (;; ++i, ++j) {
          const bool endA = !IsDigit(a[i]);
          const bool endB = !IsDigit(b[j]);
          if (endA && endB) {
            break;
          }
          if (endA) {
            return -1;
          }
          if (endB) {
            return 1;
          }
          if (a[i] != b[j]) {
            return (a[i] < b[j]) ? -1 : 1;
          }
        }
      } else {
        // Right-aligned: the longer run is the larger number; equal lengths go by the
        // first differing digit.
        int bias = 0;
        for (;; ++i, ++j) {
          const bool endA = !IsDigit(a[i]);
          const bool endB = !IsDigit(b[j]);
          if (endA && endB) {
            break;
          }
          if (endA) {
            return -1;
          }
          if (endB) {
            return 1;
          }
          // The first difference is only remembered, since a longer run still outranks it: 19
          // against 2 starts with a bias of -1 but answers 1 when the second run ends.
          if (bias == 0 && a[i] != b[j]) {
            bias = (a[i] < b[j]) ? -1 : 1;
          }
        }
        if (bias != 0) {
          return bias;
        }
      }
      // Both indexes already stand after their equal runs, so the increments at the bottom must be
      // skipped.
      continue;
    }
    if (ca == '\0' && cb == '\0') {
      // Texts that matched up to here may still differ in blanks, so the raw bytes settle the
      // order: "a b" comes before "ab". Zero is thus returned only for identical texts.
      return std::strcmp(a, b);
    }
    if (ignoreCase) {
      ca = static_cast<char>(std::toupper(static_cast<unsigned char>(ca)));
      cb = static_cast<char>(std::toupper(static_cast<unsigned char>(cb)));
    }
    // Signed comparison gives the same order whether or not plain char is signed. Bytes from 0x80
    // up count as negative and sort before ASCII characters.
    const signed char sa = static_cast<signed char>(ca);
    const signed char sb = static_cast<signed char>(cb);
    // This also keeps the indexes inside the texts: if just one side has ended, its NUL differs
    // from the other character and the function returns before stepping on.
    if (sa != sb) {
      return (sa < sb) ? -1 : 1;
    }
    ++i;
    ++j;
  }
}

} // namespace

int NumericAwareStrcmp(const char* s1, const char* s2)
{
  // A null text is compared as an empty one, so two nulls are equal.
  return NumericAwareCompare(s1 ? s1 : "", s2 ? s2 : "", false);
}

int NumericAwareStrcasecmp(const char* s1, const char* s2)
{
  return NumericAwareCompare(s1 ? s1 : "", s2 ? s2 : "", true);
}

} // namespace Brawn
