// Building blocks of the DXF renderer's poly data: every piece of drawing
// geometry has its own points, one float colour number per point as the
// point-data scalars, and its cells. Points are never shared between cells,
// so every vertex, segment or quad inserts its own points.
#pragma once

#include <cstddef>

class QString;
class vtkPolyData;

namespace QelDXFGeometry {

enum CellKind { VERTICES, LINES, POLYGONS };

// Points, scalars and one cell array of the kind given.
vtkPolyData *NewData(CellKind kind);
// Points, scalars and all three cell arrays, as a block definition has.
vtkPolyData *NewBlockData();
// The kind of cells a layer's geometry entry of that name holds.
CellKind KindOfEntry(const char *name);

void AddVertex(vtkPolyData *data, const double point[3], float colour);
void AddSegment(vtkPolyData *data, const double start[3], const double end[3], float startColour,
                float endColour);
void AddQuad(vtkPolyData *data, const double corners[4][3], float colour);
// A new poly data of the segments between points 2k and 2k+1, all of one
// colour, made at its final size: a drawing makes one per line and curve.
vtkPolyData *NewSegments(const double (*points)[3], size_t count, float colour);

// A trace line of the renderer, written at the debug level.
void Trace(const QString &line);

} // namespace QelDXFGeometry
