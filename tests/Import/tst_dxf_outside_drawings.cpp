// The DXF import over drawings in the form an outside DXF library writes
// (OutsideDxf.h): a unit block drawn at many scales, each copy cut for its
// own scale; block names found in any letter case and inserts of blocks no
// BLOCK defines counted in the warning; bulged segments and fit-point
// splines of stadium radii within 5 mm of their curves.
#include "Application/QelUnitManager.h"
#include "Graphics/QelActor.h"
#include "Import/QelDXF.h"
#include "Import/QelDXFVTKRenderer.h"
#include "MainWindow/QelMessageBox.h"
#include "tests/Import/DxfProbe.h"
#include "tests/Import/FitSplineSolve.h"
#include "tests/Import/OutsideDxf.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace DxfProbe;

namespace {

// A reader and its renderer over their own list, in metres, as the import sets them up.
struct Import {
    QelDXFLayerBlockList list;
    QelDXFVTKRenderer renderer{list};
    QelDXF reader;
    QTemporaryDir dir;

    explicit Import(double factor = 1.0)
    {
        renderer.SetDXFUnits(2);
        renderer.SetConversionFactor(factor);
        reader.SetVtkRenderer(&renderer);
    }
    bool Read(const QByteArray &text)
    {
        const QString path = dir.filePath(QStringLiteral("drawing.dxf"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return false;
        file.close();
        return reader.ReadDxfFile(path);
    }
    vtkPolyData *Get(const std::string &layer, const std::string &name) const { return Entry(list, layer, name); }
};

// How far segments (points in pairs) lie from the circle of radius r about
// (cx, cy), at their ends and middles, where a chord lies farthest from it.
double WorstOffCircle(const std::vector<Point> &pairs, size_t first, size_t count, double cx, double cy, double r)
{
    double worst = 0.0;
    for (size_t k = first; k + 1 < first + count && k + 1 < pairs.size(); k += 2) {
        const Point &a = pairs[k], &b = pairs[k + 1];
        worst = std::max(worst, std::fabs(std::hypot(a[0] - cx, a[1] - cy) - r));
        worst = std::max(worst, std::fabs(std::hypot(b[0] - cx, b[1] - cy) - r));
        worst = std::max(worst, std::fabs(std::hypot((a[0] + b[0]) / 2 - cx, (a[1] + b[1]) / 2 - cy) - r));
    }
    return worst;
}

// The pieces a whole circle of radius r needs so that no chord lies more
// than 5 mm inside it.
double PiecesFor(double r)
{
    return std::ceil(2 * M_PI / (2 * std::acos(1 - 0.005 / r)) - 1e-9);
}

} // namespace

class TestDxfOutsideDrawings : public QObject
{
    Q_OBJECT

    QList<QelShownMessage> shown;

private slots:
    void initTestCase()
    {
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            shown.append(message);
            return QMessageBox::Ok;
        });
    }
    void cleanupTestCase() { QelMessageBox::SetHook({}); }
    void init()
    {
        shown.clear();
        QelUnitManager::ResetToDefaults();
    }

    void unitBlockAtManyScales_data()
    {
        QTest::addColumn<QString>("large");
        QTest::addColumn<QByteArray>("largeName");
        // The large copy as the first insert (drawn by its own actor), as the
        // last (placed into its layer's "INSERT" entry with the copies past
        // the first thousand), inside a block that draws the unit block at
        // x6 and is itself inserted at x10, and naming the block in capitals.
        QTest::newRow("large copy first") << "first" << QByteArray("Dot");
        QTest::newRow("large copy last") << "last" << QByteArray("Dot");
        QTest::newRow("large copy nested") << "nested" << QByteArray("Dot");
        QTest::newRow("large copy in other letter case") << "first" << QByteArray("DOT");
    }

    // A unit circle block inserted 10,000 times at x0.25 and once at x60:
    // the drawing is read, each small copy keeps the 36 pieces it takes
    // alone, and the large one is cut for its own scale, every chord within
    // 5 mm of its circle of 60 m, in no more pieces than a scale rounded up
    // by a factor of sqrt 2 asks (per level of nesting). The block is cut
    // twice: as drawn, and for the large copy's class.
    void unitBlockAtManyScales()
    {
        QFETCH(QString, large);
        QFETCH(QByteArray, largeName);
        OutsideDxf dxf;
        dxf.Layer("Seats", 3);
        dxf.BeginBlock("Dot").Circle("0", 0, 0, 1).EndBlock();
        if (large == QLatin1String("nested"))
            dxf.BeginBlock("Enlarged").Insert("0", "Dot", 0, 0, 6).EndBlock();
        auto largeCopy = [&]() {
            if (large == QLatin1String("nested"))
                dxf.Insert("Seats", "Enlarged", 500, 500, 10);
            else
                dxf.Insert("Seats", largeName, 500, 500, 60);
        };
        if (large != QLatin1String("last"))
            largeCopy();
        for (int i = 0; i < 10000; ++i)
            dxf.Insert("Seats", "Dot", 0.6 * (i % 100), 0.9 * (i / 100), 0.25, 15.0 * (i % 7));
        if (large == QLatin1String("last"))
            largeCopy();
        Import in;
        QVERIFY2(in.Read(dxf.Finish()), qPrintable(in.reader.GetLastError()));
        QVERIFY(shown.isEmpty());
        QCOMPARE(in.renderer.GetBlockCutCount("Dot"), size_t(2));

        const std::vector<QelActor *> &actors = in.list.insertActors.at("Seats");
        QCOMPARE(actors.size(), size_t(QelDXFVTKRenderer::kMaxInsertActors));
        const size_t firstSmall = large == QLatin1String("last") ? 0 : 1;
        for (size_t k = firstSmall; k < actors.size(); ++k) {
            vtkPolyData *copy = vtkPolyData::SafeDownCast(actors[k]->GetMapper()->GetInput());
            QCOMPARE(Lines(copy), vtkIdType(36));
        }
        // The copies past the actors, 36 pieces each, and the large one
        // when it comes last.
        vtkPolyData *placed = in.Get("Seats", "INSERT");
        const auto placedPoints = Exact(placed);
        const size_t placedSmall = 10000 - (actors.size() - firstSmall);
        std::vector<Point> largePoints;
        size_t largeFirst = 0;
        if (large == QLatin1String("last")) {
            largePoints = placedPoints;
            largeFirst = 2 * 36 * placedSmall;
        } else {
            QCOMPARE(placedPoints.size(), 2 * 36 * placedSmall);
            largePoints = Placed(actors.front());
        }
        const size_t largeCount = largePoints.size() - largeFirst;
        QVERIFY(largeCount > 0 && largeCount % 2 == 0);
        const double worst = WorstOffCircle(largePoints, largeFirst, largeCount, 500, 500, 60);
        QVERIFY2(worst <= 0.005, qPrintable(QStringLiteral("%1 mm off the large circle").arg(worst * 1000)));
        // Each level of nesting rounds its own scale up: sqrt 2 at most for
        // the insert, and once more for the block it lies in.
        const double roundedUp = large == QLatin1String("nested") ? 2.0 : std::sqrt(2.0);
        QVERIFY2(double(largeCount / 2) >= PiecesFor(60) && double(largeCount / 2) <= PiecesFor(60 * roundedUp),
                 qPrintable(QStringLiteral("%1 pieces for the large circle").arg(largeCount / 2)));
        // The small copies as placed: within 5 mm of their circles of 0.25 m.
        if (large != QLatin1String("last")) {
            const auto small = Placed(actors[1]);
            QVERIFY(WorstOffCircle(small, 0, small.size(), 0, 0, 0.25) <= 0.005);
        }
    }

    void stadiumCurves_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("radius");
        for (double radius : {150.0, 200.0, 300.0, 500.0}) {
            QTest::newRow(qPrintable(QStringLiteral("bulges, r %1 m").arg(radius))) << "bulges" << radius;
            QTest::newRow(qPrintable(QStringLiteral("fit spline, r %1 m").arg(radius))) << "spline" << radius;
        }
    }

    // Seating rows of a stadium: a lightweight polyline whose segments are
    // bulged into arcs of 10 degrees of a circle of 150 to 500 m, and a
    // spline through points every 5 degrees of such a circle. Both are cut
    // by the chord rule arcs follow: every chord within 5 mm of its curve
    // (the circle; the spline's cubic, worked out here on its own), each arc
    // of a bulge in as many equal pieces as the rule asks, a degree at most.
    void stadiumCurves()
    {
        QFETCH(QString, kind);
        QFETCH(double, radius);
        const double step = kind == QLatin1String("bulges") ? 10.0 : 5.0;
        std::vector<double> bulged, fit;
        for (int k = -3; k <= 3; ++k) {
            const double a = k * step * M_PI / 180.0;
            bulged.insert(bulged.end(), {radius * std::cos(a), radius * std::sin(a), k < 3 ? std::tan(step * M_PI / 720.0) : 0.0});
            fit.insert(fit.end(), {radius * std::cos(a), radius * std::sin(a)});
        }
        OutsideDxf dxf;
        dxf.Layer("Rows", 4);
        if (kind == QLatin1String("bulges"))
            dxf.LwPolyline("Rows", bulged);
        else
            dxf.FitSpline("Rows", fit);
        Import in;
        QVERIFY2(in.Read(dxf.Finish()), qPrintable(in.reader.GetLastError()));
        vtkPolyData *drawn = in.Get("Rows", kind == QLatin1String("bulges") ? "TRIANGLE" : "LINE");
        const auto points = Exact(drawn);
        QVERIFY(points.size() >= 2);
        // The spline's own curve, worked out independently: the cubic its
        // writer's reader makes of the fit points (which lies up to some
        // 1.4 mm off the circle at 500 m).
        double worst = 0.0;
        if (kind == QLatin1String("bulges")) {
            worst = WorstOffCircle(points, 0, points.size(), 0, 0, radius);
        } else {
            std::vector<FitSplineSolve::Vector2> through;
            for (size_t i = 0; i + 1 < fit.size(); i += 2)
                through.push_back({fit[i], fit[i + 1]});
            const auto ends = FitSplineSolve::FivePointTangents(through);
            worst = FitSplineSolve::Apart(points, FitSplineSolve::NaturalKnotCubic(through, ends[0], ends[1], 4000));
        }
        QVERIFY2(worst <= 0.005, qPrintable(QStringLiteral("%1 mm off the curve").arg(worst * 1000)));
        // The whole row: from its first point to its last.
        const double last = 3 * step * M_PI / 180.0;
        QVERIFY(NearPoint(points.front(), Point{radius * std::cos(last), -radius * std::sin(last), 0}, 1e-3));
        QVERIFY(NearPoint(points.back(), Point{radius * std::cos(last), radius * std::sin(last), 0}, 1e-3));
        if (kind == QLatin1String("bulges")) {
            const double widest = 2 * std::acos(1 - 0.005 / radius);
            const double pieces = std::max(10.0, std::ceil(10.0 * M_PI / 180.0 / widest - 1e-9));
            QCOMPARE(Lines(drawn), vtkIdType(6 * pieces));
        }
    }

    void siteCoordinates_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("warning");
        // A float's step is 2^-23 of the power of two below the value: half
        // of it is 2 mm at 50 km, 16 mm at 500 km, 250 mm at 5,400 km.
        QTest::newRow("50 km") << 50000.0 << 1.0 << QString();
        QTest::newRow("500 km") << 500000.0 << 1.0
                                << "The drawing reaches 500 km from its origin: its coordinates are read in single "
                                   "precision, which rounds them there by up to 16 mm, and finer detail is lost";
        QTest::newRow("5,400 km") << 5400000.0 << 1.0
                                  << "The drawing reaches 5400 km from its origin: its coordinates are read in single "
                                     "precision, which rounds them there by up to 250 mm, and finer detail is lost";
        QTest::newRow("500 km in millimetres") << 5e8 << 0.001
                                               << "The drawing reaches 500 km from its origin: its coordinates are read "
                                                  "in single precision, which rounds them there by up to 16 mm, and "
                                                  "finer detail is lost";
    }

    // A site plan in real-world coordinates: a wall 10 m long that far out
    // is read (in single precision, as the records hold it) and drawn, and
    // the warning says how far the drawing reaches and what single
    // precision rounds there once that passes the 5 mm the curves keep to;
    // the header's extents of a drawing never measured (1e20) do not count.
    void siteCoordinates()
    {
        QFETCH(double, distance);
        QFETCH(double, factor);
        QFETCH(QString, warning);
        OutsideDxf dxf;
        dxf.Layer("Site", 2);
        dxf.Line("Site", distance, 0, distance + 10 / factor, 0);
        // A drawing in millimetres read into metres: the header's unit
        // works the factor out again from the drawing unit chosen.
        if (factor != 1.0)
            QelUnitManager::SetCurrentUnit(QEL_UNIT_DXF, 0);
        Import in(factor);
        QVERIFY2(in.Read(dxf.Finish(factor == 1.0 ? 6 : 4)), qPrintable(in.reader.GetLastError()));
        QCOMPARE(in.renderer.GetConversionFactor(), factor);
        const auto wall = Exact(in.Get("Site", "LINE"));
        QCOMPARE(wall.size(), size_t(2));
        QVERIFY(std::fabs(wall[1][0] - wall[0][0] - 10) <= 1.0);
        QVERIFY(std::fabs(wall[0][0] - distance * factor) <= 1.0);
        if (warning.isEmpty()) {
            QVERIFY(shown.isEmpty());
            return;
        }
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, QEL_MESSAGE_WARNING);
        QCOMPARE(shown[0].text, warning);
    }

    // An insert names its block as DXF compares names, in any letter case,
    // in and outside blocks; an insert of a block the drawing does not
    // define draws nothing and is counted in the warning, outside blocks and
    // in them alike.
    void blockNamesInAnyCase()
    {
        OutsideDxf dxf;
        dxf.Layer("L", 1);
        dxf.BeginBlock("Seat").Line("0", 0, 0, 1, 0).EndBlock();
        dxf.BeginBlock("Row").Insert("0", "SEAT", 0, 0, 1).Insert("0", "seat", 2, 0, 1).Insert("0", "Missing", 4, 0, 1);
        dxf.EndBlock();
        dxf.Insert("L", "SEAT", 0, 10, 1).Insert("L", "row", 0, 20, 1).Insert("L", "Nowhere", 0, 30, 1);
        Import in;
        QVERIFY2(in.Read(dxf.Finish()), qPrintable(in.reader.GetLastError()));
        QVERIFY(in.renderer.HasBlock("ROW"));
        const std::vector<QelActor *> &actors = in.list.insertActors.at("L");
        QCOMPARE(actors.size(), size_t(2));
        const auto seat = Placed(actors[0]);
        QCOMPARE(seat.size(), size_t(2));
        QVERIFY(NearPoint(seat[0], Point{0, 10, 0}) && NearPoint(seat[1], Point{1, 10, 0}));
        // The row holds both seats it names in other letter case.
        const auto row = Placed(actors[1]);
        QCOMPARE(row.size(), size_t(4));
        QVERIFY(NearPoint(row[2], Point{2, 20, 0}) && NearPoint(row[3], Point{3, 20, 0}));
        QCOMPARE(in.renderer.GetUndefinedInsertCount(), 2);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, QEL_MESSAGE_WARNING);
        QVERIFY2(shown[0].text.contains(QStringLiteral("2 block insert(s) of blocks the drawing does not define are not drawn")),
                 qPrintable(shown[0].text));
    }
};

QTEST_GUILESS_MAIN(TestDxfOutsideDrawings)
#include "tst_dxf_outside_drawings.moc"
