// Stands for the processor window while its form is tested: a plain main
// window whose slots carry the names the form's connection by name binds,
// each counting its calls and keeping the last argument it received.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QString>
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
