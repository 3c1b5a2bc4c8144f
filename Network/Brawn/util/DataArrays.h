// The per-type data arrays in which a message field keeps two or more items: one pooled,
// counted class per element type, each holding its items in a Queue of that type and
// flattening them in the message format's little-endian item encoding. Several fields may
// share one array through counted references. Not synchronised.
#ifndef BRAWN_DATAARRAYS_H
#define BRAWN_DATAARRAYS_H

#include "Network/Brawn/util/ByteBuffer.h"
#include "Network/Brawn/util/ByteSwap.h"
#include "Network/Brawn/util/Flattenable.h"
#include "Network/Brawn/util/ObjectPool.h"
#include "Network/Brawn/util/Point.h"
#include "Network/Brawn/util/Queue.h"
#include "Network/Brawn/util/Rect.h"
#include "Network/Brawn/util/RefCount.h"
#include "Network/Brawn/util/String.h"
#include "Network/Brawn/util/TypeCodes.h"

#include <cstdint>
#include <cstring>

namespace Brawn {

class Message;

namespace Brawn_message_imp {

// The operations a message field uses on its items in the array form. Items are passed as
// the address of one element of the array's element type, with that type's size in bytes.
class AbstractDataArray : public FlatCountable
{
public:
  ~AbstractDataArray() override = default;

  // Appends a copy of the item (a null item stands for the element type's default).
  virtual Status AddDataItem(const void* item, uint32_t numBytes) = 0;
  virtual Status RemoveDataItem(uint32_t index) = 0;
  virtual Status PrependDataItem(const void* item, uint32_t numBytes) = 0;
  virtual void Clear(bool releaseCachedBuffers) = 0;
  // Lays the items out contiguously, so that item 0's address is a plain array.
  virtual void Normalize() = 0;
  virtual Status FindDataItem(uint32_t index, const void** setDataLoc) const = 0;
  virtual Status ReplaceDataItem(uint32_t index, const void* item, uint32_t numBytes) = 0;
  virtual uint32_t GetItemSize(uint32_t index) const = 0;
  virtual uint32_t GetNumItems() const = 0;
  // TypeCode() + the item count + the sum of (i + 1) x item i's term, wrapping.
  virtual uint32_t CalculateChecksum(bool countNonFlattenableFields) const = 0;
  virtual bool ElementsAreFixedSize() const = 0;
  bool HasFixedFlattenedSize() const override { return false; }
  // A new array of the same class from that class's pool holding copies of the items
  // (reference items: the same objects); null when the pool has none to give.
  virtual Ref<AbstractDataArray> Clone() const = 0;
  virtual bool IsFlattenable() const = 0;
  // One line of text per item, each after indent spaces and the item's index.
  virtual void AddToString(String& s, uint32_t maxRecurseLevel, int indent) const = 0;
  // The item as a counted reference (reference arrays), else a null reference.
  virtual Ref<RefCountable> GetItemAtAsRefCountableRef(uint32_t index) const = 0;
  // Compares the items, from the last to the first, with an array of the same class.
  virtual bool AreContentsEqual(const AbstractDataArray* other) const = 0;
};

} // namespace Brawn_message_imp

namespace DataArrayDetail {

void StoreFloatLE(uint8_t* dest, float f);
float LoadFloatLE(const uint8_t* src);

// Item equality as the arrays compare: numbers numerically (a NaN equals nothing, -0.0
// equals 0.0), strings by their bytes, references by the object they name.
template <typename T>
inline bool ItemsAreEqual(const T& a, const T& b)
{
  return a == b;
}
bool ItemsAreEqual(const Ref<FlatCountable>& a, const Ref<FlatCountable>& b);
bool ItemsAreEqual(const Ref<Message>& a, const Ref<Message>& b);

// An item's checksum term: integers their value, floats and larger values a hash of their
// little-endian bytes (a zero of either sign hashed as +0), strings and byte buffers a hash
// of their bytes, messages their own checksum; pointers and tags have none.
inline uint32_t ItemChecksum(bool v, bool) { return v ? 1u : 0u; }
inline uint32_t ItemChecksum(signed char v, bool) { return static_cast<uint32_t>(static_cast<int32_t>(v)); }
inline uint32_t ItemChecksum(short v, bool) { return static_cast<uint32_t>(static_cast<int32_t>(v)); }
inline uint32_t ItemChecksum(int v, bool) { return static_cast<uint32_t>(v); }
uint32_t ItemChecksum(long long v, bool);
uint32_t ItemChecksum(float v, bool);
uint32_t ItemChecksum(double v, bool);
inline uint32_t ItemChecksum(void*, bool) { return 0; }
uint32_t ItemChecksum(const Point& v, bool);
uint32_t ItemChecksum(const Rect& v, bool);
uint32_t ItemChecksum(const String& v, bool);
inline uint32_t ItemChecksum(const Ref<RefCountable>&, bool) { return 0; }
uint32_t ItemChecksum(const Ref<FlatCountable>& v, bool);
uint32_t ItemChecksum(const Ref<Message>& v, bool countNonFlattenableFields);

// An item's text in the dump, without the line head; messages end their own line (and may
// add their nested dump), every other item leaves the line end to the caller. Answers
// whether the caller still has to end the line.
bool AddItemText(String& s, bool v, uint32_t, int);
bool AddItemText(String& s, signed char v, uint32_t, int);
bool AddItemText(String& s, short v, uint32_t, int);
bool AddItemText(String& s, int v, uint32_t, int);
bool AddItemText(String& s, long long v, uint32_t, int);
bool AddItemText(String& s, float v, uint32_t, int);
bool AddItemText(String& s, double v, uint32_t, int);
bool AddItemText(String& s, void* v, uint32_t, int);
bool AddItemText(String& s, const Point& v, uint32_t, int);
bool AddItemText(String& s, const Rect& v, uint32_t, int);
bool AddItemText(String& s, const String& v, uint32_t, int);
bool AddItemText(String& s, const Ref<RefCountable>& v, uint32_t, int);
// An object that is not a byte buffer is shown as the buffer of its flattened bytes.
bool AddItemText(String& s, const Ref<FlatCountable>& v, uint32_t, int);
bool AddItemText(String& s, const Ref<Message>& v, uint32_t maxRecurseLevel, int indent);

// Appends printf-formatted text; text the string cannot grow to hold is left out.
void AppendFormat(String& s, const char* format, ...) __attribute__((format(printf, 2, 3)));
// "[flattenedSize=n] " and up to ten bytes in hexadecimal, or "[NULL]" for no buffer.
void AddBufferLine(String& s, const ByteBuffer* buffer);
// indent spaces, then the item line head "    <index>. ".
void AddItemLineHead(String& s, uint32_t index, int indent);

// A new array of the class from its pool holding a copy of the source's items.
template <typename A>
Ref<Brawn_message_imp::AbstractDataArray> CloneArray(const A& source)
{
  A* copy = GetProcessWideObjectPool<A>().ObtainObject();
  Ref<Brawn_message_imp::AbstractDataArray> ref(copy);
  if (copy != nullptr && copy->CopyItemsFrom(source).IsError()) {
    ref.Reset();
  }
  return ref;
}

} // namespace DataArrayDetail

template <typename T>
class FixedSizeDataArray : public Brawn_message_imp::AbstractDataArray
{
public:
  Status AddDataItem(const void* item, uint32_t numBytes) override
  {
    return (numBytes == sizeof(T) && _data.AddTail(ItemOrDefault(item)) != nullptr) ? STATUS_OK : STATUS_FAILED;
  }
  Status RemoveDataItem(uint32_t index) override { return _data.RemoveItemAt(index); }
  Status PrependDataItem(const void* item, uint32_t numBytes) override
  {
    return (numBytes == sizeof(T) && _data.AddHead(ItemOrDefault(item)) != nullptr) ? STATUS_OK : STATUS_FAILED;
  }
  void Clear(bool releaseCachedBuffers) override { _data.Clear(releaseCachedBuffers); }
  void Normalize() override { _data.Normalize(); }
  Status FindDataItem(uint32_t index, const void** setDataLoc) const override
  {
    const T* item = _data.GetItemAt(index);
    if (item == nullptr) {
      return STATUS_FAILED;
    }
    *setDataLoc = item;
    return STATUS_OK;
  }
  Status ReplaceDataItem(uint32_t index, const void* item, uint32_t numBytes) override
  {
    if (numBytes != sizeof(T) || item == nullptr) {
      return STATUS_FAILED;
    }
    return _data.ReplaceItemAt(index, *static_cast<const T*>(item));
  }
  uint32_t GetItemSize(uint32_t) const override { return sizeof(T); }
  uint32_t GetNumItems() const override { return _data.GetNumItems(); }
  bool ElementsAreFixedSize() const override { return true; }
  bool IsFlattenable() const override { return true; }
  Ref<RefCountable> GetItemAtAsRefCountableRef(uint32_t) const override { return Ref<RefCountable>(); }
  bool AreContentsEqual(const Brawn_message_imp::AbstractDataArray* other) const override
  {
    const auto* same = dynamic_cast<const FixedSizeDataArray<T>*>(other);
    if (same == nullptr || same->_data.GetNumItems() < _data.GetNumItems()) {
      return false;
    }
    for (uint32_t i = _data.GetNumItems(); i-- > 0;) {
      if (!DataArrayDetail::ItemsAreEqual(_data[i], same->_data[i])) {
        return false;
      }
    }
    return true;
  }

  uint32_t CalculateChecksum(bool countNonFlattenableFields) const override
  {
    const uint32_t n = _data.GetNumItems();
    uint32_t sum = this->TypeCode() + n;
    for (uint32_t i = 0; i < n; ++i) {
      sum += (i + 1) * DataArrayDetail::ItemChecksum(_data[i], countNonFlattenableFields);
    }
    return sum;
  }
  void AddToString(String& s, uint32_t maxRecurseLevel, int indent) const override
  {
    const uint32_t n = _data.GetNumItems();
    for (uint32_t i = 0; i < n; ++i) {
      DataArrayDetail::AddItemLineHead(s, i, indent);
      if (DataArrayDetail::AddItemText(s, _data[i], maxRecurseLevel, indent)) {
        s += '\n';
      }
    }
  }
  // Makes this array's items copies of the other's, as Clone does.
  Status CopyItemsFrom(const FixedSizeDataArray<T>& other)
  {
    _data = other._data;
    return (_data.GetNumItems() == other._data.GetNumItems()) ? STATUS_OK : STATUS_FAILED;
  }

  const Queue<T>& GetItems() const { return _data; }
  const T& ItemAt(uint32_t index) const { return _data[index]; }

protected:
  static const T& ItemOrDefault(const void* item)
  {
    return (item != nullptr) ? *static_cast<const T*>(item) : GetDefaultObjectForType<T>();
  }

  Queue<T> _data;
};

// Numbers, bools and pointers: flattened item by item in little-endian order.
template <typename T>
class PrimitiveTypeDataArray : public FixedSizeDataArray<T>
{
public:
  void Flatten(uint8_t* buffer) const override
  {
    const uint32_t n = this->_data.GetNumItems();
    for (uint32_t i = 0; i < n; ++i) {
      ConvertToWire(buffer + i * sizeof(T), &this->_data[i], 1);
    }
  }
  Status Unflatten(const uint8_t* buffer, uint32_t numBytes) override
  {
    this->_data.Clear(false);
    if (numBytes % sizeof(T) != 0) {
      return STATUS_FAILED;
    }
    const uint32_t n = numBytes / static_cast<uint32_t>(sizeof(T));
    if (this->_data.EnsureSize(n, true).IsError()) {
      return STATUS_FAILED;
    }
    for (uint32_t i = 0; i < n; ++i) {
      ConvertFromWire(&this->_data[i], buffer + i * sizeof(T), 1);
    }
    return STATUS_OK;
  }
  uint32_t FlattenedSize() const override { return this->_data.GetNumItems() * static_cast<uint32_t>(sizeof(T)); }
  // Little-endian item bytes to and from the wire; a plain copy on a little-endian host.
  virtual void ConvertToWire(void* dest, const void* src, uint32_t count) const
  {
    CopyLittleEndian(dest, src, count);
  }
  virtual void ConvertFromWire(void* dest, const void* src, uint32_t count) const
  {
    CopyLittleEndian(dest, src, count);
  }
  virtual const char* GetFormatString() const = 0;

protected:
  static void CopyLittleEndian(void* dest, const void* src, uint32_t count)
  {
    ::Brawn::CopyLittleEndian(dest, src, static_cast<size_t>(count) * sizeof(T), sizeof(T));
  }
};

class Int8DataArray : public PrimitiveTypeDataArray<signed char>
{
public:
  Ref<AbstractDataArray> Clone() const override { return DataArrayDetail::CloneArray(*this); }
  uint32_t TypeCode() const override { return TYPE_CODE_INT8; }
  const char* GetFormatString() const override { return "%i"; }
};

class Int16DataArray : public PrimitiveTypeDataArray<short>
{
public:
  Ref<AbstractDataArray> Clone() const override { return DataArrayDetail::CloneArray(*this); }
  uint32_t TypeCode() const override { return TYPE_CODE_INT16; }
  const char* GetFormatString() const override { return "%i"; }
};

class Int32DataArray : public PrimitiveTypeDataArray<int>
{
public:
  Ref<AbstractDataArray> Clone() const override { return DataArrayDetail::CloneArray(*this); }
  uint32_t TypeCode() const override { return TYPE_CODE_INT32; }
  const char* GetFormatString() const override { return "%i"; }
};

class Int64DataArray : public PrimitiveTypeDataArray<long long>
{
public:
  Ref<AbstractDataArray> Clone() const override { return DataArrayDetail::CloneArray(*this); }
  uint32_t TypeCode() const override { return TYPE_CODE_INT64; }
  const char* GetFormatString() const override { return "%lli"; }
};

class FloatDataArray : public PrimitiveTypeDataArray<float>
{
public:
  Ref<AbstractDataArray> Clone() const override { return DataArrayDetail::CloneArray(*this); }
  uint32_t TypeCode() const override { return TYPE_CODE_FLOAT; }
  const char* GetFormatString() const override { return "%f"; }
};

class DoubleDataArray : public PrimitiveTypeDataArray<double>
{
public:
  Ref<AbstractDataArray> Clone() const override { return DataArrayDetail::CloneArray(*this); }
  uint32_t TypeCode() const override { return TYPE_CODE_DOUBLE; }
  const char* GetFormatString() const override { return "%lf"; }
};

// One byte per item on the wire, 1 for true; any nonzero byte reads as true.
class BoolDataArray : public PrimitiveTypeDataArray<bool>
{
public:
  Ref<AbstractDataArray> Clone() const override { return DataArrayDetail::CloneArray(*this); }
  uint32_t TypeCode() const override { return TYPE_CODE_BOOL; }
  const char* GetFormatString() const override { return "%i"; }
  void Flatten(uint8_t* buffer) const override;
  Status Unflatten(const uint8_t* buffer, uint32_t numBytes) override;
  // Bools have their own wire form: these are never called.
  void ConvertToWire(void*, const void*, uint32_t) const override;
  void ConvertFromWire(void*, const void*, uint32_t) const override;
};

// Addresses mean nothing outside the process: never flattened.
class PointerDataArray : public PrimitiveTypeDataArray<void*>
{
public:
  Ref<AbstractDataArray> Clone() const override { return DataArrayDetail::CloneArray(*this); }
  uint32_t TypeCode() const override { return TYPE_CODE_POINTER; }
  const char* GetFormatString() const override { return "%p"; }
  bool IsFlattenable() const override { return false; }
  void Flatten(uint8_t* buffer) const override;
  Status Unflatten(const uint8_t*, uint32_t) override { return STATUS_FAILED; }
  void ConvertToWire(void*, const void*, uint32_t) const override;
  void ConvertFromWire(void*, const void*, uint32_t) const override;
};

// Points and rectangles: their floats in order, each little-endian.
template <typename T, uint32_t FlatSize, uint32_t ItemTypeCode>
class FixedSizeFlatObjectArray : public FixedSizeDataArray<T>
{
public:
  void Flatten(uint8_t* buffer) const override
  {
    const uint32_t n = this->_data.GetNumItems();
    for (uint32_t i = 0; i < n; ++i) {
      WriteItem(buffer + i * FlatSize, this->_data[i]);
    }
  }
  uint32_t FlattenedSize() const override { return this->_data.GetNumItems() * FlatSize; }
  Status Unflatten(const uint8_t* buffer, uint32_t numBytes) override
  {
    this->_data.Clear(false);
    if (numBytes % FlatSize != 0) {
      return STATUS_FAILED;
    }
    const uint32_t n = numBytes / FlatSize;
    if (this->_data.EnsureSize(n).IsError()) {
      return STATUS_FAILED;
    }
    for (uint32_t i = 0; i < n; ++i) {
      T item;
      ReadItem(buffer + i * FlatSize, item);
      if (this->_data.AddTail(item) == nullptr) {
        return STATUS_FAILED;
      }
    }
    return STATUS_OK;
  }
  uint32_t TypeCode() const override { return ItemTypeCode; }

private:
  static void WriteItem(uint8_t* dest, const Point& p)
  {
    DataArrayDetail::StoreFloatLE(dest, p.x);
    DataArrayDetail::StoreFloatLE(dest + 4, p.y);
  }
  static void ReadItem(const uint8_t* src, Point& p)
  {
    p.x = DataArrayDetail::LoadFloatLE(src);
    p.y = DataArrayDetail::LoadFloatLE(src + 4);
  }
  static void WriteItem(uint8_t* dest, const Rect& r)
  {
    DataArrayDetail::StoreFloatLE(dest, r.left);
    DataArrayDetail::StoreFloatLE(dest + 4, r.top);
    DataArrayDetail::StoreFloatLE(dest + 8, r.right);
    DataArrayDetail::StoreFloatLE(dest + 12, r.bottom);
  }
  static void ReadItem(const uint8_t* src, Rect& r)
  {
    r.left = DataArrayDetail::LoadFloatLE(src);
    r.top = DataArrayDetail::LoadFloatLE(src + 4);
    r.right = DataArrayDetail::LoadFloatLE(src + 8);
    r.bottom = DataArrayDetail::LoadFloatLE(src + 12);
  }
};

class PointDataArray : public FixedSizeFlatObjectArray<Point, 8, TYPE_CODE_POINT>
{
public:
  Ref<AbstractDataArray> Clone() const override { return DataArrayDetail::CloneArray(*this); }
};

class RectDataArray : public FixedSizeFlatObjectArray<Rect, 16, TYPE_CODE_RECT>
{
public:
  Ref<AbstractDataArray> Clone() const override { return DataArrayDetail::CloneArray(*this); }
};

// Strings: an item count, then each string's length + 1 and its characters with a zero byte.
template <typename T>
class VariableSizeFlatObjectArray;

template <>
class VariableSizeFlatObjectArray<String> : public FixedSizeDataArray<String>
{
public:
  // The index must be below the item count.
  uint32_t GetItemSize(uint32_t index) const override { return _data[index].Length() + 1; }
  bool ElementsAreFixedSize() const override { return false; }
  void Flatten(uint8_t* buffer) const override;
  uint32_t FlattenedSize() const override;
  Status Unflatten(const uint8_t* buffer, uint32_t numBytes) override;
  uint32_t TypeCode() const override { return TYPE_CODE_STRING; }
};

class StringDataArray : public VariableSizeFlatObjectArray<String>
{
public:
  Ref<AbstractDataArray> Clone() const override { return DataArrayDetail::CloneArray(*this); }
};

// References to flattenable objects: per item its flattened size and bytes, after an item
// count when HasCountPrefix() says so. A null item is written as a length of 0.
template <typename RefType, uint32_t DefaultTypeCode>
class FlatCountableRefDataArray : public FixedSizeDataArray<RefType>
{
public:
  uint32_t TypeCode() const override { return DefaultTypeCode; }
  virtual bool HasCountPrefix() const = 0;
  void Flatten(uint8_t* buffer) const override
  {
    const uint32_t n = this->_data.GetNumItems();
    if (HasCountPrefix()) {
      StoreLittleEndian32(buffer, n);
      buffer += 4;
    }
    for (uint32_t i = 0; i < n; ++i) {
      const auto* item = this->_data[i].GetItemPointer();
      const uint32_t size = (item != nullptr) ? item->FlattenedSize() : 0;
      StoreLittleEndian32(buffer, size);
      if (item != nullptr) {
        item->Flatten(buffer + 4);
      }
      buffer += 4 + size;
    }
  }
  uint32_t FlattenedSize() const override
  {
    uint32_t total = HasCountPrefix() ? 4 : 0;
    const uint32_t n = this->_data.GetNumItems();
    for (uint32_t i = 0; i < n; ++i) {
      total += 4 + GetItemSize(i);
    }
    return total;
  }
  // The index must be below the item count.
  uint32_t GetItemSize(uint32_t index) const override
  {
    const auto* item = this->_data[index].GetItemPointer();
    return (item != nullptr) ? item->FlattenedSize() : 0;
  }
  bool ElementsAreFixedSize() const override { return false; }
  Ref<RefCountable> GetItemAtAsRefCountableRef(uint32_t index) const override
  {
    const RefType& item = this->_data[index];
    return Ref<RefCountable>(item.GetItemPointer(), item.IsRefCounting());
  }
};

// Items of every type code outside the table, held as flattenable objects (in practice
// byte buffers); the array answers the code of the field it serves.
class ByteBufferDataArray : public FlatCountableRefDataArray<Ref<FlatCountable>, TYPE_CODE_RAW>
{
public:
  uint32_t TypeCode() const override { return _typeCode; }
  void SetTypeCode(uint32_t typeCode) { _typeCode = typeCode; }
  // The clone keeps this array's type code.
  Ref<AbstractDataArray> Clone() const override;
  bool HasCountPrefix() const override { return true; }
  Status Unflatten(const uint8_t* buffer, uint32_t numBytes) override;

private:
  uint32_t _typeCode = TYPE_CODE_RAW;
};

// References to any counted object, meaningful only inside the process: never flattened.
class TagDataArray : public FixedSizeDataArray<Ref<RefCountable>>
{
public:
  uint32_t TypeCode() const override { return TYPE_CODE_TAG; }
  Ref<AbstractDataArray> Clone() const override { return DataArrayDetail::CloneArray(*this); }
  bool IsFlattenable() const override { return false; }
  Ref<RefCountable> GetItemAtAsRefCountableRef(uint32_t index) const override { return _data[index]; }
  void Flatten(uint8_t* buffer) const override;
  uint32_t FlattenedSize() const override { return 0; }
  Status Unflatten(const uint8_t*, uint32_t) override { return STATUS_FAILED; }
};

} // namespace Brawn

#endif
