// Test helper: the canvas manager's four model views laid out in a
// fixed-size window (two by two, or the first view alone), bound to a fresh
// active project in a venue of +/-500 m, with dark backgrounds. Pictures of a
// view are saved as PNG (in KELD_SCREENSHOT_DIR when set, to look at them)
// and read back from the saved file.
#pragma once

#include "Application/QelLookupTable.h"
#include "Application/QelVenueLimiter.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Interfaces/QelRenderer.h"
#include "Graphics/QelGrid.h"
#include "MainWindow/QelCanvasManager.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"

#include <QDir>
#include <QGridLayout>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <vtkCamera.h>
#include <vtkNew.h>
#include <vtkPNGWriter.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkWindowToImageFilter.h>

#include <memory>

struct RendererViewsFixture
{
    QWidget window;
    QelCanvasManager *canvas = nullptr;
    QelProject *project = nullptr;
    QList<QelModelSpaceView *> views;
    QTemporaryDir scratch;
    QString pictureDir;
    bool exposed = false;

    // The window's size is in Qt's device-independent pixels.
    explicit RendererViewsFixture(bool grid, QSize size = QSize(640, 480))
    {
        pictureDir = qEnvironmentVariable("KELD_SCREENSHOT_DIR", scratch.path());
        QDir().mkpath(pictureDir);
        QelProjectManager::DeleteInstance();
        // The pictures hold the map and its legend alone: the project's
        // reference grid and its axis lines are switched off before the
        // views take them.
        canvas = QelCanvasManager::GetCanvasManager(&window);
        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
        project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        if (project->gridLimits) {
            project->gridLimits->showGrid = false;
            project->gridLimits->showAxis = false;
        }
        double limits[6] = {-500, 500, -500, 500, -500, 500};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        canvas->SetCurrentProject(project);
        auto *layout = new QGridLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (int i = 0; i < 4; ++i) {
            QelModelSpaceView *view = canvas->GetCanvas(static_cast<QEL_CANVAS_POSITION>(i));
            if (view->GetGrid()) {
                view->GetGrid()->setAxisVisibility(false);
                view->UpdateGrid();
            }
            views << view;
            layout->addWidget(view, i / 2, i % 2);
            view->setVisible(grid || i == 0);
        }
        window.setFixedSize(size);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
        canvas->SetGridViewShown(grid);
        project->projectSettings->backgroundMode = true;
        canvas->RendererModeChange();
    }

    ~RendererViewsFixture()
    {
        window.hide();
        QelRenderer::DeleteRendererInstance();
        QelCanvasManager::DeleteCanvasManager();
        QelProjectManager::DeleteInstance();
        QelVenueLimiter::DeleteLimiterInstance();
        QelLookupTable::ResetInstance();
    }

    RendererViewsFixture(const RendererViewsFixture &) = delete;
    RendererViewsFixture &operator=(const RendererViewsFixture &) = delete;

    vtkRenderer *RendererOf(int view) const { return views.at(view)->GetCurrentRenderer(); }

    // Looks straight down on (x, y) with a parallel camera showing 2 * halfHeight metres.
    void LookDown(int view, double x, double y, double halfHeight)
    {
        vtkCamera *camera = RendererOf(view)->GetActiveCamera();
        camera->ParallelProjectionOn();
        camera->SetFocalPoint(x, y, 0.0);
        camera->SetPosition(x, y, 50.0);
        camera->SetViewUp(0.0, 1.0, 0.0);
        camera->SetParallelScale(halfHeight);
        RendererOf(view)->ResetCameraClippingRange();
    }

    // Renders the view, saves its picture as <name>.png and reads the file.
    QImage Picture(int view, const QString &name)
    {
        vtkRenderWindow *renderWindow = views.at(view)->renderWindow();
        RendererOf(view)->ResetCameraClippingRange();
        renderWindow->Render();
        vtkNew<vtkWindowToImageFilter> grab;
        grab->SetInput(renderWindow);
        grab->ReadFrontBufferOff();
        grab->Update();
        const QString path = QDir(pictureDir).filePath(name + QStringLiteral(".png"));
        vtkNew<vtkPNGWriter> writer;
        writer->SetFileName(path.toUtf8().constData());
        writer->SetInputConnection(grab->GetOutputPort());
        writer->Write();
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    }

    // The world point's pixel in a picture of the view (top-left origin).
    QPoint PixelOf(int view, double x, double y, double z = 0.0) const
    {
        vtkRenderer *renderer = RendererOf(view);
        renderer->SetWorldPoint(x, y, z, 1.0);
        renderer->WorldToDisplay();
        const double *display = renderer->GetDisplayPoint();
        const int height = views.at(view)->renderWindow()->GetSize()[1];
        return QPoint(static_cast<int>(display[0]), height - 1 - static_cast<int>(display[1]));
    }
};
