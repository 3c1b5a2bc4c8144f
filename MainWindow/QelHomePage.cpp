// The main window's constructor in its fixed order, its destructor and the
// orderly exit. Steps that need room of their own live in
// QelHomePageConstruction.cpp, the layout steps in QelHomePageLayout.cpp.
#include "MainWindow/QelHomePage.h"
#include "MainWindow/QelWindowPlacement.h"

#include "Application/QelInstallation.h"
#include "Application/QelLogWriter.h"
#include "Application/QelTempFolder.h"
#include "Application/QelUISettings.h"
#include "Viewer/QelMeasurementViewer.h"
#include "Application/QelVenueLimiter.h"
#include "Application/QelVtkThreads.h"
#include "DataManager/QelLoudspeakerSystemReport.h"
#include "DataManager/QelScreenShotPreview.h"
#include "Dialogs/QelAboutKELD3D.h"
#include "Dialogs/QelLicenseAgreement.h"
#include "Dialogs/QelProjectProperties.h"
#include "Dialogs/QelWelcomePage.h"
#include "Dialogs/QelMicrophoneInsert.h"
#include "Insert/QelFlownLSInsert.h"
#include "Dialogs/QelRename.h"
#include "Import/QelImportGraphics.h"
#include "Import/QelImportKeldXT.h"
#include "Interfaces/QelArrayRectangle.h"
#include "Interfaces/QelViewManagement.h"
#include "Layers/QelLayerManagement.h"
#include "Layers/QelLayerManager.h"
#include "Layers/QelLayerSnapshotManager.h"
#include "Layers/QelTreeWidget.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelHomePageModifiers.h"
#include "MainWindow/QelHomePageTools.h"
#include "MainWindow/QelHomePagePrimitives.h"
#include "MainWindow/QelHomePageViewPorts.h"
#include "MainWindow/QelStatusBar.h"
#include "MainWindow/QelVTKOutputWindow.h"
#include "Panels/QelFlownLSObjectSettings.h"
#include "Panels/QelAdvancedProperties.h"
#include "Panels/QelGroupedLSObjectSettings.h"
#include "Panels/QelGroupedMicObjectSettings.h"
#include "Panels/QelIndividualLSObjectSettings.h"
#include "Panels/QelGroundStackedLSObjectSettings.h"
#include "Panels/QelGradientLSObjectSettings.h"
#include "Panels/QelPointSourceLSObjectSettings.h"
#include "Panels/QelKOLLSObjectSettings.h"
#include "Panels/QelNPointSourceLSObjectSettings.h"
#include "Panels/QelMicrophoneObjectSettings.h"
#include "Panels/QelObjectPropertiesMapper.h"
#include "Panels/QelPropertiesTab.h"
#include "Panels/QelToolBar.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Prediction/QelCalculation.h"
#include "Prediction/QelGroundPlanePrediction.h"
#include "Processor/QelExpressSettingsTab.h"
#include "Processor/QelProcessorSettings.h"
#include "Processor/QelSignalProcessorManagement.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "SpeakerData/QelVersionUpdate.h"
#include "Viewer/QelTraceManagement.h"
#include "ui_QelExpressSettings.h"
#include "ui_QelHomePage.h"
#include "ui_QelHomePageSideBarWidget.h"
#include "ui_QelScreenShotPreviewMultiple.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <vtkObject.h>
// TBB, under VTK's SMP tools, has members named as Qt's emit keyword.
#pragma push_macro("emit")
#undef emit
#include <vtkSMPTools.h>
#pragma pop_macro("emit")

namespace {

void log(QEL_LOG_LEVELS level, const QString &message)
{
    QelLogWriter::GetWriter()->WriteLog(level, message);
}

// Every project's working folder lives under it.
QString projectsTempFolder()
{
    const QString root = QelTempFolder::GetPrivateTempRoot();
    return root.isEmpty() ? QString() : root + QStringLiteral("/projects/");
}

// Every project that was current keeps the layer tree and the layer window it
// was shown in; projects still open when the window goes (a start-up that
// stopped, a test) must not reach them afterwards. The project the tree shows
// is let go by the tree itself, which first takes that project's rows out.
void ReleaseProjectsFromWindow(const QelTreeWidget *tree, const QelLayerManagement *layerWindow)
{
    // The constructor's default project made the manager.
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    for (int index = 0; index < projects->GetNumberOfOpenedProjects(); ++index) {
        QelProject *project = projects->GetProjectAt(index);
        QelLayerManager *layers = project ? project->layerManager : nullptr;
        if (!layers)
            continue;
        if (tree && layers->GetTreeWidget() == tree && tree->GetLayerManager() != layers)
            layers->SetTreeWidget(nullptr);
        QelLayerSnapshotManager *memories = layers->GetLayerSnapshotManager();
        if (memories && memories->GetLayerSnapshotUI() == layerWindow)
            memories->SetLayerSnapshotUI(nullptr);
    }
}

} // namespace

QelHomePage::QelHomePage(QWidget *parent) : QMainWindow(parent)
{
    // 1. The three forms are allocated now and set up in step 7.
    ui = new Ui_QelHomePage;
    sideBarUi = new Ui_QelHomePageSideBarWidget;
    screenShotPreviewUi = new Ui_QelScreenShotPreviewMultiple;
    // 2.
    log(QEL_LOG_DEBUG, QStringLiteral("Begin -> HomePage constructor"));
    // 3. Working folders a previous run left behind; what cannot go stays.
    const QString staleProjects = projectsTempFolder();
    if (!staleProjects.isEmpty() && QDir(staleProjects).exists())
        QDir(staleProjects).removeRecursively();
    // 4. VTK's warnings reach the program's own output window, never a console.
    QelVTKOutputWindow::GetInstance();
    vtkObject::SetGlobalWarningDisplay(1);
    // VTK's own parallel loops run on the calling thread: the program hands
    // them only small meshes (bounds, ranges), where waking and spinning the
    // worker pool cost more than the work, on every core. Results are the same.
    vtkSMPTools::SetBackend("Sequential");
    QelVtkThreads::PinThreadBackendCount();
    // Every window and dialog opened from here on opens inside the screen.
    QelWindowPlacement::Install();
    // 5. The installed loudspeaker data, before any window that lists models.
    QelSystemObjectManager::GetCurrentInstance()->Initialize();
    // 6.
    if (QScreen *primary = QGuiApplication::primaryScreen()) {
        const QRect geometry = primary->geometry();
        screenWidth = geometry.right() - geometry.left() + 1;
    }
    log(QEL_LOG_DEBUG, QStringLiteral("KELD3D launched with resolution width of :") + QString::number(screenWidth));
    // 7.
    SetUpForms();
    // 8.
    helpBaseUrl = QelInstallation::HelpSiteAddress();
    helpPage.clear();
    setContextMenuPolicy(Qt::NoContextMenu);
    // 9.
    ui->comboBoxSwitch->setItemDelegate(new QelComboBoxDelegate(ui->comboBoxSwitch));
    ui->centralwidget->setContentsMargins(0, 0, 0, 0);
    ui->centralWorkSpaceLayout->setContentsMargins(0, 0, 0, 0);
    listeningSurfaceList.clear();
    ui->microPhonesTableWidget->horizontalHeader()->show();
    // 10.
    CreateOwnedWindows();
    // 11.
    setTabPosition(Qt::TopDockWidgetArea, QTabWidget::North);
    setTabPosition(Qt::RightDockWidgetArea, QTabWidget::North);
    // 12. The side-bar controllers: primitives, then modifiers and tools.
    primitivesController = new QelHomePagePrimitives(sideBarUi, propertiesTab);
    CreateModifierAndToolControllers();
    // 14.
    layerManagementWindow->setWindowModality(Qt::ApplicationModal);
    layerManagementWindow->hide();
    // 15.
    CreateWelcomePage();
    // 16.
    AddCentreDockTabs();
    log(QEL_LOG_GENERAL, QStringLiteral("Centre Dock Tabs added into Home Screen"));
    // 17.
    AddRightDocks();
    log(QEL_LOG_GENERAL, QStringLiteral("Right Dock Tabs added into Home Screen"));
    // 18.
    CreateExpressSettingsTab();
    LoadExpressSettingTab();
    LoadInventoryTables();
    // 19.
    CreateStatusBar();
    // 20.
    ui->mainToolBar->setFloatable(false);
    ui->mainToolBar->setFixedHeight(38);
    ui->mainToolBar->setMaximumHeight(38);
    ui->mainToolBar->addWidget(predictionToolBar->findChild<QWidget *>(QStringLiteral("toolBarWidget_2")));
    ui->mainToolBar->setStyleSheet(QStringLiteral("QToolBar { border-right: 0px;border-left: 0px }"));
    // 21.
    viewManagement = new QelViewManagement;
    viewManagement->hide();
    viewPortsController = new QelHomePageViewPorts(sideBarUi, modelViewPage, viewManagement);
    // 22.
    CreateDefaultProject();
    // 23.
    ApplyWorkspaceModeToMenus();
    // 24. Signals of the welcome page's box stay blocked: the setting is read, not written.
    ui->action_Show_welcome_page->setChecked(QelUISettings::GetInstance()->GetShowWelcomePage());
    MirrorShowWelcomePageBox(QelUISettings::GetInstance()->GetShowWelcomePage());
    // 25.
    ConfigureLayerTree();
    // 26.
    BuildPropertiesSidePanel();
    openProgressDialog = nullptr;
    progressThread = nullptr;
    progressDialog = nullptr;
    pendingImportPath.clear();
    // 27.
    ui->centralwidget->setFocusPolicy(Qt::ClickFocus);
    ConnectToolButtonsToHub();
    // 28.
    CreateAutoSaveTimer();
    log(QEL_LOG_GENERAL, QStringLiteral("Auto Save of Project Initiated"));
    // 29.
    ConfigureInventoryTables();
    // 30.
    InstallEventFilters();
    // 31.
    CreateLoudspeakerInsert();
    // 32.
    advancedProperties = new QelAdvancedProperties(this);
    propertiesTab->SetAdvancedProperties(advancedProperties);
    advancedProperties->SetPrimitivePropertyTab(propertiesTab);
    ConnectVisualAidRebuild();
    FillSettingsPanelRows();
    // 33.
    CreateExportActionGroups();
    ConnectInventory();
    ConnectSelection();
    ConnectPredictionDisplay();
    ConnectViewNotifications();
    ConnectRenames();
    ConnectModifierCommands();
    // 34.
    AddShortcuts();
    ConnectObjectSettings();
    ConnectExpressSettingsTab();
    ConnectProcessorTable();
    // 35. The program starts with "Viewport 1" alone in the model area.
    viewPortsController->unsavedViewShown = false;
    viewPortsController->onIsoBtnClicked();
    // 36.
    selectedProcessorName.clear();
    selectedGeometryName.clear();
    ui->expressSettingsRename->hide();
    ui->comboBoxSwitch->hide();
    connect(ui->actionCheck_for_updates, &QAction::triggered, this, &QelHomePage::DisplayVersionUpdate);
    // 37.
    PopulateRecentActions(false);
    PopulateRecentActions(true);
    // 38.
    controlKeyDown = false;
    SetModelButtonState(sideBarUi->arrowBtn, false, true);
    projectChanging = false;
    highlightGuard = false;
    // 39.
    SizeInventorySpacer();
    connect(QelStatusBar::GetStatusBar(this), &QelStatusBar::StatusHelp, this, &QelHomePage::ShowStatusBarHelp);
    // 40.
    for (auto &position : insertPosition)
        position[0] = position[1] = position[2] = 0.0;
    pastePositionX = pastePositionY = pastePositionZ = 0.0f;
    for (const char *control : {"freqRange", "bandwidth", "predictionFreq", "predict"}) {
        if (QWidget *widget = PredictionToolBarPart(QLatin1String(control)))
            widget->setEnabled(true);
    }
    connect(this, &QelHomePage::electricalConsumptionConvertToIndividual, predictionToolBar,
            &QelToolBar::EcValuesInHomePgConvertToIndividual);
    connect(loudspeakerInsert, &QelFlownLSInsert::ElectricalConsumptionValueChanged, predictionToolBar,
            &QelToolBar::ECValuesInHomePg);
    connect(ui->actionConvert_to_individual_Loudspeakers, &QAction::triggered, this,
            &QelHomePage::onActionConvertToIndividualLoudspeakersTriggered);
    connect(ui->actionConvert_to_Flown_LoudSpeaker_System, &QAction::triggered, this,
            &QelHomePage::onActionConvertToFlownLoudSpeakerSystemTriggered);
    // 41.
    const QString userData = QelUISettings::GetInstance()->GetUserDataDirectory();
    for (QString *folder : {&lastSaveFolder, &lastOpenFolder, &lastImportGraphicsFolder, &lastExportFolder,
                            &lastImportSKPFolder, &lastPatchListFolder})
        *folder = userData;
    // 42. Back to the resting state: no trim, no tape, the arrow tool.
    OnEscapeKeyPressed();
    // The tool reset put its hint where the warning of a refused default
    // project stood; the warning is what the user must read.
    if (!currentProject)
        ShowDefaultProjectWarning();
    // Releasing the views' highlights on the way brought the Object Settings
    // page forward; the window starts on the model views.
    if (centralTabs && modelViewPage)
        centralTabs->raiseTab(modelViewPage);
    // 43.
    log(QEL_LOG_GENERAL, QStringLiteral("Home Screen GUI Initialization completed"));
    pressureMapPrediction = true;
    // 44.
    ui->actionLoudspeaker_System->setProperty("LoudSpeakerAction", QStringLiteral("   Loudspeaker..."));
    ui->actionMicrophone->setProperty("MicrophoneAction", QStringLiteral("Microphone"));
    // 45.
    ui->viewAllBtn->setStyleSheet(
        QStringLiteral("QPushButton{background:#6a6a6a;border:1px solid #404040;color:#dedede;border-radius:3px;"
                       "font-size:11px;}")
        + QString(36, QLatin1Char(' ')) + QStringLiteral("QPushButton:checked{background:#5a85d6;color:#ffffff;}"));
    // 46.
    SetApplicationMode();
    // 47. Enabled once a suitable selection exists.
    ui->actionConvert_to_individual_Loudspeakers->setEnabled(false);
    ui->actionConvert_to_Flown_LoudSpeaker_System->setEnabled(false);
    ui->actionLoudSpeaker_Report->setEnabled(false);
    // 48.
    MoveSideBarPanels();
    // 49. and 50.
    ConnectToolButtons();
    // 51.
    micIndexChangePending = false;
    autoPredictArmed = false;
    geometryTableGuard = false;
    // 52. The two preview rows wait hidden for a four-view preview; they go
    // into the screenshot dialog when it is made.
    screenShotPreviewUi->widget_row1->hide();
    screenShotPreviewUi->widget_row2->hide();
    screenShotPreviewUi->widget->hide();
    // 53.
    autoPredictTimer = nullptr;
    // 54.
    if (currentProject) {
        if (auto *frequencies = qobject_cast<QComboBox *>(PredictionToolBarPart(QStringLiteral("predictionFreq"))))
            currentProject->setCurrentIndex(frequencies->currentIndex());
    }
    // The layer, View-menu, help, About and tool-window commands.
    ConnectLayerCommands();
    ConnectViewMenu();
    ConnectHelpMenu();
    ConnectToolWindowCommands();
    ConnectLoudspeakerInventory();
    ConnectPredictCommand();
    ConnectSaveCommands();
    ConnectOpenCommands();
    ConnectDrawingImport();
    ConnectExportCommands();
    ConnectScreenshotCommands();
    ConnectCloseCommands();
    ConnectDeleteCommands();
    ConnectInsertCommands();
    ConnectGrouping();
    ConnectUndoCommands();
    ConnectClipboardCommands();
    ConnectRecentCommands();
    ConnectProjectSwitching();
    ConnectProjectPreferencesRows();
    // 55. Without a network nothing is started and nothing is said.
    if (IsConnectedToNetwork())
        UpdateSpeakerDataFiles();
}

QelHomePage::~QelHomePage()
{
    // Nothing may run on the worker threads once the window's parts go.
    StopWorkerThreads();
    // 1.
    if (autoSaveTimer)
        autoSaveTimer->stop();
    // 2. The views go with the canvas manager before the window's children.
    QelStatusBar::DeleteStatusBar();
    QelCanvasManager::DeleteCanvasManager();
    QelSystemObjectManager::DeleteSystemObjectManagerInstance();
    ReleaseProjectsFromWindow(sideBarUi ? sideBarUi->treeWidget : nullptr, layerManagementWindow);
    // 3. The tab forgets the form before the form goes.
    delete expressSettingsTab;
    expressSettingsTab = nullptr;
    delete ui;
    ui = nullptr;
    delete expressSettingsUi;
    expressSettingsUi = nullptr;
    // 4. Owned windows in their order; the ones other parts bring join them.
    delete signalProcessorManagement;
    signalProcessorManagement = nullptr;
    delete traceManagementWindow;
    traceManagementWindow = nullptr;
    delete layerManagementWindow;
    layerManagementWindow = nullptr;
    delete viewManagement;
    viewManagement = nullptr;
    delete aboutDialog;
    aboutDialog = nullptr;
    delete licenceAgreement;
    licenceAgreement = nullptr;
    delete projectProperties;
    projectProperties = nullptr;
    delete welcomePage;
    welcomePage = nullptr;
    delete microphoneInsert;
    microphoneInsert = nullptr;
    delete loudspeakerInsert;
    loudspeakerInsert = nullptr;
    DeleteInsertWindows();
    DeleteAutoSplayDialog();
    delete versionUpdate;
    versionUpdate = nullptr;
    delete screenShotPreview;
    screenShotPreview = nullptr;
    delete systemReport;
    systemReport = nullptr;
    delete propertiesTab;
    propertiesTab = nullptr;
    delete primitiveProperties;
    primitiveProperties = nullptr;
    delete advancedProperties;
    advancedProperties = nullptr;
    // Central pages: each leaves the tabs as it goes, the window first.
    delete measurementViewer;
    measurementViewer = nullptr;
    delete processorSettings;
    processorSettings = nullptr;
    delete processorSettingsPage;
    processorSettingsPage = nullptr;
    // The page's layout may hold them; they leave it as they go.
    delete microphoneSettings;
    microphoneSettings = nullptr;
    delete groupedLSSettings;
    groupedLSSettings = nullptr;
    delete groupedMicSettings;
    groupedMicSettings = nullptr;
    delete nPointSourceSettings;
    nPointSourceSettings = nullptr;
    delete individualSettings;
    individualSettings = nullptr;
    delete kolSettings;
    kolSettings = nullptr;
    delete flownSettings;
    flownSettings = nullptr;
    delete groundStackedSettings;
    groundStackedSettings = nullptr;
    delete pointSourceSettings;
    pointSourceSettings = nullptr;
    delete gradientSettings;
    gradientSettings = nullptr;
    for (QelSettingsPanelRow &row : settingsPanels)
        row = QelSettingsPanelRow();
    delete autoSaveTimer;
    autoSaveTimer = nullptr;
    delete importGraphicsDialog;
    importGraphicsDialog = nullptr;
    delete importKeldXTDialog;
    importKeldXTDialog = nullptr;
    delete arrayToolDialog;
    arrayToolDialog = nullptr;
    delete primitivesController;
    primitivesController = nullptr;
    delete viewPortsController;
    viewPortsController = nullptr;
    delete predictionToolBar;
    predictionToolBar = nullptr;
    // The tools controller reads the modifiers controller; neither owns
    // anything the window deletes.
    delete toolsController;
    toolsController = nullptr;
    delete modifiersController;
    modifiersController = nullptr;
    // Not in the destructor's list but made here without parent.
    delete groundPlanePrediction;
    groundPlanePrediction = nullptr;
    delete selectedProperties;
    selectedProperties = nullptr;
    delete sideBarUi;
    sideBarUi = nullptr;
    delete screenShotPreviewUi;
    screenShotPreviewUi = nullptr;
    // 5.
    QelVTKOutputWindow::DeleteVTKErrorInstance();
    QelCalculation::DeleteCalculationInstance();
    QelVenueLimiter::DeleteLimiterInstance();
    QelRename::DeleteRenameInstance();
    renamePopup = nullptr;
    QelObjectPropertiesMapper::DeleteSharedInstance();
    // 6. and 7. Only the program's private per-user folders are removed.
    const QString projects = projectsTempFolder();
    if (!projects.isEmpty())
        QDir(projects).removeRecursively();
    QelUISettings::GetInstance()->RemoveAppTempDirectory();
}

void QelHomePage::TweakUi()
{
    ui->InventoryExpressTab->setCurrentWidget(ui->tab);
}
