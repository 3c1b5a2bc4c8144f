// Byte-order reversal of 16-, 32- and 64-bit integers and of the bit patterns of floats
// and doubles, and little-endian 32- and 64-bit loads and stores. The start-up self-test checks
// the reversals; byte buffers use them for their swapped accessors, and the message
// format's data arrays for their little-endian item encoding. The 64-bit loads and stores
// serve flattened addresses and the hashes of 64-bit values.
#ifndef BRAWN_BYTESWAP_H
#define BRAWN_BYTESWAP_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Brawn {

inline uint16_t SwapBytes16(uint16_t v)
{
  return static_cast<uint16_t>((v >> 8) | (v << 8));
}

inline uint32_t SwapBytes32(uint32_t v)
{
  return ((v & 0x000000FFu) << 24) | ((v & 0x0000FF00u) << 8) | ((v & 0x00FF0000u) >> 8)
       | ((v & 0xFF000000u) >> 24);
}

inline uint64_t SwapBytes64(uint64_t v)
{
  return (static_cast<uint64_t>(SwapBytes32(static_cast<uint32_t>(v))) << 32)
       | SwapBytes32(static_cast<uint32_t>(v >> 32));
}

// A float's bits, reversed: the result is a bit pattern, not a float, since a reversed
// pattern may be a signalling NaN that a float register would quieten.
inline uint32_t SwapFloatBits(float f)
{
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof(bits));
  return SwapBytes32(bits);
}

inline float FloatFromSwappedBits(uint32_t swapped)
{
  const uint32_t bits = SwapBytes32(swapped);
  float f;
  std::memcpy(&f, &bits, sizeof(f));
  return f;
}

inline uint64_t SwapDoubleBits(double d)
{
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof(bits));
  return SwapBytes64(bits);
}

inline double DoubleFromSwappedBits(uint64_t swapped)
{
  const uint64_t bits = SwapBytes64(swapped);
  double d;
  std::memcpy(&d, &bits, sizeof(d));
  return d;
}

namespace ByteSwapDetail {

template <typename Word>
inline void CopyWordsSwappedAs(uint8_t* d, const uint8_t* s, size_t numBytes, Word (*swap)(Word))
{
  for (size_t i = 0; i < numBytes; i += sizeof(Word)) {
    Word w;
    std::memcpy(&w, s + i, sizeof(Word));
    w = swap(w);
    std::memcpy(d + i, &w, sizeof(Word));
  }
}

} // namespace ByteSwapDetail

// Copies numBytes bytes as words of wordSize (2, 4 or 8) bytes, reversing the bytes of
// each word; numBytes must be a multiple of wordSize. Any other word size copies plainly.
// dest may equal src; otherwise the buffers must not overlap.
inline void CopyWordsSwapped(void* dest, const void* src, size_t numBytes, size_t wordSize)
{
  auto* d = static_cast<uint8_t*>(dest);
  const auto* s = static_cast<const uint8_t*>(src);
  switch (wordSize) {
  case 2:
    ByteSwapDetail::CopyWordsSwappedAs<uint16_t>(d, s, numBytes, SwapBytes16);
    break;
  case 4:
    ByteSwapDetail::CopyWordsSwappedAs<uint32_t>(d, s, numBytes, SwapBytes32);
    break;
  case 8:
    ByteSwapDetail::CopyWordsSwappedAs<uint64_t>(d, s, numBytes, SwapBytes64);
    break;
  default:
    std::memmove(dest, src, numBytes);
    break;
  }
}

constexpr bool IsLittleEndianHost()
{
  return __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
}

// Copies numBytes bytes of words of wordSize bytes between host order and little-endian
// order (the same reordering either way): a plain copy on a little-endian host.
inline void CopyLittleEndian(void* dest, const void* src, size_t numBytes, size_t wordSize)
{
  if (IsLittleEndianHost()) {
    std::memmove(dest, src, numBytes);
  } else {
    CopyWordsSwapped(dest, src, numBytes, wordSize);
  }
}

// A 32-bit value as four little-endian bytes, whatever the host's byte order.
inline void StoreLittleEndian32(uint8_t* dest, uint32_t v)
{
  for (int i = 0; i < 4; ++i) {
    dest[i] = static_cast<uint8_t>(v >> (8 * i));
  }
}

inline uint32_t LoadLittleEndian32(const uint8_t* src)
{
  return static_cast<uint32_t>(src[0]) | (static_cast<uint32_t>(src[1]) << 8) | (static_cast<uint32_t>(src[2]) << 16)
       | (static_cast<uint32_t>(src[3]) << 24);
}

// A 64-bit value as eight little-endian bytes, whatever the host's byte order.
inline void StoreLittleEndian64(uint8_t* dest, uint64_t v)
{
  StoreLittleEndian32(dest, static_cast<uint32_t>(v));
  StoreLittleEndian32(dest + 4, static_cast<uint32_t>(v >> 32));
}

inline uint64_t LoadLittleEndian64(const uint8_t* src)
{
  return static_cast<uint64_t>(LoadLittleEndian32(src)) | (static_cast<uint64_t>(LoadLittleEndian32(src + 4)) << 32);
}

} // namespace Brawn

#endif
