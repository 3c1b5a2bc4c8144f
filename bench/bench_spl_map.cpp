// SPL map of a realistic design (bench/SplMapBenchDesign.h) against two baselines: a plain,
// straightforward OpenMP loop over std::complex with the same thread count as the map, and
// (run by scripts/bench when NumPy is present) bench/spl_map_numpy.py; the plain loop's run also
// reports the largest difference of the library's levels from its own (max_diff_dB). Prints the terms
// (point x source x bin) per second, the ratios to the plain loop and the speed-up from one
// thread to two and to all. The library's map runs with the version of its kernel that the
// machine would choose (or the one named by the environment variable KELD_SPL_KERNEL, e.g.
// KELD_SPL_KERNEL=avx2), and on scattered_20k once more with every version the machine runs,
// without dithering and with it (the ratio of the two printed per version).
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibRandom.h"
#include "PredictionLibrary/TeskLibSplKernel.h"
#include "PredictionLibrary/TeskLibSplMap.h"
#include "PredictionLibrary/TeskLib_initialize.h"

#include "SplMapBenchDesign.h"

#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using splbench::Design;
using splbench::kBins;
using splbench::kDesigns;
using splbench::kSources;

splbench::Models &models()
{
  static splbench::Models m;
  return m;
}

Design &design(int index)
{
  static std::map<int, std::unique_ptr<Design>> designs;
  auto &d = designs[index];
  if (!d)
    d = std::make_unique<Design>(models(), kDesigns[index]);
  return *d;
}

int threadCount(int requested) { return requested > 0 ? requested : omp_get_num_procs(); }

// CPU seconds of the whole process (every thread): on a machine shared with other work the
// wall-clock rate measures the scheduler's share as much as the code, the rate per CPU
// second does not.
double processSeconds()
{
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

struct LibraryInputs {
  emxArray_real_T *pos, *rot, *t1, *t2, *t3, *delays, *pts, *levels, *excess;
  emxArray_char_T *paths;
  emxArray_creal_T *band;
  emxArray_boolean_T *limited;

  explicit LibraryInputs(const Design &d)
  {
    const int32_T N = kSources, M = int32_T(d.points.size());
    size_t L = 0;
    for (const auto &s : d.sources)
      L = std::max(L, s.path.size());
    const int32_T e3[2] = {N, 3}, e33[3] = {N, 3, 3}, eL[2] = {N, int32_T(L)}, eN[1] = {N},
                  eB[2] = {N, kBins}, eM[2] = {M, 3};
    pos = emxCreateND_real_T(2, e3);
    rot = emxCreateND_real_T(3, e33);
    paths = emxCreateND_char_T(2, eL);
    t1 = emxCreateND_real_T(1, eN);
    t2 = emxCreateND_real_T(1, eN);
    t3 = emxCreateND_real_T(1, eN);
    band = emxCreateND_creal_T(2, eB);
    delays = emxCreateND_real_T(1, eN);
    pts = emxCreateND_real_T(2, eM);
    for (int32_T k = 0; k < N; ++k) {
      const splref::Source &s = d.sources[size_t(k)];
      for (int c = 0; c < 3; ++c)
        pos->data[k + N * c] = s.position[c];
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
          rot->data[k + N * r + 3 * N * c] = s.rows[r][c];
      for (size_t c = 0; c < s.path.size(); ++c)
        paths->data[k + N * int32_T(c)] = s.path[c];
      t1->data[k] = s.terms[0];
      t2->data[k] = s.terms[1];
      t3->data[k] = s.terms[2];
      for (int b = 0; b < kBins; ++b)
        band->data[k + N * b] = creal_T{s.band[size_t(b)].real(), s.band[size_t(b)].imag()};
      delays->data[k] = s.processorDelay;
    }
    for (int32_T m = 0; m < M; ++m)
      for (int c = 0; c < 3; ++c)
        pts->data[m + M * c] = d.points[size_t(m)][size_t(c)];
    emxInitArray_real_T(&levels, 1);
    emxInitArray_boolean_T(&limited, 1);
    emxInitArray_real_T(&excess, 1);
  }
  ~LibraryInputs()
  {
    for (emxArray_real_T *a : {pos, rot, t1, t2, t3, delays, pts, levels, excess})
      emxDestroyArray_real_T(a);
    emxDestroyArray_char_T(paths);
    emxDestroyArray_creal_T(band);
    emxDestroyArray_boolean_T(limited);
  }
  int run(const splref::Settings &s, double chunk, bool dithering)
  {
    const int32_T nb = kBins;
    return getSplMapPrediction(pos, rot, paths, s.signalType, t1, t2, t3, band, delays, 0, pts,
                               s.freqs.data(), &nb, s.temperature, s.humidity, s.pressure,
                               s.environment ? 1 : 0, dithering ? 1 : 0, 8.0, chunk, levels,
                               limited, excess);
  }
};

// version: the kernel version to run, nullptr for the one in use.
void libraryMap(benchmark::State &state, int designIndex, int requestedThreads, bool dithering,
                const char *version)
{
  TeskLib_initialize();
  if (!models().ok) {
    state.SkipWithError("cannot write the directivity files");
    return;
  }
  const std::string inUse = splKernelVersionInUse();
  if (version && !splUseKernelVersion(version)) {
    state.SkipWithError("the machine cannot run this kernel version");
    return;
  }
  Design &d = design(designIndex);
  const int threads = threadCount(requestedThreads);
  const int saved = omp_get_max_threads();
  omp_set_num_threads(threads);
  LibraryInputs in(d);
  double cpu = 0.0;
  for (auto _ : state) {
    const double start = processSeconds();
    const int status = in.run(d.settings, 5.0, dithering);
    cpu += processSeconds() - start;
    if (status != 0) {
      state.SkipWithError(splMapStatusText(status));
      break;
    }
    benchmark::DoNotOptimize(in.levels->data);
  }
  omp_set_num_threads(saved);
  splUseKernelVersion(inUse.c_str());
  state.counters["threads"] = threads;
  state.counters["terms_per_s"] =
      benchmark::Counter(d.terms() * double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["terms_per_cpu_s"] = d.terms() * double(state.iterations()) / cpu;
}

// The plain loop: the formula as written, point by point in parallel, std::complex and the
// standard library's functions, balloons as the band reader returns them (bin-major).
std::vector<double> plainMap(const Design &d, const std::vector<std::array<double, 3>> &points, int threads)
{
  const splref::Settings &s = d.settings;
  const size_t N = d.sources.size();
  const size_t nb = s.freqs.size();
  const double c = splref::soundSpeed(s.temperature, s.humidity, s.pressure);
  std::vector<double> alpha(nb);
  for (size_t b = 0; b < nb; ++b)
    alpha[b] = splref::absorption(s.freqs[b], s.temperature, s.humidity, s.pressure);
  std::vector<size_t> order(N);
  for (size_t k = 0; k < N; ++k)
    order[k] = k;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return d.sources[a].path < d.sources[b].path; });
  std::vector<double> gain(N);
  for (size_t j = 0; j < N; ++j) {
    const splref::Source &src = d.sources[order[j]];
    double G = src.terms[0] + src.terms[1] + src.terms[2];
    G = std::min(G, src.model->limits[s.signalType]);
    gain[j] = std::pow(10.0, G / 20.0);
  }
  std::vector<double> levels(points.size(), 0.0);
  const long M = long(points.size());
#pragma omp parallel for schedule(static) num_threads(threads)
  for (long m = 0; m < M; ++m) {
    const auto &pt = points[size_t(m)];
    bool valid = true;
    for (size_t j = 0; j < N && valid; ++j) {
      const double *q = d.sources[order[j]].position;
      const double dx = pt[0] - q[0], dy = pt[1] - q[1], dz = pt[2] - q[2];
      valid = std::sqrt(dx * dx + dy * dy + dz * dz) > 1.0;
    }
    if (!valid)
      continue;
    std::vector<std::complex<double>> P(nb, 0.0);
    for (size_t j = 0; j < N; ++j) {
      const splref::Source &src = d.sources[order[j]];
      const double dv[3] = {pt[0] - src.position[0], pt[1] - src.position[1], pt[2] - src.position[2]};
      const double r = std::sqrt(dv[0] * dv[0] + dv[1] * dv[1] + dv[2] * dv[2]);
      const int i = splref::direction(src.rows, dv, r);
      const double delta = src.processorDelay + src.model->delay + (r - src.model->distance) / c;
      for (size_t b = 0; b < nb; ++b) {
        std::complex<double> v = src.model->balloon[size_t(i) + 65160 * b] * src.band[b] * gain[j]
                                 * (src.model->distance / r)
                                 * std::exp(std::complex<double>(0.0, -2.0 * M_PI * s.freqs[b] * delta));
        if (s.environment)
          v *= std::pow(10.0, -alpha[b] * r / 20.0);
        P[b] += v;
      }
    }
    double total = 0.0;
    for (size_t b = 0; b < nb; ++b) {
      const double w = (b == 0 ? 0.5 : 1.0) * (b + 1 == nb ? 0.5 : 1.0);
      total += w * std::norm(P[b]) / 512.0;
    }
    levels[size_t(m)] = 10.0 * std::log10(total);
  }
  return levels;
}

void plainLoop(benchmark::State &state, int designIndex, int requestedThreads, int stride)
{
  if (!models().ok) {
    state.SkipWithError("cannot write the directivity files");
    return;
  }
  const Design &d = design(designIndex);
  const int threads = threadCount(requestedThreads);
  // The plain loop is slow: it takes every stride-th point of the larger designs (its rate
  // per term does not depend on how many points there are: every source reads its balloon
  // at scattered addresses either way).
  std::vector<std::array<double, 3>> pts;
  for (size_t m = 0; m < d.points.size(); m += size_t(stride))
    pts.push_back(d.points[m]);
  double cpu = 0.0;
  for (auto _ : state) {
    const double start = processSeconds();
    const std::vector<double> levels = plainMap(d, pts, threads);
    cpu += processSeconds() - start;
    benchmark::DoNotOptimize(levels.data());
  }
  // The library's levels (without dithering, the version in use) at the same points, against the
  // plain loop's: the largest difference in dB (0 dB where neither gives a level).
  {
    TeskLib_initialize();
    const std::vector<double> plain = plainMap(d, pts, threads);
    LibraryInputs in(d);
    const int saved = omp_get_max_threads();
    omp_set_num_threads(threads);
    const int status = in.run(d.settings, 5.0, false);
    omp_set_num_threads(saved);
    double most = status == 0 ? 0.0 : INFINITY;
    for (size_t k = 0; status == 0 && k < plain.size(); ++k)
      most = std::max(most, std::fabs(in.levels->data[k * size_t(stride)] - plain[k]));
    state.counters["max_diff_dB"] = most;
  }
  const double terms = double(kSources) * double(pts.size()) * kBins * double(state.iterations());
  state.counters["threads"] = threads;
  state.counters["terms_per_s"] = benchmark::Counter(terms, benchmark::Counter::kIsRate);
  state.counters["terms_per_cpu_s"] = terms / cpu;
}

// The dithered map's generator on the calling thread, per generator word: the block renewal
// alone (a copy jumped ahead block by block, as a stretch that keeps nothing costs) and a
// selection of the map's kind (stretches of 65,160 draws, of which the directions in a band
// of azimuths that a source's points might read are kept: about 3,300, as the map of
// bench_workflow keeps on average for each of its sources and bins).
void generatorWords(benchmark::State &state, bool select)
{
  TeskLib_initialize();
  RandStream stream;
  randstream_copy(&stream);
  std::vector<int32_T> wanted;
  for (int32_T d = 0; d < 65160; ++d)
    if (d / 181 >= 100 && d / 181 < 220 && (d * 7919) % 100 < 15)
      wanted.push_back(d);
  std::vector<double> kept(wanted.size());
  constexpr std::int64_t kBlocksPerJump = 6000; // made block by block (below the polynomial jump)
  std::int64_t words = 0;
  for (auto _ : state) {
    if (select) {
      for (int k = 0; k < 20; ++k)
        randstream_select(&stream, 65160, wanted.data(), int32_T(wanted.size()), kept.data());
      words += 20 * 2 * 65160;
      benchmark::DoNotOptimize(kept.data());
    } else {
      randstream_jump(&stream, 624 * kBlocksPerJump);
      words += 624 * kBlocksPerJump;
      benchmark::DoNotOptimize(stream.words[0]);
    }
  }
  // Inverted rate: seconds per (10^-9 of the words), i.e. nanoseconds per word.
  state.counters["ns_per_word"] =
      benchmark::Counter(1e-9 * double(words), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["kept_per_stretch"] = select ? double(wanted.size()) : 0.0;
}

// Keeps the rates of every run for the ratio table printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
  void ReportRuns(const std::vector<Run> &runs) override
  {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &r : runs) {
      if (r.error_occurred || r.run_type != Run::RT_Iteration)
        continue;
      // Keyed by the registered name, without the "/real_time" that the run's name adds.
      const std::string &name = r.run_name.function_name;
      auto it = r.counters.find("terms_per_s");
      if (it != r.counters.end())
        rates[name] = it->second.value;
      it = r.counters.find("terms_per_cpu_s");
      if (it != r.counters.end())
        cpuRates[name] = it->second.value;
      it = r.counters.find("max_diff_dB");
      if (it != r.counters.end())
        differences[name] = it->second.value;
    }
  }
  std::map<std::string, double> differences; // the plain loop's runs: library against the plain loop, dB
  std::map<std::string, double> rates;    // per wall-clock second
  std::map<std::string, double> cpuRates; // per CPU second of the process
};

std::string runName(const char *kind, int designIndex, int threads)
{
  return std::string(kind) + "/" + kDesigns[designIndex].name + "/threads:" + (threads > 0 ? std::to_string(threads) : "all");
}

} // namespace

int main(int argc, char **argv)
{
  if (const char *chosen = std::getenv("KELD_SPL_KERNEL"); chosen && *chosen) {
    if (!splUseKernelVersion(chosen)) {
      std::fprintf(stderr, "KELD_SPL_KERNEL=%s: not a kernel version this machine runs; it runs", chosen);
      for (int v = 0; v < splKernelVersionCount(); ++v)
        if (splKernelVersionRuns(v))
          std::fprintf(stderr, " %s", splKernelVersionName(v));
      std::fprintf(stderr, "\n");
      return 1;
    }
  }
  const std::string inUse = splKernelVersionInUse();
  std::vector<std::string> versions;
  for (int v = 0; v < splKernelVersionCount(); ++v)
    if (splKernelVersionRuns(v))
      versions.push_back(splKernelVersionName(v));

  const int threadArgs[3] = {1, 2, 0};
  const int designCount = int(sizeof kDesigns / sizeof kDesigns[0]);
  for (int di = 0; di < designCount; ++di) {
    for (int t : threadArgs) {
      benchmark::RegisterBenchmark(runName("library", di, t).c_str(), libraryMap, di, t, false, nullptr)
          ->Unit(benchmark::kMillisecond)->UseRealTime();
      // The plain loop takes at most about 5,000 of the points (every stride-th).
      const int stride = kDesigns[di].points > 5000 ? kDesigns[di].points / 5000 : 1;
      benchmark::RegisterBenchmark(runName("plain", di, t).c_str(), plainLoop, di, t, stride)
          ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    }
  }
  // With dithering on two threads (the goal's figure) and on one (the work it takes, which a
  // machine shared with other work disturbs less).
  for (int t : {2, 1})
    benchmark::RegisterBenchmark(runName("library_dithered", 0, t).c_str(), libraryMap, 0, t, true, nullptr)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
  // The generator's cost per word, renewal alone and with a selection of the map's kind.
  benchmark::RegisterBenchmark("generator/blocks", generatorWords, false)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("generator/select", generatorWords, true)->Unit(benchmark::kMillisecond)->UseRealTime();
  // Every kernel version the machine runs, on the first design, without dithering and (on two
  // threads and on one) with it, so that the dithered map's cost is known for each version (the
  // names live as long as versions does).
  for (const std::string &v : versions) {
    for (int t : threadArgs)
      benchmark::RegisterBenchmark(runName(("library_" + v).c_str(), 0, t).c_str(), libraryMap, 0, t,
                                   false, v.c_str())
          ->Unit(benchmark::kMillisecond)->UseRealTime();
    for (int t : {2, 1})
      benchmark::RegisterBenchmark(runName(("library_dithered_" + v).c_str(), 0, t).c_str(), libraryMap, 0, t,
                                   true, v.c_str())
          ->Unit(benchmark::kMillisecond)->UseRealTime();
  }

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nSPL map, terms (point x source x bin) per wall-clock second and per CPU second;"
              " %d processors available; kernel version %s\n", omp_get_num_procs(), inUse.c_str());
  std::printf("%-16s %-7s %12s %12s %8s | %12s %12s %8s | %s\n", "design", "threads", "library", "plain loop",
              "ratio", "lib/cpu-s", "plain/cpu-s", "ratio", "max |diff| dB");
  auto rate = [](const std::map<std::string, double> &rates, const std::string &name) {
    const auto it = rates.find(name);
    return it == rates.end() ? 0.0 : it->second;
  };
  for (int di = 0; di < designCount; ++di) {
    for (int t : threadArgs) {
      const std::string lib = runName("library", di, t);
      const std::string plain = runName("plain", di, t);
      const double l = rate(reporter.rates, lib), p = rate(reporter.rates, plain);
      const double lc = rate(reporter.cpuRates, lib), pc = rate(reporter.cpuRates, plain);
      if (l == 0.0 || p == 0.0)
        continue;
      const auto diff = reporter.differences.find(plain);
      std::printf("%-16s %-7s %12.4g %12.4g %7.2fx | %12.4g %12.4g %7.2fx | %.3g\n", kDesigns[di].name,
                  t > 0 ? std::to_string(t).c_str() : "all", l, p, l / p, lc, pc, lc / pc,
                  diff == reporter.differences.end() ? NAN : diff->second);
    }
    const double one = rate(reporter.rates, runName("library", di, 1));
    const double two = rate(reporter.rates, runName("library", di, 2));
    const double all = rate(reporter.rates, runName("library", di, 0));
    if (one > 0.0 && two > 0.0)
      std::printf("%-16s library wall-clock speed-up: 1 -> 2 threads %.2fx", kDesigns[di].name, two / one);
    if (one > 0.0 && all > 0.0)
      std::printf(", 1 -> all %.2fx", all / one);
    if (one > 0.0 && two > 0.0)
      std::printf("\n");
  }
  {
    // The dithered map against the map without dithering, on the same design and threads.
    const double dithered = rate(reporter.rates, runName("library_dithered", 0, 2));
    const double plainMap = rate(reporter.rates, runName("library", 0, 2));
    if (dithered > 0.0 && plainMap > 0.0)
      std::printf("%-16s library_dithered / library, 2 threads: %.2f (goal >= 0.8)\n", kDesigns[0].name,
                  dithered / plainMap);
    const double ditheredOne = rate(reporter.cpuRates, runName("library_dithered", 0, 1));
    const double plainOne = rate(reporter.cpuRates, runName("library", 0, 1));
    if (ditheredOne > 0.0 && plainOne > 0.0)
      std::printf("%-16s library_dithered / library, 1 thread, per CPU second: %.2f\n", kDesigns[0].name,
                  ditheredOne / plainOne);
  }
  bool header = false;
  for (const std::string &v : versions) {
    for (int t : threadArgs) {
      const std::string lib = runName(("library_" + v).c_str(), 0, t);
      const std::string plain = runName("plain", 0, t);
      const double l = rate(reporter.rates, lib), p = rate(reporter.rates, plain);
      const double lc = rate(reporter.cpuRates, lib), pc = rate(reporter.cpuRates, plain);
      if (l == 0.0 || p == 0.0)
        continue;
      if (!header) {
        std::printf("\nEach kernel version on %s against the plain loop\n", kDesigns[0].name);
        std::printf("%-16s %-7s %12s %12s %8s | %12s %12s %8s\n", "version", "threads", "library",
                    "plain loop", "ratio", "lib/cpu-s", "plain/cpu-s", "ratio");
        header = true;
      }
      std::printf("%-16s %-7s %12.4g %12.4g %7.2fx | %12.4g %12.4g %7.2fx\n", v.c_str(),
                  t > 0 ? std::to_string(t).c_str() : "all", l, p, l / p, lc, pc, lc / pc);
    }
  }
  // The dithered map against the map without dithering with each kernel version forced in turn.
  header = false;
  for (const std::string &v : versions) {
    const double dithered = rate(reporter.rates, runName(("library_dithered_" + v).c_str(), 0, 2));
    const double plainMap = rate(reporter.rates, runName(("library_" + v).c_str(), 0, 2));
    const double ditheredOne = rate(reporter.cpuRates, runName(("library_dithered_" + v).c_str(), 0, 1));
    const double plainOne = rate(reporter.cpuRates, runName(("library_" + v).c_str(), 0, 1));
    if (dithered == 0.0 || plainMap == 0.0)
      continue;
    if (!header) {
      std::printf("\nlibrary_dithered / library on %s with each kernel version (goal >= 0.8 on 2 threads)\n",
                  kDesigns[0].name);
      std::printf("%-16s %12s %12s %8s | %s\n", "version", "dithered", "plain map", "2 thr.", "1 thr. per CPU-s");
      header = true;
    }
    std::printf("%-16s %12.4g %12.4g %8.2f |", v.c_str(), dithered, plainMap, dithered / plainMap);
    if (ditheredOne > 0.0 && plainOne > 0.0)
      std::printf(" %.2f", ditheredOne / plainOne);
    std::printf("\n");
  }
  benchmark::Shutdown();
  return 0;
}
