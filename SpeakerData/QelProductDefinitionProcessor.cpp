// The processor vocabulary of the product definition: steering product types,
// array-correction types and the mid-shaping family.
#include "SpeakerData/QelProductDefinition.h"

#include <QVariant>

namespace {

const char* const MID_SHAPING_RANGES[] = {"(2-5)", "(4-9)", "(8-12)"};

} // namespace

void QelProductDefinition::ReadProcessorVocabulary(const QJsonObject& root)
{
  const QJsonObject section = root.value("processorVocabulary").toObject();
  processorSteeringProductTypes = section.value("steeringProductTypes").toVariant().toStringList();
  processorZephanArrayCorrectionTypes = section.value("zephanArrayCorrectionTypes").toVariant().toStringList();
  processorOrbelArrayCorrectionFamilies = section.value("orbelArrayCorrectionFamilies").toVariant().toStringList();
  processorMidShapingFamily = section.value("midShapingFamily").toString();
}

// Every entry names models of the definition (one, or two joined by "/").
QString QelProductDefinition::CheckProcessorVocabulary() const
{
  auto badEntry = [this](const QStringList& entries) -> QString {
    for (const QString& entry : entries) {
      const QStringList parts = entry.split('/');
      if (parts.size() > 2)
        return entry;
      for (const QString& part : parts)
        if (Model(part) == nullptr)
          return entry;
    }
    return QString();
  };
  const QVector<QPair<QString, QStringList>> lists = {
      {"steeringProductTypes", processorSteeringProductTypes},
      {"zephanArrayCorrectionTypes", processorZephanArrayCorrectionTypes},
      {"orbelArrayCorrectionFamilies", processorOrbelArrayCorrectionFamilies}};
  for (const auto& list : lists) {
    const QString bad = badEntry(list.second);
    if (!bad.isEmpty())
      return QStringLiteral("processor vocabulary %1 names %2, which is not a model or a pair of models")
          .arg(list.first, bad);
  }
  if (!processorMidShapingFamily.isEmpty() && Model(processorMidShapingFamily) == nullptr)
    return QStringLiteral("mid-shaping family %1 has no record").arg(processorMidShapingFamily);
  return QString();
}

QStringList QelProductDefinition::ProcessorSteeringProductTypes() const
{
  return processorSteeringProductTypes;
}

QStringList QelProductDefinition::ProcessorZephanArrayCorrectionTypes() const
{
  return processorZephanArrayCorrectionTypes;
}

QStringList QelProductDefinition::ProcessorOrbelArrayCorrectionTypes() const
{
  return processorOrbelArrayCorrectionFamilies + ProcessorMidShapingTypes();
}

QStringList QelProductDefinition::ProcessorMidShapingTypes() const
{
  QStringList types;
  if (processorMidShapingFamily.isEmpty())
    return types;
  for (const char* range : MID_SHAPING_RANGES)
    types.append(processorMidShapingFamily + QLatin1Char(' ') + QLatin1String(range));
  return types;
}

bool QelProductDefinition::IsProcessorMidShapingType(const QString& type) const
{
  return ProcessorMidShapingTypes().contains(type, Qt::CaseSensitive);
}
