/*
 * The logarithmic axis is computed on the first request and kept for the rest of the run, while
 * the third-octave centres are a plain constant table. Callers get either a pointer to the shared
 * axis or their own copy.
 */
#include "PredictionLibrary/frequencyTables.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

std::array<double, 512> makeAxis()
{
    // Point 304 is one octave above point 256: 500 * 2^(48/48) = 1000 Hz.
    std::array<double, 512> f{};
    // Extended precision, so that every value is the formula rounded once.
    for (int i = 0; i < 512; ++i)
        f[i] = static_cast<double>(500.0L * std::exp2(static_cast<long double>(i - 256) / 48.0L));
    return f;
}

const double kThirdOctaveCentres[33] = {
    12.5,   16.0,   20.0,   25.0,   31.5,   40.0,   50.0,   63.0,   80.0,   100.0,  125.0,
    160.0,  200.0,  250.0,  315.0,  400.0,  500.0,  630.0,  800.0,  1000.0, 1250.0, 1600.0,
    2000.0, 2500.0, 3150.0, 4000.0, 5000.0, 6300.0, 8000.0, 10000.0, 12500.0, 16000.0, 20000.0};

} // namespace

const double *processorFrequencyAxis()
{
    // The array outlives every call, so the returned pointer stays valid.
    static const std::array<double, 512> axis = makeAxis();
    return axis.data();
}

void getKeld3DFrequencyVector(double f[512])
{
    std::copy_n(processorFrequencyAxis(), 512, f);
}

void getThirdOctaveNominalCenterFrequencies(double f[33])
{
    std::copy_n(kThirdOctaveCentres, 33, f);
}
