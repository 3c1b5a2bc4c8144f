// Writes the display-name constants of the product definition as C++: the
// declarations included in the body of QelProductNames and their definitions.
// The two files are kept in SpeakerData/ (reviewed like code); a test compares
// them with this writer's output, so they cannot drift from the definition.
// Regenerate with: keld-speaker-data names --out SpeakerData
#pragma once

#include <QByteArray>

class QelProductDefinition;

class QelProductNameConstantsWriter {
public:
  static QByteArray Declarations(const QelProductDefinition& definition);
  static QByteArray Definitions(const QelProductDefinition& definition);
};
