#pragma once
// The designs of the SPL-map benchmarks: 100 sources of 4 models in four hangs above a stage
// edge, listening points over a 60 m square in front of them, one octave at the processor
// axis' resolution (49 bins), air absorption on. Every number comes from a splitmix64
// sequence, so that bench/spl_map_numpy.py rebuilds exactly the same design.

#include "Pol3DBenchFiles.h"
#include "tests/PredictionLibrary/SplMapReference.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace splbench {

constexpr int kSources = 100;
constexpr int kModels = 4;
constexpr int kFirstBin = 232;
constexpr int kBins = 49;

enum class Layout { Scattered, Grid };

// One design: how many points and how they are laid out.
struct DesignSpec {
  const char *name;
  int points;
  Layout layout;
};

// 20,000 points scattered and on a grid, many points (200,000) and few (2,000).
constexpr DesignSpec kDesigns[] = {
    {"scattered_20k", 20000, Layout::Scattered},
    {"grid_20k", 20000, Layout::Grid},
    {"scattered_200k", 200000, Layout::Scattered},
    {"scattered_2k", 2000, Layout::Scattered},
};

class SplitMix64
{
public:
  explicit SplitMix64(std::uint64_t seed) : s_(seed) {}
  std::uint64_t next()
  {
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1) with 53 bits.
  double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

private:
  std::uint64_t s_;
};

// The four models' files and decoded balloons, shared by every design. The files are version 9,
// whose headers hold a delay of 1.5 ms and gain limits of 20 dB.
struct Models {
  benchfiles::Folder folder;
  std::vector<std::string> paths;
  std::vector<splref::Model> models;
  bool ok = true;

  Models()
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
  }
};

struct Design {
  std::vector<splref::Source> sources;
  std::vector<std::array<double, 3>> points;
  splref::Settings settings;

  Design(const Models &m, const DesignSpec &spec)
  {
    for (int i = 0; i < kBins; ++i)
      settings.freqs.push_back(500.0 * std::pow(2.0, (kFirstBin + i - 256) / 48.0));
    settings.signalType = 0;
    settings.environment = true;

    SplitMix64 g(42);
    // Four hangs of 25 cabinets, tilted down into the audience; models mixed along a hang.
    for (int s = 0; s < kSources; ++s) {
      splref::Source src;
      const int hang = s / 25;
      const int model = (s * 7) % kModels;
      src.model = &m.models[size_t(model)];
      src.path = m.paths[size_t(model)];
      src.position[0] = -12.0 + 8.0 * hang;
      src.position[1] = 0.0;
      src.position[2] = 12.0 - 0.35 * (s % 25);
      const double tilt = -0.03 * (s % 25);
      const double r[3][3] = {{0.0, std::cos(tilt), std::sin(tilt)},
                              {-1.0, 0.0, 0.0},
                              {0.0, -std::sin(tilt), std::cos(tilt)}};
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
          src.rows[a][b] = r[a][b];
      for (int b = 0; b < kBins; ++b) {
        const double mag = 0.8 + 0.4 * g.uniform();
        const double phase = 0.6 * g.uniform() - 0.3;
        src.band.push_back(std::polar(mag, phase));
      }
      src.processorDelay = 0.001 * hang;
      src.terms[0] = 6.0;
      src.terms[1] = 0.0;
      src.terms[2] = -3.0;
      sources.push_back(src);
    }
    // The audience area: x from -30 to 30 m, y from 1.5 to 61.5 m, ears 0 to 3 m high.
    SplitMix64 p(7);
    if (spec.layout == Layout::Scattered) {
      for (int i = 0; i < spec.points; ++i) {
        const double x = -30.0 + 60.0 * p.uniform();
        const double y = 1.5 + 60.0 * p.uniform();
        const double z = 3.0 * p.uniform();
        points.push_back({x, y, z});
      }
    } else {
      // Rows of 100 points across, as many rows as needed, the floor rising to the back.
      const int across = 100;
      const int rows = (spec.points + across - 1) / across;
      for (int i = 0; i < spec.points; ++i) {
        const int ix = i % across;
        const int iy = i / across;
        points.push_back({-30.0 + 60.0 * ix / (across - 1), 1.5 + 60.0 * iy / (rows - 1),
                          3.0 * iy / (rows - 1)});
      }
    }
  }

  double terms() const { return double(sources.size()) * double(points.size()) * double(kBins); }
};

} // namespace splbench
