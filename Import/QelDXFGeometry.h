// Building blocks of the DXF renderer's poly data: every piece of drawing
// geometry has its own points (in double precision while it is made; see
// ToSinglePrecision for a drawing that is read), one float colour number
// per point as the point-data scalars, and its cells. Points are never shared
// between cells, so every vertex, segment or quad inserts its own points.
// Also the entity coordinate systems of the drawing and the copying of block
// geometry into the block that inserts it.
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
// The segments between points 2k and 2k+1 of count points (x, y, z after
// one another), all of one colour, appended at once.
void AddSegments(vtkPolyData *data, const double *points, size_t count, float colour);
// The same with a colour number for each of the count points.
void AddSegments(vtkPolyData *data, const double *points, const float *colours, size_t count);
// count vertices (x, y, z after one another) of one colour.
void AddVertices(vtkPolyData *data, const double *points, size_t count, float colour);
// A new poly data of the segments between points 2k and 2k+1, all of one
// colour, made at its final size: a drawing makes one per line and curve.
vtkPolyData *NewSegments(const double (*points)[3], size_t count, float colour);

// While a file is read: how many times what the geometry holds it will hold
// at the end, judged from the part of the file read (1, the start value,
// when unknown; at most 64). Arrays that must grow then take room for their
// expected size at once. Squeeze gives back the room not taken.
void SetGrowthProjection(double factor);
// The read is over: the projection back to 1, and the pages of the arrays'
// room no longer taken ahead of the writes.
void EndGrowth();
void Squeeze(vtkPolyData *data);

// The farthest from the origin, in metres, that drawn points may lie and
// still be kept in single precision: a float's rounding there stays below
// 0.1 mm (at 1 km: 0.06 mm), a fiftieth of the 5 mm a drawing's curves are
// drawn to, and the views' buffers hold floats anyway. Drawings placed
// farther out (a surveyed site in its national grid) keep double precision.
constexpr double kSinglePrecisionReachMetres = 0.0001 * double(1 << 24);
// Whether the data's points may be held in single precision: float points
// may, and double ones that all lie within kSinglePrecisionReachMetres of
// the origin in the program's distance unit.
bool SinglePrecisionHolds(vtkPolyData *data);
// Holds the data's double points as floats where SinglePrecisionHolds: half
// the room, once a drawing is read.
void ToSinglePrecision(vtkPolyData *data);

// A trace line of the renderer, written at the debug level.
void Trace(const QString &line);

// The pieces a circular sweep (radians) of that radius needs so that no
// chord lies farther than the tolerance from it (a chord over the angle d
// lies r (1 - cos d/2) from its arc at most); 1 to most.
long long ChordPieces(double radius, double sweep, double tolerance, long long most);

// The entity coordinate system of an extrusion direction, by the arbitrary
// axis algorithm of the DXF format: its x, y and z axes in world
// coordinates. A zero (or not finite) direction, and +z itself, give the
// world axes, flagged as identity.
struct Frame {
    double ax[3] = {1.0, 0.0, 0.0};
    double ay[3] = {0.0, 1.0, 0.0};
    double az[3] = {0.0, 0.0, 1.0};
    bool identity = true;
};
Frame FrameOf(double x, double y, double z);
// A point of the entity coordinate system in world coordinates (in place).
void ToWorld(const Frame &frame, double point[3]);

// Row-major 4x4 affine matrices, applied to column vectors.
struct Matrix {
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
Matrix Multiply(const Matrix &a, const Matrix &b);
// frame axes * translation(position) * turn about z (degrees) * scale.
Matrix Placement(const Frame &frame, const double position[3], double degrees, const double scale[3]);
Matrix Translation(double x, double y, double z);
void Apply(const Matrix &matrix, const double in[3], double out[3]);

// Colour numbers that block geometry holds for what the insert decides:
// by block (group 62 of 0) and by the insert's layer (by layer on layer "0").
constexpr float kByBlockColour = 0.0f;
constexpr float kByInsertLayerColour = -1.0f;
// Appends every point and cell of source to target (which has all three
// cell arrays), the points moved by the matrix, the colour numbers
// kByBlockColour and kByInsertLayerColour replaced by the two given.
void AppendPlaced(vtkPolyData *target, vtkPolyData *source, const Matrix &matrix, float byBlock,
                  float byInsertLayer);
// Whether any colour number of the data is one of the two above.
bool HoldsInsertColours(vtkPolyData *data);

} // namespace QelDXFGeometry
