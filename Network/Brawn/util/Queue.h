// Queue<T>: the library's one sequence container, a double-ended queue held as a ring over
// one array of slots, with three slots inside the object so that short lists never touch
// the heap. GetDefaultObjectForType<T> is the per-type default value that the queue writes
// into the slots it empties and that object pools reset recycled objects to.
// Not synchronised: its owner serialises access.
#ifndef BRAWN_QUEUE_H
#define BRAWN_QUEUE_H

#include "Network/Brawn/util/BrawnDefs.h"

#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Brawn {

// One process-wide default instance per type, built on first use (thread-safe) and never
// destroyed, so that static objects torn down at exit may still reset slots to it.
template <typename T>
const T& GetDefaultObjectForType()
{
  alignas(T) static unsigned char storage[sizeof(T)];
  static const T* const _defaultObject = new (storage) T();
  return *_defaultObject;
}

template <typename T>
class Queue
{
public:
  Queue() = default;
  Queue(const Queue& rhs) { *this = rhs; }
  virtual ~Queue();

  Queue& operator=(const Queue& rhs);

  // Empties the queue; with releaseCachedBuffers a heap array is given back as well.
  void Clear(bool releaseCachedBuffers = false);

  // Makes room for numSlots items (plus extraPreallocs spare slots when storage must be
  // made); with setNumItems the item count becomes numSlots. When retOldArray is given, a
  // replaced heap array is handed to the caller to delete[] later instead of being freed.
  Status EnsureSize(uint32_t numSlots, bool setNumItems = false, uint32_t extraPreallocs = 0,
                    T** retOldArray = nullptr, bool allowShrink = false);

  // A pointer to the stored item, or null when memory ran out. An item of this very queue
  // may be passed: its value is taken before growth moves the items.
  T* AddTail(const T& item);
  T* AddTail() { return AddTail(GetDefaultObjectForType<T>()); }
  T* AddHead(const T& item);
  T* AddHead() { return AddHead(GetDefaultObjectForType<T>()); }

  Status RemoveTail();
  uint32_t RemoveTail(uint32_t numItems);
  Status RemoveItemAt(uint32_t index);
  Status ReplaceItemAt(uint32_t index, const T& item);

  T* GetItemAt(uint32_t index);
  const T* GetItemAt(uint32_t index) const;
  // The index must be below the item count: a larger one ends the process.
  T& operator[](uint32_t index);
  const T& operator[](uint32_t index) const;

  uint32_t GetNumItems() const { return _itemCount; }
  bool IsEmpty() const { return _itemCount == 0; }

  // Puts the items in consecutive slots in order, so that the head item's address can be
  // used as a plain array of GetNumItems() items.
  void Normalize();

  // The slot of an item position; used by every positional operation.
  uint32_t InternalizeIndex(uint32_t index) const;

  // The ring's shape, for callers that hand the storage on and for tests.
  uint32_t GetNumAllocatedItemSlots() const { return _queueSize; }
  uint32_t GetHeadIndex() const { return _headIndex; }
  uint32_t GetTailIndex() const { return _tailIndex; }
  bool IsUsingInlineItems() const { return _queue == _smallQueue; }

private:
  static constexpr bool kIsClassItem = std::is_class<T>::value;

  uint32_t NextIndex(uint32_t s) const { return (s + 1 == _queueSize) ? 0 : s + 1; }
  uint32_t PrevIndex(uint32_t s) const { return (s == 0) ? _queueSize - 1 : s - 1; }

  // Class items leave an emptied slot holding the default value, so that a removed
  // reference lets go of its object at once.
  static void ResetSlot(T& slot)
  {
    if constexpr (kIsClassItem) {
      slot = GetDefaultObjectForType<T>();
    }
  }

  // Moves an item into a slot holding the default value: class items by exchange (strings
  // and references are neither copied nor recounted), primitive ones by copy.
  static void MoveItem(T& dest, T& src)
  {
    if constexpr (kIsClassItem) {
      using std::swap;
      swap(dest, src);
    } else {
      dest = src;
    }
  }

  bool LiesInStorage(const T* item) const
  {
    if (_queue == nullptr) {
      return false;
    }
    const std::less<const T*> before;
    return !before(item, _queue) && before(item, _queue + _queueSize);
  }

  bool WillGrow() const { return _queue == nullptr || _queueSize < _itemCount + 1; }
  T* AddItem(const T& item, bool atHead);
  T* AddItemAux(const T& item, bool atHead);

  T _smallQueue[SMALL_QUEUE_SIZE] = {};
  T* _queue = nullptr;
  uint32_t _queueSize = 0;
  uint32_t _itemCount = 0;
  uint32_t _headIndex = 0;
  uint32_t _tailIndex = 0;
};

template <typename T>
Queue<T>::~Queue()
{
  if (_queue != _smallQueue) {
    delete[] _queue;
  }
}

template <typename T>
Queue<T>& Queue<T>::operator=(const Queue& rhs)
{
  if (this == &rhs) {
    return *this;
  }
  if (rhs._itemCount == 0) {
    Clear(true);
    return *this;
  }
  if (EnsureSize(rhs._itemCount, true).IsOK()) {
    for (uint32_t i = 0; i < rhs._itemCount; ++i) {
      (*this)[i] = rhs[i];
    }
  }
  return *this;
}

template <typename T>
void Queue<T>::Clear(bool releaseCachedBuffers)
{
  if (releaseCachedBuffers && _queue != nullptr && _queue != _smallQueue) {
    delete[] _queue;
    _queue = nullptr;
    _queueSize = 0;
    _itemCount = _headIndex = _tailIndex = 0;
    return;
  }
  if (_itemCount == 0) {
    return;
  }
  if constexpr (kIsClassItem) {
    uint32_t s = _headIndex;
    for (uint32_t i = 0; i < _itemCount; ++i) {
      ResetSlot(_queue[s]);
      s = NextIndex(s);
    }
  }
  _itemCount = _headIndex = _tailIndex = 0;
}

template <typename T>
Status Queue<T>::EnsureSize(uint32_t numSlots, bool setNumItems, uint32_t extraPreallocs,
                            T** retOldArray, bool allowShrink)
{
  if (retOldArray != nullptr) {
    *retOldArray = nullptr;
  }
  const uint64_t wanted64 = static_cast<uint64_t>(numSlots) + extraPreallocs;
  const uint32_t wanted = (wanted64 > 0xFFFFFFFFull) ? 0xFFFFFFFFu : static_cast<uint32_t>(wanted64);
  const bool needNewStorage = (_queue == nullptr)
                           || (allowShrink ? (wanted != _queueSize) : (_queueSize < numSlots));
  if (needNewStorage) {
    const uint32_t newLength = (wanted < SMALL_QUEUE_SIZE + 1) ? SMALL_QUEUE_SIZE : wanted;
    T* newStorage;
    if (wanted <= SMALL_QUEUE_SIZE && _queue != _smallQueue) {
      newStorage = _smallQueue;
    } else {
      newStorage = (static_cast<uint64_t>(newLength) * sizeof(T) > 0x7FFFFFFFFFFFull)
                 ? nullptr : new (std::nothrow) T[newLength];
      if (newStorage == nullptr) {
        const uint64_t numBytes = static_cast<uint64_t>(newLength) * sizeof(T);
        SetFailedMemoryRequestSize(numBytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(numBytes));
        return STATUS_FAILED;
      }
    }
    // Only a shrink can leave more items than the new storage holds; those are dropped.
    const uint32_t numToMove = (_itemCount < newLength) ? _itemCount : newLength;
    for (uint32_t i = 0; i < numToMove; ++i) {
      MoveItem(newStorage[i], _queue[InternalizeIndex(i)]);
    }
    T* oldStorage = _queue;
    _itemCount = numToMove;
    if (oldStorage == _smallQueue) {
      for (uint32_t i = 0; i < SMALL_QUEUE_SIZE; ++i) {
        ResetSlot(_smallQueue[i]);
      }
    } else if (oldStorage != nullptr) {
      if (retOldArray != nullptr) {
        *retOldArray = oldStorage;
      } else {
        delete[] oldStorage;
      }
    }
    _queue = newStorage;
    _queueSize = (newStorage == _smallQueue) ? SMALL_QUEUE_SIZE : newLength;
    _headIndex = 0;
    _tailIndex = (numToMove > 0) ? numToMove - 1 : 0;
  }
  if (setNumItems) {
    if (_itemCount < numSlots) {
      if (_itemCount == 0) {
        _headIndex = 0;
      }
      _itemCount = numSlots;
      const uint32_t end = (numSlots + _headIndex) % _queueSize;
      _tailIndex = ((end == 0) ? _queueSize : end) - 1;
    } else if (_itemCount > numSlots) {
      if (numSlots == 0) {
        Clear(false);
      } else {
        while (_itemCount > numSlots) {
          RemoveTail();
        }
      }
    }
  }
  return STATUS_OK;
}

template <typename T>
T* Queue<T>::AddTail(const T& item)
{
  return AddItem(item, false);
}

template <typename T>
T* Queue<T>::AddHead(const T& item)
{
  return AddItem(item, true);
}

template <typename T>
T* Queue<T>::AddItem(const T& item, bool atHead)
{
  // Growth frees the array the item lies in, so such an item is copied out first.
  if (WillGrow() && LiesInStorage(&item)) {
    const T copy(item);
    return AddItemAux(copy, atHead);
  }
  return AddItemAux(item, atHead);
}

template <typename T>
T* Queue<T>::AddItemAux(const T& item, bool atHead)
{
  if (EnsureSize(_itemCount + 1, false, _itemCount + 1).IsError()) {
    return nullptr;
  }
  if (_itemCount == 0) {
    _headIndex = _tailIndex = 0;
  } else if (atHead) {
    _headIndex = PrevIndex(_headIndex);
  } else {
    _tailIndex = NextIndex(_tailIndex);
  }
  ++_itemCount;
  T& slot = _queue[atHead ? _headIndex : _tailIndex];
  slot = item;
  return &slot;
}

template <typename T>
Status Queue<T>::RemoveTail()
{
  if (_itemCount == 0) {
    return STATUS_FAILED;
  }
  const uint32_t oldTail = _tailIndex;
  _tailIndex = PrevIndex(_tailIndex);
  --_itemCount;
  ResetSlot(_queue[oldTail]);
  return STATUS_OK;
}

template <typename T>
uint32_t Queue<T>::RemoveTail(uint32_t numItems)
{
  if (numItems >= _itemCount) {
    const uint32_t n = _itemCount;
    Clear(false);
    return n;
  }
  for (uint32_t i = 0; i < numItems; ++i) {
    RemoveTail();
  }
  return numItems;
}

template <typename T>
Status Queue<T>::RemoveItemAt(uint32_t index)
{
  if (index >= _itemCount) {
    return STATUS_FAILED;
  }
  uint32_t s = InternalizeIndex(index);
  if (index < _itemCount / 2) {
    while (s != _headIndex) {
      const uint32_t p = PrevIndex(s);
      ResetSlot(_queue[s]);
      MoveItem(_queue[s], _queue[p]);
      s = p;
    }
    ResetSlot(_queue[_headIndex]);
    _headIndex = NextIndex(_headIndex);
  } else {
    while (s != _tailIndex) {
      const uint32_t n = NextIndex(s);
      ResetSlot(_queue[s]);
      MoveItem(_queue[s], _queue[n]);
      s = n;
    }
    ResetSlot(_queue[_tailIndex]);
    _tailIndex = PrevIndex(_tailIndex);
  }
  --_itemCount;
  return STATUS_OK;
}

template <typename T>
Status Queue<T>::ReplaceItemAt(uint32_t index, const T& item)
{
  if (index >= _itemCount) {
    return STATUS_FAILED;
  }
  _queue[InternalizeIndex(index)] = item;
  return STATUS_OK;
}

template <typename T>
T* Queue<T>::GetItemAt(uint32_t index)
{
  return (index < _itemCount) ? &_queue[InternalizeIndex(index)] : nullptr;
}

template <typename T>
const T* Queue<T>::GetItemAt(uint32_t index) const
{
  return (index < _itemCount) ? &_queue[InternalizeIndex(index)] : nullptr;
}

template <typename T>
T& Queue<T>::operator[](uint32_t index)
{
  if (index >= _itemCount) {
    Crash();
  }
  return _queue[InternalizeIndex(index)];
}

template <typename T>
const T& Queue<T>::operator[](uint32_t index) const
{
  if (index >= _itemCount) {
    Crash();
  }
  return _queue[InternalizeIndex(index)];
}

template <typename T>
uint32_t Queue<T>::InternalizeIndex(uint32_t index) const
{
  // No public operation can get here with a bad position: each checks it against the item
  // count first, which never exceeds the slot count.
  if (index >= _queueSize) {
    Crash();
  }
  const uint64_t s = static_cast<uint64_t>(_headIndex) + index;
  return static_cast<uint32_t>(s % _queueSize);
}

template <typename T>
void Queue<T>::Normalize()
{
  if (_itemCount == 0 || _headIndex <= _tailIndex) {
    return;
  }
  if (2ull * _itemCount > _queueSize) {
    // Rotate the whole ring in place by the head index, one saved item per cycle.
    uint32_t moved = 0;
    for (uint32_t j = 0; moved < _queueSize; ++j) {
      T saved = T();
      MoveItem(saved, _queue[j]);
      uint32_t cur = j;
      for (;;) {
        const uint32_t next = static_cast<uint32_t>((static_cast<uint64_t>(cur) + _headIndex) % _queueSize);
        if (next == j) {
          break;
        }
        MoveItem(_queue[cur], _queue[next]);
        cur = next;
        ++moved;
      }
      MoveItem(_queue[cur], saved);
      ++moved;
    }
    _headIndex = 0;
    _tailIndex = _itemCount - 1;
  } else {
    // The gap between tail and head holds all the items: copy them there once.
    const uint32_t oldTail = _tailIndex;
    uint32_t s = _headIndex;
    for (uint32_t i = 0; i < _itemCount; ++i) {
      MoveItem(_queue[oldTail + 1 + i], _queue[s]);
      ResetSlot(_queue[s]);
      s = NextIndex(s);
    }
    _headIndex = oldTail + 1;
    _tailIndex = oldTail + _itemCount;
  }
}

} // namespace Brawn

#endif
