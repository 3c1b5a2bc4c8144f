// Trim geometry: outlines split at their crossings with a cutter, ellipse
// outlines split into arcs, the segment-crossing test, the crossing list of
// drawings and the point-in-polygon test. Generated polylines and ellipse
// outlines check that the pieces laid end to end give back the target.
#include "Graphics/QelModifier.h"
#include "Graphics/QelTrimEntity.h"
#include "tests/SpeakerData/LogTail.h"

#include <QTest>

#include <vtkCellArray.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>

namespace {

struct P {
    double x;
    double y;
};

// The non-zero height works with the check in Lines: a z carried over from an input into a result
// would show up there as NaN. No line cells are set, so the point order alone defines the outline.
vtkSmartPointer<vtkPolyData> Outline(const std::vector<P> &points)
{
    auto data = vtkSmartPointer<vtkPolyData>::New();
    // vtkPoints stores single precision by default, so coordinates are rounded to float here.
    // Comparisons against the double values in P therefore need a tolerance, unless the
    // coordinates are float-exact.
    vtkNew<vtkPoints> pts;
    for (const P &p : points)
        pts->InsertNextPoint(p.x, p.y, 7.0); // z is ignored
    data->SetPoints(pts);
    return data;
}

// The segments of one entity, as (x1, y1, x2, y2) in line order.
std::vector<std::array<double, 4>> Lines(const QelTrimEntity *entity)
{
    std::vector<std::array<double, 4>> lines;
    vtkPolyData *data = entity->polyData;
    vtkCellArray *cells = data->GetLines();
    vtkNew<vtkIdList> ids;
    cells->InitTraversal();
    // The id list is overwritten on each pass, so the coordinates are copied out before the next
    // cell is read.
    while (cells->GetNextCell(ids)) {
        double a[3], b[3];
        data->GetPoint(ids->GetId(0), a);
        data->GetPoint(ids->GetId(1), b);
        // A cell that is not flat or not a two-point line becomes a row of NaN instead of being
        // dropped. The count of lines stays true, and later tolerance checks on that row or on a
        // length summed from it fail.
        if (a[2] != 0.0 || b[2] != 0.0 || ids->GetNumberOfIds() != 2)
            lines.push_back({qQNaN(), qQNaN(), qQNaN(), qQNaN()});
        else
            lines.push_back({a[0], a[1], b[0], b[1]});
    }
    return lines;
}

double Length(const std::array<double, 4> &l)
{
    return std::hypot(l[2] - l[0], l[3] - l[1]);
}

// A closed outline gets the edge from last point back to first. With two points this doubles the
// length, matching a closed two-point target, whose segment is walked once each way. The size
// check keeps front() and back() off an empty list.
double OutlineLength(const std::vector<P> &points, bool closed)
{
    double length = 0.0;
    for (size_t i = 1; i < points.size(); ++i)
        length += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    if (closed && points.size() > 1)
        length += std::hypot(points.front().x - points.back().x, points.front().y - points.back().y);
    return length;
}

// The closing edge comes last, the same place the tests expect its pieces in the result. An open
// outline of n points gives n - 1 segments, a closed one gives n when n is at least 2.
std::vector<std::array<double, 4>> Segments(const std::vector<P> &points, bool closed)
{
    std::vector<std::array<double, 4>> s;
    for (size_t i = 1; i < points.size(); ++i)
        s.push_back({points[i - 1].x, points[i - 1].y, points[i].x, points[i].y});
    if (closed && points.size() > 1)
        s.push_back({points.back().x, points.back().y, points.front().x, points.front().y});
    return s;
}

// Crossings in double, away from the segments' ends (generated data keeps
// clear of them, so float and double agree on which pairs cross).
std::vector<P> ReferenceCrossings(const std::vector<P> &target, bool targetClosed, const std::vector<P> &cutter,
                                  bool cutterClosed)
{
    std::vector<P> out;
    // The result is ordered by target segment first and by cutter edge within it, not by position
    // along the segment. The tests therefore look crossings up by nearness and not by index.
    for (const auto &s : Segments(target, targetClosed)) {
        for (const auto &e : Segments(cutter, cutterClosed)) {
            const double rx = s[2] - s[0], ry = s[3] - s[1], sx = e[2] - e[0], sy = e[3] - e[1];
            // The cross product of the two directions is zero for parallel, collinear and
            // zero-length segments, which count as not crossing even when they overlap.
            const double den = rx * sy - ry * sx;
            if (den == 0.0)
                continue;
            const double dx = s[0] - e[0], dy = s[1] - e[1];
            // u is the position along the cutter edge and t along the target segment, both from 0
            // to 1. For the side (0, 0) to (4, 0) and the cutter (1, -1) to (1, 3), den is 16 and
            // both come out as 0.25, so the point is (1, -1 + 0.25 * 4) = (1, 0).
            const double u = (dy * rx - dx * ry) / den;
            const double t = (dy * sx - dx * sy) / den;
            // Both ranges include their ends, so a crossing exactly at a shared vertex would be
            // listed once for each segment that meets there.
            if (t >= 0 && t <= 1 && u >= 0 && u <= 1)
                out.push_back({e[0] + u * sx, e[1] + u * sy});
        }
    }
    return out;
}

// The tolerance applies to each axis separately and is inclusive. A NaN coordinate makes the
// comparison false, so it never counts as near.
bool NearTrim(double ax, double ay, double bx, double by, double tol)
{
    return std::fabs(ax - bx) <= tol && std::fabs(ay - by) <= tol;
}

// Points run counter-clockwise from the angle phase, in radians. The first point is not repeated
// at the end, so the outline is complete only when the closed flag is set. With phase 0 the first
// point is (cx + rx, cy).
std::vector<P> EllipseOutline(double cx, double cy, double rx, double ry, int n, double phase = 0.0)
{
    std::vector<P> points;
    for (int i = 0; i < n; ++i) {
        const double a = phase + 2.0 * M_PI * i / n;
        points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return points;
}

// Four points give only three sides; the left side from (0, 2) to (0, 0) exists only when the
// target is passed as closed.
const std::vector<P> kRectangle = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. init and cleanup run around every row, so rows do not see each other's entities.
class TestTrim : public QObject
{
    Q_OBJECT
private slots:
    void init() { QelLogWriter::GetWriter(); }
    // This also runs after a check has failed and returned early. The tests count entities from
    // zero, so the vector has to be empty again afterwards.
    void cleanup() { QelTrimEntity::DeleteEntities(entities); }

    void segmentCrossing_data();
    void segmentCrossing();
    void rectangleCutByLine();
    void rectangleMissed();
    void cutterThroughCorner();
    void collinearOverlapDoesNotCross();
    void closingEdgesOnlyWhereAsked_data();
    void closingEdgesOnlyWhereAsked();
    void laterEdgesCutNewPieces();
    void missingAndEmptyOutlines_data();
    void missingAndEmptyOutlines();
    void entitiesAppendedAfterExisting();
    void ellipseArcs_data();
    void ellipseArcs();
    void ellipseSegmentCrossedTwice();
    void dxfCrossingList();
    void pointInPolygon_data();
    void pointInPolygon();
    void generatedPolylinesLaidEndToEnd_data();
    void generatedPolylinesLaidEndToEnd();
    void generatedEllipsesLaidEndToEnd_data();
    void generatedEllipsesLaidEndToEnd();

private:
    // Holds raw pointers that the trim calls append to and cleanup deletes. A test that makes its
    // own entity hands it over by pushing it here.
    std::vector<QelTrimEntity *> entities;
};

void TestTrim::segmentCrossing_data()
{
    QTest::addColumn<QVector<float>>("coords"); // p1, p2, p3, p4
    QTest::addColumn<bool>("crosses");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("diagonals") << QVector<float>{0, 0, 2, 2, 0, 2, 2, 0} << true << 1.0 << 1.0;
    // At x = 1 the line from (0, 0) to (3, 1) has y = 1/3, the one expected value in the table
    // that float cannot hold exactly.
    QTest::newRow("a third of the way") << QVector<float>{0, 0, 3, 1, 1, -1, 1, 1} << true << 1.0 << 1.0 / 3;
    QTest::newRow("collinear apart") << QVector<float>{0, 0, 1, 0, 2, 0, 3, 0} << false << 0.0 << 0.0;
    QTest::newRow("collinear overlapping") << QVector<float>{0, 0, 2, 0, 1, 0, 3, 0} << false << 0.0 << 0.0;
    QTest::newRow("parallel") << QVector<float>{0, 0, 2, 0, 0, 1, 2, 1} << false << 0.0 << 0.0;
    // Ends count as part of a segment, so two segments that only share an end point do cross. The
    // next two rows mark the limit: touching at y = 0 crosses, stopping at y = 0.001 does not.
    QTest::newRow("shared end point") << QVector<float>{0, 0, 1, 1, 1, 1, 2, 0} << true << 1.0 << 1.0;
    QTest::newRow("touching at the second's end") << QVector<float>{0, 0, 4, 0, 2, 3, 2, 0} << true << 2.0 << 0.0;
    QTest::newRow("just short") << QVector<float>{0, 0, 4, 0, 2, 3, 2, 0.001f} << false << 0.0 << 0.0;
    QTest::newRow("beyond the first's end") << QVector<float>{0, 0, 1, 0, 2, -1, 2, 1} << false << 0.0 << 0.0;
    // The point (1, 1) lies on the second segment, yet a segment without direction has no
    // crossing.
    QTest::newRow("zero length") << QVector<float>{1, 1, 1, 1, 0, 0, 2, 2} << false << 0.0 << 0.0;
    QTest::newRow("NaN") << QVector<float>{0, 0, nan, 2, 0, 2, 2, 0} << false << 0.0 << 0.0;
}

void TestTrim::segmentCrossing()
{
    QFETCH(QVector<float>, coords);
    QFETCH(bool, crosses);
    const Vector p1{coords[0], coords[1]}, p2{coords[2], coords[3]}, p3{coords[4], coords[5]}, p4{coords[6], coords[7]};
    // The preset value lets the last branch see that a miss leaves the output alone.
    double point[2] = {-99, -99};
    QCOMPARE(QelModifier::DoLineSegmentIntersection(p1, p2, p3, p4, point), crosses);
    if (crosses) {
        QFETCH(double, x);
        QFETCH(double, y);
        QVERIFY2(NearTrim(point[0], point[1], x, y, 1e-6), qPrintable(QStringLiteral("%1 %2").arg(point[0]).arg(point[1])));
        // Computed in single precision.
        QCOMPARE(double(float(point[0])), point[0]);
        // This holds only for a value that float can represent. The 1/3 row is the one that can
        // tell: a double result would differ from its float by about 1e-8, far more than the fuzzy
        // comparison of QCOMPARE allows, while 0, 1 and 2 are exact either way.
        QCOMPARE(double(float(point[1])), point[1]);
        // The test is symmetric: the other order crosses at the same point.
        double other[2];
        QVERIFY(QelModifier::DoLineSegmentIntersection(p3, p4, p1, p2, other));
        QVERIFY(NearTrim(other[0], other[1], x, y, 1e-6));
    } else {
        QCOMPARE(point[0], -99.0);
    }
}

void TestTrim::rectangleCutByLine()
{
    auto target = Outline(kRectangle);
    auto cutter = Outline({{1, -1}, {1, 3}});
    // The cutter comes before the target, and the flags follow the same order: cutter closed, then
    // target closed. The result is 0 when something was cut.
    QCOMPARE(QelModifier::GetIntersectedGeometry(cutter, target, entities, false, true), 0);
    QCOMPARE(entities.size(), size_t(6));
    // Bottom and top are split at x = 1; the sides are untouched.
    const bool trimmable[6] = {true, true, false, true, true, false};
    // Pieces keep the target's order and direction. The top side runs from (4, 2) to (0, 2), so
    // its piece from x = 4 to x = 1 comes before the one from x = 1 to x = 0.
    const std::array<double, 4> expected[6] = {{0, 0, 1, 0}, {1, 0, 4, 0}, {4, 0, 4, 2},
                                               {4, 2, 1, 2}, {1, 2, 0, 2}, {0, 2, 0, 0}};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(entities[i]->trimmable, trimmable[i]);
        QVERIFY(entities[i]->name.isEmpty());
        QVERIFY(!entities[i]->actor);
        const auto lines = Lines(entities[i]);
        QCOMPARE(lines.size(), size_t(1));
        for (int k = 0; k < 4; ++k)
            QVERIFY2(std::fabs(lines[0][k] - expected[i][k]) < 1e-6, qPrintable(QString::number(i)));
    }
}

void TestTrim::rectangleMissed()
{
    auto target = Outline(kRectangle);
    auto cutter = Outline({{5, -1}, {5, 3}});
    // Code 41 means no crossing, but it is not an empty result: every target segment still comes
    // back whole, marked as not trimmable.
    QCOMPARE(QelModifier::GetIntersectedGeometry(cutter, target, entities, false, true), 41);
    QCOMPARE(entities.size(), size_t(4));
    for (const QelTrimEntity *e : entities)
        QVERIFY(!e->trimmable);
}

void TestTrim::cutterThroughCorner()
{
    // The line through the corners (0, 0) and (4, 2) splits the four sides
    // that meet there; the pieces at the corners have zero length.
    auto target = Outline(kRectangle);
    auto cutter = Outline({{-1, -0.5}, {5, 2.5}});
    // The cutter follows y = x / 2. It meets the bottom and left sides at (0, 0) and the right and
    // top sides at (4, 2), each at an end, so four sides become eight pieces.
    QCOMPARE(QelModifier::GetIntersectedGeometry(cutter, target, entities, false, true), 0);
    QCOMPARE(entities.size(), size_t(8));
    int zeroLength = 0;
    for (const QelTrimEntity *e : entities) {
        QVERIFY(e->trimmable);
        // A zero-length piece is still an entity with one line cell, so code that walks the pieces
        // must accept lines whose two ends coincide.
        if (Length(Lines(e)[0]) < 1e-6)
            ++zeroLength;
    }
    QCOMPARE(zeroLength, 4);
}

void TestTrim::collinearOverlapDoesNotCross()
{
    auto target = Outline({{0, 0}, {4, 0}});
    auto cutter = Outline({{1, 0}, {6, 0}});
    // The two lines share the stretch from x = 1 to x = 4, but being collinear they have no single
    // crossing point, so the target stays in one piece.
    QCOMPARE(QelModifier::GetIntersectedGeometry(cutter, target, entities, false, false), 41);
    QCOMPARE(entities.size(), size_t(1));
    QVERIFY(!entities[0]->trimmable);
}

void TestTrim::closingEdgesOnlyWhereAsked_data()
{
    QTest::addColumn<QVector<double>>("target");
    QTest::addColumn<QVector<double>>("cutter");
    QTest::addColumn<bool>("targetClosed");
    QTest::addColumn<bool>("cutterClosed");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("count");
    // A "U" round the end of a segment: only its closing edge (2, 1) to (2, -1)
    // reaches the segment.
    const QVector<double> segment{0, 0, 4, 0};
    const QVector<double> u{2, -1, 6, -1, 6, 1, 2, 1};
    // The edge at x = 6 passes beyond the segment's end at x = 4, so the open cutter misses.
    // Closing it adds the edge at x = 2, which splits the segment in two.
    QTest::newRow("cutter open") << segment << u << false << false << 41 << 1;
    QTest::newRow("cutter closed") << segment << u << false << true << 0 << 2;
    // A short cutter that reaches only the target's closing side (4, 4) to (0, 0).
    const QVector<double> corner{0, 0, 4, 0, 4, 4};
    const QVector<double> dash{1, 2, 2, 1};
    QTest::newRow("target open") << corner << dash << false << false << 41 << 2;
    // The closing side crosses the dash at (1.5, 1.5): three sides, one of them split, make four
    // pieces.
    QTest::newRow("target closed") << corner << dash << true << false << 0 << 4;
    // A closed two-point target has its segment twice, once each way.
    QTest::newRow("both closed") << segment << u << true << true << 0 << 4;
}

void TestTrim::closingEdgesOnlyWhereAsked()
{
    QFETCH(QVector<double>, target);
    QFETCH(QVector<double>, cutter);
    QFETCH(bool, targetClosed);
    QFETCH(bool, cutterClosed);
    QFETCH(int, code);
    QFETCH(int, count);
    auto points = [](const QVector<double> &v) {
        std::vector<P> out;
        // A trailing odd value would be ignored, since a point needs both numbers.
        for (int i = 0; i + 1 < v.size(); i += 2)
            out.push_back({v[i], v[i + 1]});
        return out;
    };
    QCOMPARE(QelModifier::GetIntersectedGeometry(Outline(points(cutter)), Outline(points(target)), entities,
                                                 cutterClosed, targetClosed),
             code);
    QCOMPARE(int(entities.size()), count);
}

void TestTrim::laterEdgesCutNewPieces()
{
    // Two cutter edges cross the same target segment: the first splits it, the
    // second splits the piece it crosses, so three pieces come back in order.
    auto target = Outline({{0, 0}, {10, 0}});
    auto cutter = Outline({{7, -1}, {7, 1}, {3, -1}});
    // The edge at x = 7 cuts first, giving 0 to 7 and 7 to 10. The edge from (7, 1) to (3, -1)
    // meets y = 0 at x = 5 and cuts the first of these, so the order along the target holds
    // although the cuts came from right to left.
    QCOMPARE(QelModifier::GetIntersectedGeometry(cutter, target, entities, false, false), 0);
    QCOMPARE(entities.size(), size_t(3));
    const double xs[4] = {0, 5, 7, 10};
    for (int i = 0; i < 3; ++i) {
        const auto l = Lines(entities[i])[0];
        QVERIFY(NearTrim(l[0], l[1], xs[i], 0, 1e-5));
        QVERIFY(NearTrim(l[2], l[3], xs[i + 1], 0, 1e-5));
        QVERIFY(entities[i]->trimmable);
    }
}

void TestTrim::missingAndEmptyOutlines_data()
{
    QTest::addColumn<int>("which"); // 0 no cutter, 1 no target, 2 empty cutter, 3 empty target
    QTest::addColumn<bool>("circle");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("line");
    const QString missing = QStringLiteral("Either of the data is NULL");
    const QString empty = QStringLiteral("One of the data set is having zero number of points");
    // Both operations are expected to report the same codes and messages: 26 for a null outline,
    // 32 for one without points.
    for (bool circle : {false, true}) {
        const char *op = circle ? "circle" : "segments";
        QTest::addRow("%s: no cutter", op) << 0 << circle << 26 << missing;
        QTest::addRow("%s: no target", op) << 1 << circle << 26 << missing;
        QTest::addRow("%s: empty cutter", op) << 2 << circle << 32 << empty;
        QTest::addRow("%s: empty target", op) << 3 << circle << 32 << empty;
    }
}

void TestTrim::missingAndEmptyOutlines()
{
    QFETCH(int, which);
    QFETCH(bool, circle);
    QFETCH(int, code);
    QFETCH(QString, line);
    LogTail log;
    log.open();
    auto full = Outline(kRectangle);
    // This is a valid data object whose point list is empty, which is a different case from a null
    // pointer.
    auto none = Outline({});
    vtkPolyData *cutter = which == 0 ? nullptr : which == 2 ? none.Get() : full.Get();
    vtkPolyData *target = which == 1 ? nullptr : which == 3 ? none.Get() : full.Get();
    // An entity already in the list shows that a refused call neither removes nor adds anything.
    // It is pushed at once so that cleanup frees it even if a check fails.
    auto *kept = new QelTrimEntity;
    entities.push_back(kept);
    const int result = circle ? QelModifier::GetIntersectionWithCircle(cutter, target, entities, true, true)
                              : QelModifier::GetIntersectedGeometry(cutter, target, entities, true, true);
    QCOMPARE(result, code);
    QCOMPARE(entities.size(), size_t(1));
    QCOMPARE(entities[0], kept);
    // The whole list is compared, so a second message would fail the test as well as a missing
    // one.
    QCOMPARE(log.messages(), QStringList{line});
}

void TestTrim::entitiesAppendedAfterExisting()
{
    auto *first = new QelTrimEntity;
    first->name = QStringLiteral("kept");
    entities.push_back(first);
    auto target = Outline(kRectangle);
    auto cutter = Outline({{1, -1}, {1, 3}});
    QCOMPARE(QelModifier::GetIntersectedGeometry(cutter, target, entities, false, true), 0);
    // One entity was there before and the cut rectangle adds six.
    QCOMPARE(entities.size(), size_t(7));
    QCOMPARE(entities[0], first);
    // The arc version joins the segments between crossings: the line at x = 1 crosses the
    // rectangle twice, so it adds two arcs where the segment version added six pieces.
    QCOMPARE(QelModifier::GetIntersectionWithCircle(cutter, target, entities, false, true), 0);
    QCOMPARE(entities.size(), size_t(9));
    QCOMPARE(entities[0]->name, QStringLiteral("kept"));
}

void TestTrim::ellipseArcs_data()
{
    QTest::addColumn<QVector<double>>("cutter"); // x, y pairs, open
    QTest::addColumn<int>("arcs");
    // An ellipse of radii 4 and 2 about the origin, first point (4, 0).
    QTest::newRow("crossed twice") << QVector<double>{0, -3, 0.01, 3} << 2;
    QTest::newRow("crossed once, ends inside") << QVector<double>{0.01, -3, 0, 0} << 2;
    // Without a crossing the whole outline comes back as a single arc, and the test expects code
    // 0, unlike the 41 of the segment version.
    QTest::newRow("not crossed") << QVector<double>{6, -3, 6, 3} << 1;
    // The first edge crosses bottom and top, the second passes above the ellipse at y = 3, and the
    // third enters through the top and stops inside at (2, 0). That makes three crossings and
    // three arcs.
    QTest::newRow("crossed three times") << QVector<double>{-2, -3, -2.01, 3, 2, 3, 2, 0} << 3;
    QTest::newRow("crossed four times") << QVector<double>{-2, -3, -2.01, 3, 2, 3, 2.01, -3} << 4;
}

void TestTrim::ellipseArcs()
{
    QFETCH(QVector<double>, cutter);
    QFETCH(int, arcs);
    const std::vector<P> outline = EllipseOutline(0, 0, 4, 2, 64);
    std::vector<P> cut;
    for (int i = 0; i + 1 < cutter.size(); i += 2)
        cut.push_back({cutter[i], cutter[i + 1]});
    // The outlines are temporaries that are released when this statement ends, so the entities
    // must hold geometry of their own for the checks below.
    QCOMPARE(QelModifier::GetIntersectionWithCircle(Outline(cut), Outline(outline), entities, false, true), 0);
    QCOMPARE(int(entities.size()), arcs);
    const std::vector<P> crossings = ReferenceCrossings(outline, true, cut, false);
    double total = 0.0;
    for (const QelTrimEntity *e : entities) {
        QVERIFY(e->trimmable);
        const auto lines = Lines(e);
        QVERIFY(!lines.empty());
        for (size_t i = 0; i < lines.size(); ++i) {
            total += Length(lines[i]);
            if (i > 0)
                QVERIFY(NearTrim(lines[i - 1][2], lines[i - 1][3], lines[i][0], lines[i][1], 1e-6));
        }
        // Arc ends are crossings, or the outline's first point when there is
        // exactly one crossing.
        for (const P end : {P{lines.front()[0], lines.front()[1]}, P{lines.back()[2], lines.back()[3]}}) {
            // With one crossing, the outline's first point (4, 0) serves as the second cut. With
            // none, the ends are not checked, as the single arc has no crossing to end at.
            bool known = crossings.size() == 1 && NearTrim(end.x, end.y, 4, 0, 1e-6);
            for (const P &c : crossings)
                known = known || NearTrim(end.x, end.y, c.x, c.y, 1e-4);
            if (!crossings.empty())
                QVERIFY2(known, qPrintable(QStringLiteral("%1 %2").arg(end.x).arg(end.y)));
        }
    }
    // Equal total length shows that no stretch of the outline was lost or returned twice, which
    // matching end points alone would not.
    QVERIFY(std::fabs(total - OutlineLength(outline, true)) < 1e-4);
    if (crossings.size() == 1) {
        // The two arcs meet at the crossing and at the outline's first point.
        const auto a = Lines(entities[0]);
        const auto b = Lines(entities[1]);
        QVERIFY(NearTrim(a.back()[2], a.back()[3], 4, 0, 1e-6));
        QVERIFY(NearTrim(b.front()[0], b.front()[1], 4, 0, 1e-6));
        QVERIFY(NearTrim(a.front()[0], a.front()[1], b.back()[2], b.back()[3], 1e-6));
    }
}

void TestTrim::ellipseSegmentCrossedTwice()
{
    // A coarse outline (a diamond) whose first side is crossed by two cutter
    // edges: both crossings end arcs, so the side comes back in three pieces
    // spread over the arcs, and no arc passes a crossing.
    const std::vector<P> outline = {{4, 0}, {0, 4}, {-4, 0}, {0, -4}};
    const std::vector<P> cut = {{3.5, 3.5}, {1, 1}, {2.5, 3.5}};
    // The side from (4, 0) to (0, 4) is crossed at (2, 2) and at (1.75, 2.25). One arc is the
    // short stretch between them, the other goes round the rest of the diamond.
    QCOMPARE(QelModifier::GetIntersectionWithCircle(Outline(cut), Outline(outline), entities, false, true), 0);
    const std::vector<P> crossings = ReferenceCrossings(outline, true, cut, false);
    QCOMPARE(crossings.size(), size_t(2));
    QCOMPARE(entities.size(), size_t(2));
    for (const P &c : crossings) {
        int ends = 0;
        for (const QelTrimEntity *e : entities) {
            const auto lines = Lines(e);
            ends += NearTrim(lines.front()[0], lines.front()[1], c.x, c.y, 1e-5);
            ends += NearTrim(lines.back()[2], lines.back()[3], c.x, c.y, 1e-5);
        }
        // Each crossing must be the end of one arc and the start of another. A count of 0 would
        // mean that an arc runs through it.
        QCOMPARE(ends, 2);
    }
}

void TestTrim::dxfCrossingList()
{
    QList<double> points;
    // First: a zigzag; second: a horizontal line through it. No closing edges:
    // the first outline's closing edge would cross too.
    auto first = Outline({{0, -1}, {1, 1}, {2, -1}});
    auto second = Outline({{-1, 0}, {3, 0}});
    QCOMPARE(QelModifier::GetIntersectedDXFPoint(first, second, points), 0);
    // The list is flat, x then y for each crossing, so two crossings give four numbers. They come
    // in the order of the zigzag's edges.
    QCOMPARE(points.size(), 4);
    QVERIFY(NearTrim(points[0], points[1], 0.5, 0, 1e-6));
    QVERIFY(NearTrim(points[2], points[3], 1.5, 0, 1e-6));

    // The value already in the list shows that a miss neither clears it nor adds to it. A null
    // outline gives the same code 1 as a miss.
    QList<double> none{9.0};
    auto away = Outline({{-1, 5}, {3, 5}});
    QCOMPARE(QelModifier::GetIntersectedDXFPoint(first, away, none), 1);
    QCOMPARE(none, QList<double>{9.0});
    QCOMPARE(QelModifier::GetIntersectedDXFPoint(nullptr, away, none), 1);
}

void TestTrim::pointInPolygon_data()
{
    QTest::addColumn<QVector<float>>("segment");
    QTest::addColumn<bool>("inside");
    QTest::newRow("both inside") << QVector<float>{1, 1, 3, 1} << true;
    QTest::newRow("one end outside") << QVector<float>{1, 1, 5, 1} << false;
    QTest::newRow("both outside") << QVector<float>{-1, 1, 5, 1} << false;
    // Both ends lie within the 4 x 4 bounds but above the notch's tip at (2, 2.5), so a test
    // against the bounds alone would get this row wrong.
    QTest::newRow("in the notch") << QVector<float>{2, 3, 2, 3.5} << false;
}

void TestTrim::pointInPolygon()
{
    QFETCH(QVector<float>, segment);
    QFETCH(bool, inside);
    // A 4 x 4 square with a notch cut from the top, z ignored.
    const std::vector<double> polygon = {0, 0, 0, 4, 0, 0, 4, 4, 0, 2.5, 4, 0, 2, 2.5, 0, 1.5, 4, 0, 0, 4, 0};
    // The order is that of VTK bounds: least and greatest x, then y, then z.
    double bounds[6] = {0, 4, 0, 4, 0, 0};
    QCOMPARE(QelModifier::LineSegmentInPolygon({segment[0], segment[1]}, {segment[2], segment[3]}, polygon, bounds),
             inside);
    // Too few points, or no bounds, is never inside.
    QVERIFY(!QelModifier::LineSegmentInPolygon({1, 1}, {2, 2}, {0, 0, 0, 4, 0, 0}, bounds));
    QVERIFY(!QelModifier::LineSegmentInPolygon({1, 1}, {2, 2}, polygon, nullptr));
}

void TestTrim::generatedPolylinesLaidEndToEnd_data()
{
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("targetPoints");
    QTest::addColumn<int>("cutterPoints");
    QTest::addColumn<bool>("targetClosed");
    QTest::addColumn<bool>("cutterClosed");
    int seed = 1;
    for (int n : {2, 5, 40, 200}) {
        for (bool tc : {false, true}) {
            for (bool cc : {false, true}) {
                // The seed goes up with each row, so adding a row in the middle changes the
                // outlines of all rows after it. The cutter has n / 2 + 2 points: 3, 4, 22 and
                // 102.
                QTest::addRow("%d points, target %s, cutter %s", n, tc ? "closed" : "open", cc ? "closed" : "open")
                    << seed++ << n << (n / 2 + 2) << tc << cc;
            }
        }
    }
}

void TestTrim::generatedPolylinesLaidEndToEnd()
{
    QFETCH(int, seed);
    QFETCH(int, targetPoints);
    QFETCH(int, cutterPoints);
    QFETCH(bool, targetClosed);
    QFETCH(bool, cutterClosed);
    // The generator's numbers are fixed by the C++ standard but the distribution's mapping is not,
    // so the same seed may give other outlines with another standard library.
    std::mt19937 gen(seed);
    // Coordinates on a float-exact grid of 1/64, so that float and double see
    // the same outlines.
    std::uniform_int_distribution<int> coordinate(-50 * 64, 50 * 64);
    // The offsets keep the values float-exact: the largest size is 50 + 1/256, and in steps of
    // 1/512 that is about 25,600 steps, well within float's 24 bits. The braces also fix the order
    // of the two draws, x before y.
    auto randomPolyline = [&](int n) {
        std::vector<P> points;
        for (int i = 0; i < n; ++i)
            points.push_back({coordinate(gen) / 64.0 + 1.0 / 256, coordinate(gen) / 64.0 - 1.0 / 512});
        return points;
    };
    const std::vector<P> target = randomPolyline(targetPoints);
    const std::vector<P> cutter = randomPolyline(cutterPoints);
    const std::vector<P> crossings = ReferenceCrossings(target, targetClosed, cutter, cutterClosed);
    const int code = QelModifier::GetIntersectedGeometry(Outline(cutter), Outline(target), entities, cutterClosed,
                                                         targetClosed);
    QCOMPARE(code, crossings.empty() ? 41 : 0);
    const size_t segmentCount = Segments(target, targetClosed).size();
    // Each crossing splits exactly one existing piece in two, so it adds one entity whatever the
    // order of the cuts.
    QCOMPARE(entities.size(), segmentCount + crossings.size());

    // Laid end to end, the pieces run from the target's first point to its
    // last (or back to the first) without a gap.
    double total = 0.0;
    // Holds the end of every piece so far; the last entry is where the next piece must start, and
    // the full list is searched for the crossings afterwards.
    std::vector<P> ends;
    for (size_t i = 0; i < entities.size(); ++i) {
        const auto lines = Lines(entities[i]);
        QCOMPARE(lines.size(), size_t(1));
        const auto &l = lines[0];
        total += Length(l);
        if (i == 0)
            QVERIFY(NearTrim(l[0], l[1], target.front().x, target.front().y, 1e-4));
        else
            QCOMPARE(QPointF(l[0], l[1]), QPointF(ends.back().x, ends.back().y));
        ends.push_back({l[2], l[3]});
    }
    const P last = targetClosed ? target.front() : target.back();
    QVERIFY(NearTrim(ends.back().x, ends.back().y, last.x, last.y, 1e-4));
    const double length = OutlineLength(target, targetClosed);
    // The allowed error grows with the number of pieces, because each cut point is rounded to
    // float and adds a little to the sum.
    QVERIFY2(std::fabs(total - length) <= 1e-6 * length * (1 + entities.size()),
             qPrintable(QStringLiteral("%1 vs %2").arg(total, 0, 'g', 12).arg(length, 0, 'g', 12)));

    // Every crossing is where one piece ends and the next begins, and the
    // pieces that end at crossings are the trimmable ones.
    for (const P &c : crossings) {
        bool found = false;
        for (const P &e : ends)
            found = found || NearTrim(e.x, e.y, c.x, c.y, 1e-3);
        QVERIFY2(found, qPrintable(QStringLiteral("%1 %2").arg(c.x).arg(c.y)));
    }
    size_t trimmable = 0;
    for (const QelTrimEntity *e : entities)
        trimmable += e->trimmable;
    // The fewest trimmable pieces come from all crossings lying on one segment, which k crossings
    // cut into k + 1 pieces.
    QVERIFY(trimmable >= crossings.size() + (crossings.empty() ? 0 : 1));
    // The most come from each crossing having a segment to itself, which gives two pieces each.
    // Three crossings thus allow 4 to 6 trimmable pieces; no crossings allow none.
    QVERIFY(trimmable <= 2 * crossings.size());
}

void TestTrim::generatedEllipsesLaidEndToEnd_data()
{
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("outlinePoints");
    QTest::addColumn<int>("cutterPoints");
    QTest::addColumn<bool>("cutterClosed");
    int seed = 100;
    for (int n : {12, 100, 720}) {
        for (int m : {2, 3, 4, 9, 60}) {
            for (bool cc : {false, true}) {
                // Closing a two-point cutter would retrace its only edge, so each crossing would
                // be found twice at the same place.
                if (m == 2 && cc)
                    continue;
                QTest::addRow("%d-point ellipse, %d-point cutter %s", n, m, cc ? "closed" : "open")
                    << seed++ << n << m << cc;
            }
        }
    }
}

void TestTrim::generatedEllipsesLaidEndToEnd()
{
    QFETCH(int, seed);
    QFETCH(int, outlinePoints);
    QFETCH(int, cutterPoints);
    QFETCH(bool, cutterClosed);
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double cx = -5 + 10 * unit(gen), cy = -5 + 10 * unit(gen);
    const double rx = 3 + 20 * unit(gen), ry = 2 + 10 * unit(gen);
    // The random start angle, up to one radian, moves the outline's first point, so arcs are not
    // always counted from the rightmost point.
    const std::vector<P> outline = EllipseOutline(cx, cy, rx, ry, outlinePoints, unit(gen));
    // The cutter wanders across the ellipse's box, so it crosses many times.
    std::vector<P> cutter;
    // The factor runs from -1.2 to 1.2, so points can fall up to a fifth of a radius outside the
    // ellipse's box and edges pass both in and out.
    for (int i = 0; i < cutterPoints; ++i)
        cutter.push_back({cx + rx * (2.4 * unit(gen) - 1.2), cy + ry * (2.4 * unit(gen) - 1.2)});
    const std::vector<P> crossings = ReferenceCrossings(outline, true, cutter, cutterClosed);
    QCOMPARE(QelModifier::GetIntersectionWithCircle(Outline(cutter), Outline(outline), entities, cutterClosed, true),
             0);
    const size_t k = crossings.size();
    // A loop cut at k places falls into k arcs. One cut alone would leave one arc, but the
    // outline's first point then acts as a second cut, which makes two.
    QCOMPARE(entities.size(), k == 0 ? size_t(1) : k == 1 ? size_t(2) : k);

    // Each arc is a chain; each arc starts where the one before it ends, and
    // the last ends where the first starts: together, once round the outline.
    std::vector<std::pair<P, P>> arcEnds;
    double total = 0.0;
    size_t segments = 0;
    for (const QelTrimEntity *e : entities) {
        QVERIFY(e->trimmable);
        const auto lines = Lines(e);
        QVERIFY(!lines.empty());
        segments += lines.size();
        for (size_t i = 0; i < lines.size(); ++i) {
            total += Length(lines[i]);
            if (i > 0)
                QCOMPARE(QPointF(lines[i][0], lines[i][1]), QPointF(lines[i - 1][2], lines[i - 1][3]));
        }
        arcEnds.push_back({{lines.front()[0], lines.front()[1]}, {lines.back()[2], lines.back()[3]}});
    }
    for (size_t i = 0; i < arcEnds.size(); ++i) {
        const P &end = arcEnds[i].second;
        // The remainder wraps the last arc round to the first. With a single arc this compares its
        // end with its own start, so the uncut outline must be closed too.
        const P &next = arcEnds[(i + 1) % arcEnds.size()].first;
        QCOMPARE(QPointF(end.x, end.y), QPointF(next.x, next.y));
    }
    // A closed outline has as many segments as points, and each crossing splits one of them. The
    // extra cut made for a single crossing falls on an existing point and adds no segment.
    QCOMPARE(segments, outline.size() + k);
    const double length = OutlineLength(outline, true);
    QVERIFY2(std::fabs(total - length) <= 1e-6 * length * (1 + segments),
             qPrintable(QStringLiteral("%1 vs %2").arg(total, 0, 'g', 12).arg(length, 0, 'g', 12)));
    // Every crossing is at an arc's end.
    for (const P &c : crossings) {
        // Checking arc ends is enough, since the loop above has shown that each end is also the
        // start of the next arc.
        bool found = false;
        for (const auto &ends : arcEnds)
            found = found || NearTrim(ends.second.x, ends.second.y, c.x, c.y, 1e-3);
        QVERIFY2(found, qPrintable(QStringLiteral("%1 %2").arg(c.x).arg(c.y)));
    }
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestTrim)
#include "tst_trim.moc"
