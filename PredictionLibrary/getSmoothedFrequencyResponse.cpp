/*
 * Smooths a complex response by splitting it into magnitude and phase, averaging both over the
 * same sliding window and joining them again as magnitude times a unit phasor. The phase is
 * unwrapped before it is averaged, because a mean taken across a jump of 2*pi would give an angle
 * that belongs to neither side.
 */
#include "PredictionLibrary/getSmoothedFrequencyResponse.h"

#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibElementwise.h"
#include "PredictionLibrary/TeskLibNonFinite.h"
#include "PredictionLibrary/TeskLibScalar.h"

#include <algorithm>
#include <cmath>

void getSmoothedFrequencyResponse(const creal_T H[512], double fraction, creal_T S[512])
{
    const double w = 48.0 / fraction + 1.0;
    double magnitude[512];
    double smoothedMagnitude[512];
    double phase[512];
    double smoothedPhase[512];
    f_abs(H, magnitude);
    movmean(magnitude, w, smoothedMagnitude);
    b_angle(H, phase);
    unwrap(phase);
    movmean(phase, w, smoothedPhase);
    for (int k = 0; k < 512; ++k) {
        // The factor 0.0 gives a zero real part for a finite phase but NaN for a non-finite one,
        // so a bad phase reaches both parts.
        S[k].re = 0.0 * smoothedPhase[k];
        S[k].im = smoothedPhase[k];
    }
    h_exp(S);
    for (int k = 0; k < 512; ++k) {
        S[k].re *= smoothedMagnitude[k];
        S[k].im *= smoothedMagnitude[k];
    }
}

double vmean(const emxArray_real_T *x, int c)
{
    double sum = x->data[0];
    for (int k = 1; k < c; ++k)
        sum += x->data[k];
    return sum / static_cast<double>(c);
}

void movmean(const double x[512], double k, double y[512])
{
    if (k >= 2147483647.0) {
        double sum = x[0];
        for (int i = 1; i < 512; ++i)
            sum += x[i];
        std::fill(y, y + 512, sum / 512.0);
        return;
    }
    // A window that is not a number or below one bin leaves the values alone.
    int w = 1;
    if (k >= 1.0)
        w = static_cast<int>(k);
    // For w = 4 the window runs from i - 2 to i + 1. A reach of 512 already spans the array from
    // any bin, so the caps change no result and bound the scratch column.
    int before = w / 2;
    if (w > 1023)
        before = 512;
    int after = w - 1 - before;
    if (after >= 513)
        after = 512;

    emxArray_real_T *window = nullptr;
    emxInit_real_T(&window, 1);
    window->size[0] = before + after + 1;
    emxEnsureCapacity_real_T(window, 0);
    for (int i = 0; i < 512; ++i) {
        const int first = std::max(0, i - before);
        const int last = std::min(511, i + after);
        const int count = last - first + 1;
        std::copy(x + first, x + last + 1, window->data);
        y[i] = vmean(window, count);
    }
    emxFree_real_T(&window);
}

void unwrap(double p[512])
{
    int first = 0;
    while (first < 512 && (rtIsNaN(p[first]) || rtIsInf(p[first])))
        ++first;
    if (first >= 511)
        return;
    double previous = p[first];
    double cycles = 0.0;
    for (int j = first + 1; j < 512; ++j) {
        const double value = p[j];
        if (rtIsNaN(value) || rtIsInf(value))
            continue;
        const double d = value - previous;
        // Step in turns: from 3.0 to -3.0, d = -6 and c = -0.95 rounds to -1, so the value becomes
        // 2*pi - 3 = 3.28.
        double c = d / 6.2831853071795862;
        // Halves round toward zero, so a step of exactly -pi is no jump.
        if (std::fabs(std::fmod(c, 1.0)) <= 0.5)
            c = std::trunc(c);
        else
            c = rt_roundd_snf(c);
        if (std::fabs(d) >= 3.1415926535897931)
            cycles += c;
        // The raw value is kept, since cycles already carries the earlier corrections.
        previous = value;
        p[j] = cycles * -6.2831853071795862 + value;
    }
}
