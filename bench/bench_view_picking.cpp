// Picking in a model view (400 x 400, looking down at 20 pixels per metre;
// run under a display, e.g. xvfb-run): PickActor 4 pixels beside a free
// drawing of 10,000 points (the exact pick misses, the 12-pixel box finds the
// drawing and its outline is tested), and one drawing-snap step over a DXF
// drawing of 100,000 line segments (the point pick, the marker and the
// view's render, as on every mouse move). Each has as its baseline the exact
// pick alone (a prop picker among the view's pick list) at the same pixel of
// the same scene, on the same thread.
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelFreeDraw.h"
#include "Import/QelDXFModel.h"
#include "Interfaces/QelInteractorStyle.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QSurfaceFormat>
#include <QTemporaryDir>

#include <vtkCamera.h>
#include <vtkNew.h>
#include <vtkPropPicker.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 400;

std::unique_ptr<QelModelSpaceView> NewView()
{
    auto view = std::make_unique<QelModelSpaceView>(nullptr, QEL_VIEW_TYPES_TOP_1);
    view->setFixedSize(kSize, kSize);
    view->show();
    QApplication::processEvents();
    vtkCamera *camera = view->GetCurrentRenderer()->GetActiveCamera();
    camera->ParallelProjectionOn();
    camera->SetFocalPoint(0, 0, 0);
    camera->SetPosition(0, 0, 50);
    camera->SetViewUp(0, 1, 0);
    camera->SetParallelScale(kSize / 2.0 / 20.0);
    view->GetCurrentRenderer()->ResetCameraClippingRange(-100, 100, -100, 100, -100, 100);
    view->renderWindow()->Render();
    return view;
}

void ToDisplay(QelModelSpaceView &view, double x, double y, int *out)
{
    vtkRenderer *renderer = view.GetCurrentRenderer();
    renderer->SetWorldPoint(x, y, 0.0, 1.0);
    renderer->WorldToDisplay();
    out[0] = int(std::lround(renderer->GetDisplayPoint()[0]));
    out[1] = int(std::lround(renderer->GetDisplayPoint()[1]));
}

// The first step of PickActor on its own.
bool ExactPick(QelModelSpaceView &view, vtkPropCollection *pickList, int x, int y)
{
    vtkNew<vtkPropPicker> exact;
    exact->PickFromListOn();
    pickList->InitTraversal();
    while (vtkProp *prop = pickList->GetNextProp())
        exact->AddPickList(prop);
    return exact->PickProp(x, y, view.GetCurrentRenderer()) != 0;
}

struct DrawingScene
{
    std::unique_ptr<QelModelSpaceView> view;
    vtkNew<vtkPropCollection> pickList;
    int pixel[2] = {0, 0};

    DrawingScene()
    {
        QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        view = NewView();
        // 10,000 points on a zigzag band between y = -2 and y = 2 left of the
        // middle, open; the click is 4 pixels above its straight top edge.
        std::vector<float> points;
        const int n = 10000;
        for (int i = 0; i < n - 2; ++i) {
            points.push_back(float(-8.0 + 6.0 * i / (n - 2)));
            points.push_back(i % 2 ? 2.0f : -2.0f);
            points.push_back(0.0f);
        }
        for (float x : {-2.0f, 8.0f}) {
            points.push_back(x);
            points.push_back(3.0f);
            points.push_back(0.0f);
        }
        project->AddPrimitive(-8.0, -2.0, 0.0, QEL_FREE_DRAW, std::string());
        project->AddPointToFreeDrawObject(points, false, true);
        QelObject *drawing = project->getCurFreeDrawObject();
        drawing->Update({view->interactor()}, false);
        vtkActor *actor = drawing->GetViewPort1ActorList().front();
        view->AddActor(actor, false, true);
        pickList->AddItem(actor);
        view->GetCurrentRenderer()->ResetCameraClippingRange(-100, 100, -100, 100, -100, 100);
        view->renderWindow()->Render();
        ToDisplay(*view, 3.0, 3.0, pixel);
        pixel[1] += 4;
    }
};

struct SnapScene
{
    QTemporaryDir folder;
    std::unique_ptr<QelModelSpaceView> view;
    std::unique_ptr<QelDXFModel> drawing;
    vtkNew<vtkPropCollection> pickList;
    int pixel[2] = {0, 0};

    SnapScene()
    {
        // 100,000 segments of 4 cm in 250 rows across the view.
        std::string text = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\n0\n70\n0\n62\n7\n0\nENDTAB\n0\nENDSEC\n"
                           "0\nSECTION\n2\nENTITIES\n";
        for (int i = 0; i < 100000; ++i) {
            const double x = -9.0 + (i % 400) * 0.045, y = -9.0 + (i / 400) * 0.072;
            text += "0\nLINE\n8\n0\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n30\n0.0\n11\n"
                + std::to_string(x + 0.04) + "\n21\n" + std::to_string(y) + "\n31\n0.0\n";
        }
        text += "0\nENDSEC\n0\nEOF\n";
        const QString path = folder.filePath(QStringLiteral("segments.dxf"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text.data(), qint64(text.size()));
        file.close();
        view = NewView();
        drawing = std::make_unique<QelDXFModel>(path);
        drawing->SetCurrentUnits(2);
        drawing->Initialize();
        drawing->Update({view->interactor()}, false);
        for (vtkActor *actor : drawing->GetViewPort1ActorList()) {
            view->AddActor(actor, false, true);
            pickList->AddItem(actor);
        }
        view->GetCurrentRenderer()->ResetCameraClippingRange(-100, 100, -100, 100, -100, 100);
        view->renderWindow()->Render();
        // A line end near the middle of the view.
        ToDisplay(*view, -9.0 + 200 * 0.045, -9.0 + 125 * 0.072, pixel);
    }
    ~SnapScene()
    {
        for (vtkActor *actor : drawing->GetViewPort1ActorList())
            view->RemoveActor(actor);
    }
};

// Built on first use and left to the end of the process: the views must not
// outlive the application object in static destruction.
DrawingScene &Drawing()
{
    static DrawingScene *scene = new DrawingScene;
    return *scene;
}

SnapScene &Snap()
{
    static SnapScene *scene = new SnapScene;
    return *scene;
}

void BM_PickActorBesideFreeDrawing(benchmark::State &state)
{
    DrawingScene &scene = Drawing();
    for (auto _ : state) {
        QelActor *hit = scene.view->PickActor(scene.pixel[0], scene.pixel[1], false);
        benchmark::DoNotOptimize(hit);
        if (!hit) {
            state.SkipWithError("the drawing was not found beside its outline");
            break;
        }
    }
}
BENCHMARK(BM_PickActorBesideFreeDrawing)->Unit(benchmark::kMillisecond);

void BM_ExactPickBesideFreeDrawing(benchmark::State &state)
{
    DrawingScene &scene = Drawing();
    for (auto _ : state)
        benchmark::DoNotOptimize(ExactPick(*scene.view, scene.pickList, scene.pixel[0], scene.pixel[1]));
}
BENCHMARK(BM_ExactPickBesideFreeDrawing)->Unit(benchmark::kMillisecond);

void BM_SnapStepOverDrawing(benchmark::State &state)
{
    SnapScene &scene = Snap();
    scene.view->OnSnappingToolClick(true);
    double point[3] = {0, 0, 0};
    for (auto _ : state)
        scene.view->onSnapDXFObject(scene.pixel[0], scene.pixel[1], point, QEL_TOOLS_SNAP);
    scene.view->OnSnappingToolClick(false);
}
BENCHMARK(BM_SnapStepOverDrawing)->Unit(benchmark::kMillisecond);

void BM_ExactPickOverDrawing(benchmark::State &state)
{
    SnapScene &scene = Snap();
    for (auto _ : state)
        benchmark::DoNotOptimize(ExactPick(*scene.view, scene.pickList, scene.pixel[0], scene.pixel[1]));
}
BENCHMARK(BM_ExactPickOverDrawing)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QApplication app(argc, argv);
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    double limits[6] = {-500, 500, -500, 500, -500, 500};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
