// Gains and delays in their units in the processor window: conversions
// between every pair of the eight units (round trips to float precision, the
// worked values), an unknown unit read as milliseconds, maxima, decimals,
// single steps and the frames prefix per unit on the output and the beam
// boxes, unit changes typed through the combos (channel settings and both
// beams of a column-array processor), and the overview's gain and delay
// boxes typed as a user would, with their signals and their clamps.
#include "ProcessorSettingsFixture.h"

#include "Application/QelConstants.h"
#include "Application/QelMathUtils.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>

#ifndef KELD_TEST_METATYPE_QEL_CHANNEL_SETTINGS
#define KELD_TEST_METATYPE_QEL_CHANNEL_SETTINGS
Q_DECLARE_METATYPE(QEL_CHANNEL_SETTINGS)
#endif
#ifndef KELD_TEST_METATYPE_QELDEVICECONFIGURATIONSETTINGS_PTR
#define KELD_TEST_METATYPE_QELDEVICECONFIGURATIONSETTINGS_PTR
Q_DECLARE_METATYPE(QelDeviceConfigurationSettings *)
#endif

namespace {

const char *const kDelayUnitsTexts[8] = {"milliseconds",   "feet",           "meters",          "frames (24fps)",
                                         "frames (25fps)", "frames (30fps)", "samples (48kHz)", "samples (96kHz)"};

QelChannelSettingsItem *DelayUnitsSettings(QelDeviceConfigurationSettings *processor, int output)
{
    return processor->getOutputProcessing()->GetChannelAt(output)->getChannelSettings();
}

// Replaces a box's text and commits it with Return.
void DelayUnitsType(QWidget *box, const QString &text)
{
    box->setFocus();
    if (QLineEdit *edit = box->findChild<QLineEdit *>())
        edit->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

bool DelayUnitsNear(double a, double b, double relative = 1e-5)
{
    return std::fabs(a - b) <= relative * std::max(1.0, std::fabs(b));
}

} // namespace

class TestProcessorSettingsDelayUnits : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProcessorSettingsFixture> fixture;
    QelProject *project = nullptr;

    QelProcessorSettings &window() { return *fixture->window; }
    QelDeviceConfigurationSettings *Shown(const QString &type)
    {
        window().AddSignalProcessor(ProcessorSettingsFixture::NameFor(type));
        return project->GetProcessorByName(ProcessorSettingsFixture::NameFor(type));
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QEL_CHANNEL_SETTINGS>();
        qRegisterMetaType<QelDeviceConfigurationSettings *>();
        QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::Ok; });
    }
    void cleanupTestCase()
    {
        QelProjectManager::DeleteInstance();
        QelMessageBox::SetHook(nullptr);
    }
    void init()
    {
        project = ProcessorSettingsFixture::ProjectWithEveryType(0);
        QVERIFY(project);
        fixture = std::make_unique<ProcessorSettingsFixture>();
        window().resize(1400, 900);
        window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
    }
    void cleanup() { fixture.reset(); }

    // Every pair of units there and back, through milliseconds.
    void conversionRoundTrips_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        for (const char *from : kDelayUnitsTexts)
            for (const char *to : kDelayUnitsTexts)
                QTest::addRow("%s to %s", from, to) << from << to;
    }
    void conversionRoundTrips()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        Shown(QStringLiteral("CIRROX 816"));
        for (float value : {0.0f, 1.0f, 12.5f, 480.0f}) {
            const float there = window().DelayConvertion(value, to, from);
            const float back = window().DelayConvertion(there, from, to);
            QVERIFY2(DelayUnitsNear(back, value), qPrintable(QStringLiteral("%1 -> %2 -> %3").arg(value).arg(there).arg(back)));
        }
        // Through milliseconds, unrounded.
        const float ms = QelMathUtils::DelayToMilliseconds(7.0f, from);
        QVERIFY(DelayUnitsNear(window().DelayConvertion(7.0f, to, from), QelMathUtils::DelayFromMilliseconds(ms, to)));
    }

    void workedConversions_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<double>("expected");
        QTest::newRow("10 ms in feet") << 10.0f << "milliseconds" << "feet" << 10.0 / 0.88811;
        QTest::newRow("1000 ms at 96 kHz") << 1000.0f << "milliseconds" << "samples (96kHz)" << 1000.0 / 0.01041667;
        QTest::newRow("1000 ms in frames of 24") << 1000.0f << "milliseconds" << "frames (24fps)" << 1000.0 / 41.0;
        QTest::newRow("1000 ms in frames of 30") << 1000.0f << "milliseconds" << "frames (30fps)" << 1000.0 / 33.0;
        QTest::newRow("96000 samples in frames of 25") << 96000.0f << "samples (96kHz)" << "frames (25fps)"
                                                       << 96000.0 * 0.01041667 / 40.0;
        QTest::newRow("2 m in 48 kHz samples") << 2.0f << "meters" << "samples (48kHz)" << 2.0 * 2.9138 / 0.02083333;
        // An unknown unit on either side is milliseconds.
        QTest::newRow("unknown source") << 12.5f << "furlongs" << "feet" << 12.5 / 0.88811;
        QTest::newRow("unknown target") << 12.5f << "feet" << "Feet" << 12.5 * 0.88811;
        QTest::newRow("both unknown") << 12.5f << "" << "ms" << 12.5;
    }
    void workedConversions()
    {
        QFETCH(float, value);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(double, expected);
        Shown(QStringLiteral("Zephan 616"));
        QVERIFY(DelayUnitsNear(window().DelayConvertion(value, to, from), expected));
    }

    // The unit table on the output delay boxes: maximum, decimals, single
    // step and the frames prefix.
    void outputBoxesPerUnit_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("step");
        QTest::addColumn<bool>("prefix");
        QTest::newRow("milliseconds") << "milliseconds" << 2000.0 << 2 << 0.01 << false;
        QTest::newRow("feet") << "feet" << 2252.0 << 2 << 0.01 << false;
        QTest::newRow("meters") << "meters" << 687.0 << 2 << 0.01 << false;
        QTest::newRow("frames 24") << "frames (24fps)" << 49.0 << 2 << 0.01 << true;
        QTest::newRow("frames 25") << "frames (25fps)" << 50.0 << 2 << 0.01 << true;
        QTest::newRow("frames 30") << "frames (30fps)" << 61.0 << 2 << 0.01 << true;
        QTest::newRow("samples 96") << "samples (96kHz)" << 192000.0 << 0 << 1.0 << false;
    }
    void outputBoxesPerUnit()
    {
        QFETCH(QString, unit);
        QFETCH(double, maximum);
        QFETCH(int, decimals);
        QFETCH(double, step);
        QFETCH(bool, prefix);
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("CIRROX 816"));
        window().UpdateOutputChannelOnSelect(3);
        QelCustomComboBox *units = window().ui->zeph_CS_DelayTime;
        // Chosen from another unit, as a user does.
        units->setCurrentIndex(units->findText(unit) == 0 ? 1 : 0);
        units->setCurrentIndex(units->findText(unit));
        QCOMPARE(units->currentText(), unit);
        QCOMPARE(DelayUnitsSettings(processor, 3)->getdelayTimeUnit(), unit);
        QCOMPARE(window().DelayMaxValueBasedOnUnit(3), maximum);
        QCOMPARE(window().DelayDecimalBasedOnUnit(3), decimals);
        for (QelCustomDoubleSpinBox *box : {window().ui->zeph_CS_Delay, window().delaySpinBoxes[3]}) {
            QCOMPARE(box->maximum(), maximum);
            QCOMPARE(box->minimum(), 0.0);
            QCOMPARE(box->decimals(), decimals);
            QCOMPARE(box->singleStep(), step);
            QCOMPARE(box->prefix(), prefix ? QStringLiteral("0:") : QString());
            QVERIFY(box->suffix().isEmpty());
        }
        // Another output keeps its own box; its maximum is its own unit's.
        QCOMPARE(window().delaySpinBoxes[5]->prefix(), QString());
        DelayUnitsSettings(processor, 5)->setdelayTimeUnit(QStringLiteral("samples (48kHz)"));
        QCOMPARE(window().DelayMaxValueBasedOnUnit(5), 24000.0);
        QCOMPARE(window().DelayDecimalBasedOnUnit(5), 0);
        DelayUnitsSettings(processor, 5)->setdelayTimeUnit(QStringLiteral("parsecs"));
        QCOMPARE(window().DelayMaxValueBasedOnUnit(5), 2000.0);
        QCOMPARE(window().DelayDecimalBasedOnUnit(5), 2);
    }

    // The beam table of a column-array processor, read from the beam combos
    // for the output in view and from the record for the others.
    void beamMaxima_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<int>("decimals");
        QTest::newRow("milliseconds") << "milliseconds" << 500.0 << 2;
        QTest::newRow("feet") << "feet" << 562.99 << 2;
        QTest::newRow("meters") << "meters" << 171.6 << 2;
        QTest::newRow("frames 24") << "frames (24fps)" << 12.2 << 2;
        QTest::newRow("frames 25") << "frames (25fps)" << 12.5 << 2;
        QTest::newRow("frames 30") << "frames (30fps)" << 15.16 << 2;
        QTest::newRow("samples 48") << "samples (48kHz)" << 24000.0 << 0;
    }
    void beamMaxima()
    {
        QFETCH(QString, unit);
        QFETCH(double, maximum);
        QFETCH(int, decimals);
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("KOL 64"));
        window().UpdateOutputChannelOnSelect(1);
        QComboBox *first = window().ui->BeamDelayTime;
        first->setCurrentIndex(first->findText(unit) == 0 ? 1 : 0);
        first->setCurrentIndex(first->findText(unit));
        QCOMPARE(DelayUnitsSettings(processor, 1)->getdelayTimeUnit(), unit);
        QCOMPARE(window().beamDelayMaxValueBasedOnUnit(1), maximum);
        QCOMPARE(window().ui->beam_channel_delay->maximum(), maximum);
        QCOMPARE(window().ui->beam_channel_delay->decimals(), decimals);
        QCOMPARE(window().ui->beam_channel_delay->singleStep(), decimals == 0 ? 1.0 : 0.01);
        // The lower beam's own combo: output 3 comes into view first.
        QComboBox *second = window().ui->BeamDelayTime2;
        second->setCurrentIndex(second->findText(unit) == 0 ? 1 : 0);
        second->setCurrentIndex(second->findText(unit));
        QCOMPARE(window().GetActiveChannel(), 2);
        QCOMPARE(DelayUnitsSettings(processor, 2)->getdelayTimeUnit(), unit);
        QCOMPARE(window().ui->beam_channel_delay_2->maximum(), maximum);
        // Not in view: the record's unit; 96 kHz and unknown units have no
        // beam maximum of their own.
        DelayUnitsSettings(processor, 0)->setdelayTimeUnit(unit);
        QCOMPARE(window().beamDelayMaxValueBasedOnUnit(0), maximum);
        DelayUnitsSettings(processor, 0)->setdelayTimeUnit(QStringLiteral("samples (96kHz)"));
        QCOMPARE(window().beamDelayMaxValueBasedOnUnit(0), 500.0);
        QCOMPARE(window().beamDelayMaxValueBasedOnUnit(20), 500.0);
    }

    // The worked unit changes through the channel-settings combo.
    void channelUnitChanges()
    {
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("Orbel 616"));
        window().UpdateOutputChannelOnSelect(2);
        QelChannelSettingsItem *settings = DelayUnitsSettings(processor, 2);
        QelCustomComboBox *units = window().ui->zeph_CS_DelayTime;
        QelCustomDoubleSpinBox *delay = window().ui->zeph_CS_Delay;
        units->setCurrentIndex(units->findText("milliseconds"));
        DelayUnitsType(delay, "10");
        QCOMPARE(settings->getDelay(), 10.0f);

        units->setCurrentIndex(units->findText("feet"));
        QCOMPARE(delay->text(), QStringLiteral("11.26"));
        QVERIFY(DelayUnitsNear(settings->getDelay(), 10.0 / 0.88811));
        QCOMPARE(window().delaySpinBoxes[2]->value(), delay->value());
        units->setCurrentIndex(units->findText("milliseconds"));
        QVERIFY(DelayUnitsNear(settings->getDelay(), 10.0));

        DelayUnitsType(delay, "1000");
        units->setCurrentIndex(units->findText("samples (96kHz)"));
        QCOMPARE(delay->decimals(), 0);
        QCOMPARE(delay->singleStep(), 1.0);
        QCOMPARE(delay->text(), QStringLiteral("96000"));
        QVERIFY(DelayUnitsNear(settings->getDelay(), 1000.0 / 0.01041667));
        units->setCurrentIndex(units->findText("frames (25fps)"));
        QVERIFY(DelayUnitsNear(settings->getDelay(), 25.0));
        QCOMPARE(delay->prefix(), QStringLiteral("0:"));
        QCOMPARE(window().delaySpinBoxes[2]->prefix(), QStringLiteral("0:"));
        units->setCurrentIndex(units->findText("milliseconds"));
        DelayUnitsType(delay, "1000");
        units->setCurrentIndex(units->findText("frames (24fps)"));
        QVERIFY(DelayUnitsNear(settings->getDelay(), 1000.0 / 41.0));
        QCOMPARE(delay->text(), QStringLiteral("0:24.39"));
        units->setCurrentIndex(units->findText("meters"));
        QCOMPARE(delay->prefix(), QString());
        QVERIFY(DelayUnitsNear(settings->getDelay(), 1000.0 / 2.9138, 1e-4));
    }

    // A delay read with a unit the list does not know survives a change to
    // a known unit, as milliseconds.
    void unknownUnitKeepsItsValue()
    {
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("CIRROX 408"));
        QelChannelSettingsItem *settings = DelayUnitsSettings(processor, 0);
        settings->setdelayTimeUnit(QStringLiteral("furlongs"));
        settings->setDelay(12.5f);
        window().PopulateOutputProcessingTabValues(0, false);
        QelCustomComboBox *units = window().ui->zeph_CS_DelayTime;
        units->setCurrentIndex(units->findText("milliseconds") == units->currentIndex() ? units->findText("feet")
                                                                                          : units->findText("milliseconds"));
        const QString now = units->currentText();
        QCOMPARE(settings->getdelayTimeUnit(), now);
        QVERIFY(DelayUnitsNear(settings->getDelay(), QelMathUtils::DelayFromMilliseconds(12.5f, now)));
        QVERIFY(settings->getDelay() > 0.0f);
    }

    // A beam unit change with the lower beam in view makes the upper beam
    // (output 2) the output in view first.
    void beamUnitChangeSelectsItsOutput()
    {
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("KOL 96"));
        window().UpdateOutputChannelOnSelect(2);
        QCOMPARE(window().GetActiveChannel(), 2);
        DelayUnitsSettings(processor, 1)->setdelayTimeUnit(QStringLiteral("milliseconds"));
        const QString kept = DelayUnitsSettings(processor, 2)->getdelayTimeUnit();
        QComboBox *first = window().ui->BeamDelayTime;
        first->setCurrentIndex(first->findText("samples (48kHz)"));
        QCOMPARE(window().GetActiveChannel(), 1);
        QCOMPARE(processor->getOutputProcessing()->getActiveChannel(), 1);
        QCOMPARE(first->currentText(), QStringLiteral("samples (48kHz)"));
        QCOMPARE(DelayUnitsSettings(processor, 1)->getdelayTimeUnit(), QStringLiteral("samples (48kHz)"));
        QCOMPARE(DelayUnitsSettings(processor, 2)->getdelayTimeUnit(), kept);
        QCOMPARE(window().ui->beam_channel_delay->maximum(), 24000.0);
        // The output delay box holds 24000 samples at 48 kHz as well.
        QCOMPARE(window().DelayMaxValueBasedOnUnit(1), 24000.0);
    }

    // The overview's gain box typed as a user would.
    void overviewGain()
    {
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("Zephan 616"));
        window().UpdateOutputChannelOnSelect(4);
        QSignalSpy updated(&window(), &QelProcessorSettings::processorUpdated);
        QSignalSpy predict(&window(), &QelProcessorSettings::autoPredict);
        DelayUnitsType(window().gainSpinBoxes[4], "-6.5");
        QCOMPARE(DelayUnitsSettings(processor, 4)->getGain(), -6.5f);
        QCOMPARE(window().ui->zeph_CS_Gain->value(), -6.5f);
        QCOMPARE(window().lastModifiedChannel, 4);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(updated.at(0).at(1).value<QEL_CHANNEL_SETTINGS>(), QEL_CHANNEL_GAIN);
        QCOMPARE(updated.at(0).at(2).toInt(), 4);
        QCOMPARE(predict.count(), 1);
        QVERIFY(project->isModified);
        // Another output: the page keeps the output in view's gain.
        DelayUnitsType(window().gainSpinBoxes[9], "3");
        QCOMPARE(DelayUnitsSettings(processor, 9)->getGain(), 3.0f);
        QCOMPARE(window().ui->zeph_CS_Gain->value(), -6.5f);
        QCOMPARE(window().lastModifiedChannel, 9);
        QCOMPARE(updated.count(), 2);
    }

    // The overview's delay box: the unit's limits, the clamp, the page.
    void overviewDelay_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<float>("stored");
        QTest::newRow("in range") << "milliseconds" << "125.5" << 125.5f;
        QTest::newRow("above the milliseconds") << "milliseconds" << "5000" << 2000.0f;
        QTest::newRow("above the frames") << "frames (24fps)" << "60" << 49.0f;
        QTest::newRow("above 96 kHz") << "samples (96kHz)" << "250000" << 192000.0f;
    }
    void overviewDelay()
    {
        QFETCH(QString, unit);
        QFETCH(QString, typed);
        QFETCH(float, stored);
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("CIRROX 816 AES"));
        window().UpdateOutputChannelOnSelect(6);
        QelCustomComboBox *units = window().ui->zeph_CS_DelayTime;
        units->setCurrentIndex(units->findText(unit));
        QSignalSpy updated(&window(), &QelProcessorSettings::processorUpdated);
        QSignalSpy predict(&window(), &QelProcessorSettings::autoPredict);
        window().on_deviceOverviewButton_clicked();
        DelayUnitsType(window().delaySpinBoxes[6], typed);
        QCOMPARE(DelayUnitsSettings(processor, 6)->getDelay(), stored);
        QCOMPARE(window().ui->zeph_CS_Delay->value(), double(stored));
        QCOMPARE(window().delaySpinBoxes[6]->maximum(), window().DelayMaxValueBasedOnUnit(6));
        QCOMPARE(window().lastModifiedChannel, 6);
        QVERIFY(updated.count() >= 1);
        QCOMPARE(updated.last().at(1).value<QEL_CHANNEL_SETTINGS>(), QEL_CHANNEL_DELAY);
        QCOMPARE(updated.last().at(2).toInt(), 6);
        QVERIFY(predict.count() >= 1);
    }

    // A sender without its index property, or with one past the sixteen
    // outputs, changes nothing.
    void sendersWithoutAnOutput_data()
    {
        QTest::addColumn<QVariant>("index");
        QTest::newRow("no property") << QVariant();
        QTest::newRow("sixteen") << QVariant(16);
        QTest::newRow("negative") << QVariant(-1);
        QTest::newRow("text") << QVariant(QStringLiteral("two"));
    }
    void sendersWithoutAnOutput()
    {
        QFETCH(QVariant, index);
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("CIRROX 816"));
        window().lastModifiedChannel = 3;
        project->isModified = false;
        QSignalSpy updated(&window(), &QelProcessorSettings::processorUpdated);
        QelDoubleSpinBox gain;
        gain.setDecimals(1);
        gain.setMinimum(-89.9f);
        gain.setMaximum(10.0f);
        QelCustomDoubleSpinBox delay;
        delay.setRange(0.0, 2000.0);
        if (index.isValid()) {
            gain.setProperty("GainNumber", index);
            delay.setProperty("DelayNumber", index);
        }
        connect(&gain, &QelDoubleSpinBox::valueChanged, &window(), &QelProcessorSettings::OnGainValueChanged);
        connect(&delay, QOverload<double>::of(&QDoubleSpinBox::valueChanged), &window(),
                &QelProcessorSettings::OnDelayValueChanged);
        gain.setValue(-12.0f);
        delay.setValue(300.0);
        QCOMPARE(updated.count(), 0);
        QCOMPARE(window().lastModifiedChannel, 3);
        QVERIFY(!project->isModified);
        for (int o = 0; o < 16; ++o) {
            QVERIFY(DelayUnitsSettings(processor, o)->getGain() != -12.0f);
            QVERIFY(DelayUnitsSettings(processor, o)->getDelay() != 300.0f);
        }
    }
};

QTEST_MAIN(TestProcessorSettingsDelayUnits)
#include "tst_processor_settings_delay_units.moc"
