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
