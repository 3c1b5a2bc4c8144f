// The program started while the user's usual private temporary folder
// ("<TMPDIR>/keld3d-<user>") is held by another user, as any local user can
// make it first: the start says nothing is wrong to the user's eyes (no
// re-install box), works in a folder made fresh for it, and a project drawn
// in that run is saved through File > Save, closed and opened again (with
// no folder of its own, every Open and Save of the run failed).
#include "tests/Workflow/WorkflowWindow.h"
#include "tests/UserNamespaceRoad.h"

#include "Application/QelTempFolder.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

class TestWorkflowTempFallback : public QObject
{
    Q_OBJECT

    QTemporaryDir base;
    QTemporaryDir files;
    QString usual;
    // In a user namespace: the other user's folder, bound there for the run.
    std::unique_ptr<KeldUserNamespaceRoad::ForeignFolder> foreign;
    QStringList usualBefore;
    WorkflowWindow w;

private slots:
    void initTestCase()
    {
        QVERIFY(base.isValid() && files.isValid());
        // Another user's folder is the superuser's to make: an ordinary user's run walks the
        // whole test again in a user namespace, or says why it cannot.
        if (::geteuid() != 0 && !KeldUserNamespaceRoad::Inside()) {
            const QString unavailable = KeldUserNamespaceRoad::Unavailable();
            if (!unavailable.isEmpty())
                QSKIP(qPrintable(QStringLiteral("another user's folder needs the superuser or a user namespace, and ")
                                 + unavailable));
            QString output;
            const int exitCode = KeldUserNamespaceRoad::Run(QCoreApplication::arguments().mid(1), &output);
            QVERIFY2(exitCode == 0 && output.contains(QStringLiteral("PASS   : TestWorkflowTempFallback::saveCloseAndOpen()")),
                     qPrintable(output));
            QSKIP("walked in a user namespace, where every function passed");
        }
        // Before anything of the program asks for its folder.
        qputenv("TMPDIR", QFile::encodeName(base.path()));
        const passwd *self = getpwuid(::geteuid());
        QVERIFY(self);
        usual = base.filePath(QStringLiteral("keld3d-") + QString::fromLocal8Bit(self->pw_name));
        QVERIFY(QDir().mkpath(usual));
        if (KeldUserNamespaceRoad::Inside()) {
            foreign = std::make_unique<KeldUserNamespaceRoad::ForeignFolder>(usual);
            QVERIFY(foreign->Made());
            usualBefore = QDir(usual).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        } else {
            const passwd *nobody = getpwnam("nobody");
            QVERIFY(nobody && nobody->pw_uid != ::geteuid());
            QCOMPARE(::chmod(QFile::encodeName(usual).constData(), 0777), 0);
            QCOMPARE(::chown(QFile::encodeName(usual).constData(), nobody->pw_uid, nobody->pw_gid), 0);
        }
        QVERIFY(w.Start());
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    }

    void cleanupTestCase()
    {
        w.window.reset();
        foreign.reset();
    }

    void theRunWorksInAFreshFolderOfItsOwn()
    {
        const QString own = QelTempFolder::GetPrivateTempRoot();
        QVERIFY2(own.startsWith(usual + QLatin1Char('-')), qPrintable(own));
        struct stat info;
        QCOMPARE(::lstat(QFile::encodeName(QFileInfo(own).absolutePath()).constData(), &info), 0);
        QCOMPARE(info.st_uid, ::geteuid());
        QCOMPARE(int(info.st_mode & 0777), 0700);
        QVERIFY(QelTempFolder::Problem().contains(QStringLiteral("it belongs to another user")));
        // Nothing in the folder another user holds.
        QCOMPARE(QDir(usual).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), usualBefore);
    }

    void saveCloseAndOpen()
    {
        QVERIFY(w.Project());
        const QString file = files.filePath(QStringLiteral("Fallback Hall.keld"));
        w.nextFile = file;
        QVERIFY(w.Trigger("actionSave_Project"));
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        QVERIFY(QFileInfo(file).size() > 0);
        QVERIFY(!w.Project()->isModified);

        QCOMPARE(QFileInfo(w.Project()->projectFilePath).absoluteFilePath(), QFileInfo(file).absoluteFilePath());

        QVERIFY(w.Trigger("actionClose_Project"));
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
        QVERIFY(w.Project() == nullptr || w.Project()->projectFilePath.isEmpty());
        w.nextFile = file;
        QVERIFY(w.Trigger("actionOpen_Project"));
        QTRY_VERIFY_WITH_TIMEOUT(!w.window->progressThread, 30000);
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        QVERIFY(w.Project() && manager->GetActiveProject() == w.Project());
        QCOMPARE(QFileInfo(w.Project()->projectFilePath).absoluteFilePath(), QFileInfo(file).absoluteFilePath());
        // Its working copy lives in the run's own folder.
        QVERIFY(QDir(QelTempFolder::GetPrivateTempRoot() + QStringLiteral("/projects")).exists());
    }
};

KELD_WORKFLOW_TEST_MAIN(TestWorkflowTempFallback)
#include "tst_workflow_temp_fallback.moc"
