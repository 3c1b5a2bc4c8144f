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

class QEvent;
class QelAdvancedProperties;
class QelExtrudeModifierProperties;
class QelObject;
class QelOffsetModifierProperties;
class QelPrimitiveProperties;
class QelSystemLoudSpeakerArray;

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
};
