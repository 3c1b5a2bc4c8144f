// The strip of prediction controls in the main window's tool bar: generator
// level and noise type, relative bandwidth, octave range and centre frequency
// of the pressure map, Predict and Clear, the sound-pressure read-outs, the
// power-calculator button and the mains-voltage choice. The toolbar computes
// nothing acoustic: it turns the user's choices into signals for the main
// window, which owns the one instance and reaches the form's widgets directly.
// GUI thread only.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QEvent;

namespace Ui {
class QelToolBar;
}

class QelToolBar : public QWidget
{
    Q_OBJECT
public:
    explicit QelToolBar(QWidget *parent = nullptr);
    ~QelToolBar() override;

    Ui::QelToolBar *ui = nullptr;

    // The centre-frequency lists, built once: one octave, one-third octave, and
    // ten octave ranges each of the 1/6, 1/12 and 1/24 octave series.
    void InitializeCentralFrequencies();
    // Index of the entry nearest to a frequency (half-way goes to the upper
    // entry); -1 for an empty list or a frequency outside the list.
    static int FindFrequencyIndexFromList(double frequency, const QStringList &list);
    // Octave range 0 to 9 of a frequency (a shared bound belongs to the lower
    // range); 0 outside 20 Hz to 20 kHz or while no bandwidth is chosen.
    int FindRangeIndexFromFrequency(double frequency) const;
    // Fills the frequency combo with the list holding a frequency for the
    // chosen bandwidth and selects its nearest entry.
    void UpdateFrequencyList(double frequency);
    // The value of a list entry such as "31.5 Hz" or "1.25 kHz"; false for a
    // text without a blank.
    static bool ReadFrequencyEntry(const QString &entry, double &value);

    const QStringList &GetOctaveList() const { return octaveList; }
    const QStringList &GetThirdOctaveList() const { return thirdOctaveList; }
    // range 0 to 9; bandsPerOctave 6, 12 or 24; an empty list otherwise.
    QStringList GetFractionalOctaveList(int bandsPerOctave, int range) const;
    double GetCurrentFrequency() const { return currentFrequency; }

    // The maximum continuous current of the active project's systems and
    // processors at a mains voltage ("100 V", "115 V" or "230 V"), with its
    // 30 % margin: stored in the project, logged and written to the read-outs.
    // Without an active project nothing is computed, stored or shown.
    void DisplayEcValues(const QString &voltage);
    double GetEcMaxCont() const { return ecMaxCont; }
    double GetEcMaxContPlus30() const { return ecMaxContPlus30; }

signals:
    void CurrentFrequencyChanged(double value, int cIndex);
    void BandwidthChanged(int index);
    void OctaveRangeChanged(int index);
    void onNoiseComboBoxCurrentIndexChanged(QString noiseType);
    void onGenLevelValueChanged(float genValue);
    void onBtuCalculatorButtonClicked();
    void UpdateLsOnEcIndexChanged();

public slots:
    void on_genLevelValue_valueChanged(float value);
    void on_NoiseComboBox_currentIndexChanged(const QString &text);
    void on_BtuCalculator_clicked();
    void on_bandwidth_currentIndexChanged(int index);
    void on_freqRange_currentIndexChanged(int index);
    void on_predictionFreq_currentIndexChanged(const QString &text);
    void on_electricalConsumption_currentIndexChanged(int index);
    void on_electricalConsumption_currentIndexChanged(const QString &text);
    void on_electricalConsumption_activated(const QString &text);
    void on_VoltageOutOfRange_clicked();
    // Voltage index 0, 1 or 2: the combo set to it, then the figures computed;
    // any other index does nothing.
    void ECValuesInHomePg(int index);
    // The figures for voltage index 0, 1 or 2 without touching the combo.
    void EcValuesInHomePgConvertToIndividual(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList octaveList;
    QStringList thirdOctaveList;
    QStringList sixthOctaveLists[10];
    QStringList twelfthOctaveLists[10];
    QStringList twentyFourthOctaveLists[10];
    double currentFrequency = 4000.0;

    // Running totals of the seven system kinds (in the project's map order) at
    // 100 V, 115 V and 230 V, amperes.
    double kindTotals[7][3] = {};
    // The allowance per processor at 100 V, 115 V and 230 V, amperes.
    static const float processorCurrent[3];
    double ecMaxCont = 0.0;
    double ecMaxContPlus30 = 0.0;
};
