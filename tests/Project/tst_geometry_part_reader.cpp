// The geometry part's reader: the golden parts of every kind read back into
// objects, checked field by field in metres and in feet; the format's
// reading rules (first child counts, any depth, exact words); the venue
// limits; side files found by identity or by cleaned name and never outside
// the part's folder; identities and counts from the file that cannot be
// trusted; the archive's round trip; and a short fuzz run.
#include "tests/Project/GeometryPartFixture.h"
#include "tests/Project/ProjectArchiveFixture.h"
#include "tests/SpeakerData/LogTail.h"

#include "Application/QelUnitManager.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectZipCreator.h"
#include "Project/QelReflectiveProperty.h"
#include "Project/QelXMLSection.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamWriter>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <Bnd_Box.hxx>

#include <memory>

using namespace GeometryFixture;

namespace {

QByteArray GoldenBytes(const QString &name)
{
    QFile file(QStringLiteral(KELD_SOURCE_DIR "/tests/Project/golden/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool NearGeometryPartReader(double a, double b)
{
    return std::abs(a - b) < 1e-4;
}

// A part of the given "Geometry" elements.
QByteArray Part(const QByteArray &elements)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Geometries>\n" + elements + "</Geometries>\n";
}

// One cuboid element with the given identity, name and extra children.
QByteArray Cuboid(const QString &id, const QString &name, const QByteArray &extra = QByteArray(), double x = 0)
{
    return QStringLiteral("<Geometry><gUID>%1</gUID><objectName>%2</objectName><layerName>Stage</layerName>"
                          "<objectType>2</objectType><x>%3</x><y>0</y><z>0</z><length>1</length><width>1</width>"
                          "<height>1</height>")
               .arg(id, name)
               .arg(x)
               .toUtf8() +
           extra + "</Geometry>\n";
}

// The bounds of a shape: x, y, z minimum and maximum in turn.
QVector<double> ShapeBounds(const TopoDS_Shape &shape)
{
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    double b[6];
    box.Get(b[0], b[2], b[4], b[1], b[3], b[5]);
    return QVector<double>(b, b + 6);
}

const QVector<double> kBoxBounds = {1, 3, 1, 4, 0, 1.5};

// The "Polydata" subtree of an outline, as the writer writes it.
QByteArray SurfaceText(vtkPolyData *surface)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    QelGeometryXMLParser::SaveModifiedObjectPolyData(xml, surface);
    return buffer.data();
}

// The outline of the box of the side file, its edges sampled every spacing
// metres and moved by dx along x.
QByteArray BoxSurface(double spacing, double dx = 0.0)
{
    TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(1, 1, 0), 2.0, 3.0, 1.5).Shape();
    gp_Trsf move;
    move.SetTranslation(gp_Vec(dx, 0, 0));
    box = BRepBuilderAPI_Transform(box, move, Standard_True).Shape();
    vtkNew<vtkPolyData> outline;
    QelShapeConversionUtil::ConvertOCCTToVTK(box, outline, spacing);
    return SurfaceText(outline);
}

} // namespace

class TestGeometryPartReader : public QObject
{
    Q_OBJECT

    std::unique_ptr<GeometryProject> world;
    QelLayer *stage = nullptr;
    QTemporaryDir *folder = nullptr;
    InsertionFixture *f = nullptr;

    QelProject *P() const { return world->Project(); }
    QString PartPath() const { return world->PartPath(); }
    QelObject *Object(int id) const { return P()->layerManager->GetObjectWithId(Id(id)); }

    bool Read(const QByteArray &part, QStringList *unreadable = nullptr)
    {
        QFile file(PartPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(part) != part.size())
            return false;
        file.close();
        return QelGeometryXMLParser().ReadXMLData(*P(), PartPath(), unreadable);
    }

    // The box of the shape kernel as the side file of the object with the id.
    void WriteBoxSideFile(const QString &fileName)
    {
        const TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(1, 1, 0), 2.0, 3.0, 1.5).Shape();
        QString error;
        QVERIFY2(QelGeometryXMLParser::WriteShapeFile(box, folder->filePath(fileName), &error), qPrintable(error));
    }

private slots:
    void init()
    {
        world.reset(new GeometryProject);
        stage = world->stage;
        folder = &world->folder;
        f = &world->fixture;
    }
    void cleanup() { world.reset(); }

    // What the writer's golden parts hold comes back, in either unit, once
    // the unit of the part is the current one.
    void goldenPartsReadBack_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::newRow("metres") << QStringLiteral("metres");
        QTest::newRow("feet") << QStringLiteral("feet");
    }
    void goldenPartsReadBack()
    {
        QFETCH(QString, unit);
        if (unit == QLatin1String("feet"))
            QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, QStringLiteral("Feet"));
        const auto read = [&](const char *row) {
            return Read(GoldenBytes(QStringLiteral("geometry-%1-%2.xml").arg(QLatin1String(row), unit)));
        };

        // The cuboid: identity, name, layer, sizes in metres, the typed
        // rotation beyond 180 degrees, every face setting.
        QVERIFY(read("primitive"));
        QelObject *riser = Object(1);
        QVERIFY(riser);
        QCOMPARE(riser->GetName(), QStringLiteral("Riser"));
        QCOMPARE(riser->GetLayer(), stage);
        QCOMPARE(int(riser->GetPrimitiveType()), int(QEL_CUBOID));
        QVERIFY(!riser->IsGrouped());
        QelPrimitiveProperties *p = riser->GetPrimitiveProperties();
        QCOMPARE(p->getRotZ(), 225.0f);
        QCOMPARE(p->getRotX(), 0.0f);
        const double sizes[6] = {p->getLength(), p->getWidth(), p->getHeight(),
                                 p->getDepth(),  p->getRadius(), p->GetWidth2()};
        const double expectedSizes[6] = {1, 2, 0.5, 0.25, 0.75, 1.5};
        for (int i = 0; i < 6; ++i)
            QVERIFY2(NearGeometryPartReader(sizes[i], expectedSizes[i]), qPrintable(QString::number(i)));
        QVERIFY(NearGeometryPartReader(p->getX(), 2) && NearGeometryPartReader(p->getY(), 3) && NearGeometryPartReader(p->getZ(), 0));
        QCOMPARE(riser->GetNumberOfFaces(), 6);
        QCOMPARE(riser->GetFacePredictionState(0), 1);
        QVERIFY(NearGeometryPartReader(riser->GetLSOffsetForFace(0), 0.25));
        QCOMPARE(riser->GetListeningSurfaceName(0), QStringLiteral("Stalls"));
        QCOMPARE(riser->GetPredictionPartialValues(0), 1);
        QCOMPARE(riser->GetFaceThroughState(5), 0);
        QCOMPARE(riser->GetReflectiveProperty(5), 1);
        QCOMPARE(riser->GetFaceThroughState(1), 1);
        QCOMPARE(riser->GetReflectiveProperty(1), 0);
        QVERIFY(P()->GetReflectiveProperty());
        QCOMPARE(P()->GetReflectiveProperty()->objectId, Id(1));
        QCOMPARE(P()->GetReflectiveProperty()->faceIndex, 5);

        // A group after its members, which it takes.
        QVERIFY(read("multilevelgroup"));
        auto *blocks = QelObjectAssembly::FromObject(Object(5));
        QVERIFY(blocks);
        QCOMPARE(blocks->GetName(), QStringLiteral("Blocks"));
        QCOMPARE(blocks->GetIndependentObjects(), (QList<QelObject *>{Object(3), Object(4)}));
        QVERIFY(Object(3)->IsGrouped() && Object(4)->IsGrouped());
        QVERIFY(blocks->getIsMultiLevelVA());
        QCOMPARE(blocks->getMLVAidPoints(), (QList<double>{0, 1, 2.5, 1, 0.5, 3}));
        const double *reference = blocks->GetReferencePoint(false);
        QVERIFY(NearGeometryPartReader(reference[0], 1) && NearGeometryPartReader(reference[1], 2) && NearGeometryPartReader(reference[2], 3));

        // The drawing: its points in metres, closed, meshed into 2 triangles.
        QVERIFY(read("drawing"));
        auto *outline = dynamic_cast<QelFreeDraw *>(Object(21));
        QVERIFY(outline);
        QVERIFY(outline->IsClosedSurface());
        vtkNew<vtkPoints> points;
        outline->GetOriginalPoints(points);
        QCOMPARE(points->GetNumberOfPoints(), vtkIdType(4));
        const double corners[4][3] = {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}};
        for (int i = 0; i < 4; ++i) {
            const double *q = points->GetPoint(i);
            QVERIFY2(NearGeometryPartReader(q[0], corners[i][0]) && NearGeometryPartReader(q[1], corners[i][1]) && NearGeometryPartReader(q[2], corners[i][2]),
                     qPrintable(QString::number(i)));
        }
        QCOMPARE(outline->GetNoOfTriangles(), 2);
        QVERIFY(outline->GetIsMeshed());

        // The modified object takes its shape from the side file.
        WriteBoxSideFile(Id(31) + QStringLiteral(".brep"));
        QStringList unreadable;
        QVERIFY(Read(GoldenBytes(QStringLiteral("geometry-modified-%1.xml").arg(unit)), &unreadable));
        QVERIFY(unreadable.isEmpty());
        QelObject *cut = Object(31);
        QVERIFY(cut);
        QCOMPARE(cut->GetName(), QStringLiteral("Cut Riser"));
        QVERIFY(cut->GetShape());
        const QVector<double> bounds = ShapeBounds(*cut->GetShape());
        for (int i = 0; i < 6; ++i)
            QVERIFY2(NearGeometryPartReader(bounds[i], kBoxBounds[i]), qPrintable(QString::number(i)));
    }

    // A modified object is drawn with the surface the part holds where that
    // outlines its shape (the surface it was saved with: written again, it
    // gives the same text); a surface that lies elsewhere (the object was
    // moved after it was made) or that is no surface leaves the object
    // outlined anew from its shape.
    void storedSurface_data()
    {
        QTest::addColumn<QByteArray>("surface");
        QTest::addColumn<bool>("taken");
        const QByteArray fine = BoxSurface(0.25);
        QByteArray notANumber = fine, idBeyond = fine, cellsOver = fine, shortNormals = fine;
        notANumber.replace("<Point X=\"", "<Point X=\"x\" Q=\"");
        idBeyond.replace("<PointIds id=\"0\"/>", "<PointIds id=\"99999\"/>");
        cellsOver.replace("<LineCells/>", "<LineCells>" + QByteArray("<LineCell/>").repeated(7) + "</LineCells>");
        shortNormals.replace(QRegularExpression(QStringLiteral("<Tuple [^>]*/>")).match(QString::fromUtf8(fine)).captured().toUtf8(),
                             QByteArray());
        QTest::newRow("outline as saved") << fine << true;
        QTest::newRow("moved since") << BoxSurface(0.25, 2.0) << false;
        QTest::newRow("point not a number") << notANumber << false;
        QTest::newRow("point id beyond the points") << idBeyond << false;
        QTest::newRow("cells the lists do not add up to") << cellsOver << false;
        QTest::newRow("normals of another length") << shortNormals << false;
        QTest::newRow("no surface") << QByteArray() << false;
    }
    void storedSurface()
    {
        QFETCH(QByteArray, surface);
        QFETCH(bool, taken);
        WriteBoxSideFile(Id(31) + QStringLiteral(".brep"));
        const QByteArray element = "<Geometry><gUID>" + Id(31).toUtf8() +
                                   "</gUID><objectName>Cut</objectName><layerName>Stage</layerName>"
                                   "<objectType>18</objectType><x>2</x><y>2.5</y><z>0.75</z>" +
                                   surface + "</Geometry>";
        QVERIFY(Read(Part(element)));
        QelObject *cut = Object(31);
        QVERIFY(cut);
        vtkPolyData *drawn = vtkPolyData::SafeDownCast(cut->GetUntransformedData());
        QVERIFY(drawn);
        vtkNew<vtkPolyData> outline;
        QelShapeConversionUtil::ConvertOCCTToVTK(*cut->GetShape(), outline, 0.5);
        vtkNew<vtkPolyData> fine;
        QelShapeConversionUtil::ConvertOCCTToVTK(*cut->GetShape(), fine, 0.25);
        QVERIFY(fine->GetNumberOfPoints() != outline->GetNumberOfPoints());
        QCOMPARE(drawn->GetNumberOfPoints(), taken ? fine->GetNumberOfPoints() : outline->GetNumberOfPoints());
        QCOMPARE(drawn->GetNumberOfPolys(), outline->GetNumberOfPolys());
        if (taken)
            QCOMPARE(SurfaceText(drawn), surface);
    }

    // A group of loudspeakers takes the systems that are already there.
    void speakerGroupFindsItsSystems()
    {
        QList<QelObject *> speakers;
        for (int id : {11, 12}) {
            auto *speaker = new TestObject(QEL_SYSTEM_OBJECT, QStringLiteral("LS %1").arg(id));
            speaker->SetObjectID(Id(id));
            speaker->SetLayer(stage);
            stage->InsertObject(speaker);
            speakers << speaker;
        }
        QVERIFY(Read(GoldenBytes(QStringLiteral("geometry-speakergroup-metres.xml"))));
        auto *group = QelObjectAssembly::FromObject(Object(13));
        QVERIFY(group);
        QCOMPARE(int(group->GetPrimitiveType()), int(QEL_GROUPED_SYSTEM_OBJECT));
        QCOMPARE(group->GetIndependentObjects(), speakers);
    }

    // The reading rules of the format, one small part each.
    void readingRules_data()
    {
        QTest::addColumn<QByteArray>("part");
        QTest::addColumn<QString>("check");
        QTest::newRow("first of two children counts")
            << Part(Cuboid(Id(1), QStringLiteral("A"), "<rotZ>30</rotZ><rotZ>60</rotZ>")) << "rotZ 30";
        QTest::newRow("order does not matter")
            << Part("<Geometry><rotZ>45</rotZ><height>1</height><width>1</width><length>1</length><z>0</z><y>0</y>"
                    "<x>0</x><objectType>2</objectType><layerName>Stage</layerName><objectName>A</objectName>"
                    "<gUID>" + Id(1).toUtf8() + "</gUID></Geometry>")
            << "rotZ 45";
        QTest::newRow("any depth")
            << QByteArray("<Geometries><Outer><Inner>" + Cuboid(Id(1), QStringLiteral("A")) +
                          "</Inner></Outer></Geometries>")
            << "exists";
        QTest::newRow("no isGrouped") << Part(Cuboid(Id(1), QStringLiteral("A"))) << "not grouped";
        QTest::newRow("isGrouped True") << Part(Cuboid(Id(1), QStringLiteral("A"), "<isGrouped>True</isGrouped>"))
                                        << "not grouped";
        QTest::newRow("face state 2 is off")
            << Part(Cuboid(Id(1), QStringLiteral("A"),
                           "<numberoffaces>6</numberoffaces><FacePredictionState0>2</FacePredictionState0>"
                           "<FaceThroughState0>1</FaceThroughState0><FaceName5>x</FaceName5>"))
            << "face 0 off";
        QTest::newRow("unknown layer") << Part(Cuboid(Id(1), QStringLiteral("A")).replace("Stage", "Nowhere"))
                                       << "missing";
        QTest::newRow("kind not rebuilt")
            << Part(Cuboid(Id(1), QStringLiteral("A")).replace("<objectType>2", "<objectType>17")) << "missing";
        QTest::newRow("number beyond range reads as 0")
            << Part(Cuboid(Id(1), QStringLiteral("A"), "<rotX>1e999</rotX><rotZ>-1e999</rotZ>")) << "rotX 0";
    }
    void readingRules()
    {
        QFETCH(QByteArray, part);
        QFETCH(QString, check);
        QVERIFY(Read(part));
        QelObject *object = Object(1);
        if (check == QLatin1String("missing")) {
            QVERIFY(!object);
            return;
        }
        QVERIFY(object);
        if (check.startsWith(QLatin1String("rotZ ")))
            QCOMPARE(object->GetPrimitiveProperties()->getRotZ(), check.mid(5).toFloat());
        if (check == QLatin1String("rotX 0")) {
            QCOMPARE(object->GetPrimitiveProperties()->getRotX(), 0.0f);
            QCOMPARE(object->GetPrimitiveProperties()->getRotZ(), 0.0f);
        }
        if (check == QLatin1String("not grouped"))
            QVERIFY(!object->IsGrouped());
        if (check == QLatin1String("face 0 off")) {
            QCOMPARE(object->GetFacePredictionState(0), 0);
            QCOMPARE(object->GetFaceThroughState(0), 1);
            QCOMPARE(object->GetListeningSurfaceName(5), QStringLiteral("x"));
        }
    }

    // "IsClosed" counts as closed when it contains "true", case and all.
    void closedDrawingWord_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("closed");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("containing") << "untrue!" << true;
        QTest::newRow("True") << "True" << false;
        QTest::newRow("false") << "false" << false;
    }
    void closedDrawingWord()
    {
        QFETCH(QString, word);
        QFETCH(bool, closed);
        const QByteArray element =
            "<Geometry><gUID>" + Id(21).toUtf8() +
            "</gUID><objectName>D</objectName><layerName>Stage</layerName><objectType>23</objectType>"
            "<FreeDrawPoints IsClosed=\"" + word.toUtf8() +
            "\" PointsCount=\"4\"><Point X=\"0\" Y=\"0\" Z=\"0\"/><Point X=\"2\" Y=\"0\" Z=\"0\"/>"
            "<Point X=\"2\" Y=\"3\" Z=\"0\"/><Vertex X=\"0\" Y=\"3\" Z=\"0\"/></FreeDrawPoints>"
            "<numberoftriangles>2</numberoftriangles><isMeshed>1</isMeshed></Geometry>";
        QVERIFY(Read(Part(element)));
        auto *drawing = dynamic_cast<QelFreeDraw *>(Object(21));
        QVERIFY(drawing);
        QCOMPARE(drawing->IsClosedSurface(), closed);
        // Every child of the point list is a point, whatever its name.
        QCOMPARE(drawing->GetVTKPoints()->GetNumberOfPoints(), vtkIdType(4));
        QCOMPARE(drawing->GetNoOfTriangles(), 2);
        QVERIFY(drawing->GetIsMeshed());
    }

    // A coordinate beyond the range of a float reads as 0, as any number
    // that does not parse: no infinite point reaches the mesher.
    void drawingPointBeyondRange()
    {
        const QByteArray element =
            "<Geometry><gUID>" + Id(21).toUtf8() +
            "</gUID><objectName>D</objectName><layerName>Stage</layerName><objectType>23</objectType>"
            "<x>1</x><y>1.5</y><length>2</length><width>3</width>"
            "<FreeDrawPoints IsClosed=\"true\"><Point X=\"1e39\" Y=\"0\" Z=\"0\"/><Point X=\"2\" Y=\"0\" Z=\"0\"/>"
            "<Point X=\"2\" Y=\"3\" Z=\"-4e38\"/><Point X=\"0\" Y=\"3\" Z=\"0\"/></FreeDrawPoints></Geometry>";
        QVERIFY(Read(Part(element)));
        auto *drawing = dynamic_cast<QelFreeDraw *>(Object(21));
        QVERIFY(drawing);
        vtkNew<vtkPoints> points;
        drawing->GetOriginalPoints(points);
        QCOMPARE(points->GetNumberOfPoints(), vtkIdType(4));
        const double expected[4][3] = {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}};
        for (int i = 0; i < 4; ++i) {
            const double *q = points->GetPoint(i);
            QVERIFY2(NearGeometryPartReader(q[0], expected[i][0]) && NearGeometryPartReader(q[1], expected[i][1]) && NearGeometryPartReader(q[2], expected[i][2]),
                     qPrintable(QStringLiteral("%1: %2 %3 %4").arg(i).arg(q[0]).arg(q[1]).arg(q[2])));
        }
    }

    // More triangles than the drawing has points is no mesh of it: the
    // drawing is meshed again.
    void impossibleTriangleCount()
    {
        const QByteArray element =
            "<Geometry><gUID>" + Id(21).toUtf8() +
            "</gUID><objectName>D</objectName><layerName>Stage</layerName><objectType>23</objectType>"
            "<FreeDrawPoints IsClosed=\"true\"><Point X=\"0\" Y=\"0\" Z=\"0\"/><Point X=\"2\" Y=\"0\" Z=\"0\"/>"
            "<Point X=\"2\" Y=\"3\" Z=\"0\"/></FreeDrawPoints>"
            "<numberoftriangles>2000000000</numberoftriangles><isMeshed>1</isMeshed></Geometry>";
        QVERIFY(Read(Part(element)));
        QelObject *drawing = Object(21);
        QVERIFY(drawing);
        QCOMPARE(drawing->GetNoOfTriangles(), 0);
        QVERIFY(!drawing->GetIsMeshed());
    }

    // Objects outside the venue are left out, with one warning for all of
    // them and their names in the log; the objects after them are read.
    void outsideTheVenue()
    {
        LogTail log;
        log.open();
        double limits[6] = {-10, 10, -10, 10, -10, 10};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        QVERIFY(Read(Part(Cuboid(Id(1), QStringLiteral("Far"), QByteArray(), 11) +
                          Cuboid(Id(2), QStringLiteral("Edge"), QByteArray(), 10) +
                          Cuboid(Id(3), QStringLiteral("Farther"), QByteArray(), -20))));
        QVERIFY(!Object(1));
        QVERIFY(Object(2));
        QVERIFY(!Object(3));
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown.first().kind, QEL_MESSAGE_WARNING);
        QVERIFY2(f->shown.first().text.contains(QLatin1String("2 objects")), qPrintable(f->shown.first().text));
        const QString lines = log.messages().join(QLatin1Char('\n'));
        QVERIFY2(lines.contains(QLatin1String("Far, Farther")), qPrintable(lines));
    }

    // Several reflective faces: the project's record holds the last one read.
    void lastReflectiveFaceWins()
    {
        QVERIFY(Read(Part(Cuboid(Id(1), QStringLiteral("A"),
                                 "<numberoffaces>6</numberoffaces><FaceReflectiveState1>1</FaceReflectiveState1>"
                                 "<FaceReflectiveState4>1</FaceReflectiveState4>") +
                          Cuboid(Id(2), QStringLiteral("B"),
                                 "<numberoffaces>6</numberoffaces><FaceReflectiveState2>1</FaceReflectiveState2>"))));
        QVERIFY(P()->GetReflectiveProperty());
        QCOMPARE(P()->GetReflectiveProperty()->objectId, Id(2));
        QCOMPARE(P()->GetReflectiveProperty()->faceIndex, 2);
    }

    // A modified object whose shape cannot be read is not made, so its
    // reflective face must not take the project's record from an object
    // that is there.
    void unreadableShapeLeavesTheReflectiveFace()
    {
        const QByteArray modified = "<Geometry><gUID>" + Id(31).toUtf8() +
                                    "</gUID><objectName>Cut</objectName><layerName>Stage</layerName>"
                                    "<objectType>18</objectType><numberoffaces>6</numberoffaces>"
                                    "<FaceReflectiveState0>1</FaceReflectiveState0></Geometry>";
        QStringList unreadable;
        QVERIFY(Read(Part(Cuboid(Id(1), QStringLiteral("A"),
                                 "<numberoffaces>6</numberoffaces><FaceReflectiveState2>1</FaceReflectiveState2>") +
                          modified),
                     &unreadable));
        QCOMPARE(unreadable, QStringList{QStringLiteral("Cut.brep")});
        QVERIFY(!Object(31));
        QVERIFY(P()->GetReflectiveProperty());
        QCOMPARE(P()->GetReflectiveProperty()->objectId, Id(1));
        QCOMPARE(P()->GetReflectiveProperty()->faceIndex, 2);
    }

    // A group whose list names an identity no object has, or one left out
    // for lying outside the venue, has the others only.
    void groupWithoutAMember()
    {
        const QByteArray group = "<Geometry><gUID>" + Id(5).toUtf8() +
                                 "</gUID><objectName>G</objectName><layerName>Stage</layerName>"
                                 "<objectType>19</objectType><assemblyList NoOfIds=\"3\" gUID0=\"" + Id(3).toUtf8() +
                                 "\" gUID1=\"" + Id(99).toUtf8() + "\" gUID2=\"" + Id(4).toUtf8() +
                                 "\"/></Geometry>";
        QVERIFY(Read(Part(Cuboid(Id(3), QStringLiteral("A"), "<isGrouped>true</isGrouped>") +
                          Cuboid(Id(4), QStringLiteral("B"), "<isGrouped>true</isGrouped>", 3) + group)));
        auto *made = QelObjectAssembly::FromObject(Object(5));
        QVERIFY(made);
        QCOMPARE(made->GetIndependentObjects(), (QList<QelObject *>{Object(3), Object(4)}));
    }

    // A member count that is no whole number or is negative is refused and
    // counted, and the group keeps the members its list names.
    void groupCountUnreadable_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("refused");
        QTest::newRow("nan") << "nan" << 1;
        QTest::newRow("inf") << "inf" << 1;
        QTest::newRow("1e308") << "1e308" << 1;
        QTest::newRow("-1") << "-1" << 1;
        QTest::newRow("as written") << "2" << 0;
    }
    void groupCountUnreadable()
    {
        QFETCH(QString, count);
        QFETCH(int, refused);
        const QByteArray group = "<Geometry><gUID>" + Id(5).toUtf8() +
                                 "</gUID><objectName>G</objectName><layerName>Stage</layerName>"
                                 "<objectType>19</objectType><assemblyList NoOfIds=\"" + count.toUtf8() +
                                 "\" gUID0=\"" + Id(3).toUtf8() + "\" gUID1=\"" + Id(4).toUtf8() + "\"/></Geometry>";
        QelXMLSection::ValueTally tally;
        QVERIFY(Read(Part(Cuboid(Id(3), QStringLiteral("A"), "<isGrouped>true</isGrouped>") +
                          Cuboid(Id(4), QStringLiteral("B"), "<isGrouped>true</isGrouped>", 3) + group)));
        QCOMPARE(tally.Count(), refused);
        if (refused)
            QCOMPARE(tally.First(), QStringLiteral("NoOfIds = \"%1\"").arg(count));
        auto *made = QelObjectAssembly::FromObject(Object(5));
        QVERIFY(made);
        QCOMPARE(made->GetIndependentObjects(), (QList<QelObject *>{Object(3), Object(4)}));
    }

    // An aid's reference point is read within the properties tab's reach: a
    // coordinate beyond it or no number is refused and counted, and the
    // drawing's centre taken on that axis; -1 is a place like any other.
    void aidReferencePointRanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("read");
        QTest::addColumn<int>("refused");
        QTest::newRow("nan") << "nan" << 1.0 << 1;
        QTest::newRow("inf") << "inf" << 1.0 << 1;
        QTest::newRow("1e308") << "1e308" << 1.0 << 1;
        QTest::newRow("-1") << "-1" << -1.0 << 0;
        QTest::newRow("as written") << "4" << 4.0 << 0;
    }
    void aidReferencePointRanged()
    {
        QFETCH(QString, text);
        QFETCH(double, read);
        QFETCH(int, refused);
        const QByteArray aid = "<Geometry><gUID>" + Id(21).toUtf8() +
                               "</gUID><objectName>Aid</objectName><layerName>Stage</layerName>"
                               "<objectType>23</objectType><x>1</x><y>1.5</y><z>0</z><px>" + text.toUtf8() +
                               "</px><py>1.5</py><pz>0</pz><FreeDrawPoints IsClosed=\"true\" PointsCount=\"4\">"
                               "<Point X=\"0\" Y=\"0\" Z=\"0\"/><Point X=\"2\" Y=\"0\" Z=\"0\"/>"
                               "<Point X=\"2\" Y=\"3\" Z=\"0\"/><Point X=\"0\" Y=\"3\" Z=\"0\"/></FreeDrawPoints>"
                               "<MLVAidFDPoints NoOfPoints=\"3\" MLVAidFDPoints0=\"0\" MLVAidFDPoints1=\"2\" "
                               "MLVAidFDPoints2=\"3\"/></Geometry>";
        QelXMLSection::ValueTally tally;
        QVERIFY(Read(Part(aid)));
        QCOMPARE(tally.Count(), refused);
        QelObject *made = Object(21);
        QVERIFY(made);
        QVERIFY(made->getIsMultiLevelVA());
        const double *point = made->GetReferencePoint(false);
        QVERIFY(point);
        QCOMPARE(point[0], read);
        QCOMPARE(point[1], 1.5);
    }

    // An identity that is not a braced UUID gets a fresh one, logged; a group
    // of the same part that names it still finds the object.
    void identityNotABracedUuid()
    {
        LogTail log;
        log.open();
        const QByteArray group = "<Geometry><gUID>" + Id(5).toUtf8() +
                                 "</gUID><objectName>G</objectName><layerName>Stage</layerName>"
                                 "<objectType>19</objectType><assemblyList NoOfIds=\"2\" gUID0=\"../../etc/a\" gUID1=\"" +
                                 Id(4).toUtf8() + "\"/></Geometry>";
        QVERIFY(Read(Part(Cuboid(QStringLiteral("../../etc/a"), QStringLiteral("A"), "<isGrouped>true</isGrouped>") +
                          Cuboid(Id(4), QStringLiteral("B"), "<isGrouped>true</isGrouped>", 3) + group)));
        auto *made = QelObjectAssembly::FromObject(Object(5));
        QVERIFY(made);
        QCOMPARE(made->GetIndependentObjects().size(), 2);
        const QString fresh = made->GetIndependentObjects().first()->GetObjectGUID();
        QVERIFY2(QelProject::IsBracedUuid(fresh), qPrintable(fresh));
        QCOMPARE(made->GetIndependentObjects().first()->GetName(), QStringLiteral("A"));
        const QString lines = log.messages().join(QLatin1Char('\n'));
        QVERIFY2(lines.contains(QLatin1String("../../etc/a")) && lines.contains(fresh), qPrintable(lines));
    }

    // The side file is looked for by identity, then by the cleaned name;
    // what neither finds is logged, named to the caller, and makes no object.
    void sideFileLookup_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");  // the side file present, empty for none
        QTest::addColumn<QString>("unreadable");  // the name reported, empty when read
        QTest::newRow("by identity") << Id(31) << "Cut" << Id(31) + ".brep" << "";
        QTest::newRow("by cleaned name") << Id(31) << "Stage Riser (2).b" << "StageRiser2b.brep" << "";
        QTest::newRow("identity not braced, cleaned name")
            << "../Stage" << "Stage" << "Stage.brep" << "";
        QTest::newRow("name of removed characters") << Id(31) << "../.. /" << ".brep" << "";
        QTest::newRow("missing") << Id(31) << "Cut" << "" << "Cut.brep";
        QTest::newRow("not a shape") << Id(31) << "Cut" << "!garbage" << Id(31) + ".brep";
    }
    void sideFileLookup()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        QFETCH(QString, unreadable);
        LogTail log;
        log.open();
        if (fileName == QLatin1String("!garbage")) {
            QFile garbage(folder->filePath(id + QStringLiteral(".brep")));
            QVERIFY(garbage.open(QIODevice::WriteOnly));
            garbage.write("DBRep_DrawableShape\nnot a shape at all\n");
        } else if (!fileName.isEmpty()) {
            WriteBoxSideFile(fileName);
        }
        // A file the hostile names would reach if they were used as paths.
        QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("inner")));
        const QString element = QStringLiteral("<Geometry><gUID>%1</gUID><objectName>%2</objectName>"
                                               "<layerName>Stage</layerName><objectType>18</objectType></Geometry>")
                                    .arg(id.toHtmlEscaped(), name.toHtmlEscaped());
        QStringList reported;
        QVERIFY(Read(Part(element.toUtf8()), &reported));
        QCOMPARE(reported, unreadable.isEmpty() ? QStringList() : QStringList{unreadable});
        QelObject *made = nullptr;
        for (QelObject *o : P()->layerManager->GetInsertionList())
            if (o && o->GetName() == name)
                made = o;
        if (!unreadable.isEmpty()) {
            QVERIFY(!made);
            QVERIFY(log.messages().join(QLatin1Char('\n')).contains(unreadable));
            return;
        }
        QVERIFY(made);
        QVERIFY(made->GetShape());
        const QVector<double> bounds = ShapeBounds(*made->GetShape());
        for (int i = 0; i < 6; ++i)
            QVERIFY2(NearGeometryPartReader(bounds[i], kBoxBounds[i]), qPrintable(QString::number(i)));
    }

    // Counts from the file are held to what the file holds: huge ones cost
    // nothing, negative ones read as none.
    void countsHeldToTheFile()
    {
        const QByteArray group = "<Geometry><gUID>" + Id(5).toUtf8() +
                                 "</gUID><objectName>G</objectName><layerName>Stage</layerName>"
                                 "<objectType>19</objectType><assemblyList NoOfIds=\"2147483647\" gUID0=\"" +
                                 Id(3).toUtf8() + "\" gUID1=\"" + Id(4).toUtf8() +
                                 "\"/><MLVAidPoints NoOfPoints=\"2147483647\" MLVAidPoint0=\"1\" MLVAidPoint1=\"2\" "
                                 "MLVAidPoint2=\"3\"/><numberoffaces>2147483647</numberoffaces></Geometry>";
        QElapsedTimer clock;
        clock.start();
        QVERIFY(Read(Part(Cuboid(Id(3), QStringLiteral("A"), "<isGrouped>true</isGrouped>"
                                                              "<numberoffaces>-5</numberoffaces>") +
                          Cuboid(Id(4), QStringLiteral("B"), "<isGrouped>true</isGrouped>"
                                                              "<numberoffaces>2000000000</numberoffaces>"
                                                              "<FaceThroughState1>0</FaceThroughState1>"
                                                              "<FaceName1999999999>x</FaceName1999999999>", 3) +
                          group)));
        // Seconds, not the hours or the memory that the counts would take.
        QVERIFY(clock.elapsed() < 60000);
        auto *made = QelObjectAssembly::FromObject(Object(5));
        QVERIFY(made);
        QCOMPARE(made->GetIndependentObjects().size(), 2);
        QCOMPARE(made->getMLVAidPoints(), (QList<double>{1, 2, 3}));
        QVERIFY(Object(3) && Object(4));
    }

    // A file that is not XML: false, logged, nothing built.
    void unreadablePart()
    {
        LogTail log;
        log.open();
        QVERIFY(!Read("<Geometries><Geometry><gUID>"));
        QVERIFY(P()->layerManager->GetInsertionList().isEmpty());
        QVERIFY(log.messages().join(QLatin1Char('\n')).contains(QLatin1String("Error: Cannot read file")));
        QVERIFY(!QelGeometryXMLParser().ReadXMLData(*P(), folder->filePath(QStringLiteral("absent.xml"))));
    }

    // Saved and opened through the archive: the venue comes back, the side
    // file travels in it, and a damaged side file is named in the open's result.
    void archiveRoundTrip()
    {
        QVERIFY(AddRiser(P(), stage));
        QVERIFY(AddBlocks(P(), stage));
        QVERIFY(AddCutRiser(stage));
        QTemporaryDir out;
        QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
        const QString path = out.filePath(QStringLiteral("Venue.keld"));
        const QelProjectFileResult saved = manager->SaveProject(path, false);
        QVERIFY2(saved.ok, qPrintable(saved.message));

        manager->CreateProject(QString());
        QelProject *reopened = manager->GetActiveProject();
        // The objects' layer, should the project part not bring it back.
        if (!reopened->layerManager->GetLayerWithName("Stage"))
            NewNamedLayer(reopened->layerManager, "Stage");
        const QelProjectFileResult opened = manager->OpenProject(*reopened, path);
        QVERIFY2(opened.ok, qPrintable(opened.message));
        QVERIFY2(opened.unreadableParts.isEmpty(), qPrintable(opened.unreadableParts.join(QLatin1Char(','))));
        for (int id : {1, 3, 4, 5, 31})
            QVERIFY2(reopened->layerManager->GetObjectWithId(Id(id)), qPrintable(QString::number(id)));
        QCOMPARE(reopened->layerManager->GetObjectWithId(Id(1))->GetPrimitiveProperties()->getRotZ(), 225.0f);

        // The same archive with the side file spoilt.
        const QString sideName = Id(31) + QStringLiteral(".brep");
        ArchiveFixture::Members members;
        for (const QString &name : QDir(reopened->workingFolder).entryList(QDir::Files, QDir::Name))
            members.append({name, name == sideName ? QByteArray("spoilt")
                                                   : ArchiveFixture::ReadAll(reopened->workingFolder + '/' + name)});
        QVERIFY(std::any_of(members.cbegin(), members.cend(), [&](const auto &m) { return m.first == sideName; }));
        const QString spoilt = out.filePath(QStringLiteral("Spoilt.keld"));
        QVERIFY(ArchiveFixture::WriteZip(spoilt, members));
        manager->CreateProject(QString());
        if (!manager->GetActiveProject()->layerManager->GetLayerWithName("Stage"))
            NewNamedLayer(manager->GetActiveProject()->layerManager, "Stage");
        const QelProjectFileResult again = manager->OpenProject(*manager->GetActiveProject(), spoilt);
        QVERIFY(again.ok);
        QCOMPARE(again.unreadableParts, QStringList{sideName});
        QVERIFY(again.message.contains(Id(31)));
    }

    // Damaged copies of the golden parts: read without a crash or a hang.
    void fuzz()
    {
        QList<QByteArray> seeds;
        for (const char *row : {"primitive", "multilevelgroup", "multileveldrawing", "modified"})
            seeds << GoldenBytes(QStringLiteral("geometry-%1-metres.xml").arg(QLatin1String(row)));
        WriteBoxSideFile(Id(31) + QStringLiteral(".brep"));
        QRandomGenerator random(67);
        const QByteArray alphabet = "<>/=\"' -0123456789eE.x{}truefals";
        QElapsedTimer clock;
        clock.start();
        for (int round = 0; round < 150; ++round) {
            QByteArray bytes = seeds[round % seeds.size()];
            const int edits = 1 + int(random.bounded(8));
            for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
                const int at = int(random.bounded(bytes.size()));
                switch (random.bounded(4)) {
                case 0:
                    bytes[at] = alphabet[int(random.bounded(alphabet.size()))];
                    break;
                case 1:
                    bytes.remove(at, 1 + int(random.bounded(20)));
                    break;
                case 2:
                    bytes.insert(at, bytes.mid(int(random.bounded(bytes.size())), int(random.bounded(200))));
                    break;
                default:
                    bytes.truncate(at);
                    break;
                }
            }
            Read(bytes);
        }
        QVERIFY(clock.elapsed() < 120000);
    }
};

QTEST_GUILESS_MAIN(TestGeometryPartReader)
#include "tst_geometry_part_reader.moc"
