#pragma once
// Test-signal levels of a response on the 512-bin processor axis: A-, C- and
// unweighted totals, the linear peak level and the 33 third-octave bands with
// their peak values (every peak figure is the RMS figure plus 12.5 dB).
// Reads only constant tables: safe in several threads on distinct data.

#include "PredictionLibrary/TeskLibTypes.h"

// Signal type 0 (pink noise) takes the powers |X|^2/512 as they are, type 1
// (the Dask test signal) shapes them with the B-weighting, any other type
// replaces them by a flat unit spectrum. Returns levelPeak.
double b_getSpectrum(const emxArray_creal_T *X, int signalType, double *levelA, double *levelC,
                     double *levelZ, double *levelPeak, double bands[33], double bandsPeak[33]);
double getSpectrum(const creal_T X[512], int signalType, double *levelA, double *levelC,
                   double *levelZ, double *levelPeak, double bands[33], double bandsPeak[33]);

// The weighting curves as linear power gains on the 512 processor bins.
void spectrumWeightings(double weightA[512], double weightB[512], double weightC[512]);
