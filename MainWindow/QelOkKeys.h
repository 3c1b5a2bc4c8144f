// The keys that stand for OK in the program's small windows: Return alone and
// Shift+Enter. Such a window gives its default OK button every Return and
// Enter to pass on to its own rule, so that the button does not click itself
// on the other combinations. Static operations only.
#pragma once

class QEvent;
class QKeyEvent;

class QelOkKeys
{
public:
    QelOkKeys() = delete;

    // Return without modifiers, or Enter (keypad or not) with Shift.
    static bool IsOk(const QKeyEvent *event);
    // A key press of Return or Enter, whatever the modifiers.
    static bool IsReturnOrEnterPress(const QEvent *event);
};
