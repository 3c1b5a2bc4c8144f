#include "PredictionLibrary/TeskLibSplMap.h"

#include "PredictionLibrary/TeskLibAir.h"
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibHugeArray.h"
#include "PredictionLibrary/TeskLibNonFinite.h"
#include "PredictionLibrary/TeskLibPol3D.h"
#include "PredictionLibrary/TeskLibRandom.h"
#include "PredictionLibrary/TeskLibScalar.h"
#include "PredictionLibrary/TeskLibSplKernel.h"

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

void clearOutputs(const MapInputs &in)
{
  sizeColumn(in.levels, in.M);
  sizeColumn(in.limited, in.N);
  sizeColumn(in.excessLevels, in.N);
}

// The set bits of v, inline (the processors' own instruction is not in every x86-64, and the
// compiler's fallback is a call).
inline std::uint32_t bitCount(std::uint64_t v)
{
  v = v - ((v >> 1) & 0x5555555555555555ULL);
  v = (v & 0x3333333333333333ULL) + ((v >> 2) & 0x3333333333333333ULL);
  v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<std::uint32_t>((v * 0x0101010101010101ULL) >> 56);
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

// The most bytes that the dithered tables of one pass may hold (a pass holds at least one
// source), and the sources of the first pass: the tables of each pass are made while the
// points sum the one before, so the first is kept short and the passes grow from there.
constexpr std::size_t kDitherTableBudget = std::size_t(16) << 20;
constexpr int32_T kDitherFirstPass = 2;

// The map with dithering. The draws keep their order (source by source in processing order,
// bin by bin, direction by direction: N x nb x 65160 of them), and each source's dithering
// applies to its file's band as the file holds it. Only the entries that the points read are
// kept: a first pass finds the points that get a level and, for each of them, the direction
// in which it sees every source; then, pass by pass over consecutive sources, the draws of
// those sources are taken (the ones for directions nobody reads only advance the generator),
// the entries read are decoded, dithered and multiplied by the drive into a table per source,
// and every point adds the pass's sources to its sums, the travel of each from the band's tables
// over the distance (SplTravelTables). The draws of the next pass are taken
// while the points sum the current one, in shares (as many as keep the draws from holding the
// team up) whose threads each jump a copy of the generator to the start of their share, and its
// tables are made by all threads after that (drawn in one share, a source's rows as soon as its
// draws are taken). A point's sums are the same sequence of additions for every chunk size and
// thread count, so neither changes a level.
int ditheredMap(const MapInputs &in, const std::vector<int32_T> &order, const double *kappa,
                bool environment, double amount)
{
  const int32_T N = in.N;
  const int32_T M = in.M;
  const int32_T nb = in.nb;
  WordDesign w;
  placeDesign(in, order, kappa, environment, w);
  const int32_T nbv = w.nbv;
  const std::ptrdiff_t lanes = w.lanes;
  const SplWordBand band = w.band();
  const double *pts = in.points->data;
  const std::vector<int32_T> visit = spatialOrder(pts, M);
  // The points in visiting order, x, y and z side by side: every pass reads them in that order.
  std::vector<double> visited(3 * static_cast<std::size_t>(M));
  for (int32_T j = 0; j < M; ++j) {
    const int32_T m = visit[static_cast<std::size_t>(j)];
    for (int c = 0; c < 3; ++c)
      visited[3 * static_cast<std::size_t>(j) + static_cast<std::size_t>(c)] =
          pts[m + static_cast<std::ptrdiff_t>(M) * c];
  }
  const auto pointAt = [&visited](int32_T j, double p[3]) {
    for (int c = 0; c < 3; ++c)
      p[c] = visited[3 * static_cast<std::size_t>(j) + static_cast<std::size_t>(c)];
  };

  // The points that get a level (in visiting order), the direction of every source at each of
  // them (a direction index fits 16 bits), and which directions of each source are read: a bit
  // per direction, marked by each thread in its own copy (a few hundred kB that stay in its
  // cache) and merged afterwards. rows is written for every point that gets a level (the
  // others are never read) by the threads, which touch a fresh block first.
  constexpr int32_T kDirectionWords = (POL3D_DIRECTIONS + 63) / 64;
  std::vector<unsigned char> valid(static_cast<std::size_t>(M), 0);
  HugeArray<std::uint16_t> rows(static_cast<std::size_t>(M) * static_cast<std::size_t>(N));
  std::vector<std::uint64_t> readBits(static_cast<std::size_t>(N) * kDirectionWords, 0);
  // Per source the directions read, ascending; the row of a direction is its place there: the
  // directions read before it, counted from the bits and a count per 64 of them (about 10 kB a
  // source, where a row number per direction would take 130 kB).
  std::vector<std::vector<int32_T>> directions(static_cast<std::size_t>(N));
  std::vector<std::uint16_t> readBefore(readBits.size(), 0);
  // Rows of the tables and the sums of a point in whole vectors of the kernel version in use.
  const int32_T nbk = splKernelPadded(nb);
  // The sums of every point (in visiting order): nbk real parts, then nbk imaginary parts,
  // zeroed by the threads (zeroing 18 MB, 20,000 points of 49 bins, and the first touch of a
  // fresh block on one thread would hold the team up for many milliseconds).
  const std::size_t sumStride = 2 * static_cast<std::size_t>(nbk);
  HugeArray<double> sums(static_cast<std::size_t>(M) * sumStride);
  // The largest distance from a source to a point that gets a level (each thread's own, merged
  // under the mutex): the reach of the tables of the travel, made once the directions are found.
  double farthest = 0.0;
  std::mutex farthestMutex;
  std::unique_ptr<SplTravelTables> travelTables;

  // Passes: consecutive sources of the processing order, each up to twice its predecessor and
  // within the table budget (planned once the directions are known); the first of the sources
  // drawn while the files were read, if any.
  const std::size_t rowBytes = 2 * static_cast<std::size_t>(nbv) * sizeof(double);
  std::vector<std::pair<int32_T, int32_T>> passes; // first source, count
  // The sources of a pass from source s on: at most most of them, within the budget.
  const auto passLength = [&](int32_T s, int32_T most) {
    int32_T count = 0;
    std::size_t bytes = 0;
    while (s + count < N && count < most) {
      const std::size_t more = directions[static_cast<std::size_t>(s + count)].size() * rowBytes;
      if (count > 0 && bytes + more > kDitherTableBudget)
        break;
      bytes += more;
      ++count;
    }
    return count;
  };
  const auto planPasses = [&](int32_T drawnFirst) {
    int32_T s = 0;
    int32_T most = kDitherFirstPass;
    if (drawnFirst > 0) {
      passes.emplace_back(0, drawnFirst);
      s = drawnFirst;
      most = std::min(N, 2 * drawnFirst);
    }
    for (; s < N; most = std::min(N, 2 * most)) {
      const int32_T count = passLength(s, most);
      passes.emplace_back(s, count);
      s += count;
    }
  };

  // The tables of one pass, one per source, and the draws they are made from (for source q,
  // bin b and the k-th direction read, draws[q][b * D + k]).
  struct PassTables {
    // Source q of the pass has rows drawAt[q] on: its draws from draws[drawAt[q] * nb], its
    // table from values[drawAt[q] * rowValues] (every entry written by its row).
    double *draws = nullptr;
    HugeArray<double> values;
    std::vector<std::size_t> drawAt;
    std::vector<SplTableSource> sources;
  };
  const double fraction = amount / 100.0;
  const std::size_t rowWords = 2 * static_cast<std::size_t>(nb);
  const std::size_t rowValues = 2 * static_cast<std::size_t>(nbk);
  // Both tables serve every pass in turn. They are made here, on the caller's thread, before the
  // passes are known (made on another thread, the allocator would serve them from that thread's
  // own arena, where they would stay after the map), for the most rows a pass can have: within
  // the budget, or a single source, which reads at most one direction a point. A pass fills its
  // tables from the start: only the pages of the largest pass are ever touched.
  const std::size_t budgetRows = kDitherTableBudget / rowBytes;
  const std::size_t sourceRows = static_cast<std::size_t>(std::min<std::int64_t>(M, POL3D_DIRECTIONS));
  const std::size_t mostRows = std::max(budgetRows, sourceRows);
  // The draws of a pass are all made into its rows before the next pass draws: one buffer of
  // draws serves both tables.
  HugeArray<double> passDraws(mostRows * static_cast<std::size_t>(nb));
  PassTables tables[2];
  for (PassTables &t : tables) {
    t.draws = passDraws.data();
    t.values = HugeArray<double>(mostRows * rowValues);
  }
  // Where each source's draws go in its pass's buffer, set before any draw is taken (the shares
  // of a pass write their draws from several threads), and its table (with its file's reference
  // distance: after the files are read).
  const auto layDraws = [&](const std::pair<int32_T, int32_T> &pass, PassTables &t) {
    const int32_T count = pass.second;
    t.drawAt.resize(static_cast<std::size_t>(count));
    std::size_t at = 0;
    for (int32_T q = 0; q < count; ++q) {
      t.drawAt[static_cast<std::size_t>(q)] = at;
      at += directions[static_cast<std::size_t>(pass.first + q)].size();
    }
  };
  const auto layTables = [&](const std::pair<int32_T, int32_T> &pass, PassTables &t) {
    const int32_T count = pass.second;
    t.sources.resize(static_cast<std::size_t>(count));
    for (int32_T q = 0; q < count; ++q) {
      const WordDesign::File &f = w.files[w.fileOf[static_cast<std::size_t>(pass.first + q)]];
      t.sources[static_cast<std::size_t>(q)] =
          SplTableSource{t.values.data() + t.drawAt[static_cast<std::size_t>(q)] * rowValues, f.header.distance};
    }
  };
  const auto layPass = [&](const std::pair<int32_T, int32_T> &pass, PassTables &t) {
    layDraws(pass, t);
    layTables(pass, t);
  };
  // Stretch e of a pass: the 65160 draws of source e / nb of the pass, bin e % nb, of which the
  // directions that the points read are kept; from stream, or from the library's generator when
  // stream is null.
  const auto drawStretch = [&](const std::pair<int32_T, int32_T> &pass, PassTables &t, std::int64_t e,
                               RandStream *stream) {
    const int32_T q = static_cast<int32_T>(e / nb);
    const int32_T b = static_cast<int32_T>(e % nb);
    const std::vector<int32_T> &dirs = directions[static_cast<std::size_t>(pass.first + q)];
    const std::size_t D = dirs.size();
    double *u = t.draws + t.drawAt[static_cast<std::size_t>(q)] * static_cast<std::size_t>(nb)
                + static_cast<std::size_t>(b) * D;
    if (stream)
      randstream_select(stream, POL3D_DIRECTIONS, dirs.data(), static_cast<int32_T>(D), u);
    else
      b_randSelect(POL3D_DIRECTIONS, dirs.data(), static_cast<int32_T>(D), u);
  };
  // None of this needs the files: while one thread reads them (nothing else needs it before the
  // drives), the others find the directions, one step after the other, each step's items handed
  // out by a counter to whichever thread comes (the reader too, once it is done), a step
  // starting when the one before is complete. Otherwise (see readBeside) the files are read first. The gate is
  // complete when every chunk has been taken and no thread is still at it (a thread counts
  // itself in before it takes a chunk and out after merging its marks).
  constexpr int32_T kPointChunk = 64;
  const int32_T pointChunks = (M + kPointChunk - 1) / kPointChunk;
  std::atomic<int32_T> nextGate{0}, gateActive{0};
  std::atomic<int32_T> nextSource{0}, sourcesDone{0};
  std::atomic<int32_T> nextRenumber{0};
  // The passes are planned by the first thread to come after the directions are found; while the
  // files are still being read, it draws the sources of the first pass one after the other from
  // a copy of the generator (which the library's takes over only when every file has been read),
  // as many as the budget allows, until the files are read: the first pass is the sources drawn.
  std::atomic<bool> planTaken{false};
  bool drawnAhead = false;
  // With two threads the reading beside the directions pays; with more, the files' own parallel
  // reading (its regions would run on one thread inside this one) is worth more, and they are
  // read first, as a thread alone reads them. Once they are read, nothing is drawn ahead: the
  // first pass's draws are shared over the team.
  const bool readBeside = omp_get_max_threads() == 2;
  std::atomic<bool> filesRead{!readBeside};
  // An allocation that fails in the reading inside the team is raised again after it, to the
  // caller, as a reading outside it raises it.
  std::exception_ptr readFailure;
  std::exception_ptr tableFailure;
  RandStream ahead;
  // A waiting thread yields, then sleeps 50 us at a time, until done() holds.
  const auto waitUntil = [](const auto &done) {
    for (int spins = 0; !done(); ++spins) {
      if (spins < 64)
        std::this_thread::yield();
      else
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  };
  int status = readBeside ? SPLMAP_OK : readDesignFiles(in, order, w);
  if (status != SPLMAP_OK) {
    clearOutputs(in);
    return status;
  }
  {
    const SplGeometry all = w.placement(0, N);
#pragma omp parallel
    {
      const bool reader = readBeside && omp_get_thread_num() == 0;
      if (reader) {
        try {
          status = readDesignFiles(in, order, w);
        } catch (...) {
          readFailure = std::current_exception();
          status = SPLMAP_BAD_INPUT;
        }
        filesRead.store(true, std::memory_order_release);
      }
      gateActive.fetch_add(1);
      if (nextGate.load() < pointChunks) {
        std::vector<double> distance(static_cast<std::size_t>(lanes));
        std::vector<int32_T> direction(distance.size());
        std::vector<std::uint64_t> marks(readBits.size(), 0);
        double reach = 0.0;
        for (int32_T c; (c = nextGate.fetch_add(1)) < pointChunks;) {
          const int32_T end = std::min(M, (c + 1) * kPointChunk);
          for (int32_T j = c * kPointChunk; j < end; ++j) {
            double p[3];
            pointAt(j, p);
            if (!splGateDirections(all, p, distance.data(), direction.data()))
              continue;
            valid[static_cast<std::size_t>(j)] = 1;
            for (int32_T s = 0; s < N; ++s)
              reach = std::max(reach, distance[static_cast<std::size_t>(s)]);
            std::uint16_t *at = rows.data() + static_cast<std::size_t>(j) * N;
            for (int32_T s = 0; s < N; ++s) {
              const int32_T i = direction[static_cast<std::size_t>(s)];
              at[s] = static_cast<std::uint16_t>(i);
              marks[static_cast<std::size_t>(s) * kDirectionWords + static_cast<std::size_t>(i >> 6)] |=
                  std::uint64_t(1) << (i & 63);
            }
          }
        }
        for (std::size_t k = 0; k < marks.size(); ++k)
          if (marks[k] != 0)
            __atomic_fetch_or(&readBits[k], marks[k], __ATOMIC_RELAXED);
        {
          const std::lock_guard<std::mutex> lock(farthestMutex);
          farthest = std::max(farthest, reach);
        }
      }
      gateActive.fetch_sub(1);
      // Each source's directions read.
      waitUntil([&] { return nextGate.load() >= pointChunks && gateActive.load() == 0; });
      for (int32_T s; (s = nextSource.fetch_add(1, std::memory_order_relaxed)) < N;) {
        const std::uint64_t *bits = readBits.data() + static_cast<std::size_t>(s) * kDirectionWords;
        std::uint16_t *before = readBefore.data() + static_cast<std::size_t>(s) * kDirectionWords;
        std::vector<int32_T> &d = directions[static_cast<std::size_t>(s)];
        std::uint32_t count = 0;
        for (int32_T k = 0; k < kDirectionWords; ++k) {
          before[k] = static_cast<std::uint16_t>(count);
          for (std::uint64_t b = bits[k]; b != 0; b &= b - 1)
            d.push_back(64 * k + __builtin_ctzll(b));
          count += bitCount(bits[k]);
        }
        sourcesDone.fetch_add(1, std::memory_order_release);
      }
      waitUntil([&] { return sourcesDone.load(std::memory_order_acquire) >= N; });
      if (!planTaken.exchange(true, std::memory_order_relaxed)) {
        int32_T drawn = 0;
        if (!reader && !filesRead.load(std::memory_order_acquire) && N > 0) {
          const std::pair<int32_T, int32_T> longest(0, passLength(0, N));
          layDraws(longest, tables[0]);
          randstream_copy(&ahead);
          while (drawn < longest.second && !filesRead.load(std::memory_order_acquire)) {
            for (std::int64_t e = static_cast<std::int64_t>(drawn) * nb; e < static_cast<std::int64_t>(drawn + 1) * nb; ++e)
              drawStretch(longest, tables[0], e, &ahead);
            ++drawn;
          }
        }
        planPasses(drawn);
        drawnAhead = drawn > 0;
      }
      // On the caller's thread (as the pass tables are: a worker's allocations come from an arena
      // of its own and stay), once the files are read and the directions found: the tables of the
      // travel and the drives, beside the other threads' work.
      if (omp_get_thread_num() == 0 && status == SPLMAP_OK && !readFailure) {
        // An exception may not leave the team: a failed allocation here is raised again
        // after it, as one of the reading is.
        try {
          travelTables = std::make_unique<SplTravelTables>(band, farthest);
          driveDesign(in, order, w);
        } catch (...) {
          tableFailure = std::current_exception();
        }
      }
      // Every point's directions as rows, and its sums zeroed.
      for (int32_T c; (c = nextRenumber.fetch_add(1, std::memory_order_relaxed)) < pointChunks;) {
        const int32_T end = std::min(M, (c + 1) * kPointChunk);
        for (int32_T j = c * kPointChunk; j < end; ++j) {
          std::memset(sums.data() + static_cast<std::size_t>(j) * sumStride, 0, sumStride * sizeof(double));
          if (!valid[static_cast<std::size_t>(j)])
            continue;
          std::uint16_t *at = rows.data() + static_cast<std::size_t>(j) * N;
          for (int32_T s = 0; s < N; ++s) {
            const std::size_t k = static_cast<std::size_t>(s) * kDirectionWords + (at[s] >> 6);
            const std::uint64_t below = readBits[k] & ((std::uint64_t(1) << (at[s] & 63)) - 1);
            at[s] = static_cast<std::uint16_t>(readBefore[k] + bitCount(below));
          }
        }
      }
    }
  }
  if (readFailure)
    std::rethrow_exception(readFailure);
  if (tableFailure)
    std::rethrow_exception(tableFailure);
  if (status != SPLMAP_OK) {
    clearOutputs(in);
    return status;
  }

  // The draws of a pass in shares of consecutive stretches, one thread to a share: each share
  // starts from a copy of the generator jumped by two words a draw to its first stretch. A pair
  // of words that makes no draw (one in 2^52) is skipped by the sequence: every later share
  // would then have started two words early, so the pass is drawn again on one thread.
  struct DrawShares {
    int count = 1;
    RandStream start; // the generator at the pass's first draw
    RandStream end;   // the last share's copy after its draws
    std::vector<unsigned char> skipped;
    // Drawn in one share: the sources of the pass whose draws are all taken (set under the
    // mutex, waited for on the condition), and the next chunk of rows to be made (the rows of a
    // source are made as soon as its draws are taken).
    std::atomic<int32_T> drawn{0};
    std::atomic<std::int64_t> nextChunk{0};
    std::mutex drawnMutex;
    std::condition_variable drawnMore;
  };
  // Before the team starts: the generator stands at the pass's first draw.
  const auto startShares = [&](DrawShares &sh, int count) {
    sh.count = count;
    sh.drawn.store(0, std::memory_order_relaxed);
    sh.nextChunk.store(0, std::memory_order_relaxed);
    sh.skipped.assign(static_cast<std::size_t>(count), 0);
    if (count > 1)
      randstream_copy(&sh.start);
  };
  // Called by every thread of the team.
  const auto drawShares = [&](const std::pair<int32_T, int32_T> &pass, PassTables &t, DrawShares &sh) {
    const std::int64_t stretches = static_cast<std::int64_t>(pass.second) * nb;
#pragma omp for schedule(static, 1) nowait
    for (int share = 0; share < sh.count; ++share) {
      const std::int64_t from = stretches * share / sh.count;
      const std::int64_t to = stretches * (share + 1) / sh.count;
      if (sh.count == 1) {
        for (std::int64_t e = from; e < to; ++e) {
          drawStretch(pass, t, e, nullptr);
          if ((e + 1) % nb == 0) {
            {
              const std::lock_guard<std::mutex> lock(sh.drawnMutex);
              sh.drawn.store(static_cast<int32_T>((e + 1) / nb), std::memory_order_release);
            }
            sh.drawnMore.notify_all();
          }
        }
        continue;
      }
      RandStream stream = sh.start;
      randstream_jump(&stream, 2 * static_cast<std::int64_t>(POL3D_DIRECTIONS) * from);
      for (std::int64_t e = from; e < to; ++e)
        drawStretch(pass, t, e, &stream);
      sh.skipped[static_cast<std::size_t>(share)] = stream.skipped ? 1 : 0;
      if (share == sh.count - 1)
        sh.end = stream;
    }
  };
  // On one thread, after every share: the generator goes on from the last share's end.
  const auto finishShares = [&](const std::pair<int32_T, int32_T> &pass, PassTables &t, DrawShares &sh) {
    if (sh.count == 1)
      return;
    bool early = false;
    for (int share = 0; share + 1 < sh.count; ++share)
      early = early || sh.skipped[static_cast<std::size_t>(share)] != 0;
    if (!early) {
      randstream_adopt(&sh.end);
      return;
    }
    randstream_adopt(&sh.start);
    const std::int64_t stretches = static_cast<std::int64_t>(pass.second) * nb;
    for (std::int64_t e = 0; e < stretches; ++e)
      drawStretch(pass, t, e, nullptr);
  };
  // The first pass's draws are shared over the whole team (nothing else can run beside them).
  // A later pass's draws run beside the sums of the pass before, in as many shares as keep them
  // from holding the team up: the draws' share of the work of a pass times the team, from rough
  // costs per generator word, per term of a sum and per entry of a table (a jump costs about as
  // much as 4 million words, so one share is best until the draws are a good part of the work).
  const int team = omp_get_max_threads();
  std::size_t validPoints = 0;
  for (int32_T j = 0; j < M; ++j)
    validPoints += valid[static_cast<std::size_t>(j)];
  const auto sharesBeside = [&](const std::pair<int32_T, int32_T> &pass) {
    constexpr double kWordCost = 0.22, kSumTermCost = 2.0, kTableEntryCost = 5.0; // ns, one thread
    std::size_t rowsOfPass = 0;
    for (int32_T q = 0; q < pass.second; ++q)
      rowsOfPass += directions[static_cast<std::size_t>(pass.first + q)].size();
    const double draws = kWordCost * 2.0 * POL3D_DIRECTIONS * nb * pass.second;
    const double rest = (kSumTermCost * static_cast<double>(validPoints) * pass.second
                         + kTableEntryCost * static_cast<double>(rowsOfPass)) * nb;
    const double wanted = std::ceil(draws * team / (draws + rest));
    return wanted < 1.0 ? 1 : (wanted > team ? team : static_cast<int>(wanted));
  };
  // Row k of source q of the pass; the rows are independent of each other.
  const auto makeRow = [&](const std::pair<int32_T, int32_T> &pass, PassTables &t, int32_T q,
                           std::size_t k) {
    const int32_T j = pass.first + q;
    const std::vector<int32_T> &dirs = directions[static_cast<std::size_t>(j)];
    const WordDesign::File &f = w.files[w.fileOf[static_cast<std::size_t>(j)]];
    const double *u = t.draws + t.drawAt[static_cast<std::size_t>(q)] * static_cast<std::size_t>(nb);
    const std::size_t D = dirs.size();
    // A row reads a draw of every bin, nb lines apart, and its direction's words: both are
    // requested from memory some rows ahead (the draws a line of eight rows at a time).
    constexpr std::size_t kRowsAhead = 16;
    if (k + kRowsAhead < D) {
      const char *ahead = reinterpret_cast<const char *>(
          f.words.data() + static_cast<std::size_t>(dirs[k + kRowsAhead]) * rowWords);
      for (std::size_t at = 0; at < rowWords * sizeof(std::uint16_t); at += 64)
        __builtin_prefetch(ahead + at);
      __builtin_prefetch(ahead + rowWords * sizeof(std::uint16_t) - 1);
      if ((k + kRowsAhead) % 8 == 0)
        for (int32_T b = 0; b < nb; ++b)
          __builtin_prefetch(u + static_cast<std::size_t>(b) * D + k + kRowsAhead);
    }
    splDitherRow(f.words.data() + static_cast<std::size_t>(dirs[k]) * rowWords, nb, u + k,
                 static_cast<std::ptrdiff_t>(D),
                 fraction, w.driveRe.data() + static_cast<std::size_t>(j) * nbv,
                 w.driveIm.data() + static_cast<std::size_t>(j) * nbv,
                 t.values.data() + (t.drawAt[static_cast<std::size_t>(q)] + k) * rowValues);
  };
  // Every row of a pass, shared out over the threads of the team that calls it.
  constexpr std::int64_t kRowChunk = 256;
  const auto makeRows = [&](const std::pair<int32_T, int32_T> &pass, PassTables &t) {
    for (int32_T q = 0; q < pass.second; ++q) {
      const std::int64_t D = static_cast<std::int64_t>(directions[static_cast<std::size_t>(pass.first + q)].size());
#pragma omp for schedule(dynamic, kRowChunk) nowait
      for (std::int64_t k = 0; k < D; ++k)
        makeRow(pass, t, q, static_cast<std::size_t>(k));
    }
  };
  // The same for a pass drawn in one share, while it is being drawn: each thread that comes to
  // it takes chunks of rows in order and waits for a source's draws before making its rows,
  // instead of waiting at a barrier for the whole pass to be drawn.
  const auto makeRowsAsDrawn = [&](const std::pair<int32_T, int32_T> &pass, PassTables &t, DrawShares &sh) {
    for (;;) {
      std::int64_t c = sh.nextChunk.fetch_add(1, std::memory_order_relaxed);
      int32_T q = 0;
      std::int64_t D = 0;
      for (; q < pass.second; ++q) {
        D = static_cast<std::int64_t>(directions[static_cast<std::size_t>(pass.first + q)].size());
        const std::int64_t chunks = (D + kRowChunk - 1) / kRowChunk;
        if (c < chunks)
          break;
        c -= chunks;
      }
      if (q == pass.second)
        return;
      // A source's draws take about a millisecond: a thread that has to wait for them sleeps
      // (a machine with more threads than processors would otherwise spend the drawing
      // thread's time on waiting ones).
      if (sh.drawn.load(std::memory_order_acquire) <= q) {
        std::unique_lock<std::mutex> lock(sh.drawnMutex);
        sh.drawnMore.wait(lock, [&] { return sh.drawn.load(std::memory_order_acquire) > q; });
      }
      const std::int64_t end = std::min(D, (c + 1) * kRowChunk);
      for (std::int64_t k = c * kRowChunk; k < end; ++k)
        makeRow(pass, t, q, static_cast<std::size_t>(k));
    }
  };

  const SplTravelTable &travel = travelTables->table();

  DrawShares shares;
  if (drawnAhead) {
    randstream_adopt(&ahead);
    layTables(passes.front(), tables[0]);
#pragma omp parallel
    makeRows(passes.front(), tables[0]);
  } else if (!passes.empty()) {
    layPass(passes.front(), tables[0]);
    startShares(shares, team);
#pragma omp parallel
    {
      drawShares(passes.front(), tables[0], shares);
#pragma omp barrier
#pragma omp single
      finishShares(passes.front(), tables[0], shares);
      makeRows(passes.front(), tables[0]);
    }
  }
  for (std::size_t g = 0; g < passes.size(); ++g) {
    const PassTables &current = tables[g % 2];
    PassTables &following = tables[(g + 1) % 2];
    const int32_T first = passes[g].first;
    const SplGeometry placement = w.placement(first, passes[g].second);
    const SplTableSource *sourceData = current.sources.data();
    const bool more = g + 1 < passes.size();
    if (more) {
      layPass(passes[g + 1], following);
      startShares(shares, sharesBeside(passes[g + 1]));
    }
#pragma omp parallel
    {
      // The next pass's draws beside the sums of this pass; then its rows on all threads.
      if (more)
        drawShares(passes[g + 1], following, shares);
      std::vector<double> distance(static_cast<std::size_t>(lanes));
#pragma omp for schedule(dynamic, 64) nowait
      for (int32_T j = 0; j < M; ++j) {
        if (!valid[static_cast<std::size_t>(j)])
          continue;
        double p[3];
        pointAt(j, p);
        double *sRe = sums.data() + static_cast<std::size_t>(j) * sumStride;
        const std::uint16_t *next = j + 1 < M && valid[static_cast<std::size_t>(j) + 1]
                                        ? rows.data() + static_cast<std::size_t>(j + 1) * N + first
                                        : nullptr;
        splTableAccumulate(sourceData, placement, rows.data() + static_cast<std::size_t>(j) * N + first,
                           next, p, band, travel, distance.data(), sRe, sRe + nbk);
      }
      // Drawn in shares, the pass may have to be drawn again before its rows are made (the
      // same branch for every thread: the count is set before the team starts).
      if (more && shares.count > 1) {
#pragma omp barrier
#pragma omp single
        finishShares(passes[g + 1], following, shares);
        makeRows(passes[g + 1], following);
      } else if (more) {
        makeRowsAsDrawn(passes[g + 1], following, shares);
      }
    }
  }

  double *out = in.levels->data;
#pragma omp parallel for schedule(static)
  for (int32_T j = 0; j < M; ++j) {
    const double *sRe = sums.data() + static_cast<std::size_t>(j) * sumStride;
    out[visit[static_cast<std::size_t>(j)]] =
        valid[static_cast<std::size_t>(j)] ? splBandLevel(sRe, sRe + nbk, nb) : 0.0;
  }
  return SPLMAP_OK;
}

} // namespace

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
  sizeColumn(levels, M);
  sizeColumn(limited, N);
  sizeColumn(excessLevels, N);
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
                   [paths](int32_T a, int32_T b) { return pathLess(paths, a, b); });

  const MapInputs in{positions, rotations, paths, inputSignalType,
                     {levelTerm1, levelTerm2, levelTerm3}, processorBand, processorDelays,
                     compensateGainAtMaxEq != 0, points, bandFreqs, N, M, nb, soundSpeed,
                     levels, limited, excessLevels};
  if (!ditheringOn && N > 0)
    return wordMap(in, order, kappa.data(), environmentOn != 0);

  // The chunk size changes no level (each source dithers its own file's data, and every point
  // sums its sources in processing order): the dithered map plans its passes itself.
  (void)chunkSize;
  return ditheredMap(in, order, kappa.data(), environmentOn != 0, ditheringAmount);
}
