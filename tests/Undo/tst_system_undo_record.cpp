// The loudspeaker part of an undo record, taken from real scene objects of
// every system kind: the copy of the inventory record (anchor, typed anchor,
// cabinets, count map) and its independence from the live system, the
// anchor position with and without the rear and pick-up corrections, the
// rotation sources, the splay entries and their sign rules, and a second
// recording into the same record.
#include "tests/Systems/CabinetChainFixture.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "Graphics/QelPrimitiveProperties.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelObjectProperties.h"

#include <QTest>

#include <vtkNew.h>
#include <vtkTransform.h>

#include <memory>

#ifndef KELD_TEST_METATYPE_SYSTEMKIND
#define KELD_TEST_METATYPE_SYSTEMKIND
// QTest needs the metatype for the SystemKind data columns and for QFETCH. The declaration
// specialises a template, so a second one in the same translation unit would not compile; the
// guard macro lets several test sources or headers carry it.
Q_DECLARE_METATYPE(SystemKind)
#endif

namespace {

QString Degrees(double v)
{
    return QString::number(v) + QChar(0x00B0);
}

// The array copy the record holds, whichever field it is in; fails the
// comparison when more than one is set.
QelSystemLoudSpeakerArray *TheCopy(const QelObjectProperties &r, int *count)
{
    // The typed pointers are brought to their common base here, so that one loop can look at all
    // of them whatever kind was recorded.
    const QList<QelSystemLoudSpeakerArray *> all = {r.flownArray,      r.groundStackedArray, r.pointSourceArray,
                                                    r.nPointSourceArray, r.individualArray,  r.kolArray,
                                                    r.gradientArray};
    // Nothing is checked in here. The caller compares the count with 1; with several fields set
    // the last one in the list is returned, and with none set the result is null and the count 0.
    QelSystemLoudSpeakerArray *found = nullptr;
    *count = 0;
    for (QelSystemLoudSpeakerArray *a : all) {
        if (a) {
            found = a;
            ++*count;
        }
    }
    return found;
}

// Names the field a given kind has to end up in. Compared with the result of TheCopy, it shows
// that the copy is not merely present but sits in the field of its own kind.
QelSystemLoudSpeakerArray *FieldOf(const QelObjectProperties &r, SystemKind kind)
{
    switch (kind) {
    case SystemKind::Flown: return r.flownArray;
    case SystemKind::GroundStacked: return r.groundStackedArray;
    case SystemKind::PointSource: return r.pointSourceArray;
    case SystemKind::NPointSource: return r.nPointSourceArray;
    case SystemKind::Single: return r.individualArray;
    case SystemKind::Column: return r.kolArray;
    case SystemKind::Gradient: return r.gradientArray;
    }
    // Reached only for a value outside the enumerators; a null then compares unequal to a real
    // copy.
    return nullptr;
}

// Typed-anchor values of a record as one comparable text.
QString TypedAnchorText(QelSystemLoudSpeakerArray *record)
{
    // The record is known only by its base class, so the cast finds out which typed anchor it has.
    // The leading word of each text keeps two records of different kinds from comparing equal when
    // their values happen to agree.
    if (auto *r = dynamic_cast<QelFlownLoudSpeakerArray *>(record)) {
        auto *a = r->getFlownAnchor();
        return QStringLiteral("flown %1 %2 %3").arg(a->getIsFront()).arg(a->getBottomBoxAngle()).arg(a->getCurrLayerGUID());
    }
    if (auto *r = dynamic_cast<QelGroundLoudSpeakerArray *>(record)) {
        auto *a = r->getGroundAnchor();
        return QStringLiteral("ground %1 %2 %3").arg(a->getIsFront()).arg(a->getTopBoxAngle()).arg(a->getCurrLayerGUID());
    }
    if (auto *r = dynamic_cast<QelPointSourceLoudSpeakerArray *>(record)) {
        auto *a = r->getPointSourceAnchor();
        // The layer GUID and the reference name go in through one arg call, which fills both
        // places in a single pass. A percent sign inside the first text is therefore not taken for
        // a place of the second.
        return QStringLiteral("ps %1 %2 %3 %4")
            .arg(a->getIsFront())
            .arg(a->getTopSplayAngle())
            .arg(a->getCurrLayerGUID(), a->getReferenceLs());
    }
    if (auto *r = dynamic_cast<QelNPointSourceLoudSpeakerArray *>(record)) {
        auto *a = r->getNPointSourceAnchor();
        return QStringLiteral("nps %1 %2 %3 %4")
            .arg(a->getIsFront())
            .arg(a->getTopSplayAngle())
            .arg(a->getCurrLayerGUID(), a->getReferenceLs());
    }
    // Column and single anchors are compared by their inverted flag; no front flag is read from
    // them.
    if (auto *r = dynamic_cast<QelKolLoudSpeakerArray *>(record))
        return QStringLiteral("kol %1 %2").arg(r->getKolAnchor()->getIsInverted()).arg(r->getKolAnchor()->getCurrLayerGUID());
    if (auto *r = dynamic_cast<QelIndividualLoudSpeakerArray *>(record))
        return QStringLiteral("single %1 %2")
            .arg(r->getIndividualAnchor()->getIsInverted())
            .arg(r->getIndividualAnchor()->getCurrLayerGUID());
    // The values after the bar belong to the gradient array itself and not to its anchor, so a
    // copy that took over just the anchor would differ here.
    if (auto *r = dynamic_cast<QelGradientLoudSpeakerArray *>(record))
        return QStringLiteral("gradient %1 %2 %3 | %4 %5 %6 %7")
            .arg(r->getGradientAnchor()->getIsFront())
            .arg(r->getGradientAnchor()->getIsNormal())
            .arg(r->getGradientAnchor()->getCurrLayerGUID())
            .arg(r->getQuantity(), r->getRearProcessorName(), r->getRearOutputChannel())
            .arg(r->getRearIsCenterLine());
    // A null record also ends here, because a dynamic cast of null gives null. Two empty texts
    // compare equal, so the callers need a record of a kind handled above for the comparison to
    // mean something.
    return QString();
}

// Sets every typed-anchor value of a fixture record away from its default.
void SetTypedAnchor(QelSystemLoudSpeakerArray *record)
{
    // The front flag is left alone here and has its own helper. A system facing rear is recorded
    // at a corrected position, and copyOfEveryKind could then no longer compare the recorded x, y
    // and z directly with the live ones.
    if (auto *r = dynamic_cast<QelFlownLoudSpeakerArray *>(record))
        r->getFlownAnchor()->setBottomBoxAngle(-7.5);
    if (auto *r = dynamic_cast<QelGroundLoudSpeakerArray *>(record))
        r->getGroundAnchor()->setTopBoxAngle(4.25);
    if (auto *r = dynamic_cast<QelPointSourceLoudSpeakerArray *>(record)) {
        r->getPointSourceAnchor()->setTopSplayAngle(12.0);
        r->getPointSourceAnchor()->setReferenceLs(QStringLiteral("Cabinet 2"));
    }
    if (auto *r = dynamic_cast<QelNPointSourceLoudSpeakerArray *>(record)) {
        r->getNPointSourceAnchor()->setTopSplayAngle(-3.0);
        r->getNPointSourceAnchor()->setReferenceLs(QStringLiteral("Cabinet 1"));
    }
    if (auto *r = dynamic_cast<QelKolLoudSpeakerArray *>(record))
        r->getKolAnchor()->setIsInverted(true);
    if (auto *r = dynamic_cast<QelIndividualLoudSpeakerArray *>(record))
        r->getIndividualAnchor()->setIsInverted(true);
    // For this kind the flag to change is the normal one, together with the rear channel values
    // kept in the array.
    if (auto *r = dynamic_cast<QelGradientLoudSpeakerArray *>(record)) {
        r->getGradientAnchor()->setIsNormal(false);
        r->setQuantity(QStringLiteral("Quantity 4"));
        r->setRearProcessorName(QStringLiteral("Amp B"));
        r->setRearOutputChannel(QStringLiteral("Out 3"));
        r->setRearIsCenterLine(true);
    }
}

// Sets the facing on the kinds that have a front flag. Column and single have no branch, so the
// call leaves them as they are; the anchorPosition rows for those kinds give the same result
// whichever value they pass.
void SetFront(QelSystemLoudSpeakerArray *record, bool front)
{
    if (auto *r = dynamic_cast<QelFlownLoudSpeakerArray *>(record))
        r->getFlownAnchor()->setIsFront(front);
    if (auto *r = dynamic_cast<QelGroundLoudSpeakerArray *>(record))
        r->getGroundAnchor()->setIsFront(front);
    if (auto *r = dynamic_cast<QelPointSourceLoudSpeakerArray *>(record))
        r->getPointSourceAnchor()->setIsFront(front);
    if (auto *r = dynamic_cast<QelNPointSourceLoudSpeakerArray *>(record))
        r->getNPointSourceAnchor()->setIsFront(front);
    if (auto *r = dynamic_cast<QelGradientLoudSpeakerArray *>(record))
        r->getGradientAnchor()->setIsFront(front);
}

// Puts the anchor values shared by the kinds into one text, so that a single comparison covers
// them and a failure shows both sides. The kind text and the rigging data are not part of it and
// are compared separately. Doubles appear with six significant digits, so test values should
// differ within that range.
QString AnchorText(const QelSystemLoudSpeakerAnchor *a)
{
    // The two halves are filled in before they are joined, since arg binds tighter than the plus
    // sign; that is why the places in the second half start at 1 again. The enum values are cast
    // to int to be printed as numbers.
    return QStringLiteral("%1|%2 %3 %4|%5 %6 %7|%8 %9")
        .arg(a->getName())
        .arg(a->getX())
        .arg(a->getY())
        .arg(a->getZ())
        .arg(a->getTiltAngle())
        .arg(a->getToeAngle())
        .arg(a->getRollAngle())
        .arg(a->getIsCenterLine())
        .arg(a->getIsSoloed())
        + QStringLiteral("|%1 %2|%3 %4 %5|%6 %7")
              .arg(int(a->getFactorofSafety()))
              .arg(int(a->getPickUpPoint()))
              .arg(a->getecTotal_100())
              .arg(a->getEcTotal_115())
              .arg(a->getEcTotal_230())
              .arg(int(a->getAnchorPoint()))
              .arg(a->getSpeakerIndex());
}

// Gives one row per cabinet in list order, so a missing cabinet, an extra one or two in the wrong
// order all change the text, as does any changed value in a row.
QString CabinetsText(QelSystemLoudSpeakerArray *record)
{
    QStringList rows;
    for (QelSystemLoudSpeakerElement *e : record->getLsSystemelement())
        rows << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(e->getModel(), e->getSplayAngle())
                    .arg(e->getIsCenterLine())
                    .arg(e->getProcessorName(), e->getOutputChannel());
    return rows.join(QLatin1Char(';'));
}

// Rigging results with every per-cabinet list filled, the factor-of-safety
// verdicts included.
QelRiggingData SampleRigging()
{
    // Each call builds a new value, so the expected data used in a comparison cannot have been
    // changed through the live anchor. The lists have two entries, matching the two cabinets of
    // copyOfEveryKind, and the factor-of-safety numbers all differ so that swapped entries would
    // show.
    QelRiggingData d;
    d.totalWeight = 123.5;
    d.arraySpan = 2.5;
    d.individualModelWeight = {40.0, 41.5};
    d.elementAngleOverall = {-2.0, -5.0};
    d.elementFOS = {QVector2D(9.0, 8.0), QVector2D(7.0, 6.0)};
    d.elementFOSOverall = {QVector2D(5.5, 4.5), QVector2D(3.5, 2.5)};
    return d;
}

} // namespace

// Each test builds its own scene fixture and records from it with RecordSystemObject. What the
// tests share is the rig constraints, the model data and the two model names found once in
// initTestCase.
class TestSystemUndoRecord : public QObject
{
    Q_OBJECT

    QString plain;
    // The grid model is the counterpart of the plain one: its cabinets get a splay entry of 0,
    // whatever their splay text says.
    QString grid;

    // A loudspeaker object of the kind with plain cabinets of the given splay
    // values (model data loaded with a depth of 500 mm).
    QelSystemObject *AddPlain(SystemObjectFixture &f, SystemKind kind, const QList<double> &splays,
                              QelSystemLoudSpeakerArray **record, const QString &name = QStringLiteral("System"))
    {
        // Cabinets hold their splay as text, so the numbers are converted first. The number of
        // values also sets the number of cabinets.
        QStringList texts;
        for (double s : splays)
            texts << Degrees(s);
        // The inventory record comes back through the pointer, which must not be null, because the
        // loop below reads it and the tests edit the live system through it.
        QelSystemObject *object = f.AddSystem(kind, name, record, texts);
        // Gives the cabinets a model whose data is loaded. The rear and pick-up corrections and
        // the non-zero splay entries depend on that data; tests that need another model replace it
        // afterwards.
        for (QelSystemLoudSpeakerElement *e : (*record)->getLsSystemelement())
            e->setModel(plain);
        return object;
    }

private slots:
    // Runs once before the tests. The constraints are loaded before the two models are looked up
    // and checked against them. A failing check returns at once, and QTest then skips the test
    // functions, so none of them runs with an empty model name.
    void initTestCase()
    {
        QelRigConstraintsHash::ResetForTests();
        QelRigConstraintsHash::UpdaterigConstraints();
        plain = ModelBySpec(QStringLiteral("plain"));
        grid = ModelBySpec(QStringLiteral("frame"));
        QVERIFY(!plain.isEmpty() && !grid.isEmpty());
        QVERIFY(LoadModel(plain));
        FillPoints(PhysicalData(plain));
        // The splay tests rest on this difference: an entry of the grid model is 0, one of the
        // plain model keeps its value with a sign.
        QVERIFY(QelRigConstraintsHash::getRigConstraints(grid)->isGridModel());
        QVERIFY(!QelRigConstraintsHash::getRigConstraints(plain)->isGridModel());
    }
    // The constraints and the manager are reached through static functions and outlive the
    // fixtures, so they are released here, after the last test.
    void cleanupTestCase()
    {
        QelRigConstraintsHash::ResetForTests();
        QelSystemObjectManager::DeleteSystemObjectManagerInstance();
    }

    void copyOfEveryKind_data()
    {
        QTest::addColumn<SystemKind>("kind");
        QTest::addColumn<QString>("anchorType");
        // The second column is the text expected in the type field of the copied anchor, which the
        // recording names by kind.
        QTest::newRow("flown") << SystemKind::Flown << "Flown Loudspeaker System";
        QTest::newRow("ground-stacked") << SystemKind::GroundStacked << "Ground Stacked Loudspeaker System";
        QTest::newRow("point source") << SystemKind::PointSource << "Point Source Array System";
        QTest::newRow("N-point source") << SystemKind::NPointSource << "N-Point Source Array System";
        QTest::newRow("single") << SystemKind::Single << "Individual Loudspeaker";
        QTest::newRow("column") << SystemKind::Column << "KOL Loudspeaker System";
        QTest::newRow("gradient") << SystemKind::Gradient << "Gradient Flown Subwoofer Array";
    }

    // Every field the live system holds reaches the copy, and nothing of
    // the copy is shared with the live system: later edits leave it alone.
    void copyOfEveryKind()
    {
        QFETCH(SystemKind, kind);
        QFETCH(QString, anchorType);
        SystemObjectFixture f;
        QelSystemLoudSpeakerArray *live = nullptr;
        QelSystemObject *object = AddPlain(f, kind, {0.0, 3.0}, &live);
        // Only the second cabinet is changed, so the two rows differ and a copy in the wrong order
        // would be noticed. The zero entry in the count map below checks that models with no
        // cabinets are carried over too.
        live->getLsSystemelement()[1]->setProcessorName(QStringLiteral("Amp A"));
        live->getLsSystemelement()[1]->setOutputChannel(QStringLiteral("Out 2"));
        live->getLsSystemelement()[1]->setIsCenterLine(false);
        live->setCountModel({{plain, 2}, {QStringLiteral("Other"), 0}});
        QelSystemLoudSpeakerAnchor *a = live->getAnchor();
        a->setX(1.5);
        a->setY(-2.0);
        a->setZ(7.25);
        // The three angles differ from each other and from the object rotations set further down.
        // The rotation check can thus tell which source was read and in which order.
        a->setTiltAngle(-12.0);
        a->setToeAngle(30.0);
        a->setRollAngle(2.5);
        a->setIsSoloed(true);
        a->setecTotal_100(1.1);
        a->setEcTotal_115(2.2);
        a->setEcTotal_230(3.3);
        a->setSpeakerIndex(1);
        a->setRigData(SampleRigging());
        SetTypedAnchor(live);
        object->GetPrimitiveProperties()->setRotX(11.0f);
        object->GetPrimitiveProperties()->setRotY(-22.0f);
        object->GetPrimitiveProperties()->setRotZ(190.0f);
        const double cog[3] = {10.0, -20.0, 300.0};
        object->SetCOGPosition(cog);
        const QList<QList<double>> allowed = {{0.0, -1.0}, {0.0, -1.0, -2.0}};
        object->SetAllowedSplayLists(allowed);

        QelObjectProperties record;
        QelActionExecution::RecordSystemObject(object, &record);

        int copies = 0;
        QelSystemLoudSpeakerArray *copy = TheCopy(record, &copies);
        QCOMPARE(copies, 1);
        QCOMPARE(copy, FieldOf(record, kind));
        QVERIFY(copy != live);
        QCOMPARE(copy->GetInventoryType(), live->GetInventoryType());
        // The copy must not point back to a scene object, since the record has to stay independent
        // of the live one.
        QVERIFY(!copy->GetModelObject());
        QVERIFY(record.isLoudspeaker);
        QCOMPARE(record.speakerType, int(SpeakerTypeOf(kind)));
        QCOMPARE(record.isKol, kind == SystemKind::Column);

        // The anchor: every field as the live one, only the kind text named.
        QVERIFY(copy->getAnchor() != a);
        QCOMPARE(copy->getAnchor()->getType(), anchorType);
        copy->getAnchor()->setType(a->getType());
        QCOMPARE(AnchorText(copy->getAnchor()), AnchorText(a));
        QCOMPARE(copy->getAnchor()->getRigData(), SampleRigging());
        QCOMPARE(copy->getAnchor()->getRigData().elementFOS.size(), 2);
        QCOMPARE(TypedAnchorText(copy), TypedAnchorText(live));
        QCOMPARE(CabinetsText(copy), CabinetsText(live));
        QCOMPARE(copy->getCountModel(), live->getCountModel());

        QCOMPARE(record.anchorPointIndex, 0);
        // The speaker index is 1 on the live anchor for every kind, yet it reaches just the field
        // of its own kind; the other one stays 0.
        QCOMPARE(record.pointSourceSpeakerIndex, kind == SystemKind::PointSource ? 1 : 0);
        QCOMPARE(record.nPointSourceSpeakerIndex, kind == SystemKind::NPointSource ? 1 : 0);
        // A flown system takes its rotations from the object's primitive properties, here 11, -22
        // and 190. The other kinds take them from the anchor, with roll as x, tilt as y and toe as
        // z, which gives 2.5, -12 and 30.
        const QList<double> rotations = {record.rotX, record.rotY, record.rotZ};
        if (kind == SystemKind::Flown)
            QCOMPARE(rotations, (QList<double>{11.0, -22.0, 190.0}));
        else
            QCOMPARE(rotations, (QList<double>{2.5, -12.0, 30.0}));
        QVERIFY(record.isCenterLine);
        QCOMPARE((QList<double>{record.cogX, record.cogY, record.cogZ}), (QList<double>{10.0, -20.0, 300.0}));
        QCOMPARE(record.allowedSplayAngles, allowed);
        QCOMPARE(record.models, (QStringList{plain, plain}));
        QCOMPARE(record.elementCenterLines, (QList<bool>{true, false}));

        // Later edits of the live system leave the record as it was taken.
        const QString anchorBefore = AnchorText(copy->getAnchor());
        // These texts are taken from the copy before the live system is edited and compared again
        // afterwards. Any pointer shared between the two would make one of them change.
        const QString cabinetsBefore = CabinetsText(copy);
        const QString typedBefore = TypedAnchorText(copy);
        const QList<double> splaysBefore = record.splayAngles;
        a->setX(99.0);
        a->setRigData(QelRiggingData());
        live->getLsSystemelement()[1]->setSplayAngle(Degrees(9.0));
        live->getLsSystemelement()[0]->setModel(grid);
        SetFront(live, false);
        // This is a list of its own, so taking the last cabinet out does not shorten the live one.
        // The list has to be set back straight after the delete, or the live system would go on
        // holding a pointer to the deleted cabinet.
        QList<QelSystemLoudSpeakerElement *> cabinets = live->getLsSystemelement();
        delete cabinets.takeLast();
        live->setLsSystemelement(cabinets);
        live->setCountModel({{plain, 1}});
        QCOMPARE(AnchorText(copy->getAnchor()), anchorBefore);
        QCOMPARE(copy->getAnchor()->getRigData(), SampleRigging());
        QCOMPARE(CabinetsText(copy), cabinetsBefore);
        QCOMPARE(TypedAnchorText(copy), typedBefore);
        // The live map now says 1, the record still 2.
        QCOMPARE(copy->getCountModel().value(plain), 2);
        QCOMPARE(record.splayAngles, splaysBefore);
        QCOMPARE(record.models.size(), 2);
    }

    // A microphone marks the record as not a loudspeaker and nothing else;
    // a system without an inventory record gets its kind only.
    void microphoneAndMissingRecord()
    {
        SystemObjectFixture f;
        QelSystemObject *mic = f.AddMicrophone(QStringLiteral("Mic"), nullptr, 1.0f, 2.0f, 3.0f);
        QelObjectProperties micRecord;
        // The record is filled beforehand, so the checks can tell a field that was left alone from
        // one that was reset to its default.
        micRecord.isLoudspeaker = true;
        micRecord.speakerType = 3;
        micRecord.rotX = 5.0;
        QelActionExecution::RecordSystemObject(mic, &micRecord);
        QVERIFY(!micRecord.isLoudspeaker);
        QCOMPARE(micRecord.speakerType, 3);
        QCOMPARE(micRecord.rotX, 5.0);

        // Built by hand and not through the fixture's AddSystem, so that no inventory record
        // belongs to it.
        auto *orphan = new QelSystemObject();
        orphan->SetName(QStringLiteral("Nobody's"));
        orphan->setSpeakerType(QEL_SPEAKER_SINGLE);
        orphan->setIsKOL(true);
        orphan->SetLayer(f.first);
        f.first->InsertObject(orphan);
        QelObjectProperties record;
        // With no inventory record there is no anchor to read angles from, and this value must
        // survive the recording.
        record.rotZ = 45.0;
        QelActionExecution::RecordSystemObject(orphan, &record);
        QVERIFY(record.isLoudspeaker);
        QCOMPARE(record.speakerType, 4);
        QVERIFY(record.isKol);
        int copies = 0;
        QVERIFY(!TheCopy(record, &copies));
        QVERIFY(record.models.isEmpty());
        QCOMPARE(record.rotZ, 45.0);

        // A null object is accepted and leaves the record as it was, so the type is still 4.
        QelActionExecution::RecordSystemObject(nullptr, &record);
        QCOMPARE(record.speakerType, 4);
    }

    void anchorPosition_data()
    {
        QTest::addColumn<SystemKind>("kind");
        QTest::addColumn<bool>("front");
        QTest::addColumn<int>("anchorPoint");
        QTest::addColumn<bool>("withData");
        QTest::addColumn<bool>("withCabinets");
        QTest::addColumn<QVector3D>("expected");
        // The object sits at (10, 20, 30) turned a quarter about z; its
        // reference point is (0.1, 0.2, 0.3); the model is 500 mm deep and
        // its front-centre-bottom point (index 5) is (100, -200, 300) mm.
        const QVector3D live(1.5f, -2.0f, 7.25f);
        // (0.1 + 0.5, 0.2, 0.3) turned: (-0.2, 0.6, 0.3), then moved.
        const QVector3D rear(9.8f, 20.6f, 30.3f);
        // (0.1 - 0.1, 0.2 + 0.2, 0.3 - 0.3) turned: (-0.4, 0, 0), then moved.
        const QVector3D pickUp(9.6f, 20.0f, 30.0f);
        // The quarter turn takes (x, y) to (-y, x). For the rear position (0.6, 0.2) becomes
        // (-0.2, 0.6), and adding (10, 20, 30) gives (9.8, 20.6, 30.3). For the pick-up position
        // (0, 0.4) becomes (-0.4, 0), which gives (9.6, 20, 30).
        QTest::newRow("flown facing front") << SystemKind::Flown << true << 0 << true << true << live;
        QTest::newRow("flown facing rear") << SystemKind::Flown << false << 0 << true << true << rear;
        QTest::newRow("ground stack facing rear") << SystemKind::GroundStacked << false << 0 << true << true << rear;
        QTest::newRow("point source facing rear") << SystemKind::PointSource << false << 0 << true << true << rear;
        QTest::newRow("N-point source facing rear") << SystemKind::NPointSource << false << 0 << true << true << rear;
        QTest::newRow("gradient facing rear") << SystemKind::Gradient << false << 0 << true << true << rear;
        // Point 5 has no effect on a gradient array: the pick-up correction applies to single and
        // column systems, the rear one to the kinds with a front flag.
        QTest::newRow("gradient facing front") << SystemKind::Gradient << true << 5 << true << true << live;
        // The rear correction needs the model depth. Without model data, or without a cabinet to
        // name the model, the live position is recorded unchanged.
        QTest::newRow("rear, model without data") << SystemKind::GroundStacked << false << 0 << false << true << live;
        QTest::newRow("rear, no cabinets") << SystemKind::Flown << false << 0 << true << false << live;
        QTest::newRow("single at pick-up point 5") << SystemKind::Single << true << 5 << true << true << pickUp;
        QTest::newRow("column at pick-up point 5") << SystemKind::Column << false << 5 << true << true << pickUp;
        // At point 0 no pick-up correction is made, even though the model data is there.
        QTest::newRow("single at pick-up point 0") << SystemKind::Single << true << 0 << true << true << live;
        QTest::newRow("single, model without data") << SystemKind::Single << true << 5 << false << true << live;
        QTest::newRow("single, no cabinets") << SystemKind::Single << true << 5 << true << false << live;
    }

    void anchorPosition()
    {
        QFETCH(SystemKind, kind);
        QFETCH(bool, front);
        QFETCH(int, anchorPoint);
        QFETCH(bool, withData);
        QFETCH(bool, withCabinets);
        QFETCH(QVector3D, expected);
        SystemObjectFixture f;
        QelSystemLoudSpeakerArray *live = nullptr;
        QelSystemObject *object = AddPlain(f, kind, {0.0}, &live);
        // This data belongs to the model and not to the fixture, so it is written again for every
        // row. Lengths are in millimetres here, while the reference point and the anchor are in
        // metres.
        PhysicalData(plain)->depth = 500.0;
        const double pick[3] = {100.0, -200.0, 300.0};
        for (int i = 0; i < 3; ++i)
            PhysicalData(plain)->lapFcb[i] = pick[i];
        // The cabinet stays in the list and only its model is unknown, which is a different case
        // from the empty list below.
        if (!withData)
            live->getLsSystemelement()[0]->setModel(QStringLiteral("No such model in any catalogue"));
        // The cabinets are deleted first and the list emptied right after, so the live system is
        // not left with pointers to deleted cabinets.
        if (!withCabinets) {
            qDeleteAll(live->getLsSystemelement());
            live->setLsSystemelement({});
        }
        SetFront(live, front);
        live->getAnchor()->setX(1.5);
        live->getAnchor()->setY(-2.0);
        live->getAnchor()->setZ(7.25);
        live->getAnchor()->setAnchorPoint(QelAnchorPoints(anchorPoint));
        double reference[3] = {0.1, 0.2, 0.3};
        object->SetReferencePoint(reference);
        vtkNew<vtkTransform> placement;
        // A VTK transform applies the last added step to a point first, so the point is turned and
        // then moved. With the two calls swapped the offset itself would be turned, and (10, 20)
        // would end up as (-20, 10).
        placement->Translate(10.0, 20.0, 30.0);
        placement->RotateZ(90.0);
        object->SetTransform(placement, false);

        QelObjectProperties record;
        QelActionExecution::RecordSystemObject(object, &record);
        int copies = 0;
        QelSystemLoudSpeakerAnchor *copy = TheCopy(record, &copies)->getAnchor();
        // The expected values are floats and the recorded ones doubles that went through a
        // rotation. An exact comparison would fail on rounding: 9.8 as a float is already slightly
        // off, though by far less than the 1e-5 allowed.
        QVERIFY(qAbs(copy->getX() - expected.x()) < 1e-5);
        QVERIFY(qAbs(copy->getY() - expected.y()) < 1e-5);
        QVERIFY(qAbs(copy->getZ() - expected.z()) < 1e-5);
        QCOMPARE(record.anchorPointIndex, anchorPoint);
        // The live anchor keeps its own position.
        QCOMPARE(live->getAnchor()->getX(), 1.5);
    }

    void splayEntries_data()
    {
        QTest::addColumn<SystemKind>("kind");
        QTest::addColumn<int>("reference");
        QTest::addColumn<QStringList>("models");
        QTest::addColumn<QList<double>>("expected");
        // The letters are replaced in splayEntries: g by the grid model, u by a name no model has,
        // and p by the plain one.
        const QStringList plains = {"p", "p", "p", "p", "p"};
        // For the two point source kinds, cabinets before the reference index keep a positive
        // splay and those from it on turn negative. With reference 2 the cabinets at 0 and 1 give
        // 1 and 2, the rest -3, -4 and -5.
        QTest::newRow("point source, reference 2") << SystemKind::PointSource << 2 << plains
                                                   << QList<double>{1, 2, -3, -4, -5};
        QTest::newRow("N-point source, reference 2") << SystemKind::NPointSource << 2 << plains
                                                     << QList<double>{1, 2, -3, -4, -5};
        // Flown and ground stacked systems ignore the reference, and all their splays are recorded
        // negative.
        QTest::newRow("flown") << SystemKind::Flown << 2 << plains << QList<double>{-1, -2, -3, -4, -5};
        QTest::newRow("ground stack") << SystemKind::GroundStacked << 2 << plains
                                      << QList<double>{-1, -2, -3, -4, -5};
        // A cabinet without a usable splay still takes its place with a 0, so the entries stay in
        // step with the cabinets. The sign goes by position in the full list: the cabinet at index
        // 2 is -3 although the grid before it counts 0.
        QTest::newRow("point source, grid and unknown") << SystemKind::PointSource << 2
                                                        << QStringList{"p", "g", "p", "u", "p"}
                                                        << QList<double>{1, 0, -3, 0, -5};
        QTest::newRow("flown, grid and unknown") << SystemKind::Flown << 0 << QStringList{"g", "p", "u", "p", "p"}
                                                 << QList<double>{0, -2, 0, -4, -5};
        // No cabinet has an index of 5 or more, so all of them lie before the reference and stay
        // positive. A reference beyond the end needs no special case and gives the same result.
        QTest::newRow("point source, reference at the count") << SystemKind::PointSource << 5 << plains
                                                              << QList<double>{1, 2, 3, 4, 5};
        QTest::newRow("point source, reference beyond") << SystemKind::PointSource << 9 << plains
                                                        << QList<double>{1, 2, 3, 4, 5};
        QTest::newRow("point source, reference 0") << SystemKind::PointSource << 0 << plains
                                                   << QList<double>{-1, -2, -3, -4, -5};
        // With -1, as with 0, no cabinet lies before the reference, so all entries are negative.
        QTest::newRow("point source, no reference") << SystemKind::PointSource << -1 << plains
                                                    << QList<double>{-1, -2, -3, -4, -5};
    }

    void splayEntries()
    {
        QFETCH(SystemKind, kind);
        QFETCH(int, reference);
        QFETCH(QStringList, models);
        QFETCH(QList<double>, expected);
        SystemObjectFixture f;
        QelSystemLoudSpeakerArray *live = nullptr;
        // Each splay is its position plus one, so an expected entry shows both the cabinet it came
        // from and the sign it was given.
        QelSystemObject *object = AddPlain(f, kind, {1, 2, 3, 4, 5}, &live);
        // The list is a copy, but its pointers lead to the live cabinets, so setting the models
        // below changes the system that is recorded.
        const QList<QelSystemLoudSpeakerElement *> cabinets = live->getLsSystemelement();
        for (int i = 0; i < cabinets.size(); ++i) {
            const QString &m = models[i];
            cabinets[i]->setModel(m == "g" ? grid : m == "u" ? QStringLiteral("No such model") : plain);
        }
        live->getAnchor()->setSpeakerIndex(reference);

        QelObjectProperties record;
        QelActionExecution::RecordSystemObject(object, &record);
        QCOMPARE(record.splayAngles, expected);
        // Grid and unknown models are listed too, which keeps the model list as long as the splay
        // list.
        QCOMPARE(record.models.size(), 5);
        // The re-creation's add operation refuses a reference before the
        // first cabinet: an index never set (-1) is recorded as the first.
        if (kind == SystemKind::PointSource)
            QCOMPARE(record.pointSourceSpeakerIndex, reference == -1 ? 0 : reference);
    }

    // A splay text that does not read as a number gives 0; only a trailing
    // degree sign is dropped before reading.
    void unreadableSplayText()
    {
        SystemObjectFixture f;
        QelSystemLoudSpeakerArray *live = nullptr;
        QelSystemObject *object = AddPlain(f, SystemKind::Flown, {0, 0, 0}, &live);
        live->getLsSystemelement()[0]->setSplayAngle(QStringLiteral("n/a"));
        live->getLsSystemelement()[1]->setSplayAngle(QStringLiteral("4"));
        live->getLsSystemelement()[2]->setSplayAngle(QStringLiteral("2.5") + QChar(0x00B0));
        QelObjectProperties record;
        QelActionExecution::RecordSystemObject(object, &record);
        // The system is flown, so the values read as 4 and 2.5 come out negative. The text without
        // a degree sign is read just like the one with it.
        QCOMPARE(record.splayAngles, (QList<double>{0, -4, -2.5}));
    }

    // Recording again into the same record replaces the first copy: one
    // copy, one entry per cabinet, and the values of the second time.
    void secondRecording()
    {
        SystemObjectFixture f;
        QelSystemLoudSpeakerArray *live = nullptr;
        QelSystemObject *object = AddPlain(f, SystemKind::PointSource, {1, 2, 3}, &live);
        live->getAnchor()->setSpeakerIndex(1);
        QelObjectProperties record;
        QelActionExecution::RecordSystemObject(object, &record);
        // With the reference at 1 only the first cabinet lies before it and stays positive.
        QCOMPARE(record.splayAngles, (QList<double>{1, -2, -3}));

        // Splay, reference and position all change, so values left over from the first recording
        // would show. The reference of 0 also turns the first entry negative, making it -6 and not
        // 6.
        live->getLsSystemelement()[0]->setSplayAngle(Degrees(6.0));
        live->getAnchor()->setSpeakerIndex(0);
        live->getAnchor()->setX(4.0);
        QelActionExecution::RecordSystemObject(object, &record);
        int copies = 0;
        QelSystemLoudSpeakerArray *copy = TheCopy(record, &copies);
        QCOMPARE(copies, 1);
        QCOMPARE(copy->getLsSystemelement().size(), 3);
        QCOMPARE(copy->getAnchor()->getX(), 4.0);
        // Had the second recording been added to the first, the lists would hold six entries.
        QCOMPARE(record.models.size(), 3);
        QCOMPARE(record.elementCenterLines.size(), 3);
        QCOMPARE(record.splayAngles, (QList<double>{-6, -2, -3}));
        QCOMPARE(record.pointSourceSpeakerIndex, 0);

        // A system of another kind recorded into the same record leaves only
        // the new kind's copy.
        QelSystemLoudSpeakerArray *flown = nullptr;
        // The new system has one cabinet where the old one had three, so the model list must
        // shrink as well, and the old kind's field must be null again.
        QelSystemObject *other = AddPlain(f, SystemKind::Flown, {1}, &flown, QStringLiteral("Other"));
        QelActionExecution::RecordSystemObject(other, &record);
        QVERIFY(record.flownArray);
        QVERIFY(!record.pointSourceArray);
        QCOMPARE(copies, 1);
        QCOMPARE(TheCopy(record, &copies), static_cast<QelSystemLoudSpeakerArray *>(record.flownArray));
        QCOMPARE(copies, 1);
        QCOMPARE(record.models.size(), 1);
        QCOMPARE(record.speakerType, 0);
    }
};

// Generates a main function that runs the private slots of the class. The moc include below is
// needed because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestSystemUndoRecord)
#include "tst_system_undo_record.moc"
