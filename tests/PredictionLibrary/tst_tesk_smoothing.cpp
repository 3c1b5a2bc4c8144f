// Fractional-octave smoothing (moving mean, phase unwrapping), the jet colour
// map and the constant frequency tables.
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibNonFinite.h"
#include "PredictionLibrary/frequencyTables.h"
#include "PredictionLibrary/getJetColormap.h"
#include "PredictionLibrary/getSmoothedFrequencyResponse.h"

#include <QTest>

#include <cmath>
#include <random>
#include <vector>

namespace {

const double twoPi = 6.283185307179586;

std::vector<double> randomValues(unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> d(-5.0, 5.0);
    std::vector<double> x(512);
    for (double &v : x)
        v = d(gen);
    return x;
}

// Mean of x[first .. last], the window clipped to the array.
double plainMean(const std::vector<double> &x, int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, 511);
    long double s = 0;
    for (int i = first; i <= last; ++i)
        s += x[i];
    return static_cast<double>(s / (last - first + 1));
}

} // namespace

class TstTeskSmoothing : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { rt_InitInfAndNaN(sizeof(double)); }

    // Window length k: bins before and after every point.
    void movingMeanWindows_data()
    {
        QTest::addColumn<double>("k");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("third octave") << 17.0 << 8 << 8;
        QTest::newRow("sixth octave") << 9.0 << 4 << 4;
        QTest::newRow("fraction 5: 10.6 truncated") << 10.6 << 5 << 4;
        QTest::newRow("one bin") << 1.0 << 0 << 0;
        QTest::newRow("two bins") << 2.0 << 1 << 0;
        QTest::newRow("below one") << 0.3 << 0 << 0;
        QTest::newRow("wider than the data") << 5000.0 << 512 << 512;
    }
    void movingMeanWindows()
    {
        QFETCH(double, k);
        QFETCH(int, before);
        QFETCH(int, after);
        const std::vector<double> x = randomValues(11);
        double y[512];
        movmean(x.data(), k, y);
        for (int i = 0; i < 512; ++i)
            QVERIFY2(std::fabs(y[i] - plainMean(x, i - before, i + after)) < 1e-13,
                     qPrintable(QString::number(i)));
    }

    void movingMeanOfAll()
    {
        const std::vector<double> x = randomValues(12);
        double y[512];
        movmean(x.data(), 2147483647.0, y);
        const double all = plainMean(x, 0, 511);
        for (double v : y)
            QVERIFY(std::fabs(v - all) < 1e-13);
    }

    void unwrapSteps_data()
    {
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("correction");
        QTest::newRow("falls by 6 rad: lifted one cycle") << -6.0 << twoPi;
        QTest::newRow("exactly -pi: no correction") << -M_PI << 0.0;
        QTest::newRow("rises 4 pi: lowered two cycles") << 4.0 * M_PI << -2.0 * twoPi;
        QTest::newRow("small step") << 1.0 << 0.0;
        QTest::newRow("rises 3.5 rad: lowered one cycle") << 3.5 << -twoPi;
    }
    void unwrapSteps()
    {
        QFETCH(double, step);
        QFETCH(double, correction);
        double p[512];
        for (int i = 0; i < 512; ++i)
            p[i] = i < 100 ? 0.5 : 0.5 + step;
        unwrap(p);
        for (int i = 0; i < 100; ++i)
            QCOMPARE(p[i], 0.5);
        for (int i = 100; i < 512; ++i)
            QVERIFY2(std::fabs(p[i] - (0.5 + step + correction)) < 1e-12, qPrintable(QString::number(p[i])));
    }

    void unwrapSkipsNonFinite()
    {
        double p[512];
        for (int i = 0; i < 512; ++i)
            p[i] = 0.1;
        p[0] = rtNaN;
        p[200] = rtNaN;
        for (int i = 201; i < 512; ++i)
            p[i] = 0.1 - 6.0; // the jump is measured against the last finite phase
        p[300] = rtInf;
        unwrap(p);
        QVERIFY(std::isnan(p[0]));
        QVERIFY(std::isnan(p[200]));
        QVERIFY(std::isinf(p[300]));
        QCOMPARE(p[1], 0.1);
        QCOMPARE(p[199], 0.1);
        QVERIFY(std::fabs(p[201] - (0.1 - 6.0 + twoPi)) < 1e-12);
        QVERIFY(std::fabs(p[511] - (0.1 - 6.0 + twoPi)) < 1e-12);
    }

    // A response whose magnitude and unwrapped phase are straight lines over the
    // bins comes back unchanged away from the ends, even though its principal
    // phase wraps many times.
    void straightLinesSurviveSmoothing_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("half");
        QTest::newRow("third") << 3.0 << 8;
        QTest::newRow("sixth") << 6.0 << 4;
    }
    void straightLinesSurviveSmoothing()
    {
        QFETCH(double, fraction);
        QFETCH(int, half);
        creal_T H[512];
        creal_T S[512];
        for (int k = 0; k < 512; ++k) {
            const double m = 2.0 + 0.01 * k;
            const double phi = 0.4 - 0.3 * k;
            H[k] = creal_T{m * std::cos(phi), m * std::sin(phi)};
        }
        getSmoothedFrequencyResponse(H, fraction, S);
        for (int k = half; k < 512 - half; ++k) {
            QVERIFY2(std::fabs(S[k].re - H[k].re) < 1e-9 && std::fabs(S[k].im - H[k].im) < 1e-9,
                     qPrintable(QString::number(k)));
        }
        // At bin 0 the window holds bins 0 .. half: the mean sits inside.
        const double m0 = std::hypot(S[0].re, S[0].im);
        QVERIFY(std::fabs(m0 - (2.0 + 0.01 * half / 2.0)) < 1e-9);
        const double mLast = std::hypot(S[511].re, S[511].im);
        QVERIFY(std::fabs(mLast - (2.0 + 0.01 * (511 - half / 2.0))) < 1e-9);
        const double phi0 = 0.4 - 0.3 * half / 2.0;
        QVERIFY(std::fabs(S[0].re - m0 * std::cos(phi0)) < 1e-9);
        QVERIFY(std::fabs(S[0].im - m0 * std::sin(phi0)) < 1e-9);
    }

    // Magnitudes are averaged linearly: a notch of zero next to ones gives the
    // arithmetic mean, not a mean of decibels.
    void magnitudesAverageLinearly()
    {
        creal_T H[512];
        for (auto &h : H)
            h = creal_T{1.0, 0.0};
        H[256] = creal_T{0.0, 0.0};
        creal_T S[512];
        getSmoothedFrequencyResponse(H, 3.0, S);
        QVERIFY(std::fabs(S[256].re - 16.0 / 17.0) < 1e-15);
        QVERIFY(std::fabs(S[248].re - 16.0 / 17.0) < 1e-15);
        QCOMPARE(S[247].re, 1.0);
        QCOMPARE(S[256].im, 0.0);
    }

    void jetColormap_data()
    {
        QTest::addColumn<uint>("n");
        QTest::addColumn<QVector<double>>("rgb");
        QTest::newRow("4") << 4u << QVector<double>{0, 0, 1, 0, 1, 1, 1, 1, 0, 1, 0, 0};
        QTest::newRow("5") << 5u
                           << QVector<double>{0, 0.5, 1, 0, 1, 1, 0.5, 1, 0.5, 1, 1, 0, 1, 0.5, 0};
        QTest::newRow("8") << 8u
                           << QVector<double>{0,   0, 1, 0, 0.5, 1, 0, 1, 1, 0.5, 1, 0.5,
                                              1,   1, 0, 1, 0.5, 0, 1, 0, 0, 0.5, 0, 0};
        QTest::newRow("1") << 1u << QVector<double>{0, 1, 1};
        QTest::newRow("0") << 0u << QVector<double>{};
    }
    void jetColormap()
    {
        QFETCH(uint, n);
        QFETCH(QVector<double>, rgb);
        emxArray_real_T *J = nullptr;
        emxInit_real_T(&J, 2);
        getJetColormap(n, J);
        QCOMPARE(J->size[0], int(n));
        QCOMPARE(J->size[1], 3);
        for (uint i = 0; i < n; ++i)
            for (int c = 0; c < 3; ++c)
                QCOMPARE(J->data[i + n * c], rgb[int(3 * i + c)]);
        emxFree_real_T(&J);
    }

    void jetColormapOf64()
    {
        emxArray_real_T *J = nullptr;
        emxInit_real_T(&J, 2);
        getJetColormap(64, J);
        auto at = [&](int row, int c) { return J->data[row + 64 * c]; };
        QCOMPARE(at(0, 0), 0.0);
        QCOMPARE(at(0, 1), 0.0);
        QCOMPARE(at(0, 2), 0.5625);
        QCOMPARE(at(31, 0), 0.5);
        QCOMPARE(at(31, 1), 1.0);
        QCOMPARE(at(31, 2), 0.5);
        QCOMPARE(at(63, 0), 0.5);
        QCOMPARE(at(63, 1), 0.0);
        QCOMPARE(at(63, 2), 0.0);
        for (int i = 0; i < 64 * 3; ++i)
            QVERIFY(J->data[i] >= 0.0 && J->data[i] <= 1.0);
        // A map reused for fewer entries is cleared, not left with old colours.
        getJetColormap(4, J);
        QCOMPARE(J->data[0], 0.0);
        QCOMPARE(J->data[8], 1.0);
        emxFree_real_T(&J);
    }

    void frequencyTables()
    {
        double f[512];
        getKeld3DFrequencyVector(f);
        for (int i = 0; i < 512; ++i) {
            const long double expected = 500.0L * std::pow(2.0L, (i - 256) / 48.0L);
            QVERIFY(std::fabs(static_cast<long double>(f[i]) - expected) < 2e-12L);
        }
        QVERIFY(std::fabs(f[0] - 12.401570718501562) < 2e-12);
        QCOMPARE(f[256], 500.0);
        QVERIFY(std::fabs(f[511] - 19869.724993175743) < 2e-12);

        double c[33];
        getThirdOctaveNominalCenterFrequencies(c);
        const double expected[33] = {12.5, 16, 20, 25, 31.5, 40, 50, 63, 80, 100, 125,
                                     160, 200, 250, 315, 400, 500, 630, 800, 1000, 1250, 1600,
                                     2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
        for (int b = 0; b < 33; ++b) {
            QCOMPARE(c[b], expected[b]);
            // Each nominal centre lies within 3 % of the axis bin 16 b that carries its band.
            QVERIFY(std::fabs(f[std::min(16 * b, 511)] / c[b] - 1.0) < 0.03);
        }
    }
};

QTEST_GUILESS_MAIN(TstTeskSmoothing)
#include "tst_tesk_smoothing.moc"
