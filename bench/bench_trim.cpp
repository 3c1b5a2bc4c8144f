// Trim geometry: a closed wavy outline of N segments split by an open zigzag
// cutter of N segments (about 2N crossings), and an ellipse outline of N
// segments split into arcs by the same kind of cutter. Run at N = 100 and
// N = 1000 to see how the work grows (every cutter edge meets every target
// segment, so about N^2 tests, plus one entity with its poly data per piece).
#include "Graphics/QelModifier.h"
#include "Graphics/QelTrimEntity.h"

#include <benchmark/benchmark.h>

#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <cmath>
#include <vector>

namespace {

vtkSmartPointer<vtkPolyData> Closed(int n, double rx, double ry, double wobble)
{
    auto data = vtkSmartPointer<vtkPolyData>::New();
    vtkNew<vtkPoints> points;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * M_PI * i / n;
        const double r = 1.0 + wobble * std::sin(7.0 * a);
        points->InsertNextPoint(rx * r * std::cos(a), ry * r * std::sin(a), 0.0);
    }
    data->SetPoints(points);
    return data;
}

// n segments across x in [-1.2, 1.2] * width, alternating between y = -1.2 h
// and y = 1.2 h: each segment crosses a closed outline of that size twice.
vtkSmartPointer<vtkPolyData> Zigzag(int n, double width, double height)
{
    auto data = vtkSmartPointer<vtkPolyData>::New();
    vtkNew<vtkPoints> points;
    for (int i = 0; i <= n; ++i) {
        const double x = width * (-1.2 + 2.4 * (i + 0.5) / (n + 1));
        const double y = (i % 2 ? 1.2 : -1.2) * height;
        points->InsertNextPoint(x, y, 0.0);
    }
    data->SetPoints(points);
    return data;
}

void SplitOutline(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    auto target = Closed(n, 10.0, 10.0, 0.05);
    auto cutter = Zigzag(n, 10.0, 10.0);
    std::vector<QelTrimEntity *> entities;
    size_t pieces = 0;
    for (auto _ : state) {
        const int code = QelModifier::GetIntersectedGeometry(cutter, target, entities, false, true);
        benchmark::DoNotOptimize(code);
        pieces = entities.size();
        QelTrimEntity::DeleteEntities(entities);
    }
    state.counters["pieces"] = static_cast<double>(pieces);
    state.counters["crossings"] = static_cast<double>(pieces - n);
}

void SplitEllipse(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    auto target = Closed(n, 20.0, 8.0, 0.0);
    auto cutter = Zigzag(n, 20.0, 8.0);
    std::vector<QelTrimEntity *> entities;
    size_t arcs = 0;
    for (auto _ : state) {
        const int code = QelModifier::GetIntersectionWithCircle(cutter, target, entities, false, true);
        benchmark::DoNotOptimize(code);
        arcs = entities.size();
        QelTrimEntity::DeleteEntities(entities);
    }
    state.counters["arcs"] = static_cast<double>(arcs);
}

} // namespace

BENCHMARK(SplitOutline)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(SplitEllipse)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
