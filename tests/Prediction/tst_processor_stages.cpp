/*
 * Checks the frequency responses that QelCalculation writes into a QelOutputChannel: parametric
 * sections, shelves, all-passes, five-band shaping, and high- and low-pass filters. A test puts
 * gains, frequencies, Qs or orders on the calculation, or passes them as arguments, runs the
 * calculating method and then reads the matching response vector of the channel. A filled vector
 * holds 512 complex points on a logarithmic axis with 48 points to the octave and 500 Hz at index
 * 256. Expectations are either single figures at chosen frequencies or formulas evaluated over the
 * whole axis. The calculation and channel are set up around each test function and data row, so a
 * test must make its own settings before it calculates.
 */
#include "Prediction/QelCalculation.h"
#include "Prediction/QelPQ44Section.h"
#include "Processor/QelOutputChannel.h"

#include <QTest>

#include <cmath>
#include <complex>
#include <functional>
#include <memory>

using ComplexProcessorStages = std::complex<double>;
// Lets the complex type travel through QVariant, which addColumn and QFETCH need in the all-pass
// rows. It has to stand before the first use of the type as a test column.
Q_DECLARE_METATYPE(ComplexProcessorStages)

// The stage models of a processor output, each checked at axis points
// against its transfer function computed here independently, and against
// the figures the processor shows.
class TestProcessorStages : public QObject
{
    Q_OBJECT

    QelCalculation *calc = nullptr;
    // Owned by the fixture and replaced in init, so response vectors filled by one row are not
    // seen by the next.
    std::unique_ptr<QelOutputChannel> channel;

    // Magnitude as a level: |z| = 2 gives 6.02 dB. A zero response gives minus infinity.
    static double db(ComplexProcessorStages z) { return 20.0 * std::log10(std::abs(z)); }
    // The phase is wrapped to -180 to 180 degrees, so a response close to the negative real axis
    // can come out at either end.
    static double degrees(ComplexProcessorStages z) { return std::atan2(z.imag(), z.real()) * 180.0 / M_PI; }
    // Inverse of frequency = 500 * 2^((i - 256) / 48), rounded to the nearest point: 1000 Hz gives
    // 304 and 62.5 Hz gives 112. Indices 0 to 511 span about 12.4 Hz to 19.9 kHz; a frequency
    // outside that gives an index the responses do not have.
    static int axisIndex(double frequency) { return int(std::lround(256.0 + 48.0 * std::log2(frequency / 500.0))); }
    // The axis value as the calculation stores it. The whole-axis comparisons use it for every
    // stage but the parametric one, whose formula works from the exact power of two.
    double roundedAxis(int i) const { return double(calc->frequencyVector.at(i)); }

    // Butterworth polynomial of order n from its poles: independent of the
    // factor tables the program uses.
    static ComplexProcessorStages butterworth(int n, ComplexProcessorStages s)
    {
        // Starting at one and multiplying by (s - pole) keeps the leading coefficient at 1, and
        // the constant term is 1 as well because the poles lie on the unit circle.
        ComplexProcessorStages value(1.0, 0.0);
        // The angles fall in the left half plane. For n = 2 they are 135 and 225 degrees, which
        // gives s^2 + 1.414 s + 1; for n = 1 the pole is -1, which gives s + 1.
        for (int k = 1; k <= n; ++k)
            value *= s - std::polar(1.0, M_PI * (2 * k + n - 1) / (2.0 * n));
        return value;
    }
    // The normalised variable a 96 kHz bilinear map prewarped at the corner
    // gives at frequency f.
    static ComplexProcessorStages warped(double f, double corner)
    {
        // At f = corner the quotient is 1 and the result is exactly j, so the filter meets its
        // corner without shift. Above it the tangent grows faster than f: with a 1 kHz corner, 16
        // kHz maps to 17.64j instead of 16j. Both frequencies must stay below 48 kHz, where the
        // tangent has its pole.
        return ComplexProcessorStages(0.0, std::tan(M_PI * f / 96000.0) / std::tan(M_PI * corner / 96000.0));
    }

    static void compareAll(const QVector<ComplexProcessorStages> &actual, const std::function<ComplexProcessorStages(int)> &expected,
                           double tolerance = 1e-9)
    {
        // The size is checked before the loop, and a mismatch leaves this function at once, so
        // expected is not asked for points off the axis.
        QCOMPARE(actual.size(), 512);
        for (int i = 0; i < actual.size(); ++i) {
            const ComplexProcessorStages e = expected(i);
            // The tolerance is absolute while the expected magnitude is below 1 and relative above
            // it, so deep stop-band values near zero are not held to a relative error. The first
            // point out of tolerance ends the comparison.
            if (std::abs(actual[i] - e) > tolerance * std::max(1.0, std::abs(e)))
                QFAIL(qPrintable(QString("point %1: (%2, %3) instead of (%4, %5)")
                                     .arg(i).arg(actual[i].real()).arg(actual[i].imag()).arg(e.real()).arg(e.imag())));
        }
    }

    // Figures quoted to two decimals (one of them, 0.42 dB two octaves from a
    // 6 dB section, is 0.4146 computed); the formula comparisons hold the
    // precision, these the agreement with what the processor shows.
    static constexpr double shown = 0.01;

    static void fuzzy(double actual, double expected, double tolerance, const char *what)
    {
        // A failure here returns from fuzzy alone: the calling test is marked as failed but runs
        // on. A NaN in actual also fails, since its comparison is false.
        QVERIFY2(std::fabs(actual - expected) <= tolerance,
                 qPrintable(QString("%1: %2 instead of %3").arg(what).arg(actual, 0, 'f', 4).arg(expected)));
    }

    // The three lists are parallel: entry i of each describes section i, so they need equal
    // lengths. The values are written through the pointers the calculation holds and take effect
    // at the next ComputePQ44 call.
    void setParametric(const QVector<float> &f, const QVector<float> &bw, const QVector<float> &g)
    {
        *calc->parametricFrequencies = f;
        *calc->parametricBandwidths = bw;
        *calc->parametricGains = g;
    }

private slots:
    void init()
    {
        // Qt Test calls init before each test function and again for each of its data rows.
        calc = QelCalculation::GetInstance();
        channel.reset(new QelOutputChannel(true, true, true, true, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    }
    void cleanup()
    {
        // The channel goes first, while the calculation instance still exists. After this calc
        // must not be used until init has fetched it again.
        channel.reset();
        QelCalculation::DeleteCalculationInstance();
    }

    // ---- parametric equaliser

    void parametricFigures_data()
    {
        QTest::addColumn<float>("gain");
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("expectedDb");
        QTest::addColumn<double>("expectedDegrees");
        // Marks rows that have no phase figure; the test recognises it with isnan and then checks
        // the level alone.
        const double nan = std::nan("");
        QTest::newRow("boost centre") << 6.0f << 1000.0 << 6.0 << 0.0;
        // With w0 = 1 the section at w = 0.7071 has a real part of 0.5 and an imaginary part of
        // 0.4945 below and 1.9953 * 0.4945 = 0.9866 above. The quotient is 3.93 dB at 63.12 -
        // 44.68 = 18.44 degrees. On a logarithmic axis the curve is symmetrical about its centre,
        // so half an octave above has the same level and the opposite phase.
        QTest::newRow("boost half octave below") << 6.0f << 500.0 * M_SQRT2 << 3.93 << 18.44;
        QTest::newRow("boost half octave above") << 6.0f << 1000.0 * M_SQRT2 << 3.93 << -18.44;
        QTest::newRow("boost octave below") << 6.0f << 500.0 << 1.85 << nan;
        QTest::newRow("boost octave above") << 6.0f << 2000.0 << 1.85 << nan;
        QTest::newRow("boost two octaves below") << 6.0f << 250.0 << 0.42 << nan;
        QTest::newRow("boost two octaves above") << 6.0f << 4000.0 << 0.42 << nan;
        QTest::newRow("cut centre") << -6.0f << 1000.0 << -6.0 << 0.0;
        // A cut is the reciprocal of the boost, which flips the sign of both level and phase.
        QTest::newRow("cut half octave below") << -6.0f << 500.0 * M_SQRT2 << -3.93 << -18.44;
    }
    void parametricFigures()
    {
        QFETCH(float, gain);
        QFETCH(double, frequency);
        QFETCH(double, expectedDb);
        QFETCH(double, expectedDegrees);
        setParametric({1000.0f}, {1.0f}, {gain});
        // The flag selects the destination: true fills parametricResponse, false fills
        // atmosphericResponse from the same lists.
        calc->ComputePQ44(channel.get(), true);
        const ComplexProcessorStages z = channel->parametricResponse.at(axisIndex(frequency));
        fuzzy(db(z), expectedDb, shown, "dB");
        if (!std::isnan(expectedDegrees))
            fuzzy(degrees(z), expectedDegrees, shown, "degrees");
    }

    // Several sections multiply, at the unrounded axis, with the list values
    // taken in single precision.
    void parametricMatchesPeakingSections()
    {
        // One cut and two boosts with different widths, so both forms of the quotient enter the
        // product. Several values, such as 0.3 and 1234.5 beside 80.5, are kept as floats and
        // widened later, so the expectation carries the same single-precision rounding as the
        // lists.
        const QVector<float> f{80.5f, 1234.5f, 9000.0f};
        const QVector<float> bw{0.3f, 2.0f, 1.1f};
        const QVector<float> g{-9.5f, 4.0f, 12.25f};
        setParametric(f, bw, g);
        calc->ComputePQ44(channel.get(), true);
        compareAll(channel->parametricResponse, [&](int k) {
            // The angular frequency comes from the exact axis formula and not from roundedAxis,
            // because a rounded frequency would shift the expected value beyond the 1e-9
            // tolerance.
            const double w = 2.0 * M_PI * 500.0 * std::pow(2.0, (k - 256) / 48.0);
            ComplexProcessorStages product(1.0, 0.0);
            for (int i = 0; i < 3; ++i) {
                const double w0 = 2.0 * M_PI * double(f[i]);
                const double bandwidth = w0 * double(bw[i]) / 1.43;
                // The magnitude of the gain is used, so a is at least 1 and the sign only decides
                // which way up the quotient stands. For -9.5 dB a is 2.985 and narrow / wide gives
                // the cut.
                const double a = std::pow(10.0, std::fabs(double(g[i])) / 20.0);
                const ComplexProcessorStages wide(w0 * w0 - w * w, a * bandwidth * w);
                const ComplexProcessorStages narrow(w0 * w0 - w * w, bandwidth * w);
                product *= g[i] >= 0 ? wide / narrow : narrow / wide;
            }
            return product;
        });
        QCOMPARE(channel->atmosphericResponse, QVector<ComplexProcessorStages>(512, ComplexProcessorStages(1.0, 0.0))); // untouched
    }

    void parametricCutUndoesBoostAndZeroIsUnity()
    {
        // Equal frequency and bandwidth with +7.5 and -7.5 dB are reciprocal sections whose
        // product is 1. The third section has a = 1 at 0 dB, so its numerator and denominator are
        // equal.
        setParametric({2500.0f, 2500.0f, 300.0f}, {0.7f, 0.7f, 1.0f}, {7.5f, -7.5f, 0.0f});
        calc->ComputePQ44(channel.get(), false);
        compareAll(channel->atmosphericResponse, [](int) { return ComplexProcessorStages(1.0, 0.0); }, 1e-12);
        // This comparison is exact: at 0 dB the single-section function has to return 1 itself,
        // not a value near it.
        QCOMPARE(ComputePQ44WithFrequcies(300.0, 1.0, 0.0, 4567.0), ComplexProcessorStages(1.0, 0.0));
    }

    void parametricWithoutSectionsIsEmpty()
    {
        // With no sections the vector is left empty instead of holding 512 ones, so a reader of
        // these two stages has to check the size before indexing.
        setParametric({}, {}, {});
        calc->ComputePQ44(channel.get(), true);
        QVERIFY(channel->parametricResponse.isEmpty());
        calc->ComputePQ44(channel.get(), false);
        QVERIFY(channel->atmosphericResponse.isEmpty());
    }

    // ---- shelving

    void shelvingFigures_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("expectedDb");
        QTest::addColumn<double>("expectedDegrees");
        const double nan = std::nan("");
        QTest::newRow("62.5 Hz") << 62.5 << 5.30 << nan;
        // At the corner the low-pass share is 1 / (1 + j) = 0.5 - 0.5j. With a low band of 6 dB,
        // or 1.9953, the sum is 1 + 0.9953 * (0.5 - 0.5j) = 1.4976 - 0.4976j, which is 3.96 dB at
        // -18.38 degrees.
        QTest::newRow("125 Hz") << 125.0 << 3.96 << -18.38;
        QTest::newRow("250 Hz") << 250.0 << 2.03 << nan;
        QTest::newRow("1 kHz") << 1000.0 << 0.19 << nan;
        QTest::newRow("8 kHz") << 8000.0 << 0.00 << nan;
    }
    void shelvingFigures()
    {
        QFETCH(double, frequency);
        QFETCH(double, expectedDb);
        QFETCH(double, expectedDegrees);
        // Four band gains go with three crossovers. The upper three bands are all at 0 dB, so
        // their nested sum is 1 and only the 125 Hz crossover shapes the curve.
        calc->shapingGains = {6.0f, 0.0f, 0.0f, 0.0f};
        calc->shapingFrequencies = {125.0f, 1000.0f, 8000.0f};
        calc->CalculateQuorvelFrequencyResponse(channel.get(), true);
        const ComplexProcessorStages z = channel->quorvelResponse.at(axisIndex(frequency));
        fuzzy(db(z), expectedDb, shown, "dB");
        if (!std::isnan(expectedDegrees))
            fuzzy(degrees(z), expectedDegrees, shown, "degrees");
    }

    void shelvingMatchesCrossovers()
    {
        const QVector<float> g{-3.0f, 4.5f, -8.0f, 2.0f};
        const QVector<float> fc{90.0f, 700.0f, 5000.0f};
        calc->shapingGains = g;
        calc->shapingFrequencies = fc;
        // Here false sends the result to arrayCorrectionResponse, while true sends it to
        // quorvelResponse.
        calc->CalculateQuorvelFrequencyResponse(channel.get(), false);
        compareAll(channel->arrayCorrectionResponse, [&](int k) {
            const ComplexProcessorStages s(0.0, 2.0 * M_PI * roundedAxis(k));
            // Starts with the top band, which has no crossover above it.
            ComplexProcessorStages value = std::pow(10.0, g[3] / 20.0);
            for (int i = 2; i >= 0; --i) { // nest from the top band down
                const ComplexProcessorStages low = 1.0 / (1.0 + s / (2.0 * M_PI * double(fc[i])));
                // The low-pass share and its complement add to exactly one, so each step blends
                // band i with the sum of the bands above it. Far below fc[i] the result tends to
                // the gain of band i, far above it to the nested value.
                value = std::pow(10.0, g[i] / 20.0) * low + (1.0 - low) * value;
            }
            return value;
        });
        // The stage that was not selected must still hold its initial 512 ones.
        QCOMPARE(channel->quorvelResponse, QVector<ComplexProcessorStages>(512, ComplexProcessorStages(1.0, 0.0)));

        // With equal gains the two shares recombine to 1 whatever the crossovers are; the
        // frequencies set above stay in force.
        calc->shapingGains = {0.0f, 0.0f, 0.0f, 0.0f};
        calc->CalculateQuorvelFrequencyResponse(channel.get(), true);
        compareAll(channel->quorvelResponse, [](int) { return ComplexProcessorStages(1.0, 0.0); }, 1e-14);
    }

    // ---- all-pass

    void allPassFigures_data()
    {
        QTest::addColumn<float>("centre");
        QTest::addColumn<float>("q");
        QTest::addColumn<double>("frequency");
        QTest::addColumn<ComplexProcessorStages>("expected");
        // With w0 = 1, w = 0.5 and Q = 1 the quotient is (0.75 - 0.5j) / (0.75 + 0.5j) = 0.3846 -
        // 0.9231j. The rows give four decimals, hence the 1e-4 tolerance in the test.
        QTest::newRow("125 Hz below") << 125.0f << 1.0f << 62.5 << ComplexProcessorStages(0.3846, -0.9231);
        QTest::newRow("125 Hz at centre") << 125.0f << 1.0f << 125.0 << ComplexProcessorStages(-1.0, 0.0);
        QTest::newRow("1 kHz Q 0.5 above") << 1000.0f << 0.5f << 4000.0 << ComplexProcessorStages(0.5571, 0.8304);
        QTest::newRow("500 Hz Q 2 below") << 500.0f << 2.0f << 250.0 << ComplexProcessorStages(0.8, -0.6);
    }
    void allPassFigures()
    {
        QFETCH(float, centre);
        QFETCH(float, q);
        QFETCH(double, frequency);
        QFETCH(ComplexProcessorStages, expected);
        // The flag has to be set before the call, since without it the all-pass stages come out as
        // unity.
        calc->allPassResponsesEnabled = true;
        calc->CalculateVRSKAllPassFilterFrequencyResponse(channel.get(), &centre, &q);
        const ComplexProcessorStages z = channel->vrskAllPassResponse.at(axisIndex(frequency));
        QVERIFY2(std::abs(z - expected) < 1e-4, qPrintable(QString("%1 %2").arg(z.real()).arg(z.imag())));
    }

    void allPassMatchesAnalogue()
    {
        calc->allPassResponsesEnabled = true;
        // Numerator and denominator are complex conjugates, so the magnitude is 1 at any frequency
        // and only the phase turns: 0 far below the centre, -180 degrees at it, and towards -360
        // far above.
        auto analogue = [&](double centre, double q, int k) {
            const double w = 2.0 * M_PI * roundedAxis(k), w0 = 2.0 * M_PI * centre;
            return ComplexProcessorStages(w0 * w0 - w * w, -w0 * w / q) / ComplexProcessorStages(w0 * w0 - w * w, w0 * w / q);
        };
        // The delay-integration defaults: fourteen sections at Q 1.
        calc->CalculateOrbelAllPassFilterFrequencyResponse(channel.get());
        compareAll(channel->delayIntegrationAllPassResponse, [&](int k) {
            ComplexProcessorStages product(1.0, 0.0);
            for (float f : {32, 64, 128, 256, 362, 512, 724, 1024, 1448, 2048, 2806, 4096, 5793, 400})
                product *= analogue(f, 1.0, k);
            return product;
        });
        // Both maps use the same keys, and key 1 is left out on purpose of the row: two sections
        // with a gap between them must give the product of just those two.
        calc->outputAllPassFrequencies = {{0, 300.0f}, {2, 3000.0f}};
        calc->outputAllPassQs = {{0, 0.7f}, {2, 3.5f}};
        calc->CalculateOrbelNewAllPassFilterFrequencyResponse(channel.get());
        compareAll(channel->allPassResponse,
                   [&](int k) { return analogue(300.0f, 0.7f, k) * analogue(3000.0f, 3.5f, k); });
        // Checks the magnitude on its own and far more tightly than the 1e-9 comparison above.
        for (const ComplexProcessorStages &z : channel->allPassResponse)
            QVERIFY(std::fabs(std::abs(z) - 1.0) < 1e-12);

        float centre = 500.0f, q = 2.0f;
        calc->CalculateVRSKAllPassFilterFrequencyResponse(channel.get(), &centre, &q);
        // At 32 times the centre with Q 2 the phase is -358.21 degrees, which atan2 reports as
        // 1.79.
        fuzzy(degrees(channel->vrskAllPassResponse.at(axisIndex(16000.0))), 1.79, shown, "degrees at 16 kHz");
    }

    void allPassUnityCases()
    {
        calc->allPassResponsesEnabled = true;
        calc->outputAllPassFrequencies.clear();
        calc->outputAllPassQs.clear();
        // Emptied first, so the 512 ones must have been written by the call and not left from the
        // channel's initial state.
        channel->allPassResponse.clear();
        calc->CalculateOrbelNewAllPassFilterFrequencyResponse(channel.get());
        QCOMPARE(channel->allPassResponse, QVector<ComplexProcessorStages>(512, ComplexProcessorStages(1.0, 0.0)));

        // With the flag off, sections that are set must have no effect.
        calc->allPassResponsesEnabled = false;
        calc->outputAllPassFrequencies = {{0, 300.0f}};
        calc->outputAllPassQs = {{0, 0.7f}};
        float centre = 500.0f, q = 2.0f;
        // Fills the three stages with a wrong value and a wrong length; a call that returned
        // without writing would leave them so and fail the comparison.
        for (QVector<ComplexProcessorStages> *stage : {&channel->allPassResponse, &channel->delayIntegrationAllPassResponse,
                                        &channel->vrskAllPassResponse})
            stage->fill(ComplexProcessorStages(0.5, 0.5), 3);
        calc->CalculateOrbelAllPassFilterFrequencyResponse(channel.get());
        calc->CalculateOrbelNewAllPassFilterFrequencyResponse(channel.get());
        calc->CalculateVRSKAllPassFilterFrequencyResponse(channel.get(), &centre, &q);
        const QVector<ComplexProcessorStages> unity(512, ComplexProcessorStages(1.0, 0.0));
        QCOMPARE(channel->allPassResponse, unity);
        QCOMPARE(channel->delayIntegrationAllPassResponse, unity);
        QCOMPARE(channel->vrskAllPassResponse, unity);
    }

    // ---- five-band shaping

    void shapingMatchesWarpedTransitions_data()
    {
        QTest::addColumn<QVector<float>>("gains");
        QTest::addColumn<QVector<float>>("frequencies");
        QTest::addColumn<QVector<int>>("orders");
        // The steps are +9, +6, -8 and -5 dB at the four crossovers. The second row steps the
        // other way at each crossover, so the two rows together cover a rise and a fall at all
        // four.
        QTest::newRow("rise and fall") << QVector<float>{-6, 3, 9, 1, -4} << QVector<float>{80, 400, 2500, 12000}
                                       << QVector<int>{1, 2, 3, 4};
        QTest::newRow("fall and rise, high orders") << QVector<float>{10, 2, -5, 0, 8}
                                                    << QVector<float>{150, 700, 3000, 9000}
                                                    << QVector<int>{8, 5, 6, 6};
    }
    void shapingMatchesWarpedTransitions()
    {
        QFETCH(QVector<float>, gains);
        QFETCH(QVector<float>, frequencies);
        QFETCH(QVector<int>, orders);
        calc->ystrelGains = gains;
        calc->ystrelFrequencies = frequencies;
        calc->ystrelSlopes = orders;
        calc->CalculateYstrelFrequencyResponse(channel.get());
        compareAll(channel->ystrelResponse, [&](int k) {
            // The lowest band sets the level, and the transitions then multiply it by the ratio of
            // neighbouring bands until the top band is reached.
            ComplexProcessorStages value = std::pow(10.0, gains[0] / 20.0);
            for (int x = 0; x < 4; ++x) {
                // Amplitude ratio across this crossover, above 1 for a rise: from -6 to 3 dB it is
                // 2.818.
                const double rho = std::pow(10.0, (gains[x + 1] - gains[x]) / 20.0);
                const int n = orders[x];
                const ComplexProcessorStages s = warped(roundedAxis(k), frequencies[x]);
                // Crossovers 1 and 3 move their second corner below the crossover frequency,
                // crossovers 2 and 4 above it.
                const bool movingBelow = x % 2 == 0;
                // One set of corners stays at the crossover, the poles or the zeros; the other
                // moves by rho^(1/n). The choice keeps the moving set on the side given by
                // movingBelow. For rho = 2.818 and n = 1 at 80 Hz the poles stay and the zeros
                // move down to about 28 Hz.
                const bool polesFixed = movingBelow ? rho >= 1.0 : rho <= 1.0;
                // Both forms tend to 1 far below the crossover and to rho far above, because the
                // factor rho^(1/n) is raised to the power n by the leading term.
                value *= polesFixed ? butterworth(n, std::pow(rho, 1.0 / n) * s) / butterworth(n, s)
                                    : butterworth(n, s) / butterworth(n, std::pow(rho, -1.0 / n) * s);
            }
            return value;
        });
    }

    void shapingFlat_data()
    {
        QTest::addColumn<float>("gain");
        QTest::newRow("0 dB") << 0.0f;
        QTest::newRow("+7.5 dB") << 7.5f;
        QTest::newRow("-12 dB") << -12.0f;
    }
    void shapingFlat()
    {
        QFETCH(float, gain);
        // Equal bands make every rho equal to 1, so the polynomials cancel and the orders and
        // frequencies no longer matter.
        calc->ystrelGains = QVector<float>(5, gain);
        calc->ystrelFrequencies = {100, 1000, 5000, 10000};
        calc->ystrelSlopes = {3, 8, 5, 2};
        calc->CalculateYstrelFrequencyResponse(channel.get());
        const ComplexProcessorStages level(std::pow(10.0, gain / 20.0), 0.0);
        compareAll(channel->ystrelResponse, [&](int) { return level; }, 1e-12);
    }

    // One active transition with its crossover on an axis point.
    void shapingSingleTransition_data()
    {
        QTest::addColumn<int>("crossover");
        QTest::addColumn<int>("order");
        QTest::addColumn<float>("step");
        // Gives 4 crossovers * 8 orders * 2 directions = 64 rows.
        for (int x = 0; x < 4; ++x)
            for (int n = 1; n <= 8; ++n)
                for (float step : {12.0f, -12.0f})
                    QTest::addRow("crossover %d order %d step %+g", x + 1, n, double(step)) << x << n << step;
    }
    void shapingSingleTransition()
    {
        QFETCH(int, crossover);
        QFETCH(int, order);
        QFETCH(float, step);
        // Bands up to the crossover stay at 2 dB and those above it go to 14 or -10 dB, so the
        // other three crossovers see no step.
        QVector<float> gains(5, 2.0f);
        for (int i = crossover + 1; i < 5; ++i)
            gains[i] += step;
        calc->ystrelGains = gains;
        calc->ystrelFrequencies = {250, 500, 1000, 2000};
        // 1000 Hz lies exactly on axis point 304. The list may end up out of ascending order, as
        // in 1000, 500, 1000, 2000, which does no harm because the transitions without a step are
        // unity.
        calc->ystrelFrequencies[crossover] = 1000.0f;
        calc->ystrelSlopes = {order, order, order, order};
        calc->CalculateYstrelFrequencyResponse(channel.get());
        const double rho = std::pow(10.0, step / 20.0);
        const bool below = crossover % 2 == 0;
        // Poles at the crossover give (1 + rho^2) / 2, zeros there 2 / (1 + rho^-2).
        const bool polesFixed = below ? rho >= 1.0 : rho <= 1.0;
        // At the crossover s = j, where the squared polynomial is 2 for the fixed set and 1 +
        // rho^2 or 1 + rho^-2 for the moving one. The order drops out, so one figure serves orders
        // 1 to 8. For +12 dB rho^2 is 15.85: 10 log10(16.85 / 2) = 9.26 dB with the moving corner
        // below, and 10 log10(2 / 1.063) = 2.74 dB with it above.
        const double rise = polesFixed ? 10.0 * std::log10((1.0 + rho * rho) / 2.0)
                                       : 10.0 * std::log10(2.0 / (1.0 + 1.0 / (rho * rho)));
        // Subtracts the 2 dB of the lower band, leaving only the part of the step reached at the
        // crossover.
        fuzzy(db(channel->ystrelResponse.at(axisIndex(1000.0))) - 2.0, rise, 1e-6, "dB above the lower band");
        const double figure = below ? 9.26 : 2.74;
        fuzzy(std::fabs(rise), figure, shown, "shown figure");
        QVERIFY((rise > 0) == (step > 0));
    }

    void shapingUpperCrossoversStopAtOrderSix()
    {
        // Neighbouring bands all differ, so a change of order at any crossover would show in the
        // response.
        calc->ystrelGains = {0, 3, -6, 6, -3};
        calc->ystrelFrequencies = {100, 800, 3000, 10000};
        calc->ystrelSlopes = {2, 2, 6, 6};
        calc->CalculateYstrelFrequencyResponse(channel.get());
        // Keeps the values for order 6; the vector in the channel is overwritten by the next call.
        const QVector<ComplexProcessorStages> sixth = channel->ystrelResponse;
        for (int n : {7, 8}) {
            calc->ystrelSlopes = {2, 2, n, n};
            calc->CalculateYstrelFrequencyResponse(channel.get());
            // An exact comparison: orders 7 and 8 at crossovers 3 and 4 must give the same numbers
            // as order 6.
            QCOMPARE(channel->ystrelResponse, sixth);
        }
        calc->ystrelSlopes = {7, 2, 6, 6}; // the lower crossovers do take orders 7 and 8
        calc->CalculateYstrelFrequencyResponse(channel.get());
        QVERIFY(channel->ystrelResponse != sixth);
    }

    // ---- high- and low-pass

    void butterworthTypesMatchWarpedPrototype_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("highPass");
        QTest::addColumn<bool>("squared");
        for (int n = 1; n <= 8; ++n) {
            // Relies on the enumerators for orders 1 to 8 having consecutive values in both
            // families; inserting one between them would pair types with wrong orders.
            QTest::addRow("low-pass Butterworth %d", n) << int(QEL_LOW_PASS_BUTTERWORTH_6) + n - 1 << n << false << false;
            QTest::addRow("high-pass Butterworth %d", n) << int(QEL_HIGH_PASS_BUTTERWORTH_6) + n - 1 << n << true << false;
        }
        // A Linkwitz-Riley filter is a Butterworth filter applied twice, so its row carries half
        // the total order and is squared in the test: LR24 is order 2 squared.
        QTest::newRow("low-pass LR12") << int(QEL_LOW_PASS_LINKWITZ_RILEY_12) << 1 << false << true;
        QTest::newRow("low-pass LR24") << int(QEL_LOW_PASS_LINKWITZ_RILEY_24) << 2 << false << true;
        QTest::newRow("high-pass LR12") << int(QEL_HIGH_PASS_LINKWITZ_RILEY_12) << 1 << true << true;
        QTest::newRow("high-pass LR24") << int(QEL_HIGH_PASS_LINKWITZ_RILEY_24) << 2 << true << true;
    }
    void butterworthTypesMatchWarpedPrototype()
    {
        QFETCH(int, type);
        QFETCH(int, order);
        QFETCH(bool, highPass);
        QFETCH(bool, squared);
        const double corner = 1000.0;
        auto filterType = QelHighLowPassFilterTypeEnum(type);
        // Both stages start at 0.25, a value the filter does not give over the whole axis, so the
        // test can tell which of them the call wrote.
        channel->highPassResponse.fill(ComplexProcessorStages(0.25, 0.0), 512);
        channel->lowPassResponse.fill(ComplexProcessorStages(0.25, 0.0), 512);
        calc->CalculateHighLowPassFrequencyResponse(corner, filterType, channel.get());
        const QVector<ComplexProcessorStages> &stage = highPass ? channel->highPassResponse : channel->lowPassResponse;
        const QVector<ComplexProcessorStages> &other = highPass ? channel->lowPassResponse : channel->highPassResponse;
        QCOMPARE(other, QVector<ComplexProcessorStages>(512, ComplexProcessorStages(0.25, 0.0)));
        compareAll(stage, [&](int k) {
            const ComplexProcessorStages s = warped(roundedAxis(k), corner);
            // The high-pass has the same denominator as the low-pass with s^n on top. At the
            // corner |s| = 1, so both have the magnitude 1 / 1.414.
            ComplexProcessorStages h = (highPass ? std::pow(s, order) : ComplexProcessorStages(1.0, 0.0)) / butterworth(order, s);
            return squared ? h * h : h;
        });
        // At the corner: -3.01 dB for Butterworth, -6.02 dB for Linkwitz-Riley.
        fuzzy(db(stage.at(axisIndex(corner))), squared ? -6.02 : -3.01, shown, "dB at the corner");
    }

    void cornerPhases_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("expectedDegrees");
        QTest::newRow("low-pass Butterworth 12") << int(QEL_LOW_PASS_BUTTERWORTH_12) << -90.0;
        QTest::newRow("low-pass LR24") << int(QEL_LOW_PASS_LINKWITZ_RILEY_24) << 180.0;
        QTest::newRow("high-pass Butterworth 12") << int(QEL_HIGH_PASS_BUTTERWORTH_12) << 90.0;
        QTest::newRow("high-pass Butterworth 6") << int(QEL_HIGH_PASS_BUTTERWORTH_6) << 45.0;
    }
    void cornerPhases()
    {
        QFETCH(int, type);
        QFETCH(double, expectedDegrees);
        auto filterType = QelHighLowPassFilterTypeEnum(type);
        calc->CalculateHighLowPassFrequencyResponse(1000.0, filterType, channel.get());
        // Tells the families apart by enumerator value, so the high-pass types must all be
        // numbered from QEL_HIGH_PASS_2ND_ORDER upwards and the low-pass types below it.
        const QVector<ComplexProcessorStages> &stage = type >= QEL_HIGH_PASS_2ND_ORDER ? channel->highPassResponse : channel->lowPassResponse;
        double phase = degrees(stage.at(axisIndex(1000.0)));
        // Rounding in the tiny imaginary part decides whether atan2 gives 180 or -180, so the sign
        // is dropped for this row only.
        if (expectedDegrees == 180.0)
            phase = std::fabs(phase);
        fuzzy(phase, expectedDegrees, 1e-6, "degrees");
    }

    void filterFigures_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("corner");
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("expectedDb");
        QTest::newRow("BW12 LP 500") << int(QEL_LOW_PASS_BUTTERWORTH_12) << 1000.0 << 500.0 << -0.26;
        QTest::newRow("BW12 LP 2k") << int(QEL_LOW_PASS_BUTTERWORTH_12) << 1000.0 << 2000.0 << -12.32;
        QTest::newRow("BW12 LP 4k") << int(QEL_LOW_PASS_BUTTERWORTH_12) << 1000.0 << 4000.0 << -24.19;
        QTest::newRow("BW12 LP 8k") << int(QEL_LOW_PASS_BUTTERWORTH_12) << 1000.0 << 8000.0 << -36.52;
        // The bilinear map steepens the curve near the top of the axis: 16 kHz maps to 17.64 times
        // the corner, giving -49.86 dB where the analogue filter would give -48.16 dB.
        QTest::newRow("BW12 LP 16k") << int(QEL_LOW_PASS_BUTTERWORTH_12) << 1000.0 << 16000.0 << -49.86;
        QTest::newRow("B 62.5") << int(QEL_HIGH_PASS_2ND_ORDER) << 125.0 << 62.5 << -11.44;
        QTest::newRow("B 125") << int(QEL_HIGH_PASS_2ND_ORDER) << 125.0 << 125.0 << -0.92;
        QTest::newRow("B 250") << int(QEL_HIGH_PASS_2ND_ORDER) << 125.0 << 250.0 << 0.60;
        QTest::newRow("B 500") << int(QEL_HIGH_PASS_2ND_ORDER) << 125.0 << 500.0 << 0.20;
        QTest::newRow("C 62.5") << int(QEL_HIGH_PASS_ELLIPTICAL) << 125.0 << 62.5 << -15.60;
        QTest::newRow("C 125") << int(QEL_HIGH_PASS_ELLIPTICAL) << 125.0 << 125.0 << -1.82;
        QTest::newRow("C 250") << int(QEL_HIGH_PASS_ELLIPTICAL) << 125.0 << 250.0 << 0.38;
        QTest::newRow("C 40.5") << int(QEL_HIGH_PASS_ELLIPTICAL) << 125.0 << 40.5 << -27.96;
        QTest::newRow("C 41.1") << int(QEL_HIGH_PASS_ELLIPTICAL) << 125.0 << 41.1 << -27.83;
        QTest::newRow("A 62.5") << int(QEL_LOW_PASS) << 125.0 << 62.5 << 0.30;
        QTest::newRow("A 125") << int(QEL_LOW_PASS) << 125.0 << 125.0 << -2.15;
        QTest::newRow("A 250") << int(QEL_LOW_PASS) << 125.0 << 250.0 << -16.78;
        QTest::newRow("A 500") << int(QEL_LOW_PASS) << 125.0 << 500.0 << -28.76;
        QTest::newRow("A 500 at 500") << int(QEL_LOW_PASS) << 500.0 << 500.0 << -2.35;
        QTest::newRow("A 500 at 1k") << int(QEL_LOW_PASS) << 500.0 << 1000.0 << -17.40;
    }
    void filterFigures()
    {
        QFETCH(int, type);
        QFETCH(double, corner);
        QFETCH(double, frequency);
        QFETCH(double, expectedDb);
        auto filterType = QelHighLowPassFilterTypeEnum(type);
        calc->CalculateHighLowPassFrequencyResponse(corner, filterType, channel.get());
        const QVector<ComplexProcessorStages> &stage = type >= QEL_HIGH_PASS_2ND_ORDER ? channel->highPassResponse : channel->lowPassResponse;
        // The axis points nearest the figures' frequencies (40.5 and 41.1 Hz are two of them).
        int index = 0;
        // Searches the stored axis instead of computing an index, because 40.5 and 41.1 Hz are
        // neighbouring rounded points. On a tie the lower index stays.
        for (int i = 1; i < 512; ++i)
            if (std::fabs(roundedAxis(i) - frequency) < std::fabs(roundedAxis(index) - frequency))
                index = i;
        fuzzy(db(stage.at(index)), expectedDb, shown, "dB");
    }

    void qualityModelsMatchFormulas()
    {
        const double fc = 300.0, w0 = 2.0 * M_PI * fc;
        // Both second-order models share this denominator. At the corner the two 0.9 terms cancel
        // and only w0 * s is left, so the high-pass has the magnitude 0.9, or -0.92 dB.
        auto denominator = [&](ComplexProcessorStages s) { return 0.9 * s * s + w0 * s + 0.9 * w0 * w0; };
        auto b = QelHighLowPassFilterTypeEnum(QEL_HIGH_PASS_2ND_ORDER);
        calc->CalculateHighLowPassFrequencyResponse(fc, b, channel.get());
        compareAll(channel->highPassResponse, [&](int k) {
            const ComplexProcessorStages s(0.0, 2.0 * M_PI * roundedAxis(k));
            return 0.9 * s * s / denominator(s);
        });
        auto a = QelHighLowPassFilterTypeEnum(QEL_LOW_PASS);
        calc->CalculateHighLowPassFrequencyResponse(fc, a, channel.get());
        compareAll(channel->lowPassResponse, [&](int k) {
            const ComplexProcessorStages s(0.0, 2.0 * M_PI * roundedAxis(k));
            // j is a real angular frequency here, not the imaginary unit. For a 300 Hz corner the
            // pole lies at 838.125 Hz.
            const double j = 2.0 * M_PI * 2.79375 * fc; // above 160 Hz the extra pole follows the corner
            return (0.0963 * s * s + 0.107 * w0 * s + 0.9 * w0 * w0) / denominator(s) * j / (s + j);
        });
        // The two branches of the extra pole meet at 160 Hz.
        QVERIFY(std::fabs(2.0 * M_PI * 2.79375 * 160.0 - 2808.583832309275) < 1e-9);
    }

    void unknownTypeIsUnity()
    {
        // A value without a filter model yields unity in the high-pass stage. Clearing that stage
        // first makes sure the ones come from the call.
        auto type = QelHighLowPassFilterTypeEnum(23);
        channel->highPassResponse.clear();
        calc->CalculateHighLowPassFrequencyResponse(1000.0, type, channel.get());
        QCOMPARE(channel->highPassResponse, QVector<ComplexProcessorStages>(512, ComplexProcessorStages(1.0, 0.0)));
    }
};

// Runs the slots with a core application, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestProcessorStages)
#include "tst_processor_stages.moc"
