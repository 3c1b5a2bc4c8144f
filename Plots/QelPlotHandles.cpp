// Which handles each processor plot kind draws from which node map, and the
// cursor read-out drawn while the user drags or moves over a processor plot.
#include "Plots/QelPlot.h"

#include "Plots/PlotPixel.h"
#include "Plots/QelPlotAxis.h"
#include "Plots/QelPlotTrace.h"

#include <algorithm>
#include <cstdint>

const QColor QelPlot::ShapingBarColour(244, 17, 17);
const QColor QelPlot::HighPassBarColour(72, 203, 89);
const QColor QelPlot::LowPassBarColour(255, 239, 14);
const QColor QelPlot::AllPassBarColour(139, 72, 2);
const QColor QelPlot::LowMidBarColour(104, 52, 104);
const QColor QelPlot::DelayIntBarColour(16, 119, 2);
const QColor QelPlot::QHandleFill(97, 229, 219, 100);

namespace {

// Works on a copy, so one shared colour constant can give both the translucent (100) and the
// opaque (255) shade of a bar.
QColor WithAlpha(const QColor &colour, int alpha)
{
    QColor result = colour;
    result.setAlpha(alpha);
    return result;
}

} // namespace

float QelPlot::HandleTop() const
{
    return float(bottomAxis->GetTopMargin());
}

// Rows grow downwards, so the floor is the larger number: a viewport 400 high with a bottom margin
// of 30 gives 370. Neither this nor HandleTop adds the viewport's own top; both are rows counted
// from 0.
float QelPlot::HandleFloor() const
{
    return float(viewport.height() - bottomAxis->GetBottomMargin());
}

// Draws the handles of one plot kind; a kind not listed here draws none. The bandwidth edges and
// the Q handle appear only while a node is active. The shaping counts belong together: n frequency
// bars carry 2n gain squares and separate n + 1 bands, so 4 bars go with 8 squares and 5 gain
// handles.
void QelPlot::DrawHandles(QPainter *p, const QString &kind)
{
    if (kind == QLatin1String("PARAMETRIC")) {
        createNodes(p, 10);
        if (activeNode > 0)
            createBWNodes(p);
    } else if (kind == QLatin1String("Ystrel")) {
        createYstrelFreqNodes(p, 4);
        createYstrelGainNodes(p, 8);
        createYstrelGainHandles(p, 5);
    } else if (kind == QLatin1String("Quorvel")) {
        createYstrelFreqNodes(p, 3);
        createYstrelGainNodes(p, 6);
        createYstrelGainHandles(p, 4);
    } else if (kind == QLatin1String("CHANNEL_SETTINGS")) {
        createChannelSettingsFreqNodes(p, 2);
    } else if (kind == QLatin1String("AllPass")) {
        createAllPassFreqNodes(p, 3);
        if (activeNode > 0)
            createQNodes(p, allPassNodeMap);
    } else if (kind == QLatin1String("LowMid")) {
        createLowMidApfFreqNodes(p, 1);
        if (activeNode > 0)
            createQNodes(p, lowMidNodeMap);
    } else if (kind == QLatin1String("DelayInt")) {
        createDelayIntApfFreqNodes(p, 14);
        if (activeNode > 0)
            createQNodes(p, delayIntNodeMap);
    }
}

void QelPlot::createNodes(QPainter *p, int count)
{
    PlotHandleNode node;
    // A key the map lacks reads as QPoint(0, 0), so the count passed in has to match the keys the
    // owner filled.
    for (int k = 1; k <= count; ++k)
        node.DrawNodesParametric(p, parametricNodeMap.value(k), QString::number(k));
}

// Draws the two bandwidth edges of the active band and the width between them. Keys 11 and 12 of
// the node map are the lower and the upper edge; BWDataMapFill and DragParametric place them.
void QelPlot::createBWNodes(QPainter *p)
{
    if (bandwidthNodeMap.isEmpty() || activeNode < 1 || activeNode > 12)
        return;
    // While an edge is dragged, activeNode is 11 or 12 and no longer names a band, so the band
    // remembered at the press is used. Bands count from 1 and the list from 0: band 3 reads
    // bandwidthList[2].
    const int band = (activeNode == 11 || activeNode == 12) ? bandwidthBand : activeNode;
    // The owner keeps one bandwidth per band it shows; a band it holds none
    // for has no edges to draw.
    if (band < 1 || band > bandwidthList.size())
        return;
    const float width = bandwidthList[band - 1];
    const float top = HandleTop();
    const float floor = HandleFloor();
    const QPoint lower = bandwidthNodeMap.value(11);
    const QPoint upper = bandwidthNodeMap.value(12);
    PlotHandleNode node;
    node.DrawBandwidthLines(p, lower.x(), top, floor, lower.y());
    node.DrawBandwidthLines(p, upper.x(), top, floor, upper.y());
    // An upper edge at or above 20000 Hz is stored at column -10. Its text would then be laid out
    // towards the left of the plot, so the column of 19000 Hz stands in for it.
    const float x2 = upper.x() == -10 ? GetPixelValueFreq(19000.0f) : float(upper.x());
    node.DrawBandwidthText(p, lower.x(), x2, width, top - 2.0f);
}

void QelPlot::DrawFullHeightBar(QPainter *p, QPoint centre, const QColor &colour)
{
    PlotHandleNode node;
    node.DrawFreqNodesYstrel(p, centre, HandleFloor(), HandleTop(), WithAlpha(colour, 100),
                             WithAlpha(colour, 255));
}

void QelPlot::createYstrelFreqNodes(QPainter *p, int count)
{
    for (int k = 1; k <= count; ++k)
        DrawFullHeightBar(p, ystrelFreqNodeMap.value(k), ShapingBarColour);
}

// Handle keys do not overlap, so activeNode alone tells what is grabbed: frequency bars start at
// 1, gain squares at 5 and gain handles at 13. A count of 8 draws squares 5 to 12, a count of 6
// draws 5 to 10.
void QelPlot::createYstrelGainNodes(QPainter *p, int count)
{
    PlotHandleNode node;
    for (int k = 5; k <= count + 4; ++k)
        node.DrawGainNodesYstrel(p, ystrelGainNodeMap.value(k));
}

void QelPlot::createYstrelGainHandles(QPainter *p, int count)
{
    PlotHandleNode node;
    for (int k = 13; k <= count + 12; ++k)
        node.DrawGainHandleYstrel(p, ystrelGainHandleStartMap.value(k),
                                  ystrelGainHandleEndMap.value(k));
}

// The count is ignored: there are exactly two bars, each with its own colour, under keys 1 and 2.
void QelPlot::createChannelSettingsFreqNodes(QPainter *p, int)
{
    DrawFullHeightBar(p, channelSettingsNodeMap.value(1), HighPassBarColour);
    DrawFullHeightBar(p, channelSettingsNodeMap.value(2), LowPassBarColour);
}

// These bars run from -6 to 6 on the left axis rather than over the full height, so their length
// on screen changes with the axis range. An empty map draws nothing, which avoids bars at the
// default point (0, 0).
void QelPlot::DrawApfBars(QPainter *p, const QMap<int, QPoint> &nodeMap, int count,
                          const QColor &colour)
{
    if (nodeMap.isEmpty() || count <= 0)
        return;
    const float lower = leftAxis->GetPixelsToDraw(-6.0f);
    const float upper = leftAxis->GetPixelsToDraw(6.0f);
    PlotHandleNode node;
    for (int k = 1; k <= count; ++k)
        node.DrawFreqNodesYstrel(p, nodeMap.value(k), lower, upper, WithAlpha(colour, 100),
                                 WithAlpha(colour, 255));
}

void QelPlot::createAllPassFreqNodes(QPainter *p, int count)
{
    DrawApfBars(p, allPassNodeMap, count, AllPassBarColour);
}

void QelPlot::createLowMidApfFreqNodes(QPainter *p, int count)
{
    DrawApfBars(p, lowMidNodeMap, count, LowMidBarColour);
}

void QelPlot::createDelayIntApfFreqNodes(QPainter *p, int count)
{
    DrawApfBars(p, delayIntNodeMap, count, DelayIntBarColour);
}

// The column comes from the filter's frequency node and the row from qNodeGain, not from
// qNodePositionMap, which serves hit testing. DragApf therefore sets qNodeGain and activeQNode
// before it draws. The height stands for 5 - Q: a Q of 2 sits at 3 on the left axis.
void QelPlot::createQNodes(QPainter *p, const QMap<int, QPoint> &nodeMap)
{
    const QPoint node = nodeMap.value(activeQNode);
    PlotHandleNode handle;
    handle.DrawQNodesAllPass(p, QPoint(node.x(), PlotPixel::OnAxis(leftAxis, qNodeGain)), QHandleFill);
}

// Solves for the point shared by segments a and b. s is the position along a and gives the
// crossing; t receives the position along b, 0 at b1 and 1 at b2. For a from (0, 0) to (10, 10)
// and b from (4, 0) to (4, 20), d is 200, s is 0.4 and t is 0.2, so the crossing is (4, 4). On
// false neither output is written.
bool QelPlot::CheckIntersect(QPoint a1, QPoint a2, QPoint b1, QPoint b2, QPoint &crossing,
                             float *t)
{
    // Products of pixel coordinates are taken in 64 bits: points far off the
    // plot would overflow an int.
    const std::int64_t ax = std::int64_t(a2.x()) - a1.x();
    const std::int64_t ay = std::int64_t(a2.y()) - a1.y();
    const std::int64_t bx = std::int64_t(b2.x()) - b1.x();
    const std::int64_t by = std::int64_t(b2.y()) - b1.y();
    const std::int64_t cx = std::int64_t(a1.x()) - b1.x();
    const std::int64_t cy = std::int64_t(a1.y()) - b1.y();
    const std::int64_t d = by * ax - bx * ay;
    // Parallel segments, overlapping ones included, and segments of zero length count as not
    // crossing; this also guards the divisions below.
    if (d == 0)
        return false;
    const double along = double(cy * ax - ay * cx) / double(d);
    const double s = double(bx * cy - by * cx) / double(d);
    // Both ends belong to a segment, so a curve point exactly on the cursor column is found in
    // each of the two segments that meet there.
    if (along < 0.0 || along > 1.0 || s < 0.0 || s > 1.0)
        return false;
    crossing = QPoint(PlotPixel::Truncate(a1.x() + s * double(ax)),
                      PlotPixel::Truncate(a1.y() + s * double(ay)));
    if (t)
        *t = float(along);
    return true;
}

// Walks the curve segment by segment in pixels and calls mark with the crossing, the value there
// and the index of the segment's first point. mark returns false to stop the walk, as the response
// viewer does after the first crossing.
void QelPlot::ForEachCursorCrossing(const QVector<float> &x, const QVector<float> &y,
                                     QelPlotAxis *yAxis, QPoint point, float top, float floor,
                                     const CrossingMark &mark) const
{
    const QPoint cursorTop(point.x(), PlotPixel::Truncate(top));
    const QPoint cursorFloor(point.x(), PlotPixel::Truncate(floor));
    // A curve with fewer values than abscissae is walked over its pairs.
    const int n = std::min(x.size(), y.size());
    if (n < 2)
        return;
    QPoint a1(PlotPixel::OnAxis(bottomAxis, x[0]), PlotPixel::OnAxis(yAxis, y[0]));
    for (int i = 0; i + 1 < n; ++i) {
        const QPoint a2(PlotPixel::OnAxis(bottomAxis, x[i + 1]), PlotPixel::OnAxis(yAxis, y[i + 1]));
        QPoint crossing;
        float t = 0.0f;
        const bool crosses = CheckIntersect(a1, a2, cursorTop, cursorFloor, crossing, &t);
        // Must come before the continue, or the next segment would start from an outdated point.
        a1 = a2;
        if (!crosses)
            continue;
        // The row is taken from the position along the cursor line: top 20, floor 320 and t 0.25
        // give 95. The value is then read back from that row, so it is as fine as one pixel and
        // not interpolated from y.
        const int row = PlotPixel::Truncate(double(top) + double(t) * (double(floor) - double(top)));
        if (!mark(QPoint(point.x(), row), yAxis->GetCoordinatesFromPixel(float(row)), i))
            return;
    }
}

// Unlike MousePlotArea, this includes the viewport's own position and uses its inclusive right and
// bottom. A viewport 800 wide at 0 with margins of 50 and 40 spans columns 50 to 759, which is 710
// pixels.
QRect QelPlot::MarginRect() const
{
    return QRect(QPoint(viewport.left() + bottomAxis->GetLeftMargin(),
                        viewport.top() + bottomAxis->GetTopMargin()),
                 QPoint(viewport.right() - bottomAxis->GetRightMargin(),
                        viewport.bottom() - bottomAxis->GetBottomMargin()));
}

// On a logarithmic axis the result depends on plotArea, which the mouse handlers set before they
// convert a column.
float QelPlot::GetCursorFrequency(int column) const
{
    // The logarithmic conversion spans the rectangle it is given, so it takes
    // the plot area; the linear one takes the margins off the viewport itself.
    if (bottomAxis->GetScaleType() == QelPlotAxis::Logarithmic)
        return bottomAxis->GetCoordinatesFromPixel(float(column), plotArea);
    return bottomAxis->GetCoordinatesFromPixel(float(column));
}

void QelPlot::DrawCursorReadOut(QPainter *p, QPoint point, const QString &kind)
{
    const float top = HandleTop();
    const float floor = HandleFloor();
    // With a band grabbed, the gain line follows the band's node while the vertical line follows
    // the pointer. Other grabbed handles, bandwidth edges among them, get no processor read-out.
    if (activeNode != 0) {
        if (activeNode <= 10 && !parametricNodeMap.isEmpty()) {
            const float frequency = GetCursorFrequency(point.x());
            cursorNode.DrawVerticalLine(p, point, frequency, top, floor);
            const QPoint node = parametricNodeMap.value(activeNode);
            cursorNode.DrawHorizontalLineFreqGain(p, node, leftAxis->GetCoordinatesFromPixel(node.y()),
                                                  float(leftAxis->GetLeftMargin()));
            return;
        }
    } else if (!channelSettingsNodeMap.isEmpty() || !parametricNodeMap.isEmpty()
               || !allPassNodeMap.isEmpty() || !delayIntNodeMap.isEmpty()
               || !ystrelFreqNodeMap.isEmpty() || !lowMidNodeMap.isEmpty()) {
        DrawProcessorReadOut(p, point, top, floor);
        return;
    }
    if (kind == QLatin1String("MeasurementViewer"))
        DrawMeasurementViewerMarkers(point, top, floor);
}

void QelPlot::DrawProcessorReadOut(QPainter *p, QPoint point, float top, float floor)
{
    QelPlotTrace *phase = traces.value(QStringLiteral("ProcessorPhase"), nullptr);
    QelPlotTrace *amplitude = traces.value(QStringLiteral("ProcessorAmplitude"), nullptr);
    // Without both curves nothing is drawn, not even the cursor line.
    if (!phase || !amplitude)
        return;
    const float frequency = GetCursorFrequency(point.x());
    cursorNode.DrawVerticalLine(p, point, frequency, top, floor);

    // Every crossing of a curve with the cursor column is marked.
    ForEachCursorCrossing(amplitude->GetxValue(), amplitude->GetyValue(), leftAxis, point, top,
                          floor, [&](QPoint at, float value, int) {
                              cursorNode.DrawHorizontalLineFreqGain(p, at, value,
                                                                    float(leftAxis->GetLeftMargin()));
                              cursorNode.DrawIntersectCircle(p, at, QStringLiteral("YELLOW"));
                              return true;
                          });
    // Phase values are read on the right axis, so their lines are given the column of the highest
    // frequency shown, where amplitude lines are given the left margin.
    const float phaseEnd = bottomAxis->GetPixelsToDraw(bottomAxis->GetAxisUpperRange());
    ForEachCursorCrossing(phase->GetxValue(), phase->GetyValue(), rightAxis, point, top, floor,
                          [&](QPoint at, float value, int) {
                              cursorNode.DrawHorizontalLineFreqPhase(p, at, value, phaseEnd);
                              cursorNode.DrawIntersectCircle(p, at, QStringLiteral("WHITE"));
                              return true;
                          });
}
