// The solver's dynamic array and records: growth rule, ownership, deep
// copies, copies into themselves and column-major order.
#include "Rigging/FoSLibrary/fosLibTypes.h"

#include <QTest>

using fos::RealArray;

// Checks the storage contract of the fos containers by reading their public fields (data, count,
// capacity, size, ownsData) as well as their elements. Each slot builds its own arrays, so the
// tests share no state and can run in any order. The growth rule is first tested as a pure
// function on plain numbers, then seen at work through set_size. The copy tests compare block
// addresses and then write to one side, which shows whether two objects share storage.
class TstFosArrays : public QObject
{
    Q_OBJECT
private slots:
    void emptyArray()
    {
        const RealArray a;
        QVERIFY(a.data == nullptr);
        QCOMPARE(a.count, 0);
        QCOMPARE(a.capacity, 0);
        QCOMPARE(a.size[0], 0);
        QVERIFY(!a.ownsData);
        const fos::struct1_T none;
        QCOMPARE(none.elementNumber.numel(), 0);
        QCOMPARE(none.elementModel.size[0], 0);
        QCOMPARE(none.elementModel.size[1], 0);
    }

    // Capacity starts at 16 when nothing is allocated and doubles until the request fits, so 100
    // goes 16, 32, 64, 128. Doubling starts from the present capacity, so 20 becomes 40 and not a
    // power of two.
    void growthCapacity_data()
    {
        QTest::addColumn<int>("allocated");
        QTest::addColumn<int>("needed");
        QTest::addColumn<int>("capacity");
        QTest::newRow("fresh to 5") << 0 << 5 << 16;
        QTest::newRow("16 to 17") << 16 << 17 << 32;
        QTest::newRow("fresh to 100") << 0 << 100 << 128;
        QTest::newRow("20 to 21") << 20 << 21 << 40;
        QTest::newRow("fits already") << 20 << 20 << 20;
        // Doubling 2^30 would overflow int, so the capacity is capped at the largest int.
        QTest::newRow("2^30 by one") << 1073741824 << 1073741825 << 2147483647;
        // One doubling gives 1073741826, one short of the request; the next would overflow, so the
        // cap applies here too.
        QTest::newRow("2^29+1 to 2^30+1") << 536870913 << 1073741827 << 2147483647;
    }
    void growthCapacity()
    {
        QFETCH(int, allocated);
        QFETCH(int, needed);
        QFETCH(int, capacity);
        QCOMPARE(RealArray::grownCapacity(allocated, needed), capacity);
    }

    void setSizeGrowsKeepsAndShrinks()
    {
        RealArray a;
        a.set_size(5);
        QCOMPARE(a.capacity, 16);
        QCOMPARE(a.count, 5);
        QCOMPARE(a.size[0], 5);
        QVERIFY(a.ownsData);
        for (int i = 0; i < 5; ++i)
            a[i] = i + 0.5;
        // 16 fits the block exactly; 17 is the first size that forces a new one, and the values
        // already written must move with it.
        a.set_size(16);
        QCOMPARE(a.capacity, 16);
        double *block = a.data;
        a.set_size(17);
        QCOMPARE(a.capacity, 32);
        QVERIFY(a.data != block);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(a[i], i + 0.5);
        block = a.data;
        // Shrinking only lowers the count: block, capacity and the remaining values stay.
        a.set_size(3);
        QCOMPARE(a.data, block);
        QCOMPARE(a.capacity, 32);
        QCOMPARE(a.count, 3);
        QCOMPARE(a[2], 2.5);
        // A negative size is taken as 0.
        a.set_size(-4);
        QCOMPARE(a.count, 0);
        QCOMPARE(a.size[0], 0);
    }

    void copiesAreDeep()
    {
        RealArray a;
        a.set_size(3);
        a[0] = 1.0, a[1] = 2.0, a[2] = 3.0;
        RealArray b(a);
        QVERIFY(b.data != a.data);
        QVERIFY(b.ownsData);
        // A copy allocates just the count, 3, not the source's capacity of 16.
        QCOMPARE(b.capacity, 3);
        QCOMPARE(b.count, 3);
        QCOMPARE(b.size[0], 3);
        b[1] = 20.0;
        QCOMPARE(a[1], 2.0);

        RealArray c;
        c.set_size(40);
        // Assignment replaces the larger block instead of reusing it, so the capacity drops from
        // 64 to 3.
        c = a;
        QCOMPARE(c.capacity, 3);
        QCOMPARE(c[2], 3.0);

        RealArray empty;
        c = empty;
        QCOMPARE(c.count, 0);
        QVERIFY(c.data == nullptr);
        QVERIFY(!c.ownsData);
    }

    void copyIntoItself()
    {
        RealArray a;
        a.set_size(4);
        for (int i = 0; i < 4; ++i)
            a[i] = 10.0 * i;
        double *block = a.data;
        RealArray &same = a;
        a = same;
        QCOMPARE(a.data, block);
        // An ordinary copy would have trimmed this to 4; 16 shows that the array was left
        // untouched.
        QCOMPARE(a.capacity, 16);
        QCOMPARE(a[3], 30.0);

        fos::evaluationResult_T r;
        r.frontFos = a;
        r.overallFos.set_size(2);
        r.overallFos[0] = 7.0, r.overallFos[1] = 8.0;
        r.governingFos = 7.0;
        r.pullbackAngle = 0.25;
        fos::evaluationResult_T &alias = r;
        r = alias;
        QCOMPARE(r.frontFos.count, 4);
        QCOMPARE(r.frontFos[2], 20.0);
        QCOMPARE(r.overallFos[1], 8.0);
        QCOMPARE(r.governingFos, 7.0);
        QCOMPARE(r.pullbackAngle, 0.25);
    }

    void recordCopyIsDeep()
    {
        fos::struct1_T one;
        one.elementNumber.set_size(2);
        one.elementNumber[0] = 1.0, one.elementNumber[1] = 2.0;
        one.linksExtendFromTop.set_size(2);
        one.linksExtendFromTop[0] = false, one.linksExtendFromTop[1] = true;
        fos::struct1_T two = one;
        QVERIFY(two.elementNumber.data != one.elementNumber.data);
        two.linksExtendFromTop[1] = false;
        QVERIFY(one.linksExtendFromTop[1]);
        QCOMPARE(two.elementNumber[1], 2.0);
    }

    void columnMajorOrder()
    {
        // Names "AB" and "C" padded to two bytes: the rows are the names, so
        // memory runs down the first column (A, C) and then the second (B, 0).
        fos::CharMatrix m;
        m.set_size(2, 2);
        m.at(0, 0) = 'A', m.at(0, 1) = 'B', m.at(1, 0) = 'C', m.at(1, 1) = '\0';
        QCOMPARE(m.count, 4);
        QCOMPARE(m.data[0], 'A');
        // With two rows, element (r, c) lies at r + 2 * c: (1, 0) at 1 and (0, 1) at 2.
        QCOMPARE(m.data[1], 'C');
        QCOMPARE(m.data[2], 'B');
        QCOMPARE(m.data[3], '\0');
        fos::CharMatrix copy = m;
        QCOMPARE(copy.size[0], 2);
        QCOMPARE(copy.size[1], 2);
        QCOMPARE(copy.at(0, 1), 'B');
    }
};

QTEST_APPLESS_MAIN(TstFosArrays)
#include "tst_fos_arrays.moc"
