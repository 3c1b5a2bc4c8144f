/*
 * Computes the speed of sound and the absorption per frequency from temperature, humidity and
 * pressure. Both start from the molar water vapour concentration. For absorption, the terms that
 * depend only on the atmosphere are computed once per call and then combined with each squared
 * frequency. Pressure must be above zero, because it is a divisor.
 */
#include "PredictionLibrary/TeskLibAir.h"

#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibElementwise.h"
#include "PredictionLibrary/TeskLibScalar.h"

#include <cmath>

namespace {

constexpr double T0 = 293.15;  // reference temperature, K
constexpr double T01 = 273.16; // triple-point isotherm, K
constexpr double PR = 101325.0; // reference pressure, Pa

// Molar concentration of water vapour, percent.
double vapourConcentration(double T, double humidity, double pressure)
{
  // C is the base-10 exponent of the saturation vapour pressure relative to PR. At T = 273.16 it
  // is -6.8346 + 4.6151 = -2.2195, a ratio of about 0.00603, so 50 percent humidity at 101325 Pa
  // gives h of about 0.30 percent.
  const double C = -6.8346 * rt_powd_snf(T01 / T, 1.261) + 4.6151;
  return humidity * rt_powd_snf(10.0, C) * PR / pressure;
}

// The frequency-independent parts of the absorption formula.
struct AbsorptionTerms {
  double classical; // 1.84e-11 (p_r/p_a) (T/T0)^1/2
  double relax;     // (T/T0)^-5/2
  double frO;       // oxygen relaxation frequency, Hz
  double frN;       // nitrogen relaxation frequency, Hz
  double T;         // absolute temperature, K
};

AbsorptionTerms absorptionTerms(double temperature, double humidity, double pressure)
{
  AbsorptionTerms a;
  // The Celsius offset is 273.15; T01 is the triple point, 0.01 K higher, and cannot replace it.
  a.T = temperature + 273.15;
  const double h = vapourConcentration(a.T, humidity, pressure);
  const double pa = pressure / PR;
  const double tr = a.T / T0;
  // In dry air (h = 0) the constants 24 and 9 keep both relaxation frequencies above zero, so the
  // divisors in alpha stay positive even at frequency 0.
  a.frO = pa * (24.0 + 40400.0 * h * (0.02 + h) / (0.391 + h));
  a.frN = pa * rt_powd_snf(tr, -0.5)
          * (9.0 + 280.0 * h * std::exp(-4.17 * (rt_powd_snf(tr, -0.33333333333333331) - 1.0)));
  a.classical = 1.84E-11 * (PR / pressure) * rt_powd_snf(tr, 0.5);
  a.relax = rt_powd_snf(tr, -2.5);
  return a;
}

// f2 is the squared frequency; f_r / (f_r^2 + f^2) is the standard's 1 / (f_r + f^2 / f_r).
inline double alpha(const AbsorptionTerms &a, double f2)
{
  const double frO2 = rt_powd_snf(a.frO, 2.0);
  const double frN2 = rt_powd_snf(a.frN, 2.0);
  // The factor 8.686 is 20 / ln 10, from nepers to decibels. At frequency 0 the result is 0; far
  // above both relaxation frequencies the relaxation part levels off and the classical part keeps
  // growing with f2.
  return 8.686 * f2
         * (a.classical
            + a.relax
                  * (0.01275 * std::exp(-2239.1 / a.T) * a.frO / (frO2 + f2)
                     + 0.1068 * std::exp(-3352.0 / a.T) * a.frN / (frN2 + f2)));
}

void fill(const double *freqs, int32_T n, double temperature, double humidity, double pressure,
          double *coeffs)
{
  const AbsorptionTerms a = absorptionTerms(temperature, humidity, pressure);
  for (int32_T k = 0; k < n; ++k)
    coeffs[k] = alpha(a, rt_powd_snf(freqs[k], 2.0));
}

} // namespace

double getSoundSpeed(double temperature, double humidity, double pressure)
{
  const double T = temperature + 273.15;
  const double h = vapourConcentration(T, humidity, pressure);
  // Dry air at 20 degrees gives exactly 343.2 m/s, and at 0 degrees about 331.3. One percent of
  // vapour adds 0.16 percent.
  return 343.2 * (1.0 + 0.0016 * h) * std::sqrt(T / 293.15);
}

void getAirAtenuationCoeff(const double freqs[512], double temperature, double humidity,
                           double pressure, double coeffs[512])
{
  fill(freqs, 512, temperature, humidity, pressure, coeffs);
}

void b_getAirAtenuationCoeff(const double freqs[65537], double temperature, double humidity,
                             double pressure, double coeffs[65537])
{
  fill(freqs, 65537, temperature, humidity, pressure, coeffs);
}

void c_getAirAtenuationCoeff(const double freqs[], const int32_T *freqCount, double temperature,
                             double humidity, double pressure, double coeffs[],
                             int32_T *coeffCount)
{
  const int32_T n = *freqCount > 0 ? *freqCount : 0;
  emxArray_real_T *f2 = nullptr;
  emxInit_real_T(&f2, 1);
  // The wrapper borrows freqs without copying. The cast is acceptable because power only reads its
  // first argument, and destroying the wrapper leaves the caller's array alone.
  emxArray_real_T *f = emxCreateWrapper_real_T(const_cast<double *>(freqs), n, 1);
  power(f, f2);
  const AbsorptionTerms a = absorptionTerms(temperature, humidity, pressure);
  for (int32_T k = 0; k < n; ++k)
    coeffs[k] = alpha(a, f2->data[k]);
  *coeffCount = n;
  emxDestroyArray_real_T(f);
  emxFree_real_T(&f2);
}
