// The processor settings window: one processor configuration of the active
// project at a time, with the device overview of its outputs, the output
// processing page, the family pages and the snapshot library. The layout is
// the designer form; the window keeps typed arrays of the form's widgets so
// that band and output numbers index them directly, and owns a few
// parentless auxiliary windows. Lives on the GUI thread.
//
// The class grows topic by topic: each topic's definitions live in their own
// source file (QelProcessorSettingsOverview.cpp, ...); the members are
// declared once here, in their fixed order.
#pragma once

#include <QMainWindow>
#include <QMap>
#include <QString>
#include <QStringList>

class QFrame;
class QHBoxLayout;
class QLineEdit;
class QMouseEvent;
class QPushButton;
class QelAllPassSettings;
class QelArrayCorrectionTab;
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
class QelPlot;
class QelPlotClipboardOptions;
class QelProcessorParametricSettings;
class QelProcessorShapingSettings;
class QelRename;
class QelVarskTab;
class Ui_QelProcessorSettings;

class QelProcessorSettings : public QMainWindow
{
    Q_OBJECT

public:
    // Outputs of the device overview and columns of its cell frames (table
    // columns 2 to 9).
    static constexpr int kOverviewRows = 16;
    static constexpr int kOverviewFrameColumns = 8;

    explicit QelProcessorSettings(QWidget *parent = nullptr);
    ~QelProcessorSettings() override;
    QelProcessorSettings(const QelProcessorSettings &) = delete;
    QelProcessorSettings &operator=(const QelProcessorSettings &) = delete;

    // Device overview (QelProcessorSettingsOverview.cpp).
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
    QelCirroxNode *cirroxNode;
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
    QelChannelClipboardOptions *channelClipboard;
    QelOutputChannel *copiedChannel;
    QelChannelSettingsItem *copiedSettings;
    QelProcessorParametricSettings *copiedParametric;
    QelProcessorShapingSettings *copiedShaping;
    QelAllPassSettings *copiedDelayIntAllPass;
    QelAllPassSettings *copiedAllPass;
    QelOutputChannel *eqCopiedChannel;
    QelChannelSettingsItem *eqCopiedSettings;
    QelProcessorParametricSettings *eqCopiedParametric;
    QelProcessorShapingSettings *eqCopiedShaping;
    QelAllPassSettings *eqCopiedAllPass;
    QString copySourceType;
    QString pasteTargetType;
    QelVarskTab *varskTab;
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
    QelArrayCorrectionTab *arrayCorrectionTab;
    QelDelayIntegrationPopUp *delayIntegrationPopUp;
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

    // Page buttons, plot looks, focus chains and mute texts
    // (QelProcessorSettingsPages.cpp); the window's event filter
    // (QelProcessorSettingsEvents.cpp).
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

signals:
    void deviceValueChanged(QString name);
    void processorRenameRequested(QString oldName, QString newName);
    void processorInView(QString name, int index);
    void deviceUpdated(QelDeviceConfigurationSettings *settings);
    // processorUpdated and processorSettingsMuteButtonClicked follow
    // deviceUpdated here once the channel-settings kind type exists.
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

public slots:
    // Processor choice and family pages (QelProcessorSettingsChoice.cpp).
    void on_deviceNameComboBox_currentIndexChanged(int index);
    void on_deviceOverviewButton_clicked();
    void RenameOutputChannel();

private:
    // Construction steps that fill the widget arrays from the form and give
    // them their index properties (QelProcessorSettings.cpp).
    void FillFormArrays();
    void ConfigureSingleSpinBoxes();
    // The container of the set (the four channel plots or the two beam plots)
    // in view gets the marked style, the others none.
    void HighLightContainer(QWidget *const *containers, int count, int marked);
    // The steps of the processor choice (QelProcessorSettingsChoice.cpp).
    void ChoiceCommonReset();
    void ChoiceNetworkedFamily(bool development);
    void ChoiceZephanFamily(bool development);
    void ChoiceOrbelFamily();
    void ChoiceColumnArrayFamily();
    void ChoiceFilterLists(const QStringList &highPassItems, const QStringList &lowPassItems);
    void ChoiceShowOutputsNineToSixteen(bool visible);
    void ChoiceRestorePage();
};
