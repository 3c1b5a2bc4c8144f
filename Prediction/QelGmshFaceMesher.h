// Meshes one face of a listening surface with gmsh and writes it as a legacy
// VTK file: the one gmsh sequence of the prediction run and of the background
// mesh queue. gmsh keeps its state in the process and is not thread-safe, so
// every sequence from initialise to finalise holds one process-wide lock,
// catches whatever gmsh or OpenCASCADE throws and always finalises. gmsh is
// reached through the meshing module (QelGmshModule), loaded with the first
// face; without it a face is not meshed and the log says why. Static only;
// callable from any thread.
#pragma once

#include "Project/QelProjectSettings.h"

#include <QString>

#include <functional>
#include <vector>

class TopoDS_Shape;
class vtkPolyData;

class QelGmshFaceMesher
{
public:
    QelGmshFaceMesher() = delete;

    enum Result {
        // Meshed and written (or meshed without a file to write when the path is empty).
        Meshed = 0,
        // The caller's check asked to stop; gmsh was closed, nothing written.
        Stopped,
        // The face was refused (too many triangles), could not be imported or
        // meshed, or the file not written (logged); no file.
        Failed
    };
    // Where the caller's check is asked whether to stop.
    enum Stage { Imported = 0, Generated };

    // The face moved by offset along the normal (a pure translation, the
    // geometry copied); false (logged unless quiet) when OpenCASCADE fails or
    // the normal has fewer than three values.
    static bool TranslatedFace(const TopoDS_Shape &face, double offset, const std::vector<float> &normal,
                               TopoDS_Shape &moved, bool quiet = false);
    // Face `index` (from 0) of the shape in face exploration order; false
    // when the shape has fewer faces.
    static bool NthFace(const TopoDS_Shape &shape, int index, TopoDS_Shape &face);
    // A face on the closed polygon through the points of triangle `cell`;
    // false (logged) when no polygon or no face can be built.
    static bool TriangleFace(vtkPolyData *triangles, int cell, TopoDS_Shape &face);
    // How often a recursive mesh made at 1.6 is split to reach the size: 0
    // for 1.6, 1 for 0.8, 2 for 0.4, 3 for 0.2, 4 for 0.1, 0 for any other.
    static int RefineCount(double sizeOfTriangle);
    // The progress of face `face` (from 0) of `faces`, of object `objectOrdinal`
    // of `objects` in layer `layerOrdinal` of `layers` (both from 1), all in
    // whole-number steps; 0 when a count is not positive.
    static int FaceProgress(int layers, int objects, int layerOrdinal, int objectOrdinal, int faces, int face);

    // Meshes the face (already moved to the listening surface) with the
    // options of the mesh type and writes it to filePath unless that is
    // empty. check, when given, is asked after import and after generation;
    // true closes gmsh and gives Stopped. afterGeneration, when given, runs
    // between generation and writing (the caller's timing line). A failed
    // generation or write, or a face past the triangle limit, is logged and
    // gives Failed, with no file left at filePath; failure (when given) then
    // gets the last line logged, which says why.
    static Result MeshFace(const TopoDS_Shape &face, double sizeOfTriangle, QEL_MESH_TYPE meshType,
                           const QString &filePath, const std::function<bool(Stage)> &check = {},
                           const std::function<void()> &afterGeneration = {}, QString *failure = nullptr);

    // Tests: how many gmsh sequences were inside the lock at once, at most,
    // since the last reset.
    static int PeakConcurrentSequences();
    static void ResetPeakConcurrentSequences();
};
