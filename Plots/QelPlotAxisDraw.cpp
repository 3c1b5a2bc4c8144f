// The axis's screen drawing: the four sides' lines, ticks, labels, titles and
// grid lines, and the sub-ticks its users may ask for.
#include "Plots/QelPlotAxis.h"

#include "Plots/PlotAxisText.h"
#include "Plots/PlotPixel.h"
#include "Plots/QelPlot.h"

#include <QLineF>
#include <QPainter>

namespace {

using PlotAxisText::DrawTextAt;
using PlotAxisText::MeasuredHeight;

const QColor GridGrey(64, 64, 64);
const QColor AxisGrey(85, 85, 85);

// One device pixel wide whatever the painter's scale.
QPen GreyPen(const QColor &colour)
{
    // Width 0 makes a cosmetic pen in Qt, so a line stays one pixel wide when DrawPlotNow scales
    // the painter for a larger target picture.
    return QPen(QBrush(colour), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QPen TextPen(const QColor &colour)
{
    QPen pen;
    pen.setColor(colour);
    return pen;
}

} // namespace

// Draws the side chosen by axisPosition; save and restore keep its pen changes from reaching the
// next axis or the traces. The bottom and right axes first fetch the shift from the plot, which
// DrawYAxisGrid sets to 0, so the left axis has to be drawn before them. Without a plot, the axis
// keeps its own shift.
void QelPlotAxis::DrawAxis(QPainter *painter)
{
    if (!painter || !painter->isActive())
        return;
    const QRect viewport = ParentViewport();
    painter->save();
    switch (axisPosition) {
    case BottomXAxis:
        if (parentPlot)
            tickLabelLength = parentPlot->GetTickLabelLength();
        DrawXAxisGrid(painter, viewport);
        break;
    case TopXAxis:
        DrawTopXAxisGrid(painter, viewport);
        break;
    case LeftYAxis:
        DrawYAxisGrid(painter, viewport);
        break;
    case RightYAxis:
        if (parentPlot)
            tickLabelLength = parentPlot->GetTickLabelLength();
        DrawRightYAxis(painter, viewport);
        break;
    }
    painter->restore();
}

// Regenerates the tick labels before walking the ticks, and draws the axis line last so that it
// covers the first pixel of the grid lines.
void QelPlotAxis::DrawYAxisGrid(QPainter *painter, const QRect &viewport)
{
    GenerateAutoTickLabel();
    const int W = viewport.width();
    const int H = viewport.height();
    const int len = title.size();
    const QPen textPen = TextPen(titleColor);

    // Integer arithmetic on the title's character count, not its width in pixels: with topMargin
    // 20, H 400, bottomMargin 60 and 12 characters, the row is 180 + 6 - 5 = 181.
    DrawTextAt(painter, QPointF(0, (topMargin + H - bottomMargin) / 2 + len / 2 - 5), -90.0,
               textPen, titleFont, len, MeasuredHeight(painter, title), title);

    // The left axis is drawn first; whatever follows it is drawn unshifted.
    tickLabelLength = 0;
    // The plot's copy is cleared too, because DrawAxis reads it for the bottom and right axes.
    if (parentPlot)
        parentPlot->SetTickLabelLength(0);
    const int t = tickLabelLength;

    for (const TickPlace &tick : TicksInRange()) {
        const float pixel = tick.pixel;
        const int y = PlotPixel::Truncate(pixel);
        const QString &label = tick.label;
        painter->setPen(QPen(tickColor));
        painter->drawLine(t + leftMargin, y, t + leftMargin + tickLength, y);
        DrawTextAt(painter, QPointF(25, double(pixel) + 4), 0.0, textPen, tickLabelFont, len,
                   MeasuredHeight(painter, label) - 22, label);
        // The lighter grey marks the zero line and is chosen by the label's text: "0" gets it,
        // "0.0" does not.
        painter->setPen(GreyPen(label == QLatin1String("0") ? AxisGrey : GridGrey));
        painter->drawLine(t + leftMargin, y, W + t - rightMargin, y);
    }
    painter->setPen(GreyPen(AxisGrey));
    painter->drawLine(t + leftMargin, topMargin, t + leftMargin, H - bottomMargin);
}

// The shift t moves the axis line, ticks, labels and grid lines; the title is placed without it.
void QelPlotAxis::DrawXAxisGrid(QPainter *painter, const QRect &viewport)
{
    GenerateAutoTickLabel();
    const int W = viewport.width();
    const int H = viewport.height();
    const int len = title.size();
    const int t = tickLabelLength;
    const QPen textPen = TextPen(titleColor);

    painter->setPen(GreyPen(AxisGrey));
    painter->drawLine(t + leftMargin, H - bottomMargin, t + W - rightMargin, H - bottomMargin);

    DrawTextAt(painter, QPointF((W - rightMargin - leftMargin - len) / 2, H - 20), 0.0, textPen,
               titleFont, 10 * len, MeasuredHeight(painter, title), title);

    for (const TickPlace &tick : TicksInRange()) {
        const float pixel = tick.pixel;
        const int x = PlotPixel::Truncate(double(t) + double(pixel));
        const QString &label = tick.label;
        const bool zero = label == QLatin1String("0");
        painter->setPen(QPen(tickColor));
        painter->drawLine(x, H - bottomMargin, x, H - bottomMargin - tickLength);
        // A fixed step left roughly centres the label under its tick: at 120 a "0" starts at 117
        // and any other label at 114, however long it is.
        const int labelX = PlotPixel::Truncate(double(t) + double(pixel) - (zero ? 3.0 : 6.0));
        DrawTextAt(painter, QPointF(labelX, H + 3 - bottomMargin), 0.0, textPen, tickLabelFont,
                   len, MeasuredHeight(painter, label), label);
        // The zero line's pen has Qt's default width of 1, which grows with the painter's scale,
        // while the other grid lines stay one device pixel wide.
        painter->setPen(zero ? QPen(AxisGrey) : GreyPen(GridGrey));
        painter->drawLine(x, H - bottomMargin, x, topMargin);
    }
}

void QelPlotAxis::DrawTopXAxisGrid(QPainter *painter, const QRect &viewport)
{
    painter->setPen(GreyPen(AxisGrey));
    painter->drawLine(leftMargin, topMargin, viewport.width() - rightMargin, topMargin);
}

// The axis line is drawn in either case; title, ticks and labels need rightAxisScale. The ticks
// are used as they stand, without the GenerateAutoTickLabel call that the left and bottom axes
// make.
void QelPlotAxis::DrawRightYAxis(QPainter *painter, const QRect &viewport)
{
    const int W = viewport.width();
    const int H = viewport.height();
    const int len = title.size();
    const int t = tickLabelLength;
    const int axisX = t + W - rightMargin;

    painter->setPen(GreyPen(AxisGrey));
    painter->drawLine(axisX, topMargin, axisX, H - bottomMargin);
    if (!rightAxisScale)
        return;

    const QPen textPen = TextPen(titleColor);
    // Turned the opposite way to the left title. Here the length is added before halving: H 400,
    // topMargin 20, bottomMargin 60 and 12 characters give 372 / 2 - 8 = 178.
    DrawTextAt(painter, QPointF(W, (H + topMargin - bottomMargin + len) / 2 - 8), 90.0, textPen,
               titleFont, len, MeasuredHeight(painter, title), title);

    for (const TickPlace &tick : TicksInRange()) {
        const float pixel = tick.pixel;
        const int y = PlotPixel::Truncate(pixel);
        const QString &label = tick.label;
        painter->setPen(QPen(tickColor));
        painter->drawLine(axisX - tickLength, y, axisX, y);
        DrawTextAt(painter, QPointF(t + W - rightLabelOffset, double(pixel) + 4), 0.0, textPen,
                   tickLabelFont, 10 * len, MeasuredHeight(painter, label) - 22, label);
    }
}

// Works in two stages: it refills subTickValues from the main ticks, then draws them if there is
// an active painter. The first stage needs neither painter nor side, which ExportSubTicksToEPS
// relies on. A side other than the three names tested below draws nothing.
void QelPlotAxis::DrawSubTicks(QPainter *painter, QRect viewport, const QString &side)
{
    subTickValues.clear();
    const float lo = axisLowerRange;
    const float hi = axisUpperRange;
    const int count = tickValues.size();

    // Finds a, the first tick at or above lo, and then b, the last at or below hi. Both scans stop
    // at the first match, so the ticks must be in ascending order.
    int a = 0;
    bool aFound = false;
    for (int i = 0; i < count; ++i) {
        if (tickValues[i] >= lo) {
            a = i;
            aFound = true;
            break;
        }
    }
    int b = -1;
    bool bFound = false;
    for (int i = count - 1; i >= 0; --i) {
        if (tickValues[i] <= hi) {
            b = i;
            bFound = true;
            break;
        }
    }
    // When all ticks lie above the range or all below it, these values leave the loop below
    // without an interval, even after the widening, so no sub-ticks result.
    if (!bFound)
        b = aFound ? a - 1 : -1;
    else if (!aFound)
        a = b + 1;
    // Takes in the neighbouring tick on each side, so that the stretches between the range's ends
    // and the nearest ticks get sub-ticks too. With ticks 0 and 10 and a range of 3 to 7, a goes
    // from 1 to 0 and b from 0 to 1.
    if (a > 0)
        --a;
    if (b < count - 1)
        ++b;

    bool done = false;
    for (int i = a; i < b && !done; ++i) {
        if (i < 0 || i + 1 >= count)
            continue;
        // Four sub-ticks cut each interval into five parts. Ticks 0, 10, 20 with a range of 5 to
        // 15 give 6, 8, 12 and 14.
        const float step = (tickValues[i + 1] - tickValues[i]) / 5.0f;
        for (int j = 1; j <= 4; ++j) {
            const float s = tickValues[i] + float(j) * step;
            if (s < lo)
                continue;
            // Values rise from here on, so the first one past hi ends both loops.
            if (s > hi) {
                done = true;
                break;
            }
            subTickValues.append(s);
        }
    }

    if (!painter || !painter->isActive())
        return;
    const int W = viewport.width();
    const int H = viewport.height();
    // Sub-ticks keep their fractional pixel through QLineF, whereas the main ticks are truncated
    // to whole pixels.
    const double t = tickLabelLength;
    painter->save();
    QPen pen;
    pen.setColor(AxisGrey);
    painter->setPen(pen);
    for (float value : qAsConst(subTickValues)) {
        const double pixel = GetPixelsToDraw(value);
        if (side == QLatin1String("xBottom"))
            painter->drawLine(QLineF(t + pixel, H - bottomMargin, t + pixel,
                                     H - bottomMargin - subTickLength));
        else if (side == QLatin1String("yLeft"))
            painter->drawLine(QLineF(t + leftMargin, pixel, t + leftMargin + subTickLength, pixel));
        else if (side == QLatin1String("yRight"))
            painter->drawLine(QLineF(t + W - rightMargin - subTickLength, pixel,
                                     t + W - rightMargin, pixel));
    }
    painter->restore();
}
