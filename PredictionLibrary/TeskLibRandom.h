#pragma once
// The library's random-number generator: MT19937 with its standard seeding, library-wide
// state seeded once at the library's start. Not reentrant.

#include "PredictionLibrary/TeskLibTypes.h"

void randstate_init();
// Next uniform double in the open interval (0, 1), with 53 random bits.
double b_rand();
// Next tempered 32-bit word of the generator.
uint32_T genrand_uint32();
