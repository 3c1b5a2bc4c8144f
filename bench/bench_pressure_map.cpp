// Building and showing the pressure map of one meshed listening surface of
// 200,000 points (levels from 60 to 100 dB, a tenth of the surface without a
// result) in the canvas manager's four model views, against the baseline of
// deep-copying the same mesh four times (the least the four views' own
// copies cost), on the same thread and data:
// - BuildAndShowMap: the four records built (copy, threshold, mapper, actor
//   per view), added to the views with the legends, and the four views
//   rendered once;
// - DeepCopyFourTimes: four deep copies of the mesh;
// - MapOverCopies: both timed in turn; its counter "ratio" is map / copies
//   measured directly, its time that of the map;
// - OneViewStages: where one view's share goes before drawing: the copy, the
//   threshold and the surface the data-set mapper extracts from its output
//   (counters in milliseconds).
// The views need an X display: run it under xvfb-run.
#include "Application/QelLookupTable.h"
#include "Application/QelVenueLimiter.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Interfaces/QelRenderer.h"
#include "MainWindow/QelCanvasManager.h"
#include "Prediction/QelListeningSurefaceData.h"
#include "Prediction/QelPrediction.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGridLayout>
#include <QSurfaceFormat>
#include <QWidget>

#include <vtkCellArray.h>
#include <vtkDataObject.h>
#include <vtkDataSetAttributes.h>
#include <vtkDataSetSurfaceFilter.h>
#include <vtkDoubleArray.h>
#include <vtkIntArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkStringArray.h>
#include <vtkThreshold.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kColumns = 500;
constexpr int kRows = 400; // 200,000 points

// A grid of 0.1 m cells whose level rises from 60 dB (x = 0) to 100 dB; the
// last tenth of the rows carries no result.
vtkPolyData *BenchMesh()
{
    vtkPolyData *mesh = vtkPolyData::New();
    vtkNew<vtkPoints> points;
    points->SetNumberOfPoints(vtkIdType(kColumns) * kRows);
    vtkNew<vtkDoubleArray> levels;
    levels->SetName("levels");
    levels->SetNumberOfTuples(vtkIdType(kColumns) * kRows);
    vtkNew<vtkStringArray> labels;
    labels->SetName("labels");
    labels->SetNumberOfValues(vtkIdType(kColumns) * kRows);
    vtkNew<vtkIntArray> sizes;
    sizes->SetName("sizes");
    sizes->SetNumberOfValues(vtkIdType(kColumns) * kRows);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const vtkIdType id = vtkIdType(r) * kColumns + c;
            points->SetPoint(id, c * 0.1, r * 0.1, 0.0);
            const double level = r >= kRows * 9 / 10 ? 9999.99 : 60.0 + 40.0 * c / (kColumns - 1);
            levels->SetValue(id, level);
            labels->SetValue(id, std::to_string(int(level)));
            sizes->SetValue(id, 1);
        }
    }
    vtkNew<vtkCellArray> cells;
    cells->AllocateEstimate(vtkIdType(2) * (kColumns - 1) * (kRows - 1), 3);
    for (int r = 0; r + 1 < kRows; ++r) {
        for (int c = 0; c + 1 < kColumns; ++c) {
            const vtkIdType p = vtkIdType(r) * kColumns + c;
            const vtkIdType a[3] = {p, p + 1, p + kColumns + 1};
            const vtkIdType b[3] = {p, p + kColumns + 1, p + kColumns};
            cells->InsertNextCell(3, a);
            cells->InsertNextCell(3, b);
        }
    }
    mesh->SetPoints(points);
    mesh->SetPolys(cells);
    mesh->GetPointData()->SetScalars(levels);
    mesh->GetPointData()->AddArray(labels);
    mesh->GetPointData()->AddArray(sizes);
    return mesh;
}

// The four views in a window, a project whose prediction holds the mesh.
struct Scene
{
    QWidget window;
    QelCanvasManager *canvas = nullptr;
    QelProject *project = nullptr;
    vtkPolyData *mesh = nullptr;

    Scene()
    {
        canvas = QelCanvasManager::GetCanvasManager(&window);
        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
        project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        double limits[6] = {-1000, 1000, -1000, 1000, -1000, 1000};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        canvas->SetCurrentProject(project);
        auto *layout = new QGridLayout(&window);
        for (int i = 0; i < 4; ++i) {
            QelModelSpaceView *view = canvas->GetCanvas(static_cast<QEL_CANVAS_POSITION>(i));
            layout->addWidget(view, i / 2, i % 2);
            view->show();
        }
        window.resize(800, 600);
        window.show();
        QApplication::processEvents();
        canvas->SetGridViewShown(true);
        project->projectSettings->splMaxValue = 100.0f;
        project->projectSettings->splRange = 40.0f;
        project->projectSettings->splMaxValueDefault = 100.0;
        project->projectSettings->splRangeDefault = 40.0;
        mesh = BenchMesh();
        auto *surface = new QelListeningSurefaceData;
        surface->polyData = BenchMesh();
        surface->objectId = QStringLiteral("{bench}");
        project->prediction->AddListeningSurfaceData(surface);
    }
    ~Scene() { mesh->Delete(); }

    void ShowMap()
    {
        canvas->DisplayPressureMap(false);
        for (int i = 0; i < 4; ++i) {
            QelModelSpaceView *view = canvas->GetCanvas(static_cast<QEL_CANVAS_POSITION>(i));
            view->GetCurrentRenderer()->ResetCamera();
            view->renderWindow()->Render();
        }
    }
    // Back to a fresh result: the records go, the meshed surface stays.
    void TakeMapOut()
    {
        canvas->ClearPressureMap(false);
        project->prediction->ClearPressureMapActors();
    }
    void CopyFourTimes()
    {
        for (int i = 0; i < 4; ++i) {
            vtkSmartPointer<vtkPolyData> copy = vtkSmartPointer<vtkPolyData>::New();
            copy->DeepCopy(mesh);
            benchmark::DoNotOptimize(copy->GetNumberOfPoints());
        }
    }
};

Scene *scene = nullptr;

void BuildAndShowMap(benchmark::State &state)
{
    for (auto _ : state) {
        scene->ShowMap();
        state.PauseTiming();
        scene->TakeMapOut();
        state.ResumeTiming();
    }
}
BENCHMARK(BuildAndShowMap)->Unit(benchmark::kMillisecond);

void DeepCopyFourTimes(benchmark::State &state)
{
    for (auto _ : state)
        scene->CopyFourTimes();
}
BENCHMARK(DeepCopyFourTimes)->Unit(benchmark::kMillisecond);

void MapOverCopies(benchmark::State &state)
{
    double map = 0.0;
    double copies = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        scene->ShowMap();
        const auto t1 = std::chrono::steady_clock::now();
        scene->CopyFourTimes();
        const auto t2 = std::chrono::steady_clock::now();
        scene->TakeMapOut();
        const double mapSeconds = std::chrono::duration<double>(t1 - t0).count();
        map += mapSeconds;
        copies += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(mapSeconds);
    }
    state.counters["ratio"] = copies > 0.0 ? map / copies : 0.0;
}
BENCHMARK(MapOverCopies)->UseManualTime()->Unit(benchmark::kMillisecond);

void OneViewStages(benchmark::State &state)
{
    double copying = 0, threshold = 0, surface = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        vtkSmartPointer<vtkPolyData> copy = vtkSmartPointer<vtkPolyData>::New();
        copy->DeepCopy(scene->mesh);
        const auto t1 = std::chrono::steady_clock::now();
        vtkNew<vtkThreshold> th;
        th->SetInputData(copy);
        th->SetInputArrayToProcess(0, 0, 0, vtkDataObject::FIELD_ASSOCIATION_POINTS, vtkDataSetAttributes::SCALARS);
        th->SetThresholdFunction(vtkThreshold::THRESHOLD_LOWER);
        th->SetLowerThreshold(9999.0);
        th->Update();
        const auto t2 = std::chrono::steady_clock::now();
        vtkNew<vtkDataSetSurfaceFilter> sf;
        sf->SetInputConnection(th->GetOutputPort());
        sf->Update();
        const auto t3 = std::chrono::steady_clock::now();
        copying += std::chrono::duration<double>(t1 - t0).count();
        threshold += std::chrono::duration<double>(t2 - t1).count();
        surface += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(std::chrono::duration<double>(t3 - t0).count());
    }
    state.counters["copy_ms"] = 1000 * copying / state.iterations();
    state.counters["threshold_ms"] = 1000 * threshold / state.iterations();
    state.counters["surface_ms"] = 1000 * surface / state.iterations();
}
BENCHMARK(OneViewStages)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_pressure_map needs an X display: run it under xvfb-run\n");
        return 0;
    }
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    scene = new Scene;
    benchmark::RunSpecifiedBenchmarks();
    delete scene;
    QelCanvasManager::DeleteCanvasManager();
    QelProjectManager::DeleteInstance();
    QelLookupTable::ResetInstance();
    return 0;
}
