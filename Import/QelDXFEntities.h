// The small records in which the DXF reader hands one finished entity of a
// drawing to the DXF renderer, by value and in file order. Plain values
// without behaviour: the renderer copies what it keeps. Coordinates and
// direction components are single precision, as the drawing geometry is;
// radii, angles (degrees, as the file gives them), ratios, parameters and
// bulges stay double.
#pragma once

#include <cstdint>
#include <string>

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

// Group 70 bits of a polyline.
enum QelDXFPolylineFlags : std::int32_t {
    QEL_DXF_POLYLINE_CLOSED = 1,
    QEL_DXF_POLYLINE_POLYFACE = 64
};

struct QelDXFPolyline {
    std::int64_t vertexCount = 0;
    std::int64_t mVertexCount = 0;
    std::int64_t nVertexCount = 0;
    std::int32_t flags = 0;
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

struct QelDXFInsert {
    std::string blockName;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f, scaleZ = 1.0f;
    double rotation = 0.0;
};

struct QelDXFBlock {
    std::string name;
    int flags = 0;
    float baseX = 0.0f, baseY = 0.0f, baseZ = 0.0f;
};

struct QelDXFLayerInfo {
    std::string name;
    int flags = 0;
};
