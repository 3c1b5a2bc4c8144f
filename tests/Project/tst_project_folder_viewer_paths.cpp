// A project's working folder moved by a new name (the first save names the
// project after its file): the response viewer's file parser, which stores
// traces into the file its path names, follows the move when its paths
// named this project's files, and keeps any other path as it was.
#include "Project/QelProject.h"
#include "Viewer/QelMeasurementViewerXMLParser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>

class TestProjectFolderViewerPaths : public QObject
{
    Q_OBJECT

    static QelMeasurementViewerXMLParser *parser() { return QelMeasurementViewerXMLParser::GetInstance(); }

private slots:
    void cleanup()
    {
        parser()->SetTraceManagementXmlPath(QString());
        parser()->SetViewManagementXmlPath(QString());
    }

    void theParserFollowsAMoveOfItsProjectsFolder_data()
    {
        QTest::addColumn<QString>("pointedAt");
        QTest::addColumn<bool>("follows");
        QTest::newRow("this project's files") << QStringLiteral("own") << true;
        QTest::newRow("another project's files") << QStringLiteral("other") << false;
        QTest::newRow("no file") << QString() << false;
    }

    void theParserFollowsAMoveOfItsProjectsFolder()
    {
        QFETCH(QString, pointedAt);
        QFETCH(bool, follows);
        auto project = std::make_unique<QelProject>();
        auto other = std::make_unique<QelProject>();
        project->creationStamp = QStringLiteral("20261231120000");
        other->creationStamp = QStringLiteral("20261231120001");
        // Folders an earlier row left behind.
        for (const QString &name : {QStringLiteral("Project 2"), QStringLiteral("hall")})
            QDir(QelProject::WorkingFolderFor(name, project->creationStamp)).removeRecursively();
        QVERIFY(QelProject::SetProjectNameAndFolder(*project, QStringLiteral("Project 2"), true));
        QVERIFY(QelProject::SetProjectNameAndFolder(*other, QStringLiteral("Project 3"), true));
        const QString traceBefore = project->traceManagementXmlPath;
        const QString viewBefore = project->measurementViewerXmlPath;
        QVERIFY(!traceBefore.isEmpty() && !viewBefore.isEmpty());
        // A trace file in the folder, as the viewer writes one.
        {
            QFile traces(traceBefore);
            QVERIFY(traces.open(QIODevice::WriteOnly));
            traces.write("<TraceMangement/>");
        }
        QString trace;
        QString view;
        if (pointedAt == QLatin1String("own")) {
            trace = traceBefore;
            view = viewBefore;
        } else if (pointedAt == QLatin1String("other")) {
            trace = other->traceManagementXmlPath;
            view = other->measurementViewerXmlPath;
        }
        parser()->SetTraceManagementXmlPath(trace);
        parser()->SetViewManagementXmlPath(view);

        QVERIFY(QelProject::SetProjectNameAndFolder(*project, QStringLiteral("hall"), false));
        QVERIFY(project->traceManagementXmlPath != traceBefore);
        // The file moved with its folder.
        QVERIFY(!QFileInfo::exists(traceBefore));
        QVERIFY(QFileInfo::exists(project->traceManagementXmlPath));
        QCOMPARE(parser()->GetTraceManagementXmlPath(), follows ? project->traceManagementXmlPath : trace);
        QCOMPARE(parser()->GetViewManagementXmlPath(), follows ? project->measurementViewerXmlPath : view);

        QDir(project->workingFolder).removeRecursively();
        QDir(other->workingFolder).removeRecursively();
    }
};

QTEST_GUILESS_MAIN(TestProjectFolderViewerPaths)
#include "tst_project_folder_viewer_paths.moc"
