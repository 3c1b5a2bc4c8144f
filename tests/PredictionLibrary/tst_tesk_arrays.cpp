// Dynamic array records: growth rule, ownership of wrapped buffers, release; and the
// non-finite constants.
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibNonFinite.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

// Drives the array records through creation, growth, wrapping and release, then checks the
// non-finite constants and their predicates. Callers resize in two steps: they write the new
// extents into size, then call the matching emxEnsureCapacity function with the element count held
// before the change. That old count decides how much is copied into a new block, and ownsData
// tells whether the record has its own block or borrows the caller's. The tests run these steps
// for several element types.
class TstTeskArrays : public QObject
{
  Q_OBJECT
private slots:
  void initTestCase() { rt_InitInfAndNaN(sizeof(double)); }

  void growthCapacity_data()
  {
    QTest::addColumn<int>("allocated");
    QTest::addColumn<int>("needed");
    QTest::addColumn<int>("capacity");
    // Capacity begins at 16 or more and doubles until it covers the need: for 100 it goes 16, 32,
    // 64, 128.
    QTest::newRow("fresh to 1") << 0 << 1 << 16;
    QTest::newRow("fresh to 100") << 0 << 100 << 128;
    QTest::newRow("20 to 21") << 20 << 21 << 40;
    QTest::newRow("20 to 20 unchanged") << 20 << 20 << 20;
    // A block smaller than 16 is first raised to 16, which already suffices, so 5 is not doubled
    // to 10 and 20.
    QTest::newRow("5 to 16") << 5 << 16 << 16;
    // Doubling 2^30 would overflow a 32-bit int, so the capacity becomes the largest int instead.
    QTest::newRow("2^30 to one more") << 1073741824 << 1073741825 << 2147483647;
    // One doubling gives 1073741826, one short of the 1073741827 needed, and a second would
    // overflow, so this row also ends at the largest int.
    QTest::newRow("2^29+1 to 2^30+1") << 536870913 << 1073741827 << 2147483647;
  }
  void growthCapacity()
  {
    QFETCH(int, allocated);
    QFETCH(int, needed);
    QFETCH(int, capacity);
    QCOMPARE(emxGrownCapacity(allocated, needed), capacity);
  }

  void growKeepsOldElementsAndZeroFillsTheRest()
  {
    emxArray_real_T *a = nullptr;
    emxInit_real_T(&a, 1);
    QVERIFY(a);
    QCOMPARE(a->dimensionCount, 1);
    QCOMPARE(a->size[0], 0);
    QCOMPARE(a->allocatedCount, 0);
    QVERIFY(a->data == nullptr);
    QVERIFY(a->ownsData);

    a->size[0] = 1;
    emxEnsureCapacity_real_T(a, 0);
    QCOMPARE(a->allocatedCount, 16);
    a->data[0] = 42.0;

    a->size[0] = 100;
    // The old count of 1 makes the growth carry over data[0]; the rest of the new block must read
    // as zero, including elements 100 to 127 beyond the current extent.
    emxEnsureCapacity_real_T(a, 1);
    QCOMPARE(a->allocatedCount, 128);
    QCOMPARE(a->data[0], 42.0);
    for (int i = 1; i < 128; ++i)
      QCOMPARE(a->data[i], 0.0);

    // Shrinking keeps block, capacity and contents.
    a->data[50] = 7.0;
    // Kept to show that a smaller extent neither moves nor reallocates the block.
    double *block = a->data;
    a->size[0] = 3;
    emxEnsureCapacity_real_T(a, 100);
    QCOMPARE(a->data, block);
    QCOMPARE(a->allocatedCount, 128);
    QCOMPARE(a->data[50], 7.0);

    emxFree_real_T(&a);
    QVERIFY(a == nullptr);
    emxFree_real_T(&a); // a second free on the same variable does nothing
    QVERIFY(a == nullptr);
  }

  void zeroExtentAllocatesNothing()
  {
    emxArray_creal_T *c = nullptr;
    emxInitArray_creal_T(&c, 2);
    c->size[0] = 3;
    c->size[1] = 0;
    emxEnsureCapacity_creal_T(c, 0);
    QVERIFY(c->data == nullptr);
    QCOMPARE(c->allocatedCount, 0);
    emxDestroyArray_creal_T(c);

    const int32_T ext[2] = {3, 0};
    emxArray_real_T *r = emxCreateND_real_T(2, ext);
    QCOMPARE(emxNumel(r->size, r->dimensionCount), 0);
    QCOMPARE(r->allocatedCount, 0);
    emxDestroyArray_real_T(r);
  }

  void createNDIsZeroFilledAndOwned()
  {
    const int32_T ext[3] = {2, 3, 4};
    emxArray_creal_T *c = emxCreateND_creal_T(3, ext);
    QCOMPARE(c->dimensionCount, 3);
    QCOMPARE(c->size[2], 4);
    // Created arrays get exactly the product of their extents, 2 * 3 * 4 = 24, without the minimum
    // of 16 that growth applies.
    QCOMPARE(c->allocatedCount, 24);
    QVERIFY(c->ownsData);
    for (int i = 0; i < 24; ++i) {
      QCOMPARE(c->data[i].re, 0.0);
      QCOMPARE(c->data[i].im, 0.0);
    }
    emxDestroyArray_creal_T(c);

    emxArray_char_T *s = emxCreate_char_T(1, 5);
    QCOMPARE(s->dimensionCount, 2);
    QCOMPARE(s->size[0], 1);
    QCOMPARE(s->size[1], 5);
    QCOMPARE(s->allocatedCount, 5);
    emxDestroyArray_char_T(s);
    emxDestroyArray_char_T(nullptr); // ignored
  }

  void wrapperGrowthLeavesCallerBufferAlone()
  {
    double buffer[4] = {1.0, 2.0, 3.0, 4.0};
    emxArray_real_T *w = emxCreateWrapper_real_T(buffer, 4, 1);
    QVERIFY(!w->ownsData);
    QCOMPARE(w->allocatedCount, 4);
    QCOMPARE(w->data, &buffer[0]);
    w->size[0] = 5;
    // Five elements no longer fit the borrowed four, so the record must move to a block of its own
    // and become its owner.
    emxEnsureCapacity_real_T(w, 4);
    QVERIFY(w->ownsData);
    QVERIFY(w->data != &buffer[0]);
    QCOMPARE(w->allocatedCount, 16);
    for (int i = 0; i < 4; ++i)
      QCOMPARE(w->data[i], buffer[i]);
    // Writing through the record after the move shows that the two blocks are separate.
    w->data[0] = -1.0;
    QCOMPARE(buffer[0], 1.0);
    emxDestroyArray_real_T(w);
    QCOMPARE(buffer[3], 4.0);

    // A wrapper that never grew leaves the buffer alone when freed.
    boolean_T flags[3] = {1, 0, 1};
    const int32_T ext[1] = {3};
    emxArray_boolean_T *b = emxCreateWrapperND_boolean_T(flags, 1, ext);
    emxDestroyArray_boolean_T(b);
    QCOMPARE(int(flags[2]), 1);
  }

  void oldCountLargerThanBlockIsClamped()
  {
    // A caller passing a stale element count must not make the growth read past the block.
    emxArray_int32_T *a = nullptr;
    emxInit_int32_T(&a, 1);
    a->size[0] = 2;
    emxEnsureCapacity_int32_T(a, 0);
    a->data[0] = 9;
    a->size[0] = 40;
    // The block holds 16 elements, so a count of 1000 may copy no more than 16. Growth to 40 goes
    // 16, 32, 64.
    emxEnsureCapacity_int32_T(a, 1000);
    QCOMPARE(a->allocatedCount, 64);
    QCOMPARE(a->data[0], 9);
    // Index 16 is the first element past the old block, where a copy that ran too far would show
    // up.
    QCOMPARE(a->data[16], 0);
    emxFree_int32_T(&a);

    emxArray_int16_T *s = nullptr;
    emxInit_int16_T(&s, 2);
    s->size[0] = 1;
    s->size[1] = 17;
    emxEnsureCapacity_int16_T(s, -5); // negative: nothing copied
    QCOMPARE(s->allocatedCount, 32);
    emxFree_int16_T(&s);

    emxArray_uint32_T *u = nullptr;
    emxInit_uint32_T(&u, 1);
    u->size[0] = 1;
    emxEnsureCapacity_uint32_T(u, 0);
    QCOMPARE(u->allocatedCount, 16);
    emxFree_uint32_T(&u);
  }

  void nonFiniteConstants()
  {
    QVERIFY(rtIsNaN(rtNaN));
    QVERIFY(rtIsInf(rtMinusInf));
    QVERIFY(rtIsInf(rtInf));
    QVERIFY(!rtIsInf(rtNaN));
    QVERIFY(!rtIsNaN(rtInf));
    QVERIFY(!rtIsNaN(0.0));
    // The largest finite double must not be taken for infinity.
    QVERIFY(!rtIsInf(std::numeric_limits<double>::max()));
    QVERIFY(rtIsNaNF(rtGetNaNF()));
    QVERIFY(rtIsInfF(rtGetMinusInfF()));
    QVERIFY(!rtIsInfF(rtGetNaNF()));
    QCOMPARE(rtGetInf(), std::numeric_limits<double>::infinity());
    QCOMPARE(rtGetMinusInf(), -std::numeric_limits<double>::infinity());
    QVERIFY(std::isnan(rtGetNaN()));
    quint64 bits;
    std::memcpy(&bits, &rtNaN, sizeof bits);
    // NaN compares unequal even to itself, so its bits are compared: a positive quiet NaN with no
    // payload.
    QCOMPARE(bits, Q_UINT64_C(0x7FF8000000000000));
    quint32 fbits;
    std::memcpy(&fbits, &rtInfF, sizeof fbits);
    QCOMPARE(fbits, 0x7F800000U);
  }
};

QTEST_GUILESS_MAIN(TstTeskArrays)
#include "tst_tesk_arrays.moc"
