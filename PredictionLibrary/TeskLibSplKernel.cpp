// The SPL map's kernel versions: which the machine runs, which is in use, and the per-point
// functions of TeskLibSplKernel.h, each a call to the version in use of its kernel's table
// (TeskLibSplKernelVersions.h).
#include "PredictionLibrary/TeskLibSplKernelVersions.h"

#include <atomic>
#include <cstdint>
#include <cstring>

namespace {

struct SplKernelVersion {
  const char *name;
  bool (*runs)();
  int32_T lanes; // doubles in one of the version's vectors
};

bool splKernelAlwaysRuns() { return true; }

#if KELD_SPL_X86_VERSIONS
bool splKernelAvx512Runs()
{
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f");
}

bool splKernelAvx2Runs()
{
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

// Widest first, in the order of KELD_SPL_FOR_EACH_VERSION: the first that the machine runs is
// the one in use from the start.
const SplKernelVersion SPL_KERNEL_VERSIONS[] = {
    {"avx512f", splKernelAvx512Runs, 8},
    {"avx2", splKernelAvx2Runs, 4},
    {"default", splKernelAlwaysRuns, 2},
};
#else
const SplKernelVersion SPL_KERNEL_VERSIONS[] = {
    {"default", splKernelAlwaysRuns, 2},
};
#endif

static_assert(sizeof SPL_KERNEL_VERSIONS / sizeof SPL_KERNEL_VERSIONS[0] == SPL_KERNEL_VERSION_COUNT,
              "one entry for every version of KELD_SPL_FOR_EACH_VERSION");

int32_T splWidestKernelVersion()
{
  for (int32_T v = 0; v < SPL_KERNEL_VERSION_COUNT; ++v)
    if (SPL_KERNEL_VERSIONS[v].runs())
      return v;
  return SPL_KERNEL_VERSION_COUNT - 1;
}

// The version in use; -1 until the first call picks the widest.
std::atomic<int32_T> splKernelVersionInUseIndex{-1};

// The index of the version in use.
int32_T splKernelIndex()
{
  int32_T v = splKernelVersionInUseIndex.load(std::memory_order_relaxed);
  if (v < 0) {
    v = splWidestKernelVersion();
    splKernelVersionInUseIndex.store(v, std::memory_order_relaxed);
  }
  return v;
}

const SplKernelVersion &splKernel() { return SPL_KERNEL_VERSIONS[splKernelIndex()]; }

} // namespace

int32_T splKernelVersionCount() { return SPL_KERNEL_VERSION_COUNT; }

const char *splKernelVersionName(int32_T version)
{
  return version >= 0 && version < SPL_KERNEL_VERSION_COUNT ? SPL_KERNEL_VERSIONS[version].name
                                                            : nullptr;
}

bool splKernelVersionRuns(int32_T version)
{
  return version >= 0 && version < SPL_KERNEL_VERSION_COUNT && SPL_KERNEL_VERSIONS[version].runs();
}

const char *splKernelVersionInUse() { return splKernel().name; }

int32_T splKernelPadded(int32_T nBins)
{
  const int32_T lanes = splKernel().lanes;
  return (nBins + lanes - 1) / lanes * lanes;
}

bool splUseKernelVersion(const char *name)
{
  if (!name)
    return false;
  for (int32_T v = 0; v < SPL_KERNEL_VERSION_COUNT; ++v) {
    if (std::strcmp(SPL_KERNEL_VERSIONS[v].name, name) == 0) {
      if (!SPL_KERNEL_VERSIONS[v].runs())
        return false;
      splKernelVersionInUseIndex.store(v, std::memory_order_relaxed);
      return true;
    }
  }
  return false;
}

bool splAccumulatePoint(const SplSlot *slots, int32_T nSlots, const double p[3],
                        const SplBand &band, double *pRe, double *pIm)
{
  return SPL_POINT_KERNELS[splKernelIndex()].accumulatePoint(slots, nSlots, p, band, pRe, pIm);
}

void splDitherValues(double *re, double *im, int32_T stride, const double *u, int32_T n,
                     double fraction)
{
  SPL_POINT_KERNELS[splKernelIndex()].ditherValues(re, im, stride, u, n, fraction);
}

bool splGateDirections(const SplGeometry &geometry, const double p[3], double *distance,
                       int32_T *direction)
{
  return SPL_WORD_KERNELS[splKernelIndex()].gateDirections(geometry, p, distance, direction);
}

double splWordLevel(const SplWordSource *sources, const SplGeometry &geometry, const double p[3],
                    const SplWordBand &band, SplWordScratch scratch)
{
  return SPL_WORD_KERNELS[splKernelIndex()].wordLevel(sources, geometry, p, band, scratch);
}

void splTableAccumulate(const SplTableSource *sources, const SplGeometry &geometry,
                        const std::uint16_t *rows, const std::uint16_t *nextRows, const double p[3],
                        const SplWordBand &band, const SplTravelTable &travel, double *distance,
                        double *pRe, double *pIm)
{
  SPL_TRAVEL_KERNELS[splKernelIndex()].tableAccumulate(sources, geometry, rows, nextRows, p, band, travel,
                                                       distance, pRe, pIm);
}

void splDitherRows(const std::uint16_t *words, const int32_T *directions, int32_T count, int32_T nBins,
                   const double *u, std::ptrdiff_t uStride, double fraction, const double *driveRe,
                   const double *driveIm, double *out)
{
  SPL_ROWS_KERNELS[splKernelIndex()].ditherRows(words, directions, count, nBins, u, uStride, fraction, driveRe,
                                                driveIm, out);
}

void splDecodeRows(const std::uint16_t *words, const int32_T *directions, int32_T count, int32_T nBins, double *out)
{
  SPL_ROWS_KERNELS[splKernelIndex()].decodeRows(words, directions, count, nBins, out);
}

void splDitherDecodedRows(const double *decoded, const int32_T *rowOf, int32_T count, int32_T nBins,
                          const double *u, std::ptrdiff_t uStride, double fraction, const double *driveRe,
                          const double *driveIm, double *out)
{
  SPL_ROWS_KERNELS[splKernelIndex()].ditherDecoded(decoded, rowOf, count, nBins, u, uStride, fraction, driveRe,
                                                   driveIm, out);
}
