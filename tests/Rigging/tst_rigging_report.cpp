// The widget-free rigging report writer: the outline's name beside the
// workbook (several dots, none), the points in their left-facing form, an
// existing outline kept on No and replaced on Yes, and a failed outline that
// stops the report before its confirmation.
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "MainWindow/QelMessageBox.h"
#include "Rigging/QelRiggingReport.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A hung system of two elements with rigging data of our choosing: weights,
// capacities and points in millimetres, both elements facing left.
std::unique_ptr<QelSystemLoudSpeakerArray> RiggingReportSystem()
{
    auto *anchor = new QelSystemLoudSpeakerAnchor(QStringLiteral("Hang"), QStringLiteral("Flown Loudspeaker System"),
                                                  0, 0, 0, 0, 0, 0, false, true, QelFactorofSafetyStandard(0),
                                                  QelPickupPoints(0));
    QelRiggingData data;
    data.totalWeight = 60.0;
    data.individualModelWeight = {20.0, 40.0};
    data.elementFrontTensionCapacity = {1000.0, 1000.0};
    data.elementFrontCompressionCapacity = {1000.0, 1000.0};
    data.elementRearTensionCapacity = {1000.0, 1000.0};
    data.elementRearCompressionCapacity = {1000.0, 1000.0};
    data.elementTotalShearCapacity = {1000.0, 1000.0};
    data.elementCoG = {QVector2D(-250, -50), QVector2D(-250, -300)};
    data.topFrontConnection = {QVector2D(-500, 0), QVector2D(-500, -100)};
    data.topRearConnection = {QVector2D(0, 0), QVector2D(0, -100)};
    data.bottomFrontConnection = {QVector2D(-500, -100), QVector2D(-500, -500)};
    data.bottomRearConnection = {QVector2D(0, -100), QVector2D(0, -500)};
    data.elementIsFacingLeft = {true, true};
    data.elementAngleOverall = {0.0, 0.0};
    data.elementLinksExtendFromTop = {false, false};
    anchor->setRigData(data);
    QList<QelSystemLoudSpeakerElement *> elements{
        new QelSystemLoudSpeakerElement(QStringLiteral("Frame"), QString(), false, QString(), QString()),
        new QelSystemLoudSpeakerElement(QStringLiteral("Cabinet"), QStringLiteral("0\u00b0"), false, QString(),
                                        QString())};
    return std::make_unique<QelSystemLoudSpeakerArray>(anchor, elements, QMap<QString, int>{{"Frame", 1}, {"Cabinet", 1}});
}

QByteArray RiggingReportBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestRiggingReport : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    QList<QelShownMessage> shown;
    std::unique_ptr<QelSystemLoudSpeakerArray> system;

    QelRiggingReportRequest Request(const QString &workbook, bool replace)
    {
        QelRiggingReportRequest request;
        request.project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        request.system = system.get();
        request.workbookPath = workbook;
        request.replaceOutline = [replace](const QString &) { return replace; };
        return request;
    }
    int Saved() const
    {
        int count = 0;
        for (const QelShownMessage &m : shown)
            // The confirmation; for a top frame the solver does not rate, it
            // goes on to say that the factor of safety is not available.
            count += m.text == QStringLiteral("Rigging Report Saved")
                     || m.text.startsWith(QStringLiteral("Rigging Report Saved\nThe factor of safety is not available for the top frame "));
        return count;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            shown << message;
            return QMessageBox::Ok;
        });
        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
        QVERIFY(QelProjectManager::GetCurrentInstance()->GetActiveProject());
    }

    void cleanupTestCase()
    {
        QelProjectManager::DeleteInstance();
        QelMessageBox::SetHook({});
    }

    void init()
    {
        shown.clear();
        system = RiggingReportSystem();
    }

    void outlinePath_data()
    {
        QTest::addColumn<QString>("workbook");
        QTest::addColumn<QString>("outline");
        QTest::newRow("one dot") << QStringLiteral("/a/b/report.xls") << QStringLiteral("/a/b/report");
        QTest::newRow("several dots") << QStringLiteral("/a/b/a.b.xls") << QStringLiteral("/a/b/a.b");
        QTest::newRow("no dot") << QStringLiteral("/a/b/report") << QStringLiteral("/a/b/report");
        QTest::newRow("dotted folder") << QStringLiteral("/a/v1.2/main.hang.xls") << QStringLiteral("/a/v1.2/main.hang");
    }

    // The outline is named by the workbook's complete base name.
    void outlinePath()
    {
        QFETCH(QString, workbook);
        QFETCH(QString, outline);
        QCOMPARE(RiggingOutlinePath(workbook), outline);
    }

    void writesWorkbookAndOutline_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("outline");
        QTest::newRow("report.xls") << QStringLiteral("report.xls") << QStringLiteral("report.scr");
        QTest::newRow("a.b.xls") << QStringLiteral("a.b.xls") << QStringLiteral("a.b.scr");
        QTest::newRow("no extension") << QStringLiteral("plain") << QStringLiteral("plain.scr");
    }

    // Both files beside each other, the workbook under the name chosen; the
    // confirmation once, after both.
    void writesWorkbookAndOutline()
    {
        QFETCH(QString, name);
        QFETCH(QString, outline);
        QTemporaryDir here;
        const QString workbook = here.filePath(name);
        const QelRiggingReportOutcome outcome = WriteRiggingReport(Request(workbook, false));
        QVERIFY2(outcome.ok(), qPrintable(outcome.message));
        QVERIFY(QFileInfo(workbook).size() > 0);
        QVERIFY(RiggingReportBytes(here.filePath(outline)).startsWith("-OSNAP\noff\nline\n"));
        QCOMPARE(QDir(here.path()).entryList(QDir::Files).size(), 2);
        QCOMPARE(Saved(), 1);
        // "Frame" is no frame the solver rates: the confirmation says so.
        QCOMPARE(shown.last().text, QStringLiteral("Rigging Report Saved\nThe factor of safety is not available for the "
                                                   "top frame Frame: the solver does not rate it."));
    }

    // An existing outline: No keeps it and writes nothing at all; Yes
    // replaces it.
    void existingOutline()
    {
        QTemporaryDir here;
        const QString workbook = here.filePath(QStringLiteral("r.xls"));
        const QString outline = here.filePath(QStringLiteral("r.scr"));
        {
            QFile file(outline);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("kept");
        }
        QString asked;
        QelRiggingReportRequest request = Request(workbook, false);
        request.replaceOutline = [&asked](const QString &path) {
            asked = path;
            return false;
        };
        QelRiggingReportOutcome outcome = WriteRiggingReport(request);
        QCOMPARE(outcome.status, QelRiggingReportOutcome::KeptExisting);
        QCOMPARE(asked, outline);
        QCOMPARE(RiggingReportBytes(outline), QByteArray("kept"));
        QVERIFY(!QFileInfo::exists(workbook));
        QCOMPARE(Saved(), 0);
        // Without a question the outline is kept as well.
        request.replaceOutline = nullptr;
        QCOMPARE(WriteRiggingReport(request).status, QelRiggingReportOutcome::KeptExisting);
        QCOMPARE(RiggingReportBytes(outline), QByteArray("kept"));
        outcome = WriteRiggingReport(Request(workbook, true));
        QVERIFY2(outcome.ok(), qPrintable(outcome.message));
        QVERIFY(RiggingReportBytes(outline).startsWith("-OSNAP"));
        QCOMPARE(Saved(), 1);
    }

    // An outline that cannot be written stops the report: the failure names
    // it and the report is never confirmed.
    void failedOutlineStops()
    {
        QTemporaryDir here;
        const QString workbook = here.filePath(QStringLiteral("r.xls"));
        // A folder where the outline would go cannot be replaced by a file.
        QVERIFY(QDir(here.path()).mkdir(QStringLiteral("r.scr")));
        const QelRiggingReportOutcome outcome = WriteRiggingReport(Request(workbook, true));
        QCOMPARE(outcome.status, QelRiggingReportOutcome::Failed);
        QVERIFY2(outcome.message.contains(QStringLiteral("r.scr")), qPrintable(outcome.message));
        QCOMPARE(Saved(), 0);
    }

    // A workbook that cannot be written stops the report before the outline.
    void failedWorkbookStops()
    {
        QTemporaryDir here;
        const QString notAFolder = here.filePath(QStringLiteral("file"));
        {
            QFile file(notAFolder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QelRiggingReportOutcome outcome = WriteRiggingReport(Request(notAFolder + "/r.xls", true));
        QCOMPARE(outcome.status, QelRiggingReportOutcome::Failed);
        QVERIFY(!outcome.message.isEmpty());
        QVERIFY(!QFileInfo::exists(notAFolder + "/r.scr"));
        QCOMPARE(Saved(), 0);
    }

    // Left-facing form: centres mirrored in x, left and right connection
    // points mirrored and exchanged, every element facing right; entries past
    // the facing list stay.
    void mirroring()
    {
        QelRiggingData data;
        data.elementIsFacingLeft = {true};
        data.elementCoG = {QVector2D(0.05f, -0.4f), QVector2D(1, 2)};
        data.topFrontConnection = {QVector2D(0.1f, 0.2f), QVector2D(3, 4)};
        data.topRearConnection = {QVector2D(-0.3f, 0.25f), QVector2D(5, 6)};
        data.bottomFrontConnection = {QVector2D(0.4f, -0.5f)};
        data.bottomRearConnection = {QVector2D(-0.6f, -0.7f)};
        MirrorRiggingPointsToLeftFacing(data);
        QCOMPARE(data.elementCoG.at(0), QVector2D(-0.05f, -0.4f));
        QCOMPARE(data.topFrontConnection.at(0), QVector2D(0.3f, 0.25f));
        QCOMPARE(data.topRearConnection.at(0), QVector2D(-0.1f, 0.2f));
        QCOMPARE(data.bottomFrontConnection.at(0), QVector2D(0.6f, -0.7f));
        QCOMPARE(data.bottomRearConnection.at(0), QVector2D(-0.4f, -0.5f));
        QCOMPARE(data.elementIsFacingLeft, QList<bool>{false});
        QCOMPARE(data.elementCoG.at(1), QVector2D(1, 2));
        QCOMPARE(data.topFrontConnection.at(1), QVector2D(3, 4));
        QCOMPARE(data.topRearConnection.at(1), QVector2D(5, 6));
    }
};

QTEST_MAIN(TestRiggingReport)
#include "tst_rigging_report.moc"
