// The message's flattened form, byte for byte against blocks written out here by hand
// (every type code in its single and array forms, nested messages, empty names, empty
// arrays, skipped pointer and tag fields); the reader's checks and what survives each
// failure; the nesting limit and the item counts checked against the bytes left; the
// checksum against sums worked out from the item terms with a plain transcription of the
// hash; and the text dump to the character.
#include "Network/Brawn/util/Message.h"
#include "Network/Brawn/util/SetupSystem.h"

#include <QTest>

#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

using namespace Brawn;

typedef std::vector<uint8_t> Bytes;

namespace {

class CountedBrawnMessageflat : public RefCountable
{
};

// MurmurHash2, 32 bits, seed 0, written out byte by byte.
uint32_t H(const void* key, uint32_t len)
{
  const auto* data = static_cast<const unsigned char*>(key);
  const uint32_t m = 0x5BD1E995u;
  uint32_t h = 0 ^ len;
  uint32_t i = 0;
  for (; len - i >= 4; i += 4) {
    uint32_t k = uint32_t(data[i]) | (uint32_t(data[i + 1]) << 8) | (uint32_t(data[i + 2]) << 16)
               | (uint32_t(data[i + 3]) << 24);
    k *= m;
    k ^= k >> 24;
    k *= m;
    h *= m;
    h ^= k;
  }
  const uint32_t rest = len - i;
  if (rest == 3) {
    h ^= uint32_t(data[i + 2]) << 16;
  }
  if (rest >= 2) {
    h ^= uint32_t(data[i + 1]) << 8;
  }
  if (rest >= 1) {
    h ^= uint32_t(data[i]);
    h *= m;
  }
  h ^= h >> 13;
  h *= m;
  h ^= h >> 15;
  return h;
}

uint32_t H(const char* text)
{
  return H(text, uint32_t(std::strlen(text)));
}

uint32_t F(float x)
{
  if (x == 0.0f) {
    x = 0.0f; // -0 hashed as +0
  }
  unsigned char b[4];
  std::memcpy(b, &x, 4); // the test host is little-endian
  return H(b, 4);
}

uint32_t D8(double x)
{
  if (x == 0.0) {
    x = 0.0;
  }
  unsigned char b[8];
  std::memcpy(b, &x, 8);
  return H(b, 8);
}

uint32_t I64(int64_t v)
{
  unsigned char b[8];
  std::memcpy(b, &v, 8);
  return H(b, 8);
}

// One field's share of a message checksum.
uint32_t FieldShare(const char* name, uint32_t fieldChecksum)
{
  const uint32_t h = H(name);
  return h + (h == 0 ? 1 : 0) + h * fieldChecksum;
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
  Bytes all;
  for (const Bytes& p : parts) {
    all.insert(all.end(), p.begin(), p.end());
  }
  return all;
}

Bytes FlatOf(const Message& m)
{
  // One byte more than the message claims, set to a marker that must survive.
  Bytes bytes(m.FlattenedSize() + 1, 0xEE);
  m.Flatten(bytes.data());
  if (bytes.back() != 0xEE) {
    return Bytes{};
  }
  bytes.pop_back();
  return bytes;
}

// The header of a block with what code 0 and one entry.
const Bytes kOneEntryHeader = {0x30, 0x30, 0x4D, 0x50, 0, 0, 0, 0, 1, 0, 0, 0};
// The start of an entry named "a": length 2, then 'a' and its zero byte.
const Bytes kNameA = {2, 0, 0, 0, 0x61, 0};

const Ref<Message>& EmptyWithWhat(uint32_t what)
{
  static Ref<Message> m[2] = {GetMessageFromPool(0), GetMessageFromPool(1)};
  return m[what];
}

struct FlatCase
{
  std::function<void(Message&)> fill;
  Bytes entry;   // the whole entry of the field "a", by hand
  bool isArray = false;
};

void FillBrawnMessageflat(Message& m, const std::function<void(Message&)>& fill)
{
  fill(m);
}

} // namespace

#ifndef KELD_TEST_METATYPE_STD_VECTOR_UINT8_T
#define KELD_TEST_METATYPE_STD_VECTOR_UINT8_T
Q_DECLARE_METATYPE(Bytes)
#endif
Q_DECLARE_METATYPE(FlatCase)

class TestBrawnMessageFlat : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase() { _setup = new CompleteSetupSystem(false); }
  void cleanupTestCase() { delete _setup; }

  void everyTypeInBothForms_data();
  void everyTypeInBothForms();
  void emptyMessageAndSmallestField();
  void nestedMessagesEmptyNamesAndSkippedFields();
  void emptyArraysAndEmptyFields();
  void nullItemsAreZeroLengths();
  void malformedBlocks_data();
  void malformedBlocks();
  void survivorsOfFailures();
  void singleItemQuirks();
  void stringEntries_data();
  void stringEntries();
  void nestingIsLimited();
  void countsAreCheckedAgainstTheBytesLeft();
  void messagesFromBytes();
  void checksums();
  void dump();
  void dumpOfNestingAndBuffers();
  void dumpOfEmptyField_data();
  void dumpOfEmptyField();

private:
  CompleteSetupSystem* _setup = nullptr;
};

void TestBrawnMessageFlat::everyTypeInBothForms_data()
{
  QTest::addColumn<FlatCase>("c");
  // Each entry: 02 00 00 00 'a' 00 (name length and name), the type code's bytes in reverse
  // character order, the data length D and D data bytes; 14 + D bytes.
  const uint32_t user = MakeTypeCode('U', 'S', 'E', 'R');
  const uint8_t abc[3] = {0xAA, 0xBB, 0xCC};
  QTest::newRow("BOOL single") << FlatCase{[](Message& m) { m.AddBool("a", true); },
                                           Cat({kNameA, {0x4C, 0x4F, 0x4F, 0x42}, {1, 0, 0, 0}, {1}})};
  QTest::newRow("BOOL array") << FlatCase{[](Message& m) { m.AddBool("a", true), m.AddBool("a", false); },
                                          Cat({kNameA, {0x4C, 0x4F, 0x4F, 0x42}, {2, 0, 0, 0}, {1, 0}}), true};
  QTest::newRow("BYTE single") << FlatCase{[](Message& m) { m.AddInt8("a", -5); },
                                           Cat({kNameA, {0x45, 0x54, 0x59, 0x42}, {1, 0, 0, 0}, {0xFB}})};
  QTest::newRow("BYTE array") << FlatCase{[](Message& m) { m.AddInt8("a", -5), m.AddInt8("a", 7); },
                                          Cat({kNameA, {0x45, 0x54, 0x59, 0x42}, {2, 0, 0, 0}, {0xFB, 7}}), true};
  // -300 = 0xFED4, 301 = 0x012D
  QTest::newRow("SHRT single") << FlatCase{[](Message& m) { m.AddInt16("a", -300); },
                                           Cat({kNameA, {0x54, 0x52, 0x48, 0x53}, {2, 0, 0, 0}, {0xD4, 0xFE}})};
  QTest::newRow("SHRT array") << FlatCase{[](Message& m) { m.AddInt16("a", -300), m.AddInt16("a", 301); },
                                          Cat({kNameA, {0x54, 0x52, 0x48, 0x53}, {4, 0, 0, 0}, {0xD4, 0xFE, 0x2D, 1}}),
                                          true};
  // -70000 = 0xFFFEEE90, 70001 = 0x00011171
  QTest::newRow("LONG single") << FlatCase{[](Message& m) { m.AddInt32("a", -70000); },
                                           Cat({kNameA, {0x47, 0x4E, 0x4F, 0x4C}, {4, 0, 0, 0}, {0x90, 0xEE, 0xFE, 0xFF}})};
  QTest::newRow("LONG array") << FlatCase{
    [](Message& m) { m.AddInt32("a", -70000), m.AddInt32("a", 70001); },
    Cat({kNameA, {0x47, 0x4E, 0x4F, 0x4C}, {8, 0, 0, 0}, {0x90, 0xEE, 0xFE, 0xFF, 0x71, 0x11, 1, 0}}), true};
  // -5000000000 = 0xFFFFFFFED5FA0E00, 5000000001 = 0x000000012A05F201
  QTest::newRow("LLNG single") << FlatCase{
    [](Message& m) { m.AddInt64("a", -5000000000ll); },
    Cat({kNameA, {0x47, 0x4E, 0x4C, 0x4C}, {8, 0, 0, 0}, {0x00, 0x0E, 0xFA, 0xD5, 0xFE, 0xFF, 0xFF, 0xFF}})};
  QTest::newRow("LLNG array") << FlatCase{
    [](Message& m) { m.AddInt64("a", -5000000000ll), m.AddInt64("a", 5000000001ll); },
    Cat({kNameA, {0x47, 0x4E, 0x4C, 0x4C}, {16, 0, 0, 0},
         {0x00, 0x0E, 0xFA, 0xD5, 0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0xF2, 0x05, 0x2A, 0x01, 0, 0, 0}}),
    true};
  // 1.5f = 0x3FC00000, -2.25f = 0xC0100000
  QTest::newRow("FLOT single") << FlatCase{[](Message& m) { m.AddFloat("a", 1.5f); },
                                           Cat({kNameA, {0x54, 0x4F, 0x4C, 0x46}, {4, 0, 0, 0}, {0, 0, 0xC0, 0x3F}})};
  QTest::newRow("FLOT array") << FlatCase{
    [](Message& m) { m.AddFloat("a", 1.5f), m.AddFloat("a", -2.25f); },
    Cat({kNameA, {0x54, 0x4F, 0x4C, 0x46}, {8, 0, 0, 0}, {0, 0, 0xC0, 0x3F, 0, 0, 0x10, 0xC0}}), true};
  // -3.5 = 0xC00C000000000000, 0.5 = 0x3FE0000000000000
  QTest::newRow("DBLE single") << FlatCase{
    [](Message& m) { m.AddDouble("a", -3.5); },
    Cat({kNameA, {0x45, 0x4C, 0x42, 0x44}, {8, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0x0C, 0xC0}})};
  QTest::newRow("DBLE array") << FlatCase{
    [](Message& m) { m.AddDouble("a", -3.5), m.AddDouble("a", 0.5); },
    Cat({kNameA, {0x45, 0x4C, 0x42, 0x44}, {16, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0x0C, 0xC0, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F}}),
    true};
  // 1.0f = 0x3F800000, 2.0f = 0x40000000, 3.0f = 0x40400000, 4.0f = 0x40800000
  QTest::newRow("BPNT single") << FlatCase{
    [](Message& m) { m.AddPoint("a", Point(1, 2)); },
    Cat({kNameA, {0x54, 0x4E, 0x50, 0x42}, {8, 0, 0, 0}, {0, 0, 0x80, 0x3F, 0, 0, 0, 0x40}})};
  QTest::newRow("BPNT array") << FlatCase{
    [](Message& m) { m.AddPoint("a", Point(1, 2)), m.AddPoint("a", Point(3, 4)); },
    Cat({kNameA, {0x54, 0x4E, 0x50, 0x42}, {16, 0, 0, 0},
         {0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0x40, 0x40, 0, 0, 0x80, 0x40}}),
    true};
  // 5.0f = 0x40A00000, 6.0f = 0x40C00000, 7.0f = 0x40E00000, 8.0f = 0x41000000
  QTest::newRow("RECT single") << FlatCase{
    [](Message& m) { m.AddRect("a", Rect(1, 2, 3, 4)); },
    Cat({kNameA, {0x54, 0x43, 0x45, 0x52}, {16, 0, 0, 0},
         {0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0x40, 0x40, 0, 0, 0x80, 0x40}})};
  QTest::newRow("RECT array") << FlatCase{
    [](Message& m) { m.AddRect("a", Rect(1, 2, 3, 4)), m.AddRect("a", Rect(5, 6, 7, 8)); },
    Cat({kNameA, {0x54, 0x43, 0x45, 0x52}, {32, 0, 0, 0},
         {0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0x40, 0x40, 0, 0, 0x80, 0x40},
         {0, 0, 0xA0, 0x40, 0, 0, 0xC0, 0x40, 0, 0, 0xE0, 0x40, 0, 0, 0x00, 0x41}}),
    true};
  // One string: count 1, length 3, "hi" and its zero byte: D = 4 + 4 + 3 = 11.
  QTest::newRow("CSTR single") << FlatCase{
    [](Message& m) { m.AddString("a", "hi"); },
    Cat({kNameA, {0x52, 0x54, 0x53, 0x43}, {11, 0, 0, 0}, {1, 0, 0, 0, 3, 0, 0, 0, 0x68, 0x69, 0}})};
  // Two: count 2, then 3 "hi\0" and 2 "x\0": D = 4 + 7 + 6 = 17.
  QTest::newRow("CSTR array") << FlatCase{
    [](Message& m) { m.AddString("a", "hi"), m.AddString("a", "x"); },
    Cat({kNameA, {0x52, 0x54, 0x53, 0x43}, {17, 0, 0, 0},
         {2, 0, 0, 0, 3, 0, 0, 0, 0x68, 0x69, 0, 2, 0, 0, 0, 0x78, 0}}),
    true};
  // An empty message is 12 bytes: D = 4 + 12 = 16; no count.
  QTest::newRow("MSGG single") << FlatCase{
    [](Message& m) { m.AddMessage("a", EmptyWithWhat(0)); },
    Cat({kNameA, {0x47, 0x47, 0x53, 0x4D}, {16, 0, 0, 0}, {12, 0, 0, 0}, {0x30, 0x30, 0x4D, 0x50, 0, 0, 0, 0, 0, 0, 0, 0}})};
  // Two: D = (4 + 12) + (4 + 12) = 32, the second with what code 1.
  QTest::newRow("MSGG array") << FlatCase{
    [](Message& m) { m.AddMessage("a", EmptyWithWhat(0)), m.AddMessage("a", EmptyWithWhat(1)); },
    Cat({kNameA, {0x47, 0x47, 0x53, 0x4D}, {32, 0, 0, 0}, {12, 0, 0, 0},
         {0x30, 0x30, 0x4D, 0x50, 0, 0, 0, 0, 0, 0, 0, 0}, {12, 0, 0, 0}, {0x30, 0x30, 0x4D, 0x50, 1, 0, 0, 0, 0, 0, 0, 0}}),
    true};
  // A byte buffer of 3 bytes: count 1, length 3, the bytes: D = 4 + 4 + 3 = 11.
  QTest::newRow("RAWT single") << FlatCase{
    [abc](Message& m) { m.AddFlat("a", Ref<FlatCountable>(GetByteBufferFromPool(3, abc))); },
    Cat({kNameA, {0x54, 0x57, 0x41, 0x52}, {11, 0, 0, 0}, {1, 0, 0, 0, 3, 0, 0, 0, 0xAA, 0xBB, 0xCC}})};
  // Buffers of 1 and 0 bytes: D = 4 + (4 + 1) + (4 + 0) = 13.
  QTest::newRow("RAWT array") << FlatCase{
    [abc](Message& m) {
      m.AddFlat("a", Ref<FlatCountable>(GetByteBufferFromPool(1, abc)));
      m.AddFlat("a", Ref<FlatCountable>(GetByteBufferFromPool(0)));
    },
    Cat({kNameA, {0x54, 0x57, 0x41, 0x52}, {13, 0, 0, 0}, {2, 0, 0, 0, 1, 0, 0, 0, 0xAA, 0, 0, 0, 0}}), true};
  // A user code: as raw buffers, its own code "USER" stored as 52 45 53 55.
  QTest::newRow("user single") << FlatCase{
    [abc, user](Message& m) { m.AddDataAux("a", abc, 2, user, false); },
    Cat({kNameA, {0x52, 0x45, 0x53, 0x55}, {10, 0, 0, 0}, {1, 0, 0, 0, 2, 0, 0, 0, 0xAA, 0xBB}})};
  QTest::newRow("user array") << FlatCase{
    [abc, user](Message& m) { m.AddDataAux("a", abc, 2, user, false), m.AddDataAux("a", abc + 2, 1, user, false); },
    Cat({kNameA, {0x52, 0x45, 0x53, 0x55}, {15, 0, 0, 0}, {2, 0, 0, 0, 2, 0, 0, 0, 0xAA, 0xBB, 1, 0, 0, 0, 0xCC}}),
    true};
}

void TestBrawnMessageFlat::everyTypeInBothForms()
{
  QFETCH(FlatCase, c);
  Message m;
  FillBrawnMessageflat(m, c.fill);
  const Bytes expected = Cat({kOneEntryHeader, c.entry});
  QCOMPARE(m.FlattenedSize(), uint32_t(expected.size()));
  QCOMPARE(FlatOf(m), expected);

  // Read back: the same form, the same bytes again.
  Message back(55);
  QCOMPARE(back.Unflatten(expected.data(), uint32_t(expected.size())), STATUS_OK);
  QCOMPARE(back.what, 0u);
  QCOMPARE(back.GetNumNames(), 1u);
  QCOMPARE(back.GetMessageField("a", TYPE_CODE_ANY)->HasArray(), c.isArray);
  QCOMPARE(back.GetMessageField("a", TYPE_CODE_ANY)->GetNumItems(), c.isArray ? 2u : 1u);
  QCOMPARE(FlatOf(back), expected);
  QCOMPARE(back.CalculateChecksum(), m.CalculateChecksum());
  // Bytes beyond the last entry are ignored.
  Bytes longer = expected;
  longer.insert(longer.end(), {1, 2, 3});
  QCOMPARE(back.Unflatten(longer.data(), uint32_t(longer.size())), STATUS_OK);
  QCOMPARE(FlatOf(back), expected);
}

void TestBrawnMessageFlat::emptyMessageAndSmallestField()
{
  const Bytes empty = {0x30, 0x30, 0x4D, 0x50, 0, 0, 0, 0, 0, 0, 0, 0};
  QCOMPARE(FlatOf(Message()), empty);
  Message m(3);
  (void)m.AddInt32("x", 1);
  QCOMPARE(m.Unflatten(empty.data(), 12), STATUS_OK);
  QCOMPARE(m.what, 0u);
  QCOMPARE(m.GetNumNames(), 0u);

  // what 0, one int32 field "a" holding 5: 12 + 4 + 2 + 4 + 4 + 4 = 30 bytes.
  Message five;
  (void)five.AddInt32("a", 5);
  const Bytes expected = {0x30, 0x30, 0x4D, 0x50, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0,    0,    0,    0x61,
                          0,    0x47, 0x4E, 0x4F, 0x4C, 4, 0, 0, 0, 5, 0, 0, 0};
  QCOMPARE(five.FlattenedSize(), 30u);
  QCOMPARE(FlatOf(five), expected);
}

void TestBrawnMessageFlat::nestedMessagesEmptyNamesAndSkippedFields()
{
  // what "TEST" (0x54455354, stored 54 53 45 54); an int8 field with the empty name, a
  // pointer and a tag (not written), and a message holding a bool field "b".
  Message m(MakeTypeCode('T', 'E', 'S', 'T'));
  (void)m.AddInt8("", 9);
  (void)m.AddPointer("p", &m);
  (void)m.AddTag("t", Ref<RefCountable>(new CountedBrawnMessageflat));
  Ref<Message> inner = GetMessageFromPool(MakeTypeCode('I', 'N', 'N', 'R'));
  (void)inner->AddBool("b", true);
  (void)m.AddMessage("m", inner);
  // The inner message: 12 + (4 + 2 + 4 + 4 + 1) = 27 bytes.
  const Bytes innerBytes = {0x30, 0x30, 0x4D, 0x50, 0x52, 0x4E, 0x4E, 0x49, 1, 0, 0, 0,
                            2,    0,    0,    0,    0x62, 0,    0x4C, 0x4F, 0x4F, 0x42, 1, 0, 0, 0, 1};
  // Entries: "" int8 = 4 + 1 + 4 + 4 + 1 = 14; "m" = 4 + 2 + 4 + 4 + (4 + 27) = 45.
  const Bytes expected = Cat({{0x30, 0x30, 0x4D, 0x50, 0x54, 0x53, 0x45, 0x54, 2, 0, 0, 0},
                              {1, 0, 0, 0, 0, 0x45, 0x54, 0x59, 0x42, 1, 0, 0, 0, 9},
                              {2, 0, 0, 0, 0x6D, 0, 0x47, 0x47, 0x53, 0x4D, 31, 0, 0, 0, 27, 0, 0, 0},
                              innerBytes});
  QCOMPARE(m.FlattenedSize(), 12u + 14u + 45u);
  QCOMPARE(FlatOf(m), expected);
  QCOMPARE(FlatOf(*inner), innerBytes);
  // Pointer and tag arrays are left out as the single items were.
  Message arrays(m);
  (void)arrays.AddPointer("p", &arrays);
  (void)arrays.AddTag("t", Ref<RefCountable>(new CountedBrawnMessageflat));
  QVERIFY(arrays.GetMessageField("p", TYPE_CODE_POINTER)->HasArray());
  QVERIFY(arrays.GetMessageField("t", TYPE_CODE_TAG)->HasArray());
  QCOMPARE(FlatOf(arrays), expected);

  Ref<Message> back = GetMessageFromPool(expected.data(), uint32_t(expected.size()));
  QVERIFY(back);
  QCOMPARE(back->what, MakeTypeCode('T', 'E', 'S', 'T'));
  int8_t v = 0;
  QCOMPARE(back->FindInt8("", 0, v), STATUS_OK);
  QCOMPARE(v, int8_t(9));
  Ref<Message> backInner;
  QCOMPARE(back->FindMessage("m", 0, backInner), STATUS_OK);
  QVERIFY(*backInner == *inner);
  QCOMPARE(back->GetNumNames(), 2u);
}

void TestBrawnMessageFlat::emptyArraysAndEmptyFields()
{
  // Zero items: D = 0 for fixed sizes and messages, a count of 0 for strings and buffers.
  const struct
  {
    uint32_t code;
    Bytes data;
  } rows[] = {
    {TYPE_CODE_INT32, {}},
    {TYPE_CODE_MESSAGE, {}},
    {TYPE_CODE_STRING, {0, 0, 0, 0}},
    {TYPE_CODE_RAW, {0, 0, 0, 0}},
  };
  for (const auto& row : rows) {
    Bytes block = Cat({kOneEntryHeader, kNameA, {0, 0, 0, 0}, {uint8_t(row.data.size()), 0, 0, 0}, row.data});
    const uint32_t code = row.code;
    for (int i = 0; i < 4; ++i) {
      block[12 + 6 + i] = uint8_t(code >> (8 * i));
    }
    Message m;
    QCOMPARE(m.Unflatten(block.data(), uint32_t(block.size())), STATUS_OK);
    const Brawn_message_imp::MessageField* field = m.GetMessageField("a", code);
    QVERIFY(field != nullptr);
    QVERIFY(field->HasArray());
    QCOMPARE(field->GetNumItems(), 0u);
    QCOMPARE(FlatOf(m), block);
    // Removing from it removes the field.
    QCOMPARE(m.RemoveData("a", 0), STATUS_OK);
    QCOMPARE(m.GetNumNames(), 0u);

    // A field left empty by a failed add is written the same way.
    Message e;
    QVERIFY(e.GetOrCreateMessageField("a", code) != nullptr);
    QCOMPARE(FlatOf(e), block);
  }
}

void TestBrawnMessageFlat::nullItemsAreZeroLengths()
{
  Message m;
  // Two null message references: 4 + 4 bytes of zero lengths.
  QCOMPARE(m.AddDataAux("m", nullptr, 2 * Message::GetElementSize(TYPE_CODE_MESSAGE), TYPE_CODE_MESSAGE, false),
           STATUS_OK);
  QCOMPARE(m.GetNumValuesInName("m"), 2u);
  const uint8_t zeros[2] = {0, 0};
  (void)m.AddFlat("b", Ref<FlatCountable>(GetByteBufferFromPool(2, zeros)));
  (void)m.AddFlat("b", Ref<FlatCountable>(GetByteBufferFromPool(1, zeros)));
  QCOMPARE(m.GetMessageField("b", TYPE_CODE_ANY)->GetArray()->AddDataItem(nullptr, sizeof(Ref<FlatCountable>)),
           STATUS_OK);
  // "m": 4 + 2 + 4 + 4 + 8 = 22; "b": 4 + 2 + 4 + 4 + (4 + 6 + 5 + 4) = 33.
  QCOMPARE(m.FlattenedSize(), 12u + 22u + 33u);
  const Bytes flat = FlatOf(m);
  QCOMPARE(flat.size(), size_t(67));
  const Bytes mData(flat.begin() + 12 + 14, flat.begin() + 12 + 22);
  QCOMPARE(mData, Bytes(8, 0));
  const Bytes bData(flat.end() - 19, flat.end());
  QCOMPARE(bData, (Bytes{3, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  QVERIFY(m.ToString().Cstr() != nullptr);
  QVERIFY(std::strstr(m.ToString().Cstr(), "    2. [NULL]\n") != nullptr);
}

void TestBrawnMessageFlat::malformedBlocks_data()
{
  QTest::addColumn<Bytes>("block");
  QTest::addColumn<uint32_t>("whatAfter"); // 77 when the what code is kept
  QTest::addColumn<int>("fieldsAfter");
  const Bytes head = {0x30, 0x30, 0x4D, 0x50, 5, 0, 0, 0};
  QTest::newRow("11 bytes") << Bytes{0x30, 0x30, 0x4D, 0x50, 5, 0, 0, 0, 1, 0, 0} << 5u << 0;
  QTest::newRow("3 bytes") << Bytes{0x30, 0x30, 0x4D} << 77u << 0;
  QTest::newRow("7 bytes") << Bytes{0x30, 0x30, 0x4D, 0x50, 5, 0, 0} << 77u << 0;
  QTest::newRow("wrong version") << Bytes{0x31, 0x30, 0x4D, 0x50, 5, 0, 0, 0, 0, 0, 0, 0} << 77u << 0;
  // 24 bytes hold at most two entries.
  QTest::newRow("24 bytes, 3 entries") << Cat({head, {3, 0, 0, 0}, Bytes(12, 0)}) << 5u << 0;
  QTest::newRow("name length past the end") << Cat({head, {1, 0, 0, 0}, {9, 0, 0, 0, 0x61, 0, 0, 0, 0, 0, 0, 0}})
                                            << 5u << 0;
  QTest::newRow("no room for the type") << Cat({head, {1, 0, 0, 0}, {2, 0, 0, 0, 0x61, 0, 0x47, 0x4E, 0x4F, 0x4C, 0, 0}})
                                        << 5u << 0;
  QTest::newRow("data length past the end")
    << Cat({head, {1, 0, 0, 0}, {2, 0, 0, 0, 0x61, 0, 0x47, 0x4E, 0x4F, 0x4C, 5, 0, 0, 0, 1, 2, 3, 4}}) << 5u << 0;
  QTest::newRow("data length huge")
    << Cat({head, {1, 0, 0, 0}, {2, 0, 0, 0, 0x61, 0, 0x47, 0x4E, 0x4F, 0x4C, 0xFF, 0xFF, 0xFF, 0xFF}}) << 5u << 0;
  QTest::newRow("name length huge")
    << Cat({head, {1, 0, 0, 0}, {0xFC, 0xFF, 0xFF, 0xFF, 0x61, 0, 0x47, 0x4E, 0x4F, 0x4C, 0, 0, 0, 0}}) << 5u << 0;
  // LONG with 9 data bytes: two items and one byte over.
  QTest::newRow("LONG, 9 bytes")
    << Cat({head, {1, 0, 0, 0}, kNameA, {0x47, 0x4E, 0x4F, 0x4C, 9, 0, 0, 0}, Bytes(9, 1)}) << 5u << 0;
  for (const uint8_t size : {0, 8, 16}) {
    QTest::addRow("MTAG, %d bytes", size)
      << Cat({head, {1, 0, 0, 0}, kNameA, {0x47, 0x41, 0x54, 0x4D, size, 0, 0, 0}, Bytes(size, 1)}) << 5u << 0;
    QTest::addRow("PNTR, %d bytes", size)
      << Cat({head, {1, 0, 0, 0}, kNameA, {0x52, 0x54, 0x4E, 0x50, size, 0, 0, 0}, Bytes(size, 1)}) << 5u << 0;
  }
  // A tag whose data looks like one counted item is refused all the same.
  QTest::newRow("MTAG, count 1") << Cat({head, {1, 0, 0, 0}, kNameA, {0x47, 0x41, 0x54, 0x4D, 8, 0, 0, 0},
                                          {1, 0, 0, 0, 0, 0, 0, 0}})
                                 << 5u << 0;
  // The second entry reuses the first one's name with another type: the first stays.
  QTest::newRow("name reused with another type")
    << Cat({head, {2, 0, 0, 0}, kNameA, {0x47, 0x4E, 0x4F, 0x4C, 4, 0, 0, 0, 7, 0, 0, 0}, kNameA,
            {0x54, 0x52, 0x48, 0x53, 2, 0, 0, 0, 1, 0}})
    << 5u << 1;
  // A bad second entry's data empties the message.
  QTest::newRow("bad data after a good entry")
    << Cat({head, {2, 0, 0, 0}, kNameA, {0x47, 0x4E, 0x4F, 0x4C, 4, 0, 0, 0, 7, 0, 0, 0}, {2, 0, 0, 0, 0x62, 0},
            {0x47, 0x4E, 0x4F, 0x4C, 3, 0, 0, 0, 1, 2, 3}})
    << 5u << 0;
  // The second entry runs past the end: the first stays.
  QTest::newRow("second entry cut short")
    << Cat({head, {2, 0, 0, 0}, kNameA, {0x47, 0x4E, 0x4F, 0x4C, 4, 0, 0, 0, 7, 0, 0, 0}, {2, 0, 0}}) << 5u << 1;
  // A nested message that is itself bad.
  QTest::newRow("bad nested message")
    << Cat({head, {1, 0, 0, 0}, kNameA, {0x47, 0x47, 0x53, 0x4D, 16, 0, 0, 0}, {12, 0, 0, 0},
            {0x30, 0x30, 0x4D, 0x50, 0, 0, 0, 0, 1, 0, 0, 0}})
    << 5u << 0;
  QTest::newRow("nested message length past its data")
    << Cat({head, {1, 0, 0, 0}, kNameA, {0x47, 0x47, 0x53, 0x4D, 8, 0, 0, 0}, {12, 0, 0, 0}, {1, 2, 3, 4}}) << 5u << 0;
  QTest::newRow("buffer count past the bytes")
    << Cat({head, {1, 0, 0, 0}, kNameA, {0x54, 0x57, 0x41, 0x52, 8, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0x3F, 0, 0, 0, 0}})
    << 5u << 0;
}

void TestBrawnMessageFlat::malformedBlocks()
{
  QFETCH(Bytes, block);
  QFETCH(uint32_t, whatAfter);
  QFETCH(int, fieldsAfter);
  Message m(77);
  (void)m.AddString("old", "is removed first");
  // The vector holds exactly the block, so a read past its end is caught by the checker.
  QCOMPARE(m.Unflatten(block.data(), uint32_t(block.size())), STATUS_FAILED);
  QCOMPARE(m.what, whatAfter);
  QCOMPARE(m.GetNumNames(), uint32_t(fieldsAfter));
  if (fieldsAfter == 1) {
    int32_t v = 0;
    QCOMPARE(m.FindInt32("a", 0, v), STATUS_OK);
    QCOMPARE(v, 7);
  }
  QVERIFY(!GetMessageFromPool(block.data(), uint32_t(block.size())));
}

void TestBrawnMessageFlat::survivorsOfFailures()
{
  // A name used twice with the same type: the later entry's items stay.
  const Bytes twice = Cat({{0x30, 0x30, 0x4D, 0x50, 0, 0, 0, 0, 2, 0, 0, 0},
                           kNameA, {0x47, 0x4E, 0x4F, 0x4C, 8, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0},
                           kNameA, {0x47, 0x4E, 0x4F, 0x4C, 4, 0, 0, 0, 3, 0, 0, 0}});
  Message m;
  QCOMPARE(m.Unflatten(twice.data(), uint32_t(twice.size())), STATUS_OK);
  QCOMPARE(m.GetNumValuesInName("a"), 1u);
  int32_t v = 0;
  QCOMPARE(m.FindInt32("a", 0, v), STATUS_OK);
  QCOMPARE(v, 3);
  // A name without its zero byte is read to the end of its length.
  const Bytes noZero = Cat({kOneEntryHeader, {2, 0, 0, 0, 0x61, 0x62}, {0x47, 0x4E, 0x4F, 0x4C, 4, 0, 0, 0, 3, 0, 0, 0}});
  QCOMPARE(m.Unflatten(noZero.data(), uint32_t(noZero.size())), STATUS_OK);
  QCOMPARE(m.GetNumValuesInName("ab"), 1u);
  // A name length of 0 is the empty name.
  const Bytes noName = Cat({kOneEntryHeader, {0, 0, 0, 0}, {0x47, 0x4E, 0x4F, 0x4C, 4, 0, 0, 0, 3, 0, 0, 0}});
  QCOMPARE(m.Unflatten(noName.data(), uint32_t(noName.size())), STATUS_OK);
  QCOMPARE(m.GetNumValuesInName(""), 1u);
  QCOMPARE(m.GetNumNames(), 1u);
}

void TestBrawnMessageFlat::singleItemQuirks()
{
  // 5 to 7 data bytes of LONG are one item from the first four; 9 fail (see the malformed rows).
  for (uint8_t size = 5; size <= 7; ++size) {
    Bytes block = Cat({kOneEntryHeader, kNameA, {0x47, 0x4E, 0x4F, 0x4C, size, 0, 0, 0}, {0x10, 0x20, 0, 0}});
    block.resize(block.size() + size - 4, 0x7F);
    Message m;
    QCOMPARE(m.Unflatten(block.data(), uint32_t(block.size())), STATUS_OK);
    QCOMPARE(m.GetNumValuesInName("a"), 1u);
    QVERIFY(!m.GetMessageField("a", TYPE_CODE_INT32)->HasArray());
    int32_t v = 0;
    QCOMPARE(m.FindInt32("a", 0, v), STATUS_OK);
    QCOMPARE(v, 0x2010);
  }
  // Any nonzero byte is true.
  const Bytes b = Cat({kOneEntryHeader, kNameA, {0x4C, 0x4F, 0x4F, 0x42, 3, 0, 0, 0, 0, 0x80, 1}});
  Message m;
  QCOMPARE(m.Unflatten(b.data(), uint32_t(b.size())), STATUS_OK);
  bool v = true;
  QCOMPARE(m.FindBool("a", 0, v), STATUS_OK);
  QVERIFY(!v);
  QCOMPARE(m.FindBool("a", 1, v), STATUS_OK);
  QVERIFY(v);
  QCOMPARE(FlatOf(m), Cat({kOneEntryHeader, kNameA, {0x4C, 0x4F, 0x4F, 0x42, 3, 0, 0, 0, 0, 1, 1}}));
}

void TestBrawnMessageFlat::stringEntries_data()
{
  QTest::addColumn<Bytes>("data");
  QTest::addColumn<bool>("ok");
  QTest::addColumn<QStringList>("strings");
  QTest::addColumn<bool>("isArray");
  QTest::newRow("one") << Bytes{1, 0, 0, 0, 3, 0, 0, 0, 0x68, 0x69, 0} << true << QStringList{"hi"} << false;
  QTest::newRow("two") << Bytes{2, 0, 0, 0, 3, 0, 0, 0, 0x68, 0x69, 0, 2, 0, 0, 0, 0x78, 0} << true
                       << QStringList{"hi", "x"} << true;
  QTest::newRow("two claimed, one there") << Bytes{2, 0, 0, 0, 3, 0, 0, 0, 0x68, 0x69, 0} << false << QStringList{}
                                          << false;
  QTest::newRow("length 0 among two") << Bytes{2, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0x78, 0} << false << QStringList{}
                                      << false;
  QTest::newRow("one of length 0") << Bytes{1, 0, 0, 0, 0, 0, 0, 0} << true << QStringList{""} << false;
  QTest::newRow("none") << Bytes{0, 0, 0, 0} << true << QStringList{} << true;
  QTest::newRow("one, length off") << Bytes{1, 0, 0, 0, 4, 0, 0, 0, 0x68, 0x69, 0} << false << QStringList{} << false;
  QTest::newRow("one, 5 bytes") << Bytes{1, 0, 0, 0, 3} << false << QStringList{} << false;
  QTest::newRow("count past the bytes") << Bytes{0xFF, 0xFF, 0xFF, 0x0F, 1, 0, 0, 0, 0} << false << QStringList{}
                                        << false;
  QTest::newRow("text stops at its zero") << Bytes{2, 0, 0, 0, 3, 0, 0, 0, 0x68, 0, 0x69, 1, 0, 0, 0, 0x7A} << true
                                          << QStringList{"h", "z"} << true;
}

void TestBrawnMessageFlat::stringEntries()
{
  QFETCH(Bytes, data);
  QFETCH(bool, ok);
  QFETCH(QStringList, strings);
  QFETCH(bool, isArray);
  const Bytes block = Cat({kOneEntryHeader, kNameA, {0x52, 0x54, 0x53, 0x43, uint8_t(data.size()), 0, 0, 0}, data});
  Message m;
  QCOMPARE(m.Unflatten(block.data(), uint32_t(block.size())), ok ? STATUS_OK : STATUS_FAILED);
  if (!ok) {
    QCOMPARE(m.GetNumNames(), 0u);
    return;
  }
  QCOMPARE(m.GetNumValuesInName("a"), uint32_t(strings.size()));
  QCOMPARE(m.GetMessageField("a", TYPE_CODE_STRING)->HasArray(), isArray);
  for (int i = 0; i < strings.size(); ++i) {
    String s;
    QCOMPARE(m.FindString("a", uint32_t(i), s), STATUS_OK);
    QCOMPARE(QString(s.Cstr()), strings[i]);
  }
}

void TestBrawnMessageFlat::nestingIsLimited()
{
  // A chain of messages, each holding the next under "n"; the innermost is empty.
  const auto chain = [](int levels) {
    Bytes block = {0x30, 0x30, 0x4D, 0x50, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 1; i < levels; ++i) {
      const uint32_t s = uint32_t(block.size());
      const uint32_t d = s + 4;
      Bytes outer = {0x30, 0x30, 0x4D, 0x50, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0x6E, 0, 0x47, 0x47, 0x53, 0x4D};
      for (uint32_t v : {d, s}) {
        for (int b = 0; b < 4; ++b) {
          outer.push_back(uint8_t(v >> (8 * b)));
        }
      }
      outer.insert(outer.end(), block.begin(), block.end());
      block.swap(outer);
    }
    return block;
  };
  const Bytes deepest = chain(MAX_UNFLATTEN_NESTING_DEPTH);
  Message m;
  QCOMPARE(m.Unflatten(deepest.data(), uint32_t(deepest.size())), STATUS_OK);
  QCOMPARE(FlatOf(m), deepest);
  const Bytes tooDeep = chain(MAX_UNFLATTEN_NESTING_DEPTH + 1);
  QCOMPARE(m.Unflatten(tooDeep.data(), uint32_t(tooDeep.size())), STATUS_FAILED);
  QCOMPARE(m.GetNumNames(), 0u);
  // The limit is per block: a failed read leaves nothing behind for the next one.
  QCOMPARE(m.Unflatten(deepest.data(), uint32_t(deepest.size())), STATUS_OK);
  const Bytes muchTooDeep = chain(2000);
  QCOMPARE(m.Unflatten(muchTooDeep.data(), uint32_t(muchTooDeep.size())), STATUS_FAILED);
}

void TestBrawnMessageFlat::countsAreCheckedAgainstTheBytesLeft()
{
  // A count of a billion buffers in 8 bytes, and of a quarter billion strings in 9: refused
  // before anything is sized for them (the sanitizer's allocator would report the attempt).
  const Bytes buffers = Cat({kOneEntryHeader, kNameA, {0x54, 0x57, 0x41, 0x52, 8, 0, 0, 0}, {0, 0xCA, 0x9A, 0x3B, 0, 0, 0, 0}});
  const Bytes strings = Cat({kOneEntryHeader, kNameA, {0x52, 0x54, 0x53, 0x43, 9, 0, 0, 0}, {0, 0, 0, 0x10, 1, 0, 0, 0, 0}});
  for (const Bytes& block : {buffers, strings}) {
    Message m;
    QCOMPARE(m.Unflatten(block.data(), uint32_t(block.size())), STATUS_FAILED);
  }
  // A count that the bytes can hold is fine: two empty buffers in 4 + 4 + 4 bytes.
  const Bytes two = Cat({kOneEntryHeader, kNameA, {0x54, 0x57, 0x41, 0x52, 12, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});
  Message m;
  QCOMPARE(m.Unflatten(two.data(), uint32_t(two.size())), STATUS_OK);
  QCOMPARE(m.GetNumValuesInName("a"), 2u);
}

void TestBrawnMessageFlat::messagesFromBytes()
{
  Message source(4);
  (void)source.AddString("s", "text");
  const Bytes flat = FlatOf(source);
  Ref<Message> m = GetMessageFromPool(flat.data(), uint32_t(flat.size()));
  QVERIFY(m);
  QVERIFY(*m == source);
  QVERIFY(m->GetManager() == &GetMessagePool());
  MessagePool pool;
  {
    Ref<Message> own = GetMessageFromPool(pool, flat.data(), uint32_t(flat.size()));
    QVERIFY(own);
    QVERIFY(own->GetManager() == &pool);
    QVERIFY(!GetMessageFromPool(pool, flat.data(), 11));
  }
  QCOMPARE(pool.GetNumCachedObjects(), MessagePool::NUM_OBJECTS_PER_SLAB);
  // Through the flattenable operations.
  Ref<ByteBuffer> bytes = source.FlattenToByteBuffer();
  QVERIFY(bytes);
  Message viaBuffer;
  QCOMPARE(viaBuffer.UnflattenFromByteBuffer(*bytes), STATUS_OK);
  QVERIFY(viaBuffer == source);
  QVERIFY(!source.HasFixedFlattenedSize());
  QCOMPARE(source.TypeCode(), TYPE_CODE_MESSAGE);
  QVERIFY(source.AcceptsTypeCode(TYPE_CODE_RAW));
  QVERIFY(source.AcceptsTypeCode(TYPE_CODE_MESSAGE));
  QVERIFY(!source.AcceptsTypeCode(TYPE_CODE_STRING));
}

void TestBrawnMessageFlat::checksums()
{
  const uint32_t L = TYPE_CODE_INT32;
  Message m(1000);
  QCOMPARE(m.CalculateChecksum(), 1000u);
  // A single int32 5 under "a": the field's sum is (LONG + 1) + 5.
  (void)m.AddInt32("a", 5);
  uint32_t expected = 1000u + FieldShare("a", L + 1 + 5);
  QCOMPARE(m.CalculateChecksum(), expected);
  // The same item as an array of one gives the same sum: LONG + 1 + 1 x 5.
  Message arrayOfOne(1000);
  (void)arrayOfOne.AddInt32("a", 4);
  (void)arrayOfOne.AddInt32("a", 5);
  (void)arrayOfOne.RemoveData("a", 0);
  QVERIFY(arrayOfOne.GetMessageField("a", L)->HasArray());
  QCOMPARE(arrayOfOne.CalculateChecksum(), expected);
  // Two items: LONG + 2 + 1 x 5 + 2 x 6.
  (void)m.AddInt32("a", 6);
  expected = 1000u + FieldShare("a", L + 2 + 5 + 2 * 6);
  QCOMPARE(m.CalculateChecksum(), expected);

  // Every item term.
  Message t;
  (void)t.AddBool("bool", true);
  (void)t.AddInt8("int8", -5);
  (void)t.AddInt16("int16", -300);
  (void)t.AddInt64("int64", -5000000000ll);
  (void)t.AddFloat("float", -0.0f);
  (void)t.AddDouble("double", 2.5);
  (void)t.AddPoint("point", Point(1, -0.0f));
  (void)t.AddRect("rect", Rect(1, 2, 3, 4));
  (void)t.AddString("string", "hi");
  (void)t.AddString("strings", "hi");
  (void)t.AddString("strings", "there");
  const uint8_t raw[3] = {1, 2, 3};
  (void)t.AddFlat("raw", Ref<FlatCountable>(GetByteBufferFromPool(3, raw)));
  Ref<Message> inner = GetMessageFromPool(7);
  (void)inner->AddInt32("x", -1);
  (void)t.AddMessage("msg", inner);
  (void)t.AddPointer("ptr", &t);
  (void)t.AddTag("tag", Ref<RefCountable>(new CountedBrawnMessageflat));
  (void)t.AddTag("tag", Ref<RefCountable>(new CountedBrawnMessageflat));
  const uint32_t innerSum = 7u + FieldShare("x", L + 1 + 0xFFFFFFFFu);
  QCOMPARE(inner->CalculateChecksum(), innerSum);
  uint32_t sum = 0;
  sum += FieldShare("bool", TYPE_CODE_BOOL + 1 + 1);
  sum += FieldShare("int8", TYPE_CODE_INT8 + 1 + uint32_t(-5));
  sum += FieldShare("int16", TYPE_CODE_INT16 + 1 + uint32_t(-300));
  sum += FieldShare("int64", TYPE_CODE_INT64 + 1 + I64(-5000000000ll));
  sum += FieldShare("float", TYPE_CODE_FLOAT + 1 + F(0.0f));
  sum += FieldShare("double", TYPE_CODE_DOUBLE + 1 + D8(2.5));
  sum += FieldShare("point", TYPE_CODE_POINT + 1 + F(1) + 3 * F(0.0f));
  sum += FieldShare("rect", TYPE_CODE_RECT + 1 + F(1) + 3 * F(2) + 5 * F(3) + 7 * F(4));
  sum += FieldShare("string", TYPE_CODE_STRING + 1 + H("hi"));
  sum += FieldShare("strings", TYPE_CODE_STRING + 2 + H("hi") + 2 * H("there"));
  sum += FieldShare("raw", TYPE_CODE_RAW + 1 + H(raw, 3));
  sum += FieldShare("msg", TYPE_CODE_MESSAGE + 1 + innerSum);
  QCOMPARE(t.CalculateChecksum(false), sum);
  // Pointer and tag fields count only when asked, with no item terms.
  const uint32_t withAll = sum + FieldShare("ptr", TYPE_CODE_POINTER + 1) + FieldShare("tag", TYPE_CODE_TAG + 2);
  QCOMPARE(t.CalculateChecksum(true), withAll);

  // The sum does not depend on the field order; -0 and +0 sum alike; a NaN hashes its bits.
  Message a;
  Message b;
  (void)a.AddFloat("f", 0.0f);
  (void)a.AddString("s", "x");
  (void)b.AddString("s", "x");
  (void)b.AddFloat("f", -0.0f);
  QCOMPARE(a.CalculateChecksum(), b.CalculateChecksum());
  Message n;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  (void)n.AddDouble("d", nan);
  QCOMPARE(n.CalculateChecksum(), FieldShare("d", TYPE_CODE_DOUBLE + 1 + D8(nan)));
}

void TestBrawnMessageFlat::dump()
{
  // what "DUMP" = 0x44554D50 = 1146441040.
  Message m(MakeTypeCode('D', 'U', 'M', 'P'));
  (void)m.AddInt32("i", 7);
  (void)m.AddString("s", "a");
  (void)m.AddString("s", "bc");
  Ref<Message> inner = GetMessageFromPool(MakeTypeCode(0x01, 'A', 'B', 'C')); // 0x01414243 = 21054019
  (void)inner->AddBool("x", true);
  (void)m.AddMessage("m", inner);
  (void)m.AddPoint("p", Point(0.5f, -1));
  (void)m.AddRect("r", Rect(1, 2, 3, 4));
  (void)m.AddDouble("d", 0.25);
  (void)m.AddInt64("l", -3);
  (void)m.AddInt8("b", -2);
  // Sizes: inner 12 + (13 + 1 + 1) = 27; "s" 4 + (4 + 2) + (4 + 3) = 17; "m" 4 + 27 = 31.
  // Whole: 12 + (14 + 4) + (14 + 17) + (14 + 31) + (14 + 8) + (14 + 16) + (14 + 8) + (14 + 8) + (14 + 1) = 12 + 8 x 14 + 93 = 217.
  const uint32_t cx = TYPE_CODE_BOOL + 1 + 1;
  const uint32_t cInner = 21054019u + FieldShare("x", cx);
  const uint32_t ci = TYPE_CODE_INT32 + 1 + 7;
  const uint32_t cs = TYPE_CODE_STRING + 2 + H("a") + 2 * H("bc");
  const uint32_t cm = TYPE_CODE_MESSAGE + 1 + cInner;
  const uint32_t cp = TYPE_CODE_POINT + 1 + F(0.5f) + 3 * F(-1);
  const uint32_t cr = TYPE_CODE_RECT + 1 + F(1) + 3 * F(2) + 5 * F(3) + 7 * F(4);
  const uint32_t cd = TYPE_CODE_DOUBLE + 1 + D8(0.25);
  const uint32_t cl = TYPE_CODE_INT64 + 1 + I64(-3);
  const uint32_t cb = TYPE_CODE_INT8 + 1 + uint32_t(-2);
  const uint32_t total = 1146441040u + FieldShare("i", ci) + FieldShare("s", cs) + FieldShare("m", cm)
                       + FieldShare("p", cp) + FieldShare("r", cr) + FieldShare("d", cd) + FieldShare("l", cl)
                       + FieldShare("b", cb);
  const QString expected =
    QString::asprintf("Message:  what='DUMP' (1146441040/0x44554d50), entryCount=8, flatSize=217 checksum=%u\n", total)
    + QString::asprintf("  Entry: Name=[i], GetNumItems()=1, TypeCode()='LONG' (1280265799) flatSize=4 checksum=%u\n", ci)
    + "    0. [7]\n"
    + QString::asprintf("  Entry: Name=[s], GetNumItems()=2, TypeCode()='CSTR' (1129534546) flatSize=17 checksum=%u\n", cs)
    + "    0. [a]\n"
    + "    1. [bc]\n"
    + QString::asprintf("  Entry: Name=[m], GetNumItems()=1, TypeCode()='MSGG' (1297303367) flatSize=31 checksum=%u\n", cm)
    + "    0. [what='?ABC' (21054019/0x1414243), flattenedSize=27, numFields=1]\n"
    + QString::asprintf("   Message:  what='?ABC' (21054019/0x1414243), entryCount=1, flatSize=27 checksum=%u\n", cInner)
    + QString::asprintf("     Entry: Name=[x], GetNumItems()=1, TypeCode()='BOOL' (1112493900) flatSize=1 checksum=%u\n", cx)
    + "       0. [1]\n"
    + QString::asprintf("  Entry: Name=[p], GetNumItems()=1, TypeCode()='BPNT' (1112559188) flatSize=8 checksum=%u\n", cp)
    + "    0. Point: x=0.500000 y=-1.000000\n"
    + QString::asprintf("  Entry: Name=[r], GetNumItems()=1, TypeCode()='RECT' (1380270932) flatSize=16 checksum=%u\n", cr)
    + "    0. Rect: leftTop=(1.000000,2.000000) rightBottom=(3.000000,4.000000)\n"
    + QString::asprintf("  Entry: Name=[d], GetNumItems()=1, TypeCode()='DBLE' (1145195589) flatSize=8 checksum=%u\n", cd)
    + "    0. [0.250000]\n"
    + QString::asprintf("  Entry: Name=[l], GetNumItems()=1, TypeCode()='LLNG' (1280069191) flatSize=8 checksum=%u\n", cl)
    + "    0. [-3]\n"
    + QString::asprintf("  Entry: Name=[b], GetNumItems()=1, TypeCode()='BYTE' (1113150533) flatSize=1 checksum=%u\n", cb)
    + "    0. [-2]\n";
  QCOMPARE(m.FlattenedSize(), 217u);
  QCOMPARE(QString(m.ToString().Cstr()), expected);
  String appended("head\n");
  m.AddToString(appended);
  QCOMPARE(QString(appended.Cstr()), "head\n" + expected);

  // With no recursion the nested message shows its line only; an indent shifts every line.
  const QString shallow = QString(m.ToString(0, 2).Cstr());
  QVERIFY(shallow.contains("      0. [what='?ABC' (21054019/0x1414243), flattenedSize=27, numFields=1]\n    Entry: Name=[p]"));
  QVERIFY(shallow.startsWith("  Message:  what='DUMP'"));

  // PrintToStream writes the same text.
  FILE* file = std::tmpfile();
  QVERIFY(file != nullptr);
  m.PrintToStream(file);
  std::rewind(file);
  QByteArray printed(4096, '\0');
  printed.resize(int(std::fread(printed.data(), 1, size_t(printed.size()), file)));
  std::fclose(file);
  QCOMPARE(QString(printed), expected);
}

void TestBrawnMessageFlat::dumpOfNestingAndBuffers()
{
  Message m(0);
  Bytes twelve(12);
  for (uint8_t i = 0; i < 12; ++i) {
    twelve[i] = uint8_t(i * 17);
  }
  (void)m.AddFlat("buf", Ref<FlatCountable>(GetByteBufferFromPool(12, twelve.data())));
  (void)m.AddFlat("two", Ref<FlatCountable>(GetByteBufferFromPool(2, twelve.data() + 1)));
  (void)m.AddFlat("two", Ref<FlatCountable>(GetByteBufferFromPool(0)));
  CountedBrawnMessageflat tag;
  (void)m.AddTag("tag", Ref<RefCountable>(&tag, false));
  (void)m.AddPointer("ptr", &tag);
  const QString text = QString(m.ToString().Cstr());
  QVERIFY2(text.contains("    0. [flattenedSize=12] [00 11 22 33 44 55 66 77 88 99]\n"), qPrintable(text));
  QVERIFY(text.contains("    0. [flattenedSize=2] [11 22]\n    1. [flattenedSize=0] \n"));
  const QString address = QString::asprintf("%p", static_cast<void*>(&tag));
  QVERIFY(text.contains("    0. " + address + "\n"));
  QVERIFY(text.contains("    0. [" + address + "]\n"));
  // Tags and pointers are listed with the sizes of the dump's table, and counted nowhere else.
  QVERIFY(text.contains("Name=[ptr], GetNumItems()=1, TypeCode()='PNTR' (1347310674) flatSize=8 "));
  QVERIFY(text.contains("Name=[tag], GetNumItems()=1, TypeCode()='MTAG' (1297367367) flatSize=0 "));
  QVERIFY(text.startsWith(QString::asprintf("Message:  what='\?\?\?\?' (0/0x0), entryCount=4, flatSize=%u ", m.FlattenedSize())));

  // Two levels of nesting, each 3 spaces further in; a limit of 1 shows one of them.
  Ref<Message> inner = GetMessageFromPool(1);
  Ref<Message> innermost = GetMessageFromPool(2);
  (void)innermost->AddInt16("z", 1);
  (void)inner->AddMessage("n", innermost);
  Message outer(3);
  (void)outer.AddMessage("n", inner);
  const QString full = QString(outer.ToString().Cstr());
  QVERIFY(full.contains("\n        Entry: Name=[z]"));
  QVERIFY(full.contains("\n          0. [1]\n"));
  const QString one = QString(outer.ToString(1).Cstr());
  QVERIFY(one.contains("\n   Message:  what='\?\?\?\?' (1/0x1)"));
  QVERIFY(one.contains("\n       0. [what='\?\?\?\?' (2/0x2), flattenedSize=28, numFields=1]\n"));
  QVERIFY(!one.contains("Name=[z]"));
}

void TestBrawnMessageFlat::dumpOfEmptyField_data()
{
  QTest::addColumn<uint32_t>("code");
  QTest::addColumn<QString>("entryLine");
  QTest::newRow("int32") << uint32_t(TYPE_CODE_INT32)
                         << QString("  Entry: Name=[e], GetNumItems()=0, TypeCode()='LONG' (1280265799) flatSize=0 ");
  QTest::newRow("string") << uint32_t(TYPE_CODE_STRING)
                          << QString("  Entry: Name=[e], GetNumItems()=0, TypeCode()='CSTR' (1129534546) flatSize=4 ");
}

void TestBrawnMessageFlat::dumpOfEmptyField()
{
  QFETCH(uint32_t, code);
  QFETCH(QString, entryLine);
  // A field left empty by a failed add is listed with no items.
  Message m(0);
  QVERIFY(m.GetOrCreateMessageField("e", code) != nullptr);
  const QString text = QString(m.ToString().Cstr());
  QVERIFY2(text.contains(entryLine), qPrintable(text));
  QVERIFY2(!text.contains("    0. "), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestBrawnMessageFlat)
#include "tst_brawn_messageflat.moc"
