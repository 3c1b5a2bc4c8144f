/*
 * Routes each report line to the change it names and writes it into the attached configuration
 * record. ParseControlPoint sends beam-control lines to their row; for other lines it looks up a
 * kind for the parameter and one for the group, then runs stage B on the first and stage C on the
 * second, so one line can pass through both. Values are read before a setter is called, so a
 * refused text leaves the record as it was. A stage that returns true leads to LoadView, whose
 * signal therefore goes out after the write.
 */
#include "Network/QelControlPointParser.h"

#include "Application/QelLogWriter.h"
#include "Application/QelMathUtils.h"
#include "Network/QelControlPointMap.h"
#include "Processor/QelAllPassSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelMidBeamControlItem.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelProcessorParametricSettings.h"
#include "Processor/QelProcessorShapingSettings.h"
#include "Processor/QelProcessorValueCheck.h"
#include "Processor/QelVRSKAllPassSettings.h"
#include "Project/QelXMLSection.h"

#include <cmath>

namespace {

// The unit UpdateDelay converts from. Both conversion chains compare with this same string, so its
// spelling has to match the unit name stored in the record exactly.
const QString SAMPLES_96K = QStringLiteral("samples (96kHz)");

// Returns false so that a caller can log and refuse in a single return statement. The reason often
// quotes received text, which is why it goes through Printable before it reaches the log.
bool Refuse(const QString &why)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG,
                                        QStringLiteral("Processor report ignored: ") + QelXMLSection::Printable(why));
    return false;
}

// Only the exact lower-case word counts as true; "1", "TRUE" and an empty text are false. For a
// bypass this means that anything but "true" enables the item.
bool Truth(const QString &value)
{
    return value == QLatin1String("true");
}

// A report's numbers: what is no finite number of the records' precision is
// refused rather than read as 0, by the rule the project file's reader keeps.
bool ReadFloat(const QString &text, float *out)
{
    if (!QelProcessorValueCheck::Real(text, out))
        return Refuse(QStringLiteral("no number: ") + text);
    return true;
}

// Takes decimal whole numbers within the range of int: "12" passes, while "12.5", an empty text
// and an overflowing number are refused. On refusal *out keeps its earlier value.
bool ReadInt(const QString &text, int *out)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        return Refuse(QStringLiteral("no whole number: ") + text);
    *out = value;
    return true;
}

// Turns a numeric code into the name the record stores, in two steps that can each refuse: the
// text must be a whole number, then the table must have a row for it. The argument what only
// completes the log message.
bool ReadName(const QMap<QString, int> &table, const QString &text, const char *what, QString *out)
{
    int code = 0;
    if (!ReadInt(text, &code))
        return false;
    if (!QelControlPointMap::FindName(table, code, out))
        return Refuse(QStringLiteral("no %1 has the code %2").arg(QLatin1String(what)).arg(code));
    return true;
}

// Band n of a banded group; its list position is the caller's (n or n - 1).
// A band beyond any processor's (or no number) is band 0, which no group
// has: its list position n - 1 can then never overflow.
int BandNumber(const QString &band)
{
    bool ok = false;
    const int n = band.toInt(&ok);
    // The upper limit is included, so MAX_COUNT itself is still a band. "3" gives 3 and a caller's
    // position 2; "-1" and "x" both give 0 and a position of -1.
    return ok && n >= 0 && n <= QelProcessorValueCheck::MAX_COUNT ? n : 0;
}

// Known tells a real result of 0 ms from the 0 returned for a unit outside the list. The unit
// names are compared exactly, so a new unit has to be added here and in FromMilliseconds with the
// same spelling.
float ToMilliseconds(float value, const QString &unit, bool *known)
{
    *known = true;
    if (unit == QLatin1String("milliseconds"))
        return value;
    if (unit == QLatin1String("feet"))
        return QelMathUtils::ConvertFeetToMilliseconds(value);
    if (unit == QLatin1String("meters"))
        return QelMathUtils::ConvertMetersToMilliSeconds(value);
    if (unit == QLatin1String("frames (24fps)"))
        return QelMathUtils::Convert24FpsToMilliseconds(value);
    if (unit == QLatin1String("frames (25fps)"))
        return QelMathUtils::Convert25FpsToMilliseconds(value);
    if (unit == QLatin1String("frames (30fps)"))
        return QelMathUtils::Convert30FpsToMilliseconds(value);
    if (unit == QLatin1String("samples (48kHz)"))
        return QelMathUtils::Convert48SamplesToMilliseconds(value);
    if (unit == SAMPLES_96K)
        return QelMathUtils::ConvertSamplesToMilliseconds(value);
    *known = false;
    return 0.0f;
}

// The reverse of ToMilliseconds, with the same list of units. It has no known flag: an unlisted
// unit simply gives 0.
float FromMilliseconds(float ms, const QString &unit)
{
    if (unit == QLatin1String("milliseconds"))
        return ms;
    if (unit == QLatin1String("feet"))
        return QelMathUtils::ConvertMillisecondsToFeet(ms);
    if (unit == QLatin1String("meters"))
        return QelMathUtils::ConvertMillisecondsToMeters(ms);
    if (unit == QLatin1String("frames (24fps)"))
        return QelMathUtils::ConvertMillisecondsTo24Fps(ms);
    if (unit == QLatin1String("frames (25fps)"))
        return QelMathUtils::ConvertMillisecondsTo25Fps(ms);
    if (unit == QLatin1String("frames (30fps)"))
        return QelMathUtils::ConvertMillisecondsTo30Fps(ms);
    if (unit == QLatin1String("samples (48kHz)"))
        return QelMathUtils::ConvertMillisecondsTo48Samples(ms);
    if (unit == SAMPLES_96K)
        return QelMathUtils::ConvertMillisecondsToSamples(ms);
    return 0.0f;
}

// Gives the shared code tables as a reference. The pointer is not tested, so the map has to exist
// before a report is parsed.
QelControlPointMap &Map()
{
    return *QelControlPointMap::GetControlPointMap();
}

} // namespace

QelControlPointParser::QelControlPointParser(QObject *parent) : QObject(parent) {}

// Only the pointer is kept, and nothing here deletes the record or notices its end. It has to
// outlive its use here or be replaced by another record before the next report.
void QelControlPointParser::SetCirroxDeviceConfigurationSettings(QelDeviceConfigurationSettings *settings)
{
    if (settings)
        record = settings;
}

// Gives null both without a record and without output processing, so the handlers need just one
// test. The channel number is passed on as it came; its range is left to GetChannelAt.
QelOutputChannel *QelControlPointParser::Output(int chNum) const
{
    if (!record || !record->getOutputProcessing())
        return nullptr;
    return record->getOutputProcessing()->GetChannelAt(chNum);
}

QelChannelSettingsItem *QelControlPointParser::Settings(int chNum) const
{
    QelOutputChannel *output = Output(chNum);
    return output ? output->getChannelSettings() : nullptr;
}

// Works in a fixed order: beam-control rows, lookup of the two kinds, check of the output, stage
// B, stage C. A gain line of the group "eq" shows why both stages run: stage B accepts it without
// a write, and stage C then sets the gain of the band. Each stage that returns true makes its own
// announcement with its own kind, so such a line can be announced twice.
void QelControlPointParser::ParseControlPoint(int chNum, QString dataName, QString value, QString identifier,
                                              QString opFilters, QString section)
{
    if (!record)
        return;
    // Handled before the output check because these lines address a row of the record through
    // opFilters. The channel number plays no part in the write and is only passed on to the
    // signal.
    if (section == QLatin1String("beam_control_array")) {
        if (UpdateVarskControlArray(dataName, value, opFilters, Truth(value)))
            LoadView(chNum, dataName, opFilters, identifier, QEL_PATHEX_BEAM_CONTROL_ARRAY);
        return;
    }
    // The parameter and the group are looked up in the same table. The stages then differ only in
    // which of the two codes they use.
    const int parameterKind = QelControlPointMap::CodeOf(Map().pathexNameMap, dataName);
    const int groupKind = QelControlPointMap::CodeOf(Map().pathexNameMap, identifier);
    // Both tests are ranges over the enum, so the order of its values matters. A kind added inside
    // a range also needs a case in ApplyStageB or ApplyStageC, or it ends in their default and is
    // dropped without a log entry.
    const bool stageB = parameterKind >= QEL_PATHEX_MUTE && parameterKind <= QEL_PATHEX_BYPASS;
    const bool stageC = groupKind >= QEL_PATHEX_HIGHPASS && groupKind <= QEL_PATHEX_BEAM_CONTROL_ALLPASS;
    // A line that neither stage handles is left here, before the output is looked up, so it causes
    // no log entry about a missing output.
    if (!stageB && !stageC)
        return;
    // The record's accessors give no output for such an index: nothing is applied.
    if (!Settings(chNum)) {
        Refuse(QStringLiteral("the processor has no output %1").arg(chNum + 1));
        return;
    }
    if (stageB && ApplyStageB(parameterKind, chNum, dataName, value, identifier, opFilters))
        LoadView(chNum, dataName, opFilters, identifier, static_cast<QEL_PATHEX_SUBS_DATA>(parameterKind));
    if (stageC && ApplyStageC(groupKind, chNum, dataName, value, opFilters))
        LoadView(chNum, dataName, opFilters, identifier, static_cast<QEL_PATHEX_SUBS_DATA>(groupKind));
}

// Handles the parameters that belong to the output as a whole. The value is parsed in the case
// that needs a number, and && keeps the update from running on a value that was refused.
bool QelControlPointParser::ApplyStageB(int kind, int chNum, const QString &dataName, const QString &value,
                                        const QString &identifier, const QString &opFilters)
{
    Q_UNUSED(dataName)
    const bool truth = Truth(value);
    float number = 0.0f;
    int code = 0;
    switch (kind) {
    case QEL_PATHEX_MUTE:
        return UpdateMute(chNum, truth);
    case QEL_PATHEX_GAIN: {
        // Band gains belong to their group (stage C).
        if (identifier == QLatin1String("eq") || identifier == QLatin1String("ystrel")
            || identifier == QLatin1String("atmospheric"))
            return true;
        return ReadFloat(value, &number) && UpdateGain(chNum, identifier, number);
    }
    case QEL_PATHEX_DELAY:
        return ReadFloat(value, &number) && UpdateDelay(chNum, number);
    case QEL_PATHEX_POLARITY:
        return UpdatePolarity(chNum, truth, opFilters);
    case QEL_PATHEX_EQUALIZATION_BYPASS:
        return UpdateEq(chNum, truth);
    case QEL_PATHEX_NAME:
        return UpdateLabel(chNum, value);
    case QEL_PATHEX_DELAY_TYPE:
        return ReadInt(value, &code) && UpdateDelayType(chNum, code);
    case QEL_PATHEX_BYPASS:
        return UpdateBypass(chNum, value, identifier);
    default:
        return false;
    }
}

// Handles the parameters of a filter or delay group; kind comes from the group and dataName
// selects the field inside it. The high-pass, low-pass, atmospheric and beam-control all-pass
// groups take no band, so opFilters is not passed to them.
bool QelControlPointParser::ApplyStageC(int kind, int chNum, const QString &dataName, const QString &value,
                                        const QString &opFilters)
{
    switch (kind) {
    case QEL_PATHEX_HIGHPASS:
        return UpdateHighPass(chNum, dataName, value);
    case QEL_PATHEX_LOWPASS:
        return UpdateLowPass(chNum, dataName, value);
    case QEL_PATHEX_ATMOSPHERIC:
        return UpdateAtmos(chNum, dataName, value);
    case QEL_PATHEX_DELAY_INTEGRATION:
        return UpdateDelayIntTab(chNum, dataName, value, opFilters);
    case QEL_PATHEX_EQ:
        return UpdateParmTab(chNum, dataName, value, opFilters);
    case QEL_PATHEX_YSTREL:
        return UpdateYstrelTab(chNum, dataName, value, opFilters);
    case QEL_PATHEX_ALLPASS:
        return UpdateAllPassTab(chNum, dataName, value, opFilters);
    case QEL_PATHEX_BEAM_CONTROL_ALLPASS:
        return UpdateLowMidTab(chNum, dataName, value);
    default:
        return false;
    }
}

bool QelControlPointParser::UpdateMute(int chNum, bool muted)
{
    QelChannelSettingsItem *settings = Settings(chNum);
    if (!settings)
        return false;
    settings->setIsMuted(muted);
    return true;
}

// Repeats the group test of ApplyStageB because this method is public and can be called directly.
// A band's gain must not overwrite the gain of the whole output; for those groups it reports true
// and writes nothing.
bool QelControlPointParser::UpdateGain(int chNum, QString group, float gain)
{
    QelChannelSettingsItem *settings = Settings(chNum);
    if (!settings)
        return false;
    if (group != QLatin1String("eq") && group != QLatin1String("ystrel") && group != QLatin1String("atmospheric"))
        settings->setGain(gain);
    return true;
}

// The processors count delays in samples at 96 kHz.
bool QelControlPointParser::UpdateDelay(int chNum, float samples)
{
    QelChannelSettingsItem *settings = Settings(chNum);
    if (!settings)
        return false;
    // The record keeps the delay in its own display unit, so the samples are converted first. With
    // the unit "milliseconds", 960 samples at 96 kHz become 10.
    settings->setDelay(DelayConvertion(samples, settings->getdelayTimeUnit(), SAMPLES_96K));
    return true;
}

// The report says whether the polarity is reversed and the record whether it is normal, hence the
// negation. ApplyStageB passes opFilters as the band.
bool QelControlPointParser::UpdatePolarity(int chNum, bool reversed, QString band)
{
    QelChannelSettingsItem *settings = Settings(chNum);
    if (!settings)
        return false;
    // The delay-integration polarity is stage C's.
    if (band != QLatin1String("delay_integration"))
        settings->setIsPolarityNormal(!reversed);
    return true;
}

// Switches the equalisation of the output as a whole. The separate switches for the parametric,
// all-pass and ystrel groups are set in UpdateBypass.
bool QelControlPointParser::UpdateEq(int chNum, bool bypassed)
{
    QelOutputChannel *output = Output(chNum);
    if (!output)
        return false;
    output->setIsEqualisationEnabled(!bypassed);
    return true;
}

// Received texts are kept free of control characters as sent ones are: the
// record ends up in project files and widgets.
bool QelControlPointParser::UpdateLabel(int chNum, QString label)
{
    QelChannelSettingsItem *settings = Settings(chNum);
    if (!settings)
        return false;
    settings->setLabel(QelControlPointMap::PlainText(label));
    return true;
}

// The delay keeps its time while its unit changes.
bool QelControlPointParser::UpdateDelayType(int chNum, int code)
{
    QelChannelSettingsItem *settings = Settings(chNum);
    if (!settings)
        return false;
    QString newUnit;
    if (!QelControlPointMap::FindName(Map().delayTypeMap, code, &newUnit))
        return Refuse(QStringLiteral("no delay unit has the code %1").arg(code));
    // The old unit has to be read before the new one is set, or both ends of the conversion would
    // be the same and the number would stay while its meaning changed. A delay of 10 in
    // "milliseconds" becomes 960 in "samples (96kHz)". If either unit is outside the conversion
    // lists, the delay becomes 0.
    const QString oldUnit = settings->getdelayTimeUnit();
    settings->setdelayTimeUnit(newUnit);
    settings->setDelay(DelayConvertion(settings->getDelay(), newUnit, oldUnit));
    return true;
}

// Sets the switch of a whole group; single bands have their own "band_bypass" in stage C. Other
// groups, such as the high-pass filter, fall through to true here and have their bypass written by
// stage C.
bool QelControlPointParser::UpdateBypass(int chNum, QString value, QString group)
{
    QelOutputChannel *output = Output(chNum);
    if (!output)
        return false;
    const bool enabled = !Truth(value);
    if (group == QLatin1String("eq"))
        output->setIsParametericEnabled(enabled);
    else if (group == QLatin1String("allpass"))
        output->setIsAllPassEnabled(enabled);
    else if (group == QLatin1String("ystrel"))
        output->setIsYstrelEnabled(enabled);
    return true;
}

bool QelControlPointParser::UpdateHighPass(int chNum, QString parameter, QString value)
{
    return UpdatePassFilter(chNum, parameter, value, true);
}

bool QelControlPointParser::UpdateLowPass(int chNum, QString parameter, QString value)
{
    return UpdatePassFilter(chNum, parameter, value, false);
}

// Shared by both filters, with highPass choosing the setters and the type table. A parameter it
// does not know changes nothing but still returns true, so the line is announced.
bool QelControlPointParser::UpdatePassFilter(int chNum, const QString &parameter, const QString &value, bool highPass)
{
    QelChannelSettingsItem *settings = Settings(chNum);
    if (!settings)
        return false;
    float number = 0.0f;
    QString name;
    if (parameter == QLatin1String("frequency")) {
        if (!ReadFloat(value, &number))
            return false;
        highPass ? settings->setHighPassFrequency(number) : settings->setLowPassFrequency(number);
    } else if (parameter == QLatin1String("type")) {
        // Each filter has its own table of types, so the same code may stand for different names.
        // The name is looked up before the setter runs, and an unknown code keeps the current
        // type.
        if (!ReadName(highPass ? Map().highPassFilterMap : Map().lowPassFilterMap, value,
                      highPass ? "high-pass type" : "low-pass type", &name))
            return false;
        highPass ? settings->setHighPassMethod(name) : settings->setLowPassMethod(name);
    } else if (parameter == QLatin1String("bypass")) {
        highPass ? settings->setIsHighPassEnabled(!Truth(value)) : settings->setIsLowPassEnabled(!Truth(value));
    }
    return true;
}

bool QelControlPointParser::UpdateAtmos(int chNum, QString parameter, QString value)
{
    QelChannelSettingsItem *settings = Settings(chNum);
    if (!settings)
        return false;
    float number = 0.0f;
    int percent = 0;
    if (parameter == QLatin1String("distance")) {
        if (!ReadFloat(value, &number))
            return false;
        settings->setAtmosCorrectionDistance1(number);
    } else if (parameter == QLatin1String("gain")) {
        // The record holds this factor as text with a percent sign: "50" is stored as "50%".
        // Reading it as a whole number first refuses "50.5" and normalises the text, so that "050"
        // is also stored as "50%".
        if (!ReadInt(value, &percent))
            return false;
        settings->setAtmosGainFactor(QString::number(percent) + QLatin1Char('%'));
    } else if (parameter == QLatin1String("bypass")) {
        settings->setAtmosCorrectionDistanceEnabled(!Truth(value));
    }
    return true;
}

// Enable flags of the all-pass kinds sit at band n (entry 0 switches all
// bands), frequency and Q at n - 1.
bool QelControlPointParser::UpdateDelayIntTab(int chNum, QString parameter, QString value, QString band)
{
    QelOutputChannel *output = Output(chNum);
    if (!output)
        return false;
    // The fields of this group are spread over three objects: the band values are in the all-pass
    // settings, the group switch is on the output, and the polarity and preset are in the channel
    // settings.
    QelChannelSettingsItem *settings = output->getChannelSettings();
    QelAllPassSettings *allPass = output->getDelayIntSettings();
    const int n = BandNumber(band);
    float number = 0.0f;
    QString name;
    if (parameter == QLatin1String("band_bypass")) {
        if (allPass)
            allPass->setisEnabledAt(n, !Truth(value));
    } else if (parameter == QLatin1String("frequency")) {
        if (!ReadFloat(value, &number))
            return false;
        if (allPass)
            allPass->setFrequencyAt(n - 1, number);
    } else if (parameter == QLatin1String("q")) {
        // The number is read before allPass is tested, so a bad value is refused and logged even
        // when the output has no such settings.
        if (!ReadFloat(value, &number))
            return false;
        if (allPass)
            allPass->setQNodeAt(n - 1, number);
    } else if (parameter == QLatin1String("bypass")) {
        output->setIsDelayIntAPFEnabled(!Truth(value));
    } else if (parameter == QLatin1String("polarity_reversal")) {
        // This is a flag of its own, separate from the output polarity that UpdatePolarity writes.
        settings->setIsDIPolarityNormal(!Truth(value));
    } else if (parameter == QLatin1String("type")) {
        if (!ReadName(Map().delayIntegrationMap, value, "delay-integration preset", &name))
            return false;
        settings->setDelayIntegration(name);
    }
    return true;
}

bool QelControlPointParser::UpdateParmTab(int chNum, QString parameter, QString value, QString band)
{
    QelOutputChannel *output = Output(chNum);
    if (!output)
        return false;
    QelProcessorParametricSettings *parametric = output->getParametricSettings();
    // Unlike in the all-pass groups, the enable flags here use the same position as the values.
    // Band "2" is position 1 for all four fields.
    const int position = BandNumber(band) - 1;
    float number = 0.0f;
    // Handled before the number is read, because its value is a truth word that ReadFloat would
    // refuse.
    if (parameter == QLatin1String("band_bypass")) {
        if (parametric)
            parametric->setEnableAt(position, !Truth(value));
        return true;
    }
    const bool frequency = parameter == QLatin1String("frequency");
    const bool bandwidth = parameter == QLatin1String("bandwidth");
    const bool gain = parameter == QLatin1String("gain");
    // Leaves before the value is parsed. The group's own "bypass" line also comes through here
    // after stage B has applied it, and its "true" must not be logged as a bad number.
    if (!frequency && !bandwidth && !gain)
        return true;
    if (!ReadFloat(value, &number))
        return false;
    if (!parametric)
        return true;
    if (frequency)
        parametric->setFrequencyAt(position, number);
    else if (bandwidth)
        parametric->setBandWidthAt(position, number);
    else
        parametric->setGainAt(position, number);
    return true;
}

// Gain and frequency arrive as numbers, the slope as a code that is stored by name. Band "1" is
// position 0 for all three. The group's "bypass" matches no branch here, since UpdateBypass
// handles it in stage B.
bool QelControlPointParser::UpdateYstrelTab(int chNum, QString parameter, QString value, QString band)
{
    QelOutputChannel *output = Output(chNum);
    if (!output)
        return false;
    QelProcessorShapingSettings *shaping = output->getShapingSettings();
    const int position = BandNumber(band) - 1;
    float number = 0.0f;
    QString name;
    if (parameter == QLatin1String("gain") || parameter == QLatin1String("frequency")) {
        if (!ReadFloat(value, &number))
            return false;
        if (shaping && parameter == QLatin1String("gain"))
            shaping->setGainAt(position, number);
        else if (shaping)
            shaping->setFrequencyAt(position, number);
    } else if (parameter == QLatin1String("slope")) {
        if (!ReadName(Map().shapingSlopeMap, value, "shaping slope", &name))
            return false;
        if (shaping)
            shaping->setSlopeAt(position, name);
    }
    return true;
}

// Uses the same band layout as UpdateDelayIntTab: flags at n, values at n - 1, so for band "2" the
// flag is at 2 and the frequency at 1. The switch for the whole group is not set here but in
// UpdateBypass.
bool QelControlPointParser::UpdateAllPassTab(int chNum, QString parameter, QString value, QString band)
{
    QelOutputChannel *output = Output(chNum);
    if (!output)
        return false;
    QelAllPassSettings *allPass = output->getAllPassSettings();
    const int n = BandNumber(band);
    float number = 0.0f;
    if (parameter == QLatin1String("band_bypass")) {
        if (allPass)
            allPass->setisEnabledAt(n, !Truth(value));
    } else if (parameter == QLatin1String("frequency") || parameter == QLatin1String("q")) {
        if (!ReadFloat(value, &number))
            return false;
        if (allPass && parameter == QLatin1String("frequency"))
            allPass->setFrequencyAt(n - 1, number);
        else if (allPass)
            allPass->setQNodeAt(n - 1, number);
    }
    return true;
}

// This group is a single filter without a list of bands, so no band is taken and "band_bypass"
// switches the filter itself. An output without these settings still has its numbers checked and
// then returns true.
bool QelControlPointParser::UpdateLowMidTab(int chNum, QString parameter, QString value)
{
    QelOutputChannel *output = Output(chNum);
    if (!output)
        return false;
    QelVRSKAllPassSettings *varsk = output->getVrskAllPassSettings();
    float number = 0.0f;
    if (parameter == QLatin1String("band_bypass")) {
        if (varsk)
            varsk->setIsEnabled(!Truth(value));
    } else if (parameter == QLatin1String("frequency") || parameter == QLatin1String("q")) {
        if (!ReadFloat(value, &number))
            return false;
        if (varsk && parameter == QLatin1String("frequency"))
            varsk->setFrequency(number);
        else if (varsk)
            varsk->setQNode(number);
    }
    return true;
}

// The argument truth has to be the truth of value: ParseControlPoint passes Truth(value), and only
// the "bypass" branch uses it. A direct caller must keep the two in step.
bool QelControlPointParser::UpdateVarskControlArray(QString parameter, QString value, QString row, bool truth)
{
    if (!record)
        return false;
    bool ok = false;
    // The row is checked before it is made an index: one taken from -2^31
    // would overflow.
    const int rowNumber = row.toInt(&ok);
    // Rows are counted from 1 in the report. With four rows in the list, "1" to "4" pass and
    // become indexes 0 to 3, while "0", "5" and "x" are refused. The test for less than 1 comes
    // before the cast because a negative number would turn into a huge unsigned one.
    if (!ok || rowNumber < 1 || static_cast<size_t>(rowNumber) > record->getBeamControlListSize())
        return Refuse(QStringLiteral("the processor has no beam-control row ") + row);
    const int index = rowNumber - 1;
    QelMidBeamControlItem *item = record->GetBeamItemAtRow(index);
    if (!item)
        return Refuse(QStringLiteral("the processor has no beam-control row ") + row);
    int number = 0;
    float angle = 0.0f;
    QString name;
    // The name is stored through PlainText, as UpdateLabel does with output labels, so control
    // characters do not reach the record.
    if (parameter == QLatin1String("name")) {
        item->setArrayName(QelControlPointMap::PlainText(value));
    } else if (parameter == QLatin1String("bypass")) {
        item->setIsEnabled(!truth);
    } else if (parameter == QLatin1String("control_type")) {
        if (!ReadName(Map().vrskControlTypeMap, value, "control type", &name))
            return false;
        item->setControlType(name);
    } else if (parameter == QLatin1String("product_type")) {
        if (!ReadName(Map().vrskProductTypeMap, value, "product type", &name))
            return false;
        item->setProductsType(name);
    } else if (parameter == QLatin1String("beam_angle")) {
        if (!ReadFloat(value, &angle))
            return false;
        item->setBeamAngle(angle);
    } else if (parameter == QLatin1String("elements_per_output") || parameter == QLatin1String("starting_output_number")
               || parameter == QLatin1String("number_of_elements")
               || parameter == QLatin1String("starting_element")) {
        // The four whole-number fields share one parse, and the inner chain picks the setter. The
        // setter names differ from the report's words: "starting_output_number" goes to
        // setStartOnInput and "starting_element" to setElementLocation.
        if (!ReadInt(value, &number))
            return false;
        if (parameter == QLatin1String("elements_per_output"))
            item->setElementsPerOut(number);
        else if (parameter == QLatin1String("starting_output_number"))
            item->setStartOnInput(number);
        else if (parameter == QLatin1String("number_of_elements"))
            item->setNoOfElements(number);
        else
            item->setElementLocation(number);
    }
    return true;
}

// The target unit comes before the source unit, and both are plain strings, so swapped arguments
// would compile and convert the wrong way.
float QelControlPointParser::DelayConvertion(float value, QString toUnit, QString fromUnit)
{
    bool known = false;
    const float ms = ToMilliseconds(value, fromUnit, &known);
    return FromMilliseconds(known ? ms : 0.0f, toUnit);
}

// Announces a change but does not make one. Slots connected directly run before emit returns and
// may read the record at once, so callers have to write first. The device name is taken from the
// record at this moment.
void QelControlPointParser::LoadView(int chNum, QString dataName, QString opFilters, QString identifier,
                                     QEL_PATHEX_SUBS_DATA kind)
{
    if (!record)
        return;
    emit UpdateProcessorSettingsUI(chNum, dataName, opFilters, record->getDeviceName(), identifier, kind);
}
