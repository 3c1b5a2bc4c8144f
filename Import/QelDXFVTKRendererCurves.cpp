// Arcs, circles and ellipses of the DXF renderer, drawn as straight segments.
// Angles are stepped in single precision, as drawings of this kind have always
// been tessellated, so the last segment of an arc overshoots its end by one
// step; the arc paths that pass through 0 degrees and all block paths turn
// degrees into radians with pi cut to eight decimals.
#include "Import/QelDXFVTKRenderer.h"

#include "Application/QelCommonUtils.h"
#include "Import/QelDXFGeometry.h"

#include <vtkMath.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr double kDegreesToRadians = M_PI / 180.0;
constexpr double kCutDegreesToRadians = 3.14159265 / 180.0;
constexpr double kRadiansToDegrees = 57.29577951308232;
// An arc whose tessellation reaches this many points is not drawn.
constexpr size_t kArcPointLimit = 30000;

// Placement of a curve from its extrusion direction: the axis the drawing
// plane is turned about and the angle between the direction and +z.
struct Frame {
    double axis[3] = {0.0, 0.0, 0.0};
    double angle = 0.0;
};

Frame FrameOf(float x, float y, float z)
{
    double n[3] = {x, y, z};
    const double length = vtkMath::Norm(n);
    if (length != 0.0) {
        for (double &component : n)
            component /= length;
    }
    QelCommonUtils::CheckZero(n);
    Frame frame;
    frame.axis[0] = n[1];
    frame.axis[1] = -n[0];
    QelCommonUtils::CheckZero(frame.axis);
    const double up[3] = {0.0, 0.0, 1.0};
    frame.angle = vtkMath::AngleBetweenVectors(n, up);
    return frame;
}

// Points in pairs: points 2k and 2k+1 are the ends of segment k.
using PointList = std::vector<std::array<double, 3>>;
static_assert(sizeof(std::array<double, 3>) == 3 * sizeof(double), "a point list is a run of coordinates");

// Turns the list about the axis through the pivot by an angle in radians.
void Rotate(PointList &points, const double axis[3], const double pivot[3], double angle)
{
    if (axis[0] == 0.0 && axis[1] == 0.0 && axis[2] == 0.0)
        return;
    vtkTransform *transform = vtkTransform::New();
    transform->PostMultiply();
    transform->Translate(-pivot[0], -pivot[1], -pivot[2]);
    transform->RotateWXYZ(angle * kRadiansToDegrees, axis[0], axis[1], axis[2]);
    transform->Translate(pivot[0], pivot[1], pivot[2]);
    for (auto &point : points)
        transform->TransformPoint(point.data(), point.data());
    transform->Delete();
}

// One segment from angle a to angle a + step (degrees) of a circle of radii
// (rx, ry) around the centre; the point list is refused once it holds limit points.
struct Stepper {
    double centre[3];
    double rx, ry;
    double toRadians;
    PointList *points;
    size_t limit;

    bool Add(float a)
    {
        const double radians = a * toRadians;
        points->push_back({rx * std::cos(radians) + centre[0], ry * std::sin(radians) + centre[1], centre[2]});
        return points->size() < limit;
    }
};

// The sweep of an arc from a0 to a1 in steps of the given size, as the two
// loops of the tessellation run it. False when the list reached the limit.
bool SweepArc(Stepper &stepper, float a0, float a1, float step)
{
    if (a1 > a0) {
        float a = a0;
        do {
            if (!stepper.Add(a))
                return false;
            a = a + step;
            if (!stepper.Add(a))
                return false;
        } while (a <= a1);
    } else if (a1 < a0) {
        float a = std::fmod(a0, 360.0f);
        if (a0 > a && a > a1)
            return true;
        do {
            if (!stepper.Add(a))
                return false;
            a = a + step;
            if (!stepper.Add(a))
                return false;
            a = std::fmod(a, 360.0f);
        } while (a0 <= a || a <= a1);
    }
    return true;
}

void SweepFullTurn(Stepper &stepper)
{
    float a = 0.0f;
    do {
        stepper.Add(a);
        a = a + 10.0f;
        stepper.Add(a);
    } while (a <= 360.0f);
}

void NormaliseAngles(double start, double end, float &a0, float &a1)
{
    a0 = static_cast<float>(start);
    a1 = static_cast<float>(end);
    if (a0 == 360.0f)
        a0 = 0.0f;
    if (a1 == 0.0f)
        a1 = 360.0f;
}

// Shared by arcs, circles and ellipses on a layer: every segment goes into the
// layer's entry and into the curve's own individual poly data, which is
// returned; arcs and ellipses mark their start, end and (for an odd count of
// at least three segments) middle as snap points.
vtkPolyData *OutputCurve(const PointList &points, vtkPolyData *entry, vtkPolyData *pointEntry,
                         QelDXFVTKRenderer &renderer, float colour)
{
    const size_t segments = points.size() / 2;
    for (size_t k = 0; k < segments; ++k) {
        const double *p = points[2 * k].data();
        const double *q = points[2 * k + 1].data();
        if (pointEntry) {
            if (k == 0)
                QelDXFGeometry::AddVertex(pointEntry, p, colour);
            else if (k == segments - 1)
                QelDXFGeometry::AddVertex(pointEntry, q, colour);
            else if (2 * k == segments - 1)
                renderer.AddMidPoint(QVector3D(float(q[0]), float(q[1]), float(q[2])));
        }
        QelDXFGeometry::AddSegment(entry, p, q, colour, colour);
    }
    return QelDXFGeometry::NewSegments(reinterpret_cast<const double(*)[3]>(points.data()), points.size(), colour);
}

// A block's curve: its segments go into the block geometry, in one colour.
void AddSegments(vtkPolyData *target, const PointList &points, float colour)
{
    for (size_t k = 0; k + 1 < points.size(); k += 2)
        QelDXFGeometry::AddSegment(target, points[k].data(), points[k + 1].data(), colour, colour);
}

} // namespace

void QelDXFVTKRenderer::AddArc(const QelDXFArc &arc)
{
    QelDXFGeometry::Trace(QStringLiteral("Inside AddArc"));
    if (!inBlock && !CurrentLayer())
        return;
    const Frame frame = FrameOf(arc.extrusionX, arc.extrusionY, arc.extrusionZ);
    const double f = conversionFactor;
    const double X = arc.centreX * f, Y = arc.centreY * f, Z = arc.centreZ * f;
    const double R = arc.radius * f;
    float a0, a1;
    NormaliseAngles(arc.startAngle, arc.endAngle, a0, a1);
    const float colour = EntityColour();
    PointList points;

    if (inBlock) {
        CreateInsertPolyData();
        Stepper stepper{{X, Y, Z}, R, R, kCutDegreesToRadians, &points, kArcPointLimit};
        const float step = a1 > a0 ? (a1 - a0) / 20.0f : (360.0f - a0 + a1) / 20.0f;
        // A sweep whose step vanishes against its angles never ends; such an
        // arc is refused like one with too many segments.
        if (!SweepArc(stepper, a0, a1, step)) {
            ++skippedArcCount;
            return;
        }
        const double pivot[3] = {X, Y, Z};
        Rotate(points, frame.axis, pivot, frame.angle);
        AddSegments(blockGeometry, points, colour);
        return;
    }

    vtkPolyData *entry = LayerEntry("ARCS");

    const double *c = frame.axis;
    const float s = (arc.extrusionX != 0.0f && arc.extrusionY != 0.0f && arc.extrusionZ != 0.0f) ? -1.0f : 1.0f;
    double centre[3] = {X, Y, Z};
    double phi = frame.angle;
    double radius = R;
    if (c[0] != 0.0) {
        centre[0] = s * X;
        centre[1] = Y * std::cos(phi) - Z * std::sin(phi);
        centre[2] = Z * std::cos(phi) + Y * std::sin(phi);
        if (s < 0.0f) {
            phi = -phi;
            radius = -radius;
        } else if (c[0] < 0.0) {
            phi = -phi;
        }
    }
    if (c[1] != 0.0) {
        centre[0] = -(Y * std::cos(phi) - Z * std::sin(phi));
        centre[1] = s * X;
        centre[2] = Z * std::cos(phi) + Y * std::sin(phi);
        if (s < 0.0f) {
            phi = -phi;
            radius = -radius;
        } else if (c[1] < 0.0) {
            phi = -phi;
        }
    }

    const float sweep = a1 > a0 ? a1 - a0 : 360.0f - a0 + a1;
    const float step = sweep > 1.0f ? 1.0f : sweep / 20.0f;
    Stepper stepper{{centre[0], centre[1], centre[2]}, radius, radius,
                    a1 > a0 ? kDegreesToRadians : kCutDegreesToRadians, &points, kArcPointLimit};
    if (!SweepArc(stepper, a0, a1, step)) {
        ++skippedArcCount;
        return;
    }
    Rotate(points, c, centre, phi);
    // A curve without segments has no snap point either.
    individualList.push_back(
        OutputCurve(points, entry, points.empty() ? nullptr : LayerEntry("POINT"), *this, colour));
}

void QelDXFVTKRenderer::AddCircle(const QelDXFCircle &circle)
{
    QelDXFGeometry::Trace(QStringLiteral("Inside AddCircle"));
    if (inBlock || CurrentLayer()) {
        const Frame frame = FrameOf(circle.extrusionX, circle.extrusionY, circle.extrusionZ);
        const double f = conversionFactor;
        const double X = circle.centreX * f, Y = circle.centreY * f, Z = circle.centreZ * f;
        const double R = circle.radius * f;
        const double theta = frame.angle;
        const float colour = EntityColour();
        PointList points;
        if (inBlock) {
            CreateInsertPolyData();
            Stepper stepper{{X, Y, Z}, R, R, kCutDegreesToRadians, &points, kArcPointLimit};
            SweepFullTurn(stepper);
            const double pivot[3] = {X, Y, Z};
            Rotate(points, frame.axis, pivot, theta);
            AddSegments(blockGeometry, points, colour);
        } else {
            vtkPolyData *entry = LayerEntry("POLYGON");
            double centre[3] = {X, Y, Z};
            if (frame.axis[0] != 0.0) {
                centre[1] = Y * std::cos(theta) - Z * std::sin(theta);
                centre[2] = Z * std::cos(theta) + Y * std::sin(theta);
            }
            if (frame.axis[1] != 0.0) {
                const double k = frame.axis[1] < 0.0 ? -1.0 : 1.0;
                centre[0] = k * (Y * std::cos(theta) - Z * std::sin(theta));
                centre[1] = -X;
                centre[2] = Z * std::cos(theta) + Y * std::sin(theta);
            }
            Stepper stepper{{centre[0], centre[1], centre[2]}, R, R, kDegreesToRadians, &points, kArcPointLimit};
            SweepFullTurn(stepper);
            Rotate(points, frame.axis, centre, -theta);
            individualList.push_back(OutputCurve(points, entry, nullptr, *this, colour));
        }
    }
    QelDXFGeometry::Trace(QStringLiteral("Quitting AddCircle"));
}

void QelDXFVTKRenderer::AddEllipse(const QelDXFEllipse &ellipse)
{
    if (!inBlock && !CurrentLayer())
        return;
    Frame frame = FrameOf(ellipse.extrusionX, ellipse.extrusionY, ellipse.extrusionZ);
    const double f = conversionFactor;
    const double X = ellipse.centreX * f, Y = ellipse.centreY * f, Z = ellipse.centreZ * f;
    const double mx = ellipse.majorX, my = ellipse.majorY, mz = ellipse.majorZ;
    double theta = frame.angle;
    if (frame.angle == 0.0 && mx != 0.0) {
        theta = -std::atan2(my * f, mx * f);
        frame.axis[2] = 1.0;
    }
    const double major = std::sqrt(mx * mx + my * my + mz * mz) * f;
    const double minor = ellipse.ratio * major;
    const bool majorAlongX = -mx * f >= -my * f;
    const double ax = majorAlongX ? major : minor;
    const double ay = majorAlongX ? minor : major;
    const float colour = EntityColour();
    PointList points;
    if (inBlock) {
        CreateInsertPolyData();
        Stepper stepper{{X, Y, Z}, ax, ay, kCutDegreesToRadians, &points, kArcPointLimit};
        SweepFullTurn(stepper);
        AddSegments(blockGeometry, points, colour);
        return;
    }
    vtkPolyData *entry = LayerEntry("LINE");
    const double centre[3] = {X, Y, Z};
    Stepper stepper{{X, Y, Z}, ax, ay, kDegreesToRadians, &points, kArcPointLimit};
    SweepFullTurn(stepper);
    Rotate(points, frame.axis, centre, -theta);
    // A curve without segments has no snap point either.
    individualList.push_back(
        OutputCurve(points, entry, points.empty() ? nullptr : LayerEntry("POINT"), *this, colour));
}
