// The DXF renderer fed with entity records directly: the colour rule, layers
// that were never declared, lines and their snap points, faces, header
// variables and unit factors, blocks and inserts (base points, nesting, the
// colours an insert decides, the nesting limit), entity coordinate systems,
// the tessellation of arcs, circles, ellipses and splines, polyline and
// polyface sequences, and Clear.
#include "Application/QelUnitManager.h"
#include "Graphics/QelActor.h"
#include "Import/QelDXFGeometry.h"
#include "Import/QelDXFVTKRenderer.h"
#include "tests/Import/DxfProbe.h"
#include "tests/Import/FitSplineSolve.h"

#include <QTest>

#include <vtkCellType.h>
#include <vtkMapper.h>
#include <vtkMatrix4x4.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

using namespace DxfProbe;

namespace {

const double kPi = 3.14159265358979323846;

// A renderer over its own list, with the units the import sets up.
struct Drawing {
    QelDXFLayerBlockList list;
    QelDXFVTKRenderer renderer{list};

    explicit Drawing(double factor = 1.0) { renderer.SetConversionFactor(factor); }
    // Declares a layer as a LAYER entry with that colour number does.
    void Declare(const std::string &name, int colour)
    {
        renderer.SetCurrentAttributes(colour, -1, name);
        renderer.AddLayer(QelDXFLayerInfo{name, 0});
    }
    void On(const std::string &layer, int colour = 256) { renderer.SetCurrentAttributes(colour, -1, layer); }
    // Layer "L" of that colour declared and current, entities by layer.
    void OnLayerL(int colour = 1)
    {
        Declare("L", colour);
        On("L");
    }
    vtkPolyData *Get(const std::string &layer, const std::string &name) const { return Entry(list, layer, name); }
};

QelDXFLine Line(float x0, float y0, float x1, float y1)
{
    QelDXFLine line;
    line.startX = x0;
    line.startY = y0;
    line.endX = x1;
    line.endY = y1;
    return line;
}

QelDXFArc Arc(double radius, double start, double end)
{
    QelDXFArc arc;
    arc.radius = radius;
    arc.startAngle = start;
    arc.endAngle = end;
    arc.extrusionZ = 1.0f;
    return arc;
}

QVector3D OnCircle(double radius, double degrees, QVector3D centre = QVector3D())
{
    const double a = degrees * kPi / 180.0;
    return centre + QVector3D(float(radius * std::cos(a)), float(radius * std::sin(a)), 0.0f);
}

// The largest angle, in degrees, between consecutive segments of a run
// stored as pairs of points.
double MostTurn(const std::vector<DxfProbe::Point> &pairs)
{
    double most = 0.0;
    for (size_t k = 2; k + 1 < pairs.size(); k += 2) {
        const double a[3] = {pairs[k - 1][0] - pairs[k - 2][0], pairs[k - 1][1] - pairs[k - 2][1],
                             pairs[k - 1][2] - pairs[k - 2][2]};
        const double b[3] = {pairs[k + 1][0] - pairs[k][0], pairs[k + 1][1] - pairs[k][1], pairs[k + 1][2] - pairs[k][2]};
        const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
        const double cross = std::hypot(a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]);
        most = std::max(most, std::atan2(cross, dot) * 180.0 / kPi);
    }
    return most;
}

QelDXFVertex Vertex(float x, float y)
{
    QelDXFVertex vertex;
    vertex.x = x;
    vertex.y = y;
    return vertex;
}

} // namespace

class TestDxfRenderer : public QObject
{
    Q_OBJECT

private slots:
    void init() { QelUnitManager::ResetToDefaults(); }

    void colourRule_data()
    {
        QTest::addColumn<int>("layerColour");
        QTest::addColumn<int>("entityColour");
        QTest::addColumn<float>("stored");
        QTest::addColumn<bool>("layerOn");
        QTest::newRow("own colour") << 5 << 3 << 3.0f << true;
        QTest::newRow("by block") << 5 << 0 << 255.0f << true;
        QTest::newRow("negative") << 5 << -7 << 255.0f << true;
        QTest::newRow("by layer") << 5 << 256 << 5.0f << true;
        // A layer switched off keeps its colour for when it is switched on.
        QTest::newRow("by layer, layer off") << -5 << 256 << 5.0f << false;
        QTest::newRow("by layer, layer without colour") << 256 << 256 << 256.0f << true;
        QTest::newRow("by layer, layer colour 0") << 0 << 256 << 255.0f << true;
        QTest::newRow("above 256 kept") << 5 << 300 << 300.0f << true;
    }

    // A line's every point carries the colour the rule gives; the layer's
    // on flag follows the sign of its colour.
    void colourRule()
    {
        QFETCH(int, layerColour);
        QFETCH(int, entityColour);
        QFETCH(float, stored);
        QFETCH(bool, layerOn);
        Drawing d;
        d.Declare("L", layerColour);
        QCOMPARE(d.list.layers.at("L").on, layerOn);
        QCOMPARE(d.list.layers.at("L").colourNumber, layerColour);
        d.On("L", entityColour);
        d.renderer.AddLine(Line(0, 0, 1, 0));
        QCOMPARE(Colours(d.Get("L", "LINE")), std::vector<float>({stored, stored}));
        QCOMPARE(Colours(d.Get("L", "MID_POINT")), std::vector<float>({stored}));
    }

    // Geometry on a layer without LAYER entry is drawn on a layer made from
    // the name (on, colour 7, as CAD programs make it); a second entry of a
    // declared name changes nothing.
    void undeclaredLayerIsMade()
    {
        Drawing d;
        d.Declare("Known", 2);
        d.Declare("Known", 9);
        QCOMPARE(d.list.layers.at("Known").colourNumber, 2);
        d.On("Unknown", 1);
        d.renderer.AddLine(Line(0, 0, 10, 0));
        d.renderer.AddPoint(QelDXFPoint{1, 2, 3});
        d.renderer.AddArc(Arc(5, 0, 90));
        QelDXFCircle circle;
        circle.radius = 2;
        d.renderer.AddCircle(circle);
        QelDXFEllipse ellipse;
        ellipse.majorX = 4;
        d.renderer.AddEllipse(ellipse);
        d.renderer.Add3dFace(QelDXF3dFace());
        d.renderer.AddPolyline(QelDXFPolyline());
        d.renderer.AddVertex(Vertex(0, 0));
        d.renderer.AddVertex(Vertex(1, 0));
        d.renderer.EndSequence();
        d.renderer.AddMidPoint(QVector3D(1, 1, 1));
        QCOMPARE(d.list.layers.size(), size_t(2));
        QVERIFY(d.list.layers.at("Known").entries.empty());
        const QelDXFLayerRecord &made = d.list.layers.at("Unknown");
        QVERIFY(made.on);
        QCOMPARE(made.colourNumber, 7);
        // The ellipse (radius 4 m) in 63 pieces, the arc in 90, the circle
        // (radius 2 m) in 45: no chord more than 5 mm from its curve.
        QCOMPARE(Lines(d.Get("Unknown", "LINE")), vtkIdType(1 + 63));
        QCOMPARE(Vertices(d.Get("Unknown", "POINT")), vtkIdType(1 + 2 + 2));
        QCOMPARE(Lines(d.Get("Unknown", "ARCS")), vtkIdType(90));
        QCOMPARE(Lines(d.Get("Unknown", "POLYGON")), vtkIdType(45));
        QCOMPARE(Polygons(d.Get("Unknown", "QUAD")), vtkIdType(1));
        QCOMPARE(Lines(d.Get("Unknown", "TRIANGLE")), vtkIdType(1));
        // The line, arc and ellipse each have a mid point, the polyline and the call one each.
        QCOMPARE(Vertices(d.Get("Unknown", "MID_POINT")), vtkIdType(5));
        for (const char *entry : {"LINE", "POINT", "ARCS", "POLYGON", "QUAD", "TRIANGLE", "MID_POINT"}) {
            const auto colours = Colours(d.Get("Unknown", entry));
            QVERIFY2(colours == std::vector<float>(colours.size(), 1.0f), entry);
        }
        QCOMPARE(d.renderer.getIndividualDXFList().size(), size_t(4));
        QCOMPARE(d.renderer.GetSkippedArcCount(), 0);

        // By layer on a made layer is its colour 7.
        d.On("Other");
        d.renderer.AddLine(Line(0, 0, 1, 0));
        QCOMPARE(Colours(d.Get("Other", "LINE")), std::vector<float>({7.0f, 7.0f}));
    }

    // Coordinates are converted; the mid point lies between the converted ends.
    void lineWithFactor()
    {
        Drawing d(0.001);
        d.OnLayerL();
        d.renderer.AddLine(Line(0, 0, 10, 0));
        const auto points = Points(d.Get("L", "LINE"));
        QCOMPARE(points.size(), size_t(2));
        QVERIFY(Near(points[0], QVector3D(0, 0, 0), 1e-7f));
        QVERIFY(Near(points[1], QVector3D(0.01f, 0, 0), 1e-7f));
        QCOMPARE(Lines(d.Get("L", "LINE")), vtkIdType(1));
        const auto mid = Points(d.Get("L", "MID_POINT"));
        QCOMPARE(mid.size(), size_t(1));
        QVERIFY(Near(mid[0], QVector3D(0.005f, 0, 0), 1e-7f));
        QCOMPARE(Vertices(d.Get("L", "MID_POINT")), vtkIdType(1));
        const auto individual = d.renderer.getIndividualDXFList();
        QCOMPARE(individual.size(), size_t(1));
        QCOMPARE(Points(individual[0]).size(), size_t(2));
        QCOMPARE(Lines(individual[0]), vtkIdType(1));
    }

    // Points and faces: converted, one colour per point, no snap point, no
    // individual entry; a three-cornered face is a quad with two equal corners.
    void pointsAndFaces()
    {
        Drawing d(2.0);
        d.OnLayerL(4);
        d.renderer.AddPoint(QelDXFPoint{1, 2, 3});
        QelDXF3dFace face;
        const float corners[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}};
        std::memcpy(face.corner, corners, sizeof corners);
        d.renderer.Add3dFace(face);
        QVERIFY(Near(Points(d.Get("L", "POINT")).at(0), QVector3D(2, 4, 6)));
        QCOMPARE(Vertices(d.Get("L", "POINT")), vtkIdType(1));
        vtkPolyData *quad = d.Get("L", "QUAD");
        QCOMPARE(Polygons(quad), vtkIdType(1));
        QCOMPARE(quad->GetCellType(0), int(VTK_QUAD));
        const auto points = Points(quad);
        QCOMPARE(points.size(), size_t(4));
        QVERIFY(Near(points[1], QVector3D(2, 0, 0)));
        QVERIFY(Near(points[2], points[3]));
        QCOMPARE(Colours(quad), std::vector<float>(4, 4.0f));
        QVERIFY(!d.Get("L", "MID_POINT"));
        QVERIFY(d.renderer.getIndividualDXFList().empty());
        QVERIFY(CellsOwnTheirPoints(quad));
    }

    // Header variables keep their first value; the getters convert and leave
    // their outputs alone for names never stored or of another kind.
    void headerVariables()
    {
        Drawing d;
        d.renderer.SetVariableString("$ACADVER", "AC1015", 1);
        d.renderer.SetVariableString("$ACADVER", "AC1032", 1);
        d.renderer.SetVariableVector("$EXTMIN", 1.5, -2, 3, 10);
        d.renderer.SetVariableInt("$LUNITS", 2, 70);
        d.renderer.SetVariableDouble("$LTSCALE", 2.5, 40);
        std::string text;
        QVERIFY(d.renderer.GetVariableString("$ACADVER", text));
        QCOMPARE(text, std::string("AC1015"));
        double x = 0, y = 0, z = 0;
        QVERIFY(d.renderer.GetVariableVector("$EXTMIN", x, y, z));
        QCOMPARE(x, 1.5);
        QCOMPARE(y, -2.0);
        QCOMPARE(z, 3.0);
        int units = 0;
        QVERIFY(d.renderer.GetVariableInt("$LUNITS", units));
        QCOMPARE(units, 2);
        double scale = 0;
        QVERIFY(d.renderer.GetVariableDouble("$LTSCALE", scale));
        QCOMPARE(scale, 2.5);

        double untouched = 42.0;
        QVERIFY(!d.renderer.GetVariableDouble("$NEVER", untouched));
        QCOMPARE(untouched, 42.0);
        x = y = z = 7.0;
        QVERIFY(!d.renderer.GetVariableVector("$LUNITS", x, y, z));
        QVERIFY(!d.renderer.GetVariableVector("$ACADVER", x, y, z));
        QCOMPARE(x, 7.0);
    }

    void conversionFactor_data()
    {
        QTest::addColumn<int>("managerUnit");
        QTest::addColumn<int>("dxfUnits");
        QTest::addColumn<double>("factor");
        QTest::newRow("mm to m") << 0 << 2 << 0.001;
        QTest::newRow("m to mm") << 2 << 0 << 1000.0;
        QTest::newRow("in to mm") << 4 << 0 << 25.4;
        QTest::newRow("ft to in") << 5 << 4 << 12.0;
        QTest::newRow("in to ft") << 4 << 5 << 1.0 / 12.0;
        QTest::newRow("mm to cm") << 0 << 1 << 0.1;
        QTest::newRow("equal") << 4 << 4 << 1.0;
        QTest::newRow("code 3") << 3 << 0 << 1.0;
        QTest::newRow("target code 3") << 0 << 3 << 1.0;
        QTest::newRow("outside the codes") << 0 << 9 << 1.0;
    }

    // The factor goes from the unit manager's drawing unit to the renderer's
    // units; "$INSUNITS" computes it again, any other integer does not. The
    // factors are the unit manager's own, so they match the expected values to
    // the bit (feet to inches is 12, not a quotient of two rounded lengths).
    void conversionFactor()
    {
        QFETCH(int, managerUnit);
        QFETCH(int, dxfUnits);
        QFETCH(double, factor);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DXF, managerUnit);
        Drawing d;
        d.renderer.SetDXFUnits(dxfUnits);
        QVERIFY(qFuzzyCompare(d.renderer.GetConversionFactor(), factor));
        QVERIFY2(d.renderer.GetConversionFactor() == factor,
                 qPrintable(QString::number(d.renderer.GetConversionFactor(), 'g', 17)));
        d.renderer.SetConversionFactor(7.0);
        d.renderer.SetVariableInt("$LUNITS", 4, 70);
        QCOMPARE(d.renderer.GetConversionFactor(), 7.0);
        d.renderer.SetVariableInt("$INSUNITS", 99, 70);
        QVERIFY(qFuzzyCompare(d.renderer.GetConversionFactor(), factor));
        QVERIFY2(d.renderer.GetConversionFactor() == factor,
                 qPrintable(QString::number(d.renderer.GetConversionFactor(), 'g', 17)));
        int stored = 0;
        QVERIFY(d.renderer.GetVariableInt("$INSUNITS", stored));
        QCOMPARE(stored, 99);
    }

    // Block contents go into the block geometry only; flags above 0 draw them
    // on their layers; the first definition of a name wins; a BLOCK inside an
    // open definition discards what the old one gathered.
    void blockDefinitions()
    {
        Drawing d;
        d.OnLayerL();
        d.renderer.AddBlock(QelDXFBlock{"First", 0});
        d.renderer.AddLine(Line(0, 0, 1, 0));
        d.renderer.AddPoint(QelDXFPoint{1, 1, 0});
        d.renderer.EndBlock();
        vtkPolyData *first = d.renderer.GetBlockGeometry("First");
        QVERIFY(first);
        QCOMPARE(Lines(first), vtkIdType(1));
        QCOMPARE(Vertices(first), vtkIdType(1));
        QVERIFY(!d.Get("L", "LINE"));
        QVERIFY(!d.Get("L", "MID_POINT"));
        QVERIFY(d.renderer.getIndividualDXFList().empty());

        d.renderer.AddBlock(QelDXFBlock{"First", 0});
        d.renderer.AddLine(Line(0, 0, 2, 0));
        d.renderer.AddLine(Line(0, 0, 3, 0));
        d.renderer.EndBlock();
        QCOMPARE(d.renderer.GetBlockGeometry("First"), first);
        QCOMPARE(Lines(first), vtkIdType(1));

        d.renderer.AddBlock(QelDXFBlock{"External", 4});
        QVERIFY(!d.renderer.IsInBlock());
        d.renderer.AddLine(Line(0, 0, 4, 0));
        d.renderer.EndBlock();
        QVERIFY(!d.renderer.GetBlockGeometry("External"));
        QCOMPARE(Lines(d.Get("L", "LINE")), vtkIdType(1));

        d.renderer.AddBlock(QelDXFBlock{"Outer", 0});
        d.renderer.AddLine(Line(0, 0, 5, 0));
        d.renderer.AddBlock(QelDXFBlock{"Inner", 0});
        d.renderer.AddPoint(QelDXFPoint{});
        d.renderer.EndBlock();
        QVERIFY(!d.renderer.GetBlockGeometry("Outer"));
        vtkPolyData *inner = d.renderer.GetBlockGeometry("Inner");
        QVERIFY(inner);
        QCOMPARE(Lines(inner), vtkIdType(0));
        QCOMPARE(Vertices(inner), vtkIdType(1));

        // An end outside a definition only clears the flag.
        d.renderer.EndBlock();
        QVERIFY(!d.renderer.IsInBlock());
    }

    // An insert's actor: translation (converted) times a turn about z times
    // the scale (unconverted), visible by its layer's on flag, listed under
    // its layer; inserts of unknown blocks make none.
    void insertActors()
    {
        Drawing d(0.001);
        d.Declare("Off", -3);
        d.Declare("On", 3);
        d.On("On");
        d.renderer.AddBlock(QelDXFBlock{"Chair", 0});
        d.renderer.AddLine(Line(0, 0, 1, 0));
        d.renderer.EndBlock();

        QelDXFInsert insert;
        insert.blockName = "Chair";
        insert.x = 10;
        insert.scaleX = 2;
        insert.scaleY = 2;
        insert.rotation = 90;
        d.On("Off");
        d.renderer.AddInsert(insert);
        d.On("Nowhere");
        d.renderer.AddInsert(insert);
        insert.blockName = "Missing";
        d.On("On");
        d.renderer.AddInsert(insert);

        QCOMPARE(d.list.insertActors.size(), size_t(2));
        QCOMPARE(d.list.insertActors.at("Off").size(), size_t(1));
        QelActor *actor = d.list.insertActors.at("Off").front();
        QCOMPARE(actor->GetVisibility(), 0);
        QCOMPARE(d.list.insertActors.at("Nowhere").front()->GetVisibility(), 1);
        double position[3], scale[3];
        actor->GetPosition(position);
        actor->GetScale(scale);
        QVERIFY(qFuzzyCompare(position[0], 0.01));
        QCOMPARE(scale[0], 2.0);
        QCOMPARE(scale[2], 1.0);
        // The block's x axis, scaled by 2, turned onto y, then moved.
        vtkMatrix4x4 *matrix = actor->GetMatrix();
        double x[4] = {1, 0, 0, 1}, moved[4];
        matrix->MultiplyPoint(x, moved);
        QVERIFY(std::fabs(moved[0] - 0.01) < 1e-9);
        QVERIFY(std::fabs(moved[1] - 2.0) < 1e-9);
        QCOMPARE(actor->GetMapper()->GetInput(), static_cast<vtkDataSet *>(d.renderer.GetBlockGeometry("Chair")));
    }

    // The quarter arc: 90 segments of 1 degree, the last ending on 90
    // degrees; snap points at its start, its end and its middle (45 degrees).
    void quarterArc()
    {
        Drawing d;
        d.OnLayerL(2);
        d.renderer.AddArc(Arc(10, 0, 90));
        vtkPolyData *arcs = d.Get("L", "ARCS");
        QCOMPARE(Lines(arcs), vtkIdType(90));
        const auto points = Points(arcs);
        QVERIFY(Near(points.front(), QVector3D(10, 0, 0)));
        QVERIFY(Near(points[1], OnCircle(10, 1)));
        QVERIFY(Near(points[178], OnCircle(10, 89)));
        QVERIFY(Near(points.back(), OnCircle(10, 90)));
        const auto snaps = Points(d.Get("L", "POINT"));
        QCOMPARE(snaps.size(), size_t(2));
        QVERIFY(Near(snaps[0], QVector3D(10, 0, 0)));
        QVERIFY(Near(snaps[1], OnCircle(10, 90)));
        const auto mid = Points(d.Get("L", "MID_POINT"));
        QCOMPARE(mid.size(), size_t(1));
        QVERIFY(Near(mid[0], OnCircle(10, 45)));
        QCOMPARE(d.renderer.getIndividualDXFList().size(), size_t(1));
        QCOMPARE(Lines(d.renderer.getIndividualDXFList()[0]), vtkIdType(90));
        QVERIFY(CellsOwnTheirPoints(arcs));
        QCOMPARE(Colours(arcs), std::vector<float>(180, 2.0f));
    }

    // Every arc runs counter-clockwise from its start angle and ends on its
    // end angle, in equal pieces: on a layer n = ceil(sweep / 1 degree)
    // (twenty for a sweep of a degree or less), in a block twenty, or more
    // where a chord would lie more than 5 mm from the arc (radius 10 m:
    // 25 pieces for a quarter, radius 5 m: 36 for a half). An arc through 0
    // degrees whose ends lie at most a degree apart is nearly a whole turn,
    // drawn whole, and one whose ends are equal is the whole turn. On a layer its snap points are its start, its end and
    // its middle; a downward extrusion mirrors it (x along -x).
    void arcEnds_data()
    {
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<bool>("inBlock");
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<int>("segments");
        QTest::addColumn<double>("sweep");
        QTest::newRow("0 to 90") << 10.0 << 0.0 << 90.0 << false << false << 90 << 90.0;
        QTest::newRow("fractional sweep") << 10.0 << 30.25 << 120.0 << false << false << 90 << 89.75;
        QTest::newRow("half a degree") << 10.0 << 0.0 << 0.5 << false << false << 20 << 0.5;
        QTest::newRow("through zero") << 10.0 << 350.0 << 10.0 << false << false << 20 << 20.0;
        QTest::newRow("10 to 9") << 10.0 << 10.0 << 9.0 << false << false << 359 << 359.0;
        QTest::newRow("10.5 to 10") << 10.0 << 10.5 << 10.0 << false << false << 360 << 359.5;
        QTest::newRow("359.5 to 359") << 10.0 << 359.5 << 359.0 << false << false << 360 << 359.5;
        QTest::newRow("0.5 to 0.2") << 10.0 << 0.5 << 0.2 << false << false << 360 << 359.7;
        QTest::newRow("360 to 0 is a full turn") << 10.0 << 360.0 << 0.0 << false << false << 360 << 360.0;
        QTest::newRow("start after end inside a turn") << 10.0 << 90.0 << 45.0 << false << false << 315 << 315.0;
        QTest::newRow("mirrored") << 10.0 << 0.0 << 90.0 << false << true << 90 << 90.0;
        QTest::newRow("in a block") << 10.0 << 0.0 << 90.0 << true << false << 25 << 90.0;
        QTest::newRow("half circle in a block") << 5.0 << 0.0 << 180.0 << true << false << 36 << 180.0;
        QTest::newRow("small arc in a block") << 0.5 << 0.0 << 90.0 << true << false << 20 << 90.0;
        // Equal angles are a whole turn from the start, whichever they are.
        QTest::newRow("equal angles") << 10.0 << 45.0 << 45.0 << false << false << 360 << 360.0;
        QTest::newRow("0 to 0") << 10.0 << 0.0 << 0.0 << false << false << 360 << 360.0;
        QTest::newRow("360 to 360") << 10.0 << 360.0 << 360.0 << false << false << 360 << 360.0;
        QTest::newRow("equal angles in a block") << 10.0 << 30.0 << 30.0 << true << false << 100 << 360.0;
    }

    void arcEnds()
    {
        QFETCH(double, radius);
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(bool, inBlock);
        QFETCH(bool, mirrored);
        QFETCH(int, segments);
        QFETCH(double, sweep);
        Drawing d;
        d.OnLayerL();
        QelDXFArc arc = Arc(radius, start, end);
        arc.centreX = 3;
        arc.centreY = -4;
        if (mirrored)
            arc.extrusionZ = -1.0f;
        if (inBlock)
            d.renderer.AddBlock(QelDXFBlock{"B", 0});
        d.renderer.AddArc(arc);
        if (inBlock)
            d.renderer.EndBlock();
        vtkPolyData *data = inBlock ? d.renderer.GetBlockGeometry("B") : d.Get("L", "ARCS");
        QCOMPARE(Lines(data), vtkIdType(segments));
        QCOMPARE(d.renderer.GetSkippedArcCount(), 0);
        if (segments == 0) {
            QVERIFY(!d.Get("L", "POINT"));
            QVERIFY(!d.Get("L", "MID_POINT"));
            return;
        }
        // The point at an angle (degrees) of the arc's own coordinate
        // system, in the world: the mirrored frame's x axis is -x, and the
        // centre's x turns with it.
        const double sx = mirrored ? -1.0 : 1.0;
        auto at = [&](double degrees) {
            const double a = degrees * kPi / 180.0;
            return Point{sx * (3.0 + radius * std::cos(a)), -4.0 + radius * std::sin(a), 0.0};
        };
        const auto points = Exact(data);
        QCOMPARE(points.size(), size_t(2 * segments));
        // Equal pieces from the start angle: the last one ends on the end angle.
        for (int k = 0; k < segments; ++k) {
            const Point from = at(start + sweep * k / segments), to = at(start + sweep * (k + 1) / segments);
            QVERIFY2(NearPoint(points[size_t(2 * k)], from, 1e-9) && NearPoint(points[size_t(2 * k + 1)], to, 1e-9),
                     qPrintable(QStringLiteral("segment %1").arg(k)));
        }
        QVERIFY(NearPoint(points.back(), at(end), 1e-9));
        const double cutOff = 1.0 - std::cos(sweep / segments / 2.0 * kPi / 180.0);
        QVERIFY(radius * cutOff <= 0.005 || !inBlock);
        if (inBlock) {
            QVERIFY(!d.Get("L", "POINT"));
            QVERIFY(!d.Get("L", "MID_POINT"));
            QVERIFY(d.renderer.getIndividualDXFList().empty());
            return;
        }
        const auto snaps = Exact(d.Get("L", "POINT"));
        QCOMPARE(snaps.size(), size_t(2));
        QVERIFY(NearPoint(snaps[0], at(start), 1e-9));
        QVERIFY(NearPoint(snaps[1], at(end), 1e-9));
        const auto middle = Exact(d.Get("L", "MID_POINT"));
        QCOMPARE(middle.size(), size_t(1));
        // Mid points are kept in single precision.
        QVERIFY(NearPoint(middle[0], at(start + sweep / 2.0), 1e-5));
        QCOMPARE(d.renderer.getIndividualDXFList().size(), size_t(1));
    }

    // The tessellation's points to the last bit, on whole and broken
    // degrees: point k of n equal pieces lies at start + sweep * k / n
    // degrees, turned into radians by pi; x = r cos(angle) + cx,
    // y = r sin(angle) + cy. A circle of radius 2.5 m takes 50 pieces (a
    // chord over 7.2 degrees lies 4.9 mm inside it).
    void tessellationExact_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<int>("point");
        QTest::addColumn<double>("degrees");
        QTest::newRow("arc, whole degrees") << "arc" << 30.0 << 120.0 << 7 << 34.0;
        QTest::newRow("arc, broken degrees") << "arc" << 30.25 << 120.0 << 7 << 30.25 + 89.75 * 4 / 90.0;
        QTest::newRow("arc past a turn") << "arc" << 700.0 << 720.0 << 9 << 705.0;
        QTest::newRow("arc through zero, whole") << "arc" << 350.0 << 10.0 << 5 << 353.0;
        QTest::newRow("arc through zero, broken") << "arc" << 350.5 << 10.0 << 5 << 350.5 + 19.5 * 3 / 20.0;
        QTest::newRow("circle") << "circle" << 0.0 << 0.0 << 9 << 36.0;
        QTest::newRow("circle in a block") << "block circle" << 0.0 << 0.0 << 9 << 36.0;
    }

    void tessellationExact()
    {
        QFETCH(QString, kind);
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(int, point);
        QFETCH(double, degrees);
        Drawing d;
        d.OnLayerL();
        const double radius = 2.5, cx = 3.0, cy = -4.0;
        vtkPolyData *data = nullptr;
        if (kind == QLatin1String("arc")) {
            QelDXFArc arc = Arc(radius, start, end);
            arc.centreX = cx;
            arc.centreY = cy;
            d.renderer.AddArc(arc);
            data = d.Get("L", "ARCS");
        } else {
            QelDXFCircle circle;
            circle.centreX = cx;
            circle.centreY = cy;
            circle.radius = radius;
            circle.extrusionZ = 1.0f;
            if (kind == QLatin1String("circle")) {
                d.renderer.AddCircle(circle);
                data = d.Get("L", "POLYGON");
            } else {
                d.renderer.AddBlock(QelDXFBlock{"B", 0});
                d.renderer.AddCircle(circle);
                d.renderer.EndBlock();
                data = d.renderer.GetBlockGeometry("B");
            }
        }
        QVERIFY(data);
        QVERIFY(data->GetNumberOfPoints() > point + 1);
        const double radians = degrees * (M_PI / 180.0);
        double p[3];
        data->GetPoint(point, p);
        // Equal, not merely close (QCOMPARE of doubles allows a relative 1e-12).
        const double x = radius * std::cos(radians) + cx, y = radius * std::sin(radians) + cy;
        QVERIFY2(p[0] == x && p[1] == y, qPrintable(QStringLiteral("(%1, %2) drawn, (%3, %4) expected")
                                                        .arg(p[0], 0, 'g', 17)
                                                        .arg(p[1], 0, 'g', 17)
                                                        .arg(x, 0, 'g', 17)
                                                        .arg(y, 0, 'g', 17)));
        // The next segment starts where this one ends.
        double next[3];
        data->GetPoint(point + 1, next);
        QVERIFY(next[0] == p[0] && next[1] == p[1]);
    }

    // An arc whose tessellation would reach 30000 points is refused and
    // counted, and the refusal comes after a bounded amount of work.
    void hugeArcRefused_data()
    {
        QTest::addColumn<double>("end");
        QTest::newRow("20000 degrees") << 20000.0;
        QTest::newRow("far beyond") << 1e30;
    }

    void hugeArcRefused()
    {
        QFETCH(double, end);
        Drawing d;
        d.OnLayerL();
        d.renderer.AddArc(Arc(1, 0, end));
        d.renderer.AddArc(Arc(1, 0, end));
        QCOMPARE(d.renderer.GetSkippedArcCount(), 2);
        QCOMPARE(Lines(d.Get("L", "ARCS")), vtkIdType(0));
        QVERIFY(!d.Get("L", "POINT"));
        QVERIFY(d.renderer.getIndividualDXFList().empty());
        // 14999 segments still pass: 0 to 14999 degrees; a little more does not.
        d.renderer.AddArc(Arc(1, 0, 14999));
        QCOMPARE(Lines(d.Get("L", "ARCS")), vtkIdType(14999));
        QCOMPARE(d.renderer.GetSkippedArcCount(), 2);
        d.renderer.AddArc(Arc(1, 0, 14999.5));
        QCOMPARE(Lines(d.Get("L", "ARCS")), vtkIdType(14999));
        QCOMPARE(d.renderer.GetSkippedArcCount(), 3);
    }

    // Inside a block an arc takes 20 equal pieces of its sweep, or more
    // where a chord would lie more than 5 mm from it (25 for a quarter of
    // radius 10 m), a circle of radius 2 m 45 pieces; no snap points.
    void blockArcAndCircle()
    {
        Drawing d;
        d.OnLayerL();
        d.renderer.AddBlock(QelDXFBlock{"B", 0});
        d.renderer.AddArc(Arc(10, 0, 90));
        QelDXFCircle circle;
        circle.radius = 2;
        circle.centreX = 5;
        d.renderer.AddCircle(circle);
        d.renderer.EndBlock();
        vtkPolyData *block = d.renderer.GetBlockGeometry("B");
        QCOMPARE(Lines(block), vtkIdType(25 + 45));
        const auto points = Points(block);
        QVERIFY(Near(points[1], OnCircle(10, 3.6)));
        QVERIFY(Near(points[49], OnCircle(10, 90)));
        QVERIFY(Near(points[50], QVector3D(7, 0, 0)));
        QVERIFY(Near(points[51], QVector3D(5, 0, 0) + OnCircle(2, 8)));
        QVERIFY(!d.Get("L", "POINT"));
        QVERIFY(!d.Get("L", "MID_POINT"));
        QVERIFY(d.renderer.getIndividualDXFList().empty());
    }

    // A block arc whose angles lie many turns apart (here their step would
    // vanish against them) is refused and counted like an arc of too many
    // segments on a layer.
    void blockArcWithVanishingStep()
    {
        Drawing d;
        d.OnLayerL();
        d.renderer.AddBlock(QelDXFBlock{"B", 0});
        const float start = 1e30f;
        d.renderer.AddArc(Arc(1, start, std::nextafter(start, 2e30f)));
        d.renderer.AddArc(Arc(1, 0, 90));
        d.renderer.EndBlock();
        QCOMPARE(d.renderer.GetSkippedArcCount(), 1);
        QCOMPARE(Lines(d.renderer.GetBlockGeometry("B")), vtkIdType(20));
    }

    // A circle at the converted radius and centre, without snap points: a
    // drawing in metres read into millimetres, a radius of 5 m in 71
    // equal pieces, as many as keep its chords within 5 mm.
    void circleWithFactor()
    {
        Drawing d;
        d.renderer.SetDXFUnits(0);
        QCOMPARE(d.renderer.GetConversionFactor(), 1000.0);
        d.OnLayerL();
        QelDXFCircle circle;
        circle.centreX = 1;
        circle.centreY = 2;
        circle.radius = 5;
        d.renderer.AddCircle(circle);
        vtkPolyData *polygon = d.Get("L", "POLYGON");
        QCOMPARE(Lines(polygon), vtkIdType(71));
        const QVector3D centre(1000, 2000, 0);
        const auto points = Points(polygon);
        for (const QVector3D &p : points)
            QVERIFY(std::fabs((p - centre).length() - 5000.0f) < 0.01f);
        QVERIFY(Near(points[1], OnCircle(5000, 360.0 / 71, centre), 0.01f));
        QVERIFY(Near(points.back(), OnCircle(5000, 360, centre), 0.01f));
        QVERIFY(!d.Get("L", "POINT"));
        QVERIFY(!d.Get("L", "MID_POINT"));
        QCOMPARE(d.renderer.getIndividualDXFList().size(), size_t(1));
    }

    // A downward extrusion mirrors the arc: its entity coordinate system has
    // x along -x and z along -z (the arbitrary axis algorithm).
    void arcWithDownwardExtrusion()
    {
        Drawing d;
        d.OnLayerL();
        QelDXFArc arc = Arc(10, 0, 90);
        arc.extrusionZ = -1.0f;
        d.renderer.AddArc(arc);
        const auto points = Points(d.Get("L", "ARCS"));
        QVERIFY(Near(points.front(), QVector3D(-10, 0, 0)));
        const QVector3D first = OnCircle(10, 1);
        QVERIFY(Near(points[1], QVector3D(-first.x(), first.y(), 0)));
    }

    // Whole ellipses lie along their major axis, whichever way it points:
    // centre + cos t * major + sin t * ratio * (z cross major).
    void ellipses_data()
    {
        QTest::addColumn<float>("majorX");
        QTest::addColumn<float>("majorY");
        QTest::addColumn<double>("turn");
        QTest::newRow("major along x") << 10.0f << 0.0f << 0.0;
        QTest::newRow("major along y") << 0.0f << 10.0f << 90.0;
        QTest::newRow("diagonal major") << float(10 / std::sqrt(2.0)) << float(10 / std::sqrt(2.0)) << 45.0;
    }

    void ellipses()
    {
        QFETCH(float, majorX);
        QFETCH(float, majorY);
        QFETCH(double, turn);
        Drawing d;
        d.OnLayerL();
        QelDXFEllipse ellipse;
        ellipse.majorX = majorX;
        ellipse.majorY = majorY;
        ellipse.ratio = 0.5;
        d.renderer.AddEllipse(ellipse);
        vtkPolyData *line = d.Get("L", "LINE");
        // Major semi-axis 10 m: 100 pieces of 3.6 degrees keep every chord within 5 mm.
        QCOMPARE(Lines(line), vtkIdType(100));
        const double major = std::hypot(majorX, majorY);
        auto expected = [&](double degrees) {
            const double a = degrees * kPi / 180.0, t = turn * kPi / 180.0;
            const double x = major * std::cos(a), y = 0.5 * major * std::sin(a);
            return QVector3D(float(x * std::cos(t) - y * std::sin(t)), float(x * std::sin(t) + y * std::cos(t)), 0);
        };
        const auto points = Points(line);
        QVERIFY(Near(points[0], expected(0)));
        QVERIFY(Near(points[1], expected(3.6)));
        QVERIFY(Near(points[19], expected(36)));
        QVERIFY(Near(points.back(), expected(360)));
        // Its start and end at the end of the major axis, its middle opposite.
        const auto snaps = Points(d.Get("L", "POINT"));
        QCOMPARE(snaps.size(), size_t(2));
        QVERIFY(Near(snaps[0], expected(0)));
        QVERIFY(Near(snaps[1], expected(360)));
        const auto mid = Points(d.Get("L", "MID_POINT"));
        QCOMPARE(mid.size(), size_t(1));
        QVERIFY(Near(mid[0], expected(180)));
        QCOMPARE(d.renderer.getIndividualDXFList().size(), size_t(1));
    }

    void polylines_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("vertices");
        QTest::addColumn<int>("segments");
        QTest::newRow("closed triangle") << 1 << 3 << 3;
        QTest::newRow("open") << 0 << 3 << 2;
        QTest::newRow("closed, one vertex") << 1 << 1 << 1;
        QTest::newRow("no vertex") << 1 << 0 << 0;
    }

    // Segments between consecutive vertices, one more back to the first when
    // closed, each with its mid point (bulged segments: bulgedSegments).
    void polylines()
    {
        QFETCH(int, flags);
        QFETCH(int, vertices);
        QFETCH(int, segments);
        Drawing d;
        d.OnLayerL();
        QelDXFPolyline polyline;
        polyline.flags = flags;
        d.renderer.AddPolyline(polyline);
        const QVector3D corners[3] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
        for (int i = 0; i < vertices; ++i) {
            d.renderer.AddVertex(Vertex(corners[i].x(), corners[i].y()));
        }
        d.renderer.EndSequence();
        vtkPolyData *triangle = d.Get("L", "TRIANGLE");
        QCOMPARE(Lines(triangle), vtkIdType(segments));
        const auto points = Points(triangle);
        const auto mids = Points(d.Get("L", "MID_POINT"));
        QCOMPARE(mids.size(), size_t(segments));
        for (int k = 0; k < segments; ++k) {
            const QVector3D from = corners[k];
            const QVector3D to = corners[(k + 1) % vertices];
            QVERIFY(Near(points[size_t(2 * k)], from));
            QVERIFY(Near(points[size_t(2 * k + 1)], to));
            QVERIFY(Near(mids[size_t(k)], (from + to) / 2));
        }
        QVERIFY(d.renderer.getIndividualDXFList().empty());
        QVERIFY(!d.Get("L", "POINT"));
    }

    // Each vertex keeps the colour current when it arrived.
    void vertexColours()
    {
        Drawing d;
        d.OnLayerL();
        d.renderer.AddPolyline(QelDXFPolyline());
        d.On("L", 1);
        d.renderer.AddVertex(Vertex(0, 0));
        d.On("L", 3);
        d.renderer.AddVertex(Vertex(1, 0));
        d.renderer.EndSequence();
        QCOMPARE(Colours(d.Get("L", "TRIANGLE")), std::vector<float>({1.0f, 3.0f}));
    }

    void polyfaces_data()
    {
        QTest::addColumn<QVector<int>>("face");
        QTest::addColumn<QVector<int>>("edges"); // pairs of 1-based vertex numbers
        QTest::newRow("four corners") << QVector<int>{1, 2, 3, 4} << QVector<int>{1, 2, 2, 3, 3, 4, 4, 1};
        QTest::newRow("three corners") << QVector<int>{1, 2, 3, 0} << QVector<int>{1, 2, 2, 3, 3, 1};
        QTest::newRow("invisible second edge") << QVector<int>{1, -2, 3, 4} << QVector<int>{1, 2, 3, 4, 4, 1};
        // Indices that name no buffered vertex leave out only their own edge.
        QTest::newRow("index past the vertices") << QVector<int>{1, 2, 9, 4} << QVector<int>{1, 2, 4, 1};
        QTest::newRow("zero as an edge end") << QVector<int>{1, 0, 3, 4} << QVector<int>{3, 4, 4, 1};
    }

    void polyfaces()
    {
        QFETCH(QVector<int>, face);
        QFETCH(QVector<int>, edges);
        Drawing d;
        d.OnLayerL();
        QelDXFPolyline polyline;
        polyline.flags = QEL_DXF_POLYLINE_POLYFACE;
        d.renderer.AddPolyline(polyline);
        const QVector3D corners[4] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
        for (const QVector3D &corner : corners)
            d.renderer.AddVertex(Vertex(corner.x(), corner.y()));
        QelDXFPolyFace record;
        std::copy(face.begin(), face.end(), record.index);
        d.renderer.AddPolyFaceMesh(record);
        d.renderer.EndSequence();
        const auto points = Points(d.Get("L", "TRIANGLE"));
        QCOMPARE(points.size(), size_t(edges.size()));
        for (int i = 0; i < edges.size(); ++i)
            QVERIFY2(Near(points[size_t(i)], corners[edges[i] - 1]), qPrintable(QString::number(i)));
        QCOMPARE(Points(d.Get("L", "MID_POINT")).size(), size_t(edges.size() / 2));
    }

    // A face record outside a sequence is ignored; a sequence drawn inside a
    // block goes to the block, its mid points to the current layer.
    void sequencesInBlocksAndOutside()
    {
        Drawing d;
        d.OnLayerL();
        d.renderer.AddPolyFaceMesh(QelDXFPolyFace{{1, 2, 3, 4}});
        d.renderer.AddVertex(Vertex(0, 0));
        d.renderer.AddVertex(Vertex(2, 0));
        // Vertices without an open polyline wait for the next end: a polyline.
        d.renderer.EndSequence();
        QCOMPARE(Lines(d.Get("L", "TRIANGLE")), vtkIdType(1));

        d.renderer.AddBlock(QelDXFBlock{"B", 0});
        d.renderer.AddPolyline(QelDXFPolyline());
        d.renderer.AddVertex(Vertex(0, 0));
        d.renderer.AddVertex(Vertex(4, 0));
        d.renderer.EndSequence();
        d.renderer.EndBlock();
        QCOMPARE(Lines(d.renderer.GetBlockGeometry("B")), vtkIdType(1));
        QCOMPARE(Lines(d.Get("L", "TRIANGLE")), vtkIdType(1));
        // Block geometry takes no snap points: they would lie in block coordinates.
        const auto mids = Points(d.Get("L", "MID_POINT"));
        QCOMPARE(mids.size(), size_t(1));
        QVERIFY(Near(mids[0], QVector3D(1, 0, 0)));
    }

    // The buffer is reset whenever a sequence ends: a polyline on an
    // undeclared layer (drawn on the layer made from its name) leaves nothing
    // for the next one.
    void sequenceResetAfterPolyline()
    {
        Drawing d;
        d.Declare("L", 1);
        d.On("Nowhere");
        QelDXFPolyline closed;
        closed.flags = 1;
        d.renderer.AddPolyline(closed);
        d.renderer.AddVertex(Vertex(100, 100));
        d.renderer.AddVertex(Vertex(200, 100));
        d.renderer.EndSequence();
        QCOMPARE(Lines(d.Get("Nowhere", "TRIANGLE")), vtkIdType(2));
        d.On("L");
        d.renderer.AddPolyline(QelDXFPolyline());
        d.renderer.AddVertex(Vertex(0, 0));
        d.renderer.AddVertex(Vertex(1, 0));
        d.renderer.EndSequence();
        QCOMPARE(Lines(d.Get("L", "TRIANGLE")), vtkIdType(1));
        QVERIFY(Near(Points(d.Get("L", "TRIANGLE")).at(0), QVector3D(0, 0, 0)));
    }

    // A polyline is drawn on its own layer, with its own colour for vertices
    // that have none, wherever the entity that ends it stands: one begun on
    // an undeclared layer and ended by the next polyline on a declared one
    // is drawn on the layer made for it, closed as it was begun.
    void sequenceDrawnOnItsOwnLayer()
    {
        Drawing d;
        d.Declare("L", 1);
        d.On("Nowhere");
        QelDXFPolyline closed;
        closed.flags = 1;
        d.renderer.AddPolyline(closed);
        d.renderer.AddVertex(Vertex(100, 100));
        d.renderer.AddVertex(Vertex(200, 100));
        d.On("L");
        d.renderer.AddPolyline(QelDXFPolyline());
        QVERIFY(!d.Get("L", "TRIANGLE"));
        QCOMPARE(Lines(d.Get("Nowhere", "TRIANGLE")), vtkIdType(2));
        // By layer on the made layer: its colour 7.
        QCOMPARE(Colours(d.Get("Nowhere", "TRIANGLE")), std::vector<float>(4, 7.0f));
        d.renderer.EndSequence();
        QVERIFY(!d.Get("L", "TRIANGLE"));

        // The polyline's own colour 3 on a layer of colour 1: vertices without
        // a colour take the polyline's, one with its own keeps it.
        d.On("L", 3);
        d.renderer.AddPolyline(QelDXFPolyline());
        d.On("L");
        d.renderer.AddVertex(Vertex(0, 0));
        d.On("L", 6);
        d.renderer.AddVertex(Vertex(1, 0));
        d.On("L");
        d.renderer.AddVertex(Vertex(2, 0));
        d.renderer.EndSequence();
        QCOMPARE(Colours(d.Get("L", "TRIANGLE")), std::vector<float>({3, 6, 6, 3}));
    }

    // The arbitrary axis algorithm: the entity coordinate system of an
    // extrusion direction is right-handed and orthonormal with z along the
    // direction; its x axis comes from the world's y axis near the z axis,
    // else from the world's z axis.
    void entityFrames_data()
    {
        QTest::addColumn<QVector<double>>("direction");
        QTest::addColumn<QVector<double>>("xAxis");
        QTest::addColumn<bool>("identity");
        QTest::newRow("+z") << QVector<double>{0, 0, 1} << QVector<double>{1, 0, 0} << true;
        QTest::newRow("+z, not unit") << QVector<double>{0, 0, 3} << QVector<double>{1, 0, 0} << true;
        QTest::newRow("zero") << QVector<double>{0, 0, 0} << QVector<double>{1, 0, 0} << true;
        QTest::newRow("-z") << QVector<double>{0, 0, -1} << QVector<double>{-1, 0, 0} << false;
        QTest::newRow("+x") << QVector<double>{1, 0, 0} << QVector<double>{0, 1, 0} << false;
        QTest::newRow("+y") << QVector<double>{0, 1, 0} << QVector<double>{-1, 0, 0} << false;
        // Inside 1/64 of the z axis: x from world y cross n = (1, 0, -0.01), normalised.
        const double n = std::sqrt(1.0001);
        QTest::newRow("near +z") << QVector<double>{0.01, 0, 1} << QVector<double>{1 / n, 0, -0.01 / n} << false;
    }

    void entityFrames()
    {
        QFETCH(QVector<double>, direction);
        QFETCH(QVector<double>, xAxis);
        QFETCH(bool, identity);
        const QelDXFGeometry::Frame frame = QelDXFGeometry::FrameOf(direction[0], direction[1], direction[2]);
        QCOMPARE(frame.identity, identity);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(std::fabs(frame.ax[i] - xAxis[i]) < 1e-12, qPrintable(QString::number(i)));
        const double length = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] +
                                        direction[2] * direction[2]);
        auto dot = [](const double *a, const double *b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
        QVERIFY(std::fabs(dot(frame.ax, frame.ax) - 1) < 1e-12 && std::fabs(dot(frame.ay, frame.ay) - 1) < 1e-12);
        QVERIFY(std::fabs(dot(frame.ax, frame.ay)) < 1e-12 && std::fabs(dot(frame.ax, frame.az)) < 1e-12);
        // y = z cross x: right-handed.
        QVERIFY(std::fabs(frame.ay[0] - (frame.az[1] * frame.ax[2] - frame.az[2] * frame.ax[1])) < 1e-12);
        QVERIFY(std::fabs(frame.ay[2] - (frame.az[0] * frame.ax[1] - frame.az[1] * frame.ax[0])) < 1e-12);
        for (int i = 0; length > 0 && i < 3; ++i)
            QVERIFY(std::fabs(frame.az[i] - direction[i] / length) < 1e-12);
        // A point of the frame lands on its axes.
        double p[3] = {2, 3, 4};
        QelDXFGeometry::ToWorld(frame, p);
        for (int i = 0; i < 3; ++i)
            QVERIFY(std::fabs(p[i] - (2 * frame.ax[i] + 3 * frame.ay[i] + 4 * frame.az[i])) < 1e-12);
    }

    // A circle whose extrusion lies along +x stands in the y-z plane: its
    // centre (0, 0, 4) of the frame is (4, 0, 0) of the world.
    void circleStandingUp()
    {
        Drawing d;
        d.OnLayerL();
        QelDXFCircle circle;
        circle.centreZ = 4;
        circle.radius = 1;
        circle.extrusionX = 1;
        circle.extrusionZ = 0;
        d.renderer.AddCircle(circle);
        vtkPolyData *polygon = d.Get("L", "POLYGON");
        QCOMPARE(Lines(polygon), vtkIdType(36));
        DXF_COMPARE_BOX(BoxOf(polygon), 4, 4, -1, 1, -1, 1);
        // The frame's x axis is the world's y axis.
        QVERIFY(NearPoint(Exact(polygon).front(), {4, 1, 0}));
    }

    // Parts of ellipses run counter-clockwise from the start parameter to the
    // end parameter (through 0 when the end is smaller) in equal steps that
    // end on the end parameter, at most 10 degrees and as many as keep every
    // chord within 5 mm (a major semi-axis of 10 m: 50 for a half, 25 for a
    // quarter); the extrusion turns the minor axis: (0, 0, -1) cross the major axis.
    void partialEllipses_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<float>("extrusionZ");
        QTest::addColumn<int>("segments");
        QTest::addColumn<QVector<double>>("first");
        QTest::addColumn<QVector<double>>("last");
        QTest::addColumn<QVector<double>>("box");
        QTest::newRow("upper half") << 0.0 << kPi << 1.0f << 50 << QVector<double>{10, 0, 0}
                                    << QVector<double>{-10, 0, 0} << QVector<double>{-10, 10, 0, 5, 0, 0};
        QTest::newRow("lower half, mirrored") << 0.0 << kPi << -1.0f << 50 << QVector<double>{10, 0, 0}
                                              << QVector<double>{-10, 0, 0} << QVector<double>{-10, 10, -5, 0, 0, 0};
        QTest::newRow("through zero") << 1.5 * kPi << 0.5 * kPi << 1.0f << 50 << QVector<double>{0, -5, 0}
                                      << QVector<double>{0, 5, 0} << QVector<double>{0, 10, -5, 5, 0, 0};
        QTest::newRow("a quarter") << 0.0 << 0.5 * kPi << 1.0f << 25 << QVector<double>{10, 0, 0}
                                   << QVector<double>{0, 5, 0} << QVector<double>{0, 10, 0, 5, 0, 0};
    }

    void partialEllipses()
    {
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(float, extrusionZ);
        QFETCH(int, segments);
        QFETCH(QVector<double>, first);
        QFETCH(QVector<double>, last);
        QFETCH(QVector<double>, box);
        Drawing d;
        d.OnLayerL();
        QelDXFEllipse ellipse;
        ellipse.majorX = 10;
        ellipse.ratio = 0.5;
        ellipse.startParameter = start;
        ellipse.endParameter = end;
        ellipse.extrusionZ = extrusionZ;
        d.renderer.AddEllipse(ellipse);
        vtkPolyData *line = d.Get("L", "LINE");
        QCOMPARE(Lines(line), vtkIdType(segments));
        const auto points = Exact(line);
        QVERIFY(NearPoint(points.front(), {first[0], first[1], first[2]}));
        QVERIFY(NearPoint(points.back(), {last[0], last[1], last[2]}));
        DXF_COMPARE_BOX(BoxOf(line), box[0], box[1], box[2], box[3], box[4], box[5]);
        // Snap points at both ends; the segments meet.
        const auto snaps = Exact(d.Get("L", "POINT"));
        QCOMPARE(snaps.size(), size_t(2));
        QVERIFY(NearPoint(snaps[1], {last[0], last[1], last[2]}));
        for (size_t k = 1; k + 1 < points.size(); k += 2)
            QVERIFY(NearPoint(points[k], points[k + 1]));
    }

    // Circles and ellipses of 0.5, 5 and 20 m (in a drawing in metres, and
    // one in millimetres read into metres), on a layer and in a block, lie
    // within 5 mm of the true curve at every vertex and at the middle of
    // every chord; small ones keep their 36 pieces at least.
    void curvesWithinFiveMillimetres_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("inBlock");
        for (const double size : {0.5, 5.0, 20.0}) {
            const QByteArray r = QByteArray::number(size);
            QTest::newRow("circle r " + r) << "circle" << size << 1.0 << false;
            QTest::newRow("ellipse a " + r) << "ellipse" << size << 1.0 << false;
            QTest::newRow("half ellipse a " + r) << "half ellipse" << size << 1.0 << false;
        }
        QTest::newRow("circle in a block") << "circle" << 20.0 << 1.0 << true;
        QTest::newRow("ellipse in a block") << "ellipse" << 20.0 << 1.0 << true;
        QTest::newRow("circle drawn in millimetres") << "circle" << 20000.0 << 0.001 << false;
        QTest::newRow("ellipse drawn in millimetres") << "ellipse" << 20000.0 << 0.001 << false;
    }

    void curvesWithinFiveMillimetres()
    {
        QFETCH(QString, kind);
        QFETCH(double, size);
        QFETCH(double, factor);
        QFETCH(bool, inBlock);
        Drawing d(factor);
        d.OnLayerL();
        // The true curve in metres: centre (1, 2), semi-axes a along 30
        // degrees and b = 0.4 a across for the ellipses.
        const double a = size * factor, b = kind == QLatin1String("circle") ? a : 0.4 * a;
        const double turn = kind == QLatin1String("circle") ? 0.0 : 30.0 * kPi / 180.0;
        const double cx = 1.0, cy = 2.0;
        if (inBlock)
            d.renderer.AddBlock(QelDXFBlock{"B", 0});
        if (kind == QLatin1String("circle")) {
            QelDXFCircle circle;
            circle.centreX = float(cx / factor);
            circle.centreY = float(cy / factor);
            circle.radius = size;
            d.renderer.AddCircle(circle);
        } else {
            QelDXFEllipse ellipse;
            ellipse.centreX = float(cx / factor);
            ellipse.centreY = float(cy / factor);
            ellipse.majorX = float(size * std::cos(turn));
            ellipse.majorY = float(size * std::sin(turn));
            ellipse.ratio = 0.4;
            if (kind == QLatin1String("half ellipse"))
                ellipse.endParameter = kPi;
            d.renderer.AddEllipse(ellipse);
        }
        if (inBlock)
            d.renderer.EndBlock();
        vtkPolyData *data = inBlock ? d.renderer.GetBlockGeometry("B")
                                    : d.Get("L", kind == QLatin1String("circle") ? "POLYGON" : "LINE");
        const auto points = Exact(data);
        QVERIFY(points.size() >= 2);
        if (kind != QLatin1String("half ellipse"))
            QVERIFY2(points.size() >= 2 * 36, qPrintable(QString::number(points.size() / 2)));
        // A point in the curve's own axes.
        auto local = [&](const Point &p) {
            const double x = p[0] - cx, y = p[1] - cy;
            return std::array<double, 2>{x * std::cos(turn) + y * std::sin(turn), -x * std::sin(turn) + y * std::cos(turn)};
        };
        // The distance from a point to the curve, by the nearest of a fine
        // sampling of it (a bound from above); the vertices must lie on it.
        const int samples = 200000;
        std::vector<std::array<double, 2>> curve(samples);
        for (int k = 0; k < samples; ++k) {
            const double t = 2.0 * kPi * k / samples;
            curve[size_t(k)] = {a * std::cos(t), b * std::sin(t)};
        }
        auto distance = [&](const Point &p) {
            const auto q = local(p);
            double nearest = 1e300;
            for (const auto &c : curve)
                nearest = std::min(nearest, std::hypot(q[0] - c[0], q[1] - c[1]));
            return nearest;
        };
        double worstVertex = 0.0, worstMiddle = 0.0;
        for (size_t k = 0; k + 1 < points.size(); k += 2) {
            const auto q = local(points[k]);
            // On the curve: (x / a)^2 + (y / b)^2 = 1, to rounding.
            worstVertex = std::max(worstVertex, std::fabs(std::hypot(q[0] / a, q[1] / b) - 1.0) * a);
            const Point middle{(points[k][0] + points[k + 1][0]) / 2, (points[k][1] + points[k + 1][1]) / 2, 0.0};
            worstMiddle = std::max(worstMiddle, distance(middle));
        }
        // (The axes travel in single precision.)
        QVERIFY2(worstVertex < 1e-5, qPrintable(QString::number(worstVertex)));
        QVERIFY2(worstMiddle <= 0.005, qPrintable(QStringLiteral("a chord's middle lies %1 m off").arg(worstMiddle)));
    }

    // Splines: evaluated from control points, knots and weights (a rational
    // quadratic with the middle weight 1/sqrt 2 is an exact quarter circle);
    // drawn along the control points when the knots do not fit them, and
    // through the fit points when there are no control points.
    // Splines evaluated by de Boor over their knots, cut so that no segment
    // turns by more than about a degree (as arcs are drawn), ending on the
    // curve's ends; weights make a rational one; knots that do not fit the
    // control points fall back to the control polygon.
    void splines()
    {
        Drawing d;
        d.OnLayerL(6);
        QelDXFSpline bezier;
        bezier.degree = 2;
        bezier.knots = {0, 0, 0, 1, 1, 1};
        bezier.controlPoints = {{0, 0, 0}, {5, 10, 0}, {10, 0, 0}};
        d.renderer.AddSpline(bezier);
        vtkPolyData *line = d.Get("L", "LINE");
        // x = 10 t, y = 20 t (1 - t): the top (5, 5) at t = 1/2, the
        // direction turning by 2 atan 2 = 126.9 degrees in all.
        const auto points = Exact(line);
        QVERIFY2(Lines(line) >= 127, qPrintable(QString::number(Lines(line))));
        QVERIFY(Lines(line) <= 1000);
        for (const Point &p : points) {
            const double t = p[0] / 10.0;
            QVERIFY(std::fabs(p[1] - 20 * t * (1 - t)) < 1e-9 && p[2] == 0.0);
        }
        QVERIFY(NearPoint(points.front(), {0, 0, 0}));
        QVERIFY(NearPoint(points.back(), {10, 0, 0}));
        QVERIFY2(MostTurn(points) <= 1.0 + 1e-6, qPrintable(QString::number(MostTurn(points))));
        // The top within the chord's height at one degree of turn.
        const QString box = BoxDiffers(BoxOf(line), {0, 10, 0, 5, 0, 0}, 5e-4);
        QVERIFY2(box.isEmpty(), qPrintable(box));
        QCOMPARE(Colours(line), std::vector<float>(points.size(), 6.0f));
        QCOMPARE(Vertices(d.Get("L", "POINT")), vtkIdType(2));
        QCOMPARE(d.renderer.getIndividualDXFList().size(), size_t(1));

        Drawing circle;
        circle.OnLayerL();
        QelDXFSpline quarter = bezier;
        quarter.flags = 4;
        quarter.controlPoints = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        quarter.weights = {1, std::sqrt(0.5), 1};
        circle.renderer.AddSpline(quarter);
        const auto arc = Exact(circle.Get("L", "LINE"));
        // A quarter circle: at least 90 pieces, as an arc of 90 degrees.
        QVERIFY(arc.size() >= 180);
        for (const Point &p : arc)
            QVERIFY(std::fabs(std::hypot(p[0], p[1]) - 1.0) < 1e-12);
        QVERIFY(MostTurn(arc) <= 1.0 + 1e-6);

        Drawing fallbacks;
        fallbacks.OnLayerL();
        QelDXFSpline wrongKnots = bezier;
        wrongKnots.knots = {0, 1};
        fallbacks.renderer.AddSpline(wrongKnots);
        const auto drawn = Exact(fallbacks.Get("L", "LINE"));
        QCOMPARE(drawn.size(), size_t(4));
        QVERIFY(NearPoint(drawn[1], {5, 10, 0}));
        QVERIFY(NearPoint(drawn[3], {10, 0, 0}));
    }

    void fitPointSplines_data()
    {
        QTest::addColumn<int>("degree");
        QTest::addColumn<int>("flags");
        QTest::newRow("cubic") << 3 << 0;
        QTest::newRow("quadratic") << 2 << 0;
        QTest::newRow("degree 0 read as cubic") << 0 << 0;
        QTest::newRow("closed") << 3 << 1;
    }

    // A spline with fit points only is the curve through them: it passes
    // each fit point, and between the two high ones it overshoots them,
    // where straight lines through the points would not.
    void fitPointSplines()
    {
        QFETCH(int, degree);
        QFETCH(int, flags);
        Drawing d;
        d.OnLayerL();
        QelDXFSpline fitted;
        fitted.degree = degree;
        fitted.flags = flags;
        fitted.fitPoints = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}};
        d.renderer.AddSpline(fitted);
        vtkPolyData *line = d.Get("L", "LINE");
        const auto points = Exact(line);
        QVERIFY(points.size() >= 16);
        for (const QelDXFPoint &fit : fitted.fitPoints) {
            double nearest = 1e9;
            for (const Point &p : points)
                nearest = std::min(nearest, std::hypot(p[0] - fit.x, p[1] - fit.y, p[2] - fit.z));
            QVERIFY2(nearest < 1e-9, qPrintable(QString::number(nearest)));
        }
        QVERIFY(NearPoint(points.front(), {0, 0, 0}));
        QVERIFY(NearPoint(points.back(), flags & 1 ? Point{0, 0, 0} : Point{3, 0, 0}));
        const Box box = BoxOf(line);
        // Symmetric about x = 1.5, higher than the fit points between them.
        QVERIFY2(box[3] > (flags & 1 ? 1.0 : 1.05) && box[3] < 1.5, qPrintable(QString::number(box[3])));
        QVERIFY(std::fabs(box[0]) < 1e-9 || flags & 1);
        QVERIFY2(MostTurn(points) <= 1.0 + 1e-6, qPrintable(QString::number(MostTurn(points))));
        // Snap points at its ends and middle, and one piece to pick.
        QVERIFY(Vertices(d.Get("L", "POINT")) >= 2);
        QCOMPARE(d.renderer.getIndividualDXFList().size(), size_t(1));
    }

    // End tangents: two fit points with the start tangent up and the end
    // tangent down make an arch that leaves and reaches its ends along
    // them; without them the two points make a straight line.
    void fitPointTangents()
    {
        Drawing d;
        d.OnLayerL();
        QelDXFSpline arch;
        arch.fitPoints = {{0, 0, 0}, {1, 0, 0}};
        arch.tangents = true;
        arch.startTangent = {0, 2, 0}; // a length other than 1 counts as its direction
        arch.endTangent = {0, -1, 0};
        d.renderer.AddSpline(arch);
        const auto points = Exact(d.Get("L", "LINE"));
        QVERIFY(points.size() >= 16);
        QVERIFY(NearPoint(points.front(), {0, 0, 0}) && NearPoint(points.back(), {1, 0, 0}));
        const Box box = BoxOf(d.Get("L", "LINE"));
        QVERIFY2(box[3] > 0.1 && box[3] < 1.0, qPrintable(QString::number(box[3])));
        const auto direction = [](const Point &a, const Point &b) {
            return std::atan2(b[1] - a[1], b[0] - a[0]) * 180.0 / kPi;
        };
        QVERIFY2(std::fabs(direction(points[0], points[1]) - 90.0) < 3.0,
                 qPrintable(QString::number(direction(points[0], points[1]))));
        const size_t last = points.size() - 1;
        QVERIFY(std::fabs(direction(points[last - 1], points[last]) + 90.0) < 3.0);
        QVERIFY(MostTurn(points) <= 1.0 + 1e-6);

        Drawing straight;
        straight.OnLayerL();
        arch.tangents = false;
        straight.renderer.AddSpline(arch);
        for (const Point &p : Exact(straight.Get("L", "LINE")))
            QVERIFY(std::fabs(p[1]) < 1e-12);
    }

    // A spline through fit points without end tangents is drawn as the DXF
    // writer's own reader draws it: its end tangents by the five-point
    // estimate, then the natural-knot cubic through the points with those
    // end derivatives. A 4 m zigzag, a balcony front on a circle of 15 m
    // radius (unevenly spaced points), and a short one of three points
    // (millimetres read into metres) each lie within 1 mm of that curve,
    // worked out independently here, everywhere: every vertex drawn near the
    // curve, every point of the curve near a segment.
    void fitPointsWithoutTangents_data()
    {
        QTest::addColumn<QVector<double>>("xy");
        QTest::addColumn<double>("factor");
        QTest::newRow("zigzag") << QVector<double>{0, 0, 1, 1, 2, 0, 3, 1, 4, 0} << 1.0;
        QVector<double> balcony;
        for (const double degrees : {-40.0, -31.0, -18.0, -2.0, 9.0, 25.0, 40.0}) {
            balcony << 15 * std::sin(degrees * kPi / 180) << 15 * std::cos(degrees * kPi / 180) - 15;
        }
        QTest::newRow("balcony") << balcony << 1.0;
        QTest::newRow("three points in millimetres") << QVector<double>{0, 0, 1200, 800, 3000, 200} << 0.001;
    }

    void fitPointsWithoutTangents()
    {
        QFETCH(QVector<double>, xy);
        QFETCH(double, factor);
        Drawing d(factor);
        d.OnLayerL();
        QelDXFSpline spline;
        std::vector<std::array<double, 2>> fit;
        for (int i = 0; i + 1 < xy.size(); i += 2) {
            spline.fitPoints.push_back({float(xy[i]), float(xy[i + 1]), 0});
            fit.push_back({double(float(xy[i])) * factor, double(float(xy[i + 1])) * factor});
        }
        d.renderer.AddSpline(spline);
        const auto drawn = Exact(d.Get("L", "LINE"));
        QVERIFY(drawn.size() >= 16);
        const auto tangents = FitSplineSolve::FivePointTangents(fit);
        const auto curve = FitSplineSolve::NaturalKnotCubic(fit, tangents[0], tangents[1], 4000);
        const double apart = FitSplineSolve::Apart(drawn, curve);
        QVERIFY2(apart <= 0.001, qPrintable(QStringLiteral("the drawing lies %1 m from the curve").arg(apart)));
        // It passes its fit points and ends on the last.
        QVERIFY(NearPoint(drawn.back(), {fit.back()[0], fit.back()[1], 0}, 1e-9));
    }

    // Every point drawn counts against a limit: the curves' (an arc, a
    // bulged segment's arc with its snap point) against the curves' points,
    // everything else (a line and its snap point, a point, a 3D face's
    // corners, a thick polyline's straight segments, copies, uprights and
    // snap points, a line in a block) against the straight pieces' points;
    // the two counts add up to the points every layer entry and block holds.
    void everyDrawnPointCounted()
    {
        Drawing d;
        d.OnLayerL();
        d.renderer.AddLine(Line(0, 0, 1, 0));
        QelDXFPoint point;
        point.x = 2;
        d.renderer.AddPoint(point);
        QelDXF3dFace face;
        face.corner[1][0] = face.corner[2][0] = face.corner[2][1] = face.corner[3][1] = 1.0f;
        d.renderer.Add3dFace(face);
        d.renderer.AddArc(Arc(2.0, 0.0, 90.0));
        QelDXFPolyline thick;
        thick.thickness = 0.5;
        d.renderer.AddPolyline(thick);
        d.renderer.AddVertex(Vertex(0, 5));
        QelDXFVertex bulged = Vertex(1, 5);
        bulged.bulge = 1.0;
        d.renderer.AddVertex(bulged);
        d.renderer.AddVertex(Vertex(2, 5));
        d.renderer.AddVertex(Vertex(3, 6));
        d.renderer.EndSequence();
        d.renderer.AddBlock(QelDXFBlock{"Tick", 0});
        d.renderer.AddLine(Line(0, 0, 0, 1));
        d.renderer.EndBlock();
        long long drawn = Points(d.renderer.GetBlockGeometry("Tick")).size();
        QCOMPARE(drawn, 2LL);
        for (const auto &entry : d.list.layers.at("L").entries)
            drawn += (long long)Points(entry.second).size();
        QVERIFY(d.renderer.GetDrawnPointCount() > 0 && d.renderer.GetStraightPointCount() > 0);
        QCOMPARE(d.renderer.GetDrawnPointCount() + d.renderer.GetStraightPointCount(), drawn);
        // The line, its snap point, the point and the face; the polyline's
        // three straight segments (one of them the bulge's arc), each twice,
        // with their snap points, and four uprights with theirs; the block's line.
        QCOMPARE(d.renderer.GetStraightPointCount(), 3LL + 1 + 4 + 2 * 3 * 2 + 4 * 3 + 2);
    }

    // Fit points that make no curve (all at one place) are not drawn; two
    // points make a straight line.
    void degenerateFitPoints()
    {
        Drawing d;
        d.OnLayerL();
        QelDXFSpline same;
        same.fitPoints = {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}};
        d.renderer.AddSpline(same);
        QelDXFSpline two;
        two.fitPoints = {{0, 0, 0}, {4, 3, 0}};
        d.renderer.AddSpline(two);
        const auto points = Exact(d.Get("L", "LINE"));
        QVERIFY(!points.empty());
        for (const Point &p : points)
            QVERIFY(std::fabs(p[0] * 3 - p[1] * 4) < 1e-9);
        QVERIFY(NearPoint(points.back(), {4, 3, 0}));
        QCOMPARE(d.renderer.getIndividualDXFList().size(), size_t(1));
    }

    void bulgedSegments_data()
    {
        QTest::addColumn<double>("bulge");
        QTest::addColumn<float>("extrusionZ");
        QTest::addColumn<double>("elevation");
        QTest::addColumn<QVector<double>>("apex");
        // A half circle of radius 1 on the 2 m chord from (-1, 0) to (1, 0).
        QTest::newRow("counter-clockwise") << 1.0 << 1.0f << 0.0 << QVector<double>{0, -1, 0};
        QTest::newRow("clockwise") << -1.0 << 1.0f << 0.0 << QVector<double>{0, 1, 0};
        QTest::newRow("raised") << 1.0 << 1.0f << 2.5 << QVector<double>{0, -1, 2.5};
        // Seen from below, the entity's x axis is the world's -x.
        QTest::newRow("mirrored frame") << 1.0 << -1.0f << 2.0 << QVector<double>{0, -1, -2};
    }

    // A closed outline whose first vertex bulges: a half circle from
    // (-1, 0) to (1, 0) and the straight way back. The arc's pieces turn by
    // a degree each, as arcs are drawn, and end on the vertices; the bounds
    // reach its apex within the tessellation's tolerance; its snap point is
    // the arc's middle.
    void bulgedSegments()
    {
        QFETCH(double, bulge);
        QFETCH(float, extrusionZ);
        QFETCH(double, elevation);
        QFETCH(QVector<double>, apex);
        Drawing d;
        d.OnLayerL();
        QelDXFPolyline polyline;
        polyline.flags = QEL_DXF_POLYLINE_CLOSED;
        polyline.elevation = elevation;
        polyline.extrusionZ = extrusionZ;
        d.renderer.AddPolyline(polyline);
        QelDXFVertex first = Vertex(-1, 0);
        first.bulge = bulge;
        d.renderer.AddVertex(first);
        d.renderer.AddVertex(Vertex(1, 0));
        d.renderer.EndSequence();
        vtkPolyData *outline = d.Get("L", "TRIANGLE");
        QCOMPARE(Lines(outline), vtkIdType(180 + 1));
        const auto points = Exact(outline);
        const double x = extrusionZ < 0 ? -1.0 : 1.0;
        QVERIFY(NearPoint(points[0], {-x, 0, apex[2]}, 1e-6));
        QVERIFY(NearPoint(points[359], {x, 0, apex[2]}, 1e-6));
        const double tolerance = 1.0 - std::cos(0.5 * kPi / 180.0);
        for (size_t k = 0; k < 360; ++k) {
            QVERIFY(std::fabs(std::hypot(points[k][0], points[k][1]) - 1.0) < 1e-6);
            QVERIFY(std::fabs(points[k][2] - apex[2]) < 1e-6);
        }
        for (size_t k = 0; k < 360; k += 2) {
            const double piece = std::hypot(points[k + 1][0] - points[k][0], points[k + 1][1] - points[k][1]);
            QVERIFY(piece <= 2.0 * std::sin(0.5 * kPi / 180.0) + 1e-6);
        }
        const Box box = BoxOf(outline);
        const QString differs = BoxDiffers(box, {-1, 1, std::min(apex[1], 0.0), std::max(apex[1], 0.0), apex[2], apex[2]},
                                           tolerance + 1e-6);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        const auto mids = Exact(d.Get("L", "MID_POINT"));
        QCOMPARE(mids.size(), size_t(2));
        QVERIFY(NearPoint(mids[0], {apex[0], apex[1], apex[2]}, 1e-6));
        QVERIFY(NearPoint(mids[1], {0, 0, apex[2]}, 1e-6));
    }

    // A bulge of a quarter turn (tan 22.5 degrees) in a polyline with a
    // thickness: the arc and its raised copy, 90 pieces each, and the edges
    // at the vertices; snap points at the arcs' middles and the edges'.
    void bulgeWithThickness()
    {
        Drawing d;
        d.OnLayerL();
        QelDXFPolyline polyline;
        polyline.thickness = 1.0;
        d.renderer.AddPolyline(polyline);
        QelDXFVertex first = Vertex(1, 0);
        first.bulge = std::tan(kPi / 8);
        d.renderer.AddVertex(first);
        d.renderer.AddVertex(Vertex(0, 1));
        d.renderer.EndSequence();
        vtkPolyData *outline = d.Get("L", "TRIANGLE");
        QCOMPARE(Lines(outline), vtkIdType(2 * 90 + 2));
        for (const Point &p : Exact(outline))
            QVERIFY(std::fabs(std::hypot(p[0], p[1]) - 1.0) < 1e-6);
        const QString differs = BoxDiffers(BoxOf(outline), {0, 1, 0, 1, 0, 1}, 1e-6);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        const auto mids = Exact(d.Get("L", "MID_POINT"));
        QCOMPARE(mids.size(), size_t(4));
        const double r = std::sqrt(0.5);
        QVERIFY(NearPoint(mids[0], {r, r, 0}, 1e-6) && NearPoint(mids[1], {r, r, 1}, 1e-6));
    }

    // An insert's placement: the block's base point taken away first, then
    // the scale, the turn, the insertion point and the insert's own frame.
    void insertPlacement_data()
    {
        QTest::addColumn<QVector<double>>("insert"); // x, y, z, scale, rotation, extrusion z
        QTest::addColumn<QVector<double>>("start");
        QTest::addColumn<QVector<double>>("end");
        QTest::newRow("at the origin") << QVector<double>{0, 0, 0, 1, 0, 1} << QVector<double>{0, 0, 0}
                                       << QVector<double>{1, 0, 0};
        QTest::newRow("turned and scaled") << QVector<double>{100, 100, 0, 2, 90, 1} << QVector<double>{100, 100, 0}
                                           << QVector<double>{100, 102, 0};
        // The insertion point lies in the mirrored frame: x and z run the other way.
        QTest::newRow("mirrored") << QVector<double>{10, 0, 3, 1, 0, -1} << QVector<double>{-10, 0, -3}
                                  << QVector<double>{-11, 0, -3};
        QTest::newRow("mirrored and turned") << QVector<double>{10, 0, 0, 1, 90, -1} << QVector<double>{-10, 0, 0}
                                             << QVector<double>{-10, 1, 0};
    }

    void insertPlacement()
    {
        QFETCH(QVector<double>, insert);
        QFETCH(QVector<double>, start);
        QFETCH(QVector<double>, end);
        Drawing d;
        d.OnLayerL();
        QelDXFBlock block{"Tick", 0};
        block.baseX = 10;
        block.baseY = 10;
        d.renderer.AddBlock(block);
        d.renderer.AddLine(Line(10, 10, 11, 10));
        d.renderer.EndBlock();
        QelDXFInsert record;
        record.blockName = "Tick";
        record.x = float(insert[0]);
        record.y = float(insert[1]);
        record.z = float(insert[2]);
        record.scaleX = record.scaleY = record.scaleZ = float(insert[3]);
        record.rotation = insert[4];
        record.extrusionZ = float(insert[5]);
        d.renderer.AddInsert(record);
        QCOMPARE(d.list.insertActors.at("L").size(), size_t(1));
        const auto placed = Placed(d.list.insertActors.at("L").front());
        QCOMPARE(placed.size(), size_t(2));
        QVERIFY(NearPoint(placed[0], {start[0], start[1], start[2]}));
        QVERIFY(NearPoint(placed[1], {end[0], end[1], end[2]}));
    }

    // Array inserts: a copy per column and row, spaced along the insert's
    // turned axes, inside blocks as on layers; the copies of all arrays
    // together stop at kMaxArrayCopies past their first ones, counted.
    void arrayInserts()
    {
        Drawing d;
        d.OnLayerL();
        d.renderer.AddBlock(QelDXFBlock{"Tick", 0});
        d.renderer.AddLine(Line(0, 0, 1, 0));
        d.renderer.EndBlock();
        QelDXFInsert array;
        array.blockName = "Tick";
        array.columns = 2;
        array.rows = 2;
        array.columnSpacing = 3;
        array.rowSpacing = 2;
        d.renderer.AddBlock(QelDXFBlock{"Grid", 0});
        d.renderer.AddInsert(array);
        d.renderer.EndBlock();
        QelDXFInsert grid;
        grid.blockName = "Grid";
        grid.x = 1;
        d.renderer.AddInsert(grid);
        vtkPolyData *placed = vtkPolyData::SafeDownCast(d.list.insertActors.at("L").front()->GetMapper()->GetInput());
        QCOMPARE(Lines(placed), vtkIdType(4));
        DXF_COMPARE_BOX(BoxOf(placed), 0, 4, 0, 2, 0, 0);
        QCOMPARE(d.renderer.GetCutArrayCount(), 0);

        array.columns = 200;
        array.rows = 100;
        d.renderer.AddBlock(QelDXFBlock{"Hall", 0});
        d.renderer.AddInsert(array);
        d.renderer.EndBlock();
        QCOMPARE(d.renderer.GetCutArrayCount(), 1);
        QelDXFInsert hall;
        hall.blockName = "Hall";
        d.renderer.AddInsert(hall);
        // Three copies past the first went to the grid's array.
        placed = vtkPolyData::SafeDownCast(d.list.insertActors.at("L").back()->GetMapper()->GetInput());
        QCOMPARE(Lines(placed), vtkIdType(1 + QelDXFVTKRenderer::kMaxArrayCopies - 3));
        // No copies are left for a further array: its first one only.
        d.renderer.AddInsert(array);
        QCOMPARE(d.renderer.GetCutArrayCount(), 2);
        QCOMPARE(d.list.insertActors.at("L").size(), size_t(3));
    }

    // Inside a block, by block (0) is the insert's colour and by layer on
    // layer "0" the insert's layer colour; by layer on another layer stays
    // that layer's. Each insert gets its colours settled (the same ones
    // share one copy); a block without such colours shares its own geometry.
    void coloursDecidedByInsert()
    {
        Drawing d;
        d.Declare("0", 7);
        d.Declare("G", 2);
        d.Declare("L", 5);
        d.renderer.AddBlock(QelDXFBlock{"B", 0});
        d.On("0", 0);
        d.renderer.AddLine(Line(0, 0, 1, 0));
        d.On("0");
        d.renderer.AddLine(Line(0, 1, 1, 1));
        d.On("G");
        d.renderer.AddLine(Line(0, 2, 1, 2));
        d.On("G", 4);
        d.renderer.AddLine(Line(0, 3, 1, 3));
        d.renderer.EndBlock();
        QCOMPARE(Colours(d.renderer.GetBlockGeometry("B")), std::vector<float>({0, 0, -1, -1, 2, 2, 4, 4}));

        QelDXFInsert insert;
        insert.blockName = "B";
        d.On("L", 1);
        d.renderer.AddInsert(insert);
        d.renderer.AddInsert(insert);
        d.On("L");
        d.renderer.AddInsert(insert);
        const auto &actors = d.list.insertActors.at("L");
        QCOMPARE(actors.size(), size_t(3));
        vtkPolyData *first = vtkPolyData::SafeDownCast(actors[0]->GetMapper()->GetInput());
        QVERIFY(first != d.renderer.GetBlockGeometry("B"));
        QCOMPARE(Colours(first), std::vector<float>({1, 1, 5, 5, 2, 2, 4, 4}));
        QCOMPARE(actors[1]->GetMapper()->GetInput(), static_cast<vtkDataSet *>(first));
        vtkPolyData *byLayer = vtkPolyData::SafeDownCast(actors[2]->GetMapper()->GetInput());
        QCOMPARE(Colours(byLayer), std::vector<float>({5, 5, 5, 5, 2, 2, 4, 4}));
        QVERIFY(Exact(byLayer) == Exact(d.renderer.GetBlockGeometry("B")));
        QVERIFY(CellsOwnTheirPoints(byLayer));
    }

    // Blocks inserting blocks are expanded into the geometry of the outer
    // insert, each inner insert placed by its own point, turn and scale, and
    // its colour by block passed down; a block inserting itself stops after
    // kMaxBlockNesting levels, counted once per insert left out.
    void nestedInserts()
    {
        Drawing d;
        d.Declare("L", 5);
        d.renderer.AddBlock(QelDXFBlock{"Seat", 0});
        d.On("0", 0);
        d.renderer.AddLine(Line(0, 0, 1, 0));
        d.renderer.EndBlock();
        d.renderer.AddBlock(QelDXFBlock{"Row", 0});
        QelDXFInsert seat;
        seat.blockName = "Seat";
        d.renderer.AddInsert(seat);
        seat.x = 2;
        seat.rotation = 90;
        d.On("0", 3);
        d.renderer.AddInsert(seat);
        d.renderer.EndBlock();
        QVERIFY(!d.renderer.GetBlockGeometry("Row"));
        QVERIFY(d.renderer.HasBlock("Row"));
        QVERIFY(d.list.insertActors.empty());

        QelDXFInsert row;
        row.blockName = "Row";
        d.On("L", 1);
        d.renderer.AddInsert(row);
        vtkPolyData *placed = vtkPolyData::SafeDownCast(d.list.insertActors.at("L").front()->GetMapper()->GetInput());
        QCOMPARE(Lines(placed), vtkIdType(2));
        const auto points = Exact(placed);
        QVERIFY(NearPoint(points[2], {2, 0, 0}));
        QVERIFY(NearPoint(points[3], {2, 1, 0}));
        QCOMPARE(Colours(placed), std::vector<float>({1, 1, 3, 3}));

        d.renderer.AddBlock(QelDXFBlock{"Self", 0});
        d.On("L");
        d.renderer.AddLine(Line(0, 0, 0.5f, 0));
        QelDXFInsert self;
        self.blockName = "Self";
        self.x = 1;
        d.renderer.AddInsert(self);
        d.renderer.EndBlock();
        self.x = 0;
        d.renderer.AddInsert(self);
        vtkPolyData *chain = vtkPolyData::SafeDownCast(d.list.insertActors.at("L").back()->GetMapper()->GetInput());
        QCOMPARE(Lines(chain), vtkIdType(QelDXFVTKRenderer::kMaxBlockNesting + 1));
        DXF_COMPARE_BOX(BoxOf(chain), 0, QelDXFVTKRenderer::kMaxBlockNesting + 0.5, 0, 0, 0, 0);
        QCOMPARE(d.renderer.GetDeepInsertCount(), 1);
        QCOMPARE(d.renderer.GetOversizedInsertCount(), 0);
    }

    // A block that fans out into itself would expand without end: the
    // expansion stops at kMaxInsertPoints, and the insert is counted; all
    // expansions of a drawing together stop at kMaxExpandedPoints.
    void expansionBounded()
    {
        Drawing d;
        d.OnLayerL();
        d.renderer.AddBlock(QelDXFBlock{"Fan", 0});
        // 500 segments a copy, so that the limits are reached in few steps.
        d.renderer.AddPolyline(QelDXFPolyline());
        for (int i = 0; i <= 500; ++i)
            d.renderer.AddVertex(Vertex(float(i), 0));
        d.renderer.EndSequence();
        QelDXFInsert fan;
        fan.blockName = "Fan";
        for (int i = 0; i < 10; ++i)
            d.renderer.AddInsert(fan);
        d.renderer.EndBlock();
        d.renderer.AddInsert(fan);
        QCOMPARE(d.renderer.GetOversizedInsertCount(), 1);
        vtkPolyData *placed = vtkPolyData::SafeDownCast(d.list.insertActors.at("L").front()->GetMapper()->GetInput());
        QVERIFY(placed->GetNumberOfPoints() <= QelDXFVTKRenderer::kMaxInsertPoints);
        QVERIFY(placed->GetNumberOfPoints() > 0);

        // Each colour of insert needs an expansion of its own.
        for (int colour = 2; colour <= 7; ++colour) {
            d.On("L", colour);
            d.renderer.AddInsert(fan);
        }
        QCOMPARE(d.renderer.GetOversizedInsertCount(), 7);
        std::set<vtkDataSet *> copies;
        for (QelActor *actor : d.list.insertActors.at("L"))
            copies.insert(actor->GetMapper()->GetInput());
        long long expanded = 0;
        for (vtkDataSet *copy : copies)
            expanded += copy->GetNumberOfPoints();
        QVERIFY(expanded <= QelDXFVTKRenderer::kMaxExpandedPoints);
    }

    // A flat polyline lies in its frame at its elevation; its thickness
    // repeats the outline along the frame's z axis with an edge at each vertex.
    void flatPolylines_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<float>("extrusionZ");
        QTest::addColumn<double>("thickness");
        QTest::addColumn<int>("segments");
        QTest::addColumn<QVector<double>>("box");
        QTest::newRow("at its elevation") << 0 << 1.0f << 0.0 << 1 << QVector<double>{0, 4, 0, 0, 1.5, 1.5};
        QTest::newRow("mirrored") << 0 << -1.0f << 0.0 << 1 << QVector<double>{-4, 0, 0, 0, -1.5, -1.5};
        QTest::newRow("with thickness") << 0 << 1.0f << 2.0 << 4 << QVector<double>{0, 4, 0, 0, 1.5, 3.5};
        // A 3D polyline's vertices are world points: no elevation, no thickness.
        QTest::newRow("3D polyline") << int(QEL_DXF_POLYLINE_3D) << -1.0f << 2.0 << 1
                                     << QVector<double>{0, 4, 0, 0, 0, 0};
    }

    void flatPolylines()
    {
        QFETCH(int, flags);
        QFETCH(float, extrusionZ);
        QFETCH(double, thickness);
        QFETCH(int, segments);
        QFETCH(QVector<double>, box);
        Drawing d;
        d.OnLayerL();
        QelDXFPolyline polyline;
        polyline.flags = flags;
        polyline.elevation = 1.5;
        polyline.thickness = thickness;
        polyline.extrusionZ = extrusionZ;
        d.renderer.AddPolyline(polyline);
        d.renderer.AddVertex(Vertex(0, 0));
        d.renderer.AddVertex(Vertex(4, 0));
        d.renderer.EndSequence();
        vtkPolyData *triangle = d.Get("L", "TRIANGLE");
        QCOMPARE(Lines(triangle), vtkIdType(segments));
        DXF_COMPARE_BOX(BoxOf(triangle), box[0], box[1], box[2], box[3], box[4], box[5]);
        QCOMPARE(Vertices(d.Get("L", "MID_POINT")), vtkIdType(segments));
    }

    // Clear leaves a renderer as constructed (but for its units).
    void clearEmptiesEverything()
    {
        Drawing d(0.5);
        d.OnLayerL();
        d.renderer.AddLine(Line(0, 0, 1, 0));
        d.renderer.AddBlock(QelDXFBlock{"B", 0});
        d.renderer.AddPoint(QelDXFPoint{});
        d.renderer.EndBlock();
        QelDXFInsert insert;
        insert.blockName = "B";
        d.renderer.AddInsert(insert);
        d.renderer.AddArc(Arc(1, 0, 1e30));
        QCOMPARE(d.renderer.GetSkippedArcCount(), 1);
        d.renderer.AddBlock(QelDXFBlock{"Open", 0});
        d.renderer.AddPoint(QelDXFPoint{});
        d.renderer.AddPolyline(QelDXFPolyline());
        d.renderer.AddVertex(Vertex(0, 0));
        d.renderer.SetVariableInt("$X", 1, 70);
        QCOMPARE(d.list.insertActors.size(), size_t(1));
        d.renderer.Clear();
        QVERIFY(d.list.layers.empty());
        QVERIFY(d.list.insertActors.empty());
        QVERIFY(d.renderer.getIndividualDXFList().empty());
        QVERIFY(!d.renderer.GetBlockGeometry("B"));
        QVERIFY(!d.renderer.IsInBlock());
        QCOMPARE(d.renderer.GetSkippedArcCount(), 0);
        int value = 0;
        QVERIFY(!d.renderer.GetVariableInt("$X", value));
        QCOMPARE(d.renderer.GetConversionFactor(), 0.5);
        // The sequence buffer is empty too: a new polyline draws only its own vertices.
        d.OnLayerL();
        d.renderer.AddPolyline(QelDXFPolyline());
        d.renderer.AddVertex(Vertex(0, 0));
        d.renderer.AddVertex(Vertex(1, 0));
        d.renderer.EndSequence();
        QCOMPARE(Lines(d.Get("L", "TRIANGLE")), vtkIdType(1));
    }
};

QTEST_GUILESS_MAIN(TestDxfRenderer)
#include "tst_dxf_renderer.moc"
