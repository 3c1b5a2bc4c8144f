// The control-point vocabulary: the nine tables with their exact names and
// codes, the preset and product-type rows taken from the product definition,
// lookups both ways, the instance's life, and the value forms of a line.
#include "Network/QelControlPointMap.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QMap>
#include <QSet>
#include <QTest>

using Table = QMap<QString, int>;
// The alias keeps the comma of the template arguments out of the macro, which would otherwise take
// them for two arguments. As a metatype, a Table can be a test column that addColumn declares and
// QFETCH reads back.
Q_DECLARE_METATYPE(Table)

namespace {

// Asks for the instance again on each call instead of keeping a reference, because instanceLife
// deletes it and a kept one would dangle.
QelControlPointMap &Map()
{
    return *QelControlPointMap::GetControlPointMap();
}

// The seven rows that the high-pass and low-pass tables share. Codes 5 to 7 have no row. Code 11
// is left to each table, since it is "2nd Order" in one and "Low Pass" in the other.
const Table BUTTERWORTH_LR = {{"Butterworth 6 dB/oct", 1},     {"Butterworth 12 dB/oct", 2},
                              {"Butterworth 18 dB/oct", 3},    {"Butterworth 24 dB/oct", 4},
                              {"Butterworth 48 dB/oct", 8},    {"Linkwitz-Riley 12 dB/oct", 9},
                              {"Linkwitz-Riley 24 dB/oct", 10}};

// Takes the first table by value, so the shared constant stays as it is while the copy grows.
Table With(Table t, const Table &more)
{
    // insert() replaces the code of a name that is already there, so an extra row with a shared
    // name would override the shared one.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        t.insert(it.key(), it.value());
    return t;
}

} // namespace

class TestControlPointMap : public QObject
{
    Q_OBJECT

private slots:
    void fixedTables_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<Table>("expected");
        // Seven shared rows and two more make nine, the size instanceLife expects after a refill.
        QTest::newRow("high pass") << "highPass"
                                   << With(BUTTERWORTH_LR, {{"2nd Order", 11}, {"Elliptical", 12}});
        QTest::newRow("low pass") << "lowPass" << With(BUTTERWORTH_LR, {{"Low Pass", 11}});
        // The 48 kHz sample unit has no row here; lookups() relies on that when it expects code 0
        // for it.
        QTest::newRow("delay unit") << "delayType"
                                    << Table{{"milliseconds", 0},   {"feet", 1},           {"meters", 2},
                                             {"frames (24fps)", 3}, {"frames (25fps)", 4}, {"frames (30fps)", 5},
                                             {"samples (96kHz)", 6}};
        // The codes follow the slope in steps of 6 dB up to 36 dB/oct, then skip 7: 48 dB/oct is
        // 8, so a code cannot be had by counting rows.
        QTest::newRow("shaping slope") << "slope"
                                       << Table{{"6 dB/oct", 1},  {"12 dB/oct", 2}, {"18 dB/oct", 3}, {"24 dB/oct", 4},
                                                {"30 dB/oct", 5}, {"36 dB/oct", 6}, {"48 dB/oct", 8}};
        QTest::newRow("control type") << "controlType" << Table{{"Beam Spread", 0}, {"Steer Up", 1}};
        QTest::newRow("parameter names")
            << "pathex"
            << Table{{"mute", 1},           {"gain", 2},         {"delay", 3},
                     {"polarity_reversal", 4}, {"equalization_bypass", 5}, {"name", 6},
                     {"delay_type", 7},     {"bypass", 8},       {"highpass", 9},
                     {"lowpass", 10},       {"atmospheric", 11}, {"delay_integration", 12},
                     {"eq", 13},            {"ystrel", 14},      {"allpass", 15},
                     {"beam_control_allpass", 16}, {"beam_control_array", 17}};
    }
    void fixedTables()
    {
        QFETCH(QString, table);
        QFETCH(Table, expected);
        // The pointers lead into the live instance, so the map is built inside the test and not
        // kept beyond it. Each table word used in the data needs an entry here, because value()
        // gives a null pointer for a missing key.
        const QMap<QString, const Table *> tables = {
            {"highPass", &Map().highPassFilterMap}, {"lowPass", &Map().lowPassFilterMap},
            {"delayType", &Map().delayTypeMap},     {"slope", &Map().shapingSlopeMap},
            {"controlType", &Map().vrskControlTypeMap}, {"pathex", &Map().pathexNameMap}};
        // Whole maps are compared, so a surplus row fails just as a missing or miscoded one does.
        QCOMPARE(*tables.value(table), expected);
    }

    void delayIntegrationFrequencies()
    {
        // The keys run from 0 to 13 without a gap. The last value, 400, breaks the rising order,
        // so the list must not be sorted.
        const QMap<int, int> expected = {{0, 32},    {1, 62},    {2, 128},   {3, 256},   {4, 362},
                                         {5, 512},   {6, 724},   {7, 1024},  {8, 1448},  {9, 2048},
                                         {10, 2806}, {11, 4096}, {12, 5793}, {13, 400}};
        QCOMPARE(Map().delayIntFreqDefaultValuesMap, expected);
    }

    // 147 rows: "All Pass" 0, "OFF" 1 and the definition's 145 presets with
    // their codes; every type and preset the pop-up offers has one.
    void delayIntegrationPresets()
    {
        const Table &table = Map().delayIntegrationMap;
        QCOMPARE(table.size(), 147);
        // The default of -1 tells a missing row from a real code 0; without it this check would
        // pass on a table that lacks "All Pass".
        QCOMPARE(table.value("All Pass", -1), 0);
        QCOMPARE(table.value("OFF", -1), 1);
        const QelProductDefinition &def = QelProductDefinition::BuiltIn();
        QMap<QString, int> perPreset;
        for (const auto &row : def.delayIntegrationCodes) {
            QCOMPARE(table.value(row.first, -1), row.second);
            // Counts by the last word of the name, the part after the final blank, which is the
            // preset; the type before it may hold blanks of its own.
            ++perPreset[row.first.section(' ', -1)];
        }
        // 27 + 52 + 66 = 145 presets, which with "All Pass" and "OFF" gives the 147 rows.
        QCOMPARE(perPreset, (QMap<QString, int>{{"pc63", 27}, {"pc100", 52}, {"pc125", 66}}));
        QSet<int> codes;
        for (int code : table)
            codes.insert(code);
        // As many different codes as rows means that no two names share a code, so the way back
        // from code to name is unambiguous.
        QCOMPARE(codes.size(), 147);
        // 0 to 152 are 153 codes; without the six from 114 to 119 that leaves 147. As the set has
        // just that size, no code can lie outside this range either.
        for (int code = 0; code <= 152; ++code)
            QCOMPARE(codes.contains(code), code < 114 || code > 119);
        // A key is the row's text, one blank and the preset. A name put together in another way
        // would find no row and get code 0, that of "All Pass".
        for (const QelProductDelayIntegrationRow &row : def.delayIntegrationRows)
            for (const QString &preset : row.presets)
                QVERIFY2(table.contains(row.Text() + ' ' + preset), qPrintable(row.Text() + ' ' + preset));
    }

    // The processor records' steering list in its order, codes 0 to 8.
    void productTypes()
    {
        const QStringList types = QelProductDefinition::BuiltIn().ProcessorSteeringProductTypes();
        QCOMPARE(types.size(), 9);
        QCOMPARE(Map().vrskProductTypeMap.size(), 9);
        // The position in the list is the code, so inserting or moving a type in the definition
        // changes the codes of those after it.
        for (int code = 0; code < types.size(); ++code)
            QCOMPARE(Map().vrskProductTypeMap.value(types.at(code), -1), code);
        QVERIFY(types.last().contains('/'));
    }

    // Name to code (a name without a row gives 0) and code to name (a code
    // without a row gives the empty text, and FindName leaves its result alone).
    void lookups_data()
    {
        // Each row holds two separate lookups, name to code and code to name, and they need not
        // belong together: "Elliptical" gives 12 while code 5 gives no name.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("codeOfName");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("nameOfCode");
        QTest::newRow("empty filter type") << "highPass" << "" << 0 << 11 << "2nd Order";
        QTest::newRow("misspelt filter type") << "highPass" << "butterworth 6 dB/oct" << 0 << 1
                                              << "Butterworth 6 dB/oct";
        QTest::newRow("48 kHz samples go as milliseconds") << "delayType" << "samples (48kHz)" << 0 << 0
                                                           << "milliseconds";
        // Names are not trimmed before the lookup, so a leading blank is enough to miss the row.
        QTest::newRow("blanks count") << "delayType" << " feet" << 0 << 1 << "feet";
        // The result 0 does not tell an unknown preset from "All Pass"; a caller who needs the
        // difference must check that the name has a row.
        QTest::newRow("unknown preset has All Pass's code") << "delayIntegration" << "XYZ pc63" << 0 << 0
                                                             << "All Pass";
        QTest::newRow("high-pass code 5 has no name") << "highPass" << "Elliptical" << 12 << 5 << "";
        QTest::newRow("low-pass code 12 has no name") << "lowPass" << "Low Pass" << 11 << 12 << "";
        QTest::newRow("preset code 114 unused") << "delayIntegration" << "OFF" << 1 << 114 << "";
        QTest::newRow("slope code 7 unused") << "slope" << "48 dB/oct" << 8 << 7 << "";
        QTest::newRow("negative code") << "slope" << "6 dB/oct" << 1 << -1 << "";
    }
    void lookups()
    {
        QFETCH(QString, table);
        QFETCH(QString, name);
        QFETCH(int, codeOfName);
        QFETCH(int, code);
        QFETCH(QString, nameOfCode);
        const QMap<QString, const Table *> tables = {{"highPass", &Map().highPassFilterMap},
                                                     {"lowPass", &Map().lowPassFilterMap},
                                                     {"delayType", &Map().delayTypeMap},
                                                     {"slope", &Map().shapingSlopeMap},
                                                     {"delayIntegration", &Map().delayIntegrationMap}};
        const Table &t = *tables.value(table);
        QCOMPARE(QelControlPointMap::CodeOf(t, name), codeOfName);
        QCOMPARE(QelControlPointMap::NameOf(t, code), nameOfCode);
        // A marker text that no table holds, so that an untouched result can be told from one that
        // was overwritten with an empty text.
        QString found = "untouched";
        // The return value must be true in just those cases where the code has a name.
        QCOMPARE(QelControlPointMap::FindName(t, code, &found), !nameOfCode.isEmpty());
        QCOMPARE(found, nameOfCode.isEmpty() ? QString("untouched") : nameOfCode);
    }

    // Code to name takes the first name in text order when two share a code.
    void firstNameInTextOrder()
    {
        // "b" is written first on purpose: a search in the order of writing would give "b", while
        // the map's key order gives "a".
        const Table t = {{"b", 3}, {"a", 3}, {"c", 4}};
        QCOMPARE(QelControlPointMap::NameOf(t, 3), QString("a"));
    }

    void instanceLife()
    {
        QelControlPointMap *first = QelControlPointMap::GetControlPointMap();
        QCOMPARE(QelControlPointMap::GetControlPointMap(), first);
        // Without a parent, no other QObject deletes the instance along with itself; its life ends
        // through DeleteControlPointMap().
        QVERIFY(!first->parent());
        // Emptied first, so that the nine rows counted below can only come from the Create call.
        first->highPassFilterMap.clear();
        first->CreateHighPassFilterMap();
        QCOMPARE(first->highPassFilterMap.size(), 9);
        // From here on first dangles and must not be used. It is not compared with second either,
        // since a new object may get the same address.
        QelControlPointMap::DeleteControlPointMap();
        QelControlPointMap *second = QelControlPointMap::GetControlPointMap();
        QVERIFY(second);
        // The new instance has its tables filled without any Create call from outside.
        QCOMPARE(second->delayIntegrationMap.size(), 147);
        QCOMPARE(second->pathexNameMap.size(), 17);
        QelControlPointMap::DeleteControlPointMap();
        // The second call finds no instance and must do no harm; the next line shows that one can
        // still be made afterwards.
        QelControlPointMap::DeleteControlPointMap();
        QVERIFY(QelControlPointMap::GetControlPointMap());
    }

    void reals_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("1000") << 1000.0f << "1000";
        QTest::newRow("12.5") << 12.5f << "12.5";
        QTest::newRow("192000") << 192000.0f << "192000";
        QTest::newRow("0.0001") << 0.0001f << "0.0001";
        // %g changes to exponent form below 0.0001, so this value and the one above lie on either
        // side of that limit.
        QTest::newRow("0.00001") << 0.00001f << "1e-05";
        // With six significant digits, %g writes an exponent from 1000000 upwards and rounds the
        // rest: 1234567 becomes 1.23457e+06, while 288000 stays plain.
        QTest::newRow("1234567") << 1234567.0f << "1.23457e+06";
        QTest::newRow("six digits") << 0.1234567f << "0.123457";
        QTest::newRow("negative") << -2.5f << "-2.5";
        QTest::newRow("zero") << 0.0f << "0";
        // The float widened, not the decimal typed: 0.1f is 0.100000001490116.
        QTest::newRow("widened") << 0.1f << "0.1";
        QTest::newRow("0.64") << 0.64f << "0.64";
        QTest::newRow("288000") << 288000.0f << "288000";
    }
    void reals()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(QelControlPointMap::RealText(value), text);
        QCOMPARE(QelControlPointMap::RealText(value), QString::asprintf("%g", double(value)));
    }

    void realsIgnoreTheLocale()
    {
        // A default-built QLocale is a copy of the current default, kept here for putting back.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString text = QelControlPointMap::RealText(12.5f);
        // Put back before the comparison, because a failing QCOMPARE leaves the function at once
        // and German would stay set for the tests that follow.
        QLocale::setDefault(saved);
        QCOMPARE(text, QString("12.5"));
    }

    void texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << "Main L" << "'Main L'";
        QTest::newRow("line ends and quote") << "Main\r\nL'x" << "'MainLx'";
        // If the line end and the quote were kept, the text would close its own value and go on as
        // a second line that mutes an output. Stripped of them, it stays one quoted value.
        QTest::newRow("a line of its own") << "x'\r\n/processing/output/1/mute=true\r\n"
                                           << "'x/processing/output/1/mute=true'";
        // The NUL is added as a QChar because a string literal would end there.
        QTest::newRow("other controls") << QString("a\tb") + QChar(0) + QChar(0x7f) + QChar(0x85) + "c" << "'abc'";
        // These two separators are not control characters in Unicode's sense, so a test for
        // controls alone would let them through.
        QTest::newRow("unicode separators") << QString("a") + QChar(0x2028) + QChar(0x2029) + "b" << "'ab'";
        QTest::newRow("empty") << "" << "''";
        QTest::newRow("umlaut kept") << QString::fromUtf8("Bühne") << QString::fromUtf8("'Bühne'");
    }
    void texts()
    {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        QCOMPARE(QelControlPointMap::QuotedText(text), quoted);
    }

    void truth()
    {
        // The lower case matters: the parser's tests show that a reported TRUE does not count as
        // true.
        QCOMPARE(QelControlPointMap::BoolText(true), QString("true"));
        QCOMPARE(QelControlPointMap::BoolText(false), QString("false"));
    }
};

// A core application is enough, as nothing here needs a window. The moc file has to be included
// below because the Q_OBJECT class stands in a .cpp file.
QTEST_GUILESS_MAIN(TestControlPointMap)
#include "tst_control_point_map.moc"
