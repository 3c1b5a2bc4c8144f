// Switching the main window between two open projects, each of 2,000 venue
// cuboids and 100 flown loudspeaker systems, as the Project menu does: the
// views cleared and drawn again, the window bound to the project chosen, the
// inventory emptied and filled from it, its settings and toolbar applied.
// Each iteration switches to the other project. The refill's share is taken
// from the same window and projects: after each switch, outside its timing,
// the inventory is emptied and filled again for the project shown, as the
// switch does, and timed alone against the switch's time.
#include "bench/BenchWindowMain.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectFactory.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelHomePage.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelHomePage.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>

#include <vtkCubeSource.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <memory>

namespace {

// A flown system of one cabinet, a 1 m box from x, on the layer.
QelSystemObject *AddSystem(QelProject &project, QelLayer *layer, const QString &name, double x)
{
    auto *object = new QelSystemObject();
    object->SetIsLoudspeaker(true);
    object->setSpeakerType(QEL_SPEAKER_FLOWN);
    vtkNew<vtkCubeSource> box;
    box->SetBounds(x, x + 1.0, 0.0, 1.0, 5.0, 6.0);
    box->Update();
    object->SetInput(box->GetOutput());
    auto *anchor = new QelSystemLoudSpeakerAnchor(name, QStringLiteral("Flown Loudspeaker System"), x, 0.0, 6.0, 0.0,
                                                  0.0, 0.0, true, false, QEL_FOS_STANDARD_5_1, QEL_PICKUP_POINTS_2);
    QList<QelSystemLoudSpeakerElement *> cabinets{
        new QelSystemLoudSpeakerElement(QStringLiteral("Model"), QStringLiteral("0\u00B0"), true, QString(), QString())};
    auto *record = new QelFlownLoudSpeakerArray(anchor, new QelFlownLoudSpeakerAnchor(true, 0.0, layer->GetGUID()),
                                                cabinets, {{QStringLiteral("Model"), 1}});
    object->ConnectToLsArray(record);
    object->SetName(name);
    object->SetLayer(layer);
    object->SetConversionFactor(1.0);
    layer->InsertObject(object);
    project.flownArrays.insert(name, record);
    return object;
}

// The project shown fills with its venue and systems, drawn into the views as
// the insert commands draw them, so that the window lists what the views report.
void FillProject(QelHomePage &window, const QString &prefix, int venueObjects, int systems)
{
    QelProject *project = window.currentProject;
    QelLayer *layer = project->layerManager->GetLayerWithName("Layer 0");
    for (int i = 0; i < venueObjects; ++i) {
        QelObject *object = QelObjectFactory::CreateObject(QEL_CUBOID, false);
        object->SetName(QStringLiteral("%1 seat block %2").arg(prefix).arg(i));
        object->SetLayer(layer);
        object->SetConversionFactor(1.0);
        object->Initialize();
        object->CalculateFaces();
        object->ComputeFaceNormals();
        layer->InsertObject(object);
    }
    for (int i = 0; i < systems; ++i)
        AddSystem(*project, layer, QStringLiteral("%1 array %2").arg(prefix).arg(i), 2.0 * i);
    // Drawn once at the end, as a project's reader has it drawn.
    QelCanvasManager::GetCanvasManager(nullptr)->Render(false, false, true);
    QCoreApplication::sendPostedEvents();
}

struct TwoProjects
{
    std::unique_ptr<QelHomePage> window;

    TwoProjects(int venueObjects, int systems)
    {
        window.reset(new QelHomePage(nullptr));
        window->resize(1400, 900);
        QElapsedTimer timer;
        timer.start();
        FillProject(*window, QStringLiteral("Hall"), venueObjects, systems);
        window->CreateNewProject();
        FillProject(*window, QStringLiteral("Arena"), venueObjects, systems);
        qInfo("two projects of %d venue objects and %d systems made in %lld ms", venueObjects, systems,
              timer.elapsed());
    }

    ~TwoProjects()
    {
        window.reset();
        QelProjectManager::DeleteInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    int LoudspeakerRows() const { return window->ui->LoudSpeakerTable->rowCount(); }
};

void Switch(benchmark::State &state)
{
    const int systems = int(state.range(1));
    TwoProjects projects(int(state.range(0)), systems);
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    double switchSeconds = 0.0;
    double refillSeconds = 0.0;
    for (auto _ : state) {
        const int other = manager->GetActiveProjectNumber() == 1 ? 2 : 1;
        QElapsedTimer timer;
        timer.start();
        projects.window->SwitchToNextProject(other);
        const double elapsed = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(elapsed);
        switchSeconds += elapsed;
        if (manager->GetActiveProjectNumber() != other || projects.LoudspeakerRows() != systems)
            state.SkipWithError("the switch did not show the other project");
        state.PauseTiming();
        // The layout button's delayed click and what the switch queued.
        QCoreApplication::sendPostedEvents();
        // The switch's own refill, again for the project now shown.
        timer.restart();
        projects.window->ClearInventory();
        projects.window->LoadInventory();
        refillSeconds += double(timer.nsecsElapsed()) / 1e9;
        if (projects.LoudspeakerRows() != systems)
            state.SkipWithError("the refill did not list the project's systems");
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
    state.counters["switch_ms"] = benchmark::Counter(switchSeconds * 1e3 / double(state.iterations()));
    state.counters["refill_ms"] = benchmark::Counter(refillSeconds * 1e3 / double(state.iterations()));
    state.counters["refill_share_pct"] = benchmark::Counter(switchSeconds > 0 ? 100.0 * refillSeconds / switchSeconds : 0);
}

// The size, and a tenth of it to show how the time grows.
BENCHMARK(Switch)
    ->Name("ProjectSwitch")
    ->Args({200, 10})
    ->Args({600, 30})
    ->Args({2000, 100})
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunWindowBenchmarks(argc, argv);
}
