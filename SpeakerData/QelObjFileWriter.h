// Wavefront model of a cabinet (".obj", millimetres): the outline of the product
// definition as a closed, outward-facing triangle mesh. Model axes: x forward out
// of the front face at x = 0, y across, z up with the top front edge at z = 0.
// Stateless.
#pragma once

#include <QByteArray>

struct QelProductModel;

class QelObjFileWriter {
public:
  static QByteArray Text(const QelProductModel& model);
  // The measurement microphone built into the program: a twelve-sided body,
  // 180 mm long and 22 mm across, whose capsule end sits at the origin and
  // points along +x.
  static QByteArray MicrophoneText();
};
