// Reading a generated drawing of some 200,000 entities on 50 layers (lines,
// arcs, circles, points, lightweight and classic polylines) into the
// renderer's VTK geometry, against a bare pass that only reads and trims the
// same line pairs (warm page cache: the file is written just before).
#include "Import/QelDXF.h"
#include "Import/QelDXFPairReader.h"
#include "Import/QelDXFVTKRenderer.h"

#include "DxfBenchDrawing.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <string_view>

namespace {

using DxfBenchDrawing::Drawing;
using DxfBenchDrawing::kEntities;

void BM_ReadDrawing(benchmark::State &state)
{
    const QString &path = Drawing();
    if (path.isEmpty()) {
        state.SkipWithError("the drawing could not be written");
        return;
    }
    for (auto _ : state) {
        QelDXFLayerBlockList list;
        QelDXFVTKRenderer renderer(list);
        renderer.SetDXFUnits(0);
        renderer.SetConversionFactor(1.0);
        QelDXF reader;
        reader.SetVtkRenderer(&renderer);
        if (!reader.ReadDxfFile(path)) {
            state.SkipWithError(qPrintable(reader.GetLastError()));
            break;
        }
        benchmark::DoNotOptimize(list.layers.size());
    }
    state.counters["entities/s"] =
        benchmark::Counter(double(kEntities) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(int64_t(state.iterations()) * QFile(path).size());
}
BENCHMARK(BM_ReadDrawing)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The floor: the same pairs read and trimmed, nothing else.
void BM_BarePairs(benchmark::State &state)
{
    const QString &path = Drawing();
    if (path.isEmpty()) {
        state.SkipWithError("the drawing could not be written");
        return;
    }
    for (auto _ : state) {
        QelDXFPairReader pairs;
        if (!pairs.Open(path)) {
            state.SkipWithError("the drawing could not be opened");
            break;
        }
        int code = 0;
        std::string_view value;
        size_t count = 0;
        while (pairs.Next(code, value) == QelDXFPairReader::PAIR)
            count += value.size();
        benchmark::DoNotOptimize(count);
    }
    state.counters["entities/s"] =
        benchmark::Counter(double(kEntities) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(int64_t(state.iterations()) * QFile(path).size());
}
BENCHMARK(BM_BarePairs)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
