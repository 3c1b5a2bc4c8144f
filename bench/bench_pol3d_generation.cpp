// Generation of one directivity file (133459968 bytes) from a radiator model:
// computed into a sink that only sums the bytes, and written to a file in the
// temporary folder. The models are the line-array and point-source kinds of the
// product line, with typical sizes.
#include "SpeakerData/QelPol3dWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

QelBalloon::Parameters LineArray()
{
  QelBalloon::Parameters p;
  p.radiator = QelBalloon::Radiator::Line;
  p.coverageHorizontalDeg = 110.0;
  p.radiatorWidthM = 0.8;
  p.radiatorHeightM = 0.36;
  return p;
}

QelBalloon::Parameters PointSource()
{
  QelBalloon::Parameters p;
  p.radiator = QelBalloon::Radiator::Piston;
  p.coverageHorizontalDeg = 90.0;
  p.coverageVerticalDeg = 50.0;
  p.radiatorWidthM = 0.3;
  p.radiatorHeightM = 0.5;
  return p;
}

void Compute(benchmark::State& state, const QelBalloon::Parameters& parameters)
{
  const QelBalloon::Model model(parameters);
  for (auto _ : state) {
    unsigned long long sum = 0;
    QelBalloon::Pol3dWriter::Write(model, "bench", [&sum](const char* data, size_t size) {
      for (size_t i = 0; i < size; i += 4096)
        sum += static_cast<unsigned char>(data[i]);
      return true;
    });
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * QelBalloon::Pol3dWriter::kFileSize);
}

void BM_Pol3dLineArray(benchmark::State& state) { Compute(state, LineArray()); }
void BM_Pol3dPointSource(benchmark::State& state) { Compute(state, PointSource()); }

void BM_Pol3dWriteFile(benchmark::State& state)
{
  const QelBalloon::Model model(LineArray());
  const char* tmp = std::getenv("TMPDIR");
  const std::string path = std::string(tmp ? tmp : "/tmp") + "/bench_generated.pol3d";
  for (auto _ : state) {
    std::string error;
    if (!QelBalloon::Pol3dWriter::WriteFile(model, "bench", path, nullptr, &error))
      state.SkipWithError(error.c_str());
  }
  std::remove(path.c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * QelBalloon::Pol3dWriter::kFileSize);
}

} // namespace

BENCHMARK(BM_Pol3dLineArray)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Pol3dPointSource)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Pol3dWriteFile)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
