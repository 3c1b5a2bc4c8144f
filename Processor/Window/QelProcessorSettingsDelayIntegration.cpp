// Delay integration in the processor window: the preset pop-up opened and
// primed from an output's button, its answers (a preset, "OFF" or "All Pass",
// a preset delay, a parametric and a filter suggestion) applied to the output
// the button stands for, the delay-integration page's fill and section
// switch, the overview buttons' looks and frame-unit delay texts, and the
// steering-delay request of a gradient array. The output in view takes its
// values through the pages' widgets, so that their own edit slots store,
// mark and send them; any other output is written in its records.
#include "Processor/Window/QelProcessorSettings.h"
#include "Processor/QelSteeringShare.h"

#include "Application/QelConstants.h"
#include "Application/QelLogWriter.h"
#include "Application/QelMathUtils.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelDoubleSpinBox.h"
#include "Network/QelCirroxNode.h"
#include "Processor/QelAllPassSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/Window/QelDelayIntegrationAlert.h"
#include "Processor/Window/QelDelayIntegrationPopUp.h"
#include "Processor/QelDelayIntegrationPreset.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/Window/QelPolishWhenShown.h"
#include "Processor/QelProcessorParametricSettings.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "SpeakerData/QelProductDefinition.h"
#include "ui_QelProcessorSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

// These two texts are compared exactly, case included, with what the pop-up answers, with the
// button texts and with the preset name stored in the output. A reworded "OFF" here would no
// longer match what is already stored.
const char kDelayIntegrationOff[] = "OFF";
const char kDelayIntegrationAllPass[] = "All Pass";
// Each look is a whole style sheet, and setStyleSheet replaces the previous one, so switching
// between preset and OFF leaves nothing of the old look behind.
const char kDelayIntegrationPresetLook[] = "QPushButton{background-color:#5a85d6;font-size:10px;}";
const char kDelayIntegrationPageLook[] = "QPushButton{background-color:#5a85d6;font-size:10px;color:#ffffff;}";
const char kDelayIntegrationOffLook[] = "QPushButton{background-color:#6a6a6a;font-size:10px;}";
// The bands are numbered 1 to 14 in presets and enable flags, but 0 to 13 in the widget, frequency
// and Q lists. The enable flags run to index 14, because index 0 holds a flag of its own for all
// the bands.
constexpr int kDelayIntegrationBands = 14;

QString DelayIntegrationBandText(bool enabled)
{
    return enabled ? QStringLiteral("Enabled") : QStringLiteral("Bypassed");
}

} // namespace

// The overview buttons share one slot, which tells them apart by sender() and their RowNumber
// property. Running this twice on the same widgets would connect them twice, and each click would
// then be handled twice.
void QelProcessorSettings::ConnectDelayIntegration()
{
    // The pop-up's own signals are wired when it is made (DelayIntegrationPopUp()).
    for (QPushButton *button : delayIntegrationButtons)
        connect(button, &QPushButton::clicked, this, &QelProcessorSettings::DIBtnClicked);
    connect(ui->APFEnabledButton, &QPushButton::clicked, this, &QelProcessorSettings::DelayIntAPFBtnClicked);
}

// The pop-up is made on first use and kept in delayIntegrationPopUp, so its four answers are
// connected once for each pop-up made. Code that needs it should come through here, since the
// member stays null until then.
QelDelayIntegrationPopUp *QelProcessorSettings::DelayIntegrationPopUp()
{
    if (delayIntegrationPopUp)
        return delayIntegrationPopUp;
    delayIntegrationPopUp = new QelDelayIntegrationPopUp();
    connect(delayIntegrationPopUp, &QelDelayIntegrationPopUp::NoInDeviceIntPopUpClicked, this,
            &QelProcessorSettings::NoInDIPopUpClicked);
    connect(delayIntegrationPopUp, &QelDelayIntegrationPopUp::YesInDeviceIntPopUpClicked, this,
            &QelProcessorSettings::SetApplyDIDelayValue);
    connect(delayIntegrationPopUp, &QelDelayIntegrationPopUp::ApplyParametricFromDI, this,
            &QelProcessorSettings::SetParametricFromDI);
    connect(delayIntegrationPopUp, &QelDelayIntegrationPopUp::SetHighPassLowPassTextAndFreq, this,
            &QelProcessorSettings::SetHighPassLowPassFromDI);
    // It and its alert wait hidden, polished when first shown.
    QelPolishWhenShown(delayIntegrationPopUp);
    QelPolishWhenShown(delayIntegrationPopUp->Alert());
    return delayIntegrationPopUp;
}

// Turns the remembered button into the output an answer is meant for. The result is -1 when no
// button is remembered, when its RowNumber property is missing or not a number, or when the row
// lies outside 0 to kOverviewRows - 1. The slots that call this test for row >= 0 before they
// touch a record.
int QelProcessorSettings::DelayIntegrationTargetRow() const
{
    if (!delayIntegrationSender)
        return -1;
    bool ok = false;
    const int row = delayIntegrationSender->property("RowNumber").toInt(&ok);
    return ok && row >= 0 && row < kOverviewRows ? row : -1;
}

// ---- Opening and priming the pop-up.

void QelProcessorSettings::PrimeDelayIntegrationPopUp(const QString &text)
{
    // A button's text may hold a model followed by a variant, while the table lists the model
    // alone. "X1 pc100" is split into the model "X1" and the variant "pc100"; a text without a
    // variant is looked up whole.
    QString model = text;
    QString variant;
    if (model.contains(QLatin1String("pc63")) || model.contains(QLatin1String("pc100")) ||
        model.contains(QLatin1String("pc125"))) {
        // The test above already proved that one of the three is present, so the last branch needs
        // no check of its own.
        variant = model.contains(QLatin1String("pc63"))    ? QStringLiteral("pc63")
                  : model.contains(QLatin1String("pc100")) ? QStringLiteral("pc100")
                                                           : QStringLiteral("pc125");
        // Cutting at the last blank keeps blanks inside the model: "A B pc63" gives "A B". Without
        // a blank the text stays uncut.
        const int blank = model.lastIndexOf(QLatin1Char(' '));
        if (blank >= 0)
            model.truncate(blank);
    }
    QelDelayIntegrationPopUp *popUp = DelayIntegrationPopUp();
    QTableWidget *table = popUp->findChild<QTableWidget *>(QStringLiteral("delayIntTable"));
    if (!table)
        return;
    // The table's signals stay silent until the method ends. The click handler is called by hand
    // below, so the selection is handled once and not also through the table's own signals.
    const QSignalBlocker blocker(table);
    // The match takes the whole cell text and its case. When no cell fits, the pop-up is left as
    // it stood, with neither row nor variant changed.
    const QList<QTableWidgetItem *> found = table->findItems(model, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty())
        return;
    table->setCurrentItem(found.first());
    popUp->on_delayIntTable_clicked(table->currentIndex());
    // The variant comes after the click handling, so that it is set on top of whatever the newly
    // selected row brought up.
    if (!variant.isEmpty())
        popUp->SetButtonState(variant);
}

// Opens the pop-up for an overview row. It relies on sender(), which is null outside a signal's
// delivery, so a plain call to this method returns without doing anything.
void QelProcessorSettings::DIBtnClicked()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    bool ok = false;
    const int row = button->property("RowNumber").toInt(&ok);
    const QString text = button->text();
    // A button without a usable RowNumber leaves the last modified channel as it was, since
    // toInt() would otherwise hand back 0 and point at the first output.
    lastModifiedChannel = ok ? row : lastModifiedChannel;
    QelDelayIntegrationPopUp *popUp = DelayIntegrationPopUp();
    outputReselectPending = true;
    ForgetGoneProcessor();
    if (deviceSettings) {
        if (QelChannelSettingsItem *settings = ok ? ChannelSettingsOf(row) : nullptr)
            if (QLabel *caption = popUp->findChild<QLabel *>(QStringLiteral("delayIntVal")))
                caption->setText(settings->getLabel());
        PrimeDelayIntegrationPopUp(text);
    }
    popUp->show();
    // show() returns at once without waiting for an answer, so the button is remembered before the
    // user can choose anything. The answer slots find their output through it alone.
    delayIntegrationSender = button;
}

void QelProcessorSettings::on_zeph_CS_DelayIntegration_clicked()
{
    // The page has one button for whichever output is in view, unlike the overview, where each row
    // has its own.
    QPushButton *button = ui->zeph_CS_DelayIntegration;
    const QString text = button->text();
    QelDelayIntegrationPopUp *popUp = DelayIntegrationPopUp();
    ForgetGoneProcessor();
    if (deviceSettings) {
        delayIntegrationSender = button;
        const int active = ActiveOutput();
        // The row is stamped anew on each click because the output in view changes. With output 3
        // in view the property becomes 3, and DelayIntegrationTargetRow() returns 3 for the
        // answer, even if another output has come into view by then.
        button->setProperty("RowNumber", active);
        if (QelChannelSettingsItem *settings = ChannelSettingsOf(active))
            if (QLabel *caption = popUp->findChild<QLabel *>(QStringLiteral("delayIntVal")))
                caption->setText(settings->getLabel());
        PrimeDelayIntegrationPopUp(text);
    }
    popUp->show();
}

// ---- The page.

void QelProcessorSettings::PopulateDelaySettings(QelOutputChannel *channel)
{
    // Fills the page from the record without changing the record. A null channel, or one without
    // delay-integration settings, leaves the widgets as they are.
    QelAllPassSettings *delayInt = channel ? channel->getDelayIntSettings() : nullptr;
    if (!delayInt)
        return;
    const QVector<bool> enabled = delayInt->getIsEnabled();
    // The flags are one-based here: flag k belongs to button k - 1, and flag 0 is skipped because
    // it stands for no single band. A list of 15 flags fills buttons 0 to 13, and a shorter one
    // leaves the remaining buttons untouched.
    for (int k = 1; k < enabled.size() && k <= kDelayIntegrationBands; ++k) {
        QPushButton *button = delayIntApfEnableButtons[k - 1];
        button->setChecked(enabled[k]);
        button->setText(DelayIntegrationBandText(button->isChecked()));
    }
    const std::vector<float> frequencies = delayInt->getFrequency();
    const std::vector<float> qs = delayInt->getQNode();
    for (size_t i = 0; i < frequencies.size() && i < size_t(kDelayIntegrationBands); ++i) {
        // Without the blockers, showing a value would run the boxes' edit slots as if the user had
        // typed it, and would store and send what was only being displayed.
        const QSignalBlocker frequencyBlocker(delayIntApfFreqBoxes[i]);
        const QSignalBlocker qBlocker(delayIntApfQBoxes[i]);
        delayIntApfFreqBoxes[i]->setValue(frequencies[i]);
        // The Q list may be shorter than the frequency list; a band without a Q keeps what its box
        // shows.
        if (i < qs.size())
            delayIntApfQBoxes[i]->setValue(qs[i]);
    }
}

void QelProcessorSettings::SettingDelayIntUIBtns(bool enabled)
{
    ui->APFEnabledButton->setText(enabled ? QStringLiteral("APF\n Enabled") : QStringLiteral("APF\n Bypassed"));
}

// Changes only the overview button, not the output's record. The exact text "OFF" gets the grey
// look, and any other text, "All Pass" included, gets the preset look.
void QelProcessorSettings::UpdateDelayIntUI(int output, const QString &text)
{
    if (output < 0 || output >= kOverviewRows)
        return;
    QPushButton *button = delayIntegrationButtons[output];
    button->setStyleSheet(QString::fromLatin1(text == QLatin1String(kDelayIntegrationOff) ? kDelayIntegrationOffLook
                                                                                         : kDelayIntegrationPresetLook));
    button->setText(text);
}

// The unit is read from the row's unit button and not from the record, so the button's text has to
// be set before this is called.
void QelProcessorSettings::UpdatePreSufDelay(int output)
{
    if (output < 0 || output >= kOverviewRows)
        return;
    const QString unit = delayUnitButtons[output]->text();
    QelCustomDoubleSpinBox *box = delaySpinBoxes[output];
    if (unit == QLatin1String("24fps") || unit == QLatin1String("25fps") || unit == QLatin1String("30fps")) {
        // Frame units show the value between "0:" and the unit, so 12 at 24fps reads as a frame
        // count after "0:" with " 24fps" behind it. Other units clear both parts, or those of an
        // earlier frame unit would linger.
        box->setPrefix(QStringLiteral("0:"));
        box->setSuffix(QLatin1Char(' ') + unit);
    } else {
        box->setPrefix(QString());
        box->setSuffix(QString());
    }
}

void QelProcessorSettings::DelayIntAPFBtnClicked(bool checked)
{
    QelOutputChannel *channel = ActiveChannelRecord();
    if (!deviceSettings)
        return;
    ui->APFEnabledButton->setChecked(checked);
    SettingDelayIntUIBtns(checked);
    // The switch is stored before the node is told, because the call below passes only the output
    // and the kind of filter, not the new state.
    if (channel)
        channel->setIsDelayIntAPFEnabled(checked);
    ChannelSnapshotMark();
    // With no node to send to, the change still holds in the record and on the page.
    if (QelCirroxNode *node = SendingNode())
        node->BypassFilterControlPointData(ActiveOutput(), QEL_BYPASS_DELAY_INTEGRATION);
    ComputeAllPass(ActiveOutput());
    UpdateNodeMapsBasedOnTabs(checked);
}

// ---- The pop-up's answers.

void QelProcessorSettings::NoInDIPopUpClicked(const QString &type)
{
    // This answer takes the preset without its delay. SetApplyDIDelayValue() stores the delay
    // first and then ends in the same method.
    UpdateDelayIntegrationBasedOnType(type);
}

// Common end of both preset answers. The remembered button takes the new text at once, but the
// output is changed only when its row and records can be found; the page's controls, the snapshot
// mark and the node maps are brought up to date either way.
void QelProcessorSettings::UpdateDelayIntegrationBasedOnType(const QString &type)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Begin -> UpdateDelayIntegrationBasedOnType"));
    if (auto *senderButton = qobject_cast<QPushButton *>(delayIntegrationSender)) {
        senderButton->setText(type);
        const int row = DelayIntegrationTargetRow();
        ForgetGoneProcessor();
        QelOutputProcessingItem *processing = deviceSettings ? deviceSettings->getOutputProcessing() : nullptr;
        QelOutputChannel *channel = processing && row >= 0 ? processing->GetChannelAt(row) : nullptr;
        // ApplyDelayIntegrationType() uses the processing item, the channel and both settings
        // without testing them, so these checks have to stay in front of it.
        if (channel && channel->getChannelSettings() && channel->getDelayIntSettings())
            ApplyDelayIntegrationType(row, type, senderButton);
    }
    // The flag is true for "All Pass" alone; "OFF" and the named presets pass false.
    EnableDisableDelayIntTabParm(type == QLatin1String(kDelayIntegrationAllPass));
    ChannelSnapshotMark();
    UpdateNodeMapsBasedOnTabs(true);
}

// Moves an output from its old preset to a new one. The order matters: the bands are cleared, what
// the old preset did to parametric band 1 is undone, the high and low pass are reset where the
// groups ask for it, and only then are the new preset's bands laid over the cleared ones. Results
// are computed last, from the finished record.
void QelProcessorSettings::ApplyDelayIntegrationType(int output, const QString &type, QPushButton *senderButton)
{
    const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
    QelOutputProcessingItem *processing = deviceSettings->getOutputProcessing();
    QelOutputChannel *channel = processing->GetChannelAt(output);
    QelChannelSettingsItem *settings = channel->getChannelSettings();
    QelAllPassSettings *delayInt = channel->getDelayIntSettings();
    const bool active = output == processing->getActiveChannel();
    const bool off = type == QLatin1String(kDelayIntegrationOff);
    // Read before setDelayIntegration() overwrites it further down, since the steps for leaving a
    // preset depend on the old name.
    const QString old = settings->getDelayIntegration();

    // The bands cleared: the page's widgets for the output in view.
    if (active) {
        // Either of these buttons may have opened the pop-up, so both take the text and the output
        // shows the same preset on the page and in the overview.
        ui->zeph_CS_DelayIntegration->setText(type);
        delayIntegrationButtons[output]->setText(type);
        if (!off) {
            ui->zeph_CS_DelayIntegration->setStyleSheet(QString::fromLatin1(kDelayIntegrationPageLook));
            delayIntegrationButtons[output]->setStyleSheet(QString::fromLatin1(kDelayIntegrationPresetLook));
        }
        // The boxes are not blocked here, so their edit slots run and carry the cleared values on.
        // The neutral band is a Q of 1 at 100, switched off.
        for (int k = 0; k < kDelayIntegrationBands; ++k) {
            delayIntApfEnableButtons[k]->setChecked(false);
            delayIntApfQBoxes[k]->setValue(1.0f);
        }
        SettingDelayIntegrationPolarityBtn(true);
        for (QelDoubleSpinBox *box : delayIntApfFreqBoxes)
            box->setValue(100.0f);
    } else {
        // Only the frequencies need clearing here; the Q values and the enable flags are cleared
        // in the record further down for both cases.
        for (int i = 0; i < kDelayIntegrationBands; ++i)
            delayInt->setFrequencyAt(i, 100.0f);
    }

    // Leaving a preset that moved parametric band 1.
    if (definition.delayIntegrationFilterGroupF3.contains(old)) {
        // Band 1 returns to 32, a bandwidth of 1 and no gain whenever the old preset is in this
        // group, even if the new one is in it too.
        if (active) {
            parametricFreqBoxes[0]->setValue(32.0f);
            parametricBandwidthBoxes[0]->setValue(1.0f);
            parametricGainBoxes[0]->setValue(0.0f);
        } else if (QelProcessorParametricSettings *parametric = channel->getParametricSettings()) {
            parametric->setFrequencyAt(0, 32.0f);
            parametric->setBandWidthAt(0, 1.0f);
            parametric->setGainAt(0, 0.0f);
            // Writing the record runs no edit slot, so the curve of an output out of view has to
            // be computed by hand.
            ComputePQ44(output);
        }
    }

    bool resetHigh = false;
    bool resetLow = false;
    // The new preset decides first: group F1 resets both filters, group F2 only the low pass.
    // Switching to OFF looks at the old preset instead, so going from an F2 preset to OFF resets
    // the low pass and leaves the high pass alone. Going from an F1 preset to one in neither group
    // resets nothing.
    if (definition.delayIntegrationFilterGroupF1.contains(type))
        resetHigh = resetLow = true;
    if (definition.delayIntegrationFilterGroupF2.contains(type))
        resetLow = true;
    if (off) {
        if (definition.delayIntegrationFilterGroupF1.contains(old))
            resetHigh = resetLow = true;
        else if (definition.delayIntegrationFilterGroupF2.contains(old))
            resetLow = true;
    }
    ResetDelayIntegrationFilters(output, resetHigh, resetLow);

    // This loop runs through index 14 to take in flag 0 as well, which makes 15 flags, while the Q
    // loop after it covers 14 positions.
    for (int i = 0; i <= kDelayIntegrationBands; ++i)
        delayInt->setisEnabledAt(i, false);
    for (int i = 0; i < kDelayIntegrationBands; ++i)
        delayInt->setQNodeAt(i, 1.0f);
    settings->setIsDIPolarityNormal(true);
    settings->setDelayIntegration(type);

    if (!off) {
        senderButton->setStyleSheet(QString::fromLatin1(kDelayIntegrationPresetLook));
        SettingDelayIntegrationPolarityBtn(true);
        // The preset lists bands by number, and a band it doesn't mention keeps the cleared state
        // from above. Band 5, for example, writes its frequency and Q at position 4 and its flag
        // at index 5.
        const QelDelayIntegrationPresetBands preset = DelayIntegrationPresetBands(definition, type);
        for (const QelDelayIntegrationPresetBand &band : preset.bands) {
            // A number outside 1 to 14 is passed over, as it would index outside the widget
            // arrays.
            if (band.band < 1 || band.band > kDelayIntegrationBands)
                continue;
            const int position = band.band - 1;
            if (band.enabled) {
                if (active) {
                    delayIntApfFreqBoxes[position]->setValue(band.frequency);
                    delayIntApfQBoxes[position]->setValue(band.q);
                    delayIntApfEnableButtons[position]->setChecked(true);
                }
                // The boxes' slots store the same; the record holds it either way.
                delayInt->setFrequencyAt(position, band.frequency);
                delayInt->setQNodeAt(position, band.q);
            } else if (active) {
                delayIntApfEnableButtons[position]->setChecked(false);
            }
            // The flag takes the band number and not the position; using position here would
            // switch the neighbouring band and could overwrite flag 0.
            delayInt->setisEnabledAt(band.band, band.enabled);
        }
        if (preset.allBandsFlag)
            delayInt->setisEnabledAt(0, true);
        // Polarity was set to normal above, so only a reversed preset has to change it, in the
        // record and, for the output in view, on the page.
        if (preset.reversed) {
            settings->setIsDIPolarityNormal(false);
            if (active)
                SettingDelayIntegrationPolarityBtn(false);
        }
    } else {
        const QString grey = QString::fromLatin1(kDelayIntegrationOffLook);
        senderButton->setStyleSheet(grey);
        delayIntegrationButtons[output]->setStyleSheet(grey);
        ui->zeph_CS_DelayIntegration->setStyleSheet(grey);
        for (QPushButton *button : delayIntApfEnableButtons)
            button->setChecked(false);
        for (int i = 0; i <= kDelayIntegrationBands; ++i)
            delayInt->setisEnabledAt(i, false);
        settings->setIsDIPolarityNormal(true);
    }

    // setChecked() doesn't change a button's text, so the texts are derived from the final states
    // once all switching is done.
    for (QPushButton *button : delayIntApfEnableButtons)
        button->setText(DelayIntegrationBandText(button->isChecked()));
    // This has to follow the last write to the bands; computed earlier, the result would rest on
    // half-cleared values.
    ComputeAllPass(output);
    PopulateOutputProcessingTabValues(output, false);
    if (QelCirroxNode *node = SendingNode())
        node->DelayIntTypeControlPointData(output, QEL_ALLPASS_DI_TYPE);
    ChannelRepaint();
}

// Returns the chosen filters to their starting corners, 40 for the high pass and 160 for the low
// pass, and switches them off. The output in view goes through the page's widgets and any other
// through its record, so a change to these values has to be made in both branches.
void QelProcessorSettings::ResetDelayIntegrationFilters(int output, bool highPass, bool lowPass)
{
    if (!highPass && !lowPass)
        return;
    QelOutputProcessingItem *processing = deviceSettings->getOutputProcessing();
    if (output == processing->getActiveChannel()) {
        if (highPass) {
            ui->zeph_CS_HighPass->setCurrentIndex(0);
            ui->zeph_CS_HighPassFrequency->setValue(40.0f);
            ui->zeph_CS_HighPassBypassed->setChecked(false);
            // setChecked() emits no clicked signal, so the switch's handler is called directly to
            // carry the new state on.
            on_zeph_CS_HighPassBypassed_clicked(false);
        }
        if (lowPass) {
            ui->zeph_CS_LowPass->setCurrentIndex(0);
            ui->zeph_CS_LowPassFrequency->setValue(160.0f);
            ui->zeph_CS_LowPassBypassed->setChecked(false);
            on_zeph_CS_LowPassBypassed_clicked(false);
        }
        return;
    }
    QelChannelSettingsItem *settings = ChannelSettingsOf(output);
    if (!settings)
        return;
    if (highPass) {
        settings->setHighPassFrequency(40.0f);
        settings->setHighPassMethod(QStringLiteral("2nd Order"));
        settings->setIsHighPassEnabled(false);
    }
    if (lowPass) {
        settings->setLowPassFrequency(160.0f);
        settings->setLowPassMethod(QStringLiteral("Low Pass"));
        settings->setIsLowPassEnabled(false);
    }
    // One computation after both blocks serves either filter or both, and covers what the page's
    // slots would do for an output in view.
    ComputeHighLowPass(output);
}

// Stores the preset's delay in the output and then applies the preset itself. The delay comes
// first because UpdateDelayIntegrationBasedOnType() finishes by marking the snapshot and
// refreshing the node maps, which then cover both changes.
void QelProcessorSettings::SetApplyDIDelayValue(const QString &type)
{
    const int row = DelayIntegrationTargetRow();
    ForgetGoneProcessor();
    float milliseconds = 0.0f;
    QelChannelSettingsItem *settings = deviceSettings && row >= 0 ? ChannelSettingsOf(row) : nullptr;
    // A preset without a delay of its own fails this lookup; the output's delay stays, and only
    // the preset is applied.
    if (settings && QelProductDefinition::BuiltIn().DelayIntegrationPresetDelay(type, &milliseconds)) {
        const QString unit = settings->getdelayTimeUnit();
        // The preset's delay is in milliseconds, while the output keeps its own unit, so the
        // number is converted and the unit is left alone. The target unit is the second argument
        // and the source unit the third.
        const float delay = DelayConvertion(milliseconds, unit, QelConst::DELAY_MILLISECONDS);
        const bool active = row == ActiveOutput();
        if (active) {
            {
                // The box already shows the output's unit; no conversion is due.
                const QSignalBlocker blocker(ui->zeph_CS_DelayTime);
                ui->zeph_CS_DelayTime->setCurrentText(unit);
            }
            // Its slots store the delay and send it to a connected processor.
            ui->zeph_CS_Delay->setValue(double(delay));
        }
        // Written for the output in view as well, after its box, so the record ends with the
        // converted value itself and not with what a spin box made of it by rounding to its
        // decimals.
        settings->setDelay(delay);
        {
            // The overview box only mirrors the delay here; unblocked, it would run its own edit
            // slot for a change already stored.
            const QSignalBlocker blocker(delaySpinBoxes[row]);
            delaySpinBoxes[row]->setValue(double(delay));
        }
        delayUnitButtons[row]->setText(getUnitFromUI(unit));
        // An output out of view has no page slot to tell the device.
        if (!active)
            if (QelCirroxNode *node = SendingNode())
                node->DelayControlPointData(row);
    }
    UpdateDelayIntegrationBasedOnType(type);
}

// Puts the suggestion into the first parametric band, index 0, and switches that band on. Leaving
// a preset of group F3 in ApplyDelayIntegrationType() resets this same band.
void QelProcessorSettings::SetParametricFromDI(float frequency, float bandwidth, float gain)
{
    QelOutputProcessingItem *processing = ShownProcessing();
    const int row = DelayIntegrationTargetRow();
    QelOutputChannel *channel = processing && row >= 0 ? processing->GetChannelAt(row) : nullptr;
    QelProcessorParametricSettings *parametric = channel ? channel->getParametricSettings() : nullptr;
    if (!parametric)
        return;
    // Taken before anything below changes the switch, so that the end of the method can tell
    // whether it really turned on. An empty list counts as off.
    const QVector<bool> enabledBefore = parametric->getEnableList();
    const bool wasEnabled = !enabledBefore.isEmpty() && enabledBefore.first();
    if (row == processing->getActiveChannel()) {
        parametricFreqBoxes[0]->setValue(frequency);
        parametricBandwidthBoxes[0]->setValue(bandwidth);
        parametricGainBoxes[0]->setValue(gain);
        QPushButton *button = parametricEnableButtons[0];
        // A band that is already on keeps its button as it is; only a change needs the new look.
        if (!button->isChecked()) {
            button->setChecked(true);
            SettingEnableBtnUI(true, 0);
        }
    }
    parametric->setFrequencyAt(0, frequency);
    parametric->setBandWidthAt(0, bandwidth);
    parametric->setGainAt(0, gain);
    parametric->setEnableAt(0, true);
    ChannelSnapshotMark();
    ComputePQ44(row);
    // The band's switch has no edit slot on this road.
    if (!wasEnabled)
        if (QelCirroxNode *node = SendingNode())
            node->ParametricFilterControlPointData(row, 0, QEL_PARAMETRIC_ENABLE);
}

void QelProcessorSettings::SetHighPassLowPassFromDI(bool highPassOn, bool lowPassOn, const QString &highPassMethod,
                                                    const QString &lowPassMethod, float highPassFrequency,
                                                    float lowPassFrequency)
{
    QelOutputProcessingItem *processing = ShownProcessing();
    if (!processing) {
        UpdateNodeMapsBasedOnTabs(true);
        return;
    }
    const int row = DelayIntegrationTargetRow();
    // The button is forgotten once its row is taken. An answer that arrives after this one finds
    // row -1 and changes no output until a button is clicked again, so the preset and parametric
    // answers have to come before the filter suggestion.
    delayIntegrationSender = nullptr;
    QelChannelSettingsItem *settings = row >= 0 ? ChannelSettingsOf(row) : nullptr;
    if (!settings) {
        UpdateNodeMapsBasedOnTabs(true);
        return;
    }
    bool highOn = highPassOn;
    bool lowOn = lowPassOn;
    QString highMethod = highPassMethod;
    QString lowMethod = lowPassMethod;
    float high = highPassFrequency;
    float low = lowPassFrequency;

    // Presets that keep a filter of their own: its current settings stand.
    const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
    if (const QelChannelSettingsItem *shown = ChannelSettingsOf(processing->getActiveChannel())) {
        const QString preset = shown->getDelayIntegration();
        const bool keepBoth = definition.delayIntegrationKeepBoth.contains(preset);
        // Keeping the high pass for group F2 matches ApplyDelayIntegrationType(), which resets
        // only the low pass for that group.
        if (keepBoth || definition.delayIntegrationFilterGroupF2.contains(preset)) {
            highOn = shown->getIsHighPassEnabled();
            highMethod = shown->getHighPassMethod();
            high = shown->getHighPassFrequency();
        }
        if (keepBoth || definition.delayIntegrationKeepLowPass.contains(preset)) {
            lowOn = shown->getIsLowPassEnabled();
            lowMethod = shown->getLowPassMethod();
            low = shown->getLowPassFrequency();
        }
    }

    const bool active = row == processing->getActiveChannel();
    QelDoubleSpinBox *highBox = ui->zeph_CS_HighPassFrequency;
    QelDoubleSpinBox *lowBox = ui->zeph_CS_LowPassFrequency;
    if (active) {
        // An octave at least between the corners, as the page's own edits
        // keep it; a suggested low pass is the corner the high pass meets.
        if (highOn) {
            const float shownLow = lowOn ? low : lowBox->value();
            // With a high pass of 100 and a suggested low pass of 160, 100 is not below 80, so the
            // low pass moves up to 200. When no low pass is suggested, the corner shown on the
            // page is measured against instead.
            if (high >= shownLow * 0.5f)
                low = high * 2.0f;
        }
        if (lowOn) {
            const float shownHigh = highOn ? high : highBox->value();
            // With only the low pass on, at 60, and 40 shown for the high pass, 60 is not above
            // 80, so the high pass corner drops to 30. After a correction in the block above, the
            // two are exactly an octave apart and this step leaves them as they are.
            if (low <= shownHigh * 2.0f)
                high = low * 0.5f;
        }
    }
    // Kept before the record is overwritten, since the end of the method compares them to decide
    // whether a filter type has to be sent.
    const QString oldHighMethod = settings->getHighPassMethod();
    const QString oldLowMethod = settings->getLowPassMethod();
    settings->setHighPassMethod(highMethod);
    settings->setLowPassMethod(lowMethod);
    settings->setHighPassFrequency(high);
    settings->setLowPassFrequency(low);
    settings->setIsHighPassEnabled(highOn);
    settings->setIsLowPassEnabled(lowOn);
    if (active) {
        // The page shows what the output now holds.
        const QSignalBlocker highTypeBlocker(ui->zeph_CS_HighPass);
        // All four widgets are blocked because this method stores, computes and sends the values
        // itself. Live edit slots would do so again for each widget, while the others still showed
        // old values.
        const QSignalBlocker lowTypeBlocker(ui->zeph_CS_LowPass);
        const QSignalBlocker highBlocker(highBox);
        const QSignalBlocker lowBlocker(lowBox);
        ui->zeph_CS_HighPass->setCurrentText(highMethod);
        highBox->setValue(high);
        ui->zeph_CS_HighPassBypassed->setChecked(highOn);
        SettingCsHighPassUIBtn(highOn);
        ui->zeph_CS_LowPass->setCurrentText(lowMethod);
        lowBox->setValue(low);
        ui->zeph_CS_LowPassBypassed->setChecked(lowOn);
        SettingCsLowPassUIBtn(lowOn);
    }
    ChannelSnapshotMark();
    ComputeHighLowPass(row);
    // The calls name only the output and the item to send, so they come after the record is
    // written. Switches and frequencies go out each time, and a type only when it differs from the
    // old one.
    if (QelCirroxNode *node = SendingNode()) {
        node->BypassFilterControlPointData(row, QEL_BYPASS_LOWPASS);
        node->BypassFilterControlPointData(row, QEL_BYPASS_HIGHPASS);
        node->LowPassFilterControlPointData(row, QStringLiteral("frequency"));
        node->HighPassFilterControlPointData(row, QStringLiteral("frequency"));
        // A filter type the suggestion changed reaches the device too.
        if (lowMethod != oldLowMethod)
            node->LowPassFilterControlPointData(row, QStringLiteral("type"));
        if (highMethod != oldHighMethod)
            node->HighPassFilterControlPointData(row, QStringLiteral("type"));
    }
    UpdateNodeMapsBasedOnTabs(true);
}

// ---- The steering-delay request of a gradient array.

void QelProcessorSettings::DelayCheckBoxClickedGradient(bool checked, double delay, const QString &delayedProcessor,
                                                        const QString &delayedOutput, const QString &otherProcessor,
                                                        const QString &otherOutput)
{
    // Two outputs take part, each found by processor and output name: the delayed one gets the
    // steering delay and reversed polarity, the other is held at normal polarity. Each half stands
    // alone, so a name that finds no output skips its own half only.
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    QelProject *project = manager ? manager->GetActiveProject() : nullptr;
    ForgetGoneProcessor();
    const QString shownName = deviceSettings ? deviceSettings->getDeviceName() : QString();
    const QString comboName = ui->deviceNameComboBox->currentText();

    QelDeviceConfigurationSettings *delayed = project ? project->GetProcessorByName(delayedProcessor) : nullptr;
    const int k = SteeringOutputIndex(delayed, delayedOutput);
    if (QelChannelSettingsItem *settings = k >= 0 ? SteeringOutputAt(delayed, k) : nullptr) {
        // The steering delay is added once: a second tick, or a request
        // after each Apply, leaves it as one tick; unticked, the delay stays.
        settings->SetSteeringDelay(checked, delay);
        // Read back after the steering delay is applied, because the overview has to show the
        // output's whole delay and not just the requested part.
        const float stored = settings->getDelay();
        settings->HoldPolarity(false);
        if (deviceSettings && delayed->getDeviceName() == shownName)
            PopulateOutputProcessingTabValues(k, false);
        // The request may name an output of a processor that is not on display, or one beyond the
        // overview's rows; the record is changed all the same, and only the widgets are left
        // alone.
        if (comboName == delayedProcessor && k < kOverviewRows) {
            {
                const QSignalBlocker blocker(delaySpinBoxes[k]);
                delaySpinBoxes[k]->setValue(double(stored));
            }
            polarityButtons[k]->setChecked(false);
            polarityButtons[k]->setText(QStringLiteral("Reversed"));
        }
    }

    QelDeviceConfigurationSettings *other = project ? project->GetProcessorByName(otherProcessor) : nullptr;
    const int n = SteeringOutputIndex(other, otherOutput);
    if (QelChannelSettingsItem *settings = n >= 0 ? SteeringOutputAt(other, n) : nullptr) {
        settings->HoldPolarity(true);
        if (deviceSettings && other->getDeviceName() == shownName)
            PopulateOutputProcessingTabValues(n, false);
        if (comboName == otherProcessor && n < kOverviewRows) {
            polarityButtons[n]->setChecked(true);
            polarityButtons[n]->setText(QStringLiteral("Normal"));
        }
    }

    ForgetGoneProcessor();
    // An output a row left shows what it holds again.
    ShowOutputDelaysAndPolarities();
    if (deviceSettings) {
        emit deviceUpdated(deviceSettings);
        emit ClearModelViewPressureMap(deviceSettings->getDeviceName());
    }
}

// Refills the overview's delays and polarities from the records, without writing to them. It runs
// only while the name in the combo box is that of the current processor, or the rows would show
// one processor's values under another's name.
void QelProcessorSettings::ShowOutputDelaysAndPolarities()
{
    ForgetGoneProcessor();
    QelOutputProcessingItem *processing = deviceSettings ? deviceSettings->getOutputProcessing() : nullptr;
    if (!processing || ui->deviceNameComboBox->currentText() != deviceSettings->getDeviceName())
        return;
    for (int k = 0; k < kOverviewRows; ++k) {
        QelOutputChannel *channel = processing->GetChannelAt(k);
        const QelChannelSettingsItem *settings = channel ? channel->getChannelSettings() : nullptr;
        // A row without an output or settings is skipped and keeps what it shows, while the rows
        // after it are still filled.
        if (!settings)
            continue;
        UpdatePolarityUI(k, settings->getIsPolarityNormal());
        // The blocker lasts for one pass of the loop, so each box is silent only while its own
        // value is set and the refill isn't taken for an edit.
        const QSignalBlocker blocker(delaySpinBoxes[k]);
        delaySpinBoxes[k]->setValue(double(settings->getDelay()));
    }
}
