// Delay integration in the processor window: the pop-up's answers arriving
// in the pop-up's own emission orders (OFF, All Pass, a preset at once, Yes
// with parametric and filter suggestions, No), every kind of preset rule on
// the output in view and on another output, the filter resets of the three
// filter groups, the bands read-only on the networked family, preset delays
// in the output's unit, the filter and parametric suggestions with their
// octave and keep rules, the pop-up opened and primed from an output's text,
// the page's fill and section switch, and the steering-delay request of a
// gradient array. Products are found by their roles in the definition.
#include "ProcessorSettingsFixture.h"

#include "Application/QelMathUtils.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Processor/QelAllPassSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/Window/QelDelayIntegrationAlert.h"
#include "Processor/QelDelayIntegrationChoice.h"
#include "Processor/Window/QelDelayIntegrationPopUp.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelProcessorParametricSettings.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

namespace {

const QelProductDefinition &DiDefinition()
{
    return QelProductDefinition::BuiltIn();
}

const QelProductDelayIntegrationRule &DiRule(int number)
{
    for (const QelProductDelayIntegrationRule &rule : DiDefinition().delayIntegrationRules)
        if (rule.number == number)
            return rule;
    static const QelProductDelayIntegrationRule none;
    return none;
}

// A preset that no rule names.
QString DiUnmatchedPreset()
{
    for (const auto &code : DiDefinition().delayIntegrationCodes)
        if (!DiDefinition().DelayIntegrationRule(code.first))
            return code.first;
    return QString();
}

struct DiBand {
    float frequency = 100.0f;
    float q = 1.0f;
    bool enabled = false;
};

// What a preset leaves in the 15 flags and 14 bands, read from the rule
// table of the definition: the rule's row values on its bands, the rest
// cleared to 100 Hz and Q 1.
QVector<DiBand> DiExpectedBands(const QString &preset, bool *flagZero, bool *reversed)
{
    QVector<DiBand> bands(14);
    *flagZero = false;
    *reversed = false;
    const QelProductDelayIntegrationRule *rule = DiDefinition().DelayIntegrationRule(preset);
    if (!rule)
        return bands;
    *reversed = rule->reversed;
    if (rule->row < 0)
        return bands;
    const auto &row = DiDefinition().delayIntegrationBandRows.at(rule->row);
    QVector<int> used = rule->bands;
    if (rule->allBands || rule->tableDriven) {
        used.clear();
        for (int k = 1; k <= 14; ++k)
            if (row.at(k - 1).frequency != 0.0f)
                used << k;
    }
    *flagZero = rule->allBands;
    for (int k : used)
        bands[k - 1] = {row.at(k - 1).frequency, row.at(k - 1).q, true};
    return bands;
}

QelOutputChannel *DiOutput(QelDeviceConfigurationSettings *processor, int output)
{
    return processor->getOutputProcessing()->GetChannelAt(output);
}

QelChannelSettingsItem *DiSettings(QelDeviceConfigurationSettings *processor, int output)
{
    return DiOutput(processor, output)->getChannelSettings();
}

} // namespace

class TestProcessorSettingsDelayIntegration : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProcessorSettingsFixture> fixture;
    QelProject *project = nullptr;
    QStringList messages;

    QelProcessorSettings &window() { return *fixture->window; }
    QelDelayIntegrationPopUp *popUp() { return window().DelayIntegrationPopUp(); }
    QTableWidget *table() { return popUp()->findChild<QTableWidget *>(QStringLiteral("delayIntTable")); }
    QelDeviceConfigurationSettings *Shown(const QString &type, int output)
    {
        window().AddSignalProcessor(ProcessorSettingsFixture::NameFor(type));
        window().on_opProcessingButton_clicked();
        window().UpdateOutputChannelOnSelect(output);
        project->isModified = false;
        return project->GetProcessorByName(ProcessorSettingsFixture::NameFor(type));
    }
    // A click on the delay-integration button of an overview row, or on the
    // channel-settings page's (row -1); the pop-up it opens is put away.
    void OpenFor(int row)
    {
        if (row < 0)
            window().ui->zeph_CS_DelayIntegration->click();
        else
            window().delayIntegrationButtons[row]->click();
        QVERIFY(popUp()->isVisible());
        popUp()->hide();
    }
    // The pop-up's Yes (or No) for a preset, its signals in its own order.
    void Answer(const QString &preset, bool yes)
    {
        if (yes)
            emit popUp()->YesInDeviceIntPopUpClicked(preset);
        else
            emit popUp()->NoInDeviceIntPopUpClicked(preset);
    }
    void VerifyBands(QelDeviceConfigurationSettings *processor, int output, const QString &preset)
    {
        bool flagZero = false;
        bool reversed = false;
        const QVector<DiBand> expected = DiExpectedBands(preset, &flagZero, &reversed);
        const QelAllPassSettings *record = DiOutput(processor, output)->getDelayIntSettings();
        const QVector<bool> flags = record->getIsEnabled();
        QCOMPARE(flags.value(0), flagZero);
        for (int k = 1; k <= 14; ++k) {
            const QString band = QStringLiteral("band %1").arg(k);
            QVERIFY2(flags.value(k) == expected[k - 1].enabled, qPrintable(band));
            QVERIFY2(qFuzzyCompare(record->getFrequency().at(size_t(k - 1)), expected[k - 1].frequency),
                     qPrintable(band));
            QVERIFY2(qFuzzyCompare(record->getQNode().at(size_t(k - 1)), expected[k - 1].q), qPrintable(band));
            // The page shows the output, which is in view now.
            QCOMPARE(window().delayIntApfEnableButtons[k - 1]->isChecked(), expected[k - 1].enabled);
            QCOMPARE(window().delayIntApfEnableButtons[k - 1]->text(),
                     expected[k - 1].enabled ? QStringLiteral("Enabled") : QStringLiteral("Bypassed"));
            QVERIFY2(qFuzzyCompare(window().delayIntApfFreqBoxes[k - 1]->value(), expected[k - 1].frequency),
                     qPrintable(band));
            // The Q boxes end at 10; the record keeps a row's higher Q.
            QVERIFY2(qFuzzyCompare(window().delayIntApfQBoxes[k - 1]->value(),
                                   qMin(expected[k - 1].q, window().delayIntApfQBoxes[k - 1]->maximum())),
                     qPrintable(band));
        }
        QCOMPARE(DiSettings(processor, output)->getIsDIPolarityNormal(), !reversed);
        QCOMPARE(window().ui->polarityBtn->isChecked(), !reversed);
        QCOMPARE(window().ui->polarityBtn->text(), reversed ? QStringLiteral("Reversed") : QStringLiteral("Normal"));
        QCOMPARE(DiSettings(processor, output)->getDelayIntegration(), preset);
    }
    // Filters on, away from their reset values, through the page.
    void FiltersOn(QelDeviceConfigurationSettings *processor, int output)
    {
        QelChannelSettingsItem *s = DiSettings(processor, output);
        s->setHighPassMethod(QStringLiteral("Butterworth 24 dB/oct"));
        s->setHighPassFrequency(70.0f);
        s->setIsHighPassEnabled(true);
        s->setLowPassMethod(QStringLiteral("Butterworth 24 dB/oct"));
        s->setLowPassFrequency(900.0f);
        s->setIsLowPassEnabled(true);
        window().PopulateOutputProcessingTabValues(window().GetActiveChannel(), false);
    }

private slots:
    void initTestCase()
    {
        QelMessageBox::SetHook([this](const QelShownMessage &shown) {
            messages << shown.text;
            return QMessageBox::Ok;
        });
        QVERIFY(!DiDefinition().delayIntegrationRules.isEmpty());
        QVERIFY(!DiUnmatchedPreset().isEmpty());
    }
    void cleanupTestCase()
    {
        QelProjectManager::DeleteInstance();
        QelMessageBox::SetHook(nullptr);
    }
    void init()
    {
        messages.clear();
        project = ProcessorSettingsFixture::ProjectWithEveryType(0);
        QVERIFY(project);
        fixture = std::make_unique<ProcessorSettingsFixture>();
        window().resize(1400, 900);
        window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
    }
    void cleanup()
    {
        // Nothing here asks or warns.
        QCOMPARE(messages, QStringList());
        fixture.reset();
    }

    // The pop-up's four signals reach their slots; every overview button and
    // the section switch theirs.
    void wiring()
    {
        QelProcessorSettings *w = &window();
        // Made by the first click that opens it, not with the window.
        QVERIFY(!w->delayIntegrationPopUp);
        OpenFor(0);
        QelDelayIntegrationPopUp *p = w->delayIntegrationPopUp;
        QVERIFY(p && p == popUp());
        QVERIFY(QObject::disconnect(p, &QelDelayIntegrationPopUp::NoInDeviceIntPopUpClicked, w,
                                    &QelProcessorSettings::NoInDIPopUpClicked));
        QVERIFY(QObject::disconnect(p, &QelDelayIntegrationPopUp::YesInDeviceIntPopUpClicked, w,
                                    &QelProcessorSettings::SetApplyDIDelayValue));
        QVERIFY(QObject::disconnect(p, &QelDelayIntegrationPopUp::ApplyParametricFromDI, w,
                                    &QelProcessorSettings::SetParametricFromDI));
        QVERIFY(QObject::disconnect(p, &QelDelayIntegrationPopUp::SetHighPassLowPassTextAndFreq, w,
                                    &QelProcessorSettings::SetHighPassLowPassFromDI));
        for (QPushButton *button : w->delayIntegrationButtons)
            QVERIFY(QObject::disconnect(button, &QPushButton::clicked, w, &QelProcessorSettings::DIBtnClicked));
        QVERIFY(QObject::disconnect(w->ui->APFEnabledButton, &QPushButton::clicked, w,
                                    &QelProcessorSettings::DelayIntAPFBtnClicked));
    }

    // Every kind of rule, on the output in view (through the page) and on
    // another output (through its records, then brought into view).
    void ruleKinds_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<bool>("inView");
        const struct {
            const char *name;
            QString preset;
        } kinds[] = {
            {"one band", DiRule(1).presets.value(0)},
            {"two bands", DiRule(2).presets.value(0)},
            {"band 2 only", DiRule(3).presets.value(0)},
            {"all fourteen, reversed", DiRule(9).presets.value(0)},
            {"ten bands, reversed", DiRule(10).presets.value(0)},
            {"table-driven, bands 1 2 13 14", DiRule(13).presets.value(0)},
            {"table-driven top bands", DiRule(19).presets.value(0)},
            {"polarity only", DiRule(21).presets.value(0)},
            {"bands 1 13 14", DiRule(22).presets.value(0)},
            {"bands 1 to 3", DiRule(31).presets.value(0)},
            {"no rule", DiUnmatchedPreset()},
            {"All Pass", QStringLiteral("All Pass")},
        };
        for (const auto &kind : kinds) {
            QTest::newRow(qPrintable(QStringLiteral("%1, in view").arg(kind.name))) << kind.preset << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, another output").arg(kind.name))) << kind.preset << false;
        }
    }
    void ruleKinds()
    {
        QFETCH(QString, preset);
        QFETCH(bool, inView);
        QVERIFY(!preset.isEmpty());
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("Zephan 616"), 2);
        // Bands left by an earlier preset are cleared first.
        for (int output : {2, 5}) {
            QelAllPassSettings *record = DiOutput(processor, output)->getDelayIntSettings();
            for (int i = 0; i < 14; ++i) {
                record->setFrequencyAt(i, 3000.0f);
                record->setQNodeAt(i, 4.0f);
                record->setisEnabledAt(i + 1, true);
            }
            DiSettings(processor, output)->setIsDIPolarityNormal(false);
        }
        window().PopulateOutputProcessingTabValues(2, false);
        OpenFor(inView ? -1 : 5);
        const int output = inView ? 2 : 5;
        if (inView)
            QCOMPARE(window().ui->zeph_CS_DelayIntegration->property("RowNumber").toInt(), 2);
        Answer(preset, true);
        QCOMPARE(processor->getOutputProcessing()->getActiveChannel(), output);
        VerifyBands(processor, output, preset);
        QCOMPARE(window().delayIntegrationButtons[output]->text(), preset);
        QCOMPARE(window().ui->zeph_CS_DelayIntegration->text(), preset);
        QVERIFY(window().delayIntegrationButtons[output]->styleSheet().contains("#5a85d6"));
        QVERIFY(project->isModified);
        if (!inView)
            QCOMPARE(DiSettings(processor, 2)->getDelayIntegration(), QStringLiteral("OFF"));
    }

    // The pop-up itself confirming: "OFF" and "All Pass" at once, a preset
    // that needs no advice at once, a preset with suggestions after Yes (the
    // preset before the filters, the sender cleared last) and No.
    void emissionOrders_data()
    {
        QTest::addColumn<QString>("type");
        for (const char *type : {"CIRROX 816", "Zephan 616", "Orbel 616", "Orbel 408"})
            QTest::newRow(type) << QString::fromLatin1(type);
    }
    void emissionOrders()
    {
        QFETCH(QString, type);
        QelDeviceConfigurationSettings *processor = Shown(type, 0);
        const QelProductDelayIntegrationRow *suggesting = nullptr;
        QString suggestingPreset;
        const QelProductDelayIntegrationRow *immediate = nullptr;
        for (const QelProductDelayIntegrationRow &row : DiDefinition().delayIntegrationRows)
            for (const QString &variant : row.presets) {
                const QelDelayIntegrationChoice choice = QelDelayIntegrationChoice::Of(row, variant);
                if (!suggesting && choice.action == QelDelayIntegrationChoice::Question && choice.values.parametricOn) {
                    suggesting = &row;
                    suggestingPreset = variant;
                }
                if (!immediate && choice.action == QelDelayIntegrationChoice::Apply && variant == row.presets.first())
                    immediate = &row;
            }
        QVERIFY(suggesting && immediate);
        QSignalSpy yes(popUp(), &QelDelayIntegrationPopUp::YesInDeviceIntPopUpClicked);
        const auto pick = [this](const QString &text) {
            const QList<QTableWidgetItem *> items = table()->findItems(text, Qt::MatchExactly);
            QVERIFY(!items.isEmpty());
            popUp()->on_delayIntTable_clicked(table()->model()->index(items.first()->row(), 0));
        };

        // A preset at once.
        OpenFor(0);
        pick(immediate->Text());
        popUp()->on_okButton_clicked(true);
        const QString immediatePreset = immediate->Text() + ' ' + immediate->presets.first();
        QCOMPARE(yes.count(), 1);
        QCOMPARE(DiSettings(processor, 0)->getDelayIntegration(), immediatePreset);
        QVERIFY(window().delayIntegrationSender);

        // "All Pass", then "OFF".
        OpenFor(0);
        pick(QStringLiteral("All Pass"));
        popUp()->on_okButton_clicked(true);
        QCOMPARE(DiSettings(processor, 0)->getDelayIntegration(), QStringLiteral("All Pass"));
        OpenFor(0);
        pick(QStringLiteral("OFF"));
        popUp()->on_okButton_clicked(true);
        QCOMPARE(DiSettings(processor, 0)->getDelayIntegration(), QStringLiteral("OFF"));
        QVERIFY(window().delayIntegrationButtons[0]->styleSheet().contains("#6a6a6a"));

        // Yes in the advice: preset, parametric band 1, filters; the sender is let go.
        for (int output : {0, 1})
            DiOutput(processor, output)->getParametricSettings()->setEnableAt(0, false);
        window().PopulateOutputProcessingTabValues(0, false);
        QVERIFY(!window().parametricEnableButtons[0]->isChecked());
        OpenFor(0);
        pick(suggesting->Text());
        popUp()->SetButtonState(suggestingPreset);
        popUp()->on_okButton_clicked(true);
        popUp()->Alert()->hide();
        popUp()->DelayForAllChannels();
        const QString preset = suggesting->Text() + ' ' + suggestingPreset;
        const QelDelayIntegrationPresetValues values = QelDelayIntegrationChoice::Of(*suggesting, suggestingPreset).values;
        QCOMPARE(DiSettings(processor, 0)->getDelayIntegration(), preset);
        QelProcessorParametricSettings *parametric = DiOutput(processor, 0)->getParametricSettings();
        QCOMPARE(parametric->getFrequencyList().at(0), values.parametricFrequency);
        QCOMPARE(parametric->getBandwidthList().at(0), values.parametricBandwidth);
        QCOMPARE(parametric->getGainList().at(0), values.parametricGain);
        QVERIFY(parametric->getEnableList().at(0));
        QCOMPARE(window().parametricEnableButtons[0]->text(), QStringLiteral("1 Enabled"));
        QCOMPARE(DiSettings(processor, 0)->getIsHighPassEnabled(), values.highPassOn);
        QCOMPARE(DiSettings(processor, 0)->getIsLowPassEnabled(), values.lowPassOn);
        if (values.highPassOn)
            QCOMPARE(DiSettings(processor, 0)->getHighPassMethod(), values.highPassType);
        if (values.lowPassOn)
            QCOMPARE(DiSettings(processor, 0)->getLowPassMethod(), values.lowPassType);
        QVERIFY(!window().delayIntegrationSender);

        // No in the advice: the preset without the suggestions.
        DiSettings(processor, 1)->setIsHighPassEnabled(false);
        DiSettings(processor, 1)->setIsLowPassEnabled(false);
        OpenFor(1);
        pick(suggesting->Text());
        popUp()->SetButtonState(suggestingPreset);
        popUp()->on_okButton_clicked(true);
        popUp()->Alert()->hide();
        popUp()->NormalDelay();
        QCOMPARE(DiSettings(processor, 1)->getDelayIntegration(), preset);
        QVERIFY(!DiSettings(processor, 1)->getIsHighPassEnabled());
        QVERIFY(!DiSettings(processor, 1)->getIsLowPassEnabled());
        QVERIFY(!DiOutput(processor, 1)->getParametricSettings()->getEnableList().at(0));
        QVERIFY(window().delayIntegrationSender);
    }

    // Filter groups: F1 resets both filters, F2 the low pass, "OFF" after F1
    // both and after F2 the low pass; a preset out of F3 puts parametric band
    // 1 back to 32 Hz, bandwidth 1, 0 dB, its switch untouched.
    void filterGroups_data()
    {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<bool>("inView");
        QTest::addColumn<bool>("highReset");
        QTest::addColumn<bool>("lowReset");
        const QelProductDefinition &d = DiDefinition();
        for (bool inView : {true, false}) {
            const char *where = inView ? ", in view" : ", another output";
            QTest::newRow(qPrintable(QStringLiteral("into F1") + where))
                << QStringLiteral("OFF") << d.delayIntegrationFilterGroupF1.first() << inView << true << true;
            QTest::newRow(qPrintable(QStringLiteral("into F2") + where))
                << QStringLiteral("OFF") << d.delayIntegrationFilterGroupF2.first() << inView << false << true;
            QTest::newRow(qPrintable(QStringLiteral("OFF after F1") + where))
                << d.delayIntegrationFilterGroupF1.last() << QStringLiteral("OFF") << inView << true << true;
            QTest::newRow(qPrintable(QStringLiteral("OFF after F2") + where))
                << d.delayIntegrationFilterGroupF2.last() << QStringLiteral("OFF") << inView << false << true;
            QTest::newRow(qPrintable(QStringLiteral("out of F3") + where))
                << d.delayIntegrationFilterGroupF3.first() << DiRule(1).presets.value(0) << inView << false << false;
            QTest::newRow(qPrintable(QStringLiteral("OFF after no group") + where))
                << DiRule(1).presets.value(0) << QStringLiteral("OFF") << inView << false << false;
        }
    }
    void filterGroups()
    {
        QFETCH(QString, old);
        QFETCH(QString, preset);
        QFETCH(bool, inView);
        QFETCH(bool, highReset);
        QFETCH(bool, lowReset);
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("Zephan 616"), 3);
        const int output = inView ? 3 : 7;
        DiSettings(processor, output)->setDelayIntegration(old);
        QelProcessorParametricSettings *parametric = DiOutput(processor, output)->getParametricSettings();
        parametric->setFrequencyAt(0, 55.0f);
        parametric->setBandWidthAt(0, 0.5f);
        parametric->setGainAt(0, -6.0f);
        parametric->setEnableAt(0, true);
        FiltersOn(processor, output);
        window().PopulateOutputProcessingTabValues(3, false);
        OpenFor(inView ? -1 : output);
        if (preset == QLatin1String("OFF"))
            emit popUp()->NoInDeviceIntPopUpClicked(preset);
        else
            emit popUp()->YesInDeviceIntPopUpClicked(preset);

        const QelChannelSettingsItem *s = DiSettings(processor, output);
        const QString resetHighMethod = inView ? window().ui->zeph_CS_HighPass->itemText(0) : QStringLiteral("2nd Order");
        const QString resetLowMethod = inView ? window().ui->zeph_CS_LowPass->itemText(0) : QStringLiteral("Low Pass");
        QCOMPARE(s->getHighPassMethod(), highReset ? resetHighMethod : QStringLiteral("Butterworth 24 dB/oct"));
        QCOMPARE(s->getHighPassFrequency(), highReset ? 40.0f : 70.0f);
        QCOMPARE(s->getIsHighPassEnabled(), !highReset);
        QCOMPARE(s->getLowPassMethod(), lowReset ? resetLowMethod : QStringLiteral("Butterworth 24 dB/oct"));
        QCOMPARE(s->getLowPassFrequency(), lowReset ? 160.0f : 900.0f);
        QCOMPARE(s->getIsLowPassEnabled(), !lowReset);
        // The page shows the output, in view now.
        QCOMPARE(window().ui->zeph_CS_HighPassBypassed->isChecked(), !highReset);
        QCOMPARE(window().ui->zeph_CS_LowPassBypassed->isChecked(), !lowReset);

        const bool fromF3 = DiDefinition().delayIntegrationFilterGroupF3.contains(old);
        QCOMPARE(parametric->getFrequencyList().at(0), fromF3 ? 32.0f : 55.0f);
        QCOMPARE(parametric->getBandwidthList().at(0), fromF3 ? 1.0f : 0.5f);
        QCOMPARE(parametric->getGainList().at(0), fromF3 ? 0.0f : -6.0f);
        QVERIFY(parametric->getEnableList().at(0));
        if (preset == QLatin1String("OFF")) {
            // The three buttons involved turn grey; all bands off.
            QVERIFY(window().delayIntegrationButtons[output]->styleSheet().contains("#6a6a6a"));
            QVERIFY(window().ui->zeph_CS_DelayIntegration->styleSheet().contains("#6a6a6a"));
            VerifyBands(processor, output, preset);
        }
    }

    // On the networked family a preset's bands are read-only and "All Pass"
    // makes them editable; on the others they always are.
    void bandsEditable_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<bool>("editable");
        QTest::newRow("networked, preset") << "CIRROX 816" << DiRule(2).presets.value(0) << false;
        QTest::newRow("networked, All Pass") << "CIRROX 816" << "All Pass" << true;
        QTest::newRow("networked, OFF") << "CIRROX 408" << "OFF" << false;
        QTest::newRow("Zephan, preset") << "Zephan 616" << DiRule(2).presets.value(0) << true;
        QTest::newRow("Orbel, preset") << "Orbel 616" << DiRule(2).presets.value(0) << true;
    }
    void bandsEditable()
    {
        QFETCH(QString, type);
        QFETCH(QString, preset);
        QFETCH(bool, editable);
        Shown(type, 1);
        OpenFor(1);
        Answer(preset, preset != QLatin1String("OFF"));
        QCOMPARE(window().ui->APFEnabledButton->isEnabled(), editable);
        QCOMPARE(window().ui->polarityBtn->isEnabled(), editable);
        for (int k = 0; k < 14; ++k) {
            QCOMPARE(window().delayIntApfEnableButtons[k]->isEnabled(), editable);
            QCOMPARE(window().delayIntApfFreqBoxes[k]->isEnabled(), editable);
            QCOMPARE(window().delayIntApfQBoxes[k]->isEnabled(), editable);
        }
    }

    // The preset delays go into the output's own unit.
    void presetDelays_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("shortForm");
        QTest::addColumn<int>("presetIndex");
        QTest::addColumn<bool>("inView");
        QTest::newRow("milliseconds, in view") << "milliseconds" << "ms" << 0 << true;
        QTest::newRow("feet, in view") << "feet" << "ft" << 0 << true;
        QTest::newRow("feet, another output") << "feet" << "ft" << 2 << false;
        QTest::newRow("frames, in view") << "frames (25fps)" << "25fps" << 5 << true;
        QTest::newRow("frames, another output") << "frames (24fps)" << "24fps" << 3 << false;
        QTest::newRow("samples, another output") << "samples (48kHz)" << "48kHz" << 1 << false;
    }
    void presetDelays()
    {
        QFETCH(QString, unit);
        QFETCH(QString, shortForm);
        QFETCH(int, presetIndex);
        QFETCH(bool, inView);
        const auto &delays = DiDefinition().delayIntegrationPresetDelays;
        QVERIFY(presetIndex < delays.size());
        const QString preset = delays.at(presetIndex).first;
        const float ms = delays.at(presetIndex).second;
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("Zephan 616"), 4);
        const int output = inView ? 4 : 9;
        DiSettings(processor, output)->setdelayTimeUnit(unit);
        DiSettings(processor, output)->setDelay(0.0f);
        window().PopulateOutputProcessingTabValues(4, false);
        OpenFor(inView ? -1 : output);
        Answer(preset, true);
        const float expected = QelMathUtils::DelayFromMilliseconds(ms, unit);
        QVERIFY(expected > 0.0f);
        QCOMPARE(DiSettings(processor, output)->getDelay(), expected);
        QCOMPARE(DiSettings(processor, output)->getdelayTimeUnit(), unit);
        QCOMPARE(window().delayUnitButtons[output]->text(), shortForm);
        QVERIFY(qAbs(window().delaySpinBoxes[output]->value() - double(expected)) < 0.01);
        QCOMPARE(DiSettings(processor, output)->getDelayIntegration(), preset);
        // No returns the preset without its delay.
        DiSettings(processor, output)->setDelay(1.0f);
        OpenFor(output);
        Answer(preset, false);
        QCOMPARE(DiSettings(processor, output)->getDelay(), 1.0f);
        // A preset without a delay leaves the delay.
        OpenFor(output);
        Answer(DiRule(1).presets.value(0), true);
        QCOMPARE(DiSettings(processor, output)->getDelay(), 1.0f);
    }

    // The filter suggestion: the octave rule for the output in view, the
    // values unchanged for another, and the presets that keep filters.
    void filterSuggestion_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<bool>("inView");
        QTest::addColumn<bool>("highOn");
        QTest::addColumn<bool>("lowOn");
        QTest::addColumn<float>("high");
        QTest::addColumn<float>("low");
        QTest::addColumn<bool>("expectHighOn");
        QTest::addColumn<bool>("expectLowOn");
        QTest::addColumn<float>("expectHigh");
        QTest::addColumn<float>("expectLow");
        const QString plain = DiRule(1).presets.value(0);
        const QelProductDefinition &d = DiDefinition();
        // The page starts at high pass 45 Hz on, low pass 100 Hz on.
        QTest::newRow("high pass raises the low pass") << plain << true << true << false << 60.0f << 300.0f << true
                                                       << false << 60.0f << 120.0f;
        QTest::newRow("low pass lowers the high pass") << plain << true << false << true << 30.0f << 80.0f << false
                                                       << true << 40.0f << 80.0f;
        QTest::newRow("both apart") << plain << true << true << true << 50.0f << 400.0f << true << true << 50.0f
                                    << 400.0f;
        QTest::newRow("another output, unchanged") << plain << false << true << false << 60.0f << 100.0f << true
                                                   << false << 60.0f << 100.0f;
        QTest::newRow("F2 keeps the high pass") << d.delayIntegrationFilterGroupF2.first() << true << false << true
                                                << 20.0f << 1000.0f << true << true << 45.0f << 1000.0f;
        QTest::newRow("keeps the low pass") << d.delayIntegrationKeepLowPass.first() << true << true << false << 30.0f
                                            << 5000.0f << true << true << 30.0f << 100.0f;
        QTest::newRow("keeps both") << d.delayIntegrationKeepBoth.first() << true << false << false << 20.0f
                                    << 5000.0f << true << true << 45.0f << 100.0f;
    }
    void filterSuggestion()
    {
        QFETCH(QString, preset);
        QFETCH(bool, inView);
        QFETCH(bool, highOn);
        QFETCH(bool, lowOn);
        QFETCH(float, high);
        QFETCH(float, low);
        QFETCH(bool, expectHighOn);
        QFETCH(bool, expectLowOn);
        QFETCH(float, expectHigh);
        QFETCH(float, expectLow);
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("Zephan 616"), 0);
        for (int output : {0, 6}) {
            QelChannelSettingsItem *s = DiSettings(processor, output);
            s->setHighPassFrequency(45.0f);
            s->setIsHighPassEnabled(true);
            s->setLowPassFrequency(100.0f);
            s->setIsLowPassEnabled(true);
            s->setDelayIntegration(preset);
        }
        window().PopulateOutputProcessingTabValues(0, false);
        OpenFor(inView ? 0 : 6);
        if (inView)
            Answer(preset, true);
        else
            // Another output still out of view: the suggestion alone.
            QCOMPARE(processor->getOutputProcessing()->getActiveChannel(), 0);
        const int output = inView ? 0 : 6;
        emit popUp()->SetHighPassLowPassTextAndFreq(highOn, lowOn, QStringLiteral("Butterworth 24 dB/oct"),
                                                    QStringLiteral("Butterworth 12 dB/oct"), high, low);
        const QelChannelSettingsItem *s = DiSettings(processor, output);
        QCOMPARE(s->getIsHighPassEnabled(), expectHighOn);
        QCOMPARE(s->getIsLowPassEnabled(), expectLowOn);
        QCOMPARE(s->getHighPassFrequency(), expectHigh);
        QCOMPARE(s->getLowPassFrequency(), expectLow);
        QVERIFY(!window().delayIntegrationSender);
        if (inView) {
            QCOMPARE(window().ui->zeph_CS_HighPassFrequency->value(), expectHigh);
            QCOMPARE(window().ui->zeph_CS_LowPassFrequency->value(), expectLow);
            QCOMPARE(window().ui->zeph_CS_HighPassBypassed->isChecked(), expectHighOn);
            QCOMPARE(window().ui->zeph_CS_LowPassBypassed->isChecked(), expectLowOn);
        } else {
            // The output in view keeps its own.
            QCOMPARE(DiSettings(processor, 0)->getHighPassFrequency(), 45.0f);
            QCOMPARE(DiSettings(processor, 0)->getLowPassFrequency(), 100.0f);
        }
    }

    // The parametric suggestion for the output in view and for another.
    void parametricSuggestion()
    {
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("Zephan 616"), 2);
        for (int output : {2, 8}) {
            DiOutput(processor, output)->getParametricSettings()->setEnableAt(0, false);
            window().PopulateOutputProcessingTabValues(2, false);
            OpenFor(output);
            emit popUp()->ApplyParametricFromDI(63.0f, 0.7f, -4.5f);
            const QelProcessorParametricSettings *p = DiOutput(processor, output)->getParametricSettings();
            QCOMPARE(p->getFrequencyList().at(0), 63.0f);
            QCOMPARE(p->getBandwidthList().at(0), 0.7f);
            QCOMPARE(p->getGainList().at(0), -4.5f);
            QVERIFY(p->getEnableList().at(0));
        }
        // The page showed the output in view.
        QCOMPARE(window().parametricFreqBoxes[0]->value(), 63.0f);
        QVERIFY(window().parametricEnableButtons[0]->isChecked());
        QCOMPARE(window().parametricEnableButtons[0]->text(), QStringLiteral("1 Enabled"));
        // Nothing shown: nothing set.
        window().ClearComboBox();
        emit popUp()->ApplyParametricFromDI(99.0f, 1.0f, 1.0f);
        QCOMPARE(DiOutput(processor, 8)->getParametricSettings()->getFrequencyList().at(0), 63.0f);
    }

    // Without a sender or a processor only the sender's text changes.
    void nothingToApplyTo()
    {
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("Zephan 616"), 0);
        window().delayIntegrationSender = nullptr;
        Answer(DiRule(1).presets.value(0), true);
        QCOMPARE(DiSettings(processor, 0)->getDelayIntegration(), QStringLiteral("OFF"));
        window().ClearComboBox();
        QVERIFY(window().GetShownProcessorName().isEmpty());
        window().delayIntegrationButtons[3]->click();
        QVERIFY(popUp()->isVisible());
        popUp()->hide();
        QCOMPARE(window().delayIntegrationSender, static_cast<QObject *>(window().delayIntegrationButtons[3]));
        Answer(DiRule(1).presets.value(0), true);
        QCOMPARE(window().delayIntegrationButtons[3]->text(), DiRule(1).presets.value(0));
        QCOMPARE(DiSettings(processor, 3)->getDelayIntegration(), QStringLiteral("OFF"));
        emit popUp()->SetHighPassLowPassTextAndFreq(true, true, "2nd Order", "Low Pass", 300.0f, 600.0f);
        QVERIFY(window().delayIntegrationSender);
    }

    // Opening from an output's text: its model row current and its variant
    // pressed, the table's signals held; a text without a variant is looked
    // up as it is; an unknown text keeps the selection.
    void priming_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("variant");
        QString pc100, blankModel;
        for (const QelProductDelayIntegrationRow &row : DiDefinition().delayIntegrationRows) {
            if (pc100.isEmpty() && row.presets.size() == 3)
                pc100 = row.Text();
            if (blankModel.isEmpty() && row.Text().contains(' ') && row.presets.contains("pc63"))
                blankModel = row.Text();
        }
        QVERIFY(!pc100.isEmpty() && !blankModel.isEmpty());
        QTest::newRow("pc100") << pc100 + " pc100" << pc100 << "pc100";
        QTest::newRow("model with a blank, pc63") << blankModel + " pc63" << blankModel << "pc63";
        QTest::newRow("All Pass") << "All Pass" << "All Pass" << QString();
        QTest::newRow("unknown") << "Nothing like it pc125" << QString() << QString();
    }
    void priming()
    {
        QFETCH(QString, text);
        QFETCH(QString, model);
        QFETCH(QString, variant);
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("Zephan 616"), 5);
        DiSettings(processor, 5)->setLabel(QStringLiteral("Sub left"));
        table()->setCurrentCell(2, 0);
        const QString before = table()->currentItem()->text();
        QSignalSpy cellChanges(table(), &QTableWidget::currentCellChanged);
        window().ui->zeph_CS_DelayIntegration->setText(text);
        window().ui->zeph_CS_DelayIntegration->setProperty("RowNumber", 0);
        OpenFor(-1);
        QCOMPARE(cellChanges.count(), 0);
        QCOMPARE(table()->currentItem()->text(), model.isEmpty() ? before : model);
        QCOMPARE(window().ui->zeph_CS_DelayIntegration->property("RowNumber").toInt(), 5);
        QCOMPARE(popUp()->findChild<QLabel *>("delayIntVal")->text(), QStringLiteral("Sub left"));
        QCOMPARE(window().delayIntegrationSender, static_cast<QObject *>(window().ui->zeph_CS_DelayIntegration));
        if (!variant.isEmpty()) {
            QCOMPARE(popUp()->SelectedPreset(), variant);
            QVERIFY(popUp()->findChild<QPushButton *>(variant == "pc63" ? "PC80button" : "PC100button")->isChecked());
        }
        // From an overview row: the row remembered for the page.
        window().lastModifiedChannel = 0;
        window().outputReselectPending = false;
        DiSettings(processor, 11)->setLabel(QStringLiteral("Fill 12"));
        OpenFor(11);
        QCOMPARE(window().lastModifiedChannel, 11);
        QVERIFY(window().outputReselectPending);
        QCOMPARE(popUp()->findChild<QLabel *>("delayIntVal")->text(), QStringLiteral("Fill 12"));
        QCOMPARE(window().delayIntegrationSender, static_cast<QObject *>(window().delayIntegrationButtons[11]));
    }

    // Filling the page stores and marks nothing; the section switch stores
    // the output's flag.
    void pageFillAndSwitch()
    {
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("Zephan 616"), 0);
        QelOutputChannel *channel = DiOutput(processor, 6);
        QelAllPassSettings *record = channel->getDelayIntSettings();
        for (int k = 0; k <= 14; ++k)
            record->setisEnabledAt(k, k == 1 || k == 2);
        record->setFrequencyAt(0, 80.0f);
        record->setQNodeAt(1, 2.5f);
        channel->setIsDelayIntAPFEnabled(true);
        const QelAllPassSettings copy(*record);
        project->isModified = false;
        window().UpdateOutputChannelOnSelect(6);
        for (int k = 0; k < 14; ++k) {
            QCOMPARE(window().delayIntApfEnableButtons[k]->isChecked(), k < 2);
            QCOMPARE(window().delayIntApfEnableButtons[k]->text(), k < 2 ? QStringLiteral("Enabled") : QStringLiteral("Bypassed"));
        }
        QCOMPARE(window().delayIntApfFreqBoxes[0]->value(), 80.0f);
        QCOMPARE(window().delayIntApfQBoxes[1]->value(), 2.5f);
        QCOMPARE(record->getIsEnabled(), copy.getIsEnabled());
        QCOMPARE(record->getFrequency(), copy.getFrequency());
        QVERIFY(!project->isModified);
        QCOMPARE(window().ui->APFEnabledButton->text(), QStringLiteral("APF\n Enabled"));
        QVERIFY(window().ui->APFEnabledButton->isChecked());

        QTest::mouseClick(window().ui->APFEnabledButton, Qt::LeftButton);
        QVERIFY(!channel->getIsDelayIntAPFEnabled());
        QCOMPARE(window().ui->APFEnabledButton->text(), QStringLiteral("APF\n Bypassed"));
        QVERIFY(project->isModified);
        window().SettingDelayIntUIBtns(true);
        QCOMPARE(window().ui->APFEnabledButton->text(), QStringLiteral("APF\n Enabled"));
        // Nothing shown: the switch changes nothing.
        window().ClearComboBox();
        window().DelayIntAPFBtnClicked(true);
        QVERIFY(!channel->getIsDelayIntAPFEnabled());
    }

    // The overview's looks and the frames prefix and suffix.
    void overviewTexts()
    {
        Shown(QStringLiteral("Zephan 616"), 0);
        window().UpdateDelayIntUI(4, DiRule(1).presets.value(0));
        QCOMPARE(window().delayIntegrationButtons[4]->text(), DiRule(1).presets.value(0));
        QCOMPARE(window().delayIntegrationButtons[4]->styleSheet(),
                 QStringLiteral("QPushButton{background-color:#5a85d6;font-size:10px;}"));
        window().UpdateDelayIntUI(4, QStringLiteral("OFF"));
        QCOMPARE(window().delayIntegrationButtons[4]->styleSheet(),
                 QStringLiteral("QPushButton{background-color:#6a6a6a;font-size:10px;}"));
        window().UpdateDelayIntUI(16, QStringLiteral("OFF"));
        window().delayUnitButtons[2]->setText(QStringLiteral("25fps"));
        window().UpdatePreSufDelay(2);
        QCOMPARE(window().delaySpinBoxes[2]->prefix(), QStringLiteral("0:"));
        QCOMPARE(window().delaySpinBoxes[2]->suffix(), QStringLiteral(" 25fps"));
        window().delayUnitButtons[2]->setText(QStringLiteral("ft"));
        window().UpdatePreSufDelay(2);
        QCOMPARE(window().delaySpinBoxes[2]->prefix(), QString());
        QCOMPARE(window().delaySpinBoxes[2]->suffix(), QString());
    }

    // Showing a processor gives each row its unit and the frames texts.
    void fillFramesTexts()
    {
        QelDeviceConfigurationSettings *processor =
            project->GetProcessorByName(ProcessorSettingsFixture::NameFor(QStringLiteral("Zephan 616")));
        DiSettings(processor, 3)->setdelayTimeUnit(QStringLiteral("frames (25fps)"));
        DiSettings(processor, 0)->setdelayTimeUnit(QStringLiteral("frames (30fps)"));
        DiSettings(processor, 4)->setdelayTimeUnit(QStringLiteral("feet"));
        Shown(QStringLiteral("Zephan 616"), 0);
        window().PopulateUIValues();
        QCOMPARE(window().delayUnitButtons[3]->text(), QStringLiteral("25fps"));
        QCOMPARE(window().delaySpinBoxes[3]->prefix(), QStringLiteral("0:"));
        QCOMPARE(window().delaySpinBoxes[3]->suffix(), QStringLiteral(" 25fps"));
        QCOMPARE(window().delayUnitButtons[4]->text(), QStringLiteral("ft"));
        QCOMPARE(window().delaySpinBoxes[4]->prefix(), QString());
        QCOMPARE(window().delaySpinBoxes[0]->prefix(), QStringLiteral("0:"));
    }

    // The gradient request: the delayed output gets the delay in its unit and
    // the reversed polarity, the other the normal one; unchecked leaves the
    // delays; a type not searched, an unknown name or label changes nothing;
    // the signals come whenever a processor is shown.
    void gradientRequest_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("delayedLabel");
        QTest::addColumn<bool>("found");
        QTest::newRow("checked") << "Zephan 616" << true << "Rear" << true;
        QTest::newRow("unchecked") << "Orbel 616" << false << "Rear" << true;
        QTest::newRow("small Orbel") << "Orbel 408" << true << "Rear" << true;
        QTest::newRow("networked sixteen") << "CIRROX 816" << true << "Rear" << true;
        QTest::newRow("CIRROX 408, its eight outputs") << "CIRROX 408" << true << "Rear" << true;
        QTest::newRow("column array not searched") << "KOL 32" << true << "Rear" << false;
        QTest::newRow("unknown label") << "Zephan 616" << true << "rear" << false;
    }
    void gradientRequest()
    {
        QFETCH(QString, type);
        QFETCH(bool, checked);
        QFETCH(QString, delayedLabel);
        QFETCH(bool, found);
        QelDeviceConfigurationSettings *processor = Shown(type, 0);
        QelChannelSettingsItem *rear = DiSettings(processor, 2);
        QelChannelSettingsItem *front = DiSettings(processor, 1);
        rear->setLabel(QStringLiteral("Rear"));
        rear->setdelayTimeUnit(QStringLiteral("feet"));
        rear->setDelay(2.0f);
        rear->setIsPolarityNormal(true);
        front->setLabel(QStringLiteral("Front"));
        front->setIsPolarityNormal(false);
        window().PopulateUIValues();
        QList<QelDeviceConfigurationSettings *> updated;
        connect(&window(), &QelProcessorSettings::deviceUpdated, this,
                [&updated](QelDeviceConfigurationSettings *settings) { updated << settings; });
        QSignalSpy cleared(&window(), &QelProcessorSettings::ClearModelViewPressureMap);
        const QString name = processor->getDeviceName();
        window().DelayCheckBoxClickedGradient(checked, 3.5, name, delayedLabel, name, QStringLiteral("Front"));
        disconnect(&window(), &QelProcessorSettings::deviceUpdated, this, nullptr);
        const float expected = found && checked ? 2.0f + QelMathUtils::DelayFromMilliseconds(3.5f, "feet") : 2.0f;
        QCOMPARE(rear->getDelay(), expected);
        QCOMPARE(rear->getIsPolarityNormal(), !found);
        if (found) {
            QVERIFY(qAbs(window().delaySpinBoxes[2]->value() - double(expected)) < 0.01);
            QCOMPARE(window().polarityButtons[2]->text(), QStringLiteral("Reversed"));
            QVERIFY(!window().polarityButtons[2]->isChecked());
        }
        const bool frontFound = !type.startsWith("KOL");
        QCOMPARE(front->getIsPolarityNormal(), frontFound);
        if (frontFound) {
            QCOMPARE(window().polarityButtons[1]->text(), QStringLiteral("Normal"));
            QCOMPARE(processor->getOutputProcessing()->getActiveChannel(), 1);
        }
        // Showing an output reports too; the request's own report comes last.
        QVERIFY(!updated.isEmpty());
        QCOMPARE(updated.last(), processor);
        if (!found && !frontFound)
            QCOMPARE(updated.size(), 1);
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(cleared.first().first().toString(), name);
    }
    void gradientRequestNothingShown()
    {
        QelDeviceConfigurationSettings *other = project->GetProcessorByName(ProcessorSettingsFixture::NameFor("Zephan 616"));
        DiSettings(other, 0)->setLabel(QStringLiteral("Rear"));
        DiSettings(other, 0)->setdelayTimeUnit(QStringLiteral("milliseconds"));
        DiSettings(other, 0)->setDelay(1.0f);
        int updated = 0;
        connect(&window(), &QelProcessorSettings::deviceUpdated, this, [&updated]() { ++updated; });
        QSignalSpy cleared(&window(), &QelProcessorSettings::ClearModelViewPressureMap);
        window().DelayCheckBoxClickedGradient(true, 1.0, other->getDeviceName(), "Rear", "No such rack", "Front");
        disconnect(&window(), &QelProcessorSettings::deviceUpdated, this, nullptr);
        QCOMPARE(DiSettings(other, 0)->getDelay(), 2.0f);
        QVERIFY(!DiSettings(other, 0)->getIsPolarityNormal());
        QCOMPARE(updated, 0);
        QCOMPARE(cleared.count(), 0);
    }
};

QTEST_MAIN(TestProcessorSettingsDelayIntegration)
#include "tst_processor_settings_delay_integration.moc"
