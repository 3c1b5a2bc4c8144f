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

// Processors a project holds, however they come (inserted, read from a
// project or an older project): a large venue drives a few dozen, and each
// record holds thousands of values, so a thousand leaves room to spare while
// a file of a million processor elements cannot fill the memory.
constexpr int MAX_PROCESSORS = 1000;
// Elements directly under the top element of a processor part: a processor
// or one of its snapshots each.
constexpr int MAX_PART_RECORDS = 50000;

// A real number in the C locale that is finite in single precision (the
// precision the records keep): "nan", "inf" and 1e308 are refused.
bool Real(const QString &text, double *out);
bool Real(const QString &text, float *out);
// A whole number in base 10 from 0 to MAX_COUNT.
bool Count(const QString &text, int *out);

} // namespace QelProcessorValueCheck
