/*
 * Draws one trace of a plot, as a curve or as spectrum bars, chosen by the trace's name alone. A
 * curve is converted to pixels by the parent plot, thinned to the pixel columns in view and drawn
 * as line segments. Bars take their sides from the x values and their heights from the left axis,
 * and the name then picks filled bars, a stepped line or separate tops. No pixel positions are
 * kept between draws, so each draw follows the parent's axes and viewport as they stand.
 */
#include "Plots/QelPlotTrace.h"

#include "Plots/PlotCurveColumns.h"
#include "Plots/PlotPixel.h"
#include "Plots/QelPlot.h"
#include "Plots/QelPlotAxis.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

const QString RmsSpectrum = QStringLiteral("RMSSpectrum");
const QString PeakSpectrum = QStringLiteral("PeakSpectrum");
const QString PeakSpectrumMax = QStringLiteral("PeakSpectrum_Max");
const QString RmsSpectrumMax = QStringLiteral("RMSSpectrum_Max");

long long traceDraws = 0;

} // namespace

void QelPlotTrace::SetData(const QVector<float> &x, const QVector<float> &y)
{
    xValues = x;
    yValues = y;
}

void QelPlotTrace::ClearTraceData()
{
    xValues.clear();
    yValues.clear();
}

// The match is exact and case-sensitive; any other name, an empty one included, is drawn as a
// curve.
bool QelPlotTrace::IsSpectrumName(const QString &name)
{
    return name == RmsSpectrum || name == PeakSpectrum || name == PeakSpectrumMax
           || name == RmsSpectrumMax;
}

QVector<QPair<float, float>> QelPlotTrace::BarEdges(int left, int right) const
{
    QVector<QPair<float, float>> edges;
    if (!parent)
        return edges;
    QelPlotAxis *xAxis = parent->GetAxis(BottomXAxis);
    const int n = std::min(xValues.size(), yValues.size());
    const float rightEnd = float(parent->GetViewPort().width() - right);
    edges.reserve(n);
    // Neighbouring bars compute their common edge from the same product, so they meet without a
    // gap. On a logarithmic axis the geometric mean lies midway: x values 100, 200 and 400 put the
    // inner edges at 141.4 and 282.8. A single point gives one bar from margin to margin.
    for (int i = 0; i < n; ++i) {
        const float l = i == 0 ? float(left)
                               : xAxis->GetPixelsToDraw(
                                   float(std::sqrt(double(xValues[i - 1]) * double(xValues[i]))));
        const float r = i == n - 1 ? rightEnd
                                   : xAxis->GetPixelsToDraw(
                                       float(std::sqrt(double(xValues[i]) * double(xValues[i + 1]))));
        edges.append(qMakePair(l, r));
    }
    return edges;
}

long long QelPlotTrace::DrawsMade()
{
    return traceDraws;
}

void QelPlotTrace::DrawTrace(QPainter *painter, int left, int right, int top, int bottom)
{
    // Returning here comes before both the counter and save(), so a rejected call is not counted
    // and leaves the painter untouched.
    if (!painter || !painter->isActive() || !parent)
        return;
    ++traceDraws;
    painter->save();
    // Curves are smoothed; the axes and handles under them stay crisp.
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(tracePen);
    const double T = parent->GetTickLabelLength();
    const QRect vp = parent->GetViewPort();
    QelPlotAxis *xAxis = parent->GetAxis(BottomXAxis);
    // What x can show: the plot area when the x axis clips, else the widget.
    QRect visible = vp;
    if (xAxis->getIsAxisVisible()) {
        const int t = int(T);
        visible = QRect(QPoint(vp.left() + left + t, vp.top() + top),
                        QPoint(vp.right() - (t + right), vp.bottom() - bottom));
        painter->setClipRect(visible);
    }

    if (!IsSpectrumName(traceName)) {
        QVector<float> px;
        QVector<float> py;
        parent->GetPixelPointsToPlot(traceName, xValues, yValues, px, py);
        const int n = xValues.size();
        // The conversion must return one y pixel per x value, otherwise nothing is drawn; a single
        // point has no line to draw either.
        if (py.size() == n && n > 1) {
            // Drawn at the plot's pixel resolution: a column shows the band of
            // its points, whatever their number.
            // A pixel's margin either side: a one-pixel pen reaches half a
            // pixel beyond its line, anti-aliased a little more.
            const QVector<QPointF> points =
                PlotCurveColumns::Reduce(px, py, T, vp.width(), visible.left() - 2.0, visible.right() + 3.0);
            QVector<QLineF> segments;
            segments.reserve(points.size() - 1);
            for (int i = 0; i + 1 < points.size(); ++i)
                segments.append(QLineF(points[i], points[i + 1]));
            painter->drawLines(segments);
        }
        painter->restore();
        return;
    }

    // Bars are placed on the left axis whatever the name.
    QelPlotAxis *yAxis = parent->GetAxis(LeftYAxis);
    const QVector<QPair<float, float>> edges = BarEdges(left, right);
    const double floor = vp.height() - bottom;
    // The white outline is an open line up the left side, across the top and down the right, so
    // the floor gets no stroke. The fill follows without a pen and covers the inner half of that
    // outline; the reverse order would leave the full stroke visible.
    if (traceName == RmsSpectrum) {
        const QPen outline(Qt::white);
        for (int i = 0; i < edges.size(); ++i) {
            const double y = yAxis->GetPixelsToDraw(yValues[i]);
            const double l = edges[i].first + T;
            const double r = edges[i].second + T;
            const QPolygonF bar({QPointF(l, floor), QPointF(l, y), QPointF(r, y), QPointF(r, floor)});
            painter->setPen(outline);
            painter->setBrush(Qt::NoBrush);
            painter->drawPolyline(bar);
            painter->setPen(Qt::NoPen);
            painter->setBrush(tracePen.color());
            painter->drawPolygon(bar);
        }
    } else if (traceName == PeakSpectrum) {
        // Two points per bar, so three bars give six. The right edge of one bar is the left edge
        // of the next, which turns the link between them into a vertical riser.
        QPolygonF steps;
        for (int i = 0; i < edges.size(); ++i) {
            const double y = yAxis->GetPixelsToDraw(yValues[i]);
            steps << QPointF(edges[i].first + T, y) << QPointF(edges[i].second + T, y);
        }
        if (steps.size() >= 2)
            painter->drawPolyline(steps);
    } else {
        // Both maximum names end up here: each bar shows only its top, with no risers between
        // levels.
        QVector<QLineF> tops;
        for (int i = 0; i < edges.size(); ++i) {
            const double y = yAxis->GetPixelsToDraw(yValues[i]);
            tops.append(QLineF(edges[i].first + T, y, edges[i].second + T, y));
        }
        painter->drawLines(tops);
    }
    painter->restore();
}
