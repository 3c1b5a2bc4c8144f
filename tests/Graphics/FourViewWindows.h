// Test helper: four fixed-size render windows with a renderer and an
// initialised interactor each, standing for the four model views, black
// backgrounds; pictures grabbed from them are read by pixel and saved as PNG,
// in KELD_SCREENSHOT_DIR when it is set (to look at them), else in a
// temporary folder.
#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <vtkCamera.h>
#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkPNGWriter.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkWindowToImageFilter.h>

#include <algorithm>
#include <cmath>

struct ViewPixels
{
    vtkSmartPointer<vtkImageData> image;
    int At(int x, int y, int c) const
    {
        return static_cast<const unsigned char *>(image->GetScalarPointer(x, y, 0))[c];
    }
    int Brightness(int x, int y) const { return std::max({At(x, y, 0), At(x, y, 1), At(x, y, 2)}); }
};

struct FourViewWindows
{
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    vtkNew<vtkRenderWindow> windows[4];
    vtkNew<vtkRenderer> renderers[4];
    vtkNew<vtkRenderWindowInteractor> interactors[4];
    QTemporaryDir scratch;
    QString pictureDir;

    FourViewWindows()
    {
        pictureDir = qEnvironmentVariable("KELD_SCREENSHOT_DIR", scratch.path());
        QDir().mkpath(pictureDir);
        for (int view = 0; view < 4; ++view) {
            windows[view]->SetSize(kWidth, kHeight);
            windows[view]->AddRenderer(renderers[view]);
            renderers[view]->SetBackground(0.0, 0.0, 0.0);
            interactors[view]->SetRenderWindow(windows[view]);
            interactors[view]->Initialize();
        }
    }

    // Renders view and reads its picture, saved as <picture>.png.
    ViewPixels Grab(int view, const QString &picture)
    {
        windows[view]->Render();
        vtkNew<vtkWindowToImageFilter> grab;
        grab->SetInput(windows[view]);
        grab->ReadFrontBufferOff();
        grab->Update();
        ViewPixels pixels;
        pixels.image = vtkSmartPointer<vtkImageData>::New();
        pixels.image->DeepCopy(grab->GetOutput());
        vtkNew<vtkPNGWriter> writer;
        writer->SetFileName(QDir(pictureDir).filePath(picture + QStringLiteral(".png")).toUtf8().constData());
        writer->SetInputData(pixels.image);
        writer->Write();
        return pixels;
    }

    // Points view's camera straight down on the origin from height, north up.
    void LookDown(int view, double height)
    {
        vtkCamera *camera = renderers[view]->GetActiveCamera();
        camera->SetFocalPoint(0, 0, 0);
        camera->SetPosition(0, 0, height);
        camera->SetViewUp(0, 1, 0);
    }

    // Display position of a world point in one view.
    void ToDisplay(int view, double x, double y, double z, int *out)
    {
        renderers[view]->SetWorldPoint(x, y, z, 1.0);
        renderers[view]->WorldToDisplay();
        const double *d = renderers[view]->GetDisplayPoint();
        out[0] = static_cast<int>(std::lround(d[0]));
        out[1] = static_cast<int>(std::lround(d[1]));
    }

    void RemoveAllProps()
    {
        for (auto &renderer : renderers)
            renderer->RemoveAllViewProps();
    }
};
