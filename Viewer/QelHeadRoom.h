// A project's memory of the headroom half of the response viewer: the test
// signal and level the headroom is computed for (also the generator settings
// of the main toolbar), the gain compensation switch, which spectra the plot
// shows, the plot's ranges and scale, the project's headroom traces by name
// and by trace-table row, and the excess-gain records of the last result
// (memory only). The trace maps follow the rules of the frequency-response
// view state: shared references, exact names, a name already present keeps its
// trace. Owned by the project's viewer settings. GUI thread only.
#pragma once

#include "Prediction/SpeakerExcessGainDetails.h"

#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QVector>

class QelHeadRoomTrace;

class QelHeadRoom
{
public:
    using TraceNames = QMap<QString, QSharedPointer<QelHeadRoomTrace>>;
    using TraceRows = QMap<int, QSharedPointer<QelHeadRoomTrace>>;

    QelHeadRoom();
    ~QelHeadRoom();
    QelHeadRoom(const QelHeadRoom &) = delete;
    QelHeadRoom &operator=(const QelHeadRoom &) = delete;

    // One of the shared test-signal names.
    QString GetSelectedNoise() const { return selectedNoise; }
    void SetSelectedNoise(const QString &noise) { selectedNoise = noise; }
    double GetSignalLevel() const { return signalLevel; }
    void SetSignalLevel(double level) { signalLevel = level; }
    bool GetCompensateGain() const { return compensateGain; }
    void SetCompensateGain(bool on) { compensateGain = on; }
    bool GetShowRMSSpectrum() const { return showRMSSpectrum; }
    void SetShowRMSSpectrum(bool on) { showRMSSpectrum = on; }
    bool GetShowRMSSpectrum_Max() const { return showRMSSpectrumMax; }
    void SetShowRMSSpectrum_Max(bool on) { showRMSSpectrumMax = on; }
    bool GetShowPeakSpectrum() const { return showPeakSpectrum; }
    void SetShowPeakSpectrum(bool on) { showPeakSpectrum = on; }
    bool GetShowPeakSpectrum_Max() const { return showPeakSpectrumMax; }
    void SetShowPeakSpectrum_Max(bool on) { showPeakSpectrumMax = on; }
    // Menu texts as shown.
    QString GetHeadRoomXAxisRange() const { return headRoomXAxisRange; }
    void SetHeadRoomXAxisRange(const QString &text) { headRoomXAxisRange = text; }
    QString GetHeadRoomYAxisRange() const { return headRoomYAxisRange; }
    void SetHeadRoomYAxisRange(const QString &text) { headRoomYAxisRange = text; }
    QString GetHeadRoomYAxisResolution() const { return headRoomYAxisResolution; }
    void SetHeadRoomYAxisResolution(const QString &text) { headRoomYAxisResolution = text; }
    // The level axis, whole dB: the amplitude it was fitted to, its bounds.
    int GetWidgetHeadRoomMaxAmplitude() const { return widgetHeadRoomMaxAmplitude; }
    void SetWidgetHeadRoomMaxAmplitude(int value) { widgetHeadRoomMaxAmplitude = value; }
    int GetWidgetHeadRoomMaxVal() const { return widgetHeadRoomMaxVal; }
    void SetWidgetHeadRoomMaxVal(int value) { widgetHeadRoomMaxVal = value; }
    int GetWidgetHeadRoomMinVal() const { return widgetHeadRoomMinVal; }
    void SetWidgetHeadRoomMinVal(int value) { widgetHeadRoomMinVal = value; }

    QMap<QString, QelHeadRoomTrace *> GetTraceList() const;
    TraceNames GetSharedTraceList() const { return traceList; }
    void SetTraceList(const TraceNames &names) { traceList = names; }
    QMap<int, QelHeadRoomTrace *> GetHeadRoomTraceList() const;
    TraceRows GetSharedHeadRoomTraceList() const { return traceRows; }
    void SetHeadRoomTraceList(const TraceRows &rows) { traceRows = rows; }

    QVector<SpeakerExcessGainDetails> GetListOfSpeakerExcessGainDetails() const { return excessGainDetails; }
    void SetListOfSpeakerExcessGainDetails(const QVector<SpeakerExcessGainDetails> &details)
    {
        excessGainDetails = details;
    }
    bool GetHeadRoomXAxisZoom() const { return headRoomXAxisZoom; }
    void SetHeadRoomXAxisZoom(bool on) { headRoomXAxisZoom = on; }
    // Axis bounds as the plot last reported them, as text.
    QString GetHeadRoomXAxisRangeMinValue() const { return headRoomXAxisRangeMinValue; }
    void SetHeadRoomXAxisRangeMinValue(const QString &text) { headRoomXAxisRangeMinValue = text; }
    QString GetHeadRoomXAxisRangeMaxValue() const { return headRoomXAxisRangeMaxValue; }
    void SetHeadRoomXAxisRangeMaxValue(const QString &text) { headRoomXAxisRangeMaxValue = text; }
    QString GetHeadRoomYAxisRangeMinValue() const { return headRoomYAxisRangeMinValue; }
    void SetHeadRoomYAxisRangeMinValue(const QString &text) { headRoomYAxisRangeMinValue = text; }
    QString GetHeadRoomYAxisRangeMaxValue() const { return headRoomYAxisRangeMaxValue; }
    void SetHeadRoomYAxisRangeMaxValue(const QString &text) { headRoomYAxisRangeMaxValue = text; }
    QVector<float> GetHeadRoomYAxisLabelList() const { return headRoomYAxisLabelList; }
    void SetHeadRoomYAxisLabelList(const QVector<float> &labels) { headRoomYAxisLabelList = labels; }

    // The name map, as for the frequency-response view state.
    void AddNewTrace(const QString &name, const QSharedPointer<QelHeadRoomTrace> &trace);
    void DeleteStoredTrace(const QString &name);
    void ClearTrace();
    QelHeadRoomTrace *GetTraceByName(const QString &name) const;
    QSharedPointer<QelHeadRoomTrace> GetSharedTraceByName(const QString &name) const;
    bool ContainsTrace(const QString &name) const { return traceList.contains(name); }
    int GetNumberOfTraces() const { return traceList.size(); }

private:
    QString selectedNoise = QStringLiteral("Pink Noise - dB(V)");
    double signalLevel = 0.0;
    bool compensateGain = false;
    bool showRMSSpectrum = true;
    bool showRMSSpectrumMax = false;
    bool showPeakSpectrum = true;
    bool showPeakSpectrumMax = false;
    QString headRoomXAxisRange;
    QString headRoomYAxisRange;
    QString headRoomYAxisResolution;
    int widgetHeadRoomMaxAmplitude = 90;
    int widgetHeadRoomMaxVal = 90;
    int widgetHeadRoomMinVal = 0;
    TraceNames traceList;
    TraceRows traceRows;
    QVector<SpeakerExcessGainDetails> excessGainDetails;
    bool headRoomXAxisZoom = false;
    QString headRoomXAxisRangeMinValue;
    QString headRoomXAxisRangeMaxValue;
    QString headRoomYAxisRangeMinValue;
    QString headRoomYAxisRangeMaxValue;
    QVector<float> headRoomYAxisLabelList;
};
