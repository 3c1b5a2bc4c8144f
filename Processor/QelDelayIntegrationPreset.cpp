/*
 * Resolves a preset name to a list of band settings through the product definition, and can write
 * that list into an output's records. The first function only reads and returns a plain value; the
 * second resets the records and then lays the first one's result over them. Bands count from 1,
 * frequencies and Q values are indexed from 0, and enable flag 0 stands for all bands.
 */
#include "Processor/QelDelayIntegrationPreset.h"

#include "Processor/QelAllPassSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "SpeakerData/QelProductDefinition.h"

namespace {

constexpr int kPresetBandCount = QelProductDefinition::kDelayIntegrationBands;

} // namespace

QelDelayIntegrationPresetBands DelayIntegrationPresetBands(const QelProductDefinition &definition,
                                                           const QString &type)
{
    QelDelayIntegrationPresetBands result;
    const QelProductDelayIntegrationRule *rule = definition.DelayIntegrationRule(type);
    if (rule == nullptr)
        return result;
    // Set before the row is checked, so a rule without a valid row still carries its polarity.
    result.reversed = rule->reversed;
    if (rule->row < 0 || rule->row >= definition.delayIntegrationBandRows.size())
        return result;
    const QVector<QelProductDefinition::DelayIntegrationBand> &row = definition.delayIntegrationBandRows.at(rule->row);
    // Takes a band counted from 1 and reads the row from 0; callers check the range first.
    const auto bandOfRow = [&row](int band) {
        QelDelayIntegrationPresetBand b;
        b.band = band;
        b.frequency = row.at(band - 1).frequency;
        b.q = row.at(band - 1).q;
        b.enabled = true;
        return b;
    };
    if (rule->allBands || rule->tableDriven) {
        result.allBandsFlag = rule->allBands;
        // Bounded by the row's size as well, so a short row is not read past its end.
        for (int band = 1; band <= kPresetBandCount && band <= row.size(); ++band) {
            if (row.at(band - 1).frequency != 0.0f) {
                result.bands.append(bandOfRow(band));
            } else {
                // Unused by the row: only its flag is cleared, frequency and Q stay.
                QelDelayIntegrationPresetBand cleared;
                cleared.band = band;
                cleared.enabled = false;
                result.bands.append(cleared);
            }
        }
        return result;
    }
    // Bands the row does not have are skipped without notice.
    for (int band : rule->bands)
        if (band >= 1 && band <= row.size())
            result.bands.append(bandOfRow(band));
    return result;
}

void ApplyDelayIntegrationPresetToRecords(const QelProductDefinition &definition, const QString &type,
                                          QelAllPassSettings *delayIntegration, QelChannelSettingsItem *settings)
{
    // Both records are required; if one is missing, the other stays unchanged too.
    if (delayIntegration == nullptr || settings == nullptr)
        return;
    // The preset may name only some bands, so the reset has to come first to clear what an earlier
    // type left in the others.
    for (int i = 0; i < kPresetBandCount; ++i) {
        delayIntegration->setFrequencyAt(i, 100.0f);
        delayIntegration->setQNodeAt(i, 1.0f);
    }
    // Runs one further than the loop above, since flag 0 comes before the flags of the bands.
    for (int i = 0; i <= kPresetBandCount; ++i)
        delayIntegration->setisEnabledAt(i, false);
    settings->setIsDIPolarityNormal(true);
    settings->setDelayIntegration(type);
    if (type == QLatin1String("OFF"))
        return;

    const QelDelayIntegrationPresetBands preset = DelayIntegrationPresetBands(definition, type);
    for (const QelDelayIntegrationPresetBand &band : preset.bands) {
        if (band.enabled) {
            // Band 3 writes frequency and Q at index 2 but its enable flag at index 3.
            delayIntegration->setFrequencyAt(band.band - 1, band.frequency);
            delayIntegration->setQNodeAt(band.band - 1, band.q);
        }
        delayIntegration->setisEnabledAt(band.band, band.enabled);
    }
    if (preset.allBandsFlag)
        delayIntegration->setisEnabledAt(0, true);
    settings->setIsDIPolarityNormal(!preset.reversed);
}
