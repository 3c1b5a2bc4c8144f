// Text and byte helpers of MiscUtility.h: colour sequences, DNS names, nybble encoding, byte
// searches, hex texts and message batches.
#include "Network/Brawn/util/ByteBuffer.h"
#include "Network/Brawn/util/Message.h"
#include "Network/Brawn/util/MiscUtility.h"

#include <cstdlib>
#include <cstring>

namespace Brawn {

namespace {

bool IsAsciiLetterOrDigit(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsHexSeparator(char c)
{
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The byte a one-character C escape stands for; 0 for an unknown one.
uint8_t EscapedByte(char c)
{
  switch (c) {
  case '"':
  case '\'':
  case '?':
  case '\\':
    return static_cast<uint8_t>(c);
  case 'a':
    return 7;
  case 'b':
    return 8;
  case 'f':
    return 12;
  case 'n':
    return 10;
  case 'r':
    return 13;
  case 't':
    return 9;
  case 'v':
    return 11;
  default:
    return 0;
  }
}

constexpr uint32_t kMaxDNSLabelLength = 63;

void AppendHexByte(String& out, uint8_t byte)
{
  static const char digits[] = "0123456789abcdef";
  out += digits[byte >> 4];
  out += digits[byte & 0x0F];
}

// Two lower-case digits per byte, the bytes separated by single spaces; Bytes is anything
// indexed like an array of bytes.
template <typename Bytes>
String HexText(const Bytes& bytes, uint32_t numBytes)
{
  String out;
  // Two digits and a space per byte, less the last space, plus the closing NUL.
  if (numBytes > 0 && numBytes < UNLIMITED / 3) {
    (void)out.EnsureBufferSize(3 * numBytes, false, false);
  }
  for (uint32_t i = 0; i < numBytes; ++i) {
    if (i > 0) {
      out += ' ';
    }
    AppendHexByte(out, bytes[i]);
  }
  return out;
}

} // namespace

void RemoveANSISequences(String& s)
{
  static const char escapeBracket[] = "\033[";
  while (true) {
    const char* text = s.Cstr();
    const char* start = std::strstr(text, escapeBracket);
    if (start == nullptr) {
      return;
    }
    const uint32_t from = static_cast<uint32_t>(start - text);
    uint32_t to = from + 2;
    if (to < s.Length() && s[to] == '=') {
      ++to;
    }
    while (to < s.Length() && ((s[to] >= '0' && s[to] <= '9') || s[to] == ';')) {
      ++to;
    }
    if (to < s.Length()) {
      ++to;  // the command letter
    }
    s = String(s, 0, from) + String(s, to);
  }
}

String CleanupDNSLabel(const String& label, const String& optAdditionalAllowedChars)
{
  String out;
  const uint32_t numChars = (label.Length() < kMaxDNSLabelLength) ? label.Length() : kMaxDNSLabelLength;
  if (out.EnsureBufferSize(numChars + 1, false, false).IsError()) {
    return String();
  }
  for (uint32_t i = 0; i < numChars; ++i) {
    const char c = label[i];
    if (std::strchr("\"'()[]{}", c) != nullptr) {
      continue;
    }
    if (IsAsciiLetterOrDigit(c) ||
        (optAdditionalAllowedChars.HasChars() && std::strchr(optAdditionalAllowedChars.Cstr(), c) != nullptr)) {
      out += c;
    } else if (out.HasChars() && out[out.Length() - 1] != '-') {
      out += '-';
    }
  }
  return out.WithoutSuffix('-');
}

String CleanupDNSPath(const String& path, const String& optAdditionalAllowedChars)
{
  String out;
  uint32_t start = 0;
  while (start <= path.Length()) {
    const char* dot = std::strchr(path.Cstr() + start, '.');
    const uint32_t end = (dot != nullptr) ? static_cast<uint32_t>(dot - path.Cstr()) : path.Length();
    const String label = CleanupDNSLabel(String(path, start, end), optAdditionalAllowedChars);
    if (label.HasChars()) {
      out = out.HasChars() ? (out + "." + label) : label;
    }
    start = end + 1;
  }
  return out;
}

Status NybbleizeData(const uint8_t* bytes, uint32_t numBytes, String& retString)
{
  const uint64_t need = 2ull * numBytes + 1;
  if (need > UNLIMITED || retString.EnsureBufferSize(static_cast<uint32_t>(need), false, false).IsError()) {
    return STATUS_FAILED;
  }
  retString.Clear();
  for (uint32_t i = 0; i < numBytes; ++i) {
    retString += static_cast<char>('A' + (bytes[i] & 0x0F));
    retString += static_cast<char>('A' + (bytes[i] >> 4));
  }
  return STATUS_OK;
}

Status NybbleizeData(const ByteBuffer& buffer, String& retString)
{
  return NybbleizeData(buffer.GetBuffer(), buffer.GetNumBytes(), retString);
}

Status DenybbleizeData(const String& nybbleizedText, ByteBuffer& retBuffer)
{
  const uint32_t numChars = nybbleizedText.Length();
  if ((numChars % 2) != 0 || retBuffer.SetNumBytes(numChars / 2, false).IsError()) {
    return STATUS_FAILED;
  }
  uint8_t* out = retBuffer.GetBuffer();
  for (uint32_t i = 0; i < numChars; i += 2) {
    const char low = nybbleizedText[i];
    const char high = nybbleizedText[i + 1];
    if (low < 'A' || low > 'P' || high < 'A' || high > 'P') {
      return STATUS_FAILED;
    }
    out[i / 2] = static_cast<uint8_t>((low - 'A') + 16 * (high - 'A'));
  }
  return STATUS_OK;
}

String NybbleizeString(const String& s)
{
  String out;
  return NybbleizeData(reinterpret_cast<const uint8_t*>(s.Cstr()), s.Length(), out).IsOK() ? out : String();
}

String DenybbleizeString(const String& nybbleizedText)
{
  ByteBuffer buffer;
  if (DenybbleizeData(nybbleizedText, buffer).IsError()) {
    return String();
  }
  return String(reinterpret_cast<const char*>(buffer.GetBuffer()), buffer.GetNumBytes());
}

const uint8_t* MemMem(const uint8_t* lookIn, uint32_t numLookInBytes, const uint8_t* lookFor,
                      uint32_t numLookForBytes)
{
  if (numLookForBytes == 0) {
    return lookIn;
  }
  if (numLookForBytes > numLookInBytes) {
    return nullptr;
  }
  if (numLookForBytes == numLookInBytes) {
    return (std::memcmp(lookIn, lookFor, numLookInBytes) == 0) ? lookIn : nullptr;
  }
  for (uint32_t i = 0; i <= numLookInBytes - numLookForBytes; ++i) {
    if (lookIn[i] == lookFor[0] && std::memcmp(lookIn + i, lookFor, numLookForBytes) == 0) {
      return lookIn + i;
    }
  }
  return nullptr;
}

String HexBytesToString(const uint8_t* bytes, uint32_t numBytes)
{
  return HexText(bytes, numBytes);
}

String HexBytesToString(const ByteBuffer& buffer)
{
  return HexBytesToString(buffer.GetBuffer(), buffer.GetNumBytes());
}

String HexBytesToString(const ConstRef<ByteBuffer>& buffer)
{
  return buffer() ? HexBytesToString(*buffer()) : String("(null)");
}

String HexBytesToString(const Queue<uint8_t>& bytes)
{
  return HexText(bytes, bytes.GetNumItems());
}

Ref<ByteBuffer> ParseHexBytes(const char* text)
{
  if (text == nullptr) {
    return Ref<ByteBuffer>();
  }
  const size_t textLen = std::strlen(text);
  if (textLen >= UNLIMITED) {
    return Ref<ByteBuffer>();
  }
  Ref<ByteBuffer> ret = GetByteBufferFromPool(static_cast<uint32_t>(textLen));
  if (!ret()) {
    return ret;
  }
  uint8_t* out = ret()->GetBuffer();
  uint32_t numBytes = 0;
  const char* p = text;
  while (true) {
    while (*p != '\0' && IsHexSeparator(*p)) {
      ++p;
    }
    if (*p == '\0') {
      break;
    }
    const char* tokenEnd = p;
    while (*tokenEnd != '\0' && !IsHexSeparator(*tokenEnd)) {
      ++tokenEnd;
    }
    const size_t tokenLen = static_cast<size_t>(tokenEnd - p);
    uint8_t byte = 0;
    if (p[0] == '\\') {
      byte = (tokenLen > 1) ? EscapedByte(p[1]) : 0;
    } else if (p[0] == '/') {
      byte = (tokenLen > 1) ? static_cast<uint8_t>(p[1]) : 0;
    } else {
      // strtol stops at the separator that ends the token.
      byte = static_cast<uint8_t>(std::strtol(p, nullptr, 16) & 0xFF);
    }
    out[numBytes++] = byte;
    p = tokenEnd;
  }
  (void)ret()->SetNumBytes(numBytes, true);
  return ret;
}

Status AssembleBatchMessage(Ref<Message>& batchMsg, const Ref<Message>& newMsg)
{
  if (!batchMsg()) {
    batchMsg = newMsg;
    return STATUS_OK;
  }
  if (batchMsg()->what == BATCH_MESSAGE_WHAT_CODE) {
    return batchMsg()->AddMessage(BATCH_MESSAGE_FIELD_NAME, newMsg);
  }
  Ref<Message> batch = GetMessageFromPool(BATCH_MESSAGE_WHAT_CODE);
  if (!batch() || batch()->AddMessage(BATCH_MESSAGE_FIELD_NAME, batchMsg).IsError() ||
      batch()->AddMessage(BATCH_MESSAGE_FIELD_NAME, newMsg).IsError()) {
    return STATUS_FAILED;
  }
  batchMsg = batch;
  return STATUS_OK;
}

} // namespace Brawn
