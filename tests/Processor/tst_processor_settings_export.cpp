// The Save Output Channels button of the snapshot page, pressed as a user
// presses it: the save question through the file-dialog hook (caption, the
// project's folder, the zip filter), the zip of the control-software file
// written for the active project's processors; a cancelled question writes
// nothing, a failed export is shown, and without a project nothing is asked.
#include "ProcessorSettingsFixture.h"
#include "PathexFileFixture.h"

#include "Application/QelUISettings.h"
#include "MainWindow/QelFileDialog.h"
#include "MainWindow/QelMessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList ZipMembers(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("unzip"), {QStringLiteral("-Z"), QStringLiteral("-1"), path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {QStringLiteral("<unzip failed>")};
    return QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QByteArray ZipMember(const QString &path, const QString &member)
{
    QProcess process;
    process.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, member});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QByteArray("<unzip failed>");
    return process.readAllStandardOutput();
}

} // namespace

class TestProcessorSettingsExport : public QObject
{
    Q_OBJECT

    QTemporaryDir files;
    std::unique_ptr<ProcessorSettingsFixture> fixture;
    QList<QelShownMessage> shown;
    QList<QelFileDialogRequest> asked;
    QString answer;

    QString filePath(const QString &name) const { return files.filePath(name); }

    // The window on the snapshot page of a processor of the active project.
    QelProcessorSettings *Show(QelProject **project)
    {
        *project = ProcessorSettingsFixture::ProjectWithEveryType(1);
        if (!*project)
            return nullptr;
        fixture = std::make_unique<ProcessorSettingsFixture>();
        QelProcessorSettings &w = *fixture->window;
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            return nullptr;
        w.AddSignalProcessor(ProcessorSettingsFixture::NameFor(QStringLiteral("CIRROX 816")));
        w.on_SnapshotButton_clicked();
        QPushButton *button = w.ui->saveOutputChannels;
        return button->isVisible() && button->isEnabled() ? &w : nullptr;
    }
    void Press(QelProcessorSettings *w) { QTest::mouseClick(w->ui->saveOutputChannels, Qt::LeftButton); }

private slots:
    void initTestCase()
    {
        QVERIFY(files.isValid());
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            shown << message;
            return QMessageBox::Ok;
        });
        QelFileDialog::SetHook([this](const QelFileDialogRequest &request) {
            asked << request;
            return answer;
        });
    }
    void cleanupTestCase()
    {
        QelMessageBox::SetHook(nullptr);
        QelFileDialog::SetHook(nullptr);
        QelProjectManager::DeleteInstance();
        QDir(QelProject::ProjectsFolder()).removeRecursively();
    }
    void cleanup()
    {
        fixture.reset();
        shown.clear();
        asked.clear();
        QDir(files.path()).removeRecursively();
        QDir().mkpath(files.path());
    }

    void answeredWritesTheZip()
    {
        QelProject *project = nullptr;
        QelProcessorSettings *w = Show(&project);
        QVERIFY(w);
        project->projectFilePath = filePath(QStringLiteral("Show.keld"));
        answer = filePath(QStringLiteral("Outputs.zip"));
        Press(w);

        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].kind, QelFileDialogRequest::Save);
        QCOMPARE(asked[0].caption, QStringLiteral("Save Pathex Export File As"));
        // The saved project's folder, proposing the project's name.
        QCOMPARE(asked[0].folder, files.path() + QLatin1Char('/') + project->projectName + QStringLiteral(".zip"));
        QCOMPARE(asked[0].filter, QStringLiteral("Keld3D Export files (*.zip)"));
        QCOMPARE(ZipMembers(answer), QStringList{QStringLiteral("patheximport.xml")});
        const QString unpacked = filePath(QStringLiteral("unpacked.xml"));
        {
            QFile file(unpacked);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(ZipMember(answer, QStringLiteral("patheximport.xml")));
        }
        const PathexFile::Document doc = PathexFile::Read(unpacked);
        QVERIFY2(doc.read, qPrintable(doc.error));
        QStringList names;
        for (const PathexFile::Device &device : doc.devices)
            names << device.groupName;
        QCOMPARE(names, project->processorNames);
        QVERIFY(shown.isEmpty());
    }

    // A project never saved: the question starts in a folder that exists
    // (the documents folder, else home), proposing the project's name.
    void neverSavedStartsAtTheName()
    {
        // The first question of a session: no folder chosen before.
        QelFileDialog::ForgetFolders();
        QelProject *project = nullptr;
        QelProcessorSettings *w = Show(&project);
        QVERIFY(w);
        QVERIFY(project->projectFilePath.isEmpty());
        answer.clear();
        Press(w);
        QCOMPARE(asked.size(), 1);
        const QString documents = QelUISettings::GetInstance()->GetUserDataDirectory();
        const QString start = QFileInfo(documents).isDir() ? documents : QDir::homePath();
        QCOMPARE(asked[0].folder, start + QLatin1Char('/') + project->projectName + QStringLiteral(".zip"));
    }

    void cancelledWritesNothing()
    {
        QelProject *project = nullptr;
        QelProcessorSettings *w = Show(&project);
        QVERIFY(w);
        project->projectFilePath = filePath(QStringLiteral("Show.keld"));
        answer.clear();
        Press(w);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(QDir(files.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QVERIFY(shown.isEmpty());
    }

    void failureIsShown()
    {
        QelProject *project = nullptr;
        QelProcessorSettings *w = Show(&project);
        QVERIFY(w);
        answer = filePath(QStringLiteral("gone/Outputs.zip"));
        Press(w);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, QEL_MESSAGE_ERROR);
        QVERIFY2(shown[0].text.startsWith(QStringLiteral("Unable to save the output channels to ") + answer),
                 qPrintable(shown[0].text));
        QVERIFY(!QFileInfo::exists(filePath(QStringLiteral("gone"))));
    }

    void withoutProjectNothingIsAsked()
    {
        QelProject *project = nullptr;
        QelProcessorSettings *w = Show(&project);
        QVERIFY(w);
        answer = filePath(QStringLiteral("Outputs.zip"));
        QelProjectManager::GetCurrentInstance()->CloseAllProjects();
        Press(w);
        QVERIFY(asked.isEmpty());
        QVERIFY(shown.isEmpty());
        QVERIFY(!QFileInfo::exists(answer));
    }
};

QTEST_MAIN(TestProcessorSettingsExport)
#include "tst_processor_settings_export.moc"
