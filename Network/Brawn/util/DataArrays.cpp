/*
 * Implements the per-type helpers that the array templates call for each item, for equality,
 * checksum and dump text, and the wire forms of bools, strings and byte buffers. The element type
 * picks the overload. Each Flatten() writes to a buffer that the caller has sized from
 * FlattenedSize(), so the two must agree byte for byte. Each Unflatten() empties the array first
 * and then appends item by item, so a failure part way leaves the items read so far.
 */
#include "Network/Brawn/util/DataArrays.h"

#include "Network/Brawn/util/HashCode.h"
#include "Network/Brawn/util/MiscUtility.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace Brawn {

namespace DataArrayDetail {

// The bits are copied, not converted, so a NaN or -0 keeps its pattern; 1.0f (0x3F800000) is
// stored as 00 00 80 3F.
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

// Compares by content: null equals only null, and two distinct objects holding the same bytes are
// equal. A ByteBuffer paired with another kind of object goes through the flattened comparison.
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
  // Reached only when the sizes match, which spares needless flattening. If either object fails to
  // flatten, the two count as unequal.
  ByteBuffer fx;
  ByteBuffer fy;
  return x->FlattenToByteBuffer(fx).IsOK() && y->FlattenToByteBuffer(fy).IsOK() && fx == fy;
}

namespace {

// A value that compares equal to zero is hashed as +0, so that -0 and +0 sum alike.
template <typename F>
uint32_t HashFloatBits(F value)
{
  const F v = (value == F(0)) ? F(0) : value;
  uint8_t bytes[sizeof(F)];
  std::memcpy(bytes, &v, sizeof(F));
  // A big-endian host hashes the reversed bytes, so the checksum is the same on both kinds of
  // host.
  if (!IsLittleEndianHost()) {
    CopyWordsSwapped(bytes, &v, sizeof(F), sizeof(F));
  }
  return CalculateHashCode(bytes, sizeof(F), 0);
}

} // namespace

// The unnamed flag is there so that CalculateChecksum() can make the same call for every element
// type.
uint32_t ItemChecksum(long long v, bool)
{
  return HashOfLittleEndian64(static_cast<uint64_t>(v));
}

uint32_t ItemChecksum(float v, bool)
{
  return HashFloatBits(v);
}

uint32_t ItemChecksum(double v, bool)
{
  return HashFloatBits(v);
}

// The differing weights make the order of the coordinates count: (1,2) and (2,1) would otherwise
// sum alike.
uint32_t ItemChecksum(const Point& v, bool)
{
  return HashFloatBits(v.x) + 3 * HashFloatBits(v.y);
}

uint32_t ItemChecksum(const Rect& v, bool)
{
  return HashFloatBits(v.left) + 3 * HashFloatBits(v.top) + 5 * HashFloatBits(v.right) + 7 * HashFloatBits(v.bottom);
}

uint32_t ItemChecksum(const String& v, bool)
{
  return CalculateHashCode(v.Cstr(), v.Length(), 0);
}

// Null and any object that is not a ByteBuffer both give 0, so equal checksums do not prove equal
// items.
uint32_t ItemChecksum(const Ref<FlatCountable>& v, bool)
{
  const auto* buffer = dynamic_cast<const ByteBuffer*>(v.GetItemPointer());
  return (buffer != nullptr) ? CalculateHashCode(buffer->GetBuffer(), buffer->GetNumBytes(), 0) : 0;
}

void AppendFormat(String& s, const char* format, ...)
{
  char local[512];
  va_list args;
  va_start(args, format);
  const int needed = std::vsnprintf(local, sizeof(local), format, args);
  va_end(args);
  if (needed < 0) {
    return;
  }
  // vsnprintf returns the full length without the zero byte, so up to 511 characters fit here; 512
  // or more take the heap path.
  if (static_cast<size_t>(needed) < sizeof(local)) {
    s += local;
    return;
  }
  // Only a huge %f value gets here.
  char* big = static_cast<char*>(std::malloc(static_cast<size_t>(needed) + 1));
  if (big == nullptr) {
    return;
  }
  // The first vsnprintf used up the argument list, so it has to be started again.
  va_start(args, format);
  std::vsnprintf(big, static_cast<size_t>(needed) + 1, format, args);
  va_end(args);
  s += big;
  std::free(big);
}

void AddItemLineHead(String& s, uint32_t index, int indent)
{
  for (int i = 0; i < indent; ++i) {
    s += ' ';
  }
  AppendFormat(s, "    %u. ", index);
}

bool AddItemText(String& s, bool v, uint32_t, int)
{
  AppendFormat(s, "[%i]", v ? 1 : 0);
  return true;
}

// Shown as a number, not a character: 'A' gives [65].
bool AddItemText(String& s, signed char v, uint32_t, int)
{
  AppendFormat(s, "[%i]", static_cast<int>(v));
  return true;
}

bool AddItemText(String& s, short v, uint32_t, int)
{
  AppendFormat(s, "[%i]", static_cast<int>(v));
  return true;
}

bool AddItemText(String& s, int v, uint32_t, int)
{
  AppendFormat(s, "[%i]", v);
  return true;
}

bool AddItemText(String& s, long long v, uint32_t, int)
{
  AppendFormat(s, "[%lli]", v);
  return true;
}

// %f keeps six decimals, so different values can print alike: 0.0000001 shows as [0.000000].
bool AddItemText(String& s, float v, uint32_t, int)
{
  AppendFormat(s, "[%f]", static_cast<double>(v));
  return true;
}

bool AddItemText(String& s, double v, uint32_t, int)
{
  AppendFormat(s, "[%f]", v);
  return true;
}

bool AddItemText(String& s, void* v, uint32_t, int)
{
  AppendFormat(s, "[%p]", v);
  return true;
}

bool AddItemText(String& s, const Point& v, uint32_t, int)
{
  AppendFormat(s, "Point: x=%f y=%f", static_cast<double>(v.x), static_cast<double>(v.y));
  return true;
}

bool AddItemText(String& s, const Rect& v, uint32_t, int)
{
  AppendFormat(s, "Rect: leftTop=(%f,%f) rightBottom=(%f,%f)", static_cast<double>(v.left),
               static_cast<double>(v.top), static_cast<double>(v.right), static_cast<double>(v.bottom));
  return true;
}

bool AddItemText(String& s, const String& v, uint32_t, int)
{
  s += '[';
  s += v;
  s += ']';
  return true;
}

bool AddItemText(String& s, const Ref<RefCountable>& v, uint32_t, int)
{
  AppendFormat(s, "%p", static_cast<const void*>(v.GetItemPointer()));
  return true;
}

// A twelve-byte buffer shows its size and its first ten bytes; an empty one shows only the size.
void AddBufferLine(String& s, const ByteBuffer* buffer)
{
  if (buffer == nullptr) {
    s += "[NULL]";
    return;
  }
  const uint32_t n = buffer->GetNumBytes();
  AppendFormat(s, "[flattenedSize=%u] ", n);
  if (n > 0) {
    s += '[';
    s += HexBytesToString(buffer->GetBuffer(), (n < 10) ? n : 10);
    s += ']';
  }
}

bool AddItemText(String& s, const Ref<FlatCountable>& v, uint32_t, int)
{
  const FlatCountable* item = v.GetItemPointer();
  const auto* buffer = dynamic_cast<const ByteBuffer*>(item);
  // A null item leaves buffer null too, so this branch also prints "[NULL]" for it.
  if (item == nullptr || buffer != nullptr) {
    AddBufferLine(s, buffer);
  } else {
    Ref<ByteBuffer> flat = item->FlattenToByteBuffer();
    AddBufferLine(s, flat.GetItemPointer());
  }
  return true;
}

} // namespace DataArrayDetail

// ---------------------------------------------------------------------------------------
// Bools and pointers

void BoolDataArray::Flatten(uint8_t* buffer) const
{
  // Writes one byte per item, while the inherited FlattenedSize() counts sizeof(bool); they agree
  // where a bool takes one byte.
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

// The inherited Flatten() and Unflatten() call the converters, and this class overrides both, so a
// call here is a program error.
void BoolDataArray::ConvertToWire(void*, const void*, uint32_t) const
{
  Crash();
}

void BoolDataArray::ConvertFromWire(void*, const void*, uint32_t) const
{
  Crash();
}

// Callers must ask IsFlattenable() first. The inherited FlattenedSize() still counts the pointers,
// so a nonzero size is no sign that flattening is possible.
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
  // Four bytes of count, then a length, the characters and a zero byte per string: "hi" and ""
  // take 4 + 7 + 5 = 16.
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
    // The stored length includes the zero byte, so "hi" is written as 3, 'h', 'i', 0.
    StoreLittleEndian32(p, len + 1);
    std::memcpy(p + 4, s.Cstr(), len);
    p[4 + len] = 0;
    p += 4 + len + 1;
  }
}

Status VariableSizeFlatObjectArray<String>::Unflatten(const uint8_t* buffer, uint32_t numBytes)
{
  _data.Clear(false);
  // Also keeps numBytes - 4 below from wrapping.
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
  // The offset is 64 bits wide so that the bounds checks cannot wrap: in 32 bits, 4 + 4 +
  // 0xFFFFFFFF would come to 7 and pass.
  uint64_t p = 4;
  for (uint32_t i = 0; i < count; ++i) {
    if (p + 4 > numBytes) {
      return STATUS_FAILED;
    }
    const uint32_t len = LoadLittleEndian32(buffer + p);
    // Even an empty string is written with length 1, so 0 is malformed.
    if (len == 0 || p + 4 + len > numBytes) {
      return STATUS_FAILED;
    }
    String* item = _data.AddTail();
    if (item == nullptr || item->SetCstr(reinterpret_cast<const char*>(buffer + p + 4), len).IsError()) {
      return STATUS_FAILED;
    }
    p += 4 + static_cast<uint64_t>(len);
  }
  // Bytes left over after the last item are ignored.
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
  // Every item takes at least its four-byte length, so a count the bytes cannot hold sizes
  // nothing.
  if (count > (numBytes - 4) / 4 || _data.EnsureSize(count).IsError()) {
    return STATUS_FAILED;
  }
  uint64_t p = 4;
  for (uint32_t i = 0; i < count; ++i) {
    if (p + 4 > numBytes) {
      return STATUS_FAILED;
    }
    // Unlike a string's length, 0 is accepted here; a null item, flattened as length 0, therefore
    // does not come back as null.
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

Ref<Brawn_message_imp::AbstractDataArray> ByteBufferDataArray::Clone() const
{
  Ref<AbstractDataArray> copy = DataArrayDetail::CloneArray(*this);
  // CloneArray() copies only the items, so the type code is carried over separately. The cast
  // holds because CloneArray() creates an object of this same class.
  if (copy) {
    static_cast<ByteBufferDataArray*>(copy.GetItemPointer())->SetTypeCode(_typeCode);
  }
  return copy;
}

} // namespace Brawn
