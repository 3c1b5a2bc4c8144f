// Putting and finding 100,000 string keys in the library's ordered hash table against a
// standard unordered map given the same hash of the characters, on one thread. The table
// also keeps the iteration order and narrow links; the map keeps one node per entry.
#include "Network/Brawn/util/Hashtable.h"
#include "Network/Brawn/util/String.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

constexpr uint32_t kNumKeys = 100000;

const std::vector<Brawn::String>& Keys()
{
  static const std::vector<Brawn::String> keys = [] {
    std::vector<Brawn::String> k;
    k.reserve(kNumKeys);
    for (uint32_t i = 0; i < kNumKeys; ++i) {
      // Names of the length of device and field names, most beyond the inline characters.
      k.push_back(Brawn::String("device-") << static_cast<int>(i * 7919u % 1000003u));
    }
    return k;
  }();
  return keys;
}

struct SameHash
{
  size_t operator()(const Brawn::String& s) const { return Brawn::StringHashFunctor()(s); }
};

typedef std::unordered_map<Brawn::String, uint32_t, SameHash> StdMap;

void BM_HashtablePut(benchmark::State& state)
{
  const auto& keys = Keys();
  for (auto _ : state) {
    Brawn::Hashtable<Brawn::String, uint32_t> table;
    for (uint32_t i = 0; i < kNumKeys; ++i) {
      table.Put(keys[i], i);
    }
    benchmark::DoNotOptimize(table.GetNumItems());
  }
  state.SetItemsProcessed(state.iterations() * kNumKeys);
}
BENCHMARK(BM_HashtablePut)->Unit(benchmark::kMillisecond);

void BM_UnorderedMapPut(benchmark::State& state)
{
  const auto& keys = Keys();
  for (auto _ : state) {
    StdMap map;
    for (uint32_t i = 0; i < kNumKeys; ++i) {
      map[keys[i]] = i;
    }
    benchmark::DoNotOptimize(map.size());
  }
  state.SetItemsProcessed(state.iterations() * kNumKeys);
}
BENCHMARK(BM_UnorderedMapPut)->Unit(benchmark::kMillisecond);

void BM_HashtableFind(benchmark::State& state)
{
  const auto& keys = Keys();
  Brawn::Hashtable<Brawn::String, uint32_t> table;
  for (uint32_t i = 0; i < kNumKeys; ++i) {
    table.Put(keys[i], i);
  }
  for (auto _ : state) {
    uint64_t sum = 0;
    for (uint32_t i = 0; i < kNumKeys; ++i) {
      sum += *table.Find(keys[i]);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kNumKeys);
}
BENCHMARK(BM_HashtableFind)->Unit(benchmark::kMillisecond);

void BM_UnorderedMapFind(benchmark::State& state)
{
  const auto& keys = Keys();
  StdMap map;
  for (uint32_t i = 0; i < kNumKeys; ++i) {
    map[keys[i]] = i;
  }
  for (auto _ : state) {
    uint64_t sum = 0;
    for (uint32_t i = 0; i < kNumKeys; ++i) {
      sum += map.find(keys[i])->second;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kNumKeys);
}
BENCHMARK(BM_UnorderedMapFind)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
