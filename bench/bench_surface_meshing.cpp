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

#include "BenchTwoRuns.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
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

} // namespace

int main(int argc, char **argv)
{
    BenchPrivateHome home;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    auto project = std::make_unique<MeshingProject>();
    meshingProject = project.get();
    // After the report: the times (or their ratio) as the printer words them.
    BenchTwoRunsReporter reporter("FilesExist", "MeshedAnew", [](double filesExist, double meshedAnew) {
        std::printf("ratio MeshedAnew / FilesExist: %.1f\n", meshedAnew / filesExist);
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    meshingProject = nullptr;
    project.reset();
    return 0;
}
