// The support library's basic vocabulary: the result convention, time and count constants,
// the fixed build settings, fatal exits and the record of a failed memory request.
// Plain C++17 and POSIX: nothing here may include Qt or anything of the program.
#ifndef BRAWN_BRAWNDEFS_H
#define BRAWN_BRAWNDEFS_H

#include <cstdint>

namespace Brawn {

// The result of every operation that can fail. Callers only test it for success; a status
// carries no text, and no code other than the two below exists.
class Status
{
public:
  constexpr Status() : _code(0) {}
  constexpr explicit Status(int32_t code) : _code(code) {}

  constexpr bool IsOK() const { return _code >= 0; }
  constexpr bool IsError() const { return _code < 0; }
  constexpr int32_t GetCode() const { return _code; }

  constexpr bool operator==(const Status& rhs) const { return _code == rhs._code; }
  constexpr bool operator!=(const Status& rhs) const { return _code != rhs._code; }

private:
  int32_t _code;
};

constexpr Status STATUS_OK(0);
constexpr Status STATUS_FAILED(-1);

// Times and intervals are unsigned microseconds; all bits set means never or forever.
constexpr uint64_t TIME_INFINITE = 0xFFFFFFFFFFFFFFFFull;
// Counts and limits: all bits set means no limit; index searches that find nothing answer it too.
constexpr uint32_t UNLIMITED = 0xFFFFFFFFu;

// Time-zone selectors of the clocks.
constexpr uint32_t ZONE_UTC = 0;
constexpr uint32_t ZONE_LOCAL = 1;

// Fixed build settings.
constexpr uint32_t SMALL_QUEUE_SIZE = 3;
constexpr uint32_t SMALL_BRAWN_STRING_LENGTH = 7;
constexpr uint32_t BRAWN_HASHTABLE_DEFAULT_CAPACITY = 7;

// A base that forbids copying: objects that own a connection or a stream position.
class NotCopyable
{
public:
  NotCopyable() = default;
  NotCopyable(const NotCopyable&) = delete;
  NotCopyable& operator=(const NotCopyable&) = delete;
};

// Ends the process abnormally (abort): broken invariants and usage errors that would
// otherwise corrupt memory.
[[noreturn]] void Crash();

// Ends the process at once with the exit code, running no exit handlers and flushing
// no standard streams.
[[noreturn]] void ExitWithoutCleanup(int exitCode);

// The size of the last allocation that failed; 0xFFFFFFFF means none was recorded.
void SetFailedMemoryRequestSize(uint32_t numBytes);
uint32_t GetAndClearFailedMemoryRequestSize();

// The resident memory size of the process in bytes, or 0 when it cannot be read.
uint64_t GetProcessMemoryUsage();

} // namespace Brawn

#endif
