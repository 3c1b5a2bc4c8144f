// Scalar kernels and numeric helpers: NaN, infinity, rounding and stability rules.
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibElementwise.h"
#include "PredictionLibrary/TeskLibNonFinite.h"
#include "PredictionLibrary/TeskLibReductions.h"
#include "PredictionLibrary/TeskLibScalar.h"
#include "PredictionLibrary/TeskLibSort.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

namespace {
const double inf = std::numeric_limits<double>::infinity();
const double qnan = std::numeric_limits<double>::quiet_NaN();

// Counts any two NaNs as equal, which == never does, and tells 0.0 from -0.0, which == does not.
// Finite values must match exactly, with no tolerance, so the table rows below pin the last bit of
// each result.
bool sameDouble(double a, double b)
{
  if (std::isnan(a) || std::isnan(b))
    return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

// Builds a one-dimensional array holding a copy of v. The caller owns it and must release it with
// emxDestroyArray_real_T.
emxArray_real_T *column(const std::vector<double> &v)
{
  const int32_T ext[1] = {int32_T(v.size())};
  emxArray_real_T *a = emxCreateND_real_T(1, ext);
  for (size_t i = 0; i < v.size(); ++i)
    a->data[i] = v[i];
  return a;
}
} // namespace

// Each rule table is a pair of slots: Qt Test runs the one ending in _data first, then calls its
// partner once per row, where QFETCH reads the columns by name. Column names and types must
// therefore agree in both halves.
class TstTeskNumeric : public QObject
{
  Q_OBJECT
private slots:
  // Qt Test calls this slot once before all the others, so the non-finite setup is done before any
  // kernel runs.
  void initTestCase() { rt_InitInfAndNaN(sizeof(double)); }

  void roundHalfAwayFromZero_data()
  {
    QTest::addColumn<double>("u");
    QTest::addColumn<double>("expected");
    QTest::newRow("2.5") << 2.5 << 3.0;
    QTest::newRow("-2.5") << -2.5 << -3.0;
    // This is the largest double below 0.5. Adding 0.5 to it rounds up to 1.0, so a plain floor(u
    // + 0.5) would return 1 here.
    QTest::newRow("just below half") << 0.49999999999999994 << 0.0;
    QTest::newRow("-0.3 gives -0") << -0.3 << -0.0;
    // At this size neighbouring doubles are 1 apart. Adding 0.5 gives a tie that rounds to the
    // even neighbour, 4503599627370498, so values this large have to pass through without the
    // addition.
    QTest::newRow("2^52+1 unchanged") << 4503599627370497.0 << 4503599627370497.0;
    QTest::newRow("qnan") << qnan << qnan;
    QTest::newRow("-inf") << -inf << -inf;
    QTest::newRow("-0.5") << -0.5 << -1.0;
  }
  void roundHalfAwayFromZero()
  {
    QFETCH(double, u);
    QFETCH(double, expected);
    QVERIFY2(sameDouble(rt_roundd_snf(u), expected), qPrintable(QString::number(rt_roundd_snf(u))));
  }

  void atan2Rules_data()
  {
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    QTest::newRow("(0,0)") << 0.0 << 0.0 << 0.0;
    // Differs from std::atan2, which returns -pi for two negative zeros; the kernel gives plain
    // 0.0, and sameDouble also checks that it is not -0.0.
    QTest::newRow("(-0,-0)") << -0.0 << -0.0 << 0.0;
    QTest::newRow("(1,-0)") << 1.0 << -0.0 << 1.5707963267948966;
    QTest::newRow("(-1,0)") << -1.0 << 0.0 << -1.5707963267948966;
    // With both arguments infinite only their signs count, so this is the angle of (1,-1), three
    // quarters of pi.
    QTest::newRow("(inf,-inf)") << inf << -inf << 3.0 * M_PI / 4.0;
    QTest::newRow("(-inf,inf)") << -inf << inf << -M_PI / 4.0;
    QTest::newRow("(qnan,1)") << qnan << 1.0 << qnan;
    QTest::newRow("(1,1)") << 1.0 << 1.0 << std::atan2(1.0, 1.0);
  }
  void atan2Rules()
  {
    QFETCH(double, y);
    QFETCH(double, x);
    QFETCH(double, expected);
    QVERIFY(sameDouble(rt_atan2d_snf(y, x), expected));
  }

  void hypotRules_data()
  {
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("expected");
    QTest::newRow("3,4") << 3.0 << 4.0 << 5.0;
    // Squaring 1e308 overflows, yet the true result, 1e308 times the square root of 2, still fits
    // a double. The row fails if the kernel squares its arguments unscaled.
    QTest::newRow("no overflow") << 1e308 << 1e308 << 1.4142135623730951e308;
    // NaN wins over infinity in either position, unlike std::hypot, which returns infinity when
    // one argument is infinite and the other is NaN.
    QTest::newRow("inf,qnan") << inf << qnan << qnan;
    QTest::newRow("qnan,inf") << qnan << inf << qnan;
    QTest::newRow("inf,inf") << inf << -inf << inf;
    QTest::newRow("-3,0") << -3.0 << 0.0 << 3.0;
  }
  void hypotRules()
  {
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, expected);
    QVERIFY2(sameDouble(rt_hypotd_snf(a, b), expected), qPrintable(QString::number(rt_hypotd_snf(a, b))));
  }

  void powRules_data()
  {
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("expected");
    QTest::newRow("-8 to one third") << -8.0 << 1.0 / 3.0 << qnan;
    QTest::newRow("-8^3") << -8.0 << 3.0 << -512.0;
    QTest::newRow("0.5^-inf") << 0.5 << -inf << inf;
    QTest::newRow("0.5^inf") << 0.5 << inf << 0.0;
    QTest::newRow("2^-inf") << 2.0 << -inf << 0.0;
    QTest::newRow("-1^inf") << -1.0 << inf << 1.0;
    // This row and the qnan^0 row differ from std::pow, which returns 1 in both cases; here a NaN
    // argument always gives NaN. Replacing the kernel by std::pow would break them.
    QTest::newRow("1^qnan") << 1.0 << qnan << qnan;
    QTest::newRow("0^-1") << 0.0 << -1.0 << inf;
    QTest::newRow("qnan^0") << qnan << 0.0 << qnan;
    QTest::newRow("x^0") << 7.0 << 0.0 << 1.0;
    // Compared exactly, so squaring must give the same bits as one multiplication, and in the next
    // row an exponent of 0.5 the same bits as std::sqrt.
    QTest::newRow("x^2") << 1.1 << 2.0 << 1.1 * 1.1;
    QTest::newRow("x^0.5") << 2.0 << 0.5 << std::sqrt(2.0);
    QTest::newRow("10^-2") << 10.0 << -2.0 << std::pow(10.0, -2.0);
  }
  void powRules()
  {
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, expected);
    QVERIFY2(sameDouble(rt_powd_snf(a, b), expected), qPrintable(QString::number(rt_powd_snf(a, b))));
  }

  void complexExponential()
  {
    // Cosine and sine of an infinite angle are NaN, and zero times NaN is NaN, so the plain
    // formula would fail. A real part of -inf has to force both parts to zero.
    creal_T z{-inf, inf};
    c_exp(&z);
    QCOMPARE(z.re, 0.0);
    QCOMPARE(z.im, 0.0);

    // exp(710) alone is about 2.2e308 and overflows. The cosine of 1.5, about 0.07, brings the
    // real part back into range, while the sine, about 0.997, leaves the imaginary part too large.
    // The factor must therefore be applied in steps, not after a full exp.
    z = {710.0, 1.5};
    c_exp(&z);
    QVERIFY(std::isfinite(z.re));
    QVERIFY(qFuzzyCompare(z.re, 1.5802653829857378e307));
    QVERIFY(std::isinf(z.im));

    z = {1.0, 0.0};
    c_exp(&z);
    QCOMPARE(z.re, std::exp(1.0));
    QCOMPARE(z.im, 0.0);

    // h_exp gets no length and works in place, so the buffer must have the 512 elements it covers.
    // Checking the last one shows that the loop reaches the end.
    std::vector<creal_T> bins(512, creal_T{0.0, M_PI / 2});
    h_exp(bins.data());
    QVERIFY(std::fabs(bins[511].re) < 1e-15);
    QCOMPARE(bins[511].im, 1.0);
  }

  void elementwiseRecords()
  {
    emxArray_real_T *x = column({1.0, -2.0, 0.5});
    emxArray_real_T *y = nullptr;
    emxInitArray_real_T(&y, 1);
    // Squares each element and sizes y itself: -2 gives 4. c_power raises 10 to each element
    // instead, so 1 gives 10 and -2 gives 0.01.
    power(x, y);
    QCOMPARE(y->size[0], 3);
    QCOMPARE(y->data[1], 4.0);
    c_power(x, y);
    QCOMPARE(y->data[0], 10.0);
    QCOMPARE(y->data[1], 0.01);
    rad2deg(x, y);
    QCOMPARE(y->data[0], 57.29577951308232);

    // One element longer than x, so the surplus 99 must be ignored: the result has 3 elements, the
    // last being 0.5 / 8 = 0.0625.
    emxArray_real_T *d = column({2.0, 4.0, 8.0, 99.0});
    rdivide_helper(x, d, y);
    QCOMPARE(y->size[0], 3);
    QCOMPARE(y->data[2], 0.0625);
    b_atan2(x, d, y); // as long as the shorter
    QCOMPARE(y->size[0], 3);
    b_atan2(d, x, y);
    QCOMPARE(y->size[0], 3);
    QCOMPARE(y->data[0], std::atan2(2.0, 1.0));

    // From here the kernels overwrite their argument, so x and d no longer hold their inputs.
    // Out-of-domain values, the root of -2 and the arc cosine of 2, become NaN.
    b_sqrt(x);
    QVERIFY(std::isnan(x->data[1]));
    b_acos(d);
    QVERIFY(std::isnan(d->data[0]));
    double l = 0.0;
    b_log10(&l);
    QCOMPARE(l, -inf);
    l = -1.0;
    b_log10(&l);
    QVERIFY(std::isnan(l));
    QCOMPARE(mpower(2.0), 100.0);

    emxArray_real_T *r = column({2.5, -2.5, -0.2});
    b_round(r);
    QCOMPARE(r->data[0], 3.0);
    QCOMPARE(r->data[1], -3.0);
    // -0.2 rounds to -0.0, which compares equal to 0.0, so only the sign bit can show the
    // difference.
    QVERIFY(std::signbit(r->data[2]));

    const int32_T cext[1] = {2};
    emxArray_creal_T *c = emxCreateND_creal_T(1, cext);
    c->data[0] = {3.0, 4.0};
    c->data[1] = {-1e308, 1e308};
    b_abs(c, y);
    QCOMPARE(y->size[0], 2);
    QCOMPARE(y->data[0], 5.0);
    QCOMPARE(y->data[1], 1.4142135623730951e308);
    // The same two values are now read as a 1-by-2 row. The result goes to a plain buffer, and its
    // shape is returned through outSize, which starts at zero so that the checks see a real write.
    int32_T rowSize[2] = {1, 2};
    double rowOut[2];
    int32_T outSize[2] = {0, 0};
    h_abs(c->data, rowSize, rowOut, outSize);
    QCOMPARE(outSize[0], 1);
    QCOMPARE(outSize[1], 2);
    QCOMPARE(rowOut[0], 5.0);

    emxDestroyArray_creal_T(c);
    emxDestroyArray_real_T(r);
    emxDestroyArray_real_T(d);
    emxDestroyArray_real_T(x);
    emxDestroyArray_real_T(y);
  }

  void sums()
  {
    // Left-to-right order: (1e16 + 1) + 1 loses both ones; a pairwise sum would not.
    const double x[8] = {1e16, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    QCOMPARE(b_sum(x), 1e16);
    QCOMPARE(d_sum(x), 1e16);
    const int32_T empty1[1] = {0};
    const int32_T empty2[2] = {1, 0};
    // The size alone decides: with a zero extent the sum is 0 although x points at 1e16.
    QCOMPARE(c_sum(x, empty1), 0.0);
    QCOMPARE(f_sum(x, empty2), 0.0);
    const int32_T three[2] = {1, 3};
    QCOMPARE(f_sum(x + 1, three), 3.0);

    emxArray_creal_T *c = nullptr;
    emxInitArray_creal_T(&c, 1);
    creal_T s = sum(c);
    QCOMPARE(s.re, 0.0);
    QCOMPARE(s.im, 0.0);
    emxDestroyArray_creal_T(c);

    // colMajorFlatIter sums the first n rows of each of 33 columns.
    emxArray_real_T *m = emxCreate_real_T(3, 33);
    // Each element is ten times its column plus its row. Two rows of column 32 give 320 + 321 =
    // 641; counting the third row as well would give 963.
    for (int c2 = 0; c2 < 33; ++c2)
      for (int r = 0; r < 3; ++r)
        m->data[c2 * 3 + r] = c2 * 10 + r;
    double y[33];
    colMajorFlatIter(m, 2, y);
    QCOMPARE(y[0], 1.0);
    QCOMPARE(y[32], 641.0);
    emxDestroyArray_real_T(m);

    // rms receives no length, so the vector has to be as long as the run it reads; a shorter one
    // would be read past its end.
    std::vector<double> signal(2527876, 2.0);
    QCOMPARE(rms(signal.data()), 2.0);
  }

  void logicalAndEditing()
  {
    emxArray_boolean_T *b = nullptr;
    emxInitArray_boolean_T(&b, 1);
    // The two tests treat empty input in opposite ways: all() is true for no elements,
    // ifWhileCond() is false, here even with a null data pointer.
    QVERIFY(all(b));
    const int32_T zero[1] = {0};
    QVERIFY(!ifWhileCond(nullptr, zero));
    const boolean_T one[1] = {1};
    const int32_T len1[1] = {1};
    QVERIFY(ifWhileCond(one, len1));

    emxArray_real_T *x = column({1, 2, 3, 4});
    // The new size is set before the capacity call, which is told the old element count, 0, and
    // makes room for four flags.
    b->size[0] = 4;
    emxEnsureCapacity_boolean_T(b, 0);
    for (int i = 0; i < 4; ++i)
      b->data[i] = 0;
    QVERIFY(!all(b));
    // Deletes the elements of x whose flag is set and closes the gaps in place. With no flag set x
    // stays as it was; with flags 1 and 2 set, {1, 2, 3, 4} becomes {1, 4}.
    nullAssignment(x, b);
    QCOMPARE(x->size[0], 4);
    QCOMPARE(x->data[3], 4.0);
    b->data[1] = 1;
    b->data[2] = 1;
    nullAssignment(x, b);
    QCOMPARE(x->size[0], 2);
    QCOMPARE(x->data[0], 1.0);
    QCOMPARE(x->data[1], 4.0);
    for (int i = 0; i < 2; ++i)
      b->data[i] = 1;
    // The mask must shrink with x, which has two elements left. The storage for four is already
    // there, so no capacity call is needed.
    b->size[0] = 2;
    QVERIFY(all(b));
    nullAssignment(x, b);
    QCOMPARE(x->size[0], 0);
    emxDestroyArray_real_T(x);
    emxDestroyArray_boolean_T(b);

    emxArray_creal_T *m = emxCreate_creal_T(2, 3);
    for (int i = 0; i < 6; ++i)
      m->data[i] = {double(i), -double(i)};
    emxArray_creal_T *d = nullptr;
    emxInitArray_creal_T(&d, 1);
    diag(m, d);
    QCOMPARE(d->size[0], 2);
    QCOMPARE(d->data[0].re, 0.0);
    QCOMPARE(d->data[1].re, 3.0); // element (1,1) of a 2-row matrix
    emxDestroyArray_creal_T(m);
    m = emxCreate_creal_T(1, 1);
    m->data[0] = {5.0, 6.0};
    diag(m, d);
    QCOMPARE(d->size[0], 1);
    QCOMPARE(d->data[0].im, 6.0);
    emxDestroyArray_creal_T(m);
    // A matrix without columns has an empty diagonal, so d must shrink from one element to none.
    m = emxCreate_creal_T(3, 0);
    diag(m, d);
    QCOMPARE(d->size[0], 0);
    emxDestroyArray_creal_T(m);
    emxDestroyArray_creal_T(d);
  }

  void sortStableWithNaNsLast()
  {
    emxArray_real_T *x = column({3, qnan, 1, 3, qnan, 2});
    emxArray_int32_T *idx = nullptr;
    emxInit_int32_T(&idx, 1);
    sort(x, idx);
    const double ev[4] = {1, 2, 3, 3};
    // Positions are 1-based. The two 3s keep their input order, 1 then 4, and so do the NaNs, 2
    // then 5.
    const int32_T ei[6] = {3, 6, 1, 4, 2, 5};
    for (int k = 0; k < 4; ++k)
      QCOMPARE(x->data[k], ev[k]);
    QVERIFY(std::isnan(x->data[4]) && std::isnan(x->data[5]));
    for (int k = 0; k < 6; ++k)
      QCOMPARE(idx->data[k], ei[k]);
    emxDestroyArray_real_T(x);

    // Many equal keys across the 256-element blocks keep their input order.
    std::vector<double> v(1000);
    // Only five distinct keys occur, 200 times each, so long runs of equal keys cross the merge
    // boundaries.
    for (int i = 0; i < 1000; ++i)
      v[i] = double((i * 7) % 5);
    x = column(v);
    sort(x, idx);
    for (int k = 1; k < 1000; ++k) {
      QVERIFY(x->data[k - 1] <= x->data[k]);
      // Equal neighbours must have rising input positions; this is the stability check itself.
      if (x->data[k - 1] == x->data[k])
        QVERIFY(idx->data[k - 1] < idx->data[k]);
    }
    emxDestroyArray_real_T(x);
    emxFree_int32_T(&idx);
  }

  void sortLERows()
  {
    // Three rows of two characters, column-major.
    emxArray_char_T *v = emxCreate_char_T(3, 2);
    const char rows[3][2] = {{'a', 'b'}, {'a', 'c'}, {char(0xE9), 'a'}};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 2; ++c)
        v->data[r + 3 * c] = rows[r][c];
    // Column and row numbers are 1-based. Rows 1 and 2 tie on 'a', so the second column decides,
    // and a row compared with itself counts as ordered.
    const int32_T cols[2] = {1, 2};
    const int32_T colsSize[2] = {1, 2};
    QVERIFY(sortLE(v, cols, colsSize, 1, 2));
    QVERIFY(!sortLE(v, cols, colsSize, 2, 1));
    QVERIFY(sortLE(v, cols, colsSize, 1, 1));
    // Characters compare as signed bytes: 0xE9 is negative and orders first.
    QVERIFY(sortLE(v, cols, colsSize, 3, 1));
    const int32_T onlySecond[1] = {2};
    const int32_T oneSize[2] = {1, 1};
    // With only the second column as key, row 3 ('a') comes before row 1 ('b') although its first
    // byte is different.
    QVERIFY(sortLE(v, onlySecond, oneSize, 3, 1));
    QVERIFY(!sortLE(v, onlySecond, oneSize, 2, 3));
    emxDestroyArray_char_T(v);
  }
};

// The class is declared in this source file, so the moc output has to be included below it.
QTEST_GUILESS_MAIN(TstTeskNumeric)
#include "tst_tesk_numeric.moc"
