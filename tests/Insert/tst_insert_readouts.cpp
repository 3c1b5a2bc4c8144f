// The insert pages' shared name check and read-out texts.
#include "Insert/QelInsertReadouts.h"
#include "Project/QelProject.h"
#include "Rigging/QelFactorOfSafetyReferences.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductDefinition.h"
#include "Systems/QelSystemObject.h"

#include <QLocale>
#include <QTest>

namespace {
// A stand-in record pointer; only the maps' keys are read by the name rule,
// and every test takes it out again before the project goes.
QelSystemLoudSpeakerArray *InsertReadoutsFakeRecord()
{
    return reinterpret_cast<QelSystemLoudSpeakerArray *>(quintptr(0x10));
}
} // namespace

// Each test hands plain values to a function of the read-outs and compares the complete text, line
// breaks included. Two tests touch state beyond their own variables, the default locale in
// numbersIgnoreLocale() and the rig constraints in unratedLinks(), and each resets what it
// changed.
class TestInsertReadouts : public QObject
{
    Q_OBJECT

private slots:
    void nameCheck_data();
    void nameCheck();
    void nameCheckEveryMap();
    void numbers_data();
    void numbers();
    void numbersIgnoreLocale();
    void loadStatus_data();
    void loadStatus();
    void unratedLinks();
    void relativeCog_data();
    void relativeCog();
    void currents_data();
    void currents();
};

// Each row gives a name as typed, the object's own name and the expected outcome. The kind is 0
// for an empty name or the type text, 2 for a taken name and -1 when nothing has to be shown.
void TestInsertReadouts::nameCheck_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ownName");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    // Must equal the type that nameCheck() passes in, otherwise the "type text" row would test an
    // ordinary free name.
    const QString type = QStringLiteral("Flown Loudspeaker System");
    QTest::newRow("empty") << QString() << QString() << int(QelInsertNameVerdict::Empty) << 0
                           << QStringLiteral("Loudspeaker name cannot be empty");
    QTest::newRow("blanks only") << QStringLiteral("   ") << QString() << int(QelInsertNameVerdict::Empty) << 0
                                 << QStringLiteral("Loudspeaker name cannot be empty");
    // The blanks around the name are dropped before it is compared with the type, so they do not
    // get it past the rule.
    QTest::newRow("type text") << QStringLiteral(" Flown Loudspeaker System ") << QString()
                               << int(QelInsertNameVerdict::TypeText) << 0
                               << QStringLiteral("Loudspeaker name cannot be the same as loudspeaker type");
    // "Main L " is looked up as "Main L", and the message quotes the name without the blank.
    QTest::newRow("taken") << QStringLiteral("Main L ") << QString() << int(QelInsertNameVerdict::Taken) << 2
                           << QStringLiteral("Loudspeaker with name Main L already exists");
    // An object that is being edited may keep its name, although that name stands in the map. The
    // next row shows that the exception covers only the object's own name.
    QTest::newRow("own name") << QStringLiteral("Main L") << QStringLiteral("Main L")
                              << int(QelInsertNameVerdict::Accepted) << -1 << QString();
    QTest::newRow("taken, other own name") << QStringLiteral("Main L") << QStringLiteral("Main R")
                                           << int(QelInsertNameVerdict::Taken) << 2
                                           << QStringLiteral("Loudspeaker with name Main L already exists");
    // Names are compared with regard to case, so "main l" is free beside "Main L".
    QTest::newRow("case differs") << QStringLiteral("main l") << QString() << int(QelInsertNameVerdict::Accepted)
                                  << -1 << QString();
    QTest::newRow("free") << QStringLiteral("Flown 2") << QString() << int(QelInsertNameVerdict::Accepted) << -1
                          << QString();
}

void TestInsertReadouts::nameCheck()
{
    QFETCH(QString, name);
    QFETCH(QString, ownName);
    QFETCH(int, verdict);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QelProject project;
    project.flownArrays.insert(QStringLiteral("Main L"), InsertReadoutsFakeRecord());
    const QelInsertNameCheck check =
        CheckInsertName(&project, name, QStringLiteral("Flown Loudspeaker System"), ownName);
    // The fake record is taken out before the first comparison: a failing one returns at once and
    // would destroy the project with the record still in it.
    project.flownArrays.clear();
    QCOMPARE(int(check.verdict), verdict);
    QCOMPARE(check.Refused(), verdict != int(QelInsertNameVerdict::Accepted));
    QCOMPARE(check.messageKind, kind);
    QCOMPARE(check.text, text);
}

void TestInsertReadouts::nameCheckEveryMap()
{
    // Every system map and the loudspeaker objects (groups) make a name
    // taken, not only the flown map.
    QelProject project;
    const QString name = QStringLiteral("Centre");
    // With nothing in the maps the name is free, so a later Taken can come only from the entry the
    // loop puts in.
    QVERIFY(!CheckInsertName(&project, name, QStringLiteral("Flown Loudspeaker System")).Refused());
    // A null project has no names to collide with, and the name is accepted.
    QVERIFY(!CheckInsertName(nullptr, name, QStringLiteral("Flown Loudspeaker System")).Refused());
    for (auto *map : project.SystemRecordMaps()) {
        map->insert(name, InsertReadoutsFakeRecord());
        const QelInsertNameCheck check = CheckInsertName(&project, name, QStringLiteral("Flown Loudspeaker System"));
        // Removed before the next map has its turn, so each map must make the name taken on its
        // own.
        map->remove(name);
        QCOMPARE(check.verdict, QelInsertNameVerdict::Taken);
    }
    project.loudspeakerObjects.insert(name, reinterpret_cast<QelSystemObject *>(quintptr(0x20)));
    // A name is taken whatever type the new object has; here the type differs from the one used
    // for the maps.
    const QelInsertNameCheck group = CheckInsertName(&project, name, QStringLiteral("Point Source System"));
    project.loudspeakerObjects.clear();
    QCOMPARE(group.verdict, QelInsertNameVerdict::Taken);
    QCOMPARE(group.messageKind, 2);
}

void TestInsertReadouts::numbers_data()
{
    // The coordinates are already in the unit to be shown. The functions only write the unit
    // behind the numbers and convert nothing.
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("withUnit");
    // A centre of gravity of (0.1, 0, -0.5) m in millimetres.
    QTest::newRow("millimetres") << 100.0 << 0.0 << -500.0 << QStringLiteral("mm")
                                 << QStringLiteral("(100.00,0.00,\n-500.00) mm") << QStringLiteral("100.00 mm");
    // The same in feet (0.1 m = 0.328084 ft, -0.5 m = -1.64042 ft).
    QTest::newRow("feet") << 0.1 / 0.3048 << 0.0 << -0.5 / 0.3048 << QStringLiteral("ft")
                          << QStringLiteral("(0.33,0.00,\n-1.64) ft") << QStringLiteral("0.33 ft");
    // 1.005 itself is stored slightly below its decimal value and would come out as 1.00, so the
    // row uses 1.005001, which lies clearly above the half and gives 1.01.
    QTest::newRow("rounding half up") << 1.005001 << -2.499 << 3.0 << QStringLiteral("m")
                                      << QStringLiteral("(1.01,-2.50,\n3.00) m") << QStringLiteral("1.01 m");
}

void TestInsertReadouts::numbers()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    QFETCH(QString, unit);
    QFETCH(QString, point);
    QFETCH(QString, withUnit);
    QCOMPARE(ReadoutPoint(x, y, z, unit), point);
    QCOMPARE(ReadoutWithUnit(x, unit), withUnit);
}

void TestInsertReadouts::numbersIgnoreLocale()
{
    // A default-constructed QLocale takes over the current default, so this keeps it for the way
    // back.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString weight = ReadoutWithUnit(1234.5 * 2.20462, QStringLiteral("lb"));
    const QString sum = ReadoutSplaySum(0.0 + 5.0 + 7.5);
    // Restored before the comparisons, because a failing one would leave the function with German
    // still set.
    QLocale::setDefault(before);
    // 1234.5 x 2.20462 = 2721.603, shown with two decimals, a point and no thousands separator;
    // German would write a comma.
    QCOMPARE(weight, QStringLiteral("2721.60 lb"));
    QCOMPARE(sum, QStringLiteral("12.5"));
    // Unlike the other numbers, the splay sum has no fixed decimals: 0 stays "0", 12.5 keeps one,
    // and a third is cut at six digits.
    QCOMPARE(ReadoutSplaySum(0.0), QStringLiteral("0"));
    QCOMPARE(ReadoutSplaySum(1.0 / 3.0), QStringLiteral("0.333333"));
}

void TestInsertReadouts::loadStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("style");
    const QString na = QStringLiteral("Load Status:Factor of Safety Not Available");
    QTest::newRow("0 not available") << 0 << na << QStringLiteral("color:#FFED3C;");
    QTest::newRow("1 within")
        << 1 << QStringLiteral("Load Status:Loudspeaker Configuration is Within the Rated Load Capacities")
        << QStringLiteral("color:#00CA88;");
    QTest::newRow("2 cog outside")
        << 2 << QStringLiteral("Load Status:Loudspeaker Configuration COG is outside of Grid Pickup Points")
        << QStringLiteral("color:#F65B5B;");
    QTest::newRow("3 exceeds")
        << 3 << QStringLiteral("Load Status:Loudspeaker Configuration Exceeds the Rated Load Capacities")
        << QStringLiteral("color:#F65B5B;");
    // A status outside 0 to 3 reads like "not available" in yellow, so an unknown value never
    // appears as within the rated capacities.
    QTest::newRow("unknown 4") << 4 << na << QStringLiteral("color:#FFED3C;");
    QTest::newRow("unknown -1") << -1 << na << QStringLiteral("color:#FFED3C;");
}

void TestInsertReadouts::loadStatus()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    QFETCH(QString, style);
    const QelLoadStatusReadout readout = LoadStatusReadout(status);
    QCOMPARE(readout.text, text);
    QCOMPARE(readout.styleSheet, style);
    // This read-out has no status number of its own and comes from a separate function, in the
    // same red as statuses 2 and 3.
    QCOMPARE(NotSupportedStatusReadout().text, QStringLiteral("Load Status:Loudspeaker Configuration not Supported"));
    QCOMPARE(NotSupportedStatusReadout().styleSheet, QStringLiteral("color:#F65B5B;"));
}

// A factor that is not available because a cabinet under a rated frame has
// no link ratings says which cabinet; every other status keeps its text.
void TestInsertReadouts::unratedLinks()
{
    // The constraints are kept in static storage, so they are emptied and filled anew here and
    // emptied again at the end; the lookups below need them filled.
    QelRigConstraintsHash::ResetForTests();
    QelRigConstraintsHash::UpdaterigConstraints();
    const QelProductDefinition &def = QelProductDefinition::BuiltIn();
    const QString frame = def.factorOfSafetyFrames.frames.value(0);
    QVERIFY(!frame.isEmpty());
    // A rated cabinet the frame offers, and a cabinet of the line without
    // ratings (its capacities not numbers).
    QString rated, unrated;
    for (const QString &model : QelRigConstraintsHash::getRigConstraints(frame)->getallowedNextRiggableObjectsVt()) {
        const QelRigConstraints *c = QelRigConstraintsHash::getRigConstraints(model);
        // Rated means having a factor record with a front value above zero. Grids are passed over
        // because the search is for a cabinet.
        if (c && !c->isGridModel() && c->getFactorOfSafety() && c->getFactorOfSafety()->getTFront() > 0.0) {
            rated = model;
            break;
        }
    }
    for (const QelProductModel &m : def.models) {
        const QelRigConstraints *c = QelRigConstraintsHash::getRigConstraints(m.name);
        // The negated "> 0.0" is deliberate in its effect: a capacity that is not a number fails
        // every comparison, so it counts as unrated here, whereas "<= 0.0" would miss it.
        if (c && !c->isGridModel() && (!c->getFactorOfSafety() || !(c->getFactorOfSafety()->getTFront() > 0.0))) {
            unrated = m.name;
            break;
        }
    }
    QVERIFY(!rated.isEmpty() && !unrated.isEmpty());
    QCOMPARE(UnratedCabinet({frame, rated, rated}), QString());
    // The list runs from the frame downwards. The unrated cabinet appears twice, and its name is
    // still returned just once.
    QCOMPARE(UnratedCabinet({frame, rated, unrated, unrated}), unrated);
    QCOMPARE(UnratedCabinet({}), QString());
    // Under a frame without rules nothing is rated, and nothing is said.
    QString plainFrame;
    // Looks for a model marked as a grid that is absent from the frames with a factor of safety.
    for (const QelProductModel &m : def.models)
        if (m.rigging.value(QStringLiteral("grid")).toBool() && !def.factorOfSafetyFrames.frames.contains(m.name)) {
            plainFrame = m.name;
            break;
        }
    QVERIFY(!plainFrame.isEmpty());
    // The same unrated cabinet was named under the rated frame above, so here it is the frame that
    // keeps the result empty.
    QCOMPARE(UnratedCabinet({plainFrame, unrated}), QString());

    const QelLoadStatusReadout said = LoadStatusReadout(QEL_FOS_NOT_AVAILABLE, unrated);
    QCOMPARE(said.text, QStringLiteral("Load Status:") + unrated + QStringLiteral(" has no rated links"));
    QCOMPARE(said.styleSheet, QStringLiteral("color:#FFED3C;"));
    // An empty cabinet name must act like no name at all, or the text would begin with a gap
    // before "has no rated links".
    QCOMPARE(LoadStatusReadout(QEL_FOS_NOT_AVAILABLE, QString()).text, LoadStatusReadout(QEL_FOS_NOT_AVAILABLE).text);
    // With one of these statuses a factor was worked out, so the cabinet name must not replace its
    // text.
    for (int status : {int(QEL_FOS_WITHIN_CAPACITY), int(QEL_FOS_COG_OUTSIDE_PICKUPS), int(QEL_FOS_EXCEEDS_CAPACITY)})
        QCOMPARE(LoadStatusReadout(status, unrated).text, LoadStatusReadout(status).text);
    QelRigConstraintsHash::ResetForTests();
}

// Values 1 to 4 each have a text, and 0 as well as 5, just past the end, give "N/A". The text for
// 4 has a blank before its line break, which belongs to the comparison.
void TestInsertReadouts::relativeCog_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << QStringLiteral("N/A");
    QTest::newRow("1") << 1 << QStringLiteral("Under Rigging");
    QTest::newRow("2") << 2 << QStringLiteral("Above Rigging");
    QTest::newRow("3") << 3 << QStringLiteral("Behind Rigging");
    QTest::newRow("4") << 4 << QStringLiteral("In Front \nof Rigging");
    QTest::newRow("5") << 5 << QStringLiteral("N/A");
}

void TestInsertReadouts::relativeCog()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(RelativeCogReadout(value), text);
}

// The mains index selects one of the three currents, and the margin adds 30 %: 11.5 x 1.3 = 14.95,
// 10.0 x 1.3 = 13.00, 5.0 x 1.3 = 6.50. An index on either side of 0 to 2 gives an invalid
// read-out with empty texts.
void TestInsertReadouts::currents_data()
{
    QTest::addColumn<int>("mains");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("margin");
    QTest::newRow("100 V") << 0 << true << QStringLiteral("Current @ 100 V") << QStringLiteral("11.50")
                           << QStringLiteral("14.95");
    QTest::newRow("115 V") << 1 << true << QStringLiteral("Current @ 115 V") << QStringLiteral("10.00")
                           << QStringLiteral("13.00");
    QTest::newRow("230 V") << 2 << true << QStringLiteral("Current @ 230 V") << QStringLiteral("5.00")
                           << QStringLiteral("6.50");
    QTest::newRow("index 3") << 3 << false << QString() << QString() << QString();
    QTest::newRow("index -1") << -1 << false << QString() << QString() << QString();
}

void TestInsertReadouts::currents()
{
    QFETCH(int, mains);
    QFETCH(bool, valid);
    QFETCH(QString, caption);
    QFETCH(QString, total);
    QFETCH(QString, margin);
    // The currents are passed in the order 100 V, 115 V, 230 V. All three differ, so a mix-up of
    // two of them changes the expected total.
    const QelCurrentReadout readout = CurrentReadout(mains, 11.5, 10.0, 5.0);
    QCOMPARE(readout.valid, valid);
    QCOMPARE(readout.caption, caption);
    QCOMPARE(readout.total, total);
    QCOMPARE(readout.totalWithMargin, margin);
}

// The functions under test return only texts and values, so a QCoreApplication is enough and the
// test runs without a display.
QTEST_GUILESS_MAIN(TestInsertReadouts)
#include "tst_insert_readouts.moc"
