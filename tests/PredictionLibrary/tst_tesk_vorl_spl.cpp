// Test-signal levels over generated signal files in the test-noise format
// (little-endian doubles, 48 kHz, 2,544,004 samples): latency and scaling,
// the peak limit, summing sources, the removed delay, band levels of a tone,
// and unreadable or short files.
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLib_initialize.h"
#include "PredictionLibrary/getVorlSpl.h"
#include "PredictionLibrary/octaveFilterBank.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

namespace {

const double kGain = 7.943282347242816; // +18 dB
const int kLength = VORL_SIGNAL_LENGTH;
const int kTwoPasses = 2 * 16130; // two FIR latencies and their one-sample alignments

bool writeSignal(const QString &path, const std::vector<double> &x)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const qint64 bytes = qint64(x.size() * sizeof(double));
    return f.write(reinterpret_cast<const char *>(x.data()), bytes) == bytes;
}

struct Levels {
    int status = -1;
    double rms = 1234.0;
    double peak = 1234.0;
    double bandRms[33];
    double bandPeak[33];
};

// K sources with the same drive and acoustic bins (functions of the bin).
Levels run(const QString &path, int K, std::complex<double> (*drive)(int),
           std::complex<double> (*acoustic)(int), double limit, double delay)
{
    emxArray_creal_T *A = emxCreate_creal_T(K, 65537);
    emxArray_creal_T *D = emxCreate_creal_T(K, 65537);
    for (int k = 0; k < 65537; ++k)
        for (int r = 0; r < K; ++r) {
            const std::complex<double> a = acoustic(k), d = drive(k);
            A->data[r + K * k] = creal_T{a.real(), a.imag()};
            D->data[r + K * k] = creal_T{d.real(), d.imag()};
        }
    const int32_T ext[1] = {K};
    emxArray_real_T *limits = emxCreateND_real_T(1, ext);
    for (int r = 0; r < K; ++r)
        limits->data[r] = limit;
    const QByteArray name = path.toUtf8();
    const int32_T size[2] = {1, name.size()};
    Levels l;
    std::fill(l.bandRms, l.bandRms + 33, 1234.0);
    std::fill(l.bandPeak, l.bandPeak + 33, 1234.0);
    l.status = getVorlSpl(A, D, limits, delay, name.constData(), size, &l.rms, &l.peak, l.bandRms, l.bandPeak);
    emxDestroyArray_creal_T(A);
    emxDestroyArray_creal_T(D);
    emxDestroyArray_real_T(limits);
    return l;
}

std::complex<double> unity(int)
{
    return 1.0;
}
std::complex<double> half(int)
{
    return 0.5;
}
std::complex<double> silence(int)
{
    return 0.0;
}
// 100 samples of delay on the 131072-point grid.
std::complex<double> delayed100(int k)
{
    return std::polar(1.0, -2.0 * M_PI * (k * 48000.0 / 131072.0) * (100.0 / 48000.0));
}

// Levels of the sum the identity chain must give: the scaled signal 32260
// samples late.
void expectedLevels(const std::vector<double> &x, double scale, double *rms, double *peak,
                    int lag = kTwoPasses)
{
    long double s2 = 0;
    double top = 0;
    for (int i = 16128; i < kLength; ++i) {
        const double s = i >= lag ? scale * kGain * x[i - lag] : 0.0;
        s2 += (long double)s * s;
    }
    for (int i = 0; i + lag < kLength; ++i)
        top = std::max(top, std::fabs(scale * kGain * x[i]));
    *rms = 20.0 * std::log10(std::sqrt(double(s2 / 2527876.0L)));
    *peak = 20.0 * std::log10(top);
}

} // namespace

class TstTeskVorlSpl : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_noisePath;
    QString m_tonePath;
    std::vector<double> m_noise;
    Levels m_identity;

private slots:
    void initTestCase()
    {
        TeskLib_initialize();
        QVERIFY(m_dir.isValid());
        std::mt19937 gen(48000);
        std::normal_distribution<double> d(0.0, 0.084);
        m_noise.resize(kLength);
        for (double &v : m_noise)
            v = std::max(-0.6, std::min(0.6, d(gen)));
        m_noise[1000000] = -0.67; // the peak, well inside the summed range
        m_noisePath = m_dir.filePath("vorl_48.bin");
        QVERIFY(writeSignal(m_noisePath, m_noise));

        std::vector<double> tone(kLength);
        for (int i = 0; i < kLength; ++i)
            tone[i] = 0.1 * std::sin(2.0 * M_PI * 1000.0 * i / 48000.0);
        m_tonePath = m_dir.filePath("tone.bin");
        QVERIFY(writeSignal(m_tonePath, tone));

        m_identity = run(m_noisePath, 1, unity, unity, 200.0, 0.0);
        QCOMPARE(m_identity.status, int(VORL_OK));
    }
    void cleanupTestCase() { TeskLib_terminate(); }

    // Flat responses: the sum is the scaled noise two filter latencies late.
    void identityChain()
    {
        double rms = 0, peak = 0;
        expectedLevels(m_noise, 1.0, &rms, &peak);
        QVERIFY2(std::fabs(m_identity.rms - rms) < 1e-9, qPrintable(QString::number(m_identity.rms - rms)));
        QVERIFY2(std::fabs(m_identity.peak - peak) < 1e-9, qPrintable(QString::number(m_identity.peak - peak)));
        QVERIFY(std::fabs(m_identity.peak - 20.0 * std::log10(0.67 * kGain)) < 1e-9);
        for (int b = 0; b < 33; ++b) {
            QVERIFY(std::isfinite(m_identity.bandRms[b]));
            QVERIFY(m_identity.bandPeak[b] > m_identity.bandRms[b]);
        }
    }

    // The peak limit clips the drive signal: the peak level is the limit.
    void peakLimit()
    {
        const double limit = m_identity.peak - 6.0;
        const Levels l = run(m_noisePath, 1, unity, unity, limit, 0.0);
        QCOMPARE(l.status, int(VORL_OK));
        QVERIFY2(std::fabs(l.peak - limit) < 1e-9, qPrintable(QString::number(l.peak - limit)));
        QVERIFY(l.rms < m_identity.rms);
    }

    void twoSourcesAddCoherently()
    {
        const Levels l = run(m_noisePath, 2, unity, unity, 200.0, 0.0);
        const double sixDb = 20.0 * std::log10(2.0);
        QVERIFY(std::fabs(l.rms - m_identity.rms - sixDb) < 1e-9);
        QVERIFY(std::fabs(l.peak - m_identity.peak - sixDb) < 1e-9);
        for (int b = 0; b < 33; ++b) {
            QVERIFY(std::fabs(l.bandRms[b] - m_identity.bandRms[b] - sixDb) < 1e-9);
            QVERIFY(std::fabs(l.bandPeak[b] - m_identity.bandPeak[b] - sixDb) < 1e-9);
        }
    }

    // The acoustic path's arrival delay is removed before filtering, not added:
    // a path of 100 samples with that delay gives the levels of a flat path.
    void arrivalDelayIsRemoved()
    {
        const Levels l = run(m_noisePath, 1, unity, delayed100, 200.0, 100.0 / 48000.0);
        QVERIFY(std::fabs(l.rms - m_identity.rms) < 1e-9);
        QVERIFY(std::fabs(l.peak - m_identity.peak) < 1e-9);
        // The recursive filters of the lowest bands turn rounding-level
        // differences of their input into up to 1e-4 dB.
        for (int b = 0; b < 33; ++b)
            QVERIFY(std::fabs(l.bandRms[b] - m_identity.bandRms[b]) < (b < 13 ? 1e-3 : 1e-9));
        // Left in place, the delay shows: 100 samples later, one sample less of
        // alignment (the Nyquist phase is no longer exactly zero).
        const Levels kept = run(m_noisePath, 1, unity, delayed100, 200.0, 0.0);
        double rms = 0, peak = 0;
        expectedLevels(m_noise, 1.0, &rms, &peak, kTwoPasses + 99);
        QVERIFY2(std::fabs(kept.rms - rms) < 1e-9, qPrintable(QString::number(kept.rms - rms)));
    }

    void driveGain()
    {
        const Levels l = run(m_noisePath, 1, half, unity, 200.0, 0.0);
        double rms = 0, peak = 0;
        expectedLevels(m_noise, 0.5, &rms, &peak);
        QVERIFY(std::fabs(l.rms - rms) < 1e-9);
        QVERIFY(std::fabs(l.peak - peak) < 1e-9);
    }

    void silenceGivesMinusInfinity()
    {
        for (int K : {0, 1}) {
            const Levels l = run(m_noisePath, K, unity, silence, 200.0, 0.0);
            QCOMPARE(l.status, int(VORL_OK));
            QVERIFY(std::isinf(l.rms) && l.rms < 0);
            QVERIFY(std::isinf(l.peak) && l.peak < 0);
            for (int b = 0; b < 33; ++b) {
                QVERIFY(std::isinf(l.bandRms[b]) && l.bandRms[b] < 0);
                QVERIFY(std::isinf(l.bandPeak[b]) && l.bandPeak[b] < 0);
            }
        }
    }

    // A 1 kHz tone lands at its full level in the 1 kHz band; the next band up
    // holds it at that band's response, taken from its coefficients here.
    void toneBandLevels()
    {
        const Levels l = run(m_tonePath, 1, unity, unity, 200.0, 0.0);
        const double toneRms = 20.0 * std::log10(0.1 * kGain / std::sqrt(2.0));
        QVERIFY2(std::fabs(l.bandRms[19] - toneRms) < 0.01, qPrintable(QString::number(l.bandRms[19] - toneRms)));
        // The band's peak includes the filter's onset from zero state, which
        // overshoots the steady amplitude a little.
        const double steadyPeak = toneRms + 20.0 * std::log10(std::sqrt(2.0));
        QVERIFY2(l.bandPeak[19] > steadyPeak - 0.01 && l.bandPeak[19] < steadyPeak + 1.0,
                 qPrintable(QString::number(l.bandPeak[19] - steadyPeak)));

        octaveFilterBank bank;
        double centres[33], num[33][5], den[33][5];
        int count = 0;
        bank.c_FilterBankParallelBase_design(centres, &count, num, den);
        for (int band : {17, 18, 20, 21}) {
            const std::complex<double> z1 = std::polar(1.0, -2.0 * M_PI * 1000.0 / 48000.0);
            std::complex<double> n = 0, d = 0, zk = 1;
            for (int i = 0; i < 5; ++i) {
                n += num[band][i] * zk;
                d += den[band][i] * zk;
                zk *= z1;
            }
            const double gain = 20.0 * std::log10(std::abs(n / d));
            QVERIFY2(std::fabs(l.bandRms[band] - (toneRms + gain)) < 0.05,
                     qPrintable(QString("%1: %2").arg(band).arg(l.bandRms[band] - (toneRms + gain))));
        }
        // Broadband: the tone's RMS over the window, less the leading zeros.
        const double expected = toneRms + 10.0 * std::log10((kLength - kTwoPasses) / 2527876.0);
        QVERIFY(std::fabs(l.rms - expected) < 0.001);
    }

    void unreadableSignal()
    {
        Levels l = run(m_dir.filePath("missing.bin"), 1, unity, unity, 200.0, 0.0);
        QCOMPARE(l.status, int(VORL_OPEN_FAILED));
        QCOMPARE(l.rms, 1234.0);
        QCOMPARE(l.bandPeak[32], 1234.0);

        const QString shortPath = m_dir.filePath("short.bin");
        QVERIFY(writeSignal(shortPath, std::vector<double>(kLength - 1, 0.1)));
        l = run(shortPath, 1, unity, unity, 200.0, 0.0);
        QCOMPARE(l.status, int(VORL_SIGNAL_TOO_SHORT));
        QCOMPARE(l.peak, 1234.0);
    }

    // Responses that are not K x 65537, or fewer limits than sources, are refused.
    void mismatchedInputs()
    {
        emxArray_creal_T *A = emxCreate_creal_T(2, 65537);
        emxArray_creal_T *D = emxCreate_creal_T(1, 65537);
        emxArray_real_T *limits = emxCreate_real_T(2, 1);
        const QByteArray name = m_noisePath.toUtf8();
        const int32_T size[2] = {1, name.size()};
        double rms = 7.0, peak = 7.0, bands[33], peaks[33];
        QCOMPARE(getVorlSpl(A, D, limits, 0.0, name.constData(), size, &rms, &peak, bands, peaks),
                 int(VORL_BAD_INPUT));
        emxArray_creal_T *shortRows = emxCreate_creal_T(2, 8193);
        QCOMPARE(getVorlSpl(shortRows, shortRows, limits, 0.0, name.constData(), size, &rms, &peak, bands, peaks),
                 int(VORL_BAD_INPUT));
        emxArray_creal_T *D2 = emxCreate_creal_T(2, 65537);
        emxArray_real_T *oneLimit = emxCreate_real_T(1, 1);
        QCOMPARE(getVorlSpl(A, D2, oneLimit, 0.0, name.constData(), size, &rms, &peak, bands, peaks),
                 int(VORL_BAD_INPUT));
        QCOMPARE(rms, 7.0);
        for (auto *a : {A, D, shortRows, D2})
            emxDestroyArray_creal_T(a);
        emxDestroyArray_real_T(limits);
        emxDestroyArray_real_T(oneLimit);
    }
};

QTEST_GUILESS_MAIN(TstTeskVorlSpl)
#include "tst_tesk_vorl_spl.moc"
