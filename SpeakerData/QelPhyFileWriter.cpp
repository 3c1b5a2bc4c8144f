#include "SpeakerData/QelPhyFileWriter.h"

#include "SpeakerData/QelProductDefinition.h"

#include <cmath>

QByteArray QelPhyFileWriter::FormatNumber(double value)
{
  if (!std::isfinite(value) || std::fabs(value) < 5e-7)
    return QByteArrayLiteral("0");
  QByteArray text = QByteArray::number(value, 'f', 6);
  while (text.endsWith('0'))
    text.chop(1);
  if (text.endsWith('.'))
    text.chop(1);
  return text;
}

QByteArray QelPhyFileWriter::Text(const QelProductModel& model)
{
  QByteArray out;
  out += "# KELD 3D physical data\n";
  out += "# Model: " + model.name.toUtf8() + "\n";
  out += "# Points and dimensions in inches, weight in pounds, currents in amperes.\n";
  for (const auto& entry : model.phy) {
    // The reader takes the key as the text before the colon less one character:
    // the blank before the colon is part of the format.
    out += entry.first.toUtf8() + " :";
    for (double v : entry.second)
      out += ' ' + FormatNumber(v);
    out += '\n';
  }
  return out;
}
