// The physical radiator model behind a generated directivity balloon: a band-pass
// response and a directivity factor, with the phase referenced to the acoustic
// centre (the balloon's own centre, where the prediction places the source).
// Plain C++ (no Qt), shared by the directivity-file writer and its tests.
#pragma once

#include "SpeakerData/QelBalloonParameters.h"

#include <complex>
#include <cstdint>
#include <vector>

namespace QelBalloon {

constexpr int kFrequencies = 512;
constexpr int kAzimuths = 360;
constexpr int kPolars = 181;
constexpr int kDirections = kAzimuths * kPolars;  // 65160, polar angle fastest
constexpr double kSpeedOfSound = 343.0;

// Frequency of bin i (0..511) of the processor axis: 48 per octave around 500 Hz.
double AxisFrequency(int bin);

// Unit vector of the grid direction (azimuth a, polar p) in model axes: x forward,
// z up; on axis is a = 0, p = 90.
void DirectionVector(int azimuth, int polar, double u[3]);

// Encodings of the directivity file: 180 dB and 360 degrees over 16 bits.
uint16_t EncodeMagnitudeDb(double db);
uint16_t EncodePhaseDeg(double degrees);
double DecodeMagnitudeDb(uint16_t word);
double DecodePhaseDeg(uint16_t word);

class Model {
public:
  explicit Model(const Parameters& parameters);

  const Parameters& GetParameters() const { return p; }

  // Complex Butterworth band-pass at f (Hz), unity gain in the pass band.
  std::complex<double> BandPass(double frequency) const;
  // Front-to-back ratio in dB that the model gives at f.
  double FrontToBackDb(double frequency) const;
  // Real (signed) directivity factor in direction u at f; 1 on axis.
  double Directivity(double frequency, const double u[3]) const;
  // Complex pressure at the reference distance, time of flight removed.
  std::complex<double> Response(double frequency, int azimuth, int polar) const;

  // The 1024 words (magnitude, phase per bin) of one direction record.
  void Record(int direction, uint16_t* words) const;

private:
  struct Bin {
    double k = 0.0;            // wave number
    double levelDb = 0.0;      // sensitivity plus band-pass level
    double phaseDeg = 0.0;     // band-pass phase
    double halfApertureH = 0;  // k * aperture / 2
    double halfApertureV = 0;
    double rear = 1.0;         // linear level straight behind
  };
  double DirectivityOfBin(const Bin& bin, const double u[3]) const;
  // A piston's or a line's directivity in direction u, given its vertical factor there
  // (Sinc(halfApertureV * u[2]), which Record takes from its table).
  static double ApertureDirectivity(const Bin& bin, const double u[3], double vertical);
  // The fall-off towards the rear applied to the directivity d in direction u.
  static double WithRear(const Bin& bin, const double u[3], double d);
  Bin MakeBin(double frequency) const;

  Parameters p;
  std::vector<Bin> bins;
  // What Record would otherwise compute again for every direction, made once with the same
  // operations on the same values, so that every word stays the same: the vertical factor of
  // a piston or a line for each polar angle and bin (kPolars rows of kFrequencies; it depends
  // on the polar angle alone), and each bin's phase word, without and with the sign flip.
  std::vector<double> verticalFactors;
  std::vector<uint16_t> phaseWords;
};

} // namespace QelBalloon
