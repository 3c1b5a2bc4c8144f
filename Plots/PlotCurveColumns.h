// A dense curve reduced to what its pixel columns can show. A response of
// 131,072 samples drawn on a plot about a thousand pixels wide puts a hundred
// or more segments into each column, and the painter strokes every one of
// them; a column can only show the band between the lowest and highest of its
// points and where the curve enters and leaves it. Per column the reduction
// keeps, in their order along the curve, the first point, the lowest, the
// highest and the last, so that the polyline through the kept points covers
// the same band in every column and joins its neighbours by the curve's own
// segments. Points outside the visible stretch of x (a zoomed plot) are
// drawn only where the curve leaves or enters it. The data itself is never
// changed: exports, cursors and read-outs use the full samples.
#pragma once

#include <QPointF>
#include <QVector>

namespace PlotCurveColumns {

// Curves of at most this many points per column of the plot's width keep
// every visible point.
constexpr int DensePointsPerColumn = 4;

// The polyline to draw for the pixel points (px[i] + xShift, py[i]) of a
// curve on a plot `columns` pixels wide whose visible x runs from
// visibleLeft to visibleRight. Consecutive points that all lie left of
// visibleLeft, or all right of visibleRight, are joined by one invisible
// segment from the first to the last of them. On a dense curve (more than
// DensePointsPerColumn points a column) a run of consecutive points in one
// column becomes its first, lowest, highest and last point; only runs are
// reduced, so a curve that turns back in x is never joined across the turn.
QVector<QPointF> Reduce(const QVector<float> &px, const QVector<float> &py, double xShift, int columns,
                        double visibleLeft, double visibleRight);

} // namespace PlotCurveColumns
