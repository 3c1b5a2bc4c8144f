// Text to 64-bit integers for argument and interval parsing. None skips leading blanks and
// none reports errors: text that does not start with a digit (after the "0x" prefix or the
// minus signs) gives 0, and the digits are taken modulo 2^64.
#ifndef BRAWN_NUMBERPARSING_H
#define BRAWN_NUMBERPARSING_H

#include <cstdint>

namespace Brawn {

// Unsigned decimal: the run of digits at the start; the rest of the text is ignored.
uint64_t Atoull(const char* text);
// Signed decimal: each leading "-" flips the sign (a "+" is not accepted).
int64_t Atoll(const char* text);
// Unsigned hexadecimal, with or without a "0x" or "0X" prefix.
uint64_t Atoxll(const char* text);

} // namespace Brawn

#endif
