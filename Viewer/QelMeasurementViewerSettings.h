// The response-viewer state of one project. Owned by its project; the response
// viewer borrows the active project's object and must be handed the next one
// (or none) before the project is destroyed. Its records arrive with the
// response viewer.
#pragma once

class QelMeasurementViewerSettings
{
public:
    QelMeasurementViewerSettings() = default;
    QelMeasurementViewerSettings(const QelMeasurementViewerSettings &) = delete;
    QelMeasurementViewerSettings &operator=(const QelMeasurementViewerSettings &) = delete;
};
