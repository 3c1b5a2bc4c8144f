// The object-settings page of a group of microphones: the user renames the
// group, moves it to another layer and moves it about its reference point (a
// group of microphones is not turned here); a preview copy of the group is
// drawn, zoomed in, in the canvas manager's shared object-settings view.
// Every accepted edit goes to the live group at once and is reported by
// signal. One instance, made by the main window without a parent. GUI thread only.
#pragma once

#include "Panels/QelSettingsPreview.h"

#include <QString>
#include <QWidget>

#include <string>

class QelCustomDoubleSpinBox;
class QelSystemPanelEditStep;
class QelObject;

namespace Ui {
class QelGroupedMicObjectSettings;
}

class QelGroupedMicObjectSettings : public QWidget
{
    Q_OBJECT
public:
    explicit QelGroupedMicObjectSettings(QWidget *parent = nullptr);
    ~QelGroupedMicObjectSettings() override;

    void UpdateObjectForPreview();
    // The first flag is not used; with updatePreview the preview copy follows the fields.
    void UpdateModel(bool unused, bool updatePreview);
    void ApplyZoomToExtent();
    void updateLayersList();
    void UndoRedoSync();
    void UpdateLableWithUnit();
    void ClearModelSpaceViewForPreview();
    void ResetMicrophone() { groupedObject = nullptr; }

    QelObject *GetGroupedObject() const { return groupedObject; }
    QelObject *GetPreviewObject() const { return preview.Copy(); }

public slots:
    // Binds the panel to the group of microphones of that name; a name not
    // found unbinds it.
    void updatingValues(QString name);
    // A rename made in the microphone inventory table.
    void MicRename(QString name);
    void onExpressSettingsChanged(QelObject *object);
    void MoveGroupedObjectToDifferentLayer(const QString &layerName);
    bool eventFilter(QObject *watched, QEvent *event) override;

    void on_microphoneLbl_editingFinished();
    void on_xValue_valueChanged(double value);
    void on_yValue_valueChanged(double value);
    void on_zValue_valueChanged(double value);

signals:
    void microphoneChanged(QString newName, QString oldName);
    void microphoneUpdated(QelObject *group);
    void MicroPhoneSettingsChanged(bool clearPressureMap = true);
    void ObjectLayerChanged(std::string layerName);
    void microphonePropertiesChangedFromObjectSettings(const QString &objectId, bool begin);
    void enableToolsForOS(const bool &enable = false);

private:
    void EditPosition(int axis, double value);
    void FillFields(QelObject *object);
    QelCustomDoubleSpinBox *Field(int axis) const;

    Ui::QelGroupedMicObjectSettings *ui;
    // One undo step per input to the panel (a held key's repeats: one),
    // deleted before the panel's members go.
    QelSystemPanelEditStep *editStep = nullptr;
    QelObject *groupedObject = nullptr;
    QString groupName;
    bool tabWrapPending = false;
    QelSettingsPreview preview;
};
