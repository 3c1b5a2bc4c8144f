// The other ways into a project besides the File menu's Open: the Open
// Recent and Open Template menus, the welcome page's open, recent and
// template choices, the New command, and the start-up choice between the
// welcome page and a new project's properties. Files are loaded through the
// window's shared open sequence; the welcome page and the project-properties
// dialog are the window's own (QelHomePageWelcome.cpp).
#include "MainWindow/QelHomePage.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUISettings.h"
#include "Graphics/QelViewManager.h"
#include "Import/Window/QelImportKeldXT.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelDetachableTabWidget.h"
#include "MainWindow/QelFileDialog.h"
#include "MainWindow/QelMessageBox.h"
#include "Dialogs/QelWelcomePage.h"
#include "MainWindow/QelStatusBar.h"
#include "MainWindow/QelWindowPlacement.h"
#include "Project/QelProject.h"
#include "Project/QelProjectInfo.h"
#include "Project/QelProjectManager.h"
#include "ui_QelHomePage.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QThread>

namespace {

void logHomePageRecent(QEL_LOG_LEVELS level, const QString &message)
{
    QelLogWriter::GetWriter()->WriteLog(level, message);
}

QelCanvasManager *canvasesHomePageRecent()
{
    return QelCanvasManager::Exists() ? QelCanvasManager::GetCanvasManager(nullptr) : nullptr;
}

// Open Recent shows no more entries than this.
constexpr int RECENT_MENU_LENGTH = 10;

const char *const PROJECT_PATH_PROPERTY = "ProjectPath";

// The refusal of every command that would add a sixth project; true when it
// was refused.
bool refuseSixthProject()
{
    if (QelProject::projectCount <= 4)
        return false;
    QelMessageBox::ShowCritical(QStringLiteral("Error"), QStringLiteral("Cannot open more than 5 projects!"));
    return true;
}

// The window's own actions on a menu leave it with the menu's clear; they
// are children of the window and would otherwise pile up there. One of them
// may be the action being triggered, so they go once control has returned.
void clearMenu(QMenu *menu, const QObject *window)
{
    // The menu's clear deletes the separators it owns: ours are picked first.
    QList<QAction *> own;
    for (QAction *action : menu->actions()) {
        if (action->parent() == window)
            own << action;
    }
    menu->clear();
    for (QAction *action : own)
        action->deleteLater();
}

// Open Recent emptied; the "Clear Recent Projects" action of the last
// rebuild goes with it, whether or not the menu showed it.
void clearRecentMenu(QMenu *menu, QAction *&clearAction, const QObject *window)
{
    QAction *previous = clearAction;
    clearAction = nullptr;
    const bool shown = previous && menu->actions().contains(previous);
    clearMenu(menu, window);
    if (previous && !shown)
        previous->deleteLater();
}

} // namespace

void QelHomePage::ConnectRecentCommands()
{
    connect(ui->actionNew_Project, &QAction::triggered, this, &QelHomePage::onActionNewProjectTriggered);
}

void QelHomePage::PopulateRecentActions(const bool &templates)
{
    QelUISettings *settings = QelUISettings::GetInstance();
    if (templates) {
        clearMenu(ui->menu_Open_Template, this);
        for (const QString &name : settings->GetTemplateList()) {
            auto *action = new QAction(name, this);
            ui->menu_Open_Template->addAction(action);
            connect(action, &QAction::triggered, this, &QelHomePage::TemplateFileOpenTriggered);
        }
        return;
    }
    clearRecentMenu(ui->menu_Open_Recent, clearRecentAction, this);
    const QStringList recent = settings->GetRecentProjectList();
    int shown = 0;
    for (int index = recent.size() - 1; index >= 0 && shown < RECENT_MENU_LENGTH; --index) {
        const QString &path = recent.at(index);
        if (path.endsWith(QLatin1String(".zip")) || !QFileInfo::exists(path))
            continue;
        auto *action = new QAction(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1), this);
        action->setProperty(PROJECT_PATH_PROPERTY, path);
        ui->menu_Open_Recent->addAction(action);
        connect(action, &QAction::triggered, this, &QelHomePage::RecentFileTriggered);
        ++shown;
    }
    clearRecentAction = new QAction(QStringLiteral("Clear Recent Projects"), this);
    clearRecentAction->setObjectName(QStringLiteral("clearRecentAction"));
    // Entries that are not shown still count: the user can clear them.
    if (!recent.isEmpty()) {
        ui->menu_Open_Recent->addSeparator();
        ui->menu_Open_Recent->addAction(clearRecentAction);
        connect(clearRecentAction, &QAction::triggered, this, &QelHomePage::ClearRecentFileTriggered);
    }
}

void QelHomePage::ClearRecentFileTriggered()
{
    if (auto *action = qobject_cast<QAction *>(sender())) {
        if (action->text().isEmpty())
            return;
        clearRecentMenu(ui->menu_Open_Recent, clearRecentAction, this);
        QelUISettings::GetInstance()->RemoveAllfromRecentList();
    }
    logHomePageRecent(QEL_LOG_DEBUG, QStringLiteral("Clear RecentFile Triggered... Method QelHomePage::ClearRecentFileTriggered End"));
}

void QelHomePage::PrepareFreshProject()
{
    UpdateCurrentProject(false);
    if (!currentProject)
        return;
    currentProject->CreateDefaultLayer();
    UpdateProcessorSettingsWindow();
    if (QelCanvasManager *views = canvasesHomePageRecent()) {
        views->Render(false, true, false);
        views->RestoreViewPoints();
    }
    ReconstructViewManagementUI();
    // The layout the project shows, pressed on the side bar.
    if (const QelViewManager *layout = currentProject->viewManager)
        RestoreViewLayout(layout->IsGridViewShown(), layout->getCurrentViewport());
    ClearInventory();
    ResetProcessorSettingsView();
    LoadInventory();
    HideAllProperties();
    currentProject->ShowListeningSurfaces(true);
}

bool QelHomePage::OpenInFreshProject(const QString &path)
{
    // The new project is asked for before the outgoing one is touched: a
    // refusal leaves the window as it was.
    QelProject *outgoing = currentProject;
    if (QelProjectManager::GetCurrentInstance()->CreateProject(QString()) != QelProjectManager::PROJECT_CREATED)
        return false;
    projectChanging = true;
    ClearOutgoingProjectFromViews(outgoing);
    PrepareFreshProject();
    projectChanging = false;
    return LoadIntoCurrentProject(path);
}

void QelHomePage::RecentFileTriggered()
{
    logHomePageRecent(QEL_LOG_DEBUG, QStringLiteral("Recent file triggered... Method QelHomePage::RecentFileTriggered Start"));
    if (const QObject *entry = sender()) {
        try {
            const QString path = entry->property(PROJECT_PATH_PROPERTY).toString();
            if (!ShowProjectOfFile(path) && !refuseSixthProject())
                OpenInFreshProject(path);
        } catch (...) {
            logHomePageRecent(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelHomePage::RecentFileTriggered "));
            return;
        }
    }
    logHomePageRecent(QEL_LOG_DEBUG, QStringLiteral("Recent file triggered... Method QelHomePage::RecentFileTriggered End"));
}

void QelHomePage::TemplateFileOpenTriggered()
{
    logHomePageRecent(QEL_LOG_DEBUG,
        QStringLiteral("Template file open triggered... Method QelHomePage::TemplateFileOpenTriggered Start"));
    ApplyWidthRule();
    if (const auto *entry = qobject_cast<QAction *>(sender())) {
        if (entry->text().isEmpty())
            return;
        // Only the project the template is loaded into is marked: a refusal
        // or a template gone leaves the project the user is on as it was.
        // Only a plain file name inside the temporary templates folder.
        const QString path = QelWelcomePage::TemplateCopyPath(entry->text());
        if (path.isEmpty())
            logHomePageRecent(QEL_LOG_ERROR, QStringLiteral("Template entry refused, not a plain file name: ") + entry->text());
        else if (!refuseSixthProject() && OpenInFreshProject(path))
            MarkAsTemplate(true);
    }
    logHomePageRecent(QEL_LOG_DEBUG,
        QStringLiteral("Template file open triggered... Method QelHomePage::TemplateFileOpenTriggered End"));
}

void QelHomePage::EmptyCurrentProjectForLoad()
{
    // The views let go of the objects before the layers delete them.
    if (QelCanvasManager *views = canvasesHomePageRecent()) {
        views->ClearViews(false, false);
        views->ClearPressureMap(true);
    }
    if (currentProject->layerManager)
        currentProject->layerManager->RemoveAllLayers();
}

void QelHomePage::OnRecentProjectsBtnClicked(QString path)
{
    // A file open in another project is shown there, not read a second time.
    if (!ShowProjectOfFile(path, true))
        LoadIntoCurrentProject(path);
}

bool QelHomePage::LoadIntoCurrentProject(QString path)
{
    bool loading = false;
    try {
        logHomePageRecent(QEL_LOG_DEBUG,
            QStringLiteral("Recent project button clicked... Method QelHomePage::OnRecentProjectsBtnClicked Start"));
        ApplyWidthRule();
        // Lists written by hand or by other programs may carry line ends.
        path.remove(QLatin1Char('\n'));
        path.remove(QLatin1Char('\r'));
        if (currentProject && !path.isEmpty()) {
            if (!QFileInfo::exists(path)) {
                QelUISettings *settings = QelUISettings::GetInstance();
                settings->RemoveFromRecentList(path);
                settings->RemoveTemplatesFromRecentList(path);
                PopulateRecentActions(false);
                PopulateRecentActions(true);
                if (IsWelcomePageActive())
                    CloseWelcomePage();
                QelMessageBox::ShowMessage(QEL_MESSAGE_ERROR,
                                           QStringLiteral("The selected file does not exist in the specified location"),
                                           QString());
                // Unsaved changes are asked about before the project closes;
                // Cancel keeps it as it is.
                if (ConfirmCloseProject())
                    CloseProject();
            } else if (QelProjectManager::GetCurrentInstance()->ValidateProject(path) == QLatin1String("KELDXT")) {
                // The import options make a project of their own for an older
                // sibling project: this one is left as it is. They end the
                // change when they close without an import.
                if (IsWelcomePageActive())
                    CloseWelcomePage();
                openProjectPath = path;
                projectChanging = true;
                ImportKeldXTDialog()->show();
            } else if (ConfirmCloseProject()) {
                // The load replaces what the project holds: unsaved changes
                // are asked about first, and Cancel keeps them.
                if (IsWelcomePageActive())
                    CloseWelcomePage();
                EmptyCurrentProjectForLoad();
                openProjectPath = path;
                // The open sequence ends the change.
                projectChanging = true;
                OpenSavedProject();
                loading = true;
            }
        }
    } catch (...) {
        logHomePageRecent(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelHomePage::OnRecentProjectsBtnClicked "));
        return loading;
    }
    logHomePageRecent(QEL_LOG_DEBUG,
        QStringLiteral("Recent project button clicked... Method QelHomePage::OnRecentProjectsBtnClicked End"));
    return loading;
}

void QelHomePage::MarkAsTemplate(bool unmodified)
{
    QelProject *project = currentProject;
    if (!project)
        return;
    const auto mark = [project, unmodified] {
        project->projectInfo->templateFlag = true;
        if (unmodified)
            project->isModified = false;
    };
    // A template opens on the model view, as a new project does, so that
    // its first Predict predicts (the settings page in front cannot).
    const auto showModelView = [this, project] {
        if (centralTabs && modelViewPage && currentProject == project)
            centralTabs->raiseTab(modelViewPage);
    };
    mark();
    showModelView();
    // The file is read once the open sequence runs, and its project part
    // sets both flags anew: they are set again when the load has ended,
    // unless the project has been closed by then.
    if (progressThread) {
        connect(progressThread, &QThread::finished, this, [project, mark, showModelView] {
            if (!QelProjectManager::GetCurrentInstance()->IsOpen(project))
                return;
            mark();
            showModelView();
        });
    }
}

void QelHomePage::OnWelcomePageOpenClicked()
{
    ApplyWidthRule();
    if (!currentProject)
        return;
    const bool development = QelUISettings::GetInstance()->getApplicationMode() == QLatin1String("DEVELOPMENT");
    const QString filter = development ? QStringLiteral("Keld3D Project files (*.keld *.zip)")
                                       : QStringLiteral("Keld3D Project files (*.keld)");
    const QString path = QelFileDialog::GetOpenFileName(this, QStringLiteral("Open Keld3D Project"),
                                                        QelFileDialog::StartPath(filter, lastOpenFolder), filter);
    lastOpenFolder = QFileInfo(path).path();
    if (path.isEmpty() || ShowProjectOfFile(path, true))
        return;
    openProjectPath = path;
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    QString reason;
    const QString tag = manager->ValidateProject(path, &reason);
    if (tag == QLatin1String("KELDXT_OLD")) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                   QStringLiteral("KELD 3D supports KELD XT 1.2.0 or above project files. Please open "
                                                  "this project file in the current version of KELD XT and save it"),
                                   QString());
        return;
    }
    if (tag.isEmpty()) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_ERROR, InvalidProjectMessage(path, reason), QString());
        ResetWelcomePage(false);
        return;
    }
    // Both loads replace what the current project holds: unsaved changes are
    // asked about first, and Cancel leaves the page and the project as they are.
    if ((tag == QLatin1String("KELD3D") || tag == QLatin1String("KELDXT")) && !ConfirmCloseProject())
        return;
    CloseWelcomePage();
    if (tag == QLatin1String("KELD3D")) {
        currentProject->ShowListeningSurfaces(false);
        EmptyCurrentProjectForLoad();
        projectChanging = true;
        OpenSavedProject();
        currentProject->ShowListeningSurfaces(true);
    } else if (tag == QLatin1String("KELDXT")) {
        QelImportKeldXT *options = ImportKeldXTDialog();
        options->ShowDXFImport(!manager->GetDXFFileName(path).isEmpty());
        options->fromWelcomePage = true;
        projectChanging = true;
        options->show();
    }
}

void QelHomePage::OpenTemplate1(QString path)
{
    ApplyWidthRule();
    if (LoadIntoCurrentProject(path))
        MarkAsTemplate(false);
}

void QelHomePage::onActionNewProjectTriggered()
{
    logHomePageRecent(QEL_LOG_DEBUG, QStringLiteral("New project triggered... Method QelHomePage::onActionNewProjectTriggered Start"));
    ApplyModeToProcessorSettings(false);
    try {
        if (!refuseSixthProject()) {
            // Confirming the dialog makes the project.
            ShowNewProjectProperties(true);
        }
    } catch (...) {
        logHomePageRecent(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelHomePage::onActionNewProjectTriggered "));
        return;
    }
    logHomePageRecent(QEL_LOG_DEBUG, QStringLiteral("New project triggered... Method QelHomePage::onActionNewProjectTriggered End"));
}

void QelHomePage::ShowWelcomeOnLaunch()
{
    logHomePageRecent(QEL_LOG_DEBUG, QStringLiteral("Begin -> QelHomePage::ShowWelcomeOnLaunch()"));
    if (QelUISettings::GetInstance()->GetShowWelcomePage()) {
        OpenWelcomeWindow();
    } else {
        ShowNewProjectProperties(false);
        if (currentProject) {
            currentProject->projectInfo->projectTitle = QStringLiteral("Unnamed");
            QelStatusBar::GetStatusBar(this)->SetStatusMessage(
                tr("%1 :: %2").arg(currentProject->projectName, currentProject->projectInfo->projectTitle), true);
        }
    }
    logHomePageRecent(QEL_LOG_DEBUG, QStringLiteral("End -> QelHomePage::ShowWelcomeOnLaunch()"));
}

void QelHomePage::OpenWelcomeWindow()
{
    logHomePageRecent(QEL_LOG_DEBUG, QStringLiteral("Begin -> QelHomePage::OpenWelcomeWindow()"));
    if (QelWelcomePage *page = welcomePage) {
        QAbstractButton *recent = page->RecentButton();
        page->setWindowModality(Qt::ApplicationModal);
        recent->setChecked(true);
        // The page keeps its fixed size: the resize asks for the desktop's.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            page->resize(screen->virtualGeometry().size());
        page->show();
        if (isVisible())
            QelWindowPlacement::PlaceOver(page, this);
        // The page fills its recent list when its button reports the click.
        emit recent->clicked(false);
    }
    logHomePageRecent(QEL_LOG_DEBUG, QStringLiteral("Begin -> QelHomePage::OpenWelcomeWindow()"));
}
