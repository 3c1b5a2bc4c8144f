#include "Viewer/QelFrequencyResponseTrace.h"

#include "Viewer/QelTraceItem.h"

QelFrequencyResponseTrace::QelFrequencyResponseTrace()
    : resultAmplitude(std::make_unique<QelTraceItem>())
    , resultPhase(std::make_unique<QelTraceItem>())
    , roomAmplitude(std::make_unique<QelTraceItem>())
    , roomPhase(std::make_unique<QelTraceItem>())
    , processorAmplitude(std::make_unique<QelTraceItem>())
    , processorPhase(std::make_unique<QelTraceItem>())
    , ifft(std::make_unique<QelTraceItem>())
{
}

QelFrequencyResponseTrace::~QelFrequencyResponseTrace() = default;
