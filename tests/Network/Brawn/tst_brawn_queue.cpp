// Queue<T>: inline slots and growth, slot positions at both ends, removal from the middle,
// clearing, assignment, EnsureSize, Normalize, items of the queue itself added to it, and
// counted references released as soon as their slot empties.
#include "BrawnChildProcess.h"

#include "Network/Brawn/util/Queue.h"
#include "Network/Brawn/util/RefCount.h"

#include <QTest>

#include <csignal>
#include <string>
#include <vector>

using namespace Brawn;

namespace {

// Counts live instances in an int owned by the test: construction adds one, destruction takes one
// off. A test can so see the very step at which the last reference to an object goes.
class CountedBrawnQueue : public RefCountable
{
public:
  explicit CountedBrawnQueue(int* liveCount = nullptr) : _live(liveCount)
  {
    if (_live != nullptr) {
      ++*_live;
    }
  }
  ~CountedBrawnQueue() override
  {
    if (_live != nullptr) {
      --*_live;
    }
  }
  int tag = 0;

private:
  // Not owned, may be null. The int must outlive each object that points to it, so the tests
  // declare it before the queue and the references.
  int* _live;
};

// A class item whose default value is recognisable, to see which slots were reset.
struct Label
{
  // No test stores this text, so reading "-" back proves a reset slot; a leftover item or a
  // moved-from string would read differently.
  std::string text = "-";
  bool operator==(const Label& rhs) const { return text == rhs.text; }
};

// Copies the items out in queue order through the index operator, so a wrapped ring can be
// compared with a flat list.
template <typename T>
std::vector<T> Items(const Queue<T>& q)
{
  std::vector<T> v;
  for (uint32_t i = 0; i < q.GetNumItems(); ++i) {
    v.push_back(q[i]);
  }
  return v;
}

// Fills a queue so that item i holds first + i.
void FillBrawnQueue(Queue<int>& q, int count, int first = 0)
{
  // Appends without clearing first, so item i equals first + i only when the queue came in empty.
  for (int i = 0; i < count; ++i) {
    q.AddTail(first + i);
  }
}

} // namespace

#ifndef KELD_TEST_METATYPE_STD_VECTOR_INT
#define KELD_TEST_METATYPE_STD_VECTOR_INT
// Lets a test data column carry a std::vector<int>. The macro has to stand at global scope, and
// the guard keeps a second declaration out of the same translation unit.
Q_DECLARE_METATYPE(std::vector<int>)
#endif

class TstBrawnQueue : public QObject
{
  Q_OBJECT
private slots:
  void newQueueOwnsNoStorage()
  {
    Queue<int> q;
    QCOMPARE(q.GetNumItems(), 0u);
    // The inline slots count as allocated only once an item has been added.
    QCOMPARE(q.GetNumAllocatedItemSlots(), 0u);
    QVERIFY(!q.IsUsingInlineItems());
    QVERIFY(q.GetItemAt(0) == nullptr);
    QCOMPARE(q.RemoveTail(), STATUS_FAILED);
  }

  void growthSizes_data()
  {
    QTest::addColumn<int>("numItems");
    QTest::addColumn<uint32_t>("capacity");
    QTest::addColumn<bool>("inlineSlots");
    QTest::newRow("1") << 1 << 3u << true;
    QTest::newRow("3") << 3 << 3u << true;
    // One item more than the slots hold makes the queue allocate twice the number needed: 3 + 1
    // gives 8, 8 + 1 gives 18, 18 + 1 gives 38, 38 + 1 gives 78.
    QTest::newRow("4") << 4 << 8u << false;
    QTest::newRow("8") << 8 << 8u << false;
    QTest::newRow("9") << 9 << 18u << false;
    QTest::newRow("19") << 19 << 38u << false;
    QTest::newRow("39") << 39 << 78u << false;
  }
  void growthSizes()
  {
    QFETCH(int, numItems);
    QFETCH(uint32_t, capacity);
    QFETCH(bool, inlineSlots);
    Queue<int> ints;
    FillBrawnQueue(ints, numItems);
    QCOMPARE(ints.GetNumAllocatedItemSlots(), capacity);
    QCOMPARE(ints.IsUsingInlineItems(), inlineSlots);
    QCOMPARE(ints.GetHeadIndex(), 0u);
    for (int i = 0; i < numItems; ++i) {
      QCOMPARE(ints[uint32_t(i)], i);
    }
    // Class items grow the same way, moved in order.
    Queue<Label> labels;
    for (int i = 0; i < numItems; ++i) {
      labels.AddTail(Label{std::to_string(i)});
    }
    QCOMPARE(labels.GetNumAllocatedItemSlots(), capacity);
    for (int i = 0; i < numItems; ++i) {
      QCOMPARE(labels[uint32_t(i)].text, std::to_string(i));
    }
  }

  void growthFromAWrappedRingKeepsOrder()
  {
    Queue<int> q;
    q.AddTail(1);
    q.AddTail(2);
    q.AddHead(0);  // the head wraps to slot 2
    QCOMPARE(q.GetHeadIndex(), 2u);
    // The three slots are full and hold 1, 2, 0 in slot order. Growth has to unroll the ring from
    // its head; copying slot by slot would put 0 last.
    q.AddTail(3);
    QCOMPARE(q.GetNumAllocatedItemSlots(), 8u);
    QCOMPARE(q.GetHeadIndex(), 0u);
    QCOMPARE(Items(q), (std::vector<int>{0, 1, 2, 3}));
  }

  void addHeadSlots()
  {
    Queue<int> q;
    // On an empty queue the head item takes slot 0; only the next one steps back, wrapping from
    // slot 0 to slot 2 of three.
    q.AddHead(1);
    QCOMPARE(q.GetHeadIndex(), 0u);
    QCOMPARE(q.GetNumAllocatedItemSlots(), 3u);
    q.AddHead(2);
    QCOMPARE(q.GetHeadIndex(), 2u);
    QCOMPARE(q.GetTailIndex(), 0u);
    QCOMPARE(Items(q), (std::vector<int>{2, 1}));
  }

  void addingItsOwnItemWhileGrowing()
  {
    // Full queues: the fourth item needs growth, which moves the item being added.
    Queue<int> ints;
    FillBrawnQueue(ints, 3, 7);
    // The argument refers to a slot of the storage that growth replaces, so its value 7 must be
    // secured before the items move.
    QVERIFY(ints.AddTail(ints[0]) != nullptr);
    QCOMPARE(Items(ints), (std::vector<int>{7, 8, 9, 7}));

    Queue<Label> labels;
    for (const char* t : {"a", "b", "c"}) {
      labels.AddTail(Label{t});
    }
    labels.AddTail(labels[0]);
    // Four items sit in eight slots by now, so this adds at the head without growth. The order
    // becomes c, a, b, c, a.
    labels.AddHead(labels[2]);
    QCOMPARE(labels.GetNumItems(), 5u);
    QCOMPARE(labels[0].text, std::string("c"));
    QCOMPARE(labels[4].text, std::string("a"));

    int live = 0;
    {
      Queue<Ref<CountedBrawnQueue>> refs;
      for (int i = 0; i < 3; ++i) {
        // The local reference ends with each round, leaving the queue as sole holder. After item 0
        // is added again its count is therefore exactly 2.
        Ref<CountedBrawnQueue> r(new CountedBrawnQueue(&live));
        r->tag = i;
        refs.AddTail(r);
      }
      refs.AddTail(refs[0]);
      QCOMPARE(refs.GetNumItems(), 4u);
      QVERIFY(refs[3]() == refs[0]());
      QCOMPARE(refs[0]->GetRefCount(), 2);
      QCOMPARE(refs[3]->tag, 0);
    }
    QCOMPARE(live, 0);
  }

  void removedReferencesLetGoAtOnce()
  {
    int live = 0;
    Queue<Ref<CountedBrawnQueue>> refs;
    for (int i = 0; i < 5; ++i) {
      refs.AddTail(Ref<CountedBrawnQueue>(new CountedBrawnQueue(&live)));
    }
    QCOMPARE(live, 5);
    QCOMPARE(refs.RemoveTail(), STATUS_OK);
    QCOMPARE(live, 4);
    // Removal from the middle shifts neighbours and vacates a slot at one end. That slot must drop
    // its reference now, not when it is next overwritten, or the live count would lag.
    QCOMPARE(refs.RemoveItemAt(1), STATUS_OK);
    QCOMPARE(live, 3);
    QCOMPARE(refs.RemoveItemAt(1), STATUS_OK);
    QCOMPARE(live, 2);
    // Asking for more than is there removes what is left and returns the number really removed,
    // here 2.
    QCOMPARE(refs.RemoveTail(5), 2u);
    QCOMPARE(live, 0);
    // Growth exchanged the references: none was copied, so each object was counted once.
    Ref<CountedBrawnQueue> one(new CountedBrawnQueue(&live));
    // Ten additions pass two growths, at the fourth and the ninth item. Ten slots plus the local
    // reference make 11; a reference left behind in old storage would show as more.
    for (int i = 0; i < 10; ++i) {
      refs.AddTail(one);
    }
    QCOMPARE(one->GetRefCount(), 11);
    // The storage stays allocated, so the count falls back to 1 only if clearing also resets the
    // slots.
    refs.Clear(false);
    QCOMPARE(one->GetRefCount(), 1);
  }

  void removeItemAtMovesTheShorterSide_data()
  {
    QTest::addColumn<uint32_t>("index");
    QTest::addColumn<uint32_t>("head");
    QTest::addColumn<uint32_t>("tail");
    QTest::addColumn<std::vector<int>>("items");
    // Five items in slots 0..4 of an 8-slot array.
    QTest::newRow("item 1: the head side moves") << 1u << 1u << 4u << std::vector<int>{0, 2, 3, 4};
    // Removing either end item shifts nothing: here the head just steps to slot 1, and for item 4
    // the tail steps back to slot 3.
    QTest::newRow("item 0") << 0u << 1u << 4u << std::vector<int>{1, 2, 3, 4};
    // Two items lie on each side. Items 3 and 4 move down one slot, so the head stays at 0 and the
    // tail becomes 3.
    QTest::newRow("item 2: halves favour the tail") << 2u << 0u << 3u << std::vector<int>{0, 1, 3, 4};
    QTest::newRow("item 3: the tail side moves") << 3u << 0u << 3u << std::vector<int>{0, 1, 2, 4};
    QTest::newRow("item 4") << 4u << 0u << 3u << std::vector<int>{0, 1, 2, 3};
  }
  void removeItemAtMovesTheShorterSide()
  {
    QFETCH(uint32_t, index);
    QFETCH(uint32_t, head);
    QFETCH(uint32_t, tail);
    QFETCH(std::vector<int>, items);
    Queue<int> q;
    FillBrawnQueue(q, 5);
    QCOMPARE(q.RemoveItemAt(index), STATUS_OK);
    QCOMPARE(q.GetHeadIndex(), head);
    QCOMPARE(q.GetTailIndex(), tail);
    QCOMPARE(Items(q), items);
    // Four items remain, so index 4 is one past the last and is refused.
    QCOMPARE(q.RemoveItemAt(4), STATUS_FAILED);
  }

  void emptiedClassSlotsHoldTheDefault()
  {
    Queue<Label> q;
    for (const char* t : {"a", "b", "c", "d", "e"}) {
      q.AddTail(Label{t});
    }
    q.RemoveItemAt(1);  // slot 0 empties
    q.RemoveItemAt(2);  // slot 4 empties
    QCOMPARE(q.GetHeadIndex(), 1u);
    q.RemoveTail();
    QCOMPARE(q[0].text, std::string("a"));
    QCOMPARE(q[1].text, std::string("c"));
    // Growing back over the emptied slots shows them as defaults.
    QCOMPARE(q.EnsureSize(8, true), STATUS_OK);
    for (uint32_t i = 2; i < 8; ++i) {
      QCOMPARE(q[i].text, std::string("-"));
    }
  }

  void clearKeepsOrReleasesStorage()
  {
    Queue<int> q;
    FillBrawnQueue(q, 9);
    QCOMPARE(q.GetNumAllocatedItemSlots(), 18u);
    q.Clear(false);
    QCOMPARE(q.GetNumItems(), 0u);
    QCOMPARE(q.GetNumAllocatedItemSlots(), 18u);
    FillBrawnQueue(q, 2);
    q.Clear(true);
    QCOMPARE(q.GetNumAllocatedItemSlots(), 0u);
    FillBrawnQueue(q, 2);
    QVERIFY(q.IsUsingInlineItems());
    q.Clear(true);
    // Inline slots are part of the queue object, so even a releasing clear leaves three; only the
    // separately allocated 18 went back to 0.
    QVERIFY(q.IsUsingInlineItems());
    QCOMPARE(q.GetNumAllocatedItemSlots(), 3u);
    QCOMPARE(q.GetNumItems(), 0u);
  }

  void assignment()
  {
    Queue<int> big;
    FillBrawnQueue(big, 9);
    Queue<int> empty;
    // Assigning an empty queue releases the 18 slots as well as the nine items.
    big = empty;
    QCOMPARE(big.GetNumAllocatedItemSlots(), 0u);

    Queue<int> source;
    FillBrawnQueue(source, 5, 10);
    Queue<int> target;
    FillBrawnQueue(target, 20);
    target = source;
    QCOMPARE(Items(target), (std::vector<int>{10, 11, 12, 13, 14}));
    QCOMPARE(target.GetNumAllocatedItemSlots(), 38u);  // its own storage, large enough
    Queue<int> small;
    FillBrawnQueue(small, 1);
    small = source;
    QCOMPARE(Items(small), Items(source));
    QCOMPARE(small.GetNumAllocatedItemSlots(), 5u);  // no extra slots on assignment
    // Self-assignment must leave the items alone; emptying the target before copying would lose
    // them.
    small = small;
    QCOMPARE(Items(small), Items(source));

    Queue<Label> labels;
    labels.AddTail(Label{"x"});
    const Queue<Label> copy(labels);
    QCOMPARE(copy.GetNumItems(), 1u);
    QCOMPARE(copy[0].text, std::string("x"));
  }

  void ensureSizeSetsTheItemCount_data()
  {
    QTest::addColumn<uint32_t>("numSlots");
    QTest::addColumn<std::vector<int>>("items");
    QTest::newRow("shrink to 2") << 2u << std::vector<int>{0, 1};
    QTest::newRow("shrink to 0") << 0u << std::vector<int>{};
    QTest::newRow("same") << 5u << std::vector<int>{0, 1, 2, 3, 4};
  }
  void ensureSizeSetsTheItemCount()
  {
    QFETCH(uint32_t, numSlots);
    QFETCH(std::vector<int>, items);
    Queue<int> q;
    FillBrawnQueue(q, 5);
    // Shrinking drops items from the tail. With the last argument false the eight slots stay, even
    // at a count of 0.
    QCOMPARE(q.EnsureSize(numSlots, true, 0, nullptr, false), STATUS_OK);
    QCOMPARE(Items(q), items);
    QCOMPARE(q.GetNumAllocatedItemSlots(), 8u);
  }

  void ensureSizeGrowsAWrappedRing()
  {
    // Items 0..5 in an 8-slot ring starting at slot 5: growing the count keeps them first.
    Queue<int> q;
    FillBrawnQueue(q, 8);
    // The ring is full, so each round frees the head slot and the new tail item lands in it. After
    // five rounds slots 5 to 7 hold 5, 6, 7 and slots 0 to 4 hold 100 to 104.
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(q.RemoveItemAt(0), STATUS_OK);
      q.AddTail(100 + i);
    }
    QCOMPARE(q.GetHeadIndex(), 5u);
    // Ten items exceed the eight slots, so new storage is laid out from slot 0, with the two added
    // items behind 104.
    QCOMPARE(q.EnsureSize(10, true), STATUS_OK);
    QCOMPARE(q.GetNumItems(), 10u);
    QCOMPARE(q.GetHeadIndex(), 0u);
    QCOMPARE(q[0], 5);
    QCOMPARE(q[7], 104);
    // Growing the count within the storage leaves the head where it is.
    Queue<int> r;
    FillBrawnQueue(r, 2);
    r.AddHead(-1);
    QCOMPARE(r.GetHeadIndex(), 2u);
    QCOMPARE(r.EnsureSize(3, true), STATUS_OK);
    QCOMPARE(r.GetHeadIndex(), 2u);
    QCOMPARE(r.GetTailIndex(), 1u);
  }

  void normalize_data()
  {
    QTest::addColumn<int>("numItems");
    QTest::addColumn<uint32_t>("head");
    QTest::addColumn<uint32_t>("expectedHead");
    QTest::addColumn<uint32_t>("expectedTail");
    // The items fill slots 6, 7 and 0, leaving slots 1 to 5 free. Three fit there, so they land in
    // slots 1 to 3.
    QTest::newRow("3 items from slot 6: copied into the gap") << 3 << 6u << 1u << 3u;
    // Only slots 3 and 4 are free, too few for six items, so the whole ring turns until the head
    // is at slot 0.
    QTest::newRow("6 items from slot 5: rotated") << 6 << 5u << 0u << 5u;
    QTest::newRow("7 items from slot 2: rotated") << 7 << 2u << 0u << 6u;
    // Turning eight slots by six splits them into two separate cycles, as the greatest common
    // divisor is 2. Following one cycle alone would leave half the slots unmoved.
    QTest::newRow("5 items from slot 6: rotated, two cycles") << 5 << 6u << 0u << 4u;
    // Slots 2 to 5 are free, just enough for four items, so the copy still applies.
    QTest::newRow("4 items from slot 6: exactly half, copied") << 4 << 6u << 2u << 5u;
    QTest::newRow("not wrapped: unchanged") << 3 << 2u << 2u << 4u;
  }
  void normalize()
  {
    QFETCH(int, numItems);
    QFETCH(uint32_t, head);
    QFETCH(uint32_t, expectedHead);
    QFETCH(uint32_t, expectedTail);
    // An 8-slot ring whose item 0 sits in slot `head`: fill all slots, then drop items from
    // the head side until the head reaches its slot, and from the tail down to the count.
    Queue<Label> q;
    for (int i = 0; i < 8; ++i) {
      q.AddTail(Label{"x"});
    }
    for (uint32_t i = 0; i < head; ++i) {
      q.RemoveItemAt(0);
      q.AddTail(Label{"x"});
    }
    while (q.GetNumItems() > uint32_t(numItems)) {
      q.RemoveTail();
    }
    // Texts are numbered only now, after the ring is in position, so they record the queue order
    // Normalize has to keep.
    for (int i = 0; i < numItems; ++i) {
      q[uint32_t(i)].text = std::to_string(i);
    }
    QCOMPARE(q.GetHeadIndex(), head);
    q.Normalize();
    QCOMPARE(q.GetHeadIndex(), expectedHead);
    QCOMPARE(q.GetTailIndex(), expectedTail);
    // Plain pointer steps are the point here: the index operator would hide a wrap, while these
    // succeed only if the items are contiguous.
    const Label* first = &q[0];
    for (int i = 0; i < numItems; ++i) {
      QCOMPARE(first[i].text, std::to_string(i));
    }
    // Every slot outside the items holds the default again.
    const Label* ring = first - expectedHead;
    for (uint32_t s = 0; s < 8; ++s) {
      if (s < expectedHead || s > expectedTail) {
        QCOMPARE(ring[s].text, std::string("-"));
      }
    }
  }

  void outOfRangePositions()
  {
    Queue<int> q;
    FillBrawnQueue(q, 2);
    QVERIFY(q.GetItemAt(q.GetNumItems()) == nullptr);
    QCOMPARE(q.ReplaceItemAt(2, 5), STATUS_FAILED);
    QCOMPARE(q.ReplaceItemAt(1, 5), STATUS_OK);
    QCOMPARE(q[1], 5);
    QCOMPARE(q.RemoveTail(0u), 0u);
    // Indexing past the items ends the process rather than touch a stale slot.
    const ChildEnding ending = RunInChild([&q] { std::printf("%d\n", q[2]); });
    QVERIFY(ending.signalled);
    QCOMPARE(ending.signal, SIGABRT);
  }

  void defaultObjects()
  {
    QCOMPARE(GetDefaultObjectForType<int>(), 0);
    QCOMPARE(GetDefaultObjectForType<double>(), 0.0);
    QVERIFY(GetDefaultObjectForType<void*>() == nullptr);
    // Repeated calls give the same object, not a fresh temporary, so the returned reference stays
    // usable.
    QCOMPARE(&GetDefaultObjectForType<int>(), &GetDefaultObjectForType<int>());
    const Ref<CountedBrawnQueue>& r = GetDefaultObjectForType<Ref<CountedBrawnQueue>>();
    QVERIFY(r() == nullptr);
    QVERIFY(r.IsRefCounting());
    Queue<Ref<CountedBrawnQueue>> refs;
    // Adding without an argument appends the type's default, here a null reference.
    refs.AddTail();
    QVERIFY(refs[0]() == nullptr);
  }
};

QTEST_GUILESS_MAIN(TstBrawnQueue)
#include "tst_brawn_queue.moc"
