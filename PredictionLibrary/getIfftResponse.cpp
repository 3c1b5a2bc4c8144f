/*
 * Turns one-sided frequency responses into centred impulse responses with an arrival delay, or
 * into a two-sided spectrum. Each of these paths first takes the alignment delay tau from the
 * Nyquist bin, multiplies the bins by e^(-i 2 pi f tau) and mirrors them as conjugates, so that
 * the time signal is real. The impulse paths then transform, shift time zero to the middle and
 * locate the peak; as the phasors have moved the signal later by tau, they subtract tau from the
 * peak's time. The circular shift of a stored response stands apart and uses none of this.
 */
#include "PredictionLibrary/getIfftResponse.h"

#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibElementwise.h"
#include "PredictionLibrary/TeskLibNonFinite.h"
#include "PredictionLibrary/TeskLibScalar.h"

#include "PredictionLibrary/fft.h"
#include "PredictionLibrary/getUpsampledFrequencyResponse.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

const double kPi = 3.1415926535897931;
const double kHalfPi = 1.5707963267948966;
const double kTwoPi = 6.2831853071795862;
// 2 pi times the Nyquist frequency of 48 kHz.
const double kNyquistRadians = 150796.44737231007;

// Working arrays of b_getIfftResponse, kept off the stack (4 MB).
creal_T g_twoSided[131072];
creal_T g_transform[131072];
creal_T g_phasors[65537];

const double *impulseTimeAxis()
{
    static const std::array<double, 131072> axis = [] {
        std::array<double, 131072> t{};
        getIfftTimeVector(t.data());
        return t;
    }();
    return axis.data();
}

// The phase constants -2 pi k 48000/16384 of the FIR response's bins.
const double *firPhaseConstants()
{
    static const std::array<double, 8193> constants = [] {
        std::array<double, 8193> c{};
        for (int k = 0; k < 8193; ++k)
            c[k] = -kTwoPi * (static_cast<double>(k) * 2.9296875);
        return c;
    }();
    return constants.data();
}

inline creal_T times(const creal_T &a, const creal_T &b)
{
    return creal_T{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

inline creal_T conjugate(const creal_T &a)
{
    return creal_T{a.re, -a.im};
}

// Index of the largest magnitude; the first wins, NaN is skipped, 0 when
// every value is NaN.
int peakIndex(const double *x, int n)
{
    int index = 0;
    // Starting below zero lets a magnitude of 0 count, so an all-zero signal gives index 0 through
    // the normal comparison.
    double best = -1.0;
    for (int i = 0; i < n; ++i) {
        const double m = std::fabs(x[i]);
        if (rtIsNaN(m))
            continue;
        if (m > best) {
            best = m;
            index = i;
        }
    }
    return index;
}

// Divides by the peak magnitude; an all-zero response has no peak and stays zero.
void normaliseToPeak(double *x, int n, int peak)
{
    // The value is taken before the loop because the loop overwrites x[peak] too. Dividing by the
    // magnitude keeps the polarity: a peak of -0.5 becomes -1.
    const double scale = std::fabs(x[peak]);
    if (scale == 0.0)
        return;
    for (int i = 0; i < n; ++i)
        x[i] /= scale;
}

} // namespace

double nyquistAlignmentDelay(const creal_T &nyquist)
{
    // Folding shifts the phase by pi at most once, so after alignment the Nyquist bin has phase 0
    // or +-pi and is real, as a real signal requires. A phase of 3 pi/4 becomes -pi/4, which gives
    // tau = -5.2 microseconds, a quarter of a sample. A phase of exactly 0 takes the last branch
    // and becomes pi, one whole sample; callers that report a delay subtract it again.
    double phase = rt_atan2d_snf(nyquist.im, nyquist.re);
    if (phase > kHalfPi)
        phase -= kPi;
    else if ((phase > 0.0 && phase < kHalfPi) || (phase < 0.0 && phase > -kHalfPi))
        ; // already in range
    else
        phase += kPi;
    return phase / kNyquistRadians;
}

void getIfftTimeVector(double t[131072])
{
    for (int i = 0; i < 131072; ++i)
        t[i] = static_cast<double>(i - 65536) / 48000.0;
}

void b_getIfftResponse(const creal_T H[65537], double impulse[131072], double time[131072],
                       double *delay)
{
    std::copy_n(impulseTimeAxis(), 131072, time);
    const double tau = nyquistAlignmentDelay(H[65536]);
    for (int k = 0; k < 65537; ++k) {
        g_phasors[k].re = 0.0;
        // The factor 7.62939453125E-6 is 1/131072, so bin k lies at k * 0.3662109375 Hz and bin
        // 65536 at 24 kHz.
        g_phasors[k].im = static_cast<double>(k) * 48000.0 * 7.62939453125E-6 * -kTwoPi * tau;
    }
    f_exp(g_phasors);
    for (int k = 0; k < 65536; ++k)
        g_twoSided[k] = times(H[k], g_phasors[k]);
    // The Nyquist bin is its own mirror image and is stored once. It is already real apart from
    // rounding, so the conjugate only flips the sign of that residue.
    g_twoSided[65536] = conjugate(times(H[65536], g_phasors[65536]));
    // Bin 0 has no partner, hence the start at 1; bin 1 fills 131071 and bin 65535 fills 65537.
    for (int k = 1; k < 65536; ++k)
        g_twoSided[131072 - k] = conjugate(g_twoSided[k]);

    ifft(g_twoSided, g_transform);
    // With a conjugate-symmetric spectrum the imaginary output is rounding residue. An imaginary
    // part in bin 0 also ends up there and is dropped with it.
    for (int i = 0; i < 131072; ++i)
        impulse[i] = g_transform[i].re;
    b_ifftshift(impulse);

    // The search must follow the shift, because the index is looked up in the centred time axis: a
    // peak at 65584 means 48 samples, or 1 ms, before tau is subtracted. An all-zero response
    // yields index 0 and thus a delay of about -1.365 s minus tau.
    const int peak = peakIndex(impulse, 131072);
    *delay = time[peak] - tau;
    normaliseToPeak(impulse, 131072, peak);
}

void getIfftResponse(const emxArray_creal_T *H, unsigned char normalise, emxArray_real_T *impulse,
                     emxArray_real_T *time, double *delay)
{
    int K = 1;
    for (int d = 0; d < H->dimensionCount; ++d)
        K *= H->size[d];
    // The old lengths are read before the sizes change, because the capacity calls take them as
    // arguments.
    const int oldImpulse = impulse->size[0];
    const int oldTime = time->size[0];
    // Beyond 2^29 bins the padded transform length would not fit the records.
    if (K < 2 || K > 536870912) {
        impulse->size[0] = 0;
        emxEnsureCapacity_real_T(impulse, oldImpulse);
        time->size[0] = 0;
        emxEnsureCapacity_real_T(time, oldTime);
        *delay = rtNaN;
        return;
    }
    // N is even for every K, so N / 2 is exact and is both the Nyquist bin and the index of time
    // zero after the shift.
    const int N = 2 * (K - 1);
    time->size[0] = N;
    emxEnsureCapacity_real_T(time, oldTime);
    for (int i = 0; i < N; ++i)
        time->data[i] = static_cast<double>(i - N / 2) / 48000.0;

    emxArray_real_T *f = nullptr;
    emxInit_real_T(&f, 2);
    getUpsampledFreqVector(static_cast<double>(N), f);
    const double tau = nyquistAlignmentDelay(H->data[K - 1]);

    emxArray_creal_T *phasors = nullptr;
    emxInit_creal_T(&phasors, 1);
    phasors->size[0] = K;
    emxEnsureCapacity_creal_T(phasors, 0);
    for (int k = 0; k < K; ++k) {
        phasors->data[k].re = 0.0;
        phasors->data[k].im = f->data[k] * -kTwoPi * tau;
    }
    emxFree_real_T(&f);
    b_exp(phasors);

    emxArray_creal_T *Y = nullptr;
    emxInit_creal_T(&Y, 1);
    Y->size[0] = N;
    emxEnsureCapacity_creal_T(Y, 0);
    const int half = N / 2;
    for (int k = 0; k < half; ++k)
        Y->data[k] = times(H->data[k], phasors->data[k]);
    Y->data[half] = conjugate(times(H->data[half], phasors->data[half]));
    for (int k = 1; k < half; ++k)
        Y->data[N - k] = conjugate(Y->data[k]);
    emxFree_creal_T(&phasors);

    emxArray_creal_T *y = nullptr;
    emxInit_creal_T(&y, 1);
    emxArray_real_T *costab = nullptr;
    emxArray_real_T *sintab = nullptr;
    emxArray_real_T *sintabinv = nullptr;
    emxInit_real_T(&costab, 2);
    emxInit_real_T(&sintab, 2);
    emxInit_real_T(&sintabinv, 2);
    // True when K - 1 is a power of two: K = 65537 gives N = 131072, whereas K = 512 gives N =
    // 1022 and goes to Bluestein's algorithm. Both branches return a transform already scaled by
    // 1/N.
    if ((N & (N - 1)) == 0) {
        costab->size[0] = 1;
        costab->size[1] = N / 2 + 1;
        emxEnsureCapacity_real_T(costab, 0);
        sintab->size[0] = 1;
        sintab->size[1] = N / 2 + 1;
        emxEnsureCapacity_real_T(sintab, 0);
        fftTwiddleTables(N, true, costab->data, sintab->data);
        r2br_r2dit_trig(Y, N, costab, sintab, y);
    } else {
        // Smallest power of two not below 2N - 1, by bisection over the exponents.
        int low = 0;
        // The loop keeps 2^low below the target and 2^high at or above it until the two exponents
        // are neighbours. For N = 1022 the target is 2043, so nfft becomes 2048 and each table
        // holds 1025 values. A length of at least 2N - 1 keeps the chirp convolution from wrapping
        // into the N wanted results.
        int high = 31;
        const int64_t target = 2 * static_cast<int64_t>(N) - 1;
        while (high - low > 1) {
            const int mid = (low + high) / 2;
            if ((int64_t{1} << mid) >= target)
                high = mid;
            else
                low = mid;
        }
        const int nfft = 1 << high;
        const int tableLength = nfft / 2 + 1;
        for (emxArray_real_T *table : {costab, sintab, sintabinv}) {
            table->size[0] = 1;
            table->size[1] = tableLength;
            emxEnsureCapacity_real_T(table, 0);
        }
        fftTwiddleTables(nfft, true, costab->data, sintabinv->data);
        // The forward and inverse tables differ only in the sign of the sine, so one cosine table
        // serves both directions.
        for (int k = 0; k < tableLength; ++k)
            sintab->data[k] = -sintabinv->data[k];
        dobluesteinfft(Y, nfft, N, costab, sintab, sintabinv, y);
    }
    emxFree_real_T(&costab);
    emxFree_real_T(&sintab);
    emxFree_real_T(&sintabinv);
    emxFree_creal_T(&Y);

    impulse->size[0] = N;
    emxEnsureCapacity_real_T(impulse, oldImpulse);
    for (int i = 0; i < N; ++i)
        impulse->data[i] = y->data[i].re;
    emxFree_creal_T(&y);
    ifftshift(impulse);

    // The delay does not depend on the normalise flag, since scaling leaves the peak's position
    // alone.
    const int peak = peakIndex(impulse->data, N);
    *delay = time->data[peak] - tau;
    if (normalise != 0)
        normaliseToPeak(impulse->data, N, peak);
}

void getCompleteFreqResponse(const creal_T H[8193], creal_T full[16384])
{
    const double tau = nyquistAlignmentDelay(H[8192]);
    const double *constants = firPhaseConstants();
    std::vector<creal_T> phasors(8193);
    for (int k = 0; k < 8193; ++k) {
        phasors[k].re = 0.0;
        // At k = 8192 the constant is -2 pi * 24000, so the product is exactly the folded Nyquist
        // phase with its sign reversed, up to rounding.
        phasors[k].im = constants[k] * tau;
    }
    g_exp(phasors.data());
    for (int k = 0; k < 8192; ++k)
        full[k] = times(H[k], phasors[k]);
    full[8192] = conjugate(times(H[8192], phasors[8192]));
    for (int k = 1; k < 8192; ++k)
        full[16384 - k] = conjugate(full[k]);
}

void applyPelmDelay(const emxArray_real_T *x, double delay, emxArray_real_T *y)
{
    int L = 1;
    for (int d = 0; d < x->dimensionCount; ++d)
        L *= x->size[d];
    // The element count of y has to be taken before its sizes are overwritten, as the capacity
    // call needs the previous count.
    int oldCount = 1;
    for (int d = 0; d < y->dimensionCount; ++d)
        oldCount *= y->size[d];
    // y takes the shape of x; a record of another rank becomes a column of L.
    if (y->dimensionCount == x->dimensionCount) {
        for (int d = 0; d < x->dimensionCount; ++d)
            y->size[d] = x->size[d];
    } else {
        y->size[0] = L;
        for (int d = 1; d < y->dimensionCount; ++d)
            y->size[d] = 1;
    }
    emxEnsureCapacity_real_T(y, oldCount);
    std::copy_n(x->data, L, y->data);

    const double n = rt_roundd_snf(48000.0 * delay);
    // NaN and infinity must leave here, before the conversion to int, which is undefined for them.
    // The test on L also keeps an empty signal from reaching fmod with a zero divisor.
    if (L <= 1 || n == 0.0 || rtIsNaN(n) || rtIsInf(n))
        return;
    // Mathematical modulo, also for shifts beyond the 32-bit range.
    double s = std::fmod(n, static_cast<double>(L));
    // The result of fmod takes the sign of n. With L = 5 and n = -2 it is -2, which becomes 3.
    if (s < 0.0)
        s += static_cast<double>(L);
    const int shift = static_cast<int>(s);
    // Rotating left makes the element at shift the first one: a shift of 3 on five samples gives
    // x3, x4, x0, x1, x2, the same as two steps to the right.
    if (shift != 0)
        std::rotate(y->data, y->data + shift, y->data + L);
}
