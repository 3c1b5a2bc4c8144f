#include "tools/ProductData/QelProductNameConstantsWriter.h"

#include "SpeakerData/QelProductDefinition.h"

namespace {

const char kNote[] = "// Generated from Resources/ProductData/keld-products.json by\n"
                     "// \"keld-speaker-data names --out SpeakerData\"; do not edit by hand.\n";

QByteArray Quoted(const QString& text)
{
  QByteArray out = "\"";
  for (const char c : text.toUtf8()) {
    if (c == '"' || c == '\\')
      out += '\\';
    out += c;
  }
  return out + "\"";
}

} // namespace

QByteArray QelProductNameConstantsWriter::Declarations(const QelProductDefinition& definition)
{
  QByteArray out = kNote;
  out += "// Included in the public part of QelProductNames: one constant per model display name.\n";
  QString kind;
  for (const QelProductModel& m : definition.models) {
    if (m.kind != kind) {
      kind = m.kind;
      out += "\n    // " + kind.toUtf8() + "\n";
    }
    out += "    static const QString " + m.identifier.toUtf8() + ";\n";
  }
  return out;
}

QByteArray QelProductNameConstantsWriter::Definitions(const QelProductDefinition& definition)
{
  QByteArray out = kNote;
  out += "#include \"SpeakerData/QelProductNames.h\"\n\n";
  for (const QelProductModel& m : definition.models)
    out += "const QString QelProductNames::" + m.identifier.toUtf8() + " = QStringLiteral(" + Quoted(m.name) + ");\n";
  return out;
}
