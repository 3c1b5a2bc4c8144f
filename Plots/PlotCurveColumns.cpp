#include "Plots/PlotCurveColumns.h"

#include <cmath>

namespace PlotCurveColumns {

QVector<QPointF> Reduce(const QVector<float> &px, const QVector<float> &py, double xShift, int columns)
{
    const int n = std::min(px.size(), py.size());
    QVector<QPointF> kept;
    if (n <= 0)
        return kept;
    const bool dense = columns > 0 && n > qint64(columns) * DensePointsPerColumn;
    if (!dense) {
        kept.reserve(n);
        for (int i = 0; i < n; ++i)
            kept.append(QPointF(px[i] + xShift, py[i]));
        return kept;
    }
    kept.reserve(std::min(n, 4 * columns + 8));
    // One run: consecutive points whose x falls into one pixel column.
    int runStart = 0;
    const auto columnOf = [&](int i) { return std::floor(double(px[i]) + xShift); };
    const auto flush = [&](int first, int last) {
        if (last - first < 3) {
            for (int i = first; i <= last; ++i)
                kept.append(QPointF(px[i] + xShift, py[i]));
            return;
        }
        int low = first;
        int high = first;
        for (int i = first + 1; i <= last; ++i) {
            // NaN compares false and is never chosen; the painter is given
            // what the plot mapped, as for the points kept whole.
            if (py[i] < py[low])
                low = i;
            if (py[i] > py[high])
                high = i;
        }
        const int a = std::min(low, high);
        const int b = std::max(low, high);
        kept.append(QPointF(px[first] + xShift, py[first]));
        kept.append(QPointF(px[a] + xShift, py[a]));
        kept.append(QPointF(px[b] + xShift, py[b]));
        kept.append(QPointF(px[last] + xShift, py[last]));
    };
    double runColumn = columnOf(0);
    for (int i = 1; i < n; ++i) {
        const double column = columnOf(i);
        // A point that leaves the column ends the run. Within a run the curve
        // stays in one column whichever way it goes, so its band is the
        // run's lowest to highest point.
        if (column != runColumn) {
            flush(runStart, i - 1);
            runStart = i;
            runColumn = column;
        }
    }
    flush(runStart, n - 1);
    return kept;
}

} // namespace PlotCurveColumns
