// The object-settings page of one single loudspeaker: its name, layer,
// reference point and its position, rotation, centre-line switch, its one
// cabinet (model, processor, output channel), the weight and mains-current
// read-out and a preview copy in the shared object-settings view. Every edit
// goes to the record and its scene object at once and is reported by signal;
// the road it shares with the other loudspeaker-system panels is
// QelObjectSettingsSupport::SystemPanelRoad. One instance, made by the main
// window without a parent. GUI thread only.
#pragma once

#include "Panels/QelSystemSettingsWindow.h"

#include <QString>

#include <string>

class QFrame;
class QHBoxLayout;
class QelCustomComboBox;
class QelIndividualLoudSpeakerArray;
class QelSystemLoudSpeakerArray;
class QelSystemObject;

namespace Ui {
class QelIndividualLSObjectSettings;
}

// The mains currents (amperes at 100, 115 and 230 V) and the weight
// (kilograms) of the single panel's last read-out.
extern double ecVal_100_Individual_OS;
extern double ecVal_115_Individual_OS;
extern double ecVal_230_Individual_OS;
extern double weight_Individual_OS;

class QelIndividualLSObjectSettings : public QelSystemSettingsWindow
{
    Q_OBJECT
public:
    explicit QelIndividualLSObjectSettings(QWidget *parent = nullptr);
    ~QelIndividualLSObjectSettings() override;

    // Binds the page to the single loudspeaker of that name; a name not
    // found keeps what was bound (layer list, read-out and preview refreshed).
    void updateIndividualTab(QString name);
    void RigCalculator();
    void UpdateObjectForPreview();
    void UpdateModel(bool modelChanged, bool settingsChanged);
    void UpdateProcessorList();
    void UpdateOutputChannelList();
    void DeleteFromProcessorList();
    void ResetIndividual();
    void BlockFieldSignals(bool block);
    void UndoRedoSync();
    void UpdatePreviewWithLayerChange();
    void UpdateSpeakerReferencePoint();
    void UpdateModelReferencePosition(QString, QString);
    void ModelChanged();
    // The current read-out's caption for the mains voltage of that index.
    void UpdateVoltageCaption(int index);

    QelIndividualLoudSpeakerArray *GetBoundSystem() const;
    QelCustomComboBox *GetModelCombo() const { return modelCombo; }
    QelCustomComboBox *GetProcessorCombo() const { return processorCombo; }
    QelCustomComboBox *GetOutputChannelCombo() const { return outputChannelCombo; }

public slots:
    void populateOutputChannels(QString processorName);
    void onExpressSettingsChanged(QelSystemLoudSpeakerArray *array, bool isSplayUpdated, bool centerLineFlag = true);
    void MoveLoudSpeakerTodifferentLayer(int index);
    void updateOutputChannel(QString opChName);

signals:
    void individualNameChanged(QString newName, QString oldName);
    void loudspeakerUpdatedFromObjSettings(QelIndividualLoudSpeakerArray *loudSpeakersettings);
    void IndividualSpeakerSettingsChanged(bool clearPressureMap = true);
    void electricalConsumptionValueChanged(int Index);
    void SpeakerProcessorChannelChange();
    void ObjectLayerChanged(std::string layerName);
    void individualPropertiesChanged(QString uid, bool beginTransform);
    void enableToolsForOS(bool enable = false);

private slots:
    void on_referencePointComboBox_currentIndexChanged(int index);
    void on_centreLine_toggled(bool checked);
    void on_indiLS_layersComboBox_activated(QString layerName);
    void setModelForPreview();
    void setModels(int index);

private:
    QelObjectSettingsSupport::SystemPanelFields FormFields() const;

    Ui::QelIndividualLSObjectSettings *ui;
    QelCustomComboBox *modelCombo = nullptr;
    QFrame *modelCellFrame = nullptr;
    QHBoxLayout *modelCellLayout = nullptr;
    QelCustomComboBox *processorCombo = nullptr;
    QelCustomComboBox *outputChannelCombo = nullptr;
    QFrame *processorCellFrame = nullptr;
    QHBoxLayout *processorCellLayout = nullptr;
    QFrame *outputChannelCellFrame = nullptr;
    QHBoxLayout *outputChannelCellLayout = nullptr;
    QString boundLayerName;
    QString previewModelName;
    QString boundProcessorName;
    QString boundOutputChannel;
    bool setModelsConnected = false;
    // Whether the last read-out found the model's physical data.
    bool readoutFound = false;
};
