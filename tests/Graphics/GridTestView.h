// Test helper: a fixed-size render window with a parallel camera set up as a
// standard view, so that one metre spans a known number of pixels, and a
// QelInteractorStyle whose reference plane is that view's.
#pragma once

#include "Interfaces/QelInteractorStyle.h"

#include <vtkCamera.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

struct GridTestView {
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    vtkSmartPointer<vtkRenderWindow> window = vtkSmartPointer<vtkRenderWindow>::New();
    vtkSmartPointer<vtkRenderer> renderer = vtkSmartPointer<vtkRenderer>::New();
    vtkSmartPointer<vtkRenderWindowInteractor> interactor = vtkSmartPointer<vtkRenderWindowInteractor>::New();
    vtkSmartPointer<QelInteractorStyle> style = vtkSmartPointer<QelInteractorStyle>::Take(QelInteractorStyle::New());

    GridTestView()
    {
        window->SetSize(kWidth, kHeight);
        window->AddRenderer(renderer);
        renderer->SetBackground(0.0, 0.0, 0.0);
        interactor->SetRenderWindow(window);
        interactor->SetInteractorStyle(style);
        style->SetCurrentRenderer(renderer);
    }

    // The camera of a view type looking at the origin, and its reference plane.
    // pixelsPerMetre sets the parallel scale.
    void SetView(int viewType, double pixelsPerMetre)
    {
        double direction[3] = {1, 0, 0}, up[3] = {0, 0, 1}, normal[3] = {-1, 0, 0};
        auto set = [](double *v, double x, double y, double z) {
            v[0] = x;
            v[1] = y;
            v[2] = z;
        };
        switch (viewType) {
        case 0: case 8: case 9: case 10:
            set(direction, 1, 1, 1); set(up, 0, 0, 1); set(normal, 0, 0, 1); break;
        case 1: set(direction, 0, 0, 1); set(up, 0, 1, 0); set(normal, 0, 0, 1); break;
        case 2: set(direction, 0, 0, -1); set(up, 0, -1, 0); set(normal, 0, 0, 1); break;
        case 4: set(direction, -1, 0, 0); break;
        case 5: set(direction, 0, -1, 0); set(normal, 0, 1, 0); break;
        case 6: set(direction, 0, 1, 0); set(normal, 0, 1, 0); break;
        case 7: set(direction, 0, 0, 1); set(up, -1, 0, 0); set(normal, 0, 0, 1); break;
        default: break; // front, and further plain views
        }
        vtkCamera *camera = renderer->GetActiveCamera();
        camera->SetFocalPoint(0, 0, 0);
        camera->SetPosition(40 * direction[0], 40 * direction[1], 40 * direction[2]);
        camera->SetViewUp(up);
        camera->ParallelProjectionOn();
        camera->SetParallelScale(kHeight / (2.0 * pixelsPerMetre));
        camera->SetClippingRange(1.0, 200.0);
        const double origin[3] = {0, 0, 0};
        style->SetReferencePlaneParameter(origin, normal);
    }
};
