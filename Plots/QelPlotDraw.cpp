// The plot's drawing pipeline: background, visible axes, traces and the
// handles of the kind in view, then the cursor read-out.
#include "Plots/QelPlot.h"

#include "Plots/QelPlotAxis.h"
#include "Plots/QelPlotTrace.h"

namespace {

long long pixmapDraws = 0;

} // namespace

long long QelPlot::PixmapDrawsMade()
{
    return pixmapDraws;
}

void QelPlot::DrawPlot(QPoint point, const QString &kind, bool showCursor, QPixmap *target,
                       float scale)
{
    if (isDrawing)
        return;
    if (!target) {
        if (drawHolds > 0 || (drawsOnlyWhenShown && !isVisible())) {
            // Drawn at the release or when next painted; a later request
            // replaces this one, as a later draw would have replaced its
            // picture.
            KeepDraw(point, kind, showCursor, scale);
            return;
        }
        if (drawsAtPaint && mouseEventDepth == 0 && isVisible()) {
            KeepDraw(point, kind, showCursor, scale);
            update();
            return;
        }
    }
    DrawPlotNow(point, kind, showCursor, target, scale);
    update();
}

void QelPlot::KeepDraw(QPoint point, const QString &kind, bool showCursor, float scale)
{
    pendingDraw.waiting = true;
    pendingDraw.point = point;
    pendingDraw.kind = kind;
    pendingDraw.showCursor = showCursor;
    pendingDraw.scale = scale;
}

void QelPlot::SetDrawsAtPaint(bool on)
{
    drawsAtPaint = on;
    // Off, a shown plot's waiting redraw is made as an immediate one was.
    if (!on)
        MakeWaitingDraw();
}

void QelPlot::MakeWaitingDraw()
{
    if (isVisible())
        MakeKeptDraw();
}

void QelPlot::MakeKeptDraw()
{
    if (!pendingDraw.waiting || isDrawing || drawHolds > 0)
        return;
    const PendingDraw asked = pendingDraw;
    DrawPlotNow(asked.point, asked.kind, asked.showCursor, nullptr, asked.scale);
}

void QelPlot::ReleaseDraws()
{
    if (drawHolds <= 0 || --drawHolds > 0 || !pendingDraw.waiting)
        return;
    // Asked again as it was noted: a hidden plot that draws only when shown
    // keeps waiting for its paint, a shown one that draws at its paint for
    // that paint.
    const PendingDraw asked = pendingDraw;
    DrawPlot(asked.point, asked.kind, asked.showCursor, nullptr, asked.scale);
}

QelPlot::MouseEventDraws::MouseEventDraws(QelPlot &owner)
    : plot(owner)
{
    // What the event reads and changes follows the picture drawn so far.
    plot.MakeWaitingDraw();
    ++plot.mouseEventDepth;
}

QelPlot::MouseEventDraws::~MouseEventDraws()
{
    --plot.mouseEventDepth;
}

void QelPlot::DrawPlotNow(QPoint point, const QString &kind, bool showCursor, QPixmap *target,
                          float scale)
{
    if (!target)
        pendingDraw.waiting = false;
    isDrawing = true;
    // The mouse handlers set the plot area at every event; the cursor
    // read-out of the redraw they ask for reads against that same area.
    if (plotArea.isNull())
        plotArea = MarginRect();

    QPixmap *surface = target ? target : &plotPixmap.pixmap;
    if (!surface->isNull()) {
        if (!target)
            ++pixmapDraws;
        surface->fill(backgroundColor);
        painter.begin(surface);
        if (target && scale > 1.0f)
            painter.scale(scale, scale);
    }

    if (painter.isActive()) {
        painter.setPen(foregroundColor);
        // The left axis runs first: it resets the plot's tick-label shift,
        // which the axes after it and the traces then use.
        leftAxis->SetTickLabelLength(tickLabelLength);
        for (const AxisSide &side : AxisSides()) {
            side.axis->SetParent(this);
            side.axis->SetAxis(side.position);
            if (side.position == TopXAxis || side.position == BottomXAxis)
                side.axis->SetTickLabelLength(rightAxis->GetTickLabelLength());
            if (side.axis->getIsAxisVisible())
                side.axis->DrawAxis(&painter);
        }
        DrawTraces(&painter);
        DrawHandles(&painter, kind);
    }

    isDrawing = false;

    if (showCursor)
        DrawCursorReadOut(&painter, point, kind);

    if (painter.isActive())
        painter.end();
    isDrawn = true;
}

void QelPlot::DrawTraces(QPainter *p)
{
    if (plotName == QLatin1String("ProcessorSetting")) {
        // The amplitude is drawn over the phase.
        for (const char *key : {"ProcessorPhase", "ProcessorAmplitude"}) {
            if (QelPlotTrace *trace = traces.value(QLatin1String(key), nullptr))
                DrawTraceOnPlot(p, trace);
        }
        return;
    }
    for (const QString &key : qAsConst(traceOrder)) {
        if (QelPlotTrace *trace = traces.value(key, nullptr))
            DrawTraceOnPlot(p, trace);
    }
}

void QelPlot::DrawTraceOnPlot(QPainter *p, QelPlotTrace *trace)
{
    trace->SetParent(this);
    trace->DrawTrace(p, bottomAxis->GetLeftMargin(), bottomAxis->GetRightMargin(),
                     bottomAxis->GetTopMargin(), bottomAxis->GetBottomMargin());
}
