// Acoustic description of one loudspeaker model, as the product-data definition
// states it; the balloon generator turns it into a directivity file. Plain data.
#pragma once

namespace QelBalloon {

// How the model radiates: a rectangular piston with constant-directivity horn
// behaviour, a line segment (line arrays and columns), a boxed monopole, a
// cardioid subwoofer or an ideal omnidirectional source.
enum class Radiator { Piston, Line, Monopole, Cardioid, Omni };

struct Parameters {
  Radiator radiator = Radiator::Piston;
  double sensitivityDb = 90.0;     // on-axis level at the reference distance, drive 0 dB
  double lowHz = 50.0;             // Butterworth high-pass corner
  int lowOrder = 2;
  double highHz = 18000.0;         // Butterworth low-pass corner
  int highOrder = 2;
  double coverageHorizontalDeg = 90.0;  // -6 dB included angle above the pattern-control frequency
  double coverageVerticalDeg = 60.0;    // piston only; a line segment uses its height
  double radiatorWidthM = 0.3;
  double radiatorHeightM = 0.3;
  double frontToBackDb = 15.0;     // reached at high frequencies (cardioid: over the whole band)
  double referenceDistanceM = 1.0;
  double gainLimitsDb[3] = {30.0, 33.0, 36.0};
  double peakLimitDb = 40.0;
};

} // namespace QelBalloon
