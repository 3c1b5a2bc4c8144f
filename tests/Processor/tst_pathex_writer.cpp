// Writing the control-software project file: every type's Address and Value
// sequence against the one built from the format's tables, the document's
// layout and its edge cases, the code maps against the live link's tables,
// delays the file cannot state, short lists, unknown names, texts that need
// escaping, and writes that fail leaving the previous file in place.
#include "PathexFileFixture.h"
#include "../SpeakerData/LogTail.h"

#include "Network/QelControlPointMap.h"
#include "Processor/QelPathexXMLParser.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace PathexFile;

namespace {

// Compared byte for byte through Document::raw, so the encoding name, the double quotes and the
// line break after the declaration are all part of the expected output.
const QByteArray DECLARATION = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// The order matters: oneProjectOfEveryFamily adds processors in this order and later matches
// device d of the file to entry d of a fresh copy of the list.
QStringList EveryType()
{
    return {"CIRROX 408", "CIRROX 816",    "CIRROX 816 AES", "Zephan 616", "Zephan 616 AES", "Orbel 616",
            "Orbel 616 AES", "Orbel 408", "KOL 32",         "KOL 64",     "KOL 96"};
}

// The channel list setter destroys the outputs left out of the new list, so output pointers taken
// from this processor before the call must not be used after it.
void RemoveOutputs(QelDeviceConfigurationSettings *c)
{
    c->getOutputProcessing()->setChannelList({});
}

// The value of the first point whose address is the one given.
QString ValueAt(const Points &points, const QString &address)
{
    // Points are kept in file order and the scan stops at the first match, so a second point with
    // the same address would go unnoticed here. Tests that care about the whole sequence compare
    // against Expected instead.
    for (const auto &point : points)
        if (point.first == address)
            return point.second;
    // An absent point yields a marker rather than an empty string, which keeps it distinct from a
    // point whose Value is empty. The tests for left-out points look for the prefix "<no ".
    return QStringLiteral("<no %1>").arg(address);
}

} // namespace

// Qt Test runs the private slots in order of declaration, initTestCase first, and calls a slot
// once per row of its _data partner. Each test builds its own project; the temporary folder and
// the log are shared by them all.
class TestPathexWriter : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Opened once in initTestCase. The tests that count log lines call mark() right before the
    // write, so that lines from building the project or from earlier tests stay out of the count.
    LogTail log;

    // With the default name each write replaces the file left by the test before it. The test of a
    // failing write uses a name of its own, because it needs known previous contents.
    QString Path(const QString &name = "patheximport.xml") const { return dir.filePath(name); }

    // Saves with a new parser, whose maps start out empty, and reads the file back. A failed save
    // comes back as a document that is not read, carrying the writer's error, so the callers'
    // check of doc.read reports either failure; saved tells the two apart.
    Document Write(QelProject &project, bool *saved = nullptr)
    {
        QString error;
        const bool ok = QelPathexXMLParser().SaveXMLFile(project, Path(), &error);
        if (saved)
            *saved = ok;
        // Reading on after a failed save could pick up the file of an earlier test at the same
        // path and take it for this project's result.
        if (!ok)
            return Document{false, error, {}, {}};
        return Read(Path());
    }

private slots:
    void initTestCase()
    {
        // A failed check in initTestCase makes Qt Test skip the test functions, which would
        // otherwise all fail for want of a folder.
        QVERIFY(dir.isValid());
        log.open();
    }

    void emptyProjectIsAnEmptyRoot()
    {
        QelProject project;
        bool saved = false;
        const Document doc = Write(project, &saved);
        // The raw text is compared because a parsed document could not tell "<Project/>" from a
        // start and end tag, nor show a trailing line break.
        QVERIFY(saved);
        QCOMPARE(doc.raw, DECLARATION + "<Project/>");
    }

    // Four blanks a level, each element on its own line, no line break after
    // the root's end tag.
    void layoutOfADevice()
    {
        QelProject project;
        // An Orbel has no steering rows, so without outputs its list is empty and ControlPoints
        // collapses to a single tag. A CIRROX would not do here: it still writes 36 steering
        // points.
        RemoveOutputs(AddProcessor(project, "Orbel 408", "Sub"));
        AddProcessor(project, "KOL 32", "Column");
        const Document doc = Write(project);
        QVERIFY2(doc.read, qPrintable(doc.error));
        // The expected prefix runs on into the second Device, which also pins that devices follow
        // each other without a blank line.
        QVERIFY(doc.raw.startsWith(DECLARATION + "<Project>\n    <Device>\n        <GroupName>Sub</GroupName>\n"
                                                 "        <DeviceName>Sub</DeviceName>\n        <DeviceType>\n"
                                                 "            <TypeName>Orbel 408</TypeName>\n"
                                                 "            <ControlPoints/>\n        </DeviceType>\n"
                                                 "    </Device>\n    <Device>\n"));
        // Address and Value are siblings directly under ControlPoints, four levels down and so
        // indented by sixteen blanks. Nothing wraps a pair: a Value belongs to the Address before
        // it.
        QVERIFY(doc.raw.contains("\n            <ControlPoints>\n                <Address>Output 1 Label</Address>\n"
                                 "                <Value>Output Channel 1</Value>\n"));
        QVERIFY(doc.raw.endsWith("</ControlPoints>\n        </DeviceType>\n    </Device>\n</Project>"));
    }

    // One processor of each type, every field away from its default, the
    // delay units cycling over the sixteen outputs.
    void everyTypeWritesItsList_data()
    {
        QTest::addColumn<QString>("type");
        for (const QString &type : EveryType())
            QTest::newRow(qPrintable(type)) << type;
        // Letter case decides: these fall to the third family.
        QTest::newRow("cirrox 816") << QString("cirrox 816");
        QTest::newRow("zephan 616") << QString("zephan 616");
    }
    // Scramble moves the settings off their defaults, so a point taken from the wrong field or
    // written as a constant shows up as a difference. Expected builds the sequence from the same
    // settings object, independently of the parser.
    void everyTypeWritesItsList()
    {
        QFETCH(QString, type);
        QelProject project;
        QelDeviceConfigurationSettings *c = AddProcessor(project, type, "Rack " + type);
        Scramble(c);
        // Guards the premise of the test: with fewer outputs both sequences would shrink together
        // and the comparison would still pass.
        QCOMPARE(c->getOutputProcessing()->getChannelListSize(), 16);
        const Document doc = Write(project);
        QVERIFY2(doc.read, qPrintable(doc.error));
        QCOMPARE(doc.devices.size(), 1);
        QCOMPARE(doc.devices[0].groupName, "Rack " + type);
        QCOMPARE(doc.devices[0].deviceName, "Rack " + type);
        QCOMPARE(doc.devices[0].typeName, RowFor(type).typeName);
        // An empty string means the sequences are equal; otherwise the text describes the first
        // difference, which is easier to read than two lists of well over a thousand points.
        const QString difference = PathexFile::FirstDifference(doc.devices[0].points, Expected(c));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The same in one project: every family's devices in creation order,
    // each with its own vocabulary.
    void oneProjectOfEveryFamily()
    {
        QelProject project;
        for (const QString &type : EveryType())
            Scramble(AddProcessor(project, type, "Rack " + type));
        const Document doc = Write(project);
        QVERIFY2(doc.read, qPrintable(doc.error));
        QCOMPARE(doc.devices.size(), EveryType().size());
        // The size check above returns from the test on a mismatch, so d stays within both lists.
        // The settings are fetched by name, while the device is taken by position, which ties the
        // file's order to the order of creation.
        for (int d = 0; d < doc.devices.size(); ++d) {
            const QString type = EveryType().at(d);
            QCOMPARE(doc.devices[d].groupName, "Rack " + type);
            QCOMPARE(doc.devices[d].typeName, RowFor(type).typeName);
            const QString difference =
                PathexFile::FirstDifference(doc.devices[d].points, Expected(project.GetProcessorByName("Rack " + type)));
            QVERIFY2(difference.isEmpty(), qPrintable(type + ": " + difference));
        }
    }

    // One output's count of each list, by the format's rows.
    void pointCountsOfAnOutput_data()
    {
        // The sums in the rows are evaluated before the stream operator, since + binds tighter
        // than <<. Each row therefore passes two integers: points per output, and points written
        // once after the outputs.
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("perOutput");
        QTest::addColumn<int>("afterOutputs");
        // A: 18 rows, 5 + 8 shaping, 1 + 42 all-pass, 40 parametric; 4 x 9 steering.
        QTest::newRow("A") << QString("CIRROX 816") << 18 + 13 + 43 + 40 << 36;
        // B: 18 rows, 40 or 20 parametric, 42 all-pass, 1 + 5 + 8 shaping.
        QTest::newRow("B ten bands") << QString("Zephan 616") << 18 + 40 + 42 + 14 << 0;
        // Five bands of four points instead of ten take 20 points off each output: 94 instead of
        // 114, so the file holds 16 x 94 = 1504 points instead of 1824.
        QTest::newRow("B five bands") << QString("Zephan 616 AES") << 18 + 20 + 42 + 14 << 0;
        // C: 13 rows, 40 or 20 parametric, 1 + 4 + 3 shaping.
        QTest::newRow("C ten bands") << QString("Orbel 616") << 13 + 40 + 8 << 0;
        QTest::newRow("C five bands") << QString("KOL 96") << 13 + 20 + 8 << 0;
    }
    // The settings stay at their defaults here, because the number of points depends on the
    // lengths of the lists and not on the values in them.
    void pointCountsOfAnOutput()
    {
        QFETCH(QString, type);
        QFETCH(int, perOutput);
        QFETCH(int, afterOutputs);
        QelProject project;
        AddProcessor(project, type, "P");
        const Document doc = Write(project);
        QVERIFY2(doc.read, qPrintable(doc.error));
        // value(0) gives a default device when the file has none, so a missing device fails as a
        // wrong count instead of an index out of range. For the CIRROX row the total is 16 x 114 +
        // 36 = 1860.
        QCOMPARE(doc.devices.value(0).points.size(), 16 * perOutput + afterOutputs);
    }

    void withoutOutputs_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("points");
        QTest::newRow("Cirrox keeps its steering rows") << QString("CIRROX 408") << 36;
        QTest::newRow("Zephan") << QString("Zephan 616") << 0;
        QTest::newRow("Orbel") << QString("Orbel 616 AES") << 0;
        QTest::newRow("KOL") << QString("KOL 64") << 0;
    }
    // The outputs are removed after scrambling, so the steering rows still hold changed values
    // when they are written alone.
    void withoutOutputs()
    {
        QFETCH(QString, type);
        QFETCH(int, points);
        QelProject project;
        QelDeviceConfigurationSettings *c = AddProcessor(project, type, "Empty");
        Scramble(c);
        RemoveOutputs(c);
        const Document doc = Write(project);
        QVERIFY2(doc.read, qPrintable(doc.error));
        QCOMPARE(doc.devices.value(0).points.size(), points);
        QCOMPARE(doc.devices.value(0).points, Expected(c));
        // With no outputs the steering rows open the list, starting at row 1. The guard is needed
        // because first() must not be called on an empty list.
        if (points > 0)
            QCOMPARE(doc.devices[0].points.first().first, QString("/processing/beam_control_array/1/name"));
    }

    // The Part's worked values, one output each.
    void worked_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("value");
        // List A writes the bare number and states the unit in a point of its own: 2.5 feet
        // becomes "2.5" beside unit code 1.
        QTest::newRow("feet in A") << "CIRROX 816" << "delay feet" << "2.5" << "/processing/output/1/delay" << "2.5";
        QTest::newRow("feet code in A") << "CIRROX 816" << "delay feet" << "2.5" << "/processing/output/1/delay_type"
                                        << "1";
        // List B adds "ms" to the number even when the unit is another one; the unit is told by
        // Delay Type. So 2.5 feet reads "2.5ms" with code 1, and the suffix must not be taken as
        // the unit.
        QTest::newRow("feet in B") << "Zephan 616" << "delay feet" << "2.5" << "Output 1 Delay" << "2.5ms";
        QTest::newRow("feet code in B") << "Zephan 616" << "delay feet" << "2.5" << "Output 1 Delay Type" << "1";
        // The unit map has no entry for 48 kHz samples, so the code is 0, which is also the code
        // for milliseconds. That is why the delay itself is converted; unstatedUnitsAsMilliseconds
        // covers the number.
        QTest::newRow("48 kHz code in A") << "CIRROX 408" << "delay samples (48kHz)" << "480"
                                          << "/processing/output/1/delay_type" << "0";
        QTest::newRow("OFF in A") << "CIRROX 816" << "integration" << "OFF"
                                  << "/processing/output/1/delay_integration/type"
                                  << "1";
        // List B writes the preset's text, where list A writes its code from the map, 1 for "OFF".
        QTest::newRow("OFF in B") << "Zephan 616" << "integration" << "OFF" << "Output 1 DelayIntegrationArray Index"
                                  << "OFF";
        // The writer's map does not hold "All Pass"; the lookup answers 0 for a text it does not
        // know, and that happens to be the code the live link gives it.
        QTest::newRow("All Pass in A") << "CIRROX 816" << "integration" << "All Pass"
                                       << "/processing/output/1/delay_integration/type" << "0";
        // Lists B and C turn the percentage into a fraction, "20%" into "0.2" and "100%" into a
        // plain "1", while list A writes the stored text with its percent sign.
        QTest::newRow("100% in B") << "Zephan 616" << "factor" << "100%" << "Output 1 AtmosphericCompensation Gain"
                                   << "1";
        QTest::newRow("20% in B") << "Zephan 616" << "factor" << "20%" << "Output 1 AtmosphericCompensation Gain"
                                  << "0.2";
        QTest::newRow("100% in C") << "Orbel 616" << "factor" << "100%" << "Output 1 AtmosphericCompensation Gain"
                                   << "1";
        QTest::newRow("20% in C") << "KOL 32" << "factor" << "20%" << "Output 1 AtmosphericCompensation Gain"
                                  << "0.2";
        QTest::newRow("100% in A") << "CIRROX 816" << "factor" << "100%" << "/processing/output/1/atmospheric/gain"
                                   << "100%";
        QTest::newRow("20% in A") << "CIRROX 816" << "factor" << "20%" << "/processing/output/1/atmospheric/gain"
                                  << "20%";
        // The high-pass and low-pass maps differ: "Elliptical" has code 12 in the first and no
        // entry in the second, so the same text gives 0 for the low-pass.
        QTest::newRow("Elliptical high-pass in A") << "CIRROX 816" << "high-pass" << "Elliptical"
                                                   << "/processing/output/1/highpass/type" << "12";
        QTest::newRow("Elliptical low-pass in A") << "CIRROX 816" << "low-pass" << "Elliptical"
                                                  << "/processing/output/1/lowpass/type" << "0";
        // The metres are written first and then converted: 10 x 3.28084 = 32.8084 feet. The blank
        // stands before the slash and not after it.
        QTest::newRow("distance 10 in B") << "Zephan 616" << "distance" << "10" << "Output 1 Distance"
                                          << "10m /32.8084ft";
        QTest::newRow("distance 10 in C") << "Orbel 408" << "distance" << "10" << "Output 1 Distance"
                                          << "10m /32.8084ft";
    }
    // Sets one field of the first output as the row's field column says, writes, and looks up a
    // single address.
    void worked()
    {
        QFETCH(QString, type);
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(QString, address);
        QFETCH(QString, value);
        QelProject project;
        QelDeviceConfigurationSettings *c = AddProcessor(project, type, "P");
        // Channels are keyed from 0 and numbered from 1 in the file, so key 0 is the output
        // written as 1.
        QelChannelSettingsItem *s = c->getOutputProcessing()->GetChannelAt(0)->getChannelSettings();
        // "delay " is six characters long, so mid(6) leaves the unit: "delay samples (48kHz)"
        // gives "samples (48kHz)".
        if (field.startsWith("delay ")) {
            s->setDelay(stored.toFloat());
            s->setdelayTimeUnit(field.mid(6));
        } else if (field == "integration") {
            s->setDelayIntegration(stored);
        } else if (field == "factor") {
            s->setAtmosGainFactor(stored);
        } else if (field == "high-pass") {
            s->setHighPassMethod(stored);
        } else if (field == "low-pass") {
            s->setLowPassMethod(stored);
        } else {
            // Anything not matched above lands here, so a new row with another field name needs
            // its own branch, or it would set the distance.
            s->setAtmosCorrectionDistance1(stored.toFloat());
        }
        const Document doc = Write(project);
        QVERIFY2(doc.read, qPrintable(doc.error));
        QCOMPARE(ValueAt(doc.devices.value(0).points, address), value);
    }

    // A muted output with everything off writes every point all the same.
    void switchedOffOutputWritesEverything()
    {
        // Turns off each switch and compares the full sequence, then checks the written switches
        // on their own, so that the result does not rest on Expected alone.
        QelProject project;
        for (const QString &type : {QString("CIRROX 816"), QString("Zephan 616"), QString("Orbel 616")}) {
            QelDeviceConfigurationSettings *c = AddProcessor(project, type, type);
            for (int key = 0; key < 16; ++key) {
                QelOutputChannel *o = c->getOutputProcessing()->GetChannelAt(key);
                QelChannelSettingsItem *s = o->getChannelSettings();
                s->setIsMuted(true);
                s->setIsHighPassEnabled(false);
                s->setIsLowPassEnabled(false);
                s->setAtmosCorrectionDistanceEnabled(false);
                o->setIsEqualisationEnabled(false);
                o->setIsYstrelEnabled(false);
                o->setIsParametericEnabled(false);
                // The lists keep their full lengths of ten bands and fifteen all-pass entries. A
                // shorter list would leave points out of the file instead of writing them as
                // switched off.
                o->getParametricSettings()->setEnableList(QVector<bool>(10, false));
                o->getDelayIntSettings()->setIsEnabled(QVector<bool>(15, false));
            }
        }
        const Document doc = Write(project);
        QVERIFY2(doc.read, qPrintable(doc.error));
        QCOMPARE(doc.devices.size(), 3);
        for (int d = 0; d < 3; ++d) {
            const QelDeviceConfigurationSettings *c = project.GetProcessorByName(project.processorNames[d]);
            QCOMPARE(doc.devices[d].points, Expected(c));
            int switches = 0;
            for (const auto &point : doc.devices[d].points) {
                // The spelling differs by list: A ends in "/mute" and has "band_bypass", the
                // others end in " Mute" and write "Bypass". Hence two endings and a search that
                // ignores case.
                if (point.first.endsWith("/mute") || point.first.endsWith(" Mute") ||
                    point.first.contains("bypass", Qt::CaseInsensitive)) {
                    // The steering rows keep their own switch.
                    if (point.first.startsWith("/processing/beam_control_array/"))
                        continue;
                    // Bypass is the inverse of the stored flag, so a filter whose enabled flag is
                    // false is written as "true".
                    QVERIFY2(point.second == "true", qPrintable(point.first));
                    ++switches;
                }
            }
            // A lower bound of 192, twelve switches for each of sixteen outputs. Without it the
            // loop would pass even if no address had matched.
            QVERIFY(switches >= 16 * 12);
        }
    }

    // Creation order, whatever the names; a renamed processor keeps its place.
    void devicesInTheProjectsOrder()
    {
        // The names are chosen so that sorting would show: alphabetically Alpha would come first
        // and Yankee last, while creation order puts Yankee first.
        QelProject project;
        AddProcessor(project, "Zephan 616", "Zulu");
        AddProcessor(project, "Zephan 616", "Alpha");
        AddProcessor(project, "CIRROX 816", "Mike");
        project.processorNames[0] = "Yankee";
        // A rename has to touch both places. processorNames sets the order and processors holds
        // the settings by name; a listed name without settings is skipped by the writer.
        project.processors.insert("Yankee", project.processors.take("Zulu"));
        const Document doc = Write(project);
        QVERIFY2(doc.read, qPrintable(doc.error));
        QStringList names;
        for (const Device &d : doc.devices)
            names << d.groupName;
        QCOMPARE(names, (QStringList{"Yankee", "Alpha", "Mike"}));
    }

    // Labels and names with markup characters are escaped by the writer and
    // read back as they were.
    void textsReadBackUnchanged()
    {
        // Holds the five characters XML reserves. The type is appended to it for each processor,
        // since the project finds its processors by name.
        const QString name = "Rack <A> & \"B\" 'C'";
        // The sequence "]]>" may not appear literally in XML text, so the ">" in it has to be
        // escaped as well.
        const QString label = "Fill <L> & \"R\" 'x' ]]>";
        QelProject project;
        for (const QString &type : {QString("CIRROX 816"), QString("Zephan 616"), QString("KOL 64")}) {
            QelDeviceConfigurationSettings *c = AddProcessor(project, type, name + type);
            c->getOutputProcessing()->GetChannelAt(2)->getChannelSettings()->setLabel(label);
            // Zephan and KOL have no steering rows, so the array name is set just where row 0
            // exists.
            if (c->getBeamControlListSize() > 0)
                c->GetBeamItemAtRow(0)->setArrayName(label);
        }
        const Document doc = Write(project);
        QVERIFY2(doc.read, qPrintable(doc.error));
        // Checks the raw bytes, as the parsed text is meant to contain "<A>" again.
        QVERIFY(!doc.raw.contains("<A>"));
        QCOMPARE(doc.devices.size(), 3);
        QCOMPARE(doc.devices[0].groupName, name + "CIRROX 816");
        // Key 2 is output 3. In list A the label stands under /device/output, while the other
        // output points tested here stand under /processing/output.
        QCOMPARE(ValueAt(doc.devices[0].points, "/device/output/3/name"), label);
        QCOMPARE(ValueAt(doc.devices[0].points, "/processing/beam_control_array/1/name"), label);
        QCOMPARE(doc.devices[1].deviceName, name + "Zephan 616");
        QCOMPARE(ValueAt(doc.devices[1].points, "Output 3 Label"), label);
        QCOMPARE(ValueAt(doc.devices[2].points, "Output 3 Label"), label);
    }

    // The five maps are the live link's, key for key, with the Part's sizes
    // and codes; "All Pass" is only the link's.
    void mapsAreTheLiveLinks()
    {
        // One parser is kept for the whole test, because its maps are filled by the save and
        // looked at afterwards.
        QelPathexXMLParser parser;
        QVERIFY(parser.HighPassFilterMap().isEmpty() && parser.DelayIntegrationMap().isEmpty());
        QelProject project;
        // The project is empty on purpose: the maps are filled by the save itself, not on meeting
        // a device that needs them.
        QVERIFY(parser.SaveXMLFile(project, Path()));
        const QelControlPointMap *link = QelControlPointMap::GetControlPointMap();
        QCOMPARE(parser.HighPassFilterMap(), link->highPassFilterMap);
        QCOMPARE(parser.LowPassFilterMap(), link->lowPassFilterMap);
        QCOMPARE(parser.ShapingSlopeMap(), link->shapingSlopeMap);
        QCOMPARE(parser.DelayTypeMap(), link->delayTypeMap);
        // A copy, since take() removes the entry. It checks that the link's code for "All Pass" is
        // 0 and leaves the entries the writer should share.
        QMap<QString, int> presets = link->delayIntegrationMap;
        QCOMPARE(presets.take("All Pass"), 0);
        QCOMPARE(parser.DelayIntegrationMap(), presets);

        QCOMPARE(parser.HighPassFilterMap(), HighPassCodes());
        QCOMPARE(parser.LowPassFilterMap(), LowPassCodes());
        QCOMPARE(parser.ShapingSlopeMap(), SlopeCodes());
        QCOMPARE(parser.DelayTypeMap(), DelayUnitCodes());
        const QMap<QString, int> &di = parser.DelayIntegrationMap();
        QCOMPARE(di.size(), 146);
        QCOMPARE(di.value("OFF"), 1);
        QSet<int> codes;
        for (auto it = di.cbegin(); it != di.cend(); ++it) {
            if (it.key() == "OFF")
                continue;
            // The codes 2 to 152 are 151 numbers, and the gap from 114 to 119 takes away six,
            // leaving 145.
            QVERIFY2(it.value() >= 2 && it.value() <= 152 && (it.value() < 114 || it.value() > 119),
                     qPrintable(it.key()));
            QVERIFY2(it.key().endsWith(" pc125") || it.key().endsWith(" pc100") || it.key().endsWith(" pc63"),
                     qPrintable(it.key()));
            codes.insert(it.value());
        }
        // As many distinct codes as presets and as codes allowed: each allowed code is used
        // exactly once, with no duplicate and no hole besides the known gap.
        QCOMPARE(codes.size(), 145);

        // Texts no map knows, and the lookups' exactness.
        QCOMPARE(parser.GetDelayIntegrationIndex("All Pass"), 0);
        // Lookups are exact in letter case: "OFF" gives 1, "off" gives 0. The answer 0 does not by
        // itself tell an unknown text from a real code 0, as with the delay units, where 0 is
        // milliseconds.
        QCOMPARE(parser.GetDelayIntegrationIndex("off"), 0);
        QCOMPARE(parser.GetHighPassFilterIndex("Elliptical"), 12);
        QCOMPARE(parser.GetLowPassFilterIndex("Elliptical"), 0);
        QCOMPARE(parser.GetShapeSlopeIndex("7 dB/oct"), 0);
        QCOMPARE(parser.GetDelayTypeIndex("samples (48kHz)"), 0);
        QCOMPARE(parser.GetDelayTypeIndex("Feet"), 0);

        // Each Create empties its map before filling it.
        parser.CreateHighPassFilterMap();
        parser.CreateDelayIntegrationMap();
        QCOMPARE(parser.HighPassFilterMap().size(), 9);
        QCOMPARE(parser.DelayIntegrationMap().size(), 146);
    }

    // A unit the file cannot state goes in milliseconds: 48 kHz samples in
    // lists A and B (code 0 is milliseconds), every unit but milliseconds in
    // list C, which writes none.
    void unstatedUnitsAsMilliseconds_data()
    {
        // The last column stays empty for list C, which writes no unit code; the test does not
        // compare it there.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<float>("delay");
        QTest::addColumn<QString>("delayAddress");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("code");
        // 480 x 0.02083333 ms, 10 x 0.88811 ms, 3 x 41 ms.
        QTest::newRow("48 kHz in A") << "CIRROX 816" << "samples (48kHz)" << 480.0f << "/processing/output/1/delay"
                                     << "10" << "0";
        QTest::newRow("48 kHz in B") << "Zephan 616 AES" << "samples (48kHz)" << 480.0f << "Output 1 Delay"
                                     << "10ms" << "0";
        // 96 kHz samples have a code of their own, 6, so the count of 480 is written unconverted.
        QTest::newRow("96 kHz kept in A") << "CIRROX 816" << "samples (96kHz)" << 480.0f
                                          << "/processing/output/1/delay" << "480" << "6";
        // List C spells the address "delay" with a small d where list B has "Delay". Addresses are
        // compared exactly, so the two cannot share one text.
        QTest::newRow("feet in C") << "Orbel 616" << "feet" << 10.0f << "Output 1 delay" << "8.8811ms" << "";
        QTest::newRow("48 kHz in C") << "KOL 32" << "samples (48kHz)" << 480.0f << "Output 1 delay" << "10ms" << "";
        // A frame at 24 per second counts as a whole 41 ms in the conversion, so three frames give
        // 123 and not 125.
        QTest::newRow("frames in C") << "Orbel 408" << "frames (24fps)" << 3.0f << "Output 1 delay" << "123ms" << "";
        QTest::newRow("milliseconds in C") << "KOL 96" << "milliseconds" << 12.5f << "Output 1 delay" << "12.5ms"
                                           << "";
    }
    void unstatedUnitsAsMilliseconds()
    {
        QFETCH(QString, type);
        QFETCH(QString, unit);
        QFETCH(float, delay);
        QFETCH(QString, delayAddress);
        QFETCH(QString, written);
        QFETCH(QString, code);
        QelProject project;
        QelDeviceConfigurationSettings *c = AddProcessor(project, type, "P");
        QelChannelSettingsItem *s = c->getOutputProcessing()->GetChannelAt(0)->getChannelSettings();
        s->setDelay(delay);
        s->setdelayTimeUnit(unit);
        const Document doc = Write(project);
        QVERIFY2(doc.read, qPrintable(doc.error));
        const Points &points = doc.devices.value(0).points;
        QCOMPARE(ValueAt(points, delayAddress), written);
        if (RowFor(type).list == List::A)
            QCOMPARE(ValueAt(points, "/processing/output/1/delay_type"), code);
        else if (RowFor(type).list == List::B)
            QCOMPARE(ValueAt(points, "Output 1 Delay Type"), code);
        // The stored delay and unit stay as they were.
        QCOMPARE(s->getDelay(), delay);
        // The conversion is for the file alone. Were it stored back, a second save would start
        // from the converted number and the project would change by being written.
        QCOMPARE(s->getdelayTimeUnit(), unit);
    }

    // Lists shorter than what the file writes: what exists is written, in
    // its place, and the processor's lacks are logged once at level 0.
    void shortListsWriteWhatExists()
    {
        // One processor of each list gets the same short lists on its second output, so the same
        // gap can be compared across the three vocabularies.
        QelProject project;
        QelDeviceConfigurationSettings *cirrox = AddProcessor(project, "CIRROX 816", "Short A");
        QelDeviceConfigurationSettings *zephan = AddProcessor(project, "Zephan 616", "Short B");
        QelDeviceConfigurationSettings *kol = AddProcessor(project, "KOL 64", "Short C");
        for (QelDeviceConfigurationSettings *c : {cirrox, zephan, kol}) {
            QelOutputChannel *o = c->getOutputProcessing()->GetChannelAt(1);
            QelProcessorParametricSettings *p = o->getParametricSettings();
            // Entry 0 belongs to band 1 and the flag is inverted when written: {true, false}
            // becomes band_bypass "false" for band 1 and "true" for band 2.
            p->setEnableList({true, false});
            p->setFrequencyList({100.0f});
            p->setGainList({});
            o->getShapingSettings()->setGainList({1.5f});
            o->getShapingSettings()->setSlopeList({});
            // Here the numbering differs from the parametric bands: band n takes entry n, and
            // entry 0 is not a numbered band. With three entries, band 2 reads the false in entry
            // 2 and is bypassed, and band 3 has no entry, so its point is left out.
            o->getDelayIntSettings()->setIsEnabled({true, true, false});
            o->getDelayIntSettings()->setQNode({});
        }
        std::vector<QelMidBeamControlItem *> rows = cirrox->getBeamControlList();
        // The vector holds pointers that the processor owns. Resizing drops two of them from this
        // list without destroying anything; that happens in the setter, after which the dropped
        // rows must not be touched.
        rows.resize(2); // the setter destroys the rows left out
        cirrox->setBeamControlList(rows);

        log.mark();
        bool saved = false;
        const Document doc = Write(project, &saved);
        QVERIFY(saved);
        QVERIFY2(doc.read, qPrintable(doc.error));
        QCOMPARE(doc.devices.size(), 3);

        const Points &a = doc.devices[0].points;
        QCOMPARE(ValueAt(a, "/processing/output/2/eq/1/band_bypass"), QString("false"));
        QCOMPARE(ValueAt(a, "/processing/output/2/eq/2/band_bypass"), QString("true"));
        QCOMPARE(ValueAt(a, "/processing/output/2/eq/1/frequency"), QString("100"));
        // Band 2 has an enable flag but no frequency. What is missing is judged list by list, so a
        // band can be written in part, and no default value is filled in.
        QVERIFY(ValueAt(a, "/processing/output/2/eq/2/frequency").startsWith("<no "));
        QVERIFY(ValueAt(a, "/processing/output/2/eq/1/gain").startsWith("<no "));
        QCOMPARE(ValueAt(a, "/processing/output/2/ystrel/1/gain"), QString("1.5"));
        QVERIFY(ValueAt(a, "/processing/output/2/ystrel/2/gain").startsWith("<no "));
        QVERIFY(ValueAt(a, "/processing/output/2/ystrel/1/slope").startsWith("<no "));
        QCOMPARE(ValueAt(a, "/processing/output/2/delay_integration/2/band_bypass"), QString("true"));
        QVERIFY(ValueAt(a, "/processing/output/2/delay_integration/3/band_bypass").startsWith("<no "));
        QVERIFY(ValueAt(a, "/processing/beam_control_array/3/name").startsWith("<no "));
        QCOMPARE(ValueAt(a, "/processing/beam_control_array/2/name"), QString("Array 2"));
        // The other outputs are whole.
        QCOMPARE(ValueAt(a, "/processing/output/3/eq/10/gain"), QString("0"));
        // With two steering rows left the list simply ends at the last point of row 2; no
        // placeholders follow for rows 3 and 4.
        QCOMPARE(a.last().first, QString("/processing/beam_control_array/2/beam_angle"));

        QCOMPARE(ValueAt(doc.devices[1].points, "Output 2 EQ 1 Ystrel Gain"), QString("1.5"));
        QVERIFY(ValueAt(doc.devices[1].points, "Output 2 EQ 1 Ystrel Slope").startsWith("<no "));
        QCOMPARE(ValueAt(doc.devices[1].points, "Output 2 EQ 2 AllPass Bypass"), QString("true"));
        // The all-pass bandwidth comes from the list emptied by setQNode, so its points are gone
        // while the bypass points next to them remain.
        QVERIFY(ValueAt(doc.devices[1].points, "Output 2 EQ 1 AllPass Bandwidth").startsWith("<no "));
        // List C says "Quorvel" where list B says "Ystrel" for the same shaping gain.
        QCOMPARE(ValueAt(doc.devices[2].points, "Output 2 EQ 1 Quorvel Gain"), QString("1.5"));
        QVERIFY(ValueAt(doc.devices[2].points, "Output 2 EQ 2 Quorvel Gain").startsWith("<no "));

        const QStringList lacks = log.messages().filter("lacks entries of");
        // Several lists are short in each processor, yet there is one line for each: the writer
        // gathers what is lacking and logs it once, in the order of the devices.
        QCOMPARE(lacks.size(), 3);
        QVERIFY2(lacks[0].startsWith("Warning: processor 'Short A' (CIRROX 816) lacks entries of: "),
                 qPrintable(lacks[0]));
        QVERIFY(lacks[0].contains("Varsk steering rows"));
        QVERIFY(lacks[0].contains("parametric gain list"));
        QVERIFY(lacks[2].contains("shaping gain list"));
    }

    // A listed name without configuration and an output without its channel:
    // the rest is written, each logged.
    void unknownNameAndMissingChannel()
    {
        QelProject project;
        AddProcessor(project, "Zephan 616", "First");
        // Placed between two real processors, so the test also shows that the writer goes on after
        // a name it cannot resolve.
        project.processorNames.append("Ghost");
        QelDeviceConfigurationSettings *gaps = AddProcessor(project, "Orbel 616", "Gaps");
        std::map<int, QelOutputChannel *> channels = gaps->getOutputProcessing()->getChannelList();
        // Erasing a key from the map does not move the others: key 2 stays output 3, where a
        // packed list would have renumbered it as 2.
        channels.erase(1); // the setter destroys the output left out
        gaps->getOutputProcessing()->setChannelList(channels);

        log.mark();
        bool saved = false;
        const Document doc = Write(project, &saved);
        // Gaps in the project are logged and do not count as a failed save.
        QVERIFY(saved);
        QVERIFY2(doc.read, qPrintable(doc.error));
        // Three names are listed and two devices written; the name without settings leaves no
        // empty Device behind.
        QCOMPARE(doc.devices.size(), 2);
        QCOMPARE(doc.devices[0].groupName, QString("First"));
        QCOMPARE(doc.devices[1].groupName, QString("Gaps"));
        // Output 2 is gone; the outputs before and after keep their numbers.
        QCOMPARE(ValueAt(doc.devices[1].points, "Output 1 Label"), QString("Output Channel 1"));
        QVERIFY(ValueAt(doc.devices[1].points, "Output 2 Label").startsWith("<no "));
        QCOMPARE(ValueAt(doc.devices[1].points, "Output 3 Label"), QString("Output Channel 3"));
        const QStringList lines = log.messages();
        QCOMPARE(lines.filter("Error: processor 'Ghost' has no configuration").size(), 1);
        QCOMPARE(lines.filter("processor 'Gaps' (Orbel 616) lacks entries of: outputs numbered without gaps").size(),
                 1);
    }

    void unopenableFileFails()
    {
        QelProject project;
        AddProcessor(project, "Zephan 616", "P");
        QString error;
        QelPathexXMLParser parser;
        QVERIFY(!parser.SaveXMLFile(project, dir.filePath("missing/folder/patheximport.xml"), &error));
        QVERIFY2(error.startsWith("Error: Cannot write "), qPrintable(error));
        // The writer does not create missing parent folders, not even on the way to failing.
        QVERIFY(!QFileInfo::exists(dir.filePath("missing")));
    }

    // A write that stops part-way (a file-size limit below the document's
    // size) fails and leaves the previous file as it was, with no temporary
    // file beside it.
    void failedWriteKeepsThePreviousFile()
    {
        const QString path = Path("kept.xml");
        {
            // The inner scope closes the file before the save, so "previous" is on disk by then.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("previous");
        }
        // Four processors give 4 x 1860 = 7440 points. Tags, line breaks and indentation alone
        // take 68 bytes a point, about 500 kB, so the 64 KiB limit is certain to cut the write
        // short.
        QelProject project;
        for (int i = 0; i < 4; ++i)
            AddProcessor(project, "CIRROX 816", QString("P%1").arg(i));

        rlimit before{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &before) == 0);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write call fail with an error that the writer can report.
        auto *oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before;
        // Lowers just the soft limit. The hard limit stays as it was, since an unprivileged
        // process could not raise it again.
        small.rlim_cur = rlim_t(64 * 1024);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        QString error;
        const bool saved = QelPathexXMLParser().SaveXMLFile(project, path, &error);
        // Limit and handler are restored before any check. QVERIFY returns on failure, and the
        // limit would then stay in force for everything the process writes later, the log
        // included.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!saved);
        QVERIFY(!error.isEmpty());
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("previous"));
        // The pattern also finds a temporary file named after the target with something added, and
        // QDir::Hidden includes dot files, so exactly one match means nothing was left behind.
        QCOMPARE(QDir(dir.path()).entryList({"kept.xml*"}, QDir::Files | QDir::Hidden), QStringList{"kept.xml"});
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestPathexWriter)
#include "tst_pathex_writer.moc"
