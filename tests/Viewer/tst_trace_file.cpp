// The trace file: the three forms a trace is written in (checked byte for
// byte against golden files laid out by hand), the text of each value, how a
// trace reads back, and a write that fails leaving the file as it was.
#include "tests/SpeakerData/LogTail.h"
#include "tests/PermissionsBind.h"
#include "TraceFileFixture.h"

#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Application/QelNumberText.h"
#include "Project/QelXMLPartFile.h"
#include "Project/QelXMLSection.h"
#include "Viewer/MVStoreTrace.h"
#include "Viewer/QelMeasurementViewerSettings.h"
#include "Viewer/QelMeasurementViewerXMLParser.h"
#include "Viewer/QelTraceFileIndex.h"

#include <QColor>
#include <QDir>
#include <QDateTime>
#include <QDomDocument>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamWriter>

#include <cfloat>
#include <cmath>
#include <complex>
#include <cstring>
#include <random>

#include <unistd.h>

class TestTraceFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void wholeFileIsTheGolden();
    void noRecordsIsTheGolden();
    void firstTraceIsTheGolden();
    void appendedTraceIsTheGolden();
    void appendTakesTheCountPlusOne_data();
    void appendTakesTheCountPlusOne();
    void addTraceFindsItsPath();
    void numberTexts_data();
    void numberTexts();
    void recordTexts();
    void decoding_data();
    void decoding();
    void goldenReadsBack();
    void roomCurvesShareTheAxis_data();
    void roomCurvesShareTheAxis();
    void entryWithoutData();
    void findingByName_data();
    void findingByName();
    void readersNeedSettings();
    void appendToANonXmlFile();
    void failedWritesKeepTheFile_data();
    void failedWritesKeepTheFile();
    void keptReadingsFollowTheBytes();
    void numbersReadAsTheTextSays();
    void valuesThatAreNoNumbersAreCounted();
    void wholeNumbersThatAreNoneAreCounted();

private:
    QString path(const QString &name) const { return dir.filePath(name); }
    QelMeasurementViewerXMLParser *parser() const { return QelMeasurementViewerXMLParser::GetInstance(); }
    QTemporaryDir dir;
    LogTail log;
    std::unique_ptr<QelMeasurementViewerSettings> settings;
};

namespace {

QByteArray traceGolden(const char *name)
{
    QFile file(QStringLiteral(KELD_SOURCE_DIR "/tests/Viewer/golden/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("golden trace file %s missing", name);
    return file.readAll();
}

MVStoreTrace recordOf(void (*fill)(QelFrequencyResponseTrace &, QelHeadRoomTrace &))
{
    QelFrequencyResponseTrace t;
    QelHeadRoomTrace h;
    fill(t, h);
    return QelMeasurementViewerXMLParser::ConvertToXmlData(&t, &h);
}

bool addFilled(QelMeasurementViewerXMLParser *parser, void (*fill)(QelFrequencyResponseTrace &, QelHeadRoomTrace &),
               QString *error = nullptr)
{
    QelFrequencyResponseTrace t;
    QelHeadRoomTrace h;
    fill(t, h);
    return parser->AddTrace(&t, &h, error);
}


QVector<float> traceFloats(std::initializer_list<float> values)
{
    return QVector<float>(values);
}

} // namespace

void TestTraceFile::init()
{
    QelMeasurementViewerXMLParser::ResetInstance();
    QVERIFY(dir.isValid());
    log.open();
    settings = std::make_unique<QelMeasurementViewerSettings>();
    parser()->SetMeasurementViewerSettingsObject(settings.get());
}

void TestTraceFile::cleanup()
{
    QelMeasurementViewerXMLParser::ResetInstance();
    settings.reset();
    QelProjectManager::DeleteInstance();
}

void TestTraceFile::wholeFileIsTheGolden()
{
    const QString file = path("whole.xml");
    const QVector<MVStoreTrace> records{recordOf(TraceFileFixture::FillTraceA), recordOf(TraceFileFixture::FillTraceB)};
    QVERIFY(QelXMLPartFile::Write(file, nullptr, [&](QXmlStreamWriter &xml) {
        QelMeasurementViewerXMLParser::WriteStoreTraces(xml, records);
    }));
    QCOMPARE(TraceFileFixture::ReadBytes(file), traceGolden("traces-whole.xml"));
}

void TestTraceFile::noRecordsIsTheGolden()
{
    const QString file = path("none.xml");
    QVERIFY(QelXMLPartFile::Write(file, nullptr, [](QXmlStreamWriter &xml) {
        QelMeasurementViewerXMLParser::WriteStoreTraces(xml, {});
    }));
    QCOMPARE(TraceFileFixture::ReadBytes(file), traceGolden("traces-none.xml"));
}

void TestTraceFile::firstTraceIsTheGolden()
{
    // An absent file and an empty one both take the first-trace form,
    // numbered with the trace count.
    for (const bool empty : {false, true}) {
        const QString file = path(empty ? "first-empty.xml" : "first-absent.xml");
        if (empty)
            QVERIFY(TraceFileFixture::WriteBytes(file, QByteArray()));
        parser()->SetTraceManagementXmlPath(file);
        parser()->SetTraceCount(3);
        log.mark();
        QVERIFY(addFilled(parser(), TraceFileFixture::FillTraceA));
        QCOMPARE(TraceFileFixture::ReadBytes(file), traceGolden("traces-first.xml"));
        QCOMPARE(parser()->GetTraceCount(), 3);
        const QStringList lines = log.messages();
        QCOMPARE(lines.value(0), QString("Begin -> AddTrace"));
        QCOMPARE(lines.value(1), "AddTrace Completion Time " + parser()->GetAddTraceElapsedText() + "s");
        QCOMPARE(lines.value(2), QString("End <- AddTrace"));
        bool ok = false;
        parser()->GetAddTraceElapsedText().toDouble(&ok);
        QVERIFY(ok);
    }
    // A file with content is not the first trace's.
    QVERIFY(!parser()->StoreFirstTraceToXml(recordOf(TraceFileFixture::FillTraceB)));
    QCOMPARE(TraceFileFixture::ReadBytes(path("first-empty.xml")), traceGolden("traces-first.xml"));
}

void TestTraceFile::appendedTraceIsTheGolden()
{
    const QString file = path("appended.xml");
    QVERIFY(TraceFileFixture::WriteBytes(file, traceGolden("traces-first.xml")));
    parser()->SetTraceManagementXmlPath(file);
    QVERIFY(addFilled(parser(), TraceFileFixture::FillTraceB));
    QCOMPARE(TraceFileFixture::ReadBytes(file), traceGolden("traces-appended.xml"));
}

void TestTraceFile::appendTakesTheCountPlusOne_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("index");
    QTest::newRow("count first, a gap") << TraceFileFixture::TraceFileText(3, {{1, "X"}, {3, "Y"}}) << "4"
                                        << QStringList{"X", "Y", "A"}
                                        << QStringList{"noOfTraces", "StoredTrace1", "StoredTrace3", "StoredTrace4"};
    QTest::newRow("count last") << traceGolden("traces-whole.xml") << "3" << QStringList{"A", "B", "A"}
                                << QStringList{"StoredTrace1", "StoredTrace2", "noOfTraces", "StoredTrace3"};
    QTest::newRow("no count") << QByteArray("<TraceMangement><TraceList/></TraceMangement>") << "1"
                              << QStringList{"A"} << QStringList{"noOfTraces", "StoredTrace1"};
    QTest::newRow("count no number") << QByteArray("<TraceMangement><TraceList><noOfTraces>x</noOfTraces>"
                                                   "</TraceList></TraceMangement>")
                                     << "1" << QStringList{"A"} << QStringList{"noOfTraces", "StoredTrace1"};
}

void TestTraceFile::appendTakesTheCountPlusOne()
{
    // Whichever writer made the file, the new entry follows every child of
    // the index and the new data element every child of the root.
    QFETCH(QByteArray, file);
    QFETCH(QString, count);
    QFETCH(QStringList, names);
    QFETCH(QStringList, index);
    const QString trace = path("count.xml");
    QVERIFY(TraceFileFixture::WriteBytes(trace, file));
    parser()->SetTraceManagementXmlPath(trace);
    parser()->SetTraceCount(1);
    QVERIFY(addFilled(parser(), TraceFileFixture::FillTraceA));
    QCOMPARE(parser()->GetTraceCount(), 1);
    QDomDocument document;
    QVERIFY(document.setContent(TraceFileFixture::ReadBytes(trace)));
    const QDomElement root = document.documentElement();
    const QDomElement list = root.firstChildElement("TraceList");
    QCOMPARE(list.firstChildElement("noOfTraces").text(), count);
    QStringList children;
    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        children << e.tagName();
    QCOMPARE(children, index);
    QCOMPARE(list.lastChildElement().text(), QString("A"));
    QCOMPARE(root.lastChildElement().tagName(), "StoredTrace" + count);
    QCOMPARE(root.lastChildElement().firstChildElement("MicName").text(), QString("Mic 1"));
    QCOMPARE(QStringList(parser()->GetStoredTraceList(true).toList()), names);
}

void TestTraceFile::addTraceFindsItsPath()
{
    // No path and no project: nothing is written, and the caller is told.
    QString error;
    QVERIFY(!addFilled(parser(), TraceFileFixture::FillTraceA, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(parser()->GetTraceManagementXmlPath().isEmpty());

    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    QVERIFY(manager->CreateProject("Hall") > 0);
    QelProject *project = manager->GetActiveProject();
    QVERIFY(QDir().mkpath(project->workingFolder));
    QVERIFY(addFilled(parser(), TraceFileFixture::FillTraceA));
    QCOMPARE(parser()->GetTraceManagementXmlPath(), project->traceManagementXmlPath);
    // A count below 1 still numbers the trace so that readers find it.
    QCOMPARE(parser()->GetTraceCount(), 0);
    QCOMPARE(parser()->GetStoredTraceList(false), QVector<QString>{"A"});
    QCOMPARE(parser()->GetMapStoreList().value("A"), QString("StoredTrace1"));
    QDir(project->workingFolder).removeRecursively();
}

void TestTraceFile::numberTexts_data()
{
    QTest::addColumn<QVector<float>>("values");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << traceFloats({1000.0f, 0.5f, 20000.0f}) << "1000,0.5,20000";
    QTest::newRow("six digits") << traceFloats({1234567.0f}) << "1.23457e+06";
    QTest::newRow("small") << traceFloats({0.00001f}) << "1e-05";
    QTest::newRow("single precision 0.1") << traceFloats({0.1f}) << "0.1";
    QTest::newRow("negative") << traceFloats({-0.25f, -90.0f}) << "-0.25,-90";
    QTest::newRow("empty") << QVector<float>() << "";
}

void TestTraceFile::numberTexts()
{
    QFETCH(QVector<float>, values);
    QFETCH(QString, text);
    QelFrequencyResponseTrace t;
    QelHeadRoomTrace h;
    t.getRoomPhase()->setYList(values);
    h.GetPeakSpectrum()->setYList(values);
    const MVStoreTrace record = QelMeasurementViewerXMLParser::ConvertToXmlData(&t, &h);
    QCOMPARE(record.RoomPhase, text);
    QCOMPARE(record.PeakSpectrum, text);
}

void TestTraceFile::recordTexts()
{
    const MVStoreTrace a = recordOf(TraceFileFixture::FillTraceA);
    QCOMPARE(a.TraceName, QString("A"));
    QCOMPARE(a.ResultFrequencyResponse, QString("1,-2,0.5,0"));
    QCOMPARE(a.ProcessorChannelResponse, QString("0.25,1e-05"));
    QCOMPARE(a.FrequencyResponse, QString("1000,0.5,20000"));
    QCOMPARE(a.TraceVisible, QString("1"));
    QCOMPARE(a.TraceColorR + "," + a.TraceColorG + "," + a.TraceColorB, QString("255,128,0"));
    QCOMPARE(a.ProcOffset + a.RoomOffset + a.ResultOffset, QString("-324"));
    QCOMPARE(a.SPL_Z, QString("99.125"));
    // A new trace: empty lists, zeros, hidden.
    const MVStoreTrace b = recordOf(TraceFileFixture::FillTraceB);
    QVERIFY(b.ResultFrequencyResponse.isEmpty() && b.IFFTTime.isEmpty() && b.RMSSpectrumMax.isEmpty());
    QCOMPARE(b.TraceVisible, QString("0"));
    QCOMPARE(b.ResultValue, QString("0"));
}

void TestTraceFile::decoding_data()
{
    // The value element written into a data element, and what one of its
    // readers takes from it.
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");
    QTest::newRow("numbers") << "ResultAmplitude" << "1000,0.5,20000" << "1000 0.5 20000";
    QTest::newRow("empty part kept") << "ResultAmplitude" << "1,,3" << "1 0 3";
    QTest::newRow("empty text one zero") << "ResultAmplitude" << "" << "0";
    QTest::newRow("no number zero") << "ResultAmplitude" << "1,x,1e-05" << "1 0 1e-05";
    QTest::newRow("beyond single precision") << "ResultAmplitude" << "1e300" << "0";
    QTest::newRow("complex pairs") << "ResultFrequencyResponse" << "1,-2,0.5,0" << "(1,-2) (0.5,0)";
    QTest::newRow("complex odd part dropped") << "ResultFrequencyResponse" << "1,-2,0.5" << "(1,-2)";
    QTest::newRow("complex empty") << "ResultFrequencyResponse" << "" << "";
    // A switch is 0 or 1, a component within 0 to 255: another whole number
    // is refused and reads as 0.
    QTest::newRow("visible 2") << "TraceVisible" << "2" << "0";
    QTest::newRow("visible 1") << "TraceVisible" << "1" << "1";
    QTest::newRow("visible 0") << "TraceVisible" << "0" << "0";
    QTest::newRow("visible empty") << "TraceVisible" << "" << "0";
    QTest::newRow("offset") << "ProcOffset" << "-7" << "-7";
    QTest::newRow("offset no number") << "ProcOffset" << "7.5" << "0";
    QTest::newRow("value") << "ResultValue" << "2.5e+01" << "25";
    QTest::newRow("value no number") << "ResultValue" << "abc" << "0";
    QTest::newRow("colour") << "TraceColorG" << "128" << "#0080ff";
    QTest::newRow("colour above range") << "TraceColorG" << "300" << "#0000ff";
    QTest::newRow("colour below range") << "TraceColorG" << "-1" << "#0000ff";
    QTest::newRow("colour at its limit") << "TraceColorG" << "255" << "#00ffff";
    QTest::newRow("value beyond single precision") << "ResultValue" << "1e308" << "0";
    QTest::newRow("complex beyond single precision") << "ResultFrequencyResponse" << "1e308,2" << "(0,2)";
    QTest::newRow("headroom spectrum") << "RMSSpectrum" << "100,,101.5" << "100 0 101.5";
    QTest::newRow("headroom level") << "SPL_Peak_max" << "121" << "121";
}

void TestTraceFile::decoding()
{
    QFETCH(QString, element);
    QFETCH(QString, text);
    QFETCH(QString, read);
    QByteArray colour = element.startsWith("TraceColor") ? QByteArray() : QByteArray("<TraceColorG>0</TraceColorG>");
    const QByteArray file = "<TraceMangement><TraceList><noOfTraces>1</noOfTraces><StoredTrace1>T</StoredTrace1>"
                            "</TraceList><StoredTrace1><TraceColorB>255</TraceColorB>" + colour + "<" +
                            element.toUtf8() + ">" + text.toUtf8() + "</" + element.toUtf8() +
                            "></StoredTrace1></TraceMangement>";
    QVERIFY(TraceFileFixture::WriteBytes(path("decode.xml"), file));
    parser()->SetTraceManagementXmlPath(path("decode.xml"));
    const QSharedPointer<QelFrequencyResponseTrace> t = parser()->GetFrequencyResponseStoredTrace("T");
    QDomDocument document;
    QVERIFY(document.setContent(file));
    const QSharedPointer<QelHeadRoomTrace> h =
        parser()->GetHeadRoomStoredTrace(document.documentElement().firstChildElement("StoredTrace1"), "T");
    QVERIFY(t && h);
    const auto join = [](const QVector<float> &values) {
        QStringList parts;
        for (const float v : values)
            parts << QString::number(double(v));
        return parts.join(' ');
    };
    QString got;
    if (element == "ResultAmplitude")
        got = join(t->getResultAmplitude()->getYList());
    else if (element == "ResultFrequencyResponse") {
        QStringList parts;
        for (const std::complex<double> &c : t->GetResultfreqResponse())
            parts << QString("(%1,%2)").arg(c.real()).arg(c.imag());
        got = parts.join(' ');
    } else if (element == "TraceVisible")
        got = t->GetVisible() ? "1" : "0";
    else if (element == "ProcOffset")
        got = QString::number(t->GetProcessorOffset());
    else if (element == "ResultValue")
        got = QString::number(t->GetResultValue());
    else if (element.startsWith("TraceColor")) {
        got = t->GetTraceColor().name();
        QCOMPARE(t->GetTraceColor().alpha(), 255);
    } else if (element == "RMSSpectrum")
        got = join(h->GetRMSSpectrum()->getYList());
    else if (element == "SPL_Peak_max")
        got = QString::number(h->GetMaxLinearPeakSPL());
    QCOMPARE(got, read);
}

void TestTraceFile::goldenReadsBack()
{
    QVERIFY(TraceFileFixture::WriteBytes(path("golden.xml"), traceGolden("traces-appended.xml")));
    parser()->SetTraceManagementXmlPath(path("golden.xml"));
    const QSharedPointer<QelFrequencyResponseTrace> t = parser()->GetFrequencyResponseStoredTrace("A");
    QVERIFY(t);
    QelFrequencyResponseTrace a;
    QelHeadRoomTrace ah;
    TraceFileFixture::FillTraceA(a, ah);
    QCOMPARE(t->GetTraceName(), QString("A"));
    QCOMPARE(t->GetResultfreqResponse(), a.GetResultfreqResponse());
    QCOMPARE(t->GetProcessorChannelResponse(), a.GetProcessorChannelResponse());
    QCOMPARE(t->getResultAmplitude()->getXList(), a.getResultAmplitude()->getXList());
    // Six digits: 1234567 comes back as 1234570.
    QCOMPARE(t->getResultAmplitude()->getYList(), traceFloats({1234570.0f, 0.1f, -3.0f}));
    QCOMPARE(t->getResultPhase()->getXList(), a.getResultAmplitude()->getXList());
    QCOMPARE(t->getResultPhase()->getYList(), a.getResultPhase()->getYList());
    // No room values were stored: the room curve reads as one 0 and the
    // five curves beside the result have no frequency axis.
    QCOMPARE(t->getRoomAmplitude()->getYList(), traceFloats({0.0f}));
    for (QelTraceItem *curve : {t->getRoomAmplitude(), t->getRoomPhase(), t->getProcessorAmplitude(),
                                t->getProcessorPhase(), t->getInvertedProcessorMagnitude()})
        QVERIFY(curve->getXList().isEmpty());
    QCOMPARE(t->getProcessorAmplitude()->getYList(), traceFloats({6.0f}));
    QCOMPARE(t->getInvertedProcessorMagnitude()->getYList(), traceFloats({-6.0f}));
    QCOMPARE(t->getProcessorPhase()->getYList(), traceFloats({0.0f}));
    QVERIFY(t->getInvertedProcessorPhase()->getYList().isEmpty());
    QCOMPARE(t->getIFFT()->getXList(), a.getIFFT()->getXList());
    QCOMPARE(t->getIFFT()->getYList(), a.getIFFT()->getYList());
    QCOMPARE(t->GetMicrophoneName(), QString("Mic 1"));
    QCOMPARE(t->GetProcessorName(), QString("Processor 1"));
    QCOMPARE(t->GetChannelName(), QString("Ch <1>&"));
    QCOMPARE(t->GetProcessorOffset(), -3);
    QCOMPARE(t->GetRoomOffset(), 2);
    QCOMPARE(t->GetResultOffset(), 4);
    QCOMPARE(t->GetResultValue(), 12.5);
    QVERIFY(t->GetVisible());
    QCOMPARE(t->GetTraceColor(), QColor(255, 128, 0, 255));

    QDomDocument document;
    QVERIFY(document.setContent(traceGolden("traces-appended.xml")));
    const QSharedPointer<QelHeadRoomTrace> h =
        parser()->GetHeadRoomStoredTrace(document.documentElement().firstChildElement("StoredTrace3"), "A");
    QVERIFY(h);
    QCOMPARE(h->GetTraceName(), QString("A"));
    QCOMPARE(h->GetMicrophoneName(), QString("Mic 1"));
    QCOMPARE(h->GetRMSSpectrum()->getYList(), traceFloats({100.0f, 101.5f}));
    QVERIFY(h->GetRMSSpectrum()->getXList().isEmpty());
    QCOMPARE(h->GetPeakSpectrum()->getYList(), traceFloats({110.0f}));
    QCOMPARE(h->GetRMSSpectrum_Max()->getYList(), traceFloats({0.0f}));
    QCOMPARE(h->GetPeakSpectrum_Max()->getYList(), traceFloats({120.25f}));
    QCOMPARE(h->GetAvgSPL_A(), 95.5);
    QCOMPARE(h->GetAvgSPL_C(), 97.0);
    QCOMPARE(h->GetAvgSPL_Z(), 99.125);
    QCOMPARE(h->GetLinearPeakSPL(), 110.0);
    QCOMPARE(h->GetMaxLinearPeakSPL(), 121.0);
    QVERIFY(!h->GetVisible());
}

void TestTraceFile::roomCurvesShareTheAxis_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("shared");
    QTest::newRow("two values") << "1,2" << true;
    QTest::newRow("one value") << "5" << false;
    QTest::newRow("empty") << "" << false;
}

void TestTraceFile::roomCurvesShareTheAxis()
{
    QFETCH(QString, room);
    QFETCH(bool, shared);
    QVERIFY(TraceFileFixture::WriteBytes(path("room.xml"),
                       "<TraceMangement><TraceList><noOfTraces>1</noOfTraces><StoredTrace1>R</StoredTrace1>"
                       "</TraceList><StoredTrace1><FrequencyResponse>10,20,40</FrequencyResponse><RoomAmplitude>" +
                           room.toUtf8() + "</RoomAmplitude></StoredTrace1></TraceMangement>"));
    parser()->SetTraceManagementXmlPath(path("room.xml"));
    const QSharedPointer<QelFrequencyResponseTrace> t = parser()->GetFrequencyResponseStoredTrace("R");
    QVERIFY(t);
    const QVector<float> axis = traceFloats({10.0f, 20.0f, 40.0f});
    QCOMPARE(t->getResultAmplitude()->getXList(), axis);
    QCOMPARE(t->getResultPhase()->getXList(), axis);
    for (QelTraceItem *curve : {t->getRoomAmplitude(), t->getRoomPhase(), t->getProcessorAmplitude(),
                                t->getProcessorPhase(), t->getInvertedProcessorMagnitude()})
        QCOMPARE(curve->getXList(), shared ? axis : QVector<float>());
    QVERIFY(t->getIFFT()->getXList() == traceFloats({0.0f}));
}

void TestTraceFile::entryWithoutData()
{
    QVERIFY(TraceFileFixture::WriteBytes(path("nodata.xml"), TraceFileFixture::TraceFileText(1, {{1, "Lone", false}})));
    parser()->SetTraceManagementXmlPath(path("nodata.xml"));
    const QSharedPointer<QelFrequencyResponseTrace> t = parser()->GetFrequencyResponseStoredTrace("Lone");
    QVERIFY(t);
    QCOMPARE(t->getResultAmplitude()->getYList(), traceFloats({0.0f}));
    QVERIFY(t->GetResultfreqResponse().isEmpty());
    QVERIFY(t->GetMicrophoneName().isEmpty());
    QVERIFY(!t->GetVisible());
    QCOMPARE(t->GetTraceColor(), QColor(0, 0, 0, 255));
}

void TestTraceFile::findingByName_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("microphone");
    QTest::addColumn<bool>("live");
    const QByteArray live = TraceFileFixture::TraceFileText(2, {{1, "A"}, {2, "Live Trace"}});
    QTest::newRow("live trace") << live << "Live Trace" << "mic Live Trace 2" << true;
    QTest::newRow("live trace by name") << live << "Live Trace" << "mic Live Trace 2" << false;
    QTest::newRow("letter case differs") << TraceFileFixture::TraceFileText(1, {{1, "live trace"}}) << "Live Trace" << "" << true;
    // The traces the file holds are found whatever its count says.
    QTest::newRow("count 0") << TraceFileFixture::TraceFileText(0, {{1, "A"}}) << "A" << "mic A 1" << false;
    QTest::newRow("above the count") << TraceFileFixture::TraceFileText(1, {{1, "A"}, {2, "B"}}) << "B" << "mic B 2"
                                     << false;
    QTest::newRow("lower number wins") << TraceFileFixture::TraceFileText(3, {{3, "A"}, {2, "A"}}) << "A" << "mic A 2" << false;
    QTest::newRow("gaps, first") << TraceFileFixture::TraceFileText(4, {{2, "A"}, {4, "B"}}) << "A" << "mic A 2" << false;
    QTest::newRow("gaps, last") << TraceFileFixture::TraceFileText(4, {{2, "A"}, {4, "B"}}) << "B" << "mic B 4" << false;
    QTest::newRow("leading zero is no number") << TraceFileFixture::TraceFileText(2, {{1, "A"}}).replace("StoredTrace1", "StoredTrace01")
                                               << "A" << "" << false;
    QTest::newRow("huge count") << TraceFileFixture::TraceFileText(2000000000, {{1999999999, "A"}}) << "A" << "mic A 1999999999"
                                << false;
    QTest::newRow("not xml") << QByteArray("<TraceMangement><TraceList>") << "A" << "" << false;
    QTest::newRow("other root") << QByteArray("<Traces><TraceList><noOfTraces>1</noOfTraces>"
                                              "<StoredTrace1>A</StoredTrace1></TraceList></Traces>")
                                << "A" << "" << false;
}

void TestTraceFile::findingByName()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(QString, microphone);
    QFETCH(bool, live);
    QVERIFY(TraceFileFixture::WriteBytes(path("find.xml"), file));
    parser()->SetTraceManagementXmlPath(path("find.xml"));
    const QSharedPointer<QelFrequencyResponseTrace> t =
        live ? parser()->GetFrequencyResponseLiveTrace() : parser()->GetFrequencyResponseStoredTrace(name);
    QCOMPARE(bool(t), !microphone.isEmpty());
    if (t) {
        QCOMPARE(t->GetMicrophoneName(), microphone);
        QCOMPARE(t->GetTraceName(), name);
    }
    if (live) {
        const QSharedPointer<QelHeadRoomTrace> h = parser()->GetHeadRoomLiveTrace();
        QCOMPARE(bool(h), !microphone.isEmpty());
        if (h)
            QCOMPARE(h->GetMicrophoneName(), microphone);
    }
}

void TestTraceFile::readersNeedSettings()
{
    QVERIFY(TraceFileFixture::WriteBytes(path("plain.xml"), TraceFileFixture::TraceFileText(2, {{1, "A"}, {2, "Live Trace"}})));
    parser()->SetTraceManagementXmlPath(path("plain.xml"));
    QVERIFY(parser()->GetFrequencyResponseStoredTrace("A"));
    parser()->SetMeasurementViewerSettingsObject(nullptr);
    QVERIFY(!parser()->GetFrequencyResponseStoredTrace("A"));
    QVERIFY(!parser()->GetHeadRoomStoredTrace(QDomElement(), "A"));
    QVERIFY(!parser()->GetFrequencyResponseLiveTrace());
    QVERIFY(!parser()->GetHeadRoomLiveTrace());
}

void TestTraceFile::appendToANonXmlFile()
{
    const QByteArray bytes = "not a trace file <";
    QVERIFY(TraceFileFixture::WriteBytes(path("broken.xml"), bytes));
    parser()->SetTraceManagementXmlPath(path("broken.xml"));
    QTest::ignoreMessage(QtDebugMsg, "Failed to parse the file into a DOM tree.");
    QString error;
    QVERIFY(!addFilled(parser(), TraceFileFixture::FillTraceA, &error));
    QVERIFY2(error.contains(path("broken.xml")), qPrintable(error));
    QCOMPARE(TraceFileFixture::ReadBytes(path("broken.xml")), bytes);
    // No completion line for a trace that did not arrive.
    const QStringList lines = log.messages();
    QVERIFY2(!lines.join('\n').contains("AddTrace Completion Time"), qPrintable(lines.join('\n')));
}

void TestTraceFile::failedWritesKeepTheFile_data()
{
    QTest::addColumn<bool>("append");
    QTest::newRow("append") << true;
    QTest::newRow("first trace") << false;
}

void TestTraceFile::failedWritesKeepTheFile()
{
    QFETCH(bool, append);
    const QString folder = path(append ? "locked-append" : "locked-first");
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + "/MVTraceManagement.xml";
    if (append)
        QVERIFY(TraceFileFixture::WriteBytes(file, traceGolden("traces-first.xml")));
    parser()->SetTraceManagementXmlPath(file);
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    bool added = true;
    QString error;
    {
        KeldPermissionsBind drop;
        if (!drop.Bound()) {
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("folder permissions cannot be made to bind the superuser here");
        }
        if (append)
            QTest::ignoreMessage(QtDebugMsg, "Failed to open file for writing.");
        added = addFilled(parser(), TraceFileFixture::FillTraceB, &error);
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!added);
    QVERIFY2(error.startsWith("Error: Cannot write " + file), qPrintable(error));
    if (append)
        QCOMPARE(TraceFileFixture::ReadBytes(file), traceGolden("traces-first.xml"));
    else
        QVERIFY(!QFile::exists(file));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), append ? QStringList{"MVTraceManagement.xml"}
                                                                        : QStringList());
}

// While a keeper lives, a file read again with the same bytes is not parsed
// again and reads as a parse reads it, also without the values; other bytes
// of the same size and time are parsed. Outside every keeper each read
// parses, and the reading kept goes with the outermost keeper.
void TestTraceFile::keptReadingsFollowTheBytes()
{
    const QString trace = path("kept.xml");
    parser()->SetTraceManagementXmlPath(trace);
    QVERIFY(addFilled(parser(), TraceFileFixture::FillTraceA));
    const long long unkept = QelTraceFileIndex::ParsesMade();
    QCOMPARE(parser()->GetStoredTraceList(true), QVector<QString>{"A"});
    QCOMPARE(parser()->GetStoredTraceList(true), QVector<QString>{"A"});
    QCOMPARE(QelTraceFileIndex::ParsesMade(), unkept + 2);
    QelTraceFileIndex parsed;
    QVERIFY(parsed.Read(trace, nullptr));
    QVERIFY(!parsed.Data(1).isEmpty());
    {
        const QelTraceFileIndex::KeepReadings keep;
        QelTraceFileIndex first;
        QVERIFY(first.Read(trace, nullptr));
        const long long parses = QelTraceFileIndex::ParsesMade();
        QelTraceFileIndex again;
        QString error;
        QVERIFY(again.Read(trace, &error));
        QVERIFY(error.isEmpty());
        QelTraceFileIndex bare;
        QVERIFY(bare.Read(trace, nullptr, false));
        {
            const QelTraceFileIndex::KeepReadings inner;
        }
        QCOMPARE(parser()->GetStoredTraceList(true), QVector<QString>{"A"});
        QCOMPARE(QelTraceFileIndex::ParsesMade(), parses);
        for (const QelTraceFileIndex *index : {&first, &again, &bare}) {
            QCOMPARE(index->Entries(), parsed.Entries());
            QCOMPARE(index->Count(), parsed.Count());
            QCOMPARE(index->CountText(), parsed.CountText());
            QVERIFY(index->HasList());
        }
        QCOMPARE(again.Data(1), parsed.Data(1));
        QVERIFY(bare.Data(1).isEmpty());

        // A file that is no trace file fails as it did, and what is kept stays.
        const QString other = path("kept-other.xml");
        QVERIFY(TraceFileFixture::WriteBytes(other, "no xml"));
        QelTraceFileIndex broken;
        QVERIFY(!broken.Read(other, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(again.Read(trace, nullptr));
        QCOMPARE(QelTraceFileIndex::ParsesMade(), parses + 1);

        // The same size and time, another name: parsed again.
        const QDateTime stamp = QFileInfo(trace).lastModified();
        QByteArray bytes = TraceFileFixture::ReadBytes(trace);
        const int size = bytes.size();
        bytes.replace("<StoredTrace1>A</StoredTrace1>", "<StoredTrace1>Z</StoredTrace1>");
        QCOMPARE(bytes.size(), size);
        QVERIFY(bytes != TraceFileFixture::ReadBytes(trace));
        QVERIFY(TraceFileFixture::WriteBytes(trace, bytes));
        {
            QFile file(trace);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
        QCOMPARE(QFileInfo(trace).lastModified(), stamp);
        QelTraceFileIndex changed;
        QVERIFY(changed.Read(trace, nullptr));
        QCOMPARE(QelTraceFileIndex::ParsesMade(), parses + 2);
        QCOMPARE(changed.Name(1), QString("Z"));
        QCOMPARE(changed.Data(1), parsed.Data(1));
    }
    QelTraceFileIndex after;
    const long long parses = QelTraceFileIndex::ParsesMade();
    QVERIFY(after.Read(trace, nullptr));
    QCOMPARE(QelTraceFileIndex::ParsesMade(), parses + 1);
    QCOMPARE(after.Name(1), QString("Z"));
}

// Every number of a trace reads as QStringRef::toDouble reads its text, bit
// for bit: the single-precision curves (0 where it fails or lies beyond
// single precision) and the double pairs (0 where it fails), for the texts
// the writers give of many values over the whole range, longer texts, and
// texts of every other form.
void TestTraceFile::numbersReadAsTheTextSays()
{
    QStringList texts{"0", "-0", "0.0", "-0.000", "00012", "1", "-1", "1e5", "1E5", "1e+05", "1e-05", "1e+005",
                      "1e1000", "1e400", "-1e400", "1e-400", "4.9e-324", "2.4e-324", "1e-320", "2.2250738585072014e-308",
                      "1.7976931348623157e308", "1.7976931348623159e308", "3.4028235e38", "3.4028236e38",
                      "3.40282357e38", "1.4e-45", "7e-46", "1.17549435e-38", "+1", " 1", "1 ", "1.", ".5", "-.5",
                      "1e", "1e+", "-", "--1", "1-", "nan", "-nan", "inf", "-inf", "+inf", "0x10", "1.5.5",
                      "123456789012345678901234567890", "0.1000000000000000055511151231257827021181583404541015625",
                      "9007199254740993", "1.00000000000000011102230246251565404236316680908203125",
                      "1234567890123456789012345678901234567890", "12345678901234567890123456789012345678901",
                      "1e-05x", QString::fromUtf8("\u0661"), ""};
    std::mt19937 random(191);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t word = bits(random);
        float single = 0.0f;
        std::memcpy(&single, &word, sizeof single);
        texts << QelNumberText::Real(double(single));
        const std::uint64_t wide = (std::uint64_t(bits(random)) << 32) | bits(random);
        double value = 0.0;
        std::memcpy(&value, &wide, sizeof value);
        texts << QString::number(value, 'g', 17) << QString::number(value, 'g', 9);
        texts << QString::number(std::ldexp(double(bits(random)) / 4294967296.0, int(bits(random) % 80) - 40), 'f',
                                 int(bits(random) % 12));
    }
    const QString joined = texts.join(QLatin1Char(','));
    const QByteArray file = "<TraceMangement><TraceList><noOfTraces>1</noOfTraces><StoredTrace1>T</StoredTrace1>"
                            "</TraceList><StoredTrace1><IFFTAmplitude>" + joined.toUtf8() +
                            "</IFFTAmplitude><ResultFrequencyResponse>" + joined.toUtf8() + "," + joined.toUtf8() +
                            "</ResultFrequencyResponse></StoredTrace1></TraceMangement>";
    QVERIFY(TraceFileFixture::WriteBytes(path("numbers.xml"), file));
    parser()->SetTraceManagementXmlPath(path("numbers.xml"));
    const QSharedPointer<QelFrequencyResponseTrace> t = parser()->GetFrequencyResponseStoredTrace("T");
    QVERIFY(t);
    const QVector<float> singles = t->getIFFT()->getYList();
    const QVector<std::complex<double>> pairs = t->GetResultfreqResponse();
    QCOMPARE(singles.size(), texts.size());
    QCOMPARE(pairs.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        bool ok = false;
        const double expected = QStringRef(&texts[i]).toDouble(&ok);
        const float single = ok && std::isfinite(expected) && std::fabs(expected) <= double(FLT_MAX)
                                 ? float(expected)
                                 : 0.0f;
        QVERIFY2(std::memcmp(&single, &singles[i], sizeof single) == 0, qPrintable(texts[i]));
        // A part that is no finite number or lies beyond single precision
        // is refused: 0 in its place.
        const double wide = ok && std::isfinite(expected) && std::fabs(expected) <= double(FLT_MAX) ? expected : 0.0;
        const std::complex<double> pair = pairs[i / 2];
        const double read = i % 2 == 0 ? pair.real() : pair.imag();
        QVERIFY2(std::memcmp(&wide, &read, sizeof wide) == 0, qPrintable(texts[i]));
    }
}

// A stored trace's values that are no numbers a trace can hold (not a
// number, infinite, beyond single precision for a curve) are counted in the
// read's one summary with the first of them, and read as 0.
void TestTraceFile::valuesThatAreNoNumbersAreCounted()
{
    const QByteArray file = "<TraceMangement><TraceList><noOfTraces>1</noOfTraces><StoredTrace1>T</StoredTrace1>"
                            "</TraceList><StoredTrace1><IFFTAmplitude>1,nan,1e39,2,</IFFTAmplitude>"
                            "<ResultFrequencyResponse>1,-inf,nan,2</ResultFrequencyResponse>"
                            "<RoomPhase>5,1e308</RoomPhase></StoredTrace1></TraceMangement>";
    QVERIFY(TraceFileFixture::WriteBytes(path("refused.xml"), file));
    parser()->SetTraceManagementXmlPath(path("refused.xml"));
    QelXMLSection::ValueTally tally;
    const QSharedPointer<QelFrequencyResponseTrace> t = parser()->GetFrequencyResponseStoredTrace("T");
    QVERIFY(t);
    QCOMPARE(t->getIFFT()->getYList(), (QVector<float>{1.0f, 0.0f, 0.0f, 2.0f, 0.0f}));
    QCOMPARE(t->GetResultfreqResponse(),
             (QVector<std::complex<double>>{{1.0, 0.0}, {0.0, 2.0}}));
    QCOMPARE(t->getRoomPhase()->getYList(), (QVector<float>{5.0f, 0.0f}));
    // The empty last part is one value 0, as ever, and no refusal.
    QCOMPARE(tally.Count(), 5);
    // The room curve is read first.
    QCOMPARE(tally.First(), QStringLiteral("RoomPhase = \"1e308\""));
}

// A trace's offsets, its switch and its colour are whole numbers, the
// switch 0 or 1 and a component within 0 to 255: a text that is none ("nan",
// "1e308") or lies outside is counted as the curves' are, and reads as 0.
void TestTraceFile::wholeNumbersThatAreNoneAreCounted()
{
    const QByteArray file = "<TraceMangement><TraceList><noOfTraces>1</noOfTraces><StoredTrace1>T</StoredTrace1>"
                            "</TraceList><StoredTrace1><ResultOffset>nan</ResultOffset><RoomOffset>1e308</RoomOffset>"
                            "<ProcOffset>-7</ProcOffset><TraceVisible>inf</TraceVisible><TraceColorR>nan</TraceColorR>"
                            "<TraceColorG>300</TraceColorG><TraceColorB>-inf</TraceColorB></StoredTrace1>"
                            "</TraceMangement>";
    QVERIFY(TraceFileFixture::WriteBytes(path("whole.xml"), file));
    parser()->SetTraceManagementXmlPath(path("whole.xml"));
    QelXMLSection::ValueTally tally;
    const QSharedPointer<QelFrequencyResponseTrace> t = parser()->GetFrequencyResponseStoredTrace("T");
    QVERIFY(t);
    QCOMPARE(t->GetResultOffset(), 0);
    QCOMPARE(t->GetRoomOffset(), 0);
    QCOMPARE(t->GetProcessorOffset(), -7);
    QVERIFY(!t->GetVisible());
    QCOMPARE(t->GetTraceColor(), QColor(0, 0, 0));
    QCOMPARE(tally.Count(), 6);
    QCOMPARE(tally.First(), QStringLiteral("ResultOffset = \"nan\""));
}

QTEST_GUILESS_MAIN(TestTraceFile)
#include "tst_trace_file.moc"
