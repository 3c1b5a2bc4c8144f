// Reads a listening surface's mesh file back into poly data: the form gmsh
// writes (a legacy VTK ASCII unstructured grid of vertices, lines and
// triangles) is parsed here directly, into the same poly data that VTK's
// legacy reader followed by its geometry filter gives, in a fraction of the
// time; any other file goes through VTK's reader and geometry filter as
// before. Static only; callable from any thread.
#pragma once

#include <QString>

class vtkPolyData;

class QelMeshFileReader
{
public:
    QelMeshFileReader() = delete;

    // The surface of the file; a new poly data the caller owns, or null
    // when the file cannot be read or holds neither an unstructured grid nor
    // poly data.
    static vtkPolyData *Read(const QString &path);

    // VTK's road alone: its generic legacy reader, then its geometry filter
    // for an unstructured grid; a poly data file deep-copied. Null as Read.
    static vtkPolyData *ReadThroughVtk(const QString &path);

    // The direct road alone: null when the file is not of gmsh's form (Read
    // then takes VTK's road).
    static vtkPolyData *ReadGmshForm(const QString &path);
};
