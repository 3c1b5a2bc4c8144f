#include "Prediction/QelGmshFaceMesher.h"

#include "Application/QelLogWriter.h"
#include "Prediction/QelGmshCalls.h"
#include "Prediction/QelGmshModule.h"

#include <QMutex>
#include <QMutexLocker>

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepLib.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include <vtkCell.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#ifdef _OPENMP
#include <omp.h>
#endif

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace {

void logGmshFaceMesher(const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, text);
}

// The process-wide lock of every gmsh sequence.
QMutex &gmshLock()
{
    static QMutex lock;
    return lock;
}

std::atomic<int> inside{0};
std::atomic<int> peak{0};

// What a call into the meshing module threw there, thrown again on this side:
// a std::exception's text, or a plain value (gmsh throws plain values). The
// module itself never lets an exception out.
class GmshException : public std::exception
{
public:
    explicit GmshException(std::string text) : text(std::move(text)) {}
    const char *what() const noexcept override { return text.c_str(); }

private:
    std::string text;
};
struct GmshThrew {
};

// Collects the text a call of the module hands back.
struct GmshText {
    std::string text;
    static void Sink(void *context, const char *data, size_t length)
    {
        try {
            static_cast<GmshText *>(context)->text.assign(data, length);
        } catch (...) {
        }
    }
};

// gmsh's calls through the module's table, throwing as gmsh's own API does.
class Gmsh
{
public:
    explicit Gmsh(const QelGmshCalls &calls) : calls(calls) {}

    void initialize(bool readConfigFiles) const { call(calls.initialize, readConfigFiles ? 1 : 0); }
    void finalize() const { call(calls.finalize); }
    void setNumber(const char *name, double value) const { call(calls.optionSetNumber, name, value); }
    void importShapesNativePointer(const TopoDS_Shape *shape, bool highestDimOnly) const
    {
        call(calls.occImportShapesNativePointer, shape, highestDimOnly ? 1 : 0);
    }
    void synchronize() const { call(calls.occSynchronize); }
    void generate(int dim) const { call(calls.meshGenerate, dim); }
    void refine() const { call(calls.meshRefine); }
    void write(const std::string &fileName) const { call(calls.write, fileName.c_str()); }
    // gmsh throws plain values; its logger keeps the message. Called only inside a session.
    QString lastError() const
    {
        GmshText text;
        if (calls.loggerGetLastError(&GmshText::Sink, &text) != QEL_GMSH_DONE)
            return QString();
        return QString::fromStdString(text.text);
    }

private:
    // One call of the table, its arguments followed by the text sink.
    template <typename Call, typename... Args>
    static void call(Call function, Args... arguments)
    {
        GmshText text;
        const int status = function(arguments..., &GmshText::Sink, &text);
        if (status == QEL_GMSH_THREW_EXCEPTION)
            throw GmshException(std::move(text.text));
        if (status != QEL_GMSH_DONE)
            throw GmshThrew();
    }

    const QelGmshCalls &calls;
};

QString what(const std::exception &e)
{
    return QString::fromLocal8Bit(e.what());
}

// One gmsh sequence: holds the lock from initialise to finalise and
// finalises on every way out. gmsh sets the calling thread's OpenMP thread
// count to its own (one) when it meshes; the count the thread had comes back
// at the end, or a prediction that meshed its own surfaces would compute its
// map on one thread.
class GmshSession
{
public:
    explicit GmshSession(const Gmsh &gmsh) : locker(&gmshLock()), gmsh(gmsh)
    {
#ifdef _OPENMP
        threads = omp_get_max_threads();
#endif
        const int now = ++inside;
        int seen = peak.load();
        while (now > seen && !peak.compare_exchange_weak(seen, now)) {
        }
        try {
            gmsh.initialize(true);
        } catch (...) {
            --inside;
            throw;
        }
        initialised = true;
    }
    ~GmshSession()
    {
        if (initialised) {
            try {
                gmsh.finalize();
            } catch (...) {
                logGmshFaceMesher(QStringLiteral("gmsh: finalize failed"));
            }
        }
#ifdef _OPENMP
        omp_set_num_threads(threads);
#endif
        --inside;
    }
    GmshSession(const GmshSession &) = delete;
    GmshSession &operator=(const GmshSession &) = delete;

private:
    QMutexLocker locker;
    const Gmsh &gmsh;
    bool initialised = false;
    int threads = 1;
};

} // namespace

bool QelGmshFaceMesher::TranslatedFace(const TopoDS_Shape &face, double offset, const std::vector<float> &normal,
                                       TopoDS_Shape &moved)
{
    if (normal.size() < 3 || face.IsNull()) {
        logGmshFaceMesher(QStringLiteral("Meshing: a face without a normal or a shape; not meshed"));
        return false;
    }
    try {
        gp_Trsf translation;
        translation.SetTranslation(
            gp_Vec(offset * double(normal[0]), offset * double(normal[1]), offset * double(normal[2])));
        BRepBuilderAPI_Transform transform(face, translation, true);
        if (!transform.IsDone())
            return false;
        moved = transform.Shape();
        return !moved.IsNull();
    } catch (const Standard_Failure &failure) {
        logGmshFaceMesher(QStringLiteral("Meshing: the face could not be moved to its listening surface: ") +
            QString::fromLocal8Bit(failure.GetMessageString()));
    } catch (const std::exception &e) {
        logGmshFaceMesher(QStringLiteral("Meshing: the face could not be moved to its listening surface: ") + what(e));
    }
    return false;
}

bool QelGmshFaceMesher::NthFace(const TopoDS_Shape &shape, int index, TopoDS_Shape &face)
{
    if (shape.IsNull() || index < 0)
        return false;
    int i = 0;
    for (TopExp_Explorer explorer(shape, TopAbs_FACE); explorer.More(); explorer.Next(), ++i) {
        if (i == index) {
            face = explorer.Current();
            return true;
        }
    }
    return false;
}

bool QelGmshFaceMesher::TriangleFace(vtkPolyData *triangles, int cell, TopoDS_Shape &face)
{
    if (!triangles || cell < 0 || cell >= triangles->GetNumberOfCells())
        return false;
    try {
        vtkCell *triangle = triangles->GetCell(cell);
        if (triangle->GetNumberOfPoints() < 3) {
            logGmshFaceMesher(QStringLiteral("Meshing: triangle %1 has fewer than three corners; no face").arg(cell));
            return false;
        }
        BRepBuilderAPI_MakePolygon polygon;
        std::vector<gp_Pnt> corners;
        for (vtkIdType k = 0; k < triangle->GetNumberOfPoints(); ++k) {
            double p[3];
            triangles->GetPoint(triangle->GetPointId(k), p);
            corners.emplace_back(p[0], p[1], p[2]);
            polygon.Add(corners.back());
        }
        // A triangle without area still gives OpenCASCADE a face, on which
        // gmsh fails where its error cannot be caught: it gives no face.
        const gp_Vec u(corners[0], corners[1]), v(corners[0], corners[2]);
        const double scale = std::max(u.SquareMagnitude(), v.SquareMagnitude());
        if (scale == 0.0 || u.Crossed(v).Magnitude() <= 1e-9 * scale) {
            logGmshFaceMesher(QStringLiteral("Meshing: triangle %1 has no area; no face").arg(cell));
            return false;
        }
        polygon.Close();
        if (!polygon.IsDone()) {
            logGmshFaceMesher(QStringLiteral("Meshing: triangle %1 gives no polygon").arg(cell));
            return false;
        }
        BRepBuilderAPI_MakeFace maker(polygon.Wire(), false);
        if (!maker.IsDone()) {
            logGmshFaceMesher(QStringLiteral("Meshing: triangle %1 gives no face").arg(cell));
            return false;
        }
        face = maker.Face();
        return true;
    } catch (const Standard_Failure &failure) {
        logGmshFaceMesher(QStringLiteral("Meshing: triangle %1 gives no face: ").arg(cell) +
            QString::fromLocal8Bit(failure.GetMessageString()));
    }
    return false;
}

int QelGmshFaceMesher::RefineCount(double sizeOfTriangle)
{
    if (sizeOfTriangle == 1.6)
        return 0;
    if (sizeOfTriangle == 0.8)
        return 1;
    if (sizeOfTriangle == 0.4)
        return 2;
    if (sizeOfTriangle == 0.2)
        return 3;
    if (sizeOfTriangle == 0.1)
        return 4;
    return 0;
}

int QelGmshFaceMesher::FaceProgress(int layers, int objects, int layerOrdinal, int objectOrdinal, int faces,
                                    int face)
{
    if (layers <= 0 || objects <= 0 || faces <= 0)
        return 0;
    const int a = 100 / layers;
    const int b = a / objects;
    const int base = a * (layerOrdinal - 1) + b * (objectOrdinal - 1);
    const int step = b / faces;
    return base + (face + 1) * step;
}

namespace {

// The face with the plane curves of its edges stored on the edges (a copy;
// the caller's shape is left as it is). Without them OpenCASCADE projects an
// edge onto a plane anew at every question, and gmsh asks for each boundary
// vertex at each pass of its smoothing: most of a face's meshing time went
// there. A stored curve is the projection that would be made each time, so
// the mesh does not change. The face as given when the copy fails.
TopoDS_Shape WithPlaneCurves(const TopoDS_Shape &face)
{
    try {
        TopoDS_Shape copy = BRepBuilderAPI_Copy(face, true, false).Shape();
        for (TopExp_Explorer faces(copy, TopAbs_FACE); faces.More(); faces.Next()) {
            const TopoDS_Face &f = TopoDS::Face(faces.Current());
            for (TopExp_Explorer edges(f, TopAbs_EDGE); edges.More(); edges.Next())
                BRepLib::BuildPCurveForEdgeOnPlane(TopoDS::Edge(edges.Current()), f);
        }
        return copy;
    } catch (const Standard_Failure &) {
        return face;
    }
}

QelGmshFaceMesher::Result MeshInSession(const Gmsh &gmsh, const TopoDS_Shape &face, double sizeOfTriangle,
                                        QEL_MESH_TYPE meshType, const QString &filePath,
                                        const std::function<bool(QelGmshFaceMesher::Stage)> &check,
                                        const std::function<void()> &afterGeneration)
{
    const bool recursive = meshType == QEL_RECURSIVE_MESH;
    const double length = recursive ? 1.6 : sizeOfTriangle;
    // gmsh talks to the program's console otherwise; its errors reach our log.
    gmsh.setNumber("General.Terminal", 0);
    // Through its API gmsh throws on an error, also inside its parallel
    // meshing, where nothing can catch it and the program ends: errors are
    // read from its logger after each step instead.
    gmsh.setNumber("General.AbortOnError", 0);
    gmsh.setNumber("Mesh.Algorithm", 5);
    gmsh.setNumber("General.ExpertMode", 1);
    gmsh.setNumber("Mesh.Format", 16);
    gmsh.setNumber("Mesh.CharacteristicLengthMin", length);
    gmsh.setNumber("Mesh.CharacteristicLengthMax", length);
    gmsh.importShapesNativePointer(&face, false);
    gmsh.synchronize();
    if (check && check(QelGmshFaceMesher::Imported))
        return QelGmshFaceMesher::Stopped;
    bool failed = false;
    try {
        gmsh.generate(2);
        if (recursive)
            for (int n = QelGmshFaceMesher::RefineCount(sizeOfTriangle); n > 0; --n)
                gmsh.refine();
    } catch (...) {
        failed = true;
    }
    if (failed || !gmsh.lastError().isEmpty())
        logGmshFaceMesher(QStringLiteral("Unrecoverable error in gmsh--aborting mesh!"));
    if (check && check(QelGmshFaceMesher::Generated))
        return QelGmshFaceMesher::Stopped;
    if (afterGeneration)
        afterGeneration();
    if (!filePath.isEmpty())
        gmsh.write(filePath.toUtf8().toStdString());
    return QelGmshFaceMesher::Meshed;
}

} // namespace

QelGmshFaceMesher::Result QelGmshFaceMesher::MeshFace(const TopoDS_Shape &face, double sizeOfTriangle,
                                                      QEL_MESH_TYPE meshType, const QString &filePath,
                                                      const std::function<bool(Stage)> &check,
                                                      const std::function<void()> &afterGeneration)
{
    if (face.IsNull())
        return Failed;
    QString notLoaded;
    const QelGmshCalls *calls = QelGmshModule::Calls(&notLoaded);
    if (!calls) {
        logGmshFaceMesher(notLoaded);
        return Failed;
    }
    const Gmsh gmsh(*calls);
    const TopoDS_Shape prepared = WithPlaneCurves(face);
    try {
        GmshSession session(gmsh);
        try {
            return MeshInSession(gmsh, prepared, sizeOfTriangle, meshType, filePath, check, afterGeneration);
        } catch (const std::exception &e) {
            logGmshFaceMesher(QStringLiteral("gmsh: the face could not be meshed: ") + what(e));
        } catch (...) {
            logGmshFaceMesher(QStringLiteral("gmsh: the face could not be meshed: ") + gmsh.lastError());
        }
    } catch (...) {
        logGmshFaceMesher(QStringLiteral("gmsh: could not be initialised"));
    }
    return Failed;
}

int QelGmshFaceMesher::PeakConcurrentSequences()
{
    return peak.load();
}

void QelGmshFaceMesher::ResetPeakConcurrentSequences()
{
    peak = 0;
}
