/*
 * Brings the process-wide state up and down: constructors fill the variables below, destructors
 * withdraw part of it, and live counts decide which instance acts. A CompleteSetupSystem builds
 * its parts in member order, the thread part before the self-test, and makes itself current last.
 * Its destructor body runs callbacks and flushes pools while those parts still exist, so the
 * published lock is still there for that work.
 */
#include "Network/Brawn/util/SetupSystem.h"

#include "Network/Brawn/util/ByteSwap.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace Brawn {

namespace {

// Plain variables: set-up objects are made and destroyed by the main thread alone.
int32_t numLiveThreadSetups = 0;
int32_t numLiveNetworkSetups = 0;
// Not owned: it points at the _lock member of the first live ThreadSetupSystem, so that instance
// has to outlive the nested ones.
Mutex* globalLock = nullptr;
pthread_t mainThread;
bool mainThreadKnown = false;
// Top of a stack linked through _prevInstance, which is why instances have to end in the reverse
// order of their making.
CompleteSetupSystem* currentSetupSystem = nullptr;

// Compares bytes as they lie in memory, so the test holds on either byte order: on a little-endian
// machine 0x1234 is stored as 34 12 and its swap 0x3412 as 12 34.
template <typename U>
bool IsByteReversal(const U& original, const U& swapped)
{
  unsigned char a[sizeof(U)];
  unsigned char b[sizeof(U)];
  std::memcpy(a, &original, sizeof(U));
  std::memcpy(b, &swapped, sizeof(U));
  for (size_t i = 0; i < sizeof(U); ++i) {
    if (a[i] != b[sizeof(U) - 1 - i]) {
      return false;
    }
  }
  return true;
}

template <typename U, typename SwapFn>
bool CheckIntegerSwap(U value, SwapFn swap, const char** retDetail)
{
  // Two separate calls on the same input catch a swap whose result changes from call to call.
  const U one = swap(value);
  const U two = swap(value);
  if (!IsByteReversal(value, one)) {
    *retDetail = "(swapOne)";
    return false;
  }
  if (!IsByteReversal(value, two)) {
    *retDetail = "(swapTwo)";
    return false;
  }
  if (swap(one) != value) {
    *retDetail = "(origOne)";
    return false;
  }
  if (swap(two) != value) {
    *retDetail = "(origTwo)";
    return false;
  }
  return true;
}

} // namespace

bool RunByteOrderSelfTest(const char** retReason, const char** retDetail)
{
  const char* detail = "";
  if (!CheckIntegerSwap<uint16_t>(0x1234, SwapBytes16, &detail)) {
    *retReason = "16-bit swap macro does not work!";
  } else if (!CheckIntegerSwap<uint32_t>(0x12345678u, SwapBytes32, &detail)) {
    *retReason = "32-bit swap macro does not work!";
  } else if (!CheckIntegerSwap<uint64_t>(0x1234567812312312ull, SwapBytes64, &detail)) {
    *retReason = "64-bit swap macro does not work!";
  } else {
    // Bit patterns are compared instead of floating-point values, so the round trip has to be
    // exact; the swapped word must be 0x3FB496C9.
    const uint32_t floatBits = 0xC996B43Fu;  // -1234567.875
    float f;
    std::memcpy(&f, &floatBits, sizeof(f));
    const uint32_t swappedFloat = SwapFloatBits(f);
    const float restoredFloat = FloatFromSwappedBits(swappedFloat);
    uint32_t restoredFloatBits;
    std::memcpy(&restoredFloatBits, &restoredFloat, sizeof(restoredFloatBits));
    const uint64_t doubleBits = 0xC31153E21E9E378Dull;
    double d;
    std::memcpy(&d, &doubleBits, sizeof(d));
    const uint64_t swappedDouble = SwapDoubleBits(d);
    const double restoredDouble = DoubleFromSwappedBits(swappedDouble);
    uint64_t restoredDoubleBits;
    std::memcpy(&restoredDoubleBits, &restoredDouble, sizeof(restoredDoubleBits));
    if (!IsByteReversal(floatBits, swappedFloat)) {
      *retReason = "float swap macro does not work!";
      detail = "(swapOne)";
    } else if (restoredFloatBits != floatBits) {
      *retReason = "float swap macro does not work!";
      detail = "(origOne)";
    } else if (!IsByteReversal(doubleBits, swappedDouble)) {
      *retReason = "double swap macro does not work!";
      detail = "(swapOne)";
    } else if (restoredDoubleBits != doubleBits) {
      *retReason = "double swap macro does not work!";
      detail = "(origOne)";
    } else {
      *retReason = nullptr;
      *retDetail = nullptr;
      return true;
    }
  }
  *retDetail = detail;
  return false;
}

void ExitAfterFailedSanityCheck(const char* reason, const char* detail)
{
  std::printf("SanitySetupSystem:  BRAWN COMPILATION RUNTIME SANITY CHECK FAILED!\n");
  std::printf("REASON:  %s %s\n", reason, detail);
  std::printf("PLEASE CHECK YOUR COMPILATION SETTINGS!  THIS PROGRAM WILL NOW EXIT.\n");
  // An exit without clean-up may leave stdio buffers unwritten, so the report is pushed out first.
  std::fflush(stdout);
  ExitWithoutCleanup(10);
}

TimeSetupSystem::TimeSetupSystem()
{
  struct timespec ts;
  if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0) {
    Crash();
  }
}

TimeSetupSystem::~TimeSetupSystem() = default;

NetworkSetupSystem::NetworkSetupSystem()
{
  if (++numLiveNetworkSetups == 1) {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sa.sa_handler = SIG_IGN;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;
    if (sigaction(SIGPIPE, &sa, nullptr) != 0) {
      std::abort();
    }
  }
}

NetworkSetupSystem::~NetworkSetupSystem()
{
  // At 0 the signal setting is left alone; a later first instance installs the same one again.
  --numLiveNetworkSetups;
}

ThreadSetupSystem::ThreadSetupSystem(bool singleThreadOnly)
{
  if (++numLiveThreadSetups == 1) {
    mainThread = pthread_self();
    mainThreadKnown = true;
    _BrawnSingleThreadOnly = singleThreadOnly;
    // Disabled before it is published, so users of the process-wide lock find it already in its
    // final state.
    if (singleThreadOnly) {
      _lock.Disable();
    }
    globalLock = &_lock;
  }
}

ThreadSetupSystem::~ThreadSetupSystem()
{
  if (--numLiveThreadSetups == 0) {
    // Withdrawn before the lock is disabled and destroyed, so that later callers get null and not
    // a dead mutex.
    globalLock = nullptr;
  }
  _lock.Disable();
}

MathSetupSystem::MathSetupSystem() = default;
MathSetupSystem::~MathSetupSystem() = default;

SanitySetupSystem::SanitySetupSystem()
{
  const char* reason = nullptr;
  const char* detail = nullptr;
  if (!RunByteOrderSelfTest(&reason, &detail)) {
    ExitAfterFailedSanityCheck(reason, detail);
  }
}

SanitySetupSystem::~SanitySetupSystem() = default;

CompleteSetupSystem::CompleteSetupSystem(bool singleThreadOnly)
  : _thread(singleThreadOnly)
  , _prevInstance(currentSetupSystem)
  , _startupMemoryUsage(GetProcessMemoryUsage())
{
  currentSetupSystem = this;
}

CompleteSetupSystem::~CompleteSetupSystem()
{
  // A callback may add further callbacks; those run as well.
  while (_cleanupCallbacks.GetNumItems() > 0) {
    // This reference keeps the callback alive once its queue entry is gone. Removing the entry
    // before the call means additions land at the tail and run next: with A and B queued, a C
    // added by B runs before A.
    Ref<GenericCallback> callback = _cleanupCallbacks[_cleanupCallbacks.GetNumItems() - 1];
    // An entry that cannot be removed would be run again forever, so the loop gives up.
    if (_cleanupCallbacks.RemoveTail().IsError()) {
      break;
    }
    if (callback()) {
      callback()->Callback(nullptr);
    }
  }
  // Comes after the callbacks because they may hand objects back to pools. The list of pools is
  // process-wide, so the end of a nested instance empties the caches used by the outer one too.
  AbstractObjectRecycler::GlobalFlushAllCachedObjects();
  currentSetupSystem = _prevInstance;
}

CompleteSetupSystem* CompleteSetupSystem::GetCurrentCompleteSetupSystem()
{
  return currentSetupSystem;
}

Mutex* GetGlobalBrawnLock()
{
  return globalLock;
}

bool IsCurrentThreadMainThread()
{
  if (numLiveThreadSetups <= 0) {
    Crash();
  }
  // pthread_t is an opaque type, so the comparison goes through pthread_equal.
  return mainThreadKnown && pthread_equal(mainThread, pthread_self()) != 0;
}

} // namespace Brawn
