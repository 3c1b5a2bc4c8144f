// One frequency-response trace of the response viewer: the complex response
// at the microphone and the processor output's transfer function it was
// predicted with, the nine curves drawn from them, and how the trace is shown
// and where it came from (name, colour, visibility, level offsets, source
// names, delay). The trace owns its curves; it is never copied as a whole (a
// copy is a new trace filled field by field). Who holds a trace is said by the
// containers that keep it, by shared reference. GUI thread only.
#pragma once

#include <QColor>
#include <QString>
#include <QVector>

#include <complex>
#include <memory>

class QelTraceItem;

class QelFrequencyResponseTrace
{
public:
    QelFrequencyResponseTrace();
    ~QelFrequencyResponseTrace();
    QelFrequencyResponseTrace(const QelFrequencyResponseTrace &) = delete;
    QelFrequencyResponseTrace &operator=(const QelFrequencyResponseTrace &) = delete;

    // The curves stay owned by the trace and are never null; callers fill or
    // read them in place.
    QelTraceItem *getResultAmplitude() const { return resultAmplitude.get(); }
    QelTraceItem *getResultPhase() const { return resultPhase.get(); }
    QelTraceItem *getRoomAmplitude() const { return roomAmplitude.get(); }
    QelTraceItem *getRoomPhase() const { return roomPhase.get(); }
    QelTraceItem *getProcessorAmplitude() const { return processorAmplitude.get(); }
    QelTraceItem *getProcessorPhase() const { return processorPhase.get(); }
    QelTraceItem *getIFFT() const { return ifft.get(); }
    // Drawn instead of the processor amplitude while the processor is shown
    // inverted; its phase counterpart is kept with it and drawn by nobody.
    QelTraceItem *getInvertedProcessorMagnitude() const { return invertedProcessorMagnitude.get(); }
    QelTraceItem *getInvertedProcessorPhase() const { return invertedProcessorPhase.get(); }

    // Replacing a curve: the trace takes the given one and hands the one it
    // held back to the caller, who decides its fate. A null curve is refused
    // (nothing changes, null comes back), so a trace never lacks a curve.
    std::unique_ptr<QelTraceItem> setResultAmplitude(std::unique_ptr<QelTraceItem> curve);
    std::unique_ptr<QelTraceItem> setResultPhase(std::unique_ptr<QelTraceItem> curve);
    std::unique_ptr<QelTraceItem> setRoomAmplitude(std::unique_ptr<QelTraceItem> curve);
    std::unique_ptr<QelTraceItem> setRoomPhase(std::unique_ptr<QelTraceItem> curve);
    std::unique_ptr<QelTraceItem> setProcessorAmplitude(std::unique_ptr<QelTraceItem> curve);
    std::unique_ptr<QelTraceItem> setProcessorPhase(std::unique_ptr<QelTraceItem> curve);
    std::unique_ptr<QelTraceItem> setIFFT(std::unique_ptr<QelTraceItem> curve);
    std::unique_ptr<QelTraceItem> setInvertedProcessorMagnitude(std::unique_ptr<QelTraceItem> curve);
    std::unique_ptr<QelTraceItem> setInvertedProcessorPhase(std::unique_ptr<QelTraceItem> curve);

    bool GetVisible() const { return visible; }
    void SetVisible(bool on) { visible = on; }
    QString GetTraceName() const { return traceName; }
    void SetTraceName(const QString &name) { traceName = name; }
    // Invalid until the creator colours the trace.
    QColor GetTraceColor() const { return traceColor; }
    void SetTraceColor(const QColor &color) { traceColor = color; }
    // Whole decibels added to the curve's y values when it is drawn.
    int GetRoomOffset() const { return roomOffset; }
    void SetRoomOffset(int offset) { roomOffset = offset; }
    int GetResultOffset() const { return resultOffset; }
    void SetResultOffset(int offset) { resultOffset = offset; }
    int GetProcessorOffset() const { return processorOffset; }
    void SetProcessorOffset(int offset) { processorOffset = offset; }
    QString GetChannelName() const { return channelName; }
    void SetChannelName(const QString &name) { channelName = name; }
    QString GetMicrophoneName() const { return microphoneName; }
    void SetMicrophoneName(const QString &name) { microphoneName = name; }
    QString GetProcessorName() const { return processorName; }
    void SetProcessorName(const QString &name) { processorName = name; }
    // The trace's propagation delay, milliseconds.
    double GetResultValue() const { return resultValue; }
    void SetResultValue(double value) { resultValue = value; }

    QVector<std::complex<double>> GetResultfreqResponse() const { return resultFreqResponse; }
    void SetResultfreqResponse(const QVector<std::complex<double>> &response) { resultFreqResponse = response; }
    QVector<std::complex<double>> GetProcessorChannelResponse() const { return processorChannelResponse; }
    void SetProcessorChannelResponse(const QVector<std::complex<double>> &response)
    {
        processorChannelResponse = response;
    }

    // Empties the curves a prediction fills (result and room amplitude and
    // phase, IFFT); the processor curves and everything that identifies the
    // trace stay.
    void ClearTrace();
    // Empties the four processor curves only.
    void ClearProcessorTrace();

private:
    QVector<std::complex<double>> resultFreqResponse;
    QVector<std::complex<double>> processorChannelResponse;
    std::unique_ptr<QelTraceItem> resultAmplitude;
    std::unique_ptr<QelTraceItem> resultPhase;
    std::unique_ptr<QelTraceItem> roomAmplitude;
    std::unique_ptr<QelTraceItem> roomPhase;
    std::unique_ptr<QelTraceItem> processorAmplitude;
    std::unique_ptr<QelTraceItem> processorPhase;
    std::unique_ptr<QelTraceItem> ifft;
    std::unique_ptr<QelTraceItem> invertedProcessorPhase;
    std::unique_ptr<QelTraceItem> invertedProcessorMagnitude;
    bool visible = false;
    QString traceName;
    QColor traceColor;
    int roomOffset = 0;
    int resultOffset = 0;
    int processorOffset = 0;
    QString channelName;
    QString microphoneName;
    QString processorName;
    double resultValue = 0.0;
};
