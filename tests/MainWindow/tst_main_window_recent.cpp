#include "CanvasCallLog.h"
#include "InventoryWindow.h"
#include "tests/Project/ProjectArchiveFixture.h"

#include "Application/QelCryptFile.h"
#include "Application/QelInstallation.h"
#include "Application/QelUISettings.h"
#include "Dialogs/QelProjectProperties.h"
#include "Dialogs/QelWelcomePage.h"
#include "Import/Window/QelImportKeldXT.h"
#include "MainWindow/QelFileDialog.h"
#include "MainWindow/QelInventoryRows.h"
#include "MainWindow/QelStatusBar.h"
#include "Processor/QelChannelPanelState.h"
#include "Processor/Window/QelProcessorSettings.h"
#include "Processor/QelSignalProcessor.h"
#include "Project/QelProjectInfo.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// An older sibling-product project saved by the version named.
bool writeSiblingProject(const QString &path, const QString &savedFrom)
{
    const QByteArray scenario = "<?xml version=\"1.0\"?>\n<ns2:scenario xmlns:ns2=\"urn:x\" savedFrom=\""
                                + savedFrom.toUtf8() + "\"/>\n";
    return ArchiveFixture::WriteZip(path, {{QStringLiteral("scenario.xml"), scenario}});
}

// The menu as its texts, a separator as "-".
QStringList menuTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

void setRecentList(const QStringList &paths)
{
    QelUISettings *settings = QelUISettings::GetInstance();
    settings->RemoveAllfromRecentList();
    for (const QString &path : paths)
        settings->AddToRecentList(path);
}

// A project file written by our own save: one venue object of the name on
// the default layer. Made before the window, with a project of its own.
bool saveSampleProject(const QString &folder, const QString &fileName, const QString &objectName)
{
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    if (manager->CreateProject(QString()) != QelProjectManager::PROJECT_CREATED)
        return false;
    QelProject *project = manager->GetActiveProject();
    project->CreateDefaultLayer();
    QelLayer *layer = project->layerManager->GetLayerWithName("Layer 0");
    QelObject *object = QelObjectFactory::CreateObject(QEL_CUBOID, false);
    object->SetName(objectName);
    object->SetLayer(layer);
    object->SetConversionFactor(1.0);
    object->Initialize();
    object->CalculateFaces();
    object->ComputeFaceNormals();
    layer->InsertObject(object);
    project->geometryObjects.insert(objectName, object);
    const bool saved = QelProjectZipCreator().SaveKeldFile(*project, fileName, folder).ok;
    QelProjectManager::DeleteInstance();
    return saved && manager->ValidateProject(QDir(folder).filePath(fileName)) == QLatin1String("KELD3D");
}

// Deferred deletions done, as once the event loop has run.
void flushDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Open Recent and Open Template, the welcome page's open and template
// choices, New and the start-up choice, driven on one main window with its
// own welcome page and project-properties form; message boxes and file
// dialogs answered through their hooks. A welcome page the program closes
// never says that the user leaves (closeApp).
class TestMainWindowRecent : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> fixture;
    // The welcome page's closeApp, counted per case.
    std::unique_ptr<QSignalSpy> leaving;
    QTemporaryDir files;
    QList<QelShownMessage> shown;
    QList<QelFileDialogRequest> dialogs;
    QString dialogAnswer;
    QMessageBox::StandardButton questionAnswer = QMessageBox::Cancel;

    QelHomePage *window() const { return fixture->window.get(); }
    Ui_QelHomePage *ui() const { return fixture->ui(); }

    QString file(const QString &name) const { return files.filePath(name); }

    // An existing file of the name in the temporary folder.
    QString touch(const QString &name)
    {
        const QString path = file(name);
        ArchiveFixture::WriteFile(path, "x");
        return path;
    }

    // Templates deciphered from enciphered archives (archive, or one with
    // only a valid project part), listed by the settings.
    bool installTemplates(const QStringList &names, const QByteArray &archive = QByteArray())
    {
        const QString source = file(QStringLiteral("template-source"));
        QDir(source).removeRecursively();
        if (!QDir().mkpath(source))
            return false;
        for (const QString &name : names) {
            const QString plain = file(QStringLiteral("plain.zip"));
            QFile::remove(plain);
            const QByteArray project = "<?xml version=\"1.0\"?>\n<KELD3D><Project name=\"t\"/></KELD3D>\n";
            if (archive.isEmpty() && !ArchiveFixture::WriteZip(plain, {{QStringLiteral("project.xml"), project}}))
                return false;
            if (!QelCryptFile::WriteWholeFile(QDir(source).filePath(name), QelInstallation::FilePassword(),
                                              archive.isEmpty() ? ArchiveFixture::ReadAll(plain) : archive))
                return false;
        }
        QelUISettings::GetInstance()->PopulateTemplate(source);
        QStringList listed = QelUISettings::GetInstance()->GetTemplateList();
        QStringList wanted = names;
        listed.sort();
        wanted.sort();
        return listed == wanted;
    }

    QelWelcomePage *page() const { return window()->welcomePage; }
    // The properties form, made on this first need if nothing made it before.
    QelProjectProperties *form() const { return window()->ProjectPropertiesDialog(); }
    // The window as before the form's first use: the form not made.
    void forgetForm() const
    {
        delete window()->projectProperties;
        window()->projectProperties = nullptr;
    }
    QPushButton *pageButton(const char *name) const
    {
        return page()->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    QTableWidget *pageTable() const { return page()->findChild<QTableWidget *>(QStringLiteral("tableWidget")); }

    // The welcome page shown and made the active window, as the user sees it.
    bool showActiveWelcomePage()
    {
        page()->show();
        page()->activateWindow();
        return QTest::qWaitFor([this] { return page()->isActiveWindow(); });
    }

    // The program closed the page: hidden, and the user did not leave.
    bool closedByTheProgram() const { return !page()->isVisible() && leaving->isEmpty(); }

    // Both start pages hidden and the form's requests cleared, as after launch.
    void resetStartPages()
    {
        page()->hide();
        page()->setWindowModality(Qt::NonModal);
        page()->BtnCheckedSetter();
        form()->hide();
        form()->SetNewProjectFlag(false);
        form()->setFileCreateNew(false);
    }

    // The open sequence has run to its end.
    bool waitForLoad()
    {
        return QTest::qWaitFor([this] { return !window()->progressThread && !window()->projectChanging; }, 20000);
    }

    bool listsGeometry(const QString &name) const
    {
        return QelInventoryRows::RowNamed(ui()->GeometryTable, name) >= 0;
    }

    // The current project holds a venue object of its own, without unsaved
    // changes.
    void placeOwnObject(const QString &name)
    {
        fixture->project = window()->currentProject;
        fixture->Venue(QEL_CUBOID, name);
        window()->currentProject->isModified = false;
    }

    // A project told apart by a note of its own (a fresh project may take
    // the address of one just closed).
    static QString markProject(QelProject *project)
    {
        static int count = 0;
        project->projectInfo->notes = QStringLiteral("marked %1").arg(++count);
        return project->projectInfo->notes;
    }

    static bool isOpen(const QString &mark)
    {
        const QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
        for (int index = 0; index < manager->GetNumberOfOpenedProjects(); ++index) {
            if (manager->GetProjectAt(index)->projectInfo->notes == mark)
                return true;
        }
        return false;
    }

    // The close question about the project of that title, as asked.
    static bool isCloseQuestion(const QelShownMessage &message, const QString &title)
    {
        return message.title == QLatin1String("Close project")
               && message.pushButtons == QStringList{QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")}
               && message.text.contains(QLatin1Char('"') + title + QStringLiteral(".keld\""));
    }

    // A new project beside the first, with a venue object of its own
    // ("Riser") and unsaved changes, titled "Arena North", under the active
    // welcome page; null when the page could not be made active.
    QelProject *modifiedProjectUnderWelcomePage()
    {
        window()->CreateNewProject();
        placeOwnObject(QStringLiteral("Riser"));
        QelProject *project = window()->currentProject;
        project->isModified = true;
        project->projectInfo->projectTitle = QStringLiteral("Arena North");
        return showActiveWelcomePage() ? project : nullptr;
    }

    // The answers to the close question: Cancel stops, No goes on.
    static void addCloseAnswers()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("Cancel keeps the project") << int(QMessageBox::Cancel) << false;
        QTest::newRow("No goes on") << int(QMessageBox::No) << true;
    }

    QStringList errorsShown() const
    {
        QStringList texts;
        for (const QelShownMessage &message : shown)
            texts << QString::number(int(message.kind)) + QLatin1Char(':') + message.text;
        return texts;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(files.isValid());
        QVERIFY(saveSampleProject(files.path(), QStringLiteral("Hall.keld"), QStringLiteral("Stage")));
        fixture.reset(new InventoryWindow);
        QVERIFY(window()->currentProject);
        QVERIFY(page());
        QVERIFY(form());
    }

    void cleanupTestCase()
    {
        QelFileDialog::SetHook({});
        leaving.reset();
        fixture.reset();
    }

    void init()
    {
        shown.clear();
        dialogs.clear();
        dialogAnswer.clear();
        questionAnswer = QMessageBox::Cancel;
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            shown << message;
            return message.pushButtons.isEmpty() && message.kind != QEL_MESSAGE_QUESTION ? QMessageBox::Ok
                                                                                        : questionAnswer;
        });
        QelFileDialog::SetHook([this](const QelFileDialogRequest &request) {
            dialogs << request;
            return dialogAnswer;
        });
        // Back to one project without unsaved changes.
        QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
        while (manager->GetNumberOfOpenedProjects() > 1) {
            window()->currentProject->isModified = false;
            window()->CloseProject();
        }
        window()->currentProject->isModified = false;
        resetStartPages();
        leaving.reset(new QSignalSpy(page(), &QelWelcomePage::closeApp));
        // Closing the last project offers a new project's properties, not
        // the welcome page the cases show themselves.
        QelUISettings::GetInstance()->SetShowWelcomePage(false);
        setRecentList({});
        QelUISettings::GetInstance()->setApplicationMode(QStringLiteral("PUBLIC"));
        window()->activateWindow();
    }

    // The ten newest existing entries, newest first, each carrying its full
    // path; ".zip" entries and missing files are passed over but still
    // bring "Clear Recent Projects", which an empty list does not.
    void recentMenuShowsNewestExisting_data()
    {
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("expected");
        QStringList eleven;
        QStringList tenNewest;
        for (int n = 1; n <= 11; ++n)
            eleven << QStringLiteral("p%1.keld").arg(n, 2, 10, QLatin1Char('0'));
        for (int n = 11; n >= 2; --n)
            tenNewest << QStringLiteral("p%1.keld").arg(n, 2, 10, QLatin1Char('0'));
        const QString clear = QStringLiteral("Clear Recent Projects");
        QTest::newRow("eleven existing files") << eleven << (tenNewest << QStringLiteral("-") << clear);
        QTest::newRow("only a zip and a missing file")
            << QStringList{QStringLiteral("old.zip"), QStringLiteral("?gone.keld")}
            << QStringList{QStringLiteral("-"), clear};
        QTest::newRow("empty list") << QStringList() << QStringList();
        QTest::newRow("mixed")
            << QStringList{QStringLiteral("p01.keld"), QStringLiteral("old.zip"), QStringLiteral("?gone.keld"),
                           QStringLiteral("p02.keld")}
            << QStringList{QStringLiteral("p02.keld"), QStringLiteral("p01.keld"), QStringLiteral("-"), clear};
        QStringList skippedNewest = eleven.mid(0, 10);
        skippedNewest << QStringLiteral("?gone.keld") << QStringLiteral("old.zip");
        QStringList tenOldest;
        for (int n = 10; n >= 1; --n)
            tenOldest << QStringLiteral("p%1.keld").arg(n, 2, 10, QLatin1Char('0'));
        QTest::newRow("skipped entries do not count against ten")
            << skippedNewest << (tenOldest << QStringLiteral("-") << clear);
    }

    void recentMenuShowsNewestExisting()
    {
        QFETCH(QStringList, listed);
        QFETCH(QStringList, expected);
        // "?name" is a file that does not exist; every other name exists.
        QStringList paths;
        for (const QString &name : listed)
            paths << (name.startsWith(QLatin1Char('?')) ? file(name.mid(1)) : touch(name));
        setRecentList(paths);
        // Rebuilt twice: the second rebuild replaces the first's entries.
        window()->PopulateRecentActions(false);
        window()->PopulateRecentActions(false);
        flushDeletions();

        QCOMPARE(menuTexts(ui()->menu_Open_Recent), expected);
        int entries = 0;
        for (QAction *action : ui()->menu_Open_Recent->actions()) {
            if (action->isSeparator() || action == window()->clearRecentAction)
                continue;
            ++entries;
            QCOMPARE(action->property("ProjectPath").toString(), file(action->text()));
            QCOMPARE(action->parent(), static_cast<QObject *>(window()));
        }
        // Nothing of earlier rebuilds is left behind on the window.
        int withPath = 0;
        for (const QAction *action : window()->findChildren<QAction *>()) {
            if (action->property("ProjectPath").isValid())
                ++withPath;
        }
        QCOMPARE(withPath, entries);
        QVERIFY(window()->clearRecentAction);
        QCOMPARE(window()->clearRecentAction->text(), QStringLiteral("Clear Recent Projects"));
        QCOMPARE(window()->findChildren<QAction *>(QStringLiteral("clearRecentAction")).size(), 1);
    }

    // Only the menu's own "Clear Recent Projects" empties the list and the
    // menu; an action without text, or no sender at all, clears nothing.
    void clearRecentProjects_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("menu entry") << "menu" << true;
        QTest::newRow("action without text") << "blank" << false;
        QTest::newRow("no sender") << "none" << false;
    }

    void clearRecentProjects()
    {
        QFETCH(QString, sender);
        QFETCH(bool, cleared);
        const QStringList paths{touch(QStringLiteral("a.keld")), touch(QStringLiteral("b.keld"))};
        setRecentList(paths);
        window()->PopulateRecentActions(false);
        const QStringList before = menuTexts(ui()->menu_Open_Recent);
        QCOMPARE(before.size(), 4);

        if (sender == QLatin1String("menu")) {
            window()->clearRecentAction->trigger();
        } else if (sender == QLatin1String("blank")) {
            QAction blank(QString(), nullptr);
            connect(&blank, &QAction::triggered, window(), &QelHomePage::ClearRecentFileTriggered);
            blank.trigger();
        } else {
            window()->ClearRecentFileTriggered();
        }
        flushDeletions();

        QCOMPARE(QelUISettings::GetInstance()->GetRecentProjectList(), cleared ? QStringList() : paths);
        QCOMPARE(menuTexts(ui()->menu_Open_Recent), cleared ? QStringList() : before);
        if (cleared) {
            QVERIFY(!window()->clearRecentAction);
            // The next rebuild starts from the empty list.
            window()->PopulateRecentActions(false);
            QVERIFY(ui()->menu_Open_Recent->actions().isEmpty());
        }
    }

    // Open Template lists the deciphered templates in the settings' order,
    // each entry reaching the template command.
    void templateMenuListsTemplates()
    {
        QVERIFY(installTemplates({QStringLiteral("Arena.keld"), QStringLiteral("Club.keld")}));
        window()->PopulateRecentActions(true);
        window()->PopulateRecentActions(true);
        flushDeletions();
        QCOMPARE(menuTexts(ui()->menu_Open_Template), QelUISettings::GetInstance()->GetTemplateList());
        for (QAction *action : ui()->menu_Open_Template->actions())
            QCOMPARE(action->parent(), static_cast<QObject *>(window()));
        // Rebuilding Open Template leaves Open Recent alone, and the other way round.
        setRecentList({touch(QStringLiteral("a.keld"))});
        window()->PopulateRecentActions(false);
        QCOMPARE(ui()->menu_Open_Template->actions().size(), 2);
        window()->PopulateRecentActions(true);
        QCOMPARE(menuTexts(ui()->menu_Open_Recent),
                 (QStringList{QStringLiteral("a.keld"), QStringLiteral("-"), QStringLiteral("Clear Recent Projects")}));
    }

    // A file that is gone leaves the recent list and (by its file name) the
    // template list, both menus are rebuilt, an active welcome page is
    // closed by the program, and the user hears why. Line breaks in the path
    // are not part of the name.
    void missingFileLeavesBothLists_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("welcomeActive");
        QTest::newRow("plain path, welcome page in front") << "Arena.keld" << true;
        QTest::newRow("plain path, main window in front") << "Arena.keld" << false;
        QTest::newRow("line breaks inside and at the end") << "Are\nna.ke\r\nld\n" << true;
    }

    void missingFileLeavesBothLists()
    {
        QFETCH(QString, given);
        QFETCH(bool, welcomeActive);
        QVERIFY(installTemplates({QStringLiteral("Arena.keld"), QStringLiteral("Club.keld")}));
        const QString gone = file(QStringLiteral("Arena.keld"));
        QFile::remove(gone);
        const QString kept = touch(QStringLiteral("kept.keld"));
        setRecentList({gone, kept});
        window()->PopulateRecentActions(false);
        window()->PopulateRecentActions(true);
        // Behind the main window the page is left alone.
        QVERIFY(showActiveWelcomePage());
        if (!welcomeActive) {
            window()->activateWindow();
            QVERIFY(QTest::qWaitFor([this] { return window()->isActiveWindow(); }));
        }
        const QString receiver = markProject(window()->currentProject);

        window()->OnRecentProjectsBtnClicked(files.path() + QLatin1Char('/') + given);
        flushDeletions();

        // The project that was to receive the file is closed; it was the
        // only one, so a fresh project takes its place.
        QVERIFY(!isOpen(receiver));
        QCOMPARE(QelProjectManager::GetCurrentInstance()->GetNumberOfOpenedProjects(), 1);
        QCOMPARE(window()->currentProject, QelProjectManager::GetCurrentInstance()->GetActiveProject());

        QCOMPARE(QelUISettings::GetInstance()->GetRecentProjectList(), QStringList{kept});
        QCOMPARE(QelUISettings::GetInstance()->GetTemplateList(), QStringList{QStringLiteral("Club.keld")});
        QCOMPARE(menuTexts(ui()->menu_Open_Template), QStringList{QStringLiteral("Club.keld")});
        QCOMPARE(menuTexts(ui()->menu_Open_Recent),
                 (QStringList{QStringLiteral("kept.keld"), QStringLiteral("-"), QStringLiteral("Clear Recent Projects")}));
        QCOMPARE(errorsShown(),
                 QStringList{QStringLiteral("2:The selected file does not exist in the specified location")});
        QCOMPARE(page()->isVisible(), !welcomeActive);
        QVERIFY(leaving->isEmpty());
    }

    // Without a current project, or with an empty path, nothing happens.
    void emptyPathDoesNothing()
    {
        const QString kept = touch(QStringLiteral("kept.keld"));
        setRecentList({kept});
        QVERIFY(showActiveWelcomePage());
        window()->OnRecentProjectsBtnClicked(QStringLiteral("\n\n"));
        QVERIFY(shown.isEmpty());
        QVERIFY(page()->isVisible());
        QVERIFY(leaving->isEmpty());
        QCOMPARE(QelUISettings::GetInstance()->GetRecentProjectList(), QStringList{kept});
    }

    // The welcome page's Open: its dialog and filter by workspace mode, the
    // start folder remembered from the answer, and the refusals by the
    // file's tag. The current project is not replaced by a refusal.
    void welcomePageOpenRefusals_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("messages");
        // The page's choice buttons are unchecked again.
        QTest::addColumn<bool>("choicesReset");
        const QString keldOnly = QStringLiteral("Keld3D Project files (*.keld)");
        QTest::newRow("cancelled, public") << "PUBLIC" << "" << keldOnly << QStringList() << false;
        QTest::newRow("cancelled, in house") << "IN_HOUSE" << "" << keldOnly << QStringList() << false;
        QTest::newRow("cancelled, development")
            << "DEVELOPMENT" << "" << "Keld3D Project files (*.keld *.zip)" << QStringList() << false;
        QTest::newRow("not a project") << "PUBLIC" << "notes.keld" << keldOnly
                                       << QStringList{QStringLiteral("2:Invalid Project\n\nFile: ") + file(QStringLiteral("notes.keld"))
                                                      + QStringLiteral("\nReason: not a zip archive, or cut short")}
                                       << true;
        QTest::newRow("sibling project before 1.2.0")
            << "DEVELOPMENT" << "old.zip" << "Keld3D Project files (*.keld *.zip)"
            << QStringList{QStringLiteral("0:KELD 3D supports KELD XT 1.2.0 or above project files. Please open this "
                                          "project file in the current version of KELD XT and save it")}
            << false;
    }

    void welcomePageOpenRefusals()
    {
        QFETCH(QString, mode);
        QFETCH(QString, answer);
        QFETCH(QString, filter);
        QFETCH(QStringList, messages);
        QFETCH(bool, choicesReset);
        QVERIFY(ArchiveFixture::WriteFile(file(QStringLiteral("notes.keld")), "not an archive"));
        QVERIFY(writeSiblingProject(file(QStringLiteral("old.zip")), QStringLiteral("KELD XT 1.1.4")));
        QelUISettings::GetInstance()->setApplicationMode(mode);
        QVERIFY(showActiveWelcomePage());
        // The user's click on "Open Project" leaves it checked.
        pageButton("openBtn")->setChecked(true);
        const QString start = file(QStringLiteral("start"));
        // A remembered folder that still exists is where the dialog starts.
        QVERIFY(QDir().mkpath(start));
        window()->lastOpenFolder = start;
        dialogAnswer = answer.isEmpty() ? QString() : file(answer);
        QelProject *project = window()->currentProject;
        const int projects = QelProjectManager::GetCurrentInstance()->GetNumberOfOpenedProjects();

        window()->OnWelcomePageOpenClicked();

        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs[0].kind, QelFileDialogRequest::Open);
        QCOMPARE(dialogs[0].caption, QStringLiteral("Open Keld3D Project"));
        QCOMPARE(dialogs[0].folder, start);
        QCOMPARE(dialogs[0].filter, filter);
        // A cancelled dialog empties the remembered folder.
        QCOMPARE(window()->lastOpenFolder, answer.isEmpty() ? QString() : files.path());
        QCOMPARE(errorsShown(), messages);
        QCOMPARE(pageButton("openBtn")->isChecked(), !choicesReset);
        QVERIFY(page()->isVisible());
        QVERIFY(leaving->isEmpty());
        QCOMPARE(window()->currentProject, project);
        QCOMPARE(QelProjectManager::GetCurrentInstance()->GetNumberOfOpenedProjects(), projects);
        QVERIFY(window()->ImportKeldXTDialog()->isHidden());
    }

    // A sibling project of 1.2 or later goes to the import options, told
    // that the welcome page sent it; the page is closed by the program.
    void welcomePageOpenOffersImport_data()
    {
        QTest::addColumn<bool>("withDrawing");
        QTest::newRow("with a drawing") << true;
        QTest::newRow("without a drawing") << false;
    }

    void welcomePageOpenOffersImport()
    {
        QFETCH(bool, withDrawing);
        const QString path = file(QStringLiteral("sibling.zip"));
        QFile::remove(path);
        ArchiveFixture::Members entries{
            {QStringLiteral("sibling.xml"),
             "<?xml version=\"1.0\"?>\n<ns2:scenario xmlns:ns2=\"urn:x\" savedFrom=\"KELD XT 1.2.3\"/>\n"}};
        if (withDrawing)
            entries.append({QStringLiteral("hall.dxf"), QByteArray("0\nEOF\n")});
        QVERIFY(ArchiveFixture::WriteZip(path, entries));
        QCOMPARE(QelProjectManager::GetCurrentInstance()->ValidateProject(path), QStringLiteral("KELDXT"));
        QVERIFY(showActiveWelcomePage());
        dialogAnswer = path;
        QelImportKeldXT *import = window()->ImportKeldXTDialog();
        import->fromWelcomePage = false;

        window()->OnWelcomePageOpenClicked();

        QVERIFY(shown.isEmpty());
        QVERIFY(closedByTheProgram());
        QVERIFY(import->isVisible());
        QVERIFY(import->fromWelcomePage);
        // "Load DXF" is offered exactly when the archive brings a drawing.
        QWidget *dxf = import->findChild<QWidget *>(QStringLiteral("DXF"));
        QVERIFY(dxf);
        QCOMPARE(dxf->isVisible(), withDrawing);
        import->hide();
        import->fromWelcomePage = false;
    }

    // New names a new project through the properties dialog (the dialog's
    // confirmation makes it), made by this first use or before.
    void newProjectCommand_data()
    {
        QTest::addColumn<bool>("dialogExists");
        QTest::newRow("through the properties dialog") << true;
        QTest::newRow("through the dialog made by the command") << false;
    }

    void newProjectCommand()
    {
        QFETCH(bool, dialogExists);
        if (dialogExists)
            QVERIFY(form());
        else
            forgetForm();
        QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
        const int before = manager->GetNumberOfOpenedProjects();
        QelProject *project = window()->currentProject;

        // As the user does: Ctrl+N on the main window.
        window()->activateWindow();
        QVERIFY(QTest::qWaitFor([this] { return window()->isActiveWindow(); }));
        QTest::keyClick(window(), Qt::Key_N, Qt::ControlModifier);

        QVERIFY(shown.isEmpty());
        QVERIFY(window()->projectProperties);
        QVERIFY(form()->GetFileCreateNew());
        QVERIFY(form()->GetNewProjectFlag());
        QVERIFY(form()->isVisible());
        QCOMPARE(manager->GetNumberOfOpenedProjects(), before);
        QCOMPARE(window()->currentProject, project);
        form()->hide();
        form()->SetNewProjectFlag(false);
        form()->setFileCreateNew(false);
    }

    // At start-up: the welcome page when the setting is on (modal, over the
    // whole desktop, its recent list chosen), otherwise a new project's
    // properties with the project titled "Unnamed" on the status bar.
    void startUpChoice_data()
    {
        QTest::addColumn<bool>("welcomeSetting");
        QTest::addColumn<bool>("pagesExist");
        QTest::newRow("welcome page") << true << true;
        QTest::newRow("project properties") << false << true;
        QTest::newRow("project properties made by the start") << false << false;
        QTest::newRow("welcome page not built, the form not made") << true << false;
    }

    void startUpChoice()
    {
        QFETCH(bool, welcomeSetting);
        QFETCH(bool, pagesExist);
        QelWelcomePage *madePage = page();
        if (pagesExist) {
            QVERIFY(form());
        } else {
            window()->welcomePage = nullptr;
            forgetForm();
        }
        setRecentList({touch(QStringLiteral("a.keld")), touch(QStringLiteral("b.keld"))});
        QelUISettings *settings = QelUISettings::GetInstance();
        const bool previous = settings->GetShowWelcomePage();
        settings->SetShowWelcomePage(welcomeSetting);
        QelProject *project = window()->currentProject;
        project->projectInfo->projectTitle = QStringLiteral("Arena North");
        QelStatusBar::GetStatusBar(window())->SetStatusMessage(QStringLiteral("before"), true);
        QTRY_COMPARE(QelStatusBar::GetStatusBar(window())->GetRightLabel()->text().trimmed(), QStringLiteral("before"));

        window()->ShowWelcomeOnLaunch();
        settings->SetShowWelcomePage(previous);
        window()->welcomePage = madePage;
        // The form is made when the start shows it, not for the welcome page.
        QCOMPARE(window()->projectProperties != nullptr, pagesExist || !welcomeSetting);

        const bool welcomeShown = welcomeSetting && pagesExist;
        QCOMPARE(page()->isVisible(), welcomeShown);
        QCOMPARE(form()->isVisible(), !welcomeSetting);
        QCOMPARE(form()->GetNewProjectFlag(), !welcomeSetting);
        QVERIFY(!form()->GetFileCreateNew());
        if (welcomeShown) {
            // Modal, at its own fixed size, on its recent list.
            QCOMPARE(page()->windowModality(), Qt::ApplicationModal);
            QCOMPARE(page()->size(), QSize(700, 476));
            QVERIFY(pageButton("recentBtn")->isChecked());
            QVERIFY(page()->IsRecentMode());
            QVERIFY(pageTable()->isVisible());
            QCOMPARE(pageTable()->rowCount(), 2);
        }
        QVERIFY(leaving->isEmpty());
        if (welcomeSetting) {
            QCOMPARE(project->projectInfo->projectTitle, QStringLiteral("Arena North"));
            QTest::qWait(30);
            QCOMPARE(QelStatusBar::GetStatusBar(window())->GetRightLabel()->text().trimmed(), QStringLiteral("before"));
        } else {
            QCOMPARE(project->projectInfo->projectTitle, QStringLiteral("Unnamed"));
            QTRY_COMPARE(QelStatusBar::GetStatusBar(window())->GetRightLabel()->text().trimmed(),
                         project->projectName + QStringLiteral(" :: Unnamed"));
        }
        const QString shots = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
        if (!shots.isEmpty() && welcomeShown)
            QVERIFY(page()->grab().save(QDir(shots).filePath(QStringLiteral("recent_welcome_start.png"))));
        resetStartPages();
    }

    // The welcome page's New Project: a new project's properties, editing
    // off until the project is made, and Open Recent rebuilt.
    void welcomePageNewProject()
    {
        setRecentList({touch(QStringLiteral("a.keld"))});
        ui()->menu_Open_Recent->clear();
        // As the user does: "Create Empty Project" on the page.
        QVERIFY(showActiveWelcomePage());
        QTest::mouseClick(pageButton("createNewBtn"), Qt::LeftButton);
        QVERIFY(closedByTheProgram());
        QVERIFY(form()->GetNewProjectFlag());
        QVERIFY(!form()->GetFileCreateNew());
        QVERIFY(form()->isVisible());
        QVERIFY(!ui()->actionUndo->isEnabled());
        QCOMPARE(menuTexts(ui()->menu_Open_Recent),
                 (QStringList{QStringLiteral("a.keld"), QStringLiteral("-"), QStringLiteral("Clear Recent Projects")}));
        resetStartPages();
    }

    // The welcome page shown again later (the properties dialog's close
    // button): the same showing, the recent list asked for once more.
    void openWelcomeWindowAgain()
    {
        setRecentList({touch(QStringLiteral("a.keld"))});
        window()->OpenWelcomeWindow();
        QCOMPARE(pageTable()->rowCount(), 1);
        // The user went to the templates; the list grew meanwhile.
        QTest::mouseClick(pageButton("templateBtn"), Qt::LeftButton);
        QVERIFY(!pageButton("recentBtn")->isChecked());
        page()->hide();
        setRecentList({file(QStringLiteral("a.keld")), touch(QStringLiteral("b.keld"))});
        window()->OpenWelcomeWindow();
        QVERIFY(page()->isVisible());
        QVERIFY(pageButton("recentBtn")->isChecked());
        QVERIFY(!pageButton("templateBtn")->isChecked());
        QVERIFY(page()->IsRecentMode());
        QCOMPARE(pageTable()->rowCount(), 2);
        QVERIFY(leaving->isEmpty());
        resetStartPages();
    }

    // A recent entry opens its file in a project of its own; the project
    // the user was on stays open as it was.
    void recentEntryOpensItsOwnProject()
    {
        setRecentList({file(QStringLiteral("Hall.keld"))});
        window()->PopulateRecentActions(false);
        QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
        placeOwnObject(QStringLiteral("Podium"));
        QelProject *before = window()->currentProject;
        const int count = manager->GetNumberOfOpenedProjects();
        QLineEdit *outputLabel =
            window()->ProcessorSettingsWindow()->findChild<QLineEdit *>(QStringLiteral("channelName_LineEdit"));
        QVERIFY(outputLabel);
        outputLabel->setText(QStringLiteral("stale"));
        CanvasCallLog canvasCalls;

        ui()->menu_Open_Recent->actions().first()->trigger();
        QVERIFY(waitForLoad());

        // The outgoing project leaves the views, the fresh one is drawn
        // zoomed to its extents, then emptied for the file.
        const QStringList expected{QStringLiteral("ClearViews(false, false)"), QStringLiteral("ClearPressureMap(false)"),
                                   QStringLiteral("Render(false, true, false)"), QStringLiteral("RestoreViewPoints()"),
                                   QStringLiteral("ClearViews(false, false)"), QStringLiteral("ClearPressureMap(true)")};
        int matched = 0;
        for (const QString &call : canvasCalls.take()) {
            if (matched < expected.size() && call == expected.at(matched))
                ++matched;
        }
        QCOMPARE(matched, expected.size());
        QCOMPARE(manager->GetNumberOfOpenedProjects(), count + 1);
        QelProject *opened = window()->currentProject;
        QVERIFY(opened != before);
        QCOMPARE(opened, manager->GetActiveProject());
        QCOMPARE(opened->projectName, QStringLiteral("Hall"));
        QVERIFY(listsGeometry(QStringLiteral("Stage")));
        QVERIFY(!listsGeometry(QStringLiteral("Podium")));
        QVERIFY(before->geometryObjects.contains(QStringLiteral("Podium")));
        QVERIFY(!opened->projectInfo->templateFlag);
        QCOMPARE(errorsShown(), QStringList());
        QCOMPARE(menuTexts(ui()->menu_Open_Recent).first(), QStringLiteral("Hall.keld"));
        // The processor window shows the opened project's channel panel
        // (the file holds no processor).
        QCOMPARE(outputLabel->text(), opened->signalProcessor->channelPanelState->outputLabel);
    }

    // A path with line breaks opens the file named without them, loaded
    // into the current project in place of what it held.
    void pathWithLineBreaksOpensTheFile()
    {
        placeOwnObject(QStringLiteral("Podium"));
        QelProject *project = window()->currentProject;
        QVERIFY(listsGeometry(QStringLiteral("Podium")));
        const int count = QelProjectManager::GetCurrentInstance()->GetNumberOfOpenedProjects();

        window()->OnRecentProjectsBtnClicked(files.path() + QStringLiteral("/Ha\nll.ke\r\nld\n"));
        QVERIFY(waitForLoad());

        QCOMPARE(window()->openProjectPath, file(QStringLiteral("Hall.keld")));
        QCOMPARE(QelProjectManager::GetCurrentInstance()->GetNumberOfOpenedProjects(), count);
        QCOMPARE(window()->currentProject, project);
        QVERIFY(listsGeometry(QStringLiteral("Stage")));
        QVERIFY(!listsGeometry(QStringLiteral("Podium")));
        QVERIFY(!project->geometryObjects.contains(QStringLiteral("Podium")));
        QCOMPARE(errorsShown(), QStringList());
    }

    // A template from the menu opens in a project of its own, marked as a
    // template and without unsaved changes once the load has ended.
    void templateFromMenuOpensUnmodified()
    {
        QVERIFY(installTemplates({QStringLiteral("Festival.keld")},
                                 ArchiveFixture::ReadAll(file(QStringLiteral("Hall.keld")))));
        window()->PopulateRecentActions(true);
        QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
        const int count = manager->GetNumberOfOpenedProjects();

        ui()->menu_Open_Template->actions().first()->trigger();
        QVERIFY(waitForLoad());
        // The marks are made again after the load's queued end.
        QTest::qWait(50);

        QCOMPARE(manager->GetNumberOfOpenedProjects(), count + 1);
        QelProject *opened = window()->currentProject;
        QCOMPARE(opened->projectName, QStringLiteral("Festival"));
        QVERIFY(listsGeometry(QStringLiteral("Stage")));
        QVERIFY(opened->projectInfo->templateFlag);
        QVERIFY(!opened->isModified);
        QCOMPARE(errorsShown(), QStringList());

        // Closed right away: nothing is asked, and a template never joins
        // the recent list.
        const QString mark = markProject(opened);
        ui()->actionClose_Project->trigger();
        QVERIFY(shown.isEmpty());
        QVERIFY(!isOpen(mark));
        QCOMPARE(manager->GetNumberOfOpenedProjects(), count);
        QVERIFY(QelUISettings::GetInstance()->GetRecentProjectList().isEmpty());
    }

    // The welcome page's template loads into the current project and marks it.
    void welcomePageTemplateMarksTheProject()
    {
        placeOwnObject(QStringLiteral("Podium"));
        QelProject *project = window()->currentProject;
        project->projectInfo->templateFlag = false;
        QVERIFY(showActiveWelcomePage());

        window()->OpenTemplate1(file(QStringLiteral("Hall.keld")));
        QVERIFY(waitForLoad());
        QTest::qWait(50);

        QCOMPARE(window()->currentProject, project);
        QVERIFY(project->projectInfo->templateFlag);
        QVERIFY(listsGeometry(QStringLiteral("Stage")));
        QVERIFY(!listsGeometry(QStringLiteral("Podium")));
        QVERIFY(closedByTheProgram());
    }

    // The welcome page's Open loads a project of this program into the
    // current project: no project is made.
    void welcomePageOpenLoadsIntoCurrentProject()
    {
        placeOwnObject(QStringLiteral("Podium"));
        QelProject *project = window()->currentProject;
        const int count = QelProjectManager::GetCurrentInstance()->GetNumberOfOpenedProjects();
        QVERIFY(showActiveWelcomePage());
        dialogAnswer = file(QStringLiteral("Hall.keld"));

        window()->OnWelcomePageOpenClicked();
        QVERIFY(waitForLoad());

        QCOMPARE(window()->openProjectPath, dialogAnswer);
        QCOMPARE(QelProjectManager::GetCurrentInstance()->GetNumberOfOpenedProjects(), count);
        QCOMPARE(window()->currentProject, project);
        QVERIFY(listsGeometry(QStringLiteral("Stage")));
        QVERIFY(!listsGeometry(QStringLiteral("Podium")));
        QVERIFY(closedByTheProgram());
        QCOMPARE(errorsShown(), QStringList());
    }

    // The page's own buttons reach the window: Open Project asks for a file
    // (cancelled here, the page stays); Choose on the newest recent row
    // loads that file into the current project and the program closes the
    // page.
    void pageChoicesReachTheWindow()
    {
        placeOwnObject(QStringLiteral("Podium"));
        QelProject *project = window()->currentProject;
        setRecentList({touch(QStringLiteral("older.keld")), file(QStringLiteral("Hall.keld"))});
        window()->OpenWelcomeWindow();
        QVERIFY(showActiveWelcomePage());
        QTest::mouseClick(pageButton("openBtn"), Qt::LeftButton);
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs[0].caption, QStringLiteral("Open Keld3D Project"));
        QVERIFY(page()->isVisible());

        QCOMPARE(pageTable()->rowCount(), 2);
        QTest::mouseClick(pageTable()->cellWidget(0, 0), Qt::LeftButton, Qt::NoModifier, QPoint(40, 12));
        QTest::mouseClick(pageButton("chooseBtn"), Qt::LeftButton);
        QVERIFY(waitForLoad());
        QCOMPARE(window()->openProjectPath, file(QStringLiteral("Hall.keld")));
        QCOMPARE(window()->currentProject, project);
        QVERIFY(listsGeometry(QStringLiteral("Stage")));
        QVERIFY(closedByTheProgram());
        QCOMPARE(errorsShown(), QStringList());
    }

    // A template entry is a file name inside the temporary templates folder:
    // one that names a path elsewhere is refused, even when a project lies
    // there.
    void templateEntryOutsideItsFolderRefused()
    {
        const QString copies = QelUISettings::GetInstance()->getTemporaryTemplatesPath();
        QVERIFY(QDir().mkpath(copies));
        const QString outside = QDir(copies).filePath(QStringLiteral("../outside.keld"));
        QFile::remove(outside);
        QVERIFY(QFile::copy(file(QStringLiteral("Hall.keld")), outside));
        placeOwnObject(QStringLiteral("Podium"));
        QelProject *project = window()->currentProject;
        const int count = QelProjectManager::GetCurrentInstance()->GetNumberOfOpenedProjects();
        window()->openProjectPath.clear();
        QAction entry(QStringLiteral("../outside.keld"));
        connect(&entry, &QAction::triggered, window(), &QelHomePage::TemplateFileOpenTriggered);
        entry.trigger();
        QVERIFY(waitForLoad());
        QCOMPARE(QelProjectManager::GetCurrentInstance()->GetNumberOfOpenedProjects(), count);
        QCOMPARE(window()->currentProject, project);
        QVERIFY(listsGeometry(QStringLiteral("Podium")));
        QVERIFY(window()->openProjectPath.isEmpty());
        QVERIFY(!project->projectInfo->templateFlag);
        QCOMPARE(errorsShown(), QStringList());
        QFile::remove(outside);
    }

    // A listed sibling project of 1.2 or later goes to the import options,
    // the current project untouched; closing them without an import ends
    // the change of project.
    void listedSiblingProjectGoesToImport()
    {
        const QString path = file(QStringLiteral("listed-sibling.zip"));
        QFile::remove(path);
        QVERIFY(ArchiveFixture::WriteZip(
            path, {{QStringLiteral("listed-sibling.xml"),
                    "<?xml version=\"1.0\"?>\n<ns2:scenario xmlns:ns2=\"urn:x\" savedFrom=\"KELD XT 1.2.3\"/>\n"}}));
        placeOwnObject(QStringLiteral("Podium"));
        QelProject *project = window()->currentProject;
        window()->OnRecentProjectsBtnClicked(path);
        QVERIFY(window()->ImportKeldXTDialog()->isVisible());
        // The import makes a project of its own: this one keeps what it holds.
        QCOMPARE(window()->currentProject, project);
        QVERIFY(listsGeometry(QStringLiteral("Podium")));
        QVERIFY(project->geometryObjects.contains(QStringLiteral("Podium")));
        QVERIFY(window()->projectChanging);
        QVERIFY(!window()->progressThread);
        window()->ImportKeldXTDialog()->hide();
        QVERIFY(!window()->projectChanging);
        QCOMPARE(window()->openProjectPath, path);
    }

    // A file gone while the current project has unsaved changes: after the
    // message the close question comes; Cancel keeps the project as it is,
    // No closes it.
    void missingFileAsksAboutUnsavedChanges_data() { addCloseAnswers(); }

    void missingFileAsksAboutUnsavedChanges()
    {
        QFETCH(int, answer);
        QFETCH(bool, goesOn);
        const bool kept = !goesOn;
        // The first project becomes active when this one closes.
        QelProject *project = modifiedProjectUnderWelcomePage();
        QVERIFY(project);
        const QString mark = markProject(project);
        questionAnswer = QMessageBox::StandardButton(answer);

        window()->OnRecentProjectsBtnClicked(file(QStringLiteral("gone.keld")));

        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].text, QStringLiteral("The selected file does not exist in the specified location"));
        QVERIFY(isCloseQuestion(shown[1], QStringLiteral("Arena North")));
        QCOMPARE(isOpen(mark), kept);
        if (kept) {
            QCOMPARE(window()->currentProject, project);
            QVERIFY(project->isModified);
            QVERIFY(listsGeometry(QStringLiteral("Riser")));
        } else {
            QCOMPARE(window()->currentProject, QelProjectManager::GetCurrentInstance()->GetActiveProject());
            QVERIFY(!listsGeometry(QStringLiteral("Riser")));
        }
    }

    // The welcome page's Open over a project with unsaved changes: the close
    // question first; Cancel leaves the page and the project as they are,
    // No loads the file in the project's place.
    void welcomePageOpenAsksAboutUnsavedChanges_data() { addCloseAnswers(); }

    void welcomePageOpenAsksAboutUnsavedChanges()
    {
        QFETCH(int, answer);
        QFETCH(bool, goesOn);
        const bool loaded = goesOn;
        QelProject *project = modifiedProjectUnderWelcomePage();
        QVERIFY(project);
        // A file no open project holds: an open one would be shown instead.
        dialogAnswer = file(QStringLiteral("Hall %1.keld").arg(answer));
        QFile::remove(dialogAnswer);
        QVERIFY(QFile::copy(file(QStringLiteral("Hall.keld")), dialogAnswer));
        questionAnswer = QMessageBox::StandardButton(answer);

        window()->OnWelcomePageOpenClicked();
        QVERIFY(waitForLoad());

        QCOMPARE(shown.size(), 1);
        QVERIFY(isCloseQuestion(shown[0], QStringLiteral("Arena North")));
        QCOMPARE(window()->currentProject, project);
        QCOMPARE(listsGeometry(QStringLiteral("Stage")), loaded);
        QCOMPARE(listsGeometry(QStringLiteral("Riser")), !loaded);
        QCOMPARE(page()->isVisible(), !loaded);
        QVERIFY(leaving->isEmpty());
        if (!loaded)
            QVERIFY(project->isModified);
    }

    // Five projects open: the recent, template and New commands refuse with
    // the five-project error and make nothing.
    void fiveProjectsRefused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Open Recent entry") << "recent";
        QTest::newRow("Open Template entry") << "template";
        QTest::newRow("New") << "new";
    }

    void fiveProjectsRefused()
    {
        QFETCH(QString, command);
        QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
        while (manager->GetNumberOfOpenedProjects() < 5)
            window()->CreateNewProject();
        QCOMPARE(QelProject::projectCount, 5);
        QVERIFY(installTemplates({QStringLiteral("Arena.keld")}));
        setRecentList({touch(QStringLiteral("a.keld"))});
        window()->PopulateRecentActions(false);
        window()->PopulateRecentActions(true);
        QelProject *project = window()->currentProject;
        shown.clear();

        if (command == QLatin1String("recent"))
            ui()->menu_Open_Recent->actions().first()->trigger();
        else if (command == QLatin1String("template"))
            ui()->menu_Open_Template->actions().first()->trigger();
        else
            ui()->actionNew_Project->trigger();

        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, QStringLiteral("Error"));
        QCOMPARE(shown[0].text, QStringLiteral("Cannot open more than 5 projects!"));
        QCOMPARE(shown[0].icon, QMessageBox::Critical);
        QCOMPARE(manager->GetNumberOfOpenedProjects(), 5);
        QCOMPARE(window()->currentProject, project);
        QVERIFY(!project->projectInfo->templateFlag);
        QVERIFY(!form()->isVisible());
        QVERIFY(!form()->GetNewProjectFlag());
    }
};

QTEST_MAIN(TestMainWindowRecent)
#include "tst_main_window_recent.moc"
