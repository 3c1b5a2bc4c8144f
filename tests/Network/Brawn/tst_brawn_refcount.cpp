// Counted references (the counting flag's transitions, reassignment, release into the pool
// or delete) and slab pools: node order, the slab-list invariant, the release rule, flushes,
// the statistics line and the ending of a pool that dies with objects out.
#include "BrawnChildProcess.h"

#include "Network/Brawn/util/ObjectPool.h"
#include "Network/Brawn/util/SetupSystem.h"

#include <QTest>

#include <csignal>
#include <string>
#include <typeinfo>

using namespace Brawn;

namespace {

// Counts each Tracked that is constructed and not yet destroyed. Idle nodes in a pool's slabs
// count too, so a test that reads absolute numbers sets it to 0 first, and one that uses a pool
// flushes it before expecting 0.
int liveObjectsBrawnRefcount = 0;

class Tracked : public RefCountable
{
public:
  Tracked() { ++liveObjectsBrawnRefcount; }
  // A copy must raise the counter as well, because its destructor will lower it. The child is
  // shared, not cloned: both objects then refer to the same one.
  Tracked(const Tracked& rhs) : RefCountable(rhs), payload(rhs.payload), child(rhs.child) { ++liveObjectsBrawnRefcount; }
  // Leaves the live counter alone, since assignment neither makes nor ends an object.
  Tracked& operator=(const Tracked& rhs)
  {
    RefCountable::operator=(rhs);
    payload = rhs.payload;
    child = rhs.child;
    return *this;
  }
  ~Tracked() override { --liveObjectsBrawnRefcount; }

  int payload = 0;
  // Lets one object be the sole holder of another, which the replacement and recycling tests need.
  // Two objects holding each other would never reach count 0.
  Ref<Tracked> child;
};

// Sized so that 31 nodes fit beside the trailer in a 4096-byte slab.
class Sized : public RefCountable
{
public:
  // The literal figures in the tests below (31 nodes, 93 and 124 cached objects, 120 bytes per
  // item, node 30/31) depend on this size and must change with it.
  char bytes[96] = {};
};

// The word 1 is an empty counting reference; 0 an empty one that does not count.
template <typename T>
bool IsDefaultWord(const ConstRef<T>& r)
{
  return r() == nullptr && r.IsRefCounting();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name. Expected aborts run in a child process, because
// SIGABRT would otherwise end the whole test run.
class TstBrawnRefCount : public QObject
{
  Q_OBJECT
private slots:
  // Made once before the first test and deleted after the last, so it outlives every pool that is
  // local to a test.
  void initTestCase() { _setup = new CompleteSetupSystem(false); }
  void cleanupTestCase() { delete _setup; }

  void defaultReferences()
  {
    Ref<Tracked> r;
    QVERIFY(IsDefaultWord(r));
    Ref<Tracked> copy(r);
    QVERIFY(IsDefaultWord(copy));
    ConstRef<Tracked> fromRef(r);
    QVERIFY(IsDefaultWord(fromRef));
  }

  // The first object starts at count 1 through its owner, or 2 when r counts as well; countAfter
  // is measured from there.
  void flagTransitions_data()
  {
    QTest::addColumn<bool>("startCounting");
    QTest::addColumn<bool>("sameObject");
    QTest::addColumn<bool>("newCounting");
    QTest::addColumn<int>("countAfter");        // count of the first object afterwards
    QTest::addColumn<bool>("holdsFirst");
    QTest::addColumn<bool>("countingAfter");
    QTest::newRow("same object, still counting") << true << true << true << 2 << true << true;
    // Switching counting off on the object already held gives up the count (2 to 1) and leaves r
    // empty, not pointing at the object uncounted. A reference that never counted keeps its
    // pointer, as the fourth row shows.
    QTest::newRow("same object, counting off") << true << true << false << 1 << false << false;
    QTest::newRow("same object, counting on") << false << true << true << 2 << true << true;
    QTest::newRow("same object, still not counting") << false << true << false << 1 << true << false;
    QTest::newRow("other object, counting") << true << false << true << 1 << false << true;
    QTest::newRow("other object, not counting") << true << false << false << 1 << false << false;
  }
  void flagTransitions()
  {
    QFETCH(bool, startCounting);
    QFETCH(bool, sameObject);
    QFETCH(bool, newCounting);
    QFETCH(int, countAfter);
    QFETCH(bool, holdsFirst);
    QFETCH(bool, countingAfter);
    liveObjectsBrawnRefcount = 0;
    {
      Ref<Tracked> owner(new Tracked);  // keeps the first object alive: count 1
      Ref<Tracked> other(new Tracked);
      // Declared last, so it is destroyed first: an uncounted r never outlives the object it
      // points at.
      Ref<Tracked> r(owner(), startCounting);
      QCOMPARE(owner->GetRefCount(), startCounting ? 2 : 1);
      r.SetReference(sameObject ? owner() : other(), newCounting);
      QCOMPARE(owner->GetRefCount(), countAfter);
      QCOMPARE(r() == owner(), holdsFirst);
      QCOMPARE(r.IsRefCounting(), countingAfter);
      // Applies to the row that turns counting off: r must be null, not merely different from the
      // owner.
      if (!holdsFirst && sameObject) {
        QVERIFY(r() == nullptr);
      }
      if (!sameObject) {
        // One count belongs to the variable other; the second exists only if r counts.
        QCOMPARE(other->GetRefCount(), newCounting ? 2 : 1);
      }
    }
    QCOMPARE(liveObjectsBrawnRefcount, 0);
  }

  void lastCountingReferenceDeletes()
  {
    liveObjectsBrawnRefcount = 0;
    Ref<Tracked> a(new Tracked);
    {
      Ref<Tracked> b(a);
      ConstRef<Tracked> c(a);
      // a, b and c each hold one count. The uncounted reference below adds none, and the end of
      // the block takes two away.
      QCOMPARE(a->GetRefCount(), 3);
      Ref<Tracked> notCounting(a(), false);
      QCOMPARE(a->GetRefCount(), 3);
    }
    QCOMPARE(a->GetRefCount(), 1);
    // The object came from plain new and has no pool, so dropping its last count deletes it.
    a.Reset();
    QCOMPARE(liveObjectsBrawnRefcount, 0);
    QVERIFY(IsDefaultWord(a));
  }

  void reassigningToTheSameObjectNeverRecycles()
  {
    ObjectPool<Tracked> pool;
    Ref<Tracked> r(pool.ObtainObject());
    r->payload = 42;
    // If the old object were let go before the new one was counted, the count would pass through 0
    // and the object would go back to the pool. The payload of 42 would then be lost, which is
    // what the check below looks for.
    r = r;
    Ref<Tracked> same(r);
    r = same;
    same.Reset();
    QCOMPARE(r->payload, 42);
    QCOMPARE(r->GetRefCount(), 1);
    r.Reset();
  }

  void replacingAnObjectByWhatOnlyItHolds()
  {
    // The new object is counted before the old one lets go of it.
    liveObjectsBrawnRefcount = 0;
    Ref<Tracked> r(new Tracked);
    r->child.SetReference(new Tracked);
    r->child->payload = 7;
    // The source reference lives inside the object being replaced. The child goes from 1 to 2, the
    // parent drops to 0 and is deleted, and its child member takes the count back to 1, leaving
    // one live object.
    r = r->child;
    QCOMPARE(liveObjectsBrawnRefcount, 1);
    QCOMPARE(r->payload, 7);
    QCOMPARE(r->GetRefCount(), 1);
    r.Reset();
    QCOMPARE(liveObjectsBrawnRefcount, 0);
  }

  void moveLeavesTheDefault()
  {
    liveObjectsBrawnRefcount = 0;
    Ref<Tracked> a(new Tracked);
    Ref<Tracked> b(std::move(a));
    QVERIFY(IsDefaultWord(a));
    QCOMPARE(b->GetRefCount(), 1);
    Ref<Tracked> c(new Tracked);
    c = std::move(b);
    // The object c held before must be gone at once. A move that merely swapped the two would
    // leave it in b and show 2 here.
    QCOMPARE(liveObjectsBrawnRefcount, 1);
    QCOMPARE(c->GetRefCount(), 1);
    c.Reset();
    QCOMPARE(liveObjectsBrawnRefcount, 0);
  }

  void taggedAddressEndsTheProcess()
  {
    const ChildEnding ending = RunInChild([] {
      // Aligned storage plus one gives an odd address, whose lowest bit collides with the counting
      // flag kept in the same word. No Tracked is ever constructed there; the spare 8 bytes keep
      // the shifted range inside the array.
      alignas(8) static unsigned char raw[sizeof(Tracked) + 8];
      Ref<Tracked> r;
      r.SetReference(reinterpret_cast<Tracked*>(raw + 1));
    });
    QVERIFY(ending.signalled);
    QCOMPARE(ending.signal, SIGABRT);
  }

  void slabGeometry()
  {
    using Pool = ObjectPool<Sized>;
    QCOMPARE(Pool::NUM_OBJECTS_PER_SLAB, 31u);
    QCOMPARE(Pool::SLAB_SIZE, 4096u);
    // N nodes plus the trailer fit; one more would not.
    QVERIFY(ObjectPool<Tracked>::NUM_OBJECTS_PER_SLAB > 31u);
  }

  void firstObjectIsTheLastNodeOfANewSlab()
  {
    ObjectPool<Sized> pool;
    const uint32_t n = ObjectPool<Sized>::NUM_OBJECTS_PER_SLAB;
    Ref<Sized> first(pool.ObtainObject());
    QVERIFY(first());
    // Nodes are handed out from the highest index down: with 31 nodes the first object is node 30
    // and the second node 29.
    QCOMPARE(ObjectPool<Sized>::GetNodeIndexOf(first()), n - 1);
    // The manager pointer is what sends an object back to its pool instead of to delete when its
    // last count goes.
    QVERIFY(first->GetManager() == &pool);
    QCOMPARE(first->GetRefCount(), 1);
    QCOMPARE(pool.GetNumSlabs(), 1u);
    QCOMPARE(pool.GetNumCachedObjects(), n - 1);
    Ref<Sized> second(pool.ObtainObject());
    QCOMPARE(ObjectPool<Sized>::GetNodeIndexOf(second()), n - 2);
    // Last returned, first reused.
    Sized* const secondAddress = second();
    second.Reset();
    Ref<Sized> again(pool.ObtainObject());
    QVERIFY(again() == secondAddress);
  }

  void fullSlabsStandBehind()
  {
    ObjectPool<Sized> pool;
    const uint32_t n = ObjectPool<Sized>::NUM_OBJECTS_PER_SLAB;
    Queue<Ref<Sized>> held;
    // 32 objects fill the first slab with 31 and put one in a second, so the slab with room is
    // listed ahead of the full one.
    for (uint32_t i = 0; i < n + 1; ++i) {
      held.AddTail(Ref<Sized>(pool.ObtainObject()));
    }
    Queue<uint32_t> loads = pool.GetSlabLoads();
    QCOMPARE(loads.GetNumItems(), 2u);
    QCOMPARE(loads[0], 1u);
    QCOMPARE(loads[1], n);
    // An object of the full slab given back brings that slab to the front.
    held.RemoveItemAt(0);
    loads = pool.GetSlabLoads();
    QCOMPARE(loads[0], n - 1);
    QCOMPARE(loads[1], 1u);
    held.Clear();
  }

  void releaseRule_data()
  {
    QTest::addColumn<int>("numSlabs");
    QTest::addColumn<int>("slabsKept");
    // Qt Test requires the row values to match the column type exactly, hence the u suffix on the
    // literals.
    QTest::addColumn<uint32_t>("cachedAfter");
    QTest::newRow("3 slabs: all kept") << 3 << 3 << 93u;
    QTest::newRow("4 slabs: all kept") << 4 << 4 << 124u;
    // 155 objects come back. The first four emptied slabs stay, holding 4 * 31 = 124 idle objects,
    // and the fifth is freed as soon as it empties.
    QTest::newRow("5 slabs: the fifth emptied goes") << 5 << 4 << 124u;
    QTest::newRow("6 slabs: the fifth and sixth go") << 6 << 4 << 124u;
  }
  void releaseRule()
  {
    QFETCH(int, numSlabs);
    QFETCH(int, slabsKept);
    QFETCH(uint32_t, cachedAfter);
    ObjectPool<Sized> pool;
    const uint32_t n = ObjectPool<Sized>::NUM_OBJECTS_PER_SLAB;
    QCOMPARE(n, 31u);
    Queue<Ref<Sized>> held;
    for (uint32_t i = 0; i < uint32_t(numSlabs) * n; ++i) {
      held.AddTail(Ref<Sized>(pool.ObtainObject()));
    }
    QCOMPARE(pool.GetNumSlabs(), uint32_t(numSlabs));
    QCOMPARE(pool.GetNumCachedObjects(), 0u);
    // Given back slab by slab: objects made together share a slab.
    while (held.GetNumItems() > 0) {
      held.RemoveTail();
    }
    QCOMPARE(pool.GetNumSlabs(), uint32_t(slabsKept));
    QCOMPARE(pool.GetNumCachedObjects(), cachedAfter);
    // The flush returns the number of objects it freed, not the number of slabs.
    QCOMPARE(pool.FlushCachedObjects(), uint32_t(slabsKept) * n);
    QCOMPARE(pool.GetNumSlabs(), 0u);
    QCOMPARE(pool.GetNumCachedObjects(), 0u);
  }

  void flushKeepsSlabsWithObjectsInUse()
  {
    ObjectPool<Sized> pool;
    const uint32_t n = ObjectPool<Sized>::NUM_OBJECTS_PER_SLAB;
    Queue<Ref<Sized>> held;
    for (uint32_t i = 0; i < 2 * n; ++i) {
      held.AddTail(Ref<Sized>(pool.ObtainObject()));
    }
    held.RemoveTail(n + 1);  // the second slab empties, one object of the first goes too
    // A slab is freed whole or not at all: the 31 idle nodes of the second go, while the one idle
    // node of the first stays because 30 others are in use.
    QCOMPARE(pool.FlushCachedObjects(), n);
    QCOMPARE(pool.GetNumSlabs(), 1u);
    QCOMPARE(pool.GetNumCachedObjects(), 1u);
    held.Clear();
  }

  void recycledObjectsAreReset()
  {
    liveObjectsBrawnRefcount = 0;
    ObjectPool<Tracked> pool;
    {
      Ref<Tracked> r(pool.ObtainObject());
      r->payload = 5;
      r->child.SetReference(new Tracked);
      // Taken with the object and its child both alive. The recycled node stays constructed in its
      // slab, so only the child may disappear from the count.
      const int before = liveObjectsBrawnRefcount;
      r.Reset();
      // The reset dropped the child: its last reference was in the recycled object.
      QCOMPARE(liveObjectsBrawnRefcount, before - 1);
    }
    // The last node returned is the first reused, so this is the node that held payload 5 and the
    // child.
    Ref<Tracked> again(pool.ObtainObject());
    QCOMPARE(again->payload, 0);
    QVERIFY(again->child() == nullptr);
    again.Reset();
    // Idle nodes are still live Tracked objects; without this flush the counter would not be 0
    // while the pool exists.
    pool.FlushCachedObjects();
    QCOMPARE(liveObjectsBrawnRefcount, 0);
  }

  void globalFlushEmptiesEveryPool()
  {
    ObjectPool<Sized> a;
    ObjectPool<Tracked> b;
    // The temporary gives its object back at the end of the statement, leaving a slab with nothing
    // in use.
    Ref<Sized>(a.ObtainObject());
    Ref<Tracked>(b.ObtainObject());
    QVERIFY(a.GetNumCachedObjects() > 0);
    QVERIFY(b.GetNumCachedObjects() > 0);
    AbstractObjectRecycler::GlobalFlushAllCachedObjects();
    QCOMPARE(a.GetNumSlabs(), 0u);
    QCOMPARE(b.GetNumSlabs(), 0u);
  }

  void recyclingIntoTheWrongPoolEndsTheProcess()
  {
    ObjectPool<Sized> mine;
    ObjectPool<Sized> other;
    const ChildEnding ending = RunInChild([&] {
      // Obtained inside the child, so the parent's pool has no object out when it is destroyed.
      Sized* s = mine.ObtainObject();
      other.RecycleObject(s);
    });
    QVERIFY(ending.signalled);
    QCOMPARE(ending.signal, SIGABRT);
  }

  void statisticsLine()
  {
    ObjectPool<Sized> pool;
    // The text of a type name depends on the compiler, so it is fetched at run time, not written
    // out.
    const std::string name = typeid(Sized).name();
    ChildEnding ending = RunInChild([&pool] { pool.PrintToStream(); });
    // An empty pool has no slots to divide by and must still print 0.0%.
    QCOMPARE(ending.output, "ObjectPool<" + name + "> contains 0 31-slot slabs, with 0 total items in use "
                            "(0.0% loading, 0 total bytes).   LightestSlab=0, HeaviestSlab=0 (120 bytes per item)\n");
    Queue<Ref<Sized>> held;
    for (int i = 0; i < 33; ++i) {
      held.AddTail(Ref<Sized>(pool.ObtainObject()));
    }
    ending = RunInChild([&pool] { pool.PrintToStream(); });
    // 33 of 62 slots is 53.2%, two slabs of 4096 bytes make 8192, and the loads are 31 and 33 - 31
    // = 2.
    QCOMPARE(ending.output, "ObjectPool<" + name + "> contains 2 31-slot slabs, with 33 total items in use "
                            "(53.2% loading, 8192 total bytes).   LightestSlab=2, HeaviestSlab=31 (120 bytes per item)\n");
    held.Clear();
  }

  void everyPoolPrintsItsLine()
  {
    ObjectPool<Sized> a;
    ObjectPool<Tracked> b;
    Ref<Sized> held(a.ObtainObject());
    const ChildEnding ending = RunInChild([] { AbstractObjectRecycler::GlobalPrintRecyclersToStream(); });
    const QByteArray out = QByteArray::fromStdString(ending.output);
    // The newest pool first; the test's own pools are the two newest.
    const QList<QByteArray> lines = out.split('\n');
    // Two lines, each ending in a newline, split into at least three pieces; checking this first
    // keeps the indexing below in range.
    QVERIFY2(lines.size() >= 3, out.constData());
    QVERIFY2(lines[0].startsWith("ObjectPool<" + QByteArray(typeid(Tracked).name()) + "> contains 0 "), out.constData());
    QVERIFY2(lines[1].startsWith("ObjectPool<" + QByteArray(typeid(Sized).name()) + "> contains 1 31-slot slabs, with 1 "),
             out.constData());
  }

  void poolDyingWithObjectsOutReportsAndEnds()
  {
    const ChildEnding ending = RunInChild([] {
      auto* pool = new ObjectPool<Sized>;
      // A raw pointer, so nothing gives this object back before the pool is deleted. As the first
      // object of a new slab it is node 30, reported as 30/31.
      Sized* kept = pool->ObtainObject();
      Ref<Sized>(pool->ObtainObject());  // given back: not reported
      // The address is known only in the child, so it is printed for the parent to find again in
      // the report.
      std::printf("kept %p\n", static_cast<void*>(kept));
      delete pool;
    });
    QVERIFY(ending.signalled);
    QCOMPARE(ending.signal, SIGABRT);
    const QByteArray out = QByteArray::fromStdString(ending.output);
    QVERIFY2(out.contains(":  1 nodes in use\n"), out.constData());
    // The length is counted from the start of the output, so this relies on the kept line being
    // printed first.
    const QByteArray kept = out.mid(out.indexOf("kept ") + 5, out.indexOf('\n') - 5);
    QVERIFY2(out.contains("      30/31:   " + QByteArray(typeid(Sized).name()) + " " + kept
                          + " is possibly still in use?\n"), out.constData());
  }

  void processWidePoolIsBuiltOnce()
  {
    ObjectPool<Sized>& a = GetProcessWideObjectPool<Sized>();
    QCOMPARE(&GetProcessWideObjectPool<Sized>(), &a);
    Ref<Sized> r(a.ObtainObject());
    QVERIFY(r());
    // The object must be back before the flush, or its slab would survive and the count below
    // would be 1.
    r.Reset();
    // The set-up object's end flushes it like any other pool.
    AbstractObjectRecycler::GlobalFlushAllCachedObjects();
    QCOMPARE(a.GetNumSlabs(), 0u);
  }

private:
  // Owned by this class: created in initTestCase and deleted in cleanupTestCase.
  CompleteSetupSystem* _setup = nullptr;
};

// Supplies a main that needs no display. The moc file has to be included below because the
// Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TstBrawnRefCount)
#include "tst_brawn_refcount.moc"
