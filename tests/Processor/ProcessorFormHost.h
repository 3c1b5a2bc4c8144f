// Stands for the processor window while its form is tested: a plain main
// window whose slots carry the names the form's connection by name binds,
// each counting its calls and keeping the last argument it received.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QModelIndex>
#include <QString>
#include <QTableWidgetItem>
#include <QVariant>

class ProcessorFormHost : public QMainWindow
{
    Q_OBJECT
public:
    using QMainWindow::QMainWindow;

    QHash<QString, int> calls;
    QHash<QString, QVariant> arguments;

    int Calls(const QString &slot) const { return calls.value(slot); }
    int TotalCalls() const
    {
        int total = 0;
        for (int count : calls)
            total += count;
        return total;
    }
    void Forget()
    {
        calls.clear();
        arguments.clear();
    }

public slots:
    // Page bar and sub-tabs.
    void on_deviceOverviewButton_clicked() { Note(QStringLiteral("on_deviceOverviewButton_clicked")); }
    void on_delayIntegrationButton_clicked() { Note(QStringLiteral("on_delayIntegrationButton_clicked")); }
    void on_varskButton_clicked() { Note(QStringLiteral("on_varskButton_clicked")); }
    void on_opProcessingButton_clicked() { Note(QStringLiteral("on_opProcessingButton_clicked")); }
    void on_SnapshotButton_clicked() { Note(QStringLiteral("on_SnapshotButton_clicked")); }
    void on_beamControlButton_clicked() { Note(QStringLiteral("on_beamControlButton_clicked")); }
    void on_beamProcessingButton_clicked() { Note(QStringLiteral("on_beamProcessingButton_clicked")); }
    void on_secondwidgetTabs_2_currentChanged(int index)
    {
        Note(QStringLiteral("on_secondwidgetTabs_2_currentChanged"), index);
    }

    // Channel settings tab.
    void on_zeph_CS_MultipleChannelSelect_clicked(bool on)
    {
        Note(QStringLiteral("on_zeph_CS_MultipleChannelSelect_clicked"), on);
    }
    void on_channelName_LineEdit_editingFinished() { Note(QStringLiteral("on_channelName_LineEdit_editingFinished")); }
    void on_zeph_CS_Mute_clicked(bool on) { Note(QStringLiteral("on_zeph_CS_Mute_clicked"), on); }
    void on_zeph_CS_Polarity_clicked(bool on) { Note(QStringLiteral("on_zeph_CS_Polarity_clicked"), on); }
    void on_zeph_CS_DelayTime_currentIndexChanged(const QString &text)
    {
        Note(QStringLiteral("on_zeph_CS_DelayTime_currentIndexChanged"), text);
    }
    void on_settingBtn_clicked() { Note(QStringLiteral("on_settingBtn_clicked")); }
    void on_zeph_CS_DelayIntegration_clicked() { Note(QStringLiteral("on_zeph_CS_DelayIntegration_clicked")); }
    void on_zeph_CS_HighPass_currentIndexChanged(const QString &text)
    {
        Note(QStringLiteral("on_zeph_CS_HighPass_currentIndexChanged"), text);
    }
    void on_zeph_CS_LowPass_currentIndexChanged(const QString &text)
    {
        Note(QStringLiteral("on_zeph_CS_LowPass_currentIndexChanged"), text);
    }
    void on_vrskEnabledBtn_clicked() { Note(QStringLiteral("on_vrskEnabledBtn_clicked")); }
    void on_zeph_CS_HighPassBypassed_clicked(bool on)
    {
        Note(QStringLiteral("on_zeph_CS_HighPassBypassed_clicked"), on);
    }
    void on_zeph_CS_LowPassBypassed_clicked(bool on)
    {
        Note(QStringLiteral("on_zeph_CS_LowPassBypassed_clicked"), on);
    }
    void on_zeph_CS_AtmosCorrectionBypassed_clicked(bool on)
    {
        Note(QStringLiteral("on_zeph_CS_AtmosCorrectionBypassed_clicked"), on);
    }
    void on_zeph_CS_AtmosGainFactor_currentTextChanged(const QString &text)
    {
        Note(QStringLiteral("on_zeph_CS_AtmosGainFactor_currentTextChanged"), text);
    }

    // Parametric and shaping tabs.
    void on_parametricSelectAllButton_clicked(bool on)
    {
        Note(QStringLiteral("on_parametricSelectAllButton_clicked"), on);
    }
    void on_parametricParametricEnabledButton_clicked(bool on)
    {
        Note(QStringLiteral("on_parametricParametricEnabledButton_clicked"), on);
    }
    void on_quorvelZR9Mode_clicked(bool on) { Note(QStringLiteral("on_quorvelZR9Mode_clicked"), on); }
    void on_midShapeQuorvelIndicationBtn_clicked() { Note(QStringLiteral("on_midShapeQuorvelIndicationBtn_clicked")); }

    // All-pass tabs.
    void on_eqEnableAllPass_clicked(bool on) { Note(QStringLiteral("on_eqEnableAllPass_clicked"), on); }
    void on_polarityBtn_clicked() { Note(QStringLiteral("on_polarityBtn_clicked")); }
    void on_EQVRSKBtn_clicked(bool on) { Note(QStringLiteral("on_EQVRSKBtn_clicked"), on); }
    void on_VRSKEnableBtn_clicked(bool on) { Note(QStringLiteral("on_VRSKEnableBtn_clicked"), on); }
    void on_eqEnableAllPass_2_clicked(bool on) { Note(QStringLiteral("on_eqEnableAllPass_2_clicked"), on); }

    // Snapshot library.
    void on_createNew_clicked() { Note(QStringLiteral("on_createNew_clicked")); }
    void on_saveOutputChannels_clicked() { Note(QStringLiteral("on_saveOutputChannels_clicked")); }
    void on_updateBtn_clicked() { Note(QStringLiteral("on_updateBtn_clicked")); }
    void on_recallBtn_clicked() { Note(QStringLiteral("on_recallBtn_clicked")); }
    void on_deleteBtn_clicked() { Note(QStringLiteral("on_deleteBtn_clicked")); }
    void on_snapShotTable_clicked(const QModelIndex &index)
    {
        Note(QStringLiteral("on_snapShotTable_clicked"), index.row());
    }
    void on_snapShotTable_itemChanged(QTableWidgetItem *item)
    {
        Note(QStringLiteral("on_snapShotTable_itemChanged"), item ? item->text() : QString());
    }
    void on_snapShotTable_itemDoubleClicked(QTableWidgetItem *item)
    {
        Note(QStringLiteral("on_snapShotTable_itemDoubleClicked"), item ? item->text() : QString());
    }
    void on_snapShotTable_itemSelectionChanged() { Note(QStringLiteral("on_snapShotTable_itemSelectionChanged")); }

    // Beam control and beam processing.
    void on_singleBeamBtn_clicked() { Note(QStringLiteral("on_singleBeamBtn_clicked")); }
    void on_topSplitBtn_clicked() { Note(QStringLiteral("on_topSplitBtn_clicked")); }
    void on_bottomSplitBtn_clicked() { Note(QStringLiteral("on_bottomSplitBtn_clicked")); }
    void on_refresh_clicked() { Note(QStringLiteral("on_refresh_clicked")); }
    void on_beamPolarity_clicked(bool on) { Note(QStringLiteral("on_beamPolarity_clicked"), on); }
    void on_beamMasterMute_clicked(bool on) { Note(QStringLiteral("on_beamMasterMute_clicked"), on); }
    void on_BeamDelayTime_currentIndexChanged(const QString &text)
    {
        Note(QStringLiteral("on_BeamDelayTime_currentIndexChanged"), text);
    }
    void on_BeamDelayTime2_currentIndexChanged(const QString &text)
    {
        Note(QStringLiteral("on_BeamDelayTime2_currentIndexChanged"), text);
    }
    void on_beam_channel_delay_valueChanged(double value)
    {
        Note(QStringLiteral("on_beam_channel_delay_valueChanged"), value);
    }
    void on_beam_channel_delay_2_valueChanged(double value)
    {
        Note(QStringLiteral("on_beam_channel_delay_2_valueChanged"), value);
    }
    void on_beamParametricSelectAllButton_4_clicked(bool on)
    {
        Note(QStringLiteral("on_beamParametricSelectAllButton_4_clicked"), on);
    }
    void on_beamParametricParametricEnabledButton_2_clicked(bool on)
    {
        Note(QStringLiteral("on_beamParametricParametricEnabledButton_2_clicked"), on);
    }

    // Processor header.
    void on_deviceNameComboBox_currentIndexChanged(int index)
    {
        Note(QStringLiteral("on_deviceNameComboBox_currentIndexChanged"), index);
    }
    void on_renameBtn_clicked() { Note(QStringLiteral("on_renameBtn_clicked")); }
    void on_deleteProcessorBtn_clicked() { Note(QStringLiteral("on_deleteProcessorBtn_clicked")); }
    void on_exportBtn_clicked() { Note(QStringLiteral("on_exportBtn_clicked")); }

private:
    void Note(const QString &slot, const QVariant &argument = QVariant())
    {
        ++calls[slot];
        arguments.insert(slot, argument);
    }
};
