// The fit behind the air-absorption compensation table (":/FilterData/atmos.bin"):
// per cell of the pressure x distance x humidity x temperature grid, two boost
// sections of the modelled parametric equaliser whose response makes up for the
// air's loss alpha(f) * d over the cell's distance.
//
// The fit, chosen so that it reproduces the four published cells (pressure
// row 0, 50 %, 20 degrees C at 2, 30, 100 and 150 m) within 0.5 dB from
// 1 kHz up to where their loss reaches 10 dB:
// - points: every fourth point of the 512-point processor axis from 1 kHz up
//   to 19.2 kHz (12 per octave, at frequencies where the stage is evaluated);
// - band: from 1 kHz up to the last point whose loss is at most
//   bandCeilingDb, never above 16 kHz (1 kHz at least); in the band every
//   point's dB error counts squared with equal weight, so every octave alike;
// - boost limit: above the band the response may not rise over
//   boostLimitDb; a dB over it counts penaltyWeight times as much as a dB of
//   error in the band (squared as well);
// - search: the six byte indices as real numbers, moved together by a damped
//   Gauss-Newton search (Levenberg-Marquardt) and then rounded. The cells of
//   one pressure row and distance form a chain through humidity and
//   (back and forth) temperature; each starts from its predecessor's
//   sections and starts afresh from a few seeds when a section has faded to
//   0 dB or the fit got more than twice as bad as its predecessor's (and
//   worse than 0.07 dB rms). Chains do not depend on each other, so the
//   bytes do not depend on how many threads share them.
// Section 1 is the one with the lower centre frequency.
// Plain C++ without Qt, shared by the generator, its tests and its benchmark.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace QelAirAttenFit {

constexpr double bandLowHz = 1000.0;
constexpr double bandTopHz = 16000.0;
constexpr double bandCeilingDb = 12.0;
// The band the published cells are held to.
constexpr double publishedBandCeilingDb = 10.0;
constexpr double publishedToleranceDb = 0.5;
constexpr double boostLimitDb = 13.0;
constexpr double penaltyWeight = 4.0;

// The six bytes of one cell: centre, bandwidth and gain index of section 1,
// then of section 2.
using Cell = std::array<unsigned char, 6>;

// The loss alpha(f) * d of one cell at the processor-axis points
// 500 * 2^((k - 256) / 48), k = 0..511, in dB.
std::vector<double> cellLoss(int p, int d, int h, int t);

// The highest axis point of the band: the last point up to 16 kHz whose
// loss does not exceed the ceiling (1 kHz at least).
int bandTopPoint(const std::vector<double> &loss, double ceilingDb = bandCeilingDb);

// Axis point k of the processor axis, 500 * 2^((k - 256) / 48) Hz; the band
// starts at point 304, 1 kHz.
double axisFrequency(int k);
constexpr int bandFirstPoint = 304;

// The response of a cell's two sections in dB at a frequency, through the
// same section formula the program evaluates.
double cellResponseDb(const Cell &cell, double frequency);

// Fits one cell on its own, from seeds of its own.
Cell fitCell(int p, int d, int h, int t);

// The whole table, 1,162,512 bytes, on the given number of threads (0: as
// many as OpenMP offers). The bytes do not depend on the thread count.
std::vector<unsigned char> generateTable(int threads = 0);

// The four cells the table publishes, written verbatim over the fit.
struct PublishedCell {
    int p, d, h, t;
    Cell bytes;
};
extern const std::array<PublishedCell, 4> publishedCells;

} // namespace QelAirAttenFit
