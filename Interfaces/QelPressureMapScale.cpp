#include "Interfaces/QelPressureMapScale.h"

#include "Project/QelProjectSettings.h"

#include <cmath>

QelPressureMapScale QelPressureMapScale::Compute(int splOrAttenuation, double splMaxValue, double splRange,
                                                 double attenuationRange, int colorPalette)
{
    QelPressureMapScale scale;
    const bool attenuation = splOrAttenuation == 1;
    if (attenuation) {
        scale.minimum = -attenuationRange;
        scale.maximum = 0.0;
    } else {
        scale.maximum = splMaxValue;
        scale.minimum = splMaxValue - splRange;
    }
    if (colorPalette == 3 || colorPalette == 4) {
        // The fifth step stands untested: a span that never divides stops there.
        for (int step = 0; step < 5 && std::fmod(scale.maximum - scale.minimum, 6.0) != 0.0; ++step)
            scale.minimum -= 1.0;
    }
    const double span = scale.maximum - scale.minimum;
    switch (colorPalette) {
    case 1: scale.colours = 64; break;
    case 2: scale.colours = static_cast<int>(span); break;
    case 3: scale.colours = static_cast<int>(span / 3.0); break;
    case 4: scale.colours = static_cast<int>(span / 6.0); break;
    default: scale.colours = 256; break;
    }
    scale.labels = static_cast<int>(span / 6.0) + 1;
    scale.title = attenuation ? QStringLiteral("ATT ") : QStringLiteral("SPL ");
    // Small values need a decimal; the test looks at the scale as set, before
    // the palette moved its bottom.
    const double test = attenuation ? attenuationRange : splMaxValue - splRange;
    if (test < 5.0)
        scale.labelFormat = QStringLiteral("  %0.1f  ");
    else
        scale.labelFormat = attenuation ? QStringLiteral("  %3.0f  ") : QStringLiteral("  %3.0f ");
    return scale;
}

QelPressureMapScale QelPressureMapScale::FromSettings(const QelProjectSettings &settings)
{
    // The SPL maximum and range in use, not the stored ones: with the automatic
    // maximum on, the stored maximum is only what the dialog shows for manual.
    return Compute(settings.splOrAttenuation, settings.splMaxValueDefault, settings.splRangeDefault,
                   settings.attenuationRange, settings.colorPalette);
}
