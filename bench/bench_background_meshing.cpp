// A prediction over eight cuboids, each with its top face as listening
// surface (triangle size 0.4), from one cabinet above them: once after the
// background queue has meshed the surfaces (as the main window does while
// the user edits), once with every surface stale so that the prediction
// meshes them itself. The timed part is the same in both: the run's inputs
// gathered, the prediction on its own thread (gathered layers meshed where
// stale, then the map), until it finishes. The background meshing itself
// runs untimed, on a mesh thread of its own, before each timed run. Both
// wall times and their ratio are printed. On a busy machine OpenMP's
// spinning threads make the map's time noisy: OMP_WAIT_POLICY=passive and
// --benchmark_repetitions with --benchmark_enable_random_interleaving steady it.
//
// The run keeps its application data and mesh files in a temporary folder.
#include "Prediction/QelCalculation.h"
#include "Prediction/QelListeningSurefaceData.h"
#include "Prediction/QelPrediction.h"
#include "Prediction/QelPredictionWorkerThread.h"
#include "tests/Prediction/MeshingFixture.h"
#include "tests/Prediction/PredictableFlown.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "BenchTwoRuns.h"

#include <benchmark/benchmark.h>

#include <vtkPolyData.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kObjects = 8;

struct PredictionProject : SystemObjectFixture {
    QTemporaryDir dir;
    predictable::InstalledModels installed;
    std::vector<MeshCuboid *> cuboids;
    // Points of the last map, over all its surfaces.
    long long points = 0;

    PredictionProject()
    {
        project->workingFolder = dir.path();
        project->projectSettings->sizeOfTriangle = 0.4;
        QDir().mkpath(QelProject::MeshFolderFor(dir.path()));
        AddPredictableFlown(project, first, installed.models.name[0], 6.0);
        for (int i = 0; i < kObjects; ++i) {
            auto *cuboid = new MeshCuboid;
            cuboid->GetTransform()->Translate(1.5 * (i % 4), 1.5 * (i / 4), 0.0);
            cuboid->SetFaceAsListeningSurface(5, 1, 1.2, true, false);
            cuboid->SetLayer(first);
            first->InsertObject(cuboid);
            cuboids.push_back(cuboid);
        }
    }

    void MarkStale()
    {
        for (MeshCuboid *cuboid : cuboids)
            cuboid->SetIsMeshed(false);
    }

    // The background queue meshes every surface on its own thread and is
    // then aborted, as a prediction does; true when all were meshed.
    bool MeshInBackground()
    {
        QThread thread;
        auto worker = std::make_unique<QelPredictionWorkerThread>();
        worker->SetCurrentProject(project);
        worker->SetQueuedObjListIter(0);
        worker->SetAbortMesh(false);
        worker->moveToThread(&thread);
        QObject::connect(&thread, &QThread::started, worker.get(), &QelPredictionWorkerThread::GenerateMesh);
        QObject::connect(worker.get(), &QelPredictionWorkerThread::AbortMeshProcess, &thread, &QThread::quit,
                         Qt::DirectConnection);
        for (MeshCuboid *cuboid : cuboids)
            worker->AddtoMeshObjectList(cuboid);
        thread.start();
        while (!worker->GetQueuedMeshObjectList().isEmpty() || worker->GetCurrentObject())
            QThread::msleep(1);
        worker->SetAbortMesh(true);
        thread.wait();
        for (MeshCuboid *cuboid : cuboids)
            if (!cuboid->GetIsMeshed())
                return false;
        return true;
    }

    // One prediction on its own thread; the number of surfaces it mapped.
    int Predict()
    {
        QThread thread;
        auto worker = std::make_unique<QelPredictionWorkerThread>();
        worker->SetCurrentProject(project);
        worker->SetIsPressureMapPredictionRequired(true);
        if (!worker->GatherRunInputs())
            return -1;
        worker->moveToThread(&thread);
        QObject::connect(&thread, &QThread::started, worker.get(), &QelPredictionWorkerThread::PredictionThreadStart);
        QObject::connect(worker.get(), &QelPredictionWorkerThread::Finished, &thread, &QThread::quit,
                         Qt::DirectConnection);
        thread.start();
        thread.wait();
        QCoreApplication::processEvents();
        if (!project->prediction->isPressureMapCalculated)
            return -1;
        points = 0;
        for (int i = 0; i < project->prediction->GetNumberOfListeningSurfaces(); ++i)
            points += project->prediction->GetListeningSurfaceData(i)->polyData->GetNumberOfPoints();
        return project->prediction->GetNumberOfListeningSurfaces();
    }
};

// Made in main, inside the application's lifetime.
PredictionProject *predictionProject = nullptr;

// One prediction per iteration, its surfaces made stale first and, with
// background, meshed by the background queue before the timing resumes.
void Prediction(benchmark::State &state, bool background)
{
    PredictionProject &p = *predictionProject;
    int surfaces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.MarkStale();
        if (background && !p.MeshInBackground()) {
            state.SkipWithError("the background queue left a surface unmeshed");
            break;
        }
        state.ResumeTiming();
        surfaces = p.Predict();
    }
    if (surfaces != kObjects)
        state.SkipWithError("the prediction did not map every surface");
    state.counters["surfaces"] = surfaces;
    state.counters["points"] = double(p.points);
}
BENCHMARK_CAPTURE(Prediction, MeshedInBackground, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(Prediction, MeshedByThePrediction, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    BenchPrivateHome home;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    auto project = std::make_unique<PredictionProject>();
    predictionProject = project.get();
    // After the report: the times (or their ratio) as the printer words them.
    BenchTwoRunsReporter reporter("Prediction/MeshedInBackground", "Prediction/MeshedByThePrediction",
                                  [](double background, double itself) {
                                      std::printf("wall time per prediction: meshed in the background %.1f ms, "
                                                  "meshing itself %.1f ms; ratio %.2f\n",
                                                  background, itself, itself / background);
                                  });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    predictionProject = nullptr;
    project.reset();
    QelCalculation::DeleteCalculationInstance();
    return 0;
}
