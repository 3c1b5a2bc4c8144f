// Impulse response and delay of a one-sided response, the complete FIR
// response, the circular delay and the spectrum levels with their weightings.
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibNonFinite.h"
#include "PredictionLibrary/frequencyTables.h"
#include "PredictionLibrary/getIfftResponse.h"
#include "PredictionLibrary/getSpectrum.h"

#include <QTest>

#include <cmath>
#include <random>
#include <vector>

namespace {

// Checks the impulse-response, circular-delay and spectrum-level functions against results known
// in closed form or summed up in the test itself. The delay cases build a spectrum with pureDelay,
// send it through the fixed-size or the general transform and look for one peak at the sample that
// nyquistAlignmentDelay predicts. The level cases compare with long double sums, and the weighting
// curves with iecWeighting. Delays are written in samples and turned into seconds with the rate
// below, so it must agree with the rate behind the library's time axis. The non-finite constants
// are set in initTestCase, ahead of the test cases.
const double fs = 48000.0;

// H_k = g e^(-j 2 pi f_k d) on the one-sided grid of an n-point transform.
std::vector<creal_T> pureDelay(int bins, int n, double d, double g = 1.0)
{
    // The grid runs from 0 Hz to half the rate, so bins has to be n / 2 + 1: 65537 bins belong to
    // 131072 points, and the last bin lies at 24 kHz.
    std::vector<creal_T> H(bins);
    for (int k = 0; k < bins; ++k) {
        // At the last bin the angle is -pi times the delay in samples. A delay of 10.3 samples
        // ends at -10.3 pi, which is -0.3 pi after whole turns; this remainder is what the
        // alignment delay is derived from.
        const double a = -2.0 * M_PI * (k * fs / n) * d;
        H[k] = creal_T{g * std::cos(a), g * std::sin(a)};
    }
    return H;
}

// The sound-level-meter weightings written from their pole frequencies
// (IEC 61672-1 form), normalised to 0 dB at 1 kHz, in dB.
double iecWeighting(char curve, double f)
{
    // C uses only the double poles f1 and f4; B adds the single pole f5, and A adds f2 and f3
    // instead.
    const double f1 = 20.598997, f2 = 107.65265, f3 = 737.86223, f4 = 12194.217, f5 = 158.48932;
    auto raw = [&](double x) {
        const double x2 = x * x;
        const double c = f4 * f4 * x2 / ((x2 + f1 * f1) * (x2 + f4 * f4));
        if (curve == 'C')
            return c;
        if (curve == 'B')
            return c * x / std::sqrt(x2 + f5 * f5);
        // Reached for 'A', but also for every letter other than 'B' and 'C'.
        return c * x2 / std::sqrt((x2 + f2 * f2) * (x2 + f3 * f3));
    };
    // raw is an amplitude gain, hence the factor 20. Dividing by its value at 1 kHz makes the
    // curve exactly 0 dB there and cancels constant factors.
    return 20.0 * std::log10(raw(f) / raw(1000.0));
}

} // namespace

class TstTeskImpulse : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { rt_InitInfAndNaN(sizeof(double)); }

    void timeAxis()
    {
        std::vector<double> t(131072);
        getIfftTimeVector(t.data());
        // Time zero sits in the middle, at index 65536, so entry i is (i - 65536) / 48000. The
        // axis has one more sample before zero than after it: it starts at -65536 / 48000 and ends
        // at 65535 / 48000.
        QCOMPARE(t[0], -1.3653333333333333);
        QCOMPARE(t[65536], 0.0);
        QCOMPARE(t[131071], 1.3653125);
        QCOMPARE(t[65537], 1.0 / 48000.0);
    }

    // Phases below pi/2 in magnitude stay, larger ones move by pi towards zero. The exact values
    // are pinned separately because they fall on the edges: 0 and both signs of pi/2 gain pi,
    // while both signs of pi end at 0.
    void nyquistFolding_data()
    {
        QTest::addColumn<double>("phase");
        QTest::addColumn<double>("folded");
        QTest::newRow("0 -> pi") << 0.0 << M_PI;
        QTest::newRow("pi/2 -> 3pi/2") << M_PI / 2 << 3 * M_PI / 2;
        QTest::newRow("-pi/2 -> pi/2") << -M_PI / 2 << M_PI / 2;
        QTest::newRow("pi -> 0") << M_PI << 0.0;
        QTest::newRow("-pi -> 0") << -M_PI << 0.0;
        QTest::newRow("0.3 stays") << 0.3 << 0.3;
        QTest::newRow("-0.3 stays") << -0.3 << -0.3;
        QTest::newRow("2.5 -> 2.5-pi") << 2.5 << 2.5 - M_PI;
        QTest::newRow("-2.5 -> -2.5+pi") << -2.5 << -2.5 + M_PI;
    }
    void nyquistFolding()
    {
        QFETCH(double, phase);
        QFETCH(double, folded);
        // -pi needs a negative zero imaginary part to come back from atan2.
        const creal_T v = phase == -M_PI ? creal_T{-1.0, -0.0} : creal_T{std::cos(phase), std::sin(phase)};
        // The delay is turned back into a phase at 24 kHz, the Nyquist frequency. A folded phase
        // of pi therefore means one sample, 1/48000 s.
        const double tau = nyquistAlignmentDelay(v);
        QVERIFY2(std::fabs(tau * (2.0 * M_PI * 24000.0) - folded) < 1e-12, qPrintable(QString::number(tau)));
    }

    // A pure delay comes back as that delay, whatever fraction of a sample it
    // is, with a single unit sample at d + tau.
    void pureDelayRecovered_data()
    {
        // The fractions reach both sides of the fold: 10.3 samples are aligned down to 10, 20000.9
        // up to 20001, and -37.75 to -38, which lies before time zero.
        QTest::addColumn<double>("samples");
        QTest::newRow("0") << 0.0;
        QTest::newRow("1") << 1.0;
        QTest::newRow("100") << 100.0;
        QTest::newRow("10.3") << 10.3;
        QTest::newRow("0.25") << 0.25;
        QTest::newRow("480.5") << 480.5;
        QTest::newRow("-37.75") << -37.75;
        QTest::newRow("20000.9") << 20000.9;
    }
    void pureDelayRecovered()
    {
        QFETCH(double, samples);
        const double d = samples / fs;
        const std::vector<creal_T> H = pureDelay(65537, 131072, d);
        std::vector<double> impulse(131072), time(131072);
        double delay = 0.0;
        b_getIfftResponse(H.data(), impulse.data(), time.data(), &delay);
        // The reported delay is the true one, without the alignment shift. Only the position of
        // the peak contains tau.
        QVERIFY2(std::fabs(delay - d) < 1e-12, qPrintable(QString::number(delay * fs)));
        const double tau = nyquistAlignmentDelay(H[65536]);
        const double where = (d + tau) * fs;
        // Checked before rounding, since lround would hide a peak position that is not a whole
        // sample.
        QVERIFY(std::fabs(where - std::round(where)) < 1e-9);
        // Time zero is at index 65536, so a negative position lands below it and needs no
        // wrapping.
        const int peak = 65536 + static_cast<int>(std::lround(where));
        QVERIFY(std::fabs(impulse[peak] - 1.0) < 1e-12);
        // The largest magnitude outside the peak has to vanish. A fraction of a sample left in the
        // phase would spread the pulse over its neighbours and show up here.
        double rest = 0.0;
        for (int i = 0; i < 131072; ++i)
            if (i != peak)
                rest = std::max(rest, std::fabs(impulse[i]));
        QVERIFY2(rest < 1e-9, qPrintable(QString::number(rest)));
        // A zero delay has Nyquist phase 0, which folds to pi, so the pulse moves one sample past
        // the centre.
        if (samples == 0.0)
            QCOMPARE(peak, 65537);
    }

    // An inverted, scaled delay: normalised to a peak magnitude of 1, the sign kept.
    void peakNormalisationKeepsSign()
    {
        // The gain of -3 adds the same half turn to every bin. The delay must still come out as 50
        // samples, so it may not react to a constant phase.
        std::vector<creal_T> H = pureDelay(65537, 131072, 50.0 / fs, -3.0);
        std::vector<double> impulse(131072), time(131072);
        double delay = 0.0;
        b_getIfftResponse(H.data(), impulse.data(), time.data(), &delay);
        QVERIFY(std::fabs(delay - 50.0 / fs) < 1e-12);
        // The pulse points downwards, so it is the minimum that has to be -1. Dividing by the
        // signed peak would give +1 instead.
        const double low = *std::min_element(impulse.begin(), impulse.end());
        QVERIFY(std::fabs(low + 1.0) < 1e-12);
    }

    // No response at all has no peak: the impulse stays zero instead of 0/0.
    void silentResponse()
    {
        std::vector<creal_T> H(65537, creal_T{0.0, 0.0});
        // The buffer starts at 5.0 so that a transform which leaves it unwritten fails the test.
        std::vector<double> impulse(131072, 5.0), time(131072);
        double delay = 0.0;
        b_getIfftResponse(H.data(), impulse.data(), time.data(), &delay);
        for (double v : impulse)
            QCOMPARE(v, 0.0);
        // Only finiteness is required, as a spectrum of zeros has no defined delay.
        QVERIFY(std::isfinite(delay));
    }

    // The lengths follow from n = 2 * (bins - 1): 513 bins give 1024 points, a power of two, and
    // 1001 give 2000, which is not. The rows with 4 and 3 bins take both transform paths down to 6
    // and 4 points.
    void generalTwin_data()
    {
        QTest::addColumn<int>("bins");
        QTest::addColumn<double>("samples");
        QTest::newRow("radix-2, 1024 points") << 513 << 37.4;
        QTest::newRow("Bluestein, 2000 points") << 1001 << 37.4;
        QTest::newRow("Bluestein, 6 points") << 4 << 1.0;
        QTest::newRow("radix-2, 4 points") << 3 << 0.0;
    }
    void generalTwin()
    {
        QFETCH(int, bins);
        QFETCH(double, samples);
        const int n = 2 * (bins - 1);
        const double d = samples / fs;
        // The gain of 2 separates the two modes: the peak stays 2 without normalisation and
        // becomes 1 with it.
        const std::vector<creal_T> h = pureDelay(bins, n, d, 2.0);
        const int32_T ext[1] = {bins};
        emxArray_creal_T *H = emxCreateND_creal_T(1, ext);
        std::copy(h.begin(), h.end(), H->data);
        emxArray_real_T *impulse = nullptr;
        // The output arrays start empty and get their size from the call.
        emxArray_real_T *time = nullptr;
        emxInit_real_T(&impulse, 1);
        emxInit_real_T(&time, 1);
        double delay = 0.0;
        getIfftResponse(H, 0, impulse, time, &delay);
        QCOMPARE(impulse->size[0], n);
        QCOMPARE(time->size[0], n);
        QCOMPARE(time->data[0], -(n / 2) / fs);
        QCOMPARE(time->data[n / 2], 0.0);
        QVERIFY2(std::fabs(delay - d) < 1e-12, qPrintable(QString::number(delay * fs)));
        const double tau = nyquistAlignmentDelay(h.back());
        // For 37.4 samples the Nyquist phase is 0.6 pi and folds to -0.4 pi, so the pulse sits at
        // sample 37: index 549 of 1024 points, or 1037 of 2000.
        const int peak = n / 2 + static_cast<int>(std::lround((d + tau) * fs));
        QVERIFY(std::fabs(impulse->data[peak] - 2.0) < 1e-12); // not normalised
        // The second call writes into arrays that already have their size, so reuse is covered as
        // well.
        getIfftResponse(H, 1, impulse, time, &delay);
        QVERIFY(std::fabs(impulse->data[peak] - 1.0) < 1e-12);
        for (int i = 0; i < n; ++i)
            if (i != peak)
                QVERIFY(std::fabs(impulse->data[i]) < 1e-9);
        emxDestroyArray_creal_T(H);
        emxFree_real_T(&impulse);
        emxFree_real_T(&time);
    }

    // Feeds one random spectrum to both variants. Random values have no flat magnitude or linear
    // phase, so a difference in scaling, bin order or delay estimate shows at many samples.
    void generalTwinMatchesFixed()
    {
        std::mt19937 gen(8);
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        std::vector<creal_T> h(65537);
        for (auto &v : h)
            v = creal_T{u(gen), u(gen)};
        std::vector<double> impulse(131072), time(131072);
        double delay = 0.0;
        b_getIfftResponse(h.data(), impulse.data(), time.data(), &delay);
        const int32_T ext[1] = {65537};
        emxArray_creal_T *H = emxCreateND_creal_T(1, ext);
        std::copy(h.begin(), h.end(), H->data);
        emxArray_real_T *gi = nullptr;
        emxArray_real_T *gt = nullptr;
        emxInit_real_T(&gi, 1);
        emxInit_real_T(&gt, 1);
        double gd = 0.0;
        // Normalisation is switched on here because the fixed-size variant normalises its peak to
        // 1.
        getIfftResponse(H, 1, gi, gt, &gd);
        QCOMPARE(gd, delay);
        for (int i = 0; i < 131072; ++i) {
            QVERIFY(std::fabs(gi->data[i] - impulse[i]) < 1e-12);
            QCOMPARE(gt->data[i], time[i]);
        }
        emxDestroyArray_creal_T(H);
        emxFree_real_T(&gi);
        emxFree_real_T(&gt);
    }

    // One bin would mean 2 * (1 - 1) = 0 points. The outputs must then be empty and the delay NaN,
    // so that a caller can tell this from a real delay of 0.
    void tooShortForTheGeneralTwin()
    {
        const int32_T ext[1] = {1};
        emxArray_creal_T *H = emxCreateND_creal_T(1, ext);
        emxArray_real_T *impulse = nullptr;
        emxArray_real_T *time = nullptr;
        emxInit_real_T(&impulse, 1);
        emxInit_real_T(&time, 1);
        double delay = 0.0;
        getIfftResponse(H, 1, impulse, time, &delay);
        QCOMPARE(impulse->size[0], 0);
        QCOMPARE(time->size[0], 0);
        QVERIFY(std::isnan(delay));
        emxDestroyArray_creal_T(H);
        emxFree_real_T(&impulse);
        emxFree_real_T(&time);
    }

    void completeResponse()
    {
        std::mt19937 gen(2);
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        std::vector<creal_T> h(8193), full(16384);
        for (auto &v : h)
            v = creal_T{u(gen), u(gen)};
        getCompleteFreqResponse(h.data(), full.data());
        // Bins above the middle are the complex conjugates of those below. Bin 0 and bin 8192 are
        // their own mirror images and stay out of the loop; k = 0 would also index past the end.
        for (int k = 1; k < 8192; ++k) {
            QCOMPARE(full[16384 - k].re, full[k].re);
            QCOMPARE(full[16384 - k].im, -full[k].im);
        }
        // Removing the phase has to make the Nyquist bin real, or the inverse transform would not
        // be a real signal.
        QVERIFY(std::fabs(full[8192].im) < 1e-12);
        // Magnitudes are untouched: only a linear phase is removed.
        for (int k = 0; k <= 8192; k += 11)
            QVERIFY(std::fabs(std::hypot(full[k].re, full[k].im) - std::hypot(h[k].re, h[k].im)) < 1e-14);

        // A flat response gets the one-sample delay of a zero Nyquist phase.
        std::fill(h.begin(), h.end(), creal_T{1.0, 0.0});
        getCompleteFreqResponse(h.data(), full.data());
        for (int k = 0; k < 16384; k += 5) {
            // One sample of delay on 16384 points turns bin k by -2 pi k / 16384; bin 8192 becomes
            // -1, still real.
            const double a = -2.0 * M_PI * k / 16384.0;
            QVERIFY(std::fabs(full[k].re - std::cos(a)) < 1e-12);
            QVERIFY(std::fabs(full[k].im - std::sin(a)) < 1e-12);
        }
    }

    void circularDelay_data()
    {
        QTest::addColumn<double>("delaySamples");
        QTest::addColumn<int>("shift");
        QTest::newRow("one sample") << 1.0 << 1;
        QTest::newRow("minus one") << -1.0 << -1;
        // Halves go away from zero in both directions, so 0.5 and -0.5 samples shift by 1 and -1.
        QTest::newRow("half rounds up") << 0.5 << 1;
        QTest::newRow("minus half rounds away") << -0.5 << -1;
        QTest::newRow("whole length") << 10.0 << 0;
        QTest::newRow("more than half") << 7.0 << 7;
        QTest::newRow("three lengths and two") << 32.0 << 2;
        // 1e12 is a multiple of 10, so the shift has to be 0. Converting to a 32-bit integer
        // before taking the remainder would break this row.
        QTest::newRow("far beyond 32 bits") << 1e12 << 0;
        // NaN must be caught before it becomes an index; the signal then passes through unshifted.
        QTest::newRow("not a number") << std::nan("") << 0;
    }
    void circularDelay()
    {
        QFETCH(double, delaySamples);
        QFETCH(int, shift);
        emxArray_real_T *x = emxCreate_real_T(1, 10);
        // Each sample holds its own index, so an output value tells directly which input sample it
        // came from.
        for (int i = 0; i < 10; ++i)
            x->data[i] = i;
        emxArray_real_T *y = nullptr;
        emxInit_real_T(&y, 2);
        applyPelmDelay(x, delaySamples / fs, y);
        QCOMPARE(y->size[0], 1);
        QCOMPARE(y->size[1], 10);
        // A positive shift reads ahead: with shift 1, output 0 is input 1. The double remainder
        // keeps the index in 0..9 for negative sums, as % keeps the sign: -1 gives (-1 + 10) % 10
        // = 9.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(y->data[i], double(((i + shift) % 10 + 10) % 10));
        emxDestroyArray_real_T(x);
        emxFree_real_T(&y);
    }

    void weightingsAgainstTheStandardForm()
    {
        double wA[512], wB[512], wC[512];
        spectrumWeightings(wA, wB, wC);
        // Bin 304 is 1000 Hz.
        QVERIFY(std::fabs(10.0 * std::log10(wA[304])) < 1e-5);
        QVERIFY(std::fabs(10.0 * std::log10(wB[304])) < 1e-5);
        QVERIFY(std::fabs(10.0 * std::log10(wC[304])) < 1e-5);
        // The weights multiply powers, so they take a factor of 10 to become dB, while the
        // amplitude form in iecWeighting takes 20.
        const double *f = processorFrequencyAxis();
        for (int i = 0; i < 512; ++i) {
            QVERIFY2(std::fabs(10.0 * std::log10(wA[i]) - iecWeighting('A', f[i])) < 2e-3, qPrintable(QString::number(f[i])));
            QVERIFY2(std::fabs(10.0 * std::log10(wB[i]) - iecWeighting('B', f[i])) < 2e-3, qPrintable(QString::number(f[i])));
            QVERIFY2(std::fabs(10.0 * std::log10(wC[i]) - iecWeighting('C', f[i])) < 2e-3, qPrintable(QString::number(f[i])));
        }
        // These three checks concern iecWeighting itself: known table values guard the reference
        // against a mistyped pole frequency.
        QVERIFY(std::fabs(iecWeighting('A', 100.0) + 19.1) < 0.05);
        QVERIFY(std::fabs(iecWeighting('C', 31.5) + 3.0) < 0.05);
        QVERIFY(std::fabs(iecWeighting('B', 100.0) + 5.6) < 0.05);
    }

    void flatSpectrum()
    {
        std::vector<creal_T> X(512, creal_T{1.0, 0.0});
        double a, c, z, peak, bands[33], bandsPeak[33];
        const double ret = getSpectrum(X.data(), 0, &a, &c, &z, &peak, bands, bandsPeak);
        // Type 0 gives each bin a power of 1/512, so 512 unit bins add up to 1, which is 0 dB.
        QVERIFY(std::fabs(z) < 1e-12);
        QCOMPARE(peak, z + 12.5);
        QCOMPARE(ret, peak);
        // A band is centred on bin 16 b and reaches 8 bins to each side, the two outermost
        // counting half: 15 + 2 * 0.5 = 16 bins.
        QVERIFY(std::fabs(bands[16] - 10.0 * std::log10(16.0 / 512.0)) < 1e-12);
        // The first band has only its upper side, 1 + 7 + 0.5 = 8.5 bins. The last is centred on
        // the absent bin 512 and keeps 7 + 0.5 = 7.5. With 31 bands of 16 the total is 512, so no
        // power is lost or counted twice.
        QVERIFY(std::fabs(bands[0] - 10.0 * std::log10(8.5 / 512.0)) < 1e-12);
        QVERIFY(std::fabs(bands[32] - 10.0 * std::log10(7.5 / 512.0)) < 1e-12);
        for (int b = 0; b < 33; ++b)
            QCOMPARE(bandsPeak[b], bands[b] + 12.5);
        double wA[512], wB[512], wC[512];
        spectrumWeightings(wA, wB, wC);
        long double sa = 0, sc = 0;
        for (int i = 0; i < 512; ++i) {
            sa += wA[i] / 512.0L;
            sc += wC[i] / 512.0L;
        }
        QVERIFY(std::fabs(a - 10.0 * std::log10(double(sa))) < 1e-12);
        QVERIFY(std::fabs(c - 10.0 * std::log10(double(sc))) < 1e-12);
    }

    // Random responses through the record variant, the three signal types,
    // against sums written out here.
    void spectrumLevels_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("pink") << 0;
        QTest::newRow("Dask") << 1;
        QTest::newRow("other") << 3;
    }
    void spectrumLevels()
    {
        QFETCH(int, type);
        std::mt19937 gen(21);
        std::uniform_real_distribution<double> u(-3.0, 3.0);
        emxArray_creal_T *X = emxCreate_creal_T(1, 512);
        for (int i = 0; i < 512; ++i)
            X->data[i] = creal_T{u(gen), u(gen)};
        double a, c, z, peak, bands[33], bandsPeak[33];
        b_getSpectrum(X, type, &a, &c, &z, &peak, bands, bandsPeak);

        double wA[512], wB[512], wC[512];
        spectrumWeightings(wA, wB, wC);
        std::vector<long double> p(512);
        for (int i = 0; i < 512; ++i) {
            const long double m2 = (long double)X->data[i].re * X->data[i].re + (long double)X->data[i].im * X->data[i].im;
            // Type 0 uses the plain power, type 1 adds the B weighting, and the remaining type
            // ignores the response and sets every bin to 1.
            p[i] = type == 0 ? m2 / 512 : type == 1 ? m2 / 512 * wB[i] : 1.0L;
        }
        long double sz = 0, sa = 0, sc = 0;
        for (int i = 0; i < 512; ++i) {
            sz += p[i];
            sa += p[i] * wA[i];
            sc += p[i] * wC[i];
        }
        QVERIFY(std::fabs(z - 10.0 * std::log10(double(sz))) < 1e-10);
        QVERIFY(std::fabs(a - 10.0 * std::log10(double(sa))) < 1e-10);
        QVERIFY(std::fabs(c - 10.0 * std::log10(double(sc))) < 1e-10);
        // 512 bins of power 1 give 27.09 dB.
        if (type == 3)
            QVERIFY(std::fabs(z - 10.0 * std::log10(512.0)) < 1e-12);
        for (int b = 0; b < 33; ++b) {
            long double s = 0;
            // The limits are clamped to 0..511 for the first and last band. A bin exactly 8 away
            // from a centre is shared by two bands and counts half in each.
            for (int i = std::max(0, 16 * b - 8); i <= std::min(511, 16 * b + 8); ++i)
                s += (std::abs(i - 16 * b) == 8 ? 0.5L : 1.0L) * p[i];
            QVERIFY2(std::fabs(bands[b] - 10.0 * std::log10(double(s))) < 1e-10, qPrintable(QString::number(b)));
        }
        emxDestroyArray_creal_T(X);
    }

    // Zero power has to become minus infinity through the logarithm, not NaN or a floor value.
    void silenceIsMinusInfinity()
    {
        std::vector<creal_T> X(512, creal_T{0.0, 0.0});
        double a, c, z, peak, bands[33], bandsPeak[33];
        getSpectrum(X.data(), 0, &a, &c, &z, &peak, bands, bandsPeak);
        QVERIFY(std::isinf(z) && z < 0);
        QVERIFY(std::isinf(a) && a < 0);
        QVERIFY(std::isinf(bands[10]) && bands[10] < 0);
    }
};

// The tests need no GUI, so this main creates only a QCoreApplication.
QTEST_GUILESS_MAIN(TstTeskImpulse)
#include "tst_tesk_impulse.moc"
