// The processor vocabulary of the product definition: steering product types
// with their element heights, array-correction types and the mid-shaping family.
#include "SpeakerData/QelProductDefinition.h"

#include <QJsonArray>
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
  processorSteeringElementHeights.clear();
  steeringHeightsMalformed = false;
  for (const QJsonValue& row : section.value("steeringElementHeights").toArray()) {
    const QJsonArray pair = row.toArray();
    if (pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isDouble()) {
      steeringHeightsMalformed = true;
      continue;
    }
    processorSteeringElementHeights.append({pair.at(0).toString(), float(pair.at(1).toDouble())});
  }
}

// The heights name the steering types one to one, in order, each in range.
QString QelProductDefinition::CheckSteeringElementHeights() const
{
  if (steeringHeightsMalformed)
    return QStringLiteral("steering element heights hold a row that is not a name and a number");
  if (processorSteeringElementHeights.size() != processorSteeringProductTypes.size())
    return QStringLiteral("steering element heights have %1 rows for %2 steering product types")
        .arg(processorSteeringElementHeights.size())
        .arg(processorSteeringProductTypes.size());
  for (int i = 0; i < processorSteeringElementHeights.size(); ++i) {
    const auto& row = processorSteeringElementHeights.at(i);
    if (row.first != processorSteeringProductTypes.at(i))
      return QStringLiteral("steering element height %1 names %2 where the steering product types have %3")
          .arg(i + 1)
          .arg(row.first, processorSteeringProductTypes.at(i));
    if (!(row.second >= kSteeringHeightMin && row.second <= kSteeringHeightMax))
      return QStringLiteral("steering element height of %1 is %2 m, outside %3 to %4 m")
          .arg(row.first)
          .arg(double(row.second))
          .arg(double(kSteeringHeightMin))
          .arg(double(kSteeringHeightMax));
  }
  return QString();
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
  return CheckSteeringElementHeights();
}

QStringList QelProductDefinition::ProcessorSteeringProductTypes() const
{
  return processorSteeringProductTypes;
}

QVector<QPair<QString, float>> QelProductDefinition::ProcessorSteeringElementHeights() const
{
  return processorSteeringElementHeights;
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
