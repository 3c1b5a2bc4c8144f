// A plot axis on its own: defaults, margins, the logarithmic bound rules, the
// automatic tick rule with its one-decimal rounding, value-to-pixel mapping
// and its inverse on both scales and orientations, degenerate ranges, and
// the sub-ticks with their lines.
#include "Plots/QelPlot.h"
#include "Plots/QelPlotAxis.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// An infinite bound makes the width of a range infinite, while a bound that is not a number makes
// each ordering test on it false. The tests use both as range ends and as values or pixels to map,
// so both ways of failing are covered.
const float Inf = std::numeric_limits<float>::infinity();
const float NaN = std::numeric_limits<float>::quiet_NaN();

} // namespace

// Checks QelPlotAxis through two kinds of axis. Tests that need no pixels build a bare one on the
// stack, with no parent; tests that map or draw take one from the plot through Axis(), where the
// viewport set in init() fixes the pixel positions. The expected numbers are worked out by hand
// from that 500 x 400 viewport and the default margins, so changing either means reworking the
// rows.
class TestPlotAxis : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this one by its name before each test function, and again before each data row;
    // it is not run as a test itself.
    void init();
    void defaults();
    void marginsTakeLeftTopRightBottom();
    // QtTest pairs a slot ending in _data with the test of the same name and runs it first to fill
    // the table. Renaming one without the other leaves the test without its rows.
    void setScaleType_data();
    void setScaleType();
    void autoTicks_data();
    void autoTicks();
    void userTicksNeedAutoTicksOff();
    void pixels_data();
    void pixels();
    void pixelsBackToValues_data();
    void pixelsBackToValues();
    void degenerateRanges_data();
    void degenerateRanges();
    void subTicks_data();
    void subTicks();
    void subTickLines();

private:
    // Sets up one of the plot's own axes for mapping or drawing. Callers use the pointer within
    // their own run and never delete it.
    QelPlotAxis *Axis(PlotAxes position, int scale, float lo, float hi);

    // Replaced before every test and every data row, so a viewport, range or tick list changed by
    // one row does not reach the next.
    std::unique_ptr<QelPlot> plot;
};

// With margins left 50, top 25, right 50 and bottom 45, this viewport leaves 500 - 50 - 50 = 400
// pixels across and 400 - 25 - 45 = 330 down. QRect's last row is 399, not 400, so the lower end
// of a vertical axis falls on 399 - 45 = 354 and its upper end on 354 - 330 = 24.
void TestPlotAxis::init()
{
    plot.reset(new QelPlot);
    plot->SetViewport(QRect(0, 0, 500, 400));
}

// The scale type goes in before the range. The logarithmic bound rules act when the scale type is
// set, so a range given here stays exactly as passed, even one that a logarithmic axis cannot map.
// degenerateRanges() relies on this order, and pixels() works around it by setting the scale again
// afterwards.
QelPlotAxis *TestPlotAxis::Axis(PlotAxes position, int scale, float lo, float hi)
{
    QelPlotAxis *axis = plot->GetAxis(position);
    axis->SetParent(plot.get());
    axis->SetAxis(position);
    axis->SetScaleType(QelPlotAxis::PlotAxisScaleType(scale));
    axis->SetAxisRange(lo, hi);
    return axis;
}

// Reads the values of an axis that nothing has touched. The margins matter beyond this test, since
// the pixel numbers in the other tests are built on them, and the tick colour is the one
// subTickLines() looks for.
void TestPlotAxis::defaults()
{
    QelPlotAxis axis;
    QCOMPARE(axis.GetLeftMargin(), 50);
    QCOMPARE(axis.GetRightMargin(), 50);
    QCOMPARE(axis.GetTopMargin(), 25);
    QCOMPARE(axis.GetBottomMargin(), 45);
    QCOMPARE(axis.GetTickLength(), 4);
    QCOMPARE(axis.GetSubTickLength(), 2);
    QCOMPARE(axis.getRightLabelOffset(), 30);
    QCOMPARE(axis.GetVerticalAxisResolution(), 30);
    QCOMPARE(axis.GetVerticalAxisRange(), 90);
    QVERIFY(axis.GetAutoTickLabels());
    QCOMPARE(axis.GetTitleColor(), QColor(222, 222, 222));
    QCOMPARE(axis.getTickColor(), QColor(85, 85, 85));
    QCOMPARE(axis.getSubTickColor(), QColor(Qt::white));
    QCOMPARE(axis.GetAxisColor(), QColor(Qt::white));
    QCOMPARE(axis.GetTickLabelColor(), QColor(Qt::black));
    QVERIFY(!axis.getRightAxisScale());
    QVERIFY(axis.GetIsTickLabelLength());
    QVERIFY(axis.GetIfftTimeOneMiliSec());
    QVERIFY(axis.getIsTicksVisible() && axis.getIsSubTicksVisible() && axis.getIsMainAxisVisible());
    QVERIFY(axis.GetTitle().isEmpty());
    QVERIFY(axis.getTickValue().isEmpty() && axis.GetTickLabel().isEmpty());
    QCOMPARE(axis.GetParent(), nullptr);
    QCOMPARE(QelPlotAxis::GetAxisOrientation(BottomXAxis), Qt::Horizontal);
    QCOMPARE(QelPlotAxis::GetAxisOrientation(TopXAxis), Qt::Horizontal);
    QCOMPARE(QelPlotAxis::GetAxisOrientation(LeftYAxis), Qt::Vertical);
    QCOMPARE(QelPlotAxis::GetAxisOrientation(RightYAxis), Qt::Vertical);
    // Shows that the base is ten: 1000 is three decades.
    QCOMPARE(QelPlotAxis::LogBase(1000.0f), 3.0f);
}

// Four different numbers are used so that any two swapped arguments show up. The order is left,
// top, right, bottom, while the checks of defaults() list right before top.
void TestPlotAxis::marginsTakeLeftTopRightBottom()
{
    QelPlotAxis axis;
    axis.SetMargins(10, 20, 30, 40);
    QCOMPARE(axis.GetLeftMargin(), 10);
    QCOMPARE(axis.GetTopMargin(), 20);
    QCOMPARE(axis.GetRightMargin(), 30);
    QCOMPARE(axis.GetBottomMargin(), 40);
}

// Scale 1 is logarithmic and 0 linear. On the logarithmic scale the bounds are first put in
// ascending order. If they touch or cross zero, the one larger in size stays and the other moves
// next to zero on the same side, at a thousandth of the kept bound but no further out than 0.001.
// So 0 to 0.5 becomes 0.0005 to 0.5, and -100 to 20 becomes -100 to -0.001. Two zeros give no side
// to choose and stay. The linear scale changes nothing, not even the order.
void TestPlotAxis::setScaleType_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<float>("lo");
    QTest::addColumn<float>("hi");
    QTest::addColumn<float>("newLo");
    QTest::addColumn<float>("newHi");

    QTest::newRow("reversed, zero below") << 1 << 20000.0f << 0.0f << 0.001f << 20000.0f;
    QTest::newRow("zero to small") << 1 << 0.0f << 0.5f << 0.0005f << 0.5f;
    QTest::newRow("two signs, upper larger") << 1 << -5.0f << 100.0f << 0.001f << 100.0f;
    QTest::newRow("two signs, lower larger") << 1 << -100.0f << 20.0f << -100.0f << -0.001f;
    QTest::newRow("negative to zero") << 1 << -0.5f << 0.0f << -0.5f << -0.0005f;
    QTest::newRow("large negative to zero") << 1 << -20000.0f << 0.0f << -20000.0f << -0.001f;
    QTest::newRow("both zero") << 1 << 0.0f << 0.0f << 0.0f << 0.0f;
    QTest::newRow("both positive") << 1 << 20.0f << 20000.0f << 20.0f << 20000.0f;
    QTest::newRow("both negative, reversed") << 1 << -1.0f << -1000.0f << -1000.0f << -1.0f;
    QTest::newRow("linear keeps zero") << 0 << 0.0f << 20000.0f << 0.0f << 20000.0f;
    QTest::newRow("linear keeps order") << 0 << 20000.0f << 0.0f << 20000.0f << 0.0f;
    QTest::newRow("linear keeps two signs") << 0 << -100.0f << 20.0f << -100.0f << 20.0f;
}

// The range must be set before the scale type here, the reverse of Axis(), because setting the
// type is what applies the bound rules.
void TestPlotAxis::setScaleType()
{
    QFETCH(int, scale);
    QFETCH(float, lo);
    QFETCH(float, hi);
    QFETCH(float, newLo);
    QFETCH(float, newHi);
    QelPlotAxis axis;
    axis.SetAxisRange(lo, hi);
    axis.SetScaleType(QelPlotAxis::PlotAxisScaleType(scale));
    QCOMPARE(int(axis.GetScaleType()), scale);
    QCOMPARE(axis.GetAxisLowerRange(), newLo);
    QCOMPARE(axis.GetAxisUpperRange(), newHi);
}

// Ticks are whole multiples of the step, from the last one at or below the lower bound to the
// first one at or above the upper bound. For 0 to 100 with step 15 that ends at 105, past the
// range; for -18 to 18 with step 6 both ends fall exactly on the bounds.
void TestPlotAxis::autoTicks_data()
{
    QTest::addColumn<float>("lo");
    QTest::addColumn<float>("hi");
    QTest::addColumn<QVector<float>>("values");
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("0 to 100, step 15")
        << 0.0f << 100.0f << QVector<float>{0, 15, 30, 45, 60, 75, 90, 105}
        << QStringList{"0", "15", "30", "45", "60", "75", "90", "105"};
    QTest::newRow("-18 to 18, step 6")
        << -18.0f << 18.0f << QVector<float>{-18, -12, -6, 0, 6, 12, 18}
        << QStringList{"-18", "-12", "-6", "0", "6", "12", "18"};
    // Step 0.15: the odd multiples round up to one decimal.
    QTest::newRow("0 to 1, step 0.15")
        << 0.0f << 1.0f << QVector<float>{0.0f, 0.2f, 0.3f, 0.5f, 0.6f, 0.8f, 0.9f, 1.1f}
        << QStringList{"0", "0.2", "0.3", "0.5", "0.6", "0.8", "0.9", "1.1"};
    // Step 0.04: below a tenth the rounding repeats values.
    QTest::newRow("0 to 0.3, step 0.04")
        << 0.0f << 0.3f << QVector<float>{0.0f, 0.0f, 0.1f, 0.1f, 0.2f, 0.2f, 0.2f, 0.3f, 0.3f}
        << QStringList{"0", "0", "0.1", "0.1", "0.2", "0.2", "0.2", "0.3", "0.3"};
    // Labels keep six significant digits, so 21000 is still written out in full, while 2000000 in
    // the next row needs seven and turns into 2e+06.
    QTest::newRow("0 to 20000, step 3000")
        << 0.0f << 20000.0f << QVector<float>{0, 3000, 6000, 9000, 12000, 15000, 18000, 21000}
        << QStringList{"0", "3000", "6000", "9000", "12000", "15000", "18000", "21000"};
    QTest::newRow("millions print as exponents")
        << 0.0f << 12.0e6f << QVector<float>{0, 2e6f, 4e6f, 6e6f, 8e6f, 10e6f, 12e6f}
        << QStringList{"0", "2e+06", "4e+06", "6e+06", "8e+06", "1e+07", "1.2e+07"};
    // The step is 4, and 5 is not a multiple of it, so the ticks begin at 4 and, for the same
    // reason at the other end, run on to 36.
    QTest::newRow("start below the range")
        << 5.0f << 35.0f << QVector<float>{4, 8, 12, 16, 20, 24, 28, 32, 36}
        << QStringList{"4", "8", "12", "16", "20", "24", "28", "32", "36"};
    // From here on the ranges have no usable width: empty, reversed, not a number or infinite.
    // Each gives the single tick 0, even where 0 lies outside the range, as with 5 to 5.
    QTest::newRow("lo equals hi") << 5.0f << 5.0f << QVector<float>{0} << QStringList{"0"};
    QTest::newRow("lo above hi") << 10.0f << 0.0f << QVector<float>{0} << QStringList{"0"};
    QTest::newRow("not a number") << NaN << 10.0f << QVector<float>{0} << QStringList{"0"};
    QTest::newRow("infinite") << 0.0f << Inf << QVector<float>{0} << QStringList{"0"};
}

// Values and labels are compared separately, since both carry the rounding: the tick itself
// becomes 0.2, not only its text.
void TestPlotAxis::autoTicks()
{
    QFETCH(float, lo);
    QFETCH(float, hi);
    QFETCH(QVector<float>, values);
    QFETCH(QStringList, labels);
    QelPlotAxis axis;
    axis.SetAxisRange(lo, hi);
    axis.GenerateAutoTickLabel();
    QCOMPARE(axis.getTickValue(), values);
    QCOMPARE(QStringList(axis.GetTickLabel().toList()), labels);
}

void TestPlotAxis::userTicksNeedAutoTicksOff()
{
    QelPlotAxis axis;
    axis.SetAxisRange(0, 100);
    axis.GenerateAutoTickLabel();
    // Kept as a copy to compare with twice: once after the ignored labels, and once after
    // automatic ticks return with the range unchanged.
    const QVector<QString> generated = axis.GetTickLabel();
    // While automatic ticks are on, labels passed in are dropped without an error and the
    // generated ones stay.
    axis.SetTickLabels({"a", "b"});
    QCOMPARE(axis.GetTickLabel(), generated);

    axis.SetAutoTickLabels(false);
    axis.setTickValue({31.5f, 63.0f});
    axis.SetTickLabels({"31.5", "63"});
    // With automatic ticks off this call must leave the user's values and labels alone.
    axis.GenerateAutoTickLabel();
    QCOMPARE(axis.GetTickLabel(), QVector<QString>({"31.5", "63"}));
    QCOMPARE(axis.getTickValue(), QVector<float>({31.5f, 63.0f}));

    // Switching automatic ticks back on regenerates them at once.
    axis.SetAutoTickLabels(true);
    QCOMPARE(axis.GetTickLabel(), generated);
}

// Positions are 0 bottom, 1 top, 2 left and 3 right; scale 1 is logarithmic. A linear value maps
// by its share of the range: on the reversed range 100 to 0, 25 is three quarters of the way
// along, so 50 + 300 = 350. Values outside the range are not clamped, so 150 on 0 to 100 lands at
// 650.
void TestPlotAxis::pixels_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("scale");
    QTest::addColumn<float>("lo");
    QTest::addColumn<float>("hi");
    QTest::addColumn<QRect>("viewport");
    QTest::addColumn<float>("value");
    QTest::addColumn<float>("pixel");

    const QRect vp(0, 0, 500, 400);
    // Horizontal: span 400 from x = 50; vertical: span 330 up from y = 354.
    QTest::newRow("bottom linear middle") << 0 << 0 << 0.0f << 100.0f << vp << 50.0f << 250.0f;
    QTest::newRow("bottom linear lower") << 0 << 0 << 0.0f << 100.0f << vp << 0.0f << 50.0f;
    QTest::newRow("bottom linear upper") << 0 << 0 << 0.0f << 100.0f << vp << 100.0f << 450.0f;
    QTest::newRow("bottom linear beyond") << 0 << 0 << 0.0f << 100.0f << vp << 150.0f << 650.0f;
    QTest::newRow("bottom linear reversed") << 0 << 0 << 100.0f << 0.0f << vp << 25.0f << 350.0f;
    QTest::newRow("top linear like bottom") << 1 << 0 << 0.0f << 100.0f << vp << 50.0f << 250.0f;
    QTest::newRow("bottom linear moved viewport")
        << 0 << 0 << 0.0f << 100.0f << QRect(100, 30, 500, 400) << 50.0f << 350.0f;
    // The range 10 to 10000 holds three decades and 100 lies one decade in, so it sits a third of
    // the way across the 400 pixels.
    QTest::newRow("bottom log decade") << 0 << 1 << 10.0f << 10000.0f << vp << 100.0f
                                       << 50.0f + 400.0f / 3.0f;
    QTest::newRow("bottom log lower") << 0 << 1 << 10.0f << 10000.0f << vp << 10.0f << 50.0f;
    // Zero and negative values have no logarithm on a positive range. They go 200 pixels left of
    // the plot area, 50 - 200 = -150, and move along with the viewport, as the row with the
    // viewport at 100 shows with -50.
    QTest::newRow("bottom log zero") << 0 << 1 << 10.0f << 10000.0f << vp << 0.0f << -150.0f;
    QTest::newRow("bottom log negative") << 0 << 1 << 10.0f << 10000.0f << vp << -5.0f << -150.0f;
    QTest::newRow("top log zero, moved viewport")
        << 1 << 1 << 10.0f << 10000.0f << QRect(100, 30, 500, 400) << 0.0f << -50.0f;
    QTest::newRow("left linear upper") << 2 << 0 << -18.0f << 18.0f << vp << 18.0f << 24.0f;
    QTest::newRow("left linear lower") << 2 << 0 << -18.0f << 18.0f << vp << -18.0f << 354.0f;
    QTest::newRow("left linear zero") << 2 << 0 << -18.0f << 18.0f << vp << 0.0f << 189.0f;
    QTest::newRow("right linear like left") << 3 << 0 << -18.0f << 18.0f << vp << 18.0f << 24.0f;
    QTest::newRow("left linear moved viewport")
        << 2 << 0 << -18.0f << 18.0f << QRect(100, 30, 500, 400) << 18.0f << 54.0f;
    // Each of the three decades takes 330 / 3 = 110 pixels, so 10 is at 354 - 110 = 244.
    QTest::newRow("left log decade") << 2 << 1 << 1.0f << 1000.0f << vp << 10.0f << 244.0f;
    QTest::newRow("left log zero below") << 2 << 1 << 1.0f << 1000.0f << vp << 0.0f << 574.0f;
    QTest::newRow("left log negative below") << 2 << 1 << 1.0f << 1000.0f << vp << -3.0f << 574.0f;
    // On a negative range the larger size is at the bottom: going up from -1000, -10 is two
    // decades on, at 354 - 220 = 134. Zero and positive values lie beyond the upper end of such a
    // range, so they are placed above the plot, at -175, rather than below it.
    QTest::newRow("left log negatives") << 2 << 1 << -1000.0f << -1.0f << vp << -10.0f << 134.0f;
    QTest::newRow("left log zero above") << 2 << 1 << -1000.0f << -1.0f << vp << 0.0f << -175.0f;
    QTest::newRow("right log positive above") << 3 << 1 << -1000.0f << -1.0f << vp << 5.0f
                                              << -175.0f;
}

// The viewport is changed on the plot before the axis maps anything; the rows with a moved
// viewport show that the mapping follows it.
void TestPlotAxis::pixels()
{
    QFETCH(int, position);
    QFETCH(int, scale);
    QFETCH(float, lo);
    QFETCH(float, hi);
    QFETCH(QRect, viewport);
    QFETCH(float, value);
    QFETCH(float, pixel);
    plot->SetViewport(viewport);
    QelPlotAxis *axis = Axis(PlotAxes(position), 0, lo, hi);
    // The range is set before the scale, as the bound rules leave these alone.
    axis->SetScaleType(QelPlotAxis::PlotAxisScaleType(scale));
    // An absolute bound of a thousandth of a pixel leaves room for float rounding in the
    // logarithm, as in 183.333 for the decade row.
    QVERIFY(qAbs(axis->GetPixelsToDraw(value) - pixel) < 1e-3f);
}

// The linear rows pass an empty rectangle and so convert through the viewport; the logarithmic
// rows pass the plot area itself.
void TestPlotAxis::pixelsBackToValues_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("scale");
    QTest::addColumn<float>("lo");
    QTest::addColumn<float>("hi");
    QTest::addColumn<bool>("plotAreaRect");

    QTest::newRow("bottom linear, viewport") << 0 << 0 << 0.0f << 100.0f << false;
    QTest::newRow("left linear, viewport") << 2 << 0 << -18.0f << 18.0f << false;
    QTest::newRow("right linear, viewport") << 3 << 0 << -180.0f << 180.0f << false;
    QTest::newRow("bottom log, plot area") << 0 << 1 << 20.0f << 20000.0f << true;
    QTest::newRow("left log, plot area") << 2 << 1 << 0.1f << 1000.0f << true;
}

void TestPlotAxis::pixelsBackToValues()
{
    QFETCH(int, position);
    QFETCH(int, scale);
    QFETCH(float, lo);
    QFETCH(float, hi);
    QFETCH(bool, plotAreaRect);
    QelPlotAxis *axis = Axis(PlotAxes(position), scale, lo, hi);
    // The plot area spans the margins: x 50 to 449, y 25 to 354.
    const QRect rect = plotAreaRect ? QRect(QPoint(50, 25), QPoint(449, 354)) : QRect();
    for (int k = 0; k <= 10; ++k) {
        // Steps evenly along the scale, not along the values: for 20 to 20000, k = 5 gives 20
        // times the square root of 1000, about 632, which is halfway across in pixels.
        const float value = scale ? lo * std::pow(hi / lo, k / 10.0f) : lo + (hi - lo) * k / 10.0f;
        const float pixel = axis->GetPixelsToDraw(value);
        const float back = axis->GetCoordinatesFromPixel(pixel, rect);
        // Within one pixel of the value.
        const float onePixel = qAbs(axis->GetCoordinatesFromPixel(pixel + 1.0f, rect) - back);
        QVERIFY2(qAbs(back - value) <= onePixel,
                 qPrintable(QString("%1 -> %2 -> %3").arg(value).arg(pixel).arg(back)));
    }
    if (!plotAreaRect) {
        // The linear forms are exact inverses through the viewport.
        const float middle = (lo + hi) / 2;
        // For the two vertical rows the middle is 0, where QCOMPARE's relative tolerance for
        // floats shrinks to nothing, so the way back must give exactly 0.
        QCOMPARE(axis->GetCoordinatesFromPixel(axis->GetPixelsToDraw(middle)), middle);
    }
}

// Ranges that cannot be mapped: no width, a bound that is not finite, or, on the logarithmic
// scale, a bound at zero or bounds of two signs.
void TestPlotAxis::degenerateRanges_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<float>("lo");
    QTest::addColumn<float>("hi");

    QTest::newRow("linear zero width") << 0 << 5.0f << 5.0f;
    QTest::newRow("linear not a number") << 0 << NaN << 5.0f;
    QTest::newRow("linear infinite") << 0 << 0.0f << Inf;
    QTest::newRow("log zero lower") << 1 << 0.0f << 100.0f;
    QTest::newRow("log zero upper") << 1 << -100.0f << 0.0f;
    QTest::newRow("log two signs") << 1 << -10.0f << 10.0f;
    QTest::newRow("log zero width") << 1 << 10.0f << 10.0f;
}

void TestPlotAxis::degenerateRanges()
{
    QFETCH(int, scale);
    QFETCH(float, lo);
    QFETCH(float, hi);
    // Set after the scale type, so the logarithmic bound rules do not mend it.
    for (PlotAxes position : {BottomXAxis, TopXAxis, LeftYAxis, RightYAxis}) {
        // The range 0 to 1 is only a placeholder; the row's own bounds replace it on the next
        // line, with the scale type already in place.
        QelPlotAxis *axis = Axis(position, scale, 0.0f, 1.0f);
        axis->SetAxisRange(lo, hi);
        QVERIFY(!axis->IsRangeMappable());
        const bool horizontal = position == BottomXAxis || position == TopXAxis;
        // Each side's off-plot position: left of the plot, or below it.
        const float offPlot = horizontal ? -150.0f : 399.0f - 25.0f + 200.0f;
        // Every value must land on the same off-plot spot, including ordinary ones such as 5, so
        // that a range without a usable width never leads to a division by zero or to a pixel that
        // is not a number.
        for (float value : {-1.0f, 0.0f, 5.0f, 1e30f, NaN, Inf}) {
            QCOMPARE(axis->GetPixelsToDraw(value), offPlot);
        }
        // Pixels read back as the lower bound, or 0 for a lower bound that is no number.
        const float readBack = std::isfinite(lo) ? lo : 0.0f;
        // The pixel plays no part in the answer, even when it is not a number. A range of 5 to 5
        // reads back as 5 everywhere, with or without a rectangle.
        for (float pixel : {0.0f, 250.0f, -3.0f, NaN}) {
            QCOMPARE(axis->GetCoordinatesFromPixel(pixel), readBack);
            QCOMPARE(axis->GetCoordinatesFromPixel(pixel, QRect(50, 25, 400, 330)), readBack);
        }
        axis->GenerateAutoTickLabel();
        // Being unmappable and having no ticks are separate matters. -10 to 10 on the logarithmic
        // scale cannot be mapped but still has a finite, positive width, so it gets several ticks.
        // The second condition is there for 0 to infinity, which passes the first.
        if (lo < hi && std::isfinite(hi - lo))
            QVERIFY(axis->getTickValue().size() > 1); // the ticks of a logarithmic range stay linear
        else
            QCOMPARE(axis->getTickValue(), QVector<float>{0.0f});
    }
}

// Each gap between neighbouring ticks is cut into five, giving four sub-ticks: ticks 10 apart put
// them 2 apart. The ticks themselves are left out, which is why 10 is absent. Both range ends
// count as inside, so 12 to 18 keeps 12 and 18. Nothing is added before the first tick or after
// the last, so one tick alone gives none.
void TestPlotAxis::subTicks_data()
{
    QTest::addColumn<QVector<float>>("ticks");
    QTest::addColumn<float>("lo");
    QTest::addColumn<float>("hi");
    QTest::addColumn<QVector<float>>("expected");

    const QVector<float> tens{0, 10, 20};
    QTest::newRow("below the range skipped") << tens << 5.0f << 20.0f
                                             << QVector<float>{6, 8, 12, 14, 16, 18};
    QTest::newRow("whole range") << tens << 0.0f << 20.0f
                                 << QVector<float>{2, 4, 6, 8, 12, 14, 16, 18};
    QTest::newRow("stops above the range") << tens << 0.0f << 15.0f
                                           << QVector<float>{2, 4, 6, 8, 12, 14};
    QTest::newRow("range between ticks") << tens << 12.0f << 18.0f
                                         << QVector<float>{12, 14, 16, 18};
    QTest::newRow("range above the ticks") << tens << 30.0f << 40.0f << QVector<float>{};
    QTest::newRow("range below the ticks") << tens << -10.0f << -5.0f << QVector<float>{};
    QTest::newRow("no ticks") << QVector<float>{} << 0.0f << 10.0f << QVector<float>{};
    QTest::newRow("one tick") << QVector<float>{5} << 0.0f << 10.0f << QVector<float>{};
}

void TestPlotAxis::subTicks()
{
    QFETCH(QVector<float>, ticks);
    QFETCH(float, lo);
    QFETCH(float, hi);
    QFETCH(QVector<float>, expected);
    QelPlotAxis *axis = Axis(BottomXAxis, 0, lo, hi);
    axis->SetAutoTickLabels(false);
    axis->setTickValue(ticks);
    QImage image(500, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    // The sub-tick values are worked out while drawing, so a painter is needed although this test
    // never looks at the picture.
    axis->DrawSubTicks(&painter, plot->GetViewPort(), "xBottom");
    const QVector<float> got = axis->GetSubTickValues();
    // QCOMPARE leaves the test when the sizes differ, which keeps the indexing in the loop below
    // within both lists.
    QCOMPARE(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i)
        QVERIFY2(qAbs(got[i] - expected[i]) < 1e-4f, qPrintable(QString::number(got[i])));
}

void TestPlotAxis::subTickLines()
{
    // Range 0 to 20 over 400 pixels: 20 pixels per unit, sub-ticks every 2.
    struct Case {
        PlotAxes position;
        const char *side;
        QPoint mark;  // a pixel of the sub-tick at value 4
        QPoint clear; // just beyond its end
    };
    // On the bottom axis, value 4 is at 50 + 4 * 20 = 130. The marks point into the plot area: up
    // from row 354, right from the left axis and left from the right one. The last case gives a
    // side name that matches no axis, and its clear pixel is one the "yLeft" case expects to be
    // drawn.
    const Case cases[] = {
        {BottomXAxis, "xBottom", QPoint(130, 354), QPoint(130, 351)},
        {LeftYAxis, "yLeft", QPoint(51, 354 - 66), QPoint(53, 354 - 66)},
        {RightYAxis, "yRight", QPoint(449, 354 - 66), QPoint(446, 354 - 66)},
        {LeftYAxis, "elsewhere", QPoint(), QPoint(51, 354 - 66)},
    };
    for (const Case &c : cases) {
        // The vertical axes span 330 pixels: 16.5 per unit, so value 4 is 66 up.
        QelPlotAxis *axis = Axis(c.position, 0, 0.0f, 20.0f);
        axis->SetAutoTickLabels(false);
        axis->setTickValue({0, 10, 20});
        QImage image(500, 400, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so without the fill the check for an untouched
        // black pixel would mean nothing.
        image.fill(Qt::black);
        QPainter painter(&image);
        axis->DrawSubTicks(&painter, plot->GetViewPort(), c.side);
        painter.end();
        // A default QPoint is null and stands for a case that should draw nothing, so only its
        // clear pixel is checked.
        if (!c.mark.isNull())
            QCOMPARE(image.pixelColor(c.mark), QColor(85, 85, 85));
        QCOMPARE(image.pixelColor(c.clear), QColor(Qt::black));
    }
}

// Supplies main() with the application object that painting relies on. The moc include after it is
// needed because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestPlotAxis)
#include "tst_plot_axis.moc"
