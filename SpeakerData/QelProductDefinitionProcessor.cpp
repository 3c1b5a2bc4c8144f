// The processor vocabulary of the product definition: steering product types
// with their element heights, array-correction types and the mid-shaping family.
#include "SpeakerData/QelProductDefinition.h"

#include <QJsonArray>
#include <QVariant>

namespace {

// Reads the processor vocabulary, checks it and answers lookups on its type lists and filter
// tables. ReadProcessorVocabulary returns nothing; it notes malformed rows in flags and a problem
// text, which the Check methods later turn into messages. CheckProcessorVocabulary runs the whole
// chain, and the models must be loaded by then because names are resolved through Model. Tables
// and type lists are matched by position, so reordering or extending a type list means changing
// its table too.
const char* const MID_SHAPING_RANGES[] = {"(2-5)", "(4-9)", "(8-12)"};

} // namespace

void QelProductDefinition::ReadProcessorVocabulary(const QJsonObject& root)
{
  const QJsonObject section = root.value("processorVocabulary").toObject();
  processorSteeringProductTypes = section.value("steeringProductTypes").toVariant().toStringList();
  processorZephanArrayCorrectionTypes = section.value("zephanArrayCorrectionTypes").toVariant().toStringList();
  processorOrbelArrayCorrectionFamilies = section.value("orbelArrayCorrectionFamilies").toVariant().toStringList();
  processorMidShapingFamily = section.value("midShapingFamily").toString();
  // Clearing the lists and flags before reading lets a second read replace the first instead of
  // adding to it.
  processorPureDelayCombinations.clear();
  pureDelayCombinationsMalformed = false;
  for (const QJsonValue& row : section.value("pureDelayCombinations").toArray()) {
    const QJsonArray pair = row.toArray();
    if (pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isString()) {
      // The row is dropped but remembered in the flag, so CheckProcessorVocabulary refuses the
      // definition even if the remaining pairs are good.
      pureDelayCombinationsMalformed = true;
      continue;
    }
    processorPureDelayCombinations.append({pair.at(0).toString(), pair.at(1).toString()});
  }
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

  // Holds one text for both tables below. A later problem overwrites an earlier one, so the last
  // one met is reported.
  processorFilterTablesProblem.clear();
  processorDelayIntegrationPresets.clear();
  for (const QJsonValue& presetValue : section.value("delayIntegrationPresets").toArray()) {
    QVector<AllPassPresetBand> preset;
    for (const QJsonValue& bandValue : presetValue.toArray()) {
      const QJsonArray band = bandValue.toArray();
      if (band.size() != 3 || !band.at(0).isDouble() || !band.at(1).isDouble() || !band.at(2).isDouble()) {
        processorFilterTablesProblem = QStringLiteral("a delay-integration preset band is not [bypassed, Hz, Q]");
        continue;
      }
      // The first number is a switch: 0 means the band is active and 1 that it is bypassed.
      preset.append({band.at(0).toInt() != 0, float(band.at(1).toDouble()), float(band.at(2).toDouble())});
    }
    processorDelayIntegrationPresets.append(preset);
  }
  processorArrayCorrectionShaping.clear();
  for (const QJsonValue& typeValue : section.value("arrayCorrectionShaping").toArray()) {
    for (const QJsonValue& rowValue : typeValue.toArray()) {
      const QJsonArray row = rowValue.toArray();
      QVector<float> values;
      for (const QJsonValue& v : row)
        if (v.isDouble())
          values.append(float(v.toDouble()));
      // Both sizes are needed: a row of 8 entries with one text among them yields 7 numbers, and
      // only the row's own size gives it away.
      if (values.size() != kArrayCorrectionRowValues || row.size() != kArrayCorrectionRowValues)
        processorFilterTablesProblem = QStringLiteral("an array-correction shaping row does not hold 7 numbers");
      // The rows of all types go into one flat list, which ArrayCorrectionShapingRow indexes by
      // type and size. The count of sizes per type is therefore checked below.
      processorArrayCorrectionShaping.append(values);
    }
    if (typeValue.toArray().size() != kArrayCorrectionSizes)
      processorFilterTablesProblem = QStringLiteral("an array-correction shaping type does not hold 25 sizes");
  }
}

// One preset per Zephan type, 14 bands each; 25 shaping rows per Orbel type,
// and the shape every table row keeps (g2 = 0 dB, f2 = 8000 Hz, g3 = 0 dB).
QString QelProductDefinition::CheckProcessorFilterTables() const
{
  // Has to come first: a shaping row with too few numbers is still in the table, and the check of
  // its values at the end would index past its end.
  if (!processorFilterTablesProblem.isEmpty())
    return processorFilterTablesProblem;
  // Only the absence of both tables is accepted here. With one of them present, both go on to the
  // count checks.
  if (processorDelayIntegrationPresets.isEmpty() && processorArrayCorrectionShaping.isEmpty())
    return QString();  // a definition without the tables (older tests' definitions)
  if (processorDelayIntegrationPresets.size() != processorZephanArrayCorrectionTypes.size())
    return QStringLiteral("%1 delay-integration presets for %2 Zephan array-correction types")
        .arg(processorDelayIntegrationPresets.size())
        .arg(processorZephanArrayCorrectionTypes.size());
  for (const auto& preset : processorDelayIntegrationPresets)
    if (preset.size() != kDelayIntegrationPresetBands)
      return QStringLiteral("a delay-integration preset has %1 bands, not 14").arg(preset.size());
  // The mid-shaping types count as Orbel types here: two families and a mid-shaping family make 2
  // + 3 = 5 types and need 125 rows.
  const int rows = kArrayCorrectionSizes * ProcessorOrbelArrayCorrectionTypes().size();
  if (processorArrayCorrectionShaping.size() != rows)
    return QStringLiteral("%1 array-correction shaping rows where the Orbel types need %2")
        .arg(processorArrayCorrectionShaping.size())
        .arg(rows);
  // The exact comparison works because 0 and 8000 have exact float values. Indexes 4 to 6 exist
  // because rows of another length were refused at the top.
  for (const auto& row : processorArrayCorrectionShaping)
    if (row.at(4) != 0.0f || row.at(5) != 8000.0f || row.at(6) != 0.0f)
      return QStringLiteral("an array-correction shaping row has g2, f2, g3 other than 0, 8000, 0");
  return QString();
}

QVector<QelProductDefinition::AllPassPresetBand> QelProductDefinition::DelayIntegrationPreset(const QString& type,
                                                                                              int* index) const
{
  // For an unknown type index receives -1 while the preset returned is the first one, so a caller
  // that must tell the two cases apart has to look at index.
  const int at = processorZephanArrayCorrectionTypes.indexOf(type);
  if (index)
    *index = at;
  if (processorDelayIntegrationPresets.isEmpty())
    return {};
  return processorDelayIntegrationPresets.value(at < 0 ? 0 : at, processorDelayIntegrationPresets.first());
}

QVector<float> QelProductDefinition::ArrayCorrectionShapingRow(const QString& type, int size) const
{
  if (processorArrayCorrectionShaping.isEmpty())
    return {};
  const int typeIndex = ProcessorOrbelArrayCorrectionTypes().indexOf(type);
  // An unknown type gets the first row of the table, whatever the size.
  if (typeIndex < 0)
    return processorArrayCorrectionShaping.first();
  // Sizes outside the table take the nearest end. With 25 sizes, type index 2 and size 30 give 25
  // * 2 + 24 = row 74.
  const int clamped = qBound(0, size, kArrayCorrectionSizes - 1);
  return processorArrayCorrectionShaping.value(kArrayCorrectionSizes * typeIndex + clamped,
                                               processorArrayCorrectionShaping.first());
}

// The heights name the steering types one to one, in order, each in range.
QString QelProductDefinition::CheckSteeringElementHeights() const
{
  if (steeringHeightsMalformed)
    return QStringLiteral("steering element heights hold a row that is not a name and a number");
  // Equal counts are needed before the loop, which reads both lists with the same index.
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
    // Both limits are allowed values. Written as a negated range, the test also refuses a value
    // that is not a number.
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
  // Gives back the first entry that does not fit. "A/B" needs both A and B as models, and "A/B/C"
  // is refused for its three parts.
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
  // The family is optional; without one there are no mid-shaping types.
  if (!processorMidShapingFamily.isEmpty() && Model(processorMidShapingFamily) == nullptr)
    return QStringLiteral("mid-shaping family %1 has no record").arg(processorMidShapingFamily);
  if (pureDelayCombinationsMalformed || processorPureDelayCombinations.size() > 2)
    return QStringLiteral("processor vocabulary pureDelayCombinations holds other than at most two [type, model] pairs");
  // The type must be a listed pair and the model one of its halves: "A/B" with B passes, "A/B"
  // with C does not, nor does a single model A with A.
  for (const auto& combination : processorPureDelayCombinations) {
    const QStringList parts = combination.first.split('/');
    if (!processorZephanArrayCorrectionTypes.contains(combination.first) || parts.size() != 2 ||
        !parts.contains(combination.second))
      return QStringLiteral("processor vocabulary pureDelayCombinations names %1 with %2, which is not a Zephan pair type "
                            "and one of its models")
          .arg(combination.first, combination.second);
  }
  // A problem with the heights is reported first; the filter tables are checked only when the
  // heights pass.
  const QString heights = CheckSteeringElementHeights();
  return heights.isEmpty() ? CheckProcessorFilterTables() : heights;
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
  // The order is part of the table layout: the position in this joined list selects the block of
  // shaping rows, so families come first and the mid-shaping types after them.
  return processorOrbelArrayCorrectionFamilies + ProcessorMidShapingTypes();
}

QStringList QelProductDefinition::ProcessorMidShapingTypes() const
{
  QStringList types;
  if (processorMidShapingFamily.isEmpty())
    return types;
  // A family X gives "X (2-5)", "X (4-9)" and "X (8-12)", in the order in which their shaping rows
  // must stand.
  for (const char* range : MID_SHAPING_RANGES)
    types.append(processorMidShapingFamily + QLatin1Char(' ') + QLatin1String(range));
  return types;
}

bool QelProductDefinition::IsProcessorMidShapingType(const QString& type) const
{
  // The whole text must match, range and case included; the family name alone is not a mid-shaping
  // type.
  return ProcessorMidShapingTypes().contains(type, Qt::CaseSensitive);
}

QString QelProductDefinition::ProcessorPureDelayModel(const QString& type, int* index) const
{
  // The first entry for the type wins, and index receives its position in the list. A type without
  // an entry gives an empty string and -1.
  for (int i = 0; i < processorPureDelayCombinations.size(); ++i) {
    if (processorPureDelayCombinations.at(i).first == type) {
      if (index)
        *index = i;
      return processorPureDelayCombinations.at(i).second;
    }
  }
  if (index)
    *index = -1;
  return QString();
}
