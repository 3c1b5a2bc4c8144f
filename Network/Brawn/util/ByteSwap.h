// Byte-order reversal of 16-, 32- and 64-bit integers and of the bit patterns of floats
// and doubles. The start-up self-test checks these, and byte buffers use them for their
// swapped accessors.
#ifndef BRAWN_BYTESWAP_H
#define BRAWN_BYTESWAP_H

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

} // namespace Brawn

#endif
