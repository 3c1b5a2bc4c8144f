// The DXF reader over the hand-written drawings under tests/Import/data:
// header variables and the layer table, polylines of every layout, curves
// and the refused-arc warning, blocks and inserts, entities passed over,
// malformed files refused whole with their line, truncated and damaged
// copies of good files, and the extents pre-scan. Drawings in the forms of
// R12 and R2000 drawn where they put their entities: ellipses, entity
// coordinate systems, nested, based and anonymous blocks, elevations,
// colours, splines, undeclared layers and the entities left out, named.
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Import/QelDXF.h"
#include "Import/QelDXFPairReader.h"
#include "Import/QelDXFVTKRenderer.h"
#include "MainWindow/QelMessageBox.h"
#include "tests/CheckedAllocations.h"
#include "tests/Import/DxfProbe.h"
#include "tests/Import/FitSplineSolve.h"
#include "tests/Import/DxfText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVector>
#include <QTest>

#include <vtkMapper.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sys/stat.h>
#include <memory>


using namespace DxfProbe;

namespace {

QString DataFile(const QString &name)
{
    return QStringLiteral(KELD_SOURCE_DIR "/tests/Import/data/") + name;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A reader and its renderer over their own list, set up as the import sets
// them up: the drawing unit first, then the model's own factor.
struct Import {
    QelDXFLayerBlockList list;
    QelDXFVTKRenderer renderer{list};
    QelDXF reader;

    explicit Import(int dxfUnits = 2, double factor = 1.0)
    {
        renderer.SetDXFUnits(dxfUnits);
        renderer.SetConversionFactor(factor);
        reader.SetVtkRenderer(&renderer);
    }
    bool Read(const QString &path) { return reader.ReadDxfFile(path); }
    vtkPolyData *Get(const std::string &layer, const std::string &name) const { return Entry(list, layer, name); }
    bool Empty() const
    {
        return list.layers.empty() && list.insertActors.empty() && renderer.getIndividualDXFList().empty() &&
               !renderer.GetBlockGeometry("B") && !renderer.GetBlockGeometry("Chair") &&
               !renderer.IsInBlock() && renderer.GetSkippedArcCount() == 0;
    }
};

} // namespace

class TestDxfReader : public QObject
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

    // Header variables by the smallest group code, the first of a name kept;
    // "$INSUNITS" recomputes the factor; layers with and without colour, off,
    // named with inner spaces, nameless or repeated; the colour rule and the
    // defaults of a LINE.
    void headerAndLayerTable()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DXF, 0);
        Import in(2, 1.0);
        QVERIFY2(in.Read(DataFile("header_tables.dxf")), qPrintable(in.reader.GetLastError()));
        QVERIFY(in.reader.GetLastError().isEmpty());
        QCOMPARE(in.renderer.GetConversionFactor(), 0.001);
        QVERIFY(shown.isEmpty());

        std::string text;
        QVERIFY(in.renderer.GetVariableString("$ACADVER", text));
        QCOMPARE(text, std::string("AC1015"));
        QVERIFY(in.renderer.GetVariableString("$HANDSEED", text));
        QCOMPARE(text, std::string("20F"));
        QVERIFY(in.renderer.GetVariableString("$BIGCODE", text));
        QCOMPARE(text, std::string("kept"));
        QVERIFY(!in.renderer.GetVariableString("$DROPPED", text));
        QVERIFY(!in.renderer.GetVariableString("$EMPTY", text));
        int units = 0;
        QVERIFY(in.renderer.GetVariableInt("$INSUNITS", units));
        QCOMPARE(units, 4);
        double x = 0, y = 0, z = 9;
        QVERIFY(in.renderer.GetVariableVector("$EXTMIN", x, y, z));
        QCOMPARE(x, -2.5);
        QCOMPARE(y, -1.0);
        QVERIFY(in.renderer.GetVariableVector("$PARTIAL", x, y, z));
        QCOMPARE(y, 2.5);
        QCOMPARE(z, 0.0);
        double scale = 0;
        QVERIFY(in.renderer.GetVariableDouble("$LTSCALE", scale));
        QCOMPARE(scale, 2.75);

        QCOMPARE(in.list.layers.size(), size_t(4));
        QCOMPARE(in.list.layers.at("Walls").colourNumber, 5);
        QVERIFY(!in.list.layers.at("Off").on);
        QCOMPARE(in.list.layers.at("Plain").colourNumber, 256);
        QCOMPARE(in.list.layers.at("Inner Space").colourNumber, 2);

        QCOMPARE(Colours(in.Get("Walls", "LINE")), std::vector<float>({5, 5, 255, 255}));
        // The layer switched off keeps its colour 3 for when it is switched on.
        QCOMPARE(Colours(in.Get("Off", "LINE")), std::vector<float>({3, 3}));
        QCOMPARE(Colours(in.Get("Plain", "LINE")), std::vector<float>({256, 256}));
        QCOMPARE(Colours(in.Get("Inner Space", "LINE")), std::vector<float>({3, 3}));
        const auto walls = Points(in.Get("Walls", "LINE"));
        QVERIFY(Near(walls[1], QVector3D(0.01f, 0, 0), 1e-7f));
        // A LINE without end groups ends at the origin.
        const auto plain = Points(in.Get("Plain", "LINE"));
        QVERIFY(Near(plain[0], QVector3D(0.001f, 0.001f, 0.001f), 1e-7f));
        QVERIFY(Near(plain[1], QVector3D(0, 0, 0), 1e-7f));
        QVERIFY(Near(Points(in.Get("Walls", "POINT")).at(0), QVector3D(0.007f, 0.008f, 0.009f), 1e-7f));
        QCOMPARE(Colours(in.Get("Walls", "POINT")), std::vector<float>({1}));
        QCOMPARE(in.renderer.getIndividualDXFList().size(), size_t(5));
        QVERIFY(!in.reader.GetUnSupportedEntityFound());
    }

    // POLYLINE open, closed and polyface with its vertex colours; LWPOLYLINE
    // with a count below its vertices (the last x and y overwrite the last
    // vertex) and above (only begun vertices are sent), at its own elevation
    // (group 38; a group 30 is not one of its groups).
    void polylines()
    {
        Import in;
        QVERIFY2(in.Read(DataFile("polylines.dxf")), qPrintable(in.reader.GetLastError()));
        vtkPolyData *triangle = in.Get("P", "TRIANGLE");
        // The closed polyline's second vertex bulges by 0.5 (an arc of
        // 4 atan 0.5 = 106.26 degrees, 107 pieces); the closed lightweight
        // polyline's last vertex by 1 (a half circle, 180 pieces).
        QCOMPARE(Lines(triangle), vtkIdType(3 + 106 + 1 + 6 + 3 + 179 + 1));
        const auto p = Points(triangle);
        const auto colours = Colours(triangle);
        // The closed polyline, its vertices coloured 1, 3 and by layer (4).
        QVERIFY(Near(p[0], QVector3D(0, 0, 0)) && Near(p[1], QVector3D(10, 0, 0)));
        QCOMPARE(colours[0], 1.0f);
        QCOMPARE(colours[1], 3.0f);
        // The arc from (10, 0) to (10, 10), turning counter-clockwise around
        // its centre (10 - 3.75, 5), 6.25 from both ends: its middle lies at
        // x = 10 + 0.5 * 5 = 12.5.
        QVERIFY(Near(p[2], QVector3D(10, 0, 0)));
        QVERIFY(Near(p[215], QVector3D(10, 10, 0)));
        double apex = 0.0;
        for (size_t k = 2; k <= 215; ++k) {
            QVERIFY2(std::fabs(std::hypot(p[k].x() - 6.25, p[k].y() - 5.0) - 6.25) < 1e-4, qPrintable(QString::number(k)));
            apex = std::max(apex, double(p[k].x()));
        }
        QVERIFY(std::fabs(apex - 12.5) < 6.25 * (1 - std::cos(0.5 * M_PI / 180)) + 1e-5);
        QCOMPARE(colours[2], 3.0f);
        QCOMPARE(colours[215], 4.0f);
        QVERIFY(Near(p[216], QVector3D(10, 10, 0)) && Near(p[217], QVector3D(0, 0, 0)));
        QCOMPARE(colours[216], 4.0f);
        QCOMPARE(colours[217], 1.0f);
        QVERIFY(Near(p[218], QVector3D(0, 20, 0)));
        QVERIFY(Near(p[219], QVector3D(5, 20, 0)));
        // The polyface: face (1, -2, 3, 4) gives 1-2, 3-4, 4-1; face (1, 2, 3) gives 1-2, 2-3, 3-1.
        const QVector3D mesh[4] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
        const int edges[12] = {1, 2, 3, 4, 4, 1, 1, 2, 2, 3, 3, 1};
        for (int i = 0; i < 12; ++i)
            QVERIFY2(Near(p[size_t(220 + i)], mesh[edges[i] - 1]), qPrintable(QString::number(i)));
        // LWPOLYLINE counted 3 with four vertices: the fourth lands on the
        // third, which keeps the bulge; all at its elevation 2.
        const QVector3D light[3] = {{0, 30, 2}, {1, 30, 2}, {3, 32, 2}};
        for (int k = 0; k < 2; ++k) {
            QVERIFY(Near(p[size_t(232 + 2 * k)], light[k]));
            QVERIFY(Near(p[size_t(233 + 2 * k)], light[k + 1]));
        }
        // Its half circle from (3, 32) back to (0, 30), around (1.5, 31).
        QVERIFY(Near(p[236], light[2]));
        QVERIFY(Near(p[595], light[0]));
        for (size_t k = 236; k <= 595; ++k)
            QVERIFY(std::fabs(std::hypot(p[k].x() - 1.5, p[k].y() - 31.0) - std::hypot(1.5, 1.0)) < 1e-4 &&
                    p[k].z() == 2.0f);
        // LWPOLYLINE counted 5 with two vertices, without elevation: at 0.
        QVERIFY(Near(p[596], QVector3D(0, 40, 0)));
        QVERIFY(Near(p[597], QVector3D(6, 40, 0)));
        QCOMPARE(Points(in.Get("P", "MID_POINT")).size(), size_t(14 + 1));
        QCOMPARE(Lines(in.Get("P", "LINE")), vtkIdType(1));
    }

    // Arcs through 0 degrees and with equal angles (45 to 45, a whole turn
    // from 45 degrees), a circle, a whole ellipse along y and a half one
    // along the diagonal, and an arc too long to draw, reported once after
    // the file. Each is cut so that no chord lies more than 5 mm from it
    // (the drawing is in metres): the circle of radius 5 in 71 pieces, the
    // ellipses (major semi-axes 10 and 14.1) in 100 and 60, the arcs in
    // pieces of a degree.
    void curvesAndArcWarning()
    {
        Import in;
        QVERIFY2(in.Read(DataFile("curves.dxf")), qPrintable(in.reader.GetLastError()));
        QCOMPARE(Lines(in.Get("C", "ARCS")), vtkIdType(20 + 360));
        QCOMPARE(Lines(in.Get("C", "POLYGON")), vtkIdType(71));
        QCOMPARE(Lines(in.Get("C", "LINE")), vtkIdType(100 + 60));
        QCOMPARE(Points(in.Get("C", "POINT")).size(), size_t(2 + 2 + 2 + 2));
        // The true middles of both arcs and both ellipses.
        const auto middles = Points(in.Get("C", "MID_POINT"));
        QCOMPARE(middles.size(), size_t(4));
        QVERIFY(Near(middles[0], QVector3D(10, 0, 0)));
        QVERIFY(Near(middles[1], QVector3D(10 * std::cos(225 * M_PI / 180), 10 * std::sin(225 * M_PI / 180), 0)));
        QVERIFY(Near(middles[2], QVector3D(0, -10, 0)));
        QVERIFY(Near(middles[3], QVector3D(-5, 5, 0)));
        const auto arcs = Points(in.Get("C", "ARCS"));
        QVERIFY(Near(arcs.front(), QVector3D(10 * std::cos(350 * M_PI / 180), 10 * std::sin(350 * M_PI / 180), 0)));
        QVERIFY(Near(arcs[39], QVector3D(10 * std::cos(10 * M_PI / 180), 10 * std::sin(10 * M_PI / 180), 0)));
        // The equal-angle arc starts and ends at 45 degrees.
        const QVector3D at45(10 * std::cos(M_PI / 4), 10 * std::sin(M_PI / 4), 0);
        QVERIFY(Near(arcs[40], at45));
        QVERIFY(Near(arcs.back(), at45));
        // The first ellipse starts at the end of its major axis (0, 10); the
        // second (major (10, 10), ratio 0.5) at (10, 10) and ends half way
        // round at (-10, -10).
        const auto ellipses = Points(in.Get("C", "LINE"));
        QVERIFY(Near(ellipses[200], QVector3D(10, 10, 0)));
        QVERIFY(Near(ellipses.back(), QVector3D(-10, -10, 0)));
        QVERIFY(Near(ellipses[0], QVector3D(0, 10, 0)));
        // One individual entry per curve drawn: the arcs, the circle and the
        // ellipses; the refused arc has none.
        QCOMPARE(in.renderer.getIndividualDXFList().size(), size_t(5));
        QCOMPARE(in.renderer.GetSkippedArcCount(), 1);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, QEL_MESSAGE_WARNING);
        QCOMPARE(shown[0].text, QStringLiteral("1 Arc(s) exceeding the maximum number of 30000 segments are not loaded"));
        QVERIFY(shown[0].title.isEmpty() || shown[0].title == QStringLiteral("WARNING"));
    }

    // Blocks: the first definition wins, flags above 0 draw on the layer, a
    // nameless BLOCK is not handed on; inserts take their layer's on flag and
    // need geometry; 3D faces.
    void blocksAndInserts()
    {
        Import in(2, 0.001);
        QVERIFY2(in.Read(DataFile("blocks.dxf")), qPrintable(in.reader.GetLastError()));
        vtkPolyData *chair = in.renderer.GetBlockGeometry("Chair");
        QVERIFY(chair);
        QCOMPARE(Lines(chair), vtkIdType(1));
        QCOMPARE(Polygons(chair), vtkIdType(1));
        QCOMPARE(Vertices(chair), vtkIdType(0));
        QVERIFY(!in.renderer.GetBlockGeometry("Xref"));
        QVERIFY(!in.renderer.IsInBlock());
        QCOMPARE(Lines(in.Get("B", "LINE")), vtkIdType(1));
        QCOMPARE(Points(in.Get("B", "MID_POINT")).size(), size_t(1));

        QCOMPARE(in.list.insertActors.size(), size_t(2));
        QelActor *hidden = in.list.insertActors.at("Hidden").at(0);
        QCOMPARE(hidden->GetVisibility(), 0);
        double position[3], scale[3];
        hidden->GetPosition(position);
        hidden->GetScale(scale);
        QVERIFY(std::fabs(position[0] - 0.01) < 1e-9);
        QCOMPARE(scale[0], 2.0);
        QCOMPARE(hidden->GetOrientation()[2], 90.0);
        QelActor *shownActor = in.list.insertActors.at("B").at(0);
        QCOMPARE(shownActor->GetVisibility(), 1);
        QCOMPARE(shownActor->GetMapper()->GetInput(), static_cast<vtkDataSet *>(chair));
        QCOMPARE(in.list.insertActors.at("B").size(), size_t(1));

        vtkPolyData *quad = in.Get("B", "QUAD");
        QCOMPARE(Polygons(quad), vtkIdType(1));
        QVERIFY(Near(Points(quad).at(2), QVector3D(0.002f, 0.002f, 0), 1e-7f));
        QCOMPARE(Colours(quad), std::vector<float>(4, 1.0f));
    }

    // Unsupported entities set the flag and are passed over; lower-case
    // keywords, paper-space and invisible entities and unknown entities leave
    // no geometry, and the entity after each is read. What the drawing's
    // entities hold that is not drawn is named, kind by kind (paper space
    // and invisible entities are not the drawing's).
    void entitiesPassedOver()
    {
        Import in;
        QVERIFY2(in.Read(DataFile("skipped.dxf")), qPrintable(in.reader.GetLastError()));
        QVERIFY(in.reader.GetUnSupportedEntityFound());
        const auto lines = Points(in.Get("S", "LINE"));
        QCOMPARE(lines.size(), size_t(4));
        QVERIFY(Near(lines[1], QVector3D(1, 0, 0)));
        QVERIFY(Near(lines[3], QVector3D(2, 2, 0)));
        QCOMPARE(in.list.layers.size(), size_t(1));
        QCOMPARE(in.renderer.getIndividualDXFList().size(), size_t(2));
        const QStringList expected = {QStringLiteral("1 3DSOLID entity is not drawn"),
                                      QStringLiteral("1 line entity is not drawn"),
                                      QStringLiteral("1 MTEXT entity is not drawn")};
        QCOMPARE(in.reader.GetWarnings(), expected);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, QEL_MESSAGE_WARNING);
        QCOMPARE(shown[0].text, expected.join(QLatin1Char('\n')));
    }

    // ELLIPSE, R2000 form: whole along x and along y, a half, and a half
    // whose extrusion (0, 0, -1) turns its minor axis to -y. Centre plus
    // cos t times the major axis plus sin t times ratio * (extrusion cross major).
    void ellipsesWhereTheFilePutsThem()
    {
        Import in;
        QVERIFY2(in.Read(DataFile("ellipses.dxf")), qPrintable(in.reader.GetLastError()));
        struct Expected {
            const char *layer;
            vtkIdType segments;
            Box box;
            Point first;
            float colour;
        };
        const Expected rows[] = {
            {"AlongX", 100, {-10, 10, -5, 5, 0, 0}, {10, 0, 0}, 1},
            {"AlongY", 100, {-5, 5, -10, 10, 0, 0}, {0, 10, 0}, 2},
            {"Half", 50, {-10, 10, 20, 25, 0, 0}, {10, 20, 0}, 3},
            {"Mirrored", 50, {-10, 10, 35, 40, 0, 0}, {10, 40, 0}, 4},
        };
        for (const Expected &row : rows) {
            vtkPolyData *line = in.Get(row.layer, "LINE");
            QVERIFY2(line, row.layer);
            QCOMPARE(Lines(line), row.segments);
            const QString differs = BoxDiffers(BoxOf(line), row.box);
            QVERIFY2(differs.isEmpty(), qPrintable(QString::fromLatin1(row.layer) + QLatin1Char(' ') + differs));
            QVERIFY2(NearPoint(Exact(line).front(), row.first), row.layer);
            QCOMPARE(Colours(line), std::vector<float>(size_t(2 * row.segments), row.colour));
        }
        // The halves end on their end parameter: at the far end of the major axis.
        QVERIFY(NearPoint(Exact(in.Get("Half", "LINE")).back(), {-10, 20, 0}));
        QVERIFY(NearPoint(Exact(in.Get("Mirrored", "LINE")).back(), {-10, 40, 0}));
        QVERIFY(NearPoint(Exact(in.Get("Half", "POINT")).back(), {-10, 20, 0}));
        QCOMPARE(in.renderer.getIndividualDXFList().size(), size_t(4));
        QVERIFY(shown.isEmpty());
    }

    // Entity coordinate systems, R12 form: an arc and a circle with extrusion
    // (0, 0, -1) are mirrored (frame x along -x, z along -z: the arc's centre
    // (5, 0, 3) lies at (-5, 0, -3)); a circle with extrusion (1, 0, 0)
    // stands in the y-z plane at x = 4; an insert with extrusion (0, 0, -1)
    // at (10, 0, 0) puts its block's x axis along -x from (-10, 0, 0).
    void entityCoordinateSystems()
    {
        Import in;
        QVERIFY2(in.Read(DataFile("extrusion.dxf")), qPrintable(in.reader.GetLastError()));
        // The arc of radius 2 from 0 to 90 degrees, in 90 pieces: x = -(5 + 2 cos a), y = 2 sin a.
        vtkPolyData *arcs = in.Get("A", "ARCS");
        QCOMPARE(Lines(arcs), vtkIdType(90));
        DXF_COMPARE_BOX(BoxOf(arcs), -7, -5, 0, 2, -3, -3);
        QVERIFY(NearPoint(Exact(arcs).front(), {-7, 0, -3}));
        QVERIFY(NearPoint(Exact(arcs).back(), {-5, 2, -3}));
        QCOMPARE(Colours(arcs), std::vector<float>(180, 1.0f));
        // The circle of radius 1 around (5, 3) of its frame: (-5, 3) of the world.
        vtkPolyData *circle = in.Get("C", "POLYGON");
        QCOMPARE(Lines(circle), vtkIdType(36));
        DXF_COMPARE_BOX(BoxOf(circle), -6, -4, 2, 4, 0, 0);
        QVERIFY(NearPoint(Exact(circle).front(), {-6, 3, 0}));
        vtkPolyData *wall = in.Get("W", "POLYGON");
        QCOMPARE(Lines(wall), vtkIdType(36));
        DXF_COMPARE_BOX(BoxOf(wall), 4, 4, -1, 1, -1, 1);
        QCOMPARE(in.list.insertActors.at("I").size(), size_t(1));
        const auto tick = Placed(in.list.insertActors.at("I").front());
        QCOMPARE(tick.size(), size_t(2));
        QVERIFY(NearPoint(tick[0], {-10, 0, 0}));
        QVERIFY(NearPoint(tick[1], {-11, 0, 0}));
        QVERIFY(shown.isEmpty());
    }

    // Blocks, R12 form, all inserted on layer L (colour 5): "Based" with base
    // point (10, 10) at the origin moves its lines by (-10, -10), its line on
    // layer "0" by layer taking L's colour and its line on G keeping G's;
    // "Row" holds two inserts of "Seat" (whose line is by block), the second
    // at (2, 0) turned 90 degrees with colour 3, and is inserted at
    // (100, 100) turned 90 degrees, scale 2, colour 1: the seats lie at
    // (100, 100)-(100, 102) in colour 1 and (100, 104)-(98, 104) in colour 3;
    // the anonymous "*U1" (flags 1) at (5, 5) lies at (5, 5)-(5, 8).
    void nestedBasedAndAnonymousBlocks()
    {
        Import in;
        QVERIFY2(in.Read(DataFile("nested_blocks.dxf")), qPrintable(in.reader.GetLastError()));
        QCOMPARE(in.list.insertActors.size(), size_t(1));
        const auto &actors = in.list.insertActors.at("L");
        QCOMPARE(actors.size(), size_t(3));
        auto geometry = [](QelActor *actor) { return vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput()); };

        QCOMPARE(Lines(geometry(actors[0])), vtkIdType(2));
        const auto based = Placed(actors[0]);
        DXF_COMPARE_BOX(BoxOf(based), 0, 10, 0, 2, 0, 0);
        QVERIFY(NearPoint(based[0], {0, 0, 0}) && NearPoint(based[1], {10, 0, 0}));
        QCOMPARE(Colours(geometry(actors[0])), std::vector<float>({5, 5, 2, 2}));

        QCOMPARE(Lines(geometry(actors[1])), vtkIdType(2));
        const auto row = Placed(actors[1]);
        DXF_COMPARE_BOX(BoxOf(row), 98, 100, 100, 104, 0, 0);
        QVERIFY(NearPoint(row[0], {100, 100, 0}) && NearPoint(row[1], {100, 102, 0}));
        QVERIFY(NearPoint(row[2], {100, 104, 0}) && NearPoint(row[3], {98, 104, 0}));
        QCOMPARE(Colours(geometry(actors[1])), std::vector<float>({1, 1, 3, 3}));

        QCOMPARE(Lines(geometry(actors[2])), vtkIdType(1));
        DXF_COMPARE_BOX(BoxOf(Placed(actors[2])), 5, 5, 5, 8, 0, 0);
        QCOMPARE(Colours(geometry(actors[2])), std::vector<float>({5, 5}));

        // Block contents are not drawn where the definitions stand.
        for (const auto &layer : in.list.layers)
            QVERIFY2(layer.second.entries.empty(), layer.first.c_str());
        QCOMPARE(in.renderer.GetDeepInsertCount(), 0);
        QVERIFY(shown.isEmpty());
    }

    // LWPOLYLINE, R2000 form: a closed square at elevation 1.5; a segment at
    // elevation 2 with extrusion (0, 0, -1), so at z = -2 running along -x;
    // a segment at elevation 1 of thickness 3: drawn at z = 1 and z = 4 with
    // an edge at each vertex.
    void lightweightPolylineElevation()
    {
        Import in;
        QVERIFY2(in.Read(DataFile("lwpolylines.dxf")), qPrintable(in.reader.GetLastError()));
        vtkPolyData *square = in.Get("E", "TRIANGLE");
        QCOMPARE(Lines(square), vtkIdType(4));
        DXF_COMPARE_BOX(BoxOf(square), 0, 4, 0, 4, 1.5, 1.5);
        QCOMPARE(Vertices(in.Get("E", "MID_POINT")), vtkIdType(4));
        vtkPolyData *mirrored = in.Get("M", "TRIANGLE");
        QCOMPARE(Lines(mirrored), vtkIdType(1));
        DXF_COMPARE_BOX(BoxOf(mirrored), -4, 0, 0, 0, -2, -2);
        vtkPolyData *thick = in.Get("T", "TRIANGLE");
        QCOMPARE(Lines(thick), vtkIdType(4));
        DXF_COMPARE_BOX(BoxOf(thick), 0, 4, 0, 0, 1, 4);
        const auto points = Exact(thick);
        QVERIFY(NearPoint(points[2], {0, 0, 4}) && NearPoint(points[3], {4, 0, 4}));
        QVERIFY(NearPoint(points[4], {0, 0, 1}) && NearPoint(points[5], {0, 0, 4}));
        QCOMPARE(Colours(thick), std::vector<float>(8, 3.0f));
    }

    // Colours, R12 form: a POLYLINE of colour 3 whose vertices carry none, on
    // a layer of colour 5, is drawn in 3; a line on a layer switched off
    // (colour -4) keeps the layer's colour 4, and the layer stays off.
    void polylineAndLayerColours()
    {
        Import in;
        QVERIFY2(in.Read(DataFile("polyline_colours.dxf")), qPrintable(in.reader.GetLastError()));
        vtkPolyData *triangle = in.Get("P", "TRIANGLE");
        QCOMPARE(Lines(triangle), vtkIdType(2));
        DXF_COMPARE_BOX(BoxOf(triangle), 0, 10, 0, 5, 0, 0);
        QCOMPARE(Colours(triangle), std::vector<float>(4, 3.0f));
        QCOMPARE(Colours(in.Get("Off", "LINE")), std::vector<float>({4, 4}));
        QVERIFY(!in.list.layers.at("Off").on);
        QCOMPARE(in.list.layers.at("Off").colourNumber, -4);
    }

    // SPLINE, R2000 form: a quadratic with control points (0, 0), (5, 10),
    // (10, 0) and knots 0 0 0 1 1 1 (x = 10 t, y = 20 t (1 - t)), evaluated
    // up to (5, 5) at t = 1/2 in segments of a degree's turn; one with three
    // fit points only, the parabola through them; one with four fit points
    // (0, 0), (1, 1), (2, 1), (3, 0), the cubic through them, which rises
    // above the two high points between them.
    void splinesDrawn()
    {
        Import in;
        QVERIFY2(in.Read(DataFile("spline.dxf")), qPrintable(in.reader.GetLastError()));
        vtkPolyData *curve = in.Get("S", "LINE");
        QVERIFY(Lines(curve) >= 127);
        QString differs = BoxDiffers(BoxOf(curve), {0, 10, 0, 5, 0, 0}, 5e-4);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        QCOMPARE(Colours(curve), std::vector<float>(size_t(2 * Lines(curve)), 6.0f));
        vtkPolyData *fitted = in.Get("F", "LINE");
        QVERIFY(Lines(fitted) >= 16);
        differs = BoxDiffers(BoxOf(fitted), {0, 6, 0, 1, 0, 0}, 1e-4);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        vtkPolyData *overshooting = in.Get("O", "LINE");
        const Box box = BoxOf(overshooting);
        QVERIFY2(box[3] > 1.05 && box[3] < 1.5, qPrintable(QString::number(box[3])));
        QVERIFY(std::fabs(box[0]) < 1e-9 && std::fabs(box[1] - 3) < 1e-9);
        QCOMPARE(in.renderer.getIndividualDXFList().size(), size_t(3));
        QVERIFY(in.reader.GetWarnings().isEmpty());
        QVERIFY(!in.reader.GetUnSupportedEntityFound());
    }

    // A SPLINE through two fit points with end tangents (groups 12 and 13)
    // read from the file: it rises along its start tangent.
    void splineTangentsInFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tangents.dxf"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("0\nSECTION\n2\nENTITIES\n0\nSPLINE\n8\nT\n70\n8\n71\n3\n74\n2\n12\n0.0\n22\n1.0\n32\n0.0\n"
                       "13\n0.0\n23\n-1.0\n33\n0.0\n11\n0.0\n21\n0.0\n31\n0.0\n11\n4.0\n21\n0.0\n31\n0.0\n"
                       "0\nENDSEC\n0\nEOF\n");
        }
        Import in;
        QVERIFY2(in.Read(path), qPrintable(in.reader.GetLastError()));
        const Box box = BoxOf(in.Get("T", "LINE"));
        QVERIFY2(box[3] > 0.4 && std::fabs(box[0]) < 1e-9 && std::fabs(box[1] - 4) < 1e-9,
                 qPrintable(QString::number(box[3])));
    }

    void blockCurvesAsPlaced_data()
    {
        QTest::addColumn<QByteArray>("blocks");
        QTest::addColumn<QByteArray>("inserts");
        // The placed curve: centre x, y, semi-axes along x and y, and the
        // angles it runs between (degrees, counter-clockwise).
        QTest::addColumn<QVector<double>>("curve");
        const QByteArray round = "0\nBLOCK\n2\nRound\n10\n0\n20\n0\n0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n1\n0\nENDBLK\n";
        auto insert = [](const char *block, double x, double sx, double sy) {
            return "0\nINSERT\n8\nL\n2\n" + QByteArray(block) + "\n10\n" + QByteArray::number(x) + "\n20\n0\n41\n" +
                   QByteArray::number(sx) + "\n42\n" + QByteArray::number(sy) + "\n43\n1\n";
        };
        QTest::newRow("unit circle at scale 1") << round << insert("Round", 0, 1, 1) << QVector<double>{0, 0, 1, 1, 0, 360};
        QTest::newRow("unit circle at scale 3") << round << insert("Round", 0, 3, 3) << QVector<double>{0, 0, 3, 3, 0, 360};
        QTest::newRow("unit circle at scale 20") << round << insert("Round", 5, 20, 20)
                                                 << QVector<double>{5, 0, 20, 20, 0, 360};
        // A block drawn mirrored: the largest axis counts without its sign.
        QTest::newRow("unit circle at scale -20") << round << insert("Round", 0, -20, 20)
                                                  << QVector<double>{0, 0, 20, 20, 0, 360};
        // "Table" inserts "Round" at 4 and is inserted at 5 itself: the
        // circle is drawn at 20, though its block comes after the one that
        // inserts it.
        const QByteArray table = "0\nBLOCK\n2\nTable\n10\n0\n20\n0\n0\nINSERT\n8\n0\n2\nRound\n10\n0\n20\n0\n41\n4\n"
                                 "42\n4\n0\nENDBLK\n" + round;
        QTest::newRow("nested scales 5 and 4") << table << insert("Table", 0, 5, 5) << QVector<double>{0, 0, 20, 20, 0, 360};
        QTest::newRow("non-uniform scale 2 by 15") << round << insert("Round", 0, 2, 15)
                                                   << QVector<double>{0, 0, 2, 15, 0, 360};
        QTest::newRow("half arc of 5 m at scale 3")
            << QByteArray("0\nBLOCK\n2\nHalf\n10\n0\n20\n0\n0\nARC\n8\n0\n10\n0\n20\n0\n40\n5\n50\n0\n51\n180\n0\nENDBLK\n")
            << insert("Half", 0, 3, 3) << QVector<double>{0, 0, 15, 15, 0, 180};
    }

    // A block's curves are cut for the scale their inserts draw them at:
    // every vertex and the middle of every chord, as placed, lie within
    // 5 mm of the true curve (worked out here: the circle or arc of the
    // block scaled as placed), the whole curve is drawn, and no more pieces
    // than the 5 mm rule asks for the largest axis rounded up to its scale
    // class, at most sqrt 2 larger (36 at least).
    void blockCurvesAsPlaced()
    {
        QFETCH(QByteArray, blocks);
        QFETCH(QByteArray, inserts);
        QFETCH(QVector<double>, curve);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scaled.dxf"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + inserts +
                       "0\nENDSEC\n0\nEOF\n");
        }
        Import in;
        QVERIFY2(in.Read(path), qPrintable(in.reader.GetLastError()));
        QCOMPARE(in.list.insertActors.at("L").size(), size_t(1));
        const auto drawn = Placed(in.list.insertActors.at("L").front());
        QVERIFY(drawn.size() >= 2 && drawn.size() % 2 == 0);
        const double cx = curve[0], cy = curve[1], a = curve[2], b = curve[3];
        const double from = curve[4] * M_PI / 180, to = curve[5] * M_PI / 180;
        auto on = [&](double t) { return std::array<double, 2>{cx + a * std::cos(t), cy + b * std::sin(t)}; };
        // The distance to the curve: the nearest of fine samples about the
        // point's own angle, then narrowed down.
        auto distance = [&](double x, double y) {
            const double guess = std::atan2((y - cy) / b, (x - cx) / a);
            auto at = [&](double t) {
                t = std::clamp(t, from, to);
                const auto c = on(t);
                return std::hypot(x - c[0], y - c[1]);
            };
            double best = guess < from - 1e-9 ? guess + 2 * M_PI : guess;
            double step = 0.01;
            for (int round = 0; round < 8; ++round, step /= 10) {
                const double centre = best;
                for (int k = -20; k <= 20; ++k)
                    if (at(centre + k * step) < at(best))
                        best = centre + k * step;
            }
            return at(best);
        };
        double worst = 0.0;
        for (size_t k = 0; k + 1 < drawn.size(); k += 2) {
            worst = std::max(worst, distance(drawn[k][0], drawn[k][1]));
            worst = std::max(worst, distance((drawn[k][0] + drawn[k + 1][0]) / 2, (drawn[k][1] + drawn[k + 1][1]) / 2));
        }
        QVERIFY2(worst <= 0.005, qPrintable(QStringLiteral("a chord lies %1 mm off its curve").arg(worst * 1000)));
        // The whole curve: every point of it near a chord.
        double gap = 0.0;
        for (int k = 0; k <= 2000; ++k) {
            const auto c = on(from + (to - from) * k / 2000);
            double nearest = 1e300;
            for (size_t j = 0; j + 1 < drawn.size(); j += 2) {
                const double dx = drawn[j + 1][0] - drawn[j][0], dy = drawn[j + 1][1] - drawn[j][1];
                const double length = dx * dx + dy * dy;
                const double t = length > 0 ? std::clamp(((c[0] - drawn[j][0]) * dx + (c[1] - drawn[j][1]) * dy) / length, 0.0, 1.0) : 0.0;
                nearest = std::min(nearest, std::hypot(c[0] - drawn[j][0] - t * dx, c[1] - drawn[j][1] - t * dy));
            }
            gap = std::max(gap, nearest);
        }
        QVERIFY2(gap <= 0.005, qPrintable(QStringLiteral("the curve lies %1 mm from the drawing").arg(gap * 1000)));
        const double largest = std::max(a, b) * std::sqrt(2.0);
        const double needed = std::ceil((to - from) / (2 * std::acos(1 - 0.005 / largest)) - 1e-9);
        const double least = to - from > 6.28 ? 36 : 20;
        QVERIFY2(double(drawn.size() / 2) <= std::max(least, needed),
                 qPrintable(QStringLiteral("%1 pieces for %2").arg(drawn.size() / 2).arg(needed)));
    }

    void fitSplinesAsTheirWriterDrawsThem_data()
    {
        QTest::addColumn<QVector<double>>("xy");
        QTest::addColumn<int>("degree");
        // Start and end tangents (x, y each) as stored; empty for none.
        QTest::addColumn<QVector<double>>("tangents");
        const QVector<double> zigzag{0, 0, 0.7, 1, 1.6, 0, 3.1, 1, 4, 0};
        QVector<double> wave;
        for (int k = 0; k < 12; ++k) {
            const double x = 0.8 * k + 0.05 * k * k;
            wave << x << 0.6 * std::sin(1.3 * x);
        }
        QTest::newRow("zigzag, tangents stored") << zigzag << 3 << QVector<double>{1, 2, 1, -1};
        QTest::newRow("zigzag, tangents estimated") << zigzag << 3 << QVector<double>{};
        QTest::newRow("wave, tangents stored") << wave << 3 << QVector<double>{0, 1, 3, 1};
        QTest::newRow("wave, tangents estimated") << wave << 3 << QVector<double>{};
        QTest::newRow("wave of degree 2, tangents estimated") << wave << 2 << QVector<double>{};
    }

    // A SPLINE of fit points only is drawn as its writer's own reader draws
    // it: the natural-knot cubic through the points (whatever degree the
    // file stores), along the stored end tangents or, without them, the
    // five-point estimate's; within 1 mm of that curve, solved here on its
    // own, everywhere.
    void fitSplinesAsTheirWriterDrawsThem()
    {
        QFETCH(QVector<double>, xy);
        QFETCH(int, degree);
        QFETCH(QVector<double>, tangents);
        QByteArray entity = "0\nSECTION\n2\nENTITIES\n0\nSPLINE\n8\nS\n70\n8\n71\n" + QByteArray::number(degree) +
                            "\n74\n" + QByteArray::number(xy.size() / 2) + "\n";
        if (!tangents.isEmpty()) {
            entity += "12\n" + QByteArray::number(tangents[0], 'g', 17) + "\n22\n" +
                      QByteArray::number(tangents[1], 'g', 17) + "\n32\n0\n13\n" +
                      QByteArray::number(tangents[2], 'g', 17) + "\n23\n" + QByteArray::number(tangents[3], 'g', 17) +
                      "\n33\n0\n";
        }
        std::vector<FitSplineSolve::Vector2> fit;
        for (int i = 0; i + 1 < xy.size(); i += 2) {
            entity += "11\n" + QByteArray::number(xy[i], 'g', 17) + "\n21\n" + QByteArray::number(xy[i + 1], 'g', 17) +
                      "\n31\n0\n";
            fit.push_back({xy[i], xy[i + 1]});
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("fitted.dxf"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(entity + "0\nENDSEC\n0\nEOF\n");
        }
        Import in;
        QVERIFY2(in.Read(path), qPrintable(in.reader.GetLastError()));
        const auto drawn = Exact(in.Get("S", "LINE"));
        QVERIFY(drawn.size() >= 16);
        const auto ends = tangents.isEmpty()
                              ? FitSplineSolve::FivePointTangents(fit)
                              : std::array<FitSplineSolve::Vector2, 2>{FitSplineSolve::Vector2{tangents[0], tangents[1]},
                                                                       FitSplineSolve::Vector2{tangents[2], tangents[3]}};
        const auto curve = FitSplineSolve::NaturalKnotCubic(fit, ends[0], ends[1], 4000);
        const double apart = FitSplineSolve::Apart(drawn, curve);
        QVERIFY2(apart <= 0.001, qPrintable(QStringLiteral("the drawing lies %1 mm from the curve").arg(apart * 1000)));
    }

    void bulgedOutlineInFile_data()
    {
        QTest::addColumn<QByteArray>("entity");
        // A closed outline: a half circle of radius 1 on the 2 m chord from
        // (-1, 0) to (1, 0), turning counter-clockwise (through (0, -1)),
        // and the straight way back; in both forms a drawing writes it.
        QTest::newRow("LWPOLYLINE") << QByteArray("0\nLWPOLYLINE\n8\nB\n90\n2\n70\n1\n38\n0.5\n"
                                                  "10\n-1.0\n20\n0.0\n42\n1.0\n10\n1.0\n20\n0.0\n");
        QTest::newRow("POLYLINE") << QByteArray("0\nPOLYLINE\n8\nB\n66\n1\n70\n1\n10\n0\n20\n0\n30\n0.5\n"
                                                "0\nVERTEX\n8\nB\n10\n-1.0\n20\n0.0\n42\n1.0\n"
                                                "0\nVERTEX\n8\nB\n10\n1.0\n20\n0.0\n0\nSEQEND\n");
    }

    // The bounds of the read outline reach the arc's apex within the
    // tessellation's tolerance (the chord height of a one-degree step), at
    // the outline's elevation; the arc's middle is its snap point.
    void bulgedOutlineInFile()
    {
        QFETCH(QByteArray, entity);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("outline.dxf"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("0\nSECTION\n2\nENTITIES\n" + entity + "0\nENDSEC\n0\nEOF\n");
        }
        Import in;
        QVERIFY2(in.Read(path), qPrintable(in.reader.GetLastError()));
        vtkPolyData *outline = in.Get("B", "TRIANGLE");
        QVERIFY(Lines(outline) > 90);
        const double tolerance = 1.0 - std::cos(0.5 * M_PI / 180.0);
        const QString differs = BoxDiffers(BoxOf(outline), {-1, 1, -1, 0, 0.5, 0.5}, tolerance + 1e-6);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        // Without the arc the outline would be the chord alone: y = 0.
        const auto mids = Exact(in.Get("B", "MID_POINT"));
        QCOMPARE(mids.size(), size_t(2));
        QVERIFY(NearPoint(mids[0], {0, -1, 0.5}, 1e-6));
    }

    // An array insert, R12 form: 3 columns 5 apart and 2 rows 4 apart of
    // "Seat" (a line from (0, 0) to (1, 0)) at (10, 0), turned 90 degrees:
    // the columns run along +y, the rows along -x, every seat along +y.
    void arrayInsert()
    {
        Import in;
        QVERIFY2(in.Read(DataFile("array_insert.dxf")), qPrintable(in.reader.GetLastError()));
        const auto &actors = in.list.insertActors.at("Seats");
        QCOMPARE(actors.size(), size_t(6));
        const Point starts[6] = {{10, 0, 0}, {10, 5, 0}, {10, 10, 0}, {6, 0, 0}, {6, 5, 0}, {6, 10, 0}};
        for (size_t i = 0; i < 6; ++i) {
            const auto seat = Placed(actors[i]);
            QVERIFY2(NearPoint(seat[0], starts[i]), qPrintable(QString::number(i)));
            QVERIFY2(NearPoint(seat[1], {starts[i][0], starts[i][1] + 1, 0}), qPrintable(QString::number(i)));
        }
        QVERIFY(shown.isEmpty());
    }

    // R2000 form without a layer table: a line on the undeclared layer
    // "Ghost" is drawn on a layer made from the name (on, colour 7); a
    // DIMENSION is drawn by its anonymous block; what stays undrawn is named
    // once per kind with its count (the TEXT of the dimension's block
    // counted too, the paper-space TEXT not), in the one warning and the log.
    void undeclaredLayersAndEntitiesLeftOut()
    {
        Import in;
        QVERIFY2(in.Read(DataFile("left_out.dxf")), qPrintable(in.reader.GetLastError()));
        QCOMPARE(in.list.layers.size(), size_t(2));
        const QelDXFLayerRecord &ghost = in.list.layers.at("Ghost");
        QVERIFY(ghost.on);
        QCOMPARE(ghost.colourNumber, 7);
        vtkPolyData *line = in.Get("Ghost", "LINE");
        QCOMPARE(Lines(line), vtkIdType(1));
        DXF_COMPARE_BOX(BoxOf(line), 1, 3, 1, 1, 0, 0);
        QCOMPARE(Colours(line), std::vector<float>({7, 7}));
        QCOMPARE(in.list.insertActors.at("Dims").size(), size_t(1));
        DXF_COMPARE_BOX(BoxOf(Placed(in.list.insertActors.at("Dims").front())), 0, 4, 0, 0, 0, 0);

        const QStringList expected = {
            QStringLiteral("3 TEXT entities are not drawn"), QStringLiteral("1 MTEXT entity is not drawn"),
            QStringLiteral("1 HATCH entity is not drawn"), QStringLiteral("1 DIMENSION entity is not drawn")};
        QCOMPARE(in.reader.GetWarnings(), expected);
        // Named in the warning, text and hatches are not the meshes, surfaces
        // and solids the unsupported-entity flag stands for.
        QVERIFY(!in.reader.GetUnSupportedEntityFound());
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, expected.join(QLatin1Char('\n')));
    }

    // The last pair of a file without a final line end is still read.
    void lastLineWithoutLineFeed()
    {
        Import in;
        QVERIFY2(in.Read(DataFile("no_final_newline.dxf")), qPrintable(in.reader.GetLastError()));
        QCOMPARE(Lines(in.Get("Walls", "LINE")), vtkIdType(1));
    }

    void malformedFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("fault");
        QTest::newRow("code not an integer") << "code_not_integer.dxf"
                                             << "line 81: the group code \"1O\" is not an integer";
        QTest::newRow("empty code line") << "empty_code_line.dxf" << "line 81: the group code \"\" is not an integer";
        QTest::newRow("code out of range") << "code_out_of_range.dxf"
                                           << "line 81: the group code \"99999999999\" is not an integer";
        QTest::newRow("ends inside a pair") << "ends_inside_pair.dxf"
                                            << "line 83: the file ends inside a group, code 20 has no value";
        QTest::newRow("no EOF marker") << "no_eof_marker.dxf" << "line 86: the file ends before its EOF marker";
        QTest::newRow("vertex count") << "vertex_count_too_large.dxf"
                                      << "line 82: the vertex count 2000000000 is larger than the rest of the file "
                                         "could hold";
        QTest::newRow("infinite real") << "infinite_real.dxf"
                                       << "line 82: the real value \"1e999\" of group 10 reads as infinite";
        QTest::newRow("infinite angle") << "arc_angle_infinite.dxf"
                                        << "line 86: the real value \"-inf\" of group 51 reads as infinite";
        QTest::newRow("binary DXF") << "binary.dxf" << "is a binary DXF drawing";
    }

    // A malformed file is refused whole: false, a message naming the file,
    // the line and the fault, an empty renderer, no arc warning, the factor
    // as before.
    void malformedFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, fault);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DXF, 0);
        Import in(2, 1.0);
        const QString path = DataFile(QStringLiteral("malformed/") + file);
        QVERIFY(!in.Read(path));
        const QString message = in.reader.GetLastError();
        QVERIFY2(message.contains(path), qPrintable(message));
        QVERIFY2(message.contains(fault), qPrintable(message));
        QVERIFY(in.Empty());
        int units = 0;
        QVERIFY(!in.renderer.GetVariableInt("$INSUNITS", units));
        QCOMPARE(in.renderer.GetConversionFactor(), 1.0);
        QVERIFY(shown.isEmpty());

        // The same reader and renderer read a good file afterwards.
        QVERIFY2(in.Read(DataFile("skipped.dxf")), qPrintable(in.reader.GetLastError()));
        QVERIFY(in.reader.GetLastError().isEmpty());
        QCOMPARE(Lines(in.Get("S", "LINE")), vtkIdType(2));
    }

    void valuesThatAreNotNumbers_data()
    {
        QTest::addColumn<QByteArray>("entity");
        QTest::addColumn<QString>("fault");
        // The LINE's first group is on line 9, its value on line 10.
        QTest::newRow("decimal comma") << QByteArray("10\n1,5\n") << "line 10: the value \"1,5\" of group 10 is not a number";
        QTest::newRow("hexadecimal") << QByteArray("10\n0x10\n") << "line 10: the value \"0x10\" of group 10 is not a number";
        QTest::newRow("two points") << QByteArray("10\n1.2.3\n") << "line 10: the value \"1.2.3\" of group 10 is not a number";
        QTest::newRow("empty") << QByteArray("10\n\n") << "line 10: the value \"\" of group 10 is not a number";
        QTest::newRow("integer with a fraction") << QByteArray("62\n1.5\n")
                                                 << "line 10: the value \"1.5\" of group 62 is not an integer";
        QTest::newRow("hexadecimal integer") << QByteArray("62\n0x10\n")
                                             << "line 10: the value \"0x10\" of group 62 is not an integer";
    }

    // A number group whose value is not wholly a number is a fault of the
    // file, named with its line and group, like the other malformed pairs:
    // the file is refused whole and the renderer holds nothing of it.
    void valuesThatAreNotNumbers()
    {
        QFETCH(QByteArray, entity);
        QFETCH(QString, fault);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("numbers.dxf"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nW\n" + entity +
                       "11\n3\n21\n4\n0\nLINE\n8\nW\n10\n0\n11\n1\n0\nENDSEC\n0\nEOF\n");
        }
        Import in;
        QVERIFY(!in.Read(path));
        const QString message = in.reader.GetLastError();
        QVERIFY2(message.contains(path) && message.contains(fault), qPrintable(message));
        QVERIFY(in.Empty());
        QVERIFY(shown.isEmpty());
    }

    // Values of some writers that are numbers all the same: a real written
    // as an integer, an integer as a real without fraction, leading plus.
    void numbersInOtherForms()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("forms.dxf"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nW\n62\n3.0\n10\n+1\n20\n.5\n11\n2.\n21\n1e1\n"
                       "0\nENDSEC\n0\nEOF\n");
        }
        Import in;
        QVERIFY2(in.Read(path), qPrintable(in.reader.GetLastError()));
        DXF_COMPARE_BOX(BoxOf(in.Get("W", "LINE")), 1, 2, 0.5, 10, 0, 0);
        QCOMPARE(Colours(in.Get("W", "LINE")), std::vector<float>(2, 3.0f));
    }

    void drawingsPastTheLimits_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fault");
        QTest::newRow("declared layers") << "declared" << "the drawing has more than 5000 layers";
        QTest::newRow("layers of entities") << "made" << "the drawing has more than 5000 layers";
        QTest::newRow("block inserts") << "inserts" << "the drawing has more than 1000000 block inserts outside blocks";
        QTest::newRow("expanded inserts") << "expanded" << "the drawing's block inserts expand to more than 4000000 points";
        const QString points = QStringLiteral("the drawing's curves take more than 16000000 points");
        QTest::newRow("arcs of nearly a turn") << "arcs" << points;
        QTest::newRow("bulged polyline") << "bulges" << points;
        QTest::newRow("thick polyline")
            << "thick" << "the drawing's lines, polylines, points and faces take more than 24000000 points";
    }

    // A drawing with more layers or inserts than the limits is refused at
    // the entity that passed them, saying that it is larger than the
    // program draws, which limit and why; nothing of it stays. (Time and memory of such drawings: bench_dxf_reader.)
    void drawingsPastTheLimits()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fault);
        QByteArray text;
        const size_t layers = QelDXFVTKRenderer::kMaxLayers + 1;
        if (kind == QLatin1String("declared")) {
            text += "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n";
            for (size_t i = 0; i < layers; ++i)
                text += "0\nLAYER\n2\nL" + QByteArray::number(qulonglong(i)) + "\n70\n0\n62\n7\n";
            text += "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
        } else if (kind == QLatin1String("made")) {
            text += "0\nSECTION\n2\nENTITIES\n";
            for (size_t i = 0; i < layers; ++i)
                text += "0\nPOINT\n8\nL" + QByteArray::number(qulonglong(i)) + "\n10\n1\n20\n2\n";
        } else if (kind == QLatin1String("inserts")) {
            text += "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n10\n0\n20\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n"
                    "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
            text.reserve(int(30 * QelDXFVTKRenderer::kMaxInserts));
            for (long long i = 0; i <= QelDXFVTKRenderer::kMaxInserts; ++i)
                text += "0\nINSERT\n2\nB\n10\n" + QByteArray::number(i % 1000) + "\n20\n" + QByteArray::number(i / 1000) + "\n";
        } else if (kind == QLatin1String("arcs")) {
            // Each arc from 10 to 9 degrees takes 359 pieces: 718 points and three snap points.
            text += "0\nSECTION\n2\nENTITIES\n";
            const long long arcs = QelDXFVTKRenderer::kMaxDrawingPoints / 721 + 1;
            for (long long i = 0; i < arcs; ++i)
                text += "0\nARC\n8\nA\n10\n" + QByteArray::number(i % 1000) + "\n20\n" + QByteArray::number(i / 1000) +
                        "\n40\n1\n50\n10\n51\n9\n";
        } else if (kind == QLatin1String("bulges")) {
            // One polyline of half circles (bulge 1), 180 pieces of 360 points each.
            const long long vertices = QelDXFVTKRenderer::kMaxDrawingPoints / 360 + 2;
            text += "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\nP\n90\n" + QByteArray::number(vertices) + "\n70\n0\n";
            for (long long i = 0; i < vertices; ++i)
                text += "10\n" + QByteArray::number(i) + "\n20\n0\n42\n1\n";
        } else if (kind == QLatin1String("thick")) {
            // An open polyline with a thickness takes 9 points a vertex (less
            // 6): its segments with their snap points, twice, and an upright
            // with its snap point at each vertex.
            const long long vertices = QelDXFVTKRenderer::kMaxStraightPoints / 9 + 2;
            text.reserve(int(14 * vertices));
            text += "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\nP\n39\n1\n90\n" + QByteArray::number(vertices) + "\n70\n0\n";
            for (long long i = 0; i < vertices; ++i)
                text += "10\n" + QByteArray::number(i % 1000) + "\n20\n" + QByteArray::number(i / 1000) + "\n";
        } else {
            // A block of 4000 points (a polyline of 2000 segments): past the
            // first inserts, drawn as actors, each adds its 4000 points.
            text += "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n10\n0\n20\n0\n0\nLWPOLYLINE\n8\n0\n90\n2001\n70\n0\n";
            for (int i = 0; i <= 2000; ++i)
                text += "10\n" + QByteArray::number(i) + "\n20\n" + QByteArray::number(i % 2) + "\n";
            text += "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
            const long long inserts =
                QelDXFVTKRenderer::kMaxInsertActors + QelDXFVTKRenderer::kMaxExpandedPoints / 4000 + 1;
            for (long long i = 0; i < inserts; ++i)
                text += "0\nINSERT\n2\nB\n10\n0\n20\n" + QByteArray::number(i) + "\n";
        }
        text += "0\nLINE\n8\n0\n10\n0\n11\n1\n0\nENDSEC\n0\nEOF\n";
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("large.dxf"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        Import in;
        QVERIFY(!in.Read(path));
        const QString message = in.reader.GetLastError();
        QVERIFY2(message.contains(path) && message.contains(QStringLiteral(": line ")) && message.contains(fault),
                 qPrintable(message));
        // The file is well formed: the refusal says the drawing is larger
        // than the program draws, and the limit after the line.
        QVERIFY2(message.startsWith(QStringLiteral("The DXF file %1 holds a drawing larger than the program draws: line ")
                                        .arg(path)),
                 qPrintable(message));
        QVERIFY2(!message.contains(QStringLiteral("well-formed")), qPrintable(message));
        QVERIFY(in.Empty());
        QVERIFY(shown.isEmpty());
        // The same reader reads a good file afterwards.
        QVERIFY2(in.Read(DataFile("skipped.dxf")), qPrintable(in.reader.GetLastError()));
    }

    // A generated drawing of a million arcs (a quarter each, some 45 MB)
    // is refused with the limit's message once its points pass
    // kMaxDrawingPoints, before the read takes 1 GB: the resident memory's
    // peak during the read is measured (the file is written to a temporary
    // folder and let go before).
    void millionArcsRefusedEarly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("arcs.dxf"));
        {
            QByteArray text = "0\nSECTION\n2\nENTITIES\n";
            text.reserve(48 * 1000000);
            for (int i = 0; i < 1000000; ++i)
                text += "0\nARC\n8\nA\n10\n" + QByteArray::number(i % 1000) + "\n20\n" + QByteArray::number(i / 1000) +
                        "\n40\n0.4\n50\n0\n51\n90\n";
            text += "0\nENDSEC\n0\nEOF\n";
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(text), qint64(text.size()));
        }
        // The peak of resident memory starts again from what is resident now.
        auto status = [](const char *key) {
            QFile file(QStringLiteral("/proc/self/status"));
            if (!file.open(QIODevice::ReadOnly))
                return -1.0;
            for (const QByteArray &line : file.readAll().split('\n')) {
                if (line.startsWith(key))
                    return line.mid(int(std::strlen(key)) + 1).trimmed().split(' ').first().toDouble() * 1024.0;
            }
            return -1.0;
        };
        {
            QFile clear(QStringLiteral("/proc/self/clear_refs"));
            if (clear.open(QIODevice::WriteOnly))
                clear.write("5");
        }
        const double before = status("VmRSS:");
        const double filesBefore = status("RssFile:");
        Import in;
        QVERIFY(!in.Read(path));
        // Pages of the program's own files (its libraries) that the system took back under the
        // memory pressure of other tests and that come back in while the file is read count in
        // the peak but are none of the read's memory.
        const double peak = status("VmHWM:") - before - std::max(0.0, status("RssFile:") - filesBefore);
        const QString message = in.reader.GetLastError();
        QVERIFY2(message.contains(QStringLiteral("the drawing's curves take more than 16000000 points")),
                 qPrintable(message));
        QVERIFY(in.Empty());
#if !KELD_CHECKED_ALLOCATIONS
        QVERIFY(before > 0.0);
        QVERIFY2(peak < 1e9, qPrintable(QStringLiteral("the read took %1 MB at its peak").arg(peak / 1e6)));
#endif
        qInfo("peak of the refused read: %.0f MB", peak / 1e6);
    }

    // A circle or an arc of negative radius is drawn with its size and
    // warned of once after the file.
    // A read drawing near the origin holds its points as floats (half the
    // room), its circles within a float's rounding of their radius, also as
    // picked one by one; one placed far out, as a surveyed site in its
    // national grid, keeps its points in double precision, where a float
    // would move them by centimetres off the circle (its centre is read as
    // the file's records hold it).
    void readPointsPrecision_data()
    {
        QTest::addColumn<double>("east");
        QTest::addColumn<bool>("single");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("venue near the origin") << 12.3456 << true << 1e-5;
        QTest::newRow("venue at the reach's edge") << 1600.0625 << true << 2e-4;
        QTest::newRow("surveyed site 600 km out") << 600000.1234 << false << 1e-6;
    }
    void readPointsPrecision()
    {
        QFETCH(double, east);
        QFETCH(bool, single);
        QFETCH(double, tolerance);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("site.dxf"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(DxfText()
                           .Section("ENTITIES")
                           .Pair(0, "CIRCLE").Pair(8, "C").Real(10, east).Real(20, 3.0625).Real(30, 0).Real(40, 2.5)
                           .End()
                           .Finish());
        }
        Import in(6);
        QVERIFY2(in.Read(path), qPrintable(in.reader.GetLastError()));
        vtkPolyData *circle = in.Get("C", "POLYGON");
        QVERIFY(circle);
        QCOMPARE(circle->GetPoints()->GetDataType(), single ? VTK_FLOAT : VTK_DOUBLE);
        const std::vector<vtkPolyData *> pieces = in.renderer.getIndividualDXFList();
        QCOMPARE(pieces.size(), size_t(1));
        const double centre[2] = {double(float(east)), 3.0625};
        for (vtkPolyData *data : {circle, pieces[0]}) {
            const std::vector<Point> points = Exact(data);
            QVERIFY(points.size() >= 72);
            for (const Point &p : points) {
                const double off = std::hypot(p[0] - centre[0], p[1] - centre[1]) - 2.5;
                QVERIFY2(std::fabs(off) <= tolerance, qPrintable(QString::number(off, 'g', 6)));
            }
        }
    }

    void negativeRadiusWarned()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("negative.dxf"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(DxfText()
                           .Section("ENTITIES")
                           .Pair(0, "CIRCLE").Pair(8, "C").Real(10, 1).Real(20, 2).Real(30, 0).Real(40, -3)
                           .Arc("A", 0, 0, -2, 0, 90)
                           .Pair(0, "CIRCLE").Pair(8, "C").Real(10, 0).Real(20, 0).Real(30, 0).Real(40, 1)
                           .End()
                           .Finish());
        }
        Import in;
        QVERIFY2(in.Read(path), qPrintable(in.reader.GetLastError()));
        const auto circles = Exact(in.Get("C", "POLYGON"));
        QVERIFY(!circles.empty());
        // The first circle, radius 3 around (1, 2): its pieces come first,
        // to a float's rounding (a read drawing near the origin holds its
        // points in single precision).
        const size_t firstCircle = circles.size() - 2 * 36;
        for (size_t k = 0; k < firstCircle; ++k)
            QVERIFY(std::fabs(std::hypot(circles[k][0] - 1, circles[k][1] - 2) - 3) < 1e-6);
        // The arc runs from (2, 0) to (0, 2) as its angles say.
        const auto arc = Exact(in.Get("A", "ARCS"));
        QVERIFY(NearPoint(arc.front(), {2, 0, 0}));
        QVERIFY(NearPoint(arc.back(), {0, 2, 0}));
        QCOMPARE(in.renderer.GetNegativeRadiusCount(), 2);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, QEL_MESSAGE_WARNING);
        QCOMPARE(shown[0].text,
                 QStringLiteral("2 circle(s) or arc(s) with a negative radius are drawn with the radius made positive"));
    }

    // Past the first inserts, block inserts are drawn into their layer's
    // "INSERT" entry, placed as their actors would place them (base point,
    // scale, turn, insertion point), with the colours they decide; the
    // first ones keep their actors.
    void manyInsertsDrawnIntoTheirLayer()
    {
        const long long actors = QelDXFVTKRenderer::kMaxInsertActors;
        QByteArray text = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nSeats\n70\n0\n62\n3\n0\nENDTAB\n"
                          "0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nSeat\n10\n1\n20\n0\n"
                          "0\nLINE\n8\n0\n10\n1\n20\n0\n11\n2\n21\n0\n0\nLINE\n8\n0\n62\n0\n10\n1\n20\n0\n11\n1\n21\n1\n"
                          "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
        for (long long i = 0; i < actors + 200; ++i)
            text += "0\nINSERT\n8\nSeats\n62\n5\n2\nSeat\n10\n" + QByteArray::number(i) + "\n20\n10\n41\n2\n42\n2\n50\n90\n";
        text += "0\nENDSEC\n0\nEOF\n";
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("seats.dxf"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        Import in;
        QVERIFY2(in.Read(path), qPrintable(in.reader.GetLastError()));
        QCOMPARE(in.list.insertActors.at("Seats").size(), size_t(actors));
        vtkPolyData *placed = in.Get("Seats", "INSERT");
        QVERIFY(placed);
        QCOMPARE(Lines(placed), vtkIdType(2 * 200));
        // The seat's lines from its base point (1, 0): along x 2 long, along
        // y 2 long, scaled twice and turned a quarter: along y and along -x.
        const auto points = Exact(placed);
        for (size_t k = 0; k < 200; ++k) {
            const double x = double(actors) + double(k);
            QVERIFY(NearPoint(points[4 * k], {x, 10, 0}, 1e-5) && NearPoint(points[4 * k + 1], {x, 12, 0}, 1e-5));
            QVERIFY(NearPoint(points[4 * k + 2], {x, 10, 0}, 1e-5) && NearPoint(points[4 * k + 3], {x - 2, 10, 0}, 1e-5));
        }
        // The first line by layer "0" takes the insert's layer colour (3),
        // the second by block the insert's own (5).
        const auto colours = Colours(placed);
        QCOMPARE(colours[0], 3.0f);
        QCOMPARE(colours[2], 5.0f);
        // The actors' placement agrees with the placed geometry.
        const auto shown = Placed(in.list.insertActors.at("Seats").back());
        const double last = double(actors - 1);
        QVERIFY(NearPoint(shown[0], {last, 10, 0}, 1e-5) && NearPoint(shown[1], {last, 12, 0}, 1e-5));
        QVERIFY(in.reader.GetWarnings().isEmpty());
    }

    // A pipe or a device is not read (it may never end), nor is a file
    // past the size limit.
    void onlyRegularFilesOfBoundedSize_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fault");
        QTest::newRow("device") << "device" << "it is not a regular file";
        QTest::newRow("FIFO") << "fifo" << "it is not a regular file";
        QTest::newRow("folder") << "folder" << "it is not a regular file";
        QTest::newRow("past the size limit") << "huge" << "it is larger than 1024 MB";
    }

    void onlyRegularFilesOfBoundedSize()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fault);
        QTemporaryDir dir;
        QString path;
        if (kind == QLatin1String("device")) {
            path = QStringLiteral("/dev/zero");
        } else if (kind == QLatin1String("fifo")) {
            path = dir.filePath(QStringLiteral("pipe.dxf"));
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("folder")) {
            path = dir.filePath(QStringLiteral("folder.dxf"));
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.dxf")));
        } else {
            path = dir.filePath(QStringLiteral("huge.dxf"));
            QFile huge(path);
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.resize(QelDXFPairReader::kMaxDrawingBytes + 1));
        }
        Import in;
        QVERIFY(!in.Read(path));
        const QString message = in.reader.GetLastError();
        QVERIFY2(message.contains(path) && message.contains(fault), qPrintable(message));
        QVERIFY(in.Empty());
    }

    void unopenableFile()
    {
        Import in;
        const QString path = DataFile(QStringLiteral("no such drawing.dxf"));
        QVERIFY(!in.Read(path));
        QVERIFY(in.reader.GetLastError().contains(path));
        QVERIFY(in.reader.GetLastError().contains(QStringLiteral("could not be opened")));
        QVERIFY(in.Empty());
        QelDXF unattached;
        QVERIFY(!unattached.ReadDxfFile(DataFile("skipped.dxf")));
        QVERIFY(!unattached.GetLastError().isEmpty());
    }

    // Every prefix of a good drawing either reads (only once its EOF marker
    // is complete) or is refused with an empty renderer.
    void truncatedCopies()
    {
        const QByteArray whole = ReadAll(DataFile("polylines.dxf"));
        QVERIFY(whole.endsWith("EOF\n"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cut.dxf"));
        for (int size = 0; size < whole.size(); ++size) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(whole.left(size));
            file.close();
            Import in;
            const bool read = in.Read(path);
            QCOMPARE(read, size >= whole.size() - 1);
            if (!read) {
                QVERIFY2(in.Empty(), qPrintable(QString::number(size)));
                QVERIFY(in.reader.GetLastError().contains(QStringLiteral("line ")));
            }
        }
    }

    // Each code line of a good drawing replaced by text that is no integer:
    // always refused, naming that line.
    void damagedCodeLines()
    {
        const QList<QByteArray> lines = ReadAll(DataFile("blocks.dxf")).split('\n');
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("damaged.dxf"));
        for (int line = 0; line + 1 < lines.size(); line += 2) {
            QList<QByteArray> damaged = lines;
            damaged[line] = "x" + damaged[line].trimmed();
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(damaged.join('\n'));
            file.close();
            Import in;
            QVERIFY(!in.Read(path));
            QVERIFY2(in.reader.GetLastError().contains(QStringLiteral("line %1:").arg(line + 1)),
                     qPrintable(in.reader.GetLastError()));
            QVERIFY(in.Empty());
        }
    }

    void extents_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QVector<double>>("expected");
        QTest::addColumn<bool>("valid");
        const QByteArray both = "  0\nSECTION\n  2\nHEADER\n  9\n$EXTMIN\n 10\n-2.5\n 20\n-1\n 30\n0\n"
                                "  9\n$EXTMAX\n 10\n12.5\n 20\n8\n 30\n3\n  0\nENDSEC\n  0\nEOF\n";
        QTest::newRow("metres") << both << "Meters" << QVector<double>{-2.5, 12.5, -1, 8, -0.5, 3} << true;
        QTest::newRow("millimetres, too small") << both << "Millimeters"
                                                << QVector<double>{-0.0025, 0.0125, -0.001, 0.008, -0.5, 0.003}
                                                << false;
        QTest::newRow("zero x extents") << QByteArray("  0\nSECTION\n  2\nHEADER\n  9\n$EXTMAX\n 10\n0\n 20\n5\n 30\n"
                                                      "5\n  9\n$EXTMIN\n 10\n0\n 20\n1\n 30\n1\n  0\nEOF\n")
                                        << "Meters" << QVector<double>{-0.5, 0.5, 1, 5, 1, 5} << true;
        QTest::newRow("no header") << QByteArray("  0\nSECTION\n  2\nENTITIES\n  0\nEOF\n") << "Meters"
                                   << QVector<double>{0, 0, 0, 0, 0, 0} << false;
        QTest::newRow("one extent only") << QByteArray("  0\nSECTION\n  2\nHEADER\n  9\n$EXTMIN\n 10\n1\n 20\n1\n 30\n"
                                                       "1\n  0\nENDSEC\n  0\nEOF\n")
                                         << "Meters" << QVector<double>{0, 0, 0, 0, 0, 0} << false;
    }

    // The extents pre-scan: in the current distance unit, zero extents
    // widened by half a unit, valid only as venue limits.
    void extents()
    {
        QFETCH(QByteArray, header);
        QFETCH(QString, unit);
        QFETCH(QVector<double>, expected);
        QFETCH(bool, valid);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("extents.dxf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(header);
        file.close();
        QelDXF reader;
        QList<double> found;
        QCOMPARE(reader.IsWithinLimits(path, unit, found), valid);
        QCOMPARE(found.size(), 6);
        for (int i = 0; i < 6; ++i)
            QVERIFY2(std::fabs(found[i] - expected[i]) < 1e-12, qPrintable(QString::number(i)));
        QVERIFY(!reader.IsWithinLimits(dir.filePath(QStringLiteral("missing.dxf")), unit, found));
    }
};

QTEST_GUILESS_MAIN(TestDxfReader)
#include "tst_dxf_reader.moc"
