// Test helper: a model view looking straight down on the plane z = 0 at 20
// pixels per metre (the origin in the middle of a 400 x 400 view), over an
// active project whose objects a test inserts and shows in the view, with
// every message box answered and recorded, and clicks, drags and bands sent
// through the view's interactor as the windowing layer would.
#pragma once

#include "tests/Interfaces/ModelViewTestAccess.h"
#include "tests/Project/InsertionFixture.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObject.h"
#include "Import/QelDXFModel.h"
#include "Interfaces/QelInteractorStyle.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"

#include <QFile>
#include <QTest>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkCommand.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

struct ViewPickingScene
{
    static constexpr int kSize = 400;

    InsertionFixture f;
    std::unique_ptr<QelModelSpaceView> view;
    qint64 now = 0;

    ViewPickingScene()
    {
        // Clicks far apart in time: a double click only where a test asks.
        QelInteractorStyle::SetClock([this] { return now += 1000; });
        view = std::make_unique<QelModelSpaceView>(nullptr, QEL_VIEW_TYPES_TOP_1);
        view->setFixedSize(kSize, kSize);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            qWarning("the model view was never shown");
        vtkCamera *camera = view->GetCurrentRenderer()->GetActiveCamera();
        camera->ParallelProjectionOn();
        camera->SetFocalPoint(0, 0, 0);
        camera->SetPosition(0, 0, 50);
        camera->SetViewUp(0, 1, 0);
        camera->SetParallelScale(kSize / 2.0 / 20.0);
        view->GetCurrentRenderer()->ResetCameraClippingRange(-100, 100, -100, 100, -100, 100);
        view->renderWindow()->Render();
    }
    ~ViewPickingScene()
    {
        view.reset();
        QelInteractorStyle::SetClock(QelInteractorStyle::Clock());
        QelCanvasManager::DeleteCanvasManager();
    }

    vtkRenderWindowInteractor *Interactor() const { return view->interactor(); }

    // The object's actor of the first view, built and shown.
    QelActor *Show(QelObject *object)
    {
        object->Update({Interactor()}, false);
        auto *actor = QelActor::SafeDownCast(object->GetViewPort1ActorList().front());
        view->AddActor(actor, false, true);
        view->GetCurrentRenderer()->ResetCameraClippingRange(-100, 100, -100, 100, -100, 100);
        view->renderWindow()->Render();
        return actor;
    }

    // The object an insertion added to the current layer (the layer lists
    // its objects in identity order, not in insertion order).
    QelObject *Insert(QEL_OBJECT_TYPE kind, double x, double y, double z = 0.0)
    {
        const std::vector<QelObject *> before = Objects();
        if (!f.project->AddPrimitive(x, y, z, kind, std::string()))
            return nullptr;
        for (QelObject *object : Objects()) {
            if (std::find(before.begin(), before.end(), object) == before.end())
                return object;
        }
        return nullptr;
    }
    std::vector<QelObject *> Objects() const
    {
        QelLayer *layer = f.project->layerManager->GetCurrentLayer();
        return layer ? layer->GetObjectList() : std::vector<QelObject *>();
    }

    // A free drawing through the given points (x, y on z = 0), open or closed.
    QelObject *Drawing(const std::vector<std::array<double, 2>> &points, bool closed)
    {
        std::vector<float> flat;
        for (const auto &p : points) {
            flat.push_back(float(p[0]));
            flat.push_back(float(p[1]));
            flat.push_back(0.0f);
        }
        if (!f.project->AddPrimitive(points[0][0], points[0][1], 0.0, QEL_FREE_DRAW, std::string()))
            return nullptr;
        f.project->AddPointToFreeDrawObject(flat, closed, true);
        return f.project->getCurFreeDrawObject();
    }

    // Display pixel of a world point.
    void ToDisplay(double x, double y, double z, int *out) const
    {
        vtkRenderer *renderer = view->GetCurrentRenderer();
        renderer->SetWorldPoint(x, y, z, 1.0);
        renderer->WorldToDisplay();
        const double *d = renderer->GetDisplayPoint();
        out[0] = int(std::lround(d[0]));
        out[1] = int(std::lround(d[1]));
    }

    // The middle of the right edge of the actor's outline as seen from
    // above: the venue objects are drawn as wireframes.
    void EdgePixel(vtkActor *actor, int *out) const
    {
        double b[6];
        actor->GetBounds(b);
        ToDisplay(b[1], (b[2] + b[3]) / 2.0, b[5], out);
    }

    void Send(unsigned long event, int x, int y, bool control = false)
    {
        Interactor()->SetEventInformation(x, y, control ? 1 : 0, 0);
        Interactor()->InvokeEvent(event);
    }
    void Click(int x, int y, bool control = false)
    {
        Send(vtkCommand::LeftButtonPressEvent, x, y, control);
        Send(vtkCommand::LeftButtonReleaseEvent, x, y, control);
    }
    void ClickOn(vtkActor *actor)
    {
        int p[2];
        EdgePixel(actor, p);
        Click(p[0], p[1]);
    }
    // A press, moves in steps of a few pixels, a release.
    void Drag(int x0, int y0, int x1, int y1, int steps = 10)
    {
        Send(vtkCommand::LeftButtonPressEvent, x0, y0);
        for (int i = 1; i <= steps; ++i)
            Send(vtkCommand::MouseMoveEvent, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
        Send(vtkCommand::LeftButtonReleaseEvent, x1, y1);
    }

    // A hand-written DXF drawing of one line from (-5, -3) to (5, -3) on
    // layer "0", read and shown in the view; taken out of the view again by
    // HideDrawing before it goes.
    std::unique_ptr<QelDXFModel> LoadDrawing(const QString &folder)
    {
        const QString path = folder + QStringLiteral("/line.dxf");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return nullptr;
        file.write("0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\n0\n70\n0\n62\n7\n0\nENDTAB\n0\nENDSEC\n"
                   "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n-5.0\n20\n-3.0\n30\n0.0\n11\n5.0\n21\n-3.0\n31\n0.0\n"
                   "0\nENDSEC\n0\nEOF\n");
        file.close();
        auto drawing = std::make_unique<QelDXFModel>(path);
        drawing->SetCurrentUnits(2);
        if (!drawing->Initialize())
            return nullptr;
        drawing->Update({Interactor()}, false);
        for (vtkActor *actor : drawing->GetViewPort1ActorList())
            view->AddActor(actor, false, true);
        view->renderWindow()->Render();
        return drawing;
    }
    void HideDrawing(QelDXFModel *drawing)
    {
        for (vtkActor *actor : drawing->GetViewPort1ActorList())
            view->RemoveActor(actor);
    }

    QStringList Messages() const
    {
        QStringList texts;
        for (const QelShownMessage &m : f.shown)
            texts << m.text;
        return texts;
    }
};
