// Dense curves drawn at the plot's pixel resolution: the reduced polyline
// paints, column by column, the same band as every segment of the full curve
// (with and without anti-aliasing), sparse curves are drawn as they are, a
// curve that turns back in x is never joined across the turn, and the number
// of points drawn follows the plot's width, not the curve's length.
#include "Plots/PlotCurveColumns.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <random>

namespace {

constexpr int CurveColumnsWidth = 1000;
constexpr int CurveColumnsHeight = 400;

struct CurveColumnsPoints
{
    QVector<float> px;
    QVector<float> py;
};

// A curve of n samples over the plot's width, its y from f(t) with t in [0, 1].
template <typename F>
CurveColumnsPoints CurveColumnsSample(int n, F f)
{
    CurveColumnsPoints c;
    c.px.resize(n);
    c.py.resize(n);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / (n - 1);
        c.px[i] = float(10.0 + t * (CurveColumnsWidth - 40));
        c.py[i] = float(f(t, i));
    }
    return c;
}

QImage CurveColumnsDraw(const QVector<QPointF> &points, bool antialiased, const QRect &clip = QRect())
{
    QImage image(CurveColumnsWidth, CurveColumnsHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    if (!clip.isNull())
        painter.setClipRect(clip);
    painter.setPen(QPen(Qt::white, 1));
    QVector<QLineF> segments;
    for (int i = 0; i + 1 < points.size(); ++i)
        segments.append(QLineF(points[i], points[i + 1]));
    painter.drawLines(segments);
    return image;
}

QVector<QPointF> CurveColumnsWhole(const CurveColumnsPoints &c, double shift)
{
    QVector<QPointF> points;
    for (int i = 0; i < c.px.size(); ++i)
        points.append(QPointF(c.px[i] + shift, c.py[i]));
    return points;
}

// Per column the first and last row painted at least `least` (of 255), or
// (-1, -1).
QVector<QPair<int, int>> CurveColumnsBands(const QImage &image, int least = 1)
{
    QVector<QPair<int, int>> bands(image.width(), qMakePair(-1, -1));
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qRed(image.pixel(x, y)) >= least) {
                if (bands[x].first < 0)
                    bands[x].first = y;
                bands[x].second = y;
            }
    return bands;
}

// The first column whose band one picture paints and the other does not
// (empty when none), counting the painted columns and those whose bands agree
// to a row. A band counts as painted by the other picture when that picture
// paints it in the column or a neighbour: the rasteriser puts a nearly
// upright segment that starts within a fraction of a pixel of a column's edge
// into either column, so a point's pixel may sit one column over in one
// picture and not in the other.
QString CurveColumnsBandsMismatch(const QVector<QPair<int, int>> &wholeBands, const QVector<QPair<int, int>> &drawnBands,
                                  int &painted, int &bandsEqual)
{
    const auto around = [](const QVector<QPair<int, int>> &bands, int x) {
        QPair<int, int> band(-1, -1);
        for (int i = std::max(0, x - 1); i <= std::min(int(bands.size()) - 1, x + 1); ++i) {
            if (bands[i].first < 0)
                continue;
            band.first = band.first < 0 ? bands[i].first : std::min(band.first, bands[i].first);
            band.second = std::max(band.second, bands[i].second);
        }
        return band;
    };
    const auto within = [](QPair<int, int> inner, QPair<int, int> outer) {
        return inner.first < 0 || (outer.first >= 0 && inner.first >= outer.first - 1 && inner.second <= outer.second + 1);
    };
    painted = 0;
    bandsEqual = 0;
    for (int x = 0; x < wholeBands.size(); ++x) {
        const auto w = wholeBands[x];
        const auto d = drawnBands[x];
        if (!within(w, around(drawnBands, x)) || !within(d, around(wholeBands, x)))
            return QStringLiteral("column %1: whole %2-%3, reduced %4-%5")
                .arg(x).arg(w.first).arg(w.second).arg(d.first).arg(d.second);
        if (w.first < 0)
            continue;
        ++painted;
        bandsEqual += (qAbs(w.first - d.first) <= 1 && qAbs(w.second - d.second) <= 1) ? 1 : 0;
    }
    return QString();
}

} // namespace

class TestPlotCurveColumns : public QObject
{
    Q_OBJECT
private slots:
    void denseCurvePaintsTheSameBands_data();
    void denseCurvePaintsTheSameBands();
    void sparseCurveIsDrawnWhole();
    void curveTurningBackIsNotJoinedAcrossTheTurn();
    void zoomedCurveDrawsWhatIsVisibleExactly_data();
    void zoomedCurveDrawsWhatIsVisibleExactly();
};

void TestPlotCurveColumns::denseCurvePaintsTheSameBands_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("antialiased");
    for (bool aa : {false, true}) {
        const char *suffix = aa ? " anti-aliased" : "";
        QTest::newRow(qPrintable(QStringLiteral("impulse") + suffix)) << 0 << aa;
        QTest::newRow(qPrintable(QStringLiteral("noise") + suffix)) << 1 << aa;
        QTest::newRow(qPrintable(QStringLiteral("fast sine") + suffix)) << 2 << aa;
        QTest::newRow(qPrintable(QStringLiteral("ramp") + suffix)) << 3 << aa;
    }
}

void TestPlotCurveColumns::denseCurvePaintsTheSameBands()
{
    QFETCH(int, kind);
    QFETCH(bool, antialiased);
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 40.0);
    const int n = 131072;
    const CurveColumnsPoints c = CurveColumnsSample(n, [&](double t, int) {
        switch (kind) {
        case 0: {
            // A decaying cosine about the middle, as an impulse response.
            const double ms = -280.0 + 560.0 * t;
            return 200.0 - 180.0 * std::exp(-std::abs(ms) / 8.0) * std::cos(ms * 3.0);
        }
        case 1:
            return 200.0 + noise(random);
        case 2:
            return 200.0 + 150.0 * std::sin(t * 2.0 * M_PI * 3000.0);
        default:
            return 20.0 + 360.0 * t;
        }
    });
    const double shift = 3.25;
    const QVector<QPointF> reduced = PlotCurveColumns::Reduce(c.px, c.py, shift, CurveColumnsWidth, -1.0e9, 1.0e9);
    QVERIFY2(reduced.size() <= 4 * CurveColumnsWidth + 8, qPrintable(QString::number(reduced.size())));
    QVERIFY(reduced.size() > 2);
    QCOMPARE(reduced.first(), QPointF(c.px.first() + shift, c.py.first()));
    QCOMPARE(reduced.last(), QPointF(c.px.last() + shift, c.py.last()));

    const QImage whole = CurveColumnsDraw(CurveColumnsWhole(c, shift), antialiased);
    const QImage drawn = CurveColumnsDraw(reduced, antialiased);
    // Anti-aliased, a pixel counts once it is a quarter covered: the full
    // curve's many overlapping strokes add up faint edges that one stroke
    // per band leaves fainter.
    const int least = antialiased ? 64 : 1;
    const QVector<QPair<int, int>> wholeBands = CurveColumnsBands(whole, least);
    const QVector<QPair<int, int>> drawnBands = CurveColumnsBands(drawn, least);
    int painted = 0;
    int bandsEqual = 0;
    const QString mismatch = CurveColumnsBandsMismatch(wholeBands, drawnBands, painted, bandsEqual);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // Without anti-aliasing nearly every column paints its own band exactly
    // as before; anti-aliased, a band's faint ends may sit a row or a column
    // over (checked above).
    if (!antialiased)
        QVERIFY2(bandsEqual * 100 >= painted * 97, qPrintable(QStringLiteral("%1 of %2").arg(bandsEqual).arg(painted)));
    QVERIFY(painted > CurveColumnsWidth / 2);
}

void TestPlotCurveColumns::sparseCurveIsDrawnWhole()
{
    // A frequency curve of 512 points on a plot 1000 pixels wide, and a curve
    // of exactly four points a column: every point kept, in order.
    for (int n : {512, 4 * CurveColumnsWidth}) {
        const CurveColumnsPoints c = CurveColumnsSample(n, [](double t, int) { return 200.0 + 100.0 * std::sin(t * 40.0); });
        const QVector<QPointF> kept = PlotCurveColumns::Reduce(c.px, c.py, 1.5, CurveColumnsWidth, -1.0e9, 1.0e9);
        QCOMPARE(kept, CurveColumnsWhole(c, 1.5));
    }
    QVERIFY(PlotCurveColumns::Reduce({}, {}, 0.0, CurveColumnsWidth, -1.0e9, 1.0e9).isEmpty());
    // Unequal lengths: the shorter counts, as the plot maps them.
    QCOMPARE(PlotCurveColumns::Reduce({1.0f, 2.0f, 3.0f}, {5.0f, 6.0f}, 0.0, CurveColumnsWidth, -1.0e9, 1.0e9).size(), 2);
}

void TestPlotCurveColumns::curveTurningBackIsNotJoinedAcrossTheTurn()
{
    // Dense in x, then back over the same columns at another height: the
    // reduced curve still paints both passes and the jump between them.
    const int half = 20000;
    CurveColumnsPoints c;
    for (int i = 0; i < half; ++i) {
        c.px.append(float(10.0 + 900.0 * i / (half - 1)));
        c.py.append(float(100.0 + 30.0 * std::sin(i * 0.37)));
    }
    for (int i = 0; i < half; ++i) {
        c.px.append(float(910.0 - 900.0 * i / (half - 1)));
        c.py.append(float(300.0 + 30.0 * std::cos(i * 0.41)));
    }
    const QVector<QPointF> reduced = PlotCurveColumns::Reduce(c.px, c.py, 0.0, CurveColumnsWidth, -1.0e9, 1.0e9);
    QVERIFY(reduced.size() < c.px.size() / 4);
    const QImage whole = CurveColumnsDraw(CurveColumnsWhole(c, 0.0), false);
    const QImage drawn = CurveColumnsDraw(reduced, false);
    int differing = 0;
    int painted = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            const bool w = qRed(whole.pixel(x, y)) > 0;
            const bool d = qRed(drawn.pixel(x, y)) > 0;
            painted += w ? 1 : 0;
            differing += (w != d) ? 1 : 0;
        }
    // Both passes are drawn in a middle column, and nothing between them:
    // the turn is at the right end, not in this column.
    const auto paintedRows = [&](int x, int from, int to) {
        int count = 0;
        for (int y = from; y <= to; ++y)
            count += qRed(drawn.pixel(x, y)) > 0 ? 1 : 0;
        return count;
    };
    QVERIFY(paintedRows(460, 65, 135) > 0);
    QVERIFY(paintedRows(460, 265, 335) > 0);
    QCOMPARE(paintedRows(460, 140, 260), 0);
    QVERIFY2(differing * 50 < painted, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(painted)));
}

void TestPlotCurveColumns::zoomedCurveDrawsWhatIsVisibleExactly_data()
{
    QTest::addColumn<double>("pointsPerPixel");
    QTest::addColumn<bool>("antialiased");
    // Zoomed far in (about a point a pixel, the visible points kept whole)
    // and less far (dense in the visible stretch too).
    QTest::newRow("a point a pixel") << 1.0 << false;
    QTest::newRow("a point a pixel anti-aliased") << 1.0 << true;
    QTest::newRow("twenty points a pixel") << 20.0 << false;
}

void TestPlotCurveColumns::zoomedCurveDrawsWhatIsVisibleExactly()
{
    QFETCH(double, pointsPerPixel);
    QFETCH(bool, antialiased);
    // 131,072 samples mapped about the middle of a plot whose area (the clip)
    // is 800 pixels of its 1000: most of the curve lies far off both sides.
    const int n = 131072;
    CurveColumnsPoints c;
    for (int i = 0; i < n; ++i) {
        c.px.append(float(500.0 + (i - n / 2) / pointsPerPixel));
        c.py.append(float(200.0 + 150.0 * std::sin(i * 0.05) * std::exp(-std::abs(i - n / 2) / 4000.0)));
    }
    const QRect clip(QPoint(100, 0), QPoint(899, CurveColumnsHeight - 1));
    const QVector<QPointF> reduced =
        PlotCurveColumns::Reduce(c.px, c.py, 0.0, CurveColumnsWidth, clip.left() - 2.0, clip.right() + 3.0);
    QVERIFY2(reduced.size() < 4 * CurveColumnsWidth + 8, qPrintable(QString::number(reduced.size())));
    const QImage whole = CurveColumnsDraw(CurveColumnsWhole(c, 0.0), antialiased, clip);
    const QImage drawn = CurveColumnsDraw(reduced, antialiased, clip);
    if (pointsPerPixel <= 1.0) {
        // Nothing visible was reduced: the same picture, pixel for pixel.
        QCOMPARE(drawn, whole);
    } else {
        int painted = 0;
        int bandsEqual = 0;
        const QString mismatch =
            CurveColumnsBandsMismatch(CurveColumnsBands(whole), CurveColumnsBands(drawn), painted, bandsEqual);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QVERIFY(painted > 700);
        QVERIFY2(bandsEqual * 100 >= painted * 97, qPrintable(QStringLiteral("%1 of %2").arg(bandsEqual).arg(painted)));
    }
}

QTEST_MAIN(TestPlotCurveColumns)
#include "tst_plot_curve_columns.moc"
