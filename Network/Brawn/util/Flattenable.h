// Flattenable: every object with a flattened byte form (byte buffers, messages, the data
// arrays of message fields), with the operations that flatten it into and out of byte
// buffers and streams. FlatCountable is a flattenable object that can be shared by counted
// references and returned to a pool.
#ifndef BRAWN_FLATTENABLE_H
#define BRAWN_FLATTENABLE_H

#include "Network/Brawn/util/BrawnDefs.h"
#include "Network/Brawn/util/RefCount.h"
#include "Network/Brawn/util/TypeCodes.h"

#include <cstdint>

namespace Brawn {

class ByteBuffer;
class DataIO;

class Flattenable
{
public:
  virtual ~Flattenable() = default;

  // Whether every object of the class flattens to the same number of bytes.
  virtual bool HasFixedFlattenedSize() const = 0;
  virtual uint32_t TypeCode() const = 0;
  // The number of bytes Flatten writes.
  virtual uint32_t FlattenedSize() const = 0;
  // Writes exactly FlattenedSize() bytes.
  virtual void Flatten(uint8_t* buffer) const = 0;
  // Whether the object takes data of the type: raw bytes and its own type by default.
  virtual bool AcceptsTypeCode(uint32_t typeCode) const
  {
    return typeCode == TYPE_CODE_RAW || typeCode == TypeCode();
  }
  virtual Status Unflatten(const uint8_t* buffer, uint32_t size) = 0;
  // Restores this object from the source's flattened bytes.
  virtual Status CopyFromImplementation(const Flattenable& source);

  // Writes the flattened bytes, after a 4-byte little-endian size when asked.
  Status FlattenToDataIO(DataIO& outputStream, bool addSizeHeader) const;
  // Reads readSize bytes, or with a negative readSize a size header first, which must not
  // exceed maxSize; then unflattens them.
  Status UnflattenFromDataIO(DataIO& inputStream, int32_t readSize, uint32_t maxSize = UNLIMITED);

  // A new pooled buffer holding the flattened bytes; null when none could be had.
  Ref<ByteBuffer> FlattenToByteBuffer() const;
  // The buffer holds exactly the flattened bytes afterwards.
  Status FlattenToByteBuffer(ByteBuffer& outBuffer) const;
  Status UnflattenFromByteBuffer(const ByteBuffer& buffer);
  Status UnflattenFromByteBuffer(const ConstRef<ByteBuffer>& buffer);
};

class FlatCountable : public RefCountable, public Flattenable
{
};

// Sizes of the stack area that flattening to and from streams, and the default copy, use
// before they turn to the heap.
constexpr uint32_t FLATTENABLE_STACK_BUFFER_SIZE = 256;

} // namespace Brawn

#endif
