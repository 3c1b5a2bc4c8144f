// The axis in the plot's exports: drawn on a PDF page in the caller's pen and
// font, and written as a horizontal axis of an EPS body.
#include "Plots/QelPlotAxis.h"

#include "Plots/PlotAxisText.h"
#include "Plots/PlotExport.h"
#include "Plots/PlotPixel.h"
#include "Plots/QelPlot.h"

#include <QPainter>

namespace {

using PlotAxisText::DrawTextAt;
using PlotAxisText::MeasuredHeight;

// Parts placed by margins alone are moved onto the plot's place on the page.
class PageOffset
{
public:
    // Keeps the offset it moved by, so that the destructor can take back exactly the same amount.
    PageOffset(QPainter *painter, const int *pageOffset)
        : painter(painter), offset(PlotExport::Offset(pageOffset))
    {
        painter->translate(offset);
    }
    // The shift ends with the enclosing scope, so the braces around each use decide which parts
    // are moved. The painter must still be active at that point.
    ~PageOffset() { painter->translate(-offset); }
    // A copy would move the painter back a second time.
    PageOffset(const PageOffset &) = delete;
    PageOffset &operator=(const PageOffset &) = delete;

private:
    QPainter *painter;
    QPointF offset;
};

} // namespace

// Uses two ways of placing things. Axis lines and titles are computed from W, H and the margins
// and moved by PageOffset; ticks, tick labels and grid lines use the viewport's own edges and
// tick.pixel, and must stay outside that shift or they would be moved twice.
void QelPlotAxis::DrawPlotForPDFExport(QPainter *painter, const int *pageOffset)
{
    if (!painter || !painter->isActive())
        return;
    const QRect vp = ParentViewport();
    const int W = vp.width();
    const int H = vp.height();
    const int x0 = vp.left();
    const int y0 = vp.top();
    // QRect's right and bottom are one less than left + width and top + height, hence the + 1
    // wherever x1 and y1 are used: left 100 and width 600 give x1 = 699, and with R = 40 the right
    // margin's edge is 660.
    const int x1 = vp.right();
    const int y1 = vp.bottom();
    const int L = leftMargin;
    const int T = topMargin;
    const int R = rightMargin;
    const int B = bottomMargin;
    const int len = title.size();

    painter->save();
    // Pen and font are taken before any drawing sets others, so that each line can go back to the
    // caller's pen.
    const QPen linePen = painter->pen();
    const QFont textFont = painter->font();
    QFont labelFont = textFont;
    // Tick labels keep the caller's font family and take just their size from tickLabelFont.
    labelFont.setPixelSize(PlotExport::TickLabelPixelSize(tickLabelFont));
    // The PDF's texts are all black; the caller's pen is kept for the lines.
    const QPen textPen(Qt::black);
    // Texts are measured with the caller's font, as the screen drawing
    // measures them with the font in effect before it.
    const int titleHeight = MeasuredHeight(painter, title);

    switch (axisPosition) {
    case BottomXAxis: {
        // This is the shift the left axis has set to 0 on the plot, so the left axis has to be
        // exported before this one.
        const int t = parentPlot ? parentPlot->GetTickLabelLength() : tickLabelLength;
        tickLabelLength = t;
        GenerateAutoTickLabel();
        {
            PageOffset moved(painter, pageOffset);
            painter->setPen(linePen);
            painter->drawLine(t + L, H - B, t + W - R, H - B);
            DrawTextAt(painter, QPointF((W - R - L - len) / 2, H - 30), 0.0, textPen, textFont,
                       10 * len, titleHeight, title);
        }
        for (const TickPlace &tick : TicksInRange()) {
            // No x0 is added: tick.pixel already has to carry the viewport's place on the page.
            const int x = PlotPixel::Truncate(double(t) + double(tick.pixel));
            const bool zero = tick.label == QLatin1String("0");
            painter->setPen(linePen);
            painter->drawLine(x, y1 + 1 - B, x, y1 + 1 - B - tickLength);
            const int labelX =
                PlotPixel::Truncate(double(t) + double(tick.pixel) - (zero ? 3.0 : 6.0));
            DrawTextAt(painter, QPointF(labelX, y1 + 4 - B), 0.0, textPen, labelFont, len,
                       MeasuredHeight(painter, tick.label), tick.label);
            painter->setPen(linePen);
            // Grid lines use the caller's pen like the axis itself; the zero label changes just
            // the label's position here, not the line's colour.
            painter->drawLine(x, y1 + 1 - B, x, y0 + T);
        }
        break;
    }
    case TopXAxis: {
        PageOffset moved(painter, pageOffset);
        painter->setPen(linePen);
        painter->drawLine(L, T, W - R, T);
        break;
    }
    case LeftYAxis: {
        GenerateAutoTickLabel();
        {
            PageOffset moved(painter, pageOffset);
            DrawTextAt(painter, QPointF(15, (T + H - B) / 2 + len / 2 - 5), -90.0, textPen,
                       textFont, len, titleHeight, title);
        }
        // The left axis is drawn first; whatever follows it is unshifted.
        tickLabelLength = 0;
        // The bottom and right cases read this value when their turn comes.
        if (parentPlot)
            parentPlot->SetTickLabelLength(0);
        const int t = 0;
        for (const TickPlace &tick : TicksInRange()) {
            const int y = PlotPixel::Truncate(tick.pixel);
            painter->setPen(linePen);
            painter->drawLine(x0 + L + t, y, x0 + L + t + tickLength, y);
            DrawTextAt(painter, QPointF(x0 + 30, double(tick.pixel) + 4), 0.0, textPen, labelFont,
                       len, MeasuredHeight(painter, tick.label) - 22, tick.label);
            painter->setPen(linePen);
            painter->drawLine(x0 + L + t, y, t + x1 + 1 - R, y);
        }
        // Lives until the break, so the shift is undone before the painter is restored.
        PageOffset moved(painter, pageOffset);
        painter->setPen(linePen);
        painter->drawLine(t + L, T, t + L, H - B);
        break;
    }
    case RightYAxis: {
        const int t = parentPlot ? parentPlot->GetTickLabelLength() : tickLabelLength;
        tickLabelLength = t;
        {
            PageOffset moved(painter, pageOffset);
            painter->setPen(linePen);
            painter->drawLine(t + W - R, T, t + W - R, H - B);
            if (rightAxisScale)
                DrawTextAt(painter, QPointF(W, (T + H - B + len) / 2 - 8), 90.0, textPen,
                           textFont, len, titleHeight, title);
        }
        // Leaves the switch, not the method, so the restore at the end still runs.
        if (!rightAxisScale)
            break;
        for (const TickPlace &tick : TicksInRange()) {
            const int y = PlotPixel::Truncate(tick.pixel);
            painter->setPen(linePen);
            painter->drawLine(t + x1 + 1 - R - tickLength, y, t + x1 + 1 - R, y);
            // With x1 = 599, t = 0 and rightLabelOffset = 30 the label starts at 560, ten pixels
            // left of where the screen drawing puts it for the same width.
            DrawTextAt(painter, QPointF(t + x1 - 9 - rightLabelOffset, double(tick.pixel) + 4),
                       0.0, textPen, labelFont, 10 * len, MeasuredHeight(painter, tick.label) - 22,
                       tick.label);
        }
        break;
    }
    }
    painter->restore();
}

// Writes a horizontal axis whatever axisPosition says, with the ticks as they stand. PostScript's
// y grows upwards, so B itself is the axis line's height: a 600 by 400 rect with margins L 60, T
// 20, R 40, B 60 gives a line from (60, 60) to (560, 60).
bool QelPlotAxis::ExportEPSData(std::ostream &stream, QRect rect)
{
    const int W = rect.width();
    const int H = rect.height();
    const int L = leftMargin;
    const int T = topMargin;
    const int R = rightMargin;
    const int B = bottomMargin;

    PlotExport::EpsLines eps;
    eps.Line(L, B, "moveto");
    eps.Line(W - R - L, 0, "rlineto");
    eps.Line("stroke");
    eps.BeginText(PlotExport::FontPixelSize(titleFont));
    eps.Line((W - R - L - int(title.size())) / 2, 30, "moveto");
    eps.Line(PlotExport::PostScriptString(title), "show");
    for (const TickPlace &tick : TicksInRange()) {
        // The dash pattern stays in force until it is changed, so each tick has to go back to
        // solid after the previous grid line's dots.
        eps.Line("[] 0 setdash");
        eps.Line(tick.pixel, B, "moveto");
        eps.Line(0, tickLength, "rlineto");
        eps.Line("stroke");
        // The grid line dotted.
        eps.Line("[1 1] 0 setdash");
        eps.Line(tick.pixel, B, "moveto");
        // Reaches from the axis line to the top margin: 400 - 20 - 60 = 320 units upwards in the
        // example above.
        eps.Line(0, H - T - B, "rlineto");
        eps.Line("stroke");
    }
    eps.Line("[] 0 setdash");
    // The vertical line at the left margin is drawn downwards, from H - T = 380 by -320, and so
    // ends on the axis line at 60.
    eps.Line(L, H - T, "moveto");
    eps.Line(0, T + B - H, "rlineto");
    eps.Line("stroke");
    // The commands are gathered in eps, and nothing reaches the stream before this call.
    return eps.WriteTo(stream);
}
