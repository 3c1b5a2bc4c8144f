// Where the pressure-map legend of each model view sits: its lower-left
// corner near the view's upper-right corner, and its size, for the grid of
// four views and for the single view, doubled on screens of pixel ratio 2 or
// more. One rule for every caller: the renderer when it draws the map, the
// canvas manager when the layout changes, and the main window when its views
// are resized (WindowModifiedCallback). Plain functions; GUI thread only.
#pragma once

#include <QList>

class QWidget;
class QelModelSpaceView;
class vtkObject;
class vtkScalarBarActor;

struct QelColourLegendPlacement
{
    // Lower-left corner in normalised viewport coordinates.
    double x = 0.0;
    double y = 0.0;
    // On screen: the cap in pixels.
    int maximumWidth = 0;
    int maximumHeight = 0;
    // In a screenshot: the size relative to the picture.
    double width = 0.0;
    double height = 0.0;

    // For a render window of width x height pixels; false (nothing to place)
    // when either is not positive. scale is 1 or 2.
    static bool Compute(int width, int height, bool grid, int scale, QelColourLegendPlacement &out);
    // 2 when the whole part of the pixel ratio of the screen showing the
    // widget is above 1, else 1 (a ratio of 1.5 stays 1).
    static int PixelScale(const QWidget *widget);
    // Frame and background as every legend has them.
    static void Style(vtkScalarBarActor *legend);
    // The style, then the placement: on
    // screen capped in pixels, for a screenshot sized relative to the picture.
    static void Apply(vtkScalarBarActor *legend, const QelColourLegendPlacement &placement, bool forScreenshot);
    // The shown legends, each from its own render window's size and its own
    // screen: in the grid every view's, in the single view the first view's
    // (the hidden canvases keep theirs until the grid shows them). Hidden
    // legends and views without a sized window are left alone.
    static void PlaceLegends(const QList<QelModelSpaceView *> &views, bool grid, bool forScreenshot);
    // For the main window's resize observer on the render window of model
    // view 1: places the legends of the canvas manager's four views in its
    // current layout. Renders nothing; the next render shows the placement.
    static void WindowModifiedCallback(vtkObject *caller, unsigned long eventId, void *clientData, void *callData);
};
