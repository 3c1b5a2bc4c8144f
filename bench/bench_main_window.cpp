// Building the main window, as start-up does once: the four forms, the
// windows it owns, the canvas manager's seven views, the central pages and
// the default project. Cold is the first construction of the process (fonts,
// styles, OpenGL and the forms' images loaded for the first time); warm is a
// construction after others. The share of the seven views is measured by
// making the canvas manager (which makes them) just before the window, which
// then finds it made: the same work, timed in two parts. A cycle is what a
// window test pays for each window: the window built, shown at a fixed size
// until exposed with the posted work done, then destroyed with what it left.
#include "bench/BenchWindowMain.h"

#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelHomePage.h"
#include "Project/QelProjectManager.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QWindow>

#include <memory>

namespace {

// Everything the window leaves behind goes, so that each construction
// starts from the same state as the first.
void TearDown(std::unique_ptr<QelHomePage> &window)
{
    window.reset();
    QelProjectManager::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Construct(benchmark::State &state)
{
    double viewsSeconds = 0.0;
    double totalSeconds = 0.0;
    for (auto _ : state) {
        std::unique_ptr<QelHomePage> window;
        QWidget viewsParent;
        QElapsedTimer timer;
        timer.start();
        QelCanvasManager::GetCanvasManager(&viewsParent);
        const qint64 views = timer.nsecsElapsed();
        window.reset(new QelHomePage(nullptr));
        const qint64 total = timer.nsecsElapsed();
        benchmark::DoNotOptimize(window->currentProject);
        state.SetIterationTime(double(total) / 1e9);
        viewsSeconds += double(views) / 1e9;
        totalSeconds += double(total) / 1e9;
        state.PauseTiming();
        TearDown(window);
        state.ResumeTiming();
    }
    state.counters["views_ms"] = benchmark::Counter(viewsSeconds * 1e3 / double(state.iterations()));
    state.counters["views_share_pct"] = benchmark::Counter(totalSeconds > 0 ? 100.0 * viewsSeconds / totalSeconds : 0);
}

// Built, shown as a test shows it, its posted work done, and destroyed.
void ShownCycle(benchmark::State &state)
{
    for (auto _ : state) {
        std::unique_ptr<QelHomePage> window(new QelHomePage(nullptr));
        window->resize(1400, 900);
        window->show();
        QDeadlineTimer deadline(10000);
        while (!(window->windowHandle() && window->windowHandle()->isExposed()) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window->currentProject);
        TearDown(window);
    }
}

// Registered first: the first construction of the process is the cold one.
BENCHMARK(Construct)->Name("MainWindowCold")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Construct)->Name("MainWindowWarm")->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ShownCycle)->Name("MainWindowShownCycle")->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunWindowBenchmarks(argc, argv);
}
