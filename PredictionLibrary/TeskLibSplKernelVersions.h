#pragma once
// The instruction-set versions of the SPL map's per-point functions, for the kernel's sources
// only: each kernel's source (TeskLibSplKernelPoint.cpp, TeskLibSplKernelWord.cpp,
// TeskLibSplKernelTravel.cpp, TeskLibSplKernelRows.cpp) writes its functions once, as bodies
// that are always inlined, compiles them into one version per instruction set of
// KELD_SPL_FOR_EACH_VERSION and names the versions in a table of its own, in the order of that
// list; TeskLibSplKernel.cpp picks the version in use and calls through the tables. A body's
// loops take the vectors and the fused multiply-adds of the version it is inlined into.

#include "PredictionLibrary/TeskLibSplKernel.h"

#include <cstdint>

#if defined(__GNUC__) || defined(__clang__)
#define KELD_SPL_BODY inline __attribute__((always_inline))
#else
#define KELD_SPL_BODY inline
#endif

// KELD_SPL_FOR_EACH_VERSION(X) expands X(SUFFIX, TARGET, LANES) for every version this build
// holds, widest first: the suffix of the version's functions, the target attribute they are
// compiled with (empty for the compiler's own) and the doubles in one of its vectors. AVX-512F
// brings fused multiply-adds with it; AVX2 goes with FMA on every processor that has it, and
// the version asks for both.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define KELD_SPL_X86_VERSIONS 1
#define KELD_SPL_FOR_EACH_VERSION(X)              \
  X(Avx512, __attribute__((target("avx512f"))), 8) \
  X(Avx2, __attribute__((target("avx2,fma"))), 4)  \
  X(Default, , 2)
#else
#define KELD_SPL_X86_VERSIONS 0
#define KELD_SPL_FOR_EACH_VERSION(X) X(Default, , 2)
#endif

#define KELD_SPL_COUNT_VERSION(SUFFIX, TARGET, LANES) +1
constexpr int32_T SPL_KERNEL_VERSION_COUNT = 0 KELD_SPL_FOR_EACH_VERSION(KELD_SPL_COUNT_VERSION);
#undef KELD_SPL_COUNT_VERSION

namespace {

// ln(10) / 20 * 180 / 65536: natural logarithm of the linear magnitude per unit of a word.
constexpr double WORD_LOG_MAGNITUDE = 2.302585092994046 / 20.0 * 180.0 / 65536.0;

} // namespace

// One point against the sources of a chunk (TeskLibSplKernelPoint.cpp).
struct SplPointKernel {
  bool (*accumulatePoint)(const SplSlot *, int32_T, const double *, const SplBand &, double *,
                          double *);
  void (*ditherValues)(double *, double *, int32_T, const double *, int32_T, double);
};

// The map without dithering, from the file's words (TeskLibSplKernelWord.cpp).
struct SplWordKernel {
  bool (*gateDirections)(const SplGeometry &, const double *, double *, int32_T *);
  double (*wordLevel)(const SplWordSource *, const SplGeometry &, const double *,
                      const SplWordBand &, SplWordScratch);
};

// The dithered map's sums over its tables (TeskLibSplKernelTravel.cpp).
struct SplTravelKernel {
  void (*tableAccumulate)(const SplTableSource *, const SplGeometry &, const std::uint16_t *,
                          const std::uint16_t *, const double *, const SplWordBand &,
                          const SplTravelTable &, double *, double *, double *);
};

// The rows of the dithered map's tables (TeskLibSplKernelRows.cpp).
struct SplRowsKernel {
  void (*ditherRows)(const std::uint16_t *, const int32_T *, int32_T, int32_T, const double *,
                     std::ptrdiff_t, double, const double *, const double *, double *);
  void (*decodeRows)(const std::uint16_t *, const int32_T *, int32_T, int32_T, double *);
  void (*ditherDecoded)(const double *, const int32_T *, int32_T, int32_T, const double *, std::ptrdiff_t,
                        double, const double *, const double *, double *);
};

// Entry v: the functions of version v of KELD_SPL_FOR_EACH_VERSION.
extern const SplPointKernel SPL_POINT_KERNELS[SPL_KERNEL_VERSION_COUNT];
extern const SplWordKernel SPL_WORD_KERNELS[SPL_KERNEL_VERSION_COUNT];
extern const SplTravelKernel SPL_TRAVEL_KERNELS[SPL_KERNEL_VERSION_COUNT];
extern const SplRowsKernel SPL_ROWS_KERNELS[SPL_KERNEL_VERSION_COUNT];
