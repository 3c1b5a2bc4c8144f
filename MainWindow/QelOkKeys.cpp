#include "MainWindow/QelOkKeys.h"

#include <QKeyEvent>

bool QelOkKeys::IsOk(const QKeyEvent *event)
{
    const bool returnAlone = event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier;
    const bool shiftEnter = event->key() == Qt::Key_Enter && (event->modifiers() & Qt::ShiftModifier);
    return returnAlone || shiftEnter;
}

bool QelOkKeys::IsReturnOrEnterPress(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
