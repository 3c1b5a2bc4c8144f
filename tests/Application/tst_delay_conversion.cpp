/*
 * Checks the delay unit conversions at three levels: the single functions, the conversion by unit
 * name and the rounding to one decimal. Each test takes its rows from the _data slot of the same
 * name, which QTest runs first. The single functions must match to the last bit, while the other
 * two are compared with the small relative tolerance that QCOMPARE allows for float. Conversions
 * by name also round up to whole numbers, which the single functions do not.
 */
#include "Application/QelMathUtils.h"

#include <QTest>

class TestDelayConversion : public QObject
{
    Q_OBJECT

private slots:
    // The number in the first column is an index into the function table in single(), so the two
    // must keep the same order. Even numbers convert to milliseconds, odd ones convert back.
    void single_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<float>("input");
        QTest::addColumn<float>("expected");
        // Distance and sample conversions: widened to double, narrowed once.
        QTest::newRow("feet->ms") << 0 << 10.0f << float(10.0 * 0.88811);
        QTest::newRow("ms->feet") << 1 << 10.0f << float(10.0 / 0.88811);
        QTest::newRow("m->ms") << 2 << 3.0f << float(3.0 * 2.9138);
        QTest::newRow("ms->m") << 3 << 3.0f << float(3.0 / 2.9138);
        QTest::newRow("96k->ms") << 4 << 96.0f << float(96.0 * 0.01041667);
        QTest::newRow("ms->96k") << 5 << 1.0f << float(1.0 / 0.01041667);
        QTest::newRow("48k->ms") << 6 << 48.0f << float(48.0 * 0.02083333);
        QTest::newRow("ms->48k") << 7 << 1.0f << float(1.0 / 0.02083333);
        // Frames are whole milliseconds: 24 frames at 24 fps is 984 ms, not 1000.
        QTest::newRow("24fps->ms") << 8 << 24.0f << 984.0f;
        // One frame at 24 fps counts as 41 ms, so 82 ms is 2 frames. At 25 fps it is 40 ms and at
        // 30 fps 33 ms, which gives 2.5 frames for 100 ms and 990 ms for 30 frames.
        QTest::newRow("ms->24fps") << 9 << 82.0f << 2.0f;
        QTest::newRow("25fps->ms") << 10 << 25.0f << 1000.0f;
        QTest::newRow("ms->25fps") << 11 << 100.0f << 2.5f;
        QTest::newRow("30fps->ms") << 12 << 30.0f << 990.0f;
        QTest::newRow("ms->30fps") << 13 << 66.0f << 2.0f;
    }
    void single()
    {
        QFETCH(int, which);
        QFETCH(float, input);
        QFETCH(float, expected);
        using F = float (*)(float);
        const F fns[] = {QelMathUtils::ConvertFeetToMilliseconds,     QelMathUtils::ConvertMillisecondsToFeet,
                         QelMathUtils::ConvertMetersToMilliSeconds,   QelMathUtils::ConvertMillisecondsToMeters,
                         QelMathUtils::ConvertSamplesToMilliseconds,  QelMathUtils::ConvertMillisecondsToSamples,
                         QelMathUtils::Convert48SamplesToMilliseconds, QelMathUtils::ConvertMillisecondsTo48Samples,
                         QelMathUtils::Convert24FpsToMilliseconds,    QelMathUtils::ConvertMillisecondsTo24Fps,
                         QelMathUtils::Convert25FpsToMilliseconds,    QelMathUtils::ConvertMillisecondsTo25Fps,
                         QelMathUtils::Convert30FpsToMilliseconds,    QelMathUtils::ConvertMillisecondsTo30Fps};
        const float got = fns[which](input);
        // Exact: the same widening and narrowing as the definition.
        QVERIFY2(got == expected, qPrintable(QStringLiteral("%1 != %2").arg(double(got), 0, 'g', 10).arg(double(expected), 0, 'g', 10)));
    }

    // Results are rounded up after the conversion, even when both units are the same. A unit name
    // that is not known gives 0, and names are case-sensitive: "Milliseconds" is not
    // "milliseconds".
    void named_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<float>("expected");
        QTest::newRow("1 m is 2.9138 ms, rounded up") << 1.0f << "meters" << "milliseconds" << 3.0f;
        QTest::newRow("ms to ms still rounds up") << 2.5f << "milliseconds" << "milliseconds" << 3.0f;
        QTest::newRow("1 ms is 1/41 frame") << 1.0f << "milliseconds" << "frames (24fps)" << 1.0f;
        QTest::newRow("0 ms is 0 frames") << 0.0f << "milliseconds" << "frames (24fps)" << 0.0f;
        QTest::newRow("48k to 96k") << 10.0f << "samples (48kHz)" << "samples (96kHz)" << 20.0f;
        QTest::newRow("unknown source") << 5.0f << "seconds" << "milliseconds" << 0.0f;
        QTest::newRow("unknown target") << 5.0f << "milliseconds" << "Milliseconds" << 0.0f;
        // Whole results are not pushed to the next number by the rounded constants.
        QTest::newRow("10 ms at 48 kHz") << 10.0f << "milliseconds" << "samples (48kHz)" << 480.0f;
        QTest::newRow("10 ms at 96 kHz") << 10.0f << "milliseconds" << "samples (96kHz)" << 960.0f;
        QTest::newRow("1000 ms at 48 kHz") << 1000.0f << "milliseconds" << "samples (48kHz)" << 48000.0f;
        QTest::newRow("480 samples to ms") << 480.0f << "samples (48kHz)" << "milliseconds" << 10.0f;
        QTest::newRow("a real fraction rounds up") << 10.01f << "milliseconds" << "samples (48kHz)" << 481.0f;
        // 10 feet are 8.8811 ms, and divided by 2.9138 that is about 3.05 meters, rounded up to 4.
        QTest::newRow("feet to meters") << 10.0f << "feet" << "meters" << 4.0f;
        QTest::newRow("frames 25 to 30") << 3.0f << "frames (25fps)" << "frames (30fps)" << 4.0f;
        // Rounding up means toward the larger number, so -2.9138 becomes -2 and not -3.
        QTest::newRow("negative rounds toward zero") << -1.0f << "meters" << "milliseconds" << -2.0f;
    }
    void named()
    {
        QFETCH(float, value);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(float, expected);
        QCOMPARE(QelMathUtils::DelayUnitConversion(value, from, to), expected);
    }

    // The value is taken to tenths and halves go up: 22.5 becomes 23, but -22.5 becomes -22. The
    // row expecting 0 needs an exact zero, because a relative tolerance around zero is empty.
    void roundOff_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<float>("expected");
        QTest::newRow("2.25") << 2.25f << 2.3f;
        QTest::newRow("-2.25 halves upward") << -2.25f << -2.2f;
        QTest::newRow("0.04") << 0.04f << 0.0f;
        QTest::newRow("0.05") << 0.05f << 0.1f;
        QTest::newRow("12.34") << 12.34f << 12.3f;
    }
    void roundOff()
    {
        QFETCH(float, value);
        QFETCH(float, expected);
        QCOMPARE(QelMathUtils::RoundOffDecimals(value), expected);
    }
};

QTEST_GUILESS_MAIN(TestDelayConversion)
#include "tst_delay_conversion.moc"
