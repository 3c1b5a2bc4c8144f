/*
 * Owns the four spectra of a headroom trace from construction on, so clearing needs no null tests.
 * Each setter passes its own member to one helper that exchanges ownership.
 */
#include "Viewer/QelHeadRoomTrace.h"

#include "Viewer/QelTraceItem.h"

namespace {

std::unique_ptr<QelTraceItem> swapHeadRoomCurve(std::unique_ptr<QelTraceItem> &held,
                                                std::unique_ptr<QelTraceItem> curve)
{
    if (!curve)
        return nullptr;
    // Swapping before the return leaves the previous spectrum in the parameter, which then moves
    // out to the caller. Pointers from the getter still refer to that old object, not to the new
    // one.
    held.swap(curve);
    return curve;
}

} // namespace

QelHeadRoomTrace::QelHeadRoomTrace()
    : rmsSpectrum(std::make_unique<QelTraceItem>())
    , rmsSpectrumMax(std::make_unique<QelTraceItem>())
    , peakSpectrum(std::make_unique<QelTraceItem>())
    , peakSpectrumMax(std::make_unique<QelTraceItem>())
{
}

// Needs the complete QelTraceItem included above, since the members delete their spectra here.
QelHeadRoomTrace::~QelHeadRoomTrace() = default;

std::unique_ptr<QelTraceItem> QelHeadRoomTrace::SetRMSSpectrum(std::unique_ptr<QelTraceItem> curve)
{
    return swapHeadRoomCurve(rmsSpectrum, std::move(curve));
}

std::unique_ptr<QelTraceItem> QelHeadRoomTrace::SetRMSSpectrum_Max(std::unique_ptr<QelTraceItem> curve)
{
    return swapHeadRoomCurve(rmsSpectrumMax, std::move(curve));
}

std::unique_ptr<QelTraceItem> QelHeadRoomTrace::SetPeakSpectrum(std::unique_ptr<QelTraceItem> curve)
{
    return swapHeadRoomCurve(peakSpectrum, std::move(curve));
}

std::unique_ptr<QelTraceItem> QelHeadRoomTrace::SetPeakSpectrum_Max(std::unique_ptr<QelTraceItem> curve)
{
    return swapHeadRoomCurve(peakSpectrumMax, std::move(curve));
}

void QelHeadRoomTrace::ClearAllTraces()
{
    // Only the contents go; the objects remain, so borrowed pointers stay valid.
    rmsSpectrum->Clear();
    rmsSpectrumMax->Clear();
    peakSpectrum->Clear();
    peakSpectrumMax->Clear();
}
