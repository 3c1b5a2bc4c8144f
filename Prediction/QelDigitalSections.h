// Analogue first- and second-order factors of the processor's filters and
// their 96 kHz bilinear images prewarped at a corner frequency, as the
// processor's shaping, high- and low-pass stages are built from them.
#pragma once

#include <complex>
#include <vector>

namespace QelDigitalSections {

// A s^2 + B s + C in the variable s normalised to the corner (s = j there).
struct AnalogueFactor
{
    double a, b, c;
};

// The factors of the Butterworth polynomial of order n (1 to 8), each with
// its variable scaled by 'scale': s + 1 when n is odd, s^2 + b s + 1 for the
// pole pairs.
std::vector<AnalogueFactor> butterworthFactors(int order, double scale = 1.0);

// b0 + b1 z^-1 + b2 z^-2 of one factor, prewarped at corner (Hz).
struct DigitalFactor
{
    double b0, b1, b2;
    std::complex<double> at(std::complex<double> zInverse) const
    {
        return b0 + (b1 + b2 * zInverse) * zInverse;
    }
};

DigitalFactor bilinear(const AnalogueFactor &factor, double cornerHz);

// z^-1 at frequency f for the 96 kHz model.
std::complex<double> unitDelayAt(double frequencyHz);

constexpr double sampleRate = 96000.0;

} // namespace QelDigitalSections
