// The factor-of-safety wrapper: conversions into the solver's records, the
// rigging-frame list from the product definition, the standard's verdict, and
// hung systems judged end to end. Every expected factor is worked out by hand
// beside its test.
#include "FosHangFixture.h"
#include "Rigging/QelFoSLib.h"

#include <QTest>

#include <cmath>

class TstFosLib : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QelFoSLib::UpdatefactorOfSafetyRules(); }

    void frameListFromTheDefinition()
    {
        const QelProductFosFrames &frames = QelProductDefinition::BuiltIn().factorOfSafetyFrames;
        QCOMPARE(frames.frames.size(), 16);
        QCOMPARE(QStringList(frames.frames).removeDuplicates(), 0);
        QVERIFY(frames.frames.contains(frames.bgvc1GridForward));
        QVERIFY(frames.frames.contains(frames.bgvc1GridRearward));
        QVERIFY(QelProductDefinition::BuiltIn().Model(frames.bgvc1ReferenceCabinet));
        // Pairs, forward first.
        for (int i = 0; i < 16; i += 2) {
            QVERIFY2(frames.frames[i].contains("Forward"), qPrintable(frames.frames[i]));
            QVERIFY2(frames.frames[i + 1].contains("Rearward"), qPrintable(frames.frames[i + 1]));
        }
        QelFoSLib::UpdatefactorOfSafetyRules();
        QelFoSLib lib;
        QelFoSLib::UpdatefactorOfSafetyRules();
        QCOMPARE(QelFoSLib::factorOfSafetyRules, frames.frames);
        QVERIFY(QelFoSLib::HasFactorOfSafetyRules(frames.frames.last()));
        QVERIFY(!QelFoSLib::HasFactorOfSafetyRules(frames.frames.last().toUpper()));
        QVERIFY(!QelFoSLib::HasFactorOfSafetyRules(cabinet()));
    }

    void conversions()
    {
        const fos::RealArray numbers = QelFoSLib::initialiseRealArray(3);
        QCOMPARE(numbers.numel(), 3);
        QCOMPARE(numbers[0], 1.0);
        QCOMPARE(numbers[2], 3.0);
        QCOMPARE(QelFoSLib::initialiseRealArray(0).numel(), 0);
        QCOMPARE(QelFoSLib::initialiseRealArray(-2).numel(), 0);
        // 2 kg * 9.807 = 19.614 N.
        QVERIFY(near(QelFoSLib::initialiseWeightArray({2.0})[0], 19.614));
        // 90 degrees * -pi/180.
        QVERIFY(near(QelFoSLib::initialiseAngleArray({90.0})[0], -M_PI / 2));
        const fos::BoolArray b = QelFoSLib::initialiseBooleanArray({true, false});
        QVERIFY(b[0] && !b[1]);
        // x0, z0, x1: x = [x0], z = [z0].
        const fos::struct2_T p = QelFoSLib::initialise_coordinates({1.5, -2.5, 7.0});
        QCOMPARE(p.x.numel(), 1);
        QCOMPARE(p.z.numel(), 1);
        QCOMPARE(p.x[0], 1.5);
        QCOMPARE(p.z[0], -2.5);
        // "AB" and "C": column-major bytes A, C, B, 0.
        const fos::CharMatrix m = QelFoSLib::initialiseModelNames({"AB", "C"});
        QCOMPARE(m.size[0], 2);
        QCOMPARE(m.size[1], 2);
        QCOMPARE(QByteArray(m.data, 4), QByteArray("AC\x42\0", 4));
        QCOMPARE(QelFoSLib::initialiseModelNames({}).numel(), 0);
        fos::struct0_T s;
        QelFoSLib::initialise_struct0_T(&s);
        QVERIFY(s.computeOverall);
        QVERIFY(s.caseEnabled[0] && !s.caseEnabled[1] && !s.caseEnabled[2]);
        QCOMPARE(s.frontPivotPullbackAngles[0], -0.17453292519943295);
        QCOMPARE(s.rearPivotPullbackAngles[2], 0.17453292519943295);
        QCOMPARE(s.caseCount, 3.0);
        QCOMPARE(s.spare2, 10.0);
    }

    void verdict_data()
    {
        QTest::addColumn<double>("rear");
        QTest::addColumn<double>("front");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<int>("standard");
        QTest::addColumn<int>("status");
        QTest::newRow("BGV-C1 at 7") << 10.0 << 10.0 << 7.0 << 0 << 1;
        QTest::newRow("BGV-C1 at 6.999") << 10.0 << 10.0 << 6.999 << 0 << 3;
        QTest::newRow("5:1 at 5") << 10.0 << 10.0 << 5.0 << 1 << 1;
        QTest::newRow("7:1 at 6.5") << 10.0 << 10.0 << 6.5 << 2 << 3;
        QTest::newRow("rear load -0.001") << -0.001 << 10.0 << 100.0 << 1 << 2;
        QTest::newRow("front load -0.001") << 10.0 << -0.001 << 100.0 << 1 << 2;
        QTest::newRow("loads exactly 0") << 0.0 << 0.0 << 7.0 << 0 << 1;
        QTest::newRow("standard 3 requires 0") << 1.0 << 1.0 << 0.0 << 3 << 1;
        QTest::newRow("minimum NaN") << 1.0 << 1.0 << kNaN << 3 << 3;
    }
    void verdict()
    {
        QFETCH(double, rear);
        QFETCH(double, front);
        QFETCH(double, minimum);
        QFETCH(int, standard);
        QFETCH(int, status);
        QelFactorOfSafetyResult result;
        result.setTotalSafetyFactor(3.0);
        QelFoSLib::SetFactorOfSafetyResult(result, rear, front, minimum, QelFactorofSafetyStandard(standard));
        QCOMPARE(int(result.getFactorOfSafetyStatus()), status);
        QCOMPARE(result.getTotalSafetyFactor(), 0.0);
        if (std::isnan(minimum))
            QVERIFY(std::isnan(result.getMinimumSafetyFactor()));
        else
            QCOMPARE(result.getMinimumSafetyFactor(), minimum);
    }

    void hangJudgedLinkByLink_data()
    {
        QTest::addColumn<double>("frameFront");
        QTest::addColumn<double>("frameRear");
        QTest::addColumn<double>("cabinetFront");
        QTest::addColumn<double>("cabinetRear");
        // Weights 20 and 80 kg: 196.14 and 784.56 N. Whole array at
        // x = (20 * 200 + 80 * 250) / 100 = 240 mm between the links at 0
        // (rear) and 400 (front).
        // Joint 1: midpoint x 200, spacing 0.4 m; moment about it
        // 80 kg * g * 0.05 m = 4 g; link forces 50 g -+ 4 g / 0.4 = 10 g:
        //   rear (x 0) 40 g = 392.28 N, front (x 400) 60 g = 588.42 N
        //   (the lever rule: 100 kg * 240 / 400 = 60 kg on the front point).
        // Joint 2 (the frame's lower link): midpoint x 200, spacing 0.3 m;
        // moment 4 g; forces 40 g -+ 4 g / 0.3:
        //   rear 80 g / 3 = 261.52 N, front 160 g / 3 = 523.04 N.
        // Factors: capacity over force, each link against its own rating.
        // Level links: no shear, so the combined factor is the link factor.
        QTest::newRow("front weaker") << 12000.0 << 9000.0 << 4000.0 << 8000.0;
        QTest::newRow("rear weaker") << 9000.0 << 12000.0 << 8000.0 << 4000.0;
    }
    void hangJudgedLinkByLink()
    {
        QFETCH(double, frameFront);
        QFETCH(double, frameRear);
        QFETCH(double, cabinetFront);
        QFETCH(double, cabinetRear);
        const double front[2] = {frameFront / (60 * g), cabinetFront / (160 * g / 3)};
        const double rear[2] = {frameRear / (40 * g), cabinetRear / (80 * g / 3)};
        const double minimum = std::min({front[0], front[1], rear[0], rear[1]});
        Hang hang(hangData(frameFront, frameRear, cabinetFront, cabinetRear));
        QelFoSLib lib;
        QList<QVector2D> links, overall;
        QelFactorOfSafetyResult result;
        double rearLoad = 40.0, frontLoad = 60.0;
        const double governing =
            lib.ComputeFactorOfSafety(hang.array, links, overall, result, rearLoad, frontLoad, QEL_FOS_STANDARD_7_1);
        QVERIFY(near(governing, minimum));
        QCOMPARE(links.size(), 6);
        QCOMPARE(overall.size(), 6);
        for (int copy = 0; copy < 3; ++copy) {
            for (int i = 0; i < 2; ++i) {
                const QVector2D f = links.at(2 * copy + i);
                QVERIFY2(nearFloat(f.x(), front[i]), qPrintable(QString("front %1: %2").arg(i).arg(f.x())));
                QVERIFY2(nearFloat(f.y(), rear[i]), qPrintable(QString("rear %1: %2").arg(i).arg(f.y())));
                QVERIFY(nearFloat(overall.at(2 * copy + i).x(), std::min(front[i], rear[i])));
                QVERIFY(std::isinf(overall.at(2 * copy + i).y()));
            }
        }
        // 4000 / (160 g / 3) = 7.647... reaches 7:1.
        QVERIFY(near(result.getMinimumSafetyFactor(), minimum));
        QCOMPARE(result.getFactorOfSafetyStatus(), QEL_FOS_WITHIN_CAPACITY);
        // A second call appends three more copies.
        lib.ComputeFactorOfSafety(hang.array, links, overall, result, rearLoad, frontLoad, QEL_FOS_STANDARD_7_1);
        QCOMPARE(links.size(), 12);
        QCOMPARE(overall.size(), 12);
    }

    void nothingToEvaluate()
    {
        QelFoSLib lib;
        QList<QVector2D> links = {QVector2D(1, 2)}, overall;
        double rear = 1, front = 1;
        // No elements: the record and the lists stay as they were.
        auto *anchor = new QelSystemLoudSpeakerAnchor("Empty", "Flown Loudspeaker System", 0, 0, 0, 0, 0, 0, false,
                                                      false, QEL_FOS_STANDARD_7_1, QEL_PICKUP_POINTS_0);
        QelSystemLoudSpeakerArray empty(anchor, {}, {});
        QelFactorOfSafetyResult result;
        result.SetFactorOfSafetyResult(QEL_FOS_WITHIN_CAPACITY, 9.0, 1.0);
        QCOMPARE(lib.ComputeFactorOfSafety(&empty, links, overall, result, rear, front, QEL_FOS_STANDARD_5_1), 0.0);
        QCOMPARE(result.getFactorOfSafetyStatus(), QEL_FOS_WITHIN_CAPACITY);
        QCOMPARE(links.size(), 1);

        // A cabinet hung without a frame: not available, minimum kept.
        Hang noFrame(hangData(12000, 9000, 4000, 8000), cabinet());
        QCOMPARE(lib.ComputeFactorOfSafety(noFrame.array, links, overall, result, rear, front, QEL_FOS_STANDARD_5_1),
                 0.0);
        QCOMPARE(result.getFactorOfSafetyStatus(), QEL_FOS_NOT_AVAILABLE);
        QCOMPARE(result.getMinimumSafetyFactor(), 9.0);
        QCOMPARE(links.size(), 1);
        QCOMPARE(overall.size(), 0);
    }

    void shortRiggingDataIsNotAvailable()
    {
        // Rigging data of one element for two elements: never read past.
        QelRiggingData d = hangData(12000, 9000, 4000, 8000);
        d.bottomRearConnection.removeLast();
        Hang hang(d);
        QelFoSLib lib;
        QList<QVector2D> links, overall;
        QelFactorOfSafetyResult result;
        result.SetFactorOfSafetyResult(QEL_FOS_WITHIN_CAPACITY, 9.0, 0.0);
        double rear = 40, front = 60;
        QCOMPARE(lib.ComputeFactorOfSafety(hang.array, links, overall, result, rear, front, QEL_FOS_STANDARD_5_1), 0.0);
        QCOMPARE(result.getFactorOfSafetyStatus(), QEL_FOS_NOT_AVAILABLE);
        QVERIFY(links.isEmpty());
    }

    void unavailableCapacityIsNeverAPass_data()
    {
        QTest::addColumn<double>("capacity");
        QTest::newRow("not a number") << kNaN;
        QTest::newRow("zero") << 0.0;
    }
    void unavailableCapacityIsNeverAPass()
    {
        // The cabinet's rear rating is missing; every other factor would
        // pass 5:1 (front 4000 / 523.04 = 7.6, frame 20.4 and 22.9).
        QFETCH(double, capacity);
        Hang hang(hangData(12000, 9000, 4000, capacity));
        QelFoSLib lib;
        QList<QVector2D> links, overall;
        QelFactorOfSafetyResult result;
        double rear = 40, front = 60;
        lib.ComputeFactorOfSafety(hang.array, links, overall, result, rear, front, QEL_FOS_STANDARD_5_1);
        QCOMPARE(result.getFactorOfSafetyStatus(), QEL_FOS_NOT_AVAILABLE);
        QCOMPARE(links.size(), 6);
    }

    // Weights that are not numbers leave every factor a NaN: no factor
    // could be worked out, so the verdict is "not available", never
    // "exceeds" (nor a pass).
    void noFactorWorkedOutIsNotAvailable()
    {
        QelRiggingData d = hangData(12000, 9000, 4000, 8000);
        d.individualModelWeight = {kNaN, kNaN};
        Hang hang(d);
        QelFoSLib lib;
        QList<QVector2D> links, overall;
        QelFactorOfSafetyResult result;
        double rear = 40, front = 60;
        lib.ComputeFactorOfSafety(hang.array, links, overall, result, rear, front, QEL_FOS_STANDARD_5_1);
        QVERIFY(std::isnan(result.getMinimumSafetyFactor()));
        QCOMPARE(result.getFactorOfSafetyStatus(), QEL_FOS_NOT_AVAILABLE);
    }

    void negativeLoadIsOutsideThePickups()
    {
        Hang hang(hangData(12000, 9000, 4000, 8000));
        QelFoSLib lib;
        QList<QVector2D> links, overall;
        QelFactorOfSafetyResult result;
        double rear = -0.001, front = 100;
        lib.ComputeFactorOfSafety(hang.array, links, overall, result, rear, front, QEL_FOS_STANDARD_5_1);
        QCOMPARE(result.getFactorOfSafetyStatus(), QEL_FOS_COG_OUTSIDE_PICKUPS);
    }
};

QTEST_GUILESS_MAIN(TstFosLib)
#include "tst_fos_lib.moc"
