// The object-settings page of a group of loudspeaker systems: the user
// renames the group, moves it to another layer, and moves and turns the whole
// group about its reference point; a preview copy of the group is drawn in the
// canvas manager's shared object-settings view. Every accepted edit goes to
// the live group at once and is reported by signal; the main window turns the
// begin and end of a move or turn into one undoable transform record. One
// instance, made by the main window without a parent. GUI thread only.
#pragma once

#include <QMainWindow>
#include "Panels/QelSettingsPreview.h"

#include <QString>

#include <string>

class QelCustomDoubleSpinBox;
class QelSystemPanelEditStep;
class QelObject;

namespace Ui {
class QelGroupedLSObjectSettings;
}

class QelGroupedLSObjectSettings : public QMainWindow
{
    Q_OBJECT
public:
    explicit QelGroupedLSObjectSettings(QWidget *parent = nullptr);
    ~QelGroupedLSObjectSettings() override;

    // Binds the panel to the group of that name; a name not found keeps the
    // group bound before (the layer list and the preview are refreshed all the same).
    void updateGroupedObjectSettingsTab(QString name);
    void UpdateObjectForPreview();
    // The first flag is not used; with updatePreview the preview copy follows the fields.
    void UpdateModel(bool unused, bool updatePreview);
    void ApplyZoomToExtent();
    void updateLayersList();
    void UndoRedoSync();
    void UpdateLableWithUnit();
    void ClearModelSpaceViewForPreview();
    void ResetGroupedSystemObject() { groupedObject = nullptr; }

    QelObject *GetGroupedObject() const { return groupedObject; }
    QelObject *GetPreviewObject() const { return preview.Copy(); }

public slots:
    // A rename made in the loudspeaker inventory table, which checked the name.
    void lsRename(QString name);
    void onExpressSettingsChanged(QelObject *object);
    void MoveGroupedObjectToDifferentLayer(const QString &layerName);
    bool eventFilter(QObject *watched, QEvent *event) override;

    void on_insertObjectName_editingFinished();
    void on_xRefPos_valueChanged(double value);
    void on_yRefPos_valueChanged(double value);
    void on_zRefPos_valueChanged(double value);
    void on_tiltAngle_valueChanged(double value);
    void on_toeAngle_valueChanged(double value);
    void on_rollAngle_valueChanged(double value);

signals:
    void groupedObjectNameChanged(QString newName, QString oldName);
    void loudspeakerUpdatedFromObjSettings(QelObject *group);
    void GroupedObjectSettingsChanged(bool clearPressureMap = true);
    void ObjectLayerChanged(std::string layerName);
    void individualPropertiesChanged(const QString &objectId, bool begin);
    void enableToolsForOS(const bool &enable = false);

private:
    // One coordinate (0 x, 1 y, 2 z) typed in the display unit.
    void EditPosition(int axis, double value);
    // One rotation (0 about x, 1 about y, 2 about z) in degrees.
    void EditAngle(int axis, double value);
    // Record slot 0..2 position (metres), 3..5 rotation about x, y, z: an
    // invalid record is refused (field restored, warning) before anything is
    // signalled; otherwise the begin signal, the value, the accepted path.
    void ApplyEdit(int slot, float value, QelCustomDoubleSpinBox *field, double shownFactor);
    void FillFields(QelObject *object);
    QelCustomDoubleSpinBox *PositionField(int axis) const;
    QelCustomDoubleSpinBox *AngleField(int axis) const;

    Ui::QelGroupedLSObjectSettings *ui;
    // One undo step per input to the panel (a held key's repeats: one),
    // deleted before the panel's members go.
    QelSystemPanelEditStep *editStep = nullptr;
    QelObject *groupedObject = nullptr;
    QString groupName;
    bool isUpdatingFields = false;
    bool tabWrapPending = false;
    QelSettingsPreview preview;
};
