/*
 * Paints handles and cursor marks at pixel positions the caller has already worked out. Each
 * drawing method opens a PainterScope, returns at once if the painter cannot be used, and
 * otherwise sets the pen it needs, so no shape depends on the one before it. Float coordinates
 * pass through PlotPixel first, which keeps NaN and far-off values drawable. The box shapes also
 * store their rectangle in nodeRect or bandwidthRect, where the next such shape overwrites it; a
 * call that returns early leaves the old one.
 */
#include "Plots/PlotHandleNode.h"

#include "Plots/PlotPixel.h"

#include <QPainter>

// The fourth number is the alpha: at 255 the gain line is opaque, while the other three let the
// curves beneath show through.
const QColor PlotHandleNode::BandwidthColour(92, 135, 211, 200);
const QColor PlotHandleNode::GainLineColour(202, 116, 0, 255);
const QColor PlotHandleNode::GainHandleColour(245, 173, 32, 100);
const QColor PlotHandleNode::GainSquareFill(254, 139, 139, 150);

namespace {

QPen DashDotDot(const QColor &colour)
{
    QPen pen(colour);
    pen.setStyle(Qt::DashDotDotLine);
    return pen;
}

QString Fixed(float value, int decimals)
{
    // Fixed notation keeps large values free of an exponent: 20000 with one decimal reads 20000.0.
    return QString::number(double(value), 'f', decimals);
}

// Every shape is drawn between a save and a restore, and not at all on a
// painter that is not painting.
class PainterScope
{
public:
    // An unusable painter is stored as null, so the destructor restores only what was saved here.
    // The painter has to stay active until the scope ends.
    explicit PainterScope(QPainter *painter) : p(painter && painter->isActive() ? painter : nullptr)
    {
        if (p)
            p->save();
    }
    ~PainterScope()
    {
        if (p)
            p->restore();
    }
    explicit operator bool() const { return p != nullptr; }

private:
    QPainter *p;
};

} // namespace

void PlotHandleNode::DrawNodesParametric(QPainter *painter, QPoint centre, const QString &label)
{
    PainterScope scope(painter);
    if (!scope)
        return;
    // The side is odd and starts 7 pixels before the centre, which puts the centre pixel in the
    // middle: for x = 100 the square runs from 93 to 108.
    nodeRect = QRectF(centre.x() - 7, centre.y() - 7, 15, 15);
    const QRect square = nodeRect.toRect();
    painter->setPen(QPen(Qt::white));
    painter->setBrush(QColor(255, 255, 255, 48));
    painter->drawRect(square);
    painter->drawText(square, Qt::AlignCenter, label);
}

void PlotHandleNode::DrawRect(QPainter *painter, QPoint corner, const QString &label)
{
    PainterScope scope(painter);
    if (!scope)
        return;
    // The point is the top left corner here, not the centre, so nothing is subtracted.
    nodeRect = QRectF(corner.x(), corner.y(), 15, 15);
    const QRect square = nodeRect.toRect();
    painter->setPen(QPen(Qt::white));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(square);
    painter->drawText(square, Qt::AlignCenter, label);
}

void PlotHandleNode::DrawVerticalLine(QPainter *painter, QPoint point, float value, float top,
                                      float bottom)
{
    PainterScope scope(painter);
    if (!scope)
        return;
    painter->setPen(DashDotDot(Qt::red));
    painter->drawLine(QLineF(point.x(), PlotPixel::Clamp(top), point.x(), PlotPixel::Clamp(bottom)));
    // The point given is the left end of the text's baseline, so the value stands to the right of
    // the line's lower end.
    painter->drawText(QPointF(point.x(), PlotPixel::Clamp(bottom)), Fixed(value, 1));
}

void PlotHandleNode::DrawHorizontalLineFreqGain(QPainter *painter, QPoint point, float value,
                                                float xEnd)
{
    PainterScope scope(painter);
    if (!scope)
        return;
    painter->setPen(DashDotDot(GainLineColour));
    painter->drawLine(QLineF(point, QPointF(PlotPixel::Clamp(xEnd), point.y())));
    // The line may end between pixels but the text starts on a whole one: for xEnd = 640.7 the
    // line ends at 640.7 and the text begins at 640.
    painter->drawText(QPoint(PlotPixel::Truncate(xEnd), point.y()), Fixed(value, 1));
}

void PlotHandleNode::DrawHorizontalLineFreqPhase(QPainter *painter, QPoint point, float value,
                                                 float xEnd)
{
    PainterScope scope(painter);
    if (!scope)
        return;
    painter->setPen(DashDotDot(Qt::white));
    painter->drawLine(QLineF(point, QPointF(PlotPixel::Clamp(xEnd), point.y())));
    // The value starts 30 pixels before the line's end, unlike the gain line's: xEnd = 640.7 gives
    // 610. The subtraction is done before truncating.
    painter->drawText(QPoint(PlotPixel::Truncate(double(xEnd) - 30.0), point.y()), Fixed(value, 1));
}

void PlotHandleNode::DrawIntersectCircle(QPainter *painter, QPoint point, const QString &colourName)
{
    PainterScope scope(painter);
    if (!scope)
        return;
    if (colourName == QLatin1String("YELLOW"))
        painter->setPen(QPen(Qt::yellow));
    else if (colourName == QLatin1String("WHITE"))
        painter->setPen(QPen(Qt::white));
    else
        painter->setPen(QPen());
    painter->setBrush(Qt::NoBrush);
    // A QRect built from two corners includes both, so -4 and +3 give a width of 8: for x = 100 it
    // spans 96 to 104, centred on the point.
    painter->drawEllipse(QRect(QPoint(point.x() - 4, point.y() - 4), QPoint(point.x() + 3, point.y() + 3)));
}

void PlotHandleNode::DrawBandwidthLines(QPainter *painter, float x, float top, float bottom, float y)
{
    PainterScope scope(painter);
    if (!scope)
        return;
    painter->setPen(DashDotDot(BandwidthColour));
    painter->drawLine(QLineF(PlotPixel::Clamp(x), PlotPixel::Clamp(top), PlotPixel::Clamp(x),
                             PlotPixel::Clamp(bottom)));
    const int cx = PlotPixel::Truncate(x);
    const int cy = PlotPixel::Truncate(y);
    // The grip is centred on (x, y), in whole pixels: x = 200.6 and y = 120.2 give a bar from 195
    // to 205 across and 95 to 145 down.
    bandwidthRect = QRectF(cx - 5, cy - 25, 10, 50);
    painter->setPen(QPen(BandwidthColour));
    painter->setBrush(BandwidthColour);
    painter->drawRect(bandwidthRect.toRect());
}

void PlotHandleNode::DrawBandwidthText(QPainter *painter, float x1, float x2, float value, float y)
{
    PainterScope scope(painter);
    if (!scope)
        return;
    painter->setPen(QPen(BandwidthColour));
    // The text begins halfway between the two edges rather than being centred there: edges at 200
    // and 301 give 250.5, truncated to 250.
    const double middle = (double(x1) + double(x2)) / 2.0;
    painter->drawText(QPoint(PlotPixel::Truncate(middle), PlotPixel::Truncate(y)), Fixed(value, 2));
}

void PlotHandleNode::DrawFreqNodesYstrel(QPainter *painter, QPoint centre, float lower, float upper,
                                         const QColor &fill, const QColor &outline)
{
    PainterScope scope(painter);
    if (!scope)
        return;
    // Rows grow downward, so lower is the larger number and must exceed upper by more than 7 for a
    // positive height. Rows 300 and 50 give 243; with the centre at row 175 the bar runs from 53.5
    // to 296.5. Its vertical place comes from centre alone, not from the two rows.
    const double height = PlotPixel::Clamp(double(lower) - double(upper) - 7.0);
    nodeRect = QRectF(centre.x() - 4.5, centre.y() - height / 2.0, 9.0, height);
    painter->setPen(QPen(outline));
    painter->setBrush(fill);
    painter->drawRect(nodeRect);
}

void PlotHandleNode::DrawGainNodesYstrel(QPainter *painter, QPoint centre)
{
    PainterScope scope(painter);
    if (!scope)
        return;
    nodeRect = QRectF(centre.x() - 7, centre.y() - 7, 15, 15);
    painter->setPen(QPen(Qt::magenta));
    painter->setBrush(GainSquareFill);
    painter->drawRect(nodeRect.toRect());
}

void PlotHandleNode::DrawGainHandleYstrel(QPainter *painter, QPoint first, QPoint second)
{
    PainterScope scope(painter);
    if (!scope)
        return;
    QPen pen(GainHandleColour);
    // The default square cap extends the stroke by half the pen width, so the handle reaches 4
    // pixels beyond both points. No rectangle is stored for it.
    pen.setWidth(8);
    painter->setPen(pen);
    painter->drawLine(first, second);
}

void PlotHandleNode::DrawQNodesAllPass(QPainter *painter, QPoint centre, const QColor &fill)
{
    PainterScope scope(painter);
    if (!scope)
        return;
    // A flat box centred on the point: (100, 60) gives 75 to 125 across and 55 to 65 down.
    nodeRect = QRectF(centre.x() - 25, centre.y() - 5, 50, 10);
    painter->setPen(QPen(Qt::green));
    painter->setBrush(fill);
    painter->drawRect(nodeRect.toRect());
}
