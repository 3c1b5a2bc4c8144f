// Text of a model's physical-data file (".phy"): one "KEY : values" line per key
// of the product definition, in its order and units (inches, pounds). Stateless.
#pragma once

#include <QByteArray>

struct QelProductModel;

class QelPhyFileWriter {
public:
  static QByteArray Text(const QelProductModel& model);
  // A number as the file writes it: fixed point, no trailing zeros, no "-0".
  static QByteArray FormatNumber(double value);
};
