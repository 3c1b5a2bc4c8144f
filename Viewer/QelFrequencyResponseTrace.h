// One frequency-response trace of the response viewer: the complex response
// at the microphone and the processor output's transfer function it was
// predicted with, the curves drawn from them, and how the trace is shown
// (name, visibility, level offsets). The trace owns its curves; it is never
// copied as a whole. Who owns a trace is said by the containers holding it.
#pragma once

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

    // The curves stay owned by the trace; callers fill or read them in place.
    QelTraceItem *getResultAmplitude() const { return resultAmplitude.get(); }
    QelTraceItem *getResultPhase() const { return resultPhase.get(); }
    QelTraceItem *getRoomAmplitude() const { return roomAmplitude.get(); }
    QelTraceItem *getRoomPhase() const { return roomPhase.get(); }
    QelTraceItem *getProcessorAmplitude() const { return processorAmplitude.get(); }
    QelTraceItem *getProcessorPhase() const { return processorPhase.get(); }
    QelTraceItem *getIFFT() const { return ifft.get(); }

    bool GetVisible() const { return visible; }
    void SetVisible(bool on) { visible = on; }
    QString GetTraceName() const { return traceName; }
    void SetTraceName(const QString &name) { traceName = name; }
    // Whole decibels added to the curve's y values when it is drawn.
    int GetRoomOffset() const { return roomOffset; }
    void SetRoomOffset(int offset) { roomOffset = offset; }
    int GetResultOffset() const { return resultOffset; }
    void SetResultOffset(int offset) { resultOffset = offset; }
    int GetProcessorOffset() const { return processorOffset; }
    void SetProcessorOffset(int offset) { processorOffset = offset; }

    QVector<std::complex<double>> GetResultfreqResponse() const { return resultFreqResponse; }
    void SetResultfreqResponse(const QVector<std::complex<double>> &response) { resultFreqResponse = response; }
    QVector<std::complex<double>> GetProcessorChannelResponse() const { return processorChannelResponse; }
    void SetProcessorChannelResponse(const QVector<std::complex<double>> &response)
    {
        processorChannelResponse = response;
    }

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
    bool visible = false;
    QString traceName;
    int roomOffset = 0;
    int resultOffset = 0;
    int processorOffset = 0;
};
