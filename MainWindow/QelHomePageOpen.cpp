// Opening saved projects: the File menu's two Open commands and the one open
// sequence every way of loading a file ends in. The sequence's thread does no
// work of its own: its started signal reaches the window, queued, first as
// the slot that runs the modal loading dialog and then as the load, which
// therefore runs on the GUI thread inside the dialog's loop; its finished
// signal hides the dialog and lets the thread go.
#include "MainWindow/QelHomePage.h"

#include "MainWindow/QelStatusBar.h"

#include "Application/QelLogWriter.h"
#include "Application/QelTableRowBatch.h"
#include "Graphics/QelViewManager.h"
#include "Import/Window/QelImportKeldXT.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelDetachableTabWidget.h"
#include "MainWindow/QelFileDialog.h"
#include "MainWindow/QelGroundPlanePrediction.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelStatusBar.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectZipCreator.h"
#include "Viewer/QelFrequencyResponse.h"
#include "Viewer/Window/QelMeasurementViewer.h"
#include "Viewer/QelMeasurementViewerSettings.h"
#include "ui_QelHomePage.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>

#include <functional>

namespace {

void logHomePageOpen(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}

const char loadingText[] = "Please wait. Project is loading...";
const char loadingStyle[] = "QProgressBar{height:15px; border: 2px solid grey;border-radius: 3px;text-align: center;}"
                            "QProgressBar::chunk {background-color: #5a85d6;width: 15px;}";

// Calls back whenever the watched widget is hidden; never consumes the event.
class HideWatcher : public QObject
{
public:
    HideWatcher(QObject *watched, std::function<void()> hidden) : QObject(watched), onHidden(std::move(hidden))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && watched == parent())
            onHidden();
        return false;
    }

private:
    std::function<void()> onHidden;
};

// The start folder of the next open dialog: the folder of the path returned,
// nothing after a cancelled dialog.
QString folderOf(const QString &path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).path();
}

// Both Open commands refuse before any dialog when five projects are open.
bool projectLimitRefuses()
{
    if (QelProject::projectCount <= 4)
        return false;
    logHomePageOpen(QEL_LOG_GENERAL, QStringLiteral("User tried to open more than 5 projects. Not valid."));
    QelMessageBox::ShowCritical(QStringLiteral("Error"), QStringLiteral("Cannot open more than 5 projects!"));
    return true;
}

} // namespace

bool QelHomePage::noteGeometryRowsWhileReading = true;

void QelHomePage::ConnectOpenCommands()
{
    connect(ui->actionOpen_Project, &QAction::triggered, this, &QelHomePage::onActionOpenProjectTriggered);
    connect(ui->actionOpenKeldXT_Project_2, &QAction::triggered, this,
            &QelHomePage::onActionOpenKeldXTProjectTriggered);
}

void QelHomePage::WatchOlderProjectOptionsClosing()
{
    // The older-project options close without an import: no load follows,
    // so the window stops waiting for one. An import that goes ahead has
    // started its open sequence before the options close.
    new HideWatcher(importKeldXTDialog, [this] {
        if (!progressThread)
            projectChanging = false;
    });
}

QString QelHomePage::InvalidProjectMessage(const QString &path, const QString &reason)
{
    QString text = QStringLiteral("Invalid Project\n\nFile: ") + QDir::toNativeSeparators(path);
    if (!reason.isEmpty())
        text += QStringLiteral("\nReason: ") + reason;
    return text;
}

QString QelHomePage::AskForProjectToOpen(const QString &caption, const QString &filter)
{
    if (projectLimitRefuses())
        return QString();
    ApplyWidthRule();
    projectChanging = true;
    QString path;
    if (currentProject) {
        path = QelFileDialog::GetOpenFileName(this, caption, QelFileDialog::StartPath(filter, lastOpenFolder), filter);
        lastOpenFolder = folderOf(path);
    }
    if (path.isEmpty())
        projectChanging = false;
    return path;
}

bool QelHomePage::ShowProjectOfFile(const QString &path, bool intoShown)
{
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    const int number = manager->ProjectNumberOfFile(path, intoShown ? manager->GetActiveProject() : nullptr);
    if (number <= 0)
        return false;
    const QelProject *project = manager->GetProjectAt(number - 1);
    logHomePageOpen(QEL_LOG_GENERAL, QStringLiteral("The file is open already, as project %1; it is shown: ").arg(number)
                                         + path);
    // The command's own change is over; a switch starts one of its own.
    projectChanging = false;
    if (IsWelcomePageActive())
        CloseWelcomePage();
    if (number != manager->GetActiveProjectNumber())
        ChooseProjectEntry(number);
    QelStatusBar::GetStatusBar(this)->SetStatusMessage(
        tr("%1 is open already: it is shown").arg(project ? project->projectName : QFileInfo(path).fileName()), true);
    return true;
}

void QelHomePage::onActionOpenProjectTriggered()
{
    logHomePageOpen(QEL_LOG_GENERAL, QStringLiteral("Begin-> onActionOpenProjectTriggered"));
    ApplyModeToProcessorSettings(false);
    const QString path =
        AskForProjectToOpen(QStringLiteral("Open Keld3D Project"), QStringLiteral("Keld3D Project files (*.keld)"));
    if (!path.isEmpty() && ShowProjectOfFile(path)) {
        logHomePageOpen(QEL_LOG_DEBUG, QStringLiteral("End   <- onActionOpenProjectTriggered"));
        return;
    }
    if (!path.isEmpty()) {
        QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
        QString reason;
        const QString tag = manager->ValidateProject(path, &reason);
        if (tag != QLatin1String("KELD3D")) {
            projectChanging = false;
            if (!tag.isEmpty())
                reason = QStringLiteral("it is not a KELD 3D project file");
            QelMessageBox::ShowMessage(QEL_MESSAGE_ERROR, InvalidProjectMessage(path, reason), QString());
            return;
        }
        // The project is asked for before the outgoing one leaves the views:
        // a refusal leaves the window as it was (the manager has said why).
        QelProject *outgoing = currentProject;
        openProjectPath = path;
        if (manager->CreateProject(QString()) == QelProjectManager::PROJECT_CREATED) {
            ClearOutgoingProjectFromViews(outgoing);
            UpdateCurrentProject(false);
            OpenSavedProject();
        } else {
            projectChanging = false;
        }
    }
    logHomePageOpen(QEL_LOG_DEBUG, QStringLiteral("End   <- onActionOpenProjectTriggered"));
}

void QelHomePage::onActionOpenKeldXTProjectTriggered()
{
    logHomePageOpen(QEL_LOG_GENERAL, QStringLiteral("Begin-> on_actionOpen_KeldXT_Projecttriggered"));
    const QString path =
        AskForProjectToOpen(QStringLiteral("Open KeldXT Project"), QStringLiteral("KeldXT Project files (*.zip)"));
    if (!path.isEmpty()) {
        openProjectPath = path;
        QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
        QString reason;
        const QString tag = manager->ValidateProject(path, &reason);
        if (tag == QLatin1String("KELDXT_OLD")) {
            projectChanging = false;
            QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                       QStringLiteral("KELD 3D supports KELD XT 1.2.0 or above project files. "
                                                      "Please open this project file in the current version of "
                                                      "KELD XT and save it"),
                                       QString());
            return;
        }
        if (tag != QLatin1String("KELDXT")) {
            projectChanging = false;
            if (!tag.isEmpty())
                reason = QStringLiteral("it is not a KELD XT project file");
            QelMessageBox::ShowMessage(QEL_MESSAGE_ERROR, InvalidProjectMessage(path, reason), QString());
            return;
        }
        // The import options decide how the file is read; their Import
        // continues with the older-project import, which creates the project
        // and ends in OpenSavedProject. projectChanging stays set until that
        // load ends.
        const QString drawing = manager->GetDXFFileName(path);
        QelImportKeldXT *options = ImportKeldXTDialog();
        options->setModal(true);
        options->ShowDXFImport(!drawing.isEmpty());
        options->filePath = path;
        options->dxfFileName = drawing;
        options->show();
    }
    logHomePageOpen(QEL_LOG_DEBUG, QStringLiteral("End   <- on_actionOpen_KeldXT_Projecttriggered"));
}

void QelHomePage::OpenSavedProject()
{
    logHomePageOpen(QEL_LOG_DEBUG, QStringLiteral("Begin -> OpenSavedProject"));
    // A backup written in the loading dialog's loop would save a half-read
    // project; OpenProject resumes the autosave once the window shows it.
    PauseAutoSave();
    StartLoadingThread(QStringLiteral("openProjectThread"), &QelHomePage::OpenProject);
    logHomePageOpen(QEL_LOG_DEBUG, QStringLiteral("End   <- OpenSavedProject"));
}

void QelHomePage::StartLoadingThread(const QString &name, void (QelHomePage::*work)())
{
    // The thread only brackets the work: its start runs the loading dialog
    // and, inside that dialog's loop, the work on this thread; its finish
    // hides the dialog and lets the thread go.
    // The dialog's loop must not run a level prediction of the project the
    // load or switch replaces.
    DropPendingLevelPrediction();
    DropPendingAutoPrediction();
    progressThread = new QThread;
    progressThread->setObjectName(name);
    connect(progressThread, &QThread::started, this, &QelHomePage::OpenProjectProgressStarted);
    connect(progressThread, &QThread::started, this, work);
    connect(progressThread, &QThread::finished, this, &QelHomePage::OpenProjectProgressFinished);
    connect(progressThread, &QThread::finished, this, &QelHomePage::ProgressThreadDelete);
    logHomePageOpen(QEL_LOG_GENERAL, QStringLiteral("Save load progress thread - start"));
    progressThread->start(QThread::InheritPriority);
}

void QelHomePage::OpenProjectProgressStarted()
{
    if (!openProgressDialog) {
        openProgressDialog = new QProgressDialog(QString(), QString(), 0, 1, this);
        openProgressDialog->setObjectName(QStringLiteral("openProgressDialog"));
    }
    auto *label = new QLabel(QLatin1String(loadingText));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    openProgressDialog->setLabel(label);
    openProgressDialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    openProgressDialog->setStyleSheet(QLatin1String(loadingStyle));
    openProgressDialog->setFixedHeight(65);
    openProgressDialog->setMinimum(0);
    openProgressDialog->setValue(0);
    // The queued load runs inside this loop.
    openProgressDialog->exec();
}

void QelHomePage::OpenProject()
{
    logHomePageOpen(QEL_LOG_DEBUG, QStringLiteral("Begin -> OpenProject"));
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    QelProject *active = manager->GetActiveProject();
    QelProjectFileResult result;
    const bool reading = !openProjectPath.isEmpty() && active && currentProject;
    if (reading) {
        QelCanvasManager *views = QelCanvasManager::GetCanvasManager(this);
        // The geometry rows come one per object, while the objects are read
        // and again from the inventory: the table is laid out once, after.
        QelTableRowBatch geometryRows(ui->GeometryTable);
        // The rows of the read are only noted: the inventory's refill below
        // would throw them away.
        NoteGeometryRows(noteGeometryRowsWhileReading);
        // Whatever the outcome, the window shows the project as it now is.
        result = manager->OpenProject(*active, openProjectPath);
        // The viewer's choices the file holds: filling the inventory selects
        // the first processor and microphone listed, over them.
        QelFrequencyResponse *savedChoices = currentProject->GetMeasurementViewerSettings()
                                                 ? currentProject->GetMeasurementViewerSettings()->getfreqResponseObj()
                                                 : nullptr;
        const QString savedMicrophone = savedChoices ? savedChoices->GetSelectedMicrophone() : QString();
        const QString savedProcessor = savedChoices ? savedChoices->GetSelectedProcessor() : QString();
        const QString savedChannel = savedChoices ? savedChoices->GetSelectedChannel() : QString();
        // Menus, processor window and response viewer from the project read.
        ResetMenuOptions();
        UpdateProcessorSettingsWindow();
        if (measurementViewer) {
            measurementViewer->updateMeasurementViewer();
            // The switches and smoothing the project was saved with are
            // shown too, not the defaults of the project it replaced.
            measurementViewer->ShowInteractionSwitches();
            measurementViewer->SetHeadRoomBackgroundModeData();
            updateToolBarGenNoiseTypeValues(false);
        }
        // The views drawn again at the viewpoints the project saved.
        views->SetViews();
        views->Render(false, false, false);
        views->RestoreViewPoints();
        ReconstructViewManagementUI();
        // The layout the project was saved with.
        if (const QelViewManager *layout = currentProject->viewManager)
            RestoreViewLayout(layout->IsGridViewShown(), layout->getCurrentViewport());
        // The inventory tables stay quiet while they are refilled.
        QTableWidget *const tables[3] = {ui->GeometryTable, ui->LoudSpeakerTable, ui->microPhonesTableWidget};
        for (QTableWidget *table : tables)
            table->blockSignals(true);
        // The inventory filled from the project read.
        NoteGeometryRows(false);
        ClearInventory();
        currentProject->duplicateCount = 0;
        // The viewer lists the opened project's microphones only.
        if (measurementViewer)
            measurementViewer->ResetMicrophoneLists();
        LoadInventory();
        // The processor window shows the project read, now that its list
        // holds this project's processors.
        ShowCurrentProjectInProcessorSettings();
        // The choices the project was saved with are shown and kept.
        if (measurementViewer && savedChoices) {
            measurementViewer->SelectSavedChoices(savedMicrophone, savedProcessor, savedChannel);
            savedChoices->SetSelectedMicrophone(savedMicrophone);
            savedChoices->SetSelectedProcessor(savedProcessor);
            savedChoices->SetSelectedChannel(savedChannel);
        }
        // The project's preferences, the recent list and the predict button's name.
        OnProjectPreferencesChanged(false);
        PopulateRecentActions(false);
        predictButtonNameUpdate();
        // The ground plane drawn for the project read.
        if (groundPlanePrediction) {
            groundPlanePrediction->ClearGroundPlane();
            groundPlanePrediction->RenderGroundPlane();
        }
        if (IsWelcomePageActive())
            CloseWelcomePage();
        // The views take the project's renderer mode and settings.
        views->RendererModeChange();
        ApplyProjectSettings(false, false, true);
        // Camera markers as the View menu says; layers and user limits from the project.
        currentProject->UpdateCameraVisibility(ui->action_View_points->isChecked());
        UpdateLayerStates();
        currentProject->UpdateUserDefinedLimits();
        // Whether a layer holds a drawing, for the views' drawing flag.
        bool holdsDrawing = false;
        if (currentProject->layerManager) {
            for (const QelLayer *layer : currentProject->layerManager->GetLayerList()) {
                if (layer && layer->HasDXFModel()) {
                    holdsDrawing = true;
                    break;
                }
            }
        }
        currentProject->UpdateRenderdFlagForDXF(holdsDrawing);
        // The inventory tables speak again.
        for (QTableWidget *table : {ui->microPhonesTableWidget, ui->LoudSpeakerTable, ui->GeometryTable})
            table->blockSignals(false);
        UpdateToobarValues();
        // The window's slots listen to the views again.
        projectChanging = false;
        UpdateProjectMenu();
        // Preferences and settings once more, now that the slots act on them.
        OnProjectPreferencesChanged(false);
        ApplyProjectSettings(false, false, true);
        // The response viewer in the project's units, with the plot views it saved.
        if (measurementViewer) {
            measurementViewer->UpdateUnitsOfMeasurementViewer();
            measurementViewer->RetainPlotViewState();
            measurementViewer->RefreshGraphs();
        }
        // Back to the resting state: no tool, no selection, no object settings.
        OnEscapeKeyPressed();
        for (QTableWidget *table : {ui->LoudSpeakerTable, ui->microPhonesTableWidget, ui->GeometryTable})
            table->clearSelection();
        HideObjectSettings();
        // The whole model in view; objects made from now on are the user's own.
        views->ZoomToExtents();
        currentProject->setIsObjCreatedFromSavedProp(false);
        views->Render(false, false, false);
        EnablePredictButton(true);
        // On the Object Settings or Processor Settings page nothing can
        // be predicted until the response viewer asks for it.
        const int page = centralTabs ? centralTabs->getCentralTabInFocus() : 0;
        if (page == 1 || page == 2)
            HoldPredictionForViewer();
    }
    // A file that could not be read leaves no empty project named after it:
    // the project made for it goes, and the one shown before comes back.
    if (reading && !result.ok) {
        const int previous = manager->ActiveBeforeCreation();
        if (previous > 0 && manager->GetActiveProject() == active) {
            logHomePageOpen(QEL_LOG_GENERAL, QStringLiteral("The file could not be read; its project is closed again"));
            CloseProject();
            if (previous != manager->GetActiveProjectNumber())
                SwitchToNextProject(previous);
        }
    }
    // Whatever happened above, the loading dialog closes.
    if (progressThread && progressThread->isRunning()) {
        progressThread->quit();
        logHomePageOpen(QEL_LOG_GENERAL, QStringLiteral("Save load progress thread - Quit"));
    }
    UpdateTickMarkWorkspaceModes();
    logHomePageOpen(QEL_LOG_DEBUG, QStringLiteral("End   <- OpenProject"));
    ResumeAutoSave();
    geometryTableResize();
    loudspeakerTableResize();
    microphoneTableResize();
    // A file that could not be read, or parts of it, are told once the
    // window shows what was read.
    if (reading && !result.ok) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_ERROR,
                                   result.message.isEmpty() ? QStringLiteral("Invalid Project") : result.message,
                                   QString());
    } else if (reading && !result.message.isEmpty()) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, result.message, QString());
    }
    if (!reading)
        projectChanging = false;
}

QPushButton *QelHomePage::ViewButtonOfViewport(const QString &viewport) const
{
    if (viewport == QLatin1String("Viewport 1"))
        return sideBarUi->isoBtn;
    if (viewport == QLatin1String("Viewport 2"))
        return sideBarUi->topBtn;
    if (viewport == QLatin1String("Viewport 3"))
        return sideBarUi->frontBtn;
    if (viewport == QLatin1String("Viewport 4"))
        return sideBarUi->sideBtn;
    return nullptr;
}

void QelHomePage::OpenProjectProgressFinished()
{
    if (openProgressDialog && !openProgressDialog->isHidden())
        openProgressDialog->hide();
}
