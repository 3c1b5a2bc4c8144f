// The rigging rows of the product line's member groups, row by row: each
// group's table states what every member of the group fixes (array kinds,
// scalars, flags, currents, references, offset, weight) and the shape of its
// tables, with the names given by role: "self", "#n" for the group's member at
// place n, and a model's kind in the definition for a model outside the group.
// A context map is written as its keys grouped by equal angle lists, each
// group with its list's length. The invented values (weights, currents,
// capacities, offsets) are written out here by hand, as the rows give them.
#include "RigMemberText.h"
#include "RigTableReader.h"
#include "Rigging/QelFactorOfSafetyReferences.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QMap>
#include <QSet>
#include <QTest>
#include <QVector3D>

#include <algorithm>
#include <cmath>

using namespace RigTableReader;

namespace {

const QString kGroup1 = QStringLiteral("cabinet variants under grids");
const QString kGroup2 = QStringLiteral("subwoofer orientations");
const QString kGroup3 = QStringLiteral("facings and mixed columns");
const QString kGroup4 = QStringLiteral("transition frames and sibling cabinets");
const QString kGroup5 = QStringLiteral("family cabinets with point sources");
const QString kGroup6 = QStringLiteral("sized pairs and family frames");

using RigMemberText::Definition;
using RigMemberText::Member;

// Unlike RigMemberText::Token, a model outside the group is named by its kind
// even when another group holds it: these tables were written that way.
QString Token(const QString &group, const QString &self, const QString &name)
{
    if (name == self)
        return QStringLiteral("self");
    const QStringList members = Definition().RigMemberGroup(group);
    for (int place = 1; place <= members.size(); ++place)
        if (Member(group, place) == name)
            return QStringLiteral("#%1").arg(place);
    const QelProductModel *model = Definition().Model(name);
    return model ? model->kind : QStringLiteral("unknown:") + name;
}

QString NextByRole(const QString &group, const QString &self, const QStringList &names)
{
    QStringList tokens;
    for (const QString &name : names)
        tokens.append(Token(group, self, name));
    return tokens.join(' ');
}

// "a b = n | c = m": groups sorted, tokens within a group sorted.
QString CanonicalKeys(const QString &text) { return RigMemberText::Canonical(text); }

// The map's keys grouped by equal context lists (angles and codes alike).
QString KeysByRole(const QString &group, const QString &self, const QelRigContextMap &map)
{
    QMap<QString, QStringList> lists;
    QMap<QString, int> lengths;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        QStringList content;
        for (const QelRigContext &c : it.value())
            content.append(QStringLiteral("%1/%2/%3").arg(c.getSplayAngleDegrees()).arg(c.getPivotFrom()).arg(c.getRigLinkName()));
        const QString key = content.join(',');
        lists[key].append(Token(group, self, it.key()));
        lengths[key] = it.value().size();
    }
    QStringList text;
    for (auto it = lists.constBegin(); it != lists.constEnd(); ++it)
        text.append(it.value().join(' ') + " = " + QString::number(lengths.value(it.key())));
    return CanonicalKeys(text.join(" | "));
}

} // namespace

class TestRigMemberGroups : public QObject
{
    Q_OBJECT

    void columns()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QString>("angleEditable"); // "Vt/Hz"
        QTest::addColumn<QString>("counts");        // default counts "Vt/Hz"
        QTest::addColumn<QString>("flags");         // B rear bottom, F front, R rear attachment, O one rotation, D diff
        QTest::addColumn<QList<double>>("power");
        QTest::addColumn<QString>("references");    // none, default or values
        QTest::addColumn<int>("pivotForm");
        QTest::addColumn<int>("linksExtendFrom");
        QTest::addColumn<QList<double>>("capacities"); // lbf: T front, C front, T rear, C rear, shear
        QTest::addColumn<QList<double>>("offset");     // empty: none
        QTest::addColumn<double>("weight");
        QTest::addColumn<int>("zeroCodeKeys"); // keys whose contexts carry codes 0/0, the rest 1/1
        QTest::addColumn<QStringList>("next");  // per kind "flown=...", by role
        QTest::addColumn<QStringList>("keys");  // per kind "flown=...", by role
    }

    void checkMember(const QString &group)
    {
        QFETCH(int, place);
        QFETCH(QString, kinds);
        QFETCH(bool, grid);
        QFETCH(QString, angleEditable);
        QFETCH(QString, counts);
        QFETCH(QString, flags);
        QFETCH(QList<double>, power);
        QFETCH(QString, references);
        QFETCH(int, pivotForm);
        QFETCH(int, linksExtendFrom);
        QFETCH(QList<double>, capacities);
        QFETCH(QList<double>, offset);
        QFETCH(double, weight);
        QFETCH(int, zeroCodeKeys);
        QFETCH(QStringList, next);
        QFETCH(QStringList, keys);

        const QString name = Member(group, place);
        QVERIFY2(!name.isEmpty(), qPrintable(QStringLiteral("no member at place %1").arg(place)));
        QelRigConstraints *c = QelRigConstraintsHash::getRigConstraints(name);
        RigMemberText::CheckScalars(c, name, grid, QString(angleEditable).replace("true", "1").replace("false", "0"),
                                    counts, flags, power, references, offset, weight);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(c->getMinimumNumberInArrayIfAnchorVt(), 1);
        QCOMPARE(c->getMinimumNumberInArrayIfAnchorHz(), 1);
        QCOMPARE(c->getMaximumNumberInArrayIfAnchorVt(), 40);
        QCOMPARE(c->getMaximumNumberInArrayIfAnchorHz(), 40);

        QelFactorOfSafetyReferences *r = c->getFactorOfSafety();
        if (r) {
            const QList<double> actual = {r->getTFront(), r->getCfront(), r->getTRear(), r->getCRear(), r->getStot()};
            QCOMPARE(int(r->GetPivotForm()), pivotForm);
            QCOMPARE(int(r->getLinksExtendFrom()), linksExtendFrom);
            if (references == QLatin1String("default")) {
                for (double capacity : actual)
                    QVERIFY(std::isnan(capacity));
            } else {
                QCOMPARE(actual, capacities);
            }
        }

        int zeroCodes = 0;
        const QStringList filled = kinds.split(' ', Qt::SkipEmptyParts);
        for (Kind slot : kAllKinds) {
            const QString kind = QLatin1String(Key(slot));
            const QStringList names = Next(c, slot);
            const QelRigContextMap map = Contexts(c, slot);
            for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
                const QList<QelRigContext> &list = it.value();
                for (const QelRigContext &context : list) {
                    QCOMPARE(context.getPivotFrom(), list.first().getPivotFrom());
                    QCOMPARE(context.getRigLinkName(), context.getPivotFrom());
                }
                if (!list.isEmpty() && list.first().getPivotFrom() == 0)
                    ++zeroCodes;
                else if (!list.isEmpty())
                    QCOMPARE(list.first().getPivotFrom(), 1);
            }
            if (!filled.contains(kind)) {
                QVERIFY2(names.isEmpty() && map.isEmpty(), qPrintable(kind + " is not empty"));
                continue;
            }
            QCOMPARE(NextByRole(group, name, names), RigMemberText::ForKind(next, kind).simplified());
            QCOMPARE(KeysByRole(group, name, map), CanonicalKeys(RigMemberText::ForKind(keys, kind)));
        }
        QCOMPARE(zeroCodes, zeroCodeKeys);
    }

    void groupSize(const QString &group, int members)
    {
        QCOMPARE(Definition().RigMemberGroup(group).size(), members);
        for (int place = 1; place <= members; ++place)
            QVERIFY(!Member(group, place).isEmpty());
    }

    struct Row {
        int place;
        const char *kinds;
        bool grid;
        const char *angleEditable;
        const char *counts;
        const char *flags;
        QList<double> power;
        const char *references;
        int pivotForm;
        int linksExtendFrom;
        QList<double> capacities;
        QList<double> offset;
        double weight;
        QStringList next;
        QStringList keys;
        int zeroCodeKeys = 0;
    };
    static void add(const char *tag, const Row &r)
    {
        QTest::newRow(tag) << r.place << QString(r.kinds) << r.grid << QString(r.angleEditable) << QString(r.counts)
                           << QString(r.flags) << r.power << QString(r.references) << r.pivotForm << r.linksExtendFrom
                           << r.capacities << r.offset << r.weight << r.zeroCodeKeys << r.next << r.keys;
    }

    // "loudspeaker*3" stands for three such tokens.
    static QString times(const char *token, int n) { return QStringList(QVector<QString>(n, token).toList()).join(' '); }

private slots:
    void initTestCase()
    {
        QelRigConstraintsHash::ResetForTests();
        QelRigConstraintsHash::UpdaterigConstraints();
        QVERIFY(Definition().IsLoaded());
    }
    void cleanupTestCase() { QelRigConstraintsHash::ResetForTests(); }

    // A variant that also stands in ground stacks, a grid in two orientations
    // carrying three hinged cabinets, and three point-source variants.
    void group1_data()
    {
        columns();
        const QList<double> none = {0, 0, 0};
        const QList<double> zero = {0, 0, 0};
        add("1 stacking variant", {1, "flown groundStack", false, "false/false", "10/1", "", none, "values", 1, 1,
            {6390, 4750, 6390, 4750, 4480}, {0.012, 0, 0.018}, 62.0,
            {"flown=self loudspeaker", "groundStack=self loudspeaker"},
            {"flown=self loudspeaker = 16 | facing facing rigging = 16 | rigging rigging = 1",
             "groundStack=self loudspeaker = 16 | groundStack = 3 | subwoofer facing facing = 9"}});
        add("2 grid forward", {2, "flown", true, "false/false", "2/1", "", none, "values", 0, 0,
            {2400, 1e11, 1800, 1e11, 1500}, zero, 0.0, {"flown=#4 #5 #6"}, {"flown="}});
        add("3 grid rearward", {3, "flown", true, "false/false", "2/1", "", none, "values", 0, 0,
            {1800, 1e11, 2400, 1e11, 1500}, zero, 0.0, {"flown=#4 #5 #6"}, {"flown="}});
        const QList<double> hinged = {5200, 5200, 4800, 4800, 3600};
        add("4 hinged cabinet", {4, "flown", false, "false/false", "2/2", "BO", none, "values", 0, 1, hinged,
            {0, 0, 0.014}, 21.5, {"flown=self #5 #6 rigging"}, {"flown=self #5 = 9 | #2 #3 = 1"}});
        add("5 hinged variant", {5, "flown", false, "false/false", "2/2", "BO", none, "values", 0, 1, hinged,
            {0, 0, 0.014}, 21.5, {"flown=#4 self #6 rigging"}, {"flown=#4 self #6 = 9 | #2 #3 = 1"}});
        add("6 hinged variant", {6, "flown", false, "false/false", "2/2", "BO", none, "values", 0, 1, hinged,
            {0, 0, 0.014}, 21.5, {"flown=#4 #5 self rigging"}, {"flown=#4 #5 self = 9 | #2 #3 = 1"}});
        const QList<double> psPower = {0.9, 0.8, 0.4};
        const char *ps[] = {"pointSource=self #8 #9 loudspeaker loudspeaker", "pointSource=#7 self #9 loudspeaker loudspeaker",
                            "pointSource=#7 #8 self loudspeaker loudspeaker"};
        const char *tags[] = {"7 point-source variant", "8 point-source variant", "9 point-source variant"};
        for (int i = 0; i < 3; ++i)
            add(tags[i], {7 + i, "flown pointSource", false, "true/true", "5/5", "", psPower, "default", 1, 0, {}, zero,
                21.0, {"flown=self", ps[i]}, {"flown=self = 5", QString(ps[i]) + " = 5"}});
    }
    void group1() { checkMember(kGroup1); }

    void group1Offers()
    {
        groupSize(kGroup1, 9);
        const auto m = [](int place) { return Member(kGroup1, place); };
        // Row 4 lists row 6 after itself and row 6 lists row 4, but row 4
        // takes no angle below row 6: a declared gap.
        QVERIFY(OfferedAfter(Kind::Flown, m(6)).contains(m(4)));
        QVERIFY(AnglesOffered(Kind::Flown, m(6), m(4)).isEmpty());
        QCOMPARE(AnglesOffered(Kind::Flown, m(5), m(4)).size(), 9);
        // Rows 4 to 6 take one list below each other, the grids one angle.
        const QList<double> hinged = AnglesOffered(Kind::Flown, m(4), m(4));
        for (int above : {4, 5, 6})
            for (int below : {5, 6})
                QCOMPARE(AnglesOffered(Kind::Flown, m(above), m(below)), hinged);
        for (int grid : {2, 3}) {
            QCOMPARE(OfferedAfter(Kind::Flown, m(grid)), QStringList({m(4), m(5), m(6)}));
            for (int below : {4, 5, 6})
                QCOMPARE(AnglesOffered(Kind::Flown, m(grid), m(below)), QList<double>({0}));
        }
        // The variant: below itself and its base cabinet the same 16 angles;
        // its ground-stack grid offers 3.
        const QString base = OfferedAfter(Kind::Flown, m(1)).value(1);
        QCOMPARE(AnglesOffered(Kind::Flown, base, m(1)), AnglesOffered(Kind::Flown, m(1), m(1)));
        QCOMPARE(OfferedAfter(Kind::GroundStack, m(1)), QStringList({m(1), base}));
        QVERIFY(!AnglesOffered(Kind::GroundStack, m(1), base).isEmpty());
        // The point-source variants share one list after each other.
        const QList<double> ps = AnglesOffered(Kind::PointSource, m(7), m(7));
        QCOMPARE(ps.size(), 5);
        for (int before : {7, 8, 9})
            for (int model : {7, 8, 9}) {
                QCOMPARE(AnglesOffered(Kind::PointSource, m(before), m(model)), ps);
                QVERIFY(!OfferedAfter(Kind::Flown, m(model)).contains(m(before)) || before == model);
            }
    }
    // Two orientations and the plain entry of one subwoofer, two cabinets
    // below which nothing hangs and their companion, two variants and a
    // closing cabinet of the compatible set.
    void group2_data()
    {
        columns();
        const QList<double> at230 = {0, 0, 2.21};
        add("1 front facing", {1, "flown groundStack", false, "false/false", "2/2", "BO", at230, "default", 1, 0, {},
            {0.02, 0, 0.01}, 0.0, {"flown=self #2 facing facing", "groundStack=self #2 facing facing"},
            {"flown=self #2 facing facing rigging = 1", "groundStack=self #2 facing facing #3 subwoofer = 1"}});
        add("2 rear facing", {2, "flown groundStack", false, "false/false", "2/2", "BO", at230, "default", 1, 0, {},
            {-0.02, 0, 0.01}, 0.0, {"flown=self #1 facing facing", "groundStack=self #1 facing facing"},
            {"flown=self #1 facing facing rigging subwoofer = 1", "groundStack=#1 self facing facing #3 subwoofer = 1"}});
        add("3 plain entry", {3, "groundStack", false, "false/false", "2/2", "BO", at230, "default", 1, 0, {},
            {0.015, 0, 0.01}, 150.0, {"groundStack=#1 #2 facing facing"}, {"groundStack=#1 #2 facing facing = 1"}});
        add("4 closing variant", {4, "flown", false, "true/false", "1/0", "", {0.6, 0.5, 0.25}, "default", 1, 0, {},
            {0, 0, 0.012}, 12.0, {"flown="}, {"flown=#6 = 1"}});
        add("5 closing variant", {5, "flown", false, "true/false", "1/0", "", {0.6, 0.5, 0.25}, "default", 1, 0, {},
            {0, 0, 0.012}, 12.0, {"flown="}, {"flown=#6 = 1"}});
        add("6 companion", {6, "flown", false, "true/false", "1/0", "", {0.5, 0.45, 0.22}, "default", 1, 0, {},
            {0.01, 0, 0.012}, 9.5, {"flown=#5 #4"}, {"flown=self = 1"}});
        add("7 compatible variant", {7, "flown", false, "true/true", "2/2", "", {1.1, 0.95, 0.48}, "default", 1, 0, {},
            {0, 0, 0}, 14.0, {"flown=self #8 " + times("loudspeaker", 7)},
            {"flown=self #8 " + times("loudspeaker", 7) + " = 4 | loudspeaker loudspeaker = 1"}});
        add("8 compatible variant", {8, "flown", false, "true/true", "2/2", "", {1.1, 0.95, 0.48}, "default", 1, 0, {},
            {0, 0, 0}, 14.0, {"flown=self #7 " + times("loudspeaker", 7)},
            {"flown=#7 self " + times("loudspeaker", 7) + " = 4 | loudspeaker loudspeaker = 1"}});
        add("9 closing cabinet", {9, "flown", false, "true/true", "0/0", "", {0.8, 0.7, 0.35}, "default", 1, 0, {},
            {0, 0, 0}, 10.0, {"flown="}, {"flown=self loudspeaker loudspeaker loudspeaker = 4"}});
    }
    void group2() { checkMember(kGroup2); }

    void group2Offers()
    {
        groupSize(kGroup2, 9);
        const auto m = [](int place) { return Member(kGroup2, place); };
        // Nothing hangs below rows 4 and 5; their companion carries either.
        QCOMPARE(OfferedAfter(Kind::Flown, m(6)), QStringList({m(5), m(4)}));
        for (int place : {4, 5}) {
            QVERIFY(OfferedAfter(Kind::Flown, m(place)).isEmpty());
            QCOMPARE(AnglesOffered(Kind::Flown, m(6), m(place)).size(), 1);
        }
        QVERIFY(!OfferedAfter(Kind::Flown, m(6)).contains(m(6)));
        // The plain entry: no flown table, a ground stack of the orientations.
        QVERIFY(OfferedAfter(Kind::Flown, m(3)).isEmpty());
        QVERIFY(!OfferedAfter(Kind::GroundStack, m(3)).contains(m(3)));
        for (int place : {1, 2}) {
            QCOMPARE(AnglesOffered(Kind::GroundStack, m(3), m(place)).size(), 1);
            QVERIFY(AnglesOffered(Kind::Flown, m(3), m(place)).isEmpty());
            QelRigConstraints *c = QelRigConstraintsHash::getRigConstraints(m(place));
            QCOMPARE(c->getPower(0), 0.0);
            QCOMPARE(c->getPower(1), 0.0);
        }
        // Only row 2 hangs below the companion's plain entry, a model row 1
        // stands on; both hang below a grid that neither offers.
        QelRigConstraints *one = QelRigConstraintsHash::getRigConstraints(m(1));
        QelRigConstraints *two = QelRigConstraintsHash::getRigConstraints(m(2));
        QStringList extra;
        for (const QString &key : Contexts(two, Kind::Flown).keys())
            if (!Contexts(one, Kind::Flown).contains(key))
                extra.append(key);
        QCOMPARE(extra.size(), 1);
        QVERIFY(Contexts(one, Kind::GroundStack).contains(extra.first()));
        QVERIFY(!Next(one, Kind::Flown).contains(extra.first()));
        for (QelRigConstraints *c : {one, two}) {
            int grids = 0;
            for (const QString &key : Contexts(c, Kind::Flown).keys())
                if (QelRigConstraintsHash::getRigConstraints(key)->isGridModel()) {
                    QVERIFY(!Next(c, Kind::Flown).contains(key));
                    ++grids;
                }
            QCOMPARE(grids, 1);
        }
        // The compatible variants: four angles below each name they offer.
        for (int place : {7, 8})
            for (const QString &above : OfferedAfter(Kind::Flown, m(place)))
                QCOMPARE(AnglesOffered(Kind::Flown, above, m(place)).size(), 4);
        QVERIFY(OfferedAfter(Kind::Flown, m(9)).isEmpty());
        QCOMPARE(AnglesOffered(Kind::Flown, m(9), m(9)).size(), 4);
    }

    // A cabinet of the compatible set, flown and point-source cabinets of one
    // model, a hinged cabinet over two frames, two facings with slot keys, a
    // cabinet below another family and a cabinet with all three tables.
    void group3_data()
    {
        columns();
        add("1 compatible cabinet", {1, "flown", false, "true/true", "5/5", "", {1.75, 1.5, 0.75}, "default", 1, 0, {},
            {0, 0, 0}, 21.0, {"flown=self " + times("loudspeaker", 9)}, {"flown=self " + times("loudspeaker", 11) + " = 4"}});
        add("2 own-model cabinet", {2, "flown pointSource", false, "false/false", "2/2", "", {0.79, 0.68, 0.34}, "default",
            1, 0, {}, {0.01, 0, 0}, 9.5, {"flown=self", "pointSource=self"}, {"flown=self = 1", "pointSource=self = 1"}});
        add("3 hinged cabinet", {3, "flown pointSource", false, "false/false", "2/2", "BO", {0, 0, 0.34}, "values", 0, 1,
            {3900, 3100, 3900, 3100, 2700}, {0, 0, 0.01}, 31.0, {"flown=self rigging rigging", "pointSource=self"},
            {"flown=self = 8 | rigging rigging = 1", "pointSource=self = 8"}});
        add("4 front facing", {4, "flown groundStack", false, "false/false", "2/2", "B", {1.47, 1.29, 0.65}, "default", 1, 0,
            {}, {0, 0, 0.012}, 44.0, {"flown=self #5 #7", "groundStack=self #5"},
            {"flown=self #5 facing facing = 5", "groundStack=subwoofer self #5 = 1"}});
        add("5 rear facing", {5, "flown groundStack", false, "false/false", "2/2", "B", {1.47, 1.29, 0.65}, "default", 1, 0,
            {}, {0, 0, 0.012}, 44.0, {"flown=#4 self #7", "groundStack=self #4"},
            {"flown=#4 self facing facing = 5", "groundStack=subwoofer #4 self = 1"}});
        add("6 below another family", {6, "flown", false, "true/false", "2/2", "", {1.0, 0.87, 0.43}, "default", 1, 0, {},
            {0.01, 0, 0.02}, 40.0, {"flown=self"}, {"flown=self = 9 | " + times("loudspeaker", 5) + " = 1"}});
        add("7 three tables", {7, "flown pointSource groundStack", false, "false/false", "10/2", "", {0.78, 0.67, 0.34},
            "values", 0, 0, {4200, 3300, 4200, 3300, 2900}, {0.01, 0, 0.012}, 31.0,
            {"flown=self", "pointSource=self", "groundStack=self"},
            {"flown=self = 12 | rigging rigging = 3 | subwoofer #4 #5 facing facing = 5", "pointSource=self = 12",
             "groundStack=self = 12 | subwoofer rigging = 11 | rigging = 6"}});
    }
    void group3() { checkMember(kGroup3); }

    void group3Offers()
    {
        groupSize(kGroup3, 7);
        const auto m = [](int place) { return Member(kGroup3, place); };
        // Row 1's last name finds no angle below it, deliberately.
        const QStringList next = OfferedAfter(Kind::Flown, m(1));
        QCOMPARE(next.size(), 10);
        QVERIFY(AnglesOffered(Kind::Flown, m(1), next.last()).isEmpty());
        for (int i = 0; i < 9; ++i)
            QCOMPARE(AnglesOffered(Kind::Flown, next.at(i), m(1)).size(), 4);
        // The frames row 3 offers are no keys of its own map.
        for (const QString &frame : OfferedAfter(Kind::Flown, m(3)).mid(1)) {
            QVERIFY(QelRigConstraintsHash::getRigConstraints(frame)->isGridModel());
            QVERIFY(AnglesOffered(Kind::Flown, frame, m(3)).isEmpty());
        }
        QCOMPARE(AnglesOffered(Kind::PointSource, m(3), m(3)), AnglesOffered(Kind::Flown, m(3), m(3)));
        // Row 5 proposes row 4 below itself; both stack their own model first.
        QCOMPARE(OfferedAfter(Kind::Flown, m(5)).first(), m(4));
        QCOMPARE(OfferedAfter(Kind::GroundStack, m(5)).first(), m(5));
        QCOMPARE(OfferedAfter(Kind::GroundStack, m(4)).first(), m(4));
        // Row 7's ground stack answers 12, 11, 6 and 11 angles.
        QList<int> sizes;
        const QelRigContextMap stack = Contexts(QelRigConstraintsHash::getRigConstraints(m(7)), Kind::GroundStack);
        for (const auto &list : stack)
            sizes.append(list.size());
        std::sort(sizes.begin(), sizes.end());
        QCOMPARE(sizes, QList<int>({6, 11, 11, 12}));
        QCOMPARE(AnglesOffered(Kind::PointSource, m(7), m(7)), AnglesOffered(Kind::Flown, m(7), m(7)));
    }

    // A cabinet with grids, a frame key and a 0/0 list; two cabinets of the
    // compatible set; two transition frames; two point-source variants.
    void group4_data()
    {
        columns();
        Row first = {1, "flown groundStack", false, "false/false", "10/2", "", {0.42, 0.37, 0.18}, "values", 0, 0,
                     {2600, 2000, 2600, 2000, 1800}, {0.012, 0, 0}, 17.0, {"flown=self", "groundStack=self loudspeaker"},
                     {"flown=self loudspeaker = 13 | #4 = 1 | rigging = 2 | rigging = 2 | facing facing = 7",
                      "groundStack=loudspeaker self = 13 | groundStack subwoofer facing facing = 13"}};
        first.zeroCodeKeys = 2;
        add("1 cabinet with sibling", first);
        add("2 compatible cabinet", {2, "flown", false, "true/true", "5/5", "", {2.25, 1.93, 0.96}, "default", 1, 0, {},
            {0, 0, 0}, 27.0, {"flown=self " + times("loudspeaker", 3) + " #5 #6 #7 " + times("loudspeaker", 3)},
            {"flown=self #5 #6 #7 " + times("loudspeaker", 8) + " = 4"}});
        add("3 transition frame", {3, "flown", true, "false/false", "0/0", "R", {0, 0, 0}, "values", 0, 0,
            {3000, 1e11, 3000, 1e11, 2200}, {0.01, 0, 0.02}, 8.0, {"flown=loudspeaker loudspeaker"}, {"flown=loudspeaker = 1"}});
        add("4 transition frame", {4, "flown", true, "false/false", "10/2", "", {0, 0, 0}, "default", 1, 0, {},
            {0.01, 0, 0}, 8.0, {"flown=#1"}, {"flown=loudspeaker = 12 | facing facing = 4"}});
        add("5 compatible cabinet", {5, "flown", false, "true/true", "5/5", "", {0.42, 0.36, 0.18}, "default", 1, 0, {},
            {0, 0, 0}, 5.0, {"flown=self " + times("loudspeaker", 3) + " #2 #6 #7 " + times("loudspeaker", 3)},
            {"flown=self #2 #6 #7 " + times("loudspeaker", 8) + " = 4"}});
        add("6 point-source variant", {6, "flown pointSource", false, "true/true", "5/5", "", {1.0, 0.9, 0.45}, "default", 1,
            0, {}, {0, 0, 0}, 12.5, {"flown=self #7 " + times("loudspeaker", 3) + " #2 #5 loudspeaker loudspeaker", "pointSource=self #7"},
            {"flown=self #7 #2 #5 " + times("loudspeaker", 8) + " = 5", "pointSource=self #7 = 5"}});
        add("7 point-source variant", {7, "flown pointSource", false, "true/true", "5/5", "", {1.0, 0.9, 0.45}, "default", 1,
            0, {}, {0, 0, 0}, 12.5, {"flown=self #6 " + times("loudspeaker", 3) + " #2 #5 loudspeaker loudspeaker", "pointSource=self #6"},
            {"flown=self #6 #2 #5 " + times("loudspeaker", 8) + " = 5", "pointSource=self #6 = 5"}});
    }
    void group4() { checkMember(kGroup4); }

    void group4Offers()
    {
        groupSize(kGroup4, 7);
        const auto m = [](int place) { return Member(kGroup4, place); };
        // Rows 2 and 5 offer the same tenth name, which takes no angle below
        // either; rows 2, 5, 6 and 7 take their lists below any of the nine.
        const QStringList two = OfferedAfter(Kind::Flown, m(2));
        QCOMPARE(two.size(), 10);
        QCOMPARE(OfferedAfter(Kind::Flown, m(5)).last(), two.last());
        for (int place : {2, 5})
            QVERIFY(AnglesOffered(Kind::Flown, m(place), two.last()).isEmpty());
        for (int place : {2, 5, 6, 7})
            for (const QString &above : two.mid(0, 9))
                QCOMPARE(AnglesOffered(Kind::Flown, above, m(place)).size(), place < 6 ? 4 : 5);
        // The frames: row 3 hangs below a cabinet it does not offer, row 4
        // carries row 1, which takes one angle below it; neither lists itself.
        for (int place : {3, 4}) {
            QVERIFY(!OfferedAfter(Kind::Flown, m(place)).contains(m(place)));
            QVERIFY(!AnglesOffered(Kind::Flown, m(place), m(place)).size());
        }
        QCOMPARE(AnglesOffered(Kind::Flown, m(4), m(1)), QList<double>({0}));
        QelRigConstraints *frame = QelRigConstraintsHash::getRigConstraints(m(3));
        QVERIFY(frame->getIsRearAttachmentPoint() && !frame->getIsFrontAttachmentPoint());
        // Row 1 takes two angles below either grid orientation, from two lists.
        const QelRigContextMap flown = Contexts(QelRigConstraintsHash::getRigConstraints(m(1)), Kind::Flown);
        int gridKeys = 0;
        for (auto it = flown.constBegin(); it != flown.constEnd(); ++it)
            if (it.value().size() == 2 && QelRigConstraintsHash::getRigConstraints(it.key())->isGridModel())
                ++gridKeys;
        QCOMPARE(gridKeys, 2);
    }

    // Three cabinets of one family, two point-source cabinets, and a family
    // of four with its own grid and frames.
    void group5_data()
    {
        columns();
        const QList<double> trio = {0.95, 0.85, 0.42};
        const QString eight = times("loudspeaker", 8);
        add("1 family cabinet", {1, "flown", false, "true/true", "2/2", "", trio, "default", 1, 0, {}, {0, 0, 0}, 24.0,
            {"flown=self #2 #3 " + eight}, {"flown=self #2 #3 #4 #5 " + eight + " = 4"}});
        add("2 second version", {2, "flown", false, "true/true", "2/2", "", trio, "default", 1, 0, {}, {0, 0, 0}, 24.0,
            {"flown=self #1 #3 " + eight}, {"flown=#1 self #3 #4 #5 " + eight + " = 4"}});
        add("3 sibling", {3, "flown", false, "true/true", "2/2", "", trio, "default", 1, 0, {}, {0, 0, 0}, 24.0,
            {"flown=self #2 #1 " + eight}, {"flown=#1 #2 self #4 #5 " + eight + " = 4"}});
        add("4 point-source cabinet", {4, "flown pointSource", false, "true/true", "5/5", "", {1.4, 1.2, 0.6}, "default", 1,
            0, {}, {0, 0, 0}, 30.0, {"flown=self", "pointSource=loudspeaker loudspeaker self #5"},
            {"flown=self = 5 | rigging = 13", "pointSource=loudspeaker loudspeaker self #5 = 5"}});
        add("5 point-source cabinet", {5, "flown pointSource", false, "true/true", "2/2", "", {1.5, 1.3, 0.65}, "default",
            1, 0, {}, {0, 0, 0}, 30.0, {"flown=self #4 #2 #1 #3 " + eight, "pointSource=loudspeaker loudspeaker #4 self"},
            {"flown=loudspeaker loudspeaker #4 self = 6", "pointSource=loudspeaker loudspeaker #4 self = 5"}});
        const QList<double> fam = {0, 2.6, 1.3};
        const QList<double> famCaps = {5400, 4200, 5400, 4200, 3800};
        add("6 main cabinet", {6, "flown pointSource", false, "false/false", "2/2", "BO", fam, "values", 0, 1, famCaps,
            {0, 0, 0.015}, 45.0, {"flown=self #9 rigging", "pointSource=self"},
            {"flown=self #9 rigging = 9 | rigging rigging = 1", "pointSource=self = 9"}});
        add("7 flown variant", {7, "flown", false, "false/false", "2/2", "", fam, "default", 1, 0, {}, {}, 0.0,
            {"flown=#8 subwoofer self"}, {"flown=self #6 #8 #9 rigging = 8"}});
        add("8 closing cabinet", {8, "flown", false, "false/false", "2/2", "", fam, "default", 1, 0, {}, {0, 0, 0.015}, 45.0,
            {"flown="}, {"flown=#7 #6 self #9 rigging = 8"}});
        add("9 main cabinet", {9, "flown pointSource", false, "false/false", "2/2", "BO", fam, "values", 0, 1, famCaps,
            {0, 0, 0.015}, 45.0, {"flown=self #6 subwoofer rigging", "pointSource=self"},
            {"flown=#6 self rigging = 9 | rigging rigging = 1", "pointSource=self = 9"}});
    }
    void group5() { checkMember(kGroup5); }

    void group5Offers()
    {
        groupSize(kGroup5, 9);
        const auto m = [](int place) { return Member(kGroup5, place); };
        // Row 5 offers row 4 below itself, but row 4 takes no angle there.
        QVERIFY(OfferedAfter(Kind::Flown, m(5)).contains(m(4)));
        QVERIFY(AnglesOffered(Kind::Flown, m(5), m(4)).isEmpty());
        QCOMPARE(OfferedAfter(Kind::Flown, m(4)), QStringList(m(4)));
        QCOMPARE(OfferedAfter(Kind::PointSource, m(4)), OfferedAfter(Kind::PointSource, m(5)));
        QCOMPARE(OfferedAfter(Kind::PointSource, m(5)).size(), 4);
        QCOMPARE(OfferedAfter(Kind::PointSource, m(5)).last(), m(5));
        // Row 8 offers nothing, yet takes its angles below five models.
        QVERIFY(OfferedAfter(Kind::Flown, m(8)).isEmpty());
        QCOMPARE(AnglesOffered(Kind::Flown, m(7), m(8)).size(), 8);
        // Row 7's list ends with its own model, its other names distinct.
        const QStringList seven = OfferedAfter(Kind::Flown, m(7));
        QCOMPARE(seven.size(), 3);
        QCOMPARE(seven.last(), m(7));
        QCOMPARE(QSet<QString>(seven.begin(), seven.end()).size(), 3);
        // Rows 6 and 9: one angle below either grid orientation, nothing
        // below a model outside their five keys; the point-source list is the
        // flown one under their own model.
        for (int place : {6, 9}) {
            const QelRigContextMap flown = Contexts(QelRigConstraintsHash::getRigConstraints(m(place)), Kind::Flown);
            QCOMPARE(flown.size(), 5);
            QVERIFY(AnglesOffered(Kind::Flown, m(7), m(place)).isEmpty());
            QCOMPARE(AnglesOffered(Kind::PointSource, m(place), m(place)), AnglesOffered(Kind::Flown, m(place), m(place)));
            QCOMPARE(QelRigConstraintsHash::getRigConstraints(m(place))->getPower(0), 0.0);
        }
    }

    // Three sizes, each a cabinet and its companion subwoofer; a cabinet of a
    // second family with three tables; two transition frames.
    void group6_data()
    {
        columns();
        const QList<double> size1 = {2.2, 1.91, 0.96};
        const QList<double> size3 = {0.28, 0.24, 0.12};
        add("1 large cabinet", {1, "flown", false, "false/false", "10/2", "", size1, "default", 1, 0, {}, {0.01, 0, 0.02},
            88.0, {"flown=self #2"}, {"flown=self #2 = 9 | " + times("rigging", 6) + " = 15"}});
        add("2 large subwoofer", {2, "flown", false, "false/false", "10/2", "", size1, "default", 1, 0, {}, {0.01, 0, 0},
            76.0, {"flown=self #1"}, {"flown=self = 1 | #1 = 9 | " + times("rigging", 6) + " = 8"}});
        add("3 medium cabinet", {3, "flown", false, "false/false", "10/2", "", {0.55, 0.48, 0.24}, "default", 1, 0, {}, {},
            22.0, {"flown=self #4"}, {"flown=self #4 = 12 | rigging = 13"}});
        add("4 medium subwoofer", {4, "flown", false, "false/false", "10/2", "", {2.73, 2.41, 1.21}, "default", 1, 0, {}, {},
            82.0, {"flown=self #3"}, {"flown=self #3 = 12"}});
        add("5 small cabinet", {5, "flown", false, "false/false", "10/2", "", size3, "default", 1, 0, {}, {}, 11.0,
            {"flown=self #6"}, {"flown=self #6 = 8"}});
        add("6 small subwoofer", {6, "flown", false, "false/false", "10/2", "", size3, "default", 1, 0, {}, {}, 34.0,
            {"flown=self #5"}, {"flown=self #5 = 8"}});
        add("7 three tables", {7, "flown pointSource groundStack", false, "false/false", "10/2", "D", {0.78, 0.67, 0.34},
            "values", 1, 0, {4200, 3300, 4200, 3300, 2900}, {0.01, 0, 0.015}, 31.0,
            {"flown=self", "pointSource=self", "groundStack=self"},
            {"flown=self = 20 | loudspeaker = 8 | #8 " + times("rigging", 5) + " = 1", "pointSource=self = 20",
             "groundStack=self = 20 | groundStack = 10"}});
        add("8 transition frame", {8, "flown", true, "false/false", "10/1", "FR", {0, 0, 0}, "values", 0, 0,
            {2500, 1e11, 2500, 1e11, 2000}, {0.01, 0, 0.02}, 11.0, {"flown=#7"}, {"flown=loudspeaker = 1"}});
        add("9 transition frame", {9, "flown", true, "false/false", "0/0", "FR", {0, 0, 0}, "values", 0, 0,
            {2800, 1e11, 2800, 1e11, 2100}, {0.012, 0, 0.02}, 14.0, {"flown=loudspeaker loudspeaker"},
            {"flown=" + times("loudspeaker", 4) + " = 1"}});
    }
    void group6() { checkMember(kGroup6); }

    void group6Offers()
    {
        groupSize(kGroup6, 9);
        const auto m = [](int place) { return Member(kGroup6, place); };
        // Row 2 takes one angle below itself and row 1's nine below row 1.
        QCOMPARE(AnglesOffered(Kind::Flown, m(2), m(2)).size(), 1);
        QCOMPARE(AnglesOffered(Kind::Flown, m(1), m(2)), AnglesOffered(Kind::Flown, m(1), m(1)));
        QCOMPARE(AnglesOffered(Kind::Flown, m(2), m(1)).size(), 9);
        // Row 4 holds no key of the grid configuration row 3 takes.
        const QelRigContextMap three = Contexts(QelRigConstraintsHash::getRigConstraints(m(3)), Kind::Flown);
        for (auto it = three.constBegin(); it != three.constEnd(); ++it)
            if (it.key() != m(3) && it.key() != m(4))
                QVERIFY(AnglesOffered(Kind::Flown, it.key(), m(4)).isEmpty());
        // The frames offer models they are no keys of, never their own.
        for (int place : {8, 9}) {
            const QStringList next = OfferedAfter(Kind::Flown, m(place));
            QVERIFY(!next.contains(m(place)));
            for (const QString &name : next)
                QVERIFY(AnglesOffered(Kind::Flown, name, m(place)).isEmpty());
        }
        QCOMPARE(OfferedAfter(Kind::Flown, m(8)), QStringList(m(7)));
        QCOMPARE(AnglesOffered(Kind::Flown, m(8), m(7)).size(), 1);
        // Row 7: point source equal to its flown list under itself, its own
        // ground stack and the different rotation point.
        QCOMPARE(AnglesOffered(Kind::PointSource, m(7), m(7)), AnglesOffered(Kind::Flown, m(7), m(7)));
        QCOMPARE(AnglesOffered(Kind::GroundStack, m(7), m(7)).size(), 20);
        QVERIFY(QelRigConstraintsHash::getRigConstraints(m(7))->getDiffRotPoint());
    }

    // Every member of the six groups is registered once, under its own name,
    // and no model is a member twice.
    void membersAreDistinct()
    {
        QSet<QString> members;
        int count = 0;
        for (const QString &group : {kGroup1, kGroup2, kGroup3, kGroup4, kGroup5, kGroup6})
            for (const QString &name : Definition().RigMemberGroup(group)) {
                members.insert(name);
                ++count;
            }
        QCOMPARE(count, 50);
        QCOMPARE(members.size(), 50);
    }
};

QTEST_GUILESS_MAIN(TestRigMemberGroups)
#include "tst_rig_member_groups.moc"
