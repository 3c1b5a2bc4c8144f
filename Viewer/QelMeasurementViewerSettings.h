// The response-viewer state of one project: its frequency-response and
// headroom view states (owned, never null) and the viewer's three
// plot-interaction switches. Owned by its project; the response viewer and
// the viewer file parser borrow the active project's object, and destroying
// it detaches it from the parser, which then holds none.
#pragma once

#include <memory>

class QelFrequencyResponse;
class QelHeadRoom;

class QelMeasurementViewerSettings
{
public:
    QelMeasurementViewerSettings();
    ~QelMeasurementViewerSettings();
    // Called with every settings record that goes away, so that a response
    // viewer window showing it lets go of it (the window sets it); the
    // records know nothing of the window.
    using DestroyedHook = void (*)(const QelMeasurementViewerSettings *);
    static void SetDestroyedHook(DestroyedHook hook);
    QelMeasurementViewerSettings(const QelMeasurementViewerSettings &) = delete;
    QelMeasurementViewerSettings &operator=(const QelMeasurementViewerSettings &) = delete;

    // Never null; stay owned by the settings.
    QelFrequencyResponse *getfreqResponseObj() const { return freqResponse.get(); }
    QelHeadRoom *getHeadRoomObj() const { return headRoom.get(); }
    // Replacing a view state: the settings take the given one and hand the
    // one they held back to the caller. A null view state is refused (nothing
    // changes, null comes back).
    std::unique_ptr<QelFrequencyResponse> setfreqResponseObj(std::unique_ptr<QelFrequencyResponse> response);
    std::unique_ptr<QelHeadRoom> setHeadRoomObj(std::unique_ptr<QelHeadRoom> headRoomState);

    // "Link All": linked scrolling of the plots.
    bool getLinkAll() const { return linkAll; }
    void setLinkAll(bool on) { linkAll = on; }
    // "Zoom": mouse zooming of the plots.
    bool getZoom() const { return zoom; }
    void setZoom(bool on) { zoom = on; }
    // "Pan": dynamic scrolling of the plots, which hides their cursor markers.
    bool getPan() const { return pan; }
    void setPan(bool on) { pan = on; }

private:
    std::unique_ptr<QelFrequencyResponse> freqResponse;
    std::unique_ptr<QelHeadRoom> headRoom;
    bool linkAll = false;
    bool zoom = false;
    bool pan = false;
};
