// Paints one handle shape of the processor plots (parametric nodes, bandwidth
// edges, shaping-equaliser bars, squares and handle lines, all-pass Q
// handles) or one mark of the cursor read-out, with the painter it is given.
// Keeps only the rectangles it last drew; nothing reads them back.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRectF>
#include <QString>

class QPainter;

class PlotHandleNode
{
public:
    PlotHandleNode() = default;

    void DrawNodesParametric(QPainter *painter, QPoint centre, const QString &label);
    void DrawRect(QPainter *painter, QPoint corner, const QString &label);
    void DrawVerticalLine(QPainter *painter, QPoint point, float value, float top, float bottom);
    void DrawHorizontalLineFreqGain(QPainter *painter, QPoint point, float value, float xEnd);
    void DrawHorizontalLineFreqPhase(QPainter *painter, QPoint point, float value, float xEnd);
    // colourName: "YELLOW" or "WHITE" (exact); any other draws with a black pen.
    void DrawIntersectCircle(QPainter *painter, QPoint point, const QString &colourName);
    void DrawBandwidthLines(QPainter *painter, float x, float top, float bottom, float y);
    void DrawBandwidthText(QPainter *painter, float x1, float x2, float value, float y);
    void DrawFreqNodesYstrel(QPainter *painter, QPoint centre, float lower, float upper,
                             const QColor &fill, const QColor &outline);
    void DrawGainNodesYstrel(QPainter *painter, QPoint centre);
    void DrawGainHandleYstrel(QPainter *painter, QPoint first, QPoint second);
    void DrawQNodesAllPass(QPainter *painter, QPoint centre, const QColor &fill);

    QRectF GetNodeRect() const { return nodeRect; }
    QRectF GetBandwidthRect() const { return bandwidthRect; }

    // The colours the handles are drawn in, for the plot and its tests.
    static const QColor BandwidthColour;
    static const QColor GainLineColour;
    static const QColor GainHandleColour;
    static const QColor GainSquareFill;

private:
    QRectF nodeRect;
    QRectF bandwidthRect;
};
