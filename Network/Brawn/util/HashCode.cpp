#include "Network/Brawn/util/HashCode.h"

#include "Network/Brawn/util/ByteSwap.h"

#include <cstring>

namespace Brawn {

namespace {

// Byte-wise little-endian loads: the compiler merges them into single unaligned moves on
// x86-64, they give the same words on any byte order, and they read only the bytes named,
// so the hashes never read past the input's last byte whatever its alignment.
inline uint32_t LoadLE32(const unsigned char* p)
{
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8)
       | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline uint64_t LoadLE64(const unsigned char* p)
{
  return static_cast<uint64_t>(LoadLE32(p)) | (static_cast<uint64_t>(LoadLE32(p + 4)) << 32);
}

constexpr uint32_t kM32 = 0x5BD1E995u;
constexpr int kR32 = 24;
constexpr uint64_t kM64 = 0xC6A4A7935BD1E995ull;
constexpr int kR64 = 47;

inline uint32_t MixBlock32(uint32_t h, uint32_t k)
{
  k *= kM32;
  k ^= k >> kR32;
  k *= kM32;
  h *= kM32;
  return h ^ k;
}

inline uint64_t MixBlock64(uint64_t h, uint64_t k)
{
  k *= kM64;
  k ^= k >> kR64;
  k *= kM64;
  h ^= k;
  return h * kM64;
}

} // namespace

uint32_t CalculateHashCode(const void* key, uint32_t numBytes, uint32_t seed)
{
  const unsigned char* data = static_cast<const unsigned char*>(key);
  uint32_t h = seed ^ numBytes;
  uint32_t len = numBytes;
  // Two blocks per round: the compiler keeps both loads in flight.
  while (len >= 8) {
    h = MixBlock32(h, LoadLE32(data));
    h = MixBlock32(h, LoadLE32(data + 4));
    data += 8;
    len -= 8;
  }
  if (len >= 4) {
    h = MixBlock32(h, LoadLE32(data));
    data += 4;
    len -= 4;
  }
  switch (len) {
    case 3: h ^= static_cast<uint32_t>(data[2]) << 16; [[fallthrough]];
    case 2: h ^= static_cast<uint32_t>(data[1]) << 8; [[fallthrough]];
    case 1: h ^= static_cast<uint32_t>(data[0]); h *= kM32; break;
    default: break;
  }
  h ^= h >> 13;
  h *= kM32;
  h ^= h >> 15;
  return h;
}

uint64_t CalculateHashCode64(const void* key, uint32_t numBytes, uint32_t seed)
{
  const unsigned char* data = static_cast<const unsigned char*>(key);
  uint64_t h = static_cast<uint64_t>(seed) ^ (static_cast<uint64_t>(numBytes) * kM64);
  uint32_t len = numBytes;
  while (len >= 16) {
    h = MixBlock64(h, LoadLE64(data));
    h = MixBlock64(h, LoadLE64(data + 8));
    data += 16;
    len -= 16;
  }
  if (len >= 8) {
    h = MixBlock64(h, LoadLE64(data));
    data += 8;
    len -= 8;
  }
  if (len > 0) {
    for (uint32_t i = len; i-- > 0;) {
      h ^= static_cast<uint64_t>(data[i]) << (8 * i);
    }
    h *= kM64;
  }
  h ^= h >> kR64;
  h *= kM64;
  h ^= h >> kR64;
  return h;
}

uint32_t HashOfLittleEndian64(uint64_t value)
{
  uint8_t bytes[8];
  StoreLittleEndian64(bytes, value);
  return CalculateHashCode(bytes, 8, 0);
}

} // namespace Brawn
