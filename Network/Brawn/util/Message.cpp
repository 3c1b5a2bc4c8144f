// The message as a map of named fields: lookup, adding, finding, replacing, removing and
// renaming, and the walk over field names.
#include "Network/Brawn/util/Message.h"

#include <cstring>

namespace Brawn {

using Brawn_message_imp::AbstractDataArray;
using Brawn_message_imp::MessageField;

namespace {

// The bytes in memory of one item of the type as it passes to a field: the element size,
// or one reference for the types whose items are objects.
uint32_t ItemSizeInMemory(uint32_t typeCode)
{
  const uint32_t size = GetElementSizeForTypeCode(typeCode);
  return (size != 0) ? size : static_cast<uint32_t>(sizeof(Ref<RefCountable>));
}

bool IsPlainOrStringTypeCode(uint32_t typeCode)
{
  return MessageField::GetValueKindForTypeCode(typeCode) != MessageField::KIND_REF;
}

Status AddToField(MessageField& field, const void* item, uint32_t numBytes, bool prepend)
{
  AbstractDataArray* array = field.GetArray();
  if (array != nullptr) {
    return prepend ? array->PrependDataItem(item, numBytes) : array->AddDataItem(item, numBytes);
  }
  return prepend ? field.SinglePrependDataItem(item, numBytes) : field.SingleAddDataItem(item, numBytes);
}

// Whether a replacement that may add appends instead: no field, an empty one, or an index
// at or past the end.
bool AppendsInstead(const MessageField* field, uint32_t index)
{
  return field == nullptr || field->IsEmpty() || index >= field->GetNumItems();
}

// The item at the index as a reference (null for a plain item); false when there is none.
bool ReferenceItem(const MessageField* field, uint32_t index, Ref<RefCountable>& item)
{
  if (field == nullptr || index >= field->GetNumItems()) {
    return false;
  }
  item = field->GetItemAtAsRefCountableRef(index);
  return true;
}

// Points the reference at the item's object when it is a T; else leaves it null and fails.
template <typename T>
Status SetToObjectOf(const Ref<RefCountable>& item, Ref<T>& retValue)
{
  T* object = dynamic_cast<T*>(item.GetItemPointer());
  if (object == nullptr) {
    retValue.Reset();
    return STATUS_FAILED;
  }
  retValue.SetReference(object, item.IsRefCounting());
  return STATUS_OK;
}

// A text read from a raw block up to its first NUL, never past the block's end.
String TextFromBlock(const void* data, uint32_t numBytes)
{
  String text;
  if (data != nullptr && numBytes > 0) {
    (void)text.SetCstr(static_cast<const char*>(data), numBytes);
  }
  return text;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Field-name iteration

MessageFieldNameIterator::MessageFieldNameIterator(const Message& message, uint32_t wantedTypeCode, uint32_t flags)
  : _typeCode(wantedTypeCode), _iter(message._entries, flags)
{
  SkipNonMatchingFieldNames();
}

void MessageFieldNameIterator::Advance()
{
  _iter.Advance();
  SkipNonMatchingFieldNames();
}

void MessageFieldNameIterator::SkipNonMatchingFieldNames()
{
  if (_typeCode == TYPE_CODE_ANY) {
    return;
  }
  while (_iter.HasCurrent() && _iter.GetValue().TypeCode() != _typeCode) {
    _iter.Advance();
  }
}

// ---------------------------------------------------------------------------------------
// Lookup and information

MessageField* Message::GetMessageField(const String& name, uint32_t typeCode)
{
  MessageField* field = _entries.Find(name);
  return (field != nullptr && (typeCode == TYPE_CODE_ANY || field->TypeCode() == typeCode)) ? field : nullptr;
}

const MessageField* Message::GetMessageField(const String& name, uint32_t typeCode) const
{
  return const_cast<Message*>(this)->GetMessageField(name, typeCode);
}

const MessageField* Message::GetMessageFieldAndTypeCode(const String& name, uint32_t index, uint32_t* retTypeCode) const
{
  const MessageField* field = _entries.Find(name);
  if (AppendsInstead(field, index)) {
    return nullptr;
  }
  if (retTypeCode != nullptr) {
    *retTypeCode = field->TypeCode();
  }
  return field;
}

MessageField* Message::GetOrCreateMessageField(const String& name, uint32_t typeCode)
{
  MessageField* field = _entries.Find(name);
  if (field != nullptr) {
    return (typeCode == TYPE_CODE_ANY || field->TypeCode() == typeCode) ? field : nullptr;
  }
  return _entries.Put(name, MessageField(typeCode));
}

Status Message::GetInfo(const String& name, uint32_t* optRetTypeCode, uint32_t* optRetCount, bool* optRetFixedSize) const
{
  const MessageField* field = _entries.Find(name);
  if (field == nullptr) {
    return STATUS_FAILED;
  }
  if (optRetTypeCode != nullptr) {
    *optRetTypeCode = field->TypeCode();
  }
  if (optRetCount != nullptr) {
    *optRetCount = field->GetNumItems();
  }
  if (optRetFixedSize != nullptr) {
    const AbstractDataArray* array = field->GetArray();
    *optRetFixedSize = (array != nullptr) ? array->ElementsAreFixedSize() : field->SingleElementsAreFixedSize();
  }
  return STATUS_OK;
}

uint32_t Message::GetNumNames(uint32_t typeCode) const
{
  if (typeCode == TYPE_CODE_ANY) {
    return _entries.GetNumItems();
  }
  uint32_t count = 0;
  for (MessageFieldTable::IteratorType it(_entries, ITERATE_UNREGISTERED); it.HasCurrent(); it.Advance()) {
    if (it.GetValue().TypeCode() == typeCode) {
      ++count;
    }
  }
  return count;
}

uint32_t Message::GetNumValuesInName(const String& name, uint32_t typeCode) const
{
  const MessageField* field = GetMessageField(name, typeCode);
  return (field != nullptr) ? field->GetNumItems() : 0;
}

uint32_t Message::GetFieldTypeForName(const String& name, uint32_t defaultTypeCode) const
{
  const MessageField* field = _entries.Find(name);
  return (field != nullptr) ? field->TypeCode() : defaultTypeCode;
}

uint32_t Message::GetElementSize(uint32_t typeCode)
{
  return GetElementSizeForTypeCode(typeCode);
}

void* Message::GetPointerToNormalizedFieldData(const String& name, uint32_t* optRetNumItems, uint32_t typeCode)
{
  MessageField* field = GetMessageField(name, typeCode);
  if (field == nullptr || field->IsEmpty()) {
    return nullptr;
  }
  AbstractDataArray* array = field->GetArray();
  if (array != nullptr) {
    array->Normalize();
  }
  const void* first = nullptr;
  if (field->FindDataItem(0, &first).IsError()) {
    return nullptr;
  }
  if (optRetNumItems != nullptr) {
    *optRetNumItems = field->GetNumItems();
  }
  return const_cast<void*>(first);
}

// ---------------------------------------------------------------------------------------
// Adding

Status Message::AddItem(const String& name, uint32_t typeCode, const void* item, bool prepend)
{
  MessageField* field = GetOrCreateMessageField(name, typeCode);
  if (field == nullptr) {
    return STATUS_FAILED;
  }
  return AddToField(*field, item, ItemSizeInMemory(typeCode), prepend);
}

Status Message::AddRefItem(const String& name, uint32_t typeCode, const Ref<RefCountable>& item, bool prepend)
{
  if (!item) {
    return STATUS_FAILED;
  }
  return AddItem(name, typeCode, &item, prepend);
}

Status Message::AddMessage(const String& name, const Ref<Message>& message)
{
  return message ? AddItem(name, TYPE_CODE_MESSAGE, &message, false) : STATUS_FAILED;
}

Status Message::PrependMessage(const String& name, const Ref<Message>& message)
{
  return message ? AddItem(name, TYPE_CODE_MESSAGE, &message, true) : STATUS_FAILED;
}

Status Message::AddFlatItem(const String& name, const Ref<FlatCountable>& object, bool prepend)
{
  if (!object) {
    return STATUS_FAILED;
  }
  const uint32_t typeCode = object->TypeCode();
  switch (typeCode) {
  case TYPE_CODE_STRING:
  case TYPE_CODE_POINT:
  case TYPE_CODE_RECT:
    return STATUS_FAILED; // never stored as objects
  case TYPE_CODE_MESSAGE: {
    Message* message = dynamic_cast<Message*>(object.GetItemPointer());
    if (message == nullptr) {
      return STATUS_FAILED;
    }
    const Ref<Message> ref(message, object.IsRefCounting());
    return prepend ? PrependMessage(name, ref) : AddMessage(name, ref);
  }
  default:
    return AddFlatAux(name, object, typeCode, prepend);
  }
}

Status Message::AddFlatAux(const String& name, const Ref<FlatCountable>& object, uint32_t typeCode, bool prepend)
{
  if (!object) {
    return STATUS_FAILED;
  }
  // A plain field's storage cannot hold a reference, and a message field holds messages only.
  if (IsPlainOrStringTypeCode(typeCode)
      || (typeCode == TYPE_CODE_MESSAGE && dynamic_cast<const Message*>(object.GetItemPointer()) == nullptr)) {
    return STATUS_FAILED;
  }
  return AddItem(name, typeCode, &object, prepend);
}

Status Message::AddDataAux(const String& name, const void* data, uint32_t numBytes, uint32_t typeCode, bool prepend)
{
  if (numBytes == 0) {
    return STATUS_FAILED;
  }
  // Items for an existing field of any type are items of that field's type.
  if (typeCode == TYPE_CODE_ANY) {
    const MessageField* existing = GetMessageField(name, TYPE_CODE_ANY);
    if (existing != nullptr) {
      typeCode = existing->TypeCode();
    }
  }
  if (typeCode == TYPE_CODE_STRING) {
    const String text = TextFromBlock(data, numBytes);
    return AddItem(name, TYPE_CODE_STRING, &text, prepend);
  }
  const uint32_t elementSize = GetElementSizeForTypeCode(typeCode);
  const uint32_t n = (elementSize != 0) ? elementSize : numBytes;
  if (numBytes % n != 0) {
    return STATUS_FAILED;
  }
  MessageField* field = GetOrCreateMessageField(name, typeCode);
  if (field == nullptr) {
    return STATUS_FAILED;
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  const uint32_t count = numBytes / n;
  for (uint32_t k = 0; k < count; ++k) {
    const uint8_t* source = (bytes != nullptr) ? bytes + static_cast<size_t>(k) * n : nullptr;
    Status added;
    if (elementSize != 0) {
      added = AddToField(*field, source, n, prepend);
    } else {
      const Ref<FlatCountable> buffer(GetByteBufferFromPool(n, source));
      if (!buffer) {
        return STATUS_FAILED;
      }
      added = AddToField(*field, &buffer, sizeof(buffer), prepend);
    }
    if (added.IsError()) {
      return STATUS_FAILED;
    }
  }
  return STATUS_OK;
}

// ---------------------------------------------------------------------------------------
// Finding

const void* Message::FindItemStorage(const String& name, uint32_t typeCode, uint32_t index) const
{
  const MessageField* field = GetMessageField(name, typeCode);
  const void* item = nullptr;
  return (field != nullptr && field->FindDataItem(index, &item).IsOK()) ? item : nullptr;
}

Status Message::FindString(const String& name, uint32_t index, const char*& retValue) const
{
  const void* item = FindItemStorage(name, TYPE_CODE_STRING, index);
  if (item == nullptr) {
    return STATUS_FAILED;
  }
  retValue = static_cast<const String*>(item)->Cstr();
  return STATUS_OK;
}

Status Message::FindString(const String& name, uint32_t index, const String** retValue) const
{
  const void* item = FindItemStorage(name, TYPE_CODE_STRING, index);
  if (item == nullptr) {
    return STATUS_FAILED;
  }
  *retValue = static_cast<const String*>(item);
  return STATUS_OK;
}

Status Message::FindString(const String& name, uint32_t index, String& retValue) const
{
  return FindItem(name, TYPE_CODE_STRING, index, retValue);
}

Status Message::FindPoint(const String& name, uint32_t index, Point& retValue) const
{
  return FindItem(name, TYPE_CODE_POINT, index, retValue);
}

Status Message::FindRect(const String& name, uint32_t index, Rect& retValue) const
{
  return FindItem(name, TYPE_CODE_RECT, index, retValue);
}

Status Message::FindTag(const String& name, uint32_t index, Ref<RefCountable>& retValue) const
{
  Ref<RefCountable> item;
  if (!ReferenceItem(GetMessageField(name, TYPE_CODE_TAG), index, item)) {
    return STATUS_FAILED;
  }
  retValue = item;
  return STATUS_OK;
}

Status Message::FindMessage(const String& name, uint32_t index, Ref<Message>& retValue) const
{
  Ref<RefCountable> item;
  if (!ReferenceItem(GetMessageField(name, TYPE_CODE_MESSAGE), index, item) || !item) {
    return STATUS_FAILED;
  }
  return SetToObjectOf(item, retValue);
}

Status Message::FindMessage(const String& name, uint32_t index, Message& retValue) const
{
  Ref<Message> found;
  if (FindMessage(name, index, found).IsError()) {
    return STATUS_FAILED;
  }
  retValue = *found;
  return STATUS_OK;
}

Status Message::FindFlat(const String& name, uint32_t index, Ref<FlatCountable>& retValue) const
{
  Ref<RefCountable> item;
  if (!ReferenceItem(GetMessageField(name, TYPE_CODE_ANY), index, item)) {
    return STATUS_FAILED;
  }
  return SetToObjectOf(item, retValue);
}

Status Message::FindDataItemAux(const String& name, uint32_t index, uint32_t typeCode, void* setValue,
                                uint32_t numBytes) const
{
  const MessageField* field = GetMessageField(name, typeCode);
  // Never more bytes than one item of the field's type holds in memory.
  if (field == nullptr || setValue == nullptr || numBytes > ItemSizeInMemory(field->TypeCode())) {
    return STATUS_FAILED;
  }
  const void* item = nullptr;
  if (field->FindDataItem(index, &item).IsError()) {
    return STATUS_FAILED;
  }
  std::memcpy(setValue, item, numBytes);
  return STATUS_OK;
}

Status Message::FindData(const String& name, uint32_t typeCode, uint32_t index, const void** data,
                         uint32_t* optRetNumBytes) const
{
  const MessageField* field = GetMessageField(name, typeCode);
  if (field == nullptr || data == nullptr) {
    return STATUS_FAILED;
  }
  const void* item = nullptr;
  if (field->FindDataItem(index, &item).IsError()) {
    return STATUS_FAILED;
  }
  *data = item;
  uint32_t numBytes = 0;
  switch (typeCode) {
  case TYPE_CODE_STRING: {
    const auto* text = static_cast<const String*>(item);
    *data = text->Cstr();
    numBytes = text->Length() + 1;
    break;
  }
  case TYPE_CODE_ANY:
    if (field->TypeCode() == TYPE_CODE_ANY) {
      return STATUS_FAILED;
    }
    return FindData(name, field->TypeCode(), index, data, optRetNumBytes);
  default: {
    const uint32_t elementSize = GetElementSizeForTypeCode(typeCode);
    if (elementSize != 0) {
      numBytes = elementSize;
      break;
    }
    const auto* buffer = dynamic_cast<const ByteBuffer*>(field->GetItemAtAsRefCountableRef(index).GetItemPointer());
    if (buffer == nullptr || buffer->GetBuffer() == nullptr) {
      return STATUS_FAILED;
    }
    *data = buffer->GetBuffer();
    numBytes = buffer->GetNumBytes();
    break;
  }
  }
  if (optRetNumBytes != nullptr) {
    *optRetNumBytes = numBytes;
  }
  return STATUS_OK;
}

Status Message::FindDataPointer(const String& name, uint32_t typeCode, uint32_t index, void** data,
                                uint32_t* optRetNumBytes) const
{
  const void* found = nullptr;
  if (data == nullptr || FindData(name, typeCode, index, &found, optRetNumBytes).IsError()) {
    return STATUS_FAILED;
  }
  *data = const_cast<void*>(found);
  return STATUS_OK;
}

const void* Message::FindFlatAux(const MessageField* field, uint32_t index, uint32_t& retNumBytes,
                                 const FlatCountable** optRetObject)
{
  if (optRetObject != nullptr) {
    *optRetObject = nullptr;
  }
  if (AppendsInstead(field, index)) {
    return nullptr;
  }
  const Ref<RefCountable> item = field->GetItemAtAsRefCountableRef(index);
  if (const auto* buffer = dynamic_cast<const ByteBuffer*>(item.GetItemPointer())) {
    retNumBytes = buffer->GetNumBytes();
    return buffer->GetBuffer();
  }
  if (const auto* flat = dynamic_cast<const FlatCountable*>(item.GetItemPointer())) {
    if (optRetObject != nullptr) {
      *optRetObject = flat;
    }
    return nullptr;
  }
  const void* storage = nullptr;
  if (field->FindDataItem(index, &storage).IsOK()) {
    const AbstractDataArray* array = field->GetArray();
    retNumBytes = (array != nullptr) ? array->GetItemSize(index) : field->SingleGetItemSize(index);
  }
  return storage;
}

// ---------------------------------------------------------------------------------------
// Replacing

Status Message::ReplaceFieldItem(MessageField& field, uint32_t index, const void* item, uint32_t numBytes)
{
  AbstractDataArray* array = field.GetArray();
  if (array != nullptr) {
    return array->ReplaceDataItem(index, item, numBytes);
  }
  // The single item is read as the field's type: only a whole item of it will do.
  if (item == nullptr || numBytes != ItemSizeInMemory(field.TypeCode())) {
    return STATUS_FAILED;
  }
  return field.SingleReplaceDataItem(index, item, numBytes);
}

Status Message::ReplaceItem(bool okayToAdd, const String& name, uint32_t index, uint32_t typeCode, const void* item)
{
  MessageField* field = GetMessageField(name, typeCode);
  if (okayToAdd) {
    if (AppendsInstead(field, index)) {
      return AddItem(name, typeCode, item, false);
    }
  } else if (field == nullptr) {
    return STATUS_FAILED;
  }
  return ReplaceFieldItem(*field, index, item, ItemSizeInMemory(typeCode));
}

Status Message::ReplaceTag(bool okayToAdd, const String& name, uint32_t index, const Ref<RefCountable>& tag)
{
  return tag ? ReplaceItem(okayToAdd, name, index, TYPE_CODE_TAG, &tag) : STATUS_FAILED;
}

Status Message::ReplaceMessage(bool okayToAdd, const String& name, uint32_t index, const Ref<Message>& message)
{
  return message ? ReplaceItem(okayToAdd, name, index, TYPE_CODE_MESSAGE, &message) : STATUS_FAILED;
}

Status Message::ReplaceFlat(bool okayToAdd, const String& name, uint32_t index, const Ref<FlatCountable>& object)
{
  if (!object) {
    return STATUS_FAILED;
  }
  const uint32_t typeCode = object->TypeCode();
  MessageField* field = GetMessageField(name, typeCode);
  if (okayToAdd) {
    if (AppendsInstead(field, index)) {
      return AddFlat(name, object);
    }
  } else if (field == nullptr) {
    return STATUS_FAILED;
  }
  if (IsPlainOrStringTypeCode(typeCode)) {
    return STATUS_FAILED;
  }
  if (typeCode == TYPE_CODE_MESSAGE) {
    Message* message = dynamic_cast<Message*>(object.GetItemPointer());
    return (message != nullptr) ? ReplaceMessage(okayToAdd, name, index, Ref<Message>(message, object.IsRefCounting()))
                                : STATUS_FAILED;
  }
  return field->ReplaceFlatCountableDataItem(index, object);
}

Status Message::ReplaceFlatAux(bool okayToAdd, const String& name, uint32_t index, const Ref<ByteBuffer>& buffer,
                               uint32_t typeCode)
{
  Ref<FlatCountable> object(buffer);
  if (!object) {
    return STATUS_FAILED;
  }
  // An append stores the buffer itself, never the bytes of the reference.
  const MessageField* field = GetMessageField(name, typeCode);
  if (okayToAdd && (AppendsInstead(field, index))) {
    return AddFlatAux(name, object, typeCode, false);
  }
  if (field != nullptr && (IsPlainOrStringTypeCode(field->TypeCode()) || field->TypeCode() == TYPE_CODE_MESSAGE)) {
    return STATUS_FAILED;
  }
  return ReplaceDataAux(okayToAdd, name, index, &object, sizeof(object), typeCode);
}

Status Message::ReplaceDataAux(bool okayToAdd, const String& name, uint32_t index, void* data, uint32_t numBytes,
                               uint32_t typeCode)
{
  MessageField* field = GetMessageField(name, typeCode);
  if (okayToAdd) {
    if (AppendsInstead(field, index)) {
      return AddDataAux(name, data, numBytes, typeCode, false);
    }
  } else if (field == nullptr) {
    return STATUS_FAILED;
  }
  return ReplaceFieldItem(*field, index, data, numBytes);
}

Status Message::ReplaceData(bool okayToAdd, const String& name, uint32_t typeCode, uint32_t index, const void* data,
                            uint32_t numBytes)
{
  if (typeCode == TYPE_CODE_STRING) {
    return ReplaceString(okayToAdd, name, index, TextFromBlock(data, numBytes));
  }
  MessageField* field = GetMessageField(name, typeCode);
  if (okayToAdd) {
    if (AppendsInstead(field, index)) {
      return AddDataAux(name, data, numBytes, typeCode, false);
    }
  } else if (field == nullptr) {
    return STATUS_FAILED;
  }
  // Items are cut to the size of the field's own type when any type was asked for.
  const uint32_t itemTypeCode = (typeCode == TYPE_CODE_ANY) ? field->TypeCode() : typeCode;
  const uint32_t elementSize = GetElementSizeForTypeCode(itemTypeCode);
  const uint32_t n = (elementSize != 0) ? elementSize : numBytes;
  if (n == 0 || numBytes % n != 0 || data == nullptr) {
    return STATUS_FAILED;
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  const uint32_t count = numBytes / n;
  for (uint32_t k = 0; k < count; ++k) {
    const uint8_t* source = bytes + static_cast<size_t>(k) * n;
    Status replaced;
    if (elementSize != 0) {
      replaced = ReplaceFieldItem(*field, index + k, source, n);
    } else {
      const Ref<FlatCountable> buffer(GetByteBufferFromPool(n, source));
      if (!buffer) {
        return STATUS_FAILED;
      }
      replaced = ReplaceFieldItem(*field, index + k, &buffer, sizeof(buffer));
    }
    if (replaced.IsError()) {
      return STATUS_FAILED;
    }
  }
  return STATUS_OK;
}

// ---------------------------------------------------------------------------------------
// Removing and renaming

Status Message::RemoveData(const String& name, uint32_t index)
{
  MessageField* field = _entries.Find(name);
  if (field == nullptr) {
    return STATUS_FAILED;
  }
  AbstractDataArray* array = field->GetArray();
  const Status removed = (array != nullptr) ? array->RemoveDataItem(index) : field->SingleRemoveDataItem(index);
  if (field->GetNumItems() == 0) {
    return _entries.Remove(name);
  }
  return removed;
}

Status Message::Rename(const String& oldName, const String& newName)
{
  if (&oldName == &newName || oldName == newName) {
    return STATUS_OK;
  }
  // Either name may be a key of this very table.
  const String newKey(newName);
  MessageField field;
  if (_entries.Remove(oldName, &field).IsError()) {
    return STATUS_FAILED;
  }
  return (_entries.Put(newKey, field) != nullptr) ? STATUS_OK : STATUS_FAILED;
}

} // namespace Brawn
