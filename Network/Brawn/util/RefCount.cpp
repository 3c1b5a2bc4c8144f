#include "Network/Brawn/util/RefCount.h"

#include "Network/Brawn/util/Mutex.h"
#include "Network/Brawn/util/SetupSystem.h"

namespace Brawn {

namespace {

// Constant-initialised, so a pool built during static initialisation finds the list ready.
AbstractObjectRecycler* firstRecycler = nullptr;

// Takes the process-wide lock when it exists and is enabled; the registry goes on without
// it (and without a message) when the lock cannot be taken.
class RegistryLock
{
public:
  RegistryLock() : _lock(GetGlobalBrawnLock()), _locked(_lock != nullptr && _lock->Lock().IsOK()) {}
  ~RegistryLock()
  {
    if (_locked) {
      _lock->Unlock();
    }
  }
  RegistryLock(const RegistryLock&) = delete;
  RegistryLock& operator=(const RegistryLock&) = delete;

private:
  Mutex* _lock;
  bool _locked;
};

} // namespace

void RecycleOrDeleteObject(const RefCountable* object)
{
  RefCountable* mutableObject = const_cast<RefCountable*>(object);
  AbstractObjectManager* manager = mutableObject->GetManager();
  if (manager != nullptr) {
    manager->RecycleObject(mutableObject);
  } else {
    delete mutableObject;
  }
}

namespace RefDetail {
void CrashOnTaggedAddress()
{
  // An object address with bit 0 set would be taken for the counting flag.
  Crash();
}
} // namespace RefDetail

AbstractObjectRecycler::AbstractObjectRecycler()
{
  RegistryLock lock;
  _next = firstRecycler;
  if (firstRecycler != nullptr) {
    firstRecycler->_prev = this;
  }
  firstRecycler = this;
}

AbstractObjectRecycler::~AbstractObjectRecycler()
{
  RegistryLock lock;
  if (_prev != nullptr) {
    _prev->_next = _next;
  } else if (firstRecycler == this) {
    firstRecycler = _next;
  }
  if (_next != nullptr) {
    _next->_prev = _prev;
  }
  _prev = _next = nullptr;
}

void AbstractObjectRecycler::GlobalFlushAllCachedObjects()
{
  RegistryLock lock;
  // Flushing one pool can release objects of another (a cached message holding data
  // arrays), so the walk starts over whenever a pool destroyed something.
  AbstractObjectRecycler* r = firstRecycler;
  while (r != nullptr) {
    r = (r->FlushCachedObjects() > 0) ? firstRecycler : r->_next;
  }
}

void AbstractObjectRecycler::GlobalPrintRecyclersToStream()
{
  RegistryLock lock;
  for (const AbstractObjectRecycler* r = firstRecycler; r != nullptr; r = r->_next) {
    r->PrintToStream();
  }
}

} // namespace Brawn
