#pragma once
// Impulse response, time axis and arrival delay of a one-sided response at
// 48 kHz, the two-sided spectrum that the FIR filter needs, and the circular
// time shift that the response viewer applies to a stored impulse response.

#include "PredictionLibrary/TeskLibTypes.h"

// Impulse time axis: t_i = (i - 65536)/48000 s for i = 0 .. 131071.
void getIfftTimeVector(double t[131072]);

// From the one-sided response H on the 131072-point uniform axis (bins 0 to
// 65536): the peak-normalised impulse response with time zero at sample
// 65536, its time axis and the delay of its largest sample, corrected by the
// linear phase that aligns the Nyquist bin. Not re-entrant: the working
// arrays are static.
void b_getIfftResponse(const creal_T H[65537], double impulse[131072], double time[131072],
                       double *delay);

// General twin for a one-sided spectrum of K >= 2 bins (an N = 2(K - 1)-point
// transform): radix-2 for a power-of-two N, Bluestein's algorithm otherwise.
// Divides by the peak magnitude only when normalise is non-zero. With K < 2
// impulse and time are empty and the delay is NaN.
void getIfftResponse(const emxArray_creal_T *H, unsigned char normalise, emxArray_real_T *impulse,
                     emxArray_real_T *time, double *delay);

// The 16384-bin conjugate-symmetric response for the FIR filter, built from
// 8193 one-sided bins after the same Nyquist-phase alignment.
void getCompleteFreqResponse(const creal_T H[8193], creal_T full[16384]);

// y_i = x_((i + n) mod L) with n = round(48000 * delay): a positive delay moves
// the signal towards earlier samples, wrapping around. A delay that is not a
// finite number leaves the signal unchanged.
void applyPelmDelay(const emxArray_real_T *x, double delay, emxArray_real_T *y);

// The linear-phase term removed from a one-sided response: the Nyquist phase
// folded into a range that keeps the impulse at a whole sample, in seconds.
double nyquistAlignmentDelay(const creal_T &nyquist);
