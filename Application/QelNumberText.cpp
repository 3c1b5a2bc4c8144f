#include "Application/QelNumberText.h"

#include <charconv>

QString QelNumberText::Real(double value)
{
    // Longest "%.6g" text: sign, six digits, point, "e-308".
    char buffer[32];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return QString::fromLatin1(buffer, int(written.ptr - buffer));
}
