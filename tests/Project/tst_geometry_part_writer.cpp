// The geometry part's writer: hand-written golden parts for every kind of
// venue object in metres and in feet, the walk's choices (members before
// their group, loudspeakers and drawings left out), the side file of a
// modified object, and failures that must reach the save.
#include "tests/Project/GeometryPartFixture.h"
#include "tests/Project/GoldenPart.h"
#include "tests/Project/ProjectArchiveFixture.h"

#include "Application/QelUnitManager.h"
#include "Project/QelXMLSection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>

#include <functional>
#include <memory>

using namespace GeometryFixture;

namespace {

// The first line where two texts differ, for a readable failure.
QString FirstDifferenceGeometryPartWriter(const QByteArray &actual, const QByteArray &expected)
{
    const QList<QByteArray> a = actual.split('\n'), e = expected.split('\n');
    for (int i = 0; i < std::max(a.size(), e.size()); ++i) {
        if (a.value(i) != e.value(i))
            return QStringLiteral("line %1: written \"%2\", golden \"%3\"")
                .arg(i + 1)
                .arg(QString::fromUtf8(a.value(i)), QString::fromUtf8(e.value(i)));
    }
    return QString();
}

} // namespace

class TestGeometryPartWriter : public QObject
{
    Q_OBJECT

    std::unique_ptr<GeometryProject> world;
    QelLayer *stage = nullptr;
    QTemporaryDir *folder = nullptr;
    InsertionFixture *f = nullptr;

    QelProject *P() const { return world->Project(); }
    QString PartPath() const { return world->PartPath(); }

    QByteArray Save(bool *ok = nullptr, QString *error = nullptr)
    {
        const bool saved = QelGeometryXMLParser().SaveXMLFile(*P(), PartPath(), error);
        if (ok)
            *ok = saved;
        QFile file(PartPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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

    // Each kind's element, from the format's tables, in both units.
    void goldenParts_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("unit");
        for (const char *row : {"primitive", "group", "speakergroup", "multilevelgroup", "drawing",
                                "multileveldrawing", "modified"})
            for (const char *unit : {"metres", "feet"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(row), QLatin1String(unit))))
                    << QString::fromLatin1(row) << QString::fromLatin1(unit);
    }
    void goldenParts()
    {
        QFETCH(QString, row);
        QFETCH(QString, unit);
        if (row == QLatin1String("primitive")) {
            QVERIFY(AddRiser(P(), stage));
        } else if (row == QLatin1String("group") || row == QLatin1String("multilevelgroup")) {
            QelObjectAssembly *group = AddBlocks(P(), stage);
            QVERIFY(group);
            if (row == QLatin1String("multilevelgroup")) {
                group->setIsMultiLevelVA(true);
                group->setMLVApoints(0, 1, 2.5);
                group->setMLVApoints(1, 0.5, 3);
                double reference[3] = {1, 2, 3};
                group->SetReferencePoint(reference);
            }
        } else if (row == QLatin1String("speakergroup")) {
            QVERIFY(AddSpeakerGroup(P(), stage));
        } else if (row == QLatin1String("drawing") || row == QLatin1String("multileveldrawing")) {
            QelObject *drawing = AddOutline(P(), stage);
            QVERIFY(drawing);
            if (row == QLatin1String("multileveldrawing")) {
                drawing->setIsMultiLevelVA(true);
                drawing->setMLVApoints(4, 0, 0);
                double reference[3] = {0.5, 0.5, 4};
                drawing->SetReferencePoint(reference);
            }
        } else {
            QVERIFY(AddCutRiser(stage));
        }
        if (unit == QLatin1String("feet"))
            QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, QStringLiteral("Feet"));

        bool ok = false;
        const QByteArray written = Save(&ok);
        QVERIFY(ok);
        const QByteArray expected = golden(qPrintable(QStringLiteral("geometry-%1-%2.xml").arg(row, unit)));
        QVERIFY2(written == expected, qPrintable(FirstDifferenceGeometryPartWriter(written, expected)));
    }

    // Without venue objects the root stands alone; loudspeakers, microphones
    // and imported drawings belong to other parts.
    void noVenueObjects()
    {
        auto *speaker = new TestObject(QEL_SYSTEM_OBJECT, QStringLiteral("LS"));
        speaker->SetLayer(stage);
        stage->InsertObject(speaker);
        for (QEL_OBJECT_TYPE kind : {QEL_DXF_MODEL, QEL_SKP_MODEL}) {
            auto *drawing = new TestDrawing(kind);
            drawing->SetLayer(stage);
            stage->InsertObject(drawing);
        }
        bool ok = false;
        QCOMPARE(Save(&ok), golden("geometry-empty.xml"));
        QVERIFY(ok);
    }

    // The side file holds the shape in the object's own frame, named by the
    // identity, braces included, beside the part.
    void modifiedObjectSideFile()
    {
        QVERIFY(AddCutRiser(stage));
        bool ok = false;
        Save(&ok);
        QVERIFY(ok);
        const QString side = folder->filePath(Id(31) + QStringLiteral(".brep"));
        QVERIFY2(QFileInfo(side).isFile(), qPrintable(side));
        TopoDS_Shape shape;
        QString error;
        QVERIFY2(QelGeometryXMLParser::ReadShapeFile(side, shape, &error), qPrintable(error));
        Bnd_Box box;
        BRepBndLib::Add(shape, box);
        double b[6];
        box.Get(b[0], b[2], b[4], b[1], b[3], b[5]);
        const double expected[6] = {1, 3, 1, 4, 0, 1.5};
        for (int i = 0; i < 6; ++i)
            QVERIFY2(std::abs(b[i] - expected[i]) < 1e-6, qPrintable(QString::number(i)));
        // Only the part and the one side file are in the folder.
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("geometry.xml"), Id(31) + QStringLiteral(".brep")}));
    }

    // A side file that cannot be written fails the part, so the save says
    // so, as does a part that cannot be written.
    void failuresReachTheSave()
    {
        QVERIFY(AddCutRiser(stage));
        // A folder where the side file should go.
        QVERIFY(QDir(folder->path()).mkdir(Id(31) + QStringLiteral(".brep")));
        bool ok = true;
        QString error;
        Save(&ok, &error);
        QVERIFY(!ok);
        QVERIFY2(error.contains(Id(31)), qPrintable(error));

        QVERIFY(QDir(folder->path()).rmdir(Id(31) + QStringLiteral(".brep")));
        // A part that cannot be written at all.
        error.clear();
        ok = QelGeometryXMLParser().SaveXMLFile(*P(), folder->filePath(QStringLiteral("missing/geometry.xml")), &error);
        QVERIFY(!ok);
        QVERIFY(error.contains(QLatin1String("missing/geometry.xml")));
    }

    // An identity that is not a braced UUID never names a file: the part
    // fails instead, and nothing is written outside its folder.
    void identityNeverFormsAPath()
    {
        QTemporaryDir outer;
        const QString inner = outer.filePath(QStringLiteral("work"));
        QVERIFY(QDir().mkpath(inner));
        QelObject *cut = AddCutRiser(stage);
        QVERIFY(cut);
        cut->SetObjectID(QStringLiteral("../escape"));
        QString error;
        QVERIFY(!QelGeometryXMLParser().SaveXMLFile(*P(), inner + QStringLiteral("/geometry.xml"), &error));
        QVERIFY2(error.contains(QLatin1String("Cut Riser")), qPrintable(error));
        QCOMPARE(ArchiveFixture::FilesBelow(outer.path()), QStringList{QStringLiteral("work/geometry.xml")});
    }

    // The word comes from the object's property record and chooses the
    // subtree; "objectType" stays the object's own kind.
    void recordKindChoosesTheSubtree_data()
    {
        QTest::addColumn<int>("recordKind");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("subtree");
        QTest::newRow("kind without a word") << 3 << "" << "";
        QTest::newRow("drawing word") << int(QEL_FREE_DRAW) << "freeDrawObject"
                                      << "<FreeDrawPoints IsClosed=\"false\" PointsCount=\"0\"/>";
        QTest::newRow("group word") << int(QEL_GROUPED_OBJECT) << "groupedObject" << "<assemblyList NoOfIds=\"0\"/>";
    }
    void recordKindChoosesTheSubtree()
    {
        QFETCH(int, recordKind);
        QFETCH(QString, word);
        QFETCH(QString, subtree);
        QelObject *riser = AddRiser(P(), stage);
        QVERIFY(riser);
        riser->GetPrimitiveProperties()->SetType(QEL_OBJECT_TYPE(recordKind));
        const QString text = WrittenRoot(P(), folder->path());
        QVERIFY(text.contains(QLatin1String("<objectType>2</objectType>")));
        QVERIFY2(text.contains(QStringLiteral("<primitiveType>%1</primitiveType>").arg(word)), qPrintable(text));
        // The subtree stands right after "refPointId", or nothing does.
        const int after = text.indexOf(QLatin1String("</refPointId>")) + 13;
        const QString next = text.mid(after).trimmed();
        if (subtree.isEmpty())
            QVERIFY2(next.startsWith(QLatin1String("<numberoftriangles>")), qPrintable(next.left(80)));
        else
            QVERIFY2(next.startsWith(subtree), qPrintable(next.left(80)));
    }
};

QTEST_GUILESS_MAIN(TestGeometryPartWriter)
#include "tst_geometry_part_writer.moc"
