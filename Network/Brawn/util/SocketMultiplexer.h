// Waits until one of a set of descriptors is ready to read, ready to write or raises an
// exception condition, or until a deadline on the run-time clock passes. Two descriptor
// states alternate: registrations for the next wait go into a fresh, empty one while the
// results of the last wait stay readable in the other. Registrations hold for one wait only.
// Descriptors outside 0..1023 cannot be registered (and are never reported ready).
#ifndef BRAWN_SOCKETMULTIPLEXER_H
#define BRAWN_SOCKETMULTIPLEXER_H

#include "Network/Brawn/util/BrawnDefs.h"

#include <cstdint>
#include <sys/select.h>

namespace Brawn {

class SocketMultiplexer : public NotCopyable
{
public:
  SocketMultiplexer();

  // STATUS_FAILED for a descriptor outside 0..1023, which is not registered.
  Status WatchSocketForRead(int fd) { return Current().Register(fd, SET_READ); }
  Status WatchSocketForWrite(int fd) { return Current().Register(fd, SET_WRITE); }
  Status WatchSocketForException(int fd) { return Current().Register(fd, SET_EXCEPTION); }

  // Waits on the registrations made since the last wait until the absolute deadline
  // (TIME_INFINITE: none). Answers the number of ready descriptors, 0 when the deadline passed
  // or a signal interrupted the wait, or a negative value on error.
  int32_t WaitForEvents(uint64_t deadline = TIME_INFINITE);

  // What the last wait found (false before the first wait).
  bool WasSocketReadable(int fd) const { return Last().IsSet(fd, SET_READ); }
  bool WasSocketWritable(int fd) const { return Last().IsSet(fd, SET_WRITE); }
  bool DidSocketRaiseException(int fd) const { return Last().IsSet(fd, SET_EXCEPTION); }

  enum { SET_READ = 0, SET_WRITE, SET_EXCEPTION, NUM_SETS };

  class FDState
  {
  public:
    FDState() { Reset(); }
    void Reset();
    Status Register(int fd, int whichSet);
    bool IsSet(int fd, int whichSet) const;
    int32_t WaitForEvents(uint64_t deadline);
    // The largest descriptor registered in a set since the last reset, -1 when empty.
    int GetMaxFD(int whichSet) const { return _maxFD[whichSet]; }

  private:
    int _maxFD[NUM_SETS];
    fd_set _fdSets[NUM_SETS];
  };

  // Which state collects registrations (0 or 1); it alternates with every wait.
  int GetCurrentStateIndex() const { return _curStateIdx; }
  const FDState& GetState(int index) const { return _fdState[index]; }

private:
  FDState& Current() { return _fdState[_curStateIdx]; }
  const FDState& Last() const { return _fdState[1 - _curStateIdx]; }

  FDState _fdState[2];
  int _curStateIdx;
};

} // namespace Brawn

#endif
