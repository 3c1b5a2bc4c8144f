// Test helpers for the processor part of the project file: the groups each
// processor type carries, configurations with a distinct value in every
// stored field, the element list a configuration should produce (built from
// the format's tables, without the writer) and a written part taken apart.
#pragma once

#include "Processor/QelAllPassSettings.h"
#include "Processor/QelBeamControlSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelDeviceConfigurationXMLParser.h"
#include "Processor/QelMidBeamControlItem.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelProcessorArrayItem.h"
#include "Processor/QelProcessorFilterNames.h"
#include "Processor/QelProcessorParametricSettings.h"
#include "Processor/QelProcessorShapingSettings.h"
#include "Processor/QelVRSKAllPassSettings.h"
#include "Project/QelProject.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QDomDocument>
#include <QFile>
#include <QMap>
#include <QPair>
#include <QVector>

namespace DeviceConfigurationFile {

// Which per-output groups a type carries. bands: 5, or -1 for one band per
// entry of the output's parametric enable list.
struct Groups {
    // Decides only the filter type element. The high-pass frequency and enable flag are stored for
    // every type. It is false for the four Orbel spellings in the table, including the lower-case
    // one.
    bool highPassMethod;
    int bands;
    // Also decides who owns the steering rows: every type with false here gets them, whether or
    // not beam is set.
    bool orbel;   // Quorvel shaping, ZR9 flag, Orbel rows; else Ystrel, delay integration and Varsk
    // Covers only the separate all-pass record of each output. The delay-integration all-pass has
    // the same class but follows orbel instead.
    bool allPass;
    // Gates the single beam record of the configuration, which Expected repeats under every
    // output.
    bool beam;
    // These rows come from the same array correction list as the Orbel rows, so a type must not
    // set both flags: Scramble would overwrite the first set of names and assignments.
    bool zephanRows;
};

// Negative, so it can't be mistaken for a real band count. BandCount turns it into a number; code
// that reads bands directly would get -1.
constexpr int PER_ENTRY = -1;

// The type table of the format, one row per type name it knows, plus a case
// variant of an Orbel name, which fails every exact test.
inline const QMap<QString, Groups> &TypeTable()
{
    // Built once, on the first call, and shared by reference afterwards. The values are
    // positional, in the order of the fields in Groups, so a field added or moved there means
    // editing every row. QMap iterates by key and not in the order written here, and upper case
    // sorts first, so "orbel 616" comes last.
    static const QMap<QString, Groups> table{
        {"Orbel 408", {false, PER_ENTRY, true, true, false, false}},
        {"Orbel 616", {false, PER_ENTRY, true, true, false, false}},
        {"Orbel 616 AES", {false, PER_ENTRY, true, true, false, false}},
        {"Zephan 616", {true, PER_ENTRY, false, false, false, true}},
        {"Zephan 616 AES", {true, 5, false, false, false, true}},
        {"CIRROX 408", {true, PER_ENTRY, false, true, false, false}},
        {"CIRROX 816", {true, PER_ENTRY, false, true, false, false}},
        {"CIRROX 816 AES", {true, PER_ENTRY, false, true, false, false}},
        {"KOL 32", {true, 5, false, true, true, false}},
        {"KOL 64", {true, 5, false, true, true, false}},
        {"KOL 96", {true, 5, false, true, true, false}},
        {"KOL32", {true, 5, false, true, true, false}},
        {"KOL64", {true, 5, false, true, true, false}},
        {"KOL96", {true, 5, false, true, true, false}},
        {"orbel 616", {false, PER_ENTRY, false, true, false, false}},
    };
    return table;
}

// The factory type behind a spelling the factory does not know.
inline QString FactoryType(const QString &type)
{
    // "KOL32" becomes "KOL " plus "32", that is "KOL 32". A name that already has its space falls
    // through and is returned unchanged.
    if (type.startsWith("KOL") && !type.contains(' '))
        return "KOL " + type.mid(3);
    if (type == "orbel 616")
        return "Orbel 616";
    return type;
}

using Elements = QVector<QPair<QString, QString>>;

// Six significant digits, not six decimals: 1.25 gives "1.25" and 1000 gives "1000", but 1000000
// would give "1e+06". Test values with more digits would be rounded and no longer read back
// exactly.
inline QString G6(double v) { return QString::number(v, 'g', 6); }
inline QString Bit(bool b) { return b ? "1" : "0"; }

// The parametric settings are read only for per-entry types; a fixed count ignores them. The
// result follows the enable list alone, so the other band lists may be shorter, which Expected
// checks list by list.
inline int BandCount(const Groups &g, const QelProcessorParametricSettings *p)
{
    return g.bands == PER_ENTRY ? p->getEnableListSize() : g.bands;
}

// Gives every field the type stores a value of its own (per output where the
// field is per output), away from the defaults; values need at most six
// digits, so they read back exactly.
inline void Scramble(QelDeviceConfigurationSettings *c, const Groups &g)
{
    // Expected asks the same source which row types carry the mid-shaping elements, so both
    // functions agree on the rows concerned.
    const QStringList midShaping = QelProductDefinition::BuiltIn().ProcessorMidShapingTypes();
    QelOutputProcessingItem *op = c->getOutputProcessing();
    // Every output must exist here, because the channel is used without a null test. Expected, by
    // contrast, skips missing outputs.
    for (int i = 0; i < op->getChannelListSize(); ++i) {
        QelOutputChannel *o = op->GetChannelAt(i);
        QelChannelSettingsItem *s = o->getChannelSettings();
        // The ampersand and angle brackets have to be escaped in XML, so the label also shows
        // whether text survives writing and parsing.
        s->setLabel(QString("Out %1 & <x>").arg(i + 1));
        s->setGain(-0.5f - i);
        // The two polarities use different moduli so that a mix-up shows: output 0 gets true and
        // false, output 1 gets false and true.
        s->setIsPolarityNormal(i % 2 == 0);
        s->setIsDIPolarityNormal(i % 3 != 0);
        s->setDelay(1.25f * i);
        s->setdelayTimeUnit(i % 2 ? "feet" : "meters");
        s->setDelayIntegration(i % 2 ? "All Pass" : "KX12 pc100");
        s->setIsMuted(i % 2 == 1);
        if (g.highPassMethod)
            s->setHighPassMethod("Elliptical");
        s->setHighPassFrequency(50.0f + i);
        s->setIsHighPassEnabled(true);
        // The model's last low-pass type, which no default holds.
        s->setLowPassMethod(QelProcessorFilterNames::LowPassNames(c->getDeviceType()).last());
        s->setLowPassFrequency(1000.0f + 10 * i);
        s->setIsLowPassEnabled(i % 2 == 0);
        s->setAtmosCorrectionDistance1(10.5f + i);
        s->setAtmosCorrectionDistanceEnabled(true);
        s->setAtmosGainFactor("25%");
        // Opposite parity for the two equaliser flags, so in every output exactly one is set and
        // exchanging them changes the result.
        o->setIsParametericEnabled(i % 2 == 1);
        o->setIsEqualisationEnabled(i % 2 == 0);
        QelProcessorParametricSettings *p = o->getParametricSettings();
        p->setSelectAll(i % 3 == 0);
        for (int k = 0; k < BandCount(g, p); ++k) {
            p->setEnableAt(k, (k + i) % 2 == 0);
            // Band and output both show in the number: band index 2 of output 1 gets 301. Values
            // stay distinct as long as there are fewer than 100 outputs.
            p->setFrequencyAt(k, 100.0f * (k + 1) + i);
            // Steps of an eighth are exact in binary and short in decimal (0.5, 0.625, 0.75), so
            // formatting to six digits loses nothing.
            p->setBandWidthAt(k, 0.5f + 0.125f * k);
            p->setGainAt(k, k - 3.5f);
        }
        // One flag serves both shaping kinds: Expected reads it as the Quorvel flag for Orbel
        // types and as the Ystrel flag for the others.
        o->setIsYstrelEnabled(i % 2 == 0);
        QelProcessorShapingSettings *sh = o->getShapingSettings();
        // The number of frequencies, which is also the index of the extra gain set further down
        // for types without Quorvel shaping.
        const int n = int(sh->getFrequencyListSize());
        for (int k = 0; k < n; ++k) {
            sh->setFrequencyAt(k, 110.0f + 10 * k + i);
            sh->setGainAt(k, -0.5f * (k + 1));
            if (!g.orbel)
                sh->setSlopeAt(k, k % 2 ? "24 dB/oct" : "6 dB/oct");
        }
        if (!g.orbel) {
            // Ystrel shaping has one gain more than it has frequencies. With n frequencies the
            // loop above fills gains 0 to n-1, and this fills entry n.
            sh->setGainAt(n, 2.75f);
            o->setIsDelayIntAPFEnabled(i % 2 == 1);
            QelAllPassSettings *di = o->getDelayIntSettings();
            // Flags and frequencies are walked in separate loops, each by its own length, since
            // the two lists need not be equally long.
            for (int k = 0; k < di->getIsEnabled().size(); ++k)
                di->setisEnabledAt(k, (k + i) % 2 == 1);
            for (int k = 0; k < int(di->getFrequency().size()); ++k) {
                di->setFrequencyAt(k, 40.0f * (k + 1) + i);
                di->setQNodeAt(k, 0.5f + 0.125f * k);
            }
            // The record may be absent for an output. Expected makes the same test and then leaves
            // out its three elements.
            if (QelVRSKAllPassSettings *v = o->getVrskAllPassSettings()) {
                v->setFrequency(50.0f + i);
                v->setIsEnabled(i % 2 == 0);
                v->setQNode(0.75f);
            }
        }
        if (g.allPass) {
            // The flag patterns and values differ from the delay-integration record: the first
            // frequency of output 0 is 100 here and 40 there, so reading the wrong record is
            // noticed.
            o->setIsAllPassEnabled(i % 2 == 0);
            QelAllPassSettings *ap = o->getAllPassSettings();
            for (int k = 0; k < ap->getIsEnabled().size(); ++k)
                ap->setisEnabledAt(k, (k + i) % 3 == 0);
            for (int k = 0; k < int(ap->getFrequency().size()); ++k) {
                ap->setFrequencyAt(k, 100.0f + 20 * k + i);
                ap->setQNodeAt(k, 0.625f + k);
            }
        }
    }
    if (g.orbel) {
        // Held once for the whole output processing, although Expected lists it again under every
        // output.
        op->setIsQuorvelZR9ModeEnabled(true);
        // All rows of the list are filled, but Expected reads no more than the first eight.
        for (int r = 0; r < int(c->getArrayCorrectionListSize()); ++r) {
            QelProcessorArrayItem *row = c->GetArrayItemAtRow(r);
            row->setArrayName(QString("Row %1").arg(r + 1));
            row->setIsEnabled(r % 2 == 0);
            // Each mid-shaping type is used by one row, as far as there are rows. Row 0 gets low
            // size -1.5 and low-mid size 0.5, row 1 gets -3 and 1 with its correction switched
            // off. Later rows keep the type they had and get no mid-shaping values.
            if (r < midShaping.size()) {
                row->setType(midShaping[r]);
                row->setIsMidShapeCorrectionEnabled(r != 1);
                row->setLowSize(-1.5f * (r + 1));
                row->setLowMidSize(0.5f * (r + 1));
            }
            row->setSize(r + 2);
            // The pattern shifts by one flag per row: row 0 sets flags 0, 3, 6 and so on, row 1
            // sets 2, 5, 8. Flag 0 appears in the file as channel 1.
            for (int f = 0; f < 16; ++f)
                row->setAssignmentAt(f, (r + f) % 3 == 0);
        }
    }
    if (g.zephanRows) {
        for (int r = 0; r < int(c->getArrayCorrectionListSize()); ++r) {
            QelProcessorArrayItem *row = c->GetArrayItemAtRow(r);
            row->setArrayName(QString("Zone %1").arg(r + 1));
            row->setIsEnabled(r % 2 == 1);
            for (int f = 0; f < 16; ++f)
                row->setAssignmentAt(f, (r + f) % 4 == 0);
        }
    }
    // Filled for all types outside the Orbel group, not just those with a beam record, because the
    // steering elements belong to the same branch as Ystrel shaping.
    if (!g.orbel) {
        for (int r = 0; r < int(c->getBeamControlListSize()); ++r) {
            QelMidBeamControlItem *row = c->GetBeamItemAtRow(r);
            row->setArrayName(QString("Steer %1").arg(r));
            row->setElementsPerOut(r + 1);
            row->setControlType(r % 2 ? "Beam Steer" : "Beam Spread");
            row->setStartOnInput(r + 2);
            row->setNoOfElements(8 + r);
            row->setElementLocation(r);
            row->setBeamAngle(12.5f + 2.5f * r);
            // Odd rows hold an empty text on purpose of the comparison: the element must still be
            // present, with no content.
            row->setAssociatedOutputs(r % 2 ? "" : "1-4");
            row->setIsEnabled(r % 2 == 0);
        }
    }
    if (g.beam) {
        QelBeamControlSettings *b = c->getBeamControlSettings();
        b->setAngle({-12.5, 7.25});
        b->setSpread({5.0, 12.5});
        b->setBeamType(QEL_BEAM_TYPE_BOTTOM_SPLIT);
        b->setGain(-3.5f);
        b->setDelay(2.25f);
        b->setdelayTimeUnit("feet");
        // Mute and polarity are the reverse of output 0, which is unmuted with normal polarity, so
        // the beam's own values can be told from the output's.
        b->setIsMuted(true);
        b->setIsPolarityNormal(false);
    }
}

// The per-output elements the format gives for a configuration, in order,
// with the record's values in the file's encoding. Lists shorter than the
// count the format uses contribute the entries they hold.
inline Elements Expected(const QelDeviceConfigurationSettings *c, const Groups &g)
{
    Elements e;
    // Appends in call order. FirstDifference compares by position, so the order of the add calls
    // below is part of the expected format.
    auto add = [&e](const QString &name, const QString &value) { e.append({name, value}); };
    const QStringList midShaping = QelProductDefinition::BuiltIn().ProcessorMidShapingTypes();
    const QelOutputProcessingItem *op = c->getOutputProcessing();
    // Used twice: as the number of outputs to list and, for Orbel rows, as the upper bound on
    // channel flags.
    const int outputs = op->getChannelListSize();
    const auto rows = c->getArrayCorrectionList();
    const auto steering = c->getBeamControlList();
    for (int i = 0; i < outputs; ++i) {
        const QelOutputChannel *o = op->GetChannelAt(i);
        // Skipping does not renumber: if the second output is missing, the third is still named
        // Output3.
        if (o == nullptr)
            continue;
        const QelChannelSettingsItem *s = o->getChannelSettings();
        const QString p = QString("Output%1").arg(i + 1);
        // A: output settings.
        add(p + "_Label", s->getLabel());
        add(p + "_Gain", G6(s->getGain()));
        add(p + "_Polarity", Bit(s->getIsPolarityNormal()));
        add(p + "_DIPolarity", Bit(s->getIsDIPolarityNormal()));
        add(p + "_Delay", G6(s->getDelay()));
        add(p + "_DelayUnit", s->getdelayTimeUnit());
        add(p + "_DelayIntegration", s->getDelayIntegration());
        add(p + "_Muted", Bit(s->getIsMuted()));
        if (g.highPassMethod)
            add(p + "_HighPassFilter", s->getHighPassMethod());
        add(p + "_HighPassFrequency", G6(s->getHighPassFrequency()));
        add(p + "_HighPassEnabled", Bit(s->getIsHighPassEnabled()));
        add(p + "_LowPassFilter", s->getLowPassMethod());
        add(p + "_LowPassFrequency", G6(s->getLowPassFrequency()));
        add(p + "_LowPassEnabled", Bit(s->getIsLowPassEnabled()));
        add(p + "_AtmosCorrectionDistanceMeters", G6(s->getAtmosCorrectionDistance1()));
        add(p + "_AtmosCorrectionDistanceEnabled", Bit(s->getAtmosCorrectionDistanceEnabled()));
        add(p + "_AtmosCorrectionGainFactor", s->getAtmosGainFactor());
        // B: equaliser flags.
        const QelProcessorParametricSettings *pm = o->getParametricSettings();
        add(p + "_ParametricEnabled", Bit(o->getIsParametericEnabled()));
        add(p + "_EqualizationEnabled", Bit(o->getIsEqualisationEnabled()));
        add(p + "_SelectAllEnabled", Bit(pm->getSelectAll()));
        // C: parametric bands.
        for (int k = 1; k <= BandCount(g, pm); ++k) {
            const QString n = QString::number(k);
            // Names count from 1 while the lists count from 0. Each list is checked on its own:
            // with five bands and only four frequencies, the fifth band still gives its enable
            // flag but no frequency. Elements are grouped by band, not by kind.
            if (k <= pm->getEnableListSize())
                add(p + "_Enabled" + n, Bit(pm->getEnableList()[k - 1]));
            if (k <= pm->getFrequencyListSize())
                add(p + "_Frequency" + n, G6(pm->getFrequencyList()[k - 1]));
            if (k <= pm->getBandwidthListSize())
                add(p + "_Bandwidth" + n, G6(pm->getBandwidthList()[k - 1]));
            if (k <= pm->getGainListSize())
                add(p + "_Gain" + n, G6(pm->getGainList()[k - 1]));
        }
        const QelProcessorShapingSettings *sh = o->getShapingSettings();
        const auto freqs = sh->getFrequencyList();
        const auto gains = sh->getGainList();
        if (g.orbel) {
            // D: Quorvel shaping, ZR9, Orbel rows.
            add(p + "_QuorvelEnabled", Bit(o->getIsYstrelEnabled()));
            // Frequency and gain alternate here and the loop ends with the frequencies, so a gain
            // beyond the last frequency is not listed.
            for (size_t k = 1; k <= freqs.size(); ++k) {
                add(p + "_QuorvelFrequency" + QString::number(k), G6(freqs[k - 1]));
                if (k <= gains.size())
                    add(p + "_QuorvelGain" + QString::number(k), G6(gains[k - 1]));
            }
            add(p + "_ZR9ModeEnabled", Bit(op->getIsQuorvelZR9ModeEnabled()));
            // The row names carry no output number, yet the rows are listed again inside every
            // output. With eight outputs OrbelArray1_Name occurs eight times, which is why the
            // elements are kept as a list of pairs and not as a map.
            for (int r = 1; r <= 8 && r <= int(rows.size()); ++r) {
                const QelProcessorArrayItem *row = rows[r - 1];
                const QString a = QString("OrbelArray%1").arg(r);
                add(a + "_Name", row->getArrayName());
                add(a + "_Enabled", Bit(row->getIsEnabled()));
                add(a + "_Type", row->getType());
                // These three elements depend on the type of the row, not on the processor type,
                // so rows of one configuration can differ in length.
                if (midShaping.contains(row->getType())) {
                    add(a + "_MidShapeCorrectionStatus", Bit(row->getIsMidShapeCorrectionEnabled()));
                    add(a + "_LowSize", G6(row->getLowSize()));
                    add(a + "_LowMidSize", G6(row->getLowMidSize()));
                }
                add(a + "_Size", QString::number(row->getSize()));
                const auto flags = row->getAssignment();
                // Stops at the number of outputs: with 8 outputs and 16 stored flags, only
                // channels 1 to 8 are listed.
                for (int f = 1; f <= outputs && f <= int(flags.size()); ++f)
                    add(a + "_Channel_" + QString::number(f), Bit(flags[f - 1]));
            }
        } else {
            // E: Ystrel shaping, delay-integration all-pass, Varsk rows and all-pass.
            add(p + "_YstrelEnabled", Bit(o->getIsYstrelEnabled()));
            const auto slopes = sh->getSlopeList();
            for (size_t k = 1; k <= freqs.size(); ++k) {
                add(p + "_YstrelFrequency" + QString::number(k), G6(freqs[k - 1]));
                if (k <= slopes.size())
                    add(p + "_YstrelSlope" + QString::number(k), slopes[k - 1]);
            }
            // A loop of its own, after all frequency and slope pairs, because there may be one
            // gain more: four frequencies allow up to five gains.
            for (size_t k = 1; k <= freqs.size() + 1 && k <= gains.size(); ++k)
                add(p + "_YstrelGain" + QString::number(k), G6(gains[k - 1]));
            add(p + "_DelayIntAPFFlagEnabled", Bit(o->getIsDelayIntAPFEnabled()));
            const QelAllPassSettings *di = o->getDelayIntSettings();
            // The enable flags are numbered from 0 but the frequencies and Q points from 1, so
            // DelayIntEnabled0 and DelayIntFrequency1 both describe the first filter.
            for (int k = 0; k < di->getIsEnabled().size(); ++k)
                add(p + "_DelayIntEnabled" + QString::number(k), Bit(di->getIsEnabled()[k]));
            // The Q list is indexed by the frequency count, so it must hold at least as many
            // entries.
            for (size_t k = 1; k <= di->getFrequency().size(); ++k) {
                add(p + "_DelayIntFrequency" + QString::number(k), G6(di->getFrequency()[k - 1]));
                add(p + "_DelayIntQPoint" + QString::number(k), G6(di->getQNode()[k - 1]));
            }
            // At most four rows, with the row number from 0 at the end of the name. The names have
            // the output prefix, but the values are the same for every output.
            for (int r = 0; r < 4 && r < int(steering.size()); ++r) {
                const QelMidBeamControlItem *row = steering[r];
                const QString n = QString::number(r);
                add(p + "_VRSK_ArrayName" + n, row->getArrayName());
                add(p + "_VRSK_ElementsPerOut" + n, QString::number(row->getElementsPerOut()));
                add(p + "_VRSK_ControlType" + n, row->getControlType());
                add(p + "_VRSK_StartOnOutput" + n, QString::number(row->getStartOnOutput()));
                add(p + "_VRSK_NoOfElements" + n, QString::number(row->getNoOfElements()));
                add(p + "_VRSK_ElementLocation" + n, QString::number(row->getElementLocation()));
                add(p + "_VRSK_ProductsType" + n, row->getProductsType());
                add(p + "_VRSK_BeamAngle" + n, G6(row->getBeamAngle()));
                add(p + "_VRSK_AssociatedOutputs" + n, row->getAssociatedOutputs());
                add(p + "_VRSK_Array_Enabled" + n, Bit(row->getIsEnabled()));
            }
            if (const QelVRSKAllPassSettings *v = o->getVrskAllPassSettings()) {
                add(p + "_VRSK_Freq", G6(v->getFrequency()));
                add(p + "_VRSK_Enabled", Bit(v->getIsEnabled()));
                add(p + "_VRSK_Q", G6(v->getQNode()));
            }
        }
        if (g.allPass) {
            // F: all-pass filters.
            const QelAllPassSettings *ap = o->getAllPassSettings();
            add(p + "_AllPassFlagEnabled", Bit(o->getIsAllPassEnabled()));
            // Same numbering as for delay integration: flags from 0, frequencies and Q points from
            // 1.
            for (int k = 0; k < ap->getIsEnabled().size(); ++k)
                add(p + "_AllPassEnabled" + QString::number(k), Bit(ap->getIsEnabled()[k]));
            for (size_t k = 1; k <= ap->getFrequency().size(); ++k) {
                add(p + "_AllPassFrequency" + QString::number(k), G6(ap->getFrequency()[k - 1]));
                add(p + "_QPoint" + QString::number(k), G6(ap->getQNode()[k - 1]));
            }
        }
        if (g.beam) {
            // G: column-array beam, then the beam record's own values.
            const QelBeamControlSettings *b = c->getBeamControlSettings();
            for (size_t k = 1; k <= b->getAngle().size(); ++k)
                add(p + "_BeamControlAngle" + QString::number(k), G6(b->getAngle()[k - 1]));
            for (size_t k = 1; k <= b->getSpread().size(); ++k)
                add(p + "_BeamControlSpread" + QString::number(k), G6(b->getSpread()[k - 1]));
            // The enumerator is stored as its integer value, so renumbering the enumeration would
            // change the file.
            add(p + "_BeamControlType", QString::number(int(b->getBeamType())));
            add(p + "_BeamGain", G6(b->getGain()));
            add(p + "_BeamDelay", G6(b->getGain()));
            // Mute, polarity and delay unit come from the output's own settings and vary from
            // output to output. The elements with Master in their name take them from the shared
            // beam record.
            add(p + "_BeamMuted", Bit(s->getIsMuted()));
            add(p + "_BeamPolarity", Bit(s->getIsPolarityNormal()));
            add(p + "_BeamDelayUnit", s->getdelayTimeUnit());
            add(p + "_BeamMasterDelay", G6(b->getDelay()));
            add(p + "_BeamMasterDelayUnit", b->getdelayTimeUnit());
            add(p + "_BeamMasterMuted", Bit(b->getIsMuted()));
            add(p + "_BeamMasterPolarity", Bit(b->getIsPolarityNormal()));
        }
        if (g.zephanRows) {
            // H: Zephan rows, always sixteen flags.
            for (int r = 1; r <= 8 && r <= int(rows.size()); ++r) {
                const QelProcessorArrayItem *row = rows[r - 1];
                const QString a = QString("ZephanArray%1").arg(r);
                add(a + "_Name", row->getArrayName());
                add(a + "_Enabled", Bit(row->getIsEnabled()));
                add(a + "_Type", row->getType());
                const auto flags = row->getAssignment();
                // Unlike the Orbel rows, the number of outputs does not limit the flags here. Only
                // a shorter flag list does.
                for (int f = 1; f <= 16 && f <= int(flags.size()); ++f)
                    add(a + "_Channel_" + QString::number(f), Bit(flags[f - 1]));
            }
        }
    }
    return e;
}

// A written part taken apart: the root's children by tag, each with its
// children as (name, text) pairs.
struct Written {
    // The writer's own verdict, kept apart from reading the file back. True with an empty order
    // means the file could not be opened or parsed, or its root has no child elements.
    bool saved = false;
    // Filled before parsing, so the bytes are available even when the XML is not well formed.
    QByteArray raw;
    // Tags in file order. The two vectors below separate processors from snapshots, so only this
    // list shows how they were interleaved.
    QStringList order;
    QVector<Elements> processors;
    QVector<Elements> snapshots;
};

// Goes one level deep. Text and comments between the elements are skipped, and a child with nested
// elements would yield all their text joined together.
inline Elements ChildrenOf(const QDomElement &parent)
{
    Elements e;
    for (QDomElement c = parent.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        e.append({c.tagName(), c.text()});
    return e;
}

// A failed save does not end the function: whatever file is at the path is still read, including
// one left by an earlier call. Callers should test saved before relying on the contents.
inline Written Save(QelProject &project, const QString &path)
{
    Written w;
    w.saved = QelDeviceConfigurationXMLParser().SaveXMLFile(project, path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return w;
    w.raw = file.readAll();
    QDomDocument doc;
    if (!doc.setContent(w.raw))
        return w;
    for (QDomElement c = doc.documentElement().firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        // The conditional picks one of the two member vectors itself, not a copy, so append
        // changes w. Any tag other than SNAPSHOT counts as a processor.
        w.order << c.tagName();
        (c.tagName() == "SNAPSHOT" ? w.snapshots : w.processors).append(ChildrenOf(c));
    }
    return w;
}

// "" when equal; otherwise where the lists part.
inline QString FirstDifference(const Elements &actual, const Elements &expected)
{
    const int n = std::min(actual.size(), expected.size());
    // Only the first mismatch is reported. An element missing in the middle shifts the rest, so it
    // shows up as a pair with different names. The four texts go into one arg call, so a percent
    // sign with a digit inside a value is not taken for a placeholder.
    for (int i = 0; i < n; ++i)
        if (actual[i] != expected[i])
            return QString("element %1: written <%2>%3, expected <%4>%5")
                .arg(i)
                .arg(actual[i].first, actual[i].second, expected[i].first, expected[i].second);
    // Reached only when the shared part is equal, so the shorter list is a prefix of the other: 8
    // written of 10 expected means the last two are missing.
    if (actual.size() != expected.size())
        return QString("written %1 elements, expected %2").arg(actual.size()).arg(expected.size());
    return QString();
}

} // namespace DeviceConfigurationFile
