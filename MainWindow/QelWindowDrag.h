// Moving a window by dragging its own body, the one helper of every window so
// dragged (insert windows, tool windows, the processor window's pop-ups): a
// left press on the window's body starts the drag and keeps the pressed point
// in whole pixels, each move keeps that point under the pointer, the left
// release ends it; other buttons neither start nor end a drag. A window holds
// one and hands it its mouse events.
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
    // Where the button went down, in the window's own coordinates (rounded to
    // whole pixels); (0, 0) when no drag is under way.
    QPoint pressedPoint;
};
