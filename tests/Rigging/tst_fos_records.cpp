/*
 * Checks the small value records behind the factor-of-safety verdict: the result, the references
 * it is judged against and the rigging link. Each test builds its records on the stack and reads
 * them back through their getters, so no test depends on another or on their order. Two tests are
 * table-driven, one for the status rule and one for whether a capacity counts as available. NaN
 * stands for a value that is not known, and many of the checks pin down how it passes through.
 */
#include "Rigging/QelFactorOfSafetyReferences.h"
#include "Rigging/QelFactorOfSafetyResult.h"
#include "Rigging/QelRigLink.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();
}

class TestFosRecords : public QObject
{
    Q_OBJECT

private slots:
    void resultDefaults()
    {
        // A fresh result must not read as a pass: its minimum is NaN, tested with std::isnan
        // because NaN compares unequal even to itself.
        QelFactorOfSafetyResult result;
        QCOMPARE(result.getFactorOfSafetyStatus(), QEL_FOS_NOT_AVAILABLE);
        QVERIFY(std::isnan(result.getMinimumSafetyFactor()));
        QCOMPARE(result.getTotalSafetyFactor(), 0.0);
    }

    void resultSetters()
    {
        QelFactorOfSafetyResult a;
        a.SetFactorOfSafetyResult(QEL_FOS_EXCEEDS_CAPACITY, 4.5, 2.0);
        QelFactorOfSafetyResult b;
        b.SetFactorOfSafetyResult(a);
        QCOMPARE(b.getFactorOfSafetyStatus(), QEL_FOS_EXCEEDS_CAPACITY);
        QCOMPARE(b.getMinimumSafetyFactor(), 4.5);
        QCOMPARE(b.getTotalSafetyFactor(), 2.0);
    }

    // Qt Test runs this first and then calls statusRule once per row. The status column holds the
    // enum's integer value, so renumbering the enum breaks these rows.
    void statusRule_data()
    {
        QTest::addColumn<double>("rear");
        QTest::addColumn<double>("front");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<int>("required");
        QTest::addColumn<int>("status");
        // The limit is inclusive: 5.0 against 5 gives 1, while 4.999 gives 3.
        QTest::newRow("exactly the required factor") << 100.0 << 80.0 << 5.0 << 5 << 1;
        QTest::newRow("just below") << 100.0 << 80.0 << 4.999 << 5 << 3;
        QTest::newRow("zero loads are not negative") << 0.0 << -0.0 << 7.0 << 7 << 1;
        // A negative load decides the status even with ample margin: 50 against 5 still gives 2.
        QTest::newRow("negative rear load") << -1.0 << 80.0 << 50.0 << 5 << 2;
        QTest::newRow("negative front load") << 10.0 << -0.5 << 50.0 << 5 << 2;
        QTest::newRow("NaN minimum") << 10.0 << 10.0 << NaN << 5 << 3;
        // A NaN load is neither negative nor acceptable, so a minimum of 9 against 5 gives 0
        // rather than 1.
        QTest::newRow("NaN rear load, enough margin") << NaN << 10.0 << 9.0 << 5 << 0;
        QTest::newRow("NaN front load, enough margin") << 10.0 << NaN << 9.0 << 5 << 0;
        QTest::newRow("nothing required") << 1.0 << 1.0 << 0.0 << 0 << 1;
        // NaN >= 0 is false, so a NaN minimum fails even when nothing is required.
        QTest::newRow("nothing required, NaN minimum") << 1.0 << 1.0 << NaN << 0 << 3;
    }

    void statusRule()
    {
        QFETCH(double, rear);
        QFETCH(double, front);
        QFETCH(double, minimum);
        QFETCH(int, required);
        QFETCH(int, status);
        QelFactorOfSafetyResult caller;
        caller.SetFactorOfSafetyResult(QEL_FOS_EXCEEDS_CAPACITY, 1.0, 9.0);
        QelFactorOfSafetyResult target;
        // A non-zero total is set beforehand so that the later check for 0.0 proves the call
        // resets it.
        target.setTotalSafetyFactor(3.0);
        // This overload writes to the result passed in, not to the object it is called on.
        caller.SetFactorOfSafetyResult(target, rear, front, minimum, required);
        QCOMPARE(int(target.getFactorOfSafetyStatus()), status);
        if (std::isnan(minimum))
            QVERIFY(std::isnan(target.getMinimumSafetyFactor()));
        else
            QCOMPARE(target.getMinimumSafetyFactor(), minimum);
        QCOMPARE(target.getTotalSafetyFactor(), 0.0);
        // The object it is called on is left alone.
        QCOMPARE(caller.getFactorOfSafetyStatus(), QEL_FOS_EXCEEDS_CAPACITY);
        QCOMPARE(caller.getTotalSafetyFactor(), 9.0);
    }

    void referencesDefaults()
    {
        QelFactorOfSafetyReferences references;
        QVERIFY(std::isnan(references.getTFront()));
        QVERIFY(std::isnan(references.getCfront()));
        QVERIFY(std::isnan(references.getTRear()));
        QVERIFY(std::isnan(references.getCRear()));
        QVERIFY(std::isnan(references.getStot()));
        for (int i = 1; i <= 17; ++i)
            QVERIFY(std::isnan(references.GetReferenceValue(i)));
        QCOMPARE(references.getLinksExtendFrom(), QEL_LINKS_EXTEND_FROM_0);
        QCOMPARE(references.GetPivotForm(), QEL_PIVOT_FORM_1);
    }

    void referencesOrder()
    {
        // All the numbers differ, so two swapped constructor arguments would show up in a getter.
        // The first eleven are read back by index from 1, and the 2 after the five named values is
        // index 17.
        QelFactorOfSafetyReferences r(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 10000, 6000, 11000, 7000, 5000, 2,
                                      QEL_PIVOT_FORM_0, QEL_LINKS_EXTEND_FROM_1);
        QCOMPARE(r.getTFront(), 10000.0);
        QCOMPARE(r.getCfront(), 6000.0);
        QCOMPARE(r.getTRear(), 11000.0);
        QCOMPARE(r.getCRear(), 7000.0);
        QCOMPARE(r.getStot(), 5000.0);
        for (int i = 1; i <= 11; ++i)
            QCOMPARE(r.GetReferenceValue(i), double(i));
        QCOMPARE(r.GetReferenceValue(17), 2.0);
        // Indexes just outside 1 to 17 give NaN.
        QVERIFY(std::isnan(r.GetReferenceValue(0)));
        QVERIFY(std::isnan(r.GetReferenceValue(18)));
        QCOMPARE(r.GetPivotForm(), QEL_PIVOT_FORM_0);
        QCOMPARE(r.getLinksExtendFrom(), QEL_LINKS_EXTEND_FROM_1);
    }

    // A capacity that is not a number or zero can never count as a pass.
    void capacityAvailability_data()
    {
        QTest::addColumn<double>("capacity");
        QTest::addColumn<bool>("available");
        QTest::newRow("rated") << 9000.0 << true;
        // A very large finite rating still counts as available, whereas infinity does not.
        QTest::newRow("no limit") << 1e11 << true;
        QTest::newRow("zero") << 0.0 << false;
        QTest::newRow("negative") << -5.0 << false;
        QTest::newRow("not a number") << NaN << false;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false;
    }

    void capacityAvailability()
    {
        QFETCH(double, capacity);
        QFETCH(bool, available);
        QCOMPARE(QelFactorOfSafetyReferences::IsCapacityAvailable(capacity), available);
    }

    void rigLinks()
    {
        // A single number is the vertical offset; with two numbers the horizontal one comes first.
        QelRigLink vertical(2.5);
        QCOMPARE(vertical.getHzLinkOffset(), 0.0);
        QCOMPARE(vertical.getVtLinkOffset(), 2.5);
        QCOMPARE(vertical.getHasTabStops(), false);
        QCOMPARE(vertical.getTabStopAngleDegrees(), 0.0);
        QelRigLink tabs(1.0, true, 15.0);
        QCOMPARE(tabs.getHzLinkOffset(), 0.0);
        QVERIFY(tabs.getHasTabStops());
        QCOMPARE(tabs.getTabStopAngleDegrees(), 15.0);
        QelRigLink both(3.0, 4.0);
        QCOMPARE(both.getHzLinkOffset(), 3.0);
        QCOMPARE(both.getVtLinkOffset(), 4.0);
        QVERIFY(!both.getHasTabStops());
        QelRigLink all(1.0, 2.0, true, -7.5);
        QCOMPARE(all.getTabStopAngleDegrees(), -7.5);
        all.setHzLinkOffset(9.0);
        QCOMPARE(all.getHzLinkOffset(), 9.0);
    }
};

// The guiless main needs no display. The moc include is required because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_GUILESS_MAIN(TestFosRecords)
#include "tst_fos_records.moc"
