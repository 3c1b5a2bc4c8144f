// The set lines of a processor node: one setting of the attached record as one
// line "address=value\r\n", and the whole record in the processors' order.
#include "Network/QelCirroxNode.h"

#include "Application/QelLogWriter.h"
#include "Application/QelMathUtils.h"
#include "Network/QelControlPointMap.h"
#include "Network/QelTelnetCommunication.h"
#include "Processor/QelAllPassSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelMidBeamControlItem.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelProcessorParametricSettings.h"
#include "Processor/QelProcessorShapingSettings.h"
#include "Processor/QelVRSKAllPassSettings.h"
#include "Project/QelXMLSection.h"

#include <algorithm>

namespace {

// Limits the full push in SendAllControlPoints; the methods for single settings do not look at it.
constexpr int MAX_PUSHED_OUTPUTS = 16;
// Band counts the full push tries for each output. A record with shorter lists does no harm, since
// SendAllPassBand checks each index against the list it reads.
constexpr int ALL_PASS_BANDS = 3;
constexpr int DELAY_INTEGRATION_BANDS = 14;
// Two seconds at 96 kHz: the most a single delay line carries.
constexpr float MAX_DELAY_SAMPLES = 192000.0f;

const QString SAMPLES_96KCirroxNodeSetLines = QStringLiteral("samples (96kHz)");

QelControlPointMap &MapCirroxNodeSetLines()
{
    return *QelControlPointMap::GetControlPointMap();
}

// Channels count from 0 in the program and from 1 in the addresses: channel 0 gives
// "/processing/output/1". ProcessControlPoints takes the 1 off again when a report comes in.
QString OutputAddress(int channel)
{
    return QStringLiteral("/processing/output/") + QString::number(channel + 1);
}

// Bands shift by one just as outputs do: channel 2, group "eq", band 0 gives
// "/processing/output/3/eq/1".
QString BandAddress(int channel, const char *group, int band)
{
    return OutputAddress(channel) + QLatin1Char('/') + QLatin1String(group) + QLatin1Char('/')
           + QString::number(band + 1);
}

// Serves Qt containers, whose size is signed, and standard vectors, whose size is not, by
// comparing both sides as size_t. A negative index is refused, and an empty list has no valid
// index.
template <typename List> bool InList(const List &list, int index)
{
    return index >= 0 && static_cast<size_t>(index) < static_cast<size_t>(list.size());
}

QString Real(float value)
{
    return QelControlPointMap::RealText(value);
}

QString Bool(bool value)
{
    return QelControlPointMap::BoolText(value);
}

// Converts the record's delay from its own unit to samples at 96 kHz, so 10 ms corresponds to 960
// samples. The settings must not be null; callers get them through OutputOf, which settles that.
float DelaySamples(const QelChannelSettingsItem *settings)
{
    return QelMathUtils::DelayUnitConversion(settings->getDelay(), settings->getdelayTimeUnit(), SAMPLES_96KCirroxNodeSetLines);
}

} // namespace

// Set lines leave through here, and without a session the line is dropped. Address
// "/processing/output/1/atmospheric/gain" with value "50" goes out as
// "/processing/output/1/atmospheric/gain=50" and a line end. A failed write ends the session
// inside sendData, so session may be null once this returns, and a caller that sends several lines
// must not keep a copy of the pointer.
void QelCirroxNode::SendLine(const QString &address, const QString &value)
{
    if (session)
        session->sendData(address + QLatin1Char('=') + value + QStringLiteral("\r\n"));
}

// Settings of one output are reached through this: null stops the operation.
namespace {

// Either both pointers are set or both are null, so testing output alone is enough before using
// settings. They point into the record, which keeps ownership, and are meant for use within one
// call.
struct Reach {
    QelOutputChannel *output = nullptr;
    QelChannelSettingsItem *settings = nullptr;
};

// Walks from the record through its output processing to one output and its settings. Any missing
// link, including a missing record, gives an empty result instead of an error, and callers then
// send nothing.
Reach OutputOf(QelDeviceConfigurationSettings *record, int channel)
{
    Reach r;
    if (!record || !record->getOutputProcessing())
        return r;
    r.output = record->getOutputProcessing()->GetChannelAt(channel);
    r.settings = r.output ? r.output->getChannelSettings() : nullptr;
    // Keeps the pair in step: callers test only output and then read settings without a further
    // check.
    if (!r.settings)
        r.output = nullptr;
    return r;
}

} // namespace

void QelCirroxNode::OutputLabelControlPointData(int channel)
{
    const Reach r = OutputOf(deviceConfiguration, channel);
    if (!r.output)
        return;
    // The name sits under "/device/output", not "/processing/output", so OutputAddress does not
    // fit. The number is filled into the address alone, before the label is added, so a label that
    // contains "%1" goes out unchanged.
    SendLine(QStringLiteral("/device/output/%1/name").arg(channel + 1),
             QelControlPointMap::QuotedText(r.settings->getLabel()));
}

// Sent as the record holds it; the bypass and polarity lines, by contrast, are negated.
void QelCirroxNode::MuteControlPointData(int channel)
{
    const Reach r = OutputOf(deviceConfiguration, channel);
    if (r.output)
        SendLine(OutputAddress(channel) + QStringLiteral("/mute"), Bool(r.settings->getIsMuted()));
}

// The value is capped after conversion, because the limit is in samples: a delay of 3 s converts
// to 288000 samples and is sent as 192000.
void QelCirroxNode::DelayControlPointData(int channel)
{
    const Reach r = OutputOf(deviceConfiguration, channel);
    if (r.output)
        SendLine(OutputAddress(channel) + QStringLiteral("/delay"), Real(std::min(DelaySamples(r.settings), MAX_DELAY_SAMPLES)));
}

// The stored delay is read in the stored unit, so a change of unit alone also changes the number
// of samples. That is why the delay line follows the line with the unit's code.
void QelCirroxNode::DelayUnitControlPointData(int channel)
{
    const Reach r = OutputOf(deviceConfiguration, channel);
    if (!r.output)
        return;
    SendLine(OutputAddress(channel) + QStringLiteral("/delay_type"),
             QString::number(QelControlPointMap::CodeOf(MapCirroxNodeSetLines().delayTypeMap, r.settings->getdelayTimeUnit())));
    SendLine(OutputAddress(channel) + QStringLiteral("/delay"), Real(DelaySamples(r.settings)));
}

void QelCirroxNode::GainControlPointData(int channel)
{
    const Reach r = OutputOf(deviceConfiguration, channel);
    if (r.output)
        SendLine(OutputAddress(channel) + QStringLiteral("/gain"), Real(r.settings->getGain()));
}

// The record says whether polarity is normal and the processor is told whether it is reversed,
// hence the negation: a normal output sends the text for false.
void QelCirroxNode::PolarityControlPointData(int channel)
{
    const Reach r = OutputOf(deviceConfiguration, channel);
    if (r.output)
        SendLine(OutputAddress(channel) + QStringLiteral("/polarity_reversal"), Bool(!r.settings->getIsPolarityNormal()));
}

// The record keeps "enabled" flags and the processor takes "bypass" flags, so each case negates:
// an enabled filter sends the text for false. The low-pass, high-pass and atmospheric flags come
// from the channel settings, the others from the output itself.
void QelCirroxNode::BypassFilterControlPointData(int channel, QEL_FILTER_BYPASS which)
{
    const Reach r = OutputOf(deviceConfiguration, channel);
    if (!r.output)
        return;
    const QString base = OutputAddress(channel);
    switch (which) {
    case QEL_BYPASS_EQUALISATION:
        // This switch is a parameter of the output itself, "equalization_bypass", whereas the
        // other cases address "bypass" inside a filter group.
        SendLine(base + QStringLiteral("/equalization_bypass"), Bool(!r.output->getIsEqualisationEnabled()));
        break;
    case QEL_BYPASS_PARAMETRIC:
        SendLine(base + QStringLiteral("/eq/bypass"), Bool(!r.output->getIsParametericEnabled()));
        break;
    case QEL_BYPASS_ALLPASS:
        SendLine(base + QStringLiteral("/allpass/bypass"), Bool(!r.output->getIsAllPassEnabled()));
        break;
    case QEL_BYPASS_YSTREL:
        SendLine(base + QStringLiteral("/ystrel/bypass"), Bool(!r.output->getIsYstrelEnabled()));
        break;
    case QEL_BYPASS_DELAY_INTEGRATION:
        SendLine(base + QStringLiteral("/delay_integration/bypass"), Bool(!r.output->getIsDelayIntAPFEnabled()));
        break;
    case QEL_BYPASS_LOWPASS:
        SendLine(base + QStringLiteral("/lowpass/bypass"), Bool(!r.settings->getIsLowPassEnabled()));
        break;
    case QEL_BYPASS_HIGHPASS:
        SendLine(base + QStringLiteral("/highpass/bypass"), Bool(!r.settings->getIsHighPassEnabled()));
        break;
    case QEL_BYPASS_ATMOSPHERIC:
        SendLine(base + QStringLiteral("/atmospheric/bypass"), Bool(!r.settings->getAtmosCorrectionDistanceEnabled()));
        break;
    default:
        break;
    }
}

// The type is kept as text in the record and travels as the number that highPassFilterMap gives
// for it; the frequency travels as a real number. Any other kind sends nothing and logs nothing,
// so a misspelt kind goes unnoticed.
void QelCirroxNode::HighPassFilterControlPointData(int channel, const QString &kind)
{
    const Reach r = OutputOf(deviceConfiguration, channel);
    if (!r.output)
        return;
    if (kind == QLatin1String("type"))
        SendLine(OutputAddress(channel) + QStringLiteral("/highpass/type"),
                 QString::number(QelControlPointMap::CodeOf(MapCirroxNodeSetLines().highPassFilterMap, r.settings->getHighPassMethod())));
    else if (kind == QLatin1String("frequency"))
        SendLine(OutputAddress(channel) + QStringLiteral("/highpass/frequency"), Real(r.settings->getHighPassFrequency()));
}

// Works like the high-pass method, but takes its codes from lowPassFilterMap; the two maps must
// not be swapped.
void QelCirroxNode::LowPassFilterControlPointData(int channel, const QString &kind)
{
    const Reach r = OutputOf(deviceConfiguration, channel);
    if (!r.output)
        return;
    if (kind == QLatin1String("type"))
        SendLine(OutputAddress(channel) + QStringLiteral("/lowpass/type"),
                 QString::number(QelControlPointMap::CodeOf(MapCirroxNodeSetLines().lowPassFilterMap, r.settings->getLowPassMethod())));
    else if (kind == QLatin1String("frequency"))
        SendLine(OutputAddress(channel) + QStringLiteral("/lowpass/frequency"), Real(r.settings->getLowPassFrequency()));
}

// The record holds the gain factor as a percentage text ("10%" to "100%"); the
// processor takes the whole number. A text that is no such number is not sent:
// the record may come from a project file.
void QelCirroxNode::AtmosFilterControlPointData(int channel, const QString &kind)
{
    const Reach r = OutputOf(deviceConfiguration, channel);
    if (!r.output)
        return;
    if (kind == QLatin1String("gain")) {
        // A working copy: the sign is cut from it, while the record's text stays whole for the log
        // message below.
        QString text = r.settings->getAtmosGainFactor();
        if (text.endsWith(QLatin1Char('%')))
            text.chop(1);
        bool ok = false;
        // "50%" and "50" both give 50. "50.5%", an empty text and a lone "%" fail the conversion
        // and end in the log instead of on the line.
        const int percent = text.toInt(&ok, 10);
        if (!ok) {
            QelLogWriter::GetWriter()->WriteLog(
                QEL_LOG_DEBUG, QStringLiteral("Atmospheric gain not sent, not a percentage: ")
                                   + QelXMLSection::Printable(r.settings->getAtmosGainFactor()));
            return;
        }
        SendLine(OutputAddress(channel) + QStringLiteral("/atmospheric/gain"), QString::number(percent));
    } else if (kind == QLatin1String("distance")) {
        SendLine(OutputAddress(channel) + QStringLiteral("/atmospheric/distance"),
                 Real(r.settings->getAtmosCorrectionDistance1()));
    }
}

void QelCirroxNode::ParametricFilterControlPointData(int channel, int band, QEL_PARAMETRIC_FILTER field)
{
    const Reach r = OutputOf(deviceConfiguration, channel);
    const QelProcessorParametricSettings *parametric = r.output ? r.output->getParametricSettings() : nullptr;
    // SendLine would drop the line without a session anyway; leaving here spares fetching the
    // lists.
    if (!parametric || !session)
        return;
    const QString base = BandAddress(channel, "eq", band);
    // The three real-valued fields only choose a list and a name here and share the send at the
    // end. Each case that breaks out of the switch sets both, so name is not null there; a new
    // real-valued case must do the same.
    QVector<float> values;
    const char *name = nullptr;
    switch (field) {
    case QEL_PARAMETRIC_FREQUENCY:
        values = parametric->getFrequencyList();
        name = "/frequency";
        break;
    case QEL_PARAMETRIC_BANDWIDTH:
        values = parametric->getBandwidthList();
        name = "/bandwidth";
        break;
    case QEL_PARAMETRIC_GAIN:
        values = parametric->getGainList();
        name = "/gain";
        break;
    case QEL_PARAMETRIC_ENABLE: {
        // Handled inside its case because the list holds flags, not floats, and because the
        // meaning is turned round: an enabled band sends the text for false as its bypass.
        const QVector<bool> enabled = parametric->getEnableList();
        if (InList(enabled, band))
            SendLine(base + QStringLiteral("/band_bypass"), Bool(!enabled.at(band)));
        return;
    }
    default:
        return;
    }
    // A band beyond the end of the chosen list sends nothing. The lists are checked one by one, so
    // they need not have the same length.
    if (InList(values, band))
        SendLine(base + QLatin1String(name), Real(values.at(band)));
}

// Entry 0 of an all-pass enable list switches all its bands; band i is entry i + 1.
void QelCirroxNode::SendAllPassBand(const QString &group, int channel, int band, QEL_ALLPASS_FILTER field,
                                    bool delayIntegration)
{
    const Reach r = OutputOf(deviceConfiguration, channel);
    if (!r.output || !session)
        return;
    // Both filter groups use the same settings type. The flag picks the source and group picks the
    // address, so the two must agree; the two wrappers below pass matching pairs.
    const QelAllPassSettings *allPass =
        delayIntegration ? r.output->getDelayIntSettings() : r.output->getAllPassSettings();
    if (!allPass)
        return;
    const QString base = OutputAddress(channel) + QLatin1Char('/') + group + QLatin1Char('/') + QString::number(band + 1);
    if (field == QEL_ALLPASS_FREQUENCY) {
        const std::vector<float> frequency = allPass->getFrequency();
        if (InList(frequency, band))
            SendLine(base + QStringLiteral("/frequency"), Real(frequency[static_cast<size_t>(band)]));
    } else if (field == QEL_ALLPASS_Q) {
        const std::vector<float> q = allPass->getQNode();
        if (InList(q, band))
            SendLine(base + QStringLiteral("/q"), Real(q[static_cast<size_t>(band)]));
    } else if (field == QEL_ALLPASS_ENABLE) {
        const QVector<bool> enabled = allPass->getIsEnabled();
        // Band 0 reads entry 1, so three bands need a list of four entries. The test for a
        // negative band is needed on top of InList: band -1 would become index 0, a valid index,
        // and send the common switch as if it were a band's.
        if (band >= 0 && InList(enabled, band + 1))
            SendLine(base + QStringLiteral("/band_bypass"), Bool(!enabled.at(band + 1)));
    }
}

void QelCirroxNode::AllPassFilterControlPointData(int channel, int band, QEL_ALLPASS_FILTER field)
{
    SendAllPassBand(QStringLiteral("allpass"), channel, band, field, false);
}

void QelCirroxNode::DelayIntFilterControlPointData(int channel, int band, QEL_ALLPASS_FILTER field)
{
    SendAllPassBand(QStringLiteral("delay_integration"), channel, band, field, true);
}

// Covers what belongs to the delay integration as a whole, not to a band, and is read from the
// channel settings. The type travels as a code, and the polarity is negated as in
// PolarityControlPointData. Other fields send nothing here; the band fields go through
// DelayIntFilterControlPointData.
void QelCirroxNode::DelayIntTypeControlPointData(int channel, QEL_ALLPASS_FILTER field)
{
    const Reach r = OutputOf(deviceConfiguration, channel);
    if (!r.output)
        return;
    if (field == QEL_ALLPASS_DI_TYPE)
        SendLine(OutputAddress(channel) + QStringLiteral("/delay_integration/type"),
                 QString::number(QelControlPointMap::CodeOf(MapCirroxNodeSetLines().delayIntegrationMap, r.settings->getDelayIntegration())));
    else if (field == QEL_ALLPASS_DI_POLARITY)
        SendLine(OutputAddress(channel) + QStringLiteral("/delay_integration/polarity_reversal"),
                 Bool(!r.settings->getIsDIPolarityNormal()));
}

// Frequency and gain are sent as real numbers, while the slope is a text in the record and is sent
// as its code from shapingSlopeMap. There is no switch per band: this group is bypassed as a whole
// through QEL_BYPASS_YSTREL.
void QelCirroxNode::YstrelFilterControlPointData(int channel, int band, QEL_YSTREL_FILTER field)
{
    const Reach r = OutputOf(deviceConfiguration, channel);
    const QelProcessorShapingSettings *shaping = r.output ? r.output->getShapingSettings() : nullptr;
    if (!shaping || !session)
        return;
    const QString base = BandAddress(channel, "ystrel", band);
    if (field == QEL_YSTREL_FREQUENCY) {
        const std::vector<float> frequency = shaping->getFrequencyList();
        if (InList(frequency, band))
            SendLine(base + QStringLiteral("/frequency"), Real(frequency[static_cast<size_t>(band)]));
    } else if (field == QEL_YSTREL_GAIN) {
        const std::vector<float> gain = shaping->getGainList();
        if (InList(gain, band))
            SendLine(base + QStringLiteral("/gain"), Real(gain[static_cast<size_t>(band)]));
    } else if (field == QEL_YSTREL_SLOPE) {
        const std::vector<QString> slope = shaping->getSlopeList();
        if (InList(slope, band))
            SendLine(base + QStringLiteral("/slope"),
                     QString::number(QelControlPointMap::CodeOf(MapCirroxNodeSetLines().shapingSlopeMap, slope[static_cast<size_t>(band)])));
    }
}

// An output has one such filter, so the address carries no band number and the settings hold
// single values instead of lists: channel 0 gives
// "/processing/output/1/beam_control_allpass/frequency". The session is left for SendLine to
// check.
void QelCirroxNode::VRSKFilterControlPointData(int channel, QEL_ALLPASS_FILTER field)
{
    const Reach r = OutputOf(deviceConfiguration, channel);
    const QelVRSKAllPassSettings *varsk = r.output ? r.output->getVrskAllPassSettings() : nullptr;
    if (!varsk)
        return;
    const QString base = OutputAddress(channel) + QStringLiteral("/beam_control_allpass");
    if (field == QEL_ALLPASS_FREQUENCY)
        SendLine(base + QStringLiteral("/frequency"), Real(varsk->getFrequency()));
    else if (field == QEL_ALLPASS_Q)
        SendLine(base + QStringLiteral("/q"), Real(varsk->getQNode()));
    else if (field == QEL_ALLPASS_ENABLE)
        SendLine(base + QStringLiteral("/band_bypass"), Bool(!varsk->getIsEnabled()));
}

void QelCirroxNode::BeamControlArrayControlPointData(int row, QEL_VRSK_ARRAY field)
{
    // The record must be tested first, since the size is read from it. The row is checked against
    // the list before the item is fetched.
    if (!deviceConfiguration || row < 0 || static_cast<size_t>(row) >= deviceConfiguration->getBeamControlListSize())
        return;
    const QelMidBeamControlItem *item = deviceConfiguration->GetBeamItemAtRow(row);
    if (!item)
        return;
    // Rows shift by one like outputs: row 0 is addressed as "/processing/beam_control_array/1/".
    const QString base = QStringLiteral("/processing/beam_control_array/%1/").arg(row + 1);
    switch (field) {
    case QEL_VRSK_NAME:
        SendLine(base + QStringLiteral("name"), QelControlPointMap::QuotedText(item->getArrayName()));
        break;
    case QEL_VRSK_PRODUCT_TYPE:
        SendLine(base + QStringLiteral("product_type"),
                 QString::number(QelControlPointMap::CodeOf(MapCirroxNodeSetLines().vrskProductTypeMap, item->getProductsType())));
        break;
    case QEL_VRSK_BEAM_ANGLE:
        SendLine(base + QStringLiteral("beam_angle"), Real(item->getBeamAngle()));
        break;
    case QEL_VRSK_CONTROL_TYPE:
        SendLine(base + QStringLiteral("control_type"),
                 QString::number(QelControlPointMap::CodeOf(MapCirroxNodeSetLines().vrskControlTypeMap, item->getControlType())));
        break;
    case QEL_VRSK_ENABLED:
        SendLine(base + QStringLiteral("bypass"), Bool(!item->getIsEnabled()));
        break;
    // This and the next three fields go out as stored, without the shift by one that the row
    // number gets in the address.
    case QEL_VRSK_ELEMENTS_PER_OUTPUT:
        SendLine(base + QStringLiteral("elements_per_output"), QString::number(item->getElementsPerOut()));
        break;
    case QEL_VRSK_STARTING_OUTPUT:
        SendLine(base + QStringLiteral("starting_output_number"), QString::number(item->getStartOnOutput()));
        break;
    case QEL_VRSK_NUMBER_OF_ELEMENTS:
        SendLine(base + QStringLiteral("number_of_elements"), QString::number(item->getNoOfElements()));
        break;
    case QEL_VRSK_STARTING_ELEMENT:
        SendLine(base + QStringLiteral("starting_element"), QString::number(item->getElementLocation()));
        break;
    default:
        break;
    }
}

// Builds no lines itself but calls the methods for single settings, so a full push and a single
// change write a setting in the same form. Each of them looks up its output again and skips what
// the record lacks, so an incomplete record gives a shorter push, not a failed one.
void QelCirroxNode::SendAllControlPoints()
{
    if (!deviceConfiguration)
        return;
    // The session is tested before each output because a failed write can end it in mid-push. The
    // calls left for the current output then send nothing, and the loop stops before the next one.
    for (int channel = 0; channel < MAX_PUSHED_OUTPUTS && session; ++channel) {
        // The first missing output ends the loop: a record with 8 outputs stops at channel 8, and
        // outputs behind a gap would not be reached. The result is also used between the sends
        // below, so the record must stay in place during the whole push.
        const Reach r = OutputOf(deviceConfiguration, channel);
        if (!r.output)
            break;
        BypassFilterControlPointData(channel, QEL_BYPASS_EQUALISATION);
        MuteControlPointData(channel);
        DelayControlPointData(channel);
        GainControlPointData(channel);
        PolarityControlPointData(channel);
        OutputLabelControlPointData(channel);
        DelayUnitControlPointData(channel);

        BypassFilterControlPointData(channel, QEL_BYPASS_PARAMETRIC);
        // Each list is walked by its own size, as their lengths may differ. Without parametric
        // settings the bypass line above has still been sent.
        if (const QelProcessorParametricSettings *parametric = r.output->getParametricSettings()) {
            for (int band = 0; band < parametric->getFrequencyListSize(); ++band)
                ParametricFilterControlPointData(channel, band, QEL_PARAMETRIC_FREQUENCY);
            for (int band = 0; band < parametric->getBandwidthListSize(); ++band)
                ParametricFilterControlPointData(channel, band, QEL_PARAMETRIC_BANDWIDTH);
            for (int band = 0; band < parametric->getGainListSize(); ++band)
                ParametricFilterControlPointData(channel, band, QEL_PARAMETRIC_GAIN);
            for (int band = 0; band < parametric->getEnableListSize(); ++band)
                ParametricFilterControlPointData(channel, band, QEL_PARAMETRIC_ENABLE);
        }

        BypassFilterControlPointData(channel, QEL_BYPASS_ALLPASS);
        // At most 3 bands with 3 fields each, so 9 lines; values the record does not hold are left
        // out.
        for (int band = 0; band < ALL_PASS_BANDS; ++band)
            for (QEL_ALLPASS_FILTER field : {QEL_ALLPASS_FREQUENCY, QEL_ALLPASS_Q, QEL_ALLPASS_ENABLE})
                AllPassFilterControlPointData(channel, band, field);

        BypassFilterControlPointData(channel, QEL_BYPASS_DELAY_INTEGRATION);
        DelayIntTypeControlPointData(channel, QEL_ALLPASS_DI_TYPE);
        DelayIntTypeControlPointData(channel, QEL_ALLPASS_DI_POLARITY);
        // At most 14 bands with 3 fields each, so 42 lines for one output.
        for (int band = 0; band < DELAY_INTEGRATION_BANDS; ++band)
            for (QEL_ALLPASS_FILTER field : {QEL_ALLPASS_FREQUENCY, QEL_ALLPASS_Q, QEL_ALLPASS_ENABLE})
                DelayIntFilterControlPointData(channel, band, field);

        for (QEL_ALLPASS_FILTER field : {QEL_ALLPASS_FREQUENCY, QEL_ALLPASS_Q, QEL_ALLPASS_ENABLE})
            VRSKFilterControlPointData(channel, field);

        BypassFilterControlPointData(channel, QEL_BYPASS_YSTREL);
        // These sizes are unsigned, unlike the parametric ones, hence the size_t counters and the
        // casts to the int that the method takes.
        if (const QelProcessorShapingSettings *shaping = r.output->getShapingSettings()) {
            for (size_t band = 0; band < shaping->getFrequencyListSize(); ++band)
                YstrelFilterControlPointData(channel, static_cast<int>(band), QEL_YSTREL_FREQUENCY);
            for (size_t band = 0; band < shaping->getGainListSize(); ++band)
                YstrelFilterControlPointData(channel, static_cast<int>(band), QEL_YSTREL_GAIN);
            for (size_t band = 0; band < shaping->getSlopeListSize(); ++band)
                YstrelFilterControlPointData(channel, static_cast<int>(band), QEL_YSTREL_SLOPE);
        }

        BypassFilterControlPointData(channel, QEL_BYPASS_HIGHPASS);
        HighPassFilterControlPointData(channel, QStringLiteral("type"));
        HighPassFilterControlPointData(channel, QStringLiteral("frequency"));
        BypassFilterControlPointData(channel, QEL_BYPASS_LOWPASS);
        LowPassFilterControlPointData(channel, QStringLiteral("type"));
        LowPassFilterControlPointData(channel, QStringLiteral("frequency"));
        BypassFilterControlPointData(channel, QEL_BYPASS_ATMOSPHERIC);
        // A gain text that is not a whole percentage drops only this line; the distance is still
        // sent.
        AtmosFilterControlPointData(channel, QStringLiteral("gain"));
        AtmosFilterControlPointData(channel, QStringLiteral("distance"));
    }
    // The beam rows belong to the record, not to an output, so they are sent even if the loop
    // above ended early at a missing output. If it ended because the session was lost, no row is
    // sent.
    const size_t rows = deviceConfiguration->getBeamControlListSize();
    for (size_t row = 0; row < rows && session; ++row) {
        // Nine lines for a complete row, with its bypass last, whereas the filter groups of an
        // output send their bypass first.
        for (QEL_VRSK_ARRAY field : {QEL_VRSK_NAME, QEL_VRSK_PRODUCT_TYPE, QEL_VRSK_BEAM_ANGLE, QEL_VRSK_STARTING_OUTPUT,
                                     QEL_VRSK_ELEMENTS_PER_OUTPUT, QEL_VRSK_NUMBER_OF_ELEMENTS,
                                     QEL_VRSK_STARTING_ELEMENT, QEL_VRSK_CONTROL_TYPE, QEL_VRSK_ENABLED})
            BeamControlArrayControlPointData(static_cast<int>(row), field);
    }
}
