// The message as a map of named fields: adding, prepending, finding and replacing items of
// every kind, the failure rules (a type clash changes nothing, no rollback, an empty field
// left behind still counts), raw-data and flattenable-object items, removing, renaming, the
// field order and the walk over names.
#include "BrawnChildProcess.h"

#include "Network/Brawn/util/Message.h"
#include "Network/Brawn/util/SetupSystem.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace Brawn;
using Brawn_message_imp::MessageField;

namespace {

// A counted object that is not a FlatCountable. Stored as a tag it has no flattened form, so
// FindFlat in flattenableObjects and FindData in findDataForms must both fail on it.
class CountedBrawnMessage : public RefCountable
{
};

// A flattenable object that claims a type code of our choosing.
class CodeClaimer : public FlatCountable
{
public:
  // The code given here is what TypeCode() reports, and flattenableObjects shows that AddFlat,
  // PrependFlat and ReplaceFlat choose or refuse a field by it.
  explicit CodeClaimer(uint32_t code) : _code(code) {}
  bool HasFixedFlattenedSize() const override { return true; }
  uint32_t TypeCode() const override { return _code; }
  // Must stay equal to the number of bytes Flatten writes, since Flatten gets no buffer length to
  // check against. findFlatAux also expects 2 here.
  uint32_t FlattenedSize() const override { return 2; }
  void Flatten(uint8_t* buffer) const override
  {
    buffer[0] = 'o';
    buffer[1] = 'k';
  }
  // Ignores its input and reports success; the object holds nothing but its code, which is set at
  // construction.
  Status Unflatten(const uint8_t*, uint32_t) override { return STATUS_OK; }

private:
  uint32_t _code;
};

// One item kind as the message's typed operations see it: two sample values (0 and 1), a
// way to add or prepend one, and a way to read one back.
struct Kind
{
  // The type code a field must report once put has created it. everyKind also uses it to pick a
  // different kind for the clash check.
  uint32_t code = 0;
  // The fixed-size answer of GetInfo while the field holds one item. It says nothing about the
  // array form: a tag answers false here but true as an array, as fixedSizeAnswers shows.
  bool singleIsFixedSize = false;
  // Adds sample number which at the back, or at the front when prepend is true, and passes on the
  // message's status.
  std::function<Status(Message&, const String&, int which, bool prepend)> put;
  // True only if the find succeeds and the value equals the sample. A missing index gives false
  // just as a wrong value does, so the tests can also use it to show that an index is past the
  // end.
  std::function<bool(const Message&, const String&, uint32_t index, int which)> holds;
  // Puts sample number which at index. With okayToAdd an index past the end appends instead of
  // failing.
  std::function<Status(Message&, bool okayToAdd, const String&, uint32_t index, int which)> replace;
};

// Two objects with static storage, told apart by address alone. They must never be deleted through
// a reference, so the tag lambdas build their references with false as the second argument. Index
// 0 or 1 matches the sample number.
CountedBrawnMessage& TagObjectBrawnMessage(int which)
{
  static CountedBrawnMessage objects[2];
  return objects[which];
}

// The order of the first two entries matters: everyKind takes entry 0, or entry 1 when entry 0 is
// the kind under test, as the kind that must clash. They therefore need different type codes.
const std::vector<Kind>& AllKinds()
{
  // Built once, on the first call, and kept until the program ends, so references into the vector,
  // such as the one everyKind takes, stay valid.
  static const std::vector<Kind> kinds = [] {
    std::vector<Kind> k;
    // The lambdas capture this array by value, which copies both strings. Capturing by reference
    // would leave them pointing at a local that is gone once the table is built. The second sample
    // is long so that both ways of storing text are used.
    const String strings[2] = {"first", "a second string longer than the inline buffer"};
    // Reads the item back twice, as a String and as a C string pointer, and both must match the
    // sample.
    k.push_back({TYPE_CODE_STRING, false,
                 [strings](Message& m, const String& n, int w, bool p) {
                   return p ? m.PrependString(n, strings[w]) : m.AddString(n, strings[w]);
                 },
                 [strings](const Message& m, const String& n, uint32_t i, int w) {
                   String s;
                   const char* c = nullptr;
                   return m.FindString(n, i, s).IsOK() && s == strings[w] && m.FindString(n, i, c).IsOK()
                       && std::strcmp(c, strings[w].Cstr()) == 0;
                 },
                 [strings](Message& m, bool ok, const String& n, uint32_t i, int w) {
                   return m.ReplaceString(ok, n, i, strings[w]);
                 }});
// Makes the entry for a type that is passed by value and compared with ==. T(A) and T(B) convert
// the samples to the exact type first, so the literal -5 is stored and compared as an int8_t and
// not as an int. A find that fails leaves the == unevaluated, so the default value of v cannot
// match by accident.
#define PLAIN_KIND(CODE, FIXED, ADD, PREPEND, FIND, REPLACE, T, A, B)                                            \
  k.push_back({CODE, FIXED,                                                                                      \
               [](Message& m, const String& n, int w, bool p) {                                                  \
                 const T v = w ? T(B) : T(A);                                                                    \
                 return p ? m.PREPEND(n, v) : m.ADD(n, v);                                                       \
               },                                                                                                \
               [](const Message& m, const String& n, uint32_t i, int w) {                                        \
                 T v{};                                                                                          \
                 return m.FIND(n, i, v).IsOK() && v == (w ? T(B) : T(A));                                        \
               },                                                                                                \
               [](Message& m, bool ok, const String& n, uint32_t i, int w) { return m.REPLACE(ok, n, i, w ? T(B) : T(A)); }})
    PLAIN_KIND(TYPE_CODE_INT8, true, AddInt8, PrependInt8, FindInt8, ReplaceInt8, int8_t, -5, 7);
    PLAIN_KIND(TYPE_CODE_INT16, true, AddInt16, PrependInt16, FindInt16, ReplaceInt16, int16_t, -300, 301);
    // Both samples lie outside the 16-bit range of -32768 to 32767, so a value cut to 16 bits on
    // the way would not compare equal.
    PLAIN_KIND(TYPE_CODE_INT32, true, AddInt32, PrependInt32, FindInt32, ReplaceInt32, int32_t, -70000, 70001);
    // Both samples need more than 32 bits: 5000000000 is above 4294967295, so losing the upper
    // half would change the value.
    PLAIN_KIND(TYPE_CODE_INT64, true, AddInt64, PrependInt64, FindInt64, ReplaceInt64, int64_t, -5000000000ll,
               5000000001ll);
    // Sample 0 is true and sample 1 is false, the reverse of the sample numbers. As false is also
    // the default of a bool, the check on sample 1 depends on the status of the find.
    PLAIN_KIND(TYPE_CODE_BOOL, true, AddBool, PrependBool, FindBool, ReplaceBool, bool, true, false);
    // 1.5 and -2.25 have exact binary forms, so comparing floats with == is sound here.
    PLAIN_KIND(TYPE_CODE_FLOAT, true, AddFloat, PrependFloat, FindFloat, ReplaceFloat, float, 1.5f, -2.25f);
    // 1e100 is far beyond the range of a float, so a value that passed through one would come back
    // as infinity.
    PLAIN_KIND(TYPE_CODE_DOUBLE, true, AddDouble, PrependDouble, FindDouble, ReplaceDouble, double, 1e100, -3.5);
    // The parentheses of Point(1, 2) keep its comma from splitting the macro argument. The same
    // goes for the four numbers of each Rect below.
    PLAIN_KIND(TYPE_CODE_POINT, true, AddPoint, PrependPoint, FindPoint, ReplacePoint, Point, Point(1, 2),
               Point(3, 4));
    PLAIN_KIND(TYPE_CODE_RECT, true, AddRect, PrependRect, FindRect, ReplaceRect, Rect, Rect(1, 2, 3, 4),
               Rect(5, 6, 7, 8));
#undef PLAIN_KIND
    // The field stores the bare address, and the check compares addresses; the objects pointed to
    // are never read.
    k.push_back({TYPE_CODE_POINTER, true,
                 [](Message& m, const String& n, int w, bool p) {
                   const void* v = &TagObjectBrawnMessage(w);
                   return p ? m.PrependPointer(n, v) : m.AddPointer(n, v);
                 },
                 [](const Message& m, const String& n, uint32_t i, int w) {
                   void* v = nullptr;
                   return m.FindPointer(n, i, v).IsOK() && v == &TagObjectBrawnMessage(w);
                 },
                 [](Message& m, bool ok, const String& n, uint32_t i, int w) {
                   return m.ReplacePointer(ok, n, i, &TagObjectBrawnMessage(w));
                 }});
    // Found tags are compared by address, so the message has to hand back the very object that was
    // put in and not an equal one.
    k.push_back({TYPE_CODE_TAG, false,
                 [](Message& m, const String& n, int w, bool p) {
                   const Ref<RefCountable> t(&TagObjectBrawnMessage(w), false);
                   return p ? m.PrependTag(n, t) : m.AddTag(n, t);
                 },
                 [](const Message& m, const String& n, uint32_t i, int w) {
                   Ref<RefCountable> t;
                   return m.FindTag(n, i, t).IsOK() && t.GetItemPointer() == &TagObjectBrawnMessage(w);
                 },
                 [](Message& m, bool ok, const String& n, uint32_t i, int w) {
                   return m.ReplaceTag(ok, n, i, Ref<RefCountable>(&TagObjectBrawnMessage(w), false));
                 }});
    // Messages told apart by their what codes.
    k.push_back({TYPE_CODE_MESSAGE, false,
                 [](Message& m, const String& n, int w, bool p) {
                   // Each put takes a new message from the pool, so address comparison is no use
                   // here. Sample 0 has the what code 100 and sample 1 has 101, and holds looks
                   // for that code both through the reference and in a copied message.
                   const Ref<Message> v = GetMessageFromPool(100 + w);
                   return p ? m.PrependMessage(n, v) : m.AddMessage(n, v);
                 },
                 [](const Message& m, const String& n, uint32_t i, int w) {
                   Ref<Message> v;
                   Message copy;
                   return m.FindMessage(n, i, v).IsOK() && v->what == 100u + w && m.FindMessage(n, i, copy).IsOK()
                       && copy.what == 100u + w && &copy != v.GetItemPointer();
                 },
                 [](Message& m, bool ok, const String& n, uint32_t i, int w) {
                   return m.ReplaceMessage(ok, n, i, GetMessageFromPool(100 + w));
                 }});
    // Byte buffers of one and two bytes, as objects of the raw type.
    k.push_back({TYPE_CODE_RAW, false,
                 [](Message& m, const String& n, int w, bool p) {
                   // Sample 0 is the one byte A0, sample 1 the two bytes A0 A1. holds checks the
                   // size and then the last byte: for sample 1, data[1] must be A0 + 1 = A1. It
                   // reads the item both as raw data and as an object.
                   const uint8_t bytes[2] = {0xA0, 0xA1};
                   const Ref<FlatCountable> b(GetByteBufferFromPool(w + 1, bytes));
                   return p ? m.PrependFlat(n, b) : m.AddFlat(n, b);
                 },
                 [](const Message& m, const String& n, uint32_t i, int w) {
                   const void* data = nullptr;
                   uint32_t size = 0;
                   Ref<FlatCountable> f;
                   return m.FindData(n, TYPE_CODE_RAW, i, &data, &size).IsOK() && size == uint32_t(w + 1)
                       && static_cast<const uint8_t*>(data)[w] == 0xA0 + w && m.FindFlat(n, i, f).IsOK()
                       && f->FlattenedSize() == uint32_t(w + 1);
                 },
                 [](Message& m, bool ok, const String& n, uint32_t i, int w) {
                   const uint8_t bytes[2] = {0xA0, 0xA1};
                   return m.ReplaceFlat(ok, n, i, Ref<FlatCountable>(GetByteBufferFromPool(w + 1, bytes)));
                 }});
    return k;
  }();
  return kinds;
}

// Collects names in the order the iterator gives them, so comparing the result checks the order
// and the count together. With the defaults it walks forward over fields of every type.
std::vector<String> NamesBrawnMessage(const Message& m, uint32_t typeCode = TYPE_CODE_ANY, uint32_t flags = 0)
{
  std::vector<String> names;
  for (MessageFieldNameIterator it(m, typeCode, flags); it.HasData(); it.Advance()) {
    names.push_back(it.GetFieldName());
  }
  return names;
}

// Reads from index 0 until the first find that fails. An absent name, an empty field and a field
// of another type therefore all give an empty vector, which the replaceRules rows for a string
// field depend on.
std::vector<int32_t> Int32sBrawnMessage(const Message& m, const String& name)
{
  std::vector<int32_t> values;
  int32_t v = 0;
  for (uint32_t i = 0; m.FindInt32(name, i, v).IsOK(); ++i) {
    values.push_back(v);
  }
  return values;
}

} // namespace

// Qt needs these declarations to carry the types through addColumn and QFETCH, and they must stand
// outside any namespace. The guard around the vector's declaration keeps it from being expanded
// twice in one translation unit, where a second specialization for the same type would not
// compile.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Brawn::Status)
#ifndef KELD_TEST_METATYPE_STD_VECTOR_INT
#define KELD_TEST_METATYPE_STD_VECTOR_INT
Q_DECLARE_METATYPE(std::vector<int32_t>)
#endif

class TestBrawnMessage : public QObject
{
  Q_OBJECT

private slots:
  // Qt Test calls this before the first test function and cleanupTestCase after the last one, so
  // the messages local to the tests are gone by the time the setup object is deleted.
  void initTestCase() { _setup = new CompleteSetupSystem(false); }
  void cleanupTestCase() { delete _setup; }

  void newMessageHasNoFields();
  // Qt Test pairs slots by name: a slot ending in _data runs first and fills a table, then the
  // slot without the suffix runs once for each row.
  void everyKind_data();
  void everyKind();
  void typeClashChangesNothing();
  void emptyFieldLeftBehindCounts();
  void fieldOrderAndRenaming();
  void nameWalkByType();
  void replaceRules_data();
  void replaceRules();
  void removingItems();
  void rawDataItems();
  void rawDataReplacement();
  void flattenableObjects();
  void findDataForms();
  void findFlatOnPlainFields();
  void findFlatAux();
  void normalizedFieldData();
  void fixedSizeAnswers();
  void accessorsOnWrongKindsEndTheProcess();

private:
  // Owned by this object as a bare pointer: made in initTestCase, deleted in cleanupTestCase, and
  // null before that.
  CompleteSetupSystem* _setup = nullptr;
};

void TestBrawnMessage::newMessageHasNoFields()
{
  const Message m;
  QCOMPARE(m.what, 0u);
  QCOMPARE(m.GetNumNames(), 0u);
  // Starts at 1 so that the check after the failed GetInfo can show the output was left alone.
  uint32_t code = 1;
  QCOMPARE(m.GetInfo("x", &code), STATUS_FAILED);
  QCOMPARE(code, 1u);
  // For an absent name the second argument comes back as the answer. Other tests pass 0 there,
  // which differs from the codes they expect.
  QCOMPARE(m.GetFieldTypeForName("x", 1234u), 1234u);
  QVERIFY(NamesBrawnMessage(m).empty());
}

void TestBrawnMessage::everyKind_data()
{
  QTest::addColumn<Kind>("kind");
  for (const Kind& k : AllKinds()) {
    // Four characters for the type code and one for the closing NUL.
    char text[5];
    TypeCodeToChars(k.code, text);
    QTest::newRow(text) << k;
  }
}

// Runs one kind through its whole life in a field. By sample number the items go from 0, to 0 1,
// to 1 0 1 after the prepend, to 0 0 1 after the replacement, and to 0 0 1 0 after the appending
// replacement.
void TestBrawnMessage::everyKind()
{
  QFETCH(Kind, kind);
  for (const String& name : {String("f"), String("")}) { // the empty name is an ordinary name
    Message m;
    QCOMPARE(kind.put(m, name, 0, false), STATUS_OK);
    uint32_t code = 0;
    uint32_t count = 0;
    // Starts as the opposite of the expected answer, so the check passes only if GetInfo really
    // writes it.
    bool fixed = !kind.singleIsFixedSize;
    QCOMPARE(m.GetInfo(name, &code, &count, &fixed), STATUS_OK);
    QCOMPARE(code, kind.code);
    QCOMPARE(count, 1u);
    QCOMPARE(fixed, kind.singleIsFixedSize);
    QVERIFY(kind.holds(m, name, 0, 0));
    // Index 1 is one past the single item, so the find must fail.
    QVERIFY(!kind.holds(m, name, 1, 0));

    // The second item makes an array; a prepended third goes in front.
    QCOMPARE(kind.put(m, name, 1, false), STATUS_OK);
    // Sample 1 now stands at both ends with sample 0 between them, so a prepend that appended
    // instead would be caught by the check at index 0.
    QCOMPARE(kind.put(m, name, 1, true), STATUS_OK);
    QVERIFY(m.GetMessageField(name, kind.code)->HasArray());
    QCOMPARE(m.GetNumValuesInName(name, kind.code), 3u);
    QCOMPARE(m.GetNumValuesInName(name), 3u);
    // Counting by a code the field does not have gives 0, not an error. The code asked for is
    // bool, except for the bool kind itself, where int8 stands in.
    QCOMPARE(m.GetNumValuesInName(name, TYPE_CODE_BOOL == kind.code ? TYPE_CODE_INT8 : TYPE_CODE_BOOL), 0u);
    QVERIFY(kind.holds(m, name, 0, 1));
    QVERIFY(kind.holds(m, name, 1, 0));
    QVERIFY(kind.holds(m, name, 2, 1));
    QVERIFY(!kind.holds(m, name, 3, 1));
    QCOMPARE(m.GetNumNames(), 1u);
    QCOMPARE(m.GetNumNames(kind.code), 1u);

    // Replacing in place keeps the count.
    QCOMPARE(kind.replace(m, false, name, 0, 0), STATUS_OK);
    QVERIFY(kind.holds(m, name, 0, 0));
    QCOMPARE(m.GetNumValuesInName(name), 3u);
    // Index 3 equals the count and is thus one past the last item, which fails without permission
    // to add. The same call with true succeeds below and makes it the fourth item.
    QCOMPARE(kind.replace(m, false, name, 3, 0), STATUS_FAILED);
    QCOMPARE(m.GetNumValuesInName(name), 3u);
    QCOMPARE(kind.replace(m, true, name, 3, 0), STATUS_OK);
    QCOMPARE(m.GetNumValuesInName(name), 4u);
    QVERIFY(kind.holds(m, name, 3, 0));

    // Prepending into an empty message gives a single item; another kind's name clashes.
    Message p;
    QCOMPARE(kind.put(p, name, 1, true), STATUS_OK);
    QVERIFY(kind.holds(p, name, 0, 1));
    QVERIFY(!p.GetMessageField(name, kind.code)->HasArray());
    // The string kind for every row but its own, where the int8 kind is used, so the two codes
    // always differ.
    const Kind& other = AllKinds()[(AllKinds()[0].code == kind.code) ? 1 : 0];
    QCOMPARE(other.put(p, name, 0, false), STATUS_FAILED);
    QCOMPARE(p.GetNumValuesInName(name), 1u);
  }
}

// Tries every way of putting an integer into a string field, then checks that the type, the count,
// the value and even the single-item form are as before.
void TestBrawnMessage::typeClashChangesNothing()
{
  Message m;
  QCOMPARE(m.AddString("name", "value"), STATUS_OK);
  QCOMPARE(m.AddInt32("name", 5), STATUS_FAILED);
  QCOMPARE(m.PrependInt32("name", 5), STATUS_FAILED);
  QCOMPARE(m.ReplaceInt32(true, "name", 0, 5), STATUS_FAILED);
  // Four bytes with no data would be a valid request for one default integer, as rawDataItems
  // shows for rectangles, so the failure here comes from the type alone.
  QCOMPARE(m.AddDataAux("name", nullptr, 4, TYPE_CODE_INT32, false), STATUS_FAILED);
  QCOMPARE(m.GetNumValuesInName("name"), 1u);
  QCOMPARE(m.GetFieldTypeForName("name", 0), TYPE_CODE_STRING);
  String s;
  QCOMPARE(m.FindString("name", 0, s), STATUS_OK);
  QCOMPARE(s, String("value"));
  // A failed add must not turn the single item into an array on its way to failing.
  QVERIFY(!m.GetMessageField("name", TYPE_CODE_STRING)->HasArray());

  // Finding by the wrong type fails; counting with any type still sees the items.
  QCOMPARE(m.AddInt32("n", 1), STATUS_OK);
  QCOMPARE(m.AddInt32("n", 2), STATUS_OK);
  const char* text = "untouched";
  // The pointer keeps its old value when the type does not match, so callers can set a default
  // before the find.
  QCOMPARE(m.FindString("n", 0, text), STATUS_FAILED);
  QCOMPARE(QByteArray(text), QByteArray("untouched"));
  QCOMPARE(m.GetNumValuesInName("n", TYPE_CODE_ANY), 2u);
  QCOMPARE(m.GetNumValuesInName("n", TYPE_CODE_STRING), 0u);
  QCOMPARE(m.GetNumNames(TYPE_CODE_STRING), 1u);
  QCOMPARE(m.GetNumNames(TYPE_CODE_INT32), 1u);
  QCOMPARE(m.GetNumNames(TYPE_CODE_ANY), 2u);

  // Null references fail before the field is looked up: no field appears.
  QCOMPARE(m.AddTag("t", Ref<RefCountable>()), STATUS_FAILED);
  QCOMPARE(m.AddMessage("t", Ref<Message>()), STATUS_FAILED);
  QCOMPARE(m.AddFlat("t", Ref<FlatCountable>()), STATUS_FAILED);
  QCOMPARE(m.ReplaceTag(true, "t", 0, Ref<RefCountable>()), STATUS_FAILED);
  QCOMPARE(m.ReplaceMessage(true, "t", 0, Ref<Message>()), STATUS_FAILED);
  // Still just the fields "name" and "n": none of the five calls above created "t", not even the
  // two that were allowed to add.
  QCOMPARE(m.GetNumNames(), 2u);
}

void TestBrawnMessage::emptyFieldLeftBehindCounts()
{
  Message m;
  // What a failed add leaves behind: a field with no item.
  QVERIFY(m.GetOrCreateMessageField("empty", TYPE_CODE_INT32) != nullptr);
  // The field exists, though empty, and its type already binds: asking for another type gives
  // null, while the any-type code on the next line accepts whatever type is there.
  QVERIFY(m.GetOrCreateMessageField("empty", TYPE_CODE_STRING) == nullptr);
  QVERIFY(m.GetOrCreateMessageField("empty", TYPE_CODE_ANY) != nullptr);
  QCOMPARE(m.GetNumNames(TYPE_CODE_ANY), 1u);
  QCOMPARE(m.GetNumNames(TYPE_CODE_INT32), 1u);
  // Starts at 9 so that the 0 below must have been written by GetInfo. The call succeeds because
  // the field exists, even without an item.
  uint32_t count = 9;
  QCOMPARE(m.GetInfo("empty", nullptr, &count), STATUS_OK);
  QCOMPARE(count, 0u);
  uint32_t code = 0;
  // This lookup asks for an item as well as a field, so index 0 of an empty field gives null and
  // the code output stays as it was.
  QVERIFY(m.GetMessageFieldAndTypeCode("empty", 0, &code) == nullptr);
  QCOMPARE(code, 0u);
  int32_t v = 0;
  QCOMPARE(m.FindInt32("empty", 0, v), STATUS_FAILED);
  QVERIFY(m.GetPointerToNormalizedFieldData("empty", &count, TYPE_CODE_ANY) == nullptr);
  // Replacing with okay-to-add appends into it; removing its one item removes the field.
  QCOMPARE(m.ReplaceInt32(false, "empty", 0, 3), STATUS_FAILED);
  // The field created empty now holds a single item of the type it was created with.
  QCOMPARE(m.ReplaceInt32(true, "empty", 0, 3), STATUS_OK);
  QCOMPARE(Int32sBrawnMessage(m, "empty"), std::vector<int32_t>{3});
  QVERIFY(m.GetMessageFieldAndTypeCode("empty", 0, &code) != nullptr);
  QCOMPARE(code, TYPE_CODE_INT32);
  // A field that loses its last item through RemoveData goes away with it, unlike the field
  // created empty above.
  QCOMPARE(m.RemoveData("empty", 0), STATUS_OK);
  QCOMPARE(m.GetNumNames(), 0u);

  // Removing from an empty field removes nothing but the field itself.
  QVERIFY(m.GetOrCreateMessageField("again", TYPE_CODE_DOUBLE) != nullptr);
  // Succeeds although there is no item at index 0. With an item present, an index past the end
  // fails instead, as removingItems shows.
  QCOMPARE(m.RemoveData("again", 0), STATUS_OK);
  QCOMPARE(m.GetNumNames(), 0u);
}

// Follows one message through a chain of changes. Each check depends on the order left by the one
// before, so a step cannot be moved or dropped without redoing the expected lists.
void TestBrawnMessage::fieldOrderAndRenaming()
{
  Message m;
  QCOMPARE(m.AddInt32("B", 2), STATUS_OK);
  QCOMPARE(m.AddInt32("A", 1), STATUS_OK);
  QCOMPARE(m.AddString("C", "c"), STATUS_OK);
  QCOMPARE(NamesBrawnMessage(m), (std::vector<String>{"B", "A", "C"}));
  // Adding to or replacing in an existing name keeps its place.
  QCOMPARE(m.AddInt32("B", 3), STATUS_OK);
  QCOMPARE(m.ReplaceInt32(false, "A", 0, 10), STATUS_OK);
  QCOMPARE(NamesBrawnMessage(m), (std::vector<String>{"B", "A", "C"}));
  QCOMPARE(NamesBrawnMessage(m, TYPE_CODE_ANY, ITERATE_BACKWARDS), (std::vector<String>{"C", "A", "B"}));

  // A rename to a new name moves the field to the end: B A C becomes A C Z. All of its items go
  // with it.
  QCOMPARE(m.Rename("B", "Z"), STATUS_OK);
  QCOMPARE(NamesBrawnMessage(m), (std::vector<String>{"A", "C", "Z"}));
  QCOMPARE(Int32sBrawnMessage(m, "Z"), (std::vector<int32_t>{2, 3}));
  // Onto an existing name: that name keeps its place and now holds what was A.
  QCOMPARE(m.Rename("A", "C"), STATUS_OK);
  QCOMPARE(NamesBrawnMessage(m), (std::vector<String>{"C", "Z"}));
  QCOMPARE(Int32sBrawnMessage(m, "C"), std::vector<int32_t>{10});
  QCOMPARE(m.GetFieldTypeForName("C", 0), TYPE_CODE_INT32);
  // The same name, and an absent one.
  QCOMPARE(m.Rename("C", "C"), STATUS_OK);
  QCOMPARE(m.Rename("nothing", "other"), STATUS_FAILED);
  QCOMPARE(NamesBrawnMessage(m), (std::vector<String>{"C", "Z"}));
  // A name given by the table's own key.
  {
    MessageFieldNameIterator it(m);
    // This reference points into the table that Rename is about to change, so Rename has to manage
    // without it once the old entry is gone. The block ends right after the call, and neither the
    // key nor the iterator is used again.
    const String& key = it.GetFieldName();
    QCOMPARE(m.Rename(key, "D"), STATUS_OK);
  }
  QCOMPARE(NamesBrawnMessage(m), (std::vector<String>{"Z", "D"}));

  // A removed name added again goes last.
  QCOMPARE(m.RemoveData("Z", 0), STATUS_OK);
  // Z held 2 and 3, so the first removal left one item and this one empties the field and drops
  // the name.
  QCOMPARE(m.RemoveData("Z", 0), STATUS_OK);
  // The old Z was an integer field. With the field gone, nothing of its type remains and the name
  // is free for a bool.
  QCOMPARE(m.AddBool("Z", true), STATUS_OK);
  QCOMPARE(NamesBrawnMessage(m), (std::vector<String>{"D", "Z"}));
  // Renaming many fields through growth of the table keeps every value.
  for (int i = 0; i < 40; ++i) {
    QCOMPARE(m.AddInt32(String("n") + String(std::to_string(i).c_str()), i), STATUS_OK);
  }
  for (int i = 0; i < 40; ++i) {
    const String from = String("n") + String(std::to_string(i).c_str());
    // Each rename sends its field to the end, so after all forty the order is D, Z, n0_r and so on
    // up to n39_r, which the last check relies on.
    QCOMPARE(m.Rename(from, from + "_r"), STATUS_OK);
  }
  // Forty renamed fields plus D and Z.
  QCOMPARE(m.GetNumNames(), 42u);
  QCOMPARE(Int32sBrawnMessage(m, "n39_r"), std::vector<int32_t>{39});
  QCOMPARE(NamesBrawnMessage(m).back(), String("n39_r"));
}

// Integers and strings are added in turn, so a walk by type has to skip over fields in between and
// still keep their order.
void TestBrawnMessage::nameWalkByType()
{
  Message m;
  QCOMPARE(m.AddInt32("i1", 1), STATUS_OK);
  QCOMPARE(m.AddString("s1", "a"), STATUS_OK);
  QCOMPARE(m.AddInt32("i2", 2), STATUS_OK);
  QCOMPARE(m.AddString("s2", "b"), STATUS_OK);
  QCOMPARE(m.AddFloat("f", 1.0f), STATUS_OK);
  QCOMPARE(NamesBrawnMessage(m, TYPE_CODE_STRING), (std::vector<String>{"s1", "s2"}));
  // Both at once: the filter leaves i1 and i2, and the backward walk gives i2 first.
  QCOMPARE(NamesBrawnMessage(m, TYPE_CODE_INT32, ITERATE_BACKWARDS), (std::vector<String>{"i2", "i1"}));
  QCOMPARE(NamesBrawnMessage(m, TYPE_CODE_INT64), std::vector<String>{});
  MessageFieldNameIterator it = m.GetFieldNameIterator(TYPE_CODE_FLOAT);
  QVERIFY(it.HasData());
  QCOMPARE(it.GetFieldName(), String("f"));
  QCOMPARE(it.GetField().TypeCode(), TYPE_CODE_FLOAT);
  // The iterator moves on to the next field that fits the type. As "f" is the sole float field,
  // the walk ends here.
  ++it;
  QVERIFY(!it.HasData());
}

void TestBrawnMessage::replaceRules_data()
{
  // A value of 1 or more is the number of integers placed in the field beforehand, counting up
  // from 1.
  QTest::addColumn<int>("initialItems"); // -1: no field; -2: the name holds a string
  QTest::addColumn<bool>("okayToAdd");
  QTest::addColumn<uint32_t>("index");
  QTest::addColumn<Status>("result");
  QTest::addColumn<std::vector<int32_t>>("after");

  const std::vector<int32_t> none;
  // With no field to index into, the index 5 has no effect: the item becomes the first and only
  // one.
  QTest::newRow("absent, add") << -1 << true << 5u << STATUS_OK << std::vector<int32_t>{99};
  QTest::newRow("absent, no add") << -1 << false << 0u << STATUS_FAILED << none;
  // Permission to add does not override the type. The expected list is empty because the field
  // holds a string, which the integer reader cannot see.
  QTest::newRow("other type, add") << -2 << true << 0u << STATUS_FAILED << none;
  QTest::newRow("other type, no add") << -2 << false << 0u << STATUS_FAILED << none;
  QTest::newRow("single, index 0") << 1 << false << 0u << STATUS_OK << std::vector<int32_t>{99};
  QTest::newRow("single, index 1") << 1 << false << 1u << STATUS_FAILED << std::vector<int32_t>{1};
  QTest::newRow("single, index 1, add") << 1 << true << 1u << STATUS_OK << std::vector<int32_t>{1, 99};
  QTest::newRow("two, index 1") << 2 << false << 1u << STATUS_OK << std::vector<int32_t>{1, 99};
  QTest::newRow("two, index 7") << 2 << false << 7u << STATUS_FAILED << std::vector<int32_t>{1, 2};
  // Index 7 of a two-item field lands at index 2, with no gap filled in between.
  QTest::newRow("two, index 7, add appends") << 2 << true << 7u << STATUS_OK << std::vector<int32_t>{1, 2, 99};
  // Permission to add matters only when the index is missing; an item that exists is still
  // replaced.
  QTest::newRow("two, index 0, add replaces") << 2 << true << 0u << STATUS_OK << std::vector<int32_t>{99, 2};
}

void TestBrawnMessage::replaceRules()
{
  QFETCH(int, initialItems);
  QFETCH(bool, okayToAdd);
  QFETCH(uint32_t, index);
  QFETCH(Status, result);
  QFETCH(std::vector<int32_t>, after);
  Message m;
  if (initialItems == -2) {
    QCOMPARE(m.AddString("f", "text"), STATUS_OK);
  }
  // Does not run at all for the negative codes, so those rows start with no integer item.
  for (int i = 1; i <= initialItems; ++i) {
    QCOMPARE(m.AddInt32("f", i), STATUS_OK);
  }
  QCOMPARE(m.ReplaceInt32(okayToAdd, "f", index, 99), result);
  QCOMPARE(Int32sBrawnMessage(m, "f"), after);
  if (initialItems == -2) {
    // The string must survive the failed replacement.
    QCOMPARE(m.GetNumValuesInName("f", TYPE_CODE_STRING), 1u);
  }
}

// Removes from a single item and from an array, which keep their items differently, and follows
// each until its field disappears.
void TestBrawnMessage::removingItems()
{
  Message m;
  QCOMPARE(m.RemoveData("absent", 0), STATUS_FAILED);
  QCOMPARE(m.AddInt32("one", 1), STATUS_OK);
  QCOMPARE(m.AddInt32("two", 1), STATUS_OK);
  QCOMPARE(m.AddInt32("two", 2), STATUS_OK);
  QCOMPARE(m.GetNumNames(), 2u);
  // A single item answers to index 0 only.
  QCOMPARE(m.RemoveData("one", 1), STATUS_FAILED);
  QCOMPARE(m.GetNumNames(), 2u);
  QCOMPARE(m.RemoveData("one", 0), STATUS_OK);
  QCOMPARE(m.GetNumNames(), 1u);
  // An array of one stays an array.
  QCOMPARE(m.RemoveData("two", 2), STATUS_FAILED);
  // The remaining item moves down from index 1 to index 0.
  QCOMPARE(m.RemoveData("two", 0), STATUS_OK);
  QCOMPARE(Int32sBrawnMessage(m, "two"), std::vector<int32_t>{2});
  QVERIFY(m.GetMessageField("two", TYPE_CODE_INT32)->HasArray());
  QCOMPARE(m.AddInt32("two", 3), STATUS_OK);
  QCOMPARE(Int32sBrawnMessage(m, "two"), (std::vector<int32_t>{2, 3}));
  QCOMPARE(m.RemoveData("two", 1), STATUS_OK);
  QCOMPARE(m.RemoveData("two", 0), STATUS_OK);
  QCOMPARE(m.GetNumNames(), 0u);
}

void TestBrawnMessage::rawDataItems()
{
  Message m;
  const int32_t block[3] = {1, 2, 3};
  QCOMPARE(m.AddInt32("f", 9), STATUS_OK);
  // The items are prepended one by one, so the block ends up reversed in front of the 9: 1 9, then
  // 2 1 9, then 3 2 1 9. Appending the same block two lines below keeps its order.
  QCOMPARE(m.AddDataAux("f", block, 12, TYPE_CODE_INT32, true), STATUS_OK);
  QCOMPARE(Int32sBrawnMessage(m, "f"), (std::vector<int32_t>{3, 2, 1, 9}));
  QCOMPARE(m.AddDataAux("f", block, 12, TYPE_CODE_INT32, false), STATUS_OK);
  QCOMPARE(Int32sBrawnMessage(m, "f"), (std::vector<int32_t>{3, 2, 1, 9, 1, 2, 3}));
  // A count that is not a whole number of items, or none, creates nothing.
  QCOMPARE(m.AddDataAux("g", block, 6, TYPE_CODE_INT32, false), STATUS_FAILED);
  QCOMPARE(m.AddDataAux("g", block, 0, TYPE_CODE_INT32, false), STATUS_FAILED);
  QCOMPARE(m.GetNumNames(), 1u);
  // No data: default items.
  QCOMPARE(m.AddDataAux("d", nullptr, 32, TYPE_CODE_RECT, false), STATUS_OK);
  // Starts with values unlike a default rectangle, so the comparison shows that the find overwrote
  // it.
  Rect r(9, 9, 9, 9);
  QCOMPARE(m.FindRect("d", 1, r), STATUS_OK);
  QCOMPARE(r, Rect());
  QCOMPARE(m.GetNumValuesInName("d"), 2u);

  // A string is read up to its NUL, whatever the count (never past the count's end).
  const char text[] = "hello\0tail";
  // The array has 11 bytes: hello, a NUL, tail and the closing NUL. What follows the first NUL is
  // not stored.
  QCOMPARE(m.AddDataAux("s", text, sizeof(text), TYPE_CODE_STRING, false), STATUS_OK);
  QCOMPARE(m.AddDataAux("s", text, 100, TYPE_CODE_STRING, true), STATUS_OK);
  // Three bytes hold no NUL, so the count ends the string and the item is "hel".
  QCOMPARE(m.AddDataAux("s", text, 3, TYPE_CODE_STRING, false), STATUS_OK);
  QCOMPARE(m.GetNumValuesInName("s"), 3u);
  const void* data = nullptr;
  uint32_t size = 0;
  // The prepended string is at index 0, so index 1 is the first one added and index 2 the short
  // one. The size includes the NUL: 5 + 1 = 6 here and 3 + 1 = 4 for "hel".
  QCOMPARE(m.FindData("s", TYPE_CODE_STRING, 1, &data, &size), STATUS_OK);
  QCOMPARE(QByteArray(static_cast<const char*>(data)), QByteArray("hello"));
  QCOMPARE(size, 6u);
  QCOMPARE(m.FindData("s", TYPE_CODE_STRING, 2, &data, &size), STATUS_OK);
  QCOMPARE(QByteArray(static_cast<const char*>(data)), QByteArray("hel"));
  QCOMPARE(size, 4u);

  // A type of variable size: the whole block is one byte-buffer item.
  const uint8_t raw[5] = {1, 2, 3, 4, 5};
  const uint32_t user = MakeTypeCode('U', 'S', 'E', 'R');
  QCOMPARE(m.AddDataAux("u", raw, 5, user, false), STATUS_OK);
  // Prepended, so the three-byte buffer is at index 0 and the five-byte one moves to index 1.
  QCOMPARE(m.AddDataAux("u", raw, 3, user, true), STATUS_OK);
  QCOMPARE(m.FindData("u", user, 0, &data, &size), STATUS_OK);
  QCOMPARE(size, 3u);
  QCOMPARE(m.FindData("u", TYPE_CODE_ANY, 1, &data, &size), STATUS_OK);
  QCOMPARE(size, 5u);
  QCOMPARE(std::memcmp(data, raw, 5), 0);
  // The array carries the user's code, although what it holds are plain byte buffers.
  QCOMPARE(m.GetMessageField("u", user)->GetArray()->TypeCode(), user);
}

void TestBrawnMessage::rawDataReplacement()
{
  Message m;
  const int32_t block[2] = {7, 8};
  QCOMPARE(m.AddInt32("f", 1), STATUS_OK);
  // One item read as the field's type; a shorter block cannot be one.
  QCOMPARE(m.ReplaceDataAux(false, "f", 0, const_cast<int32_t*>(block), 2, TYPE_CODE_INT32), STATUS_FAILED);
  QCOMPARE(m.ReplaceDataAux(false, "f", 0, const_cast<int32_t*>(block), 4, TYPE_CODE_INT32), STATUS_OK);
  QCOMPARE(Int32sBrawnMessage(m, "f"), std::vector<int32_t>{7});
  QCOMPARE(m.ReplaceDataAux(false, "f", 1, const_cast<int32_t*>(block), 4, TYPE_CODE_INT32), STATUS_FAILED);
  // With the any-type code the block is read as the type the field already has. Index 1 is
  // missing, so the 8 is appended.
  QCOMPARE(m.ReplaceDataAux(true, "f", 1, const_cast<int32_t*>(block + 1), 4, TYPE_CODE_ANY), STATUS_OK);
  QCOMPARE(Int32sBrawnMessage(m, "f"), (std::vector<int32_t>{7, 8}));
  QCOMPARE(m.ReplaceDataAux(false, "g", 0, const_cast<int32_t*>(block), 4, TYPE_CODE_INT32), STATUS_FAILED);

  // Several items from one block, no rollback when it runs past the end.
  QCOMPARE(m.ReplaceData(false, "f", TYPE_CODE_INT32, 0, block + 1, 4), STATUS_OK);
  QCOMPARE(Int32sBrawnMessage(m, "f"), (std::vector<int32_t>{8, 8}));
  const int32_t three[3] = {4, 5, 6};
  // Twelve bytes are three integers for a field of two. The 4 and the 5 are written before the
  // third finds no place, and they stay although the call fails.
  QCOMPARE(m.ReplaceData(false, "f", TYPE_CODE_INT32, 0, three, 12), STATUS_FAILED);
  QCOMPARE(Int32sBrawnMessage(m, "f"), (std::vector<int32_t>{4, 5}));
  QCOMPARE(m.ReplaceData(false, "f", TYPE_CODE_INT32, 0, three, 6), STATUS_FAILED);
  // The any-type code again takes the field's own type. The 6 goes to index 1 and the 4 from the
  // failed call stays at index 0.
  QCOMPARE(m.ReplaceData(false, "f", TYPE_CODE_ANY, 1, three + 2, 4), STATUS_OK);
  QCOMPARE(Int32sBrawnMessage(m, "f"), (std::vector<int32_t>{4, 6}));
  // The field does not exist, so the starting index 3 leaves no gap and the three items are
  // appended in order.
  QCOMPARE(m.ReplaceData(true, "new", TYPE_CODE_INT32, 3, three, 12), STATUS_OK);
  QCOMPARE(Int32sBrawnMessage(m, "new"), (std::vector<int32_t>{4, 5, 6}));
  // Text.
  QCOMPARE(m.ReplaceData(true, "s", TYPE_CODE_STRING, 0, "abc", 4), STATUS_OK);
  // Five bytes are given, but the text ends at the NUL after xy.
  QCOMPARE(m.ReplaceData(false, "s", TYPE_CODE_STRING, 0, "xy\0z", 5), STATUS_OK);
  String s;
  QCOMPARE(m.FindString("s", 0, s), STATUS_OK);
  QCOMPARE(s, String("xy"));

  // Byte buffers under a user code.
  const uint32_t user = MakeTypeCode('U', 'S', 'E', 'R');
  const uint8_t raw[4] = {1, 2, 3, 4};
  QCOMPARE(m.ReplaceFlatAux(true, "u", 0, GetByteBufferFromPool(2, raw), user), STATUS_OK);
  // Index 5 is missing, so the buffer is appended at index 1.
  QCOMPARE(m.ReplaceFlatAux(true, "u", 5, GetByteBufferFromPool(3, raw), user), STATUS_OK);
  QCOMPARE(m.ReplaceFlatAux(false, "u", 0, GetByteBufferFromPool(4, raw), user), STATUS_OK);
  // For a type of variable size the whole block is one item, here the single byte 2, and it
  // replaces the three-byte buffer at index 1.
  QCOMPARE(m.ReplaceData(false, "u", user, 1, raw + 1, 1), STATUS_OK);
  const void* data = nullptr;
  uint32_t size = 0;
  QCOMPARE(m.FindData("u", user, 0, &data, &size), STATUS_OK);
  QCOMPARE(size, 4u);
  QCOMPARE(m.FindData("u", user, 1, &data, &size), STATUS_OK);
  QCOMPARE(size, 1u);
  QCOMPARE(*static_cast<const uint8_t*>(data), uint8_t(2));
  QCOMPARE(m.ReplaceFlatAux(false, "u", 0, Ref<ByteBuffer>(), user), STATUS_FAILED);
  // The buffer has exactly the four bytes of an integer, yet an integer field takes no objects,
  // and its values stay as they were.
  QCOMPARE(m.ReplaceFlatAux(false, "f", 0, GetByteBufferFromPool(4, raw), TYPE_CODE_INT32), STATUS_FAILED);
  QCOMPARE(Int32sBrawnMessage(m, "f"), (std::vector<int32_t>{4, 6}));
}

void TestBrawnMessage::flattenableObjects()
{
  Message m;
  const uint8_t raw[3] = {7, 8, 9};
  Ref<ByteBuffer> buffer = GetByteBufferFromPool(3, raw);
  QCOMPARE(m.AddFlat("b", Ref<FlatCountable>(buffer)), STATUS_OK);
  QCOMPARE(m.GetFieldTypeForName("b", 0), TYPE_CODE_RAW);
  const void* data = nullptr;
  uint32_t size = 0;
  QCOMPARE(m.FindData("b", TYPE_CODE_RAW, 0, &data, &size), STATUS_OK);
  QCOMPARE(size, 3u);
  // The address found is that of the buffer's own storage, so writing through buffer would change
  // what the message holds.
  QCOMPARE(data, static_cast<const void*>(buffer->GetBuffer()));
  // One reference is the local variable, the other is in the message.
  QCOMPARE(buffer->GetRefCount(), 2); // shared, not copied

  // Strings, points and rectangles are never objects; a message goes to a message field.
  for (uint32_t code : {TYPE_CODE_STRING, TYPE_CODE_POINT, TYPE_CODE_RECT, TYPE_CODE_MESSAGE}) {
    QCOMPARE(m.AddFlat("x", Ref<FlatCountable>(new CodeClaimer(code))), STATUS_FAILED);
    QCOMPARE(m.PrependFlat("x", Ref<FlatCountable>(new CodeClaimer(code))), STATUS_FAILED);
  }
  // Just "b": none of the eight refused calls created "x".
  QCOMPARE(m.GetNumNames(), 1u);
  const Ref<Message> inner = GetMessageFromPool(5);
  QCOMPARE(m.AddFlat("m", Ref<FlatCountable>(inner)), STATUS_OK);
  // The message with the code 6 is now at index 0, and inner has moved to index 1.
  QCOMPARE(m.PrependFlat("m", Ref<FlatCountable>(GetMessageFromPool(6))), STATUS_OK);
  Ref<Message> found;
  QCOMPARE(m.FindMessage("m", 1, found), STATUS_OK);
  QCOMPARE(found.GetItemPointer(), inner.GetItemPointer());
  QCOMPARE(m.FindMessage("m", 0, found), STATUS_OK);
  QCOMPARE(found->what, 6u);

  // An object of its own code goes to a field of that code.
  const uint32_t own = MakeTypeCode('O', 'W', 'N', '1');
  QCOMPARE(m.AddFlat("o", Ref<FlatCountable>(new CodeClaimer(own))), STATUS_OK);
  QCOMPARE(m.GetFieldTypeForName("o", 0), own);
  Ref<FlatCountable> flat;
  QCOMPARE(m.FindFlat("o", 0, flat), STATUS_OK);
  QCOMPARE(flat->TypeCode(), own);
  // Any code, but never a plain field, and a message field takes messages only.
  QCOMPARE(m.AddFlatAux("aux", Ref<FlatCountable>(buffer), own, false), STATUS_OK);
  QCOMPARE(m.AddFlatAux("aux", Ref<FlatCountable>(), own, false), STATUS_FAILED);
  QCOMPARE(m.AddFlatAux("plain", Ref<FlatCountable>(buffer), TYPE_CODE_RECT, false), STATUS_FAILED);
  QCOMPARE(m.AddFlatAux("plain", Ref<FlatCountable>(buffer), TYPE_CODE_MESSAGE, false), STATUS_FAILED);
  // The fields are b, m, o and aux; "plain" was never created.
  QCOMPARE(m.GetNumNames(), 4u);

  // Replacing objects: by the object's code; a message by a message.
  QCOMPARE(m.ReplaceFlat(false, "o", 0, Ref<FlatCountable>(new CodeClaimer(own))), STATUS_OK);
  QCOMPARE(m.ReplaceFlat(false, "o", 1, Ref<FlatCountable>(new CodeClaimer(own))), STATUS_FAILED);
  // The second item turns the field into an array, and the next replacement shows how this changes
  // what the field accepts.
  QCOMPARE(m.ReplaceFlat(true, "o", 1, Ref<FlatCountable>(new CodeClaimer(own))), STATUS_OK);
  QCOMPARE(m.GetNumValuesInName("o"), 2u);
  // The array of an object code holds byte buffers only.
  QCOMPARE(m.ReplaceFlat(false, "o", 0, Ref<FlatCountable>(new CodeClaimer(own))), STATUS_FAILED);
  QCOMPARE(m.ReplaceFlat(false, "m", 0, Ref<FlatCountable>(GetMessageFromPool(8))), STATUS_OK);
  QCOMPARE(m.FindMessage("m", 0, found), STATUS_OK);
  QCOMPARE(found->what, 8u);
  QCOMPARE(m.ReplaceFlat(false, "b", 0, Ref<FlatCountable>(GetByteBufferFromPool(1, raw))), STATUS_OK);
  QCOMPARE(m.FindData("b", TYPE_CODE_RAW, 0, &data, &size), STATUS_OK);
  QCOMPARE(size, 1u);
  QCOMPARE(m.ReplaceFlat(false, "none", 0, Ref<FlatCountable>(buffer)), STATUS_FAILED);
  QCOMPARE(m.ReplaceFlat(false, "b", 0, Ref<FlatCountable>()), STATUS_FAILED);
  QCOMPARE(m.ReplaceFlat(true, "s", 0, Ref<FlatCountable>(new CodeClaimer(TYPE_CODE_STRING))), STATUS_FAILED);

  // A tag that is no flattenable object is found as none.
  QCOMPARE(m.AddTag("t", Ref<RefCountable>(new CountedBrawnMessage)), STATUS_OK);
  QCOMPARE(m.FindFlat("t", 0, flat), STATUS_FAILED);
  // The reference still held the object found in "o". The failed find clears it, so it cannot be
  // mistaken for the tag.
  QVERIFY(!flat);
}

void TestBrawnMessage::findDataForms()
{
  Message m;
  QCOMPARE(m.AddInt32("l", 10), STATUS_OK);
  QCOMPARE(m.AddInt32("l", 20), STATUS_OK);
  const void* data = nullptr;
  // An unlikely value, used to see whether a find writes the size. It is set again below so that
  // one check can cover all three failing finds.
  uint32_t size = 77;
  QCOMPARE(m.FindData("l", TYPE_CODE_ANY, 1, &data, &size), STATUS_OK);
  QCOMPARE(size, 4u);
  QCOMPARE(*static_cast<const int32_t*>(data), 20);
  size = 77;
  QCOMPARE(m.FindData("l", TYPE_CODE_ANY, 2, &data, &size), STATUS_FAILED);
  QCOMPARE(m.FindData("l", TYPE_CODE_INT16, 0, &data, &size), STATUS_FAILED);
  QCOMPARE(m.FindData("none", TYPE_CODE_ANY, 0, &data, &size), STATUS_FAILED);
  QCOMPARE(size, 77u);
  QCOMPARE(m.FindData("l", TYPE_CODE_INT32, 0, &data), STATUS_OK);
  // The pointer leads into the message's own storage, so the write through it changes the item and
  // no copy has to be put back.
  void* writable = nullptr;
  QCOMPARE(m.FindDataPointer("l", TYPE_CODE_INT32, 0, &writable, &size), STATUS_OK);
  *static_cast<int32_t*>(writable) = 11;
  QCOMPARE(Int32sBrawnMessage(m, "l"), (std::vector<int32_t>{11, 20}));

  // A raw read of one item; never more bytes than an item holds.
  int64_t wide = 0;
  // Four bytes are copied into an eight-byte integer that was set to zero. The comparison with 20
  // holds where the low-order bytes come first in memory.
  QCOMPARE(m.FindDataItemAux("l", 1, TYPE_CODE_INT32, &wide, 4), STATUS_OK);
  QCOMPARE(wide, int64_t(20));
  // Refused because an integer item has four bytes, not eight; the index itself is valid.
  QCOMPARE(m.FindDataItemAux("l", 1, TYPE_CODE_ANY, &wide, 8), STATUS_FAILED);
  QCOMPARE(m.FindDataItemAux("l", 2, TYPE_CODE_INT32, &wide, 4), STATUS_FAILED);

  // A field of the any-type code cannot be read with the any-type code.
  QVERIFY(m.GetOrCreateMessageField("anyt", TYPE_CODE_ANY) != nullptr);
  QCOMPARE(m.ReplaceDataAux(true, "anyt", 0, const_cast<char*>("ab"), 2, TYPE_CODE_ANY), STATUS_OK);
  QCOMPARE(m.GetFieldTypeForName("anyt", 0), TYPE_CODE_ANY);
  QCOMPARE(m.FindData("anyt", TYPE_CODE_ANY, 0, &data, &size), STATUS_FAILED);
  // Pointers are found as their own storage; a tag is not a byte buffer.
  QCOMPARE(m.AddPointer("p", &m), STATUS_OK);
  // What is found is the place where the address is kept, not the address itself, hence the second
  // dereference two lines below.
  QCOMPARE(m.FindData("p", TYPE_CODE_ANY, 0, &data, &size), STATUS_OK);
  QCOMPARE(size, uint32_t(sizeof(void*)));
  QCOMPARE(*static_cast<void* const*>(data), static_cast<void*>(&m));
  QCOMPARE(m.AddTag("t", Ref<RefCountable>(new CountedBrawnMessage)), STATUS_OK);
  QCOMPARE(m.FindData("t", TYPE_CODE_TAG, 0, &data, &size), STATUS_FAILED);
}

void TestBrawnMessage::findFlatOnPlainFields()
{
  Message m;
  QCOMPARE(m.AddInt32("single", 1), STATUS_OK);
  QCOMPARE(m.AddInt32("array", 1), STATUS_OK);
  QCOMPARE(m.AddInt32("array", 2), STATUS_OK);
  // A single item and an array are looked up in different ways, so both forms are tried.
  for (const char* name : {"single", "array"}) {
    // Holds a buffer beforehand so that the check can see the failed FindFlat clear it. The failed
    // FindMessage below does the opposite and leaves its reference alone.
    Ref<FlatCountable> flat(GetByteBufferFromPool(1));
    QCOMPARE(m.FindFlat(name, 0, flat), STATUS_FAILED);
    QVERIFY(!flat);
  }
  Ref<Message> message = GetMessageFromPool(3);
  QCOMPARE(m.FindMessage("single", 0, message), STATUS_FAILED);
  QCOMPARE(message->what, 3u); // another type: untouched
}

void TestBrawnMessage::findFlatAux()
{
  Message m;
  const uint8_t raw[4] = {1, 2, 3, 4};
  QCOMPARE(m.AddFlat("b", Ref<FlatCountable>(GetByteBufferFromPool(4, raw))), STATUS_OK);
  QCOMPARE(m.AddFlat("o", Ref<FlatCountable>(new CodeClaimer(MakeTypeCode('O', 'W', 'N', '2')))), STATUS_OK);
  QCOMPARE(m.AddInt16("i", 5), STATUS_OK);
  uint32_t size = 0;
  // Any non-null address will do: it is never dereferenced and shows that the call below resets
  // the output to null.
  const FlatCountable* object = reinterpret_cast<const FlatCountable*>(&m);
  // The answer comes in one of two forms. Items that have bytes at hand, such as buffers and plain
  // values, return a pointer and a size. Other objects return null and are handed over through the
  // last argument.
  const void* bytes = Message::FindFlatAux(m.GetMessageField("b", TYPE_CODE_ANY), 0, size, &object);
  QVERIFY(bytes != nullptr);
  QCOMPARE(size, 4u);
  QVERIFY(object == nullptr);
  // The return value alone does not tell this case from a failure; the object pointer has to be
  // looked at too.
  QVERIFY(Message::FindFlatAux(m.GetMessageField("o", TYPE_CODE_ANY), 0, size, &object) == nullptr);
  QVERIFY(object != nullptr);
  QCOMPARE(object->FlattenedSize(), 2u);
  bytes = Message::FindFlatAux(m.GetMessageField("i", TYPE_CODE_ANY), 0, size, &object);
  QVERIFY(bytes != nullptr);
  QCOMPARE(size, 2u);
  QCOMPARE(*static_cast<const int16_t*>(bytes), int16_t(5));
  QVERIFY(Message::FindFlatAux(m.GetMessageField("i", TYPE_CODE_ANY), 1, size, &object) == nullptr);
  // Neither a missing field nor a null object argument ends the process; the answer is simply
  // null.
  QVERIFY(Message::FindFlatAux(nullptr, 0, size, nullptr) == nullptr);
}

void TestBrawnMessage::normalizedFieldData()
{
  Message m;
  // Prepends and appends wrap the array's ring storage; the pointer sees them in order.
  for (int i = 0; i < 6; ++i) {
    QCOMPARE(m.PrependInt32("f", -i), STATUS_OK);
    QCOMPARE(m.AddInt32("f", i + 10), STATUS_OK);
  }
  uint32_t count = 0;
  // The items are read by plain pointer steps below, so they must lie side by side in memory and
  // in field order.
  const auto* items = static_cast<const int32_t*>(m.GetPointerToNormalizedFieldData("f", &count, TYPE_CODE_INT32));
  QVERIFY(items != nullptr);
  QCOMPARE(count, 12u);
  const std::vector<int32_t> expected{-5, -4, -3, -2, -1, 0, 10, 11, 12, 13, 14, 15};
  QCOMPARE(std::vector<int32_t>(items, items + count), expected);
  // A single item has no array behind it, yet the call still gives a pointer to it and a count of
  // 1.
  QCOMPARE(m.AddDouble("d", 2.5), STATUS_OK);
  count = 0;
  const auto* d = static_cast<const double*>(m.GetPointerToNormalizedFieldData("d", &count, TYPE_CODE_ANY));
  QCOMPARE(count, 1u);
  QCOMPARE(*d, 2.5);
  // Both calls below fail, one for the type and one for the name, and neither may touch the count.
  count = 99;
  QVERIFY(m.GetPointerToNormalizedFieldData("d", &count, TYPE_CODE_FLOAT) == nullptr);
  QVERIFY(m.GetPointerToNormalizedFieldData("none", &count, TYPE_CODE_ANY) == nullptr);
  QCOMPARE(count, 99u);
}

void TestBrawnMessage::fixedSizeAnswers()
{
  Message m;
  QCOMPARE(m.AddString("s", "x"), STATUS_OK);
  QCOMPARE(m.AddPoint("p", Point(1, 2)), STATUS_OK);
  QCOMPARE(m.AddTag("t", Ref<RefCountable>(new CountedBrawnMessage)), STATUS_OK);
  // One variable serves all the answers. Most checks expect the opposite of the value left before
  // them, so an output that was never written would show.
  bool fixed = true;
  QCOMPARE(m.GetInfo("s", nullptr, nullptr, &fixed), STATUS_OK);
  QVERIFY(!fixed);
  QCOMPARE(m.GetInfo("p", nullptr, nullptr, &fixed), STATUS_OK);
  QVERIFY(fixed);
  // A tag answers as a single item differently from its array.
  QCOMPARE(m.GetInfo("t", nullptr, nullptr, &fixed), STATUS_OK);
  QVERIFY(!fixed);
  QCOMPARE(m.AddTag("t", Ref<RefCountable>(new CountedBrawnMessage)), STATUS_OK);
  QCOMPARE(m.GetInfo("t", nullptr, nullptr, &fixed), STATUS_OK);
  QVERIFY(fixed);
  QCOMPARE(m.AddString("s", "y"), STATUS_OK);
  QCOMPARE(m.GetInfo("s", nullptr, nullptr, &fixed), STATUS_OK);
  QVERIFY(!fixed);
  // Four floats of four bytes each. A size of 0 in the lines below stands for types without a
  // fixed item size.
  QCOMPARE(Message::GetElementSize(TYPE_CODE_RECT), 16u);
  QCOMPARE(Message::GetElementSize(TYPE_CODE_TAG), 0u);
  QCOMPARE(Message::GetElementSize(TYPE_CODE_ANY), 0u);
  QCOMPARE(Message::GetElementSize(TYPE_CODE_RAW), 0u);
}

void TestBrawnMessage::accessorsOnWrongKindsEndTheProcess()
{
  // The accessors answer defaults for arrays of other classes...
  Message m;
  QCOMPARE(m.AddInt32("l", 1), STATUS_OK);
  QCOMPARE(m.AddInt32("l", 2), STATUS_OK);
  QCOMPARE(m.AddString("s", "text"), STATUS_OK);
  QCOMPARE(m.AddInt32("one", 1), STATUS_OK);
  // The pointer belongs to the message and is read before anything else is added to the field.
  const MessageField* array = m.GetMessageField("l", TYPE_CODE_INT32);
  QCOMPARE(array->GetItemAtAsString(0), String());
  QCOMPARE(array->GetItemAtAsPoint(1), Point());
  QCOMPARE(array->GetItemAtAsRect(0), Rect());
  QVERIFY(!array->GetItemAtAsRefCountableRef(1));
  QCOMPARE(m.GetMessageField("s", TYPE_CODE_STRING)->GetItemAtAsString(0), String("text"));
  // ...and end the process on a single item of another kind or an index past the end.
  const struct
  {
    const char* what;
    // The bodies use m by reference, so m has to outlive the loop below.
    std::function<void()> body;
  } cases[] = {
    {"string of a single integer", [&m] { (void)m.GetMessageField("one", TYPE_CODE_ANY)->GetItemAtAsString(0); }},
    {"point of a single string", [&m] { (void)m.GetMessageField("s", TYPE_CODE_ANY)->GetItemAtAsPoint(0); }},
    {"reference past an array's end", [&m] { (void)m.GetMessageField("l", TYPE_CODE_ANY)->GetItemAtAsRefCountableRef(2); }},
  };
  for (const auto& c : cases) {
    // Each body runs in a child process, so its end does not take the test down with it. Either a
    // signal or a nonzero exit code counts, since how a process is ended differs between platforms
    // and builds.
    const ChildEnding ending = RunInChild(c.body);
    QVERIFY2(ending.signalled || (ending.exited && ending.exitCode != 0), c.what);
  }
}

// Supplies main() with an application object that needs no display. The .moc include after it is
// required because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestBrawnMessage)
#include "tst_brawn_message.moc"
