#include "Network/Brawn/util/SocketMultiplexer.h"

#include "Network/Brawn/util/Clock.h"

#include <cerrno>
#include <cstring>

namespace Brawn {

namespace {

bool InRange(int fd)
{
  return fd >= 0 && fd < FD_SETSIZE;
}

} // namespace

SocketMultiplexer::SocketMultiplexer() : _curStateIdx(0)
{
}

int32_t SocketMultiplexer::WaitForEvents(uint64_t deadline)
{
  const int32_t result = Current().WaitForEvents(deadline);
  _curStateIdx = 1 - _curStateIdx;
  Current().Reset();
  return result;
}

void SocketMultiplexer::FDState::Reset()
{
  for (int i = 0; i < NUM_SETS; ++i) {
    _maxFD[i] = -1;
    FD_ZERO(&_fdSets[i]);
  }
}

Status SocketMultiplexer::FDState::Register(int fd, int whichSet)
{
  if (!InRange(fd)) {
    return STATUS_FAILED;
  }
  FD_SET(fd, &_fdSets[whichSet]);
  if (fd > _maxFD[whichSet]) {
    _maxFD[whichSet] = fd;
  }
  return STATUS_OK;
}

bool SocketMultiplexer::FDState::IsSet(int fd, int whichSet) const
{
  return InRange(fd) && FD_ISSET(fd, &_fdSets[whichSet]);
}

int32_t SocketMultiplexer::FDState::WaitForEvents(uint64_t deadline)
{
  uint64_t waitTime = TIME_INFINITE;
  if (deadline != TIME_INFINITE) {
    const uint64_t now = GetRunTime64();
    waitTime = (deadline > now) ? (deadline - now) : 0;
  }

  int maxFD = -1;
  fd_set* sets[NUM_SETS];
  for (int i = 0; i < NUM_SETS; ++i) {
    sets[i] = (_maxFD[i] >= 0) ? &_fdSets[i] : nullptr;
    if (_maxFD[i] > maxFD) {
      maxFD = _maxFD[i];
    }
  }
  if (maxFD < 0) {
    (void)Snooze64(waitTime);
    return 0;
  }

  timeval limit;
  timeval* optLimit = nullptr;
  if (waitTime != TIME_INFINITE) {
    limit.tv_sec = static_cast<time_t>(waitTime / 1000000);
    limit.tv_usec = static_cast<suseconds_t>(waitTime % 1000000);
    optLimit = &limit;
  }
  const int r = select(maxFD + 1, sets[SET_READ], sets[SET_WRITE], sets[SET_EXCEPTION], optLimit);
  if (r >= 0) {
    return r;
  }
  return (errno == EINTR) ? 0 : r;
}

} // namespace Brawn
