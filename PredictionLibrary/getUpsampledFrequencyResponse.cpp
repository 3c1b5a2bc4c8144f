/*
 * Resamples 512-bin responses onto a uniform frequency grid up to 24 kHz. The phase comes from a
 * complex spline through the bins plus one added end value on each side; the magnitude is
 * interpolated linearly between the same knots, so spline overshoot cannot alter it. Both public
 * variants bring their input to 512 x M, bin fastest, and pass it to one core, which writes
 * through strides because their outputs have opposite orientations. The fixed variant reorders its
 * input in place and uses a static grid, so its calls must not overlap.
 */
#include "PredictionLibrary/getUpsampledFrequencyResponse.h"

#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibElementwise.h"
#include "PredictionLibrary/TeskLibNonFinite.h"
#include "PredictionLibrary/TeskLibScalar.h"

#include "PredictionLibrary/spline.h"

#include <cmath>
#include <vector>

namespace {

// The uniform grid of the fixed variant, rewritten by every call.
double g_uniformGrid[65537];

int elementCount(const int *size, int dimensionCount)
{
    int count = 1;
    for (int d = 0; d < dimensionCount; ++d)
        count *= size[d];
    return count;
}

template <typename Record>
int elementCount(const Record *x)
{
    return elementCount(x->size, x->dimensionCount);
}

// Gives y the extents of x and room for its elements.
template <typename In>
void shapeLike(const In *x, emxArray_real_T *y)
{
    // The old element count must be read before the extents are overwritten, because the capacity
    // call needs it.
    const int oldCount = elementCount(y);
    if (y->dimensionCount == x->dimensionCount) {
        for (int d = 0; d < x->dimensionCount; ++d)
            y->size[d] = x->size[d];
    } else {
        // When the ranks differ, the elements are laid out as one column in storage order.
        y->size[0] = elementCount(x);
        for (int d = 1; d < y->dimensionCount; ++d)
            y->size[d] = 1;
    }
    emxEnsureCapacity_real_T(y, oldCount);
}

// Where the output of one source at one grid frequency goes.
struct OutputLayout {
    // Source m at grid frequency k goes to data[m * sourceStride + k * binStride]. Strides 1 and M
    // fill an M x L matrix, L and 1 an L x M matrix.
    creal_T *data;
    int sourceStride;
    int binStride;
};

// Shared core of both variants. Ht is 512 x M (bin fastest); freqs are the L
// grid frequencies; outside keeps a NaN magnitude for frequencies off the knots.
void upsample(const emxArray_creal_T *Ht, int M, const double *freqs, int L, bool nanOutside,
              OutputLayout out)
{
    emxArray_real_T *magnitudes = nullptr;
    emxArray_real_T *phases = nullptr;
    emxInit_real_T(&magnitudes, 2);
    emxInit_real_T(&phases, 2);
    i_abs(Ht, magnitudes);
    angle(Ht, phases);

    // End value per source: smallest magnitude at the mean principal phase.
    emxArray_creal_T *row = nullptr;
    emxInit_creal_T(&row, 2);
    row->size[0] = 1;
    row->size[1] = M;
    emxEnsureCapacity_creal_T(row, 0);
    std::vector<double> minima(static_cast<size_t>(M));
    for (int m = 0; m < M; ++m) {
        const double *mag = magnitudes->data + 512 * m;
        double smallest = mag[0];
        // NaN magnitudes are passed over: a NaN start is replaced by the next value, and a later
        // NaN fails the comparison. Only an all-NaN source keeps NaN.
        for (int i = 1; i < 512; ++i) {
            if (rtIsNaN(smallest))
                smallest = mag[i];
            else if (mag[i] < smallest)
                smallest = mag[i];
        }
        minima[m] = smallest;
        const double *phase = phases->data + 512 * m;
        double sum = phase[0];
        for (int i = 1; i < 512; ++i)
            sum += phase[i];
        // With a zero real part, e_exp below turns the mean phase into a phasor of length 1, which
        // the smallest magnitude then scales.
        row->data[m].re = 0.0;
        row->data[m].im = sum / 512.0;
    }
    e_exp(row);
    emxFree_real_T(&magnitudes);
    emxFree_real_T(&phases);

    emxArray_creal_T *extended = nullptr;
    emxInit_creal_T(&extended, 2);
    // Here the source index runs fastest, the reverse of Ht. Column 0 and column 513 hold the end
    // value and bin i sits in column i + 1, so the magnitudes taken from this matrix line up with
    // the spline's breaks.
    extended->size[0] = M;
    extended->size[1] = 514;
    emxEnsureCapacity_creal_T(extended, 0);
    for (int m = 0; m < M; ++m) {
        const creal_T end{minima[m] * row->data[m].re, minima[m] * row->data[m].im};
        extended->data[m] = end;
        for (int i = 0; i < 512; ++i)
            extended->data[m + M * (i + 1)] = Ht->data[i + 512 * m];
        extended->data[m + M * 513] = end;
    }
    emxArray_real_T *extendedMagnitudes = nullptr;
    emxInit_real_T(&extendedMagnitudes, 2);
    c_abs(extended, extendedMagnitudes);

    double breaks[514];
    emxArray_creal_T *coefs = nullptr;
    emxInit_creal_T(&coefs, 3);
    spline(extended, breaks, coefs);
    emxFree_creal_T(&extended);

    // Every grid frequency is independent: the bins run in parallel, each
    // thread with its own scratch, with results identical to a serial run.
#pragma omp parallel if (static_cast<long long>(L) * M > 4096)
    {
        // Declared inside the parallel region, so each thread owns its scratch. Each k writes only
        // its own output elements, so the loop needs no locking.
        std::vector<creal_T> values(static_cast<size_t>(M));
        emxArray_creal_T *phasors = nullptr;
        emxInit_creal_T(&phasors, 2);
        phasors->size[0] = 1;
        phasors->size[1] = M;
        emxEnsureCapacity_creal_T(phasors, 0);
#pragma omp for schedule(static)
        for (int k = 0; k < L; ++k) {
            const double f = freqs[k];
            ppval(breaks, coefs, f, values.data());
            for (int m = 0; m < M; ++m) {
                // Only the phase of the spline value is used; its magnitude is dropped in favour
                // of the linear one below.
                phasors->data[m].re = 0.0;
                phasors->data[m].im = rt_atan2d_snf(values[m].im, values[m].re);
            }
            e_exp(phasors);

            // A NaN frequency gives NaN in both variants, the range test applies to one. Interval
            // and weight stay unset here because the magnitude no longer needs them.
            const bool outside = rtIsNaN(f) || (nanOutside && (f > 24000.0 || f < 0.0));
            int j = 0;
            double t = 0.0;
            if (!outside) {
                j = splineInterval(breaks, f);
                // Position within the interval: with knots at 100 and 200 Hz, f = 125 gives t =
                // 0.25, and magnitudes 2 and 4 give 2.5.
                t = (f - breaks[j]) / (breaks[j + 1] - breaks[j]);
            }
            for (int m = 0; m < M; ++m) {
                double magnitude;
                if (outside) {
                    magnitude = rtNaN;
                } else {
                    const double a = extendedMagnitudes->data[m + M * j];
                    const double b = extendedMagnitudes->data[m + M * (j + 1)];
                    // At a knot its own magnitude is returned exactly. The general formula would
                    // give NaN there if the other knot were infinite, as 0 * infinity is NaN.
                    if (t == 0.0)
                        magnitude = a;
                    else if (t == 1.0)
                        magnitude = b;
                    else if (a == b)
                        magnitude = a;
                    else
                        magnitude = (1.0 - t) * a + t * b;
                }
                // The index is formed in size_t, since sources times bins can exceed the range of
                // int.
                creal_T &u = out.data[static_cast<size_t>(m) * out.sourceStride
                                      + static_cast<size_t>(k) * out.binStride];
                u.re = magnitude * phasors->data[m].re;
                u.im = magnitude * phasors->data[m].im;
            }
        }
        emxFree_creal_T(&phasors);
    }
    emxFree_creal_T(&coefs);
    emxFree_real_T(&extendedMagnitudes);
    emxFree_creal_T(&row);
}

} // namespace

void angle(const emxArray_creal_T *x, emxArray_real_T *y)
{
    shapeLike(x, y);
    const int count = elementCount(x);
    for (int k = 0; k < count; ++k)
        y->data[k] = rt_atan2d_snf(x->data[k].im, x->data[k].re);
}

void c_abs(const emxArray_creal_T *x, emxArray_real_T *y)
{
    shapeLike(x, y);
    const int count = elementCount(x);
    for (int k = 0; k < count; ++k)
        y->data[k] = rt_hypotd_snf(x->data[k].re, x->data[k].im);
}

void i_abs(const emxArray_creal_T *x, emxArray_real_T *y)
{
    c_abs(x, y);
}

void e_exp(emxArray_creal_T *x)
{
    const int count = elementCount(x);
    for (int k = 0; k < count; ++k) {
        const double re = x->data[k].re;
        const double im = x->data[k].im;
        // A real argument is handled apart: for re = +infinity the general branch would compute
        // infinity * sin(0), which is NaN.
        if (im == 0.0) {
            x->data[k].re = std::exp(re);
            x->data[k].im = 0.0;
        } else if (rtIsInf(im) && rtIsInf(re) && re < 0.0) {
            // The magnitude is zero whatever the angle; the cosine and sine of an infinite angle
            // would give NaN.
            x->data[k].re = 0.0;
            x->data[k].im = 0.0;
        } else {
            // The factor exp(re) is applied as two halves, so it cannot overflow before the cosine
            // or sine shrinks it. For re = 710 exp(re) is out of range, yet with a cosine of 0.1
            // the result is about 2.2e307.
            const double r = std::exp(re / 2.0);
            x->data[k].re = r * (r * std::cos(im));
            x->data[k].im = r * (r * std::sin(im));
        }
    }
}

void getUpsampledFreqVector(double nfft, emxArray_real_T *f)
{
    const int oldCount = elementCount(f);
    const double half = nfft / 2.0;
    f->size[0] = 1;
    // A NaN length yields a single NaN frequency, which upsample turns into one row of NaN.
    if (rtIsNaN(half)) {
        f->size[1] = 1;
        emxEnsureCapacity_real_T(f, oldCount);
        f->data[0] = rtNaN;
        return;
    }
    // A row longer than a record can hold is refused as empty.
    if (half < 0.0 || rtIsInf(half) || half >= 2147483646.0) {
        f->size[1] = 0;
        emxEnsureCapacity_real_T(f, oldCount);
        return;
    }
    // The floor keeps the last frequency at or below 24 kHz: nfft = 8 gives 0, 6000, 12000, 18000
    // and 24000 Hz, nfft = 5 gives 0, 9600 and 19200 Hz.
    const int count = static_cast<int>(std::floor(half)) + 1;
    f->size[1] = count;
    emxEnsureCapacity_real_T(f, oldCount);
    for (int k = 0; k < count; ++k)
        f->data[k] = static_cast<double>(k) * 48000.0 / nfft;
}

// True when H holds M x 512 responses; anything else is upsampled as no source.
static bool holds512Columns(const emxArray_creal_T *H)
{
    // The element count also rejects arrays with a further dimension, such as M x 512 x 2.
    return H->dimensionCount >= 2 && H->size[1] == 512 && elementCount(H) == H->size[0] * 512;
}

// On return H is 512 x M, so the caller can no longer read it as M x 512. A refused H stays as it
// was and U becomes 0 x 65537.
void b_getUpsampledFrequencyResponse(emxArray_creal_T *H, emxArray_creal_T *U)
{
    if (!holds512Columns(H)) {
        const int oldCount = elementCount(U);
        U->size[0] = 0;
        U->size[1] = 65537;
        emxEnsureCapacity_creal_T(U, oldCount);
        return;
    }
    const int M = H->size[0];
    // Transpose H in place to 512 x M.
    {
        // The copy is needed because writing the new order over the old one would destroy elements
        // not yet read.
        std::vector<creal_T> copy(H->data, H->data + static_cast<size_t>(M) * 512);
        for (int m = 0; m < M; ++m)
            for (int i = 0; i < 512; ++i)
                H->data[i + 512 * m] = copy[static_cast<size_t>(m) + static_cast<size_t>(M) * i];
        H->size[0] = 512;
        H->size[1] = M;
    }
    // Steps of about 0.366 Hz; the last point, k = 65536, is exactly 24000 Hz, so this grid needs
    // no range test.
    for (int k = 0; k < 65537; ++k)
        g_uniformGrid[k] = static_cast<double>(k) * 48000.0 / 131072.0;

    const int oldCount = elementCount(U);
    U->size[0] = M;
    U->size[1] = 65537;
    emxEnsureCapacity_creal_T(U, oldCount);
    if (M == 0)
        return;
    upsample(H, M, g_uniformGrid, 65537, false, OutputLayout{U->data, 1, M});
}

// Returns L x M, grid frequency fastest, and leaves H unchanged by transposing into a separate
// array. An H of the wrong shape gives L x 0.
void getUpsampledFrequencyResponse(const emxArray_creal_T *H, double nfft, emxArray_creal_T *U)
{
    const int M = holds512Columns(H) ? H->size[0] : 0;
    emxArray_real_T *f = nullptr;
    emxInit_real_T(&f, 2);
    getUpsampledFreqVector(nfft, f);
    const int L = f->size[1];

    const int oldCount = elementCount(U);
    U->size[0] = L;
    U->size[1] = M;
    emxEnsureCapacity_creal_T(U, oldCount);
    if (M > 0 && L > 0) {
        emxArray_creal_T *Ht = nullptr;
        emxInit_creal_T(&Ht, 2);
        Ht->size[0] = 512;
        Ht->size[1] = M;
        emxEnsureCapacity_creal_T(Ht, 0);
        for (int m = 0; m < M; ++m)
            for (int i = 0; i < 512; ++i)
                Ht->data[i + 512 * m] = H->data[m + M * i];
        upsample(Ht, M, f->data, L, true, OutputLayout{U->data, L, 1});
        emxFree_creal_T(&Ht);
    }
    emxFree_real_T(&f);
}
