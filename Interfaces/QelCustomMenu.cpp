/*
 * Ignores presses and releases of the right button before QMenu sees them, so that neither half of
 * a right click can act on an entry.
 */
#include "Interfaces/QelCustomMenu.h"

#include <QMouseEvent>

QelCustomMenu::QelCustomMenu()
    : QMenu()
{
}

QelCustomMenu::QelCustomMenu(QWidget *parent)
    : QMenu(parent)
{
}

void QelCustomMenu::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->ignore();
        return;
    }
    QMenu::mousePressEvent(event);
}

void QelCustomMenu::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->ignore();
        return;
    }
    QMenu::mouseReleaseEvent(event);
}
