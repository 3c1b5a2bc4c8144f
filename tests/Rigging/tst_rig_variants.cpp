// The variant members: cabinets in two horn orientations with point-source
// tables and their flown-only siblings, the ground-stack line cabinet,
// subwoofer configurations and grid, the N-point-source cabinets, and the
// members built only by name (grids, accessories, subwoofer, the
// omnidirectional source). One table per kind, every list and angle written
// out by hand (names by role, see RigMemberText.h), then what the array
// editors and the catalogue's lists see of them through the table reader.
#include "RigMemberText.h"
#include "RigTableReader.h"
#include "Rigging/QelFactorOfSafetyReferences.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QTest>

#include <algorithm>

using namespace RigTableReader;
using namespace RigMemberText;

namespace {

const QString kHornsRigVariants = QStringLiteral("cabinets in horn orientations and their accessories");
const QString kSubwoofersRigVariants = QStringLiteral("subwoofer configurations and their grids");
const QString kLinesRigVariants = QStringLiteral("line cabinets, columns and the omnidirectional source");
const QString kGridsRigVariants = QStringLiteral("grids and frames of the last third");

const QList<double> kPointSourceAngles = {-20, -25, -30, -35, -40, -45, -50, -55, -60, -65, -70, -75, -80};
const QList<double> kFlownAngles = {0, -15, -20, -25, -30};

QString Keys(const char *kind, const QString &text) { return QLatin1String(kind) + '=' + text; }

} // namespace

class TestRigVariants : public QObject {
    Q_OBJECT

    struct Row {
        QString group;
        int place;
        bool grid;
        const char *angleEditable; // "Vt/Hz" as 0 or 1
        const char *counts;        // default counts "Vt/Hz"
        QList<double> power;
        const char *references;    // none, default or values
        QList<double> offset;      // empty: none
        double weight;
        const char *kinds;         // the kinds with tables, the others answer empty
        QStringList next;          // per kind "flown=...", by role
        QStringList keys;          // per kind "flown=tokens = angles | ...", by role
    };

    static void columns()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("place");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QString>("angleEditable");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QList<double>>("power");
        QTest::addColumn<QString>("references");
        QTest::addColumn<QList<double>>("offset");
        QTest::addColumn<double>("weight");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QStringList>("next");
        QTest::addColumn<QStringList>("keys");
    }

    static void add(const char *tag, const Row &r)
    {
        QTest::newRow(tag) << r.group << r.place << r.grid << QString(r.angleEditable) << QString(r.counts) << r.power
                           << QString(r.references) << r.offset << r.weight << QString(r.kinds) << r.next << r.keys;
    }

    // No member of these groups sets a rigging-point flag, and every context
    // carries the codes 1 and 1.
    static void check()
    {
        QFETCH(QString, group);
        QFETCH(int, place);
        QFETCH(bool, grid);
        QFETCH(QString, angleEditable);
        QFETCH(QString, counts);
        QFETCH(QList<double>, power);
        QFETCH(QString, references);
        QFETCH(QList<double>, offset);
        QFETCH(double, weight);
        QFETCH(QString, kinds);
        QFETCH(QStringList, next);
        QFETCH(QStringList, keys);

        const QString name = Member(group, place);
        QVERIFY2(!name.isEmpty(), qPrintable(QStringLiteral("no member at place %1").arg(place)));
        QelRigConstraints *c = Rig(name);
        CheckScalars(c, name, grid, angleEditable, counts, "", power, references, offset, weight);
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

    // Two cabinets, each a member per horn orientation (1 and 2, 3 and 4):
    // point source own orientation first, thirteen angles from -20 under both;
    // flown in one order the pair shares, five angles from 0 under both. The
    // flown-only siblings (5, 6) stand in for the two orientations of a third
    // cabinet with the flown tables alone.
    void pointSourceVariants_data()
    {
        columns();
        const QList<double> power = {3.4, 3.0, 1.5};
        const QString ps = QStringLiteral("-20 -25 -30 -35 -40 -45 -50 -55 -60 -65 -70 -75 -80");
        const QString flown = QStringLiteral("0 -15 -20 -25 -30");
        add("1 first cabinet, first orientation",
            {kHornsRigVariants, 1, false, "1/1", "2/2", power, "none", {}, 0.0, "flown pointSource",
             {"flown=#2 self", "pointSource=self #2"},
             {Keys("flown", "self #2 = " + flown), Keys("pointSource", "self #2 = " + ps)}});
        add("2 first cabinet, second orientation",
            {kHornsRigVariants, 2, false, "1/1", "2/2", power, "none", {}, 0.0, "flown pointSource",
             {"flown=self #1", "pointSource=self #1"},
             {Keys("flown", "#1 self = " + flown), Keys("pointSource", "#1 self = " + ps)}});
        add("3 second cabinet, first orientation",
            {kHornsRigVariants, 3, false, "1/1", "2/2", power, "none", {}, 0.0, "flown pointSource",
             {"flown=self #4", "pointSource=self #4"},
             {Keys("flown", "self #4 = " + flown), Keys("pointSource", "self #4 = " + ps)}});
        add("4 second cabinet, second orientation",
            {kHornsRigVariants, 4, false, "1/1", "2/2", power, "none", {}, 0.0, "flown pointSource",
             {"flown=#3 self", "pointSource=self #3"},
             {Keys("flown", "#3 self = " + flown), Keys("pointSource", "#3 self = " + ps)}});
        add("5 flown-only sibling", {kHornsRigVariants, 5, false, "1/1", "2/2", power, "none", {}, 0.0, "flown",
                                     {"flown=self #6"}, {Keys("flown", "self #6 = " + flown)}});
        add("6 flown-only sibling", {kHornsRigVariants, 6, false, "1/1", "2/2", power, "none", {}, 0.0, "flown",
                                     {"flown=self #5"}, {Keys("flown", "#5 self = " + flown)}});
    }
    void pointSourceVariants() { check(); }

    // What the point-source editor sees: after a variant only its own
    // cabinet, the same orientation first; its angles after either
    // orientation, none after any other model; the flown map beside it
    // untouched. No other model offers a variant after itself.
    void pointSourceOffers_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("other");
        QTest::newRow("1") << 1 << 2;
        QTest::newRow("2") << 2 << 1;
        QTest::newRow("3") << 3 << 4;
        QTest::newRow("4") << 4 << 3;
    }
    void pointSourceOffers()
    {
        QFETCH(int, place);
        QFETCH(int, other);
        const QString model = Member(kHornsRigVariants, place);
        const QString pair = Member(kHornsRigVariants, other);
        QCOMPARE(OfferedAfter(Kind::PointSource, model).first(), model);
        QCOMPARE(AnglesOffered(Kind::PointSource, model, model), kPointSourceAngles);
        QCOMPARE(AnglesOffered(Kind::PointSource, pair, model), kPointSourceAngles);
        for (const QString &before : QStringList{Member(kHornsRigVariants, 5), Member(kHornsRigVariants, 9)} +
                                         Definition().List(QStringLiteral("pointSource")))
            if (before != model && before != pair)
                QVERIFY2(AnglesOffered(Kind::PointSource, before, model).isEmpty(), qPrintable(before));
        QCOMPARE(AnglesOffered(Kind::Flown, model, model), kFlownAngles);
        QCOMPARE(OfferedAfter(Kind::Flown, model), OfferedAfter(Kind::Flown, pair));
        QStringList both = {model, pair};
        both.sort();
        QCOMPARE(OfferedBy(Kind::PointSource, model), both);
    }

    // The catalogue's point-source list: twelve models, the four variants at
    // entries 7 to 10 as two orientation pairs, no sibling, and every model
    // on it with point-source tables.
    void pointSourceList()
    {
        const QStringList list = Definition().List(QStringLiteral("pointSource"));
        QCOMPARE(list.size(), 12);
        QCOMPARE(list.mid(6, 4), QStringList({Member(kHornsRigVariants, 3), Member(kHornsRigVariants, 4), Member(kHornsRigVariants, 1), Member(kHornsRigVariants, 2)}));
        QVERIFY(!list.contains(Member(kHornsRigVariants, 5)) && !list.contains(Member(kHornsRigVariants, 6)));
        for (const QString &model : list)
            QVERIFY2(!OfferedAfter(Kind::PointSource, model).isEmpty(), qPrintable(model));
    }

    // Ground stacks: the line cabinet (line#1) stands on itself and on the
    // subwoofer's three configurations and the ground-stack grid; the
    // subwoofer's configurations stand on each other; the grid carries the
    // line cabinet and its second model; the grids for hanging the subwoofer
    // carry nothing in a stack. The flown next lists are the flown rows'.
    void groundStackVariants_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("flownNext");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("keys");
        const QString onItself = QStringLiteral("0 -0.5 -1 -2 -3 -4 -5 -6 -7 -8 -9 -10 -11");
        const QString onSubwoofer = QStringLiteral("5 4.5 4 3 2 1 0 -1 -2 -3 -4 -5 -6");
        const QString subwoofer = QStringLiteral("0 -1.6 -3.2 -4.8");
        QTest::newRow("line cabinet") << kLinesRigVariants << 1 << "self loudspeaker frame#1" << "self"
                                      << "self = " + onItself + " | swc#1 swc#2 swc#3 swc#17 = " + onSubwoofer;
        QTest::newRow("subwoofer") << kSubwoofersRigVariants << 1 << "self" << "#2 #3 line#1 loudspeaker" << "#2 #3 = " + subwoofer;
        QTest::newRow("subwoofer facing front") << kSubwoofersRigVariants << 2 << "self #4 #3" << "self #3 line#1 loudspeaker"
                                                << "#1 self #3 = " + subwoofer;
        QTest::newRow("subwoofer facing rear") << kSubwoofersRigVariants << 3 << "self #2 #4" << "self #2"
                                               << "#1 #2 self = " + subwoofer;
        QTest::newRow("ground-stack grid") << kSubwoofersRigVariants << 17 << "line#1 loudspeaker" << "line#1 loudspeaker" << "";
        QTest::newRow("hanging grid forward") << kSubwoofersRigVariants << 8 << "#2 #4 #3" << "" << "";
        QTest::newRow("hanging grid rearward") << kSubwoofersRigVariants << 9 << "#2 #4 #3" << "" << "";
    }
    void groundStackVariants()
    {
        QFETCH(QString, group);
        QFETCH(int, place);
        QFETCH(QString, flownNext);
        QFETCH(QString, next);
        QFETCH(QString, keys);
        const QString name = Member(group, place);
        QelRigConstraints *c = Rig(name);
        QVERIFY(c);
        QCOMPARE(NextText(group, name, Next(c, Kind::Flown)), flownNext);
        QCOMPARE(NextText(group, name, Next(c, Kind::GroundStack)), next);
        QCOMPARE(KeysText(group, name, Contexts(c, Kind::GroundStack)), Canonical(keys));
        for (const QList<QelRigContext> &list : Contexts(c, Kind::GroundStack))
            for (const QelRigContext &context : list)
                QVERIFY(context.getPivotFrom() == 1 && context.getRigLinkName() == 1);
        // No other variant kind beside the ground stack.
        for (Kind kind : {Kind::PointSource, Kind::NPointSource})
            QVERIFY(!HasTables(c, kind));
    }

    // What the ground-stack page sees: on the line cabinet 0 first and -11
    // last, on each subwoofer configuration and the grid 5 first and -6
    // last; the rear-facing configuration carries no line cabinet; on a
    // hanging grid nothing; the grid's own map is empty, so the cabinet's map
    // answers for it. Lists under several keys are copies of their own.
    void groundStackOffers()
    {
        const QString cabinet = Member(kLinesRigVariants, 1);
        const QString plain = Member(kSubwoofersRigVariants, 1), front = Member(kSubwoofersRigVariants, 2), rear = Member(kSubwoofersRigVariants, 3);
        const QString grid = Member(kSubwoofersRigVariants, 17);
        const QList<double> onItself = AnglesOffered(Kind::GroundStack, cabinet, cabinet);
        QCOMPARE(onItself.size(), 13);
        QCOMPARE(onItself.first(), 0.0);
        QCOMPARE(onItself.last(), -11.0);
        for (const QString &below : {plain, front, rear, grid}) {
            const QList<double> angles = AnglesOffered(Kind::GroundStack, below, cabinet);
            QCOMPARE(angles.size(), 13);
            QCOMPARE(angles.first(), 5.0);
            QCOMPARE(angles.last(), -6.0);
        }
        QCOMPARE(Contexts(Rig(cabinet), Kind::GroundStack).size(), 5);
        QVERIFY(!OfferedAfter(Kind::GroundStack, rear).contains(cabinet));
        QVERIFY(OfferedAfter(Kind::GroundStack, plain).contains(cabinet));
        QVERIFY(OfferedAfter(Kind::GroundStack, front).contains(cabinet));
        for (const QString &model : OfferedAfter(Kind::GroundStack, grid)) {
            QVERIFY(AnglesOffered(Kind::GroundStack, model, grid).isEmpty());
            QVERIFY2(!AnglesOffered(Kind::GroundStack, grid, model).isEmpty(), qPrintable(model));
        }
        QVERIFY(Rig(grid)->isGridModel());
        for (int place : {8, 9}) {
            QelRigConstraints *hanging = Rig(Member(kSubwoofersRigVariants, place));
            QVERIFY(hanging->isGridModel());
            QVERIFY(!HasTables(hanging, Kind::GroundStack));
        }
        // The plain configuration keys the two facings though neither offers
        // it on top: kept, never looked up.
        QVERIFY(!OfferedAfter(Kind::GroundStack, front).contains(plain));
        QCOMPARE(AnglesOffered(Kind::GroundStack, front, plain), QList<double>({0, -1.6, -3.2, -4.8}));
        // A copy changed under one key leaves the other keys and the member alone.
        QelRigContextMap copy = Contexts(Rig(rear), Kind::GroundStack);
        copy[front].clear();
        QCOMPARE(Angles(copy.value(plain)), QList<double>({0, -1.6, -3.2, -4.8}));
        QCOMPARE(AnglesOffered(Kind::GroundStack, front, rear), QList<double>({0, -1.6, -3.2, -4.8}));
    }

    // Two cabinets of one family, each a member per horn orientation (9 and
    // 10 cabinet A, 11 and 12 cabinet B): in an N-point source each pairs
    // only with itself at 10 degrees; flown, all four name the four in one
    // order, cabinet A holds 10 to 50 under its two orientations (rising in
    // the first, falling in the second), cabinet B no angle at all.
    void nPointSourceVariants_data()
    {
        columns();
        const QList<double> power = {2.2, 1.9, 1.0};
        const QList<double> offset = {0.024384, 0, 0};
        const double weight = 23.58680324; // 52 lb
        const QString up = QStringLiteral("10 15 20 25 30 35 40 45 50");
        const QString down = QStringLiteral("50 45 40 35 30 25 20 15 10");
        add("9 cabinet A, first orientation",
            {kHornsRigVariants, 9, false, "0/0", "2/2", power, "default", offset, weight, "flown nPointSource",
             {"flown=self #10 #11 #12", "nPointSource=self"}, {Keys("flown", "self #10 = " + up), "nPointSource=self = 10"}});
        add("10 cabinet A, second orientation",
            {kHornsRigVariants, 10, false, "0/0", "2/2", power, "default", offset, weight, "flown nPointSource",
             {"flown=#9 self #11 #12", "nPointSource=self"}, {Keys("flown", "#9 self = " + down), "nPointSource=self = 10"}});
        add("11 cabinet B, first orientation",
            {kHornsRigVariants, 11, false, "0/0", "2/2", power, "default", offset, weight, "flown nPointSource",
             {"flown=#9 #10 self #12", "nPointSource=self"}, {"flown=", "nPointSource=self = 10"}});
        add("12 cabinet B, second orientation",
            {kHornsRigVariants, 12, false, "0/0", "2/2", power, "default", offset, weight, "flown nPointSource",
             {"flown=#9 #10 #11 self", "nPointSource=self"}, {"flown=", "nPointSource=self = 10"}});
    }
    void nPointSourceVariants() { check(); }

    // The N-point-source map answers only under the member's own model, the
    // other orientation included; the flown and N-point-source maps are
    // independent; the catalogue's N-point-source list is the shared flown
    // order; no other model has N-point-source tables, and none of the four
    // has point-source tables. The accessories carry cabinet A only, and no
    // list of the four names an accessory.
    void nPointSourceOffers()
    {
        const QStringList four = {Member(kHornsRigVariants, 9), Member(kHornsRigVariants, 10), Member(kHornsRigVariants, 11), Member(kHornsRigVariants, 12)};
        const QStringList accessories = {Member(kHornsRigVariants, 13), Member(kHornsRigVariants, 14), Member(kHornsRigVariants, 15), Member(kHornsRigVariants, 16)};
        for (const QString &model : four) {
            for (const QString &before : four + accessories)
                QCOMPARE(AnglesOffered(Kind::NPointSource, before, model),
                         before == model ? QList<double>({10}) : QList<double>());
            QCOMPARE(OfferedBy(Kind::NPointSource, model), QStringList(model));
            QCOMPARE(OfferedAfter(Kind::Flown, model), four);
            for (const QString &accessory : accessories) {
                QVERIFY(!OfferedAfter(Kind::Flown, model).contains(accessory));
                QVERIFY(!Contexts(Rig(model), Kind::Flown).contains(accessory));
            }
        }
        for (const QString &above : four) {
            const bool cabinetA = above == four[0] || above == four[1];
            QCOMPARE(AnglesOffered(Kind::Flown, above, four[0]).size(), cabinetA ? 9 : 0);
            QVERIFY(AnglesOffered(Kind::Flown, above, four[2]).isEmpty());
        }
        QCOMPARE(AnglesOffered(Kind::Flown, four[0], four[0]).first(), 10.0);
        QCOMPARE(AnglesOffered(Kind::Flown, four[0], four[1]).first(), 50.0);
        QCOMPARE(AnglesOffered(Kind::Flown, four[0], four[1]).last(), 10.0);
        QVERIFY(Contexts(Rig(four[3]), Kind::Flown).isEmpty() && !Contexts(Rig(four[3]), Kind::NPointSource).isEmpty());
        for (const QString &accessory : accessories)
            QCOMPARE(OfferedAfter(Kind::Flown, accessory), four.mid(0, 2));
        QCOMPARE(Definition().List(QStringLiteral("nPointSource")), four);

        QStringList withTables;
        for (const QString &name : QelRigConstraintsHash::GetRegisteredNames()) {
            QelRigConstraints *c = Rig(name);
            if (HasTables(c, Kind::NPointSource))
                withTables.append(name);
        }
        withTables.sort();
        QStringList sortedFour = four;
        sortedFour.sort();
        QCOMPARE(withTables, sortedFour);
        for (const QString &model : four)
            QVERIFY(!HasTables(Rig(model), Kind::PointSource));
    }

    // An older project's "horizontal" array takes an element by its model's
    // point-source tables, else its N-point-source tables, else as one of the
    // two cluster plates, and refuses anything else: the four N-point-source
    // variants pass by their N-point-source tables alone.
    void horizontalArrays_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("reading");
        for (int place = 9; place <= 12; ++place)
            QTest::newRow(qPrintable(QStringLiteral("N-point-source variant %1").arg(place)))
                << Member(kHornsRigVariants, place) << "N-point source";
        QTest::newRow("first cluster plate") << Member(kHornsRigVariants, 13) << "cluster plate";
        QTest::newRow("second cluster plate") << Member(kHornsRigVariants, 14) << "cluster plate";
        QTest::newRow("point-source variant") << Member(kHornsRigVariants, 1) << "point source";
        QTest::newRow("top bracket") << Member(kHornsRigVariants, 16) << "refused";
        QTest::newRow("grid") << Member(kGridsRigVariants, 20) << "refused";
        QTest::newRow("column") << Member(kLinesRigVariants, 5) << "refused";
        QTest::newRow("flown-only sibling") << Member(kHornsRigVariants, 5) << "refused";
    }
    void horizontalArrays()
    {
        QFETCH(QString, model);
        QFETCH(QString, reading);
        QelRigConstraints *c = Rig(model);
        QVERIFY(c);
        QString read = QStringLiteral("refused");
        if (!c->GetallowedNextRiggableObjectsPS().isEmpty())
            read = QStringLiteral("point source");
        else if (!c->GetallowedNextRiggableObjectsNPS().isEmpty())
            read = QStringLiteral("N-point source");
        else if (Definition().ModelsWithRole(QStringLiteral("halfSplayPlate")).contains(model))
            read = QStringLiteral("cluster plate");
        QCOMPARE(read, reading);
    }

    // Members built only by name: the two cluster plates, the top channel
    // and the top bracket over cabinet A, each holding its one list under its
    // own name; a grid of one family rearward (gf#20) over the family's two
    // cabinets and the grids of a second family forward and rearward (gf#21,
    // 22) over its cabinet and two subwoofer facings, each keying the
    // subwoofer (swc#16) with 0; that subwoofer over the first family's
    // forward grid; the omnidirectional source over itself.
    void builtByName_data()
    {
        columns();
        const QList<double> none = {0, 0, 0};
        const QList<double> gridOffset = {-0.0065532, 0, 0.0009779};
        const double rated = 27.66913457; // 61 lb
        add("13 first cluster plate", {kHornsRigVariants, 13, true, "0/0", "10/1", none, "none", {}, 0.0, "flown", {"flown=#9 #10"},
                                       {"flown=self = 10 15 20 25 30 35 40 45 50"}});
        add("14 second cluster plate", {kHornsRigVariants, 14, true, "0/0", "10/1", none, "none", {}, 0.0, "flown", {"flown=#9 #10"},
                                        {"flown=self = 40 45 50 55 60 65 70"}});
        add("15 top channel", {kHornsRigVariants, 15, true, "0/0", "10/1", none, "none", {}, 0.0, "flown", {"flown=#9 #10"},
                               {"flown=self = 26 32 33 34.5 35 40 46 50"}});
        add("16 top bracket", {kHornsRigVariants, 16, true, "0/0", "10/1", none, "none", {}, 0.0, "flown", {"flown=#9 #10"},
                               {"flown=self = -5 0 5 10 15 20 25"}});
        add("first family's grid, rearward", {kGridsRigVariants, 20, true, "0/0", "10/1", none, "values", gridOffset, rated, "flown",
                                              {"flown=tra#1 horn#7"}, {"flown=swc#16 = 0"}});
        add("second family's grid, forward", {kGridsRigVariants, 21, true, "0/0", "10/1", none, "values", gridOffset, rated, "flown",
                                              {"flown=horn#8 swc#2 swc#3"}, {"flown=swc#16 = 0"}});
        add("second family's grid, rearward", {kGridsRigVariants, 22, true, "0/0", "10/1", none, "values", gridOffset, rated, "flown",
                                               {"flown=horn#8 swc#2 swc#3"}, {"flown=swc#16 = 0"}});
        add("subwoofer", {kSubwoofersRigVariants, 16, false, "0/0", "10/1", none, "none", gridOffset, rated, "flown", {"flown=gf#19"},
                          {"flown="}});
        add("omnidirectional source", {kLinesRigVariants, 8, false, "0/0", "10/1", {3.4, 3.0, 1.5}, "values",
                                       {0.0076708, 0, 0.0010033}, 34.01942775, "flown", {"flown=self"}, {"flown="}});
    }
    void builtByName() { check(); }

    // The accessories answer only under their own names, the lists in the
    // order built; the plates and the bracket are the models the product
    // roles name; the grids' ratings, the second family's two alike.
    void builtByNameOffers()
    {
        for (int place = 13; place <= 16; ++place) {
            const QString accessory = Member(kHornsRigVariants, place);
            QCOMPARE(Contexts(Rig(accessory), Kind::Flown).keys(), QStringList(accessory));
            for (const QString &orientation : OfferedAfter(Kind::Flown, accessory))
                QVERIFY(AnglesOffered(Kind::Flown, orientation, accessory).isEmpty());
            QList<double> angles = AnglesOffered(Kind::Flown, accessory, accessory);
            QList<double> sorted = angles;
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(angles, sorted);
        }
        QCOMPARE(AnglesOffered(Kind::Flown, Member(kHornsRigVariants, 15), Member(kHornsRigVariants, 15)).mid(2, 3),
                 QList<double>({33, 34.5, 35}));
        QCOMPARE(Definition().ModelsWithRole(QStringLiteral("halfSplayPlate")),
                 QStringList({Member(kHornsRigVariants, 13), Member(kHornsRigVariants, 14)}));
        QCOMPARE(Definition().ModelsWithRole(QStringLiteral("nPointSourceTopFrame")), QStringList(Member(kHornsRigVariants, 16)));

        CheckCapacities(Rig(Member(kGridsRigVariants, 20))->getFactorOfSafety(), {30120, 1e11, 30120, 1e11, 27400, 0, 0});
        for (int place : {21, 22})
            CheckCapacities(Rig(Member(kGridsRigVariants, place))->getFactorOfSafety(), {18760, 1e11, 18760, 1e11, 15200, 0, 0});
        QCOMPARE(OfferedAfter(Kind::Flown, Member(kGridsRigVariants, 21)), OfferedAfter(Kind::Flown, Member(kGridsRigVariants, 22)));
        QCOMPARE(Contexts(Rig(Member(kGridsRigVariants, 21)), Kind::Flown).size(), 1);
    }

    // The omnidirectional source's row to the last digit: its seventeen
    // references with pivot form 1 and links from the first, its empty map
    // (nothing under its own name), second among the known models, with a
    // file prefix of its own.
    void omnidirectionalSource()
    {
        const QString source = Member(kLinesRigVariants, 8);
        QelFactorOfSafetyReferences *r = Rig(source)->getFactorOfSafety();
        QVERIFY(r);
        const QList<double> values = {16.6,   5.0,    18.4733, 29.2244, 9.6807,  90.0,    9.8027,  29.2244, 75.0,
                                      1.725,  0.0,    19770.0, 11600.0, 21440.0, 12340.0, 10910.0, 2.0};
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(r->GetReferenceValue(i + 1), values[i]);
        QCOMPARE(int(r->GetPivotForm()), 1);
        QCOMPARE(int(r->getLinksExtendFrom()), 1);
        QCOMPARE(Rig(source)->getWeight(), 75 * 0.45359237);
        QVERIFY(AnglesOffered(Kind::Flown, source, source).isEmpty());
        QCOMPARE(Definition().knownModels.value(1), source);
        QVERIFY(!Definition().Model(source)->prefix.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRigVariants)
#include "tst_rig_variants.moc"
