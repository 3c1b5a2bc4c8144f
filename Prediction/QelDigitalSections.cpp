/*
 * Supplies Butterworth prototypes as analogue factors of first and second order, turns such
 * factors into digital ones, and gives the unit delay at which these are evaluated.
 */
#include "Prediction/QelDigitalSections.h"

#include <algorithm>
#include <cmath>

namespace QelDigitalSections {

namespace {

// The s coefficients of the pole-pair factors, 2 sin((2m - 1) pi / (2n)).
const double pairCoefficients[9][4] = {
    {},
    {},
    {1.4142135623730951},
    {1.0},
    {0.7653668647301797, 1.8477590650225735},
    {0.6180339887498949, 1.618033988749895},
    {0.5176380902050415, 1.4142135623730951, 1.9318516525781366},
    {0.4450418679126289, 1.2469796037174672, 1.8019377358048383},
    {0.3901806440322566, 1.1111404660392046, 1.6629392246050905, 1.9615705608064609},
};

} // namespace

// The order is held to 1 to 8, the rows the table can serve. An odd order adds one first-order
// factor: 5 gives that and two pairs.
std::vector<AnalogueFactor> butterworthFactors(int order, double scale)
{
    order = std::clamp(order, 1, 8);
    std::vector<AnalogueFactor> factors;
    if (order % 2)
        factors.push_back({0.0, scale, 1.0});
    for (int m = 0; m < order / 2; ++m)
        factors.push_back({scale * scale, pairCoefficients[order][m] * scale, 1.0});
    return factors;
}

// The cosine and sine forms put the analogue unit frequency exactly at cornerHz. Both sides of a
// section need the same corner, since the common scale cancels only in their ratio.
DigitalFactor bilinear(const AnalogueFactor &f, double cornerHz)
{
    const double angle = 6.283185307179586 * cornerHz / sampleRate;
    const double c = std::cos(angle);
    const double d = std::sin(angle);
    return {f.a * (1.0 + c) + f.b * d + f.c * (1.0 - c), 2.0 * f.c * (1.0 - c) - 2.0 * f.a * (1.0 + c),
            f.a * (1.0 + c) - f.b * d + f.c * (1.0 - c)};
}

std::complex<double> unitDelayAt(double frequencyHz)
{
    return std::exp(std::complex<double>(0.0, -6.283185307179586 * frequencyHz / sampleRate));
}

} // namespace QelDigitalSections
