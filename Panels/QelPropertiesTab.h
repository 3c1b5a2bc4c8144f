// The narrow panel in which the user reads and edits the selected venue
// object: position, rotation and the dimensions its kind has, the Insert
// button for new primitives, and the parameters of the extrusion and offset
// modifiers. The fields show distances in the display unit; the object's own
// record keeps metres. The main window creates exactly one tab and keeps it
// for the whole run; the tab owns its working record (registered in the
// object-properties hub as the record new primitives take) and both modifier
// records. It reaches the model through the object the advanced-properties
// window shows and through the active project, and tells the main window and
// the modifiers panel by signal (direct connections). GUI thread only.
#pragma once

#include "Graphics/QelObjectTypes.h"

#include <QString>
#include <QWidget>

#include <vector>

class QEvent;
class QModelIndex;
class QelAdvancedProperties;
class QelCustomDoubleSpinBox;
class QelExtrudeModifierProperties;
class QelObject;
class QelOffsetModifierProperties;
class QelPrimitiveProperties;
class QelSystemLoudSpeakerArray;
class vtkPoints;

namespace Ui {
class QelPropertiesTab;
}

class QelPropertiesTab : public QWidget
{
    Q_OBJECT
public:
    explicit QelPropertiesTab(QWidget *parent = nullptr);
    ~QelPropertiesTab() override;

    // Not owned; set once by the main window.
    void SetAdvancedProperties(QelAdvancedProperties *window) { advancedProperties = window; }
    QelAdvancedProperties *GetAdvancedProperties() const { return advancedProperties; }
    void setObjSelected(QelObject *object) { objSelected = object; }
    QelObject *getObjSelected() const { return objSelected; }

    // The working record, in the display unit.
    QelPrimitiveProperties *getPrimitivePropertiesOnUI() const { return primitiveProperties; }
    // Takes the kind and every value (display unit); nothing is shown or sent.
    void setPrimitivePropertiesOnUI(QelPrimitiveProperties *properties);
    // Takes the kind and every value, shows them and sends the working record.
    void SetPropertiesOnUI(QelPrimitiveProperties *properties);

    // The pointer follows in a view: values in the display unit, sent only with emitChange.
    void SetPosition(float x, float y, float z, const bool &emitChange);
    void SetRotation(float x, float y, float z, const bool &emitChange);
    void setDimensions(double depth, double width, double height, double radius, double width2,
                       double ellipseDepth, double ellipseWidth, QEL_OBJECT_TYPE kind, const bool &emitChange);

    // Arranges the rows, captions and picture for an object kind.
    void EnableFieldsForPrimitive(QEL_OBJECT_TYPE kind);
    // Shows the working record in the fields without writing anything back.
    void ReflectPropertiesOnUI();
    void BlockSignalsForFields(const bool &on);
    // Unit labels for the display unit, then the record shown again.
    void UpdateUnits();
    // Writes the fields to the object the advanced-properties window shows.
    void UpdatePropertiesFromUI();
    void ShowPropertiesWidget(const bool &show);
    // The layout of a multilevel visual aid: turned about z only.
    void updateMVAidUI();
    // true hides the x and y rotation rows; false shows them.
    void UpdateRotationUI(bool hideXY);
    // Rescales the modifier fields from the previous distance unit to the current one.
    void UpdateModifierUnit();

    QelExtrudeModifierProperties *GetExtrudeProperties() const { return extrudeProperties; }
    QelOffsetModifierProperties *GetOffsetProperties() const { return offsetProperties; }

    bool eventFilter(QObject *watched, QEvent *event) override;

    // ---- Point table of a free drawing or multilevel visual aid
    // (QelPropertiesTabPoints.cpp); the advanced window's table mirrors it.
    // Values in the display unit; row -1 appends.
    void InsertRow(float *values, int row);
    void ClearFreedrawPoints(bool insertFirst, int x, int y, int z);
    // One row per complete triple.
    void ReplaceFreeDrawTableWithPoints(std::vector<float> &points);
    void ReplaceFreeDrawTableWithPoints(vtkPoints *points);
    // The rows of the visual aid of that name, lengths in the display unit.
    void ReplaceFreeDrawTableWithMLVAidPoints(const QString &objectName);
    void AddPointInFreedrawTable(double x, double y, double z);
    // The current row's cells, their signals blocked.
    void UpdatePointInFreedrawTable(double x, double y, double z);
    void UpdatePointInFreeDrawTableAtRow(double x, double y, double z, int row);
    // That row's cells, their signals not blocked.
    void UpdatePointInFreedrawTable(double x, double y, double z, int row);
    void AddPointInFreedrawTableAtRow(double x, double y, double z, int row);
    void GetValuesInFreedrawTable(int row, float *out);
    void RemoveRowInFreedrawPointTable(int row);
    int GetNumberOfRowsInFreedrawPointTable() const;
    void SetEnableFreedrawPointTable(bool enable);
    // Captions of a free drawing (true) or a visual aid (false).
    void UpdatePointsUI(bool freeDraw);
    void FreeDrawTableClicked(const QModelIndex &index);
    void insertElementGeometry_clicked();
    void deleteElementGeometry_clicked();
    // Validates the table and writes it to the selected free drawing in metres.
    void ApplyPointsOnObject();
    int GetCurrentFreeDrawRow() const { return freeDrawCurrentRow; }

    // ---- Rotate and scale sliders (QelPropertiesTabSliders.cpp). The base
    // values are in the display unit; the free-draw base points in metres.
    double setScaleParameterX(double value);
    double setScaleParameterY(double value);
    double setScaleParameterZ(double value);
    double setScaleRadius(double value);
    double setScaleRearWidth(double value);
    double setScaleSegmentLength(double value);
    double setScaleTotalAngle(double value);
    void setFreeDrawpoints(std::vector<float> points);
    void setPropScalingEnabled(bool enabled);
    // Takes the base values from the selected object and resets its sliders.
    void UpdateScaleSliderFromUI();
    // Sets the rotation sliders from the selected object (whole degrees).
    void UpdateRotateSliderFromUI();
    static double getSliderScaleFactor(int position);
    void ScaleXSliderChanged(int position);
    void ScaleYSliderChanged(int position);
    void ScaleZSliderChanged(int position);

signals:
    void propertiesChanged(QelPrimitiveProperties *properties);
    void clearPressureMap();
    void showAdvancedProperties();
    void modExtrudePropsUpdated(QelExtrudeModifierProperties *properties);
    void modOffsetPropsUpdated(QelOffsetModifierProperties *properties);
    void applyExtrude();
    void applyOffset();
    void selectedObject();
    void selectObject();
    void yzRotateValue(int value);
    void xyRotateValue(int value);
    void xzRotateValue(int value);
    void selectedSystemObjectRotUpdate(QelSystemLoudSpeakerArray *array);
    void escKeyEnabled();

public slots:
    void onObjectPropertiesUpdated(QelPrimitiveProperties *properties, const bool &flag);
    void onApplyPrimitiveClicked();
    void onLinearExtrudeRBToggled(bool checked);
    // The advanced window's cell edit, shown here without coming back.
    void updateFreeDrawPointValue(double value, int row, int column);
    void onScaleSliderXChanged(int position);
    void onScaleSliderYChanged(int position);
    void onScaleSliderZChanged(int position);

private slots:
    // Connected by name by the form's set-up.
    void on_lineEditXPos_valueChanged(double value);
    void on_lineEditYPos_valueChanged(double value);
    void on_lineEditZPos_valueChanged(double value);
    void on_lineEditXRot_valueChanged(double value);
    void on_lineEditYRot_valueChanged(double value);
    void on_lineEditZRot_valueChanged(double value);
    void on_WidthSpinBox_valueChanged(double value);
    void on_lengthSpinBox_valueChanged(double value);
    void on_heightSpinBox_valueChanged(double value);
    void on_depthSpinBox_valueChanged(double value);
    void on_radiusSpinBox_valueChanged(double value);
    void on_totalAngleSpinBox_valueChanged(double value);
    void on_rearWidthSpinBox_valueChanged(double value);
    void on_segmentLenSpinBox_valueChanged(double value);
    void on_extrudeAlongLenthLineEdit_valueChanged(double value);
    void on_extrudeAlongZenithalLineEdit_valueChanged(double value);
    void on_extrudeAlongAzimuthLineEdit_valueChanged(double value);
    void on_angleSpinBox_valueChanged(double value);
    void on_angularExtrusionRB_toggled(bool checked);
    void on_ModelViewUCS_clicked(bool checked);
    void on_ObjectUCS_clicked(bool checked);
    void on_applyExtrude_clicked();
    void on_applyOffset_clicked();
    void freeDrawPointsValueChanged(double value);
    void on_freeDrawGeometryTable_clicked(const QModelIndex &index);
    void OnInsertElementGeometryClicked();
    void OnDeleteElementGeometryClicked();
    void on_applyFreeDraw_clicked();
    void on_horizontalSlider_valueChanged(int degrees);
    void on_horizontalSlider_3_valueChanged(int degrees);
    void on_horizontalSlider_2_valueChanged(int degrees);

private:
    // The current distance unit to metres, and back.
    static double FactorToMetres();
    static double FactorFromMetres();
    // Enables the linear rows and disables the angular ones, or the reverse.
    void EnableExtrusionRows(bool linear);
    // Tab-key focus cycle: arms or serves the pending moves.
    bool HandleTabKey(QObject *watched, QEvent *event);
    // The picture of a kind on the picture button.
    void ShowPicture(const QString &path);

    Ui::QelPropertiesTab *ui = nullptr;
    QelPrimitiveProperties *primitiveProperties = nullptr;
    QelExtrudeModifierProperties *extrudeProperties = nullptr;
    QelOffsetModifierProperties *offsetProperties = nullptr;
    QelAdvancedProperties *advancedProperties = nullptr;
    QelObject *objSelected = nullptr;
    // Full name of the distance unit the modifier fields were last shown in.
    QString previousUnitName;

    // One-shot flags of the Tab-key focus cycle: a Tab on a block's last
    // field arms one, the next Tab moves the focus to the block's first field.
    bool tabToPropertiesPending = false;
    bool tabToAngularPending = false;
    bool tabToLinearPending = false;
    bool tabToOffsetPending = false;

    // Point table: layout, connections and the Tab-cycle watch.
    void SetUpPointTable();
    void WatchLastFreeDrawCell();
    // Connects a new cell of the table to the mirror slot.
    void ConnectPointCell(QelCustomDoubleSpinBox *cell);
    int freeDrawCurrentRow = -1;
    // The last row's Z cell, watched for the Tab cycle; null without rows.
    QWidget *lastFreeDrawZCell = nullptr;
    bool tabToPointTablePending = false;

    // Sliders: connections, one scale event, the free-drawing scale.
    void SetUpSliders();
    void OnScaleSliderMoved(int axis, int position);
    void OnRotateSliderMoved(int axis, int degrees);
    void ScaleFreeDrawPoints(double factor);
    // One scale slider (axis 0 X, 1 Y, 2 Z) at position, into the fields it
    // scales for the selected kind.
    void ScaleAlong(int axis, int position);
    // Previous and current position of a slider and the step between them.
    struct SliderTracker {
        int previous = 0;
        int current = 0;
        int step = 0;
        void Move(int position)
        {
            previous = current;
            current = position;
            step = position - previous;
        }
    };
    double scaleBaseX = 0.0;
    double scaleBaseY = 0.0;
    double scaleBaseZ = 0.0;
    double scaleBaseTotalAngle = 0.0;
    double scaleBaseSegmentLength = 0.0;
    double scaleBaseRadius = 0.0;
    double scaleBaseRearWidth = 0.0;
    std::vector<float> freeDrawBasePoints;
    bool propScalingEnabled = false;
    SliderTracker scaleTrackers[3];
    SliderTracker scaleTrackerShared;
};
