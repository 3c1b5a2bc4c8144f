#pragma once
// The library's random-number generator: MT19937 with its standard seeding, library-wide
// state seeded once at the library's start. Not reentrant.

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
