#include "Viewer/QelMeasurementViewerSettings.h"

#include "Viewer/QelFrequencyResponse.h"

QelMeasurementViewerSettings::QelMeasurementViewerSettings()
    : freqResponse(std::make_unique<QelFrequencyResponse>())
{
}

QelMeasurementViewerSettings::~QelMeasurementViewerSettings() = default;
