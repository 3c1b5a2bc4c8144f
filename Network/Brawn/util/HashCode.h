// The byte hashes on which every hash table, string hash and checksum of the library rests:
// 32-bit MurmurHash2 and 64-bit MurmurHash64A. The result depends on the bytes only, never
// on the address alignment, and nothing past the last byte is read.
#ifndef BRAWN_HASHCODE_H
#define BRAWN_HASHCODE_H

#include <cstdint>

namespace Brawn {

uint32_t CalculateHashCode(const void* key, uint32_t numBytes, uint32_t seed = 0);
uint64_t CalculateHashCode64(const void* key, uint32_t numBytes, uint32_t seed = 0);

// The 32-bit hash (seed 0) of the value's eight little-endian bytes: the same on every host.
uint32_t HashOfLittleEndian64(uint64_t value);

} // namespace Brawn

#endif
