// Message field storage: the single-item and array forms of a field for every type code and
// the moves between them, the per-type data arrays (item sizes, defaults, comparison, the
// classes that serve each code, pools and resets), the count of items in an entry's data,
// and each array's flattened items, checked against bytes written out by hand.
#include "BrawnChildProcess.h"

#include "Network/Brawn/util/DataArrays.h"
#include "Network/Brawn/util/MessageField.h"
#include "Network/Brawn/util/SetupSystem.h"

#include <QTest>

#include <cmath>
#include <csignal>
#include <cstring>
#include <limits>
#include <vector>

using namespace Brawn;
using Brawn_message_imp::AbstractDataArray;
using Brawn_message_imp::MessageField;

namespace {

class Counted : public RefCountable
{
};

// Two sample items of one type code, as the bytes of the element type that the message
// passes to the field, and the element size.
struct Samples
{
  uint32_t typeCode = 0;
  uint32_t size = 0;
  std::vector<unsigned char> a;
  std::vector<unsigned char> b;
};

template <typename T>
Samples Make(uint32_t code, const T& a, const T& b)
{
  Samples s;
  s.typeCode = code;
  s.size = sizeof(T);
  s.a.resize(sizeof(T));
  s.b.resize(sizeof(T));
  std::memcpy(s.a.data(), &a, sizeof(T));
  std::memcpy(s.b.data(), &b, sizeof(T));
  return s;
}

// Objects that the reference samples point at; they outlive every test.
Counted& TagObjectBrawnDataarrays(int i)
{
  static Counted objects[2];
  return objects[i];
}
ByteBuffer& BufferObject(int i)
{
  static ByteBuffer objects[2] = {ByteBuffer(3), ByteBuffer(5)};
  return objects[i];
}

// The item bytes of a reference sample are a reference that does not count, so that the
// byte copies in the table never change a count.
std::vector<Samples> AllSamples()
{
  static const String s1("first string, longer than seven");
  static const String s2("two");
  void* p1 = &TagObjectBrawnDataarrays(0);
  void* p2 = &TagObjectBrawnDataarrays(1);
  return {
    Make<bool>(TYPE_CODE_BOOL, true, false),
    Make<int8_t>(TYPE_CODE_INT8, -5, 7),
    Make<int16_t>(TYPE_CODE_INT16, -300, 301),
    Make<int32_t>(TYPE_CODE_INT32, -70000, 70001),
    Make<int64_t>(TYPE_CODE_INT64, -5000000000ll, 5000000001ll),
    Make<float>(TYPE_CODE_FLOAT, 1.5f, -2.25f),
    Make<double>(TYPE_CODE_DOUBLE, 1e100, -3.5),
    Make<void*>(TYPE_CODE_POINTER, p1, p2),
    Make<Point>(TYPE_CODE_POINT, Point(1, 2), Point(3, 4)),
    Make<Rect>(TYPE_CODE_RECT, Rect(1, 2, 3, 4), Rect(5, 6, 7, 8)),
    Make<const String*>(TYPE_CODE_STRING, &s1, &s2), // replaced by the strings themselves below
    Make<ConstRef<RefCountable>>(TYPE_CODE_TAG, ConstRef<RefCountable>(&TagObjectBrawnDataarrays(0), false),
                                 ConstRef<RefCountable>(&TagObjectBrawnDataarrays(1), false)),
    Make<ConstRef<FlatCountable>>(MakeTypeCode('U', 'S', 'E', 'R'), ConstRef<FlatCountable>(&BufferObject(0), false),
                                  ConstRef<FlatCountable>(&BufferObject(1), false)),
  };
}

// The address the field is given for a sample item: strings are passed as String objects.
const void* ItemOf(const Samples& s, bool second)
{
  if (s.typeCode == TYPE_CODE_STRING) {
    const String* str;
    std::memcpy(&str, (second ? s.b : s.a).data(), sizeof(str));
    return str;
  }
  return (second ? s.b : s.a).data();
}

uint32_t ElementSize(const Samples& s)
{
  return (s.typeCode == TYPE_CODE_STRING) ? static_cast<uint32_t>(sizeof(String)) : s.size;
}

// Whether the item at `found` equals a sample item, compared as the element type.
bool SameItem(const Samples& s, const void* found, bool second)
{
  const void* expected = ItemOf(s, second);
  if (s.typeCode == TYPE_CODE_STRING) {
    return *static_cast<const String*>(found) == *static_cast<const String*>(expected);
  }
  if (s.typeCode == TYPE_CODE_TAG || s.typeCode == MakeTypeCode('U', 'S', 'E', 'R')) {
    return static_cast<const ConstRef<RefCountable>*>(found)->GetItemPointer()
        == static_cast<const ConstRef<RefCountable>*>(expected)->GetItemPointer();
  }
  return std::memcmp(found, expected, s.size) == 0;
}

std::vector<uint8_t> FlatBytes(const Flattenable& f)
{
  std::vector<uint8_t> bytes(f.FlattenedSize());
  f.Flatten(bytes.data());
  return bytes;
}

template <typename ArrayType, typename T>
Ref<ArrayType> ArrayOf(const std::vector<T>& items)
{
  Ref<ArrayType> array(GetProcessWideObjectPool<ArrayType>().ObtainObject());
  for (const T& item : items) {
    if (array->AddDataItem(&item, sizeof(T)).IsError()) {
      return Ref<ArrayType>();
    }
  }
  return array;
}

} // namespace

Q_DECLARE_METATYPE(Samples)
#ifndef KELD_TEST_METATYPE_STD_VECTOR_UINT8_T
#define KELD_TEST_METATYPE_STD_VECTOR_UINT8_T
Q_DECLARE_METATYPE(std::vector<uint8_t>)
#endif

class TestBrawnDataArrays : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase() { _setup = new CompleteSetupSystem(false); }
  void cleanupTestCase() { delete _setup; }

  void fieldForms_data();
  void fieldForms();
  void failedSecondItemKeepsTheSingleItem();
  void assignmentSharesArraysAndCopiesSingleItems();
  void singleItemSizes();
  void arrayClassesPerTypeCode();
  void itemSizeChecksAndDefaults();
  void contentsComparison();
  void numItemsInFlattenedData_data();
  void numItemsInFlattenedData();
  void flattenedItems_data();
  void flattenedItems();
  void malformedItemData_data();
  void malformedItemData();
  void pooledArraysComeBackEmpty();
  void programmingErrorsEndTheProcess();

private:
  CompleteSetupSystem* _setup = nullptr;
};

void TestBrawnDataArrays::fieldForms_data()
{
  QTest::addColumn<Samples>("samples");
  QTest::addColumn<bool>("prepend");
  char name[5];
  for (const Samples& s : AllSamples()) {
    TypeCodeToChars(s.typeCode, name);
    QTest::newRow((QByteArray(name) + " added").constData()) << s << false;
    QTest::newRow((QByteArray(name) + " prepended").constData()) << s << true;
  }
}

void TestBrawnDataArrays::fieldForms()
{
  QFETCH(Samples, samples);
  QFETCH(bool, prepend);
  const uint32_t size = ElementSize(samples);
  MessageField field(samples.typeCode);
  QCOMPARE(field.GetState(), MessageField::STATE_EMPTY);
  QCOMPARE(field.GetValueKind(), MessageField::KIND_NONE);

  // First item: inline.
  QCOMPARE(field.SingleAddDataItem(ItemOf(samples, false), size), STATUS_OK);
  QCOMPARE(field.GetState(), MessageField::STATE_SINGLE);
  QCOMPARE(field.GetValueKind(), MessageField::GetValueKindForTypeCode(samples.typeCode));
  QVERIFY(field.GetArray() == nullptr);
  const void* found = nullptr;
  QCOMPARE(field.SingleFindDataItem(1, &found), STATUS_FAILED);
  QVERIFY(found == nullptr);
  QCOMPARE(field.SingleFindDataItem(0, &found), STATUS_OK);
  QVERIFY(SameItem(samples, found, false));

  // Second item: the array form, in the order the operation gives.
  const Status second = prepend ? field.SinglePrependDataItem(ItemOf(samples, true), size)
                                : field.SingleAddDataItem(ItemOf(samples, true), size);
  QCOMPARE(second, STATUS_OK);
  QCOMPARE(field.GetState(), MessageField::STATE_ARRAY);
  QCOMPARE(field.GetValueKind(), MessageField::KIND_REF);
  AbstractDataArray* array = field.GetArray();
  QVERIFY(array != nullptr);
  QCOMPARE(array->TypeCode(), samples.typeCode);
  QCOMPARE(array->GetNumItems(), 2u);
  QCOMPARE(array->GetRefCount(), 1);
  QVERIFY(array->FindDataItem(0, &found).IsOK());
  QVERIFY(SameItem(samples, found, prepend));
  QVERIFY(array->FindDataItem(1, &found).IsOK());
  QVERIFY(SameItem(samples, found, !prepend));
  QCOMPARE(array->FindDataItem(2, &found), STATUS_FAILED);
  // The single operations refuse a field in the array form.
  QCOMPARE(field.SingleFindDataItem(0, &found), STATUS_FAILED);
  QCOMPARE(field.SingleAddDataItem(ItemOf(samples, false), size), STATUS_FAILED);

  // Down to one item, and to none: still the array form.
  QCOMPARE(array->RemoveDataItem(0), STATUS_OK);
  QCOMPARE(array->RemoveDataItem(1), STATUS_FAILED);
  QCOMPARE(field.GetState(), MessageField::STATE_ARRAY);
  QCOMPARE(array->GetNumItems(), 1u);
  QCOMPARE(array->RemoveDataItem(0), STATUS_OK);
  QCOMPARE(field.GetState(), MessageField::STATE_ARRAY);

  field.Clear();
  QCOMPARE(field.GetState(), MessageField::STATE_EMPTY);
  QCOMPARE(field.GetValueKind(), MessageField::KIND_NONE);
  QCOMPARE(field.TypeCode(), samples.typeCode);

  // A single item replaced and removed.
  QCOMPARE(field.SingleAddDataItem(ItemOf(samples, false), size), STATUS_OK);
  QCOMPARE(field.SingleReplaceDataItem(1, ItemOf(samples, true), size), STATUS_FAILED);
  QCOMPARE(field.SingleReplaceDataItem(0, ItemOf(samples, true), size), STATUS_OK);
  QCOMPARE(field.SingleFindDataItem(0, &found), STATUS_OK);
  QVERIFY(SameItem(samples, found, true));
  QCOMPARE(field.SingleRemoveDataItem(1), STATUS_FAILED);
  QCOMPARE(field.SingleRemoveDataItem(0), STATUS_OK);
  QCOMPARE(field.GetState(), MessageField::STATE_EMPTY);
  QCOMPARE(field.SingleRemoveDataItem(0), STATUS_FAILED);
}

void TestBrawnDataArrays::failedSecondItemKeepsTheSingleItem()
{
  // A second item of the wrong size: refused, the field keeps its one item inline.
  MessageField field(TYPE_CODE_INT32);
  const int32_t one = 1;
  QCOMPARE(field.SingleAddDataItem(&one, 4), STATUS_OK);
  const int64_t wide = 2;
  QCOMPARE(field.SingleAddDataItem(&wide, 8), STATUS_FAILED);
  QCOMPARE(field.GetState(), MessageField::STATE_SINGLE);
  const void* found = nullptr;
  QCOMPARE(field.SingleFindDataItem(0, &found), STATUS_OK);
  QCOMPARE(*static_cast<const int32_t*>(found), 1);
  // The refused array went back to its pool.
  ObjectPool<Int32DataArray>& pool = GetProcessWideObjectPool<Int32DataArray>();
  const uint32_t cached = pool.GetNumCachedObjects();
  QCOMPARE(field.SinglePrependDataItem(&wide, 8), STATUS_FAILED);
  QCOMPARE(pool.GetNumCachedObjects(), cached);

  // A reference field holding an object that is not flattenable cannot join an array of
  // flattenable objects; it moves with a null reference instead of a wrong one.
  Counted notFlat;
  const Ref<RefCountable> tag(&notFlat, false);
  MessageField user(MakeTypeCode('U', 'S', 'R', '2'));
  QCOMPARE(user.SingleAddDataItem(&tag, sizeof(tag)), STATUS_OK);
  const Ref<FlatCountable> flat(&BufferObject(0), false);
  QCOMPARE(user.SingleAddDataItem(&flat, sizeof(flat)), STATUS_OK);
  QVERIFY(!user.GetArray()->GetItemAtAsRefCountableRef(0));
  QCOMPARE(user.GetArray()->GetItemAtAsRefCountableRef(1).GetItemPointer(),
           static_cast<RefCountable*>(&BufferObject(0)));
}

void TestBrawnDataArrays::assignmentSharesArraysAndCopiesSingleItems()
{
  MessageField strings(TYPE_CODE_STRING);
  const String a("a"), b("b");
  QVERIFY(strings.SingleAddDataItem(&a, sizeof(String)).IsOK());
  QVERIFY(strings.SingleAddDataItem(&b, sizeof(String)).IsOK());
  {
    MessageField copy(TYPE_CODE_INT8);
    copy = strings;
    QCOMPARE(copy.TypeCode(), TYPE_CODE_STRING);
    QCOMPARE(copy.GetState(), MessageField::STATE_ARRAY);
    QCOMPARE(copy.GetArray(), strings.GetArray());
    QCOMPARE(strings.GetArray()->GetRefCount(), 2);
    // A change through one is seen through the other: they share the array.
    copy.GetArray()->RemoveDataItem(0);
    QCOMPARE(strings.GetArray()->GetNumItems(), 1u);
  }
  QCOMPARE(strings.GetArray()->GetRefCount(), 1);

  MessageField single(TYPE_CODE_STRING);
  const String text("a string beyond the inline characters");
  QVERIFY(single.SingleAddDataItem(&text, sizeof(String)).IsOK());
  const MessageField copied(single);
  QCOMPARE(copied.GetState(), MessageField::STATE_SINGLE);
  const void* mine = nullptr;
  const void* theirs = nullptr;
  single.SingleFindDataItem(0, &mine);
  copied.SingleFindDataItem(0, &theirs);
  QVERIFY(mine != theirs);
  QCOMPARE(*static_cast<const String*>(theirs), text);

  // A counted reference item is shared, and counted once more.
  Ref<ByteBuffer> buffer(new ByteBuffer(4));
  const Ref<FlatCountable> item(buffer);
  MessageField refs(MakeTypeCode('B', 'U', 'F', 'F'));
  QVERIFY(refs.SingleAddDataItem(&item, sizeof(item)).IsOK());
  QCOMPARE(buffer->GetRefCount(), 3);
  {
    MessageField other;
    other = refs;
    QCOMPARE(buffer->GetRefCount(), 4);
  }
  refs.Clear();
  QCOMPARE(buffer->GetRefCount(), 2);

  const MessageField empty(TYPE_CODE_FLOAT);
  refs = empty;
  QCOMPARE(refs.GetState(), MessageField::STATE_EMPTY);
  QCOMPARE(refs.TypeCode(), TYPE_CODE_FLOAT);
}

void TestBrawnDataArrays::singleItemSizes()
{
  const std::vector<Samples> all = AllSamples();
  // In the order of AllSamples(): bool, int8, int16, int32, int64, float, double, pointer,
  // point, rect, string, tag, user type.
  const uint32_t sizes[] = {1, 1, 2, 4, 8, 4, 8, sizeof(void*), 8, 16, 32, 0, 3}; // the string has 31 characters
  const bool fixed[] = {true, true, true, true, true, true, true, true, true, true, false, false, false};
  const bool flattenable[] = {true, true, true, true, true, true, true, false, true, true, true, false, true};
  for (size_t i = 0; i < all.size(); ++i) {
    MessageField field(all[i].typeCode);
    QCOMPARE(field.SingleGetItemSize(0), 0u);
    QVERIFY(field.SingleAddDataItem(ItemOf(all[i], false), ElementSize(all[i])).IsOK());
    QCOMPARE(field.SingleGetItemSize(0), sizes[i]);
    QCOMPARE(field.SingleGetItemSize(1), 0u);
    QCOMPARE(field.SingleElementsAreFixedSize(), fixed[i]);
    QCOMPARE(field.SingleIsFlattenable(), flattenable[i]);
  }
  // The tag field answers "not fixed" inline and "fixed" as an array.
  MessageField tag(TYPE_CODE_TAG);
  const Ref<RefCountable> t(&TagObjectBrawnDataarrays(0), false);
  tag.SingleAddDataItem(&t, sizeof(t));
  QVERIFY(!tag.SingleElementsAreFixedSize());
  tag.SingleAddDataItem(&t, sizeof(t));
  QVERIFY(tag.GetArray()->ElementsAreFixedSize());
}

void TestBrawnDataArrays::arrayClassesPerTypeCode()
{
  const MessageField field;
  const struct
  {
    uint32_t code;
    const char* format; // of the primitive arrays, else null
    bool fixed;
    bool flattenable;
  } rows[] = {
    {TYPE_CODE_BOOL, "%i", true, true},       {TYPE_CODE_INT8, "%i", true, true},
    {TYPE_CODE_INT16, "%i", true, true},      {TYPE_CODE_INT32, "%i", true, true},
    {TYPE_CODE_INT64, "%lli", true, true},    {TYPE_CODE_FLOAT, "%f", true, true},
    {TYPE_CODE_DOUBLE, "%lf", true, true},    {TYPE_CODE_POINTER, "%p", true, false},
    {TYPE_CODE_POINT, nullptr, true, true},   {TYPE_CODE_RECT, nullptr, true, true},
    {TYPE_CODE_STRING, nullptr, false, true}, {TYPE_CODE_TAG, nullptr, true, false},
    {TYPE_CODE_RAW, nullptr, false, true},    {TYPE_CODE_ANY, nullptr, false, true},
    {MakeTypeCode('U', 'S', 'E', 'R'), nullptr, false, true},
  };
  for (const auto& row : rows) {
    Ref<AbstractDataArray> array = field.CreateDataArray(row.code);
    QVERIFY(array);
    QCOMPARE(array->TypeCode(), row.code);
    QCOMPARE(array->GetNumItems(), 0u);
    QCOMPARE(array->ElementsAreFixedSize(), row.fixed);
    QCOMPARE(array->IsFlattenable(), row.flattenable);
    QVERIFY(!array->HasFixedFlattenedSize());
    QVERIFY(array->GetManager() != nullptr);
    if (row.format != nullptr) {
      const char* format = nullptr;
      if (auto* p = dynamic_cast<PrimitiveTypeDataArray<int>*>(array.GetItemPointer())) {
        format = p->GetFormatString();
      } else if (auto* p8 = dynamic_cast<PrimitiveTypeDataArray<signed char>*>(array.GetItemPointer())) {
        format = p8->GetFormatString();
      } else if (auto* pb = dynamic_cast<PrimitiveTypeDataArray<bool>*>(array.GetItemPointer())) {
        format = pb->GetFormatString();
      } else if (auto* p16 = dynamic_cast<PrimitiveTypeDataArray<short>*>(array.GetItemPointer())) {
        format = p16->GetFormatString();
      } else if (auto* p64 = dynamic_cast<PrimitiveTypeDataArray<long long>*>(array.GetItemPointer())) {
        format = p64->GetFormatString();
      } else if (auto* pf = dynamic_cast<PrimitiveTypeDataArray<float>*>(array.GetItemPointer())) {
        format = pf->GetFormatString();
      } else if (auto* pd = dynamic_cast<PrimitiveTypeDataArray<double>*>(array.GetItemPointer())) {
        format = pd->GetFormatString();
      } else if (auto* pp = dynamic_cast<PrimitiveTypeDataArray<void*>*>(array.GetItemPointer())) {
        format = pp->GetFormatString();
      }
      QCOMPARE(QByteArray(format), QByteArray(row.format));
    }
  }
  QVERIFY(dynamic_cast<StringDataArray*>(field.CreateDataArray(TYPE_CODE_STRING).GetItemPointer()) != nullptr);
  QVERIFY(dynamic_cast<PointDataArray*>(field.CreateDataArray(TYPE_CODE_POINT).GetItemPointer()) != nullptr);
  QVERIFY(dynamic_cast<RectDataArray*>(field.CreateDataArray(TYPE_CODE_RECT).GetItemPointer()) != nullptr);
  QVERIFY(dynamic_cast<TagDataArray*>(field.CreateDataArray(TYPE_CODE_TAG).GetItemPointer()) != nullptr);
  auto user = field.CreateDataArray(MakeTypeCode('U', 'S', 'E', 'R'));
  auto* buffers = dynamic_cast<ByteBufferDataArray*>(user.GetItemPointer());
  QVERIFY(buffers != nullptr);
  QVERIFY(buffers->HasCountPrefix());
}

void TestBrawnDataArrays::itemSizeChecksAndDefaults()
{
  // Wrong item size: refused, nothing added or replaced.
  Ref<Int32DataArray> ints = ArrayOf<Int32DataArray>(std::vector<int>{5});
  const int64_t wide = 9;
  QCOMPARE(ints->AddDataItem(&wide, 8), STATUS_FAILED);
  QCOMPARE(ints->PrependDataItem(&wide, 8), STATUS_FAILED);
  QCOMPARE(ints->ReplaceDataItem(0, &wide, 8), STATUS_FAILED);
  QCOMPARE(ints->GetNumItems(), 1u);
  const int seven = 7;
  QCOMPARE(ints->ReplaceDataItem(1, &seven, 4), STATUS_FAILED);
  QCOMPARE(ints->ReplaceDataItem(0, nullptr, 4), STATUS_FAILED);
  QCOMPARE(ints->ReplaceDataItem(0, &seven, 4), STATUS_OK);
  QCOMPARE(ints->ItemAt(0), 7);

  // A null item is the element type's default.
  QCOMPARE(ints->AddDataItem(nullptr, 4), STATUS_OK);
  QCOMPARE(ints->ItemAt(1), 0);
  Ref<RectDataArray> rects = ArrayOf<RectDataArray>(std::vector<Rect>{});
  QCOMPARE(rects->AddDataItem(nullptr, 16), STATUS_OK);
  QVERIFY(rects->ItemAt(0) == Rect(0, 0, -1, -1));
  Ref<StringDataArray> strings = ArrayOf<StringDataArray>(std::vector<String>{"xyz"});
  QCOMPARE(strings->PrependDataItem(nullptr, sizeof(String)), STATUS_OK);
  QCOMPARE(strings->ItemAt(0), String());
  QCOMPARE(strings->GetItemSize(0), 1u);
  QCOMPARE(strings->GetItemSize(1), 4u);

  // Items in place: after Normalize the first item's address is a plain array.
  for (int i = 0; i < 6; ++i) {
    const int v = 100 + i;
    ints->PrependDataItem(&v, 4);
  }
  ints->Normalize();
  const void* first = nullptr;
  QVERIFY(ints->FindDataItem(0, &first).IsOK());
  const int* plain = static_cast<const int*>(first);
  for (uint32_t i = 0; i < ints->GetNumItems(); ++i) {
    QCOMPARE(plain[i], ints->ItemAt(i));
  }

  // Reference arrays answer their items as counted references; the others answer null.
  Ref<ByteBuffer> b(new ByteBuffer(6));
  Ref<ByteBufferDataArray> buffers = ArrayOf<ByteBufferDataArray>(std::vector<Ref<FlatCountable>>{b, Ref<FlatCountable>()});
  QCOMPARE(buffers->GetItemSize(0), 6u);
  QCOMPARE(buffers->GetItemSize(1), 0u);
  QCOMPARE(buffers->GetItemAtAsRefCountableRef(0).GetItemPointer(), static_cast<RefCountable*>(b.GetItemPointer()));
  QVERIFY(!ints->GetItemAtAsRefCountableRef(0));
  QCOMPARE(b->GetRefCount(), 2);
  buffers->Clear(true);
  QCOMPARE(b->GetRefCount(), 1);
}

void TestBrawnDataArrays::contentsComparison()
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto floats = [](std::vector<float> v) { return ArrayOf<FloatDataArray>(v); };
  QVERIFY(!floats({nan})->AreContentsEqual(floats({nan}).GetItemPointer()));
  QVERIFY(floats({0.0f})->AreContentsEqual(floats({-0.0f}).GetItemPointer()));
  QVERIFY(floats({1, 2})->AreContentsEqual(floats({1, 2}).GetItemPointer()));
  QVERIFY(!floats({1, 2})->AreContentsEqual(floats({1, 3}).GetItemPointer()));
  QVERIFY(!floats({1})->AreContentsEqual(nullptr));
  QVERIFY(!floats({1})->AreContentsEqual(ArrayOf<Int32DataArray>(std::vector<int>{1}).GetItemPointer()));
  QVERIFY(!floats({1, 2})->AreContentsEqual(floats({1}).GetItemPointer()));

  const double dnan = std::numeric_limits<double>::quiet_NaN();
  QVERIFY(!ArrayOf<DoubleDataArray>(std::vector<double>{dnan})
             ->AreContentsEqual(ArrayOf<DoubleDataArray>(std::vector<double>{dnan}).GetItemPointer()));
  QVERIFY(ArrayOf<PointDataArray>(std::vector<Point>{Point(0.0f, 1)})
            ->AreContentsEqual(ArrayOf<PointDataArray>(std::vector<Point>{Point(-0.0f, 1)}).GetItemPointer()));
  QVERIFY(!ArrayOf<RectDataArray>(std::vector<Rect>{Rect(0, 0, 1, nan)})
             ->AreContentsEqual(ArrayOf<RectDataArray>(std::vector<Rect>{Rect(0, 0, 1, nan)}).GetItemPointer()));
  QVERIFY(ArrayOf<StringDataArray>(std::vector<String>{"a", "bc"})
            ->AreContentsEqual(ArrayOf<StringDataArray>(std::vector<String>{"a", "bc"}).GetItemPointer()));
  QVERIFY(!ArrayOf<StringDataArray>(std::vector<String>{"a", "bc"})
             ->AreContentsEqual(ArrayOf<StringDataArray>(std::vector<String>{"a", "bd"}).GetItemPointer()));

  // Byte buffers by their bytes; tags by the object they name.
  const uint8_t bytes[3] = {1, 2, 3};
  Ref<FlatCountable> x(new ByteBuffer(3, bytes));
  Ref<FlatCountable> y(new ByteBuffer(3, bytes));
  Ref<FlatCountable> z(new ByteBuffer(2, bytes));
  using Refs = std::vector<Ref<FlatCountable>>;
  QVERIFY(ArrayOf<ByteBufferDataArray>(Refs{x, Ref<FlatCountable>()})
            ->AreContentsEqual(ArrayOf<ByteBufferDataArray>(Refs{y, Ref<FlatCountable>()}).GetItemPointer()));
  QVERIFY(!ArrayOf<ByteBufferDataArray>(Refs{x})->AreContentsEqual(ArrayOf<ByteBufferDataArray>(Refs{z}).GetItemPointer()));
  QVERIFY(!ArrayOf<ByteBufferDataArray>(Refs{x})
             ->AreContentsEqual(ArrayOf<ByteBufferDataArray>(Refs{Ref<FlatCountable>()}).GetItemPointer()));
  Ref<RefCountable> t1(new Counted);
  Ref<RefCountable> t2(new Counted);
  using Tags = std::vector<Ref<RefCountable>>;
  QVERIFY(ArrayOf<TagDataArray>(Tags{t1})->AreContentsEqual(ArrayOf<TagDataArray>(Tags{t1}).GetItemPointer()));
  QVERIFY(!ArrayOf<TagDataArray>(Tags{t1})->AreContentsEqual(ArrayOf<TagDataArray>(Tags{t2}).GetItemPointer()));
}

void TestBrawnDataArrays::numItemsInFlattenedData_data()
{
  QTest::addColumn<uint32_t>("code");
  QTest::addColumn<std::vector<uint8_t>>("bytes");
  QTest::addColumn<uint32_t>("expected");
  const std::vector<uint8_t> nine5 = {5, 0, 0, 0, 1, 2, 3, 4, 5};
  const std::vector<uint8_t> nine4 = {4, 0, 0, 0, 1, 2, 3, 4, 5};
  const std::vector<uint8_t> nine6 = {6, 0, 0, 0, 1, 2, 3, 4, 5};
  QTest::newRow("int32 over 7 bytes") << TYPE_CODE_INT32 << std::vector<uint8_t>(7) << 1u;
  QTest::newRow("int32 over 8 bytes") << TYPE_CODE_INT32 << std::vector<uint8_t>(8) << 2u;
  QTest::newRow("bool") << TYPE_CODE_BOOL << std::vector<uint8_t>(3) << 3u;
  QTest::newRow("int8") << TYPE_CODE_INT8 << std::vector<uint8_t>(5) << 5u;
  QTest::newRow("int16") << TYPE_CODE_INT16 << std::vector<uint8_t>(5) << 2u;
  QTest::newRow("float") << TYPE_CODE_FLOAT << std::vector<uint8_t>(12) << 3u;
  QTest::newRow("int64") << TYPE_CODE_INT64 << std::vector<uint8_t>(17) << 2u;
  QTest::newRow("double") << TYPE_CODE_DOUBLE << std::vector<uint8_t>(8) << 1u;
  QTest::newRow("pointer") << TYPE_CODE_POINTER << std::vector<uint8_t>(16) << 2u;
  QTest::newRow("point") << TYPE_CODE_POINT << std::vector<uint8_t>(15) << 1u;
  QTest::newRow("rect") << TYPE_CODE_RECT << std::vector<uint8_t>(48) << 3u;
  QTest::newRow("message, first word 5 over 9") << TYPE_CODE_MESSAGE << nine5 << 1u;
  QTest::newRow("message, first word 4 over 9") << TYPE_CODE_MESSAGE << nine4 << 2u;
  QTest::newRow("message, first word 6 over 9") << TYPE_CODE_MESSAGE << nine6 << 0u;
  QTest::newRow("message, 3 bytes") << TYPE_CODE_MESSAGE << std::vector<uint8_t>(3) << 0u;
  QTest::newRow("string count") << TYPE_CODE_STRING << std::vector<uint8_t>{2, 1, 0, 0} << 258u;
  QTest::newRow("string, 3 bytes") << TYPE_CODE_STRING << std::vector<uint8_t>{2, 1, 0} << 0u;
  QTest::newRow("user type count") << MakeTypeCode('U', 'S', 'E', 'R') << std::vector<uint8_t>{7, 0, 0, 0, 9} << 7u;
}

void TestBrawnDataArrays::numItemsInFlattenedData()
{
  QFETCH(uint32_t, code);
  QFETCH(std::vector<uint8_t>, bytes);
  QFETCH(uint32_t, expected);
  const MessageField field(code);
  QCOMPARE(field.GetNumItemsInFlattenedBuffer(bytes.data(), static_cast<uint32_t>(bytes.size())), expected);
}

void TestBrawnDataArrays::flattenedItems_data()
{
  // Each array's items and their little-endian bytes, written out by hand.
  QTest::addColumn<uint32_t>("code");
  QTest::addColumn<std::vector<uint8_t>>("bytes");

  QTest::newRow("bool") << TYPE_CODE_BOOL << std::vector<uint8_t>{1, 0, 1};
  QTest::newRow("int8") << TYPE_CODE_INT8 << std::vector<uint8_t>{0xFB, 0x07};
  // -300 = 0xFED4, 301 = 0x012D
  QTest::newRow("int16") << TYPE_CODE_INT16 << std::vector<uint8_t>{0xD4, 0xFE, 0x2D, 0x01};
  // -70000 = 0xFFFEEE90, 70001 = 0x00011171
  QTest::newRow("int32") << TYPE_CODE_INT32 << std::vector<uint8_t>{0x90, 0xEE, 0xFE, 0xFF, 0x71, 0x11, 0x01, 0x00};
  // 0x0102030405060708
  QTest::newRow("int64") << TYPE_CODE_INT64 << std::vector<uint8_t>{8, 7, 6, 5, 4, 3, 2, 1};
  // 1.5f = 0x3FC00000, -2.25f = 0xC0100000
  QTest::newRow("float") << TYPE_CODE_FLOAT << std::vector<uint8_t>{0, 0, 0xC0, 0x3F, 0, 0, 0x10, 0xC0};
  // -3.5 = 0xC00C000000000000
  QTest::newRow("double") << TYPE_CODE_DOUBLE << std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0x0C, 0xC0};
  // (1, -2): 0x3F800000, 0xC0000000
  QTest::newRow("point") << TYPE_CODE_POINT << std::vector<uint8_t>{0, 0, 0x80, 0x3F, 0, 0, 0, 0xC0};
  // (0, 1, -1, 2)
  QTest::newRow("rect") << TYPE_CODE_RECT
                        << std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0xBF, 0, 0, 0, 0x40};
  // count 2; "hi" as length 3 and 68 69 00; "" as length 1 and 00
  QTest::newRow("string") << TYPE_CODE_STRING
                          << std::vector<uint8_t>{2, 0, 0, 0, 3, 0, 0, 0, 0x68, 0x69, 0, 1, 0, 0, 0, 0};
  // count 2; three bytes 01 02 03; a null item as length 0
  QTest::newRow("byte buffers") << MakeTypeCode('U', 'S', 'E', 'R')
                                << std::vector<uint8_t>{2, 0, 0, 0, 3, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0};
  QTest::newRow("empty string array") << TYPE_CODE_STRING << std::vector<uint8_t>{0, 0, 0, 0};
  QTest::newRow("empty int32 array") << TYPE_CODE_INT32 << std::vector<uint8_t>{};
}

void TestBrawnDataArrays::flattenedItems()
{
  QFETCH(uint32_t, code);
  QFETCH(std::vector<uint8_t>, bytes);
  // The bytes read into an array, and the array written back: the same bytes.
  const MessageField field(code);
  Ref<AbstractDataArray> array = field.CreateDataArray(code);
  QVERIFY(array);
  QCOMPARE(array->Unflatten(bytes.data(), static_cast<uint32_t>(bytes.size())), STATUS_OK);
  QCOMPARE(array->FlattenedSize(), static_cast<uint32_t>(bytes.size()));
  QCOMPARE(FlatBytes(*array), bytes);
  QCOMPARE(array->TypeCode(), code);

  // Items built by hand flatten to the same bytes.
  if (QByteArray(QTest::currentDataTag()).startsWith("empty")) {
    return;
  }
  Ref<AbstractDataArray> built;
  if (code == TYPE_CODE_INT16) {
    built = ArrayOf<Int16DataArray>(std::vector<short>{-300, 301});
  } else if (code == TYPE_CODE_INT32) {
    built = ArrayOf<Int32DataArray>(std::vector<int>{-70000, 70001});
  } else if (code == TYPE_CODE_INT64) {
    built = ArrayOf<Int64DataArray>(std::vector<long long>{0x0102030405060708ll});
  } else if (code == TYPE_CODE_FLOAT) {
    built = ArrayOf<FloatDataArray>(std::vector<float>{1.5f, -2.25f});
  } else if (code == TYPE_CODE_DOUBLE) {
    built = ArrayOf<DoubleDataArray>(std::vector<double>{-3.5});
  } else if (code == TYPE_CODE_BOOL) {
    built = ArrayOf<BoolDataArray>(std::vector<bool>{true, false, true});
  } else if (code == TYPE_CODE_INT8) {
    built = ArrayOf<Int8DataArray>(std::vector<signed char>{-5, 7});
  } else if (code == TYPE_CODE_POINT) {
    built = ArrayOf<PointDataArray>(std::vector<Point>{Point(1, -2)});
  } else if (code == TYPE_CODE_RECT) {
    built = ArrayOf<RectDataArray>(std::vector<Rect>{Rect(0, 1, -1, 2)});
  } else if (code == TYPE_CODE_STRING) {
    built = ArrayOf<StringDataArray>(std::vector<String>{"hi", ""});
  }
  if (built) {
    QCOMPARE(FlatBytes(*built), bytes);
    QVERIFY(built->AreContentsEqual(array.GetItemPointer()));
  }
}

void TestBrawnDataArrays::malformedItemData_data()
{
  QTest::addColumn<uint32_t>("code");
  QTest::addColumn<std::vector<uint8_t>>("bytes");
  QTest::newRow("int32, not a multiple of 4") << TYPE_CODE_INT32 << std::vector<uint8_t>(6);
  QTest::newRow("int16, odd") << TYPE_CODE_INT16 << std::vector<uint8_t>(3);
  QTest::newRow("point, 12 bytes") << TYPE_CODE_POINT << std::vector<uint8_t>(12);
  QTest::newRow("rect, 8 bytes") << TYPE_CODE_RECT << std::vector<uint8_t>(8);
  QTest::newRow("string, no count") << TYPE_CODE_STRING << std::vector<uint8_t>{1, 0, 0};
  QTest::newRow("string, length 0") << TYPE_CODE_STRING << std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 0};
  QTest::newRow("string, length past the end") << TYPE_CODE_STRING << std::vector<uint8_t>{1, 0, 0, 0, 3, 0, 0, 0, 'a', 0};
  QTest::newRow("string, count past the bytes") << TYPE_CODE_STRING
                                                << std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0, 0};
  QTest::newRow("string, missing length") << TYPE_CODE_STRING << std::vector<uint8_t>{2, 0, 0, 0, 1, 0, 0, 0, 0, 9, 9};
  QTest::newRow("buffer, no count") << TYPE_CODE_RAW << std::vector<uint8_t>{1};
  QTest::newRow("buffer, size past the end") << TYPE_CODE_RAW << std::vector<uint8_t>{1, 0, 0, 0, 9, 0, 0, 0, 1};
  QTest::newRow("buffer, count past the bytes") << TYPE_CODE_RAW << std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
  QTest::newRow("pointer") << TYPE_CODE_POINTER << std::vector<uint8_t>(8);
  QTest::newRow("tag") << TYPE_CODE_TAG << std::vector<uint8_t>(8);
}

void TestBrawnDataArrays::malformedItemData()
{
  QFETCH(uint32_t, code);
  QFETCH(std::vector<uint8_t>, bytes);
  // The vector holds exactly the bytes, so the checker catches a read past the data.
  const MessageField field(code);
  Ref<AbstractDataArray> array = field.CreateDataArray(code);
  QVERIFY(array);
  QCOMPARE(array->Unflatten(bytes.data(), static_cast<uint32_t>(bytes.size())), STATUS_FAILED);
}

void TestBrawnDataArrays::pooledArraysComeBackEmpty()
{
  ObjectPool<ByteBufferDataArray>& pool = GetProcessWideObjectPool<ByteBufferDataArray>();
  AbstractDataArray* first = nullptr;
  {
    const MessageField field;
    Ref<AbstractDataArray> array = field.CreateDataArray(MakeTypeCode('O', 'N', 'E', '1'));
    const Ref<FlatCountable> item(new ByteBuffer(2));
    array->AddDataItem(&item, sizeof(item));
    first = array.GetItemPointer();
  }
  // The same node comes back, reset: no items, the default code.
  ByteBufferDataArray* again = pool.ObtainObject();
  QCOMPARE(static_cast<AbstractDataArray*>(again), first);
  QCOMPARE(again->GetNumItems(), 0u);
  QCOMPARE(again->TypeCode(), TYPE_CODE_RAW);
  const Ref<ByteBufferDataArray> hold(again);

  ObjectPool<StringDataArray>& strings = GetProcessWideObjectPool<StringDataArray>();
  StringDataArray* s = nullptr;
  {
    Ref<StringDataArray> a = ArrayOf<StringDataArray>(std::vector<String>{"1", "2", "3", "4", "5"});
    s = a.GetItemPointer();
  }
  StringDataArray* back = strings.ObtainObject();
  QCOMPARE(back, s);
  QCOMPARE(back->GetNumItems(), 0u);
  QVERIFY(back->GetItems().IsUsingInlineItems() || back->GetItems().GetNumAllocatedItemSlots() == 0);
  const Ref<StringDataArray> holdStrings(back);
}

void TestBrawnDataArrays::programmingErrorsEndTheProcess()
{
  const struct
  {
    const char* what;
    std::function<void()> body;
  } cases[] = {
    {"bool wire conversion",
     [] {
       BoolDataArray a;
       bool in = true;
       uint8_t out;
       a.ConvertToWire(&out, &in, 1);
     }},
    {"pointer flattening",
     [] {
       PointerDataArray a;
       uint8_t out[8];
       a.Flatten(out);
     }},
    {"tag flattening",
     [] {
       TagDataArray a;
       uint8_t out[8];
       a.Flatten(out);
     }},
    {"string item size past the end", [] { StringDataArray().GetItemSize(0); }},
    {"reference item past the end", [] { ByteBufferDataArray().GetItemAtAsRefCountableRef(0); }},
  };
  for (const auto& c : cases) {
    const ChildEnding ending = RunInChild(c.body);
    QVERIFY2(ending.signalled && ending.signal == SIGABRT, c.what);
  }
}

QTEST_GUILESS_MAIN(TestBrawnDataArrays)
#include "tst_brawn_dataarrays.moc"
