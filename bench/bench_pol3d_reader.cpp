// Band reader of the directivity file against a plain sequential read of the same file
// (warm page cache: the files are written just before).
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibPol3D.h"
#include "PredictionLibrary/TeskLib_initialize.h"

#include "Pol3DBenchFiles.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

benchfiles::Folder &folder()
{
  static benchfiles::Folder f;
  return f;
}

const std::string &file(int version)
{
  static const std::string v9 = folder().write("interleaved.pol3d", 1, 9);
  static const std::string v6 = folder().write("binmajor.pol3d", 1, 6);
  return version == 6 ? v6 : v9;
}

// One octave at the processor axis' resolution: 49 bins around 500 Hz.
std::vector<double> octave()
{
  std::vector<double> f;
  for (int i = 232; i <= 280; ++i)
    f.push_back(500.0 * std::pow(2.0, (i - 256) / 48.0));
  return f;
}

void BM_BandReader(benchmark::State &state)
{
  TeskLib_initialize();
  const std::string &path = file(int(state.range(0)));
  const std::vector<double> freqs = octave();
  emxArray_creal_T *balloon = nullptr;
  emxInitArray_creal_T(&balloon, 2);
  for (auto _ : state) {
    std::vector<char> row(path.begin(), path.end());
    const int32_T size[2] = {1, int32_T(row.size())};
    double delay, distance, limits[3];
    const int status = b_readPol3DFile(row.data(), size, freqs.data(), int32_T(freqs.size()), &delay,
                                       &distance, limits, balloon);
    if (status != POL3D_OK) {
      state.SkipWithError(pol3DStatusText(status));
      break;
    }
    benchmark::DoNotOptimize(balloon->data);
  }
  emxDestroyArray_creal_T(balloon);
  state.SetBytesProcessed(int64_t(state.iterations()) * POL3D_FILE_SIZE);
  state.counters["bins"] = double(freqs.size());
}
BENCHMARK(BM_BandReader)->Arg(9)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

// The SPL map's readers of the same band: decoded into split direction-major halves (with
// dithering) and as the file's words (without). Argument: file version.
void BM_MapBandReader(benchmark::State &state, bool words)
{
  TeskLib_initialize();
  const std::string &path = file(int(state.range(0)));
  const std::vector<double> freqs = octave();
  const std::size_t n = std::size_t(POL3D_DIRECTIONS) * freqs.size();
  std::vector<double> re(words ? 0 : n), im(words ? 0 : n);
  std::vector<std::uint16_t> w(words ? 2 * n : 0);
  for (auto _ : state) {
    std::vector<char> row(path.begin(), path.end());
    const int32_T size[2] = {1, int32_T(row.size())};
    Pol3DHeader h;
    const int status = words ? readPol3DBandWords(row.data(), size, freqs.data(), int32_T(freqs.size()), &h, w.data())
                             : readPol3DBandSplit(row.data(), size, freqs.data(), int32_T(freqs.size()), &h,
                                                  re.data(), im.data());
    if (status != POL3D_OK) {
      state.SkipWithError(pol3DStatusText(status));
      break;
    }
    benchmark::DoNotOptimize(words ? static_cast<void *>(w.data()) : static_cast<void *>(re.data()));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * POL3D_FILE_SIZE);
}
BENCHMARK_CAPTURE(BM_MapBandReader, split, false)->Arg(9)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_MapBandReader, words, true)->Arg(9)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SequentialRead(benchmark::State &state)
{
  const std::string &path = file(int(state.range(0)));
  std::unique_ptr<unsigned char[]> buffer(new unsigned char[1 << 20]);
  for (auto _ : state) {
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) {
      state.SkipWithError("cannot open");
      break;
    }
    std::size_t total = 0, got;
    while ((got = std::fread(buffer.get(), 1, 1 << 20, f)) > 0)
      total += got;
    std::fclose(f);
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * POL3D_FILE_SIZE);
}
BENCHMARK(BM_SequentialRead)->Arg(9)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
