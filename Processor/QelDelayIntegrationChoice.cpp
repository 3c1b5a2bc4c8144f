/*
 * Turns a product row and a preset name into a decision: an action, the advice text and, for some
 * kinds, filter values. The row's OK kind selects one helper, which fills in a result that starts
 * as Nothing. A helper that finds no case for the preset returns before it changes anything, so
 * the caller still sees Nothing. Filter values and the sentences describing them come from the
 * same Filter records, which keeps text and values in step.
 */
#include "Processor/QelDelayIntegrationChoice.h"

#include "SpeakerData/QelProductDefinition.h"

#include <QStringList>

namespace {

const QString PC63 = QStringLiteral("pc63");
const QString PC100 = QStringLiteral("pc100");
const QString PC125 = QStringLiteral("pc125");
// The Filter records hold the addresses of these strings, so the strings have to live as long as
// the table.
const QString BW12 = QStringLiteral("Butterworth 12 dB/oct");
const QString BW18 = QStringLiteral("Butterworth 18 dB/oct");
const QString BW24 = QStringLiteral("Butterworth 24 dB/oct");
const QString CROSSOVER = QStringLiteral("Adjust delay to optimize crossover.");
const int LINE_BLANKS = 55;
const int SHORT_LINE_BLANKS = 51;

// When `on` is false, `type` may be null; code that dereferences it must test `on` first.
struct Filter {
  bool on;
  const QString* type;
  double hz;
};

struct FilterPreset {
  Filter highPass;
  Filter lowPass;
  // When false, the three parametric numbers after it are not read.
  bool parametric;
  float parametricHz, parametricBandwidth, parametricGainDb;
  int blanks;
};

const Filter OFF = {false, nullptr, 0.0};

// Indexed by the row's preset number less one.
const FilterPreset FILTER_PRESETS[] = {
    {{true, &BW24, 26}, {true, &BW12, 52}, false, 0, 0, 0, LINE_BLANKS},
    {OFF, {true, &BW24, 150}, true, 65.0f, 0.3f, -4.0f, LINE_BLANKS},
    {{true, &BW24, 37}, {true, &BW24, 110}, false, 0, 0, 0, LINE_BLANKS},
    {{true, &BW24, 30}, {true, &BW24, 100}, false, 0, 0, 0, LINE_BLANKS},
    {{true, &BW24, 27}, {true, &BW12, 54}, false, 0, 0, 0, LINE_BLANKS},
    {OFF, {true, &BW12, 115}, false, 0, 0, 0, LINE_BLANKS},
    {OFF, {true, &BW24, 80}, false, 0, 0, 0, LINE_BLANKS},
    {{true, &BW24, 32}, {true, &BW24, 95}, false, 0, 0, 0, SHORT_LINE_BLANKS},
    {{true, &BW24, 36}, {true, &BW24, 110}, false, 0, 0, 0, LINE_BLANKS},
};

QString FilterLine(const char* which, const Filter& f)
{
  // Needs a filter that is on, since the type is dereferenced. The first table entry's high pass
  // gives "High Pass Butterworth 24 dB/oct will be set at 26 Hz."
  return QStringLiteral("%1 %2 will be set at %3 Hz.").arg(QLatin1String(which), *f.type).arg(f.hz);
}

void SetFilters(QelDelayIntegrationChoice& c, const Filter& highPass, const Filter& lowPass)
{
  // An off filter overwrites the defaults too, leaving an empty type and its own frequency, which
  // is 0 for OFF. Kinds that do not come through here keep the defaults and setsFilters false.
  c.setsFilters = true;
  c.values.highPassOn = highPass.on;
  c.values.highPassType = highPass.on ? *highPass.type : QString();
  c.values.highPassFrequency = highPass.hz;
  c.values.lowPassOn = lowPass.on;
  c.values.lowPassType = lowPass.on ? *lowPass.type : QString();
  c.values.lowPassFrequency = lowPass.hz;
}

bool Offers(const QelProductDelayIntegrationRow& row, const QStringList& presets)
{
  // Whole-list comparison: the same names in another order, or with one more, do not match.
  return row.presets == presets;
}

// Extra delay for a mixed array, by the row's preset group: the offset and
// whether "outputs." is put on a line of its own. The pc100-and-pc125 group
// advises only with those two presets.
void DelayOffset(QelDelayIntegrationChoice& c, const QelProductDelayIntegrationRow& row, const QString& preset)
{
  double ms = 0.0;
  bool split = true;
  // The pc63 case returns before the action is set and so stays Nothing, as does a group that none
  // of the branches names.
  if (Offers(row, {PC100, PC125})) {
    if (preset == PC63)
      return;
    ms = 8.05;
  } else if (Offers(row, {PC63, PC100, PC125})) {
    ms = 6.10;
  } else if (Offers(row, {PC125})) {
    ms = 0.55;
    split = false;
  } else {
    return;
  }
  c.action = QelDelayIntegrationChoice::Question;
  c.delayOffsetMs = ms;
  // Two fixed decimals turn 6.1 into "6.10". For models A and B the text then ends "add 6.10 ms to
  // all A", a blank, a line feed and "outputs."
  c.advice = QStringLiteral("If this is a mixed array of %1 and %2, add %3 ms to all %1%4outputs.")
                 .arg(row.model, row.partner, QString::number(ms, 'f', 2),
                      split ? QStringLiteral(" \n") : QStringLiteral(" "));
}

void HighPass(QelDelayIntegrationChoice& c, const QString& preset)
{
  Filter highPass;
  // Presets other than these two leave the action at Nothing.
  if (preset == PC125)
    highPass = {true, &BW24, 85};
  else if (preset == PC100)
    highPass = {true, &BW18, 60};
  else
    return;
  c.action = QelDelayIntegrationChoice::Question;
  // Passing OFF means the low pass is switched off as well, not left at its default values.
  SetFilters(c, highPass, OFF);
  c.advice = FilterLine("High Pass", highPass);
}

void AdviceOnly(QelDelayIntegrationChoice& c, const QelProductDelayIntegrationRow& row, const QString& preset)
{
  c.action = QelDelayIntegrationChoice::Notice;
  // The matched-delay text applies to pc63 alone; the same row with another preset falls through
  // to the plain crossover advice.
  if (row.advice == QLatin1String("matchedDelay") && preset == PC63)
    c.advice = QelDelayIntegrationChoice::AdviceLines(
        {QStringLiteral("If this is a mixed array of %1 and %2, the delay time is matched.").arg(row.model, row.partner),
         QStringLiteral("If not, adjust delay to optimize crossover.")},
        LINE_BLANKS);
  else if (row.advice == QLatin1String("curve"))
    c.advice = QelDelayIntegrationChoice::AdviceLines(
        {CROSSOVER, QStringLiteral("Modifying HPF and LPF settings will result in a different pc standard curve.")},
        SHORT_LINE_BLANKS);
  else
    c.advice = CROSSOVER;
}

void FilterPresetChoice(QelDelayIntegrationChoice& c, const QelProductDelayIntegrationRow& row, const QString& preset)
{
  // The number counts from 1, so 0 or a number beyond the table leaves the action at Nothing and
  // protects the index below.
  if (row.filterPreset < 1 || row.filterPreset > int(sizeof(FILTER_PRESETS) / sizeof(FILTER_PRESETS[0])))
    return;
  if (Offers(row, {PC100, PC125}) && preset == PC63)
    return;
  // Number 2, for example, has its high pass off, so the advice has three lines: low pass at 150
  // Hz, parametric band 1 at 65 Hz, and the crossover sentence.
  const FilterPreset& p = FILTER_PRESETS[row.filterPreset - 1];
  c.action = QelDelayIntegrationChoice::Question;
  SetFilters(c, p.highPass, p.lowPass);
  QStringList lines;
  if (p.highPass.on)
    lines.append(FilterLine("High Pass", p.highPass));
  if (p.lowPass.on)
    lines.append(FilterLine("Low Pass", p.lowPass));
  if (p.parametric) {
    c.values.parametricOn = true;
    c.values.parametricFrequency = p.parametricHz;
    c.values.parametricBandwidth = p.parametricBandwidth;
    c.values.parametricGain = p.parametricGainDb;
    lines.append(QStringLiteral("Parametric band 1 will be set at Freq=%1Hz, BW=%2, Gain=%3 dB.")
                     .arg(double(p.parametricHz))
                     .arg(double(p.parametricBandwidth))
                     .arg(double(p.parametricGainDb)));
  }
  lines.append(CROSSOVER);
  c.advice = QelDelayIntegrationChoice::AdviceLines(lines, p.blanks);
}

} // namespace

QString QelDelayIntegrationChoice::AdviceLines(const QStringList& lines, int blanks)
{
  // The padding is part of the separator, so a single line comes back without blanks or line feed.
  return lines.join(QString(blanks, QLatin1Char(' ')) + QLatin1Char('\n'));
}

QelDelayIntegrationChoice QelDelayIntegrationChoice::Of(const QelProductDelayIntegrationRow& row,
                                                        const QString& preset)
{
  // An OK kind that matches no branch returns this untouched default.
  QelDelayIntegrationChoice c;
  if (row.ok == QLatin1String("immediate"))
    c.action = Apply;
  else if (row.ok == QLatin1String("delayOffset"))
    DelayOffset(c, row, preset);
  else if (row.ok == QLatin1String("highPass"))
    HighPass(c, preset);
  else if (row.ok == QLatin1String("adviceOnly"))
    AdviceOnly(c, row, preset);
  else if (row.ok == QLatin1String("filterPreset"))
    FilterPresetChoice(c, row, preset);
  return c;
}
