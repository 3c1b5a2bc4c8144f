// One section of the modelled parametric equaliser: an analogue second-order
// peaking filter evaluated directly at s = j*2*pi*f (no sampling, no warping).
// Q = 1.43 / bandwidth; a boost sets its width by the poles, a cut by the
// zeros, so a cut of g dB is the exact inverse of a boost of g dB.
// Free of Qt: the build-time generator of the air-absorption table fits these
// same sections.
#pragma once

#include <complex>

std::complex<double> ComputePQ44WithFrequcies(double centreFrequency, double bandwidthOctaves, double gainDb,
                                              double frequency);

// A section's constants, worked out once for evaluating it at many
// frequencies (a response over the whole axis): At gives what
// ComputePQ44WithFrequcies gives for the same section, bit for bit (that
// function is this one).
class QelPQ44Section
{
public:
    QelPQ44Section(double centreFrequency, double bandwidthOctaves, double gainDb);
    std::complex<double> At(double frequency) const;

private:
    double plainS;  // w0 / Q
    double scaledS; // the gain's amplitude times w0 / Q
    double w0Squared;
    bool boost;
};
