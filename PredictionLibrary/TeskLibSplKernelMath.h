#pragma once
// The vectorisable arithmetic of the SPL map's kernel, for its sources only (the
// TeskLibSplKernel*.cpp): the phasor e^(-j 2 pi t) and the exponential as polynomials without
// branches, inline so that each instruction-set version of the per-point functions takes them
// into its own vector loops.

#include "PredictionLibrary/TeskLibTypes.h"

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

// The direction pass must see the very offsets in the source's frame that splDirectionIndex sees:
// next to the poles a last-bit difference in q1 and q2 turns the azimuth anywhere. Both
// therefore compute them without fused multiply-adds, whatever the instruction set.
#if defined(__GNUC__) && !defined(__clang__)
#define KELD_NO_FMA __attribute__((optimize("fp-contract=off")))
#else
#define KELD_NO_FMA
#endif
