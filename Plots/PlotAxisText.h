// Texts of the axis drawings, on screen and on a PDF page: centred in a
// rectangle at a moved (and perhaps turned) origin, measured as the drawings
// have always measured them.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QString>

namespace PlotAxisText {

constexpr int TextFlags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip;

// Texts are measured with the font in effect before the title or label font
// is chosen, as the drawings have always placed them.
inline int MeasuredHeight(QPainter *painter, const QString &text)
{
    return painter->boundingRect(QRect(), Qt::TextDontClip, text).height();
}

// Draws a text centred in a rectangle at (0, 0) after moving the origin;
// the painter's state is left as it was.
inline void DrawTextAt(QPainter *painter, const QPointF &origin, qreal angle, const QPen &pen,
                       const QFont &font, int width, int height, const QString &text)
{
    painter->save();
    painter->setPen(pen);
    painter->setFont(font);
    painter->translate(origin);
    if (angle != 0.0)
        painter->rotate(angle);
    painter->drawText(QRect(0, 0, width, height), TextFlags, text);
    painter->restore();
}

} // namespace PlotAxisText
