// The SPL map's kernel without dithering: a point's distance and direction to every source
// (the gate), then its level from all sources at once, read from the files' own words; one
// version per instruction set (TeskLibSplKernelVersions.h).
#include "PredictionLibrary/TeskLibSplKernelVersions.h"

#include "PredictionLibrary/TeskLibSimd.h"
#include "PredictionLibrary/TeskLibSplKernelMath.h"

#include <cmath>
#include <cstdint>

namespace {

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

// One version: the functions compiled with the given target attribute (empty for the
// compiler's own), whose vectors hold LANES doubles.
#define KELD_SPL_WORD_VERSION(SUFFIX, TARGET, LANES)                                         \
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
  }
KELD_SPL_FOR_EACH_VERSION(KELD_SPL_WORD_VERSION)
#undef KELD_SPL_WORD_VERSION

} // namespace

#define KELD_SPL_WORD_ENTRY(SUFFIX, TARGET, LANES) {splGateDirections##SUFFIX, splWordLevel##SUFFIX},
const SplWordKernel SPL_WORD_KERNELS[SPL_KERNEL_VERSION_COUNT] = {KELD_SPL_FOR_EACH_VERSION(KELD_SPL_WORD_ENTRY)};
#undef KELD_SPL_WORD_ENTRY
