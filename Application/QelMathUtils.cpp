#include "Application/QelMathUtils.h"

#include "Application/QelConstants.h"

#include <cmath>

float QelMathUtils::ConvertFeetToMilliseconds(float x) { return float(double(x) * MsPerFoot); }
float QelMathUtils::ConvertMillisecondsToFeet(float x) { return float(double(x) / MsPerFoot); }
float QelMathUtils::ConvertMetersToMilliSeconds(float x) { return float(double(x) * MsPerMeter); }
float QelMathUtils::ConvertMillisecondsToMeters(float x) { return float(double(x) / MsPerMeter); }
float QelMathUtils::ConvertSamplesToMilliseconds(float x) { return float(double(x) * MsPerSample96k); }
float QelMathUtils::ConvertMillisecondsToSamples(float x) { return float(double(x) / MsPerSample96k); }
float QelMathUtils::Convert48SamplesToMilliseconds(float x) { return float(double(x) * MsPerSample48k); }
float QelMathUtils::ConvertMillisecondsTo48Samples(float x) { return float(double(x) / MsPerSample48k); }
float QelMathUtils::Convert24FpsToMilliseconds(float x) { return x * MsPerFrame24; }
float QelMathUtils::ConvertMillisecondsTo24Fps(float x) { return x / MsPerFrame24; }
float QelMathUtils::Convert25FpsToMilliseconds(float x) { return x * MsPerFrame25; }
float QelMathUtils::ConvertMillisecondsTo25Fps(float x) { return x / MsPerFrame25; }
float QelMathUtils::Convert30FpsToMilliseconds(float x) { return x * MsPerFrame30; }
float QelMathUtils::ConvertMillisecondsTo30Fps(float x) { return x / MsPerFrame30; }

namespace {

bool toMilliseconds(float value, const QString &unit, float &ms)
{
    using namespace QelConst;
    if (unit == DELAY_MILLISECONDS)
        ms = value;
    else if (unit == DELAY_FEET)
        ms = QelMathUtils::ConvertFeetToMilliseconds(value);
    else if (unit == DELAY_METERS)
        ms = QelMathUtils::ConvertMetersToMilliSeconds(value);
    else if (unit == DELAY_FRAMES_24)
        ms = QelMathUtils::Convert24FpsToMilliseconds(value);
    else if (unit == DELAY_FRAMES_25)
        ms = QelMathUtils::Convert25FpsToMilliseconds(value);
    else if (unit == DELAY_FRAMES_30)
        ms = QelMathUtils::Convert30FpsToMilliseconds(value);
    else if (unit == DELAY_SAMPLES_48K)
        ms = QelMathUtils::Convert48SamplesToMilliseconds(value);
    else if (unit == DELAY_SAMPLES_96K)
        ms = QelMathUtils::ConvertSamplesToMilliseconds(value);
    else
        return false;
    return true;
}

bool fromMilliseconds(float ms, const QString &unit, float &value)
{
    using namespace QelConst;
    if (unit == DELAY_MILLISECONDS)
        value = ms;
    else if (unit == DELAY_FEET)
        value = QelMathUtils::ConvertMillisecondsToFeet(ms);
    else if (unit == DELAY_METERS)
        value = QelMathUtils::ConvertMillisecondsToMeters(ms);
    else if (unit == DELAY_FRAMES_24)
        value = QelMathUtils::ConvertMillisecondsTo24Fps(ms);
    else if (unit == DELAY_FRAMES_25)
        value = QelMathUtils::ConvertMillisecondsTo25Fps(ms);
    else if (unit == DELAY_FRAMES_30)
        value = QelMathUtils::ConvertMillisecondsTo30Fps(ms);
    else if (unit == DELAY_SAMPLES_48K)
        value = QelMathUtils::ConvertMillisecondsTo48Samples(ms);
    else if (unit == DELAY_SAMPLES_96K)
        value = QelMathUtils::ConvertMillisecondsToSamples(ms);
    else
        return false;
    return true;
}

} // namespace

float QelMathUtils::DelayUnitConversion(float value, QString sourceUnit, QString targetUnit)
{
    float ms = 0.0f;
    if (!toMilliseconds(value, sourceUnit, ms))
        return 0.0f;
    float result = 0.0f;
    if (!fromMilliseconds(ms, targetUnit, result))
        return 0.0f;
    // The conversion constants are rounded (0.02083333 for 1/48), so exact
    // results land just above a whole number: 10 ms at 48 kHz is 480.00006.
    // A result within a relative 1e-6 of a whole number -- the constants' own
    // precision -- is that number before rounding up.
    const double r = double(result);
    const double nearest = std::round(r);
    if (std::fabs(r - nearest) <= 1e-6 * std::fabs(r))
        return float(nearest);
    return float(std::ceil(r));
}

float QelMathUtils::DelayToMilliseconds(float value, const QString &unit)
{
    float ms = value;
    return toMilliseconds(value, unit, ms) ? ms : value;
}

float QelMathUtils::DelayFromMilliseconds(float milliseconds, const QString &unit)
{
    float value = milliseconds;
    return fromMilliseconds(milliseconds, unit, value) ? value : milliseconds;
}

bool QelMathUtils::IsDelayUnit(const QString &unit)
{
    float ignored = 0.0f;
    return toMilliseconds(0.0f, unit, ignored);
}

float QelMathUtils::RoundOffDecimals(float value)
{
    const float tenfold = value * 10.0f;
    const double rounded = std::floor(double(tenfold) + 0.5);
    return float(rounded) / 10.0f;
}
