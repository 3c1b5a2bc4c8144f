#include "Plots/QelPlot.h"

#include "Plots/QelPlotAxis.h"
#include "Plots/QelPlotTrace.h"

#include <QHideEvent>
#include <QPaintEvent>
#include <QResizeEvent>

#include <algorithm>

QelPlot::QelPlot(QWidget *parent)
    : QWidget(parent)
{
    qRegisterMetaType<PlotAxes>("PlotAxes");
    qRegisterMetaType<MouseEvent>("MouseEvent");
    plotPixmap.pixmap = QPixmap(size());
    viewport = QRect(0, 0, width(), height());
    leftAxis = new QelPlotAxis;
    rightAxis = new QelPlotAxis;
    topAxis = new QelPlotAxis;
    bottomAxis = new QelPlotAxis;
    for (const AxisSide &side : AxisSides()) {
        side.axis->SetParent(this);
        side.axis->SetAxis(side.position);
        side.axis->setIsAxisVisible(true);
    }
    leftAxis->SetScaleType(QelPlotAxis::Linear);
    rightAxis->SetScaleType(QelPlotAxis::Linear);
}

QelPlot::~QelPlot()
{
    if (painter.isActive())
        painter.end();
    ClearPlotTraces();
    delete leftAxis;
    delete rightAxis;
    delete topAxis;
    delete bottomAxis;
}

void QelPlot::CreatePlotTrace(const QString &key, const QString &name)
{
    auto *trace = new QelPlotTrace;
    trace->SetTraceName(name);
    RemovePlotTrace(key);
    traces.insert(key, trace);
    traceOrder.append(key);
}

QelPlotTrace *QelPlot::GetPlotTrace(const QString &key) const
{
    return traces.value(key, nullptr);
}

void QelPlot::RemovePlotTrace(const QString &key)
{
    auto it = traces.find(key);
    if (it == traces.end())
        return;
    delete it.value();
    traces.erase(it);
    traceOrder.removeAll(key);
}

void QelPlot::ClearPlotTraces()
{
    qDeleteAll(traces);
    traces.clear();
    traceOrder.clear();
}

std::array<QelPlot::AxisSide, 4> QelPlot::AxisSides() const
{
    return {{{leftAxis, LeftYAxis}, {rightAxis, RightYAxis}, {topAxis, TopXAxis},
             {bottomAxis, BottomXAxis}}};
}

QelPlotAxis *QelPlot::GetAxis(int position) const
{
    switch (position) {
    case BottomXAxis:
        return bottomAxis;
    case TopXAxis:
        return topAxis;
    case RightYAxis:
        return rightAxis;
    default:
        return leftAxis;
    }
}

float QelPlot::GetPixelValueFreq(float frequency) const
{
    return bottomAxis->GetPixelsToDraw(frequency);
}

float QelPlot::GetPixelValueGain(float gain) const
{
    return leftAxis->GetPixelsToDraw(gain);
}

void QelPlot::GetPixelPointsToPlot(const QString &name, const QVector<float> &x,
                                   const QVector<float> &y, QVector<float> &px, QVector<float> &py)
{
    if (!bottomAxis || !leftAxis)
        return;
    const int n = std::min(x.size(), y.size());
    px.resize(n);
    py.resize(n);
    const QelPlotAxis::PixelMap xMap = bottomAxis->GetPixelMap();
    const QelPlotAxis::PixelMap yMap = (name.isEmpty() ? leftAxis : rightAxis)->GetPixelMap();
    // Through plain pointers: a vector's index operator checks for sharing
    // at every write, which costs more than the mapping on long curves.
    const float *xs = x.constData();
    const float *ys = y.constData();
    float *outX = px.data();
    float *outY = py.data();
    xMap.MapAll(xs, outX, n);
    yMap.MapAll(ys, outY, n);
}

void QelPlot::setIfftRangeValue(int lower, int upper, int preset)
{
    lowerIFFTRange = lower;
    upperIFFTRange = upper;
    ifftPresetValue = preset;
}

void QelPlot::paintEvent(QPaintEvent *)
{
    // A redraw kept while hidden is made before the first paint that shows
    // it; one kept while draws are held waits for their release.
    MakeKeptDraw();
    QPainter widgetPainter(this);
    widgetPainter.drawPixmap(0, 0, plotPixmap.pixmap);
}

void QelPlot::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    plotPixmap.pixmap = QPixmap(size());
    viewport = QRect(0, 0, width(), height());
    // The area of the last mouse event belongs to the old size.
    plotArea = QRect();
    DrawPlot(QPoint(0, 0),
             channelSettingsNodeMap.isEmpty() ? QString() : QStringLiteral("CHANNEL_SETTINGS"),
             false, nullptr, 1.0f);
}

void QelPlot::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A redraw kept for the next paint is made now, as one asked for hidden
    // would be, unless the plot draws only when shown: then it waits for the
    // paint that shows the plot again.
    if (!drawsOnlyWhenShown)
        MakeKeptDraw();
}

QelPlot::Picture &QelPlot::Picture::operator=(const QPixmap &replacement)
{
    owner->MakeWaitingDraw();
    pixmap = replacement;
    return *this;
}

QImage QelPlot::Picture::toImage() const
{
    owner->MakeWaitingDraw();
    return pixmap.toImage();
}

void QelPlot::Picture::fill(const QColor &colour)
{
    owner->MakeWaitingDraw();
    pixmap.fill(colour);
}
