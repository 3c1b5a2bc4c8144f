// The parts of the SPL map's kernel that are the same for every instruction set: the phasor
// and the exponential for their tests, the direction index that decides next to a rounding
// boundary, a point's band level, and the travel tables of the dithered map. Compiled with
// the kernel's own options (CMakeLists.txt).
#include "PredictionLibrary/TeskLibSplKernel.h"

#include "PredictionLibrary/TeskLibScalar.h"
#include "PredictionLibrary/TeskLibSplKernelMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

void splPhasor(double turns, double *cosOut, double *sinOut)
{
  sincosTurns(turns, *cosOut, *sinOut);
}

double splExp(double y) { return y < -708.0 ? 0.0 : expInRange(y); }

KELD_NO_FMA
int32_T splDirectionIndex(const double rows[9], const double d[3], double r)
{
  const double q1 = rows[0] * d[0] + rows[1] * d[1] + rows[2] * d[2];
  const double q2 = rows[3] * d[0] + rows[4] * d[1] + rows[5] * d[2];
  const double q3 = rows[6] * d[0] + rows[7] * d[1] + rows[8] * d[2];
  double a = rt_roundd_snf(rt_atan2d_snf(q2, q1) * 57.295779513082323);
  if (a < 0.0)
    a += 360.0;
  double cosine = q3 / r;
  // Rounding can push the ratio just past +-1 on the source's third axis.
  if (cosine > 1.0)
    cosine = 1.0;
  else if (cosine < -1.0)
    cosine = -1.0;
  const double p = rt_roundd_snf(std::acos(cosine) * 57.295779513082323);
  if (!(a >= 0.0 && a <= 359.0 && p >= 0.0 && p <= 180.0))
    return -1;
  return 181 * static_cast<int32_T>(a) + static_cast<int32_T>(p);
}

double splBandLevel(const double *pRe, const double *pIm, int32_T nb)
{
  double total = 0.0;
  for (int32_T b = 0; b < nb; ++b) {
    double w = 1.0;
    if (b == 0)
      w *= 0.5;
    if (b == nb - 1)
      w *= 0.5;
    total += w * ((pRe[b] * pRe[b] + pIm[b] * pIm[b]) / 512.0);
  }
  return 10.0 * std::log10(total);
}

namespace {

// The most coarse rows of a travel table.
constexpr std::int64_t TRAVEL_MOST_COARSE_ROWS = 4096;
// A polynomial of lower degree is taken only where its tables need at most this many coarse rows:
// each row of 49 bins takes a few microseconds to make, the lowest degree saves about 0.3 ns a
// term against the highest, and a map sums tens of millions of terms.
constexpr std::int64_t TRAVEL_FEW_COARSE_ROWS = 512;

// e^(-z x) for z = kappa + j 2 pi tpm and x a multiple of a power of two (exact in long double
// with tpm), from the fraction of a turn of the product: to about 1e-19.
void travelEntry(double kappa, double tpm, double x, long double *re, long double *im)
{
  const long double turns = static_cast<long double>(tpm) * static_cast<long double>(x);
  const long double fraction = turns - std::nearbyintl(turns);
  const long double angle = fraction * 6.283185307179586476925286766559L;
  const long double magnitude = std::exp(-static_cast<long double>(kappa) * static_cast<long double>(x));
  *re = magnitude * std::cos(angle);
  *im = -magnitude * std::sin(angle);
}

// Rows between direct evaluations: the rows in between are the one before times e^(-z step),
// each product adding a few units of long double's last place (about 1e-19), far below the
// double that a row keeps; the direct evaluation (an exponential, a cosine and a sine in long
// double) costs tens of such products.
constexpr std::int64_t TRAVEL_DIRECT_EVERY = 8;

// Entry b of rows k = 0 .. count - 1 from out on (stride apart, the imaginary part nbk on):
// e^(-z (first + k step)), first and step multiples of a power of two.
void travelRows(double kappa, double tpm, double first, double step, std::int64_t count, double *out,
                std::size_t stride, int32_T nbk)
{
  long double stepRe = 1.0L, stepIm = 0.0L;
  travelEntry(kappa, tpm, step, &stepRe, &stepIm);
  long double re = 1.0L, im = 0.0L;
  for (std::int64_t k = 0; k < count; ++k) {
    if (k % TRAVEL_DIRECT_EVERY == 0) {
      travelEntry(kappa, tpm, first + static_cast<double>(k) * step, &re, &im);
    } else {
      const long double nr = re * stepRe - im * stepIm;
      im = re * stepIm + im * stepRe;
      re = nr;
    }
    out[static_cast<std::size_t>(k) * stride] = static_cast<double>(re);
    out[static_cast<std::size_t>(k) * stride + static_cast<std::size_t>(nbk)] = static_cast<double>(im);
  }
}

} // namespace

SplTravelTables::SplTravelTables(const SplWordBand &band, double farthest)
{
  const int32_T nb = band.nBins;
  const int32_T nbk = splKernelPadded(nb);
  const std::size_t stride = 2 * static_cast<std::size_t>(nbk);
  // The largest |z|; the fine step keeps |z d| within the reach of the polynomial, where the
  // first term left out, |z d|^(degree + 1) / (degree + 1)!, stays below 2^-57.
  long double most = 0.0L;
  for (int32_T b = 0; b < nb; ++b) {
    const long double k = band.absorption[b];
    const long double w = 6.283185307179586476925286766559L * band.turnsPerMetre[b];
    most = std::max(most, std::sqrt(k * k + w * w));
  }
  // Per degree, the largest power of two for the fine step, between 2^-40 and 1 m, that keeps half
  // a step times the largest |z| within reach, and the coarse rows it needs.
  const auto fineExponent = [most](int32_T degree) {
    long double factorial = 1.0L;
    for (int32_T j = 2; j <= degree + 1; ++j)
      factorial *= j;
    const long double reach = std::pow(factorial * 0x1p-57L, 1.0L / (degree + 1));
    int exponent = 0;
    if (most > 0.0L && std::isfinite(most)) {
      std::frexp(static_cast<double>(2.0L * reach / most), &exponent);
      exponent -= 1; // the largest power of two at most 2 reach / most
    }
    return std::max(-40, std::min(0, exponent));
  };
  const auto coarseRowsFor = [farthest](double coarseStep) {
    if (!(farthest > 0.0))
      return std::int64_t(1);
    return farthest / coarseStep < static_cast<double>(TRAVEL_MOST_COARSE_ROWS)
               ? static_cast<std::int64_t>(farthest / coarseStep) + 1
               : TRAVEL_MOST_COARSE_ROWS;
  };
  int32_T degree = SPL_TRAVEL_LEAST_DEGREE;
  while (degree < SPL_TRAVEL_MOST_DEGREE
         && coarseRowsFor(std::ldexp(1.0, fineExponent(degree)) * SPL_TRAVEL_ROWS * SPL_TRAVEL_ROWS)
                > TRAVEL_FEW_COARSE_ROWS)
    ++degree;
  const double fineStep = std::ldexp(1.0, fineExponent(degree));
  const double coarseStep = fineStep * SPL_TRAVEL_ROWS * SPL_TRAVEL_ROWS;
  const std::int64_t coarseRows = coarseRowsFor(coarseStep);
  const std::size_t rows = static_cast<std::size_t>(coarseRows) + 2 * SPL_TRAVEL_ROWS;
  // Aligned to 64 bytes, every entry written (the padding zero).
  storage_.assign(rows * stride + SPL_TRAVEL_MOST_DEGREE * SPL_TRAVEL_COEFFICIENT_STRIDE + 8, 0.0);
  double *base = storage_.data();
  while (reinterpret_cast<std::uintptr_t>(base) % 64 != 0)
    ++base;
  double *coarse = base;
  double *middle = coarse + static_cast<std::size_t>(coarseRows) * stride;
  double *fine = middle + SPL_TRAVEL_ROWS * stride;
  double *coefficients = fine + SPL_TRAVEL_ROWS * stride;
  for (int32_T b = 0; b < nb; ++b) {
    const double kappa = band.absorption[b];
    const double tpm = band.turnsPerMetre[b];
    travelRows(kappa, tpm, 0.0, coarseStep, coarseRows, coarse + b, stride, nbk);
    travelRows(kappa, tpm, 0.0, fineStep * SPL_TRAVEL_ROWS, SPL_TRAVEL_ROWS, middle + b, stride, nbk);
    travelRows(kappa, tpm, 0.5 * fineStep, fineStep, SPL_TRAVEL_ROWS, fine + b, stride, nbk);
    // (-z)^j / j!
    const long double zr = -static_cast<long double>(kappa);
    const long double zi = -6.283185307179586476925286766559L * static_cast<long double>(tpm);
    long double cr = 1.0L, ci = 0.0L;
    for (int32_T j = 1; j <= degree; ++j) {
      const long double nr = (cr * zr - ci * zi) / j;
      const long double ni = (cr * zi + ci * zr) / j;
      cr = nr;
      ci = ni;
      coefficients[(j - 1) * SPL_TRAVEL_COEFFICIENT_STRIDE + b] = static_cast<double>(cr);
      coefficients[(j - 1) * SPL_TRAVEL_COEFFICIENT_STRIDE + SPL_TRAVEL_COEFFICIENT_STRIDE / 2 + b] =
          static_cast<double>(ci);
    }
  }
  table_.coarse = coarse;
  table_.middle = middle;
  table_.fine = fine;
  table_.coefficients = coefficients;
  table_.fineStep = fineStep;
  table_.limit = nb > 0 ? static_cast<double>(coarseRows) * coarseStep : 0.0;
  table_.degree = degree;
}
