// Reading the processor part of the project file back into a project: every
// type restored, type mapping and refusals answered through the message hook,
// create-or-overwrite, the conversions, band runs, the processor-wide values
// of the last output, snapshots, damaged and missing parts, and the two
// element lookups agreeing.
#include "DeviceConfigurationFileFixture.h"
#include "DeviceConfigurationPartEdit.h"
#include "ProcessorConfigDump.h"
#include "../SpeakerData/LogTail.h"

#include "Application/QelConstants.h"
#include "MainWindow/QelMessageBox.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelProcessorFilterNames.h"
#include "Processor/QelProcessorSettingsInit.h"
#include "Processor/QelProcessorShapingSettings.h"
#include "Processor/QelProcessorSnapShot.h"
#include "Project/QelProjectSettings.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace DeviceConfigurationFile;
using namespace DeviceConfigurationPartEdit;
using ProcessorConfigDump::Configuration;
using ProcessorConfigDump::DifferingFields;

namespace {

constexpr int DEVELOPMENT = 0;
constexpr int IN_HOUSE = 1;
constexpr int PUBLIC = 2;

} // namespace

class TestDeviceConfigurationReader : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    LogTail log;
    QList<QelShownMessage> shown;

    QString Path() const { return dir.filePath("deviceconfiguration.xml"); }

    bool Write(QelProject &project) { return QelDeviceConfigurationXMLParser().SaveXMLFile(project, Path()); }

    bool Read(QelProject &project, int mode = DEVELOPMENT,
              QelDeviceConfigurationXMLParser::ElementLookup lookup = QelDeviceConfigurationXMLParser::ElementLookup::Indexed)
    {
        project.projectSettings->applicationMode = mode;
        return QelDeviceConfigurationXMLParser(lookup).ReadXMLData(project, Path());
    }

    QStringList ShownTexts() const
    {
        QStringList l;
        for (const QelShownMessage &m : shown)
            l << m.text;
        return l;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        log.open();
        QelMessageBox::SetHook([this](const QelShownMessage &m) {
            shown << m;
            return QMessageBox::Ok;
        });
    }
    void cleanupTestCase() { QelMessageBox::SetHook({}); }
    void init()
    {
        shown.clear();
        QFile::remove(Path());
        log.mark();
    }

    void everyTypeReadsBack_data()
    {
        QTest::addColumn<QString>("type");
        for (const QString &type : QelConst::PROCESSOR_TYPES)
            QTest::newRow(qPrintable(type)) << type;
    }

    // Every stored value of the processor and of its snapshots comes back.
    void everyTypeReadsBack()
    {
        QFETCH(QString, type);
        QelProject source;
        QelDeviceConfigurationSettings *c = Add(source, type, "Rack A");
        Scramble(c, TypeTable().value(type));
        AddSnapshot(c, c, 1, "Factory & more");
        c->getOutputProcessing()->GetChannelAt(0)->getChannelSettings()->setGain(9.5f);
        AddSnapshot(c, c, 2, "Snapshot 2");
        QVERIFY(Write(source));

        {
            QelProject target;
            QVERIFY(Read(target));
            QCOMPARE(target.processorNames, QStringList{"Rack A"});
            const QelDeviceConfigurationSettings *read = target.GetProcessorByName("Rack A");
            QVERIFY(read);
            QCOMPARE(DifferingFields(Configuration(read), Configuration(c)), QStringList());
            QCOMPARE(int(read->getSnapShotLibrarySize()), 2);
            for (int row = 0; row < 2; ++row) {
                const QelProcessorSnapShot *got = read->GetSnapShotAtRow(row);
                const QelProcessorSnapShot *want = c->GetSnapShotAtRow(row);
                QCOMPARE(got->getId(), want->getId());
                QCOMPARE(got->getName(), want->getName());
                QCOMPARE(got->getDescription(), want->getDescription());
                QCOMPARE(DifferingFields(Configuration(got->getDcSettings()), Configuration(want->getDcSettings())),
                         QStringList());
            }
        }
        QVERIFY(shown.isEmpty());
    }

    void linearLookupReadsTheSame_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("Orbel") << "Orbel 616 AES";
        QTest::newRow("KOL") << "KOL 96";
    }

    // The measure the benchmark compares against fills the same values.
    void linearLookupReadsTheSame()
    {
        QFETCH(QString, type);
        QelProject source;
        Scramble(Add(source, type, "Rack"), TypeTable().value(type));
        QVERIFY(Write(source));
        QelProject indexed, linear;
        QVERIFY(Read(indexed));
        QVERIFY(Read(linear, DEVELOPMENT, QelDeviceConfigurationXMLParser::ElementLookup::Linear));
        QCOMPARE(Configuration(linear.GetProcessorByName("Rack")), Configuration(indexed.GetProcessorByName("Rack")));
        QCOMPARE(DifferingFields(Configuration(indexed.GetProcessorByName("Rack")),
                                 Configuration(source.GetProcessorByName("Rack"))),
                 QStringList());
    }

    void missingPartIsLoggedOnly()
    {
        QelProject project;
        QVERIFY(!Read(project));
        QVERIFY(project.processorNames.isEmpty() && project.processors.isEmpty());
        const QStringList lines = log.messages();
        QCOMPARE(lines.filter("Error: Cannot read file").size(), 1);
        QVERIFY(shown.isEmpty());
    }

    // A part that exists but is damaged is named in a warning before the open goes on.
    void damagedPartIsShown()
    {
        QFile file(Path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?>\n<DEVICECONFIGURATION><SignalProcessor><DeviceName>A</DeviceName>");
        file.close();
        QelProject project;
        QVERIFY(!Read(project));
        QVERIFY(project.processorNames.isEmpty());
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, QEL_MESSAGE_WARNING);
        QVERIFY2(shown[0].text.contains("\"deviceconfiguration.xml\""), qPrintable(shown[0].text));
        QCOMPARE(log.messages().filter("Error: Cannot read file").size(), 1);
    }

    void olderTypeTexts_data()
    {
        QTest::addColumn<QString>("inFile");
        QTest::addColumn<QString>("type");
        QTest::newRow("Cirrox 816") << "Cirrox 816" << "CIRROX 816";
        QTest::newRow("Cirrox 816 AES") << "Cirrox 816 AES" << "CIRROX 816 AES";
        QTest::newRow("Cirrox 408") << "Cirrox 408" << "CIRROX 408";
        QTest::newRow("KOL32") << "KOL32" << "KOL 32";
        QTest::newRow("KOL64") << "KOL64" << "KOL 64";
        QTest::newRow("KOL96") << "KOL96" << "KOL 96";
    }

    // Processor and snapshot elements alike: the snapshot finds its processor.
    void olderTypeTexts()
    {
        QFETCH(QString, inFile);
        QFETCH(QString, type);
        QelProject source;
        QelDeviceConfigurationSettings *c = Add(source, type, "Main");
        c->getOutputProcessing()->GetChannelAt(2)->getChannelSettings()->setGain(-7.0f);
        AddSnapshot(c, c, 4, "Older");
        QVERIFY(Write(source));
        Part part(Path());
        QVERIFY(part.Load());
        Part::Set(part.Element("SignalProcessor", 0), "DeviceType", inFile);
        Part::Set(part.Element("SNAPSHOT", 0), "DeviceType", inFile);
        QVERIFY(part.Store());

        QelProject target;
        QVERIFY(Read(target));
        const QelDeviceConfigurationSettings *read = target.GetProcessorByName("Main");
        QVERIFY(read);
        QCOMPARE(read->getDeviceType(), type);
        QCOMPARE(read->getOutputProcessing()->GetChannelAt(2)->getChannelSettings()->getGain(), -7.0f);
        QCOMPARE(int(read->getSnapShotLibrarySize()), 1);
        QCOMPARE(read->GetSnapShotAtRow(0)->getDcSettings()->getDeviceType(), type);
        QCOMPARE(read->GetSnapShotAtRow(0)->getId(), 4);
        QVERIFY(shown.isEmpty());
    }

    void developmentOnlyTypesRefused_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("inFile");
        QTest::newRow("public") << PUBLIC << "KOL 32";
        QTest::newRow("in-house") << IN_HOUSE << "KOL 32";
        QTest::newRow("compact name, public") << PUBLIC << "KOL32";
    }

    // Refused after the mapping, once, with its snapshots; the rest loads.
    void developmentOnlyTypesRefused()
    {
        QFETCH(int, mode);
        QFETCH(QString, inFile);
        QelProject source;
        QelDeviceConfigurationSettings *kol = Add(source, "KOL 32", "Column");
        Add(source, "Zephan 616", "Main");
        AddSnapshot(kol, kol, 1, "One");
        AddSnapshot(kol, kol, 2, "Two");
        QVERIFY(Write(source));
        Part part(Path());
        QVERIFY(part.Load());
        Part::Set(part.Element("SignalProcessor", 0), "DeviceType", inFile);
        QVERIFY(part.Store());

        QelProject target;
        QVERIFY(Read(target, mode));
        QCOMPARE(ShownTexts(), QStringList{"Unsupported processor type 'KOL 32' cannot be loaded"});
        QCOMPARE(shown[0].kind, QEL_MESSAGE_WARNING);
        QCOMPARE(shown[0].title, QString("WARNING"));
        QCOMPARE(target.processorNames, QStringList{"Main"});
        QVERIFY(!target.GetProcessorByName("Column"));
    }

    // Each refusal of the project's creation is shown and its element skipped.
    void refusedCreationsAreShown()
    {
        QelProject source;
        Add(source, "Zephan 616", "A");
        Add(source, "Zephan 616", "B");
        Add(source, "Zephan 616", "C");
        Add(source, "CIRROX 408", "Good");
        QVERIFY(Write(source));
        Part part(Path());
        QVERIFY(part.Load());
        Part::Set(part.Element("SignalProcessor", 0), "DeviceName", "   ");
        Part::Set(part.Element("SignalProcessor", 1), "DeviceName", "Orbel 408");
        Part::Set(part.Element("SignalProcessor", 2), "DeviceType", "Zephan 999");
        QVERIFY(part.Store());

        QelProject target;
        QVERIFY(Read(target));
        QCOMPARE(ShownTexts(), (QStringList{"Processor Name cannot be empty",
                                            "Processor name cannot be identical to processor type",
                                            "Processor not found"}));
        QCOMPARE(target.processorNames, QStringList{"Good"});
    }

    void createProcessorChecksInOrder_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty name first") << "Unknown" << "" << "Processor Name cannot be empty";
        QTest::newRow("taken before type name") << "Unknown" << "Taken" << "Processor with name Taken already exists";
        QTest::newRow("type name before unknown type") << "Unknown" << "KOL 64"
                                                       << "Processor name cannot be identical to processor type";
        QTest::newRow("untrimmed name is no type") << "Zephan 616" << "KOL 64 " << "";
        QTest::newRow("unknown type") << "zephan 616" << "New" << "Processor not found";
        QTest::newRow("created") << "Orbel 616 AES" << "New" << "";
    }

    void createProcessorChecksInOrder()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QelProject project;
        QVERIFY(project.CreateProcessor("Zephan 616", "Taken"));
        const bool created = project.CreateProcessor(type, name);
        QCOMPARE(created, message.isEmpty());
        QCOMPARE(ShownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(project.processorNames, created ? (QStringList{"Taken", name}) : QStringList{"Taken"});
        QCOMPARE(project.processors.size(), project.processorNames.size());
        if (created) {
            QCOMPARE(project.GetProcessorByName(name)->getDeviceType(), type);
            QCOMPARE(project.GetProcessorByName(name)->getDeviceName(), name);
        }
        QScopedPointer<QelDeviceConfigurationSettings> loose(project.GetDeviceObject("KOL 96", "Loose"));
        QVERIFY(loose && !project.GetProcessorByName("Loose"));
        QVERIFY(!project.GetDeviceObject("KOL96", "Loose"));
    }

    // Names are trimmed for processors and snapshots alike.
    void trimmedNames()
    {
        QelProject source;
        QelDeviceConfigurationSettings *c = Add(source, "CIRROX 816", "Main");
        AddSnapshot(c, c, 3, "Three");
        QVERIFY(Write(source));
        Part part(Path());
        QVERIFY(part.Load());
        Part::Set(part.Element("SignalProcessor", 0), "DeviceName", " Main ");
        Part::Set(part.Element("SignalProcessor", 0), "DeviceType", "\tCIRROX 816 ");
        Part::Set(part.Element("SNAPSHOT", 0), "DeviceName", " Main ");
        QVERIFY(part.Store());
        QelProject target;
        QVERIFY(Read(target));
        QCOMPARE(target.processorNames, QStringList{"Main"});
        QCOMPARE(int(target.GetProcessorByName("Main")->getSnapShotLibrarySize()), 1);
    }

    // The second element of a name updates the first's processor, which keeps
    // its type, layer and snapshots; its own type chooses only the groups read.
    void secondElementOverwritesValues()
    {
        QelProject source;
        Add(source, "Zephan 616", "Main");
        QVERIFY(Write(source));
        QelProject target;
        QVERIFY(Read(target));
        QelDeviceConfigurationSettings *main = target.GetProcessorByName("Main");
        main->setDeviceLayer("Stage");
        AddSnapshot(main, main, 1, "Kept");
        main->GetArrayItemAtRow(0)->setArrayName("Own row");

        QelProject other;
        QelDeviceConfigurationSettings *c = Add(other, "CIRROX 816", "Main");
        c->getOutputProcessing()->GetChannelAt(0)->getChannelSettings()->setGain(3.5f);
        c->getOutputProcessing()->GetChannelAt(0)->getChannelSettings()->setHighPassMethod("Elliptical");
        c->GetBeamItemAtRow(0)->setArrayName("From Cirrox");
        QVERIFY(Write(other));
        Part part(Path());
        QVERIFY(part.Load());
        QDomElement e = part.Element("SignalProcessor", 0);
        Part::Set(e, "ZephanArray1_Name", "Not read");
        Part::Set(e, "Output1_AllPassFrequency1", "777");
        QVERIFY(part.Store());
        QVERIFY(Read(target));

        QCOMPARE(target.processorNames, QStringList{"Main"});
        QCOMPARE(main->getDeviceType(), QString("Zephan 616"));
        QCOMPARE(main->getDeviceLayer(), QString("Stage"));
        QCOMPARE(int(main->getSnapShotLibrarySize()), 1);
        const QelOutputChannel *o = main->getOutputProcessing()->GetChannelAt(0);
        QCOMPARE(o->getChannelSettings()->getGain(), 3.5f);
        QCOMPARE(o->getChannelSettings()->getHighPassMethod(), QString("Elliptical"));
        QCOMPARE(main->GetBeamItemAtRow(0)->getArrayName(), QString("From Cirrox"));
        QCOMPARE(main->GetArrayItemAtRow(0)->getArrayName(), QString("Own row"));
        QCOMPARE(o->getAllPassSettings()->getFrequency()[0], 32.0f);
    }

    void conversions_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // A flag is "1" or "0" (spaces aside); any other word is refused and the
        // record's value (a normal polarity, not muted) kept.
        QTest::newRow("flag true") << "_Polarity" << "true" << "polarity" << "1";
        QTest::newRow("flag nan") << "_Polarity" << "nan" << "polarity" << "1";
        QTest::newRow("flag zero") << "_Polarity" << "0" << "polarity" << "0";
        QTest::newRow("flag padded") << "_Muted" << " 1" << "muted" << "1";
        QTest::newRow("flag one") << "_Muted" << "1" << "muted" << "1";
        QTest::newRow("number text") << "_Gain" << "abc" << "gain" << "0";
        QTest::newRow("number exponent") << "_Gain" << "-1.5e1" << "gain" << "-15";
        QTest::newRow("number comma") << "_Delay" << "2,5" << "delay" << "0";
        QTest::newRow("text untrimmed") << "_DelayUnit" << " feet " << "delayUnit" << " feet ";
        // A value missing from the record keeps the default of the record the
        // read creates (0 would be refused by the next read).
        QTest::newRow("missing text") << "_Label" << QString() << "label" << "Output Channel 2";
        QTest::newRow("missing number") << "_HighPassFrequency" << QString() << "highPassFrequency" << "40";
        QTest::newRow("missing flag") << "_Polarity" << QString() << "polarity" << "1";
        QTest::newRow("empty number") << "_LowPassFrequency" << "" << "lowPassFrequency" << "160";
    }

    // "1" is true and "0" false; numbers in the C locale, else 0; texts as they
    // stand; a missing element, or a number without text, keeps the default.
    void conversions()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QelProject source;
        Add(source, "CIRROX 408", "Main");
        QVERIFY(Write(source));
        Part part(Path());
        QVERIFY(part.Load());
        if (text.isNull())
            Part::Remove(part.Element("SignalProcessor", 0), "Output2" + key);
        else
            Part::Set(part.Element("SignalProcessor", 0), "Output2" + key, text);
        QVERIFY(part.Store());
        QelProject target;
        QVERIFY(Read(target));
        const QStringList dump = Configuration(target.GetProcessorByName("Main"));
        QVERIFY2(dump.contains("output1." + field + "=" + value), qPrintable(dump.filter("output1." + field).join(';')));
    }

    // A filter type or slope the processor model does not offer (a damaged
    // or hand-edited part) is refused and counted: the record keeps its own,
    // where the response stages would have taken it for another filter.
    void unknownFilterNamesAreRefused_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("kept");
        QTest::newRow("high pass Bogus") << "CIRROX 408" << "_HighPassFilter" << "Bogus" << "highPassMethod"
                                         << "2nd Order";
        QTest::newRow("high pass in another case") << "CIRROX 816" << "_HighPassFilter" << "elliptical"
                                                   << "highPassMethod" << "2nd Order";
        QTest::newRow("low pass Bogus") << "KOL 64" << "_LowPassFilter" << "Bogus" << "lowPassMethod" << "Low Pass";
        QTest::newRow("low pass the Zephan does not offer")
            << "Zephan 616" << "_LowPassFilter" << "Butterworth 48 dB/oct" << "lowPassMethod" << "Low Pass";
        QTest::newRow("low pass the Orbel does not offer")
            << "Orbel 616" << "_LowPassFilter" << "Butterworth 12 dB/oct" << "lowPassMethod" << "Low Pass";
        QTest::newRow("slope Bogus") << "CIRROX 408" << "_YstrelSlope1" << "Bogus" << "shaping.slope"
                                     << "12 dB/oct,12 dB/oct,12 dB/oct,12 dB/oct";
        QTest::newRow("slope beyond the last corners'")
            << "CIRROX 816" << "_YstrelSlope4" << "48 dB/oct" << "shaping.slope"
            << "12 dB/oct,12 dB/oct,12 dB/oct,12 dB/oct";
        QTest::newRow("slope the Zephan does not offer")
            << "Zephan 616 AES" << "_YstrelSlope3" << "30 dB/oct" << "shaping.slope"
            << "12 dB/oct,12 dB/oct,12 dB/oct,12 dB/oct";
    }
    void unknownFilterNamesAreRefused()
    {
        QFETCH(QString, type);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(QString, kept);
        QelProject source;
        Add(source, type, "Main");
        QVERIFY(Write(source));
        Part part(Path());
        QVERIFY(part.Load());
        Part::Set(part.Element("SignalProcessor", 0), "Output2" + key, text);
        QVERIFY(part.Store());
        QelProject target;
        QelDeviceConfigurationXMLParser parser;
        target.projectSettings->applicationMode = DEVELOPMENT;
        QVERIFY(parser.ReadXMLData(target, Path()));
        QCOMPARE(parser.RefusedValues(), 1);
        QCOMPARE(parser.MissingValues(), 0);
        const QStringList dump = Configuration(target.GetProcessorByName("Main"));
        const QString want = "output1." + field + "=" + kept;
        QVERIFY2(dump.contains(want), qPrintable(dump.filter("output1." + field).join(';')));
    }

    // Each name the model offers reads back as written, on every corner and
    // filter of the types that carry them.
    void everyOfferedNameReadsBack_data() { everyTypeReadsBack_data(); }
    void everyOfferedNameReadsBack()
    {
        QFETCH(QString, type);
        const QStringList high = QelProcessorFilterNames::HighPassNames(type);
        const QStringList low = QelProcessorFilterNames::LowPassNames(type);
        QVERIFY(!low.isEmpty());
        QelProject source;
        QelDeviceConfigurationSettings *c = Add(source, type, "Main");
        QelOutputProcessingItem *op = c->getOutputProcessing();
        for (int i = 0; i < op->getChannelListSize(); ++i) {
            QelChannelSettingsItem *s = op->GetChannelAt(i)->getChannelSettings();
            if (!high.isEmpty())
                s->setHighPassMethod(high[i % high.size()]);
            s->setLowPassMethod(low[i % low.size()]);
            QelProcessorShapingSettings *shaping = op->GetChannelAt(i)->getShapingSettings();
            for (int k = 0; k < int(shaping->getSlopeListSize()); ++k) {
                const QStringList slopes = QelProcessorFilterNames::SlopeNames(type, k);
                if (!slopes.isEmpty())
                    shaping->setSlopeAt(k, slopes[(i + k) % slopes.size()]);
            }
        }
        QVERIFY(Write(source));
        QelProject target;
        QelDeviceConfigurationXMLParser parser;
        target.projectSettings->applicationMode = DEVELOPMENT;
        QVERIFY(parser.ReadXMLData(target, Path()));
        QCOMPARE(parser.RefusedValues(), 0);
        QCOMPARE(parser.MissingValues(), 0);
        QCOMPARE(DifferingFields(Configuration(target.GetProcessorByName("Main")), Configuration(c)), QStringList());
    }

    // A record of name and type alone (one written before its fields
    // existed) opens on the defaults of its type, every value counted once
    // as missing; written again, it reads back with nothing missing.
    void aRecordOfNameAndTypeTakesTheDefaults_data() { everyTypeReadsBack_data(); }
    void aRecordOfNameAndTypeTakesTheDefaults()
    {
        QFETCH(QString, type);
        {
            QelProject source;
            Add(source, type, "Bare");
            QVERIFY(Write(source));
        }
        Part part(Path());
        QVERIFY(part.Load());
        QDomElement record = part.Element("SignalProcessor", 0);
        int values = 0;
        for (QDomElement e = record.firstChildElement(); !e.isNull();) {
            const QDomElement next = e.nextSiblingElement();
            if (e.tagName() != QLatin1String("DeviceName") && e.tagName() != QLatin1String("DeviceType")) {
                record.removeChild(e);
                ++values;
            }
            e = next;
        }
        QVERIFY(values > 100);
        QVERIFY(part.Store());

        QelProject first;
        QelDeviceConfigurationXMLParser reader;
        first.projectSettings->applicationMode = DEVELOPMENT;
        QVERIFY(reader.ReadXMLData(first, Path()));
        QCOMPARE(first.processorNames, QStringList{"Bare"});
        QCOMPARE(reader.RefusedValues(), 0);
        // Each value the reader looks for once, the ones read in every
        // output's pass under their own output's name.
        QVERIFY2(reader.MissingValues() > 100, qPrintable(QString::number(reader.MissingValues())));
        std::unique_ptr<QelDeviceConfigurationSettings> defaults(QelProcessorSettingsInit::CreateDeviceObject(type, "Bare"));
        QCOMPARE(DifferingFields(Configuration(first.GetProcessorByName("Bare")), Configuration(defaults.get())),
                 QStringList());

        QVERIFY(Write(first));
        QelProject second;
        QelDeviceConfigurationXMLParser again;
        second.projectSettings->applicationMode = DEVELOPMENT;
        QVERIFY(again.ReadXMLData(second, Path()));
        QCOMPARE(again.RefusedValues(), 0);
        QCOMPARE(again.MissingValues(), 0);
        QCOMPARE(DifferingFields(Configuration(second.GetProcessorByName("Bare")), Configuration(defaults.get())),
                 QStringList());
        QVERIFY(shown.isEmpty());
    }

    // Values the processors' own link refuses (not finite in single
    // precision, counts below 0 or past any processor) were taken from the
    // file and written back. The record keeps its value instead: the part read
    // gives the very configuration it was written from.
    void refusedNumbersKeepTheRecordsValues_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("text");
        QTest::newRow("gain nan") << "CIRROX 408" << "Output2_Gain" << "nan";
        QTest::newRow("gain infinite") << "CIRROX 408" << "Output2_Gain" << "inf";
        QTest::newRow("delay 1e308") << "CIRROX 408" << "Output2_Delay" << "1e308";
        QTest::newRow("high pass -inf") << "CIRROX 408" << "Output2_HighPassFrequency" << "-inf";
        QTest::newRow("band frequency nan") << "CIRROX 408" << "Output1_Frequency1" << "nan";
        QTest::newRow("band width 1e39") << "CIRROX 408" << "Output1_Bandwidth1" << "1e39";
        QTest::newRow("band gain -1e300") << "CIRROX 408" << "Output1_Gain2" << "-1e300";
        QTest::newRow("array size -2^31") << "Orbel 616" << "OrbelArray1_Size" << "-2147483648";
        QTest::newRow("array size 2^31 - 1") << "Orbel 616" << "OrbelArray1_Size" << "2147483647";
        // Outside the range of the field's editor in the processor window.
        QTest::newRow("band gain 99") << "CIRROX 408" << "Output1_Gain2" << "99";
        QTest::newRow("shaping gain 99") << "CIRROX 408" << "Output1_YstrelGain1" << "99";
        QTest::newRow("orbel shaping gain -99") << "Orbel 616" << "Output1_QuorvelGain1" << "-99";
        QTest::newRow("delay -1") << "CIRROX 408" << "Output2_Delay" << "-1";
        QTest::newRow("band frequency -1") << "CIRROX 408" << "Output1_Frequency1" << "-1";
        QTest::newRow("band width -1") << "CIRROX 408" << "Output1_Bandwidth1" << "-1";
        QTest::newRow("low pass 1e5") << "CIRROX 408" << "Output1_LowPassFrequency" << "100000";
        QTest::newRow("all-pass Q -1") << "CIRROX 408" << "Output1_QPoint1" << "-1";
        QTest::newRow("delay integration Q 50") << "CIRROX 408" << "Output1_DelayIntQPoint1" << "50";
        QTest::newRow("atmospheric distance -1") << "CIRROX 408" << "Output1_AtmosCorrectionDistanceMeters" << "-1";
        // Flags of any word but "1" and "0".
        QTest::newRow("polarity nan") << "CIRROX 408" << "Output1_Polarity" << "nan";
        QTest::newRow("DI polarity nan") << "CIRROX 408" << "Output1_DIPolarity" << "nan";
        QTest::newRow("parametric enabled nan") << "CIRROX 408" << "Output1_ParametricEnabled" << "nan";
        QTest::newRow("equalisation enabled inf") << "CIRROX 408" << "Output1_EqualizationEnabled" << "inf";
        QTest::newRow("band enabled -1") << "CIRROX 408" << "Output1_Enabled1" << "-1";
        QTest::newRow("array row flag 1e308") << "Orbel 616" << "OrbelArray1_Channel_3" << "1e308";
    }
    void refusedNumbersKeepTheRecordsValues()
    {
        QFETCH(QString, type);
        QFETCH(QString, element);
        QFETCH(QString, text);
        QelProject source;
        Add(source, type, "Main");
        QVERIFY(Write(source));
        Part part(Path());
        QVERIFY(part.Load());
        QVERIFY(!part.Element("SignalProcessor", 0).firstChildElement(element).isNull());
        Part::Set(part.Element("SignalProcessor", 0), element, text);
        QVERIFY(part.Store());
        QelProject target;
        log.mark();
        QelDeviceConfigurationXMLParser parser;
        target.projectSettings->applicationMode = DEVELOPMENT;
        QVERIFY(parser.ReadXMLData(target, Path()));
        QCOMPARE(parser.RefusedValues(), 1);
        QCOMPARE(DifferingFields(Configuration(target.GetProcessorByName("Main")),
                                 Configuration(source.GetProcessorByName("Main"))),
                 QStringList());
        QCOMPARE(log.messages().filter(QStringLiteral("deviceconfiguration.xml: 1 values")).size(), 1);
    }

    // What the program writes for a processor of every type, its defaults,
    // lies within every range the reader applies: nothing of it is refused.
    void defaultRecordsReadBackWithoutRefusals()
    {
        QelProject source;
        QStringList types = TypeTable().keys();
        for (int i = 0; i < types.size(); ++i)
            Add(source, types[i], QStringLiteral("Rack %1").arg(i));
        QVERIFY(Write(source));
        QelProject target;
        QelDeviceConfigurationXMLParser parser;
        target.projectSettings->applicationMode = DEVELOPMENT;
        QVERIFY(parser.ReadXMLData(target, Path()));
        QCOMPARE(parser.RefusedValues(), 0);
    }

    // However many values are refused, the log has one line for them.
    void refusalsAreCountedInOneLine()
    {
        QelProject source;
        Add(source, "CIRROX 816", "Main");
        QVERIFY(Write(source));
        Part part(Path());
        QVERIFY(part.Load());
        int refused = 0;
        for (int output = 1; output <= 8; ++output)
            for (const char *key : {"_Gain", "_Delay", "_LowPassFrequency"}) {
                Part::Set(part.Element("SignalProcessor", 0), QStringLiteral("Output%1%2").arg(output).arg(key), "nan");
                ++refused;
            }
        QVERIFY(part.Store());
        QelProject target;
        log.mark();
        QVERIFY(Read(target));
        const QStringList lines = log.messages();
        QCOMPARE(lines.filter(QStringLiteral("values are no numbers a processor takes")).size(), 1);
        QVERIFY2(!lines.filter(QStringLiteral("deviceconfiguration.xml: %1 values").arg(refused)).isEmpty(),
                 qPrintable(lines.join('\n')));
        QCOMPARE(DifferingFields(Configuration(target.GetProcessorByName("Main")),
                                 Configuration(source.GetProcessorByName("Main"))),
                 QStringList());
    }

    // A part whose top element is another part's, or nested past the limit
    // of every outside document, is a damaged part: named in the warning.
    void foreignOrDeepPartsAreDamaged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("foreign root") << QByteArray("<Geometries><SignalProcessor><DeviceName>A</DeviceName>"
                                                    "<DeviceType>CIRROX 408</DeviceType></SignalProcessor></Geometries>");
        QTest::newRow("nested 50,000 deep") << QByteArray("<DEVICECONFIGURATION>" + QByteArray("<a>").repeated(50000) +
                                                          QByteArray("</a>").repeated(50000) + "</DEVICECONFIGURATION>");
    }
    void foreignOrDeepPartsAreDamaged()
    {
        QFETCH(QByteArray, bytes);
        QFile file(Path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        QelProject project;
        QVERIFY(!Read(project));
        QVERIFY(project.processorNames.isEmpty());
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].text.contains("\"deviceconfiguration.xml\""), qPrintable(shown[0].text));
    }

    // Read only when present: the element's absence keeps the record's value.
    void presentOnlyElementsKeepValues()
    {
        QelProject source;
        Add(source, "KOL 64", "Column");
        Add(source, "Orbel 616", "Orbel");
        QVERIFY(Write(source));
        Part part(Path());
        QVERIFY(part.Load());
        QDomElement kol = part.Element("SignalProcessor", 0);
        QDomElement orbel = part.Element("SignalProcessor", 1);
        for (int n = 1; n <= 16; ++n) {
            const QString p = QString("Output%1").arg(n);
            for (const char *key : {"_DIPolarity", "_BeamMasterDelay", "_BeamMasterDelayUnit", "_BeamMasterMuted",
                                    "_BeamMasterPolarity", "_BeamControlAngle2", "_AllPassFlagEnabled"})
                Part::Remove(kol, p + key);
            Part::Set(orbel, p + "_ZR9ModeEnabled", "0");
        }
        Part::Set(orbel, "Output15_ZR9ModeEnabled", "1");
        Part::Remove(orbel, "Output16_ZR9ModeEnabled");
        QVERIFY(part.Store());

        QelProject target;
        QelDeviceConfigurationSettings *c = Add(target, "KOL 64", "Column");
        Add(target, "Orbel 616", "Orbel");
        c->getOutputProcessing()->GetChannelAt(4)->getChannelSettings()->setIsDIPolarityNormal(false);
        c->getOutputProcessing()->GetChannelAt(4)->setIsAllPassEnabled(true);
        QelBeamControlSettings *beam = c->getBeamControlSettings();
        beam->setDelay(3.0f);
        beam->setdelayTimeUnit("feet");
        beam->setIsMuted(true);
        beam->setIsPolarityNormal(false);
        beam->setAngleAt(1, 22.5);
        QVERIFY(Read(target));
        QVERIFY(!c->getOutputProcessing()->GetChannelAt(4)->getChannelSettings()->getIsDIPolarityNormal());
        QVERIFY(c->getOutputProcessing()->GetChannelAt(3)->getChannelSettings()->getIsDIPolarityNormal());
        QVERIFY(c->getOutputProcessing()->GetChannelAt(4)->getIsAllPassEnabled());
        QCOMPARE(beam->getDelay(), 3.0f);
        QCOMPARE(beam->getdelayTimeUnit(), QString("feet"));
        QVERIFY(beam->getIsMuted() && !beam->getIsPolarityNormal());
        QCOMPARE(beam->getAngle(), (std::vector<double>{0.0, 22.5}));
        QVERIFY(target.GetProcessorByName("Orbel")->getOutputProcessing()->getIsQuorvelZR9ModeEnabled());
    }

    // The beam record's own delay, unit, mute and polarity survive a save.
    void beamRecordValuesSurvive()
    {
        QelProject source;
        QelBeamControlSettings *beam = Add(source, "KOL 96", "Column")->getBeamControlSettings();
        beam->setDelay(4.75f);
        beam->setdelayTimeUnit("meters");
        beam->setIsMuted(true);
        beam->setIsPolarityNormal(false);
        beam->setGain(-2.0f);
        QVERIFY(Write(source));
        QelProject target;
        QVERIFY(Read(target));
        const QelBeamControlSettings *read = target.GetProcessorByName("Column")->getBeamControlSettings();
        QCOMPARE(read->getDelay(), 4.75f);
        QCOMPARE(read->getdelayTimeUnit(), QString("meters"));
        QVERIFY(read->getIsMuted());
        QVERIFY(!read->getIsPolarityNormal());
        QCOMPARE(read->getGain(), -2.0f);
        const QelChannelSettingsItem *first = target.GetProcessorByName("Column")->getOutputProcessing()->GetChannelAt(0)->getChannelSettings();
        QVERIFY(!first->getIsMuted() && first->getIsPolarityNormal());
        QCOMPARE(first->getdelayTimeUnit(), QString("milliseconds"));
    }

    // A frequency below 10 Hz (or one refused) ends the run: later bands keep
    // their values and no enable flag is read. A missing delay-integration
    // frequency keeps the band's own and the run goes on.
    void bandRunsEndBelowTenHertz()
    {
        QelProject source;
        QelDeviceConfigurationSettings *c = Add(source, "CIRROX 816", "Main");
        for (int i = 0; i < 3; ++i) {
            QelOutputChannel *o = c->getOutputProcessing()->GetChannelAt(i);
            o->getDelayIntSettings()->setFrequencyAt(0, 45.0f);
            o->getDelayIntSettings()->setQNodeAt(0, 2.0f);
            o->getDelayIntSettings()->setisEnabledAt(0, true);
            o->getAllPassSettings()->setFrequencyAt(0, 50.0f);
            o->getAllPassSettings()->setisEnabledAt(1, true);
        }
        QVERIFY(Write(source));
        Part part(Path());
        QVERIFY(part.Load());
        QDomElement e = part.Element("SignalProcessor", 0);
        Part::Set(e, "Output1_DelayIntFrequency3", "5");
        Part::Set(e, "Output1_DelayIntFrequency4", "999");
        Part::Set(e, "Output1_AllPassFrequency3", "9.99");
        Part::Remove(e, "Output2_DelayIntFrequency2");
        Part::Remove(e, "Output3_AllPassFrequency2");
        Part::Set(e, "Output3_QPoint2", "3.5");
        QVERIFY(part.Store());

        QelProject target;
        QVERIFY(Read(target));
        const QelOutputProcessingItem *op = target.GetProcessorByName("Main")->getOutputProcessing();
        const QelAllPassSettings *di1 = op->GetChannelAt(0)->getDelayIntSettings();
        QCOMPARE(di1->getFrequency()[0], 45.0f);
        QCOMPARE(di1->getQNode()[0], 2.0f);
        QCOMPARE(di1->getFrequency()[2], 125.0f);
        QCOMPARE(di1->getFrequency()[3], 250.0f);
        QVERIFY(!di1->getIsEnabled()[0]);
        const QelAllPassSettings *ap1 = op->GetChannelAt(0)->getAllPassSettings();
        QCOMPARE(ap1->getFrequency()[0], 50.0f);
        QCOMPARE(ap1->getFrequency()[2], 128.0f);
        QVERIFY(!ap1->getIsEnabled()[1]);
        const QelAllPassSettings *di2 = op->GetChannelAt(1)->getDelayIntSettings();
        QCOMPARE(di2->getFrequency()[0], 45.0f);
        QCOMPARE(di2->getFrequency()[1], 63.0f);
        QVERIFY(di2->getIsEnabled()[0]);
        const QelAllPassSettings *ap3 = op->GetChannelAt(2)->getAllPassSettings();
        QCOMPARE(ap3->getFrequency()[1], 64.0f);
        QCOMPARE(ap3->getQNode()[1], 3.5f);
        QVERIFY(ap3->getIsEnabled()[1]);
        QVERIFY(op->GetChannelAt(2)->getDelayIntSettings()->getIsEnabled()[0]);
    }

    // A five-band file leaves bands 6 to 10 of a ten-band record as they were;
    // a band with some of its elements present takes those, and the ones
    // missing keep the record's values.
    void absentParametricBandsKeepValues()
    {
        QelProject source;
        Add(source, "Zephan 616 AES", "AES");
        QVERIFY(Write(source));
        Part part(Path());
        QVERIFY(part.Load());
        Part::Set(part.Element("SignalProcessor", 0), "Output1_Gain7", "2.5");
        QVERIFY(part.Store());

        QelProject target;
        QelDeviceConfigurationSettings *c = Add(target, "Zephan 616 AES", "AES");
        QelProcessorParametricSettings *p = c->getOutputProcessing()->GetChannelAt(0)->getParametricSettings();
        p->setGainAt(7, 4.5f);
        p->setEnableAt(7, false);
        p->setGainAt(1, 6.0f);
        QVERIFY(Read(target));
        QCOMPARE(p->getGainList()[1], 0.0f);
        QCOMPARE(p->getGainList()[7], 4.5f);
        QVERIFY(!p->getEnableList()[7]);
        QCOMPARE(p->getFrequencyList()[8], 8000.0f);
        QCOMPARE(p->getBandwidthList()[9], 1.0f);
        QVERIFY(p->getEnableList()[9]);
        QCOMPARE(p->getGainList()[6], 2.5f);
        QCOMPARE(p->getFrequencyList()[6], 2000.0f);
        QCOMPARE(p->getBandwidthList()[6], 1.0f);
        QVERIFY(p->getEnableList()[6]);
    }

    // Processor-wide values are read in every output's pass: the last output's stay.
    void lastOutputsProcessorWideValues()
    {
        QelProject source;
        Add(source, "Zephan 616", "Main");
        QVERIFY(Write(source));
        Part part(Path());
        QVERIFY(part.Load());
        QDomElement e = part.Element("SignalProcessor", 0);
        Part::Set(e, "Output15_VRSK_ArrayName0", "Not last");
        Part::Set(e, "Output16_VRSK_ArrayName0", "Last");
        Part::Set(e, "Output1_VRSK_BeamAngle1", "33");
        // Array-correction rows carry no output number: one element for every pass.
        Part::Set(e, "ZephanArray2_Name", "By hand");
        Part::Set(e, "ZephanArray2_Channel_16", "1");
        QVERIFY(part.Store());
        QelProject target;
        QVERIFY(Read(target));
        const QelDeviceConfigurationSettings *c = target.GetProcessorByName("Main");
        QCOMPARE(c->GetBeamItemAtRow(0)->getArrayName(), QString("Last"));
        QCOMPARE(c->GetBeamItemAtRow(1)->getBeamAngle(), 20.0f);
        QCOMPARE(c->GetArrayItemAtRow(1)->getArrayName(), QString("By hand"));
        QVERIFY(c->GetArrayItemAtRow(1)->getAssignment()[15]);
    }

    void snapshotsAppendAndConvert()
    {
        QelProject source;
        QelDeviceConfigurationSettings *c = Add(source, "Orbel 408", "Main");
        AddSnapshot(c, c, 5, "From file");
        QVERIFY(Write(source));
        Part part(Path());
        QVERIFY(part.Load());
        Part::Set(part.Element("SNAPSHOT", 0), "SnapShotID", "x7");
        QVERIFY(part.Store());

        QelProject target;
        QelDeviceConfigurationSettings *main = Add(target, "Orbel 408", "Main");
        AddSnapshot(main, main, 1, "Factory Defaults");
        AddSnapshot(main, main, 2, "Snapshot 2");
        QVERIFY(Read(target));
        QCOMPARE(int(main->getSnapShotLibrarySize()), 3);
        QCOMPARE(main->GetSnapShotAtRow(0)->getName(), QString("Factory Defaults"));
        QCOMPARE(main->GetSnapShotAtRow(1)->getName(), QString("Snapshot 2"));
        QCOMPARE(main->GetSnapShotAtRow(2)->getName(), QString("From file"));
        QCOMPARE(main->GetSnapShotAtRow(2)->getId(), 0);
    }

    // Snapshots of a processor the file does not create, or of an unknown type, are dropped.
    void orphanSnapshotsDropped()
    {
        QelProject source;
        QelDeviceConfigurationSettings *c = Add(source, "Zephan 616", "Main");
        AddSnapshot(c, c, 1, "A");
        AddSnapshot(c, c, 2, "B");
        QVERIFY(Write(source));
        Part part(Path());
        QVERIFY(part.Load());
        Part::Set(part.Element("SNAPSHOT", 0), "DeviceName", "Elsewhere");
        Part::Set(part.Element("SNAPSHOT", 1), "DeviceType", "Zephan 999");
        QVERIFY(part.Store());
        QelProject target;
        QVERIFY(Read(target));
        QCOMPARE(int(target.GetProcessorByName("Main")->getSnapShotLibrarySize()), 0);
        QVERIFY(shown.isEmpty());
    }

    // The first element of a name counts, wherever it stands, with either lookup.
    void firstOfANameCounts()
    {
        QelProject source;
        Add(source, "CIRROX 408", "Main");
        QVERIFY(Write(source));
        Part part(Path());
        QVERIFY(part.Load());
        QDomElement e = part.Element("SignalProcessor", 0);
        Part::Set(e, "Output1_Gain", "-3");
        e.appendChild(e.firstChildElement("Output1_Label"));
        QDomElement later = part.doc.createElement("Output1_Gain");
        later.appendChild(part.doc.createTextNode("99"));
        e.appendChild(later);
        QVERIFY(part.Store());
        for (auto lookup : {QelDeviceConfigurationXMLParser::ElementLookup::Indexed,
                            QelDeviceConfigurationXMLParser::ElementLookup::Linear}) {
            QelProject target;
            QVERIFY(Read(target, DEVELOPMENT, lookup));
            const QelChannelSettingsItem *s =
                target.GetProcessorByName("Main")->getOutputProcessing()->GetChannelAt(0)->getChannelSettings();
            QCOMPARE(s->getGain(), -3.0f);
            QCOMPARE(s->getLabel(), QString("Output Channel 1"));
        }
    }
};

QTEST_GUILESS_MAIN(TestDeviceConfigurationReader)
#include "tst_device_configuration_reader.moc"
