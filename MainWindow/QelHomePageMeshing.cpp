// Background meshing of listening surfaces: one worker at a time on a
// thread of its own takes the objects the GUI thread queues, so that a
// prediction finds its surfaces meshed. A prediction aborts the background
// run and waits for its thread to end (MeshThreadDelete releases it); what the
// run left queued goes to the prediction's worker and, after the prediction,
// back to a new background run. The queue and its locking are the worker's.
#include "MainWindow/QelHomePage.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelObject.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Prediction/QelPredictionWorkerThread.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"

#include <QThread>

void QelHomePage::CreateMesh(QelObject *object)
{
    if (!object)
        return;
    // No background run starts while a prediction computes (nor joins the
    // one it aborted): the object waits on the run's own queue, which comes
    // back here when the run ends.
    if (predictionRunning) {
        if (predictionWorker)
            predictionWorker->AddtoMeshObjectList(object);
        else if (!listeningSurfaceList.contains(object))
            listeningSurfaceList.append(object);
        return;
    }
    // A background run is going on: it takes the object with the settings it
    // was started with.
    if (meshThread) {
        if (meshWorker) {
            meshWorker->SetCurrentProject(currentProject);
            meshWorker->AddtoMeshObjectList(object);
        }
        return;
    }
    // The new run's queue: the first queue, then what the last run left
    // (a run that ended on a failure leaves objects nobody else holds).
    QList<QelObject *> queue = listeningSurfaceList;
    if (meshWorker) {
        for (QelObject *left : meshWorker->GetQueuedMeshObjectList())
            if (left && !queue.contains(left))
                queue.append(left);
    }
    delete meshWorker;
    meshWorker = new QelPredictionWorkerThread;
    meshThread = new QThread;
    QelPredictionWorkerThread::workerThreadUnblock = false;
    meshWorker->SetCurrentProject(currentProject);
    meshWorker->moveToThread(meshThread);
    meshWorker->SetQueuedObjListIter(0);
    meshWorker->SetAbortMesh(false);
    if (currentProject && currentProject->projectSettings) {
        meshWorker->SetSizeOfTriangle(currentProject->projectSettings->sizeOfTriangle);
        meshWorker->SetMeshType(currentProject->projectSettings->meshType);
    }
    if (!queue.isEmpty())
        meshWorker->SetQueuedMeshObjectList(queue);
    // The run owns these now; kept here they would be meshed again by every
    // later run, and outlive objects deleted meanwhile.
    listeningSurfaceList.clear();
    meshWorker->AddtoMeshObjectList(object);
    connect(meshThread, &QThread::started, meshWorker, &QelPredictionWorkerThread::GenerateMesh);
    // The thread stops its own loop as the run ends (quit is thread-safe):
    // queued to the GUI thread, the stop would wait behind whatever the GUI
    // thread does meanwhile, and with it a prediction waiting for the thread.
    connect(meshWorker, &QelPredictionWorkerThread::AbortMeshProcess, meshThread, &QThread::quit,
            Qt::DirectConnection);
    connect(meshThread, &QThread::finished, this, &QelHomePage::MeshThreadDelete);
    meshThread->start(QThread::InheritPriority);
}

void QelHomePage::AddObjectToMeshList(QelObject *object)
{
    CreateMesh(object);
}

void QelHomePage::RemoveObjectFromMeshList(QelObject *object)
{
    if (!object)
        return;
    // A pending first queue never keeps an object whose meshing was stopped.
    listeningSurfaceList.removeAll(object);
    if (!meshWorker)
        return;
    object->SetIsMeshed(false);
    meshWorker->RemoveFromMeshObjectList(object);
}

void QelHomePage::UpdateMeshDensity()
{
    if (!currentProject || !currentProject->layerManager)
        return;
    for (QelLayer *layer : currentProject->layerManager->GetLayerList()) {
        if (!layer || layer->HasDXFModel() || layer->HasSKPModel())
            continue;
        for (QelObject *object : layer->GetObjectList()) {
            if (object && object->GetPrimitiveType() != QEL_SYSTEM_OBJECT && object->ContainsPrediction())
                CreateMesh(object);
        }
    }
}

void QelHomePage::MeshThreadDelete()
{
    // A run that waited for this thread may have started on the thread's end
    // already (and raised the flag): the release is still announced.
    bool runWaited = false;
    if (meshThread) {
        runWaited = meshThread->property("keldRunWaitsForThisThread").toBool();
        // finished is sent from the ending thread itself: it may not have
        // returned yet.
        meshThread->wait();
        delete meshThread;
        meshThread = nullptr;
        if (closingAllProjects) {
            delete meshWorker;
            meshWorker = nullptr;
        }
    }
    if ((!QelPredictionWorkerThread::workerThreadUnblock || runWaited) && !closingAllProjects) {
        QelPredictionWorkerThread::workerThreadUnblock = true;
        emit meshThreadDeletedSuccessfully();
    }
}

void QelHomePage::StopWorkerThreads()
{
    if (meshWorker)
        meshWorker->SetAbortMesh(true);
    if (predictionWorker)
        predictionWorker->Stop();
    QThread *runThread = predictionWorker ? predictionWorker->thread() : nullptr;
    for (QThread *thread : {meshThread, runThread, progressThread}) {
        if (thread && thread != QThread::currentThread()) {
            thread->quit();
            thread->wait();
        }
    }
    delete meshThread;
    meshThread = nullptr;
    delete meshWorker;
    meshWorker = nullptr;
    delete predictionWorker;
    predictionWorker = nullptr;
    delete progressThread;
    progressThread = nullptr;
    QelPredictionWorkerThread::workerThreadUnblock = true;
}
