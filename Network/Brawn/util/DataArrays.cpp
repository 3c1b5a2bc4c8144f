#include "Network/Brawn/util/DataArrays.h"

namespace Brawn {

namespace DataArrayDetail {

void StoreFloatLE(uint8_t* dest, float f)
{
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof(bits));
  StoreLittleEndian32(dest, bits);
}

float LoadFloatLE(const uint8_t* src)
{
  const uint32_t bits = LoadLittleEndian32(src);
  float f;
  std::memcpy(&f, &bits, sizeof(f));
  return f;
}

bool ItemsAreEqual(const Ref<FlatCountable>& a, const Ref<FlatCountable>& b)
{
  const FlatCountable* x = a.GetItemPointer();
  const FlatCountable* y = b.GetItemPointer();
  if (x == nullptr || y == nullptr) {
    return x == y;
  }
  if (x == y) {
    return true;
  }
  const auto* bx = dynamic_cast<const ByteBuffer*>(x);
  const auto* by = dynamic_cast<const ByteBuffer*>(y);
  if (bx != nullptr && by != nullptr) {
    return *bx == *by;
  }
  // Other flattenable objects compare by their flattened bytes.
  if (x->FlattenedSize() != y->FlattenedSize()) {
    return false;
  }
  ByteBuffer fx;
  ByteBuffer fy;
  return x->FlattenToByteBuffer(fx).IsOK() && y->FlattenToByteBuffer(fy).IsOK() && fx == fy;
}

} // namespace DataArrayDetail

// ---------------------------------------------------------------------------------------
// Bools and pointers

void BoolDataArray::Flatten(uint8_t* buffer) const
{
  const uint32_t n = _data.GetNumItems();
  for (uint32_t i = 0; i < n; ++i) {
    buffer[i] = _data[i] ? 1 : 0;
  }
}

Status BoolDataArray::Unflatten(const uint8_t* buffer, uint32_t numBytes)
{
  _data.Clear(false);
  if (_data.EnsureSize(numBytes).IsError()) {
    return STATUS_FAILED;
  }
  for (uint32_t i = 0; i < numBytes; ++i) {
    if (_data.AddTail(buffer[i] != 0) == nullptr) {
      return STATUS_FAILED;
    }
  }
  return STATUS_OK;
}

void BoolDataArray::ConvertToWire(void*, const void*, uint32_t) const
{
  Crash();
}

void BoolDataArray::ConvertFromWire(void*, const void*, uint32_t) const
{
  Crash();
}

void PointerDataArray::Flatten(uint8_t*) const
{
  Crash();
}

void PointerDataArray::ConvertToWire(void*, const void*, uint32_t) const
{
  Crash();
}

void PointerDataArray::ConvertFromWire(void*, const void*, uint32_t) const
{
  Crash();
}

void TagDataArray::Flatten(uint8_t*) const
{
  Crash();
}

// ---------------------------------------------------------------------------------------
// Strings

uint32_t VariableSizeFlatObjectArray<String>::FlattenedSize() const
{
  uint32_t total = 4;
  const uint32_t n = _data.GetNumItems();
  for (uint32_t i = 0; i < n; ++i) {
    total += 4 + _data[i].Length() + 1;
  }
  return total;
}

void VariableSizeFlatObjectArray<String>::Flatten(uint8_t* buffer) const
{
  const uint32_t n = _data.GetNumItems();
  StoreLittleEndian32(buffer, n);
  uint8_t* p = buffer + 4;
  for (uint32_t i = 0; i < n; ++i) {
    const String& s = _data[i];
    const uint32_t len = s.Length();
    StoreLittleEndian32(p, len + 1);
    std::memcpy(p + 4, s.Cstr(), len);
    p[4 + len] = 0;
    p += 4 + len + 1;
  }
}

Status VariableSizeFlatObjectArray<String>::Unflatten(const uint8_t* buffer, uint32_t numBytes)
{
  _data.Clear(false);
  if (numBytes < 4) {
    return STATUS_FAILED;
  }
  const uint32_t count = LoadLittleEndian32(buffer);
  // Every item takes at least five bytes, so a count the bytes cannot hold sizes nothing.
  if (count > (numBytes - 4) / 5) {
    return STATUS_FAILED;
  }
  if (_data.EnsureSize(count).IsError()) {
    return STATUS_FAILED;
  }
  uint64_t p = 4;
  for (uint32_t i = 0; i < count; ++i) {
    if (p + 4 > numBytes) {
      return STATUS_FAILED;
    }
    const uint32_t len = LoadLittleEndian32(buffer + p);
    if (len == 0 || p + 4 + len > numBytes) {
      return STATUS_FAILED;
    }
    String* item = _data.AddTail();
    if (item == nullptr || item->SetCstr(reinterpret_cast<const char*>(buffer + p + 4), len).IsError()) {
      return STATUS_FAILED;
    }
    p += 4 + static_cast<uint64_t>(len);
  }
  return STATUS_OK;
}

// ---------------------------------------------------------------------------------------
// Byte buffers

Status ByteBufferDataArray::Unflatten(const uint8_t* buffer, uint32_t numBytes)
{
  _data.Clear(false);
  if (numBytes < 4) {
    return STATUS_FAILED;
  }
  const uint32_t count = LoadLittleEndian32(buffer);
  uint64_t p = 4;
  for (uint32_t i = 0; i < count; ++i) {
    if (p + 4 > numBytes) {
      return STATUS_FAILED;
    }
    const uint32_t size = LoadLittleEndian32(buffer + p);
    if (p + 4 + size > numBytes) {
      return STATUS_FAILED;
    }
    Ref<ByteBuffer> item = GetByteBufferFromPool(size, buffer + p + 4);
    if (!item || _data.AddTail(Ref<FlatCountable>(item)) == nullptr) {
      return STATUS_FAILED;
    }
    p += 4 + static_cast<uint64_t>(size);
  }
  return STATUS_OK;
}

} // namespace Brawn
