/*
 * Holds the axes of the air-absorption table and turns its byte indices into filter values. A
 * lookup first finds the nearest row on each axis, then reads the cell's bytes through the three
 * value tables.
 */
#include "Prediction/QelAirAttenTable.h"

#include <cmath>

namespace QelAirAtten {

// This axis descends, so nearestIndex, which needs ascending values, cannot search it; pressure is
// chosen by index.
const float airAtten_pressureArray[pressureCount] = {101.325f, 87.646f, 75.629f};

// Element positions are the row numbers of the stored table, so changing an axis requires a table
// generated to match.
const float airAtten_distanceArray[distanceCount] = {2,  4,  6,  8,  10, 12, 14, 16, 18, 20, 22, 24, 26,
                                                     28, 30, 33, 36, 39, 42, 45, 48, 51, 54, 57, 60, 63,
                                                     66, 69, 75, 80, 85, 90, 95, 100, 110, 120, 130, 140, 150};

const float airAtten_humidityArray[humidityCount] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22,
                                                     24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46,
                                                     48, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100};

const float airAtten_temperatureArray[temperatureCount] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                           12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                                           24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35,
                                                           36, 37, 38, 39, 40, 41, 42, 43, 44, 45};

namespace {

template <typename F> std::array<float, 256> table(F value)
{
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = value(i);
    return t;
}

} // namespace

// Built on the first call and kept for the program's life, so the returned reference stays valid.
// Index 0 gives 1000 Hz and 255 gives 20000 Hz.
const std::array<float, 256> &airAtten_FcVector()
{
    static const std::array<float, 256> t = table([](int i) { return float(1000.0 * std::pow(20.0, i / 255.0)); });
    return t;
}

const std::array<float, 256> &airAtten_Octave3dBVector()
{
    static const std::array<float, 256> t = table([](int i) { return float(0.3 + 3.7 * i / 255.0); });
    return t;
}

// Byte 34 gives 2 dB, and the largest byte, 255, gives 15 dB.
const std::array<float, 256> &airAtten_GaindBVector()
{
    static const std::array<float, 256> t = table([](int i) { return float(i / 17.0); });
    return t;
}

int nearestIndex(const float *axis, int count, float v, float scale)
{
    // On the distance axis, 31.5 lies midway between 30 and 33 and gives index 14, while 32 gives
    // 15.
    for (int k = 0; k + 1 < count; ++k) {
        const float low = axis[k] / scale;
        const float high = axis[k + 1] / scale;
        if (low <= v && v <= high)
            return v <= (low + high) / 2.0f ? k : k + 1;
    }
    return 0;
}

} // namespace QelAirAtten
