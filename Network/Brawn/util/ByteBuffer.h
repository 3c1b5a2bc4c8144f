// ByteBuffer: a growable block of bytes that can be shared by counted references, pooled,
// and flattened as raw bytes ("RAWT"), with typed readers and writers of integers, floats,
// points, rectangles and strings at an offset. Typed access uses the host's order (little-
// endian on every target) unless byte swapping is switched on. Sizes are 32-bit: a need
// beyond 4 GiB - 1 fails and changes nothing. Not synchronised: one thread at a time.
// GetByteBufferFromPool() hands out buffers of the library-wide pool; GetEmptyByteBuffer()
// is the process-wide empty buffer.
#ifndef BRAWN_BYTEBUFFER_H
#define BRAWN_BYTEBUFFER_H

#include "Network/Brawn/util/Flattenable.h"
#include "Network/Brawn/util/ObjectPool.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace Brawn {

class Point;
class Rect;
class SeekableDataIO;
class String;

// Where a buffer's storage comes from when not from the C heap.
class AllocationStrategy
{
public:
  virtual ~AllocationStrategy() = default;
  // A new block, or null.
  virtual void* Allocate(size_t size) = 0;
  // The block resized, its first min(oldSize, newSize) bytes kept when retainData is set;
  // null on failure, the old block then untouched.
  virtual void* Reallocate(void* block, size_t newSize, size_t oldSize, bool retainData) = 0;
  virtual void Free(void* block, size_t size) = 0;
};

class ByteBuffer : public FlatCountable
{
public:
  ByteBuffer() = default;
  // Holds a copy of numBytes bytes from initialBytes (undefined contents when null).
  explicit ByteBuffer(uint32_t numBytes, const uint8_t* initialBytes = nullptr)
  {
    (void)SetBuffer(numBytes, initialBytes);
  }
  ByteBuffer(const ByteBuffer& rhs);
  ~ByteBuffer() override;

  // Takes the other buffer's valid bytes; left empty when storage cannot be had.
  ByteBuffer& operator=(const ByteBuffer& rhs);
  bool operator==(const ByteBuffer& rhs) const;
  bool operator!=(const ByteBuffer& rhs) const { return !(*this == rhs); }

  // Flattenable
  bool HasFixedFlattenedSize() const override { return false; }
  uint32_t TypeCode() const override { return TYPE_CODE_RAW; }
  uint32_t FlattenedSize() const override { return _numValidBytes; }
  void Flatten(uint8_t* buffer) const override;
  bool AcceptsTypeCode(uint32_t) const override { return true; }
  Status Unflatten(const uint8_t* buffer, uint32_t size) override { return SetBuffer(size, buffer); }
  Status CopyFromImplementation(const Flattenable& source) override;

  uint8_t* GetBuffer() const { return _buffer; }
  uint32_t GetNumBytes() const { return _numValidBytes; }
  uint32_t GetNumAllocatedBytes() const { return _numAllocatedBytes; }

  // The contents become a copy of numBytes bytes from the pointer, which may lie in this
  // buffer's own valid bytes. Storage is reused for sizes from half of it up to all of it,
  // and otherwise replaced by exactly numBytes.
  Status SetBuffer(uint32_t numBytes, const uint8_t* bytes);
  // Takes ownership of a block from this buffer's allocator (the strategy, or malloc).
  void AdoptBuffer(uint32_t numBytes, uint8_t* block);
  void Clear(bool releaseStorage = false);
  // Exactly numBytes valid bytes; storage grows to exactly that size when it must.
  Status SetNumBytes(uint32_t numBytes, bool retainData);
  // numBytes valid bytes; growth with extra space when allowed, the bytes kept.
  Status SetNumBytesWithExtraSpace(uint32_t numBytes, bool allowExtraSpace);
  // Appends numBytes bytes (undefined ones when bytes is null); bytes may lie in this buffer.
  Status AppendBytes(const uint8_t* bytes, uint32_t numBytes, bool allowExtraSpace = true);
  Status AppendBytes(const ByteBuffer& other, bool allowExtraSpace = true)
  {
    return AppendBytes(other.GetBuffer(), other.GetNumBytes(), allowExtraSpace);
  }
  // Gives back storage beyond the valid bytes.
  Status FreeExtraBytes();
  // A hex dump of the first min(maxBytes, valid bytes) bytes titled "ByteBuffer", in rows
  // of bytesPerRow (one line for 0), to the stream or standard output.
  void PrintToStream(uint32_t maxBytes = UNLIMITED, uint32_t bytesPerRow = 16, FILE* optFile = nullptr) const;
  void SwapContents(ByteBuffer& other);

  // Typed readers: items copied out from the offset, as many as are whole before the end
  // and at most maxItems; the offset moves past them. Nothing past the valid bytes is read.
  uint32_t ReadInt8s(int8_t* items, uint32_t maxItems, uint32_t& offset) const;
  uint32_t ReadInt16s(int16_t* items, uint32_t maxItems, uint32_t& offset) const;
  uint32_t ReadInt32s(int32_t* items, uint32_t maxItems, uint32_t& offset) const;
  uint32_t ReadInt64s(int64_t* items, uint32_t maxItems, uint32_t& offset) const;
  uint32_t ReadFloats(float* items, uint32_t maxItems, uint32_t& offset) const;
  uint32_t ReadDoubles(double* items, uint32_t maxItems, uint32_t& offset) const;
  uint32_t ReadPoints(Point* items, uint32_t maxItems, uint32_t& offset) const;
  uint32_t ReadRects(Rect* items, uint32_t maxItems, uint32_t& offset) const;
  // Strings end at a zero byte or at the end of the valid bytes.
  uint32_t ReadStrings(String* items, uint32_t maxItems, uint32_t& offset) const;

  // Typed writers: the items stored at the offset, the buffer grown (with extra space)
  // when they reach past its end; the offset moves past them. On failure nothing is
  // written and the offset stays.
  Status WriteInt8s(const int8_t* items, uint32_t numItems, uint32_t& offset);
  Status WriteInt16s(const int16_t* items, uint32_t numItems, uint32_t& offset);
  Status WriteInt32s(const int32_t* items, uint32_t numItems, uint32_t& offset);
  Status WriteInt64s(const int64_t* items, uint32_t numItems, uint32_t& offset);
  Status WriteFloats(const float* items, uint32_t numItems, uint32_t& offset);
  Status WriteDoubles(const double* items, uint32_t numItems, uint32_t& offset);
  Status WritePoints(const Point* items, uint32_t numItems, uint32_t& offset);
  Status WriteRects(const Rect* items, uint32_t numItems, uint32_t& offset);
  // Each string's characters and a zero byte.
  Status WriteStrings(const String* items, uint32_t numItems, uint32_t& offset);

  // Both start off. A strategy can only be set while the buffer holds no storage.
  Status SetMemoryAllocationStrategy(AllocationStrategy* strategy);
  AllocationStrategy* GetMemoryAllocationStrategy() const
  {
    return reinterpret_cast<AllocationStrategy*>(_strategyAndFlags & ~kSwapFlag);
  }
  void SetEndianSwapEnabled(bool enabled)
  {
    _strategyAndFlags = enabled ? (_strategyAndFlags | kSwapFlag) : (_strategyAndFlags & ~kSwapFlag);
  }
  bool IsEndianSwapEnabled() const { return (_strategyAndFlags & kSwapFlag) != 0; }

private:
  // The swap flag shares the word of the strategy pointer (always even), which keeps a
  // buffer small enough for 63 of them in a pool slab.
  static constexpr uintptr_t kSwapFlag = 1;

  void* AllocateBlock(uint32_t size) const;
  void* ReallocateBlock(void* block, uint32_t newSize) const;
  void FreeBlock(void* block, uint32_t size) const;
  void ReleaseStorage();
  // Makes the storage hold at least `need` bytes, keeping them: 4 x need (at least 128,
  // at most the largest 32-bit size) with extra space, exactly need without.
  Status EnsureStorage(uint64_t need, bool allowExtraSpace);
  bool LiesInValidBytes(const uint8_t* p) const;

  uint32_t ReadWords(void* items, uint32_t itemSize, uint32_t wordSize, uint32_t maxItems, uint32_t& offset) const;
  Status WriteWords(const void* items, uint32_t itemSize, uint32_t wordSize, uint32_t numItems, uint32_t& offset);

  uint8_t* _buffer = nullptr;
  uint32_t _numValidBytes = 0;
  uint32_t _numAllocatedBytes = 0;
  uintptr_t _strategyAndFlags = 0;
};

// A new buffer holding a's valid bytes and then b's, in storage of exactly that size; empty
// when the storage cannot be had.
ByteBuffer operator+(const ByteBuffer& a, const ByteBuffer& b);

// A pooled buffer goes back to its pool empty, without byte swapping or a strategy.
template <>
struct PooledObjectReset<ByteBuffer>
{
  static void Reset(ByteBuffer& buffer);
};

typedef ObjectPool<ByteBuffer, 4096> ByteBufferPool;

ByteBufferPool& GetByteBufferPool();
// A counted buffer set by SetBuffer(numBytes, bytes); null when the pool gives no buffer or
// the storage cannot be had.
Ref<ByteBuffer> GetByteBufferFromPool(uint32_t numBytes = 0, const uint8_t* bytes = nullptr);
Ref<ByteBuffer> GetByteBufferFromPool(ByteBufferPool& pool, uint32_t numBytes = 0, const uint8_t* bytes = nullptr);
// A buffer holding the rest of the stream, from its position to its end (fewer bytes when
// the stream ends early); null when the length is unknown or 4 GiB or more.
Ref<ByteBuffer> GetByteBufferFromPool(SeekableDataIO& stream);
Ref<ByteBuffer> GetByteBufferFromPool(ByteBufferPool& pool, SeekableDataIO& stream);

// The process-wide empty buffer, and a reference to it that never counts.
const ByteBuffer& GetEmptyByteBuffer();
ConstRef<ByteBuffer> GetEmptyByteBufferRef();

} // namespace Brawn

#endif
