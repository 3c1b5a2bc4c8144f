// The pure-tone atmospheric absorption of ISO 9613-1, written here in the
// standard's own form, so that tests can check the program's loss, and the
// equalisation made up for it, against a computation of their own.
#pragma once

#include <cmath>

namespace IsoAirAbsorption {

// dB per metre at a frequency (Hz), temperature (degrees C), relative
// humidity (percent) and static pressure (Pa).
inline double dbPerMetre(double frequency, double celsius, double humidityPercent, double pascals)
{
    const double referencePressure = 101.325;          // kPa
    const double referenceTemperature = 293.15;        // K
    const double tripleTemperature = 273.16;           // K
    const double pa = pascals / 1000.0;                // kPa
    const double t = celsius + 273.15;                 // K
    const double saturation = std::pow(10.0, -6.8346 * std::pow(tripleTemperature / t, 1.261) + 4.6151);
    const double h = humidityPercent * saturation * referencePressure / pa; // molar concentration, %
    const double tr = t / referenceTemperature;
    const double oxygen = pa / referencePressure * (24.0 + 4.04e4 * h * (0.02 + h) / (0.391 + h));
    const double nitrogen =
        pa / referencePressure / std::sqrt(tr) * (9.0 + 280.0 * h * std::exp(-4.170 * (std::cbrt(1.0 / tr) - 1.0)));
    const double f2 = frequency * frequency;
    return 8.686 * f2
           * (1.84e-11 * referencePressure / pa * std::sqrt(tr)
              + std::pow(tr, -2.5)
                    * (0.01275 * std::exp(-2239.1 / t) / (oxygen + f2 / oxygen)
                       + 0.1068 * std::exp(-3352.0 / t) / (nitrogen + f2 / nitrogen)));
}

} // namespace IsoAirAbsorption
