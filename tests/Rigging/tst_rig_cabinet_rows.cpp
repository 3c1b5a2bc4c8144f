// The rigging rows of the flown cabinets, the cabinets with editable angles,
// the subwoofers that fill three array kinds, the subwoofer facings and
// stacked configurations, and the array-EQ variants with their further
// cabinets: one table per group, every value written out by hand as the
// group's tables give it (names by role, see RigMemberText.h), then what the
// array editors see through the table reader.
#include "RigMemberText.h"
#include "RigTableReader.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QSet>
#include <QTest>
#include <QVector3D>

#include <cmath>

using namespace RigTableReader;
using namespace RigMemberText;

namespace {

const QString kCabinets = QStringLiteral("flown cabinets and line subwoofers");
const QString kEditable = QStringLiteral("cabinets with editable angles");
const QString kSubwoofersRigCabinetRows = QStringLiteral("subwoofers in three array kinds");
const QString kStacks = QStringLiteral("subwoofer facings and stacked configurations");
const QString kVariants = QStringLiteral("array-EQ variants and further cabinets");

QList<double> Negated(const QList<double> &angles)
{
    QList<double> out;
    for (double a : angles)
        out.append(a == 0.0 ? 0.0 : -a);
    return out;
}

QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}

// A member's values that the rigging calculation and the editors read,
// without its name and tables, for comparing two members.
QString Scalars(QelRigConstraints *c)
{
    QStringList out;
    out << QString::number(c->isGridModel()) << QString::number(c->isAngleEditableVt())
        << QString::number(c->isAngleEditableHz()) << QString::number(c->getDefaultNumberInArrayIfAnchorVt())
        << QString::number(c->getDefaultNumberInArrayIfAnchorHz()) << QString::number(c->getIsRearBottomRigPoint())
        << QString::number(c->getIsOneRotationPoint()) << QString::number(c->getDiffRotPoint())
        << QString::number(c->getWeight(), 'g', 12);
    for (int i = 0; i < 3; ++i)
        out << QString::number(c->getPower(i));
    return out.join(' ');
}

} // namespace

class TestRigCabinetRows : public QObject
{
    Q_OBJECT

    struct Row {
        int place;
        const char *kinds;
        const char *editable; // "Vt/Hz", 1 for editable
        const char *counts;   // default counts "Vt/Hz"
        const char *flags;    // see FlagLetters
        QList<double> power;
        const char *references; // none, default or values
        QList<double> capacities; // values: T front, C front, T rear, C rear, shear (lbf), pivot form, links extend from
        QList<double> offset;     // empty: none
        double weight;
        QStringList next; // per kind "flown=..."
        QStringList keys; // per kind "flown=tokens = angles | ..."
    };

    static void columns()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QString>("editable");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QList<double>>("power");
        QTest::addColumn<QString>("references");
        QTest::addColumn<QList<double>>("capacities");
        QTest::addColumn<QList<double>>("offset");
        QTest::addColumn<double>("weight");
        QTest::addColumn<QStringList>("next");
        QTest::addColumn<QStringList>("keys");
    }

    static void add(const char *tag, const Row &r)
    {
        QTest::newRow(tag) << r.place << QString(r.kinds) << QString(r.editable) << QString(r.counts)
                           << QString(r.flags) << r.power << QString(r.references) << r.capacities << r.offset
                           << r.weight << r.next << r.keys;
    }

    static void check(const QString &group)
    {
        QFETCH(int, place);
        QFETCH(QString, kinds);
        QFETCH(QString, editable);
        QFETCH(QString, counts);
        QFETCH(QString, flags);
        QFETCH(QList<double>, power);
        QFETCH(QString, references);
        QFETCH(QList<double>, capacities);
        QFETCH(QList<double>, offset);
        QFETCH(double, weight);
        QFETCH(QStringList, next);
        QFETCH(QStringList, keys);

        const QString name = Member(group, place);
        QVERIFY2(!name.isEmpty(), qPrintable(QStringLiteral("no member at place %1").arg(place)));
        QelRigConstraints *c = Rig(name);
        CheckScalars(c, name, false, editable, counts, flags, power, references, offset, weight);
        if (QTest::currentTestFailed())
            return;
        QelFactorOfSafetyReferences *r = c->getFactorOfSafety();
        if (references == QLatin1String("default")) {
            for (double capacity : {r->getTFront(), r->getCfront(), r->getTRear(), r->getCRear(), r->getStot()})
                QVERIFY(std::isnan(capacity));
            QCOMPARE(int(r->GetPivotForm()), 1);
            QCOMPARE(int(r->getLinksExtendFrom()), 0);
        } else if (r) {
            CheckCapacities(r, capacities);
        }
        if (QTest::currentTestFailed())
            return;

        CheckKindTables(group, name, c, kinds, next, keys);
    }

private slots:
    void initTestCase()
    {
        QelRigConstraintsHash::ResetForTests();
        QelRigConstraintsHash::UpdaterigConstraints();
        QVERIFY(Definition().IsLoaded());
    }
    void cleanupTestCase() { QelRigConstraintsHash::ResetForTests(); }

    // Cabinets of one shape in two sizes, the subwoofers of three lines and a
    // cabinet line with two variants.
    void flownCabinets_data()
    {
        columns();
        const QList<double> zero = {0, 0, 0};
        const QStringList nine = {"flown=self = 20 15 10 5 0 -5 -10 -15 -20"};
        add("1 smaller cabinet", {1, "flown", "0/0", "2/2", "", {1.57, 1.36, 0.71}, "default", {}, zero, 39.46253619,
                                  {"flown=self"}, nine});
        add("2 larger cabinet", {2, "flown", "0/0", "2/2", "", {10, 8, 4}, "default", {}, zero, 100.24391377,
                                 {"flown=self"}, nine});
        add("3 second larger cabinet", {3, "flown", "0/0", "2/2", "", {10, 8, 4}, "default", {}, zero, 100.24391377,
                                        {"flown=self"}, nine});
        add("4 subwoofer of a line", {4, "flown", "0/0", "2/2", "", {10, 8.8, 4.4}, "default", {},
                                      {-0.050419, 0, -0.01905}, 97.52235955, {"flown=self loudspeaker"},
                                      {"flown=self = 0 -3"}});
        add("5 subwoofer with one angle", {5, "flown", "0/0", "2/2", "", {10, 8.8, 4.4}, "default", {},
                                           {0.024765, 0, 0.0008636}, 117.48042383, {"flown=self"}, {"flown=self = 0"}});
        add("6 subwoofer without angle", {6, "flown", "0/0", "2/2", "", {5.2, 4.9, 2.5}, "none", {},
                                          {0.014097, 0, 0.01778}, 73.02837157, {"flown=self"}, {"flown=self = -"}});
        const QString line = "0 0.5 1 1.5 2 2.5 3 4 5";
        add("7 line cabinet", {7, "flown", "0/0", "10/2", "D", {12.9, 11.2, 5.6}, "default", {}, {0, 0, -0.0059182},
                               106.59420695, {"flown=self #8 #9 frame#1"},
                               {"flown=self #8 #9 = " + line + " | two#5 two#7 = 0"}});
        add("8 first variant", {8, "flown", "0/0", "10/2", "D", {12.9, 11.2, 5.6}, "default", {}, {0, 0, -0.0059182},
                                106.59420695, {"flown=#7 self #9 frame#1"},
                                {"flown=self #7 gf#7 #9 = " + line + " | two#5 two#7 = 0"}});
        add("9 second variant", {9, "flown", "0/0", "10/2", "D", {12.9, 11.2, 5.6}, "default", {},
                                 {-0.0063246, 0, -0.009525}, 106.59420695, {"flown=#7 #8 self"},
                                 {"flown=self #7 #8 = 13 15 17 19 | two#5 two#7 = 0"}});
    }
    void flownCabinets() { check(kCabinets); }

    void flownCabinetOffers()
    {
        const auto m = [](int place) { return Member(kCabinets, place); };
        // Only the member's own model is a key of rows 1 to 5; row 6 holds its
        // own key with no angle; rows 2 and 3 differ in their name alone.
        for (int place = 1; place <= 6; ++place)
            QCOMPARE(Contexts(Rig(m(place)), Kind::Flown).keys(), QStringList(m(place)));
        QVERIFY(AnglesOffered(Kind::Flown, m(6), m(6)).isEmpty());
        QCOMPARE(Scalars(Rig(m(2))), Scalars(Rig(m(3))));
        QCOMPARE(AnglesOffered(Kind::Flown, m(2), m(2)), AnglesOffered(Kind::Flown, m(3), m(3)));
        // Row 5 below its line's top grid finds no angle, below itself 0.
        const QStringList aboveFive = OfferedBy(Kind::Flown, m(5));
        QVERIFY(aboveFive.size() > 1);
        for (const QString &above : aboveFive) {
            if (above == m(5))
                QCOMPARE(AnglesOffered(Kind::Flown, above, m(5)), QList<double>({0}));
            else
                QVERIFY(AnglesOffered(Kind::Flown, above, m(5)).isEmpty() &&
                        Definition().Model(above)->rigging.value("memberGroup").toString() == QLatin1String("top grids"));
        }
        // No other model offers rows 1 to 4 or 6.
        for (int place : {1, 2, 3, 4, 6})
            QCOMPARE(OfferedBy(Kind::Flown, m(place)), QStringList(m(place)));
        // The frame below the line follows the cabinet and its first variant,
        // not the second variant (the cabinets of another table that name it
        // too are its declared gaps); the second variant's list holds no 0,
        // so 13 comes first.
        const QString frame = OfferedAfter(Kind::Flown, m(7)).last();
        QCOMPARE(OfferedAfter(Kind::Flown, m(8)).last(), frame);
        QVERIFY(!OfferedAfter(Kind::Flown, m(9)).contains(frame));
        for (const QString &above : OfferedBy(Kind::Flown, frame))
            QCOMPARE(AnglesOffered(Kind::Flown, above, frame).isEmpty(), above != m(7) && above != m(8));
        QCOMPARE(AnglesOffered(Kind::Flown, m(7), m(9)).first(), 13.0);
        QVERIFY(!AnglesOffered(Kind::Flown, m(7), m(9)).contains(0.0));
        for (int above : {7, 8, 9})
            for (int below : {7, 8})
                QVERIFY(!AnglesOffered(Kind::Flown, m(above), m(below)).contains(3.5));
        // The adapter grid is a key of the first variant only.
        QStringList adapter;
        for (const QString &key : Contexts(Rig(m(8)), Kind::Flown).keys())
            if (!Contexts(Rig(m(7)), Kind::Flown).contains(key))
                adapter.append(key);
        QCOMPARE(adapter.size(), 1);
        QVERIFY(Rig(adapter.first())->isGridModel() && !Contexts(Rig(m(9)), Kind::Flown).contains(adapter.first()));
        // It carries all three models; the cabinet and the second variant
        // find no angle there (declared gaps).
        const QStringList carried = OfferedAfter(Kind::Flown, adapter.first());
        QVERIFY(carried.contains(m(7)) && carried.contains(m(8)) && carried.contains(m(9)));
        QCOMPARE(AnglesOffered(Kind::Flown, adapter.first(), m(8)), AnglesOffered(Kind::Flown, m(7), m(8)));
        QVERIFY(AnglesOffered(Kind::Flown, adapter.first(), m(7)).isEmpty());
        QVERIFY(AnglesOffered(Kind::Flown, adapter.first(), m(9)).isEmpty());
    }

    // Eleven cabinets below which only their own model hangs; the angle flags
    // and counts are stored and change no offered angle.
    void editableCabinets_data()
    {
        columns();
        const QList<double> zero = {0, 0, 0};
        const QList<double> none = {0, 0, 0};
        const QString nine = "flown=self = 20 15 10 5 0 -5 -10 -15 -20";
        add("1 first of three", {1, "flown", "1/0", "2/2", "", none, "default", {}, zero, 1.7576704338, {"flown=self"},
                                 {"flown=self = 45 30 0 -50"}});
        add("2 second of three", {2, "flown", "1/0", "2/2", "", none, "default", {}, zero, 2.358680324, {"flown=self"},
                                  {"flown=self = 45 30 0 -50"}});
        add("3 third of three", {3, "flown", "1/0", "2/2", "", none, "default", {}, zero, 1.905087954, {"flown=self"},
                                 {"flown=self = 45 30 0 -50"}});
        add("4 editable both ways", {4, "flown", "1/1", "2/2", "", {16, 14, 7}, "default", {}, zero, 127.0058636,
                                     {"flown=self"}, {"flown=self = 0 -15 -30"}});
        add("5 nothing below", {5, "flown", "0/1", "1/1", "", {10.6, 9.2, 4.6}, "default", {}, zero, 56.800197349,
                                {"flown="}, {"flown=self = -"}});
        add("6 without currents", {6, "flown", "1/0", "2/2", "", none, "default", {}, zero, 2.26796185, {"flown=self"},
                                   {"flown=self = 50 0 -50"}});
        add("7 first of two", {7, "flown", "1/0", "2/2", "", {1.2, 1.0, 0.5}, "default", {}, zero, 28.12272694,
                               {"flown=self"}, {nine}});
        add("8 second of two", {8, "flown", "1/0", "2/2", "", none, "default", {}, zero, 28.12272694, {"flown=self"},
                                {nine}});
        add("9 with an offset", {9, "flown", "0/1", "1/5", "", {4.83, 4.15, 2.03}, "default", {},
                                 {0.000635, 0, -0.010668}, 5.533826914, {"flown=self"}, {"flown=self = -"}});
        add("10 counts 0", {10, "flown", "1/1", "0/0", "", {1.2, 1.0, 0.5}, "default", {}, zero, 9.52543977,
                            {"flown=self"}, {"flown=self = 0 -30 -35 -40"}});
        add("11 nine angles", {11, "flown", "1/0", "2/2", "", {3.2, 2.8, 1.4}, "default", {}, zero, 62.14215469,
                               {"flown=self"}, {nine}});
    }
    void editableCabinets() { check(kEditable); }

    void editableCabinetOffers()
    {
        for (int place = 1; place <= 11; ++place) {
            const QString self = Member(kEditable, place);
            // Nothing but the model itself offers it; any other key is empty.
            QCOMPARE(OfferedBy(Kind::Flown, self), place == 5 ? QStringList() : QStringList(self));
            QCOMPARE(Contexts(Rig(self), Kind::Flown).keys(), QStringList(self));
            const QList<double> angles = AnglesOffered(Kind::Flown, self, self);
            for (int i = 1; i < angles.size(); ++i)
                QVERIFY(angles[i] < angles[i - 1]);
            QVERIFY(!Definition().List("flown").contains(self));
        }
        // Editable both ways changes no offered angle.
        const QString four = Member(kEditable, 4);
        QCOMPARE(AnglesOffered(Kind::Flown, four, four), QList<double>({0, -15, -30}));
        // Row 5 carries nothing below it; row 9 hangs below itself without an angle.
        QVERIFY(OfferedAfter(Kind::Flown, Member(kEditable, 5)).isEmpty());
        const QString nine = Member(kEditable, 9);
        QVERIFY(OfferedAfter(Kind::Flown, nine).contains(nine));
        QVERIFY(Contexts(Rig(nine), Kind::Flown).contains(nine) && AnglesOffered(Kind::Flown, nine, nine).isEmpty());
    }

    // Two subwoofers with flown, point-source and ground-stack tables.
    void subwoofers_data()
    {
        columns();
        add("1 subwoofer of a line with stacking grid",
            {1, "flown pointSource groundStack", "0/0", "0/0", "B", {9.7, 8.4, 4.2}, "default", {}, {0, 0, 0.0127},
             74.38914868, {"flown=self loudspeaker", "pointSource=self", "groundStack=self loudspeaker"},
             {"flown=self = -5 -3 0 3 5 | gf#1 gf#2 = -5 0", "pointSource=self = 0", "groundStack=self gs#1 gs#2 = 0"}});
        add("2 first subwoofer of a subwoofer line",
            {2, "flown pointSource groundStack", "0/0", "2/2", "BO", {0, 0, 10.5}, "default", {},
             {-0.003683, 0, 0.01645412}, 129.27382545,
             {"flown=self stack#5", "pointSource=self", "groundStack=stack#4 stack#5 ori#1 ori#2"},
             {"flown=self top#7 stack#5 = 0", "pointSource=self top#7 = 0", "groundStack=stack#4 stack#5 ori#1 ori#2 = 0"}});
    }
    void subwoofers() { check(kSubwoofersRigCabinetRows); }

    void subwooferOffers()
    {
        const QString one = Member(kSubwoofersRigCabinetRows, 1);
        const QString two = Member(kSubwoofersRigCabinetRows, 2);
        const QString cabinet = OfferedAfter(Kind::Flown, one).value(1);
        QCOMPARE(OfferedAfter(Kind::GroundStack, one).value(1), cabinet);
        QVERIFY(AnglesOffered(Kind::PointSource, cabinet, one).isEmpty());
        QVERIFY(AnglesOffered(Kind::GroundStack, cabinet, one).isEmpty());
        QVERIFY(AnglesOffered(Kind::GroundStack, two, two).isEmpty());
        // Each takes an angle only after its own model, in every kind it
        // fills; the frames of another table that carry them (gradient and
        // stacking frames) are declared gaps.
        for (Kind k : {Kind::Flown, Kind::PointSource, Kind::GroundStack}) {
            QVERIFY(OfferedBy(k, one).contains(one));
            QCOMPARE(OfferedBy(k, two).contains(two), k != Kind::GroundStack);
            for (const QString &sub : {one, two})
                for (const QString &above : OfferedBy(k, sub))
                    if (above != sub)
                        QVERIFY(Rig(above)->isGridModel() && AnglesOffered(k, above, sub).isEmpty());
        }
        // The grid configurations row 1 keys offer it nowhere.
        for (Kind k : {Kind::Flown, Kind::GroundStack})
            for (const QString &key : Contexts(Rig(one), k).keys())
                if (key != one)
                    QVERIFY(!OfferedAfter(Kind::Flown, key).contains(one) && !OfferedAfter(Kind::GroundStack, key).contains(one));
        // On top of row 2 stand only the four facings, each keying row 2 with 0.
        for (const QString &facing : OfferedAfter(Kind::GroundStack, two))
            QCOMPARE(AnglesOffered(Kind::GroundStack, two, facing), QList<double>({0}));
    }

    // Facings of three subwoofers and the stacked configurations that fill
    // only flown tables; the third row answers to a second name.
    void stacks_data()
    {
        columns();
        const QString five = "0 1.25 2.5 3.75 5";
        const QString down = "0 -1.25 -2.5 -3.75 -5";
        const QList<double> p = {5.2, 4.9, 2.5};
        const QList<double> q = {3.4, 3.0, 1.5};
        add("1 front facing", {1, "flown groundStack", "0/0", "2/0", "BO", p, "values", {18850, 19630, 23422, 19560, 7255, 1, 1},
                               {0.014097, 0, 0.01778}, 0.0,
                               {"flown=self #3' #2", "groundStack=self #2 line#1 loudspeaker"},
                               {"flown=self #2 = " + five + " | two#9 two#10 = 0", "groundStack=#3 self #2 = " + down}});
        add("2 rear facing", {2, "flown groundStack", "0/0", "2/0", "BO", p, "values", {23422, 19560, 18850, 19630, 7255, 1, 1},
                              {-0.014097, 0, 0.01778}, 0.0, {"flown=self #1 #3'", "groundStack=self #1"},
                              {"flown=self #1 = " + five + " | two#9 two#10 = 0", "groundStack=#3 self #1 = " + down}});
        add("3 front facing with cabinets below",
            {3, "flown pointSource groundStack", "0/0", "2/0", "BO", p, "values", {18850, 19630, 19875, 14877, 7255, 0, 0},
             {0, 0, 0}, 0.0,
             {"flown=line#1 loudspeaker", "pointSource=self", "groundStack=#1 #2 line#1 loudspeaker"},
             {"flown=#1 #2 self = " + five + " | two#9 two#10 = 0", "pointSource=self = " + five, "groundStack=#1 #2 = " + down}});
        add("4 line subwoofer front facing",
            {4, "flown groundStack", "0/0", "2/2", "BO", {0, 0, 10.5}, "default", {}, {-0.003683, 0, 0.01645412}, 0.0,
             {"flown=self #5 ori#1 ori#2", "groundStack=self #5 ori#1 ori#2"},
             {"flown=top#7 self #5 ori#1 ori#2 = 0", "groundStack=sub#2 ori#3 self #5 ori#1 ori#2 = 0"}});
        add("5 line subwoofer rear facing",
            {5, "flown groundStack", "0/0", "2/2", "BO", {0, 0, 10.5}, "default", {}, {0.003683, 0, 0.01645412}, 0.0,
             {"flown=self #4 ori#1 ori#2", "groundStack=self #4 ori#1 ori#2"},
             {"flown=top#7 self sub#2 #4 ori#2 ori#1 = 0", "groundStack=sub#2 ori#3 self #4 ori#2 ori#1 = 0"}});
        add("6 stacked front facing", {6, "flown", "0/0", "2/2", "", q, "none", {}, {}, 0.0, {"flown=self #7 frame#6"},
                                       {"flown=top#7 self #7 frame#6 = 0"}});
        add("7 stacked rear facing", {7, "flown", "0/0", "2/2", "", q, "none", {}, {}, 0.0, {"flown=self #6 frame#6"},
                                      {"flown=top#7 self #6 frame#6 = 0"}});
        add("8 stacked front facing", {8, "flown", "0/0", "2/2", "", q, "none", {}, {}, 0.0,
                                       {"flown=self #9 loudspeaker aeq#3 frame#4"}, {"flown=self #9 = 0"}});
        add("9 stacked rear facing", {9, "flown", "0/0", "2/2", "", q, "none", {}, {}, 0.0,
                                      {"flown=self #8 loudspeaker aeq#3 frame#4"}, {"flown=self #8 = 0"}});
        add("10 stacked subwoofer", {10, "flown", "0/0", "2/0", "", q, "none", {}, {}, 0.0,
                                     {"flown=self loudspeaker aeq#4 aeq#7 frame#3"},
                                     {"flown=self = 0 -3 | gs#7 = -0.5 2.5 5.5 8.5 11.5 14.5 17.5"}});
    }
    void stacks() { check(kStacks); }

    void stackOffers()
    {
        const auto m = [](int place) { return Member(kStacks, place); };
        // One object under two names, named by the first; the first name is
        // in no flown or ground-stack list, the second in no point-source one.
        const QString first = m(3);
        const QString second = Definition().Model(first)->rigging.value("alias").toString();
        QVERIFY(!second.isEmpty() && second != first);
        QCOMPARE(Rig(second), Rig(first));
        QCOMPARE(Rig(second)->getModelName(), first);
        // (The gradient frame of another table that carries the subwoofer by
        // itself is a declared gap; no frame stacks it by itself, the
        // ground-stack frame carrying line cabinets only.)
        const QStringList frames = OfferedBy(Kind::Flown, first);
        QVERIFY(!frames.isEmpty());
        for (const QString &above : frames)
            QVERIFY2(Rig(above)->isGridModel() &&
                         Definition().Model(above)->rigging.value("memberGroup").toString() ==
                             QLatin1String("grids and frames of the last third") &&
                         AnglesOffered(Kind::Flown, above, first).isEmpty(),
                     qPrintable(above));
        for (const QString &above : OfferedBy(Kind::GroundStack, first))
            QVERIFY2(!Rig(above)->isGridModel(), qPrintable(above));
        QCOMPARE(OfferedBy(Kind::PointSource, first), QStringList(first));
        QCOMPARE(OfferedBy(Kind::Flown, second), Sorted({m(1), m(2), Definition().RigMember("grids for two cabinet lines", 9),
                                                        Definition().RigMember("grids for two cabinet lines", 10)}));
        // The orientations stand on the subwoofer's first name in a stack,
        // each list starting at 0 (the negative zero of the tables reads 0).
        for (int place : {1, 2}) {
            const QList<double> stacked = AnglesOffered(Kind::GroundStack, first, m(place));
            QCOMPARE(stacked.first(), 0.0);
            QCOMPARE(stacked, AnglesOffered(Kind::GroundStack, m(place), m(place)));
        }
        // Row 1 carries the line's cabinets on top, row 2 only the facings,
        // though the second cabinet keys row 2. The first is the line cabinet
        // whose stack map keys its own line alone: on row 1 it is a declared gap.
        const QStringList cabinets = OfferedAfter(Kind::GroundStack, m(1)).mid(2);
        QCOMPARE(cabinets.size(), 2);
        QCOMPARE(cabinets.first(), Member(QStringLiteral("line cabinets, columns and the omnidirectional source"), 1));
        for (const QString &cabinet : cabinets)
            QVERIFY(!OfferedAfter(Kind::GroundStack, m(2)).contains(cabinet));
        QVERIFY(AnglesOffered(Kind::GroundStack, m(1), cabinets[0]).isEmpty());
        QVERIFY(AnglesOffered(Kind::GroundStack, m(2), cabinets[0]).isEmpty());
        QVERIFY(!AnglesOffered(Kind::GroundStack, m(1), cabinets[1]).isEmpty());
        QVERIFY(!AnglesOffered(Kind::GroundStack, m(2), cabinets[1]).isEmpty());
        // The plain entry of the line subwoofer is a key of the rear facing only.
        const QString plain = Member(kSubwoofersRigCabinetRows, 2);
        QVERIFY(!AnglesOffered(Kind::Flown, plain, m(5)).isEmpty());
        QVERIFY(AnglesOffered(Kind::Flown, plain, m(4)).isEmpty());
        // The stacked facings carry the stacked spacer, which keys both with 0.
        const QString spacer = OfferedAfter(Kind::Flown, m(6)).last();
        QCOMPARE(Rig(spacer)->getModelName(), spacer);
        QVERIFY(Rig(spacer)->isGridModel());
        for (int place : {6, 7})
            QCOMPARE(AnglesOffered(Kind::Flown, m(place), spacer), QList<double>({0}));
        // Rows 8 to 10 offer the line cabinet, which keys none of them; the
        // variant and the frame they offer do.
        for (int place : {8, 9, 10}) {
            const QStringList below = OfferedAfter(Kind::Flown, m(place));
            QVERIFY(AnglesOffered(Kind::Flown, m(place), below.value(place == 10 ? 1 : 2)).isEmpty());
            QVERIFY(!AnglesOffered(Kind::Flown, m(place), below.value(place == 10 ? 2 : 3)).isEmpty());
            QVERIFY(!AnglesOffered(Kind::Flown, m(place), below.last()).isEmpty());
        }
        // Row 9 holds its twin's single 0 under both keys.
        for (int above : {8, 9})
            for (int below : {8, 9})
                QCOMPARE(AnglesOffered(Kind::Flown, m(above), m(below)), QList<double>({0}));
        // Facing pairs: the front- and rear-facing rows differ only in the
        // sign of the offset's x and (rows 1 and 2) the front and rear
        // capacities, which trade places.
        for (const auto &pair : {qMakePair(1, 2), qMakePair(4, 5)}) {
            QelRigConstraints *a = Rig(m(pair.first));
            QelRigConstraints *b = Rig(m(pair.second));
            QCOMPARE(Scalars(a), Scalars(b));
            QCOMPARE(a->getOffset()->x(), -b->getOffset()->x());
            QVERIFY(a->getOffset()->x() != 0.0f);
            QCOMPARE(a->getOffset()->y(), b->getOffset()->y());
            QCOMPARE(a->getOffset()->z(), b->getOffset()->z());
            QelFactorOfSafetyReferences *ra = a->getFactorOfSafety();
            QelFactorOfSafetyReferences *rb = b->getFactorOfSafety();
            if (pair.first == 1) {
                QCOMPARE(ra->getTFront(), rb->getTRear());
                QCOMPARE(ra->getTRear(), rb->getTFront());
                QCOMPARE(ra->getCfront(), rb->getCRear());
                QCOMPARE(ra->getCRear(), rb->getCfront());
                QVERIFY(ra->getTFront() != rb->getTFront());
                QCOMPARE(ra->getStot(), rb->getStot());
            } else {
                QVERIFY(std::isnan(ra->getTFront()) && std::isnan(rb->getTFront()));
            }
        }
    }

    // Five array-EQ variants, a cabinet held at most twice by a flown
    // array, a cabinet with an adapter and a cabinet that joins only itself.
    void variants_data()
    {
        columns();
        const QList<double> q = {3.4, 3.0, 1.5};
        add("1 variant below a top grid", {1, "flown", "0/0", "2/2", "", q, "none", {}, {}, 0.0,
                                           {"flown=self rigging rigging"},
                                           {"flown=self = -0.5 -1 -1.5 -2 -2.5 -3 -4 -5 | gf#17 gf#8 = 0"}});
        add("2 variant of the line with a bottom cabinet", {2, "flown", "0/0", "2/2", "", q, "none", {}, {}, 0.0,
                                                            {"flown=self gf#18"},
                                                            {"flown=self = -0.5 -1 -1.5 -2 -3 -4 -5 -7 -9 | swc#10 swc#8 = 0"}});
        add("3 variant of the line with a stacking grid",
            {3, "flown", "0/0", "10/2", "", q, "none", {}, {}, 0.0, {"flown=self rigging"},
             {"flown=gf#1 gf#2 frame#2 = 0 -5 -10 | gs#1 = 5 4 3 2 1 0 | gs#2 stack#8 stack#9 = 5 4 3 2 1 0 -1 -2 -3 -4 -5"
              " | self = 0 -1 -2 -3 -4 -5 -6 -7 -8 -9 -10 -11 | swc#12 swc#13 swc#14 swc#15 = 5 0 -5 -10 -15"
              " | frame#3 = 5 4 3 2 1 0 -1 -2 -3 -4 -5 -6"}});
        add("4 variant of the line with an adapter cabinet",
            {4, "flown", "0/0", "10/2", "", q, "none", {}, {}, 0.0, {"flown=self"},
             {"flown=cab#4 = 15 12 9 6 3 0 -3 -6 | stack#10 = 0 -0.5 -1 -1.5 -2 -2.5 -3 -4 -5 -6"
              " | self #7 = 0 -0.5 -1 -1.5 -2 -2.5 -3 -4 -5 -6 -7 -7.5 -8 -8.5 -9 -9.5 -10 -11 -12 -13"
              " | gs#3 gs#4 gs#5 gs#6 frame#1 = 0 | gs#7 = 2.5 2 1.5 1 0.5 0 -0.5 -1.5 -2.5 -3.5 | rigging = -3"}});
        add("5 variant of the lower line",
            {5, "flown", "0/0", "10/2", "", q, "none", {}, {}, 0.0, {"flown=self"},
             {"flown=self line#3 = 0 -0.5 -1 -2 -3 -4 -5 -6 -7 -8 -9 -10 -11 | gs#9 = 0 -5 | gs#10 = -5 -10"
              " | gs#11 = 5 4.5 4 3 2 1 0 -1 -2 -3 -4 -5 -6 | rigging = 0 | frame#4 = 5 4.5 4 3 2 1 0 -1 -2 -3 -4 -5"}});
        add("6 bottom cabinet", {6, "flown pointSource", "0/0", "2/2", "BO", {0, 11.2, 5.6}, "values",
                                 {39460, 37004, 38237, 43068, 19288, 0, 1}, {0, 0, 0}, 0.0,
                                 {"flown=self", "pointSource=self"},
                                 {"flown=loudspeaker self = 8 9 10 11 13 14 15", "pointSource=self = 8 9 10 11 13 14 15"}});
        add("7 cabinet with an adapter", {7, "flown", "0/0", "0/0", "", q, "none", {}, {}, 0.0, {"flown=loudspeaker"},
                                          {"flown=stack#10 = 10 11 12 13 13.5 14 14.5 15 15.5 16"
                                           " | gs#7 = 12.5 13.5 14.5 15.5 16 16.5 17 17.5 18 18.5"}});
        add("8 cabinet joining itself", {8, "flown", "0/0", "0/2", "", q, "none", {}, {}, 0.0, {"flown=self"},
                                         {"flown=self = 10 8 6 4 2 0"}});
    }
    void variants() { check(kVariants); }

    // Each variant gives its plain cabinet's angles with the sign turned,
    // under its own model and under the line's flown grid configurations
    // that both key (grid rows that head an array: nothing offers them,
    // unlike the transition frames); the plain cabinet is the variant's base
    // model.
    void variantsTurnTheirCabinetsAngles_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("grids");
        QTest::newRow("1") << 1 << 2;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("3") << 3 << 2;
        QTest::newRow("4") << 4 << 4;
        QTest::newRow("5") << 5 << 2;
    }
    void variantsTurnTheirCabinetsAngles()
    {
        QFETCH(int, place);
        QFETCH(int, grids);
        const QString variant = Member(kVariants, place);
        const QString plain = Definition().Model(variant)->base;
        QVERIFY(Rig(plain));
        QCOMPARE(Definition().Model(variant)->kind, QString("arrayEq"));
        const QList<double> own = AnglesOffered(Kind::Flown, variant, variant);
        QVERIFY(own.size() >= 8);
        QCOMPARE(AnglesOffered(Kind::Flown, plain, plain), Negated(own));
        int matched = 0;
        const QelRigContextMap map = Contexts(Rig(variant), Kind::Flown);
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            QelRigConstraints *key = Rig(it.key());
            if (!key || !key->isGridModel() || !OfferedBy(Kind::Flown, it.key()).isEmpty() ||
                !Contexts(Rig(plain), Kind::Flown).contains(it.key()))
                continue;
            QCOMPARE(AnglesOffered(Kind::Flown, it.key(), plain), Negated(Angles(it.value())));
            ++matched;
        }
        QCOMPARE(matched, grids);
    }

    void variantOffers()
    {
        const auto m = [](int place) { return Member(kVariants, place); };
        for (int place = 1; place <= 5; ++place) {
            // A member of its own, under its own name.
            QCOMPARE(Rig(m(place))->getModelName(), m(place));
            // The frames below rows 1 to 3 key the plain cabinets, not the variants.
            if (place <= 3)
                for (const QString &frame : OfferedAfter(Kind::Flown, m(place)).mid(1))
                    QVERIFY(Rig(frame)->isGridModel() && AnglesOffered(Kind::Flown, m(place), frame).isEmpty());
        }
        // Rows 1 and 2 follow only themselves; rows 3 to 5 the stacked
        // configurations of their lines, never a flown grid. The stacking
        // grids' rows may name them (another group); the others do here.
        const auto frame = [](int place) { return Definition().RigMember("transition frames and spacers", place); };
        const auto grid = [](int place) { return Definition().RigMember("grids with ground-stack configurations", place); };
        QCOMPARE(OfferedBy(Kind::Flown, m(1)), QStringList(m(1)));
        QCOMPARE(OfferedBy(Kind::Flown, m(2)), QStringList(m(2)));
        const QVector<QPair<QStringList, QStringList>> offers = {
            {{m(3), Member(kStacks, 8), Member(kStacks, 9), frame(2), frame(3)}, {grid(1), grid(2)}},
            {{m(4), Member(kStacks, 10)}, {grid(7)}},
            {{m(5), frame(4)}, {}},
        };
        for (int i = 0; i < offers.size(); ++i) {
            const QStringList by = OfferedBy(Kind::Flown, m(3 + i));
            for (const QString &name : offers[i].first)
                QVERIFY2(by.contains(name), qPrintable(name));
            for (const QString &name : by)
                QVERIFY2(offers[i].first.contains(name) || offers[i].second.contains(name), qPrintable(name));
        }
        // Row 7 follows what row 4's line stacks; it offers the plain cabinet,
        // which keys it not; only row 4 keys row 7.
        const QString plain = OfferedAfter(Kind::Flown, m(7)).value(0);
        QCOMPARE(plain, Definition().Model(m(4))->base);
        QVERIFY(AnglesOffered(Kind::Flown, m(7), plain).isEmpty());
        QStringList keying;
        for (const QString &name : QelRigConstraintsHash::GetRegisteredNames())
            if (Rig(name)->getModelName() == name && Contexts(Rig(name), Kind::Flown).contains(m(7)))
                keying.append(name);
        QCOMPARE(keying, QStringList(m(4)));
        // Lists without 0 start where the editors preselect them.
        QCOMPARE(AnglesOffered(Kind::Flown, m(1), m(1)).first(), -0.5);
        QCOMPARE(AnglesOffered(Kind::Flown, m(2), m(2)).first(), -0.5);
        QCOMPARE(AnglesOffered(Kind::Flown, m(6), m(6)).first(), 8.0);
        QVERIFY(!AnglesOffered(Kind::Flown, m(6), m(6)).contains(12.0));
        // Row 8 below another model finds no angle; below itself 10 to 0.
        QCOMPARE(Contexts(Rig(m(8)), Kind::Flown).keys(), QStringList(m(8)));
    }

    // One model is held at most twice by a flown array: the role table names
    // it, its constraints carry the role's count, and no other model is limited.
    void atMostTwiceInAFlownArray()
    {
        QStringList limited;
        for (const QString &name : QelRigConstraintsHash::GetRegisteredNames()) {
            QelRigConstraints *c = Rig(name);
            if (c->getModelName() == name && c->getMaxInFlownArray() != 0)
                limited.append(name);
        }
        QCOMPARE(limited, QStringList(Member(kVariants, 6)));
        QCOMPARE(Rig(limited.first())->getMaxInFlownArray(), 2);
        QCOMPARE(Definition().ModelsWithRole("flownAtMostTwice"), limited);
        QCOMPARE(Definition().RoleValue("flownAtMostTwice", limited.first(), "maxCount").toInt(), 2);
    }

    // Every role of the cabinet, subwoofer and grid groups names one model,
    // none twice, and none that a group of the first share holds.
    void everyRoleHasOneModel_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("members");
        QTest::newRow("flown cabinets") << kCabinets << 9;
        QTest::newRow("editable cabinets") << kEditable << 11;
        QTest::newRow("subwoofers") << kSubwoofersRigCabinetRows << 2;
        QTest::newRow("facings and stacks") << kStacks << 10;
        QTest::newRow("array-EQ variants") << kVariants << 8;
        QTest::newRow("multi-position grid") << "multi-position grid" << 9;
        QTest::newRow("top grids") << "top grids" << 7;
        QTest::newRow("frames and spacers") << "transition frames and spacers" << 6;
        QTest::newRow("grids for two lines") << "grids for two cabinet lines" << 10;
        QTest::newRow("grids with stacks") << "grids with ground-stack configurations" << 11;
    }
    void everyRoleHasOneModel()
    {
        QFETCH(QString, group);
        QFETCH(int, members);
        const QStringList names = Definition().RigMemberGroup(group);
        QCOMPARE(names.size(), members);
        for (int place = 1; place <= members; ++place) {
            QVERIFY(!Member(group, place).isEmpty());
            QCOMPARE(Rig(Member(group, place))->getModelName(), Member(group, place));
        }
        QSet<QString> all;
        int count = 0;
        for (const GroupTag &tag : kGroupTags)
            for (const QString &name : Definition().RigMemberGroup(QLatin1String(tag.group))) {
                all.insert(name);
                ++count;
            }
        QCOMPARE(count, 197);
        QCOMPARE(all.size(), count);
    }
};

QTEST_GUILESS_MAIN(TestRigCabinetRows)
#include "tst_rig_cabinet_rows.moc"
