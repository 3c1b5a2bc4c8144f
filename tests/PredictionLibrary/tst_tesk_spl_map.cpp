// SPL map against a literal implementation of its formulas; gate, direction rounding,
// limits, chunking, threads and dithering; the kernel's instruction-set versions against each
// other.
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibHugeArray.h"
#include "PredictionLibrary/TeskLibPol3D.h"
#include "PredictionLibrary/TeskLibRandom.h"
#include "PredictionLibrary/getPelmPrediction.h"
#include "PredictionLibrary/TeskLibSplKernel.h"
#include "PredictionLibrary/TeskLibSplMap.h"
#include "PredictionLibrary/TeskLib_initialize.h"

#include "Pol3DTestWriter.h"
#include "SplMapReference.h"

#include <QTest>

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <string>

namespace {

using splref::cplx;
using Points = std::vector<std::array<double, 3>>;

struct LibResult {
  int status = -1;
  std::vector<double> levels;
  std::vector<bool> limited;
  std::vector<double> excess;
};

LibResult runLibrary(const std::vector<splref::Source> &sources, const Points &points,
                     const splref::Settings &s, double chunk)
{
  const int32_T N = int32_T(sources.size());
  const int32_T M = int32_T(points.size());
  int32_T nb = int32_T(s.freqs.size());
  const int32_T bandBins = sources.empty() ? nb : int32_T(sources.front().band.size());
  size_t L = 1;
  for (const auto &src : sources)
    L = std::max(L, src.path.size());
  const int32_T e3[2] = {N, 3};
  const int32_T e33[3] = {N, 3, 3};
  const int32_T eL[2] = {N, int32_T(L)};
  const int32_T eN[1] = {N};
  const int32_T eB[2] = {N, bandBins};
  const int32_T eM[2] = {M, 3};
  emxArray_real_T *pos = emxCreateND_real_T(2, e3);
  emxArray_real_T *rot = emxCreateND_real_T(3, e33);
  emxArray_char_T *paths = emxCreateND_char_T(2, eL);
  emxArray_real_T *t1 = emxCreateND_real_T(1, eN);
  emxArray_real_T *t2 = emxCreateND_real_T(1, eN);
  emxArray_real_T *t3 = emxCreateND_real_T(1, eN);
  emxArray_creal_T *band = emxCreateND_creal_T(2, eB);
  emxArray_real_T *delays = emxCreateND_real_T(1, eN);
  emxArray_real_T *pts = emxCreateND_real_T(2, eM);
  for (int32_T k = 0; k < N; ++k) {
    const auto &src = sources[size_t(k)];
    for (int c = 0; c < 3; ++c)
      pos->data[k + N * c] = src.position[c];
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        rot->data[k + N * r + 3 * N * c] = src.rows[r][c];
    for (size_t c = 0; c < src.path.size(); ++c)
      paths->data[k + N * int32_T(c)] = src.path[c];
    t1->data[k] = src.terms[0];
    t2->data[k] = src.terms[1];
    t3->data[k] = src.terms[2];
    for (int32_T b = 0; b < bandBins; ++b)
      band->data[k + N * b] = creal_T{src.band[size_t(b)].real(), src.band[size_t(b)].imag()};
    delays->data[k] = src.processorDelay;
  }
  for (int32_T m = 0; m < M; ++m)
    for (int c = 0; c < 3; ++c)
      pts->data[m + M * c] = points[size_t(m)][size_t(c)];
  emxArray_real_T *levels = nullptr;
  emxArray_boolean_T *limited = nullptr;
  emxArray_real_T *excess = nullptr;
  emxInitArray_real_T(&levels, 1);
  emxInitArray_boolean_T(&limited, 1);
  emxInitArray_real_T(&excess, 1);
  LibResult r;
  r.status = getSplMapPrediction(pos, rot, paths, s.signalType, t1, t2, t3, band, delays,
                                 s.compensate ? 1 : 0, pts, s.freqs.data(), &nb, s.temperature,
                                 s.humidity, s.pressure, s.environment ? 1 : 0,
                                 s.dithering ? 1 : 0, s.ditherAmount, chunk, levels, limited, excess);
  r.levels.assign(levels->data, levels->data + levels->size[0]);
  for (int32_T k = 0; k < limited->size[0]; ++k)
    r.limited.push_back(limited->data[k] != 0);
  r.excess.assign(excess->data, excess->data + excess->size[0]);
  for (emxArray_real_T *a : {pos, rot, t1, t2, t3, delays, pts, levels, excess})
    emxDestroyArray_real_T(a);
  emxDestroyArray_char_T(paths);
  emxDestroyArray_creal_T(band);
  emxDestroyArray_boolean_T(limited);
  return r;
}

std::vector<double> axisBand(int first, int n)
{
  std::vector<double> f;
  for (int i = 0; i < n; ++i)
    f.push_back(500.0 * std::pow(2.0, (first + i - 256) / 48.0));
  return f;
}

// Rows of a rotation about a random axis: the source's own axes in world coordinates.
void randomRows(std::mt19937 &g, double rows[3][3])
{
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  double ax[3] = {u(g), u(g), u(g)};
  const double n = std::sqrt(ax[0] * ax[0] + ax[1] * ax[1] + ax[2] * ax[2]);
  for (double &v : ax)
    v /= n;
  const double t = u(g) * M_PI;
  const double c = std::cos(t), s = std::sin(t), C = 1 - c;
  const double R[3][3] = {
      {c + ax[0] * ax[0] * C, ax[0] * ax[1] * C - ax[2] * s, ax[0] * ax[2] * C + ax[1] * s},
      {ax[1] * ax[0] * C + ax[2] * s, c + ax[1] * ax[1] * C, ax[1] * ax[2] * C - ax[0] * s},
      {ax[2] * ax[0] * C - ax[1] * s, ax[2] * ax[1] * C + ax[0] * s, c + ax[2] * ax[2] * C}};
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k)
      rows[r][k] = R[r][k];
}

quint16 flatMagnitude(int, int, bool phase) { return phase ? 32768 : 0; } // 1 + 0i everywhere

// The kernel versions this machine runs.
std::vector<std::string> runnableKernelVersions()
{
  std::vector<std::string> names;
  for (int32_T v = 0; v < splKernelVersionCount(); ++v)
    if (splKernelVersionRuns(v))
      names.push_back(splKernelVersionName(v));
  return names;
}

// Puts a kernel version in use for one scope and the previous one back at its end.
class KernelVersionInUse
{
public:
  explicit KernelVersionInUse(const std::string &name) : previous_(splKernelVersionInUse())
  {
    ok_ = splUseKernelVersion(name.c_str());
  }
  ~KernelVersionInUse() { splUseKernelVersion(previous_.c_str()); }
  KernelVersionInUse(const KernelVersionInUse &) = delete;
  KernelVersionInUse &operator=(const KernelVersionInUse &) = delete;
  bool ok() const { return ok_; }

private:
  std::string previous_;
  bool ok_ = false;
};

// The microphone's frequency response for the sources, dithered, as the library gives it right
// now (it draws from the library's generator).
std::vector<cplx> ditheredMicrophoneResponse(const std::vector<splref::Source> &sources, const double mic[3])
{
  const int32_T N = int32_T(sources.size());
  size_t L = 1;
  for (const auto &src : sources)
    L = std::max(L, src.path.size());
  const int32_T e3[2] = {N, 3}, e33[3] = {N, 3, 3}, eL[2] = {N, int32_T(L)}, eN[1] = {N}, eP[2] = {N, 512};
  emxArray_real_T *pos = emxCreateND_real_T(2, e3);
  emxArray_real_T *rot = emxCreateND_real_T(3, e33);
  emxArray_char_T *paths = emxCreateND_char_T(2, eL);
  emxArray_real_T *t1 = emxCreateND_real_T(1, eN);
  emxArray_real_T *t2 = emxCreateND_real_T(1, eN);
  emxArray_real_T *t3 = emxCreateND_real_T(1, eN);
  emxArray_creal_T *processor = emxCreateND_creal_T(2, eP);
  emxArray_real_T *delays = emxCreateND_real_T(1, eN);
  for (int32_T k = 0; k < N; ++k) {
    const auto &src = sources[size_t(k)];
    for (int c = 0; c < 3; ++c)
      pos->data[k + N * c] = src.position[c];
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        rot->data[k + N * r + 3 * N * c] = src.rows[r][c];
    for (size_t c = 0; c < src.path.size(); ++c)
      paths->data[k + N * int32_T(c)] = src.path[c];
    t1->data[k] = src.terms[0];
    t2->data[k] = src.terms[1];
    t3->data[k] = src.terms[2];
    for (int32_T n = 0; n < 512; ++n)
      processor->data[k + N * n] = creal_T{1.0, 0.0};
    delays->data[k] = src.processorDelay;
  }
  emxArray_creal_T *response = nullptr;
  emxInitArray_creal_T(&response, 1);
  emxArray_boolean_T *overload = nullptr;
  emxInitArray_boolean_T(&overload, 1);
  emxArray_real_T *excess = nullptr;
  emxInitArray_real_T(&excess, 1);
  std::vector<double> impulse(131072), time(131072);
  double delay = 0.0, l[8], spectra[4][33];
  const int32_T signalSize[2] = {1, 0};
  const int status = getPelmPrediction(pos, rot, paths, 0, t1, t2, t3, processor, delays, 0, mic, 20.0, 50.0,
                                       101325.0, 0, 1, 8.0, "", signalSize, 0, response, impulse.data(),
                                       time.data(), &delay, overload, excess, &l[0], &l[1], &l[2], &l[3],
                                       spectra[0], spectra[1], &l[4], &l[5], &l[6], &l[7], spectra[2], spectra[3]);
  std::vector<cplx> values;
  if (status == 0)
    for (int32_T n = 0; n < emxNumel(response->size, response->dimensionCount); ++n)
      values.emplace_back(response->data[n].re, response->data[n].im);
  for (emxArray_real_T *a : {pos, rot, t1, t2, t3, delays, excess})
    emxDestroyArray_real_T(a);
  emxDestroyArray_char_T(paths);
  emxDestroyArray_creal_T(processor);
  emxDestroyArray_creal_T(response);
  emxDestroyArray_boolean_T(overload);
  return values;
}

// The state word that the generator's tempering turns into v (its steps undone backwards).
std::uint32_t splMapTestUntemper(std::uint32_t y)
{
  y ^= y >> 18;
  y ^= (y << 15) & 0xEFC60000U;
  std::uint32_t x = y;
  for (int i = 0; i < 5; ++i)
    x = y ^ ((x << 7) & 0x9D2C5680U);
  y = x;
  for (int i = 0; i < 3; ++i)
    x = y ^ (x >> 11);
  return x;
}
} // namespace

class TstTeskSplMap : public QObject
{
  Q_OBJECT
  QTemporaryDir dir;
  QString patternPath, flatPath;
  splref::Model pattern, flat;
  const int firstBin = 250;
  const int nBins = 5;

  splref::Model modelFrom(const Pol3DFixture &f, double delay, double distance, const double limits[3])
  {
    splref::Model m;
    m.delay = delay;
    m.distance = distance;
    for (int i = 0; i < 3; ++i)
      m.limits[i] = limits[i];
    m.balloon.resize(size_t(65160 * nBins));
    for (int k = 0; k < nBins; ++k)
      for (int d = 0; d < 65160; ++d)
        m.balloon[size_t(d + 65160 * k)] =
            splref::decodeWord(f.word(firstBin + k, d, false), f.word(firstBin + k, d, true));
    return m;
  }

  splref::Source source(const splref::Model &m, const QString &path, std::mt19937 &g)
  {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    splref::Source s;
    s.path = path.toStdString();
    s.model = &m;
    for (double &p : s.position)
      p = 3.0 * u(g);
    randomRows(g, s.rows);
    for (int b = 0; b < nBins; ++b)
      s.band.push_back(std::polar(1.0 + 0.5 * u(g), M_PI * u(g)));
    s.processorDelay = 0.002 * (1.0 + u(g));
    s.terms[0] = 3.0 * u(g);
    s.terms[1] = -2.0;
    s.terms[2] = 6.0 * u(g);
    return s;
  }

  static Points randomPoints(std::mt19937 &g, int n)
  {
    std::uniform_real_distribution<double> u(-20.0, 20.0);
    Points p;
    for (int i = 0; i < n; ++i)
      p.push_back({u(g), u(g), 0.3 * u(g)});
    return p;
  }

  static void compareLevels(const std::vector<double> &a, const std::vector<double> &b, double tol)
  {
    QCOMPARE(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      if (std::isinf(b[i]))
        QCOMPARE(a[i], b[i]);
      else
        QVERIFY2(std::fabs(a[i] - b[i]) <= tol,
                 qPrintable(QString("point %1: %2 vs %3").arg(i).arg(a[i], 0, 'g', 17).arg(b[i], 0, 'g', 17)));
    }
  }

private slots:
  void initTestCase()
  {
    QVERIFY(dir.isValid());
    TeskLib_initialize();
    Pol3DFixture f;
    f.versionWord = 9;
    f.delay = 0.0015;
    f.distance = 1.0;
    f.gains[0] = 6.0;
    f.gains[1] = 3.0;
    f.gains[2] = 12.0;
    f.word = pol3DPatternWord;
    patternPath = dir.filePath("a-pattern.pol3d");
    QVERIFY(writePol3D(patternPath, f));
    pattern = modelFrom(f, 0.0015, 1.0, f.gains);

    Pol3DFixture g;
    g.versionWord = 8;
    g.delay = 0.0;
    g.distance = 4.0;
    g.gains[0] = 0.0;
    g.gains[1] = 0.0;
    g.gains[2] = 0.0;
    g.word = flatMagnitude;
    flatPath = dir.filePath("b-flat.pol3d");
    QVERIFY(writePol3D(flatPath, g));
    flat = modelFrom(g, 0.0, 4.0, g.gains);
  }

  void kernelFunctions()
  {
    for (double t : {0.0, 0.1, 0.25, -0.37, 0.5, 12345.678, -9876.54321, 1e-9}) {
      double c, s;
      splPhasor(t, &c, &s);
      // 2 pi t itself carries a rounding error that grows with t.
      const double tol = 1e-15 * (1.0 + 8.0 * std::fabs(t));
      QVERIFY(std::fabs(c - std::cos(2 * M_PI * t)) < tol);
      QVERIFY(std::fabs(s - std::sin(2 * M_PI * t)) < tol);
    }
    for (double y : {0.0, -1e-6, -0.5, -3.7, -100.0, -700.0}) {
      const double e = splExp(y);
      QVERIFY2(std::fabs(e - std::exp(y)) <= 4e-16 * std::exp(y), qPrintable(QString::number(y)));
    }
  }

  void directionRounding_data()
  {
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<double>("polar");
    QTest::addColumn<int>("index");
    QTest::newRow("on axis") << 0.0 << 90.0 << 90;
    QTest::newRow("behind") << 180.0 << 90.0 << 181 * 180 + 90;
    QTest::newRow("-179.6 becomes 180") << -179.6 << 90.0 << 181 * 180 + 90;
    QTest::newRow("-0.4 becomes 0") << -0.4 << 90.0 << 90;
    QTest::newRow("-0.6 becomes 359") << -0.6 << 90.0 << 181 * 359 + 90;
    QTest::newRow("third axis") << 0.0 << 0.0 << 0;
    QTest::newRow("against third axis") << 0.0 << 180.0 << 180;
    QTest::newRow("a=1 p=0.4") << 1.0 << 89.6 << 181 + 90;
  }
  void directionRounding()
  {
    QFETCH(double, azimuth);
    QFETCH(double, polar);
    QFETCH(int, index);
    const double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const double a = azimuth * M_PI / 180.0, p = polar * M_PI / 180.0;
    const double r = 7.0;
    const double d[3] = {r * std::sin(p) * std::cos(a), r * std::sin(p) * std::sin(a), r * std::cos(p)};
    QCOMPARE(splDirectionIndex(rows, d, r), index);
    // A behind point exactly on the axis line (q2 = +0, q3 = 0).
    const double behind[3] = {-3.0, 0.0, 0.0};
    QCOMPARE(splDirectionIndex(rows, behind, 3.0), 181 * 180 + 90);
  }

  // The direction pass of the map works out its angles eight sources at a time with its own
  // arc tangent; every index must be the one splDirectionIndex gives for the same offset and
  // distance, including directions on and next to the half-degree rounding boundaries.
  // Every kernel version the machine runs.
  void gateDirectionsMatchScalar_data()
  {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("version");
    const char *kinds[] = {"random directions and rotations",
                           "half-degree boundaries and their neighbours", "axes, poles and the back"};
    for (const std::string &v : runnableKernelVersions())
      for (int kind = 0; kind < 3; ++kind)
        QTest::newRow(qPrintable(QString("%1, %2").arg(kinds[kind], QString::fromStdString(v))))
            << kind << QString::fromStdString(v);
  }
  void gateDirectionsMatchScalar()
  {
    QFETCH(int, kind);
    QFETCH(QString, version);
    const KernelVersionInUse use(version.toStdString());
    QVERIFY(use.ok());
    std::mt19937 g(29 + kind);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    // 13 sources: the last vector of eight is part padding.
    const int n = 13;
    const std::ptrdiff_t stride = splPadded(n);
    std::vector<double> geo(size_t(12 * stride), 0.0);
    std::vector<std::array<double, 9>> rows(n);
    auto place = [&](int s, const double pos[3], const double r[3][3]) {
      for (int c = 0; c < 3; ++c)
        geo[size_t(c * stride + s)] = pos[c];
      for (int i = 0; i < 9; ++i) {
        rows[size_t(s)][size_t(i)] = r[i / 3][i % 3];
        geo[size_t((3 + i) * stride + s)] = r[i / 3][i % 3];
      }
    };
    // Offset of the point from source s for (azimuth, polar) in degrees in the source's frame.
    auto offset = [&](int s, double azimuth, double polar, double dist, double d[3]) {
      const double a = azimuth * M_PI / 180.0, p = polar * M_PI / 180.0;
      const double q[3] = {dist * std::sin(p) * std::cos(a), dist * std::sin(p) * std::sin(a),
                           dist * std::cos(p)};
      for (int c = 0; c < 3; ++c)
        d[c] = rows[size_t(s)][size_t(c)] * q[0] + rows[size_t(s)][size_t(3 + c)] * q[1]
               + rows[size_t(s)][size_t(6 + c)] * q[2];
    };
    const SplGeometry geometry{geo.data(), stride, n};
    std::vector<double> distance(static_cast<size_t>(stride));
    std::vector<int32_T> direction(static_cast<size_t>(stride));
    int checked = 0, passes = 0;
    for (int trial = 0; trial < 4000; ++trial) {
      // Source 0 sits at the origin with a random (or, for the boundary cases, the identity)
      // rotation and gets the direction under test; the others are random.
      for (int s = 0; s < n; ++s) {
        double pos[3] = {0.0, 0.0, 0.0};
        double r[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        if (s > 0)
          for (double &v : pos)
            v = 4.0 * u(g);
        if (s > 0 || kind == 0 || trial % 2)
          randomRows(g, r);
        place(s, pos, r);
      }
      double d[3];
      const double dist = 1.5 + 30.0 * (0.5 + 0.5 * u(g));
      if (kind == 0) {
        offset(0, 180.0 * u(g), 90.0 + 90.0 * u(g), dist, d);
      } else if (kind == 1) {
        // On a boundary, or 1e-12 .. 1e-6 degrees to either side of it.
        const double a = std::floor(180.0 * u(g)) + 0.5, p = std::floor(90.0 + 89.0 * u(g)) + 0.5;
        const double nudges[] = {0.0, 1e-12, -1e-12, 1e-9, -1e-9, 1e-7, -1e-7, 1e-6, -1e-6};
        const double na = nudges[trial % 9], np = nudges[(trial / 9) % 9];
        offset(0, a + na, p + np, dist, d);
      } else {
        const double axes[][2] = {{0, 0}, {0, 180}, {0, 90}, {90, 90}, {180, 90}, {-90, 90},
                                  {-180, 90}, {0, 0.5}, {0, 179.5}, {45, 0.49999999}, {-0.5, 90}};
        const auto &ax = axes[trial % 11];
        offset(0, ax[0], ax[1], dist, d);
        // Components that should be zero made exactly zero, of either sign.
        if (trial % 3 != 2)
          for (double &v : d)
            if (std::fabs(v) < 1e-9)
              v = trial % 3 ? -0.0 : 0.0;
      }
      const double p[3] = {d[0], d[1], d[2]};
      const bool ok = splGateDirections(geometry, p, distance.data(), direction.data());
      bool expected = true;
      for (int s = 0; s < n; ++s) {
        const double ds[3] = {p[0] - geo[size_t(s)], p[1] - geo[size_t(stride + s)],
                              p[2] - geo[size_t(2 * stride + s)]};
        const double r = std::sqrt(ds[0] * ds[0] + ds[1] * ds[1] + ds[2] * ds[2]);
        QVERIFY2(std::fabs(distance[size_t(s)] - r) <= 1e-15 * r, qPrintable(QString::number(trial)));
        const int32_T want = r > 1.0 ? splDirectionIndex(rows[size_t(s)].data(), ds, distance[size_t(s)]) : -1;
        if (want < 0) {
          expected = false;
          break;
        }
        if (ok) {
          QVERIFY2(direction[size_t(s)] == want,
                   qPrintable(QString("trial %1 source %2: %3 vs %4").arg(trial).arg(s)
                                  .arg(direction[size_t(s)]).arg(want)));
          ++checked;
        }
      }
      QCOMPARE(ok, expected);
      passes += ok;
    }
    // Most trials pass the gate (the random sources rarely come within 1 m of the point).
    QVERIFY(passes > 2000);
    QVERIFY(checked > 2000 * n);
  }

  // The dithered map's sums take the travel e^(-(kappa + j 2 pi f / c) r) from tables over the
  // distance and a short polynomial: a source whose table row is 1 in every bin gives D / r times
  // the travel itself, which is held to the exponential in long double. Distances on and next to
  // the steps of the tables, random ones, and ones past the tables' reach (worked out as before).
  // The polynomial's degree is the least whose tables reach 250 m within 512 coarse rows: each
  // degree is held to the exponential.
  void tableTravelIsTheExponential_data()
  {
    QTest::addColumn<QString>("version");
    QTest::addColumn<double>("firstHz");
    QTest::addColumn<bool>("air");
    QTest::addColumn<int>("degree");
    for (const std::string &v : runnableKernelVersions()) {
      const QString name = QString::fromStdString(v);
      QTest::newRow(qPrintable(name + ", 500 Hz octave, air")) << name << 500.0 << true << 5;
      QTest::newRow(qPrintable(name + ", 8 kHz octave, air")) << name << 8000.0 << true << 6;
      QTest::newRow(qPrintable(name + ", 63 Hz octave, no air")) << name << 63.0 << false << 4;
      QTest::newRow(qPrintable(name + ", 125 Hz octave, air")) << name << 125.0 << true << 4;
    }
  }
  void tableTravelIsTheExponential()
  {
    QFETCH(QString, version);
    QFETCH(double, firstHz);
    QFETCH(bool, air);
    QFETCH(int, degree);
    const KernelVersionInUse use(version.toStdString());
    QVERIFY(use.ok());
    const int32_T nb = 13; // four vectors of the AVX2 version, the last part padding
    const double c = 343.2;
    std::vector<double> tpm(static_cast<size_t>(nb)), kappa(static_cast<size_t>(nb), 0.0);
    for (int32_T b = 0; b < nb; ++b) {
      const double f = firstHz * std::pow(2.0, b / 12.0);
      tpm[size_t(b)] = f / c;
      if (air)
        kappa[size_t(b)] = 1e-9 * f * f + 2e-4; // 0.01 dB/m at 1 kHz, 2.2 dB/m at 16 kHz
    }
    double maxKappa = 0.0;
    for (double k : kappa)
      maxKappa = std::max(maxKappa, k);
    const SplWordBand band{nb, tpm.data(), kappa.data(), maxKappa};
    const double farthest = 250.0;
    const SplTravelTables tables(band, farthest);
    const SplTravelTable &travel = tables.table();
    QVERIFY(travel.limit > farthest);
    QCOMPARE(travel.degree, degree);

    const int32_T nbk = splKernelPadded(nb);
    std::vector<double> unitRow(size_t(2 * nbk), 0.0);
    for (int32_T b = 0; b < nb; ++b)
      unitRow[size_t(b)] = 1.0;
    const SplTableSource source{unitRow.data(), 2.5};
    std::vector<double> geo(size_t(12 * SPL_LANES + SPL_LANES), 0.0);
    const SplGeometry geometry{geo.data(), SPL_LANES, 1};
    const std::uint16_t row = 0;

    std::vector<double> distances;
    // On the steps of the tables (powers of two) and a last-place unit to either side.
    for (int e = -14; e <= 7; ++e)
      for (double k : {1.0, 3.0, 63.0, 64.0, 65.0}) {
        const double r = std::ldexp(k, e);
        if (r > 1.0 && r < 2.0 * travel.limit)
          for (double x : {std::nextafter(r, 0.0), r, std::nextafter(r, 1e9)})
            distances.push_back(x);
      }
    std::mt19937 g(61);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int i = 0; i < 3000; ++i)
      distances.push_back(1.0 + (i % 10 == 0 ? 2.0 * travel.limit : farthest) * u(g));
    int inTables = 0;
    for (double r : distances) {
      const double p[3] = {r, 0.0, 0.0};
      std::vector<double> distance(static_cast<size_t>(SPL_LANES)), pRe(static_cast<size_t>(nbk), 0.0),
          pIm(static_cast<size_t>(nbk), 0.0);
      splTableAccumulate(&source, geometry, &row, nullptr, p, band, travel, distance.data(), pRe.data(),
                         pIm.data());
      const double rr = distance[0];
      QCOMPARE(rr, r);
      const bool tabled = rr < travel.limit;
      inTables += tabled;
      for (int32_T b = 0; b < nb; ++b) {
        const long double turns = static_cast<long double>(tpm[size_t(b)]) * rr;
        const long double angle = 2.0L * 3.14159265358979323846264338327950288L * (turns - std::nearbyintl(turns));
        const long double m = 2.5L / rr * std::exp(-static_cast<long double>(kappa[size_t(b)]) * rr);
        const double wantRe = double(m * std::cos(angle)), wantIm = double(-m * std::sin(angle));
        // From the tables to a few last-place units; worked out as before, the rounding of
        // f / c times r (the phase in turns) counts as well.
        const double phaseUlp = std::nextafter(double(turns), 1e300) - double(turns);
        const double tol = double(m) * (tabled ? 3e-15 : 3e-15 + 2.0 * 6.3 * phaseUlp);
        QVERIFY2(std::fabs(pRe[size_t(b)] - wantRe) <= tol && std::fabs(pIm[size_t(b)] - wantIm) <= tol,
                 qPrintable(QString("r %1 bin %2: %3 %4 vs %5 %6").arg(rr, 0, 'g', 17).arg(b)
                                .arg(pRe[size_t(b)], 0, 'g', 17).arg(pIm[size_t(b)], 0, 'g', 17)
                                .arg(wantRe, 0, 'g', 17).arg(wantIm, 0, 'g', 17)));
      }
      for (int32_T b = nb; b < nbk; ++b)
        QCOMPARE(pRe[size_t(b)], 0.0);
    }
    // Both ways were taken.
    QVERIFY(inTables > 2000);
    QVERIFY(inTables < int(distances.size()));
  }

  // A point's sums over many sources at once are its sums over the sources one call after the
  // other, to the last bit: every bin adds its sources in their order, whether they go through
  // the bins in groups (those within the tables' reach) or alone (past it, and kilometres away,
  // where the standard exponential takes over), and whatever the groups' boundaries. The rows of
  // a next point, which are only requested from memory, change nothing either.
  void tableSumsAddSourcesInOrder_data()
  {
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("sources");
    for (const std::string &v : runnableKernelVersions())
      for (int n : {1, 8, 9, 19}) {
        const QString name = QString::fromStdString(v);
        QTest::newRow(qPrintable(QString("%1, %2 sources").arg(name).arg(n))) << name << n;
      }
  }
  void tableSumsAddSourcesInOrder()
  {
    QFETCH(QString, version);
    QFETCH(int, sources);
    const KernelVersionInUse use(version.toStdString());
    QVERIFY(use.ok());
    const int32_T nb = 13;
    std::vector<double> tpm(static_cast<size_t>(nb)), kappa(static_cast<size_t>(nb));
    for (int32_T b = 0; b < nb; ++b) {
      const double f = 500.0 * std::pow(2.0, b / 12.0);
      tpm[size_t(b)] = f / 343.2;
      kappa[size_t(b)] = 1e-9 * f * f + 2e-4;
    }
    const SplWordBand band{nb, tpm.data(), kappa.data(), *std::max_element(kappa.begin(), kappa.end())};
    const SplTravelTables tables(band, 80.0);
    const SplTravelTable &travel = tables.table();
    const int32_T nbk = splKernelPadded(nb);
    const std::ptrdiff_t stride = splPadded(sources);
    std::mt19937 g(97 + sources);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    // Each source's own table of four rows, its position and the row the point reads.
    constexpr int kRows = 4;
    std::vector<std::vector<double>> values(static_cast<size_t>(sources));
    std::vector<SplTableSource> table(static_cast<size_t>(sources));
    std::vector<std::uint16_t> rows(static_cast<size_t>(sources));
    std::vector<double> geo(size_t(12 * stride + SPL_LANES), 0.0);
    const double p[3] = {0.5, -0.25, 1.0};
    for (int s = 0; s < sources; ++s) {
      std::vector<double> &v = values[size_t(s)];
      v.assign(size_t(kRows * 2 * nbk), 0.0);
      for (int k = 0; k < kRows; ++k)
        for (int32_T b = 0; b < nb; ++b) {
          v[size_t(k * 2 * nbk + b)] = u(g);
          v[size_t(k * 2 * nbk + nbk + b)] = u(g);
        }
      table[size_t(s)] = SplTableSource{v.data(), 1.0 + 0.5 * (s % 3)};
      rows[size_t(s)] = static_cast<std::uint16_t>(g() % kRows);
      // Mostly within the tables' reach; every fourth past it, every seventh kilometres away.
      const double r = s % 7 == 6 ? 1e7 : (s % 4 == 3 ? 2.0 * travel.limit + 3.0 : 1.5 + 70.0 * (0.5 + 0.5 * u(g)));
      const double d[3] = {u(g), u(g), u(g)};
      const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
      for (int c = 0; c < 3; ++c)
        geo[size_t(c * stride + s)] = p[c] + r * d[c] / len;
    }
    std::vector<double> distance(static_cast<size_t>(stride) + SPL_LANES);
    std::vector<double> allRe(size_t(nbk), 0.0), allIm(size_t(nbk), 0.0);
    splTableAccumulate(table.data(), SplGeometry{geo.data(), stride, sources}, rows.data(), nullptr, p, band,
                       travel, distance.data(), allRe.data(), allIm.data());
    std::vector<double> oneRe(size_t(nbk), 0.0), oneIm(size_t(nbk), 0.0);
    for (int s = 0; s < sources; ++s)
      splTableAccumulate(&table[size_t(s)], SplGeometry{geo.data() + s, stride, 1}, &rows[size_t(s)], nullptr, p,
                         band, travel, distance.data(), oneRe.data(), oneIm.data());
    for (int32_T b = 0; b < nb; ++b) {
      QVERIFY2(std::isfinite(allRe[size_t(b)]) && std::isfinite(allIm[size_t(b)]), qPrintable(QString("bin %1").arg(b)));
      QVERIFY2(allRe[size_t(b)] == oneRe[size_t(b)] && allIm[size_t(b)] == oneIm[size_t(b)],
               qPrintable(QString("bin %1: %2 %3, one by one %4 %5").arg(b)
                              .arg(allRe[size_t(b)], 0, 'g', 17).arg(allIm[size_t(b)], 0, 'g', 17)
                              .arg(oneRe[size_t(b)], 0, 'g', 17).arg(oneIm[size_t(b)], 0, 'g', 17)));
    }
    // With the next point's rows given (some of them the rows read here, the others not).
    std::vector<std::uint16_t> nextRows(rows.size());
    for (int s = 0; s < sources; ++s)
      nextRows[size_t(s)] = s % 3 == 0 ? rows[size_t(s)] : static_cast<std::uint16_t>((rows[size_t(s)] + 1 + s % 2) % kRows);
    std::vector<double> nextRe(size_t(nbk), 0.0), nextIm(size_t(nbk), 0.0);
    splTableAccumulate(table.data(), SplGeometry{geo.data(), stride, sources}, rows.data(), nextRows.data(), p,
                       band, travel, distance.data(), nextRe.data(), nextIm.data());
    for (int32_T b = 0; b < nb; ++b)
      QVERIFY2(nextRe[size_t(b)] == allRe[size_t(b)] && nextIm[size_t(b)] == allIm[size_t(b)],
               qPrintable(QString("bin %1 with the next point's rows: %2 %3, without %4 %5").arg(b)
                              .arg(nextRe[size_t(b)], 0, 'g', 17).arg(nextIm[size_t(b)], 0, 'g', 17)
                              .arg(allRe[size_t(b)], 0, 'g', 17).arg(allIm[size_t(b)], 0, 'g', 17)));
    // A source that is left out changes the sums: the comparison sees every source.
    if (sources > 1) {
      std::vector<double> lessRe(size_t(nbk), 0.0), lessIm(size_t(nbk), 0.0);
      splTableAccumulate(table.data() + 1, SplGeometry{geo.data() + 1, stride, sources - 1}, rows.data() + 1,
                         nullptr, p, band, travel, distance.data(), lessRe.data(), lessIm.data());
      QVERIFY(lessRe[0] != allRe[0]);
    }
  }

  // The rows of sources that share a file, made from the file's band decoded once for the
  // directions any of them reads, are the rows made from the words, to the last bit: for every
  // kernel version, band widths that fill whole vectors and that do not, rows that read the
  // decoded band in any order and more than once, and batches cut short.
  void ditherRowsFromDecodedBand_data()
  {
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("bins");
    QTest::addColumn<int>("rows");
    for (const std::string &v : runnableKernelVersions())
      for (int nb : {1, 13, 49})
        for (int n : {1, 9, 37}) {
          const QString name = QString::fromStdString(v);
          QTest::newRow(qPrintable(QString("%1, %2 bins, %3 rows").arg(name).arg(nb).arg(n))) << name << nb << n;
        }
  }
  void ditherRowsFromDecodedBand()
  {
    QFETCH(QString, version);
    QFETCH(int, bins);
    QFETCH(int, rows);
    const KernelVersionInUse use(version.toStdString());
    QVERIFY(use.ok());
    const int32_T nb = bins;
    const int32_T nbk = splKernelPadded(nb);
    std::mt19937 g(static_cast<unsigned>(1000 * nb + rows));
    // A file of 64 directions of random words; the band decoded for 20 of them.
    constexpr int32_T kFileDirections = 64;
    std::vector<std::uint16_t> words(size_t(kFileDirections * 2 * nb));
    for (std::uint16_t &w : words)
      w = static_cast<std::uint16_t>(g() & 0xFFFF);
    std::vector<int32_T> decodedDirections;
    for (int32_T i = 0; i < kFileDirections; i += 3)
      decodedDirections.push_back(i);
    std::vector<double> decoded(decodedDirections.size() * 3 * size_t(nbk));
    splDecodeRows(words.data(), decodedDirections.data(), int32_T(decodedDirections.size()), nb, decoded.data());
    // The rows' directions: decoded ones picked at random (repeats and any order).
    std::vector<int32_T> rowOf(static_cast<size_t>(rows)), directions(rowOf.size());
    for (int r = 0; r < rows; ++r) {
      rowOf[size_t(r)] = int32_T(g() % decodedDirections.size());
      directions[size_t(r)] = decodedDirections[size_t(rowOf[size_t(r)])];
    }
    std::uniform_real_distribution<double> unit(0.0, 1.0), signed1(-1.0, 1.0);
    const std::ptrdiff_t uStride = rows + 3;
    std::vector<double> u(size_t(uStride * nb));
    for (double &x : u)
      x = unit(g);
    std::vector<double> dRe(size_t(splPadded(nb)), 0.0), dIm(dRe.size(), 0.0);
    for (int32_T b = 0; b < nb; ++b) {
      dRe[size_t(b)] = signed1(g);
      dIm[size_t(b)] = signed1(g);
    }
    const double fraction = 0.08;
    const size_t values = size_t(rows) * 2 * size_t(nbk);
    std::vector<double> fromWords(values, -1.0);
    splDitherRows(words.data(), directions.data(), rows, nb, u.data(), uStride, fraction, dRe.data(), dIm.data(),
                  fromWords.data());
    // Written to rows aligned as a table's are (past the caches) and to rows that are not.
    HugeArray<double> decodedRows(values + 1);
    for (const bool aligned : {true, false}) {
      double *fromDecoded = decodedRows.data() + (aligned ? 0 : 1);
      std::fill(fromDecoded, fromDecoded + values, -2.0);
      splDitherDecodedRows(decoded.data(), rowOf.data(), rows, nb, u.data(), uStride, fraction, dRe.data(),
                           dIm.data(), fromDecoded);
      for (int r = 0; r < rows; ++r)
        for (int32_T b = 0; b < nb; ++b)
          for (int32_T half : {0, 1}) {
            const size_t at = size_t(r) * 2 * size_t(nbk) + size_t(half * nbk + b);
            QVERIFY2(std::isfinite(fromWords[at]), qPrintable(QString("row %1, bin %2").arg(r).arg(b)));
            QVERIFY2(std::memcmp(&fromWords[at], &fromDecoded[at], sizeof(double)) == 0,
                     qPrintable(QString("%1 rows: row %2, bin %3, %4 part: %5 from the words, %6 from the decoded band")
                                    .arg(aligned ? "aligned" : "unaligned").arg(r).arg(b)
                                    .arg(half ? "imaginary" : "real")
                                    .arg(fromWords[at], 0, 'g', 17).arg(fromDecoded[at], 0, 'g', 17)));
          }
    }
    const double *fromDecoded = decodedRows.data() + 1;
    // Another draw changes the row: the comparison sees the draws.
    u[0] = 0.5 * u[0];
    std::vector<double> moved(values);
    splDitherDecodedRows(decoded.data(), rowOf.data(), rows, nb, u.data(), uStride, fraction, dRe.data(),
                         dIm.data(), moved.data());
    QVERIFY(moved[0] != fromDecoded[0] || moved[size_t(nbk)] != fromDecoded[size_t(nbk)]);
  }

  void kernelVersionList()
  {
    const int32_T n = splKernelVersionCount();
    QVERIFY(n >= 1);
    QCOMPARE(splKernelVersionName(n), nullptr);
    QCOMPARE(splKernelVersionName(-1), nullptr);
    QVERIFY(!splKernelVersionRuns(n));
    QVERIFY(!splKernelVersionRuns(-1));
    // The compiler's own version comes last and runs everywhere.
    QCOMPARE(std::string(splKernelVersionName(n - 1)), std::string("default"));
    QVERIFY(splKernelVersionRuns(n - 1));
    // At the start the widest version the machine runs is in use.
    const std::vector<std::string> runnable = runnableKernelVersions();
    QCOMPARE(std::string(splKernelVersionInUse()), runnable.front());
    for (int32_T v = 0; v < n; ++v)
      for (int32_T w = v + 1; w < n; ++w)
        QVERIFY(std::string(splKernelVersionName(v)) != splKernelVersionName(w));

    const std::string before = splKernelVersionInUse();
    for (const char *bad : {"", "AVX2", "avx2 ", "sse9", "defaults"}) {
      QVERIFY2(!splUseKernelVersion(bad), bad);
      QCOMPARE(std::string(splKernelVersionInUse()), before);
    }
    QVERIFY(!splUseKernelVersion(nullptr));
    QCOMPARE(std::string(splKernelVersionInUse()), before);
    for (int32_T v = 0; v < n; ++v) {
      const std::string name = splKernelVersionName(v);
      if (splKernelVersionRuns(v)) {
        const KernelVersionInUse use(name);
        QVERIFY(use.ok());
        QCOMPARE(std::string(splKernelVersionInUse()), name);
      } else {
        // A version the machine cannot run is refused and the one in use stays.
        QVERIFY(!splUseKernelVersion(name.c_str()));
        QCOMPARE(std::string(splKernelVersionInUse()), before);
      }
    }
    QCOMPARE(std::string(splKernelVersionInUse()), before);
  }

  // The versions compute the same sums in the same order; they differ only where fused
  // multiply-adds round once instead of twice (the default version has none). The AVX-512 and
  // AVX2 versions fuse the same operations, so on a machine that runs both they agree to the
  // bit. Each is also held to the literal formulas.
  void kernelVersionsAgree_data()
  {
    QTest::addColumn<bool>("environment");
    QTest::addColumn<bool>("dithering");
    QTest::addColumn<int>("bins");
    QTest::newRow("air, 5 bins") << true << false << 5;
    QTest::newRow("no air, 5 bins") << false << false << 5;
    QTest::newRow("air, 1 bin") << true << false << 1;
    QTest::newRow("air, 3 bins, dithered") << true << true << 3;
    QTest::newRow("no air, 5 bins, dithered") << false << true << 5;
  }
  void kernelVersionsAgree()
  {
    QFETCH(bool, environment);
    QFETCH(bool, dithering);
    QFETCH(int, bins);
    std::mt19937 g(41);
    std::vector<splref::Source> sources;
    for (int k = 0; k < 9; ++k)
      sources.push_back(k % 3 == 1 ? source(flat, flatPath, g) : source(pattern, patternPath, g));
    for (auto &src : sources)
      src.band.resize(size_t(bins));
    splref::Settings set;
    set.freqs = axisBand(firstBin, bins);
    set.environment = environment;
    set.signalType = 0;
    set.dithering = dithering;
    set.ditherAmount = 8.0;
    set.chunkSize = 4;
    Points pts = randomPoints(g, 400);
    // A point within 1 m of a source: 0 in every version.
    pts.push_back({sources[2].position[0], sources[2].position[1] + 0.5, sources[2].position[2]});
    std::map<std::string, LibResult> results;
    for (const std::string &v : runnableKernelVersions()) {
      const KernelVersionInUse use(v);
      QVERIFY(use.ok());
      TeskLib_initialize(); // the same dithering for every version
      const LibResult r = runLibrary(sources, pts, set, set.chunkSize);
      QCOMPARE(r.status, 0);
      QCOMPARE(r.levels.back(), 0.0);
      results[v] = r;
    }
    const LibResult &plain = results.at("default");
    for (const auto &[name, r] : results) {
      compareLevels(r.levels, plain.levels, 1e-12);
      QCOMPARE(r.limited, plain.limited);
      QCOMPARE(r.excess, plain.excess);
    }
    if (results.count("avx512f") && results.count("avx2"))
      QCOMPARE(results.at("avx2").levels, results.at("avx512f").levels);
    TeskLib_initialize();
    const std::vector<double> literal = splref::compute(sources, pts, set).levels;
    for (const auto &[name, r] : results)
      compareLevels(r.levels, literal, 1e-9);
  }

  // The map visits the points in an order of its own; the levels must still come back in the
  // caller's order, each exactly as it would be computed alone.
  void levelsFollowTheirPoints()
  {
    std::mt19937 g(17);
    std::vector<splref::Source> sources;
    for (int k = 0; k < 5; ++k)
      sources.push_back(k % 2 ? source(flat, flatPath, g) : source(pattern, patternPath, g));
    splref::Settings set;
    set.freqs = axisBand(firstBin, nBins);
    set.environment = true;
    set.signalType = 0;
    Points pts = randomPoints(g, 300);
    pts[7] = {std::nan(""), 1.0, 2.0};
    pts[8] = {1e300, -1e300, 0.0};
    pts[9] = {sources[0].position[0], sources[0].position[1], sources[0].position[2]}; // inside the gate
    const LibResult all = runLibrary(sources, pts, set, 5);
    QCOMPARE(all.status, 0);
    std::vector<size_t> perm(pts.size());
    for (size_t i = 0; i < perm.size(); ++i)
      perm[i] = i;
    std::shuffle(perm.begin(), perm.end(), g);
    Points shuffled;
    for (size_t i : perm)
      shuffled.push_back(pts[i]);
    const LibResult r = runLibrary(sources, shuffled, set, 5);
    QCOMPARE(r.status, 0);
    for (size_t i = 0; i < perm.size(); ++i) {
      const double a = r.levels[i], b = all.levels[perm[i]];
      QVERIFY2((std::isnan(a) && std::isnan(b)) || a == b, qPrintable(QString::number(i)));
    }
    for (size_t i : {size_t(0), size_t(9), size_t(150)}) {
      const LibResult one = runLibrary(sources, {pts[i]}, set, 5);
      QCOMPARE(one.levels[0], all.levels[i]);
    }
    QCOMPARE(all.levels[9], 0.0);
  }

  void unitBalloonAtReferenceDistance_data()
  {
    QTest::addColumn<int>("bins");
    QTest::addColumn<double>("expected");
    QTest::newRow("5 bins") << 5 << 10.0 * std::log10(4.0 / 512.0);
    QTest::newRow("1 bin") << 1 << 10.0 * std::log10(1.0 / 2048.0);
  }
  void unitBalloonAtReferenceDistance()
  {
    QFETCH(int, bins);
    QFETCH(double, expected);
    splref::Source s;
    s.path = flatPath.toStdString();
    s.model = &flat;
    s.band.assign(size_t(bins), cplx(1.0, 0.0));
    s.terms[0] = 2.0;
    s.terms[1] = -2.0;
    splref::Settings set;
    set.freqs = axisBand(firstBin, bins);
    const Points pts = {{4.0, 0.0, 0.0}, {0.0, -4.0, 0.0}, {0.0, 0.0, 4.0}};
    const LibResult r = runLibrary({s}, pts, set, 5);
    QCOMPARE(r.status, 0);
    for (double l : r.levels)
      QVERIFY2(std::fabs(l - expected) < 1e-9, qPrintable(QString::number(l, 'g', 17)));
  }

  void sourceBehindThePoint()
  {
    // One bin, the point straight behind the source: direction a = 180, p = 90.
    splref::Source s;
    s.path = patternPath.toStdString();
    s.model = &pattern;
    s.band = {cplx(0.5, 0.5)};
    s.terms[0] = 4.0;
    splref::Settings set;
    set.freqs = axisBand(firstBin, 1);
    const Points pts = {{-5.0, 0.0, 0.0}};
    const LibResult r = runLibrary({s}, pts, set, 1);
    const int d = 181 * 180 + 90;
    const cplx b = splref::decodeWord(pol3DPatternWord(firstBin, d, false), pol3DPatternWord(firstBin, d, true));
    const double amplitude = std::abs(b * s.band[0]) * std::pow(10.0, 4.0 / 20.0) * (1.0 / 5.0);
    const double expected = 10.0 * std::log10(amplitude * amplitude / 512.0 / 4.0);
    QVERIFY2(std::fabs(r.levels[0] - expected) < 1e-9, qPrintable(QString::number(r.levels[0], 'g', 17)));
  }

  void distanceGate()
  {
    splref::Source s;
    s.path = flatPath.toStdString();
    s.model = &flat;
    s.band.assign(3, cplx(1.0, 0.0));
    s.position[0] = 1.0;
    splref::Settings set;
    set.freqs = axisBand(firstBin, 3);
    const Points pts = {{2.0, 0.0, 0.0}, {2.000001, 0.0, 0.0}, {1.0, 0.0, -1.0}, {1.0, 0.999999, 0.0}};
    const LibResult r = runLibrary({s}, pts, set, 1);
    QCOMPARE(r.levels[0], 0.0);
    QVERIFY(r.levels[1] != 0.0 && std::isfinite(r.levels[1]));
    QCOMPARE(r.levels[2], 0.0);
    QCOMPARE(r.levels[3], 0.0);
    // A second, far source does not lift the gate of the near one.
    splref::Source far = s;
    far.position[0] = 50.0;
    const LibResult two = runLibrary({far, s}, pts, set, 1);
    QCOMPARE(two.levels[0], 0.0);
    QVERIFY(two.levels[1] != 0.0);
  }

  void againstReference_data()
  {
    QTest::addColumn<int>("signalType");
    QTest::addColumn<bool>("compensate");
    QTest::addColumn<bool>("environment");
    QTest::addColumn<int>("seed");
    QTest::newRow("pink, compensated, air") << 0 << true << true << 1;
    QTest::newRow("dask, plain") << 1 << false << false << 2;
    QTest::newRow("vorl, air") << 2 << false << true << 3;
    QTest::newRow("no limit, compensation ignored") << 3 << true << true << 4;
  }
  void againstReference()
  {
    QFETCH(int, signalType);
    QFETCH(bool, compensate);
    QFETCH(bool, environment);
    QFETCH(int, seed);
    std::mt19937 g{unsigned(seed)};
    // Given order mixes the files so that the processing order differs from it.
    std::vector<splref::Source> sources = {source(flat, flatPath, g), source(pattern, patternPath, g),
                                           source(flat, flatPath, g), source(pattern, patternPath, g),
                                           source(pattern, patternPath, g)};
    splref::Settings set;
    set.freqs = axisBand(firstBin, nBins);
    set.signalType = signalType;
    set.compensate = compensate;
    set.environment = environment;
    set.temperature = 25.0;
    set.humidity = 35.0;
    set.pressure = 98000.0;
    Points pts = randomPoints(g, 300);
    pts.push_back({sources[0].position[0] + 0.5, sources[0].position[1], sources[0].position[2]});
    const splref::Result ref = splref::compute(sources, pts, set);
    const LibResult lib = runLibrary(sources, pts, set, 2);
    QCOMPARE(lib.status, 0);
    compareLevels(lib.levels, ref.levels, 1e-9);
    QCOMPARE(lib.levels.back(), 0.0);
    QCOMPARE(lib.limited, ref.limited);
    for (size_t k = 0; k < sources.size(); ++k)
      QVERIFY(std::fabs(lib.excess[k] - ref.excess[k]) < 1e-12);
    if (signalType == 3) {
      for (size_t k = 0; k < sources.size(); ++k) {
        QVERIFY(!lib.limited[k]);
        QCOMPARE(lib.excess[k], 0.0);
      }
    }
  }

  void twoSourcesInterfere()
  {
    // Two identical flat sources 0.5 wavelengths apart in path length cancel; in phase they add 6 dB.
    splref::Settings set;
    set.freqs = axisBand(256, 1); // 500 Hz
    const double c = splref::soundSpeed(20.0, 50.0, 101325.0);
    const double lambda = c / 500.0;
    splref::Source a;
    a.path = flatPath.toStdString();
    a.model = &flat;
    a.band = {cplx(1.0, 0.0)};
    splref::Source b = a;
    b.position[0] = -lambda / 2.0; // behind a on the x axis: the flat balloon has no direction
    const Points pts = {{10.0, 0.0, 0.0}};
    const LibResult one = runLibrary({a}, pts, set, 5);
    const LibResult both = runLibrary({a, b}, pts, set, 5);
    const splref::Result ref = splref::compute({a, b}, pts, set);
    compareLevels(both.levels, ref.levels, 1e-9);
    // Different distances: the cancellation is not complete but deep.
    QVERIFY(both.levels[0] < one.levels[0] - 15.0);
    b.position[0] = -lambda;
    const LibResult inPhase = runLibrary({a, b}, pts, set, 5);
    QVERIFY(std::fabs(inPhase.levels[0] - one.levels[0] - 20.0 * std::log10(1.0 + 10.0 / (10.0 + lambda))) < 1e-6);
  }

  void limitedSource()
  {
    splref::Source s;
    s.path = patternPath.toStdString();
    s.model = &pattern;
    s.band.assign(size_t(nBins), cplx(1.0, 0.0));
    s.band[2] = cplx(0.0, 2.0); // largest modulus 2: compensation adds 6.0206 dB
    splref::Settings set;
    set.freqs = axisBand(firstBin, nBins);
    set.signalType = 0; // limit 6 dB
    const Points pts = {{5.0, 1.0, 0.5}};
    s.terms[0] = 6.0;
    LibResult r = runLibrary({s}, pts, set, 1);
    QVERIFY(!r.limited[0]);
    QCOMPARE(r.excess[0], 0.0);
    const double atLimit = r.levels[0];
    s.terms[0] = 9.5;
    r = runLibrary({s}, pts, set, 1);
    QVERIFY(r.limited[0]);
    QVERIFY(std::fabs(r.excess[0] - 3.5) < 1e-12);
    QCOMPARE(r.levels[0], atLimit);
    s.terms[0] = 0.0;
    set.compensate = true;
    r = runLibrary({s}, pts, set, 1);
    QVERIFY(r.limited[0]);
    QVERIFY(std::fabs(r.excess[0] - (20.0 * std::log10(2.0) - 6.0)) < 1e-12);
    QVERIFY(std::fabs(20.0 * std::log10(2.0) - 6.0206) < 1e-4);
  }

  void threadAndChunkInvariance()
  {
    std::mt19937 g(11);
    std::vector<splref::Source> sources;
    for (int k = 0; k < 7; ++k)
      sources.push_back(k % 3 == 0 ? source(flat, flatPath, g) : source(pattern, patternPath, g));
    splref::Settings set;
    set.freqs = axisBand(firstBin, nBins);
    set.environment = true;
    set.signalType = 0;
    set.compensate = true;
    const Points pts = randomPoints(g, 257);
    const int maxThreads = omp_get_max_threads();
    omp_set_num_threads(1);
    const LibResult base = runLibrary(sources, pts, set, 1);
    for (int threads : {1, 2, 3, 4}) {
      omp_set_num_threads(threads);
      for (double chunk : {1.0, 2.0, 3.0, 5.0, 7.0, 100.0}) {
        const LibResult r = runLibrary(sources, pts, set, chunk);
        QCOMPARE(r.status, 0);
        for (size_t m = 0; m < pts.size(); ++m)
          QCOMPARE(r.levels[m], base.levels[m]); // exact, not fuzzy
        QCOMPARE(r.excess, base.excess);
      }
    }
    omp_set_num_threads(maxThreads);
    compareLevels(base.levels, splref::compute(sources, pts, set).levels, 1e-9);
  }

  void ditheringReproducibleAndAsDescribed_data()
  {
    QTest::addColumn<int>("chunk");
    QTest::newRow("one chunk: each copy perturbs the undithered data") << 10;
    QTest::newRow("chunks of 2: each source dithers its file's own balloon") << 2;
    QTest::newRow("chunks of 1") << 1;
  }
  void ditheringReproducibleAndAsDescribed()
  {
    QFETCH(int, chunk);
    std::mt19937 g(5);
    std::vector<splref::Source> sources = {source(pattern, patternPath, g), source(flat, flatPath, g),
                                           source(pattern, patternPath, g), source(pattern, patternPath, g)};
    splref::Settings set;
    set.freqs = axisBand(firstBin, 3);
    for (auto &s : sources)
      s.band.resize(3);
    set.dithering = true;
    set.ditherAmount = 8.0;
    set.chunkSize = chunk;
    const Points pts = randomPoints(g, 64);
    const int maxThreads = omp_get_max_threads();
    omp_set_num_threads(1);
    TeskLib_initialize();
    const LibResult one = runLibrary(sources, pts, set, chunk);
    omp_set_num_threads(4);
    TeskLib_initialize();
    const LibResult four = runLibrary(sources, pts, set, chunk);
    omp_set_num_threads(maxThreads);
    QCOMPARE(one.levels, four.levels);
    compareLevels(one.levels, splref::compute(sources, pts, set).levels, 1e-9);
    // Without re-seeding, a second run draws new numbers and differs.
    const LibResult again = runLibrary(sources, pts, set, chunk);
    QVERIFY(again.levels != one.levels);
  }

  // A chunk size below 1 would process no source: it is taken as 1, so the map is the
  // map of chunk size 1, not -infinity everywhere.
  void chunkSizeBelowOneIsOne_data()
  {
    QTest::addColumn<double>("chunk");
    QTest::newRow("0") << 0.0;
    QTest::newRow("0.5") << 0.5;
    QTest::newRow("-3") << -3.0;
    QTest::newRow("-infinity") << -std::numeric_limits<double>::infinity();
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
  }
  void chunkSizeBelowOneIsOne()
  {
    QFETCH(double, chunk);
    std::mt19937 g(21);
    const std::vector<splref::Source> sources = {source(pattern, patternPath, g), source(flat, flatPath, g),
                                                 source(pattern, patternPath, g)};
    splref::Settings set;
    set.freqs = axisBand(firstBin, nBins);
    set.signalType = 0;
    // Only the dithering path works in chunks; re-seeding lets both runs draw the same numbers.
    set.dithering = true;
    const Points pts = randomPoints(g, 40);
    TeskLib_initialize();
    const LibResult one = runLibrary(sources, pts, set, 1.0);
    TeskLib_initialize();
    const LibResult r = runLibrary(sources, pts, set, chunk);
    QCOMPARE(r.status, 0);
    for (double level : r.levels)
      QVERIFY(std::isfinite(level));
    QCOMPARE(r.levels, one.levels);
    QCOMPARE(r.limited, one.limited);
    QCOMPARE(r.excess, one.excess);
  }

  // A file that fails in a later chunk leaves no flag or excess level of the sources that
  // earlier chunks had already set up.
  void failedFileLeavesNoPerSourceOutput_data()
  {
    QTest::addColumn<double>("chunk");
    QTest::newRow("chunks of 1") << 1.0;
    QTest::newRow("chunks of 2") << 2.0;
  }
  void failedFileLeavesNoPerSourceOutput()
  {
    QFETCH(double, chunk);
    splref::Source s;
    s.path = patternPath.toStdString();
    s.model = &pattern;
    s.band.assign(size_t(nBins), cplx(1.0, 0.0));
    s.terms[0] = 20.0; // over the limit of 6 dB
    splref::Source missing = s;
    // Sorts after both files, so it is read last, after the others have been limited.
    missing.path = dir.filePath("z-missing.pol3d").toStdString();
    splref::Settings set;
    set.freqs = axisBand(firstBin, nBins);
    set.signalType = 0;
    // Without dithering every file is read before any flag is set: only the chunked path
    // can fail after earlier chunks have set theirs.
    set.dithering = true;
    const Points pts = {{5.0, 1.0, 0.5}, {-4.0, 2.0, 0.0}};
    const LibResult good = runLibrary({s, s}, pts, set, chunk);
    QVERIFY(good.limited[0] && good.limited[1]); // what would be left behind

    const LibResult r = runLibrary({s, missing, s}, pts, set, chunk);
    QCOMPARE(r.status, int(POL3D_OPEN_FAILED));
    QCOMPARE(r.levels, std::vector<double>(2, 0.0));
    QCOMPARE(r.limited, std::vector<bool>(3, false));
    QCOMPARE(r.excess, std::vector<double>(3, 0.0));
  }

  // Each source dithers its file's balloon as the file holds it: a source that shares the file
  // of the source before it gets no second dithering where a chunk ends, so the chunk size
  // changes no level (100 cabinets of one model used to carry up to twenty perturbations).
  void ditheredMapDoesNotDependOnChunkSize()
  {
    std::mt19937 g(77);
    std::vector<splref::Source> sources;
    for (int k = 0; k < 100; ++k) {
      splref::Source s = source(pattern, patternPath, g);
      s.band.resize(2);
      sources.push_back(s);
    }
    splref::Settings set;
    set.freqs = axisBand(firstBin, 2);
    set.dithering = true;
    set.environment = true;
    Points pts;
    for (const auto &p : randomPoints(g, 60))
      pts.push_back({p[0], p[1], 8.0 + p[2]}); // above every cabinet
    std::vector<std::vector<double>> levels;
    for (double chunk : {1.0, 5.0, 100.0}) {
      TeskLib_initialize();
      const LibResult r = runLibrary(sources, pts, set, chunk);
      QCOMPARE(r.status, 0);
      levels.push_back(r.levels);
    }
    for (double v : levels[0])
      QVERIFY(v != 0.0 && std::isfinite(v));
    compareLevels(levels[1], levels[0], 1e-12);
    compareLevels(levels[2], levels[0], 1e-12);
  }

  // The dithered map against its steps written out plainly (sources in processing order, each
  // perturbing its file's balloon with the next draws, bin by bin, direction by direction),
  // with sources of one file on both sides of chunk boundaries; the generator is left where
  // the plain steps leave it.
  void ditheredMapMatchesPlainSteps_data()
  {
    QTest::addColumn<int>("threads");
    QTest::newRow("1 thread") << 1;
    QTest::newRow("2 threads") << 2;
    QTest::newRow("4 threads") << 4;
  }
  void ditheredMapMatchesPlainSteps()
  {
    QFETCH(int, threads);
    std::mt19937 g(99);
    std::vector<splref::Source> sources;
    for (int k = 0; k < 7; ++k) {
      splref::Source s = k % 3 == 2 ? source(flat, flatPath, g) : source(pattern, patternPath, g);
      s.band.resize(3);
      sources.push_back(s);
    }
    splref::Settings set;
    set.freqs = axisBand(firstBin, 3);
    set.dithering = true;
    set.ditherAmount = 12.0;
    set.environment = true;
    set.signalType = 0;
    set.chunkSize = 2;
    Points pts = randomPoints(g, 120);
    pts.push_back({sources[1].position[0] + 0.4, sources[1].position[1], sources[1].position[2]});
    const int maxThreads = omp_get_max_threads();
    omp_set_num_threads(threads);
    TeskLib_initialize();
    genrand_uint32(); // the map starts half-way through a draw's pair of words
    const LibResult lib = runLibrary(sources, pts, set, set.chunkSize);
    const double libNext = b_rand();
    omp_set_num_threads(maxThreads);
    QCOMPARE(lib.status, 0);
    QCOMPARE(lib.levels.back(), 0.0);

    // The plain steps, from a generator in the same place.
    splref::Uniform plain;
    plain.skipWord();
    const splref::Result ref = splref::compute(sources, pts, set, &plain);
    compareLevels(lib.levels, ref.levels, 1e-9);
    QCOMPARE(lib.excess, ref.excess);
    QCOMPARE(libNext, plain.next());
  }

  // Taking draws by position leaves the generator as taking them one by one does, wherever in a
  // block of words it starts and however many it keeps.
  void selectedDrawsAreTheSequence_data()
  {
    QTest::addColumn<int>("wordsBefore");
    QTest::addColumn<int>("count");
    QTest::newRow("from the start") << 0 << 5000;
    QTest::newRow("one word in") << 1 << 3119;
    QTest::newRow("mid-block, odd") << 623 << 700;
    QTest::newRow("none kept") << 10 << 0;
  }
  void selectedDrawsAreTheSequence()
  {
    QFETCH(int, wordsBefore);
    QFETCH(int, count);
    TeskLib_initialize();
    for (int i = 0; i < wordsBefore; ++i)
      genrand_uint32();
    std::vector<double> one(size_t(count) + 1);
    for (double &v : one)
      v = b_rand();
    TeskLib_initialize();
    for (int i = 0; i < wordsBefore; ++i)
      genrand_uint32();
    std::vector<int32_T> wanted;
    for (int i = 0; i < count; i += 1 + i % 7)
      wanted.push_back(i);
    std::vector<double> kept(wanted.size());
    b_randSelect(count, wanted.data(), int32_T(wanted.size()), kept.data());
    for (size_t k = 0; k < wanted.size(); ++k)
      QCOMPARE(kept[k], one[size_t(wanted[k])]);
    QCOMPARE(b_rand(), one.back());
  }

  // The microphone prediction draws from the same sequence after a map: it gets the numbers it
  // got when the map drew all N x n_b x 65160 of them one by one.
  // The dithered map shares the draws of a pass out over the threads, each from a copy of the
  // generator jumped to its share (with 16 bins some shares start millions of words on): the
  // levels, and the generator after the map, are those of one thread.
  void ditheredMapSameForEveryThreadCount()
  {
    std::mt19937 g(123);
    std::vector<splref::Source> sources;
    for (int k = 0; k < 6; ++k) {
      splref::Source s = k % 2 ? source(flat, flatPath, g) : source(pattern, patternPath, g);
      s.band.resize(16, cplx(0.9, 0.1));
      sources.push_back(s);
    }
    splref::Settings set;
    set.freqs = axisBand(firstBin, 16);
    set.dithering = true;
    set.environment = true;
    const Points pts = randomPoints(g, 150);
    const int maxThreads = omp_get_max_threads();
    std::vector<double> one;
    double oneNext = 0.0;
    for (int threads : {1, 2, 3, 4, 7}) {
      omp_set_num_threads(threads);
      TeskLib_initialize();
      const LibResult r = runLibrary(sources, pts, set, 5.0);
      const double next = b_rand();
      QCOMPARE(r.status, 0);
      if (threads == 1) {
        one = r.levels;
        oneNext = next;
        QVERIFY(std::count_if(one.begin(), one.end(), [](double v) { return v != 0.0 && std::isfinite(v); }) > 100);
        continue;
      }
      QVERIFY2(r.levels == one, qPrintable(QString("%1 threads").arg(threads)));
      QVERIFY(next == oneNext);
    }
    omp_set_num_threads(maxThreads);
  }

  // While one thread reads the files, another may already draw from a copy of the generator: a
  // map whose last file cannot be read takes no draw at all (the next draw is the one before the
  // map), and the next map is the one it would have been without the failed one.
  void failedDitheredMapTakesNoDraw()
  {
    std::mt19937 g(77);
    std::vector<splref::Source> sources;
    for (int k = 0; k < 6; ++k) {
      splref::Source s = k % 2 ? source(flat, flatPath, g) : source(pattern, patternPath, g);
      s.band.resize(16, cplx(0.9, 0.1));
      sources.push_back(s);
    }
    std::vector<splref::Source> failing = sources;
    splref::Source missing = sources.front();
    // Sorts after both files, so it is read last.
    missing.path = dir.filePath("z-missing.pol3d").toStdString();
    failing.push_back(missing);
    splref::Settings set;
    set.freqs = axisBand(firstBin, 16);
    set.dithering = true;
    const Points pts = randomPoints(g, 150);
    const int maxThreads = omp_get_max_threads();
    for (int threads : {1, 2, 4}) {
      omp_set_num_threads(threads);
      TeskLib_initialize();
      const LibResult good = runLibrary(sources, pts, set, 5.0);
      const double goodNext = b_rand();
      QCOMPARE(good.status, 0);

      TeskLib_initialize();
      RandStream before;
      randstream_copy(&before);
      const LibResult failed = runLibrary(failing, pts, set, 5.0);
      QCOMPARE(failed.status, int(POL3D_OPEN_FAILED));
      QCOMPARE(failed.levels, std::vector<double>(pts.size(), 0.0));
      RandStream after;
      randstream_copy(&after);
      QVERIFY2(b_rand() == randstream_draw(&before), qPrintable(QString("%1 threads").arg(threads)));
      randstream_adopt(&after);
      const LibResult again = runLibrary(sources, pts, set, 5.0);
      QCOMPARE(again.status, 0);
      QVERIFY2(again.levels == good.levels, qPrintable(QString("%1 threads").arg(threads)));
      QVERIFY(b_rand() == goodNext);
    }
    omp_set_num_threads(maxThreads);
  }

  // With many points the next pass is drawn in one share beside the sums, and the other threads
  // make a source's rows as soon as its draws are taken: the levels and the generator after the
  // map are still those of one thread, and the map keeps to its plain steps.
  void ditheredMapRowsMadeWhileDrawn()
  {
    std::mt19937 g(404);
    std::vector<splref::Source> sources;
    for (int k = 0; k < 10; ++k) {
      splref::Source s = k % 3 ? source(pattern, patternPath, g) : source(flat, flatPath, g);
      s.band.resize(2);
      sources.push_back(s);
    }
    splref::Settings set;
    set.freqs = axisBand(firstBin, 2);
    set.dithering = true;
    set.environment = true;
    const Points pts = randomPoints(g, 7000);
    const int maxThreads = omp_get_max_threads();
    std::vector<double> one;
    double oneNext = 0.0;
    for (int threads : {1, 2, 3}) {
      omp_set_num_threads(threads);
      TeskLib_initialize();
      const LibResult r = runLibrary(sources, pts, set, 5.0);
      const double next = b_rand();
      QCOMPARE(r.status, 0);
      if (threads == 1) {
        one = r.levels;
        oneNext = next;
        continue;
      }
      QVERIFY2(r.levels == one, qPrintable(QString("%1 threads").arg(threads)));
      QVERIFY(next == oneNext);
    }
    omp_set_num_threads(maxThreads);
    TeskLib_initialize();
    compareLevels(one, splref::compute(sources, pts, set).levels, 1e-9);
  }

  // With two threads one reads the files while the other finds the directions and then takes
  // draws ahead, source after source, until the files are read. Many bins make the reading long
  // and many points large tables: the sources drawn ahead fill several passes, whose rows are
  // made from the draws taken ahead, and the passes after them draw beside their sums again.
  // Each of three maps in a row, and the generator after them, are those of one thread.
  void ditheredMapDrawnAheadOverSeveralPasses()
  {
    std::mt19937 g(2718);
    std::vector<splref::Source> sources;
    for (int k = 0; k < 14; ++k) {
      splref::Source s = k % 2 ? source(flat, flatPath, g) : source(pattern, patternPath, g);
      s.band.resize(49, cplx(0.8, -0.2));
      sources.push_back(s);
    }
    splref::Settings set;
    set.freqs = axisBand(firstBin, 49);
    set.dithering = true;
    set.environment = true;
    const Points pts = randomPoints(g, 6000);
    const int maxThreads = omp_get_max_threads();
    std::vector<std::vector<double>> maps[2];
    double next[2] = {0.0, 0.0};
    for (int t = 0; t < 2; ++t) {
      omp_set_num_threads(t + 1);
      TeskLib_initialize();
      for (int k = 0; k < 3; ++k) {
        const LibResult r = runLibrary(sources, pts, set, 5.0);
        QCOMPARE(r.status, 0);
        maps[t].push_back(r.levels);
      }
      next[t] = b_rand();
    }
    omp_set_num_threads(maxThreads);
    QVERIFY(std::count_if(maps[0][0].begin(), maps[0][0].end(), [](double v) { return v != 0.0 && std::isfinite(v); }) > 5000);
    // Every map draws anew: the three differ.
    QVERIFY(maps[0][0] != maps[0][1] && maps[0][1] != maps[0][2]);
    for (int k = 0; k < 3; ++k)
      QVERIFY2(maps[1][k] == maps[0][k], qPrintable(QString("map %1").arg(k + 1)));
    QVERIFY(next[1] == next[0]);
  }

  // A pair of words that makes no draw is skipped by the sequence. Where that happens in a share
  // before the last, the later shares started two words early: the pass is drawn again on one
  // thread, and the map is still that of one thread.
  void ditheredMapWithASkippedPair()
  {
    std::mt19937 g(321);
    std::vector<splref::Source> sources;
    for (int k = 0; k < 4; ++k) {
      splref::Source s = source(pattern, patternPath, g);
      s.band.resize(4, cplx(1.0, 0.0));
      sources.push_back(s);
    }
    splref::Settings set;
    set.freqs = axisBand(firstBin, 4);
    set.dithering = true;
    const Points pts = randomPoints(g, 80);
    std::vector<std::uint32_t> words(624);
    for (auto &w : words)
      w = std::uint32_t(g());
    // Draw 5 of the map is the pair of words 10 and 11, which makes 0: it is skipped.
    words[10] = splMapTestUntemper(3);
    words[11] = splMapTestUntemper(17);
    const int maxThreads = omp_get_max_threads();
    std::vector<std::vector<double>> levels;
    std::vector<double> next;
    for (int threads : {1, 2, 4}) {
      omp_set_num_threads(threads);
      TeskLib_initialize();
      randstate_set(words.data(), 0);
      const LibResult r = runLibrary(sources, pts, set, 5.0);
      QCOMPARE(r.status, 0);
      levels.push_back(r.levels);
      next.push_back(b_rand());
    }
    omp_set_num_threads(maxThreads);
    QVERIFY(levels[1] == levels[0]);
    QVERIFY(levels[2] == levels[0]);
    QCOMPARE(next[1], next[0]);
    QCOMPARE(next[2], next[0]);
    // Without the skipped pair the map is another one: the pair did fall among its draws.
    TeskLib_initialize();
    words[11] = splMapTestUntemper(64);
    randstate_set(words.data(), 0);
    QVERIFY(runLibrary(sources, pts, set, 5.0).levels != levels[0]);
  }

  void microphoneAfterDitheredMapDrawsAsBefore()
  {
    std::mt19937 g(31);
    std::vector<splref::Source> sources;
    for (int k = 0; k < 4; ++k) {
      splref::Source s = k % 2 ? source(flat, flatPath, g) : source(pattern, patternPath, g);
      s.band.resize(4);
      sources.push_back(s);
    }
    splref::Settings set;
    set.freqs = axisBand(firstBin, 4);
    set.dithering = true;
    const double mic[3] = {9.0, 7.5, 1.0};
    TeskLib_initialize();
    QCOMPARE(runLibrary(sources, randomPoints(g, 30), set, 5.0).status, 0);
    const std::vector<cplx> afterMap = ditheredMicrophoneResponse(sources, mic);
    TeskLib_initialize();
    for (long i = 0; i < long(sources.size()) * 4 * 65160; ++i)
      b_rand();
    const std::vector<cplx> afterDraws = ditheredMicrophoneResponse(sources, mic);
    QCOMPARE(afterMap.size(), size_t(512));
    QVERIFY(afterMap == afterDraws);
  }

  void edgeInputs()
  {
    splref::Source s;
    s.path = flatPath.toStdString();
    s.model = &flat;
    s.band.assign(2, cplx(1.0, 0.0));
    splref::Settings set;
    set.freqs = axisBand(firstBin, 2);
    const Points pts = {{5.0, 0.0, 0.0}};
    LibResult r = runLibrary({s}, {}, set, 5);
    QCOMPARE(r.status, 0);
    QVERIFY(r.levels.empty());
    QCOMPARE(r.limited.size(), size_t(1));

    splref::Source missing = s;
    missing.path = dir.filePath("c-missing.pol3d").toStdString();
    r = runLibrary({s, missing}, pts, set, 5);
    QCOMPARE(r.status, int(POL3D_OPEN_FAILED));
    QCOMPARE(r.levels, std::vector<double>{0.0});

    set.freqs = axisBand(firstBin, 3); // disagrees with the processor band's 2 bins
    r = runLibrary({s}, pts, set, 5);
    QCOMPARE(r.status, int(SPLMAP_BAD_INPUT));
    QVERIFY(QString(splMapStatusText(r.status)).contains("inputs"));
  }
};

QTEST_GUILESS_MAIN(TstTeskSplMap)
#include "tst_tesk_spl_map.moc"
