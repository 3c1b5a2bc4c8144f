// Upsampling of processor-axis responses to the uniform 48 kHz transform
// grid: the spline, the linear magnitude, the end values and both layouts.
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibNonFinite.h"
#include "PredictionLibrary/frequencyTables.h"
#include "PredictionLibrary/getUpsampledFrequencyResponse.h"
#include "PredictionLibrary/spline.h"

#include <QTest>

#include <omp.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// M x 512 record filled by value(m, i).
template <typename F>
emxArray_creal_T *responses(int M, F value)
{
    // Storage is column-major: row m, column i lives at m + M * i, so the sources of one bin are
    // adjacent. The caller owns the record and must destroy it.
    emxArray_creal_T *H = emxCreate_creal_T(M, 512);
    for (int m = 0; m < M; ++m)
        for (int i = 0; i < 512; ++i)
            H->data[m + M * i] = value(m, i);
    return H;
}

double magnitude(const creal_T &v)
{
    return std::hypot(v.re, v.im);
}

// Principal value between -pi and pi, so a phase that has turned further comes back wrapped.
double phaseOf(const creal_T &v)
{
    return std::atan2(v.im, v.re);
}

// Plain linear interpolation of |E| over the 514 knots, searched linearly.
double linearAt(const std::vector<double> &knots, const std::vector<double> &values, double f)
{
    for (size_t n = 0; n + 1 < knots.size(); ++n) {
        // Both ends are inclusive, so a frequency exactly on a knot is taken by the interval below
        // it with t = 1. The knots must ascend strictly, or the division breaks down.
        if (f >= knots[n] && f <= knots[n + 1]) {
            const double t = (f - knots[n]) / (knots[n + 1] - knots[n]);
            return values[n] + t * (values[n + 1] - values[n]);
        }
    }
    // Outside the knots the result is NaN. Every comparison with it is false, so a caller's
    // tolerance check fails instead of passing unnoticed.
    return std::nan("");
}

} // namespace

// Qt Test runs each private slot as a test, after initTestCase and in order of declaration. The
// tests build their own arrays and share no members; the process-wide state they touch is the
// non-finite constants and the OpenMP thread count.
class TstTeskUpsampling : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { rt_InitInfAndNaN(sizeof(double)); }

    void frequencyVector_data()
    {
        QTest::addColumn<double>("nfft");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("last");
        // The grid has floor(nfft / 2) + 1 points spaced 48000 / nfft apart: 131072 gives 65537
        // points, and 65536 steps of 0.366 Hz end at 24000 Hz.
        QTest::newRow("131072") << 131072.0 << 65537 << 24000.0;
        QTest::newRow("96") << 96.0 << 49 << 24000.0;
        // An odd length has no point at 24000 Hz: 7 gives the points 0 to 3, the last at about
        // 20571 Hz.
        QTest::newRow("odd 7") << 7.0 << 4 << 3.0 * 48000.0 / 7.0;
        // A negative length gives an empty 1 x 0 vector, while NaN gives a single NaN element.
        QTest::newRow("negative") << -4.0 << 0 << 0.0;
        QTest::newRow("NaN") << std::nan("") << 1 << std::nan("");
    }
    void frequencyVector()
    {
        QFETCH(double, nfft);
        QFETCH(int, count);
        QFETCH(double, last);
        emxArray_real_T *f = nullptr;
        emxInit_real_T(&f, 2);
        getUpsampledFreqVector(nfft, f);
        QCOMPARE(f->size[0], 1);
        QCOMPARE(f->size[1], count);
        if (count > 0) {
            if (std::isnan(last)) {
                QVERIFY(std::isnan(f->data[0]));
            } else {
                QCOMPARE(f->data[0], 0.0);
                QCOMPARE(f->data[count - 1], last);
                // Reading element 1 needs at least two points; the rows that get here have 4 or
                // more. A new row with count 1 and a finite last value would read past the end.
                QCOMPARE(f->data[1], 48000.0 / nfft);
            }
        }
        emxFree_real_T(&f);
    }

    void constantResponseStaysConstant()
    {
        emxArray_creal_T *H = responses(2, [](int m, int) { return creal_T{m == 0 ? 0.75 : 3.0, 0.0}; });
        emxArray_creal_T *U = nullptr;
        emxInit_creal_T(&U, 2);
        b_getUpsampledFrequencyResponse(H, U);
        QCOMPARE(U->size[0], 2);
        QCOMPARE(U->size[1], 65537);
        for (int k = 0; k < 65537; ++k) {
            for (int m = 0; m < 2; ++m) {
                // The fixed variant returns sources by frequencies, so source m at grid point k is
                // at m + 2 * k.
                const creal_T &u = U->data[m + 2 * k];
                const double c = m == 0 ? 0.75 : 3.0;
                // The bound scales with the expected value and amounts to a few units in the last
                // place. The end values cannot disturb it, because the smallest magnitude of a
                // constant response is the constant itself.
                QVERIFY2(std::fabs(magnitude(u) - c) < 1e-15 * c, qPrintable(QString::number(k)));
                QVERIFY2(std::fabs(phaseOf(u)) < 1e-12, qPrintable(QString::number(k)));
            }
        }
        emxDestroyArray_creal_T(H);
        emxFree_creal_T(&U);
    }

    // 0 Hz and 24000 Hz carry the smallest input magnitude at the mean of the
    // principal input phases; in between, the magnitude is the plain linear
    // interpolation of the knots.
    void endsAndLinearMagnitude()
    {
        std::mt19937 gen(17);
        // Phases stay within 3 rad, inside the principal range, so atan2 returns the drawn phase
        // and the mean taken below needs no unwrapping.
        std::uniform_real_distribution<double> mag(0.5, 2.0), ph(-3.0, 3.0);
        // The reference is stored source by source, at m * 512 + i, unlike the column-major record
        // filled from it.
        std::vector<creal_T> h(3 * 512);
        for (auto &v : h) {
            const double m = mag(gen), p = ph(gen);
            v = creal_T{m * std::cos(p), m * std::sin(p)};
        }
        emxArray_creal_T *H = responses(3, [&](int m, int i) { return h[m * 512 + i]; });
        emxArray_creal_T *U = nullptr;
        emxInit_creal_T(&U, 2);
        b_getUpsampledFrequencyResponse(H, U);

        // The input now holds its own transpose.
        QCOMPARE(H->size[0], 512);
        QCOMPARE(H->size[1], 3);
        for (int m = 0; m < 3; ++m)
            for (int i = 0; i < 512; ++i)
                QCOMPARE(H->data[i + 512 * m].re, h[m * 512 + i].re);

        const double *axis = processorFrequencyAxis();
        std::vector<double> knots{0.0};
        // The knots are 0 Hz, the 512 axis frequencies and 24000 Hz, 514 in all; values below must
        // be filled in the same order.
        knots.insert(knots.end(), axis, axis + 512);
        knots.push_back(24000.0);
        std::uniform_int_distribution<int> bin(0, 65536);
        for (int m = 0; m < 3; ++m) {
            double smallest = 1e9, phaseSum = 0.0;
            for (int i = 0; i < 512; ++i) {
                smallest = std::min(smallest, magnitude(h[m * 512 + i]));
                phaseSum += phaseOf(h[m * 512 + i]);
            }
            for (int k : {0, 65536}) {
                const creal_T &u = U->data[m + 3 * k];
                QVERIFY(std::fabs(magnitude(u) - smallest) < 1e-15);
                QVERIFY(std::fabs(phaseOf(u) - phaseSum / 512.0) < 1e-13);
            }
            std::vector<double> values{smallest};
            for (int i = 0; i < 512; ++i)
                values.push_back(magnitude(h[m * 512 + i]));
            values.push_back(smallest);
            for (int trial = 0; trial < 2000; ++trial) {
                const int k = bin(gen);
                // 48000 / 131072 is 375 / 1024, which a double holds exactly, so bin 65536 lands
                // on 24000 Hz and never beyond the last knot.
                const double f = k * 48000.0 / 131072.0;
                QVERIFY(std::fabs(magnitude(U->data[m + 3 * k]) - linearAt(knots, values, f)) < 1e-13);
            }
        }
        emxDestroyArray_creal_T(H);
        emxFree_creal_T(&U);
    }

    // A slowly turning phase (a pure delay of 0.2 ms) is followed by the spline
    // between the knots, far from the artificial end values.
    void phaseFollowsASmoothResponse()
    {
        const double d = 0.2e-3;
        const double *axis = processorFrequencyAxis();
        emxArray_creal_T *H = responses(1, [&](int, int i) {
            const double a = -2.0 * M_PI * axis[i] * d;
            return creal_T{std::cos(a), std::sin(a)};
        });
        emxArray_creal_T *U = nullptr;
        emxInit_creal_T(&U, 2);
        b_getUpsampledFrequencyResponse(H, U);
        double worst = 0.0;
        for (int k = 0; k < 65537; ++k) {
            const double f = k * 48000.0 / 131072.0;
            // Near both ends the spline is pulled towards the mean-phase end values, which do not
            // follow the delay, so only 200 to 19000 Hz is judged.
            if (f < 200.0 || f > 19000.0)
                continue;
            const double expected = -2.0 * M_PI * f * d;
            double diff = phaseOf(U->data[k]) - expected;
            // Removes whole turns before comparing. At 19000 Hz the expected phase is -3.8 turns
            // while atan2 reports 0.2; the difference of 4 turns rounds to 4 and leaves zero.
            diff -= 2.0 * M_PI * std::round(diff / (2.0 * M_PI));
            worst = std::max(worst, std::fabs(diff));
            QVERIFY(std::fabs(magnitude(U->data[k]) - 1.0) < 1e-12);
        }
        QVERIFY2(worst < 1e-4, qPrintable(QString::number(worst)));
        emxDestroyArray_creal_T(H);
        emxFree_creal_T(&U);
    }

    // Not-a-knot splines reproduce cubic polynomials exactly.
    void splineReproducesCubics()
    {
        const double *x = upsamplingKnots();
        auto poly = [](double f) {
            // Scaling the frequency to 0..1 keeps the polynomial values near one, so the absolute
            // tolerance of 1e-9 is meaningful over the whole range.
            const double t = f / 24000.0;
            return creal_T{1.0 - 2.0 * t + 3.0 * t * t - 0.5 * t * t * t, 0.25 + t * t * t};
        };
        emxArray_creal_T *y = emxCreate_creal_T(1, 514);
        for (int j = 0; j < 514; ++j)
            y->data[j] = poly(x[j]);
        double breaks[514];
        emxArray_creal_T *coefs = nullptr;
        emxInit_creal_T(&coefs, 3);
        spline(y, breaks, coefs);
        QCOMPARE(coefs->size[0], 1);
        // 514 breaks bound 513 intervals, each with the four coefficients of one cubic.
        QCOMPARE(coefs->size[1], 513);
        QCOMPARE(coefs->size[2], 4);
        QCOMPARE(breaks[0], 0.0);
        QCOMPARE(breaks[513], 24000.0);
        // The list includes the first and the last break, so evaluation at the very edges is
        // covered as well as inside intervals.
        for (double f : {0.0, 3.0, 12.4, 77.7, 500.0, 1234.5, 9999.0, 19869.7, 21000.0, 24000.0}) {
            creal_T v;
            ppval(breaks, coefs, f, &v);
            const creal_T e = poly(f);
            QVERIFY2(std::fabs(v.re - e.re) < 1e-9 && std::fabs(v.im - e.im) < 1e-9,
                     qPrintable(QString::number(f)));
        }
        creal_T v;
        // A NaN frequency must show up as NaN in the real part, with an imaginary part of zero.
        ppval(breaks, coefs, std::nan(""), &v);
        QVERIFY(std::isnan(v.re));
        QCOMPARE(v.im, 0.0);
        emxDestroyArray_creal_T(y);
        emxFree_creal_T(&coefs);
    }

    // On a grid whose points fall on processor-axis frequencies the magnitude of
    // that bin comes back exactly; the general variant agrees with the fixed one.
    void generalVariant()
    {
        std::mt19937 gen(5);
        std::uniform_real_distribution<double> mag(0.5, 2.0), ph(-3.0, 3.0);
        std::vector<creal_T> h(2 * 512);
        for (auto &v : h) {
            const double m = mag(gen), p = ph(gen);
            v = creal_T{m * std::cos(p), m * std::sin(p)};
        }
        emxArray_creal_T *H = responses(2, [&](int m, int i) { return h[m * 512 + i]; });
        emxArray_creal_T *U = nullptr;
        emxInit_creal_T(&U, 2);
        getUpsampledFrequencyResponse(H, 96.0, U);
        // This variant returns frequencies by sources, the transpose of the fixed one: grid point
        // k of source m is at k + 49 * m.
        QCOMPARE(U->size[0], 49);
        QCOMPARE(U->size[1], 2);
        QCOMPARE(H->size[0], 2); // left unchanged
        QCOMPARE(H->data[1].re, h[512].re);
        // 500, 1000, 2000, 4000, 8000, 16000 Hz are bins 256 + 48 j.
        for (int j = 0; j < 6; ++j) {
            // The grid step is 48000 / 96 = 500 Hz, so point 1 << j is 500 Hz times 2^j. For j = 5
            // that is point 32, 16000 Hz, against input bin 256 + 240 = 496.
            const int k = 1 << j;
            for (int m = 0; m < 2; ++m)
                QCOMPARE(magnitude(U->data[k + 49 * m]), std::hypot(h[m * 512 + 256 + 48 * j].re,
                                                                     h[m * 512 + 256 + 48 * j].im));
        }

        getUpsampledFrequencyResponse(H, std::nan(""), U);
        QCOMPARE(U->size[0], 1);
        QVERIFY(std::isnan(U->data[0].re));

        emxArray_creal_T *full = nullptr;
        emxInit_creal_T(&full, 2);
        // Must run before the fixed variant, which leaves H transposed.
        getUpsampledFrequencyResponse(H, 131072.0, full);
        emxArray_creal_T *fixed = nullptr;
        emxInit_creal_T(&fixed, 2);
        b_getUpsampledFrequencyResponse(H, fixed); // consumes H
        // Every seventh grid point is compared, from 0 to 65534.
        for (int k = 0; k < 65537; k += 7)
            for (int m = 0; m < 2; ++m) {
                QCOMPARE(full->data[k + 65537 * m].re, fixed->data[m + 2 * k].re);
                QCOMPARE(full->data[k + 65537 * m].im, fixed->data[m + 2 * k].im);
            }

        // H is now 512 x 2: not responses of 512 bins any more, so no source.
        getUpsampledFrequencyResponse(H, 96.0, U);
        // With no sources the frequency dimension keeps its full length and only the source
        // dimension drops to zero, here and in the fixed variant.
        QCOMPARE(U->size[0], 49);
        QCOMPARE(U->size[1], 0);
        b_getUpsampledFrequencyResponse(H, fixed);
        QCOMPARE(fixed->size[0], 0);
        QCOMPARE(fixed->size[1], 65537);

        emxFree_creal_T(&full);
        emxFree_creal_T(&fixed);
        emxDestroyArray_creal_T(H);
        emxFree_creal_T(&U);
    }

    // The grid frequencies run in parallel; the result does not depend on the
    // number of threads.
    void threadCountInvariance()
    {
        std::mt19937 gen(23);
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        std::vector<creal_T> h(5 * 512);
        for (auto &v : h)
            v = creal_T{u(gen), u(gen)};
        auto upsampled = [&](int threads) {
            omp_set_num_threads(threads);
            // Each run needs a fresh record, because the call transposes its input.
            emxArray_creal_T *H = responses(5, [&](int m, int i) { return h[m * 512 + i]; });
            emxArray_creal_T *U = nullptr;
            emxInit_creal_T(&U, 2);
            b_getUpsampledFrequencyResponse(H, U);
            std::vector<double> out;
            for (int k = 0; k < 5 * 65537; ++k) {
                out.push_back(U->data[k].re);
                out.push_back(U->data[k].im);
            }
            emxDestroyArray_creal_T(H);
            emxFree_creal_T(&U);
            return out;
        };
        // The thread count is process-wide, so it is saved here and put back before the check,
        // which may leave the function early.
        const int before = omp_get_max_threads();
        const std::vector<double> serial = upsampled(1);
        const std::vector<double> parallel = upsampled(4);
        omp_set_num_threads(before);
        // Equality is exact, without tolerance, and a NaN in either result would also fail it.
        QVERIFY(serial == parallel);
    }

    void noSources()
    {
        emxArray_creal_T *H = nullptr;
        emxInit_creal_T(&H, 2);
        // Turns the empty array into 0 x 512, a valid response record with no sources; no data has
        // to be allocated.
        H->size[1] = 512;
        emxArray_creal_T *U = nullptr;
        emxInit_creal_T(&U, 2);
        b_getUpsampledFrequencyResponse(H, U);
        QCOMPARE(U->size[0], 0);
        QCOMPARE(U->size[1], 65537);
        QCOMPARE(H->size[0], 512);
        QCOMPARE(H->size[1], 0);
        emxFree_creal_T(&H);
        emxFree_creal_T(&U);
    }
};

// The tests need no GUI, so only a core application is created. The generated moc code is included
// afterwards because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TstTeskUpsampling)
#include "tst_tesk_upsampling.moc"
