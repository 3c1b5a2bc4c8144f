#include "PredictionLibrary/TeskLibSplMapDesign.h"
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

namespace splmap {
namespace {

// The most bytes that the dithered tables of one pass may hold (a pass holds at least one
// source), and the sources of the first pass: the tables of each pass are made while the
// points sum the one before, so the first is kept short and the passes grow from there.
constexpr std::size_t kDitherTableBudget = std::size_t(16) << 20;
constexpr int32_T kDitherFirstPass = 2;
// The most bytes of draws that one thread takes ahead while another reads the files (a source
// of the benchmark's design keeps about 1.3 MB of them): the passes of the sources drawn ahead
// need no draws beside their sums.
constexpr std::size_t kDitherAheadBudget = std::size_t(32) << 20;

} // namespace

// The map with dithering. The draws keep their order (source by source in processing order,
// bin by bin, direction by direction: N x nb x 65160 of them), and each source's dithering
// applies to its file's band as the file holds it. Only the entries that the points read are
// kept: a first pass finds the points that get a level and, for each of them, the direction
// in which it sees every source; then, pass by pass over consecutive sources, the draws of
// those sources are taken (the ones for directions nobody reads only advance the generator),
// the entries read are decoded, dithered and multiplied by the drive into a table per source
// (consecutive sources of one file decode each direction that one of them reads once, for all
// of them), and every point adds the pass's sources to its sums, the travel of each from the band's tables
// over the distance (SplTravelTables). The draws of the next pass are taken
// while the points sum the current one, in shares (as many as keep the draws from holding the
// team up) whose threads each jump a copy of the generator to the start of their share, and its
// tables are made by all threads after that (drawn in one share, the rows of a source, or of a
// run of sources of one file, as soon as their draws are taken). A point's sums are the same sequence of additions for every chunk size and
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
  // Source by source: source s's direction (then row) at point j at s * M + j. A pass reads
  // its sources' rows at consecutive points, a few streams in order (a point's rows side by
  // side would put each point of a pass on a cache line of its own).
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
  // within the table budget (planned once the directions are known); the sources drawn while
  // the files were read, if any, in passes of their own (as long as the budget allows).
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
      while (s < drawnFirst) {
        const int32_T count = passLength(s, drawnFirst - s);
        passes.emplace_back(s, count);
        s += count;
      }
      most = std::min(N, 2 * passes.back().second);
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
    // Consecutive sources of the pass that read the same file: their rows are made together,
    // a range of directions at a time, from the file's band decoded once for every direction
    // of the range that one of them reads (bits: those directions; before: per word of bits,
    // the directions read before it).
    struct FileGroup {
      int32_T first = 0, count = 0;
      std::vector<std::uint64_t> bits;
      std::vector<std::uint16_t> before;
    };
    std::vector<FileGroup> groups;
    // The pieces of work of the pass's rows, in source order: rows from .. to - 1 of source q,
    // or, for a group, the directions of words from .. to - 1 of the bits; each waits for the
    // draws of sources up to last.
    struct RowItem {
      int32_T q;
      int32_T group; // -1: rows of source q alone
      std::int64_t from, to;
      int32_T last;
    };
    std::vector<RowItem> items;
  };
  const double fraction = amount / 100.0;
  // The rows of a pass in chunks of this many rows of a source, or of the directions of this many
  // words of bits for a group of sources of one file (at most 256 directions, decoded into a
  // block of each thread's own that stays in its cache while the group's rows read it).
  constexpr std::int64_t kRowChunk = 256;
  constexpr int32_T kRangeWords = 4;
  constexpr std::size_t kRangeDirections = 64 * kRangeWords;
  const std::size_t rowValues = 2 * static_cast<std::size_t>(nbk);
  // Both tables serve every pass in turn. They are made here, on the caller's thread, before the
  // passes are known (made on another thread, the allocator would serve them from that thread's
  // own arena, where they would stay after the map), for the most rows a pass can have: within
  // the budget, or a single source, which reads at most one direction a point. A pass fills its
  // tables from the start: only the pages of the largest pass are ever touched.
  const std::size_t budgetRows = kDitherTableBudget / rowBytes;
  const std::size_t sourceRows = static_cast<std::size_t>(std::min<std::int64_t>(M, POL3D_DIRECTIONS));
  const std::size_t mostRows = std::max(budgetRows, sourceRows);
  // With two threads the reading beside the directions pays; with more, the files' own parallel
  // reading (its regions would run on one thread inside this one) is worth more, and they are
  // read first, as a thread alone reads them. Once they are read, nothing is drawn ahead: the
  // first pass's draws are shared over the team.
  const bool readBeside = omp_get_max_threads() == 2;
  // The draws of a pass are all made into its rows before the next pass draws: one buffer of
  // draws serves both tables. Where the files are read beside the directions, it holds the
  // draws taken ahead too, source after source from source 0, as many as kDitherAheadBudget
  // allows: the first pass drawn beside the sums comes after every pass drawn ahead has made
  // its rows, and writes over their draws.
  const std::size_t aheadRoom =
      std::max(readBeside ? kDitherAheadBudget / sizeof(double) : 0, mostRows * static_cast<std::size_t>(nb));
  HugeArray<double> passDraws(aheadRoom);
  PassTables tables[2];
  for (PassTables &t : tables) {
    t.draws = passDraws.data();
    t.values = HugeArray<double>(mostRows * rowValues);
  }
  // Where the draws of each source taken ahead begin.
  double *const aheadDraws = passDraws.data();
  std::vector<std::size_t> aheadAt;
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
  // The pieces of work of a pass's rows (see PassTables::RowItem).
  const auto layItems = [&](const std::pair<int32_T, int32_T> &pass, PassTables &t) {
    t.items.clear();
    std::size_t groups = 0;
    for (int32_T q = 0; q < pass.second;) {
      const std::size_t file = w.fileOf[static_cast<std::size_t>(pass.first + q)];
      int32_T count = 1;
      while (q + count < pass.second && w.fileOf[static_cast<std::size_t>(pass.first + q + count)] == file)
        ++count;
      if (count == 1) {
        const std::int64_t D = static_cast<std::int64_t>(directions[static_cast<std::size_t>(pass.first + q)].size());
        for (std::int64_t from = 0; from < D; from += kRowChunk)
          t.items.push_back({q, -1, from, std::min(D, from + kRowChunk), q});
      } else {
        if (t.groups.size() <= groups)
          t.groups.resize(groups + 1);
        PassTables::FileGroup &g = t.groups[groups];
        g.first = q;
        g.count = count;
        g.bits.assign(kDirectionWords, 0);
        g.before.resize(kDirectionWords);
        for (int32_T k = 0; k < count; ++k) {
          const std::uint64_t *bits = readBits.data() + static_cast<std::size_t>(pass.first + q + k) * kDirectionWords;
          for (int32_T i = 0; i < kDirectionWords; ++i)
            g.bits[static_cast<std::size_t>(i)] |= bits[i];
        }
        std::uint32_t before = 0;
        for (int32_T i = 0; i < kDirectionWords; ++i) {
          g.before[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(before);
          before += bitCount(g.bits[static_cast<std::size_t>(i)]);
        }
        for (int32_T from = 0; from < kDirectionWords; from += kRangeWords) {
          const int32_T to = std::min(kDirectionWords, from + kRangeWords);
          const std::uint32_t end = to < kDirectionWords ? g.before[static_cast<std::size_t>(to)] : before;
          if (end > g.before[static_cast<std::size_t>(from)])
            t.items.push_back({q, static_cast<int32_T>(groups), from, to, q + count - 1});
        }
        ++groups;
      }
      q += count;
    }
    t.groups.resize(groups);
  };
  const auto layPass = [&](const std::pair<int32_T, int32_T> &pass, PassTables &t) {
    layDraws(pass, t);
    layTables(pass, t);
    layItems(pass, t);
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
  // files are still being read, it draws sources one after the other from a copy of the
  // generator (which the library's takes over only when every file has been read), as many as
  // the buffer of draws ahead holds, until the files are read: the first passes are the sources
  // drawn, and their rows are made from those draws, by all threads, with no draws beside them.
  std::atomic<bool> planTaken{false};
  int32_T drawnAhead = 0; // the sources drawn ahead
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
            for (int32_T s = 0; s < N; ++s) {
              const int32_T i = direction[static_cast<std::size_t>(s)];
              rows[static_cast<std::size_t>(s) * M + static_cast<std::size_t>(j)] = static_cast<std::uint16_t>(i);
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
          // As many sources as the buffer holds (at least the first pass), laid out one after
          // the other as one pass of them.
          const std::size_t room = aheadRoom;
          int32_T most = 0;
          std::size_t at = 0;
          aheadAt.assign(static_cast<std::size_t>(N) + 1, 0);
          while (most < N) {
            const std::size_t more = directions[static_cast<std::size_t>(most)].size() * static_cast<std::size_t>(nb);
            if (at + more > room)
              break;
            at += more;
            aheadAt[static_cast<std::size_t>(++most)] = at;
          }
          const std::pair<int32_T, int32_T> longest(0, most);
          PassTables aheadTables;
          aheadTables.draws = aheadDraws;
          layDraws(longest, aheadTables);
          randstream_copy(&ahead);
          while (drawn < longest.second && !filesRead.load(std::memory_order_acquire)) {
            for (std::int64_t e = static_cast<std::int64_t>(drawn) * nb; e < static_cast<std::int64_t>(drawn + 1) * nb; ++e)
              drawStretch(longest, aheadTables, e, &ahead);
            ++drawn;
          }
        }
        planPasses(drawn);
        drawnAhead = drawn;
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
          for (int32_T s = 0; s < N; ++s) {
            std::uint16_t &at = rows[static_cast<std::size_t>(s) * M + static_cast<std::size_t>(j)];
            const std::size_t k = static_cast<std::size_t>(s) * kDirectionWords + (at >> 6);
            const std::uint64_t below = readBits[k] & ((std::uint64_t(1) << (at & 63)) - 1);
            at = static_cast<std::uint16_t>(readBefore[k] + bitCount(below));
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
  // Rows from .. to - 1 of source q of the pass; the rows are independent of each other.
  const auto makeRowRange = [&](const std::pair<int32_T, int32_T> &pass, PassTables &t, int32_T q,
                                std::int64_t from, std::int64_t to) {
    const int32_T j = pass.first + q;
    const std::vector<int32_T> &dirs = directions[static_cast<std::size_t>(j)];
    const WordDesign::File &f = w.files[w.fileOf[static_cast<std::size_t>(j)]];
    const double *u = t.draws + t.drawAt[static_cast<std::size_t>(q)] * static_cast<std::size_t>(nb);
    const std::size_t k = static_cast<std::size_t>(from);
    splDitherRows(f.words.data(), dirs.data() + k, static_cast<int32_T>(to - from), nb, u + k,
                  static_cast<std::ptrdiff_t>(dirs.size()), fraction,
                  w.driveRe.data() + static_cast<std::size_t>(j) * nbv,
                  w.driveIm.data() + static_cast<std::size_t>(j) * nbv,
                  t.values.data() + (t.drawAt[static_cast<std::size_t>(q)] + k) * rowValues);
  };
  // The rows of a group's sources for the directions of words from .. to - 1: the file's band
  // for every direction of the range that one of them reads, decoded into the thread's block,
  // then each source's rows of the range from it.
  const std::size_t decodedRowValues = 3 * static_cast<std::size_t>(nbk);
  HugeArray<double> decodedBlocks(static_cast<std::size_t>(team) * kRangeDirections * decodedRowValues);
  const auto makeGroupRange = [&](const std::pair<int32_T, int32_T> &pass, PassTables &t, int32_T group,
                                  int32_T from, int32_T to) {
    const PassTables::FileGroup &g = t.groups[static_cast<std::size_t>(group)];
    double *block = decodedBlocks.data()
                    + static_cast<std::size_t>(omp_get_thread_num()) * kRangeDirections * decodedRowValues;
    int32_T read[kRangeDirections];
    int32_T n = 0;
    for (int32_T i = from; i < to; ++i)
      for (std::uint64_t b = g.bits[static_cast<std::size_t>(i)]; b != 0; b &= b - 1)
        read[n++] = 64 * i + __builtin_ctzll(b);
    const WordDesign::File &f = w.files[w.fileOf[static_cast<std::size_t>(pass.first + g.first)]];
    splDecodeRows(f.words.data(), read, n, nb, block);
    const std::uint32_t base = g.before[static_cast<std::size_t>(from)];
    int32_T rowOf[kRangeDirections];
    for (int32_T q = g.first; q < g.first + g.count; ++q) {
      const int32_T j = pass.first + q;
      const std::vector<int32_T> &dirs = directions[static_cast<std::size_t>(j)];
      const std::uint16_t *before = readBefore.data() + static_cast<std::size_t>(j) * kDirectionWords;
      const std::size_t k0 = before[from];
      const std::size_t k1 = to < kDirectionWords ? before[to] : dirs.size();
      if (k1 == k0)
        continue;
      for (std::size_t k = k0; k < k1; ++k) {
        const int32_T i = dirs[k];
        const std::uint64_t below = g.bits[static_cast<std::size_t>(i >> 6)] & ((std::uint64_t(1) << (i & 63)) - 1);
        rowOf[k - k0] = static_cast<int32_T>(g.before[static_cast<std::size_t>(i >> 6)] - base + bitCount(below));
      }
      const double *u = t.draws + t.drawAt[static_cast<std::size_t>(q)] * static_cast<std::size_t>(nb);
      splDitherDecodedRows(block, rowOf, static_cast<int32_T>(k1 - k0), nb, u + k0,
                           static_cast<std::ptrdiff_t>(dirs.size()), fraction,
                           w.driveRe.data() + static_cast<std::size_t>(j) * nbv,
                           w.driveIm.data() + static_cast<std::size_t>(j) * nbv,
                           t.values.data() + (t.drawAt[static_cast<std::size_t>(q)] + k0) * rowValues);
    }
  };
  const auto makeItem = [&](const std::pair<int32_T, int32_T> &pass, PassTables &t, const PassTables::RowItem &item) {
    if (item.group < 0)
      makeRowRange(pass, t, item.q, item.from, item.to);
    else
      makeGroupRange(pass, t, item.group, static_cast<int32_T>(item.from), static_cast<int32_T>(item.to));
  };
  // Every row of a pass, shared out over the threads of the team that calls it, in pieces.
  const auto makeRows = [&](const std::pair<int32_T, int32_T> &pass, PassTables &t) {
    const std::int64_t items = static_cast<std::int64_t>(t.items.size());
#pragma omp for schedule(dynamic, 1) nowait
    for (std::int64_t c = 0; c < items; ++c)
      makeItem(pass, t, t.items[static_cast<std::size_t>(c)]);
  };
  // The same for a pass drawn in one share, while it is being drawn: each thread that comes to
  // it takes chunks of rows in order and waits for a source's draws before making its rows,
  // instead of waiting at a barrier for the whole pass to be drawn.
  const auto makeRowsAsDrawn = [&](const std::pair<int32_T, int32_T> &pass, PassTables &t, DrawShares &sh) {
    for (;;) {
      const std::int64_t c = sh.nextChunk.fetch_add(1, std::memory_order_relaxed);
      if (c >= static_cast<std::int64_t>(t.items.size()))
        return;
      const PassTables::RowItem &item = t.items[static_cast<std::size_t>(c)];
      const int32_T q = item.last;
      // A source's draws take about a millisecond: a thread that has to wait for them sleeps
      // (a machine with more threads than processors would otherwise spend the drawing
      // thread's time on waiting ones).
      if (sh.drawn.load(std::memory_order_acquire) <= q) {
        std::unique_lock<std::mutex> lock(sh.drawnMutex);
        sh.drawnMore.wait(lock, [&] { return sh.drawn.load(std::memory_order_acquire) > q; });
      }
      makeItem(pass, t, item);
    }
  };

  // On the thread that draws a pass in one share, after each source: the chunks of rows whose
  // draws are all taken, from the next one not taken, while those draws are still in the caches
  // (made after the sums, they came back from memory, the sums' tables and sums having gone
  // through the caches in between). A chunk not ready yet is left to the threads that come to
  // the rows after the sums.
  const auto makeRowsDrawn = [&](const std::pair<int32_T, int32_T> &pass, PassTables &t, DrawShares &sh) {
    const int32_T drawn = sh.drawn.load(std::memory_order_relaxed);
    const std::int64_t items = static_cast<std::int64_t>(t.items.size());
    std::int64_t c = sh.nextChunk.load(std::memory_order_relaxed);
    while (c < items && t.items[static_cast<std::size_t>(c)].last < drawn) {
      if (sh.nextChunk.compare_exchange_weak(c, c + 1, std::memory_order_relaxed)) {
        makeItem(pass, t, t.items[static_cast<std::size_t>(c)]);
        c = sh.nextChunk.load(std::memory_order_relaxed);
      }
    }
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
            makeRowsDrawn(pass, t, sh);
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
  const SplTravelTable &travel = travelTables->table();

  // A pass drawn ahead reads its draws where they were taken.
  const auto drawnBefore = [&](const std::pair<int32_T, int32_T> &pass) {
    return pass.first + pass.second <= drawnAhead;
  };
  const auto layDrawnPass = [&](const std::pair<int32_T, int32_T> &pass, PassTables &t) {
    t.draws = drawnBefore(pass) ? aheadDraws + aheadAt[static_cast<std::size_t>(pass.first)] : passDraws.data();
    layPass(pass, t);
  };
  DrawShares shares;
  if (drawnAhead > 0) {
    randstream_adopt(&ahead);
    layDrawnPass(passes.front(), tables[0]);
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
      // Drawn in one share (a team of one), the drawing thread has made rows already: the
      // chunks it left.
      if (shares.count == 1)
        makeRowsAsDrawn(passes.front(), tables[0], shares);
      else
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
    // The next pass's draws: taken ahead already, or to be taken beside this pass's sums.
    const bool drawNext = more && !drawnBefore(passes[g + 1]);
    if (more)
      layDrawnPass(passes[g + 1], following);
    if (drawNext)
      startShares(shares, sharesBeside(passes[g + 1]));
#pragma omp parallel
    {
      // The next pass's draws beside the sums of this pass; then its rows on all threads.
      if (drawNext)
        drawShares(passes[g + 1], following, shares);
      std::vector<double> distance(static_cast<std::size_t>(lanes));
      // The rows of this point and of the next, gathered from the pass's sources.
      const int32_T count = passes[g].second;
      std::vector<std::uint16_t> here(static_cast<std::size_t>(count));
      std::vector<std::uint16_t> after(here.size());
      const std::uint16_t *passRows = rows.data() + static_cast<std::size_t>(first) * M;
#pragma omp for schedule(dynamic, 64) nowait
      for (int32_T j = 0; j < M; ++j) {
        if (!valid[static_cast<std::size_t>(j)])
          continue;
        double p[3];
        pointAt(j, p);
        double *sRe = sums.data() + static_cast<std::size_t>(j) * sumStride;
        for (int32_T q = 0; q < count; ++q)
          here[static_cast<std::size_t>(q)] = passRows[static_cast<std::size_t>(q) * M + static_cast<std::size_t>(j)];
        const bool nextValid = j + 1 < M && valid[static_cast<std::size_t>(j) + 1];
        // The next point's sums are requested for writing a point ahead: 18 MB of sums go
        // through each pass, point after point, and without the request every point's first
        // source waited for its sums from memory.
        if (nextValid) {
          const char *ahead = reinterpret_cast<const char *>(sRe + sumStride);
          for (std::size_t at = 0; at < sumStride * sizeof(double); at += 64)
            __builtin_prefetch(ahead + at, 1);
          for (int32_T q = 0; q < count; ++q)
            after[static_cast<std::size_t>(q)] =
                passRows[static_cast<std::size_t>(q) * M + static_cast<std::size_t>(j) + 1];
        }
        splTableAccumulate(sourceData, placement, here.data(), nextValid ? after.data() : nullptr, p, band,
                           travel, distance.data(), sRe, sRe + nbk);
      }
      // Drawn in shares, the pass may have to be drawn again before its rows are made (the
      // same branch for every thread: the count is set before the team starts).
      if (more && !drawNext) {
        makeRows(passes[g + 1], following);
      } else if (more && shares.count > 1) {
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

} // namespace splmap
