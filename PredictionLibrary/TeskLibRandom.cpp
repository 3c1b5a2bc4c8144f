#include "PredictionLibrary/TeskLibRandom.h"

namespace {
// Words 0..623 are the generator state, word 624 the index of the next word to deliver.
uint32_T state[625];

void regenerate()
{
  constexpr uint32_T upper = 0x80000000U;
  constexpr uint32_T lower = 0x7FFFFFFFU;
  constexpr uint32_T matrix = 0x9908B0DFU;
  int kk = 0;
  for (; kk < 624 - 397; ++kk) {
    const uint32_T y = (state[kk] & upper) | (state[kk + 1] & lower);
    state[kk] = state[kk + 397] ^ (y >> 1) ^ ((y & 1U) ? matrix : 0U);
  }
  for (; kk < 623; ++kk) {
    const uint32_T y = (state[kk] & upper) | (state[kk + 1] & lower);
    state[kk] = state[kk + 397 - 624] ^ (y >> 1) ^ ((y & 1U) ? matrix : 0U);
  }
  const uint32_T y = (state[623] & upper) | (state[0] & lower);
  state[623] = state[396] ^ (y >> 1) ^ ((y & 1U) ? matrix : 0U);
  state[624] = 0;
}
} // namespace

void randstate_init()
{
  for (auto &w : state)
    w = 0;
  uint32_T r = 5489U;
  state[0] = r;
  for (uint32_T i = 1; i < 624; ++i) {
    r = 1812433253U * (r ^ (r >> 30)) + i;
    state[i] = r;
  }
  state[624] = 624;
}

uint32_T genrand_uint32()
{
  if (state[624] >= 624)
    regenerate();
  uint32_T y = state[state[624]];
  ++state[624];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680U;
  y ^= (y << 15) & 0xEFC60000U;
  y ^= y >> 18;
  return y;
}

double b_rand()
{
  double r;
  do {
    const uint32_T y1 = genrand_uint32() >> 5;
    const uint32_T y2 = genrand_uint32() >> 6;
    r = (static_cast<double>(y1) * 67108864.0 + static_cast<double>(y2)) * 1.1102230246251565E-16;
  } while (r == 0.0);
  return r;
}
