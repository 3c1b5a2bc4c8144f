/*
 * Turns outside text into numbers, ignoring surrounding blanks; refused text returns false and
 * leaves the caller's value as it was.
 */
#include "Processor/QelProcessorValueCheck.h"

#include <cfloat>
#include <cmath>

namespace QelProcessorValueCheck {

bool Real(const QString &text, double *out)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > double(FLT_MAX))
        return false;
    *out = value;
    return true;
}

bool Real(const QString &text, float *out)
{
    double value = 0.0;
    // Going through the double check first keeps both overloads refusing the same texts, and the
    // narrowing below cannot overflow.
    if (!Real(text, &value))
        return false;
    *out = static_cast<float>(value);
    return true;
}

bool Count(const QString &text, int *out)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok, 10);
    if (!ok || value < 0 || value > MAX_COUNT)
        return false;
    *out = static_cast<int>(value);
    return true;
}

} // namespace QelProcessorValueCheck
