// The DXF reader over the hand-written drawings under tests/Import/data:
// header variables and the layer table, polylines of every layout, curves
// and the refused-arc warning, blocks and inserts, entities passed over,
// malformed files refused whole with their line, truncated and damaged
// copies of good files, and the extents pre-scan.
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Import/QelDXF.h"
#include "Import/QelDXFVTKRenderer.h"
#include "MainWindow/QelMessageBox.h"
#include "tests/Import/DxfProbe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <vtkMapper.h>

#include <cmath>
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
        QCOMPARE(Colours(in.Get("Off", "LINE")), std::vector<float>({255, 255}));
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
    // vertex) and above (only begun vertices are sent), its z taken from the
    // elevation of the entity before it.
    void polylines()
    {
        Import in;
        QVERIFY2(in.Read(DataFile("polylines.dxf")), qPrintable(in.reader.GetLastError()));
        vtkPolyData *triangle = in.Get("P", "TRIANGLE");
        QCOMPARE(Lines(triangle), vtkIdType(3 + 1 + 6 + 3 + 1));
        const auto p = Points(triangle);
        const auto colours = Colours(triangle);
        // The closed polyline, its vertices coloured 1, 3 and by layer (4).
        const QVector3D closed[3] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
        const float closedColours[3] = {1, 3, 4};
        for (int k = 0; k < 3; ++k) {
            QVERIFY(Near(p[size_t(2 * k)], closed[k]));
            QVERIFY(Near(p[size_t(2 * k + 1)], closed[(k + 1) % 3]));
            QCOMPARE(colours[size_t(2 * k)], closedColours[k]);
            QCOMPARE(colours[size_t(2 * k + 1)], closedColours[(k + 1) % 3]);
        }
        QVERIFY(Near(p[6], QVector3D(0, 20, 0)));
        QVERIFY(Near(p[7], QVector3D(5, 20, 0)));
        // The polyface: face (1, -2, 3, 4) gives 1-2, 3-4, 4-1; face (1, 2, 3) gives 1-2, 2-3, 3-1.
        const QVector3D mesh[4] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
        const int edges[12] = {1, 2, 3, 4, 4, 1, 1, 2, 2, 3, 3, 1};
        for (int i = 0; i < 12; ++i)
            QVERIFY2(Near(p[size_t(8 + i)], mesh[edges[i] - 1]), qPrintable(QString::number(i)));
        // LWPOLYLINE counted 3 with four vertices: the fourth lands on the third.
        const QVector3D light[3] = {{0, 30, 0}, {1, 30, 0}, {3, 32, 0}};
        for (int k = 0; k < 3; ++k) {
            QVERIFY(Near(p[size_t(20 + 2 * k)], light[k]));
            QVERIFY(Near(p[size_t(21 + 2 * k)], light[(k + 1) % 3]));
        }
        // LWPOLYLINE counted 5 with two vertices; its group 30 takes the
        // elevation (38) of the polyline before it.
        QVERIFY(Near(p[26], QVector3D(0, 40, 2)));
        QVERIFY(Near(p[27], QVector3D(6, 40, 0)));
        QCOMPARE(Points(in.Get("P", "MID_POINT")).size(), size_t(14 + 1));
        QCOMPARE(Lines(in.Get("P", "LINE")), vtkIdType(1));
    }

    // Arcs through 0 degrees and with equal angles, a circle, ellipses in
    // both layouts, and an arc too long to draw, reported once after the file.
    void curvesAndArcWarning()
    {
        Import in;
        QVERIFY2(in.Read(DataFile("curves.dxf")), qPrintable(in.reader.GetLastError()));
        QCOMPARE(Lines(in.Get("C", "ARCS")), vtkIdType(21));
        QCOMPARE(Lines(in.Get("C", "POLYGON")), vtkIdType(37));
        QCOMPARE(Lines(in.Get("C", "LINE")), vtkIdType(74));
        QCOMPARE(Points(in.Get("C", "POINT")).size(), size_t(2 + 2 + 2));
        QCOMPARE(Points(in.Get("C", "MID_POINT")).size(), size_t(3));
        const auto arcs = Points(in.Get("C", "ARCS"));
        QVERIFY(Near(arcs.front(), QVector3D(10 * std::cos(350 * M_PI / 180), 10 * std::sin(350 * M_PI / 180), 0)));
        QVERIFY(Near(arcs.back(), QVector3D(10 * std::cos(11 * M_PI / 180), 10 * std::sin(11 * M_PI / 180), 0)));
        // The second ellipse (major (10, 10), ratio 0.5) is turned by 45 degrees.
        const auto ellipses = Points(in.Get("C", "LINE"));
        QVERIFY(Near(ellipses[74], QVector3D(10, 10, 0)));
        QVERIFY(Near(ellipses[0], QVector3D(10, 0, 0)));
        // One individual entry per curve drawn: the arcs (the empty one of
        // equal angles too), the circle and the ellipses; the refused arc has none.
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
    // keywords, paper-space and invisible entities, undeclared layers and
    // unknown entities leave no geometry, and the entity after each is read.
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
