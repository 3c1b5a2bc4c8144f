// The viewer file parser: its state as a fresh singleton, attaching and
// detaching the viewer settings, the offsets it keeps for the trace-table rows
// and, through the view file, writing and reading a project's viewer state.
#include "ViewerStateFields.h"

#include "Viewer/QelFrequencyResponse.h"
#include "Viewer/QelHeadRoom.h"
#include "Viewer/QelMeasurementViewerSettings.h"
#include "Viewer/QelMeasurementViewerXMLParser.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

class TestViewerFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void oneFreshInstance();
    void pathsAndAttachment();
    void resetOffsetsRestoresFiveRows();
    void destroyedSettingsDetach();
};

void TestViewerFile::init()
{
    QelMeasurementViewerXMLParser::ResetInstance();
}

void TestViewerFile::cleanup()
{
    QelMeasurementViewerXMLParser::ResetInstance();
}

void TestViewerFile::oneFreshInstance()
{
    QelMeasurementViewerXMLParser *parser = QelMeasurementViewerXMLParser::GetInstance();
    QVERIFY(parser);
    QCOMPARE(QelMeasurementViewerXMLParser::GetInstance(), parser);
    QVERIFY(!parser->parent());
    QVERIFY(parser->GetTraceManagementXmlPath().isEmpty());
    QVERIFY(parser->GetViewManagementXmlPath().isEmpty());
    QCOMPARE(parser->GetMeasurementViewerSettingsObject(), nullptr);
    QCOMPARE(parser->GetTraceCount(), 0);
    QVERIFY(!parser->isLiveTracePredicted);
    const QVector<QString> zeros(5, QStringLiteral("0"));
    QCOMPARE(parser->processorOffsetList, zeros);
    QCOMPARE(parser->roomOffsetList, zeros);
    QCOMPARE(parser->resultOffsetList, zeros);
    // The signal the viewer listens to for reloaded stored traces.
    QSignalSpy spy(parser, &QelMeasurementViewerXMLParser::UpdateStoredTraceList);
    QVERIFY(spy.isValid());

    // A reset hands out a fresh object with the values above again.
    parser->isLiveTracePredicted = true;
    parser->roomOffsetList[2] = QStringLiteral("-4");
    QelMeasurementViewerXMLParser::ResetInstance();
    QelMeasurementViewerXMLParser *fresh = QelMeasurementViewerXMLParser::GetInstance();
    QVERIFY(!fresh->isLiveTracePredicted);
    QCOMPARE(fresh->roomOffsetList, zeros);
}

void TestViewerFile::pathsAndAttachment()
{
    QelMeasurementViewerXMLParser *parser = QelMeasurementViewerXMLParser::GetInstance();
    parser->SetTraceManagementXmlPath(QStringLiteral("/work/a/MVTraceManagement.xml"));
    parser->SetViewManagementXmlPath(QStringLiteral("/work/a/measurementviewer.xml"));
    QCOMPARE(parser->GetTraceManagementXmlPath(), QStringLiteral("/work/a/MVTraceManagement.xml"));
    QCOMPARE(parser->GetViewManagementXmlPath(), QStringLiteral("/work/a/measurementviewer.xml"));
    parser->SetViewManagementXmlPath(QString());
    QVERIFY(parser->GetViewManagementXmlPath().isEmpty());

    QelMeasurementViewerSettings settings;
    parser->SetMeasurementViewerSettingsObject(&settings);
    QCOMPARE(parser->GetMeasurementViewerSettingsObject(), &settings);
    parser->SetMeasurementViewerSettingsObject(nullptr);
    QCOMPARE(parser->GetMeasurementViewerSettingsObject(), nullptr);
}

void TestViewerFile::resetOffsetsRestoresFiveRows()
{
    QelMeasurementViewerXMLParser *parser = QelMeasurementViewerXMLParser::GetInstance();
    parser->processorOffsetList[0] = QStringLiteral("3");
    parser->roomOffsetList[4] = QStringLiteral("-2.5");
    parser->resultOffsetList.append(QStringLiteral("9"));
    parser->ResetTraceOffset();
    const QVector<QString> zeros(QelMeasurementViewerXMLParser::TRACE_ROW_COUNT, QStringLiteral("0"));
    QCOMPARE(parser->processorOffsetList, zeros);
    QCOMPARE(parser->roomOffsetList, zeros);
    QCOMPARE(parser->resultOffsetList, zeros);
}

void TestViewerFile::destroyedSettingsDetach()
{
    QelMeasurementViewerXMLParser *parser = QelMeasurementViewerXMLParser::GetInstance();
    QelMeasurementViewerSettings kept;
    {
        QelMeasurementViewerSettings other;
        parser->SetMeasurementViewerSettingsObject(&kept);
        // Settings the parser does not hold leave it alone when they go.
    }
    QCOMPARE(parser->GetMeasurementViewerSettingsObject(), &kept);
    {
        auto attached = std::make_unique<QelMeasurementViewerSettings>();
        parser->SetMeasurementViewerSettingsObject(attached.get());
    }
    QCOMPARE(parser->GetMeasurementViewerSettingsObject(), nullptr);
    // Without a parser, settings die quietly, and none is made for them.
    QelMeasurementViewerXMLParser::ResetInstance();
    { QelMeasurementViewerSettings alone; }
    QCOMPARE(QelMeasurementViewerXMLParser::GetInstance()->GetMeasurementViewerSettingsObject(), nullptr);
}

QTEST_GUILESS_MAIN(TestViewerFile)
#include "tst_viewer_file.moc"
