#pragma once
// The per-point work of the SPL map: one listening point against the sources of one chunk
// (with dithering), or against all sources at once, read from the file's words (without).
// Kept apart so that its bin loops can be compiled for the widest vector unit the machine
// offers. The version in use depends only on the machine (or on splUseKernelVersion), and
// every version treats each point alone, so results never depend on thread count or chunk
// size; between versions they may differ in the last bits (the AVX-512 and AVX2 versions use
// fused multiply-adds, the default one does not), far inside the 1e-9 dB that the map keeps
// to the plain formula.

#include "PredictionLibrary/TeskLibTypes.h"

#include <cstdint>
#include <vector>

// The most bins a prediction band holds.
constexpr int32_T SPL_MAX_BINS = 49;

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

// Sources and bins go through the word map's kernel in vectors of this many lanes: every
// array indexed by source or by bin that the kernel reads holds a whole number of vectors.
constexpr int32_T SPL_LANES = 8;
constexpr int32_T splPadded(int32_T n) { return (n + SPL_LANES - 1) / SPL_LANES * SPL_LANES; }

// Positions and rotations of the sources as a structure of arrays: value c (0..11) of source s
// at data[c * stride + s]: x, y, z, then rows 0, 1 and 2 of the rotation, row-major. stride is
// at least splPadded(count); the entries past count are finite and never used.
struct SplGeometry {
  const double *data;
  std::ptrdiff_t stride;
  int32_T count;
};

// Distance and direction index of every source at point p, with exactly the indexes that
// splDirectionIndex gives for the same offset and distance: the angles are worked out for
// SPL_LANES sources at a time, and where an angle lies within a hair of a rounding boundary
// splDirectionIndex decides. false when a source is within 1 m of the point or gives no
// direction (the outputs are then partly written). distance and direction hold
// splPadded(count) entries.
bool splGateDirections(const SplGeometry &geometry, const double p[3], double *distance,
                       int32_T *direction);

// One source for the map without dithering: its band kept as the file's own 16-bit words.
struct SplWordSource {
  const std::uint16_t *words; // row i (direction 181 a + p): nBins magnitude words, then nBins phase words
  const double *driveRe;      // processor value x linear drive x e^(-j 2 pi f (delays - D / c)), per bin,
  const double *driveIm;      // splPadded(nBins) values, the padding zero
  double distance;            // reference distance of the file, m
};

struct SplWordBand {
  int32_T nBins;
  const double *turnsPerMetre; // f / c per bin
  const double *absorption;    // natural-log absorption per metre, 0 without the environment
  double maxAbsorption;
};

// Per-thread scratch of splWordLevel: one distance and one direction per source, each
// splPadded(number of sources) long.
struct SplWordScratch {
  double *distance;
  int32_T *direction;
};

// Level (dB) at point p of all sources together (sources[s] placed by geometry's source s),
// summed in the given order; 0 when a source is within 1 m of the point or the geometry gives
// no direction.
double splWordLevel(const SplWordSource *sources, const SplGeometry &geometry, const double p[3],
                    const SplWordBand &band, SplWordScratch scratch);

// One source for the dithered map: its dithered band, times its drive (processor value x
// linear drive x e^(-j 2 pi f (delays - D / c))), for the directions the map reads.
struct SplTableSource {
  const double *values;  // row k: splKernelPadded(nBins) real parts, then as many imaginary parts
  double distance;       // reference distance of the file, m
};

// The travel from a source to a point, e^(-z r) with z = kappa + j 2 pi f / c per bin (kappa the
// absorption, f / c the turns per metre), as the dithered map works it out: r splits at powers of
// two into a coarse, a middle and a fine part, each a row of its table, and what is left (within
// half a fine step of 0), which a polynomial of degree SPL_TRAVEL_LEAST_DEGREE to
// SPL_TRAVEL_MOST_DEGREE takes. Each term of a sum then costs three complex products and the
// polynomial instead of an exponential and a phasor of its own. A lower degree costs less per term
// and needs a finer step, so more coarse rows for the same distance (a row of 49 bins takes a few
// microseconds to make). A row holds splKernelPadded(nBins) real parts, then as many
// imaginary parts (the padding zero); distances from limit on are worked out without the tables.
constexpr int32_T SPL_TRAVEL_LEAST_DEGREE = 4;
constexpr int32_T SPL_TRAVEL_MOST_DEGREE = 6;
constexpr int32_T SPL_TRAVEL_ROWS = 64; // rows of the middle and of the fine table
constexpr int32_T SPL_TRAVEL_COEFFICIENT_STRIDE = 2 * splPadded(SPL_MAX_BINS);
struct SplTravelTable {
  const double *coarse;       // row k: e^(-z k coarseStep)
  const double *middle;       // row k < SPL_TRAVEL_ROWS: e^(-z k middleStep)
  const double *fine;         // row k < SPL_TRAVEL_ROWS: e^(-z (k + 1/2) fineStep)
  const double *coefficients; // row j < degree: (-z)^(j + 1) / (j + 1)!, real parts at
                              // j SPL_TRAVEL_COEFFICIENT_STRIDE, imaginary parts half a row on
  double fineStep;            // a power of two; middleStep and coarseStep SPL_TRAVEL_ROWS times more each
  double limit;               // 0: no distance uses the tables
  int32_T degree;             // of the polynomial, SPL_TRAVEL_LEAST_DEGREE .. SPL_TRAVEL_MOST_DEGREE
};

// The tables of a band for distances up to farthest (a few thousand coarse rows at most: the
// limit may then lie below farthest), rows in whole vectors of the kernel version in use. The
// polynomial takes the least degree whose tables reach farthest within a few hundred coarse rows
// (the most degree where none does).
class SplTravelTables
{
public:
  SplTravelTables(const SplWordBand &band, double farthest);
  const SplTravelTable &table() const { return table_; }

private:
  std::vector<double> storage_;
  SplTravelTable table_{};
};

// Adds the pressures at point p of the sources (sources[s] placed by geometry's source s, read
// at row rows[s] of its values), in their order, to pRe and pIm (splKernelPadded(nBins) entries
// each). The point lies farther than 1 m from every source (the caller has checked it).
// nextRows: the rows the next point will read (only requested from memory), or nullptr.
// distance: scratch of splPadded(number of sources) entries. travel: the band's tables, made
// while the kernel version now in use was in use.
void splTableAccumulate(const SplTableSource *sources, const SplGeometry &geometry,
                        const std::uint16_t *rows, const std::uint16_t *nextRows, const double p[3],
                        const SplWordBand &band, const SplTravelTable &travel, double *distance,
                        double *pRe, double *pIm);

// Rows of a dithered table, one per direction: row r the band of direction directions[r] from
// its file's words (words: row i holds nBins magnitude words, then nBins phase words), each value
// dithered with its draw (u[b * uStride + r] for bin b) as splDitherValues does, then multiplied by
// the drive (splPadded(nBins) values, the padding zero). Row r at out + r * 2 * splKernelPadded(nBins):
// splKernelPadded(nBins) real parts, then as many imaginary parts.
void splDitherRows(const std::uint16_t *words, const int32_T *directions, int32_T count, int32_T nBins,
                   const double *u, std::ptrdiff_t uStride, double fraction, const double *driveRe,
                   const double *driveIm, double *out);

// The band of a file decoded for some of its directions, for the rows of several sources of that
// file: row r (direction directions[r]) at out + r * 3 * splKernelPadded(nBins), the magnitudes,
// then the cosines and the sines of the phases (splKernelPadded(nBins) each).
void splDecodeRows(const std::uint16_t *words, const int32_T *directions, int32_T count, int32_T nBins,
                   double *out);

// The rows that splDitherRows makes, bit for bit, from decoded rows (splDecodeRows'): row r from
// decoded row rowOf[r], with the draws, drive and output of splDitherRows. Where out is aligned to
// a whole vector of the version in use (as the rows of a table from a block of TeskLibHugeArray.h
// are), the rows are written past the caches: for a table that is read only after more rows
// than the caches hold have been made.
void splDitherDecodedRows(const double *decoded, const int32_T *rowOf, int32_T count, int32_T nBins,
                          const double *u, std::ptrdiff_t uStride, double fraction, const double *driveRe,
                          const double *driveIm, double *out);

// Level (dB) of one point's band sums: 10 log10 of the sum over the bins of |P|^2 / 512,
// the first and the last bin weighted by one half (a single bin by one quarter).
double splBandLevel(const double *pRe, const double *pIm, int32_T nBins);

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

// The versions of the per-point functions above that this build holds, widest vectors first:
// "avx512f" (AVX-512F), "avx2" (AVX2 with FMA) and "default" (the compiler's own target) on
// x86-64 with GCC, "default" alone elsewhere. The first version the machine runs is in use
// until splUseKernelVersion chooses another.
int32_T splKernelVersionCount();
// Name of version v (0 .. splKernelVersionCount() - 1), nullptr for any other v.
const char *splKernelVersionName(int32_T version);
// Whether this machine can run version v.
bool splKernelVersionRuns(int32_T version);
const char *splKernelVersionInUse();
// nBins rounded up to whole vectors of the version in use: the length of each half of a dithered
// table's row and of a point's sums (at most splPadded(nBins)).
int32_T splKernelPadded(int32_T nBins);
// Puts the named version in use for every later call, process-wide (not while a map is being
// computed); false, changing nothing, for a name that is not a version or a version that this
// machine cannot run.
bool splUseKernelVersion(const char *name);
