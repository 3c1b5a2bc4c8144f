// What a large drawing leaves for later and what it passes on as it is: the
// pairs read straight from the file's copy in memory agree with the general
// road on every kind of code line; the geometry keeps no room for growing
// after a read; the individual poly data of lines and curves are made only
// when asked for, from their runs in the layers' entries, and the drawing's
// individual actors only on the first request of their list, pickable as the
// toggles since the read say; an entry inside the limits reaches the views
// as it is, one that crosses them is cut exactly on the box's faces; reals
// read by the quick road for plain decimals are the very doubles of the
// general one.
#include "Application/QelUnitManager.h"
#include "Graphics/QelActor.h"
#include "Import/QelDXF.h"
#include "Import/QelDXFGeometry.h"
#include "Import/QelDXFModel.h"
#include "Import/QelDXFPairReader.h"
#include "Import/QelDXFVTKRenderer.h"
#include "Import/QelDrawingActors.h"
#include "MainWindow/QelMessageBox.h"
#include "tests/Import/DxfProbe.h"
#include "tests/Import/DxfText.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <vtkDataArray.h>
#include <vtkMapper.h>
#include <vtkPoints.h>

#include <string>
#include <vector>

using namespace DxfProbe;

namespace {

QByteArray Drawing()
{
    DxfText dxf;
    dxf.Layers({{"Walls", 5}, {"Seats", 3}}).Section("ENTITIES");
    dxf.Line("Walls", 0, 0, 0, 10, 0, 0).Arc("Walls", 5, 5, 1, 0, 90).Line("Seats", 2, 2, 0, 4, 2, 0);
    dxf.Pair(0, "CIRCLE").Pair(8, "Seats").Real(10, 1).Real(20, 1).Real(30, 0).Real(40, 0.5);
    return dxf.End().Finish();
}

// The pairs of a text as the reader gives them: "code=value@line", or the fault.
QStringList Pairs(const QByteArray &text)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pairs.dxf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return {QStringLiteral("not written")};
    file.close();
    QelDXFPairReader reader;
    if (!reader.Open(path))
        return {reader.Fault()};
    QStringList pairs;
    int code = 0;
    std::string_view value;
    for (;;) {
        const QelDXFPairReader::Status status = reader.Next(code, value);
        if (status == QelDXFPairReader::END)
            return pairs;
        if (status == QelDXFPairReader::FAULT)
            return pairs << reader.Fault();
        pairs << QStringLiteral("%1=%2@%3")
                     .arg(code)
                     .arg(QString::fromUtf8(value.data(), int(value.size())))
                     .arg(reader.ValueLine());
    }
}

} // namespace

class TestDxfOnDemand : public QObject
{
    Q_OBJECT

    QTemporaryDir work;

    QString Put(const QByteArray &bytes)
    {
        const QString path = work.filePath(QStringLiteral("drawing.dxf"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }

private slots:
    void initTestCase()
    {
        QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::Ok; });
    }
    void cleanupTestCase() { QelMessageBox::SetHook({}); }
    void init() { QelUnitManager::ResetToDefaults(); }

    void pairs_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("plain") << QByteArray("0\nLINE\n8\nWalls\n") << QStringList{"0=LINE@2", "8=Walls@4"};
        QTest::newRow("blanks and carriage returns around the code")
            << QByteArray(" \t 10\r\n1.5 \r\n  20 \t\r\n-2\r\n") << QStringList{"10=1.5@2", "20=-2@4"};
        QTest::newRow("negative code") << QByteArray("-1\nname\n") << QStringList{"-1=name@2"};
        QTest::newRow("no final line end") << QByteArray("0\nEOF") << QStringList{"0=EOF@2"};
        QTest::newRow("code of nine digits") << QByteArray("999999999\nv\n") << QStringList{"999999999=v@2"};
        QTest::newRow("code past an int")
            << QByteArray("0\nA\n99999999999\nv\n")
            << QStringList{"0=A@2", "line 3: the group code \"99999999999\" is not an integer"};
        QTest::newRow("code with a sign before blanks")
            << QByteArray("- 5\nv\n") << QStringList{"line 1: the group code \"- 5\" is not an integer"};
        QTest::newRow("code with a carriage return inside")
            << QByteArray("1\r0\nv\n") << QStringList{"line 1: the group code \"1?0\" is not an integer"};
        QTest::newRow("code line without a value")
            << QByteArray("0\nA\n10\n") << QStringList{"0=A@2", "line 3: the file ends inside a group, code 10 has no value"};
        QTest::newRow("empty last line") << QByteArray("0\nA\n\n") << QStringList{"0=A@2"};
        QTest::newRow("empty code line inside")
            << QByteArray("0\nA\n\n5\n") << QStringList{"0=A@2", "line 3: the group code \"\" is not an integer"};
        // With 32 bytes or more left both line ends of a pair are looked for at once.
        const QByteArray v29(29, 'x'), v30(30, 'y'), v50(50, 'v'), blanks29(29, ' ');
        QTest::newRow("long: plain pairs")
            << QByteArray("0\nLINE\n8\nWalls\n10\n123.500000\n20\n-7.250000\n30\n0.000000\n")
            << QStringList{"0=LINE@2", "8=Walls@4", "10=123.500000@6", "20=-7.250000@8", "30=0.000000@10"};
        QTest::newRow("long: blanks around codes and values")
            << QByteArray("  10\r\n 1.5 \r\n\t20\t\n-2\n 30 \n\t\n40\n0.25\n")
            << QStringList{"10=1.5@2", "20=-2@4", "30=@6", "40=0.25@8"};
        QTest::newRow("long: value past the bytes looked at")
            << QByteArray("1\n" + v50 + "\n2\nw\n") << QStringList{"1=" + QString(v50) + "@2", "2=w@4"};
        QTest::newRow("long: value ending at the last byte looked at")
            << QByteArray("1\n" + v29 + "\n2\nw\n") << QStringList{"1=" + QString(v29) + "@2", "2=w@4"};
        QTest::newRow("long: value ending just past the bytes looked at")
            << QByteArray("1\n" + v30 + "\n2\nw\n") << QStringList{"1=" + QString(v30) + "@2", "2=w@4"};
        QTest::newRow("long: last value without a line end")
            << QByteArray("5\n" + v50) << QStringList{"5=" + QString(v50) + "@2"};
        QTest::newRow("long: code line ending the file at the last byte looked at")
            << QByteArray(blanks29 + "10\n") << QStringList{"line 1: the file ends inside a group, code 10 has no value"};
        QTest::newRow("long: empty value")
            << QByteArray("7\n\n8\n" + v29 + "\n") << QStringList{"7=@2", "8=" + QString(v29) + "@4"};
        QTest::newRow("long: code of ten digits")
            << QByteArray("1234567890\n" + v29 + "\n") << QStringList{"1234567890=" + QString(v29) + "@2"};
        QTest::newRow("long: code past an int")
            << QByteArray("99999999999\n" + v29 + "\n")
            << QStringList{"line 1: the group code \"99999999999\" is not an integer"};
        QTest::newRow("long: negative code") << QByteArray("-5\n" + v30 + "\n") << QStringList{"-5=" + QString(v30) + "@2"};
        QTest::newRow("long: carriage return inside a code")
            << QByteArray("1\r0\n" + v30 + "\n") << QStringList{"line 1: the group code \"1?0\" is not an integer"};
        QTest::newRow("long: codes of one to four digits")
            << QByteArray("8\nL\n62\n5\n370\n-1\n1001\nAPP\n999\n" + v29 + "\n")
            << QStringList{"8=L@2", "62=5@4", "370=-1@6", "1001=APP@8", "999=" + QString(v29) + "@10"};
        QTest::newRow("long: letter in a code of two")
            << QByteArray("0\nA\n1a\n" + v30 + "\n") << QStringList{"0=A@2", "line 3: the group code \"1a\" is not an integer"};
        QTest::newRow("long: letter in a code of three")
            << QByteArray("10x\n" + v30 + "\n") << QStringList{"line 1: the group code \"10x\" is not an integer"};
        QTest::newRow("long: nine digits, then a blank code line")
            << QByteArray("999999999\nv\n   \n" + v29 + "\n")
            << QStringList{"999999999=v@2", "line 3: the group code \"\" is not an integer"};
    }

    // The quick roads over code lines (the look at 32 bytes for both line
    // ends, the digits read from the buffer) and the general one give the
    // same pairs, lines and faults.
    void pairs()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, expected);
        QCOMPARE(Pairs(text), expected);
    }

    void reals_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("one decimal") << QByteArray("0.1") << 0.1;
        QTest::newRow("negative") << QByteArray("-12.345") << -12.345;
        QTest::newRow("integer") << QByteArray("7") << 7.0;
        QTest::newRow("negative zero") << QByteArray("-0.0") << -0.0;
        QTest::newRow("zero with six decimals") << QByteArray("0.000000") << 0.0;
        QTest::newRow("as drawings write them") << QByteArray("123.500000") << 123.5;
        QTest::newRow("leading zeros") << QByteArray("00012.50") << 12.5;
        QTest::newRow("fifteen digits") << QByteArray("3.14159265358979") << 3.14159265358979;
        QTest::newRow("sixteen decimals") << QByteArray("0.1234567890123456") << 0.1234567890123456;
        QTest::newRow("two to the 53rd") << QByteArray("9007199254740992") << 9007199254740992.0;
        QTest::newRow("one past two to the 53rd") << QByteArray("9007199254740993") << 9007199254740993.0;
        QTest::newRow("nineteen digits") << QByteArray("1234567890.123456789") << 1234567890.123456789;
        // Past 2^53 the integer of the digits is rounded before it is divided: twice rounded.
        QTest::newRow("seventeen digits, twice rounded") << QByteArray("1218.2877362171545") << 1218.2877362171545;
        QTest::newRow("eighteen digits, twice rounded") << QByteArray("370165209.199425772") << 370165209.199425772;
        QTest::newRow("twenty-three digits") << QByteArray("1.0000000000000000000001") << 1.0000000000000000000001;
        QTest::newRow("many decimals of a small value") << QByteArray("-0.000000000000000000001234")
                                                        << -0.000000000000000000001234;
        QTest::newRow("exponent") << QByteArray("1e3") << 1000.0;
        QTest::newRow("exponent with decimals") << QByteArray("-2.5E-3") << -2.5E-3;
        QTest::newRow("plus sign") << QByteArray("+2.5") << 2.5;
        QTest::newRow("point without decimals") << QByteArray("5.") << 5.0;
        // Up to eight decimals ending a text of eight bytes or more are read at once.
        QTest::newRow("eight decimals") << QByteArray("7.12345678") << 7.12345678;
        QTest::newRow("one decimal after seven digits") << QByteArray("1234567.5") << 1234567.5;
        QTest::newRow("nine decimals") << QByteArray("0.123456789") << 0.123456789;
        QTest::newRow("twenty digits with eight decimals") << QByteArray("123456789012.12345678")
                                                           << 123456789012.12345678;
    }

    // A real reaches the drawing as the same double whichever road reads it
    // (a header real is kept in double precision, as read).
    void reals()
    {
        QFETCH(QByteArray, text);
        QFETCH(double, expected);
        DxfText dxf;
        dxf.Section("HEADER").Pair(9, "$REAL").Pair(40, text).End();
        QelDXFLayerBlockList list;
        QelDXFVTKRenderer renderer(list);
        QelDXF reader;
        reader.SetVtkRenderer(&renderer);
        QVERIFY2(reader.ReadDxfFile(Put(dxf.Finish())), qPrintable(reader.GetLastError()));
        double value = 1.0;
        QVERIFY(renderer.GetVariableDouble("$REAL", value));
        // Bit for bit: the sign of a zero and the last place count.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&value), sizeof value).toHex(),
                 QByteArray(reinterpret_cast<const char *>(&expected), sizeof expected).toHex());
    }

    void realsThatAreNotNumbers_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("trailing text") << QByteArray("2.5 m");
        QTest::newRow("text") << QByteArray("abc");
        // Texts of eight bytes or more, whose last eight the quick road looks at.
        QTest::newRow("trailing text in the last eight") << QByteArray("12.3456x8");
        QTest::newRow("second point in the last eight") << QByteArray("12.34.5678");
        QTest::newRow("blank in the last eight") << QByteArray("1234.5 678");
        QTest::newRow("decimal comma in the last eight") << QByteArray("1234,5678");
    }

    // A real that is not wholly a number is refused, whichever road reads
    // it (it was once read as its leading number): the read names its line
    // and value, and keeps nothing.
    void realsThatAreNotNumbers()
    {
        QFETCH(QByteArray, text);
        DxfText dxf;
        dxf.Section("HEADER").Pair(9, "$REAL").Pair(40, text).End();
        QelDXFLayerBlockList list;
        QelDXFVTKRenderer renderer(list);
        QelDXF reader;
        reader.SetVtkRenderer(&renderer);
        QVERIFY(!reader.ReadDxfFile(Put(dxf.Finish())));
        const QString expected =
            QStringLiteral("line 8: the value \"%1\" of group 40 is not a number").arg(QString::fromLatin1(text));
        QVERIFY2(reader.GetLastError().contains(expected), qPrintable(reader.GetLastError()));
        double value = 1.0;
        QVERIFY(!renderer.GetVariableDouble("$REAL", value));
    }

    // An entity without a layer name, or with an empty one, lies on layer
    // "0", whatever layer the entity before it named.
    void entitiesWithoutALayerNameOnLayerZero()
    {
        DxfText dxf;
        dxf.Layers({{"Walls", 5}}).Section("ENTITIES");
        dxf.Line("Walls", 0, 0, 0, 1, 0, 0);
        dxf.Pair(0, "LINE").Real(10, 2).Real(20, 0).Real(30, 0).Real(11, 3).Real(21, 0).Real(31, 0);
        dxf.Line("Walls", 4, 0, 0, 5, 0, 0).Line("", 6, 0, 0, 7, 0, 0);
        const QString path = Put(dxf.End().Finish());
        QVERIFY(!path.isEmpty());
        QelDXFLayerBlockList list;
        QelDXFVTKRenderer renderer(list);
        renderer.SetConversionFactor(1.0);
        QelDXF reader;
        reader.SetVtkRenderer(&renderer);
        QVERIFY2(reader.ReadDxfFile(path), qPrintable(reader.GetLastError()));
        QCOMPARE(Lines(Entry(list, "Walls", "LINE")), vtkIdType(2));
        vtkPolyData *zero = Entry(list, "0", "LINE");
        QVERIFY(zero);
        QCOMPARE(Lines(zero), vtkIdType(2));
        const std::vector<QVector3D> points = Points(zero);
        QCOMPARE(points.size(), size_t(4));
        QCOMPARE(points[0], QVector3D(2, 0, 0));
        QCOMPARE(points[3], QVector3D(7, 0, 0));
    }

    // After a read no entry keeps room for growing: what it allocated is what it holds.
    void noRoomLeftAfterARead()
    {
        DxfText dxf;
        dxf.Layers({{"L", 1}}).Section("ENTITIES");
        for (int i = 0; i < 3000; ++i)
            dxf.Line("L", i, 0, 0, i, 1, 0).Arc("L", i, 5, 1, 0, 45);
        const QString path = Put(dxf.End().Finish());
        QVERIFY(!path.isEmpty());
        QelDXFLayerBlockList list;
        QelDXFVTKRenderer renderer(list);
        renderer.SetConversionFactor(1.0);
        QelDXF reader;
        reader.SetVtkRenderer(&renderer);
        QVERIFY2(reader.ReadDxfFile(path), qPrintable(reader.GetLastError()));
        for (const char *name : {"LINE", "ARCS", "MID_POINT", "POINT"}) {
            vtkPolyData *entry = Entry(list, "L", name);
            QVERIFY2(entry, name);
            vtkDataArray *points = entry->GetPoints()->GetData();
            QCOMPARE(points->GetSize(), points->GetNumberOfValues());
            vtkDataArray *colours = entry->GetPointData()->GetScalars();
            QCOMPARE(colours->GetSize(), colours->GetNumberOfValues());
            QVERIFY(CellsOwnTheirPoints(entry));
        }
        QCOMPARE(Lines(Entry(list, "L", "LINE")), vtkIdType(3000));
        QCOMPARE(renderer.GetIndividualCount(), size_t(6000));
    }

    // Counted without being made; made, each is its run of the entry: the
    // same points, one colour, one line cell per segment; made once.
    void individualPiecesMadeWhenAskedFor()
    {
        QelDXFLayerBlockList list;
        QelDXFVTKRenderer renderer(list);
        renderer.SetConversionFactor(0.5);
        renderer.SetCurrentAttributes(4, -1, "L");
        renderer.AddLayer(QelDXFLayerInfo{"L", 0});
        renderer.SetCurrentAttributes(256, -1, "L");
        QelDXFLine line;
        line.endX = 10;
        renderer.AddLine(line);
        QelDXFArc arc;
        arc.radius = 2;
        arc.endAngle = 30;
        renderer.AddArc(arc);
        renderer.SetCurrentAttributes(6, -1, "L");
        renderer.AddLine(line);
        QCOMPARE(renderer.GetIndividualCount(), size_t(3));

        const std::vector<vtkPolyData *> made = renderer.getIndividualDXFList();
        QCOMPARE(made.size(), size_t(3));
        const std::vector<Point> lines = Exact(Entry(list, "L", "LINE"));
        QCOMPARE(Exact(made[0]), std::vector<Point>(lines.begin(), lines.begin() + 2));
        QCOMPARE(Exact(made[2]), std::vector<Point>(lines.begin() + 2, lines.end()));
        QCOMPARE(Exact(made[1]), Exact(Entry(list, "L", "ARCS")));
        QCOMPARE(Colours(made[0]), std::vector<float>({4, 4}));
        QCOMPARE(Colours(made[2]), std::vector<float>({6, 6}));
        QCOMPARE(Lines(made[1]), Lines(Entry(list, "L", "ARCS")));
        QVERIFY(CellsOwnTheirPoints(made[1]));
        QCOMPARE(renderer.getIndividualDXFList(), made);

        // Handing over a list keeps what it holds and releases the rest.
        made[1]->Register(nullptr);
        renderer.setIndividualDXFList({made[0], made[2]});
        QCOMPARE(made[1]->GetReferenceCount(), 1);
        made[1]->Delete();
        QCOMPARE(renderer.getIndividualDXFList(), (std::vector<vtkPolyData *>{made[0], made[2]}));
        renderer.AddLine(line);
        QCOMPARE(renderer.getIndividualDXFList().size(), size_t(3));
    }

    // The drawing's individual actors: none made by the read, all on the
    // first request, pickable as the toggles since the read left them.
    void individualActorsOnTheFirstRequest()
    {
        const QString path = Put(Drawing());
        QVERIFY(!path.isEmpty());
        QelDXFModel drawing(path);
        drawing.SetCurrentUnits(2);
        QVERIFY(drawing.Initialize());
        std::vector<QelActor *> *list = drawing.IndividualActorListAddress();
        QVERIFY(list->empty());
        drawing.Lock(true);
        QVERIFY(list->empty());
        QCOMPARE(drawing.getIndividualActorList(), list);
        QCOMPARE(list->size(), size_t(4));
        for (QelActor *actor : *list) {
            QVERIFY(!actor->GetPickable());
            QCOMPARE(actor->GetOwner(), static_cast<QelObject *>(&drawing));
        }
        drawing.Lock(false);
        QVERIFY(list->front()->GetPickable());
        QCOMPARE(drawing.getIndividualActorList()->size(), size_t(4));
    }

    // A failed read leaves nothing to make.
    void noIndividualActorsAfterAFailedRead()
    {
        QelDXFModel drawing(work.filePath(QStringLiteral("missing.dxf")));
        QVERIFY(!drawing.Initialize());
        QVERIFY(drawing.getIndividualActorList()->empty());
    }

    // Inside the box an entry reaches the views as it is (a quad stays a
    // quad); across a face it is cut exactly there.
    void entriesInsideTheLimitsPassAsTheyAre()
    {
        QelDXFLayerBlockList list;
        QelDXFVTKRenderer renderer(list);
        renderer.SetConversionFactor(1.0);
        renderer.SetCurrentAttributes(2, -1, "L");
        QelDXF3dFace face;
        const float corners[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 3; ++k)
                face.corner[i][k] = corners[i][k];
        renderer.Add3dFace(face);
        QelDXFLine line;
        line.endX = 10;
        line.endY = 2;
        renderer.AddLine(line);

        const double box[6] = {-1, 5, -1, 5, -1, 1};
        for (const char *name : {"QUAD", "LINE"}) {
            vtkPolyData *entry = Entry(list, "L", name);
            QelActor *actor = QelDrawingActors::NewClippedActor(entry, box, nullptr, name, nullptr);
            actor->GetMapper()->Update();
            auto *shown = vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput());
            QVERIFY2(shown, name);
            if (std::string(name) == "QUAD") {
                QCOMPARE(shown->GetNumberOfPoints(), vtkIdType(4));
                QCOMPARE(Polygons(shown), vtkIdType(1));
                QCOMPARE(shown->GetPoints()->GetData(), entry->GetPoints()->GetData());
            } else {
                QCOMPARE(Lines(shown), vtkIdType(1));
                // Only points of cells count: the cut may keep others.
                double bounds[6];
                std::vector<vtkActor *> view{actor};
                QelDrawingActors::Bounds(view, bounds);
                QCOMPARE(bounds[1], 5.0);
                QCOMPARE(bounds[3], 1.0);
                QCOMPARE(bounds[0], 0.0);
            }
            actor->Delete();
        }
    }
};

QTEST_MAIN(TestDxfOnDemand)
#include "tst_dxf_on_demand.moc"
