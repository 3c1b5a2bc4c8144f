/*
 * Computes discrete Fourier transforms, by radix-2 for power-of-two lengths and by a chirp
 * convolution for other lengths, and reorders arrays by swapping their halves. Cosine and sine
 * tables for the length come first; a bit-reversed copy then moves the input into the output,
 * padding or cutting it to length, and butterflies combines the values in place. The sine table
 * alone decides the sign of the exponent. The radix-2 core never scales, so ifft, r2br_r2dit_trig
 * and dobluesteinfft apply the 1/n factor themselves. Input and output of the core must not
 * overlap, because the copy writes slots out of order.
 */
#include "PredictionLibrary/fft.h"

#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibElementwise.h"
#include "PredictionLibrary/TeskLibNonFinite.h"
#include "PredictionLibrary/TeskLibScalar.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The transform tables of ifft: the only process-wide state of the transforms.
double g_ifftCosTable[65537];
// A transform of length n reads table entries below n / 2, and the generator also fills entry n /
// 2, hence 65537 slots for 131072 points.
double g_ifftSinTable[65537];

// Butterfly stages 2 .. log2(n) of the radix-2 transform, after the
// bit-reversed copy. The first stage (pairs) needs no twiddle factor.
void butterflies(creal_T *y, int n, const double *costab, const double *sintab)
{
    if (n < 2)
        return;
    for (int m = 0; m + 1 < n; m += 2) {
        const double ar = y[m].re;
        const double ai = y[m].im;
        const double br = y[m + 1].re;
        const double bi = y[m + 1].im;
        y[m].re = ar + br;
        y[m].im = ai + bi;
        y[m + 1].re = ar - br;
        y[m + 1].im = ai - bi;
    }
    for (int h = 2; h <= n / 2; h *= 2) {
        // The tables cover the full length n, so a stage working on blocks of 2h values strides
        // through them. For n = 8 and h = 2 the step is 2, and j = 1 uses entry 2, a quarter turn.
        const int step = n / (2 * h);
        for (int s = 0; s < n; s += 2 * h) {
            // j = 0: the factor is 1, the product is skipped.
            {
                const creal_T p = y[s + h];
                y[s + h].re = y[s].re - p.re;
                y[s + h].im = y[s].im - p.im;
                y[s].re += p.re;
                y[s].im += p.im;
            }
            for (int j = 1; j < h; ++j) {
                const double c = costab[j * step];
                const double sn = sintab[j * step];
                const double a = y[s + j + h].re;
                const double b = y[s + j + h].im;
                const double pr = c * a - sn * b;
                const double pi = sn * a + c * b;
                y[s + j + h].re = y[s + j].re - pr;
                y[s + j + h].im = y[s + j].im - pi;
                y[s + j].re += pr;
                y[s + j].im += pi;
            }
        }
    }
}

// Bit reversal of the log2(n) low bits, enumerated incrementally: rev
// follows j by adding one at the top bit and carrying downward.
template <typename Copy>
void bitReversedCopy(int len, int n, creal_T *y, Copy copy)
{
    const int count = std::min(len, n);
    // With a full-length input every slot is written by the copy, since bit reversal is a
    // permutation; only a shorter input leaves slots that need zeros.
    if (count < n)
        std::fill(y, y + n, creal_T{0.0, 0.0});
    int rev = 0;
    for (int j = 0; j < count; ++j) {
        copy(j, rev);
        int bit = n >> 1;
        // For n = 8 rev runs through 0, 4, 2, 6, 1, 5, 3, 7. After the last index all bits are
        // cleared and bit reaches 0, which ends the loop.
        while (bit > 0 && (rev & bit)) {
            rev ^= bit;
            bit >>= 1;
        }
        rev |= bit;
    }
}

} // namespace

// Fills entries 0 to n / 2, so both arrays need n / 2 + 1 slots. n must be a power of two.
void fftTwiddleTables(int n, bool inverse, double *costab, double *sintab)
{
    if (n < 4) {
        // Lengths 1 and 2 use no factor other than 1 and -1.
        costab[0] = 1.0;
        sintab[0] = 0.0;
        if (n == 2) {
            costab[1] = -1.0;
            sintab[1] = 0.0;
        }
        return;
    }
    const int quarter = n / 4;
    const int eighth = n / 8;
    const double e = 6.2831853071795862 / static_cast<double>(n);
    // q holds the cosine over the first quarter turn. Beyond an eighth it is taken as the sine of
    // the complementary angle, which keeps arguments small, and the end is set to an exact 0 that
    // a computed cosine would miss.
    std::vector<double> q(static_cast<size_t>(quarter) + 1);
    q[0] = 1.0;
    for (int k = 1; k <= eighth; ++k)
        q[k] = std::cos(static_cast<double>(k) * e);
    for (int k = eighth + 1; k < quarter; ++k)
        q[k] = std::sin(static_cast<double>(quarter - k) * e);
    q[quarter] = 0.0;

    costab[0] = 1.0;
    sintab[0] = 0.0;
    for (int k = 1; k <= quarter; ++k) {
        costab[k] = q[k];
        sintab[k] = q[quarter - k];
    }
    // The second quarter mirrors the first: for n = 8, entry 3 takes -q[1] as cosine and q[1] as
    // sine.
    for (int k = quarter + 1; k <= n / 2; ++k) {
        costab[k] = -q[n / 2 - k];
        sintab[k] = q[k - quarter];
    }
    // The values so far belong to e^(+2 pi i k / n); the forward transform needs the conjugate.
    if (!inverse) {
        for (int k = 0; k <= n / 2; ++k)
            sintab[k] = -sintab[k];
    }
}

void fftRadix2Complex(const creal_T *x, int len, int n, const double *costab,
                      const double *sintab, creal_T *y)
{
    bitReversedCopy(len, n, y, [&](int j, int r) { y[r] = x[j]; });
    butterflies(y, n, costab, sintab);
}

void fftRadix2Real(const double *x, int len, int n, const double *costab, const double *sintab,
                   creal_T *y)
{
    bitReversedCopy(len, n, y, [&](int j, int r) {
        y[r].re = x[j];
        // The imaginary part must be cleared here because a full-length input skips the zero fill.
        y[r].im = 0.0;
    });
    butterflies(y, n, costab, sintab);
}

void generate_twiddle_tables(double costab[65537], double sintab[65537])
{
    fftTwiddleTables(131072, true, costab, sintab);
}

void b_generate_twiddle_tables(double costab[8193], double sintab[8193])
{
    fftTwiddleTables(16384, true, costab, sintab);
}

void ifft(const creal_T x[131072], creal_T y[131072])
{
    generate_twiddle_tables(g_ifftCosTable, g_ifftSinTable);
    fftRadix2Complex(x, 131072, 131072, g_ifftCosTable, g_ifftSinTable, y);
    // The factor is exactly 1 / 131072, a power of two, so scaling adds no rounding error for
    // normal results.
    for (int k = 0; k < 131072; ++k) {
        y[k].re *= 7.62939453125E-6;
        y[k].im *= 7.62939453125E-6;
    }
}

void b_r2br_r2dit_trig(const emxArray_real_T *x, const double costab[8193],
                       const double sintab[8193], creal_T y[16384])
{
    // A column longer than 16384 is cut and a shorter one is padded with zeros. The result is
    // unscaled.
    fftRadix2Real(x->data, x->size[0], 16384, costab, sintab, y);
}

namespace {

// The radix-2 core on records: the output becomes a column of n values.
void r2ditCore(const emxArray_creal_T *x, int n, const double *costab, const double *sintab,
               emxArray_creal_T *y)
{
    // Here y is treated as a column, so its first dimension serves as the old element count. It
    // must be a different record from x, whose length is read after this resize.
    const int oldCount = y->size[0];
    y->size[0] = n;
    emxEnsureCapacity_creal_T(y, oldCount);
    if (n <= 0)
        return;
    fftRadix2Complex(x->data, x->size[0], n, costab, sintab, y->data);
}

} // namespace

void r2br_r2dit_trig(const emxArray_creal_T *x, int n, const emxArray_real_T *costab,
                     const emxArray_real_T *sintab, emxArray_creal_T *y)
{
    r2ditCore(x, n, costab->data, sintab->data, y);
    if (n >= 2) {
        const double scale = 1.0 / static_cast<double>(n);
        for (int k = 0; k < n; ++k) {
            y->data[k].re *= scale;
            y->data[k].im *= scale;
        }
    }
}

// Needs nfft to be a power of two of at least 2n - 1, with tables built for nfft and with sintab
// and sintabinv of opposite sign. The identity 2jk = j^2 + k^2 - (k - j)^2 turns the length-n
// inverse transform into a convolution with the chirp.
void dobluesteinfft(const emxArray_creal_T *x, int nfft, int n, const emxArray_real_T *costab,
                    const emxArray_real_T *sintab, const emxArray_real_T *sintabinv,
                    emxArray_creal_T *y)
{
    const int oldCount = y->size[0];
    y->size[0] = n;
    emxEnsureCapacity_creal_T(y, oldCount);
    if (n <= 0)
        return;

    // Chirp w[m] = e^(-i pi m^2 / n) for m = -(n-1) .. n-1, stored from offset n - 1.
    const int chirpLength = 2 * n - 1;
    std::vector<creal_T> w(static_cast<size_t>(chirpLength));
    w[n - 1] = creal_T{1.0, 0.0};
    int r = 0;
    const int twoN = 2 * n;
    for (int m = 1; m < n; ++m) {
        // r tracks m^2 modulo 2n without forming the square, which could overflow. For n = 5 it
        // runs 1, 4, 9, 6, the last from 16 - 10. Both r and the increment stay below 2n, so one
        // subtraction is enough.
        r += 2 * m - 1;
        if (r >= twoN)
            r -= twoN;
        const double theta = 3.1415926535897931 * static_cast<double>(r) / static_cast<double>(n);
        creal_T v;
        if (theta == 0.0) {
            v.re = 1.0;
            v.im = -0.0;
        } else {
            v.re = std::cos(theta);
            v.im = -std::sin(theta);
        }
        w[n - 1 + m] = v;
        w[n - 1 - m] = v;
    }

    // a[k] = conj(w[k]) x[k], zero beyond the input.
    std::vector<creal_T> a(static_cast<size_t>(n), creal_T{0.0, 0.0});
    const int len = std::min(n, x->size[0]);
    for (int k = 0; k < len; ++k) {
        const double wr = w[n - 1 + k].re;
        const double wi = w[n - 1 + k].im;
        const double xr = x->data[k].re;
        const double xi = x->data[k].im;
        a[k].re = wr * xr + wi * xi;
        a[k].im = wr * xi - wi * xr;
    }

    std::vector<creal_T> fa(static_cast<size_t>(nfft));
    std::vector<creal_T> fw(static_cast<size_t>(nfft));
    // The product of the two spectra is a circular convolution. For n = 5 the full result has
    // indices 0 to 12 and only 4 to 8 are used; even with a period of 9, indices 9 to 12 would
    // wrap onto 0 to 3 and leave those intact.
    fftRadix2Complex(a.data(), n, nfft, costab->data, sintab->data, fa.data());
    fftRadix2Complex(w.data(), chirpLength, nfft, costab->data, sintab->data, fw.data());
    for (int k = 0; k < nfft; ++k) {
        const double ar = fa[k].re;
        const double ai = fa[k].im;
        const double br = fw[k].re;
        const double bi = fw[k].im;
        fa[k].re = ar * br - ai * bi;
        fa[k].im = ar * bi + ai * br;
    }
    std::vector<creal_T> c(static_cast<size_t>(nfft));
    fftRadix2Complex(fa.data(), nfft, nfft, costab->data, sintabinv->data, c.data());
    const double scale = 1.0 / static_cast<double>(nfft);
    for (int k = 0; k < nfft; ++k) {
        c[k].re *= scale;
        c[k].im *= scale;
    }

    // y[k] = conj(w[k]) c[n - 1 + k] / n; an exact zero stays +0.
    const double dn = static_cast<double>(n);
    // The offset n - 1 undoes the shift with which the chirp was stored.
    for (int k = 0; k < n; ++k) {
        const double wr = w[n - 1 + k].re;
        const double wi = w[n - 1 + k].im;
        const double cr = c[n - 1 + k].re;
        const double ci = c[n - 1 + k].im;
        const double re = wr * cr + wi * ci;
        const double im = wr * ci - wi * cr;
        y->data[k].re = (re == 0.0) ? 0.0 : re / dn;
        y->data[k].im = (im == 0.0) ? 0.0 : im / dn;
    }
}

void b_ifftshift(double x[131072])
{
    // The length is even, so applying the swap twice restores the input.
    std::swap_ranges(x, x + 65536, x + 65536);
}

void ifftshift(emxArray_real_T *x)
{
    const int n = x->size[0];
    if (n < 2)
        return;
    // Element n / 2 moves to the front: five values 0 1 2 3 4 become 2 3 4 0 1. For odd n a second
    // call does not restore the order.
    std::rotate(x->data, x->data + n / 2, x->data + n);
}
