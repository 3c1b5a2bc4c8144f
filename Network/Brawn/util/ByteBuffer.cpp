#include "Network/Brawn/util/ByteBuffer.h"

#include "Network/Brawn/util/ByteSwap.h"
#include "Network/Brawn/util/DataIO.h"
#include "Network/Brawn/util/HexDump.h"
#include "Network/Brawn/util/Point.h"
#include "Network/Brawn/util/Rect.h"
#include "Network/Brawn/util/String.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>

namespace Brawn {

namespace {

constexpr uint64_t kMaxSize = 0xFFFFFFFFull;
constexpr uint64_t kMinExtraSpace = 128;

bool LiesIn(const void* p, const uint8_t* begin, uint32_t size)
{
  if (p == nullptr || begin == nullptr) {
    return false;
  }
  const std::less<const uint8_t*> before;
  const uint8_t* q = static_cast<const uint8_t*>(p);
  return !before(q, begin) && before(q, begin + size);
}

} // namespace

ByteBuffer::ByteBuffer(const ByteBuffer& rhs) : FlatCountable()
{
  (void)SetBuffer(rhs._numValidBytes, rhs._buffer);
}

ByteBuffer::~ByteBuffer()
{
  ReleaseStorage();
}

ByteBuffer& ByteBuffer::operator=(const ByteBuffer& rhs)
{
  if (SetBuffer(rhs._numValidBytes, rhs._buffer).IsError()) {
    _numValidBytes = 0;
  }
  return *this;
}

bool ByteBuffer::operator==(const ByteBuffer& rhs) const
{
  return this == &rhs
      || (_numValidBytes == rhs._numValidBytes
          && (_numValidBytes == 0 || std::memcmp(_buffer, rhs._buffer, _numValidBytes) == 0));
}

void ByteBuffer::Flatten(uint8_t* buffer) const
{
  if (_numValidBytes > 0 && buffer != _buffer) {
    std::memcpy(buffer, _buffer, _numValidBytes);
  }
}

Status ByteBuffer::CopyFromImplementation(const Flattenable& source)
{
  if (&source == this) {
    return STATUS_OK;
  }
  const uint32_t size = source.FlattenedSize();
  if (_numAllocatedBytes < size) {
    void* block = AllocateBlock(size);
    if (block == nullptr) {
      return STATUS_FAILED;
    }
    ReleaseStorage();
    _buffer = static_cast<uint8_t*>(block);
    _numAllocatedBytes = size;
  }
  _numValidBytes = size;
  if (size > 0) {
    source.Flatten(_buffer);
  }
  return STATUS_OK;
}

// ---------------------------------------------------------------------------------------
// Storage

void* ByteBuffer::AllocateBlock(uint32_t size) const
{
  AllocationStrategy* strategy = GetMemoryAllocationStrategy();
  void* block = (strategy != nullptr) ? strategy->Allocate(size) : std::malloc(size);
  if (block == nullptr) {
    SetFailedMemoryRequestSize(size);
  }
  return block;
}

void* ByteBuffer::ReallocateBlock(void* block, uint32_t newSize) const
{
  if (block == nullptr) {
    return AllocateBlock(newSize);
  }
  AllocationStrategy* strategy = GetMemoryAllocationStrategy();
  void* resized = (strategy != nullptr) ? strategy->Reallocate(block, newSize, _numAllocatedBytes, true)
                                        : std::realloc(block, newSize);
  if (resized == nullptr) {
    SetFailedMemoryRequestSize(newSize);
  }
  return resized;
}

void ByteBuffer::FreeBlock(void* block, uint32_t size) const
{
  if (block == nullptr) {
    return;
  }
  AllocationStrategy* strategy = GetMemoryAllocationStrategy();
  if (strategy != nullptr) {
    strategy->Free(block, size);
  } else {
    std::free(block);
  }
}

void ByteBuffer::ReleaseStorage()
{
  uint8_t* old = _buffer;
  const uint32_t oldSize = _numAllocatedBytes;
  _buffer = nullptr;
  _numValidBytes = 0;
  _numAllocatedBytes = 0;
  FreeBlock(old, oldSize);
}

Status ByteBuffer::EnsureStorage(uint64_t need, bool allowExtraSpace)
{
  if (need > kMaxSize) {
    return STATUS_FAILED;
  }
  if (need <= _numAllocatedBytes) {
    return STATUS_OK;
  }
  // Computed wide and capped, so that the quadrupled size never wraps below the need.
  uint64_t size = need;
  if (allowExtraSpace) {
    size = (4 * need < kMinExtraSpace) ? kMinExtraSpace : 4 * need;
    size = (size > kMaxSize) ? kMaxSize : size;
  }
  void* block = ReallocateBlock(_buffer, static_cast<uint32_t>(size));
  if (block == nullptr) {
    return STATUS_FAILED;
  }
  _buffer = static_cast<uint8_t*>(block);
  _numAllocatedBytes = static_cast<uint32_t>(size);
  return STATUS_OK;
}

bool ByteBuffer::LiesInValidBytes(const uint8_t* p) const
{
  return LiesIn(p, _buffer, _numValidBytes);
}

Status ByteBuffer::SetBuffer(uint32_t numBytes, const uint8_t* bytes)
{
  if (LiesIn(bytes, _buffer, _numAllocatedBytes)) {
    // From this buffer's own bytes: moved down in place. Bytes past the valid ones are not
    // data, and releasing or replacing the storage would free the source.
    const uint32_t available = LiesInValidBytes(bytes) ? _numValidBytes - static_cast<uint32_t>(bytes - _buffer) : 0;
    if (available < numBytes) {
      return STATUS_FAILED;
    }
    if (bytes != _buffer && numBytes > 0) {
      std::memmove(_buffer, bytes, numBytes);
    }
    _numValidBytes = numBytes;
    return STATUS_OK;
  }
  if (numBytes < (_numAllocatedBytes >> 1)) {
    ReleaseStorage();
    if (numBytes == 0) {
      return STATUS_OK;
    }
  }
  _numValidBytes = 0;
  if (_numAllocatedBytes >= numBytes) {
    _numValidBytes = numBytes;
    if (bytes != nullptr && numBytes > 0) {
      std::memcpy(_buffer, bytes, numBytes);
    }
    return STATUS_OK;
  }
  void* block = AllocateBlock(numBytes);
  if (block == nullptr) {
    return STATUS_FAILED;
  }
  ReleaseStorage();
  _buffer = static_cast<uint8_t*>(block);
  _numValidBytes = _numAllocatedBytes = numBytes;
  if (bytes != nullptr) {
    std::memcpy(_buffer, bytes, numBytes);
  }
  return STATUS_OK;
}

void ByteBuffer::AdoptBuffer(uint32_t numBytes, uint8_t* block)
{
  ReleaseStorage();
  _buffer = block;
  _numValidBytes = _numAllocatedBytes = (block != nullptr) ? numBytes : 0;
}

void ByteBuffer::Clear(bool releaseStorage)
{
  if (releaseStorage) {
    ReleaseStorage();
  } else {
    _numValidBytes = 0;
  }
}

Status ByteBuffer::SetNumBytes(uint32_t numBytes, bool retainData)
{
  if (_numAllocatedBytes >= numBytes) {
    _numValidBytes = numBytes;
    return STATUS_OK;
  }
  void* block;
  if (retainData) {
    block = ReallocateBlock(_buffer, numBytes);
    if (block == nullptr) {
      return STATUS_FAILED;
    }
  } else {
    block = AllocateBlock(numBytes);
    if (block == nullptr) {
      return STATUS_FAILED;
    }
    FreeBlock(_buffer, _numAllocatedBytes);
  }
  _buffer = static_cast<uint8_t*>(block);
  _numValidBytes = _numAllocatedBytes = numBytes;
  return STATUS_OK;
}

Status ByteBuffer::SetNumBytesWithExtraSpace(uint32_t numBytes, bool allowExtraSpace)
{
  if (EnsureStorage(numBytes, allowExtraSpace).IsError()) {
    return STATUS_FAILED;
  }
  _numValidBytes = numBytes;
  return STATUS_OK;
}

Status ByteBuffer::AppendBytes(const uint8_t* bytes, uint32_t numBytes, bool allowExtraSpace)
{
  if (numBytes == 0) {
    return STATUS_OK;
  }
  const uint64_t need = static_cast<uint64_t>(_numValidBytes) + numBytes;
  if (need > kMaxSize) {
    return STATUS_FAILED;
  }
  // Growth may move the storage that the source lies in: append from a copy then.
  uint8_t* copy = nullptr;
  if (need > _numAllocatedBytes && LiesIn(bytes, _buffer, _numAllocatedBytes)) {
    copy = static_cast<uint8_t*>(std::malloc(numBytes));
    if (copy == nullptr) {
      SetFailedMemoryRequestSize(numBytes);
      return STATUS_FAILED;
    }
    std::memcpy(copy, bytes, numBytes);
    bytes = copy;
  }
  const Status grown = EnsureStorage(need, allowExtraSpace);
  if (grown.IsOK()) {
    if (bytes != nullptr) {
      std::memmove(_buffer + _numValidBytes, bytes, numBytes);
    }
    _numValidBytes = static_cast<uint32_t>(need);
  }
  std::free(copy);
  return grown;
}

Status ByteBuffer::FreeExtraBytes()
{
  if (_numValidBytes >= _numAllocatedBytes) {
    return STATUS_OK;
  }
  if (_numValidBytes == 0) {
    ReleaseStorage();
    return STATUS_OK;
  }
  void* block = ReallocateBlock(_buffer, _numValidBytes);
  if (block == nullptr) {
    return STATUS_FAILED;
  }
  _buffer = static_cast<uint8_t*>(block);
  _numAllocatedBytes = _numValidBytes;
  return STATUS_OK;
}

void ByteBuffer::PrintToStream(uint32_t maxBytes, uint32_t bytesPerRow, FILE* optFile) const
{
  PrintHexBytes(_buffer, (maxBytes < _numValidBytes) ? maxBytes : _numValidBytes, "ByteBuffer", bytesPerRow, optFile);
}

void ByteBuffer::SwapContents(ByteBuffer& other)
{
  std::swap(_buffer, other._buffer);
  std::swap(_numValidBytes, other._numValidBytes);
  std::swap(_numAllocatedBytes, other._numAllocatedBytes);
  std::swap(_strategyAndFlags, other._strategyAndFlags);
}

Status ByteBuffer::SetMemoryAllocationStrategy(AllocationStrategy* strategy)
{
  // Storage must go back to the allocator it came from.
  if (_buffer != nullptr) {
    return STATUS_FAILED;
  }
  _strategyAndFlags = reinterpret_cast<uintptr_t>(strategy) | (_strategyAndFlags & kSwapFlag);
  return STATUS_OK;
}

// ---------------------------------------------------------------------------------------
// Typed access

uint32_t ByteBuffer::ReadWords(void* items, uint32_t itemSize, uint32_t wordSize, uint32_t maxItems,
                               uint32_t& offset) const
{
  const uint32_t end = (_numValidBytes > offset) ? _numValidBytes : offset;
  const uint32_t available = (end - offset) / itemSize;
  const uint32_t count = (maxItems < available) ? maxItems : available;
  if (count == 0) {
    return 0;
  }
  const uint32_t numBytes = count * itemSize; // at most the valid bytes
  const uint8_t* src = _buffer + offset;
  if (IsEndianSwapEnabled() && wordSize > 1) {
    CopyWordsSwapped(items, src, numBytes, wordSize);
  } else {
    std::memcpy(items, src, numBytes);
  }
  offset += numBytes;
  return count;
}

Status ByteBuffer::WriteWords(const void* items, uint32_t itemSize, uint32_t wordSize, uint32_t numItems,
                              uint32_t& offset)
{
  const uint64_t numBytes = static_cast<uint64_t>(numItems) * itemSize;
  const uint64_t end = offset + numBytes;
  if (end > kMaxSize) {
    return STATUS_FAILED;
  }
  uint8_t* copy = nullptr;
  if (end > _numAllocatedBytes && numBytes > 0 && LiesIn(items, _buffer, _numAllocatedBytes)) {
    copy = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(numBytes)));
    if (copy == nullptr) {
      SetFailedMemoryRequestSize(static_cast<uint32_t>(numBytes));
      return STATUS_FAILED;
    }
    std::memcpy(copy, items, static_cast<size_t>(numBytes));
    items = copy;
  }
  if (end > _numValidBytes) {
    if (EnsureStorage(end, true).IsError()) {
      std::free(copy);
      return STATUS_FAILED;
    }
    _numValidBytes = static_cast<uint32_t>(end);
  }
  if (numBytes > 0) {
    if (IsEndianSwapEnabled() && wordSize > 1) {
      CopyWordsSwapped(_buffer + offset, items, static_cast<size_t>(numBytes), wordSize);
    } else {
      std::memmove(_buffer + offset, items, static_cast<size_t>(numBytes));
    }
  }
  std::free(copy);
  offset = static_cast<uint32_t>(end);
  return STATUS_OK;
}

uint32_t ByteBuffer::ReadInt8s(int8_t* items, uint32_t maxItems, uint32_t& offset) const
{
  return ReadWords(items, 1, 1, maxItems, offset);
}

uint32_t ByteBuffer::ReadInt16s(int16_t* items, uint32_t maxItems, uint32_t& offset) const
{
  return ReadWords(items, 2, 2, maxItems, offset);
}

uint32_t ByteBuffer::ReadInt32s(int32_t* items, uint32_t maxItems, uint32_t& offset) const
{
  return ReadWords(items, 4, 4, maxItems, offset);
}

uint32_t ByteBuffer::ReadInt64s(int64_t* items, uint32_t maxItems, uint32_t& offset) const
{
  return ReadWords(items, 8, 8, maxItems, offset);
}

uint32_t ByteBuffer::ReadFloats(float* items, uint32_t maxItems, uint32_t& offset) const
{
  return ReadWords(items, 4, 4, maxItems, offset);
}

uint32_t ByteBuffer::ReadDoubles(double* items, uint32_t maxItems, uint32_t& offset) const
{
  return ReadWords(items, 8, 8, maxItems, offset);
}

uint32_t ByteBuffer::ReadPoints(Point* items, uint32_t maxItems, uint32_t& offset) const
{
  static_assert(sizeof(Point) == 8, "a point is two 32-bit floats");
  return ReadWords(items, 8, 4, maxItems, offset);
}

uint32_t ByteBuffer::ReadRects(Rect* items, uint32_t maxItems, uint32_t& offset) const
{
  static_assert(sizeof(Rect) == 16, "a rectangle is four 32-bit floats");
  return ReadWords(items, 16, 4, maxItems, offset);
}

uint32_t ByteBuffer::ReadStrings(String* items, uint32_t maxItems, uint32_t& offset) const
{
  uint32_t count = 0;
  while (count < maxItems && offset < _numValidBytes) {
    const uint32_t left = _numValidBytes - offset;
    if (items[count].SetCstr(reinterpret_cast<const char*>(_buffer + offset), left).IsError()) {
      break;
    }
    const uint32_t used = items[count].Length() + 1;
    offset += (used < left) ? used : left;
    ++count;
  }
  return count;
}

Status ByteBuffer::WriteInt8s(const int8_t* items, uint32_t numItems, uint32_t& offset)
{
  return WriteWords(items, 1, 1, numItems, offset);
}

Status ByteBuffer::WriteInt16s(const int16_t* items, uint32_t numItems, uint32_t& offset)
{
  return WriteWords(items, 2, 2, numItems, offset);
}

Status ByteBuffer::WriteInt32s(const int32_t* items, uint32_t numItems, uint32_t& offset)
{
  return WriteWords(items, 4, 4, numItems, offset);
}

Status ByteBuffer::WriteInt64s(const int64_t* items, uint32_t numItems, uint32_t& offset)
{
  return WriteWords(items, 8, 8, numItems, offset);
}

Status ByteBuffer::WriteFloats(const float* items, uint32_t numItems, uint32_t& offset)
{
  return WriteWords(items, 4, 4, numItems, offset);
}

Status ByteBuffer::WriteDoubles(const double* items, uint32_t numItems, uint32_t& offset)
{
  return WriteWords(items, 8, 8, numItems, offset);
}

Status ByteBuffer::WritePoints(const Point* items, uint32_t numItems, uint32_t& offset)
{
  return WriteWords(items, 8, 4, numItems, offset);
}

Status ByteBuffer::WriteRects(const Rect* items, uint32_t numItems, uint32_t& offset)
{
  return WriteWords(items, 16, 4, numItems, offset);
}

Status ByteBuffer::WriteStrings(const String* items, uint32_t numItems, uint32_t& offset)
{
  uint64_t end = offset;
  for (uint32_t i = 0; i < numItems; ++i) {
    end += static_cast<uint64_t>(items[i].Length()) + 1;
  }
  if (end > kMaxSize) {
    return STATUS_FAILED;
  }
  if (end > _numValidBytes) {
    if (EnsureStorage(end, true).IsError()) {
      return STATUS_FAILED;
    }
    _numValidBytes = static_cast<uint32_t>(end);
  }
  uint8_t* p = _buffer + offset;
  for (uint32_t i = 0; i < numItems; ++i) {
    const uint32_t len = items[i].Length();
    std::memcpy(p, items[i].Cstr(), len);
    p[len] = 0;
    p += len + 1;
  }
  offset = static_cast<uint32_t>(end);
  return STATUS_OK;
}

ByteBuffer operator+(const ByteBuffer& a, const ByteBuffer& b)
{
  ByteBuffer sum;
  const uint64_t total = static_cast<uint64_t>(a.GetNumBytes()) + b.GetNumBytes();
  if (total > 0 && total <= kMaxSize && sum.SetNumBytes(static_cast<uint32_t>(total), false).IsOK()) {
    if (a.GetNumBytes() > 0) {
      std::memcpy(sum.GetBuffer(), a.GetBuffer(), a.GetNumBytes());
    }
    if (b.GetNumBytes() > 0) {
      std::memcpy(sum.GetBuffer() + a.GetNumBytes(), b.GetBuffer(), b.GetNumBytes());
    }
  }
  return sum;
}

// ---------------------------------------------------------------------------------------
// Pool and the empty buffer

void PooledObjectReset<ByteBuffer>::Reset(ByteBuffer& buffer)
{
  if (buffer.GetMemoryAllocationStrategy() != nullptr) {
    buffer.Clear(true);
    (void)buffer.SetMemoryAllocationStrategy(nullptr);
  } else {
    buffer = GetEmptyByteBuffer();
  }
  buffer.SetEndianSwapEnabled(false);
}

static_assert(ByteBufferPool::NUM_OBJECTS_PER_SLAB == 63, "a pool slab holds 63 byte buffers");

ByteBufferPool& GetByteBufferPool()
{
  return GetProcessWideObjectPool<ByteBuffer>();
}

Ref<ByteBuffer> GetByteBufferFromPool(uint32_t numBytes, const uint8_t* bytes)
{
  return GetByteBufferFromPool(GetByteBufferPool(), numBytes, bytes);
}

Ref<ByteBuffer> GetByteBufferFromPool(ByteBufferPool& pool, uint32_t numBytes, const uint8_t* bytes)
{
  Ref<ByteBuffer> buffer(pool.ObtainObject());
  if (!buffer || buffer->SetBuffer(numBytes, bytes).IsError()) {
    return Ref<ByteBuffer>();
  }
  return buffer;
}

Ref<ByteBuffer> GetByteBufferFromPool(SeekableDataIO& stream)
{
  return GetByteBufferFromPool(GetByteBufferPool(), stream);
}

Ref<ByteBuffer> GetByteBufferFromPool(ByteBufferPool& pool, SeekableDataIO& stream)
{
  const int64_t length = stream.GetLength();
  if (length < 0) {
    return Ref<ByteBuffer>();
  }
  int64_t position = stream.GetPosition();
  position = (position < 0) ? 0 : position;
  const int64_t rest = length - position;
  if (rest < 0 || rest > static_cast<int64_t>(kMaxSize)) {
    return Ref<ByteBuffer>();
  }
  Ref<ByteBuffer> buffer = GetByteBufferFromPool(pool, static_cast<uint32_t>(rest), nullptr);
  if (!buffer) {
    return buffer;
  }
  const uint32_t numRead = stream.ReadFully(buffer->GetBuffer(), static_cast<uint32_t>(rest));
  (void)buffer->SetNumBytes(numRead, true);
  return buffer;
}

const ByteBuffer& GetEmptyByteBuffer()
{
  // Never destroyed, like the default objects: a static destructor at exit may still
  // reset a pooled buffer to it.
  alignas(ByteBuffer) static unsigned char storage[sizeof(ByteBuffer)];
  static const ByteBuffer* const empty = new (storage) ByteBuffer();
  return *empty;
}

ConstRef<ByteBuffer> GetEmptyByteBufferRef()
{
  return ConstRef<ByteBuffer>(&GetEmptyByteBuffer(), false);
}

} // namespace Brawn
