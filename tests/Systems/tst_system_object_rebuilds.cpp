// The scene object's geometry rebuilds from its inventory record: flown,
// single and ground-stacked. Each leaves one record, accessory point, world
// position and cabinet entry per cabinet it places (missing data included),
// replaces what an earlier build left, follows the record's changes, sets or
// keeps the rear-model availability and the world-frame flag as its kind
// does, and places the object from its anchor. Models are named by role.
#include "CabinetChainFixture.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "Graphics/QelActor.h"

#include <QTest>

#include <vtkPolyData.h>

namespace {

enum class Rebuild { Flown, Single, GroundStack };

SystemKind KindOf(Rebuild r)
{
    switch (r) {
    case Rebuild::Flown: return SystemKind::Flown;
    case Rebuild::Single: return SystemKind::Single;
    case Rebuild::GroundStack: return SystemKind::GroundStacked;
    }
    return SystemKind::Flown;
}

void Run(QelSystemObject *object, Rebuild r)
{
    switch (r) {
    case Rebuild::Flown: object->UpdateDataWithChangeInModel(); break;
    case Rebuild::Single: object->UpdateDataWithChangeInModelIndividualLs(); break;
    case Rebuild::GroundStack: object->UpdateDataWithChangeInModelForGS(); break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Rebuild)

class TestSystemObjectRebuilds : public QObject
{
    Q_OBJECT

    // An object of the kind whose record holds the models of the specs.
    QelSystemObject *Make(SystemObjectFixture &f, Rebuild kind, const QStringList &specs,
                          QelSystemLoudSpeakerArray **record)
    {
        QStringList splays;
        for (int i = 0; i < specs.size(); ++i)
            splays << QStringLiteral("%1\u00B0").arg(i);
        QelSystemObject *object = f.AddSystem(KindOf(kind), QStringLiteral("Rebuilt"), record, splays);
        const QList<QelSystemLoudSpeakerElement *> elements = (*record)->getLsSystemelement();
        for (int i = 0; i < specs.size(); ++i) {
            const QString model = ModelBySpec(specs[i]);
            if (specs[i] != QLatin1String("unknown") && LoadModel(model))
                FillPoints(PhysicalData(model));
            elements[i]->setModel(model);
        }
        return object;
    }

private slots:
    void initTestCase() { LoadChainRegistry(); }
    void cleanupTestCase() { ReleaseChainRegistry(); }

    void oneOfEachPerCabinet_data()
    {
        QTest::addColumn<Rebuild>("kind");
        QTest::addColumn<QStringList>("specs");
        QTest::addColumn<int>("expected");
        const QStringList known = {QStringLiteral("frame"), QStringLiteral("plain"), QStringLiteral("plain")};
        const QStringList missing = {QStringLiteral("unknown"), QStringLiteral("plain"), QStringLiteral("unknown")};
        QTest::newRow("flown") << Rebuild::Flown << known << 3;
        QTest::newRow("flown, missing data") << Rebuild::Flown << missing << 3;
        QTest::newRow("stack") << Rebuild::GroundStack << known << 3;
        QTest::newRow("stack, missing data") << Rebuild::GroundStack << missing << 3;
        QTest::newRow("single of three") << Rebuild::Single << known << 1;
        QTest::newRow("single, missing data") << Rebuild::Single << missing << 1;
    }
    void oneOfEachPerCabinet()
    {
        QFETCH(Rebuild, kind);
        QFETCH(QStringList, specs);
        QFETCH(int, expected);
        SystemObjectFixture f;
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *object = Make(f, kind, specs, &record);
        // Twice: the second build replaces the first.
        for (int pass = 0; pass < 2; ++pass) {
            Run(object, kind);
            QCOMPARE(object->GetSpeakerFaceData().size(), expected);
            QCOMPARE(object->GetSpeakerWorldPositions().size(), expected);
            QVERIFY(object->GetMathModel());
            QCOMPARE(static_cast<int>(object->GetMathModel()->GetNumberOfSpeakers()), expected);
            QVERIFY(object->GetDataAsItIs());
        }
        // The mesh holds the fixture's triangle of every cabinet with a mesh.
        int meshes = 0;
        for (int i = 0; i < expected; ++i)
            meshes += specs[i] == QLatin1String("unknown") ? 0 : 1;
        QCOMPARE(static_cast<int>(vtkPolyData::SafeDownCast(object->GetDataAsItIs())->GetNumberOfCells()), meshes);

        // A changed record is followed: one cabinet fewer.
        if (kind != Rebuild::Single) {
            QList<QelSystemLoudSpeakerElement *> elements = record->getLsSystemelement();
            QelSystemLoudSpeakerElement *last = elements.takeLast();
            record->setLsSystemelement(elements);
            Run(object, kind);
            QCOMPARE(object->GetSpeakerFaceData().size(), expected - 1);
            QCOMPARE(static_cast<int>(object->GetMathModel()->GetNumberOfSpeakers()), expected - 1);
            delete last;
        }
    }

    // The object is placed from its anchor, and the world positions are the
    // accessory points through the records and the object's transform.
    void placedFromTheAnchor()
    {
        SystemObjectFixture f;
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *object = Make(f, Rebuild::Flown, {QStringLiteral("frame"), QStringLiteral("plain")}, &record);
        record->getAnchor()->setX(4.0);
        record->getAnchor()->setY(-1.0);
        record->getAnchor()->setZ(9.0);
        object->UpdateDataWithChangeInModel();
        const M4 placed = FromVtk(object->GetTransform());
        for (int i = 0; i < 2; ++i) {
            const double hook[3] = {7.0, 8.0, 9.0};
            double expected[3];
            Apply(placed * FromVtk(object->GetSpeakerFaceData().at(i)->transform), hook, expected);
            const QVector3D world = object->GetSpeakerWorldPositions().at(i);
            QVERIFY(std::fabs(world.x() - expected[0]) < 1e-5 && std::fabs(world.y() - expected[1]) < 1e-5 &&
                    std::fabs(world.z() - expected[2]) < 1e-5);
        }
        // The head frame's cabinet model stands where the anchor is.
        QCOMPARE(object->GetMathModel()->GetPosition()[0], 4.0);
    }

    // Flown and stacked arrays ask the project about rear-facing models and
    // the flown one clears the world-frame flag; a single loudspeaker keeps both.
    void flagsByKind_data()
    {
        QTest::addColumn<Rebuild>("kind");
        QTest::addColumn<bool>("availabilityAsked");
        QTest::addColumn<bool>("worldFlagCleared");
        QTest::newRow("flown") << Rebuild::Flown << true << true;
        QTest::newRow("stack") << Rebuild::GroundStack << true << false;
        QTest::newRow("single") << Rebuild::Single << false << false;
    }
    void flagsByKind()
    {
        QFETCH(Rebuild, kind);
        QFETCH(bool, availabilityAsked);
        QFETCH(bool, worldFlagCleared);
        SystemObjectFixture f;
        QelSystemLoudSpeakerArray *record = nullptr;
        // A rear-facing mounting between two front-facing cabinets.
        QelSystemObject *object = Make(
            f, kind, {QStringLiteral("plain"), QStringLiteral("rearFacingVariant"), QStringLiteral("plain")}, &record);
        object->SetRearModelAvailabilty(false);
        object->setCabinetTransformsInWorld(true);
        Run(object, kind);
        QCOMPARE(object->GetRearModelAvailabilty(), availabilityAsked);
        QCOMPARE(object->getCabinetTransformsInWorld(), !worldFlagCleared);
        if (kind == Rebuild::Single)
            return;
        // Turned between the differently facing neighbours.
        const QList<QelFrontRearCenter *> records = object->GetSpeakerFaceData();
        for (int i = 1; i < 3; ++i) {
            const M4 rel = Inverse(FromVtk(records[i - 1]->transform)) * FromVtk(records[i]->transform);
            QVERIFY2(rel.m[1][1] < 0.0, qPrintable(QString::number(i)));
        }
    }

    // A single loudspeaker's record is at the fixed rear of line.
    void singleRearOfLine()
    {
        SystemObjectFixture f;
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *object = Make(f, Rebuild::Single, {QStringLiteral("plain")}, &record);
        object->UpdateDataWithChangeInModelIndividualLs();
        QCOMPARE(object->GetSpeakerFaceData().at(0)->rear[0], -850.9);
    }

    // Without a record nothing is touched; a microphone is not rebuilt.
    void withoutARecord()
    {
        SystemObjectFixture f;
        QelSystemLoudSpeakerArray *lost = nullptr;
        QelSystemObject *object = f.AddSystem(SystemKind::Flown, QStringLiteral("Lost"), &lost);
        f.project->flownArrays.remove(QStringLiteral("Lost"));
        QList<QelFrontRearCenter *> kept = {new QelFrontRearCenter()};
        object->SetSpeakerFaceData(kept);
        for (Rebuild kind : {Rebuild::Flown, Rebuild::Single, Rebuild::GroundStack}) {
            Run(object, kind);
            QCOMPARE(object->GetSpeakerFaceData(), kept);
            QVERIFY(!object->GetMathModel());
        }
        QelSystemObject *microphone = f.AddMicrophone(QStringLiteral("Mic"), nullptr, 0.0f, 0.0f, 0.0f);
        for (Rebuild kind : {Rebuild::Flown, Rebuild::Single, Rebuild::GroundStack}) {
            Run(microphone, kind);
            QVERIFY(!microphone->GetMathModel());
        }
        delete lost;
    }
};

QTEST_GUILESS_MAIN(TestSystemObjectRebuilds)
#include "tst_system_object_rebuilds.moc"
