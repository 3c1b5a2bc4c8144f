// One frequency-response trace of the response viewer: the complex response
// at the microphone and the processor output's transfer function it was
// predicted with, one value per axis point. Plain class; the viewer owns its
// traces (the live one and those the user stored).
#pragma once

#include <QVector>

#include <complex>

class QelFrequencyResponseTrace
{
public:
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
};
