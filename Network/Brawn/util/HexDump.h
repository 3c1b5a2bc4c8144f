// Hex dumps of raw bytes for diagnostics: one line ("desc: [01 ab ...]") when no row width
// is given, otherwise a titled table of rows showing each row's offset, its printable
// characters and its bytes. Written to the given stream, or to standard output.
#ifndef BRAWN_HEXDUMP_H
#define BRAWN_HEXDUMP_H

#include <cstdint>
#include <cstdio>

namespace Brawn {

class ByteBuffer;

// bytes may be null (shown as "NULL buffer"); numColumns 0 gives the one-line form.
void PrintHexBytes(const void* bytes, uint32_t numBytes, const char* optDescription = nullptr,
                   uint32_t numColumns = 16, FILE* optFile = nullptr);
void PrintHexBytes(const ByteBuffer& buffer, const char* optDescription = nullptr, uint32_t numColumns = 16,
                   FILE* optFile = nullptr);

} // namespace Brawn

#endif
