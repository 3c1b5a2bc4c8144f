#include "Network/Brawn/util/HexDump.h"

#include "Network/Brawn/util/ByteBuffer.h"

#include <cstdlib>
#include <cstring>

namespace Brawn {

namespace {

// Longer descriptions are left out of the table's title.
constexpr size_t kMaxTitleDescription = 200;

void PrintOneLine(const uint8_t* bytes, uint32_t numBytes, const char* description, FILE* out)
{
  if (description != nullptr) {
    std::fprintf(out, "%s: ", description);
  }
  std::fputs("[", out);
  if (bytes == nullptr) {
    std::fputs("NULL buffer", out);
  } else {
    for (uint32_t i = 0; i < numBytes; ++i) {
      std::fprintf(out, "%s%02x", (i == 0) ? "" : " ", static_cast<unsigned>(bytes[i]));
    }
  }
  std::fputs("]\n", out);
}

void PrintTable(const uint8_t* bytes, uint32_t numBytes, const char* description, uint32_t columns, FILE* out)
{
  if (description == nullptr || std::strlen(description) >= kMaxTitleDescription) {
    description = "";
  }
  const int titleLength = std::fprintf(out, "--- %s (%u bytes): ", description, static_cast<unsigned>(numBytes));
  const uint64_t lineLength = static_cast<uint64_t>(columns) * 4 + 8;
  for (uint64_t i = (titleLength > 0) ? static_cast<uint64_t>(titleLength) : 0; i < lineLength; ++i) {
    std::fputc('-', out);
  }
  std::fputc('\n', out);
  if (bytes == nullptr) {
    std::fputs("NULL buffer\n", out);
    return;
  }
  const uint64_t hexSize = static_cast<uint64_t>(columns) * 8 + 1;
  char* chars = static_cast<char*>(std::malloc(static_cast<size_t>(columns) + 1));
  char* hex = (hexSize <= 0xFFFFFFFFull) ? static_cast<char*>(std::malloc(static_cast<size_t>(hexSize))) : nullptr;
  if (chars != nullptr && hex != nullptr) {
    for (uint32_t start = 0; start < numBytes; start += columns) {
      const uint32_t left = numBytes - start;
      const uint32_t count = (left < columns) ? left : columns;
      size_t h = 0;
      for (uint32_t i = 0; i < columns; ++i) {
        if (i < count) {
          const uint8_t b = bytes[start + i];
          chars[i] = (b >= 0x20 && b <= 0x7E) ? static_cast<char>(b) : '.';
          h += static_cast<size_t>(std::snprintf(hex + h, static_cast<size_t>(hexSize) - h, "%s%02x",
                                                 (i == 0) ? "" : " ", static_cast<unsigned>(b)));
        } else {
          chars[i] = ' ';
        }
      }
      chars[columns] = '\0';
      hex[h] = '\0';
      std::fprintf(out, "%04i: %s [%s]\n", static_cast<int>(start), chars, hex);
      if (left <= columns) {
        break;
      }
    }
  }
  std::free(chars);
  std::free(hex);
}

} // namespace

void PrintHexBytes(const void* bytes, uint32_t numBytes, const char* optDescription, uint32_t numColumns, FILE* optFile)
{
  FILE* out = (optFile != nullptr) ? optFile : stdout;
  const uint8_t* b = static_cast<const uint8_t*>(bytes);
  if (numColumns == 0) {
    PrintOneLine(b, numBytes, optDescription, out);
  } else {
    PrintTable(b, numBytes, optDescription, numColumns, out);
  }
}

void PrintHexBytes(const ByteBuffer& buffer, const char* optDescription, uint32_t numColumns, FILE* optFile)
{
  PrintHexBytes(buffer.GetBuffer(), buffer.GetNumBytes(), optDescription, numColumns, optFile);
}

} // namespace Brawn
