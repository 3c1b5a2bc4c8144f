/*
 * Turns a complex response into per-bin powers and derives the level figures from them. Both entry
 * points only compute the powers and their unweighted total; the shared tail then shapes the
 * powers for the signal type, sums them into bands and applies the A and C curves. The shaping
 * comes first, so bands and weighted totals describe the test signal, not the bare response. The
 * curves rest on a table built once from the processor axis.
 */
#include "PredictionLibrary/getSpectrum.h"

#include "PredictionLibrary/TeskLibElementwise.h"
#include "PredictionLibrary/TeskLibReductions.h"
#include "PredictionLibrary/TeskLibScalar.h"

#include "PredictionLibrary/frequencyTables.h"

#include <algorithm>
#include <array>

namespace {

// f^2 + c^2 on the processor axis for the poles at 20.598997 Hz,
// 12194.22 Hz and 158.48932 Hz.
struct PoleSums {
    std::array<double, 512> low{};
    std::array<double, 512> high{};
    std::array<double, 512> mid{};
};

// The table is built on the first call; C++ guarantees that concurrent first calls build it once,
// and later calls only read it.
const PoleSums &poleSums()
{
    static const PoleSums sums = [] {
        PoleSums s;
        const double *f = processorFrequencyAxis();
        for (int i = 0; i < 512; ++i) {
            const double f2 = f[i] * f[i];
            s.low[i] = f2 + 20.598997 * 20.598997;
            s.high[i] = f2 + 12194.22 * 12194.22;
            s.mid[i] = f2 + 158.48932 * 158.48932;
        }
        return s;
    }();
    return sums;
}

double levelOf(double power)
{
    double v = power;
    b_log10(&v);
    return 10.0 * v;
}

// Shared tail of both variants: p holds |X|^2/512 for 512 bins, zSum the
// unweighted total of the caller's elements.
double spectrumLevels(double p[512], int signalType, double zSum, double *levelA,
                      double *levelC, double *levelZ, double *levelPeak, double bands[33],
                      double bandsPeak[33])
{
    double wA[512];
    double wB[512];
    double wC[512];
    spectrumWeightings(wA, wB, wC);
    if (signalType == 1) {
        for (int i = 0; i < 512; ++i)
            p[i] *= wB[i];
        // The caller's total belongs to the unshaped powers, so it is taken again after weighting.
        // Pink noise keeps the caller's total.
        zSum = e_sum(p);
    } else if (signalType != 0) {
        std::fill(p, p + 512, 1.0);
        zSum = 512.0;
    }

    std::fill(bands, bands + 33, 0.0);
    std::fill(bandsPeak, bandsPeak + 33, 0.0);
    // Neighbouring bands share their edge bin, each taking half of it.
    bands[0] = b_sum(p) + 0.5 * p[8];
    const int32_T inner[1] = {15};
    // Band 1 takes half of bin 8, bins 9 to 23 and half of bin 24: a weight of 16 bins, a third of
    // the 48 bins per octave. Flat unit powers give 16, or 12.0 dB.
    for (int b = 1; b < 32; ++b)
        bands[b] = 0.5 * p[16 * b - 8] + c_sum(p + 16 * b - 7, inner) + 0.5 * p[16 * b + 8];
    bands[32] = 0.5 * p[504] + d_sum(p + 505);
    for (int b = 0; b < 33; ++b) {
        bands[b] = levelOf(bands[b]);
        bandsPeak[b] = bands[b] + 12.5;
    }

    // These totals start from the shaped p, so for signal type 1 the A and C curves act on top of
    // the B curve.
    double weighted[512];
    for (int i = 0; i < 512; ++i)
        weighted[i] = p[i] * wC[i];
    *levelC = levelOf(e_sum(weighted));
    for (int i = 0; i < 512; ++i)
        weighted[i] = p[i] * wA[i];
    *levelA = levelOf(e_sum(weighted));
    *levelZ = levelOf(zSum);
    *levelPeak = *levelZ + 12.5;
    return *levelPeak;
}

} // namespace

void spectrumWeightings(double weightA[512], double weightB[512], double weightC[512])
{
    const PoleSums &s = poleSums();
    const double *f = processorFrequencyAxis();
    for (int i = 0; i < 512; ++i) {
        const double f2 = rt_powd_snf(f[i], 2.0);
        const double f4 = rt_powd_snf(f[i], 4.0);
        // The A and B curves are this C curve times further factors, so it is computed first. All
        // three are power gains: they multiply p, not |X|.
        const double c = 2.242881E+16 * f4 / (s.low[i] * s.low[i] * (s.high[i] * s.high[i]));
        weightC[i] = c;
        weightB[i] = c * 1.025119 * f2 / s.mid[i];
        weightA[i] = c * 1.562339 * f4 / ((f2 + 11589.0930520225) * (f2 + 544440.6704605728));
    }
}

double b_getSpectrum(const emxArray_creal_T *X, int signalType, double *levelA, double *levelC,
                     double *levelZ, double *levelPeak, double bands[33], double bandsPeak[33])
{
    int count = 1;
    for (int d = 0; d < X->dimensionCount; ++d)
        count *= X->size[d];
    double p[512];
    double zSum = 0.0;
    for (int i = 0; i < count; ++i) {
        const double m = rt_hypotd_snf(X->data[i].re, X->data[i].im);
        const double power = m * m / 512.0;
        // Elements past the 512th count only in zSum. With 600 elements, bands and weighted totals
        // use the first 512, while the pink-noise levelZ covers all 600.
        if (i < 512)
            p[i] = power;
        zSum = (i == 0) ? power : zSum + power;
    }
    // A shorter or empty input is filled up with zero power, since the tail reads all 512 bins.
    for (int i = count; i < 512; ++i)
        p[i] = 0.0;
    return spectrumLevels(p, signalType, zSum, levelA, levelC, levelZ, levelPeak, bands, bandsPeak);
}

double getSpectrum(const creal_T X[512], int signalType, double *levelA, double *levelC,
                   double *levelZ, double *levelPeak, double bands[33], double bandsPeak[33])
{
    double p[512];
    for (int i = 0; i < 512; ++i) {
        const double m = rt_hypotd_snf(X[i].re, X[i].im);
        p[i] = m * m / 512.0;
    }
    const double zSum = e_sum(p);
    return spectrumLevels(p, signalType, zSum, levelA, levelC, levelZ, levelPeak, bands, bandsPeak);
}
