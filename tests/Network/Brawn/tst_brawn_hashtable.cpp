// Hashtable<K, V, H>: lookups through shared buckets, the sizes and index widths of the
// storage, growth, removal, the iteration order and its changes, automatic ordering by
// value, copies and exchanges, and iterators walking a table that changes under them.
// A test functor that answers the key itself as its code places entries in chosen buckets.
#include "Network/Brawn/util/Hashtable.h"
#include "Network/Brawn/util/RefCount.h"
#include "Network/Brawn/util/String.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace Brawn;

namespace {

// The key is its own code: key k lands in slot k modulo the table size.
struct IdentityHash
{
  uint32_t operator()(uint32_t key) const { return key; }
};

typedef Hashtable<uint32_t, int32_t, IdentityHash> IdTable;
typedef Hashtable<String, int32_t> NameTable;

class CountedBrawnHashtable : public RefCountable
{
public:
  explicit CountedBrawnHashtable(int* live) : _live(live) { ++*_live; }
  ~CountedBrawnHashtable() override { --*_live; }

private:
  int* _live;
};

// The keys in iteration order, walked without registration.
template <typename K, typename V, typename H>
std::vector<K> Keys(const Hashtable<K, V, H>& table, uint32_t flags = 0)
{
  std::vector<K> keys;
  for (HashtableIterator<K, V, H> it(table, flags | ITERATE_UNREGISTERED); it.HasCurrent(); it.Advance()) {
    keys.push_back(it.GetKey());
  }
  return keys;
}

std::string Joined(const NameTable& table, uint32_t flags = 0)
{
  std::string s;
  for (const String& k : Keys(table, flags)) {
    s += k.Cstr();
  }
  return s;
}

// A table holding a..(a + count - 1), each under its position.
void FillNames(NameTable& table, int count, char first = 'a')
{
  for (int i = 0; i < count; ++i) {
    const char name[2] = {static_cast<char>(first + i), '\0'};
    QVERIFY(table.Put(name, i) != nullptr);
  }
}

} // namespace

Q_DECLARE_METATYPE(std::vector<uint32_t>)

class TestBrawnHashtable : public QObject
{
  Q_OBJECT

private slots:
  void putFindReplaceAndRemove();
  void keysOfEveryFunctor();
  void codeOfAllOnesIsStoredAsZero();
  void sharedBucketsStayFindable_data();
  void sharedBucketsStayFindable();
  void growthDoublesOnlyForNewKeys();
  void indexWidthFollowsTheSize_data();
  void indexWidthFollowsTheSize();
  void fullTablesAtTheWidthBoundaries_data();
  void fullTablesAtTheWidthBoundaries();
  void putOfKeysAndValuesStoredInTheTable();
  void removedEntriesLetGoOfTheirValues();
  void ensureSize_data();
  void ensureSize();
  void copyFrom();
  void moveToFront();
  void automaticOrderingByValue();
  void changesDuringAWalk_data();
  void changesDuringAWalk();
  void clearAndDestructionDetachIterators();
  void walksOnOtherThreadsGoUnregistered();
  void nestedWalkAfterTheFirstEnded();
  void swapContents();
  void matchesAPlainModelUnderRandomChanges();
};

void TestBrawnHashtable::putFindReplaceAndRemove()
{
  NameTable t;
  QCOMPARE(t.GetNumItems(), 0u);
  QVERIFY(!t.HasStorage());
  QVERIFY(t.Find("x") == nullptr);
  QCOMPARE(t.Remove("x"), STATUS_FAILED);

  bool replaced = true;
  int32_t* stored = t.Put("alpha", 1, nullptr, &replaced);
  QVERIFY(stored != nullptr);
  QCOMPARE(*stored, 1);
  QVERIFY(!replaced);
  QVERIFY(t.HasStorage());
  t.Put("beta", 2);

  int32_t previous = 0;
  t.Put("alpha", 10, &previous, &replaced);
  QVERIFY(replaced);
  QCOMPARE(previous, 1);
  QCOMPARE(*t.Find("alpha"), 10);
  QCOMPARE(t.GetNumItems(), 2u);
  // A replaced value keeps its entry's place.
  QCOMPARE(Joined(t), std::string("alphabeta"));

  // The output of the previous value may be the very value passed in.
  int32_t v = 20;
  t.Put("beta", v, &v);
  QCOMPARE(v, 2);
  QCOMPARE(*t.Find("beta"), 20);

  QCOMPARE(t.GetValueOrDefault("beta"), 20);
  QCOMPARE(t.GetValueOrDefault("gamma"), 0);

  int32_t removed = 0;
  QCOMPARE(t.Remove("alpha", &removed), STATUS_OK);
  QCOMPARE(removed, 10);
  QVERIFY(t.Find("alpha") == nullptr);
  QCOMPARE(t.Remove("alpha"), STATUS_FAILED);
  QCOMPARE(t.GetNumItems(), 1u);
  QVERIFY(t.ContainsKey("beta"));
}

void TestBrawnHashtable::keysOfEveryFunctor()
{
  // Strings hash their characters without the closing NUL; plain values their bytes;
  // references the address of their object.
  const String s("device-7");
  QCOMPARE(StringHashFunctor()(s), CalculateHashCode("device-7", 8, 0));
  const uint32_t four = 0x01020304u;
  QCOMPARE(PODHashFunctor<uint32_t>()(four), CalculateHashCode(&four, 4, 0));

  int live = 0;
  {
    Ref<CountedBrawnHashtable> a(new CountedBrawnHashtable(&live));
    Ref<CountedBrawnHashtable> b(new CountedBrawnHashtable(&live));
    const void* address = a.GetItemPointer();
    QCOMPARE(RefHashFunctor<Ref<CountedBrawnHashtable>>()(a), CalculateHashCode(&address, 8, 0));

    Hashtable<Ref<CountedBrawnHashtable>, int32_t> byObject(true);
    byObject.Put(a, 5);
    byObject.Put(b, 1);
    QCOMPARE(*byObject.Find(a), 5);
    QCOMPARE(*byObject.Find(Ref<CountedBrawnHashtable>(b)), 1);
    QCOMPARE(a->GetRefCount(), 2);
    QVERIFY(byObject.Find(Ref<CountedBrawnHashtable>()) == nullptr);
    QCOMPARE(Keys(byObject).front(), b);

    Hashtable<uint32_t, uint64_t> modes;
    modes.Put(3u, 30ull);
    modes.Put(0u, 1ull);
    QCOMPARE(*modes.Find(3u), 30ull);
    QCOMPARE(*modes.Find(0u), 1ull);
  }
  QCOMPARE(live, 0);
}

void TestBrawnHashtable::codeOfAllOnesIsStoredAsZero()
{
  // All bits set marks a free record, so that code becomes 0 and shares slot 0.
  IdTable t;
  t.Put(0xFFFFFFFFu, 1);
  t.Put(0u, 2);
  t.Put(7u, 3);
  QCOMPARE(*t.Find(0xFFFFFFFFu), 1);
  QCOMPARE(*t.Find(0u), 2);
  QCOMPARE(*t.Find(7u), 3);
  QCOMPARE(t.Remove(0u), STATUS_OK);
  QCOMPARE(*t.Find(0xFFFFFFFFu), 1);
  QCOMPARE(t.Remove(0xFFFFFFFFu), STATUS_OK);
  QVERIFY(t.Find(0xFFFFFFFFu) == nullptr);
  QCOMPARE(*t.Find(7u), 3);
}

void TestBrawnHashtable::sharedBucketsStayFindable_data()
{
  // Keys with the identity code in a table of 7: 0, 7, 14 share slot 0; 1 and 8 slot 1.
  // Each row puts the keys in order, removes some, and then looks every key up.
  QTest::addColumn<std::vector<uint32_t>>("puts");
  QTest::addColumn<std::vector<uint32_t>>("removes");

  QTest::newRow("head of a two-entry bucket removed") << std::vector<uint32_t>{0, 7} << std::vector<uint32_t>{0};
  QTest::newRow("second of a bucket removed") << std::vector<uint32_t>{0, 7} << std::vector<uint32_t>{7};
  QTest::newRow("middle of three removed") << std::vector<uint32_t>{0, 7, 14} << std::vector<uint32_t>{14};
  QTest::newRow("head then its successor removed") << std::vector<uint32_t>{0, 7, 14} << std::vector<uint32_t>{0, 14};
  // Key 8 lands on slot 1, whose record (taken by key 1's neighbour bucket) belongs to
  // slot 0's chain: the slot is handed a free record instead.
  QTest::newRow("slot taken over from another bucket") << std::vector<uint32_t>{0, 7, 14, 1, 8, 2}
                                                       << std::vector<uint32_t>{7, 1};
  QTest::newRow("every entry removed") << std::vector<uint32_t>{0, 7, 1, 8, 3, 10, 6}
                                       << std::vector<uint32_t>{0, 7, 1, 8, 3, 10, 6};
  QTest::newRow("removed and put again") << std::vector<uint32_t>{3, 10, 17, 4} << std::vector<uint32_t>{10, 3};
}

void TestBrawnHashtable::sharedBucketsStayFindable()
{
  QFETCH(std::vector<uint32_t>, puts);
  QFETCH(std::vector<uint32_t>, removes);
  IdTable t;
  for (uint32_t k : puts) {
    t.Put(k, static_cast<int32_t>(k) + 100);
  }
  QCOMPARE(t.GetTableSize(), 7u);
  for (uint32_t k : removes) {
    QCOMPARE(t.Remove(k), STATUS_OK);
  }
  std::vector<uint32_t> expectedOrder;
  for (uint32_t k : puts) {
    const bool gone = std::find(removes.begin(), removes.end(), k) != removes.end();
    const int32_t* v = t.Find(k);
    QCOMPARE(v == nullptr, gone);
    if (!gone) {
      QCOMPARE(*v, static_cast<int32_t>(k) + 100);
      expectedOrder.push_back(k);
    }
  }
  QCOMPARE(t.GetNumItems(), static_cast<uint32_t>(expectedOrder.size()));
  QCOMPARE(Keys(t), expectedOrder);
  // The freed records serve new keys of any bucket.
  for (uint32_t k : removes) {
    t.Put(k + 21, 1);
    QVERIFY(t.Find(k + 21) != nullptr);
  }
  QCOMPARE(t.GetTableSize(), 7u);
}

void TestBrawnHashtable::growthDoublesOnlyForNewKeys()
{
  NameTable t;
  QCOMPARE(t.GetTableSize(), 7u);
  QCOMPARE(t.GetIndexWidth(), INDEX_WIDTH_8);
  FillNames(t, 7);
  QCOMPARE(t.GetTableSize(), 7u);
  t.Put("c", 99); // replacing in a full table
  QCOMPARE(t.GetTableSize(), 7u);
  t.Put("h", 7);
  QCOMPARE(t.GetTableSize(), 14u);
  QCOMPARE(Joined(t), std::string("abcdefgh"));
  QCOMPARE(*t.Find("c"), 99);

  // 7, 14, 28, 56, 112, 224 with 8-bit indices, then 448 with 16-bit ones.
  IdTable ids;
  const std::vector<uint32_t> sizes = {7, 14, 28, 56, 112, 224, 448};
  uint32_t key = 0;
  for (uint32_t size : sizes) {
    while (ids.GetNumItems() < size) {
      ids.Put(key++, 0);
      QCOMPARE(ids.GetTableSize(), size);
    }
    QCOMPARE(ids.GetIndexWidth(), size < 255 ? INDEX_WIDTH_8 : INDEX_WIDTH_16);
  }
  ids.Put(key, 0);
  QCOMPARE(ids.GetTableSize(), 896u);
  for (uint32_t k = 0; k <= key; ++k) {
    QVERIFY(ids.Find(k) != nullptr);
  }
}

void TestBrawnHashtable::indexWidthFollowsTheSize_data()
{
  QTest::addColumn<uint32_t>("size");
  QTest::addColumn<uint32_t>("width");
  QTest::addColumn<uint32_t>("linkBytes");
  QTest::newRow("7") << 7u << INDEX_WIDTH_8 << 6u;
  QTest::newRow("254") << 254u << INDEX_WIDTH_8 << 6u;
  QTest::newRow("255 is the 8-bit none") << 255u << INDEX_WIDTH_16 << 12u;
  QTest::newRow("65534") << 65534u << INDEX_WIDTH_16 << 12u;
  QTest::newRow("65535 is the 16-bit none") << 65535u << INDEX_WIDTH_32 << 24u;
  QTest::newRow("70000") << 70000u << INDEX_WIDTH_32 << 24u;
}

void TestBrawnHashtable::indexWidthFollowsTheSize()
{
  QFETCH(uint32_t, size);
  QFETCH(uint32_t, width);
  QFETCH(uint32_t, linkBytes);
  QCOMPARE(GetHashtableIndexWidthForSize(size), width);
  // One-byte keys and values: the record is the code, the six links and the pair, padded
  // to the code's alignment.
  Hashtable<uint8_t, uint8_t> t;
  QCOMPARE(t.EnsureSize(size), STATUS_OK);
  QCOMPARE(t.GetTableSize(), size);
  QCOMPARE(t.GetIndexWidth(), width);
  QCOMPARE(t.GetRecordSize(), (4u + linkBytes + 2u + 3u) / 4u * 4u);
}

void TestBrawnHashtable::fullTablesAtTheWidthBoundaries_data()
{
  QTest::addColumn<uint32_t>("size");
  QTest::newRow("254") << 254u;
  QTest::newRow("255") << 255u;
  QTest::newRow("65534") << 65534u;
  QTest::newRow("65535") << 65535u;
}

void TestBrawnHashtable::fullTablesAtTheWidthBoundaries()
{
  // Filled to the last record (whose index is the all-ones value of the next smaller
  // width), emptied in part and refilled: nothing grows, nothing is lost.
  QFETCH(uint32_t, size);
  IdTable t;
  QCOMPARE(t.EnsureSize(size), STATUS_OK);
  // Every third key shares the slot of a smaller key, so that chains form as well.
  auto keyOf = [size](uint32_t i) { return (i % 3 == 0) ? (i / 3) + size * (1 + i % 7) : i; };
  for (uint32_t i = 0; i < size; ++i) {
    QVERIFY(t.Put(keyOf(i), static_cast<int32_t>(i)) != nullptr);
  }
  QCOMPARE(t.GetNumItems(), size);
  QCOMPARE(t.GetTableSize(), size);
  for (uint32_t i = 0; i < size; i += 2) {
    QCOMPARE(t.Remove(keyOf(i)), STATUS_OK);
  }
  for (uint32_t i = 0; i < size; i += 2) {
    QVERIFY(t.Put(keyOf(i), static_cast<int32_t>(i)) != nullptr);
  }
  QCOMPARE(t.GetTableSize(), size);
  for (uint32_t i = 0; i < size; ++i) {
    const int32_t* v = t.Find(keyOf(i));
    QVERIFY(v != nullptr);
    QCOMPARE(*v, static_cast<int32_t>(i));
  }
  // Odd positions kept their order; the refilled even ones follow them in order.
  const std::vector<uint32_t> keys = Keys(t);
  QCOMPARE(static_cast<uint32_t>(keys.size()), size);
  uint32_t pos = 0;
  for (uint32_t i = 1; i < size; i += 2) {
    QCOMPARE(keys[pos++], keyOf(i));
  }
  for (uint32_t i = 0; i < size; i += 2) {
    QCOMPARE(keys[pos++], keyOf(i));
  }
  // The last record in use walked backwards as well.
  const std::vector<uint32_t> back = Keys(t, ITERATE_BACKWARDS);
  QCOMPARE(back.front(), keys.back());
  QCOMPARE(back.back(), keys.front());
}

void TestBrawnHashtable::putOfKeysAndValuesStoredInTheTable()
{
  // A value taken from the table under a new key while the insertion grows the table,
  // and a stored key whose own value is replaced, give what separate copies give.
  Hashtable<String, String> t;
  for (int i = 0; i < 7; ++i) {
    const String k = String("key") << i;
    t.Put(k, String("a value longer than the inline characters ") << i);
  }
  QCOMPARE(t.GetTableSize(), 7u);
  const String* stored = t.Find("key3");
  QVERIFY(t.Put("copy", *stored) != nullptr);
  QCOMPARE(t.GetTableSize(), 14u);
  QCOMPARE(*t.Find("copy"), String("a value longer than the inline characters 3"));
  QCOMPARE(*t.Find("key3"), String("a value longer than the inline characters 3"));

  // Fill up again and put a stored key under itself with another stored value.
  for (int i = 7; t.GetNumItems() < t.GetTableSize(); ++i) {
    t.Put(String("key") << i, String("v") << i);
  }
  auto it = t.GetIterator();
  const String& firstKey = it.GetKey();
  QVERIFY(t.Put(firstKey, *t.Find("key5")) != nullptr);
  QCOMPARE(*t.Find("key0"), String("a value longer than the inline characters 5"));
  QCOMPARE(t.GetTableSize(), 14u);

  // Both at once, with growth: a stored key made into a new one is not possible, so the
  // stored value goes under a new key taken from a stored key's characters.
  const String newKey = String(it.GetKey()) + "-again";
  QVERIFY(t.Put(newKey, *t.Find("key1")) != nullptr);
  QCOMPARE(t.GetTableSize(), 28u);
  QCOMPARE(*t.Find("key0-again"), String("a value longer than the inline characters 1"));
  QCOMPARE(it.GetKey(), String("key0"));
}

void TestBrawnHashtable::removedEntriesLetGoOfTheirValues()
{
  int live = 0;
  Hashtable<uint32_t, Ref<CountedBrawnHashtable>> t;
  for (uint32_t i = 0; i < 5; ++i) {
    t.Put(i, Ref<CountedBrawnHashtable>(new CountedBrawnHashtable(&live)));
  }
  QCOMPARE(live, 5);
  Ref<CountedBrawnHashtable> out;
  QCOMPARE(t.Remove(2u, &out), STATUS_OK);
  QCOMPARE(live, 5);
  out.Reset();
  QCOMPARE(live, 4); // the freed record holds no reference
  t.Put(1u, Ref<CountedBrawnHashtable>());
  QCOMPARE(live, 3); // replaced
  t.Clear(false);
  QCOMPARE(live, 0);
  QVERIFY(t.HasStorage());
  for (uint32_t i = 0; i < 3; ++i) {
    t.Put(i, Ref<CountedBrawnHashtable>(new CountedBrawnHashtable(&live)));
  }
  QCOMPARE(live, 3);
  t.EnsureSize(40); // moved, not copied: still one count each
  QCOMPARE(t.Find(0u)->GetItemPointer()->GetRefCount(), 1);
  t.Clear(true);
  QCOMPARE(live, 0);
  QVERIFY(!t.HasStorage());
  QCOMPARE(t.GetTableSize(), 7u);
}

void TestBrawnHashtable::ensureSize_data()
{
  QTest::addColumn<int>("entries");
  QTest::addColumn<uint32_t>("startSize");
  QTest::addColumn<uint32_t>("request");
  QTest::addColumn<bool>("allowShrink");
  QTest::addColumn<uint32_t>("expectedSize");
  QTest::addColumn<bool>("expectStorage");

  QTest::newRow("shrink below the count stops at the count") << 5 << 7u << 3u << true << 5u << true;
  QTest::newRow("smaller without shrinking keeps the size") << 5 << 20u << 3u << false << 20u << true;
  QTest::newRow("shrink to 10") << 5 << 20u << 10u << true << 10u << true;
  QTest::newRow("same size changes nothing") << 5 << 7u << 7u << true << 7u << true;
  QTest::newRow("grow") << 5 << 7u << 300u << false << 300u << true;
  QTest::newRow("empty table to 0 releases") << 0 << 14u << 0u << true << 7u << false;
  QTest::newRow("empty table grows without storage") << 0 << 7u << 50u << false << 50u << false;
}

void TestBrawnHashtable::ensureSize()
{
  QFETCH(int, entries);
  QFETCH(uint32_t, startSize);
  QFETCH(uint32_t, request);
  QFETCH(bool, allowShrink);
  QFETCH(uint32_t, expectedSize);
  QFETCH(bool, expectStorage);
  NameTable t;
  QCOMPARE(t.EnsureSize(startSize, true), STATUS_OK);
  FillNames(t, entries);
  const std::string before = Joined(t);
  QCOMPARE(t.EnsureSize(request, allowShrink), STATUS_OK);
  QCOMPARE(t.GetTableSize(), expectedSize);
  QCOMPARE(t.HasStorage(), expectStorage);
  QCOMPARE(t.GetIndexWidth(), GetHashtableIndexWidthForSize(expectedSize));
  QCOMPARE(Joined(t), before);
  for (int i = 0; i < entries; ++i) {
    const char name[2] = {static_cast<char>('a' + i), '\0'};
    QCOMPARE(*t.Find(name), i);
  }
}

void TestBrawnHashtable::copyFrom()
{
  NameTable big;
  big.EnsureSize(14);
  FillNames(big, 3);
  const NameTable empty;
  big = empty;
  QCOMPARE(big.GetNumItems(), 0u);
  QCOMPARE(big.GetTableSize(), 7u);
  QVERIFY(!big.HasStorage());

  // Twenty entries into a table of 7 give size 20, not the source's 28, in the source's order.
  NameTable source;
  FillNames(source, 20);
  source.MoveToFront("k");
  QCOMPARE(source.GetTableSize(), 28u);
  NameTable small;
  FillNames(small, 2, 'x');
  small.CopyFrom(source);
  QCOMPARE(small.GetTableSize(), 20u);
  QCOMPARE(small.GetNumItems(), 20u);
  QCOMPARE(Joined(small), Joined(source));
  QVERIFY(small.Find("x") == nullptr);
  QCOMPARE(*small.Find("t"), 19);

  // Copying into a larger table keeps its size; copying itself changes nothing.
  NameTable larger;
  larger.EnsureSize(100);
  larger = source;
  QCOMPARE(larger.GetTableSize(), 100u);
  QCOMPARE(Joined(larger), Joined(source));
  larger.CopyFrom(larger);
  QCOMPARE(larger.GetNumItems(), 20u);

  // The copy constructor keeps the ordering setting; assignment does not copy it.
  NameTable sorted(true);
  sorted.Put("p", 3);
  sorted.Put("q", 1);
  NameTable copied(sorted);
  QVERIFY(copied.IsAutoSortByValue());
  QCOMPARE(Joined(copied), std::string("qp"));
  NameTable assigned;
  assigned = sorted;
  QVERIFY(!assigned.IsAutoSortByValue());
}

void TestBrawnHashtable::moveToFront()
{
  NameTable t;
  QCOMPARE(t.MoveToFront("a"), STATUS_FAILED);
  FillNames(t, 4);
  QCOMPARE(t.MoveToFront("z"), STATUS_FAILED);
  QCOMPARE(t.MoveToFront("a"), STATUS_OK);
  QCOMPARE(Joined(t), std::string("abcd"));
  QCOMPARE(t.MoveToFront("c"), STATUS_OK);
  QCOMPARE(Joined(t), std::string("cabd"));
  QCOMPARE(t.MoveToFront("d"), STATUS_OK);
  QCOMPARE(Joined(t), std::string("dcab"));
  QCOMPARE(Joined(t, ITERATE_BACKWARDS), std::string("bacd"));
  QCOMPARE(*t.Find("d"), 3);
}

void TestBrawnHashtable::automaticOrderingByValue()
{
  NameTable t(true);
  t.Put("first5", 5);
  t.Put("three", 3);
  t.Put("second5", 5);
  t.Put("one", 1);
  QCOMPARE(Keys(t), (std::vector<String>{"one", "three", "first5", "second5"}));

  t.Put("three", 9);
  QCOMPARE(Keys(t), (std::vector<String>{"one", "first5", "second5", "three"}));
  t.Put("second5", 0);
  QCOMPARE(Keys(t), (std::vector<String>{"second5", "one", "first5", "three"}));
  // Equal values: moving forward stops behind an equal one, moving back stops before one.
  t.Put("three", 5);
  QCOMPARE(Keys(t), (std::vector<String>{"second5", "one", "first5", "three"}));
  t.Put("second5", 5);
  QCOMPARE(Keys(t), (std::vector<String>{"one", "second5", "first5", "three"}));
  t.Put("mid", 4);
  QCOMPARE(Keys(t), (std::vector<String>{"one", "mid", "second5", "first5", "three"}));
  t.Put("last", 5);
  QCOMPARE(Keys(t).back(), String("last"));

  // Growth keeps the sorted order.
  for (int i = 0; i < 40; ++i) {
    t.Put(String("n") << i, (i * 7) % 11);
  }
  int32_t previous = -1;
  for (auto it = t.GetIterator(); it.HasCurrent(); it.Advance()) {
    QVERIFY(it.GetValue() >= previous);
    previous = it.GetValue();
  }
}

void TestBrawnHashtable::changesDuringAWalk_data()
{
  // Keys a..f in order; when the walk reaches the trigger key, the change runs once.
  QTest::addColumn<QString>("trigger");
  QTest::addColumn<QString>("change");
  QTest::addColumn<bool>("backwards");
  QTest::addColumn<QString>("visited");
  QTest::addColumn<QString>("shownAfterChange");

  QTest::newRow("current removed") << "c" << "remove c" << false << "abcdef" << "c";
  QTest::newRow("current removed backwards") << "d" << "remove d" << true << "fedcba" << "d";
  QTest::newRow("entry ahead removed") << "b" << "remove e" << false << "abcdf" << "b";
  QTest::newRow("entry behind removed") << "d" << "remove a" << false << "abcdef" << "d";
  QTest::newRow("current and its follower removed") << "c" << "remove c d" << false << "abcef" << "c";
  QTest::newRow("key added") << "b" << "add g" << false << "abcdefg" << "b";
  QTest::newRow("key added backwards is behind") << "e" << "add g" << true << "fedcba" << "e";
  QTest::newRow("growth") << "c" << "grow" << false << "abcdefghijklmnopqrstuvwxyz" << "c";
  QTest::newRow("growth backwards") << "c" << "grow" << true << "fedcba" << "c";
  QTest::newRow("shrink") << "d" << "shrink" << false << "abcdef" << "d";
  QTest::newRow("current moved to front") << "d" << "front d" << false << "abcdef" << "d";
  QTest::newRow("later moved to front") << "b" << "front e" << false << "abcdf" << "b";
  QTest::newRow("value of current replaced") << "c" << "replace c" << false << "abcdef" << "c";
  QTest::newRow("every entry removed") << "b" << "remove a b c d e f" << false << "ab" << "b";
}

void TestBrawnHashtable::changesDuringAWalk()
{
  QFETCH(QString, trigger);
  QFETCH(QString, change);
  QFETCH(bool, backwards);
  QFETCH(QString, visited);
  QFETCH(QString, shownAfterChange);

  NameTable t;
  FillNames(t, 6);
  const QStringList words = change.split(' ');
  std::string seen;
  bool done = false;
  for (NameTable::IteratorType it(t, backwards ? ITERATE_BACKWARDS : 0); it.HasCurrent(); it.Advance()) {
    seen += it.GetKey().Cstr();
    if (done || trigger != it.GetKey().Cstr()) {
      continue;
    }
    done = true;
    const int32_t valueBefore = it.GetValue();
    if (words[0] == "remove") {
      for (int i = 1; i < words.size(); ++i) {
        QCOMPARE(t.Remove(words[i].toUtf8().constData()), STATUS_OK);
      }
    } else if (words[0] == "add") {
      t.Put(words[1].toUtf8().constData(), 6);
    } else if (words[0] == "grow") {
      FillNames(t, 20, 'g');
      QCOMPARE(t.GetTableSize(), 28u);
    } else if (words[0] == "shrink") {
      QCOMPARE(t.EnsureSize(6, true), STATUS_OK);
      QCOMPARE(t.GetTableSize(), 6u);
    } else if (words[0] == "front") {
      QCOMPARE(t.MoveToFront(words[1].toUtf8().constData()), STATUS_OK);
    } else if (words[0] == "replace") {
      t.Put(words[1].toUtf8().constData(), 42);
    }
    QVERIFY(it.HasCurrent());
    QCOMPARE(QString(it.GetKey().Cstr()), shownAfterChange);
    QCOMPARE(it.GetValue(), words[0] == "replace" ? 42 : valueBefore);
  }
  QCOMPARE(QString::fromStdString(seen), visited);
  QCOMPARE(t.GetNumRegisteredIterators(), 0u);
}

void TestBrawnHashtable::clearAndDestructionDetachIterators()
{
  NameTable t;
  FillNames(t, 4);
  {
    NameTable::IteratorType it(t);
    it.Advance();
    QCOMPARE(t.GetNumRegisteredIterators(), 1u);
    t.Clear(false);
    QVERIFY(!it.HasCurrent());
    QCOMPARE(t.GetNumRegisteredIterators(), 0u);
    it.Advance();
    QVERIFY(!it.HasCurrent());
    FillNames(t, 2);
  }
  QCOMPARE(t.GetNumItems(), 2u);

  // A walk holding a copy of a removed pair, then the table cleared.
  {
    NameTable::IteratorType it(t);
    t.Remove("a");
    QCOMPARE(it.GetKey(), String("a"));
    t.Clear(true);
    QVERIFY(!it.HasCurrent());
  }

  auto* doomed = new NameTable;
  FillNames(*doomed, 3);
  NameTable::IteratorType survivor(*doomed);
  delete doomed;
  QVERIFY(!survivor.HasCurrent());
  QVERIFY(!survivor.IsRegistered());

  // An empty table: nothing to show, in both directions.
  NameTable none;
  QVERIFY(!none.GetIterator().HasCurrent());
  QVERIFY(!none.GetIterator(ITERATE_BACKWARDS).HasCurrent());
}

void TestBrawnHashtable::walksOnOtherThreadsGoUnregistered()
{
  NameTable t;
  FillNames(t, 3);
  NameTable::IteratorType mine(t);
  QVERIFY(mine.IsRegistered());
  bool otherRegistered = true;
  std::string otherSeen;
  std::thread other([&] {
    NameTable::IteratorType theirs(t);
    otherRegistered = theirs.IsRegistered();
    for (; theirs.HasCurrent(); theirs.Advance()) {
      otherSeen += theirs.GetKey().Cstr();
    }
  });
  other.join();
  QVERIFY(!otherRegistered);
  QCOMPARE(otherSeen, std::string("abc"));
  QCOMPARE(t.GetNumRegisteredIterators(), 1u);
}

void TestBrawnHashtable::nestedWalkAfterTheFirstEnded()
{
  // The thread that first registered stays the table's walker while any of its iterators
  // is registered: a walk begun after the first one ended is still told of removals.
  NameTable t;
  FillNames(t, 4);
  auto* first = new NameTable::IteratorType(t);
  NameTable::IteratorType second(t);
  delete first;
  NameTable::IteratorType third(t);
  QVERIFY(third.IsRegistered());
  t.Remove("a");
  QCOMPARE(third.GetKey(), String("a"));
  third.Advance();
  QCOMPARE(third.GetKey(), String("b"));
}

void TestBrawnHashtable::swapContents()
{
  NameTable left;
  FillNames(left, 3);
  NameTable right(true);
  FillNames(right, 9, 'm');
  {
    NameTable::IteratorType walker(left);
    walker.Advance();
    left.SwapContents(right, true);
    QCOMPARE(Joined(left), std::string("mnopqrstu"));
    QCOMPARE(Joined(right), std::string("abc"));
    QVERIFY(left.IsAutoSortByValue());
    QVERIFY(!right.IsAutoSortByValue());
    QCOMPARE(left.GetTableSize(), 14u);
    QCOMPARE(right.GetNumRegisteredIterators(), 1u);
    QCOMPARE(left.GetNumRegisteredIterators(), 0u);
    // The walker followed its records and is told of their changes.
    right.Remove("b");
    QCOMPARE(walker.GetKey(), String("b"));
    walker.Advance();
    QCOMPARE(walker.GetKey(), String("c"));
  }
  QCOMPARE(right.GetNumRegisteredIterators(), 0u);
  left.SwapContents(right);
  QCOMPARE(Joined(left), std::string("ac"));
}

void TestBrawnHashtable::matchesAPlainModelUnderRandomChanges()
{
  // Random puts, removals, moves, resizes and copies over a small key space with the
  // identity code, so that buckets share slots and chains, checked against a plain model
  // of the contents and the order after every step.
  std::mt19937 rng(104);
  IdTable t;
  std::vector<std::pair<uint32_t, int32_t>> model;
  auto modelFind = [&](uint32_t k) {
    return std::find_if(model.begin(), model.end(), [k](const auto& p) { return p.first == k; });
  };
  for (int step = 0; step < 4000; ++step) {
    const uint32_t k = rng() % 60;
    const int32_t v = static_cast<int32_t>(rng() % 1000);
    switch (rng() % 8) {
    case 0:
    case 1:
    case 2: {
      t.Put(k, v);
      auto found = modelFind(k);
      if (found != model.end()) {
        found->second = v;
      } else {
        model.emplace_back(k, v);
      }
      break;
    }
    case 3:
    case 4: {
      auto found = modelFind(k);
      QCOMPARE(t.Remove(k) == STATUS_OK, found != model.end());
      if (found != model.end()) {
        model.erase(found);
      }
      break;
    }
    case 5: {
      auto found = modelFind(k);
      QCOMPARE(t.MoveToFront(k) == STATUS_OK, found != model.end());
      if (found != model.end()) {
        const auto entry = *found;
        model.erase(found);
        model.insert(model.begin(), entry);
      }
      break;
    }
    case 6:
      QCOMPARE(t.EnsureSize(rng() % 80, (rng() % 2) == 0), STATUS_OK);
      break;
    default: {
      const IdTable copy(t);
      t.Clear(rng() % 2 == 0);
      t = copy;
      break;
    }
    }
    QCOMPARE(t.GetNumItems(), static_cast<uint32_t>(model.size()));
    std::vector<uint32_t> order;
    for (const auto& p : model) {
      order.push_back(p.first);
      const int32_t* stored = t.Find(p.first);
      QVERIFY(stored != nullptr);
      QCOMPARE(*stored, p.second);
    }
    QCOMPARE(Keys(t), order);
    if (model.size() < 60) {
      for (uint32_t probe = 0; probe < 60; ++probe) {
        QCOMPARE(t.Find(probe) != nullptr, modelFind(probe) != model.end());
      }
    }
  }
}

QTEST_GUILESS_MAIN(TestBrawnHashtable)
#include "tst_brawn_hashtable.moc"
