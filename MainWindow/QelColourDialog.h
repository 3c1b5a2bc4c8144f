// The one way the program asks the user for a colour with the toolkit's full
// colour dialog. Static operations only.
//
// Headless operation: a hook installed with SetHook receives every request
// instead of the screen and answers it, so tests choose the colour or cancel.
#pragma once

#include <QColor>

#include <functional>

class QWidget;

class QelColourDialog
{
public:
    QelColourDialog() = delete;

    // Runs the dialog modally over parent, starting at initial; the colour
    // accepted, or an invalid colour when the user cancelled. The dialog is
    // gone when this returns.
    static QColor GetColour(const QColor &initial, QWidget *parent);

    // Given the starting colour, returns the answer (invalid: cancelled).
    using Hook = std::function<QColor(const QColor &)>;
    // An empty hook shows the real dialog again.
    static void SetHook(Hook hook);
};
