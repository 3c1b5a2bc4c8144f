// The response viewer's cursor markers: where the mouse column crosses each
// curve of a shown trace, a cursor line with the frequency (or time), a value
// line read off the curve's axis and a yellow circle. Which curves a plot
// marks is told by its object name, the view the viewer chose for it.
#include "Plots/QelPlot.h"

#include "Plots/PlotPixel.h"
#include "Plots/QelPlotAxis.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Viewer/QelFrequencyResponse.h"
#include "Viewer/QelFrequencyResponseTrace.h"
#include "Viewer/QelMeasurementViewerSettings.h"
#include "Viewer/QelTraceItem.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

// The active project's response-viewer settings, or null without a project.
QelMeasurementViewerSettings *ActiveViewerSettings()
{
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    return project ? project->GetMeasurementViewerSettings() : nullptr;
}

enum class ValueAxis { Left, Right };

// One curve of a view: its values, the axis they are read on and how a value
// is shifted before it is drawn.
struct MarkedCurve {
    QelTraceItem *curve = nullptr;
    ValueAxis axis = ValueAxis::Left;
    std::function<float(float)> shift;
};

struct View {
    QelTraceItem *x = nullptr;
    std::array<MarkedCurve, 2> curves;
    int count = 0;
};

View ViewOf(const QString &name, QelFrequencyResponseTrace *trace, bool inverted, int resultOffset,
            int roomOffset, int processorOffset)
{
    const auto none = [](float y) { return y; };
    const auto plus = [](int offset) { return [offset](float y) { return y + float(offset); }; };
    const std::function<float(float)> processor =
        inverted ? std::function<float(float)>([processorOffset](float y) { return float(processorOffset) - y; })
                 : std::function<float(float)>(plus(processorOffset));
    View view;
    view.x = trace->getResultAmplitude();
    const auto one = [&view](QelTraceItem *curve, std::function<float(float)> shift) {
        view.curves[0] = {curve, ValueAxis::Left, std::move(shift)};
        view.count = 1;
    };
    if (name == QLatin1String("Result Amplitude")) {
        one(trace->getResultAmplitude(), plus(resultOffset));
    } else if (name == QLatin1String("Result Phase")) {
        one(trace->getResultPhase(), none);
    } else if (name == QLatin1String("Room Amplitude")) {
        one(trace->getRoomAmplitude(), plus(roomOffset));
    } else if (name == QLatin1String("Room Phase")) {
        one(trace->getRoomPhase(), none);
    } else if (name == QLatin1String("Processor Amplitude")) {
        one(trace->getProcessorAmplitude(), processor);
    } else if (name == QLatin1String("Processor Phase")) {
        one(trace->getProcessorPhase(), none);
    } else if (name == QLatin1String("Room + Processor Amplitude")) {
        one(trace->getRoomAmplitude(), plus(roomOffset));
        view.curves[1] = {trace->getProcessorAmplitude(), ValueAxis::Right, processor};
        view.count = 2;
    } else if (name == QLatin1String("Room + Processor Phase")) {
        one(trace->getRoomPhase(), none);
        view.curves[1] = {trace->getProcessorPhase(), ValueAxis::Left, none};
        view.count = 2;
    } else if (name == QLatin1String("IFFT")) {
        view.x = trace->getIFFT();
        one(trace->getIFFT(), none);
    }
    return view;
}

} // namespace

void QelPlot::DrawMeasurementViewerMarkers(QPoint point, float top, float floor)
{
    QelMeasurementViewerSettings *settings = ActiveViewerSettings();
    QelFrequencyResponse *response = settings ? settings->getfreqResponseObj() : nullptr;
    if (!response)
        return;
    const QMap<int, QelFrequencyResponseTrace *> rows = response->getFreqResponseTraceList();
    const QVector<QString> shown = response->getCurrentTraceList();
    const float left = float(leftAxis->GetLeftMargin());
    const auto mark = [&](QelFrequencyResponseTrace *trace) {
        DrawMeasurementViewerTraceMarkers(point, floor, left, top, trace, trace->GetVisible(),
                                          trace->GetResultOffset(), trace->GetRoomOffset(),
                                          trace->GetProcessorOffset());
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

void QelPlot::DrawMeasurementViewerTraceMarkers(QPoint mouse, float floor, float left, float top,
                                                QelFrequencyResponseTrace *trace, bool visible,
                                                int resultOffset, int roomOffset,
                                                int processorOffset)
{
    QelMeasurementViewerSettings *settings = ActiveViewerSettings();
    if (!trace || !visible || !settings || settings->getPan() || !painter.isActive())
        return;
    QelFrequencyResponse *response = settings->getfreqResponseObj();
    const bool inverted = response && response->getProcessorInverted();
    const QString name = objectName();
    const View view = ViewOf(name, trace, inverted, resultOffset, roomOffset, processorOffset);
    if (view.count == 0)
        return;
    const bool impulse = name == QLatin1String("IFFT");
    const QVector<float> x = view.x->getXList();
    const QPoint cursorTop(mouse.x(), PlotPixel::Truncate(top));
    const QPoint cursorFloor(mouse.x(), PlotPixel::Truncate(floor));
    const auto pixel = [](QelPlotAxis *axis, float value) {
        return PlotPixel::Truncate(axis->GetPixelsToDraw(value));
    };

    for (int k = 0; k < view.count; ++k) {
        const MarkedCurve &marked = view.curves[k];
        QelPlotAxis *yAxis = marked.axis == ValueAxis::Right ? rightAxis : leftAxis;
        const QVector<float> y = marked.curve->getYList();
        // A curve with fewer values than abscissae is walked over its pairs.
        const int n = std::min(x.size(), y.size());
        for (int i = 0; i + 1 < n; ++i) {
            const QPoint a1(pixel(bottomAxis, x[i]), pixel(yAxis, marked.shift(y[i])));
            const QPoint a2(pixel(bottomAxis, x[i + 1]), pixel(yAxis, marked.shift(y[i + 1])));
            QPoint crossing;
            float t = 0.0f;
            if (!CheckIntersect(a1, a2, cursorTop, cursorFloor, crossing, &t))
                continue;
            const int row = PlotPixel::Truncate(double(top) + double(t) * (double(floor) - double(top)));
            const QPoint at(mouse.x(), row);
            if (!impulse) {
                cursorNode.DrawVerticalLine(&painter, mouse, GetCursorFrequency(mouse.x()),
                                            float(bottomAxis->GetTopMargin()),
                                            float(viewport.height() - bottomAxis->GetBottomMargin()));
            }
            const float value = yAxis->GetCoordinatesFromPixel(float(row));
            if (marked.axis == ValueAxis::Right)
                cursorNode.DrawHorizontalLineFreqPhase(&painter, at, value,
                                                       bottomAxis->GetPixelsToDraw(20000.0f));
            else
                cursorNode.DrawHorizontalLineFreqGain(&painter, at, value, left);
            cursorNode.DrawIntersectCircle(&painter, at, QStringLiteral("YELLOW"));
            if (impulse)
                cursorNode.DrawVerticalLine(&painter, mouse, x[i], top, floor);
            // Later crossings of the same curve are not marked.
            break;
        }
    }
}
