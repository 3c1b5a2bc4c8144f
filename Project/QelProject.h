// The document of one open design. Owns its settings records and the default
// names handed out per object kind; the scene objects reach the active
// project through the project manager, which owns it. GUI thread only.
#pragma once

#include "Graphics/QelObjectTypes.h"
#include "Project/QelGridLimits.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QelActionExecution;
class QelDeviceConfigurationSettings;
class QelInventoryRecorder;
class QelProjectSettings;
class QelExtrudeModifierProperties;
class QelOffsetModifierProperties;
class QelLayer;
class QelLayerManager;
class QelMicrophone;
class QelObject;
class QelSystemLoudSpeakerArray;
class QelSystemObject;

class QelProject
{
public:
    QelProject();
    ~QelProject();

    QelProject(const QelProject &) = delete;
    QelProject &operator=(const QelProject &) = delete;

    // A default name not yet handed out for that kind; it is recorded.
    QString GetNameForObjectType(QEL_OBJECT_TYPE kind);
    // The kind's name pattern with the number; nothing is recorded.
    QString GetStringWithTypeAndCount(QEL_OBJECT_TYPE kind, int count) const;
    // The kind's creation counter; 0 for kinds without one.
    int GetNumberOfPrimitives(QEL_OBJECT_TYPE kind) const;
    // The creation counter of a kind, raised by the operations that create objects.
    int *CounterForKind(QEL_OBJECT_TYPE kind);

    QList<QString> getPickedIdList() const { return pickedIdList; }
    void setPickedIdList(const QList<QString> &ids) { pickedIdList = ids; }

    // Owned undo and redo executor, bound to this project.
    QelActionExecution *getActionExe() const { return actionExecution; }

    bool getIsObjCreatedFromSavedProp() const { return isObjCreatedFromSavedProp; }
    void setIsObjCreatedFromSavedProp(bool v) { isObjCreatedFromSavedProp = v; }

    QelExtrudeModifierProperties *getExtrudeModifierProps() const { return extrudeModifierProps; }
    void setExtrudeModifierProps(const QelExtrudeModifierProperties *props);
    QelOffsetModifierProperties *getOffsetModifierProps() const { return offsetModifierProps; }

    // Mesh bookkeeping of the listening surfaces.
    // Deletes the object's mesh files (those of faces that are still listening
    // surfaces stay when keepListeningFaces is set); the faces or triangles walked.
    int DeleteMeshFiles(QelObject *object, bool keepListeningFaces);
    // Waits until the mesh worker has let go of the object, then deletes its mesh files.
    void StopMeshing(QelObject *object);
    // StopMeshing for every venue object of the layer with a listening surface.
    void RemoveObjectsFromMeshList(QelLayer *layer);

    // Whether any of the models is a rear-facing variant of a product; if so,
    // one flag per model is appended to rearFlags, in model order (true for a
    // rear-facing variant of any group). Otherwise rearFlags is left as it was.
    // Reads no project state.
    bool GetRearModelList(const QStringList &models, QList<bool> &rearFlags) const;

    // The nearest hit of the segment start-end on a through surface of a
    // visible venue object: distance from start and the face's name. False
    // (distance the largest double) when nothing is hit.
    bool RaycastScene(double *start, double *end, double &distance, QString &name);

    // Places the markers of every loudspeaker system on every layer from the
    // venue grid's z range, the COG extension setting and the anchor point of
    // the system's record (0 for a system without one).
    void UpdateSpeakerMarkers();

    // With centre lines shown, every loudspeaker system recomputes its centre
    // lines, which stop at the through surfaces they cross. Walks with the
    // layers' centre-line cursors, so it may run inside another walk.
    void UpdateCenterLinesOnPrimitiveThroughChanges();

    QelProjectSettings *projectSettings = nullptr;

    QString projectFilePath;
    QString projectId;
    // The project changed since it was last saved.
    bool isModified = false;
    // Owned: the layers and, through them, every scene object of the project.
    QelLayerManager *layerManager = nullptr;
    // Plain file names of the project's copies of the imported drawings.
    QString dxfFileName;
    QString skpFileName;
    QString projectName;
    QString creationStamp;
    // Owned: the identities the inventory selector offers.
    QelInventoryRecorder *inventoryRecorder = nullptr;
    QelInventoryRecorder *getInventoryRecorder() const { return inventoryRecorder; }
    // Records by name; they belong to their scene objects.
    QMap<QString, QelMicrophone *> microphones;
    // Microphone names in insertion order.
    QStringList microphoneNames;
    QMap<QString, QelSystemLoudSpeakerArray *> flownArrays;
    QMap<QString, QelSystemLoudSpeakerArray *> singleArrays;
    QMap<QString, QelSystemLoudSpeakerArray *> kolArrays;
    QMap<QString, QelSystemLoudSpeakerArray *> gradientArrays;
    QMap<QString, QelSystemLoudSpeakerArray *> groundStackedArrays;
    QMap<QString, QelSystemLoudSpeakerArray *> pointSourceArrays;
    QMap<QString, QelSystemLoudSpeakerArray *> nPointSourceArrays;
    // Scene objects by name; they belong to their layers.
    QMap<QString, QelSystemObject *> loudspeakerObjects;
    QMap<QString, QelSystemObject *> microphoneObjects;
    // The project's working folder, ending in "/"; mesh files of the scene
    // objects are written there. Empty until the project is named.
    QString workingFolder;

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

    QMap<int, QStringList> objectNamesByType;

    // Grid switches and the user's venue box (owned).
    QelGridLimits *gridLimits = new QelGridLimits;
    // Hands the venue box of gridLimits to the venue limiter.
    void UpdateUserDefinedLimits();

    // Processors. processors owns one configuration per processor name;
    // processorNames holds the same names in creation order.
    QMap<QString, QelDeviceConfigurationSettings *> processors;
    QStringList processorNames;
    // The configuration registered under exactly that name, or null.
    QelDeviceConfigurationSettings *GetProcessorByName(const QString &name) const;
    // Refuses, with a warning and false, an empty name, a name already taken,
    // a name that is a processor type and a type that is none (in this
    // order); otherwise registers the type's default configuration.
    bool CreateProcessor(QString type, QString name);
    // A new default configuration owned by the caller, not added; null for an unknown type.
    QelDeviceConfigurationSettings *GetDeviceObject(QString type, QString name) const;

    // Number of live projects.
    static int projectCount;

private:
    QList<QString> pickedIdList;
    QelActionExecution *actionExecution = nullptr;
    bool isObjCreatedFromSavedProp = false;
    QelExtrudeModifierProperties *extrudeModifierProps = nullptr;
    QelOffsetModifierProperties *offsetModifierProps = nullptr;
};
