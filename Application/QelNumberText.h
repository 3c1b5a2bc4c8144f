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
    // "0.4", "1e+06", "1.5e-05", and "-0" for a negative zero. The files
    // carry the C "%g" text, and neither ready form gives it everywhere:
    // QString::number drops the sign of a negative zero, and the C library's
    // printf follows LC_NUMERIC once the application has set the locale.
    // A single-precision value is widened to double before it is written,
    // so 0.1f gives "0.1".
    static QString Real(double value);
};
