#include "Prediction/QelPQ44Section.h"

#include <cmath>

std::complex<double> ComputePQ44WithFrequcies(double centreFrequency, double bandwidthOctaves, double gainDb,
                                              double frequency)
{
    const double twoPi = 6.283185307179586;
    const std::complex<double> s(0.0, twoPi * frequency);
    const double w0 = twoPi * centreFrequency;
    const double q = 1.43 / bandwidthOctaves;
    const double a = std::pow(10.0, std::fabs(gainDb) / 20.0);
    const std::complex<double> ss = s * s;
    const std::complex<double> plain = ss + (w0 / q) * s + w0 * w0;
    const std::complex<double> scaled = ss + a * (w0 / q) * s + w0 * w0;
    return gainDb >= 0.0 ? scaled / plain : plain / scaled;
}
