// Moving a frameless window by dragging its own area with the left mouse
// button, shared by the delay-integration pop-up and its alert. The window
// keeps the state (a dragging flag and the press offset); these functions are
// its three mouse handlers' work.
#pragma once

#include <QPoint>

class QMouseEvent;
class QWidget;

namespace QelWindowDrag {

void Press(const QMouseEvent* event, bool& dragging, QPoint& offset);
void Move(QWidget* window, const QMouseEvent* event, bool dragging, const QPoint& offset);
void Release(const QMouseEvent* event, bool& dragging, QPoint& offset);

} // namespace QelWindowDrag
