// The project manager's list of open projects, their names and working
// folders, opening and saving project files through it, and the project's
// default names.
#include "Application/QelLogWriter.h"
#include "Application/QelUISettings.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectZipCreator.h"
#include "ProjectArchiveFixture.h"

#include <QTest>

using namespace ArchiveFixture;

namespace {

// Runs one step of a manager script and returns what it returned: "c"
// creates with an empty name, "c:Name" with that name, "x" closes the active
// project asking for a replacement, "X" without, "a<n>" makes project n
// active (1 or 0), "A" closes every project (0).
int runStep(QelProjectManager *manager, const QString &step)
{
    // The exact "c" is tested before the "c:" prefix, and an empty name asks the manager for a
    // default one.
    if (step == QLatin1String("c"))
        return manager->CreateProject(QString());
    if (step.startsWith(QLatin1String("c:")))
        return manager->CreateProject(step.mid(2));
    if (step == QLatin1String("x"))
        return manager->CloseProject(QString(), true);
    // Without a replacement there is no project to name, so the name passed here must have no
    // effect.
    if (step == QLatin1String("X"))
        return manager->CloseProject(QStringLiteral("ignored name"), false);
    // SetActiveProject counts from 1. The number may be negative: "a-1" asks for project -1, which
    // must be refused.
    if (step.startsWith(QLatin1Char('a')))
        return manager->SetActiveProject(step.mid(1).toInt()) ? 1 : 0;
    // Reached by every step not matched above, not only by "A", so a new kind of step needs its
    // own test before this point.
    manager->CloseAllProjects();
    return 0;
}

// Names in list order. GetProjectAt counts from 0, while the active project number counts from 1.
QStringList openNames(QelProjectManager *manager)
{
    QStringList names;
    for (int i = 0; i < manager->GetNumberOfOpenedProjects(); ++i)
        names << manager->GetProjectAt(i)->projectName;
    return names;
}

} // namespace

// Every test starts with no open project and with recording parts in place of the program's own,
// so opening and saving can be followed, or made to fail, without real project data. Project files
// go into one temporary folder, and message boxes are collected in a list instead of being
// displayed.
class TestProjectManager : public QObject
{
    Q_OBJECT
    QTemporaryDir files;
    // Its calls list shows whether parts were run at all, and a file name put into its failing
    // list makes the save of that part fail.
    RecordingParts recording;
    QList<QelShownMessage> shown;

    QString filePath(const QString &name) const { return files.path() + QLatin1Char('/') + name; }
    // Fetched anew on each use, so no test holds on to a manager from before a cleanup.
    QelProjectManager *manager() const { return QelProjectManager::GetCurrentInstance(); }

private slots:
    void init()
    {
        QVERIFY(files.isValid());
        // Both lists are emptied in place, since a failure requested by saveRefusals would
        // otherwise spoil the saves of the following tests.
        recording.calls->clear();
        recording.failing->clear();
        // Must come before a test opens or saves anything. programPartsRoundTrip undoes it for
        // itself.
        QelProjectZipCreator::ReplaceStandardParts(recording.Parts());
        RecordMessages(&shown);
    }
    void cleanup()
    {
        QelLogWriter::DeleteWriter();
        // Leaves nothing for the next test: savePaths expects its own file to be the only one in
        // the folder, and the scripts expect to start with no projects.
        ResetProjectsOnDisk(files.path());
    }
    void scripts_data();
    void scripts();
    void limitBoxIsTheOnlyEffect();
    void workingFolders_data();
    void workingFolders();
    void sameNameWithinASecond();
    void openPaths_data();
    void openPaths();
    void openIntoAnOlderProjectKeepsItActive_data();
    void openIntoAnOlderProjectKeepsItActive();
    void openRefusals();
    void failedOpenNeverLeadsToOverwrite();
    void openLogLines();
    void savePaths_data();
    void savePaths();
    void saveRefusals();
    void failedFolderMoveKeepsTheFiles();
    void validateAndDrawingThroughManager();
    void programPartsRoundTrip();
    void createAndLimit();
    void closeRules();
    void activeProjectBounds();
    void defaultNames();
};

// Each row gives the steps, what each returned, and the names, active number and active project
// left at the end. In the returns, 13 means created, 14 refused at the limit of five, 15 closed,
// and 16 closed and replaced by a new project; the "a" and "A" steps give 1 or 0 as described at
// runStep.
void TestProjectManager::scripts_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("returns");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("active");
    QTest::addColumn<bool>("hasActive");

    const auto steps = [](const char *text) { return QString::fromLatin1(text).split(QLatin1Char(' ')); };
    QTest::newRow("three created") << steps("c c c") << QList<int>{13, 13, 13}
                                   << QStringList{"Project 1", "Project 2", "Project 3"} << 3 << true;
    // The default number is the count of open projects plus one, whatever they are called, so the
    // project after "Arena" becomes "Project 2".
    QTest::newRow("given name") << steps("c:Arena c") << QList<int>{13, 13} << QStringList{"Arena", "Project 2"}
                                << 2 << true;
    QTest::newRow("sixth refused") << steps("c c c c c c") << QList<int>{13, 13, 13, 13, 13, 14}
                                   << QStringList{"Project 1", "Project 2", "Project 3", "Project 4", "Project 5"}
                                   << 5 << true;
    // Default names can repeat: with "Project 1" closed, one project is open, so the next is
    // called "Project 2" beside the existing "Project 2". Code must not take the name as a key.
    QTest::newRow("names count open projects")
        << steps("c c a1 x c") << QList<int>{13, 13, 1, 15, 13} << QStringList{"Project 2", "Project 2"} << 2
        << true;
    // Closing an active project in the middle does not select its neighbour: the first project
    // becomes active.
    QTest::newRow("middle closed, first active")
        << steps("c c c a2 x") << QList<int>{13, 13, 13, 1, 15} << QStringList{"Project 1", "Project 3"} << 1
        << true;
    // The replacement is created after the close, when none is open, so it is "Project 1" again.
    QTest::newRow("last closed, replaced") << steps("c x") << QList<int>{13, 16} << QStringList{"Project 1"} << 1
                                           << true;
    // The active number stays at 1 although the list is empty. Only GetActiveProject, which then
    // gives null, tells whether there is an active project.
    QTest::newRow("last closed, not replaced") << steps("c X") << QList<int>{13, 15} << QStringList{} << 1 << false;
    // Closing with nothing open is no error: it returns the same codes as a real close, and asking
    // for a replacement still creates one.
    QTest::newRow("close with none open") << steps("X x") << QList<int>{15, 16} << QStringList{"Project 1"} << 1
                                          << true;
    // As after closing the last project, the number is left as it was, here 2, until the next
    // project is created.
    QTest::newRow("all closed keeps the number") << steps("c c A") << QList<int>{13, 13, 0} << QStringList{} << 2
                                                 << false;
    QTest::newRow("created after all closed")
        << steps("c c A c") << QList<int>{13, 13, 0, 13} << QStringList{"Project 1"} << 1 << true;
    // With two projects open, 3, 0 and -1 are all out of range; each is refused and the active
    // number stays 2.
    QTest::newRow("active out of range") << steps("c c a3 a0 a-1") << QList<int>{13, 13, 0, 0, 0}
                                         << QStringList{"Project 1", "Project 2"} << 2 << true;
    // A new project goes to the end of the list and becomes active, wherever the active one was.
    QTest::newRow("switch then create") << steps("c c a1 c") << QList<int>{13, 13, 1, 13}
                                        << QStringList{"Project 1", "Project 2", "Project 3"} << 3 << true;
}

void TestProjectManager::scripts()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, returns);
    QFETCH(QStringList, names);
    QFETCH(int, active);
    QFETCH(bool, hasActive);

    QList<int> got;
    for (const QString &step : steps)
        got << runStep(manager(), step);
    // Comparing the whole list of returns shows which step went wrong, where the final state alone
    // could hide two errors that cancel out.
    QCOMPARE(got, returns);
    QCOMPARE(openNames(manager()), names);
    // The static count follows the live project objects, so the two agree only if closed projects
    // have been destroyed and not just taken off the list.
    QCOMPARE(manager()->GetNumberOfOpenedProjects(), QelProject::projectCount);
    QCOMPARE(manager()->GetActiveProjectNumber(), active);
    QCOMPARE(manager()->GetActiveProject() != nullptr, hasActive);
    // The number counts from 1 and the index from 0, hence the minus one.
    if (hasActive)
        QCOMPARE(manager()->GetActiveProject(), manager()->GetProjectAt(active - 1));
    // Every open project works in a folder of its own, named by name and stamp.
    QSet<QString> folders;
    for (int i = 0; i < manager()->GetNumberOfOpenedProjects(); ++i) {
        const QelProject *project = manager()->GetProjectAt(i);
        QCOMPARE(project->workingFolder, QelProject::WorkingFolderFor(project->projectName, project->creationStamp));
        QVERIFY(QFileInfo(project->workingFolder).isDir());
        folders << project->workingFolder;
    }
    // A set drops duplicates, so a smaller size would mean that two projects share a folder. The
    // row with two projects called "Project 2" depends on their stamps being different.
    QCOMPARE(folders.size(), manager()->GetNumberOfOpenedProjects());
}

void TestProjectManager::limitBoxIsTheOnlyEffect()
{
    for (int i = 0; i < 5; ++i)
        manager()->CreateProject(QString());
    // Not the fifth, which is already active after the creations, so a refused creation that moved
    // the active number would be noticed.
    QVERIFY(manager()->SetActiveProject(2));
    // Taken before the refused call: the limit has to be checked before a folder is made, or an
    // empty one would stay behind.
    const QStringList folders = QDir(QelProject::ProjectsFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(shown.isEmpty());

    QCOMPARE(manager()->CreateProject(QStringLiteral("Sixth")), 14);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().title, QStringLiteral("Error"));
    QCOMPARE(shown.first().text, QStringLiteral("Cannot open more than 5 projects!"));
    QCOMPARE(shown.first().icon, QMessageBox::Critical);
    QCOMPARE(shown.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(manager()->GetNumberOfOpenedProjects(), 5);
    QCOMPARE(manager()->GetActiveProjectNumber(), 2);
    QCOMPARE(QDir(QelProject::ProjectsFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), folders);
}

// Both kinds of slash become underscores and dots are kept: "../../outside" gives ".._.._outside".
// Even ".." is harmless as a result, because the stamp follows it directly and makes it an
// ordinary folder name.
void TestProjectManager::workingFolders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folderName");
    QTest::newRow("plain") << "Project 1" << "Project 1";
    QTest::newRow("climbing") << "../../outside" << ".._.._outside";
    QTest::newRow("folder part") << "a/b" << "a_b";
    QTest::newRow("back-slash") << "a\\b" << "a_b";
    QTest::newRow("dots") << ".." << "..";
}

void TestProjectManager::workingFolders()
{
    QFETCH(QString, name);
    QFETCH(QString, folderName);
    QCOMPARE(manager()->CreateProject(name), 13);
    const QelProject *project = manager()->GetActiveProject();
    // The project keeps the name exactly as given; only the folder name is altered. The name
    // therefore cannot be used as a path.
    QCOMPARE(project->projectName, name);
    QCOMPARE(project->creationStamp.size(), 14);
    // Fourteen characters are not enough: they must also form a real date and time, four digits
    // for the year and two for each of the other five fields.
    QVERIFY(QDateTime::fromString(project->creationStamp, QStringLiteral("yyyyMMddhhmmss")).isValid());
    // Name and stamp with no separator, directly inside "projects" of the
    // private per-user folder, created with the project.
    const QString projects = QelProject::ProjectsFolder();
    QVERIFY(projects.contains(QStringLiteral("/keld3d-")));
    QCOMPARE(project->workingFolder, projects + QLatin1Char('/') + folderName + project->creationStamp + QLatin1Char('/'));
    QVERIFY(QFileInfo(project->workingFolder).isDir());
    // The working folder ends in a slash, and with it QFileInfo would take the folder itself for
    // the parent. cleanPath removes the slash, so absolutePath gives the folder above.
    QCOMPARE(QFileInfo(QDir::cleanPath(project->workingFolder)).absolutePath(), projects);
    QCOMPARE(project->traceManagementXmlPath, project->workingFolder + QStringLiteral("MVTraceManagement.xml"));
    QCOMPARE(project->measurementViewerXmlPath, project->workingFolder + QStringLiteral("measurementviewer.xml"));
}

void TestProjectManager::sameNameWithinASecond()
{
    // Three projects named alike at once: each folder is fresh, and a closed
    // project's folder left behind is not handed to the next one.
    manager()->CreateProject(QStringLiteral("Hall"));
    // A file in the first folder makes reuse visible: a later project given this folder would not
    // find it empty.
    QVERIFY(WriteFile(manager()->GetActiveProject()->workingFolder + QStringLiteral("left.brep"), "x"));
    manager()->CreateProject(QStringLiteral("Hall"));
    // Closes the second project, which is active as the newest. The third then takes index 1, next
    // to the first, which is still open.
    manager()->CloseProject(QString(), false);
    manager()->CreateProject(QStringLiteral("Hall"));
    const QString first = manager()->GetProjectAt(0)->workingFolder;
    const QString second = manager()->GetProjectAt(1)->workingFolder;
    QVERIFY(first != second);
    QVERIFY(QDir(second).isEmpty());
}

// "given" is the path passed to OpenProject, and "written" the file that must really be there for
// it. Only a lower-case ".keld" or a ".zip" is accepted as it stands; otherwise ".keld" is added,
// so "Show.KELD" is looked for as "Show.KELD.keld" and the project is called "Show.KELD".
void TestProjectManager::openPaths_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opened");

    QTest::newRow("no extension") << "Show" << "Show.keld" << "Show" << true;
    QTest::newRow("keld") << "Show.keld" << "Show.keld" << "Show" << true;
    QTest::newRow("keld in capitals") << "Show.KELD" << "Show.KELD.keld" << "Show.KELD" << true;
    // A zip is taken for an older scenario named by its last xml member;
    // here that member is no scenario, and the open fails.
    QTest::newRow("zip") << "Show.zip" << "Show.zip" << "Show" << false;
    // An empty "written" makes no file. The name is still taken from the path, although the open
    // fails.
    QTest::newRow("missing") << "Absent.keld" << "" << "Absent" << false;
}

void TestProjectManager::openPaths()
{
    QFETCH(QString, given);
    QFETCH(QString, written);
    QFETCH(QString, name);
    QFETCH(bool, opened);
    if (!written.isEmpty()) {
        Members members;
        // One small member for every standard part, so the archive is complete and the parts that
        // run are the recording ones.
        for (const PartRow &row : ProjectPartRows())
            members << std::make_pair(QString::fromLatin1(row.name), QByteArray("<part/>"));
        QVERIFY(WriteZip(filePath(written), members));
    }
    manager()->CreateProject(QString());
    manager()->CreateProject(QString());
    QelProject *project = manager()->GetActiveProject();
    // The file is read into the second project while the first is active. The number 2 expected
    // below shows that opening activates the project it was given.
    QVERIFY(manager()->SetActiveProject(1));

    const QelProjectFileResult result = manager()->OpenProject(*project, filePath(given));
    QCOMPARE(result.ok, opened);
    // A message is there exactly when the open failed, so a caller can show it without further
    // tests.
    QCOMPARE(result.message.isEmpty(), opened);
    QCOMPARE(manager()->GetActiveProjectNumber(), 2);
    // Name and folder follow the given path even if the open fails; only the file paths depend on
    // success.
    QCOMPARE(project->projectName, name);
    QCOMPARE(project->workingFolder, QelProject::WorkingFolderFor(name, project->creationStamp));
    QVERIFY(QDateTime::fromString(project->creationStamp, QStringLiteral("yyyyMMddhhmmss")).isValid());
    // After a failed open both paths are empty, so a later save does not take the file for the
    // project's own.
    const QString expectedPath = opened ? filePath(written) : QString();
    QCOMPARE(project->projectFilePath, expectedPath);
    QCOMPARE(project->lastFilePath, expectedPath);
    // A failed open must stop before any part is read, which would leave the project half filled.
    QCOMPARE(recording.calls->isEmpty(), !opened);
    if (opened)
        QVERIFY(QFile::exists(project->workingFolder + QStringLiteral("loudspeaker.xml")));
}

void TestProjectManager::openIntoAnOlderProjectKeepsItActive_data()
{
    // Counted from 1, as SetActiveProject expects; the index for GetProjectAt is one less.
    QTest::addColumn<int>("into");
    QTest::newRow("the first of three") << 1;
    QTest::newRow("the second of three") << 2;
    QTest::newRow("the newest") << 3;
}

// A recent or template entry reads the file into the project shown, which
// need not be the newest: that project is the active one afterwards (the
// one the next close closes), never the newest.
void TestProjectManager::openIntoAnOlderProjectKeepsItActive()
{
    QFETCH(int, into);
    Members members;
    for (const PartRow &row : ProjectPartRows())
        members << std::make_pair(QString::fromLatin1(row.name), QByteArray("<part/>"));
    QVERIFY(WriteZip(filePath(QStringLiteral("Show.keld")), members));
    for (int i = 0; i < 3; ++i)
        manager()->CreateProject(QString());
    QelProject *project = manager()->GetProjectAt(into - 1);
    // The target is already active here, so the open must leave the number alone; openPaths covers
    // the case where it has to change.
    QVERIFY(manager()->SetActiveProject(into));
    QVERIFY(manager()->OpenProject(*project, filePath(QStringLiteral("Show.keld"))).ok);
    QCOMPARE(manager()->GetActiveProjectNumber(), into);
    QCOMPARE(manager()->GetActiveProject(), project);
    QCOMPARE(project->projectName, QStringLiteral("Show"));
}

void TestProjectManager::openRefusals()
{
    manager()->CreateProject(QString());
    QelProject *project = manager()->GetActiveProject();
    // Refused before the project is touched, so it keeps its default name.
    QVERIFY(!manager()->OpenProject(*project, QString()).ok);
    QCOMPARE(project->projectName, QStringLiteral("Project 1"));

    // More than five live projects (one made outside the manager): nothing read.
    for (int i = 0; i < 4; ++i)
        manager()->CreateProject(QString());
    QVERIFY(WriteZip(filePath(QStringLiteral("Show.keld")), {{"project.xml", "<KELD3D/>"}}));
    // Five projects are open in the manager, and this sixth object raises the live count past the
    // limit. The file exists, so a missing file cannot be the reason for the refusal.
    QelProject stray;
    QVERIFY(!manager()->OpenProject(stray, filePath(QStringLiteral("Show.keld"))).ok);
    QVERIFY(recording.calls->isEmpty());
    // The name would be set from the path early in an open; still being empty, it shows that the
    // limit is checked before that.
    QVERIFY(stray.projectName.isEmpty());
}

void TestProjectManager::failedOpenNeverLeadsToOverwrite()
{
    // A damaged file is not taken as the project's file, so saving the empty
    // project that the failed open leaves cannot replace it.
    const QString damaged = filePath(QStringLiteral("Damaged.keld"));
    // The file exists but cannot be unpacked, which is a different failure from the missing file
    // in openPaths.
    QVERIFY(WriteFile(damaged, "PK\x03\x04 truncated"));
    manager()->CreateProject(QString());
    QelProject *project = manager()->GetActiveProject();
    const QelProjectFileResult result = manager()->OpenProject(*project, damaged);
    QVERIFY(!result.ok);
    // The message has to name the file, since it is what the user is shown.
    QVERIFY(result.message.contains(QStringLiteral("Damaged.keld")));
    QVERIFY(project->projectFilePath.isEmpty());
    QVERIFY(project->lastFilePath.isEmpty());
    QCOMPARE(ReadAll(damaged), QByteArray("PK\x03\x04 truncated"));
}

void TestProjectManager::openLogLines()
{
    // Switched on before Init and before the project is created, so that the creation line is
    // logged as well.
    QelUISettings::GetInstance()->SetEnableDebugLogs(true);
    QelLogWriter::GetWriter()->Init();
    manager()->CreateProject(QString());
    // The empty path makes the open fail. The "End" line expected below shows that an early
    // refusal is still logged as a complete pair.
    manager()->OpenProject(*manager()->GetActiveProject(), QString());
    const QString log = QString::fromUtf8(ReadAll(QelLogWriter::GetWriter()->GetLogFilePath()));
    // Switched off before the checks, because a failing QVERIFY leaves the function at once and
    // the setting would stay on for the next tests.
    QelUISettings::GetInstance()->SetEnableDebugLogs(false);
    QVERIFY(log.contains(QStringLiteral("> Begin -> OpenProject\n")));
    QVERIFY(log.contains(QStringLiteral("> Opening a KELD3D Project with .keld extension, named : \n")));
    QVERIFY(log.contains(QStringLiteral("> End   <- OpenProject\n")));
    // The log holds the default name the project received, not the empty one it was asked for.
    QVERIFY(log.contains(QStringLiteral("> Creating Project named : Project 1\n")));
}

void TestProjectManager::savePaths_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("name");

    QTest::newRow("no extension") << "Venue" << false << "Venue.keld" << "Venue";
    QTest::newRow("keld") << "Venue.keld" << false << "Venue.keld" << "Venue";
    // Unlike opening, saving does not accept ".zip" as it stands: the result is "Venue.zip.keld",
    // and the project is called "Venue.zip".
    QTest::newRow("zip") << "Venue.zip" << false << "Venue.zip.keld" << "Venue.zip";
    QTest::newRow("keld in capitals") << "Venue.KELD" << false << "Venue.KELD.keld" << "Venue.KELD";
    // A backup writes the file but leaves the project's name, path and folder as they were.
    QTest::newRow("backup") << "Backup" << true << "Backup.keld" << "Project 1";
}

void TestProjectManager::savePaths()
{
    QFETCH(QString, given);
    QFETCH(bool, backup);
    QFETCH(QString, written);
    QFETCH(QString, name);
    manager()->CreateProject(QString());
    QelProject *project = manager()->GetActiveProject();
    const QString oldFolder = project->workingFolder;
    // A file that belongs to no part, so it can only reach the archive if the save packs the
    // working folder as well.
    QVERIFY(WriteFile(oldFolder + QStringLiteral("Hall.dxf"), "0\nEOF\n"));
    project->isModified = true;

    const QelProjectFileResult result = manager()->SaveProject(filePath(given), backup);
    QVERIFY2(result.ok, qPrintable(result.message));
    // The flag is cleared by a backup too, not only by a normal save.
    QVERIFY(!project->isModified);
    QCOMPARE(project->projectName, name);
    QCOMPARE(project->projectFilePath, backup ? QString() : filePath(written));
    const QString folder = QelProject::WorkingFolderFor(name, project->creationStamp);
    QCOMPARE(project->workingFolder, folder);
    // The drawing copy went along with the folder and into the archive.
    QCOMPARE(ReadAll(folder + QStringLiteral("Hall.dxf")), QByteArray("0\nEOF\n"));
    // A normal save moves the folder to the new name, so the old one is gone. A backup does not
    // rename the project and the folder stays.
    QCOMPARE(QFileInfo::exists(oldFolder), backup);
    QVERIFY(ZipInfoNames(filePath(written)).contains(QStringLiteral("Hall.dxf")));
    // Hidden files are listed too, so a temporary file left beside the result would be found.
    QCOMPARE(QDir(files.path()).entryList(QDir::Files | QDir::Hidden), QStringList{written});
}

void TestProjectManager::saveRefusals()
{
    // There is no project yet, so there is nothing to save and the call has to fail instead of
    // using a missing active project.
    QVERIFY(!manager()->SaveProject(filePath(QStringLiteral("Nothing")), false).ok);
    manager()->CreateProject(QString());
    QVERIFY(!manager()->SaveProject(QString(), false).ok);
    QelProject *project = manager()->GetActiveProject();
    QCOMPARE(project->projectName, QStringLiteral("Project 1"));

    // A failed save keeps the previous file, records nothing and leaves the project modified.
    QVERIFY(manager()->SaveProject(filePath(QStringLiteral("Venue.keld")), false).ok);
    const QByteArray previous = ReadAll(filePath(QStringLiteral("Venue.keld")));
    const QString folderBefore = project->workingFolder;
    *recording.failing << QStringLiteral("loudspeaker.xml");
    // The good save cleared the flag; it is set again to show that a failed one does not clear it.
    project->isModified = true;
    const QelProjectFileResult failed = manager()->SaveProject(filePath(QStringLiteral("Other.keld")), false);
    QVERIFY(!failed.ok);
    QVERIFY(failed.message.contains(QStringLiteral("loudspeaker.xml")));
    // The recorded path is still the last good file, and the next checks show that no partial
    // "Other.keld" exists.
    QCOMPARE(project->projectFilePath, filePath(QStringLiteral("Venue.keld")));
    QVERIFY(!QFile::exists(filePath(QStringLiteral("Other.keld"))));
    QVERIFY(project->isModified);
    // Still named after the file it came from, its files where they were.
    QCOMPARE(project->projectName, QStringLiteral("Venue"));
    QCOMPARE(project->workingFolder, folderBefore);
    QVERIFY(QFileInfo::exists(folderBefore));
    // The part is still set to fail. Saving over the project's own file must leave its old bytes,
    // so the new archive may replace it only once complete.
    QVERIFY(!manager()->SaveProject(filePath(QStringLiteral("Venue.keld")), false).ok);
    QCOMPARE(ReadAll(filePath(QStringLiteral("Venue.keld"))), previous);
}

void TestProjectManager::failedFolderMoveKeepsTheFiles()
{
    manager()->CreateProject(QString());
    QelProject *project = manager()->GetActiveProject();
    const QString own = project->workingFolder;
    QVERIFY(WriteFile(own + QStringLiteral("stage.brep"), "own shape"));
    // The folder the new name asks for is taken by someone else's files.
    const QString taken = QelProject::WorkingFolderFor(QStringLiteral("Taken"), project->creationStamp);
    QVERIFY(QDir().mkpath(taken));
    QVERIFY(WriteFile(taken + QStringLiteral("foreign.brep"), "foreign"));

    // The save succeeds although the folder cannot be moved: the move is a convenience, and the
    // user's file is more important.
    QVERIFY(manager()->SaveProject(filePath(QStringLiteral("Taken.keld")), false).ok);
    QCOMPARE(project->projectName, QStringLiteral("Taken"));
    // Here the working folder no longer matches the project name. Code must read workingFolder and
    // not build the path again from name and stamp.
    QCOMPARE(project->workingFolder, own);
    QCOMPARE(project->measurementViewerXmlPath, own + QStringLiteral("measurementviewer.xml"));
    const QStringList members = ZipInfoNames(filePath(QStringLiteral("Taken.keld")));
    // The archive must be packed from the folder the project really uses; packing the one its name
    // suggests would lose the shape and include foreign files.
    QVERIFY(members.contains(QStringLiteral("stage.brep")));
    QVERIFY(!members.contains(QStringLiteral("foreign.brep")));
    QCOMPARE(QDir(taken).entryList(QDir::Files), QStringList{QStringLiteral("foreign.brep")});

    // The next save under a free name moves the folder that holds the files.
    QVERIFY(manager()->SaveProject(filePath(QStringLiteral("Free.keld")), false).ok);
    const QString moved = QelProject::WorkingFolderFor(QStringLiteral("Free"), project->creationStamp);
    QCOMPARE(project->workingFolder, moved);
    QCOMPARE(ReadAll(moved + QStringLiteral("stage.brep")), QByteArray("own shape"));
    QVERIFY(!QFileInfo::exists(own));
    QCOMPARE(QDir(taken).entryList(QDir::Files), QStringList{QStringLiteral("foreign.brep")});
}

void TestProjectManager::validateAndDrawingThroughManager()
{
    QVERIFY(WriteZip(filePath(QStringLiteral("Show.keld")),
                     {{"Hall.dxf", "0"}, {"project.xml", "<?xml version=\"1.0\"?>\n<KELD3D/>\n"}}));
    // The answer matches the root element of the project.xml member, which need not come first in
    // the archive. A file that is missing gives an empty string.
    QCOMPARE(manager()->ValidateProject(filePath(QStringLiteral("Show.keld"))), QStringLiteral("KELD3D"));
    QCOMPARE(manager()->GetDXFFileName(filePath(QStringLiteral("Show.keld"))), QStringLiteral("Hall.dxf"));
    QCOMPARE(manager()->ValidateProject(filePath(QStringLiteral("None.keld"))), QString());

    manager()->CreateProject(QString());
    // The output export writes to the path as given, without adding ".keld", and its archive holds
    // this single member. No recording part shows up in it.
    const QelProjectFileResult exported = manager()->SaveOutputChannel(filePath(QStringLiteral("Outputs")));
    QVERIFY2(exported.ok, qPrintable(exported.message));
    QCOMPARE(ZipInfoNames(filePath(QStringLiteral("Outputs"))), QStringList{QStringLiteral("patheximport.xml")});
}

void TestProjectManager::programPartsRoundTrip()
{
    // The program's own parts, not test parts: what they write is packed,
    // and reads back without complaint.
    QelProjectZipCreator::ReplaceStandardParts({});
    manager()->CreateProject(QString());
    // Gives the file some content to find again, since an empty project would look the same
    // whether or not it was read.
    QVERIFY(manager()->GetActiveProject()->CreateProcessor(QStringLiteral("Zephan 616"), QStringLiteral("FOH")));
    const QelProjectFileResult saved = manager()->SaveProject(filePath(QStringLiteral("Show.keld")), false);
    QVERIFY2(saved.ok, qPrintable(saved.message));
    QStringList expected;
    // The trace part, whose writer never stops a save, is there only once
    // the project has traces.
    for (const QelProjectPart &part : QelProjectZipCreator::StandardParts())
        if (part.stopsSave)
            expected << part.fileName;
    // The lists are compared in order, so the expected names are put into the order in which the
    // archive lists its members.
    expected.sort(Qt::CaseInsensitive);
    QCOMPARE(ZipInfoNames(filePath(QStringLiteral("Show.keld"))), expected);

    // A second project is used so that "FOH" can only have come from the file: no processor was
    // ever created in this one.
    manager()->CreateProject(QString());
    QelProject *reopened = manager()->GetActiveProject();
    const QelProjectFileResult opened = manager()->OpenProject(*reopened, filePath(QStringLiteral("Show.keld")));
    QVERIFY2(opened.ok, qPrintable(opened.message));
    QVERIFY(opened.unreadableParts.isEmpty());
    QVERIFY2(opened.missingParts.isEmpty(), qPrintable(opened.missingParts.join(", ")));
    QCOMPARE(reopened->processorNames, QStringList{QStringLiteral("FOH")});
    QVERIFY(shown.isEmpty());
}

void TestProjectManager::createAndLimit()
{
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    QVERIFY(!manager->GetActiveProject());
    QCOMPARE(manager->CreateProject(QString()), 13);
    QCOMPARE(manager->CreateProject(QString()), 13);
    QCOMPARE(manager->CreateProject(QString()), 13);
    QCOMPARE(manager->GetActiveProjectNumber(), 3);
    // The default name follows the open count: two projects were open, so the third is "Project
    // 3".
    QCOMPARE(manager->GetActiveProject()->projectName, QStringLiteral("Project 3"));
    QCOMPARE(manager->GetActiveProject()->creationStamp.size(), 14);
    QCOMPARE(manager->CreateProject(QStringLiteral("Arena")), 13);
    QCOMPARE(manager->CreateProject(QString()), 13);
    // With "Arena" as the fourth, the call before this filled the list to five. This one is
    // refused and the active number stays 5.
    QCOMPARE(manager->CreateProject(QString()), 14);
    QCOMPARE(manager->GetNumberOfOpenedProjects(), 5);
    QCOMPARE(manager->GetActiveProjectNumber(), 5);
    QCOMPARE(manager->GetProjectAt(3)->projectName, QStringLiteral("Arena"));
}

void TestProjectManager::closeRules()
{
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    manager->CreateProject(QString());
    manager->CreateProject(QString());
    manager->CreateProject(QString());
    // Kept to show that the list moves up on a close: the same object, not a copy, must be found
    // at index 1 afterwards.
    QelProject *third = manager->GetProjectAt(2);
    QVERIFY(manager->SetActiveProject(2));
    QCOMPARE(manager->CloseProject(QString(), true), 15);
    QCOMPARE(manager->GetNumberOfOpenedProjects(), 2);
    QCOMPARE(manager->GetActiveProjectNumber(), 1);
    QCOMPARE(manager->GetProjectAt(1), third);

    manager->CloseAllProjects();
    QCOMPARE(manager->GetNumberOfOpenedProjects(), 0);
    QVERIFY(!manager->GetActiveProject());
    // Zero live projects shows that closing all of them destroyed the objects and did not merely
    // empty the list.
    QCOMPARE(QelProject::projectCount, 0);

    manager->CreateProject(QString());
    // The last project is closed and replaced in one call, so one remains open, again named
    // "Project 1".
    QCOMPARE(manager->CloseProject(QString(), true), 16);
    QCOMPARE(manager->GetNumberOfOpenedProjects(), 1);
    QCOMPARE(manager->GetActiveProject()->projectName, QStringLiteral("Project 1"));
    QCOMPARE(manager->CloseProject(QString(), false), 15);
    QVERIFY(!manager->GetActiveProject());
}

void TestProjectManager::activeProjectBounds()
{
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    manager->CreateProject(QString());
    manager->CreateProject(QString());
    // With two projects open, numbers 1 and 2 and indexes 0 and 1 are valid. Just outside, the
    // number is refused without changing the active project, and the index gives null.
    QVERIFY(!manager->SetActiveProject(3));
    QVERIFY(!manager->SetActiveProject(0));
    QCOMPARE(manager->GetActiveProjectNumber(), 2);
    QVERIFY(!manager->GetProjectAt(-1));
    QVERIFY(!manager->GetProjectAt(2));
}

void TestProjectManager::defaultNames()
{
    QelProject project;
    QCOMPARE(project.GetNameForObjectType(QEL_CUBOID), QStringLiteral("Cuboid 1"));
    // The first candidate is the count plus one, so 3 gives "Cuboid 4". That name is already
    // registered, so the search goes on to "Cuboid 5".
    project.cuboidCount = 3;
    project.objectNamesByType.Append(QEL_CUBOID, QStringLiteral("Cuboid 4"));
    QCOMPARE(project.GetNameForObjectType(QEL_CUBOID), QStringLiteral("Cuboid 5"));
    QCOMPARE(project.GetNameForObjectType(QEL_GROUPED_OBJECT), QStringLiteral("Grouped Object 1"));
    // Both grouped types share one wording, so the type cannot be told from the default name.
    QCOMPARE(project.GetNameForObjectType(QEL_GROUPED_SYSTEM_OBJECT), QStringLiteral("Grouped Object 1"));
    QCOMPARE(project.GetNameForObjectType(QEL_HALF_OCTAGON), QStringLiteral("Half Octagon 1"));
    // A type without a default wording gives an empty string whatever the count is.
    QCOMPARE(project.GetStringWithTypeAndCount(QEL_LISTENING_OBJECT, 3), QString());
    // Still 3 after two requests for a name: asking does not count an object, so the caller that
    // creates one has to raise the count.
    QCOMPARE(project.GetNumberOfPrimitives(QEL_CUBOID), 3);
    QCOMPARE(project.GetNumberOfPrimitives(QEL_DXF_MODEL), 0);
}

// Without a GUI application no widget may be created, which is why message boxes have to be
// recorded in these tests.
QTEST_GUILESS_MAIN(TestProjectManager)
#include "tst_project_manager.moc"
