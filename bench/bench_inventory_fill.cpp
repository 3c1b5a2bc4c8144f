// Filling the main window's inventory: the geometry rows (name, the two
// check-box cells, the layer's visibility, the column-width rule) and the
// project's name map that the window builds as model view 0 reports the
// actors of a venue, for 200 and for 2,000 cuboids. The objects and their
// actors are made once per size, outside the timing; each iteration empties
// the table and the map and hands the window every actor, as the view does.
// Per-object times of the two sizes should be close: a fill that slows down
// with the rows already listed shows up as a larger per-object figure at 2,000.
#include "bench/BenchWindowMain.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectFactory.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Layers/QelReturnValue.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelHomePage.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "ui_QelHomePage.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>

#include <memory>
#include <vector>

namespace {

struct Venue
{
    std::unique_ptr<QelHomePage> window;
    std::vector<QelActor *> actors;

    Venue(int count, bool shown)
    {
        window.reset(new QelHomePage(nullptr));
        window->resize(1400, 900);
        if (shown)
            window->show();
        QelProject *project = window->currentProject;
        QelReturnValue result;
        QelLayer *layer =
            project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
        std::vector<vtkRenderWindowInteractor *> interactors;
        for (int position = 0; position < 4; ++position)
            interactors.push_back(QelCanvasManager::GetCanvasManager(nullptr)
                                      ->GetCanvas(QEL_CANVAS_POSITION(position))
                                      ->interactor());
        for (int i = 0; i < count; ++i) {
            QelObject *object = QelObjectFactory::CreateObject(QEL_CUBOID, false);
            object->SetName(QStringLiteral("Seat block %1").arg(i));
            object->SetLayer(layer);
            object->SetConversionFactor(1.0);
            object->Initialize();
            object->Update(interactors, false);
            layer->InsertObject(object);
            actors.push_back(QelActor::SafeDownCast(object->GetActor()));
        }
        // What the set-up left queued would otherwise slow the first fill.
        QCoreApplication::sendPostedEvents();
    }

    void Empty()
    {
        window->ui->GeometryTable->setRowCount(0);
        window->currentProject->geometryObjects.clear();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ~Venue()
    {
        Empty();
        window.reset();
        QelProjectManager::DeleteInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

void Fill(benchmark::State &state)
{
    const int count = int(state.range(0));
    Venue venue(count, state.range(1) != 0);
    double seconds = 0.0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (QelActor *actor : venue.actors)
            venue.window->OnGeometryAdded(actor);
        const double elapsed = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        if (venue.window->ui->GeometryTable->rowCount() != count)
            state.SkipWithError("not every object was listed");
        venue.Empty();
    }
    state.counters["per_object_us"] = benchmark::Counter(seconds * 1e6 / (double(count) * double(state.iterations())));
}

// The table's own work, in a window not shown (the second argument 0), and
// what a user waits for with the window on screen (1): a shown table lays out
// every cell widget it has again for each row added.
BENCHMARK(Fill)
    ->Name("InventoryFill")
    ->Args({200, 0})
    ->Args({2000, 0})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Fill)
    ->Name("InventoryFillShown")
    ->Args({200, 1})
    ->Args({2000, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunWindowBenchmarks(argc, argv);
}
