/*
 * Keeps the items of one message field in a raw byte slot whose C++ type changes at run time, and
 * moves them to a pooled array when a second item arrives. The type code picks a value kind,
 * ChangeType destroys and constructs the slot to suit it, and SingleSetValue copies the item in.
 * Items are passed as untyped pointers, so the caller must point at the type the code implies.
 * State and value kind have to change together: the array state goes with a reference in the slot.
 * Reads go to the array when there is one, otherwise to the slot.
 */
#include "Network/Brawn/util/MessageField.h"

#include "Network/Brawn/util/ByteSwap.h"
#include "Network/Brawn/util/Message.h"
#include "Network/Brawn/util/ObjectPool.h"

#include <new>

namespace Brawn {

namespace Brawn_message_imp {

namespace {

// Objects of different types follow one another in the same bytes, so std::launder is needed to
// reach the one there now. The caller must name the type that matches _valueKind.
template <typename T>
T& As(void* slot)
{
  return *std::launder(reinterpret_cast<T*>(slot));
}

template <typename T>
const T& As(const void* slot)
{
  return *std::launder(reinterpret_cast<const T*>(slot));
}

// A null item stores T(), which is 0 for a number, false for a bool and null for a pointer.
template <typename T>
void CopyInto(void* slot, const void* item)
{
  As<T>(slot) = (item != nullptr) ? *static_cast<const T*>(item) : T();
}

// When the pool gives null the reference is empty, and callers test for that.
template <typename ArrayType>
Ref<AbstractDataArray> FromPool()
{
  return Ref<AbstractDataArray>(GetProcessWideObjectPool<ArrayType>().ObtainObject());
}

} // namespace

// The cast is valid because the array state is only set along with a reference to an
// AbstractDataArray. In another state the slot may hold any kind, so the state is tested first.
AbstractDataArray* MessageField::GetArray() const
{
  return (_state == STATE_ARRAY) ? static_cast<AbstractDataArray*>(RefSlot().GetItemPointer()) : nullptr;
}

Ref<RefCountable>& MessageField::RefSlot()
{
  return As<Ref<RefCountable>>(Slot());
}

const Ref<RefCountable>& MessageField::RefSlot() const
{
  return As<Ref<RefCountable>>(Slot());
}

String& MessageField::StringSlot()
{
  return As<String>(Slot());
}

// VisitPlainSingleItem reads the slot by type code and relies on this mapping: a code moved to
// another kind here would make it read the wrong type.
uint8_t MessageField::GetValueKindForTypeCode(uint32_t typeCode)
{
  switch (typeCode) {
  case TYPE_CODE_BOOL:
    return KIND_BOOL;
  case TYPE_CODE_DOUBLE:
    return KIND_DOUBLE;
  case TYPE_CODE_FLOAT:
    return KIND_FLOAT;
  case TYPE_CODE_INT8:
    return KIND_INT8;
  case TYPE_CODE_INT16:
    return KIND_INT16;
  case TYPE_CODE_INT32:
    return KIND_INT32;
  case TYPE_CODE_INT64:
    return KIND_INT64;
  case TYPE_CODE_POINTER:
    return KIND_POINTER;
  case TYPE_CODE_POINT:
    return KIND_POINT;
  case TYPE_CODE_RECT:
    return KIND_RECT;
  case TYPE_CODE_STRING:
    return KIND_STRING;
  default:
    return KIND_REF; // messages, tags, and flattenable objects of every other code
  }
}

void MessageField::ChangeType(uint8_t kind)
{
  // An equal kind leaves the old value alive, and SingleSetValue then assigns over it. A caller
  // that needs the old value gone goes through KIND_NONE, as Clear does.
  if (kind == _valueKind) {
    return;
  }
  // Only these two kinds are destroyed explicitly; the bytes of the others are simply reused.
  if (_valueKind == KIND_REF) {
    RefSlot().~Ref<RefCountable>();
  } else if (_valueKind == KIND_STRING) {
    StringSlot().~String();
  }
  _valueKind = kind;
  // Callers assign to the slot afterwards, and assigning to a String or a Ref needs a live object
  // on the left, so one is constructed here.
  switch (kind) {
  case KIND_POINT:
    new (Slot()) Point();
    break;
  case KIND_RECT:
    new (Slot()) Rect();
    break;
  case KIND_STRING:
    new (Slot()) String();
    break;
  case KIND_REF:
    new (Slot()) Ref<RefCountable>();
    break;
  default:
    break; // plain values are written by the caller
  }
}

void MessageField::SingleSetValue(const void* item, uint32_t /*numBytes*/)
{
  _state = STATE_SINGLE;
  // The kind is derived from _typeCode, which must therefore be right before the call.
  const uint8_t kind = GetValueKindForTypeCode(_typeCode);
  ChangeType(kind);
  switch (kind) {
  case KIND_BOOL:
    CopyInto<bool>(Slot(), item);
    break;
  case KIND_DOUBLE:
    CopyInto<double>(Slot(), item);
    break;
  case KIND_FLOAT:
    CopyInto<float>(Slot(), item);
    break;
  case KIND_INT8:
    CopyInto<int8_t>(Slot(), item);
    break;
  case KIND_INT16:
    CopyInto<int16_t>(Slot(), item);
    break;
  case KIND_INT32:
    CopyInto<int32_t>(Slot(), item);
    break;
  case KIND_INT64:
    CopyInto<int64_t>(Slot(), item);
    break;
  case KIND_POINTER:
    CopyInto<void*>(Slot(), item);
    break;
  case KIND_POINT:
    CopyInto<Point>(Slot(), item);
    break;
  case KIND_RECT:
    CopyInto<Rect>(Slot(), item);
    break;
  case KIND_STRING:
    StringSlot() = (item != nullptr) ? *static_cast<const String*>(item) : String();
    break;
  default: {
    // Every counted class of the library has RefCountable as its first base, so a
    // reference to any of them is read as a reference to RefCountable.
    if (item == nullptr) {
      RefSlot().Reset();
    } else {
      const auto* source = static_cast<const ConstRef<RefCountable>*>(item);
      // The counting mode is carried over: an uncounted reference stays uncounted, and something
      // else must keep its object alive.
      RefSlot().SetReference(const_cast<RefCountable*>(source->GetItemPointer()), source->IsRefCounting());
    }
    break;
  }
  }
}

Status MessageField::SingleAddDataItem(const void* item, uint32_t numBytes)
{
  return SingleAddOrPrepend(item, numBytes, false);
}

Status MessageField::SinglePrependDataItem(const void* item, uint32_t numBytes)
{
  return SingleAddOrPrepend(item, numBytes, true);
}

// The array is filled before the field is touched, which is why an early return can leave the
// single item in place. With A held and B given, adding yields A, B and prepending yields B, A.
Status MessageField::SingleAddOrPrepend(const void* item, uint32_t numBytes, bool prepend)
{
  if (_state == STATE_EMPTY) {
    SingleSetValue(item, numBytes);
    return STATUS_OK;
  }
  if (_state != STATE_SINGLE) {
    return STATUS_FAILED;
  }
  Ref<AbstractDataArray> array = CreateDataArray(_typeCode);
  if (!array) {
    return STATUS_FAILED;
  }
  // The inline item becomes item 0. A flattenable object's array holds references of its
  // own element type.
  Ref<FlatCountable> asFlat;
  const void* existing = Slot();
  if (_valueKind == KIND_REF && _typeCode != TYPE_CODE_TAG && _typeCode != TYPE_CODE_MESSAGE) {
    const Ref<RefCountable>& held = RefSlot();
    asFlat.SetReference(dynamic_cast<FlatCountable*>(held.GetItemPointer()), held.IsRefCounting());
    // asFlat is declared outside this block because existing points at it until the array has
    // taken the item.
    existing = &asFlat;
  }
  if (array->AddDataItem(existing, numBytes).IsError()) {
    return STATUS_FAILED;
  }
  const Status added = prepend ? array->PrependDataItem(item, numBytes) : array->AddDataItem(item, numBytes);
  if (added.IsError()) {
    return STATUS_FAILED;
  }
  // No step below reports failure. ChangeType may destroy the inline item that existing points at,
  // so the array must have taken it by now. If the slot already held a reference, ChangeType does
  // nothing and SetReference replaces the old one.
  _state = STATE_ARRAY;
  ChangeType(KIND_REF);
  RefSlot().SetReference(array.GetItemPointer());
  return STATUS_OK;
}

Status MessageField::SingleRemoveDataItem(uint32_t index)
{
  if (index != 0 || _state != STATE_SINGLE) {
    return STATUS_FAILED;
  }
  // The type code stays, so a later add stores an item of the same type.
  ChangeType(KIND_NONE);
  _state = STATE_EMPTY;
  return STATUS_OK;
}

Status MessageField::SingleFindDataItem(uint32_t index, const void** setDataLoc) const
{
  if (index != 0 || _state != STATE_SINGLE) {
    return STATUS_FAILED;
  }
  *setDataLoc = Slot();
  return STATUS_OK;
}

Status MessageField::SingleReplaceDataItem(uint32_t index, const void* item, uint32_t numBytes)
{
  if (index != 0 || _state != STATE_SINGLE) {
    return STATUS_FAILED;
  }
  // A null item is not an error here: it puts the type's default value in place of the old one.
  SingleSetValue(item, numBytes);
  return STATUS_OK;
}

// Measures the item without the count and length words that SingleFlattenedSize adds. The string
// "abc" gives 4 here, its text and closing zero, but 12 there.
uint32_t MessageField::SingleGetItemSize(uint32_t index) const
{
  if (index != 0 || _state != STATE_SINGLE) {
    return 0;
  }
  switch (_valueKind) {
  case KIND_BOOL:
  case KIND_INT8:
    return 1;
  case KIND_INT16:
    return 2;
  case KIND_INT32:
  case KIND_FLOAT:
    return 4;
  case KIND_INT64:
  case KIND_DOUBLE:
  case KIND_POINT:
    return 8;
  case KIND_POINTER:
    return sizeof(void*);
  case KIND_RECT:
    return 16;
  case KIND_STRING:
    return As<String>(Slot()).Length() + 1;
  case KIND_REF: {
    const auto* flat = dynamic_cast<const FlatCountable*>(RefSlot().GetItemPointer());
    return (flat != nullptr) ? flat->FlattenedSize() : 0;
  }
  default:
    return 0;
  }
}

// Answers from the type code, so the result is the same for an empty field.
bool MessageField::SingleElementsAreFixedSize() const
{
  switch (_typeCode) {
  case TYPE_CODE_BOOL:
  case TYPE_CODE_POINT:
  case TYPE_CODE_INT8:
  case TYPE_CODE_DOUBLE:
  case TYPE_CODE_FLOAT:
  case TYPE_CODE_INT64:
  case TYPE_CODE_INT32:
  case TYPE_CODE_POINTER:
  case TYPE_CODE_RECT:
  case TYPE_CODE_INT16:
    return true;
  default:
    return false;
  }
}

// Message::FlattenedSize and Message::Flatten both skip fields by this test. It must depend on
// nothing that changes between the two calls, or the size would not match the bytes written.
bool MessageField::SingleIsFlattenable() const
{
  return _typeCode != TYPE_CODE_POINTER && _typeCode != TYPE_CODE_TAG;
}

Ref<AbstractDataArray> MessageField::CreateDataArray(uint32_t typeCode) const
{
  switch (typeCode) {
  case TYPE_CODE_BOOL:
    return FromPool<BoolDataArray>();
  case TYPE_CODE_POINT:
    return FromPool<PointDataArray>();
  case TYPE_CODE_INT8:
    return FromPool<Int8DataArray>();
  case TYPE_CODE_STRING:
    return FromPool<StringDataArray>();
  case TYPE_CODE_DOUBLE:
    return FromPool<DoubleDataArray>();
  case TYPE_CODE_FLOAT:
    return FromPool<FloatDataArray>();
  case TYPE_CODE_INT64:
    return FromPool<Int64DataArray>();
  case TYPE_CODE_INT32:
    return FromPool<Int32DataArray>();
  case TYPE_CODE_TAG:
    return FromPool<TagDataArray>();
  case TYPE_CODE_POINTER:
    return FromPool<PointerDataArray>();
  case TYPE_CODE_RECT:
    return FromPool<RectDataArray>();
  case TYPE_CODE_INT16:
    return FromPool<Int16DataArray>();
  case TYPE_CODE_MESSAGE:
    return FromPool<MessageDataArray>();
  default: {
    // One class serves the remaining codes, so the array has to be told which one it stands for.
    // The pool may give null, hence the test before that call.
    ByteBufferDataArray* array = GetProcessWideObjectPool<ByteBufferDataArray>().ObtainObject();
    if (array != nullptr) {
      array->SetTypeCode(typeCode);
    }
    return Ref<AbstractDataArray>(array);
  }
  }
}

MessageField& MessageField::operator=(const MessageField& rhs)
{
  // Without this test a self-assignment would destroy the value it is about to copy.
  if (this == &rhs) {
    return *this;
  }
  ChangeType(KIND_NONE);
  _state = STATE_EMPTY;
  // Has to come before SingleSetValue, which chooses the slot's kind from it.
  _typeCode = rhs._typeCode;
  if (rhs._state == STATE_ARRAY) {
    ChangeType(KIND_REF);
    // Both fields now refer to one array, so a change made through either shows in the other until
    // EnsurePrivate separates them.
    RefSlot() = rhs.RefSlot();
    _state = STATE_ARRAY;
  } else if (rhs._state == STATE_SINGLE) {
    SingleSetValue(rhs.Slot(), 0);
  }
  return *this;
}

void MessageField::Clear()
{
  ChangeType(KIND_NONE);
  _state = STATE_EMPTY;
}

uint32_t MessageField::GetNumItems() const
{
  const AbstractDataArray* array = GetArray();
  return (array != nullptr) ? array->GetNumItems() : ((_state == STATE_SINGLE) ? 1u : 0u);
}

Status MessageField::FindDataItem(uint32_t index, const void** setDataLoc) const
{
  const AbstractDataArray* array = GetArray();
  return (array != nullptr) ? array->FindDataItem(index, setDataLoc) : SingleFindDataItem(index, setDataLoc);
}

namespace {

// The item of an accessor's own kind: the single item, or item index of an array of the
// class; the shared default for a field holding no such array. A single item of another
// kind, or an index past the array's end, is the caller's broken promise.
template <typename T, typename ArrayType>
const T& ItemAtAs(const MessageField& field, const void* slot, uint8_t kind, uint32_t index)
{
  if (field.GetState() == MessageField::STATE_SINGLE) {
    if (field.GetValueKind() != kind || index != 0) {
      Crash();
    }
    return As<T>(slot);
  }
  // The cast gives null for an empty field as well as for an array of another class, so both reach
  // the default.
  const auto* array = dynamic_cast<const ArrayType*>(field.GetArray());
  if (array == nullptr) {
    return GetDefaultObjectForType<T>();
  }
  if (index >= array->GetNumItems()) {
    Crash();
  }
  return array->ItemAt(index);
}

} // namespace

const String& MessageField::GetItemAtAsString(uint32_t index) const
{
  return ItemAtAs<String, StringDataArray>(*this, Slot(), KIND_STRING, index);
}

const Point& MessageField::GetItemAtAsPoint(uint32_t index) const
{
  return ItemAtAs<Point, PointDataArray>(*this, Slot(), KIND_POINT, index);
}

const Rect& MessageField::GetItemAtAsRect(uint32_t index) const
{
  return ItemAtAs<Rect, RectDataArray>(*this, Slot(), KIND_RECT, index);
}

Ref<RefCountable> MessageField::GetItemAtAsRefCountableRef(uint32_t index) const
{
  const AbstractDataArray* array = GetArray();
  if (array != nullptr) {
    if (index >= array->GetNumItems()) {
      Crash();
    }
    return array->GetItemAtAsRefCountableRef(index);
  }
  return (_state == STATE_SINGLE && _valueKind == KIND_REF) ? RefSlot() : Ref<RefCountable>();
}

Status MessageField::ReplaceFlatCountableDataItem(uint32_t index, const Ref<FlatCountable>& object)
{
  AbstractDataArray* array = GetArray();
  if (array != nullptr) {
    if (dynamic_cast<ByteBufferDataArray*>(array) != nullptr) {
      // A null object fails this cast too, so a byte-buffer array is never given an empty
      // reference here.
      if (dynamic_cast<const ByteBuffer*>(object.GetItemPointer()) == nullptr) {
        return STATUS_FAILED;
      }
      return array->ReplaceDataItem(index, &object, sizeof(object));
    }
    if (dynamic_cast<TagDataArray*>(array) != nullptr) {
      // ReplaceDataItem takes an untyped pointer, so the object is first converted to a
      // Ref<RefCountable>, the form in which a tag is passed.
      const Ref<RefCountable> item(object);
      return array->ReplaceDataItem(index, &item, sizeof(item));
    }
    return STATUS_FAILED;
  }
  // Only a field whose single item is a reference can take an object in its place.
  if (_state != STATE_SINGLE || index != 0 || GetValueKindForTypeCode(_typeCode) != KIND_REF
      || (_typeCode == TYPE_CODE_MESSAGE && dynamic_cast<const Message*>(object.GetItemPointer()) == nullptr)) {
    return STATUS_FAILED;
  }
  SingleSetValue(&object, sizeof(object));
  return STATUS_OK;
}

// Unflatten uses the answer only to tell one item from any other number, which decides between the
// single and the array form.
uint32_t MessageField::GetNumItemsInFlattenedBuffer(const uint8_t* bytes, uint32_t numBytes) const
{
  switch (_typeCode) {
  case TYPE_CODE_BOOL:
  case TYPE_CODE_INT8:
    return numBytes;
  case TYPE_CODE_INT16:
    return numBytes / 2;
  case TYPE_CODE_INT32:
  case TYPE_CODE_FLOAT:
    return numBytes / 4;
  case TYPE_CODE_INT64:
  case TYPE_CODE_DOUBLE:
  case TYPE_CODE_POINTER:
  case TYPE_CODE_POINT:
    return numBytes / 8;
  case TYPE_CODE_RECT:
    return numBytes / 16;
  case TYPE_CODE_MESSAGE: {
    if (numBytes < 4) {
      return 0;
    }
    const uint32_t first = LoadLittleEndian32(bytes);
    // A message item is a size word and that many bytes. With numBytes 14, a first size of 10
    // fills the block and gives 1, a size of 4 leaves bytes over and gives 2, and 11 does not fit
    // and gives 0. The 4 is subtracted from numBytes because first + 4 could wrap.
    return (first > numBytes - 4) ? 0 : ((first == numBytes - 4) ? 1 : 2);
  }
  default:
    return (numBytes < 4) ? 0 : LoadLittleEndian32(bytes);
  }
}

} // namespace Brawn_message_imp

} // namespace Brawn
