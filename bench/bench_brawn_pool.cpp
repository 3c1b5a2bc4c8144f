// Obtaining and letting go of pooled objects against new and delete of the same type, on
// one thread: one object at a time (the cached node is reused at once) and 64 held at once
// (the walk over a slab's free list). The type is the size of a small message: a queue of
// strings and a few counters.
#include "Network/Brawn/util/ObjectPool.h"
#include "Network/Brawn/util/SetupSystem.h"
#include "Network/Brawn/util/String.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

class Record : public Brawn::RefCountable
{
public:
  Brawn::Queue<Brawn::String> names;
  uint32_t what = 0;
  uint64_t stamp = 0;
};

Brawn::CompleteSetupSystem& Setup()
{
  static Brawn::CompleteSetupSystem setup(false);
  return setup;
}

void BM_PoolOneAtATime(benchmark::State& state)
{
  Setup();
  Brawn::ObjectPool<Record> pool;
  for (auto _ : state) {
    Brawn::Ref<Record> r(pool.ObtainObject());
    benchmark::DoNotOptimize(r.GetItemPointer());
  }
}
BENCHMARK(BM_PoolOneAtATime);

// The same pool with its lock off, as in a process set up single-threaded: what the two
// lock round trips per object cost.
void BM_PoolWithoutLockOneAtATime(benchmark::State& state)
{
  Setup();
  Brawn::_BrawnSingleThreadOnly = true;
  Brawn::ObjectPool<Record> pool;
  Brawn::_BrawnSingleThreadOnly = false;
  for (auto _ : state) {
    Brawn::Ref<Record> r(pool.ObtainObject());
    benchmark::DoNotOptimize(r.GetItemPointer());
  }
}
BENCHMARK(BM_PoolWithoutLockOneAtATime);

void BM_NewDeleteOneAtATime(benchmark::State& state)
{
  for (auto _ : state) {
    Brawn::Ref<Record> r(new Record);
    benchmark::DoNotOptimize(r.GetItemPointer());
  }
}
BENCHMARK(BM_NewDeleteOneAtATime);

void BM_PoolBatchOf64(benchmark::State& state)
{
  Setup();
  Brawn::ObjectPool<Record> pool;
  std::vector<Brawn::Ref<Record>> held(64);
  for (auto _ : state) {
    for (auto& r : held) {
      r.SetReference(pool.ObtainObject());
    }
    benchmark::DoNotOptimize(held.data());
    for (auto& r : held) {
      r.Reset();
    }
  }
  state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_PoolBatchOf64);

void BM_NewDeleteBatchOf64(benchmark::State& state)
{
  std::vector<Brawn::Ref<Record>> held(64);
  for (auto _ : state) {
    for (auto& r : held) {
      r.SetReference(new Record);
    }
    benchmark::DoNotOptimize(held.data());
    for (auto& r : held) {
      r.Reset();
    }
  }
  state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_NewDeleteBatchOf64);

} // namespace

BENCHMARK_MAIN();
