#include "PredictionLibrary/TeskLibReductions.h"

#include "PredictionLibrary/TeskLibArrays.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {
inline double sumRange(const double *x, int32_T n)
{
  double s = 0.0;
  if (n > 0) {
    s = x[0];
    for (int32_T k = 1; k < n; ++k)
      s += x[k];
  }
  return s;
}
} // namespace

double b_sum(const double x[8]) { return sumRange(x, 8); }
double d_sum(const double x[7]) { return sumRange(x, 7); }
double e_sum(const double x[512]) { return sumRange(x, 512); }
double c_sum(const double x_data[], const int32_T x_size[1]) { return sumRange(x_data, x_size[0]); }
double f_sum(const double x_data[], const int32_T x_size[2]) { return sumRange(x_data, x_size[1]); }

creal_T sum(const emxArray_creal_T *x)
{
  creal_T s{0.0, 0.0};
  const int32_T n = x->size[0];
  if (n > 0) {
    s = x->data[0];
    for (int32_T k = 1; k < n; ++k) {
      s.re += x->data[k].re;
      s.im += x->data[k].im;
    }
  }
  return s;
}

void colMajorFlatIter(const emxArray_real_T *x, int32_T n, double y[33])
{
  const int32_T rows = x->size[0];
  for (int32_T c = 0; c < 33; ++c)
    y[c] = sumRange(x->data + static_cast<std::ptrdiff_t>(c) * rows, n);
}

// The squares are summed as they are formed (same rounding as storing them first)
// so that no process-wide scratch block is needed and the function is thread-safe.
double rms(const double x[2527876])
{
  double s = x[0] * x[0];
  for (int32_T k = 1; k < 2527876; ++k) {
    const double sq = x[k] * x[k];
    s += sq;
  }
  return std::sqrt(s / 2527876.0);
}

bool all(const emxArray_boolean_T *x)
{
  const int32_T n = x->size[0];
  for (int32_T k = 0; k < n; ++k)
    if (!x->data[k])
      return false;
  return true;
}

bool ifWhileCond(const boolean_T x_data[], const int32_T x_size[1])
{
  const int32_T n = x_size[0];
  if (n == 0)
    return false;
  for (int32_T k = 0; k < n; ++k)
    if (!x_data[k])
      return false;
  return true;
}

void nullAssignment(emxArray_real_T *x, const emxArray_boolean_T *idx)
{
  const int32_T n = x->size[0];
  int32_T kept = 0;
  for (int32_T k = 0; k < n; ++k)
    if (!idx->data[k])
      x->data[kept++] = x->data[k];
  const int32_T oldNumel = emxNumel(x->size, x->dimensionCount);
  x->size[0] = kept;
  emxEnsureCapacity_real_T(x, oldNumel);
}

void diag(const emxArray_creal_T *v, emxArray_creal_T *d)
{
  const int32_T rows = v->size[0];
  const int32_T cols = v->dimensionCount > 1 ? v->size[1] : 1;
  int32_T n;
  if (rows == 1 && cols == 1)
    n = 1;
  else if (cols > 0)
    n = std::min(rows, cols);
  else
    n = 0;
  const int32_T oldNumel = emxNumel(d->size, d->dimensionCount);
  d->size[0] = n;
  for (int32_T i = 1; i < d->dimensionCount; ++i)
    d->size[i] = 1;
  emxEnsureCapacity_creal_T(d, oldNumel);
  for (int32_T k = 0; k < n; ++k)
    d->data[k] = v->data[k + rows * k];
}

void flip(creal_T x[65536]) { std::reverse(x, x + 65536); }
void b_flip(creal_T x[8192]) { std::reverse(x, x + 8192); }
