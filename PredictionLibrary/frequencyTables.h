#pragma once
// Constant frequency tables of the prediction library: the 512-point
// logarithmic axis of the processor responses (48 points per octave,
// 500 Hz at point 256) and the 33 nominal third-octave band centres.

// Copies the 512 axis frequencies, 500 * 2^((i - 256)/48) Hz, into f.
void getKeld3DFrequencyVector(double f[512]);

// Copies the 33 nominal third-octave centres, 12.5 Hz to 20 kHz, into f.
void getThirdOctaveNominalCenterFrequencies(double f[33]);

// The axis itself, shared read-only by the library's units (built once,
// on first use, thread-safe).
const double *processorFrequencyAxis();
