#pragma once
// Upsampling of 512-bin processor-axis responses to the uniform grid of a
// transform at 48 kHz: magnitude interpolated linearly, phase taken from a
// complex not-a-knot spline through the complex values. Both ends (0 Hz and
// 24000 Hz) carry the smallest input magnitude at the mean input phase.

#include "PredictionLibrary/TeskLibTypes.h"

// f (a 1 x (floor(nfft/2) + 1) row) = k * 48000 / nfft. A NaN nfft gives the
// single value NaN; a negative or infinite nfft gives an empty row.
void getUpsampledFreqVector(double nfft, emxArray_real_T *f);

// H (M x 512) to U (M x 65537) on f_k = k * 48000/131072 Hz. H is consumed:
// on return it holds its own transpose (512 x M). Not re-entrant (static
// frequency table).
void b_getUpsampledFrequencyResponse(emxArray_creal_T *H, emxArray_creal_T *U);

// H (M x 512, left unchanged) to U (L x M, L = floor(nfft/2) + 1) on the grid
// of getUpsampledFreqVector(nfft); frequencies outside 0 .. 24000 Hz get a NaN
// magnitude.
void getUpsampledFrequencyResponse(const emxArray_creal_T *H, double nfft, emxArray_creal_T *U);

// Elementwise helpers of the upsampling, on records of any rank (every
// element): phase angle, modulus (overflow-free), the same modulus for an
// array of exactly 512 rows, and the in-place complex exponential of a row.
void angle(const emxArray_creal_T *x, emxArray_real_T *y);
void c_abs(const emxArray_creal_T *x, emxArray_real_T *y);
void i_abs(const emxArray_creal_T *x, emxArray_real_T *y);
void e_exp(emxArray_creal_T *x);
