// Arcs, circles, ellipses and splines of the DXF renderer, drawn as straight
// segments. A curve is cut into equal pieces of its angle (or parameter)
// that end exactly on its end: arcs on a layer into pieces of at most a
// degree, and every arc, circle and ellipse into as many pieces as keep
// every chord within kChordToleranceMetres of the curve (never fewer than
// they always had); a block's once for each scale class its inserts draw
// it at. Splines are evaluated as B-splines (through their fit
// points when they hold no control points), cut so that each segment turns
// by about a degree and keeps within the same tolerance. Arcs and circles
// are tessellated in their entity coordinate system and placed by it;
// ellipses and splines are given in world coordinates. Every point a curve adds is counted against the
// drawing's kMaxDrawingPoints before it is made.
#include "Import/QelDXFVTKRenderer.h"

#include "Application/QelUnitManager.h"
#include "Import/QelDXFGeometry.h"
#include "Import/QelDXFSplinePoints.h"

#include <vtkPolyData.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr double kDegreesToRadians = M_PI / 180.0;
constexpr double kTwoPi = 2.0 * M_PI;
// An arc whose tessellation would reach this many points is not drawn: a
// sweep of more than 14999 degrees (many turns), in a block or on a layer.
constexpr long long kArcPointLimit = 30000;
constexpr long long kArcPieceLimit = kArcPointLimit / 2;
// The most pieces the chord rule gives a curve, below the arc limit: a
// curve is never refused for the pieces its size asks for.
constexpr long long kMostChordPieces = kArcPieceLimit - 1;
// No chord of a circle, an ellipse or a block arc lies farther than this
// from its curve (5 mm at the drawing's scale), and at least as many pieces
// as these curves always had: 36 pieces of 10 degrees for whole circles and
// ellipses, 20 for a block arc (and for an arc of a degree or less on a
// layer), pieces of at most 10 degrees for a part of an ellipse.
constexpr double kChordToleranceMetres = 0.005;
constexpr long long kLeastTurnPieces = 36;
constexpr long long kLeastArcPieces = 20;
constexpr double kMostEllipseStep = 10.0 * kDegreesToRadians;

// Points in pairs: points 2k and 2k+1 are the ends of segment k.
using PointList = std::vector<std::array<double, 3>>;
static_assert(sizeof(std::array<double, 3>) == 3 * sizeof(double), "a point list is a run of coordinates");

// The point list of the curve being drawn, empty, its storage kept from one
// curve to the next. Not inlined: a caller then holds the list by a plain
// reference, where an inlined copy may look the thread's list up again at
// every point it adds.
__attribute__((noinline)) PointList &CurvePoints()
{
    thread_local PointList points;
    points.clear();
    return points;
}

// The points of a curve drawn in its entity coordinate system, in world coordinates.
void PlaceInWorld(PointList &points, const QelDXFGeometry::Frame &frame)
{
    if (frame.identity)
        return;
    for (auto &point : points)
        QelDXFGeometry::ToWorld(frame, point.data());
}

void PlaceInWorld(std::array<double, 3> &point, const QelDXFGeometry::Frame &frame)
{
    if (!frame.identity)
        QelDXFGeometry::ToWorld(frame, point.data());
}

// The pieces a circular sweep (radians) of that radius needs so that no
// chord lies farther than the tolerance from it. At most kMostChordPieces.
long long ChordPieces(double radius, double sweep, double tolerance)
{
    return QelDXFGeometry::ChordPieces(radius, sweep, tolerance, kMostChordPieces);
}

// Whole degrees from 0 to kWholeDegrees - 1 (arcs and circles of drawings
// mostly start and step on them): their cosines and sines worked out once.
constexpr int kWholeDegrees = 721;

struct WholeDegreeTable {
    double cosineSine[kWholeDegrees][2];

    WholeDegreeTable()
    {
        for (int k = 0; k < kWholeDegrees; ++k) {
            cosineSine[k][0] = std::cos(k * kDegreesToRadians);
            cosineSine[k][1] = std::sin(k * kDegreesToRadians);
        }
    }
};

// The cosine and sine of an angle in degrees.
void CosineSine(double degrees, double &cosine, double &sine)
{
    static const WholeDegreeTable table;
    if (degrees >= 0.0 && degrees < double(kWholeDegrees) && std::floor(degrees) == degrees) {
        cosine = table.cosineSine[int(degrees)][0];
        sine = table.cosineSine[int(degrees)][1];
        return;
    }
    const double radians = degrees * kDegreesToRadians;
    cosine = std::cos(radians);
    sine = std::sin(radians);
}

// A circle of radius r around the centre, in its entity coordinate system.
struct Circle {
    double centre[3];
    double r;

    std::array<double, 3> At(double degrees) const
    {
        double cosine, sine;
        CosineSine(degrees, cosine, sine);
        return {r * cosine + centre[0], r * sine + centre[1], centre[2]};
    }
};

// The sweep of an arc from start to end (degrees, counter-clockwise) in
// pieces equal pieces, as pairs: the first from the start angle, the last
// ending on the end angle itself.
void SweepArc(PointList &points, const Circle &circle, double start, double sweep, double end, long long pieces)
{
    points.reserve(size_t(2 * pieces));
    std::array<double, 3> previous = circle.At(start);
    for (long long k = 1; k <= pieces; ++k) {
        const std::array<double, 3> next = k == pieces ? circle.At(end) : circle.At(start + sweep * double(k) / double(pieces));
        points.push_back(previous);
        points.push_back(next);
        previous = next;
    }
}

// The angles of an arc as drawn: a start of exactly 360 is 0 and an end of
// exactly 0 is 360; the sweep runs counter-clockwise from the start to the
// end, through 0 degrees when the end is the smaller (10 to 9 degrees is a
// sweep of 359); equal angles, whichever they are, are a whole turn from
// the start, as CAD programs draw them.
double ArcSweep(double &start, double &end)
{
    if (start == 360.0)
        start = 0.0;
    if (end == 0.0)
        end = 360.0;
    if (end > start)
        return end - start;
    if (end == start) {
        end = start + 360.0;
        return 360.0;
    }
    double sweep = std::fmod(end - start, 360.0);
    if (sweep <= 0.0)
        sweep += 360.0;
    return sweep;
}

// Shared by arcs, circles, ellipses and splines on a layer: every segment
// goes into the layer's entry, one run of points that is also the curve's
// piece of the individual list. Arcs, ellipses and splines mark their start
// and end as snap points, and a middle: the given one (an arc's or
// ellipse's true middle), else the end of the middle segment of an odd
// count of at least three.
void OutputCurve(const PointList &points, vtkPolyData *entry, vtkPolyData *pointEntry,
                 QelDXFVTKRenderer &renderer, float colour, const std::array<double, 3> *middlePoint = nullptr)
{
    const size_t segments = points.size() / 2;
    if (pointEntry && segments > 0) {
        QelDXFGeometry::AddVertex(pointEntry, points[0].data(), colour);
        const size_t middle = (segments - 1) / 2;
        const double *q = middlePoint ? middlePoint->data()
                                      : segments % 2 == 1 && middle > 0 ? points[2 * middle + 1].data() : nullptr;
        if (q)
            renderer.AddMidPoint(QVector3D(float(q[0]), float(q[1]), float(q[2])));
        if (segments > 1 || middlePoint)
            QelDXFGeometry::AddVertex(pointEntry, points[2 * segments - 1].data(), colour);
    }
    QelDXFGeometry::AddSegments(entry, points.empty() ? nullptr : points[0].data(), 2 * segments, colour);
}

// A block's curve: its segments go into the block geometry, in one colour.
void AddSegments(vtkPolyData *target, const PointList &points, float colour)
{
    QelDXFGeometry::AddSegments(target, points.empty() ? nullptr : points[0].data(), points.size(), colour);
}

// An ellipse: centre + cos t * major + sin t * minor.
struct Ellipse {
    double centre[3], major[3], minor[3];

    std::array<double, 3> At(double t) const
    {
        const double c = std::cos(t), s = std::sin(t);
        return {centre[0] + c * major[0] + s * minor[0], centre[1] + c * major[1] + s * minor[1],
                centre[2] + c * major[2] + s * minor[2]};
    }
    // The larger semi-axis: no chord over a parameter step lies farther from
    // the ellipse than a chord over that angle from the circle of this radius.
    double Larger() const
    {
        return std::max(std::hypot(major[0], major[1], major[2]), std::hypot(minor[0], minor[1], minor[2]));
    }
};

// The pieces of an ellipse from parameter t0 over the sweep (radians), equal
// steps of the parameter, the last ending on t0 + sweep.
void EllipsePoints(PointList &points, const Ellipse &ellipse, double t0, double sweep, long long pieces)
{
    points.reserve(size_t(2 * pieces));
    std::array<double, 3> previous = ellipse.At(t0);
    for (long long k = 1; k <= pieces; ++k) {
        const std::array<double, 3> next = ellipse.At(k == pieces ? t0 + sweep : t0 + sweep * double(k) / double(pieces));
        points.push_back(previous);
        points.push_back(next);
        previous = next;
    }
}

// Segments along a run of points, as pairs.
void Chain(PointList &points, const std::vector<std::array<double, 3>> &run)
{
    for (size_t i = 0; i + 1 < run.size(); ++i) {
        points.push_back(run[i]);
        points.push_back(run[i + 1]);
    }
}

} // namespace

double QelDXFVTKRenderer::ChordTolerance() const
{
    // A block's curves are placed by its inserts, scaled: each cut is made
    // for the scale of its class, the largest its copies are drawn at, so
    // that every placed chord keeps within the tolerance.
    const double tolerance = kChordToleranceMetres * QelUnitManager::GetUnitFactor(dxfUnits, QEL_UNIT_DXF);
    return inBlock ? tolerance / openBlockScale : tolerance;
}

void QelDXFVTKRenderer::AddArc(const QelDXFArc &arc)
{
    if (inBlock && !drawingCut)
        return InEveryCut([&]() { AddArc(arc); });
    QelDXFGeometry::Trace(QStringLiteral("Inside AddArc"));
    // The centre lies in the arc's entity coordinate system: the arc is
    // tessellated there and placed by it.
    const QelDXFGeometry::Frame frame = QelDXFGeometry::FrameOf(arc.extrusionX, arc.extrusionY, arc.extrusionZ);
    const double f = conversionFactor;
    if (arc.radius < 0.0)
        ++negativeRadiusCount;
    const Circle circle{{arc.centreX * f, arc.centreY * f, arc.centreZ * f}, std::fabs(arc.radius * f)};
    double start = arc.startAngle, end = arc.endAngle;
    const double sweep = ArcSweep(start, end);
    // Pieces of at most a degree on a layer, a twentieth of a sweep of a
    // degree or less; in a block twenty pieces; both more where the chord
    // rule asks. A sweep of more than 14999 degrees (many turns) is refused.
    if (!(sweep <= double(kArcPieceLimit - 1))) {
        ++skippedArcCount;
        return;
    }
    long long pieces = 0;
    if (sweep > 0.0) {
        const long long least =
            inBlock || sweep <= 1.0 ? kLeastArcPieces : std::max(1LL, (long long)std::ceil(sweep - 1e-9));
        pieces = std::max(least, ChordPieces(circle.r, sweep * kDegreesToRadians, ChordTolerance()));
    }
    // The segments' points and, on a layer, the three snap points.
    if (!AdmitPoints(pieces > 0 && !inBlock ? 2 * pieces + 3 : 2 * pieces))
        return;
    const float colour = EntityColour();
    PointList &points = CurvePoints();
    if (pieces > 0)
        SweepArc(points, circle, start, sweep, end, pieces);
    PlaceInWorld(points, frame);

    if (inBlock) {
        CreateInsertPolyData();
        AddSegments(blockGeometry, points, colour);
        return;
    }
    vtkPolyData *entry = LayerEntry("ARCS");
    std::array<double, 3> middle = circle.At(start + sweep / 2.0);
    PlaceInWorld(middle, frame);
    // A curve without segments has no snap point either.
    const vtkIdType first = entry->GetNumberOfPoints();
    OutputCurve(points, entry, points.empty() ? nullptr : LayerEntry("POINT"), *this, colour, &middle);
    AddIndividual(entry, first);
}

void QelDXFVTKRenderer::AddCircle(const QelDXFCircle &circle)
{
    if (inBlock && !drawingCut)
        return InEveryCut([&]() { AddCircle(circle); });
    QelDXFGeometry::Trace(QStringLiteral("Inside AddCircle"));
    const QelDXFGeometry::Frame frame =
        QelDXFGeometry::FrameOf(circle.extrusionX, circle.extrusionY, circle.extrusionZ);
    const double f = conversionFactor;
    if (circle.radius < 0.0)
        ++negativeRadiusCount;
    const Circle round{{circle.centreX * f, circle.centreY * f, circle.centreZ * f}, std::fabs(circle.radius * f)};
    // A whole turn from 0 degrees, in equal pieces.
    const long long pieces = std::max(kLeastTurnPieces, ChordPieces(round.r, kTwoPi, ChordTolerance()));
    if (AdmitPoints(2 * pieces)) {
        const float colour = EntityColour();
        PointList &points = CurvePoints();
        SweepArc(points, round, 0.0, 360.0, 360.0, pieces);
        PlaceInWorld(points, frame);
        if (inBlock) {
            CreateInsertPolyData();
            AddSegments(blockGeometry, points, colour);
        } else {
            vtkPolyData *entry = LayerEntry("POLYGON");
            const vtkIdType first = entry->GetNumberOfPoints();
            OutputCurve(points, entry, nullptr, *this, colour);
            AddIndividual(entry, first);
        }
    }
    QelDXFGeometry::Trace(QStringLiteral("Quitting AddCircle"));
}

void QelDXFVTKRenderer::AddEllipse(const QelDXFEllipse &ellipse)
{
    if (inBlock && !drawingCut)
        return InEveryCut([&]() { AddEllipse(ellipse); });
    // Centre and major axis are world coordinates; the minor axis is the
    // extrusion direction crossed with the major axis, times the ratio.
    const QelDXFGeometry::Frame frame =
        QelDXFGeometry::FrameOf(ellipse.extrusionX, ellipse.extrusionY, ellipse.extrusionZ);
    const double *n = frame.az;
    const double f = conversionFactor;
    Ellipse curve{{ellipse.centreX * f, ellipse.centreY * f, ellipse.centreZ * f},
                  {ellipse.majorX * f, ellipse.majorY * f, ellipse.majorZ * f},
                  {0.0, 0.0, 0.0}};
    const double *major = curve.major;
    curve.minor[0] = ellipse.ratio * (n[1] * major[2] - n[2] * major[1]);
    curve.minor[1] = ellipse.ratio * (n[2] * major[0] - n[0] * major[2]);
    curve.minor[2] = ellipse.ratio * (n[0] * major[1] - n[1] * major[0]);
    // Counter-clockwise from the start parameter to the end parameter; equal
    // ones (to a turn) make the whole ellipse.
    double sweep = std::fmod(ellipse.endParameter - ellipse.startParameter, kTwoPi);
    if (!std::isfinite(sweep))
        sweep = 0.0;
    if (sweep < 0.0)
        sweep += kTwoPi;
    const bool whole = sweep < 1e-9 || kTwoPi - sweep < 1e-6;
    if (whole)
        sweep = kTwoPi;
    const double t0 = std::isfinite(ellipse.startParameter) ? std::fmod(ellipse.startParameter, kTwoPi) : 0.0;
    const long long least =
        whole ? kLeastTurnPieces : std::max(1LL, (long long)std::ceil(sweep / kMostEllipseStep - 1e-9));
    const long long pieces = std::max(least, ChordPieces(curve.Larger(), sweep, ChordTolerance()));
    if (!AdmitPoints(2 * pieces + (inBlock ? 0 : 3)))
        return;
    const float colour = EntityColour();
    PointList &points = CurvePoints();
    EllipsePoints(points, curve, t0, sweep, pieces);
    if (inBlock) {
        CreateInsertPolyData();
        AddSegments(blockGeometry, points, colour);
        return;
    }
    vtkPolyData *entry = LayerEntry("LINE");
    const std::array<double, 3> middle = curve.At(t0 + sweep / 2.0);
    const vtkIdType first = entry->GetNumberOfPoints();
    OutputCurve(points, entry, LayerEntry("POINT"), *this, colour, &middle);
    AddIndividual(entry, first);
}

void QelDXFVTKRenderer::AddSpline(const QelDXFSpline &spline)
{
    if (inBlock && !drawingCut)
        return InEveryCut([&]() { AddSpline(spline); });
    const std::vector<std::array<double, 3>> run = QelDXFSplinePoints::Run(spline, conversionFactor, ChordTolerance());
    if (run.size() < 2 || !AdmitPoints(2 * (long long)(run.size() - 1) + (inBlock ? 0 : 3)))
        return;
    PointList &points = CurvePoints();
    Chain(points, run);
    const float colour = EntityColour();
    if (inBlock) {
        CreateInsertPolyData();
        AddSegments(blockGeometry, points, colour);
        return;
    }
    vtkPolyData *entry = LayerEntry("LINE");
    const vtkIdType first = entry->GetNumberOfPoints();
    OutputCurve(points, entry, LayerEntry("POINT"), *this, colour);
    AddIndividual(entry, first);
}
