// Third-octave filter bank: band responses evaluated from the coefficients,
// steady-state sine levels, state carry-over, reset, empty input and the
// high-pass top band of a lower sample rate.
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibNonFinite.h"
#include "PredictionLibrary/octaveFilterBank.h"

#include <QTest>

#include <cmath>
#include <complex>
#include <cstring>
#include <random>
#include <vector>

namespace {

// |H(e^jw)| in dB of b(z)/a(z) at f for sample rate fs, evaluated in long
// double: at the lowest bands the poles sit so close to z = 1 that a double
// evaluation loses the digits that matter.
double responseDb(const double b[5], const double a[5], double f, double fs)
{
    using cld = std::complex<long double>;
    const long double w = -2.0L * 3.141592653589793238462643383279L * f / fs;
    const cld z1(std::cos(w), std::sin(w));
    cld num = 0, den = 0, zk = 1;
    for (int i = 0; i < 5; ++i) {
        num += (long double)b[i] * zk;
        den += (long double)a[i] * zk;
        zk *= z1;
    }
    return double(20.0L * std::log10(std::abs(num / den)));
}

// RMS in dB (relative to a unit-amplitude sine) of band column b after settling.
double bandLevelOfSine(double f, int band, double fs = 48000.0)
{
    const int n = 96000;
    std::vector<double> x(n), Y(size_t(n) * 33);
    for (int i = 0; i < n; ++i)
        x[i] = std::sin(2.0 * M_PI * f * i / fs);
    octaveFilterBank bank;
    bank.SampleRate = fs;
    bank.step(x.data(), n, Y.data());
    long double s = 0;
    // Whole periods are not needed: half a second of a tone above 100 Hz averages well.
    for (int i = n / 2; i < n; ++i)
        s += (long double)Y[size_t(band) * n + i] * Y[size_t(band) * n + i];
    return 10.0 * std::log10(double(s / (n / 2)) * 2.0);
}

} // namespace

class TstTeskOctaveBank : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { rt_InitInfAndNaN(sizeof(double)); }

    void bandPlan()
    {
        QVERIFY(std::fabs(octaveBandCentre(0) - 12.589254) < 1e-6);
        QCOMPARE(octaveBandCentre(19), 1000.0);
        QVERIFY(std::fabs(octaveBandCentre(32) - 19952.623) < 1e-3);
        QVERIFY(std::fabs(octaveBandLowerEdge(0) - 11.220185) < 1e-6);
        QVERIFY(std::fabs(octaveBandLowerEdge(32) - 17782.794) < 1e-3);
    }

    // Every band is -3.01 dB at both edges and close to 0 dB at its centre:
    // the bilinear transform maps the edges exactly, while the peak moves a
    // little off the base-ten centre at the top (-0.044 dB at 20 kHz) and the
    // rounded coefficients of the lowest bands add a few hundredths of a dB.
    void bandResponses()
    {
        octaveFilterBank bank;
        double centres[33], num[33][5], den[33][5];
        int count = 0;
        bank.c_FilterBankParallelBase_design(centres, &count, num, den);
        QCOMPARE(count, 33);
        const double halfPower = 10.0 * std::log10(0.5);
        for (int r = 0; r < 33; ++r) {
            const double fc = octaveBandCentre(r);
            QCOMPARE(centres[r], fc);
            QCOMPARE(den[r][0], 1.0);
            const double atCentre = responseDb(num[r], den[r], fc, 48000.0);
            QVERIFY2(std::fabs(atCentre) < (r < 10 ? 0.03 : 0.045), qPrintable(QString::number(atCentre)));
            if (r >= 10 && r < 30)
                QVERIFY2(std::fabs(atCentre) < 1e-3, qPrintable(QString::number(atCentre)));
            const double lower = responseDb(num[r], den[r], octaveBandLowerEdge(r), 48000.0);
            const double upper = responseDb(num[r], den[r], fc * std::pow(10.0, 0.05), 48000.0);
            QVERIFY2(std::fabs(lower - halfPower) < 1e-4, qPrintable(QString::number(lower)));
            QVERIFY2(std::fabs(upper - halfPower) < 1e-4, qPrintable(QString::number(upper)));
            // An octave away the band is well down.
            QVERIFY(responseDb(num[r], den[r], fc / 2.0, 48000.0) < -15.0);
            if (fc * 2.0 < 24000.0)
                QVERIFY(responseDb(num[r], den[r], fc * 2.0, 48000.0) < -15.0);
        }
    }

    void steadySines_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<int>("band");
        QTest::addColumn<double>("expectedDb");
        QTest::newRow("1 kHz in its band") << 1000.0 << 19 << 0.0;
        QTest::newRow("shared edge, lower band") << std::pow(10.0, 3.05) << 19 << -3.0103;
        QTest::newRow("shared edge, upper band") << std::pow(10.0, 3.05) << 20 << -3.0103;
        QTest::newRow("100 Hz in its band") << 100.0 << 9 << 0.0;
        QTest::newRow("8 kHz band centre") << std::pow(10.0, 3.9) << 28 << 0.0;
    }
    void steadySines()
    {
        QFETCH(double, frequency);
        QFETCH(int, band);
        QFETCH(double, expectedDb);
        const double level = bandLevelOfSine(frequency, band);
        QVERIFY2(std::fabs(level - expectedDb) < 0.02, qPrintable(QString::number(level)));
    }

    void stateCarriesOverAndResets()
    {
        std::mt19937 gen(4);
        std::uniform_real_distribution<double> d(-1.0, 1.0);
        const int n = 3001;
        std::vector<double> x(n);
        for (double &v : x)
            v = d(gen);
        std::vector<double> whole(size_t(n) * 33);
        octaveFilterBank one;
        one.step(x.data(), n, whole.data());

        const int half = 1500;
        std::vector<double> a(size_t(half) * 33), b(size_t(n - half) * 33);
        octaveFilterBank two;
        two.step(x.data(), half, a.data());
        two.step(x.data() + half, n - half, b.data());
        for (int c = 0; c < 33; ++c) {
            for (int i = 0; i < half; ++i)
                QCOMPARE(a[size_t(c) * half + i], whole[size_t(c) * n + i]);
            for (int i = 0; i < n - half; ++i)
                QCOMPARE(b[size_t(c) * (n - half) + i], whole[size_t(c) * n + half + i]);
        }

        // With a reset in between the second half starts from zero state.
        octaveFilterBank withReset;
        withReset.step(x.data(), half, a.data());
        withReset.reset();
        withReset.step(x.data() + half, n - half, b.data());
        octaveFilterBank fresh;
        std::vector<double> f(size_t(n - half) * 33);
        fresh.step(x.data() + half, n - half, f.data());
        QVERIFY(b == f);
    }

    void emptyInput()
    {
        octaveFilterBank bank;
        std::vector<double> x(10, 1.0), Y(10 * 33);
        bank.step(x.data(), 10, Y.data());
        double before[33][4];
        std::memcpy(before, bank.states, sizeof before);
        emxArray_real_T *in = nullptr;
        emxInit_real_T(&in, 1);
        emxArray_real_T *out = nullptr;
        emxInit_real_T(&out, 2);
        bank.step(in, out);
        QCOMPARE(out->size[0], 0);
        QCOMPARE(out->size[1], 33);
        QVERIFY(std::memcmp(before, bank.states, sizeof before) == 0);
        emxFree_real_T(&in);
        emxFree_real_T(&out);
    }

    // At 40 kHz the top band reaches half the sample rate and becomes a
    // second-order high-pass at its lower edge.
    void highPassTopBand()
    {
        octaveFilterBank bank;
        bank.SampleRate = 40000.0;
        double centres[33], num[33][5], den[33][5];
        int count = 0;
        bank.c_FilterBankParallelBase_design(centres, &count, num, den);
        QCOMPARE(count, 33);
        const double edge = octaveBandLowerEdge(32);
        QCOMPARE(centres[32], std::sqrt(edge * 20000.0));
        QCOMPARE(num[32][3], 0.0);
        QCOMPARE(num[32][4], 0.0);
        QVERIFY(std::fabs(responseDb(num[32], den[32], edge, 40000.0) - 10.0 * std::log10(0.5)) < 1e-9);
        QVERIFY(std::fabs(responseDb(num[32], den[32], 19999.999, 40000.0)) < 1e-6);
        QVERIFY(responseDb(num[32], den[32], 5000.0, 40000.0) < -20.0);
        // Below: band-pass rows as at 48 kHz.
        QCOMPARE(centres[31], octaveBandCentre(31));

        // At 30 kHz the top band lies above half the sample rate and is silent.
        bank.SampleRate = 30000.0;
        bank.c_FilterBankParallelBase_design(centres, &count, num, den);
        QCOMPARE(count, 32);
        QCOMPARE(num[32][0], 0.0);
        QCOMPARE(den[32][0], 1.0);
    }

    void filterNormalisesByLeadingCoefficient()
    {
        double b[5] = {2.0, 1.0, 0.5, 0.0, 0.0};
        double a[5] = {2.0, -0.4, 0.1, 0.0, 0.0};
        const double x[6] = {1, 0, 0, 0, 2, -1};
        const double zi[4] = {0, 0, 0, 0};
        double y[6], zf[4];
        filter(b, a, x, 6, zi, y, zf);
        QCOMPARE(a[0], 1.0);
        QCOMPARE(b[0], 1.0);
        // y[n] = x[n] + 0.5 x[n-1] + 0.25 x[n-2] + 0.2 y[n-1] - 0.05 y[n-2]
        double e[6];
        for (int n = 0; n < 6; ++n) {
            e[n] = x[n] + (n >= 1 ? 0.5 * x[n - 1] + 0.2 * e[n - 1] : 0.0)
                   + (n >= 2 ? 0.25 * x[n - 2] - 0.05 * e[n - 2] : 0.0);
            QVERIFY(std::fabs(y[n] - e[n]) < 1e-15);
        }
    }
};

QTEST_GUILESS_MAIN(TstTeskOctaveBank)
#include "tst_tesk_octave_bank.moc"
