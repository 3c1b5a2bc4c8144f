#include "Network/Brawn/util/HexDump.h"

#include "Network/Brawn/util/ByteBuffer.h"

#include <cstdlib>
#include <cstring>

namespace Brawn {

namespace {

// Longer descriptions are left out of the table's title.
constexpr size_t kMaxTitleDescription = 200;

class FileSink
{
public:
  explicit FileSink(FILE* file) : _file(file) {}
  void Put(const char* text) { std::fputs(text, _file); }

private:
  FILE* _file;
};

class StringSink
{
public:
  explicit StringSink(String& text) : _text(text) {}
  void Put(const char* text) { _text += text; }

private:
  String& _text;
};

// The bytes of a dump, wherever they are kept; a null source is shown as such.
class RawBytes
{
public:
  RawBytes(const void* bytes, uint32_t numBytes) : _bytes(static_cast<const uint8_t*>(bytes)), _numBytes(numBytes) {}
  bool IsNull() const { return _bytes == nullptr; }
  uint32_t GetNumBytes() const { return _numBytes; }
  uint8_t operator[](uint32_t i) const { return _bytes[i]; }

private:
  const uint8_t* _bytes;
  uint32_t _numBytes;
};

class QueueBytes
{
public:
  explicit QueueBytes(const Queue<uint8_t>& q) : _q(q) {}
  bool IsNull() const { return false; }
  uint32_t GetNumBytes() const { return _q.GetNumItems(); }
  uint8_t operator[](uint32_t i) const { return _q[i]; }

private:
  const Queue<uint8_t>& _q;
};

// A buffer that exists is never shown as null, even while it holds no storage.
RawBytes BytesOf(const ByteBuffer& buffer)
{
  static const uint8_t kNoBytes = 0;
  return RawBytes((buffer.GetBuffer() != nullptr) ? buffer.GetBuffer() : &kNoBytes, buffer.GetNumBytes());
}

RawBytes BytesOf(const ConstRef<ByteBuffer>& buffer)
{
  return buffer ? BytesOf(*buffer) : RawBytes(nullptr, 0);
}

template <typename Bytes, typename Sink>
void DumpOneLine(const Bytes& bytes, const char* description, Sink& sink, bool endWithLineFeed)
{
  if (description != nullptr) {
    sink.Put(description);
    sink.Put(": ");
  }
  sink.Put("[");
  if (bytes.IsNull()) {
    sink.Put("NULL buffer");
  } else {
    char hex[4];
    for (uint32_t i = 0; i < bytes.GetNumBytes(); ++i) {
      std::snprintf(hex, sizeof(hex), "%s%02x", (i == 0) ? "" : " ", static_cast<unsigned>(bytes[i]));
      sink.Put(hex);
    }
  }
  sink.Put(endWithLineFeed ? "]\n" : "]");
}

template <typename Bytes, typename Sink>
void DumpTable(const Bytes& bytes, const char* description, uint32_t columns, Sink& sink, bool endNullWithLineFeed)
{
  if (description == nullptr || std::strlen(description) >= kMaxTitleDescription) {
    description = "";
  }
  const uint32_t numBytes = bytes.GetNumBytes();
  char title[kMaxTitleDescription + 32];
  const int titleLength = std::snprintf(title, sizeof(title), "--- %s (%u bytes): ", description,
                                        static_cast<unsigned>(numBytes));
  sink.Put(title);
  // Dashes fill the title line out to the width of a full row.
  const uint64_t lineLength = static_cast<uint64_t>(columns) * 4 + 8;
  static const char kDashes[] = "----------------------------------------------------------------";
  constexpr uint64_t kNumDashes = sizeof(kDashes) - 1;
  for (uint64_t done = (titleLength > 0) ? static_cast<uint64_t>(titleLength) : 0; done < lineLength;) {
    const uint64_t n = (lineLength - done < kNumDashes) ? lineLength - done : kNumDashes;
    sink.Put(kDashes + (kNumDashes - n));
    done += n;
  }
  sink.Put("\n");
  if (bytes.IsNull()) {
    sink.Put(endNullWithLineFeed ? "NULL buffer\n" : "NULL buffer");
    return;
  }
  const uint64_t hexSize = static_cast<uint64_t>(columns) * 8 + 1;
  char* chars = static_cast<char*>(std::malloc(static_cast<size_t>(columns) + 1));
  char* hex = static_cast<char*>(std::malloc(static_cast<size_t>(hexSize)));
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
      char offset[16];
      std::snprintf(offset, sizeof(offset), "%04u: ", static_cast<unsigned>(start));
      sink.Put(offset);
      sink.Put(chars);
      sink.Put(" [");
      sink.Put(hex);
      sink.Put("]\n");
      if (left <= columns) {
        break;  // also keeps the next start from wrapping past the end
      }
    }
  }
  std::free(chars);
  std::free(hex);
}

// A stream's dumps end with a line feed; a string's one-line dump and null table do not.
template <typename Bytes, typename Sink>
void Dump(const Bytes& bytes, const char* description, uint32_t columns, Sink& sink, bool endWithLineFeed)
{
  if (columns == 0) {
    DumpOneLine(bytes, description, sink, endWithLineFeed);
  } else {
    DumpTable(bytes, description, columns, sink, endWithLineFeed);
  }
}

template <typename Bytes>
void Print(const Bytes& bytes, const char* description, uint32_t columns, FILE* optFile)
{
  FileSink sink((optFile != nullptr) ? optFile : stdout);
  Dump(bytes, description, columns, sink, true);
}

template <typename Bytes>
String Annotate(const Bytes& bytes, const char* description, uint32_t columns)
{
  String text;
  StringSink sink(text);
  Dump(bytes, description, columns, sink, false);
  return text;
}

} // namespace

void PrintHexBytes(const void* bytes, uint32_t numBytes, const char* optDescription, uint32_t numColumns, FILE* optFile)
{
  Print(RawBytes(bytes, numBytes), optDescription, numColumns, optFile);
}

void PrintHexBytes(const ByteBuffer& buffer, const char* optDescription, uint32_t numColumns, FILE* optFile)
{
  Print(BytesOf(buffer), optDescription, numColumns, optFile);
}

void PrintHexBytes(const ConstRef<ByteBuffer>& buffer, const char* optDescription, uint32_t numColumns,
                   FILE* optFile)
{
  Print(BytesOf(buffer), optDescription, numColumns, optFile);
}

void PrintHexBytes(const Queue<uint8_t>& bytes, const char* optDescription, uint32_t numColumns, FILE* optFile)
{
  Print(QueueBytes(bytes), optDescription, numColumns, optFile);
}

String HexBytesToAnnotatedString(const void* bytes, uint32_t numBytes, const char* optDescription,
                                 uint32_t numColumns)
{
  return Annotate(RawBytes(bytes, numBytes), optDescription, numColumns);
}

String HexBytesToAnnotatedString(const ByteBuffer& buffer, const char* optDescription, uint32_t numColumns)
{
  return Annotate(BytesOf(buffer), optDescription, numColumns);
}

String HexBytesToAnnotatedString(const ConstRef<ByteBuffer>& buffer, const char* optDescription,
                                 uint32_t numColumns)
{
  return Annotate(BytesOf(buffer), optDescription, numColumns);
}

String HexBytesToAnnotatedString(const Queue<uint8_t>& bytes, const char* optDescription, uint32_t numColumns)
{
  return Annotate(QueueBytes(bytes), optDescription, numColumns);
}

void LogHexBytes(int, const void*, uint32_t, const char*, uint32_t) {}
void LogHexBytes(int, const ByteBuffer&, const char*, uint32_t) {}
void LogHexBytes(int, const ConstRef<ByteBuffer>&, const char*, uint32_t) {}
void LogHexBytes(int, const Queue<uint8_t>&, const char*, uint32_t) {}

} // namespace Brawn
