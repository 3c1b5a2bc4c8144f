// What the delay-integration presets set: the all-pass band rows, the rules
// that pick a row and its bands for a preset, the filter groups and the
// preset delays. The tables are optional; when present they are checked whole.
#include "SpeakerData/QelProductDefinition.h"

#include <QJsonArray>
#include <QSet>

namespace {

// Reads the optional preset tables of the delay-integration section, checks them against each
// other and answers two lookups by preset name. ReadDelayIntegrationPresets needs
// delayIntegrationCodes filled beforehand, since a preset name without a code is refused. Band
// rows are read first because the rules are checked against them; filter groups, keep lists and
// delays follow. The result is an empty string or the first problem's message, and what was read
// before a problem stays in the members.
constexpr float kDelayPresetMinFrequency = 20.0f;
constexpr float kDelayPresetMaxFrequency = 18500.0f;
constexpr float kDelayPresetMinQ = 0.5f;
constexpr float kDelayPresetMaxQ = 12.0f;

QStringList DelayPresetNames(const QJsonValue& value)
{
  // A missing list reads as empty. An entry that is not text becomes an empty string, which the
  // callers refuse because no code has an empty name.
  QStringList names;
  for (const QJsonValue& v : value.toArray())
    names.append(v.toString());
  return names;
}

} // namespace

QString QelProductDefinition::ReadDelayIntegrationPresets(const QJsonObject& root)
{
  const QJsonObject section = root.value("delayIntegration").toObject();
  // One of these keys is enough to switch on the whole check, so a section with presetDelays alone
  // is refused further down for having no rules.
  if (!section.contains("presetRules") && !section.contains("bandRows") && !section.contains("filterGroups")
      && !section.contains("presetDelays"))
    return QString();

  QSet<QString> known;
  for (const auto& code : delayIntegrationCodes)
    known.insert(code.first);

  const QJsonArray rows = section.value("bandRows").toArray();
  for (int r = 0; r < rows.size(); ++r) {
    const QJsonArray bands = rows.at(r).toArray();
    const QString where = QStringLiteral("delay-integration band row %1").arg(r);
    if (bands.size() != kDelayIntegrationBands)
      return where + QStringLiteral(": a row has %1 bands").arg(kDelayIntegrationBands);
    QVector<DelayIntegrationBand> row;
    for (const QJsonValue& value : bands) {
      const QJsonArray pair = value.toArray();
      if (pair.size() != 2 || !pair.at(0).isDouble() || !pair.at(1).isDouble())
        return where + QStringLiteral(": a band is a frequency and a Q");
      DelayIntegrationBand band;
      band.frequency = float(pair.at(0).toDouble());
      band.q = float(pair.at(1).toDouble());
      // A frequency of exactly 0 marks an unused band, whose Q is then not checked. A negative
      // frequency counts as used and fails the lower limit.
      const bool used = band.frequency != 0.0f;
      if (used
          && (band.frequency < kDelayPresetMinFrequency || band.frequency > kDelayPresetMaxFrequency
              || band.q < kDelayPresetMinQ || band.q > kDelayPresetMaxQ))
        return where + QStringLiteral(": frequencies run from 20 Hz to 18500 Hz and Q values from 0.5 to 12");
      row.append(band);
    }
    delayIntegrationBandRows.append(row);
  }

  QSet<QString> ruled;
  QSet<int> rowsTaken;
  for (const QJsonValue& value : section.value("presetRules").toArray()) {
    const QJsonObject o = value.toObject();
    QelProductDelayIntegrationRule rule;
    rule.number = o.value("rule").toInt(0);
    rule.presets = DelayPresetNames(o.value("presets"));
    rule.row = o.value("row").toInt(-1);
    rule.reversed = o.value("reversed").toBool(false);
    const QJsonValue bands = o.value("bands");
    // The bands value is either a word or a list: toString gives nothing for a list and toArray
    // nothing for a word, so only one form takes effect.
    rule.allBands = bands.toString() == QLatin1String("all");
    rule.tableDriven = bands.toString() == QLatin1String("table");
    // An entry that is not a whole number becomes 0 and is refused below, as bands count from 1.
    for (const QJsonValue& b : bands.toArray())
      rule.bands.append(b.toInt(0));
    const QString where = QStringLiteral("delay-integration preset rule %1").arg(rule.number);
    // The rule is appended only at the end of the loop, so the list size plus one is the number
    // expected now.
    if (rule.number != delayIntegrationRules.size() + 1)
      return where + QStringLiteral(": rules are numbered from 1 in order");
    if (rule.presets.isEmpty())
      return where + QStringLiteral(": a rule names its presets");
    for (const QString& preset : rule.presets) {
      if (!known.contains(preset))
        return where + QStringLiteral(": %1 is not a preset with a code").arg(preset);
      // The set spans all rules and also catches a name repeated within one, so
      // DelayIntegrationRule has at most one rule to find for a preset.
      if (ruled.contains(preset))
        return where + QStringLiteral(": %1 already has a rule").arg(preset);
      ruled.insert(preset);
    }
    // An empty list is allowed and means the rule sets no bands; it must then come without a band
    // row. An empty list with row 2 is refused, and so is "all" with row -1.
    const bool setsBands = rule.allBands || rule.tableDriven || !rule.bands.isEmpty();
    if (!bands.isArray() && !rule.allBands && !rule.tableDriven)
      return where + QStringLiteral(": bands are a list, \"all\" or \"table\"");
    if (setsBands != (rule.row >= 0) || rule.row >= delayIntegrationBandRows.size())
      return where + QStringLiteral(": a rule that sets bands names a band row, others row -1");
    if (rule.row >= 0) {
      if (rowsTaken.contains(rule.row))
        return where + QStringLiteral(": band row %1 belongs to another rule").arg(rule.row);
      rowsTaken.insert(rule.row);
      const QVector<DelayIntegrationBand>& row = delayIntegrationBandRows.at(rule.row);
      // Holds the bands that must be in use in the row. A "table" rule adds none, so its row is
      // not tested for unused bands.
      QVector<int> needed = rule.bands;
      if (rule.allBands)
        for (int b = 1; b <= kDelayIntegrationBands; ++b)
          needed.append(b);
      // Band 1 sits at index 0. The range is tested before the row is indexed, so a wrong number
      // ends in the message and not in an access outside the row.
      for (int b : needed)
        if (b < 1 || b > kDelayIntegrationBands || row.at(b - 1).frequency == 0.0f)
          return where + QStringLiteral(": band %1 is not used by its row").arg(b);
    }
    delayIntegrationRules.append(rule);
  }
  // The taken rows are distinct valid indexes, so equal sizes prove that no row is left over: 5
  // rows with 4 taken means one has no rule.
  if (delayIntegrationRules.isEmpty() || rowsTaken.size() != delayIntegrationBandRows.size())
    return QStringLiteral("delay-integration presets: every band row belongs to one rule");

  const QJsonObject groups = section.value("filterGroups").toObject();
  delayIntegrationFilterGroupF1 = DelayPresetNames(groups.value("F1"));
  delayIntegrationFilterGroupF2 = DelayPresetNames(groups.value("F2"));
  delayIntegrationFilterGroupF3 = DelayPresetNames(groups.value("F3"));
  // Repeats are counted within each group only, because the names of F3 have to appear in F2 as
  // well.
  for (const QStringList* group :
       {&delayIntegrationFilterGroupF1, &delayIntegrationFilterGroupF2, &delayIntegrationFilterGroupF3})
    for (const QString& preset : *group)
      if (!known.contains(preset) || group->count(preset) != 1)
        return QStringLiteral("delay-integration filter groups: %1 is not a preset with a code, or is listed twice")
            .arg(preset);
  // F1 and F2 must not overlap and F3 must lie within F2, so F1 and F3 share no name either.
  for (const QString& preset : delayIntegrationFilterGroupF1)
    if (delayIntegrationFilterGroupF2.contains(preset))
      return QStringLiteral("delay-integration filter groups: %1 is in F1 and F2").arg(preset);
  for (const QString& preset : delayIntegrationFilterGroupF3)
    if (!delayIntegrationFilterGroupF2.contains(preset))
      return QStringLiteral("delay-integration filter groups: %1 of F3 is not in F2").arg(preset);

  const QJsonObject keep = section.value("filterKeep").toObject();
  delayIntegrationKeepLowPass = DelayPresetNames(keep.value("lowPass"));
  delayIntegrationKeepBoth = DelayPresetNames(keep.value("both"));
  // Starting from F2 keeps its presets out of both keep lists. Each accepted name is added, so a
  // preset cannot stand in both lists or twice in one.
  QSet<QString> kept(delayIntegrationFilterGroupF2.begin(), delayIntegrationFilterGroupF2.end());
  for (const QStringList* list : {&delayIntegrationKeepLowPass, &delayIntegrationKeepBoth})
    for (const QString& preset : *list) {
      if (!known.contains(preset) || kept.contains(preset))
        return QStringLiteral("delay-integration filter keep lists: %1 is not a preset with a code, or is kept twice")
            .arg(preset);
      kept.insert(preset);
    }

  for (const QJsonValue& value : section.value("presetDelays").toArray()) {
    const QJsonArray pair = value.toArray();
    const QString preset = pair.at(0).toString();
    // A missing or non-numeric delay becomes -1 and is refused together with 0 and negative
    // values.
    const double delay = pair.at(1).toDouble(-1.0);
    if (pair.size() != 2 || !known.contains(preset) || !(delay > 0.0))
      return QStringLiteral("delay-integration preset delay %1: a preset with a code and a delay above 0 ms")
          .arg(preset);
    float taken = 0.0f;
    // Searches the entries appended so far, so the second listing of a preset is the one refused.
    if (DelayIntegrationPresetDelay(preset, &taken))
      return QStringLiteral("delay-integration preset delay %1: listed twice").arg(preset);
    delayIntegrationPresetDelays.append({preset, float(delay)});
  }
  return QString();
}

const QelProductDelayIntegrationRule* QelProductDefinition::DelayIntegrationRule(const QString& preset) const
{
  // Returns null for a preset without a rule. The pointer refers into delayIntegrationRules and
  // must not outlive a change to that list.
  for (const QelProductDelayIntegrationRule& rule : delayIntegrationRules)
    if (rule.presets.contains(preset))
      return &rule;
  return nullptr;
}

bool QelProductDefinition::DelayIntegrationPresetDelay(const QString& preset, float* milliseconds) const
{
  // The caller may pass null to ask only whether a delay exists. Without an entry the target keeps
  // its old value.
  for (const auto& entry : delayIntegrationPresetDelays)
    if (entry.first == preset) {
      if (milliseconds)
        *milliseconds = entry.second;
      return true;
    }
  return false;
}
