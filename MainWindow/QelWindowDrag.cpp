#include "MainWindow/QelWindowDrag.h"

#include <QMouseEvent>
#include <QWidget>

void QelWindowDrag::Press(const QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        dragging = true;
        pressedPoint = event->pos();
    }
}

void QelWindowDrag::Move(QWidget *window, const QMouseEvent *event) const
{
    if (dragging)
        window->move(event->globalPos() - pressedPoint);
}

void QelWindowDrag::Release(const QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        dragging = false;
}
