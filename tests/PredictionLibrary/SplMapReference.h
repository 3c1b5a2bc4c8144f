#pragma once
// A plain, literal implementation of the SPL map formula with std::complex and the standard
// library's mathematics: the oracle of the SPL-map tests and the baseline of its benchmark.
// No chunks, no tables, no vector tricks; sources are summed one after another in
// processing order.

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace splref {

using cplx = std::complex<double>;

struct Model {
  double delay = 0.0;
  double distance = 1.0;
  double limits[3] = {0.0, 0.0, 0.0};
  std::vector<cplx> balloon; // 65160 x nb, column-major: (direction i, bin k) at i + 65160 k
};

struct Source {
  std::string path;          // decides the processing order
  const Model *model = nullptr;
  double position[3] = {0, 0, 0};
  double rows[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::vector<cplx> band;    // processor values per bin
  double processorDelay = 0.0;
  double terms[3] = {0, 0, 0};
};

struct Settings {
  std::vector<double> freqs;
  int signalType = 3;
  bool compensate = false;
  double temperature = 20.0, humidity = 50.0, pressure = 101325.0;
  bool environment = false;
  bool dithering = false;
  double ditherAmount = 8.0;
  int chunkSize = 5; // the library's chunk size: changes no level
};

struct Result {
  std::vector<double> levels;
  std::vector<bool> limited;
  std::vector<double> excess;
};

inline cplx decodeWord(unsigned mag, unsigned phase)
{
  const double dB = mag * 180.0 / 65536.0;
  const double deg = phase * 360.0 / 65536.0 - 180.0;
  return std::polar(std::pow(10.0, dB / 20.0), deg * M_PI / 180.0);
}

inline double vapour(double T, double humidity, double pressure)
{
  const double C = -6.8346 * std::pow(273.16 / T, 1.261) + 4.6151;
  return humidity * std::pow(10.0, C) * 101325.0 / pressure;
}

inline double soundSpeed(double theta, double humidity, double pressure)
{
  const double T = theta + 273.15;
  return 343.2 * (1.0 + 0.0016 * vapour(T, humidity, pressure)) * std::sqrt(T / 293.15);
}

// ISO 9613-1 pure-tone absorption, dB per metre.
inline double absorption(double f, double theta, double humidity, double pressure)
{
  const double T = theta + 273.15;
  const double h = vapour(T, humidity, pressure);
  const double pr = pressure / 101325.0;
  const double tr = T / 293.15;
  const double frO = pr * (24.0 + 40400.0 * h * (0.02 + h) / (0.391 + h));
  const double frN = pr * std::pow(tr, -0.5) * (9.0 + 280.0 * h * std::exp(-4.17 * (std::pow(tr, -1.0 / 3.0) - 1.0)));
  return 8.686 * f * f
         * (1.84e-11 / pr * std::sqrt(tr)
            + std::pow(tr, -2.5)
                  * (0.01275 * std::exp(-2239.1 / T) / (frO + f * f / frO)
                     + 0.1068 * std::exp(-3352.0 / T) / (frN + f * f / frN)));
}

inline int direction(const double rows[3][3], const double d[3], double r)
{
  double q[3];
  for (int k = 0; k < 3; ++k)
    q[k] = rows[k][0] * d[0] + rows[k][1] * d[1] + rows[k][2] * d[2];
  double a = std::round(std::atan2(q[1], q[0]) * 180.0 / M_PI);
  if (a < 0)
    a += 360.0;
  const double p = std::round(std::acos(std::max(-1.0, std::min(1.0, q[2] / r))) * 180.0 / M_PI);
  return 181 * int(a) + int(p);
}

// MT19937 composed into 53-bit uniform doubles in (0, 1), from the library's seed.
class Uniform
{
public:
  double next()
  {
    for (;;) {
      const double a = double(mt_() >> 5);
      const double b = double(mt_() >> 6);
      const double v = (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
      if (v != 0.0)
        return v;
    }
  }

  // Takes one 32-bit word, as a caller of the library's word generator would.
  void skipWord() { mt_(); }

private:
  std::mt19937 mt_{5489U};
};

// points: x, y, z per point. With dithering the draws come from generator (left where the
// map leaves it), or from a fresh generator of the library's seed.
inline Result compute(const std::vector<Source> &sources, const std::vector<std::array<double, 3>> &points,
                      const Settings &s, Uniform *generator = nullptr)
{
  const size_t N = sources.size();
  const size_t nb = s.freqs.size();
  Result res;
  res.levels.assign(points.size(), 0.0);
  res.limited.assign(N, false);
  res.excess.assign(N, 0.0);
  const double c = soundSpeed(s.temperature, s.humidity, s.pressure);
  std::vector<double> alpha(nb);
  for (size_t b = 0; b < nb; ++b)
    alpha[b] = absorption(s.freqs[b], s.temperature, s.humidity, s.pressure);

  std::vector<size_t> order(N);
  for (size_t k = 0; k < N; ++k)
    order[k] = k;
  auto signedLess = [&](size_t a, size_t b) {
    const std::string &x = sources[a].path, &y = sources[b].path;
    for (size_t i = 0; i < std::min(x.size(), y.size()); ++i)
      if (x[i] != y[i])
        return (signed char)x[i] < (signed char)y[i];
    return x.size() < y.size();
  };
  std::stable_sort(order.begin(), order.end(), signedLess);

  // Balloons per processing position. With dithering each source perturbs its own copy of
  // its file's balloon, taking the draws source by source in processing order, bin by bin,
  // direction by direction.
  std::vector<std::vector<cplx>> balloons(N);
  std::vector<const std::vector<cplx> *> use(N);
  if (s.dithering) {
    Uniform own;
    Uniform &u = generator ? *generator : own;
    for (size_t j = 0; j < N; ++j) {
      balloons[j] = sources[order[j]].model->balloon;
      for (size_t b = 0; b < nb; ++b)
        for (size_t i = 0; i < 65160; ++i) {
          const double phi = 2.0 * M_PI * u.next();
          cplx &v = balloons[j][i + 65160 * b];
          v += s.ditherAmount / 100.0 * std::abs(v) * cplx(std::cos(phi), std::sin(phi));
        }
    }
    for (size_t j = 0; j < N; ++j)
      use[j] = &balloons[j];
  } else {
    for (size_t j = 0; j < N; ++j)
      use[j] = &sources[order[j]].model->balloon;
  }

  std::vector<double> gain(N);
  for (size_t j = 0; j < N; ++j) {
    const size_t k = order[j];
    const Source &src = sources[k];
    double G = src.terms[0] + src.terms[1] + src.terms[2];
    if (s.signalType >= 0 && s.signalType <= 2) {
      const double lambda = src.model->limits[s.signalType];
      if (s.compensate) {
        double m = 0.0;
        for (const cplx &h : src.band)
          m = std::max(m, std::abs(h));
        G += 20.0 * std::log10(m);
      }
      res.excess[k] = G - lambda;
      if (G > lambda) {
        res.limited[k] = true;
        G = lambda;
      }
    }
    gain[j] = std::pow(10.0, G / 20.0);
  }

  for (size_t m = 0; m < points.size(); ++m) {
    bool valid = true;
    for (size_t j = 0; j < N; ++j) {
      const double *q = sources[order[j]].position;
      const double r = std::sqrt(std::pow(points[m][0] - q[0], 2) + std::pow(points[m][1] - q[1], 2)
                                 + std::pow(points[m][2] - q[2], 2));
      valid = valid && r > 1.0;
    }
    if (!valid)
      continue;
    std::vector<cplx> P(nb, 0.0);
    for (size_t j = 0; j < N; ++j) {
      const Source &src = sources[order[j]];
      const double d[3] = {points[m][0] - src.position[0], points[m][1] - src.position[1],
                           points[m][2] - src.position[2]};
      const double r = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
      const int i = direction(src.rows, d, r);
      const double delta = src.processorDelay + src.model->delay + (r - src.model->distance) / c;
      for (size_t b = 0; b < nb; ++b) {
        cplx v = (*use[j])[size_t(i) + 65160 * b] * src.band[b] * gain[j] * (src.model->distance / r)
                 * std::exp(cplx(0.0, -2.0 * M_PI * s.freqs[b] * delta));
        if (s.environment)
          v *= std::pow(10.0, -alpha[b] * r / 20.0);
        P[b] += v;
      }
    }
    double total = 0.0;
    for (size_t b = 0; b < nb; ++b) {
      double w = 1.0;
      if (b == 0)
        w *= 0.5;
      if (b + 1 == nb)
        w *= 0.5;
      total += w * std::norm(P[b]) / 512.0;
    }
    res.levels[m] = 10.0 * std::log10(total);
  }
  return res;
}

} // namespace splref
