// Fourier transforms of the prediction library against a plain DFT evaluated
// in long double: radix-2 lengths, Bluestein lengths, the fixed 131072- and
// 16384-point transforms, the twiddle tables and the shifts.
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibNonFinite.h"
#include "PredictionLibrary/fft.h"

#include <QTest>

#include <cmath>
#include <complex>
#include <map>
#include <random>
#include <vector>

namespace {

using cld = std::complex<long double>;

// The unit circle in long double, e^(+i 2 pi m / n) for m = 0 .. n-1.
const std::vector<cld> &unitRoots(int n)
{
    // The table for a length is computed at its first use and kept for the rest of the run.
    // Inserting into a std::map does not move existing entries, so a returned reference stays
    // valid when other lengths are added later.
    static std::map<int, std::vector<cld>> cache;
    auto it = cache.find(n);
    if (it == cache.end()) {
        const long double twoPi = 6.283185307179586476925286766559L;
        std::vector<cld> w(n);
        for (int m = 0; m < n; ++m)
            w[m] = cld(std::cos(twoPi * m / n), std::sin(twoPi * m / n));
        it = cache.emplace(n, std::move(w)).first;
    }
    return it->second;
}

// Plain DFT sum at bin k; sign -1: forward, +1: inverse; scale applied.
cld dftAt(const std::vector<cld> &x, int n, int k, int sign, long double scale)
{
    const std::vector<cld> &w = unitRoots(n);
    cld acc = 0;
    // Input shorter than n counts as padded with zeros, and input longer than n is cut after n
    // samples. The library transforms are held to the same rule.
    const int len = std::min<int>(static_cast<int>(x.size()), n);
    for (int j = 0; j < len; ++j) {
        // The product is formed in 64 bits because j * k reaches about 1.7e10 for n = 131072. The
        // roots repeat every n steps, so the remainder picks the right one: n = 8, j = 5, k = 3
        // gives 15 % 8 = 7.
        const long long m = (static_cast<long long>(j) * k) % n;
        // The table holds the positive exponent; its conjugate gives the forward transform.
        acc += x[j] * (sign > 0 ? w[m] : std::conj(w[m]));
    }
    return acc * scale;
}

std::vector<cld> randomSignal(int len, unsigned seed)
{
    // A fixed seed repeats the same signal on every run of a build, so a failure can be
    // reproduced.
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    std::vector<cld> x(len);
    for (auto &v : x)
        v = cld(d(gen), d(gen));
    return x;
}

emxArray_creal_T *complexColumn(const std::vector<cld> &x)
{
    // One dimension with as many elements as the signal. The caller owns the result and releases
    // it with emxDestroyArray_creal_T.
    const int32_T ext[1] = {static_cast<int32_T>(x.size())};
    emxArray_creal_T *a = emxCreateND_creal_T(1, ext);
    for (size_t i = 0; i < x.size(); ++i)
        a->data[i] = creal_T{static_cast<double>(x[i].real()), static_cast<double>(x[i].imag())};
    return a;
}

emxArray_real_T *rowTeskFft(int n)
{
    // A 1 x n row used for the twiddle tables; the caller must destroy it.
    return emxCreate_real_T(1, n);
}

double distance(const creal_T &a, const cld &b)
{
    // The reference is rounded to double first, so the result is the error against the nearest
    // double values, as an absolute distance in the complex plane.
    return std::hypot(a.re - static_cast<double>(b.real()), a.im - static_cast<double>(b.imag()));
}

} // namespace

// Compares each library transform with dftAt, a direct sum in long double, or with closed-form
// results for simple inputs. The usual path is a seeded random signal copied into an array record,
// twiddle tables built for the transform length, the library call, and the worst distance over the
// checked bins held against a limit. The radix-2 and Bluestein routines take no direction
// argument: the sign of the sine table they receive sets it. Tables must therefore be filled for
// the right length and sign before a transform is called.
class TstTeskFft : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { rt_InitInfAndNaN(sizeof(double)); }

    // Tables match cos and sin to rounding, and the cosine table is the exact
    // mirror of the sine table, because both come from one quarter-wave table.
    void twiddleTables_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("16384") << 16384;
        QTest::newRow("131072") << 131072;
        QTest::newRow("8") << 8;
        QTest::newRow("4") << 4;
    }
    void twiddleTables()
    {
        QFETCH(int, n);
        // A table covers half a turn with both ends included, which makes n / 2 + 1 entries.
        std::vector<double> c(n / 2 + 1), s(n / 2 + 1), cf(n / 2 + 1), sf(n / 2 + 1);
        if (n == 131072)
            generate_twiddle_tables(c.data(), s.data());
        else if (n == 16384)
            b_generate_twiddle_tables(c.data(), s.data());
        else
            fftTwiddleTables(n, true, c.data(), s.data());
        // The second pair is built with the flag off, which flips the sign of the sine and leaves
        // the cosine as it was.
        fftTwiddleTables(n, false, cf.data(), sf.data());
        const long double twoPi = 6.283185307179586476925286766559L;
        for (int k = 0; k <= n / 2; ++k) {
            const long double a = twoPi * k / n;
            // The limit lies just below the double epsilon of about 2.2e-16, so it allows rounding
            // error and little else.
            QVERIFY(std::fabs(c[k] - static_cast<double>(std::cos(a))) < 2e-16);
            QVERIFY(std::fabs(s[k] - static_cast<double>(std::sin(a))) < 2e-16);
            QCOMPARE(cf[k], c[k]);
            QCOMPARE(sf[k], -s[k]);
            // Within the first quarter the sine at k equals the cosine at n / 4 - k. For n = 8,
            // s[1] pairs with c[1] and s[2] with c[0].
            if (k <= n / 4)
                QCOMPARE(s[k], c[n / 4 - k]);
        }
        QCOMPARE(c[0], 1.0);
        QCOMPARE(s[0], 0.0);
        // QCOMPARE's tolerance for doubles is relative, so against 0.0 it accepts only zero. A
        // plain std::cos of pi / 2 in double gives about 6e-17 and would fail here.
        QCOMPARE(c[n / 4], 0.0);
        QCOMPARE(s[n / 4], 1.0);
    }

    // The scaled radix-2 transform in both directions, with inputs that are
    // shorter than, as long as and longer than the transform.
    void radix2_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("len");
        QTest::newRow("n=2") << 2 << 2;
        QTest::newRow("n=4") << 4 << 4;
        QTest::newRow("n=8 padded") << 8 << 5;
        // 100 samples go into a 64-point transform, so the last 36 must have no effect.
        QTest::newRow("n=64 cut") << 64 << 100;
        QTest::newRow("n=1024") << 1024 << 1024;
        QTest::newRow("n=4096 padded") << 4096 << 3000;
    }
    void radix2()
    {
        QFETCH(int, n);
        QFETCH(int, len);
        // The seed depends on n, so rows of different length get different signals.
        const std::vector<cld> x = randomSignal(len, 7u + static_cast<unsigned>(n));
        emxArray_creal_T *in = complexColumn(x);
        for (int direction : {+1, -1}) {
            emxArray_real_T *c = rowTeskFft(n / 2 + 1);
            emxArray_real_T *s = rowTeskFft(n / 2 + 1);
            // This flag alone selects the direction: positive sine for the inverse, negative for
            // the forward transform.
            fftTwiddleTables(n, direction > 0, c->data, s->data);
            emxArray_creal_T *out = nullptr;
            // The output starts empty and the transform sets its extent, as the size check after
            // the call confirms.
            emxInit_creal_T(&out, 1);
            r2br_r2dit_trig(in, n, c, s, out);
            QCOMPARE(out->size[0], n);
            double worst = 0.0;
            for (int k = 0; k < n; ++k)
                worst = std::max(worst, distance(out->data[k], dftAt(x, n, k, direction, 1.0L / n)));
            // Both directions are scaled by 1 / n, so outputs stay at the order of the inputs or
            // below and an absolute limit works for every length in the table.
            QVERIFY2(worst < 1e-15, qPrintable(QString::number(worst)));
            emxFree_creal_T(&out);
            emxDestroyArray_real_T(c);
            emxDestroyArray_real_T(s);
        }
        emxDestroyArray_creal_T(in);
    }

    void radix2SmallestLengths()
    {
        emxArray_real_T *c = rowTeskFft(2);
        emxArray_real_T *s = rowTeskFft(2);
        fftTwiddleTables(2, true, c->data, s->data);
        emxArray_creal_T *out = nullptr;
        emxInit_creal_T(&out, 1);

        emxArray_creal_T *one = complexColumn({cld(3.5, -2.0)});
        // A single sample is its own transform, and the scale 1 / 1 leaves it unchanged. The
        // tables passed in are those for length 2.
        r2br_r2dit_trig(one, 1, c, s, out);
        QCOMPARE(out->size[0], 1);
        QCOMPARE(out->data[0].re, 3.5);
        QCOMPARE(out->data[0].im, -2.0);

        emxArray_creal_T *pair = complexColumn({cld(1, 0), cld(1, 0)});
        // The same output record is used again for a longer result. The scaled sums are (1 + 1) /
        // 2 = 1 and (1 - 1) / 2 = 0.
        r2br_r2dit_trig(pair, 2, c, s, out);
        QCOMPARE(out->data[0].re, 1.0);
        QCOMPARE(out->data[0].im, 0.0);
        QCOMPARE(out->data[1].re, 0.0);
        QCOMPARE(out->data[1].im, 0.0);

        emxDestroyArray_creal_T(one);
        emxDestroyArray_creal_T(pair);
        emxFree_creal_T(&out);
        emxDestroyArray_real_T(c);
        emxDestroyArray_real_T(s);
    }

    // Bluestein's scaled inverse transform for lengths that are not powers of two.
    void bluestein_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("len");
        QTest::newRow("n=3") << 3 << 3;
        QTest::newRow("n=5 padded") << 5 << 2;
        QTest::newRow("n=6") << 6 << 6;
        QTest::newRow("n=7 cut") << 7 << 9;
        QTest::newRow("n=100") << 100 << 100;
        QTest::newRow("n=1000") << 1000 << 1000;
        QTest::newRow("n=2049") << 2049 << 2049;
    }
    void bluestein()
    {
        QFETCH(int, n);
        QFETCH(int, len);
        // Bluestein turns the transform into a convolution, which needs at least 2n - 1 points to
        // avoid wrapping around. The loop takes the next power of two: n = 3 needs 5 and gets 8, n
        // = 2049 needs 4097 and gets 8192.
        int nfft = 1;
        while (nfft < 2 * n - 1)
            nfft *= 2;
        const std::vector<cld> x = randomSignal(len, 99u + static_cast<unsigned>(n));
        emxArray_creal_T *in = complexColumn(x);
        // The tables belong to the inner power-of-two transforms, so their size follows nfft and
        // not n.
        emxArray_real_T *c = rowTeskFft(nfft / 2 + 1);
        emxArray_real_T *s = rowTeskFft(nfft / 2 + 1);
        emxArray_real_T *si = rowTeskFft(nfft / 2 + 1);
        fftTwiddleTables(nfft, false, c->data, s->data);
        // Filling c a second time is harmless because the cosine is the same for both signs. The
        // sines differ, so s keeps the forward table and si the inverse one.
        fftTwiddleTables(nfft, true, c->data, si->data);
        emxArray_creal_T *out = nullptr;
        emxInit_creal_T(&out, 1);
        dobluesteinfft(in, nfft, n, c, s, si, out);
        QCOMPARE(out->size[0], n);
        double worst = 0.0;
        for (int k = 0; k < n; ++k)
            worst = std::max(worst, distance(out->data[k], dftAt(x, n, k, +1, 1.0L / n)));
        // The limit is ten times that of radix2, since the result passes through several inner
        // transforms and chirp products, each adding rounding error.
        QVERIFY2(worst < 1e-14, qPrintable(QString::number(worst)));
        emxFree_creal_T(&out);
        emxDestroyArray_creal_T(in);
        emxDestroyArray_real_T(c);
        emxDestroyArray_real_T(s);
        emxDestroyArray_real_T(si);
    }

    void bluesteinOfUnitVectors()
    {
        // Length 3 needs an inner length of 8, and 8 / 2 + 1 = 5 table entries.
        emxArray_real_T *c = rowTeskFft(5);
        emxArray_real_T *s = rowTeskFft(5);
        emxArray_real_T *si = rowTeskFft(5);
        fftTwiddleTables(8, false, c->data, s->data);
        fftTwiddleTables(8, true, c->data, si->data);
        emxArray_creal_T *out = nullptr;
        emxInit_creal_T(&out, 1);
        emxArray_creal_T *first = complexColumn({1, 0, 0});
        // A one in position 0 has the same transform in every bin, 1 / 3 after scaling, with no
        // imaginary part.
        dobluesteinfft(first, 8, 3, c, s, si, out);
        for (int k = 0; k < 3; ++k) {
            QVERIFY(std::fabs(out->data[k].re - 1.0 / 3.0) < 1e-15);
            QVERIFY(std::fabs(out->data[k].im) < 1e-15);
        }
        emxArray_creal_T *second = complexColumn({0, 1, 0});
        // A one in position 1 yields e^(+i 2 pi k / 3) / 3. Bin 1 is about -0.1667 + 0.2887i, and
        // a transform in the wrong direction would flip the sign of the imaginary part.
        dobluesteinfft(second, 8, 3, c, s, si, out);
        for (int k = 0; k < 3; ++k) {
            const double a = 2.0 * M_PI * k / 3.0;
            QVERIFY(std::fabs(out->data[k].re - std::cos(a) / 3.0) < 1e-15);
            QVERIFY(std::fabs(out->data[k].im - std::sin(a) / 3.0) < 1e-15);
        }
        emxDestroyArray_creal_T(first);
        emxDestroyArray_creal_T(second);
        emxFree_creal_T(&out);
        emxDestroyArray_real_T(c);
        emxDestroyArray_real_T(s);
        emxDestroyArray_real_T(si);
    }

    void ifftOfSingleBins()
    {
        std::vector<creal_T> X(131072, creal_T{0.0, 0.0});
        std::vector<creal_T> y(131072);
        X[0].re = 1.0;
        ifft(X.data(), y.data());
        for (int n = 0; n < 131072; ++n) {
            // 1 / 131072 is 2^-17, which a double holds exactly, so every sample of the constant
            // signal has this value.
            QCOMPARE(y[n].re, 7.62939453125e-06);
            QCOMPARE(y[n].im, 0.0);
        }
        // The spectrum buffer is reused, so bin 0 must be cleared or its constant would be added
        // to the bin 1 wave.
        X[0].re = 0.0;
        X[1].re = 1.0;
        ifft(X.data(), y.data());
        double worst = 0.0;
        for (int n = 0; n < 131072; ++n) {
            const double a = 2.0 * M_PI * n / 131072.0;
            worst = std::max(worst, std::hypot(y[n].re - std::cos(a) / 131072.0,
                                               y[n].im - std::sin(a) / 131072.0));
        }
        // The samples have magnitude 7.6e-6, so this absolute limit is a relative error of about
        // 1.3e-14.
        QVERIFY2(worst < 1e-19, qPrintable(QString::number(worst)));
    }

    // A dense random spectrum, checked at scattered samples against the plain sum.
    void ifftAgainstPlainSum()
    {
        const std::vector<cld> X = randomSignal(131072, 5u);
        std::vector<creal_T> in(131072), y(131072);
        for (int k = 0; k < 131072; ++k)
            in[k] = creal_T{static_cast<double>(X[k].real()), static_cast<double>(X[k].imag())};
        ifft(in.data(), y.data());
        double worst = 0.0;
        // Each reference sample sums 131072 terms, so checking all of them would take about
        // 1.7e10. The chosen indices cover both ends, the quarter point and the neighbours of the
        // midpoint, where errors in combining halves tend to show.
        for (int n : {0, 1, 2, 3, 1000, 32768, 65535, 65536, 65537, 99999, 131071})
            worst = std::max(worst, distance(y[n], dftAt(X, 131072, n, +1, 1.0L / 131072)));
        QVERIFY2(worst < 1e-14, qPrintable(QString::number(worst)));
    }

    void realBlockTransform()
    {
        std::vector<double> c(8193), s(8193);
        // The negative sine makes this the forward transform, matching the sign -1 given to dftAt
        // below.
        fftTwiddleTables(16384, false, c.data(), s.data());
        std::mt19937 gen(3);
        std::uniform_real_distribution<double> d(-1.0, 1.0);

        // 100 samples: the transform of those samples followed by zeros.
        emxArray_real_T *shortBlock = emxCreateND_real_T(1, std::vector<int32_T>{100}.data());
        std::vector<cld> x(100);
        for (int i = 0; i < 100; ++i) {
            shortBlock->data[i] = d(gen);
            x[i] = shortBlock->data[i];
        }
        std::vector<creal_T> Y(16384);
        b_r2br_r2dit_trig(shortBlock, c.data(), s.data(), Y.data());
        double worst = 0.0;
        // The odd stride visits even and odd bins alike, 443 in all. The scale of 1 reflects that
        // this transform, unlike r2br_r2dit_trig, does not divide by its length.
        for (int k = 0; k < 16384; k += 37)
            worst = std::max(worst, distance(Y[k], dftAt(x, 16384, k, -1, 1.0L)));
        QVERIFY2(worst < 1e-13, qPrintable(QString::number(worst)));
        // Real input gives a spectrum in which bin N - k is the conjugate of bin k. The loop
        // starts at 1 because the partner of bin 0 would be index 16384, past the end.
        for (int k = 1; k < 16384; ++k) {
            QVERIFY(std::fabs(Y[16384 - k].re - Y[k].re) < 1e-13);
            QVERIFY(std::fabs(Y[16384 - k].im + Y[k].im) < 1e-13);
        }

        // 20000 samples: only the first 16384 enter.
        const int32_T longExtent[1] = {20000};
        emxArray_real_T *longBlock = emxCreateND_real_T(1, longExtent);
        const int32_T cutExtent[1] = {16384};
        emxArray_real_T *cutBlock = emxCreateND_real_T(1, cutExtent);
        // Both blocks share their first 16384 samples, and the long one goes on with 3616 more. If
        // any of those entered the transform, A and B would differ.
        for (int i = 0; i < 20000; ++i) {
            longBlock->data[i] = d(gen);
            if (i < 16384)
                cutBlock->data[i] = longBlock->data[i];
        }
        std::vector<creal_T> A(16384), B(16384);
        b_r2br_r2dit_trig(longBlock, c.data(), s.data(), A.data());
        b_r2br_r2dit_trig(cutBlock, c.data(), s.data(), B.data());
        for (int k = 0; k < 16384; ++k) {
            QCOMPARE(A[k].re, B[k].re);
            QCOMPARE(A[k].im, B[k].im);
        }
        emxDestroyArray_real_T(shortBlock);
        emxDestroyArray_real_T(longBlock);
        emxDestroyArray_real_T(cutBlock);
    }

    void ifftshiftRotates_data()
    {
        QTest::addColumn<QVector<double>>("in");
        QTest::addColumn<QVector<double>>("out");
        // The element at index n / 2, rounded down, moves to the front: index 2 for five elements.
        // The forward shift would give 4, 5, 1, 2, 3 instead, so the odd rows tell the two apart.
        QTest::newRow("odd") << QVector<double>{1, 2, 3, 4, 5} << QVector<double>{3, 4, 5, 1, 2};
        QTest::newRow("even") << QVector<double>{1, 2, 3, 4} << QVector<double>{3, 4, 1, 2};
        QTest::newRow("single") << QVector<double>{7} << QVector<double>{7};
        QTest::newRow("empty") << QVector<double>{} << QVector<double>{};
        QTest::newRow("three") << QVector<double>{1, 2, 3} << QVector<double>{2, 3, 1};
    }
    void ifftshiftRotates()
    {
        QFETCH(QVector<double>, in);
        QFETCH(QVector<double>, out);
        const int32_T ext[1] = {in.size()};
        emxArray_real_T *x = emxCreateND_real_T(1, ext);
        // For the empty row this copies nothing, so the array's data pointer is never written
        // through.
        std::copy(in.begin(), in.end(), x->data);
        // The shift works in place, so the result is read back from the same record.
        ifftshift(x);
        QCOMPARE(QVector<double>(x->data, x->data + in.size()), out);
        emxDestroyArray_real_T(x);
    }

    void halfSwapTwiceRestores()
    {
        std::vector<double> x(131072);
        // Each element holds its own index, so after a shift its value tells where it came from.
        for (int i = 0; i < 131072; ++i)
            x[i] = i;
        b_ifftshift(x.data());
        QCOMPARE(x[0], 65536.0);
        QCOMPARE(x[65536], 0.0);
        // The last slot now holds the end of the former first half: 131071 - 65536 = 65535.
        QCOMPARE(x[131071], 65535.0);
        // With an even length the shift swaps two equal halves, so a second call undoes the first.
        // For odd lengths this would not hold.
        b_ifftshift(x.data());
        for (int i = 0; i < 131072; ++i)
            QCOMPARE(x[i], double(i));
    }
};

QTEST_GUILESS_MAIN(TstTeskFft)
#include "tst_tesk_fft.moc"
