// The advanced properties window: shows one selected venue object with its
// own copy drawn in the canvas manager's "PreviewForObjectSettings" view, its
// position, rotation and dimensions in the display unit, its name and layer,
// and is the place where the properties tab finds the object it edits. Field
// edits go to the shown object (metres), its copy and the properties tab's
// fields, with one undo record per accepted change. One instance, created by
// the main window with the main window as parent; the preview view stays the
// canvas manager's and is only borrowed. GUI thread only.
#pragma once

#include "Graphics/QelObjectTypes.h"

#include <QList>
#include <QMainWindow>
#include <QModelIndex>
#include <QPointer>
#include <QString>

#include <string>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QEvent;
class QelActor;
class QelCustomDoubleSpinBox;
class QelModelSpaceView;
class QelObject;
class QelPrimitiveProperties;
class QelPropertiesTab;
class vtkPoints;
class vtkRenderer;

namespace Ui {
class QelAdvancedProperties;
class QelAdvancedPropertiesSwitch;
}

class QelAdvancedProperties : public QMainWindow
{
    Q_OBJECT
public:
    explicit QelAdvancedProperties(QWidget *parent = nullptr);
    ~QelAdvancedProperties() override;

    void SetPrimitivePropertyTab(QelPropertiesTab *tab) { primitivePropertyTab = tab; }

    // Shows the object (null or a system object hides the window).
    void AddToModelSpace(QelObject *object);
    // Hides every block; the dimension captions go back to "W", "H", "D".
    void HideAllElements();
    // Lays the window out for an object kind.
    void setPrimitiveType(QEL_OBJECT_TYPE kind);
    // Writes the record (display unit) into the fields and, in metres, into the copy.
    void ReflectProperites(QelPrimitiveProperties *properties);
    // Writes the dimension fields back into the shown object's record and copies it to the copy.
    void UpdatelocalObjectPrimitiveProperties();
    void ApplyZoomToExtent();
    void UpdateLableWithUnit();
    void BlockSignalsForFields(bool block);
    QString GetObjectName() const;

    // Applies the fields to the shown object (the ten field slots end here).
    void UpdateObjectProperties();
    // A rename made in the geometry table.
    void RenamedExternally(const QString &oldName, const QString &newName);
    // The layer list changed: 0 removed, 1 added, 2 changed.
    void LayerOperation(const QString &layerName, const QString &unused, int operation);
    // After undo or redo: the copy and the combo follow the shown object.
    void UndoRedoSync();
    // Forgets the shown object and its copy and refills the layer list.
    void Synch();

    // The shown object, which belongs to the active project; null when none.
    QelObject *GetCurFocusObject() const { return curFocusObject; }
    // Makes the object current and nothing else.
    void setCurFocusObject(QelObject *object) { curFocusObject = object; }
    // True when an object is shown and its identity is guid.
    bool IsValidObject(const QString &guid) const;
    void setIsGeometryCheckBoxStatusChanged(bool changed) { isGeometryCheckBoxStatusChanged = changed; }
    // The window's copy of the shown object, drawn only in the preview.
    QelObject *GetLocalObject() const { return localObject; }
    QelModelSpaceView *GetPreviewView() const;
    double GetZAxisMin() const { return zAxisMin; }
    double GetZAxisMax() const { return zAxisMax; }

    // Draws the preview again (after the shown object changed).
    void RenderPreview();

    // ---- Point table (QelAdvancedPropertiesPoints.cpp), the twin of the
    // properties tab's: the two hold the same rows at all times.
    void InsertRow(float *values, int row);
    void ClearFreedrawPoints(bool insertFirst, int x, int y, int z);
    void ReplaceFreeDrawTableWithPoints(vtkPoints *points);
    void ReplaceMultiLevelTableWithPoints(const QString &objectName);
    // Captions of a free drawing (true) or a visual aid (false).
    void UpdatePointsUI(bool freeDraw);
    void FreeDrawTableClicked(const QModelIndex &index);
    // The layout of a shown multilevel visual aid.
    void updateMLVAidUI();
    int GetCurrentFreeDrawRow() const { return lastFreeDrawRow; }

    bool eventFilter(QObject *watched, QEvent *event) override;

    // ---- The face table (QelAdvancedPropertiesFaces.cpp).
    // One row per face of the shown object, with the master boxes from the rows.
    void PopulateObjectFaceTable();
    // The master offset field: the offset (metres) in the dark style while
    // every face of the object has it, else 0 in the grey style.
    void SetStylingGlobalOffset(QelObject *object, double offset);
    // Clears the pressure map of the shown object (a group's members too).
    void ClearPressureMap();
    // That actor (through: the blocking one) of the object in the preview.
    void AddListeningSurface(QelObject *object, int face, const bool &through);
    void RemoveListeningSurface(QelObject *object, int face, const bool &through);
    void AddAllListeningSurface();
    // deleteCopy also deletes the window's copy.
    void RemoveAllListeningSurface(const bool &deleteCopy);
    // Offsets whose surface left the venue go back to 0, with a warning.
    void ValidationOfBoundsForListeningSurface();
    // The inventory's prediction (kind 1) or through (kind 2) box for the shown object.
    void ToggleCheckbox(const int &kind, Qt::CheckState state);
    // Whether the remembered values of the kind (1, 2, else reflective) are mixed.
    bool IsPartiallyChecked(int kind) const;

signals:
    void nameChanged(QString oldName, QString newName);
    void AdvancedPropertiesChanged();
    void ThroughStateChanged();
    void ClearPrediction(bool clearPressureMap = true);
    void UpdateGeometryStateInInventory(QString objectId, int checkBoxNumber, Qt::CheckState state,
                                        bool mesh = false, bool clearPressureMap = true);
    void ObjectLayerChanged(std::string layerName);
    void enableToolsForOS(bool enable = false);
    // A visual aid's rows (distance, elevation, width in the display unit),
    // its name and its turn about z, for the main window to rebuild it.
    void getMLTablepoints(QList<double> points, QString objName, double zRot);

public slots:
    void ZaxisLimitValueChanged(double Zmax, double Zmin);
    void replaceFreeDrawTableWithPoints(std::vector<float> &points);
    // The tab's cell edit, shown here without coming back.
    void updateFreeDrawPointValue(double value, int row, int column);
    void removeRowInFreeDrawTable(int row);
    void insertElementGeometry();
    void deleteElementGeometry();
    void onMultiLevelApplyBtnClicked();

private slots:
    void on_masterOffsetSpinBox_valueChanged(double value);
    void onXPosValueChanged(double value);
    void onYPosValueChanged(double value);
    void onZPosValueChanged(double value);
    void onTiltValueChanged(double value);
    void onRollValueChanged(double value);
    void onToeValueChanged(double value);
    void onDimensionSpinbox1ValueChanged(double value);
    void onDimensionSpinbox2ValueChanged(double value);
    void onDimensionSpinbox3ValueChanged(double value);
    void onDimensionSpinbox4ValueChanged(double value);
    void layerSelection(const QString &layerName);
    void onObjectNameEditingFinished();
    void on_masterPredictionCheckBox_stateChanged(int state);
    void on_masterThroughCheckBox_stateChanged(int state);
    void on_freeDrawGeometryTable_clicked(const QModelIndex &index);
    void PredCheckBoxChanged(int val);
    void ThroughCheckBoxChanged(int val);
    void OffsetChanged(double value);
    // The master box of column 1 (prediction) or 2 (through) from the rows.
    void UpdateMasterCheckbox(const int &checkBoxNumber = 1);
    // The row boxes from the shown object's face states.
    void UpdateCheckbox();
    void onFaceRenamingFinished();
    void addFreeDrawTableRow();
    void deleteFreeDrawTableRow();
    void applyFreeDraw_clicked();
    void FreeDrawPointsValueChanged(double value);

private:
    static double StoringFactor();
    static double DisplayFactor();
    // A new record of the object's kind holding a copy of its own record.
    static QelPrimitiveProperties *CopyOfRecord(QelObject *object);
    // The field's value times toRecord; current while the field still shows current.
    static float FieldValue(const QDoubleSpinBox *field, float current, double toRecord);
    // The record's dimensions from the dimension fields times factor, by kind.
    void DimensionsFromFields(QelPrimitiveProperties *record, double factor) const;
    // The preview's renderer; null without the preview.
    vtkRenderer *PreviewRenderer() const;
    // Fits the preview to the shown object's bounds and renders.
    void FitPreviewToObject();
    // Builds localObject for the object; false (nothing kept) when it cannot be built.
    void BuildLocalObject(QelObject *object, bool &enableMasters);
    // Places the copy from its record, as the shown object is placed.
    void ApplyRecordToLocalObject();
    // The last field of the dimension block for the shown kind.
    QWidget *LastDimensionField() const;
    bool HandleTab(QObject *watched, QEvent *event);
    void HoverFace(QObject *watched, bool entering);
    void RemoveHoverHighlight();
    // The properties tab's field or slider of that object name, set without its signals.
    void MirrorIntoTab(const char *name, double value) const;
    void MirrorSlider(const char *name, double angle) const;
    // Takes the copy's face actors and its own actor out of the preview.
    void RemoveLocalObjectActors();
    // The field edit refused: the previous record (metres) back everywhere.
    void RestoreRecord(QelPrimitiveProperties *previous);
    // The face states of curFocusObject before a change, for its undo record.
    void TakePreviousStates();
    // A row change outside a batch takes them for its own undo entry; true then.
    bool TakeStatesForRowChange();
    static void WarnOffsetsReset();
    void RecordFaceStateChange();
    // The preview, then the model views.
    void RenderPreviewAndViews();
    // Sets the master box of a column to a target; the rows it changes run their handlers.
    void ApplyMasterState(int column, int state);
    void ToggleFaces(int kind, Qt::CheckState state);
    void BuildFaceRow(int face);
    // Point table: layout and buttons; a new cell's mirror connection; the
    // object named in the name field (trimmed) in the active project.
    void SetUpFreeDrawTable();
    void ConnectPointCell(QelCustomDoubleSpinBox *cell);
    QelObject *NamedObject() const;

    Ui::QelAdvancedPropertiesSwitch *switchUi = nullptr;
    Ui::QelAdvancedProperties *ui = nullptr;
    int faceCount = 0;
    QelPropertiesTab *primitivePropertyTab = nullptr;
    // Guarded: the canvas manager may delete its views first at shut-down.
    QPointer<QelModelSpaceView> previewView;
    QelObject *curFocusObject = nullptr;
    QelObject *localObject = nullptr;
    QelActor *hoverHighlightActor = nullptr;
    QList<QCheckBox *> predictionCheckBoxes;
    QList<QCheckBox *> throughCheckBoxes;
    QList<QCheckBox *> reflectiveCheckBoxes;
    QList<QelCustomDoubleSpinBox *> offsetSpinBoxes;
    bool tabToPositionPending = false;
    bool tabToFreeDrawTablePending = false;
    bool tabToNamePending = false;
    QWidget *lastFreeDrawZField = nullptr;
    int lastFreeDrawRow = -1;
    double zAxisMin = -20.0;
    double zAxisMax = 80.0;
    bool isGeometryCheckBoxStatusChanged = false;
    bool isBatchUpdate = false;
    QList<int> previousPredictionStates;
    QList<int> previousThroughStates;
    QList<double> previousOffsets;
};
