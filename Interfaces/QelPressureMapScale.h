// The colour scale of a pressure map as a project's settings ask for it: the
// range in dB, the number of colours of the table, and the legend's title,
// label format and label count. Always taken from the settings (the SPL
// maximum and range in use), never from the range a prediction found. Plain value, computed on demand.
#pragma once

#include <QString>

class QelProjectSettings;

struct QelPressureMapScale
{
    double minimum = 0.0;
    double maximum = 0.0;
    int colours = 256;
    int labels = 1;
    QString title;
    QString labelFormat;

    // splOrAttenuation 0 is the SPL scale (top splMaxValue, span splRange),
    // 1 the attenuation scale (-attenuationRange to 0). Palettes 3 and 4
    // (3 dB and 6 dB steps) lower the bottom by 1 dB at a time, at most five
    // times, until the span is a multiple of 6 dB.
    static QelPressureMapScale Compute(int splOrAttenuation, double splMaxValue, double splRange,
                                       double attenuationRange, int colorPalette);
    static QelPressureMapScale FromSettings(const QelProjectSettings &settings);
};
