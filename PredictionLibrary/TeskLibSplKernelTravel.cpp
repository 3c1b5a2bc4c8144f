// The dithered map's kernel for a point: the sums of its sources from their dithered tables,
// with the travel from each source to the point out of the band's travel tables; one version
// per instruction set (TeskLibSplKernelVersions.h).
#include "PredictionLibrary/TeskLibSplKernelVersions.h"

#include "PredictionLibrary/TeskLibSimd.h"
#include "PredictionLibrary/TeskLibSplKernelMath.h"

#include <cmath>
#include <cstdint>

namespace {

// A source of the dithered map's sums whose travel comes from the tables: its rows of the
// three tables and of its own table, D / r and what is left of r past the tables' steps, d;
// ahead: the row of its table that the next point reads (its row here when there is none).
struct SplTravelTerm {
  const double *coarse, *middle, *fine, *values;
  const double *ahead;
  double scale;
  double d;
};

// The most terms that the sums take at a time.
constexpr int32_T SPL_TRAVEL_GROUP = 8;

// Adds the terms of count sources, in their order, to one vector of W bins of the sums from bin b
// on: per term
//   (D / r) e^(-z d) (coarse x middle) (fine x value),
// the polynomial D / r (1 + sum over j of c_j d^j) from the powers, in two interleaved partial
// sums, and the products paired so that the polynomial and the rows' products are worked out side
// by side: a term's longest chain of dependent operations is a few multiply-adds long. The
// polynomial's coefficients are read once for all the terms and the sums stay in registers from
// the first term to the last. Degree: the tables' (a constant, so that the polynomial is unrolled).
// Each term requests the cache line of each half of its row ahead that holds bins b on (once per
// line: every eight bins), so that the next point's rows come from memory a line at a time beside
// this point's work; requested all at once, they held the work up until memory had taken them.
template <int32_T W, int32_T Degree>
KELD_SPL_BODY void splTravelVector(const double *const *coarse, const double *const *middle,
                                   const double *const *fine, const double *const *values,
                                   const double *const *ahead, const double *scale,
                                   const double (*power)[Degree], int32_T count, const double *cf,
                                   int32_T nbv, int32_T b, double *pRe, double *pIm)
{
  typedef double Vector __attribute__((vector_size(sizeof(double) * W)));
  typedef double Unaligned __attribute__((vector_size(sizeof(double) * W), aligned(8), may_alias));
#define KELD_LOAD(at) (*reinterpret_cast<const Unaligned *>(at))
  constexpr int32_T cs = SPL_TRAVEL_COEFFICIENT_STRIDE;
  Vector cRe[Degree], cIm[Degree];
  for (int32_T j = 0; j < Degree; ++j) {
    cRe[j] = KELD_LOAD(cf + j * cs + b);
    cIm[j] = KELD_LOAD(cf + j * cs + cs / 2 + b);
  }
  Vector sumRe = KELD_LOAD(pRe + b);
  Vector sumIm = KELD_LOAD(pIm + b);
  for (int32_T g = 0; g < count; ++g) {
    if (b % 8 == 0) {
      __builtin_prefetch(ahead[g] + b);
      __builtin_prefetch(ahead[g] + nbv + b);
    }
    const double *const pw = power[g];
    Vector qr0 = cRe[0] * pw[0] + scale[g];
    Vector qi0 = cIm[0] * pw[0];
    Vector qr1 = cRe[1] * pw[1];
    Vector qi1 = cIm[1] * pw[1];
    for (int32_T j = 2; j < Degree; j += 2) {
      qr0 = cRe[j] * pw[j] + qr0;
      qi0 = cIm[j] * pw[j] + qi0;
      if (j + 1 < Degree) {
        qr1 = cRe[j + 1] * pw[j + 1] + qr1;
        qi1 = cIm[j + 1] * pw[j + 1] + qi1;
      }
    }
    const Vector qr = qr0 + qr1;
    const Vector qi = qi0 + qi1;
    const Vector aRe = KELD_LOAD(coarse[g] + b), aIm = KELD_LOAD(coarse[g] + nbv + b);
    const Vector mRe = KELD_LOAD(middle[g] + b), mIm = KELD_LOAD(middle[g] + nbv + b);
    const Vector fRe = KELD_LOAD(fine[g] + b), fIm = KELD_LOAD(fine[g] + nbv + b);
    const Vector vRe = KELD_LOAD(values[g] + b), vIm = KELD_LOAD(values[g] + nbv + b);
    const Vector ur = aRe * mRe - aIm * mIm;
    const Vector ui = aRe * mIm + aIm * mRe;
    const Vector wr = fRe * vRe - fIm * vIm;
    const Vector wi = fRe * vIm + fIm * vRe;
    const Vector xr = ur * wr - ui * wi;
    const Vector xi = ur * wi + ui * wr;
    sumRe = (sumRe + qr * xr) - qi * xi;
    sumIm = (sumIm + qr * xi) + qi * xr;
  }
  *reinterpret_cast<Unaligned *>(pRe + b) = sumRe;
  *reinterpret_cast<Unaligned *>(pIm + b) = sumIm;
#undef KELD_LOAD
}

// Adds the terms of count sources (at most SPL_TRAVEL_GROUP) to the sums, a vector of bins at a
// time through all the terms (splTravelVector); taken term after term through all the bins, every
// term read and wrote the sums and read the coefficients again, and each term's sums waited for
// the one before to have stored them. Every bin adds its terms in their order either way, with the same
// operations: the sums are the same to the last bit.
template <int32_T Lanes, int32_T Degree>
KELD_SPL_BODY void splTravelTerms(const SplTravelTerm *terms, int32_T count, const double *cf, int32_T nbv,
                                  double *pRe, double *pIm)
{
  static_assert(Degree >= 2 && Degree <= SPL_TRAVEL_MOST_DEGREE, "two partial sums of the polynomial");
  // Per term its rows, D / r and the powers (D / r) d^(j + 1).
  const double *coarse[SPL_TRAVEL_GROUP], *middle[SPL_TRAVEL_GROUP], *fine[SPL_TRAVEL_GROUP],
      *values[SPL_TRAVEL_GROUP], *ahead[SPL_TRAVEL_GROUP];
  double scale[SPL_TRAVEL_GROUP];
  double power[SPL_TRAVEL_GROUP][Degree];
  for (int32_T g = 0; g < count; ++g) {
    coarse[g] = terms[g].coarse;
    middle[g] = terms[g].middle;
    fine[g] = terms[g].fine;
    values[g] = terms[g].values;
    ahead[g] = terms[g].ahead;
    scale[g] = terms[g].scale;
    const double d = terms[g].d;
    power[g][0] = terms[g].scale * d;
    for (int32_T j = 1; j < Degree; ++j)
      power[g][j] = power[g][j - 1] * d;
  }
  for (int32_T b = 0; b < nbv; b += Lanes)
    splTravelVector<Lanes, Degree>(coarse, middle, fine, values, ahead, scale, power, count, cf, nbv, b, pRe,
                                   pIm);
}

// The dithered map's sum: like the word map's, with the band already decoded, dithered and
// driven in the source's table, so that only the travel (e^(-j 2 pi f r / c), the absorption
// and D / r) is worked out per point.
// Lanes as for splWordLevelBody: the bin loops run in whole vectors of the version's own width,
// which is also the padding of the tables' rows and of the sums (splKernelPadded).
template <int32_T Lanes>
KELD_SPL_BODY void splTableAccumulateBody(const SplTableSource *sources, const SplGeometry &geometry,
                                          const std::uint16_t *rows, const std::uint16_t *nextRows,
                                          const double p[3], const SplWordBand &band,
                                          const SplTravelTable &travel, double *distance,
                                          double *pRe, double *pIm)
{
  const int32_T nSources = geometry.count;
  const int32_T nb = band.nBins;
  const int32_T nbv = (nb + Lanes - 1) & -Lanes; // a row: nbv real parts, then nbv imaginary parts
  const std::ptrdiff_t stride = 2 * static_cast<std::ptrdiff_t>(nbv);
  const std::ptrdiff_t bytes = stride * static_cast<std::ptrdiff_t>(sizeof(double));
  const auto requestTableRow = [&](const std::uint16_t *at, int32_T s) {
    const char *row = reinterpret_cast<const char *>(sources[s].values + at[s] * stride);
    for (std::ptrdiff_t at = 0; at < bytes; at += 64)
      __builtin_prefetch(row + at);
  };
  // With the next point's rows known, each source requests that point's row of its table while
  // its term is worked out (splTravelVector; a point's sources are few: a point ahead is time
  // enough for memory); else the rows of this point a few sources ahead, here.
  constexpr int32_T TABLE_ROWS_AHEAD = 4;
  if (!nextRows)
    for (int32_T s = 0; s < nSources && s < TABLE_ROWS_AHEAD; ++s)
      requestTableRow(rows, s);
  {
    const double *g = geometry.data;
    const std::ptrdiff_t st = geometry.stride;
    const int32_T lanes = splPadded(nSources);
KELD_SIMD()
    for (int32_T s = 0; s < lanes; ++s) {
      const double dx = p[0] - g[s];
      const double dy = p[1] - g[st + s];
      const double dz = p[2] - g[2 * st + s];
      distance[s] = std::sqrt(dx * dx + dy * dy + dz * dz);
    }
  }
  const double *tpm = band.turnsPerMetre;
  const double *absorption = band.absorption;
  const double fineStep = travel.fineStep;
  const double middleStep = fineStep * SPL_TRAVEL_ROWS;
  const double coarseStep = middleStep * SPL_TRAVEL_ROWS;
  const double halfFine = 0.5 * fineStep;
  const double invFine = 1.0 / fineStep; // powers of two: exact
  const double invMiddle = 1.0 / middleStep;
  const double invCoarse = 1.0 / coarseStep;
  alignas(64) double y[splPadded(SPL_MAX_BINS)];
  alignas(64) double t[splPadded(SPL_MAX_BINS)];
  alignas(64) double er[splPadded(SPL_MAX_BINS)];
  alignas(64) double es[splPadded(SPL_MAX_BINS)];
  alignas(64) double x[splPadded(SPL_MAX_BINS)];
  alignas(64) double x2[splPadded(SPL_MAX_BINS)];
  alignas(64) double quadrant[splPadded(SPL_MAX_BINS)];
  alignas(64) double e[splPadded(SPL_MAX_BINS)];
  alignas(64) double sp[splPadded(SPL_MAX_BINS)];
  alignas(64) double cp[splPadded(SPL_MAX_BINS)];
  for (int32_T b = nb; b < nbv; ++b) {
    y[b] = 0.0;
    t[b] = 0.0;
  }
  if (!nextRows)
    for (int32_T s = TABLE_ROWS_AHEAD; s < nSources; ++s)
      requestTableRow(rows, s);
  // A source that the next point sees in the same direction reads the row it reads now: only
  // the rows that change are requested.
  const auto changes = [&](int32_T s) { return nextRows && nextRows[s] != rows[s]; };
  // The sources whose travel comes from the tables are taken in runs of up to SPL_TRAVEL_GROUP
  // consecutive sources (a source left to the other ways ends its run), their rows first; every
  // bin still adds its sources in their order.
  const int32_T degree = travel.degree;
  int32_T s = 0;
  while (s < nSources) {
    SplTravelTerm group[SPL_TRAVEL_GROUP];
    int32_T count = 0;
    for (; s < nSources && count < SPL_TRAVEL_GROUP; ++s, ++count) {
      const SplTableSource &src = sources[s];
      const double r = distance[s];
      if (!(r < travel.limit && r * band.maxAbsorption <= 700.0))
        break;
      const double scale = src.distance / r;
      // r = k0 coarse + k1 middle + k2 fine + (d + fine / 2), every step exact: the steps are
      // powers of two and r is at least 1.
      const int32_T k0 = static_cast<int32_T>(r * invCoarse);
      double rest = r - static_cast<double>(k0) * coarseStep;
      const int32_T k1 = static_cast<int32_T>(rest * invMiddle);
      rest -= static_cast<double>(k1) * middleStep;
      const int32_T k2 = static_cast<int32_T>(rest * invFine);
      const double d = (rest - static_cast<double>(k2) * fineStep) - halfFine;
      SplTravelTerm &t = group[count];
      t.coarse = travel.coarse + k0 * stride;
      t.middle = travel.middle + k1 * stride;
      t.fine = travel.fine + k2 * stride;
      t.values = src.values + rows[s] * stride;
      t.ahead = changes(s) ? src.values + nextRows[s] * stride : t.values;
      t.scale = scale;
      t.d = d;
    }
    if (count > 0) {
      const double *cf = travel.coefficients;
      if (degree == 4)
        splTravelTerms<Lanes, 4>(group, count, cf, nbv, pRe, pIm);
      else if (degree == 5)
        splTravelTerms<Lanes, 5>(group, count, cf, nbv, pRe, pIm);
      else
        splTravelTerms<Lanes, 6>(group, count, cf, nbv, pRe, pIm);
      continue;
    }
    // Source s on its own.
    if (changes(s))
      requestTableRow(nextRows, s);
    const SplTableSource &src = sources[s];
    const double r = distance[s];
    const double *vRe = src.values + rows[s] * stride;
    const double *vIm = vRe + nbv;
    const double scale = src.distance / r;
    if (r * band.maxAbsorption <= 700.0) {
      for (int32_T b = 0; b < nb; ++b) {
        y[b] = -absorption[b] * r;
        t[b] = -tpm[b] * r;
      }
KELD_SIMD()
      for (int32_T b = 0; b < nbv; ++b) {
        expReduce(y[b], er[b], es[b]);
        sincosReduce(t[b], x[b], x2[b], quadrant[b]);
      }
KELD_SIMD()
      for (int32_T b = 0; b < nbv; ++b)
        e[b] = scale * expPolynomial(er[b], es[b]);
KELD_SIMD()
      for (int32_T b = 0; b < nbv; ++b) {
        sp[b] = sinPolynomial(x[b], x2[b]);
        cp[b] = cosPolynomial(x2[b]);
      }
KELD_SIMD()
      for (int32_T b = 0; b < nbv; ++b) {
        double c, sn;
        sincosRotate(sp[b], cp[b], quadrant[b], c, sn);
        const double vr = e[b] * c;
        const double vi = e[b] * sn;
        pRe[b] += vr * vRe[b] - vi * vIm[b];
        pIm[b] += vr * vIm[b] + vi * vRe[b];
      }
    } else {
      // Kilometres away at high frequencies: the standard exponential takes the range.
      for (int32_T b = 0; b < nb; ++b) {
        double cb, sb;
        sincosTurns(-tpm[b] * r, cb, sb);
        const double eb = scale * std::exp(-absorption[b] * r);
        const double vr = eb * cb;
        const double vi = eb * sb;
        pRe[b] += vr * vRe[b] - vi * vIm[b];
        pIm[b] += vr * vIm[b] + vi * vRe[b];
      }
    }
    ++s;
  }
}

// One version: the function compiled with the given target attribute (empty for the
// compiler's own), whose vectors hold LANES doubles.
#define KELD_SPL_TRAVEL_VERSION(SUFFIX, TARGET, LANES)                                       \
  TARGET void splTableAccumulate##SUFFIX(const SplTableSource *sources,                      \
                                         const SplGeometry &geometry,                        \
                                         const std::uint16_t *rows,                          \
                                         const std::uint16_t *nextRows, const double p[3],   \
                                         const SplWordBand &band,                            \
                                         const SplTravelTable &travel, double *distance,     \
                                         double *pRe, double *pIm)                           \
  {                                                                                          \
    splTableAccumulateBody<LANES>(sources, geometry, rows, nextRows, p, band, travel,        \
                                  distance, pRe, pIm);                                       \
  }
KELD_SPL_FOR_EACH_VERSION(KELD_SPL_TRAVEL_VERSION)
#undef KELD_SPL_TRAVEL_VERSION

} // namespace

#define KELD_SPL_TRAVEL_ENTRY(SUFFIX, TARGET, LANES) {splTableAccumulate##SUFFIX},
const SplTravelKernel SPL_TRAVEL_KERNELS[SPL_KERNEL_VERSION_COUNT] = {KELD_SPL_FOR_EACH_VERSION(KELD_SPL_TRAVEL_ENTRY)};
#undef KELD_SPL_TRAVEL_ENTRY
