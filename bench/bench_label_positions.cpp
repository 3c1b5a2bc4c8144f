// Placing object labels: every label asks the layer manager for a free spot,
// which raises it by 0.5 over any label already at its place. N labels on a
// grid of distinct places (N = 2,000 and 20,000), then N labels of objects
// stacked at one place (N = 200 and 2,000): per label the first should cost
// the same at any N, the second grow with the stack's height.
#include "Application/QelVenueLimiter.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelProject.h"
#include "bench/BenchOffscreenMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

namespace {

void PlaceLabels(benchmark::State &state, bool stacked)
{
    const int n = static_cast<int>(state.range(0));
    double limits[6] = {-1000, 1000, -1000, 1000, -1000, 1000};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    double top = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto project = std::make_unique<QelProject>();
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) {
            double spot[3] = {stacked ? 1.0 : double(i % 100), stacked ? 2.0 : double(i / 100), 3.0};
            project->layerManager->UpdateWithValidPosition(spot);
            top = spot[2];
        }
        benchmark::DoNotOptimize(top);
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
    state.counters["highest z"] = top;
    state.counters["per label"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}

void DistinctPlaces(benchmark::State &state) { PlaceLabels(state, false); }
void OnePlace(benchmark::State &state) { PlaceLabels(state, true); }
BENCHMARK(DistinctPlaces)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(OnePlace)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
