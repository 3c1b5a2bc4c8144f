// The dithered map's kernel for its tables: rows of a source's table from its file's words,
// each value dithered with its draw and driven, either at once or from the band decoded once
// for several sources of the same file; one version per instruction set
// (TeskLibSplKernelVersions.h).
#include "PredictionLibrary/TeskLibSplKernelVersions.h"

#include "PredictionLibrary/TeskLibSimd.h"
#include "PredictionLibrary/TeskLibSplKernelMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if KELD_SPL_X86_VERSIONS
#include <immintrin.h>
#endif

namespace {

// One row of a dithered table from its numbers: y the natural logarithm of the magnitude, t the
// phase in turns and uu the draw, splPadded(nb) of each (the padding finite), all three used up.
// Worked out in whole vectors of the version's width, which is the row's padding too. In
// stages, each a loop of its own over the bins, as the word map's kernel: a bin's five
// polynomials are chains of a dozen dependent multiply-adds, and one loop doing all of a
// bin's work holds too few bins in flight for the processor to hide them. Each stage reads what
// the one before wrote in whole vectors.
template <int32_T Lanes>
KELD_SPL_BODY void splDitherRowFromNumbers(double *y, double *t, double *uu, int32_T nb, double fraction,
                                           const double *dRe, const double *dIm, double *out)
{
  const int32_T nbv = (nb + Lanes - 1) & -Lanes;
  // The reductions, in place: y becomes the reduced exponent, t and uu the reduced turns.
  alignas(64) double scale[splPadded(SPL_MAX_BINS)];
  alignas(64) double t2[splPadded(SPL_MAX_BINS)];
  alignas(64) double tq[splPadded(SPL_MAX_BINS)];
  alignas(64) double u2[splPadded(SPL_MAX_BINS)];
  alignas(64) double uq[splPadded(SPL_MAX_BINS)];
KELD_SIMD()
  for (int32_T b = 0; b < nbv; ++b) {
    double r, e;
    expReduce(y[b], r, e);
    y[b] = r;
    scale[b] = e;
    double w, w2, q;
    sincosShortReduce(t[b], w, w2, q);
    t[b] = w;
    t2[b] = w2;
    tq[b] = q;
    sincosShortReduce(uu[b], w, w2, q);
    uu[b] = w;
    u2[b] = w2;
    uq[b] = q;
  }
  // The polynomials, in place: y becomes the magnitude, t and t2 the sine and cosine of the
  // phase before the rotation, uu and u2 those of the draw.
KELD_SIMD()
  for (int32_T b = 0; b < nbv; ++b) {
    y[b] = expShortPolynomial(y[b], scale[b]);
    const double ts = sinShortPolynomial(t[b], t2[b]);
    const double tc = cosShortPolynomial(t2[b]);
    t[b] = ts;
    t2[b] = tc;
    const double us = sinShortPolynomial(uu[b], u2[b]);
    const double uc = cosShortPolynomial(u2[b]);
    uu[b] = us;
    u2[b] = uc;
  }
KELD_SIMD()
  for (int32_T b = 0; b < nbv; ++b) {
    double c, s;
    sincosRotate(t[b], t2[b], tq[b], c, s);
    const double m = y[b];
    const double x = m * c;
    const double z = m * s;
    double cu, su;
    sincosRotate(uu[b], u2[b], uq[b], cu, su);
    // |B| is m itself (the square root of x^2 + z^2 gives it back to the last bit or so).
    const double d = fraction * m;
    const double xr = x + d * cu;
    const double zi = z + d * su;
    out[b] = xr * dRe[b] - zi * dIm[b];
    out[nbv + b] = xr * dIm[b] + zi * dRe[b];
  }
}

// Rows of a dithered table, the direction of row r at directions[r], its draw of bin b at
// u[b * uStride + r], written one after the other from out on. In batches of rows: the words
// and the draws of a batch are turned into numbers first, one value at a time, and its rows made
// from them after: a vector read of values written one at a time just before would wait until
// every one of them has reached the cache. The words and the draws are requested from memory two
// batches ahead (the draws a line of eight rows at a time).
template <int32_T Lanes>
KELD_SPL_BODY void splDitherRowsBody(const std::uint16_t *words, const int32_T *directions, int32_T count,
                                     int32_T nb, const double *u, std::ptrdiff_t uStride, double fraction,
                                     const double *dRe, const double *dIm, double *out)
{
  const int32_T nbv = (nb + Lanes - 1) & -Lanes;
  const std::size_t rowWords = 2 * static_cast<std::size_t>(nb);
  constexpr int32_T BATCH = 8;
  alignas(64) double y[BATCH][splPadded(SPL_MAX_BINS)];
  alignas(64) double t[BATCH][splPadded(SPL_MAX_BINS)];
  alignas(64) double uu[BATCH][splPadded(SPL_MAX_BINS)];
  const auto request = [&](int32_T from) {
    const int32_T to = std::min(count, from + BATCH);
    for (int32_T r = from; r < to; ++r) {
      const char *row = reinterpret_cast<const char *>(words + static_cast<std::size_t>(directions[r]) * rowWords);
      for (std::size_t at = 0; at < rowWords * sizeof(std::uint16_t); at += 64)
        __builtin_prefetch(row + at);
      __builtin_prefetch(row + rowWords * sizeof(std::uint16_t) - 1);
    }
    for (int32_T b = 0; b < nb; ++b) {
      __builtin_prefetch(u + b * uStride + from);
      __builtin_prefetch(u + b * uStride + to - 1);
    }
  };
  for (int32_T from = 0; from < count && from < 2 * BATCH; from += BATCH)
    request(from);
  for (int32_T from = 0; from < count; from += BATCH) {
    if (from + 2 * BATCH < count)
      request(from + 2 * BATCH);
    const int32_T n = std::min(BATCH, count - from);
    // The last vector's padding bins repeat the last bin (finite values, met by the drive's zero
    // padding; no level reads them), the padding draws are zero.
    for (int32_T r = 0; r < n; ++r) {
      const std::uint16_t *w = words + static_cast<std::size_t>(directions[from + r]) * rowWords;
      double *yr = y[r];
      double *tr = t[r];
KELD_SIMD()
      for (int32_T b = 0; b < nb; ++b) {
        yr[b] = static_cast<double>(w[b]) * WORD_LOG_MAGNITUDE;
        tr[b] = static_cast<double>(w[nb + b]) * (1.0 / 65536.0) - 0.5;
      }
      for (int32_T b = nb; b < nbv; ++b) {
        yr[b] = yr[nb - 1];
        tr[b] = tr[nb - 1];
      }
    }
    for (int32_T b = 0; b < nb; ++b)
      for (int32_T r = 0; r < n; ++r)
        uu[r][b] = u[b * uStride + from + r];
    for (int32_T r = 0; r < n; ++r)
      for (int32_T b = nb; b < nbv; ++b)
        uu[r][b] = 0.0;
    for (int32_T r = 0; r < n; ++r)
      splDitherRowFromNumbers<Lanes>(y[r], t[r], uu[r], nb, fraction, dRe, dIm,
                                     out + static_cast<std::size_t>(from + r) * 2 * static_cast<std::size_t>(nbv));
  }
}

// A file's band decoded for some of its directions, as splDitherRowFromNumbers decodes it: row r
// (direction directions[r]) at out + r * 3 * nbv, the magnitudes, then the cosines and the sines
// of the phases (the padding bins repeat the last bin, as there).
template <int32_T Lanes>
KELD_SPL_BODY void splDecodeRowsBody(const std::uint16_t *words, const int32_T *directions, int32_T count,
                                     int32_T nb, double *out)
{
  const int32_T nbv = (nb + Lanes - 1) & -Lanes;
  const std::size_t rowWords = 2 * static_cast<std::size_t>(nb);
  // A batch of rows side by side (nbv values each), every stage a loop over the whole batch: the
  // processor has the polynomials of many vectors under way at once. Four rows are enough for
  // that; with eight the AVX-512 version took about 6% longer a row.
  constexpr int32_T BATCH = 4;
  constexpr int32_T VALUES = BATCH * splPadded(SPL_MAX_BINS);
  alignas(64) double y[VALUES];
  alignas(64) double t[VALUES];
  alignas(64) double scale[VALUES];
  alignas(64) double t2[VALUES];
  alignas(64) double tq[VALUES];
  const auto request = [&](int32_T from) {
    const int32_T to = std::min(count, from + BATCH);
    for (int32_T r = from; r < to; ++r) {
      const char *row = reinterpret_cast<const char *>(words + static_cast<std::size_t>(directions[r]) * rowWords);
      for (std::size_t at = 0; at < rowWords * sizeof(std::uint16_t); at += 64)
        __builtin_prefetch(row + at);
      __builtin_prefetch(row + rowWords * sizeof(std::uint16_t) - 1);
    }
  };
  request(0);
  for (int32_T from = 0; from < count; from += BATCH) {
    if (from + BATCH < count)
      request(from + BATCH);
    const int32_T n = std::min(BATCH, count - from);
    for (int32_T r = 0; r < n; ++r) {
      const std::uint16_t *w = words + static_cast<std::size_t>(directions[from + r]) * rowWords;
      double *yr = y + r * nbv;
      double *tr = t + r * nbv;
KELD_SIMD()
      for (int32_T b = 0; b < nb; ++b) {
        yr[b] = static_cast<double>(w[b]) * WORD_LOG_MAGNITUDE;
        tr[b] = static_cast<double>(w[nb + b]) * (1.0 / 65536.0) - 0.5;
      }
      for (int32_T b = nb; b < nbv; ++b) {
        yr[b] = yr[nb - 1];
        tr[b] = tr[nb - 1];
      }
    }
    const int32_T values = n * nbv;
KELD_SIMD()
    for (int32_T b = 0; b < values; ++b) {
      double reduced, e;
      expReduce(y[b], reduced, e);
      y[b] = reduced;
      scale[b] = e;
      double turn, w2, q;
      sincosShortReduce(t[b], turn, w2, q);
      t[b] = turn;
      t2[b] = w2;
      tq[b] = q;
    }
KELD_SIMD()
    for (int32_T b = 0; b < values; ++b) {
      y[b] = expShortPolynomial(y[b], scale[b]);
      const double ts = sinShortPolynomial(t[b], t2[b]);
      const double tc = cosShortPolynomial(t2[b]);
      t[b] = ts;
      t2[b] = tc;
    }
    for (int32_T r = 0; r < n; ++r) {
      double *m = out + static_cast<std::size_t>(from + r) * 3 * static_cast<std::size_t>(nbv);
      double *c = m + nbv;
      double *sn = c + nbv;
      const double *yr = y + r * nbv;
      const double *ts = t + r * nbv;
      const double *tc = t2 + r * nbv;
      const double *q = tq + r * nbv;
KELD_SIMD()
      for (int32_T b = 0; b < nbv; ++b) {
        m[b] = yr[b];
        sincosRotate(ts[b], tc[b], q[b], c[b], sn[b]);
      }
    }
  }
}

// The draws of n rows (draw of bin b of row r at u[b * uStride + r]) row after row into uu (nbv
// values a row, the padding bins zero). Four bins of four rows at a time where it can: four
// vector reads of four rows each and a transposition in registers, where a value at a time
// took a read and a write for every draw.
KELD_SPL_BODY void splTransposeDraws(const double *u, std::ptrdiff_t uStride, int32_T n, int32_T nb,
                                     int32_T nbv, double *uu)
{
  typedef double Quad __attribute__((vector_size(32)));
  int32_T r = 0;
  for (; r + 4 <= n; r += 4) {
    int32_T b = 0;
    for (; b + 4 <= nb; b += 4) {
      Quad q0, q1, q2, q3;
      std::memcpy(&q0, u + b * uStride + r, sizeof q0);
      std::memcpy(&q1, u + (b + 1) * uStride + r, sizeof q1);
      std::memcpy(&q2, u + (b + 2) * uStride + r, sizeof q2);
      std::memcpy(&q3, u + (b + 3) * uStride + r, sizeof q3);
      const Quad t0 = __builtin_shufflevector(q0, q1, 0, 4, 2, 6);
      const Quad t1 = __builtin_shufflevector(q0, q1, 1, 5, 3, 7);
      const Quad t2 = __builtin_shufflevector(q2, q3, 0, 4, 2, 6);
      const Quad t3 = __builtin_shufflevector(q2, q3, 1, 5, 3, 7);
      const Quad r0 = __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
      const Quad r1 = __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
      const Quad r2 = __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
      const Quad r3 = __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
      std::memcpy(uu + r * nbv + b, &r0, sizeof r0);
      std::memcpy(uu + (r + 1) * nbv + b, &r1, sizeof r1);
      std::memcpy(uu + (r + 2) * nbv + b, &r2, sizeof r2);
      std::memcpy(uu + (r + 3) * nbv + b, &r3, sizeof r3);
    }
    for (; b < nb; ++b)
      for (int32_T k = r; k < r + 4; ++k)
        uu[k * nbv + b] = u[b * uStride + k];
  }
  for (int32_T b = 0; b < nb; ++b)
    for (int32_T k = r; k < n; ++k)
      uu[k * nbv + b] = u[b * uStride + k];
  for (int32_T k = 0; k < n; ++k)
    for (int32_T b = nb; b < nbv; ++b)
      uu[k * nbv + b] = 0.0;
}

// Rows of a dithered table from decoded rows (splDecodeRowsBody's): row r from decoded row
// rowOf[r], each value dithered with its draw and multiplied by the drive as
// splDitherRowFromNumbers does it, to the last bit. The draws as splDitherRowsBody reads them.
// Stream: copies finished rows (a whole number of the version's vectors, aligned) to the table
// past the caches: the points' sums read the table only after the rows of the whole pass (more
// than the caches hold) are made, and a write through the caches would first read in every line
// of the table that it writes. The copies are fenced once, after the last of the rows: other
// threads read the rows once the team has passed a barrier (a fence after every batch of rows made
// the processor wait for each batch's copies to reach memory before it went on with the next).
using SplStreamFunction = void (*)(const double *, double *, std::size_t);

inline void splStreamFence()
{
#if KELD_SPL_X86_VERSIONS
  _mm_sfence();
#endif
}

template <int32_T Lanes, SplStreamFunction Stream>
KELD_SPL_BODY void splDitherDecodedBody(const double *decoded, const int32_T *rowOf, int32_T count, int32_T nb,
                                        const double *u, std::ptrdiff_t uStride, double fraction,
                                        const double *dRe, const double *dIm, double *out)
{
  const int32_T nbv = (nb + Lanes - 1) & -Lanes;
  const std::size_t decodedRow = 3 * static_cast<std::size_t>(nbv);
  constexpr int32_T BATCH = 8;
  // The draws of a batch side by side, row after row (nbv values each): the reductions and the
  // polynomials run over the whole batch at once, so that the processor has the chains of many
  // vectors under way.
  alignas(64) double uu[BATCH * splPadded(SPL_MAX_BINS)];
  alignas(64) double u2[BATCH * splPadded(SPL_MAX_BINS)];
  alignas(64) double uq[BATCH * splPadded(SPL_MAX_BINS)];
  alignas(64) double rowsMade[BATCH * 2 * splPadded(SPL_MAX_BINS)];
  // Only the draws are requested from memory ahead: the decoded rows were made just before, into
  // a block that stays in the thread's cache, and requesting their lines as well took the line fill
  // buffers that the copies past the caches wait for (the rows came out a sixth slower so).
  const auto request = [&](int32_T from) {
    const int32_T to = std::min(count, from + BATCH);
    for (int32_T b = 0; b < nb; ++b) {
      __builtin_prefetch(u + b * uStride + from);
      __builtin_prefetch(u + b * uStride + to - 1);
    }
  };
  for (int32_T from = 0; from < count && from < 2 * BATCH; from += BATCH)
    request(from);
  for (int32_T from = 0; from < count; from += BATCH) {
    if (from + 2 * BATCH < count)
      request(from + 2 * BATCH);
    const int32_T n = std::min(BATCH, count - from);
    splTransposeDraws(u + from, uStride, n, nb, nbv, uu);
    const int32_T values = n * nbv;
KELD_SIMD()
    for (int32_T b = 0; b < values; ++b) {
      double w, w2, q;
      sincosShortReduce(uu[b], w, w2, q);
      uu[b] = w;
      u2[b] = w2;
      uq[b] = q;
    }
KELD_SIMD()
    for (int32_T b = 0; b < values; ++b) {
      const double us = sinShortPolynomial(uu[b], u2[b]);
      const double uc = cosShortPolynomial(u2[b]);
      uu[b] = us;
      u2[b] = uc;
    }
    for (int32_T r = 0; r < n; ++r) {
      const double *m = decoded + static_cast<std::size_t>(rowOf[from + r]) * decodedRow;
      const double *mc = m + nbv;
      const double *ms = mc + nbv;
      const double *us = uu + r * nbv;
      const double *uc = u2 + r * nbv;
      const double *q = uq + r * nbv;
      double *o = rowsMade + r * 2 * nbv;
KELD_SIMD()
      for (int32_T b = 0; b < nbv; ++b) {
        const double c = mc[b];
        const double sn = ms[b];
        const double mb = m[b];
        const double x = mb * c;
        const double z = mb * sn;
        double cu, su;
        sincosRotate(us[b], uc[b], q[b], cu, su);
        const double d = fraction * mb;
        const double xr = x + d * cu;
        const double zi = z + d * su;
        o[b] = xr * dRe[b] - zi * dIm[b];
        o[nbv + b] = xr * dIm[b] + zi * dRe[b];
      }
    }
    Stream(rowsMade, out + static_cast<std::size_t>(from) * 2 * static_cast<std::size_t>(nbv),
           static_cast<std::size_t>(n) * 2 * static_cast<std::size_t>(nbv));
  }
  splStreamFence();
}

#if KELD_SPL_X86_VERSIONS
// The copies of finished rows past the caches, a vector at a time (count values, a whole number
// of vectors, from aligned from; to as a table's rows are aligned, else copied as they are),
// unfenced (splStreamFence).
__attribute__((target("avx512f"))) void splStreamValuesAvx512(const double *from, double *to, std::size_t count)
{
  if (reinterpret_cast<std::uintptr_t>(to) % 64 != 0) {
    std::memcpy(to, from, count * sizeof(double));
    return;
  }
  for (std::size_t i = 0; i < count; i += 8)
    _mm512_stream_pd(to + i, _mm512_load_pd(from + i));
}
__attribute__((target("avx2,fma"))) void splStreamValuesAvx2(const double *from, double *to, std::size_t count)
{
  if (reinterpret_cast<std::uintptr_t>(to) % 32 != 0) {
    std::memcpy(to, from, count * sizeof(double));
    return;
  }
  for (std::size_t i = 0; i < count; i += 4)
    _mm256_stream_pd(to + i, _mm256_load_pd(from + i));
}
void splStreamValuesDefault(const double *from, double *to, std::size_t count)
{
  if (reinterpret_cast<std::uintptr_t>(to) % 16 != 0) {
    std::memcpy(to, from, count * sizeof(double));
    return;
  }
  for (std::size_t i = 0; i < count; i += 2)
    _mm_stream_pd(to + i, _mm_load_pd(from + i));
}
#else
void splStreamValuesDefault(const double *from, double *to, std::size_t count)
{
  std::memcpy(to, from, count * sizeof(double));
}
#endif

// One version: the functions compiled with the given target attribute (empty for the
// compiler's own), whose vectors hold LANES doubles.
#define KELD_SPL_ROWS_VERSION(SUFFIX, TARGET, LANES)                                         \
  TARGET void splDitherRows##SUFFIX(const std::uint16_t *words, const int32_T *directions,     \
                                    int32_T count, int32_T nb, const double *u,              \
                                    std::ptrdiff_t uStride, double fraction,                 \
                                    const double *dRe, const double *dIm, double *out)       \
  {                                                                                          \
    splDitherRowsBody<LANES>(words, directions, count, nb, u, uStride, fraction, dRe, dIm,    \
                             out);                                                           \
  }                                                                                          \
  TARGET void splDecodeRows##SUFFIX(const std::uint16_t *words, const int32_T *directions,     \
                                    int32_T count, int32_T nb, double *out)                  \
  {                                                                                          \
    splDecodeRowsBody<LANES>(words, directions, count, nb, out);                             \
  }                                                                                          \
  TARGET void splDitherDecoded##SUFFIX(const double *decoded, const int32_T *rowOf,            \
                                       int32_T count, int32_T nb, const double *u,           \
                                       std::ptrdiff_t uStride, double fraction,              \
                                       const double *dRe, const double *dIm, double *out)    \
  {                                                                                          \
    splDitherDecodedBody<LANES, splStreamValues##SUFFIX>(decoded, rowOf, count, nb, u, uStride, \
                                                         fraction, dRe, dIm, out);           \
  }
KELD_SPL_FOR_EACH_VERSION(KELD_SPL_ROWS_VERSION)
#undef KELD_SPL_ROWS_VERSION

} // namespace

#define KELD_SPL_ROWS_ENTRY(SUFFIX, TARGET, LANES) \
  {splDitherRows##SUFFIX, splDecodeRows##SUFFIX, splDitherDecoded##SUFFIX},
const SplRowsKernel SPL_ROWS_KERNELS[SPL_KERNEL_VERSION_COUNT] = {KELD_SPL_FOR_EACH_VERSION(KELD_SPL_ROWS_ENTRY)};
#undef KELD_SPL_ROWS_ENTRY
