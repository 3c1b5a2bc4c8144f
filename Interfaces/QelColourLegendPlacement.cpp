/*
 * Works out a corner and a size for each pressure-map legend from its render window's size and
 * writes them to the actor. PlaceLegends goes over the views, takes the numbers from Compute and
 * hands them to Apply; WindowModifiedCallback feeds it the canvas manager's views. No state is
 * kept between calls, so each call starts from the present window sizes.
 */
#include "Interfaces/QelColourLegendPlacement.h"

#include "Interfaces/QelModelSpaceView.h"
#include "Interfaces/QelScalarBarActor.h"
#include "MainWindow/QelCanvasManager.h"

#include <QScreen>
#include <QWidget>

#include <vtkProperty2D.h>
#include <vtkRenderWindow.h>

#include <climits>

bool QelColourLegendPlacement::Compute(int width, int height, bool grid, int scale, QelColourLegendPlacement &out)
{
    if (width <= 0 || height <= 0)
        return false;
    const double w = width;
    const double h = height;
    if (grid) {
        // The offsets are pixels from the view's upper-right corner, divided by the view's size.
        // For 1000 x 800 at scale 1 the legend's corner is (0.9248, 0.7601) and the cap 45 x 168,
        // the fraction of 168.75 being cut.
        out.x = (w - 75.2 * scale) / w;
        out.y = (h - 191.9 * scale) / h;
        out.maximumWidth = 45 * scale;
        out.maximumHeight = static_cast<int>(168.75 * scale);
        out.width = 45.0 * scale / w;
        out.height = 168.75 * scale / h;
    } else {
        // In a 1000 x 800 view at scale 2 this gives x = 0.82, y = 0.375, width 0.1 and height
        // 0.5625.
        out.x = (w - 90.0 * scale) / w;
        out.y = (h - 250.0 * scale) / h;
        out.maximumWidth = 50 * scale;
        out.maximumHeight = 225 * scale;
        out.width = 50.0 * scale / w;
        out.height = 225.0 * scale / h;
    }
    return true;
}

int QelColourLegendPlacement::PixelScale(const QWidget *widget)
{
    const QScreen *screen = widget ? widget->screen() : nullptr;
    return screen && static_cast<int>(screen->devicePixelRatio()) > 1 ? 2 : 1;
}

void QelColourLegendPlacement::Style(vtkScalarBarActor *legend)
{
    for (vtkProperty2D *look : {legend->GetFrameProperty(), legend->GetBackgroundProperty()}) {
        look->SetColor(0.35, 0.35, 0.35);
        look->SetOpacity(0.7);
        look->SetLineWidth(2);
    }
    legend->DrawBackgroundOn();
    legend->SetVerticalTitleSeparation(5);
}

void QelColourLegendPlacement::Apply(vtkScalarBarActor *legend, const QelColourLegendPlacement &placement,
                                     bool forScreenshot)
{
    if (!legend)
        return;
    Style(legend);
    legend->SetPosition(placement.x, placement.y);
    if (forScreenshot) {
        // A magnified capture would shrink a pixel cap against the picture.
        legend->SetMaximumWidthInPixels(INT_MAX);
        legend->SetMaximumHeightInPixels(INT_MAX);
        legend->SetWidth(placement.width);
        legend->SetHeight(placement.height);
    } else {
        legend->SetMaximumWidthInPixels(placement.maximumWidth);
        legend->SetMaximumHeightInPixels(placement.maximumHeight);
    }
}

void QelColourLegendPlacement::PlaceLegends(const QList<QelModelSpaceView *> &views, bool grid, bool forScreenshot)
{
    for (int i = 0; i < views.size(); ++i) {
        QelModelSpaceView *view = views.at(i);
        vtkScalarBarActor *legend = view ? view->GetColourBarActor() : nullptr;
        if (!legend || !legend->GetVisibility() || !view->renderWindow())
            continue;
        const int *size = view->renderWindow()->GetSize();
        QelColourLegendPlacement placement;
        // A window without a size is passed over, and the other views still get their legends.
        if (!Compute(size[0], size[1], grid, PixelScale(view), placement))
            continue;
        if (grid || i == 0) {
            Apply(legend, placement, forScreenshot);
        } else {
            // Styled as every legend, left where it is.
            Style(legend);
        }
    }
}

void QelColourLegendPlacement::WindowModifiedCallback(vtkObject *caller, unsigned long, void *, void *)
{
    if (!caller || !QelCanvasManager::Exists())
        return;
    QelCanvasManager *canvas = QelCanvasManager::GetCanvasManager(nullptr);
    QList<QelModelSpaceView *> views;
    // Position 0 comes first in the list and so is the view whose legend PlaceLegends moves
    // outside the grid. A null canvas is skipped there.
    for (int position = 0; position < 4; ++position)
        views << canvas->GetCanvas(static_cast<QEL_CANVAS_POSITION>(position));
    PlaceLegends(views, canvas->IsGridViewShown(), false);
}
