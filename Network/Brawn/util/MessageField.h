// MessageField: one named field of a message. It has one type code for its whole life and
// holds its items in one of two forms: a single item inline (no allocation), or, from the
// second item on, a counted reference to a pooled data array of the type, which several
// fields may share. A field never returns from the array form to the single form.
// The message calls an operation whose name begins with Single only while the field is not
// in the array form; otherwise it calls the array. Not synchronised.
#ifndef BRAWN_MESSAGEFIELD_H
#define BRAWN_MESSAGEFIELD_H

#include "Network/Brawn/util/DataArrays.h"

#include <cstdint>
#include <new>

namespace Brawn {

namespace Brawn_message_imp {

class MessageField
{
public:
  // Form of the contents.
  static constexpr uint8_t STATE_EMPTY = 0;
  static constexpr uint8_t STATE_SINGLE = 1;
  static constexpr uint8_t STATE_ARRAY = 2;

  // What the value slot holds.
  static constexpr uint8_t KIND_NONE = 0;
  static constexpr uint8_t KIND_BOOL = 1;
  static constexpr uint8_t KIND_DOUBLE = 2;
  static constexpr uint8_t KIND_FLOAT = 3;
  static constexpr uint8_t KIND_INT8 = 4;
  static constexpr uint8_t KIND_INT16 = 5;
  static constexpr uint8_t KIND_INT32 = 6;
  static constexpr uint8_t KIND_INT64 = 7;
  static constexpr uint8_t KIND_POINTER = 8;
  static constexpr uint8_t KIND_POINT = 9;
  static constexpr uint8_t KIND_RECT = 10;
  static constexpr uint8_t KIND_STRING = 11;
  static constexpr uint8_t KIND_REF = 12;

  explicit MessageField(uint32_t typeCode = 0) : _typeCode(typeCode) {}
  MessageField(const MessageField& rhs) { *this = rhs; }
  ~MessageField() { ChangeType(KIND_NONE); }

  // Takes the other field's type and contents: an array is shared (counted once more),
  // a single item copied.
  MessageField& operator=(const MessageField& rhs);

  uint32_t TypeCode() const { return _typeCode; }
  uint8_t GetState() const { return _state; }
  uint8_t GetValueKind() const { return _valueKind; }
  bool IsEmpty() const { return _state == STATE_EMPTY; }
  bool HasArray() const { return _state == STATE_ARRAY; }
  // The data array in the array form, else null.
  AbstractDataArray* GetArray() const;

  // The value slot's kind that a type code uses for a single item.
  static uint8_t GetValueKindForTypeCode(uint32_t typeCode);

  // Changes what the value slot holds, releasing the old value; the state stays.
  void ChangeType(uint8_t kind);
  // One item inline, copied (a reference item shares its object). numBytes is not used.
  void SingleSetValue(const void* item, uint32_t numBytes);
  // The first item goes inline; a second one moves the field to the array form, in the
  // order the operation gives. On failure the field keeps its single item.
  Status SingleAddDataItem(const void* item, uint32_t numBytes);
  Status SinglePrependDataItem(const void* item, uint32_t numBytes);
  Status SingleRemoveDataItem(uint32_t index);
  Status SingleFindDataItem(uint32_t index, const void** setDataLoc) const;
  Status SingleReplaceDataItem(uint32_t index, const void* item, uint32_t numBytes);
  uint32_t SingleGetItemSize(uint32_t index) const;
  bool SingleElementsAreFixedSize() const;
  bool SingleIsFlattenable() const;

  // A new empty array of the class that serves the type code, from that class's pool;
  // null when the pool has none to give. Messages have no array class yet, and get null.
  Ref<AbstractDataArray> CreateDataArray(uint32_t typeCode) const;

  // Drops the contents; an array reference is released.
  void Clear();

  // Items held: 0 empty, 1 single, else the array's count.
  uint32_t GetNumItems() const;
  // Where the item at the index is stored, in either form; fails, leaving setDataLoc
  // alone, when there is no such item.
  Status FindDataItem(uint32_t index, const void** setDataLoc) const;

  // The item at the index, which the caller has compared with the item count; a kind other
  // than the accessor's, or an index past an array's end, ends the process.
  const String& GetItemAtAsString(uint32_t index) const;
  const Point& GetItemAtAsPoint(uint32_t index) const;
  const Rect& GetItemAtAsRect(uint32_t index) const;
  // The item as a reference; null for an empty field or a plain single item.
  Ref<RefCountable> GetItemAtAsRefCountableRef(uint32_t index) const;
  // Puts the object in place of the item at the index (byte-buffer and tag arrays, or the
  // single item at index 0).
  Status ReplaceFlatCountableDataItem(uint32_t index, const Ref<FlatCountable>& object);

  // Copies, and comparison.
  // Gives the field storage no other holder references: a shared array is cloned, a shared
  // message item copied, another shared flattenable item flattened into a new buffer.
  Status EnsurePrivate();
  bool IsEqualTo(const MessageField& other, bool compareContents) const;

  // Flattened form, checksum and text of the field's items.
  // The entry's data size in either form (also for tags and pointers, for the dump).
  uint32_t FlattenedSize() const;
  uint32_t SingleFlattenedSize() const;
  // Writes the entry's FlattenedSize() data bytes, in either form.
  void Flatten(uint8_t* buffer) const;
  void SingleFlatten(uint8_t* buffer) const;
  Status SingleUnflatten(const uint8_t* buffer, uint32_t numBytes);
  // Rebuilds the field from an entry's data bytes.
  Status Unflatten(const uint8_t* buffer, uint32_t numBytes);
  uint32_t CalculateChecksum(bool countNonFlattenableFields) const;
  uint32_t SingleCalculateChecksum(bool countNonFlattenableFields) const;
  void SingleAddToString(String& s, uint32_t maxRecurseLevel, int indent) const;
  void AddToString(String& s, uint32_t maxRecurseLevel, int indent) const;

  // How many items an entry's data bytes hold for this field's type code (2 standing for
  // more than one for messages).
  uint32_t GetNumItemsInFlattenedBuffer(const uint8_t* bytes, uint32_t numBytes) const;

private:
  template <typename T>
  const T& SlotAs() const
  {
    return *std::launder(reinterpret_cast<const T*>(_value));
  }
  // Calls visit with the single item as its own type for the plain and string kinds;
  // answers false, calling nothing, for the kinds whose item is a reference.
  template <typename F>
  bool VisitPlainSingleItem(F&& visit) const;
  Status SingleAddOrPrepend(const void* item, uint32_t numBytes, bool prepend);
  void* Slot() { return _value; }
  const void* Slot() const { return _value; }
  Ref<RefCountable>& RefSlot();
  const Ref<RefCountable>& RefSlot() const;
  String& StringSlot();

  uint32_t _typeCode = 0;
  uint8_t _state = STATE_EMPTY;
  uint8_t _valueKind = KIND_NONE;
  // Large enough for a rectangle or a string object; aligned for either.
  static constexpr size_t kValueSize = (sizeof(String) > sizeof(Rect)) ? sizeof(String) : sizeof(Rect);
  alignas(alignof(String) > alignof(double) ? alignof(String) : alignof(double)) unsigned char _value[kValueSize];
};

} // namespace Brawn_message_imp

} // namespace Brawn

#endif
