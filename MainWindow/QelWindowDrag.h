// Moving a window without title bar handling of its own: a left press on the
// window's body starts the drag, each move keeps the pressed point under the
// pointer, the release ends it. A window holds one and hands it its mouse events.
#pragma once

#include <QPoint>

class QMouseEvent;
class QWidget;

class QelWindowDrag
{
public:
    void Press(const QMouseEvent *event);
    void Move(QWidget *window, const QMouseEvent *event) const;
    void Release(const QMouseEvent *event);
    // Something else took the pointer (an opened list, say).
    void End() { dragging = false; }

private:
    bool dragging = false;
    // Where the button went down, in the window's own coordinates.
    QPoint pressedPoint;
};
