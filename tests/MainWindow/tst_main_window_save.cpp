// The main window's Save and Save As commands and its autosave, on the
// window's default project written by the program's own save into temporary
// folders: the first save's proposed names beside existing files, cancelling,
// templates always asked, the recent list on Save As, a save without a
// project, a failed write reported with the previous file intact, the mesh
// reset before writing; backups of saved projects only, three per project in
// rotation beside each project's file, their folder fixed at the first one,
// and no backup while a project loads or switches. File dialogs and message
// boxes are answered through the hooks; the clock of saves is the test's.
#include "InventoryWindow.h"

#include "Application/QelCommonUtils.h"
#include "Application/QelLogWriter.h"
#include "Application/QelUISettings.h"
#include "MainWindow/QelFileDialog.h"
#include "MainWindow/QelStatusBar.h"
#include "Prediction/QelPredictionWorkerThread.h"
#include "Project/QelProjectInfo.h"
#include "tests/SpeakerData/LogTail.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The clock every save of the window reads while a case runs.
QDateTime fakeNow;
QDateTime FakeClock()
{
    return fakeNow;
}

QByteArray BytesMainWindowSave(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Backups(const QString &folder)
{
    return QDir(folder + QStringLiteral("/KELD Backup")).entryList(QDir::Files, QDir::Name);
}

QString Stamp(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyMMddhhmm"));
}

} // namespace

class TestMainWindowSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void firstSaveProposesAFreeName_data();
    void firstSaveProposesAFreeName();
    void missingDocumentsFolderStartsAtHome();
    void firstSaveWritesAndLaterSavesDoNotAsk_data();
    void firstSaveWritesAndLaterSavesDoNotAsk();
    void templateAlwaysAsksAndStaysIntact();
    void saveWithoutProject();
    void saveAsAndTheRecentList_data();
    void saveAsAndTheRecentList();
    void failedWriteIsReported_data();
    void failedWriteIsReported();
    void meshResetBeforeSaving();

    void noBackupWithoutOwnFile_data();
    void noBackupWithoutOwnFile();
    void backupsRotateOverThreeFiles();
    void twoProjectsKeepTheirOwnBackups();
    void backupFolderFixedAtTheFirstBackup();
    void failedBackupKeepsItsSlot();
    void timerTickWritesABackup();
    void noBackupWhileLoadingOrSwitching_data();
    void noBackupWhileLoadingOrSwitching();
    void pausesNestAndKeepTheTimeLeft();

private:
    QelHomePage *Window() const { return f->window.get(); }
    QelProject *Project() const { return f->project; }
    // Ctrl+S and Ctrl+Shift+S, as a user saves.
    void PressSave() { QTest::keyClick(Window(), Qt::Key_S, Qt::ControlModifier); }
    void PressSaveAs() { QTest::keyClick(Window(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); }
    // The status bar's right-hand text as it shows next.
    QString StatusText() const
    {
        QelStatusBar *bar = QelStatusBar::GetStatusBar(nullptr);
        bar->StatusBarUpdateTask();
        return bar->GetRightLabel()->text().trimmed();
    }
    // The project saved (by the Save command) as folder/name.keld.
    bool SaveAs(const QString &folder, const QString &name);
    void Rename(QelProject *project, const QString &name)
    {
        QelProject::SetProjectNameAndFolder(*project, name, false);
    }
    bool ReadOnlyFolderIsWritable(const QString &folder) const { return QFileInfo(folder).isWritable(); }

    std::unique_ptr<InventoryWindow> f;
    std::unique_ptr<QTemporaryDir> work;
    QList<QelFileDialogRequest> asked;
    QStringList answers;
    LogTail tail;
};

bool TestMainWindowSave::SaveAs(const QString &folder, const QString &name)
{
    answers << folder + QLatin1Char('/') + name + QStringLiteral(".keld");
    const int before = asked.size();
    const bool saved = Window()->onActionSaveProjectTriggered();
    return saved && asked.size() == before + 1;
}

void TestMainWindowSave::initTestCase()
{
    tail.open();
    f.reset(new InventoryWindow);
    QVERIFY(Project());
    QelFileDialog::SetHook([this](const QelFileDialogRequest &request) {
        asked << request;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    });
}

void TestMainWindowSave::cleanupTestCase()
{
    QelFileDialog::SetHook({});
    f.reset();
}

void TestMainWindowSave::init()
{
    work.reset(new QTemporaryDir);
    QVERIFY(work->isValid());
    asked.clear();
    answers.clear();
    f->shown.clear();
    fakeNow = QDateTime(QDate(2026, 12, 19), QTime(21, 5));
    QelHomePage *window = Window();
    window->saveClock = &FakeClock;
    window->currentProject = Project();
    window->lastSaveFolder = work->path();
    window->autoSaveTimer->stop();
    window->autoSaveTimer->setInterval(QelHomePage::AutoSaveIntervalMs);
    window->autoSaveRotations.clear();
    window->projectChanging = false;
    QelProject *project = Project();
    project->projectFilePath.clear();
    project->lastFilePath.clear();
    project->SetAutoSavePath(QString());
    project->projectInfo->templateFlag = false;
    project->projectInfo->projectTitle = QStringLiteral("Unnamed");
    project->isModified = true;
    Rename(project, QStringLiteral("Project 1"));
    QelUISettings::GetInstance()->RemoveAllfromRecentList();
    QelStatusBar::GetStatusBar(nullptr)->SetStatusMessage(QStringLiteral("before"), true);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    tail.mark();
}

void TestMainWindowSave::cleanup()
{
    QelHomePage *window = Window();
    while (window->IsAutoSavePaused())
        window->ResumeAutoSave();
    window->autoSaveTimer->stop();
    delete window->meshWorker;
    window->meshWorker = nullptr;
    // Folders a case made read-only go with the temporary folder.
    for (const QString &folder : QDir(work->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QFile::setPermissions(work->path() + QLatin1Char('/') + folder,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    work.reset();
}

void TestMainWindowSave::firstSaveProposesAFreeName_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("free") << QStringList() << QStringLiteral("Show.keld");
    QTest::newRow("taken") << QStringList{QStringLiteral("Show.keld")} << QStringLiteral("Show 1.keld");
    QTest::newRow("taken twice") << QStringList{QStringLiteral("Show.keld"), QStringLiteral("Show 1.keld")}
                                 << QStringLiteral("Show 2.keld");
    QTest::newRow("gap") << QStringList{QStringLiteral("Show.keld"), QStringLiteral("Show 2.keld")}
                         << QStringLiteral("Show 1.keld");
}

void TestMainWindowSave::firstSaveProposesAFreeName()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, proposed);
    for (const QString &name : existing) {
        QFile file(work->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("someone else's");
    }
    Rename(Project(), QStringLiteral("Show"));
    // Cancelled: nothing written, nothing said, the timer still off.
    PressSave();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].kind, QelFileDialogRequest::Save);
    QCOMPARE(asked[0].caption, QStringLiteral("Save Keld3D Project"));
    QCOMPARE(asked[0].folder, work->filePath(proposed));
    QCOMPARE(asked[0].filter, QStringLiteral("Keld3D Project files (*.keld)"));
    QCOMPARE(QDir(work->path()).entryList(QDir::Files).size(), existing.size());
    for (const QString &name : existing)
        QCOMPARE(BytesMainWindowSave(work->filePath(name)), QByteArray("someone else's"));
    QCOMPARE(StatusText(), QStringLiteral("before"));
    QVERIFY(!Window()->autoSaveTimer->isActive());
    QVERIFY(Project()->projectFilePath.isEmpty());
    QVERIFY(Project()->isModified);
    // The caller of a cancelled save learns that nothing was saved.
    QVERIFY(!Window()->onActionSaveProjectTriggered());
}

// Where the user's documents folder does not exist, the first save and a
// Save As of a never-saved project start in the home folder, not in the
// folder the program was started from.
void TestMainWindowSave::missingDocumentsFolderStartsAtHome()
{
    const QString missing = work->filePath(QStringLiteral("Documents"));
    QVERIFY(!QFileInfo::exists(missing));
    Window()->lastSaveFolder = missing;
    Rename(Project(), QStringLiteral("Show"));
    PressSave();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].folder, QDir::homePath() + QStringLiteral("/Show.keld"));
    QVERIFY(!QFileInfo::exists(missing));
    QVERIFY(QFileInfo(QDir::homePath()).isDir());
}

void TestMainWindowSave::firstSaveWritesAndLaterSavesDoNotAsk_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("with suffix") << QStringLiteral("Venue A.keld");
    QTest::newRow("without suffix") << QStringLiteral("Venue A");
}

void TestMainWindowSave::firstSaveWritesAndLaterSavesDoNotAsk()
{
    QFETCH(QString, typed);
    const QString folder = work->filePath(QStringLiteral("shows"));
    QVERIFY(QDir().mkpath(folder));
    const QString written = folder + QStringLiteral("/Venue A.keld");
    Project()->projectInfo->projectTitle = QStringLiteral("Arena");
    answers << folder + QLatin1Char('/') + typed;
    PressSave();
    QCOMPARE(asked.size(), 1);
    QVERIFY(QFileInfo(written).size() > 0);
    QCOMPARE(Project()->projectFilePath, written);
    // The recent list names the file that was written.
    QCOMPARE(Project()->lastFilePath, written);
    QCOMPARE(Project()->projectName, QStringLiteral("Venue A"));
    QVERIFY(!Project()->isModified);
    QCOMPARE(Window()->lastSaveFolder, folder);
    QCOMPARE(StatusText(), QStringLiteral("Venue A : Arena :: Saved : 2612192105"));
    // The Project menu names the project after its file.
    QCOMPARE(f->ui()->actionProject_1->text(), QStringLiteral("Venue A - Arena"));
    QVERIFY(f->ui()->actionProject_1->isChecked());
    QVERIFY(Window()->autoSaveTimer->isActive());
    QCOMPARE(Window()->autoSaveTimer->interval(), 600000);
    const QStringList lines = tail.messages();
    QVERIFY(lines.contains(
        QStringLiteral("Save project triggered... Method QelHomePage::onActionSaveProjectTriggered Start")));

    // Later saves write to the file without a question and restart the timer.
    fakeNow = fakeNow.addSecs(60);
    Project()->isModified = true;
    Project()->projectInfo->projectTitle = QStringLiteral("Arena, late");
    QVERIFY(Window()->onActionSaveProjectTriggered());
    QCOMPARE(asked.size(), 1);
    QVERIFY(!Project()->isModified);
    QCOMPARE(StatusText(), QStringLiteral("Venue A : Arena, late :: Saved : 2612192106"));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Venue A.keld")});
    QCOMPARE(Window()->lastSaveFolder, folder);
}

void TestMainWindowSave::templateAlwaysAsksAndStaysIntact()
{
    // A "template": a project file elsewhere, opened with the template flag.
    const QString templates = work->filePath(QStringLiteral("Templates"));
    QVERIFY(QDir().mkpath(templates));
    QVERIFY(SaveAs(templates, QStringLiteral("Theatre")));
    const QString templateFile = templates + QStringLiteral("/Theatre.keld");
    const QByteArray original = BytesMainWindowSave(templateFile);
    QVERIFY(!original.isEmpty());
    Project()->projectInfo->templateFlag = true;
    Project()->isModified = true;

    const QString mine = work->filePath(QStringLiteral("mine"));
    QVERIFY(QDir().mkpath(mine));
    Window()->lastSaveFolder = mine;
    answers << mine + QStringLiteral("/My Theatre.keld");
    PressSave();
    QCOMPARE(asked.size(), 2);
    // Proposed under the project's name in the folder of the last first save.
    QCOMPARE(asked[1].folder, mine + QStringLiteral("/Theatre.keld"));
    QVERIFY(!Project()->projectInfo->templateFlag);
    QCOMPARE(Project()->projectFilePath, mine + QStringLiteral("/My Theatre.keld"));
    QCOMPARE(BytesMainWindowSave(templateFile), original);
    // No longer a template: the next Save writes directly.
    QVERIFY(Window()->onActionSaveProjectTriggered());
    QCOMPARE(asked.size(), 2);
    QCOMPARE(BytesMainWindowSave(templateFile), original);
}

void TestMainWindowSave::saveWithoutProject()
{
    Window()->currentProject = nullptr;
    QVERIFY(Window()->onActionSaveProjectTriggered());
    PressSave();
    PressSaveAs();
    Window()->currentProject = Project();
    QVERIFY(asked.isEmpty());
    QVERIFY(f->shown.isEmpty());
    QCOMPARE(StatusText(), QStringLiteral("before"));
    QVERIFY(!Window()->autoSaveTimer->isActive());
    QVERIFY(QDir(work->path()).entryList(QDir::Files).isEmpty());
}

void TestMainWindowSave::saveAsAndTheRecentList_data()
{
    QTest::addColumn<bool>("savedBefore");
    QTest::addColumn<bool>("isTemplate");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("saved before") << true << false << false;
    QTest::newRow("template") << true << true << false;
    QTest::newRow("never saved") << false << false << false;
    QTest::newRow("cancelled") << true << false << true;
}

void TestMainWindowSave::saveAsAndTheRecentList()
{
    QFETCH(bool, savedBefore);
    QFETCH(bool, isTemplate);
    QFETCH(bool, cancel);
    const QString first = work->filePath(QStringLiteral("first"));
    const QString second = work->filePath(QStringLiteral("second"));
    QVERIFY(QDir().mkpath(first) && QDir().mkpath(second));
    const QString previous = first + QStringLiteral("/Hall.keld");
    const QString other = work->filePath(QStringLiteral("other.keld"));
    if (savedBefore)
        QVERIFY(SaveAs(first, QStringLiteral("Hall")));
    Project()->projectInfo->templateFlag = isTemplate;
    QelUISettings *settings = QelUISettings::GetInstance();
    settings->AddToRecentList(previous);
    settings->AddToRecentList(other);
    const QString lastSaveFolder = Window()->lastSaveFolder;
    Window()->autoSaveTimer->stop();

    const QString target = second + QStringLiteral("/Hall copy.keld");
    if (!cancel)
        answers << target;
    const int before = asked.size();
    const QString proposed = Window()->currentProject->projectName + QStringLiteral(".keld");
    PressSaveAs();
    QCOMPARE(asked.size(), before + 1);
    QCOMPARE(asked.last().caption, QStringLiteral("SaveAs Keld3D Project As"));
    QCOMPARE(asked.last().filter, QStringLiteral("Keld3D Project files (*.keld)"));
    // A never-saved project starts in the documents folder, or at home
    // where there is none; the project's name is proposed. A template
    // starts where Save starts for it: its file is the program's own copy.
    const QString documents = QelUISettings::GetInstance()->GetUserDataDirectory();
    if (isTemplate)
        QCOMPARE(asked.last().folder,
                 QelCommonUtils::GetNextFileName(QelFileDialog::StartPath(
                     QStringLiteral("Keld3D Project files (*.keld)"), lastSaveFolder, proposed)));
    else
        QCOMPARE(asked.last().folder,
                 (savedBefore ? first : (QFileInfo(documents).isDir() ? documents : QDir::homePath()))
                     + QLatin1Char('/') + proposed);
    QCOMPARE(Window()->lastSaveFolder, lastSaveFolder);
    if (cancel) {
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(settings->GetRecentProjectList(), (QStringList{previous, other}));
        QCOMPARE(Project()->projectFilePath, previous);
        QVERIFY(!Window()->autoSaveTimer->isActive());
        return;
    }
    QVERIFY(QFileInfo(target).size() > 0);
    QCOMPARE(Project()->projectFilePath, target);
    QCOMPARE(Project()->lastFilePath, target);
    QCOMPARE(Project()->projectName, QStringLiteral("Hall copy"));
    QVERIFY(!Project()->projectInfo->templateFlag);
    QVERIFY(Window()->autoSaveTimer->isActive());
    QCOMPARE(StatusText(), QStringLiteral("Hall copy : Unnamed :: Saved : 2612192105"));
    // The file the project leaves moves to the newest end, once.
    const QStringList expected = savedBefore && !isTemplate ? QStringList{other, previous} : QStringList{previous, other};
    QCOMPARE(settings->GetRecentProjectList(), expected);
    if (savedBefore && !isTemplate) {
        // Open Recent shows it first (the other entry names no file).
        const QList<QAction *> entries = f->ui()->menu_Open_Recent->actions();
        QVERIFY(!entries.isEmpty());
        QCOMPARE(entries.first()->text(), QStringLiteral("Hall.keld"));
    }
    if (savedBefore)
        QVERIFY(QFileInfo(previous).size() > 0);
    const QStringList lines = tail.messages();
    QVERIFY(lines.contains(QStringLiteral("Save project triggered... Method QelHomePage::onActionSaveAsTriggered End")));
}

void TestMainWindowSave::failedWriteIsReported_data()
{
    QTest::addColumn<bool>("firstSave");
    QTest::addColumn<QString>("fault");
    QTest::newRow("read-only folder, to the project's file") << false << QStringLiteral("read-only");
    QTest::newRow("read-only folder, first save") << true << QStringLiteral("read-only");
    // These two fail whoever runs the tests.
    QTest::newRow("part not writable, to the project's file") << false << QStringLiteral("part");
    QTest::newRow("folder gone, first save") << true << QStringLiteral("gone");
}

void TestMainWindowSave::failedWriteIsReported()
{
    QFETCH(bool, firstSave);
    QFETCH(QString, fault);
    const QString folder = work->filePath(QStringLiteral("locked"));
    if (fault != QLatin1String("gone"))
        QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/Stage.keld");
    QByteArray original;
    if (!firstSave) {
        QVERIFY(SaveAs(folder, QStringLiteral("Stage")));
        original = BytesMainWindowSave(file);
        QVERIFY(!original.isEmpty());
        // A change that is not saved anywhere yet.
        Project()->projectInfo->projectTitle = QStringLiteral("Changed");
        Project()->isModified = true;
        fakeNow = fakeNow.addSecs(120);
        QelStatusBar::GetStatusBar(nullptr)->SetStatusMessage(QStringLiteral("before"), true);
    }
    Window()->autoSaveTimer->stop();
    // A folder where the project's geometry part should be written.
    const QString blockedPart = Project()->workingFolder + QStringLiteral("geometry.xml");
    if (fault == QLatin1String("part")) {
        QFile::remove(blockedPart);
        QVERIFY(QDir().mkpath(blockedPart));
    }
    if (fault == QLatin1String("read-only")) {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        if (ReadOnlyFolderIsWritable(folder))
            QSKIP("Running as root: a folder without write permission stays writable, so no write can fail here");
    }
    const QString nameBefore = Project()->projectName;
    if (firstSave)
        answers << folder + QStringLiteral("/Stage.keld");
    tail.mark();
    const bool saved = Window()->onActionSaveProjectTriggered();
    if (fault == QLatin1String("part"))
        QVERIFY(QDir(blockedPart).removeRecursively());
    QVERIFY(!saved);
    // Shown, logged, and nothing pretends it was saved.
    QCOMPARE(f->shown.size(), 1);
    QCOMPARE(f->shown[0].kind, QEL_MESSAGE_ERROR);
    const QString named = fault == QLatin1String("part") ? QStringLiteral("geometry.xml") : file;
    QVERIFY2(f->shown[0].text.contains(named), qPrintable(f->shown[0].text));
    bool logged = false;
    for (const QString &line : tail.messages())
        logged = logged || (line.startsWith(QStringLiteral("The project was not saved : ")) && line.contains(named));
    QVERIFY(logged);
    QCOMPARE(StatusText(), QStringLiteral("before"));
    QVERIFY(!Window()->autoSaveTimer->isActive());
    QVERIFY(Project()->isModified);
    QCOMPARE(Project()->projectName, nameBefore);
    QCOMPARE(BytesMainWindowSave(file), original);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             firstSave ? QStringList() : QStringList{QStringLiteral("Stage.keld")});
    QCOMPARE(QFileInfo::exists(folder), fault != QLatin1String("gone"));
    QCOMPARE(Project()->projectFilePath, firstSave ? QString() : file);
}

void TestMainWindowSave::meshResetBeforeSaving()
{
    // Named after its file first, so that the working folder (and the mesh
    // files in it) stay where they are on the saves below.
    QVERIFY(SaveAs(work->path(), QStringLiteral("Mesh")));
    QelLayer *layer = f->FirstLayer();
    // Identities in the order the layer walks them: the system comes first.
    auto place = [&](QelObject *object, const QString &name, const QString &id) {
        object->SetObjectID(id);
        return f->Place(object, name, layer);
    };
    QelSystemObject *system = f->System(QStringLiteral("Flown 1"), SystemKind::Flown, layer);
    QVERIFY(system);
    QelObject *changed = place(QelObjectFactory::CreateObject(QEL_CUBOID, false), QStringLiteral("Changed"),
                               QStringLiteral("{00000000-0000-0000-0000-00000000000a}"));
    QelObject *unchanged = place(QelObjectFactory::CreateObject(QEL_CUBOID, false), QStringLiteral("Unchanged"),
                                 QStringLiteral("{00000000-0000-0000-0000-00000000000b}"));
    QelObject *queued = place(QelObjectFactory::CreateObject(QEL_CUBOID, false), QStringLiteral("Queued"),
                              QStringLiteral("{ffffffff-0000-0000-0000-00000000000c}"));
    QVERIFY(layer->GetObjectList().front() != queued);
    QStringList queuedFiles;
    for (QelObject *object : {changed, unchanged, queued}) {
        for (int face = 0; face < object->GetNumberOfFaces(); ++face)
            object->SetFaceAsListeningSurface(face, QEL_LISTENING_SURFACE, 0.0, true, false);
        object->SetIsMeshed(true);
        QVERIFY(!object->GetMeshPath().isEmpty());
        const QString path = QelProject::MeshFilePath(object->GetMeshPath(), object->GetObjectGUID(), 0);
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile mesh(path);
        QVERIFY2(mesh.open(QIODevice::WriteOnly), qPrintable(path));
        if (object == queued)
            queuedFiles << path;
    }
    system->SetIsMeshed(true);
    system->setIsObjPropChanged(true);
    changed->setIsObjPropChanged(true);
    unchanged->setIsObjPropChanged(false);
    queued->setIsObjPropChanged(false);
    Project()->setPickedIdList({system->GetObjectGUID(), changed->GetObjectGUID(), unchanged->GetObjectGUID()});
    // A background worker that has not started keeps its queue.
    Window()->meshWorker = new QelPredictionWorkerThread;
    Window()->meshWorker->AddtoMeshObjectList(queued);

    PressSave();
    QCOMPARE(asked.size(), 1);
    QVERIFY(!Project()->isModified);
    QVERIFY(!changed->GetIsMeshed());
    QVERIFY(unchanged->GetIsMeshed());
    QVERIFY(system->GetIsMeshed());
    QVERIFY(!queued->GetIsMeshed());
    for (const QString &path : queuedFiles)
        QVERIFY2(!QFile::exists(path), qPrintable(path));
    QVERIFY(QFile::exists(QelProject::MeshFilePath(unchanged->GetMeshPath(), unchanged->GetObjectGUID(), 0)));
    QVERIFY(QFile::exists(QelProject::MeshFilePath(changed->GetMeshPath(), changed->GetObjectGUID(), 0)));
    Project()->setPickedIdList({});
    for (QelObject *object : {static_cast<QelObject *>(system), changed, unchanged, queued})
        f->Delete(object);
}

void TestMainWindowSave::noBackupWithoutOwnFile_data()
{
    QTest::addColumn<bool>("isTemplate");
    QTest::newRow("never saved") << false;
    QTest::newRow("template") << true;
}

void TestMainWindowSave::noBackupWithoutOwnFile()
{
    QFETCH(bool, isTemplate);
    if (isTemplate) {
        QVERIFY(SaveAs(work->path(), QStringLiteral("Template")));
        Project()->projectInfo->templateFlag = true;
        QelStatusBar::GetStatusBar(nullptr)->SetStatusMessage(QStringLiteral("before"), true);
    }
    tail.mark();
    Window()->AutoSaveTask();
    const QStringList lines = tail.messages();
    QCOMPARE(lines.filter(QStringLiteral("Auto Save")),
             (QStringList{QStringLiteral("Auto Save Initiated"), QStringLiteral("Auto Save Performed")}));
    QVERIFY(!QFileInfo::exists(work->filePath(QStringLiteral("KELD Backup"))));
    QVERIFY(Project()->GetAutoSavePath().isEmpty());
    QCOMPARE(StatusText(), QStringLiteral("before"));
}

void TestMainWindowSave::backupsRotateOverThreeFiles()
{
    const QString folder = work->filePath(QStringLiteral("venue"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/KELD Backup")));
    // A backup of an earlier run of the program.
    const QString earlier = folder + QStringLiteral("/KELD Backup/Club_bckp_2501010101.keld");
    {
        QFile file(earlier);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(SaveAs(folder, QStringLiteral("Club")));
    const QString file = Project()->projectFilePath;
    const QByteArray saved = BytesMainWindowSave(file);
    QStringList stamps;
    for (int backup = 0; backup < 4; ++backup) {
        fakeNow = fakeNow.addSecs(600);
        stamps << Stamp(fakeNow);
        Project()->isModified = true;
        Window()->AutoSaveTask();
        QCOMPARE(StatusText(), QStringLiteral("Club :: Autosaved : ") + stamps.last());
        // A backup is no save of the project's own file.
        QVERIFY(Project()->isModified);
    }
    const QString bck = QStringLiteral("Club_bckp_%1.keld");
    QCOMPARE(Backups(folder), (QStringList{QStringLiteral("Club_bckp_2501010101.keld"), bck.arg(stamps[1]),
                                           bck.arg(stamps[2]), bck.arg(stamps[3])}));
    QCOMPARE(Project()->GetAutoSavePath(), folder + QStringLiteral("/KELD Backup"));
    QCOMPARE(Project()->projectFilePath, file);
    QCOMPARE(Project()->projectName, QStringLiteral("Club"));
    QCOMPARE(BytesMainWindowSave(file), saved);
    // The next Save still writes to the project's file.
    QVERIFY(Window()->onActionSaveProjectTriggered());
    QCOMPARE(asked.size(), 1);
    QVERIFY(!Project()->isModified);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Club.keld")});
}

void TestMainWindowSave::twoProjectsKeepTheirOwnBackups()
{
    const QString a = work->filePath(QStringLiteral("a"));
    const QString b = work->filePath(QStringLiteral("b"));
    QVERIFY(QDir().mkpath(a) && QDir().mkpath(b));
    QVERIFY(SaveAs(a, QStringLiteral("North")));
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    QCOMPARE(manager->CreateProject(QString()), int(QelProjectManager::PROJECT_CREATED));
    QelProject *other = manager->GetActiveProject();
    const int otherNumber = manager->GetActiveProjectNumber();
    // What a switch does to the two members a save reads.
    const auto activate = [&](QelProject *project, int number) {
        QVERIFY(manager->SetActiveProject(number));
        Window()->currentProject = project;
    };
    activate(other, otherNumber);
    QVERIFY(SaveAs(b, QStringLiteral("South")));
    for (int round = 0; round < 4; ++round) {
        fakeNow = fakeNow.addSecs(600);
        activate(Project(), 1);
        Window()->AutoSaveTask();
        activate(other, otherNumber);
        Window()->AutoSaveTask();
    }
    const QStringList north = Backups(a);
    const QStringList south = Backups(b);
    activate(other, otherNumber);
    manager->CloseProject(other->projectName, false);
    activate(Project(), 1);
    QCOMPARE(north.size(), 3);
    QCOMPARE(south.size(), 3);
    QCOMPARE(north.filter(QStringLiteral("North_bckp_")).size(), 3);
    QCOMPARE(south.filter(QStringLiteral("South_bckp_")).size(), 3);
    QVERIFY(!north.contains(QStringLiteral("North_bckp_2612192115.keld")));
    QVERIFY(north.contains(QStringLiteral("North_bckp_2612192145.keld")));
}

void TestMainWindowSave::backupFolderFixedAtTheFirstBackup()
{
    const QString first = work->filePath(QStringLiteral("first"));
    const QString later = work->filePath(QStringLiteral("later"));
    QVERIFY(QDir().mkpath(first) && QDir().mkpath(later));
    QVERIFY(SaveAs(first, QStringLiteral("Dome")));
    fakeNow = fakeNow.addSecs(600);
    Window()->AutoSaveTask();
    answers << later + QStringLiteral("/Dome 2.keld");
    PressSaveAs();
    QCOMPARE(Project()->projectFilePath, later + QStringLiteral("/Dome 2.keld"));
    fakeNow = fakeNow.addSecs(600);
    Window()->AutoSaveTask();
    QCOMPARE(Backups(first), (QStringList{QStringLiteral("Dome 2_bckp_2612192125.keld"),
                                          QStringLiteral("Dome_bckp_2612192115.keld")}));
    QVERIFY(!QFileInfo::exists(later + QStringLiteral("/KELD Backup")));
}

void TestMainWindowSave::failedBackupKeepsItsSlot()
{
    const QString folder = work->filePath(QStringLiteral("venue"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(SaveAs(folder, QStringLiteral("Barn")));
    QStringList good;
    for (int backup = 0; backup < 3; ++backup) {
        fakeNow = fakeNow.addSecs(600);
        Window()->AutoSaveTask();
        good << QStringLiteral("Barn_bckp_%1.keld").arg(Stamp(fakeNow));
    }
    QCOMPARE(Backups(folder), good);
    // The backup folder taken away and a plain file in its place: no backup
    // can be written there, whoever runs the program.
    const QString backups = folder + QStringLiteral("/KELD Backup");
    const QString aside = folder + QStringLiteral("/aside");
    QVERIFY(QDir().rename(backups, aside));
    {
        QFile blocker(backups);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    fakeNow = fakeNow.addSecs(600);
    QelStatusBar::GetStatusBar(nullptr)->SetStatusMessage(QStringLiteral("before"), true);
    tail.mark();
    Window()->AutoSaveTask();
    const QStringList lines = tail.messages();
    QCOMPARE(StatusText(), QStringLiteral("before"));
    QCOMPARE(lines.filter(QStringLiteral("Auto Save failed : ")).size(), 1);
    QVERIFY(lines.contains(QStringLiteral("Auto Save Performed")));
    QVERIFY(QFile::remove(backups));
    QVERIFY(QDir().rename(aside, backups));
    QCOMPARE(Backups(folder), good);
    // The next good backup replaces the oldest good one.
    fakeNow = fakeNow.addSecs(600);
    Window()->AutoSaveTask();
    QCOMPARE(Backups(folder), (QStringList{good[1], good[2], QStringLiteral("Barn_bckp_%1.keld").arg(Stamp(fakeNow))}));
}

void TestMainWindowSave::timerTickWritesABackup()
{
    const QString folder = work->filePath(QStringLiteral("venue"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(SaveAs(folder, QStringLiteral("Tick")));
    QVERIFY(Window()->autoSaveTimer->isActive());
    Window()->autoSaveTimer->start(1);
    QTRY_COMPARE(Backups(folder), QStringList{QStringLiteral("Tick_bckp_2612192105.keld")});
    QVERIFY(Window()->autoSaveTimer->isActive());
    QCOMPARE(Window()->autoSaveTimer->interval(), 600000);
}

void TestMainWindowSave::noBackupWhileLoadingOrSwitching_data()
{
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("changing");
    QTest::newRow("paused") << true << false;
    QTest::newRow("project changing") << false << true;
}

void TestMainWindowSave::noBackupWhileLoadingOrSwitching()
{
    QFETCH(bool, paused);
    QFETCH(bool, changing);
    const QString folder = work->filePath(QStringLiteral("venue"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(SaveAs(folder, QStringLiteral("Load")));
    if (paused)
        Window()->PauseAutoSave();
    Window()->projectChanging = changing;
    Window()->AutoSaveTask();
    Window()->projectChanging = false;
    QVERIFY(Backups(folder).isEmpty());
    if (paused)
        Window()->ResumeAutoSave();
    Window()->AutoSaveTask();
    QCOMPARE(Backups(folder).size(), 1);
}

void TestMainWindowSave::pausesNestAndKeepTheTimeLeft()
{
    QTimer *timer = Window()->autoSaveTimer;
    // Paused while it does not run: a resume does not start it.
    Window()->PauseAutoSave();
    QVERIFY(Window()->IsAutoSavePaused());
    Window()->ResumeAutoSave();
    QVERIFY(!Window()->IsAutoSavePaused() && !timer->isActive());
    // A resume without a pause changes nothing.
    Window()->ResumeAutoSave();
    QVERIFY(!Window()->IsAutoSavePaused() && !timer->isActive());

    // Timers of ten minutes are kept to whole seconds: a short one shows the
    // time left going on.
    timer->start(5000);
    QTest::qWait(1000);
    Window()->PauseAutoSave();
    Window()->PauseAutoSave();
    QVERIFY(!timer->isActive());
    Window()->ResumeAutoSave();
    QVERIFY(!timer->isActive());
    Window()->ResumeAutoSave();
    QVERIFY(timer->isActive());
    QVERIFY2(timer->remainingTime() > 2000 && timer->remainingTime() < 4500,
             qPrintable(QString::number(timer->remainingTime())));

    // A save during a pause starts the timer only when the pause ends, with
    // its whole interval.
    timer->stop();
    Window()->PauseAutoSave();
    QVERIFY(SaveAs(work->path(), QStringLiteral("Paused")));
    QVERIFY(!timer->isActive());
    Window()->ResumeAutoSave();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), QelHomePage::AutoSaveIntervalMs);
}

QTEST_MAIN(TestMainWindowSave)
#include "tst_main_window_save.moc"
