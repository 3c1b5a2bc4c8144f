#include "PredictionLibrary/TeskLibSplKernel.h"

#include "PredictionLibrary/TeskLibScalar.h"
#include "PredictionLibrary/TeskLibSimd.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr double ROUND_MAGIC = 6755399441055744.0; // 1.5 * 2^52: adding it rounds to an integer

// cos and sin of 2 pi t, by reduction to an eighth of a turn and Taylor polynomials
// (truncation error below 1e-17 on |x| <= pi/4). Branch-free so the bin loop vectorises. In
// three stages, which the word map runs as loops of their own: the reduction, the two
// polynomials, the rotation by the quadrant.

// x: the angle in [-pi/4, pi/4] radians, x2 its square, quadrant: a double whose low bits hold
// the quadrant -2..2 in two's complement.
inline void sincosReduce(double t, double &x, double &x2, double &quadrant)
{
  const double n = (t + ROUND_MAGIC) - ROUND_MAGIC;
  const double u = t - n;                 // [-0.5, 0.5], exact
  quadrant = (4.0 * u) + ROUND_MAGIC;
  const double q = quadrant - ROUND_MAGIC; // quadrant -2..2
  const double w = u - 0.25 * q;          // [-1/8, 1/8] turn, exact
  x = w * 6.283185307179586;
  x2 = x * x;
}

inline double sinPolynomial(double x, double x2)
{
  return x * (1.0 + x2 * (-1.6666666666666666e-1 + x2 * (8.3333333333333332e-3
         + x2 * (-1.9841269841269841e-4 + x2 * (2.7557319223985893e-6
         + x2 * (-2.5052108385441720e-8 + x2 * (1.6059043836821613e-10
         + x2 * (-7.6471637318198164e-13 + x2 * 2.8114572543455206e-15))))))));
}

inline double cosPolynomial(double x2)
{
  return 1.0 + x2 * (-0.5 + x2 * (4.1666666666666664e-2 + x2 * (-1.3888888888888889e-3
         + x2 * (2.4801587301587302e-5 + x2 * (-2.7557319223985888e-7
         + x2 * (2.0876756987868100e-9 + x2 * (-1.1470745597729725e-11
         + x2 * 4.7794773323873853e-14)))))));
}

// Rotate (cp, sp) by q quarter turns, on the bits of q: an odd q swaps the two; cos changes
// sign for q = 1, 2, -2 (bit 1 of q + 1), sin for q = -1, 2, -2 (bit 1 of q). Only
// selections and sign changes, so that the values are those of c = -sp, sp, -cp, cp and
// s = cp, -cp, -sp, sp for q = 1, -1, +-2, 0; integer operations and two selections instead
// of comparisons and eight selections in a vector.
inline void sincosRotate(double sp, double cp, double quadrant, double &c, double &s)
{
  const std::uint64_t qBits = __builtin_bit_cast(std::uint64_t, quadrant);
  const bool odd = (qBits & 1U) != 0;
  const std::uint64_t cSign = ((qBits + 1U) & 2U) << 62;
  const std::uint64_t sSign = (qBits & 2U) << 62;
  c = __builtin_bit_cast(double, __builtin_bit_cast(std::uint64_t, odd ? sp : cp) ^ cSign);
  s = __builtin_bit_cast(double, __builtin_bit_cast(std::uint64_t, odd ? cp : sp) ^ sSign);
}

inline void sincosTurns(double t, double &c, double &s)
{
  double x, x2, quadrant;
  sincosReduce(t, x, x2, quadrant);
  sincosRotate(sinPolynomial(x, x2), cosPolynomial(x2), quadrant, c, s);
}

// e^y for -708 <= y <= 709 (callers keep to that range), Cody-Waite reduction and a
// degree-13 polynomial; in two stages like the phasor: r, the reduced argument, and
// scale = 2^n, then the polynomial of r times scale.
inline void expReduce(double y, double &r, double &scale)
{
  const double n = (y * 1.4426950408889634 + ROUND_MAGIC) - ROUND_MAGIC;
  r = (y - n * 6.93147180369123816490e-01) - n * 1.90821492927058770002e-10;
  const double biased = n + ROUND_MAGIC;
  // The low bits of 1.5 * 2^52 + n hold n; moved into the exponent field they give 2^n.
  const std::uint64_t bits = (__builtin_bit_cast(std::uint64_t, biased) + 1023U) << 52;
  scale = __builtin_bit_cast(double, bits);
}

inline double expPolynomial(double r, double scale)
{
  const double p =
      1.0 + r * (1.0 + r * (0.5 + r * (1.6666666666666666e-1 + r * (4.1666666666666664e-2
      + r * (8.3333333333333332e-3 + r * (1.3888888888888889e-3 + r * (1.9841269841269841e-4
      + r * (2.4801587301587302e-5 + r * (2.7557319223985893e-6 + r * (2.7557319223985888e-7
      + r * (2.5052108385441720e-8 + r * (2.0876756987868100e-9 + r * 1.6059043836821613e-10))))))))))));
  return p * scale;
}

inline double expInRange(double y)
{
  double r, scale;
  expReduce(y, r, scale);
  return expPolynomial(r, scale);
}

// Shorter forms for the dithered tables' rows, a few last-bit units from the functions above
// (within 2.5 units of the last place): polynomials in the turns themselves that come near the
// least largest error over the reduced range (Chebyshev fits of degree 13 for sin, 14 for cos,
// 11 for e^r on |r| <= ln(2) / 2), where the ones above take the Taylor series further. In
// stages like the others: the reduction, the polynomials, the rotation (sincosRotate).

// w: the angle in [-1/8, 1/8] turn, w2 its square, quadrant as sincosReduce gives it.
inline void sincosShortReduce(double t, double &w, double &w2, double &quadrant)
{
  const double n = (t + ROUND_MAGIC) - ROUND_MAGIC;
  const double u = t - n;
  quadrant = (4.0 * u) + ROUND_MAGIC;
  w = u - 0.25 * (quadrant - ROUND_MAGIC); // [-1/8, 1/8] turn, exact
  w2 = w * w;
}

inline double sinShortPolynomial(double w, double w2)
{
  return w * (6.283185307179586 + w2 * (-41.341702240399634 + w2 * (81.60524927594804
         + w2 * (-76.70585970427454 + w2 * (42.058685020160894 + w2 * (-15.093804209987114
         + w2 * 3.7808689593022957))))));
}

inline double cosShortPolynomial(double w2)
{
  return 1.0 + w2 * (-19.739208802178716 + w2 * (64.93939402266795 + w2 * (-85.45681720652271
         + w2 * (60.244641328867296 + w2 * (-26.426250908622137 + w2 * (7.903091687751697
         + w2 * -1.6968494702918826))))));
}

// The polynomial of e^r times scale, r and scale from expReduce.
inline double expShortPolynomial(double r, double scale)
{
  const double p = 1.0 + r * (1.0 + r * (0.5000000000000019 + r * (0.1666666666666668
                   + r * (0.0416666666664881 + r * (0.008333333333319601 + r * (0.0013888888952314775
                   + r * (0.00019841269890047113 + r * (2.4801485482328494e-05 + r * (2.755724091857897e-06
                   + r * (2.763263963904103e-07 + r * 2.5110037605963777e-08))))))))));
  return p * scale;
}

} // namespace

void splPhasor(double turns, double *cosOut, double *sinOut)
{
  sincosTurns(turns, *cosOut, *sinOut);
}

double splExp(double y) { return y < -708.0 ? 0.0 : expInRange(y); }

// The direction pass must see the very offsets in the source's frame that this function sees:
// next to the poles a last-bit difference in q1 and q2 turns the azimuth anywhere. Both
// therefore compute them without fused multiply-adds, whatever the instruction set.
#if defined(__GNUC__) && !defined(__clang__)
#define KELD_NO_FMA __attribute__((optimize("fp-contract=off")))
#else
#define KELD_NO_FMA
#endif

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
  for (int32_T s = 0; s < nSources; ++s) {
    if (nextRows)
      requestTableRow(nextRows, s);
    else if (s + TABLE_ROWS_AHEAD < nSources)
      requestTableRow(rows, s + TABLE_ROWS_AHEAD);
    const SplTableSource &src = sources[s];
    const double r = distance[s];
    const double *vRe = src.values + rows[s] * stride;
    const double *vIm = vRe + nbv;
    const double scale = src.distance / r;
    if (r < travel.limit && r * band.maxAbsorption <= 700.0) {
      // r = k0 coarse + k1 middle + k2 fine + (d + fine / 2), every step exact: the steps are
      // powers of two and r is at least 1.
      const int32_T k0 = static_cast<int32_T>(r * invCoarse);
      double rest = r - static_cast<double>(k0) * coarseStep;
      const int32_T k1 = static_cast<int32_T>(rest * invMiddle);
      rest -= static_cast<double>(k1) * middleStep;
      const int32_T k2 = static_cast<int32_T>(rest * invFine);
      const double d = (rest - static_cast<double>(k2) * fineStep) - halfFine;
      const double *a = travel.coarse + k0 * stride;
      const double *m = travel.middle + k1 * stride;
      const double *f = travel.fine + k2 * stride;
      const double *cf = travel.coefficients;
      const double scaledD = scale * d;
      constexpr int32_T cs = SPL_TRAVEL_COEFFICIENT_STRIDE;
KELD_SIMD()
      for (int32_T b = 0; b < nbv; ++b) {
        // D / r e^(-z d) = D / r + (D / r) d h(d), h by Horner's rule; then the three rows and
        // the table's value.
        double hr = cf[(SPL_TRAVEL_DEGREE - 1) * cs + b];
        double hi = cf[(SPL_TRAVEL_DEGREE - 1) * cs + cs / 2 + b];
        for (int32_T j = SPL_TRAVEL_DEGREE - 2; j >= 0; --j) {
          hr = hr * d + cf[j * cs + b];
          hi = hi * d + cf[j * cs + cs / 2 + b];
        }
        const double qr = scaledD * hr + scale;
        const double qi = scaledD * hi;
        const double tr = a[b] * m[b] - a[nbv + b] * m[nbv + b];
        const double ti = a[b] * m[nbv + b] + a[nbv + b] * m[b];
        const double ur = tr * f[b] - ti * f[nbv + b];
        const double ui = tr * f[nbv + b] + ti * f[b];
        const double vr = ur * qr - ui * qi;
        const double vi = ur * qi + ui * qr;
        pRe[b] = (pRe[b] + vr * vRe[b]) - vi * vIm[b];
        pIm[b] = (pIm[b] + vr * vIm[b]) + vi * vRe[b];
      }
    } else if (r * band.maxAbsorption <= 700.0) {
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
  }
}

template <int32_T Lanes>
KELD_SPL_BODY void splDitherRowBody(const std::uint16_t *words, int32_T nb, const double *u,
                                    std::ptrdiff_t uStride, double fraction, const double *dRe,
                                    const double *dIm, double *out)
{
  // Worked out in whole vectors of the version's width, which is the row's padding too. In
  // stages, each a loop of its own over the bins, as the word map's kernel: a bin's five
  // polynomials are chains of a dozen dependent multiply-adds, and one loop doing all of a
  // bin's work holds too few bins in flight for the processor to hide them.
  const int32_T nbv = (nb + Lanes - 1) & -Lanes;
  alignas(64) double y[splPadded(SPL_MAX_BINS)];
  alignas(64) double t[splPadded(SPL_MAX_BINS)];
  alignas(64) double uu[splPadded(SPL_MAX_BINS)];
  for (int32_T b = 0; b < nb; ++b) {
    y[b] = static_cast<double>(words[b]) * WORD_LOG_MAGNITUDE;
    t[b] = static_cast<double>(words[nb + b]) * (1.0 / 65536.0) - 0.5;
    uu[b] = u[b * uStride];
  }
  for (int32_T b = nb; b < nbv; ++b) {
    y[b] = 0.0;
    t[b] = 0.0;
    uu[b] = 0.0;
  }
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

} // namespace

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
  void (*ditherRow)(const std::uint16_t *, int32_T, const double *, std::ptrdiff_t, double,
                    const double *, const double *, double *);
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
  TARGET void splDitherRow##SUFFIX(const std::uint16_t *words, int32_T nb, const double *u,  \
                                   std::ptrdiff_t uStride, double fraction,                  \
                                   const double *dRe, const double *dIm, double *out)        \
  {                                                                                          \
    splDitherRowBody<LANES>(words, nb, u, uStride, fraction, dRe, dIm, out);                 \
  }

bool splKernelAlwaysRuns() { return true; }

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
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
     splTableAccumulateAvx512, splDitherRowAvx512, 8},
    {"avx2", splKernelAvx2Runs, splAccumulatePointAvx2, splDitherValuesAvx2,
     splGateDirectionsAvx2, splWordLevelAvx2,
     splTableAccumulateAvx2, splDitherRowAvx2, 4},
    {"default", splKernelAlwaysRuns, splAccumulatePointDefault, splDitherValuesDefault,
     splGateDirectionsDefault, splWordLevelDefault,
     splTableAccumulateDefault, splDitherRowDefault, 2},
};
#else
KELD_SPL_VERSION(Default, , 2)

const SplKernelVersion SPL_KERNEL_VERSIONS[] = {
    {"default", splKernelAlwaysRuns, splAccumulatePointDefault, splDitherValuesDefault,
     splGateDirectionsDefault, splWordLevelDefault,
     splTableAccumulateDefault, splDitherRowDefault, 2},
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

namespace {

// The most coarse rows of a travel table.
constexpr std::int64_t TRAVEL_MOST_COARSE_ROWS = 4096;

// e^(-z x) for z = kappa + j 2 pi tpm and x a multiple of a power of two (exact in long double
// with tpm), from the fraction of a turn of the product: to about 1e-19.
void travelEntry(double kappa, double tpm, double x, double *re, double *im)
{
  const long double turns = static_cast<long double>(tpm) * static_cast<long double>(x);
  const long double fraction = turns - std::nearbyintl(turns);
  const long double angle = fraction * 6.283185307179586476925286766559L;
  const long double magnitude = std::exp(-static_cast<long double>(kappa) * static_cast<long double>(x));
  *re = static_cast<double>(magnitude * std::cos(angle));
  *im = static_cast<double>(-magnitude * std::sin(angle));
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
  long double factorial = 1.0L;
  for (int32_T j = 2; j <= SPL_TRAVEL_DEGREE + 1; ++j)
    factorial *= j;
  const long double reach = std::pow(factorial * 0x1p-57L, 1.0L / (SPL_TRAVEL_DEGREE + 1));
  // Half a fine step times the largest |z| within reach, the step a power of two between 2^-40
  // and 1 m.
  int exponent = 0;
  if (most > 0.0L && std::isfinite(most)) {
    std::frexp(static_cast<double>(2.0L * reach / most), &exponent);
    exponent -= 1; // the largest power of two at most 2 reach / most
  }
  exponent = std::max(-40, std::min(0, exponent));
  const double fineStep = std::ldexp(1.0, exponent);
  const double coarseStep = fineStep * SPL_TRAVEL_ROWS * SPL_TRAVEL_ROWS;
  std::int64_t coarseRows = 1;
  if (farthest > 0.0)
    coarseRows = farthest / coarseStep < static_cast<double>(TRAVEL_MOST_COARSE_ROWS)
                     ? static_cast<std::int64_t>(farthest / coarseStep) + 1
                     : TRAVEL_MOST_COARSE_ROWS;
  const std::size_t rows = static_cast<std::size_t>(coarseRows) + 2 * SPL_TRAVEL_ROWS;
  // Aligned to 64 bytes, every entry written (the padding zero).
  storage_.assign(rows * stride + SPL_TRAVEL_DEGREE * SPL_TRAVEL_COEFFICIENT_STRIDE + 8, 0.0);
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
    for (std::int64_t k = 0; k < coarseRows; ++k)
      travelEntry(kappa, tpm, static_cast<double>(k) * coarseStep, coarse + k * stride + b,
                  coarse + k * stride + nbk + b);
    for (int32_T k = 0; k < SPL_TRAVEL_ROWS; ++k) {
      travelEntry(kappa, tpm, k * fineStep * SPL_TRAVEL_ROWS, middle + k * stride + b,
                  middle + k * stride + nbk + b);
      travelEntry(kappa, tpm, (k + 0.5) * fineStep, fine + k * stride + b, fine + k * stride + nbk + b);
    }
    // (-z)^j / j!
    const long double zr = -static_cast<long double>(kappa);
    const long double zi = -6.283185307179586476925286766559L * static_cast<long double>(tpm);
    long double cr = 1.0L, ci = 0.0L;
    for (int32_T j = 1; j <= SPL_TRAVEL_DEGREE; ++j) {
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
}

void splDitherRow(const std::uint16_t *words, int32_T nBins, const double *u, std::ptrdiff_t uStride,
                  double fraction, const double *driveRe, const double *driveIm, double *out)
{
  splKernel().ditherRow(words, nBins, u, uStride, fraction, driveRe, driveIm, out);
}
