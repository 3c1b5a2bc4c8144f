/*
 * Splits a signal into 33 third-octave bands with recursive filters. The first step designs the
 * coefficients from a fixed band plan and clears the states; each step then runs the input through
 * every band and stores the end states, so a signal cut into consecutive blocks gives the same
 * output as one long call. A changed SampleRate reaches a set-up bank only if
 * tunablePropertyChanged is also set before the next step. Stepping a released bank sets it up
 * afresh.
 */
#include "PredictionLibrary/octaveFilterBank.h"

#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibNonFinite.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const double kFilterPi = 3.1415926535897931;
const double kSqrt2 = 1.4142135623730951;

struct BandPlan {
    std::array<double, 33> centres{};
    std::array<double, 33> lowerEdges{};
};

// Built once, on first use. Row 19 is k = 30: centre 1000 Hz, lower edge 10^2.95 = 891.25 Hz.
const BandPlan &bandPlan()
{
    static const BandPlan plan = [] {
        BandPlan p;
        for (int r = 0; r < 33; ++r) {
            const int k = r + 11;
            p.centres[r] = std::pow(10.0, static_cast<double>(k) / 10.0);
            p.lowerEdges[r] = std::pow(10.0, (static_cast<double>(k) - 0.5) / 10.0);
        }
        return p;
    }();
    return plan;
}

} // namespace

// The row must lie in 0 .. 32, as the array access is unchecked; the same holds for the lower
// edge.
double octaveBandCentre(int row)
{
    return bandPlan().centres[row];
}

double octaveBandLowerEdge(int row)
{
    return bandPlan().lowerEdges[row];
}

void filter(double b[5], double a[5], const double *x, int n, const double zi[4], double *y,
            double zf[4])
{
    const double a0 = a[0];
    // An a0 of zero, infinity or NaN leaves the coefficients as they are, and the loop below then
    // works as if a0 were 1, because it never reads a[0].
    if (!rtIsInf(a0) && !rtIsNaN(a0) && a0 != 0.0 && a0 != 1.0) {
        for (int i = 0; i < 5; ++i) {
            b[i] /= a0;
        }
        for (int i = 1; i < 5; ++i)
            a[i] /= a0;
        a[0] = 1.0;
    }
    double z0 = zi[0];
    double z1 = zi[1];
    double z2 = zi[2];
    double z3 = zi[3];
    const double b0 = b[0], b1 = b[1], b2 = b[2], b3 = b[3], b4 = b[4];
    const double a1 = a[1], a2 = a[2], a3 = a[3], a4 = a[4];
    for (int k = 0; k < n; ++k) {
        const double in = x[k];
        const double out = b0 * in + z0;
        // Each state takes the old value of the next one, so the updates must run from z0 to z3.
        // From zero states, a first input of 1 gives out = b0 and z0 = b1 - a1 * b0.
        z0 = b1 * in + z1 - a1 * out;
        z1 = b2 * in + z2 - a2 * out;
        z2 = b3 * in + z3 - a3 * out;
        z3 = b4 * in - a4 * out;
        y[k] = out;
    }
    zf[0] = z0;
    zf[1] = z1;
    zf[2] = z2;
    zf[3] = z3;
}

void designParamEQ(double w, double b[5], double a[4])
{
    w = std::min(std::max(w, 0.0), 1.0);
    // K is the corner prewarped for the bilinear transform. For w = 0.5, K = 1 and D = 3.414, so b
    // starts at 0.293 and a1 is 0. The gain is 0 at 0 Hz and 1 at half the sample rate.
    const double K = std::tan(kFilterPi * w / 2.0);
    const double D = 1.0 + kSqrt2 * K + K * K;
    b[0] = 1.0 / D;
    b[1] = -2.0 / D;
    b[2] = 1.0 / D;
    b[3] = 0.0;
    b[4] = 0.0;
    a[0] = 2.0 * (K * K - 1.0) / D;
    a[1] = (1.0 - kSqrt2 * K + K * K) / D;
    a[2] = 0.0;
    a[3] = 0.0;
}

void FilterBankParallelBase::c_FilterBankParallelBase_design(double centres[33], int *centreCount,
                                                             double num[33][5],
                                                             double den[33][5]) const
{
    const BandPlan &plan = bandPlan();
    const double nyquist = SampleRate / 2.0;
    int bands = 0;
    // Lower edges rise with the row, so the count also marks the leading rows in use. The rows
    // beyond it keep the zero numerators set below and output silence.
    for (int r = 0; r < 33; ++r)
        if (plan.lowerEdges[r] < nyquist)
            ++bands;
    *centreCount = bands;
    for (int r = 0; r < 33; ++r) {
        centres[r] = 0.0;
        for (int i = 0; i < 5; ++i) {
            num[r][i] = 0.0;
            den[r][i] = i == 0 ? 1.0 : 0.0;
        }
    }
    if (bands == 0)
        return;

    // Neighbouring bands share an edge, so only the last counted band can reach half the sample
    // rate. At 48000 Hz the top edge is 22387 Hz and all 33 stay band-pass; at 44100 Hz it passes
    // 22050 Hz and row 32 becomes a high-pass with its centre reported as about 19802 Hz.
    const bool topIsHighPass = plan.centres[bands - 1] * std::pow(10.0, 1.0 / 20.0) >= nyquist;
    const int bandPassCount = topIsHighPass ? bands - 1 : bands;
    for (int r = 0; r < bandPassCount; ++r) {
        const double fc = plan.centres[r];
        centres[r] = fc;
        // wu and wl are the band edges in radians per sample. wu stays below pi here, so the
        // division by sin(wu) is well defined.
        const double wu = kFilterPi * fc * std::pow(10.0, 1.0 / 20.0) / nyquist;
        const double wl = kFilterPi * fc * std::pow(10.0, -1.0 / 20.0) / nyquist;
        const double c = std::sin(wu + wl) / (std::sin(wl) + std::sin(wu));
        // This equals tan((wu - wl) / 2), the prewarped half bandwidth. For 1000 Hz at 48000 Hz,
        // wu = 0.1469, wl = 0.1167 and K is about 0.0151.
        const double K = (c - std::cos(wu)) / std::sin(wu);
        const double D = 1.0 + kSqrt2 * K + K * K;
        const double g = K * K / D;
        num[r][0] = g;
        num[r][1] = 0.0;
        num[r][2] = -2.0 * g;
        num[r][3] = 0.0;
        num[r][4] = g;
        den[r][0] = 1.0;
        den[r][1] = -2.0 * c * (2.0 + kSqrt2 * K) / D;
        den[r][2] = (4.0 * c * c + 2.0 - 2.0 * K * K) / D;
        den[r][3] = -2.0 * c * (2.0 - kSqrt2 * K) / D;
        den[r][4] = (1.0 - kSqrt2 * K + K * K) / D;
    }
    if (topIsHighPass) {
        const int r = bands - 1;
        double feedback[4];
        designParamEQ(plan.lowerEdges[r] / nyquist, num[r], feedback);
        den[r][0] = 1.0;
        // designParamEQ returns a1 .. a4 without the leading 1, hence the shift by one.
        for (int i = 0; i < 4; ++i)
            den[r][i + 1] = feedback[i];
        centres[r] = std::sqrt(plan.lowerEdges[r] * nyquist);
    }
}

// Y must not overlap x: band 0 is written before band 1 reads the input.
void FilterBankParallelBase::FilterBankParallelBase_stepImpl(const double *x, int n, double *Y)
{
    for (int band = 0; band < 33; ++band) {
        double zf[4];
        filter(numerators[band], denominators[band], x, n, states[band], Y + static_cast<size_t>(n) * band, zf);
        std::copy(zf, zf + 4, states[band]);
    }
}

octaveFilterBank::~octaveFilterBank()
{
    if (!isDeleted) {
        isDeleted = true;
        if (lifecycleState == 1)
            release();
    }
}

void octaveFilterBank::setup(int rows)
{
    isSetupComplete = false;
    lifecycleState = 1;
    inputSize[0] = rows;
    for (int i = 1; i < 8; ++i)
        inputSize[i] = 1;
    channelMarker = 1.0;
    double centres[33];
    int count = 0;
    c_FilterBankParallelBase_design(centres, &count, numerators, denominators);
    designSampleRate = SampleRate;
    isSetupComplete = true;
    tunablePropertyChanged = false;
    for (auto &row : states)
        std::fill(row, row + 4, 0.0);
}

void octaveFilterBank::step(const double *x, int n, double *Y)
{
    if (lifecycleState != 1) {
        setup(n);
    } else {
        // A redesign replaces the coefficients but keeps the band states, so the signal history
        // carries on.
        if (tunablePropertyChanged) {
            tunablePropertyChanged = false;
            if (SampleRate != designSampleRate) {
                double centres[33];
                int count = 0;
                c_FilterBankParallelBase_design(centres, &count, numerators, denominators);
                designSampleRate = SampleRate;
            }
        }
        if (inputSize[0] != n)
            inputSize[0] = n;
    }
    FilterBankParallelBase_stepImpl(x, n, Y);
}

void octaveFilterBank::step(const emxArray_real_T *x, emxArray_real_T *Y)
{
    const int n = x->size[0];
    // The old element count has to be taken before the sizes change, since the capacity call needs
    // it. A one-dimensional Y becomes a flat column of n * 33 values.
    const int oldCount = emxNumel(Y->size, Y->dimensionCount);
    if (Y->dimensionCount >= 2) {
        Y->size[0] = n;
        Y->size[1] = 33;
        for (int d = 2; d < Y->dimensionCount; ++d)
            Y->size[d] = 1;
    } else {
        Y->size[0] = n * 33;
    }
    emxEnsureCapacity_real_T(Y, oldCount);
    step(x->data, n, Y->data);
}

void octaveFilterBank::reset()
{
    if (lifecycleState == 1) {
        for (auto &row : states)
            std::fill(row, row + 4, 0.0);
    }
}

// Only a set-up bank changes here, so repeated calls do nothing, and the destructor may follow an
// explicit release.
void octaveFilterBank::release()
{
    if (lifecycleState == 1) {
        lifecycleState = 2;
        if (isSetupComplete)
            channelMarker = -1.0;
    }
}
