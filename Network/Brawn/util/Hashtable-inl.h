// Hashtable's members that reorder, remove and re-store entries: the iteration list
// (links, moves to the front or back, the sort by value), removal of one entry or all,
// and the storage's size, copies and exchange. Included by Hashtable.h at its end, after
// the class and its lookup and insertion members.
#ifndef BRAWN_HASHTABLE_INL_H
#define BRAWN_HASHTABLE_INL_H

#include "Network/Brawn/util/Hashtable.h"

namespace Brawn {

// ---------------------------------------------------------------------------------------
// Iteration order

template <typename K, typename V, typename H>
template <typename E>
void Hashtable<K, V, H>::LinkIntoIterationListAfter(E* t, uint32_t idx, uint32_t after)
{
  using I = decltype(E::_iterNext);
  using HashtableDetail::Narrow;
  using HashtableDetail::Wide;
  const uint32_t next = (after == NONE) ? _iterHead : Wide(t[after]._iterNext);
  t[idx]._iterPrev = Narrow<I>(after);
  t[idx]._iterNext = Narrow<I>(next);
  if (after == NONE) {
    _iterHead = idx;
  } else {
    t[after]._iterNext = Narrow<I>(idx);
  }
  if (next == NONE) {
    _iterTail = idx;
  } else {
    t[next]._iterPrev = Narrow<I>(idx);
  }
}

template <typename K, typename V, typename H>
template <typename E>
void Hashtable<K, V, H>::UnlinkFromIterationList(E* t, uint32_t idx)
{
  using I = decltype(E::_iterNext);
  using HashtableDetail::Narrow;
  using HashtableDetail::Wide;
  const uint32_t prev = Wide(t[idx]._iterPrev);
  const uint32_t next = Wide(t[idx]._iterNext);
  for (IteratorType* it = _iterators; it != nullptr; it = it->_nextIter) {
    if (it->_current == idx) {
      it->HoldCopy(t[idx]._key, t[idx]._value);
      it->_current = it->IsBackwards() ? prev : next;
    }
  }
  if (prev == NONE) {
    _iterHead = next;
  } else {
    t[prev]._iterNext = Narrow<I>(next);
  }
  if (next == NONE) {
    _iterTail = prev;
  } else {
    t[next]._iterPrev = Narrow<I>(prev);
  }
  t[idx]._iterPrev = t[idx]._iterNext = Narrow<I>(NONE);
}

template <typename K, typename V, typename H>
template <typename E>
void Hashtable<K, V, H>::LinkIntoIterationListSorted(E* t, uint32_t idx)
{
  using HashtableDetail::Wide;
  const V& v = t[idx]._value;
  if (_iterHead == NONE || ValueLess(v, t[_iterHead]._value)) {
    LinkIntoIterationListAfter(t, idx, NONE);
  } else if (!ValueLess(v, t[_iterTail]._value)) {
    LinkIntoIterationListAfter(t, idx, _iterTail);
  } else {
    // Just before the first entry of greater value, so that equal values keep their order.
    uint32_t r = _iterHead;
    while (r != NONE && !ValueLess(v, t[r]._value)) {
      r = Wide(t[r]._iterNext);
    }
    LinkIntoIterationListAfter(t, idx, (r == NONE) ? _iterTail : Wide(t[r]._iterPrev));
  }
}

template <typename K, typename V, typename H>
template <typename E>
void Hashtable<K, V, H>::MoveToBefore(E* t, uint32_t idx, uint32_t before)
{
  using HashtableDetail::Wide;
  if (before == idx || (before != NONE && Wide(t[idx]._iterNext) == before) || (before == NONE && _iterTail == idx)) {
    return;
  }
  UnlinkFromIterationList(t, idx);
  LinkIntoIterationListAfter(t, idx, (before == NONE) ? _iterTail : Wide(t[before]._iterPrev));
}

template <typename K, typename V, typename H>
template <typename E>
void Hashtable<K, V, H>::RepositionByValue(E* t, uint32_t idx)
{
  using HashtableDetail::Wide;
  const V& v = t[idx]._value;
  const uint32_t prev = Wide(t[idx]._iterPrev);
  const uint32_t next = Wide(t[idx]._iterNext);
  if (prev != NONE && ValueLess(v, t[prev]._value)) {
    // Towards the front, past every predecessor of greater value.
    uint32_t p = prev;
    while (p != NONE && ValueLess(v, t[p]._value)) {
      p = Wide(t[p]._iterPrev);
    }
    MoveToBefore(t, idx, (p == NONE) ? _iterHead : Wide(t[p]._iterNext));
  } else if (next != NONE && ValueLess(t[next]._value, v)) {
    // Towards the back, past every successor of smaller value.
    uint32_t n = next;
    while (n != NONE && ValueLess(t[n]._value, v)) {
      n = Wide(t[n]._iterNext);
    }
    MoveToBefore(t, idx, n);
  }
}

template <typename K, typename V, typename H>
Status Hashtable<K, V, H>::MoveToFront(const K& key)
{
  if (_count == 0) {
    return STATUS_FAILED;
  }
  const uint32_t code = ComputeHash(key);
  return Dispatch([&](auto* t) {
    const uint32_t idx = FindEntry(t, code, key);
    if (idx == NONE) {
      return STATUS_FAILED;
    }
    if (HashtableDetail::Wide(t[idx]._iterPrev) != NONE) {
      UnlinkFromIterationList(t, idx);
      LinkIntoIterationListAfter(t, idx, NONE);
    }
    return STATUS_OK;
  });
}

// ---------------------------------------------------------------------------------------
// Removal

template <typename K, typename V, typename H>
template <typename E>
void Hashtable<K, V, H>::ReleaseEntry(E* t, uint32_t idx)
{
  using I = decltype(E::_iterNext);
  using HashtableDetail::Narrow;
  E& e = t[idx];
  e._bucketPrev = Narrow<I>(NONE);
  e._iterPrev = e._iterNext = Narrow<I>(NONE);
  e._bucketNext = Narrow<I>(_freeHead);
  if (_freeHead != NONE) {
    t[_freeHead]._bucketPrev = Narrow<I>(idx);
  }
  _freeHead = idx;
  e._hash = HASH_FREE;
  // A free record holds no reference, buffer or other resource.
  if constexpr (std::is_class<K>::value) {
    e._key = GetDefaultObjectForType<K>();
  }
  if constexpr (std::is_class<V>::value) {
    e._value = GetDefaultObjectForType<V>();
  }
}

template <typename K, typename V, typename H>
template <typename E>
void Hashtable<K, V, H>::RemoveEntry(E* t, uint32_t idx, V* optValue)
{
  using I = decltype(E::_iterNext);
  using HashtableDetail::Narrow;
  using HashtableDetail::Wide;
  UnlinkFromIterationList(t, idx);
  if (optValue != nullptr) {
    *optValue = t[idx]._value;
  }
  const uint32_t prev = Wide(t[idx]._bucketPrev);
  const uint32_t next = Wide(t[idx]._bucketNext);
  if (prev != NONE) {
    t[prev]._bucketNext = Narrow<I>(next);
    if (next != NONE) {
      t[next]._bucketPrev = Narrow<I>(prev);
    }
  } else if (next != NONE) {
    // The removed record headed its bucket: its successor takes over the slot.
    t[next]._bucketPrev = Narrow<I>(NONE);
    SwapSlotMappings(t, Wide(t[idx]._entryToSlot), Wide(t[next]._entryToSlot));
  }
  --_count;
  ReleaseEntry(t, idx);
}

template <typename K, typename V, typename H>
Status Hashtable<K, V, H>::Remove(const K& key, V* optSetValue)
{
  if (_count == 0) {
    return STATUS_FAILED;
  }
  const uint32_t code = ComputeHash(key);
  return Dispatch([&](auto* t) {
    const uint32_t idx = FindEntry(t, code, key);
    if (idx == NONE) {
      return STATUS_FAILED;
    }
    RemoveEntry(t, idx, optSetValue);
    return STATUS_OK;
  });
}

template <typename K, typename V, typename H>
void Hashtable<K, V, H>::ReleaseArray()
{
  void* old = _table;
  const HashtableIndexWidth oldWidth = _indexWidth;
  // The table is empty before the records die, in case a value's destructor looks at it.
  _table = nullptr;
  _count = 0;
  _tableSize = BRAWN_HASHTABLE_DEFAULT_CAPACITY;
  _indexWidth = GetHashtableIndexWidthForSize(_tableSize);
  _iterHead = _iterTail = _freeHead = NONE;
  switch (oldWidth) {
  case INDEX_WIDTH_8:
    delete[] static_cast<HashtableEntry<K, V, uint8_t>*>(old);
    break;
  case INDEX_WIDTH_16:
    delete[] static_cast<HashtableEntry<K, V, uint16_t>*>(old);
    break;
  default:
    delete[] static_cast<HashtableEntry<K, V, uint32_t>*>(old);
    break;
  }
}

template <typename K, typename V, typename H>
void Hashtable<K, V, H>::Clear(bool releaseCachedData)
{
  DetachIterators();
  if (releaseCachedData) {
    ReleaseArray();
    return;
  }
  if (_count > 0) {
    Dispatch([this](auto* t) {
      while (_iterHead != NONE) {
        RemoveEntry(t, _iterHead, nullptr);
      }
    });
  }
}

// ---------------------------------------------------------------------------------------
// Storage size, copies and exchange

template <typename K, typename V, typename H>
Status Hashtable<K, V, H>::EnsureSize(uint32_t tableSize, bool allowShrink)
{
  const uint32_t target = (allowShrink || tableSize > _tableSize) ? tableSize : _tableSize;
  const uint32_t newSize = (target > _count) ? target : _count;
  if (newSize == _tableSize) {
    return STATUS_OK;
  }
  if (newSize == 0) {
    Clear(true);
    return STATUS_OK;
  }
  if (newSize == NONE) {
    // At 32-bit width the last index would read as none.
    return STATUS_FAILED;
  }
  Hashtable scratch(false);
  scratch._tableSize = newSize;
  scratch._indexWidth = GetHashtableIndexWidthForSize(newSize);
  if (_count > 0 && scratch.EnsureTableAllocated().IsError()) {
    return STATUS_FAILED;
  }
  for (IteratorType* it = _iterators; it != nullptr; it = it->_nextIter) {
    it->_remap = NONE;
  }
  // Past the allocation nothing can fail, so the records are moved, not copied; the order
  // is kept by appending each in turn.
  Dispatch([&](auto* t) {
    for (uint32_t i = _iterHead; i != NONE; i = HashtableDetail::Wide(t[i]._iterNext)) {
      const uint32_t r = scratch.Dispatch([&](auto* s) {
        const uint32_t j = scratch.InsertIntoBucket(s, t[i]._hash);
        HashtableDetail::MoveInto(s[j]._key, t[i]._key);
        HashtableDetail::MoveInto(s[j]._value, t[i]._value);
        scratch.LinkIntoIterationListAfter(s, j, scratch._iterTail);
        ++scratch._count;
        return j;
      });
      for (IteratorType* it = _iterators; it != nullptr; it = it->_nextIter) {
        if (it->_current == i) {
          it->_remap = r;
        }
      }
    }
  });
  std::swap(_count, scratch._count);
  std::swap(_tableSize, scratch._tableSize);
  std::swap(_indexWidth, scratch._indexWidth);
  std::swap(_table, scratch._table);
  std::swap(_iterHead, scratch._iterHead);
  std::swap(_iterTail, scratch._iterTail);
  std::swap(_freeHead, scratch._freeHead);
  for (IteratorType* it = _iterators; it != nullptr; it = it->_nextIter) {
    it->_current = it->_remap;
    it->ShowCurrentRecord();
  }
  return STATUS_OK;
}

template <typename K, typename V, typename H>
Hashtable<K, V, H>& Hashtable<K, V, H>::CopyFrom(const Hashtable& rhs)
{
  if (&rhs == this) {
    return *this;
  }
  // A grown table gives its storage back when emptied by copying.
  Clear(rhs._count == 0 && _tableSize > BRAWN_HASHTABLE_DEFAULT_CAPACITY);
  if (rhs._count == 0) {
    return *this;
  }
  if (EnsureSize(rhs._count + _count, false).IsError() || EnsureTableAllocated().IsError()) {
    return *this;
  }
  rhs.Dispatch([&](auto* src) {
    Dispatch([&](auto* dst) {
      for (uint32_t i = rhs._iterHead; i != NONE; i = HashtableDetail::Wide(src[i]._iterNext)) {
        const uint32_t code = src[i]._hash;
        const uint32_t found = FindEntry(dst, code, src[i]._key);
        if (found != NONE) {
          dst[found]._value = src[i]._value;
          continue;
        }
        const uint32_t j = InsertIntoBucket(dst, code);
        dst[j]._key = src[i]._key;
        dst[j]._value = src[i]._value;
        LinkNewEntry(dst, j);
        ++_count;
      }
    });
  });
  return *this;
}

template <typename K, typename V, typename H>
void Hashtable<K, V, H>::SwapContents(Hashtable& other, bool swapIterators)
{
  if (&other == this) {
    return;
  }
  std::swap(_count, other._count);
  std::swap(_tableSize, other._tableSize);
  std::swap(_indexWidth, other._indexWidth);
  std::swap(_table, other._table);
  std::swap(_iterHead, other._iterHead);
  std::swap(_iterTail, other._iterTail);
  std::swap(_freeHead, other._freeHead);
  std::swap(_autoSortByValue, other._autoSortByValue);
  if (swapIterators) {
    std::swap(_iterators, other._iterators);
    const uint32_t mine = _iteratorCount.exchange(other._iteratorCount.load());
    other._iteratorCount.store(mine);
    std::swap(_iteratingThread, other._iteratingThread);
    for (IteratorType* it = _iterators; it != nullptr; it = it->_nextIter) {
      it->_owner = this;
    }
    for (IteratorType* it = other._iterators; it != nullptr; it = it->_nextIter) {
      it->_owner = &other;
    }
  }
}

} // namespace Brawn

#endif
