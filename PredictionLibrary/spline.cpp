/*
 * Fits cubic splines to complex series on 514 fixed knots and evaluates them. The fit solves one
 * tridiagonal system for the slopes at the knots, then turns slopes and values into four
 * coefficients per interval. Evaluation finds the interval of a frequency and applies its cubic to
 * all series at once. Real and imaginary parts are treated as two independent real splines.
 */
#include "PredictionLibrary/spline.h"

#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibElementwise.h"
#include "PredictionLibrary/TeskLibNonFinite.h"
#include "PredictionLibrary/TeskLibScalar.h"

#include "PredictionLibrary/frequencyTables.h"

#include <array>
#include <vector>

// The axis must rise strictly between 0 and 24000 Hz, because the fit divides by every knot
// spacing.
const double *upsamplingKnots()
{
    static const std::array<double, 514> knots = [] {
        std::array<double, 514> x{};
        const double *axis = processorFrequencyAxis();
        x[0] = 0.0;
        for (int i = 0; i < 512; ++i)
            x[i + 1] = axis[i];
        x[513] = 24000.0;
        return x;
    }();
    return knots.data();
}

void spline(const emxArray_creal_T *y, double breaks[514], emxArray_creal_T *coefs)
{
    const int n = 514;
    const int M = y->size[0];
    const double *x = upsamplingKnots();
    for (int j = 0; j < n; ++j)
        breaks[j] = x[j];

    const int oldCount = coefs->size[0] * coefs->size[1] * coefs->size[2];
    coefs->size[0] = M;
    coefs->size[1] = n - 1;
    coefs->size[2] = 4;
    emxEnsureCapacity_creal_T(coefs, oldCount);
    // With no series the breaks and the sizes of coefs are already set at this point.
    if (M == 0)
        return;

    double dx[n - 1];
    for (int j = 0; j < n - 1; ++j)
        dx[j] = x[j + 1] - x[j];
    const double x31 = x[2] - x[0];
    const double xn = x[n - 1] - x[n - 3];

    // The tridiagonal system of the slopes is the same for every series:
    // eliminate it once (Thomas), keeping the multipliers.
    double diag[n];
    double mult[n];
    // The first and last rows carry the not-a-knot condition: the two outermost intervals at each
    // end share one cubic. With equal spacing h, diag[0] = h, diag[1] = 4h - 2h = 2h and diag[2] =
    // 4h - 0.5h = 3.5h.
    diag[0] = dx[1];
    for (int j = 1; j < n - 1; ++j)
        diag[j] = 2.0 * (dx[j] + dx[j - 1]);
    diag[n - 1] = dx[n - 3];
    mult[1] = dx[1] / diag[0];
    diag[1] -= mult[1] * x31;
    for (int j = 2; j < n - 1; ++j) {
        mult[j] = dx[j] / diag[j - 1];
        diag[j] -= mult[j] * dx[j - 2];
    }
    mult[n - 1] = xn / diag[n - 2];
    diag[n - 1] -= mult[n - 1] * dx[n - 3];

    std::vector<double> divdif(n - 1);
    std::vector<double> s(n);
    for (int part = 0; part < 2; ++part) {
        for (int m = 0; m < M; ++m) {
            auto value = [&](int j) {
                const creal_T &v = y->data[m + M * j];
                return part == 0 ? v.re : v.im;
            };
            for (int j = 0; j < n - 1; ++j)
                divdif[j] = (value(j + 1) - value(j)) / dx[j];
            s[0] = ((dx[0] + 2.0 * x31) * dx[1] * divdif[0] + dx[0] * dx[0] * divdif[1]) / x31;
            for (int j = 1; j < n - 1; ++j)
                s[j] = 3.0 * (dx[j] * divdif[j - 1] + dx[j - 1] * divdif[j]);
            s[n - 1] = (dx[n - 2] * dx[n - 2] * divdif[n - 3] +
                        (2.0 * xn + dx[n - 2]) * dx[n - 3] * divdif[n - 2]) /
                       xn;
            // The right-hand side repeats the elimination with the stored multipliers, in the same
            // ascending order. Back substitution then runs downwards.
            for (int j = 1; j < n; ++j)
                s[j] -= mult[j] * s[j - 1];
            s[n - 1] /= diag[n - 1];
            for (int j = n - 2; j >= 1; --j)
                s[j] = (s[j] - dx[j - 1] * s[j + 1]) / diag[j];
            // Row 0 stands apart because its upper neighbour is x31 instead of a single spacing.
            s[0] = (s[0] - x31 * s[1]) / diag[0];

            for (int j = 0; j < n - 1; ++j) {
                // The cubic meets value and slope at both ends. With dx = 2, values 1 and 5,
                // slopes 1 and 3: divdif = 2, c4 = 0, c3 = 0.5, and at t = 2 the result is 0.5 * 4
                // + 1 * 2 + 1 = 5.
                const double c4 = (s[j] + s[j + 1] - 2.0 * divdif[j]) / dx[j];
                const double c3 = (divdif[j] - s[j]) / dx[j] - c4;
                const double terms[4] = {c4 / dx[j], c3, s[j], value(j)};
                for (int c = 0; c < 4; ++c) {
                    creal_T &out = coefs->data[m + M * (j + (n - 1) * c)];
                    if (part == 0)
                        out.re = terms[c];
                    else
                        out.im = terms[c];
                }
            }
        }
    }
}

int splineInterval(const double breaks[514], double f)
{
    int low = 0;
    int high = 513;
    while (high - low > 1) {
        // high starts at 513 and is never tested itself, so f = 24000 ends in interval 512 and
        // larger values do too.
        const int mid = (low + high) / 2;
        if (f >= breaks[mid])
            low = mid;
        else
            high = mid;
    }
    return low;
}

void ppval(const double breaks[514], const emxArray_creal_T *coefs, double f, creal_T *v)
{
    const int M = coefs->size[0];
    if (rtIsNaN(f)) {
        for (int m = 0; m < M; ++m)
            v[m] = creal_T{f, 0.0};
        return;
    }
    const int j = splineInterval(breaks, f);
    const double t = f - breaks[j];
    // For M = 2 and j = 3 the cubic terms start at element 6, and each lower power follows 1026
    // elements later.
    const creal_T *c0 = coefs->data + M * j;
    const int stride = M * 513;
    for (int m = 0; m < M; ++m) {
        const creal_T a = c0[m];
        const creal_T b = c0[m + stride];
        const creal_T c = c0[m + 2 * stride];
        const creal_T d = c0[m + 3 * stride];
        v[m].re = ((a.re * t + b.re) * t + c.re) * t + d.re;
        v[m].im = ((a.im * t + b.im) * t + c.im) * t + d.im;
    }
}
