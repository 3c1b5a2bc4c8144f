// The program's own 2D plot: four axes, named traces and, on the processor
// window's equaliser plots, the filter handles whose pixel positions the
// window writes into the public node maps. Everything is drawn with a painter
// into a cached pixmap by DrawPlot; a repaint only copies that pixmap. Owns
// its axes and its traces; created by the forms that show it and destroyed
// with its parent widget. GUI thread only.
#pragma once

#include "Plots/PlotAxes.h"
#include "Plots/PlotHandleNode.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <array>
#include <functional>
#include <iosfwd>

class QMouseEvent;
class QWheelEvent;
class QelFrequencyResponseTrace;
class QelMeasurementViewerSettings;
class QelPlotAxis;
class QelPlotTrace;

class QelPlot : public QWidget
{
    Q_OBJECT
public:
    explicit QelPlot(QWidget *parent = nullptr);
    ~QelPlot() override;

    // Traces, owned by the plot and found by key; the name decides the y axis
    // and bar drawing. A second trace under a key discards the first.
    void CreatePlotTrace(const QString &key, const QString &name);
    void CreatePlotTrace() {}
    QelPlotTrace *GetPlotTrace(const QString &key) const;
    void RemovePlotTrace(const QString &key);
    void RemoveAllTraces() {}
    void ClearPlotTraces();
    int GetNumberOfTraces() const { return traces.size(); }
    // Keys in the order the traces were created: the order they are drawn in.
    QStringList GetTraceKeys() const { return traceOrder; }
    void ExportRaster() {}

    // 0 bottom, 1 top, 3 right; any other value the left axis.
    QelPlotAxis *GetAxis(int position) const;
    void SetViewport(const QRect &rect) { viewport = rect; }
    QRect GetViewPort() const { return viewport; }
    float GetPixelValueFreq(float frequency) const;
    float GetPixelValueGain(float gain) const;
    void GetPixelPointsToPlot(const QString &name, const QVector<float> &x, const QVector<float> &y,
                              QVector<float> &px, QVector<float> &py);

    // Redraws everything into the plot's pixmap, or into target (scaled by
    // scale when above 1), then schedules a repaint. kind chooses the handle
    // layout; showCursor adds the cursor read-out at point.
    void DrawPlot(QPoint point, const QString &kind, bool showCursor, QPixmap *target = nullptr,
                  float scale = 1.0f);
    // A plot may keep a redraw of its pixmap asked for while it is hidden
    // and make it, with the last arguments asked for, just before it is next
    // painted (shown or grabbed). Its callers set traces, axes and handles
    // and ask for the draw after them, so the picture is the one an immediate
    // draw would have made. The pixel mappings and the handle maps come from
    // the axes, the viewport and the callers, never from a drawing, so they
    // read the same either way. Off by default; a draw into a caller's target
    // is always made at once.
    void SetDrawsOnlyWhenShown(bool on) { drawsOnlyWhenShown = on; }
    bool DrawsOnlyWhenShown() const { return drawsOnlyWhenShown; }
    // A shown plot that draws at its paint keeps a redraw of its pixmap, the
    // last one asked for standing for all, and makes it when it is next
    // painted (or grabbed): a run of changes between two paints, each of
    // which redraws, draws once. Whatever needs the drawn picture makes the
    // waiting redraw first: a read of plotPixmap, the exports, and every
    // mouse or wheel event, during which the plot and its owner draw at once
    // (they read and change handle state between their draws). Hidden, it
    // keeps the redraw for its next showing when it draws only when shown,
    // and otherwise makes it at once, as a hidden plot does. Off by default.
    void SetDrawsAtPaint(bool on);
    bool DrawsAtPaint() const { return drawsAtPaint; }
    // Makes the redraw a shown plot still owes now, unless draws are held.
    void MakeWaitingDraw();
    // Whether a redraw asked for while hidden, or while draws are held,
    // or before the next paint, still waits.
    bool IsDrawPending() const { return pendingDraw.waiting; }
    // Between HoldDraws and its ReleaseDraws (they nest) a redraw of the
    // plot's own pixmap is only noted, the last one asked for standing for
    // all, and made once at the outermost release: for a run of changes
    // that each set traces or axes and redraw, of which only the last
    // picture would have stayed. Nothing a draw leaves behind (the auto
    // ticks, the tick-label shift, the cursor's plot area) is read in
    // between by those who hold. A paint meanwhile shows the pixmap as it
    // is; a draw into a caller's target is made at once.
    void HoldDraws() { ++drawHolds; }
    void ReleaseDraws();
    bool DrawsHeld() const { return drawHolds > 0; }
    // The pictures drawn into plots' own pixmaps since the program started,
    // every plot counted; the benchmarks report them per operation.
    static long long PixmapDrawsMade();

    // Exports. The raster image is the screen drawing at width x height
    // (the widget's size for 0) enlarged by scale, written whole or not at
    // all. The PDF drawing goes onto the caller's painter inside rect, which
    // becomes the viewport (the caller restores it); pageOffset is rect's top
    // left on the page. The EPS operations append PostScript commands to a
    // body whose header the caller writes, pageOffset being the plot's bottom
    // left there, and return whether the stream is still good. A failed
    // raster write gives the system's reason in *error (when given).
    bool SavePlotToRaster(const QString &path, const char *format, int width, int height,
                          float scale, int quality, bool keepDrawn = false, QString *error = nullptr);
    void ExportPDFData(QRect rect, QPainter *pdfPainter, const int *pageOffset, const QString &title,
                       bool barMode);
    bool ExportEPSData(std::ostream &stream, QRect rect, const int *pageOffset,
                       const QString &title);
    bool ExportTraceToEPS(std::ostream &stream, QelPlotTrace *trace, const int *pageOffset);
    bool ExportSubTicksToEPS(std::ostream &stream, QelPlotAxis *axis, const int *pageOffset);

    // The frequency the cursor read-out labels a column with: the bottom
    // axis's value there, within the plot area of the last draw.
    float GetCursorFrequency(int column) const;

    // Whether segment a1-a2 crosses segment b1-b2; crossing receives the point
    // and, when given, t the crossing's parameter along b1-b2.
    static bool CheckIntersect(QPoint a1, QPoint a2, QPoint b1, QPoint b2, QPoint &crossing,
                               float *t = nullptr);

    void SetBackgroundColor(const QColor &colour) { backgroundColor = colour; }
    QColor GetBackgroundColor() const { return backgroundColor; }
    void SetForegroundColor(const QColor &colour) { foregroundColor = colour; }
    QColor GetForegroundColor() const { return foregroundColor; }
    void SetEnableZoom(bool on) { enableZoom = on; }
    bool IsZoomEnabled() const { return enableZoom; }
    void SetEnablePan(bool on) { enablePan = on; }
    bool IsPanEnabled() const { return enablePan; }
    void SetPlotName(const QString &name) { plotName = name; }
    QString GetPlotName() const { return plotName; }
    void SetTickLabelLength(int length) { tickLabelLength = length; }
    int GetTickLabelLength() const { return tickLabelLength; }
    float GetMaxResultAmplitude() const { return maxResultAmplitude; }
    void SetMaxResultAmplitude(float value) { maxResultAmplitude = value; }
    float GetMinResultAmplitude() const { return minResultAmplitude; }
    void SetMinResultAmplitude(float value) { minResultAmplitude = value; }
    float GetMaxRoomAmplitude() const { return maxRoomAmplitude; }
    void SetMaxRoomAmplitude(float value) { maxRoomAmplitude = value; }
    float GetMinRoomAmplitude() const { return minRoomAmplitude; }
    void SetMinRoomAmplitude(float value) { minRoomAmplitude = value; }
    int GetVAxisMinResultVal() const { return vAxisMinResultVal; }
    void SetVAxisMinResultVal(int value) { vAxisMinResultVal = value; }
    int GetVAxisMaxResultVal() const { return vAxisMaxResultVal; }
    void SetVAxisMaxResultVal(int value) { vAxisMaxResultVal = value; }
    int GetVAxisMinRoomVal() const { return vAxisMinRoomVal; }
    void SetVAxisMinRoomVal(int value) { vAxisMinRoomVal = value; }
    int GetVAxisMaxRoomVal() const { return vAxisMaxRoomVal; }
    void SetVAxisMaxRoomVal(int value) { vAxisMaxRoomVal = value; }
    float GetMaxHeadRoomAmplitude() const { return maxHeadRoomAmplitude; }
    void SetMaxHeadRoomAmplitude(float value) { maxHeadRoomAmplitude = value; }
    int GetVAxisMinHeadRoomVal() const { return vAxisMinHeadRoomVal; }
    void SetVAxisMinHeadRoomVal(int value) { vAxisMinHeadRoomVal = value; }
    int GetVAxisMaxHeadRoomVal() const { return vAxisMaxHeadRoomVal; }
    void SetVAxisMaxHeadRoomVal(int value) { vAxisMaxHeadRoomVal = value; }
    bool GetIsMagnitudeZoomOnedB() const { return isMagnitudeZoomOnedB; }
    void SetIsMagnitudeZoomOnedB(bool on) { isMagnitudeZoomOnedB = on; }
    bool GetIsPhaseZoomOneDegree() const { return isPhaseZoomOneDegree; }
    void SetIsPhaseZoomOneDegree(bool on) { isPhaseZoomOneDegree = on; }
    bool GetIsAmplitudePanning() const { return isAmplitudePanning; }
    void SetIsAmplitudePanning(bool on) { isAmplitudePanning = on; }
    bool GetIsFreqPanning() const { return isFreqPanning; }
    void SetIsFreqPanning(bool on) { isFreqPanning = on; }
    bool GetIsIfftPanning() const { return isIfftPanning; }
    void SetIsIfftPanning(bool on) { isIfftPanning = on; }
    bool GetIsPhasePanning() const { return isPhasePanning; }
    void SetIsPhasePanning(bool on) { isPhasePanning = on; }
    QString getXAxisRange() const { return xAxisRangeName; }
    void setXAxisRange(const QString &name) { xAxisRangeName = name; }
    int getLowerIFFTRange() const { return lowerIFFTRange; }
    int getUpperIFFTRange() const { return upperIFFTRange; }
    int getCheckedValue() const { return ifftPresetValue; }
    void setIfftRangeValue(int lower, int upper, int preset);
    void setIsMVPlotMaximized(bool on) { isMVPlotMaximized = on; }

    // Handle layouts of the processor plots; each takes the active painter.
    void createNodes(QPainter *p, int count);
    void createBWNodes(QPainter *p);
    void createYstrelFreqNodes(QPainter *p, int count);
    void createYstrelGainNodes(QPainter *p, int count);
    void createYstrelGainHandles(QPainter *p, int count);
    void createChannelSettingsFreqNodes(QPainter *p, int count);
    void createAllPassFreqNodes(QPainter *p, int count);
    void createLowMidApfFreqNodes(QPainter *p, int count);
    void createDelayIntApfFreqNodes(QPainter *p, int count);
    void createQNodes(QPainter *p, const QMap<int, QPoint> &nodeMap);

    // Mouse handling of the handles (QelPlotMouse.cpp). A hit on a node of
    // nodeMap within halfWidth x halfHeight pixels of the pointer grabs it;
    // among several hits the highest key wins. Returns whether one was hit.
    bool IdentifyActiveNode(QMouseEvent *event, QMap<int, QPoint> nodeMap, int halfWidth,
                            int halfHeight);
    // Places the grabbed band's bandwidth edges about the column of point.
    void BWDataMapFill(QPoint point);
    // Places the Q handle of filter activeQNode of the family whose frequency
    // handles nodeMap holds, its keys offset by keyOffset.
    void QNodeMapFill(int keyOffset, QMap<int, QPoint> nodeMap);

    // Handle colours (fill at alpha 100; outlines opaque).
    static const QColor ShapingBarColour;
    static const QColor HighPassBarColour;
    static const QColor LowPassBarColour;
    static const QColor AllPassBarColour;
    static const QColor LowMidBarColour;
    static const QColor DelayIntBarColour;
    static const QColor QHandleFill;

    QPainter painter;
    QPoint pressPos;
    QPoint dragPos;
    float panShiftX = 0.0f;
    float panShiftY = 0.0f;
    QString xAxisRangeName = QStringLiteral("Full Range");
    int lowerIFFTRange = -1;
    int upperIFFTRange = 1;
    // No impulse-window entry is checked until a window is stored.
    int ifftPresetValue = -1;
    int tickLabelLength = 0;
    bool isMagnitudeZoomOnedB = true;
    bool isPhaseZoomOneDegree = true;
    bool isAmplitudePanning = true;
    bool isFreqPanning = true;
    bool isIfftPanning = true;
    bool isPhasePanning = true;
    bool isDrawn = true;
    int activeNode = 0;
    int activeQNode = 0;
    int lastParametricNode = 0;
    int bandwidthBand = 0;
    float qNodeGain = 0.0f;
    PlotHandleNode cursorNode;
    QMap<int, QPoint> parametricNodeMap;
    QMap<int, QPoint> ystrelFreqNodeMap;
    QMap<int, QPoint> ystrelGainNodeMap;
    QMap<int, QPoint> ystrelGainHandleStartMap;
    QMap<int, QPoint> ystrelGainHandleEndMap;
    QMap<int, QPoint> channelSettingsNodeMap;
    QMap<int, QPoint> savedChannelSettingsNodeMap;
    QMap<int, QPoint> bandwidthNodeMap;
    QMap<int, QPoint> allPassNodeMap;
    QMap<int, float> qValueMap;
    QMap<int, QPoint> qNodePositionMap;
    QMap<int, QPoint> lowMidNodeMap;
    QMap<int, QPoint> delayIntNodeMap;
    QVector<float> bandwidthList;
    float wheelZoomFactor = 0.85f;
    bool enableZoom = false;
    bool enablePan = false;
    QString plotName;
    bool isMVPlotMaximized = true;
    // The plot's picture, which a paint copies. Reading it, or changing it
    // from outside, first makes a redraw that waits for the next paint of the
    // shown plot, so that it holds what drawing at once would have left.
    class Picture
    {
    public:
        explicit Picture(QelPlot *plot)
            : owner(plot)
        {
        }
        Picture(const Picture &) = delete;
        Picture &operator=(const Picture &) = delete;
        Picture &operator=(const QPixmap &replacement);
        QImage toImage() const;
        void fill(const QColor &colour);
        QSize size() const { return pixmap.size(); }
        QRect rect() const { return pixmap.rect(); }
        bool isNull() const { return pixmap.isNull(); }

    private:
        friend class QelPlot;
        QelPlot *owner;
        QPixmap pixmap;
    };
    Picture plotPixmap{this};
    bool isDrawing = false;
    QRect viewport;
    QRect plotArea;
    QelPlotAxis *leftAxis = nullptr;
    QelPlotAxis *rightAxis = nullptr;
    QelPlotAxis *topAxis = nullptr;
    QelPlotAxis *bottomAxis = nullptr;
    QHash<QString, QelPlotTrace *> traces;
    QColor backgroundColor;
    QColor foregroundColor;
    float maxResultAmplitude = 90.0f;
    float minResultAmplitude = 0.0f;
    float maxRoomAmplitude = 90.0f;
    float minRoomAmplitude = 0.0f;
    int vAxisMinResultVal = 0;
    int vAxisMaxResultVal = 90;
    int vAxisMinRoomVal = 0;
    int vAxisMaxRoomVal = 90;
    float maxHeadRoomAmplitude = 90.0f;
    int vAxisMinHeadRoomVal = 0;
    int vAxisMaxHeadRoomVal = 90;
    float pressXRange[2] = {0.0f, 0.0f};
    float pressYRange[2] = {0.0f, 0.0f};
    // Whether a press inside the plot area has set the press state a pan
    // step is measured from.
    bool pressRecorded = false;

signals:
    void mousePress(QMouseEvent *event);
    void mouseMove(QMouseEvent *event);
    void mouseRelease(QMouseEvent *event);
    void mouseWheel(QWheelEvent *event);
    void rangeChanged(PlotAxes axis, float lower, float upper, MouseEvent gesture);
    void FreqGainChangedParametric(int band, float frequency, float gain);
    void HighFreqChangedChannelSettings(float frequency);
    void LowFreqChangedChannelSettings(float frequency);
    void FreqChangedYstrel(int node, float frequency);
    void GainChangedYstrel(int band, float gain);
    void GetGainHandlesActiveNode(QMouseEvent *event);
    void ChangeBWParm(int band, float frequency);
    void ChangeQnodeDelayInt(float q, int node);
    void FreqChangedDelayInt(float frequency, int node);
    void ChangeQnodeLowMid(float q);
    void FreqChangedLowMid(float frequency);
    void ChangeQnodeAllPass(float q, int node);
    void FreqChangedAllPass(float frequency, int node);
    void beamProcessingTabClicked();
    void deviceOverviewPlotClicked();
    void ClickedOnChannelView(const QString &plotObjectName);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // The axes with their positions, in the order they are set up and drawn.
    struct AxisSide {
        QelPlotAxis *axis;
        PlotAxes position;
    };
    std::array<AxisSide, 4> AxisSides() const;
    // The area inside the bottom axis's margins on the viewport.
    QRect MarginRect() const;
    void DrawTraces(QPainter *p);
    void DrawTraceOnPlot(QPainter *p, QelPlotTrace *trace);
    void DrawHandles(QPainter *p, const QString &kind);
    void DrawCursorReadOut(QPainter *p, QPoint point, const QString &kind);
    void DrawProcessorReadOut(QPainter *p, QPoint point, float top, float floor);
    // The area the mouse acts in, set at every press, move and wheel event.
    QRect MousePlotArea() const;
    // The handle part of a move, by family (QelPlotMouse.cpp), and the pan
    // step that follows it.
    void DragHandle(QPoint p);
    void DragParametric(QPoint p);
    void DragChannelSettings(QPoint p);
    void DragApf(QPoint p, QMap<int, QPoint> &nodes, int keyOffset, int lastFrequencyKey,
                 const QString &kind);
    void DragShaping(QPoint p);
    void PanStep(QPoint p);
    // The left axis's row of 0 dB, where frequency-only handles sit.
    int ZeroGainRow() const;
    // The markers of the active project's shown response traces.
    void DrawMeasurementViewerMarkers(QPoint point, float top, float floor);
    // The marks where the cursor column crosses the curves of one trace that
    // this plot's view shows (QelPlotMarkers.cpp), under the viewer settings
    // the caller looked up.
    void DrawMeasurementViewerTraceMarkers(QPoint point, float top, float floor,
                                           QelFrequencyResponseTrace *trace,
                                           const QelMeasurementViewerSettings &settings);
    // Walks the segments of curve (x, y), y read on yAxis, and calls mark at
    // each crossing with the cursor column of point between rows top and
    // floor: with the crossing's point on that column, the yAxis value of its
    // row and the index of the segment's first value. Stops when mark returns
    // false.
    using CrossingMark = std::function<bool(QPoint at, float value, int i)>;
    void ForEachCursorCrossing(const QVector<float> &x, const QVector<float> &y, QelPlotAxis *yAxis,
                               QPoint point, float top, float floor,
                               const CrossingMark &mark) const;
    // The shared bar layout of the all-pass-type stages: -6 dB to +6 dB.
    void DrawApfBars(QPainter *p, const QMap<int, QPoint> &nodeMap, int count,
                     const QColor &colour);
    void DrawFullHeightBar(QPainter *p, QPoint centre, const QColor &colour);
    float HandleTop() const;
    float HandleFloor() const;

    // Creation order of the keys, so that pictures repeat from run to run.
    QStringList traceOrder;

    // The drawing itself, without the repaint DrawPlot then schedules.
    void DrawPlotNow(QPoint point, const QString &kind, bool showCursor, QPixmap *target, float scale);
    // The redraw a hidden plot that draws only when shown still owes.
    struct PendingDraw {
        bool waiting = false;
        QPoint point;
        QString kind;
        bool showCursor = false;
        float scale = 1.0f;
    };
    // Notes a redraw of the plot's pixmap for later.
    void KeepDraw(QPoint point, const QString &kind, bool showCursor, float scale);
    // Makes the noted redraw now, unless draws are held or one is being made.
    void MakeKeptDraw();
    // While the plot handles a mouse or wheel event, a redraw is made at once.
    struct MouseEventDraws {
        explicit MouseEventDraws(QelPlot &plot);
        ~MouseEventDraws();
        QelPlot &plot;
    };
    bool drawsOnlyWhenShown = false;
    bool drawsAtPaint = false;
    int drawHolds = 0;
    int mouseEventDepth = 0;
    PendingDraw pendingDraw;
};
