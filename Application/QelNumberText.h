// The one text form of real numbers in the parts of a project file, written
// and read the same way by every part's writer, whatever the user's locale.
// No instances; thread-safe.
#pragma once

#include <QString>

class QelNumberText
{
public:
    QelNumberText() = delete;

    // C "%g" with six significant digits and a point: "1013.25", "4000",
    // "0.4", "1e+06", "1.5e-05". A single-precision value is passed widened,
    // so 0.1f gives "0.1". Qt's own 'g' formatting and the C library's printf
    // (which follows LC_NUMERIC once the application has set the locale) are
    // both avoided, so the texts never depend on anything but the value.
    static QString Real(double value);
};
