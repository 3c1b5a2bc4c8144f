// The SPL map's kernel for one point against the sources of one chunk (with dithering): the
// point's pressures source by source, and the dithering of balloon values; one version per
// instruction set (TeskLibSplKernelVersions.h).
#include "PredictionLibrary/TeskLibSplKernelVersions.h"

#include "PredictionLibrary/TeskLibSimd.h"
#include "PredictionLibrary/TeskLibSplKernelMath.h"

#include <cmath>
#include <cstdint>

namespace {

KELD_SPL_BODY
bool splAccumulatePointBody(const SplSlot *slots, int32_T nSlots, const double p[3],
                            const SplBand &band, double *pRe, double *pIm)
{
  // Distance gate first: the point counts only if every source is farther than 1 m.
  for (int32_T s = 0; s < nSlots; ++s) {
    const double dx = p[0] - slots[s].position[0];
    const double dy = p[1] - slots[s].position[1];
    const double dz = p[2] - slots[s].position[2];
    const double r = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(r > 1.0))
      return false;
  }
  const int32_T nb = band.nBins;
  const double *freqs = band.freqs;
  const double *absorption = band.absorption;
  for (int32_T s = 0; s < nSlots; ++s) {
    const SplSlot &src = slots[s];
    const double d[3] = {p[0] - src.position[0], p[1] - src.position[1], p[2] - src.position[2]};
    const double r = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const int32_T i = splDirectionIndex(src.rows, d, r);
    if (i < 0)
      return false;
    const double total = src.delay + (r - src.distance) / band.soundSpeed;
    const double scale = src.distance / r;
    const double *bRe = src.balloonRe + static_cast<std::ptrdiff_t>(i) * nb;
    const double *bIm = src.balloonIm + static_cast<std::ptrdiff_t>(i) * nb;
    const double *aRe = src.driveRe;
    const double *aIm = src.driveIm;
    if (band.environment && !(r * band.maxAbsorption <= 708.0)) {
      // Kilometres away at high frequencies: the standard exponential takes the range.
      for (int32_T b = 0; b < nb; ++b) {
        double c, sn;
        sincosTurns(freqs[b] * total, c, sn);
        const double amp = scale * std::exp(-absorption[b] * r);
        const double vr = bRe[b] * aRe[b] - bIm[b] * aIm[b];
        const double vi = bRe[b] * aIm[b] + bIm[b] * aRe[b];
        pRe[b] += amp * (vr * c + vi * sn);
        pIm[b] += amp * (vi * c - vr * sn);
      }
    } else if (band.environment) {
KELD_SIMD()
      for (int32_T b = 0; b < nb; ++b) {
        double c, sn;
        sincosTurns(freqs[b] * total, c, sn);
        const double amp = scale * expInRange(-absorption[b] * r);
        const double vr = bRe[b] * aRe[b] - bIm[b] * aIm[b];
        const double vi = bRe[b] * aIm[b] + bIm[b] * aRe[b];
        pRe[b] += amp * (vr * c + vi * sn);
        pIm[b] += amp * (vi * c - vr * sn);
      }
    } else {
KELD_SIMD()
      for (int32_T b = 0; b < nb; ++b) {
        double c, sn;
        sincosTurns(freqs[b] * total, c, sn);
        const double vr = bRe[b] * aRe[b] - bIm[b] * aIm[b];
        const double vi = bRe[b] * aIm[b] + bIm[b] * aRe[b];
        pRe[b] += scale * (vr * c + vi * sn);
        pIm[b] += scale * (vi * c - vr * sn);
      }
    }
  }
  return true;
}

KELD_SPL_BODY
void splDitherValuesBody(double *re, double *im, int32_T stride, const double *u, int32_T n,
                         double fraction)
{
KELD_SIMD()
  for (int32_T i = 0; i < n; ++i) {
    double c, s;
    sincosTurns(u[i], c, s);
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(i) * stride;
    const double x = re[at];
    const double y = im[at];
    const double m = fraction * std::sqrt(x * x + y * y);
    re[at] = x + m * c;
    im[at] = y + m * s;
  }
}

// One version: the functions compiled with the given target attribute (empty for the
// compiler's own).
#define KELD_SPL_POINT_VERSION(SUFFIX, TARGET, LANES)                                        \
  TARGET bool splAccumulatePoint##SUFFIX(const SplSlot *slots, int32_T nSlots,               \
                                         const double p[3], const SplBand &band, double *pRe, \
                                         double *pIm)                                        \
  {                                                                                          \
    return splAccumulatePointBody(slots, nSlots, p, band, pRe, pIm);                         \
  }                                                                                          \
  TARGET void splDitherValues##SUFFIX(double *re, double *im, int32_T stride, const double *u, \
                                      int32_T n, double fraction)                            \
  {                                                                                          \
    splDitherValuesBody(re, im, stride, u, n, fraction);                                     \
  }
KELD_SPL_FOR_EACH_VERSION(KELD_SPL_POINT_VERSION)
#undef KELD_SPL_POINT_VERSION

} // namespace

#define KELD_SPL_POINT_ENTRY(SUFFIX, TARGET, LANES) {splAccumulatePoint##SUFFIX, splDitherValues##SUFFIX},
const SplPointKernel SPL_POINT_KERNELS[SPL_KERNEL_VERSION_COUNT] = {KELD_SPL_FOR_EACH_VERSION(KELD_SPL_POINT_ENTRY)};
#undef KELD_SPL_POINT_ENTRY
