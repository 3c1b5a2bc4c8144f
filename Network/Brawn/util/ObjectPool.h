// ObjectPool<T, 4096>: makes counted objects in slabs of 4096 bytes and keeps the ones given
// back for reuse, so that steady-state making and dropping allocates nothing. A pool may be
// used from several threads (its own recursive lock), unless it was built while the process
// was set up single-threaded. GetProcessWideObjectPool<T>() is the one pool of a type that
// the library's own functions share.
#ifndef BRAWN_OBJECTPOOL_H
#define BRAWN_OBJECTPOOL_H

#include "Network/Brawn/util/Mutex.h"
#include "Network/Brawn/util/Queue.h"
#include "Network/Brawn/util/RefCount.h"

#include <cstddef>
#include <cstdio>
#include <new>
#include <typeinfo>

namespace Brawn {

// How a recycled object goes back to its default state. The general rule assigns the
// type's default object; a pooled type with other needs (a descriptor to close) supplies
// its own specialisation.
template <typename T>
struct PooledObjectReset
{
  static void Reset(T& object)
  {
    const T& defaultObject = GetDefaultObjectForType<T>();
    if (&object != &defaultObject) {
      object = defaultObject;
    }
  }
};

template <typename T, uint32_t SlabDataSize = 4096>
class ObjectPool : public AbstractObjectManager
{
private:
  struct Node
  {
    alignas(T) unsigned char _storage[sizeof(T)];
    uint16_t _index;
    uint16_t _nextFree;
  };

  struct Slab;
  struct Trailer
  {
    ObjectPool* _pool;
    Slab* _prev;
    Slab* _next;
    uint16_t _firstFree;
    uint16_t _numInUse;
  };

  static constexpr uint16_t kNone = 0xFFFF;
  static constexpr size_t kSlabAlign = (alignof(Node) > alignof(Trailer)) ? alignof(Node) : alignof(Trailer);
  // The trailer sits at the end of the slab's bytes; the nodes fill what lies before it.
  static constexpr size_t kTrailerOffset = (SlabDataSize - sizeof(Trailer)) / alignof(Trailer) * alignof(Trailer);

public:
  // Nodes per slab: the most that fit beside the trailer in SlabDataSize bytes.
  static constexpr uint32_t NUM_OBJECTS_PER_SLAB = static_cast<uint32_t>(kTrailerOffset / sizeof(Node));
  static constexpr uint32_t SLAB_SIZE = SlabDataSize;
  static_assert(SlabDataSize >= sizeof(Trailer) + sizeof(Node), "a slab must hold at least one object");
  static_assert(NUM_OBJECTS_PER_SLAB < kNone, "node indices are 16 bits");
  static_assert(std::is_base_of<RefCountable, T>::value, "pooled objects are counted objects");

  explicit ObjectPool(Mutex::Mode lockMode = Mutex::Mode::FollowThreadSetting) : _lock(lockMode) {}
  ~ObjectPool() override;

  // An object in its default state with this pool as manager and count 0, or null when the
  // lock cannot be taken or memory runs out. Wrap it in a counting reference.
  T* ObtainObject() override;
  void RecycleObject(RefCountable* object) override;
  uint32_t FlushCachedObjects() override;
  void PrintToStream() const override;

  // Constructed objects lying idle in the slabs.
  uint32_t GetNumCachedObjects() const;
  uint32_t GetNumSlabs() const;
  // The in-use count of each slab, in list order (slabs with free nodes come first).
  Queue<uint32_t> GetSlabLoads() const;
  // The node index of a handed-out object within its slab.
  static uint32_t GetNodeIndexOf(const T* object) { return NodeOf(object)->_index; }
  bool IsLockEnabled() const { return _lock.IsEnabled(); }

  static constexpr uint32_t MAX_POOL_SIZE = 100;

private:
  struct Slab
  {
    unsigned char _bytes[SlabDataSize];
  };

  static Trailer* TrailerOf(Slab* slab) { return reinterpret_cast<Trailer*>(slab->_bytes + kTrailerOffset); }
  static Node* NodeAt(Slab* slab, uint32_t i) { return reinterpret_cast<Node*>(slab->_bytes + i * sizeof(Node)); }
  static T* ObjectOf(Node* node) { return std::launder(reinterpret_cast<T*>(node->_storage)); }
  static Node* NodeOf(const T* object)
  {
    return reinterpret_cast<Node*>(reinterpret_cast<unsigned char*>(const_cast<T*>(object)));
  }
  static Slab* SlabOf(Node* node)
  {
    return reinterpret_cast<Slab*>(reinterpret_cast<unsigned char*>(node) - node->_index * sizeof(Node));
  }

  Slab* NewSlab();
  static void DestroySlab(Slab* slab);
  void Unlink(Slab* slab);
  void LinkAtFront(Slab* slab);
  void LinkAtBack(Slab* slab);

  Mutex _lock;
  uint32_t _curPoolSize = 0;
  uint32_t _maxPoolSize = MAX_POOL_SIZE;
  Slab* _firstSlab = nullptr;
  Slab* _lastSlab = nullptr;
};

template <typename T, uint32_t S>
ObjectPool<T, S>::~ObjectPool()
{
  Slab* slab = _firstSlab;
  while (slab != nullptr) {
    Trailer* t = TrailerOf(slab);
    if (t->_numInUse != 0) {
      std::printf("   ObjectSlab %p:  %u nodes in use\n", static_cast<void*>(slab),
                  static_cast<unsigned>(t->_numInUse));
      for (uint32_t i = 0; i < NUM_OBJECTS_PER_SLAB; ++i) {
        Node* node = NodeAt(slab, i);
        if (node->_nextFree == kNone) {
          std::printf("      %u/%u:   %s %p is possibly still in use?\n", static_cast<unsigned>(i),
                      static_cast<unsigned>(NUM_OBJECTS_PER_SLAB), typeid(T).name(),
                      static_cast<void*>(ObjectOf(node)));
        }
      }
      Crash();
    }
    Slab* next = t->_next;
    DestroySlab(slab);
    slab = next;
  }
  _firstSlab = _lastSlab = nullptr;
  _lock.Disable();
}

template <typename T, uint32_t S>
typename ObjectPool<T, S>::Slab* ObjectPool<T, S>::NewSlab()
{
  void* mem = ::operator new(sizeof(Slab), std::align_val_t(kSlabAlign), std::nothrow);
  if (mem == nullptr) {
    SetFailedMemoryRequestSize(static_cast<uint32_t>(sizeof(Slab)));
    return nullptr;
  }
  Slab* slab = static_cast<Slab*>(mem);
  for (uint32_t k = 0; k < NUM_OBJECTS_PER_SLAB; ++k) {
    Node* node = new (NodeAt(slab, k)) Node;
    new (node->_storage) T();
    node->_index = static_cast<uint16_t>(k);
    node->_nextFree = (k == 0) ? kNone : static_cast<uint16_t>(k - 1);
  }
  Trailer* t = new (TrailerOf(slab)) Trailer;
  t->_pool = this;
  t->_prev = t->_next = nullptr;
  t->_firstFree = kNone;
  t->_numInUse = 0;
  return slab;
}

template <typename T, uint32_t S>
void ObjectPool<T, S>::DestroySlab(Slab* slab)
{
  for (uint32_t k = NUM_OBJECTS_PER_SLAB; k-- > 0;) {
    ObjectOf(NodeAt(slab, k))->~T();
  }
  ::operator delete(slab, std::align_val_t(kSlabAlign));
}

template <typename T, uint32_t S>
void ObjectPool<T, S>::Unlink(Slab* slab)
{
  Trailer* t = TrailerOf(slab);
  if (t->_prev != nullptr) {
    TrailerOf(t->_prev)->_next = t->_next;
  } else {
    _firstSlab = t->_next;
  }
  if (t->_next != nullptr) {
    TrailerOf(t->_next)->_prev = t->_prev;
  } else {
    _lastSlab = t->_prev;
  }
  t->_prev = t->_next = nullptr;
}

template <typename T, uint32_t S>
void ObjectPool<T, S>::LinkAtFront(Slab* slab)
{
  Trailer* t = TrailerOf(slab);
  t->_prev = nullptr;
  t->_next = _firstSlab;
  if (_firstSlab != nullptr) {
    TrailerOf(_firstSlab)->_prev = slab;
  } else {
    _lastSlab = slab;
  }
  _firstSlab = slab;
}

template <typename T, uint32_t S>
void ObjectPool<T, S>::LinkAtBack(Slab* slab)
{
  Trailer* t = TrailerOf(slab);
  t->_next = nullptr;
  t->_prev = _lastSlab;
  if (_lastSlab != nullptr) {
    TrailerOf(_lastSlab)->_next = slab;
  } else {
    _firstSlab = slab;
  }
  _lastSlab = slab;
}

template <typename T, uint32_t S>
T* ObjectPool<T, S>::ObtainObject()
{
  if (_lock.Lock().IsError()) {
    return nullptr;
  }
  Node* node = nullptr;
  // Slabs with a free node stand before every full one, so the first slab tells.
  if (_firstSlab != nullptr && TrailerOf(_firstSlab)->_firstFree != kNone) {
    Slab* slab = _firstSlab;
    Trailer* t = TrailerOf(slab);
    node = NodeAt(slab, t->_firstFree);
    t->_firstFree = node->_nextFree;
    ++t->_numInUse;
    node->_nextFree = kNone;
    if (t->_firstFree == kNone && slab != _lastSlab) {
      Unlink(slab);
      LinkAtBack(slab);
    }
    --_curPoolSize;
  } else {
    Slab* slab = NewSlab();
    if (slab == nullptr) {
      _lock.Unlock();
      return nullptr;
    }
    Trailer* t = TrailerOf(slab);
    node = NodeAt(slab, NUM_OBJECTS_PER_SLAB - 1);
    t->_firstFree = node->_nextFree;
    t->_numInUse = 1;
    node->_nextFree = kNone;
    if (t->_firstFree != kNone) {
      LinkAtFront(slab);
    } else {
      LinkAtBack(slab);
    }
    _curPoolSize += NUM_OBJECTS_PER_SLAB - 1;
  }
  _lock.Unlock();
  T* object = ObjectOf(node);
  object->SetManager(this);
  return object;
}

template <typename T, uint32_t S>
void ObjectPool<T, S>::RecycleObject(RefCountable* rc)
{
  if (rc == nullptr) {
    return;
  }
  if (rc->GetManager() != this) {
    // Not one of ours: caching it would corrupt another pool's slab or the heap.
    Crash();
  }
  T* object = static_cast<T*>(rc);
  PooledObjectReset<T>::Reset(*object);
  object->SetManager(nullptr);

  if (_lock.Lock().IsError()) {
    return;
  }
  Node* node = NodeOf(object);
  Slab* slab = SlabOf(node);
  Trailer* t = TrailerOf(slab);
  node->_nextFree = t->_firstFree;
  t->_firstFree = node->_index;
  --t->_numInUse;
  ++_curPoolSize;
  Slab* toDestroy = nullptr;
  if (t->_numInUse == 0 && _curPoolSize > _maxPoolSize + NUM_OBJECTS_PER_SLAB) {
    Unlink(slab);
    _curPoolSize -= NUM_OBJECTS_PER_SLAB;
    toDestroy = slab;
  } else if (slab != _firstSlab) {
    Unlink(slab);
    LinkAtFront(slab);
  }
  _lock.Unlock();
  if (toDestroy != nullptr) {
    DestroySlab(toDestroy);
  }
}

template <typename T, uint32_t S>
uint32_t ObjectPool<T, S>::FlushCachedObjects()
{
  if (_lock.Lock().IsError()) {
    return 0;
  }
  Slab* toDestroy = nullptr;
  Slab* slab = _firstSlab;
  while (slab != nullptr) {
    Slab* next = TrailerOf(slab)->_next;
    if (TrailerOf(slab)->_numInUse == 0) {
      Unlink(slab);
      TrailerOf(slab)->_next = toDestroy;
      toDestroy = slab;
      _curPoolSize -= NUM_OBJECTS_PER_SLAB;
    }
    slab = next;
  }
  _lock.Unlock();
  uint32_t numDestroyed = 0;
  while (toDestroy != nullptr) {
    Slab* next = TrailerOf(toDestroy)->_next;
    DestroySlab(toDestroy);
    numDestroyed += NUM_OBJECTS_PER_SLAB;
    toDestroy = next;
  }
  return numDestroyed;
}

template <typename T, uint32_t S>
void ObjectPool<T, S>::PrintToStream() const
{
  uint32_t numSlabs = 0;
  uint32_t totalInUse = 0;
  uint32_t lightest = 0;
  uint32_t heaviest = 0;
  if (_lock.Lock().IsOK()) {
    for (Slab* slab = _firstSlab; slab != nullptr; slab = TrailerOf(slab)->_next) {
      const uint32_t inUse = TrailerOf(slab)->_numInUse;
      lightest = (numSlabs == 0 || inUse < lightest) ? inUse : lightest;
      heaviest = (inUse > heaviest) ? inUse : heaviest;
      totalInUse += inUse;
      ++numSlabs;
    }
    _lock.Unlock();
  }
  const float loading = (numSlabs > 0)
    ? static_cast<float>(totalInUse) / static_cast<float>(numSlabs * NUM_OBJECTS_PER_SLAB) * 100.0f : 0.0f;
  std::printf("ObjectPool<%s> contains %u %u-slot slabs, with %u total items in use (%.1f%% loading, %u total "
              "bytes).   LightestSlab=%u, HeaviestSlab=%u (%u bytes per item)\n",
              typeid(T).name(), static_cast<unsigned>(numSlabs), static_cast<unsigned>(NUM_OBJECTS_PER_SLAB),
              static_cast<unsigned>(totalInUse), static_cast<double>(loading),
              static_cast<unsigned>(numSlabs * SLAB_SIZE), static_cast<unsigned>(lightest),
              static_cast<unsigned>(heaviest), static_cast<unsigned>(sizeof(T)));
}

template <typename T, uint32_t S>
uint32_t ObjectPool<T, S>::GetNumCachedObjects() const
{
  MutexGuard guard(_lock);
  return _curPoolSize;
}

template <typename T, uint32_t S>
uint32_t ObjectPool<T, S>::GetNumSlabs() const
{
  MutexGuard guard(_lock);
  uint32_t n = 0;
  for (Slab* slab = _firstSlab; slab != nullptr; slab = TrailerOf(slab)->_next) {
    ++n;
  }
  return n;
}

template <typename T, uint32_t S>
Queue<uint32_t> ObjectPool<T, S>::GetSlabLoads() const
{
  MutexGuard guard(_lock);
  Queue<uint32_t> loads;
  for (Slab* slab = _firstSlab; slab != nullptr; slab = TrailerOf(slab)->_next) {
    loads.AddTail(TrailerOf(slab)->_numInUse);
  }
  return loads;
}

// The process-wide pool of a type: built on first use with its lock always on (it may be
// reached from any thread), and never destroyed, so that an object let go by a static
// destructor at exit still finds its pool. Its cached objects go when the set-up object
// flushes every pool.
template <typename T>
ObjectPool<T>& GetProcessWideObjectPool()
{
  alignas(ObjectPool<T>) static unsigned char storage[sizeof(ObjectPool<T>)];
  static ObjectPool<T>* const pool = new (storage) ObjectPool<T>(Mutex::Mode::AlwaysEnabled);
  return *pool;
}

} // namespace Brawn

#endif
