#pragma once
// Speed of sound and the atmospheric absorption of pure tones (ISO 9613-1), from the
// temperature (degrees Celsius), relative humidity (percent) and static pressure (Pa).
// Pure functions; the absorption comes out in dB per metre.

#include "PredictionLibrary/TeskLibTypes.h"

double getSoundSpeed(double temperature, double humidity, double pressure);

void getAirAtenuationCoeff(const double freqs[512], double temperature, double humidity,
                           double pressure, double coeffs[512]);
void b_getAirAtenuationCoeff(const double freqs[65537], double temperature, double humidity,
                             double pressure, double coeffs[65537]);
void c_getAirAtenuationCoeff(const double freqs[], const int32_T *freqCount, double temperature,
                             double humidity, double pressure, double coeffs[],
                             int32_T *coeffCount);
