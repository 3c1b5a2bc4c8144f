// Delay-integration types of the product definition: which presets each model
// offers and what confirming it does in the delay-integration pop-up.
#include "SpeakerData/QelProductDefinition.h"

#include <QJsonArray>
#include <QSet>
#include <QVariant>

namespace {

const QStringList PRESETS = {QStringLiteral("pc63"), QStringLiteral("pc100"), QStringLiteral("pc125")};
const QStringList OK_KINDS = {QStringLiteral("immediate"), QStringLiteral("delayOffset"), QStringLiteral("highPass"),
                              QStringLiteral("adviceOnly"), QStringLiteral("filterPreset")};
const QStringList ADVICE = {QStringLiteral("crossover"), QStringLiteral("matchedDelay"), QStringLiteral("curve")};
const int FILTER_PRESETS = 9;

// Offered presets must be distinct and in the order of PRESETS.
bool PresetsInOrder(const QStringList& presets)
{
  int last = -1;
  for (const QString& p : presets) {
    const int at = PRESETS.indexOf(p);
    if (at <= last)
      return false;
    last = at;
  }
  return !presets.isEmpty();
}

} // namespace

QString QelProductDelayIntegrationRow::Text() const
{
  return equals.isEmpty() ? model : model + QStringLiteral("(=") + equals + QLatin1Char(')');
}

QString QelProductDefinition::ReadDelayIntegration(const QJsonObject& root)
{
  const QJsonArray rows = root.value("delayIntegration").toObject().value("rows").toArray();
  for (const QJsonValue& value : rows) {
    const QJsonObject o = value.toObject();
    QelProductDelayIntegrationRow row;
    row.model = o.value("model").toString();
    row.equals = o.value("equals").toString();
    row.presets = o.value("presets").toVariant().toStringList();
    row.ok = o.value("ok").toString();
    row.partner = o.value("partner").toString();
    row.advice = o.value("advice").toString();
    row.filterPreset = o.value("filterPreset").toInt(0);
    const QelProductModel* model = Model(row.model);
    row.lowFrequency = model != nullptr && model->kind == QLatin1String("subwoofer");
    delayIntegrationRows.append(row);
  }

  QSet<QString> texts;
  bool lowFrequencySeen = false;
  for (const QelProductDelayIntegrationRow& row : delayIntegrationRows) {
    const QString where = QStringLiteral("delay-integration row %1").arg(row.Text());
    const QelProductModel* model = Model(row.model);
    if (model == nullptr || (model->kind != QLatin1String("loudspeaker") && !row.lowFrequency))
      return where + QStringLiteral(": not a loudspeaker or subwoofer of the definition");
    if (lowFrequencySeen && !row.lowFrequency)
      return where + QStringLiteral(": full-range rows come before the low-frequency rows");
    lowFrequencySeen = lowFrequencySeen || row.lowFrequency;
    const QString text = row.Text();
    if (texts.contains(text) || text == QLatin1String("OFF") || text == QLatin1String("All Pass"))
      return where + QStringLiteral(": the text is taken");
    texts.insert(text);
    if (!PresetsInOrder(row.presets))
      return where + QStringLiteral(": presets must be some of pc63, pc100, pc125 in that order");
    if (!OK_KINDS.contains(row.ok))
      return where + QStringLiteral(": unknown OK kind %1").arg(row.ok);
    const bool namesPartner = row.ok == QLatin1String("delayOffset") || row.advice == QLatin1String("matchedDelay");
    if (namesPartner && (Model(row.partner) == nullptr || row.partner == row.model))
      return where + QStringLiteral(": the advice needs a second model of the definition");
    if ((row.ok == QLatin1String("adviceOnly")) != ADVICE.contains(row.advice))
      return where + QStringLiteral(": advice %1 does not fit OK kind %2").arg(row.advice, row.ok);
    const bool filterRow = row.ok == QLatin1String("filterPreset");
    if (filterRow != (row.filterPreset >= 1 && row.filterPreset <= FILTER_PRESETS))
      return where + QStringLiteral(": a filter-preset row needs a preset from 1 to %1, other rows none")
                         .arg(FILTER_PRESETS);
    if (!row.equals.isEmpty() && (Model(row.equals) == nullptr || row.equals == row.model))
      return where + QStringLiteral(": %1 is not another model of the definition").arg(row.equals);
  }
  return QString();
}

const QelProductDelayIntegrationRow* QelProductDefinition::DelayIntegrationRow(const QString& text) const
{
  for (const QelProductDelayIntegrationRow& row : delayIntegrationRows)
    if (row.Text() == text)
      return &row;
  return nullptr;
}
