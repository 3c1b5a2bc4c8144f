/*
 * Works out a peaking section's constants once; At then divides two quadratics in s that differ
 * only in the middle coefficient.
 */
#include "Prediction/QelPQ44Section.h"

#include <cmath>

QelPQ44Section::QelPQ44Section(double centreFrequency, double bandwidthOctaves, double gainDb)
{
    const double twoPi = 6.283185307179586;
    const double w0 = twoPi * centreFrequency;
    const double q = 1.43 / bandwidthOctaves;
    // The absolute gain keeps a at 1 or more; its sign only picks which quadratic goes on top.
    const double a = std::pow(10.0, std::fabs(gainDb) / 20.0);
    plainS = w0 / q;
    scaledS = a * plainS;
    w0Squared = w0 * w0;
    boost = gainDb >= 0.0;
}

std::complex<double> QelPQ44Section::At(double frequency) const
{
    const double twoPi = 6.283185307179586;
    const std::complex<double> s(0.0, twoPi * frequency);
    const std::complex<double> ss = s * s;
    const std::complex<double> plain = ss + plainS * s + w0Squared;
    const std::complex<double> scaled = ss + scaledS * s + w0Squared;
    // At the centre frequency ss cancels w0Squared, leaving a or 1 / a: +6 dB gives about 1.995,
    // -6 dB about 0.501.
    return boost ? scaled / plain : plain / scaled;
}

std::complex<double> ComputePQ44WithFrequcies(double centreFrequency, double bandwidthOctaves, double gainDb,
                                              double frequency)
{
    return QelPQ44Section(centreFrequency, bandwidthOctaves, gainDb).At(frequency);
}
