// Hashtable<K, V, H>: the library's associative container, an ordered hash table. Every
// entry record lives in one array as long as the table size; the buckets are chained
// through the records themselves, and a second doubly linked list keeps the iteration order
// (insertion order, unless entries are moved to the front or the table keeps itself sorted
// by value). Links are record indices only as wide as the size needs (8, 16 or 32 bits), so
// a small table costs a few bytes per entry beyond its keys and values.
// Iterators register with their table, so a walk survives removals, insertions, moves and
// growth of the table it walks. Not synchronised: one thread changes a table at a time.
#ifndef BRAWN_HASHTABLE_H
#define BRAWN_HASHTABLE_H

#include "Network/Brawn/util/BrawnDefs.h"
#include "Network/Brawn/util/HashCode.h"
#include "Network/Brawn/util/Queue.h"
#include "Network/Brawn/util/RefCount.h"
#include "Network/Brawn/util/String.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <new>
#include <thread>
#include <type_traits>
#include <utility>

namespace Brawn {

// The width of a table's record indices; at each width the all-ones value means none.
typedef uint32_t HashtableIndexWidth;
constexpr HashtableIndexWidth INDEX_WIDTH_8 = 0;
constexpr HashtableIndexWidth INDEX_WIDTH_16 = 1;
constexpr HashtableIndexWidth INDEX_WIDTH_32 = 2;

// 255 is the 8-bit none, so a table of exactly 255 records already needs 16-bit indices.
constexpr HashtableIndexWidth GetHashtableIndexWidthForSize(uint32_t tableSize)
{
  return (tableSize < 255u) ? INDEX_WIDTH_8 : ((tableSize < 65535u) ? INDEX_WIDTH_16 : INDEX_WIDTH_32);
}

// Iterator flags.
constexpr uint32_t ITERATE_BACKWARDS = 1;    // from the last entry towards the first
constexpr uint32_t ITERATE_UNREGISTERED = 2; // a read-only walk: no registration, no notifications

// Hashes a plain value by its bytes (a 32-bit key hashes its four bytes).
template <typename T>
struct PODHashFunctor
{
  static_assert(std::is_trivially_copyable<T>::value, "only plain values can be hashed by their bytes");
  uint32_t operator()(const T& key) const { return CalculateHashCode(&key, static_cast<uint32_t>(sizeof(key)), 0); }
};

// A string hashes its characters, the closing NUL not included.
struct StringHashFunctor
{
  uint32_t operator()(const String& key) const { return key.HashCode(); }
};

// A reference hashes the address of the object it names.
template <typename R>
struct RefHashFunctor
{
  uint32_t operator()(const R& key) const
  {
    const void* address = key.GetItemPointer();
    return CalculateHashCode(&address, static_cast<uint32_t>(sizeof(address)), 0);
  }
};

// The functor a table uses when none is named: bytes for plain values, characters for
// strings, addresses for references. Further key types add a specialisation.
template <typename K>
struct DefaultHashFunctor
{
  typedef PODHashFunctor<K> Type;
};
template <>
struct DefaultHashFunctor<String>
{
  typedef StringHashFunctor Type;
};
template <typename T>
struct DefaultHashFunctor<Ref<T>>
{
  typedef RefHashFunctor<Ref<T>> Type;
};
template <typename T>
struct DefaultHashFunctor<ConstRef<T>>
{
  typedef RefHashFunctor<ConstRef<T>> Type;
};

// One record of a table; I is the table's index type (uint8_t, uint16_t or uint32_t).
template <typename K, typename V, typename I>
struct HashtableEntry
{
  uint32_t _hash;   // the key's code; HASH_FREE marks a free record
  I _bucketPrev;    // bucket neighbours while in use, free-list neighbours while free
  I _bucketNext;
  I _iterPrev;      // iteration-order neighbours; none while free
  I _iterNext;
  I _slotToEntry;   // of slot s (this record's index): the record that heads bucket s when it is occupied
  I _entryToSlot;   // the slot whose _slotToEntry names this record
  K _key;
  V _value;
};

namespace HashtableDetail {

constexpr uint32_t NONE = 0xFFFFFFFFu;
constexpr uint32_t HASH_FREE = 0xFFFFFFFFu;

template <typename I>
inline uint32_t Wide(I v)
{
  return (v == static_cast<I>(~static_cast<I>(0))) ? NONE : static_cast<uint32_t>(v);
}

// The all-ones none narrows to the all-ones value of every width.
template <typename I>
inline I Narrow(uint32_t v)
{
  return static_cast<I>(v);
}

template <typename T, typename = void>
struct HasLessThan : std::false_type
{
};
template <typename T>
struct HasLessThan<T, std::void_t<decltype(std::declval<const T&>() < std::declval<const T&>())>> : std::true_type
{
};

// Moves a value into a slot whose old content is no longer wanted: class values by
// exchange (no copy, no count change), plain ones by copy.
template <typename T>
inline void MoveInto(T& dest, T& src)
{
  if constexpr (std::is_class<T>::value) {
    using std::swap;
    swap(dest, src);
  } else {
    dest = src;
  }
}

} // namespace HashtableDetail

template <typename K, typename V, typename H>
class Hashtable;

// Walks a table in its iteration order. A registered iterator (the default) is told of
// every change to the table on its thread: when its current entry is removed or moved it
// keeps showing a copy of the pair, and its next Advance continues with the entry that
// followed it; growth moves it to the same entry in the new storage; Clear detaches it.
template <typename K, typename V, typename H = typename DefaultHashFunctor<K>::Type>
class HashtableIterator
{
public:
  typedef Hashtable<K, V, H> TableType;

  HashtableIterator() = default;
  explicit HashtableIterator(const TableType& table, uint32_t flags = 0);
  ~HashtableIterator();

  HashtableIterator(const HashtableIterator&) = delete;
  HashtableIterator& operator=(const HashtableIterator&) = delete;

  bool HasCurrent() const { return _currentKey != nullptr; }
  // Both require HasCurrent().
  const K& GetKey() const { return *_currentKey; }
  const V& GetValue() const { return *_currentVal; }
  V& GetValue() { return *_currentVal; }

  void Advance();
  HashtableIterator& operator++()
  {
    Advance();
    return *this;
  }

  uint32_t GetFlags() const { return _flags; }
  bool IsRegistered() const { return _owner != nullptr && (_flags & ITERATE_UNREGISTERED) == 0; }

private:
  friend class Hashtable<K, V, H>;

  bool IsBackwards() const { return (_flags & ITERATE_BACKWARDS) != 0; }
  K* HeldKey() { return std::launder(reinterpret_cast<K*>(_heldKey)); }
  V* HeldValue() { return std::launder(reinterpret_cast<V*>(_heldValue)); }
  // True while the iterator shows its own copy of a removed or moved pair.
  bool HoldsCopy() const { return _currentKey == reinterpret_cast<const K*>(_heldKey); }
  void HoldCopy(const K& key, const V& value);
  void DropCopy();
  void ShowCurrentRecord();

  uint32_t _remap = HashtableDetail::NONE;   // the current record's index in storage being built
  uint32_t _current = HashtableDetail::NONE; // the current record's index; none when exhausted
  const K* _currentKey = nullptr;
  V* _currentVal = nullptr;
  uint32_t _flags = 0;
  HashtableIterator* _prevIter = nullptr;
  HashtableIterator* _nextIter = nullptr;
  const TableType* _owner = nullptr;
  alignas(K) unsigned char _heldKey[sizeof(K)];
  alignas(V) unsigned char _heldValue[sizeof(V)];
};

template <typename K, typename V, typename H = typename DefaultHashFunctor<K>::Type>
class Hashtable
{
public:
  typedef HashtableIterator<K, V, H> IteratorType;

  // With autoSortByValue the iteration order stays sorted by value, ascending, entries of
  // equal value in the order they got it.
  explicit Hashtable(bool autoSortByValue = false) : _autoSortByValue(autoSortByValue ? 1 : 0) {}
  Hashtable(const Hashtable& rhs) : _autoSortByValue(rhs._autoSortByValue) { CopyFrom(rhs); }
  Hashtable& operator=(const Hashtable& rhs) { return CopyFrom(rhs); }
  ~Hashtable() { Clear(true); }

  uint32_t GetNumItems() const { return _count; }
  bool IsEmpty() const { return _count == 0; }

  V* Find(const K& key);
  const V* Find(const K& key) const { return const_cast<Hashtable*>(this)->Find(key); }
  bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
  const V& GetValueOrDefault(const K& key) const;

  // Inserts or replaces. Answers the stored value, or null when no storage could be had.
  // The key and the value may be ones stored in this very table.
  V* Put(const K& key, const V& value, V* optSetPreviousValue = nullptr, bool* optReplacedPreviousValue = nullptr);
  Status Remove(const K& key, V* optSetValue = nullptr);
  Status MoveToFront(const K& key);
  void Clear(bool releaseCachedData = false);
  // Rebuilds the storage for tableSize records (never fewer than the entries it holds);
  // the order, and every registered iterator's place, stay as they were.
  Status EnsureSize(uint32_t tableSize, bool allowShrink = false);
  Hashtable& CopyFrom(const Hashtable& rhs);
  // Exchanges the contents; with swapIterators the registered iterators follow the
  // records they walk.
  void SwapContents(Hashtable& other, bool swapIterators = false);

  IteratorType GetIterator(uint32_t flags = 0) const { return IteratorType(*this, flags); }

  // The storage's shape, for tests and statistics.
  uint32_t GetTableSize() const { return _tableSize; }
  HashtableIndexWidth GetIndexWidth() const { return _indexWidth; }
  bool HasStorage() const { return _table != nullptr; }
  bool IsAutoSortByValue() const { return _autoSortByValue != 0; }
  uint32_t GetNumRegisteredIterators() const { return _iteratorCount.load(); }
  // Bytes of one record at the current index width.
  uint32_t GetRecordSize() const
  {
    return Dispatch([](auto* t) { return static_cast<uint32_t>(sizeof(*t)); });
  }

private:
  friend class HashtableIterator<K, V, H>;
  static constexpr uint32_t NONE = HashtableDetail::NONE;
  static constexpr uint32_t HASH_FREE = HashtableDetail::HASH_FREE;

  // Calls f with the record array typed for the current index width.
  template <typename F>
  decltype(auto) Dispatch(F&& f) const
  {
    switch (_indexWidth) {
    case INDEX_WIDTH_8:
      return f(static_cast<HashtableEntry<K, V, uint8_t>*>(_table));
    case INDEX_WIDTH_16:
      return f(static_cast<HashtableEntry<K, V, uint16_t>*>(_table));
    default:
      return f(static_cast<HashtableEntry<K, V, uint32_t>*>(_table));
    }
  }

  uint32_t ComputeHash(const K& key) const
  {
    const uint32_t code = _hashFunctor(key);
    return (code == HASH_FREE) ? 0 : code;
  }

  bool LiesInStorage(const void* p) const
  {
    if (_table == nullptr) {
      return false;
    }
    const unsigned char* begin = static_cast<const unsigned char*>(_table);
    const unsigned char* end = begin + static_cast<size_t>(_tableSize) * GetRecordSize();
    const std::less<const unsigned char*> before;
    const unsigned char* q = static_cast<const unsigned char*>(p);
    return !before(q, begin) && before(q, end);
  }

  template <typename E>
  uint32_t FindEntry(E* t, uint32_t code, const K& key) const;
  uint32_t PutAux(uint32_t code, const K& key, const V& value, V* optPrev, bool* optReplaced);
  Status EnsureTableAllocated();
  template <typename E>
  uint32_t InsertIntoBucket(E* t, uint32_t code);
  template <typename E>
  void UnlinkFromFreeList(E* t, uint32_t idx);
  template <typename E>
  void ReleaseEntry(E* t, uint32_t idx);
  template <typename E>
  void SwapSlotMappings(E* t, uint32_t slotA, uint32_t slotB);
  template <typename E>
  void LinkIntoIterationListAfter(E* t, uint32_t idx, uint32_t after);
  template <typename E>
  void UnlinkFromIterationList(E* t, uint32_t idx);
  template <typename E>
  void RemoveEntry(E* t, uint32_t idx, V* optValue);
  template <typename E>
  void LinkIntoIterationListSorted(E* t, uint32_t idx);
  template <typename E>
  void RepositionByValue(E* t, uint32_t idx);
  template <typename E>
  void MoveToBefore(E* t, uint32_t idx, uint32_t before);
  template <typename E>
  void LinkNewEntry(E* t, uint32_t idx)
  {
    if (_autoSortByValue != 0) {
      LinkIntoIterationListSorted(t, idx);
    } else {
      LinkIntoIterationListAfter(t, idx, _iterTail);
    }
  }
  static bool ValueLess(const V& a, const V& b)
  {
    if constexpr (HashtableDetail::HasLessThan<V>::value) {
      return a < b;
    } else {
      return false; // a value type without an order keeps insertion order
    }
  }
  void ReleaseArray();
  void RegisterIterator(IteratorType* it) const;
  void UnregisterIterator(IteratorType* it) const;
  void DetachIterators();

  // Record access by index for iterators, at whatever width the table has.
  const K* KeyAt(uint32_t idx) const
  {
    return Dispatch([idx](auto* t) -> const K* { return &t[idx]._key; });
  }
  V* ValueAt(uint32_t idx) const
  {
    return Dispatch([idx](auto* t) -> V* { return &t[idx]._value; });
  }
  uint32_t NextInOrder(uint32_t idx, bool backwards) const
  {
    return Dispatch([idx, backwards](auto* t) {
      return HashtableDetail::Wide(backwards ? t[idx]._iterPrev : t[idx]._iterNext);
    });
  }

  H _hashFunctor;
  uint32_t _count = 0;
  uint32_t _tableSize = BRAWN_HASHTABLE_DEFAULT_CAPACITY;
  HashtableIndexWidth _indexWidth = GetHashtableIndexWidthForSize(BRAWN_HASHTABLE_DEFAULT_CAPACITY);
  void* _table = nullptr;
  uint32_t _iterHead = NONE;
  uint32_t _iterTail = NONE;
  uint32_t _freeHead = NONE;
  uint8_t _autoSortByValue = 0;
  mutable IteratorType* _iterators = nullptr;
  mutable std::atomic<uint32_t> _iteratorCount{0};
  mutable std::thread::id _iteratingThread;
};

// ---------------------------------------------------------------------------------------
// Iterator

template <typename K, typename V, typename H>
HashtableIterator<K, V, H>::HashtableIterator(const TableType& table, uint32_t flags)
  : _flags(flags), _owner(&table)
{
  table.RegisterIterator(this);
  _current = IsBackwards() ? table._iterTail : table._iterHead;
  ShowCurrentRecord();
}

template <typename K, typename V, typename H>
HashtableIterator<K, V, H>::~HashtableIterator()
{
  if (_owner != nullptr && (_flags & ITERATE_UNREGISTERED) == 0) {
    _owner->UnregisterIterator(this);
  } else {
    _prevIter = _nextIter = nullptr;
  }
  DropCopy();
}

template <typename K, typename V, typename H>
void HashtableIterator<K, V, H>::Advance()
{
  if (HoldsCopy()) {
    // The current record already is the one that followed the removed or moved entry.
    DropCopy();
  } else if (_owner != nullptr && _current != HashtableDetail::NONE) {
    _current = _owner->NextInOrder(_current, IsBackwards());
  }
  ShowCurrentRecord();
}

template <typename K, typename V, typename H>
void HashtableIterator<K, V, H>::ShowCurrentRecord()
{
  if (HoldsCopy()) {
    return;
  }
  if (_owner != nullptr && _current != HashtableDetail::NONE) {
    _currentKey = _owner->KeyAt(_current);
    _currentVal = _owner->ValueAt(_current);
  } else {
    _currentKey = nullptr;
    _currentVal = nullptr;
  }
}

template <typename K, typename V, typename H>
void HashtableIterator<K, V, H>::HoldCopy(const K& key, const V& value)
{
  if (HoldsCopy()) {
    return;
  }
  new (_heldKey) K(key);
  new (_heldValue) V(value);
  _currentKey = HeldKey();
  _currentVal = HeldValue();
}

template <typename K, typename V, typename H>
void HashtableIterator<K, V, H>::DropCopy()
{
  if (!HoldsCopy()) {
    return;
  }
  HeldKey()->~K();
  HeldValue()->~V();
  _currentKey = nullptr;
  _currentVal = nullptr;
}

// ---------------------------------------------------------------------------------------
// Iterator registration

template <typename K, typename V, typename H>
void Hashtable<K, V, H>::RegisterIterator(IteratorType* it) const
{
  if ((it->_flags & ITERATE_UNREGISTERED) != 0) {
    return;
  }
  const std::thread::id self = std::this_thread::get_id();
  if (_iteratorCount.fetch_add(1) == 0) {
    _iteratingThread = self;
  } else if (_iteratingThread != self) {
    // Another thread walks this table: this walk must be read-only and goes unnotified.
    _iteratorCount.fetch_sub(1);
    it->_flags |= ITERATE_UNREGISTERED;
    return;
  }
  it->_prevIter = nullptr;
  it->_nextIter = _iterators;
  if (_iterators != nullptr) {
    _iterators->_prevIter = it;
  }
  _iterators = it;
}

template <typename K, typename V, typename H>
void Hashtable<K, V, H>::UnregisterIterator(IteratorType* it) const
{
  if (it->_prevIter != nullptr) {
    it->_prevIter->_nextIter = it->_nextIter;
  } else if (_iterators == it) {
    _iterators = it->_nextIter;
  }
  if (it->_nextIter != nullptr) {
    it->_nextIter->_prevIter = it->_prevIter;
  }
  it->_prevIter = it->_nextIter = nullptr;
  // The thread stays tied to the table while any of its iterators is registered, so that a
  // nested walk begun after the first one ended is still notified of changes.
  if (_iteratorCount.fetch_sub(1) == 1) {
    _iteratingThread = std::thread::id();
  }
  it->_owner = nullptr;
}

template <typename K, typename V, typename H>
void Hashtable<K, V, H>::DetachIterators()
{
  while (_iterators != nullptr) {
    IteratorType* it = _iterators;
    UnregisterIterator(it);
    it->_current = NONE;
    it->DropCopy();
    it->ShowCurrentRecord();
  }
}

// ---------------------------------------------------------------------------------------
// Lookup and insertion

template <typename K, typename V, typename H>
template <typename E>
uint32_t Hashtable<K, V, H>::FindEntry(E* t, uint32_t code, const K& key) const
{
  using HashtableDetail::Wide;
  if (_count == 0) {
    return NONE;
  }
  const uint32_t s = code % _tableSize;
  const uint32_t r = Wide(t[s]._slotToEntry);
  // Slot s is occupied only when the record it names is in use and belongs to it.
  if (t[r]._hash == HASH_FREE || t[r]._hash % _tableSize != s) {
    return NONE;
  }
  for (uint32_t i = r; i != NONE; i = Wide(t[i]._bucketNext)) {
    if (t[i]._hash == code && t[i]._key == key) {
      return i;
    }
  }
  return NONE;
}

template <typename K, typename V, typename H>
V* Hashtable<K, V, H>::Find(const K& key)
{
  if (_count == 0) {
    return nullptr;
  }
  const uint32_t code = ComputeHash(key);
  return Dispatch([&](auto* t) -> V* {
    const uint32_t idx = FindEntry(t, code, key);
    return (idx == NONE) ? nullptr : &t[idx]._value;
  });
}

template <typename K, typename V, typename H>
const V& Hashtable<K, V, H>::GetValueOrDefault(const K& key) const
{
  const V* v = Find(key);
  return (v != nullptr) ? *v : GetDefaultObjectForType<V>();
}

template <typename K, typename V, typename H>
Status Hashtable<K, V, H>::EnsureTableAllocated()
{
  if (_table != nullptr) {
    return STATUS_OK;
  }
  return Dispatch([this](auto* nothing) {
    using E = std::remove_pointer_t<decltype(nothing)>;
    using I = decltype(E::_iterNext);
    using HashtableDetail::Narrow;
    E* t = new (std::nothrow) E[_tableSize];
    if (t == nullptr) {
      const uint64_t numBytes = static_cast<uint64_t>(_tableSize) * sizeof(E);
      SetFailedMemoryRequestSize(numBytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(numBytes));
      return STATUS_FAILED;
    }
    for (uint32_t i = 0; i < _tableSize; ++i) {
      E& e = t[i];
      e._hash = HASH_FREE;
      e._bucketPrev = Narrow<I>((i == 0) ? NONE : i - 1);
      e._bucketNext = Narrow<I>((i + 1 == _tableSize) ? NONE : i + 1);
      e._iterPrev = e._iterNext = Narrow<I>(NONE);
      e._slotToEntry = e._entryToSlot = Narrow<I>(i);
    }
    _table = t;
    _freeHead = 0;
    return STATUS_OK;
  });
}

template <typename K, typename V, typename H>
template <typename E>
void Hashtable<K, V, H>::UnlinkFromFreeList(E* t, uint32_t idx)
{
  using I = decltype(E::_iterNext);
  using HashtableDetail::Narrow;
  using HashtableDetail::Wide;
  E& e = t[idx];
  const uint32_t prev = Wide(e._bucketPrev);
  const uint32_t next = Wide(e._bucketNext);
  if (prev != NONE) {
    t[prev]._bucketNext = e._bucketNext;
  }
  if (next != NONE) {
    t[next]._bucketPrev = e._bucketPrev;
  }
  if (_freeHead == idx) {
    _freeHead = next;
  }
  e._bucketPrev = e._bucketNext = Narrow<I>(NONE);
}

template <typename K, typename V, typename H>
template <typename E>
void Hashtable<K, V, H>::SwapSlotMappings(E* t, uint32_t slotA, uint32_t slotB)
{
  using I = decltype(E::_iterNext);
  using HashtableDetail::Narrow;
  using HashtableDetail::Wide;
  std::swap(t[slotA]._slotToEntry, t[slotB]._slotToEntry);
  t[Wide(t[slotA]._slotToEntry)]._entryToSlot = Narrow<I>(slotA);
  t[Wide(t[slotB]._slotToEntry)]._entryToSlot = Narrow<I>(slotB);
}

// Takes a free record for a new entry of the code's bucket and chains it in; the caller
// stores key and value. Needs a free record.
template <typename K, typename V, typename H>
template <typename E>
uint32_t Hashtable<K, V, H>::InsertIntoBucket(E* t, uint32_t code)
{
  using I = decltype(E::_iterNext);
  using HashtableDetail::Narrow;
  using HashtableDetail::Wide;
  const uint32_t s = code % _tableSize;
  const uint32_t r = Wide(t[s]._slotToEntry);
  uint32_t taken;
  if (t[r]._hash == HASH_FREE) {
    taken = r;
    UnlinkFromFreeList(t, taken);
  } else if (t[r]._hash % _tableSize == s) {
    // An occupied bucket: the new entry goes second, behind the unchanged head.
    taken = _freeHead;
    UnlinkFromFreeList(t, taken);
    const uint32_t next = Wide(t[r]._bucketNext);
    t[taken]._bucketPrev = Narrow<I>(r);
    t[taken]._bucketNext = Narrow<I>(next);
    if (next != NONE) {
      t[next]._bucketPrev = Narrow<I>(taken);
    }
    t[r]._bucketNext = Narrow<I>(taken);
  } else {
    // Slot s names a record of another bucket: give slot s the free record instead, and
    // the free record's old slot (left empty) the other one.
    taken = _freeHead;
    SwapSlotMappings(t, Wide(t[r]._entryToSlot), Wide(t[taken]._entryToSlot));
    UnlinkFromFreeList(t, taken);
  }
  t[taken]._hash = code;
  return taken;
}

template <typename K, typename V, typename H>
uint32_t Hashtable<K, V, H>::PutAux(uint32_t code, const K& key, const V& value, V* optPrev, bool* optReplaced)
{
  if (optReplaced != nullptr) {
    *optReplaced = false;
  }
  for (;;) {
    if (EnsureTableAllocated().IsError()) {
      return NONE;
    }
    const uint32_t found = Dispatch([&](auto* t) {
      const uint32_t idx = FindEntry(t, code, key);
      if (idx != NONE) {
        V& stored = t[idx]._value;
        if (optPrev != nullptr) {
          const V incoming(value); // the output may be the very value passed in
          *optPrev = stored;
          stored = incoming;
        } else {
          stored = value;
        }
        if (optReplaced != nullptr) {
          *optReplaced = true;
        }
        if (_autoSortByValue != 0) {
          RepositionByValue(t, idx);
        }
      }
      return idx;
    });
    if (found != NONE) {
      return found;
    }
    if (_count < _tableSize) {
      break;
    }
    // Growth rebuilds the storage that the key or the value may lie in.
    if (LiesInStorage(&key) || LiesInStorage(&value)) {
      const K keyCopy(key);
      const V valueCopy(value);
      return PutAux(code, keyCopy, valueCopy, optPrev, optReplaced);
    }
    const uint64_t doubled = 2ull * _count;
    if (EnsureSize(doubled >= NONE ? NONE - 1 : static_cast<uint32_t>(doubled), false).IsError()
        || _count == _tableSize) {
      return NONE;
    }
  }
  return Dispatch([&](auto* t) {
    const uint32_t idx = InsertIntoBucket(t, code);
    t[idx]._key = key;
    t[idx]._value = value;
    LinkNewEntry(t, idx);
    ++_count;
    return idx;
  });
}

template <typename K, typename V, typename H>
V* Hashtable<K, V, H>::Put(const K& key, const V& value, V* optSetPreviousValue, bool* optReplacedPreviousValue)
{
  const uint32_t idx = PutAux(ComputeHash(key), key, value, optSetPreviousValue, optReplacedPreviousValue);
  if (idx == NONE) {
    return nullptr;
  }
  return ValueAt(idx);
}

} // namespace Brawn

// The iteration order, removal and storage members.
#include "Network/Brawn/util/Hashtable-inl.h"

#endif
