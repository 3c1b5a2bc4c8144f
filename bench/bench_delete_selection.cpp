// Deleting many picked objects in the main window and undoing it: a project of
// n venue objects drawn in the views (all cuboids, or a mix of every primitive
// kind in turn, whose curved kinds mesh their surfaces the slowest), every
// one picked (its move handle shown in every view), then Edit > Delete and
// Edit > Undo as the user gives them.
// Each iteration times the delete and the undo separately; the picking of the
// n objects is timed beside them, as the figure the two should stay near.
// Run for 750, 1,500 and 3,000 objects, so that the growth shows: linear
// growth doubles each time with the count.
#include "bench/BenchWindowMain.h"

#include "Graphics/QelObject.h"
#include "Graphics/QelObjectFactory.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelHomePage.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "ui_QelHomePage.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>

#include <iterator>
#include <memory>

namespace {

// The kinds the mixed venue draws in turn: every primitive.
const QEL_OBJECT_TYPE MIXED_KINDS[] = {QEL_CUBOID, QEL_CYLINDER, QEL_RECTANGLE, QEL_HALF_OCTAGON, QEL_TRAPEZOID,
                                       QEL_ELLIPSE};

struct DrawnVenue
{
    std::unique_ptr<QelHomePage> window;
    QStringList ids;

    DrawnVenue(int objects, bool mixed)
    {
        window.reset(new QelHomePage(nullptr));
        window->resize(1400, 900);
        QelProject *project = window->currentProject;
        QelLayer *layer = project->layerManager->GetLayerWithName("Layer 0");
        for (int i = 0; i < objects; ++i) {
            const QEL_OBJECT_TYPE kind = mixed ? MIXED_KINDS[size_t(i) % std::size(MIXED_KINDS)] : QEL_CUBOID;
            QelObject *object = QelObjectFactory::CreateObject(kind, false);
            object->SetName(QStringLiteral("Seat block %1").arg(i));
            object->SetLayer(layer);
            object->SetConversionFactor(1.0);
            object->Initialize();
            object->CalculateFaces();
            object->ComputeFaceNormals();
            layer->InsertObject(object);
            ids << object->GetObjectGUID();
        }
        QelCanvasManager::GetCanvasManager(nullptr)->Render(false, false, true);
        QCoreApplication::sendPostedEvents();
    }

    ~DrawnVenue()
    {
        window.reset();
        QelProjectManager::DeleteInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QelProject *Project() const { return window->currentProject; }

    int Objects() const { return Project()->layerManager->GetLayerWithName("Layer 0")->GetObjectList().size(); }

    // Every object picked, its handle shown, as a picking in the view leaves it.
    void PickAll()
    {
        QelProject *project = Project();
        // Off also empties the picked list.
        project->HighLightActors(false);
        for (const QString &id : ids)
            project->AddToPickedList(id, false);
        project->HighLightActors(true);
    }
};

double Seconds(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e9; }

void DeleteAndUndo(benchmark::State &state)
{
    const int count = int(state.range(0));
    DrawnVenue venue(count, state.range(1) != 0);
    double pick = 0.0, erase = 0.0, undo = 0.0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        venue.PickAll();
        pick += Seconds(timer);
        if (venue.Project()->getPickedIdList().size() != count)
            state.SkipWithError("the objects were not all picked");

        timer.restart();
        venue.window->ui->actionDelete->trigger();
        QCoreApplication::sendPostedEvents();
        const double deleted = Seconds(timer);
        erase += deleted;
        if (venue.Objects() != 0)
            state.SkipWithError("the delete left objects");

        timer.restart();
        venue.window->ui->actionUndo->trigger();
        QCoreApplication::sendPostedEvents();
        const double undone = Seconds(timer);
        undo += undone;
        if (venue.Objects() != count)
            state.SkipWithError("the undo did not bring every object back");
        // The undo made the objects afresh, under their own identities.
        state.SetIterationTime(deleted + undone);
    }
    const double n = double(state.iterations());
    state.counters["pick_ms"] = benchmark::Counter(pick * 1e3 / n);
    state.counters["delete_ms"] = benchmark::Counter(erase * 1e3 / n);
    state.counters["undo_ms"] = benchmark::Counter(undo * 1e3 / n);
    state.counters["delete_us_per_object"] = benchmark::Counter(erase * 1e6 / n / count);
    state.counters["undo_us_per_object"] = benchmark::Counter(undo * 1e6 / n / count);
}

// The second argument: 0 for cuboids, 1 for the mix of every kind.
BENCHMARK(DeleteAndUndo)
    ->Name("DeleteSelection")
    ->ArgNames({"objects", "mixed"})
    ->ArgsProduct({{750, 1500, 3000}, {0, 1}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunWindowBenchmarks(argc, argv);
}
