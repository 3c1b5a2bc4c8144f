// The object-settings page of one microphone: its name, its layer and its
// position in the current distance unit, with a small preview of the
// microphone in the canvas manager's shared object-settings view. Edits go to
// the active project at once; a change made in the express settings refreshes
// the page and asks for a new prediction one second after the first of a
// burst of changes. One instance, made by the main window without a parent.
// GUI thread only.
#pragma once

#include "Panels/QelSettingsPreview.h"

#include <QString>
#include <QWidget>

#include <string>

class QTimer;
class QelCustomDoubleSpinBox;
class QelSystemPanelEditStep;
class QelMicrophone;
class QelSystemObject;

namespace Ui {
class QelMicrophoneObjectSettings;
}

class QelMicrophoneObjectSettings : public QWidget
{
    Q_OBJECT
public:
    explicit QelMicrophoneObjectSettings(QWidget *parent = nullptr);
    ~QelMicrophoneObjectSettings() override;

    void UpdateObjectForPreview();
    void updateLayersList();
    void ApplyZoomToExtent();
    void UpdateLableWithUnit();
    void UpdatePreviewForLayerChange();
    void ClearModelSpaceViewForPreview();
    void ResetMicrophone() { currentMicrophone = nullptr; }
    void UndoRedoSync();

    QelMicrophone *GetCurrentMicrophone() const { return currentMicrophone; }
    QelSystemObject *GetPreviewObject() const;
    bool IsPredictionPending() const { return predictionTimer != nullptr; }

public slots:
    void updatingValues(QString selectedMicId);
    // A rename made in the main window's microphone table.
    void MicRename(QString renamedMicName);
    void MoveLoudSpeakerTodifferentLayer(int index);
    void onExpressSettingsChanged();
    void predict();
    bool eventFilter(QObject *watched, QEvent *event) override;

    void on_microphoneLbl_editingFinished();
    void on_layersComboBox_activated(const QString &layerName);
    void on_xValue_valueChanged(double value);
    void on_yValue_valueChanged(double value);
    void on_zValue_valueChanged(double value);

signals:
    void microphoneChanged(QString microphoneName, QString oldName);
    void microphoneUpdated(QelMicrophone *self);
    void MicroPhoneSettingsChanged(bool clearPressureMap = true);
    void ObjectLayerChanged(std::string layerName);
    void microphonePropertiesChangedFromObjectSettings(QString uid, bool beginTransform);
    void predictOnMicPosChange();
    void enableToolsForOS(bool enable = false);

private:
    void EditPosition(int axis, double value);
    QelCustomDoubleSpinBox *Field(int axis) const;
    void FillFields();
    bool IsShownInResponses() const;

    Ui::QelMicrophoneObjectSettings *ui;
    // One undo step per input to the panel (a held key's repeats: one),
    // deleted before the panel's members go.
    QelSystemPanelEditStep *editStep = nullptr;
    QTimer *predictionTimer = nullptr;
    QelMicrophone *currentMicrophone = nullptr;
    QString micName;
    QelSettingsPreview preview;
    bool tabToNamePending = false;
};
