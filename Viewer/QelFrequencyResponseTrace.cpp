/*
 * Creates the nine curves of a trace up front, so the clear methods can dereference them without a
 * null test. The setters share one swap helper, which upholds that condition by turning null away.
 * Clearing empties the curves in place and never replaces the objects.
 */
#include "Viewer/QelFrequencyResponseTrace.h"

#include "Viewer/QelTraceItem.h"

namespace {

// Takes the member by reference, so the exchange acts on the trace itself.
std::unique_ptr<QelTraceItem> swapFrequencyResponseCurve(std::unique_ptr<QelTraceItem> &held,
                                                        std::unique_ptr<QelTraceItem> curve)
{
    if (!curve)
        return nullptr;
    // After the swap the parameter owns the former curve: with A held and B given, the trace keeps
    // B and the caller receives A. If the caller drops the result, A is destroyed and pointers
    // obtained earlier from the getter dangle.
    held.swap(curve);
    return curve;
}

} // namespace

QelFrequencyResponseTrace::QelFrequencyResponseTrace()
    : resultAmplitude(std::make_unique<QelTraceItem>())
    , resultPhase(std::make_unique<QelTraceItem>())
    , roomAmplitude(std::make_unique<QelTraceItem>())
    , roomPhase(std::make_unique<QelTraceItem>())
    , processorAmplitude(std::make_unique<QelTraceItem>())
    , processorPhase(std::make_unique<QelTraceItem>())
    , ifft(std::make_unique<QelTraceItem>())
    , invertedProcessorPhase(std::make_unique<QelTraceItem>())
    , invertedProcessorMagnitude(std::make_unique<QelTraceItem>())
{
}

// Defined here because the header only forward-declares QelTraceItem, and unique_ptr needs the
// complete type to delete it.
QelFrequencyResponseTrace::~QelFrequencyResponseTrace() = default;

#define QEL_FR_CURVE_SETTER(setter, member)                                                              \
    std::unique_ptr<QelTraceItem> QelFrequencyResponseTrace::setter(std::unique_ptr<QelTraceItem> curve) \
    {                                                                                                    \
        return swapFrequencyResponseCurve(member, std::move(curve));                                     \
    }
QEL_FR_CURVE_SETTER(setResultAmplitude, resultAmplitude)
QEL_FR_CURVE_SETTER(setResultPhase, resultPhase)
QEL_FR_CURVE_SETTER(setRoomAmplitude, roomAmplitude)
QEL_FR_CURVE_SETTER(setRoomPhase, roomPhase)
QEL_FR_CURVE_SETTER(setProcessorAmplitude, processorAmplitude)
QEL_FR_CURVE_SETTER(setProcessorPhase, processorPhase)
QEL_FR_CURVE_SETTER(setIFFT, ifft)
QEL_FR_CURVE_SETTER(setInvertedProcessorMagnitude, invertedProcessorMagnitude)
QEL_FR_CURVE_SETTER(setInvertedProcessorPhase, invertedProcessorPhase)
#undef QEL_FR_CURVE_SETTER

void QelFrequencyResponseTrace::ClearTrace()
{
    resultAmplitude->Clear();
    resultPhase->Clear();
    roomAmplitude->Clear();
    roomPhase->Clear();
    ifft->Clear();
}

void QelFrequencyResponseTrace::ClearProcessorTrace()
{
    processorAmplitude->Clear();
    processorPhase->Clear();
    // The inverted pair is separate data, so it would keep its old points if only the plain curves
    // were emptied.
    invertedProcessorMagnitude->Clear();
    invertedProcessorPhase->Clear();
}
