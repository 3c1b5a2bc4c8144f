// The response viewer: the "Measurement View" page with the four response
// plots, the headroom plot and the trace table. The main window makes it once,
// without a parent, and keeps it for the life of the process; the window owns
// its form and everything it allocates, and points at (never owns) the
// calculation, parser and rename singletons and the active project's viewer
// settings. Its operations are split by topic over the QelMeasurementViewer*.cpp
// sources. GUI thread only.
#pragma once

#include "Interfaces/QelScreenShotTypes.h"
#include "Plots/PlotAxes.h"

#include <QMainWindow>
#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include <array>
#include <vector>

class QAction;
class QActionGroup;
class QComboBox;
class QIcon;
class QHBoxLayout;
class QMenu;
class QProgressDialog;
class QPushButton;
class QTableWidgetItem;
class QThread;
class QTimer;
class QelCalculation;
class QelCustomDoubleSpinBox;
class QelFrequencyResponseTrace;
class QelHeadRoomTrace;
class QelMeasurementViewerSettings;
class QelMeasurementViewerXMLParser;
class QelPlot;
class QelRename;
class Ui_QelMeasurementViewer;

class QelMeasurementViewer : public QMainWindow
{
    Q_OBJECT
public:
    // What an export did: ok, or the message that says why it failed.
    struct ExportResult {
        bool ok = false;
        QString message;
    };

    explicit QelMeasurementViewer(QWidget *parent = nullptr);
    ~QelMeasurementViewer() override;

    // Attaches the active project's viewer settings (also to the parser)
    // and stores the four plot kinds shown into it. The window is detached
    // when the record is destroyed.
    void SetMeasurementViewerSettingsObject(QelMeasurementViewerSettings *settings);
    // Loads the saved control states of the active project; stops quietly at
    // the first missing link.
    void updateMeasurementViewer();
    // The project's temperature, pressure and humidity with the current units.
    void UpdateUnitsOfMeasurementViewer();
    // true: the headroom columns of the trace table; false: the response ones.
    void UpdateTraceTable(bool headroom);

    // The renderers: curves of the shown rows, or titles and axes with empty
    // traces (no output channel chosen).
    void DisplayResponsePlots(QelPlot *plot, const QString &viewKind);
    void DisplayGraph(QelPlot *plot, const QString &viewKind);
    // Resets a plot's axes to its stored limits and frequency preset.
    void ReScaleMVPlots(QelPlot *plot, const QString &viewKind);
    // The processor scale's tick marks over range dB in steps of step dB (a
    // step of 0 or less counts as 10 dB), and their labels.
    static QVector<float> GetProcessorYTickVector(int range, int step);
    static QVector<QString> GetProcessorYTickLabel(const QVector<float> &ticks);

    // Exports. An empty plot list writes the eight response previews; the
    // headroom export writes its two previews while preview is set. Files are
    // written whole or not at all.
    ExportResult ExportMeasurementViewPlots(const QString &path, std::vector<int> plotIds, QEL_IMAGE_TYPES type,
                                            bool watermark, QelExportResolution resolution);
    ExportResult ExportMeasurementViewHeadRoomPlot(const QString &path, QEL_IMAGE_TYPES type, bool watermark,
                                                   QelExportResolution resolution, bool preview);
    // The folder of the previews and intermediate export images.
    static QString ExportWorkFolder();

    // The trace of a trace-table row (0 live, 1 to 4 recalled), not owned;
    // null for an empty slot.
    QelFrequencyResponseTrace *GetFrequencyResponseTrace(int row) const;
    void SetFrequencyResponseTrace(int row, QSharedPointer<QelFrequencyResponseTrace> trace);
    QelMeasurementViewerSettings *GetMeasurementViewerSettings() const { return m_settings; }
    // Called by a settings record that is being destroyed: every viewer that
    // holds it lets go.
    static void DetachSettings(const QelMeasurementViewerSettings *settings);
    bool IsProcessorInverted() const { return m_processorInverted; }
    void SetProcessorInvertedForView(bool on) { m_processorInverted = on; }
    // Working values of the last amplitude axis drawn or rescaled.
    int GetAmplitudeRange() const { return m_amplitudeRange; }
    int GetAmplitudeResolution() const { return m_amplitudeResolution; }
    int GetVerticalAxisMin() const { return m_verticalAxisMin; }
    int GetVerticalAxisMax() const { return m_verticalAxisMax; }
    float GetMaxAmplitude() const { return m_maxAmplitude; }
    float GetAmplitudeAxisTop() const { return m_amplitudeAxisTop; }
    bool IsAmplitudeRangeChanged() const { return m_isAmplitudeRangeChanged; }
    void SetAmplitudeRangeChanged(bool on) { m_isAmplitudeRangeChanged = on; }
    bool IsOffsetChanged() const { return m_isOffsetChanged; }
    void SetOffsetChanged(bool on) { m_isOffsetChanged = on; }
    QString GetXAxisRangeText() const { return m_xAxisRangeText; }
    int GetFrequencyCount() const { return m_frequencies.size(); }
    void SetFrequencies(const QVector<float> &frequencies) { m_frequencies = frequencies; }

signals:
    void SetCurrentMicrophone(QString micName);
    void MVProcessorChanged(QString processorName, bool enablePredict);
    void processorInView(int index);
    void ChannelInView(int index);
    void predict();
    void ChannelDropDownSetPScurrentSelection();
    void micIndexChanged(QString micName);
    void mvMicrophoneIndexChanged(int index);
    void clearModelViewPressureMap();
    void autoPredictWhenTabFloating();
    void setGenLevelTextColor(QColor textColor);

private slots:
    void TweakUi();
    void TabIndexChanged(int index);
    void on_IFFTButton_clicked();
    void on_HeadroomButton_clicked();

private:
    // Column widths of the trace and gain tables.
    void tableStretcher();
    void ConnectSignalSlotsOfFreqResTab();
    // Stores amplitude limits into plots and, when given, the record.
    void StoreResultLimits(QelPlot *drawn, bool intoRecord, bool allPlots);
    void StoreRoomLimits(QelPlot *drawn, bool intoRecord, bool allPlots);
    // The frequency axis of a response plot: octave ticks, the preset's range.
    void SetUpFrequencyAxis(QelPlot *plot);
    ExportResult ExportPlotsRaster(const QString &path, const std::vector<int> &plotIds, QEL_IMAGE_TYPES type,
                                   bool watermark, QelExportResolution resolution);
    ExportResult ExportPlotsPdf(const QString &path, const std::vector<int> &plotIds);
    ExportResult ExportPlotsEps(const QString &path, const std::vector<int> &plotIds);
    // The plot and its kind selector for an export id 1 to 4; null otherwise.
    QelPlot *PlotById(int id) const;
    QString PlotTitleById(int id) const;

    Ui_QelMeasurementViewer *ui = nullptr;
    QelCalculation *m_calculation = nullptr;
    QelMeasurementViewerXMLParser *m_xmlParser = nullptr;
    QelRename *m_renamePopUp = nullptr;
    QelMeasurementViewerSettings *m_settings = nullptr;
    QVector<float> m_frequencies;
    int m_channelIndex = 1;
    int m_processorIndex = 0;
    int m_selectedMicrophoneIndex = 1;
    QString m_selectedMicrophoneName;
    bool m_isOffsetChanged = false;
    bool m_isAmplitudeRangeChanged = false;
    bool m_linkAll = false;
    bool m_processorInverted = true;
    int m_amplitudeRange = 90;
    int m_amplitudeResolution = 30;
    int m_verticalAxisMin = 0;
    int m_verticalAxisMax = 0;
    float m_maxAmplitude = 0.0f;
    float m_amplitudeAxisTop = 0.0f;
    int m_resultAmplitudeResolution = 30;
    int m_roomProcessorAmplitudeResolution = 30;
    int m_phaseAmplitudeResolution = 30;
    int m_impulseAmplitudeResolution = 30;
    int m_headRoomAmplitudeResolution = 30;
    int m_previousAmplitudeRange = 0;
    bool m_resultPlotNormal = true;
    bool m_roomProcessorPlotNormal = true;
    bool m_phasePlotNormal = true;
    bool m_impulsePlotNormal = true;
    bool m_tabToTraceTable = false;
    bool m_hasRoomOffset = false;
    bool m_hasProcessorOffset = false;
    int m_roomOffset = 0;
    int m_resultOffset = 0;
    int m_processorOffset = 0;
    QString m_xAxisRangeText;
    std::array<QelCustomDoubleSpinBox *, 5> m_processorOffsetSpinBoxes{};
    std::array<QelCustomDoubleSpinBox *, 5> m_roomOffsetSpinBoxes{};
    std::array<QelCustomDoubleSpinBox *, 5> m_resultOffsetSpinBoxes{};
    std::array<QComboBox *, 4> m_storedTraceCombos{};
    std::array<QPushButton *, 5> m_freqResponseViewButtons{};
    std::array<QPushButton *, 5> m_headRoomViewButtons{};
    QVector<bool> m_traceVisibility;
    int m_headRoomVisibleRow = 0;
    QVector<QString> m_recalledTraceNames;
    // Row to trace, shared with the stored-trace records (rows 0 to 4; an
    // empty slot holds null).
    QMap<int, QSharedPointer<QelFrequencyResponseTrace>> m_freqResponseTraces;
    QMap<int, QSharedPointer<QelHeadRoomTrace>> m_headRoomTraces;
    QList<QelCustomDoubleSpinBox *> m_offsetSpinBoxList;
    QList<QWidget *> m_offsetCellWidgets;
    QList<QHBoxLayout *> m_offsetCellLayouts;
    QList<QMenu *> m_menus;
    QList<QActionGroup *> m_actionGroups;
    QList<QIcon *> m_processorStateIcons;
    QList<QTableWidgetItem *> m_gainTableItems;
    std::array<QAction *, 4> m_resultFreqRangeActions{};
    std::array<QAction *, 4> m_roomProcessorFreqRangeActions{};
    std::array<QAction *, 4> m_phaseFreqRangeActions{};
    std::array<QAction *, 4> m_impulseFreqRangeActions{};
    std::array<QAction *, 4> m_headRoomFreqRangeActions{};
    std::array<QAction *, 8> m_resultAmplitudeActions{};
    std::array<QAction *, 8> m_roomProcessorAmplitudeActions{};
    std::array<QAction *, 8> m_phaseAmplitudeActions{};
    std::array<QAction *, 8> m_impulseAmplitudeActions{};
    std::array<QAction *, 8> m_headRoomAmplitudeActions{};
    std::array<QAction *, 10> m_resultIfftActions{};
    std::array<QAction *, 10> m_roomProcessorIfftActions{};
    std::array<QAction *, 10> m_phaseIfftActions{};
    std::array<QAction *, 10> m_impulseIfftActions{};
    QAction *m_resultIfftActionTable[10] = {};
    QAction *m_roomProcessorIfftActionTable[10] = {};
    QAction *m_phaseIfftActionTable[10] = {};
    QAction *m_impulseIfftActionTable[10] = {};
    QString m_phaseViewText;
    QString m_impulseViewText;
    QString m_resultViewText;
    QString m_roomProcessorViewText;
    bool m_isSelectChannelCurrentIndexChanged = false;
    int m_selectChannelCurrentIndex = 0;
    QTimer *m_generatorLevelTimer = nullptr;
    QProgressDialog *m_storeProgressDialog = nullptr;
    QThread *m_storeTraceThread = nullptr;
    QString m_newTraceName;
};
