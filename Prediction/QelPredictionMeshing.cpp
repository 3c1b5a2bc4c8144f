// Meshing one object on the worker's thread for a prediction run: face by
// face from its shape, or a drawn surface triangle by triangle on face 0's
// listening surface. Reads only the object's job, taken on the GUI thread.
#include "Prediction/QelPredictionWorkerThread.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelObject.h"
#include "Prediction/QelGmshFaceMesher.h"
#include "Prediction/QelMeshWorkerPool.h"
#include "Prediction/QelPredictionProgressUpdater.h"

#include <TopoDS_Shape.hxx>

#include <vtkPolyData.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

const QString kMeshingText = QStringLiteral("Meshing Surfaces ...");

void logPredictionMeshing(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}

QString number(double value)
{
    // Six significant digits, Qt's default: 0.01234567 is logged as 0.0123457.
    return QString::number(value, 'g');
}

// Why a face has no mesh, in the designer's words, from the line the
// meshing logged last.
QString LeftOutReason(const QString &line)
{
    // The reason is found by searching the line's text, so a change to the wording logged for an
    // oversized face must be made here too.
    if (line.contains(QLatin1String("one face may have")))
        return QStringLiteral("refused as too large: ") + line;
    // The line is compared with the system's own text for a full disk, a used-up quota and a file
    // over the size limit; this matches only if the text was logged in the same locale.
    for (const int full : {ENOSPC, EDQUOT, EFBIG}) {
        if (line.contains(QString::fromLocal8Bit(std::strerror(full))))
            return QStringLiteral("no space for its mesh file: ") + line;
    }
    return QStringLiteral("meshing failed: ") + (line.isEmpty() ? QStringLiteral("no reason given") : line);
}

// Reached only after the loop over faces or triangles has run through; a cancelled or abandoned
// walk leaves the object's flags as they were.
void markMeshed(const QelMeshJob &job)
{
    if (!job.object)
        return;
    job.object->SetIsMeshed(true);
    job.object->setIsObjPropChanged(false);
}

} // namespace

double QelPredictionWorkerThread::ElapsedSeconds() const
{
    // Milliseconds to seconds, 2500 giving 2.5; a timer not yet started counts as 0.
    return elapsedTimer.isValid() ? double(elapsedTimer.elapsed()) / 1000.0 : 0.0;
}

// Gets one face meshed into its file, through the batch if there is one, otherwise on this thread.
// A failure is recorded through LeaveOut and not returned, so the caller goes on with the next
// face. fileIndex picks the file, faceId the number used in messages; they differ for triangles.
void QelPredictionWorkerThread::MeshFaceForRun(const QelMeshJob &job, const TopoDS_Shape &moved, int fileIndex,
                                               int faceId, double &lastTime)
{
    QString path;
    if (!job.FileFor(fileIndex, path)) {
        LeaveOut(job, faceId, QStringLiteral("meshing failed: its mesh file could not be made"));
        return;
    }
    lastTime = ElapsedSeconds();
    auto timingLine = [&](double seconds) {
        elapsedText = number(seconds);
        lastTime = ElapsedSeconds();
        logPredictionMeshing(QEL_LOG_DEBUG, QStringLiteral("Meshing Face Id ") + QStringLiteral("%1- ").arg(faceId) +
                               QStringLiteral("Time Taken: ") + elapsedText + QStringLiteral("s"));
    };
    // Meshed by a meshing process (or ahead by this thread) when the batch holds it.
    QelMeshBatch::Outcome outcome = QelMeshBatch::MeshHere;
    QString failure;
    if (runMeshBatch && !path.isEmpty())
        outcome = runMeshBatch->Take(path, timingLine, [this] { return bool(isCancelled); }, &failure);
    // A cancelled wait is no failure, so nothing is listed as left out. An outcome other than
    // these two and MeshHere skips the local meshing and is reported below.
    if (outcome == QelMeshBatch::Meshed || outcome == QelMeshBatch::Cancelled)
        return;
    if (outcome == QelMeshBatch::MeshHere &&
        QelGmshFaceMesher::MeshFace(moved, sizeOfTriangle, meshType, path, {},
                                    [&] { timingLine(ElapsedSeconds() - lastTime); },
                                    &failure) == QelGmshFaceMesher::Meshed)
        return;
    // The sequence said why; the face has no mesh file, and the map leaves it out.
    logPredictionMeshing(QEL_LOG_ERROR, QStringLiteral("Meshing Face Id %1 failed; the face is left out of the map")
                                            .arg(faceId));
    LeaveOut(job, faceId, LeftOutReason(failure));
}

void QelPredictionWorkerThread::LeaveOut(const QelMeshJob &job, int face, const QString &why)
{
    // The slash keeps keys apart: without it object 1 face 12 and object 11 face 2 would both give
    // 112. Triangles all report face 0, so if several of one object fail, only the first reason is
    // listed.
    const QString key = job.objectId + QLatin1Char('/') + QString::number(face);
    if (leftOutKeys.contains(key))
        return;
    leftOutKeys.insert(key);
    leftOutSurfaces << QStringLiteral("%1, face %2: %3").arg(job.name).arg(face).arg(why);
}

QString QelPredictionWorkerThread::LeftOutMessage() const
{
    if (leftOutSurfaces.isEmpty())
        return QString();
    return QStringLiteral("The map leaves out %1 listening surfaces:\n").arg(leftOutSurfaces.size()) +
           leftOutSurfaces.join(QLatin1Char('\n'));
}

// IsStale is asked last, only for a surface object that still exists in a walked layer of a run
// that needs the map.
bool QelPredictionWorkerThread::WalkRemeshesSurfaceObject(const SurfaceLayer &layer, const QelMeshJob &job)
{
    return isPressureMapPredictionRequired && layer.walked && job.kind == QelMeshJob::SurfaceObject && job.object
           && IsStale(job);
}

// Collects the faces ahead of the walk, under the paths by which MeshFaceForRun later asks for
// them. A face whose path or moved shape cannot be had is merely not queued.
std::unique_ptr<QelMeshBatch> QelPredictionWorkerThread::StartMeshBatch()
{
    std::vector<QelMeshWorkerPool::Face> faces;
    for (const SurfaceLayer &layer : surfaceLayers) {
        for (const SurfaceObject &entry : layer.objects) {
            const QelMeshJob &job = entry.job;
            // The faces GenerateMeshFromOCCShape meshes (it needs the object's shape for any).
            if (!WalkRemeshesSurfaceObject(layer, job) || !job.shape)
                continue;
            for (int i = 0; i < job.numberOfFaces; ++i) {
                if (!job.Face(i))
                    continue;
                QelMeshWorkerPool::Face face;
                face.path = job.QuietFileFor(i);
                if (!face.path.isEmpty() && job.MovedFace(i, face.face, true))
                    faces.push_back(std::move(face));
            }
        }
    }
    return QelMeshWorkerPool::Start(std::move(faces), sizeOfTriangle, meshType);
}

bool QelPredictionWorkerThread::GenerateMeshFromOCCShape(const QelMeshJob &job, double &lastTime, int layers,
                                                        int objects, int layerOrdinal, int objectOrdinal)
{
    if (!job.object)
        return false;
    const int n = job.numberOfFaces;
    for (int i = 0; i < n; ++i) {
        QelPredictionProgressUpdater::ProgressCallback(
            QelGmshFaceMesher::FaceProgress(layers, objects, layerOrdinal, objectOrdinal, n, i), kMeshingText);
        // A lone face gets no later report from this loop, so 100 is sent before its meshing
        // starts.
        if (layers == 1 && objects == 1 && n == 1)
            QelPredictionProgressUpdater::ProgressCallback(100, kMeshingText);
        if (isCancelled)
            return false;
        if (!job.Face(i))
            continue;
        if (!isPressureMapPredictionRequired)
            continue;
        // Checked only once a listening face needs meshing: an object without one succeeds even
        // with no shape.
        if (!job.shape)
            return false;
        TopoDS_Shape moved;
        if (job.MovedFace(i, moved))
            MeshFaceForRun(job, moved, i, i, lastTime);
    }
    markMeshed(job);
    return true;
}

bool QelPredictionWorkerThread::GenerateMeshFromNormalObject(const QelMeshJob &job, double &lastTime)
{
    if (!job.object)
        return false;
    const int triangles = job.NumberOfTriangles();
    // Every triangle lies on face 0's listening surface.
    const QelListeningSurfaceSnapshot *face = job.Face(0);
    for (int j = 0; j < triangles; ++j) {
        if (isCancelled)
            return false;
        if (!face || !isPressureMapPredictionRequired)
            continue;
        TopoDS_Shape triangle, moved;
        // A triangle that cannot be built ends the object with false, before markMeshed, whereas a
        // failed meshing is only noted and the loop goes on.
        if (!QelGmshFaceMesher::TriangleFace(job.triangles, j, triangle))
            return false;
        // The line names face 0, the file the triangle.
        if (QelGmshFaceMesher::TranslatedFace(triangle, face->offset, face->normal, moved))
            MeshFaceForRun(job, moved, j, 0, lastTime);
    }
    markMeshed(job);
    return true;
}
