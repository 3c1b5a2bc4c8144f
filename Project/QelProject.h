// The document of one open design: owns its layer manager (and through it
// every layer and scene object), its settings, information, grid and
// electrical records, the prediction driver, the view manager, the clipboard,
// the inventory recorder, the processor configurations and the report and
// response-viewer settings, and keeps name-keyed maps of the systems,
// microphones, processors and venue objects that it does not own. Created and
// deleted by the project manager. GUI thread only: every walk over layers or
// objects here uses the cursor-free lists, since the prediction worker may be
// walking them at the same time.
//
// The member functions are grouped under headings that name the source file
// defining them ("// ---- Grouping (QelProjectGrouping.cpp)."), in the order
// of Project/CMakeLists.txt; the data members follow in the document's order.
#pragma once

#include "Graphics/QelModifier.h"
#include "Graphics/QelObjectTypes.h"
#include "Project/QelNamesByKind.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QVector3D>

#include <functional>
#include <string>
#include <vector>

class QelActionExecution;
class QelActor;
class QelCabinetChainResult;
class QelCameraObject;
class QelCirroxNode;
class QelClipboard;
class QelDeviceConfigurationSettings;
class QelExtrudeModifierProperties;
class QelFreeDraw;
struct QelFrontRearCenter;
class QelGridLimits;
class QelInventoryRecorder;
class QelLayer;
class QelLayerManager;
class QelMeasurementViewerSettings;
class QelMicrophone;
class QelModifier;
class QelObject;
class QelObjectAssembly;
class QelObjectProperties;
class QelOffsetModifierProperties;
class QelPrimitiveProperties;
class QelSystemLoudSpeakerAnchor;
class QelPrediction;
class QelProjectElectricalConsumption;
class QelProjectInfo;
class QelProjectSettings;
class QelReportSettings;
class QelSignalProcessor;
class QelSpeakerSystemMathModel;
class QelSystemLoudSpeakerArray;
class QelSystemLoudSpeakerElement;
class QelSystemObject;
class QelViewManager;
class QelViewport;
class vtkDataSet;
class vtkPoints;
class vtkRenderWindowInteractor;
class vtkTransform;
struct LSIntersectionData;
struct QelReflectiveProperty;

// The last prediction-readiness status: 0 no objection, 1 no visible
// loudspeaker system, 2 nothing to predict at, 3 no microphone chosen, 4 no
// linked output on an unmuted system, 5 set by the main window.
enum QelPredictStatus {
    QEL_PREDICT_OK = 0,
    QEL_PREDICT_NO_LOUDSPEAKER = 1,
    QEL_PREDICT_NO_PLANE = 2,
    QEL_PREDICT_NO_MICROPHONE = 3,
    QEL_PREDICT_NOT_LINKED = 4,
    QEL_PREDICT_OTHER = 5
};

class QelProject
{
public:
    QelProject();
    ~QelProject();

    QelProject(const QelProject &) = delete;
    QelProject &operator=(const QelProject &) = delete;

    // ---- Plain accessors (defined here).
    QList<QString> getPickedIdList() const { return pickedIdList; }
    void setPickedIdList(const QList<QString> &ids) { pickedIdList = ids; }
    int getCurrentIndex() const { return currentIndex; }
    void setCurrentIndex(int index) { currentIndex = index; }
    float getCurrentFrequency() const { return currentFrequency; }
    QVector3D getMousePos() const { return QVector3D(mousePos[0], mousePos[1], mousePos[2]); }
    int GetVisibleHeadRoomRow() const { return visibleHeadRoomRow; }
    void SetVisibleHeadRoomRow(int row) { visibleHeadRoomRow = row; }
    void SetNoOfLevels(float levels) { noOfLevels = levels; }
    QelProjectElectricalConsumption *getProjectElectricalConsumption() const { return projectElectricalConsumption; }
    QString GetCurrentMicrophoneName() const { return currentMicrophoneName; }
    void SetCurrentMicrophoneName(const QString &name) { currentMicrophoneName = name; }
    bool getIsPlaneView() const { return isPlaneView; }
    void setIsPlaneView(bool planeView) { isPlaneView = planeView; }
    QelPredictStatus GetPredictStatus() const { return predictStatus; }
    void SetPredictStatus(QelPredictStatus status) { predictStatus = status; }
    void setCurFreeDrawObject(QelFreeDraw *drawing) { curFreeDrawObject = drawing; }
    QelFreeDraw *getCurFreeDrawObject() const { return curFreeDrawObject; }
    QelExtrudeModifierProperties *getExtrudeModifierProps() const { return extrudeModifierProps; }
    QelOffsetModifierProperties *getOffsetModifierProps() const { return offsetModifierProps; }
    // Owned undo and redo executor, bound to this project.
    QelActionExecution *getActionExe() const { return actionExecution; }
    QelInventoryRecorder *getInventoryRecorder() const { return inventoryRecorder; }
    QString GetAutoSavePath() const { return autoSavePath; }
    void SetAutoSavePath(const QString &path) { autoSavePath = path; }
    int GetOctaveRangeIndex() const { return octaveRangeIndex; }
    void SetOctaveRangeIndex(int index) { octaveRangeIndex = index; }
    int GetBandwidthIndex() const { return bandwidthIndex; }
    bool getIsObjCreatedFromSavedProp() const { return isObjCreatedFromSavedProp; }
    void setIsObjCreatedFromSavedProp(bool v) { isObjCreatedFromSavedProp = v; }
    // The modifier a boolean command keeps for the views to finish it. The
    // project owns it: a new one destroys the one held before, and the views
    // hand it back through ReleaseModifierTool, so no pointer outlives it.
    QelModifier *getModifierTool() const { return modifierTool; }
    void ReleaseModifierTool() { setModifierTool(nullptr); }
    int GetNumberOfCustomViews() const { return numberOfCustomViews; }
    void SetMVSelectedTraces(const std::vector<QString> &traces) { mvSelectedTraces = traces; }
    void SetMVTracesVisibility(const std::vector<bool> &visibility) { mvTracesVisibility = visibility; }
    // The response viewer hands back the object the project lent it:
    // ownership does not move.
    void SetMeasurementViewerSettings(QelMeasurementViewerSettings *settings) { measurementViewerSettings = settings; }
    QelMeasurementViewerSettings *GetMeasurementViewerSettings() const { return measurementViewerSettings; }
    QelSystemObject *GetFlownObjecrForPreview() const { return flownObjectForPreview; }
    QelSystemObject *GetGroundObjecrForPreview() const { return groundObjectForPreview; }
    QelSystemObject *GetPointObjectForPreview() const { return pointObjectForPreview; }
    QelSystemObject *GetNPointObjectForPreview() const { return nPointObjectForPreview; }
    QelSystemObject *GetIndividualObjectForPreview() const { return individualObjectForPreview; }
    QelSystemObject *GetKolObjectForPreview() const { return kolObjectForPreview; }
    QelSystemObject *GetGradientObjectForPreview() const { return gradientObjectForPreview; }
    QelSystemObject *GetMicObjectPreview() const { return micObjectPreview; }
    // The preview object each insert page shows; borrowed, never deleted here.
    void SetFlownObjectForPreview(QelSystemObject *object) { flownObjectForPreview = object; }
    void SetGroundObjectForPreview(QelSystemObject *object) { groundObjectForPreview = object; }
    void SetPointObjectForPreview(QelSystemObject *object) { pointObjectForPreview = object; }
    void SetNPointObjectForPreview(QelSystemObject *object) { nPointObjectForPreview = object; }
    void SetIndividualObjectForPreview(QelSystemObject *object) { individualObjectForPreview = object; }
    void SetKolObjectForPreview(QelSystemObject *object) { kolObjectForPreview = object; }
    void SetGradientObjectForPreview(QelSystemObject *object) { gradientObjectForPreview = object; }
    void SetMicObjectPreview(QelSystemObject *object) { micObjectPreview = object; }

    // ---- Construction, the settings log and the records the project copies (QelProject.cpp).
    void SetMousePos(double x, double y, double z);
    // Copies the values: the project keeps its own record.
    void setProjectElectricalConsumption(const QelProjectElectricalConsumption &consumption);
    // Deep-copies the record into the project's own.
    void setExtrudeModifierProps(const QelExtrudeModifierProperties *props);
    // Four lines at the general level: distance unit, projection, voltage, map scale.
    void WriteLogForCurrentProjectSetting() const;
    // The lines WriteLogForCurrentProjectSetting writes, in order.
    QStringList CurrentProjectSettingLines() const;

    // ---- The venue grid (QelProjectGrid.cpp).
    // Hands the venue box of gridLimits to the venue limiter.
    void UpdateUserDefinedLimits();

    // ---- Object names (QelProjectNames.cpp).
    // A default name not yet handed out for that kind; it is recorded.
    QString GetNameForObjectType(QEL_OBJECT_TYPE kind);
    // The kind's name pattern with the number; nothing is recorded.
    QString GetStringWithTypeAndCount(QEL_OBJECT_TYPE kind, int count) const;
    // The kind's creation counter; 0 for kinds without one.
    int GetNumberOfPrimitives(QEL_OBJECT_TYPE kind) const;
    // The creation counter of a kind, raised by the operations that create objects.
    int *CounterForKind(QEL_OBJECT_TYPE kind);
    // Refused only for a name handed out for the kind that a live venue object carries.
    bool IsAcceptableNameForObjectType(const QString &name, QEL_OBJECT_TYPE kind) const;
    // Renames the object when its current name was handed out for its kind.
    bool RenameObject(QelObject *object, const QString &newName);
    // Replaces the first occurrence of the old name in the kind's list.
    void RenameObjectInMapList(QEL_OBJECT_TYPE kind, const QString &oldName, const QString &newName);
    // The one default-name rule of every loudspeaker-system kind: the kind's
    // name, a space and the first number from count + 1 on (never below 1)
    // whose name no system or group bears (IsLoudspeakerNameTaken): counters
    // go down when systems are removed, and a repeated name would replace a
    // live system's map entry.
    QString DefaultLoudspeakerName(const QString &kindName, int count) const;
    // The flown, single and column kinds' default names by that rule.
    QString GetDefaultFlownLSName() const;
    QString DefaultIndividualLsName() const;
    QString DefaultKolLsName() const;
    // The value of the longest whole-number tail of the name; 0 without one.
    static int GetSpeakerval(const QString &name);
    // The one rule for loudspeaker-system and group names: taken when any of
    // the seven system maps or the loudspeaker objects hold it, the own name
    // (ownName, when not empty) excepted.
    bool IsLoudspeakerNameTaken(const QString &name, const QString &ownName = QString()) const;

    // ---- Lookups, layers and counts (QelProjectLookups.cpp). A lookup of an
    // absent key answers none and never inserts.
    QelMicrophone *GetMicrophoneByName(const QString &name) const;
    // The flown array at that position (from 0) of flownArrays in key order;
    // null for a negative position or one at or past the end.
    QelSystemLoudSpeakerArray *GetFlownArrayAt(int position) const;
    // The objects of the selection in picking order; ids no layer holds are skipped.
    QList<QelObject *> GetSelectedObjects() const;
    // Unlocked layers without a drawing, in layer order.
    QStringList GetLayerNames() const;
    // Unlocked layers, drawing layers included, in layer order.
    QStringList GetLayerGuidList() const;
    // The name of each layer of GetLayerGuidList, in the same order.
    QStringList GetLayerNamesGuidList() const;
    QString GetCurrentLayerName() const;
    // The layer manager's code for a new ordinary layer (0 added); 11
    // without a layer manager.
    int CreateDefaultLayer();
    // Named objects on visible, unlocked layers.
    int GetNumberOfObjectsInModelspace() const;
    // Records of a kind less those whose scene object is hidden; a record
    // without a scene object counts as visible. No microphone counts while
    // none is chosen ("Select Microphone").
    int getNumberOfVisibleMicrophones() const;
    // Whether that count is above zero, found at the first shown microphone.
    bool HasVisibleMicrophone() const;
    int getNumberOfVisibleFlownLoudSpeakerArray() const;
    int getNumberOfVisibleGroundLoudSpeakerArray() const;
    int getNumberOfVisibleGradientLoudSpeakerArray() const;
    int getNumberOfVisiblePointSourceLoudSpeakerArray() const;
    int getNumberOfVisibleNPointSourceLoudSpeakerArray() const;
    int getNumberOfVisibleIndividualLoudSpeakerArray() const;
    int getNumberOfVisibleKolLoudSpeakerArray() const;
    // The seven counts above added up.
    int GetNumberOfVisibleLoudSpeakerSystems() const;

    // ---- Prediction band, reflective property and camera (QelProjectPredictionBand.cpp).
    // Without a prediction driver nothing changes.
    void SetCurrentFrequency(double frequency, int index);
    // Stores the index and hands the driver the 1/N-octave divisor of it.
    void SetBandwidthIndex(int index);
    // The divisor N of a bandwidth index: 1, 3, 6, 12, 24; 24 outside 0..4.
    static int BandwidthDivisor(int index);
    QelReflectiveProperty *GetReflectiveProperty() const { return reflectiveProperty; }
    // Creates the record on first use, then overwrites it.
    void SetReflectiveProperty(const QString &objectId, int faceIndex);
    void DeleteReflectiveProperty();
    // Moves the camera highlight to the given camera (none: no highlight).
    void SelectCamera(QelCameraObject *camera);

    // ---- Mesh bookkeeping of the listening surfaces (QelProjectMeshing.cpp).
    // Deletes the object's mesh files (those of faces that are still listening
    // surfaces stay when keepListeningFaces is set); the faces or triangles
    // walked. An object whose id is not a braced UUID has no mesh files: 0,
    // nothing deleted, a level-0 line.
    int DeleteMeshFiles(QelObject *object, bool keepListeningFaces);
    // Takes the object off the mesh queue, waits until the mesh worker has let
    // go of it (a level-0 line every meshReleaseTimeoutMs, never giving up:
    // the caller deletes the object next) and deletes all its mesh files.
    void StopMeshing(QelObject *object);
    // StopMeshing for every venue object of the layer with a listening surface.
    void RemoveObjectsFromMeshList(QelLayer *layer);
    // The mesh folder of a working folder ("Mesh/" inside it); empty for none.
    static QString MeshFolderFor(const QString &workingFolder);
    // The one builder of mesh-file paths, for the project and the mesh worker:
    // the folder, the id, "_", the index and ".vtk". Empty, with a level-0
    // line, unless the folder is set, the index not negative and the id a
    // braced UUID, so that no name read from a file can reach outside the folder.
    static QString MeshFilePath(const QString &meshFolder, const QString &objectId, int index);
    static bool IsBracedUuid(const QString &id);
    // The mesh worker's last step on an object, on every path (finished,
    // abandoned, failed): clears its being-meshed flag and wakes StopMeshing.
    // Callable from any thread.
    static void ReleaseFromMeshing(QelObject *object);
    // Waits, without polling, until the object's being-meshed flag is clear,
    // at most timeoutMs; true when it is.
    static bool WaitForMeshingRelease(const QelObject *object, int timeoutMs);
    // How long StopMeshing waits for the mesh worker before each line it logs.
    static int meshReleaseTimeoutMs;

    // ---- Listening surfaces (QelProjectListeningSurfaces.cpp).
    // The listening plane of a project imported from the legacy format:
    // minimum corner and size, horizontal when isPlaneView is set, upright
    // otherwise; the grid is widened around it when it leaves the venue limits.
    void CreateKeldXTPredictionPlane(float minX, float minY, float sizeX, float sizeY);
    // The listening and through surfaces of the first picked venue object
    // follow its visibility.
    void ToggleListeningSurfaceVisibility();
    // Adds (only while the settings show listening surfaces) or removes both
    // kinds of listening-surface actor of every face of every object.
    void ShowListeningSurfaces(bool show);
    // Every face of every object on a visible layer (drawings left out); the
    // face remembers the value.
    void SetListeningSurfaceOpacity(double opacity);
    // The same for one object, without storing the value in its faces.
    void SetListeningSurfaceOpacityForObject(double opacity, const QString &objectId);
    // Handed to the prediction driver; nothing without one.
    void TogglePressureMapRepresentation(const bool &showLabels);
    void RevertPressureMapRepresentation();
    // The interactors of the four model views for drawing a new object, null
    // where a view does not exist (no canvas manager, or no widgets).
    static std::vector<vtkRenderWindowInteractor *> ModelViewInteractors();

    // ---- Automatic splay (QelProjectAutoSplay.cpp).
    // Over the visible layers: flown arrays that may be splayed automatically
    // (unlocked layer, first model not the one the role table excludes, no
    // rear model, a record whose anchor has no roll) into loudspeakers, every
    // other object with faces into surfaces; other flown arrays into neither.
    // Returns false.
    bool CollectObjectForAutoSplay(QList<QelObject *> &surfaces, QList<QelObject *> &loudspeakers);
    // For each collected array registered as a loudspeaker object, the cuts
    // of the listening surfaces with its vertical plane that lie in front of
    // it, highest first, under its name. The array's rotation is restored.
    // Returns false.
    bool CollectIntersectingListeningSurfaces(QList<QelObject *> &loudspeakers,
                                              QMap<QString, std::vector<LSIntersectionData>> &intersections);

    // ---- Selection and highlighting (QelProjectSelection.cpp). Objects are
    // found on the first layer, in layer order, that holds the id; ids no
    // layer holds are passed over.
    // Toggles the id in the selection (the others keep their order); with
    // clearFirst everything is un-highlighted and unpicked first. A newly
    // picked id is not highlighted here: the caller runs HighLightActors.
    void AddToPickedList(const QString &id, bool clearFirst);
    // Highlights (or not) every picked object, those on locked layers never,
    // and tells the panels and handles what is picked; off also empties the
    // selection.
    void HighLightActors(bool on);
    void HighLightActor(const QString &id, bool on);
    int GetNumberOfHighlightedItems() const { return pickedIdList.size(); }
    bool SelectedObjectsContainLoudspeaker() const;
    // Queues the picked venue objects whose listening surfaces are not meshed
    // or changed since.
    void DeselectedObjectToMeshList();

    // ---- Grouping (QelProjectGrouping.cpp).
    // A new group of the kind (19 or 25) of the objects, on the first one's
    // layer; null for fewer than two.
    QelObjectAssembly *GetObjectsAssembly(const QList<QelObject *> &objects, QEL_OBJECT_TYPE kind);
    // Groups the picked objects of unlocked layers: 0 grouped, 1 no group
    // made, 2 a closed curved drawing, 38 different layers, 56 different
    // sorts, 57 a group among them, 58 a column array, 59 fewer than two.
    // Every check runs before anything is built.
    int GroupPickedObjects();
    int CreateHighlightedObjectsAssembly() { return GroupPickedObjects(); }
    // Opens a group for editing its members in place, and closes it again; a
    // group left with fewer than two members is deleted (undoably).
    void TempUngroupObject(QelObjectAssembly *assembly);
    void GroupTempUngroupedObj(bool select);
    // Removes one object from its layer (never from a locked one); true when
    // the layer deleted it.
    bool DeleteObject(QelObject *object, bool recordUndo);
    // Breaks every picked group into its members, as one undoable step.
    void ExplodePickedObjects();

    // ---- Inserting objects and free drawing (QelProjectInsertion.cpp). The
    // current drawing grows step by step; only a step the drawing accepted that
    // places, closes or stops (operations 1 to 3) is recorded for undo.
    // The one gate for new scene objects: venue primitives, drawings, groups,
    // loudspeaker systems, microphones and the insert pages' previews. The
    // target is the named layer, else the current one, else a new one; a
    // layer holding a drawing, or a locked one (unless ignoreLayerLock), is
    // refused with a warning. Loudspeaker objects (kind 20) are linked to the
    // record filed under name and registered; an inserted kind-20 object owns
    // systemMathModel and, for a loudspeaker, the face records (other kinds
    // leave them with the caller; a refusal leaves them with it too). An object
    // outside the venue limits is refused with an error; a hidden layer asks
    // first (not while objects are re-created, while suppressed, nor for a
    // kind-20 object with skipHiddenLayerQuestion). Every refusal returns
    // false and leaves the project as it was: registrations cleared, the
    // caller's records left to the caller, the default name not used up.
    // Outside a preview, with addToLayer, the object goes onto its layer and,
    // but for drawings, one add action is recorded; the kind's counter rises.
    // rotation (three degrees) and dimensions (as SetPrimitives takes them)
    // replace the defaults when applyGivenProperties is set. A preview takes
    // its kind's slot; a single loudspeaker's goes to the column slot when its
    // cabinet is a column model: firstCabinetModel, the model the caller built
    // it of, or when empty the math model's first cabinet (named only when the
    // model's physical data is loaded). A preview the slot still held is freed.
    bool AddPrimitive(const double &x, const double &y, const double &z, const QEL_OBJECT_TYPE &kind,
                      const std::string &layerName, vtkDataSet *geometry = nullptr,
                      bool noFirstFreeDrawPoint = false, QList<QelFrontRearCenter *> *faceRecords = nullptr,
                      QString name = QString(), bool isLoudspeaker = true, double cogX = 0.0, double cogY = 0.0,
                      double cogZ = 0.0, QelSpeakerSystemMathModel *systemMathModel = nullptr,
                      const QList<QList<double>> &allowedSplayAngles = QList<QList<double>>(),
                      bool isIndividual = false, int anchorPointIndex = 0,
                      QEL_SPEAKER_TYPE speakerType = QEL_SPEAKER_FLOWN, bool isPreview = false,
                      const bool &addToLayer = true, bool ignoreLayerLock = false,
                      bool skipHiddenLayerQuestion = false, double *rotation = nullptr, double *dimensions = nullptr,
                      bool applyGivenProperties = false, const QString &firstCabinetModel = QString());
    // Takes the name out of the maps of its speaker kind (0 to 5 systems, by
    // isKol for kind 4; 6 microphones) and lowers that kind's count; the
    // records and objects themselves live on with their owners.
    void ClearSystemObjectData(const QString &name, QEL_SPEAKER_TYPE speakerType, bool isKol);
    // The record map of a loudspeaker kind (0 to 5; isKol picks the column
    // map of kind 4) and, through counter, that kind's default-name counter;
    // null (counter untouched) for microphones and unknown kinds.
    QMap<QString, QelSystemLoudSpeakerArray *> *SystemRecordMap(QEL_SPEAKER_TYPE speakerType, bool isKol,
                                                                int **counter = nullptr);
    // The seven system record maps: flown, ground-stacked, point source,
    // n-point source, single, column, gradient.
    QList<QMap<QString, QelSystemLoudSpeakerArray *> *> SystemRecordMaps();
    QList<const QMap<QString, QelSystemLoudSpeakerArray *> *> SystemRecordMaps() const;
    void AddPointToFreeDrawObject(double x, double y, double z, int operation);
    // Replaces the current drawing's outline in one step; unless noUndo it is
    // recorded whole and the drawing becomes the only picked object.
    void AddPointToFreeDrawObject(const std::vector<float> &points, bool closed, bool noUndo);
    // The first picked object, when it is a drawing, becomes the current one
    // and takes the points; the step is recorded with the outline before.
    void AddPointToSelectedFreeDrawObject(const std::vector<float> &points);
    // Appends the current drawing's points; untouched without one.
    void GetCurFreeObjDrawPoints(std::vector<float> &points) const;
    void FinaliseFreeDrawObject();
    // Places the current drawing as a multilevel visual aid: turned by angle
    // about z at (x, y, z), or back to no turn with resetRotation.
    void UpdateFreeDrawObject(float angle, double x, double y, double z, bool resetRotation, int faceCount);

    // ---- Composite microphones (QelProjectKMicrophones.cpp).
    // A K-Microphone over the picked microphones of unlocked layers, named
    // "K-Microphone " and the raised counter, recorded for undo: 0 made, 1 a
    // picked object is not a microphone, 38 the microphones are on different
    // layers, 59 fewer than two. A refusal changes nothing.
    int CreateK_Microphone();
    // The same record under the given name, layer and members, without a
    // signal, an undo record or the modified flag; the counter still rises.
    // A composite already filed under the name is replaced.
    void CreatekMicrophoneFromProperties(const QString &name, const QString &layerGuid,
                                         const QList<QelSystemObject *> &members);
    // Takes the composite of that name out of kMicrophones, microphones and
    // microphoneNames and destroys its record; false when there is none.
    bool RemoveKMicrophone(const QString &name);

    // ---- Flown arrays, single loudspeakers and column arrays (QelProjectLoudSpeakers.cpp).
    // Builds a flown array, a single loudspeaker or column array (speakerType
    // 4) or a microphone (isLoudspeaker false) from its cabinets with the
    // cabinet chain and inserts it through AddPrimitive as one system object.
    // splayAngles are the inventory record's splay values negated, one per
    // model, as are elementCenterLines. The cabinets' acoustic centres join
    // speakerPositionList (loudspeakers only). False, with nothing built left
    // over and nothing registered, for no models, short splay or centre-line
    // lists, or a cabinet without a mesh; what it built is released and the
    // acoustic centres it filed are taken back when AddPrimitive refuses.
    bool AddLoudSpeaker(const double *position, const double *rotation, const QStringList &models,
                        const QList<double> &splayAngles, const std::string &layerName, bool isLoudspeaker,
                        const QString &name, bool isCenterLine, const QList<bool> &elementCenterLines, double cogX,
                        double cogY, double cogZ, const QList<QList<double>> &allowedSplayAngles, bool isIndividual,
                        int anchorPointIndex, QEL_SPEAKER_TYPE speakerType, bool isPreview = false,
                        const bool &addToLayer = true, bool ignoreLayerLock = false,
                        bool skipHiddenLayerQuestion = false);
    // Files a column array's record in kolArrays under its anchor's name
    // before its insertion; an entry of that name is replaced, and the record
    // it held is left alone (neither deleted nor changed). Null, or a record
    // without an anchor, files nothing.
    void AddKolArrayToMapList(QelSystemLoudSpeakerArray *array);
    // The same for a single loudspeaker's record in singleArrays.
    void AddIndividualArrayToMapList(QelSystemLoudSpeakerArray *array);

    // ---- Point-source, N-point-source, gradient and flown records (QelProjectArrayInsertion.cpp).
    // Point-source (AddPSLoudSpeaker) and N-point-source (AddNPSLoudSpeaker)
    // fans around the cabinet referenceIndex, built by the cabinet chain and
    // inserted as AddLoudSpeaker does (speaker kind 2 or 3). models runs from
    // left to right (N-point source: cabinets with the plates between them,
    // maybe under a top frame); a point source's splayAngles are the record's
    // values before the reference and the negated ones from it on, an
    // N-point source's all negated. False, with nothing built left over, for
    // no models, short lists, a reference outside the cabinets or a cabinet
    // without a mesh.
    bool AddPSLoudSpeaker(const double *position, const double *rotation, const QStringList &models,
                          const QList<double> &splayAngles, const std::string &layerName, bool isLoudspeaker,
                          const QString &name, bool isCenterLine, const QList<bool> &elementCenterLines,
                          double cogX, double cogY, double cogZ, const QList<QList<double>> &allowedSplayAngles,
                          int referenceIndex, bool isPreview = false, const bool &addToLayer = true,
                          int anchorPointIndex = 0, bool ignoreLayerLock = false,
                          bool skipHiddenLayerQuestion = false);
    bool AddNPSLoudSpeaker(const double *position, const double *rotation, const QStringList &models,
                           const QList<double> &splayAngles, const std::string &layerName, bool isLoudspeaker,
                           const QString &name, bool isCenterLine, const QList<bool> &elementCenterLines,
                           double cogX, double cogY, double cogZ, const QList<QList<double>> &allowedSplayAngles,
                           int referenceIndex, bool isPreview = false, const bool &addToLayer = true,
                           int anchorPointIndex = 0, bool ignoreLayerLock = false,
                           bool skipHiddenLayerQuestion = false);
    // A gradient column: models holds the flying frame, then one model per
    // subwoofer (the chain reads the subwoofer model from models[1] and the
    // quantity from the count); the rear-facing subwoofers take the
    // centre-line flag of the first of them. Otherwise as AddLoudSpeaker.
    bool AddGradientLoudSpeaker(const double *position, const double *rotation, const QStringList &models,
                                const QList<double> &splayAngles, const std::string &layerName,
                                bool isLoudspeaker, const QString &name, bool isCenterLine,
                                const QList<bool> &elementCenterLines, double cogX, double cogY, double cogZ,
                                const QList<QList<double>> &allowedSplayAngles, bool isIndividual,
                                int anchorPointIndex, QEL_SPEAKER_TYPE speakerType = QEL_SPEAKER_GRADIENT,
                                bool isPreview = false, const bool &addToLayer = true,
                                bool ignoreLayerLock = false, bool skipHiddenLayerQuestion = false);
    // File the record under its anchor's name in pointSourceArrays or
    // nPointSourceArrays; a record filed under that name before is replaced
    // and left to its owner.
    void AddPSArrayToMapList(QelSystemLoudSpeakerArray *array);
    void AddNPSArrayToMapList(QelSystemLoudSpeakerArray *array);
    // Files a flown array's record in flownArrays under its anchor's name
    // before its insertion; an entry of that name is replaced and left to its
    // owner. Null, or a record without an anchor, files nothing.
    void AddFlownArrayToMapList(QelSystemLoudSpeakerArray *array);

    // ---- Conversions between system kinds (QelProjectConversions.cpp).
    // For the one picked loudspeaker system, one entry per cabinet appended
    // to positions (world front points, metres), names ("<system> - Element
    // k", empty for a frame or a model without rigging constraints) and
    // rotations (Euler angles, degrees); name gets the system's name. Returns
    // 49 flown, 51 point source, 52 N-point source, 53 ground stack, 54
    // gradient; 46 nothing picked, 47 more than one, 48 not a system object,
    // 50 no such system (the lists then stay as they were). singleCount
    // grows by the names handed out. Nothing in the scene changes.
    int ConvertToIndividualLS(QString &name, QList<QVector3D> &positions, QList<QString> &names,
                              QList<QVector3D> &rotations);
    // 55 with name set when the one picked object is a gradient array filed
    // in gradientArrays; 50 (name set) when it is not filed; 46, 47, 48 as
    // ConvertToIndividualLS.
    int ConvertGradientToFlown(QString &name);

    // ---- Ground stacks (QelProjectGroundStacks.cpp).
    // Files a ground-stacked array's record in groundStackedArrays under its
    // anchor's name before its insertion; an entry of that name is replaced,
    // and the record it held is left alone. Null, or a record without an
    // anchor, files nothing.
    void AddGSArrayToMapList(QelSystemLoudSpeakerArray *array);
    // Builds a ground-stacked array (the first model at the bottom, each
    // further one standing on the one below) with the cabinet chain and
    // inserts it through AddPrimitive as one system object of speaker type 1,
    // never individual. Arguments and refusals as AddLoudSpeaker's.
    bool AddGSLoudSpeaker(const double *position, const double *rotation, const QStringList &models,
                          const QList<double> &splayAngles, const std::string &layerName, bool isLoudspeaker,
                          const QString &name, bool isCenterLine, const QList<bool> &elementCenterLines, double cogX,
                          double cogY, double cogZ, const QList<QList<double>> &allowedSplayAngles,
                          bool isPreview = false, const bool &addToLayer = true, int anchorPointIndex = 0,
                          bool ignoreLayerLock = false, bool skipHiddenLayerQuestion = false);

    // ---- Entering system objects in the maps (QelProjectSystemRecreation.cpp).
    // Enters a system object made outside AddPrimitive (a pasted copy, a
    // system re-created by undo or redo) in the project's maps and announces
    // it to the inventory: a microphone in microphoneObjects (its record in
    // microphones and microphoneNames), a loudspeaker system in
    // loudspeakerObjects and its record in the map of its speaker kind. layer
    // is the object's layer; its visibility goes with the announcement.
    // A group of systems is entered under its name in the map of its first
    // member's kind and announced; other kinds enter nothing.
    void UpdateLoudSpekaerTable(QelObject *object, QelLayer *layer);

    // ---- Moves, turns and scaling of one object (QelProjectTransforms.cpp).
    // Opens the bracket of one change: the object's transform and typed
    // rotations are kept; with hideSurfaces its listening and through
    // surfaces are hidden while it moves (not for systems).
    void RecordObjectTransformBegin(const QString &objectId, const bool &hideSurfaces);
    // Takes the object's new placement into its properties (the typed
    // rotations stay), refreshes panels and prediction state and, with
    // final, records one transform action when the placement differs from
    // the one kept by the open Begin of the same object by more than 1.01e-5
    // in a scale, position or orientation component, and closes the
    // bracket. False only when the placement was invalid and rolled back.
    bool RecordObjectTransformEnd(const QString &objectId, bool refresh, bool final, const bool &changed,
                                  const bool &shape, const bool &surfaces);
    // A flown array with a cabinet (its rigging frame passed over) that is
    // linked to a processor output.
    bool IsSpeakerMovable(const QString &arrayName) const;
    bool Undo();
    bool Redo();

    // ---- Deleting (QelProjectDeletion.cpp).
    // Deletes the picked objects of unlocked layers (one delete action with
    // recordUndo, none when nothing was deleted) and empties the selection.
    // The registrations of a picked system are the caller's to clear first;
    // those of a deleted group's members are cleared here. predictionAffected
    // tells whether a system or an object with a listening surface went.
    void DeleteSelectedObjects(bool &predictionAffected, bool recordUndo);
    // The object with that id on any layer, in layer order; the walk keeps no
    // cursor, so the prediction worker may call it.
    QelObject *GetObjectById(const QString &id) const;

    // ---- Re-creating objects from property records (QelProjectRecreation.cpp,
    // QelProjectRecreationFreeDraw.cpp): the road of undo, redo and the project
    // file's geometry part. The object takes the record's identity and name; a
    // group's members must be on their layers before the group's record comes.
    // fromFile: the project file is being read, so the layer is found by name
    // (primitives, modified objects, groups), the per-face lists and isMeshed
    // are applied and names in use are counted; undo and redo pass false, empty
    // lists and false. point is not read. throughSurfaceFound (may be null) is
    // set, never cleared, when undo or redo brings back a venue object with a
    // through surface. False when nothing was made; whatever a failure had
    // already put on a layer is taken off and destroyed again. A free-draw
    // record without points, or one that continues the drawing in progress,
    // gives true without a new object.
    bool CreateObjectsFromProperties(const QelObjectProperties &record, bool fromFile, double *point,
                                     const QVector<int> &predictionStates, const QVector<double> &listeningOffsets,
                                     const QVector<int> &throughStates, const QVector<int> &reflectiveProperties,
                                     const QVector<int> &predictionPartialValues,
                                     const QVector<int> &throughPartialValues,
                                     const QVector<int> &reflectivePartialValues,
                                     const QVector<QString> &surfaceNames, bool isMeshed, bool *throughSurfaceFound);
    // A drawing of the project file drawn through the point-list step of
    // AddPointToFreeDrawObject (points: x, y, z per vertex), with the file's
    // face settings when fromFile. Its name is counted as in use even when
    // its layer is missing; false then, and nothing made.
    bool CreateFreeDrawObjectsFromProperties(const QelObjectProperties &record, bool fromFile, double *point,
                                             const QVector<int> &predictionStates,
                                             const QVector<double> &listeningOffsets,
                                             const QVector<int> &throughStates,
                                             const QVector<int> &reflectiveProperties, std::vector<float> &points,
                                             const QVector<QString> &surfaceNames, bool outlineClosed,
                                             bool isMeshed, int numberOfTriangles);

    // ---- Rear-facing models (QelProjectRearModels.cpp).
    // Whether any of the models is a rear-facing variant of a product; if so,
    // one flag per model is appended to rearFlags, in model order (true for a
    // rear-facing variant of any group). Otherwise rearFlags is left as it was.
    // Reads no project state.
    bool GetRearModelList(const QStringList &models, QList<bool> &rearFlags) const;

    // ---- Through surfaces hit by a segment (QelProjectRaycast.cpp).
    // The nearest hit of the segment start-end on a through surface (a face
    // that stops centre lines) of a visible, shown venue object: distance
    // from start and the face's name. Faces that let sound pass are not hit.
    // False (distance the largest double) when nothing is hit.
    bool RaycastScene(double *start, double *end, double &distance, QString &name);

    // ---- Duplication (QelProjectDuplicate.cpp).
    // The one copying routine: an independent copy of any scene object (a
    // loudspeaker system or microphone with a new record of its own, filed
    // in its kind's map), inserted into the source's layer or, with
    // toCurrentLayer, the current one, and given a unique name where the
    // kind needs one. updateFaces applies the copied face states at once
    // (else they are only stored); useTemporaryName starts a system copy's
    // name from "SystemObjects " and duplicateCount. Placement, highlighting
    // and undo are the caller's. Null, with nothing registered or left on a
    // layer, when no copy can be made. The source is not changed.
    QelObject *GetObjectDuplicate(QelObject *source, bool updateFaces, bool useTemporaryName, bool toCurrentLayer);
    // A new group of the group's kind holding copies of every member (each
    // inserted into its layer and named as a new object), not itself on a
    // layer; null when any member gives no copy, the copies made then destroyed.
    QelObjectAssembly *GetGroupedObjectDuplicate(QelObjectAssembly *group, bool toCurrentLayer);
    // Takes a copy made by GetObjectDuplicate back: off its layer, its
    // registrations cleared, destroyed (a group with its member copies).
    void DiscardDuplicate(QelObject *copy);

    // ---- Mirroring (QelProjectMirror.cpp).
    // A mirror image of the object with that id across the plane through the
    // origin normal to the axis, on the object's layer (locked layers too),
    // recorded as one paste. flip mirrors the orientation and geometry too
    // (and reverses point-source cabinets); without it only the position is
    // mirrored. A copy outside the venue limits is refused with a message.
    void MirrorObject(const QString &objectId, const QEL_Mirror_Axis &axis, bool flip);
    // A point-source splay text of the mirror image: a trailing degree sign
    // dropped, the number negated and written with up to six significant
    // digits, followed by the degree sign.
    static QString MirroredSplayText(const QString &splay);

    // ---- Alignment and arrays (QelProjectArrays.cpp).
    // Moves the picked objects of unlocked layers so that their coordinate on
    // the axis becomes the reference's, as one undoable transform.
    void AlignSelectedObjects(QelObject *reference, const QEL_Align_Axis &axis);
    // Copies of the one picked object on a grid of |countX| x |countY| x
    // |countZ| cells (the source the first), a negative count laying out
    // towards negative coordinates; recorded as one paste. isDone false when a
    // limit refused it; unchanged when not exactly one object is picked.
    void PerformRectangularArrayOnSelectedObjects(int countX, int countY, int countZ, float spacingX,
                                                  float spacingY, float spacingZ, bool &isDone,
                                                  bool isUncoupledArray);
    // count items (the source the first) about the vertical axis through
    // (centerX, centerY) spread over angle degrees; recorded as one paste.
    void PerformPolarArrayOnSelectedObjects(int count, float angle, float centerX, float centerY, float centerZ,
                                            bool rotateObjects, bool &isDone, bool isUncoupledArray);
    // The angular step of a polar array: a full turn (+/-360 or more)
    // divides by count, every other angle by count - 1.
    static double PolarArrayStep(int count, double angle);
    // The mean of the selected objects' actor centres; objects without an
    // actor are left out. 0, 0, 0 without any.
    void CalculateCenterOfSelectedObjects(double *center) const;

    // ---- Modifiers and typed properties of the selection (QelProjectModifiers.cpp).
    void setModifierTool(QelModifier *tool);
    // Runs a modelling command: the booleans (0 to 2) keep their modifier in
    // modifierTool for the views to finish; extrude and offset use one made
    // for the call. The command's status, or -1 for another kind.
    int ApplyModifiers(const QEL_MODIFIERS &modifiers);
    // Locks or unlocks the layer of that name; an unknown name changes nothing.
    void LockActors(const std::string &layerName, const bool &lock);
    // The record (borrowed) becomes the properties hub's record for new
    // primitives; the one picked object takes it, as one undoable change.
    void SetPropertiesToPickedObjects(QelPrimitiveProperties *properties);
    // Deep copies into the project's current extrude and offset settings.
    void SetExtrudePropsToPickedObjects(const QelExtrudeModifierProperties *properties);
    void SetOffsetPropsToPickedObjects(const QelOffsetModifierProperties *properties);
    // Whether an object (drawings and group members passed over: their group
    // decides) has actor bounds outside the user venue box.
    bool IsObjFallsBeyondGridLimit() const;

    // ---- Centre of gravity of a loudspeaker system (QelProjectCog.cpp).
    // Flown and gradient systems (and, for any other anchor type, the
    // ground-stacked branch): the rigging calculation's centre of gravity of
    // the system named by the anchor (metres), turned about z by the anchor's
    // toe. Left as the caller set it when the system cannot be found.
    void CalculateCOG(double &x, double &y, double &z, const QList<QelSystemLoudSpeakerElement *> &elements,
                      QelSystemLoudSpeakerAnchor *anchor);
    // A ground-stacked system's centre of gravity (metres) from its anchor and
    // cabinets, bottom to top; no toe turn. 0, 0, 0 without an anchor.
    void CalculateCOGForGroundStacked(double &x, double &y, double &z,
                                      const QList<QelSystemLoudSpeakerElement *> &elements,
                                      QelSystemLoudSpeakerAnchor *anchor);

    // ---- The Duplicate command (QelProjectDuplicateCommand.cpp).
    // The Duplicate command: copies of the picked objects of unlocked layers
    // beside them (x and y times 1.1), recorded as one paste.
    void DuplicateSelectedObjects();

    // ---- Clipboard (QelProjectClipboard.cpp). The clipboard holds hidden,
    // layer-less copies; paste makes fresh copies of them each time.
    // Whether the clipboard is empty (a cut of nothing is not).
    bool IsCopiedItemsEmpty() const;
    // Copies the picked objects of unlocked layers to the clipboard; an empty
    // selection leaves the clipboard as it was.
    void CopySelectedObjects();
    // Copies the picked objects of unlocked layers to the clipboard and
    // deletes the selection (one undoable deletion). Nothing picked that can
    // be copied: nothing changes and the clipboard keeps what it held.
    void CutSelectedObjects();
    // Destroys the clipboard's copies (a system copy's registrations first);
    // the caller replaces the clipboard's list right afterwards.
    void DiscardClipboardObjects();
    // Pastes copies of the clipboard around point (model units) onto the
    // active layer, as one undoable paste; refusals are told to the user and
    // change nothing.
    void PasteSelectedObjects(const QVector3D &point);
    // Whether objects moved from the centre (cx, cy, cz) to point may be
    // pasted: false when all fall outside the venue limits (told), or some do
    // and the user declines to paste the others. The objects are left as they were.
    bool ValidatePasteOperation(const QList<QelObject *> &objects, const QVector3D &point, double cx, double cy,
                                double cz);
    // What deleting the selection invalidates: the whole pressure map
    // (clearAll, for a loudspeaker system or a group holding one) and the ids
    // whose pressure maps go (appended to ids).
    void GetDeletedObjectInfo(bool &clearAll, QList<QString> &ids);

    // ---- Display switches (QelProjectDisplay.cpp). Each marker switch stores
    // its setting, then tells every system object on every layer its wish and
    // then the visibility of its layer.
    // With centre lines shown, every loudspeaker system recomputes its centre
    // lines, which stop at the through surfaces they cross. Walks copies of
    // the layer and object lists, so it may run inside any other walk.
    void UpdateCenterLinesOnPrimitiveThroughChanges();
    void SetCenterLineVisibility(const bool &visible);
    void SetFrontRPMarkerVisibility(const bool &visible);
    void SetRearRPMarkerVisibility(const bool &visible);
    void SetBaseRPMarkerVisibility(const bool &visible);
    void SetCogLineVisibility(const bool &visible);
    // Stored; only column arrays are told, and their layer is not asked.
    void SetBeamLineVisibility(const bool &visible);
    // Appearance switches over every object of every layer; the caller
    // stores the setting.
    void ShowCentreLineColour(const bool &useObjectColour);
    void ShowLayerColour(const bool &show);
    // Names on hidden layers stay hidden.
    void ShowPrimitiveNames(const bool &show);
    // Labels redrawn for the current background.
    void UpdateAnnotationColor();
    // Every object takes the representation, except that objects with a
    // listening surface stay wireframe while a pressure map is shown.
    void ToggleRepresentation(const QEL_ACTOR_REPRESENTATION &representation, const bool &byAppearance);
    void UpdateCameraVisibility(const bool &visible);
    void UpdateAxesIndicatorSize(float size);
    // 0 when extruding the first picked object may go ahead (or nothing is
    // picked), 27 for a group, 29 for an object that is not flat.
    int ExtrudeOperation2DPrimitiveCheck() const;
    // A flown array after an automatic splay: its anchor and its model
    // object's record take the position and the toe angle; other names
    // change nothing.
    void ChangePositionRotation(const QString &arrayName, double x, double y, double z, double toe);
    // Every pair of the first count elements differs by at most 1.01e-5.
    static bool CompareDoubleValues(const double *a, const double *b, int count);

    // ---- Processors (QelProjectProcessors.cpp).
    // The configuration registered under exactly that name, or null.
    QelDeviceConfigurationSettings *GetProcessorByName(const QString &name) const;
    // Refuses, with a warning and false, an empty name, a name already taken,
    // a name that is a processor type and a type that is none (in this
    // order); otherwise registers the type's default configuration.
    bool CreateProcessor(QString type, QString name);
    // A new default configuration owned by the caller, not added; null for an unknown type.
    QelDeviceConfigurationSettings *GetDeviceObject(QString type, QString name) const;
    // Refuses silently an empty new name or an unknown old one, with a warning
    // a taken name (its own included) and one that is a processor type once
    // trimmed. Otherwise the configuration takes the new name, keeps its place
    // in the creation order and a network processor's link moves along.
    // Cabinets keep their links: RenameLSProcessorName rewrites those.
    bool RenameProcessor(QString newName, QString oldName);
    // Every cabinet naming the old processor (a flown array's rigging frame
    // passed over) and every gradient array's rear processor naming it takes
    // the new name; nothing without processors.
    void RenameLSProcessorName(QString newName, QString oldName);
    QelCirroxNode *GetCirroxNodeByName(const QString &name) const;
    // Deletes the processor of that name: its network node first (which closes
    // its session while the record it reports into still stands), then its
    // record, its map entries and its place in the creation order. False,
    // changing nothing, when no processor has the name.
    bool DeleteProcessor(const QString &name);
    // Whether any system, shown or not, has a linked cabinet fed by the
    // processor; false while no system is visible or without layers.
    bool IsProcessorLinkedToSource(const QString &name) const;

    // ---- Imported drawings (QelProjectDrawings.cpp). The drawing of a kind
    // is the one on the first layer, in layer order, that holds one.
    // Records the file name and has the layer manager read the drawing from
    // the project's copy in the working folder onto a layer of its own: the
    // saved layer when a layer name is given (a reopened project), else a new
    // one. False when nothing was loaded: an empty name, one that is not a
    // plain file name (refused, logged, not recorded), no layers, or a file
    // that could not be read. beforePlacing runs once the file was read and
    // before its layer is made (see QelLayerManager::CreateObjectFromFile).
    bool loadDXFModel(const QString &fileName, bool extents, const QString &layerName, const QString &layerId,
                      const std::function<void()> &beforePlacing = {});
    bool loadSKPModel(const QString &fileName, bool extents, const QString &layerName, const QString &layerId,
                      const std::function<void()> &beforePlacing = {});
    // Whether a drawing of the kind exists; its layer's name goes into the
    // argument. False without layers.
    bool HasReferenceFile(std::string &layerName) const;
    bool HasSKPFile(std::string &layerName) const;
    bool IsUnsuportedEntityFoundInDXF() const;
    // The drawing's bounds into the six doubles and its answer into valid;
    // neither is written without a drawing.
    void GetDXFModelLimits(bool &valid, double *bounds) const;
    void GetSKPModelLimits(bool &valid, double *bounds) const;
    // The current unit of the drawing kind (full display text) and the
    // drawing's extents flag (false without a drawing).
    void GetDXFProperties(std::string &unit, bool &extents) const;
    void GetSKPProperties(std::string &unit, bool &extents) const;
    void SetDXFProperties(const std::string &unit, bool extents);
    void SetSKPProperties(const std::string &unit, bool extents);
    void SetDXFExtentFlag(bool extents);
    void SetSKPExtentFlag(bool extents);
    // Marks the DXF drawing as not rendered when rendered is false; the views
    // are refreshed in any case (nothing without layers).
    void UpdateRenderdFlagForDXF(bool rendered);
    std::vector<QelActor *> *getDXFIndividualActorList() const { return dxfIndividualActorList; }
    // Forgets the list; the drawing keeps it.
    void deleteDXFIndividualActorList() { dxfIndividualActorList = nullptr; }

    // ---- Prediction readiness (QelProjectPredictability.cpp).
    // Whether a prediction can run; predictStatus tells why not: 1 no visible
    // system, 2 nothing to predict at, 4 no processor or no shown system (of
    // the picked ones, when loudspeakers are picked) that is linked and not
    // fully muted. Without layers the answer is false with status 0. The
    // viewer's channel does not change the answer.
    bool IsConfigurationPredictable(const QString &channelName, bool channelChanged);
    // Whether every linked cabinet's output (rigging frames, unknown
    // processors and outputs passed over) is muted; true when none is tested.
    bool ChannelMute(const QList<QelSystemLoudSpeakerElement *> &cabinets, const QString &channelName,
                     bool channelChanged) const;
    // Whether the processor feeds a linked cabinet of any system, shown or
    // not, in a design that could otherwise be predicted; mutes are not read.
    bool IsMVConfigurationPredictable(const QString &processorName) const;
    // Whether a mute change of the processor concerns the response viewer's
    // traces: it feeds a linked cabinet or a gradient array's rear cabinets.
    bool ClearTraceOnChannelMute(const QString &processorName) const;

    // ---- Layer identities in system records (QelProjectSystemBookkeeping.cpp).
    // Stores the layer identity of a loudspeaker object in its record's typed
    // anchor, or that of a microphone object without a record in the
    // microphone record of its name. Null changes nothing.
    void UpdateSystemObjectLayerGUID(QelSystemObject *object);

    // ---- Loudspeaker markers (QelProjectMarkers.cpp).
    // Places the markers of every loudspeaker system on every layer from the
    // venue grid's z range, the COG extension setting and the anchor point of
    // the system's record (0 for a system without one).
    void UpdateSpeakerMarkers();

    // ---- Saved views (QelProjectViews.cpp).
    // Hands a view the project reader made to the canvas manager, which
    // gives it its marker and its canvas position; nothing while no canvas
    // manager exists (the project is being read without one).
    void InsertViewPointFromSavedFile(QelViewport *view);

    // ---- File names and working folders (QelProjectFolders.cpp).
    // A name that can only name a file directly inside a folder: not empty,
    // no separator or NUL, not "." or "..".
    static bool IsPlainFileName(const QString &name);
    // The one path of an imported drawing's copy, for loading and for
    // removing it: the working folder and the stored file name. Empty, with a
    // level-0 line, when the name is not a plain file name or the project has
    // no working folder.
    QString DrawingFilePath(const QString &fileName) const;
    // The working folder of a project name and creation stamp: the program's
    // private temporary folder, "/projects/", the name, the stamp and "/".
    // Empty when the private folder cannot be made safe. Separators in the
    // name become "_", so the folder is always a direct child of "projects".
    static QString WorkingFolderFor(const QString &name, const QString &stamp);
    // The same folder inside `projects`, a folder ProjectsFolder() gave: for a caller that
    // tries many stamps and looks the private folder up (and checks it) once.
    static QString WorkingFolderIn(const QString &projects, const QString &name, const QString &stamp);
    // The private temporary folder's "projects", without a trailing "/";
    // empty when the private folder cannot be made safe.
    static QString ProjectsFolder();
    // Creates folder and its parents; a second attempt covers a parent
    // removed by someone else in between.
    static bool MakeFolder(const QString &folder);
    // Names the project and prepares its working folder. assignFirst: a new or
    // opened project, whose folder for the new name is created; otherwise the
    // project's current folder is moved to the new name. False when the folder
    // could not be created or moved; the paths then name the folder that holds
    // the project's files (none when it could not be created).
    static bool SetProjectNameAndFolder(QelProject &project, const QString &newName, bool assignFirst);

    // ---- Data members, in the document's order.
    // Empty until first saved or opened (Save then behaves as Save As).
    QString projectFilePath;
    QString projectId;
    QString autoSavePath;
    bool hasTempUngroupedObject = false;
    // The project changed since it was last saved.
    bool isModified = false;
    // Creation counters per object kind, walked as one array by paste in this order.
    int kind1Count = 0;
    int cylinderCount = 0;
    int cuboidCount = 0;
    int rectangleCount = 0;
    int trapezoidCount = 0;
    int halfOctagonCount = 0;
    int ellipseCount = 0;
    int modifiedCount = 0;
    int systemObjectCount = 0;
    int freeDrawCount = 0;
    int groupedCount = 0;
    int groupedSystemCount = 0;
    QelProjectSettings *projectSettings = nullptr;
    QelProjectInfo *projectInfo = nullptr;
    QelDeviceConfigurationSettings *defaultDeviceConfiguration = nullptr;
    // Owned; the response viewer borrows it.
    QelMeasurementViewerSettings *measurementViewerSettings = nullptr;
    QelSignalProcessor *signalProcessor = nullptr;
    bool isPlaneView = true;
    float noOfLevels = 1.0f;
    // An edit cleared the pressure map; hides the prediction-result controls.
    bool isPressureMapCleared = false;
    QStringList microphoneConfigurations;
    QStringList processorConfigurations;
    // Owned: the layers and, through them, every scene object of the project.
    QelLayerManager *layerManager = nullptr;
    // Plain file names of the project's copies of the imported drawings.
    QString dxfFileName;
    QString skpFileName;
    QString projectName;
    QString lastFilePath;
    // "yyyyMMddhhmmss": makes the working folder unique.
    QString creationStamp;
    // "Select Microphone" means none is chosen.
    QString currentMicrophoneName;
    float currentFrequency = 4000.0f;
    int currentIndex = 0;
    int octaveRangeIndex = 0;
    int bandwidthIndex = 0;
    QelCameraObject *selectedCamera = nullptr;
    // Grid switches and the user's venue box (owned).
    QelGridLimits *gridLimits = nullptr;
    QelPrediction *prediction = nullptr;
    QelViewManager *viewManager = nullptr;
    // One acoustic-centre list per inserted loudspeaker system.
    QList<QList<QVector3D>> speakerPositionList;
    QelInventoryRecorder *inventoryRecorder = nullptr;
    // Names handed out per object kind, in the order handed out.
    QelNamesByKind objectNamesByType;
    QelClipboard *clipboard = nullptr;
    int numberOfCustomViews = 0;
    // The DXF drawing's actors drawn one by one; the drawing owns the list.
    std::vector<QelActor *> *dxfIndividualActorList = nullptr;
    double pasteReferenceX = 0.0;
    double pasteReferenceY = 0.0;
    double pasteReferenceZ = 0.0;
    // Records by name; they belong to their scene objects.
    QMap<QString, QelMicrophone *> microphones;
    QMap<QString, QelMicrophone *> kMicrophones;
    QStringList microphoneNames;
    QMap<QString, QelSystemLoudSpeakerArray *> flownArrays;
    QMap<QString, QelSystemLoudSpeakerArray *> singleArrays;
    QMap<QString, QelSystemLoudSpeakerArray *> kolArrays;
    QMap<QString, QelSystemLoudSpeakerArray *> gradientArrays;
    QMap<QString, QelSystemLoudSpeakerArray *> groundStackedArrays;
    QMap<QString, QelSystemLoudSpeakerArray *> pointSourceArrays;
    QMap<QString, QelSystemLoudSpeakerArray *> nPointSourceArrays;
    // Processors. processors owns one configuration per processor name;
    // processorNames holds the same names in creation order.
    QMap<QString, QelDeviceConfigurationSettings *> processors;
    QStringList processorNames;
    // Scene objects by name; the layers own them.
    QMap<QString, QelObject *> geometryObjects;
    // Loudspeaker systems and microphones by name, and groups of them under the group's name
    // (a group goes with the kind of its first member): a value is a QelSystemObject or a
    // QelObjectAssembly, so readers that need a system take it through QelSystemObject::FromObject.
    QMap<QString, QelObject *> loudspeakerObjects;
    QMap<QString, QelObject *> microphoneObjects;
    // Network links by processor name (owned).
    QMap<QString, QelCirroxNode *> cirroxNodes;
    // Default-name counters.
    int flownCount = 0;
    int gradientCount = 0;
    int pointSourceCount = 0;
    int nPointSourceCount = 0;
    int groundStackedCount = 0;
    int singleCount = 0;
    int kolCount = 0;
    int microphoneCount = 0;
    int kMicrophoneCount = 0;
    int processorCount = 0;
    // Handed to the response viewer after a prediction, then cleared.
    bool showDefaultGraphs = true;
    // A primitive was refused outside the axis limits; the main window reads and clears it.
    bool insertRefusedOutsideLimits = false;
    // While set, inserting into a hidden layer asks no question.
    bool suppressHiddenLayerQuestion = false;
    int duplicateCount = 0;
    QString traceManagementXmlPath;
    QString measurementViewerXmlPath;
    // The project's working folder, ending in "/"; mesh files of the scene
    // objects are written there. Empty until the project is named.
    QString workingFolder;
    std::vector<QString> mvSelectedTraces;
    std::vector<bool> mvTracesVisibility;
    int visibleHeadRoomRow = 0;
    QelProjectElectricalConsumption *projectElectricalConsumption = nullptr;
    QelReportSettings *reportSettings = nullptr;
    vtkTransform *transform = nullptr;
    QelObjectAssembly *tempUngroupedAssembly = nullptr;
    QelSystemObject *flownObjectForPreview = nullptr;
    QelSystemObject *groundObjectForPreview = nullptr;
    QelSystemObject *pointObjectForPreview = nullptr;
    QelSystemObject *nPointObjectForPreview = nullptr;
    QelSystemObject *individualObjectForPreview = nullptr;
    QelSystemObject *kolObjectForPreview = nullptr;
    QelSystemObject *gradientObjectForPreview = nullptr;
    QelSystemObject *micObjectPreview = nullptr;
    QelModifier *modifierTool = nullptr;

    // Number of live projects.
    static int projectCount;

private:
    // The shown microphones, counted up to stopAt (QelProjectLookups.cpp).
    int CountVisibleMicrophones(int stopAt) const;
    QList<QString> pickedIdList;
    QelActionExecution *actionExecution = nullptr;
    bool isObjCreatedFromSavedProp = false;
    QelExtrudeModifierProperties *extrudeModifierProps = nullptr;
    QelOffsetModifierProperties *offsetModifierProps = nullptr;
    float mousePos[3] = {0.0f, 0.0f, 0.0f};
    QelPredictStatus predictStatus = QEL_PREDICT_OK;
    QelReflectiveProperty *reflectiveProperty = nullptr;
    QelFreeDraw *curFreeDrawObject = nullptr;
    // The open transform bracket: the object whose Begin filled `transform`
    // (empty when none is open) and the rotations its properties held then.
    QString transformBracketId;
    double transformBracketRotations[3] = {0.0, 0.0, 0.0};

    // ---- Parts of AddPrimitive and of free drawing (QelProjectInsertion.cpp).
    // A preview takes its slot (firstCabinetModel as AddPrimitive's);
    // earlierPreview receives the one it held.
    void PlaceSystemObject(QelSystemObject *object, const double *at, vtkDataSet *geometry, const QString &name,
                           bool isLoudspeaker, QelSpeakerSystemMathModel *systemMathModel, bool isPreview,
                           QEL_SPEAKER_TYPE speakerType, const QString &firstCabinetModel,
                           QelSystemObject *&earlierPreview);
    void SetSystemPickupPoint(QelObject *object, QelSpeakerSystemMathModel *systemMathModel, bool isIndividual,
                              int anchorPointIndex, QEL_SPEAKER_TYPE speakerType) const;
    // Undoes what a refused insertion did to the project and destroys the
    // object; a preview gives its slot back to earlierPreview.
    void DiscardRefusedObject(QelObject *object, QelLayer *layer, const QString &handedOutName,
                              QEL_SPEAKER_TYPE speakerType, bool isPreview, QelSystemObject *earlierPreview);
    // A step record of the current drawing for undo.
    void RecordFreeDrawStep(QelFreeDraw *drawing, vtkPoints *points, vtkPoints *previous, bool complete,
                            bool withData);

    // ---- The common end of the loudspeaker builders (QelProjectLoudSpeakers.cpp):
    // hands a whole cabinet chain (BuildCabinetChainSystem refuses one that
    // placed a cabinet without a mesh) to AddPrimitive as one system object
    // at position. A loudspeaker's acoustic centres join
    // speakerPositionList first and are taken back when AddPrimitive refuses;
    // whatever of the result the new object does not own is released.
    // firstCabinetModel goes to AddPrimitive.
    bool InsertCabinetChain(QelCabinetChainResult &result, const double *position, const std::string &layerName,
                            bool isLoudspeaker, const QString &name, double cogX, double cogY, double cogZ,
                            const QList<QList<double>> &allowedSplayAngles, bool isIndividual, int anchorPointIndex,
                            QEL_SPEAKER_TYPE speakerType, bool isPreview, const bool &addToLayer,
                            bool ignoreLayerLock, bool skipHiddenLayerQuestion,
                            const QString &firstCabinetModel = QString());

    // ---- Re-creating a system object (QelProjectSystemRecreation.cpp): a
    // loudspeaker system, with a new inventory record rebuilt from the copy
    // the property record keeps, or a microphone, built by the builder of its
    // kind, given the record's identity and put on the record's layer. Off
    // the file road it is registered again (UpdateLoudSpekaerTable). Null,
    // with every registration and record of the call taken back, when the
    // layer is missing or nothing was built.
    QelObject *CreateSystemObjectFromProperties(const QelObjectProperties &record, bool fromFile);
    // Takes a re-created system object back: the map entries that point at it
    // or at its records, its place on its layer, then the object with the
    // records it owns.
    void DiscardRecreatedSystemObject(QelObject *object);

    // ---- Part of deleting (QelProjectDeletion.cpp).
    // Removes one object of an unlocked layer: its delete record into records
    // (when given), its meshing stopped and, with takeMembers, a group's
    // members off their layers with their registrations. throughChanged rises
    // when countThrough and the object carried a through surface. False when
    // the layer deleted nothing.
    bool DeleteObjectInto(QelObject *object, QelLayer *layer, QVector<QelObjectProperties *> *records,
                          bool countThrough, bool takeMembers, bool &throughChanged);

    // ---- Parts of MirrorObject (QelProjectMirror.cpp).
    // The copy by the kind's own mirror: the project copy for systems,
    // half-octagons and trapezoids, the data-based one otherwise; for a group
    // a new group of mirror images of its members, on layer.
    QelObject *MirrorCopyOf(QelObject *source, QEL_Mirror_Axis axis, bool flip, QelLayer *layer);
    // On the layer, marked as a copy, with the layer colour, shape and mappers.
    void SettleMirrorCopy(QelObject *copy, QelLayer *layer);
    // The reversed cabinet order of a flipped point-source or N-point-source copy.
    void ReversePointSourceCabinets(QelSystemObject *copy);
    void ReverseNPointSourceCabinets(QelSystemObject *copy);
    // A flown, gradient or ground-stacked copy's centre of gravity (stored
    // in millimetres); nothing without an anchor or a cabinet.
    void StoreSystemCog(QelSystemObject *system);

    // ---- Parts of the array operations (QelProjectArrays.cpp).
    // The limit on the number of items: told and true when it refuses.
    bool ArrayLimitRefuses(QelObject *source, long long items, bool polar) const;
    // A hidden, named copy on the source's layer; null when none is made.
    QelObject *MakeArrayCopy(QelObject *source);
    // A system copy (or a group's system members) entered in the project's
    // maps and announced, as every command that places copies does.
    void EnterCopyInTables(QelObject *copy);
    // A copy the venue limits refused: told once per operation, then removed.
    void DiscardRefusedArrayCopy(QelObject *copy, bool &told);
    // A loudspeaker copy moves its system and rebuilds its model (and its
    // centre of gravity); a microphone copy takes its record's position.
    void RefreshSystemArrayCopy(QelObject *copy);
    // The steps shared by every placed copy: shown, shape and mappers, the
    // handle's reference point, the meshing queue; through surfaces are noted.
    void ShowPlacedArrayCopy(QelObject *copy, QelObject *source, bool &throughSurface);

    friend class QelProjectTestAccess;
};
