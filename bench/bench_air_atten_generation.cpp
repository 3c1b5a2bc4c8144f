// Generation of the air-absorption compensation table (1,162,512 bytes, the
// fit of two equaliser sections to the air's loss in 193,752 cells) on one
// thread, on two, and on as many as OpenMP offers. Wall-clock time.
#include "tools/AirAtten/QelAirAttenFit.h"

#include <benchmark/benchmark.h>

#ifdef _OPENMP
#include <omp.h>
#endif

namespace {

void Generate(benchmark::State &state)
{
    const int threads = int(state.range(0));
    for (auto _ : state) {
        const std::vector<unsigned char> table = QelAirAttenFit::generateTable(threads);
        benchmark::DoNotOptimize(table.data());
    }
#ifdef _OPENMP
    state.counters["threads"] = threads > 0 ? threads : omp_get_max_threads();
#endif
}

} // namespace

// 0: every thread OpenMP offers.
BENCHMARK(Generate)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

BENCHMARK_MAIN();
