// Hex dumps of bytes for diagnostics: one line ("desc: [01 ab ...]") when no row width is
// given, otherwise a titled table of rows showing each row's offset, its printable
// characters and its bytes. The bytes come from raw memory, a byte buffer, a counted
// reference to one or a queue of bytes; the dump is written to a stream (standard output
// when none is given) or returned as a string. The log forms print nothing: logging is
// compiled out of this library.
#ifndef BRAWN_HEXDUMP_H
#define BRAWN_HEXDUMP_H

#include "Network/Brawn/util/LogSeverity.h"
#include "Network/Brawn/util/Queue.h"
#include "Network/Brawn/util/RefCount.h"
#include "Network/Brawn/util/String.h"

#include <cstdint>
#include <cstdio>

namespace Brawn {

class ByteBuffer;

// bytes may be null (shown as "NULL buffer"); numColumns 0 gives the one-line form. A null
// reference to a buffer counts as a null pointer with no bytes.
void PrintHexBytes(const void* bytes, uint32_t numBytes, const char* optDescription = nullptr,
                   uint32_t numColumns = 16, FILE* optFile = nullptr);
void PrintHexBytes(const ByteBuffer& buffer, const char* optDescription = nullptr, uint32_t numColumns = 16,
                   FILE* optFile = nullptr);
void PrintHexBytes(const ConstRef<ByteBuffer>& buffer, const char* optDescription = nullptr,
                   uint32_t numColumns = 16, FILE* optFile = nullptr);
void PrintHexBytes(const Queue<uint8_t>& bytes, const char* optDescription = nullptr, uint32_t numColumns = 16,
                   FILE* optFile = nullptr);

// The same texts; the one-line form ends without a line feed. A string that cannot grow
// loses the characters that did not fit.
String HexBytesToAnnotatedString(const void* bytes, uint32_t numBytes, const char* optDescription = nullptr,
                                 uint32_t numColumns = 16);
String HexBytesToAnnotatedString(const ByteBuffer& buffer, const char* optDescription = nullptr,
                                 uint32_t numColumns = 16);
String HexBytesToAnnotatedString(const ConstRef<ByteBuffer>& buffer, const char* optDescription = nullptr,
                                 uint32_t numColumns = 16);
String HexBytesToAnnotatedString(const Queue<uint8_t>& bytes, const char* optDescription = nullptr,
                                 uint32_t numColumns = 16);

// Logging is compiled out: these write nothing.
void LogHexBytes(int logSeverity, const void* bytes, uint32_t numBytes, const char* optDescription = nullptr,
                 uint32_t numColumns = 16);
void LogHexBytes(int logSeverity, const ByteBuffer& buffer, const char* optDescription = nullptr,
                 uint32_t numColumns = 16);
void LogHexBytes(int logSeverity, const ConstRef<ByteBuffer>& buffer, const char* optDescription = nullptr,
                 uint32_t numColumns = 16);
void LogHexBytes(int logSeverity, const Queue<uint8_t>& bytes, const char* optDescription = nullptr,
                 uint32_t numColumns = 16);

} // namespace Brawn

#endif
