/*
 * Builds the non-finite constants from their IEEE 754 bit patterns and tests values for NaN and
 * infinity, the infinity tests by comparing with those constants.
 */
#include "PredictionLibrary/TeskLibNonFinite.h"

#include <cstdint>
#include <cstring>

double rtNaN = 0.0;
double rtInf = 0.0;
double rtMinusInf = 0.0;
float rtNaNF = 0.0F;
float rtInfF = 0.0F;
float rtMinusInfF = 0.0F;

namespace {
double fromBits(std::uint64_t bits)
{
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}
float fromBits32(std::uint32_t bits)
{
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}
} // namespace

void rt_InitInfAndNaN(std::size_t)
{
  rtNaN = fromBits(0x7FF8000000000000ULL);
  rtInf = fromBits(0x7FF0000000000000ULL);
  rtMinusInf = fromBits(0xFFF0000000000000ULL);
  rtNaNF = fromBits32(0x7FC00000U);
  rtInfF = fromBits32(0x7F800000U);
  rtMinusInfF = fromBits32(0xFF800000U);
}

double rtGetNaN() { return rtNaN; }
double rtGetInf() { return rtInf; }
double rtGetMinusInf() { return rtMinusInf; }
float rtGetNaNF() { return rtNaNF; }
float rtGetInfF() { return rtInfF; }
float rtGetMinusInfF() { return rtMinusInfF; }

// Written as comparisons (not std::isnan) so that they keep working under -ffast-math.
bool rtIsNaN(double value)
{
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // NaN has all exponent bits set and a nonzero fraction: 0x7FF8000000000000 passes, while
  // infinity, 0x7FF0000000000000, fails the second test.
  return (bits & 0x7FF0000000000000ULL) == 0x7FF0000000000000ULL
         && (bits & 0x000FFFFFFFFFFFFFULL) != 0;
}
// Needs rt_InitInfAndNaN to have run: while the constants are still zero, 0.0 compares equal to
// them and counts as infinite.
bool rtIsInf(double value) { return value == rtInf || value == rtMinusInf; }
bool rtIsNaNF(float value)
{
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return (bits & 0x7F800000U) == 0x7F800000U && (bits & 0x007FFFFFU) != 0;
}
bool rtIsInfF(float value) { return value == rtInfF || value == rtMinusInfF; }
