// Reads a listening surface's mesh file back into poly data through VTK's
// legacy reader. The unstructured grid of vertices, lines and triangles that
// gmsh writes is turned into poly data directly: the grid's points shared as
// they are, its cells copied in the file's order (vertices, then lines, then
// triangles, as VTK's geometry filter sorts them), its point and cell data
// carried as the filter carries them. The filter itself, which costs most of
// the reading and hands the cells out in an order that changes from run to
// run on several threads, is left for grids the direct turn does not handle.
// Static only; callable from any thread.
#pragma once

#include <QString>

class vtkPolyData;
class vtkUnstructuredGrid;

class QelMeshFileReader
{
public:
    QelMeshFileReader() = delete;

    // The surface of the file; a new poly data the caller owns, or null
    // when the file cannot be read, holds neither an unstructured grid nor
    // poly data, or holds a grid whose cells name points it does not have.
    static vtkPolyData *Read(const QString &path);

    // VTK's road alone: its generic legacy reader, then its geometry filter
    // for an unstructured grid; a poly data file deep-copied. Null as Read.
    static vtkPolyData *ReadThroughVtk(const QString &path);

    // The grid as poly data without the geometry filter, or null when the
    // grid holds cells of another kind, a cell of the wrong size or a point
    // no cell uses (the filter then decides). A cell naming a point the grid
    // does not have sets invalid and gives null.
    static vtkPolyData *PolyDataOfGrid(vtkUnstructuredGrid *grid, bool *invalid = nullptr);
};
