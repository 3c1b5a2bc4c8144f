// The view file as a part of the project file: a saved project carries the
// archive copy of its viewer state, and opening the file into a new project
// brings back what that copy holds, so that saving it again writes the same.
#include "Application/QelLogWriter.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectZipCreator.h"
#include "Viewer/QelFrequencyResponse.h"
#include "Viewer/QelHeadRoom.h"
#include "Viewer/QelMeasurementViewerSettings.h"
#include "Viewer/QelMeasurementViewerXMLParser.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestViewerArchive : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void partSitsAfterTheDeviceConfiguration();
    void saveOpenAndSaveKeepTheViewerState();
    void workingWriterTakesTheActiveProjectsSettings();

private:
    QTemporaryDir files;
};

namespace {

QByteArray archiveMember(const QString &archive, const QString &name)
{
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name))
        return "<missing>";
    QuaZipFile member(&zip);
    if (!member.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return member.readAll();
}

void fillViewerState(QelMeasurementViewerSettings &settings)
{
    QelFrequencyResponse &r = *settings.getfreqResponseObj();
    r.SetIsMaxRoomProcessorPlot(true);
    r.SetIsMaxImpulsePlot(true);
    r.setFreqResponse1("Room Amplitude");
    r.setFreqResponse4("Processor Phase");
    r.setIfftAnalysisTime("+/- 35 ms");
    r.setSmoothing("1/3 Octave Smoothing");
    r.SetPhaseXAxisRange("15 Hz to 400 Hz");
    r.SetIfftYAxisResolution("0.25/div");
    r.SetSelectedProcessor("Rack 1");
    r.SetSelectedChannel("Out 3");
    r.SetSelectedMicrophone("FOH");
    r.SetProcessorInverted(false);
    r.setDelayValue(8.75);
    r.setAutoDelayDuration(1.0f);
    r.setPeakImpulse(0.5);
    r.SetWidgetPRoomMinVal(-45);
    r.SetMicrophoneDelayList({{"FOH", 21.5}, {"Balcony", 48.25}});
    r.SetIsPredicted(true);
    QelHeadRoom &h = *settings.getHeadRoomObj();
    h.SetSelectedNoise("Vorl - dB");
    h.SetSignalLevel(-12.0);
    h.SetCompensateGain(true);
    h.SetShowPeakSpectrum(false);
    settings.setZoom(true);
    settings.setLinkAll(true);
    settings.setPan(true);
}

} // namespace

void TestViewerArchive::init()
{
    QVERIFY(files.isValid());
    QelMeasurementViewerXMLParser::ResetInstance();
}

void TestViewerArchive::cleanup()
{
    QelProjectManager::DeleteInstance();
    QelMeasurementViewerXMLParser::ResetInstance();
    QelLogWriter::DeleteWriter();
    QDir(QelProject::ProjectsFolder()).removeRecursively();
}

void TestViewerArchive::partSitsAfterTheDeviceConfiguration()
{
    QStringList names;
    for (const QelProjectPart &part : QelProjectZipCreator::StandardParts())
        names << part.fileName;
    const int device = names.indexOf("deviceconfiguration.xml");
    QVERIFY(device >= 0);
    QCOMPARE(names.value(device + 1), QString("measurementviewer.xml"));
    const QelProjectPart viewer = QelProjectZipCreator::StandardParts().at(device + 1);
    QVERIFY(viewer.stopsSave);
    QCOMPARE(viewer.readRank, 7);
    QVERIFY(viewer.write && viewer.read);
}

void TestViewerArchive::saveOpenAndSaveKeepTheViewerState()
{
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    QVERIFY(manager->CreateProject("Hall") > 0);
    QelProject *saved = manager->GetActiveProject();
    fillViewerState(*saved->GetMeasurementViewerSettings());
    QelMeasurementViewerXMLParser::GetInstance()->SetMeasurementViewerSettingsObject(
        saved->GetMeasurementViewerSettings());
    const QString first = files.filePath("Hall.keld");
    const QelProjectFileResult written = manager->SaveProject(first, false);
    QVERIFY2(written.ok, qPrintable(written.message));
    const QByteArray copy = archiveMember(first, "measurementviewer.xml");
    QVERIFY(copy.startsWith("<?xml"));
    QVERIFY(!copy.contains("IsPredicted"));

    QVERIFY(manager->CreateProject(QString()) > 0);
    QelProject *opened = manager->GetActiveProject();
    QVERIFY(opened != saved);
    QelMeasurementViewerXMLParser::GetInstance()->SetMeasurementViewerSettingsObject(
        opened->GetMeasurementViewerSettings());
    const QelProjectFileResult read = manager->OpenProject(*opened, first);
    QVERIFY2(read.ok, qPrintable(read.message));
    QVERIFY2(read.unreadableParts.isEmpty(), qPrintable(read.unreadableParts.join(", ")));
    QVERIFY2(!read.missingParts.contains("measurementviewer.xml"), qPrintable(read.missingParts.join(", ")));
    QCOMPARE(opened->measurementViewerXmlPath, opened->workingFolder + "measurementviewer.xml");

    const QelMeasurementViewerSettings &s = *opened->GetMeasurementViewerSettings();
    const QelFrequencyResponse &r = *s.getfreqResponseObj();
    QVERIFY(r.GetIsMaxRoomProcessorPlot() && r.GetIsMaxImpulsePlot() && !r.GetIsMaxResultPlot());
    QCOMPARE(r.getFreqResponse1(), QString("Room Amplitude"));
    QCOMPARE(r.getFreqResponse4(), QString("Processor Phase"));
    QCOMPARE(r.getSmoothing(), QString("1/3 Octave Smoothing"));
    QCOMPARE(r.GetPhaseXAxisRange(), QString("15 Hz to 400 Hz"));
    QCOMPARE(r.GetSelectedMicrophone(), QString("FOH"));
    QVERIFY(!r.getProcessorInverted());
    QCOMPARE(r.getDelayValue(), 8.75);
    QCOMPARE(r.GetWidgetPRoomMinVal(), -45);
    QCOMPARE(r.GetMicrophoneDelayList(), (QMap<QString, double>{{"FOH", 21.5}, {"Balcony", 48.25}}));
    // The predicted flag belongs to the working copy only.
    QVERIFY(!r.GetIsPredicted());
    QCOMPARE(s.getHeadRoomObj()->GetSelectedNoise(), QString("Vorl - dB"));
    QCOMPARE(s.getHeadRoomObj()->GetSignalLevel(), -12.0);
    QVERIFY(s.getHeadRoomObj()->GetCompensateGain() && !s.getHeadRoomObj()->GetShowPeakSpectrum());
    QVERIFY(s.getZoom() && s.getLinkAll() && s.getPan());

    const QString second = files.filePath("Again.keld");
    const QelProjectFileResult again = manager->SaveProject(second, false);
    QVERIFY2(again.ok, qPrintable(again.message));
    QCOMPARE(archiveMember(second, "measurementviewer.xml"), copy);
}

void TestViewerArchive::workingWriterTakesTheActiveProjectsSettings()
{
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    QVERIFY(manager->CreateProject("Hall") > 0);
    QelProject *active = manager->GetActiveProject();
    active->GetMeasurementViewerSettings()->getfreqResponseObj()->SetSelectedMicrophone("FOH");
    QelMeasurementViewerXMLParser *parser = QelMeasurementViewerXMLParser::GetInstance();
    QCOMPARE(parser->GetMeasurementViewerSettingsObject(), nullptr);
    const QString path = files.filePath("measurementviewer.xml");
    QVERIFY(parser->SaveXMLFile(path));
    QCOMPARE(parser->GetMeasurementViewerSettingsObject(), active->GetMeasurementViewerSettings());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("<SelectedMicroPhone>FOH</SelectedMicroPhone>"));

    // Closing the project destroys its settings, which the parser then no
    // longer holds.
    manager->CloseAllProjects();
    QCOMPARE(parser->GetMeasurementViewerSettingsObject(), nullptr);
}

QTEST_GUILESS_MAIN(TestViewerArchive)
#include "tst_viewer_archive.moc"
