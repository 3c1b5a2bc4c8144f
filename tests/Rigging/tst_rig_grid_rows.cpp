// The rigging rows of the grids in their pick-up, extension and ground-stack
// configurations, the transition frames and the spacers: one table per group,
// every value written out by hand as the group's tables give it (names by
// role, see RigMemberText.h), then what the array editors see through the
// table reader, which configurations the insert pages offer as the head of
// an array, and the rated frames of the factor-of-safety calculation.
#include "RigMemberText.h"
#include "RigTableReader.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Rigging/QelFactorOfSafetyReferences.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QVector3D>

#include <functional>

using namespace RigTableReader;
using namespace RigMemberText;

namespace {

const QString kMulti = QStringLiteral("multi-position grid");
const QString kTop = QStringLiteral("top grids");
const QString kFrames = QStringLiteral("transition frames and spacers");
const QString kTwo = QStringLiteral("grids for two cabinet lines");
const QString kStacked = QStringLiteral("grids with ground-stack configurations");

QStringList Members(const QString &group, std::initializer_list<int> places)
{
    QStringList out;
    for (int place : places)
        out.append(Member(group, place));
    return out;
}

// What a member holds besides its name: scalars, offset, references and
// tables, for comparing the configurations of one grid; with the front and
// rear tension values read the other way round when asked.
QString Data(QelRigConstraints *c, bool tensionsExchanged = false)
{
    QStringList out;
    out << QString::number(c->isGridModel()) << QString::number(c->isAngleEditableVt())
        << QString::number(c->isAngleEditableHz()) << QString::number(c->getDefaultNumberInArrayIfAnchorVt())
        << QString::number(c->getDefaultNumberInArrayIfAnchorHz()) << FlagLetters(c)
        << QString::number(c->getWeight(), 'g', 12);
    for (int i = 0; i < 3; ++i)
        out << QString::number(c->getPower(i));
    if (const QVector3D *offset = c->getOffset())
        out << QStringLiteral("offset %1 %2 %3").arg(offset->x()).arg(offset->y()).arg(offset->z());
    if (QelFactorOfSafetyReferences *r = c->getFactorOfSafety()) {
        const double front = tensionsExchanged ? r->getTRear() : r->getTFront();
        const double rear = tensionsExchanged ? r->getTFront() : r->getTRear();
        out << QString::number(front) << QString::number(r->getCfront()) << QString::number(rear)
            << QString::number(r->getCRear()) << QString::number(r->getStot()) << QString::number(int(r->GetPivotForm()))
            << QString::number(int(r->getLinksExtendFrom()));
    }
    for (Kind kind : kAllKinds) {
        out << Next(c, kind).join(',');
        const QelRigContextMap map = Contexts(c, kind);
        QStringList keys = map.keys();
        keys.sort();
        for (const QString &key : keys)
            out << key + '=' + AnglesText(map.value(key));
    }
    return out.join(' ');
}

const QList<double> kSeven = {0, -0.5, -1, -1.5, -2, -2.5, -3};

} // namespace

class TestRigGridRows : public QObject
{
    Q_OBJECT

    struct Row {
        int place;
        const char *kinds;
        const char *counts;       // default counts "Vt/Hz"
        QList<double> power;
        const char *references;   // none or values
        QList<double> capacities; // values: T front, C front, T rear, C rear, shear (lbf), pivot form, links extend from
        QList<double> offset;     // empty: none
        QStringList next;         // per kind "flown=..."
        QStringList keys;         // per kind "flown=tokens = angles | ..."
    };

    static void columns()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QList<double>>("power");
        QTest::addColumn<QString>("references");
        QTest::addColumn<QList<double>>("capacities");
        QTest::addColumn<QList<double>>("offset");
        QTest::addColumn<QStringList>("next");
        QTest::addColumn<QStringList>("keys");
    }

    static void add(const char *tag, const Row &r)
    {
        QTest::newRow(tag) << r.place << QString(r.kinds) << QString(r.counts) << r.power << QString(r.references)
                           << r.capacities << r.offset << r.next << r.keys;
    }

    // Every member of these groups is a grid, edits no angle, sets no
    // rigging-point flag and weighs 0 kg; every context carries the codes 1
    // and 1; a kind the row does not fill answers empty.
    static void check(const QString &group)
    {
        QFETCH(int, place);
        QFETCH(QString, kinds);
        QFETCH(QString, counts);
        QFETCH(QList<double>, power);
        QFETCH(QString, references);
        QFETCH(QList<double>, capacities);
        QFETCH(QList<double>, offset);
        QFETCH(QStringList, next);
        QFETCH(QStringList, keys);

        const QString name = Member(group, place);
        QVERIFY2(!name.isEmpty(), qPrintable(QStringLiteral("no member at place %1").arg(place)));
        QelRigConstraints *c = Rig(name);
        CheckScalars(c, name, true, "0/0", counts, "", power, references, offset, 0.0);
        if (QTest::currentTestFailed())
            return;
        if (QelFactorOfSafetyReferences *r = c->getFactorOfSafety())
            CheckCapacities(r, capacities);
        if (QTest::currentTestFailed())
            return;

        CheckKindTables(group, name, c, kinds, next, keys);
    }

    static void setMode(int mode)
    {
        QelProjectManager::DeleteInstance();
        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
        QelProjectManager::GetCurrentInstance()->GetActiveProject()->projectSettings->applicationMode = mode;
    }

private slots:
    void initTestCase()
    {
        QelRigConstraintsHash::ResetForTests();
        QelRigConstraintsHash::UpdaterigConstraints();
        QVERIFY(Definition().IsLoaded());
    }
    void cleanupTestCase()
    {
        QelRigConstraintsHash::ResetForTests();
        QelProjectManager::DeleteInstance();
    }

    // One grid in nine configurations: forward and rearward pick-up with the
    // extension extended, in the middle or retracted, its ground-stack
    // configuration and two accessories. Below it hang its line's cabinet and
    // subwoofer (fam#4, fam#6); its map keys the cabinet and subwoofer of the
    // line the two-line grid carries (siz#5, siz#6) with one seven-angle list.
    void multiPositionGrid_data()
    {
        columns();
        const QList<double> power = {3.4, 3.0, 1.5};
        const QStringList next = {"flown=fam#4 fam#6"};
        const QStringList keys = {"flown=siz#5 siz#6 = 0 -0.5 -1 -1.5 -2 -2.5 -3"};
        add("1 ground stack", {1, "flown", "10/2", power, "none", {}, {}, next, keys});
        add("2 forward, extended", {2, "flown", "10/2", power, "none", {}, {}, next, keys});
        add("3 forward, middle", {3, "flown", "10/2", power, "none", {}, {}, next, keys});
        add("4 forward, retracted", {4, "flown", "10/2", power, "none", {}, {}, next, keys});
        add("5 rearward, extended", {5, "flown", "10/2", power, "none", {}, {}, next, keys});
        add("6 rearward, middle", {6, "flown", "10/2", power, "none", {}, {}, next, keys});
        add("7 rearward, retracted", {7, "flown", "10/2", power, "none", {}, {}, next, keys});
        add("8 first accessory", {8, "flown", "10/2", power, "none", {}, {}, next, keys});
        add("9 second accessory", {9, "flown", "10/2", power, "none", {}, {}, next, keys});
    }
    void multiPositionGrid() { check(kMulti); }

    void multiPositionGridOffers()
    {
        const QStringList nine = Definition().RigMemberGroup(kMulti);
        QCOMPARE(nine.size(), 9);
        QelRigConstraints *first = Rig(nine.first());
        const QStringList below = Next(first, Kind::Flown);
        const QStringList keys = Contexts(first, Kind::Flown).keys();
        QCOMPARE(keys.size(), 2);
        QSet<QelRigConstraints *> objects;
        for (const QString &name : nine) {
            QelRigConstraints *c = Rig(name);
            objects.insert(c);
            QCOMPARE(c->getModelName(), name);
            // Equal data, each under its own name.
            QCOMPARE(Data(c), Data(first));
            for (const QString &key : keys)
                QCOMPARE(AnglesOffered(Kind::Flown, key, name), kSeven);
            // Any other key is empty: its own name and the models below it.
            for (const QString &other : QStringList{name} + below)
                QVERIFY(AnglesOffered(Kind::Flown, other, name).isEmpty());
            // No model names a configuration, so the map is never consulted.
            QVERIFY(OfferedBy(Kind::Flown, name).isEmpty());
            QVERIFY(OfferedBy(Kind::GroundStack, name).isEmpty());
        }
        QCOMPARE(objects.size(), 9);
        // The keyed line offers only its own models below them.
        for (const QString &key : keys)
            for (const QString &offered : OfferedAfter(Kind::Flown, key))
                QVERIFY2(keys.contains(offered), qPrintable(key + " offers " + offered));
        // Below the grid the line's cabinet finds angles under the ninth
        // configuration only, the subwoofer under none.
        const QList<double> ninth = {15, 12, 9, 6, 3, 0, -1, -2, -3, -4, -5, -6, -7};
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(AnglesOffered(Kind::Flown, nine[i], below[0]), i == 8 ? ninth : QList<double>());
            QVERIFY(AnglesOffered(Kind::Flown, nine[i], below[1]).isEmpty());
        }
    }

    // A cabinet line's top grid in six configurations (forward and rearward,
    // extension extended, removed or retracted) over the line's cabinet and
    // subwoofer (cab#5); the subwoofer line's top grid over the four
    // orientations of its two subwoofers (stack#4, stack#5, ori#1, ori#2).
    void topGrids_data()
    {
        columns();
        const QList<double> power = {3.4, 3.0, 1.5};
        const QStringList line = {"flown=loudspeaker cab#5"};
        add("1 forward, extended", {1, "flown", "10/1", power, "none", {}, {}, line, {"flown="}});
        add("2 forward, removed", {2, "flown", "10/1", power, "none", {}, {}, line, {"flown="}});
        add("3 forward, retracted", {3, "flown", "10/1", power, "none", {}, {}, line, {"flown="}});
        add("4 rearward, extended", {4, "flown", "10/1", power, "none", {}, {}, line, {"flown="}});
        add("5 rearward, removed", {5, "flown", "10/1", power, "none", {}, {}, line, {"flown="}});
        add("6 rearward, retracted", {6, "flown", "10/1", power, "none", {}, {}, line, {"flown="}});
        add("7 subwoofer line", {7, "flown", "2/1", {0, 0, 0}, "none", {}, {}, {"flown=stack#4 stack#5 ori#1 ori#2"},
                                 {"flown="}});
    }
    void topGrids() { check(kTop); }

    void topGridOffers()
    {
        const QStringList six = Members(kTop, {1, 2, 3, 4, 5, 6});
        QelRigConstraints *first = Rig(six.first());
        QSet<QelRigConstraints *> objects;
        for (const QString &name : six) {
            objects.insert(Rig(name));
            QCOMPARE(Data(Rig(name)), Data(first));
            QVERIFY(OfferedBy(Kind::Flown, name).isEmpty());
            // The line's cabinet and subwoofer key other grids of the line.
            for (const QString &below : OfferedAfter(Kind::Flown, name))
                QVERIFY(AnglesOffered(Kind::Flown, name, below).isEmpty());
        }
        QCOMPARE(objects.size(), 6);
        // Every orientation below the subwoofer line's grid finds 0 there.
        const QString seventh = Member(kTop, 7);
        QCOMPARE(OfferedAfter(Kind::Flown, seventh).size(), 4);
        for (const QString &below : OfferedAfter(Kind::Flown, seventh))
            QCOMPARE(AnglesOffered(Kind::Flown, seventh, below), QList<double>({0}));
    }

    // Frames between two elements: next lists name the lower line, maps are
    // keyed by the upper line. 1 below the cabinet-and-variants line (cab#7
    // to 9) onto a cabinet (a plain loudspeaker); 2 below a line with an
    // array-EQ variant (aeq#4) and a subwoofer (cab#4) onto the next line's
    // cabinet and its variant (aeq#3); 3 its stacked configuration, keyed by
    // a stacked subwoofer (stack#10); 4 the stacked frame below that line,
    // keyed by two stacked subwoofers (stack#8, 9), without currents; 5 and 6
    // the subwoofer line's spacer, flown and stacked.
    void framesAndSpacers_data()
    {
        columns();
        const QList<double> power = {3.4, 3.0, 1.5};
        add("1 frame below three cabinets", {1, "flown", "0/0", power, "none", {}, {}, {"flown=loudspeaker"},
                                             {"flown=cab#7 cab#8 cab#9 = 0 0.5 1 1.5 2 2.5 3 4 5"}});
        add("2 frame below a line with a subwoofer",
            {2, "flown", "0/0", power, "none", {}, {}, {"flown=loudspeaker aeq#3"},
             {"flown=loudspeaker aeq#4 = 0 -0.5 -1 -1.5 -2 -2.5 -3 -4 -7 -7.5 -8 -8.5 -9 -9.5 -10"
              " | cab#4 = 15 12 9 6 3 0 -3"}});
        add("3 its stacked configuration", {3, "flown", "0/0", power, "none", {}, {}, {"flown=loudspeaker aeq#3"},
                                            {"flown=stack#10 = 6.5 0 -4"}});
        add("4 stacked frame below the next line", {4, "flown", "10/1", {0, 0, 0}, "none", {}, {},
                                                    {"flown=line#3 aeq#5"}, {"flown=stack#8 stack#9 = 0"}});
        add("5 spacer", {5, "flown", "2/1", power, "none", {}, {}, {"flown=stack#4 stack#5"},
                         {"flown=self stack#4 stack#5 = 0"}});
        add("6 stacked spacer", {6, "flown", "2/1", power, "none", {}, {}, {"flown=stack#6 stack#7"},
                                 {"flown=self stack#6 stack#7 = 0"}});
    }
    void framesAndSpacers() { check(kFrames); }

    void frameOffers()
    {
        const auto f = [](int place) { return Member(kFrames, place); };
        const auto cab = [](int place) { return Member(QStringLiteral("flown cabinets and line subwoofers"), place); };
        const auto aeq = [](int place) { return Member(QStringLiteral("array-EQ variants and further cabinets"), place); };
        const auto stack = [](int place) {
            return Member(QStringLiteral("subwoofer facings and stacked configurations"), place);
        };
        // A key not listed is empty: the frame's own name, its lower line.
        for (int place = 1; place <= 4; ++place) {
            QVERIFY(AnglesOffered(Kind::Flown, f(place), f(place)).isEmpty());
            for (const QString &lower : OfferedAfter(Kind::Flown, f(place)))
                QVERIFY(AnglesOffered(Kind::Flown, lower, f(place)).isEmpty());
        }
        // Nothing between -4 and -7 below the upper cabinet; unsorted order kept.
        for (double angle : AnglesOffered(Kind::Flown, aeq(4), f(2)))
            QVERIFY(angle >= -4 || angle <= -7);
        QCOMPARE(AnglesOffered(Kind::Flown, stack(10), f(3)), QList<double>({6.5, 0, -4}));
        // Frame 1 is named last below the cabinet and its first variant, not
        // below the second variant, which it keys all the same.
        QCOMPARE(OfferedAfter(Kind::Flown, cab(7)).last(), f(1));
        QCOMPARE(OfferedAfter(Kind::Flown, cab(8)).last(), f(1));
        QVERIFY(!OfferedAfter(Kind::Flown, cab(9)).contains(f(1)));
        QVERIFY(!AnglesOffered(Kind::Flown, cab(9), f(1)).isEmpty());
        // Below frame 1 its cabinet finds 0; so does that line's array-EQ
        // variant, which the frame does not offer.
        const QString lower = OfferedAfter(Kind::Flown, f(1)).first();
        QCOMPARE(AnglesOffered(Kind::Flown, f(1), lower), QList<double>({0}));
        QCOMPARE(AnglesOffered(Kind::Flown, f(1), aeq(4)), QList<double>({0}));
        QVERIFY(!OfferedAfter(Kind::Flown, f(1)).contains(aeq(4)));
        // Of what frames 2 and 3 offer only the array-EQ variant finds angles.
        QList<double> down;
        for (int a = 5; a >= -6; --a)
            down.append(a);
        QCOMPARE(AnglesOffered(Kind::Flown, f(2), aeq(3)), QList<double>({0, -5, -10}));
        QCOMPARE(AnglesOffered(Kind::Flown, f(3), aeq(3)), down);
        const QString plain = OfferedAfter(Kind::Flown, f(2)).first();
        QVERIFY(AnglesOffered(Kind::Flown, f(2), plain).isEmpty() && AnglesOffered(Kind::Flown, f(3), plain).isEmpty());
        // Frame 3 is named last by the stacked subwoofer; frame 4 by both stacked orientations.
        QCOMPARE(OfferedAfter(Kind::Flown, stack(10)).last(), f(3));
        QCOMPARE(OfferedAfter(Kind::Flown, stack(8)).last(), f(4));
        QCOMPARE(OfferedAfter(Kind::Flown, stack(9)).last(), f(4));
        QCOMPARE(AnglesOffered(Kind::Flown, f(4), aeq(5)), QList<double>({5, 4.5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -5}));
        QVERIFY(AnglesOffered(Kind::Flown, f(4), OfferedAfter(Kind::Flown, f(4)).first()).isEmpty());
        // No model names frame 2 or the flown spacer; only the spacer keys
        // itself, and the orientations it offers find no angle below it.
        QVERIFY(OfferedBy(Kind::Flown, f(2)).isEmpty());
        QVERIFY(OfferedBy(Kind::Flown, f(5)).isEmpty());
        for (const QString &name : QelRigConstraintsHash::GetRegisteredNames())
            if (name != f(5))
                QVERIFY2(!Contexts(Rig(name), Kind::Flown).contains(f(5)), qPrintable(name));
        for (const QString &below : OfferedAfter(Kind::Flown, f(5)))
            QVERIFY(AnglesOffered(Kind::Flown, f(5), below).isEmpty());
        // The stacked spacer is named last by both stacked orientations, each
        // finding 0 below it; the registry tells the two spacers apart.
        for (int place : {6, 7}) {
            QCOMPARE(OfferedAfter(Kind::Flown, stack(place)).last(), f(6));
            QCOMPARE(AnglesOffered(Kind::Flown, f(6), stack(place)), QList<double>({0}));
        }
        QVERIFY(Rig(f(5)) != Rig(f(6)) && Rig(f(5))->getModelName() == f(5) && Rig(f(6))->getModelName() == f(6));
    }

    // The first grid for two lines: 1 to 4 carry the cabinet-and-subwoofer
    // line (siz#5, siz#6), 5 to 8 the cabinet-and-variants line (cab#7 to 9),
    // forward and rearward, flown and stacked. 9 and 10: another line's grid
    // for its subwoofer (stack#1, the second name of stack#3, stack#2),
    // rated, the two tension values exchanged.
    void twoLineGrids_data()
    {
        columns();
        const QList<double> power = {3.4, 3.0, 1.5};
        const QStringList subLine = {"flown=siz#5 siz#6"};
        const QStringList variants = {"flown=cab#7 cab#8 cab#9"};
        const QList<double> origin = {0, 0, 0};
        add("1 first line forward", {1, "flown", "10/1", power, "none", {}, {}, subLine, {"flown="}});
        add("2 first line forward stacked", {2, "flown", "10/1", power, "none", {}, {}, subLine, {"flown="}});
        add("3 first line rearward", {3, "flown", "10/1", power, "none", {}, {}, subLine, {"flown="}});
        add("4 first line rearward stacked", {4, "flown", "10/1", power, "none", {}, {}, subLine, {"flown="}});
        add("5 second line forward", {5, "flown", "10/1", power, "none", {}, {}, variants, {"flown="}});
        add("6 second line forward stacked", {6, "flown", "10/1", power, "none", {}, {}, variants, {"flown="}});
        add("7 second line rearward", {7, "flown", "10/1", power, "none", {}, {}, variants, {"flown="}});
        add("8 second line rearward stacked", {8, "flown", "10/1", power, "none", {}, {}, variants, {"flown="}});
        add("9 subwoofer forward", {9, "flown", "10/1", {0, 0, 0}, "values", {18758, 1e11, 18221, 1e11, 10910, 0, 0},
                                    origin, {"flown=stack#1 stack#3' stack#2"}, {"flown="}});
        add("10 subwoofer rearward", {10, "flown", "10/1", {0, 0, 0}, "values",
                                      {18221, 1e11, 18758, 1e11, 10910, 0, 0}, origin,
                                      {"flown=stack#1 stack#3' stack#2"}, {"flown="}});
    }
    void twoLineGrids() { check(kTwo); }

    void twoLineGridOffers()
    {
        const auto g = [](int place) { return Member(kTwo, place); };
        QSet<QelRigConstraints *> objects;
        for (int place = 1; place <= 10; ++place)
            objects.insert(Rig(g(place)));
        QCOMPARE(objects.size(), 10);
        for (int place : {2, 3, 4})
            QCOMPARE(Data(Rig(g(place))), Data(Rig(g(1))));
        for (int place : {6, 7, 8})
            QCOMPARE(Data(Rig(g(place))), Data(Rig(g(5))));
        // The cabinet-and-subwoofer line keys only its own two models.
        for (int place = 1; place <= 4; ++place)
            for (const QString &below : OfferedAfter(Kind::Flown, g(place)))
                QVERIFY(AnglesOffered(Kind::Flown, g(place), below).isEmpty());
        // The three cabinets find 0 below the flown configurations, nothing
        // below the stacked ones.
        for (const QString &below : OfferedAfter(Kind::Flown, g(5))) {
            QCOMPARE(AnglesOffered(Kind::Flown, g(5), below), QList<double>({0}));
            QCOMPARE(AnglesOffered(Kind::Flown, g(7), below), QList<double>({0}));
            QVERIFY(AnglesOffered(Kind::Flown, g(6), below).isEmpty() && AnglesOffered(Kind::Flown, g(8), below).isEmpty());
        }
        // The subwoofer grid's second entry is the middle-slot configuration
        // under its second name: the object of the subwoofer's first name.
        const QStringList subwoofers = OfferedAfter(Kind::Flown, g(9));
        QelRigConstraints *aliased = Rig(subwoofers[1]);
        QVERIFY(aliased && aliased->getModelName() != subwoofers[1]);
        QCOMPARE(Rig(aliased->getModelName()), aliased);
        for (const QString &below : subwoofers) {
            QCOMPARE(AnglesOffered(Kind::Flown, g(9), below), QList<double>({0}));
            QCOMPARE(AnglesOffered(Kind::Flown, g(10), below), QList<double>({0}));
        }
        // 9 and 10 differ in their names and the exchanged tension values only.
        QCOMPARE(Data(Rig(g(9)), true), Data(Rig(g(10))));
        QelFactorOfSafetyReferences *forward = Rig(g(9))->getFactorOfSafety();
        QelFactorOfSafetyReferences *rearward = Rig(g(10))->getFactorOfSafety();
        QCOMPARE(forward->getTFront(), rearward->getTRear());
        QCOMPARE(forward->getTRear(), rearward->getTFront());
        QVERIFY(forward->getTFront() != forward->getTRear());
    }

    // Grid configurations named after a stacked cabinet take that cabinet's
    // outline, which has no frame points; the definition still loads, while a
    // frame with an outline of its own is held to its points (the checks test).
    void stackedCabinetConfigurationsBorrowTheirOutline()
    {
        for (const QString &name : Members(kMulti, {1}) + Members(kTwo, {2, 4, 6, 8})) {
            const QelProductModel *model = Definition().Model(name);
            QVERIFY(model && model->phy.isEmpty());
            const QelProductModel *base = Definition().Model(model->base);
            QVERIFY2(base && base->kind != QLatin1String("rigging") && !base->phy.isEmpty(), qPrintable(name));
            bool framePoint = false;
            for (const auto &entry : base->phy)
                framePoint = framePoint || entry.first.startsWith(QLatin1String("GRP-B-AP"));
            QVERIFY2(!framePoint, qPrintable(name));
            QVERIFY(Rig(name)->isGridModel());
        }
    }

    // Four grids: the first in two stacked positions (0 and -5 degrees), the
    // second forward, forward with its accessory, rearward, rearward with
    // it and stacked, the third rearward only, the fourth forward, rearward
    // (rated, tensions exchanged) and stacked. No map holds a key. The
    // stacked configurations also fill the ground-stack kind; the first
    // grid's and the second grid's stack their line's cabinet in its stacked
    // configuration (groundStack).
    void groundStackGrids_data()
    {
        columns();
        const QList<double> power = {3.4, 3.0, 1.5};
        const QList<double> none = {0, 0, 0};
        const QList<double> origin = {0, 0, 0};
        const QStringList stackedFirst = {"flown=loudspeaker aeq#3", "groundStack=groundStack"};
        add("1 first grid stacked at 0", {1, "flown groundStack", "10/1", none, "none", {}, {}, stackedFirst,
                                          {"flown=", "groundStack="}});
        add("2 first grid stacked at -5", {2, "flown groundStack", "10/1", none, "none", {}, {}, stackedFirst,
                                           {"flown=", "groundStack="}});
        add("3 second grid forward", {3, "flown", "10/1", none, "none", {}, {}, {"flown=loudspeaker"}, {"flown="}});
        add("4 second grid forward with accessory", {4, "flown", "10/1", none, "none", {}, {}, {"flown=loudspeaker"},
                                                     {"flown="}});
        add("5 second grid rearward", {5, "flown", "10/1", none, "none", {}, {}, {"flown=loudspeaker"}, {"flown="}});
        add("6 second grid rearward with accessory", {6, "flown", "10/1", none, "none", {}, {}, {"flown=loudspeaker"},
                                                      {"flown="}});
        add("7 second grid stacked", {7, "flown groundStack", "10/1", none, "none", {}, {},
                                      {"flown=loudspeaker aeq#4 aeq#7 stack#10", "groundStack=groundStack"},
                                      {"flown=", "groundStack="}});
        add("8 third grid rearward", {8, "flown", "10/1", power, "none", {}, {}, {"flown=cab#7 cab#8 cab#9"},
                                      {"flown="}});
        add("9 fourth grid forward", {9, "flown", "10/1", none, "values", {13244, 1e11, 9008, 1e11, 12120, 0, 0}, origin,
                                      {"flown=loudspeaker line#3"}, {"flown="}});
        add("10 fourth grid rearward", {10, "flown", "10/1", none, "values", {9008, 1e11, 13244, 1e11, 12120, 0, 0},
                                        origin, {"flown=loudspeaker line#3"}, {"flown="}});
        add("11 fourth grid stacked", {11, "flown groundStack", "10/1", none, "none", {}, {},
                                       {"flown=loudspeaker line#3", "groundStack=loudspeaker line#3"},
                                       {"flown=", "groundStack="}});
    }
    void groundStackGrids() { check(kStacked); }

    void groundStackGridOffers()
    {
        const auto g = [](int place) { return Member(kStacked, place); };
        const auto aeq = [](int place) { return Member(QStringLiteral("array-EQ variants and further cabinets"), place); };
        QCOMPARE(Data(Rig(g(2))), Data(Rig(g(1))));
        QVERIFY(Rig(g(1)) != Rig(g(2)));
        for (int place : {4, 5, 6})
            QCOMPARE(Data(Rig(g(place))), Data(Rig(g(3))));
        // The fourth grid's own line is the one whose array-EQ variant keys
        // its three configurations, its other line first in every list.
        const QString own = OfferedAfter(Kind::Flown, g(9)).last();
        QCOMPARE(Definition().Model(aeq(5))->base, own);
        QCOMPARE(Data(Rig(g(9)), true), Data(Rig(g(10))));
        QVERIFY(Data(Rig(g(9))) != Data(Rig(g(10))));
        QCOMPARE(OfferedAfter(Kind::Flown, g(11)), OfferedAfter(Kind::Flown, g(9)));
        QCOMPARE(OfferedAfter(Kind::GroundStack, g(11)), OfferedAfter(Kind::Flown, g(9)));
        // The second grid's array-EQ variant keys 3 to 7, named by 7 only;
        // the fourth grid's keys 9 to 11, named by none.
        for (int place = 3; place <= 7; ++place) {
            QVERIFY(Contexts(Rig(aeq(4)), Kind::Flown).contains(g(place)));
            QCOMPARE(OfferedAfter(Kind::Flown, g(place)).contains(aeq(4)), place == 7);
        }
        for (int place = 9; place <= 11; ++place) {
            QVERIFY(Contexts(Rig(aeq(5)), Kind::Flown).contains(g(place)));
            QVERIFY(!OfferedAfter(Kind::Flown, g(place)).contains(aeq(5)));
        }
        // Nothing below the third grid finds an angle.
        for (const QString &below : OfferedAfter(Kind::Flown, g(8)))
            QVERIFY(AnglesOffered(Kind::Flown, g(8), below).isEmpty());
        // The first grid's line's subwoofer keys both stacked positions in its
        // ground-stack map, but neither position offers it on top.
        const QString subwoofer = Member(QStringLiteral("subwoofers in three array kinds"), 1);
        for (int place : {1, 2}) {
            QVERIFY(Contexts(Rig(subwoofer), Kind::GroundStack).contains(g(place)));
            QVERIFY(!OfferedAfter(Kind::GroundStack, g(place)).contains(subwoofer));
        }
    }

    // Which configurations the insert pages offer as the head of a flown
    // array and as the base of a stack, per workspace mode.
    void anchorAndBaseLists_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("development") << 0;
        QTest::newRow("in house") << 1;
        QTest::newRow("public") << 2;
    }
    void anchorAndBaseLists()
    {
        QFETCH(int, mode);
        setMode(mode);
        const QStringList flown = QelProductNames::GetFlownLoudpeakerDefault();
        const QStringList bases = QelProductNames::GetGroundStackLoudpeakerDefault();
        // The list is the definition's, the development entries only in mode 0.
        QCOMPARE(flown, Definition().List("flown") + (mode == 0 ? Definition().List("flownDevelopment") : QStringList()));
        // (group, tag, places, list, held): where each group's tables put a
        // configuration, "flown" for the head of a flown array, "base" for
        // the base of a stack; held -1 for "in development mode only".
        struct Rule {
            QString group;
            const char *tag;
            QList<int> places;
            const char *list;
            int held;
        };
        const QList<Rule> rules = {
            {kMulti, "multi", {1, 2, 3, 4, 5, 6, 7, 8, 9}, "flown", 0},
            {kMulti, "multi", {1, 2, 3, 4, 5, 6, 7, 8, 9}, "base", 0},
            {kTop, "top", {1, 2, 3, 4, 5, 6}, "flown", 0},
            {kTop, "top", {7}, "flown", 1},
            {kFrames, "frame", {2, 5}, "flown", 0},
            {kTwo, "two", {1, 2, 3, 4, 6, 8}, "flown", 0},
            {kTwo, "two", {1, 2, 3, 4, 6, 8}, "base", 0},
            {kTwo, "two", {5, 7}, "flown", -1},
            {kTwo, "two", {9, 10}, "flown", 1},
            {kStacked, "gs", {8}, "flown", 0},
            {kStacked, "gs", {8}, "base", 0},
            {kStacked, "gs", {1, 2}, "base", -1},
            {kStacked, "gs", {7}, "base", 1},
            {kStacked, "gs", {11}, "base", 0},
            {QStringLiteral("subwoofer configurations and their grids"), "swc", {17}, "base", 1},
        };
        QStringList disagreements;
        for (const Rule &rule : rules)
            for (int place : rule.places) {
                const QString name = Member(rule.group, place);
                const bool expected = rule.held == 1 || (rule.held == -1 && mode == 0);
                const bool held = (QLatin1String(rule.list) == QLatin1String("flown") ? flown : bases).contains(name);
                if (held != expected)
                    disagreements.append(QStringLiteral("%1#%2 %3").arg(QLatin1String(rule.tag)).arg(place).arg(rule.list));
            }
        QCOMPARE(disagreements, QStringList());
        QCOMPARE(bases.size(), mode == 0 ? 9 : 6);
        // The fourth grid's stacked configuration is stored with the base
        // list's ten entries and taken out again in every mode.
        QVERIFY(Definition().List("groundStack").contains(Member(kStacked, 11)));
        // Whatever the base list holds stacks something on top.
        for (const QString &base : bases) {
            QelRigConstraints *c = Rig(base);
            QVERIFY2(c && !Next(c, Kind::GroundStack).isEmpty(), qPrintable(base));
        }
    }

    // Every frame the factor-of-safety calculation judges has a grid row
    // with its own ratings, all five available; the two subwoofer and two
    // fourth-grid configurations are among them; the registry's one-name rule
    // list is a list of its own.
    void ratedFrames()
    {
        const QStringList frames = Definition().factorOfSafetyFrames.frames;
        QCOMPARE(frames.size(), 16);
        for (const QString &name : Members(kTwo, {9, 10}) + Members(kStacked, {9, 10}))
            QVERIFY2(frames.contains(name), qPrintable(name));
        int rules = 0;
        for (const QString &name : frames) {
            QelRigConstraints *c = Rig(name);
            QVERIFY2(c && c->isGridModel(), qPrintable(name));
            CheckCapacitiesRead(c, QStringLiteral("values"));
            if (QTest::currentTestFailed()) {
                qWarning("unrated frame %s", qPrintable(name));
                return;
            }
            rules += QelRigConstraintsHash::HasFactorOfSafetyRules(name) ? 1 : 0;
        }
        QCOMPARE(rules, 1);
        for (const QString &name : Members(kTwo, {9, 10}) + Members(kStacked, {9, 10}))
            QVERIFY(!QelRigConstraintsHash::HasFactorOfSafetyRules(name));
    }

    // A definition whose frame table names a frame without its own ratings is
    // refused, naming the frame.
    void unratedFramesAreRefused_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("expected");
        QTest::newRow("default references") << "default" << "factor-of-safety frame %1 has no rated references";
        QTest::newRow("no references") << "none" << "factor-of-safety frame %1 has no rated references";
        QTest::newRow("shear not a number") << "nan" << "factor-of-safety frame %1: capacity 16 is not available";
        QTest::newRow("front tension 0") << "zero" << "factor-of-safety frame %1: capacity 12 is not available";
        QTest::newRow("no rigging row") << "no row" << "factor-of-safety frame %1 has no rigging row";
    }
    void unratedFramesAreRefused()
    {
        QFETCH(QString, change);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QFile file(QelProductDefinition::DefaultPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        const QString frame = Member(kStacked, 9);
        QJsonArray models = root.value("models").toArray();
        int index = -1;
        for (int i = 0; i < models.size(); ++i)
            if (models.at(i).toObject().value("name").toString() == frame)
                index = i;
        QVERIFY(index >= 0);
        QJsonObject model = models.at(index).toObject();
        QJsonObject rigging = model.value("rigging").toObject();
        QJsonObject references = rigging.value("references").toObject();
        QJsonArray values = references.value("values").toArray();
        if (change == "default") {
            rigging.insert("references", "default");
        } else if (change == "none") {
            rigging.remove("references");
        } else if (change == "nan") {
            values[15] = QJsonValue::Null;
        } else if (change == "zero") {
            values[11] = 0;
        } else {
            // The table names a model the registry holds no row for.
            QJsonObject section = root.value("factorOfSafetyFrames").toObject();
            QJsonArray frames = section.value("frames").toArray();
            QString unrigged;
            for (int i = 0; i < models.size() && unrigged.isEmpty(); ++i)
                if (!models.at(i).toObject().contains("rigging"))
                    unrigged = models.at(i).toObject().value("name").toString();
            QVERIFY(!unrigged.isEmpty());
            for (int i = 0; i < frames.size(); ++i)
                if (frames.at(i).toString() == frame)
                    frames[i] = unrigged;
            section.insert("frames", frames);
            root.insert("factorOfSafetyFrames", section);
            expected = expected.arg(unrigged);
        }
        if (change == "nan" || change == "zero") {
            references.insert("values", values);
            rigging.insert("references", references);
        }
        model.insert("rigging", rigging);
        models[index] = model;
        root.insert("models", models);
        const QString path = dir.filePath("frames.json");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
        out.close();
        QelProductDefinition d;
        QString error;
        QVERIFY(!d.Load(path, &error));
        if (expected.contains("%1"))
            expected = expected.arg(frame);
        QVERIFY2(error.contains(expected), qPrintable(error + "\nexpected: " + expected));
    }
};

QTEST_GUILESS_MAIN(TestRigGridRows)
#include "tst_rig_grid_rows.moc"
