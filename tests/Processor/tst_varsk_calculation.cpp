// The low-mid steering calculation of one row: the worked Beam Spread and
// Steer Up rows, the boundary limits (inclusive, and the lists they leave
// untouched), odd counts with two elements per output, unknown product types
// and the Steer Up start index.
#include "Processor/QelVarskCalculation.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(QelVarskRowInput)

namespace {

// A table whose second type is exactly 0.4 m high, as in the worked rows;
// the first entry is the fallback for unknown types.
QelVarskCalculation::WidthTable VarskCalcTestWidths()
{
    return {{QStringLiteral("Tall"), 0.52546f}, {QStringLiteral("Forty"), 0.4f}, {QStringLiteral("Short"), 0.21824f}};
}

QelVarskRowInput VarskCalcRow(int count, int perOutput, const QString &type, const QString &control, float splay)
{
    QelVarskRowInput row;
    row.elementCount = count;
    row.elementsPerOutput = perOutput;
    row.productType = type;
    row.controlType = control;
    row.splay = splay;
    return row;
}

void VarskCalcCompareHz(const QList<float> &actual, const QList<float> &expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        if (std::abs(actual.at(i) - expected.at(i)) > 0.006f)
            QFAIL(qPrintable(QStringLiteral("entry %1: %2 Hz, expected %3 Hz")
                                 .arg(i).arg(double(actual.at(i)), 0, 'f', 4).arg(double(expected.at(i)), 0, 'f', 2)));
    }
}

} // namespace

class TestVarskCalculation : public QObject
{
    Q_OBJECT

private slots:
    void beamSpreadWorkedRow();
    void steerUpWorkedRow();
    void boundaryErrorsKeepTheLastResult_data();
    void boundaryErrorsKeepTheLastResult();
    void boundaryLimitsAreInclusive_data();
    void boundaryLimitsAreInclusive();
    void oddCountWithTwoPerOutput();
    void unknownProductTypeTakesTheFirstWidth_data();
    void unknownProductTypeTakesTheFirstWidth();
    void steerUpStartIndex_data();
    void steerUpStartIndex();
    void splayPastNinetyDegrees();
    void averageCountsMissingEntriesAsZero();
};

void TestVarskCalculation::beamSpreadWorkedRow()
{
    QelVarskCalculation calc(VarskCalcTestWidths());
    const QelVarskOutcome outcome = calc.Calculate(VarskCalcRow(12, 1, "Forty", "Beam Spread", 15.0f));
    QVERIFY(!outcome.error);
    QVERIFY(!calc.errorOccurred());
    QVERIFY(std::abs(calc.GetRadiusOfCurvature(4.4f, 15.0f, false) - 16.414f) < 0.001f);
    QVERIFY(std::abs(calc.GetMaintenanceFrequency(15.0f, 4.8f, false) - 556.17f) < 0.01f);
    QCOMPARE(calc.distanceFromArrayTop().size(), 12);
    QCOMPARE(calc.distanceFromArrayCenter().first(), 2.2f);
    // Outer outputs about 0.4269 ms, centre outputs about 0.0035 ms.
    QVERIFY(std::abs(calc.delays().first() * 1000.0f - 0.4269f) < 0.00005f);
    QVERIFY(std::abs(calc.delays().last() * 1000.0f - 0.4269f) < 0.00005f);
    QVERIFY(std::abs(calc.delays().at(5) * 1000.0f - 0.0035f) < 0.00005f);
    VarskCalcCompareHz(outcome.frequencies, {377.11f, 421.87f, 466.28f, 506.32f, 537.13f, 553.99f,
                                             553.99f, 537.13f, 506.32f, 466.28f, 421.87f, 377.11f});
    QCOMPARE(calc.frequencies(), outcome.frequencies);
    QVERIFY(std::abs(calc.GetAverageFrequency(12) - 477.12f) < 0.01f);
}

void TestVarskCalculation::steerUpWorkedRow()
{
    QelVarskCalculation calc(VarskCalcTestWidths());
    const QelVarskOutcome outcome = calc.Calculate(VarskCalcRow(12, 1, "Forty", "Steer Up", 20.0f));
    QVERIFY(!outcome.error);
    // Half the splay in the radius, the full splay in the boundary frequency.
    QVERIFY(std::abs(calc.GetRadiusOfCurvature(4.4f, 20.0f, true) - 24.944f) < 0.001f);
    QVERIFY(std::abs(calc.GetMaintenanceFrequency(20.0f, 4.8f, true) - 834.26f) < 0.01f);
    QCOMPARE(calc.distanceFromArrayTop().size(), 48);
    QCOMPARE(calc.delaysPlusMaintenance().size(), 48);
    QList<float> expected = {274.33f, 308.54f, 348.10f, 393.65f, 445.58f, 503.84f, 567.56f, 634.54f, 700.76f,
                             760.33f, 806.04f, 831.03f, 831.03f, 806.04f, 760.33f, 700.76f, 634.54f, 567.56f};
    while (expected.size() < 48)
        expected.append(0.0f);
    VarskCalcCompareHz(outcome.frequencies, expected);
}

void TestVarskCalculation::boundaryErrorsKeepTheLastResult_data()
{
    QTest::addColumn<QelVarskRowInput>("row");
    QTest::addColumn<QString>("text");
    QTest::newRow("8 elements at 10 degrees, about 1251.4 Hz")
        << VarskCalcRow(8, 1, "Forty", "Beam Spread", 10.0f) << "ERROR! Boundary Limit frequency too high";
    QTest::newRow("32 tall elements at 99 degrees")
        << VarskCalcRow(32, 1, "Tall", "Beam Spread", 99.0f) << "ERROR! Boundary Limit frequency too low";
    QTest::newRow("steer up, 8 short elements at 10 degrees")
        << VarskCalcRow(8, 1, "Short", "Steer Up", 10.0f) << "ERROR! Boundary Limit frequency too high";
}

void TestVarskCalculation::boundaryErrorsKeepTheLastResult()
{
    QFETCH(QelVarskRowInput, row);
    QFETCH(QString, text);
    QelVarskCalculation calc(VarskCalcTestWidths());
    const QelVarskOutcome good = calc.Calculate(VarskCalcRow(12, 1, "Forty", "Beam Spread", 15.0f));
    QVERIFY(!good.error);
    const QList<float> plusBefore = calc.delaysPlusMaintenance();
    const QList<float> resultBefore = calc.frequencies();

    const QelVarskOutcome bad = calc.Calculate(row);
    QVERIFY(bad.error);
    QVERIFY(calc.errorOccurred());
    QCOMPARE(bad.errorText, text);
    QVERIFY(bad.frequencies.isEmpty());
    QCOMPARE(calc.delaysPlusMaintenance(), plusBefore);
    QCOMPARE(calc.frequencies(), resultBefore);

    // The flag reflects the last calculation only.
    QVERIFY(!calc.Calculate(VarskCalcRow(12, 1, "Forty", "Beam Spread", 15.0f)).error);
    QVERIFY(!calc.errorOccurred());
}

void TestVarskCalculation::boundaryLimitsAreInclusive_data()
{
    QTest::addColumn<float>("limit");
    QTest::addColumn<bool>("steerUp");
    QTest::newRow("70 Hz, beam spread") << 70.0f << false;
    QTest::newRow("1000 Hz, beam spread") << 1000.0f << false;
    QTest::newRow("1000 Hz, steer up") << 1000.0f << true;
}

void TestVarskCalculation::boundaryLimitsAreInclusive()
{
    QFETCH(float, limit);
    QFETCH(bool, steerUp);
    // Find a width for 8 outputs at 10 degrees that gives the limit within
    // one step of float, then check the neighbours on either side.
    const float splay = 10.0f;
    const int count = 8;
    QelVarskCalculation probe;
    float width = float((steerUp ? 144.0 : 72.0) / splay * 340.0 * 1.6358041171155622 / (limit * count));
    for (int step = 0; step < 64 && probe.GetMaintenanceFrequency(splay, width * count, steerUp) != limit; ++step)
        width = probe.GetMaintenanceFrequency(splay, width * count, steerUp) > limit
                    ? std::nextafter(width, 100.0f) : std::nextafter(width, 0.0f);
    if (probe.GetMaintenanceFrequency(splay, width * count, steerUp) != limit)
        QSKIP("no float width reaches the limit exactly");

    const QString control = steerUp ? "Steer Up" : "Beam Spread";
    QelVarskCalculation exact({{"Edge", width}});
    QVERIFY(!exact.Calculate(VarskCalcRow(count, 1, "Edge", control, splay)).error);

    // One float step outwards past the limit is an error.
    // (Neighbouring widths may round to the same frequency: step on until it moves.)
    float outward = width;
    for (int step = 0; step < 64 && probe.GetMaintenanceFrequency(splay, outward * count, steerUp) == limit; ++step)
        outward = limit > 500.0f ? std::nextafter(outward, 0.0f) : std::nextafter(outward, 100.0f);
    QelVarskCalculation past({{"Edge", outward}});
    QVERIFY(past.GetMaintenanceFrequency(splay, outward * count, steerUp) != limit);
    QVERIFY(past.Calculate(VarskCalcRow(count, 1, "Edge", control, splay)).error);
}

void TestVarskCalculation::oddCountWithTwoPerOutput()
{
    // 13 elements two per output: 6 outputs 0.8 m apart, H = 4.8 m, not 5.2 m.
    QelVarskCalculation calc(VarskCalcTestWidths());
    const QelVarskOutcome outcome = calc.Calculate(VarskCalcRow(13, 2, "Forty", "Beam Spread", 15.0f));
    QVERIFY(!outcome.error);
    QCOMPARE(outcome.frequencies.size(), 6);
    QCOMPARE(calc.distanceFromArrayTop(), (QList<float>{0.0f, 0.8f, 1.6f, 2.4f, 3.2f, 4.0f}));
    QCOMPARE(calc.distanceFromArrayCenter().first(), 2.0f);
    // Same H as the 12-element worked row, so the same boundary frequency:
    // a centre output would get about 556.17 Hz, and every output is below it.
    for (float f : outcome.frequencies)
        QVERIFY(f > 0.0f && f < 556.17f);
    QCOMPARE(outcome.frequencies.first(), outcome.frequencies.last());
    QCOMPARE(calc.Calculate(VarskCalcRow(12, 2, "Forty", "Beam Spread", 15.0f)).frequencies, outcome.frequencies);
}

void TestVarskCalculation::unknownProductTypeTakesTheFirstWidth_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("not in the table") << "Nonesuch";
    QTest::newRow("case differs") << "forty";
    QTest::newRow("empty") << "";
}

void TestVarskCalculation::unknownProductTypeTakesTheFirstWidth()
{
    QFETCH(QString, type);
    QelVarskCalculation calc(VarskCalcTestWidths());
    QCOMPARE(calc.GetWidthOfSpeaker(type), 0.52546f);
    QCOMPARE(calc.GetWidthOfSpeaker("Forty"), 0.4f);
    const QList<float> unknown = calc.Calculate(VarskCalcRow(12, 1, type, "Beam Spread", 20.0f)).frequencies;
    const QList<float> first = calc.Calculate(VarskCalcRow(12, 1, "Tall", "Beam Spread", 20.0f)).frequencies;
    QCOMPARE(unknown.size(), 12);
    QCOMPARE(unknown, first);
    QCOMPARE(QelVarskCalculation().GetWidthOfSpeaker(type), 0.0f);
}

void TestVarskCalculation::steerUpStartIndex_data()
{
    QTest::addColumn<int>("outputs");
    QTest::addColumn<int>("start");
    QTest::newRow("4") << 4 << 5;
    QTest::newRow("5") << 5 << 6;
    QTest::newRow("12") << 12 << 17;
    QTest::newRow("31") << 31 << 45;
    QTest::newRow("32") << 32 << 47;
    QTest::newRow("3 falls back") << 3 << 17;
    QTest::newRow("33 falls back") << 33 << 17;
}

void TestVarskCalculation::steerUpStartIndex()
{
    QFETCH(int, outputs);
    QFETCH(int, start);
    QCOMPARE(QelVarskCalculation::SteerUpStartIndex(outputs), start);
    // The reordered list starts at the old entry "start" and runs down to 0.
    QelVarskCalculation calc;
    QList<float> plus;
    for (int i = 0; i < 48; ++i)
        plus.append(1.0f / (2.0f * float(i + 1)));  // old entry i is i + 1 Hz
    calc.UpdateAllPassCenterFrequency(plus, outputs, true);
    QCOMPARE(calc.frequencies().size(), 48);
    for (int k = 0; k < 48; ++k)
        QCOMPARE(calc.frequencies().at(k), start - k >= 0 ? float(start - k + 1) : 0.0f);
}

void TestVarskCalculation::splayPastNinetyDegrees()
{
    // Beam Spread takes splays up to 99 degrees: the tangent and the radius
    // turn negative and the formulas run on unchanged.
    QelVarskCalculation calc(VarskCalcTestWidths());
    QVERIFY(calc.GetTotalSplayAngle(95.0f, false) < 0.0f);
    QVERIFY(calc.GetRadiusOfCurvature(4.4f, 95.0f, false) < 0.0f);
    QVERIFY(calc.GetTotalSplayAngle(89.9f, false) > 0.0f);
    // With 3.14285 as pi the tangent already turns at about 89.97 degrees.
    QVERIFY(calc.GetTotalSplayAngle(90.0f, false) < 0.0f);
    const QelVarskOutcome outcome = calc.Calculate(VarskCalcRow(32, 1, "Short", "Beam Spread", 95.0f));
    QCOMPARE(outcome.error, calc.GetMaintenanceFrequency(95.0f, 32 * 0.21824f, false) < 70.0f);
}

void TestVarskCalculation::averageCountsMissingEntriesAsZero()
{
    QelVarskCalculation calc(VarskCalcTestWidths());
    QCOMPARE(calc.GetAverageFrequency(4), 0.0f);
    const QList<float> f = calc.Calculate(VarskCalcRow(8, 1, "Forty", "Beam Spread", 20.0f)).frequencies;
    QCOMPARE(f.size(), 8);
    float sum = 0.0f;
    for (float v : f)
        sum += v;
    QCOMPARE(calc.GetAverageFrequency(16), sum / 16.0f);
    QCOMPARE(calc.GetAverageFrequency(1), f.first());
}

QTEST_GUILESS_MAIN(TestVarskCalculation)
#include "tst_varsk_calculation.moc"
