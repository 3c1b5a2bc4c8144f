// Test helper: reads one field of a processor configuration record by a short
// key ("gain@2": the gain of output index 2; "eqFreq@1:3": parametric band
// position 3 of output index 1; "bAngle@1": beam-control row index 1) as text,
// so that tables can name what a report should change.
#pragma once

#include "Processor/QelAllPassSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelMidBeamControlItem.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelProcessorParametricSettings.h"
#include "Processor/QelProcessorShapingSettings.h"
#include "Processor/QelVRSKAllPassSettings.h"

#include <QString>

namespace ReportProbe {

// Overloads let Read and At format a value by its type alone. An int fits bool and float equally
// well and would be ambiguous, which is why integer fields go through QString::number.
inline QString Text(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

inline QString Text(float f)
{
    // Eight significant digits hide the noise of widening a float to double: 0.1f becomes
    // 0.10000000149 as a double but prints as 0.1. Whole values print without a decimal part, 1000
    // as "1000", while 100000000 turns to exponent form, "1e+08".
    return QString::number(static_cast<double>(f), 'g', 8);
}

// Formats one element of a list of bools or floats. A position outside the list gives a marker
// text, so a table row fails with a readable difference instead of reading out of bounds.
template <typename List> QString At(const List &list, int i)
{
    // The negative test must come first: cast to size_t, -1 would become a huge number.
    if (i < 0 || static_cast<size_t>(i) >= static_cast<size_t>(list.size()))
        return QStringLiteral("<none>");
    return Text(list[static_cast<size_t>(i)]);
}

// Splits the key into name, index and position, then returns the matching field as text. For
// "eqFreq@1:3" the name is eqFreq, index 1 and position 3, so the result is element 3 of the
// frequency list of output 1. Names are case-sensitive.
inline QString Read(const QelDeviceConfigurationSettings *record, const QString &key)
{
    const QString name = key.section('@', 0, 0);
    const QString where = key.section('@', 1);
    // A missing or non-numeric part converts to 0, so "gain" reads the same field as "gain@0", and
    // "eqFreq@1" the same as "eqFreq@1:0".
    const int index = where.section(':', 0, 0).toInt();
    const int position = where.section(':', 1).toInt();
    // The first letter alone selects the beam-control rows, so an output field whose name began
    // with b would never be reached below. An unmatched b name ends in the marker here and does
    // not go on to the outputs.
    if (name.startsWith('b')) {
        const QelMidBeamControlItem *row = record->GetBeamItemAtRow(index);
        if (name == "bName") return row->getArrayName();
        if (name == "bEnabled") return Text(row->getIsEnabled());
        if (name == "bControl") return row->getControlType();
        if (name == "bPerOutput") return QString::number(row->getElementsPerOut());
        if (name == "bStart") return QString::number(row->getStartOnOutput());
        if (name == "bCount") return QString::number(row->getNoOfElements());
        if (name == "bProduct") return row->getProductsType();
        if (name == "bLocation") return QString::number(row->getElementLocation());
        if (name == "bAngle") return Text(row->getBeamAngle());
        return QStringLiteral("<unknown probe>");
    }
    // Output fields come from two objects: the channel o holds stage switches and the band lists,
    // its settings s hold the single values. Both are fetched before the name is known, so even an
    // unknown name needs a valid output index.
    const QelOutputChannel *o = record->getOutputProcessing()->GetChannelAt(index);
    const QelChannelSettingsItem *s = o->getChannelSettings();
    if (name == "mute") return Text(s->getIsMuted());
    if (name == "gain") return Text(s->getGain());
    if (name == "delay") return Text(s->getDelay());
    if (name == "unit") return s->getdelayTimeUnit();
    // "true" means normal polarity, so a report that inverts the output should change this to
    // "false".
    if (name == "polarityNormal") return Text(s->getIsPolarityNormal());
    if (name == "equalisation") return Text(o->getIsEqualisationEnabled());
    if (name == "label") return s->getLabel();
    if (name == "parametric") return Text(o->getIsParametericEnabled());
    if (name == "allPass") return Text(o->getIsAllPassEnabled());
    if (name == "ystrel") return Text(o->getIsYstrelEnabled());
    if (name == "hpFreq") return Text(s->getHighPassFrequency());
    if (name == "hpType") return s->getHighPassMethod();
    if (name == "hpOn") return Text(s->getIsHighPassEnabled());
    if (name == "lpFreq") return Text(s->getLowPassFrequency());
    if (name == "lpType") return s->getLowPassMethod();
    if (name == "lpOn") return Text(s->getIsLowPassEnabled());
    if (name == "atmosDistance") return Text(s->getAtmosCorrectionDistance1());
    if (name == "atmosGain") return s->getAtmosGainFactor();
    if (name == "atmosOn") return Text(s->getAtmosCorrectionDistanceEnabled());
    if (name == "diOn") return Text(o->getIsDelayIntAPFEnabled());
    if (name == "diPolarityNormal") return Text(s->getIsDIPolarityNormal());
    if (name == "diType") return s->getDelayIntegration();
    // The diEnable, diFreq and diQ fields are lists read by position, whereas diOn above is one
    // switch for the whole stage.
    if (name == "diEnable") return At(o->getDelayIntSettings()->getIsEnabled(), position);
    if (name == "diFreq") return At(o->getDelayIntSettings()->getFrequency(), position);
    if (name == "diQ") return At(o->getDelayIntSettings()->getQNode(), position);
    if (name == "apEnable") return At(o->getAllPassSettings()->getIsEnabled(), position);
    if (name == "apFreq") return At(o->getAllPassSettings()->getFrequency(), position);
    if (name == "apQ") return At(o->getAllPassSettings()->getQNode(), position);
    if (name == "eqEnable") return At(o->getParametricSettings()->getEnableList(), position);
    if (name == "eqFreq") return At(o->getParametricSettings()->getFrequencyList(), position);
    if (name == "eqBandwidth") return At(o->getParametricSettings()->getBandwidthList(), position);
    if (name == "eqGain") return At(o->getParametricSettings()->getGainList(), position);
    if (name == "ysGain") return At(o->getShapingSettings()->getGainList(), position);
    if (name == "ysFreq") return At(o->getShapingSettings()->getFrequencyList(), position);
    // Slopes are strings, for which Text has no overload, so At cannot be used and its range check
    // and marker are repeated here.
    if (name == "ysSlope") {
        const std::vector<QString> slopes = o->getShapingSettings()->getSlopeList();
        return position >= 0 && static_cast<size_t>(position) < slopes.size() ? slopes[static_cast<size_t>(position)]
                                                                             : QStringLiteral("<none>");
    }
    // These settings hold one value each, so any position in the key is ignored.
    if (name == "varskOn") return Text(o->getVrskAllPassSettings()->getIsEnabled());
    if (name == "varskFreq") return Text(o->getVrskAllPassSettings()->getFrequency());
    if (name == "varskQ") return Text(o->getVrskAllPassSettings()->getQNode());
    // A misspelt name gives this text rather than an empty string, so it cannot pass for an empty
    // label.
    return QStringLiteral("<unknown probe>");
}

} // namespace ReportProbe
