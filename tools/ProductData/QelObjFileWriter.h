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
};
