// Input the import option dialogs' tests give as a user gives it.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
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

// The child of that name, which the form must have.
template<typename T> T *FormChild(const QWidget *parent, const char *name)
{
    T *child = parent->findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}

// Shows the window and makes it the active one: typed values are committed
// when focus leaves a field, which an inactive window never reports.
inline bool ShowActive(QWidget *window)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Both dialogs: application-modal, fixed at that size, a title bar with only
// a close button.
inline bool IsFixedModalWithCloseOnly(const QWidget *window, const QSize &size)
{
    const Qt::WindowFlags flags = window->windowFlags();
    return window->size() == size && window->minimumSize() == size && window->maximumSize() == size
        && window->windowModality() == Qt::ApplicationModal && flags.testFlag(Qt::Window)
        && flags.testFlag(Qt::WindowCloseButtonHint) && flags.testFlag(Qt::CustomizeWindowHint)
        && flags.testFlag(Qt::WindowTitleHint) && flags.testFlag(Qt::MSWindowsFixedSizeDialogHint)
        && !flags.testFlag(Qt::WindowMinimizeButtonHint) && !flags.testFlag(Qt::WindowMaximizeButtonHint);
}

inline QStringList Entries(const QComboBox *list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    return entries;
}
