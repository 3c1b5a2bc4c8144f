// One prediction run away from the GUI thread. The main window creates a
// worker and a QThread per run, sets the project, lets the worker gather the
// run's inputs on the GUI thread (GatherRunInputs: sources with their
// processor-channel records, microphones, settings, ground-plane pose), moves
// it to the thread and connects the thread's started signal to
// PredictionThreadStart. The run then reads only what was gathered: it never
// walks the live project. Progress, start, errors and the end travel back as
// signals; Finished comes exactly once per run, on every ending path. The
// results stay in the project's prediction driver and the calculation
// singleton. The main window owns the worker and deletes it after Finished.
// A second, long-lived worker on a thread of its own is the background mesh
// queue: the GUI thread queues objects (copying what meshing them needs), the
// GenerateMesh slot meshes them until it is told to abort.
#pragma once

#include "Graphics/QelObjectTypes.h"
#include "Prediction/QelMeshJob.h"
#include "Prediction/QelSplAtt.h"
#include "Project/QelProjectSettings.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QelMeshBatch;
class QelObject;
class QelObjectAssembly;
class QelPrediction;
class QelProject;
class QelSystemLoudSpeakerArray;
class QelSystemLoudSpeakerElement;
class vtkPolyData;
class vtkTransform;

class QelPredictionWorkerThread : public QObject
{
    Q_OBJECT

public:
    // The progress function handed to the driver: percent and text.
    using ProgressFunction = bool (*)(const int &percent, const QString &text);

    // The points of a run where a cancel is looked at, in run order.
    enum RunPoint {
        AfterGathering = 0,
        AfterMicrophones,
        AfterMeshing,
        BeforePrediction,
        // At the start of every layer of the listening-surface walk.
        AtSurfaceLayer
    };
    // What finding a mirror plane gave.
    enum MirrorPlaneResult {
        MirrorPlaneFound = 0,
        // No usable plane (pose lists too short, or a normal of length 0).
        MirrorPlaneNone,
        MirrorPlaneCancelled
    };

    explicit QelPredictionWorkerThread(QObject *parent = nullptr);
    // Transforms the worker still holds (never handed to the driver) are
    // released; it stops no thread.
    ~QelPredictionWorkerThread() override;

    // ---- Set-up on the GUI thread, before the thread starts.
    // Also takes the triangle size and the mesh type from the project's settings.
    void SetCurrentProject(QelProject *project);
    void SetIsPressureMapPredictionRequired(bool required) { isPressureMapPredictionRequired = required; }
    bool GetIsPressureMapPredictionRequired() const { return isPressureMapPredictionRequired; }
    void SetSizeOfTriangle(double size) { sizeOfTriangle = size; }
    double GetSizeOfTriangle() const { return sizeOfTriangle; }
    void SetMeshType(QEL_MESH_TYPE type) { meshType = type; }
    QEL_MESH_TYPE GetMeshType() const { return meshType; }
    // Everything the run reads, taken from the project now: the driver (made
    // when the project has none; its listening surfaces cleared when a map is
    // wanted), the sources with their processor-channel records, the
    // microphone positions, the settings and the ground-plane pose. True when
    // at least one source was found. A run started without it ends at once.
    bool GatherRunInputs();

    // ---- Any thread.
    // The cancel of the progress dialog: the driver's calculation stops at its
    // next poll and the run at its next run point.
    void Stop();
    bool IsCancelled() const { return isCancelled; }
    // Calls the function with percent and text when it is not null; its result is ignored.
    static void ProgressBarUpdate(ProgressFunction function, int percent, const QString &text);

    // ---- Sources (GUI thread, from GatherRunInputs). Positions, transforms
    // and the driver's processor-channel records stay paired by source index.
    // The picked objects: loudspeakers that are no group members, and the
    // loudspeakers of picked groups. True when a source was gathered.
    bool FetchSelectedSpeakerData();
    // Every loudspeaker on the visible layers without an imported drawing,
    // walked in layer order through the cursor-free lists.
    bool FetchSpeakerData();
    // One loudspeaker object; false only when the run was cancelled.
    bool GetSpeakerData(QelObject *object);
    // The processor-channel records of every linked, radiating element of the
    // system, in element order; elementRecordCounts says how many each made.
    void UpdateProecessorChannelsDetails(const QString &systemName, QEL_SPEAKER_TYPE kind, bool isColumn);
    // The index of the first entry equal to the key (case-sensitive), -1 when none is.
    static int ListContainsChannel(const QStringList &keys, const QString &key);

    // ---- Ground plane and mirror sources.
    // A square of the given side centred on the origin in the plane z = 0; the
    // caller owns it.
    static vtkPolyData *CreateGroundPlane(double side = 100.0);
    // The pose of ground plane index (three positions in metres and three
    // rotations in degrees per plane, in plane order) into pose: translation
    // after the rotation about x, then y, then z (fixed axes). False, with pose
    // the identity, when the lists do not reach the index. The one pose rule
    // for the prediction and the ground-plane window.
    static bool GroundPlanePose(const QList<double> &positions, const QList<double> &rotations, int index,
                                vtkTransform *pose);
    // A new transform (the caller owns it) holding the pose of the gathered
    // selected ground plane; the identity when its pose is missing.
    vtkTransform *ApplyTransformationGroundPlane() const;
    // plane: a, b, c, d of a·x + b·y + c·z + d = 0, scaled in place to a unit
    // normal; the transform becomes the mirror in that plane. A null
    // transform does nothing; a normal of length 0 leaves the identity.
    static void BuildReflectionTransform(double *plane, vtkTransform *transform);
    // The mirror plane of the gathered selected ground plane: unit normal and
    // a point on it.
    MirrorPlaneResult GroundMirrorPlane(double *normal, double *point) const;
    // The mirror plane of a reflective face: its normal turned by the ground
    // plane's rotation, through the posed plane's centre moved back by the
    // face's listening-surface offset along that normal.
    MirrorPlaneResult ReflectiveFaceMirrorPlane(const std::vector<float> &faceNormal, double offset,
                                                double *normal, double *point) const;
    // One mirror source per gathered source in the plane (unit normal, point):
    // positions appended to virtualPositions, new transforms (source first,
    // then the mirror) to reflections. False on a cancel.
    bool AddMirrorSources(const double *normal, const double *point, QVector<double> &virtualPositions,
                          std::vector<vtkTransform *> &reflections) const;

    // ---- Meshing one object, on the worker's thread, from its job (taken on
    // the GUI thread). Both write one mesh file per listening surface (per
    // triangle for a drawn surface) and mark the object meshed; false for a
    // cancel, an object without job, a face to mesh without shape, or a
    // triangle that gives no face. lastTime is the time of the last timing
    // point in seconds, shared with the caller's timing lines.
    bool GenerateMeshFromOCCShape(const QelMeshJob &job, double &lastTime, int layers, int objects,
                                  int layerOrdinal, int objectOrdinal);
    bool GenerateMeshFromNormalObject(const QelMeshJob &job, double &lastTime);
    // The listening surfaces of the gathered layers, meshed where stale or
    // missing, read back and handed to the driver (locked layers merged into
    // one record). True when the driver then holds a surface; false on a
    // cancel or when there is none.
    bool GenerateGmshMesh(ProgressFunction progress);
    // The listening surfaces the last walk left out of the map, once each, in
    // the walk's order: the object's name, the face and why ("no space for
    // its mesh file: ...", "refused as too large: ...", "meshing failed:
    // ..."). Empty when the map holds every surface.
    const QStringList &LeftOutSurfaces() const { return leftOutSurfaces; }
    // The message the designer is shown after the run for them; empty when
    // none was left out.
    QString LeftOutMessage() const;

    // ---- The background mesh queue. Producers and accessors: GUI thread.
    // Queues the object unless it is queued (its job is taken anew either
    // way: the object changed) and wakes the consumer.
    void AddtoMeshObjectList(QelObject *object);
    // Connect QelObjectPropertiesMapper::removeObjFromMeshList to this with
    // Qt::DirectConnection: QelProject::StopMeshing relies on the removal
    // being done when the signal returns, and the mesh thread's event loop
    // does not run while GenerateMesh loops, so a queued call would never
    // arrive.
    void RemoveFromMeshObjectList(QelObject *object);
    QList<QelObject *> GetQueuedMeshObjectList() const;
    // Whether the run ended with an error (reported by ErrorMessage); set
    // before Finished is emitted.
    bool EndedWithError() const { return endedWithError.load(); }
    // Takes a job of every listed object.
    void SetQueuedMeshObjectList(QList<QelObject *> list);
    // true: the consumer stops at its next check (and wakes to see it).
    void SetAbortMesh(bool abort);
    bool GetAbortMesh() const { return abortMesh; }
    void SetQueuedObjListIter(int position) { queuedObjListIter = position; }
    int GetQueuedObjListIter() const { return queuedObjListIter; }
    // Marks the object as being meshed.
    void SetCurrentObject(QelObject *object);
    QelObject *GetCurrentObject() const { return currentObject; }
    // How often the consumer has taken the queue's lock (tests: an idle
    // consumer waits instead of turning).
    int GetConsumerTurns() const { return consumerTurns; }
    // Tests: called on the mesh thread before each face or triangle the
    // queue meshes. Empty: nothing is called.
    static void SetMeshStepHook(const std::function<void(QelPredictionWorkerThread *, QelObject *)> &hook);
    // Tests: called on the mesh thread each time gmsh, part-way through a
    // face of the queue, asks whether to stop (after import, after
    // generation). Empty: nothing is called.
    static void SetMeshCheckHook(const std::function<void(QelPredictionWorkerThread *, QelObject *)> &hook);

    // ---- What the gathering found (for the run and for tests).
    const QVector<double> &GetSpeakerPositions() const { return speakerPositions; }
    const std::vector<vtkTransform *> &GetSpeakerTransforms() const { return speakerTransforms; }
    const QVector<double> &GetMicPositions() const { return micPositions; }
    const QVector<int> &GetElementRecordCounts() const { return elementRecordCounts; }

    // Tests: called at every run point before the cancel is looked at (on the
    // worker's thread); may stop the run or throw. Empty: nothing is called.
    static void SetRunPointHook(const std::function<void(QelPredictionWorkerThread *, RunPoint)> &hook);
    // Tests: called in GatherRunInputs after the source walk (on the calling
    // thread); may stop the gathering or throw. Empty: nothing is called.
    static void SetGatheringHook(const std::function<void(QelPredictionWorkerThread *)> &hook);

    // False while a background mesh thread exists; a run then waits.
    static std::atomic<bool> workerThreadUnblock;

signals:
    void Finished();
    void Progress(double value, QString text);
    void Started();
    void AbortMeshProcess();
    void ErrorMessage(QString text);
    // A run that completed with parts it could not calculate (a microphone
    // within 1 m of a source): one text, lines joined.
    void WarningMessage(QString text);

public slots:
    void PredictionThreadStart();
    // Connected to the finished signal of the background mesh thread that the
    // run waits for, delivered on the worker's own thread: the run starts as
    // soon as that thread has ended, without waiting for the GUI thread to
    // get round to deleting it (it may be drawing the views meanwhile).
    void MeshThreadEnded();
    // The consumer of the mesh queue: meshes queued objects until abortMesh.
    void GenerateMesh();

private:
    struct GatheredSettings {
        double splRange[2] = {68.0, 110.0};
        QEL_SPL_ATT splMode = QEL_SPL;
        double temperature = 20.0;
        double humidity = 50.0;
        double pressurePascals = 101325.0;
        bool environmentOn = true;
        double ditherValue = 0.0;
        bool ditherOn = true;
        bool isKMic = false;
        bool groundPlaneOn = false;
        int groundPlaneIndex = 0;
        QList<double> groundPlanePositions;
        QList<double> groundPlaneRotations;
        // The project's reflective face, when it names a reflective face of an object.
        bool reflectiveFaceValid = false;
        std::vector<float> reflectiveFaceNormal;
        double reflectiveFaceOffset = 0.0;
    };
    // One object of a walked layer, as the run's meshing needs it.
    struct SurfaceObject {
        QelMeshJob job;
        bool isGroup = false;
        bool groupHoldsSystem = false;
        // A group's members: identity and number of faces, in member order.
        QList<QPair<QString, int>> members;
    };
    struct SurfaceLayer {
        QString name;
        QString guid;
        bool visible = false;
        bool locked = false;
        // Visible and without imported drawing.
        bool walked = false;
        std::vector<SurfaceObject> objects;
    };

    void Run();
    // GatherRunInputs without its exception guard.
    bool GatherInputs();
    // The gathered selected plane's pose; false (logged, pose the identity) without one.
    bool SelectedGroundPlanePose(vtkTransform *pose) const;
    // True when the run is to stop at this point.
    bool CancelledAt(RunPoint point);
    // Ends the run once, on every path: the progress relay released, the
    // message (when any), the surfaces cleared when asked, then Finished.
    void FinishRun(const QString &message, bool clearSurfaces);
    void ClearDriverSurfaces();
    void ResetSources();
    void ReleaseHeldTransforms();
    void GatherMicrophones();
    void GatherSettings();
    void GatherSurfaces();
    // The run's mirror sources, computed once: the reflective face's plane
    // when the ground plane is on, the face is valid and the run holds a drawn
    // surface; else the ground plane's when it is on. False on a cancel.
    bool ComputeMirrorData();
    // One surface file read into a new record's mesh; null (logged) when it
    // is missing or holds no surface.
    vtkPolyData *ReadSurfaceFile(const QString &path) const;
    void AddSurfaceRecord(vtkPolyData *mesh, const SurfaceLayer &layer, const QString &objectId, int face);
    void MergeLockedLayers(const SurfaceLayer &layer);
    void TimingLine(int face, bool drawn, double &lastTime);
    double ElapsedSeconds() const;
    // The on-demand meshing of the run, with the object's first queued
    // occurrence taken off the run's queue copy.
    bool RemeshForRun(const SurfaceObject &entry, double &lastTime, int layers, int objects, int layerOrdinal,
                      int objectOrdinal);
    bool IsStale(const QelMeshJob &job);
    // Whether the walk meshes the faces of job, a surface object of layer, with the face mesher
    // (the map wanted, the layer walked, the object stale): those faces, and no others, go to
    // the meshing processes first (StartMeshBatch).
    bool WalkRemeshesSurfaceObject(const SurfaceLayer &layer, const QelMeshJob &job);
    // One face (already on its listening surface) meshed into the job's file
    // fileIndex, with the run's timing line for faceId.
    void MeshFaceForRun(const QelMeshJob &job, const TopoDS_Shape &moved, int fileIndex, int faceId, double &lastTime);
    // Face `face` of the job left out of the map, for why (a line the
    // meshing or reading said); the first reason of a face stands.
    void LeaveOut(const QelMeshJob &job, int face, const QString &why);
    // The faces of the gathered surfaces that the walk will mesh (the stale
    // surface objects' listening faces with a file), in the walk's order, handed
    // to the meshing processes; null when there are none or the processes
    // cannot help. Logs nothing: the walk meets every face again itself.
    std::unique_ptr<QelMeshBatch> StartMeshBatch();
    // The queue's meshing of one object; the caller lets go of it afterwards.
    void MeshObject(const QelMeshJob &job);
    // A job for the queue, with the worker's mesh settings of the moment.
    QelMeshJob TakeQueueJob(QelObject *object) const;
    bool FetchGroupMembers(QelObjectAssembly *group);
    bool GatherObjectSources(QelObject *object, QelObjectAssembly *group);
    QelSystemLoudSpeakerArray *SystemRecord(const QString &name, QEL_SPEAKER_TYPE kind, bool isColumn) const;
    // The records of one element; how many were made (0, 1 or 2).
    int LinkElement(const QString &systemName, const QelSystemLoudSpeakerElement *element);
    int ChannelIndex(const QString &key, bool *isNew);

    double sizeOfTriangle = 0.4;
    QEL_MESH_TYPE meshType = QEL_TRADITIONAL_MESH;
    bool isStartedEmitted = false;
    QStringList linkedChannelKeys;
    QVector<double> speakerPositions;
    QVector<double> micPositions;
    // One name per microphone position.
    QStringList micNames;
    std::vector<vtkTransform *> speakerTransforms;
    QElapsedTimer elapsedTimer;
    QString elapsedText;
    bool isPressureMapPredictionRequired = true;
    QelProject *currentProject = nullptr;
    std::atomic<bool> isCancelled{false};
    // The walk's faces meshed by the meshing processes, while the walk runs.
    std::unique_ptr<QelMeshBatch> runMeshBatch;

    // The driver the run feeds, resolved while gathering.
    QelPrediction *prediction = nullptr;
    GatheredSettings settings;
    QVector<int> elementRecordCounts;
    bool inputsGathered = false;
    // Reported by a run started after the gathering failed.
    QString gatheringError;
    // speakerTransforms belong to the driver once handed over.
    bool transformsHandedOver = false;
    // A run is begun once; later triggers of the slot are ignored.
    bool runBegun = false;
    // Set by MeshThreadEnded: the mesh thread this run waited for is over.
    bool meshThreadEnded = false;
    bool finishedEmitted = false;
    std::atomic<bool> endedWithError{false};

    // The gathered layers of the run's meshing, in layer order.
    std::vector<SurfaceLayer> surfaceLayers;
    bool runHoldsDrawnSurface = false;
    QStringList mergedLayerNames;
    QStringList leftOutSurfaces;
    QSet<QString> leftOutKeys;
    quint64 totalPoints = 0;
    quint64 totalCells = 0;

    // The mesh queue: the list and its state word are guarded by meshQueueMutex.
    mutable QMutex meshQueueMutex;
    QWaitCondition producerWaitCondition;
    QWaitCondition consumerWaitCondition;
    // 0 a producer edits the queue, 1 the consumer takes from it, 2 free.
    int meshQueueState = 2;
    QList<QelObject *> queuedMeshObjectList;
    QHash<QelObject *, QelMeshJob> queuedMeshJobs;
    std::atomic<QelObject *> currentObject{nullptr};
    int queuedObjListIter = -1;
    std::atomic<bool> abortMesh{false};
    std::atomic<int> consumerTurns{0};
};
