// The object-settings page of one steerable column array: the single
// loudspeaker page with the column's own processor ("Direct"), the three
// column models, a model change that asks the main window for a processor of
// the new model, and beam-spread lines from the column's processor in the
// model views and in the preview copy. The road it shares with the other
// loudspeaker-system panels is QelObjectSettingsSupport::SystemPanelRoad. One
// instance, made by the main window without a parent. GUI thread only.
#pragma once

#include "Panels/QelSystemSettingsWindow.h"

#include <QString>

#include <string>

class QFrame;
class QHBoxLayout;
class QelCustomComboBox;
class QelKolLoudSpeakerArray;
class QelSystemLoudSpeakerArray;
class QelSystemObject;

namespace Ui {
class QelKOLLSObjectSettings;
}

// The mains currents (amperes at 100, 115 and 230 V) and the weight
// (kilograms) of the column panel's last read-out.
extern double ecVal_100_KolIndividual_OS;
extern double ecVal_115_KolIndividual_OS;
extern double ecVal_230_KolIndividual_OS;
extern double weight_KolIndividual_OS;

class QelKOLLSObjectSettings : public QelSystemSettingsWindow
{
    Q_OBJECT
public:
    explicit QelKOLLSObjectSettings(QWidget *parent = nullptr);
    ~QelKOLLSObjectSettings() override;

    // Binds the page to the column array of that name; a name not
    // found keeps what was bound (layer list, read-out and preview refreshed).
    void updateIndividualTab(QString name);
    void RigCalculator();
    void UpdateObjectForPreview();
    void UpdateModel(bool modelChanged, bool settingsChanged);
    void UpdateProcessorList();
    // The beam-spread lines of the preview copy follow the column's processor.
    void UpdateKOLPreviewBeamLines();
    void DeleteFromProcessorList();
    void ResetIndividual();
    void BlockFieldSignals(bool block);
    void UndoRedoSync();
    void UpdatePreviewWithLayerChange();
    void ModelChanged();
    // The current read-out's caption for the mains voltage of that index.
    void UpdateVoltageCaption(int index);

    QelKolLoudSpeakerArray *GetBoundSystem() const;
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
    void loudspeakerUpdatedFromObjSettings(QelKolLoudSpeakerArray *loudSpeakersettings);
    void IndividualSpeakerSettingsChanged(bool clearPressureMap = true);
    void electricalConsumptionValueChanged(int Index);
    void SpeakerProcessorChannelChange();
    void ObjectLayerChanged(std::string layerName);
    void kolModelChanged(QString model, QString name);
    void UpdateBeamPreview();
    void UpdatePreviewBeamLines(bool checked);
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

    Ui::QelKOLLSObjectSettings *ui;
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
