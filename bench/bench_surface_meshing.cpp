// A prediction run's meshing step over eight cuboids, each with its top face
// as listening surface (triangle size 0.4), on one layer: once with every mesh
// file already written by an earlier run or the background queue (the files
// are read back), once with every object stale so that each face is meshed
// anew with gmsh. Both walk the same gathered project on the same thread; the
// ratio of the two times is what reusing the files saves; it is printed after
// the run.
//
// The run keeps its application data and mesh files in a temporary folder.
#include "Prediction/QelPrediction.h"
#include "Prediction/QelPredictionWorkerThread.h"
#include "tests/Prediction/MeshingFixture.h"
#include "tests/Systems/SystemObjectFixture.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kObjects = 8;

struct MeshingProject : SystemObjectFixture {
    QTemporaryDir dir;
    std::vector<MeshCuboid *> cuboids;

    MeshingProject()
    {
        project->workingFolder = dir.path();
        QDir().mkpath(QelProject::MeshFolderFor(dir.path()));
        for (int i = 0; i < kObjects; ++i) {
            auto *cuboid = new MeshCuboid;
            cuboid->SetFaceAsListeningSurface(5, 1, 1.2, true, false);
            cuboid->SetLayer(first);
            first->InsertObject(cuboid);
            cuboids.push_back(cuboid);
        }
    }

    // One meshing step of a run; the surfaces it handed over.
    int Walk()
    {
        QelPredictionWorkerThread worker;
        worker.SetCurrentProject(project);
        worker.SetSizeOfTriangle(0.4);
        worker.SetIsPressureMapPredictionRequired(true);
        worker.GatherRunInputs();
        worker.GenerateGmshMesh(nullptr);
        return project->prediction->GetNumberOfListeningSurfaces();
    }
};

// Made in main, inside the application's lifetime.
MeshingProject *meshingProject = nullptr;

MeshingProject &Project()
{
    return *meshingProject;
}

void FilesExist(benchmark::State &state)
{
    MeshingProject &p = Project();
    p.Walk(); // writes the files once
    int surfaces = 0;
    for (auto _ : state)
        surfaces = p.Walk();
    state.counters["surfaces"] = surfaces;
}
BENCHMARK(FilesExist)->Unit(benchmark::kMillisecond);

void MeshedAnew(benchmark::State &state)
{
    MeshingProject &p = Project();
    int surfaces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (MeshCuboid *cuboid : p.cuboids)
            cuboid->SetIsMeshed(false);
        state.ResumeTiming();
        surfaces = p.Walk();
    }
    state.counters["surfaces"] = surfaces;
}
BENCHMARK(MeshedAnew)->Unit(benchmark::kMillisecond);

// The console report, then the ratio of meshing anew to reading the files
// (the mean time per run of each, as reported).
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const std::string name = run.benchmark_name();
            if (name.rfind("FilesExist", 0) == 0)
                filesExist = run.GetAdjustedRealTime();
            else if (name.rfind("MeshedAnew", 0) == 0)
                meshedAnew = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (filesExist > 0.0 && meshedAnew > 0.0)
            std::printf("ratio MeshedAnew / FilesExist: %.1f\n", meshedAnew / filesExist);
    }

private:
    double filesExist = 0.0;
    double meshedAnew = 0.0;
};

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    auto project = std::make_unique<MeshingProject>();
    meshingProject = project.get();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    meshingProject = nullptr;
    project.reset();
    return 0;
}
