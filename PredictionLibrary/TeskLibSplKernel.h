#pragma once
// The per-point work of the SPL map: one listening point against the sources of one chunk.
// Kept apart so that its bin loop can be compiled for the widest vector unit the machine
// offers; every clone performs the same operations per bin, so results do not depend on it.

#include "PredictionLibrary/TeskLibTypes.h"

// One source of a chunk, ready for the per-point pass (all read-only during the pass).
struct SplSlot {
  const double *balloonRe; // direction-major: element (direction i, bin b) at i * nBins + b
  const double *balloonIm;
  const double *driveRe;   // processor value times the linear drive level, per bin
  const double *driveIm;
  double position[3];
  double rows[9];          // rows 0, 1, 2 of the source's rotation, row-major
  double delay;            // processor delay plus the file's delay, s
  double distance;         // reference distance of the file, m
};

struct SplBand {
  int32_T nBins;
  const double *freqs;       // Hz
  const double *absorption;  // natural-log absorption per metre: alpha * ln(10) / 20
  double maxAbsorption;      // largest of them
  bool environment;
  double soundSpeed;
};

// Adds the chunk's pressures at point p to (pRe, pIm), source by source in slot order.
// Returns false, adding nothing, when a source of the chunk is within 1 m of the point
// (or the geometry gives no direction).
bool splAccumulatePoint(const SplSlot *slots, int32_T nSlots, const double p[3],
                        const SplBand &band, double *pRe, double *pIm);

// Direction index 181 * azimuth + polar of a world offset d (length r) in the source's frame;
// -1 when the offset gives no direction.
int32_T splDirectionIndex(const double rows[9], const double d[3], double r);

// Dithering of n balloon values at re[i * stride], im[i * stride]: each gains
// fraction * |value| * e^(j 2 pi u[i]).
void splDitherValues(double *re, double *im, int32_T stride, const double *u, int32_T n,
                     double fraction);

// Vectorisable e^(-j 2 pi t) and e^y, exposed for their tests.
void splPhasor(double turns, double *cosOut, double *sinOut);
double splExp(double y);
