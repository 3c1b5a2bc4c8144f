// The small records in which the DXF reader hands one finished entity of a
// drawing to the DXF renderer, by value and in file order. Plain values
// without behaviour: the renderer copies what it keeps. Coordinates and
// direction components are single precision, as the drawing geometry is;
// radii, angles (degrees, as the file gives them), ratios, parameters and
// bulges stay double.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct QelDXFPoint {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct QelDXFLine {
    float startX = 0.0f, startY = 0.0f, startZ = 0.0f;
    float endX = 0.0f, endY = 0.0f, endZ = 0.0f;
};

struct QelDXFCircle {
    float centreX = 0.0f, centreY = 0.0f, centreZ = 0.0f;
    float extrusionX = 0.0f, extrusionY = 0.0f, extrusionZ = 1.0f;
    double radius = 0.0;
};

struct QelDXFArc {
    float centreX = 0.0f, centreY = 0.0f, centreZ = 0.0f;
    float extrusionX = 0.0f, extrusionY = 0.0f, extrusionZ = 0.0f;
    double radius = 0.0;
    double startAngle = 0.0;
    double endAngle = 0.0;
};

struct QelDXFEllipse {
    float centreX = 0.0f, centreY = 0.0f, centreZ = 0.0f;
    // End point of the major axis, relative to the centre.
    float majorX = 0.0f, majorY = 0.0f, majorZ = 0.0f;
    double ratio = 1.0;
    double startParameter = 0.0;
    double endParameter = 6.283185307179586;
    float extrusionX = 0.0f, extrusionY = 0.0f, extrusionZ = 1.0f;
};

// Group 70 bits of a polyline. Without the 3D, mesh and polyface bits a
// polyline is flat: its vertices lie in its entity coordinate system, at its
// elevation.
enum QelDXFPolylineFlags : std::int32_t {
    QEL_DXF_POLYLINE_CLOSED = 1,
    QEL_DXF_POLYLINE_3D = 8,
    QEL_DXF_POLYLINE_MESH = 16,
    QEL_DXF_POLYLINE_POLYFACE = 64
};

struct QelDXFPolyline {
    std::int64_t vertexCount = 0;
    std::int64_t mVertexCount = 0;
    std::int64_t nVertexCount = 0;
    std::int32_t flags = 0;
    // A flat polyline's height above its plane (group 38 of a lightweight
    // polyline, the z of group 30 of a POLYLINE) and its thickness (group 39),
    // along its extrusion direction (groups 210 to 230).
    double elevation = 0.0;
    double thickness = 0.0;
    float extrusionX = 0.0f, extrusionY = 0.0f, extrusionZ = 1.0f;
};

struct QelDXFVertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    double bulge = 0.0;
};

// The corners of one polyface-mesh face, groups 71 to 74: indices count from
// 1, a negative index hides the edge starting at that corner, 0 as the fourth
// makes a three-cornered face.
struct QelDXFPolyFace {
    int index[4] = {0, 0, 0, 0};
};

struct QelDXF3dFace {
    float corner[4][3] = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
};

// The insertion point lies in the insert's entity coordinate system, and
// the rotation turns about its extrusion direction. An array insert repeats
// the block over columns (group 70) and rows (group 71) at their spacings
// (groups 44 and 45) along the turned x and y axes.
struct QelDXFInsert {
    std::string blockName;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f, scaleZ = 1.0f;
    double rotation = 0.0;
    float extrusionX = 0.0f, extrusionY = 0.0f, extrusionZ = 1.0f;
    int columns = 1, rows = 1;
    double columnSpacing = 0.0, rowSpacing = 0.0;
};

struct QelDXFBlock {
    std::string name;
    int flags = 0;
    float baseX = 0.0f, baseY = 0.0f, baseZ = 0.0f;
};

// A B-spline curve in world coordinates: its degree (group 71), flags
// (group 70: 1 closed, 2 periodic, 4 rational), knots (groups 40), weights
// (groups 41, one per control point when rational), control points (groups
// 10, 20, 30) and fit points (groups 11, 21, 31), in file order; the start
// and end tangents of a curve through fit points (groups 12, 22, 32 and 13,
// 23, 33), when the file gives both.
struct QelDXFSpline {
    int flags = 0;
    int degree = 3;
    std::vector<double> knots;
    std::vector<double> weights;
    std::vector<QelDXFPoint> controlPoints;
    std::vector<QelDXFPoint> fitPoints;
    bool tangents = false;
    QelDXFPoint startTangent;
    QelDXFPoint endTangent;
};

struct QelDXFLayerInfo {
    std::string name;
    int flags = 0;
};
