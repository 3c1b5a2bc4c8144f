// Steps of the main window's constructor that need room of their own: the
// forms, the windows it owns, the default project, and the set-up of the
// layer tree, the side panels, the inventory tables and the export menu.
#include "MainWindow/QelHomePage.h"

#include "Application/QelLogWriter.h"
#include "DataManager/Window/QelScreenShotPreview.h"
#include "Dialogs/QelAboutKELD3D.h"
#include "Dialogs/QelLicenseAgreement.h"
#include "Dialogs/QelProjectProperties.h"
#include "Dialogs/QelMicrophoneInsert.h"
#include "Dialogs/QelProjectPreferences.h"
#include "Dialogs/QelRename.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Import/Window/QelImportGraphics.h"
#include "Import/Window/QelImportKeldXT.h"
#include "Interfaces/QelArrayRectangle.h"
#include "Dialogs/QelLayerManagement.h"
#include "Layers/QelTreeWidget.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelDetachableTabWidget.h"
#include "MainWindow/QelGroundPlanePrediction.h"
#include "MainWindow/QelInventoryBoxes.h"
#include "MainWindow/QelHomePageModifiers.h"
#include "MainWindow/QelHomePageTools.h"
#include "MainWindow/QelStatusBar.h"
#include "MainWindow/QelTableWidgetItemDelegate.h"
#include "MainWindow/QelVersionUpdate.h"
#include "Panels/QelFlownLSObjectSettings.h"
#include "Panels/QelGroupedLSObjectSettings.h"
#include "Panels/QelGroupedMicObjectSettings.h"
#include "Panels/QelIndividualLSObjectSettings.h"
#include "Panels/QelGroundStackedLSObjectSettings.h"
#include "Panels/QelGradientLSObjectSettings.h"
#include "Panels/QelPointSourceLSObjectSettings.h"
#include "Panels/QelKOLLSObjectSettings.h"
#include "Panels/QelNPointSourceLSObjectSettings.h"
#include "Panels/QelMicrophoneObjectSettings.h"
#include "Panels/QelPropertiesTab.h"
#include "Panels/QelToolBar.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Viewer/Window/QelMeasurementViewer.h"
#include "ui_QelExpressSettings.h"
#include "ui_QelHomePage.h"
#include "ui_QelHomePageSideBarWidget.h"
#include "ui_QelScreenShotPreviewMultiple.h"

#include <QActionGroup>
#include <QHeaderView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

void QelHomePage::SetUpForms()
{
    expressSettingsUi = new Ui_QelExpressSettings;
    // Each set-up installs what it builds on the window; the express-settings
    // and side-bar forms' central widgets are replaced by the next ones and
    // go at the next turn of the loop, so every widget of theirs that the
    // program uses moves into the main form before the constructor ends.
    expressSettingsUi->setupUi(this);
    sideBarUi->setupUi(this);
    // The preview form's outer box cannot become the window's layout (a main
    // window has its own, and Qt warns of the second one), so the form is
    // built on a holder; only the rows it holds are used, and they move to
    // the window. The outer box goes with the holder.
    {
        QWidget holder;
        screenShotPreviewUi->setupUi(&holder);
        screenShotPreviewUi->widget->setParent(this);
        screenShotPreviewUi->horizontalLayout_3 = nullptr;
    }
    ui->setupUi(this);
    // The form holds the window and its work area at a laptop screen's full
    // size, which leaves no room for a task bar or a title bar: the least
    // size is what the panels' own least sizes add up to.
    setMinimumSize(0, 0);
    ui->centralwidget->setMinimumHeight(0);
    QSizePolicy workArea = ui->centralwidget->sizePolicy();
    workArea.setVerticalPolicy(QSizePolicy::Preferred);
    ui->centralwidget->setSizePolicy(workArea);
}

void QelHomePage::CreateOwnedWindows()
{
    // The first caller of the canvas manager decides the parent of its seven
    // views, and the properties tab below reaches the manager in its own
    // construction: the views must be the main window's.
    QelCanvasManager::GetCanvasManager(this);
    CreateInsertWindows();
    groundPlanePrediction = new QelGroundPlanePrediction;
    CreateSystemReport();
    // The project settings dialog is made when first asked for.
    ConnectProjectPreferences();
    renamePopup = QelRename::GetRenameInstance();
    predictionToolBar = new QelToolBar;
    CreateProcessorSettingsWindow();
    CreateResponseViewer();
    layerManagementWindow = new QelLayerManagement;
    // The import options are made when first asked for.
    primitiveProperties = new QelPrimitiveProperties;
    propertiesTab = new QelPropertiesTab;
    // The screenshot dialog is made when an export first shows it.
    // The data-update window is made when first asked for.
    CreateAutoSplayDialog();
    // The project-properties form, the licence agreement and the About box
    // are made when first shown.
    ConnectProjectProperties();
    microphoneSettings = new QelMicrophoneObjectSettings;
    groupedLSSettings = new QelGroupedLSObjectSettings;
    groupedMicSettings = new QelGroupedMicObjectSettings;
    nPointSourceSettings = new QelNPointSourceLSObjectSettings;
    individualSettings = new QelIndividualLSObjectSettings;
    kolSettings = new QelKOLLSObjectSettings;
    flownSettings = new QelFlownLSObjectSettings;
    groundStackedSettings = new QelGroundStackedLSObjectSettings;
    pointSourceSettings = new QelPointSourceLSObjectSettings;
    gradientSettings = new QelGradientLSObjectSettings;
    // The Insert Microphone window is made when first opened.
}

void QelHomePage::ConnectProjectProperties()
{
    connect(ui->actionProject_Properties, &QAction::triggered, this, &QelHomePage::onActionProjectPropertiesTriggered);
}

QelProjectProperties *QelHomePage::ProjectPropertiesDialog()
{
    if (projectProperties)
        return projectProperties;
    projectProperties = new QelProjectProperties;
    connect(projectProperties, &QelProjectProperties::okButtonClicked, this, &QelHomePage::OnProjectPreferencesChanged);
    connect(projectProperties, &QelProjectProperties::createNewProj, this, &QelHomePage::CreateNewProject);
    connect(projectProperties, &QelProjectProperties::closeButtonClicked, this,
            &QelHomePage::ProjPropertiesCloseButtonClicked);
    connect(projectProperties, &QelProjectProperties::onDisableEditMenuTabs, this, &QelHomePage::DisableEditMenuTabs);
    return projectProperties;
}

void QelHomePage::onActionProjectPropertiesTriggered()
{
    QelLogWriter *log = QelLogWriter::GetWriter();
    log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Project Properties triggered... Method "
                                                "QelHomePage::onActionProjectPropertiesTriggered Start"));
    // The form edits the open project's record: it names no new project.
    QelProjectProperties *form = ProjectPropertiesDialog();
    form->SetNewProjectFlag(false);
    form->show();
    log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Project Properties triggered... Method "
                                                "QelHomePage::onActionProjectPropertiesTriggered End"));
}

QelArrayRectangle *QelHomePage::ArrayToolDialog()
{
    if (!arrayToolDialog)
        arrayToolDialog = new QelArrayRectangle;
    return arrayToolDialog;
}

void QelHomePage::CreateModifierAndToolControllers()
{
    modifiersController = new QelHomePageModifiers(sideBarUi, propertiesTab);
    // The Array dialog is made when the command first opens it.
    toolsController = new QelHomePageTools(sideBarUi, propertiesTab, nullptr, modifiersController);
    toolsController->SetArrayDialogSource([this] { return ArrayToolDialog(); });
    // The Modifiers menu does what the side bar's modifier buttons do.
    const QList<QPair<QAction *, void (QelHomePageModifiers::*)()>> menu{
        {ui->actionUnion, &QelHomePageModifiers::onUnionBtnClicked},
        {ui->actionSubtract, &QelHomePageModifiers::onSubtractBtnClicked},
        {ui->actionIntersect, &QelHomePageModifiers::onIntersectBtnClicked},
        {ui->actionExtrude, &QelHomePageModifiers::onExtrudeBtnClicked},
        {ui->actionOffset, &QelHomePageModifiers::onOffsetBtnClicked},
        {ui->actionTrim, &QelHomePageModifiers::onTrimBtnClicked}};
    for (const auto &entry : menu)
        connect(entry.first, &QAction::triggered, modifiersController, entry.second);
}

void QelHomePage::CreateDefaultProject()
{
    currentProject = nullptr;
    const int created = QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    if (created == QelProjectManager::PROJECT_CREATED) {
        UpdateCurrentProject(false);
        if (currentProject)
            currentProject->CreateDefaultLayer();
    } else {
        ShowDefaultProjectWarning();
    }
}

void QelHomePage::ShowDefaultProjectWarning()
{
    QelStatusBar::GetStatusBar(this)->SetStatusMessage(QStringLiteral("WARNING: Failed to create default project."),
                                                       false);
}

void QelHomePage::ApplyWorkspaceModeToMenus()
{
    if (currentProject && currentProject->projectSettings)
        ShowModeMenuEntries(currentProject->projectSettings->applicationMode);
}

void QelHomePage::ConfigureLayerTree()
{
    QelTreeWidget *tree = sideBarUi->treeWidget;
    tree->setColumnWidth(0, 76);
    tree->setColumnWidth(3, 34);
    tree->setColumnWidth(1, 34);
    tree->setColumnWidth(2, 22);
    tree->resizeColumnToContents(3);
    tree->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    tree->header()->setMinimumSectionSize(22);
}

void QelHomePage::BuildPropertiesSidePanel()
{
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    // Only the rotate and scale groups show in the side bar.
    const char *const names[] = {"extrudeWidget", "offsetWidget", "propertiesWidget",
                                 "freeDrawWidget", "RotateWidget", "ScaleWidget"};
    int index = 0;
    for (const char *name : names) {
        QWidget *group = propertiesTab->findChild<QWidget *>(QLatin1String(name));
        if (!group)
            continue;
        layout->addWidget(group);
        if (index++ < 4)
            group->hide();
    }
    sideBarUi->propertiesWidget->setLayout(layout);
}

void QelHomePage::CreateAutoSaveTimer()
{
    autoSaveRotations.clear();
    // The save commands start it.
    autoSaveTimer = new QTimer(this);
    autoSaveTimer->setObjectName(QStringLiteral("autoSaveTimer"));
    autoSaveTimer->setInterval(AutoSaveIntervalMs);
    connect(autoSaveTimer, &QTimer::timeout, this, &QelHomePage::AutoSaveTask);
}

void QelHomePage::ConfigureInventoryTables()
{
    const auto fixedColumns = [](QTableWidget *table, const QList<int> &widths) {
        for (int section = 0; section < widths.size(); ++section) {
            table->horizontalHeader()->setSectionResizeMode(section, QHeaderView::Fixed);
            table->setColumnWidth(section, widths[section]);
        }
        table->horizontalHeader()->setDefaultAlignment(Qt::AlignVCenter);
    };
    const auto delegateFor = [this](QTableWidget *table) {
        // The delegate's filter answers for the table; its Qt parent keeps it
        // no longer than the table.
        table->setItemDelegate(new QelTableWidgetItemDelegate(this, table));
    };
    QTableWidget *microphones = ui->microPhonesTableWidget;
    delegateFor(microphones);
    microphones->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    microphones->verticalHeader()->setDefaultSectionSize(30);
    microphones->setSelectionMode(QAbstractItemView::SingleSelection);

    QTableWidget *processors = ui->SignalProcessorTable;
    fixedColumns(processors, {106, 105});
    processors->setSelectionMode(QAbstractItemView::SingleSelection);
    processors->setSelectionBehavior(QAbstractItemView::SelectRows);

    QTableWidget *geometry = ui->GeometryTable;
    fixedColumns(geometry, {70, 70, 71});
    geometry->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    geometry->verticalHeader()->setDefaultSectionSize(30);
    geometry->setSelectionMode(QAbstractItemView::SingleSelection);
    geometry->setSelectionBehavior(QAbstractItemView::SelectRows);
    geometry->setSortingEnabled(false);
    // The Prediction and Through columns draw and take their boxes.
    new QelInventoryBoxDelegate(geometry, {1, 2});

    QTableWidget *loudspeakers = ui->LoudSpeakerTable;
    delegateFor(loudspeakers);
    fixedColumns(loudspeakers, {106, 105});
    loudspeakers->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    loudspeakers->verticalHeader()->setDefaultSectionSize(55);
    loudspeakers->setSelectionMode(QAbstractItemView::SingleSelection);
}

void QelHomePage::InstallEventFilters()
{
    const QList<QWidget *> watched{sideBarUi->viewportWidget,
                                   sideBarUi->toolsWidget,
                                   sideBarUi->propertiesWidget,
                                   sideBarUi->primitivesWidget,
                                   sideBarUi->modifiersWidget,
                                   sideBarUi->treeWidget,
                                   PredictionToolBarPart(QStringLiteral("toolBarWidget_2")),
                                   ui->tab,
                                   ui->tab_2,
                                   measurementViewer,
                                   objectSettingsPage,
                                   modelViewPage,
                                   ui->LoudSpeakerTable,
                                   ui->SignalProcessorTable,
                                   ui->GeometryTable,
                                   ui->microPhonesTableWidget,
                                   ui->viewAllBtn,
                                   ui->geometryBtn,
                                   ui->signalBtn,
                                   ui->loudspeakerBtn,
                                   ui->micBtn,
                                   ui->invWidget,
                                   ui->GeometryGroup,
                                   ui->LoudspeakerGroup,
                                   ui->MicrophoneGroup,
                                   ui->SignalProcessorGroup,
                                   ui->geo_widget,
                                   ui->signal_widget,
                                   ui->loud_widget,
                                   ui->mic_widget};
    for (QWidget *widget : watched) {
        if (widget)
            widget->installEventFilter(this);
    }
}

void QelHomePage::CreateExportActionGroups()
{
    auto *paper = new QActionGroup(this);
    paper->setObjectName(QStringLiteral("exportPaperGroup"));
    paper->setExclusive(true);
    paper->addAction(ui->actionUS_Letter);
    paper->addAction(ui->actionDIN_A4);
    auto *orientation = new QActionGroup(this);
    orientation->setObjectName(QStringLiteral("exportOrientationGroup"));
    orientation->setExclusive(true);
    orientation->addAction(ui->actionPortrait);
    orientation->addAction(ui->actionLandscape);
}

void QelHomePage::SizeInventorySpacer()
{
    const bool allCollapsed = ui->geo_widget->isHidden() && ui->signal_widget->isHidden()
                              && ui->loud_widget->isHidden() && ui->mic_widget->isHidden();
    if (allCollapsed)
        ui->inventorySpacer->changeSize(20, 40, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
    else
        ui->inventorySpacer->changeSize(20, 40, QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (QLayout *owner = ui->tab->layout())
        owner->invalidate();
}

void QelHomePage::MoveSideBarPanels()
{
    ui->propLayerWidget->setAutoHide(false);
    const QList<QPair<QWidget *, QString>> titled{{sideBarUi->primitivesWidget, QStringLiteral("Primitives")},
                                                  {sideBarUi->modifiersWidget, QStringLiteral("Modifiers")},
                                                  {sideBarUi->toolsWidget, QStringLiteral("Tools")},
                                                  {sideBarUi->propertiesWidget, QStringLiteral("Properties")},
                                                  {sideBarUi->layersWidget, QStringLiteral("Layers")},
                                                  {sideBarUi->viewportWidget, QStringLiteral("Viewport")}};
    for (const auto &page : titled)
        page.first->setWindowTitle(page.second);
    ui->PrimModWidget->addWidget(sideBarUi->primitivesWidget);
    ui->PrimModWidget->addWidget(sideBarUi->modifiersWidget);
    ui->toolsWidget->addWidget(sideBarUi->toolsWidget);
    ui->propLayerWidget->addWidget(sideBarUi->propertiesWidget);
    ui->propLayerWidget->addWidget(sideBarUi->layersWidget);
    ui->ViewPortsWidget->addWidget(sideBarUi->viewportWidget);
}

QWidget *QelHomePage::PredictionToolBarPart(const QString &name) const
{
    // From the toolbar step on, the toolbar's strip lives in the main toolbar.
    if (QWidget *part = predictionToolBar->findChild<QWidget *>(name))
        return part;
    return ui->mainToolBar->findChild<QWidget *>(name);
}

void QelHomePage::ApplyWidthRule()
{
    if (screenWidth == 1280)
        setMinimumWidth(1280);
    else
        setMaximumWidth(QWIDGETSIZE_MAX);
}
