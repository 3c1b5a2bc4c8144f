#include "PredictionLibrary/TeskLibSplMap.h"

#include "PredictionLibrary/TeskLibAir.h"
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibHugeArray.h"
#include "PredictionLibrary/TeskLibNonFinite.h"
#include "PredictionLibrary/TeskLibPol3D.h"
#include "PredictionLibrary/TeskLibRandom.h"
#include "PredictionLibrary/TeskLibScalar.h"
#include "PredictionLibrary/TeskLibSplKernel.h"
#include "PredictionLibrary/TeskLibSplMapDesign.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <chrono>
#include <thread>
#include <vector>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include <omp.h>


namespace splmap {
namespace {

// Source k's path row, as a copy: the readers edit the row they are given.
std::vector<char_T> pathRow(const emxArray_char_T *paths, int32_T k)
{
  const int32_T n = paths->size[0];
  const int32_T len = paths->dimensionCount > 1 ? paths->size[1] : 1;
  std::vector<char_T> row(static_cast<std::size_t>(len > 0 ? len : 1), '\0');
  for (int32_T c = 0; c < len; ++c)
    row[static_cast<std::size_t>(c)] = paths->data[k + static_cast<std::ptrdiff_t>(n) * c];
  row.resize(static_cast<std::size_t>(len > 0 ? len : 0));
  return row;
}

bool samePath(const emxArray_char_T *paths, int32_T a, int32_T b)
{
  const int32_T n = paths->size[0];
  const int32_T len = paths->dimensionCount > 1 ? paths->size[1] : 1;
  for (int32_T c = 0; c < len; ++c)
    if (paths->data[a + static_cast<std::ptrdiff_t>(n) * c]
        != paths->data[b + static_cast<std::ptrdiff_t>(n) * c])
      return false;
  return true;
}

// Row order of the path matrix: characters as signed bytes, first difference decides.
bool pathLess(const emxArray_char_T *paths, int32_T a, int32_T b)
{
  const int32_T n = paths->size[0];
  const int32_T len = paths->dimensionCount > 1 ? paths->size[1] : 1;
  for (int32_T c = 0; c < len; ++c) {
    const signed char x = static_cast<signed char>(paths->data[a + static_cast<std::ptrdiff_t>(n) * c]);
    const signed char y = static_cast<signed char>(paths->data[b + static_cast<std::ptrdiff_t>(n) * c]);
    if (x != y)
      return x < y;
  }
  return false;
}

void sizeColumn(emxArray_real_T *a, int32_T n)
{
  const int32_T old = emxNumel(a->size, a->dimensionCount);
  a->size[0] = n;
  for (int32_T i = 1; i < a->dimensionCount; ++i)
    a->size[i] = 1;
  emxEnsureCapacity_real_T(a, old);
  for (int32_T k = 0; k < n; ++k)
    a->data[k] = 0.0;
}

void sizeColumn(emxArray_boolean_T *a, int32_T n)
{
  const int32_T old = emxNumel(a->size, a->dimensionCount);
  a->size[0] = n;
  for (int32_T i = 1; i < a->dimensionCount; ++i)
    a->size[i] = 1;
  emxEnsureCapacity_boolean_T(a, old);
  for (int32_T k = 0; k < n; ++k)
    a->data[k] = 0;
}

// Drive of source k: its processor band times the linear drive level after the gain limit of
// its file; sets the source's limited flag and excess level.
void sourceDrive(const MapInputs &in, int32_T k, const double gainLimits[3], double *dRe, double *dIm)
{
  const int32_T N = in.N;
  const int32_T nb = in.nb;
  double G = in.terms[0]->data[k] + in.terms[1]->data[k] + in.terms[2]->data[k];
  for (int32_T b = 0; b < nb; ++b) {
    const creal_T h = in.processorBand->data[k + static_cast<std::ptrdiff_t>(N) * b];
    dRe[b] = h.re;
    dIm[b] = h.im;
  }
  if (in.signalType >= 0 && in.signalType <= 2) {
    const double lambda = gainLimits[in.signalType];
    if (in.compensate) {
      double largest = 0.0;
      bool any = false;
      for (int32_T b = 0; b < nb; ++b) {
        if (rtIsNaN(dRe[b]) || rtIsNaN(dIm[b]))
          continue;
        const double m = rt_hypotd_snf(dRe[b], dIm[b]);
        if (!any || m > largest) {
          largest = m;
          any = true;
        }
      }
      G += 20.0 * std::log10(largest);
    }
    if (G > lambda) {
      in.limited->data[k] = 1;
      in.excessLevels->data[k] = G - lambda;
      G = lambda;
    } else {
      in.excessLevels->data[k] = G - lambda;
    }
  }
  const double g = rt_powd_snf(10.0, G / 20.0);
  for (int32_T b = 0; b < nb; ++b) {
    const double hr = dRe[b];
    const double hi = dIm[b];
    dRe[b] = hr * g;
    dIm[b] = hi * g;
  }
}

void sourceGeometry(const MapInputs &in, int32_T k, double position[3], double rows[9])
{
  const int32_T N = in.N;
  for (int c = 0; c < 3; ++c)
    position[c] = in.positions->data[k + static_cast<std::ptrdiff_t>(N) * c];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      rows[3 * r + c] =
          in.rotations->data[k + static_cast<std::ptrdiff_t>(N) * r + static_cast<std::ptrdiff_t>(3 * N) * c];
}

// Spreads the low 10 bits of v so that two zero bits follow each.
std::uint32_t spreadBits(std::uint32_t v)
{
  v &= 0x3FFU;
  v = (v | (v << 16)) & 0x030000FFU;
  v = (v | (v << 8)) & 0x0300F00FU;
  v = (v | (v << 4)) & 0x030C30C3U;
  v = (v | (v << 2)) & 0x09249249U;
  return v;
}

} // namespace

void clearOutputs(const MapInputs &in)
{
  sizeColumn(in.levels, in.M);
  sizeColumn(in.limited, in.N);
  sizeColumn(in.excessLevels, in.N);
}

// The points (columns x, y, z of M rows) in Morton order on a 1024-cell lattice over their
// bounding box, equal cells in the given order: consecutive points then read the same or
// neighbouring directivity rows of every source, from the caches rather than from memory.
// A coordinate that is not finite takes the last cell of its axis.
std::vector<int32_T> spatialOrder(const double *pts, int32_T M)
{
  double lo[3] = {0.0, 0.0, 0.0};
  double hi[3] = {0.0, 0.0, 0.0};
  bool any = false;
  for (int32_T m = 0; m < M; ++m) {
    const double p[3] = {pts[m], pts[m + static_cast<std::ptrdiff_t>(M)],
                         pts[m + 2 * static_cast<std::ptrdiff_t>(M)]};
    if (!(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2])))
      continue;
    for (int c = 0; c < 3; ++c) {
      lo[c] = any ? std::min(lo[c], p[c]) : p[c];
      hi[c] = any ? std::max(hi[c], p[c]) : p[c];
    }
    any = true;
  }
  double extent = 0.0;
  for (int c = 0; c < 3; ++c)
    extent = std::max(extent, hi[c] - lo[c]);
  // One cell size for all three axes, so that a cell is a cube.
  const double perMetre = extent > 0.0 && std::isfinite(extent) ? 1023.0 / extent : 0.0;
  std::vector<std::uint64_t> keys(static_cast<std::size_t>(M));
  for (int32_T m = 0; m < M; ++m) {
    std::uint64_t code = 0;
    for (int c = 0; c < 3; ++c) {
      const double x = (pts[m + static_cast<std::ptrdiff_t>(M) * c] - lo[c]) * perMetre;
      // Not a number (or past the box) takes the last cell.
      const std::uint32_t q = x >= 0.0 && x <= 1023.0 ? static_cast<std::uint32_t>(x) : 1023U;
      code |= static_cast<std::uint64_t>(spreadBits(q)) << c;
    }
    keys[static_cast<std::size_t>(m)] = code << 32 | static_cast<std::uint32_t>(m);
  }
  std::sort(keys.begin(), keys.end());
  std::vector<int32_T> order(static_cast<std::size_t>(M));
  for (int32_T m = 0; m < M; ++m)
    order[static_cast<std::size_t>(m)] = static_cast<int32_T>(keys[static_cast<std::size_t>(m)] & 0xFFFFFFFFU);
  return order;
}

// Reads each distinct file of the design once, in processing order; the status of the first
// that cannot be read, which ends the reading.
int readDesignFiles(const MapInputs &in, const std::vector<int32_T> &order, WordDesign &w)
{
  const int32_T N = in.N;
  const int32_T nb = in.nb;
  const std::size_t rowWords = 2 * static_cast<std::size_t>(nb);
  w.fileOf.assign(static_cast<std::size_t>(N), 0);
  for (int32_T j = 0; j < N; ++j) {
    const int32_T k = order[static_cast<std::size_t>(j)];
    if (j > 0 && samePath(in.paths, k, order[static_cast<std::size_t>(j - 1)])) {
      w.fileOf[static_cast<std::size_t>(j)] = w.fileOf[static_cast<std::size_t>(j - 1)];
      continue;
    }
    std::vector<char_T> row = pathRow(in.paths, k);
    const int32_T size[2] = {1, static_cast<int32_T>(row.size())};
    if (row.empty())
      row.push_back('\0');
    WordDesign::File f;
    f.words = HugeArray<std::uint16_t>(static_cast<std::size_t>(POL3D_DIRECTIONS) * rowWords);
    const int status = readPol3DBandWords(row.data(), size, in.freqs, nb, &f.header, f.words.data());
    if (status != POL3D_OK)
      return status;
    w.files.push_back(std::move(f));
    w.fileOf[static_cast<std::size_t>(j)] = w.files.size() - 1;
  }
  return SPLMAP_OK;
}

// What the design needs besides its files: the band, and positions and rotations as a structure
// of arrays in whole vectors of sources, as the kernel reads them (the drives' room is made,
// driveDesign fills it).
void placeDesign(const MapInputs &in, const std::vector<int32_T> &order, const double *kappa,
                 bool environment, WordDesign &w)
{
  const int32_T N = in.N;
  const int32_T nb = in.nb;
  const int32_T nbv = splPadded(nb);
  const std::ptrdiff_t lanes = splPadded(N);
  w.nbv = nbv;
  w.lanes = lanes;
  w.driveRe.assign(static_cast<std::size_t>(N) * nbv, 0.0);
  w.driveIm.assign(w.driveRe.size(), 0.0);
  w.geometry.assign(12 * static_cast<std::size_t>(lanes) + SPL_LANES, 0.0);
  w.turnsPerMetre.assign(static_cast<std::size_t>(nb), 0.0);
  w.absorption.assign(static_cast<std::size_t>(nb), 0.0);
  for (int32_T b = 0; b < nb; ++b) {
    w.turnsPerMetre[static_cast<std::size_t>(b)] = in.freqs[b] / in.soundSpeed;
    if (environment) {
      w.absorption[static_cast<std::size_t>(b)] = kappa[b];
      w.maxAbsorption = kappa[b] > w.maxAbsorption ? kappa[b] : w.maxAbsorption;
    }
  }
  for (int32_T j = 0; j < N; ++j) {
    const int32_T k = order[static_cast<std::size_t>(j)];
    double position[3];
    double rows[9];
    sourceGeometry(in, k, position, rows);
    for (int c = 0; c < 3; ++c)
      w.geometry[static_cast<std::size_t>(c * lanes + j)] = position[c];
    for (int c = 0; c < 9; ++c)
      w.geometry[static_cast<std::size_t>((3 + c) * lanes + j)] = rows[c];
  }
}

// Every source's drive (with its limited flag and excess level), from its file's gain limits and
// delay: after readDesignFiles and placeDesign.
void driveDesign(const MapInputs &in, const std::vector<int32_T> &order, WordDesign &w)
{
  const int32_T N = in.N;
  const int32_T nb = in.nb;
  const int32_T nbv = w.nbv;
  for (int32_T j = 0; j < N; ++j) {
    const int32_T k = order[static_cast<std::size_t>(j)];
    const WordDesign::File &f = w.files[w.fileOf[static_cast<std::size_t>(j)]];
    double *dRe = w.driveRe.data() + static_cast<std::size_t>(j) * nbv;
    double *dIm = w.driveIm.data() + static_cast<std::size_t>(j) * nbv;
    sourceDrive(in, k, f.header.gainLimits, dRe, dIm);
    // The part of the delay that does not depend on the point, e^(-j 2 pi f (tau + Dly - D / c)),
    // goes into the drive; the kernel adds the travel time r / c.
    const double fixedDelay = in.processorDelays->data[k] + f.header.delay - f.header.distance / in.soundSpeed;
    for (int32_T b = 0; b < nb; ++b) {
      double c, sn;
      splPhasor(in.freqs[b] * fixedDelay, &c, &sn);
      const double hr = dRe[b];
      const double hi = dIm[b];
      dRe[b] = hr * c + hi * sn;
      dIm[b] = hi * c - hr * sn;
    }
  }
}

namespace {

// Reads the files and sets every source's drive (with its limited flag and excess level).
// A file that cannot be read clears the outputs and gives its status.
int prepareWordDesign(const MapInputs &in, const std::vector<int32_T> &order, const double *kappa,
                      bool environment, WordDesign &w)
{
  const int status = readDesignFiles(in, order, w);
  if (status != SPLMAP_OK) {
    clearOutputs(in);
    return status;
  }
  placeDesign(in, order, kappa, environment, w);
  driveDesign(in, order, w);
  return SPLMAP_OK;
}

// The map without dithering. Every source of a file reads the same data, kept as the file's
// words (a quarter of the decoded size), and every point sums all sources in processing order
// in one pass and turns the sum into its level at once. The sum of a point is the same
// sequence of additions for every chunk size and thread count.
int wordMap(const MapInputs &in, const std::vector<int32_T> &order, const double *kappa,
            bool environment)
{
  const int32_T N = in.N;
  WordDesign w;
  const int status = prepareWordDesign(in, order, kappa, environment, w);
  if (status != SPLMAP_OK)
    return status;
  std::vector<SplWordSource> sources(static_cast<std::size_t>(N));
  for (int32_T j = 0; j < N; ++j) {
    const WordDesign::File &f = w.files[w.fileOf[static_cast<std::size_t>(j)]];
    SplWordSource &src = sources[static_cast<std::size_t>(j)];
    src.words = f.words.data();
    src.driveRe = w.driveRe.data() + static_cast<std::size_t>(j) * w.nbv;
    src.driveIm = w.driveIm.data() + static_cast<std::size_t>(j) * w.nbv;
    src.distance = f.header.distance;
  }

  const SplWordBand band = w.band();
  const SplGeometry placement = w.placement(0, N);
  const std::ptrdiff_t lanes = w.lanes;
  const SplWordSource *sourceData = sources.data();
  const double *pts = in.points->data;
  double *out = in.levels->data;
  const int32_T M = in.M;
  // Points in an order that keeps neighbours together, handed out in runs of 64 to whichever
  // thread is free (on a busy machine one thread may get far less time than another); the
  // levels are put back in the caller's order afterwards. Every point is computed alone, so
  // neither the order nor the hand-out changes a value.
  const std::vector<int32_T> visit = spatialOrder(pts, M);
  std::vector<double> visited(static_cast<std::size_t>(M));
#pragma omp parallel
  {
    std::vector<double> distance(static_cast<std::size_t>(lanes));
    std::vector<int32_T> direction(distance.size());
    const SplWordScratch scratch{distance.data(), direction.data()};
#pragma omp for schedule(dynamic, 64)
    for (int32_T j = 0; j < M; ++j) {
      const int32_T m = visit[static_cast<std::size_t>(j)];
      const double p[3] = {pts[m], pts[m + static_cast<std::ptrdiff_t>(M)],
                           pts[m + 2 * static_cast<std::ptrdiff_t>(M)]};
      visited[static_cast<std::size_t>(j)] = splWordLevel(sourceData, placement, p, band, scratch);
    }
  }
  for (int32_T j = 0; j < M; ++j)
    out[visit[static_cast<std::size_t>(j)]] = visited[static_cast<std::size_t>(j)];
  return SPLMAP_OK;
}

} // namespace
} // namespace splmap

const char *splMapStatusText(int status)
{
  if (status == SPLMAP_OK)
    return "The SPL map was computed.";
  if (status == SPLMAP_BAD_INPUT)
    return "The SPL map inputs do not agree (sources, band or listening points).";
  return pol3DStatusText(status);
}

int getSplMapPrediction(const emxArray_real_T *positions, const emxArray_real_T *rotations,
                        const emxArray_char_T *paths, int32_T inputSignalType,
                        const emxArray_real_T *levelTerm1, const emxArray_real_T *levelTerm2,
                        const emxArray_real_T *levelTerm3, const emxArray_creal_T *processorBand,
                        const emxArray_real_T *processorDelays, unsigned char compensateGainAtMaxEq,
                        const emxArray_real_T *points, const double bandFreqs[],
                        const int32_T *bandFreqCount, double temperature, double humidity,
                        double pressure, unsigned char environmentOn, unsigned char ditheringOn,
                        double ditheringAmount, double chunkSize, emxArray_real_T *levels,
                        emxArray_boolean_T *limited, emxArray_real_T *excessLevels)
{
  const int32_T N = positions->size[0];
  const int32_T M = points->size[0];
  const double soundSpeed = getSoundSpeed(temperature, humidity, pressure);
  splmap::sizeColumn(levels, M);
  splmap::sizeColumn(limited, N);
  splmap::sizeColumn(excessLevels, N);
  if (M == 0)
    return SPLMAP_OK;

  const int32_T nb = N > 0 ? emxNumel(processorBand->size, processorBand->dimensionCount) / N : 0;
  if (N > 0 && (nb < 1 || nb > SPL_MAX_BINS || nb != *bandFreqCount
                || emxNumel(processorBand->size, processorBand->dimensionCount) != N * nb
                || paths->size[0] != N || rotations->size[0] != N || levelTerm1->size[0] != N
                || levelTerm2->size[0] != N || levelTerm3->size[0] != N
                || processorDelays->size[0] != N))
    return SPLMAP_BAD_INPUT;

  std::vector<double> alphaDb(static_cast<std::size_t>(nb > 0 ? nb : 1), 0.0);
  int32_T alphaCount = 0;
  c_getAirAtenuationCoeff(bandFreqs, &nb, temperature, humidity, pressure, alphaDb.data(),
                          &alphaCount);
  // 10^(-alpha r / 20) as e^(-kappa r).
  std::vector<double> kappa(alphaDb.size());
  for (std::size_t b = 0; b < kappa.size(); ++b)
    kappa[b] = alphaDb[b] * 2.302585092994046 / 20.0;

  // Processing order: ascending path rows, equal paths in their given order.
  std::vector<int32_T> order(static_cast<std::size_t>(N));
  for (int32_T k = 0; k < N; ++k)
    order[static_cast<std::size_t>(k)] = k;
  std::stable_sort(order.begin(), order.end(),
                   [paths](int32_T a, int32_T b) { return splmap::pathLess(paths, a, b); });

  const splmap::MapInputs in{positions, rotations, paths, inputSignalType,
                     {levelTerm1, levelTerm2, levelTerm3}, processorBand, processorDelays,
                     compensateGainAtMaxEq != 0, points, bandFreqs, N, M, nb, soundSpeed,
                     levels, limited, excessLevels};
  if (!ditheringOn && N > 0)
    return splmap::wordMap(in, order, kappa.data(), environmentOn != 0);

  // The chunk size changes no level (each source dithers its own file's data, and every point
  // sums its sources in processing order): the dithered map plans its passes itself.
  (void)chunkSize;
  return splmap::ditheredMap(in, order, kappa.data(), environmentOn != 0, ditheringAmount);
}
