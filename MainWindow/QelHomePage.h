// The main window, the application's one. Built once by main with no parent
// and shown maximised; it lives until the process ends. Its constructor builds
// the whole frame in a fixed order (later steps rely on objects and values of
// earlier ones): the four designer forms set up on the window itself, the
// panels and windows it owns, the central pages, the default project and the
// wiring to the rest of the user interface. Panels and services never hold a
// pointer to it: they emit signals that the constructor connects here. The
// orderly exit (closing the window) saves the settings, closes the log and
// ends the event loop; the destructor releases what the window owns and
// removes the private temporary folders.
#pragma once

#include "Dialogs/QelRename.h"
#include "Graphics/QelObjectTypes.h"
#include "Graphics/QelModifier.h"
#include "Graphics/QelViewTypes.h"
#include "Interfaces/QelScreenShotTypes.h"
#include "MainWindow/QelSettingsPanelRow.h"
#include "Network/QelControlPointKinds.h"
#include "Systems/QelInventoriesBase.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QtCore/qcontainerfwd.h>
#include <QStringList>

#include <map>
#include <functional>
#include <memory>
#include <vector>

#include <string>

class QAction;
class QCursor;
class QKeyEvent;
class QStringList;
class QVector3D;
class QColor;
class QImage;
class QDateTime;
class QMenu;
class QTreeWidgetItem;
class QProgressDialog;
class QPushButton;
class QThread;
class QTimer;
class QVBoxLayout;
class QMouseEvent;
class QResizeEvent;
class QPoint;
class QModelIndex;
class QTableWidget;
class QTableWidgetItem;
class QTreeWidgetItem;
class QelActor;
class QelExpressSwitchBatch;
class QelAboutKELD3D;
class QelLicenseAgreement;
class QelProjectProperties;
class QelWelcomePage;
class QelMicrophoneInsert;
class QelFlownLSInsert;
class QelProcessorInsert;
class QelGeometryInsert;
class QelMultilevelVisualAidInsert;
class QelAdvancedProperties;
class QelAutoSplay;
class QelArrayRectangle;
class QelDetachableTabWidget;
class QelGroundPlanePrediction;
class QelLoudspeakerSystemReport;
class QelHomePagePrimitives;
class QelHomePageViewPorts;
class QelImportGraphics;
class QelImportKeldXT;
class QelLayer;
class QelMicrophone;
class QelLayerManagement;
class QelTraceManagement;
class QelSignalProcessorManagement;
class QelObject;
class QelPredictionWorkerThread;
class QelPrimitiveProperties;
class QelProject;
class QelProjectPreferences;
class QelPropertiesTab;
class QelSystemLoudSpeakerElement;
class QelRename;
class QelScreenShotPreview;
struct LSIntersectionData;
class QelSystemLoudSpeakerArray;
class QelToolBar;
class QelVersionUpdate;
class QelViewManagement;
class QelViewport;
class vtkPoints;
class Ui_QelExpressSettings;
class Ui_QelHomePage;
class Ui_QelHomePageSideBarWidget;
class Ui_QelScreenShotPreviewMultiple;

class QelHomePage : public QMainWindow
{
    Q_OBJECT

    // ---- Types and constants the declarations below use
public:
    // Ten minutes between backups.
    static constexpr int AutoSaveIntervalMs = 600000;
    // The backups a project wrote in this run through each of its three
    // slots, and the slot the next one uses; keyed by the project's identity
    // (projectId), so that one project's rotation never deletes another's
    // backups, nor those of earlier runs.
    struct AutoSaveRotation {
        int nextSlot = 0;
        QString files[3];
    };
    // How the user answered the question about one project's unsaved changes.
    enum class SaveChangesAnswer { Save, Discard, Cancel };

    // ---- Construction and destruction (QelHomePage.cpp)
public:
    explicit QelHomePage(QWidget *parent = nullptr);
    ~QelHomePage() override;
public slots:
    // Makes the inventory the current page of the right-hand tabs.
    void TweakUi();

    // ---- Steps of the constructor that need their own room (QelHomePageConstruction.cpp)
public:
    // The spacer below the inventory groups takes the free height only while
    // all four groups are collapsed.
    void SizeInventorySpacer();
    QelProjectProperties *ProjectPropertiesDialog();
    QelArrayRectangle *ArrayToolDialog();
public slots:
    // File > "Project Properties...": the project-properties form on the open
    // project's record.
    void onActionProjectPropertiesTriggered();
private:
    // Steps of the constructor that need their own room.
    void SetUpForms();
    void CreateOwnedWindows();
    void CreateDefaultProject();
    void ApplyWorkspaceModeToMenus();
    void ConfigureLayerTree();
    void BuildPropertiesSidePanel();
    void CreateAutoSaveTimer();
    void ConfigureInventoryTables();
    void InstallEventFilters();
    void CreateExportActionGroups();
    void MoveSideBarPanels();
    void ApplyWidthRule();
    // A control of the prediction toolbar by object name, wherever its strip is.
    QWidget *PredictionToolBarPart(const QString &name) const;
    // Makes the modifiers and tools controllers on the side-bar form and the
    // properties tab, and hands the Modifiers menu to the first.
    void CreateModifierAndToolControllers();
public:
    // "WARNING: Failed to create default project." on the status bar's left.
    void ShowDefaultProjectWarning();
    // The project-properties form's signals, at its creation.
    void ConnectProjectProperties();

    // ---- Inventory sections, column widths and rows following their layers (QelHomePageInventory.cpp)
public slots:
    // A section's header button checked means collapsed; the spacer below the
    // sections follows.
    void onGeoPBToggled(bool collapsed);
    void onSignalPBToggled(bool collapsed);
    void onLoudspeakerPBToggled(bool collapsed);
    void onMicrophonePBToggled(bool collapsed);
    // Checked: all four sections open and no filter button marked;
    // unchecked: all four collapsed.
    void onViewAllBtnToggled(bool checked);
    // Show only the button's section and mark the button.
    void onGeometryBtnClicked();
    void onSignalBtnClicked();
    void onLoudspeakerBtnClicked();
    void onMicBtnClicked();
    // Narrow column widths while the rows overflow the table (a scroll bar
    // takes room), the normal ones otherwise.
    void geometryTableResize();
    void processorTableResize();
    void loudspeakerTableResize();
    void microphoneTableResize();
    // The rows of a layer's objects follow its visibility, and their names
    // (and selector entries) its lock.
    void ToggleItemVisibiltyInInventory(const QString &layerName);
    void ToggleItemSelectionInInventory(const QString &layerName);

    // ---- The inventory's and the areas' context menus (QelHomePageInventoryMenus.cpp)
public:
    // Control in the inventory tables and the areas' context menus; never
    // consumes an event.
    bool eventFilter(QObject *watched, QEvent *event) override;
private:
    // The connections that end in the inventory's slots.
    void ConnectInventory();
    // A right press on an area that has a context menu (help page and
    // entries by area); the menu and its action group go when it closes.
    void ShowAreaMenu(QObject *area, const QPoint &globalPosition);

    // ---- The loudspeaker table (QelHomePageLoudspeakerTable.cpp)
public slots:
    void onLoudSpeakerTableClicked(const QModelIndex &index);
    void OnLoudspeakerTableItemActivated();
    // Selects the processor of that name wherever processors are shown; the
    // index is not read.
    void ChangeSelectedProcessor(const QString &name, int index);
    // After deletions and layer toggles: picks again in the views every row
    // still selected in the table. True when one was picked in single
    // selection.
    bool SelectPreviousLSTableItems();
    // The same for the microphone table.
    bool SelectPreviousMicTableItems();
private:
    // Every row selected in the table (the loudspeaker or the microphone
    // table) whose scene object exists is picked again; true when one was
    // picked while the table was in single selection.
    bool PickSelectedRowsAgain(QTableWidget *table, bool loudspeakers);
    // The selection modes a click in the geometry, loudspeaker or
    // microphone table sets: with Control those three in multi-selection
    // and the processor table single; without, the other two cleared and all
    // three single.
    void SetClickSelectionModes(QTableWidget *clicked);
    // One highlighted item brings the Object Settings page forward; none or
    // several hide the settings panels.
    void ShowSettingsOfOneHighlighted();

    // ---- One selection across the views, the tables and the selector (QelHomePageSelection.cpp)
public slots:
    // Carries a choice made in a table or by a command to the other places: the
    // object's row, a column array's built-in processor, the selector and, with
    // pick, the project's selection (added to it, or alone). The flags say
    // where the name is looked up: loudspeaker first, then microphone, then
    // geometry. Does nothing while a call is under way.
    void HighlightSystemObject(const QString &name, bool loudspeaker, bool microphone, bool addToSelection,
                               bool pick, bool geometry);
    // The views' selection back into the tables, with their signals blocked;
    // the tables' activation handlers then set up panels and actions.
    void OnObjectsHighlighted();
private:
    // The connections that end in the selection's and selector's slots.
    void ConnectSelection();

    // ---- The express-settings selector (QelHomePageSelector.cpp)
public slots:
    // Entry i of the selector and of the project's inventory recorder describe
    // the same item, known by its name and kind together.
    void AddInventorytoExpressSettings(const QString &invName, QEL_INVENTORY_TYPE inventoryType);
    void DeleteInventoryInExpressSettings(const QString &invName, QEL_INVENTORY_TYPE inventoryType);
    // Whether an entry added or deleted now is the user's change, not a
    // project leaving the window or being listed by LoadInventory: only a
    // user's change of a processor or microphone reaches the response
    // viewer's choices and clears its live result.
    bool InventoryChangedByUser() const;
    // Refused when any entry already shows the new name.
    void RenameInventoryInExpressSettings(const QString &newInvName, const QString &oldInvName,
                                          QEL_INVENTORY_TYPE inventoryType);
    // Shows the page of the quick-edit form that fits the entry.
    void onComboBoxSwitchCurrentIndexChanged(int index);
    // What the handler does for an entry of that kind and name (kind -1:
    // no entry, every page hidden), without reading the selector.
    void SwitchExpressSettingsTo(int kind, const QString &name);
    // A switch batch over the selector (QelExpressSwitchBatch) tells an
    // entry's kind by this: the kind the project's inventory recorder holds
    // at the entry's index, -1 without a recorder.
    std::function<int(int)> ExpressEntryKinds(const QelProject *project) const;
    // The user's choice: carried into the tables and the views; the index
    // is not read, the selector's current entry counts.
    void onComboBoxSwitchActivated(int index);
    void onExpressSettingsRenameClicked();

    // ---- The N-point-source panel (QelHomePageNPointSourcePanel.cpp)
public:
    // The row and connections of the N-point-source panel.
    void FillNPointSourcePanelRow();
    void ConnectNPointSourcePanel();

    // ---- The loudspeaker panels' processor lists, read-outs and beam lines (QelHomePageSinglePanel.cpp)
public slots:
    // The column panel's centre-line switch reaches the processor window's beam
    // preview, once the window is part of the program.
    void OnBeamLinePreviewUpdate(bool visible);
    // After a processor was added or renamed: the insert window and every panel.
    void UpdateProcessorListInObjSet();
    // After a processor was deleted.
    void DeleteFromProcessorListInObjSet();
    // An output of a processor got a new label: the cabinets using the old
    // label of that processor follow, then the panels' output lists.
    void UpdateProcessorListInLS(QString oldLabel, QString newLabel);
    // The mains voltage changed: the read-out of every visible panel.
    void UpdateLsOnEcIndexChanged();
public:
    // The rows and connections of the single-loudspeaker and column panels.
    void FillSinglePanelRows();
    void ConnectSinglePanels();

    // ---- The flown panel (QelHomePageFlownPanel.cpp)
public:
    // The row and connections of the flown-array panel.
    void FillFlownPanelRow();
    void ConnectFlownPanel();
    // A model view's request for the rigging report: with exactly one
    // loudspeaker-table item selected and that system flown, the flown panel
    // exports it; anything else is ignored without a message.
    Q_SLOT void ExportRiggingReportData();

    // ---- The express-settings tab (QelHomePageExpressSettings.cpp)
public slots:
    // An output was muted or unmuted in the processor window or the express
    // settings: the Predict button is judged again.
    void clearProcessorTracesOnMuteClicked(bool muted, int output, QEL_CHANNEL_SETTINGS setting);
public:
    // The express-settings tab: made over its form by the constructor, its
    // connections, and the fill of the page the selector shows for the entry
    // (kind and name).
    void CreateExpressSettingsTab();
    void ConnectExpressSettingsTab();
    void FillExpressSettingsPage(QEL_INVENTORY_TYPE kind, const QString &name);

    // ---- Layout steps of the constructor (QelHomePageLayout.cpp)
public:
    void AddCentreDockTabs();
    void AddRightDocks();
    void LoadExpressSettingTab();
    void LoadInventoryTables();
    void CreateStatusBar();

    // ---- The legend's placement (QelHomePageLegend.cpp)
public:
    // Attaches the legend placement to every change of size of model view 0's
    // render window, once for the window's life; true when it is attached. The
    // first resize of the window calls it.
    bool AttachWindowModifiedCallback();

    // ---- Background meshing of listening surfaces (QelHomePageMeshing.cpp)
public slots:
    // Queues one object, starting a background run when none goes on. While a
    // prediction computes no run starts: the object joins the run's own queue,
    // which comes back to background meshing when the run ends.
    void CreateMesh(QelObject *object);
    void AddObjectToMeshList(QelObject *object);
    void RemoveObjectFromMeshList(QelObject *object);
    // Queues every listening-surface object again (drawing layers skipped,
    // loudspeakers and microphones never).
    void UpdateMeshDensity();
    // The background run's thread has finished: the thread goes and a
    // prediction waiting for the surfaces is released (never at shut-down).
    void MeshThreadDelete();
private:
    // The window goes: a background run is aborted and its thread waited
    // for, a prediction run stopped; nothing is left running on the threads.
    void StopWorkerThreads();

    // ---- A prediction run seen from the window (QelHomePagePredictionRun.cpp)
public:
    // The toolbar's minimum, maximum and difference read-outs of a map's
    // extremes: floor of the minimum, ceiling of the maximum, and the
    // difference of those two as a whole number.
    static QStringList ToolBarSplTexts(double minimum, double maximum);
public slots:
    // The worker's signals arrive queued, in the order it sent them: Started,
    // Progress, at most one ErrorMessage, then Finished (ProgressFinished, then
    // WorkerThreadDelete). ProgressStarted runs the progress dialog modally, so
    // the later slots of the run execute inside its loop.
    void ProgressStarted();
    void UpdateProgressDialog(double percent, QString text);
    void PredictionCanceled();
    void DisplayError(QString text);
    void ProgressFinished();
    // Deletes the run's worker once its thread has let go of it, and hands
    // the surfaces still waiting for a mesh back to background meshing.
    void WorkerThreadDelete();
    // The pressure map's display settings changed in the project settings.
    void ApplySPLSettings(const bool &typeChange, const bool &valueChange, const bool &resChange);
    // The SPL range of the active project's last map into the toolbar, or
    // zeros when show is false.
    void updateToolBarSplValues(bool show);
    // A microphone was chosen in the microphone table, the express settings
    // or the response viewer.
    void predictOnMicIndexChanged();
private:
    // The toolbar's Clear button shown (with its 6 by 20 spacer in front) or
    // hidden (the spacer shrunk to nothing).
    void ShowToolBarClearButton(bool shown);

    // ---- Projects: a new one, and the window adopting the active one (QelHomePageProject.cpp)
public slots:
    // A new project beside the ones open; when the manager refuses one the
    // window stays on the old project as it was.
    void CreateNewProject();
    void OnProjectPreferencesChanged(bool newProject);
    // Binds the window, the layer tree and windows, and the canvas manager to
    // the manager's active project; resetLayerTree detaches the tree first.
    void UpdateCurrentProject(const bool &resetLayerTree);
    void OnWelcomeNewProjectClicked();
    void UpdateShowWelcomePageValue(bool show);
    void ExitApplication();
    void DisableEditMenuTabs();
    // The project-properties form closed at the start of work: with one
    // project open the welcome page comes back.
    void ProjPropertiesCloseButtonClicked();
public:
    // The outgoing project's drawing and pressure map leave the views before
    // another project is adopted.
    void ClearOutgoingProjectFromViews(QelProject *outgoing);

    // ---- Inventory, menu and prediction-display slots (QelHomePageSlots.cpp)
public:
    // The views' "clear all inventory selections": the loudspeaker,
    // microphone and geometry tables lose their selection (their signals
    // blocked) and go back to single selection. A plain member, not a slot:
    // the forms' by-name wiring would look for a widget of that name.
    void on_clearAllInventorySelection();
public slots:
    void HidePropertiesWidget();
    // A loudspeaker system or microphone left the project by an undo or redo
    // step: every settings panel lets go of the object it shows, as a
    // deletion makes them do.
    void ClearLoudSpeakerArray();
    // begin true opens one undoable transform of the named object, false closes it.
    void RecordSystemObjectTransform(const QString &objectName, bool begin);
    // With the rotate tool, the properties tab's sliders show the system's
    // roll, tilt and toe in whole degrees.
    void OnloudSpeakerPropertiesChanged(QelSystemLoudSpeakerArray *system);
    QelPropertiesTab *getPrimitiveProperties();
    void ClearPredictionOnProjectSettingChanges();
    void UpdateContrastMode();
    void OnClearSplValues();
    void onNoiseComboBoxCurrentIndexChanged(QString noiseType);
    void onGenLevelValueChanged(float level);
    // Enables or disables the project-dependent menus and actions together.
    void EnableMenus(bool enable);
    void OnGeometryAddedFromUI(std::vector<float> &points);
    // The response viewer chose a microphone by name; ignored unless the
    // microphone table lists the name exactly once.
    void micIndexChanged(QString name);
    void onUndoRedoGeometryRefresh(QString objectName);
    // In-place renaming of a layer of the layer tree; the default layer,
    // drawing layers and drawing sublayers are not renamed.
    void onTreeWidgetItemDoubleClicked(QTreeWidgetItem *item, int column);
    // A gain changed: one pending automatic prediction, retried every second.
    void autoPredictOnGain();
private:
    // The connections that end in the run, meshing and display slots.
    void ConnectPredictionDisplay();

    // ---- Processor outputs (QelHomePageProcessorOutputs.cpp)
public slots:
    // A processor's settings changed: the views' pressure map goes when the
    // processor feeds a loudspeaker; never while a prediction runs, nothing
    // without a project.
    void ClearModelViewPressureMap(const QString &processorName);
    // The processor page's menu at the event's position: "Insert Processor"
    // (the Insert > Signal Processor command) and "Help".
    void InsertProcessorMenu(QMouseEvent *event);
    // A processor's outputs changed (a mute, a setting): the Predict button is
    // judged again from whether the project can be predicted as it stands.
    void checkPredictButtonStatus();

    // ---- The processor settings window (QelHomePageProcessorWindow.cpp)
public:
    // The window, made and wired to the main window, its express-settings
    // tab and the column panel on the first call.
    class QelProcessorSettings *ProcessorSettingsWindow();
    void CreateProcessorSettingsWindow();
    void ConnectProcessorSettingsWindow();
    // The window's connections with the express-settings tab and the column
    // panel, made by whichever of them comes last; nothing without the window.
    void ConnectProcessorSettingsPartners();
    // Rows 184 and 185: the insert window's and the gradient panel's steering
    // requests. They change the processors' records, so they must not be lost
    // while the window is not made: until then they reach
    // ForwardSteeringRequest, which makes the window and hands the request
    // on; once it exists they go to it directly.
    void ConnectSteeringRequests();
    void ForwardSteeringRequest(bool state, double delay, QString delayedProcessor, QString delayedOutput,
                                QString otherProcessor, QString otherOutput);
    // Makes the window visible again where it was hidden; its tab is not
    // brought forward.
    void ShowProcessorSettingsWindow();
    // The express settings' processor button: checked loads the selector's
    // processor and brings the window forward. A plain member, connected by
    // the window (the forms' by-name wiring would connect it once per form).
    void on_processorAdvancedSettingsButton_clicked(bool checked);
    // What the other operations ask of the window. The next processor shown
    // opens on its "Device Overview" with the first output.
    void ResetProcessorSettingsView();
    // The window re-shown for the active project (after an open, a fresh project).
    void UpdateProcessorSettingsWindow();
    // An existing window follows the project the window now shows (after a
    // new project, a switch, a close or an import refilled the inventory):
    // its "Device Overview" and first output next, the project's remembered
    // channel panel and its own processors.
    void ShowCurrentProjectInProcessorSettings();
    void ApplyModeToProcessorSettings(bool withPageButtons);
    void HideProcessorSettingsWindow();
    // Hides the window's central widget and empties its processor list.
    void ClearProcessorSettingsList();
    void AddToProcessorSettingsList(const QString &name);
    void RemoveFromProcessorSettingsList(const QString &name);
    void RenameInProcessorSettingsList(const QString &newName, const QString &oldName);
    // Loads the processor into the window and makes the window visible.
    void LoadIntoProcessorSettings(const QString &name);

    // ---- The processor patch list (QelHomePagePatchList.cpp)
public slots:
    // Asks for a file and writes one PDF page per processor page (HTML), in
    // order; an existing file is replaced only after Yes and only by a
    // complete document, and the outcome is shown.
    void createPatchListPDF(const QStringList &pages);

    // ---- Rigging data (QelHomePageRiggingData.cpp)
public:
    // The report window's request for the rigging figures of a kind: the
    // texts of that kind's panel read-outs replace the report's list.
    Q_SLOT void LSRiggingData(const QString &kind);
    // The rule of that request, over the read-out texts of the seven panels
    // in the order flown, ground-stacked, point source, N-point source,
    // single loudspeaker, column array, gradient: the kind's texts trimmed,
    // "," made "; " in all but the last; an unknown kind gives none.
    static QStringList ReportRiggingEntries(const QString &kind, const QList<QStringList> &readouts);
    // Makes the report window and connects its request.
    void CreateSystemReport();

    // ---- Loudspeaker-data updates (QelHomePageVersionUpdate.cpp)
public:
    // True when some network interface is up, is not a loopback interface and
    // has an address; no server is contacted. Tests replace the answer
    // through QelNetworkCheck.
    static bool IsConnectedToNetwork();
    QelVersionUpdate *VersionUpdateWindow();
public slots:
    // Help menu "Check For Updates...": shows the update window and starts a
    // synchronisation the user follows.
    void DisplayVersionUpdate();
    // Opens the update window for a first installation, which preselects the
    // default models.
    void ShowVersionUpdateDlg();
    // The start-up run: a silent synchronisation of the installed data.
    void UpdateSpeakerDataFiles();

    // ---- Array conversions (QelHomePageArrayConversion.cpp)
public slots:
    // The work is QelArrayConversion's and QelSystemsRefresh's; these members
    // gather the input and show the result. Edit menu: each picked flown,
    // ground-stacked, point-source, N-point-source or gradient array becomes
    // single loudspeakers, one after the other.
    void onActionConvertToIndividualLoudspeakersTriggered();
    // Edit menu: each picked gradient array becomes a flown array.
    void onActionConvertToFlownLoudSpeakerSystemTriggered();
public:
    // The conversion of one prepared array of the kind, with one message at the end.
    void ConvertFlownToIndividualLS(const QString &name, const QList<QVector3D> &positions,
                                    const QList<QString> &names, const QList<QVector3D> &rotations);
    void ConvertPointToIndividualLS(const QString &name, const QList<QVector3D> &positions,
                                    const QList<QString> &names, const QList<QVector3D> &rotations);
    void ConvertNPointToIndividualLS(const QString &name, const QList<QVector3D> &positions,
                                     const QList<QString> &names, const QList<QVector3D> &rotations);
    void ConvertGroundToIndividualLS(const QString &name, const QList<QVector3D> &positions,
                                     const QList<QString> &names, const QList<QVector3D> &rotations);
    void ConvertGradientToIndividualLS(const QString &name, const QList<QVector3D> &positions,
                                       const QList<QString> &names, const QList<QVector3D> &rotations);
    // The gradient filed under name becomes a flown array ("<name>_Converted").
    void ConvertGradientToFlownLS(const QString &name);
    // The flown cabinets for a gradient's (the caller owns the new elements).
    static void GetSystemElementsForFlown(QList<QelSystemLoudSpeakerElement *> &elements,
                                          const QList<QelSystemLoudSpeakerElement *> &gradient,
                                          QMap<QString, int> &counts);

    // ---- The rebuild after new loudspeaker data (QelHomePageSystemsRefresh.cpp)
public slots:
    // The installed data files (without the folder) that changed: systems
    // using them are rebuilt once each and the views redrawn.
    void SystemObjectsRefresh(const QStringList &updatedFiles);
public:
    // The one picked multilevel visual aid mirrored along the axis (0 x, 1 y,
    // 2 z), turned as the side bar's flip status says; a copy that would
    // leave the axis limits is refused with a warning.
    void mirrorMultiLevelVisualAid(int axis);

    // ---- Side-bar tool and modifier buttons (QelHomePageToolButtons.cpp)
public slots:
    // At most one tool button and one modifier button are marked, by their
    // style sheets; a marked trim button keeps the tool and modifier buttons
    // disabled until the trim ends. Marks button (null: none) as the armed
    // tool; shouldDisable disables it too; changeCursor false abandons a trim
    // and shows the arrow.
    void SetModelButtonState(QPushButton *button, bool shouldDisable, bool changeCursor);
    // Marks button (null: none) as the armed modifier, its menu action in step.
    void SetModifiersButtonState(QPushButton *button);
    void OnDisableModifierButton();
    void ResetModifiersMenuOptions(bool isExtrudeClicked);
    // The editing widgets, menus and tables; the tool buttons and the five
    // modifier buttons are made usable whatever enable is.
    void EnableTools(bool enable);
    void EnableToolsButtons(bool enable);
    // Trim excepted.
    void EnableModifiersButton(bool enable);
    // Only QEL_TOOLS_SELECT is acted on, and not while toolsLocked is set.
    void SelectTools(QelTools tool);
    // Cancels a trim and a distance measurement and returns to the arrow tool.
    void OnEscapeKeyPressed();
    // Ends a trim running on the first model view.
    void EscapeTrimOperation();
    void DeSelectAllButtons();
    // Only pan and orbit stay usable (the distance tape is out).
    void EnableRotatePan();
    void ToggleRotateScaleButton(bool enableRotate, bool enableScale);
    // The modifiers panel's trim requests, validated on the first view.
    void enableSingleTrimActivated(QelActor *actor);
    void enableMultipleTrimActivated(QelActor *first, QelActor *second);
    void singleTrimActor();
    // Mirror the one selected object (a multilevel visual aid by the window).
    void xMirrorToolSelected();
    void yMirrorToolSelected();
    void zMirrorToolSelected();
    void flipMirrorToolSelected();
    // The one row selected in the geometry, loudspeaker and microphone
    // tables becomes the tools panel's, the first view's and the properties
    // tab's object.
    void selectedObjectFromTable();
    void HighlightInsertedObject();
    // A system turned on the properties tab: the express settings' rotation
    // about x, y or z follows.
    void onYZRotateValueChanged(int value);
    void onXZRotateValueChanged(int value);
    void onXYRotateValueChanged(int value);
    void showPropertiesTabOnPrimitivesClick();
    void RefreshViewportButton();
    void AddViewEntrytoViewManagement(const QString &name, const QString &id);
    // The model views' context-menu entries run the side-bar panels' slots.
    void onArrowBtnClicked();
    void onMoveBtnClicked();
    void onRotateBtnClicked();
    void onArrayBtnClicked();
    void onMirrorBtnClicked();
    void onPalmBtnClicked();
    void onAlignBtnClicked();
    void onOrbitBtnClicked();
    void onZoomInClicked();
    void onZoomOutBtnClicked();
    void onDistanceBtnClicked();
    void onCuboidPrimitiveBtnClicked();
    void onCylinderPrimitiveBtnClicked();
    void onHalfOctagonBtnClicked();
    void onRectangleBtnClicked();
    void onTrapezoidBtnClicked();
    void onEllipseBtnClicked();
    void onFreeDrawClicked();
    void onExtrudeBtnClicked();
    void onOffsetBtnClicked();
    void onUnionBtnClicked();
    void onIntersectBtnClicked();
    void onTrimBtnClicked();
    void onSubtractBtnClicked();
public:
    // The connections from the object-properties hub that end in the tool
    // buttons (made with the hub's other rows).
    void ConnectToolButtonsToHub();
    // The side-bar panels' and the model views' connections to the tool and
    // modifier slots.
    void ConnectToolButtons();
    // The tool buttons of the side bar, in the order EnableToolsButtons names them.
    QList<QPushButton *> ToolButtons() const;
    // The menu action that goes with a modifier button; null for another.
    QAction *ModifierAction(const QPushButton *button) const;

    // ---- The layer tree and the layer windows (QelHomePageLayers.cpp)
public:
    // A press on the lock (1) or visibility (2) column of a tree row; locking
    // or hiding the active layer is asked first.
    void ToggleTreeColumns(QTreeWidgetItem *item, int column);
    void LayerManagerNotification(const QString &oldName, const QString &newName, int operation);
    void UpdateLayerStates();
    void ClearPredictionOnLayerChange(const std::string &layerName);
    void OnObjectLayerChanged(const std::string &layerName);
    // Refused once the project holds the most layers it may.
    void OnLayersAddBtnClicked();
    void HideAllProperties();
private:
    // Their connections, made once by the constructor, one per topic file.
    void ConnectLayerCommands();
    // After a click on a layer row's column, with the layer as it then is.
    void ApplyLayerVisibilityChange(QelLayer *layer, const QList<QString> &picked);
    void ApplyLayerLockChange(QelLayer *layer, const QList<QString> &picked);
    // A loudspeaker system, group or microphone of a layer whose lock
    // changed: the panel of its kind on show closes when the system it
    // shows lies on a locked layer, and the express settings' fields follow.
    // shownPanels: bit n set when panel kind n was on show before the click.
    void ApplyLayerLockToSystem(QelObject *object, quint32 shownPanels);

    // ---- The View menu (QelHomePageViewMenu.cpp)
public:
    // The grid and marker slots read their action's state, not the argument.
    void OnActionGridClicked(bool ignored);
    void OnActionGridScaleClicked(bool ignored);
    // The menu and a model view's request agree: the action follows.
    void OnCenterLineVisibilityMenuClick(bool visible);
    void OnBeamLineVisibilityMenuClick(bool visible);
    void OnFrontRPMarkerVisibilityMenuClick(bool ignored);
    void OnRearRPMarkerVisibilityMenuClick(bool ignored);
    void OnBaseRPMarkerVisibilityMenuClick(bool ignored);
    void onZoomToExtentBtnClicked();
private:
    void ConnectViewMenu();

    // ---- Help, About and the licence (QelHomePageHelp.cpp)
public:
    QelAboutKELD3D *AboutDialog();
    QelLicenseAgreement *LicenceAgreementWindow();
public slots:
    // A pop-up with one "Help" entry at the mouse, opening the status-bar
    // help page.
    void ShowStatusBarHelp(QMouseEvent *event);
    // Opens the help page last chosen, under the help site's address.
    void HomePageHelp();
public:
    // Help menu and help pop-ups: online when the machine is on a network,
    // otherwise the pages in the application-data folder.
    void onActionHelpContentsTriggered();
    void onActionReleaseNotesTriggered();
    void onActionRiggingSafetyLimitsTriggered();
    void ShowLayersHelpLink(QMouseEvent *event);
    void onActionAboutKELD3DTriggered();
    void onActionEULATriggered();
private:
    void ConnectHelpMenu();
    // A pop-up at the press with one "Help" entry for the page; it is
    // released once closed.
    QMenu *ShowHelpPopup(QMouseEvent *event, const QString &page, const QString &objectName);

    // ---- Tool windows (QelHomePageToolWindows.cpp)
public:
    // Tool windows and display options.
    void onActionViewManagementTriggered();
    void onActionLayerManagementTriggered();
    // Makes the processor management window on first use, then shows it
    // refilled from the active project.
    void onActionSignalProcessorManagementTriggered();
    // A device was given to a processor: the processor window, where it is
    // made, finds its processor's link again.
    void OnUpdateCirroxNodeInProcessorSettings();
    void onMenuActionGroundPlanePredictionTriggered();
    void OnCogLineVisibilityMenuClick(bool ignored);
    void onActionPerspectiveViewTriggered(bool checked);
    void onActionViewPointsToggled(bool checked);
    void OnShowWelcomePageChanged(bool show);
private:
    void ConnectToolWindowCommands();

    // ---- Trace management (QelHomePageTraceManagement.cpp)
public:
    // The stored-trace window.
    void onActionTraceManagementTriggered();
    void DeleteMVTraceManagement();

    // ---- The response viewer (QelHomePageResponseViewer.cpp)
public:
    void CreateResponseViewer();
    void ConnectResponseViewer();
    // The processor window's rows whose receiver is the viewer's side of the
    // main window, made when the window is made.
    void ConnectProcessorSettingsViewerRows();
    // The response viewer's processor, respectively channel, chosen: the
    // processor window follows (when it is made) and the next prediction is
    // the viewer's.
    void ChangeSelectedProcessorMVComboChange(int index);
    void ChangeSelectedChannelMVComboChange(int index);
    // The processor window's channel: the viewer's channel selector follows.
    void ChangeSelectedChannelPS(int index);
    // The viewer's channel selector shows the processor window's active
    // output (entry 0 is the placeholder).
    void ChannelDropDownSetPScurrentSelection();
    // The viewer's live traces go (when the viewer exists).
    void ClearMVTrace();
    // A generator-level prediction the viewer has pending is dropped: the
    // project it was asked for is being left.
    void DropPendingLevelPrediction();
    // A processor's settings changed: its live traces go when the project
    // says they depend on it; the first also judges the Predict button again.
    void ClearMeasurementViewTraces(const QString &processorName);
    void ClearMeasurementLiveTrace(const QString &processorName);
    // The viewer's processor list is rebuilt from the project.
    void UpdateProcessorListInMV();
    // The window's deletions and renames, handed to the response viewer's
    // recall lists.
    void UpdateMVTraceTable(const QList<QString> &names);
    void RenameMVStoredList(const QList<QString> &oldNames, const QList<QString> &newNames);

    // ---- The inventory's Prediction and Through boxes, Predict and Clear (QelHomePageCheckBoxes.cpp)
public slots:
    // The Predict button's look says whether pressing it can start a
    // prediction; Clear is enabled by enable, and hidden after a clear until
    // a prediction finishes.
    void EnablePredictButton(bool enable);
    void RefreshInventoryTables();
private:
    // A click on a geometry row's box (column 1 Prediction, 2 Through), as
    // the table reports it: the row's object is brought into the advanced
    // properties window, the state goes to all its faces through it (one
    // undo record), stale results are cleared, and the three tables'
    // selections and modes are put back as they were.
    void OnInventoryBoxStateChanged(QTableWidgetItem *box);

    // ---- Reports of the model views, the properties hub and the central tabs (QelHomePageViewNotifications.cpp)
public slots:
    void UpdateGrid();
    void UpdateAxis(bool isVisible);
    void OnNewViewSelected(const QelViewport *viewport, QEL_CANVAS_POSITION canvasPos);
    void DeleteUnsavedViewInCanvasPos(QEL_CANVAS_POSITION canvasPos);
    void RefreshCanvas();
    // The position shown in the properties tab, moved onto the grid's
    // extent along the axis the first view cannot show.
    void OnMousePosChanged(float x, float y, float z);
    void OnObjectPosUpdate(float &x, float &y, float &z);
    void OnMouseUpPosInMV(float x, float y, float z);
    void OnViewPointModified(const QelViewport *viewSetting, bool isOrbiting, QEL_CANVAS_POSITION canvasPosition);
    // A canvas asks to save its viewpoint through the viewports panel.
    void viewPointActive(QEL_CANVAS_POSITION canvasPosition);
    void ClearAdvancedPropsView();
    void SetPropertiesOnUI(QEL_OBJECT_TYPE kind);
    // Free-draw steps and points, shown in the display unit.
    void onAddPointViaMouse(double x, double y, double z, const QEL_FREE_DRAW_OPERATIONS &operation);
    void LoadFreeDrawPoints(std::vector<float> &points);
    void UpdateFreeDrawPointsUI(vtkPoints *points, bool shouldKeepExtraRow);
    void UpdateMultiLevelUI();
    // The Model View tab shown (true) or left (false).
    void ToolBarVisible(bool visible);
    void modelSpaceShortcut();
    void objectSettingsShortcut();
    // Ctrl+3: the processor settings page comes forward.
    void deviceConfigurationShortcut();
    void onLeftSliderButtonClicked();
    void onRightSliderButtonClicked();
    void UpdateExportOverlayOnViewportSwitch();
    // Hides every object-settings panel and the advanced properties window.
    void HideObjectSettings();
    // The settings panels forget the system drawn in their previews.
    void ClearObjectSettingsPreviewData();
protected:
    void resizeEvent(QResizeEvent *event) override;
private:
    // The connections that end in the notification and toggle slots.
    void ConnectViewNotifications();

    // ---- Renames in the loudspeaker table (QelHomePageLoudspeakerRename.cpp)
public slots:
    // selectedLoudspeakerName is the name the row had before the edit; the
    // second of processorRenameGuards is set while the processor table has this
    // table rename a column array, which then leaves its processor alone. A
    // double click remembers the cell's trimmed text.
    void onLoudSpeakerTableItemDoubleClicked(QTableWidgetItem *item);
    // The end of an edit, or a name another window wrote into the row:
    // checked by QelInventoryNameRules, refusals put the old name back.
    void onLoudSpeakerTableItemChanged(QTableWidgetItem *item);
    // Another window renamed a system or group: the one row showing the old
    // name takes the new one and the rename above follows.
    void UpdateLsTableUponLsNameChange(const QString &newName, const QString &oldName);
private:
    // Their connections, made once by the constructor.
    void ConnectRenames();

    // ---- The microphone table (QelHomePageMicrophoneTable.cpp)
public slots:
    // selectedMicrophoneName is the name the row had before an edit.
    void UpdateMicrophoneTable(const QString &name, bool visible,
                               QEL_INVENTORY_TYPE kind = QEL_INVENTORY_TYPE_MICROPHONE);
    void onMicroPhonesTableWidgetClicked(const QModelIndex &index);
    void OnMicrophoneTableItemActivated();
    void onMicroPhonesTableWidgetItemDoubleClicked(QTableWidgetItem *item);
    void onMicroPhonesTableWidgetItemChanged(QTableWidgetItem *item);
    // A panel renamed a microphone or group: the one row showing the old
    // name takes the new one and the rename above follows.
    void UpdateTableUponMicDataChanges(const QString &newName, const QString &oldName);
private:
    void ConnectMicrophoneTable();
    // A K-Microphone chosen: its member microphones the project still holds
    // are highlighted and picked, with the selector and the microphone
    // table quiet.
    void HighlightKMicrophoneMembers(const QelMicrophone *composite);
    // A Control-click took the object's row (of the loudspeaker or the
    // microphone table) out of the selection: the object leaves the
    // project's selection, and a single row still selected becomes the
    // selector's entry. Returns the rows still selected.
    QList<int> DropFromClickedSelection(QTableWidget *table, QelObject *object);

    // ---- Modifier commands (QelHomePageModifierCommands.cpp)
public slots:
    // Runs the side bar's modifier through the project and shows its outcome;
    // after a success the panels, views and Predict follow.
    void DoApplyModifiers(const QEL_MODIFIERS &modifier);
    // The outcome of the pick that ends a subtraction in model view 0.
    void DoSubtractModifiers(int result);
private:
    // After a modifier made a new object: the advanced-properties window
    // shows the one selected object and its geometry row becomes current.
    void RefreshAfterModifier();
    // What every successful modifier command ends with.
    void CompleteModifier();
    // The connections that end in the modifier commands and the Control
    // key slots: the modifiers panel and the model views.
    void ConnectModifierCommands();

    // ---- Keyboard and cursor (QelHomePageKeys.cpp)
public slots:
    // Ctrl+4: the response viewer's page comes forward.
    void measurementViewerTabShortcut();
    // Control held in a model view: the geometry, loudspeaker and
    // microphone tables toggle rows while it is held.
    void OnControlKeyPressed();
    void OnControlKeyReleased();
public:
    // The window-wide shortcuts, made once by the constructor.
    void AddShortcuts();
    // The model views' cursor for model view 0's tool in the active
    // project's contrast mode: the tool's picture, 20 x 20 with the hot spot
    // in the middle, or the arrow for tools without one.
    QCursor UpdateCursor();
    // The picture of the tool's cursor, empty for the arrow.
    static QString CursorImage(QelTools tool, bool highContrast);
protected:
    // The window's keys wherever the focus is inside it; never passed on to the
    // base class.
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    // A PC keyboard's Delete key reaches the key handlers, as the Mac's
    // Backspace does, instead of the Edit menu's Delete shortcut.
    bool event(QEvent *event) override;
private:
    // Control held or let go: the flag, and the geometry, loudspeaker and
    // microphone tables in multi-selection or back to single selection.
    void SetControlKeyHeld(bool held);
    // A Control key from an inventory table has had its table's own rule in
    // the event filter by the time it reaches the window.
    bool InventoryTableHasFocus() const;

    // ---- Loudspeaker inventory updates and the tool lock (QelHomePageLoudspeakerInventory.cpp)
public:
    // What UpdateLoudspeaker (below) does after the row for the whole project (the
    // toolbar's values and controls, the stale results cleared, the response
    // viewer's live trace and its plots among them): while the inventory is
    // filled again (LoadInventory) it is done once, after the last row, as
    // the last row did it. Tests can switch the hold off.
    static bool holdSystemRowFollowUps;
    void SystemRowFollowUps();
    void ActivateHeldLoudspeakerRow();
    void ShowSystemMarkersAsViewMenu();
public slots:
    // A system entered the project (insertion, loading, copies, conversions):
    // its loudspeaker-table row, hidden with its layer; while the layer is
    // visible its selector entry, otherwise none. Then the menus' marker states
    // reach the project and results made stale are cleared.
    void UpdateLoudspeaker(const QString &name, const QString &typeText, bool layerVisible,
                           QEL_INVENTORY_TYPE kind);
    // A column array's own processor: listed only once the project has it.
    void onInsertKOLSignalProcessor(const QString &processorModel, const QString &processorName);
    // The single loudspeakers an insert page replaces: walking them in
    // descending name order, those from the top down to firstName, the walk
    // ending at stopName (IndividualLoudspeakersToReplace).
    void UpdateIndividualLoudspeaker(const QString &firstName, const QString &stopName);
    // The geometry row's box in column (1 prediction, 2 through) of the
    // object: its state, the object's meshing and, for the prediction
    // column, the results. Only the first row with the identity counts.
    void UpdateGeometryStateInInventory(const QString &objectId, const int &column, Qt::CheckState state,
                                        bool meshChange, bool clearResults);
    // A face's through state changed: the centre lines are cut anew.
    void UpdateLoudpeakerCenterLine();
    // true locks the side bar's editing tools (orbit stays) while an
    // object's settings are edited; false unlocks them. Each takes effect
    // once: a second lock or unlock does nothing.
    void EnableToolsforObjectSettings(bool lock);
private:
    // The connections that end in their slots.
    void ConnectLoudspeakerInventory();
public:
    // The walk of UpdateIndividualLoudspeaker over the single loudspeakers'
    // names (any order): descending, collecting from the top until firstName
    // has been handled, ending at stopName (not taken); a name is taken only
    // when listedOnce holds it (exactly one loudspeaker-table row).
    static QStringList IndividualLoudspeakersToReplace(const QStringList &singleNames, const QString &firstName,
                                                       const QString &stopName, const QStringList &listedOnce);

    // ---- The auto-splay window (QelHomePageAutoSplay.cpp)
public slots:
    // Tools > Auto-Splay...: with a project, the flown systems and their cuts
    // with the prediction planes fill the window, which shows when there is at
    // least one system.
    void onActionAutoSplayTriggered();
    // Whether the window's next rebuild forgets the choices its rows showed.
    void setCreateAutoSplayUI(bool reset);
    void CreateAutoSplayDialog();
    void DeleteAutoSplayDialog();
    // The project whose systems the window holds is closing or no longer
    // active: the window lets go of them (and, on a switch, forgets its rows).
    void ForgetAutoSplaySystems(bool switched);
    // Collects the flown systems and their cuts again and hands them to the
    // window; false when there is no project or no system.
    bool RepopulateAutoSplay();

    // ---- The auto-splay bridge (QelHomePageAutoSplayBridge.cpp)
public slots:
    // The dialog's splay request: each system computes its splays from its
    // entry in intersections (none: the splays it holds stay), its cabinets
    // take them as text, and views and panels follow; the project is marked
    // modified.
    void PerformAutosplay(const std::vector<QelObject *> &systems,
                          std::map<QString, std::vector<LSIntersectionData>> &intersections);
    // The dialog moved a flown system (x, y, z in the current distance unit,
    // rotation its toe in degrees): the system moves and the dialog gets the
    // surfaces its rays now hit.
    void UpdateSpeakerFromAutosplay(const QString &name, double x, double y, double z, double rotation);

    // ---- Starting, refusing, clearing and repeating a prediction (QelHomePagePredictCommand.cpp)
public:
    // The pending automatic prediction of a gain edit is dropped the same
    // way: it belongs to the project being left.
    void DropPendingAutoPrediction();
public slots:
    // Judges a start by the tab in focus and the readiness (recomputed now),
    // then runs the prediction on a thread of its own behind the progress
    // dialog; refusals show their message and start nothing.
    void OnPredictButtonClicked();
    // The toolbar's Predict: always judged by the tab in focus.
    void OnPredictButtonClickedToolBar();
    // Control+R in a model view or in the project settings dialog: the
    // predict command, exactly as available as the toolbar's Predict button.
    void KeyEventTriggerPrediction();
    void OnClearButtonClicked();
    void ClearMVTracesOnLSSettingsChanged(bool clearPressureMap);
    // The response viewer's automatic prediction; inserted: a microphone or
    // processor was just inserted.
    void autoPredictMvTraces(bool inserted = false);
    void predictOnMicPosChange();
    void EnablePredictOnMVProcessorChange(QString processorName, bool possible);
    void SetCurrentMicrophone(QString name);
    void predictButtonNameUpdate();
    // The generator-level spin box's border takes the colour; the "Gen" and
    // "Level" labels take it too, except black.
    void changeGenLevelTextColor(const QColor &colour);
    void RenderObjects(bool refreshDrawings);
    void ToggleToolbarControls();
    // The prediction thread has finished: it is deleted (after it has
    // returned) and the timers paused for the run go on.
    void ProgressThreadDelete();
public:
    // Its connections, made once by the constructor, and the timers a run
    // pauses.
    void ConnectPredictCommand();
    void PauseTimersForRun();
    void ResumeTimersAfterRun();
    // The "Measurement View" page among the central pages; null until it exists.
    QWidget *MeasurementViewPage() const;
    // The readiness evaluated now (a QelPredictStatus); the two states the
    // evaluation never gives (no microphone chosen, inactive for the viewer)
    // belong to the viewer and stay when it finds nothing else.
    int EvaluateReadiness(bool channelChanged);

    // ---- The project settings dialog (QelHomePagePreferences.cpp)
public:
    // The dialog, made and wired on the first call.
    QelProjectPreferences *ProjectPreferencesDialog();
    // The project settings dialog applied: the viewer takes the project's
    // plot scale defaults and units again, and the processor window its
    // atmospheric correction; a headroom colour changed: the viewer's
    // headroom spectra are recoloured.
    void MeasurementViewerUpdate();
    void HeadRoomColorUpdate();
    // The dialog applied: the processor window's atmospheric correction of
    // its active channel, and its pages' node handles, taken again.
    void ProcessorSettingsUpdate();
    void ProcessorHandlesUpdate();
public slots:
    // File > "Project Settings...": the dialog, modal, with the Predict buttons
    // enabled as the toolbar's.
    void onActionPreferencesTriggered();
    // A model view's "Set Max SPL": the dialog, modal, on its SPL tab.
    void ShowMaxSPLTab();
    // The mains voltage chosen in the dialog, on the current read-out of
    // each loudspeaker-system panel the window has.
    void UpdateVoltChangedInObjSettings(int index);
    // The read-out caption of a voltage index; empty for any other index.
    static QString VoltageCaption(int index);
public:
    // The Preferences command.
    void ConnectProjectPreferences();
    // The dialog's own signals and Predict buttons, then its connections to
    // the windows made after it, at its creation.
    void ConnectProjectPreferencesDialog();
    // The model views' "Set Max SPL".
    void ConnectProjectPreferencesRows();

    // ---- The toolbar's prediction band (QelHomePagePredictionBand.cpp)
public slots:
    // The band slots store a changed choice in the project and drop a
    // pressure map that no longer matches; none starts a prediction.
    void OnFrequencyValueChanged(double frequency, int frequencyIndex);
    void OnBandwidthChanged(int index);
    void OnOctaveRangeChanged(int index);
    // Opens the amperage calculator page when the machine is on a network.
    void onBtuCalculatorButtonClicked();

    // ---- Routing to the object-settings panels (QelHomePageObjectSettings.cpp)
public:
    QelSettingsPanelRow &SettingsPanelRowOf(QelSettingsPanel kind) { return settingsPanels[int(kind)]; }
    // A panel request: a show flag of false does what the row's rule says;
    // otherwise the name goes into the row's name member, the panel onto the
    // page, alone visible, the views are redrawn and the panel filled.
    void ShowSettingsPanel(QelSettingsPanel kind, bool show, const QString &name);
    // Puts the panel onto the page (where it stays) and fills it; its
    // visibility is left as it is.
    void FillSettingsPanel(QelSettingsPanel kind, const QString &name);
    // Hides every panel of the table but the one of kind (Count: all).
    void HideSettingsPanelsExcept(QelSettingsPanel kind);
    // The panel of a loudspeaker item of that inventory kind; a single or
    // column item is told by its scene object (null: none). Count when the
    // kind has no loudspeaker panel.
    static QelSettingsPanel LoudspeakerPanelOf(QEL_INVENTORY_TYPE kind, const QelObject *object);
    // The electrical-consumption index the window keeps: always 0.
    int GetECIndex() const { return 0; }
public slots:
    // Fills the panel of the item chosen in the express-settings selector; with
    // clearFlag the views' pressure map goes after a model-view prediction.
    // Nothing while a prediction runs.
    void UpdateObjectSettings(const bool &clearFlag);
    void UpdateApplySettings(const bool &clearFlag);
    // Express-settings edits of the chosen item, passed to its panel.
    void UpdateLSModel(bool updateSplay, bool updateSettings);
    // One branch per panel kind: the panel of the selector's kind takes the
    // express settings' change of the system.
    void UpdateLSObjectSettings(QelSystemLoudSpeakerArray *array, bool splayUpdate, bool centerLineFlag);
    void UpdateLSObjectSettings(QelObject *group);
    // Panels whose object is on a hidden layer are hidden.
    void ObjectSettingsVisibility();
    // The properties tab's values (display unit) go, in metres, to every
    // picked object.
    void OnObjectPropertiesChanged(QelPrimitiveProperties *properties);
    // The advanced properties of the one selected venue object, alone on the page.
    void ShowAdvancedProperties();
    void showPrimitive();
    // A panel changed a system's models or position: its centre of gravity
    // (x, y, z in metres) is kept in millimetres, its markers are rebuilt and
    // the views drawn again.
    void UpdateSystemModel(QelSystemLoudSpeakerArray *system, double x, double y, double z);
    // The same after the insert window changed the models, without a centre
    // of gravity; the views check every object against the venue again.
    void SetModelsChanged(QelSystemLoudSpeakerArray *systemArray);
    // Rebuilds the system of that name from its record.
    void UpdateLsTransform(QString name);
    // A column array's beam spread after its processor changed.
    void UpdateKOLBeamLines(QString lsName);
    // Only while predictions serve the response viewer alone.
    void clearModelViewPreassureMap();
    // The point a model view offers for the next loudspeaker or microphone insert.
    void SetLoudSpeakerPosition(double &x, double &y, double &z, bool forMicrophone);
    void ElectricalConsumptionValueChanged(int Index);
public:
    // The rows of the panels made so far, and the connections that end in the
    // routing.
    void FillSettingsPanelRows();
    void ConnectObjectSettings();
    // Puts the panel into the page's layout unless it is there already.
    void AddToSettingsPage(QWidget *panel);
    // A system's markers from the project's grid and settings and its anchor point.
    void RebuildSystemMarkers(QelSystemLoudSpeakerArray *system);

    // ---- Panel requests and the express-settings buttons (QelHomePageAdvancedButtons.cpp)
public slots:
    // None raises the "Object Settings" page; the entry points do.
    void onGradientLSAdvancedSettingsButtonClicked(bool show, const QString &name);
    void onGroupedLSAdvancedSettingsButtonClicked(bool show, const QString &name);
    void onMicrophoneAdvancedSettingsButtonClicked(bool show, const QString &name);
    void onGroupedMicAdvancedSettingsButtonClicked(bool show, const QString &name);
    // The loudspeaker system chosen in the selector, by its kind; nothing
    // while a prediction runs.
    void onLSAdvancedSettingsButtonClicked();
    // The microphone or group of microphones chosen in the selector.
    void MicrophoneAdvancedSettings();

    // ---- The processor inventory (QelHomePageProcessorTable.cpp)
public slots:
    // Every rename runs through the table's item-changed handler: the name a
    // rename started from is kept in selectedProcessorName (empty while none is
    // under way); processorRenameGuards[0] is set while a column array's rename
    // writes the processor's cell itself (the handler then renames nothing),
    // processorRenameGuards[1] while a processor rename asks the loudspeaker
    // table to rename the row of the same name (which then does not ask for a
    // processor rename in turn). A new processor of the type under the name,
    // listed everywhere when the project takes it.
    void onInsertSignalProcessor(const QString &type, const QString &name);
    // The processor's row, selected, and its place in the lists; a
    // column-array processor gets no express-settings entry. Without the
    // lists (listed false) only the row and its entry are made: a batch of
    // rows is listed once after its last row (ListInsertedProcessors: the
    // last row selected, the processor window's, the viewer's and the
    // pages' lists), then the tables refreshed once.
    void InsertProcessorInInventory(const QString &type, const QString &name, bool listed = true);
    void ListInsertedProcessors(const QStringList &names);
    void onSignalProcessorTableClicked(const QModelIndex &index);
    void onSignalProcessorTableItemDoubleClicked(QTableWidgetItem *item);
    void onSignalProcessorTableItemChanged(QTableWidgetItem *item);
    // The processor window's rename of the processor selected in the table.
    void RequestProcessorRename(const QString &newName, const QString &oldName);
    // After a column array was renamed in the loudspeaker table: its
    // processor and the array's cabinets follow.
    void RequestKOLProcessorRename(const QString &newName, const QString &oldName);
    // The rename pop-up's name for the entry chosen in the express settings.
    void OnRenameOpSuccess(const QString &name, QEL_CUSTOM_RENAME_POP_UP kind);
    // The processor of that name goes, unless it is a column array's on a
    // locked or hidden layer.
    void DeleteSignalProcessor(const QString &name);
    // Every processor selected in the table goes, by the names selected
    // before the first row is removed.
    void DeleteSignalProcessorSelected();
    // A column array's processor goes with the array.
    void DeleteKOLSignalProcessorSelected(const QString &name);
    // A column array of another model needs a processor of that model: the
    // old one goes and one of the new type takes its name.
    void KolModelChange(const QString &model, const QString &arrayName);
public:
    // The connections that end in the processor table's slots.
    void ConnectProcessorTable();
    // The processor leaves the express settings and the project (record,
    // network node, name and map entries together); the toolbar's
    // electrical read-out and its Clear button follow.
    void ForgetProcessor(const QString &name);
    // The toolbar's read-out for the project's mains voltage.
    void RefreshElectricalReadOut();
    // The toolbar's Clear button enabled exactly when the project can be predicted.
    void EnableClearByPredictability();

    // ---- Saving and autosave (QelHomePageSave.cpp, QelHomePageAutosave.cpp)
public:
    // Save: asks for a path only for a project never saved or opened from a
    // template. True when the project was written or there is no project;
    // false when the dialog was cancelled or the write failed (the failure
    // shown, the previous file untouched, the project still modified).
    bool onActionSaveProjectTriggered();
    // Save As: always asks; a cancel writes nothing.
    void onActionSaveAsTriggered();
    // Before every save: the selected venue objects with changed listening
    // surfaces, and those queued for background meshing, count as not meshed
    // (the queued ones lose their mesh files).
    void UpdateMeshObjectStatus();
    // The autosave timer's tick: a backup of the active project, when it has
    // a file of its own and is no template, beside that file in "KELD Backup".
    void AutoSaveTask();
    // While a project loads or projects switch, no backup may be written.
    // Calls nest: the timer, if it ran, goes on with the time it had left
    // once every pause has been resumed. A save during a pause starts it then.
    void PauseAutoSave();
    void ResumeAutoSave();
    bool IsAutoSavePaused() const { return autoSavePauseDepth > 0; }
    QDateTime SaveTime() const;
private:
    // The save actions and the timer's tick, connected once by the constructor.
    void ConnectSaveCommands();
    // The autosave timer (re)started with its full interval, or, during a
    // pause, marked to start when the pause ends.
    void RestartAutoSaveTimer();
    // The pre-save mesh reset and the write through the project manager; a
    // failure is logged and shown. True when the file was written.
    bool WriteActiveProject(const QString &path);
    // After a successful save: the status text, the timer and the menus.
    void ReportProjectSaved();

    // ---- Deleting objects and layers (QelHomePageDelete.cpp)
public:
    // The connections that end in the delete commands, made once by the
    // constructor.
    void ConnectDeleteCommands();
    // The Delete key in a view or the window: the selected microphones and
    // systems leave their registers, then the selection is deleted.
    void OnDeleteKeyPress();
    // Unregisters the microphones, K-Microphones and systems selected in the
    // tables (those on locked layers stay), then deletes the selection.
    void DeleteMicAndLs();
    // Edit > Delete: the K-Microphones selected in the microphone table and
    // the picked objects of unlocked layers go (one undo step); panels,
    // pressure map and actions follow.
    void onActionDeleteTriggered();
    // The one geometry row still selected becomes the selection again.
    void OnDeleteObjProcessComplete();
    // The K-Microphone's row, selector entry and (unless a project is being
    // replaced) registers go; nothing when no row reads the name.
    void RemoveKmic(const QString &name);
    // A microphone left the model: it leaves every K-Microphone, and a
    // K-Microphone left with fewer than two members goes.
    void RemoveLinkWithKMicrophone(const QString &name);
    // The layer tree's Delete button: the current layer with its objects,
    // after a question.
    void onLayersDeleteBtnClicked();
    // No view, tool or properties tab keeps pointing at an object that left
    // the project.
    void ForgetDeletedObjects();

    // ---- Refilling the window for the project shown (QelHomePageRefill.cpp)
public slots:
    // Callers decide the order; each acts on currentProject. Empties the four
    // inventory tables, the selector and the naming counters.
    void ClearInventory();
    // Lists currentProject's processors, systems and groups, microphones,
    // K-Microphones and venue objects, counting the naming counters up.
    void LoadInventory();
    // The project's appearance, grids, units (with unitsUpdate) and the
    // labels that carry a unit; also the project settings dialog's slot.
    void ApplyProjectSettings(const bool &resetView, const bool &unitsUpdate, const bool &showLSUpdate);
    // The View menu's ticks from the project.
    void ResetMenuOptions();
    void PopulateDefaultValuesOnUI();
    // Bandwidth, octave range and centre frequency of the prediction toolbar.
    void UpdateToobarValues();
    void updateToolBarGenNoiseTypeValues(bool reset);
    // The project's saved custom views in the camera-management window.
    void ReconstructViewManagementUI();

    // ---- Opening projects and older-product projects (QelHomePageOpen.cpp, QelHomePageOlderProjects.cpp)
public:
    QelImportKeldXT *ImportKeldXTDialog();
    // While a project is read into the window, up to the emptying of the
    // inventory that is filled again from it, the geometry rows its objects
    // would get are only noted (NoteGeometryRows, QelHomePageGeometryRows.cpp):
    // texts and object ids, with their counts. Tests can switch it off.
    static bool noteGeometryRowsWhileReading;
public slots:
    // The File menu's Open commands; every way of loading a file ends in
    // OpenSavedProject, whose thread only brackets the load: its start runs the
    // loading dialog and, inside that dialog's loop, OpenProject; its finish
    // hides the dialog and lets the thread go (ProgressThreadDelete).
    void onActionOpenProjectTriggered();
    void onActionOpenKeldXTProjectTriggered();
    // Loads openProjectPath into the active project.
    void OpenSavedProject();
    void OpenProjectProgressStarted();
    void OpenProject();
    void OpenProjectProgressFinished();
    // The import options' Import: reads openProjectPath into a fresh project
    // (or, opened from the welcome page, into the project shown) in the chosen
    // distance unit and plane, then offers the older project's drawing.
    void loadKeldXTProject(QString distanceUnit);
private:
    // The older-project options' closing without an import ends the wait for a
    // load; called once, by ImportKeldXTDialog as it makes the dialog.
    void WatchOlderProjectOptionsClosing();
    // The File menu's Open connections, made once by the constructor.
    void ConnectOpenCommands();
public:
    // The project limit, the width rule and the open dialog of both Open
    // commands: the path chosen, with projectChanging set; empty (and
    // projectChanging clear) when refused, without a project or cancelled.
    QString AskForProjectToOpen(const QString &caption, const QString &filter);
    // A file already open as a project (a template's copy aside) is not read
    // a second time: the window shows that project, switching to it when
    // another is shown, and the status bar says so. True when it was open.
    // A load into the project shown (intoShown) may read that project's own
    // file again: no second copy comes of it, so that is no match.
    bool ShowProjectOfFile(const QString &path, bool intoShown = false);
    // The side-bar button of a standard viewport ("Viewport 1" to "Viewport
    // 4"); null for any other name.
    QPushButton *ViewButtonOfViewport(const QString &viewport) const;
    // The error shown for a file that is not a project: the file and why.
    static QString InvalidProjectMessage(const QString &path, const QString &reason);
    // Starts the trigger thread whose start runs the loading dialog and, in its
    // loop, work.
    void StartLoadingThread(const QString &name, void (QelHomePage::*work)());

    // ---- Drawing import (QelHomePageDrawingImport.cpp)
public:
    QelImportGraphics *ImportGraphicsDialog();
    // File > Import: the file chosen, the replace question for a drawing of the
    // same kind, then the import options; their Import ends in OnImportClicked,
    // which loads the file as a SketchUp model or as a DXF drawing.
    void onActionImportGraphicsTriggered();
    void onActionImportSKPTriggered();
    void OnImportClicked(const QString &file, const bool &reset, const bool &limitsFromFile, const bool &isSkp);
    // Copies the file into the active project's working folder under its own
    // name: 0 when copied (or when path already is that copy), 18 when the
    // source cannot be read, 19 when a read fails, 20 when the copy cannot
    // be written, 21 when a write falls short. A source that is gone is the
    // copy already there (0) only when the project file opened last names
    // that drawing. Nothing is ever written outside the working folder; a
    // failed copy leaves no partial file.
    int CopyFileToTempDir(const QString &path);
    void LoadDXFFile(const QString &path, const bool &reset, const bool &limitsFromFile);
    void LoadSKPFile(const QString &path, const bool &reset, const bool &limitsFromFile);
    // A drawing's six limits as the load uses them: magnitudes below 1e-8
    // become 0, then a value within 1e-5 of 0 becomes -0.5 for a minimum and
    // 0.5 for a maximum.
    static void AdjustDrawingLimits(double *limits);
    void ConnectDrawingImport();
    // The load of either kind (skp: a SketchUp model), its removal of the
    // drawing it replaces and what follows a successful read.
    void LoadDrawing(bool skp, const QString &path, bool reset, bool limitsFromFile);
    void RemoveDrawingLayer(bool skp, const QString &layerName, const QString &newFileName);
    void ShowLoadedDrawing(bool skp, const QString &fileName, bool reset, bool limitsFromFile);

    // ---- Export commands (QelHomePageExports.cpp)
public:
    // The workbooks, the processor patch list, the model-view DXF and the
    // system report.
    void onActionProcessorPatchListTriggered();
    void onActionInventoryToExcelTriggered();
    void onActionMicDataToExcelTriggered();
    void onActionLoudSpeakerToDXFTriggered();
    void ShowExportLoudspeakerDataTab();
    void onActionPredictionPlainDataReportTriggered();
    // The names in column 0 of the table, in row order.
    static QList<QString> TableNames(const QTableWidget *table);
    // The loudspeakers the model-view DXF writes: those on layers that are
    // visible and hold no drawing, in layer order, then object order.
    static QList<class QelSystemObject *> ExportableLoudspeakers(const class QelLayerManager *layers);
    // The predicted points of every listening surface (x, y, z and level),
    // in surface and point order; none without a prediction.
    static QList<class QVector4D> PredictionSplEntries(const class QelPrediction *prediction);
    void ConnectExportCommands();

    // ---- Screenshot commands (QelHomePageScreenshots.cpp)
public:
    QelScreenShotPreview *ScreenShotPreviewDialog();
    void OnMSScreenshotClick();
    void OnMVScreenshotClick();
    void ExportScreenshot(QString path, QEL_IMAGE_TYPES type, QelScreenShotContents contents,
                          const bool &includePalette, QString name, bool includeWatermark,
                          QelExportResolution resolution);
    void updateMultiplePreviewImage(QImage topLeft, QImage topRight, QImage bottomLeft, QImage bottomRight);
    void UpdateExportOverlayLines();
    // The export dialog's format list for a workspace mode: "PDF", "SVG" and
    // "EPS" first in the development mode (SVG and EPS greyed, not
    // selectable), then "PNG" and "JPG".
    void FillScreenshotFormats(int mode);
    // The resolution list refilled, the selection kept.
    void FillScreenshotResolutions();
    // Once the dialog is made: the two grid preview rows into it.
    void PlaceScreenshotPreviewRows();
    void ConnectScreenshotCommands();

    // ---- Closing projects and the exit (QelHomePageClose.cpp, QelHomePageExit.cpp)
protected:
    void closeEvent(QCloseEvent *event) override;
public:
    // File menu "Close Project": the close question for the active project,
    // then CloseProject unless the user cancels or the save fails.
    void onActionCloseProjectTriggered();
    // The "Close project" question about a modified active project. True
    // when it may close: unmodified (nothing asked), "No", or "Yes" and saved;
    // false after "Cancel" or a save that did not succeed. Open Recent and
    // the welcome page ask it before they replace a project.
    bool ConfirmCloseProject();
    // Closes the active project without asking: its working folder goes,
    // its file joins the recent list and the window shows the project that
    // becomes active (a fresh one, with the welcome choice, when none is
    // left). The window is never left on a project the manager deleted.
    void CloseProject();
    // Every project closed at exit, without asking and without refreshing
    // the window; saved files join the recent list.
    void CloseAllOpenProjects();
    // File menu "Exit": the exit questions, then the shut-down.
    void onActionExitTriggered();
    // The question titled title with "Yes", "No" and "Cancel", through the
    // question hook; verb ("Close", "Exit") and fileName (without ".keld")
    // make its text. Closing the box is Cancel.
    static SaveChangesAnswer AskToSaveChanges(const QString &title, const QString &verb, const QString &fileName);
private:
    // The connections of the Close and Exit commands, made once by the constructor.
    void ConnectCloseCommands();
    // The exit questions for every modified project; false when the exit
    // stops (a cancel, or a save that did not succeed), the project active
    // before being active again.
    bool AskExitQuestions();
    // After the questions: all projects closed, the settings written, the
    // log closed, the meshing processes ended and the event loop told to end.
    // Background meshing and a prediction run are stopped first; one that
    // does not stop within a second (gmsh inside a large face cannot be
    // stopped) ends the program at once by EndWhileWorkRuns.
    void ShutDown();
    // Stops background meshing and a prediction run and waits for their
    // threads up to timeoutMs; false when one still runs.
    bool WorkStopsForExit(int timeoutMs);
    // The end with a thread still inside gmsh, which may take long and must
    // not find its objects deleted: the projects are left as they are (their
    // questions were asked), the saved ones join the recent list, the
    // settings are written, the meshing processes and the log end, the
    // temporary folder goes, and the process ends without running the
    // destructors the meshing thread could still need.
    [[noreturn]] void EndWhileWorkRuns();
    // Every saved project open joins the recent list.
    void AddOpenProjectsToRecentList();
    // The manager's project number active again in the window (1-based).
    void RestoreActiveProject(int number);
    // The window lets go of the project it shows (views, layer window,
    // panels) before the manager deletes it.
    void ReleaseProjectBeforeClose();

    // ---- Insert commands and the insert windows (QelHomePageInsert.cpp, QelHomePageInsertWindows.cpp)
public:
    QelMicrophoneInsert *MicrophoneInsertWindow();
public slots:
    // The microphone insert window's hand-back of the response viewer's
    // microphone choice; the viewer's side comes with the viewer.
    void micIndex();
    // Each leaves any running tool, refuses a layer that cannot take new
    // objects (QelInsertGate) and prepares and shows its insert window.
    void onActionLoudspeakerSystemTriggered();
    void onActionGeometryTriggered();
    void onActionMultilevelVisualAidTriggered();
    void onActionMicrophoneTriggered();
    void onActionSignalProcessorTriggered();
    // The aid's window deletes the aid it rebuilds: the Delete command on the
    // selection.
    void onMultilevelVisualAidDeleteTrigerred();
    // A visual aid's rows edited in the advanced-properties window (display
    // unit, three per row), its name and azimuth: unless the rows are the
    // aid's as shown, the aid is deleted and built anew from them.
    void OnGetMLpoints(QList<double> points, QString name, double toeAngle);
private:
    // The processor, free-draw and visual aid insert windows with their
    // connections; the aid rebuild's connection once the advanced-properties
    // window exists.
    void CreateInsertWindows();
    void ConnectVisualAidRebuild();
    void DeleteInsertWindows();
public:
    void ConnectInsertCommands();
    // An insert entry of an area's context menu runs its insert command.
    void ConnectInsertEntry(QAction *entry);
    // The Insert Loudspeaker window made and hidden, with its signals to
    // the window, while the window is constructed.
    void CreateLoudspeakerInsert();

    // ---- Group, Explode and Create K-Microphone (QelHomePageGrouping.cpp)
public slots:
    // The project does the work and answers with a status, shown here.
    void onActionGroupTriggered();
    void onActionExplodeTriggered();
    void onActionK_MicrophoneTriggered();
    // The multilevel visual aid's outline objects, made and selected by its
    // window, become one group named as the aid.
    void onMultilevelVisualAidTrigerred(const QString &name);
public:
    void ConnectGrouping();
    // Group's work: the project's status (-1 without a project), its
    // message shown, and after a success the new group brought forward.
    int GroupSelection();

    // ---- The ground-stacked panel (QelHomePageGroundStackedPanel.cpp)
public:
    // The row and connections of the ground-stacked panel.
    void FillGroundStackedPanelRows();
    void ConnectGroundStackedPanel();

    // ---- Undo, redo and the clipboard (QelHomePageUndo.cpp, QelHomePageClipboard.cpp)
public slots:
    // Edit menu Undo: one step back, or the whole of a multilevel visual aid;
    // the views, boxes, panels, Predict and the read-out follow, Redo is
    // enabled.
    void onActionUndoTriggered();
    // Edit menu Redo: the same forwards; the Undo action is left as it is.
    void onActionRedoTriggered();
    // A model view's own undo key: the advanced properties window's listening
    // surfaces leave before it (false) and come back after it (true).
    void RefreshAdvancedProperties(bool add);
    // The model restored, rebuilt or mirrored the object: its geometry row's
    // boxes follow its faces; clearResults as for UpdateCheckBoxesStateInInventory.
    void UpdatePredictionAndThroughCheckBoxesInUI(QelObject *object, bool clearResults);
    // The object's Prediction and Through boxes from its faces' states
    // (FaceCheckState); clearResults lets the Prediction box clear the results.
    void UpdateCheckBoxesStateInInventory(QelObject *object, bool clearResults);
    // Every free drawing's geometry row: its boxes usable exactly while the
    // drawing is closed.
    void UpdatePredictionAndThroughCheckboxForFreeDraw();
    // Every settings panel shown re-reads its object; hidden ones are left alone.
    void UndoRedoSyncForObjectSettings();
    // Cut and Copy enable Paste; a paste goes to the last release point in a
    // model view.
    void onActionDuplicateTriggered();
    void onActionCutTriggered();
    void onActionCopyTriggered();
    void onActionPasteTriggered();
public:
    // Their connections, made once by the constructor.
    void ConnectUndoCommands();
    void ConnectClipboardCommands();
    // One undo (redo true: redo) of the project's history; when that step
    // concerned a multilevel visual aid of two or more faces, as many steps
    // again as it has faces, so that the aid goes or comes back whole.
    static void StepHistory(QelProject *project, bool redo);
    // The summary of per-face states (1 set, 0 not): unchecked without faces,
    // partially checked as soon as one face differs from the face before it,
    // otherwise checked when the faces are set and unchecked when not.
    static Qt::CheckState FaceCheckState(const QList<int> &states);
    QList<QWidget *> ShownSettingsPanels() const;
    // The one road of Undo (redo false) and Redo with an active project:
    // tools left, the step (StepHistory), then the refreshes after it.
    void StepWithRefreshes(bool redo);

    // ---- Open Recent, Open Template and New (QelHomePageRecent.cpp)
public:
    // Opens the welcome page when the ShowWelcomePage setting is on, otherwise
    // the properties of a new project.
    void ShowWelcomeOnLaunch();
public slots:
    // The welcome page and the project-properties dialog may be absent (null):
    // every request to them is then a no-op. Rebuilds Open Template (true) or
    // Open Recent (false) from the settings' lists: at most the ten newest
    // existing recent files that are not ".zip", newest first, then "Clear
    // Recent Projects" whenever the list holds anything.
    void PopulateRecentActions(const bool &templates);
    void RecentFileTriggered();
    void TemplateFileOpenTriggered();
    void ClearRecentFileTriggered();
    // Loads the file (line breaks removed from the path) into the current
    // project; a file that is gone leaves both lists and closes the project.
    // Either way unsaved changes are asked about first (Cancel keeps them).
    void OnRecentProjectsBtnClicked(QString path);
    void OnWelcomePageOpenClicked();
    void OpenTemplate1(QString path);
    void onActionNewProjectTriggered();
    void OpenWelcomeWindow();
private:
    // The New command's connection, made once by the constructor.
    void ConnectRecentCommands();
    // A recent or template entry: a project of its own, prepared empty, then
    // the file loaded into it; true when the load went ahead.
    bool OpenInFreshProject(const QString &path);
    // The work of OnRecentProjectsBtnClicked; true when the file's load went
    // ahead (the project was emptied for it).
    bool LoadIntoCurrentProject(QString path);
    // The manager's new empty project bound to the window and shown ready
    // for a load.
    void PrepareFreshProject();
    // The current project loses its drawing and its layers before a file is
    // loaded into it.
    void EmptyCurrentProjectForLoad();
    // The current project, into which a template is being loaded, marked as
    // a template (and, with unmodified, as without unsaved changes), now and
    // again once the load has ended.
    void MarkAsTemplate(bool unmodified);

    // ---- The welcome page (QelHomePageWelcome.cpp)
public slots:
    // Made by the constructor: the page and its connections.
    void CreateWelcomePage();
    // The page's show-on-launch box follows the setting, its signals blocked.
    void MirrorShowWelcomePageBox(bool show);
    // The welcome page exists and is the active window.
    bool IsWelcomePageActive() const;
    // The program, not the user, closes the welcome page.
    void CloseWelcomePage();
    // The page's choice buttons unchecked; with hideLists its lists hidden too.
    void ResetWelcomePage(bool hideLists);
    // The project-properties form named for a new project (with createFile
    // also in new-file mode) and shown.
    void ShowNewProjectProperties(bool createFile);

    // ---- Switching the active project (QelHomePageSwitch.cpp)
public:
    // requestedProjectIndex is the entry chosen last (1 to 5).
    void onActionProject1Triggered();
    void onActionProject2Triggered();
    void onActionProject3Triggered();
    void onActionProject4Triggered();
    void onActionProject5Triggered();
    // The entry is unticked and, when that many projects are open, the switch starts.
    void ChooseProjectEntry(int number);
    // Entries of the open projects read "name - title"; the active one is ticked.
    void UpdateProjectMenu();
    // The window's title names the project shown and the program's version.
    void UpdateWindowTitle();
    // Re-ticks the menu for the active project, or runs the switch at the
    // next turn of the event loop.
    void OnSwitchProject();
    void SwitchToNextProjectSlot();
    // Project projectNum (1 to 5) becomes the one shown: the views, the
    // layout, the inventory, the settings and the toolbar follow it.
    void SwitchToNextProject(int projectNum);
    // The window, its layer tree and windows and the canvas manager follow
    // the manager's active project.
    void UpdateSwitchedProject();
    // The "Measurement View" page shown or hidden (visible is not read).
    void PredictClearActiveforMV(bool visible, bool updateButtonsFlag);
    // The project's layers bound to the tree and the layer window, the
    // project current in the window and the canvas manager (the renderer
    // mode applied again when asked), and the isometric view pressed for a
    // project shown in "Viewport 1".
    void BindProjectToWindow(QelProject *project, bool reapplyRendererMode);
    // The side-bar button of the layout a project was left in, clicked.
    void RestoreViewLayout(bool gridShown, const QString &viewport);
    // Entry 1 to 5 of the Project menu (null otherwise), its tick alone, its text.
    QAction *ProjectMenuEntry(int number) const;
    void TickProjectEntry(int number);
    static QString ProjectMenuText(const QelProject &project);
    // The response viewer's page exists and is docked.
    bool MeasurementViewDocked() const;
    // With a settings page in front after a project event: nothing is
    // predicted until the viewer asks for it (its request made at once when
    // the viewer is docked).
    void HoldPredictionForViewer();
    // The viewer takes the project now shown: its settings, scales and a
    // fresh project's state; the range preference back to "Full Range".
    void AttachViewerToCurrentProject();
    void ConnectProjectSwitching();
    // While a switch draws the project chosen, up to the emptying of the
    // inventory that is filled again from it, the geometry rows its objects
    // would get are only noted, as for a project read (NoteGeometryRows).
    // Tests can switch it off.
    static bool noteGeometryRowsWhileSwitching;

    // ---- Workspace modes (QelHomePageModes.cpp)
public:
    // The project's mode number and the "Modes" menu from the start mode.
    void SetApplicationMode();
    void onActionDevelopmentTriggered();
    void onActionInHouseTriggered();
    void onActionPublicTriggered();
    // A mode command's work (0 development, 1 in-house, 2 public).
    void SwitchWorkspaceMode(int mode);
    // Systems whose first cabinet is a development-only model are hidden
    // outside the development workspace, with their markers.
    void objectVisibilityOnModeSwitch();
    // Rows, selector entries and K-Microphone rows follow the systems' visibility.
    void visibilityInInventoryOnModeSwitch();
    // Every open project takes the active project's mode number. A plain
    // member, not a slot: the forms' by-name wiring would look for a widget.
    void on_project_modes_switch();
    // The Modes ticks from the active project (development start only).
    void UpdateTickMarkWorkspaceModes();
    // The four entries that follow the mode, shown or hidden for it.
    void ShowModeMenuEntries(int mode);
    QAction *ModeAction(int mode) const;
    // The mode's entry ticked, the others unticked (absent ones skipped).
    void TickModeEntry(int mode);
    // Whether the active mode withholds the loudspeaker system (its first
    // cabinet a development-only model outside the development workspace),
    // whatever its layer shows.
    bool WithheldByWorkspaceMode(const QelObject &object) const;

    // ---- The point-source panel (QelHomePagePointSourcePanel.cpp)
public:
    void FillPointSourcePanelRow();
    void ConnectPointSourcePanel();
    void RefreshPointSourcePanelAfterInsert(const QString &name);

    // ---- The gradient panel (QelHomePageGradientPanel.cpp)
public:
    void FillGradientPanelRow();
    void ConnectGradientPanel();

    // ---- Geometry rows and the geometry table (QelHomePageGeometryRows.cpp)
public slots:
    // A scene object's actor reached or left model view 0: the object joins
    // or leaves the project's name maps and its inventory row.
    void OnGeometryAdded(QelActor *actor);
    void OnGeometryRemoved(QelActor *actor);
    // The geometry rows of one removal of many actors (a project replaced,
    // many objects deleted) go together when the removal ends: each actor's
    // row is found as the look-up by name would find it in the table as it
    // would stand. While a project is replaced the selector's switches wait too.
    void HoldGeometryRemovals();
    void ReleaseGeometryRemovals();
    int TakeHeldGeometryRow(const QString &name);
    void HoldRemovalSwitches();
    void IndexGeometryRows();
    // On: geometry rows are noted instead of made; off: the notes go.
    void NoteGeometryRows(bool on);
    // Whether a geometry row of that whole text is noted.
    bool HasNotedGeometryRow(const QString &text) const;
    void onGeometryTableClicked(const QModelIndex &index);
    // Select All (Ctrl+A) in the geometry table: every object of a shown row
    // whose layer is not locked is picked and highlighted, and exactly those
    // rows are selected, so that what the table shows is what the commands
    // (Delete, Group, ...) act on.
    void SelectAllGeometryRows();
    void OnGeometryTableDoubleClicked(QTableWidgetItem *item);
    void OnGeometryTableItemActivated();
    // An in-place rename of a geometry row; refusals put the remembered name back.
    void OnGeometryTableItemChanged(QTableWidgetItem *item);
    // Another window renamed the object whose row shows shownName.
    void OnGeometryNameUpdated(const QString &newName, const QString &shownName);

    // ---- Signals (their bodies are generated by moc)
signals:
    void electricalConsumptionConvertToIndividual(int index);
    void meshThreadDeletedSuccessfully();
    void singleTrimSelectedActor(QelActor *actor);
    void selectdObjectFromInventory(QelObject *object);

    // ---- The window's state: forms, owned windows, the active project and the
    // flags and caches the topic files above share
public:
    QTimer *autoPredictTimer = nullptr;
    QString currentMicrophoneName;
    QString currentSystemName;
    QString helpBaseUrl;
    QString helpPage;
    // Set by the highlight slot, read and cleared by the microphone-index slot.
    bool micIndexChangePending = false;
    float mousePosX = 0.0f;
    float mousePosY = 0.0f;
    float mousePosZ = 0.0f;
    QElapsedTimer predictionElapsed;
    QAction *actionModeDevelopment = nullptr;
    QAction *actionModeInHouse = nullptr;
    QAction *actionModePublic = nullptr;
    QelActor *trimSourceActor = nullptr;
    // The canvas whose viewpoint the viewports panel is asked to save (the
    // slot viewPointActive sets it).
    QEL_CANVAS_POSITION viewpointCanvasPosition = QEL_CANVAS_POSITION_FIRST;
    // The options asked before a drawing import and before an older-project
    // import; children of the main window, kept for its life; each made and
    // wired by its accessor's first call (null until then).
    QelImportGraphics *importGraphicsDialog = nullptr;
    QelImportKeldXT *importKeldXTDialog = nullptr;
    // The stored-trace window; each Trace Management command makes a new
    // one without parent, deleted when it is done.
    QelTraceManagement *traceManagementWindow = nullptr;
    // The "Signal Processor Management" window, a child of the window made by
    // its command's first use; null until then.
    QelSignalProcessorManagement *signalProcessorManagement = nullptr;
    QelLayerManagement *layerManagementWindow = nullptr;
    Ui_QelHomePage *ui = nullptr;
    Ui_QelExpressSettings *expressSettingsUi = nullptr;
    // The controller of the express-settings form, made right after the
    // form (QelHomePageExpressSettings.cpp) and deleted before it.
    class QelExpressSettingsTab *expressSettingsTab = nullptr;
    Ui_QelHomePageSideBarWidget *sideBarUi = nullptr;
    Ui_QelScreenShotPreviewMultiple *screenShotPreviewUi = nullptr;
    QelAdvancedProperties *advancedProperties = nullptr;
    // The "Insert Processor" window, made once without parent and owned here
    // (QelHomePageInsertWindows.cpp).
    QelProcessorInsert *processorInsert = nullptr;
    QPushButton *currentModifierButton = nullptr;
    QPushButton *currentModelButton = nullptr;
    // The active project; the window never owns it.
    QelProject *currentProject = nullptr;
    QString pendingImportPath;
    QString selectedLayerName;
    QProgressDialog *progressDialog = nullptr;
    QThread *progressThread = nullptr;
    QThread *meshThread = nullptr;
    QelPredictionWorkerThread *meshWorker = nullptr;
    QelPredictionWorkerThread *predictionWorker = nullptr;
    QList<QelObject *> listeningSurfaceList;
    QelToolBar *predictionToolBar = nullptr;
    QelPrimitiveProperties *primitiveProperties = nullptr;
    QelPropertiesTab *propertiesTab = nullptr;
    QTimer *autoSaveTimer = nullptr;
    QelGroundPlanePrediction *groundPlanePrediction = nullptr;
    // The loudspeaker-system report window, made without parent and owned here.
    QelLoudspeakerSystemReport *systemReport = nullptr;
    // The project settings dialog: a child of the window, shown and hidden;
    // made on first need (null until then), as a new one shows what a
    // dialog never shown holds.
    QelProjectPreferences *projectPreferences = nullptr;
    // The shared rename pop-up; not owned.
    QelRename *renamePopup = nullptr;
    // The form that names a new project and edits the active one's
    // description; made once without parent, by the accessor's first call
    // (null until then), wired as it is made.
    QelProjectProperties *projectProperties = nullptr;
    // The start dialog, made once without parent and kept for the life of
    // the window; it only reports the user's choices (QelHomePageWelcome.cpp).
    QelWelcomePage *welcomePage = nullptr;
    QelViewManagement *viewManagement = nullptr;
    QString selectedMicrophoneName;
    QString selectedLoudspeakerName;
    QString selectedProcessorName;
    QString selectedGeometryName;
    bool geometryRowsNoted = false;
    QList<QPair<QString, QString>> notedGeometryRows;
    QHash<QString, int> notedGeometryTexts;
    QHash<QString, int> notedGeometryIds;
    bool systemRowFollowUpsHeld = false;
    bool systemRowFollowUpsDue = false;
    // While an inventory is refilled each listed system's row is selected
    // with the table's signals held; the selection's handlers then run once,
    // for the row selected last, before anything else touches the panels.
    bool loudspeakerActivationHeld = false;
    bool loudspeakerActivationDue = false;
    // The system markers (centre lines, rig points, COG) as the View menu
    // has them; held like the activation, made once after the refill's rows.
    bool systemMarkersDue = false;
    bool predictionRunning = false;
    // What a run that ends with an error gives back: the project's modified
    // flag and the toolbar's Clear button as they were before Predict.
    bool modifiedBeforeRun = false;
    bool clearShownBeforeRun = false;
    bool clearEnabledBeforeRun = false;
    int loudspeakerCount = 0;
    // [0] for the loudspeaker insert window, [1] for the microphone insert.
    double insertPosition[2][3] = {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
    // The Help entry of the menu shown last; null once that menu is gone.
    QPointer<QAction> helpAction;
    QelPrimitiveProperties *selectedProperties = nullptr;
    int selectedProcessorRow = 0;
    int selectedGeometryRow = 0;
    // The screenshot export dialog, made without parent and owned here; made
    // and wired by the accessor's first call (null until then).
    QelScreenShotPreview *screenShotPreview = nullptr;
    // The page size the export menu set last, for a dialog made after.
    QelScreenShotSize exportPageSize = QEL_SCREENSHOT_SIZE_US_LETTER;
    // The loudspeaker-data update window, made without parent and owned here;
    // made and wired by the accessor's first call (null until then): the
    // start-up run on a network, the Help menu's command.
    QelVersionUpdate *versionUpdate = nullptr;
    bool controlKeyDown = false;
    // A project is being created, opened, switched or closed: slots ignore
    // the signals that the teardown and set-up of the views emit meanwhile
    // (isProjectChanging).
    bool projectChanging = false;
    // LoadInventory lists the project's processors, systems and microphones.
    bool refillingInventory = false;
    // The geometry removals held (HoldGeometryRemovals): the rows by text as
    // they stood, and the rows to go.
    bool geometryRemovalsHeld = false;
    bool geometryResizeDue = false;
    QHash<QString, QList<int>> heldGeometryRows;
    QSet<int> doomedGeometryRows;
    // The row each object's geometry row last stood at, by object id: looked
    // at first (and checked) when a row's switches are set, so that setting
    // the switches of many new rows does not walk the table for each.
    QHash<QString, int> geometryRowHints;
    // The express-settings selector's switches held with the removals.
    std::shared_ptr<QelExpressSwitchBatch> heldRemovalSwitches;
    bool highlightGuard = false;
    float pastePositionX = 0.0f;
    float pastePositionY = 0.0f;
    float pastePositionZ = 0.0f;
    bool pressureMapPrediction = true;
    QString lastSaveFolder;
    QString lastOpenFolder;
    QString lastImportGraphicsFolder;
    QString lastExportFolder;
    QString lastImportSKPFolder;
    int screenWidth = 0;
    // Closing asks about modified projects only while set (askToSaveOnClose).
    bool confirmOnClose = true;
    bool drawingImportRequested = false;
    bool closingAllProjects = false;
    bool openingTemplate = false;
    QString lastPatchListFolder;
    bool processorRenameGuards[2] = {false, false};
    int requestedProjectIndex = 0;
    bool toolsLocked = false;
    bool rotateButtonEnabled = true;
    bool scaleButtonEnabled = true;
    QProgressDialog *openProgressDialog = nullptr;
    QelDetachableTabWidget *centralTabs = nullptr;
    QWidget *objectSettingsPage = nullptr;
    QWidget *modelViewPage = nullptr;
    QVBoxLayout *objectSettingsLayout = nullptr;
    // The next prediction was asked for by an automatic path of the viewer
    // (mvPredictionRequested).
    bool autoPredictArmed = false;
    bool geometryTableGuard = false;
    bool singleTrimMode = false;
    // The "Array" dialog, made without parent and owned here; selecting
    // loudspeakers changes nothing while it is shown. Made when the Array
    // command first opens it (null until then).
    QelArrayRectangle *arrayToolDialog = nullptr;
    QelHomePagePrimitives *primitivesController = nullptr;
    QelHomePageViewPorts *viewPortsController = nullptr;
    // Made and deleted by the window.
    class QelHomePageModifiers *modifiersController = nullptr;
    class QelHomePageTools *toolsController = nullptr;
    // The About dialog and the licence agreement, each made once without parent
    // when its command first shows it (null until then).
    QelAboutKELD3D *aboutDialog = nullptr;
    QelLicenseAgreement *licenceAgreement = nullptr;
    // The Insert Microphone window, made once without parent and wired by
    // the accessor's first call, null until then (QelHomePageInsert.cpp).
    QelMicrophoneInsert *microphoneInsert = nullptr;
    // The Insert Loudspeaker window with every array page, made once without
    // parent and kept hidden between openings (QelHomePageInsert.cpp).
    QelFlownLSInsert *loudspeakerInsert = nullptr;
    // The Insert Free Draw and multilevel visual aid windows, made once
    // without parent and owned here (QelHomePageInsertWindows.cpp).
    QelGeometryInsert *geometryInsert = nullptr;
    QelMultilevelVisualAidInsert *multilevelInsert = nullptr;
    // The auto-splay window, made once without parent and owned here
    // (QelHomePageAutoSplay.cpp).
    QelAutoSplay *autoSplayDialog = nullptr;
    // The panels whose classes are in the program, made by the constructor
    // without parent and deleted by the destructor; the "Object Settings"
    // page's layout takes each the first time it is shown or filled.
    class QelMicrophoneObjectSettings *microphoneSettings = nullptr;
    class QelGroupedLSObjectSettings *groupedLSSettings = nullptr;
    class QelGroupedMicObjectSettings *groupedMicSettings = nullptr;
    // The single-loudspeaker and column-array panels (QelHomePageSinglePanel.cpp).
    class QelIndividualLSObjectSettings *individualSettings = nullptr;
    class QelKOLLSObjectSettings *kolSettings = nullptr;
    // The flown-array panel (QelHomePageFlownPanel.cpp).
    class QelFlownLSObjectSettings *flownSettings = nullptr;
    // The N-point-source array panel (QelHomePageNPointSourcePanel.cpp).
    class QelNPointSourceLSObjectSettings *nPointSourceSettings = nullptr;
    // The ground-stacked array panel (QelHomePageGroundStackedPanel.cpp).
    class QelGroundStackedLSObjectSettings *groundStackedSettings = nullptr;
    class QelPointSourceLSObjectSettings *pointSourceSettings = nullptr;
    // The gradient array panel (QelHomePageGradientPanel.cpp).
    class QelGradientLSObjectSettings *gradientSettings = nullptr;
    // The one table of the panels by kind; a kind without its panel has an
    // empty row, and a request routed to it does nothing.
    QelSettingsPanelRow settingsPanels[int(QelSettingsPanel::Count)];
    // Shown in the "Processor Settings" page of the central tabs. The page is
    // made by the constructor; the window, the largest of the owned ones, is
    // made on first need: when its page first shows, or when an operation would
    // change what it shows (a processor listed, the active project re-shown,
    // the express settings' processor button). Until then it is null, and the
    // operations that leave a new window as it is skip it. Deleted by the
    // destructor.
    class QelProcessorSettings *processorSettings = nullptr;
    QWidget *processorSettingsPage = nullptr;
    // Made and wired by the constructor, deleted by the destructor; the
    // "Measurement View" page of the central tabs.
    class QelMeasurementViewer *measurementViewer = nullptr;
    // The file the next OpenProject reads; set by every caller of OpenSavedProject.
    QString openProjectPath;
private:
    // Whether the legend placement observes model view 0's render window.
    bool windowModifiedObserved = false;
    // The properties tab's point table while a free drawing is drawn: the
    // placed points come first, the row after them follows the pointer.
    int freeDrawPlacedRows = 0;
public:
    // The current run holds one of the autosave pauses.
    bool autoSavePausedForRun = false;
    std::map<QString, AutoSaveRotation> autoSaveRotations;
    // The local time that saves and backups are stamped with; null: the
    // system clock (tests set a clock of their own).
    QDateTime (*saveClock)() = nullptr;
private:
    int autoSavePauseDepth = 0;
    // The timer is to run again when the pause ends, after this many ms.
    bool autoSaveResumes = false;
    int autoSaveResumeAfter = 0;
public:
    // The "Clear Recent Projects" action made by the last rebuild of the menu,
    // a child of the window.
    QAction *clearRecentAction = nullptr;
    // The settings panels shown when an undo or redo began: leaving the tools
    // first hides them for a while, and they re-read their object all the same.
    QList<QWidget *> panelsShownAtStep;
};
