// Writes the built-in broadband test noise "vorl_48.bin": seeded pink noise,
// 2,544,004 samples at 48 kHz as little-endian IEEE-754 doubles, no header.
// The same seed and integer random source give the same file on every build.
//
// usage: keld_gen_test_noise <output file>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t SAMPLE_COUNT = 2544004;
constexpr std::uint64_t SEED = 0x4b454c4433440001ULL;
// About -20 dB below full scale, so the +18 dB of the prediction stays below clipping.
constexpr double TARGET_RMS = 0.1;

// splitmix64: a small integer generator whose output does not depend on the
// standard library's implementation.
struct SplitMix64 {
    std::uint64_t state;
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Uniform in [-1, 1) from the top 53 bits.
    double uniform() { return double(next() >> 11) * (2.0 / 9007199254740992.0) - 1.0; }
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }

    // White noise through a bank of first-order low-passes whose sum falls at
    // 3 dB per octave over the audio band (pink).
    std::vector<double> samples(SAMPLE_COUNT);
    SplitMix64 random{SEED};
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
    for (double &sample : samples) {
        const double white = random.uniform();
        b0 = 0.99886 * b0 + white * 0.0555179;
        b1 = 0.99332 * b1 + white * 0.0750759;
        b2 = 0.96900 * b2 + white * 0.1538520;
        b3 = 0.86650 * b3 + white * 0.3104856;
        b4 = 0.55000 * b4 + white * 0.5329522;
        b5 = -0.7616 * b5 - white * 0.0168980;
        sample = b0 + b1 + b2 + b3 + b4 + b5 + b6 + white * 0.5362;
        b6 = white * 0.115926;
    }

    double mean = 0;
    for (double s : samples)
        mean += s;
    mean /= double(SAMPLE_COUNT);
    double power = 0;
    for (double &s : samples) {
        s -= mean;
        power += s * s;
    }
    const double scale = TARGET_RMS / std::sqrt(power / double(SAMPLE_COUNT));

    std::FILE *out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<unsigned char> bytes(SAMPLE_COUNT * 8);
    for (std::size_t i = 0; i < SAMPLE_COUNT; ++i) {
        const double value = samples[i] * scale;
        std::uint64_t bits;
        std::memcpy(&bits, &value, 8);
        for (int b = 0; b < 8; ++b)
            bytes[i * 8 + b] = static_cast<unsigned char>(bits >> (8 * b));
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (std::fclose(out) != 0 || !ok) {
        std::fprintf(stderr, "%s: write failed\n", argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
