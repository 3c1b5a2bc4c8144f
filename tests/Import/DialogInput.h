// Input the import option dialogs' tests give as a user gives it.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

// A check box or radio button takes clicks on its indicator and text only.
inline void ClickIndicator(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
}

// The pointer moved over the widget, by default with the left button held
// down; the toolkit's mouseMove moves the pointer without a button.
inline void MovePointer(QWidget *widget, const QPoint &pos, Qt::MouseButtons held = Qt::LeftButton)
{
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}
