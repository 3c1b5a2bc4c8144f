// Delay-integration types of the product definition: which presets each model
// offers and what confirming it does in the delay-integration pop-up.
#include "SpeakerData/QelProductDefinition.h"

#include <QJsonArray>
#include <QSet>
#include <QVariant>

namespace {

// Loads the delay-integration rows of a product definition and the codes of their type-and-preset
// names, refusing the definition at the first inconsistency. ReadDelayIntegration fills
// delayIntegrationRows and then checks them in a second pass. ReadDelayIntegrationCodes has to run
// after it, because it resolves names through DelayIntegrationRow and finally looks for a code for
// each preset the rows offer. Both return an empty string on success and a message otherwise, and
// entries appended before a failure stay in the member lists.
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
    // An unknown name gives -1, which is never above last, so this one test refuses unknown names,
    // repeats and wrong order. pc63, pc125 gives 0, 2 and passes; pc125, pc100 gives 2, 1 and
    // fails.
    if (at <= last)
      return false;
    last = at;
  }
  // An empty list gets through the loop untested, so it is refused here.
  return !presets.isEmpty();
}

} // namespace

QString QelProductDelayIntegrationRow::Text() const
{
  // A model A with equals B reads "A(=B)". This text is the key for DelayIntegrationRow and the
  // first part of the names in the code list.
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
    // A missing value becomes 0, which the range check below takes as no filter preset.
    row.filterPreset = o.value("filterPreset").toInt(0);
    const QelProductModel* model = Model(row.model);
    // Derived from the model's kind rather than read. An unknown model leaves it false and is
    // refused in the second pass.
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
    // Stays true once set, so a full-range row after the first subwoofer row is refused.
    lowFrequencySeen = lowFrequencySeen || row.lowFrequency;
    const QString text = row.Text();
    if (texts.contains(text) || text == QLatin1String("OFF") || text == QLatin1String("All Pass"))
      return where + QStringLiteral(": the text is taken");
    texts.insert(text);
    if (!PresetsInOrder(row.presets))
      return where + QStringLiteral(": presets must be some of pc63, pc100, pc125 in that order");
    if (!OK_KINDS.contains(row.ok))
      return where + QStringLiteral(": unknown OK kind %1").arg(row.ok);
    // Only these rows have their partner looked up; it must be a model other than the row's own.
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
  // The pointer refers into delayIntegrationRows, so it must not be kept across a change to that
  // list.
  for (const QelProductDelayIntegrationRow& row : delayIntegrationRows)
    if (row.Text() == text)
      return &row;
  return nullptr;
}

// The codes are the processors' own: they must stay what the processors know,
// so they are written out in the definition rather than numbered from the list.
QString QelProductDefinition::ReadDelayIntegrationCodes(const QJsonObject& root)
{
  constexpr int FIRST_CODE = 2;
  constexpr int LAST_CODE = 152;
  const QJsonArray rows = root.value("delayIntegrationCodes").toObject().value("rows").toArray();
  QSet<QString> names;
  QSet<int> codes;
  for (const QJsonValue& value : rows) {
    const QJsonArray pair = value.toArray();
    const QString name = pair.at(0).toString();
    // A code that is not a whole number, such as 7.5, becomes -1 and fails the range test below.
    const int code = pair.size() == 2 && pair.at(1).isDouble() ? pair.at(1).toInt(-1) : -1;
    const QString where = QStringLiteral("delay-integration code row %1").arg(name);
    if (pair.size() != 2 || name.isEmpty() || code < FIRST_CODE || code > LAST_CODE)
      return where + QStringLiteral(": a row is a preset name and a code from %1 to %2").arg(FIRST_CODE).arg(LAST_CODE);
    if (names.contains(name) || codes.contains(code))
      return where + QStringLiteral(": the name or the code %1 is taken").arg(code);
    // Splits at the last blank because the type may contain blanks itself: "A B pc100" gives "A B"
    // and pc100. No blank gives -1 and a leading one 0, and both are refused.
    const int blank = name.lastIndexOf(QLatin1Char(' '));
    const QString type = name.left(blank);
    if (blank <= 0 || !PRESETS.contains(name.mid(blank + 1))
        || (DelayIntegrationRow(type) == nullptr && Model(type) == nullptr))
      return where + QStringLiteral(": not a type or model of the definition followed by a preset");
    names.insert(name);
    codes.insert(code);
    delayIntegrationCodes.append({name, code});
  }
  // The loop above ties each code to a known type; this is the reverse check, that no offered
  // preset lacks a code.
  for (const QelProductDelayIntegrationRow& row : delayIntegrationRows)
    for (const QString& preset : row.presets)
      if (!names.contains(row.Text() + QLatin1Char(' ') + preset))
        return QStringLiteral("delay-integration type %1 with %2 has no code").arg(row.Text(), preset);
  return QString();
}
