// The two byte hashes against a plain byte-by-byte transcription of their published steps,
// for every length from 0 to 40 at every start offset from 0 to 7. Each input sits at the
// very end of its own allocation, so a read past its last byte shows under AddressSanitizer.
#include "Network/Brawn/util/HashCode.h"

#include <QTest>

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Every round folds one 4-byte word into h. The last one to three bytes are folded in without the
// k mixing, and the final shifts spread the high bits downwards. With len 0 data is never
// dereferenced, so it may be null.
uint32_t ReferenceMurmur2(const unsigned char* data, uint32_t len, uint32_t seed)
{
  const uint32_t m = 0x5BD1E995u;
  uint32_t h = seed ^ len;
  uint32_t i = 0;
  // i never passes len, so the unsigned difference cannot wrap.
  while (len - i >= 4) {
    // Putting the word together by shifts gives the same value on any host byte order and needs no
    // alignment of data.
    uint32_t k = uint32_t(data[i]) | (uint32_t(data[i + 1]) << 8) | (uint32_t(data[i + 2]) << 16)
               | (uint32_t(data[i + 3]) << 24);
    k = k * m;
    k = k ^ (k >> 24);
    k = k * m;
    h = h * m;
    h = h ^ k;
    i += 4;
  }
  const uint32_t rest = len - i;
  // The three tests cascade: with len 7, i stops at 4 and rest is 3, so bytes 6, 5 and 4 enter at
  // shifts 16, 8 and 0 before a single multiplication.
  if (rest >= 3) {
    h ^= uint32_t(data[i + 2]) << 16;
  }
  if (rest >= 2) {
    h ^= uint32_t(data[i + 1]) << 8;
  }
  if (rest >= 1) {
    h ^= uint32_t(data[i]);
    h = h * m;
  }
  h ^= h >> 13;
  h = h * m;
  h ^= h >> 15;
  return h;
}

uint64_t ReferenceMurmur64A(const unsigned char* data, uint32_t len, uint32_t seed)
{
  const uint64_t m = 0xC6A4A7935BD1E995ull;
  uint64_t h = uint64_t(seed) ^ (uint64_t(len) * m);
  uint32_t i = 0;
  while (len - i >= 8) {
    uint64_t k = 0;
    for (int b = 0; b < 8; ++b) {
      // The cast has to come before the shift, which reaches 56 bits for the eighth byte.
      k |= uint64_t(data[i + b]) << (8 * b);
    }
    k = k * m;
    k = k ^ (k >> 47);
    k = k * m;
    h = (h ^ k) * m;
    i += 8;
  }
  const uint32_t rest = len - i;
  // A length that is a multiple of 8 must skip the extra multiplication, or its hash would differ.
  if (rest > 0) {
    for (uint32_t b = 0; b < rest; ++b) {
      h ^= uint64_t(data[i + b]) << (8 * b);
    }
    h = h * m;
  }
  h ^= h >> 47;
  h = h * m;
  h ^= h >> 47;
  return h;
}

} // namespace

class TstBrawnHash : public QObject
{
  Q_OBJECT
private slots:
  void emptyInputIsNotRead()
  {
    // With seed and length both 0 the state starts at 0, and every later shift and multiplication
    // leaves it there.
    QCOMPARE(Brawn::CalculateHashCode(nullptr, 0, 0), 0u);
    QCOMPARE(Brawn::CalculateHashCode64(nullptr, 0, 0), uint64_t(0));
  }

  void matchesTranscriptionAtEveryLengthAndOffset_data()
  {
    QTest::addColumn<uint32_t>("seed");
    QTest::newRow("seed 0") << 0u;
    QTest::newRow("seed 0x9747B28C") << 0x9747B28Cu;
    QTest::newRow("seed all ones") << 0xFFFFFFFFu;
  }
  void matchesTranscriptionAtEveryLengthAndOffset()
  {
    QFETCH(uint32_t, seed);
    for (uint32_t len = 0; len <= 40; ++len) {
      // Bytes with high bits set catch sign-extension faults in the tail handling.
      unsigned char pattern[40];
      for (uint32_t i = 0; i < len; ++i) {
        // The sum is cut to one byte; adding len gives each length different contents too, so
        // length 1 holds 0x81 and length 2 holds 0x82, 0xA7.
        pattern[i] = static_cast<unsigned char>(0x80u + 37u * i + len);
      }
      const uint32_t expected32 = ReferenceMurmur2(pattern, len, seed);
      const uint64_t expected64 = ReferenceMurmur64A(pattern, len, seed);
      for (uint32_t offset = 0; offset < 8; ++offset) {
        std::unique_ptr<unsigned char[]> block(new unsigned char[offset + len]);
        unsigned char* input = block.get() + offset;
        // At length 0 the pattern is uninitialised and there is nothing to copy.
        if (len > 0) {
          std::memcpy(input, pattern, len);
        }
        const QByteArray where = QByteArray("length ") + QByteArray::number(len) + " offset "
                               + QByteArray::number(offset);
        QVERIFY2(Brawn::CalculateHashCode(input, len, seed) == expected32, where.constData());
        QVERIFY2(Brawn::CalculateHashCode64(input, len, seed) == expected64, where.constData());
      }
    }
  }

  // For 24 bytes this is certain rather than likely: there is no tail, and each mixing step is
  // reversible because the multipliers are odd.
  void differentBytesHashApart()
  {
    // One flipped bit anywhere in the input changes both hashes.
    unsigned char data[24] = {};
    const uint32_t base32 = Brawn::CalculateHashCode(data, sizeof(data));
    const uint64_t base64 = Brawn::CalculateHashCode64(data, sizeof(data));
    for (uint32_t bit = 0; bit < sizeof(data) * 8; ++bit) {
      // Bit 13, for example, flips 0x20 in data[1].
      data[bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
      QVERIFY(Brawn::CalculateHashCode(data, sizeof(data)) != base32);
      QVERIFY(Brawn::CalculateHashCode64(data, sizeof(data)) != base64);
      // Restoring the bit keeps every pass exactly one bit away from the base input.
      data[bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
    }
  }

  void sixtyFourBitValuesHashTheirLittleEndianBytes()
  {
    // Least significant byte first, whatever the host's order.
    const unsigned char bytes[8] = {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01};
    QCOMPARE(Brawn::HashOfLittleEndian64(0x0102030405060708ull), Brawn::CalculateHashCode(bytes, 8, 0));
    // The second constant is the first with its bytes reversed.
    QVERIFY(Brawn::HashOfLittleEndian64(0x0102030405060708ull) != Brawn::HashOfLittleEndian64(0x0807060504030201ull));
  }
};

QTEST_GUILESS_MAIN(TstBrawnHash)
#include "tst_brawn_hash.moc"
