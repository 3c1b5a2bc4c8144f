// The grid record: the grid's switches, its cell size and on-screen cell
// length, the view it draws in, and the user's venue box (an origin and a
// length per axis, metres). The project owns one (the user's settings); each
// model view's grid owns one of its own, filled from the project's before each
// update. Plain record.
#pragma once

class QelGridLimits
{
public:
    bool showGrid = true;
    // Not read by the grid; the view's axis switch goes through the grid.
    bool showAxis = true;
    bool showGridScale = false;
    // The view's size in pixels.
    double viewportWidth = 100.0;
    double viewportHeight = 100.0;
    // Copied along with the view size; not read by the grid.
    double referenceWidth = 100.0;
    double referenceHeight = 100.0;
    // Cell size in metres; the grid reads cellWidth and keeps cellHeight equal.
    double cellWidth = 1.0;
    double cellHeight = 1.0;
    // On-screen length of one cell, written by the grid's cell-size fitting.
    double pixelsPerCell = 0.0;
    // QEL_VIEW_TYPES of the view.
    int viewType = 3;
    // 0 fine, 1 medium, 2 coarse.
    int resolutionType = 1;
    int autoGrid = 0;
    double xMin = -20.0;
    double yMin = -50.0;
    // Height of the isometric grid rectangle.
    double planeZ = -20.0;
    double xLength = 100.0;
    double yLength = 100.0;
    double zLength = 100.0;
    double zMin = -20.0;
    float gridOpacity = 0.5f;

    // x minimum, x maximum, y minimum, y maximum, z minimum, z maximum.
    void GetVenueBox(double *limits) const;
};
