// The processor settings window: one processor configuration of the active
// project at a time, with the device overview of its outputs, the output
// processing page, the family pages and the snapshot library. The layout is
// the designer form; the window keeps typed arrays of the form's widgets so
// that band and output numbers index them directly, and owns a few
// parentless auxiliary windows. Lives on the GUI thread.
//
// The class grows topic by topic: each topic's definitions live in their own
// source file (QelProcessorSettingsOverview.cpp, ...); the members are
// declared once here, in their fixed order, each topic's under a heading that
// names its file(s) ("// ---- Device overview (QelProcessorSettingsOverview.cpp).").
// A topic's data members stay in its block, so the blocks keep the order of
// construction.
#pragma once

#include "Dialogs/QelRename.h"
#include "Network/QelControlPointKinds.h"
#include "Processor/QelBeamControlSettings.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class QFrame;
class QLabel;
class QHBoxLayout;
class QLineEdit;
class QMouseEvent;
class QPushButton;
class QModelIndex;
class QTableWidgetItem;
class QelAllPassSettings;
class QelArrayCorrectionTab;
class QelSaveOutputChannels;
class QelBeamControlPreview;
class QelCalculation;
class QelChannelSettingsItem;
class QelChannelClipboardOptions;
class QelCirroxNode;
class QelCustomComboBox;
class QelCustomDoubleSpinBox;
class QelDelayIntegrationPopUp;
class QelDeviceConfigurationSettings;
class QelDoubleSpinBox;
class QelOutputChannel;
class QelOutputProcessingItem;
class QelPlot;
class QelPlotClipboardOptions;
class QelProject;
class QelProcessorParametricSettings;
class QelProcessorShapingSettings;
class QelRename;
class QelVarskRows;
class QelVarskTab;
class Ui_QelProcessorSettings;

class QelProcessorSettings : public QMainWindow
{
    Q_OBJECT

    // ---- Construction (QelProcessorSettings.cpp).
public:
    // Outputs of the device overview and columns of its cell frames (table
    // columns 2 to 9).
    static constexpr int kOverviewRows = 16;
    static constexpr int kOverviewFrameColumns = 8;

    explicit QelProcessorSettings(QWidget *parent = nullptr);
    // The looks the form leaves to code, for sheets that would restyle whole
    // pages while the form is built; set after setupUi, before the first show.
    static void FinishFormLooks(Ui_QelProcessorSettings &form);
    // The pages the form keeps out of the window (the build's list): made
    // parentless, inserted by the family choice of a processor that shows
    // them. Until then the window owns them.
    static QList<QWidget *> FormApartPages(const Ui_QelProcessorSettings &form);
    // The contents the form makes apart from their pages (the build's list),
    // each with its page, which stays in its tab widget: parentless until the
    // page first shows and the window joins them. Until then the window owns
    // them.
    struct FormContentsApart
    {
        QWidget *page;
        QWidget *contents;
    };
    static QList<FormContentsApart> FormApartContents(const Ui_QelProcessorSettings &form);
    // The pages and the contents apart: with the window's tree, the roots of
    // the form's widgets (a joined one is in the tree too).
    static QList<QWidget *> FormApartRoots(const Ui_QelProcessorSettings &form);
    // A widget of the window by name, in its tree, on a page the form keeps
    // apart that no processor showed yet, or in contents not joined yet
    // (findChild reaches the tree only).
    template <class T>
    T *FormChild(const QString &name) const
    {
        if (T *child = findChild<T *>(name))
            return child;
        for (QWidget *page : FormApartRoots(*ui)) {
            if (page->parent())
                continue;
            if (page->objectName() == name)
                if (T *self = qobject_cast<T *>(page))
                    return self;
            if (T *child = page->findChild<T *>(name))
                return child;
        }
        return nullptr;
    }
    ~QelProcessorSettings() override;
    QelProcessorSettings(const QelProcessorSettings &) = delete;
    QelProcessorSettings &operator=(const QelProcessorSettings &) = delete;

private:
    // Construction steps that fill the widget arrays from the form and give
    // them their index properties.
    void FillFormArrays();
    void ConfigureSingleSpinBoxes();

    // ---- Device overview (QelProcessorSettingsOverview.cpp).
public:
    void CreateDeviceOverView();
    void AssignDeviceOverViewTableWidgets();
    void HighLightFirstOutput();
    void HighLightSecondOutput();
    void HighLightThirdOutput();
    void HighLightFourthOutput();
    void HighLightFirstBeamOutput();
    void HighLightSecondBeamOutput();
    void ResetChannelButtons();
    int GetActiveChannel() const { return activeChannel; }

public slots:
    void on_deviceOverviewButton_clicked();
    void RenameOutputChannel();

private:
    // The container of the set (the four channel plots or the two beam plots)
    // in view gets the marked style, the others none.
    void HighLightContainer(QWidget *const *containers, int count, int marked);

    // ---- The form, the typed arrays of its widgets and the window's state
    // (filled in by construction and the topic files).
public:
    Ui_QelProcessorSettings *ui;
    QPushButton *eqEnableButtons[kOverviewRows];
    QPushButton *editButtons[kOverviewRows];
    QPushButton *polarityButtons[kOverviewRows];
    QPushButton *muteButtons[kOverviewRows];
    QPushButton *delayIntegrationButtons[kOverviewRows];
    QelCustomDoubleSpinBox *delaySpinBoxes[kOverviewRows];
    QPushButton *delayUnitButtons[kOverviewRows];
    QelDoubleSpinBox *gainSpinBoxes[kOverviewRows];
    QLineEdit *outputLabelEdits[kOverviewRows];
    QelPlot *previewPlots[kOverviewRows];
    QelPlot *singleBeamPreview;
    QelPlot *dualBeamPreview;
    QelRename *renamePopUp;
    QString graphLabelPrefix;
    QPushButton *parametricEnableButtons[10];
    QelDoubleSpinBox *parametricFreqBoxes[10];
    QPushButton *beamParametricEnableButtons[5];
    QelDoubleSpinBox *beamParametricFreqBoxes[5];
    QelDoubleSpinBox *beamParametricBandwidthBoxes[5];
    QelDoubleSpinBox *beamParametricGainBoxes[5];
    QPushButton *delayIntApfEnableButtons[14];
    QelDoubleSpinBox *delayIntApfFreqBoxes[14];
    QelDoubleSpinBox *delayIntApfQBoxes[14];
    QelDoubleSpinBox *parametricBandwidthBoxes[10];
    QelDoubleSpinBox *parametricGainBoxes[10];
    QelDoubleSpinBox *shapingGainBoxes[5];
    QelDoubleSpinBox *shapingFreqBoxes[4];
    QelCustomComboBox *shapingSlopeCombos[4];
    QPushButton *outputSelectButtons[19];
    int clickedRow;
    int clickedColumn;
    bool isChannelClipboard;
    int clickedEqTab;
    QelCalculation *calculation;
    // Guarded: the project deletes the node with its processor or itself.
    QPointer<QelCirroxNode> cirroxNode;
    int snapshotIdCursor;
    bool isSingleBeam;
    bool isTopSplit;
    bool isBottomSplit;
    bool filterQuestionAsked;
    QMap<QString, int> eqTabsMap;
    QPushButton *allPassEnableButtons[4];
    QelDoubleSpinBox *allPassFreqBoxes[3];
    QelDoubleSpinBox *allPassQBoxes[3];
    QelCustomDoubleSpinBox *beamAngleBoxes[2];
    QelCustomDoubleSpinBox *beamSpreadBoxes[2];
    QFrame *overviewCellFrames[kOverviewFrameColumns][kOverviewRows];
    QHBoxLayout *overviewCellLayouts[kOverviewFrameColumns][kOverviewRows];
    // The channel and equaliser clipboard windows, made on the first call of
    // ChannelClipboard() and EqClipboard(). Null until then.
    QelChannelClipboardOptions *channelClipboard;
    QString copySourceType;
    QString pasteTargetType;
    // The low-mid steering tab, made when its page is first shown or first
    // asked for (VarskTab()); until then the window keeps what its controls
    // would show in varskRows, which the choices, fills and devices change as
    // they would change the tab. Null until then; varskRows null after.
    QelVarskTab *varskTab;
    QelVarskRows *varskRows = nullptr;
    QelPlotClipboardOptions *eqClipboard;
    QString eqClipboardKind;
    QString copiedHighPassMethod;
    QString copiedLowPassMethod;
    bool copiedHighPassEnabled;
    bool copiedLowPassEnabled;
    float copiedHighPassFrequency;
    float copiedLowPassFrequency;
    int startDeviceIndex;
    int activeChannel;
    int redrawGroupStart;
    int lastModifiedChannel;
    bool outputReselectPending;
    QelDeviceConfigurationSettings *deviceSettings;
    QelBeamControlPreview *beamPreview;
    bool snapshotMultiSelect;
    bool isProcessorLoaded;
    bool tabFocusFlags[8];
    QString tabFocusName;
    QString currentPageName;
    // The array-correction tab, made when first needed (ArrayCorrection()):
    // only the Orbel and Zephan families show or read it, so a window that
    // shows networked processors only never makes it. Null until then.
    QelArrayCorrectionTab *arrayCorrectionTab;
    // What the processor choices set on the tab, kept for a tab made later:
    // whether the toggles of outputs 9 to 16 show (unset: as the tab makes
    // them), whether a choice has emptied its type lists, and the output
    // assignments of the processor the last choice showed.
    std::optional<bool> arrayCorrectionUpperOutputsShown;
    std::optional<QList<int>> arrayCorrectionAssignedRowsChosen;
    bool arrayCorrectionTypesCleared = false;
    // The delay-integration pop-up (and its alert), made on the first call of
    // DelayIntegrationPopUp(). Null until then.
    QelDelayIntegrationPopUp *delayIntegrationPopUp;
    // The output-channel choice pop-up: made hidden on the first call of
    // SaveOutputChannelsPopUp() and never shown (the export asks for its file
    // name itself). Null until then.
    QelSaveOutputChannels *saveOutputChannelsPopUp;
    // The two pop-ups above and the two clipboard windows, each made
    // (parentless, hidden, polished when first shown) and wired to this
    // window on its first call.
    QelDelayIntegrationPopUp *DelayIntegrationPopUp();
    QelSaveOutputChannels *SaveOutputChannelsPopUp();
    QelChannelClipboardOptions *ChannelClipboard();
    QelPlotClipboardOptions *EqClipboard();
    QObject *delayIntegrationSender;
    int newSnapshotId;
    QString newSnapshotName;
    QString snapshotNameBeforeEdit;
    int delayIntApfEnabledCount;
    int allPassEnabledCount;
    int parametricBandCount;
    int channelOrder[kOverviewRows];
    bool patchListOverwritten;
    QString userDataFolder;
    bool varskStatusChanged;

    // ---- Processor choice and family pages (QelProcessorSettingsChoice.cpp).
public slots:
    void on_deviceNameComboBox_currentIndexChanged(int index);

private:
    // The steps of the processor choice.
    void ChoiceCommonReset();
    void ChoiceNetworkedFamily(bool development);
    void ChoiceZephanFamily(bool development);
    void ChoiceOrbelFamily();
    void ChoiceColumnArrayFamily();
    // The all-pass pages the networked and Zephan families show.
    void ChoiceShowAllPassPages();
    void ChoiceFilterLists(const QStringList &highPassItems, const QStringList &lowPassItems);
    // The shaping corners' slope lists, the processor model's.
    void ChoiceSlopeLists();
    void ChoiceShowOutputsNineToSixteen(bool visible);
    void ChoiceRestorePage();

    // ---- Page buttons, plot looks, focus chains and mute texts
    // (QelProcessorSettingsPages.cpp); the window's event filter
    // (QelProcessorSettingsEvents.cpp).
public:
    static const char *const kDelayIntegrationPageName;
    void StylingCustomPlots();
    void ProcessorSettingsTabsMapFill();
    void CircularTabingOnTabKeyPress();
    void SettingMuteUIBtns(bool muted);
    void UpdateBeamMuteUI(bool muted);
    void UpdateBeamMasterMuteUI(bool muted);
    // Delay unit text to its short form on the overview's unit buttons, and
    // back; any other text gives an empty one.
    static QString getUnitFromUI(const QString &unit);
    static QString getDelayUnitFromUnit(const QString &shortForm);
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void on_beamProcessingButton_clicked();
    void on_varskButton_clicked();
    void on_delayIntegrationButton_clicked();
    void OnEditClicked();
    void OnGraphPreviewClicked();

private:
    void MarkOverviewPageButton();
    bool HandleTabWrap(QObject *watched);
    void ArmTabWrap(int flag, const QString &focusName);
    void RouteMousePress(QObject *watched, QMouseEvent *event);

    // ---- Signals: moc defines them; the topic files emit them.
signals:
    void deviceValueChanged(QString name);
    void processorRenameRequested(QString oldName, QString newName);
    void processorInView(QString name, int index);
    void deviceUpdated(QelDeviceConfigurationSettings *settings);
    void processorUpdated(QelDeviceConfigurationSettings *settings, QEL_CHANNEL_SETTINGS kind, int output);
    void processorSettingsMuteButtonClicked(bool muted, int output, QEL_CHANNEL_SETTINGS kind);
    void deleteTriggered(QString name);
    void UpdateOutputChannelsInLS(QString oldLabel, QString newLabel);
    void UpdateOutputChannels();
    void processorSettingsChanged(QString name);
    void ClearModelViewPressureMap(QString name);
    void ClearMeasurementLiveTrace(QString name);
    void ChannelInView(int channel);
    void ClearMVTrace();
    void RefreshInventoryTables();
    void updateKOLBeamLines(QString name);
    void InsertProcessorMenu(QMouseEvent *event);
    void autoPredict();


    // ---- The processor list, the main window's entry points and the output
    // in view (QelProcessorSettingsList.cpp, QelProcessorSettingsOutputs.cpp).
public:
    // The list of the device combo: one item per listed processor, looked up
    // by exact text. Adding shows the central widget and, for a new name,
    // makes it the current item; removing the last item hides the central
    // widget; clearing keeps its visibility.
    void AddSignalProcessor(const QString &name);
    // The names added in their order as AddSignalProcessor adds each, the
    // list looked up once: new names go in quietly but the last, which is
    // shown as AddSignalProcessor shows it, so that only one processor of
    // the batch is brought into view.
    void AddSignalProcessors(const QStringList &names);
    bool RemoveProcessor(const QString &name);
    void RenameProcessor(const QString &newName, const QString &oldName);
    bool LoadViewOf(const QString &name);
    void ClearComboBox();
    // The name of the processor in view; empty while none is shown.
    QString GetShownProcessorName() const;
    // The page to open on the next processor choice and the output to bring
    // back into view.
    void SetCurrentTabName(const QString &name);
    void SetLastModChannel(int channel);
    // Makes output index the output in view.
    void UpdateOutputChannelOnSelect(int index);
    // Display setters of the overview rows and the channel-settings switches.
    void UpdateEqEnbleUI(int index, bool enabled);
    void UpdatePolarityUI(int index, bool normal);
    void UpdateMuteUI(int index, bool muted);
    void SettingPolarityUIBtns(bool normal);
    // Label k of the four channel plots names output start + k - 1 (1-based).
    void SetGraphLabel(int start);
    // The workspace mode re-applied to the shown processor: the equaliser
    // sub-tabs, then the page buttons of the mode.
    void ModeChanged();
    void OnSwitchModes();

public slots:
    void onProcessorRenameRequested(const QString &newName, QEL_CUSTOM_RENAME_POP_UP kind);
    void onExpressSettingsChanged(int output, QEL_CHANNEL_SETTINGS kind);
    void OutputChannelBtnClicked();
    void OnMultipleChannelViewChecked(bool checked);
    void UpdateChannelViewButton(const QString &plotName);

private:
    // True while the shown processor exists; ForgetGoneProcessor lets a
    // processor go whose project went (closed, replaced) or that was deleted
    // before the list was emptied.
    bool IsShownProcessorLive() const;
    void ForgetGoneProcessor();
    // The shown processor's serial when it was taken (a later one made at the
    // same address has another), and the processor it belongs to: one set
    // into deviceSettings directly has its serial taken at the next look.
    mutable quint64 shownProcessorSerial = 0;
    mutable const QelDeviceConfigurationSettings *shownProcessorOfSerial = nullptr;
    // Connects the 19 output-select buttons to OutputChannelBtnClicked.
    void ConnectOutputSelectButtons();
    void RefreshDelayUnitTexts();
    // ---- End of the processor list block.

    // ---- Showing a processor, its pages, sub-tabs and modes, and the
    // snapshot table (QelProcessorSettingsPopulate.cpp,
    // QelProcessorSettingsTabs.cpp, QelProcessorSettingsSnapshots.cpp).
public:
    // Re-shows the window for the active project: the channel panel from the
    // project's remembered state, then the processor first in the list.
    void UpdateProcessorSettings();
    // Makes channel the output in view of the shown processor; with
    // storeCurrent the pages' values first go back into the output they show.
    void PopulateOutputProcessingTabValues(const int &channel, const bool &storeCurrent);
    // Fills the window from the shown processor: the overview's rows, the
    // output selector, the pages of the output in view, the snapshot table.
    void PopulateUIValues();
    // Output 1 of the shown processor back into view, its buttons checked.
    void UpdateAllChannelSettings();
    // Index n > 0 of the response viewer's channel list selects output n as a
    // click on its button does; 0 or less changes nothing.
    void ModifyChannelMVChange(int index);
    // The processor at index of the response viewer's list comes into view.
    // Not a slot: the form's connection by name has no such widget.
    void on_deviceNameComboBoxMV_Currentindex(int index);
    void HighLight_opProcessingButton();
    // Bypass-button setters: texts (and where said checked states) only.
    void SettingParametricUIBtns(bool enabled);
    void SettingBeamParametricUIBtns(bool enabled);
    void SettingAllPassUIBtns(bool enabled);
    void SettingCsHighPassUIBtn(bool enabled);
    void SettingCsLowPassUIBtn(bool enabled);
    void SettingCsAtmosCorrectionBypassedUIBtn(bool enabled);
    // Rebuilds the ID cells of the snapshot table and places the " Current"
    // marker for the action ("CREATE_NEW", "RECALL", "UPDATE", "DELETE").
    void GenerateSnapShotIDs(const QString &action, int row);
    // An edit of the shown processor: the project and the current snapshot
    // marked modified.
    void IndicateSnapshotModified();
    void snapShotTable_update_btn_toggle();
    void ResetSnapshotButtons();
    // The factory snapshot of a processor just inserted and shown.
    void SnapshotDefault();

public slots:
    void on_opProcessingButton_clicked();
    void on_SnapshotButton_clicked();
    void on_beamControlButton_clicked();
    void on_settingBtn_clicked();
    void on_refresh_clicked();
    void on_secondwidgetTabs_2_currentChanged(int index);
    void on_quorvelZR9Mode_clicked(bool checked);
    void on_createNew_clicked();
    void on_deleteBtn_clicked();
    // The snapshot library page: name
    // and comment cells, recall (one full send), update (never the factory
    // row) and the button looks of the selection.
    void on_snapShotTable_itemDoubleClicked(QTableWidgetItem *item);
    void on_snapShotTable_itemChanged(QTableWidgetItem *item);
    void on_recallBtn_clicked();
    void on_updateBtn_clicked();
    void on_snapShotTable_clicked(const QModelIndex &index);
    void on_snapShotTable_itemSelectionChanged();

private:
    // The rows of the array-correction tab, the low-mid steering rows and the
    // beam page from the shown processor.
    void PopulateArrayCorrectionRows();
    void PopulateLowMidSteeringRows(int active);
    void PopulateBeamPage();
    void PopulateSnapshotTable();
    // The pages of the output-processing tab from output index, and back.
    void FillOutputPages(int index);
    void StoreOutputPages(int index);
    // The label of a snapshot row's ID cell, or null.
    QLabel *SnapshotIdLabel(int row) const;
    // The name in column 1 of a snapshot row; empty without an item.
    QString SnapshotRowName(int row) const;
    // Removes the snapshot of a row and the row; false (the row deselected,
    // a level-0 line) when the library has no snapshot for it.
    bool RemoveSnapshotRow(int row);
    // Equaliser pages out of the sub-tab set stay hidden: a page shown
    // outside the set would be drawn over the one in view.
    void HideLooseEqualiserPages();
    // ---- End of the showing block.

    // ---- The outputs' response stages and their plots
    // (QelProcessorSettingsStages.cpp, QelProcessorSettingsFilters.cpp,
    // QelProcessorSettingsPlots.cpp). Every computation works on the output
    // given or, in the multiple-channel view, on its group of four; outputs
    // the processor lacks are skipped, and nothing happens while no
    // processor is shown.
public:
    void ComputePQ44(int output);
    void ComputeShapingSettings(int output);
    void ComputeYstrel(int output);
    void ComputeQuorvel(int output);
    void ComputeHighLowPass(int output);
    // The filter type (QelHighLowPassFilterTypeEnum) of a method text; 0 for
    // a text the table does not hold.
    static int HighPassLowPassEnumType(const QString &text, bool highPass);
    void ComputeAtomosphericCorrection(int output);
    void ComputeNewAllPass(int output);
    void ComputeVrskAllPassFilter(int output);
    // Array-correction row (Orbel family) or delay-integration row (Zephan
    // family) applied to an output whose equalisation is on.
    void BeforeApplyingFilters(int row, int output);
    // The delay-integration all-pass stage of the output or its group.
    void ComputeAllPass(int output);
    // The whole chain of the output or its group, stage by stage.
    void ApplyParametricValues(int output);
    // Loads the preset of the row's type into an assigned output of an
    // enabled row, or the default bands (all bypassed) otherwise.
    void UpdateDelayIntegrationAPF(const QString &type, int output, bool assigned, bool rowEnabled, int row);
    // The array-correction shaping stage of an output (and the mid-shaping
    // takeover of its Quorvel stage for the mid-shaping types).
    void UpdateArrayCorrectionQuorvelFIlter(const QString &type, int size, int output, bool assigned,
                                            bool rowEnabled, int row, bool midShaping, float lowSize,
                                            float lowMidSize);
    // The output drawn into its main, group or beam plot, then its preview.
    void PlotParametricEq(QelOutputChannel *channel, int index);
    void PlotGraphPreview(QelPlot *plot, QelOutputChannel *channel);

private:
    // The outputs one computation covers, ascending.
    QVector<int> StageOutputRange(int output) const;
    // The processing record of the shown processor, or null.
    QelOutputProcessingItem *ShownProcessing();
    // Total response rebuilt and the output redrawn where the view shows it.
    void FinishStage(QelOutputChannel *channel, int index, int argument);
    // The delay-integration all-pass stage of one output (tables not emptied).
    void RecomputeDelayIntegrationStage(QelOutputChannel *channel);
    // A chain of stages redraws each plot it asks for once, when the chain's
    // outermost scope ends: every stage sets the plot's traces at once, and
    // only the last picture would have stayed. Outside a chain a plot is
    // drawn when asked.
    struct StageRedrawScope {
        explicit StageRedrawScope(QelProcessorSettings *window) : window(window) { ++window->stageRedrawDepth; }
        ~StageRedrawScope() { window->EndStageRedraws(); }
        StageRedrawScope(const StageRedrawScope &) = delete;
        StageRedrawScope &operator=(const StageRedrawScope &) = delete;
        QelProcessorSettings *window;
    };
    void EndStageRedraws();
    // While a fill holds them, an output's total response is rebuilt once,
    // when the outermost hold ends, however many stages asked for it; the
    // plots given a held output's traces meanwhile take them again then
    // (the plots draw at their next paint).
    struct ResponseHoldScope {
        explicit ResponseHoldScope(QelProcessorSettings *window) : window(window) { ++window->responseHoldDepth; }
        ~ResponseHoldScope() { window->EndResponseHold(); }
        ResponseHoldScope(const ResponseHoldScope &) = delete;
        ResponseHoldScope &operator=(const ResponseHoldScope &) = delete;
        QelProcessorSettings *window;
    };
    void UpdateResponse(QelOutputChannel *channel);
    void EndResponseHold();
    void HoldTraces(QelPlot *plot, QelOutputChannel *channel);
    int responseHoldDepth = 0;
    QVector<QelOutputChannel *> heldResponses;
    QVector<std::pair<QelPlot *, QelOutputChannel *>> heldTraces;
    void DrawStagePlot(QelPlot *plot);
    int stageRedrawDepth = 0;
    QVector<QelPlot *> stageRedraws;
    // While a fill of the parametric boxes holds them back, the outputs whose
    // parametric stage the boxes' slots asked for, in asking order.
    int parametricRecomputeHeld = 0;
    QVector<int> parametricRecomputePending;
    // An array-correction row's outputs that no enabled row of the same
    // processor assigns.
    bool OutputHeldByAnotherRow(int output, int row) const;
    // ---- End of the response block.

    // ---- The array-correction rows of the Orbel and Zephan families mirrored
    // onto their outputs: type, status, size, mid shaping, assignments and
    // names (QelProcessorSettingsArrayCorrection.cpp). Every slot returns at
    // once while no processor is shown; rows are 0 to 7, outputs 0 to 15.
public:
    // The array-correction tab, made (parentless, hidden, polished when first
    // shown) with the state the processor choices left on it, on the first call.
    QelArrayCorrectionTab *ArrayCorrection();
    // Per output, the array-correction row of the shown processor holding it, or -1.
    QList<int> ArrayCorrectionAssignedRows() const;
    // The names of the shown processor's rows in row order (rows without a
    // record skipped).
    QStringList GetACTArrayNameList();
    // A row's switch applied to every output the tab assigns to it.
    void OnArrayEnabled(int row, bool enabled);
    // One output's assignment change shown and its filters applied again.
    void OnArrayEnabledOutputAssigned(int row, int output);
    // With true, the mid-shaping note of the output in view decided again;
    // with false nothing.
    void EnableMidShapeDialogsInQuorvelTab(bool show);

public slots:
    void OnArrayTypeChanged(QString type, int row);
    void OnArrayStatusChangedOrbel(int row, bool enabled);
    void OnMidShapeArrayStatusChangedOrbel(int row, bool enabled);
    void UpdateOrbelSize(int size, int row);
    void UpdateMidShapeLowSize(float value, int row);
    void UpdateMidShapeLowMidSize(float value, int row);
    void UpdateOrbelAssignments(int row, int output, bool assigned);
    void On_ACT_ArrayNameChanged(int row, QString name);
    void on_midShapeQuorvelIndicationBtn_clicked();

private:
    void ConnectArrayCorrection();
    // The correction text of a row as its outputs show it (the type with the
    // size in parentheses for an ordinary Orbel type); empty without a type
    // combo.
    QString ArrayCorrectionText(int row);
    // Output's overview button, settingBtn when it is in view, and its
    // channel settings given text (blue, or grey for "Edit").
    void MarkArrayCorrectionOutput(int output, const QString &text);
    // Outputs of the shown processor that can carry a correction: 16, 8 for
    // the eight-output Orbel model, none for the other families.
    int ArrayCorrectionOutputCount();
    // ---- End of the array-correction block.

    // ---- Handle drags of the equaliser plots written into the spin boxes
    // (QelProcessorSettingsHandleEdits.cpp). Band numbers are 1-based.
public:
    // The bandwidth in octaves of a band whose upper edge lies at edge.
    static float BandwidthFromUpperEdge(float centre, float edge);

public slots:
    void UpdateFreqGainChangedByHandleParametric(int band, float frequency, float gain);
    void UpdateBeamFreqGainChangedByHandleParametric(int band, float frequency, float gain);
    void UpdateBWChangedByHandleParametric(int band, float edge);
    void UpdateHighFreqChangedByHandleChannelSettings(float frequency);
    void UpdateLowFreqChangedByHandleChannelSettings(float frequency);
    void UpdateFreqChangedByHandleYstrel(int corner, float frequency);
    void UpdateGainChangedByHandleYstrel(int band, float gain);
    void UpdateFreqChangedDelayInt(float frequency, int band);
    void UpdateQnodeDelayInt(float q, int band);
    void UpdateFreqChangedAllPass(float frequency, int band);
    void UpdateQnodeAllPass(float q, int band);
    void UpdateFreqChangedLowMid(float frequency);
    void UpdateQnodeLowMid(float q);
    // The shaping gain band under a press of the main plot becomes its
    // active handle (13 to 17); without a hit the active handle stays.
    int GetGainHandlesForActiveNode(QMouseEvent *event);

private:
    void ConnectHandleEdits();
    // ---- End of the handle block.

    // ---- Handle positions of the equaliser plots
    // (QelProcessorSettingsHandles.cpp). show false empties the sub-tab's
    // map and repaints without its handles; a hidden handle keeps its key at
    // (-10, -10).
public:
    // The handles of the equaliser sub-tab in view, by its index and title.
    void UpdateNodeMapsBasedOnTabs(bool flag);
    void UpdatenodeMapParametricBasedOnFreqGainValues(bool show);
    void UpdatenodeMapBeamParametricBasedOnFreqGainValues(bool show);
    void UpdatenodeMapYstrelBasedOnFreqValues(bool show);
    void UpdatenodeMapChannelSettingsBasedOnFreqValues();
    void UpdatenodeMapAllPassBasedFreqValues(bool show);
    void UpdatenodeMapDelayIntBasedFreqValues(bool show);
    void UpdatenodeMapLowMidBasedFreqValues(bool show);

private:
    QString HandlesSubTabTitle() const;
    QString HandlesShownType();
    bool HandlesMidShapingOnActiveOutput();
    // ---- End of the handle position block.

    // ---- Gains and delays in their units, the outputs' mute, polarity and
    // equaliser switches, and the channel-settings page
    // (QelProcessorSettingsDelayUnits.cpp, QelProcessorSettingsSwitches.cpp,
    // QelProcessorSettingsChannel.cpp). An edit changes the output's record,
    // marks the snapshot once the processor is loaded, and reaches a
    // connected networked processor; nothing leaves the window while it fills.
public:
    // The largest delay of the output's unit (the frames prefix set or
    // cleared on the way), the largest beam delay of a column-array output,
    // and the decimals of the unit (the boxes' single steps set on the way).
    double DelayMaxValueBasedOnUnit(int output);
    double beamDelayMaxValueBasedOnUnit(int output);
    int DelayDecimalBasedOnUnit(int output);
    // A delay from one unit into another through milliseconds, unrounded (an
    // unknown unit counts as milliseconds); the active output's delay boxes
    // are fitted to its unit.
    float DelayConvertion(float value, const QString &toUnit, const QString &fromUnit);
    // The prefix "0:" on the channel-settings delay and the active output's
    // overview delay for a frames unit of the unit list; false clears both.
    void SetPrefixSuffixDelay(bool frameUnit);
    void UpdateLowerBeamMuteUI(bool muted);
    // The six equaliser switches of the output-processing page, and the
    // active output's flag and chain.
    void SettingEqUIBtns(bool enabled);
    // The output's total response (or its group's) recomputed and redrawn.
    void ComputePolarityResponse(int index);
    // The channel-settings page from an output.
    void PopulateChannelSettings(QelOutputChannel *channel);
    // The delay-integration page's bands, switch and polarity editable
    // (allPass, or any family but the networked one) or not.
    void EnableDisableDelayIntTabParm(bool allPass);
    void SettingDelayIntegrationPolarityBtn(bool normal);

public slots:
    void on_zeph_CS_DelayTime_currentIndexChanged(const QString &unit);
    void on_BeamDelayTime_currentIndexChanged(const QString &unit);
    void on_BeamDelayTime2_currentIndexChanged(const QString &unit);
    void OnGainValueChanged(float gain);
    void OnDelayValueChanged(double delay);
    void OnMuteButtonClicked(bool checked);
    void OnNormalButtonClicked(bool checked);
    void OnEQEnableClicked(bool checked);
    void OnBeamMuteButtonClicked(bool checked);
    void OnLowerBeamMuteButtonClicked(bool checked);
    void on_beamMasterMute_clicked(bool checked);
    void OnCSGainValueChanged(float gain);
    void on_zeph_CS_Polarity_clicked(bool normal);
    void on_zeph_CS_Mute_clicked(bool muted);
    void OnCSDelayEditingFinished(double delay);
    void onZephCSDelayValueChanged(double delay);
    void OnDeviceValueChanged(const QString &key);
    void EqualizationEnableBtnClicked(bool enabled);
    void on_zeph_CS_HighPassBypassed_clicked(bool enabled);
    void on_zeph_CS_LowPassBypassed_clicked(bool enabled);
    void on_zeph_CS_AtmosCorrectionBypassed_clicked(bool enabled);
    void on_zeph_CS_HighPass_currentIndexChanged(const QString &method);
    void on_zeph_CS_LowPass_currentIndexChanged(const QString &method);
    void on_zeph_CS_AtmosGainFactor_currentTextChanged(const QString &factor);
    void OnZephCSHighPassFrequencyValueChanged(float frequency);
    void OnZephCSLowPassFrequencyValueChanged(float frequency);
    void OnCSAtmosCorrectionMetersEditingFinished(double metres);
    void OnCSAtmosCorrectionFeetEditingFinished(double feet);
    void on_channelName_LineEdit_editingFinished();
    void on_zeph_CS_MultipleChannelSelect_clicked(bool checked);

private:
    // The constructor's connections of the page, the switches and the
    // overview rows' gain, delay, mute, polarity and equaliser cells.
    void ConnectChannelSettings();
    // The output in view as the shown processor's record holds it (the
    // window's own index while none is shown).
    int ActiveOutput();
    // The channel-settings record of an output of the shown processor, or null.
    QelChannelSettingsItem *ChannelSettingsOf(int output);
    // The stored unit of an output ("milliseconds" without one).
    QString StoredDelayUnit(int output);
    // The index property of the sending widget when it is an output index
    // (0 to 15), else -1.
    int SenderOutputIndex(const char *property) const;
    // The shown networked processor's link when a change may be sent now:
    // connected, and the window not filling itself; else null.
    QelCirroxNode *SendingNode();
    // The snapshot mark of an edit (skipped while the window fills).
    void ChannelSnapshotMark();
    // The project marked modified for a change no snapshot records.
    void ChannelProjectModified();
    // The channel plots of the view repainted.
    void ChannelRepaint();
    // Gives a delay box its range from 0 and its decimals.
    void FitDelayBox(QelCustomDoubleSpinBox *box, double maximum, int decimals);
    // The array-correction rows that hold the output applied to it again
    // (their shaping filter on the Orbel family, their delay-integration
    // bands on the Zephan family).
    void ReapplyCorrectionRows(int output);
    // True while a unit change rewrites the delay: the unit's line already
    // carries the converted delay.
    bool delayUnitChanging = false;
    // ---- End of the channel block.

    // ---- The equaliser pages: parametric bands with select-all, the shaping
    // equaliser's gains, slopes and ascending corners, and the two all-pass
    // sets (QelProcessorSettingsEqualiser.cpp, QelProcessorSettingsAllPass.cpp).
public:
    // The pages from an output: the parametric bands live (their slots store
    // the same values and mark nothing while the window fills), the shaping
    // and all-pass boxes with their signals blocked.
    void PopulateParametricSettings(QelOutputChannel *channel);
    void PopulateShapingSettings(QelOutputChannel *channel);
    void PopulateAllPassSettings(QelOutputChannel *channel);
    // A band button of the ten-band page or of the five-band beam page: its
    // text and look, and the enabled-band count moved by one.
    void SettingEnableBtnUI(bool enabled, int band);
    void SettingBeamsBtnUI(bool enabled, int band);
    void SettingParmBypassUIBtn(QPushButton *button, QelOutputChannel *channel, bool enabled, int band);
    void ParametricEnableAll();
    void SettingQuorvelUIBtns(bool enabled);
    // Corner frequencies held in the family's limits, then stored.
    void ValidateShapeFreq();
    // The delay-integration band buttons relabelled and counted (flag 0 set
    // exactly when all 14 are on); one band button set.
    void ResetAllPass();
    void EnableAllPassUIBtns(int band, bool enabled);
    void SettingAllPassEnableUIBtns(bool enabled);
    void ResetNewAllPass();

public slots:
    void OnParametricFreqValueChanged(float value);
    void SetParametricBandWidthValueChanged(float value);
    void SetParametricGainValueChanged(float value);
    void SetParametricBandWidth();
    void SetParametricGain();
    void OnEnableBtnClickedParametric(bool enabled);
    void on_parametricSelectAllButton_clicked(bool checked);
    void on_parametricParametricEnabledButton_clicked(bool enabled);
    void ParametricBtnClicked(bool enabled);
    void YstrelBtnClicked(bool enabled);
    void OnShapeGainValueChanged(float value);
    void OnShapeSlopeCurrentIndexChanged(const QString &slope);
    void ShapeFreqEditFinished();
    void AllPassEnableButtonClicked(bool enabled);
    void AllPassFreqDSBValueChanged(float value);
    void QModelValueChangedAllPass(float value);
    void NewAllPassEnableButtonClicked(bool enabled);
    void NewAllPassFreqDSBValueChanged(float value);
    void QModelValueChangedNewAllPass(float value);
    void RoundOfFrequencyValue();
    void AllPassBtnClicked(bool enabled);
    void on_polarityBtn_clicked();
    void on_eqEnableAllPass_clicked(bool enabled);
    void on_eqEnableAllPass_2_clicked(bool enabled);

private:
    void ConnectEqualiserPages();
    // The sender's index property read as a band, or -1 without a sender or
    // with a value outside 0 to count - 1.
    int SenderBand(const char *property, int count) const;
    // The active output of the shown processor, or null.
    QelOutputChannel *ActiveChannelRecord();
    // ---- End of the equaliser block.

    // ---- Delay integration: the preset pop-up's answers applied to one
    // output, its opening and priming, the delay-integration page's fill and
    // section switch, and the steering-delay request of a gradient array
    // (QelProcessorSettingsDelayIntegration.cpp). The target output is the
    // "RowNumber" of delayIntegrationSender.
public:
    // The page's 14 bands from an output, nothing stored back or sent.
    void PopulateDelaySettings(QelOutputChannel *channel);
    void SettingDelayIntUIBtns(bool enabled);
    // The overview delay-integration button of a row: look, then text.
    void UpdateDelayIntUI(int output, const QString &text);
    // The "0:" prefix and the frames suffix of a row's overview delay box.
    void UpdatePreSufDelay(int output);

public slots:
    void UpdateDelayIntegrationBasedOnType(const QString &type);
    void NoInDIPopUpClicked(const QString &type);
    void SetApplyDIDelayValue(const QString &type);
    void SetParametricFromDI(float frequency, float bandwidth, float gain);
    void SetHighPassLowPassFromDI(bool highPassOn, bool lowPassOn, const QString &highPassMethod,
                                  const QString &lowPassMethod, float highPassFrequency, float lowPassFrequency);
    void DIBtnClicked();
    void on_zeph_CS_DelayIntegration_clicked();
    void DelayIntAPFBtnClicked(bool checked);
    void DelayCheckBoxClickedGradient(bool checked, double delay, const QString &delayedProcessor,
                                      const QString &delayedOutput, const QString &otherProcessor,
                                      const QString &otherOutput);
    // The overview rows of the shown processor show the delay and polarity
    // its outputs hold (after the gradient arrays' steering changed them).
    void ShowOutputDelaysAndPolarities();

private:
    void ConnectDelayIntegration();
    // The sender button's output index (0 to 15), or -1.
    int DelayIntegrationTargetRow() const;
    // The pop-up's model row and variant chosen from an output's text.
    void PrimeDelayIntegrationPopUp(const QString &text);
    // Algorithm steps of a preset on an output of the shown processor.
    void ApplyDelayIntegrationType(int output, const QString &type, QPushButton *senderButton);
    void ResetDelayIntegrationFilters(int output, bool highPass, bool lowPass);
    // ---- End of the delay-integration block.

    // ---- Column-array beam control: the beam type and the page laid out
    // for the model, steering, the beams' own gain, delay and polarity, and
    // the five-band beam equaliser (QelProcessorSettingsBeams.cpp).
public:
    void LoadKOLSignalProcessor(QEL_BEAM_TYPE type);
    void PopulateKolUI();
    void HideLowerBeamUI(bool visible);
    void UpdateBeamControlUI(QEL_BEAM_TYPE type);
    void PopulateKOLBeamUI();
    void SettingBeamPolarityUIBtns(bool normal);
    // Gains of the two beams. Not slots: no widget of the form bears these
    // names, so the connection by name must not look for one.
    void on_beam_gain_valueChanged(float gain);
    void on_lower_beam_gain_valueChanged(float gain);

public slots:
    void on_singleBeamBtn_clicked();
    void on_topSplitBtn_clicked();
    void on_bottomSplitBtn_clicked();
    void BeamControlAngleValueChanged(double value);
    void BeamControlSpreadValueChanged(double value);
    void on_beam_channel_delay_valueChanged(double delay);
    void on_beam_channel_delay_2_valueChanged(double delay);
    void OnBeamMasterGainChanged(float gain);
    void on_beamPolarity_clicked(bool checked);
    void OnBeamParametricFreqValueChanged(float value);
    void SetBeamParametricGainValueChanged(float value);
    void SetBeamParametricBandWidthValueChanged(float value);
    void SetBeamParametricGain();
    void SetBeamParametricBandWidth();
    void OnBeamEnableBtnClickedParametric(bool enabled);
    void on_beamParametricSelectAllButton_4_clicked(bool checked);
    void on_beamParametricParametricEnabledButton_2_clicked(bool enabled);
    void BeamParametricBtnClicked(bool enabled);
    // The main window's forwards to the beam preview: it follows the column
    // loudspeaker when the shown processor is a column array's own, and shows
    // or hides its beam and centre lines. Nothing happens without a preview.
    void UpdateBeamPreviewModel();
    void UpdateBeamLinesVisibility(const bool &visible);
    void UpdateCenterLinesVisibility(const bool &visible);

private:
    void ConnectBeamControl();
    void ChooseBeamType(QEL_BEAM_TYPE type);
    // The beam-band value edits share one road; field 0 frequency, 1 gain,
    // 2 bandwidth.
    void StoreBeamBandValue(int field, float value);
    // ---- End of the beam block.

    // ---- Low-mid steering: the steering page's rows stored in the shown
    // processor's beam-control rows and sent to a connected networked
    // processor, the steering all-pass frequencies written into the outputs,
    // and the hand edits of the output in view's steering all-pass
    // (QelProcessorSettingsSteering.cpp). Rows and outputs are counted from
    // 0; the rows' start and end outputs and element location from 1.
public:
    // The steering all-pass of outputs 0 to 15 back to 32 Hz, Q 0.64,
    // bypassed, without recomputing their responses.
    void UpdateDefaultVRSKValue();
    // The steering all-pass controls from an output, their edit slots live;
    // the next status refresh is swallowed.
    void PopulateVrskSettings(QelOutputChannel *output);
    void SettingLowMidUI(bool enabled);
    // Shows the steering page's manual-modification warning when the output
    // in view is steered, unless a fill or a reset asked to skip it once.
    void UpdateVRSKStatus();
    // The steered-output indicator from the processor's steered outputs.
    void UpdateVRSKChannelUIBtns();

public slots:
    void On_VRSK_ArrayNameChanged(int row, const QString &name);
    void OnProductTypeChanged(int row, const QString &type);
    void OnBeamAngleChanged(int row, float angle);
    void OnControlTypeChanged(int row, const QString &type);
    void OnArrayStatusChangedZephan(int row, bool enabled);
    void UpdateElePerOutZephan(int row, int count);
    void OnStartOnOutputChanged(int row, int output);
    void UpdateNoOfEleZephan(int row, int count);
    void UpdateElementLocationZephan(int row, int location);
    void UpdateEndOutput(int endOutput, int row);
    void Varsk_Reset();
    void OnAssociatedOutputChanged();
    void UpdateVRSKAllPassFreq(const QVector<float> &frequencies, int row);
    void OnVRSKFreqValueChanged(float frequency);
    void OnVRSKQValueChanged(float q);
    void on_VRSKEnableBtn_clicked(bool enabled);
    void on_vrskEnabledBtn_clicked();
    void on_EQVRSKBtn_clicked(bool enabled);

    // The low-mid steering tab, made on the first call (embedded in its page)
    // from what the choices, fills and devices so far left in its rows.
    QelVarskTab *VarskTab();

private:
    void ConnectSteering();
    void ConnectSteeringTab();
    // A stored row edit: the snapshot marked and the row's field sent.
    void SteeringRowStored(int row, QEL_VRSK_ARRAY field);
    // A hand edit of the output in view sent, only from its own page.
    void SteeringSendOutput(QEL_ALLPASS_FILTER field);
    // The steering stage of outputs 0 to 15 recomputed; while a fill holds
    // the recomputes back, only noted, and done once when it ends.
    void SteeringRecomputeAll();
    int steeringRecomputeHeld = 0;
    bool steeringRecomputePending = false;
    // The steering all-pass controls from the output in view, their edit
    // slots live; flagged, each value's own status refresh is skipped.
    void SteeringControlsFromActive(bool flagged);
    // ---- End of the steering block.
    // ---- Output clipboards: the device overview's and the equaliser tab
    // bar's context clicks, copies and pastes of a whole output or of a part
    // of its equalisation between outputs and processors
    // (QelProcessorSettingsClipboard.cpp), and the resets of an output or of
    // one equaliser page (QelProcessorSettingsResets.cpp). A clipboard holds
    // where its source is, never its records: they are found again at every
    // paste, and a source whose project or processor went, or that was
    // renamed, leaves the clipboard empty.
public:
    struct ClipboardSource {
        QelProject *project = nullptr;
        QString processor;
        int output = -1;
        // Only compared, never read: tells a later configuration of the same
        // name (or at the same address) from the copied one.
        const QelDeviceConfigurationSettings *configuration = nullptr;
        quint64 serial = 0;
    };
    ClipboardSource channelClipboardSource;
    ClipboardSource eqClipboardSource;
    // The source output of a clipboard as it is now, or null (the clipboard
    // then emptied).
    QelOutputChannel *ClipboardChannel(ClipboardSource &source);
    void UpdateLabelsClipBoardOptions(int output);
    void emptyEqData();
    void parametric_settings_paste();
    void ystrel_paste();
    void high_pass_filter_paste(QelChannelSettingsItem *target);
    void low_pass_filter_paste(QelChannelSettingsItem *target);
    void all_pass_paste();
    void Channel_Settings_Reset_Button_clicked();
    void Parametric_reset_button_clicked();
    void Ystrel_Reset_Btn_clicked();
    void All_Pass_Reset_Btn_clicked();
    void Delay_Int_Reset_Btn_clicked();
    void LowMid_reset_btn_clicked();
    int ChannelSelectOnReset();
    // The shown processor's output a reset works on (null when there is
    // none), its number in output.
    class QelOutputChannel *ResetTarget(int &output);
    QVector<float> DefaultParametricFrequencyValues();
public slots:
    void deviceTableRightClickEvent(const QPoint &pos);
    void secondWidgetTabsRightClickEvent(const QPoint &pos);
    void ChannelCopyButtonClicked();
    void ChannelPasteButtonClicked();
    void ResetButtonClicked();
    void RecallEventFilter();
    void OutputEqCopyButtonClicked();
    void parEqCopyButtonClicked();
    void HighFilterCopyButtonClicked();
    void LowFilterCopyButtonClicked();
    void ShapingEqCopyButtonClicked();
    void AllPassCopyButtonClicked();
    void EqPasteButtonClicked();
private:
    void ConnectClipboard();
    // The source of a copy from output clickedRow of the shown processor.
    ClipboardSource ClipboardSourceOfClickedRow();
    // The equaliser copies' common first steps; the clicked output or null.
    QelOutputChannel *BeginEqCopy();
    void FinishEqCopy(const QString &kind, const QString &pasteText);
    // The incompatibility question of an equaliser paste: false after No.
    bool RaiseClipboardWarning();
    // Every control point of a connected networked processor sent.
    void ClipboardSendAll();
    // ---- End of the clipboard block.

    // ---- The live link with a connected networked processor: the link of
    // the processor in view, the full send after a bulk change and the
    // processor's reports shown in the window
    // (QelProcessorSettingsDeviceSync.cpp). Outputs are counted from 0,
    // bands and arrays from 1; reports are shown, never sent back.
public:
    // The project's link of the processor in view; its report parser
    // connected to subscribeDataUpdate once.
    void UpdateCirroxNode();
    void SendAllControlPoints();
    void UpdateMute(int output);
    void UpdateGain(int output);
    void UpdateDelay(int output);
    void UpdatePolarity(int output, const QString &subAddress);
    void UpdateEq(int output);
    void UpdateLabel(int output);
    void UpdateDelayType(int output);
    void UpdateBypass(int output, const QString &group);
    void UpdateHighPass(int output, const QString &parameter);
    void UpdateLowPass(int output, const QString &parameter);
    void UpdateAtmos(int output, const QString &parameter);
    void UpdateDelayIntTab(int output, const QString &parameter, const QString &subAddress);
    void UpdateParmTab(int output, const QString &parameter, const QString &subAddress);
    void UpdateYstrelTab(int output, const QString &parameter, const QString &subAddress);
    void UpdateAllPassTab(int output, const QString &parameter, const QString &subAddress);
    void UpdateLowMidTab(int output, const QString &parameter);
    void UpdateVarskControlArray(const QString &parameter, const QString &subAddress);

public slots:
    void subscribeDataUpdate(int output, QString parameter, QString subAddress, QString deviceName, QString group,
                             QEL_PATHEX_SUBS_DATA kind);

private:
    // False (with a level-2 line) for a kind, output, band or array a report
    // may not name.
    bool DeviceSyncAccepts(int output, const QString &parameter, const QString &subAddress,
                           QEL_PATHEX_SUBS_DATA kind) const;
    // The reported output of the processor in view, or null.
    QelOutputChannel *ReportedOutput(int output);
    bool ReportedOutputInView(int output);
    void UpdatePassFromReport(int output, const QString &parameter, bool highPass);
    // ---- End of the live link block.

    // ---- The header's rename and delete buttons
    // (QelProcessorSettingsRenameDelete.cpp): the rename pop-up for the
    // processor in view; the delete question, deleteTriggered on Delete.
public slots:
    void on_renameBtn_clicked();
    void on_deleteProcessorBtn_clicked();
    // ---- End of the rename and delete block.

    // ---- The patch list (QelProcessorSettingsPatchList.cpp).
public slots:
    void on_exportBtn_clicked();

public:
    // The patch list of the active project's processor of that name: per
    // output index the models of the cabinets it feeds, in system order.
    QMap<int, QStringList> exportProcessorData(const QString &name) const;
    // One page of it, sized by patchListTextWidth; texts escaped.
    QString getHtmlForPdf(const QMap<int, QStringList> &patchList, const QString &name) const;
    // Asks for a file and writes the page there as a PDF.
    void createPDF(const QMap<int, QStringList> &patchList, const QString &name);
    // The page's text width in printer pixels, as the last export set it.
    int patchListTextWidth = 723;
    // ---- End of the patch list block.

    // ---- The output-channel export of the active project's processors
    // (QelProcessorSettingsExport.cpp): asks for the zip, shows a failure.
public slots:
    void on_saveOutputChannels_clicked();
    // ---- End of the export block.
};
