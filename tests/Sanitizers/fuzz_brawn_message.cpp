// libFuzzer entry: any bytes as a flattened message. Reading must never fault, leak or read
// past the block; a block that is accepted, written again, read again and written once more
// gives the same bytes both times, with the same checksum and a dump that can be made.
#include "Network/Brawn/util/Message.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::vector<uint8_t> FlatOf(const Brawn::Message& m)
{
  std::vector<uint8_t> bytes(m.FlattenedSize());
  m.Flatten(bytes.data());
  return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size > 0xFFFFFFFFu) {
    return 0;
  }
  const uint32_t numBytes = static_cast<uint32_t>(size);
  Brawn::Message message;
  const bool accepted = message.Unflatten(data, numBytes).IsOK();
  const Brawn::Ref<Brawn::Message> pooled = Brawn::GetMessageFromPool(data, numBytes);
  if (accepted != static_cast<bool>(pooled)) {
    std::abort();
  }
  if (!accepted) {
    return 0;
  }
  const std::vector<uint8_t> first = FlatOf(message);
  Brawn::Message again;
  if (again.Unflatten(first.data(), static_cast<uint32_t>(first.size())).IsError()) {
    std::abort();
  }
  const std::vector<uint8_t> second = FlatOf(again);
  if (first != second || FlatOf(*pooled) != first) {
    std::abort();
  }
  if (again.CalculateChecksum(true) != message.CalculateChecksum(true)) {
    std::abort();
  }
  const Brawn::String text = again.ToString();
  if (text.Length() == 0) {
    std::abort();
  }
  return 0;
}
