// Pixel positions become line ends by truncation toward zero. A value far off
// the plot (a curve point mapped on an extreme range) is held inside what an
// int and the painter can take, so the conversion is always defined.
#pragma once

#include <cmath>

class QelPlotAxis;

namespace PlotPixel {

constexpr double Limit = 1.0e7;

inline int Truncate(double value)
{
    if (std::isnan(value))
        return 0;
    if (value > Limit)
        return int(Limit);
    if (value < -Limit)
        return -int(Limit);
    return int(value);
}

inline double Clamp(double value)
{
    if (std::isnan(value))
        return 0.0;
    return value > Limit ? Limit : (value < -Limit ? -Limit : value);
}

// The pixel of a value on an axis, truncated as handle and marker positions
// are.
int OnAxis(const QelPlotAxis *axis, float value);

} // namespace PlotPixel
