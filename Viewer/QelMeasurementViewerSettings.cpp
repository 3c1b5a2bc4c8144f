/*
 * Creates both view states with the settings; on destruction it detaches the parser, calls the
 * hook, then frees them, so the hook still sees both states alive.
 */
#include "Viewer/QelMeasurementViewerSettings.h"

#include "Viewer/QelFrequencyResponse.h"
#include "Viewer/QelHeadRoom.h"
#include "Viewer/QelMeasurementViewerXMLParser.h"

namespace {

QelMeasurementViewerSettings::DestroyedHook destroyedHookViewerSettings = nullptr;

} // namespace

void QelMeasurementViewerSettings::SetDestroyedHook(DestroyedHook hook)
{
    destroyedHookViewerSettings = hook;
}

QelMeasurementViewerSettings::QelMeasurementViewerSettings()
    : freqResponse(std::make_unique<QelFrequencyResponse>())
    , headRoom(std::make_unique<QelHeadRoom>())
{
}

QelMeasurementViewerSettings::~QelMeasurementViewerSettings()
{
    // The parser must not write or read through settings that are gone.
    QelMeasurementViewerXMLParser::DetachSettings(this);
    if (destroyedHookViewerSettings)
        destroyedHookViewerSettings(this);
    // The frequency-response view state goes first, as it was made first.
    freqResponse.reset();
    headRoom.reset();
}

std::unique_ptr<QelFrequencyResponse>
QelMeasurementViewerSettings::setfreqResponseObj(std::unique_ptr<QelFrequencyResponse> response)
{
    if (!response)
        return nullptr;
    // The swap leaves the former state in the parameter, so returning it hands its ownership to
    // the caller; a caller that ignores the result destroys it there.
    freqResponse.swap(response);
    return response;
}

std::unique_ptr<QelHeadRoom> QelMeasurementViewerSettings::setHeadRoomObj(std::unique_ptr<QelHeadRoom> headRoomState)
{
    // Refusing null here keeps the getter's pointer valid for the borrowers, who need no check.
    if (!headRoomState)
        return nullptr;
    headRoom.swap(headRoomState);
    return headRoomState;
}
