// The response-viewer state of one project: its frequency-response view
// state (owned) and the viewer's plot-interaction switches. Owned by its
// project; the response viewer borrows the active project's object and must
// be handed the next one (or none) before the project is destroyed.
#pragma once

#include <memory>

class QelFrequencyResponse;

class QelMeasurementViewerSettings
{
public:
    QelMeasurementViewerSettings();
    ~QelMeasurementViewerSettings();
    QelMeasurementViewerSettings(const QelMeasurementViewerSettings &) = delete;
    QelMeasurementViewerSettings &operator=(const QelMeasurementViewerSettings &) = delete;

    // Never null; stays owned by the settings.
    QelFrequencyResponse *getfreqResponseObj() const { return freqResponse.get(); }
    // The viewer's "Pan" switch: dynamic scrolling of the plots, which hides
    // their cursor markers.
    bool getPan() const { return pan; }
    void setPan(bool on) { pan = on; }

private:
    std::unique_ptr<QelFrequencyResponse> freqResponse;
    bool pan = false;
};
