// Test helper: a processor configuration written out as "path=value" lines,
// one per field of every record it holds (not its responses, snapshots,
// counters or Varsk distribution, which tests check on their own). Two
// configurations are equal when their dumps are; where they differ, the
// differing lines name the fields.
#pragma once

#include "Processor/QelAllPassSettings.h"
#include "Processor/QelBeamControlSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelMidBeamControlItem.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelProcessorArrayItem.h"
#include "Processor/QelProcessorParametricSettings.h"
#include "Processor/QelProcessorShapingSettings.h"
#include "Processor/QelVRSKAllPassSettings.h"

#include <QSet>
#include <QStringList>

namespace ProcessorConfigDump {

inline QString Num(double v) { return QString::number(v, 'g', 9); }

template <typename List>
QString Join(const List &list)
{
    QStringList parts;
    for (const auto &v : list)
        parts.append(Num(v));
    return parts.join(',');
}

inline QString Flags(const QVector<bool> &list)
{
    QString s;
    for (bool b : list)
        s += b ? '1' : '0';
    return s;
}

inline QString Flags(const std::vector<bool> &list)
{
    QString s;
    for (bool b : list)
        s += b ? '1' : '0';
    return s;
}

inline QStringList Output(const QelOutputChannel *o, const QString &p)
{
    QStringList l;
    l << p + "flags=" + Flags(QVector<bool>{o->getIsParametericEnabled(), o->getIsYstrelEnabled(),
                                            o->getIsEqualisationEnabled(), o->getIsAllPassEnabled(),
                                            o->getIsDelayIntAPFEnabled()});
    if (const QelChannelSettingsItem *s = o->getChannelSettings()) {
        l << p + "label=" + s->getLabel() << p + "gain=" + Num(s->getGain()) << p + "delay=" + Num(s->getDelay())
          << p + "delayUnit=" + s->getdelayTimeUnit() << p + "polarity=" + Num(s->getIsPolarityNormal())
          << p + "delayIntegration=" + s->getDelayIntegration() << p + "muted=" + Num(s->getIsMuted())
          << p + "diPolarity=" + Num(s->getIsDIPolarityNormal()) << p + "highPassMethod=" + s->getHighPassMethod()
          << p + "highPassFrequency=" + Num(s->getHighPassFrequency())
          << p + "highPassEnabled=" + Num(s->getIsHighPassEnabled()) << p + "lowPassMethod=" + s->getLowPassMethod()
          << p + "lowPassFrequency=" + Num(s->getLowPassFrequency())
          << p + "lowPassEnabled=" + Num(s->getIsLowPassEnabled())
          << p + "atmosDistance=" + Num(s->getAtmosCorrectionDistance1())
          << p + "atmosEnabled=" + Num(s->getAtmosCorrectionDistanceEnabled())
          << p + "atmosGainFactor=" + s->getAtmosGainFactor() << p + "arrayCorrection=" + s->getArrayCorrection();
    } else {
        l << p + "channelSettings=none";
    }
    if (const QelProcessorParametricSettings *s = o->getParametricSettings())
        l << p + "parametric.gain=" + Join(s->getGainList()) << p + "parametric.frequency=" + Join(s->getFrequencyList())
          << p + "parametric.bandwidth=" + Join(s->getBandwidthList())
          << p + "parametric.enable=" + Flags(s->getEnableList()) << p + "parametric.selectAll=" + Num(s->getSelectAll());
    else
        l << p + "parametric=none";
    if (const QelProcessorShapingSettings *s = o->getShapingSettings()) {
        QStringList slopes;
        for (const QString &slope : s->getSlopeList())
            slopes << slope;
        l << p + "shaping.gain=" + Join(s->getGainList()) << p + "shaping.frequency=" + Join(s->getFrequencyList())
          << p + "shaping.slope=" + slopes.join(',');
    } else {
        l << p + "shaping=none";
    }
    const QelAllPassSettings *apf[2] = {o->getDelayIntSettings(), o->getAllPassSettings()};
    const char *apfName[2] = {"delayInt", "allPass"};
    for (int i = 0; i < 2; ++i) {
        const QString q = p + apfName[i];
        if (apf[i])
            l << q + ".frequency=" + Join(apf[i]->getFrequency()) << q + ".q=" + Join(apf[i]->getQNode())
              << q + ".enabled=" + Flags(apf[i]->getIsEnabled());
        else
            l << q + "=none";
    }
    if (const QelVRSKAllPassSettings *v = o->getVrskAllPassSettings())
        l << p + "varsk=" + Num(v->getFrequency()) + "," + Num(v->getQNode()) + "," + Num(v->getIsEnabled());
    else
        l << p + "varsk=none";
    return l;
}

inline QStringList Configuration(const QelDeviceConfigurationSettings *c)
{
    QStringList l;
    l << "name=" + c->getDeviceName() << "type=" + c->getDeviceType() << "layer=" + c->getDeviceLayer();
    if (const QelOutputProcessingItem *op = c->getOutputProcessing()) {
        l << "outputs.active=" + Num(op->getActiveChannel()) << "outputs.multi=" + Num(op->getIsMultiChannel())
          << "outputs.zr9=" + Num(op->getIsQuorvelZR9ModeEnabled());
        QStringList keys;
        for (const auto &entry : op->getChannelList()) {
            keys << Num(entry.first);
            if (entry.second)
                l << Output(entry.second, QStringLiteral("output%1.").arg(entry.first));
        }
        l << "outputs.keys=" + keys.join(',');
    } else {
        l << "outputs=none";
    }
    int r = 0;
    for (const QelMidBeamControlItem *row : c->getBeamControlList()) {
        const QString p = QStringLiteral("steering%1.").arg(r++);
        if (!row) {
            l << p + "empty";
            continue;
        }
        l << p + "name=" + row->getArrayName() << p + "enabled=" + Num(row->getIsEnabled())
          << p + "control=" + row->getControlType() << p + "perOut=" + Num(row->getElementsPerOut())
          << p + "start=" + Num(row->getStartOnOutput()) << p + "elements=" + Num(row->getNoOfElements())
          << p + "location=" + Num(row->getElementLocation()) << p + "product=" + row->getProductsType()
          << p + "angle=" + Num(row->getBeamAngle()) << p + "associated=" + row->getAssociatedOutputs()
          << p + "end=" + Num(row->getEndOutput());
    }
    l << "steering.count=" + Num(c->getBeamControlListSize());
    r = 0;
    for (const QelProcessorArrayItem *row : c->getArrayCorrectionList()) {
        const QString p = QStringLiteral("arrayCorrection%1.").arg(r++);
        if (!row) {
            l << p + "empty";
            continue;
        }
        l << p + "name=" + row->getArrayName() << p + "enabled=" + Num(row->getIsEnabled())
          << p + "type=" + row->getType() << p + "size=" + Num(row->getSize())
          << p + "assignment=" + Flags(row->getAssignment())
          << p + "midShaping=" + Num(row->getIsMidShapeCorrectionEnabled()) << p + "low=" + Num(row->getLowSize())
          << p + "lowMid=" + Num(row->getLowMidSize());
    }
    l << "arrayCorrection.count=" + Num(c->getArrayCorrectionListSize());
    if (const QelBeamControlSettings *b = c->getBeamControlSettings())
        l << "beam.angle=" + Join(b->getAngle()) << "beam.spread=" + Join(b->getSpread())
          << "beam.type=" + Num(b->getBeamType()) << "beam.gain=" + Num(b->getGain())
          << "beam.delay=" + Num(b->getDelay()) << "beam.polarity=" + Num(b->getIsPolarityNormal())
          << "beam.muted=" + Num(b->getIsMuted()) << "beam.delayUnit=" + b->getdelayTimeUnit();
    else
        l << "beam=none";
    return l;
}

// Lines of a that b lacks, and of b that a lacks, with the field path only
// (the part before "="), sorted and without repeats.
inline QStringList DifferingFields(const QStringList &a, const QStringList &b)
{
    const QSet<QString> sa(a.begin(), a.end()), sb(b.begin(), b.end());
    QSet<QString> fields;
    for (const QString &line : sa - sb)
        fields.insert(line.section('=', 0, 0));
    for (const QString &line : sb - sa)
        fields.insert(line.section('=', 0, 0));
    QStringList out(fields.begin(), fields.end());
    out.sort();
    return out;
}

} // namespace ProcessorConfigDump
