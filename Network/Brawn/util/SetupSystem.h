// The set-up objects a program keeps alive for as long as it uses the library. They fix the
// process-wide state the rest of the library relies on: SIGPIPE ignored, the process-wide
// recursive lock, the main thread and the single-threaded flag. They nest: an inner
// CompleteSetupSystem restores the outer one when it ends. Constructed and destroyed by the
// main thread while no other thread uses the library.
#ifndef BRAWN_SETUPSYSTEM_H
#define BRAWN_SETUPSYSTEM_H

#include "Network/Brawn/util/BrawnDefs.h"
#include "Network/Brawn/util/GenericCallback.h"
#include "Network/Brawn/util/Mutex.h"
#include "Network/Brawn/util/Queue.h"

#include <pthread.h>

namespace Brawn {

class SetupSystem
{
public:
  SetupSystem() = default;
  virtual ~SetupSystem() = default;
  SetupSystem(const SetupSystem&) = delete;
  SetupSystem& operator=(const SetupSystem&) = delete;
};

// Checks that the monotonic clock can be read; a process without one cannot keep time.
class TimeSetupSystem : public SetupSystem
{
public:
  TimeSetupSystem();
  ~TimeSetupSystem() override;
};

// The first live instance makes the process ignore SIGPIPE, so that writing to a closed
// socket fails with an error instead of killing the process. It stays ignored afterwards.
class NetworkSetupSystem : public SetupSystem
{
public:
  NetworkSetupSystem();
  ~NetworkSetupSystem() override;
};

// The first live instance records the main thread, decides the single-threaded flag and
// publishes its lock as the process-wide lock; later nested ones change nothing.
class ThreadSetupSystem : public SetupSystem
{
public:
  explicit ThreadSetupSystem(bool singleThreadOnly = false);
  ~ThreadSetupSystem() override;

private:
  Mutex _lock;
};

class MathSetupSystem : public SetupSystem
{
public:
  MathSetupSystem();
  ~MathSetupSystem() override;
};

// Runs the byte-order self-test; a build whose byte swaps are wrong ends with exit code 10.
class SanitySetupSystem : public SetupSystem
{
public:
  SanitySetupSystem();
  ~SanitySetupSystem() override;
};

class CompleteSetupSystem : public SetupSystem
{
public:
  explicit CompleteSetupSystem(bool singleThreadOnly = false);
  // Runs the clean-up callbacks last-added first, flushes every object pool, and makes the
  // previous instance current again.
  ~CompleteSetupSystem() override;

  static CompleteSetupSystem* GetCurrentCompleteSetupSystem();

  // Callbacks appended here run when this instance is destroyed.
  Queue<Ref<GenericCallback>>& GetCleanupCallbacks() { return _cleanupCallbacks; }

  // The resident memory size at construction (0 when it could not be read).
  uint64_t GetStartupMemoryUsage() const { return _startupMemoryUsage; }

private:
  TimeSetupSystem _time;
  NetworkSetupSystem _network;
  ThreadSetupSystem _thread;
  MathSetupSystem _math;
  SanitySetupSystem _sanity;
  Queue<Ref<GenericCallback>> _cleanupCallbacks;
  CompleteSetupSystem* _prevInstance;
  uint64_t _startupMemoryUsage;
};

// The process-wide lock, or null while no thread set-up system exists.
Mutex* GetGlobalBrawnLock();

// Whether the caller is the thread that made the first live thread set-up system. Asking
// while no thread set-up system is alive is a usage error that ends the process.
bool IsCurrentThreadMainThread();

// The byte-order self-test. On failure, reason and detail name the failed check.
bool RunByteOrderSelfTest(const char** retReason, const char** retDetail);
// Prints the failed self-test's report to standard output and ends the process with exit
// code 10, without clean-up.
[[noreturn]] void ExitAfterFailedSanityCheck(const char* reason, const char* detail);

} // namespace Brawn

#endif
