// The frequency-domain FIR filter and its sample buffer: latency, linear
// convolution, a known delay, frame-size invariance, reset and the buffer's
// overrun and underrun counting.
#include "PredictionLibrary/AsyncBuffer.h"
#include "PredictionLibrary/FrequencyDomainFIRFilter.h"
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibNonFinite.h"
#include "PredictionLibrary/getIfftResponse.h"

#include <QTest>

#include <omp.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

const int kLatency = 16129;

std::vector<double> noise(int n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    std::vector<double> x(n);
    for (double &v : x)
        v = d(gen);
    return x;
}

// The 16384 bins of an FIR given by its taps, by the plain DFT sum.
std::vector<creal_T> responseOfTaps(const std::vector<double> &h)
{
    std::vector<long double> c(16384), sn(16384);
    for (int m = 0; m < 16384; ++m) {
        const long double a = -2.0L * 3.141592653589793238462643383279L * m / 16384.0L;
        c[m] = std::cos(a);
        sn[m] = std::sin(a);
    }
    std::vector<creal_T> R(16384);
    for (int k = 0; k < 16384; ++k) {
        long double re = 0, im = 0;
        for (size_t j = 0; j < h.size(); ++j) {
            const size_t m = (j * size_t(k)) % 16384;
            re += h[j] * c[m];
            im += h[j] * sn[m];
        }
        R[k] = creal_T{double(re), double(im)};
    }
    return R;
}

// Runs x through a fresh filter in frames of the given sizes (cycled).
std::vector<double> runInFrames(const std::vector<creal_T> *response, const std::vector<double> &x,
                                const std::vector<int> &frames)
{
    FrequencyDomainFIRFilter fir;
    if (response)
        fir.setResponse(response->data());
    std::vector<double> y(x.size());
    size_t at = 0;
    for (size_t f = 0; at < x.size(); ++f) {
        const int n = int(std::min<size_t>(size_t(frames[f % frames.size()]), x.size() - at));
        fir.step(x.data() + at, n, y.data() + at);
        at += size_t(n);
    }
    return y;
}

} // namespace

class TstTeskFir : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { rt_InitInfAndNaN(sizeof(double)); }

    void bufferUnderrun()
    {
        AsyncBuffer buffer;
        double out[10];
        std::fill(out, out + 10, 7.0);
        QCOMPARE(buffer.read(10, out), 10);
        for (double v : out)
            QCOMPARE(v, 0.0);
        QCOMPARE(buffer.cumulativeUnderrun(), 10);
        QCOMPARE(buffer.readPointer(), buffer.writePointer() - 1);
        QCOMPARE(buffer.numUnreadSamples(), 0);
    }

    void bufferWrapsAndOverruns()
    {
        AsyncBuffer buffer;
        const std::vector<double> x = noise(20000, 1);
        buffer.write(x.data(), 10000);
        std::vector<double> out(20000);
        QCOMPARE(buffer.read(6000, out.data()), 0);
        QCOMPARE(out[5999], x[5999]);
        // Wraps past the last slot.
        buffer.write(x.data() + 10000, 10000);
        QCOMPARE(buffer.numUnreadSamples(), 14000);
        QCOMPARE(buffer.read(14000, out.data()), 0);
        for (int i = 0; i < 14000; ++i)
            QCOMPARE(out[i], x[6000 + i]);
        QCOMPARE(buffer.cumulativeOverrun(), 0);

        // 5 samples more than the capacity: the oldest 5 are lost.
        buffer.write(x.data(), AsyncBuffer::kCapacity + 5);
        QCOMPARE(buffer.cumulativeOverrun(), 5);
        QCOMPARE(buffer.numUnreadSamples(), AsyncBuffer::kCapacity);
        QCOMPARE(buffer.read(AsyncBuffer::kCapacity, out.data()), 0);
        for (int i = 0; i < AsyncBuffer::kCapacity; ++i)
            QCOMPARE(out[i], x[5 + i]);

        buffer.release();
        QCOMPARE(buffer.cumulativeOverrun(), 0);
        QCOMPARE(buffer.readPointer(), 1);
        QCOMPARE(buffer.writePointer(), 2);
    }

    // With the default response the output is the input 16129 samples later.
    void defaultResponseIsPureLatency()
    {
        const std::vector<double> x = noise(40000, 2);
        const std::vector<double> y = runInFrames(nullptr, x, {40000});
        for (int i = 0; i < kLatency; ++i)
            QCOMPARE(y[i], 0.0);
        double worst = 0.0;
        for (size_t i = kLatency; i < x.size(); ++i)
            worst = std::max(worst, std::fabs(y[i] - x[i - kLatency]));
        QVERIFY2(worst < 1e-14, qPrintable(QString::number(worst)));
    }

    // The response of 256 taps gives the linear convolution after the latency.
    void linearConvolution()
    {
        const std::vector<double> h = noise(256, 3);
        const std::vector<creal_T> R = responseOfTaps(h);
        const std::vector<double> x = noise(50000, 4);
        const std::vector<double> y = runInFrames(&R, x, {50000});
        double worst = 0.0;
        for (size_t i = kLatency; i < x.size(); ++i) {
            long double c = 0;
            const size_t n = i - kLatency;
            for (size_t j = 0; j < h.size() && j <= n; ++j)
                c += (long double)h[j] * x[n - j];
            worst = std::max(worst, std::fabs(y[i] - double(c)));
        }
        QVERIFY2(worst < 1e-12, qPrintable(QString::number(worst)));
    }

    // A one-sided pure delay, completed as the test-signal levels complete it.
    // Only an exactly zero Nyquist phase (no delay at all) gains the one-sample
    // alignment; whole delays otherwise keep their length.
    void knownDelay_data()
    {
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("expected");
        QTest::newRow("36") << 36 << 36;
        QTest::newRow("37") << 37 << 37;
        QTest::newRow("0 -> 1") << 0 << 1;
        QTest::newRow("200") << 200 << 200;
    }
    void knownDelay()
    {
        QFETCH(int, samples);
        QFETCH(int, expected);
        std::vector<creal_T> oneSided(8193);
        for (int k = 0; k < 8193; ++k) {
            const double a = -2.0 * M_PI * k * samples / 16384.0;
            oneSided[k] = creal_T{std::cos(a), std::sin(a)};
        }
        std::vector<creal_T> full(16384);
        getCompleteFreqResponse(oneSided.data(), full.data());
        const std::vector<double> x = noise(40000, 5);
        const std::vector<double> y = runInFrames(&full, x, {40000});
        const int lag = kLatency + expected;
        double worst = 0.0;
        for (int i = 0; i < 40000; ++i)
            worst = std::max(worst, std::fabs(y[i] - (i >= lag ? x[i - lag] : 0.0)));
        QVERIFY2(worst < 1e-12, qPrintable(QString::number(worst)));
    }

    // The output does not depend on how the input is split into frames.
    void frameSizeInvariance_data()
    {
        QTest::addColumn<QVector<int>>("frames");
        QTest::newRow("1") << QVector<int>{1};
        QTest::newRow("1000") << QVector<int>{1000};
        QTest::newRow("50000") << QVector<int>{50000};
        QTest::newRow("16129") << QVector<int>{16129};
        QTest::newRow("mixed") << QVector<int>{7, 16128, 0, 16130, 3, 40000, 1};
    }
    void frameSizeInvariance()
    {
        QFETCH(QVector<int>, frames);
        const std::vector<double> h = noise(256, 6);
        static const std::vector<creal_T> R = responseOfTaps(h);
        const std::vector<double> x = noise(70000, 7);
        static const std::vector<double> whole = runInFrames(&R, x, {70000});
        const std::vector<double> y = runInFrames(&R, x, std::vector<int>(frames.begin(), frames.end()));
        for (size_t i = 0; i < x.size(); ++i)
            QCOMPARE(y[i], whole[i]);
    }

    // The blocks of one step run in parallel; the output does not depend on
    // the number of threads.
    void threadCountInvariance()
    {
        const std::vector<double> h = noise(256, 11);
        const std::vector<creal_T> R = responseOfTaps(h);
        const std::vector<double> x = noise(200000, 12);
        const int before = omp_get_max_threads();
        omp_set_num_threads(1);
        const std::vector<double> serial = runInFrames(&R, x, {200000});
        omp_set_num_threads(4);
        const std::vector<double> parallel = runInFrames(&R, x, {200000});
        omp_set_num_threads(before);
        QVERIFY(serial == parallel);
    }

    void shortStepsAndEmptyInput()
    {
        FrequencyDomainFIRFilter fir;
        const std::vector<double> x = noise(20000, 8);
        std::vector<double> y(20000, 9.0);
        fir.step(x.data(), 100, y.data());
        for (int i = 0; i < 100; ++i)
            QCOMPARE(y[i], 0.0);
        QCOMPARE(fir.engine.inputBuffer.numUnreadSamples(), 100);
        QCOMPARE(fir.engine.outputBuffer.numUnreadSamples(), kLatency - 100);

        // Empty input: nothing moves.
        const double overlapBefore = fir.engine.overlap[254];
        fir.step(x.data(), 0, y.data());
        QCOMPARE(fir.engine.inputBuffer.numUnreadSamples(), 100);
        QCOMPARE(fir.engine.outputBuffer.numUnreadSamples(), kLatency - 100);
        QCOMPARE(fir.engine.overlap[254], overlapBefore);

        // Bringing the buffered count to 16129 computes a block.
        fir.step(x.data() + 100, 16029, y.data() + 100);
        QCOMPARE(fir.engine.inputBuffer.numUnreadSamples(), 0);
        QCOMPARE(fir.engine.outputBuffer.numUnreadSamples(), kLatency);
        QCOMPARE(fir.engine.overlap[254], x[16128]);
    }

    // After a reset the next step starts again with the latency's zeros, and a
    // response changed before that step is the one applied.
    void resetAndNewResponse()
    {
        FrequencyDomainFIRFilter fir;
        const std::vector<double> x = noise(30000, 9);
        std::vector<double> y(30000);
        fir.step(x.data(), 30000, y.data());
        fir.reset();
        std::vector<creal_T> twice(16384, creal_T{2.0, 0.0});
        fir.markResponseChanged();
        fir.setResponse(twice.data());
        fir.step(x.data(), 30000, y.data());
        for (int i = 0; i < kLatency; ++i)
            QCOMPARE(y[i], 0.0);
        for (int i = kLatency; i < 30000; ++i)
            QVERIFY(std::fabs(y[i] - 2.0 * x[i - kLatency]) < 1e-13);

        // Released and stepped again: set up afresh.
        fir.release();
        QCOMPARE(fir.lifecycleState, 2);
        fir.step(x.data(), 30000, y.data());
        QCOMPARE(fir.lifecycleState, 1);
        QCOMPARE(y[kLatency - 1], 0.0);
        QVERIFY(std::fabs(y[kLatency] - 2.0 * x[0]) < 1e-13);
    }

    void recordStep()
    {
        FrequencyDomainFIRFilter fir;
        const int32_T ext[1] = {20000};
        emxArray_real_T *x = emxCreateND_real_T(1, ext);
        const std::vector<double> v = noise(20000, 10);
        std::copy(v.begin(), v.end(), x->data);
        emxArray_real_T *y = nullptr;
        emxInit_real_T(&y, 1);
        fir.step(x, y);
        QCOMPARE(y->size[0], 20000);
        QVERIFY(std::fabs(y->data[kLatency + 5] - v[5]) < 1e-14);
        emxDestroyArray_real_T(x);
        emxFree_real_T(&y);
    }
};

QTEST_GUILESS_MAIN(TstTeskFir)
#include "tst_tesk_fir.moc"
