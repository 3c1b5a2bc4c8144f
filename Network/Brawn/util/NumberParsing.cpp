#include "Network/Brawn/util/NumberParsing.h"

namespace Brawn {

namespace {

int HexDigitValue(char c)
{
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

} // namespace

uint64_t Atoull(const char* text)
{
  uint64_t value = 0;
  if (text != nullptr) {
    for (const char* s = text; *s >= '0' && *s <= '9'; ++s) {
      value = value * 10 + static_cast<uint64_t>(*s - '0');
    }
  }
  return value;
}

int64_t Atoll(const char* text)
{
  if (text == nullptr) {
    return 0;
  }
  bool negative = false;
  while (*text == '-') {
    negative = !negative;
    ++text;
  }
  const uint64_t magnitude = Atoull(text);
  // Negated in unsigned arithmetic: the most negative value has no positive counterpart.
  return static_cast<int64_t>(negative ? (0 - magnitude) : magnitude);
}

uint64_t Atoxll(const char* text)
{
  uint64_t value = 0;
  if (text != nullptr) {
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
      text += 2;
    }
    for (int digit = HexDigitValue(*text); digit >= 0; digit = HexDigitValue(*++text)) {
      value = (value << 4) | static_cast<uint64_t>(digit);
    }
  }
  return value;
}

} // namespace Brawn
