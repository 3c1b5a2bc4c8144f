// Pools and counted references used from four threads at once: objects obtained on one
// thread and let go on another, one object's count moved by every thread, and each pool
// left with every object back and nothing lost. Also run under ThreadSanitizer.
#include "Network/Brawn/util/ObjectPool.h"
#include "Network/Brawn/util/SetupSystem.h"

#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

using namespace Brawn;

namespace {

std::atomic<int> liveObjectsBrawnThreads{0};

class Item : public RefCountable
{
public:
  Item() { ++liveObjectsBrawnThreads; }
  Item(const Item& rhs) : RefCountable(rhs), value(rhs.value) { ++liveObjectsBrawnThreads; }
  Item& operator=(const Item& rhs)
  {
    value = rhs.value;
    return *this;
  }
  ~Item() override { --liveObjectsBrawnThreads; }
  int value = 0;
};

constexpr int kThreads = 4;

template <typename Body>
void RunThreads(Body body)
{
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back(body, t);
  }
  for (std::thread& th : threads) {
    th.join();
  }
}

} // namespace

class TstBrawnThreads : public QObject
{
  Q_OBJECT
private slots:
  void initTestCase()
  {
    _setup = new CompleteSetupSystem(false);
    // The default object that recycled items are reset from lives for the whole process.
    GetDefaultObjectForType<Item>();
    _baseline = liveObjectsBrawnThreads.load();
  }
  void cleanupTestCase()
  {
    delete _setup;
    // Every pooled object was destroyed by the flushes; none leaked or died twice.
    QCOMPARE(liveObjectsBrawnThreads.load(), _baseline);
  }

  void obtainAndRecycleFromFourThreads()
  {
    ObjectPool<Item> pool;
    QVERIFY(pool.IsLockEnabled());
    std::atomic<int> wrongValues{0};
    RunThreads([&](int t) {
      Queue<Ref<Item>> held;
      for (int round = 0; round < 200; ++round) {
        for (int i = 0; i < 50; ++i) {
          Ref<Item> r(pool.ObtainObject());
          if (r() == nullptr || r->value != 0) {
            ++wrongValues;  // a recycled object must come back reset
            continue;
          }
          r->value = t * 1000 + i;
          held.AddTail(r);
        }
        for (uint32_t i = 0; i < held.GetNumItems(); ++i) {
          if (held[i]->value != t * 1000 + int(i)) {
            ++wrongValues;  // another thread was handed the same object
          }
        }
        held.Clear();
      }
    });
    QCOMPARE(wrongValues.load(), 0);
    const Queue<uint32_t> loads = pool.GetSlabLoads();
    for (uint32_t i = 0; i < loads.GetNumItems(); ++i) {
      QCOMPARE(loads[i], 0u);
    }
    QCOMPARE(pool.GetNumCachedObjects(), pool.GetNumSlabs() * ObjectPool<Item>::NUM_OBJECTS_PER_SLAB);
  }

  void objectsLetGoOnAnotherThread()
  {
    ObjectPool<Item> pool;
    // Each thread obtains objects and hands them to its neighbour, which lets them go.
    std::vector<Queue<Ref<Item>>> handover(kThreads);
    std::vector<std::atomic<bool>> ready(kThreads);
    for (auto& r : ready) {
      r = false;
    }
    RunThreads([&](int t) {
      for (int i = 0; i < 300; ++i) {
        handover[size_t(t)].AddTail(Ref<Item>(pool.ObtainObject()));
      }
      ready[size_t(t)].store(true, std::memory_order_release);
      const size_t next = size_t((t + 1) % kThreads);
      while (!ready[next].load(std::memory_order_acquire)) {
        std::this_thread::yield();
      }
      handover[next].Clear(true);
    });
    QCOMPARE(pool.GetNumCachedObjects(), pool.GetNumSlabs() * ObjectPool<Item>::NUM_OBJECTS_PER_SLAB);
    QCOMPARE(pool.FlushCachedObjects() > 0, true);
    QCOMPARE(pool.GetNumSlabs(), 0u);
  }

  void oneObjectCountedByEveryThread()
  {
    const int before = liveObjectsBrawnThreads.load();
    Ref<Item> shared(new Item);
    RunThreads([&shared](int) {
      for (int i = 0; i < 20000; ++i) {
        Ref<Item> copy(shared);
        ConstRef<Item> another(copy);
        copy.Reset();
      }
    });
    QCOMPARE(shared->GetRefCount(), 1);
    // The last reference may be let go on any thread: the object is deleted exactly once.
    std::vector<Ref<Item>> copies(kThreads, shared);
    shared.Reset();
    RunThreads([&copies](int t) { copies[size_t(t)].Reset(); });
    QCOMPARE(liveObjectsBrawnThreads.load(), before);
  }

private:
  CompleteSetupSystem* _setup = nullptr;
  int _baseline = 0;
};

QTEST_GUILESS_MAIN(TstBrawnThreads)
#include "tst_brawn_threads.moc"
