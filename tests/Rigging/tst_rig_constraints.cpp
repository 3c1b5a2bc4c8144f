/*
 * Checks the rigging tables of a single model at two levels: the base QelRigConstraints, filled
 * through its constructor, and QelRigConstraintsMember, filled from a JSON row. Row texts pass
 * through rowRigConstraints into a member, whose getters are then compared with the values written
 * in the row; PlainConstraints stands in where only the base is wanted. Much of the checking
 * concerns absent values, since a missing entry, an empty list and an explicit 0 give different
 * answers. The slots build their own objects and share only the constant row texts, so they do not
 * depend on the order they run in.
 */
#include "Rigging/Models/QelRigConstraintsMember.h"
#include "Rigging/QelFactorOfSafetyReferences.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QVector3D>

#include <cmath>
#include <memory>

namespace {

// A syntax error stops the whole run. Without that, a mistyped row would become an empty object,
// which a member reads as a model with everything left out, and the test would fail far from the
// cause or even pass.
QJsonObject rowRigConstraints(const char *json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(json), &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad test row: %s", qPrintable(error.errorString()));
    return doc.object();
}

// The two worked-example models: a frame Grid G, a cabinet Model A that may
// hang below it, stand in point-source arrays and in ground stacks.
const char *GRID_G = R"j({"grid": true, "angleEditableVt": false, "angleEditableHz": false,
    "defaultCountVt": 10, "defaultCountHz": 1, "flown": {"next": ["Model A", "Model B"]},
    "weightKg": 25.0, "references": {"values": [1,2,3,4,5,6,7,8,9,10,11, 12000, 1e11, 12000, 1e11, 8000, 0]},
    "flags": {"frontAttachmentPoint": true}})j";

// The contexts leave out "pivotFrom" and "rigLink" so that their fallback of 1 can be checked.
// "references" is the word "default" here, not an object with values, which still yields a
// references object, but one without usable capacities.
const char *MODEL_A = R"j({"defaultCountVt": 10, "defaultCountHz": 1,
    "flown": {"next": ["Model A", "Model B"], "contexts": [
        {"after": ["Grid G"], "angles": [0]},
        {"after": ["Model A"], "angles": [0, 1, 2, 3, 5, 7, 10]}]},
    "pointSource": {"next": ["Model A"], "contexts": [{"after": ["Model A"], "angles": [0, 5, 10, 15]}]},
    "groundStack": {"next": ["Model A", "Model B"], "contexts": [{"after": ["Model A"], "angles": [0, -2, -5]}]},
    "weightKg": 30.0, "offset": [0, 0, 0.01], "references": "default", "power": [3.0, 2.6, 1.3],
    "flags": {"rearBottomRigPoint": true, "diffRotPoint": true}})j";

// A concrete class with nothing of its own, to see the base alone.
class PlainConstraints : public QelRigConstraints
{
public:
    using QelRigConstraints::QelRigConstraints;
    // Both overrides answer empty, so any name or angle list a test gets from this class through
    // the other getters comes from the base's own copies.
    QStringList getallowedNextRiggableObjectsVt() override { return {}; }
    QelRigContextMap getrigContextMap() override { return {}; }
};

// Keeps the stored order, so comparing the result checks sequence as well as content. Pivot and
// rig link are dropped here and have to be compared separately.
QList<double> angles(const QList<QelRigContext> &contexts)
{
    QList<double> out;
    for (const QelRigContext &c : contexts)
        out << c.getSplayAngleDegrees();
    return out;
}

} // namespace

// Qt Test runs the private slots as test functions; a check added outside that section is not run
// by itself.
class TestRigConstraints : public QObject
{
    Q_OBJECT

private slots:
    void contexts()
    {
        // A context built without arguments has pivot and rig link 0, whereas one read from a row
        // that omits them gets 1 for both.
        QelRigContext none;
        QCOMPARE(none.getSplayAngleDegrees(), 0.0);
        QCOMPARE(none.getPivotFrom(), 0);
        QCOMPARE(none.getRigLinkName(), 0);
        // The arguments are angle, pivot, rig link. Giving 1 and 0 for the last two makes a swap
        // between them visible.
        QelRigContext down(-80.0, 1, 0);
        QCOMPARE(down.getSplayAngleDegrees(), -80.0);
        QCOMPARE(down.getPivotFrom(), 1);
        QCOMPARE(down.getRigLinkName(), 0);
    }

    void mainConstructor()
    {
        QelRigContextMap map;
        map.insert(QStringLiteral("K"), {QelRigContext(2.0, 1, 1), QelRigContext(-3.0, 0, 0)});
        auto *references = new QelFactorOfSafetyReferences;
        auto *offset = new QVector3D(0.f, 0.f, 0.5f);
        // The vertical and horizontal arguments differ in each pair (false and true, 6 and 3, A/B
        // and H), so a mix-up of the two directions shows in the getters below.
        PlainConstraints c(QStringLiteral("Model"), true, false, true, map, 6, 3,
                           {QStringLiteral("A"), QStringLiteral("B")}, {QStringLiteral("H")}, 12.5, offset,
                           references, nullptr, nullptr);
        QCOMPARE(c.getModelName(), QStringLiteral("Model"));
        QVERIFY(c.isGridModel());
        QVERIFY(!c.isAngleEditableVt());
        QVERIFY(c.isAngleEditableHz());
        QCOMPARE(c.getDefaultNumberInArrayIfAnchorVt(), 6);
        QCOMPARE(c.getDefaultNumberInArrayIfAnchorHz(), 3);
        // The limits 1 and 40 are not constructor arguments; the base supplies them for both
        // directions whatever default counts are passed.
        QCOMPARE(c.getMinimumNumberInArrayIfAnchorVt(), 1);
        QCOMPARE(c.getMinimumNumberInArrayIfAnchorHz(), 1);
        QCOMPARE(c.getMaximumNumberInArrayIfAnchorVt(), 40);
        QCOMPARE(c.getMaximumNumberInArrayIfAnchorHz(), 40);
        // One list argument feeds both the flown and the ground-stack answers, while the additions
        // list stays empty.
        QCOMPARE(c.getAllowedNextRiggableObjectsFlown(), QStringList({"A", "B"}));
        QCOMPARE(c.getAllowedNextRiggableObjectsGroundStack(), QStringList({"A", "B"}));
        QCOMPARE(c.getAllowedNextRiggableObjectsHz(), QStringList({"H"}));
        QVERIFY(c.getAllowedNextRiggableObjectsFlownAdditions().isEmpty());
        // The default next model is the first name of its list, so the order of the names passed
        // in matters: A comes before B and is therefore the default.
        QCOMPARE(c.getDefaultNextRiggableObjectFlown(), QStringLiteral("A"));
        QCOMPARE(c.getDefaultNextRiggableObjectGroundStack(), QStringLiteral("A"));
        QCOMPARE(c.getDefaultNextRiggableObjectHz(), QStringLiteral("H"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(c.getPower(i), 0.0);
        QVERIFY(!c.getIsRearBottomRigPoint());
        QVERIFY(!c.getIsFrontAttachmentPoint());
        QVERIFY(!c.getIsRearAttachmentPoint());
        QVERIFY(!c.getIsOneRotationPoint());
        QVERIFY(!c.getDiffRotPoint());
        // Comparing pointers compares addresses: the getters must hand back the very objects
        // passed in, not equal copies.
        QCOMPARE(c.getFactorOfSafety(), references);
        QCOMPARE(c.getOffset(), offset);
        QCOMPARE(c.getWeight(), 12.5);
        QVERIFY(!c.getRigLink());
        QVERIFY(!c.getRigLinkExtended());

        QCOMPARE(angles(c.getRigContextArray(QStringLiteral("K"))), QList<double>({2.0, -3.0}));
        // An unknown name gives an empty list instead of failing, so a caller that must tell
        // "unknown" from "no angles" has to ask for the key itself.
        QVERIFY(c.getRigContextArray(QStringLiteral("X")).isEmpty());
        QVERIFY(c.containsHashMapKey(QStringLiteral("K")));
        QVERIFY(c.hasRigContext(QStringLiteral("K")));
        QVERIFY(!c.containsHashMapKey(QString()));
        QVERIFY(!c.hasRigContext(QString()));
        QVERIFY(!c.containsHashMapKey(QStringLiteral("X")));
        // The base answers nothing for the other array kinds.
        QVERIFY(c.GetallowedNextRiggableObjectsPS().isEmpty());
        QVERIFY(c.GetRigContextMapPS().isEmpty());
        QVERIFY(c.GetallowedNextRiggableObjectsNPS().isEmpty());
        QVERIFY(c.GetRigContextMapNPS().isEmpty());
        QVERIFY(c.GetallowedNextRiggableObjectsGS().isEmpty());
        QVERIFY(c.GetRigContextMapGS().isEmpty());
    }

    // Without arguments the references and the offset are null and the default next name is empty,
    // so callers have to check before using them.
    void defaultConstructor()
    {
        PlainConstraints c;
        QVERIFY(c.getModelName().isEmpty());
        QVERIFY(!c.isGridModel());
        QVERIFY(c.isAngleEditableVt());
        QVERIFY(c.isAngleEditableHz());
        QCOMPARE(c.getDefaultNumberInArrayIfAnchorVt(), 2);
        QCOMPARE(c.getDefaultNumberInArrayIfAnchorHz(), 2);
        QCOMPARE(c.getWeight(), 0.0);
        QVERIFY(!c.getFactorOfSafety());
        QVERIFY(!c.getOffset());
        QVERIFY(c.getDefaultNextRiggableObjectFlown().isEmpty());
        QVERIFY(!c.containsHashMapKey(QStringLiteral("any")));
    }

    // Qt Test pairs this table with the slot power() by the _data suffix and runs that slot once
    // per row. Indexes 0 to 2 pick the currents in the order the row lists them; an index off
    // either end, such as 3 or -1, must give 0.0.
    void power_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("current");
        QTest::newRow("100 V") << 0 << 3.0;
        QTest::newRow("115 V") << 1 << 2.6;
        QTest::newRow("230 V") << 2 << 1.3;
        QTest::newRow("past the end") << 3 << 0.0;
        QTest::newRow("negative") << -1 << 0.0;
    }

    void power()
    {
        QFETCH(int, index);
        QFETCH(double, current);
        QelRigConstraintsMember member(QStringLiteral("Model A"), rowRigConstraints(MODEL_A));
        QCOMPARE(member.getPower(index), current);
    }

    void gridRow()
    {
        QelRigConstraintsMember grid(QStringLiteral("Grid G"), rowRigConstraints(GRID_G));
        QCOMPARE(grid.getModelName(), QStringLiteral("Grid G"));
        QVERIFY(grid.isGridModel());
        QVERIFY(!grid.isAngleEditableVt());
        QCOMPARE(grid.getDefaultNumberInArrayIfAnchorVt(), 10);
        QCOMPARE(grid.getDefaultNumberInArrayIfAnchorHz(), 1);
        QCOMPARE(grid.getallowedNextRiggableObjectsVt(), QStringList({"Model A", "Model B"}));
        QVERIFY(grid.getrigContextMap().isEmpty()); // names, no contexts
        QVERIFY(grid.GetallowedNextRiggableObjectsPS().isEmpty());
        QVERIFY(grid.GetRigContextMapGS().isEmpty());
        QCOMPARE(grid.getWeight(), 25.0);
        QVERIFY(grid.getFactorOfSafety());
        // The values 1 to 11 come first in the row so that a read off by one shows: the 12th value
        // is 12000, its neighbours are 11 and 1e11. The 16th value, 8000, is the one expected from
        // getStot().
        QCOMPARE(grid.getFactorOfSafety()->getTFront(), 12000.0);
        QCOMPARE(grid.getFactorOfSafety()->getCfront(), 1e11);
        QCOMPARE(grid.getFactorOfSafety()->getStot(), 8000.0);
        QVERIFY(grid.getIsFrontAttachmentPoint());
        // A flag the row does not name reads as false.
        QVERIFY(!grid.getIsRearAttachmentPoint());
        // A row without "offset" gives a null pointer, not a zero vector, so "not given" stays
        // distinct from an offset of 0.
        QVERIFY(!grid.getOffset());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(grid.getPower(i), 0.0);
    }

    void cabinetRow()
    {
        QelRigConstraintsMember a(QStringLiteral("Model A"), rowRigConstraints(MODEL_A));
        QVERIFY(!a.isGridModel());
        QVERIFY(!a.isAngleEditableVt()); // not given: an unset class static, false
        QCOMPARE(a.getallowedNextRiggableObjectsVt(), QStringList({"Model A", "Model B"}));
        const QelRigContextMap flown = a.getrigContextMap();
        // Each name under "after" becomes one key, here Grid G and Model A. Model B may follow but
        // has no contexts in this row, so it is no key.
        QCOMPARE(flown.size(), 2);
        QCOMPARE(angles(flown.value("Grid G")), QList<double>({0}));
        QCOMPARE(angles(flown.value("Model A")), QList<double>({0, 1, 2, 3, 5, 7, 10}));
        // Position 2 holds the 2 degree context, and its pivot and rig link are the fallback 1.
        QCOMPARE(flown.value("Model A").at(2).getPivotFrom(), 1);
        QCOMPARE(flown.value("Model A").at(2).getRigLinkName(), 1);
        QCOMPARE(a.GetallowedNextRiggableObjectsPS(), QStringList({"Model A"}));
        QCOMPARE(angles(a.GetRigContextMapPS().value("Model A")), QList<double>({0, 5, 10, 15}));
        QCOMPARE(a.GetallowedNextRiggableObjectsGS(), QStringList({"Model A", "Model B"}));
        QCOMPARE(angles(a.GetRigContextMapGS().value("Model A")), QList<double>({0, -2, -5}));
        QVERIFY(a.GetallowedNextRiggableObjectsNPS().isEmpty());
        QVERIFY(a.GetRigContextMapNPS().isEmpty());
        QCOMPARE(a.getWeight(), 30.0);
        QVERIFY(a.getOffset());
        // QVector3D stores floats, so the expected value is written as 0.01f to match the number
        // after its conversion from the row's double.
        QCOMPARE(*a.getOffset(), QVector3D(0.f, 0.f, 0.01f));
        // Default references: every capacity not a number, so not available.
        QVERIFY(a.getFactorOfSafety());
        // NaN is unequal to everything, itself included, so it is asked for with std::isnan.
        QVERIFY(std::isnan(a.getFactorOfSafety()->getTFront()));
        QVERIFY(!QelFactorOfSafetyReferences::IsCapacityAvailable(a.getFactorOfSafety()->getTRear()));
        QVERIFY(a.getIsRearBottomRigPoint());
        QVERIFY(a.getDiffRotPoint());
        QVERIFY(!a.getIsOneRotationPoint());
        // As with a per-model class built for the first time, the base's own
        // copies of the tables are empty; the answers come from the member.
        QVERIFY(a.getAllowedNextRiggableObjectsFlown().isEmpty());
        QVERIFY(!a.containsHashMapKey(QStringLiteral("Model A")));
    }

    // A row without the five values a member fixes takes what a member's
    // unset statics hold, false and 0, not the base's defaults (true, 2).
    void missingValuesAreUnsetStatics()
    {
        QelRigConstraintsMember m(QStringLiteral("M"), rowRigConstraints(R"j({"flown": {"next": ["M"]}})j"));
        QVERIFY(!m.isGridModel());
        QVERIFY(!m.isAngleEditableVt());
        QVERIFY(!m.isAngleEditableHz());
        QCOMPARE(m.getDefaultNumberInArrayIfAnchorVt(), 0);
        QCOMPARE(m.getDefaultNumberInArrayIfAnchorHz(), 0);
        // The limits still come from the base, so a row without counts ends with a default of 0
        // below the minimum of 1. Code that uses the default has to expect that.
        QCOMPARE(m.getMinimumNumberInArrayIfAnchorVt(), 1);
        QCOMPARE(m.getMaximumNumberInArrayIfAnchorHz(), 40);
    }

    // Two members from one row answer equal tables, and neither holds a name
    // twice: the tables are the object's, not appended to shared statics.
    void twoMembersFromOneRow()
    {
        QelRigConstraintsMember first(QStringLiteral("Model A"), rowRigConstraints(MODEL_A));
        QelRigConstraintsMember second(QStringLiteral("Model A"), rowRigConstraints(MODEL_A));
        // Both members are alive at this point. With tables appended to shared storage, the second
        // would answer Model A, Model B, Model A, Model B.
        QCOMPARE(second.getallowedNextRiggableObjectsVt(), QStringList({"Model A", "Model B"}));
        QCOMPARE(second.getallowedNextRiggableObjectsVt(), first.getallowedNextRiggableObjectsVt());
        QCOMPARE(second.GetallowedNextRiggableObjectsGS(), first.GetallowedNextRiggableObjectsGS());
        // Map equality compares whole contexts, so it covers more than the angle lists do.
        QCOMPARE(second.getrigContextMap(), first.getrigContextMap());
        QCOMPARE(second.GetRigContextMapPS(), first.GetRigContextMapPS());
        QCOMPARE(angles(second.getrigContextMap().value("Model A")), QList<double>({0, 1, 2, 3, 5, 7, 10}));
    }

    // A key stored with an empty list stays a key: the model is known there
    // and offered no angle; a name that is no key is not.
    void keyWithAnEmptyList()
    {
        QelRigConstraintsMember m(QStringLiteral("M"), rowRigConstraints(R"j({"flown": {"next": ["M"], "contexts": [
            {"after": ["P"], "angles": []}, {"after": ["M"], "angles": [0, -2]}]}})j"));
        const QelRigContextMap map = m.getrigContextMap();
        QVERIFY(map.contains(QStringLiteral("P")));
        // value() returns an empty list both for P, stored without angles, and for a name that was
        // never stored; only contains() tells them apart.
        QVERIFY(map.value(QStringLiteral("P")).isEmpty());
        QVERIFY(!map.contains(QStringLiteral("Q")));
        QCOMPARE(map.size(), 2);
        QCOMPARE(angles(map.value(QStringLiteral("M"))), QList<double>({0, -2}));
    }

    // Qt containers share their data until one is changed, so appending X and removing Model A
    // detach the local copies. The member must still answer two names and two keys afterwards.
    void answersAreCopies()
    {
        QelRigConstraintsMember a(QStringLiteral("Model A"), rowRigConstraints(MODEL_A));
        QStringList next = a.getallowedNextRiggableObjectsVt();
        next.append(QStringLiteral("X"));
        QelRigContextMap map = a.getrigContextMap();
        map.remove(QStringLiteral("Model A"));
        QCOMPARE(a.getallowedNextRiggableObjectsVt(), QStringList({"Model A", "Model B"}));
        QCOMPARE(a.getrigContextMap().size(), 2);
        QCOMPARE(a.getrigContextMap(), a.getrigContextMap());
    }

    // An entry with several names stores its list under each of them, and a later entry replaces
    // the earlier list whole. Q first gets 1 and 2, then 9, and ends with 9 alone.
    void sharedAndRepeatedKeys()
    {
        QelRigConstraintsMember m(QStringLiteral("M"), rowRigConstraints(R"j({"flown": {"next": ["M"], "contexts": [
            {"after": ["P", "Q"], "angles": [1, 2], "pivotFrom": 0, "rigLink": 0},
            {"after": ["Q"], "angles": [9]}]}})j"));
        const QelRigContextMap map = m.getrigContextMap();
        QCOMPARE(angles(map.value("P")), QList<double>({1, 2}));
        // An explicit 0 in the row is kept and not mistaken for a missing value, which would read
        // 1.
        QCOMPARE(map.value("P").at(0).getPivotFrom(), 0);
        QCOMPARE(angles(map.value("Q")), QList<double>({9})); // the later list wins
        // The replacing entry gives no pivot, so Q falls back to 1; nothing of the 0 from the
        // first entry is carried over.
        QCOMPARE(map.value("Q").at(0).getPivotFrom(), 1);
        QCOMPARE(m.getWeight(), 0.0);
        // A row without "references" gives a null pointer, unlike "default", which gives an object
        // whose capacities are not available. Callers need to handle both.
        QVERIFY(!m.getFactorOfSafety());
        QVERIFY(!m.getOffset());
    }
};

// Runs with a QCoreApplication, so no display is needed. The .moc include after it is required
// because the Q_OBJECT class is declared in a source file, not a header.
QTEST_GUILESS_MAIN(TestRigConstraints)
#include "tst_rig_constraints.moc"
