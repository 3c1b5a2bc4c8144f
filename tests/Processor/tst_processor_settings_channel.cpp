// The channel-settings page and the outputs' switches of the processor
// window, driven as a user would: filling the page without marking, the
// corner frequencies with their octave rules and low-pass floors per family,
// the atmospheric distance in metres and feet with the feet box's clamp, the
// label rules and captions, the gain and the equaliser master switch; mute,
// polarity and equaliser from the device overview on the output in view, on
// another and in the multiple-channel view, with the main window's signals;
// the equaliser switch re-applying an array-correction row; the beam mutes of
// a column-array processor.
#include "ProcessorSettingsFixture.h"

#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Prediction/QelCalculation.h"
#include "Processor/QelBeamControlSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelProcessorArrayItem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <complex>
#include <functional>

#ifndef KELD_TEST_METATYPE_QEL_CHANNEL_SETTINGS
#define KELD_TEST_METATYPE_QEL_CHANNEL_SETTINGS
Q_DECLARE_METATYPE(QEL_CHANNEL_SETTINGS)
#endif
#ifndef KELD_TEST_METATYPE_QELDEVICECONFIGURATIONSETTINGS_PTR
#define KELD_TEST_METATYPE_QELDEVICECONFIGURATIONSETTINGS_PTR
Q_DECLARE_METATYPE(QelDeviceConfigurationSettings *)
#endif

namespace {

QelChannelSettingsItem *ChannelPageSettings(QelDeviceConfigurationSettings *processor, int output)
{
    return processor->getOutputProcessing()->GetChannelAt(output)->getChannelSettings();
}

void ChannelPageType(QWidget *box, const QString &text)
{
    box->setFocus();
    if (QLineEdit *own = qobject_cast<QLineEdit *>(box))
        own->selectAll();
    else if (QLineEdit *edit = box->findChild<QLineEdit *>())
        edit->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

void ChannelPageClick(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

QList<int> ChannelPageKinds(const QSignalSpy &spy)
{
    QList<int> kinds;
    for (const QList<QVariant> &call : spy)
        kinds << int(call.at(1).value<QEL_CHANNEL_SETTINGS>());
    return kinds;
}

} // namespace

class TestProcessorSettingsChannel : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProcessorSettingsFixture> fixture;
    QelProject *project = nullptr;

    QelProcessorSettings &window() { return *fixture->window; }
    QelDeviceConfigurationSettings *Shown(const QString &type, int output)
    {
        window().AddSignalProcessor(ProcessorSettingsFixture::NameFor(type));
        window().on_opProcessingButton_clicked();
        window().UpdateOutputChannelOnSelect(output);
        project->isModified = false;
        return project->GetProcessorByName(ProcessorSettingsFixture::NameFor(type));
    }

    struct ChannelPageRow
    {
        QString text;
        std::function<int()> check;
    };
    // 1 when connected once, 0 when not, 2 when more than once.
    template <class Sender, class Signal, class Slot>
    static ChannelPageRow WiringRow(const QString &text, Sender *sender, Signal signal, QelProcessorSettings *w, Slot slot)
    {
        return {text, [sender, signal, w, slot]() {
                    if (!QObject::disconnect(sender, signal, w, slot))
                        return 0;
                    const bool twice = QObject::disconnect(sender, signal, w, slot);
                    QObject::connect(sender, signal, w, slot);
                    return twice ? 2 : 1;
                }};
    }
    static QList<ChannelPageRow> WiringRows(QelProcessorSettings *w)
    {
        using W = QelProcessorSettings;
        const Ui_QelProcessorSettings &f = *w->ui;
        const auto doubleChanged = QOverload<double>::of(&QDoubleSpinBox::valueChanged);
        QList<ChannelPageRow> rows;
        rows << WiringRow("beamParametricMute clicked", f.beamParametricMute, &QPushButton::clicked, w, &W::OnBeamMuteButtonClicked)
             << WiringRow("beamParametricMute2 clicked", f.beamParametricMute2, &QPushButton::clicked, w,
                          &W::OnLowerBeamMuteButtonClicked)
             << WiringRow("window deviceValueChanged", w, &W::deviceValueChanged, w, &W::OnDeviceValueChanged)
             << WiringRow("zeph_CS_EqualizationEnabled clicked", f.zeph_CS_EqualizationEnabled, &QPushButton::clicked, w,
                          &W::EqualizationEnableBtnClicked)
             << WiringRow("parametricEqualizationEnabledButton clicked", f.parametricEqualizationEnabledButton,
                          &QPushButton::clicked, w, &W::EqualizationEnableBtnClicked)
             << WiringRow("yStrelEqualizationEnabled clicked", f.yStrelEqualizationEnabled, &QPushButton::clicked, w,
                          &W::EqualizationEnableBtnClicked)
             << WiringRow("zeph_CS_Gain valueChanged", f.zeph_CS_Gain, &QelDoubleSpinBox::valueChanged, w,
                          &W::OnCSGainValueChanged)
             << WiringRow("zeph_CS_Delay valueChanged, editing finished", f.zeph_CS_Delay, doubleChanged, w,
                          &W::OnCSDelayEditingFinished)
             << WiringRow("zeph_CS_Delay valueChanged, value changed", f.zeph_CS_Delay, doubleChanged, w,
                          &W::onZephCSDelayValueChanged)
             << WiringRow("zeph_CS_LowPassFrequency valueChanged", f.zeph_CS_LowPassFrequency,
                          &QelDoubleSpinBox::valueChanged, w, &W::OnZephCSLowPassFrequencyValueChanged)
             << WiringRow("zeph_CS_HighPassFrequency valueChanged", f.zeph_CS_HighPassFrequency,
                          &QelDoubleSpinBox::valueChanged, w, &W::OnZephCSHighPassFrequencyValueChanged)
             << WiringRow("zeph_CS_AtmosCorrectionMeters valueChanged", f.zeph_CS_AtmosCorrectionMeters, doubleChanged, w,
                          &W::OnCSAtmosCorrectionMetersEditingFinished)
             << WiringRow("zeph_CS_AtmosCorrectionFeet valueChanged", f.zeph_CS_AtmosCorrectionFeet, doubleChanged, w,
                          &W::OnCSAtmosCorrectionFeetEditingFinished);
        // The equaliser pages' boxes and buttons, band by band.
        for (int b = 0; b < 10; ++b) {
            const QString n = QString::number(b + 1);
            rows << WiringRow("parametric gain " + n + " editingFinished", w->parametricGainBoxes[b],
                              &QelDoubleSpinBox::editingFinished, w, &W::SetParametricGain)
                 << WiringRow("parametric gain " + n + " valueChanged", w->parametricGainBoxes[b],
                              &QelDoubleSpinBox::valueChanged, w, &W::SetParametricGainValueChanged)
                 << WiringRow("parametric bandwidth " + n + " editingFinished", w->parametricBandwidthBoxes[b],
                              &QelDoubleSpinBox::editingFinished, w, &W::SetParametricBandWidth)
                 << WiringRow("parametric bandwidth " + n + " valueChanged", w->parametricBandwidthBoxes[b],
                              &QelDoubleSpinBox::valueChanged, w, &W::SetParametricBandWidthValueChanged)
                 << WiringRow("parametric frequency " + n + " valueChanged", w->parametricFreqBoxes[b],
                              &QelDoubleSpinBox::valueChanged, w, &W::OnParametricFreqValueChanged)
                 << WiringRow("parametric band " + n + " clicked", w->parametricEnableButtons[b], &QPushButton::clicked, w,
                              &W::OnEnableBtnClickedParametric);
        }
        for (int k = 0; k < 14; ++k) {
            const QString n = QString::number(k + 1);
            rows << WiringRow("delay-integration frequency " + n + " valueChanged", w->delayIntApfFreqBoxes[k],
                              &QelDoubleSpinBox::valueChanged, w, &W::AllPassFreqDSBValueChanged)
                 << WiringRow("delay-integration frequency " + n + " editingFinished", w->delayIntApfFreqBoxes[k],
                              &QelDoubleSpinBox::editingFinished, w, &W::RoundOfFrequencyValue)
                 << WiringRow("delay-integration Q " + n + " valueChanged", w->delayIntApfQBoxes[k],
                              &QelDoubleSpinBox::valueChanged, w, &W::QModelValueChangedAllPass)
                 << WiringRow("delay-integration band " + n + " clicked", w->delayIntApfEnableButtons[k],
                              &QPushButton::clicked, w, &W::AllPassEnableButtonClicked);
        }
        for (int k = 0; k < 3; ++k) {
            const QString n = QString::number(k + 1);
            rows << WiringRow("all-pass frequency " + n + " valueChanged", w->allPassFreqBoxes[k],
                              &QelDoubleSpinBox::valueChanged, w, &W::NewAllPassFreqDSBValueChanged)
                 << WiringRow("all-pass frequency " + n + " editingFinished", w->allPassFreqBoxes[k],
                              &QelDoubleSpinBox::editingFinished, w, &W::RoundOfFrequencyValue)
                 << WiringRow("all-pass Q " + n + " valueChanged", w->allPassQBoxes[k], &QelDoubleSpinBox::valueChanged,
                              w, &W::QModelValueChangedNewAllPass);
        }
        for (int k = 0; k < 4; ++k)
            rows << WiringRow("all-pass button " + QString::number(k) + " clicked", w->allPassEnableButtons[k],
                              &QPushButton::clicked, w, &W::NewAllPassEnableButtonClicked);
        for (int k = 0; k < 5; ++k)
            rows << WiringRow("shaping gain " + QString::number(k + 1) + " valueChanged", w->shapingGainBoxes[k],
                              &QelDoubleSpinBox::valueChanged, w, &W::OnShapeGainValueChanged);
        for (int k = 0; k < 4; ++k)
            rows << WiringRow("shaping slope " + QString::number(k + 1) + " currentTextChanged", w->shapingSlopeCombos[k],
                              &QComboBox::currentTextChanged, w, &W::OnShapeSlopeCurrentIndexChanged)
                 << WiringRow("shaping corner " + QString::number(k + 1) + " editingFinished", w->shapingFreqBoxes[k],
                              &QelDoubleSpinBox::editingFinished, w, &W::ShapeFreqEditFinished);
        rows << WiringRow("parametricParametricEnabledButton clicked", f.parametricParametricEnabledButton,
                          &QPushButton::clicked, w, &W::ParametricBtnClicked)
             << WiringRow("zeph_CS_ParametricEnabled clicked", f.zeph_CS_ParametricEnabled, &QPushButton::clicked, w,
                          &W::ParametricBtnClicked)
             << WiringRow("yStrelBtn clicked", f.yStrelBtn, &QPushButton::clicked, w, &W::YstrelBtnClicked)
             << WiringRow("zeph_CS_YstrelEnabled clicked", f.zeph_CS_YstrelEnabled, &QPushButton::clicked, w,
                          &W::YstrelBtnClicked)
             << WiringRow("allPassEnabledButton clicked", f.allPassEnabledButton, &QPushButton::clicked, w,
                          &W::AllPassBtnClicked)
             << WiringRow("zeph_CS_allPassEnabled clicked", f.zeph_CS_allPassEnabled, &QPushButton::clicked, w,
                          &W::AllPassBtnClicked);
        // Beam control.
        for (int k = 0; k < 2; ++k)
            rows << WiringRow("beam angle " + QString::number(k) + " valueChanged", w->beamAngleBoxes[k], doubleChanged, w,
                              &W::BeamControlAngleValueChanged)
                 << WiringRow("beam spread " + QString::number(k) + " valueChanged", w->beamSpreadBoxes[k], doubleChanged,
                              w, &W::BeamControlSpreadValueChanged);
        for (int b = 0; b < 5; ++b) {
            const QString n = QString::number(b + 1);
            rows << WiringRow("beam band " + n + " clicked", w->beamParametricEnableButtons[b], &QPushButton::clicked, w,
                              &W::OnBeamEnableBtnClickedParametric)
                 << WiringRow("beam gain " + n + " editingFinished", w->beamParametricGainBoxes[b],
                              &QelDoubleSpinBox::editingFinished, w, &W::SetBeamParametricGain)
                 << WiringRow("beam gain " + n + " valueChanged", w->beamParametricGainBoxes[b],
                              &QelDoubleSpinBox::valueChanged, w, &W::SetBeamParametricGainValueChanged)
                 << WiringRow("beam bandwidth " + n + " editingFinished", w->beamParametricBandwidthBoxes[b],
                              &QelDoubleSpinBox::editingFinished, w, &W::SetBeamParametricBandWidth)
                 << WiringRow("beam bandwidth " + n + " valueChanged", w->beamParametricBandwidthBoxes[b],
                              &QelDoubleSpinBox::valueChanged, w, &W::SetBeamParametricBandWidthValueChanged)
                 << WiringRow("beam frequency " + n + " valueChanged", w->beamParametricFreqBoxes[b],
                              &QelDoubleSpinBox::valueChanged, w, &W::OnBeamParametricFreqValueChanged);
        }
        rows << WiringRow("beam_channel_gain valueChanged", f.beam_channel_gain, &QelDoubleSpinBox::valueChanged, w,
                          &W::on_beam_gain_valueChanged)
             << WiringRow("beam_channel_gain_2 valueChanged", f.beam_channel_gain_2, &QelDoubleSpinBox::valueChanged, w,
                          &W::on_lower_beam_gain_valueChanged)
             << WiringRow("beamMasterGain valueChanged", f.beamMasterGain, &QelDoubleSpinBox::valueChanged, w,
                          &W::OnBeamMasterGainChanged)
             << WiringRow("beamParametricParametricEnabledButton_2 clicked", f.beamParametricParametricEnabledButton_2,
                          &QPushButton::clicked, w, &W::BeamParametricBtnClicked);
        for (int i = 0; i < 16; ++i) {
            const QString n = QString::number(i);
            rows << WiringRow("row " + n + " equaliser clicked", w->eqEnableButtons[i], &QPushButton::clicked, w,
                              &W::OnEQEnableClicked)
                 << WiringRow("row " + n + " polarity clicked", w->polarityButtons[i], &QPushButton::clicked, w,
                              &W::OnNormalButtonClicked)
                 << WiringRow("row " + n + " mute clicked", w->muteButtons[i], &QPushButton::clicked, w,
                              &W::OnMuteButtonClicked)
                 << WiringRow("row " + n + " delay valueChanged", w->delaySpinBoxes[i], doubleChanged, w,
                              &W::OnDelayValueChanged)
                 << WiringRow("row " + n + " gain valueChanged", w->gainSpinBoxes[i], &QelDoubleSpinBox::valueChanged, w,
                              &W::OnGainValueChanged);
        }
        return rows;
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

    // The window's own connections of these edits, each made once: the
    // check cuts one and makes it again. One window serves every row.
    void wiring()
    {
        for (const ChannelPageRow &row : WiringRows(fixture->window.get())) {
            const int outcome = row.check();
            QVERIFY2(outcome == 1, qPrintable(row.text + (outcome == 0 ? QStringLiteral(": not connected")
                                                                       : QStringLiteral(": connected more than once"))));
        }
    }

    // The form's connections by name, made by its set-up: sender, signal.
    void wiringByName()
    {
        const char *const rows[][2] = {
            {"zeph_CS_DelayTime", "currentIndexChanged(QString)"},
            {"BeamDelayTime", "currentIndexChanged(QString)"},
            {"BeamDelayTime2", "currentIndexChanged(QString)"},
            {"beamMasterMute", "clicked(bool)"},
            {"zeph_CS_Polarity", "clicked(bool)"},
            {"zeph_CS_Mute", "clicked(bool)"},
            {"zeph_CS_HighPassBypassed", "clicked(bool)"},
            {"zeph_CS_LowPassBypassed", "clicked(bool)"},
            {"zeph_CS_AtmosCorrectionBypassed", "clicked(bool)"},
            {"zeph_CS_HighPass", "currentIndexChanged(QString)"},
            {"zeph_CS_LowPass", "currentIndexChanged(QString)"},
            {"zeph_CS_AtmosGainFactor", "currentTextChanged(QString)"},
            {"channelName_LineEdit", "editingFinished()"},
            {"zeph_CS_MultipleChannelSelect", "clicked(bool)"},
            {"parametricSelectAllButton", "clicked(bool)"},
            {"parametricParametricEnabledButton", "clicked(bool)"},
            {"polarityBtn", "clicked()"},
            {"eqEnableAllPass", "clicked(bool)"},
            {"eqEnableAllPass_2", "clicked(bool)"},
            {"singleBeamBtn", "clicked()"},
            {"topSplitBtn", "clicked()"},
            {"bottomSplitBtn", "clicked()"},
            {"beam_channel_delay", "valueChanged(double)"},
            {"beam_channel_delay_2", "valueChanged(double)"},
            {"beamPolarity", "clicked(bool)"},
            {"beamParametricSelectAllButton_4", "clicked(bool)"},
            {"beamParametricParametricEnabledButton_2", "clicked(bool)"},
        };
        QelProcessorSettings &w = window();
        for (const auto &row : rows) {
            const QString sender = QString::fromLatin1(row[0]);
            const QByteArray signal = row[1];
            QObject *from = w.FormChild<QObject>(sender);
            QVERIFY2(from, row[0]);
            const QByteArray slot = "on_" + sender.toLatin1() + "_" + signal;
            const int signalIndex = from->metaObject()->indexOfSignal(signal.constData());
            const int slotIndex = w.metaObject()->indexOfSlot(slot.constData());
            QVERIFY2(signalIndex >= 0, signal.constData());
            QVERIFY2(slotIndex >= 0, slot.constData());
            const QMetaMethod signalMethod = from->metaObject()->method(signalIndex);
            const QMetaMethod slotMethod = w.metaObject()->method(slotIndex);
            QVERIFY2(QObject::disconnect(from, signalMethod, &w, slotMethod), slot.constData());
            QVERIFY2(!QObject::disconnect(from, signalMethod, &w, slotMethod), slot.constData());
            QVERIFY(QObject::connect(from, signalMethod, &w, slotMethod));
        }
    }

    // The page shows the output in view; filling it runs the boxes' slots
    // but neither marks nor asks for a prediction.
    void fillShowsTheOutputQuietly()
    {
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("Zephan 616"), 0);
        QelChannelSettingsItem *s = ChannelPageSettings(processor, 5);
        s->setLabel(QStringLiteral("Delay tower"));
        s->setGain(-4.5f);
        s->setdelayTimeUnit(QStringLiteral("feet"));
        s->setDelay(33.5f);
        s->setIsMuted(true);
        s->setIsPolarityNormal(false);
        s->setAtmosCorrectionDistance1(20.0f);
        s->setAtmosGainFactor(QStringLiteral("70%"));
        s->setDelayIntegration(QStringLiteral("All Pass"));
        processor->getOutputProcessing()->GetChannelAt(5)->setIsEqualisationEnabled(false);
        QSignalSpy predict(&window(), &QelProcessorSettings::autoPredict);
        window().UpdateOutputChannelOnSelect(5);
        const Ui_QelProcessorSettings &f = *window().ui;
        QCOMPARE(f.channelName_LineEdit->text(), QStringLiteral("Delay tower"));
        QCOMPARE(f.zeph_CS_Gain->value(), -4.5f);
        QCOMPARE(f.zeph_CS_DelayTime->currentText(), QStringLiteral("feet"));
        QCOMPARE(f.zeph_CS_Delay->value(), 33.5);
        QCOMPARE(f.zeph_CS_Delay->maximum(), 2252.0);
        QVERIFY(f.zeph_CS_Mute->isChecked());
        QCOMPARE(f.zeph_CS_Mute->text(), QStringLiteral("Muted"));
        QVERIFY(!f.zeph_CS_Polarity->isChecked());
        QCOMPARE(f.zeph_CS_Polarity->text(), QStringLiteral("Reversed"));
        QCOMPARE(f.zeph_CS_AtmosCorrectionMeters->value(), 20.0);
        QCOMPARE(f.zeph_CS_AtmosCorrectionFeet->value(), 65.62);
        QCOMPARE(f.zeph_CS_AtmosGainFactor->currentText(), QStringLiteral("70%"));
        QCOMPARE(f.zeph_CS_DelayIntegration->text(), QStringLiteral("All Pass"));
        QVERIFY(f.zeph_CS_DelayIntegration->styleSheet().contains("#5a85d6"));
        QVERIFY(!f.zeph_CS_EqualizationEnabled->isChecked());
        QCOMPARE(f.EQVRSKBtn->text(), QStringLiteral("Equalization\n Bypassed"));
        QVERIFY(!window().eqEnableButtons[5]->isChecked());
        QCOMPARE(s->getLabel(), QStringLiteral("Delay tower"));
        QCOMPARE(s->getdelayTimeUnit(), QStringLiteral("feet"));
        QCOMPARE(s->getDelay(), 33.5f);
        QVERIFY(!project->isModified);
        QCOMPARE(predict.count(), 0);
    }

    // The high pass pushes the low pass an octave up; the low pass pushes
    // the high pass an octave down.
    void cornersKeepAnOctave()
    {
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("CIRROX 816"), 1);
        QelChannelSettingsItem *s = ChannelPageSettings(processor, 1);
        const Ui_QelProcessorSettings &f = *window().ui;
        ChannelPageType(f.zeph_CS_LowPassFrequency, "1500");
        ChannelPageType(f.zeph_CS_HighPassFrequency, "400");
        QCOMPARE(s->getHighPassFrequency(), 400.0f);
        QCOMPARE(s->getLowPassFrequency(), 1500.0f);
        ChannelPageType(f.zeph_CS_HighPassFrequency, "800");
        QCOMPARE(s->getHighPassFrequency(), 800.0f);
        QCOMPARE(f.zeph_CS_LowPassFrequency->value(), 1600.0f);
        QCOMPARE(s->getLowPassFrequency(), 1600.0f);
        ChannelPageType(f.zeph_CS_LowPassFrequency, "1200");
        QCOMPARE(s->getLowPassFrequency(), 1200.0f);
        QCOMPARE(f.zeph_CS_HighPassFrequency->value(), 600.0f);
        QCOMPARE(s->getHighPassFrequency(), 600.0f);
        QVERIFY(project->isModified);
        // The high pass near the top: the low pass stops at its box's limit.
        ChannelPageType(f.zeph_CS_HighPassFrequency, "10000");
        QCOMPARE(s->getLowPassFrequency(), f.zeph_CS_LowPassFrequency->maximum());
        QCOMPARE(f.zeph_CS_LowPassFrequency->value(), 20000.0f);
    }

    // The low pass never goes below its family's floor.
    void lowPassFloor_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("highPass");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<float>("lowPass");
        QTest::addColumn<float>("highPassAfter");
        QTest::newRow("CIRROX 816 at 20") << "CIRROX 816" << "" << "20" << 32.0f << -1.0f;
        QTest::newRow("CIRROX 816, high pass 20, 18") << "CIRROX 816" << "20" << "18" << 32.0f << 16.0f;
        QTest::newRow("Zephan 616 at 10") << "Zephan 616" << "" << "10" << 32.0f << -1.0f;
        QTest::newRow("CIRROX 408 at 20") << "CIRROX 408" << "" << "20" << 40.0f << -1.0f;
        QTest::newRow("Orbel 408 at 20") << "Orbel 408" << "" << "20" << 40.0f << -1.0f;
        QTest::newRow("CIRROX 816 at 33") << "CIRROX 816" << "" << "33" << 33.0f << -1.0f;
    }
    void lowPassFloor()
    {
        QFETCH(QString, type);
        QFETCH(QString, highPass);
        QFETCH(QString, typed);
        QFETCH(float, lowPass);
        QFETCH(float, highPassAfter);
        QelDeviceConfigurationSettings *processor = Shown(type, 0);
        QelChannelSettingsItem *s = ChannelPageSettings(processor, 0);
        const Ui_QelProcessorSettings &f = *window().ui;
        ChannelPageType(f.zeph_CS_LowPassFrequency, "1000");
        if (!highPass.isEmpty())
            ChannelPageType(f.zeph_CS_HighPassFrequency, highPass);
        ChannelPageType(f.zeph_CS_LowPassFrequency, typed);
        QCOMPARE(f.zeph_CS_LowPassFrequency->value(), lowPass);
        QCOMPARE(s->getLowPassFrequency(), lowPass);
        if (highPassAfter > 0) {
            QCOMPARE(f.zeph_CS_HighPassFrequency->value(), highPassAfter);
            QCOMPARE(s->getHighPassFrequency(), highPassAfter);
        }
        QVERIFY(s->getHighPassFrequency() * 2.0f <= s->getLowPassFrequency() ||
                !f.zeph_CS_HighPassFrequency->isVisible());
    }

    // Metres and feet follow each other; the feet box stops at 492.06.
    void atmosphericDistance()
    {
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("CIRROX 816"), 2);
        QelChannelSettingsItem *s = ChannelPageSettings(processor, 2);
        const Ui_QelProcessorSettings &f = *window().ui;
        ChannelPageType(f.zeph_CS_AtmosCorrectionMeters, "150");
        QCOMPARE(s->getAtmosCorrectionDistance1(), 150.0f);
        QCOMPARE(f.zeph_CS_AtmosCorrectionFeet->value(), 492.06);
        QCOMPARE(f.zeph_CS_AtmosCorrectionFeet->text(), QStringLiteral("492.06"));
        ChannelPageType(f.zeph_CS_AtmosCorrectionFeet, "100");
        QVERIFY(qAbs(s->getAtmosCorrectionDistance1() - 30.48f) < 1e-4f);
        QCOMPARE(f.zeph_CS_AtmosCorrectionMeters->text(), QStringLiteral("30.5"));
        QVERIFY(project->isModified);
        // The switch and the gain factor reach the record.
        const bool was = s->getAtmosCorrectionDistanceEnabled();
        ChannelPageClick(f.zeph_CS_AtmosCorrectionBypassed);
        QCOMPARE(s->getAtmosCorrectionDistanceEnabled(), !was);
        QCOMPARE(f.zeph_CS_AtmosCorrectionBypassed->text(), was ? QStringLiteral("Bypassed") : QStringLiteral("Enabled"));
        f.zeph_CS_AtmosGainFactor->setCurrentText(QStringLiteral("30%"));
        QCOMPARE(s->getAtmosGainFactor(), QStringLiteral("30%"));
    }

    // Labels are trimmed; an empty one brings the old label back.
    void labels_data()
    {
        QTest::addColumn<bool>("group");
        QTest::newRow("single view") << false;
        QTest::newRow("multiple-channel view") << true;
    }
    void labels()
    {
        QFETCH(bool, group);
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("CIRROX 816"), 2);
        if (group)
            ChannelPageClick(window().ui->zeph_CS_MultipleChannelSelect);
        QCOMPARE(window().ui->zeph_CS_MultipleChannelSelect->isChecked(), group);
        QelChannelSettingsItem *s = ChannelPageSettings(processor, 2);
        const QString old = s->getLabel();
        QSignalSpy renamed(&window(), &QelProcessorSettings::UpdateOutputChannelsInLS);
        QSignalSpy lists(&window(), &QelProcessorSettings::UpdateOutputChannels);
        QLineEdit *edit = window().ui->channelName_LineEdit;
        ChannelPageType(edit, "   Side fill left  ");
        QCOMPARE(s->getLabel(), QStringLiteral("Side fill left"));
        QCOMPARE(window().outputLabelEdits[2]->text(), QStringLiteral("Side fill left"));
        QLabel *caption = group ? window().ui->G_graphLabel_3 : window().ui->G_graphLabel_1;
        QCOMPARE(caption->text(), QStringLiteral("Output 3: Side fill left"));
        QCOMPARE(renamed.count(), 1);
        QCOMPARE(renamed.at(0).at(0).toString(), old);
        QCOMPARE(renamed.at(0).at(1).toString(), QStringLiteral("Side fill left"));
        QCOMPARE(lists.count(), 1);
        QVERIFY(project->isModified);
        QCOMPARE(window().lastModifiedChannel, 2);
        ChannelPageType(edit, "     ");
        QCOMPARE(edit->text(), QStringLiteral("Side fill left"));
        QCOMPARE(s->getLabel(), QStringLiteral("Side fill left"));
        QCOMPARE(renamed.count(), 1);
    }

    // Gain on the page: the overview row follows, the main window hears it.
    void pageGain()
    {
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("Orbel 616 AES"), 7);
        QSignalSpy updated(&window(), &QelProcessorSettings::processorUpdated);
        QSignalSpy predict(&window(), &QelProcessorSettings::autoPredict);
        ChannelPageType(window().ui->zeph_CS_Gain, "-12.5");
        QCOMPARE(ChannelPageSettings(processor, 7)->getGain(), -12.5f);
        QCOMPARE(window().gainSpinBoxes[7]->value(), -12.5f);
        QCOMPARE(ChannelPageKinds(updated), QList<int>{QEL_CHANNEL_GAIN});
        QCOMPARE(updated.at(0).at(2).toInt(), 7);
        QCOMPARE(predict.count(), 1);
        QVERIFY(project->isModified);
    }

    // Mute, polarity and equaliser from the overview row of the output in
    // view, of another output, and in the multiple-channel view.
    void overviewSwitches_data()
    {
        QTest::addColumn<int>("output");
        QTest::addColumn<bool>("group");
        QTest::newRow("output in view") << 4 << false;
        QTest::newRow("another output") << 5 << false;
        QTest::newRow("group of four, in view") << 4 << true;
        QTest::newRow("group of four, another") << 6 << true;
    }
    void overviewSwitches()
    {
        QFETCH(int, output);
        QFETCH(bool, group);
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("Zephan 616 AES"), 4);
        if (group)
            ChannelPageClick(window().ui->zeph_CS_MultipleChannelSelect);
        window().on_deviceOverviewButton_clicked();
        QelChannelSettingsItem *s = ChannelPageSettings(processor, output);
        QelOutputChannel *channel = processor->getOutputProcessing()->GetChannelAt(output);
        const bool inView = output == 4;
        QSignalSpy updated(&window(), &QelProcessorSettings::processorUpdated);
        QSignalSpy muted(&window(), &QelProcessorSettings::processorSettingsMuteButtonClicked);
        const Ui_QelProcessorSettings &f = *window().ui;
        window().ui->deviceTable->scrollToItem(window().ui->deviceTable->item(output, 0));

        ChannelPageClick(window().muteButtons[output]);
        QVERIFY(s->getIsMuted());
        QCOMPARE(window().muteButtons[output]->text(), QStringLiteral("Muted"));
        QCOMPARE(f.zeph_CS_Mute->isChecked(), inView);
        QCOMPARE(f.zeph_CS_Mute->text(), inView ? QStringLiteral("Muted") : QStringLiteral("Mute"));
        QCOMPARE(muted.count(), 1);
        QCOMPARE(muted.at(0).at(0).toBool(), true);
        QCOMPARE(muted.at(0).at(1).toInt(), output);
        QCOMPARE(window().lastModifiedChannel, output);

        // The polarity redraws the output (its group in the group view).
        const QVector<std::complex<double>> before = channel->totalResponse;
        ChannelPageClick(window().polarityButtons[output]);
        QVERIFY(!s->getIsPolarityNormal());
        QCOMPARE(window().polarityButtons[output]->text(), QStringLiteral("Reversed"));
        QCOMPARE(f.zeph_CS_Polarity->text(), inView ? QStringLiteral("Reversed") : QStringLiteral("Normal"));
        QCOMPARE(window().redrawGroupStart, group ? 4 : output);
        QVERIFY(channel->totalResponse != before);

        ChannelPageClick(window().eqEnableButtons[output]);
        QVERIFY(!channel->getIsEqualisationEnabled());
        QCOMPARE(window().eqEnableButtons[output]->text(), QStringLiteral("Bypassed"));
        QCOMPARE(f.zeph_CS_EqualizationEnabled->isChecked(), !inView);
        QCOMPARE(f.yStrelEqualizationEnabled->text(),
                 inView ? QStringLiteral("Equalization\n Bypassed") : QStringLiteral("Equalization\n Enabled"));
        // Only the output clicked changed.
        for (int other : {3, 7})
            QVERIFY(ChannelPageSettings(processor, other)->getIsPolarityNormal());
        QCOMPARE(ChannelPageKinds(updated), (QList<int>{QEL_CHANNEL_MUTE, QEL_CHANNEL_POLARITY}));
        QVERIFY(project->isModified);
    }

    // The page's mute and polarity reach the overview row and the record.
    void pageMuteAndPolarity()
    {
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("CIRROX 408"), 3);
        QSignalSpy updated(&window(), &QelProcessorSettings::processorUpdated);
        QSignalSpy device(&window(), &QelProcessorSettings::deviceUpdated);
        ChannelPageClick(window().ui->zeph_CS_Mute);
        QVERIFY(ChannelPageSettings(processor, 3)->getIsMuted());
        QVERIFY(window().muteButtons[3]->isChecked());
        QCOMPARE(window().muteButtons[3]->text(), QStringLiteral("Muted"));
        ChannelPageClick(window().ui->zeph_CS_Polarity);
        QVERIFY(!ChannelPageSettings(processor, 3)->getIsPolarityNormal());
        QCOMPARE(window().polarityButtons[3]->text(), QStringLiteral("Reversed"));
        QCOMPARE(updated.count(), 0);
        QCOMPARE(device.count(), 2);
        QCOMPARE(device.at(0).at(0).value<QelDeviceConfigurationSettings *>(), processor);
        QVERIFY(project->isModified);
    }

    // The master switch on an Orbel output held by an enabled
    // array-correction row: the row's shaping goes back onto the output.
    void masterSwitchReappliesTheRow()
    {
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("Orbel 616"), 2);
        QelProcessorArrayItem *row = processor->getArrayCorrectionList().at(1);
        row->setIsEnabled(true);
        std::vector<bool> assignment(16, false);
        assignment[2] = true;
        row->setAssignment(assignment);
        QelOutputChannel *channel = processor->getOutputProcessing()->GetChannelAt(2);
        window().EqualizationEnableBtnClicked(false);
        channel->arrayCorrectionResponse.clear();
        ChannelPageClick(window().ui->zeph_CS_EqualizationEnabled);
        QVERIFY(channel->getIsEqualisationEnabled());
        QCOMPARE(window().eqEnableButtons[2]->text(), QStringLiteral("Enabled"));
        QCOMPARE(window().ui->parametricEqualizationEnabledButton->text(), QStringLiteral("Equalization\n Enabled"));
        QVERIFY(!channel->arrayCorrectionResponse.isEmpty());
        QVERIFY(project->isModified);
    }

    // Beam mutes: the output of the beam comes into view; the project is
    // modified, the snapshot is not marked.
    void beamMutes()
    {
        QelDeviceConfigurationSettings *processor = Shown(QStringLiteral("KOL 64"), 0);
        window().on_createNew_clicked();
        processor->setUpdateBtnstatus(false);
        project->isModified = false;
        window().OnLowerBeamMuteButtonClicked(true);
        QCOMPARE(window().GetActiveChannel(), 2);
        QVERIFY(ChannelPageSettings(processor, 2)->getIsMuted());
        QVERIFY(window().ui->beamParametricMute2->isChecked());
        QCOMPARE(window().ui->beamParametricMute2->text(), QStringLiteral("Muted"));
        QVERIFY(window().ui->BeamControlLowerMute->isChecked());
        window().OnBeamMuteButtonClicked(true);
        QCOMPARE(window().GetActiveChannel(), 1);
        QVERIFY(ChannelPageSettings(processor, 1)->getIsMuted());
        QCOMPARE(window().ui->beamParametricMute->text(), QStringLiteral("Muted"));
        QVERIFY(window().ui->BeamControlUpperMute->isChecked());
        window().on_beamMasterMute_clicked(true);
        QVERIFY(processor->getBeamControlSettings()->getIsMuted());
        QCOMPARE(window().ui->beamMasterMute->text(), QStringLiteral("Muted"));
        QVERIFY(project->isModified);
        QVERIFY(!processor->getUpdateBtnStatus());
        for (int r = 0; r < window().ui->snapShotTable->rowCount(); ++r) {
            QWidget *cell = window().ui->snapShotTable->cellWidget(r, 0);
            QLabel *label = cell ? cell->findChild<QLabel *>() : nullptr;
            QVERIFY(label && !label->text().contains(QLatin1String("*")));
        }
    }
};

QTEST_MAIN(TestProcessorSettingsChannel)
#include "tst_processor_settings_channel.moc"
