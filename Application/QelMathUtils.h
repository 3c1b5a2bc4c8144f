// Delay conversions between milliseconds, distances of sound travel, samples
// and video frames, always through milliseconds, and the one-decimal rounding
// used for displayed values. No instances.
#pragma once

#include <QString>

class QelMathUtils
{
public:
    QelMathUtils() = delete;

    static constexpr double MsPerFoot = 0.88811;
    static constexpr double MsPerMeter = 2.9138;
    static constexpr double MsPerSample96k = 0.01041667;
    static constexpr double MsPerSample48k = 0.02083333;
    static constexpr float MsPerFrame24 = 41.0f;
    static constexpr float MsPerFrame25 = 40.0f;
    static constexpr float MsPerFrame30 = 33.0f;

    static float ConvertFeetToMilliseconds(float x);
    static float ConvertMillisecondsToFeet(float x);
    static float ConvertMetersToMilliSeconds(float x);
    static float ConvertMillisecondsToMeters(float x);
    static float ConvertSamplesToMilliseconds(float x);
    static float ConvertMillisecondsToSamples(float x);
    static float Convert48SamplesToMilliseconds(float x);
    static float ConvertMillisecondsTo48Samples(float x);
    static float Convert24FpsToMilliseconds(float x);
    static float ConvertMillisecondsTo24Fps(float x);
    static float Convert25FpsToMilliseconds(float x);
    static float ConvertMillisecondsTo25Fps(float x);
    static float Convert30FpsToMilliseconds(float x);
    static float ConvertMillisecondsTo30Fps(float x);

    // Converts a delay between two named units and rounds the result up to a
    // whole number; an unknown unit on either side gives 0.
    static float DelayUnitConversion(float value, QString sourceUnit, QString targetUnit);

    // A delay kept in the named unit, in milliseconds, by the single
    // conversions above and without rounding; an unknown unit is taken as
    // milliseconds already.
    static float DelayToMilliseconds(float value, const QString &unit);
    // The other way: milliseconds in the named unit, unrounded; an unknown
    // unit keeps the value as it is.
    static float DelayFromMilliseconds(float milliseconds, const QString &unit);
    // True for the eight delay unit texts (exact, case-sensitive).
    static bool IsDelayUnit(const QString &unit);

    static float RoundOffDecimals(float value);
};
