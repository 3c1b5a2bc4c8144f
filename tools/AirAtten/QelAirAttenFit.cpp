#include "tools/AirAtten/QelAirAttenFit.h"

#include "Prediction/QelAirAttenTable.h"
#include "Prediction/QelPQ44Section.h"
#include "PredictionLibrary/TeskLibAir.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

#ifdef _OPENMP
#include <omp.h>
#endif

namespace QelAirAttenFit {

using namespace QelAirAtten;

const std::array<PublishedCell, 4> publishedCells = {{
    {0, 0, 25, 20, {216, 12, 5, 231, 1, 13}},
    {0, 14, 25, 20, {233, 21, 114, 235, 174, 47}},
    {0, 33, 25, 20, {147, 234, 17, 193, 17, 207}},
    {0, 38, 25, 20, {100, 118, 20, 170, 13, 211}},
}};

namespace {

constexpr int axisPointCount = 512;
constexpr int firstPoint = bandFirstPoint;
constexpr int topPoint = 496;   // 16 kHz
constexpr int pointStep = 4;
constexpr int fitPointCount = (axisPointCount - 1 - firstPoint) / pointStep + 1;

int fitPoint(int j)
{
    return firstPoint + j * pointStep;
}

using Curve = std::array<double, fitPointCount>;

struct Target {
    Curve loss;
    int bandCount; // fit points in the band
};

// The absorption per metre of one atmosphere (pressure row, humidity,
// temperature) at all 512 axis points; distance only scales it.
std::vector<double> absorptionOf(int p, int h, int t)
{
    static const std::vector<double> frequencies = [] {
        std::vector<double> f(axisPointCount);
        for (int k = 0; k < axisPointCount; ++k)
            f[k] = axisFrequency(k);
        return f;
    }();
    std::vector<double> alpha(axisPointCount);
    getAirAtenuationCoeff(frequencies.data(), airAtten_temperatureArray[t], airAtten_humidityArray[h],
                          std::round(1000.0 * double(airAtten_pressureArray[p])), alpha.data());
    return alpha;
}

std::vector<double> lossOf(const std::vector<double> &alpha, int d)
{
    std::vector<double> loss(axisPointCount);
    for (int k = 0; k < axisPointCount; ++k)
        loss[k] = alpha[k] * airAtten_distanceArray[d];
    return loss;
}

Target targetOf(const std::vector<double> &loss)
{
    const int top = bandTopPoint(loss);
    Target target{};
    target.bandCount = 0;
    for (int j = 0; j < fitPointCount; ++j) {
        target.loss[j] = loss[fitPoint(j)];
        if (fitPoint(j) <= top)
            target.bandCount = j + 1;
    }
    return target;
}

// The six indices as real numbers, so that a damped Gauss-Newton search
// (Levenberg-Marquardt) can move them together; the result is rounded to
// bytes.
using Params = std::array<double, 6>;

constexpr double ln20 = 2.995732273553991;

// Mean squared error per band point above which a warm start is not trusted.
constexpr double reseedError = 0.07 * 0.07;

class ContinuousFitter
{
public:
    explicit ContinuousFitter(const Target &target) : target(target), f2(squaredKilohertz()) {}

    // Returns the sum of squared residuals at the end.
    double fit(Params &x, int iterations)
    {
        Residuals r;
        Curve s[2];
        std::array<Curve, 3> ds[2];
        section(x, 0, s[0], &ds[0]);
        section(x, 1, s[1], &ds[1]);
        double e = residuals(s[0], s[1], r);
        double lambda = 1e-3;
        for (int it = 0; it < iterations; ++it) {
            // The residuals' derivatives: a section's own derivatives in the
            // band, and above it only where the boost limit is exceeded.
            std::array<Residuals, 6> jac;
            const double w = std::sqrt(penaltyWeight);
            for (int c = 0; c < 6; ++c)
                for (int j = 0; j < fitPointCount; ++j)
                    jac[c][j] = j < target.bandCount ? ds[c / 3][c % 3][j] : (r[j] > 0.0 ? w * ds[c / 3][c % 3][j] : 0.0);
            double jtj[6][6], jtr[6];
            for (int a = 0; a < 6; ++a) {
                jtr[a] = 0.0;
                for (int j = 0; j < fitPointCount; ++j)
                    jtr[a] += jac[a][j] * r[j];
                for (int b = 0; b <= a; ++b) {
                    double sum = 0.0;
                    for (int j = 0; j < fitPointCount; ++j)
                        sum += jac[a][j] * jac[b][j];
                    jtj[a][b] = jtj[b][a] = sum;
                }
            }
            bool improved = false;
            for (int tries = 0; tries < 8 && !improved; ++tries) {
                double m[6][7];
                for (int a = 0; a < 6; ++a) {
                    // An index held at its bound by a descent that would
                    // push it further stays there: without this the step
                    // would be cut off at the bound and the search crawl.
                    const bool held = (x[a] <= 0.0 && jtr[a] > 0.0) || (x[a] >= 255.0 && jtr[a] < 0.0);
                    for (int b = 0; b < 6; ++b) {
                        const bool other = (x[b] <= 0.0 && jtr[b] > 0.0) || (x[b] >= 255.0 && jtr[b] < 0.0);
                        m[a][b] = held || other ? 0.0 : jtj[a][b];
                    }
                    m[a][a] = held ? 1.0 : jtj[a][a] * (1.0 + lambda) + 1e-9;
                    m[a][6] = held ? 0.0 : -jtr[a];
                }
                Params step{};
                if (!solve(m, step)) {
                    lambda *= 10.0;
                    continue;
                }
                Params y = x;
                for (int c = 0; c < 6; ++c)
                    y[c] = std::clamp(y[c] + step[c], 0.0, 255.0);
                Curve n0, n1;
                section(y, 0, n0, nullptr);
                section(y, 1, n1, nullptr);
                Residuals nr;
                const double ne = residuals(n0, n1, nr);
                if (ne < e) {
                    const double gain = e - ne;
                    x = y;
                    section(x, 0, s[0], &ds[0]);
                    section(x, 1, s[1], &ds[1]);
                    r = nr;
                    e = ne;
                    lambda = std::max(lambda / 3.0, 1e-9);
                    improved = true;
                    if (gain < 1e-5 + 1e-3 * e)
                        return e;
                } else {
                    lambda *= 4.0;
                }
            }
            if (!improved)
                break;
        }
        return e;
    }

    double error(const Params &x) const
    {
        Curve a, b;
        Residuals r;
        section(x, 0, a, nullptr);
        section(x, 1, b, nullptr);
        return residuals(a, b, r);
    }

private:
    using Residuals = std::array<double, fitPointCount>;

    // One section's response in dB at the fit points and, when asked, its
    // derivatives by the centre, bandwidth and gain indices.
    void section(const Params &x, int sec, Curve &out, std::array<Curve, 3> *d) const
    {
        constexpr double dbPerNeper = 4.342944819032518; // 10 / ln 10
        constexpr double ln10 = 2.302585092994046;
        const double c = x[3 * sec], b = x[3 * sec + 1], g = x[3 * sec + 2];
        const double scale = std::exp(-2.0 * ln20 * c / 255.0); // (1 kHz / fc)^2
        const double bwq = (0.3 + 3.7 * b / 255.0) / 1.43;
        const double k = bwq * bwq; // 1 / Q^2
        const double dkdb = 2.0 * bwq * 3.7 / 255.0 / 1.43;
        const double a1 = std::pow(10.0, g / 170.0);
        const double a2 = a1 - 1.0; // A^2 - 1
        const double da2dg = ln10 / 170.0 * a1;
        for (int j = 0; j < fitPointCount; ++j) {
            const double x2 = f2[j] * scale;
            const double u = (1.0 - x2) * (1.0 - x2);
            const double v = x2 * k;
            const double uv = u + v;
            const double r = v / uv;
            const double p = 1.0 + a2 * r;
            out[j] = dbPerNeper * std::log(p);
            if (d) {
                const double drdx2 = k * (u + 2.0 * x2 * (1.0 - x2)) / (uv * uv);
                const double drdk = x2 * u / (uv * uv);
                (*d)[0][j] = dbPerNeper * a2 * drdx2 * x2 * (-2.0 * ln20 / 255.0) / p;
                (*d)[1][j] = dbPerNeper * a2 * drdk * dkdb / p;
                (*d)[2][j] = dbPerNeper * da2dg * r / p;
            }
        }
    }

    double residuals(const Curve &a, const Curve &b, Residuals &r) const
    {
        double sum = 0.0;
        const double w = std::sqrt(penaltyWeight);
        for (int j = 0; j < fitPointCount; ++j) {
            if (j < target.bandCount)
                r[j] = a[j] + b[j] - target.loss[j];
            else
                r[j] = w * std::max(0.0, a[j] + b[j] - boostLimitDb);
            sum += r[j] * r[j];
        }
        return sum;
    }

    static bool solve(double m[6][7], Params &out)
    {
        for (int col = 0; col < 6; ++col) {
            int pivot = col;
            for (int row = col + 1; row < 6; ++row)
                if (std::fabs(m[row][col]) > std::fabs(m[pivot][col]))
                    pivot = row;
            if (!(std::fabs(m[pivot][col]) > 1e-300))
                return false;
            if (pivot != col)
                for (int k = 0; k < 7; ++k)
                    std::swap(m[col][k], m[pivot][k]);
            for (int row = col + 1; row < 6; ++row) {
                const double f = m[row][col] / m[col][col];
                for (int k = col; k < 7; ++k)
                    m[row][k] -= f * m[col][k];
            }
        }
        for (int row = 5; row >= 0; --row) {
            double sum = m[row][6];
            for (int k = row + 1; k < 6; ++k)
                sum -= m[row][k] * out[k];
            out[row] = sum / m[row][row];
        }
        return true;
    }

    // (f / 1 kHz)^2 at the fit points.
    static const Curve &squaredKilohertz()
    {
        static const Curve c = [] {
            Curve c;
            for (int j = 0; j < fitPointCount; ++j) {
                const double f = axisFrequency(fitPoint(j)) / 1000.0;
                c[j] = f * f;
            }
            return c;
        }();
        return c;
    }

    const Target &target;
    const Curve &f2;
};

// The centre index of a frequency, as a real number within the table.
double centreIndex(double frequency)
{
    return std::clamp(255.0 * std::log(frequency / 1000.0) / ln20, 0.0, 255.0);
}

// Section 1 holds the lower centre frequency.
Cell ordered(const Cell &cell)
{
    if (cell[3] < cell[0] || (cell[3] == cell[0] && cell[4] < cell[1]))
        return {cell[3], cell[4], cell[5], cell[0], cell[1], cell[2]};
    return cell;
}

// A search from scratch: a narrow section at the top of the band carrying
// most of the loss and a wide one below it, from a few starting points.
Params fitFromSeeds(const Target &target)
{
    const int top = target.bandCount - 1;
    const double topHz = axisFrequency(fitPoint(top));
    const double topLoss = std::min(target.loss[top], boostLimitDb);
    ContinuousFitter fitter(target);
    Params best{};
    double bestError = std::numeric_limits<double>::infinity();
    for (double upper : {1.0, 1.4}) {
        for (double lowerOctaves : {1.0, 2.0}) {
            Params seed = {centreIndex(topHz / std::pow(2.0, lowerOctaves)), 128.0, topLoss * 0.3 * 17.0,
                           centreIndex(topHz * upper), 32.0, topLoss * 0.7 * 17.0};
            const double e = fitter.fit(seed, 40);
            if (e < bestError) {
                bestError = e;
                best = seed;
            }
        }
    }
    return best;
}

// The bytes of a fit: the indices rounded, section 1 the lower centre.
Cell settle(const Params &x)
{
    Cell cell;
    for (int i = 0; i < 6; ++i)
        cell[i] = static_cast<unsigned char>(std::lround(std::clamp(x[i], 0.0, 255.0)));
    return ordered(cell);
}

} // namespace

std::vector<double> cellLoss(int p, int d, int h, int t)
{
    return lossOf(absorptionOf(p, h, t), d);
}

double axisFrequency(int k)
{
    return 500.0 * std::pow(2.0, (k - 256) / 48.0);
}

int bandTopPoint(const std::vector<double> &loss, double ceilingDb)
{
    int top = firstPoint;
    while (top < topPoint && loss[top + 1] <= ceilingDb)
        ++top;
    return top;
}

double cellResponseDb(const Cell &cell, double frequency)
{
    std::complex<double> h(1.0, 0.0);
    for (int s = 0; s < 2; ++s)
        h *= ComputePQ44WithFrequcies(airAtten_FcVector()[cell[3 * s]], airAtten_Octave3dBVector()[cell[3 * s + 1]],
                                      airAtten_GaindBVector()[cell[3 * s + 2]], frequency);
    return 20.0 * std::log10(std::abs(h));
}

Cell fitCell(int p, int d, int h, int t)
{
    return settle(fitFromSeeds(targetOf(cellLoss(p, d, h, t))));
}

std::vector<unsigned char> generateTable(int threads)
{
    std::vector<unsigned char> table(tableBytes);
    if (threads <= 0) {
#ifdef _OPENMP
        threads = omp_get_max_threads();
#else
        threads = 1;
#endif
    }

    // The absorption of every atmosphere once, not once per distance.
    const int atmospheres = pressureCount * humidityCount * temperatureCount;
    std::vector<std::vector<double>> absorption(atmospheres);
#pragma omp parallel for schedule(static) num_threads(threads)
    for (int a = 0; a < atmospheres; ++a)
        absorption[a] = absorptionOf(a / (humidityCount * temperatureCount), a / temperatureCount % humidityCount,
                                     a % temperatureCount);

    const int chains = pressureCount * distanceCount;
#pragma omp parallel for schedule(dynamic, 1) num_threads(threads)
    for (int chain = 0; chain < chains; ++chain) {
        const int p = chain / distanceCount;
        const int d = chain % distanceCount;
        Params x{};
        bool first = true;
        double previous = 0.0; // error per band point of the last cell
        for (int h = 0; h < humidityCount; ++h) {
            for (int i = 0; i < temperatureCount; ++i) {
                // Up and down the temperatures in turn, so that each cell's
                // predecessor is its neighbour.
                const int t = h % 2 == 0 ? i : temperatureCount - 1 - i;
                const Target target =
                    targetOf(lossOf(absorption[std::size_t((p * humidityCount + h) * temperatureCount + t)], d));
                ContinuousFitter fitter(target);
                if (first) {
                    x = fitFromSeeds(target);
                    previous = fitter.error(x) / target.bandCount;
                    first = false;
                } else {
                    const double warm = fitter.fit(x, 40) / target.bandCount;
                    const double before = previous;
                    previous = warm;
                    // A section faded to 0 dB cannot come back, and a fit
                    // that suddenly got much worse than its predecessor's
                    // has left its valley: start afresh and keep the better.
                    const bool faded = x[2] < 0.5 || x[5] < 0.5;
                    if (faded || (warm > reseedError && warm > 2.0 * before)) {
                        const Params fresh = fitFromSeeds(target);
                        const double e = fitter.error(fresh) / target.bandCount;
                        if (e < warm) {
                            x = fresh;
                            previous = e;
                        }
                    }
                }
                const Cell out = settle(x);
                std::copy(out.begin(), out.end(), table.begin() + std::ptrdiff_t(cellOffset(p, d, h, t)));
            }
        }
    }
    for (const PublishedCell &c : publishedCells)
        std::copy(c.bytes.begin(), c.bytes.end(), table.begin() + std::ptrdiff_t(cellOffset(c.p, c.d, c.h, c.t)));
    return table;
}

} // namespace QelAirAttenFit
