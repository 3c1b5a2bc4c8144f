// The points the DXF renderer draws a spline through (QelDXFSplinePoints.cpp).
#ifndef QEL_DXF_SPLINE_POINTS_H
#define QEL_DXF_SPLINE_POINTS_H

#include <array>
#include <vector>

struct QelDXFSpline;

namespace QelDXFSplinePoints {

// The spline as a run of points: evaluated over its knots' domain, else
// along its control points; a spline with fit points only is the B-spline
// through them.
// `f` scales the file's coordinates to the drawing's. Closed splines end where they start.
// The run's chords lie within `tolerance` (the drawing's units) of the curve, and turn by
// about a degree each at most, as arcs are cut.
std::vector<std::array<double, 3>> Run(const QelDXFSpline &spline, double f, double tolerance);

} // namespace QelDXFSplinePoints

#endif
