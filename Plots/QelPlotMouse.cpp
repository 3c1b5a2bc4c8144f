// What the mouse does on a plot: a press grabs a filter handle, a move drags
// it within its limits and reports each changed value, a release lets go and
// tells the owner which plot was clicked; the wheel zooms and a drag pans.
// The plot never applies a value itself: its owner applies the signals and
// refreshes the node maps and ranges.
#include "Plots/QelPlot.h"

#include "Application/QelMathUtils.h"
#include "Plots/PlotPixel.h"
#include "Plots/QelPlotAxis.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

namespace {

const QString Parametric = QStringLiteral("PARAMETRIC");
const QString ChannelSettings = QStringLiteral("CHANNEL_SETTINGS");
const QString MeasurementViewer = QStringLiteral("MeasurementViewer");
const QPoint Hidden(-10, -10);

// Bandwidth edges are kept strictly inside this band.
constexpr float LowestEdge = 12.0f;
constexpr float HighestEdge = 20000.0f;
// ln 2 / 2: the bandwidth in octaves of two edges placed symmetrically about
// the centre is their log-distance from it divided by this.
constexpr double HalfLn2 = 0.34657359027997264;

QPoint PointerOf(const QPointF &position)
{
    return position.toPoint();
}

bool IsPreviewPlot(const QString &name)
{
    return name == QLatin1String("widgetHeadRoom") || name == QLatin1String("singleBeamPlotPreview")
           || name == QLatin1String("dualBeamPlotPreview") || name == QLatin1String("DeviceOverview");
}

// The processor window's plots keep their handles on screen: they get no
// response-viewer redraw.
bool KeepsHandles(const QString &name)
{
    return name == QLatin1String("output1_2") || name == QLatin1String("beamOutput_1")
           || name == QLatin1String("beamOutput_2");
}

QString ShapingKind(const QMap<int, QPoint> &freqNodes)
{
    return freqNodes.size() == 4 ? QStringLiteral("Ystrel") : QStringLiteral("Quorvel");
}

// An all-pass-type filter family: its frequency handles, the keys its Q
// handle takes and the plot kind that draws it.
struct ApfFamily {
    QMap<int, QPoint> *nodes;
    int keyOffset;
    QString kind;
    int lastFrequencyKey;
};

bool Finite(float a, float b)
{
    return std::isfinite(a) && std::isfinite(b);
}

bool SameSign(float a, float b)
{
    return (a > 0.0f && b > 0.0f) || (a < 0.0f && b < 0.0f);
}

// The single Q handle: on the column of its filter's frequency handle, at
// the row of the given left-axis value.
void PlaceQHandle(QelPlot &plot, int keyOffset, const QMap<int, QPoint> &nodes, float gain)
{
    plot.qNodePositionMap.clear();
    plot.qNodePositionMap.insert(keyOffset + plot.activeQNode,
                                 QPoint(nodes.value(plot.activeQNode).x(),
                                        PlotPixel::OnAxis(plot.leftAxis, gain)));
}

} // namespace

QRect QelPlot::MousePlotArea() const
{
    // Both corners belong to the area: its right and bottom edges are the
    // viewport's size less the margins.
    return QRect(QPoint(leftAxis->GetLeftMargin(), leftAxis->GetTopMargin()),
                 QPoint(viewport.width() - bottomAxis->GetRightMargin(),
                        viewport.height() - bottomAxis->GetBottomMargin()));
}

bool QelPlot::IdentifyActiveNode(QMouseEvent *event, QMap<int, QPoint> nodeMap, int halfWidth,
                                 int halfHeight)
{
    const QPoint p = PointerOf(event->localPos());
    bool hit = false;
    for (auto it = nodeMap.cbegin(); it != nodeMap.cend(); ++it) {
        if (qAbs(p.x() - it.value().x()) <= halfWidth && qAbs(p.y() - it.value().y()) <= halfHeight) {
            activeNode = it.key();
            hit = true;
        }
    }
    return hit;
}

void QelPlot::BWDataMapFill(QPoint point)
{
    const int band = (activeNode == 11 || activeNode == 12) ? bandwidthBand : activeNode;
    // The owner keeps one bandwidth per band it shows; a band it holds none
    // for gets no edges, so none can be grabbed or dragged for it.
    if (band < 1 || band > bandwidthList.size()) {
        bandwidthNodeMap.clear();
        return;
    }
    const double f = GetCursorFrequency(point.x());
    const double c = double(bandwidthList[band - 1]) * HalfLn2;
    const double upper = std::exp(std::log(f) + c);
    const double lower = std::exp(std::log(f) - c);
    const auto edge = [&](double frequency) {
        return QPoint(PlotPixel::OnAxis(bottomAxis, float(frequency)), point.y());
    };
    bandwidthNodeMap[11] = lower > LowestEdge ? edge(lower) : Hidden;
    bandwidthNodeMap[12] = upper < HighestEdge ? edge(upper) : Hidden;
}

void QelPlot::QNodeMapFill(int keyOffset, QMap<int, QPoint> nodeMap)
{
    qNodeGain = 5.0f - qValueMap.value(keyOffset + activeQNode, 0.0f);
    PlaceQHandle(*this, keyOffset, nodeMap, qNodeGain);
}

void QelPlot::mousePressEvent(QMouseEvent *event)
{
    const MouseEventDraws drawsAtOnce(*this);
    plotArea = MousePlotArea();
    const QPoint p = PointerOf(event->localPos());
    if (!plotArea.contains(p))
        return;
    const bool leftButton = event->button() == Qt::LeftButton;
    const QString name = objectName();
    if (leftButton && !IsPreviewPlot(name)) {
        if (!parametricNodeMap.isEmpty()) {
            IdentifyActiveNode(event, parametricNodeMap, 7, 7);
            IdentifyActiveNode(event, bandwidthNodeMap, 5, 25);
            if (activeNode >= 1 && activeNode <= 10) {
                bandwidthBand = activeNode;
                BWDataMapFill(p);
                lastParametricNode = activeNode;
            }
            DrawPlot(p, Parametric, true);
        }
        if (!ystrelFreqNodeMap.isEmpty()) {
            IdentifyActiveNode(event, ystrelFreqNodeMap, 4, 200);
            IdentifyActiveNode(event, ystrelGainNodeMap, 7, 7);
            // The owner tests its gain handles here and may grab one (13..17).
            emit GetGainHandlesActiveNode(event);
            DrawPlot(p, ShapingKind(ystrelFreqNodeMap), true);
        }
        if (!channelSettingsNodeMap.isEmpty()) {
            IdentifyActiveNode(event, channelSettingsNodeMap, 4, 200);
            DrawPlot(p, ChannelSettings, true);
        }
        // A family's Q handle follows its frequency handles in the hit order;
        // when nothing of the family is hit its Q handle stays as it was.
        const ApfFamily families[] = {{&delayIntNodeMap, 14, QStringLiteral("DelayInt"), 14},
                                      {&lowMidNodeMap, 1, QStringLiteral("LowMid"), 1},
                                      {&allPassNodeMap, 3, QStringLiteral("AllPass"), 3}};
        for (const ApfFamily &family : families) {
            if (family.nodes->isEmpty())
                continue;
            const bool onFrequency = IdentifyActiveNode(event, *family.nodes, 7, 60);
            const bool onQ = IdentifyActiveNode(event, qNodePositionMap, 25, 5);
            int filter = 0;
            if (family.keyOffset == 1)
                filter = (activeNode == 1 || activeNode == 2) ? 1 : 0;
            else if (activeNode >= 1 && activeNode <= family.lastFrequencyKey)
                filter = activeNode;
            else if (activeNode > family.keyOffset)
                filter = activeNode - family.keyOffset;
            if ((onFrequency || onQ) && filter > 0) {
                activeQNode = filter;
                QNodeMapFill(family.keyOffset, *family.nodes);
            }
            DrawPlot(p, family.kind, true);
        }
        if (!KeepsHandles(name))
            DrawPlot(p, MeasurementViewer, true);
    }
    pressPos = p;
    pressXRange[0] = bottomAxis->GetAxisLowerRange();
    pressXRange[1] = bottomAxis->GetAxisUpperRange();
    pressYRange[0] = leftAxis->GetAxisLowerRange();
    pressYRange[1] = leftAxis->GetAxisUpperRange();
    pressRecorded = true;
    if (leftButton)
        emit mousePress(event);
    QWidget::mousePressEvent(event);
}

void QelPlot::mouseReleaseEvent(QMouseEvent *event)
{
    const MouseEventDraws drawsAtOnce(*this);
    QWidget::mouseReleaseEvent(event);
    qNodeGain = 0.0f;
    const QPoint p = PointerOf(event->localPos());
    // A release that ends a grab does not redraw, so the grabbed band's edges
    // or the filter's Q handle stay on screen for the next press.
    const auto endGrab = [&](const QMap<int, QPoint> &nodes, const QString &kind) {
        if (nodes.isEmpty())
            return;
        if (activeNode == 0)
            DrawPlot(p, kind, false);
        else
            activeNode = 0;
    };
    endGrab(parametricNodeMap, Parametric);
    if (!ystrelFreqNodeMap.isEmpty()) {
        activeNode = 0;
        if (ystrelFreqNodeMap.size() == 3 || ystrelFreqNodeMap.size() == 4)
            DrawPlot(p, ShapingKind(ystrelFreqNodeMap), false);
    }
    if (!channelSettingsNodeMap.isEmpty()) {
        activeNode = 0;
        DrawPlot(p, ChannelSettings, false);
    }
    endGrab(delayIntNodeMap, QStringLiteral("DelayInt"));
    endGrab(lowMidNodeMap, QStringLiteral("LowMid"));
    endGrab(allPassNodeMap, QStringLiteral("AllPass"));
    const QString name = objectName();
    if (!KeepsHandles(name))
        DrawPlot(p, MeasurementViewer, false);
    if (event->button() == Qt::LeftButton) {
        if (name == QLatin1String("singleBeamPlotPreview") || name == QLatin1String("dualBeamPlotPreview"))
            emit beamProcessingTabClicked();
        if (name == QLatin1String("DeviceOverview"))
            emit deviceOverviewPlotClicked();
    }
    emit ClickedOnChannelView(name);
}

void QelPlot::mouseMoveEvent(QMouseEvent *event)
{
    const MouseEventDraws drawsAtOnce(*this);
    plotArea = MousePlotArea();
    const QPoint p = PointerOf(event->localPos());
    if (!plotArea.contains(p))
        return;
    if (!IsPreviewPlot(objectName()))
        DragHandle(p);
    if (enablePan)
        PanStep(p);
    QWidget::mouseMoveEvent(event);
}

void QelPlot::DragHandle(QPoint p)
{
    if (!parametricNodeMap.isEmpty())
        DragParametric(p);
    else if (!channelSettingsNodeMap.isEmpty())
        DragChannelSettings(p);
    else if (!allPassNodeMap.isEmpty())
        DragApf(p, allPassNodeMap, 3, 3, QStringLiteral("AllPass"));
    else if (!delayIntNodeMap.isEmpty())
        DragApf(p, delayIntNodeMap, 14, 14, QStringLiteral("DelayInt"));
    else if (!lowMidNodeMap.isEmpty())
        DragApf(p, lowMidNodeMap, 1, 1, QStringLiteral("LowMid"));
    else if (ystrelFreqNodeMap.isEmpty())
        DrawPlot(p, MeasurementViewer, true);
    else
        DragShaping(p);
}

void QelPlot::DragParametric(QPoint p)
{
    if (activeNode >= 1 && activeNode <= 10) {
        BWDataMapFill(p);
        const float freq = GetCursorFrequency(p.x());
        const float gain = leftAxis->GetCoordinatesFromPixel(float(p.y()));
        if (bottomAxis->GetAxisLowerRange() <= freq && freq <= bottomAxis->GetAxisUpperRange()
            && -18.1f <= gain && gain <= 18.1f) {
            parametricNodeMap[activeNode] = p;
            emit FreqGainChangedParametric(activeNode, freq, gain);
            DrawPlot(p, Parametric, true);
        }
        return;
    }
    if (activeNode == 11 || activeNode == 12) {
        const bool upperEdge = activeNode == 12;
        const int row = bandwidthNodeMap.value(activeNode).y();
        const int centre = parametricNodeMap.value(lastParametricNode).x();
        const int mirror = 2 * centre - p.x();
        const int upperColumn = upperEdge ? p.x() : mirror;
        const int lowerColumn = upperEdge ? mirror : p.x();
        const float upperFreq = GetCursorFrequency(upperColumn);
        const float lowerFreq = GetCursorFrequency(lowerColumn);
        // The owner is told the upper edge's frequency whichever edge moves.
        emit ChangeBWParm(lastParametricNode, upperFreq);
        const double octaves =
            (std::log(double(upperFreq)) - std::log(double(GetCursorFrequency(centre)))) / HalfLn2;
        if (octaves >= 0.1 && octaves <= 2.0) {
            bandwidthNodeMap[12] = upperFreq < HighestEdge ? QPoint(upperColumn, row) : Hidden;
            bandwidthNodeMap[11] = lowerFreq > LowestEdge ? QPoint(lowerColumn, row) : Hidden;
            DrawPlot(p, Parametric, true);
        }
        return;
    }
    DrawPlot(p, Parametric, true);
}

int QelPlot::ZeroGainRow() const
{
    return PlotPixel::OnAxis(leftAxis, 0.0f);
}

void QelPlot::DragChannelSettings(QPoint p)
{
    const float freq = GetCursorFrequency(p.x());
    if (activeNode == 1) {
        channelSettingsNodeMap[1] = QPoint(p.x(), ZeroGainRow());
        emit HighFreqChangedChannelSettings(freq);
    } else if (activeNode == 2 && freq >= 32.0f) {
        channelSettingsNodeMap[2] = QPoint(p.x(), ZeroGainRow());
        emit LowFreqChangedChannelSettings(freq);
    }
    DrawPlot(p, ChannelSettings, true);
}

void QelPlot::DragApf(QPoint p, QMap<int, QPoint> &nodes, int keyOffset, int lastFrequencyKey,
                      const QString &kind)
{
    const bool lowMid = keyOffset == 1;
    const bool onQ = lowMid ? activeNode == 2 : activeNode > lastFrequencyKey;
    const bool onFrequency = activeNode >= 1 && activeNode <= lastFrequencyKey;
    if (onQ) {
        const float v = leftAxis->GetCoordinatesFromPixel(float(p.y()));
        qNodeGain = v;
        if (!(v > -5.25f && v < 5.0f))
            return;
        activeQNode = activeNode - keyOffset;
        DrawPlot(p, kind, true);
        PlaceQHandle(*this, keyOffset, nodes, v);
        const float q = 5.0f - v;
        if (lowMid)
            emit ChangeQnodeLowMid(q);
        else if (keyOffset == 3)
            emit ChangeQnodeAllPass(q, activeQNode);
        else
            emit ChangeQnodeDelayInt(q, activeQNode);
        return;
    }
    if (onFrequency) {
        nodes[activeNode] = QPoint(p.x(), ZeroGainRow());
        const float freq = GetCursorFrequency(p.x());
        if (lowMid)
            emit FreqChangedLowMid(freq);
        else if (keyOffset == 3)
            emit FreqChangedAllPass(freq, activeNode);
        else
            emit FreqChangedDelayInt(freq, activeNode);
        // The Q handle rides along on its filter's column at its own height.
        PlaceQHandle(*this, keyOffset, nodes, qNodeGain);
    }
    DrawPlot(p, kind, true);
}

void QelPlot::DragShaping(QPoint p)
{
    const QString kind = ShapingKind(ystrelFreqNodeMap);
    if (activeNode >= 1) {
        const float freq = GetCursorFrequency(p.x());
        const float gain = leftAxis->GetCoordinatesFromPixel(float(p.y()));
        if (activeNode >= 5 && activeNode <= 12) {
            // Each gain square sits on one frequency bar at one neighbouring
            // band's gain: the pair it belongs to moves with it.
            static const int frequencyNode[] = {1, 1, 2, 2, 3, 3, 4, 4};
            static const int band[] = {1, 2, 3, 2, 3, 4, 5, 4};
            const int index = activeNode - 5;
            ystrelGainNodeMap[activeNode] = p;
            ystrelFreqNodeMap[frequencyNode[index]] = QPoint(p.x(), ZeroGainRow());
            emit FreqChangedYstrel(frequencyNode[index], freq);
            emit GainChangedYstrel(band[index], gain);
        } else if (activeNode >= 13 && activeNode <= 17) {
            emit GainChangedYstrel(activeNode - 12, gain);
        } else if (ystrelFreqNodeMap.contains(activeNode)) {
            ystrelFreqNodeMap[activeNode] = QPoint(p.x(), ZeroGainRow());
            emit FreqChangedYstrel(activeNode, freq);
        }
    }
    DrawPlot(p, kind, true);
}

void QelPlot::PanStep(QPoint p)
{
    dragPos = p;
    // Before any press inside the plot area there is nothing to pan from.
    if (!pressRecorded)
        return;
    const auto shifted = [](QelPlotAxis *axis, float pressed, float now, const float range[2],
                            float &shift, float &lower, float &upper) {
        if (axis->GetScaleType() == QelPlotAxis::Logarithmic) {
            shift = pressed / now;
            lower = range[0] * shift;
            upper = range[1] * shift;
        } else {
            shift = pressed - now;
            lower = range[0] + shift;
            upper = range[1] + shift;
        }
        return Finite(lower, upper);
    };
    float lower = 0.0f;
    float upper = 0.0f;
    if (leftAxis->getIsAxisVisible()) {
        float shift = 0.0f;
        const float a = leftAxis->GetCoordinatesFromPixel(float(pressPos.y()));
        const float b = leftAxis->GetCoordinatesFromPixel(float(p.y()));
        if (shifted(leftAxis, a, b, pressYRange, shift, lower, upper)) {
            panShiftY = shift;
            emit rangeChanged(LeftYAxis, lower, upper, MouseDragPan);
        }
    }
    if (bottomAxis->getIsAxisVisible()) {
        float shift = 0.0f;
        const float a = bottomAxis->GetCoordinatesFromPixel(float(pressPos.x()));
        const float b = bottomAxis->GetCoordinatesFromPixel(float(p.x()));
        if (shifted(bottomAxis, a, b, pressXRange, shift, lower, upper)) {
            panShiftX = shift;
            emit rangeChanged(BottomXAxis, lower, upper, MouseDragPan);
        }
    }
    DrawPlot(p, QString(), false);
}

void QelPlot::wheelEvent(QWheelEvent *event)
{
    const MouseEventDraws drawsAtOnce(*this);
    plotArea = MousePlotArea();
    const QPoint p = PointerOf(event->position());
    // Outside the plot area the wheel goes nowhere, not even to the parent.
    if (!plotArea.contains(p)) {
        event->accept();
        return;
    }
    if (!enableZoom) {
        QWidget::wheelEvent(event);
        return;
    }
    const int delta = event->angleDelta().y();
    const int steps = delta / 120;
    const float factor = std::pow(wheelZoomFactor, float(steps));
    // A logarithmic axis zooms about the value v under the pointer; a linear
    // one by its own rule. An axis that cannot be zoomed emits nothing.
    const auto zoom = [&](QelPlotAxis *axis, PlotAxes side, float v, auto linearStep, bool rounded) {
        if (!axis->getIsAxisVisible())
            return;
        const bool logarithmic = axis->GetScaleType() == QelPlotAxis::Logarithmic;
        if (logarithmic && !SameSign(v, axis->GetAxisUpperRange()))
            return;
        const auto zoomed = [&](float bound) {
            const float value = logarithmic ? std::pow(bound / v, factor) * v : linearStep(bound, v);
            return rounded ? QelMathUtils::RoundOffDecimals(value) : value;
        };
        const float lower = zoomed(axis->GetAxisLowerRange());
        const float upper = zoomed(axis->GetAxisUpperRange());
        if (Finite(lower, upper))
            emit rangeChanged(side, lower, upper, MouseWheelZoom);
    };
    // The value axis keeps the value under the pointer in place, to 0.1.
    zoom(leftAxis, LeftYAxis, leftAxis->GetCoordinatesFromPixel(float(p.y())),
         [factor](float bound, float v) { return (bound - v) * factor + v; }, true);
    // A linear frequency axis zooms about 0 by one fixed step, whatever the
    // number of notches.
    zoom(bottomAxis, BottomXAxis, bottomAxis->GetCoordinatesFromPixel(float(p.x())),
         [delta](float bound, float) { return delta > 0 ? bound / 1.1f : bound * 1.1f; }, false);
    DrawPlot(p, QString(), false);
    QWidget::wheelEvent(event);
}
