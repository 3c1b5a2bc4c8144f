// Flattening and unflattening a message of 1,000 mixed fields against copying its flattened
// bytes, on one thread: how far the message's writer and its fully checked reader are from
// a plain memory copy of the same block.
#include "Network/Brawn/util/Message.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kNumFields = 1000;

// Ten kinds in turn, a fifth of the fields holding three items.
const Brawn::Message& MixedMessage()
{
  static const Brawn::Message message = [] {
    Brawn::Message m(Brawn::MakeTypeCode('B', 'N', 'C', 'H'));
    for (int i = 0; i < kNumFields; ++i) {
      const Brawn::String name = Brawn::String("field-") << i;
      const int items = (i % 5 == 0) ? 3 : 1;
      for (int k = 0; k < items; ++k) {
        switch (i % 10) {
        case 0: (void)m.AddInt32(name, i * 7 + k); break;
        case 1: (void)m.AddString(name, Brawn::String("value text ") << i); break;
        case 2: (void)m.AddDouble(name, i * 0.25 + k); break;
        case 3: (void)m.AddBool(name, (i + k) % 2 == 0); break;
        case 4: (void)m.AddInt64(name, int64_t(i) << 33); break;
        case 5: (void)m.AddFloat(name, float(i) / 3.0f); break;
        case 6: (void)m.AddPoint(name, Brawn::Point(float(i), float(k))); break;
        case 7: (void)m.AddRect(name, Brawn::Rect(0, 0, float(i), float(k))); break;
        case 8: (void)m.AddInt16(name, int16_t(i)); break;
        default: {
          const uint8_t bytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
          (void)m.AddFlat(name, Brawn::Ref<Brawn::FlatCountable>(Brawn::GetByteBufferFromPool(16, bytes)));
          break;
        }
        }
      }
    }
    return m;
  }();
  return message;
}

const std::vector<uint8_t>& FlatBytes()
{
  static const std::vector<uint8_t> bytes = [] {
    std::vector<uint8_t> b(MixedMessage().FlattenedSize());
    MixedMessage().Flatten(b.data());
    return b;
  }();
  return bytes;
}

void BM_MessageFlatten(benchmark::State& state)
{
  const Brawn::Message& m = MixedMessage();
  std::vector<uint8_t> out(FlatBytes().size());
  for (auto _ : state) {
    out.resize(m.FlattenedSize()); // the caller sizes the block first
    m.Flatten(out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
}
BENCHMARK(BM_MessageFlatten)->Unit(benchmark::kMicrosecond);

void BM_MessageUnflatten(benchmark::State& state)
{
  const std::vector<uint8_t>& bytes = FlatBytes();
  Brawn::Message m;
  for (auto _ : state) {
    if (m.Unflatten(bytes.data(), uint32_t(bytes.size())).IsError()) {
      state.SkipWithError("unflatten failed");
      break;
    }
    benchmark::DoNotOptimize(m.GetNumNames());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_MessageUnflatten)->Unit(benchmark::kMicrosecond);

void BM_CopyFlattenedBytes(benchmark::State& state)
{
  const std::vector<uint8_t>& bytes = FlatBytes();
  std::vector<uint8_t> out(bytes.size());
  for (auto _ : state) {
    std::memcpy(out.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_CopyFlattenedBytes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
