#include "Plots/PlotCurveColumns.h"

#include <algorithm>
#include <cmath>

namespace PlotCurveColumns {

namespace {

// The two columns of everything off the visible stretch.
constexpr double LeftOfPlot = -1.0e300;
constexpr double RightOfPlot = 1.0e300;

} // namespace

QVector<QPointF> Reduce(const QVector<float> &px, const QVector<float> &py, double xShift, int columns,
                        double visibleLeft, double visibleRight)
{
    const int n = std::min(px.size(), py.size());
    QVector<QPointF> kept;
    if (n <= 0)
        return kept;
    const bool dense = columns > 0 && n > qint64(columns) * DensePointsPerColumn;
    kept.reserve(dense ? std::min(n, 4 * columns + 8) : n);
    const float *xs = px.constData();
    const float *ys = py.constData();
    const auto point = [&](int i) { return QPointF(double(xs[i]) + xShift, double(ys[i])); };
    // A sparse curve keeps each visible point as its own run.
    const auto columnOf = [&](int i) {
        const double x = double(xs[i]) + xShift;
        if (x < visibleLeft)
            return LeftOfPlot;
        if (x > visibleRight)
            return RightOfPlot;
        if (!dense)
            return double(i);
        // Truncation is the floor from zero up, and far cheaper.
        return x >= 0.0 ? double(qint64(x)) : std::floor(x);
    };
    // The run's lowest and highest points are tracked as it grows.
    int runStart = 0;
    int low = 0;
    int high = 0;
    const auto flush = [&](int first, int last, double column) {
        if (column == LeftOfPlot || column == RightOfPlot) {
            // Every segment between these points lies off the plot.
            kept.append(point(first));
            if (last != first)
                kept.append(point(last));
            return;
        }
        if (last - first < 3) {
            for (int i = first; i <= last; ++i)
                kept.append(point(i));
            return;
        }
        const int a = std::min(low, high);
        const int b = std::max(low, high);
        kept.append(point(first));
        if (a != first)
            kept.append(point(a));
        if (b != a && b != last)
            kept.append(point(b));
        kept.append(point(last));
    };
    double runColumn = columnOf(0);
    for (int i = 1; i < n; ++i) {
        // A point that leaves the column ends the run. Within a run the curve
        // stays in one column whichever way it goes, so its band is the
        // run's lowest to highest point (NaN compares false and is never
        // chosen).
        const double column = columnOf(i);
        if (column != runColumn) {
            flush(runStart, i - 1, runColumn);
            runStart = low = high = i;
            runColumn = column;
            continue;
        }
        const float y = ys[i];
        if (y < ys[low])
            low = i;
        if (y > ys[high])
            high = i;
    }
    flush(runStart, n - 1, runColumn);
    return kept;
}

} // namespace PlotCurveColumns
