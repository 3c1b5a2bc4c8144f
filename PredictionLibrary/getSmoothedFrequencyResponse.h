#pragma once
// Fractional-octave smoothing of a 512-bin response on the processor axis
// (48 bins per octave), with the moving mean and the phase unwrapping it uses.
// Pure functions on their arguments: safe in several threads on distinct data.

#include "PredictionLibrary/TeskLibTypes.h"

// Smooths magnitude (linearly, not in dB) and unwrapped phase separately with
// a moving mean of 48/fraction + 1 bins (17 bins for 3, 9 bins for 6).
void getSmoothedFrequencyResponse(const creal_T H[512], double fraction, creal_T S[512]);

// Moving mean with a window of k values (truncated toward zero, at least 1)
// that shrinks at both ends; an even window takes one value more before than
// after. A non-finite or smaller k counts as 1, except k >= 2^31 - 1, which
// averages all values.
void movmean(const double x[512], double k, double y[512]);

// Removes jumps of 2*pi from the phases (radians) in place; non-finite values
// are skipped and left unchanged.
void unwrap(double p[512]);

// Mean of the first c (>= 1) elements of the column x, summed first to last.
double vmean(const emxArray_real_T *x, int c);
