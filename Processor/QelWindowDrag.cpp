#include "Processor/QelWindowDrag.h"

#include <QMouseEvent>
#include <QWidget>

namespace QelWindowDrag {

void Press(const QMouseEvent* event, bool& dragging, QPoint& offset)
{
  if (event->button() != Qt::LeftButton)
    return;
  dragging = true;
  offset = event->localPos().toPoint();
}

// The grabbed point stays under the pointer; the held buttons are not looked at.
void Move(QWidget* window, const QMouseEvent* event, bool dragging, const QPoint& offset)
{
  if (dragging)
    window->move(window->pos() + event->localPos().toPoint() - offset);
}

void Release(const QMouseEvent* event, bool& dragging, QPoint& offset)
{
  if (event->button() != Qt::LeftButton)
    return;
  dragging = false;
  offset = QPoint(0, 0);
}

} // namespace QelWindowDrag
