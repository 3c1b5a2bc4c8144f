// Reading the processor part of an older project document: processors made
// from type keys and named by address, output labels, the output settings
// matched by address text and channel, beam-control and array-correction
// rows, one snapshot per configuration and the microphone-channel table.
#include "Import/QelKeldXTParser.h"
#include "Processor/QelAllPassSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelMidBeamControlItem.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelProcessorArrayItem.h"
#include "Processor/QelProcessorParametricSettings.h"
#include "Processor/QelProcessorShapingSettings.h"
#include "Processor/QelProcessorSnapShot.h"
#include "SpeakerData/QelProductDefinition.h"
#include "tests/Project/InsertionFixture.h"

#include <QDomDocument>
#include <QtTest>

#include <memory>

namespace {

// Builds small scenario documents from strings, has QelKeldXTParser read them into a fresh project
// and compares the processors that result. The free functions each wrap one XML element, so a test
// nests them into snapshots and filter entries and passes the text to Read, which parses it and
// hands two subtrees to the parser. The checks then go through the project by processor name,
// using Output and Channel to reach a single output. The fixture and the parser are shared by the
// methods of the class and are replaced around each test, so a test depends only on what it reads
// itself. Where the expected value is a device's default, it comes from a newly made device, not
// from a number written here.
QByteArray KeldXTProcConfiguration(const QByteArray &address, const QByteArray &type, const QByteArray &inner = {})
{
    // A null address leaves the element out altogether, while an empty but non-null one would
    // still write an empty element. The "missing address" row relies on this by passing
    // QByteArray().
    QByteArray out = "<processorConfiguration>";
    if (!address.isNull())
        out += "<processorAddressIndex>" + address + "</processorAddressIndex>";
    return out + "<processorType>" + type + "</processorType>" + inner + "</processorConfiguration>";
}

// Name and description are derived from the id, so id 4 gives "Show 4" and "Take 4" and a mixed-up
// snapshot shows in the text. The inner text goes in unescaped, so it may hold any configuration
// element, as the microphone test does.
QByteArray KeldXTProcSnapshot(int id, const QByteArray &configurations)
{
    return "<snapShot><SnapShotID>" + QByteArray::number(id) + "</SnapShotID><SnapShotName>Show " +
           QByteArray::number(id) + "</SnapShotName><SnapShotDescription>Take " + QByteArray::number(id) +
           "</SnapShotDescription>" + configurations + "</snapShot>";
}

// Names count from zero, so the name's number equals the output index: "Out 11" belongs to index
// 11, the twelfth output.
QByteArray KeldXTProcLabels(int count)
{
    QByteArray out = "<processorChannels>";
    for (int i = 0; i < count; ++i)
        out += "<processorChannel><name>Out " + QByteArray::number(i) + "</name></processorChannel>";
    return out + "</processorChannels>";
}

// The address is passed as text and not as a number, so that a test can write "01" and "1" as
// different addresses. The channel is the zero-based index that Output and Channel also take.
QByteArray KeldXTProcEntry(const QByteArray &address, int channel, const QByteArray &inner)
{
    return "<pathexFilter><processorAddressIndex>" + address + "</processorAddressIndex><processorChannelIndex>" +
           QByteArray::number(channel) + "</processorChannelIndex>" + inner + "</pathexFilter>";
}

} // namespace

// Qt Test runs each private slot as a test, apart from init and cleanup, which surround it, and
// the _data slots, which supply rows to the slot of the same name. Renaming a test therefore means
// renaming its _data slot too.
class TestKeldXTProcessors : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertionFixture> f;
    // Declared after the fixture, so that it is also destroyed before it if the object goes away
    // without cleanup, the same order that cleanup uses.
    std::unique_ptr<QelKeldXTParser> reader;

    // Reaches through the fixture, so it may be called only between init and cleanup. The pointer
    // must not be kept beyond one test.
    QelProject *P() const { return f->project; }

    // Snapshots and filter entries are siblings in the document: the entries stand outside the
    // snapshots and refer to a processor only by address and channel. Without filters the
    // pathexFilters element is still there, only empty.
    void Read(const QByteArray &configurations, const QByteArray &filters = {})
    {
        QDomDocument document;
        // The ns2 prefix is not declared anywhere in the text. It parses because setContent does
        // no namespace processing by default; turning that on would make this document invalid. A
        // failed QVERIFY leaves only Read, so the calling test carries on with an empty project.
        QVERIFY(document.setContent("<ns2:scenario><deviceConfiguration>" + configurations +
                                    "</deviceConfiguration><pathexFilters>" + filters +
                                    "</pathexFilters></ns2:scenario>"));
        const QDomElement root = document.documentElement();
        reader->ReadDeviceConfigurationData(root.firstChildElement(QStringLiteral("deviceConfiguration")),
                                           root.firstChildElement(QStringLiteral("pathexFilters")), *P());
    }

    // Gives null when the name is unknown or the processor has no output processing, so the chain
    // of lookups is written once. The index is passed on unchecked, so j has to be an output the
    // processor has.
    QelOutputChannel *Output(const char *processor, int j) const
    {
        QelDeviceConfigurationSettings *settings = P()->GetProcessorByName(QLatin1String(processor));
        return settings && settings->getOutputProcessing() ? settings->getOutputProcessing()->GetChannelAt(j) : nullptr;
    }
    // Passes a null from Output on instead of following it. The tests use the result directly, so
    // they should name only processors their own document has created.
    QelChannelSettingsItem *Channel(const char *processor, int j) const
    {
        QelOutputChannel *output = Output(processor, j);
        return output ? output->getChannelSettings() : nullptr;
    }

private slots:
    // Runs before each test function and, for a test with data, before each row. Counters,
    // messages and processor names therefore start anew for every row, which checks such as
    // "exactly one message" need.
    void init()
    {
        f.reset(new InsertionFixture);
        reader.reset(new QelKeldXTParser);
    }
    // Runs after failed tests too. The parser goes first because it has worked on the project that
    // the fixture supplies.
    void cleanup()
    {
        reader.reset();
        f.reset();
    }

    // The expected name is "Addr " followed by the address plus 10, so address 3 gives "Addr 13".
    // An empty created text means that no processor may come into being, and the name is then only
    // used to look for one in vain.
    void typesAndNames_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("created");
        QTest::newRow("cirrox") << QByteArray("0") << QByteArray("cirrox") << "Addr 10" << "CIRROX 816";
        QTest::newRow("cirrox408") << QByteArray("3") << QByteArray("cirrox408") << "Addr 13" << "CIRROX 408";
        QTest::newRow("zephan616aes") << QByteArray("5") << QByteArray("zephan616aes") << "Addr 15"
                                      << "Zephan 616 AES";
        QTest::newRow("orbel") << QByteArray("1") << QByteArray("orbel") << "Addr 11" << "Orbel 616";
        QTest::newRow("orbel408") << QByteArray("1") << QByteArray("orbel408") << "Addr 11" << "Orbel 408";
        // This type is not a lower-case key like those above but already the device's own type
        // text, and it has to pass through unchanged.
        QTest::newRow("column type as it stands") << QByteArray("2") << QByteArray("KOL 64") << "Addr 12" << "KOL 64";
        QTest::newRow("missing address") << QByteArray() << QByteArray("cirrox816") << "Addr 10" << "CIRROX 816";
        // Text that is no number counts as address 0, the same as a missing address, and so gives
        // "Addr 10" rather than an error.
        QTest::newRow("unparsable address") << QByteArray("x7") << QByteArray("cirrox") << "Addr 10" << "CIRROX 816";
        // The value is the largest signed 64-bit integer, so it parses correctly but adding 10
        // would overflow. The expected name shows that it falls back to address 0.
        QTest::newRow("address too large to add to")
            << QByteArray("9223372036854775807") << QByteArray("cirrox") << "Addr 10" << "CIRROX 816";
        QTest::newRow("capital letter is no key") << QByteArray("0") << QByteArray("Zephan616") << "Addr 10" << "";
        QTest::newRow("unknown type") << QByteArray("0") << QByteArray("mixer") << "Addr 10" << "";
    }
    void typesAndNames()
    {
        QFETCH(QByteArray, address);
        QFETCH(QByteArray, type);
        QFETCH(QString, name);
        QFETCH(QString, created);
        Read(KeldXTProcSnapshot(1, KeldXTProcConfiguration(address, type)));
        QelDeviceConfigurationSettings *processor = P()->GetProcessorByName(name);
        // Compares existence with expectation before branching, so neither a missing nor an
        // unexpected processor can slip through by taking the other branch.
        QCOMPARE(processor != nullptr, !created.isEmpty());
        if (processor) {
            QCOMPARE(P()->processorNames, QStringList{name});
            QCOMPARE(processor->getDeviceType(), created);
            QCOMPARE(int(processor->getSnapShotLibrarySize()), 1);
            // A type that was recognised must not raise any message, not even when its address had
            // to be replaced by 0.
            QVERIFY(f->shown.isEmpty());
        } else {
            QVERIFY(P()->processorNames.isEmpty());
            // Exactly one message is expected for the one unknown type, and the name list stays
            // empty, so a failed creation leaves no half-registered processor behind.
            QCOMPARE(f->shown.size(), 1);
            QCOMPARE(f->shown.first().text, QStringLiteral("Processor not found"));
        }
    }

    // Address 0 occurs in all three snapshots and must lead to one processor with three library
    // entries, not to three processors. Address 2 occurs only in the first snapshot, yet its
    // processor stays in the list.
    void repeatedAddressesAndSnapshots()
    {
        Read(KeldXTProcSnapshot(4, KeldXTProcConfiguration("0", "cirrox") + KeldXTProcConfiguration("2", "zephan")) +
             KeldXTProcSnapshot(7, KeldXTProcConfiguration("0", "cirrox") + "<processorConfiguration/>" +
                                       KeldXTProcConfiguration("9", "cirrox")) +
             KeldXTProcSnapshot(9, KeldXTProcConfiguration("0", "zephan")));
        // The empty configuration ends its list: address 9 is never read.
        QCOMPARE(P()->processorNames, QStringList({"Addr 10", "Addr 12"}));
        // The vector is a copy of pointers whose order matters: it follows the document, so the
        // ids are expected as 4, 7, 9.
        const std::vector<QelProcessorSnapShot *> library =
            P()->GetProcessorByName(QStringLiteral("Addr 10"))->getSnapShotLibrary();
        QCOMPARE(int(library.size()), 3);
        QStringList seen;
        for (QelProcessorSnapShot *snap : library) {
            // The two strings are filled in by one arg call, so a percent sign inside a name would
            // not be taken for a further placeholder.
            seen << QStringLiteral("%1 %2 %3").arg(snap->getId()).arg(snap->getName(), snap->getDescription());
            QVERIFY(snap->getDcSettings());
            QCOMPARE(snap->getDcSettings()->getDeviceName(), QStringLiteral("Addr 10"));
            // Another type named for the address later is read as the processor's own.
            QCOMPARE(snap->getDcSettings()->getDeviceType(), QStringLiteral("CIRROX 816"));
        }
        QCOMPARE(seen, QStringList({"4 Show 4 Take 4", "7 Show 7 Take 7", "9 Show 9 Take 9"}));
    }

    // The labels stand inside the snapshot's configuration and the gain in the separate filter
    // entries. Both must reach the live processor and also the settings kept in its snapshot.
    void labelsAndSnapshotCopies()
    {
        Read(KeldXTProcSnapshot(1, KeldXTProcConfiguration("0", "cirrox", KeldXTProcLabels(12))),
             KeldXTProcEntry("0", 0, "<gain>-6</gain>"));
        const int outputs = P()->GetProcessorByName(QStringLiteral("Addr 10"))->getOutputProcessing()->getChannelListSize();
        // Guards the check of index 12 below: with 12 names, indexes 0 to 11 are filled, and there
        // has to be at least one more output to show what happens past the end.
        QVERIFY(outputs > 12);
        QCOMPARE(Channel("Addr 10", 0)->getLabel(), QStringLiteral("Out 0"));
        QCOMPARE(Channel("Addr 10", 11)->getLabel(), QStringLiteral("Out 11"));
        // Outputs beyond the document's names keep theirs.
        QCOMPARE(Channel("Addr 10", 12)->getLabel(), QStringLiteral("Output Channel 13"));
        // The snapshot holds the configured processor, not a default one.
        QelDeviceConfigurationSettings *copy =
            P()->GetProcessorByName(QStringLiteral("Addr 10"))->getSnapShotLibrary().back()->getDcSettings();
        QelChannelSettingsItem *copied = copy->getOutputProcessing()->GetChannelAt(0)->getChannelSettings();
        QCOMPARE(copied->getLabel(), QStringLiteral("Out 0"));
        QCOMPARE(copied->getGain(), -6.0f);
        // The snapshot must own separate channel settings. If it shared the object, the two value
        // checks above would still pass, but a later change to the live output would alter the
        // stored snapshot as well.
        QVERIFY(copied != Channel("Addr 10", 0));
    }

    // The entry for "01" comes first with gain -1, so a numeric comparison of addresses would
    // choose it and give -1. The third entry repeats address and channel with -3, so letting the
    // last entry win would give -3. Only -2 satisfies both rules.
    void matching()
    {
        Read(KeldXTProcSnapshot(1, KeldXTProcConfiguration("1", "cirrox")),
             KeldXTProcEntry("01", 0, "<gain>-1</gain>") + KeldXTProcEntry("1", 0, "<gain>-2</gain><delay>3.5</delay>") +
                 KeldXTProcEntry("1", 0, "<gain>-3</gain>") +
                 KeldXTProcEntry("1", 1, "<polarityReversed>true</polarityReversed><muted>true</muted>") +
                 KeldXTProcEntry("1", 2, "<polarityReversed>false</polarityReversed><gain>4,5</gain>"));
        // The text must match: 01 is not 1; only the first entry counts.
        QCOMPARE(Channel("Addr 11", 0)->getGain(), -2.0f);
        QCOMPARE(Channel("Addr 11", 0)->getDelay(), 3.5f);
        // A missing polarity value keeps the polarity, a missing gain the gain.
        QVERIFY(Channel("Addr 11", 0)->getIsPolarityNormal());
        // The document stores "reversed" and the settings store "normal", so the flag is inverted
        // on reading: true in the text becomes false here.
        QVERIFY(!Channel("Addr 11", 1)->getIsPolarityNormal());
        QVERIFY(Channel("Addr 11", 1)->getIsMuted());
        // Float comparison in Qt Test is relative to the values compared, so against 0 only an
        // exact 0 passes. This output's entry has no gain element.
        QCOMPARE(Channel("Addr 11", 1)->getGain(), 0.0f);
        QVERIFY(Channel("Addr 11", 2)->getIsPolarityNormal());
        // A comma is no decimal separator: the given value reads as 0.
        QCOMPARE(Channel("Addr 11", 2)->getGain(), 0.0f);
        QVERIFY(!Channel("Addr 11", 2)->getIsMuted());
    }

    // Each row sends the same frequency, 80. On the Zephan the preset text is the product alone,
    // "LF", while the other two families append the frequency, as in "LF 80". "OFF" takes no
    // frequency on either processor tried.
    void presetTexts_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("product");
        QTest::addColumn<QString>("preset");
        QTest::newRow("zephan") << QByteArray("zephan") << QByteArray("lf") << "LF";
        QTest::newRow("cirrox") << QByteArray("cirrox") << QByteArray("lf") << "LF 80";
        QTest::newRow("orbel") << QByteArray("orbel408") << QByteArray("sub") << "SUB 80";
        QTest::newRow("off on zephan") << QByteArray("zephan") << QByteArray("off") << "OFF";
        QTest::newRow("off on cirrox") << QByteArray("cirrox") << QByteArray("off") << "OFF";
    }
    void presetTexts()
    {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, product);
        QFETCH(QString, preset);
        Read(KeldXTProcSnapshot(1, KeldXTProcConfiguration("0", type)),
             KeldXTProcEntry("0", 2, "<delayIntegrationProductType>" + product +
                                         "</delayIntegrationProductType><phaseCurveFrequency>80</phaseCurveFrequency>"));
        QCOMPARE(Channel("Addr 10", 2)->getDelayIntegration(), preset);
        // The only entry is for output 2, so its neighbour shows that a preset does not spill over
        // to outputs without an entry.
        QCOMPARE(Channel("Addr 10", 1)->getDelayIntegration(), QStringLiteral("OFF"));
    }

    void equalisers()
    {
        // Holds one frequency and one gain more than are checked: f5 has no place among the four
        // bands, and c6 lies beyond the five gains compared. Each value differs from its
        // neighbours, so a shift by one would show.
        const QByteArray ystrel = "<yStrel><enabled>true</enabled><f1>100</f1><f2>200</f2><f3>300</f3><f4>400</f4>"
                                  "<f5>500</f5><s1>24</s1><s2>12</s2><s3>6</s3><s4>18</s4><c1>1</c1><c2>2</c2>"
                                  "<c3>3</c3><c4>4</c4><c5>5</c5><c6>6</c6></yStrel>";
        // Only the first band has values. The second carries just its flag, because the select-all
        // state depends on the flags of all the bands given.
        const QByteArray pqAllTrue = "<pq44><enabled>true</enabled><parametricFilter><enabled>true</enabled>"
                                     "<centerFrequency>90</centerFrequency><bandwidth>2</bandwidth><gain>-3</gain>"
                                     "</parametricFilter><parametricFilter><enabled>true</enabled>"
                                     "</parametricFilter></pq44>";
        // One band switched off is enough to clear select-all, although the equaliser as a whole
        // stays enabled.
        const QByteArray pqSecondOff = "<pq44><enabled>true</enabled><parametricFilter><enabled>true</enabled>"
                                       "</parametricFilter><parametricFilter><enabled>false</enabled>"
                                       "</parametricFilter></pq44>";
        // The band has no enabled flag, which must not count as false: select-all stays set. The
        // equaliser itself is off, and yet the band's gain of 2 is still read.
        const QByteArray pqNoFlags = "<pq44><enabled>false</enabled><parametricFilter><gain>2</gain>"
                                     "</parametricFilter></pq44>";
        const QByteArray filters = "<highPass><enabled>true</enabled><frequency>55</frequency>"
                                   "<algorithm>Linkwitz 24dB/Octave</algorithm></highPass><lowPass><enabled>true"
                                   "</enabled><frequency>120</frequency><algorithm>Butterworth 12dB/Octave</algorithm>"
                                   "</lowPass>";
        Read(KeldXTProcSnapshot(1, KeldXTProcConfiguration("0", "cirrox") + KeldXTProcConfiguration("1", "orbel")),
             KeldXTProcEntry("0", 0, ystrel + pqAllTrue + filters) + KeldXTProcEntry("0", 1, pqSecondOff) +
                 KeldXTProcEntry("0", 2, pqNoFlags) + KeldXTProcEntry("1", 0, filters));

        // Bands come from the output's own records: four frequencies, five gains.
        QelProcessorShapingSettings *shaping = Output("Addr 10", 0)->getShapingSettings();
        QCOMPARE(int(shaping->getFrequencyListSize()), 4);
        QVERIFY(Output("Addr 10", 0)->getIsYstrelEnabled());
        QCOMPARE(shaping->getFrequencyList(), std::vector<float>({100, 200, 300, 400}));
        // The bare slope number is turned into the display text, so 24 becomes "24 dB/oct". The
        // filter methods further down are different: there the unit is already in the text, and
        // "Octave" is shortened to "oct" with no space before "dB".
        QCOMPARE(shaping->getSlopeList(),
                 std::vector<QString>({"24 dB/oct", "12 dB/oct", "6 dB/oct", "18 dB/oct"}));
        const std::vector<float> gains = shaping->getGainList();
        // The list may be longer than the five gains checked, so its length is tested first.
        // Otherwise begin() + 5 could run past the end.
        QVERIFY(gains.size() >= 5);
        QCOMPARE(std::vector<float>(gains.begin(), gains.begin() + 5), std::vector<float>({1, 2, 3, 4, 5}));

        QelProcessorParametricSettings *pq = Output("Addr 10", 0)->getParametricSettings();
        QVERIFY(Output("Addr 10", 0)->getIsParametericEnabled());
        QVERIFY(pq->getSelectAll());
        // value(0) gives 0 for an empty list instead of reading outside it, so a missing band
        // fails the comparison rather than crashing the test.
        QCOMPARE(pq->getFrequencyList().value(0), 90.0f);
        QCOMPARE(pq->getGainList().value(0), -3.0f);
        QVERIFY(!Output("Addr 10", 1)->getParametricSettings()->getSelectAll());
        QVERIFY(!Output("Addr 10", 2)->getIsParametericEnabled());
        QVERIFY(Output("Addr 10", 2)->getParametricSettings()->getSelectAll());
        QCOMPARE(Output("Addr 10", 2)->getParametricSettings()->getGainList().value(0), 2.0f);

        QelChannelSettingsItem *cirrox = Channel("Addr 10", 0);
        QVERIFY(cirrox->getIsHighPassEnabled());
        QCOMPARE(cirrox->getHighPassFrequency(), 55.0f);
        QCOMPARE(cirrox->getHighPassMethod(), QStringLiteral("Linkwitz 24dB/oct"));
        QCOMPARE(cirrox->getLowPassMethod(), QStringLiteral("Butterworth 12dB/oct"));
        QCOMPARE(cirrox->getLowPassFrequency(), 120.0f);
        // An Orbel output takes the high-pass flag and frequency, not the method.
        QelChannelSettingsItem *orbel = Channel("Addr 11", 0);
        QVERIFY(orbel->getIsHighPassEnabled());
        QCOMPARE(orbel->getHighPassFrequency(), 55.0f);
        QCOMPARE(orbel->getHighPassMethod(), QStringLiteral("2nd Order"));
        QCOMPARE(orbel->getLowPassMethod(), QStringLiteral("Butterworth 12dB/oct"));
    }

    void zephanRows()
    {
        const auto preset = [](const char *p) {
            return QByteArray("<delayIntegrationProductType>") + p + "</delayIntegrationProductType>";
        };
        // Output -> preset; outputs 10 and 11 stay "OFF".
        const QList<QPair<int, const char *>> presets = {
            {0, "lf"}, {1, "lf"}, {2, "lf"}, {3, "lf"}, {4, "d"},  {5, "hf"}, {6, "e"},  {7, "f"},
            {8, "g"},  {9, "lf"}, {12, "hf"}, {13, "a"}, {14, "b"}, {15, "c"}};
        QByteArray filters;
        for (const auto &p : presets)
            filters += KeldXTProcEntry("0", p.first, preset(p.second));
        Read(KeldXTProcSnapshot(1, KeldXTProcConfiguration("0", "zephan")), filters);
        // GetDeviceObject is used as handing ownership to the caller, so the untouched device is
        // held in a unique_ptr and released at the end of the test. It gives the assignments that
        // a Zephan row has before anything is read.
        std::unique_ptr<QelDeviceConfigurationSettings> defaults(
            P()->GetDeviceObject(QStringLiteral("Zephan 616"), QStringLiteral("Defaults")));
        const std::vector<QelProcessorArrayItem *> rows =
            P()->GetProcessorByName(QStringLiteral("Addr 10"))->getArrayCorrectionList();
        QCOMPARE(int(rows.size()), 8);
        // Lists only the outputs that reading has added to row r. Outputs already assigned by
        // default are left out, so the expected lists hold nothing but the document's own entries.
        // An output that is both default and read would not appear either.
        const auto assigned = [&](int r) {
            QList<int> out;
            const std::vector<bool> a = rows[size_t(r)]->getAssignment();
            for (int i = 0; i < int(a.size()); ++i)
                if (a[size_t(i)] && !defaults->getArrayCorrectionList()[size_t(r)]->getAssignment()[size_t(i)])
                    out << i;
            return out;
        };
        // Each new preset takes the next row; later outputs of it join that row.
        const QStringList types = {"LF", "D", "HF", "E", "F", "G", "A", "B"};
        for (int r = 0; r < 8; ++r) {
            QVERIFY(rows[size_t(r)]->getIsEnabled());
            QCOMPARE(rows[size_t(r)]->getType(), types.at(r));
        }
        QCOMPARE(assigned(0), QList<int>({0, 1, 2, 3, 9}));
        QCOMPARE(assigned(2), QList<int>({5, 12}));
        QCOMPARE(assigned(7), QList<int>({14}));
        // The ninth preset finds no row: output 15 is in none.
        for (int r = 0; r < 8; ++r)
            QVERIFY(!assigned(r).contains(15));
        // The counter of rows in use stops at the number of rows. Counting the ninth preset as
        // well would give 9, an index outside the list.
        QCOMPARE(reader->arrayCorrectionCounter, 8);
    }

    void orbelRows()
    {
        // The flags alternate, beginning with false, so odd outputs are assigned. An inverted flag
        // or a shift by one output would change the result at indexes 0, 1 and 15, which are
        // checked below.
        const QByteArray assignments16 = [] {
            QByteArray out = "<outputAssignments>";
            for (int i = 0; i < 16; ++i)
                out += QByteArray("<outputAssignment>") + (i % 2 ? "true" : "false") + "</outputAssignment>";
            return out + "</outputAssignments>";
        }();
        // The first correction is complete. The second has only one assignment and no type, to
        // show that a short list changes only the outputs it names.
        const QByteArray group =
            "<arrayGroup><arrayCorrections><arrayCorrection><enabled>true</enabled><arrayLabel>Main</arrayLabel>"
            "<arrayType>Line</arrayType><arraySize>12</arraySize>" + assignments16 + "</arrayCorrection>"
            "<arrayCorrection><enabled>true</enabled><arrayLabel>Side</arrayLabel><arraySize>4</arraySize>"
            "<outputAssignments><outputAssignment>true</outputAssignment></outputAssignments></arrayCorrection>"
            "</arrayCorrections></arrayGroup>";
        // Both processors get the same group, so a difference between them can only come from
        // their type: the 616 takes the rows, the 408 does not.
        Read(KeldXTProcSnapshot(1, KeldXTProcConfiguration("0", "orbel", group) +
                                       KeldXTProcConfiguration("1", "orbel408", group)));
        const std::vector<QelProcessorArrayItem *> rows =
            P()->GetProcessorByName(QStringLiteral("Addr 10"))->getArrayCorrectionList();
        std::unique_ptr<QelDeviceConfigurationSettings> orbel616(
            P()->GetDeviceObject(QStringLiteral("Orbel 616"), QStringLiteral("Defaults")));
        const std::vector<QelProcessorArrayItem *> defaults = orbel616->getArrayCorrectionList();
        QCOMPARE(rows[0]->getArrayName(), QStringLiteral("Main"));
        QCOMPARE(rows[0]->getType(), QStringLiteral("Line"));
        QCOMPARE(rows[0]->getSize(), 12);
        QVERIFY(rows[0]->getIsEnabled());
        QVERIFY(!rows[0]->getAssignment()[0] && rows[0]->getAssignment()[1] && rows[0]->getAssignment()[15]);
        QCOMPARE(rows[1]->getArrayName(), QStringLiteral("Side"));
        QVERIFY(rows[1]->getAssignment()[0]);
        // Nothing is read past the document's lists.
        QCOMPARE(rows[1]->getAssignment()[1], defaults[1]->getAssignment()[1]);
        QCOMPARE(rows[2]->getArrayName(), defaults[2]->getArrayName());
        QCOMPARE(rows[2]->getIsEnabled(), defaults[2]->getIsEnabled());
        // An Orbel 408 keeps its rows.
        const std::vector<QelProcessorArrayItem *> rows408 =
            P()->GetProcessorByName(QStringLiteral("Addr 11"))->getArrayCorrectionList();
        std::unique_ptr<QelDeviceConfigurationSettings> orbel408(
            P()->GetDeviceObject(QStringLiteral("Orbel 408"), QStringLiteral("Defaults")));
        const std::vector<QelProcessorArrayItem *> defaults408 = orbel408->getArrayCorrectionList();
        QCOMPARE(rows408.size(), defaults408.size());
        // The sizes are already known to be equal, so this only avoids reading the first row of a
        // device that has none.
        if (!rows408.empty())
            QCOMPARE(rows408[0]->getArrayName(), defaults408[0]->getArrayName());
    }

    // Three controls are written for a processor with four rows. Row 0 is fully given, row 1 is an
    // empty element, row 2 has only a label and row 3 has no element at all.
    void beamRows()
    {
        const QByteArray group =
            "<arrayGroup><varskControls><varskControl><enabled>true</enabled><arrayLabel>Left</arrayLabel>"
            "<arrayType>Column</arrayType><controlType>Steer</controlType><elementsPerOutput>2</elementsPerOutput>"
            "<startOnOutput>3</startOnOutput><numberOfElements>8</numberOfElements><elementLocation>1"
            "</elementLocation><arraySplay>7.5</arraySplay></varskControl><varskControl/>"
            "<varskControl><arrayLabel>Right</arrayLabel></varskControl></varskControls></arrayGroup>";
        Read(KeldXTProcSnapshot(1, KeldXTProcConfiguration("0", "cirrox", group)));
        QelDeviceConfigurationSettings *processor = P()->GetProcessorByName(QStringLiteral("Addr 10"));
        const std::vector<QelMidBeamControlItem *> rows = processor->getBeamControlList();
        std::unique_ptr<QelDeviceConfigurationSettings> cirrox(
            P()->GetDeviceObject(QStringLiteral("CIRROX 816"), QStringLiteral("Defaults")));
        const std::vector<QelMidBeamControlItem *> defaults = cirrox->getBeamControlList();
        QCOMPARE(int(rows.size()), 4);
        QVERIFY(rows[0]->getIsEnabled());
        QCOMPARE(rows[0]->getArrayName(), QStringLiteral("Left"));
        QCOMPARE(rows[0]->getProductsType(), QStringLiteral("Column"));
        QCOMPARE(rows[0]->getControlType(), QStringLiteral("Steer"));
        // The numbers 2, 3, 8 and 1 are all different, so two swapped integer fields cannot cancel
        // each other out. The angle below comes from the element called arraySplay.
        QCOMPARE(rows[0]->getElementsPerOut(), 2);
        QCOMPARE(rows[0]->getStartOnOutput(), 3);
        QCOMPARE(rows[0]->getNoOfElements(), 8);
        QCOMPARE(rows[0]->getElementLocation(), 1);
        QCOMPARE(rows[0]->getBeamAngle(), 7.5f);
        // An empty element keeps its row; the next one is still read.
        QCOMPARE(rows[1]->getArrayName(), defaults[1]->getArrayName());
        QCOMPARE(rows[2]->getArrayName(), QStringLiteral("Right"));
        QCOMPARE(rows[3]->getArrayName(), defaults[3]->getArrayName());
    }

    // The older designations are rows of the product definition: 23 keys,
    // each naming a model of the catalogue, none a current name itself.
    void olderProductData()
    {
        const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
        QCOMPARE(reader->modelTranslation.size(), 23);
        const QStringList current = reader->modelTranslation.values();
        for (auto it = reader->modelTranslation.constBegin(); it != reader->modelTranslation.constEnd(); ++it) {
            QVERIFY2(definition.Model(it.value()), qPrintable(it.value()));
            // No older key may be a current model or the target of another key. One lookup is then
            // enough to translate a name, and translating a name that is already current cannot
            // change it.
            QVERIFY2(!definition.Model(it.key()) && !current.contains(it.key()), qPrintable(it.key()));
        }
        // Each pair names the array-correction type that a Zephan row will take, so that type has
        // to be among those a Zephan accepts.
        const QStringList pairs = definition.ModelsWithRole(QStringLiteral("olderDelayIntegrationPair"));
        QCOMPARE(pairs.size(), 2);
        for (const QString &model : pairs)
            QVERIFY(definition.ProcessorZephanArrayCorrectionTypes().contains(
                definition.RoleValue(QStringLiteral("olderDelayIntegrationPair"), model, QStringLiteral("type"))
                    .toString()));
        // The label that replaces the older preset key has to be a model of the catalogue itself,
        // since it is what ends up in the output's setting.
        const QStringList presets = definition.ModelsWithRole(QStringLiteral("olderDelayIntegrationPreset"));
        QCOMPARE(presets.size(), 1);
        QVERIFY(definition.Model(
            definition.RoleValue(QStringLiteral("olderDelayIntegrationPreset"), presets.first(), QStringLiteral("label"))
                .toString()));
    }

    // The keys, type and label are taken from the product definition, not written out here, so a
    // change to the definition carries over into the document that is read and into the expected
    // values alike.
    void olderDelayIntegrationKeys()
    {
        const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
        const QString pairModel = definition.ModelsWithRole(QStringLiteral("olderDelayIntegrationPair")).value(0);
        const QString pairKey =
            definition.RoleValue(QStringLiteral("olderDelayIntegrationPair"), pairModel, QStringLiteral("older")).toString();
        const QString pairType =
            definition.RoleValue(QStringLiteral("olderDelayIntegrationPair"), pairModel, QStringLiteral("type")).toString();
        const QString presetModel = definition.ModelsWithRole(QStringLiteral("olderDelayIntegrationPreset")).value(0);
        const QString presetKey =
            definition.RoleValue(QStringLiteral("olderDelayIntegrationPreset"), presetModel, QStringLiteral("older"))
                .toString();
        const QString label =
            definition.RoleValue(QStringLiteral("olderDelayIntegrationPreset"), presetModel, QStringLiteral("label"))
                .toString();
        // RoleValue results that came back empty would turn the checks below into comparisons of
        // empty texts, so the test stops here instead of passing without having tested anything.
        QVERIFY(!pairKey.isEmpty() && !pairType.isEmpty() && !presetKey.isEmpty() && !label.isEmpty());
        const auto product = [](const QString &p) {
            return "<delayIntegrationProductType>" + p.toUtf8() +
                   "</delayIntegrationProductType><phaseCurveFrequency>80</phaseCurveFrequency>";
        };
        // The pair's key is written in lower case and is expected back in its own spelling, so the
        // case has to be restored. The preset's key goes to both processors, with a frequency of
        // 80 each time.
        Read(KeldXTProcSnapshot(1, KeldXTProcConfiguration("0", "zephan") + KeldXTProcConfiguration("1", "cirrox")),
             KeldXTProcEntry("0", 0, product(pairKey.toLower())) + KeldXTProcEntry("0", 1, product(presetKey)) +
                 KeldXTProcEntry("1", 0, product(presetKey)));
        // The Zephan text of the pair's key is the key; its row takes the pair's type.
        QCOMPARE(Channel("Addr 10", 0)->getDelayIntegration(), pairKey);
        const std::vector<QelProcessorArrayItem *> rows =
            P()->GetProcessorByName(QStringLiteral("Addr 10"))->getArrayCorrectionList();
        // Output 0 is read first and opens row 0 with the pair's type, while its own setting keeps
        // the key. Output 1 opens row 1, and there the row type and the output's setting are the
        // same label.
        QCOMPARE(rows[0]->getType(), pairType);
        QCOMPARE(rows[1]->getType(), label);
        // The family's key gives its label on every processor.
        QCOMPARE(Channel("Addr 10", 1)->getDelayIntegration(), label);
        // A Cirrox normally appends the frequency, as in "LF 80". Here the bare label is expected
        // although 80 was given.
        QCOMPARE(Channel("Addr 11", 0)->getDelayIntegration(), label);
    }

    void microphoneChannels()
    {
        // A record left from before must be gone after reading. If the list were only added to,
        // the result would have three entries, beginning with "9 9 stale".
        reader->microphoneChannels << QelKeldXTMicrophoneChannel(9, 9, QStringLiteral("stale"));
        Read(KeldXTProcSnapshot(1, "<microphoneConfiguration><microphoneAddressIndex>2</microphoneAddressIndex>"
                                   "<microphoneChannels><microphoneChannel><name>A</name><microphoneChannelIndex>0"
                                   "</microphoneChannelIndex></microphoneChannel><microphoneChannel><name>B</name>"
                                   "<microphoneChannelIndex>1</microphoneChannelIndex></microphoneChannel>"
                                   "</microphoneChannels></microphoneConfiguration>"));
        QStringList records;
        for (const QelKeldXTMicrophoneChannel &c : reader->microphoneChannels)
            records << QStringLiteral("%1 %2 %3").arg(c.channelIndex).arg(c.addressIndex).arg(c.name);
        // The address stands once on the configuration and is repeated in each channel's record.
        // It is kept as the plain 2; the 10 added for processor names is not applied here.
        QCOMPARE(records, QStringList({"0 2 A", "1 2 B"}));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so its generated moc code has to be included after
// the class definition, or the test will not link.
QTEST_MAIN(TestKeldXTProcessors)
#include "tst_keldxt_processors.moc"
