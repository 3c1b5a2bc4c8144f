// A dense curve reduced to what its pixel columns can show. A response of
// 131,072 samples drawn on a plot about a thousand pixels wide puts a hundred
// or more segments into each column, and the painter strokes every one of
// them; a column can only show the band between the lowest and highest of its
// points and where the curve enters and leaves it. Per column the reduction
// keeps, in their order along the curve, the first point, the lowest, the
// highest and the last, so that the polyline through the kept points covers
// the same band in every column and joins its neighbours by the curve's own
// segments. The data itself is never changed: exports, cursors and read-outs
// use the full samples.
#pragma once

#include <QPointF>
#include <QVector>

namespace PlotCurveColumns {

// Curves of at most this many points per column of the plot's width are
// drawn as they are.
constexpr int DensePointsPerColumn = 4;

// The polyline to draw for the pixel points (px[i] + xShift, py[i]), the
// curve `columns` pixels wide. Only runs of consecutive points in one column
// are reduced, so a curve that turns back in x is never joined across the
// turn. With no more than DensePointsPerColumn points a column, every point
// is kept.
QVector<QPointF> Reduce(const QVector<float> &px, const QVector<float> &py, double xShift, int columns);

} // namespace PlotCurveColumns
