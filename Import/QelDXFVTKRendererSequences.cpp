// Polylines and polyface meshes of the DXF renderer. They arrive as a
// sequence (the polyline, its vertices and face records, then its end), are
// buffered, and are drawn when the sequence ends, on the polyline's layer:
// each segment with a mid point, straight, or as its arc where a flat
// polyline's vertex has a bulge. A flat polyline lies in its entity
// coordinate system at its elevation; one with a thickness is drawn as the
// outline, the outline moved by the thickness and an edge between the two
// at each vertex.
#include "Import/QelDXFVTKRenderer.h"

#include "Import/QelDXFGeometry.h"

#include <vtkFloatArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

// The segments of the sequence being drawn: their ends (x, y, z), one colour
// number per end, and their mid points.
struct SequenceSegments {
    std::vector<double> ends;
    std::vector<float> colours;
    std::vector<double> mids;
};

// Emptied for the next sequence; their storage is kept from one to the next.
// Not inlined, for the reason CurvePoints is not.
__attribute__((noinline)) SequenceSegments &GatheredSegments()
{
    thread_local SequenceSegments run;
    run.ends.clear();
    run.colours.clear();
    run.mids.clear();
    return run;
}

// A bulged segment's arc, in the polyline's plane: from (x0, y0) to
// (x1, y1), turning counter-clockwise for a positive bulge, the bulge being
// the tangent of a quarter of the included angle. Tessellated as arcs are,
// in equal steps of at most one degree, and more where a chord would lie
// farther than the tolerance from the arc (at most as many as an arc
// takes), ending on the next vertex. The points from the start to the end,
// and the arc's middle.
struct BulgeArc {
    std::vector<double> points; // x, y after one another
    double middle[2] = {0.0, 0.0};
};

// False for a segment without length: it has no arc.
bool ArcOfBulge(double x0, double y0, double x1, double y1, double bulge, double tolerance, BulgeArc &arc)
{
    const double dx = x1 - x0, dy = y1 - y0;
    const double chord = std::hypot(dx, dy);
    if (!(chord > 0.0) || !std::isfinite(bulge) || bulge == 0.0)
        return false;
    const double b = std::fabs(bulge);
    const double included = 4.0 * std::atan(b);
    const double radius = chord * (1.0 + b * b) / (4.0 * b);
    // The arc's middle lies off the chord's middle by the sagitta, to the
    // right of the chord's direction when the arc turns counter-clockwise.
    const double nx = dy / chord, ny = -dx / chord;
    const double sagitta = bulge * chord / 2.0;
    arc.middle[0] = (x0 + x1) / 2.0 + sagitta * nx;
    arc.middle[1] = (y0 + y1) / 2.0 + sagitta * ny;
    const double side = bulge > 0.0 ? 1.0 : -1.0;
    const double cx = arc.middle[0] - side * radius * nx, cy = arc.middle[1] - side * radius * ny;
    const double start = std::atan2(y0 - cy, x0 - cx);
    const double sweep = side * included;
    const double degrees = included * 180.0 / M_PI;
    // As an arc may take: fewer than 15,000 pieces.
    constexpr long long kMostPieces = 14999;
    const long long steps = std::max((long long)std::max(1.0, std::ceil(degrees - 1e-9)),
                                     QelDXFGeometry::ChordPieces(radius, included, tolerance, kMostPieces));
    arc.points.clear();
    arc.points.reserve(size_t(steps + 1) * 2);
    arc.points.push_back(x0);
    arc.points.push_back(y0);
    for (long long k = 1; k < steps; ++k) {
        const double a = start + sweep * double(k) / double(steps);
        arc.points.push_back(cx + radius * std::cos(a));
        arc.points.push_back(cy + radius * std::sin(a));
    }
    arc.points.push_back(x1);
    arc.points.push_back(y1);
    return true;
}

} // namespace

void QelDXFVTKRenderer::AddPolyline(const QelDXFPolyline &polyline)
{
    QelDXFGeometry::Trace(QStringLiteral("Quitting AddPolyline"));
    EndSequence();
    inPolyline = true;
    closedFlag = (polyline.flags & QEL_DXF_POLYLINE_CLOSED) != 0;
    sequenceLayer = currentLayer;
    sequenceColour = EntityColour();
    const int inSpace = QEL_DXF_POLYLINE_3D | QEL_DXF_POLYLINE_MESH | QEL_DXF_POLYLINE_POLYFACE;
    sequenceFlat = (polyline.flags & inSpace) == 0;
    sequenceFrame = QelDXFGeometry::FrameOf(polyline.extrusionX, polyline.extrusionY, polyline.extrusionZ);
    sequenceElevation = polyline.elevation;
    sequenceThickness = sequenceFlat ? polyline.thickness : 0.0;
}

void QelDXFVTKRenderer::AddVertex(const QelDXFVertex &vertex)
{
    // A vertex buffered becomes the end of a segment and a snap point (a
    // segment's two ends are two points), and with a thickness their copy
    // and an upright with its snap point too: a polyline whose vertices
    // would pass the straight pieces' points is refused before it is
    // buffered whole and its segments gathered.
    const long long perVertex = inPolyline && sequenceFlat && sequenceThickness != 0.0 ? 9 : 3;
    if (perVertex * (long long)(sequenceVertices->GetNumberOfPoints() + 1) > kMaxStraightPoints - straightPoints) {
        AdmitStraightPoints(kMaxStraightPoints + 1);
        return;
    }
    const double f = conversionFactor;
    double p[3] = {vertex.x, vertex.y, vertex.z};
    const bool flat = inPolyline && sequenceFlat;
    if (flat) {
        p[2] = sequenceElevation;
        for (double c : p)
            sequencePlanePoints.push_back(c * f);
        QelDXFGeometry::ToWorld(sequenceFrame, p);
    } else {
        sequencePlanePoints.insert(sequencePlanePoints.end(), 3, 0.0);
    }
    sequenceBulges.push_back(flat && std::isfinite(vertex.bulge) ? vertex.bulge : 0.0);
    sequenceVertices->InsertNextPoint(p[0] * f, p[1] * f, p[2] * f);
    // A vertex without a colour of its own has its polyline's.
    sequenceColours->InsertNextValue(inPolyline && currentColour == 256 ? sequenceColour : EntityColour());
}

void QelDXFVTKRenderer::AddPolyFaceMesh(const QelDXFPolyFace &face)
{
    if (!inPolyline)
        return;
    faceIndices.insert(faceIndices.end(), std::begin(face.index), std::end(face.index));
}

void QelDXFVTKRenderer::EndSequence()
{
    QelDXFGeometry::Trace(QStringLiteral("Inside EndSequence"));
    // A drawing refused (its polyline's vertices passed the points) draws nothing more, and a
    // polyline that ends the sequence before it, open or not, has nothing to draw: only the state
    // goes. In a block, the sequence goes into every cut of it, each cut for its scale.
    if (refusal.isEmpty() && (sequenceVertices->GetNumberOfPoints() > 0 || !faceIndices.empty())) {
        if (inBlock && !drawingCut)
            InEveryCut([&]() { DrawSequence(); });
        else
            DrawSequence();
    }

    sequenceVertices->Reset();
    sequenceColours->Reset();
    sequenceBulges.clear();
    sequencePlanePoints.clear();
    faceIndices.clear();
    closedFlag = false;
    inPolyline = false;
    sequenceLayer.clear();
    sequenceFlat = false;
    sequenceThickness = 0.0;
    QelDXFGeometry::Trace(QStringLiteral("Exiting EndSequence"));
}

void QelDXFVTKRenderer::DrawSequence()
{
    const vtkIdType count = sequenceVertices->GetNumberOfPoints();
    vtkPolyData *target = nullptr;
    vtkPolyData *midPoints = nullptr;
    const bool drawsSomething = faceIndices.empty() ? count > 0 : faceIndices.size() >= 4;
    // A polyline is drawn on its own layer; vertices without one on the current layer.
    const std::string &layer = inPolyline ? sequenceLayer : currentLayer;
    if (drawsSomething && inBlock) {
        CreateInsertPolyData();
        target = blockGeometry;
    } else if (drawsSomething) {
        target = LayerEntry("TRIANGLE", layer);
        midPoints = LayerEntry("MID_POINT", layer);
    }
    const float midColour = inPolyline ? sequenceColour : EntityColour();
    // The thickness moves a copy of the outline along the frame's z axis.
    double lift[3] = {0.0, 0.0, 0.0};
    if (sequenceThickness != 0.0 && inPolyline && faceIndices.empty()) {
        const double t = sequenceThickness * conversionFactor;
        for (int i = 0; i < 3; ++i)
            lift[i] = sequenceFrame.az[i] * t;
    }
    const bool lifted = lift[0] != 0.0 || lift[1] != 0.0 || lift[2] != 0.0;

    // The segments and their mid points are gathered, then appended at once.
    // Block geometry takes no snap points: they would lie in block coordinates.
    SequenceSegments &run = GatheredSegments();
    // The points of bulged segments' arcs (up to 14,999 pieces each) count
    // against the drawing's curve points: gathering stops once they would
    // pass them, and the drawing is refused.
    long long arcPoints = 0;
    bool over = false;
    // withMid gives the segment its mid point as a snap point.
    auto segmentBetween = [&](const double start[3], const double end[3], float startColour, float endColour,
                              bool withMid = true) {
        run.ends.insert(run.ends.end(), start, start + 3);
        run.ends.insert(run.ends.end(), end, end + 3);
        run.colours.push_back(startColour);
        run.colours.push_back(endColour);
        if (withMid && midPoints) {
            for (int i = 0; i < 3; ++i)
                run.mids.push_back(double(float((start[i] + end[i]) / 2.0)));
        }
    };
    // A piece and, with a thickness, its copy lifted along the extrusion.
    auto pieceBetween = [&](const double start[3], const double end[3], float startColour, float endColour,
                            bool withMid) {
        segmentBetween(start, end, startColour, endColour, withMid);
        if (lifted) {
            double liftedStart[3], liftedEnd[3];
            for (int i = 0; i < 3; ++i) {
                liftedStart[i] = start[i] + lift[i];
                liftedEnd[i] = end[i] + lift[i];
            }
            segmentBetween(liftedStart, liftedEnd, startColour, endColour, withMid);
        }
    };
    auto segment = [&](vtkIdType from, vtkIdType to) {
        double start[3], end[3];
        sequenceVertices->GetPoint(from, start);
        sequenceVertices->GetPoint(to, end);
        pieceBetween(start, end, sequenceColours->GetValue(from), sequenceColours->GetValue(to), true);
    };

    // A segment with a bulge at its start: its arc, one piece per step, and
    // the arc's middle as its snap point; else the straight segment.
    BulgeArc arc;
    const double tolerance = ChordTolerance();
    auto edge = [&](vtkIdType from, vtkIdType to) {
        if (over)
            return;
        const size_t a = size_t(from) * 3, b = size_t(to) * 3;
        if (size_t(from) >= sequenceBulges.size() || size_t(to) >= sequenceBulges.size() ||
            !ArcOfBulge(sequencePlanePoints[a], sequencePlanePoints[a + 1], sequencePlanePoints[b],
                        sequencePlanePoints[b + 1], sequenceBulges[size_t(from)], tolerance, arc)) {
            segment(from, to);
            return;
        }
        const double z = sequencePlanePoints[a + 2];
        const float startColour = sequenceColours->GetValue(from), endColour = sequenceColours->GetValue(to);
        const size_t pieces = arc.points.size() / 2 - 1;
        arcPoints += (lifted ? 2 : 1) * (2 * (long long)pieces + 1);
        if (arcPoints > kMaxDrawingPoints - drawnPoints) {
            over = true;
            return;
        }
        double previous[3];
        sequenceVertices->GetPoint(from, previous);
        for (size_t k = 1; k <= pieces; ++k) {
            double next[3];
            if (k == pieces) {
                sequenceVertices->GetPoint(to, next);
            } else {
                next[0] = arc.points[2 * k];
                next[1] = arc.points[2 * k + 1];
                next[2] = z;
                QelDXFGeometry::ToWorld(sequenceFrame, next);
            }
            // The arc's pieces take no mid points: the arc's middle is its snap point.
            pieceBetween(previous, next, startColour, k == pieces ? endColour : startColour, false);
            std::copy(next, next + 3, previous);
        }
        if (midPoints) {
            double middle[3] = {arc.middle[0], arc.middle[1], z};
            QelDXFGeometry::ToWorld(sequenceFrame, middle);
            for (int copy = 0; copy < (lifted ? 2 : 1); ++copy)
                for (int i = 0; i < 3; ++i)
                    run.mids.push_back(double(float(middle[i] + (copy ? lift[i] : 0.0))));
        }
    };

    if (target && faceIndices.empty()) {
        for (vtkIdType i = 0; i + 1 < count; ++i)
            edge(i, i + 1);
        if (closedFlag)
            edge(count - 1, 0);
        for (vtkIdType i = 0; lifted && i < count; ++i) {
            double bottom[3], top[3];
            sequenceVertices->GetPoint(i, bottom);
            for (int k = 0; k < 3; ++k)
                top[k] = bottom[k] + lift[k];
            const float colour = sequenceColours->GetValue(i);
            segmentBetween(bottom, top, colour, colour);
        }
    } else if (target) {
        for (size_t face = 0; face + 3 < faceIndices.size(); face += 4) {
            const int *corner = &faceIndices[face];
            const int corners = corner[3] == 0 ? 3 : 4;
            for (int j = 0; j < corners; ++j) {
                if (corner[j] <= 0)
                    continue;
                const vtkIdType from = corner[j] - 1;
                const vtkIdType next = corner[(j + 1) % corners];
                const vtkIdType to = (next < 0 ? -next : next) - 1;
                // An index past the buffered vertices, or a 0 where an edge should
                // end, names no vertex: that one edge is left out.
                if (from >= count || to < 0 || to >= count)
                    continue;
                segment(from, to);
            }
        }
    }

    // What is not an arc's is straight: ends of segments and their snap points.
    const long long gathered = (long long)(run.colours.size() + run.mids.size() / 3);
    if (target && (!AdmitPoints(arcPoints) || !AdmitStraightPoints(std::max(0LL, gathered - arcPoints))))
        target = midPoints = nullptr;
    if (target)
        QelDXFGeometry::AddSegments(target, run.ends.data(), run.colours.data(), run.colours.size());
    if (midPoints)
        QelDXFGeometry::AddVertices(midPoints, run.mids.data(), run.mids.size() / 3, midColour);
}
