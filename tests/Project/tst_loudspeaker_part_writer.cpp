// The loudspeaker part's writer: a scene of every system kind against
// hand-written golden parts in two distance units (a rear reference point
// through the object's transform, a point source anchored at the rear
// mid-point, a single loudspeaker at an anchor point of its model, a
// gradient column with its channels rewritten, texts escaped, a layer that
// is gone, and objects that are no loudspeaker system left out), the unit
// factor, the gradient channel rewrite for every column size, systems
// without cabinets, and failed writes.
#include "tests/Project/GoldenPart.h"
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Systems/SpeakerDataFixture.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "Application/QelUnitManager.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelLoudspeakerXMLParser.h"
#include "SpeakerData/QelProductNames.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <vtkNew.h>
#include <vtkTransform.h>

#include <memory>

namespace {

// A file that cannot be opened gives an empty array rather than an error, so a part that was never
// written shows up in the callers as a failed comparison or a failed setContent.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The models list sets the number of cabinets. The other lists may be shorter, because value(i)
// past the end yields an empty string or false: an empty channels list gives every cabinet an
// empty output channel. The elements are raw pointers handed on to a record's constructor and are
// not deleted here.
QList<QelSystemLoudSpeakerElement *> cabinetsLoudspeakerPartWriter(const QStringList &models, const QStringList &splays,
                                              const QList<bool> &lines, const QString &processor,
                                              const QStringList &channels)
{
    QList<QelSystemLoudSpeakerElement *> out;
    for (int i = 0; i < models.size(); ++i)
        out << new QelSystemLoudSpeakerElement(models[i], splays.value(i), lines.value(i), processor,
                                               channels.value(i));
    return out;
}

// Takes the angles as roll, tilt, toe, while the anchor's constructor is given tilt, toe, roll.
// All are plain doubles, so the compiler will not notice a swap; keep the reordering in the call
// below when either list changes.
QelSystemLoudSpeakerAnchor *anchor(const QString &name, double x, double y, double z, double roll, double tilt,
                                   double toe, bool centreLine, bool solo, int anchorPoint)
{
    auto *a = new QelSystemLoudSpeakerAnchor(name, QStringLiteral("System"), x, y, z, tilt, toe, roll, centreLine,
                                             solo, QEL_FOS_STANDARD_5_1, QEL_PICKUP_POINTS_2);
    // The anchor point is passed as a plain int and cast without a range check, so callers must
    // use values the enum knows. The scene relies on 0, 2, 5, 11 and 16.
    a->setAnchorPoint(static_cast<QelAnchorPoints>(anchorPoint));
    return a;
}

// Fills the three totals on the record's anchor. Systems that are not passed through here keep
// whatever the anchor starts with, so the golden scene holds both kinds.
void totals(QelSystemLoudSpeakerArray *record, double a, double b, double c)
{
    record->getAnchor()->setecTotal_100(a);
    record->getAnchor()->setEcTotal_115(b);
    record->getAnchor()->setEcTotal_230(c);
}

// The degree sign is written as an escape so the splay strings do not depend on the encoding of
// this source file.
const QString DEGREELoudspeakerPartWriter = QStringLiteral("\u00B0");

} // namespace

// Each test builds records, turns them into scene objects with Show, saves the fixture's project
// to Path and reads the file back. Golden tests compare the raw bytes, which pins layout and order
// too; the others parse the XML and look at single elements, so they survive a change of
// formatting.
class TestLoudspeakerPartWriter : public QObject
{
    Q_OBJECT

    std::unique_ptr<SystemObjectFixture> f;
    // One folder serves the whole run, so a part saved by one test is still there when the next
    // one saves to the same Path. Tests must therefore check the result of SaveXMLFile before
    // reading, or they could read an older part.
    QTemporaryDir dir;

    QString Path() const { return dir.filePath(QStringLiteral("loudspeaker.xml")); }

    // A bare scene object showing the record, on the layer, filed as the
    // project files inserted systems.
    QelSystemObject *Show(QelSystemLoudSpeakerArray *record, QEL_SPEAKER_TYPE type, QelLayer *layer,
                          const QString &guid, bool grouped = false, bool kol = false)
    {
        // The anchor's name also becomes the object's name and its key in the project, so names
        // within one scene should differ. The gradient system is later fetched again by its key
        // "Cardioid".
        const QString name = record->getAnchor()->getName();
        auto *object = new QelSystemObject();
        object->SetName(name);
        object->setSpeakerType(type);
        object->setIsKOL(kol);
        object->SetObjectID(guid);
        object->SetIsGrouped(grouped);
        // The link is made in both directions: the object reaches its record through GetLsArray,
        // and the record is told which object shows it. Connecting only one side would leave the
        // other without its partner.
        object->ConnectToLsArray(record);
        record->ConnectToModel(object);
        // The object is told its layer and the layer is told of the object; these are two separate
        // steps, and neither call here stands in for the other.
        object->SetLayer(layer);
        layer->InsertObject(object);
        f->project->loudspeakerObjects.insert(name, object);
        return object;
    }

    // The scene the golden parts describe, every kind once (the column as a
    // single loudspeaker of its own), with a microphone, a venue object and
    // a loudspeaker group between them.
    void BuildGoldenScene()
    {
        QelLayerManager *layers = f->project->layerManager;
        layers->ChangeLayerName(f->first, "Stage");
        layers->ChangeLayerName(f->second, "Delay");
        // The anchors are given layer GUIDs, not names, so the renaming above does not affect the
        // link between a system and its layer.
        const QString stage = f->first->GetGUID(), delay = f->second->GetGUID();

        // A failing QVERIFY returns from this helper only. The calling test is marked as failed
        // but carries on with a half-built scene, so the first message reported is the one to look
        // at.
        QVERIFY(LoadDataOnly(QStringLiteral("Cabinet A")));
        // Depth is held in millimetres while the scene is in metres: 500.0 moves the reference
        // point from x 0.1 to 0.6. Turned by 90 degrees, (0.6, 0.2, 0.3) becomes (-0.2, 0.6, 0.3),
        // and the move by (1, 2, 3) gives the position noted further down.
        PhysicalData(QStringLiteral("Cabinet A"))->depth = 500.0;
        QVERIFY(LoadDataOnly(QStringLiteral("Cabinet D")));
        LoudSpeakerData *d = PhysicalData(QStringLiteral("Cabinet D"));
        // Millimetres again: (0.3, 0.1, 0.05) less (0.1, -0.05, 0.02) gives the single
        // loudspeaker's (0.2, 0.15, 0.03). The second point has quite different values, so a
        // writer that took the wrong one would give a visibly wrong position.
        const double point5[3] = {100.0, -50.0, 20.0}, point2[3] = {-7.0, -8.0, -9.0};
        for (int k = 0; k < 3; ++k) {
            d->lapFcb[k] = point5[k];
            d->lapFct[k] = point2[k];
        }

        // Rear-referenced: the front reference point, one cabinet depth
        // ahead of (0.1, 0.2, 0.3), turned 90 degrees about z and moved by
        // (1, 2, 3): (0.8, 2.6, 3.3).
        auto *flown = new QelFlownLoudSpeakerArray(
            anchor(QStringLiteral("Main L"), 1.5, -2.25, 6.0, 0.25, -3.5, 12.0, true, false, 11),
            new QelFlownLoudSpeakerAnchor(false, -7.5, stage),
            cabinetsLoudspeakerPartWriter({"Cabinet A", "Cabinet A"}, {"0" + DEGREELoudspeakerPartWriter, "2.5" + DEGREELoudspeakerPartWriter}, {true, false}, "P1",
                     {"Output Channel 1", "Output Channel 2"}),
            {{"Cabinet A", 2}});
        totals(flown, 1.25, 2.5, 1e6);
        QelSystemObject *o = Show(flown, QEL_SPEAKER_FLOWN, f->first, "{11111111-1111-1111-1111-111111111111}", true);
        double reference[3] = {0.1, 0.2, 0.3};
        o->SetReferencePoint(reference);
        vtkNew<vtkTransform> turn;
        // A vtkTransform premultiplies by default, so the call made last acts on the point first:
        // it is turned, then moved. With the two calls swapped, (0.6, 0.2, 0.3) would end at
        // (-2.2, 1.6, 3.3) instead.
        turn->Translate(1.0, 2.0, 3.0);
        turn->RotateZ(90.0);
        o->SetTransform(turn, false);

        f->AddMicrophone(QStringLiteral("Mic 1"), nullptr, 1.0f, 2.0f, 3.0f);

        auto *ground = new QelGroundLoudSpeakerArray(
            anchor(QStringLiteral("Sub Stack"), -4.0, 0.0, 0.0, 0.0, 0.0, 0.0, false, true, 0),
            new QelGroundLoudSpeakerAnchor(true, 5.0, delay),
            cabinetsLoudspeakerPartWriter({"Cabinet B"}, {"0" + DEGREELoudspeakerPartWriter}, {false}, QString(), {QString()}), {{"Cabinet B", 1}});
        o = Show(ground, QEL_SPEAKER_GROUND_STACKED, f->second, "{22222222-2222-2222-2222-222222222222}");
        // The only hidden system in the scene; it has to appear in the part all the same.
        o->SetVisible(false);

        f->first->InsertObject(new TestCuboid(QVector3D(1, 1, 1), QStringLiteral("Wall")));

        // Rear mid-point of a point source: only x moves, by the reference's x.
        auto *fan = new QelPointSourceLoudSpeakerArray(
            anchor(QStringLiteral("Fill"), 2.0, 3.0, 1.0, 0.0, 0.0, -45.0, true, true, 16),
            new QelPointSourceLoudSpeakerAnchor(false, 10.0, stage, QStringLiteral("Cabinet C (2)")),
            cabinetsLoudspeakerPartWriter({"Cabinet C", "Cabinet C", "Cabinet C"}, {"5" + DEGREELoudspeakerPartWriter, "5" + DEGREELoudspeakerPartWriter, "5" + DEGREELoudspeakerPartWriter},
                     {true, false, true}, "P1", {"Output Channel 3", "Output Channel 4", "Output Channel 5"}),
            {{"Cabinet C", 3}});
        // The index counts from zero and the name given to the anchor above counts from one: index
        // 1 goes with "Cabinet C (2)".
        fan->getAnchor()->setSpeakerIndex(1);
        totals(fan, 0.5, 0.5, 0.5);
        o = Show(fan, QEL_SPEAKER_POINT_SOURCE, f->first, "{33333333-3333-3333-3333-333333333333}");
        // Three different values, so that using y or z in place of x, or moving more than one
        // coordinate, changes the written position.
        double fanReference[3] = {0.25, 0.5, 0.75};
        o->SetReferencePoint(fanReference);
        o->SetTransform(turn, false);

        // Its name holds characters that XML must escape, and its anchor names a layer GUID that
        // no layer has, although the object itself sits on the first layer. Its channels list is
        // empty, so both cabinets start with an empty output channel.
        auto *cluster = new QelNPointSourceLoudSpeakerArray(
            anchor(QStringLiteral("Cluster <A&B>"), 0.0, -1.0, 2.5, 0.0, 0.0, 0.0, false, false, 0),
            new QelNPointSourceLoudSpeakerAnchor(true, 0.0, QStringLiteral("{gone}"), QString()),
            cabinetsLoudspeakerPartWriter({"Cabinet C", "Cabinet C"}, {QString(), QString()}, {false, false}, QString(), {}),
            {{"Cabinet C", 2}});
        cluster->getAnchor()->setSpeakerIndex(2);
        Show(cluster, QEL_SPEAKER_N_POINT_SOURCE, f->first, "{44444444-4444-4444-4444-444444444444}");

        // Put on the layer only and not into the project's loudspeakerObjects, unlike the systems
        // that go through Show.
        f->first->InsertObject(new TestObject(QEL_GROUPED_SYSTEM_OBJECT, QStringLiteral("Group 1")));

        // At anchor point 5 of its model: the cabinet's origin, the
        // reference point less that point, (0.2, 0.15, 0.03).
        auto *single = new QelIndividualLoudSpeakerArray(
            anchor(QStringLiteral("Front Fill"), 0.5, 0.5, 0.5, 0.0, -10.0, 30.0, true, true, 5),
            new QelIndividualLoudSpeakerAnchor(true, stage),
            cabinetsLoudspeakerPartWriter({"Cabinet D"}, {QString()}, {true}, "P1", {"Output Channel 6"}), {{"Cabinet D", 1}});
        totals(single, 0.125, 0.25, 0.375);
        o = Show(single, QEL_SPEAKER_SINGLE, f->first, "{55555555-5555-5555-5555-555555555555}", true);
        double singleReference[3] = {0.3, 0.1, 0.05};
        o->SetReferencePoint(singleReference);

        // A model without physical data: the anchor as held.
        auto *column = new QelKolLoudSpeakerArray(
            anchor(QStringLiteral("Column"), 3.0, 0.0, 4.0, 0.0, 0.0, 0.0, false, true, 2),
            new QelKolLoudSpeakerAnchor(false, stage),
            cabinetsLoudspeakerPartWriter({QelProductNames::KOL32}, {QString()}, {false}, "KOL Proc", {"Output Channel 7"}),
            {{QelProductNames::KOL32, 1}});
        // The column has the same speaker type as the single loudspeaker above. Only the KOL flag
        // and the class of its record tell the two apart.
        Show(column, QEL_SPEAKER_SINGLE, f->first, "{66666666-6666-6666-6666-666666666666}", false, true);

        // The frame comes first and already has its channel here, as has the first cabinet. The
        // loop therefore adds a channel only from i = 2 on, which keeps all four lists at seven
        // entries.
        QStringList models{"Frame G"}, splays{"00"}, channels{"Frame Ch", "Output Channel 1"};
        QList<bool> lines{false};
        for (int i = 1; i < 7; ++i) {
            models << "Cabinet E";
            splays << "0" + DEGREELoudspeakerPartWriter;
            lines << true;
            if (i > 1)
                channels << "Spare";
        }
        auto *gradient = new QelGradientLoudSpeakerArray(
            anchor(QStringLiteral("Cardioid"), 6.0, 0.0, 0.0, 0.0, 0.0, 180.0, true, true, 0),
            new QelGradientLoudSpeakerAnchor(true, true, delay), cabinetsLoudspeakerPartWriter(models, splays, lines, "P2", channels),
            {{"Frame G", 1}, {"Cabinet E", 6}});
        gradient->setRearIsCenterLine(false);
        gradient->setQuantity(QStringLiteral("Quantity 6"));
        gradient->setRearProcessorName(QStringLiteral("P2"));
        // Replaces "Spare" at the rear places when the part is saved. No "Spare" may be left
        // afterwards, neither in the file nor in the record.
        gradient->setRearOutputChannel(QStringLiteral("Output Channel 2"));
        totals(gradient, 2.0, 4.0, 8.0);
        Show(gradient, QEL_SPEAKER_GRADIENT, f->second, "{77777777-7777-7777-7777-777777777777}");
    }

private slots:
    void init() { f.reset(new SystemObjectFixture); }
    // Qt Test runs this after each test function and data row, failed ones included. The current
    // unit is global state, so without the reset a row in feet would decide how the next test's
    // positions are written.
    void cleanup()
    {
        // The fixture goes first, so its scene is released before the shared object manager is
        // deleted.
        f.reset();
        QelUnitManager::ResetToDefaults();
        QelSystemObjectManager::DeleteSystemObjectManagerInstance();
    }

    void projectWithoutSystems()
    {
        f->AddMicrophone(QStringLiteral("Mic 1"), nullptr, 0.0f, 0.0f, 0.0f);
        QVERIFY(QelLoudspeakerXMLParser().SaveXMLFile(*f->project, Path()));
        QCOMPARE(readAll(Path()), golden("loudspeaker-empty.xml"));
    }

    void everyKindAsTheGoldenPart_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("golden");
        QTest::newRow("metres") << 2 << "loudspeaker-metres.xml";
        QTest::newRow("millimetres") << 0 << "loudspeaker-millimetres.xml";
    }
    void everyKindAsTheGoldenPart()
    {
        QFETCH(int, unit);
        QFETCH(QString, golden);
        BuildGoldenScene();
        // Set only after the scene is built, so both rows save the same scene and differ only in
        // the unit in force while writing.
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
        QString error;
        QVERIFY(QelLoudspeakerXMLParser().SaveXMLFile(*f->project, Path(), &error));
        QVERIFY(error.isEmpty());
        const QByteArray written = readAll(Path());
        // The fetched column hides the helper function of the same name, hence the leading colons.
        const QByteArray expected = ::golden(golden.toLatin1().constData());
        // Going line by line names the first line that differs instead of dumping two whole files.
        // If all shared lines agree, one file must be longer than the other, so the size
        // comparison at the end is bound to fail and the mismatch cannot slip through.
        if (written != expected) {
            const QList<QByteArray> a = written.split('\n'), b = expected.split('\n');
            for (int i = 0; i < qMin(a.size(), b.size()); ++i)
                QVERIFY2(a[i] == b[i], qPrintable(QStringLiteral("line %1: %2 instead of %3")
                                                     .arg(i + 1)
                                                     .arg(QString::fromUtf8(a[i]), QString::fromUtf8(b[i]))));
            QCOMPARE(a.size(), b.size());
        }
        // The gradient cabinets keep the channels of their places.
        QStringList kept;
        // Read from the scene's own record, not from the file: saving rewrites the channels in
        // memory as well, and later users of the record see the new ones.
        for (QelSystemLoudSpeakerElement *e : QelSystemObject::FromObject(f->project->loudspeakerObjects.value("Cardioid"))->GetLsArray()
                                                  ->getLsSystemelement())
            kept << e->getOutputChannel();
        QCOMPARE(kept, QStringList({"Frame Ch", "Output Channel 1", "Output Channel 2", "Output Channel 1",
                                    "Output Channel 1", "Output Channel 2", "Output Channel 1"}));
    }

    void positionInTheCurrentUnit_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("x");
        // Each row is the same 1.5 metres, for example 1.5 / 0.0254 = 59.0551 inches and 1.5 /
        // 0.3048 = 4.92126 feet. The expected texts carry at most six significant digits and no
        // trailing zeros.
        QTest::newRow("millimetres") << 0 << "1500";
        QTest::newRow("centimetres") << 1 << "150";
        QTest::newRow("metres") << 2 << "1.5";
        QTest::newRow("inches") << 4 << "59.0551";
        QTest::newRow("feet") << 5 << "4.92126";
    }
    void positionInTheCurrentUnit()
    {
        QFETCH(int, unit);
        QFETCH(QString, x);
        auto *single = new QelIndividualLoudSpeakerArray(
            anchor(QStringLiteral("Solo"), 1.5, 0.0, 0.0, 0.0, 0.0, 0.0, false, true, 0),
            new QelIndividualLoudSpeakerAnchor(false, f->first->GetGUID()),
            cabinetsLoudspeakerPartWriter({"Cabinet D"}, {QString()}, {false}, QString(), {QString()}), {{"Cabinet D", 1}});
        Show(single, QEL_SPEAKER_SINGLE, f->first, QStringLiteral("{88888888-8888-8888-8888-888888888888}"));
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
        QVERIFY(QelLoudspeakerXMLParser().SaveXMLFile(*f->project, Path()));
        QDomDocument document;
        QVERIFY(document.setContent(readAll(Path())));
        // If the element were missing, the null element's text would be empty and the comparisons
        // below would fail, so no separate check is needed.
        const QDomElement system = document.documentElement().firstChildElement("IndividualLS");
        QCOMPARE(system.firstChildElement("X").text(), x);
        QCOMPARE(system.firstChildElement("Y").text(), QStringLiteral("0"));
    }

    // The place of each cabinet of a gradient column, as the part's rule
    // gives it: K keeps its channel, F takes cabinet 1's, R the rear one.
    void gradientChannelsByPlace_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("frame alone") << "K";
        QTest::newRow("2") << "KF";
        QTest::newRow("5") << "KFRFR";
        // In this row and those for 10, 13 and 16 the rear channel falls on every third place from
        // index 2, here 2 and 5. In the rows for 5 and 8 it falls on every second one, so 8 has it
        // at 2, 4 and 6.
        QTest::newRow("7: one place skipped") << "KFRFFRF";
        QTest::newRow("8") << "KFRFRFRF";
        QTest::newRow("10: two skipped") << "KFRFFRFFRF";
        QTest::newRow("13: three skipped") << "KFRFFRFFRFFRF";
        QTest::newRow("16: four skipped") << "KFRFFRFFRFFRFFRF";
    }
    void gradientChannelsByPlace()
    {
        QFETCH(QString, pattern);
        QStringList models, splays, channels;
        // Each cabinet starts with a channel of its own, so a written name shows exactly which
        // cabinet it came from.
        for (int i = 0; i < pattern.size(); ++i) {
            models << (i == 0 ? "Frame G" : "Cabinet E");
            splays << "0" + DEGREELoudspeakerPartWriter;
            channels << QStringLiteral("Own %1").arg(i);
        }
        auto *gradient = new QelGradientLoudSpeakerArray(
            anchor(QStringLiteral("Cardioid"), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, false, true, 0),
            new QelGradientLoudSpeakerAnchor(true, false, f->first->GetGUID()),
            cabinetsLoudspeakerPartWriter(models, splays, {}, QString(), channels), {});
        gradient->setRearOutputChannel(QStringLiteral("Rear"));
        Show(gradient, QEL_SPEAKER_GRADIENT, f->first, QStringLiteral("{99999999-9999-9999-9999-999999999999}"));
        QVERIFY(QelLoudspeakerXMLParser().SaveXMLFile(*f->project, Path()));

        // KFRFR, for instance, expects Own 0, Own 1, Rear, Own 1, Rear.
        QStringList expected;
        for (int i = 0; i < pattern.size(); ++i)
            expected << (pattern[i] == 'K' ? QStringLiteral("Own %1").arg(i)
                                           : pattern[i] == 'F' ? QStringLiteral("Own 1") : QStringLiteral("Rear"));
        QDomDocument document;
        QVERIFY(document.setContent(readAll(Path())));
        QStringList written, kept;
        // The project holds a single system, so the first child of the root is the gradient one.
        // Should it be missing, the loop collects nothing and the comparison fails.
        for (QDomElement e = document.documentElement().firstChildElement().firstChildElement("GradientLSElement");
             !e.isNull(); e = e.nextSiblingElement("GradientLSElement"))
            written << e.firstChildElement("OutputChannelName").text();
        for (QelSystemLoudSpeakerElement *e : gradient->getLsSystemelement())
            kept << e->getOutputChannel();
        QCOMPARE(written, expected);
        // The record must agree with the file, as the save changes the cabinets themselves.
        QCOMPARE(kept, expected);
    }

    // Without cabinets (or without data for the first one) a rear-referenced
    // system keeps the anchor position, as it has no cabinet depth; a point
    // source hung from its rear mid-point needs none and still moves by its
    // reference point's x.
    void systemWithoutCabinets_data()
    {
        // The kind travels as an int, which needs no metatype registration, and is cast back when
        // the object is shown.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("position");
        QTest::newRow("flown, rear") << int(QEL_SPEAKER_FLOWN) << "1,2,3";
        QTest::newRow("point source, rear mid-point") << int(QEL_SPEAKER_POINT_SOURCE) << "0.5,2,3";
    }
    void systemWithoutCabinets()
    {
        QFETCH(int, kind);
        QFETCH(QString, position);
        QelSystemLoudSpeakerArray *record = nullptr;
        if (kind == QEL_SPEAKER_FLOWN)
            record = new QelFlownLoudSpeakerArray(anchor("Empty", 1.0, 2.0, 3.0, 0, 0, 0, false, true, 0),
                                                  new QelFlownLoudSpeakerAnchor(false, 0.0, QString()), {}, {});
        else
            record = new QelPointSourceLoudSpeakerArray(anchor("Empty", 1.0, 2.0, 3.0, 0, 0, 0, false, true, 16),
                                                        new QelPointSourceLoudSpeakerAnchor(false, 0.0, QString(),
                                                                                            QString()),
                                                        {}, {});
        QelSystemObject *o = Show(record, QEL_SPEAKER_TYPE(kind), f->first, "{12121212-1212-1212-1212-121212121212}");
        // Reaches the result only for the point source, whose x becomes 1.0 - 0.5 = 0.5. The flown
        // system has no depth to work with and stays at 1,2,3.
        double reference[3] = {0.5, 0.5, 0.5};
        o->SetReferencePoint(reference);
        QVERIFY(QelLoudspeakerXMLParser().SaveXMLFile(*f->project, Path()));
        QDomDocument document;
        QVERIFY(document.setContent(readAll(Path())));
        const QDomElement system = document.documentElement().firstChildElement();
        QCOMPARE(system.firstChildElement("X").text() + ',' + system.firstChildElement("Y").text() + ',' +
                     system.firstChildElement("Z").text(),
                 position);
        // Both cabinet tags are checked for either kind, so no placeholder element may be written
        // for an empty system.
        QVERIFY(system.firstChildElement("FlownLSElement").isNull());
        QVERIFY(system.firstChildElement("PointSourceLSElement").isNull());
    }

    void unwritableFileLeavesThePreviousOne()
    {
        BuildGoldenScene();
        // The folder is deliberately never created: the save must fail, fill in the error text and
        // not create the path itself.
        const QString blocked = dir.filePath(QStringLiteral("no-such-folder/loudspeaker.xml"));
        QString error;
        QVERIFY(!QelLoudspeakerXMLParser().SaveXMLFile(*f->project, blocked, &error));
        QVERIFY(error.startsWith(QStringLiteral("Error: Cannot write ")));
        QVERIFY(!QFile::exists(blocked));

        // A folder in the file's place: nothing is written over it.
        const QString folder = dir.filePath(QStringLiteral("taken"));
        // The path exists but is a folder, so it cannot be opened as a file. The error string
        // still holds the earlier message, which is why only the return value and the folder are
        // checked here.
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!QelLoudspeakerXMLParser().SaveXMLFile(*f->project, folder, &error));
        QVERIFY(QFileInfo(folder).isDir());
    }
};

// Runs without a GUI application object, so the tests need no display. The moc include after it is
// needed because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLoudspeakerPartWriter)
#include "tst_loudspeaker_part_writer.moc"
