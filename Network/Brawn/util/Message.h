// Message: the library's typed message, a what code naming the kind of message and any number
// of named fields, each holding one or more items of one type code, in the order the names
// were first created. Messages are counted objects that come from a process-wide pool, copy
// cheaply (field arrays are shared until one side needs its own), compare field by field, and
// flatten to a little-endian byte block with a checksum and a text dump.
// A field name is any text, the empty one included; case matters. No operation converts
// between types: a name holds one type code for as long as it exists.
// Not synchronised: one thread uses a message at a time.
#ifndef BRAWN_MESSAGE_H
#define BRAWN_MESSAGE_H

#include "Network/Brawn/util/Cloneable.h"
#include "Network/Brawn/util/DataArrays.h"
#include "Network/Brawn/util/Hashtable.h"
#include "Network/Brawn/util/MessageField.h"
#include "Network/Brawn/util/ObjectPool.h"

#include <cstdint>
#include <cstdio>

namespace Brawn {

class Message;

// "PM00": the first word of every flattened message.
constexpr uint32_t MESSAGE_PROTOCOL_VERSION = 0x504D3030;
// How deep messages read from a block may nest (the outermost one is level 1); a deeper
// block is refused, so that no block can exhaust the stack.
constexpr uint32_t MAX_UNFLATTEN_NESTING_DEPTH = 32;

typedef Hashtable<String, Brawn_message_imp::MessageField> MessageFieldTable;

// Walks a message's field names in field order (backwards with ITERATE_BACKWARDS), showing
// only the fields of the wanted type code unless that is TYPE_CODE_ANY.
class MessageFieldNameIterator
{
public:
  MessageFieldNameIterator() = default;
  explicit MessageFieldNameIterator(const Message& message, uint32_t wantedTypeCode = TYPE_CODE_ANY,
                                    uint32_t flags = 0);

  bool HasData() const { return _iter.HasCurrent(); }
  // Both require HasData().
  const String& GetFieldName() const { return _iter.GetKey(); }
  const Brawn_message_imp::MessageField& GetField() const { return _iter.GetValue(); }
  void Advance();
  MessageFieldNameIterator& operator++()
  {
    Advance();
    return *this;
  }

private:
  void SkipNonMatchingFieldNames();

  uint32_t _typeCode = TYPE_CODE_ANY;
  MessageFieldTable::IteratorType _iter;
};

class Message : public FlatCountable, public Cloneable
{
public:
  Message() = default;
  explicit Message(uint32_t whatCode) : what(whatCode) {}
  // Made empty, then assigned the source (a full copy).
  Message(const Message& rhs);
  ~Message() override;

  // A full copy: the same what code and field names in the same order, every field given
  // storage of its own. A field whose copy cannot be made keeps sharing the source's.
  Message& operator=(const Message& rhs);
  // True for the same message, or equal what codes and equal fields (by contents).
  bool operator==(const Message& rhs) const;
  bool operator!=(const Message& rhs) const { return !(*this == rhs); }

  // The message's kind; free for the caller's use.
  uint32_t what = 0;

  // Flattenable.
  bool HasFixedFlattenedSize() const override { return false; }
  uint32_t TypeCode() const override { return TYPE_CODE_MESSAGE; }
  uint32_t FlattenedSize() const override;
  // Writes exactly FlattenedSize() bytes; pointer and tag fields are left out.
  void Flatten(uint8_t* buffer) const override;
  // Replaces the contents with a flattened block's. On failure the fields read so far stay,
  // unless a field's data was bad, which empties the message.
  Status Unflatten(const uint8_t* buffer, uint32_t numBytes) override;
  // A new heap message (not pooled) equal to this one, or null when memory runs out.
  Message* Clone() const override;
  Status CopyFromImplementation(const Flattenable& source) override;

  // Field lookup and information.
  Brawn_message_imp::MessageField* GetMessageField(const String& name, uint32_t typeCode);
  const Brawn_message_imp::MessageField* GetMessageField(const String& name, uint32_t typeCode) const;
  const Brawn_message_imp::MessageField* GetMessageFieldAndTypeCode(const String& name, uint32_t index,
                                                                   uint32_t* retTypeCode) const;
  // The field of the name when its type matches, a new empty field placed last when the
  // name is absent, none when the name holds another type or the table cannot grow.
  Brawn_message_imp::MessageField* GetOrCreateMessageField(const String& name, uint32_t typeCode);
  Status GetInfo(const String& name, uint32_t* optRetTypeCode = nullptr, uint32_t* optRetCount = nullptr,
                 bool* optRetFixedSize = nullptr) const;
  uint32_t GetNumNames(uint32_t typeCode = TYPE_CODE_ANY) const;
  bool HasNames(uint32_t typeCode = TYPE_CODE_ANY) const { return GetNumNames(typeCode) > 0; }
  uint32_t GetNumValuesInName(const String& name, uint32_t typeCode = TYPE_CODE_ANY) const;
  uint32_t GetFieldTypeForName(const String& name, uint32_t defaultTypeCode) const;
  static uint32_t GetElementSize(uint32_t typeCode);
  // The field's items laid out one after the other (an array is normalised first).
  void* GetPointerToNormalizedFieldData(const String& name, uint32_t* optRetNumItems, uint32_t typeCode);

  // Adding (at the end) and prepending (in front).
  Status AddString(const String& name, const String& value) { return AddItem(name, TYPE_CODE_STRING, &value, false); }
  Status AddInt8(const String& name, int8_t value) { return AddItem(name, TYPE_CODE_INT8, &value, false); }
  Status AddInt16(const String& name, int16_t value) { return AddItem(name, TYPE_CODE_INT16, &value, false); }
  Status AddInt32(const String& name, int32_t value) { return AddItem(name, TYPE_CODE_INT32, &value, false); }
  Status AddInt64(const String& name, int64_t value) { return AddItem(name, TYPE_CODE_INT64, &value, false); }
  Status AddBool(const String& name, bool value) { return AddItem(name, TYPE_CODE_BOOL, &value, false); }
  Status AddFloat(const String& name, float value) { return AddItem(name, TYPE_CODE_FLOAT, &value, false); }
  Status AddDouble(const String& name, double value) { return AddItem(name, TYPE_CODE_DOUBLE, &value, false); }
  Status AddPointer(const String& name, const void* value) { return AddItem(name, TYPE_CODE_POINTER, &value, false); }
  Status AddPoint(const String& name, const Point& value) { return AddItem(name, TYPE_CODE_POINT, &value, false); }
  Status AddRect(const String& name, const Rect& value) { return AddItem(name, TYPE_CODE_RECT, &value, false); }
  Status AddTag(const String& name, const Ref<RefCountable>& tag) { return AddRefItem(name, TYPE_CODE_TAG, tag, false); }
  Status AddMessage(const String& name, const Ref<Message>& message);
  Status AddFlat(const String& name, const Ref<FlatCountable>& object) { return AddFlatItem(name, object, false); }

  Status PrependString(const String& name, const String& value) { return AddItem(name, TYPE_CODE_STRING, &value, true); }
  Status PrependInt8(const String& name, int8_t value) { return AddItem(name, TYPE_CODE_INT8, &value, true); }
  Status PrependInt16(const String& name, int16_t value) { return AddItem(name, TYPE_CODE_INT16, &value, true); }
  Status PrependInt32(const String& name, int32_t value) { return AddItem(name, TYPE_CODE_INT32, &value, true); }
  Status PrependInt64(const String& name, int64_t value) { return AddItem(name, TYPE_CODE_INT64, &value, true); }
  Status PrependBool(const String& name, bool value) { return AddItem(name, TYPE_CODE_BOOL, &value, true); }
  Status PrependFloat(const String& name, float value) { return AddItem(name, TYPE_CODE_FLOAT, &value, true); }
  Status PrependDouble(const String& name, double value) { return AddItem(name, TYPE_CODE_DOUBLE, &value, true); }
  Status PrependPointer(const String& name, const void* value) { return AddItem(name, TYPE_CODE_POINTER, &value, true); }
  Status PrependPoint(const String& name, const Point& value) { return AddItem(name, TYPE_CODE_POINT, &value, true); }
  Status PrependRect(const String& name, const Rect& value) { return AddItem(name, TYPE_CODE_RECT, &value, true); }
  Status PrependTag(const String& name, const Ref<RefCountable>& tag) { return AddRefItem(name, TYPE_CODE_TAG, tag, true); }
  Status PrependMessage(const String& name, const Ref<Message>& message);
  Status PrependFlat(const String& name, const Ref<FlatCountable>& object) { return AddFlatItem(name, object, true); }

  // The reference under the given code, whatever the object's own code (a message field
  // takes messages only).
  Status AddFlatAux(const String& name, const Ref<FlatCountable>& object, uint32_t typeCode, bool prepend);
  // Raw items of any type from a block: byteCount / the element size items, or one item of
  // the whole block for variable-size types (copied into a new byte buffer), or one text for
  // strings. With no data the items are defaults.
  Status AddDataAux(const String& name, const void* data, uint32_t numBytes, uint32_t typeCode, bool prepend);

  // Finding; on failure the output is untouched unless noted.
  Status FindString(const String& name, uint32_t index, const char*& retValue) const;
  Status FindString(const String& name, uint32_t index, const String** retValue) const;
  Status FindString(const String& name, uint32_t index, String& retValue) const;
  Status FindInt8(const String& name, uint32_t index, int8_t& retValue) const { return FindItem(name, TYPE_CODE_INT8, index, retValue); }
  Status FindInt16(const String& name, uint32_t index, int16_t& retValue) const { return FindItem(name, TYPE_CODE_INT16, index, retValue); }
  Status FindInt32(const String& name, uint32_t index, int32_t& retValue) const { return FindItem(name, TYPE_CODE_INT32, index, retValue); }
  Status FindInt64(const String& name, uint32_t index, int64_t& retValue) const { return FindItem(name, TYPE_CODE_INT64, index, retValue); }
  Status FindBool(const String& name, uint32_t index, bool& retValue) const { return FindItem(name, TYPE_CODE_BOOL, index, retValue); }
  Status FindFloat(const String& name, uint32_t index, float& retValue) const { return FindItem(name, TYPE_CODE_FLOAT, index, retValue); }
  Status FindDouble(const String& name, uint32_t index, double& retValue) const { return FindItem(name, TYPE_CODE_DOUBLE, index, retValue); }
  Status FindPointer(const String& name, uint32_t index, void*& retValue) const { return FindItem(name, TYPE_CODE_POINTER, index, retValue); }
  Status FindPoint(const String& name, uint32_t index, Point& retValue) const;
  Status FindRect(const String& name, uint32_t index, Rect& retValue) const;
  Status FindTag(const String& name, uint32_t index, Ref<RefCountable>& retValue) const;
  // Fails, setting the reference to null, when the item is an object that is not a message.
  Status FindMessage(const String& name, uint32_t index, Ref<Message>& retValue) const;
  // A full copy of the stored message.
  Status FindMessage(const String& name, uint32_t index, Message& retValue) const;
  // Fails with a null reference when the item is no flattenable object.
  Status FindFlat(const String& name, uint32_t index, Ref<FlatCountable>& retValue) const;
  Status FindDataItemAux(const String& name, uint32_t index, uint32_t typeCode, void* setValue, uint32_t numBytes) const;
  // The item's bytes: a string's characters with its NUL, a plain item's storage, a byte
  // buffer's bytes for every other code.
  Status FindData(const String& name, uint32_t typeCode, uint32_t index, const void** data,
                  uint32_t* optRetNumBytes = nullptr) const;
  // As FindData, writable; a shared array is written for every holder.
  Status FindDataPointer(const String& name, uint32_t typeCode, uint32_t index, void** data,
                         uint32_t* optRetNumBytes = nullptr) const;
  // One item's raw bytes: a byte buffer's bytes, or for another object none with the object
  // given through optRetObject, or the item's own storage.
  static const void* FindFlatAux(const Brawn_message_imp::MessageField* field, uint32_t index,
                                 uint32_t& retNumBytes, const FlatCountable** optRetObject);

  // Replacing: with okayToAdd a missing name, an empty field or an index past the end
  // appends instead.
  Status ReplaceString(bool okayToAdd, const String& name, uint32_t index, const String& value) { return ReplaceItem(okayToAdd, name, index, TYPE_CODE_STRING, &value); }
  Status ReplaceInt8(bool okayToAdd, const String& name, uint32_t index, int8_t value) { return ReplaceItem(okayToAdd, name, index, TYPE_CODE_INT8, &value); }
  Status ReplaceInt16(bool okayToAdd, const String& name, uint32_t index, int16_t value) { return ReplaceItem(okayToAdd, name, index, TYPE_CODE_INT16, &value); }
  Status ReplaceInt32(bool okayToAdd, const String& name, uint32_t index, int32_t value) { return ReplaceItem(okayToAdd, name, index, TYPE_CODE_INT32, &value); }
  Status ReplaceInt64(bool okayToAdd, const String& name, uint32_t index, int64_t value) { return ReplaceItem(okayToAdd, name, index, TYPE_CODE_INT64, &value); }
  Status ReplaceBool(bool okayToAdd, const String& name, uint32_t index, bool value) { return ReplaceItem(okayToAdd, name, index, TYPE_CODE_BOOL, &value); }
  Status ReplaceFloat(bool okayToAdd, const String& name, uint32_t index, float value) { return ReplaceItem(okayToAdd, name, index, TYPE_CODE_FLOAT, &value); }
  Status ReplaceDouble(bool okayToAdd, const String& name, uint32_t index, double value) { return ReplaceItem(okayToAdd, name, index, TYPE_CODE_DOUBLE, &value); }
  Status ReplacePointer(bool okayToAdd, const String& name, uint32_t index, const void* value) { return ReplaceItem(okayToAdd, name, index, TYPE_CODE_POINTER, &value); }
  Status ReplacePoint(bool okayToAdd, const String& name, uint32_t index, const Point& value) { return ReplaceItem(okayToAdd, name, index, TYPE_CODE_POINT, &value); }
  Status ReplaceRect(bool okayToAdd, const String& name, uint32_t index, const Rect& value) { return ReplaceItem(okayToAdd, name, index, TYPE_CODE_RECT, &value); }
  Status ReplaceTag(bool okayToAdd, const String& name, uint32_t index, const Ref<RefCountable>& tag);
  Status ReplaceMessage(bool okayToAdd, const String& name, uint32_t index, const Ref<Message>& message);
  Status ReplaceFlat(bool okayToAdd, const String& name, uint32_t index, const Ref<FlatCountable>& object);
  Status ReplaceFlatAux(bool okayToAdd, const String& name, uint32_t index, const Ref<ByteBuffer>& buffer,
                        uint32_t typeCode);
  Status ReplaceDataAux(bool okayToAdd, const String& name, uint32_t index, void* data, uint32_t numBytes,
                        uint32_t typeCode);
  Status ReplaceData(bool okayToAdd, const String& name, uint32_t typeCode, uint32_t index, const void* data,
                     uint32_t numBytes);

  // Removing and renaming. A field left without items goes with its last item.
  Status RemoveData(const String& name, uint32_t index = 0);
  Status RemoveName(const String& name) { return _entries.Remove(name); }
  // A field already under the new name is overwritten and keeps its place; else the field
  // goes last.
  Status Rename(const String& oldName, const String& newName);
  // Removes every field; the what code stays.
  void Clear(bool releaseCachedBuffers = false) { _entries.Clear(releaseCachedBuffers); }

  MessageFieldNameIterator GetFieldNameIterator(uint32_t typeCode = TYPE_CODE_ANY, uint32_t flags = 0) const
  {
    return MessageFieldNameIterator(*this, typeCode, flags);
  }

  // Copies, sharing and comparison.
  void SwapContents(Message& other);
  Status EnsureFieldIsPrivate(const String& name);
  // The field under the new name in the destination (which may be this message): a private
  // copy, a copy that shares the array, or the field itself moved.
  Status CopyName(const String& oldName, Message& destination, const String& newName) const;
  Status ShareName(const String& oldName, Message& destination, const String& newName) const;
  Status MoveName(const String& oldName, Message& destination, const String& newName);
  bool FieldsAreSubsetOf(const Message& other, bool compareContents) const;

  // Checksum and text dump.
  uint32_t CalculateChecksum(bool countNonFlattenableFields = false) const;
  void AddToString(String& s, uint32_t maxRecurseLevel = UNLIMITED, int indent = 0) const;
  String ToString(uint32_t maxRecurseLevel = UNLIMITED, int indent = 0) const;
  // To standard output when the stream is null.
  void PrintToStream(FILE* optFile = nullptr, uint32_t maxRecurseLevel = UNLIMITED, int indent = 0) const;

  const MessageFieldTable& GetFieldTable() const { return _entries; }

private:
  friend class MessageFieldNameIterator;
  friend Ref<Message> GetLightweightCopyOfMessageFromPool(ObjectPool<Message, 4096>& pool, const Message& source);

  Status AddItem(const String& name, uint32_t typeCode, const void* item, bool prepend);
  Status AddRefItem(const String& name, uint32_t typeCode, const Ref<RefCountable>& item, bool prepend);
  Status AddFlatItem(const String& name, const Ref<FlatCountable>& object, bool prepend);
  Status ReplaceItem(bool okayToAdd, const String& name, uint32_t index, uint32_t typeCode, const void* item);
  Status ReplaceFieldItem(Brawn_message_imp::MessageField& field, uint32_t index, const void* item, uint32_t numBytes);
  const void* FindItemStorage(const String& name, uint32_t typeCode, uint32_t index) const;
  template <typename T>
  Status FindItem(const String& name, uint32_t typeCode, uint32_t index, T& retValue) const
  {
    const void* item = FindItemStorage(name, typeCode, index);
    if (item == nullptr) {
      return STATUS_FAILED;
    }
    retValue = *static_cast<const T*>(item);
    return STATUS_OK;
  }
  // Stores a copy of the old name's field (sharing its array) under the new name, and gives
  // it; none given when the names are one within this message, or on failure.
  Status StoreFieldCopy(const String& oldName, Message& destination, const String& newName,
                        Brawn_message_imp::MessageField** retStored) const;
  Status UnflattenAux(const uint8_t* buffer, uint32_t numBytes);

  MessageFieldTable _entries;
};

// Items that are messages: per item its flattened size and bytes, no count before them.
class MessageDataArray : public FlatCountableRefDataArray<Ref<Message>, TYPE_CODE_MESSAGE>
{
public:
  bool HasCountPrefix() const override { return false; }
  Status Unflatten(const uint8_t* buffer, uint32_t numBytes) override;
  Ref<AbstractDataArray> Clone() const override { return DataArrayDetail::CloneArray(*this); }
};

// A pooled message goes back to its pool as a copy of the empty message.
template <>
struct PooledObjectReset<Message>
{
  static void Reset(Message& message);
};

typedef ObjectPool<Message, 4096> MessagePool;

// The process-wide pool, and the empty message every pooled message is reset from; both
// exist before the first message is handed out and are never destroyed.
MessagePool& GetMessagePool();
const Message& GetEmptyMessage();
// A reference to the empty message that does not count.
const ConstRef<Message>& GetEmptyMessageRef();

// An empty message with the what code; null when the pool has none to give.
Ref<Message> GetMessageFromPool(uint32_t what = 0);
Ref<Message> GetMessageFromPool(MessagePool& pool, uint32_t what = 0);
// A full copy of the message.
Ref<Message> GetMessageFromPool(const Message& copyMe);
Ref<Message> GetMessageFromPool(MessagePool& pool, const Message& copyMe);
// A message unflattened from the bytes; null (the message back in the pool) when they are bad.
Ref<Message> GetMessageFromPool(const uint8_t* flatBytes, uint32_t numBytes);
Ref<Message> GetMessageFromPool(MessagePool& pool, const uint8_t* flatBytes, uint32_t numBytes);
// The same what code and fields, the array fields sharing the source's arrays.
Ref<Message> GetLightweightCopyOfMessageFromPool(const Message& source);
Ref<Message> GetLightweightCopyOfMessageFromPool(MessagePool& pool, const Message& source);

} // namespace Brawn

#endif
