// A venue plan of 50,000 entities on 8 layers (lines, polylines, arcs,
// circles, splines, text, hatches and 500 furniture inserts; see
// DxfPlanDrawing.h) imported three ways: by the reader alone, into its
// renderer; through the main window as Import Graphics imports it (the
// file copied into the project's folder, read, placed on a new drawing
// layer, listed in the layer panel, drawn in the four views and rendered);
// and as the drawing's own phases, each timed alone (the read with what the
// drawing makes of it, its layer list, one clipped actor per entry and view,
// the first render of four offscreen views, the actors of its lines and
// curves one by one that picking takes), which say where the window's time
// goes. Each measures the memory it adds (resident after it, above before
// it, with the drawing still held) beside the size of the points the
// drawing was tessellated into (three doubles each). Run under a display
// (xvfb-run) for the window's views. The report ends with every figure
// beside its goal: the window's import within three times the reader's
// time, the memory it adds within three times the points' own size.
#include "bench/BenchWindowMain.h"

#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Import/QelDXF.h"
#include "Import/QelDXFModel.h"
#include "Import/QelDXFVTKRenderer.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelHomePage.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include "BenchGoals.h"
#include "DxfPlanDrawing.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <vtkActor.h>
#include <vtkMapper.h>
#include <vtkNew.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <memory>
#include <string>

namespace {

using DxfPlanDrawing::Plan;

double Megabytes(double bytes) { return bytes / 1e6; }

void BM_PlanReader(benchmark::State &state)
{
    if (Plan().isEmpty()) {
        state.SkipWithError("the plan could not be written");
        return;
    }
    double added = 0.0;
    long long points = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchGoals::ResetPeak();
        const double resident = BenchGoals::StatusBytes("VmRSS");
        state.ResumeTiming();
        {
            DxfBenchDrawing::Reading reading(6);
            QelDXFVTKRenderer &renderer = reading.renderer;
            QelDXF &reader = reading.reader;
            if (!reader.ReadDxfFile(Plan())) {
                state.SkipWithError(qPrintable(reader.GetLastError()));
                break;
            }
            state.PauseTiming();
            added = BenchGoals::StatusBytes("VmRSS") - resident;
            points = renderer.GetDrawnPointCount() + renderer.GetStraightPointCount();
            state.counters["curve_points"] = double(renderer.GetDrawnPointCount());
            state.counters["straight_points"] = double(renderer.GetStraightPointCount());
        }
        state.ResumeTiming();
    }
    state.counters["added_MB"] = Megabytes(added);
    state.counters["points_MB"] = Megabytes(24.0 * double(points));
}
BENCHMARK(BM_PlanReader)->Unit(benchmark::kMillisecond)->Iterations(5);

// The drawing's phases, each timed alone, in one run per iteration.
void BM_PlanPhases(benchmark::State &state)
{
    double limits[6] = {-2000, 2000, -2000, 2000, -100, 100};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    double initialize = 0, layerList = 0, update = 0, render = 0, individual = 0, added = 0;
    double readMemory = 0, cutMemory = 0, renderMemory = 0;
    double actors = 0, pieces = 0;
    for (auto _ : state) {
        BenchGoals::ResetPeak();
        const double resident = BenchGoals::StatusBytes("VmRSS");
        vtkNew<vtkRenderWindow> windows[4];
        vtkNew<vtkRenderer> renderers[4];
        for (int view = 0; view < 4; ++view) {
            windows[view]->SetOffScreenRendering(1);
            windows[view]->SetSize(800, 600);
            windows[view]->AddRenderer(renderers[view]);
            windows[view]->Render();
        }
        QElapsedTimer timer;
        timer.start();
        auto drawing = std::make_unique<QelDXFModel>(Plan());
        drawing->SetCurrentUnits(6);
        if (!drawing->Initialize()) {
            state.SkipWithError(qPrintable(drawing->GetLastError()));
            break;
        }
        initialize += double(timer.nsecsElapsed()) / 1e6;
        readMemory = BenchGoals::StatusBytes("VmRSS") - resident;
        timer.restart();
        benchmark::DoNotOptimize(drawing->GetDXFLayerList());
        layerList += double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        drawing->Update({}, false);
        update += double(timer.nsecsElapsed()) / 1e6;
        const std::vector<vtkActor *> views[4] = {drawing->GetViewPort1ActorList(), drawing->GetViewPort2ActorList(),
                                                  drawing->GetViewPort3ActorList(), drawing->GetViewPort4ActorList()};
        actors = 0;
        for (int view = 0; view < 4; ++view) {
            actors += double(views[view].size());
            for (vtkActor *actor : views[view])
                renderers[view]->AddActor(actor);
            renderers[view]->ResetCamera();
        }
        // The views' clips run once for all four (what each view draws, in
        // runs); the render then turns them into each view's buffers.
        double before = BenchGoals::StatusBytes("VmRSS");
        timer.restart();
        for (vtkActor *actor : views[0])
            actor->GetMapper()->Update();
        cutMemory = BenchGoals::StatusBytes("VmRSS") - before;
        before = BenchGoals::StatusBytes("VmRSS");
        for (auto &window : windows)
            window->Render();
        render += double(timer.nsecsElapsed()) / 1e6;
        renderMemory = BenchGoals::StatusBytes("VmRSS") - before;
        timer.restart();
        pieces = double(drawing->getIndividualActorList()->size());
        individual += double(timer.nsecsElapsed()) / 1e6;
        added = BenchGoals::StatusBytes("VmRSS") - resident;
        for (int view = 0; view < 4; ++view)
            renderers[view]->RemoveAllViewProps();
        for (auto &window : windows)
            window->Finalize();
        drawing.reset();
    }
    const double runs = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["initialize_ms"] = initialize / runs;
    state.counters["layer_list_ms"] = layerList / runs;
    state.counters["update_ms"] = update / runs;
    state.counters["render_ms"] = render / runs;
    state.counters["individual_ms"] = individual / runs;
    state.counters["actors"] = actors;
    state.counters["individual_actors"] = pieces;
    state.counters["added_MB"] = Megabytes(added);
    state.counters["read_MB"] = Megabytes(readMemory);
    state.counters["runs_MB"] = Megabytes(cutMemory);
    state.counters["views_MB"] = Megabytes(renderMemory);
}
BENCHMARK(BM_PlanPhases)->Unit(benchmark::kMillisecond)->Iterations(2);

// Import Graphics' own road: the window's import of the plan into a fresh
// project, the views rendered after it.
void BM_PlanWindowImport(benchmark::State &state)
{
    if (Plan().isEmpty()) {
        state.SkipWithError("the plan could not be written");
        return;
    }
    double added = 0.0, peak = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<QelHomePage>(nullptr);
        window->resize(1400, 900);
        window->show();
        QCoreApplication::processEvents();
        QelCanvasManager::GetCanvasManager(nullptr)->Render(false, false, true);
        QCoreApplication::processEvents();
        BenchGoals::ResetPeak();
        const double resident = BenchGoals::StatusBytes("VmRSS");
        state.ResumeTiming();
        window->OnImportClicked(Plan(), false, true, false);
        QelCanvasManager::GetCanvasManager(nullptr)->Render(false, false, true);
        QCoreApplication::processEvents();
        state.PauseTiming();
        added = BenchGoals::StatusBytes("VmRSS") - resident;
        peak = BenchGoals::StatusBytes("VmHWM") - resident;
        if (!window->currentProject || window->currentProject->dxfFileName.isEmpty())
            state.SkipWithError("the window did not import the plan");
        window.reset();
        QelProjectManager::DeleteInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["added_MB"] = Megabytes(added);
    state.counters["peak_MB"] = Megabytes(peak);
}
BENCHMARK(BM_PlanWindowImport)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    using BenchGoals::Figures;
    const std::string reader = "BM_PlanReader/iterations:5";
    const std::string window = "BM_PlanWindowImport/iterations:2";
    const std::string phases = "BM_PlanPhases/iterations:2";
    // A figure within three times another.
    const auto withinThreeTimes = [](const std::string &other) {
        return [other](double after, double, const Figures &figures) {
            const auto found = figures.find(other);
            return found != figures.end() && after <= 3.0 * found->second;
        };
    };
    std::vector<BenchGoals::Goal> goals = {
        {"plan: reader alone (ms)", reader, "", nullptr},
        {"plan: window import (ms)", window, "<= 3 x the reader", withinThreeTimes(reader)},
        {"plan: tessellated points (MB, 24 B each)", reader + ":points_MB", "", nullptr},
        {"plan: memory the reader adds (MB)", reader + ":added_MB", "", nullptr},
        {"plan: memory the window import adds (MB)", window + ":added_MB", "<= 3 x the points",
         withinThreeTimes(reader + ":points_MB")},
        {"plan: window import's peak (MB)", window + ":peak_MB", "", nullptr},
        {"phase: read and what the drawing makes (ms)", phases + ":initialize_ms", "", nullptr},
        {"phase: layer list (ms)", phases + ":layer_list_ms", "", nullptr},
        {"phase: actors per entry and view (ms)", phases + ":update_ms", "", nullptr},
        {"phase: actors in the four views", phases + ":actors", "", nullptr},
        {"phase: views' runs and first render of four views (ms)", phases + ":render_ms", "", nullptr},
        {"phase: actors one by one for picking (ms)", phases + ":individual_ms", "", nullptr},
        {"phase: actors one by one", phases + ":individual_actors", "", nullptr},
        {"phase: memory the read adds (MB)", phases + ":read_MB", "", nullptr},
        {"phase: memory the views' runs add (MB)", phases + ":runs_MB", "", nullptr},
        {"phase: memory four views' buffers add (MB)", phases + ":views_MB", "", nullptr},
        {"phase: memory all phases add (MB)", phases + ":added_MB", "", nullptr},
    };
    BenchGoals::Options options;
    options.Take(argc, argv);
    BenchGoals::Reporter reporter(options, std::move(goals));
    return RunWindowBenchmarks(argc, argv, &reporter);
}
