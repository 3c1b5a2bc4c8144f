// Intrusive reference counting: RefCountable is the base of every shared object; ConstRef
// and Ref are one-word references whose lowest bit says whether they count (process-wide
// static objects are pointed at without counting). An object made by a pool goes back to
// it when its last counting reference lets go; any other is deleted.
// The abstract generator, recycler and manager interfaces through which objects find their
// pool, and the process-wide list of recyclers, live here too.
#ifndef BRAWN_REFCOUNT_H
#define BRAWN_REFCOUNT_H

#include "Network/Brawn/util/BrawnDefs.h"

#include <atomic>
#include <cstdint>
#include <type_traits>

namespace Brawn {

class AbstractObjectManager;

class RefCountable
{
public:
  RefCountable() : _refCount(0), _manager(nullptr) {}
  // A copy is a new object: it starts uncounted and belongs to no pool.
  RefCountable(const RefCountable&) : _refCount(0), _manager(nullptr) {}
  // Assignment copies content only; count and manager stay those of the target.
  RefCountable& operator=(const RefCountable&) { return *this; }
  virtual ~RefCountable() = default;

  void IncrementRefCount() const { _refCount.fetch_add(1, std::memory_order_relaxed); }
  // True when this decrement brought the count to 0.
  bool DecrementRefCount() const { return _refCount.fetch_sub(1, std::memory_order_acq_rel) == 1; }
  int32_t GetRefCount() const { return _refCount.load(std::memory_order_acquire); }

  AbstractObjectManager* GetManager() const { return _manager; }
  void SetManager(AbstractObjectManager* manager) { _manager = manager; }

private:
  mutable std::atomic<int32_t> _refCount;
  AbstractObjectManager* _manager;
};

// Gives an object whose count reached 0 back to its pool, or deletes it.
void RecycleOrDeleteObject(const RefCountable* object);

namespace RefDetail {
[[noreturn]] void CrashOnTaggedAddress();
}

template <typename T>
class ConstRef
{
public:
  ConstRef() = default;
  ConstRef(const T* object, bool doRefCount = true) { SetReference(object, doRefCount); }
  ConstRef(const ConstRef& rhs) { SetReference(rhs.GetItemPointer(), rhs.IsRefCounting()); }
  template <typename U, typename = std::enable_if_t<std::is_convertible<const U*, const T*>::value>>
  ConstRef(const ConstRef<U>& rhs)
  {
    SetReference(rhs.GetItemPointer(), rhs.IsRefCounting());
  }
  ConstRef(ConstRef&& rhs) noexcept : _word(rhs._word) { rhs._word = 1; }
  ~ConstRef() { LetGo(); }

  ConstRef& operator=(const ConstRef& rhs)
  {
    SetReference(rhs.GetItemPointer(), rhs.IsRefCounting());
    return *this;
  }
  ConstRef& operator=(ConstRef&& rhs) noexcept
  {
    if (this != &rhs) {
      ConstRef old(static_cast<ConstRef&&>(*this));
      _word = rhs._word;
      rhs._word = 1;
    }
    return *this;
  }

  // Points this reference at the object (null for none), counting it or not.
  void SetReference(const T* newObject, bool doRefCount = true);
  // Back to the default: empty and counting.
  void Reset() { SetReference(nullptr, true); }

  const T* GetItemPointer() const { return reinterpret_cast<const T*>(_word & ~static_cast<uintptr_t>(1)); }
  const T* operator()() const { return GetItemPointer(); }
  const T* operator->() const { return GetItemPointer(); }
  const T& operator*() const { return *GetItemPointer(); }
  bool IsRefCounting() const { return (_word & 1) != 0; }
  explicit operator bool() const { return GetItemPointer() != nullptr; }

  bool operator==(const ConstRef& rhs) const { return GetItemPointer() == rhs.GetItemPointer(); }
  bool operator!=(const ConstRef& rhs) const { return !(*this == rhs); }

  void SwapContents(ConstRef& other) noexcept
  {
    const uintptr_t w = _word;
    _word = other._word;
    other._word = w;
  }
  friend void swap(ConstRef& a, ConstRef& b) noexcept { a.SwapContents(b); }

protected:
  // Drops the count this reference holds, if any; the word keeps only its counting flag.
  void LetGo()
  {
    const T* object = GetItemPointer();
    const bool counting = IsRefCounting();
    _word &= 1;
    Release(object, counting);
  }

  // The word is always updated before an object is let go, so that a reference living
  // inside the object it lets go of is never written after the object is gone.
  static void Release(const T* object, bool counting)
  {
    if (object != nullptr && counting && static_cast<const RefCountable*>(object)->DecrementRefCount()) {
      RecycleOrDeleteObject(object);
    }
  }

  uintptr_t _word = 1;
};

template <typename T>
void ConstRef<T>::SetReference(const T* newObject, bool doRefCount)
{
  const T* old = GetItemPointer();
  const bool oldCounting = IsRefCounting();
  if (newObject != old) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(newObject);
    if ((address & 1) != 0) {
      RefDetail::CrashOnTaggedAddress();
    }
    // The new object is counted before the old one is let go: the old object may be the
    // only holder of the new one.
    if (doRefCount && newObject != nullptr) {
      static_cast<const RefCountable*>(newObject)->IncrementRefCount();
    }
    _word = address | (doRefCount ? 1 : 0);
    Release(old, oldCounting);
  } else if (doRefCount != oldCounting) {
    if (doRefCount) {
      _word |= 1;
      if (old != nullptr) {
        static_cast<const RefCountable*>(old)->IncrementRefCount();
      }
    } else {
      // Turning counting off lets go of the object and leaves the reference empty.
      _word = 0;
      Release(old, oldCounting);
    }
  }
}

// A counted reference with write access to its object.
template <typename T>
class Ref : public ConstRef<T>
{
public:
  Ref() = default;
  Ref(T* object, bool doRefCount = true) : ConstRef<T>(object, doRefCount) {}
  Ref(const Ref& rhs) = default;
  template <typename U, typename = std::enable_if_t<std::is_convertible<U*, T*>::value>>
  Ref(const Ref<U>& rhs) : ConstRef<T>(rhs.GetItemPointer(), rhs.IsRefCounting())
  {
  }
  Ref(Ref&& rhs) noexcept = default;
  Ref& operator=(const Ref& rhs) = default;
  Ref& operator=(Ref&& rhs) noexcept = default;

  void SetReference(T* newObject, bool doRefCount = true) { ConstRef<T>::SetReference(newObject, doRefCount); }

  T* GetItemPointer() const { return const_cast<T*>(ConstRef<T>::GetItemPointer()); }
  T* operator()() const { return GetItemPointer(); }
  T* operator->() const { return GetItemPointer(); }
  T& operator*() const { return *GetItemPointer(); }

  friend void swap(Ref& a, Ref& b) noexcept { a.SwapContents(b); }
};

// Makes objects: ObtainObject answers an object in its default state, or null.
class AbstractObjectGenerator
{
public:
  virtual ~AbstractObjectGenerator() = default;
  virtual RefCountable* ObtainObject() = 0;
};

// Takes objects back and keeps them for reuse. Every recycler is on one process-wide list,
// guarded by the process-wide lock while one exists.
class AbstractObjectRecycler
{
public:
  AbstractObjectRecycler();
  virtual ~AbstractObjectRecycler();

  AbstractObjectRecycler(const AbstractObjectRecycler&) = delete;
  AbstractObjectRecycler& operator=(const AbstractObjectRecycler&) = delete;

  // Takes back an object whose count has reached 0.
  virtual void RecycleObject(RefCountable* object) = 0;
  // Destroys cached objects; answers how many.
  virtual uint32_t FlushCachedObjects() = 0;
  // One statistics line on standard output.
  virtual void PrintToStream() const = 0;

  // Flushes every recycler until none has anything left to flush.
  static void GlobalFlushAllCachedObjects();
  static void GlobalPrintRecyclersToStream();

private:
  AbstractObjectRecycler* _prev = nullptr;
  AbstractObjectRecycler* _next = nullptr;
};

class AbstractObjectManager : public AbstractObjectGenerator, public AbstractObjectRecycler
{
};

} // namespace Brawn

#endif
