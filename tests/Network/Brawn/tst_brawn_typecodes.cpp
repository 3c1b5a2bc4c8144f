// The fifteen type codes: their values against their four characters, the characters read
// from the most significant byte, their little-endian wire bytes written out by hand, and
// the element size under which one item of each passes to and from a field.
#include "Network/Brawn/util/ByteBuffer.h"
#include "Network/Brawn/util/Point.h"
#include "Network/Brawn/util/Rect.h"
#include "Network/Brawn/util/RefCount.h"
#include "Network/Brawn/util/String.h"
#include "Network/Brawn/util/TypeCodes.h"

#include <QTest>

#include <vector>

using namespace Brawn;

#ifndef KELD_TEST_METATYPE_STD_VECTOR_UINT8_T
#define KELD_TEST_METATYPE_STD_VECTOR_UINT8_T
// The test table carries its values through Qt's meta-type system, so the vector must be declared
// to it. The guard matters because a second declaration in the same translation unit would be a
// redefinition error.
Q_DECLARE_METATYPE(std::vector<uint8_t>)
#endif

class TestBrawnTypeCodes : public QObject
{
  Q_OBJECT

private slots:
  // Qt Test pairs this slot with codes() by the _data suffix and runs codes() once for each row;
  // it is not run as a test itself.
  void codes_data();
  void codes();
  void userCodes();
};

void TestBrawnTypeCodes::codes_data()
{
  // Column order fixes the order of the << values in each row, and the types are checked when the
  // test runs. That is why literals carry a u suffix and sizeof results are cast to uint32_t: a
  // plain 0 would be an int and not match.
  QTest::addColumn<uint32_t>("code");
  QTest::addColumn<QByteArray>("chars");
  QTest::addColumn<uint32_t>("value");
  QTest::addColumn<std::vector<uint8_t>>("wire");
  QTest::addColumn<uint32_t>("elementSize");

  // Values as the table gives them; the wire bytes are the characters reversed.
  QTest::newRow("any") << TYPE_CODE_ANY << QByteArray("ANYT") << 0x414e5954u
                       << std::vector<uint8_t>{'T', 'Y', 'N', 'A'} << 0u;
  // Worked through: B, O, O, L are 0x42, 0x4f, 0x4f, 0x4c, which read from the most significant
  // byte give 0x424f4f4c, and least significant byte first give 4c 4f 4f 42.
  QTest::newRow("bool") << TYPE_CODE_BOOL << QByteArray("BOOL") << 0x424f4f4cu
                        << std::vector<uint8_t>{0x4c, 0x4f, 0x4f, 0x42} << 1u;
  QTest::newRow("int8") << TYPE_CODE_INT8 << QByteArray("BYTE") << 0x42595445u
                        << std::vector<uint8_t>{0x45, 0x54, 0x59, 0x42} << 1u;
  QTest::newRow("int16") << TYPE_CODE_INT16 << QByteArray("SHRT") << 0x53485254u
                         << std::vector<uint8_t>{0x54, 0x52, 0x48, 0x53} << 2u;
  QTest::newRow("int32") << TYPE_CODE_INT32 << QByteArray("LONG") << 0x4c4f4e47u
                         << std::vector<uint8_t>{0x47, 0x4e, 0x4f, 0x4c} << 4u;
  QTest::newRow("int64") << TYPE_CODE_INT64 << QByteArray("LLNG") << 0x4c4c4e47u
                         << std::vector<uint8_t>{0x47, 0x4e, 0x4c, 0x4c} << 8u;
  QTest::newRow("float") << TYPE_CODE_FLOAT << QByteArray("FLOT") << 0x464c4f54u
                         << std::vector<uint8_t>{0x54, 0x4f, 0x4c, 0x46} << 4u;
  QTest::newRow("double") << TYPE_CODE_DOUBLE << QByteArray("DBLE") << 0x44424c45u
                          << std::vector<uint8_t>{0x45, 0x4c, 0x42, 0x44} << 8u;
  // The size follows the build, 4 bytes with 32-bit pointers and 8 with 64-bit ones, so it cannot
  // be a literal.
  QTest::newRow("pointer") << TYPE_CODE_POINTER << QByteArray("PNTR") << 0x504e5452u
                           << std::vector<uint8_t>{0x52, 0x54, 0x4e, 0x50} << static_cast<uint32_t>(sizeof(void*));
  QTest::newRow("point") << TYPE_CODE_POINT << QByteArray("BPNT") << 0x42504e54u
                         << std::vector<uint8_t>{0x54, 0x4e, 0x50, 0x42} << 8u;
  QTest::newRow("rect") << TYPE_CODE_RECT << QByteArray("RECT") << 0x52454354u
                        << std::vector<uint8_t>{0x54, 0x43, 0x45, 0x52} << 16u;
  // The expected size is that of the String object in memory, not the length of any text it holds.
  QTest::newRow("string") << TYPE_CODE_STRING << QByteArray("CSTR") << 0x43535452u
                          << std::vector<uint8_t>{0x52, 0x54, 0x53, 0x43} << static_cast<uint32_t>(sizeof(String));
  QTest::newRow("message") << TYPE_CODE_MESSAGE << QByteArray("MSGG") << 0x4d534747u
                           << std::vector<uint8_t>{0x47, 0x47, 0x53, 0x4d}
                           << static_cast<uint32_t>(sizeof(Ref<RefCountable>));
  // An element size of 0 stands for variable size, as with the any and raw rows.
  QTest::newRow("tag") << TYPE_CODE_TAG << QByteArray("MTAG") << 0x4d544147u
                       << std::vector<uint8_t>{0x47, 0x41, 0x54, 0x4d} << 0u;
  QTest::newRow("raw") << TYPE_CODE_RAW << QByteArray("RAWT") << 0x52415754u
                       << std::vector<uint8_t>{0x54, 0x57, 0x41, 0x52} << 0u;
}

void TestBrawnTypeCodes::codes()
{
  QFETCH(uint32_t, code);
  QFETCH(QByteArray, chars);
  QFETCH(uint32_t, value);
  QFETCH(std::vector<uint8_t>, wire);
  QFETCH(uint32_t, elementSize);

  // The constant and MakeTypeCode are each compared with the literal, not with each other, so the
  // same mistake in both cannot cancel out.
  QCOMPARE(code, value);
  QCOMPARE(MakeTypeCode(chars[0], chars[1], chars[2], chars[3]), value);
  // Four characters and the terminating zero, which the QByteArray built from this text needs to
  // find its end.
  char text[5];
  TypeCodeToChars(code, text);
  QCOMPARE(QByteArray(text), chars);

  // Little-endian on the wire: a byte buffer in host order on a little-endian host.
  ByteBuffer b;
  uint32_t offset = 0;
  // WriteInt32s takes signed values. The codes begin with an ASCII letter, so their top bit is
  // clear and the cast leaves the value unchanged.
  const int32_t asSigned = static_cast<int32_t>(code);
  // A failed QCOMPARE leaves the function, so the four bytes below are read only after a
  // successful write.
  QCOMPARE(b.WriteInt32s(&asSigned, 1, offset), STATUS_OK);
  QCOMPARE(std::vector<uint8_t>(b.GetBuffer(), b.GetBuffer() + 4), wire);

  QCOMPARE(GetElementSizeForTypeCode(code), elementSize);
}

void TestBrawnTypeCodes::userCodes()
{
  // A code outside the table is a user type: variable size.
  QCOMPARE(GetElementSizeForTypeCode(MakeTypeCode('U', 'S', 'E', 'R')), 0u);
  // Zero spells no readable characters and is in no table row, yet must be answered as variable
  // size too.
  QCOMPARE(GetElementSizeForTypeCode(0), 0u);
  char text[5];
  TypeCodeToChars(0x43535452u, text);
  QCOMPARE(QByteArray(text), QByteArray("CSTR"));
}

QTEST_GUILESS_MAIN(TestBrawnTypeCodes)
#include "tst_brawn_typecodes.moc"
