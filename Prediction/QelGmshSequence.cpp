#include "Prediction/QelGmshSequence.h"

#include "Prediction/QelGmshCalls.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <GProp_GProps.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#ifdef _OPENMP
#include <omp.h>
#endif

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <string>
#include <utility>

// Named apart: the folder's sources share translation units in a unity build.
namespace {
namespace gmshsequence {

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

void send(const QelGmshSequence::LogSink &log, const QString &line)
{
    if (log)
        log(line);
}

// One gmsh sequence: holds the lock from initialise to finalise and
// finalises on every way out. gmsh sets the calling thread's OpenMP thread
// count to its own (one) when it meshes; the count the thread had comes back
// at the end, or a prediction that meshed its own surfaces would compute its
// map on one thread.
class GmshSession
{
public:
    GmshSession(const Gmsh &gmsh, const QelGmshSequence::LogSink &log) : locker(&gmshLock()), gmsh(gmsh), log(log)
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
                send(log, QStringLiteral("gmsh: finalize failed"));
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
    const QelGmshSequence::LogSink &log;
    bool initialised = false;
    int threads = 1;
};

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

// gmsh's error since the last step, or empty. gmsh keeps the last error past
// finalize, into the next session, and clears it at some later call: the
// text seen before the step tells a new error from the old one.
QString newError(const Gmsh &gmsh, QString &seen)
{
    const QString now = gmsh.lastError();
    const bool isNew = !now.isEmpty() && now != seen;
    seen = now;
    return isNew ? now : QString();
}

QelGmshSequence::Result MeshInSession(const Gmsh &gmsh, const TopoDS_Shape &face, double sizeOfTriangle,
                                      bool recursive, const QString &filePath,
                                      const std::function<bool(QelGmshSequence::Stage)> &check,
                                      const std::function<void()> &afterGeneration,
                                      const QelGmshSequence::LogSink &log)
{
    const double length = recursive ? 1.6 : sizeOfTriangle;
    QString seen = gmsh.lastError();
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
    const QString importError = newError(gmsh, seen);
    if (!importError.isEmpty()) {
        send(log, QStringLiteral("gmsh: the face could not be imported: ") + importError);
        return QelGmshSequence::Failed;
    }
    if (check && check(QelGmshSequence::Imported))
        return QelGmshSequence::Stopped;
    bool failed = false;
    QString generateError;
    try {
        gmsh.generate(2);
        generateError = newError(gmsh, seen);
        if (recursive)
            for (int n = QelGmshSequence::RefineCount(sizeOfTriangle); n > 0 && generateError.isEmpty(); --n) {
                gmsh.refine();
                generateError = newError(gmsh, seen);
            }
    } catch (...) {
        failed = true;
    }
    // A mesh gmsh could not finish is not written: the run would read half a face.
    if (failed || !generateError.isEmpty()) {
        send(log, QStringLiteral("Unrecoverable error in gmsh--aborting mesh!"));
        if (!generateError.isEmpty())
            send(log, QStringLiteral("gmsh: ") + generateError);
        return QelGmshSequence::Failed;
    }
    if (check && check(QelGmshSequence::Generated))
        return QelGmshSequence::Stopped;
    if (afterGeneration)
        afterGeneration();
    if (filePath.isEmpty())
        return QelGmshSequence::Meshed;
    bool written = true;
    // gmsh does not look at what its writes return: a full filesystem (or a
    // file past the size the process may write) leaves a file cut short
    // without an error of gmsh's. The failed write's own error tells it.
    errno = 0;
    try {
        gmsh.write(filePath.toUtf8().toStdString());
    } catch (...) {
        written = false;
    }
    const int writeErrno = errno;
    QString writeError = newError(gmsh, seen);
    if (writeError.isEmpty() && (writeErrno == ENOSPC || writeErrno == EFBIG || writeErrno == EDQUOT))
        writeError = QString::fromLocal8Bit(std::strerror(writeErrno));
    if (!written || !writeError.isEmpty() || QFileInfo(filePath).size() <= 0) {
        QFile::remove(filePath);
        send(log, QStringLiteral("gmsh: the mesh file could not be written: ") + filePath +
                      (writeError.isEmpty() ? QString() : QStringLiteral(": ") + writeError));
        return QelGmshSequence::Failed;
    }
    return QelGmshSequence::Meshed;
}

// The face's area as OpenCASCADE measures it, or `unmeasured` when it cannot.
double SurfaceArea(const TopoDS_Shape &face, double unmeasured)
{
    try {
        GProp_GProps properties;
        BRepGProp::SurfaceProperties(face, properties);
        return properties.Mass();
    } catch (const Standard_Failure &) {
        return unmeasured;
    }
}

// Whether the face is refused before gmsh: a size that is no positive number,
// or more triangles than a face may have.
bool refusedBeforeMeshing(const TopoDS_Shape &face, double sizeOfTriangle, bool recursive,
                          const QelGmshSequence::LogSink &log)
{
    if (!std::isfinite(sizeOfTriangle) || sizeOfTriangle <= 0.0) {
        send(log, QStringLiteral("Meshing: a triangle size of %1 m cannot be meshed; the face is not meshed")
                      .arg(sizeOfTriangle));
        return true;
    }
    const double triangles = QelGmshSequence::EstimatedTriangles(face, sizeOfTriangle, recursive);
    if (triangles <= QelGmshSequence::kMostTriangles)
        return false;
    const double area = SurfaceArea(face, 0.0);
    send(log, QStringLiteral("Meshing: a face of %1 m\u00b2 at a triangle size of %2 m would take some %3 "
                             "triangles, more than the %4 one face may have; the face is not meshed")
                  .arg(area, 0, 'f', 1)
                  .arg(sizeOfTriangle)
                  .arg(triangles, 0, 'f', 0)
                  .arg(QelGmshSequence::kMostTriangles, 0, 'f', 0));
    return true;
}

} // namespace gmshsequence
} // namespace

QelGmshSequence::Result QelGmshSequence::Mesh(const QelGmshCalls &calls, const TopoDS_Shape &face,
                                              double sizeOfTriangle, bool recursive, const QString &filePath,
                                              const std::function<bool(Stage)> &check,
                                              const std::function<void()> &afterGeneration, const LogSink &log)
{
    // An earlier mesh of the face is never taken for this one.
    if (!filePath.isEmpty() && QFileInfo::exists(filePath) && !QFile::remove(filePath)) {
        gmshsequence::send(log, QStringLiteral("Meshing: the earlier mesh file could not be removed: ") + filePath);
        return Failed;
    }
    if (gmshsequence::refusedBeforeMeshing(face, sizeOfTriangle, recursive, log))
        return Failed;
    const gmshsequence::Gmsh gmsh(calls);
    const TopoDS_Shape prepared = gmshsequence::WithPlaneCurves(face);
    try {
        gmshsequence::GmshSession session(gmsh, log);
        try {
            return gmshsequence::MeshInSession(gmsh, prepared, sizeOfTriangle, recursive, filePath, check,
                                               afterGeneration, log);
        } catch (const std::exception &e) {
            gmshsequence::send(log, QStringLiteral("gmsh: the face could not be meshed: ") + gmshsequence::what(e));
        } catch (...) {
            gmshsequence::send(log, QStringLiteral("gmsh: the face could not be meshed: ") + gmsh.lastError());
        }
    } catch (...) {
        gmshsequence::send(log, QStringLiteral("gmsh: could not be initialised"));
    }
    // Nothing half-written stays.
    if (!filePath.isEmpty())
        QFile::remove(filePath);
    return Failed;
}

double QelGmshSequence::EstimatedTriangles(const TopoDS_Shape &face, double sizeOfTriangle, bool recursive)
{
    if (!std::isfinite(sizeOfTriangle) || sizeOfTriangle <= 0.0)
        return std::numeric_limits<double>::infinity();
    const double length = recursive ? 1.6 / double(1 << RefineCount(sizeOfTriangle)) : sizeOfTriangle;
    const double area = std::abs(gmshsequence::SurfaceArea(face, std::numeric_limits<double>::quiet_NaN()));
    if (!std::isfinite(area))
        return 0.0;
    return area / (std::sqrt(3.0) / 4.0 * length * length);
}

int QelGmshSequence::RefineCount(double sizeOfTriangle)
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

int QelGmshSequence::PeakConcurrentSequences()
{
    return gmshsequence::peak.load();
}

void QelGmshSequence::ResetPeakConcurrentSequences()
{
    gmshsequence::peak = 0;
}
