// One ray cast of the project's ray test over a venue of 100 through
// surfaces (17 cuboids, 100 of their faces), three ways on the same venue,
// ray and thread:
// - RaycastFirst: every surface's search tree is built during the cast (the
//   first cast after the surfaces changed);
// - RaycastAgain: the trees are kept from the cast before;
// - BuildTrees: only the building of the 100 trees, as the first cast does it.
// BuildTrees / RaycastFirst is the share of a first cast spent building the
// trees; RaycastAgain is what a cast costs once they stand.
// - TreeBuildShare: a first cast and a building of the trees timed in turn
//   on the same venue, ray and thread; its counter "tree_build_share" is
//   that share (0..1) measured directly, its time that of the first cast.
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelCuboid.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Layers/QelReturnValue.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "bench/BenchOffscreenMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <vtkMapper.h>
#include <vtkOBBTree.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>

#include <chrono>
#include <vector>

namespace {

constexpr int kSurfaces = 100;

// The venue: cuboids in a row along x, each face a through surface, the
// surfaces placed by their actors; the poly data of every surface.
std::vector<vtkPolyData *> BuildVenue()
{
    QelProjectManager::DeleteInstance();
    double limits[6] = {-1000, 1000, -1000, 1000, -1000, 1000};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    QelReturnValue result;
    QelLayer *layer = project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
    std::vector<vtkPolyData *> surfaces;
    for (int c = 0; int(surfaces.size()) < kSurfaces; ++c) {
        auto *cuboid = new QelCuboid();
        cuboid->SetConversionFactor(1.0);
        cuboid->Initialize();
        cuboid->Update({nullptr, nullptr, nullptr, nullptr}, false);
        cuboid->CalculateFaces();
        cuboid->ComputeFaceNormals();
        layer->InsertObject(cuboid);
        for (int f = 0; f < cuboid->GetNumberOfFaces() && int(surfaces.size()) < kSurfaces; ++f) {
            cuboid->SetAsThrough(f, QEL_THROUGH_SURFACE, true, false);
            QelActor *actor = cuboid->GetListeningSurface(f, true);
            if (!actor || !actor->GetMapper())
                continue;
            // Side by side along x, a little apart up and down, so that the
            // ray crosses some of them and passes the others.
            actor->SetPosition(20.0 * c, 0.0, (c % 3) * 3.0);
            if (auto *data = vtkPolyData::SafeDownCast(actor->GetMapper()->GetInputAsDataSet()))
                surfaces.push_back(data);
        }
    }
    return surfaces;
}

QelProject *Project()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

double start[3] = {-50.0, 0.1, 0.2};
double end[3] = {400.0, 0.1, 0.2};

void RaycastFirst(benchmark::State &state)
{
    const std::vector<vtkPolyData *> surfaces = BuildVenue();
    double distance = 0.0;
    QString name;
    for (auto _ : state) {
        state.PauseTiming();
        // Changed data: each tree is built again during the cast.
        for (vtkPolyData *surface : surfaces)
            surface->Modified();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Project()->RaycastScene(start, end, distance, name));
    }
    state.counters["surfaces"] = double(surfaces.size());
    state.counters["distance"] = distance;
    QelProjectManager::DeleteInstance();
}
BENCHMARK(RaycastFirst)->Unit(benchmark::kMicrosecond);

void RaycastAgain(benchmark::State &state)
{
    const std::vector<vtkPolyData *> surfaces = BuildVenue();
    double distance = 0.0;
    QString name;
    Project()->RaycastScene(start, end, distance, name);
    for (auto _ : state)
        benchmark::DoNotOptimize(Project()->RaycastScene(start, end, distance, name));
    state.counters["surfaces"] = double(surfaces.size());
    state.counters["distance"] = distance;
    QelProjectManager::DeleteInstance();
}
BENCHMARK(RaycastAgain)->Unit(benchmark::kMicrosecond);

void BuildTrees(benchmark::State &state)
{
    const std::vector<vtkPolyData *> surfaces = BuildVenue();
    for (auto _ : state) {
        for (vtkPolyData *surface : surfaces) {
            auto tree = vtkSmartPointer<vtkOBBTree>::New();
            tree->SetDataSet(surface);
            tree->BuildLocator();
            benchmark::DoNotOptimize(tree.Get());
        }
    }
    state.counters["surfaces"] = double(surfaces.size());
    QelProjectManager::DeleteInstance();
}
BENCHMARK(BuildTrees)->Unit(benchmark::kMicrosecond);

void TreeBuildShare(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const std::vector<vtkPolyData *> surfaces = BuildVenue();
    double distance = 0.0;
    QString name;
    double casting = 0.0, building = 0.0;
    for (auto _ : state) {
        for (vtkPolyData *surface : surfaces)
            surface->Modified();
        const Clock::time_point castStart = Clock::now();
        benchmark::DoNotOptimize(Project()->RaycastScene(start, end, distance, name));
        const Clock::time_point buildStart = Clock::now();
        for (vtkPolyData *surface : surfaces) {
            auto tree = vtkSmartPointer<vtkOBBTree>::New();
            tree->SetDataSet(surface);
            tree->BuildLocator();
            benchmark::DoNotOptimize(tree.Get());
        }
        const Clock::time_point buildEnd = Clock::now();
        const double cast = std::chrono::duration<double>(buildStart - castStart).count();
        casting += cast;
        building += std::chrono::duration<double>(buildEnd - buildStart).count();
        state.SetIterationTime(cast);
    }
    state.counters["surfaces"] = double(surfaces.size());
    state.counters["tree_build_share"] = casting > 0.0 ? building / casting : 0.0;
    QelProjectManager::DeleteInstance();
}
BENCHMARK(TreeBuildShare)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
