// Test helper: a key held down and a wheel spun as the X server delivers
// them to the program. A held key arrives as its first press, then, for each
// auto-repeat, a release and a press both marked as repeats, and a last
// release that is not; a spin of the wheel as one event per notch (120 per
// notch). Each is handled before the next comes, as when they come apart,
// but for a repeat's release and press: the server sends the two together,
// and the program takes both before it turns to anything else (a timer, a
// paint).
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

#include <functional>

namespace HeldKeys {

// The key event handled; with `handled` what it led to as well (posted
// events, timers due, paints).
inline void SendKey(QWidget *target, QEvent::Type type, Qt::Key key, bool autoRepeat, bool handled = true)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(target, &event);
    if (handled)
        QApplication::processEvents();
}

// The key pressed, repeats auto-repeats of it, then let go; whileHeld runs
// before the last release (to look at what the hold did so far).
inline void Hold(QWidget *target, Qt::Key key, int repeats, const std::function<void()> &whileHeld = {})
{
    SendKey(target, QEvent::KeyPress, key, false);
    for (int repeat = 0; repeat < repeats; ++repeat) {
        SendKey(target, QEvent::KeyRelease, key, true, false);
        SendKey(target, QEvent::KeyPress, key, true);
    }
    if (whileHeld)
        whileHeld();
    SendKey(target, QEvent::KeyRelease, key, false);
}

// Notches turns of the wheel over the widget's centre, away from the user.
inline void Spin(QWidget *target, int notches)
{
    const QPointF at = QRectF(target->rect()).center();
    for (int notch = 0; notch < notches; ++notch) {
        QWheelEvent event(at, target->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
        QApplication::processEvents();
    }
}

} // namespace HeldKeys
