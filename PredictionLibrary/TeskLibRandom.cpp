#include "PredictionLibrary/TeskLibRandom.h"

#include <cstddef>

namespace {
// Words 0..623 are the generator state, word 624 the index of the next word to deliver.
uint32_T state[625];

constexpr uint32_T MT_UPPER = 0x80000000U;
constexpr uint32_T MT_LOWER = 0x7FFFFFFFU;
constexpr uint32_T MT_MATRIX = 0x9908B0DFU;

inline uint32_T mtTwist(uint32_T a, uint32_T b, uint32_T far)
{
  const uint32_T y = (a & MT_UPPER) | (b & MT_LOWER);
  // 0 - (y & 1) is all ones for an odd y: a selection without a branch, so the loops vectorise.
  return far ^ (y >> 1) ^ ((0U - (y & 1U)) & MT_MATRIX);
}

inline uint32_T mtTemper(uint32_T y)
{
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680U;
  y ^= (y << 15) & 0xEFC60000U;
  return y ^ (y >> 18);
}

// The draw of b_rand from two tempered words (0 for the pair that b_rand discards).
inline double mtDraw(uint32_T t1, uint32_T t2)
{
  return (static_cast<double>(t1 >> 5) * 67108864.0 + static_cast<double>(t2 >> 6))
         * 1.1102230246251565E-16;
}

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
#define KELD_RANDOM_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KELD_RANDOM_CLONES
#endif

// Whether the block of words in the state may hold a pair that b_rand discards: set with
// every new block, true unless no word of the block tempers to below 64 (a discarded pair
// needs both of its words below 64, tempered).
bool blockMayDiscard = true;

// The first two of the four tempering steps. A word that tempers to below 64 has, after them,
// no bits outside MT_SMALL_AFTER_TWO (the last two steps are undone exactly from a value below
// 64: bits 0 to 5, and 17 and 18); of other words only one in 2^24 has none either.
inline uint32_T mtTemperTwo(uint32_T y)
{
  y ^= y >> 11;
  return y ^ ((y << 7) & 0x9D2C5680U);
}
constexpr uint32_T MT_SMALL_AFTER_TWO = 0x0006003FU;

// Whether a word of the state's block tempers to below 64, word by word.
bool blockHasSmallWord()
{
  for (int k = 0; k < 624; ++k)
    if (mtTemper(state[k]) < 64U)
      return true;
  return false;
}

// The next 624 words. Within the first 227 a word reads words not yet renewed, after that the
// ones renewed 227 places before: either way far enough apart for whole vectors. The words are
// tempered only when they are delivered; the block is looked through word by word only when a
// word of it passes the test of the first two tempering steps.
KELD_RANDOM_CLONES
void regenerate()
{
  uint32_T *s = state;
  uint32_T least = 0xFFFFFFFFU;
#pragma omp simd reduction(min : least)
  for (int kk = 0; kk < 624 - 397; ++kk) {
    const uint32_T w = mtTwist(s[kk], s[kk + 1], s[kk + 397]);
    s[kk] = w;
    const uint32_T outside = mtTemperTwo(w) & ~MT_SMALL_AFTER_TWO;
    least = outside < least ? outside : least;
  }
#pragma omp simd reduction(min : least)
  for (int kk = 624 - 397; kk < 623; ++kk) {
    const uint32_T w = mtTwist(s[kk], s[kk + 1], s[kk + 397 - 624]);
    s[kk] = w;
    const uint32_T outside = mtTemperTwo(w) & ~MT_SMALL_AFTER_TWO;
    least = outside < least ? outside : least;
  }
  s[623] = mtTwist(s[623], s[0], s[396]);
  const uint32_T outside = mtTemperTwo(s[623]) & ~MT_SMALL_AFTER_TWO;
  least = outside < least ? outside : least;
  s[624] = 0;
  blockMayDiscard = least == 0 && blockHasSmallWord();
}

// How many of the pairs of words at w (pairs pairs, untempered) come before the first pair that
// b_rand would discard (the draw exactly 0); pairs when none.
int32_T pairsBeforeDiscard(const uint32_T *w, int32_T pairs)
{
  for (int32_T p = 0; p < pairs; ++p)
    if (mtDraw(mtTemper(w[2 * p]), mtTemper(w[2 * p + 1])) == 0.0)
      return p;
  return pairs;
}
// out[k] = the draw of pair (pos[k] - first) of the words at w, for k < count: the words of the
// pairs kept are gathered and tempered a vector at a time.
KELD_RANDOM_CLONES
void keptDraws(const uint32_T *w, const int32_T *pos, int32_T first, int32_T count, double *out)
{
#pragma omp simd
  for (int32_T k = 0; k < count; ++k) {
    const int32_T p = 2 * (pos[k] - first);
    const uint32_T t1 = mtTemper(w[p]);
    const uint32_T t2 = mtTemper(w[p + 1]);
    // Both fit 27 bits: the signed conversions vectorise, and give the values of mtDraw.
    out[k] = (static_cast<double>(static_cast<int32_T>(t1 >> 5)) * 67108864.0
              + static_cast<double>(static_cast<int32_T>(t2 >> 6)))
             * 1.1102230246251565E-16;
  }
}
} // namespace

void randstate_set(const uint32_T words[624], int32_T next)
{
  for (int i = 0; i < 624; ++i)
    state[i] = words[i];
  state[624] = static_cast<uint32_T>(next < 0 ? 0 : (next > 624 ? 624 : next));
  blockMayDiscard = blockHasSmallWord();
}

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
  blockMayDiscard = true;
}

uint32_T genrand_uint32()
{
  if (state[624] >= 624)
    regenerate();
  return mtTemper(state[state[624]++]);
}

double b_rand()
{
  double r;
  do {
    const uint32_T y1 = genrand_uint32();
    const uint32_T y2 = genrand_uint32();
    r = mtDraw(y1, y2);
  } while (r == 0.0);
  return r;
}

void b_randSelect(std::int64_t n, const int32_T *wanted, int32_T nWanted, double *out)
{
  std::int64_t taken = 0; // draws delivered so far
  int32_T next = 0;       // the first wanted draw not yet written
  while (taken < n) {
    if (state[624] >= 624)
      regenerate();
    const int32_T at = static_cast<int32_T>(state[624]);
    const std::int64_t left = n - taken;
    const int32_T whole = (624 - at) / 2;
    const int32_T pairs = left < whole ? static_cast<int32_T>(left) : whole;
    if (pairs == 0) {
      // The one word left and the first of the next block make a draw.
      const double u = b_rand();
      if (next < nWanted && wanted[next] == taken)
        out[next++] = u;
      ++taken;
      continue;
    }
    const uint32_T *w = state + at;
    const int32_T good = blockMayDiscard ? pairsBeforeDiscard(w, pairs) : pairs;
    const std::int64_t end = taken + good;
    int32_T last = next;
    while (last < nWanted && wanted[last] < end)
      ++last;
    if (last > next)
      keptDraws(w, wanted + next, static_cast<int32_T>(taken), last - next, out + next);
    next = last;
    taken = end;
    // A discarded pair is used up without giving a draw.
    state[624] = static_cast<uint32_T>(at + 2 * good + (good < pairs ? 2 : 0));
  }
}
