/*
 * Checks the loudspeaker system records with Qt Test: anchors, cabinet elements, the typed anchors
 * for each kind of system and the arrays that hold them together. The helpers in the anonymous
 * namespace build equal test data on each call; the tests read it back through getters, duplicate
 * it, or take a record apart. Raw pointers from the helpers carry ownership, so a test either
 * keeps them in a unique_ptr or hands them to an array, which deletes them on destruction. The
 * slots share no state and do not depend on their order. The last test deletes by hand, because
 * the moment of each delete is what it checks.
 */
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelGradientLoudSpeakerAnchor.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelGroundLoudSpeakerAnchor.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelIndividualLoudSpeakerAnchor.h"
#include "Systems/QelIndividualLoudSpeakerArray.h"
#include "Systems/QelKolLoudSpeakerAnchor.h"
#include "Systems/QelKolLoudSpeakerArray.h"
#include "Systems/QelNPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QTest>

#include <memory>

namespace {

// Allocates a new anchor on each call; the caller, or the array it is passed to, must delete it.
// The six position and angle numbers all differ, so two of them swapped on their way through the
// constructor would fail anchorDefaults.
QelSystemLoudSpeakerAnchor *makeAnchor(const QString &name = QStringLiteral("Left Hang"))
{
    return new QelSystemLoudSpeakerAnchor(name, QStringLiteral("Flown Loudspeaker System"), 1.5, -2.0, 9.25,
                                          -4.0, 12.0, 0.5, true, true, QEL_FOS_STANDARD_5_1, QEL_PICKUP_POINTS_2);
}

// Builds the same value on each call, so a test can set it on an anchor and later compare against
// a fresh call instead of keeping its own copy. No two lists of the same element type have the
// same contents, so a list that ends up in the wrong field can be told apart.
QelRiggingData filledRigData()
{
    QelRiggingData data;
    data.totalWeight = 412.5;
    data.arraySpan = 3.2;
    data.arrayDepth = 0.9;
    data.arrayWidth = 1.1;
    data.individualModelWeight = {25.0, 60.0, 60.0};
    data.elementFrontTensionCapacity = {1000.0, 2000.0, 3000.0};
    data.elementCoG = {QVector2D(0.1f, -0.2f), QVector2D(0.3f, -0.4f), QVector2D(0.5f, -0.6f)};
    data.elementIsFacingLeft = {false, true, false};
    data.elementAngleOverall = {0.0, -2.0, -5.0};
    data.spareFlags = {true};
    data.sparePoints = {QVector2D(7.0f, 8.0f)};
    data.elementLinksExtendFromTop = {true, true, false};
    // These two lists are the ones GetDuplicate leaves out. They must not be empty here, or the
    // duplicate tests could not tell a dropped list from a copied one.
    data.elementFOS = {QVector2D(9.1f, 8.2f), QVector2D(7.3f, 6.4f)};
    data.elementFOSOverall = {QVector2D(5.5f, 4.4f)};
    return data;
}

// The caller owns the three elements until an array takes them. Two share the model name
// "Cabinet", which gives the model count a value above 1 to check.
QList<QelSystemLoudSpeakerElement *> makeCabinets()
{
    // The degree sign is built from its code point, so the text does not depend on the encoding of
    // the source file.
    const QString degree = QString(QChar(0x00B0));
    return {new QelSystemLoudSpeakerElement(QStringLiteral("Grid"), QStringLiteral("00"), false, QString(), QString()),
            new QelSystemLoudSpeakerElement(QStringLiteral("Cabinet"), QStringLiteral("0") + degree, true,
                                            QStringLiteral("Amp 1"), QStringLiteral("Output 1")),
            new QelSystemLoudSpeakerElement(QStringLiteral("Cabinet"), QStringLiteral("-2.5") + degree, false,
                                            QStringLiteral("Amp 1"), QStringLiteral("Output 2"))};
}

// Tallies cabinets by model name: the list from makeCabinets gives Grid 1 and Cabinet 2, and an
// empty list gives an empty map.
QMap<QString, int> countOf(const QList<QelSystemLoudSpeakerElement *> &cabinets)
{
    QMap<QString, int> count;
    // operator[] inserts 0 for a model not seen yet, so its first cabinet brings the count to 1
    // without a separate check.
    for (auto *c : cabinets)
        count[c->getModel()] += 1;
    return count;
}

} // namespace

// Each private slot is a test, except that a slot ending in _data supplies the rows for the slot
// it is named after. A failed QCOMPARE or QVERIFY returns from the slot at once, so the checks
// after it do not run.
class TestSystemRecords : public QObject
{
    Q_OBJECT

private slots:
    // The first half checks that each constructor argument reaches its own getter, the second half
    // the fields the constructor takes no argument for.
    void anchorDefaults()
    {
        std::unique_ptr<QelSystemLoudSpeakerAnchor> anchor(makeAnchor());
        QCOMPARE(anchor->getName(), QStringLiteral("Left Hang"));
        QCOMPARE(anchor->getType(), QStringLiteral("Flown Loudspeaker System"));
        QCOMPARE(anchor->getX(), 1.5);
        QCOMPARE(anchor->getY(), -2.0);
        QCOMPARE(anchor->getZ(), 9.25);
        QCOMPARE(anchor->getTiltAngle(), -4.0);
        QCOMPARE(anchor->getToeAngle(), 12.0);
        QCOMPARE(anchor->getRollAngle(), 0.5);
        QVERIFY(anchor->getIsCenterLine());
        QVERIFY(anchor->getIsSoloed());
        QCOMPARE(anchor->getFactorofSafety(), QEL_FOS_STANDARD_5_1);
        QCOMPARE(anchor->getPickUpPoint(), QEL_PICKUP_POINTS_2);
        // Whatever the constructor got, these start the same.
        QCOMPARE(anchor->getSpeakerIndex(), -1);
        QCOMPARE(anchor->getAnchorPoint(), QEL_ANCHOR_FRONT_OF_LOUDSPEAKER);
        QCOMPARE(anchor->getecTotal_100(), 0.0);
        QCOMPARE(anchor->getEcTotal_115(), 0.0);
        QCOMPARE(anchor->getEcTotal_230(), 0.0);
        // Comparing with a default-built struct alone would also pass if the defaults themselves
        // changed, so the next two checks pin one number and one list to zero and empty.
        QVERIFY(anchor->getRigData() == QelRiggingData());
        QCOMPARE(anchor->getRigData().totalWeight, 0.0);
        QVERIFY(anchor->getRigData().individualModelWeight.isEmpty());
    }

    // The setters neither clamp nor reject: 42, -3 and 9 come back as the same integers. Code that
    // reads these fields therefore can't assume it gets one of the named values.
    void outOfRangeCodesAreStoredUnchanged()
    {
        std::unique_ptr<QelSystemLoudSpeakerAnchor> anchor(makeAnchor());
        anchor->setAnchorPoint(QelAnchorPoints(42));
        anchor->setFactorofSafety(QelFactorofSafetyStandard(-3));
        anchor->setPickUpPoint(QelPickupPoints(9));
        QCOMPARE(int(anchor->getAnchorPoint()), 42);
        QCOMPARE(int(anchor->getFactorofSafety()), -3);
        QCOMPARE(int(anchor->getPickUpPoint()), 9);
    }

    // getRigData returns by value, so edits to the result stay local until they are passed back
    // through setRigData.
    void rigDataIsACopy()
    {
        std::unique_ptr<QelSystemLoudSpeakerAnchor> anchor(makeAnchor());
        anchor->setRigData(filledRigData());
        QelRiggingData copy = anchor->getRigData();
        copy.totalWeight = 1.0;
        // Qt lists share their data until one is written to; this append must detach the copy,
        // which grows to 4 weights while the anchor keeps 3.
        copy.individualModelWeight.append(99.0);
        QCOMPARE(anchor->getRigData().totalWeight, 412.5);
        QCOMPARE(anchor->getRigData().individualModelWeight.size(), 3);
        // Setting replaces the whole struct, so the changed total and the fourth weight arrive
        // together.
        anchor->setRigData(copy);
        QCOMPARE(anchor->getRigData().totalWeight, 1.0);
        QCOMPARE(anchor->getRigData().individualModelWeight.size(), 4);
    }

    // The fields that the constructor does not take are set away from their defaults first. A
    // field forgotten by GetDuplicate would then show its default, such as -1 instead of 4 for the
    // speaker index.
    void anchorDuplicate()
    {
        std::unique_ptr<QelSystemLoudSpeakerAnchor> source(makeAnchor());
        source->setecTotal_100(3.0);
        source->setEcTotal_115(2.6);
        source->setEcTotal_230(1.3);
        source->setSpeakerIndex(4);
        source->setAnchorPoint(QEL_ANCHOR_REAR_REFERENCE);
        source->setRigData(filledRigData());

        // The duplicate is a separate object owned by the caller; its name comes from the
        // argument, the other fields from the source.
        std::unique_ptr<QelSystemLoudSpeakerAnchor> copy(source->GetDuplicate(QStringLiteral("Right Hang")));
        QVERIFY(copy.get() != source.get());
        QCOMPARE(copy->getName(), QStringLiteral("Right Hang"));
        QCOMPARE(copy->getType(), source->getType());
        QCOMPARE(copy->getX(), source->getX());
        QCOMPARE(copy->getY(), source->getY());
        QCOMPARE(copy->getZ(), source->getZ());
        QCOMPARE(copy->getTiltAngle(), source->getTiltAngle());
        QCOMPARE(copy->getToeAngle(), source->getToeAngle());
        QCOMPARE(copy->getRollAngle(), source->getRollAngle());
        QCOMPARE(copy->getIsCenterLine(), source->getIsCenterLine());
        QCOMPARE(copy->getIsSoloed(), source->getIsSoloed());
        QCOMPARE(copy->getFactorofSafety(), source->getFactorofSafety());
        QCOMPARE(copy->getPickUpPoint(), source->getPickUpPoint());
        QCOMPARE(copy->getecTotal_100(), 3.0);
        QCOMPARE(copy->getEcTotal_115(), 2.6);
        QCOMPARE(copy->getEcTotal_230(), 1.3);
        QCOMPARE(copy->getSpeakerIndex(), 4);
        QCOMPARE(copy->getAnchorPoint(), QEL_ANCHOR_REAR_REFERENCE);

        // Everything of the rigging results but the two verdict lists.
        QelRiggingData expected = filledRigData();
        expected.elementFOS.clear();
        expected.elementFOSOverall.clear();
        QVERIFY(copy->getRigData() == expected);
        // The source keeps its own.
        QVERIFY(source->getRigData() == filledRigData());
        QCOMPARE(source->getName(), QStringLiteral("Left Hang"));
    }

    // Each row pairs a splay text with the angle it must give. Text that is empty, unreadable or
    // not finite counts as 0 rather than as an error.
    void splayTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        const QString degree = QString(QChar(0x00B0));
        QTest::newRow("no selector") << QStringLiteral("00") << 0.0;
        // The + binds tighter than <<, so the degree sign is joined to the number before the text
        // goes into the row.
        QTest::newRow("degrees") << QStringLiteral("3.5") + degree << 3.5;
        QTest::newRow("negative") << QStringLiteral("-7") + degree << -7.0;
        QTest::newRow("without unit sign") << QStringLiteral("5") << 5.0;
        QTest::newRow("unreadable") << QStringLiteral("abc") + degree << 0.0;
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("not finite") << QStringLiteral("inf") + degree << 0.0;
    }

    void splayTexts()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QelSystemLoudSpeakerElement element(QStringLiteral("Cabinet"), text, false, QString(), QString());
        // QCOMPARE allows doubles a small relative difference, but none when the expected value is
        // 0, so the fallback rows need exactly 0.
        QCOMPARE(element.GetSplayAngleValue(), value);
        // The text is kept as given even when its value falls back: "abc" with a degree sign
        // counts as 0 but still reads the same.
        QCOMPARE(element.getSplayAngle(), text);
    }

    void elementDuplicate()
    {
        QelSystemLoudSpeakerElement source(QStringLiteral("Cabinet"), QStringLiteral("2"), true,
                                           QStringLiteral("Amp"), QStringLiteral("Out 3"));
        std::unique_ptr<QelSystemLoudSpeakerElement> copy(source.GetDuplicate());
        QCOMPARE(copy->getModel(), source.getModel());
        QCOMPARE(copy->getSplayAngle(), source.getSplayAngle());
        QCOMPARE(copy->getIsCenterLine(), source.getIsCenterLine());
        QCOMPARE(copy->getProcessorName(), source.getProcessorName());
        QCOMPARE(copy->getOutputChannel(), source.getOutputChannel());
        // Renaming the copy must leave the source alone, which shows that the two do not share
        // their state.
        copy->setModel(QStringLiteral("Other"));
        QCOMPARE(source.getModel(), QStringLiteral("Cabinet"));
    }

    void typedAnchors()
    {
        QelFlownLoudSpeakerAnchor flown(false, -3.5, QStringLiteral("{layer}"));
        QCOMPARE(flown.getIsFront(), false);
        QCOMPARE(flown.getBottomBoxAngle(), -3.5);
        QCOMPARE(flown.getCurrLayerGUID(), QStringLiteral("{layer}"));
        QelGroundLoudSpeakerAnchor ground(true, 2.0, QStringLiteral("g"));
        QCOMPARE(ground.getTopBoxAngle(), 2.0);
        // The two flags differ, so reading false here shows that getIsNormal returns the second
        // argument and not the first.
        QelGradientLoudSpeakerAnchor gradient(true, false, QStringLiteral("c"));
        QCOMPARE(gradient.getIsNormal(), false);
        // Layer and reference are neighbouring strings that the compiler can't tell apart; reading
        // back "LS 2" confirms that the reference comes last.
        QelPointSourceLoudSpeakerAnchor ps(true, 15.0, QStringLiteral("p"), QStringLiteral("LS 2"));
        QCOMPARE(ps.getTopSplayAngle(), 15.0);
        QCOMPARE(ps.getReferenceLs(), QStringLiteral("LS 2"));
        QelNPointSourceLoudSpeakerAnchor nps(false, 7.5, QStringLiteral("n"), QStringLiteral("LS 1"));
        QCOMPARE(nps.getCurrLayerGUID(), QStringLiteral("n"));
        QCOMPARE(nps.getReferenceLs(), QStringLiteral("LS 1"));
        QelIndividualLoudSpeakerAnchor single(true, QStringLiteral("s"));
        QVERIFY(single.getIsInverted());
        QelKolLoudSpeakerAnchor kol(false, QStringLiteral("k"));
        QVERIFY(!kol.getIsInverted());
        kol.setCurrLayerGUID(QStringLiteral("k2"));
        QCOMPARE(kol.getCurrLayerGUID(), QStringLiteral("k2"));
    }

    // Each array gets its own new anchors and deletes them when it leaves scope, so none may be
    // passed to two arrays.
    void kinds()
    {
        auto cab = [] { return QList<QelSystemLoudSpeakerElement *>(); };
        const QMap<QString, int> none;
        QelSystemLoudSpeakerArray base(makeAnchor(), cab(), none);
        QCOMPARE(base.GetInventoryType(), QEL_INVENTORY_TYPE_NONE);
        QelFlownLoudSpeakerArray flown(makeAnchor(), new QelFlownLoudSpeakerAnchor(true, 0, {}), cab(), none);
        QCOMPARE(flown.GetInventoryType(), QEL_INVENTORY_TYPE_FLOWN);
        QelIndividualLoudSpeakerArray single(makeAnchor(), new QelIndividualLoudSpeakerAnchor(false, {}), cab(), none);
        QCOMPARE(single.GetInventoryType(), QEL_INVENTORY_TYPE_SINGLE);
        // This record reports the same type as the individual one above, so the inventory type
        // alone does not identify the class of a record.
        QelKolLoudSpeakerArray kol(makeAnchor(), new QelKolLoudSpeakerAnchor(false, {}), cab(), none);
        QCOMPARE(kol.GetInventoryType(), QEL_INVENTORY_TYPE_SINGLE);
        QelGradientLoudSpeakerArray gradient(makeAnchor(), new QelGradientLoudSpeakerAnchor(true, true, {}), cab(), none);
        QCOMPARE(gradient.GetInventoryType(), QEL_INVENTORY_TYPE_GRADIENT);
        // The constructor takes no rear or quantity arguments, so these start as false and empty
        // until they are set.
        QCOMPARE(gradient.getRearIsCenterLine(), false);
        QVERIFY(gradient.getRearProcessorName().isEmpty());
        QVERIFY(gradient.getRearOutputChannel().isEmpty());
        QVERIFY(gradient.getQuantity().isEmpty());
        QelGroundLoudSpeakerArray ground(makeAnchor(), new QelGroundLoudSpeakerAnchor(true, 0, {}), cab(), none);
        QCOMPARE(ground.GetInventoryType(), QEL_INVENTORY_TYPE_GROUND_STACKED);
        QelPointSourceLoudSpeakerArray ps(makeAnchor(), new QelPointSourceLoudSpeakerAnchor(true, 0, {}, {}), cab(), none);
        QCOMPARE(ps.GetInventoryType(), QEL_INVENTORY_TYPE_POINT_SOURCE);
        QelNPointSourceLoudSpeakerArray nps(makeAnchor(), new QelNPointSourceLoudSpeakerAnchor(true, 0, {}, {}), cab(), none);
        QCOMPARE(nps.GetInventoryType(), QEL_INVENTORY_TYPE_N_POINT_SOURCE);
    }

    void recordDuplicate()
    {
        // The list holds the same pointers the source record will own. They stay valid for the
        // comparisons below because the source lives to the end of the test.
        const QList<QelSystemLoudSpeakerElement *> cabinets = makeCabinets();
        QelSystemLoudSpeakerAnchor *anchor = makeAnchor();
        // Filling the rigging data first gives the source a non-empty elementFOS, so finding it
        // empty in the copy shows that it was dropped.
        anchor->setRigData(filledRigData());
        QelFlownLoudSpeakerArray source(anchor, new QelFlownLoudSpeakerAnchor(true, -5, QStringLiteral("{l}")),
                                        cabinets, countOf(cabinets));
        auto *sceneObject = reinterpret_cast<QelSystemObject *>(&source); // only compared, never used
        source.ConnectToModel(sceneObject);

        // Duplicating a flown record gives a plain base record: its inventory type is NONE and it
        // has no scene object. A caller who needs the same kind again has to build it from the
        // parts, as the ownership test does.
        std::unique_ptr<QelSystemLoudSpeakerArray> copy(source.GetDuplicate(QStringLiteral("Copy")));
        QCOMPARE(copy->GetInventoryType(), QEL_INVENTORY_TYPE_NONE);
        QVERIFY(copy->GetModelObject() == nullptr);
        QVERIFY(copy->getAnchor() != source.getAnchor());
        QCOMPARE(copy->getAnchor()->getName(), QStringLiteral("Copy"));
        QVERIFY(copy->getAnchor()->getRigData().elementFOS.isEmpty());
        QCOMPARE(copy->getCountModel(), source.getCountModel());
        QCOMPARE(copy->getCountModel().value(QStringLiteral("Cabinet")), 2);

        const auto copied = copy->getLsSystemelement();
        QCOMPARE(copied.size(), cabinets.size());
        // Different pointers with equal fields make this a deep copy, in the same order as the
        // source list.
        for (int i = 0; i < cabinets.size(); ++i) {
            QVERIFY(copied[i] != cabinets[i]);
            QCOMPARE(copied[i]->getModel(), cabinets[i]->getModel());
            QCOMPARE(copied[i]->getSplayAngle(), cabinets[i]->getSplayAngle());
            QCOMPARE(copied[i]->getIsCenterLine(), cabinets[i]->getIsCenterLine());
            QCOMPARE(copied[i]->getProcessorName(), cabinets[i]->getProcessorName());
            QCOMPARE(copied[i]->getOutputChannel(), cabinets[i]->getOutputChannel());
        }
        copied[1]->setModel(QStringLiteral("Changed"));
        QCOMPARE(cabinets[1]->getModel(), QStringLiteral("Cabinet"));
        QCOMPARE(source.GetModelObject(), sceneObject);
    }

    void emptyDuplicate()
    {
        QelSystemLoudSpeakerArray source(makeAnchor(), {}, {});
        std::unique_ptr<QelSystemLoudSpeakerArray> copy(source.GetDuplicate(QStringLiteral("x")));
        QVERIFY(copy->getLsSystemelement().isEmpty());
        QVERIFY(copy->getCountModel().isEmpty());
    }

    // Passing null does not disconnect: the record still returns the object from the first call.
    void connectToModelKeepsEarlierConnection()
    {
        QelSystemLoudSpeakerArray record(makeAnchor(), {}, {});
        QVERIFY(record.GetModelObject() == nullptr);
        auto *first = reinterpret_cast<QelSystemObject *>(&record);
        record.ConnectToModel(first);
        record.ConnectToModel(nullptr);
        QCOMPARE(record.GetModelObject(), first);
    }

    // The ownership rule: a record deletes the anchor and cabinets it holds
    // when it goes; a borrowing record deletes neither; replaced parts go back
    // to the caller. The sanitizer build of this test reports any leak or
    // double delete.
    void ownership()
    {
        // A preview lists the cabinets of the system it shows and must not
        // delete them when it goes first.
        QList<QelSystemLoudSpeakerElement *> cabinets = makeCabinets();
        auto *system = new QelFlownLoudSpeakerArray(makeAnchor(), new QelFlownLoudSpeakerAnchor(true, 0, {}),
                                                    cabinets, countOf(cabinets));
        // The preview now points at the same anchor and cabinets as the system, and for the moment
        // both records would delete them.
        auto *preview = new QelSystemLoudSpeakerArray(system->getAnchor(), cabinets, countOf(cabinets));
        // This has to come before the delete below; otherwise the system would be left with
        // dangling pointers and free the same objects again.
        preview->setOwnsParts(false);
        QVERIFY(!preview->getOwnsParts());
        delete preview;
        QCOMPARE(system->getLsSystemelement().at(1)->getModel(), QStringLiteral("Cabinet"));
        QCOMPARE(system->getAnchor()->getName(), QStringLiteral("Left Hang"));

        // A preview with an anchor of its own releases that anchor (the
        // sanitizer build would report it lost otherwise) and still leaves the
        // borrowed cabinets alone.
        auto *ownAnchor = new QelSystemLoudSpeakerArray(makeAnchor(QStringLiteral("Preview")), cabinets, {});
        // Ownership of the anchor and of the cabinets is tracked separately. With only the
        // cabinets given up, getOwnsAnchor stays true while getOwnsParts is already false.
        ownAnchor->setOwnsCabinets(false);
        QVERIFY(ownAnchor->getOwnsAnchor());
        QVERIFY(!ownAnchor->getOwnsParts());
        delete ownAnchor;
        QCOMPARE(system->getLsSystemelement().at(2)->getModel(), QStringLiteral("Cabinet"));

        // Replacing parts hands the old ones back.
        QelSystemLoudSpeakerAnchor *oldAnchor = system->getAnchor();
        // The setter does not delete the anchor it replaces, so the old pointer has to be fetched
        // beforehand; afterwards the record no longer gives access to it.
        system->setAnchor(makeAnchor(QStringLiteral("New")));
        QCOMPARE(oldAnchor->getName(), QStringLiteral("Left Hang"));
        delete oldAnchor;

        QelFlownLoudSpeakerAnchor *oldTyped = system->getFlownAnchor();
        // The typed anchor follows the same rule: fetch the old one, replace it, then delete it
        // here.
        system->setFlownAnchor(new QelFlownLoudSpeakerAnchor(false, 1, {}));
        delete oldTyped;

        // The new list names the first cabinet twice and drops the other two, which the system
        // therefore no longer deletes; the test has to do that itself.
        QList<QelSystemLoudSpeakerElement *> kept = {cabinets[0], cabinets[0]};
        system->setLsSystemelement(kept);
        delete cabinets[1];
        delete cabinets[2];
        // Listed twice, deleted once.
        delete system;

        // A duplicate whose parts move into a record of the right kind.
        QList<QelSystemLoudSpeakerElement *> more = makeCabinets();
        QelGradientLoudSpeakerArray source(makeAnchor(), new QelGradientLoudSpeakerAnchor(true, true, {}), more,
                                           countOf(more));
        QelSystemLoudSpeakerArray *dup = source.GetDuplicate(QStringLiteral("Dup"));
        // The new record takes over the duplicate's anchor and cabinets, but needs a gradient
        // anchor of its own because the base record carries none.
        auto *moved = new QelGradientLoudSpeakerArray(dup->getAnchor(),
                                                      new QelGradientLoudSpeakerAnchor(true, true, {}),
                                                      dup->getLsSystemelement(), dup->getCountModel());
        // Until this call two records claim the same parts. Giving them up before the delete
        // leaves the new record as their only owner.
        dup->setOwnsParts(false);
        delete dup;
        QCOMPARE(moved->getAnchor()->getName(), QStringLiteral("Dup"));
        QCOMPARE(moved->getLsSystemelement().size(), 3);
        QelSystemLoudSpeakerArray *asBase = moved;
        delete asBase; // through the virtual destructor
    }
};

// Starts a QCoreApplication without a GUI, so the test needs no display. The .moc include that
// follows is required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSystemRecords)
#include "tst_system_records.moc"
