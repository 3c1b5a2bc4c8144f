// The reference grid of one model view: grey grid lines on the view's
// reference plane and coloured axis lines through the origin, rebuilt at every
// update. In plan and elevation views the cell size follows the zoom (a cell
// stays between 20 and 200 pixels), the wheel zoom stops at the smallest and
// largest cells, and the view's ruler is driven; in isometric views the grid
// covers the venue box at a cell size set by the resolution. Lengths are in
// metres; the distance unit only chooses the cell sizes. Owned by its model
// view; GUI thread only. Kind 26 (unspecified).
#pragma once

#include "Graphics/QelObject.h"
#include "Graphics/QelViewPropAppend.h"

#include <vtkType.h>

class QelGridLimits;
class QelRuler;
class vtkPolyData;
class vtkRenderer;
class vtkUnsignedCharArray;

class QelGrid : public QelObject
{
public:
    QelGrid();
    ~QelGrid() override;

    // The grid has no data set of its own.
    vtkDataSet *GetData(const bool &) override { return nullptr; }
    bool Initialize() override { return true; }
    // Rebuilds grid, axes and ruler for the first interactor of the list.
    void Update(std::vector<vtkRenderWindowInteractor *> interactors, bool preview) override;
    vtkActor *GetActor() override { return gridActor; }

    // The grid's settings; the view writes into it before each update.
    QelGridLimits *GetProperty() const { return gridProperty; }
    // Takes effect at the next update.
    void setAxisVisibility(bool visible) { axisVisibility = visible; }
    bool getAxisVisibility() const { return axisVisibility; }
    vtkActor *GetAxesActor() const { return axesActor; }
    QelRuler *GetRuler() const { return ruler; }
    // P0 to P3 in the order of the view's corners (0, 0), (w, 0), (w, h), (0, h).
    const double (*GetGridCorners() const)[3] { return gridCorners; }

    // The steps of Update.
    void CalculateDynamicCellSize(vtkRenderWindowInteractor *interactor, bool adjust);
    void CalculateGridBoundaries(vtkRenderWindowInteractor *interactor);
    // The most divisions a range spans: a view's corner ray that meets the plane near its
    // horizon puts that corner very far off, and a grid of a line per cell up to it (hundreds of
    // millions of lines) would hold the window for a minute and then overflow what the graphics
    // can draw. Far beyond any view's pixels: a 4K-wide view at one pixel a cell is 3,840.
    static constexpr int kMostDivisions = 10000;
    // Each range spans at most kMostDivisions, kept from the view's first corner (its bottom
    // left, nearest the camera in a tilted view).
    void CalculateRangeOfDivisions(double *corners, int *range1, int *range2);
    void CalculateVericalLines(int *range1, int *range2, vtkPolyData *lines, vtkUnsignedCharArray *colours, bool axis);
    void CalculateHorizontalLines(int *range1, int *range2, vtkPolyData *lines, vtkUnsignedCharArray *colours,
                                  bool axis);
    // The axis lines through the origin over the ranges (the caller's).
    vtkPolyData *AxesLines(int *range1, int *range2);
    // Clamp both ends into the venue box (x and y; z kept).
    void LimitsOfGrid(double *start, double *end);
    // The axis-line clamp: x and y towards the box's far sides, z set just above 0.
    void LimitsOfAxis(double *start, double *end);

private:
    // P0 to P3 as the rectangle of the venue box at the plane's height.
    void SetVenueRectangleCorners();
    // Directions of the grid's two sides (unit, or zero) and the cell size.
    void GridAxes(double *a, double *b) const;
    // Grid lines spaced along one side and running along the other, or in axis
    // mode the one line through the origin, in axisColour.
    void AppendLines(const int *spaced, const int *running, const double *spacing, const double *runningDir,
                     bool axis, const unsigned char *axisColour, vtkPolyData *lines, vtkUnsignedCharArray *colours);
    void AddLine(vtkPolyData *lines, vtkUnsignedCharArray *colours, const double *start, const double *end,
                 const unsigned char *colour);
    // Whether the grid's and the axes' actors are still the renderer's last
    // two props, as the last update left them.
    bool LastPropsOf(vtkRenderer *renderer) const;
    // The grid's and the axes' lines into their actors, which end the
    // renderer's props; takes axesLines over.
    void ShowActors(vtkRenderer *renderer, vtkPolyData *gridLines, vtkPolyData *axesLines);

    QelGridLimits *gridProperty = nullptr;
    bool axisVisibility = true;
    vtkActor *gridActor = nullptr;
    vtkActor *axesActor = nullptr;
    QelRuler *ruler = nullptr;
    // The renderer the actors were last appended to, and when.
    QelLastPropsMark placed;
    double gridCorners[4][3] = {};
};
