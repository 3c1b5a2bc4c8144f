// The trace file as a project's store of traces: listing, renaming and
// deleting stored traces, loading them when a project is opened or switched
// to and a trace recalled, keeping the live trace current, and a file that
// cannot be read or written losing nothing.
#include "tests/SpeakerData/LogTail.h"
#include "TraceFileFixture.h"

#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectZipCreator.h"
#include "Project/QelXMLSection.h"
#include "Viewer/QelFrequencyResponse.h"
#include "Viewer/QelHeadRoom.h"
#include "Viewer/QelMeasurementViewerSettings.h"
#include "Viewer/QelMeasurementViewerXMLParser.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestTraceStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listsInFileOrder_data();
    void listsInFileOrder();
    void renameWalksTheStoredTraces_data();
    void renameWalksTheStoredTraces();
    void deleteSortsAndRenumbers_data();
    void deleteSortsAndRenumbers();
    void openLoadsFourOfEachKind_data();
    void openLoadsFourOfEachKind();
    void openWithoutSettingsBinds();
    void openReadsWhatTheFileHolds_data();
    void openReadsWhatTheFileHolds();
    void openWritesRefusedValuesAsRead_data();
    void openWritesRefusedValuesAsRead();
    void switchStopsAtTheFirstNameNotFound_data();
    void switchStopsAtTheFirstNameNotFound();
    void recallSwapsOneTrace();
    void liveTraceKeptCurrent_data();
    void liveTraceKeptCurrent();
    void notPredictedWritesNothing();
    void corruptFileLosesNothing();
    void archiveCarriesTheTraces();

private:
    QString path(const QString &name) const { return dir.filePath(name); }
    QelMeasurementViewerXMLParser *parser() const { return QelMeasurementViewerXMLParser::GetInstance(); }
    QString bind(const QByteArray &text);
    QTemporaryDir dir;
    LogTail log;
    std::unique_ptr<QelMeasurementViewerSettings> settings;
    QStringList shown;
};

namespace {

QStringList storeNames(const TraceFileFixture::TraceFileContent &content)
{
    QStringList names;
    for (const auto &entry : content.entries)
        names << QString::number(entry.first) + " " + entry.second;
    return names;
}

// The live trace of the viewer's rows: row 0 of both view states.
void storeSetLiveRows(QelMeasurementViewerSettings &settings, const QString &microphone)
{
    QSharedPointer<QelFrequencyResponseTrace> live(new QelFrequencyResponseTrace);
    live->SetTraceName("Live Trace");
    live->SetMicrophoneName(microphone);
    QSharedPointer<QelHeadRoomTrace> headRoom(new QelHeadRoomTrace);
    headRoom->SetTraceName("Live Trace");
    headRoom->SetMicrophoneName(microphone);
    settings.getfreqResponseObj()->setFreqResponseTraceList({{0, live}});
    settings.getHeadRoomObj()->SetHeadRoomTraceList({{0, headRoom}});
}

} // namespace

QString TestTraceStore::bind(const QByteArray &text)
{
    const QString file = path("MVTraceManagement.xml");
    if (!TraceFileFixture::WriteBytes(file, text))
        qFatal("cannot write the trace file");
    parser()->SetTraceManagementXmlPath(file);
    return file;
}

void TestTraceStore::init()
{
    QelMeasurementViewerXMLParser::ResetInstance();
    QVERIFY(dir.isValid());
    log.open();
    settings = std::make_unique<QelMeasurementViewerSettings>();
    parser()->SetMeasurementViewerSettingsObject(settings.get());
    shown.clear();
    QelMessageBox::SetHook([this](const QelShownMessage &message) {
        shown << message.text;
        return QMessageBox::Ok;
    });
}

void TestTraceStore::cleanup()
{
    QelMessageBox::SetHook({});
    QelMeasurementViewerXMLParser::ResetInstance();
    settings.reset();
    QelProjectManager::DeleteInstance();
    QDir(QelProject::ProjectsFolder()).removeRecursively();
}

void TestTraceStore::listsInFileOrder_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("withLive");
    QTest::addColumn<QStringList>("elements");
    QTest::newRow("live first") << TraceFileFixture::TraceFileText(3, {{1, "Live Trace"}, {2, "A"}, {3, "B"}}) << QStringList{"A", "B"}
                                << QStringList{"Live Trace", "A", "B"}
                                << QStringList{"A StoredTrace2", "B StoredTrace3"};
    QTest::newRow("gaps") << TraceFileFixture::TraceFileText(4, {{2, "A"}, {4, "B"}}) << QStringList{"A", "B"} << QStringList{"A", "B"}
                          << QStringList{"A StoredTrace2", "B StoredTrace4"};
    QTest::newRow("entry without text") << TraceFileFixture::TraceFileText(3, {{1, "A"}, {2, ""}, {3, "B"}}) << QStringList{"A", "B"}
                                        << QStringList{"A", "B"} << QStringList{"A StoredTrace1", "B StoredTrace3"};
    QTest::newRow("equal names") << TraceFileFixture::TraceFileText(3, {{1, "A"}, {2, "B"}, {3, "A"}})
                                 << QStringList{"A", "B", "A"} << QStringList{"A", "B", "A"}
                                 << QStringList{"A StoredTrace3", "B StoredTrace2"};
}

void TestTraceStore::listsInFileOrder()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, withLive);
    QFETCH(QStringList, elements);
    bind(file);
    log.mark();
    QCOMPARE(QStringList(parser()->GetStoredTraceList(false).toList()), stored);
    QCOMPARE(log.messages(), (QStringList{"Begin -> QelMeasurementViewerXMLParser::GetStoredTraceList",
                                          "End   <- QelMeasurementViewerXMLParser::GetStoredTraceList"}));
    QCOMPARE(QStringList(parser()->GetStoredTraceList(true).toList()), withLive);
    const QMap<QString, QString> map = parser()->GetMapStoreList();
    QStringList got;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        got << it.key() + " " + it.value();
    QCOMPARE(got, elements);
}

void TestTraceStore::renameWalksTheStoredTraces_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("oldNames");
    QTest::addColumn<QStringList>("newNames");
    QTest::addColumn<QStringList>("after");
    // The name each trace of the rewritten file had before.
    QTest::addColumn<QStringList>("origins");
    const QByteArray liveFirst = TraceFileFixture::TraceFileText(3, {{1, "Live Trace"}, {2, "A"}, {3, "B"}});
    const QByteArray liveLast = TraceFileFixture::TraceFileText(3, {{1, "A"}, {2, "B"}, {3, "Live Trace"}});
    QTest::newRow("live first") << liveFirst << QStringList{"A", "B"} << QStringList{"A", "C"}
                                << QStringList{"1 A", "2 C"} << QStringList{"A", "B"};
    QTest::newRow("live last") << liveLast << QStringList{"A", "B"} << QStringList{"A", "C"}
                               << QStringList{"1 A", "2 C"} << QStringList{"A", "B"};
    QTest::newRow("old name not at its place") << liveFirst << QStringList{"X"} << QStringList{"Y"}
                                               << QStringList{"1 A", "2 B"} << QStringList{"A", "B"};
    QTest::newRow("swap") << liveFirst << QStringList{"A", "B"} << QStringList{"B", "A"}
                          << QStringList{"1 B", "2 A"} << QStringList{"A", "B"};
    // A deletion in the same window sorted the file: the rows' old names no
    // longer stand at their places, yet each rename reaches its trace.
    QTest::newRow("after a deletion") << TraceFileFixture::TraceFileText(2, {{1, "A"}, {2, "M"}}) << QStringList{"M", "A"}
                                      << QStringList{"M", "X"} << QStringList{"1 X", "2 M"}
                                      << QStringList{"A", "M"};
    // More rows than stored traces: the rows beyond rename nothing; fewer
    // rows keep the traces beyond them.
    QTest::newRow("rows beyond the traces") << TraceFileFixture::TraceFileText(1, {{1, "A"}}) << QStringList{"A", "Q"}
                                            << QStringList{"A", "R"} << QStringList{"1 A"} << QStringList{"A"};
    QTest::newRow("traces beyond the rows") << liveFirst << QStringList{"A"} << QStringList{"Z"}
                                            << QStringList{"1 Z", "2 B"} << QStringList{"A", "B"};
}

void TestTraceStore::renameWalksTheStoredTraces()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, oldNames);
    QFETCH(QStringList, newNames);
    QFETCH(QStringList, after);
    QFETCH(QStringList, origins);
    const QString trace = bind(file);
    const TraceFileFixture::TraceFileContent before = TraceFileFixture::ReadTraceFile(trace);
    QMap<int, QString> oldMap, newMap;
    // Keys as the window keeps them: not renumbered after deletions.
    for (int i = 0; i < oldNames.size(); ++i)
        oldMap.insert(2 * i + 1, oldNames.at(i));
    for (int i = 0; i < newNames.size(); ++i)
        newMap.insert(i, newNames.at(i));
    QVERIFY(parser()->RenameStoredTraces(oldMap, newMap));
    const TraceFileFixture::TraceFileContent content = TraceFileFixture::ReadTraceFile(trace);
    QCOMPARE(storeNames(content), after);
    QCOMPARE(content.count, after.size());
    // Every value stays with its trace.
    for (int i = 0; i < content.entries.size(); ++i)
        QCOMPARE(content.values.value(content.entries.at(i).second), before.values.value(origins.at(i)));
}

void TestTraceStore::deleteSortsAndRenumbers_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("countChange");
    QTest::newRow("one name") << QStringList{"A"} << QStringList{"1 M", "2 Z"} << -1;
    QTest::newRow("absent name") << QStringList{"Q"} << QStringList{"1 A", "2 M", "3 Z"} << 0;
    QTest::newRow("none") << QStringList{} << QStringList{"1 A", "2 M", "3 Z"} << 0;
    QTest::newRow("all") << QStringList{"Z", "A", "M"} << QStringList{} << -3;
    QTest::newRow("live trace is no stored trace") << QStringList{"Live Trace"} << QStringList{"1 A", "2 M", "3 Z"}
                                                   << 0;
}

void TestTraceStore::deleteSortsAndRenumbers()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, after);
    QFETCH(int, countChange);
    const QString trace = bind(TraceFileFixture::TraceFileText(4, {{1, "Live Trace"}, {2, "Z"}, {3, "A"}, {4, "M"}}));
    const TraceFileFixture::TraceFileContent before = TraceFileFixture::ReadTraceFile(trace);
    parser()->SetTraceCount(10);
    QVERIFY(parser()->DeleteStoredTraces(names));
    const TraceFileFixture::TraceFileContent content = TraceFileFixture::ReadTraceFile(trace);
    QCOMPARE(storeNames(content), after);
    QCOMPARE(content.count, after.size());
    QCOMPARE(parser()->GetTraceCount(), 10 + countChange);
    for (const auto &entry : content.entries)
        QCOMPARE(content.values.value(entry.second), before.values.value(entry.second));
}

void TestTraceStore::openLoadsFourOfEachKind_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("loaded");
    QTest::addColumn<int>("traceCount");
    QTest::addColumn<bool>("signalled");
    QTest::newRow("live and six") << TraceFileFixture::TraceFileText(7, {{1, "Live Trace"}, {2, "F"}, {3, "E"}, {4, "D"}, {5, "C"},
                                                       {6, "B"}, {7, "A"}})
                                  << QStringList{"C", "D", "E", "F"} << 6 << true;
    QTest::newRow("only the live trace") << TraceFileFixture::TraceFileText(1, {{1, "Live Trace"}}) << QStringList{} << 0 << false;
    // A count that does not match and equal names: the traces the file
    // holds are read, named apart, and the file numbered anew.
    QTest::newRow("count 0") << TraceFileFixture::TraceFileText(0, {{1, "A"}}) << QStringList{"A"} << 0 << true;
    QTest::newRow("gaps and equal names") << TraceFileFixture::TraceFileText(6, {{2, "A"}, {4, "A"}, {6, "B"}})
                                          << QStringList{"A", "A (2)", "B"} << 2 << true;
}

void TestTraceStore::openLoadsFourOfEachKind()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, loaded);
    QFETCH(int, traceCount);
    QFETCH(bool, signalled);
    const QString trace = path("open.xml");
    QVERIFY(TraceFileFixture::WriteBytes(trace, file));
    QelProject project;
    parser()->SetTraceCount(5);
    QSignalSpy spy(parser(), &QelMeasurementViewerXMLParser::UpdateStoredTraceList);
    QVERIFY(parser()->ReadStoredTracesOnOpeningPorject(project, trace));
    QCOMPARE(parser()->GetTraceManagementXmlPath(), trace);
    QCOMPARE(project.traceManagementXmlPath, trace);
    QCOMPARE(parser()->GetTraceCount(), traceCount);
    QCOMPARE(spy.count(), signalled ? 1 : 0);
    QCOMPARE(QStringList(settings->getfreqResponseObj()->getTraceList().keys()), loaded);
    QCOMPARE(QStringList(settings->getHeadRoomObj()->GetTraceList().keys()), loaded);
    // Of equal names the first keeps the name, with both its halves.
    const QString firstA = QString("mic A ") + (loaded.size() == 3 ? "2" : loaded.size() == 1 ? "1" : "7");
    if (QelFrequencyResponseTrace *a = settings->getfreqResponseObj()->GetTraceByName("A"))
        QCOMPARE(a->GetMicrophoneName(), firstA);
    if (QelHeadRoomTrace *a = settings->getHeadRoomObj()->GetTraceByName("A"))
        QCOMPARE(a->GetMicrophoneName(), firstA);
}

// Counts that do not say what the file holds (no number, negative, far
// above it) and two traces of one name: every trace the file holds is
// shown, each under a name of its own, the file is numbered anew as the
// store numbers it, and the user is told once. A file as the store writes
// it is left as it is, unmentioned.
void TestTraceStore::openReadsWhatTheFileHolds_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("loaded");
    QTest::addColumn<QString>("told");
    const QByteArray two = TraceFileFixture::TraceFileText(2, {{1, "A"}, {2, "B"}});
    QByteArray word = two;
    word.replace("<noOfTraces>2</noOfTraces>", "<noOfTraces>x</noOfTraces>");
    QTest::newRow("as the store writes it") << two << QStringList{"A", "B"} << QString();
    QTest::newRow("count -5") << TraceFileFixture::TraceFileText(-5, {{1, "A"}, {2, "B"}}) << QStringList{"A", "B"}
                              << "the count \"-5\" does not match the 2 traces the file holds";
    QTest::newRow("count x") << word << QStringList{"A", "B"}
                             << "the count \"x\" does not match the 2 traces the file holds";
    QTest::newRow("count 2^31-1") << TraceFileFixture::TraceFileText(2147483647, {{1, "A"}, {2, "B"}})
                                  << QStringList{"A", "B"}
                                  << "the count \"2147483647\" does not match the 2 traces the file holds";
    QTest::newRow("two of one name") << TraceFileFixture::TraceFileText(2, {{1, "A"}, {2, "A"}})
                                     << QStringList{"A", "A (2)"}
                                     << "1 traces had the name of an earlier one and were renamed: A (2)";
}

void TestTraceStore::openReadsWhatTheFileHolds()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, loaded);
    QFETCH(QString, told);
    const QString trace = path("holds.xml");
    QVERIFY(TraceFileFixture::WriteBytes(trace, file));
    QelProject project;
    QVERIFY(parser()->ReadStoredTracesOnOpeningPorject(project, trace));
    QCOMPARE(QStringList(settings->getfreqResponseObj()->getTraceList().keys()), loaded);
    QCOMPARE(QStringList(settings->getHeadRoomObj()->GetTraceList().keys()), loaded);
    QCOMPARE(parser()->GetTraceCount(), loaded.size() - 1);
    if (told.isEmpty()) {
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join('\n')));
        QCOMPARE(TraceFileFixture::ReadBytes(trace), file);
        return;
    }
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(told), qPrintable(shown.first()));
    // The file holds what is shown, numbered from 1 with a count that says so.
    const TraceFileFixture::TraceFileContent content = TraceFileFixture::ReadTraceFile(trace);
    QCOMPARE(content.count, loaded.size());
    QStringList names;
    for (int i = 0; i < content.entries.size(); ++i) {
        QCOMPARE(content.entries.at(i).first, i + 1);
        names << content.entries.at(i).second;
    }
    QCOMPARE(names, loaded);
    // Each trace keeps its own values.
    QCOMPARE(content.values.value(loaded.last()).value("ResultValue"), QString::number(loaded.size()));
}

void TestTraceStore::openWritesRefusedValuesAsRead_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("text");
    // The element's text in the working copy after the open.
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("refused");
    for (const char *value : {"nan", "inf", "1e308", "1e39"}) {
        QTest::newRow(qPrintable(QStringLiteral("curve %1").arg(value)))
            << "RoomAmplitude" << QStringLiteral("1,%1,2").arg(value) << "1,0,2" << 1;
        QTest::newRow(qPrintable(QStringLiteral("complex %1").arg(value)))
            << "ResultFrequencyResponse" << QStringLiteral("%1,0.5,1,%1").arg(value) << "0,0.5,1,0" << 2;
        QTest::newRow(qPrintable(QStringLiteral("delay %1").arg(value))) << "ResultValue" << value << "0" << 1;
        QTest::newRow(qPrintable(QStringLiteral("level %1").arg(value))) << "SPL_A" << value << "0" << 1;
        QTest::newRow(qPrintable(QStringLiteral("offset %1").arg(value))) << "RoomOffset" << value << "0" << 1;
        QTest::newRow(qPrintable(QStringLiteral("colour %1").arg(value))) << "TraceColorR" << value << "0" << 1;
        QTest::newRow(qPrintable(QStringLiteral("switch %1").arg(value))) << "TraceVisible" << value << "0" << 1;
    }
    // -1 is a curve's, a delay's, a level's and an offset's value, and kept
    // with the file as it stands; a component or a switch it is not.
    // A complex list's odd last part has no partner: dropped, and told.
    QTest::newRow("complex odd part") << "ProcessorChannelResponse" << "1,2,3" << "1,2" << 1;
    QTest::newRow("curve -1") << "RoomAmplitude" << "1,-1" << "1,-1" << 0;
    QTest::newRow("delay -1") << "ResultValue" << "-1" << "-1" << 0;
    QTest::newRow("offset -1") << "RoomOffset" << "-1" << "-1" << 0;
    QTest::newRow("colour -1") << "TraceColorR" << "-1" << "0" << 1;
    QTest::newRow("switch -1") << "TraceVisible" << "-1" << "0" << 1;
}

// A stored trace's value the readers refuse is counted in the open's one
// summary, and the working copy, which the next save carries, holds the
// value put in its place: every trace's, the four loaded and the others,
// and every other value as it stood. A file without refusals is left byte
// for byte.
void TestTraceStore::openWritesRefusedValuesAsRead()
{
    QFETCH(QString, element);
    QFETCH(QString, text);
    QFETCH(QString, written);
    QFETCH(int, refused);
    QByteArray file = TraceFileFixture::TraceFileText(6, {{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}, {6, "F"}});
    const QByteArray value = "<" + element.toUtf8() + ">" + text.toUtf8() + "</" + element.toUtf8() + ">";
    // First in the data elements (of equal names the first counts) of the
    // first trace, which the open loads, and of the sixth, which it does not.
    for (const char *open : {"<StoredTrace1><MicName>", "<StoredTrace6><MicName>"}) {
        const int at = file.indexOf(open);
        QVERIFY(at > 0);
        file.insert(at + int(qstrlen("<StoredTrace1>")), value);
    }
    const QString trace = path("refusing.xml");
    QVERIFY(TraceFileFixture::WriteBytes(trace, file));
    QelProject project;
    QelXMLSection::ValueTally tally;
    QVERIFY(parser()->ReadStoredTracesOnOpeningPorject(project, trace));
    QCOMPARE(tally.Count(), 2 * refused);
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join('\n')));
    QCOMPARE(QStringList(settings->getfreqResponseObj()->getTraceList().keys()), (QStringList{"A", "B", "C", "D"}));
    if (refused == 0) {
        QCOMPARE(TraceFileFixture::ReadBytes(trace), file);
        return;
    }
    QVERIFY2(tally.First().startsWith(element + " = \""), qPrintable(tally.First()));
    const TraceFileFixture::TraceFileContent content = TraceFileFixture::ReadTraceFile(trace);
    QCOMPARE(content.count, 6);
    for (const char *name : {"A", "F"})
        QCOMPARE(content.values.value(QLatin1String(name)).value(element), written);
    // The other values as they stood.
    QCOMPARE(content.values.value("F").value("MicName"), QStringLiteral("mic F 6"));
    QCOMPARE(content.values.value("F").value("FrequencyResponse"), QStringLiteral("10,20"));
    if (element != "SPL_A")
        QCOMPARE(content.values.value("F").value("SPL_A"), QStringLiteral("6.5"));
    QCOMPARE(content.values.value("C").value("ResultValue"), QStringLiteral("3"));
    // Opened again, nothing is left to refuse.
    QelXMLSection::ValueTally again;
    QVERIFY(parser()->ReadStoredTracesOnOpeningPorject(project, trace));
    QCOMPARE(again.Count(), 0);
}

void TestTraceStore::openWithoutSettingsBinds()
{
    const QString trace = path("bare.xml");
    QVERIFY(TraceFileFixture::WriteBytes(trace, TraceFileFixture::TraceFileText(3, {{1, "A"}, {3, "B"}})));
    parser()->SetMeasurementViewerSettingsObject(nullptr);
    // A project that has its settings taken away attaches none.
    QelProject project;
    QelMeasurementViewerSettings *own = project.GetMeasurementViewerSettings();
    QVERIFY(parser()->ReadStoredTracesOnOpeningPorject(project, trace));
    QCOMPARE(parser()->GetMeasurementViewerSettingsObject(), own);
    QCOMPARE(parser()->GetTraceCount(), 2);
    QCOMPARE(own->getfreqResponseObj()->GetNumberOfTraces(), 2);

    // An unreadable file: logged as an error, named false, the bindings stay.
    const QString broken = path("broken.xml");
    QVERIFY(TraceFileFixture::WriteBytes(broken, "<TraceMangement>"));
    log.mark();
    QVERIFY(!parser()->ReadStoredTracesOnOpeningPorject(project, broken));
    QCOMPARE(project.traceManagementXmlPath, broken);
    QCOMPARE(parser()->GetTraceCount(), 2);
    const QStringList lines = log.messages();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith("Error: Cannot read file"), qPrintable(lines.first()));
}

void TestTraceStore::switchStopsAtTheFirstNameNotFound_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("loaded");
    QTest::newRow("one slot") << QStringList{"A", "Recall Trace", "Recall Trace", "Recall Trace"} << QStringList{"A"};
    QTest::newRow("four and the live trace") << QStringList{"A", "B", "C", "D"}
                                             << QStringList{"A", "B", "C", "D", "Live Trace"};
    QTest::newRow("gap in the slots") << QStringList{"Recall Trace", "B", "C", "D"} << QStringList{};
}

void TestTraceStore::switchStopsAtTheFirstNameNotFound()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, loaded);
    bind(TraceFileFixture::TraceFileText(5, {{1, "D"}, {2, "C"}, {3, "Live Trace"}, {4, "B"}, {5, "A"}}));
    settings->getfreqResponseObj()->AddNewTrace("Old", QSharedPointer<QelFrequencyResponseTrace>::create());
    settings->getHeadRoomObj()->AddNewTrace("Old", QSharedPointer<QelHeadRoomTrace>::create());
    QVERIFY(parser()->UpdateTraceListOnProjectChange(names.toVector()));
    loaded.sort();
    QCOMPARE(QStringList(settings->getfreqResponseObj()->getTraceList().keys()), loaded);
    QCOMPARE(QStringList(settings->getHeadRoomObj()->GetTraceList().keys()), loaded);
}

void TestTraceStore::recallSwapsOneTrace()
{
    bind(TraceFileFixture::TraceFileText(2, {{1, "A"}, {2, "B"}}));
    QSharedPointer<QelFrequencyResponseTrace> shown(new QelFrequencyResponseTrace);
    settings->getfreqResponseObj()->AddNewTrace("A", shown);
    settings->getHeadRoomObj()->AddNewTrace("A", QSharedPointer<QelHeadRoomTrace>::create());
    QVERIFY(parser()->UpdateFrequencyTraceList("A", "B"));
    QCOMPARE(QStringList(settings->getfreqResponseObj()->getTraceList().keys()), QStringList{"B"});
    QCOMPARE(QStringList(settings->getHeadRoomObj()->GetTraceList().keys()), QStringList{"B"});
    QCOMPARE(settings->getHeadRoomObj()->GetTraceByName("B")->GetMicrophoneName(), QString("mic B 2"));
    QVERIFY(!parser()->UpdateFrequencyTraceList("B", "Q"));
    QCOMPARE(QStringList(settings->getfreqResponseObj()->getTraceList().keys()), QStringList{"B"});
    parser()->SetMeasurementViewerSettingsObject(nullptr);
    QVERIFY(!parser()->UpdateFrequencyTraceList("B", "A"));
}

void TestTraceStore::liveTraceKeptCurrent_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("firstSave");
    QTest::newRow("absent file") << QByteArray() << QStringList{"3 Live Trace"};
    QTest::newRow("live trace absent") << TraceFileFixture::TraceFileText(2, {{1, "A"}, {2, "B"}})
                                       << QStringList{"1 A", "2 B", "3 Live Trace"};
    QTest::newRow("live trace first") << TraceFileFixture::TraceFileText(3, {{1, "Live Trace"}, {2, "A"}, {3, "B"}})
                                      << QStringList{"1 Live Trace", "2 A", "3 B"};
    QTest::newRow("live trace last") << TraceFileFixture::TraceFileText(3, {{1, "A"}, {2, "B"}, {3, "Live Trace"}})
                                     << QStringList{"1 Live Trace", "2 A", "3 B"};
}

void TestTraceStore::liveTraceKeptCurrent()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, firstSave);
    const QString trace = path("live.xml");
    if (!file.isEmpty())
        QVERIFY(TraceFileFixture::WriteBytes(trace, file));
    QelProject project;
    storeSetLiveRows(*settings, "FOH");
    parser()->isLiveTracePredicted = true;
    parser()->SetTraceCount(2);
    const bool appended = !firstSave.last().endsWith("B");
    QVERIFY(parser()->SaveMVTraceManagementXMLFile(project, trace));
    QCOMPARE(parser()->GetTraceManagementXmlPath(), trace);
    QCOMPARE(storeNames(TraceFileFixture::ReadTraceFile(trace)), firstSave);
    QCOMPARE(parser()->GetTraceCount(), appended ? 3 : 2);
    QCOMPARE(TraceFileFixture::ReadTraceFile(trace).values.value("Live Trace").value("MicName"), QString("FOH"));

    // The second save moves the live trace to number 1 with its current values.
    storeSetLiveRows(*settings, "Balcony");
    QVERIFY(parser()->SaveMVTraceManagementXMLFile(trace));
    const TraceFileFixture::TraceFileContent second = TraceFileFixture::ReadTraceFile(trace);
    QCOMPARE(second.entries.value(0).second, QString("Live Trace"));
    QCOMPARE(second.values.value("Live Trace").value("MicName"), QString("Balcony"));
    QCOMPARE(second.entries.size(), firstSave.size());
    if (second.entries.size() == 3)
        QCOMPARE(second.values.value("A").value("MicName"), TraceFileFixture::ReadTraceFile(trace).values.value("A").value("MicName"));
}

void TestTraceStore::notPredictedWritesNothing()
{
    const QString trace = bind(TraceFileFixture::TraceFileText(1, {{1, "A"}}));
    const QByteArray bytes = TraceFileFixture::ReadBytes(trace);
    storeSetLiveRows(*settings, "FOH");
    QelProject project;
    log.mark();
    QVERIFY(parser()->SaveMVTraceManagementXMLFile(project, path("elsewhere.xml")));
    QCOMPARE(parser()->GetTraceManagementXmlPath(), trace);
    QCOMPARE(TraceFileFixture::ReadBytes(trace), bytes);
    QVERIFY(!QFile::exists(path("elsewhere.xml")));
    QCOMPARE(log.messages(), (QStringList{"Begin -> QelMeasurementViewerXMLParser::SaveMVTraceManagementXMLFile",
                                          "End   <- QelMeasurementViewerXMLParser::SaveMVTraceManagementXMLFile"}));
}

void TestTraceStore::corruptFileLosesNothing()
{
    const QByteArray bytes = TraceFileFixture::TraceFileText(2, {{1, "A"}, {2, "Live Trace"}}).left(120);
    const QString trace = bind(bytes);
    QString error;
    QVERIFY(!parser()->DeleteStoredTraces({"A"}, &error));
    QVERIFY2(error.contains(trace), qPrintable(error));
    QVERIFY(!parser()->RenameStoredTraces({{0, "A"}}, {{0, "B"}}, &error));
    storeSetLiveRows(*settings, "FOH");
    parser()->isLiveTracePredicted = true;
    QTest::ignoreMessage(QtDebugMsg, "Failed to parse the file into a DOM tree.");
    QVERIFY(!parser()->SaveMVTraceManagementXMLFile(trace, &error));
    QCOMPARE(parser()->GetTraceCount(), 0);
    QVERIFY(!parser()->UpdateTraceListOnProjectChange({"A"}));
    QVERIFY(parser()->GetStoredTraceList(true).isEmpty());
    QCOMPARE(TraceFileFixture::ReadBytes(trace), bytes);
}

void TestTraceStore::archiveCarriesTheTraces()
{
    // Saved after the microphones, never stopping the save; read before the view file.
    const QVector<QelProjectPart> parts = QelProjectZipCreator::StandardParts();
    QStringList names;
    for (const QelProjectPart &part : parts)
        names << part.fileName;
    const int traces = names.indexOf("MVTraceManagement.xml");
    QCOMPARE(traces, names.indexOf("microphone.xml") + 1);
    QVERIFY(!parts.at(traces).stopsSave);
    QVERIFY(parts.at(traces).readRank < parts.at(names.indexOf("measurementviewer.xml")).readRank);
    QVERIFY(parts.at(traces).readRank > parts.at(names.indexOf("geometry.xml")).readRank);

    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    parser()->SetMeasurementViewerSettingsObject(nullptr);
    settings.reset();
    // Without traces: no file, and the open misses nothing.
    QVERIFY(manager->CreateProject("Plain") > 0);
    const QString plain = dir.filePath("Plain.keld");
    QelProjectFileResult result = manager->SaveProject(plain, false);
    QVERIFY2(result.ok, qPrintable(result.message));
    QVERIFY(manager->CreateProject(QString()) > 0);
    result = manager->OpenProject(*manager->GetActiveProject(), plain);
    QVERIFY2(result.ok && result.message.isEmpty(), qPrintable(result.message));

    // With stored traces and a predicted live trace: both travel.
    QVERIFY(manager->CreateProject("Hall") > 0);
    QelProject *hall = manager->GetActiveProject();
    parser()->SetMeasurementViewerSettingsObject(hall->GetMeasurementViewerSettings());
    QVERIFY(QDir().mkpath(hall->workingFolder));
    QVERIFY(TraceFileFixture::WriteBytes(hall->traceManagementXmlPath, TraceFileFixture::TraceFileText(2, {{1, "A"}, {2, "B"}})));
    storeSetLiveRows(*hall->GetMeasurementViewerSettings(), "FOH");
    parser()->isLiveTracePredicted = true;
    parser()->SetTraceCount(2);
    const QString saved = dir.filePath("Hall.keld");
    result = manager->SaveProject(saved, false);
    QVERIFY2(result.ok, qPrintable(result.message));

    parser()->isLiveTracePredicted = false;
    QVERIFY(manager->CreateProject(QString()) > 0);
    QelProject *opened = manager->GetActiveProject();
    parser()->SetMeasurementViewerSettingsObject(opened->GetMeasurementViewerSettings());
    result = manager->OpenProject(*opened, saved);
    QVERIFY2(result.ok && result.message.isEmpty(), qPrintable(result.message));
    QCOMPARE(opened->traceManagementXmlPath, parser()->GetTraceManagementXmlPath());
    QCOMPARE(storeNames(TraceFileFixture::ReadTraceFile(opened->traceManagementXmlPath)), (QStringList{"1 A", "2 B", "3 Live Trace"}));
    QCOMPARE(parser()->GetTraceCount(), 2);
    QCOMPARE(QStringList(opened->GetMeasurementViewerSettings()->getfreqResponseObj()->getTraceList().keys()),
             (QStringList{"A", "B"}));

    // A damaged trace part is named in the open's result.
    const QString damaged = dir.filePath("Damaged.keld");
    QVERIFY(TraceFileFixture::WriteBytes(opened->traceManagementXmlPath, "<TraceMangement>"));
    result = manager->SaveProject(damaged, false);
    QVERIFY2(result.ok, qPrintable(result.message));
    QVERIFY(manager->CreateProject(QString()) > 0);
    result = manager->OpenProject(*manager->GetActiveProject(), damaged);
    QVERIFY(result.ok);
    QCOMPARE(result.unreadableParts, QStringList{"MVTraceManagement.xml"});
    QVERIFY2(result.message.contains("MVTraceManagement.xml"), qPrintable(result.message));
}

QTEST_GUILESS_MAIN(TestTraceStore)
#include "tst_trace_store.moc"
