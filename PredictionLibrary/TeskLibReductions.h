#pragma once
// Sums, logical reductions and small editing helpers. Every sum runs from the first
// element to the last, so results round exactly like a plain left-to-right loop.

#include "PredictionLibrary/TeskLibTypes.h"

double b_sum(const double x[8]);
double d_sum(const double x[7]);
double e_sum(const double x[512]);
double c_sum(const double x_data[], const int32_T x_size[1]);
double f_sum(const double x_data[], const int32_T x_size[2]);
creal_T sum(const emxArray_creal_T *x);

// y[c] = sum of rows 0 .. n-1 of column c of x, for the 33 columns.
void colMajorFlatIter(const emxArray_real_T *x, int32_T n, double y[33]);

// Root mean square of the test signal less its lead-in.
double rms(const double x[2527876]);

bool all(const emxArray_boolean_T *x);
bool ifWhileCond(const boolean_T x_data[], const int32_T x_size[1]);

// Removes the elements whose mask entry is true, keeping the order of the others.
void nullAssignment(emxArray_real_T *x, const emxArray_boolean_T *idx);

void diag(const emxArray_creal_T *v, emxArray_creal_T *d);

void flip(creal_T x[65536]);
void b_flip(creal_T x[8192]);
