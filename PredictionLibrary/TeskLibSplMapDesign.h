#pragma once
// What the two ways of computing the SPL map share (TeskLibSplMap.cpp, the map without
// dithering and the preparation of the design; TeskLibSplMapDithered.cpp, the map with
// dithering): the caller's inputs, the design as the kernel reads it, and the steps that
// prepare it. For the map's own sources only.

#include "PredictionLibrary/TeskLibHugeArray.h"
#include "PredictionLibrary/TeskLibPol3D.h"
#include "PredictionLibrary/TeskLibSplKernel.h"
#include "PredictionLibrary/TeskLibTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace splmap {

// What every source needs from the caller's arrays, for both ways of computing the map.
struct MapInputs {
  const emxArray_real_T *positions;
  const emxArray_real_T *rotations;
  const emxArray_char_T *paths;
  int32_T signalType;
  const emxArray_real_T *terms[3];
  const emxArray_creal_T *processorBand;
  const emxArray_real_T *processorDelays;
  bool compensate;
  const emxArray_real_T *points;
  const double *freqs;
  int32_T N;
  int32_T M;
  int32_T nb;
  double soundSpeed;
  emxArray_real_T *levels;
  emxArray_boolean_T *limited;
  emxArray_real_T *excessLevels;
};

// What both maps need of the design: each distinct file's band as its own words (read once, in
// processing order), and per source in processing order its drive with the part of the delay
// that does not depend on the point, and its position and rotation as the kernel reads them.
struct WordDesign {
  struct File {
    Pol3DHeader header;
    HugeArray<std::uint16_t> words;
  };
  std::vector<File> files;
  std::vector<std::size_t> fileOf; // per processing position
  int32_T nbv = 0;                 // bins in whole vectors
  std::ptrdiff_t lanes = 0;        // sources in whole vectors
  std::vector<double> driveRe;     // nbv per processing position, the padding zero
  std::vector<double> driveIm;
  std::vector<double> geometry;    // 12 rows of lanes values, and one vector more (see below)
  std::vector<double> turnsPerMetre;
  std::vector<double> absorption;
  double maxAbsorption = 0.0;

  SplWordBand band() const
  {
    return SplWordBand{static_cast<int32_T>(turnsPerMetre.size()), turnsPerMetre.data(),
                       absorption.data(), maxAbsorption};
  }
  // Sources first .. first + count - 1 of the processing order. The direction pass reads whole
  // vectors of sources from the first on: past the last row that reads into the extra vector.
  SplGeometry placement(int32_T first, int32_T count) const
  {
    return SplGeometry{geometry.data() + first, lanes, count};
  }
};

// The set bits of v, inline (the processors' own instruction is not in every x86-64, and the
// compiler's fallback is a call).
inline std::uint32_t bitCount(std::uint64_t v)
{
  v = v - ((v >> 1) & 0x5555555555555555ULL);
  v = (v & 0x3333333333333333ULL) + ((v >> 2) & 0x3333333333333333ULL);
  v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<std::uint32_t>((v * 0x0101010101010101ULL) >> 56);
}

// Sizes the outputs for the map's points and sources, every value 0.
void clearOutputs(const MapInputs &in);

// The order in which the points are visited (see TeskLibSplMap.cpp).
std::vector<int32_T> spatialOrder(const double *pts, int32_T M);

// Reads each distinct file of the design once, in processing order; the status of the first
// that cannot be read, which ends the reading.
int readDesignFiles(const MapInputs &in, const std::vector<int32_T> &order, WordDesign &w);

// The band, positions and rotations of the design, with room for the drives.
void placeDesign(const MapInputs &in, const std::vector<int32_T> &order, const double *kappa,
                 bool environment, WordDesign &w);

// Every source's drive (with its limited flag and excess level): after readDesignFiles and
// placeDesign.
void driveDesign(const MapInputs &in, const std::vector<int32_T> &order, WordDesign &w);

// The map with dithering (TeskLibSplMapDithered.cpp).
int ditheredMap(const MapInputs &in, const std::vector<int32_T> &order, const double *kappa,
                bool environment, double amount);

} // namespace splmap
