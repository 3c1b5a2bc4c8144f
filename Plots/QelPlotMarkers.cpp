// The response viewer's cursor markers: where the mouse column crosses each
// curve of a shown trace, a cursor line with the frequency (or time), a value
// line read off the curve's axis and a yellow circle. Which curves a plot
// marks is told by its object name, the view the viewer chose for it.
#include "Plots/QelPlot.h"

#include "Plots/QelPlotAxis.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Viewer/QelFrequencyResponse.h"
#include "Viewer/QelFrequencyResponseTrace.h"
#include "Viewer/QelMeasurementViewerSettings.h"
#include "Viewer/QelTraceItem.h"

#include <array>

namespace {

// The active project's response-viewer settings, or null without a project.
QelMeasurementViewerSettings *ActiveViewerSettings()
{
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    return project ? project->GetMeasurementViewerSettings() : nullptr;
}

enum class ValueAxis { Left, Right };

// One curve of a view: its values, the axis they are read on and how a value
// y is shifted before it is drawn: to sign * y + offset.
struct MarkedCurve {
    QelTraceItem *curve = nullptr;
    ValueAxis axis = ValueAxis::Left;
    float sign = 1.0f;
    float offset = 0.0f;
};

struct View {
    QelTraceItem *x = nullptr;
    std::array<MarkedCurve, 2> curves;
    int count = 0;
};

View ViewOf(const QString &name, QelFrequencyResponseTrace *trace, bool inverted, int resultOffset,
            int roomOffset, int processorOffset)
{
    const MarkedCurve processor{trace->getProcessorAmplitude(), ValueAxis::Left,
                                inverted ? -1.0f : 1.0f, float(processorOffset)};
    View view;
    view.x = trace->getResultAmplitude();
    const auto one = [&view](const MarkedCurve &curve) {
        view.curves[0] = curve;
        view.count = 1;
    };
    const auto unshifted = [](QelTraceItem *curve) {
        return MarkedCurve{curve, ValueAxis::Left, 1.0f, 0.0f};
    };
    if (name == QLatin1String("Result Amplitude")) {
        one({trace->getResultAmplitude(), ValueAxis::Left, 1.0f, float(resultOffset)});
    } else if (name == QLatin1String("Result Phase")) {
        one(unshifted(trace->getResultPhase()));
    } else if (name == QLatin1String("Room Amplitude")) {
        one({trace->getRoomAmplitude(), ValueAxis::Left, 1.0f, float(roomOffset)});
    } else if (name == QLatin1String("Room Phase")) {
        one(unshifted(trace->getRoomPhase()));
    } else if (name == QLatin1String("Processor Amplitude")) {
        one(processor);
    } else if (name == QLatin1String("Processor Phase")) {
        one(unshifted(trace->getProcessorPhase()));
    } else if (name == QLatin1String("Room + Processor Amplitude")) {
        one({trace->getRoomAmplitude(), ValueAxis::Left, 1.0f, float(roomOffset)});
        view.curves[1] = processor;
        view.curves[1].axis = ValueAxis::Right;
        view.count = 2;
    } else if (name == QLatin1String("Room + Processor Phase")) {
        one(unshifted(trace->getRoomPhase()));
        view.curves[1] = unshifted(trace->getProcessorPhase());
        view.count = 2;
    } else if (name == QLatin1String("IFFT")) {
        view.x = trace->getIFFT();
        one(unshifted(trace->getIFFT()));
    }
    return view;
}

} // namespace

void QelPlot::DrawMeasurementViewerMarkers(QPoint point, float top, float floor)
{
    QelMeasurementViewerSettings *settings = ActiveViewerSettings();
    QelFrequencyResponse *response = settings ? settings->getfreqResponseObj() : nullptr;
    if (!response || settings->getPan() || !painter.isActive())
        return;
    const QMap<int, QelFrequencyResponseTrace *> rows = response->getFreqResponseTraceList();
    const QVector<QString> shown = response->getCurrentTraceList();
    const auto mark = [&](QelFrequencyResponseTrace *trace) {
        DrawMeasurementViewerTraceMarkers(point, top, floor, trace, *settings);
    };
    // The live row is marked first whatever the recall menus show; a live
    // trace that is also shown there is marked again on the second pass.
    if (QelFrequencyResponseTrace *live = rows.value(0, nullptr))
        mark(live);
    if (rows.isEmpty())
        return;
    const int highest = rows.lastKey();
    for (int row = 0; row <= highest; ++row) {
        QelFrequencyResponseTrace *trace = rows.value(row, nullptr);
        if (trace && shown.contains(trace->GetTraceName()))
            mark(trace);
    }
}

void QelPlot::DrawMeasurementViewerTraceMarkers(QPoint point, float top, float floor,
                                                QelFrequencyResponseTrace *trace,
                                                const QelMeasurementViewerSettings &settings)
{
    if (!trace || !trace->GetVisible())
        return;
    QelFrequencyResponse *response = settings.getfreqResponseObj();
    const bool inverted = response && response->getProcessorInverted();
    const QString name = objectName();
    const View view = ViewOf(name, trace, inverted, trace->GetResultOffset(), trace->GetRoomOffset(),
                             trace->GetProcessorOffset());
    if (view.count == 0)
        return;
    const bool impulse = name == QLatin1String("IFFT");
    const float left = float(leftAxis->GetLeftMargin());
    const QVector<float> x = view.x->getXList();

    for (int k = 0; k < view.count; ++k) {
        const MarkedCurve &marked = view.curves[k];
        QelPlotAxis *yAxis = marked.axis == ValueAxis::Right ? rightAxis : leftAxis;
        QVector<float> y = marked.curve->getYList();
        for (float &value : y)
            value = marked.sign * value + marked.offset;
        // Only the first crossing of a curve is marked.
        ForEachCursorCrossing(x, y, yAxis, point, top, floor, [&](QPoint at, float value, int i) {
            if (!impulse) {
                cursorNode.DrawVerticalLine(&painter, point, GetCursorFrequency(point.x()),
                                            float(bottomAxis->GetTopMargin()),
                                            float(viewport.height() - bottomAxis->GetBottomMargin()));
            }
            if (marked.axis == ValueAxis::Right)
                cursorNode.DrawHorizontalLineFreqPhase(&painter, at, value,
                                                       bottomAxis->GetPixelsToDraw(20000.0f));
            else
                cursorNode.DrawHorizontalLineFreqGain(&painter, at, value, left);
            cursorNode.DrawIntersectCircle(&painter, at, QStringLiteral("YELLOW"));
            if (impulse)
                cursorNode.DrawVerticalLine(&painter, point, x[i], top, floor);
            return false;
        });
    }
}
