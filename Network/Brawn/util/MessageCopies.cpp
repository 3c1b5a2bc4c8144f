// Whole messages: the process-wide pool and empty message, full and lightweight copies,
// copying, sharing and moving single fields, making shared storage private, and comparing
// messages and fields.
#include "Network/Brawn/util/Message.h"

#include <new>

namespace Brawn {

using Brawn_message_imp::AbstractDataArray;
using Brawn_message_imp::MessageField;

// ---------------------------------------------------------------------------------------
// Pool and the empty message

const Message& GetEmptyMessage()
{
  // Never destroyed: a pooled message let go by a static destructor at exit is still reset
  // from it.
  alignas(Message) static unsigned char storage[sizeof(Message)];
  // The initialiser of a function-local static runs once, on the first call, even when several
  // threads arrive together. Only the pointer is static, so no destructor is registered for the
  // object in the buffer.
  static const Message* const empty = new (storage) Message();
  return *empty;
}

const ConstRef<Message>& GetEmptyMessageRef()
{
  alignas(ConstRef<Message>) static unsigned char storage[sizeof(ConstRef<Message>)];
  // The wrapped address stays valid for the life of the process because the message behind it is
  // never destroyed.
  static const ConstRef<Message>* const ref = new (storage) ConstRef<Message>(&GetEmptyMessage(), false);
  return *ref;
}

void PooledObjectReset<Message>::Reset(Message& message)
{
  // Full assignment drops the old fields and puts the what code back to 0, so the next user of the
  // object finds nothing left over.
  message = GetEmptyMessage();
}

MessagePool& GetMessagePool()
{
  // The empty message first, so that it exists before the pool hands out a message.
  (void)GetEmptyMessage();
  return GetProcessWideObjectPool<Message>();
}

Ref<Message> GetMessageFromPool(uint32_t what)
{
  return GetMessageFromPool(GetMessagePool(), what);
}

Ref<Message> GetMessageFromPool(MessagePool& pool, uint32_t what)
{
  (void)GetEmptyMessage();
  Ref<Message> message(pool.ObtainObject());
  if (message) {
    message->what = what;
  }
  return message;
}

Ref<Message> GetMessageFromPool(const Message& copyMe)
{
  return GetMessageFromPool(GetMessagePool(), copyMe);
}

Ref<Message> GetMessageFromPool(MessagePool& pool, const Message& copyMe)
{
  Ref<Message> message = GetMessageFromPool(pool, 0);
  if (message) {
    *message = copyMe;
  }
  return message;
}

Ref<Message> GetMessageFromPool(const uint8_t* flatBytes, uint32_t numBytes)
{
  return GetMessageFromPool(GetMessagePool(), flatBytes, numBytes);
}

Ref<Message> GetMessageFromPool(MessagePool& pool, const uint8_t* flatBytes, uint32_t numBytes)
{
  Ref<Message> message = GetMessageFromPool(pool, 0);
  // A failed read can leave some fields in place. Dropping the reference keeps a half-read message
  // from reaching the caller.
  if (message && message->Unflatten(flatBytes, numBytes).IsError()) {
    message.Reset();
  }
  return message;
}

Ref<Message> GetLightweightCopyOfMessageFromPool(const Message& source)
{
  return GetLightweightCopyOfMessageFromPool(GetMessagePool(), source);
}

Ref<Message> GetLightweightCopyOfMessageFromPool(MessagePool& pool, const Message& source)
{
  Ref<Message> message = GetMessageFromPool(pool, source.what);
  if (message) {
    // Unlike operator=, no pass over the fields follows to make them private; that is what leaves
    // the arrays shared.
    message->_entries.CopyFrom(source._entries);
    // The counts tell whether the table copy was complete: if the source has 5 fields and only 3
    // arrived, the caller gets null and not a partial message.
    if (message->_entries.GetNumItems() != source._entries.GetNumItems()) {
      message.Reset();
    }
  }
  return message;
}

// ---------------------------------------------------------------------------------------
// Copies

Message::Message(const Message& rhs) : FlatCountable(), Cloneable()
{
  *this = rhs;
}

Message::~Message() = default;

Message& Message::operator=(const Message& rhs)
{
  if (this == &rhs) {
    return *this;
  }
  // The source may be held only by a field of this message, which the copy lets go.
  ConstRef<Message> keepSource;
  // A source with a count of 0, such as one on the stack, has no counted owner. Taking and
  // dropping a reference would bring its count back to 0 and dispose of an object that still
  // belongs to its scope.
  if (rhs.GetRefCount() > 0) {
    keepSource.SetReference(&rhs);
  }
  _entries.CopyFrom(rhs._entries);
  // Reads the source after the old fields are gone, so the source must still be alive here.
  what = rhs.what;
  // The table copy leaves arrays and objects shared with the source; this pass separates them. It
  // changes values in place and adds or removes no entry while the iterator is running.
  for (MessageFieldTable::IteratorType it(_entries, ITERATE_UNREGISTERED); it.HasCurrent(); it.Advance()) {
    (void)it.GetValue().EnsurePrivate();
  }
  return *this;
}

Message* Message::Clone() const
{
  return new (std::nothrow) Message(*this);
}

Status Message::CopyFromImplementation(const Flattenable& source)
{
  const auto* message = dynamic_cast<const Message*>(&source);
  if (message == nullptr) {
    return Flattenable::CopyFromImplementation(source);
  }
  *this = *message;
  return STATUS_OK;
}

// Only the what codes and the tables change hands. Each object keeps its own reference count, so
// existing references stay valid and simply see the other contents.
void Message::SwapContents(Message& other)
{
  if (&other == this) {
    return;
  }
  const uint32_t w = what;
  what = other.what;
  other.what = w;
  _entries.SwapContents(other._entries, true);
}

Status Message::EnsureFieldIsPrivate(const String& name)
{
  MessageField* field = GetMessageField(name, TYPE_CODE_ANY);
  return (field != nullptr) ? field->EnsurePrivate() : STATUS_FAILED;
}

Status Message::StoreFieldCopy(const String& oldName, Message& destination, const String& newName,
                               MessageField** retStored) const
{
  *retStored = nullptr;
  // Comparing addresses first saves a text comparison. The name is not looked up before this
  // return, so the result is OK even when no such field exists.
  if (&destination == this && (&oldName == &newName || oldName == newName)) {
    return STATUS_OK; // nothing to do
  }
  const MessageField* field = GetMessageField(oldName, TYPE_CODE_ANY);
  if (field == nullptr) {
    return STATUS_FAILED;
  }
  // The table copies a key or a field of its own storage before it grows.
  *retStored = destination._entries.Put(newName, *field);
  return (*retStored != nullptr) ? STATUS_OK : STATUS_FAILED;
}

Status Message::CopyName(const String& oldName, Message& destination, const String& newName) const
{
  MessageField* stored = nullptr;
  const Status status = StoreFieldCopy(oldName, destination, newName, &stored);
  // A null pointer means either nothing to do or a failure, and the status tells which. If making
  // the copy private fails, the new field stays in the destination, still sharing, and the failure
  // is returned.
  return (stored != nullptr) ? stored->EnsurePrivate() : status;
}

Status Message::ShareName(const String& oldName, Message& destination, const String& newName) const
{
  MessageField* stored = nullptr;
  const Status status = StoreFieldCopy(oldName, destination, newName, &stored);
  // Only arrays are shared. A field with a single message gets its own copy of that message, while
  // a field whose messages are in an array keeps the same array.
  return (stored != nullptr && !stored->HasArray()) ? stored->EnsurePrivate() : status;
}

Status Message::MoveName(const String& oldName, Message& destination, const String& newName)
{
  if (&destination == this && (&oldName == &newName || oldName == newName)) {
    return STATUS_OK;
  }
  // The old name may be a key of the table the store rebuilds.
  const String oldKey(oldName);
  MessageField* stored = nullptr;
  const Status status = StoreFieldCopy(oldKey, destination, newName, &stored);
  // Removal comes last, so a failed store leaves the old field where it was.
  return (stored != nullptr) ? _entries.Remove(oldKey) : status;
}

// ---------------------------------------------------------------------------------------
// Comparison

bool Message::operator==(const Message& rhs) const
{
  // Names are unique within a table, so equal counts plus a one-way subset test prove equality:
  // {a, b} against {a, c} fails on b. Field order plays no part. The address test also makes a
  // message holding a NaN equal to itself.
  return this == &rhs
      || (what == rhs.what && GetNumNames() == rhs.GetNumNames() && FieldsAreSubsetOf(rhs, true));
}

// Without compareContents, only names, type codes and item counts have to agree. A message with no
// fields is a subset of every message.
bool Message::FieldsAreSubsetOf(const Message& other, bool compareContents) const
{
  for (MessageFieldTable::IteratorType it(_entries, ITERATE_UNREGISTERED); it.HasCurrent(); it.Advance()) {
    const MessageField* theirs = other.GetMessageField(it.GetKey(), TYPE_CODE_ANY);
    if (theirs == nullptr || !it.GetValue().IsEqualTo(*theirs, compareContents)) {
      return false;
    }
  }
  return true;
}

namespace DataArrayDetail {

// Two null references are equal, and a null never equals a message. Otherwise the whole messages
// are compared, which recurses through nested ones.
bool ItemsAreEqual(const Ref<Message>& a, const Ref<Message>& b)
{
  const Message* x = a.GetItemPointer();
  const Message* y = b.GetItemPointer();
  return (x == nullptr || y == nullptr) ? x == y : *x == *y;
}

} // namespace DataArrayDetail

namespace Brawn_message_imp {

namespace {

// Both pointers must address a T; the caller picks T from the type code.
template <typename T>
bool SameValue(const void* a, const void* b)
{
  return *static_cast<const T*>(a) == *static_cast<const T*>(b);
}

// Item 0 of two fields of one type code, by the rules for single items; with
// buffersByContents two byte buffers also match when their bytes do.
bool FirstItemsAreEqual(const MessageField& a, const MessageField& b, bool buffersByContents)
{
  const uint32_t typeCode = a.TypeCode();
  if (MessageField::GetValueKindForTypeCode(typeCode) != MessageField::KIND_REF) {
    const void* x = nullptr;
    const void* y = nullptr;
    if (a.FindDataItem(0, &x).IsError() || b.FindDataItem(0, &y).IsError()) {
      return false;
    }
    switch (typeCode) {
    case TYPE_CODE_BOOL:
      return SameValue<bool>(x, y);
    case TYPE_CODE_INT8:
      return SameValue<int8_t>(x, y);
    case TYPE_CODE_INT16:
      return SameValue<int16_t>(x, y);
    case TYPE_CODE_INT32:
      return SameValue<int32_t>(x, y);
    case TYPE_CODE_INT64:
      return SameValue<int64_t>(x, y);
    case TYPE_CODE_FLOAT:
      return SameValue<float>(x, y);
    case TYPE_CODE_DOUBLE:
      return SameValue<double>(x, y);
    case TYPE_CODE_POINTER:
      return SameValue<void*>(x, y);
    case TYPE_CODE_POINT:
      return SameValue<Point>(x, y);
    case TYPE_CODE_RECT:
      return SameValue<Rect>(x, y);
    // Whatever non-reference code has no case above is read as a String, so a new plain type needs
    // its own case here.
    default:
      return SameValue<String>(x, y);
    }
  }
  const Ref<RefCountable> x = a.GetItemAtAsRefCountableRef(0);
  const Ref<RefCountable> y = b.GetItemAtAsRefCountableRef(0);
  if (typeCode == TYPE_CODE_MESSAGE) {
    // Non-counting references are enough, since x and y hold the objects until the call returns.
    return DataArrayDetail::ItemsAreEqual(Ref<Message>(dynamic_cast<Message*>(x.GetItemPointer()), false),
                                          Ref<Message>(dynamic_cast<Message*>(y.GetItemPointer()), false));
  }
  // Also covers two null references.
  if (x.GetItemPointer() == y.GetItemPointer()) {
    return true;
  }
  if (!buffersByContents) {
    return false;
  }
  const auto* bx = dynamic_cast<const ByteBuffer*>(x.GetItemPointer());
  const auto* by = dynamic_cast<const ByteBuffer*>(y.GetItemPointer());
  return bx != nullptr && by != nullptr && *bx == *by;
}

} // namespace

// Cheap tests come first: type code, then item count, and only then the stored values.
bool MessageField::IsEqualTo(const MessageField& other, bool compareContents) const
{
  if (_typeCode != other._typeCode) {
    return false;
  }
  const uint32_t n = GetNumItems();
  if (n != other.GetNumItems()) {
    return false;
  }
  if (n == 0 || !compareContents) {
    return true;
  }
  const AbstractDataArray* mine = GetArray();
  const AbstractDataArray* theirs = other.GetArray();
  if (mine != nullptr && theirs != nullptr) {
    return mine->TypeCode() == theirs->TypeCode() && mine->GetNumItems() == theirs->GetNumItems()
        && mine->AreContentsEqual(theirs);
  }
  // At least one side keeps its item without an array, so both counts are 1 here. A single item
  // can thus equal an array of one. When neither side has an array, two byte buffers match only if
  // they are the same object.
  return FirstItemsAreEqual(*this, other, mine != nullptr || theirs != nullptr);
}

Status MessageField::EnsurePrivate()
{
  if (_state == STATE_ARRAY) {
    const AbstractDataArray* array = GetArray();
    // A count of 1 means this field is the only holder and can keep the array as it is.
    if (array->GetRefCount() > 1) {
      Ref<AbstractDataArray> copy = array->Clone();
      if (!copy) {
        return STATUS_FAILED;
      }
      RefSlot() = copy;
    }
    return STATUS_OK;
  }
  // Empty fields and plain single items refer to no outside object, so there is nothing to
  // separate.
  if (_state != STATE_SINGLE || _valueKind != KIND_REF) {
    return STATUS_OK;
  }
  RefCountable* object = RefSlot().GetItemPointer();
  if (object == nullptr || object->GetRefCount() <= 1) {
    return STATUS_OK;
  }
  // Message must be tested before FlatCountable, its base class; in the other order a nested
  // message would be turned into bytes. The pool copy goes through operator=, which calls this
  // method on the nested fields, so the separation reaches every level.
  if (const auto* message = dynamic_cast<const Message*>(object)) {
    Ref<Message> copy = GetMessageFromPool(*message);
    if (!copy) {
      return STATUS_FAILED;
    }
    RefSlot() = copy;
  } else if (const auto* flat = dynamic_cast<const FlatCountable*>(object)) {
    // Other flattenable objects are replaced by their flattened bytes: the field then holds a byte
    // buffer under the same type code, no longer the original object.
    Ref<ByteBuffer> copy = flat->FlattenToByteBuffer();
    if (!copy) {
      return STATUS_FAILED;
    }
    RefSlot() = copy;
  }
  // An object that is not flattenable, as a tag may be, stays shared, and this still counts as
  // success.
  return STATUS_OK;
}

} // namespace Brawn_message_imp

} // namespace Brawn
