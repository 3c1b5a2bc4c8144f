// What confirming a delay-integration type with a preset does: apply it at
// once, ask with advice and prepared filter values, show advice only, or
// nothing. Plain value, worked out without widgets from the type's row of the
// product definition; the delay-integration pop-up acts on it and the
// processor window can ask the same for an output's stored type.
#pragma once

#include <QString>

struct QelProductDelayIntegrationRow;

// The filter and parametric values a type's preset sends after Yes; the
// defaults are what OK starts from (both filters off), which a type that sets
// no filter of its own sends unchanged.
struct QelDelayIntegrationPresetValues {
  bool highPassOn = false;
  bool lowPassOn = false;
  QString highPassType = QStringLiteral("2nd Order");
  QString lowPassType = QStringLiteral("Low pass");
  double highPassFrequency = 40.0;
  double lowPassFrequency = 160.0;
  bool parametricOn = false;
  float parametricFrequency = 0.0f;
  float parametricBandwidth = 0.0f;
  float parametricGain = 0.0f;
};

class QelDelayIntegrationChoice {
public:
  enum Action {
    Nothing,   // the row's OK kind has no action for this preset
    Apply,     // apply the type at once, no alert
    Question,  // the alert asks Yes, No or Cancel under the advice
    Notice     // the alert shows the advice with one OK button
  };

  static QelDelayIntegrationChoice Of(const QelProductDelayIntegrationRow& row, const QString& preset);

  // Lines of a multi-line advice: each but the last ends with `blanks` blanks
  // and a line feed.
  static QString AdviceLines(const QStringList& lines, int blanks);

  Action action = Nothing;
  QString advice;
  // The preset sets filters of its own (then values hold them).
  bool setsFilters = false;
  QelDelayIntegrationPresetValues values;
  // Milliseconds the advice tells to add to the row model's outputs (0: none).
  double delayOffsetMs = 0.0;
};
