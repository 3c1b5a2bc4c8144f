// The background mesh queue: producers on the GUI thread queue objects with
// their jobs; the consumer (GenerateMesh, on the mesh worker's own thread)
// takes them one at a time and meshes them. The consumer sleeps on its
// condition while the queue is empty; producers and an abort wake it. Every
// end of an object's meshing clears its being-meshed flag and wakes a removal
// waiting for it.
#include "Prediction/QelPredictionWorkerThread.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelObject.h"
#include "Prediction/QelGmshFaceMesher.h"
#include "Project/QelProject.h"

#include <QMutexLocker>

#include <exception>

#include <TopoDS_Shape.hxx>

#include <vtkPolyData.h>

namespace {

void logMeshQueue(const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, text);
}

void logError(const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, text);
}

std::function<void(QelPredictionWorkerThread *, QelObject *)> &meshStepHook()
{
    static std::function<void(QelPredictionWorkerThread *, QelObject *)> hook;
    return hook;
}

std::function<void(QelPredictionWorkerThread *, QelObject *)> &meshCheckHook()
{
    static std::function<void(QelPredictionWorkerThread *, QelObject *)> hook;
    return hook;
}

} // namespace

void QelPredictionWorkerThread::SetMeshCheckHook(const std::function<void(QelPredictionWorkerThread *, QelObject *)> &hook)
{
    meshCheckHook() = hook;
}

void QelPredictionWorkerThread::SetMeshStepHook(const std::function<void(QelPredictionWorkerThread *, QelObject *)> &hook)
{
    meshStepHook() = hook;
}

// ---------------------------------------------------------------- producers (GUI thread)

QelMeshJob QelPredictionWorkerThread::TakeQueueJob(QelObject *object) const
{
    QelMeshJob job = QelMeshJob::Take(object);
    // The settings as they are now: the mesh thread never reads the worker's
    // own, which the GUI thread may set again meanwhile.
    job.sizeOfTriangle = sizeOfTriangle;
    job.meshType = meshType;
    return job;
}

void QelPredictionWorkerThread::AddtoMeshObjectList(QelObject *object)
{
    logMeshQueue(QStringLiteral("Begin -> AddtoMeshObjectList"));
    if (object) {
        // Taken before the lock: the consumer never waits for a snapshot.
        QelMeshJob job = TakeQueueJob(object);
        QMutexLocker lock(&meshQueueMutex);
        while (meshQueueState == 1)
            producerWaitCondition.wait(&meshQueueMutex);
        meshQueueState = 0;
        if (!queuedMeshObjectList.contains(object)) {
            logMeshQueue(QStringLiteral("Adding Object ") + object->GetName() + QStringLiteral(" to Queued List"));
            queuedMeshObjectList.append(object);
        }
        queuedMeshJobs.insert(object, std::move(job));
        meshQueueState = 2;
    }
    logMeshQueue(QStringLiteral("End <- AddtoMeshObjectList"));
    QMutexLocker lock(&meshQueueMutex);
    consumerWaitCondition.wakeOne();
}

void QelPredictionWorkerThread::RemoveFromMeshObjectList(QelObject *object)
{
    logMeshQueue(QStringLiteral("Begin -> RemoveFromMeshObjectList"));
    {
        QMutexLocker lock(&meshQueueMutex);
        while (meshQueueState == 1)
            producerWaitCondition.wait(&meshQueueMutex);
        meshQueueState = 0;
        if (object && queuedMeshObjectList.contains(object)) {
            logMeshQueue(QStringLiteral("Removing Object ") + object->GetName() + QStringLiteral(" from Queued List"));
            queuedMeshObjectList.removeOne(object);
            if (!queuedMeshObjectList.contains(object))
                queuedMeshJobs.remove(object);
        }
        meshQueueState = 2;
    }
    logMeshQueue(QStringLiteral("End <- RemoveFromMeshObjectList"));
    QMutexLocker lock(&meshQueueMutex);
    consumerWaitCondition.wakeOne();
}

QList<QelObject *> QelPredictionWorkerThread::GetQueuedMeshObjectList() const
{
    QMutexLocker lock(&meshQueueMutex);
    return queuedMeshObjectList;
}

void QelPredictionWorkerThread::SetQueuedMeshObjectList(QList<QelObject *> list)
{
    QHash<QelObject *, QelMeshJob> jobs;
    for (QelObject *object : list)
        if (object && !jobs.contains(object))
            jobs.insert(object, TakeQueueJob(object));
    QMutexLocker lock(&meshQueueMutex);
    queuedMeshObjectList = list;
    queuedMeshJobs = std::move(jobs);
    consumerWaitCondition.wakeOne();
}

void QelPredictionWorkerThread::SetAbortMesh(bool abort)
{
    abortMesh = abort;
    // Under the lock: a consumer between its test of the flag and its wait
    // cannot miss the wake-up.
    QMutexLocker lock(&meshQueueMutex);
    consumerWaitCondition.wakeAll();
}

void QelPredictionWorkerThread::SetCurrentObject(QelObject *object)
{
    currentObject = object;
    if (object)
        object->setBeingMeshed(true);
}

// ---------------------------------------------------------------- consumer (mesh thread)

void QelPredictionWorkerThread::GenerateMesh()
{
    logMeshQueue(QStringLiteral("Begin -> GenerateMesh"));
    if (abortMesh) {
        emit AbortMeshProcess();
        return;
    }
    for (;;) {
        QMutexLocker lock(&meshQueueMutex);
        ++consumerTurns;
        while (meshQueueState == 0 || (queuedMeshObjectList.isEmpty() && !abortMesh))
            consumerWaitCondition.wait(&meshQueueMutex);
        meshQueueState = 1;
        if (!queuedMeshObjectList.isEmpty() && queuedMeshObjectList.first()) {
            QelObject *object = queuedMeshObjectList.takeFirst();
            currentObject = object;
            object->setBeingMeshed(true);
            QelMeshJob job = queuedMeshObjectList.contains(object) ? queuedMeshJobs.value(object)
                                                                   : queuedMeshJobs.take(object);
            meshQueueState = 2;
            lock.unlock();
            producerWaitCondition.wakeAll();
            // Once let go the object may be deleted at any moment (a project
            // closing aborts, then deletes through StopMeshing): the release
            // is the last touch of it on every path, an exception's included.
            bool failed = false;
            try {
                object->setIsObjPropChanged(false);
                if (job.object)
                    MeshObject(job);
                if (abortMesh)
                    object->SetIsMeshed(false);
            } catch (const std::exception &e) {
                failed = true;
                logError(QStringLiteral("Meshing of ") + job.name + QStringLiteral(" stopped by an exception: ") +
                         QString::fromLocal8Bit(e.what()));
            } catch (...) {
                failed = true;
                logError(QStringLiteral("Meshing of ") + job.name + QStringLiteral(" stopped by an exception"));
            }
            if (failed)
                object->SetIsMeshed(false);
            currentObject = nullptr;
            QelProject::ReleaseFromMeshing(object);
            if (failed || abortMesh) {
                emit AbortMeshProcess();
                return;
            }
            continue;
        }
        // A null entry would be taken forever: it goes.
        if (!queuedMeshObjectList.isEmpty())
            queuedMeshObjectList.removeFirst();
        meshQueueState = 2;
        lock.unlock();
        producerWaitCondition.wakeAll();
        if (abortMesh) {
            emit AbortMeshProcess();
            return;
        }
    }
}

void QelPredictionWorkerThread::MeshObject(const QelMeshJob &job)
{
    QelObject *object = job.object;
    if (!object)
        return;
    // The caller lets go of the object after either end.
    auto abortEnd = [&] {
        emit AbortMeshProcess();
        object->SetIsMeshed(false);
    };
    auto successEnd = [&] {
        logMeshQueue(QStringLiteral("Mesh created for object ") + job.name + QStringLiteral(" successfully"));
        if (!job.isGroupMember)
            object->SetIsMeshed(true);
    };
    // Whether gmsh is to stop between its steps: an abort or a deletion.
    auto stopMeshing = [&](QelGmshFaceMesher::Stage) {
        if (const auto &hook = meshCheckHook())
            hook(this, object);
        return abortMesh || object->getIsDeleted();
    };
    // One face on its listening surface into file `index`: go on, abort, or
    // stop for a deletion.
    enum Step { Next, Abort, Deleted };
    auto meshOne = [&](const TopoDS_Shape &moved, int index) {
        QString path;
        if (!job.FileFor(index, path))
            return Next;
        const QelGmshFaceMesher::Result result =
            QelGmshFaceMesher::MeshFace(moved, job.sizeOfTriangle, job.meshType, path, stopMeshing);
        if (abortMesh)
            return Abort;
        return result == QelGmshFaceMesher::Stopped ? Deleted : Next;
    };

    object->SetIsMeshed(false);
    logMeshQueue(QStringLiteral("Creating Mesh for object ") + job.name);
    if (job.kind == QelMeshJob::SurfaceObject) {
        for (int i = 0; i < job.numberOfFaces; ++i) {
            if (const auto &hook = meshStepHook())
                hook(this, object);
            if (abortMesh)
                return abortEnd();
            if (object->getIsDeleted())
                return successEnd();
            if (!job.Face(i))
                continue;
            if (!job.shape)
                return successEnd();
            TopoDS_Shape moved;
            if (!job.MovedFace(i, moved))
                continue;
            if (abortMesh)
                return abortEnd();
            if (object->getIsDeleted())
                return successEnd();
            const Step step = meshOne(moved, i);
            if (step == Abort)
                return abortEnd();
            if (step == Deleted)
                return successEnd();
        }
        return successEnd();
    }

    const QelListeningSurfaceSnapshot *face = job.Face(0);
    for (int j = 0; j < job.NumberOfTriangles(); ++j) {
        if (const auto &hook = meshStepHook())
            hook(this, object);
        if (abortMesh)
            return abortEnd();
        if (object->getIsDeleted())
            break;
        if (!face)
            continue;
        TopoDS_Shape triangle, moved;
        if (!QelGmshFaceMesher::TriangleFace(job.triangles, j, triangle))
            return abortEnd();
        if (!QelGmshFaceMesher::TranslatedFace(triangle, face->offset, face->normal, moved))
            continue;
        if (abortMesh)
            return abortEnd();
        if (object->getIsDeleted())
            break;
        const Step step = meshOne(moved, j);
        if (step == Abort)
            return abortEnd();
        if (step == Deleted)
            break;
    }
    successEnd();
}
