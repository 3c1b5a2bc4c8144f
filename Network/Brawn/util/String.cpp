#include "Network/Brawn/util/String.h"

#include "Network/Brawn/util/HashCode.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <strings.h>

namespace Brawn {

namespace {

constexpr uint32_t kInlineBytes = SMALL_BRAWN_STRING_LENGTH + 1;

// Growth beyond what was asked: a little for small sizes, doubling up to about 2 KB, then
// whole pages less the 12 bytes an allocator may keep for itself.
uint32_t GrownBufferSize(uint32_t numBytes, bool inlineAndEmpty)
{
  if (inlineAndEmpty) {
    return numBytes;
  }
  if (numBytes <= 31) {
    return numBytes + 7;
  }
  const uint64_t atLeast = 2ull * numBytes - 2;
  uint64_t p = 1;
  while (p < atLeast) {
    p <<= 1;
  }
  if (p < 4084) {
    return static_cast<uint32_t>(p);
  }
  const uint64_t paged = (static_cast<uint64_t>(numBytes) + 4108) / 4096 * 4096 - 12;
  return (paged > 0xFFFFFFFFull) ? 0xFFFFFFFFu : static_cast<uint32_t>(paged);
}

bool IsBlank(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

String::~String()
{
  if (IsHeap()) {
    std::free(_strData._bigBuffer);
  }
}

char String::operator[](uint32_t index) const
{
  if (index > _length) {
    Crash();
  }
  return Cstr()[index];
}

uint32_t String::HashCode() const
{
  return CalculateHashCode(Cstr(), _length, 0);
}

uint64_t String::HashCode64() const
{
  return CalculateHashCode64(Cstr(), _length, 0);
}

bool String::LiesInBuffer(const char* text) const
{
  const std::less<const char*> before;
  const char* start = Cstr();
  return text != nullptr && !before(text, start) && before(text, start + _bufferLen);
}

Status String::EnsureBufferSize(uint32_t numBytes, bool retainValue, bool allowShrink)
{
  if (allowShrink) {
    if (numBytes == _bufferLen) {
      return STATUS_OK;
    }
    if (numBytes == 0) {
      ClearAndFlush();
      return STATUS_OK;
    }
  } else if (_bufferLen >= numBytes) {
    return STATUS_OK;
  }

  const uint32_t newSize = (!allowShrink && numBytes > kInlineBytes)
                         ? GrownBufferSize(numBytes, !IsHeap() && _length == 0) : numBytes;
  if (allowShrink && newSize <= kInlineBytes) {
    if (!IsHeap()) {
      // Already inline: only the kept length can change.
      if (!retainValue) {
        SetLength(0);
      } else if (_length >= newSize) {
        SetLength(newSize - 1);
      }
      return STATUS_OK;
    }
    char* old = _strData._bigBuffer;
    const uint32_t keep = retainValue ? ((_length < newSize - 1) ? _length : newSize - 1) : 0;
    std::memset(_strData._smallBuffer, 0, kInlineBytes);
    std::memcpy(_strData._smallBuffer, old, keep);
    std::free(old);
    _bufferLen = kInlineBytes;
    _length = keep;
    return STATUS_OK;
  }

  char* newBuffer;
  if (retainValue) {
    if (IsHeap()) {
      newBuffer = static_cast<char*>(std::realloc(_strData._bigBuffer, newSize));
      if (newBuffer == nullptr) {
        SetFailedMemoryRequestSize(newSize);
        return STATUS_FAILED;
      }
    } else {
      newBuffer = static_cast<char*>(std::malloc(newSize));
      if (newBuffer == nullptr) {
        SetFailedMemoryRequestSize(newSize);
        return STATUS_FAILED;
      }
      std::memcpy(newBuffer, _strData._smallBuffer, _length);
    }
    if (_length > newSize - 1) {
      _length = newSize - 1;
    }
  } else {
    newBuffer = static_cast<char*>(std::malloc(newSize));
    if (newBuffer == nullptr) {
      SetFailedMemoryRequestSize(newSize);
      return STATUS_FAILED;
    }
    if (IsHeap()) {
      std::free(_strData._bigBuffer);
    }
    _length = 0;
  }
  _strData._bigBuffer = newBuffer;
  _bufferLen = newSize;
  newBuffer[_length] = '\0';
  return STATUS_OK;
}

void String::ClearAndFlush()
{
  if (IsHeap()) {
    std::free(_strData._bigBuffer);
  }
  InitEmpty();
}

void String::Clear()
{
  SetLength(0);
}

Status String::SetCstr(const char* str, uint32_t maxLen)
{
  // A length of 0 reads nothing, not even the first byte: callers hand the end of a
  // received block with a count of 0.
  if (str == nullptr || maxLen == 0 || str[0] == '\0') {
    Clear();
    return STATUS_OK;
  }
  if (LiesInBuffer(str)) {
    // A tail of this very string: it already fits.
    const uint32_t len = static_cast<uint32_t>(strnlen(str, maxLen));
    std::memmove(Buffer(), str, len);
    SetLength(len);
    return STATUS_OK;
  }
  const size_t len = strnlen(str, maxLen);
  if (len >= 0xFFFFFFFFu) {
    return STATUS_FAILED;
  }
  const uint32_t len32 = static_cast<uint32_t>(len);
  if (EnsureBufferSize(len32 + 1, false, false).IsError()) {
    return STATUS_FAILED;
  }
  std::memcpy(Buffer(), str, len32);
  SetLength(len32);
  return STATUS_OK;
}

Status String::SetFromString(const String& str, uint32_t firstChar, uint32_t afterLastChar)
{
  uint32_t end = (afterLastChar < str._length) ? afterLastChar : str._length;
  if (end < firstChar) {
    end = firstChar;
  }
  const uint32_t len = end - firstChar;
  if (len == 0) {
    ClearAndFlush();
    return STATUS_OK;
  }
  if (&str == this) {
    std::memmove(Buffer(), Cstr() + firstChar, len);
    SetLength(len);
    return STATUS_OK;
  }
  if (EnsureBufferSize(len + 1, false, false).IsError()) {
    return STATUS_FAILED;
  }
  std::memcpy(Buffer(), str.Cstr() + firstChar, len);
  SetLength(len);
  return STATUS_OK;
}

void String::SwapContents(String& other) noexcept
{
  auto data = _strData;
  _strData = other._strData;
  other._strData = data;
  const uint32_t b = _bufferLen;
  _bufferLen = other._bufferLen;
  other._bufferLen = b;
  const uint32_t l = _length;
  _length = other._length;
  other._length = l;
}

String& String::operator+=(const String& other)
{
  const uint32_t otherLen = other._length;
  if (otherLen == 0) {
    return *this;
  }
  const uint64_t total = static_cast<uint64_t>(_length) + otherLen + 1;
  if (total > 0xFFFFFFFFull || EnsureBufferSize(static_cast<uint32_t>(total), true, false).IsError()) {
    return *this;
  }
  // The buffer kept its contents, so appending this very string reads the right bytes.
  std::memmove(Buffer() + _length, other.Cstr(), otherLen);
  SetLength(_length + otherLen);
  return *this;
}

String& String::operator+=(const char* text)
{
  if (text == nullptr || text[0] == '\0') {
    return *this;
  }
  if (LiesInBuffer(text)) {
    const String copy(text);
    return *this += copy;
  }
  const size_t textLen = std::strlen(text);
  const uint64_t total = static_cast<uint64_t>(_length) + textLen + 1;
  if (total > 0xFFFFFFFFull || EnsureBufferSize(static_cast<uint32_t>(total), true, false).IsError()) {
    return *this;
  }
  std::memcpy(Buffer() + _length, text, textLen);
  SetLength(_length + static_cast<uint32_t>(textLen));
  return *this;
}

String& String::operator+=(char c)
{
  // A NUL would end the text early while the length went on.
  if (c == '\0' || _length >= 0xFFFFFFFEu) {
    return *this;
  }
  if (EnsureBufferSize(_length + 2, true, false).IsOK()) {
    Buffer()[_length] = c;
    SetLength(_length + 1);
  }
  return *this;
}

String& String::operator-=(char c)
{
  for (uint32_t i = _length; i-- > 0;) {
    if (Cstr()[i] == c) {
      char* buf = Buffer();
      std::memmove(buf + i, buf + i + 1, _length - i - 1);
      SetLength(_length - 1);
      break;
    }
  }
  return *this;
}

String& String::operator-=(const String& other)
{
  if (&other == this || other == *this) {
    Clear();
    return *this;
  }
  const int32_t idx = LastIndexOf(other);
  if (other._length > 0 && idx >= 0) {
    char* buf = Buffer();
    const uint32_t at = static_cast<uint32_t>(idx);
    std::memmove(buf + at, buf + at + other._length, _length - at - other._length);
    SetLength(_length - other._length);
  }
  return *this;
}

String& String::operator-=(const char* text)
{
  if (text == nullptr || text[0] == '\0') {
    return *this;
  }
  const size_t textLen = std::strlen(text);
  if (textLen > _length) {
    return *this;
  }
  const int32_t idx = LastIndexOf(text);
  if (idx >= 0) {
    char* buf = Buffer();
    const uint32_t at = static_cast<uint32_t>(idx);
    const uint32_t len = static_cast<uint32_t>(textLen);
    std::memmove(buf + at, buf + at + len, _length - at - len);
    SetLength(_length - len);
  }
  return *this;
}

String& String::operator<<(int value)
{
  char buf[32];
  std::snprintf(buf, sizeof(buf), "%d", value);
  return *this += buf;
}

String& String::operator<<(float value)
{
  char buf[64];
  std::snprintf(buf, sizeof(buf), "%.2f", static_cast<double>(value));
  return *this += buf;
}

String& String::operator<<(bool value)
{
  return *this += (value ? "true" : "false");
}

void String::Reverse()
{
  char* buf = Buffer();
  for (uint32_t i = 0, j = _length; i + 1 < j; ++i, --j) {
    const char t = buf[i];
    buf[i] = buf[j - 1];
    buf[j - 1] = t;
  }
}

uint32_t String::Replace(char replaceMe, char withMe, uint32_t maxReplaceCount)
{
  if (replaceMe == withMe || maxReplaceCount == 0 || withMe == '\0') {
    return 0;
  }
  uint32_t count = 0;
  char* buf = Buffer();
  for (uint32_t i = 0; i < _length && count < maxReplaceCount; ++i) {
    if (buf[i] == replaceMe) {
      buf[i] = withMe;
      ++count;
    }
  }
  return count;
}

int32_t String::Replace(const String& replaceMe, const String& withMe, uint32_t maxReplaceCount)
{
  if (maxReplaceCount == 0 || replaceMe._length == 0) {
    return 0;
  }
  if (&replaceMe == &withMe || replaceMe == withMe) {
    const uint32_t n = GetNumInstancesOf(replaceMe);
    return static_cast<int32_t>((n < maxReplaceCount) ? n : maxReplaceCount);
  }
  if (&replaceMe == this) {
    return SetFromString(withMe).IsOK() ? 1 : -1;
  }
  if (&withMe == this) {
    const String copy(withMe);
    return Replace(replaceMe, copy, maxReplaceCount);
  }

  const uint32_t patLen = replaceMe._length;
  const uint32_t repLen = withMe._length;
  const char* pat = replaceMe.Cstr();
  const char* rep = withMe.Cstr();
  if (repLen <= patLen) {
    // Shrinking or equal: one pass in place, reading ahead of writing.
    char* buf = Buffer();
    const char* read = buf;
    char* write = buf;
    uint32_t count = 0;
    while (count < maxReplaceCount) {
      const char* hit = std::strstr(read, pat);
      if (hit == nullptr) {
        break;
      }
      const size_t gap = static_cast<size_t>(hit - read);
      std::memmove(write, read, gap);
      write += gap;
      std::memcpy(write, rep, repLen);
      write += repLen;
      read = hit + patLen;
      ++count;
    }
    if (count == 0) {
      return 0;
    }
    const size_t rest = static_cast<size_t>(Cstr() + _length - read);
    std::memmove(write, read, rest);
    write += rest;
    SetLength(static_cast<uint32_t>(write - buf));
    return static_cast<int32_t>(count);
  }

  // Growing: count first, then build the result in one new buffer.
  uint32_t count = 0;
  for (const char* p = std::strstr(Cstr(), pat); p != nullptr && count < maxReplaceCount;
       p = std::strstr(p + patLen, pat)) {
    ++count;
  }
  if (count == 0) {
    return 0;
  }
  const uint64_t newLen = static_cast<uint64_t>(_length) + static_cast<uint64_t>(count) * (repLen - patLen);
  if (newLen >= 0xFFFFFFFFull) {
    return -1;
  }
  String result;
  if (result.EnsureBufferSize(static_cast<uint32_t>(newLen) + 1, false, false).IsError()) {
    return -1;
  }
  char* out = result.Buffer();
  const char* read = Cstr();
  for (uint32_t i = 0; i < count; ++i) {
    const char* hit = std::strstr(read, pat);
    const size_t gap = static_cast<size_t>(hit - read);
    std::memcpy(out, read, gap);
    out += gap;
    std::memcpy(out, rep, repLen);
    out += repLen;
    read = hit + patLen;
  }
  const size_t rest = static_cast<size_t>(Cstr() + _length - read);
  std::memcpy(out, read, rest);
  result.SetLength(static_cast<uint32_t>(newLen));
  SwapContents(result);
  return static_cast<int32_t>(count);
}

int32_t String::IndexOfIgnoreCase(char c, uint32_t fromIndex) const
{
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const char* s = Cstr();
  for (uint32_t i = fromIndex; i < _length; ++i) {
    if (s[i] == lower || s[i] == upper) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

int32_t String::IndexOfIgnoreCaseAux(const char* pattern, uint32_t patternLen, uint32_t fromIndex) const
{
  if (fromIndex >= _length || _length - fromIndex < patternLen) {
    return -1;
  }
  const char* s = Cstr();
  for (uint32_t i = fromIndex; i + patternLen <= _length; ++i) {
    if (strncasecmp(s + i, pattern, patternLen) == 0) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

int32_t String::IndexOfIgnoreCase(const String& pattern, uint32_t fromIndex) const
{
  return IndexOfIgnoreCaseAux(pattern.Cstr(), pattern._length, fromIndex);
}

int32_t String::IndexOfIgnoreCase(const char* pattern, uint32_t fromIndex) const
{
  const char* p = pattern ? pattern : "";
  return IndexOfIgnoreCaseAux(p, static_cast<uint32_t>(strnlen(p, 0xFFFFFFFEu)), fromIndex);
}

int32_t String::LastIndexOfIgnoreCase(char c, uint32_t lowestIndex) const
{
  if (lowestIndex >= _length) {
    return -1;
  }
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const char* s = Cstr();
  for (uint32_t i = _length; i-- > lowestIndex;) {
    if (s[i] == lower || s[i] == upper) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

int32_t String::LastIndexOfIgnoreCaseAux(const char* pattern, uint32_t patternLen, uint32_t lowestIndex) const
{
  if (lowestIndex >= _length || patternLen > _length) {
    return -1;
  }
  const char* s = Cstr();
  uint32_t start = _length - patternLen;
  if (start > _length - 1) {
    start = _length - 1;
  }
  for (uint32_t i = start + 1; i-- > lowestIndex;) {
    if (strncasecmp(s + i, pattern, patternLen) == 0) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

int32_t String::LastIndexOfIgnoreCase(const String& pattern, uint32_t lowestIndex) const
{
  return LastIndexOfIgnoreCaseAux(pattern.Cstr(), pattern._length, lowestIndex);
}

int32_t String::LastIndexOfIgnoreCase(const char* pattern, uint32_t lowestIndex) const
{
  const char* p = pattern ? pattern : "";
  return LastIndexOfIgnoreCaseAux(p, static_cast<uint32_t>(strnlen(p, 0xFFFFFFFEu)), lowestIndex);
}

int32_t String::LastIndexOfAux(const char* pattern, uint32_t patternLen, int32_t highestIndex) const
{
  if (highestIndex < 0 || static_cast<uint32_t>(highestIndex) >= _length) {
    return -1;
  }
  if (patternLen == 0) {
    return static_cast<int32_t>(_length) - 1;
  }
  if (patternLen > _length) {
    return -1;
  }
  uint32_t start = _length - patternLen;
  if (start > static_cast<uint32_t>(highestIndex)) {
    start = static_cast<uint32_t>(highestIndex);
  }
  const char* s = Cstr();
  for (uint32_t i = start + 1; i-- > 0;) {
    if (std::strncmp(s + i, pattern, patternLen) == 0) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

int32_t String::LastIndexOf(const String& pattern) const
{
  if (_length == 0) {
    return -1;
  }
  return LastIndexOfAux(pattern.Cstr(), pattern._length, static_cast<int32_t>(_length - 1));
}

int32_t String::LastIndexOf(const char* pattern) const
{
  if (_length == 0) {
    return -1;
  }
  const char* p = pattern ? pattern : "";
  return LastIndexOfAux(p, static_cast<uint32_t>(strnlen(p, 0xFFFFFFFEu)), static_cast<int32_t>(_length - 1));
}

int32_t String::LastIndexOf(const String& pattern, int32_t highestIndex) const
{
  return LastIndexOfAux(pattern.Cstr(), pattern._length, highestIndex);
}

int32_t String::LastIndexOf(const char* pattern, int32_t highestIndex) const
{
  const char* p = pattern ? pattern : "";
  return LastIndexOfAux(p, static_cast<uint32_t>(strnlen(p, 0xFFFFFFFEu)), highestIndex);
}

bool String::EndsWithIgnoreCase(const char* text) const
{
  const char* t = text ? text : "";
  const size_t len = std::strlen(t);
  return _length >= len && strcasecmp(Cstr() + (_length - len), t) == 0;
}

uint32_t String::GetNumInstancesOf(char c) const
{
  uint32_t n = 0;
  const char* s = Cstr();
  for (uint32_t i = 0; i < _length; ++i) {
    n += (s[i] == c) ? 1 : 0;
  }
  return n;
}

uint32_t String::GetNumInstancesOfAux(const char* pattern, uint32_t patternLen) const
{
  if (patternLen == 0 || _length == 0) {
    return 0;
  }
  uint32_t n = 0;
  for (const char* p = std::strstr(Cstr(), pattern); p != nullptr; p = std::strstr(p + patternLen, pattern)) {
    ++n;
  }
  return n;
}

uint32_t String::GetNumInstancesOf(const String& pattern) const
{
  return GetNumInstancesOfAux(pattern.Cstr(), pattern._length);
}

uint32_t String::GetNumInstancesOf(const char* pattern) const
{
  const char* p = pattern ? pattern : "";
  return GetNumInstancesOfAux(p, static_cast<uint32_t>(strnlen(p, 0xFFFFFFFEu)));
}

String String::WithReplacements(char replaceMe, char withMe, uint32_t maxReplaceCount) const
{
  String ret(*this);
  ret.Replace(replaceMe, withMe, maxReplaceCount);
  return ret;
}

String String::WithReplacements(const String& replaceMe, const String& withMe, uint32_t maxReplaceCount) const
{
  String ret(*this);
  if (ret.Replace(replaceMe, withMe, maxReplaceCount) < 0) {
    ret.ClearAndFlush();
  }
  return ret;
}

String String::ToLowerCase() const
{
  String ret(*this);
  char* b = ret.Buffer();
  for (uint32_t i = 0; i < ret._length; ++i) {
    b[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(b[i])));
  }
  return ret;
}

String String::ToUpperCase() const
{
  String ret(*this);
  char* b = ret.Buffer();
  for (uint32_t i = 0; i < ret._length; ++i) {
    b[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(b[i])));
  }
  return ret;
}

String String::ToMixedCase() const
{
  String ret(*this);
  char* b = ret.Buffer();
  bool startOfWord = true;
  for (uint32_t i = 0; i < ret._length; ++i) {
    const unsigned char c = static_cast<unsigned char>(b[i]);
    b[i] = static_cast<char>(startOfWord ? std::toupper(c) : std::tolower(c));
    const bool asciiAlnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    startOfWord = !asciiAlnum;
  }
  return ret;
}

String String::Trim() const
{
  const char* s = Cstr();
  uint32_t first = 0;
  while (first < _length && IsBlank(s[first])) {
    ++first;
  }
  uint32_t end = _length;
  while (end > first && IsBlank(s[end - 1])) {
    --end;
  }
  return String(*this, first, end);
}

const char* StrcasestrEx(const char* haystack, uint32_t haystackLen, const char* needle, uint32_t needleLen,
                         bool searchBackwards)
{
  if (haystack == nullptr || needle == nullptr || needleLen > haystackLen) {
    return nullptr;
  }
  const uint32_t last = haystackLen - needleLen;
  if (searchBackwards) {
    for (uint32_t i = last + 1; i-- > 0;) {
      if (strncasecmp(haystack + i, needle, needleLen) == 0) {
        return haystack + i;
      }
    }
  } else {
    for (uint32_t i = 0; i <= last; ++i) {
      if (strncasecmp(haystack + i, needle, needleLen) == 0) {
        return haystack + i;
      }
    }
  }
  return nullptr;
}

const char* Strcasestr(const char* haystack, const char* needle)
{
  return strcasestr(haystack, needle);
}

} // namespace Brawn
