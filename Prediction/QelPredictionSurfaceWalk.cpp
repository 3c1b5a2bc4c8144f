// The listening surfaces of a prediction run: the layers and objects gathered
// on the GUI thread, their mesh files reused where present and fresh, meshed
// where stale or missing, read back into one record each, and the locked
// layers merged into one record. Also the run's mirror sources, worked out
// once for the whole run.
#include "Prediction/QelPredictionWorkerThread.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Prediction/QelListeningSurefaceData.h"
#include "Prediction/QelMeshFileReader.h"
#include "Prediction/QelMeshWorkerPool.h"
#include "Prediction/QelPrediction.h"
#include "Project/QelProject.h"
#include "Project/QelReflectiveProperty.h"

#include <QFileInfo>

#include <vtkAppendPolyData.h>
#include <vtkCleanPolyData.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

namespace {

// The log calls in this file pass through here to the one writer. They may come from the worker
// thread, since the walk runs there.
void logPredictionSurfaceWalk(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}

QString numberPredictionSurfaceWalk(double value)
{
    return QString::number(value, 'g');
}

} // namespace

// ---------------------------------------------------------------- gathering (GUI thread)

void QelPredictionWorkerThread::GatherSurfaces()
{
    // Both results are reset before the project check, so a missing project or layer manager
    // leaves zero layers to walk and no drawn surface to choose a mirror plane by.
    surfaceLayers.clear();
    runHoldsDrawnSurface = false;
    if (!currentProject || !currentProject->layerManager)
        return;
    for (QelLayer *layer : currentProject->layerManager->GetLayerList()) {
        if (!layer)
            continue;
        SurfaceLayer gathered;
        gathered.name = QString::fromStdString(layer->GetLayerName());
        gathered.guid = layer->GetGUID();
        gathered.visible = layer->GetLayerVisibility();
        gathered.locked = layer->IsLocked();
        // A hidden layer, or one with a DXF or SKP model, still gets an entry, but without
        // objects. The walk passes over it and yet counts it, so the layer ordinals given to the
        // meshing include it.
        gathered.walked = gathered.visible && !layer->HasDXFModel() && !layer->HasSKPModel();
        if (gathered.walked) {
            for (QelObject *object : layer->GetObjectList()) {
                if (!object)
                    continue;
                SurfaceObject entry;
                entry.job = QelMeshJob::Take(object);
                // One drawn surface in a walked layer is enough to set this for the whole run.
                // ComputeMirrorData uses it to choose between the reflective face and the ground
                // plane.
                if (entry.job.kind == QelMeshJob::DrawnSurface)
                    runHoldsDrawnSurface = true;
                entry.isGroup = object->GetPrimitiveType() == QEL_GROUPED_OBJECT;
                if (QelObjectAssembly *group = entry.isGroup ? QelObjectAssembly::FromObject(object) : nullptr) {
                    // The members are refreshed before they are read. Their order and face counts
                    // must be kept as gathered here, because the walk derives the group's mesh
                    // file numbers from them.
                    group->UpdateIndependentObjects();
                    entry.groupHoldsSystem = group->HasSystemObject();
                    for (QelObject *member : group->GetIndependentObjects())
                        if (member)
                            entry.members.append({member->GetObjectGUID(), member->GetNumberOfFaces()});
                }
                gathered.objects.push_back(std::move(entry));
            }
        }
        surfaceLayers.push_back(std::move(gathered));
    }
}

// ---------------------------------------------------------------- mirror sources

bool QelPredictionWorkerThread::ComputeMirrorData()
{
    // Works out the mirrored speakers before any meshing. Returns false only on a cancel. With the
    // ground plane off, both lists are handed over empty and the run goes on.
    QVector<double> virtualPositions;
    std::vector<vtkTransform *> reflections;
    if (settings.groundPlaneOn) {
        double normal[3], point[3];
        // A drawn surface reflects in the chosen reflective face; everything
        // else in the ground plane. One plane serves the whole run.
        const MirrorPlaneResult plane =
            settings.reflectiveFaceValid && runHoldsDrawnSurface
                ? ReflectiveFaceMirrorPlane(settings.reflectiveFaceNormal, settings.reflectiveFaceOffset, normal,
                                            point)
                : GroundMirrorPlane(normal, point);
        // There are three outcomes: a found plane adds mirror sources, a cancel ends the run, and
        // any other result goes on without mirror sources. AddMirrorSources can itself be
        // cancelled part-way, which counts the same.
        bool cancelled = plane == MirrorPlaneCancelled;
        if (plane == MirrorPlaneFound)
            cancelled = !AddMirrorSources(normal, point, virtualPositions, reflections);
        if (cancelled) {
            // The transforms made before the cancel have not reached the prediction, so they are
            // deleted here. After the hand-over below, this method no longer deletes them.
            for (vtkTransform *transform : reflections)
                transform->Delete();
            return false;
        }
    }
    prediction->SetVirtualSpeakerPositions(virtualPositions);
    prediction->SetReflectionTransforms(reflections);
    return true;
}

// ---------------------------------------------------------------- the walk (worker thread)

void QelPredictionWorkerThread::TimingLine(int face, bool drawn, double &lastTime)
{
    // lastTime is both input and output: the time is counted from the previous line logged in this
    // walk, so it also covers meshing and reading in between. With 5 s elapsed and lastTime at
    // 3.5, a drawn surface logs "1.5 " and any other face "5 - 1.5".
    const double total = ElapsedSeconds();
    elapsedText = drawn ? QStringLiteral("%1 ").arg(numberPredictionSurfaceWalk(total - lastTime))
                        : QStringLiteral("%1 - %2").arg(numberPredictionSurfaceWalk(total), numberPredictionSurfaceWalk(total - lastTime));
    lastTime = total;
    logPredictionSurfaceWalk(QEL_LOG_DEBUG, QStringLiteral("Creating Poly Data For Face Id ") + QStringLiteral("%1- ").arg(face) +
                           QStringLiteral("Time Taken: ") + elapsedText + QStringLiteral("s"));
}

// Returns a mesh with at least one point, whose reference the caller must give up with Delete or
// pass on to a record. A missing path, an unreadable file and an empty mesh all give null after a
// log line, so one bad file does not stop the walk.
vtkPolyData *QelPredictionWorkerThread::ReadSurfaceFile(const QString &path) const
{
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        logPredictionSurfaceWalk(QEL_LOG_ERROR, QStringLiteral("Prediction: mesh file %1 is missing; the surface is passed over").arg(path));
        return nullptr;
    }
    vtkPolyData *mesh = QelMeshFileReader::Read(path);
    if (!mesh || mesh->GetNumberOfPoints() == 0) {
        // An empty mesh is still an object to release; only a failed read has nothing to delete.
        if (mesh)
            mesh->Delete();
        logPredictionSurfaceWalk(QEL_LOG_ERROR,
            QStringLiteral("Prediction: mesh file %1 holds no surface; the surface is passed over").arg(path));
        return nullptr;
    }
    return mesh;
}

// Takes over the caller's reference to mesh, so the caller must not delete it afterwards. The
// prediction owns the record from here on and releases the mesh together with it. The mesh must
// not be null, because its counts are read here.
void QelPredictionWorkerThread::AddSurfaceRecord(vtkPolyData *mesh, const SurfaceLayer &layer,
                                                 const QString &objectId, int face)
{
    auto *record = new QelListeningSurefaceData;
    record->polyData = mesh;
    record->layerName = layer.name;
    record->isLayerVisible = layer.visible;
    record->objectId = objectId;
    record->faceId = face;
    totalPoints += quint64(mesh->GetNumberOfPoints());
    totalCells += quint64(mesh->GetNumberOfCells());
    prediction->AddListeningSurfaceData(record);
}

void QelPredictionWorkerThread::MergeLockedLayers(const SurfaceLayer &layer)
{
    // The names pile up over the run, so the locked layers end as one record. With locked layers A
    // and B, the first call leaves a record named A; the second joins that record with B's,
    // removes both names and leaves one record named B whose mergedLayers are A and B.
    mergedLayerNames.append(layer.name);
    vtkNew<vtkAppendPolyData> append;
    const int count = prediction->GetNumberOfListeningSurfaces();
    for (int i = 0; i < count; ++i) {
        const QelListeningSurefaceData *record = prediction->GetListeningSurfaceData(i);
        if (record && record->polyData && mergedLayerNames.contains(record->layerName))
            append->AddInputData(record->polyData);
    }
    // Without an input the filters have nothing to run on, so the existing records are left as
    // they are.
    if (append->GetNumberOfInputConnections(0) == 0)
        return;
    append->Update();
    // Cleaning joins points that coincide, such as those on edges shared by neighbouring faces, so
    // the merged mesh can hold fewer points than its inputs together.
    vtkNew<vtkCleanPolyData> clean;
    clean->SetInputConnection(append->GetOutputPort());
    clean->Update();
    // The filters are released when this method ends, so the record gets a deep copy of its own.
    vtkPolyData *merged = vtkPolyData::New();
    merged->DeepCopy(clean->GetOutput());
    totalPoints = quint64(merged->GetNumberOfPoints());
    totalCells = quint64(merged->GetNumberOfCells());
    // Removing a layer's records also releases their meshes, which is fine now that merged holds
    // its own copy. This must come before the new record is added: that one carries a name from
    // the same list and would be removed with the others.
    for (const QString &name : mergedLayerNames)
        prediction->ClearListeningSurfacesByLayer(name);
    auto *record = new QelListeningSurefaceData;
    record->polyData = merged;
    record->layerName = layer.name;
    record->isLayerVisible = layer.visible;
    // The merged record stands for a layer and not for one object, so it takes the layer's GUID as
    // its object id and 0 as its face.
    record->objectId = layer.guid;
    record->faceId = 0;
    record->mergedLayers = mergedLayerNames;
    prediction->AddListeningSurfaceData(record);
}

// An object is stale when it was never meshed, when its properties changed since, or when it still
// waits in the mesh queue. A job without an object counts as not stale; a missing file is then
// what makes the walk mesh it.
bool QelPredictionWorkerThread::IsStale(const QelMeshJob &job)
{
    if (!job.object)
        return false;
    if (!job.object->GetIsMeshed() || job.object->getIsObjPropChanged())
        return true;
    // The queue is shared between threads, so it is searched under its lock. The cheaper checks on
    // the object come first and need no lock.
    QMutexLocker lock(&meshQueueMutex);
    return queuedMeshObjectList.contains(job.object);
}

bool QelPredictionWorkerThread::RemeshForRun(const SurfaceObject &entry, double &lastTime, int layers, int objects,
                                             int layerOrdinal, int objectOrdinal)
{
    // Drawn surfaces and all other kinds have separate meshing routines; only the second takes the
    // layer and object counts and ordinals.
    const bool done = entry.job.kind == QelMeshJob::DrawnSurface
                          ? GenerateMeshFromNormalObject(entry.job, lastTime)
                          : GenerateMeshFromOCCShape(entry.job, lastTime, layers, objects, layerOrdinal,
                                                     objectOrdinal);
    // The lock is taken after the meshing, so the queue is not blocked while the object is meshed.
    // The entry goes whether or not the meshing succeeded, and the walk then judges by isCancelled
    // and by the files it finds.
    QMutexLocker lock(&meshQueueMutex);
    queuedMeshObjectList.removeOne(entry.job.object);
    return done;
}

// Needs the layers gathered beforehand. Returns true when the prediction holds at least one
// surface record; false can mean a cancel, a missing prediction or simply no surfaces, so the
// caller has to check for a cancel separately.
bool QelPredictionWorkerThread::GenerateGmshMesh(ProgressFunction progress)
{
    logPredictionSurfaceWalk(QEL_LOG_DEBUG, QStringLiteral("Finding listening surfaces.."));
    if (progress && isPressureMapPredictionRequired)
        progress(10, QStringLiteral("Meshing Surfaces..."));
    if (!prediction)
        return false;
    mergedLayerNames.clear();
    leftOutSurfaces.clear();
    leftOutKeys.clear();
    totalPoints = 0;
    totalCells = 0;
    // The faces the walk will mesh go to the meshing processes first; what
    // the walk did not take when it ends is dropped.
    runMeshBatch = StartMeshBatch();
    // The guard resets the batch on every way out: the normal end, the early returns on a cancel
    // and an exception.
    struct BatchEnd {
        std::unique_ptr<QelMeshBatch> &batch;
        ~BatchEnd() { batch.reset(); }
    } batchEnd{runMeshBatch};
    double lastTime = 0.0;
    const bool mapWanted = isPressureMapPredictionRequired;
    const int layers = int(surfaceLayers.size());
    int layerOrdinal = 0;
    for (const SurfaceLayer &layer : surfaceLayers) {
        if (CancelledAt(AtSurfaceLayer))
            return false;
        // Counted before the walked check, so ordinals start at 1 and include layers that are
        // passed over.
        ++layerOrdinal;
        int recordsInLayer = 0;
        if (!layer.walked)
            continue;
        const int objects = int(layer.objects.size());
        int objectOrdinal = 0;
        for (const SurfaceObject &entry : layer.objects) {
            ++objectOrdinal;
            const QelMeshJob &job = entry.job;
            if (job.kind == QelMeshJob::DrawnSurface) {
                // Meshed when stale even without a map: it keeps its triangle count.
                if (IsStale(job)) {
                    RemeshForRun(entry, lastTime, layers, objects, layerOrdinal, objectOrdinal);
                    if (isCancelled)
                        return false;
                }
                if (!mapWanted || job.meshFolder.isEmpty())
                    continue;
                // Each triangle has its own file, numbered from 0: a count of 3 reads files 0, 1
                // and 2. Their meshes are joined into one record.
                const int triangles = job.NumberOfTriangles();
                // A file still missing after one meshing stays missing: mesh once.
                bool meshedNow = false;
                for (const QelListeningSurfaceSnapshot &face : job.faces) {
                    if (triangles <= 0)
                        break;
                    vtkNew<vtkAppendPolyData> append;
                    for (int j = 0; j < triangles; ++j) {
                        const QString path = QelProject::MeshFilePath(job.meshFolder, job.objectId, j);
                        if (!path.isEmpty() && !QFileInfo::exists(path) && !meshedNow) {
                            GenerateMeshFromNormalObject(job, lastTime);
                            meshedNow = true;
                        }
                        if (isCancelled)
                            return false;
                        if (vtkPolyData *piece = ReadSurfaceFile(path)) {
                            // The append filter keeps its own reference to its input, so the one
                            // from ReadSurfaceFile is given up at once.
                            append->AddInputData(piece);
                            piece->Delete();
                        } else if (!path.isEmpty()) {
                            // The reason is told from the file itself: if it exists, it was read
                            // and held no surface; if not, the meshing left none.
                            LeaveOut(job, face.face, QFileInfo::exists(path)
                                                         ? QStringLiteral("its mesh file holds no surface")
                                                         : QStringLiteral("meshing failed: no mesh file"));
                        }
                    }
                    // When not one piece could be read, no record is made. The pieces that could
                    // still make a record even if others are missing.
                    if (append->GetNumberOfInputConnections(0) == 0)
                        continue;
                    append->Update();
                    vtkPolyData *mesh = vtkPolyData::New();
                    mesh->DeepCopy(append->GetOutput());
                    TimingLine(face.face, true, lastTime);
                    AddSurfaceRecord(mesh, layer, job.objectId, face.face);
                    ++recordsInLayer;
                }
                continue;
            }
            if (!mapWanted)
                continue;
            if (WalkRemeshesSurfaceObject(layer, job)) {
                RemeshForRun(entry, lastTime, layers, objects, layerOrdinal, objectOrdinal);
                if (isCancelled)
                    return false;
            }
            // The faces of one object and the files they are read from; a
            // file still missing after one meshing stays missing: mesh once.
            bool meshedNow = false;
            bool meshedOk = false;
            // Returns false only on a cancel, which ends the whole walk; true means go on, even
            // when the face was left out. The file is looked up under the job's own id, while
            // recordId is only written to the record, so a group's faces can carry their member's
            // id.
            auto takeFace = [&](const QString &recordId, int face, int fileIndex) {
                if (job.meshFolder.isEmpty())
                    return true;
                const QString path = QelProject::MeshFilePath(job.meshFolder, job.objectId, fileIndex);
                if (path.isEmpty())
                    return true;
                if (!QFileInfo::exists(path)) {
                    if (!meshedNow) {
                        meshedOk = GenerateMeshFromOCCShape(job, lastTime, layers, objects, layerOrdinal,
                                                            objectOrdinal);
                        meshedNow = true;
                    }
                    if (isCancelled)
                        return false;
                    // After a failed meshing each further face without a file is reported here
                    // without another attempt. Faces whose files are present skip this block and
                    // are still read.
                    if (!meshedOk) {
                        LeaveOut(job, fileIndex, QStringLiteral("meshing failed: the object could not be meshed"));
                        return true;
                    }
                }
                vtkPolyData *mesh = ReadSurfaceFile(path);
                if (!mesh) {
                    // The meshing said why when it left no file.
                    LeaveOut(job, fileIndex, QFileInfo::exists(path) ? QStringLiteral("its mesh file holds no surface")
                                                                     : QStringLiteral("meshing failed: no mesh file"));
                    return true;
                }
                TimingLine(face, false, lastTime);
                AddSurfaceRecord(mesh, layer, recordId, face);
                ++recordsInLayer;
                return true;
            };
            // A group that holds a system object gives no listening surfaces at all.
            if (entry.isGroup) {
                // A group of venue objects: every face of every member, numbered through the group.
                if (entry.groupHoldsSystem)
                    continue;
                // The number runs on from member to member. With members of 6 and 4 faces the
                // files are 0 to 5 and 6 to 9, so face 2 of the second member is number 8, both as
                // file and as face in its record.
                int n = 0;
                for (const auto &member : entry.members)
                    for (int f = 0; f < member.second; ++f, ++n)
                        if (!takeFace(member.first, n, n))
                            return false;
                continue;
            }
            // For a single object the face's own id is the file number, not its place in the list.
            for (const QelListeningSurfaceSnapshot &face : job.faces)
                if (!takeFace(job.objectId, face.face, face.face))
                    return false;
        }
        // Merging waits until all of the layer's records exist. A locked layer that gave no record
        // is not merged, and its name stays off the merged list.
        if (recordsInLayer > 0 && layer.locked)
            MergeLockedLayers(layer);
    }
    logPredictionSurfaceWalk(QEL_LOG_GENERAL, QStringLiteral("Total number of points: %1, Total number of cells: %2")
                             .arg(totalPoints)
                             .arg(totalCells));
    return prediction->GetNumberOfListeningSurfaces() > 0;
}
