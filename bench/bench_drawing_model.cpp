// The DXF drawing as a scene object, phase by phase, on the generated
// drawing of the reader's benchmark (some 200,000 entities on 50 layers) and
// on one of 1,000,000 entities for the growth of the cost: Initialize (read
// the file and whatever the drawing makes with it), Update (one clipped
// actor per entry and view, four views) and the first render of the four
// views with the drawing, each its own window (offscreen; run under a
// display, e.g. xvfb-run) opened by a render of its empty view before, as
// the program's views are open before a drawing is imported, with the
// views' usual multisampling and without it. Each phase
// is timed alone; what comes before it is done with the timer paused. The
// report ends with every figure beside its goal; see BenchGoals.h for
// comparing with an earlier build. Drawings of many layers or block inserts
// give the whole import's time and peak memory per layer and per insert.
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Import/QelDXFModel.h"
#include "Import/QelDXFVTKRenderer.h"

#include "BenchGoals.h"
#include "DxfBenchDrawing.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <vtkCamera.h>
#include <vtkNew.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using DxfBenchDrawing::Drawing;

void Limits()
{
    double limits[6] = {-1000, 1000, -1000, 1000, -1000, 1000};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
}

std::unique_ptr<QelDXFModel> Read(benchmark::State &state)
{
    auto drawing = std::make_unique<QelDXFModel>(Drawing(int(state.range(0))));
    drawing->SetCurrentUnits(2);
    if (!drawing->Initialize()) {
        state.SkipWithError(qPrintable(drawing->GetLastError()));
        return nullptr;
    }
    return drawing;
}

void BM_Initialize(benchmark::State &state)
{
    Limits();
    if (Drawing(int(state.range(0))).isEmpty()) {
        state.SkipWithError("the drawing could not be written");
        return;
    }
    double peak = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchGoals::ResetPeak();
        const double resident = BenchGoals::StatusBytes("VmRSS");
        state.ResumeTiming();
        std::unique_ptr<QelDXFModel> drawing = Read(state);
        if (!drawing)
            break;
        state.PauseTiming();
        peak = std::max(peak, BenchGoals::StatusBytes("VmHWM") - resident);
        drawing.reset();
        state.ResumeTiming();
    }
    state.counters["entities/s"] =
        benchmark::Counter(double(state.range(0)) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = peak / 1e6;
}
BENCHMARK(BM_Initialize)->Arg(DxfBenchDrawing::kEntities)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Initialize)->Arg(DxfBenchDrawing::kLargeEntities)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Update(benchmark::State &state)
{
    Limits();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<QelDXFModel> drawing = Read(state);
        state.ResumeTiming();
        if (!drawing)
            break;
        drawing->Update({}, false);
        state.PauseTiming();
        state.counters["actors"] = double(4 * drawing->GetViewPort1ActorList().size());
        drawing.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Update)->Arg(DxfBenchDrawing::kEntities)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Update)->Arg(DxfBenchDrawing::kLargeEntities)->Unit(benchmark::kMillisecond)->Iterations(1);

// The second argument: the windows' multisampling, -1 for the views' usual.
void BM_FirstRenderOfFourViews(benchmark::State &state)
{
    Limits();
    const int samples = int(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<QelDXFModel> drawing = Read(state);
        if (!drawing) {
            state.ResumeTiming();
            break;
        }
        drawing->Update({}, false);
        const std::vector<vtkActor *> views[4] = {drawing->GetViewPort1ActorList(), drawing->GetViewPort2ActorList(),
                                                  drawing->GetViewPort3ActorList(), drawing->GetViewPort4ActorList()};
        vtkNew<vtkRenderWindow> windows[4];
        for (int view = 0; view < 4; ++view) {
            vtkNew<vtkRenderer> renderer;
            windows[view]->SetOffScreenRendering(1);
            windows[view]->SetSize(800, 600);
            if (samples >= 0)
                windows[view]->SetMultiSamples(samples);
            windows[view]->AddRenderer(renderer);
            // The views are open before a drawing comes: window, context
            // and frame buffers are made by a render of the empty view.
            windows[view]->Render();
            for (vtkActor *actor : views[view])
                renderer->AddActor(actor);
            renderer->ResetCamera();
        }
        state.ResumeTiming();
        // The first render runs every view's clip and uploads its geometry.
        for (auto &window : windows)
            window->Render();
        state.PauseTiming();
        // What the windows draw with: a render window lowers the samples it
        // asked for to the most the driver has (four under llvmpipe).
        state.counters["samples"] = double(windows[0]->GetMultiSamples());
        for (auto &window : windows)
            window->Finalize();
        // Windows and drawing go with the timer paused.
        for (auto &window : windows)
            window.Reset();
        drawing.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstRenderOfFourViews)->Args({DxfBenchDrawing::kEntities, -1})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstRenderOfFourViews)->Args({DxfBenchDrawing::kEntities, 0})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstRenderOfFourViews)
    ->Args({DxfBenchDrawing::kLargeEntities, -1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_FirstRenderOfFourViews)
    ->Args({DxfBenchDrawing::kLargeEntities, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A drawing of many layers (one line each) or many block inserts in the
// views: read, Update and the first render of four offscreen views, timed
// together, with the memory the whole import takes at its peak per layer
// or insert.
void BM_ManyInViews(benchmark::State &state, const std::string &kind)
{
    Limits();
    const long long count = state.range(0);
    const QString &path = DxfBenchDrawing::LimitDrawing(kind, count);
    if (path.isEmpty()) {
        state.SkipWithError("the drawing could not be written");
        return;
    }
    double peak = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        vtkNew<vtkRenderWindow> windows[4];
        vtkNew<vtkRenderer> renderers[4];
        for (int view = 0; view < 4; ++view) {
            windows[view]->SetOffScreenRendering(1);
            windows[view]->SetSize(400, 300);
            windows[view]->SetMultiSamples(0);
            windows[view]->AddRenderer(renderers[view]);
            windows[view]->Render();
        }
        BenchGoals::ResetPeak();
        const double resident = BenchGoals::StatusBytes("VmRSS");
        state.ResumeTiming();
        {
            auto drawing = std::make_unique<QelDXFModel>(path);
            drawing->SetCurrentUnits(2);
            if (!drawing->Initialize()) {
                state.SkipWithError(qPrintable(drawing->GetLastError()));
                break;
            }
            drawing->Update({}, false);
            const std::vector<vtkActor *> views[4] = {drawing->GetViewPort1ActorList(),
                                                      drawing->GetViewPort2ActorList(),
                                                      drawing->GetViewPort3ActorList(),
                                                      drawing->GetViewPort4ActorList()};
            for (int view = 0; view < 4; ++view) {
                for (vtkActor *actor : views[view])
                    renderers[view]->AddActor(actor);
                renderers[view]->ResetCamera();
                windows[view]->Render();
            }
            state.PauseTiming();
            peak = std::max(peak, BenchGoals::StatusBytes("VmHWM") - resident);
            state.counters["actors"] = double(4 * views[0].size());
            for (int view = 0; view < 4; ++view) {
                renderers[view]->RemoveAllViewProps();
                windows[view]->Finalize();
            }
        }
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["peak_KB_each"] = peak / 1e3 / double(count);
}
BENCHMARK_CAPTURE(BM_ManyInViews, layers, std::string("layers"))
    ->Arg(1000)
    ->Arg(QelDXFVTKRenderer::kMaxLayers)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ManyInViews, inserts, std::string("inserts"))
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    using BenchGoals::Figures;
    QCoreApplication application(argc, argv);
    const auto name = [](const char *phase, int entities, const char *more, int iterations) {
        return std::string(phase) + "/" + std::to_string(entities) + more + "/iterations:" + std::to_string(iterations);
    };
    const int small = DxfBenchDrawing::kEntities, large = DxfBenchDrawing::kLargeEntities;
    const auto sixTimes = [](const std::string &of) {
        return [of](double after, double, const Figures &figures) {
            const auto found = figures.find(of);
            return found != figures.end() && after <= 6.0 * found->second;
        };
    };
    const auto underTwoSeconds = [](double after, double, const Figures &) { return after < 2000.0; };
    const std::string initialize = name("BM_Initialize", small, "", 3);
    const std::string update = name("BM_Update", small, "", 3);
    const std::string render = name("BM_FirstRenderOfFourViews", small, "/-1", 3);
    const std::string renderPlain = name("BM_FirstRenderOfFourViews", small, "/0", 3);
    std::vector<BenchGoals::Goal> goals = {
        {"Initialize, 200,000 entities (ms)", initialize, "<= before / 10",
         [](double after, double before, const Figures &) { return after * 10.0 <= before; }, true},
        {"Initialize, 200,000: peak memory (MB)", initialize + ":peak_MB", "", nullptr},
        {"Update, 200,000 (ms)", update, "", nullptr},
        {"Update, 200,000: actors in the four views", update + ":actors", "", nullptr},
        {"first render of four views, 200,000, 8 samples (ms)", render, "< 2000", underTwoSeconds},
        {"first render, 200,000: samples the windows draw with", render + ":samples", "", nullptr},
        {"first render of four views, 200,000, no samples (ms)", renderPlain, "< 2000", underTwoSeconds},
        {"Initialize, 1,000,000 (ms)", name("BM_Initialize", large, "", 1), "<= 6 x the 200,000 figure",
         sixTimes(initialize)},
        {"Initialize, 1,000,000: peak memory (MB)", name("BM_Initialize", large, "", 1) + ":peak_MB", "", nullptr},
        {"Update, 1,000,000 (ms)", name("BM_Update", large, "", 1), "<= 6 x the 200,000 figure", sixTimes(update)},
        {"first render, 1,000,000, 8 samples (ms)", name("BM_FirstRenderOfFourViews", large, "/-1", 1),
         "<= 6 x the 200,000 figure", sixTimes(render)},
        {"first render, 1,000,000, no samples (ms)", name("BM_FirstRenderOfFourViews", large, "/0", 1),
         "<= 6 x the 200,000 figure", sixTimes(renderPlain)},
        {"5,000 layers of a line, read to first render (ms)", "BM_ManyInViews/layers/5000/iterations:1", "", nullptr},
        {"5,000 layers: peak memory per layer (KB)", "BM_ManyInViews/layers/5000/iterations:1:peak_KB_each", "",
         nullptr},
        {"100,000 inserts, read to first render (ms)", "BM_ManyInViews/inserts/100000/iterations:1", "", nullptr},
        {"100,000 inserts: peak memory per insert (KB)", "BM_ManyInViews/inserts/100000/iterations:1:peak_KB_each",
         "", nullptr},
    };
    return BenchGoals::Main(argc, argv, std::move(goals));
}
