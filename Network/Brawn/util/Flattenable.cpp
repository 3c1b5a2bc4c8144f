#include "Network/Brawn/util/Flattenable.h"

#include "Network/Brawn/util/ByteBuffer.h"
#include "Network/Brawn/util/ByteSwap.h"
#include "Network/Brawn/util/DataIO.h"

#include <cstdlib>

namespace Brawn {

namespace {

// A scratch block: the stack area when the size fits, else one heap block.
class ScratchBytes
{
public:
  explicit ScratchBytes(uint64_t size)
  {
    if (size <= FLATTENABLE_STACK_BUFFER_SIZE) {
      _bytes = _stack;
    } else if (size <= 0xFFFFFFFFull) {
      _bytes = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size)));
      _onHeap = true;
      if (_bytes == nullptr) {
        SetFailedMemoryRequestSize(static_cast<uint32_t>(size));
      }
    }
  }
  ~ScratchBytes()
  {
    if (_onHeap) {
      std::free(_bytes);
    }
  }
  ScratchBytes(const ScratchBytes&) = delete;
  ScratchBytes& operator=(const ScratchBytes&) = delete;

  uint8_t* Get() const { return _bytes; }

private:
  uint8_t _stack[FLATTENABLE_STACK_BUFFER_SIZE];
  uint8_t* _bytes = nullptr;
  bool _onHeap = false;
};

} // namespace

Status Flattenable::CopyFromImplementation(const Flattenable& source)
{
  const uint32_t size = source.FlattenedSize();
  ScratchBytes scratch(size);
  if (scratch.Get() == nullptr) {
    return STATUS_FAILED;
  }
  source.Flatten(scratch.Get());
  return Unflatten(scratch.Get(), size);
}

Status Flattenable::FlattenToDataIO(DataIO& outputStream, bool addSizeHeader) const
{
  const uint32_t size = FlattenedSize();
  const uint64_t total = static_cast<uint64_t>(size) + (addSizeHeader ? 4u : 0u);
  ScratchBytes scratch(total);
  if (scratch.Get() == nullptr) {
    return STATUS_FAILED;
  }
  uint8_t* body = scratch.Get();
  if (addSizeHeader) {
    StoreLittleEndian32(body, size);
    body += 4;
  }
  Flatten(body);
  const uint32_t total32 = static_cast<uint32_t>(total);
  return (outputStream.WriteFully(scratch.Get(), total32) == total32) ? STATUS_OK : STATUS_FAILED;
}

Status Flattenable::UnflattenFromDataIO(DataIO& inputStream, int32_t readSize, uint32_t maxSize)
{
  uint32_t size;
  if (readSize < 0) {
    uint8_t header[4];
    if (inputStream.ReadFully(header, sizeof(header)) < sizeof(header)) {
      return STATUS_FAILED;
    }
    size = LoadLittleEndian32(header);
    // Refused before anything is allocated: the header comes from outside.
    if (size > maxSize) {
      return STATUS_FAILED;
    }
  } else {
    size = static_cast<uint32_t>(readSize);
  }
  ScratchBytes scratch(size);
  if (scratch.Get() == nullptr) {
    return STATUS_FAILED;
  }
  if (inputStream.ReadFully(scratch.Get(), size) < size) {
    return STATUS_FAILED;
  }
  return Unflatten(scratch.Get(), size);
}

Ref<ByteBuffer> Flattenable::FlattenToByteBuffer() const
{
  Ref<ByteBuffer> buffer = GetByteBufferFromPool(0, nullptr);
  if (!buffer || FlattenToByteBuffer(*buffer).IsError()) {
    return Ref<ByteBuffer>();
  }
  return buffer;
}

Status Flattenable::FlattenToByteBuffer(ByteBuffer& outBuffer) const
{
  const uint32_t size = FlattenedSize();
  if (outBuffer.SetNumBytes(size, false).IsError()) {
    return STATUS_FAILED;
  }
  Flatten(outBuffer.GetBuffer());
  return STATUS_OK;
}

Status Flattenable::UnflattenFromByteBuffer(const ByteBuffer& buffer)
{
  return Unflatten(buffer.GetBuffer(), buffer.GetNumBytes());
}

Status Flattenable::UnflattenFromByteBuffer(const ConstRef<ByteBuffer>& buffer)
{
  const ByteBuffer* b = buffer.GetItemPointer();
  return (b != nullptr) ? UnflattenFromByteBuffer(*b) : STATUS_FAILED;
}

} // namespace Brawn
