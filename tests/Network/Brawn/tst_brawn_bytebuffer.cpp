// ByteBuffer, the flattenable interface and the data streams: the storage size after each
// buffer operation, copies from the buffer's own bytes, typed reads at and past the end,
// typed writes in both byte orders, word copies that reverse each word's bytes and
// little-endian 32-bit words, the 32-bit size limits (through an allocation strategy
// that records requests and hands out no memory), flattening to and from streams with the
// size header and its maximum, and the pool of buffers.
#include "BrawnMemoryIO.h"
#include "BrawnStreamCapture.h"

#include "Network/Brawn/util/ByteBuffer.h"
#include "Network/Brawn/util/ByteSwap.h"
#include "Network/Brawn/util/DataIO.h"
#include "Network/Brawn/util/HexDump.h"
#include "Network/Brawn/util/Point.h"
#include "Network/Brawn/util/Rect.h"
#include "Network/Brawn/util/SetupSystem.h"
#include "Network/Brawn/util/String.h"

#include <QTest>

#include <cstring>
#include <string>
#include <vector>

using namespace Brawn;

namespace {

std::vector<uint8_t> BytesBrawnBytebuffer(const ByteBuffer& b)
{
  return std::vector<uint8_t>(b.GetBuffer(), b.GetBuffer() + b.GetNumBytes());
}

std::vector<uint8_t> Sequence(uint32_t count, uint8_t first = 0)
{
  std::vector<uint8_t> v(count);
  for (uint32_t i = 0; i < count; ++i) {
    v[i] = static_cast<uint8_t>(first + i);
  }
  return v;
}

// A buffer of `valid` bytes 0, 1, 2, ... in storage of exactly `allocated` bytes.
void Prepare(ByteBuffer& b, uint32_t valid, uint32_t allocated)
{
  b.Clear(true);
  const std::vector<uint8_t> seq = Sequence(valid);
  QVERIFY(b.SetNumBytes(allocated, false).IsOK());
  if (valid > 0) {
    std::memcpy(b.GetBuffer(), seq.data(), valid);
  }
  QVERIFY(b.SetNumBytes(valid, true).IsOK());
  QCOMPARE(b.GetNumAllocatedBytes(), allocated);
}

// Records every request and hands out one shared dummy address that must never be written:
// a buffer can then claim sizes near 4 GiB while no byte is allocated.
class RecordingStrategy : public AllocationStrategy
{
public:
  void* Allocate(size_t size) override
  {
    requests.push_back(size);
    return refuse ? nullptr : dummy;
  }
  void* Reallocate(void*, size_t newSize, size_t, bool) override
  {
    requests.push_back(newSize);
    return refuse ? nullptr : dummy;
  }
  void Free(void*, size_t size) override { freed.push_back(size); }

  std::vector<size_t> requests;
  std::vector<size_t> freed;
  bool refuse = false;
  alignas(16) static unsigned char dummy[16];
};
alignas(16) unsigned char RecordingStrategy::dummy[16];

// A flattenable of our own: a text flattened as its characters.
class TextBrawnBytebuffer : public Flattenable
{
public:
  explicit TextBrawnBytebuffer(std::string t = std::string()) : text(std::move(t)) {}
  bool HasFixedFlattenedSize() const override { return false; }
  uint32_t TypeCode() const override { return MakeTypeCode('T', 'E', 'X', 'T'); }
  uint32_t FlattenedSize() const override { return static_cast<uint32_t>(text.size()); }
  void Flatten(uint8_t* buffer) const override { std::memcpy(buffer, text.data(), text.size()); }
  Status Unflatten(const uint8_t* buffer, uint32_t size) override
  {
    if (refuse) {
      return STATUS_FAILED;
    }
    text.assign(reinterpret_cast<const char*>(buffer), size);
    return STATUS_OK;
  }
  std::string text;
  bool refuse = false;
};

} // namespace

#ifndef KELD_TEST_METATYPE_STD_VECTOR_UINT8_T
#define KELD_TEST_METATYPE_STD_VECTOR_UINT8_T
Q_DECLARE_METATYPE(std::vector<uint8_t>)
#endif

class TestBrawnByteBuffer : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase() { _setup = new CompleteSetupSystem(false); }
  void cleanupTestCase() { delete _setup; }

  void appendGrowth_data();
  void appendGrowth();
  void appendFromOwnBytes();
  void setBufferStorage_data();
  void setBufferStorage();
  void setBufferFromOwnBytes();
  void sizeOperations();
  void copiesAndSums();
  void typedReadsStopAtTheEnd_data();
  void typedReadsStopAtTheEnd();
  void typedWritesInBothByteOrders();
  void wordCopiesReverseEachWord_data();
  void wordCopiesReverseEachWord();
  void littleEndianWords();
  void writesBeyondTheEnd();
  void stringsReadAndWritten();
  void sizesNeverWrapPast32Bits();
  void failedStorageChangesNothing();
  void streamsTransferWholeBlocks();
  void flattenToAndFromStreams_data();
  void flattenToAndFromStreams();
  void flattenToAndFromBuffers();
  void streamLength();
  void pooledBuffers();
  void hexDumps_data();
  void hexDumps();
  void bufferDumps();

private:
  CompleteSetupSystem* _setup = nullptr;
};

void TestBrawnByteBuffer::appendGrowth_data()
{
  QTest::addColumn<uint32_t>("valid");
  QTest::addColumn<uint32_t>("allocated");
  QTest::addColumn<uint32_t>("append");
  QTest::addColumn<bool>("extraSpace");
  QTest::addColumn<uint32_t>("expectedStorage");

  QTest::newRow("10 to an empty buffer") << 0u << 0u << 10u << true << 128u;
  QTest::newRow("10 to an empty buffer, exact") << 0u << 0u << 10u << false << 10u;
  QTest::newRow("to a full 40") << 40u << 40u << 1u << true << 164u;
  QTest::newRow("24 to a full 40") << 40u << 40u << 24u << true << 256u;
  QTest::newRow("to a full 40, exact") << 40u << 40u << 5u << false << 45u;
  QTest::newRow("fits in the storage") << 40u << 100u << 60u << true << 100u;
  QTest::newRow("nothing") << 40u << 40u << 0u << true << 40u;
  QTest::newRow("quadruple at least 128") << 20u << 20u << 10u << true << 128u;
}

void TestBrawnByteBuffer::appendGrowth()
{
  QFETCH(uint32_t, valid);
  QFETCH(uint32_t, allocated);
  QFETCH(uint32_t, append);
  QFETCH(bool, extraSpace);
  QFETCH(uint32_t, expectedStorage);
  ByteBuffer b;
  Prepare(b, valid, allocated);
  const std::vector<uint8_t> tail = Sequence(append, 200);
  QCOMPARE(b.AppendBytes(tail.data(), append, extraSpace), STATUS_OK);
  QCOMPARE(b.GetNumAllocatedBytes(), expectedStorage);
  std::vector<uint8_t> expected = Sequence(valid);
  expected.insert(expected.end(), tail.begin(), tail.end());
  QCOMPARE(BytesBrawnBytebuffer(b), expected);
}

void TestBrawnByteBuffer::appendFromOwnBytes()
{
  // The source lies in the storage that growth moves: the bytes as they were are appended.
  ByteBuffer b;
  Prepare(b, 40, 40);
  QCOMPARE(b.AppendBytes(b.GetBuffer() + 10, 20, true), STATUS_OK);
  std::vector<uint8_t> expected = Sequence(40);
  const std::vector<uint8_t> part = Sequence(20, 10);
  expected.insert(expected.end(), part.begin(), part.end());
  QCOMPARE(BytesBrawnBytebuffer(b), expected);
  QCOMPARE(b.GetNumAllocatedBytes(), 240u);

  // Without growth, and the whole buffer appended to itself.
  QCOMPARE(b.AppendBytes(b.GetBuffer(), b.GetNumBytes(), true), STATUS_OK);
  QCOMPARE(b.GetNumBytes(), 120u);
  QCOMPARE(b.GetNumAllocatedBytes(), 240u);
  QVERIFY(std::memcmp(b.GetBuffer(), b.GetBuffer() + 60, 60) == 0);
  QCOMPARE(b.AppendBytes(b, false), STATUS_OK);
  QCOMPARE(b.GetNumAllocatedBytes(), 240u);
  QVERIFY(std::memcmp(b.GetBuffer(), b.GetBuffer() + 120, 120) == 0);
  QCOMPARE(b.AppendBytes(b, false), STATUS_OK);
  QCOMPARE(b.GetNumAllocatedBytes(), 480u);
  QVERIFY(std::memcmp(b.GetBuffer(), b.GetBuffer() + 240, 240) == 0);

  // A null source appends bytes of undefined value.
  QCOMPARE(b.AppendBytes(nullptr, 4, false), STATUS_OK);
  QCOMPARE(b.GetNumBytes(), 484u);
}

void TestBrawnByteBuffer::setBufferStorage_data()
{
  // A buffer holding 100 bytes of storage, set from outside bytes.
  QTest::addColumn<uint32_t>("size");
  QTest::addColumn<uint32_t>("expectedStorage");
  QTest::newRow("10 shrinks to fit") << 10u << 10u;
  QTest::newRow("49 shrinks to fit") << 49u << 49u;
  QTest::newRow("50 reuses") << 50u << 100u;
  QTest::newRow("60 reuses") << 60u << 100u;
  QTest::newRow("100 reuses") << 100u << 100u;
  QTest::newRow("101 grows to fit") << 101u << 101u;
  QTest::newRow("0 releases") << 0u << 0u;
}

void TestBrawnByteBuffer::setBufferStorage()
{
  QFETCH(uint32_t, size);
  QFETCH(uint32_t, expectedStorage);
  ByteBuffer b(100);
  QCOMPARE(b.GetNumAllocatedBytes(), 100u);
  const std::vector<uint8_t> source = Sequence(size, 7);
  QCOMPARE(b.SetBuffer(size, source.data()), STATUS_OK);
  QCOMPARE(b.GetNumAllocatedBytes(), expectedStorage);
  QCOMPARE(b.GetBuffer() == nullptr, expectedStorage == 0);
  QCOMPARE(BytesBrawnBytebuffer(b), source);
  // Unflatten and assignment follow the same rule.
  ByteBuffer c(100);
  QCOMPARE(c.Unflatten(source.data(), size), STATUS_OK);
  QCOMPARE(c.GetNumAllocatedBytes(), expectedStorage);
  ByteBuffer d(100);
  d = b;
  QCOMPARE(d.GetNumAllocatedBytes(), expectedStorage);
  QCOMPARE(d, b);
}

void TestBrawnByteBuffer::setBufferFromOwnBytes()
{
  ByteBuffer b;
  Prepare(b, 40, 64);
  // Too many bytes after the source: refused, nothing changed.
  QCOMPARE(b.SetBuffer(31, b.GetBuffer() + 10), STATUS_FAILED);
  QCOMPARE(BytesBrawnBytebuffer(b), Sequence(40));
  // Bytes past the valid ones are not data: refused as well.
  QCOMPARE(b.SetBuffer(4, b.GetBuffer() + 50), STATUS_FAILED);
  QCOMPARE(b.GetNumBytes(), 40u);
  // Exactly the bytes to the end, moved down; the storage stays.
  uint8_t* storage = b.GetBuffer();
  QCOMPARE(b.SetBuffer(30, b.GetBuffer() + 10), STATUS_OK);
  QCOMPARE(BytesBrawnBytebuffer(b), Sequence(30, 10));
  QCOMPARE(b.GetBuffer(), storage);
  QCOMPARE(b.GetNumAllocatedBytes(), 64u);
  // From its own start: only the count changes, even below half the storage.
  QCOMPARE(b.SetBuffer(5, b.GetBuffer()), STATUS_OK);
  QCOMPARE(BytesBrawnBytebuffer(b), Sequence(5, 10));
  QCOMPARE(b.GetNumAllocatedBytes(), 64u);
  const ByteBuffer& same = b;
  b = same;
  QCOMPARE(BytesBrawnBytebuffer(b), Sequence(5, 10));
}

void TestBrawnByteBuffer::sizeOperations()
{
  ByteBuffer b;
  Prepare(b, 10, 10);
  // SetNumBytes grows to exactly the count, keeping the bytes when asked.
  QCOMPARE(b.SetNumBytes(20, true), STATUS_OK);
  QCOMPARE(b.GetNumAllocatedBytes(), 20u);
  QCOMPARE(std::vector<uint8_t>(b.GetBuffer(), b.GetBuffer() + 10), Sequence(10));
  QCOMPARE(b.SetNumBytes(5, true), STATUS_OK);
  QCOMPARE(b.GetNumBytes(), 5u);
  QCOMPARE(b.GetNumAllocatedBytes(), 20u);
  QCOMPARE(b.SetNumBytes(30, false), STATUS_OK);
  QCOMPARE(b.GetNumAllocatedBytes(), 30u);
  QCOMPARE(b.GetNumBytes(), 30u);

  // With extra space: quadrupled; the count may also fall.
  Prepare(b, 10, 10);
  QCOMPARE(b.SetNumBytesWithExtraSpace(50, true), STATUS_OK);
  QCOMPARE(b.GetNumAllocatedBytes(), 200u);
  QCOMPARE(std::vector<uint8_t>(b.GetBuffer(), b.GetBuffer() + 10), Sequence(10));
  QCOMPARE(b.SetNumBytesWithExtraSpace(3, true), STATUS_OK);
  QCOMPARE(b.GetNumBytes(), 3u);
  QCOMPARE(b.GetNumAllocatedBytes(), 200u);
  QCOMPARE(b.SetNumBytesWithExtraSpace(201, false), STATUS_OK);
  QCOMPARE(b.GetNumAllocatedBytes(), 201u);

  // FreeExtraBytes gives back what lies past the valid bytes, all of it when none are valid.
  QCOMPARE(b.SetNumBytes(7, true), STATUS_OK);
  QCOMPARE(b.FreeExtraBytes(), STATUS_OK);
  QCOMPARE(b.GetNumAllocatedBytes(), 7u);
  QCOMPARE(std::vector<uint8_t>(b.GetBuffer(), b.GetBuffer() + 3), Sequence(3));
  QCOMPARE(b.FreeExtraBytes(), STATUS_OK);
  QCOMPARE(b.GetNumAllocatedBytes(), 7u);
  b.Clear(false);
  QCOMPARE(b.GetNumAllocatedBytes(), 7u);
  QCOMPARE(b.FreeExtraBytes(), STATUS_OK);
  QCOMPARE(b.GetNumAllocatedBytes(), 0u);
  QVERIFY(b.GetBuffer() == nullptr);

  // Clear with release; adopting a block from malloc.
  Prepare(b, 10, 10);
  b.Clear(true);
  QCOMPARE(b.GetNumAllocatedBytes(), 0u);
  auto* block = static_cast<uint8_t*>(std::malloc(6));
  std::memcpy(block, "adopt", 6);
  b.AdoptBuffer(6, block);
  QCOMPARE(b.GetBuffer(), block);
  QCOMPARE(b.GetNumBytes(), 6u);
  QCOMPARE(b.GetNumAllocatedBytes(), 6u);
}

void TestBrawnByteBuffer::copiesAndSums()
{
  const std::vector<uint8_t> first = Sequence(5, 1);
  const std::vector<uint8_t> second = Sequence(3, 100);
  ByteBuffer a(5, first.data());
  ByteBuffer b(3, second.data());
  QCOMPARE(a.GetNumAllocatedBytes(), 5u);

  const ByteBuffer sum = a + b;
  std::vector<uint8_t> expected = first;
  expected.insert(expected.end(), second.begin(), second.end());
  QCOMPARE(BytesBrawnBytebuffer(sum), expected);
  QCOMPARE(sum.GetNumAllocatedBytes(), 8u);
  const ByteBuffer nothing = ByteBuffer() + ByteBuffer();
  QCOMPARE(nothing.GetNumBytes(), 0u);
  QCOMPARE(nothing.GetNumAllocatedBytes(), 0u);

  const ByteBuffer copy(a);
  QCOMPARE(copy, a);
  QVERIFY(copy.GetBuffer() != a.GetBuffer());
  QVERIFY(copy != b);
  QCOMPARE(copy.GetRefCount(), 0);

  a.SwapContents(b);
  QCOMPARE(BytesBrawnBytebuffer(a), second);
  QCOMPARE(BytesBrawnBytebuffer(b), first);

  // A raw buffer takes any flattenable's bytes, in exact storage when it must grow.
  ByteBuffer target(2);
  const TextBrawnBytebuffer text("seventeen letters");
  QCOMPARE(target.CopyFromImplementation(text), STATUS_OK);
  QCOMPARE(target.GetNumAllocatedBytes(), 17u);
  QCOMPARE(std::string(reinterpret_cast<const char*>(target.GetBuffer()), target.GetNumBytes()), text.text);
  QCOMPARE(target.CopyFromImplementation(TextBrawnBytebuffer("short")), STATUS_OK);
  QCOMPARE(target.GetNumAllocatedBytes(), 17u);
  QCOMPARE(target.GetNumBytes(), 5u);

  // The default copy goes through a scratch block: on the stack, or the heap past 256 bytes.
  TextBrawnBytebuffer into;
  QCOMPARE(into.CopyFromImplementation(target), STATUS_OK);
  QCOMPARE(into.text, std::string("short"));
  const std::string big(1000, 'x');
  ByteBuffer large(1000, reinterpret_cast<const uint8_t*>(big.data()));
  QCOMPARE(into.CopyFromImplementation(large), STATUS_OK);
  QCOMPARE(into.text, big);
  into.refuse = true;
  QCOMPARE(into.CopyFromImplementation(large), STATUS_FAILED);

  QVERIFY(a.AcceptsTypeCode(TYPE_CODE_STRING));
  QCOMPARE(a.TypeCode(), TYPE_CODE_RAW);
  QVERIFY(!a.HasFixedFlattenedSize());
  QVERIFY(text.AcceptsTypeCode(TYPE_CODE_RAW));
  QVERIFY(text.AcceptsTypeCode(MakeTypeCode('T', 'E', 'X', 'T')));
  QVERIFY(!text.AcceptsTypeCode(TYPE_CODE_STRING));
}

void TestBrawnByteBuffer::typedReadsStopAtTheEnd_data()
{
  // `valid` bytes 0, 1, 2, ... read from `offset`, at most `max` items of the kind.
  QTest::addColumn<QString>("kind");
  QTest::addColumn<uint32_t>("valid");
  QTest::addColumn<uint32_t>("offset");
  QTest::addColumn<uint32_t>("max");
  QTest::addColumn<uint32_t>("expectedCount");

  QTest::newRow("int32 one whole item") << "int32" << 10u << 4u << 5u << 1u;
  QTest::newRow("int32 offset past the end") << "int32" << 10u << 12u << 5u << 0u;
  QTest::newRow("int32 offset at the end") << "int32" << 8u << 8u << 5u << 0u;
  QTest::newRow("int32 limited by the maximum") << "int32" << 40u << 0u << 3u << 3u;
  QTest::newRow("int8 the last byte") << "int8" << 10u << 9u << 5u << 1u;
  QTest::newRow("int16 odd end") << "int16" << 9u << 0u << 10u << 4u;
  QTest::newRow("int64 one short") << "int64" << 15u << 0u << 2u << 1u;
  QTest::newRow("float") << "float" << 12u << 4u << 9u << 2u;
  QTest::newRow("double") << "double" << 24u << 8u << 9u << 2u;
  QTest::newRow("point") << "point" << 20u << 0u << 9u << 2u;
  QTest::newRow("rect one short") << "rect" << 31u << 0u << 9u << 1u;
  QTest::newRow("empty buffer") << "int16" << 0u << 0u << 4u << 0u;
}

void TestBrawnByteBuffer::typedReadsStopAtTheEnd()
{
  QFETCH(QString, kind);
  QFETCH(uint32_t, valid);
  QFETCH(uint32_t, offset);
  QFETCH(uint32_t, max);
  QFETCH(uint32_t, expectedCount);
  // The storage is exactly the valid bytes, so a read past them is caught by the checker.
  const std::vector<uint8_t> seq = Sequence(valid);
  ByteBuffer b(valid, seq.data());
  const uint32_t itemSize = (kind == "int8") ? 1 : (kind == "int16") ? 2 : (kind == "int32" || kind == "float") ? 4
                          : (kind == "rect") ? 16 : 8;
  std::vector<uint8_t> out(max * itemSize + 1, 0xEE);
  uint32_t o = offset;
  uint32_t n = 0;
  if (kind == "int8") {
    n = b.ReadInt8s(reinterpret_cast<int8_t*>(out.data()), max, o);
  } else if (kind == "int16") {
    n = b.ReadInt16s(reinterpret_cast<int16_t*>(out.data()), max, o);
  } else if (kind == "int32") {
    n = b.ReadInt32s(reinterpret_cast<int32_t*>(out.data()), max, o);
  } else if (kind == "int64") {
    n = b.ReadInt64s(reinterpret_cast<int64_t*>(out.data()), max, o);
  } else if (kind == "float") {
    n = b.ReadFloats(reinterpret_cast<float*>(out.data()), max, o);
  } else if (kind == "double") {
    n = b.ReadDoubles(reinterpret_cast<double*>(out.data()), max, o);
  } else if (kind == "point") {
    n = b.ReadPoints(reinterpret_cast<Point*>(out.data()), max, o);
  } else if (kind == "rect") {
    n = b.ReadRects(reinterpret_cast<Rect*>(out.data()), max, o);
  }
  QCOMPARE(n, expectedCount);
  QCOMPARE(o, offset + n * itemSize);
  // The bytes read are the buffer's, in order; the rest of the destination is untouched.
  for (uint32_t i = 0; i < n * itemSize; ++i) {
    QCOMPARE(out[i], static_cast<uint8_t>(offset + i));
  }
  QCOMPARE(out[n * itemSize], static_cast<uint8_t>(0xEE));
}

void TestBrawnByteBuffer::typedWritesInBothByteOrders()
{
  // The host order is little-endian; with swapping every 16-, 32- and 64-bit word is
  // reversed, and points and rectangles float by float.
  struct Case
  {
    bool swap;
    std::vector<uint8_t> expected;
  };
  const int16_t s = 0x0102;
  const int32_t i = 0x03040506;
  const int64_t l = 0x0708090A0B0C0D0Ell;
  const float f = 1.0f;   // 0x3F800000
  const double d = -2.0;  // 0xC000000000000000
  const Point p(1.0f, -2.0f);
  const Rect r(0.0f, 1.0f, -1.0f, 2.0f); // 0, 0x3F800000, 0xBF800000, 0x40000000
  const int8_t c = -3;
  const std::vector<Case> cases = {
    {false,
     {0x02, 0x01, 0x06, 0x05, 0x04, 0x03, 0x0E, 0x0D, 0x0C, 0x0B, 0x0A, 0x09, 0x08, 0x07, 0x00, 0x00, 0x80, 0x3F,
      0, 0, 0, 0, 0, 0, 0x00, 0xC0, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0xC0, 0, 0, 0, 0, 0x00, 0x00, 0x80,
      0x3F, 0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x00, 0x40, 0xFD}},
    {true,
     {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x3F, 0x80, 0x00, 0x00,
      0xC0, 0, 0, 0, 0, 0, 0, 0x00, 0x3F, 0x80, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0x3F, 0x80, 0x00,
      0x00, 0xBF, 0x80, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0xFD}},
  };
  for (const Case& k : cases) {
    ByteBuffer b;
    b.SetEndianSwapEnabled(k.swap);
    uint32_t o = 0;
    QVERIFY(b.WriteInt16s(&s, 1, o).IsOK());
    QVERIFY(b.WriteInt32s(&i, 1, o).IsOK());
    QVERIFY(b.WriteInt64s(&l, 1, o).IsOK());
    QVERIFY(b.WriteFloats(&f, 1, o).IsOK());
    QVERIFY(b.WriteDoubles(&d, 1, o).IsOK());
    QVERIFY(b.WritePoints(&p, 1, o).IsOK());
    QVERIFY(b.WriteRects(&r, 1, o).IsOK());
    QVERIFY(b.WriteInt8s(&c, 1, o).IsOK());
    QCOMPARE(o, 51u);
    QCOMPARE(BytesBrawnBytebuffer(b), k.expected);
    QCOMPARE(b.GetNumAllocatedBytes(), 128u);

    // Read back in the same order.
    int16_t s2 = 0;
    int32_t i2 = 0;
    int64_t l2 = 0;
    float f2 = 0;
    double d2 = 0;
    Point p2;
    Rect r2;
    int8_t c2 = 0;
    uint32_t ro = 0;
    QCOMPARE(b.ReadInt16s(&s2, 1, ro) + b.ReadInt32s(&i2, 1, ro) + b.ReadInt64s(&l2, 1, ro) + b.ReadFloats(&f2, 1, ro)
               + b.ReadDoubles(&d2, 1, ro) + b.ReadPoints(&p2, 1, ro) + b.ReadRects(&r2, 1, ro)
               + b.ReadInt8s(&c2, 1, ro),
             8u);
    QCOMPARE(s2, s);
    QCOMPARE(i2, i);
    QCOMPARE(l2, l);
    QCOMPARE(f2, f);
    QCOMPARE(d2, d);
    QVERIFY(p2 == p);
    QVERIFY(r2 == r);
    QCOMPARE(c2, c);
  }
}

void TestBrawnByteBuffer::wordCopiesReverseEachWord_data()
{
  QTest::addColumn<int>("wordSize");
  QTest::addColumn<bool>("inPlace");
  QTest::addColumn<QByteArray>("expected");
  QTest::newRow("bytes copy plainly") << 1 << false << QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
  QTest::newRow("16-bit") << 2 << false << QByteArray::fromHex("010003020504070609080b0a0d0c0f0e");
  QTest::newRow("32-bit") << 4 << false << QByteArray::fromHex("03020100070605040b0a09080f0e0d0c");
  QTest::newRow("64-bit") << 8 << false << QByteArray::fromHex("07060504030201000f0e0d0c0b0a0908");
  QTest::newRow("16-bit in place") << 2 << true << QByteArray::fromHex("010003020504070609080b0a0d0c0f0e");
  QTest::newRow("32-bit in place") << 4 << true << QByteArray::fromHex("03020100070605040b0a09080f0e0d0c");
  QTest::newRow("64-bit in place") << 8 << true << QByteArray::fromHex("07060504030201000f0e0d0c0b0a0908");
}

void TestBrawnByteBuffer::wordCopiesReverseEachWord()
{
  QFETCH(int, wordSize);
  QFETCH(bool, inPlace);
  QFETCH(QByteArray, expected);
  std::vector<uint8_t> src = Sequence(16);
  // One guard byte after the words: a copy writes exactly the bytes it was given.
  std::vector<uint8_t> dest(17, 0xEE);
  if (inPlace) {
    src.push_back(0xEE);
    CopyWordsSwapped(src.data(), src.data(), 16, static_cast<size_t>(wordSize));
    dest = src;
  } else {
    CopyWordsSwapped(dest.data(), src.data(), 16, static_cast<size_t>(wordSize));
  }
  QCOMPARE(QByteArray(reinterpret_cast<const char*>(dest.data()), 16), expected);
  QCOMPARE(dest[16], uint8_t(0xEE));
}

void TestBrawnByteBuffer::littleEndianWords()
{
  // Least significant byte first, whatever the host's order; loads read unaligned bytes.
  uint8_t bytes[6] = {0xAA, 0, 0, 0, 0, 0xBB};
  StoreLittleEndian32(bytes + 1, 0x01020304u);
  QCOMPARE(std::vector<uint8_t>(bytes, bytes + 6), (std::vector<uint8_t>{0xAA, 0x04, 0x03, 0x02, 0x01, 0xBB}));
  QCOMPARE(LoadLittleEndian32(bytes + 1), 0x01020304u);
  const uint8_t high[4] = {0xFF, 0x00, 0x00, 0x80};
  QCOMPARE(LoadLittleEndian32(high), 0x800000FFu);

  uint8_t wide[10] = {0xAA, 0, 0, 0, 0, 0, 0, 0, 0, 0xBB};
  StoreLittleEndian64(wide + 1, 0x0102030405060708ull);
  QCOMPARE(std::vector<uint8_t>(wide, wide + 10),
           (std::vector<uint8_t>{0xAA, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0xBB}));
  QCOMPARE(LoadLittleEndian64(wide + 1), 0x0102030405060708ull);
  const uint8_t wideHigh[8] = {0xFF, 0, 0, 0, 0, 0, 0, 0x80};
  QCOMPARE(LoadLittleEndian64(wideHigh), 0x80000000000000FFull);
  QCOMPARE(IsLittleEndianHost(), [] {
    const uint16_t probe = 1;
    uint8_t first;
    std::memcpy(&first, &probe, 1);
    return first == 1;
  }());
}

void TestBrawnByteBuffer::writesBeyondTheEnd()
{
  // A write at an offset past the end extends the valid bytes to offset + size.
  ByteBuffer b;
  Prepare(b, 4, 4);
  const int16_t values[3] = {1, 2, 3};
  uint32_t o = 10;
  QCOMPARE(b.WriteInt16s(values, 3, o), STATUS_OK);
  QCOMPARE(o, 16u);
  QCOMPARE(b.GetNumBytes(), 16u);
  QCOMPARE(b.GetNumAllocatedBytes(), 128u);
  QCOMPARE(std::vector<uint8_t>(b.GetBuffer(), b.GetBuffer() + 4), Sequence(4));
  QCOMPARE(std::vector<uint8_t>(b.GetBuffer() + 10, b.GetBuffer() + 16),
           (std::vector<uint8_t>{1, 0, 2, 0, 3, 0}));
  // Overwriting inside leaves the count alone.
  o = 0;
  QCOMPARE(b.WriteInt16s(values, 1, o), STATUS_OK);
  QCOMPARE(b.GetNumBytes(), 16u);
  QCOMPARE(b.GetBuffer()[0], uint8_t(1));
  // Items taken from the buffer itself while it grows.
  Prepare(b, 8, 8);
  o = 8;
  QCOMPARE(b.WriteInt32s(reinterpret_cast<const int32_t*>(b.GetBuffer()), 2, o), STATUS_OK);
  QCOMPARE(std::vector<uint8_t>(b.GetBuffer() + 8, b.GetBuffer() + 16), Sequence(8));
}

void TestBrawnByteBuffer::stringsReadAndWritten()
{
  ByteBuffer b;
  const String written[3] = {"alpha", "", "a longer string than seven"};
  uint32_t o = 0;
  QCOMPARE(b.WriteStrings(written, 3, o), STATUS_OK);
  QCOMPARE(o, 6u + 1u + 27u);
  QCOMPARE(b.GetNumBytes(), 34u);
  QCOMPARE(b.GetBuffer()[5], uint8_t(0));
  QCOMPARE(b.GetBuffer()[6], uint8_t(0));

  String read[4];
  o = 0;
  QCOMPARE(b.ReadStrings(read, 4, o), 3u);
  QCOMPARE(o, 34u);
  for (int i = 0; i < 3; ++i) {
    QCOMPARE(read[i], written[i]);
  }
  o = 0;
  QCOMPARE(b.ReadStrings(read, 2, o), 2u);
  QCOMPARE(o, 7u);

  // The last string lacks its zero byte: it is taken from the bytes left, the offset ends
  // at the end. The storage is exactly the bytes, so nothing past them may be read.
  const char unterminated[] = {'o', 'n', 'e', 0, 't', 'w', 'o'};
  ByteBuffer c(7, reinterpret_cast<const uint8_t*>(unterminated));
  o = 0;
  QCOMPARE(c.ReadStrings(read, 4, o), 2u);
  QCOMPARE(read[0], String("one"));
  QCOMPARE(read[1], String("two"));
  QCOMPARE(o, 7u);
  o = 7;
  QCOMPARE(c.ReadStrings(read, 4, o), 0u);
  o = 9;
  QCOMPARE(c.ReadStrings(read, 4, o), 0u);
  QCOMPARE(o, 9u);
}

void TestBrawnByteBuffer::sizesNeverWrapPast32Bits()
{
  constexpr uint32_t kGiB = 0x40000000u;
  RecordingStrategy strategy;
  {
    ByteBuffer b;
    QCOMPARE(b.SetMemoryAllocationStrategy(&strategy), STATUS_OK);
    QCOMPARE(b.GetMemoryAllocationStrategy(), static_cast<AllocationStrategy*>(&strategy));
    // 4 x 1 GiB is 2^32, which 32-bit arithmetic would turn into 0 and then the 128-byte
    // minimum: the growth stops at the largest 32-bit size instead.
    QCOMPARE(b.SetNumBytesWithExtraSpace(kGiB, true), STATUS_OK);
    QCOMPARE(strategy.requests, (std::vector<size_t>{0xFFFFFFFFu}));
    QCOMPARE(b.GetNumAllocatedBytes(), 0xFFFFFFFFu);
    QCOMPARE(b.GetNumBytes(), kGiB);

    // A need of 4 GiB or more fails without a request and changes nothing.
    strategy.requests.clear();
    QCOMPARE(b.SetNumBytesWithExtraSpace(0xFFFFFFFFu, true), STATUS_OK); // fits exactly
    QCOMPARE(b.AppendBytes(nullptr, 1, true), STATUS_FAILED);
    QCOMPARE(b.GetNumBytes(), 0xFFFFFFFFu);
    uint32_t o = 0xFFFFFFFCu;
    const int32_t two[2] = {1, 2};
    QCOMPARE(b.WriteInt32s(two, 2, o), STATUS_FAILED);
    QCOMPARE(o, 0xFFFFFFFCu);
    const String s("x");
    o = 0xFFFFFFFFu;
    QCOMPARE(b.WriteStrings(&s, 1, o), STATUS_FAILED);
    QCOMPARE(o, 0xFFFFFFFFu);
    QVERIFY(strategy.requests.empty());

    // A quadrupled size that fits in 32 bits is asked for as it is.
    b.Clear(true);
    QCOMPARE(strategy.freed, (std::vector<size_t>{0xFFFFFFFFu}));
    QCOMPARE(b.SetNumBytesWithExtraSpace(kGiB / 4, true), STATUS_OK);
    QCOMPARE(strategy.requests, (std::vector<size_t>{kGiB}));
    // Appending past it quadruples the new need, capped: 4 x (1 GiB) + ... is capped.
    strategy.requests.clear();
    QCOMPARE(b.AppendBytes(nullptr, kGiB, true), STATUS_OK);
    QCOMPARE(strategy.requests, (std::vector<size_t>{0xFFFFFFFFu}));
    QCOMPARE(b.GetNumBytes(), kGiB / 4 + kGiB);
    // SetNumBytes asks for exactly the count.
    b.Clear(true);
    strategy.requests.clear();
    QCOMPARE(b.SetNumBytes(0xFFFFFFFFu, false), STATUS_OK);
    QCOMPARE(strategy.requests, (std::vector<size_t>{0xFFFFFFFFu}));
    // A strategy cannot change while storage is held.
    QCOMPARE(b.SetMemoryAllocationStrategy(nullptr), STATUS_FAILED);
  }
  // The destructor gave the block back through the strategy.
  QCOMPARE(strategy.freed.size(), size_t(3));
}

void TestBrawnByteBuffer::failedStorageChangesNothing()
{
  RecordingStrategy strategy;
  ByteBuffer b;
  QCOMPARE(b.SetMemoryAllocationStrategy(&strategy), STATUS_OK);
  strategy.refuse = true;
  QCOMPARE(b.AppendBytes(nullptr, 10, true), STATUS_FAILED);
  QCOMPARE(b.GetNumBytes(), 0u);
  QCOMPARE(b.SetNumBytes(5, true), STATUS_FAILED);
  QCOMPARE(b.SetNumBytes(5, false), STATUS_FAILED);
  QCOMPARE(b.SetNumBytesWithExtraSpace(5, true), STATUS_FAILED);
  uint32_t o = 0;
  const int8_t byte = 1;
  QCOMPARE(b.WriteInt8s(&byte, 1, o), STATUS_FAILED);
  QCOMPARE(o, 0u);
  QCOMPARE(b.SetBuffer(3, nullptr), STATUS_FAILED);
  QCOMPARE(b.CopyFromImplementation(TextBrawnBytebuffer("abc")), STATUS_FAILED);
  QCOMPARE(b.GetNumBytes(), 0u);
  QCOMPARE(b.GetNumAllocatedBytes(), 0u);
  QCOMPARE(TextBrawnBytebuffer("abc").FlattenToByteBuffer(b), STATUS_FAILED);
  QCOMPARE(GetAndClearFailedMemoryRequestSize(), 3u);
  QVERIFY(strategy.freed.empty());

  // Assignment that cannot get storage leaves the buffer empty.
  const ByteBuffer source(4);
  b = source;
  QCOMPARE(b.GetNumBytes(), 0u);
  // Swapping, and the pool's reset, drop strategy and swap flag.
  b.SetEndianSwapEnabled(true);
  PooledObjectReset<ByteBuffer>::Reset(b);
  QVERIFY(b.GetMemoryAllocationStrategy() == nullptr);
  QVERIFY(!b.IsEndianSwapEnabled());
}

void TestBrawnByteBuffer::streamsTransferWholeBlocks()
{
  // Streams that move three bytes per call are looped until the block is through; a
  // stream that stops early ends the loop with the count so far.
  MemoryIO io;
  io.maxChunk = 3;
  const std::vector<uint8_t> block = Sequence(20);
  QCOMPARE(io.WriteFully(block.data(), 20), 20u);
  QCOMPARE(io.data, block);
  io.position = 0;
  std::vector<uint8_t> back(20);
  QCOMPARE(io.ReadFully(back.data(), 20), 20u);
  QCOMPARE(back, block);
  QCOMPARE(io.numReadCalls, 7);
  QCOMPARE(io.ReadFully(back.data(), 20), 0u);

  MemoryIO limited;
  limited.transferLimit = 11;
  QCOMPARE(limited.WriteFully(block.data(), 20), 11u);
  limited.position = 0;
  limited.transferred = 0;
  limited.transferLimit = 5;
  QCOMPARE(limited.ReadFully(back.data(), 20), 5u);
}

void TestBrawnByteBuffer::flattenToAndFromStreams_data()
{
  QTest::addColumn<uint32_t>("size");
  QTest::addColumn<bool>("header");
  QTest::newRow("stack area, header") << 100u << true;
  QTest::newRow("exactly the stack area with the header") << 252u << true;
  QTest::newRow("heap, header") << 300u << true;
  QTest::newRow("no header") << 40u << false;
  QTest::newRow("empty, header") << 0u << true;
}

void TestBrawnByteBuffer::flattenToAndFromStreams()
{
  QFETCH(uint32_t, size);
  QFETCH(bool, header);
  const std::string body(size, 'q');
  const TextBrawnBytebuffer text(body);
  MemoryIO io;
  io.maxChunk = 64;
  QCOMPARE(text.FlattenToDataIO(io, header), STATUS_OK);
  std::vector<uint8_t> expected;
  if (header) {
    expected = {static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8), 0, 0};
  }
  expected.insert(expected.end(), body.begin(), body.end());
  QCOMPARE(io.data, expected);

  io.position = 0;
  TextBrawnBytebuffer back;
  QCOMPARE(back.UnflattenFromDataIO(io, header ? -1 : static_cast<int32_t>(size), header ? size : 0), STATUS_OK);
  QCOMPARE(back.text, body);

  // A header above the maximum fails before anything past it is read.
  if (header && size > 0) {
    io.position = 0;
    QCOMPARE(back.UnflattenFromDataIO(io, -1, size - 1), STATUS_FAILED);
    QCOMPARE(io.position, size_t(4));
  }
  // A stream that ends early, and one that cannot take the whole block.
  if (size > 0) {
    io.position = 0;
    io.data.pop_back();
    QCOMPARE(back.UnflattenFromDataIO(io, header ? -1 : static_cast<int32_t>(size)), STATUS_FAILED);
    MemoryIO full;
    full.transferLimit = expected.size() - 1;
    QCOMPARE(text.FlattenToDataIO(full, header), STATUS_FAILED);
  }
  MemoryIO tooShortForAHeader(std::vector<uint8_t>{1, 0, 0});
  QCOMPARE(back.UnflattenFromDataIO(tooShortForAHeader, -1), STATUS_FAILED);
}

void TestBrawnByteBuffer::flattenToAndFromBuffers()
{
  const TextBrawnBytebuffer text("twelve bytes");
  // Into a buffer with room: its storage is reused, old contents dropped.
  ByteBuffer roomy(100);
  uint8_t* storage = roomy.GetBuffer();
  QCOMPARE(text.FlattenToByteBuffer(roomy), STATUS_OK);
  QCOMPARE(roomy.GetBuffer(), storage);
  QCOMPARE(roomy.GetNumBytes(), 12u);
  QCOMPARE(roomy.GetNumAllocatedBytes(), 100u);
  // Into a small one: exactly the bytes.
  ByteBuffer small(3);
  QCOMPARE(text.FlattenToByteBuffer(small), STATUS_OK);
  QCOMPARE(small.GetNumAllocatedBytes(), 12u);
  QCOMPARE(std::string(reinterpret_cast<const char*>(small.GetBuffer()), 12), text.text);

  // A pooled buffer of its own.
  const Ref<ByteBuffer> pooled = text.FlattenToByteBuffer();
  QVERIFY(pooled);
  QCOMPARE(*pooled, small);
  QVERIFY(pooled->GetManager() != nullptr);

  TextBrawnBytebuffer back;
  QCOMPARE(back.UnflattenFromByteBuffer(*pooled), STATUS_OK);
  QCOMPARE(back.text, text.text);
  QCOMPARE(back.UnflattenFromByteBuffer(ConstRef<ByteBuffer>(pooled)), STATUS_OK);
  QCOMPARE(back.UnflattenFromByteBuffer(ConstRef<ByteBuffer>()), STATUS_FAILED);

  // A buffer flattened into itself keeps its bytes.
  QCOMPARE(small.FlattenToByteBuffer(small), STATUS_OK);
  QCOMPARE(std::string(reinterpret_cast<const char*>(small.GetBuffer()), 12), text.text);
}

void TestBrawnByteBuffer::streamLength()
{
  MemoryIO io(Sequence(50));
  io.position = 20;
  QCOMPARE(io.GetLength(), int64_t(50));
  QCOMPARE(io.position, size_t(20));
  io.failSeeks = true;
  QCOMPARE(io.GetLength(), int64_t(-1));
}

void TestBrawnByteBuffer::pooledBuffers()
{
  QCOMPARE(ByteBufferPool::NUM_OBJECTS_PER_SLAB, 63u);
  QCOMPARE(&GetByteBufferPool(), &GetProcessWideObjectPool<ByteBuffer>());

  ByteBufferPool pool;
  const std::vector<uint8_t> seq = Sequence(30);
  {
    Ref<ByteBuffer> b = GetByteBufferFromPool(pool, 30, seq.data());
    QVERIFY(b);
    QCOMPARE(BytesBrawnBytebuffer(*b), seq);
    b->SetEndianSwapEnabled(true);
    QCOMPARE(pool.GetNumCachedObjects(), 62u);
  }
  // Returned and reset: the next one starts empty, without storage and without swapping.
  {
    Ref<ByteBuffer> b = GetByteBufferFromPool(pool);
    QVERIFY(b);
    QCOMPARE(b->GetNumBytes(), 0u);
    QCOMPARE(b->GetNumAllocatedBytes(), 0u);
    QVERIFY(!b->IsEndianSwapEnabled());

    // The rest of a stream from its position; at its end, nothing; ending early, fewer.
    MemoryIO io(seq);
    io.position = 10;
    Ref<ByteBuffer> rest = GetByteBufferFromPool(pool, io);
    QVERIFY(rest);
    QCOMPARE(BytesBrawnBytebuffer(*rest), Sequence(20, 10));
    QCOMPARE(io.position, size_t(30));
    Ref<ByteBuffer> atEnd = GetByteBufferFromPool(pool, io);
    QVERIFY(atEnd);
    QCOMPARE(atEnd->GetNumBytes(), 0u);
    io.position = 0;
    io.transferred = 0;
    io.transferLimit = 12;
    Ref<ByteBuffer> early = GetByteBufferFromPool(pool, io);
    QVERIFY(early);
    QCOMPARE(BytesBrawnBytebuffer(*early), Sequence(12));
    io.failSeeks = true;
    QVERIFY(!GetByteBufferFromPool(pool, io));
  }
  QCOMPARE(pool.GetNumCachedObjects(), 63u);

  // The library-wide pool and the process-wide empty buffer.
  Ref<ByteBuffer> shared = GetByteBufferFromPool(4, seq.data());
  QVERIFY(shared);
  QCOMPARE(shared->GetManager(), static_cast<AbstractObjectManager*>(&GetByteBufferPool()));
  QCOMPARE(GetEmptyByteBuffer().GetNumBytes(), 0u);
  ConstRef<ByteBuffer> empty = GetEmptyByteBufferRef();
  QVERIFY(!empty.IsRefCounting());
  QCOMPARE(empty.GetItemPointer(), &GetEmptyByteBuffer());
  QCOMPARE(GetEmptyByteBuffer().GetRefCount(), 0);
}

void TestBrawnByteBuffer::hexDumps_data()
{
  QTest::addColumn<QByteArray>("bytes"); // a null array stands for a null pointer
  QTest::addColumn<QByteArray>("description");
  QTest::addColumn<uint32_t>("columns");
  QTest::addColumn<QString>("expected");

  QTest::newRow("one line") << QByteArray("\x01\xab\x7f", 3) << QByteArray("desc") << 0u
                            << "desc: [01 ab 7f]\n";
  QTest::newRow("one line, no description") << QByteArray("\x00", 1) << QByteArray() << 0u << "[00]\n";
  QTest::newRow("one line, null") << QByteArray() << QByteArray("d") << 0u << "d: [NULL buffer]\n";
  // Title "--- buf (6 bytes): " is 19 characters; the line is 4 x 4 + 8 = 24 long.
  QTest::newRow("rows") << QByteArray("AB\0CDE", 6) << QByteArray("buf") << 4u
                        << "--- buf (6 bytes): -----\n"
                           "0000: AB.C [41 42 00 43]\n"
                           "0004: DE   [44 45]\n";
  QTest::newRow("rows, exactly full") << QByteArray("\x7e\x7f", 2) << QByteArray("t") << 2u
                                      << "--- t (2 bytes): \n"
                                         "0000: ~. [7e 7f]\n";
  QTest::newRow("rows, null") << QByteArray() << QByteArray("n") << 3u << "--- n (0 bytes): ---\nNULL buffer\n";
  QTest::newRow("rows, long description left out") << QByteArray("a", 1) << QByteArray(200, 'x') << 1u
                                                   << "---  (1 bytes): \n0000: a [61]\n";
}

void TestBrawnByteBuffer::hexDumps()
{
  QFETCH(QByteArray, bytes);
  QFETCH(QByteArray, description);
  QFETCH(uint32_t, columns);
  QFETCH(QString, expected);
  const std::string text = WrittenTo([&](FILE* f) {
    PrintHexBytes(bytes.isNull() ? nullptr : bytes.constData(), static_cast<uint32_t>(bytes.size()),
                  description.isNull() ? nullptr : description.constData(), columns, f);
  });
  QCOMPARE(QString::fromStdString(text), expected);
}

void TestBrawnByteBuffer::bufferDumps()
{
  // A buffer dumps at most the bytes asked for, under its own title.
  const ByteBuffer b(3, reinterpret_cast<const uint8_t*>("ABC"));
  QCOMPARE(WrittenTo([&](FILE* f) { b.PrintToStream(2, 4, f); }),
           std::string("--- ByteBuffer (2 bytes): \n0000: AB   [41 42]\n"));
  QCOMPARE(WrittenTo([&](FILE* f) { b.PrintToStream(UNLIMITED, 0, f); }), std::string("ByteBuffer: [41 42 43]\n"));
  QCOMPARE(WrittenTo([&](FILE* f) { PrintHexBytes(b, "b", 0, f); }), std::string("b: [41 42 43]\n"));
}

QTEST_GUILESS_MAIN(TestBrawnByteBuffer)
#include "tst_brawn_bytebuffer.moc"
