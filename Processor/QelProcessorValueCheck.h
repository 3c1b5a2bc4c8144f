// The rules a processor value read from outside (a processor's report, a
// project's processor part) must pass before it reaches a processor record:
// one check for every reader, so that a value the link refuses is refused by
// the file's reader too. No state.
#pragma once

#include <QString>

namespace QelProcessorValueCheck {

// Counts and positions (elements per output, first output, array size) a
// processor record holds: no processor has more outputs or elements.
constexpr int MAX_COUNT = 4096;

// A real number in the C locale that is finite in single precision (the
// precision the records keep): "nan", "inf" and 1e308 are refused.
bool Real(const QString &text, double *out);
bool Real(const QString &text, float *out);
// A whole number in base 10 from 0 to MAX_COUNT.
bool Count(const QString &text, int *out);

} // namespace QelProcessorValueCheck
