// One curve of a QelPlot: x and y values, a pen and a display name. Ordinary
// traces are polylines; four names of the headroom view draw spectrum bars.
// Owned by its plot, which sets itself as parent before every draw. GUI
// thread only.
#pragma once

#include <QPair>
#include <QPen>
#include <QString>
#include <QVector>

class QPainter;
class QelPlot;

class QelPlotTrace
{
public:
    QelPlotTrace() = default;

    void SetData(const QVector<float> &x, const QVector<float> &y);
    void ClearTraceData();
    QVector<float> GetxValue() const { return xValues; }
    QVector<float> GetyValue() const { return yValues; }
    QString GetTraceName() const { return traceName; }
    void SetTraceName(const QString &name) { traceName = name; }
    void SetParent(QelPlot *plot) { parent = plot; }
    QelPlot *GetParent() const { return parent; }
    void SetTracePen(const QPen &pen) { tracePen = pen; }
    // Callers may recolour the trace in place.
    QPen &GetTracePen() { return tracePen; }
    QColor GetTracePenColor() const { return tracePen.color(); }

    // left, right, top, bottom: the margins of the parent's bottom axis.
    void DrawTrace(QPainter *painter, int left, int right, int top, int bottom);
    // Traces drawn since the program started, every plot and target counted.
    static long long DrawsMade();

    // Whether a name selects bar drawing.
    static bool IsSpectrumName(const QString &name);
    // The left and right pixel edge of every bar of a spectrum trace over its
    // first min(x, y) points, before the parent's tick-label shift: each bar
    // reaches the geometric means with its neighbours, the outer bars the
    // margins. Empty without a parent.
    QVector<QPair<float, float>> BarEdges(int left, int right) const;

private:
    QVector<float> xValues;
    QVector<float> yValues;
    QelPlot *parent = nullptr;
    QPen tracePen;
    QString traceName;
};
