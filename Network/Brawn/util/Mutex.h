// The library's one kind of lock: a recursive mutex that a process set up as single-threaded
// turns into a no-op. MutexGuard holds one for the lifetime of a scope.
#ifndef BRAWN_MUTEX_H
#define BRAWN_MUTEX_H

#include "Network/Brawn/util/BrawnDefs.h"

#include <pthread.h>

namespace Brawn {

// Set by the first live thread set-up system; locks made while it is true do nothing.
extern bool _BrawnSingleThreadOnly;

class Mutex
{
public:
  // Which locks follow the single-threaded flag: ordinary ones do; a process-wide object
  // built on first use may be reached from any thread, whenever it is built, so its lock is
  // always on (as for an object built before main, when no flag was set yet).
  enum class Mode { FollowThreadSetting, AlwaysEnabled };

  explicit Mutex(Mode mode = Mode::FollowThreadSetting);
  ~Mutex();

  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  // STATUS_FAILED when the platform refuses the lock; a disabled lock always succeeds.
  Status Lock() const;
  Status Unlock() const;

  bool IsEnabled() const { return _enabled; }
  // Turns the lock into a no-op for good (the first thread set-up system of a
  // single-threaded process does this to the lock it publishes).
  void Disable() { _enabled = false; }

private:
  bool _enabled;
  bool _initialized;
  mutable pthread_mutex_t _mutex;
};

class MutexGuard
{
public:
  explicit MutexGuard(const Mutex& m);
  ~MutexGuard();

  MutexGuard(const MutexGuard&) = delete;
  MutexGuard& operator=(const MutexGuard&) = delete;

  bool IsMutexLocked() const { return _locked; }

private:
  const Mutex& _mutex;
  bool _locked;
};

} // namespace Brawn

#endif
