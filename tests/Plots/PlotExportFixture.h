// A small plot with known ranges and ticks for the export tests, the pixel
// positions worked out from them, and the tools that read exported files
// back (pdftoppm, gs), which scripts/setup installs.
#pragma once

#include "PlotImageChecks.h"

#include "Plots/QelPlot.h"
#include "Plots/QelPlotAxis.h"
#include "Plots/QelPlotTrace.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QVector>

namespace PlotExportFixture {

// A 400 x 310 plot with the axes' default margins 50, 25, 50, 45: the plot
// area spans columns 50 to 350 and rows 25 to 265.
constexpr int Width = 400;
constexpr int Height = 310;

// Bottom axis 0..100: 3 pixels a unit from column 50.
inline float Px(float v)
{
    return 50.0f + 3.0f * v;
}
// Left axis -20..20 over rows 264 (bottom) to 24: 6 pixels a unit.
inline float Py(float v)
{
    return 264.0f - 6.0f * (v + 20.0f);
}
// Right axis 0..40 over the same rows.
inline float PyRight(float v)
{
    return 264.0f - 6.0f * v;
}

inline void SetTicks(QelPlotAxis *axis, const QVector<float> &values, const QVector<QString> &labels)
{
    axis->SetAutoTickLabels(false);
    axis->setTickValue(values);
    axis->SetTickLabels(labels);
}

inline QFont PixelFont(int size)
{
    QFont font;
    font.setPixelSize(size);
    return font;
}

// Linear axes with user ticks, titles at 14 pixels and tick labels at 12.
inline void SetUpAxes(QelPlot &plot)
{
    plot.SetViewport(QRect(0, 0, Width, Height));
    for (int position : {BottomXAxis, TopXAxis, LeftYAxis, RightYAxis}) {
        QelPlotAxis *axis = plot.GetAxis(position);
        axis->setTitleFont(PixelFont(14));
        axis->setTickLabelFont(PixelFont(12));
    }
    QelPlotAxis *bottom = plot.GetAxis(BottomXAxis);
    bottom->SetAxisRange(0, 100);
    bottom->SetTitle("Time (ms)");
    SetTicks(bottom, {0, 25, 50, 75, 100}, {"0", "25", "50", "75", "100"});
    QelPlotAxis *left = plot.GetAxis(LeftYAxis);
    left->SetAxisRange(-20, 20);
    left->SetTitle("Gain (dB)");
    SetTicks(left, {-20, -10, 0, 10, 20}, {"-20", "-10", "0", "10", "20"});
    QelPlotAxis *right = plot.GetAxis(RightYAxis);
    right->SetAxisRange(0, 40);
    right->SetTitle("Phase");
    SetTicks(right, {0, 20, 40}, {"0", "20", "40"});
}

inline void AddTrace(QelPlot &plot, const QString &key, const QString &name,
                     const QVector<float> &x, const QVector<float> &y, const QColor &colour)
{
    plot.CreatePlotTrace(key, name);
    QelPlotTrace *trace = plot.GetPlotTrace(key);
    trace->SetData(x, y);
    trace->SetTracePen(QPen(colour));
}

// Two traces: a red curve on the left axis and a named blue one, which is
// mapped on the right axis.
inline void AddTwoTraces(QelPlot &plot)
{
    AddTrace(plot, "curve", QString(), {0, 12.5f, 100}, {-10, 10, 0}, QColor(255, 0, 0));
    AddTrace(plot, "phase", "Room Phase", {0, 100}, {10, 30}, QColor(0, 0, 255));
}

// The path of a tool the export tests read files back with; empty when it is
// missing.
inline QString Tool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

struct ToolRun {
    bool ok = false;
    QString output;
};

inline ToolRun Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForStarted() || !process.waitForFinished(60000))
        return run;
    run.output = QString::fromLocal8Bit(process.readAll());
    run.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return run;
}

// Pixels outside region that pass the test.
inline int CountOutside(const QImage &image, const QRect &region, const ColourTest &test)
{
    return CountIn(image, image.rect(), test) - CountIn(image, region, test);
}

inline ColourTest Reddish()
{
    return [](const QColor &c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; };
}
inline ColourTest Greenish()
{
    return [](const QColor &c) { return c.green() > 100 && c.red() < 90 && c.blue() < 90; };
}
inline ColourTest Bluish()
{
    return [](const QColor &c) { return c.blue() > 150 && c.red() < 90 && c.green() < 90; };
}
inline ColourTest Magentaish()
{
    return [](const QColor &c) { return c.red() > 150 && c.blue() > 150 && c.green() < 90; };
}
inline ColourTest NotWhite()
{
    return [](const QColor &c) { return c.red() < 235 || c.green() < 235 || c.blue() < 235; };
}
inline ColourTest Dark()
{
    return [](const QColor &c) { return c.red() < 200 && c.green() < 200 && c.blue() < 200; };
}

inline QRect Around(QPoint p, int radius = 1)
{
    return QRect(p.x() - radius, p.y() - radius, 2 * radius + 1, 2 * radius + 1);
}

} // namespace PlotExportFixture
