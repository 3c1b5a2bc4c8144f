// String: the library's byte string, ended by a NUL, with up to seven characters held inside
// the object. A value type: copied and assigned by value, no internal locking (one string
// may be read by several threads, but not changed while another uses it). Characters are
// single bytes handled with the C library's functions; nothing is UTF-8 aware.
// In-place operations change the string; the others are const and return a new string.
#ifndef BRAWN_STRING_H
#define BRAWN_STRING_H

#include "Network/Brawn/util/BrawnDefs.h"

#include <cstring>

namespace Brawn {

class Point;
class Rect;

class String
{
public:
  String() noexcept { InitEmpty(); }
  String(const char* str, uint32_t maxLen = UNLIMITED)
  {
    InitEmpty();
    SetCstr(str, maxLen);
  }
  String(const String& rhs)
  {
    InitEmpty();
    SetFromString(rhs);
  }
  // The characters from beginIndex up to (not including) endIndex.
  String(const String& str, uint32_t beginIndex, uint32_t endIndex = UNLIMITED)
  {
    InitEmpty();
    SetFromString(str, beginIndex, endIndex);
  }
  String(String&& rhs) noexcept
  {
    InitEmpty();
    SwapContents(rhs);
  }
  ~String();

  String& operator=(const char* str)
  {
    SetCstr(str);
    return *this;
  }
  String& operator=(const String& rhs)
  {
    SetFromString(rhs);
    return *this;
  }
  String& operator=(String&& rhs) noexcept
  {
    if (this != &rhs) {
      ClearAndFlush();
      SwapContents(rhs);
    }
    return *this;
  }

  // ---- Characters and sizes ----
  const char* Cstr() const { return IsHeap() ? _strData._bigBuffer : _strData._smallBuffer; }
  const char* operator()() const { return Cstr(); }
  uint32_t Length() const { return _length; }
  bool IsEmpty() const { return _length == 0; }
  bool HasChars() const { return _length > 0; }
  // The character at the index; the index must not be beyond the closing NUL.
  char operator[](uint32_t index) const;
  // Bytes available including the closing NUL: 8 while the characters are held inline.
  uint32_t GetNumAllocatedBytes() const { return _bufferLen; }
  bool IsUsingHeapBuffer() const { return IsHeap(); }

  uint32_t HashCode() const;
  uint64_t HashCode64() const;

  bool operator==(const String& rhs) const
  {
    return this == &rhs || (_length == rhs._length && std::memcmp(Cstr(), rhs.Cstr(), _length) == 0);
  }
  bool operator!=(const String& rhs) const { return !(*this == rhs); }
  bool operator==(const char* rhs) const { return std::strcmp(Cstr(), rhs ? rhs : "") == 0; }
  bool operator!=(const char* rhs) const { return !(*this == rhs); }
  bool operator<(const String& rhs) const { return std::strcmp(Cstr(), rhs.Cstr()) < 0; }
  bool operator>(const String& rhs) const { return std::strcmp(Cstr(), rhs.Cstr()) > 0; }
  bool operator<=(const String& rhs) const { return std::strcmp(Cstr(), rhs.Cstr()) <= 0; }
  bool operator>=(const String& rhs) const { return std::strcmp(Cstr(), rhs.Cstr()) >= 0; }

  // ---- Buffer management and setters ----
  Status EnsureBufferSize(uint32_t numBytes, bool retainValue, bool allowShrink);
  // Releases any heap buffer; the string becomes empty and inline.
  void ClearAndFlush();
  // Empties the string and keeps its buffer.
  void Clear();
  // Copies at most maxLen characters of the text (null or empty: the string empties).
  Status SetCstr(const char* str, uint32_t maxLen = UNLIMITED);
  // Copies the range [firstChar, afterLastChar) of the other string, which may be this one.
  Status SetFromString(const String& str, uint32_t firstChar = 0, uint32_t afterLastChar = UNLIMITED);
  void SwapContents(String& other) noexcept;
  friend void swap(String& a, String& b) noexcept { a.SwapContents(b); }

  // ---- In-place modifiers ----
  String& operator+=(const String& other);
  String& operator+=(const char* text);
  String& operator+=(char c);
  String& operator-=(char c);
  String& operator-=(const String& other);
  String& operator-=(const char* text);
  String& operator<<(int value);
  String& operator<<(float value);
  String& operator<<(bool value);
  String& operator<<(const char* text) { return *this += text; }
  String& operator<<(const String& other) { return *this += other; }
  void Reverse();
  // Replaces up to maxReplaceCount occurrences, from the start; answers how many.
  uint32_t Replace(char replaceMe, char withMe, uint32_t maxReplaceCount = UNLIMITED);
  // Answers the number of replacements, or -1 when memory ran out (the string unchanged).
  int32_t Replace(const String& replaceMe, const String& withMe, uint32_t maxReplaceCount = UNLIMITED);

  // ---- Searches (-1 when nothing is found) ----
  int32_t IndexOfIgnoreCase(char c, uint32_t fromIndex = 0) const;
  int32_t IndexOfIgnoreCase(const String& pattern, uint32_t fromIndex = 0) const;
  int32_t IndexOfIgnoreCase(const char* pattern, uint32_t fromIndex = 0) const;
  int32_t LastIndexOfIgnoreCase(char c, uint32_t lowestIndex = 0) const;
  int32_t LastIndexOfIgnoreCase(const String& pattern, uint32_t lowestIndex = 0) const;
  int32_t LastIndexOfIgnoreCase(const char* pattern, uint32_t lowestIndex = 0) const;
  int32_t LastIndexOf(const String& pattern) const;
  int32_t LastIndexOf(const char* pattern) const;
  int32_t LastIndexOf(const String& pattern, int32_t highestIndex) const;
  int32_t LastIndexOf(const char* pattern, int32_t highestIndex) const;
  bool EndsWithIgnoreCase(const char* text) const;
  uint32_t GetNumInstancesOf(char c) const;
  uint32_t GetNumInstancesOf(const String& pattern) const;
  uint32_t GetNumInstancesOf(const char* pattern) const;

  // ---- Derived copies ----
  String WithReplacements(char replaceMe, char withMe, uint32_t maxReplaceCount = UNLIMITED) const;
  String WithReplacements(const String& replaceMe, const String& withMe, uint32_t maxReplaceCount = UNLIMITED) const;
  String ToLowerCase() const;
  String ToUpperCase() const;
  String ToMixedCase() const;
  // Without leading and trailing spaces, tabs, line feeds and carriage returns.
  String Trim() const;

  // ---- Composition ----
  String Append(const String& str, uint32_t count = 1) const;
  String Append(const char* str, uint32_t count = 1) const;
  String Prepend(const String& str, uint32_t count = 1) const;
  String Prepend(const char* str, uint32_t count = 1) const;
  // This string, the separator unless either side already has it there, then the word.
  String AppendWord(const String& word, const char* separator) const;
  String AppendWord(const char* word, const char* separator) const;
  String Pad(uint32_t minLength, bool padOnRight = false, char padChar = ' ') const;
  // Each non-empty line indented by numIndentChars spaces (a NUL character: no indent).
  String Indent(uint32_t numIndentChars, char indentChar = ' ') const;
  String WithoutNumericSuffix(uint32_t* retRemovedSuffixValue = nullptr) const;

  // Repeated prefix and suffix removal; a maximum of 0 means no limit, like UNLIMITED.
  String WithoutSuffix(char c, uint32_t maxToRemove = UNLIMITED) const;
  String WithoutSuffix(const String& suffix, uint32_t maxToRemove = UNLIMITED) const;
  String WithoutPrefix(char c, uint32_t maxToRemove = UNLIMITED) const;
  String WithoutPrefix(const String& prefix, uint32_t maxToRemove = UNLIMITED) const;
  String WithoutSuffixIgnoreCase(char c, uint32_t maxToRemove = UNLIMITED) const;
  String WithoutSuffixIgnoreCase(const String& suffix, uint32_t maxToRemove = UNLIMITED) const;
  String WithoutPrefixIgnoreCase(char c, uint32_t maxToRemove = UNLIMITED) const;
  String WithoutPrefixIgnoreCase(const String& prefix, uint32_t maxToRemove = UNLIMITED) const;

  // ---- Place-holders: the lowest-numbered "%<digits>" token replaced by the value ----
  // Formats are printf formats written in the calling code, never text from data. A format
  // whose conversions do not fit the value's type is not used: the type's plain format is.
  String Arg(bool value, const char* format = "%s") const;
  String Arg(char value, const char* format = "%i") const;
  String Arg(unsigned char value, const char* format = "%u") const;
  String Arg(short value, const char* format = "%i") const;
  String Arg(unsigned short value, const char* format = "%u") const;
  String Arg(int value, const char* format = "%i") const;
  String Arg(unsigned int value, const char* format = "%u") const;
  String Arg(long value, const char* format = "%li") const;
  String Arg(unsigned long value, const char* format = "%lu") const;
  String Arg(long long value, const char* format = "%lli") const;
  String Arg(unsigned long long value, const char* format = "%llu") const;
  String Arg(double value, const char* format = "%f") const;
  String Arg(const Point& value, const char* format = "%f,%f") const;
  String Arg(const Rect& value, const char* format = "%f,%f,%f,%f") const;
  String Arg(const String& value) const;
  String Arg(const char* value) const;
  String Arg(const void* value) const;

  // ---- Metrics ----
  // The edit distance to the other text, or maxResult when that is smaller.
  uint32_t GetDistanceTo(const String& other, uint32_t maxResult = UNLIMITED) const;
  uint32_t GetDistanceTo(const char* other, uint32_t maxResult = UNLIMITED) const;

private:
  void InitEmpty()
  {
    std::memset(_strData._smallBuffer, 0, sizeof(_strData._smallBuffer));
    _bufferLen = sizeof(_strData._smallBuffer);
    _length = 0;
  }
  bool IsHeap() const { return _bufferLen > sizeof(_strData._smallBuffer); }
  char* Buffer() { return IsHeap() ? _strData._bigBuffer : _strData._smallBuffer; }
  bool LiesInBuffer(const char* text) const;
  void SetLength(uint32_t len)
  {
    _length = len;
    Buffer()[len] = '\0';
  }
  String ArgAux(const char* replacement) const;
  String WithoutSuffixAux(const String& suffix, uint32_t maxToRemove, bool ignoreCase) const;
  String WithoutPrefixAux(const String& prefix, uint32_t maxToRemove, bool ignoreCase) const;
  int32_t IndexOfIgnoreCaseAux(const char* pattern, uint32_t patternLen, uint32_t fromIndex) const;
  int32_t LastIndexOfIgnoreCaseAux(const char* pattern, uint32_t patternLen, uint32_t lowestIndex) const;
  int32_t LastIndexOfAux(const char* pattern, uint32_t patternLen, int32_t highestIndex) const;
  uint32_t GetNumInstancesOfAux(const char* pattern, uint32_t patternLen) const;
  String AppendAux(const char* str, uint32_t len, uint32_t count, bool prepend) const;
  String AppendWordAux(const char* word, uint32_t wordLen, const char* separator) const;

  union
  {
    char _smallBuffer[SMALL_BRAWN_STRING_LENGTH + 1];
    char* _bigBuffer;
  } _strData;
  uint32_t _bufferLen;
  uint32_t _length;
};

inline String operator+(const String& lhs, const String& rhs)
{
  String ret(lhs);
  ret += rhs;
  return ret;
}

inline String operator+(const String& lhs, const char* rhs)
{
  String ret(lhs);
  ret += rhs;
  return ret;
}

// The first (or, backwards, the last) place where the needle matches without regard to
// case over its length; null when either text is null or the needle is longer.
const char* StrcasestrEx(const char* haystack, uint32_t haystackLen, const char* needle, uint32_t needleLen,
                         bool searchBackwards);
const char* Strcasestr(const char* haystack, const char* needle);

// Natural-order comparisons: digit runs compare by value ('file2' before 'file10'), runs
// with a leading zero compare digit by digit, and blanks are skipped.
int NumericAwareStrcmp(const char* s1, const char* s2);
int NumericAwareStrcasecmp(const char* s1, const char* s2);

} // namespace Brawn

#endif
