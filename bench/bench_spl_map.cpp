// SPL map of a realistic design: 100 sources of 4 models, 20,000 listening points, one
// octave at the processor axis' resolution (49 bins), air absorption on. Compared with the
// plain, literal implementation of the same formula that the tests use as their oracle.
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibSplMap.h"
#include "PredictionLibrary/TeskLib_initialize.h"

#include "Pol3DBenchFiles.h"
#include "tests/PredictionLibrary/SplMapReference.h"

#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>
#include <random>

namespace {

constexpr int kSources = 100;
constexpr int kModels = 4;
constexpr int kPointsX = 100;
constexpr int kPointsY = 200;
constexpr int kFirstBin = 232;
constexpr int kBins = 49;

struct Design {
  benchfiles::Folder folder;
  std::vector<std::string> paths;
  std::vector<splref::Model> models;
  std::vector<splref::Source> sources;
  std::vector<std::array<double, 3>> points;
  splref::Settings settings;
  bool ok = true;

  Design()
  {
    models.resize(kModels);
    for (int m = 0; m < kModels; ++m) {
      const std::string p = folder.write("model" + std::to_string(m) + ".pol3d", m, 9);
      ok = ok && !p.empty();
      paths.push_back(p);
      splref::Model &model = models[size_t(m)];
      model.delay = 0.0015;
      model.distance = 1.0;
      model.limits[0] = model.limits[1] = model.limits[2] = 20.0;
      model.balloon.resize(size_t(65160) * kBins);
      for (int k = 0; k < kBins; ++k)
        for (int d = 0; d < 65160; ++d)
          model.balloon[size_t(d) + 65160 * size_t(k)] = splref::decodeWord(
              benchfiles::word(m, kFirstBin + k, d, false), benchfiles::word(m, kFirstBin + k, d, true));
    }
    for (int i = 0; i < kBins; ++i)
      settings.freqs.push_back(500.0 * std::pow(2.0, (kFirstBin + i - 256) / 48.0));
    settings.signalType = 0;
    settings.environment = true;

    // Four hangs of 25 cabinets above the stage edge, tilted down into the audience.
    std::mt19937 g(42);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int s = 0; s < kSources; ++s) {
      splref::Source src;
      const int hang = s / 25;
      src.model = &models[size_t((s * 7) % kModels)];
      src.path = paths[size_t((s * 7) % kModels)];
      src.position[0] = -12.0 + 8.0 * hang;
      src.position[1] = 0.0;
      src.position[2] = 12.0 - 0.35 * (s % 25);
      const double tilt = -0.03 * (s % 25);
      // Rows: the cabinet's axes; first axis points into the room (+y), tilted down.
      const double r[3][3] = {{0.0, std::cos(tilt), std::sin(tilt)},
                              {-1.0, 0.0, 0.0},
                              {0.0, -std::sin(tilt), std::cos(tilt)}};
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
          src.rows[a][b] = r[a][b];
      for (int b = 0; b < kBins; ++b)
        src.band.push_back(std::polar(0.8 + 0.2 * u(g), 0.3 * u(g)));
      src.processorDelay = 0.001 * hang;
      src.terms[0] = 6.0;
      src.terms[1] = 0.0;
      src.terms[2] = -3.0;
      sources.push_back(src);
    }
    for (int ix = 0; ix < kPointsX; ++ix)
      for (int iy = 0; iy < kPointsY; ++iy)
        points.push_back({-20.0 + 0.4 * ix, 3.0 + 0.4 * iy, 0.05 * iy});
  }
};

Design &design()
{
  static Design d;
  return d;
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
    for (const auto &p : d.paths)
      L = std::max(L, p.size());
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

void BM_SplMap(benchmark::State &state)
{
  TeskLib_initialize();
  Design &d = design();
  if (!d.ok) {
    state.SkipWithError("cannot write the directivity files");
    return;
  }
  const int threads = state.range(0) > 0 ? int(state.range(0)) : omp_get_num_procs();
  const int saved = omp_get_max_threads();
  omp_set_num_threads(threads);
  LibraryInputs in(d);
  for (auto _ : state) {
    const int status = in.run(d.settings, double(state.range(1)), state.range(2) != 0);
    if (status != 0) {
      state.SkipWithError(splMapStatusText(status));
      break;
    }
    benchmark::DoNotOptimize(in.levels->data);
  }
  omp_set_num_threads(saved);
  state.counters["threads"] = threads;
  state.counters["psb_per_s"] = benchmark::Counter(
      double(kSources) * double(d.points.size()) * kBins * double(state.iterations()),
      benchmark::Counter::kIsRate);
}
// Arguments: threads (0 = every processor), chunk size, dithering.
BENCHMARK(BM_SplMap)->Args({1, 5, 0})->Args({2, 5, 0})->Args({0, 5, 0})->Args({0, 100, 0})
    ->Args({1, 5, 1})->Args({0, 5, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The literal formula on a tenth of the points (it is slow); balloons already decoded.
void BM_SplMapBaseline(benchmark::State &state)
{
  Design &d = design();
  std::vector<std::array<double, 3>> pts;
  for (size_t m = 0; m < d.points.size(); m += 10)
    pts.push_back(d.points[m]);
  for (auto _ : state) {
    const splref::Result r = splref::compute(d.sources, pts, d.settings);
    benchmark::DoNotOptimize(r.levels.data());
  }
  state.counters["psb_per_s"] = benchmark::Counter(
      double(kSources) * double(pts.size()) * kBins * double(state.iterations()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SplMapBaseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
