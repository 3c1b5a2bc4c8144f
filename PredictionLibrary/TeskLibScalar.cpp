#include "PredictionLibrary/TeskLibScalar.h"

#include "PredictionLibrary/TeskLibNonFinite.h"

#include <cmath>

double rt_roundd_snf(double u)
{
  if (std::fabs(u) < 4.503599627370496E+15) {
    if (u >= 0.5)
      return std::floor(u + 0.5);
    if (u > -0.5)
      return u * 0.0; // keeps the sign of u
    return std::ceil(u - 0.5);
  }
  return u;
}

double rt_atan2d_snf(double y, double x)
{
  if (rtIsNaN(y) || rtIsNaN(x))
    return rtNaN;
  if (rtIsInf(y) && rtIsInf(x))
    return std::atan2(y > 0.0 ? 1.0 : -1.0, x > 0.0 ? 1.0 : -1.0);
  if (x == 0.0) {
    if (y > 0.0)
      return 1.5707963267948966;
    if (y < 0.0)
      return -1.5707963267948966;
    return 0.0;
  }
  return std::atan2(y, x);
}

double rt_hypotd_snf(double a, double b)
{
  const double p = std::fabs(a);
  const double q = std::fabs(b);
  if (p < q) {
    const double r = p / q;
    return q * std::sqrt(r * r + 1.0);
  }
  if (p > q) {
    const double r = q / p;
    return p * std::sqrt(r * r + 1.0);
  }
  if (rtIsNaN(q))
    return q;
  return p * 1.4142135623730951;
}

double rt_powd_snf(double a, double b)
{
  if (rtIsNaN(a) || rtIsNaN(b))
    return rtNaN;
  const double absA = std::fabs(a);
  if (rtIsInf(b)) {
    if (absA == 1.0)
      return 1.0;
    if (absA > 1.0)
      return b > 0.0 ? rtInf : 0.0;
    return b > 0.0 ? 0.0 : rtInf;
  }
  const double absB = std::fabs(b);
  if (absB == 0.0)
    return 1.0;
  if (absB == 1.0)
    return b > 0.0 ? a : 1.0 / a;
  if (b == 2.0)
    return a * a;
  if (b == 0.5 && a >= 0.0)
    return std::sqrt(a);
  if (a < 0.0 && b > std::floor(b))
    return rtNaN;
  return std::pow(a, b);
}
