// One full redraw of a processor plot at 800 x 400, as every mouse move over
// it or handle drag asks for: octave-ticked 20 Hz to 20 kHz axis, gain and
// phase axes, amplitude and phase traces of N log-spaced points, the ten
// parametric band handles, and the cursor read-out walking both traces.
// Reports the time per redraw and its share of a 60 Hz frame (16.7 ms).
#include "Plots/QelPlot.h"
#include "Plots/QelPlotAxis.h"
#include "Plots/QelPlotTrace.h"
#include "bench/BenchOffscreenMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <cmath>

namespace {

constexpr double FrameMs = 1000.0 / 60.0;

void SetUpProcessorPlot(QelPlot &plot, int points)
{
    plot.resize(800, 400);
    plot.plotPixmap = QPixmap(800, 400);
    plot.SetViewport(QRect(0, 0, 800, 400));
    plot.SetBackgroundColor(QColor(30, 30, 30));
    plot.SetForegroundColor(Qt::white);
    plot.SetPlotName("ProcessorSetting");

    QelPlotAxis *bottom = plot.GetAxis(BottomXAxis);
    bottom->SetAxisRange(20, 20000);
    bottom->SetScaleType(QelPlotAxis::Logarithmic);
    bottom->SetAutoTickLabels(false);
    bottom->setTickValue({31.5f, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000});
    bottom->SetTickLabels({"31.5", "63", "125", "250", "500", "1k", "2k", "4k", "8k", "16k"});
    bottom->SetTitle("Frequency (Hz)");
    QelPlotAxis *left = plot.GetAxis(LeftYAxis);
    left->SetAxisRange(-18, 18);
    left->SetTitle("Gain (dB)");
    QelPlotAxis *right = plot.GetAxis(RightYAxis);
    right->SetAxisRange(-180, 180);
    right->SetAutoTickLabels(true);
    right->setRightAxisScale(true);
    right->SetTitle("Phase (deg)");

    QVector<float> x(points), gain(points), phase(points);
    for (int i = 0; i < points; ++i) {
        const double f = 20.0 * std::pow(1000.0, double(i) / (points - 1));
        x[i] = float(f);
        // A few bells and a wrapped phase: curves that cross a cursor column.
        gain[i] = float(6.0 * std::sin(std::log(f) * 2.0) + 3.0 * std::cos(std::log(f) * 5.0));
        phase[i] = float(std::remainder(f * 0.05, 360.0));
    }
    plot.CreatePlotTrace("ProcessorAmplitude", QString());
    plot.GetPlotTrace("ProcessorAmplitude")->SetData(x, gain);
    plot.GetPlotTrace("ProcessorAmplitude")->SetTracePen(QPen(QColor(255, 160, 0), 2));
    plot.CreatePlotTrace("ProcessorPhase", "ProcessorPhase");
    plot.GetPlotTrace("ProcessorPhase")->SetData(x, phase);
    plot.GetPlotTrace("ProcessorPhase")->SetTracePen(QPen(QColor(90, 160, 255), 1));

    for (int k = 1; k <= 10; ++k) {
        const float f = 31.5f * std::pow(2.0f, float(k - 1));
        plot.parametricNodeMap[k] = QPoint(int(plot.GetPixelValueFreq(f)),
                                           int(plot.GetPixelValueGain(float((k % 5) - 2) * 3.0f)));
    }
    plot.bandwidthList = QVector<float>(10, 1.0f);
}

void BM_ProcessorPlotRedraw(benchmark::State &state)
{
    QelPlot plot;
    SetUpProcessorPlot(plot, int(state.range(0)));
    const QPoint cursor(int(plot.GetPixelValueFreq(700.0f)), 200);
    double totalMs = 0.0;
    qint64 redraws = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        plot.DrawPlot(cursor, "PARAMETRIC", true, nullptr, 1.0f);
        const double ms = timer.nsecsElapsed() / 1.0e6;
        state.SetIterationTime(ms / 1000.0);
        totalMs += ms;
        ++redraws;
    }
    const double perRedraw = redraws ? totalMs / double(redraws) : 0.0;
    state.counters["ms_per_redraw"] = perRedraw;
    state.counters["frame_share"] = perRedraw / FrameMs;
}
BENCHMARK(BM_ProcessorPlotRedraw)->Arg(512)->Arg(2048)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
