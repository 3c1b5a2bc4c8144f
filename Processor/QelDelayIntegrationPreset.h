// What a delay-integration preset sets on one output, decided by the product
// definition's preset rules, with no widget involved: the window enters these
// bands through the delay-integration page for the output in view and writes
// them into the records for any other output.
#pragma once

#include <QString>
#include <QVector>

class QelAllPassSettings;
class QelChannelSettingsItem;
class QelProductDefinition;

struct QelDelayIntegrationPresetBand {
    int band = 0;  // 1 to 14
    float frequency = 100.0f;
    float q = 1.0f;
    bool enabled = false;  // a table-driven rule clears the bands its row leaves unused
};

struct QelDelayIntegrationPresetBands {
    QVector<QelDelayIntegrationPresetBand> bands;  // in band order
    bool allBandsFlag = false;  // enable flag 0 is set too
    bool reversed = false;      // the delay-integration polarity is reversed
};

// The bands of a preset name by its rule; "OFF", "All Pass" and a name no rule
// names set nothing (all bands stay off, polarity normal).
QelDelayIntegrationPresetBands DelayIntegrationPresetBands(const QelProductDefinition &definition,
                                                           const QString &type);

// Applies type to an output that is not in view, in its records only: band
// frequencies 100 Hz, Q values 1, all enable flags off, polarity normal and the
// text type; then, unless type is "OFF", the rule's bands and polarity.
void ApplyDelayIntegrationPresetToRecords(const QelProductDefinition &definition, const QString &type,
                                          QelAllPassSettings *delayIntegration, QelChannelSettingsItem *settings);
