#pragma once
// Element-by-element numeric helpers. Record variants work on columns (length size[0]);
// fixed variants on plain arrays whose length is part of the name's contract.
// Variants of one function differ only in shape and length (letter prefix).

#include "PredictionLibrary/TeskLibTypes.h"

// In place on a real column.
void b_round(emxArray_real_T *x);
void b_sqrt(emxArray_real_T *x);
void b_sin(emxArray_real_T *x);
void b_cos(emxArray_real_T *x);
void b_acos(emxArray_real_T *x);
void d_exp(emxArray_real_T *x);

// Complex exponential, in place.
void b_exp(emxArray_creal_T *x);
void c_exp(creal_T *x);
void f_exp(creal_T x[65537]);
void g_exp(creal_T x[8193]);
void h_exp(creal_T x[512]);
void i_exp(creal_T x[65160]);

// Powers: x^2 and 10^x.
void power(const emxArray_real_T *a, emxArray_real_T *y);
void c_power(const emxArray_real_T *a, emxArray_real_T *y);
void b_power(const double a[512], double y[512]);
void d_power(const double a[65537], double y[65537]);
void e_power(const double a[512], double y[512]); // x^4
void f_power(const double a[65160], double y[65160]); // 10^x
double mpower(double b); // 10^b

void b_log10(double *x);
void rad2deg(const emxArray_real_T *x, emxArray_real_T *y);
void rdivide_helper(const emxArray_real_T *x, const emxArray_real_T *y, emxArray_real_T *z);
void b_atan2(const emxArray_real_T *y, const emxArray_real_T *x, emxArray_real_T *r);
void b_angle(const creal_T x[512], double y[512]);

// Magnitudes and absolute values.
void b_abs(const emxArray_creal_T *x, emxArray_real_T *y);
void f_abs(const creal_T x[512], double y[512]);
void h_abs(const creal_T x_data[], const int32_T x_size[2], double y_data[], int32_T y_size[2]);
void d_abs(const double x[131072], double y[131072]);
void e_abs(const double x[2544004], double y[2544004]);
void g_abs(const float x_data[], const int32_T x_size[1], float y_data[], int32_T y_size[1]);

// Sets a column record's length to n (other extents 1) and grows it.
void emxSizeColumn_real_T(emxArray_real_T *y, int32_T n);
