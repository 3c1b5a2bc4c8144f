#include "PredictionLibrary/TeskLibSplMap.h"

#include "PredictionLibrary/TeskLibAir.h"
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibNonFinite.h"
#include "PredictionLibrary/TeskLibPol3D.h"
#include "PredictionLibrary/TeskLibRandom.h"
#include "PredictionLibrary/TeskLibScalar.h"
#include "PredictionLibrary/TeskLibSplKernel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>

namespace {

// Storage of balloon data (decoded halves or the file's words). Large blocks ask for huge
// pages: a map run touches hundreds of megabytes once, and small-page faults would cost more
// than reading the files.
template <typename T>
class HugeArray
{
public:
  HugeArray() = default;
  explicit HugeArray(std::size_t n) { allocate(n); }
  HugeArray(const HugeArray &o)
  {
    allocate(o.n_);
    if (n_)
      std::memcpy(p_, o.p_, n_ * sizeof(T));
  }
  HugeArray(HugeArray &&o) noexcept : p_(o.p_), n_(o.n_)
  {
    o.p_ = nullptr;
    o.n_ = 0;
  }
  HugeArray &operator=(const HugeArray &) = delete;
  HugeArray &operator=(HugeArray &&o) noexcept
  {
    std::swap(p_, o.p_);
    std::swap(n_, o.n_);
    return *this;
  }
  ~HugeArray() { std::free(p_); }
  T *data() { return p_; }
  const T *data() const { return p_; }
  T &operator[](std::size_t i) { return p_[i]; }

private:
  void allocate(std::size_t n)
  {
    constexpr std::size_t huge = std::size_t(2) << 20;
    const std::size_t bytes = ((n * sizeof(T) + huge - 1) / huge) * huge;
    p_ = static_cast<T *>(std::aligned_alloc(huge, bytes > 0 ? bytes : huge));
    if (!p_)
      throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(p_, bytes, MADV_HUGEPAGE);
#endif
    n_ = n;
  }
  T *p_ = nullptr;
  std::size_t n_ = 0;
};

using BalloonArray = HugeArray<double>;

// A directivity record: header values and the band's balloon, direction-major.
struct Record {
  double delay = 0.0;
  double distance = 0.0;
  double gainLimits[3] = {0.0, 0.0, 0.0};
  BalloonArray re;
  BalloonArray im;
};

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

int readRecord(const emxArray_char_T *paths, int32_T k, const double *freqs, int32_T nb,
               std::shared_ptr<Record> &out)
{
  std::vector<char_T> row = pathRow(paths, k);
  const int32_T size[2] = {1, static_cast<int32_T>(row.size())};
  if (row.empty())
    row.push_back('\0');
  const std::size_t total = static_cast<std::size_t>(POL3D_DIRECTIONS) * static_cast<std::size_t>(nb);
  BalloonArray re(total);
  BalloonArray im(total);
  Pol3DHeader h;
  const int status = readPol3DBandSplit(row.data(), size, freqs, nb, &h, re.data(), im.data());
  if (status != POL3D_OK)
    return status;
  auto record = std::make_shared<Record>();
  record->delay = h.delay;
  record->distance = h.distance;
  for (int i = 0; i < 3; ++i)
    record->gainLimits[i] = h.gainLimits[i];
  record->re = std::move(re);
  record->im = std::move(im);
  out = record;
  return POL3D_OK;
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

// The draws are taken in the generator's order on this thread; the perturbation they
// select is applied in parallel, so the result does not depend on the thread count.
// The draws are taken in the generator's order on this thread (bin by bin, direction by
// direction); the perturbation they select is applied in one parallel pass per source, so
// the result does not depend on the thread count.
void dither(Record &rec, int32_T nb, double amount, std::vector<double> &draws)
{
  const double fraction = amount / 100.0;
  draws.resize(static_cast<std::size_t>(POL3D_DIRECTIONS) * static_cast<std::size_t>(nb));
  double *re = rec.re.data();
  double *im = rec.im.data();
  double *u = draws.data();
  for (std::size_t k = 0; k < draws.size(); ++k)
    u[k] = b_rand();
  constexpr int32_T piece = 2048;
  constexpr int32_T pieces = (POL3D_DIRECTIONS + piece - 1) / piece;
#pragma omp parallel for schedule(static)
  for (int32_T j = 0; j < pieces * nb; ++j) {
    const int32_T b = j / pieces;
    const int32_T i0 = (j % pieces) * piece;
    const int32_T n = i0 + piece <= POL3D_DIRECTIONS ? piece : POL3D_DIRECTIONS - i0;
    const std::size_t at = static_cast<std::size_t>(i0) * static_cast<std::size_t>(nb) + b;
    splDitherValues(re + at, im + at, nb, u + static_cast<std::size_t>(b) * POL3D_DIRECTIONS + i0,
                    n, fraction);
  }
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

// The map without dithering. The chunks only bound the memory of the per-source balloon
// copies that dithering needs; here every source of a file reads the same data, kept as the
// file's words (a quarter of the decoded size), so each distinct file is read once, in
// processing order, and every point sums all sources in that order in one pass and turns the
// sum into its level at once. The sum of a point is the same sequence of additions for every
// chunk size and thread count.
int wordMap(const MapInputs &in, const std::vector<int32_T> &order, const double *kappa,
            bool environment)
{
  const int32_T N = in.N;
  const int32_T nb = in.nb;
  const std::size_t rowWords = 2 * static_cast<std::size_t>(nb);
  struct File {
    Pol3DHeader header;
    HugeArray<std::uint16_t> words;
  };
  std::vector<File> files;
  std::vector<std::size_t> fileOf(static_cast<std::size_t>(N));
  for (int32_T j = 0; j < N; ++j) {
    const int32_T k = order[static_cast<std::size_t>(j)];
    if (j > 0 && samePath(in.paths, k, order[static_cast<std::size_t>(j - 1)])) {
      fileOf[static_cast<std::size_t>(j)] = fileOf[static_cast<std::size_t>(j - 1)];
      continue;
    }
    std::vector<char_T> row = pathRow(in.paths, k);
    const int32_T size[2] = {1, static_cast<int32_T>(row.size())};
    if (row.empty())
      row.push_back('\0');
    File f;
    f.words = HugeArray<std::uint16_t>(static_cast<std::size_t>(POL3D_DIRECTIONS) * rowWords);
    const int status = readPol3DBandWords(row.data(), size, in.freqs, nb, &f.header, f.words.data());
    if (status != POL3D_OK) {
      clearOutputs(in);
      return status;
    }
    files.push_back(std::move(f));
    fileOf[static_cast<std::size_t>(j)] = files.size() - 1;
  }

  // Drives in whole vectors of bins (the padding stays zero), positions and rotations as a
  // structure of arrays in whole vectors of sources, as the kernel reads them.
  const int32_T nbv = splPadded(nb);
  const std::ptrdiff_t lanes = splPadded(N);
  std::vector<double> driveRe(static_cast<std::size_t>(N) * nbv, 0.0);
  std::vector<double> driveIm(driveRe.size(), 0.0);
  std::vector<double> geometry(12 * static_cast<std::size_t>(lanes), 0.0);
  std::vector<SplWordSource> sources(static_cast<std::size_t>(N));
  std::vector<double> turnsPerMetre(static_cast<std::size_t>(nb));
  std::vector<double> absorption(static_cast<std::size_t>(nb), 0.0);
  double maxAbsorption = 0.0;
  for (int32_T b = 0; b < nb; ++b) {
    turnsPerMetre[static_cast<std::size_t>(b)] = in.freqs[b] / in.soundSpeed;
    if (environment) {
      absorption[static_cast<std::size_t>(b)] = kappa[b];
      maxAbsorption = kappa[b] > maxAbsorption ? kappa[b] : maxAbsorption;
    }
  }
  for (int32_T j = 0; j < N; ++j) {
    const int32_T k = order[static_cast<std::size_t>(j)];
    const File &f = files[fileOf[static_cast<std::size_t>(j)]];
    double *dRe = driveRe.data() + static_cast<std::size_t>(j) * nbv;
    double *dIm = driveIm.data() + static_cast<std::size_t>(j) * nbv;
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
    SplWordSource &src = sources[static_cast<std::size_t>(j)];
    src.words = f.words.data();
    src.driveRe = dRe;
    src.driveIm = dIm;
    src.distance = f.header.distance;
    double position[3];
    double rows[9];
    sourceGeometry(in, k, position, rows);
    for (int c = 0; c < 3; ++c)
      geometry[static_cast<std::size_t>(c * lanes + j)] = position[c];
    for (int c = 0; c < 9; ++c)
      geometry[static_cast<std::size_t>((3 + c) * lanes + j)] = rows[c];
  }

  const SplWordBand band{nb, turnsPerMetre.data(), absorption.data(), maxAbsorption};
  const SplGeometry placement{geometry.data(), lanes, N};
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
  // From here on dithering is on, or there is no source and so no chunk to process.

  // P and the valid flags, one row of nb per point.
  std::vector<double> pRe(static_cast<std::size_t>(M) * (nb > 0 ? nb : 1), 0.0);
  std::vector<double> pIm(pRe.size(), 0.0);
  std::vector<unsigned char> valid(static_cast<std::size_t>(M), 1);

  // A chunk size below 1 (or not a number) would process no source at all and turn every
  // level into -infinity: it is taken as 1.
  int32_T K = 1;
  if (chunkSize >= 1.0)
    K = chunkSize > static_cast<double>(N) ? N : static_cast<int32_T>(std::floor(chunkSize));
  const int32_T fullChunks = K > 0 ? N / K : 0;
  const int32_T remainder = K > 0 ? N - fullChunks * K : 0;
  std::vector<std::pair<int32_T, int32_T>> chunks; // first position in order, count
  if (remainder > 0)
    chunks.emplace_back(0, remainder);
  for (int32_T c = 0; c < fullChunks; ++c)
    chunks.emplace_back(remainder + c * K, K);

  double maxKappa = 0.0;
  for (double k : kappa)
    maxKappa = k > maxKappa ? k : maxKappa;
  const SplBand band{nb, bandFreqs, kappa.data(), maxKappa, environmentOn != 0, soundSpeed};
  std::shared_ptr<Record> previous;
  int32_T previousSource = -1;
  std::vector<double> driveRe(static_cast<std::size_t>(N > 0 ? K : 0) * nb);
  std::vector<double> driveIm(driveRe.size());

  for (const auto &chunk : chunks) {
    const int32_T count = chunk.second;
    std::vector<std::shared_ptr<Record>> records(static_cast<std::size_t>(count));
    std::vector<SplSlot> slots(static_cast<std::size_t>(count));
    for (int32_T s = 0; s < count; ++s) {
      const int32_T k = order[static_cast<std::size_t>(chunk.first + s)];
      std::shared_ptr<Record> rec;
      if (previous && samePath(paths, k, previousSource)) {
        rec = std::make_shared<Record>(*previous);
      } else {
        previous.reset();
        const int status = readRecord(paths, k, bandFreqs, nb, rec);
        if (status != POL3D_OK) {
          // Earlier chunks have set flags and excess levels of their sources: none of them
          // may stay behind as if the map had run.
          clearOutputs(in);
          return status;
        }
      }
      previous = rec;
      previousSource = k;
      records[static_cast<std::size_t>(s)] = rec;

      double *dRe = driveRe.data() + static_cast<std::size_t>(s) * nb;
      double *dIm = driveIm.data() + static_cast<std::size_t>(s) * nb;
      sourceDrive(in, k, rec->gainLimits, dRe, dIm);
      SplSlot &slot = slots[static_cast<std::size_t>(s)];
      slot.driveRe = dRe;
      slot.driveIm = dIm;
      sourceGeometry(in, k, slot.position, slot.rows);
      slot.delay = processorDelays->data[k] + rec->delay;
      slot.distance = rec->distance;
    }
    std::vector<double> draws;
    for (int32_T s = 0; s < count; ++s)
      dither(*records[static_cast<std::size_t>(s)], nb, ditheringAmount, draws);
    for (int32_T s = 0; s < count; ++s) {
      slots[static_cast<std::size_t>(s)].balloonRe = records[static_cast<std::size_t>(s)]->re.data();
      slots[static_cast<std::size_t>(s)].balloonIm = records[static_cast<std::size_t>(s)]->im.data();
    }

    const SplSlot *slotData = slots.data();
    const double *pts = points->data;
#pragma omp parallel for schedule(static)
    for (int32_T m = 0; m < M; ++m) {
      if (!valid[static_cast<std::size_t>(m)])
        continue;
      const double p[3] = {pts[m], pts[m + static_cast<std::ptrdiff_t>(M)],
                           pts[m + 2 * static_cast<std::ptrdiff_t>(M)]};
      double *rowRe = pRe.data() + static_cast<std::size_t>(m) * nb;
      double *rowIm = pIm.data() + static_cast<std::size_t>(m) * nb;
      if (!splAccumulatePoint(slotData, count, p, band, rowRe, rowIm))
        valid[static_cast<std::size_t>(m)] = 0;
    }
  }

  double *out = levels->data;
#pragma omp parallel for schedule(static)
  for (int32_T m = 0; m < M; ++m) {
    if (!valid[static_cast<std::size_t>(m)]) {
      out[m] = 0.0;
      continue;
    }
    out[m] = splBandLevel(pRe.data() + static_cast<std::size_t>(m) * nb,
                          pIm.data() + static_cast<std::size_t>(m) * nb, nb);
  }
  return SPLMAP_OK;
}
