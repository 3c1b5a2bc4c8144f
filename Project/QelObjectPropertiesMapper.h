// The one path by which code that must not know the main window (the project
// document, the undo executor, the views, the modifiers) tells the user
// interface that something changed: each operation emits a signal, the main
// window and the panels connect to them and do the visible work. A
// process-wide singleton without parent, created on first use; it holds no
// state but the record below.
//
// GUI thread only: the main window creates it at start-up, before any worker
// thread exists. An operation called from another thread is a programming
// error: it is logged with its place and emits nothing.
#pragma once

#include "Systems/QelInventoriesBase.h"

#include <QObject>
#include <QString>

class QelObject;
class QelPrimitiveProperties;
class vtkPoints;

class QelObjectPropertiesMapper : public QObject
{
    Q_OBJECT
public:
    static QelObjectPropertiesMapper *GetSharedInstance();
    // Drops the instance with all its connections; a later GetSharedInstance
    // makes a fresh one without receivers.
    static void DeleteSharedInstance();

    // Pointers passed on stay the caller's; the hub neither copies nor keeps them.
    // The picked object's record: properties first, then the modifier buttons;
    // nothing at all for a null record.
    void UpdatePropertiesOnUI(QelPrimitiveProperties *properties, bool const &flag);
    void UpdatePropertiesOnObjectSettings(bool const &flag);
    // Null points clear the free-draw table.
    void UpdateFreeDrawPointsInUI(vtkPoints *points, bool editing);
    void UpdateMultiLevelPointsInUI();
    void UpdatePredictionAndThroughCheckBoxesInUI(QelObject *object, bool checked);
    void ClearLoudSpeakerArray();
    void HidePropertiesWidgetUI();
    // layerVisible is true when the system's layer is shown, whatever the name says.
    void LSInsertedInHiddenLayer(QString name, QString type, bool layerVisible, QEL_INVENTORY_TYPE kind);
    void MicInserted(QString name, bool layerVisible, QEL_INVENTORY_TYPE kind);
    void AddObjectToMeshList(QelObject *object);
    void RemoveObjectFromMeshList(QelObject *object);
    void ClearMeasurementViewTrace();
    // Both texts lose their leading and trailing blanks.
    void InsertKOLProcessor(QString type, QString name);
    void ShowAdvancedProperites();
    void RemoveKmicrophone(QString name);
    void ToggleRotateScaleBtn(bool rotateEnabled, bool scaleEnabled);

    // An object of that name was re-created by an undo or redo step.
    void onUndoRedoGeometryTableRefresh(QString objectName);
    // The objects of that layer changed their visibility.
    void ToggleObjectsInInventory(QString layerName);

    // The record last applied to a picked object (not owned); new primitives
    // take their properties from it while it is set.
    QelPrimitiveProperties *currentPrimitiveProperties = nullptr;

signals:
    void objectPropertiesUpdated(QelPrimitiveProperties *properties, bool const &flag);
    void disableModifierButton();
    void updateObjectSettings(bool const &flag);
    void updateFreeDrawPoints(vtkPoints *points, bool editing);
    void UpdateMultiLevelPoints();
    void updatePredictionAndThroughCheckBoxesInUI(QelObject *object, bool checked);
    void clearLoudSpeakerArray();
    void hidePropertiesWidgetUI();
    void LSInserted(QString name, QString type, bool layerVisible, QEL_INVENTORY_TYPE kind);
    void micInserted(QString name, bool layerVisible, QEL_INVENTORY_TYPE kind);
    void addObjToMeshList(QelObject *object);
    void removeObjFromMeshList(QelObject *object);
    void ClearMVTrace();
    void insertKOLProcessor(QString type, QString name);
    void showAdvancedProp();
    void removeKmicFromInventory(QString name);
    void ToggleRotateScaleBtnSignal(bool rotateEnabled, bool scaleEnabled);
    // Emitted by no operation: the main window connects it to the side bar's array tool.
    void ArraySignal();

    void onUndoRedoGeometryRefresh(QString objectName);
    void toggleObjectsInInventory(QString layerName);

private:
    QelObjectPropertiesMapper() = default;
    ~QelObjectPropertiesMapper() override = default;

    // False, with a log line naming the place, off the hub's own thread.
    bool OnOwnThread(const char *operation, const char *file, int line) const;

    static QelObjectPropertiesMapper *sharedInstance;
};
