// Test helper for programs that open the Insert Loudspeaker window (or
// another insert window) and type into it: an opening ready for the
// keyboard, and a field that has the keyboard focus before keys go to it.
// Qt alone on purpose: the main window's parts are the caller's (the two
// openings of the Insert Loudspeaker window take the main window's type as
// a template parameter), so a program of a page without the main window
// uses it too.
#pragma once

#include <QAbstractSpinBox>
#include <QApplication>
#include <QGuiApplication>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace InsertWindowFocus {

// The window system takes the keyboard focus from a closed window in its
// own time (it reports the loss, and the toolkit waits a moment for a new
// owner before it believes it), while the window's widgets lose their active
// window as the window hides. Shown again before the loss is reported, the
// window gets the focus back without its widgets hearing of it: they stay
// without an active window, a field given the focus never gets it, and a
// value typed into it is never committed on leaving it. Before the window is
// shown again, the closed window's loss of the focus is awaited (the window
// the user turns to next, `turnTo`, asked for the focus to hasten it).
// False if the focus stayed with the closed window.
inline bool AwaitFocusLeaves(const QWidget *closedWindow, QWidget *turnTo)
{
    const QWindow *closed = closedWindow->windowHandle();
    if (closedWindow->isVisible() || !closed || QGuiApplication::focusWindow() != closed)
        return true;
    if (turnTo)
        turnTo->activateWindow();
    return QTest::qWaitFor([closed] { return QGuiApplication::focusWindow() != closed; });
}

// The Insert Loudspeaker window's loss of the focus, the main window asking
// for it.
template <typename HomePage>
inline bool AwaitFocusLeavesClosed(HomePage *window)
{
    return AwaitFocusLeaves(window->loudspeakerInsert, window);
}

// A window made active for the window system and for its widgets (the
// application's active window, without which a field never gets the
// keyboard focus nor commits a typed value on leaving it).
inline bool AwaitKeyboard(QWidget *window)
{
    if (!window->isVisible() || !QTest::qWaitForWindowExposed(window))
        return false;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window)
           && QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// An opening of `window` by `open` (a menu entry, a button, a shortcut) ready
// for the keyboard: the window closed before has lost the focus first
// (`turnTo` asked for it), then the window is shown, exposed and active.
inline bool Open(QWidget *window, QWidget *turnTo, const std::function<void()> &open)
{
    if (!AwaitFocusLeaves(window, turnTo))
        return false;
    open();
    QApplication::processEvents();
    return AwaitKeyboard(window);
}

// An opening of the Insert Loudspeaker window through the Insert menu ready
// for the keyboard.
template <typename HomePage>
inline bool OpenFromMenu(HomePage *window)
{
    return Open(window->loudspeakerInsert, window, [window] { window->ui->actionLoudspeaker_System->trigger(); });
}

// The keyboard focus on a field as a user's click or Tab puts it there
// (`reason` as the user's way would give it), before keys are typed into it:
// only a field with the focus commits what was typed when it is left. False
// if the field did not get it.
inline bool TakeKeyboardFocus(QWidget *field, Qt::FocusReason reason = Qt::OtherFocusReason)
{
    field->setFocus(reason);
    return QTest::qWaitFor([field] { return field->hasFocus(); });
}

// A number typed into a spin box as a user types it (focus, everything
// selected, the digits) and the field left with Tab, which commits it (Return
// would be the window's OK). False if the field did not get the focus.
inline bool TypeValue(QAbstractSpinBox *field, double value)
{
    if (!TakeKeyboardFocus(field))
        return false;
    field->selectAll();
    QTest::keyClicks(field, QString::number(value));
    QTest::keyClick(field, Qt::Key_Tab);
    QApplication::processEvents();
    return true;
}

} // namespace InsertWindowFocus
