// One curve of the response viewer: x values and the y values drawn against
// them. Nothing ties the two lengths together; an empty curve is valid. Plain
// value holder owned by its trace. GUI thread only.
#pragma once

#include <QVector>

class QelTraceItem
{
public:
    QelTraceItem() = default;

    // Copies that share storage until one side writes: a caller's change
    // never reaches the curve.
    QVector<float> getXList() const { return xList; }
    QVector<float> getYList() const { return yList; }
    void setXList(const QVector<float> &values) { xList = values; }
    void setYList(const QVector<float> &values) { yList = values; }
    void Clear();

private:
    QVector<float> xList;
    QVector<float> yList;
};
