#include "MainWindow/QelWindowDrag.h"

#include <QMouseEvent>
#include <QWidget>

void QelWindowDrag::Press(const QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        dragging = true;
        // The event's position rounded to the nearest whole pixel.
        pressedPoint = event->localPos().toPoint();
    }
}

void QelWindowDrag::Move(QWidget *window, const QMouseEvent *event) const
{
    // By the pointer's travel since the press: a window with a title bar is
    // placed by its frame, which the pointer's screen position does not give.
    if (dragging)
        window->move(window->pos() + event->localPos().toPoint() - pressedPoint);
}

void QelWindowDrag::Release(const QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        dragging = false;
        pressedPoint = QPoint(0, 0);
    }
}
