/*
 * Computes the level and phase a modelled loudspeaker radiates in a given direction and packs them
 * into 16-bit words. The constructor prepares what does not depend on azimuth: one bin per
 * frequency, the encoded phases and, for pistons and lines, a table of vertical factors. Record
 * then combines these for one direction, while Response and Directivity work out a bin afresh for
 * whatever frequency they are given. Both routes end in the same directivity formulas, so a change
 * there affects them alike.
 */
#include "SpeakerData/QelBalloonModel.h"

#include <algorithm>
#include <cmath>

namespace QelBalloon {

namespace {

constexpr double kPi = 3.14159265358979323846;
// sinc(x) = 0.5 here: the half-aperture that puts the -6 dB point on a given angle.
constexpr double kSincHalf = 1.8954942670339809;

double Sinc(double x)
{
  // Avoids 0/0; the limit of sin(x)/x at zero is 1.
  if (std::fabs(x) < 1e-9)
    return 1.0;
  return std::sin(x) / x;
}

// Analogue Butterworth sections, evaluated at s = j*f/fc from the normalised poles.
std::complex<double> ButterworthLowPass(double frequency, double corner, int order)
{
  // A zero order or corner switches the filter off: it passes everything with gain 1.
  if (order <= 0 || corner <= 0.0)
    return 1.0;
  const std::complex<double> s(0.0, frequency / corner);
  std::complex<double> h(1.0, 0.0);
  for (int k = 0; k < order; ++k) {
    // Spreads the poles evenly over the left half of the unit circle: order 2 gives 135 and 225
    // degrees.
    const double angle = kPi * (2.0 * k + order + 1.0) / (2.0 * order);
    const std::complex<double> pole(std::cos(angle), std::sin(angle));
    // Each factor equals 1 at s = 0, which keeps the pass-band gain at 1 for every order.
    h *= -pole / (s - pole);
  }
  return h;
}

std::complex<double> ButterworthHighPass(double frequency, double corner, int order)
{
  if (order <= 0 || corner <= 0.0)
    return 1.0;
  // Comes after the switched-off test, so a disabled high-pass still passes 0 Hz, and before the
  // division by s, which would be zero.
  if (frequency <= 0.0)
    return 0.0;
  // Low-pass to high-pass: s -> 1/s.
  const std::complex<double> s(0.0, frequency / corner);
  const std::complex<double> inv = 1.0 / s;
  std::complex<double> h(1.0, 0.0);
  for (int k = 0; k < order; ++k) {
    const double angle = kPi * (2.0 * k + order + 1.0) / (2.0 * order);
    const std::complex<double> pole(std::cos(angle), std::sin(angle));
    h *= -pole / (inv - pole);
  }
  return h;
}

// The aperture that gives the stated coverage at wave number k, limited by the
// radiator's physical size: below the pattern-control frequency the size rules.
double HalfAperture(double k, double size, double coverageDeg)
{
  // Capped at 180 degrees because beyond a half angle of 90 the sine would fall again.
  double halfAngle = std::min(coverageDeg, 180.0) * 0.5 * kPi / 180.0;
  double s = std::sin(halfAngle);
  if (s <= 1e-6)
    s = 1e-6;
  // For 90 degrees of coverage this is 1.895 / 0.707 = 2.68; at 45 degrees off axis the sinc
  // argument is 1.895 again, giving 0.5.
  const double constantDirectivity = kSincHalf / s;  // k*w/2 for the stated angle
  return std::min(k * size * 0.5, constantDirectivity);
}

} // namespace

double AxisFrequency(int bin)
{
  // 48 bins per octave around bin 256 at 500 Hz: bin 304 is 1000 Hz, bin 0 about 12.4 Hz.
  return 500.0 * std::pow(2.0, (bin - 256) / 48.0);
}

void DirectionVector(int azimuth, int polar, double u[3])
{
  // The polar angle is measured from the third axis; azimuth 0 with polar 90 points along u[0],
  // the forward axis.
  const double a = azimuth * kPi / 180.0;
  const double p = polar * kPi / 180.0;
  u[0] = std::sin(p) * std::cos(a);
  u[1] = std::sin(p) * std::sin(a);
  u[2] = std::cos(p);
}

uint16_t EncodeMagnitudeDb(double db)
{
  // Written as a negation so that NaN becomes 0 too, along with negative levels.
  if (!(db > 0.0))
    return 0;
  // 90 dB gives 32768; 180 dB would give 65536, so the result is capped at 65535.
  const double w = std::round(db * 65536.0 / 180.0);
  return static_cast<uint16_t>(std::min(w, 65535.0));
}

uint16_t EncodePhaseDeg(double degrees)
{
  double wrapped = std::fmod(degrees + 180.0, 360.0);
  // fmod keeps the sign of its argument: -200 degrees gives -20 here, then 340, which decodes to
  // 160.
  if (wrapped < 0.0)
    wrapped += 360.0;
  long w = std::lround(wrapped * 65536.0 / 360.0);
  return static_cast<uint16_t>(w & 0xFFFF);  // 65536 is -180 again
}

double DecodeMagnitudeDb(uint16_t word)
{
  return word * 180.0 / 65536.0;
}

double DecodePhaseDeg(uint16_t word)
{
  return word * 360.0 / 65536.0 - 180.0;
}

Model::Model(const Parameters& parameters) : p(parameters)
{
  // The bins come first, as both tables below are derived from them.
  bins.reserve(kFrequencies);
  for (int b = 0; b < kFrequencies; ++b)
    bins.push_back(MakeBin(AxisFrequency(b)));
  phaseWords.resize(2 * static_cast<size_t>(kFrequencies));
  for (int b = 0; b < kFrequencies; ++b) {
    const Bin& bin = bins[static_cast<size_t>(b)];
    phaseWords[2 * static_cast<size_t>(b)] = EncodePhaseDeg(bin.phaseDeg);
    // Second word of each pair: the phase for directions where the directivity is negative, as a
    // sign change equals a half turn.
    phaseWords[2 * static_cast<size_t>(b) + 1] = EncodePhaseDeg(bin.phaseDeg + 180.0);
  }
  // Only these radiators have a separable vertical factor; for the others the table stays empty,
  // which is how Record tells them apart.
  if (p.radiator == Radiator::Piston || p.radiator == Radiator::Line) {
    verticalFactors.resize(static_cast<size_t>(kPolars) * kFrequencies);
    for (int polar = 0; polar < kPolars; ++polar) {
      double u[3];
      DirectionVector(0, polar, u);  // u[2], the only component used, has no azimuth in it
      double* row = verticalFactors.data() + static_cast<size_t>(polar) * kFrequencies;
      for (int b = 0; b < kFrequencies; ++b)
        row[b] = Sinc(bins[static_cast<size_t>(b)].halfApertureV * u[2]);
    }
  }
}

std::complex<double> Model::BandPass(double frequency) const
{
  return ButterworthHighPass(frequency, p.lowHz, p.lowOrder) *
         ButterworthLowPass(frequency, p.highHz, p.highOrder);
}

double Model::FrontToBackDb(double frequency) const
{
  switch (p.radiator) {
  case Radiator::Omni:
    return 0.0;
  case Radiator::Cardioid:
    return p.frontToBackDb;
  default:
    break;
  }
  // A box radiates all round at low frequencies and only forward once it is
  // large against the wavelength.
  const double k = 2.0 * kPi * frequency / kSpeedOfSound;
  const double a = 0.5 * std::sqrt(p.radiatorWidthM * p.radiatorHeightM);
  const double ka2 = (k * a) * (k * a);
  // At ka = 1 half the stated decibels apply: 20 dB gives 10, tending to 0 towards low
  // frequencies.
  return p.frontToBackDb * ka2 / (1.0 + ka2);
}

Model::Bin Model::MakeBin(double frequency) const
{
  Bin bin;
  bin.k = 2.0 * kPi * frequency / kSpeedOfSound;
  const std::complex<double> h = BandPass(frequency);
  const double magnitude = std::abs(h);
  // The -400 dB stands in for the logarithm of zero.
  bin.levelDb = p.sensitivityDb + (magnitude > 0.0 ? 20.0 * std::log10(magnitude) : -400.0);
  bin.phaseDeg = std::arg(h) * 180.0 / kPi;
  switch (p.radiator) {
  case Radiator::Piston:
    bin.halfApertureH = HalfAperture(bin.k, p.radiatorWidthM, p.coverageHorizontalDeg);
    bin.halfApertureV = HalfAperture(bin.k, p.radiatorHeightM, p.coverageVerticalDeg);
    break;
  case Radiator::Line:
    bin.halfApertureH = HalfAperture(bin.k, p.radiatorWidthM, p.coverageHorizontalDeg);
    // Not limited by a coverage angle, so a line keeps narrowing vertically as frequency rises.
    bin.halfApertureV = bin.k * p.radiatorHeightM * 0.5;
    break;
  default:
    break;
  }
  bin.rear = std::pow(10.0, -FrontToBackDb(frequency) / 20.0);
  return bin;
}

double Model::DirectivityOfBin(const Bin& bin, const double u[3]) const
{
  switch (p.radiator) {
  case Radiator::Omni:
    return 1.0;
  case Radiator::Cardioid: {
    // Chosen so that the front gives 1 and the back gives bin.rear: for 0.1, alpha is 0.45 and the
    // back is 0.55 - 0.45 = 0.1.
    const double alpha = 0.5 * (1.0 - bin.rear);
    return (1.0 - alpha) + alpha * u[0];
  }
  case Radiator::Monopole:
  case Radiator::Piston:
  case Radiator::Line:
    break;
  }
  if (p.radiator == Radiator::Monopole)
    return WithRear(bin, u, 1.0);
  // Must stay the same expression as in the constructor's table, or Record and Directivity would
  // disagree.
  return ApertureDirectivity(bin, u, Sinc(bin.halfApertureV * u[2]));
}

double Model::ApertureDirectivity(const Bin& bin, const double u[3], double vertical)
{
  return WithRear(bin, u, Sinc(bin.halfApertureH * u[1]) * vertical);
}

double Model::WithRear(const Bin& bin, const double u[3], double d)
{
  // The square makes the loss start at nothing in the side plane, without a step, and reach
  // bin.rear straight behind.
  if (u[0] < 0.0)
    d *= 1.0 - (1.0 - bin.rear) * u[0] * u[0];
  return d;
}

double Model::Directivity(double frequency, const double u[3]) const
{
  return DirectivityOfBin(MakeBin(frequency), u);
}

std::complex<double> Model::Response(double frequency, int azimuth, int polar) const
{
  double u[3];
  DirectionVector(azimuth, polar, u);
  // The band-pass is applied once only: Directivity uses the bin's apertures and rear ratio, not
  // its level or phase.
  return std::pow(10.0, p.sensitivityDb / 20.0) * BandPass(frequency) * Directivity(frequency, u);
}

void Model::Record(int direction, uint16_t* words) const
{
  // Directions are numbered with the polar angle running fastest, kPolars to each azimuth.
  const int azimuth = direction / kPolars;
  const int polar = direction % kPolars;
  double u[3];
  DirectionVector(azimuth, polar, u);
  // A piston's and a line's vertical factors of this polar angle come from the table.
  const double* vertical =
      verticalFactors.empty() ? nullptr : verticalFactors.data() + static_cast<size_t>(polar) * kFrequencies;
  for (int b = 0; b < kFrequencies; ++b) {
    const Bin& bin = bins[static_cast<size_t>(b)];
    const double d = vertical ? ApertureDirectivity(bin, u, vertical[b]) : DirectivityOfBin(bin, u);
    const double ad = std::fabs(d);
    // A null in the pattern is written as 0 dB, which avoids the logarithm of zero.
    const double level = ad > 1e-12 ? bin.levelDb + 20.0 * std::log10(ad) : 0.0;
    // Magnitude and phase alternate, so the caller's buffer needs room for 2 * kFrequencies words.
    words[2 * b] = EncodeMagnitudeDb(level);
    words[2 * b + 1] = phaseWords[2 * static_cast<size_t>(b) + (d < 0.0 ? 1 : 0)];
  }
}

} // namespace QelBalloon
