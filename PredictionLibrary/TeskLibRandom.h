#pragma once
// The library's random-number generator: MT19937 with its standard seeding, library-wide
// state seeded once at the library's start. Not reentrant; copies of it (RandStream) can be
// advanced on other threads, one thread to a copy.

#include "PredictionLibrary/TeskLibTypes.h"

#include <cstdint>

void randstate_init();
// Puts the generator in a given state, for tests: words is the block of untempered state words,
// next (0..624) the one to deliver next (624: a new block is made first).
void randstate_set(const uint32_T words[624], int32_T next);
// Next uniform double in the open interval (0, 1), with 53 random bits.
double b_rand();
// Next tempered 32-bit word of the generator.
uint32_T genrand_uint32();
// Takes the next n draws of b_rand, leaving the generator exactly as n calls would, and keeps
// only some of them: out[k] = draw number wanted[k] (counted from 0), for nWanted ascending
// positions below n. Draws that nobody keeps cost only the generator's own work.
void b_randSelect(std::int64_t n, const int32_T *wanted, int32_T nWanted, double *out);

// A copy of the generator, advanced on its own. To share out the draws of one stretch of the
// sequence, each thread jumps a copy to the first word of its share: a draw takes two words,
// except where a pair of words would make a draw of exactly 0 (one pair in 2^52), which b_rand
// skips; skipped tells whether that happened since the copy was made, so that the caller can
// take the stretch on one thread instead.
struct RandStream {
  // The block of untempered words, then the index of the next to deliver; aligned for the
  // generator's whole-vector reads.
  alignas(64) uint32_T words[625];
  bool mayDiscard;     // whether the block may hold a pair that makes no draw
  bool skipped;        // whether a pair was skipped since the copy was made
};
// s becomes a copy of the library's generator as it stands (nothing skipped yet).
void randstream_copy(RandStream *s);
// The library's generator goes on from s.
void randstream_adopt(const RandStream *s);
// As taking `words` words one by one from s, but for long jumps in about a millisecond.
void randstream_jump(RandStream *s, std::int64_t words);
// genrand_uint32, b_rand and b_randSelect on s.
uint32_T randstream_word(RandStream *s);
double randstream_draw(RandStream *s);
void randstream_select(RandStream *s, std::int64_t n, const int32_T *wanted, int32_T nWanted, double *out);
