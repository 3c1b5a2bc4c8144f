// The grid and value tables of the air-absorption compensation table
// (":/FilterData/atmos.bin"): per pressure class, distance, humidity and
// temperature one cell of six byte indices, two parametric boost sections
// (centre, bandwidth, gain) that make up for the air's loss over that
// distance. Free of Qt: the build-time generator of the table shares it.
#pragma once

#include <array>
#include <cstddef>

namespace QelAirAtten {

constexpr int pressureCount = 3;
constexpr int distanceCount = 39;
constexpr int humidityCount = 36;
constexpr int temperatureCount = 46;
constexpr int cellBytes = 6;
constexpr std::size_t cellCount = std::size_t(pressureCount) * distanceCount * humidityCount * temperatureCount;
constexpr std::size_t tableBytes = cellCount * cellBytes; // 1,162,512

// The pressure row each class stands for, kPa.
extern const float airAtten_pressureArray[pressureCount];
// Metres: 2..30 by 2, 33..69 by 3, 75..100 by 5, 110..150 by 10.
extern const float airAtten_distanceArray[distanceCount];
// Percent: 10..20 by 1, 22..50 by 2, 55..100 by 5.
extern const float airAtten_humidityArray[humidityCount];
// Degrees Celsius: 0..45 by 1.
extern const float airAtten_temperatureArray[temperatureCount];

// Byte index to value: centre 1 kHz * 20^(i/255), bandwidth 0.3 + 3.7 i/255
// octaves, gain i/17 dB.
const std::array<float, 256> &airAtten_FcVector();
const std::array<float, 256> &airAtten_Octave3dBVector();
const std::array<float, 256> &airAtten_GaindBVector();

// Offset of the cell (pressure, distance, humidity, temperature).
constexpr std::size_t cellOffset(int p, int d, int h, int t)
{
    return cellBytes * ((std::size_t(p) * distanceCount + d) * humidityCount * temperatureCount
                        + std::size_t(h) * temperatureCount + t);
}

// Nearest element of an ascending axis in single precision: the first pair
// that brackets v decides, a midpoint takes the lower element; a value that
// no pair brackets (or NaN) gives 0. Axis values are divided by scale
// first (humidity percent against a fraction).
int nearestIndex(const float *axis, int count, float v, float scale = 1.0f);

} // namespace QelAirAtten
