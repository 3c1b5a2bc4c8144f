// Writing the processor part of the project file: the document's layout and
// order, every type's element list against the list built from the format's
// tables, value encodings, short lists written as far as they go, and saves
// that fail leaving the previous file in place.
#include "DeviceConfigurationFileFixture.h"
#include "../SpeakerData/LogTail.h"

#include "Processor/QelProcessorSettingsInit.h"
#include "Processor/QelProcessorSnapShot.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace DeviceConfigurationFile;

namespace {

// Ends with its own line break, so tests can append the expected root directly. It also holds the
// file's permitted equals signs, which is why layoutOfAProcessor cuts it off before looking for
// attributes.
const QByteArray DEVICE_FILE_DECLARATION = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Registers a default configuration of the factory type under the name and
// gives it the type spelling asked for.
QelDeviceConfigurationSettings *AddConfiguration(QelProject &project, const QString &type, const QString &name)
{
    // FactoryType turns the requested spelling into one the factory accepts, so the exact spelling
    // has to be set again afterwards; it is the one the file must carry.
    QelDeviceConfigurationSettings *c = QelProcessorSettingsInit::CreateDeviceObject(FactoryType(type), name);
    c->setDeviceType(type);
    // Both containers need the entry: the configuration is found by name in the first, while the
    // order of the second is the order in the file. A name in the second alone is the "Ghost" case
    // of shortRecordsWriteWhatExists.
    project.processors.insert(name, c);
    project.processorNames.append(name);
    return c;
}

// Appends a snapshot whose stored type may differ from its owner's. The library holds pointers, so
// a caller can still change the returned snapshot before saving, as processorsThenSnapshots does
// with a name.
QelProcessorSnapShot *AddSnapshotDeviceConfigurationWriter(QelDeviceConfigurationSettings *owner, const QString &storedType, int id)
{
    // The copy is called "Other" so that a writer taking DeviceName from the stored settings
    // instead of the owner would be noticed.
    QelDeviceConfigurationSettings *copy = QelProcessorSettingsInit::CreateDeviceObject(FactoryType(storedType), "Other");
    copy->setDeviceType(storedType);
    auto *snapshot = new QelProcessorSnapShot(copy);
    snapshot->setId(id);
    snapshot->setName(QString("Snapshot %1").arg(id));
    // Id 1 alone gets a description, so one library yields both filled and empty
    // SnapShotDescription values.
    snapshot->setDescription(id == 1 ? "All settings are set to default values" : "");
    // This is a copy of the owner's list; without the set call below, the new snapshot would not
    // reach the owner.
    auto library = owner->getSnapShotLibrary();
    library.push_back(snapshot);
    owner->setSnapShotLibrary(library);
    return snapshot;
}

} // namespace

// Each test builds its own QelProject, passes it to Save and checks the Written result: the
// success flag, the raw bytes, the name and value pairs of each processor and snapshot, and the
// order of the blocks. Layout is checked on the raw bytes and content on the pairs. The tests
// share one temporary directory, and most of them write the same file name, so none may rely on a
// file left by another.
class TestDeviceConfigurationWriter : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Opened once for the run. A test that checks messages marks its position before saving, so
    // lines from earlier tests do not count.
    LogTail log;

    // Only joins the name to the directory and creates nothing, which lets
    // unopenablePathFailsAndReports name a folder that does not exist.
    QString Path(const QString &name = "deviceconfiguration.xml") const { return dir.filePath(name); }

private slots:
    void initTestCase()
    {
        // If the directory could not be made, failing here keeps Qt Test from running the other
        // tests against a useless path.
        QVERIFY(dir.isValid());
        log.open();
    }

    void emptyProjectIsAnEmptyRoot()
    {
        QelProject project;
        const Written w = Save(project, Path());
        QVERIFY(w.saved);
        // A root without children collapses into a single tag, unlike empty values inside a
        // processor, which keep both their tags.
        QCOMPARE(w.raw, DEVICE_FILE_DECLARATION + "<DEVICECONFIGURATION/>");
    }

    // Four spaces per level, the declaration on its own line, empty values as
    // a start tag directly closed, and no line break after the root.
    void layoutOfAProcessor()
    {
        QelProject project;
        AddConfiguration(project, "Zephan 616", "Main");
        const Written w = Save(project, Path());
        QVERIFY(w.saved);
        // The text breaks off after the first output's label, which fixes the order at the start:
        // name, type, then the outputs. Eight spaces are two levels of four.
        QVERIFY(w.raw.startsWith(DEVICE_FILE_DECLARATION + "<DEVICECONFIGURATION>\n    <SignalProcessor>\n"
                                               "        <DeviceName>Main</DeviceName>\n"
                                               "        <DeviceType>Zephan 616</DeviceType>\n"
                                               "        <Output1_Label>Output Channel 1</Output1_Label>\n"));
        // The line breaks at both ends pin the indentation and show that nothing is written
        // between the two tags.
        QVERIFY(w.raw.contains("\n        <Output1_VRSK_AssociatedOutputs0></Output1_VRSK_AssociatedOutputs0>\n"));
        QVERIFY(w.raw.endsWith("\n    </SignalProcessor>\n</DEVICECONFIGURATION>"));
        // No attributes anywhere.
        QVERIFY(!w.raw.mid(DEVICE_FILE_DECLARATION.size()).contains('='));
    }

    void everyTypeWritesItsGroups_data()
    {
        QTest::addColumn<QString>("type");
        // Rows come from the table itself, so a type added there is tested without touching this
        // file.
        for (const QString &type : TypeTable().keys())
            QTest::newRow(qPrintable(type)) << type;
    }

    void everyTypeWritesItsGroups()
    {
        QFETCH(QString, type);
        const Groups g = TypeTable().value(type);
        QelProject project;
        QelDeviceConfigurationSettings *c = AddConfiguration(project, type, "Rack A");
        // Changes the record before both the save and Expected, so the file and the expectation
        // are taken from the same state.
        Scramble(c, g);
        const Written w = Save(project, Path());
        QVERIFY(w.saved);
        QCOMPARE(w.processors.size(), 1);
        // Expected covers only the type's groups, so the two leading elements are put in front by
        // hand. Other tests cut them off the written side with mid(2) instead.
        Elements expected{{"DeviceName", "Rack A"}, {"DeviceType", type}};
        expected += Expected(c, g);
        // An empty string means the lists are equal; otherwise the text becomes the failure
        // message, which is more useful than a bare mismatch among thousands of elements.
        const QString difference = FirstDifference(w.processors[0], expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Counted by hand from the format's tables: 17 + 3 + 40 + 14 + 44 + 40 + 3 + 152.
    void zephanOutputHas313Elements()
    {
        QelProject project;
        AddConfiguration(project, "Zephan 616", "Main");
        const Written w = Save(project, Path());
        // Name and type plus 16 outputs of 313 elements make 5010. With nothing written, value(0)
        // gives an empty list, so this check fails before the loop below indexes the processor.
        QCOMPARE(w.processors.value(0).size(), 2 + 16 * 313);
        int zephanRowNames = 0;
        for (const auto &e : w.processors[0])
            zephanRowNames += e.first == "ZephanArray1_Name";
        // The array elements carry no output number, so the same name comes back once in each of
        // the 16 outputs.
        QCOMPARE(zephanRowNames, 16);
    }

    // Most checks here pair the last element a group should have with the first it should not,
    // across four types saved in one file.
    void groupEdges()
    {
        QelProject project;
        QelDeviceConfigurationSettings *aes = AddConfiguration(project, "Zephan 616 AES", "AES");
        QelDeviceConfigurationSettings *cirrox = AddConfiguration(project, "CIRROX 816", "Cirrox");
        AddConfiguration(project, "Orbel 616", "Orbel");
        QelDeviceConfigurationSettings *kol = AddConfiguration(project, "KOL 64", "Column");
        // The list holds ten entries, yet the file must stop at Output1_Gain5: the number written
        // follows the type's format and not the length of the list.
        QCOMPARE(aes->getOutputProcessing()->GetChannelAt(0)->getParametricSettings()->getEnableListSize(), 10);
        // Takes one optional group away from the second output only; the first output keeps its
        // own and serves as the comparison.
        cirrox->getOutputProcessing()->GetChannelAt(1)->setVrskAllPassSettings(nullptr);
        kol->getBeamControlSettings()->setGain(-6.5f);
        const Written w = Save(project, Path());
        QCOMPARE(w.processors.size(), 4);
        // Keeps order and repeats, so a position found in the names is also valid in the element
        // list; the last two checks use this to read values.
        auto names = [](const Elements &e) {
            QStringList l;
            for (const auto &p : e)
                l << p.first;
            return l;
        };
        const QStringList zephan = names(w.processors[0]), cir = names(w.processors[1]),
                          orbel = names(w.processors[2]), column = names(w.processors[3]);
        QVERIFY(zephan.contains("Output1_Gain5") && !zephan.contains("Output1_Gain6"));
        QVERIFY(!zephan.contains("Output1_AllPassFlagEnabled") && zephan.contains("ZephanArray8_Channel_16"));
        QVERIFY(!cir.contains("ZephanArray1_Name") && !cir.contains("OrbelArray1_Name"));
        QVERIFY(cir.contains("Output1_VRSK_Q") && !cir.contains("Output2_VRSK_Freq"));
        // Checks the neighbour, because the missing group must leave no placeholder behind. If the
        // first name were absent, indexOf would give -1 and the check would compare element 0,
        // DeviceName, and fail.
        QCOMPARE(cir[cir.indexOf("Output2_VRSK_Array_Enabled3") + 1], QString("Output2_AllPassFlagEnabled"));
        QVERIFY(!orbel.contains("Output1_HighPassFilter") && orbel.contains("Output1_QuorvelGain4"));
        QVERIFY(!orbel.contains("Output1_QuorvelGain5") && orbel.contains("OrbelArray8_Channel_16"));
        QVERIFY(!orbel.contains("OrbelArray8_Channel_17"));
        QVERIFY(column.contains("Output1_BeamControlAngle2") && column.contains("Output1_BeamControlSpread2"));
        QCOMPARE(w.processors[3][column.indexOf("Output3_BeamDelay")].second, QString("-6.5"));
        QCOMPARE(w.processors[3][column.indexOf("Output3_BeamDelayUnit")].second, QString("milliseconds"));
    }

    void numberEncoding_data()
    {
        // The texts follow the %g rule with six significant digits: trailing zeros go, and the
        // exponent form starts at a million or below 0.0001.
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 40.0f << "40";
        // As a double the single reads about 0.63999999; more digits in the output would show
        // that, while six round it back to 0.64.
        QTest::newRow("widened single") << 0.64f << "0.64";
        QTest::newRow("six digits") << 12.3456789f << "12.3457";
        QTest::newRow("large") << 1234567.0f << "1.23457e+06";
        QTest::newRow("small") << 0.00001f << "1e-05";
        QTest::newRow("negative") << -12.5f << "-12.5";
        QTest::newRow("thousands") << 16000.0f << "16000";
    }

    // In the C locale whatever the user's: no comma, no grouping.
    void numberEncoding()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        const QLocale before;
        // German would write 12,3457 and 16.000, so any use of the default locale in the writer
        // shows up.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QelProject project;
        AddConfiguration(project, "CIRROX 408", "Main")->getOutputProcessing()->GetChannelAt(0)->getChannelSettings()->setGain(value);
        const Written w = Save(project, Path());
        // Put back before the comparison, because a failing QCOMPARE returns at once and would
        // leave later tests running in German.
        QLocale::setDefault(before);
        // Element 3 follows the name, the type and Output1_Label. The extra parentheses keep the
        // commas of the pair from splitting the macro's arguments.
        QCOMPARE(w.processors.value(0).value(3), (QPair<QString, QString>("Output1_Gain", text)));
    }

    void labelsAreEscaped()
    {
        QelProject project;
        AddConfiguration(project, "CIRROX 408", "Main")->getOutputProcessing()->GetChannelAt(0)->getChannelSettings()->setLabel("L & <R>");
        const Written w = Save(project, Path());
        // Stops before the closing bracket, which XML allows either plain or escaped. The next
        // check compares the whole label after reading it back.
        QVERIFY(w.raw.contains("<Output1_Label>L &amp; &lt;R"));
        QCOMPARE(w.processors.value(0).value(2).second, QString("L & <R>"));
    }

    // Creation order, not name order; every snapshot after the last processor,
    // with its owner's name and type and the groups of its stored type.
    void processorsThenSnapshots()
    {
        QelProject project;
        QelDeviceConfigurationSettings *b = AddConfiguration(project, "Zephan 616", "B");
        AddConfiguration(project, "CIRROX 816", "A");
        QelDeviceConfigurationSettings *c = AddConfiguration(project, "Orbel 408", "C");
        // The owner is a Zephan and the stored settings an Orbel, which separates the two sources:
        // DeviceType must come from the owner, the element groups from the stored type.
        AddSnapshotDeviceConfigurationWriter(b, "Orbel 616", 1);
        AddSnapshotDeviceConfigurationWriter(b, "Zephan 616", 2);
        AddSnapshotDeviceConfigurationWriter(b, "Zephan 616", 3);
        QelProcessorSnapShot *last = AddSnapshotDeviceConfigurationWriter(c, "Orbel 408", 7);
        last->setName("Show & tell");
        const Written w = Save(project, Path());
        QCOMPARE(w.order, (QStringList{"SignalProcessor", "SignalProcessor", "SignalProcessor", "SNAPSHOT",
                                       "SNAPSHOT", "SNAPSHOT", "SNAPSHOT"}));
        QCOMPARE(w.processors[0][0].second, QString("B"));
        QCOMPARE(w.processors[1][0].second, QString("A"));
        const Elements &first = w.snapshots[0];
        QCOMPARE(first.mid(0, 5), (Elements{{"DeviceName", "B"},
                                            {"DeviceType", "Zephan 616"},
                                            {"SnapShotID", "1"},
                                            {"SnapShotName", "Snapshot 1"},
                                            {"SnapShotDescription", "All settings are set to default values"}}));
        // A snapshot has five leading elements where a processor has two, hence mid(5) on the
        // written side.
        const QelDeviceConfigurationSettings *stored = b->GetSnapShotAtRow(0)->getDcSettings();
        const QString difference = FirstDifference(first.mid(5), Expected(stored, TypeTable().value("Orbel 616")));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QCOMPARE(w.snapshots[1][2].second, QString("2"));
        // Index 3 is the snapshot of C, after the three of B. The comparison ends before the
        // description, which is empty for this id.
        QCOMPARE(w.snapshots[3].mid(0, 4), (Elements{{"DeviceName", "C"},
                                                     {"DeviceType", "Orbel 408"},
                                                     {"SnapShotID", "7"},
                                                     {"SnapShotName", "Show & tell"}}));
    }

    void emptyOutputMapWritesNamesOnly()
    {
        QelProject project;
        AddConfiguration(project, "KOL 32", "Empty")->getOutputProcessing()->setChannelList({});
        const Written w = Save(project, Path());
        QCOMPARE(w.processors.value(0), (Elements{{"DeviceName", "Empty"}, {"DeviceType", "KOL 32"}}));
    }

    // A shaping equaliser without frequencies still has its one gain.
    void emptyShapingWritesOneGain()
    {
        QelProject project;
        QelDeviceConfigurationSettings *c = AddConfiguration(project, "CIRROX 816", "Main");
        QelProcessorShapingSettings *shaping = c->getOutputProcessing()->GetChannelAt(0)->getShapingSettings();
        shaping->setFrequencyList({});
        shaping->setSlopeList({});
        shaping->setGainList({1.5f});
        const Written w = Save(project, Path());
        const Elements &e = w.processors.value(0);
        // If the name is missing, the loop ends at the size of the list and the check below fails
        // instead of reading past the end.
        int at = 0;
        while (at < e.size() && e[at].first != "Output1_YstrelEnabled")
            ++at;
        QVERIFY(at + 2 < e.size());
        // The gain follows the enable flag directly and the delay group follows the gain, so no
        // frequency, slope or second gain can stand between them.
        QCOMPARE(e[at + 1], (QPair<QString, QString>("Output1_YstrelGain1", "1.5")));
        QCOMPARE(e[at + 2].first, QString("Output1_DelayIntAPFFlagEnabled"));
    }

    // Lists shorter than the format's counts, an output missing from the keys
    // and a name without a configuration: what exists is written, the rest logged.
    void shortRecordsWriteWhatExists()
    {
        QelProject project;
        // Present in the order list but not in the map. It must add no block, so the single
        // processor counted later is the column.
        project.processorNames.append("Ghost");
        QelDeviceConfigurationSettings *c = AddConfiguration(project, "KOL 96", "Column");
        QelProcessorParametricSettings *p = c->getOutputProcessing()->GetChannelAt(0)->getParametricSettings();
        // Each list runs to its own end: three enables give up to Enabled3, two gains up to Gain2,
        // while the untouched frequencies still reach Frequency5.
        p->setEnableList({true, false, true});
        p->setGainList({1.0f, 2.0f});
        auto rows = c->getBeamControlList();
        rows.resize(2);
        c->setBeamControlList(rows);
        auto outputs = c->getOutputProcessing()->getChannelList();
        outputs.erase(15); // released by the container when the map is replaced
        // Keys count from zero and element names from one. With key 15 gone and key 16 null,
        // Output15 is the last one written, and neither Output16 nor Output17 may appear.
        outputs[16] = nullptr;
        c->getOutputProcessing()->setChannelList(outputs);

        log.mark();
        const Written w = Save(project, Path());
        QVERIFY(w.saved);
        QCOMPARE(w.processors.size(), 1);
        QStringList names;
        for (const auto &e : w.processors[0])
            names << e.first;
        QVERIFY(names.contains("Output1_Enabled3") && !names.contains("Output1_Enabled4"));
        QVERIFY(names.contains("Output1_Gain2") && !names.contains("Output1_Gain3"));
        QVERIFY(names.contains("Output1_Frequency5"));
        QVERIFY(names.contains("Output1_VRSK_Array_Enabled1") && !names.contains("Output1_VRSK_ArrayName2"));
        QVERIFY(names.contains("Output15_Label") && !names.contains("Output16_Label"));
        QVERIFY(!names.contains("Output17_Label"));
        // Expected reads the same shortened record, so the whole list is compared and not just the
        // names picked out above.
        const QString d = FirstDifference(w.processors[0].mid(2), Expected(c, TypeTable().value("KOL 96")));
        QVERIFY2(d.isEmpty(), qPrintable(d));
        const QString lines = log.messages().join('\n');
        QVERIFY2(lines.contains("processor 'Ghost' has no configuration"), qPrintable(lines));
        QVERIFY2(lines.contains("'Column'") && lines.contains("parametric gain list") &&
                     lines.contains("Varsk steering rows") && lines.contains("outputs numbered without gaps"),
                 qPrintable(lines));
    }

    void unopenablePathFailsAndReports()
    {
        QelProject project;
        AddConfiguration(project, "Zephan 616", "Main");
        QString error;
        // Calls the parser directly because the error text is wanted here; it must contain the
        // path that could not be opened.
        QVERIFY(!QelDeviceConfigurationXMLParser().SaveXMLFile(project, Path("missing/deviceconfiguration.xml"), &error));
        QVERIFY(error.contains("missing/deviceconfiguration.xml"));
        QVERIFY(!QFile::exists(Path("missing/deviceconfiguration.xml")));
    }

    // A write that fails half-way (the file-size limit stands in for a full
    // disk) reports failure and leaves the previous file whole.
    // Four processors fill the file's buffer several times; the empty root
    // stays in it until the file is committed.
    void failedWriteKeepsThePreviousFile_data()
    {
        QTest::addColumn<int>("processors");
        QTest::addColumn<int>("limit");
        // Four processors are 20040 elements, each indented by eight spaces, so the indentation
        // alone is about 160000 bytes, well over the 65536 allowed.
        QTest::newRow("beyond the buffer") << 4 << 64 * 1024;
        // The declaration alone is 39 bytes, over the limit of 16, so even the smallest document
        // cannot be written in full. The old content, 8 bytes, lies below it.
        QTest::newRow("within the buffer") << 0 << 16;
    }
    void failedWriteKeepsThePreviousFile()
    {
        QFETCH(int, processors);
        QFETCH(int, limit);
        const QString path = Path("kept.xml");
        {
            // The inner block closes the file, so the old content is on disk before the save
            // starts.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("previous");
        }
        QelProject project;
        for (int i = 0; i < processors; ++i)
            AddConfiguration(project, "Zephan 616", QString("P%1").arg(i));

        rlimit before{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &before) == 0);
        // By default this signal ends the process. Ignored, it lets the write return an error, so
        // it has to be set before the limit drops.
        auto *oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before;
        // Only the soft limit is lowered; raising it again up to the unchanged hard limit needs no
        // privileges.
        small.rlim_cur = rlim_t(limit);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        QString error;
        const bool saved = QelDeviceConfigurationXMLParser().SaveXMLFile(project, path, &error);
        // Restored before any check, since a failing one returns early and the limit would then
        // hold for the rest of the process.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!saved);
        QVERIFY(!error.isEmpty());
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("previous"));
        // The pattern also matches names that extend the target's, so a temporary file left beside
        // it would make the list longer than one.
        QCOMPARE(QDir(dir.path()).entryList({"kept.xml*"}, QDir::Files | QDir::Hidden), QStringList{"kept.xml"});
    }
};

// Runs under QCoreApplication, so the tests need no display; a test that creates widgets cannot be
// added here.
QTEST_GUILESS_MAIN(TestDeviceConfigurationWriter)
#include "tst_device_configuration_writer.moc"
