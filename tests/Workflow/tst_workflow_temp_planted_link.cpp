// The program started while a link waits in the user's usual private temporary folder at the
// name of the program's own folder (its process id), planted by someone who had the folder
// before or guessed the id: the start takes the fallback the usual folder has (a folder made
// fresh beside it), follows no link, and the run works: an edit is taken back by Undo, and the
// project is saved. The reason is in the log's problem, never a box.
#include "tests/Workflow/WorkflowWindow.h"

#include "Application/QelTempFolder.h"
#include "Graphics/QelObjectTypes.h"
#include "Project/QelProject.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int objectCount(const QelProject &project)
{
    int count = 0;
    for (QelLayer *layer : project.layerManager->GetLayerList())
        count += layer->GetObjectList().size();
    return count;
}

} // namespace

class TestWorkflowTempPlantedLink : public QObject
{
    Q_OBJECT

    QTemporaryDir base;
    QTemporaryDir bait;
    QTemporaryDir files;
    QString usual;
    QString planted;
    WorkflowWindow w;

private slots:
    void initTestCase()
    {
        QVERIFY(base.isValid() && bait.isValid() && files.isValid());
        // Before anything of the program asks for its folder.
        qputenv("TMPDIR", QFile::encodeName(base.path()));
        const passwd *self = getpwuid(::geteuid());
        QVERIFY(self);
        usual = base.filePath(QStringLiteral("keld3d-") + QString::fromLocal8Bit(self->pw_name));
        QVERIFY(QDir().mkpath(usual));
        QCOMPARE(::chmod(QFile::encodeName(usual).constData(), 0700), 0);
        planted = usual + QLatin1Char('/') + QString::number(qint64(::getpid()));
        QVERIFY(QFile::link(bait.path(), planted));
        QVERIFY(w.Start());
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    }

    void cleanupTestCase() { w.window.reset(); }

    void theRunWorksBesideTheLink()
    {
        const QString own = QelTempFolder::GetPrivateTempRoot();
        QVERIFY2(own.startsWith(usual + QLatin1Char('-')), qPrintable(own));
        QVERIFY(QelTempFolder::NoFolderMessage().isEmpty());
        QVERIFY2(QelTempFolder::Problem().contains(QStringLiteral("\"%1\": it is a link").arg(planted)),
                 qPrintable(QelTempFolder::Problem()));
        // The link stays a link, and nothing went where it points.
        QVERIFY(QFileInfo(planted).isSymLink());
        QCOMPARE(QDir(bait.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    void anEditIsUndone()
    {
        QelProject *project = w.Project();
        QVERIFY(project);
        const int before = objectCount(*project);
        QVERIFY(project->AddPrimitive(6, 6, 0, QEL_CUBOID, std::string()));
        InventoryWindow::Canvases()->Render(false, false, false);
        QCOMPARE(objectCount(*project), before + 1);
        QTRY_VERIFY(w.ui()->actionUndo->isEnabled());
        QVERIFY(w.Trigger("actionUndo"));
        QCOMPARE(objectCount(*project), before);
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    }

    void theProjectIsSaved()
    {
        const QString file = files.filePath(QStringLiteral("Linked Hall.keld"));
        w.nextFile = file;
        QVERIFY(w.Trigger("actionSave_Project"));
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        QVERIFY(QFileInfo(file).size() > 0);
        QCOMPARE(QDir(bait.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
};

KELD_WORKFLOW_TEST_MAIN(TestWorkflowTempPlantedLink)
#include "tst_workflow_temp_planted_link.moc"
