#pragma once
// Discrete Fourier transforms of the prediction library: iterative radix-2
// decimation-in-time transforms with bit-reversed input ordering for
// power-of-two lengths, Bluestein's chirp-z transform for inverse transforms
// of any other length, the twiddle tables and the shifts that centre an
// impulse response.
//
// Sign convention: forward X[k] = sum x[n] e^(-i 2 pi k n / N), unscaled;
// inverse x[n] = (1/N) sum X[k] e^(+i 2 pi k n / N). A butterfly multiplies by
// cosTable[j] + i sinTable[j], so the sine table alone decides the direction:
// its sign is +1 for an inverse table and -1 for a forward table.

#include "PredictionLibrary/TeskLibTypes.h"

// Fixed-length tables (inverse direction): N = 131072 and N = 16384.
void generate_twiddle_tables(double costab[65537], double sintab[65537]);
void b_generate_twiddle_tables(double costab[8193], double sintab[8193]);

// Scaled inverse transform of 131072 points. Writes its tables into
// process-wide arrays at every call, so it must not run in two threads at once.
void ifft(const creal_T x[131072], creal_T y[131072]);

// Unscaled 16384-point transform of the real column x, cut or zero-padded to
// 16384 points; the sine table decides the direction.
void b_r2br_r2dit_trig(const emxArray_real_T *x, const double costab[8193],
                       const double sintab[8193], creal_T y[16384]);

// Radix-2 transform of length n (a power of two) of x cut or zero-padded to n,
// every value scaled by 1/n when n >= 2. With an inverse table this is the
// scaled inverse transform.
void r2br_r2dit_trig(const emxArray_creal_T *x, int n, const emxArray_real_T *costab,
                     const emxArray_real_T *sintab, emxArray_creal_T *y);

// Scaled inverse transform of length n (any n >= 1) by Bluestein's algorithm;
// nfft is a power of two of at least 2n - 1 and the tables hold nfft/2 + 1 values.
void dobluesteinfft(const emxArray_creal_T *x, int nfft, int n, const emxArray_real_T *costab,
                    const emxArray_real_T *sintab, const emxArray_real_T *sintabinv,
                    emxArray_creal_T *y);

// Swaps the two halves of a 131072-sample signal in place.
void b_ifftshift(double x[131072]);

// Rotates a real column left by floor(n/2) in place; lengths below 2 stay.
void ifftshift(emxArray_real_T *x);

// Kernels on plain buffers, shared by the record entry points above and by the
// frequency-domain FIR filter.

// Twiddle tables of n/2 + 1 values for the power-of-two length n, built from one
// quarter-wave table; inverse tables carry +sin, forward tables -sin.
void fftTwiddleTables(int n, bool inverse, double *costab, double *sintab);

// Radix-2 core without scaling: the first min(len, n) elements of the input
// are copied to their bit-reversed positions of y (n elements, the rest zero),
// then the butterflies run in place.
void fftRadix2Complex(const creal_T *x, int len, int n, const double *costab,
                      const double *sintab, creal_T *y);
void fftRadix2Real(const double *x, int len, int n, const double *costab,
                   const double *sintab, creal_T *y);
