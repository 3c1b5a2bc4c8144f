// The trim geometry of QelModifier: outlines split at their crossings with a
// cutter outline, the segment-crossing test and the point tests. Everything is
// computed in float, as the drawings' outlines are stored.
#include "Graphics/QelModifier.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelTrimEntity.h"

#include <vtkCellArray.h>
#include <vtkDataSet.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolygon.h>

#include <algorithm>

namespace {

// A working segment: start and end in float, and whether it is a piece of a
// split segment.
struct Segment {
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
    bool split = false;
};

// Segment P (p1 to p2) against segment Q (p3 to p4). t is the position along
// P, u the position along Q. Parallel and collinear segments (den exactly 0)
// never cross; both ends count; a NaN fails the range test.
bool Crosses(float p1x, float p1y, float p2x, float p2y, float p3x, float p3y, float p4x, float p4y, float &t,
             float &u)
{
    const float rx = p2x - p1x;
    const float ry = p2y - p1y;
    const float sx = p4x - p3x;
    const float sy = p4y - p3y;
    const float den = rx * sy - ry * sx;
    if (den == 0.0f)
        return false;
    const float dx = p1x - p3x;
    const float dy = p1y - p3y;
    u = (dy * rx - dx * ry) / den;
    t = (dy * sx - dx * sy) / den;
    return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

// A target segment against a cutter edge; on a crossing, (x, y) is the point
// on the cutter's edge and t the position along the segment.
bool SegmentCrossesEdge(const Segment &segment, const Segment &edge, float &x, float &y, float &t)
{
    float u = 0.0f;
    if (!Crosses(segment.x1, segment.y1, segment.x2, segment.y2, edge.x1, edge.y1, edge.x2, edge.y2, t, u))
        return false;
    x = edge.x1 + u * (edge.x2 - edge.x1);
    y = edge.y1 + u * (edge.y2 - edge.y1);
    return true;
}

// Point i to point i+1 in order, then the closing segment when asked.
std::vector<Segment> SegmentsOf(vtkDataSet *data, bool closed)
{
    std::vector<Segment> segments;
    const vtkIdType n = data->GetNumberOfPoints();
    if (n < 2)
        return segments;
    segments.reserve(static_cast<size_t>(n) + (closed ? 1 : 0));
    double previous[3];
    data->GetPoint(0, previous);
    double point[3];
    for (vtkIdType i = 1; i < n; ++i) {
        data->GetPoint(i, point);
        segments.push_back({static_cast<float>(previous[0]), static_cast<float>(previous[1]),
                            static_cast<float>(point[0]), static_cast<float>(point[1]), false});
        std::copy(point, point + 3, previous);
    }
    if (closed) {
        double first[3];
        data->GetPoint(0, first);
        segments.push_back({static_cast<float>(previous[0]), static_cast<float>(previous[1]),
                            static_cast<float>(first[0]), static_cast<float>(first[1]), false});
    }
    return segments;
}

QelTrimEntity *MakeEntity(const Segment *segments, size_t count, bool trimmable)
{
    vtkNew<vtkPoints> points;
    points->Allocate(static_cast<vtkIdType>(2 * count));
    vtkNew<vtkCellArray> lines;
    lines->AllocateEstimate(static_cast<vtkIdType>(count), 2);
    for (size_t i = 0; i < count; ++i) {
        const Segment &s = segments[i];
        const vtkIdType ids[2] = {points->InsertNextPoint(s.x1, s.y1, 0.0), points->InsertNextPoint(s.x2, s.y2, 0.0)};
        lines->InsertNextCell(2, ids);
    }
    auto *entity = new QelTrimEntity;
    entity->polyData = vtkPolyData::New();
    entity->polyData->SetPoints(points);
    entity->polyData->SetLines(lines);
    entity->trimmable = trimmable;
    return entity;
}

// Codes 26 and 32 with their log lines; 0 when both outlines can be used.
int CheckOutlines(vtkDataSet *cutter, vtkDataSet *target)
{
    if (!cutter || !target) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Either of the data is NULL"));
        return QelModifier::TRIM_DATA_MISSING;
    }
    if (cutter->GetNumberOfPoints() == 0 || target->GetNumberOfPoints() == 0) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR,
                                            QStringLiteral("One of the data set is having zero number of points"));
        return QelModifier::TRIM_DATA_EMPTY;
    }
    return QelModifier::TRIM_DONE;
}

} // namespace

int QelModifier::GetIntersectedGeometry(vtkDataSet *cutter, vtkDataSet *target, std::vector<QelTrimEntity *> &entities,
                                        const bool &cutterClosed, const bool &targetClosed)
{
    const int check = CheckOutlines(cutter, target);
    if (check != TRIM_DONE)
        return check;

    std::vector<Segment> work = SegmentsOf(target, targetClosed);
    const std::vector<Segment> edges = SegmentsOf(cutter, cutterClosed);
    bool crossed = false;
    for (const Segment &edge : edges) {
        // A piece made by this edge is not tested against it again (it would
        // cross at its own end); later edges test it.
        for (size_t i = 0; i < work.size(); ++i) {
            float x = 0.0f, y = 0.0f, t = 0.0f;
            if (!SegmentCrossesEdge(work[i], edge, x, y, t))
                continue;
            const Segment whole = work[i];
            work[i] = {whole.x1, whole.y1, x, y, true};
            work.insert(work.begin() + static_cast<std::ptrdiff_t>(i) + 1, Segment{x, y, whole.x2, whole.y2, true});
            ++i;
            crossed = true;
        }
    }
    entities.reserve(entities.size() + work.size());
    for (const Segment &s : work)
        entities.push_back(MakeEntity(&s, 1, s.split));
    return crossed ? TRIM_DONE : TRIM_NO_CROSSING;
}

int QelModifier::GetIntersectionWithCircle(vtkDataSet *cutter, vtkDataSet *target,
                                           std::vector<QelTrimEntity *> &entities, const bool &cutterClosed,
                                           const bool &targetClosed)
{
    const int check = CheckOutlines(cutter, target);
    if (check != TRIM_DONE)
        return check;

    const std::vector<Segment> outline = SegmentsOf(target, targetClosed);
    const std::vector<Segment> edges = SegmentsOf(cutter, cutterClosed);

    // Walking the outline once, an arc ends at every crossing. All crossings
    // of a segment are taken, nearest its start first, so that a segment
    // crossed twice (two cutter edges, or a cutter vertex on it) is cut at
    // both points and no finished arc hides a crossing.
    struct Crossing {
        float t;
        float x;
        float y;
    };
    std::vector<std::vector<Segment>> finished;
    std::vector<Segment> current;
    std::vector<Crossing> crossings;
    for (const Segment &segment : outline) {
        crossings.clear();
        for (const Segment &edge : edges) {
            Crossing c{};
            if (SegmentCrossesEdge(segment, edge, c.x, c.y, c.t))
                crossings.push_back(c);
        }
        std::stable_sort(crossings.begin(), crossings.end(),
                         [](const Crossing &a, const Crossing &b) { return a.t < b.t; });
        Segment rest = segment;
        for (const Crossing &c : crossings) {
            current.push_back({rest.x1, rest.y1, c.x, c.y, rest.split});
            finished.push_back(std::move(current));
            current.clear();
            rest = {c.x, c.y, segment.x2, segment.y2, true};
        }
        current.push_back(rest);
    }

    // The arc still open runs from the last crossing to the outline's end,
    // which is its first point; it comes first, then the arcs in the order
    // they were cut off.
    std::vector<std::vector<Segment>> arcs;
    arcs.reserve(finished.size() + 1);
    arcs.push_back(std::move(current));
    for (auto &arc : finished)
        arcs.push_back(std::move(arc));

    // On a closed outline the first two arcs meet at its first point. With
    // three or more arcs that point is no crossing, so they are one piece; with
    // two arcs (a single crossing) they stay apart, each ending at the crossing.
    if (targetClosed && arcs.size() >= 3) {
        arcs[0].insert(arcs[0].end(), arcs[1].begin(), arcs[1].end());
        arcs.erase(arcs.begin() + 1);
    }

    entities.reserve(entities.size() + arcs.size());
    for (const auto &arc : arcs)
        entities.push_back(MakeEntity(arc.data(), arc.size(), true));
    return TRIM_DONE;
}

bool QelModifier::DoLineSegmentIntersection(const Vector &p1, const Vector &p2, const Vector &p3, const Vector &p4,
                                            double *point)
{
    float t = 0.0f, u = 0.0f;
    if (!Crosses(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, t, u))
        return false;
    if (point) {
        point[0] = static_cast<double>(p1.x + t * (p2.x - p1.x));
        point[1] = static_cast<double>(p1.y + t * (p2.y - p1.y));
    }
    return true;
}

bool QelModifier::LineSegmentInPolygon(Vector start, Vector end, const std::vector<double> &polygon, double *bounds)
{
    const int count = static_cast<int>(polygon.size() / 3);
    if (count < 3 || !bounds)
        return false;
    double normal[3] = {0.0, 0.0, 1.0};
    double a[3] = {start.x, start.y, 0.0};
    double b[3] = {end.x, end.y, 0.0};
    // PointInPolygon does not write through the point array.
    double *points = const_cast<double *>(polygon.data());
    return vtkPolygon::PointInPolygon(a, count, points, bounds, normal) == 1 &&
           vtkPolygon::PointInPolygon(b, count, points, bounds, normal) == 1;
}

int QelModifier::GetIntersectedDXFPoint(vtkDataSet *first, vtkDataSet *second, QList<double> &points)
{
    if (!first || !second)
        return 1;
    const std::vector<Segment> edges = SegmentsOf(first, false);
    const std::vector<Segment> segments = SegmentsOf(second, false);
    bool crossed = false;
    for (const Segment &edge : edges) {
        for (const Segment &segment : segments) {
            float x = 0.0f, y = 0.0f, t = 0.0f;
            if (!SegmentCrossesEdge(segment, edge, x, y, t))
                continue;
            points.append(static_cast<double>(x));
            points.append(static_cast<double>(y));
            crossed = true;
        }
    }
    return crossed ? 0 : 1;
}
