#pragma once
// The four scalar kernels that fix the library's treatment of NaN, infinities,
// rounding, angles and magnitudes. Every other numeric helper is built on them.

double rt_roundd_snf(double u);
double rt_atan2d_snf(double y, double x);
double rt_hypotd_snf(double a, double b);
double rt_powd_snf(double a, double b);
