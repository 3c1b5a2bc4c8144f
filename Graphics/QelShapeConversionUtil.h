// Turns an OpenCASCADE shape into VTK poly data for drawing and picking: each
// face becomes one polygon outlined by points sampled along its edges (the
// cell index is the face number), face-less parts become polylines, and every
// point carries its face's normal. Stateless; no instances.
#pragma once

class TopoDS_Face;
class TopoDS_Shape;
class gp_Dir;
class vtkPolyData;

class QelShapeConversionUtil
{
public:
    QelShapeConversionUtil() = delete;

    // Fills output (points, lines, polys and point normals); nothing for a
    // null output or an empty shape. spacing is the arc length between
    // samples along each edge, in metres.
    // With wiresAsBuilt, a wire whose edges form one plain loop through
    // shared vertices (each edge begins where another ends, none closed on
    // itself) is sampled without the wire repair, in the order the repair
    // gives such a loop (from its first edge, each next edge the one that
    // begins where the last ends): the repair changes nothing else of such a
    // wire that the points are taken from, and only widens the tolerances of
    // the shape's vertices where it must. For a shape that is thrown away
    // after its conversion; any other wire is repaired all the same.
    static void ConvertOCCTToVTK(const TopoDS_Shape &shape, vtkPolyData *output, double spacing,
                                 bool wiresAsBuilt = false);
    // The unit normal of a face at the corner (UMin, VMin) of its parameter
    // bounds, reversed for reversed faces; (0, 0, 1) where none is defined.
    static gp_Dir FaceNormal(const TopoDS_Face &face);
    // Fills a face with triangles (linear and angular deflection 0.1) and
    // writes them into output in world coordinates; false, output untouched,
    // when the mesher gives no triangulation. OpenCASCADE failures reach the
    // caller, which catches them.
    static bool MeshFace(const TopoDS_Face &face, vtkPolyData *output);
};
