// The project's share of the listening-surface mesh bookkeeping: which files
// belong to an object, and handing an object back from the mesh worker.
#include "Project/QelProject.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelObject.h"
#include "Layers/QelLayer.h"
#include "Project/QelObjectPropertiesMapper.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QWaitCondition>

int QelProject::meshReleaseTimeoutMs = 30000;

namespace {

// One lock and condition for every object: releases are rare, and a waiter
// tests its own object's flag after each wake-up.
QMutex &ReleaseLock()
{
    static QMutex lock;
    return lock;
}

QWaitCondition &Released()
{
    static QWaitCondition condition;
    return condition;
}

} // namespace

void QelProject::ReleaseFromMeshing(QelObject *object)
{
    if (!object)
        return;
    // The flag is cleared under the lock, so a waiter cannot miss the wake-up
    // between its test of the flag and its wait.
    QMutexLocker locker(&ReleaseLock());
    object->setBeingMeshed(false);
    Released().wakeAll();
}

bool QelProject::WaitForMeshingRelease(const QelObject *object, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker locker(&ReleaseLock());
    while (object->getBeingMeshed()) {
        if (!Released().wait(&ReleaseLock(), deadline))
            return !object->getBeingMeshed();
    }
    return true;
}

QString QelProject::MeshFolderFor(const QString &workingFolder)
{
    if (workingFolder.isEmpty())
        return QString();
    const QString base = workingFolder.endsWith(QLatin1Char('/')) ? workingFolder : workingFolder + QLatin1Char('/');
    return base + QStringLiteral("Mesh/");
}

bool QelProject::IsBracedUuid(const QString &id)
{
    static const QRegularExpression braced(QStringLiteral(
        "^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"));
    return braced.match(id).hasMatch();
}

QString QelProject::MeshFilePath(const QString &meshFolder, const QString &objectId, int index)
{
    if (meshFolder.isEmpty() || index < 0)
        return QString();
    if (!IsBracedUuid(objectId)) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR,
                                            QStringLiteral("Mesh file refused for an object id that is not a braced UUID: ")
                                                + objectId.left(80));
        return QString();
    }
    return meshFolder + objectId + QLatin1Char('_') + QString::number(index) + QStringLiteral(".vtk");
}

int QelProject::DeleteMeshFiles(QelObject *object, bool keepListeningFaces)
{
    if (!object)
        return 0;
    if (!object->GetMeshPath().isEmpty() && !IsBracedUuid(object->GetObjectGUID())) {
        MeshFilePath(object->GetMeshPath(), object->GetObjectGUID(), 0); // logs the refusal
        return 0;
    }
    auto removeFile = [object](int index) {
        const QString path = MeshFilePath(object->GetMeshPath(), object->GetObjectGUID(), index);
        if (!path.isEmpty() && QFile::exists(path))
            QFile::remove(path);
    };
    int index = 0;
    // A curved free drawing is meshed per triangle, everything else per face.
    // The counts are read again at each step: they may change meanwhile.
    if (object->GetPrimitiveType() == QEL_FREE_DRAW && !object->IsPlanarSurface()) {
        for (; index < object->GetNoOfTriangles(); ++index)
            removeFile(index);
        return index;
    }
    for (; index < object->GetNumberOfFaces(); ++index) {
        if (!keepListeningFaces || object->GetFacePredictionState(index) == 0)
            removeFile(index);
    }
    return index;
}

void QelProject::StopMeshing(QelObject *object)
{
    if (!object)
        return;
    // The mesh worker takes the removal at once only over a direct
    // connection (see QelPredictionWorkerThread::RemoveFromMeshObjectList).
    QelObjectPropertiesMapper::GetSharedInstance()->RemoveObjectFromMeshList(object);
    if (object->getBeingMeshed()) {
        // The mesh worker abandons an object marked deleted and lets go of it;
        // it never waits on this thread, so the wait ends. The caller deletes
        // the object next: giving up while the worker still holds it would
        // free what the worker reads, so past the time limit this says so
        // and waits on.
        object->setIsDeleted(true);
        while (!WaitForMeshingRelease(object, meshReleaseTimeoutMs))
            QelLogWriter::GetWriter()->WriteLog(
                QEL_LOG_ERROR, QStringLiteral("The mesh worker did not let go of object ") + object->GetObjectGUID()
                                   + QStringLiteral(" within ") + QString::number(meshReleaseTimeoutMs)
                                   + QStringLiteral(" ms; still waiting"));
    }
    DeleteMeshFiles(object, false);
}

void QelProject::RemoveObjectsFromMeshList(QelLayer *layer)
{
    if (!layer)
        return;
    for (QelObject *object : layer->GetObjectList()) {
        if (object && object->GetPrimitiveType() != QEL_SYSTEM_OBJECT && object->ContainsPrediction())
            StopMeshing(object);
    }
}
