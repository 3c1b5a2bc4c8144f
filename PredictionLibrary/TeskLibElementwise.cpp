/*
 * Applies one numeric operation to each element of an array. Variants on records take their length
 * from size[0] and, when they write to a separate record, first size it as a column, which may
 * move its data. Fixed variants loop over a literal length; the bounds in their parameter lists
 * are not enforced by the language, so callers must supply arrays of that size.
 */
#include "PredictionLibrary/TeskLibElementwise.h"

#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibNonFinite.h"
#include "PredictionLibrary/TeskLibScalar.h"

#include <cmath>
#include <cstring>

void emxSizeColumn_real_T(emxArray_real_T *y, int32_T n)
{
  // The old count has to be taken before the extents change, since emxEnsureCapacity uses it to
  // decide how many elements to carry over.
  const int32_T oldNumel = emxNumel(y->size, y->dimensionCount);
  y->size[0] = n;
  for (int32_T i = 1; i < y->dimensionCount; ++i)
    y->size[i] = 1;
  emxEnsureCapacity_real_T(y, oldNumel);
}

void b_round(emxArray_real_T *x)
{
  const int32_T n = x->size[0];
  for (int32_T k = 0; k < n; ++k)
    x->data[k] = rt_roundd_snf(x->data[k]);
}

void b_sqrt(emxArray_real_T *x)
{
  // Negative elements become NaN; there is no switch to complex results.
  const int32_T n = x->size[0];
  for (int32_T k = 0; k < n; ++k)
    x->data[k] = std::sqrt(x->data[k]);
}

void b_sin(emxArray_real_T *x)
{
  const int32_T n = x->size[0];
  for (int32_T k = 0; k < n; ++k)
    x->data[k] = std::sin(x->data[k]);
}

void b_cos(emxArray_real_T *x)
{
  const int32_T n = x->size[0];
  for (int32_T k = 0; k < n; ++k)
    x->data[k] = std::cos(x->data[k]);
}

void b_acos(emxArray_real_T *x)
{
  // Elements outside -1 to 1 become NaN, so rounding overshoot has to be clamped by the caller.
  const int32_T n = x->size[0];
  for (int32_T k = 0; k < n; ++k)
    x->data[k] = std::acos(x->data[k]);
}

void d_exp(emxArray_real_T *x)
{
  const int32_T n = x->size[0];
  for (int32_T k = 0; k < n; ++k)
    x->data[k] = std::exp(x->data[k]);
}

// exp(x/2) is applied twice so that a large real part with a small cosine or sine
// still gives a finite component where exp(x) alone would overflow.
void c_exp(creal_T *z)
{
  const double x = z->re;
  const double y = z->im;
  // A real argument is handled apart: for x = 2000 the general path would multiply sin(0) = 0 by
  // an infinite r and give NaN instead of 0.
  if (y == 0.0) {
    z->re = std::exp(x);
    z->im = 0.0;
  } else if (rtIsInf(y) && rtIsInf(x) && x < 0.0) {
    // The magnitude is zero, but the cosine and sine of an infinite angle are NaN, so the zeros
    // are set directly.
    z->re = 0.0;
    z->im = 0.0;
  } else {
    const double r = std::exp(x / 2.0);
    // The product must run from left to right. For x = 710, exp(x) overflows, but r is about
    // 1.5e154, and a cosine of 0.001 gives about 2.2e305. Computing r * r first would lose this.
    z->re = std::cos(y) * r * r;
    z->im = std::sin(y) * r * r;
  }
}

namespace {
inline void expAll(creal_T *x, int32_T n)
{
  for (int32_T k = 0; k < n; ++k)
    c_exp(&x[k]);
}
} // namespace

void b_exp(emxArray_creal_T *x) { expAll(x->data, x->size[0]); }
void f_exp(creal_T x[65537]) { expAll(x, 65537); }
void g_exp(creal_T x[8193]) { expAll(x, 8193); }
void h_exp(creal_T x[512]) { expAll(x, 512); }
void i_exp(creal_T x[65160]) { expAll(x, 65160); }

void power(const emxArray_real_T *a, emxArray_real_T *y)
{
  const int32_T n = a->size[0];
  emxSizeColumn_real_T(y, n);
  for (int32_T k = 0; k < n; ++k)
    y->data[k] = rt_powd_snf(a->data[k], 2.0);
}

// Raises 10 to each element, whereas power squares each element.
void c_power(const emxArray_real_T *a, emxArray_real_T *y)
{
  const int32_T n = a->size[0];
  emxSizeColumn_real_T(y, n);
  for (int32_T k = 0; k < n; ++k)
    y->data[k] = rt_powd_snf(10.0, a->data[k]);
}

void b_power(const double a[512], double y[512])
{
  for (int32_T k = 0; k < 512; ++k)
    y[k] = rt_powd_snf(a[k], 2.0);
}

void d_power(const double a[65537], double y[65537])
{
  for (int32_T k = 0; k < 65537; ++k)
    y[k] = rt_powd_snf(a[k], 2.0);
}

void e_power(const double a[512], double y[512])
{
  for (int32_T k = 0; k < 512; ++k)
    y[k] = rt_powd_snf(a[k], 4.0);
}

void f_power(const double a[65160], double y[65160])
{
  for (int32_T k = 0; k < 65160; ++k)
    y[k] = rt_powd_snf(10.0, a[k]);
}

double mpower(double b) { return rt_powd_snf(10.0, b); }

// Zero gives minus infinity and a negative value gives NaN.
void b_log10(double *x) { *x = std::log10(*x); }

void rad2deg(const emxArray_real_T *x, emxArray_real_T *y)
{
  const int32_T n = x->size[0];
  emxSizeColumn_real_T(y, n);
  // The factor is 180 / pi.
  for (int32_T k = 0; k < n; ++k)
    y->data[k] = x->data[k] * 57.295779513082323;
}

void rdivide_helper(const emxArray_real_T *x, const emxArray_real_T *y, emxArray_real_T *z)
{
  // The length comes from x alone, so y must hold at least as many elements. A zero divisor gives
  // an infinity or NaN, not an error.
  const int32_T n = x->size[0];
  emxSizeColumn_real_T(z, n);
  for (int32_T k = 0; k < n; ++k)
    z->data[k] = x->data[k] / y->data[k];
}

void b_atan2(const emxArray_real_T *y, const emxArray_real_T *x, emxArray_real_T *r)
{
  // Unequal lengths are cut to the shorter one: 5 and 3 elements give 3 results.
  const int32_T n = y->size[0] <= x->size[0] ? y->size[0] : x->size[0];
  emxSizeColumn_real_T(r, n);
  for (int32_T k = 0; k < n; ++k)
    r->data[k] = rt_atan2d_snf(y->data[k], x->data[k]);
}

void b_angle(const creal_T x[512], double y[512])
{
  // The imaginary part goes first, as the y argument of atan2; the angle is in radians.
  for (int32_T k = 0; k < 512; ++k)
    y[k] = rt_atan2d_snf(x[k].im, x[k].re);
}

void b_abs(const emxArray_creal_T *x, emxArray_real_T *y)
{
  const int32_T n = x->size[0];
  emxSizeColumn_real_T(y, n);
  for (int32_T k = 0; k < n; ++k)
    y->data[k] = rt_hypotd_snf(x->data[k].re, x->data[k].im);
}

void f_abs(const creal_T x[512], double y[512])
{
  for (int32_T k = 0; k < 512; ++k)
    y[k] = rt_hypotd_snf(x[k].re, x[k].im);
}

void h_abs(const creal_T x_data[], const int32_T x_size[2], double y_data[], int32_T y_size[2])
{
  // Here the data is a row, so the length is the second extent. y_data is caller storage and must
  // have room for n values.
  const int32_T n = x_size[1];
  y_size[0] = 1;
  y_size[1] = n;
  for (int32_T k = 0; k < n; ++k)
    y_data[k] = rt_hypotd_snf(x_data[k].re, x_data[k].im);
}

void d_abs(const double x[131072], double y[131072])
{
  for (int32_T k = 0; k < 131072; ++k)
    y[k] = std::fabs(x[k]);
}

// Each array takes about 20 MB, too much for a typical stack.
void e_abs(const double x[2544004], double y[2544004])
{
  for (int32_T k = 0; k < 2544004; ++k)
    y[k] = std::fabs(x[k]);
}

void g_abs(const float x_data[], const int32_T x_size[1], float y_data[], int32_T y_size[1])
{
  const int32_T n = x_size[0];
  y_size[0] = n;
  // For float arguments std::fabs picks the float overload, so nothing passes through double.
  for (int32_T k = 0; k < n; ++k)
    y_data[k] = std::fabs(x_data[k]);
}
