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
    // With wiresAsBuilt, a wire whose edges already run end to end (each
    // ends at the vertex the next begins at, the last at the first's, and
    // none starts where it ends) is sampled as it stands: the wire repair
    // that otherwise runs first leaves such a wire's edges, their order,
    // curves and ranges as they are and only widens the tolerances of the
    // shape's vertices where it must, so the points are the same. For a
    // shape that is thrown away after its conversion; any other wire is
    // repaired first all the same.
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
