// The message's flattened form (little-endian, no padding: a header, then one entry per
// flattenable field), its reader with every length checked against the bytes that remain,
// the order-free checksum, and the text dump.
#include "Network/Brawn/util/Message.h"

#include "Network/Brawn/util/HashCode.h"

#include <cstring>

namespace Brawn {

using Brawn_message_imp::AbstractDataArray;
using Brawn_message_imp::MessageField;

namespace {

// How deep the reader is in nested messages on this thread.
thread_local uint32_t tUnflattenDepth = 0;

// Counts one level for as long as it lives, so the depth also falls again on every early return.
// Copying is disabled because a copy would lower the count without having raised it.
struct UnflattenLevel
{
  UnflattenLevel() { ++tUnflattenDepth; }
  ~UnflattenLevel() { --tUnflattenDepth; }
  UnflattenLevel(const UnflattenLevel&) = delete;
  UnflattenLevel& operator=(const UnflattenLevel&) = delete;
};

// SingleFlatten and SingleUnflatten copy these objects as raw bytes, and the sizes 8 and 16 are
// written out in SingleFlattenedSize. Padding or a wider member would break the wire form.
static_assert(sizeof(Point) == 8 && sizeof(Rect) == 16, "points and rectangles are their floats, unpadded");

// The word whose bytes a plain item's wire form reverses on a big-endian host: a point's or
// rectangle's float, else the whole item.
size_t WireWordSize(uint32_t typeCode)
{
  // A rectangle is handled as four 4-byte words, an int64 as one 8-byte word. Reversing a
  // rectangle's 16 bytes as a whole would also reverse the order of its coordinates.
  return (typeCode == TYPE_CODE_POINT || typeCode == TYPE_CODE_RECT) ? sizeof(float)
                                                                      : GetElementSizeForTypeCode(typeCode);
}

// A code's four characters, most significant first, with '?' for what is not printable.
void CodeText(uint32_t code, char out[5])
{
  TypeCodeToChars(code, out);
  for (int i = 0; i < 4; ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    // The range is printable ASCII. The code 0x41420043 comes out as "AB?C", so a zero byte cannot
    // cut the text short when it is formatted with %s.
    if (c < 0x20 || c > 0x7E) {
      out[i] = '?';
    }
  }
}

void AddIndent(String& s, int indent)
{
  for (int i = 0; i < indent; ++i) {
    s += ' ';
  }
}

// SingleFlattenedSize and SingleFlatten both ask this for an empty field, so that the 4 bytes
// reserved are the 4 bytes written. Messages have a size before each item but no count, and tags
// are not written.
bool TypeCodeHasCountPrefix(uint32_t typeCode)
{
  // Strings and every code of flattenable objects begin with an item count.
  return typeCode == TYPE_CODE_STRING
      || (MessageField::GetValueKindForTypeCode(typeCode) == MessageField::KIND_REF && typeCode != TYPE_CODE_MESSAGE
          && typeCode != TYPE_CODE_TAG);
}

} // namespace

// ---------------------------------------------------------------------------------------
// One field's data

namespace Brawn_message_imp {

uint32_t MessageField::FlattenedSize() const
{
  const AbstractDataArray* array = GetArray();
  return (array != nullptr) ? array->FlattenedSize() : SingleFlattenedSize();
}

void MessageField::Flatten(uint8_t* buffer) const
{
  const AbstractDataArray* array = GetArray();
  if (array != nullptr) {
    array->Flatten(buffer);
  } else {
    SingleFlatten(buffer);
  }
}

// SingleFlatten has to write exactly this many bytes for a flattenable type: Message::Flatten
// stores this size in the entry and moves on by it. A layout change must be made in both.
uint32_t MessageField::SingleFlattenedSize() const
{
  if (_state != STATE_SINGLE) {
    // A field left empty is written as holding no items, which reads back as such.
    return TypeCodeHasCountPrefix(_typeCode) ? 4 : 0;
  }
  switch (_typeCode) {
  case TYPE_CODE_BOOL:
  case TYPE_CODE_INT8:
    return 1;
  case TYPE_CODE_INT16:
    return 2;
  case TYPE_CODE_INT32:
  case TYPE_CODE_FLOAT:
    return 4;
  case TYPE_CODE_INT64:
  case TYPE_CODE_DOUBLE:
  case TYPE_CODE_POINT:
  case TYPE_CODE_POINTER:
    return 8;
  case TYPE_CODE_RECT:
    return 16;
  case TYPE_CODE_STRING:
    // The 9 is a count word, a length word and the closing zero byte: "abc" takes 4 + 4 + 3 + 1 =
    // 12 bytes.
    return SlotAs<String>().Length() + 9;
  default: {
    const auto* flat = dynamic_cast<const FlatCountable*>(RefSlot().GetItemPointer());
    const uint32_t objectSize = (flat != nullptr) ? flat->FlattenedSize() : 0;
    // A message has only its size word in front. Other objects have a count word as well, so an
    // object of 10 bytes takes 14 as a message and 18 otherwise.
    if (_typeCode == TYPE_CODE_MESSAGE) {
      return objectSize + 4;
    }
    // A tag's size is only reported, never written. A tag whose object cannot be flattened reports
    // 0.
    if (_typeCode == TYPE_CODE_TAG) {
      return (flat != nullptr) ? objectSize + 8 : 0;
    }
    return objectSize + 8;
  }
  }
}

void MessageField::SingleFlatten(uint8_t* buffer) const
{
  if (_state != STATE_SINGLE) {
    if (TypeCodeHasCountPrefix(_typeCode)) {
      StoreLittleEndian32(buffer, 0);
    }
    return;
  }
  switch (_typeCode) {
  case TYPE_CODE_BOOL:
    // Writes exactly 0 or 1, whatever byte the host uses for true.
    buffer[0] = SlotAs<bool>() ? 1 : 0;
    break;
  case TYPE_CODE_INT8:
  case TYPE_CODE_INT16:
  case TYPE_CODE_INT32:
  case TYPE_CODE_INT64:
  case TYPE_CODE_FLOAT:
  case TYPE_CODE_DOUBLE:
  case TYPE_CODE_POINT:
  case TYPE_CODE_RECT:
    CopyLittleEndian(buffer, Slot(), GetElementSizeForTypeCode(_typeCode), WireWordSize(_typeCode));
    break;
  case TYPE_CODE_STRING: {
    const String& text = SlotAs<String>();
    StoreLittleEndian32(buffer, 1);
    // The stored length includes the closing zero, which is written separately below because
    // Length() leaves it out.
    StoreLittleEndian32(buffer + 4, text.Length() + 1);
    std::memcpy(buffer + 8, text.Cstr(), text.Length());
    buffer[8 + text.Length()] = 0;
    break;
  }
  case TYPE_CODE_POINTER:
  case TYPE_CODE_TAG:
    Crash(); // the message never writes them
  default: {
    const auto* flat = dynamic_cast<const FlatCountable*>(RefSlot().GetItemPointer());
    // An empty reference, or an object that cannot be flattened, is written as size 0 with no
    // data, in line with SingleFlattenedSize.
    const uint32_t objectSize = (flat != nullptr) ? flat->FlattenedSize() : 0;
    if (_typeCode != TYPE_CODE_MESSAGE) {
      StoreLittleEndian32(buffer, 1);
      // Steps over the count word, so that the size and the data are written by the same lines
      // with or without it.
      buffer += 4;
    }
    StoreLittleEndian32(buffer, objectSize);
    if (flat != nullptr) {
      flat->Flatten(buffer + 4);
    }
    break;
  }
  }
}

// The value is set only after the checks have passed, so a failure leaves the field as it was;
// Unflatten has already emptied it by then.
Status MessageField::SingleUnflatten(const uint8_t* buffer, uint32_t numBytes)
{
  switch (_typeCode) {
  case TYPE_CODE_BOOL: {
    if (numBytes < 1) {
      return STATUS_FAILED;
    }
    const bool b = buffer[0] != 0;
    SingleSetValue(&b, 1);
    return STATUS_OK;
  }
  case TYPE_CODE_INT8:
  case TYPE_CODE_INT16:
  case TYPE_CODE_INT32:
  case TYPE_CODE_INT64:
  case TYPE_CODE_FLOAT:
  case TYPE_CODE_DOUBLE:
  case TYPE_CODE_POINT:
  case TYPE_CODE_RECT: {
    const uint32_t size = GetElementSizeForTypeCode(_typeCode);
    if (numBytes < size) {
      return STATUS_FAILED;
    }
    // The bytes in the buffer may lie at any address, while SingleSetValue reads the item through
    // a pointer to its own type. This local copy is aligned for that, and a Rect is the largest of
    // these items.
    alignas(double) alignas(Rect) unsigned char item[sizeof(Rect)];
    CopyLittleEndian(item, buffer, size, WireWordSize(_typeCode));
    SingleSetValue(item, size);
    return STATUS_OK;
  }
  case TYPE_CODE_STRING: {
    // The length test comes first: it guards both loads and keeps numBytes - 8 from wrapping. For
    // "abc" numBytes is 12, the count must be 1 and the length word 4.
    if (numBytes < 8 || LoadLittleEndian32(buffer) != 1 || LoadLittleEndian32(buffer + 4) != numBytes - 8) {
      return STATUS_FAILED;
    }
    String text;
    // A length word of 0 is accepted and leaves the text empty.
    if (numBytes > 8 && text.SetCstr(reinterpret_cast<const char*>(buffer + 8), numBytes - 8).IsError()) {
      return STATUS_FAILED;
    }
    SingleSetValue(&text, sizeof(text));
    return STATUS_OK;
  }
  case TYPE_CODE_MESSAGE: {
    if (numBytes < 4 || LoadLittleEndian32(buffer) != numBytes - 4) {
      return STATUS_FAILED;
    }
    // The nested bytes become a message of their own, and an empty reference stands for a failure
    // in them. The field then holds a reference to that message.
    const Ref<Message> message = GetMessageFromPool(buffer + 4, numBytes - 4);
    if (!message) {
      return STATUS_FAILED;
    }
    SingleSetValue(&message, sizeof(message));
    return STATUS_OK;
  }
  case TYPE_CODE_POINTER:
  case TYPE_CODE_TAG:
    return STATUS_FAILED; // meaningless outside the process that wrote them
  default: {
    if (numBytes < 8 || LoadLittleEndian32(buffer) != 1 || LoadLittleEndian32(buffer + 4) != numBytes - 8) {
      return STATUS_FAILED;
    }
    // An object of any other code comes back as a byte buffer with its flattened bytes, not as its
    // original class. The field's type code still tells what the bytes are.
    const Ref<FlatCountable> bytes(GetByteBufferFromPool(numBytes - 8, buffer + 8));
    if (!bytes) {
      return STATUS_FAILED;
    }
    SingleSetValue(&bytes, sizeof(bytes));
    return STATUS_OK;
  }
  }
}

Status MessageField::Unflatten(const uint8_t* buffer, uint32_t numBytes)
{
  Clear();
  // Four bytes of an int32 field make one item, read inline without an array. Twelve bytes make
  // three and go to an array, and so do zero bytes, which normally leave the field with an empty
  // array.
  const bool oneItem = (GetNumItemsInFlattenedBuffer(buffer, numBytes) == 1);
  if (oneItem) {
    return SingleUnflatten(buffer, numBytes);
  }
  // The array is read before the field refers to it, so a failure leaves the field empty, as Clear
  // made it.
  Ref<AbstractDataArray> array = CreateDataArray(_typeCode);
  if (!array || array->Unflatten(buffer, numBytes).IsError()) {
    return STATUS_FAILED;
  }
  _state = STATE_ARRAY;
  ChangeType(KIND_REF);
  RefSlot() = array;
  return STATUS_OK;
}

// An empty field gives its bare type code. A single item adds at least 1 before wrapping, so an
// empty field and one holding an item with a zero term differ by 1.
uint32_t MessageField::CalculateChecksum(bool countNonFlattenableFields) const
{
  const AbstractDataArray* array = GetArray();
  if (array != nullptr) {
    return array->CalculateChecksum(countNonFlattenableFields);
  }
  return (_state == STATE_SINGLE) ? SingleCalculateChecksum(countNonFlattenableFields) : _typeCode;
}

// Chooses by type code and does not look at the state, so the caller must know that the slot holds
// a single item. An empty field would have it read bytes that were never written.
template <typename F>
bool MessageField::VisitPlainSingleItem(F&& visit) const
{
  switch (_typeCode) {
  case TYPE_CODE_BOOL:
    visit(SlotAs<bool>());
    return true;
  case TYPE_CODE_INT8:
    visit(static_cast<signed char>(SlotAs<int8_t>()));
    return true;
  case TYPE_CODE_INT16:
    visit(static_cast<short>(SlotAs<int16_t>()));
    return true;
  case TYPE_CODE_INT32:
    visit(static_cast<int>(SlotAs<int32_t>()));
    return true;
  case TYPE_CODE_INT64:
    // int64_t is long on some platforms and long long on others. The cast gives the visitor the
    // same built-in type on each of them, so overloads taking built-in types resolve alike.
    visit(static_cast<long long>(SlotAs<int64_t>()));
    return true;
  case TYPE_CODE_FLOAT:
    visit(SlotAs<float>());
    return true;
  case TYPE_CODE_DOUBLE:
    visit(SlotAs<double>());
    return true;
  case TYPE_CODE_POINTER:
    visit(SlotAs<void*>());
    return true;
  case TYPE_CODE_POINT:
    visit(SlotAs<Point>());
    return true;
  case TYPE_CODE_RECT:
    visit(SlotAs<Rect>());
    return true;
  case TYPE_CODE_STRING:
    visit(SlotAs<String>());
    return true;
  default:
    return false;
  }
}

uint32_t MessageField::SingleCalculateChecksum(bool countNonFlattenableFields) const
{
  uint32_t term = 0; // pointers and tags have none
  if (!VisitPlainSingleItem([&term](const auto& v) { term = DataArrayDetail::ItemChecksum(v, false); })) {
    // The item through an uncounted reference of the type its array would hold.
    RefCountable* object = const_cast<RefCountable*>(RefSlot().GetItemPointer());
    if (_typeCode == TYPE_CODE_MESSAGE) {
      // The flag is passed on, so a nested message treats its pointers and tags as the outer one
      // does.
      term = DataArrayDetail::ItemChecksum(Ref<Message>(dynamic_cast<Message*>(object), false),
                                           countNonFlattenableFields);
    } else if (_typeCode != TYPE_CODE_TAG) {
      term = DataArrayDetail::ItemChecksum(Ref<FlatCountable>(dynamic_cast<FlatCountable*>(object), false), false);
    }
  }
  return _typeCode + 1 + term;
}

void MessageField::SingleAddToString(String& s, uint32_t maxRecurseLevel, int indent) const
{
  if (_state != STATE_SINGLE) {
    return;
  }
  DataArrayDetail::AddItemLineHead(s, 0, indent);
  // Becomes false for a message, whose text already ends its own line; a second newline would
  // leave a blank line in the dump.
  bool endLine = true;
  if (!VisitPlainSingleItem([&](const auto& v) { DataArrayDetail::AddItemText(s, v, maxRecurseLevel, indent); })) {
    const RefCountable* object = RefSlot().GetItemPointer();
    const auto* buffer = dynamic_cast<const ByteBuffer*>(object);
    if (_typeCode == TYPE_CODE_MESSAGE) {
      const Ref<Message> message(dynamic_cast<Message*>(const_cast<RefCountable*>(object)), false);
      endLine = DataArrayDetail::AddItemText(s, message, maxRecurseLevel, indent);
    } else if (buffer != nullptr && _typeCode != TYPE_CODE_TAG) {
      DataArrayDetail::AddBufferLine(s, buffer);
    } else {
      DataArrayDetail::AddItemText(s, RefSlot(), maxRecurseLevel, indent); // its address
    }
  }
  if (endLine) {
    s += '\n';
  }
}

void MessageField::AddToString(String& s, uint32_t maxRecurseLevel, int indent) const
{
  const AbstractDataArray* array = GetArray();
  if (array != nullptr) {
    array->AddToString(s, maxRecurseLevel, indent);
  } else {
    SingleAddToString(s, maxRecurseLevel, indent);
  }
}

} // namespace Brawn_message_imp

// ---------------------------------------------------------------------------------------
// Message arrays and message items

Status MessageDataArray::Unflatten(const uint8_t* buffer, uint32_t numBytes)
{
  _data.Clear(false);
  uint32_t p = 0;
  // A block of zero bytes is valid and gives an array without items. Otherwise the sizes must use
  // up the block exactly, since a rest of 1 to 3 bytes fails the next test.
  while (p < numBytes) {
    if (numBytes - p < 4) {
      return STATUS_FAILED;
    }
    const uint32_t size = LoadLittleEndian32(buffer + p);
    // At least 4 bytes remain here, so the subtraction cannot wrap, while p + 4 + size could. With
    // 20 bytes, a first size of 10 moves p to 14; a second size of 2 then ends exactly at 20.
    if (size > numBytes - p - 4) {
      return STATUS_FAILED;
    }
    const Ref<Message> item = GetMessageFromPool(buffer + p + 4, size);
    if (!item || _data.AddTail(item) == nullptr) {
      return STATUS_FAILED;
    }
    p += 4 + size;
  }
  return STATUS_OK;
}

namespace DataArrayDetail {

// A null message adds nothing to the sum.
uint32_t ItemChecksum(const Ref<Message>& v, bool countNonFlattenableFields)
{
  return v ? v->CalculateChecksum(countNonFlattenableFields) : 0;
}

// The result tells the caller whether it still has to end the line. Both paths here have ended it,
// so the answer is false.
bool AddItemText(String& s, const Ref<Message>& v, uint32_t maxRecurseLevel, int indent)
{
  const Message* message = v.GetItemPointer();
  if (message == nullptr) {
    s += "[NULL]\n";
    return false;
  }
  char whatText[5];
  CodeText(message->what, whatText);
  AppendFormat(s, "[what='%s' (%i/0x%x), flattenedSize=%u, numFields=%u]\n", whatText,
               static_cast<int32_t>(message->what), message->what, message->FlattenedSize(), message->GetNumNames());
  if (maxRecurseLevel > 0) {
    // The level drops by one for each nested message, which ends the recursion; at level 0 only
    // the summary line above is written.
    message->AddToString(s, maxRecurseLevel - 1, indent + 3);
  }
  return false;
}

} // namespace DataArrayDetail

// ---------------------------------------------------------------------------------------
// The whole message

uint32_t Message::FlattenedSize() const
{
  // The header is three 4-byte words: version, what and entry count.
  uint32_t total = 12;
  for (MessageFieldTable::IteratorType it(_entries, ITERATE_UNREGISTERED); it.HasCurrent(); it.Advance()) {
    if (it.GetValue().SingleIsFlattenable()) {
      // The 13 is the name's length word and closing zero, the type code and the data size: 4 + 1
      // + 4 + 4. One int32 named "id" adds 13 + 2 + 4 = 19, for a message of 31 bytes.
      total += 13 + it.GetKey().Length() + it.GetValue().FlattenedSize();
    }
  }
  return total;
}

// The buffer must have room for FlattenedSize() bytes, as nothing here checks its end. The message
// must not change between the two calls.
void Message::Flatten(uint8_t* buffer) const
{
  StoreLittleEndian32(buffer, MESSAGE_PROTOCOL_VERSION);
  StoreLittleEndian32(buffer + 4, what);
  uint8_t* p = buffer + 12;
  uint32_t count = 0;
  for (MessageFieldTable::IteratorType it(_entries, ITERATE_UNREGISTERED); it.HasCurrent(); it.Advance()) {
    const MessageField& field = it.GetValue();
    if (!field.SingleIsFlattenable()) {
      continue;
    }
    const String& name = it.GetKey();
    StoreLittleEndian32(p, name.Length() + 1);
    std::memcpy(p + 4, name.Cstr(), name.Length());
    p[4 + name.Length()] = 0;
    p += 4 + name.Length() + 1;
    // One value serves as the stored size and as the step to the next entry, so the reader finds
    // each entry where this loop put it.
    const uint32_t dataSize = field.FlattenedSize();
    StoreLittleEndian32(p, field.TypeCode());
    StoreLittleEndian32(p + 4, dataSize);
    field.Flatten(p + 8);
    p += 8 + dataSize;
    ++count;
  }
  // Written last because fields that cannot be flattened are skipped, so the number of entries is
  // known only after the loop.
  StoreLittleEndian32(buffer + 8, count);
}

// The level is counted before it is compared, so the outermost message is level 1 and
// MAX_UNFLATTEN_NESTING_DEPTH levels are still read. The limit keeps deeply nested input from
// using up the stack.
Status Message::Unflatten(const uint8_t* buffer, uint32_t numBytes)
{
  Clear();
  const UnflattenLevel level;
  if (tUnflattenDepth > MAX_UNFLATTEN_NESTING_DEPTH) {
    return STATUS_FAILED;
  }
  return UnflattenAux(buffer, numBytes);
}

Status Message::UnflattenAux(const uint8_t* buffer, uint32_t numBytes)
{
  // The size is tested before each header word is loaded, so a short block is never read past its
  // end.
  if (numBytes < 4 || LoadLittleEndian32(buffer) != MESSAGE_PROTOCOL_VERSION) {
    return STATUS_FAILED;
  }
  if (numBytes < 8) {
    return STATUS_FAILED;
  }
  what = LoadLittleEndian32(buffer + 4);
  if (numBytes < 12) {
    return STATUS_FAILED;
  }
  const uint32_t numEntries = LoadLittleEndian32(buffer + 8);
  // Every entry takes at least 12 bytes: a count the block cannot hold sizes nothing.
  if (numEntries > numBytes / 12 || _entries.EnsureSize(numEntries).IsError()) {
    return STATUS_FAILED;
  }
  // Positions stay within the block, so each remaining length is numBytes minus a position.
  uint32_t p = 12;
  String name;
  for (uint32_t i = 0; i < numEntries; ++i) {
    if (numBytes - p < 4) {
      return STATUS_FAILED;
    }
    const uint32_t nameLength = LoadLittleEndian32(buffer + p);
    // p + 4 is at most numBytes after the test above, so the right side cannot wrap. Adding
    // nameLength to the position instead could, for a length near the top of the 32-bit range.
    if (nameLength > numBytes - (p + 4)) {
      return STATUS_FAILED;
    }
    if (nameLength == 0) {
      name.Clear();
    } else if (name.SetCstr(reinterpret_cast<const char*>(buffer + p + 4), nameLength).IsError()) {
      return STATUS_FAILED;
    }
    // t is where the type code starts. The name was found to fit, so t is at most numBytes and the
    // next subtraction is sound.
    const uint32_t t = p + 4 + nameLength;
    if (numBytes - t < 8) {
      return STATUS_FAILED;
    }
    const uint32_t typeCode = LoadLittleEndian32(buffer + t);
    const uint32_t dataSize = LoadLittleEndian32(buffer + t + 4);
    if (dataSize > numBytes - (t + 8)) {
      return STATUS_FAILED;
    }
    // If this gives a field that an earlier entry already filled, its Unflatten clears it first,
    // so the later data replaces the earlier.
    MessageField* field = GetOrCreateMessageField(name, typeCode);
    if (field == nullptr) {
      return STATUS_FAILED;
    }
    if (field->Unflatten(buffer + t + 8, dataSize).IsError()) {
      Clear();
      return STATUS_FAILED;
    }
    // dataSize was checked against the rest of the block, so p is again at most numBytes, which
    // the first test of the next round relies on.
    p = t + 8 + dataSize;
  }
  return STATUS_OK;
}

uint32_t Message::CalculateChecksum(bool countNonFlattenableFields) const
{
  // Each field adds its own terms to the sum, which wraps at 32 bits, so the order of the fields
  // does not matter.
  uint32_t sum = what;
  for (MessageFieldTable::IteratorType it(_entries, ITERATE_UNREGISTERED); it.HasCurrent(); it.Advance()) {
    const MessageField& field = it.GetValue();
    if (!countNonFlattenableFields && !field.SingleIsFlattenable()) {
      continue;
    }
    const String& name = it.GetKey();
    const uint32_t h = CalculateHashCode(name.Cstr(), name.Length(), 0);
    // A name whose hash is 0 still adds 1, so the presence of such a field shows in the sum.
    sum += h + ((h == 0) ? 1 : 0);
    // Multiplying by the name's hash ties the contents to the name, so exchanging the values of
    // two fields normally changes the result.
    sum += h * field.CalculateChecksum(countNonFlattenableFields);
  }
  return sum;
}

void Message::AddToString(String& s, uint32_t maxRecurseLevel, int indent) const
{
  char text[5];
  CodeText(what, text);
  AddIndent(s, indent);
  // Size and checksum leave out pointers and tags, while the entry count and the lines below
  // include them.
  DataArrayDetail::AppendFormat(s, "Message:  what='%s' (%i/0x%x), entryCount=%i, flatSize=%u checksum=%u\n", text,
                                static_cast<int32_t>(what), what, static_cast<int32_t>(GetNumNames()), FlattenedSize(),
                                CalculateChecksum(false));
  for (MessageFieldTable::IteratorType it(_entries, ITERATE_UNREGISTERED); it.HasCurrent(); it.Advance()) {
    const MessageField& field = it.GetValue();
    // The text buffer can be used again because the line with the message's own code has already
    // been appended.
    CodeText(field.TypeCode(), text);
    AddIndent(s, indent);
    s += "  Entry: Name=[";
    s += it.GetKey();
    DataArrayDetail::AppendFormat(s, "], GetNumItems()=%i, TypeCode()='%s' (%i) flatSize=%u checksum=%u\n",
                                  static_cast<int32_t>(field.GetNumItems()), text,
                                  static_cast<int32_t>(field.TypeCode()), field.FlattenedSize(),
                                  field.CalculateChecksum(false));
    field.AddToString(s, maxRecurseLevel, indent);
  }
}

String Message::ToString(uint32_t maxRecurseLevel, int indent) const
{
  String s;
  AddToString(s, maxRecurseLevel, indent);
  return s;
}

void Message::PrintToStream(FILE* optFile, uint32_t maxRecurseLevel, int indent) const
{
  const String s = ToString(maxRecurseLevel, indent);
  // fputs writes the text as it is, so a percent sign in a name or string is not taken for a
  // format. A null file means standard output.
  std::fputs(s.Cstr(), (optFile != nullptr) ? optFile : stdout);
}

} // namespace Brawn
