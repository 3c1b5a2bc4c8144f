// The plot as PostScript commands appended to an EPS body: title, axes with
// ticks, labels and grid lines, traces, and the sub-ticks its callers may ask
// for. One unit is one pixel of the plot; screen rows are turned upwards by
// subtracting them from the plot's height.
#include "Plots/QelPlot.h"

#include "Plots/PlotExport.h"
#include "Plots/QelPlotAxis.h"
#include "Plots/QelPlotTrace.h"

#include <ostream>

namespace {

using PlotExport::EpsLines;
using PlotExport::PostScriptString;

// Four ints filled and unpacked by position. The order here, in MarginsOf and in each structured
// binding must agree, since a swap would still compile.
struct Margins {
    int L;
    int T;
    int R;
    int B;
};

// The axis is used without a test, so it must not be null.
Margins MarginsOf(const QelPlotAxis *axis)
{
    return {axis->GetLeftMargin(), axis->GetTopMargin(), axis->GetRightMargin(),
            axis->GetBottomMargin()};
}

// How far the left title's start is moved down its axis, by the title's
// length.
int LeftTitleShift(int length)
{
    // Lengths up to 10, and 20 itself, give 5.
    if (length <= 10 || length == 20)
        return 5;
    // Lengths 11 to 19 grow by half a unit per character, rounded down: 14 gives 7 and 19 gives 9.
    if (length < 20)
        return (length - 10) / 2 + 5;
    // Reached from 21 characters on, where the shift jumps to 42.
    return 2 * length;
}

// Writes the plot's own title as well as the axis's, so a plot whose bottom axis is hidden is
// exported without its title. The ticks are read, not regenerated, as the axis is const.
void WriteBottomAxis(EpsLines &eps, const QelPlotAxis *axis, int W, int H, int ox, int oy,
                     const QString &title)
{
    const auto [L, T, R, B] = MarginsOf(axis);
    const int fontSize = PlotExport::FontPixelSize(axis->getTitleFont());
    const int t = title.size();
    const int a = axis->GetTitle().size();
    eps.BeginText(fontSize);
    // Heights count upwards, so this lies 20 units below the plot's top edge, while the axis title
    // further down lies 20 above its bottom edge.
    eps.Line(ox + (W - R - L - t) / 2, H + oy - 20, "moveto");
    eps.Line(PostScriptString(title), "show");
    eps.Line(ox + L, oy + B, "moveto");
    eps.Line(W - R - L, 0, "rlineto");
    // PostScript paints a path in the colour in force at stroke, so setting it after the line is
    // built still colours that line.
    eps.Line("0 0 0 setrgbcolor");
    eps.Line("stroke");
    eps.BeginText(fontSize);
    eps.Line(ox + (W - R - L - a) / 2, oy + 20, "moveto");
    eps.Line(PostScriptString(axis->GetTitle()), "show");

    const int labelSize = PlotExport::TickLabelPixelSize(axis->getTickLabelFont());
    for (const QelPlotAxis::TickPlace &tick : axis->TicksInRange()) {
        const float x = float(ox) + tick.pixel;
        eps.Line("[] 0 setdash");
        eps.Line(x, oy + B, "moveto");
        eps.Line("0 4 rlineto");
        eps.Line("stroke");
        // With ox 50, oy 0, B 60 and a tick at pixel 120, the tick stands at x = 170 and its label
        // starts at (168, 52).
        eps.LabelAt(labelSize, tick.pixel - 2.0f + float(ox), oy + B - 8, tick.label);
        eps.Line("[] 0 setdash");
        eps.Line(x, oy + B, "moveto");
        eps.Line(0, H - T - B, "rlineto");
        eps.Line("stroke");
    }
}

void WriteLeftAxis(EpsLines &eps, const QelPlotAxis *axis, int W, int H, int ox, int oy)
{
    const auto [L, T, R, B] = MarginsOf(axis);
    const int a = axis->GetTitle().size();
    // Centres the title between the margins, then moves it down. With T 20, H 400, B 60 and oy 0,
    // a title of 14 characters gives 180 + 7 - 7 = 180, and one of 21 gives 180 + 10 - 42 = 148.
    const int d = oy + (T + H - B) / 2 + a / 2 - LeftTitleShift(a);
    eps.Line("% Left Axis");
    eps.Line("[] 0 setdash");
    eps.Line(ox + L, oy + H - T, "moveto");
    eps.Line(0, T + B - H, "rlineto");
    eps.Line("stroke");
    eps.Line("% Left Axis");
    eps.LabelAt(PlotExport::FontPixelSize(axis->getTitleFont()), ox + L - 20, d, axis->GetTitle(),
                90);

    const int labelSize = PlotExport::TickLabelPixelSize(axis->getTickLabelFont());
    for (const QelPlotAxis::TickPlace &tick : axis->TicksInRange()) {
        const int n = tick.label.size();
        // Turns a screen row upwards, with the extra 1 sending the last row, H - 1, to 0. Row 100
        // of 400 gives 299, and its label sits three units lower at 296.
        const float y = float(H) - tick.pixel - 1.0f + float(oy);
        const float u = float(H) - tick.pixel - 4.0f + float(oy);
        eps.Line("[] 0 setdash");
        eps.Line(ox + L, y, "moveto");
        eps.Line("4 0 rlineto");
        eps.Line("stroke");
        // Each character moves the start one unit further left, so longer labels begin further
        // from the axis: 4 characters start 16 units from it.
        eps.LabelAt(labelSize, ox + L - 12 - n, u, tick.label);
        // The first tick of the axis lies on the bottom axis's line.
        if (tick.index != 0) {
            eps.Line("[] 0 setdash");
            eps.Line(ox + L, y, "moveto");
            eps.Line(W - R - L, 0, "rlineto");
            eps.Line("stroke");
        }
    }
}

// Writes the axis line, ticks and labels, but neither a title nor grid lines.
void WriteRightAxis(EpsLines &eps, const QelPlotAxis *axis, int W, int H, int ox, int oy)
{
    const auto [L, T, R, B] = MarginsOf(axis);
    // A structured binding has to name all four margins; this keeps the compiler quiet about the
    // one not needed.
    Q_UNUSED(L)
    eps.Line("% Right axis start ");
    eps.Line("[] 0 setdash");
    eps.Line(ox + W - R, oy + H - T, "moveto");
    eps.Line(0, T + B - H, "rlineto");
    eps.Line("stroke");
    eps.Line("% Right axis end ");
    eps.Line("% Right axis Main ticks ");

    const int labelSize = PlotExport::TickLabelPixelSize(axis->getTickLabelFont());
    for (const QelPlotAxis::TickPlace &tick : axis->TicksInRange()) {
        const float u = float(H) - tick.pixel - 4.0f + float(oy);
        const int e = tick.label.isEmpty() ? 5 : 8;
        eps.Line("[] 0 setdash");
        // Starts four units inside the axis and runs right, so the tick ends on the axis line.
        eps.Line(ox + W - 4 - R, float(H) - tick.pixel - 1.0f + float(oy), "moveto");
        eps.Line("4 0 rlineto");
        eps.Line("stroke");
        eps.LabelAt(labelSize, ox + W + e - R, u, tick.label);
    }
}

void WriteTopAxis(EpsLines &eps, const QelPlotAxis *axis, int W, int H, int ox, int oy)
{
    const auto [L, T, R, B] = MarginsOf(axis);
    Q_UNUSED(B)
    eps.Line("% Top axis start ");
    eps.Line("[] 0 setdash");
    eps.Line(ox + L, oy + H - T, "moveto");
    eps.Line(W - R - L, 0, "rlineto");
    eps.Line("0 0 0 setrgbcolor");
    eps.Line("stroke");
    eps.Line("% Top axis end ");
}

// Tests for null first, so a missing axis counts as hidden and the writers that follow can use
// theirs untested.
bool Visible(const QelPlotAxis *axis)
{
    return axis && axis->getIsAxisVisible();
}

} // namespace

// Writes the visible axes, then the traces in traceOrder. The waiting redraw is made just for a
// shown plot with no hold on its draws; otherwise the ticks are those of the last drawing.
bool QelPlot::ExportEPSData(std::ostream &stream, QRect rect, const int *pageOffset,
                            const QString &title)
{
    // The ticks and shifts exported are those the screen drawing left.
    MakeWaitingDraw();
    const QPoint offset = PlotExport::Offset(pageOffset);
    const int ox = offset.x();
    const int oy = offset.y();
    const int W = rect.width();
    const int H = rect.height();

    EpsLines eps;
    if (Visible(bottomAxis))
        WriteBottomAxis(eps, bottomAxis, W, H, ox, oy, title);
    if (Visible(leftAxis))
        WriteLeftAxis(eps, leftAxis, W, H, ox, oy);
    if (Visible(rightAxis))
        WriteRightAxis(eps, rightAxis, W, H, ox, oy);
    if (Visible(topAxis))
        WriteTopAxis(eps, topAxis, W, H, ox, oy);
    // Must come before the traces, which write straight to the stream. The result can be ignored
    // here because the stream's state is returned at the end.
    eps.WriteTo(stream);

    // In the order the screen draws them. A stream that failed stays failed,
    // so its state at the end tells whether everything was written.
    for (const QString &key : qAsConst(traceOrder))
        ExportTraceToEPS(stream, traces.value(key, nullptr), pageOffset);
    return stream.good();
}

// Writes one trace as a single path, clipped to the plot area. Sizes come from the plot's viewport
// rather than from the rect given to ExportEPSData, and the margins from the bottom axis.
bool QelPlot::ExportTraceToEPS(std::ostream &stream, QelPlotTrace *trace, const int *pageOffset)
{
    // A missing trace is not a failure: nothing is written and the stream's state is returned.
    if (!trace)
        return bool(stream.good());
    QVector<float> px;
    QVector<float> py;
    // A named trace is mapped on the right axis, as on screen.
    GetPixelPointsToPlot(trace->GetTraceName(), trace->GetxValue(), trace->GetyValue(), px, py);
    // The path starts at px[0], so at least one point is needed.
    if (px.isEmpty())
        return bool(stream.good());

    const QPoint offset = PlotExport::Offset(pageOffset);
    const int ox = offset.x();
    const int oy = offset.y();
    const int x0 = viewport.left();
    const int x1 = viewport.right();
    const int Hv = viewport.bottom() - viewport.top() + 1;
    const auto [L, T, R, B] = MarginsOf(bottomAxis);

    EpsLines eps;
    eps.Line("% start Trace ");
    // Paired with cliprestore below; otherwise the rectangle would also cut whatever is written
    // after this trace.
    eps.Line("clipsave");
    // From the plot area's top-left corner, with a negative height.
    eps.Line(x0 + L + ox, Hv + oy - T, x1 - x0 + 1 - L - R, B + T - Hv, "rectclip");
    eps.Line(float(ox) + px[0], float(Hv) - py[0] + float(oy), "moveto");
    eps.Line("[] 0 setdash");
    // Each step is relative to the point before. The y difference is reversed because screen rows
    // grow downwards: going from row 100 to row 90 gives +10.
    for (int i = 1; i < px.size(); ++i)
        eps.Line(px[i] - px[i - 1], py[i - 1] - py[i], "rlineto ");
    eps.Line();
    // Divided by 256, as the files have always been written.
    const QColor colour = trace->GetTracePenColor();
    eps.Line(float(colour.red()) / 256.0f, float(colour.green()) / 256.0f,
             float(colour.blue()) / 256.0f, "setrgbcolor");
    eps.Line("stroke");
    // Brings back the clip alone; the trace's colour stays in force for what follows.
    eps.Line("cliprestore");
    eps.Line("% end Trace ");
    return eps.WriteTo(stream);
}

// Refills the axis's sub-tick values for its current range, then writes them in the layout of the
// side the axis is. An axis that is none of bottom, left or right adds no commands.
bool QelPlot::ExportSubTicksToEPS(std::ostream &stream, QelPlotAxis *axis, const int *pageOffset)
{
    if (!axis)
        return bool(stream.good());
    // Worked out as the screen's sub-ticks are; without a painter nothing is
    // drawn.
    axis->DrawSubTicks(nullptr, viewport, QString());
    const QVector<float> values = axis->GetSubTickValues();

    const QPoint offset = PlotExport::Offset(pageOffset);
    const int ox = offset.x();
    const int oy = offset.y();
    const int W = viewport.width();
    const int Hv = viewport.height();
    const auto [L, T, R, B] = MarginsOf(axis);
    Q_UNUSED(T)

    EpsLines eps;
    if (axis == bottomAxis) {
        for (float value : values) {
            eps.Line("[] 0 setdash");
            eps.Line(float(ox) + axis->GetPixelsToDraw(value), oy + B, "moveto");
            eps.Line("0 2 rlineto");
            eps.Line("stroke");
        }
    } else if (axis == leftAxis || axis == rightAxis) {
        const bool left = axis == leftAxis;
        const char *comment = left ? "% Left Axis subticks" : "% Right Axis subticks";
        // Both sides draw two units to the right, so the right axis starts two units early to end
        // on its line.
        const int x = left ? ox + L : ox + W - 2 - R;
        eps.Line(comment);
        for (float value : values) {
            eps.Line("[] 0 setdash");
            eps.Line(x, float(Hv) - axis->GetPixelsToDraw(value) + float(oy), "moveto");
            eps.Line("2 0 rlineto");
            eps.Line("stroke");
        }
        // The same comment closes the block, and it is written even when there are no sub-ticks.
        eps.Line(comment);
    }
    return eps.WriteTo(stream);
}
