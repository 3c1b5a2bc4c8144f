// The toolbar's centre-frequency lists and the three frequency combos: the
// generated series checked against values worked out here, the search with its
// half-way rule, the octave-range rule, filling the frequency combo for each
// bandwidth with the pull-back near the top of a range, and the signals and
// their order when the user changes bandwidth, range and frequency.
#include "Panels/QelToolBar.h"
#include "MainWindow/QelCustomComboBox.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <cstdio>

namespace {

// The series member 1000 * 2^(k/b) as the lists write it (to 0.1 Hz, a half
// rounded up, as 31.25 Hz to "31.3 Hz"), formatted here by printf so that the
// toolbar's own formatting is not reused.
QString Expected(int k, int b)
{
    // Adding 0.5 before floor() rounds a half upwards: k = -30 with b = 6 is 31.25 Hz, 312.5 + 0.5
    // gives 313 tenths and the text "31.3". std::lround only turns the already whole double into a
    // long.
    char buffer[32];
    const long tenths = std::lround(std::floor(1000.0 * std::exp2(double(k) / b) * 10.0 + 0.5));
    std::snprintf(buffer, sizeof buffer, "%ld.%ld", tenths / 10, tenths % 10);
    QString text = QString::fromLatin1(buffer);
    // Whole values are written without a decimal: k = -10 with b = 6 is 314.98 Hz, 3150 tenths,
    // "315.0" and so "315 Hz".
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text + QLatin1String(" Hz");
}

// The step at which range 0 starts: -34, -68 and -136 for b = 6, 12 and 24. All three stand for
// the exponent -34/6, so each bandwidth starts at 19.7 Hz, and the integer division leaves no
// remainder for them.
int FirstK(int b) { return -34 * b / 6; }

// The form's combos, found by their object names as the main window knows them.
QComboBox *Combo(QelToolBar &bar, const char *name)
{
    // The search covers type and object name, so a renamed combo ends the run here with its name;
    // callers can use the result without a null check.
    QComboBox *combo = bar.findChild<QComboBox *>(QLatin1String(name));
    if (!combo)
        qFatal("no combo %s", name);
    return combo;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds each function from the
// slot of the same name ending in _data. Each function, or each row of it, works on a toolbar of
// its own or on the static search, so no combo state passes from one to the next.
class TestFrequencyLists : public QObject
{
    Q_OBJECT
private slots:
    void fixedLists();
    void fractionalLists_data();
    void fractionalLists();
    void topRangeMerge_data();
    void topRangeMerge();
    void search_data();
    void search();
    void rangeRule_data();
    void rangeRule();
    void updateList_data();
    void updateList();
    void pullBackBands_data();
    void pullBackBands();
    void bandwidthChangeSignals();
    void rangeChangeRefillsAndEmitsFirstEntry();
    void chosenEntryValueAndIndex_data();
    void chosenEntryValueAndIndex();
    void textWithoutBlankChangesNothing();
};

void TestFrequencyLists::fixedLists()
{
    QelToolBar bar;
    const QStringList octave = bar.GetOctaveList();
    QCOMPARE(octave.size(), 10);
    QCOMPARE(octave.first(), QStringLiteral("31.5 Hz"));
    QCOMPARE(octave.last(), QStringLiteral("16 kHz"));
    const QStringList third = bar.GetThirdOctaveList();
    QCOMPARE(third.size(), 30);
    QCOMPARE(third.first(), QStringLiteral("20 Hz"));
    QCOMPARE(third.at(18), QStringLiteral("1.25 kHz"));
    QCOMPARE(third.last(), QStringLiteral("16 kHz"));
    // Each list rises strictly, read with its units.
    for (const QStringList &list : {octave, third}) {
        // Starting from 0 also requires the first entry to be positive.
        double before = 0.0;
        for (const QString &entry : list) {
            double value = 0.0;
            // The unit has to be applied, not just the number read: "1 kHz" follows "500 Hz" and
            // passes only as 1000. An entry that cannot be read fails the test through the
            // returned bool.
            QVERIFY(QelToolBar::ReadFrequencyEntry(entry, value));
            QVERIFY2(value > before, qPrintable(entry));
            before = value;
        }
    }
    // Nothing else in the form is a series: the bars above are empty.
    QVERIFY(bar.GetFractionalOctaveList(6, 10).isEmpty());
    // Range 0 is valid, so it is the bandwidth 8, none of 6, 12 and 24, that empties this list;
    // above it was range 10, one past the last.
    QVERIFY(bar.GetFractionalOctaveList(8, 0).isEmpty());
}

void TestFrequencyLists::fractionalLists_data()
{
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("range");
    // Range 9 is left out because it mixes whole kilohertz into the series and has other counts;
    // topRangeMerge covers it.
    for (int b : {6, 12, 24})
        for (int range = 0; range < 9; ++range)
            QTest::addRow("1/%d range %d", b, range) << b << range;
}

void TestFrequencyLists::fractionalLists()
{
    QFETCH(int, b);
    QFETCH(int, range);
    QelToolBar bar;
    const QStringList list = bar.GetFractionalOctaveList(b, range);
    QCOMPARE(list.size(), b);
    // One range is one octave, so it advances the step by b. For b = 12 and range 2 this is -68 +
    // 24 = -44, which gives 78.7 Hz.
    const int k0 = FirstK(b) + b * range;
    for (int i = 0; i < b; ++i)
        QCOMPARE(list.at(i), Expected(k0 + i, b));
    // One table serves all three bandwidths, since k0 / b is -34/6 + range whatever b is. The
    // values double before rounding, not after: 39.4 Hz is followed by 78.7 Hz, not 78.8 Hz.
    const char *const firsts[9] = {"19.7 Hz",  "39.4 Hz",   "78.7 Hz",   "157.5 Hz", "315 Hz",
                                   "630 Hz",   "1259.9 Hz", "2519.8 Hz", "5039.7 Hz"};
    QCOMPARE(list.first(), QString::fromLatin1(firsts[range]));
    // Unlike the fixed octave lists, these stay in plain Hz above 1000 and never show an empty
    // decimal.
    for (const QString &entry : list)
        QVERIFY2(entry.endsWith(QLatin1String(" Hz")) && !entry.contains(QLatin1String("kHz"))
                     && !entry.contains(QLatin1String(".0 ")),
                 qPrintable(entry));
}

void TestFrequencyLists::topRangeMerge_data()
{
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("count");
    // The count is 11 whole kilohertz values from 10 to 20 kHz plus b series members, less one
    // because 16 kHz is in both: 11 + 6 - 1 = 16, and likewise 22 and 34.
    QTest::newRow("1/6") << 6 << 16;
    QTest::newRow("1/12") << 12 << 22;
    QTest::newRow("1/24") << 24 << 34;
}

void TestFrequencyLists::topRangeMerge()
{
    QFETCH(int, b);
    QFETCH(int, count);
    QelToolBar bar;
    const QStringList list = bar.GetFractionalOctaveList(b, 9);
    QCOMPARE(list.size(), count);
    QCOMPARE(list.first(), QStringLiteral("10000 Hz"));
    QCOMPARE(list.last(), QStringLiteral("20000 Hz"));
    // 16000 Hz is 1000 * 2^4, a member of the series at every bandwidth, and also a whole
    // kilohertz value; the merge must keep one of the two.
    QCOMPARE(list.count(QStringLiteral("16000 Hz")), 1);
    for (int khz = 10; khz <= 20; ++khz)
        QVERIFY(list.contains(QString::number(khz * 1000) + QLatin1String(" Hz")));
    // 20 * b / 6 equals FirstK(b) + 9 * b, so the series runs on from range 8 without a gap: -34 +
    // 54 = 20 for b = 6.
    for (int i = 0; i < b; ++i)
        QVERIFY2(list.contains(Expected(20 * b / 6 + i, b)), qPrintable(Expected(20 * b / 6 + i, b)));
    QVERIFY(list.contains(QStringLiteral("10079.4 Hz")));
    double before = 0.0;
    for (const QString &entry : list) {
        // The text before the blank can be compared as it stands because the entries here are all
        // in Hz. Strict growth shows that the two sources were merged in order and not appended;
        // unreadable text would convert to 0 and fail.
        const double value = entry.section(QLatin1Char(' '), 0, 0).toDouble();
        QVERIFY2(value > before, qPrintable(entry));
        before = value;
    }
}

void TestFrequencyLists::search_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<int>("index");
    const QStringList octave{"31.5 Hz", "63 Hz", "125 Hz", "250 Hz", "500 Hz",
                             "1 kHz",   "2 kHz", "4 kHz",  "8 kHz",  "16 kHz"};
    // Outside the list the search answers -1 and does not clamp to the nearest end;
    // updateList_data shows that filling the combo treats such frequencies differently.
    QTest::newRow("below the first") << octave << 30.0 << -1;
    QTest::newRow("the first") << octave << 31.5 << 0;
    // The middle of 31.5 and 63 is 47.25, which a double holds exactly, so this row really tests
    // the tie and not a rounding error.
    QTest::newRow("half-way goes up") << octave << 47.25 << 1;
    QTest::newRow("just under half-way") << octave << 47.2 << 0;
    // 1400 lies below 1500, the middle of 1 kHz and 2 kHz, so it belongs to index 5. Read without
    // its unit, "1 kHz" would be 1 and the order of the list would break.
    QTest::newRow("kHz entries read in Hz") << octave << 1400.0 << 5;
    QTest::newRow("the last") << octave << 16000.0 << 9;
    QTest::newRow("above the last") << octave << 16000.5 << -1;
    // A single entry is returned whatever the distance; the limits that give -1 for longer lists
    // do not apply to it.
    QTest::newRow("one entry, far away") << QStringList{"63 Hz"} << 5000.0 << 0;
    QTest::newRow("empty") << QStringList{} << 63.0 << -1;
}

void TestFrequencyLists::search()
{
    QFETCH(QStringList, list);
    QFETCH(double, frequency);
    QFETCH(int, index);
    QCOMPARE(QelToolBar::FindFrequencyIndexFromList(frequency, list), index);
}

void TestFrequencyLists::rangeRule_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<int>("range");
    QTest::newRow("20") << 20.0 << 0;
    // A bound belongs to the range below it, so 40 stays in range 0 and 40.1 is the first value
    // here to reach range 1.
    QTest::newRow("shared bound 40 is the lower range") << 40.0 << 0;
    QTest::newRow("40.1") << 40.1 << 1;
    QTest::newRow("1250") << 1250.0 << 5;
    // 1259.9 is the first entry of range 6 in the fractional lists and must lead back to that
    // range, although 1250 still counts to range 5.
    QTest::newRow("1259.9") << 1259.9 << 6;
    QTest::newRow("10000") << 10000.0 << 8;
    QTest::newRow("20000") << 20000.0 << 9;
    // Both sides outside the ranges answer 0, so a result of 0 alone does not tell that the
    // frequency lies in range 0.
    QTest::newRow("above the top") << 25000.0 << 0;
    QTest::newRow("below the bottom") << 10.0 << 0;
}

void TestFrequencyLists::rangeRule()
{
    QFETCH(double, frequency);
    QFETCH(int, range);
    QelToolBar bar;
    QCOMPARE(bar.FindRangeIndexFromFrequency(frequency), range);
}

void TestFrequencyLists::updateList_data()
{
    QTest::addColumn<int>("bandwidth");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("shown");
    // The bandwidth column holds the index in the bandwidth combo: 0 octave, 1 third octave, 2 to
    // 4 for 1/6, 1/12 and 1/24 octave.
    QTest::newRow("octave, below the list") << 0 << 10.0 << 10 << "31.5 Hz";
    QTest::newRow("octave, above 16 kHz") << 0 << 18000.0 << 10 << "16 kHz";
    // Beyond 20 kHz the combo is still filled with its ten entries but none is chosen, whereas 18
    // kHz falls back to the last entry.
    QTest::newRow("octave, beyond 20 kHz") << 0 << 25000.0 << 10 << "";
    QTest::newRow("third, below the list") << 1 << 12.0 << 30 << "20 Hz";
    QTest::newRow("third, nearest") << 1 << 1300.0 << 30 << "1.25 kHz";
    QTest::newRow("1/6, pulled back to range 0") << 2 << 38.3 << 6 << "35.1 Hz";
    // 39 Hz lies above 38.3, the last 1/24-octave entry of range 0, and below 39.4, the first
    // entry of range 1. It belongs to no range and the combo is left empty.
    QTest::newRow("1/6, between ranges") << 2 << 39.0 << 0 << "";
    QTest::newRow("1/6, range 9") << 2 << 16100.0 << 16 << "16000 Hz";
    QTest::newRow("1/12, pulled back to range 5") << 3 << 1224.1 << 12 << "1189.2 Hz";
    QTest::newRow("1/12, above the band") << 3 << 1224.2 << 0 << "";
    QTest::newRow("1/24, top of range 9") << 4 << 20000.0 << 34 << "20000 Hz";
    // The 34 entries are those of range 9, although FindRangeIndexFromFrequency puts 10000 in
    // range 8: the filling does not simply follow that rule at the shared bound.
    QTest::newRow("1/24, bottom of range 9") << 4 << 10000.0 << 34 << "10000 Hz";
    QTest::newRow("1/24, not pulled back") << 4 << 38.3 << 24 << "38.3 Hz";
}

void TestFrequencyLists::updateList()
{
    QFETCH(int, bandwidth);
    QFETCH(double, frequency);
    QFETCH(int, count);
    QFETCH(QString, shown);
    QelToolBar bar;
    // Choosing the bandwidth comes first because it decides which list UpdateFrequencyList fills
    // in; the change may fill the combo itself, and the call after it must replace that content.
    Combo(bar, "bandwidth")->setCurrentIndex(bandwidth);
    bar.UpdateFrequencyList(frequency);
    QCOMPARE(Combo(bar, "predictionFreq")->count(), count);
    QCOMPARE(Combo(bar, "predictionFreq")->currentText(), shown);
}

void TestFrequencyLists::pullBackBands_data()
{
    QTest::addColumn<int>("bandwidth");
    QTest::addColumn<int>("range");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    // The bands (from, to] in which a frequency is pulled back to from.
    const double sixth[9][2] = {{35.1, 38.3},   {70.2, 76.5},     {140.3, 153},     {280.6, 306},    {561.2, 612},
                                {1122.5, 1224.1}, {2244.9, 2448.1}, {4489.8, 4896.2}, {8979.7, 9792.4}};
    // The upper ends equal those of the 1/6-octave table since both come from the 1/24-octave
    // list; only the lower ends move up, 35.1 to 37.2 in range 0.
    const double twelfth[9][2] = {{37.2, 38.3},     {74.3, 76.5},     {148.7, 153},     {297.3, 306},
                                  {594.6, 612},     {1189.2, 1224.1}, {2378.4, 2448.1}, {4756.8, 4896.2},
                                  {9513.7, 9792.4}};
    // Range 9 has no band: its three lists all end at 20000 Hz.
    for (int range = 0; range < 9; ++range) {
        QTest::addRow("1/6 range %d", range) << 2 << range << sixth[range][0] << sixth[range][1];
        QTest::addRow("1/12 range %d", range) << 3 << range << twelfth[range][0] << twelfth[range][1];
    }
}

void TestFrequencyLists::pullBackBands()
{
    QFETCH(int, bandwidth);
    QFETCH(int, range);
    QFETCH(double, from);
    QFETCH(double, to);
    QelToolBar bar;
    // QString::number writes up to six significant digits without trailing zeros, so 153 becomes
    // "153 Hz" and 1189.2 becomes "1189.2 Hz", just as the lists write them.
    const QString fromText = QString::number(from) + QLatin1String(" Hz");
    // A band runs from the top of the coarser list of a range to the top of
    // the 1/24-octave list of that range.
    QCOMPARE(bar.GetFractionalOctaveList(bandwidth == 2 ? 6 : 12, range).last(), fromText);
    QCOMPARE(bar.GetFractionalOctaveList(24, range).last(), QString::number(to) + QLatin1String(" Hz"));

    QComboBox *frequency = Combo(bar, "predictionFreq");
    Combo(bar, "bandwidth")->setCurrentIndex(bandwidth);
    // The closed upper end, the middle and a point just over the open lower end; for 1/6 octave in
    // range 0 these are 38.3, 36.7 and 35.15, and all must show 35.1 Hz.
    for (double f : {to, (from + to) / 2.0, from + 0.05}) {
        bar.UpdateFrequencyList(f);
        QCOMPARE(frequency->currentText(), fromText);
        QCOMPARE(frequency->count(), bandwidth == 2 ? 6 : 12);
    }
    // Just above the band lies between two ranges: nothing is found.
    bar.UpdateFrequencyList(to + 0.05);
    // The combo was full after the loop, so a count of 0 also shows that the old entries are
    // removed when no range fits.
    QCOMPARE(frequency->count(), 0);
}

void TestFrequencyLists::bandwidthChangeSignals()
{
    QelToolBar bar;
    QStringList order;
    // The three handlers write into one list because separate spies would count the signals but
    // not show their order.
    connect(&bar, &QelToolBar::BandwidthChanged, [&](int i) { order << QStringLiteral("bandwidth %1").arg(i); });
    connect(&bar, &QelToolBar::OctaveRangeChanged, [&](int i) { order << QStringLiteral("range %1").arg(i); });
    connect(&bar, &QelToolBar::CurrentFrequencyChanged,
            [&](double f, int) { order << QStringLiteral("frequency %1").arg(f); });

    // 4000 Hz lies in range 7 of the finer bandwidths.
    Combo(bar, "bandwidth")->setCurrentIndex(4);
    // The frequency is kept, so no "frequency" entry may appear, although the frequency combo was
    // refilled.
    QCOMPARE(order, QStringList({"bandwidth 4", "range 7"}));
    QCOMPARE(Combo(bar, "freqRange")->count(), 10);
    QCOMPARE(Combo(bar, "freqRange")->currentText(), QStringLiteral("2.5 kHz to 5 kHz"));
    QCOMPARE(Combo(bar, "predictionFreq")->currentText(), QStringLiteral("4000 Hz"));

    order.clear();
    Combo(bar, "bandwidth")->setCurrentIndex(1);
    // The third octaves have one range for the whole band, so the range falls back to 0 and its
    // combo to a single entry.
    QCOMPARE(order, QStringList({"bandwidth 1", "range 0"}));
    QCOMPARE(Combo(bar, "freqRange")->count(), 1);
    QCOMPARE(Combo(bar, "freqRange")->currentText(), QStringLiteral("20 Hz to 20 kHz"));
    QCOMPARE(Combo(bar, "predictionFreq")->currentText(), QStringLiteral("4 kHz"));
    // The text changed from "4000 Hz" to "4 kHz", but the value must survive both bandwidth
    // changes.
    QCOMPARE(bar.GetCurrentFrequency(), 4000.0);
}

void TestFrequencyLists::rangeChangeRefillsAndEmitsFirstEntry()
{
    QelToolBar bar;
    // The bandwidth is set before the spies exist, so the signals it causes are not counted below.
    Combo(bar, "bandwidth")->setCurrentIndex(2);
    QSignalSpy ranges(&bar, &QelToolBar::OctaveRangeChanged);
    QSignalSpy frequencies(&bar, &QelToolBar::CurrentFrequencyChanged);
    Combo(bar, "freqRange")->setFocus();
    // A key press changes the combo as a user would; Down moves to the next entry without opening
    // the list.
    QTest::keyClick(Combo(bar, "freqRange"), Qt::Key_Down); // range 7 to range 8
    QCOMPARE(ranges.size(), 1);
    QCOMPARE(ranges.at(0).at(0).toInt(), 8);
    QCOMPARE(Combo(bar, "predictionFreq")->count(), 6);
    QCOMPARE(Combo(bar, "predictionFreq")->currentText(), QStringLiteral("5039.7 Hz"));
    QCOMPARE(frequencies.size(), 1);
    QCOMPARE(frequencies.at(0).at(0).toDouble(), 5039.7);
    // 24 steps for each range, the position in the list, and 1: 24 * 8 + 0 + 1 = 193.
    QCOMPARE(frequencies.at(0).at(1).toInt(), 24 * 8 + 0 + 1);
}

void TestFrequencyLists::chosenEntryValueAndIndex_data()
{
    QTest::addColumn<int>("bandwidth");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("entry");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("cIndex");
    QTest::newRow("kHz entry of the third octaves") << 1 << 0 << 18 << 1250.0 << 18;
    QTest::newRow("1/6 range 6 first entry") << 2 << 6 << 0 << 1259.9 << 24 * 6 + 1;
    // 24 * 2 + 3 + 1 = 52. The position in the combo is added as it is, not converted into
    // 1/24-octave steps.
    QTest::newRow("1/12 range 2 entry 3") << 3 << 2 << 3 << 93.6 << 52;
    // For 1/24 octave the 1 is not added, so entry 3 of range 0 has index 3, and the third octaves
    // above use their plain position too.
    QTest::newRow("1/24 range 0 entry 3") << 4 << 0 << 3 << 21.5 << 3;
}

void TestFrequencyLists::chosenEntryValueAndIndex()
{
    QFETCH(int, bandwidth);
    QFETCH(int, range);
    QFETCH(int, entry);
    QFETCH(double, value);
    QFETCH(int, cIndex);
    QelToolBar bar;
    Combo(bar, "bandwidth")->setCurrentIndex(bandwidth);
    QSignalSpy frequencies(&bar, &QelToolBar::CurrentFrequencyChanged);
    // A new range refills the list, whose first entry is then chosen.
    Combo(bar, "freqRange")->setCurrentIndex(range);
    // With entry 0 this may change nothing, as the refill has already chosen it; the last signal
    // recorded is then the one from the range change.
    Combo(bar, "predictionFreq")->setCurrentIndex(entry);
    QVERIFY(!frequencies.isEmpty());
    QCOMPARE(frequencies.last().at(0).toDouble(), value);
    QCOMPARE(frequencies.last().at(1).toInt(), cIndex);
    QCOMPARE(bar.GetCurrentFrequency(), value);

    // Called directly, as the main window does, the index is 0.
    const int before = frequencies.size();
    bar.on_predictionFreq_currentIndexChanged(Combo(bar, "predictionFreq")->currentText());
    // The text is the one already chosen, yet the call must emit once more: the slot does not
    // filter repeated values.
    QCOMPARE(frequencies.size(), before + 1);
    QCOMPARE(frequencies.last().at(1).toInt(), 0);
}

void TestFrequencyLists::textWithoutBlankChangesNothing()
{
    QelToolBar bar;
    // A new toolbar holds 4000 Hz while its frequency combo shows no choice yet.
    QCOMPARE(Combo(bar, "predictionFreq")->currentIndex(), -1);
    QSignalSpy frequencies(&bar, &QelToolBar::CurrentFrequencyChanged);
    bar.on_predictionFreq_currentIndexChanged(QStringLiteral("4000"));
    bar.on_predictionFreq_currentIndexChanged(QString());
    // The value cannot tell whether "4000" was taken, being 4000 before as well; the missing
    // signal does.
    QCOMPARE(frequencies.size(), 0);
    QCOMPARE(bar.GetCurrentFrequency(), 4000.0);
}

// The main function made here sets up a QApplication, which the widgets need; the moc include
// follows because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestFrequencyLists)
#include "tst_frequency_lists.moc"
