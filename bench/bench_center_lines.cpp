// Centre lines of a 24-cabinet array in a venue of N through surfaces (N = 20
// and N = 200): each update casts one ray per cabinet against every through
// surface of the scene, so the time should grow about linearly with N.
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelCuboid.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "bench/BenchOffscreenMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <vtkTransform.h>

namespace {

class ArrayObject : public QelObject
{
public:
    ArrayObject()
    {
        objectType = QEL_SYSTEM_OBJECT;
        SetName(QStringLiteral("Bench Array"));
    }
    vtkDataSet *GetData(const bool &) override { return nullptr; }
    bool Initialize() override { return true; }
    void Update(std::vector<vtkRenderWindowInteractor *>, bool) override {}
};

// A venue of n cuboids, each with every face a through surface, so n through
// surfaces come from n / 6 cuboids (rounded up; the extra faces stay plain).
void BuildVenue(int surfaces)
{
    QelProjectManager::DeleteInstance();
    double limits[6] = {-1000, 1000, -1000, 1000, -1000, 1000};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    project->projectSettings->centreLinesVisible = true;
    QelReturnValue result;
    QelLayer *layer = project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
    int made = 0;
    for (int c = 0; made < surfaces; ++c) {
        auto *cuboid = new QelCuboid();
        cuboid->SetConversionFactor(1.0);
        cuboid->Initialize();
        cuboid->Update({nullptr, nullptr, nullptr, nullptr}, false);
        cuboid->CalculateFaces();
        cuboid->ComputeFaceNormals();
        vtkNew<vtkTransform> place;
        place->Translate(20.0 + 15.0 * c, (c % 5) * 10.0 - 20.0, 0.0);
        cuboid->SetTransform(place, false);
        for (int f = 0; f < cuboid->GetNumberOfFaces() && made < surfaces; ++f, ++made)
            cuboid->SetAsThrough(f, QEL_THROUGH_SURFACE, true, false);
        layer->InsertObject(cuboid);
    }
}

void UpdateCenteralLines(benchmark::State &state)
{
    BuildVenue(static_cast<int>(state.range(0)));
    ArrayObject array;
    QList<QelFrontRearCenter *> cabinets;
    for (int i = 0; i < 24; ++i) {
        auto *r = new QelFrontRearCenter;
        r->transform->Translate(0, 0, 10.0 - 0.4 * i);
        r->transform->RotateY(2.0 * i);
        r->transform->Scale(0.001, 0.001, 0.001);
        r->front[0] = 300;
        r->rear[0] = -300;
        r->cabinetCenterLine = true;
        r->systemCenterLine = true;
        cabinets.append(r);
    }
    array.SetSpeakerFaceData(cabinets);
    int hits = 0;
    for (auto _ : state) {
        const QStringList result = array.UpdateCenteralLines();
        hits = 0;
        for (const QString &entry : result)
            hits += !entry.endsWith(QLatin1String(" - "));
        benchmark::DoNotOptimize(hits);
    }
    state.counters["cabinets hitting"] = hits;
    QelProjectManager::DeleteInstance();
}
BENCHMARK(UpdateCenteralLines)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
