// The DXF drawing as a scene object, phase by phase, on the generated
// drawing of the reader's benchmark (some 200,000 entities on 50 layers):
// Initialize (read the file, make the actors drawn one by one), Update (one
// clipped actor per entry and view, four views) and the first render of the
// four views, each its own window (offscreen; run under a display, e.g.
// xvfb-run). Each phase is timed alone; what comes before it is done with
// the timer paused.
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Import/QelDXFModel.h"

#include "DxfBenchDrawing.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <vtkCamera.h>
#include <vtkNew.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <memory>

namespace {

using DxfBenchDrawing::Drawing;
using DxfBenchDrawing::kEntities;

void Limits()
{
    double limits[6] = {-1000, 1000, -1000, 1000, -1000, 1000};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
}

std::unique_ptr<QelDXFModel> Read(benchmark::State &state)
{
    auto drawing = std::make_unique<QelDXFModel>(Drawing());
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
    for (auto _ : state) {
        std::unique_ptr<QelDXFModel> drawing = Read(state);
        if (!drawing)
            break;
        state.PauseTiming();
        drawing.reset();
        state.ResumeTiming();
    }
    state.counters["entities/s"] =
        benchmark::Counter(double(kEntities) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Initialize)->Unit(benchmark::kMillisecond)->Iterations(3);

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
BENCHMARK(BM_Update)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FirstRenderOfFourViews(benchmark::State &state)
{
    Limits();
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
            for (vtkActor *actor : views[view])
                renderer->AddActor(actor);
            windows[view]->SetOffScreenRendering(1);
            windows[view]->SetSize(800, 600);
            windows[view]->AddRenderer(renderer);
            renderer->ResetCamera();
        }
        state.ResumeTiming();
        // The first render runs every view's clip and uploads its geometry.
        for (auto &window : windows)
            window->Render();
        state.PauseTiming();
        for (auto &window : windows)
            window->Finalize();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstRenderOfFourViews)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
