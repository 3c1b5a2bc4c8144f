#include "Network/Brawn/util/Mutex.h"

#include <cstdio>

namespace Brawn {

bool _BrawnSingleThreadOnly = false;

Mutex::Mutex(Mode mode)
  : _enabled(mode == Mode::AlwaysEnabled || !_BrawnSingleThreadOnly)
  , _initialized(false)
{
  pthread_mutexattr_t attr;
  if (pthread_mutexattr_init(&attr) == 0) {
    if (pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE) == 0) {
      _initialized = (pthread_mutex_init(&_mutex, &attr) == 0);
    }
    pthread_mutexattr_destroy(&attr);
  }
}

Mutex::~Mutex()
{
  _enabled = false;
  if (_initialized) {
    pthread_mutex_destroy(&_mutex);
  }
}

Status Mutex::Lock() const
{
  if (!_enabled) {
    return STATUS_OK;
  }
  if (!_initialized || pthread_mutex_lock(&_mutex) != 0) {
    return STATUS_FAILED;
  }
  return STATUS_OK;
}

Status Mutex::Unlock() const
{
  if (!_enabled) {
    return STATUS_OK;
  }
  if (!_initialized || pthread_mutex_unlock(&_mutex) != 0) {
    return STATUS_FAILED;
  }
  return STATUS_OK;
}

MutexGuard::MutexGuard(const Mutex& m)
  : _mutex(m)
  , _locked(m.Lock().IsOK())
{
  if (!_locked) {
    std::printf("MutexGuard %p:  could not lock mutex %p!\n", static_cast<void*>(this),
                static_cast<const void*>(&m));
  }
}

MutexGuard::~MutexGuard()
{
  if (_locked) {
    _mutex.Unlock();
  }
}

} // namespace Brawn
