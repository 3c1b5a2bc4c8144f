#pragma once
// Complex not-a-knot cubic spline on the fixed 514-knot grid of the upsampling:
// 0 Hz, the 512 processor-axis frequencies, 24000 Hz.

#include "PredictionLibrary/TeskLibTypes.h"

// The 514 knots (read-only, built once).
const double *upsamplingKnots();

// Fits one spline per row of y (M x 514, column-major) and writes the breaks
// and the coefficients: an M x 513 x 4 record, element (m, j, c) at
// m + M*(j + 513*c), with c = 0 .. 3 the cubic, quadratic, linear and
// constant terms of interval j in powers of (f - breaks[j]).
void spline(const emxArray_creal_T *y, double breaks[514], emxArray_creal_T *coefs);

// Interval of f: the j with breaks[j] <= f < breaks[j+1], the last interval
// also taking its right end; values outside the grid take the end intervals.
// Binary search. f must not be NaN.
int splineInterval(const double breaks[514], double f);

// Evaluates all M series at f (Horner in f - breaks[j]) into v (M values);
// a NaN f gives NaN + 0i.
void ppval(const double breaks[514], const emxArray_creal_T *coefs, double f, creal_T *v);
