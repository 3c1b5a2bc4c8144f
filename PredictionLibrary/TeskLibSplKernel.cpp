#include "PredictionLibrary/TeskLibSplKernel.h"

#include "PredictionLibrary/TeskLibScalar.h"
#include "PredictionLibrary/TeskLibSimd.h"
#include "PredictionLibrary/TeskLibSplKernelMath.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#include <immintrin.h>
#endif

// The per-point functions below are written once, as bodies that are always inlined, and
// compiled into one version per instruction set (see the end of the file); a body's loops
// take the vectors and the fused multiply-adds of the version it is inlined into.
#if defined(__GNUC__) || defined(__clang__)
#define KELD_SPL_BODY inline __attribute__((always_inline))
#else
#define KELD_SPL_BODY inline
#endif

namespace {

KELD_SPL_BODY
bool splAccumulatePointBody(const SplSlot *slots, int32_T nSlots, const double p[3],
                            const SplBand &band, double *pRe, double *pIm)
{
  // Distance gate first: the point counts only if every source is farther than 1 m.
  for (int32_T s = 0; s < nSlots; ++s) {
    const double dx = p[0] - slots[s].position[0];
    const double dy = p[1] - slots[s].position[1];
    const double dz = p[2] - slots[s].position[2];
    const double r = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(r > 1.0))
      return false;
  }
  const int32_T nb = band.nBins;
  const double *freqs = band.freqs;
  const double *absorption = band.absorption;
  for (int32_T s = 0; s < nSlots; ++s) {
    const SplSlot &src = slots[s];
    const double d[3] = {p[0] - src.position[0], p[1] - src.position[1], p[2] - src.position[2]};
    const double r = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const int32_T i = splDirectionIndex(src.rows, d, r);
    if (i < 0)
      return false;
    const double total = src.delay + (r - src.distance) / band.soundSpeed;
    const double scale = src.distance / r;
    const double *bRe = src.balloonRe + static_cast<std::ptrdiff_t>(i) * nb;
    const double *bIm = src.balloonIm + static_cast<std::ptrdiff_t>(i) * nb;
    const double *aRe = src.driveRe;
    const double *aIm = src.driveIm;
    if (band.environment && !(r * band.maxAbsorption <= 708.0)) {
      // Kilometres away at high frequencies: the standard exponential takes the range.
      for (int32_T b = 0; b < nb; ++b) {
        double c, sn;
        sincosTurns(freqs[b] * total, c, sn);
        const double amp = scale * std::exp(-absorption[b] * r);
        const double vr = bRe[b] * aRe[b] - bIm[b] * aIm[b];
        const double vi = bRe[b] * aIm[b] + bIm[b] * aRe[b];
        pRe[b] += amp * (vr * c + vi * sn);
        pIm[b] += amp * (vi * c - vr * sn);
      }
    } else if (band.environment) {
KELD_SIMD()
      for (int32_T b = 0; b < nb; ++b) {
        double c, sn;
        sincosTurns(freqs[b] * total, c, sn);
        const double amp = scale * expInRange(-absorption[b] * r);
        const double vr = bRe[b] * aRe[b] - bIm[b] * aIm[b];
        const double vi = bRe[b] * aIm[b] + bIm[b] * aRe[b];
        pRe[b] += amp * (vr * c + vi * sn);
        pIm[b] += amp * (vi * c - vr * sn);
      }
    } else {
KELD_SIMD()
      for (int32_T b = 0; b < nb; ++b) {
        double c, sn;
        sincosTurns(freqs[b] * total, c, sn);
        const double vr = bRe[b] * aRe[b] - bIm[b] * aIm[b];
        const double vi = bRe[b] * aIm[b] + bIm[b] * aRe[b];
        pRe[b] += scale * (vr * c + vi * sn);
        pIm[b] += scale * (vi * c - vr * sn);
      }
    }
  }
  return true;
}

KELD_SPL_BODY
void splDitherValuesBody(double *re, double *im, int32_T stride, const double *u, int32_T n,
                         double fraction)
{
KELD_SIMD()
  for (int32_T i = 0; i < n; ++i) {
    double c, s;
    sincosTurns(u[i], c, s);
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(i) * stride;
    const double x = re[at];
    const double y = im[at];
    const double m = fraction * std::sqrt(x * x + y * y);
    re[at] = x + m * c;
    im[at] = y + m * s;
  }
}

// ln(10) / 20 * 180 / 65536: natural logarithm of the linear magnitude per unit of a word.
constexpr double WORD_LOG_MAGNITUDE = 2.302585092994046 / 20.0 * 180.0 / 65536.0;
// The largest magnitude word gives e^20.73; with the absorption over r the exponent must stay
// above -708 for the polynomial exponential.
constexpr double FAST_ABSORPTION_LIMIT = 680.0;

constexpr double DEGREES_PER_RADIAN = 57.295779513082323;
// The fast angles below differ from the library's atan2 and acos by less than 1e-12 degrees;
// within this distance of a rounding boundary the scalar index decides instead.
constexpr double BOUNDARY_MARGIN = 1e-7;

// atan2(y, x) for finite x and y, not both zero: reduced to |u| <= tan(pi / 8) and the
// rational approximation of Cephes' atan (error below 1e-15 rad). Branch-free, so that it
// vectorises over sources.
inline double atan2Fast(double y, double x)
{
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  const bool swap = ay > ax;
  const double num = swap ? ax : ay;
  const double den = swap ? ay : ax;
  // Above tan(pi / 8), atan(t) = pi / 4 + atan((t - 1) / (t + 1)).
  const bool upper = num > 0.41421356237309503 * den;
  // One division of selected operands: a division under a condition would keep the loop from
  // vectorising.
  const double u = (upper ? num - den : num) / (upper ? num + den : den);
  const double z = u * u;
  const double pz = (((-8.750608600031904122785E-1 * z - 1.615753718733365076637E1) * z
                      - 7.500855792314704667340E1) * z - 1.228866684490136173410E2) * z
                    - 6.485021904942025371773E1;
  const double qz = ((((z + 2.485846490142306297962E1) * z + 1.650270098316988542046E2) * z
                      + 4.328810604912902668951E2) * z + 4.853903996359136964868E2) * z
                    + 1.945506571482613964425E2;
  double a = u + u * z * (pz / qz) + (upper ? 0.78539816339744831 : 0.0);
  a = swap ? 1.5707963267948966 - a : a;
  a = x < 0.0 ? 3.141592653589793 - a : a;
  return y < 0.0 ? -a : a;
}

// Distance from v's fractional part to one half: how far v is from a rounding boundary.
inline double offBoundary(double v) { return std::fabs(v - std::floor(v) - 0.5); }

KELD_SPL_BODY
bool splGateDirectionsBody(const SplGeometry &geometry, const double p[3], double *distance,
                           int32_T *direction)
{
  const double *g = geometry.data;
  const std::ptrdiff_t st = geometry.stride;
  const int32_T n = geometry.count;
  const int32_T lanes = splPadded(n);
  const double px = p[0];
  const double py = p[1];
  const double pz = p[2];
  const double *x = g;
  const double *y = g + st;
  const double *z = g + 2 * st;
  const double *m = g + 3 * st; // rotation entry c of source s at m[c * st + s]
KELD_SIMD()
  for (int32_T s = 0; s < lanes; ++s) {
    const double dx = px - x[s];
    const double dy = py - y[s];
    const double dz = pz - z[s];
    const double r = std::sqrt(dx * dx + dy * dy + dz * dz);
    const double q1 = m[s] * dx + m[st + s] * dy + m[2 * st + s] * dz;
    const double q2 = m[3 * st + s] * dx + m[4 * st + s] * dy + m[5 * st + s] * dz;
    const double q3 = m[6 * st + s] * dx + m[7 * st + s] * dy + m[8 * st + s] * dz;
    // Plain & below, not &&: the loop must be free of branches to vectorise.
    const bool axis = (q1 == 0.0) & (q2 == 0.0);
    const double azimuth = atan2Fast(q2, axis ? 1.0 : q1) * DEGREES_PER_RADIAN;
    double c = q3 / r;
    c = c > 1.0 ? 1.0 : (c < -1.0 ? -1.0 : c);
    // acos(c) as atan2(sqrt(1 - c^2), c), accurate next to the poles too.
    const double polar = atan2Fast(std::sqrt((1.0 - c) * (1.0 + c)), c) * DEGREES_PER_RADIAN;
    // Not-a-number anywhere fails these comparisons and leaves the source to the scalar path.
    const int ok = int(r > 1.0) & int(!axis) & int(offBoundary(azimuth) > BOUNDARY_MARGIN)
                   & int(offBoundary(polar) > BOUNDARY_MARGIN);
    double a = std::floor(azimuth + 0.5);
    a = a < 0.0 ? a + 360.0 : a;
    const double i = 181.0 * a + std::floor(polar + 0.5);
    direction[s] = static_cast<int32_T>(ok ? i : -1.0);
    distance[s] = r;
  }
  // The sources left to the scalar path: too close, no direction, or next to a boundary.
  for (int32_T s = 0; s < n; ++s) {
    if (direction[s] >= 0)
      continue;
    const double r = distance[s];
    if (!(r > 1.0))
      return false;
    const double d[3] = {px - x[s], py - y[s], pz - z[s]};
    double rows[9];
    for (int c = 0; c < 9; ++c)
      rows[c] = m[c * st + s];
    const int32_T i = splDirectionIndex(rows, d, r);
    if (i < 0)
      return false;
    direction[s] = i;
  }
  return true;
}

using SplGateFunction = bool (*)(const SplGeometry &, const double *, double *, int32_T *);

// Gate: the direction pass of the same version, a function of its own (it is compiled
// without fused multiply-adds). Lanes: the doubles in one of the version's vectors (a power of
// two, at most SPL_LANES); the bins go through the loops in whole vectors of that many.
template <SplGateFunction Gate, int32_T Lanes>
KELD_SPL_BODY double splWordLevelBody(const SplWordSource *sources, const SplGeometry &geometry,
                                      const double p[3], const SplWordBand &band,
                                      SplWordScratch scratch)
{
  const int32_T nSources = geometry.count;
  const int32_T nb = band.nBins;
  static_assert(Lanes > 0 && (Lanes & (Lanes - 1)) == 0 && SPL_LANES % Lanes == 0,
                "a vector holds a power of two of doubles that divides SPL_LANES");
  const int32_T nbv = (nb + Lanes - 1) & -Lanes;
  const std::ptrdiff_t stride = 2 * static_cast<std::ptrdiff_t>(nb);
  // Distances and directions of every source first (a source within 1 m voids the point);
  // then the rows the sources will read are requested from memory a few sources ahead of the
  // sum, so that it rarely waits for them (requesting every source's row at once, before the
  // sum, leaves the sum waiting more often: it asks for more lines than can be on their way
  // at one time).
  if (!Gate(geometry, p, scratch.distance, scratch.direction))
    return 0.0;
  const std::ptrdiff_t bytes = 2 * stride;
  const auto requestRow = [&](int32_T s) {
    const char *row = reinterpret_cast<const char *>(sources[s].words + scratch.direction[s] * stride);
    for (std::ptrdiff_t at = 0; at < bytes; at += 64)
      __builtin_prefetch(row + at);
    __builtin_prefetch(row + bytes - 1);
  };
  constexpr int32_T ROWS_AHEAD = 8;
  for (int32_T s = 0; s < nSources && s < ROWS_AHEAD; ++s)
    requestRow(s);

  // The bins in whole vectors (of the version's own width, within the SPL_LANES padding of
  // the drives): the padding bins compute finite values that are never read.
  alignas(64) double pRe[splPadded(SPL_MAX_BINS)];
  alignas(64) double pIm[splPadded(SPL_MAX_BINS)];
  for (int32_T b = 0; b < nbv; ++b) {
    pRe[b] = 0.0;
    pIm[b] = 0.0;
  }
  const double *tpm = band.turnsPerMetre;
  const double *absorption = band.absorption;
  // The words of a source as numbers (y: natural logarithm of the magnitude, t: phase in
  // turns), then its magnitudes and phasors. The padding bins are set here once; the source
  // loop writes only the first nb entries of y and t.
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
  for (int32_T s = 0; s < nSources; ++s) {
    if (s + ROWS_AHEAD < nSources)
      requestRow(s + ROWS_AHEAD);
    const SplWordSource &src = sources[s];
    const double r = scratch.distance[s];
    const std::uint16_t *mag = src.words + scratch.direction[s] * stride;
    const std::uint16_t *ph = mag + nb;
    const double *aRe = src.driveRe;
    const double *aIm = src.driveIm;
    const double scale = src.distance / r;
    if (r * band.maxAbsorption <= FAST_ABSORPTION_LIMIT) {
      // The words as numbers first: the loops below then work on doubles alone and take
      // the widest vectors the machine has.
      for (int32_T b = 0; b < nb; ++b) {
        y[b] = static_cast<double>(mag[b]) * WORD_LOG_MAGNITUDE - absorption[b] * r;
        t[b] = static_cast<double>(ph[b]) * (1.0 / 65536.0) - 0.5 - tpm[b] * r;
      }
      // B e^(-j 2 pi f r / c) 10^(-alpha r / 20) as one complex exponential of the words, in
      // stages, each a loop of its own: the reductions, the polynomials, then the rotation
      // of the phasors and the sum. A polynomial is a long chain of dependent operations; in
      // a short loop body the processor has the chains of many bins under way at once, in
      // one long body only those of two or three. Every value is the very one that
      // expInRange and sincosTurns give.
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
        pRe[b] += vr * aRe[b] - vi * aIm[b];
        pIm[b] += vr * aIm[b] + vi * aRe[b];
      }
    } else {
      // Kilometres away at high frequencies: the standard exponential takes the range.
      for (int32_T b = 0; b < nb; ++b) {
        const double yb = static_cast<double>(mag[b]) * WORD_LOG_MAGNITUDE - absorption[b] * r;
        const double tb = static_cast<double>(ph[b]) * (1.0 / 65536.0) - 0.5 - tpm[b] * r;
        double cb, sb;
        sincosTurns(tb, cb, sb);
        const double eb = scale * std::exp(yb);
        const double vr = eb * cb;
        const double vi = eb * sb;
        pRe[b] += vr * aRe[b] - vi * aIm[b];
        pIm[b] += vr * aIm[b] + vi * aRe[b];
      }
    }
  }
  return splBandLevel(pRe, pIm, nb);
}

// A source of the dithered map's sums whose travel comes from the tables: its rows of the
// three tables and of its own table, D / r and what is left of r past the tables' steps, d.
struct SplTravelTerm {
  const double *coarse, *middle, *fine, *values;
  double scale;
  double d;
};

// Adds the terms of count sources (in their order, each through all the bins) to the sums:
//   (D / r) e^(-z d) (coarse x middle) (fine x value),
// the polynomial D / r (1 + sum over j of c_j d^j) from the powers, in two interleaved partial
// sums, and the products paired so that the polynomial and the rows' products are worked out side
// by side: a term's longest chain of dependent operations is a few multiply-adds long, and the
// bins of a source are independent of each other, so the processor keeps several of them in
// flight. Degree: the tables' (a constant, so that the polynomial is unrolled).
template <int32_T Lanes, int32_T Degree>
KELD_SPL_BODY void splTravelTerms(const SplTravelTerm *terms, int32_T count, const double *cf, int32_T nbv,
                                  double *pRe, double *pIm)
{
  static_assert(Degree >= 2 && Degree <= SPL_TRAVEL_MOST_DEGREE, "two partial sums of the polynomial");
  // Whole vectors of the version's width, read and written where a double may lie.
  typedef double Vector __attribute__((vector_size(sizeof(double) * Lanes)));
  typedef double Unaligned __attribute__((vector_size(sizeof(double) * Lanes), aligned(8), may_alias));
#define KELD_LOAD(at) (*reinterpret_cast<const Unaligned *>(at))
  constexpr int32_T cs = SPL_TRAVEL_COEFFICIENT_STRIDE;
  for (int32_T g = 0; g < count; ++g) {
    // Copied out of the term: the sums' stores may alias anything.
    const double *const coarse = terms[g].coarse;
    const double *const middle = terms[g].middle;
    const double *const fine = terms[g].fine;
    const double *const values = terms[g].values;
    const double scale = terms[g].scale;
    const double d = terms[g].d;
    double power[Degree]; // (D / r) d^(j + 1)
    power[0] = scale * d;
    for (int32_T j = 1; j < Degree; ++j)
      power[j] = power[j - 1] * d;
    for (int32_T b = 0; b < nbv; b += Lanes) {
      // Coefficient j at cf + j cs (real parts) and half a row on (imaginary parts).
      Vector qr0 = KELD_LOAD(cf + b) * power[0] + scale;
      Vector qi0 = KELD_LOAD(cf + cs / 2 + b) * power[0];
      Vector qr1 = KELD_LOAD(cf + cs + b) * power[1];
      Vector qi1 = KELD_LOAD(cf + cs + cs / 2 + b) * power[1];
      for (int32_T j = 2; j < Degree; j += 2) {
        qr0 = KELD_LOAD(cf + j * cs + b) * power[j] + qr0;
        qi0 = KELD_LOAD(cf + j * cs + cs / 2 + b) * power[j] + qi0;
        if (j + 1 < Degree) {
          qr1 = KELD_LOAD(cf + (j + 1) * cs + b) * power[j + 1] + qr1;
          qi1 = KELD_LOAD(cf + (j + 1) * cs + cs / 2 + b) * power[j + 1] + qi1;
        }
      }
      const Vector qr = qr0 + qr1;
      const Vector qi = qi0 + qi1;
      const Vector aRe = KELD_LOAD(coarse + b), aIm = KELD_LOAD(coarse + nbv + b);
      const Vector mRe = KELD_LOAD(middle + b), mIm = KELD_LOAD(middle + nbv + b);
      const Vector fRe = KELD_LOAD(fine + b), fIm = KELD_LOAD(fine + nbv + b);
      const Vector vRe = KELD_LOAD(values + b), vIm = KELD_LOAD(values + nbv + b);
      const Vector ur = aRe * mRe - aIm * mIm;
      const Vector ui = aRe * mIm + aIm * mRe;
      const Vector wr = fRe * vRe - fIm * vIm;
      const Vector wi = fRe * vIm + fIm * vRe;
      const Vector xr = ur * wr - ui * wi;
      const Vector xi = ur * wi + ui * wr;
      Vector sumRe = KELD_LOAD(pRe + b);
      Vector sumIm = KELD_LOAD(pIm + b);
      sumRe = (sumRe + qr * xr) - qi * xi;
      sumIm = (sumIm + qr * xi) + qi * xr;
      *reinterpret_cast<Unaligned *>(pRe + b) = sumRe;
      *reinterpret_cast<Unaligned *>(pIm + b) = sumIm;
    }
  }
#undef KELD_LOAD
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
  // With the next point's rows known, each source requests that point's row of its table (a
  // point's sources are few: a point ahead is time enough for memory); else the rows of this
  // point a few sources ahead.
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
  // A source that the next point sees in the same direction reads the row it reads now: only
  // the rows that change are requested (most of a point's rows are its neighbour's).
  if (nextRows) {
    for (int32_T s = 0; s < nSources; ++s)
      if (nextRows[s] != rows[s])
        requestTableRow(nextRows, s);
  } else {
    for (int32_T s = TABLE_ROWS_AHEAD; s < nSources; ++s)
      requestTableRow(rows, s);
  }
  // The sources whose travel comes from the tables are taken in runs of up to SPL_TRAVEL_GROUP
  // consecutive sources (a source left to the other ways ends its run), their rows first; every
  // bin still adds its sources in their order.
  constexpr int32_T SPL_TRAVEL_GROUP = 8;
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

// One row of a dithered table from its numbers: y the natural logarithm of the magnitude, t the
// phase in turns and uu the draw, splPadded(nb) of each (the padding finite), all three used up.
// Worked out in whole vectors of the version's width, which is the row's padding too. In
// stages, each a loop of its own over the bins, as the word map's kernel: a bin's five
// polynomials are chains of a dozen dependent multiply-adds, and one loop doing all of a
// bin's work holds too few bins in flight for the processor to hide them. Each stage reads what
// the one before wrote in whole vectors.
template <int32_T Lanes>
KELD_SPL_BODY void splDitherRowFromNumbers(double *y, double *t, double *uu, int32_T nb, double fraction,
                                           const double *dRe, const double *dIm, double *out)
{
  const int32_T nbv = (nb + Lanes - 1) & -Lanes;
  // The reductions, in place: y becomes the reduced exponent, t and uu the reduced turns.
  alignas(64) double scale[splPadded(SPL_MAX_BINS)];
  alignas(64) double t2[splPadded(SPL_MAX_BINS)];
  alignas(64) double tq[splPadded(SPL_MAX_BINS)];
  alignas(64) double u2[splPadded(SPL_MAX_BINS)];
  alignas(64) double uq[splPadded(SPL_MAX_BINS)];
KELD_SIMD()
  for (int32_T b = 0; b < nbv; ++b) {
    double r, e;
    expReduce(y[b], r, e);
    y[b] = r;
    scale[b] = e;
    double w, w2, q;
    sincosShortReduce(t[b], w, w2, q);
    t[b] = w;
    t2[b] = w2;
    tq[b] = q;
    sincosShortReduce(uu[b], w, w2, q);
    uu[b] = w;
    u2[b] = w2;
    uq[b] = q;
  }
  // The polynomials, in place: y becomes the magnitude, t and t2 the sine and cosine of the
  // phase before the rotation, uu and u2 those of the draw.
KELD_SIMD()
  for (int32_T b = 0; b < nbv; ++b) {
    y[b] = expShortPolynomial(y[b], scale[b]);
    const double ts = sinShortPolynomial(t[b], t2[b]);
    const double tc = cosShortPolynomial(t2[b]);
    t[b] = ts;
    t2[b] = tc;
    const double us = sinShortPolynomial(uu[b], u2[b]);
    const double uc = cosShortPolynomial(u2[b]);
    uu[b] = us;
    u2[b] = uc;
  }
KELD_SIMD()
  for (int32_T b = 0; b < nbv; ++b) {
    double c, s;
    sincosRotate(t[b], t2[b], tq[b], c, s);
    const double m = y[b];
    const double x = m * c;
    const double z = m * s;
    double cu, su;
    sincosRotate(uu[b], u2[b], uq[b], cu, su);
    // |B| is m itself (the square root of x^2 + z^2 gives it back to the last bit or so).
    const double d = fraction * m;
    const double xr = x + d * cu;
    const double zi = z + d * su;
    out[b] = xr * dRe[b] - zi * dIm[b];
    out[nbv + b] = xr * dIm[b] + zi * dRe[b];
  }
}

// Rows of a dithered table, the direction of row r at directions[r], its draw of bin b at
// u[b * uStride + r], written one after the other from out on. In batches of rows: the words
// and the draws of a batch are turned into numbers first, one value at a time, and its rows made
// from them after: a vector read of values written one at a time just before would wait until
// every one of them has reached the cache. The words and the draws are requested from memory two
// batches ahead (the draws a line of eight rows at a time).
template <int32_T Lanes>
KELD_SPL_BODY void splDitherRowsBody(const std::uint16_t *words, const int32_T *directions, int32_T count,
                                     int32_T nb, const double *u, std::ptrdiff_t uStride, double fraction,
                                     const double *dRe, const double *dIm, double *out)
{
  const int32_T nbv = (nb + Lanes - 1) & -Lanes;
  const std::size_t rowWords = 2 * static_cast<std::size_t>(nb);
  constexpr int32_T BATCH = 8;
  alignas(64) double y[BATCH][splPadded(SPL_MAX_BINS)];
  alignas(64) double t[BATCH][splPadded(SPL_MAX_BINS)];
  alignas(64) double uu[BATCH][splPadded(SPL_MAX_BINS)];
  const auto request = [&](int32_T from) {
    const int32_T to = std::min(count, from + BATCH);
    for (int32_T r = from; r < to; ++r) {
      const char *row = reinterpret_cast<const char *>(words + static_cast<std::size_t>(directions[r]) * rowWords);
      for (std::size_t at = 0; at < rowWords * sizeof(std::uint16_t); at += 64)
        __builtin_prefetch(row + at);
      __builtin_prefetch(row + rowWords * sizeof(std::uint16_t) - 1);
    }
    for (int32_T b = 0; b < nb; ++b) {
      __builtin_prefetch(u + b * uStride + from);
      __builtin_prefetch(u + b * uStride + to - 1);
    }
  };
  for (int32_T from = 0; from < count && from < 2 * BATCH; from += BATCH)
    request(from);
  for (int32_T from = 0; from < count; from += BATCH) {
    if (from + 2 * BATCH < count)
      request(from + 2 * BATCH);
    const int32_T n = std::min(BATCH, count - from);
    // The last vector's padding bins repeat the last bin (finite values, met by the drive's zero
    // padding; no level reads them), the padding draws are zero.
    for (int32_T r = 0; r < n; ++r) {
      const std::uint16_t *w = words + static_cast<std::size_t>(directions[from + r]) * rowWords;
      double *yr = y[r];
      double *tr = t[r];
KELD_SIMD()
      for (int32_T b = 0; b < nb; ++b) {
        yr[b] = static_cast<double>(w[b]) * WORD_LOG_MAGNITUDE;
        tr[b] = static_cast<double>(w[nb + b]) * (1.0 / 65536.0) - 0.5;
      }
      for (int32_T b = nb; b < nbv; ++b) {
        yr[b] = yr[nb - 1];
        tr[b] = tr[nb - 1];
      }
    }
    for (int32_T b = 0; b < nb; ++b)
      for (int32_T r = 0; r < n; ++r)
        uu[r][b] = u[b * uStride + from + r];
    for (int32_T r = 0; r < n; ++r)
      for (int32_T b = nb; b < nbv; ++b)
        uu[r][b] = 0.0;
    for (int32_T r = 0; r < n; ++r)
      splDitherRowFromNumbers<Lanes>(y[r], t[r], uu[r], nb, fraction, dRe, dIm,
                                     out + static_cast<std::size_t>(from + r) * 2 * static_cast<std::size_t>(nbv));
  }
}

// A file's band decoded for some of its directions, as splDitherRowFromNumbers decodes it: row r
// (direction directions[r]) at out + r * 3 * nbv, the magnitudes, then the cosines and the sines
// of the phases (the padding bins repeat the last bin, as there).
template <int32_T Lanes>
KELD_SPL_BODY void splDecodeRowsBody(const std::uint16_t *words, const int32_T *directions, int32_T count,
                                     int32_T nb, double *out)
{
  const int32_T nbv = (nb + Lanes - 1) & -Lanes;
  const std::size_t rowWords = 2 * static_cast<std::size_t>(nb);
  // A batch of rows side by side (nbv values each), every stage a loop over the whole batch: the
  // processor has the polynomials of many vectors under way at once.
  constexpr int32_T BATCH = 8;
  constexpr int32_T VALUES = BATCH * splPadded(SPL_MAX_BINS);
  alignas(64) double y[VALUES];
  alignas(64) double t[VALUES];
  alignas(64) double scale[VALUES];
  alignas(64) double t2[VALUES];
  alignas(64) double tq[VALUES];
  const auto request = [&](int32_T from) {
    const int32_T to = std::min(count, from + BATCH);
    for (int32_T r = from; r < to; ++r) {
      const char *row = reinterpret_cast<const char *>(words + static_cast<std::size_t>(directions[r]) * rowWords);
      for (std::size_t at = 0; at < rowWords * sizeof(std::uint16_t); at += 64)
        __builtin_prefetch(row + at);
      __builtin_prefetch(row + rowWords * sizeof(std::uint16_t) - 1);
    }
  };
  request(0);
  for (int32_T from = 0; from < count; from += BATCH) {
    if (from + BATCH < count)
      request(from + BATCH);
    const int32_T n = std::min(BATCH, count - from);
    for (int32_T r = 0; r < n; ++r) {
      const std::uint16_t *w = words + static_cast<std::size_t>(directions[from + r]) * rowWords;
      double *yr = y + r * nbv;
      double *tr = t + r * nbv;
KELD_SIMD()
      for (int32_T b = 0; b < nb; ++b) {
        yr[b] = static_cast<double>(w[b]) * WORD_LOG_MAGNITUDE;
        tr[b] = static_cast<double>(w[nb + b]) * (1.0 / 65536.0) - 0.5;
      }
      for (int32_T b = nb; b < nbv; ++b) {
        yr[b] = yr[nb - 1];
        tr[b] = tr[nb - 1];
      }
    }
    const int32_T values = n * nbv;
KELD_SIMD()
    for (int32_T b = 0; b < values; ++b) {
      double reduced, e;
      expReduce(y[b], reduced, e);
      y[b] = reduced;
      scale[b] = e;
      double turn, w2, q;
      sincosShortReduce(t[b], turn, w2, q);
      t[b] = turn;
      t2[b] = w2;
      tq[b] = q;
    }
KELD_SIMD()
    for (int32_T b = 0; b < values; ++b) {
      y[b] = expShortPolynomial(y[b], scale[b]);
      const double ts = sinShortPolynomial(t[b], t2[b]);
      const double tc = cosShortPolynomial(t2[b]);
      t[b] = ts;
      t2[b] = tc;
    }
    for (int32_T r = 0; r < n; ++r) {
      double *m = out + static_cast<std::size_t>(from + r) * 3 * static_cast<std::size_t>(nbv);
      double *c = m + nbv;
      double *sn = c + nbv;
      const double *yr = y + r * nbv;
      const double *ts = t + r * nbv;
      const double *tc = t2 + r * nbv;
      const double *q = tq + r * nbv;
KELD_SIMD()
      for (int32_T b = 0; b < nbv; ++b) {
        m[b] = yr[b];
        sincosRotate(ts[b], tc[b], q[b], c[b], sn[b]);
      }
    }
  }
}

// The draws of n rows (draw of bin b of row r at u[b * uStride + r]) row after row into uu (nbv
// values a row, the padding bins zero). Four bins of four rows at a time where it can: four
// vector reads of four rows each and a transposition in registers, where a value at a time
// took a read and a write for every draw.
KELD_SPL_BODY void splTransposeDraws(const double *u, std::ptrdiff_t uStride, int32_T n, int32_T nb,
                                     int32_T nbv, double *uu)
{
  typedef double Quad __attribute__((vector_size(32)));
  int32_T r = 0;
  for (; r + 4 <= n; r += 4) {
    int32_T b = 0;
    for (; b + 4 <= nb; b += 4) {
      Quad q0, q1, q2, q3;
      std::memcpy(&q0, u + b * uStride + r, sizeof q0);
      std::memcpy(&q1, u + (b + 1) * uStride + r, sizeof q1);
      std::memcpy(&q2, u + (b + 2) * uStride + r, sizeof q2);
      std::memcpy(&q3, u + (b + 3) * uStride + r, sizeof q3);
      const Quad t0 = __builtin_shufflevector(q0, q1, 0, 4, 2, 6);
      const Quad t1 = __builtin_shufflevector(q0, q1, 1, 5, 3, 7);
      const Quad t2 = __builtin_shufflevector(q2, q3, 0, 4, 2, 6);
      const Quad t3 = __builtin_shufflevector(q2, q3, 1, 5, 3, 7);
      const Quad r0 = __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
      const Quad r1 = __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
      const Quad r2 = __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
      const Quad r3 = __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
      std::memcpy(uu + r * nbv + b, &r0, sizeof r0);
      std::memcpy(uu + (r + 1) * nbv + b, &r1, sizeof r1);
      std::memcpy(uu + (r + 2) * nbv + b, &r2, sizeof r2);
      std::memcpy(uu + (r + 3) * nbv + b, &r3, sizeof r3);
    }
    for (; b < nb; ++b)
      for (int32_T k = r; k < r + 4; ++k)
        uu[k * nbv + b] = u[b * uStride + k];
  }
  for (int32_T b = 0; b < nb; ++b)
    for (int32_T k = r; k < n; ++k)
      uu[k * nbv + b] = u[b * uStride + k];
  for (int32_T k = 0; k < n; ++k)
    for (int32_T b = nb; b < nbv; ++b)
      uu[k * nbv + b] = 0.0;
}

// Rows of a dithered table from decoded rows (splDecodeRowsBody's): row r from decoded row
// rowOf[r], each value dithered with its draw and multiplied by the drive as
// splDitherRowFromNumbers does it, to the last bit. The draws as splDitherRowsBody reads them.
// Stream: copies finished rows (a whole number of the version's vectors, aligned) to the table
// past the caches: the points' sums read the table only after the rows of the whole pass (more
// than the caches hold) are made, and a write through the caches would first read in every line
// of the table that it writes.
using SplStreamFunction = void (*)(const double *, double *, std::size_t);

template <int32_T Lanes, SplStreamFunction Stream>
KELD_SPL_BODY void splDitherDecodedBody(const double *decoded, const int32_T *rowOf, int32_T count, int32_T nb,
                                        const double *u, std::ptrdiff_t uStride, double fraction,
                                        const double *dRe, const double *dIm, double *out)
{
  const int32_T nbv = (nb + Lanes - 1) & -Lanes;
  const std::size_t decodedRow = 3 * static_cast<std::size_t>(nbv);
  constexpr int32_T BATCH = 8;
  // The draws of a batch side by side, row after row (nbv values each): the reductions and the
  // polynomials run over the whole batch at once, so that the processor has the chains of many
  // vectors under way.
  alignas(64) double uu[BATCH * splPadded(SPL_MAX_BINS)];
  alignas(64) double u2[BATCH * splPadded(SPL_MAX_BINS)];
  alignas(64) double uq[BATCH * splPadded(SPL_MAX_BINS)];
  alignas(64) double rowsMade[BATCH * 2 * splPadded(SPL_MAX_BINS)];
  const auto request = [&](int32_T from) {
    const int32_T to = std::min(count, from + BATCH);
    for (int32_T r = from; r < to; ++r) {
      const char *row = reinterpret_cast<const char *>(decoded + static_cast<std::size_t>(rowOf[r]) * decodedRow);
      for (std::size_t at = 0; at < decodedRow * sizeof(double); at += 64)
        __builtin_prefetch(row + at);
    }
    for (int32_T b = 0; b < nb; ++b) {
      __builtin_prefetch(u + b * uStride + from);
      __builtin_prefetch(u + b * uStride + to - 1);
    }
  };
  for (int32_T from = 0; from < count && from < 2 * BATCH; from += BATCH)
    request(from);
  for (int32_T from = 0; from < count; from += BATCH) {
    if (from + 2 * BATCH < count)
      request(from + 2 * BATCH);
    const int32_T n = std::min(BATCH, count - from);
    splTransposeDraws(u + from, uStride, n, nb, nbv, uu);
    const int32_T values = n * nbv;
KELD_SIMD()
    for (int32_T b = 0; b < values; ++b) {
      double w, w2, q;
      sincosShortReduce(uu[b], w, w2, q);
      uu[b] = w;
      u2[b] = w2;
      uq[b] = q;
    }
KELD_SIMD()
    for (int32_T b = 0; b < values; ++b) {
      const double us = sinShortPolynomial(uu[b], u2[b]);
      const double uc = cosShortPolynomial(u2[b]);
      uu[b] = us;
      u2[b] = uc;
    }
    for (int32_T r = 0; r < n; ++r) {
      const double *m = decoded + static_cast<std::size_t>(rowOf[from + r]) * decodedRow;
      const double *mc = m + nbv;
      const double *ms = mc + nbv;
      const double *us = uu + r * nbv;
      const double *uc = u2 + r * nbv;
      const double *q = uq + r * nbv;
      double *o = rowsMade + r * 2 * nbv;
KELD_SIMD()
      for (int32_T b = 0; b < nbv; ++b) {
        const double c = mc[b];
        const double sn = ms[b];
        const double mb = m[b];
        const double x = mb * c;
        const double z = mb * sn;
        double cu, su;
        sincosRotate(us[b], uc[b], q[b], cu, su);
        const double d = fraction * mb;
        const double xr = x + d * cu;
        const double zi = z + d * su;
        o[b] = xr * dRe[b] - zi * dIm[b];
        o[nbv + b] = xr * dIm[b] + zi * dRe[b];
      }
    }
    Stream(rowsMade, out + static_cast<std::size_t>(from) * 2 * static_cast<std::size_t>(nbv),
           static_cast<std::size_t>(n) * 2 * static_cast<std::size_t>(nbv));
  }
}

} // namespace

// The versions: each instruction set's functions and the table that names them.
namespace {

struct SplKernelVersion {
  const char *name;
  bool (*runs)();
  bool (*accumulatePoint)(const SplSlot *, int32_T, const double *, const SplBand &, double *,
                          double *);
  void (*ditherValues)(double *, double *, int32_T, const double *, int32_T, double);
  bool (*gateDirections)(const SplGeometry &, const double *, double *, int32_T *);
  double (*wordLevel)(const SplWordSource *, const SplGeometry &, const double *,
                      const SplWordBand &, SplWordScratch);
  void (*tableAccumulate)(const SplTableSource *, const SplGeometry &, const std::uint16_t *,
                          const std::uint16_t *, const double *, const SplWordBand &,
                          const SplTravelTable &, double *, double *, double *);
  void (*ditherRows)(const std::uint16_t *, const int32_T *, int32_T, int32_T, const double *,
                     std::ptrdiff_t, double, const double *, const double *, double *);
  void (*decodeRows)(const std::uint16_t *, const int32_T *, int32_T, int32_T, double *);
  void (*ditherDecoded)(const double *, const int32_T *, int32_T, int32_T, const double *, std::ptrdiff_t,
                        double, const double *, const double *, double *);
  int32_T lanes; // doubles in one of the version's vectors
};

// One version: the four functions compiled with the given target attribute (empty for the
// compiler's own), whose vectors hold LANES doubles.
#define KELD_SPL_VERSION(SUFFIX, TARGET, LANES)                                              \
  TARGET bool splAccumulatePoint##SUFFIX(const SplSlot *slots, int32_T nSlots,               \
                                         const double p[3], const SplBand &band, double *pRe, \
                                         double *pIm)                                        \
  {                                                                                          \
    return splAccumulatePointBody(slots, nSlots, p, band, pRe, pIm);                         \
  }                                                                                          \
  TARGET void splDitherValues##SUFFIX(double *re, double *im, int32_T stride, const double *u, \
                                      int32_T n, double fraction)                            \
  {                                                                                          \
    splDitherValuesBody(re, im, stride, u, n, fraction);                                     \
  }                                                                                          \
  TARGET KELD_NO_FMA bool splGateDirections##SUFFIX(const SplGeometry &geometry,             \
                                                    const double p[3], double *distance,     \
                                                    int32_T *direction)                      \
  {                                                                                          \
    return splGateDirectionsBody(geometry, p, distance, direction);                          \
  }                                                                                          \
  TARGET double splWordLevel##SUFFIX(const SplWordSource *sources, const SplGeometry &geometry, \
                                     const double p[3], const SplWordBand &band,             \
                                     SplWordScratch scratch)                                 \
  {                                                                                          \
    return splWordLevelBody<splGateDirections##SUFFIX, LANES>(sources, geometry, p, band,     \
                                                              scratch);                      \
  }                                                                                          \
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
  }                                                                                          \
  TARGET void splDitherRows##SUFFIX(const std::uint16_t *words, const int32_T *directions,     \
                                    int32_T count, int32_T nb, const double *u,              \
                                    std::ptrdiff_t uStride, double fraction,                 \
                                    const double *dRe, const double *dIm, double *out)       \
  {                                                                                          \
    splDitherRowsBody<LANES>(words, directions, count, nb, u, uStride, fraction, dRe, dIm,    \
                             out);                                                           \
  }                                                                                          \
  TARGET void splDecodeRows##SUFFIX(const std::uint16_t *words, const int32_T *directions,     \
                                    int32_T count, int32_T nb, double *out)                  \
  {                                                                                          \
    splDecodeRowsBody<LANES>(words, directions, count, nb, out);                             \
  }                                                                                          \
  TARGET void splDitherDecoded##SUFFIX(const double *decoded, const int32_T *rowOf,            \
                                       int32_T count, int32_T nb, const double *u,           \
                                       std::ptrdiff_t uStride, double fraction,              \
                                       const double *dRe, const double *dIm, double *out)    \
  {                                                                                          \
    splDitherDecodedBody<LANES, splStreamValues##SUFFIX>(decoded, rowOf, count, nb, u, uStride, \
                                                         fraction, dRe, dIm, out);           \
  }

bool splKernelAlwaysRuns() { return true; }

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
// The copies of finished rows past the caches, a vector at a time (count values, a whole number
// of vectors, from aligned from; to as a table's rows are aligned, else copied as they are), then a
// fence: other threads read the rows once the team has passed a barrier.
__attribute__((target("avx512f"))) void splStreamValuesAvx512(const double *from, double *to, std::size_t count)
{
  if (reinterpret_cast<std::uintptr_t>(to) % 64 != 0) {
    std::memcpy(to, from, count * sizeof(double));
    return;
  }
  for (std::size_t i = 0; i < count; i += 8)
    _mm512_stream_pd(to + i, _mm512_load_pd(from + i));
  _mm_sfence();
}
__attribute__((target("avx2,fma"))) void splStreamValuesAvx2(const double *from, double *to, std::size_t count)
{
  if (reinterpret_cast<std::uintptr_t>(to) % 32 != 0) {
    std::memcpy(to, from, count * sizeof(double));
    return;
  }
  for (std::size_t i = 0; i < count; i += 4)
    _mm256_stream_pd(to + i, _mm256_load_pd(from + i));
  _mm_sfence();
}
void splStreamValuesDefault(const double *from, double *to, std::size_t count)
{
  if (reinterpret_cast<std::uintptr_t>(to) % 16 != 0) {
    std::memcpy(to, from, count * sizeof(double));
    return;
  }
  for (std::size_t i = 0; i < count; i += 2)
    _mm_stream_pd(to + i, _mm_load_pd(from + i));
  _mm_sfence();
}

// AVX-512F brings fused multiply-adds with it; AVX2 goes with FMA on every processor that has
// it, and the version asks for both.
KELD_SPL_VERSION(Avx512, __attribute__((target("avx512f"))), 8)
KELD_SPL_VERSION(Avx2, __attribute__((target("avx2,fma"))), 4)
KELD_SPL_VERSION(Default, , 2)

bool splKernelAvx512Runs()
{
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f");
}

bool splKernelAvx2Runs()
{
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

// Widest first: the first that the machine runs is the one in use from the start.
const SplKernelVersion SPL_KERNEL_VERSIONS[] = {
    {"avx512f", splKernelAvx512Runs, splAccumulatePointAvx512, splDitherValuesAvx512,
     splGateDirectionsAvx512, splWordLevelAvx512,
     splTableAccumulateAvx512, splDitherRowsAvx512, splDecodeRowsAvx512, splDitherDecodedAvx512, 8},
    {"avx2", splKernelAvx2Runs, splAccumulatePointAvx2, splDitherValuesAvx2,
     splGateDirectionsAvx2, splWordLevelAvx2,
     splTableAccumulateAvx2, splDitherRowsAvx2, splDecodeRowsAvx2, splDitherDecodedAvx2, 4},
    {"default", splKernelAlwaysRuns, splAccumulatePointDefault, splDitherValuesDefault,
     splGateDirectionsDefault, splWordLevelDefault,
     splTableAccumulateDefault, splDitherRowsDefault, splDecodeRowsDefault, splDitherDecodedDefault, 2},
};
#else
void splStreamValuesDefault(const double *from, double *to, std::size_t count)
{
  std::memcpy(to, from, count * sizeof(double));
}

KELD_SPL_VERSION(Default, , 2)

const SplKernelVersion SPL_KERNEL_VERSIONS[] = {
    {"default", splKernelAlwaysRuns, splAccumulatePointDefault, splDitherValuesDefault,
     splGateDirectionsDefault, splWordLevelDefault,
     splTableAccumulateDefault, splDitherRowsDefault, splDecodeRowsDefault, splDitherDecodedDefault, 2},
};
#endif

#undef KELD_SPL_VERSION

constexpr int32_T SPL_KERNEL_VERSION_COUNT =
    static_cast<int32_T>(sizeof SPL_KERNEL_VERSIONS / sizeof SPL_KERNEL_VERSIONS[0]);

int32_T splWidestKernelVersion()
{
  for (int32_T v = 0; v < SPL_KERNEL_VERSION_COUNT; ++v)
    if (SPL_KERNEL_VERSIONS[v].runs())
      return v;
  return SPL_KERNEL_VERSION_COUNT - 1;
}

// The version in use; -1 until the first call picks the widest.
std::atomic<int32_T> splKernelVersionInUseIndex{-1};

const SplKernelVersion &splKernel()
{
  int32_T v = splKernelVersionInUseIndex.load(std::memory_order_relaxed);
  if (v < 0) {
    v = splWidestKernelVersion();
    splKernelVersionInUseIndex.store(v, std::memory_order_relaxed);
  }
  return SPL_KERNEL_VERSIONS[v];
}

} // namespace

int32_T splKernelVersionCount() { return SPL_KERNEL_VERSION_COUNT; }

const char *splKernelVersionName(int32_T version)
{
  return version >= 0 && version < SPL_KERNEL_VERSION_COUNT ? SPL_KERNEL_VERSIONS[version].name
                                                            : nullptr;
}

bool splKernelVersionRuns(int32_T version)
{
  return version >= 0 && version < SPL_KERNEL_VERSION_COUNT && SPL_KERNEL_VERSIONS[version].runs();
}

const char *splKernelVersionInUse() { return splKernel().name; }

int32_T splKernelPadded(int32_T nBins)
{
  const int32_T lanes = splKernel().lanes;
  return (nBins + lanes - 1) / lanes * lanes;
}

bool splUseKernelVersion(const char *name)
{
  if (!name)
    return false;
  for (int32_T v = 0; v < SPL_KERNEL_VERSION_COUNT; ++v) {
    if (std::strcmp(SPL_KERNEL_VERSIONS[v].name, name) == 0) {
      if (!SPL_KERNEL_VERSIONS[v].runs())
        return false;
      splKernelVersionInUseIndex.store(v, std::memory_order_relaxed);
      return true;
    }
  }
  return false;
}

bool splAccumulatePoint(const SplSlot *slots, int32_T nSlots, const double p[3],
                        const SplBand &band, double *pRe, double *pIm)
{
  return splKernel().accumulatePoint(slots, nSlots, p, band, pRe, pIm);
}

void splDitherValues(double *re, double *im, int32_T stride, const double *u, int32_T n,
                     double fraction)
{
  splKernel().ditherValues(re, im, stride, u, n, fraction);
}

bool splGateDirections(const SplGeometry &geometry, const double p[3], double *distance,
                       int32_T *direction)
{
  return splKernel().gateDirections(geometry, p, distance, direction);
}

double splWordLevel(const SplWordSource *sources, const SplGeometry &geometry, const double p[3],
                    const SplWordBand &band, SplWordScratch scratch)
{
  return splKernel().wordLevel(sources, geometry, p, band, scratch);
}

void splTableAccumulate(const SplTableSource *sources, const SplGeometry &geometry,
                        const std::uint16_t *rows, const std::uint16_t *nextRows, const double p[3],
                        const SplWordBand &band, const SplTravelTable &travel, double *distance,
                        double *pRe, double *pIm)
{
  splKernel().tableAccumulate(sources, geometry, rows, nextRows, p, band, travel, distance, pRe, pIm);
}

void splDitherRows(const std::uint16_t *words, const int32_T *directions, int32_T count, int32_T nBins,
                   const double *u, std::ptrdiff_t uStride, double fraction, const double *driveRe,
                   const double *driveIm, double *out)
{
  splKernel().ditherRows(words, directions, count, nBins, u, uStride, fraction, driveRe, driveIm, out);
}

void splDecodeRows(const std::uint16_t *words, const int32_T *directions, int32_T count, int32_T nBins, double *out)
{
  splKernel().decodeRows(words, directions, count, nBins, out);
}

void splDitherDecodedRows(const double *decoded, const int32_T *rowOf, int32_T count, int32_T nBins,
                          const double *u, std::ptrdiff_t uStride, double fraction, const double *driveRe,
                          const double *driveIm, double *out)
{
  splKernel().ditherDecoded(decoded, rowOf, count, nBins, u, uStride, fraction, driveRe, driveIm, out);
}
