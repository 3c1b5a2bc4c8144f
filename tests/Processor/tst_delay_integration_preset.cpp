// The records a delay-integration preset writes for an output not in view:
// every rule kind (fixed bands, all bands, table-driven, polarity only), a
// name without a rule, "OFF" and "All Pass", over the built-in definition's
// rules (presets found through their rules, never by product name).
#include "Processor/QelAllPassSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDelayIntegrationPreset.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QTest>

#include <memory>

namespace {

// A record whose bands and flags are all set, so that each reset shows.
std::unique_ptr<QelAllPassSettings> DelayPresetBusyRecord()
{
    // Fourteen bands but fifteen flags: flag 0 stands for all bands together and flag n belongs to
    // band n, while band n's frequency and Q sit at index n - 1. The fill values 777 and 7 differ
    // from the reset values 100 and 1, so a band that is skipped can't pass for one that was
    // reset.
    auto record = std::make_unique<QelAllPassSettings>();
    record->setFrequency(std::vector<float>(14, 777.0f));
    record->setQNode(std::vector<float>(14, 7.0f));
    record->setIsEnabled(QVector<bool>(15, true));
    return record;
}

std::unique_ptr<QelChannelSettingsItem> DelayPresetSettings()
{
    auto settings = std::make_unique<QelChannelSettingsItem>("Out", 0, 0, "milliseconds", true, "All Pass", false,
                                                            "2nd Order", 40, false, 160, false, 0, false, "", "");
    // Polarity starts as not normal, so a test that expects normal polarity afterwards proves that
    // the preset wrote it.
    settings->setIsDIPolarityNormal(false);
    return settings;
}

} // namespace

class TestDelayIntegrationPreset : public QObject {
    Q_OBJECT

    const QelProductDefinition &def = QelProductDefinition::BuiltIn();

    // Rule numbers in these tests count from 1, hence the - 1: rule 9 is entry 8 of the list. The
    // first preset name of a rule stands for the whole rule, so each rule used here must list at
    // least one name.
    QString PresetOfRule(int rule) const { return def.delayIntegrationRules.at(rule - 1).presets.first(); }
    // Goes from the rule to its row index and then to the shared row table, so the expected
    // numbers come from the definition itself. Entry 0 of the returned row is band 1.
    const QVector<QelProductDefinition::DelayIntegrationBand> &RowOfRule(int rule) const
    {
        return def.delayIntegrationBandRows.at(def.delayIntegrationRules.at(rule - 1).row);
    }

private slots:
    // The rule numbers below are positions in this list. When this check fails, QTest skips the
    // test functions, so a definition with a different number of rules gives one clear failure
    // instead of many misleading ones.
    void initTestCase() { QVERIFY(def.delayIntegrationRules.size() == 32); }

    void rulesWriteTheRecords_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QVector<int>>("enabled");  // the bands whose flags end set
        QTest::addColumn<bool>("allBandsFlag");
        QTest::addColumn<bool>("normal");
        QTest::newRow("one band") << 1 << QVector<int>{1} << false << true;
        QTest::newRow("two bands") << 2 << QVector<int>{1, 2} << false << true;
        QTest::newRow("second band only") << 3 << QVector<int>{2} << false << true;
        // Compare with the ten-band row below: flag 0 ends set when the rule covers all fourteen
        // bands, and stays clear for ten.
        QTest::newRow("all bands, reversed")
            << 9 << QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14} << true << false;
        QTest::newRow("ten bands, reversed") << 10 << QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << false << false;
        QTest::newRow("table driven") << 13 << QVector<int>{1, 2, 13, 14} << false << true;
        QTest::newRow("table driven, top bands") << 19 << QVector<int>{11, 12, 13, 14} << false << true;
        // No band is expected on, so the loop checks that all fourteen still get the reset values.
        QTest::newRow("polarity only") << 21 << QVector<int>{} << false << false;
        QTest::newRow("outer bands") << 22 << QVector<int>{1, 13, 14} << false << true;
        QTest::newRow("three bands") << 31 << QVector<int>{1, 2, 3} << false << true;
    }
    void rulesWriteTheRecords()
    {
        QFETCH(int, rule);
        QFETCH(QVector<int>, enabled);
        QFETCH(bool, allBandsFlag);
        QFETCH(bool, normal);
        auto record = DelayPresetBusyRecord();
        auto settings = DelayPresetSettings();
        const QString type = PresetOfRule(rule);
        ApplyDelayIntegrationPresetToRecords(def, type, record.get(), settings.get());

        QCOMPARE(settings->getDelayIntegration(), type);
        QCOMPARE(settings->getIsDIPolarityNormal(), normal);
        const QVector<bool> flags = record->getIsEnabled();
        QCOMPARE(flags.size(), 15);
        QCOMPARE(flags[0], allBandsFlag);
        for (int band = 1; band <= 14; ++band) {
            const bool on = enabled.contains(band);
            // The flag is read at band but the values at band - 1, because the flag list has the
            // extra entry at the front. For band 13 that means flag 13 and value index 12.
            QCOMPARE(flags[band], on);
            const float frequency = record->getFrequency()[band - 1];
            const float q = record->getQNode()[band - 1];
            if (on) {
                QCOMPARE(frequency, RowOfRule(rule)[band - 1].frequency);
                QCOMPARE(q, RowOfRule(rule)[band - 1].q);
            } else {
                // Bands a rule leaves alone, table-driven ones included, keep the reset.
                QCOMPARE(frequency, 100.0f);
                QCOMPARE(q, 1.0f);
            }
        }
    }

    // Uses literal numbers for rule 2, because the table test takes its expected values from the
    // same rows the code reads and so would not notice a wrong row in the definition.
    void exampleRowValues()
    {
        auto record = DelayPresetBusyRecord();
        auto settings = DelayPresetSettings();
        ApplyDelayIntegrationPresetToRecords(def, PresetOfRule(2), record.get(), settings.get());
        QCOMPARE(record->getFrequency()[0], 50.0f);
        QCOMPARE(record->getQNode()[0], 1.0f);
        QCOMPARE(record->getFrequency()[1], 100.0f);
        QCOMPARE(record->getQNode()[1], 0.6f);
    }

    void namesWithoutBands_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("OFF") << "OFF";
        QTest::newRow("All Pass") << "All Pass";
        // The empty string is a marker here, not a preset name; the test replaces it with a real
        // name that it looks up in the definition.
        QTest::newRow("a preset without a rule") << QString();
        QTest::newRow("unknown text") << "no such preset";
    }
    void namesWithoutBands()
    {
        QFETCH(QString, type);
        if (type.isEmpty()) {
            // Takes the first preset code for which no rule is found. If each code had a rule,
            // type would stay empty and the check after the loop would fail rather than test an
            // empty name.
            for (const auto &code : def.delayIntegrationCodes)
                if (def.DelayIntegrationRule(code.first) == nullptr) {
                    type = code.first;
                    break;
                }
            QVERIFY(!type.isEmpty());
        }
        auto record = DelayPresetBusyRecord();
        auto settings = DelayPresetSettings();
        ApplyDelayIntegrationPresetToRecords(def, type, record.get(), settings.get());
        QCOMPARE(settings->getDelayIntegration(), type);
        QVERIFY(settings->getIsDIPolarityNormal());
        QCOMPARE(record->getIsEnabled(), QVector<bool>(15, false));
        QCOMPARE(record->getFrequency(), std::vector<float>(14, 100.0f));
        QCOMPARE(record->getQNode(), std::vector<float>(14, 1.0f));
        // The lookup behind the preset must agree with the records: no rule means an empty band
        // list.
        QVERIFY(DelayIntegrationPresetBands(def, type).bands.isEmpty());
    }

    void shortRecordsAreLeftAlone()
    {
        QelAllPassSettings record;  // no bands at all
        auto settings = DelayPresetSettings();
        // Rule 9 covers all fourteen bands, so it would write the most into a record that has room
        // for none. The vectors must stay empty rather than grow, yet the preset name still
        // reaches the channel settings.
        ApplyDelayIntegrationPresetToRecords(def, PresetOfRule(9), &record, settings.get());
        QVERIFY(record.getFrequency().empty());
        QVERIFY(record.getIsEnabled().isEmpty());
        QCOMPARE(settings->getDelayIntegration(), PresetOfRule(9));
        // A null record is accepted as well; the call passes by returning.
        ApplyDelayIntegrationPresetToRecords(def, PresetOfRule(9), nullptr, settings.get());
    }
};

QTEST_GUILESS_MAIN(TestDelayIntegrationPreset)
#include "tst_delay_integration_preset.moc"
