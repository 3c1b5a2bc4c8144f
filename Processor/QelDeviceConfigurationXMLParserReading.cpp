// The reading half of QelDeviceConfigurationXMLParser.
#include "Processor/QelDeviceConfigurationXMLParser.h"
#include "Processor/QelProcessorPartElements.h"

#include "Application/QelBoundedXML.h"
#include "Application/QelLogWriter.h"
#include "Application/QelNotice.h"
#include "Processor/QelAllPassSettings.h"
#include "Processor/QelBeamControlSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelProcessorFilterNames.h"
#include "Processor/QelMidBeamControlItem.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelProcessorArrayItem.h"
#include "Processor/QelProcessorParametricSettings.h"
#include "Processor/QelProcessorShapingSettings.h"
#include "Processor/QelProcessorValueCheck.h"
#include "Processor/QelProcessorSnapShot.h"
#include "Processor/QelVRSKAllPassSettings.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelXMLSection.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr int ARRAY_CORRECTION_ROWSDeviceConfigurationXMLParserReading = 8;
constexpr int ASSIGNMENT_FLAGSDeviceConfigurationXMLParserReading = 16;
constexpr int STEERING_ROWSDeviceConfigurationXMLParserReading = 4;
// The ranges of the processor window's editors: a value outside the range
// its editor allows is refused as one that is no number is (the window would
// otherwise clamp it unseen, or the prediction use a gain or a delay no
// processor can be set to).
constexpr float OUTPUT_GAIN_LOWEST = -89.0f;
constexpr float OUTPUT_GAIN_HIGHEST = 10.0f;
constexpr float BAND_GAIN_LIMIT = 18.0f;    // parametric bands, +-
constexpr float SHAPING_GAIN_LIMIT = 15.0f; // shaping bands and mid-shape sizes, +-
constexpr float FREQUENCY_LOWEST = 10.0f;
constexpr float FREQUENCY_HIGHEST = 20000.0f;
constexpr float BANDWIDTH_LOWEST = 0.1f;
constexpr float BANDWIDTH_HIGHEST = 2.0f;
constexpr float Q_LOWEST = 0.5f;
constexpr float Q_HIGHEST = 10.0f;
// The widest delay box (in samples; the other units allow less).
constexpr float DELAY_HIGHEST = 192000.0f;
constexpr float ATMOS_DISTANCE_HIGHEST = 150.0f; // metres
constexpr double BEAM_ANGLE_LIMIT = 30.0;     // +-
constexpr double BEAM_SPREAD_LOWEST = 5.0;
constexpr double BEAM_SPREAD_HIGHEST = 30.0;
constexpr float STEERING_SPLAY_LOWEST = 10.0f;
constexpr float STEERING_SPLAY_HIGHEST = 99.0f;
// A band run ends at the first frequency below this.
constexpr double LOWEST_BAND_FREQUENCY = 10.0;

} // namespace

namespace {

// The value elements of one element of the part, found by name; the first
// child of a name counts, as with firstChildElement. The index is made once,
// so a processor's few thousand values are found without searching its
// children for each; Linear searches them for every value.
class ElementIndex
{
public:
    using Element = QelDeviceConfigurationXMLParser::Element;

    ElementIndex(const Element &element, bool indexed) : element(element), shared(*element.shared), indexed(indexed)
    {
        if (!indexed)
            return;
        for (size_t i = 0; i < element.children.size(); ++i) {
            int &first = shared.first[size_t(element.children[i].name)];
            if (first < 0)
                first = int(i);
        }
    }
    ~ElementIndex()
    {
        if (indexed) {
            for (const Element::Child &child : element.children)
                shared.first[size_t(child.name)] = -1;
        }
    }
    ElementIndex(const ElementIndex &) = delete;
    ElementIndex &operator=(const ElementIndex &) = delete;

    // The child's place, or -1.
    int Find(const QString &name) const
    {
        if (!indexed) {
            for (size_t i = 0; i < element.children.size(); ++i) {
                if (shared.names.at(element.children[i].name) == name)
                    return int(i);
            }
            return -1;
        }
        const int id = shared.ids.value(name, -1);
        return id < 0 ? -1 : shared.first[size_t(id)];
    }
    bool Has(const QString &name) const { return Find(name) >= 0; }
    // Null for a missing element, and for one without text.
    QString Text(const QString &name) const
    {
        const int at = Find(name);
        if (at < 0)
            return QString();
        const Element::Child &child = element.children[size_t(at)];
        return child.to > child.from ? shared.texts.mid(child.from, child.to - child.from) : QString();
    }

private:
    const Element &element;
    Element::Shared &shared;
    bool indexed;
};

// The conversions of the file: a flag is "1" or "0"; numbers in the C locale.
// A number passes the processors' own check (QelProcessorValueCheck), and the
// range of its editor where one is given, before its setter is called: a
// refused one leaves the record's value as it is and is counted, and so does
// a flag of any other text ("nan" would otherwise switch a band off or turn a
// polarity), and a filter or slope name the processor model does not offer.
// A value missing from the record (a record written before the field
// existed), or one without text, leaves the record's value as it is too (for
// a record the read creates, its default: a 0 would be refused by the next
// read) and is counted apart.
class ValueReader
{
public:
    ValueReader(const ElementIndex &index, QSet<QString> *refused, QString *firstRefused, QSet<QString> *missing,
                QString *firstMissing)
        : index(index), refused(refused), firstRefused(firstRefused), missing(missing), firstMissing(firstMissing)
    {
    }

    // The previous prefix is returned, so a group named without the output
    // number can put it back.
    QString SetPrefix(const QString &p)
    {
        QString previous = prefix;
        prefix = p;
        return previous;
    }

    bool Has(const QString &key) const { return index.Has(Name(key)); }
    QString Text(const QString &key) const { return index.Text(Name(key)); }
    // apply(text), for a value kept as its text: an element without text
    // gives the empty text, a missing one leaves the record's value.
    template <typename Apply> void TextOf(const QString &key, Apply apply) const
    {
        if (Has(key))
            apply(Text(key));
        else
            Missing(key);
    }
    // apply(text), for a name that must be one of names (a filter type, a
    // slope): any other is refused.
    template <typename Apply> void NameIn(const QString &key, const QStringList &names, Apply apply) const
    {
        QString name;
        if (Accepted(key, [&](const QString &text) {
                name = text;
                return names.contains(text);
            }))
            apply(name);
    }
    // apply(bool): "1" on, "0" or a missing element off; any other text is
    // refused.
    template <typename Apply> void Flag(const QString &key, Apply apply) const
    {
        bool value = false;
        if (Accepted(key, [&](const QString &text) {
                const QString word = text.trimmed();
                value = word == QLatin1String("1");
                return value || word == QLatin1String("0");
            }))
            apply(value);
    }

    // apply(float), single precision as the records keep it, for a value
    // within [low, high]: one outside is refused, since the window would
    // otherwise clamp it to its range unseen and the next save write the
    // clamped value.
    template <typename Apply> void NumberIn(const QString &key, float low, float high, Apply apply) const
    {
        float value = 0.0f;
        if (Accepted(key, [&](const QString &text) {
                return QelProcessorValueCheck::Real(text, &value) && value >= low && value <= high;
            }))
            apply(value);
    }
    // apply(double), for the values kept in double precision, within [low, high].
    template <typename Apply> void DoubleIn(const QString &key, double low, double high, Apply apply) const
    {
        double value = 0.0;
        if (Accepted(key, [&](const QString &text) {
                return QelProcessorValueCheck::Real(text, &value) && value >= low && value <= high;
            }))
            apply(value);
    }
    // apply(text), for a value kept as its text: a number within [low, high]
    // with its unit after it ("10%").
    template <typename Apply> void NumberTextIn(const QString &key, double low, double high, Apply apply) const
    {
        if (Accepted(key, [&](const QString &text) {
                QString number = text.trimmed();
                while (!number.isEmpty() && !number.back().isDigit())
                    number.chop(1);
                bool ok = false;
                const double value = number.toDouble(&ok);
                return ok && std::isfinite(value) && value >= low && value <= high;
            }))
            apply(Text(key));
    }
    // apply(int), for counts and positions.
    template <typename Apply> void Count(const QString &key, Apply apply) const
    {
        int value = 0;
        if (Accepted(key, [&](const QString &text) { return QelProcessorValueCheck::Count(text, &value); }))
            apply(value);
    }

private:
    // The element name of key under the prefix, made in one buffer kept from
    // look-up to look-up (valid until the next).
    const QString &Name(const QString &key) const
    {
        name.resize(0);
        name += prefix;
        name += key;
        return name;
    }

    void Missing(const QString &key) const
    {
        if (firstMissing->isEmpty())
            *firstMissing = prefix + key;
        missing->insert(prefix + key);
    }

    template <typename Check> bool Accepted(const QString &key, Check check) const
    {
        const QString text = Text(key);
        if (text.isEmpty()) {
            Missing(key);
            return false;
        }
        if (check(text))
            return true;
        // Some elements are read once per output: each counts once.
        if (firstRefused->isEmpty())
            *firstRefused = QStringLiteral("%1 = \"%2\"").arg(prefix + key, QelXMLSection::Printable(text).left(40));
        refused->insert(prefix + key);
        return false;
    }

    const ElementIndex &index;
    QSet<QString> *refused;
    QString *firstRefused;
    QSet<QString> *missing;
    QString *firstMissing;
    QString prefix;
    mutable QString name;
};

QString N(int number) { return QString::number(number); }

// The filter and slope names the record's processor model offers, taken once
// per record.
struct OfferedNames {
    explicit OfferedNames(const QString &type)
        : type(type), highPass(QelProcessorFilterNames::HighPassNames(type)),
          lowPass(QelProcessorFilterNames::LowPassNames(type))
    {
        for (int corner = 0; corner < int(slopes.size()); ++corner)
            slopes[size_t(corner)] = QelProcessorFilterNames::SlopeNames(type, corner);
    }
    QStringList Slopes(int corner) const
    {
        return corner < int(slopes.size()) ? slopes[size_t(corner)] : QelProcessorFilterNames::SlopeNames(type, corner);
    }
    QString type;
    QStringList highPass;
    QStringList lowPass;
    std::array<QStringList, 4> slopes;
};

void ReadOutputSettings(const ValueReader &r, QelChannelSettingsItem *s, const OfferedNames &names, bool highPassMethod)
{
    r.TextOf("_Label", [&](const QString &v) { s->setLabel(v); });
    // The output gain's range is the processor window's (-89 to 10 dB).
    r.NumberIn("_Gain", OUTPUT_GAIN_LOWEST, OUTPUT_GAIN_HIGHEST, [&](float v) { s->setGain(v); });
    r.Flag("_Polarity", [&](bool v) { s->setIsPolarityNormal(v); });
    r.NumberIn("_Delay", 0.0f, DELAY_HIGHEST, [&](float v) { s->setDelay(v); });
    r.TextOf("_DelayUnit", [&](const QString &v) { s->setdelayTimeUnit(v); });
    r.TextOf("_DelayIntegration", [&](const QString &v) { s->setDelayIntegration(v); });
    r.Flag("_Muted", [&](bool v) { s->setIsMuted(v); });
    if (highPassMethod)
        r.NameIn("_HighPassFilter", names.highPass, [&](const QString &v) { s->setHighPassMethod(v); });
    r.NumberIn("_HighPassFrequency", 0.0f, FREQUENCY_HIGHEST, [&](float v) { s->setHighPassFrequency(v); });
    if (r.Has("_DIPolarity"))
        r.Flag("_DIPolarity", [&](bool v) { s->setIsDIPolarityNormal(v); });
    r.Flag("_HighPassEnabled", [&](bool v) { s->setIsHighPassEnabled(v); });
    r.NameIn("_LowPassFilter", names.lowPass, [&](const QString &v) { s->setLowPassMethod(v); });
    r.NumberIn("_LowPassFrequency", 0.0f, FREQUENCY_HIGHEST, [&](float v) { s->setLowPassFrequency(v); });
    r.Flag("_LowPassEnabled", [&](bool v) { s->setIsLowPassEnabled(v); });
    r.NumberIn("_AtmosCorrectionDistanceMeters", 0.0f, ATMOS_DISTANCE_HIGHEST,
               [&](float v) { s->setAtmosCorrectionDistance1(v); });
    r.Flag("_AtmosCorrectionDistanceEnabled", [&](bool v) { s->setAtmosCorrectionDistanceEnabled(v); });
    // The correction's share, "10%" to "100%" as the channel's list offers it.
    r.NumberTextIn("_AtmosCorrectionGainFactor", 0.0, 100.0, [&](const QString &v) { s->setAtmosGainFactor(v); });
}

// A band none of whose four elements is in the file keeps its values: five-band
// files leave bands 6 to 10 of a ten-band record as they were.
void ReadParametricBands(const ValueReader &r, QelProcessorParametricSettings *p)
{
    const int bands = p->getEnableListSize();
    for (int j = 1; j <= bands; ++j) {
        const QString enabled = "_Enabled" + N(j), frequency = "_Frequency" + N(j), bandwidth = "_Bandwidth" + N(j),
                      gain = "_Gain" + N(j);
        if (!r.Has(enabled) && !r.Has(frequency) && !r.Has(bandwidth) && !r.Has(gain))
            continue;
        r.Flag(enabled, [&](bool v) { p->setEnableAt(j - 1, v); });
        r.NumberIn(frequency, FREQUENCY_LOWEST, FREQUENCY_HIGHEST, [&](float v) { p->setFrequencyAt(j - 1, v); });
        r.NumberIn(bandwidth, BANDWIDTH_LOWEST, BANDWIDTH_HIGHEST, [&](float v) { p->setBandWidthAt(j - 1, v); });
        r.NumberIn(gain, -BAND_GAIN_LIMIT, BAND_GAIN_LIMIT, [&](float v) { p->setGainAt(j - 1, v); });
    }
}

// Rows 1 to 8, as far as the configuration holds rows. Orbel rows carry their
// size and, for a mid-shaping type, its fields; both kinds sixteen flags.
void ReadArrayCorrectionRows(ValueReader &r, QelDeviceConfigurationSettings *settings, bool orbel)
{
    const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
    const QString family = orbel ? QStringLiteral("OrbelArray") : QStringLiteral("ZephanArray");
    const QString outputPrefix = r.SetPrefix(QString()); // the rows carry no output number
    const int rows = static_cast<int>(settings->getArrayCorrectionListSize());
    for (int row = 1; row <= ARRAY_CORRECTION_ROWSDeviceConfigurationXMLParserReading && row <= rows; ++row) {
        QelProcessorArrayItem *item = settings->GetArrayItemAtRow(row - 1);
        if (item == nullptr)
            continue;
        const QString name = family + N(row);
        r.TextOf(name + "_Name", [&](const QString &v) { item->setArrayName(v); });
        r.Flag(name + "_Enabled", [&](bool v) { item->setIsEnabled(v); });
        r.TextOf(name + "_Type", [&](const QString &v) { item->setType(v); });
        if (orbel) {
            if (definition.IsProcessorMidShapingType(item->getType())) {
                r.Flag(name + "_MidShapeCorrectionStatus", [&](bool v) { item->setIsMidShapeCorrectionEnabled(v); });
                r.NumberIn(name + "_LowSize", -SHAPING_GAIN_LIMIT, SHAPING_GAIN_LIMIT,
                           [&](float v) { item->setLowSize(v); });
                r.NumberIn(name + "_LowMidSize", -SHAPING_GAIN_LIMIT, SHAPING_GAIN_LIMIT,
                           [&](float v) { item->setLowMidSize(v); });
            }
            r.Count(name + "_Size", [&](int v) { item->setSize(v); });
        }
        for (int c = 1; c <= ASSIGNMENT_FLAGSDeviceConfigurationXMLParserReading; ++c)
            r.Flag(name + "_Channel_" + N(c), [&](bool v) { item->setAssignmentAt(c - 1, v); });
    }
    r.SetPrefix(outputPrefix);
}

void ReadOrbelGroups(ValueReader &r, QelOutputChannel *output, QelDeviceConfigurationSettings *settings)
{
    r.Flag("_QuorvelEnabled", [&](bool v) { output->setIsYstrelEnabled(v); });
    if (QelProcessorShapingSettings *shaping = output->getShapingSettings()) {
        const int bands = static_cast<int>(shaping->getFrequencyListSize());
        for (int k = 1; k <= bands; ++k) {
            r.NumberIn("_QuorvelFrequency" + N(k), FREQUENCY_LOWEST, FREQUENCY_HIGHEST,
                       [&](float v) { shaping->setFrequencyAt(k - 1, v); });
            r.NumberIn("_QuorvelGain" + N(k), -SHAPING_GAIN_LIMIT, SHAPING_GAIN_LIMIT,
                       [&](float v) { shaping->setGainAt(k - 1, v); });
        }
    }
    if (r.Has("_ZR9ModeEnabled"))
        r.Flag("_ZR9ModeEnabled", [&](bool v) { settings->getOutputProcessing()->setIsQuorvelZR9ModeEnabled(v); });
    ReadArrayCorrectionRows(r, settings, true);
}

// The delay-integration all-pass always reads its elements; the all-pass reads
// only those present. A frequency below 10 Hz ends the run: it and every later
// band keep their values, and no enable flag is read.
void ReadAllPassRun(const ValueReader &r, QelOutputChannel *output, QelAllPassSettings *allPass, bool delayIntegration)
{
    if (allPass == nullptr)
        return;
    const QString enabledKey =
        delayIntegration ? QStringLiteral("_DelayIntEnabled") : QStringLiteral("_AllPassEnabled");
    const QString frequencyKey =
        delayIntegration ? QStringLiteral("_DelayIntFrequency") : QStringLiteral("_AllPassFrequency");
    const QString qKey = delayIntegration ? QStringLiteral("_DelayIntQPoint") : QStringLiteral("_QPoint");
    auto present = [&](const QString &key) { return delayIntegration || r.Has(key); };

    const int enables = allPass->getIsEnabled().size();
    const int bands = static_cast<int>(allPass->getFrequency().size());
    if (!delayIntegration && r.Has("_AllPassFlagEnabled"))
        r.Flag("_AllPassFlagEnabled", [&](bool v) { output->setIsAllPassEnabled(v); });
    if (delayIntegration && bands > 0 && r.Has("_DelayIntAPFFlagEnabled"))
        r.Flag("_DelayIntAPFFlagEnabled", [&](bool v) { output->setIsDelayIntAPFEnabled(v); });
    for (int k = 1; k <= bands; ++k) {
        const QString frequency = frequencyKey + N(k);
        if (present(frequency)) {
            // A refused frequency ends the run as one below 10 Hz does; a
            // missing one keeps the band's frequency and the run goes on.
            float value = 0.0f;
            bool read = false;
            r.NumberIn(frequency, std::numeric_limits<float>::lowest(), FREQUENCY_HIGHEST, [&](float v) {
                value = v;
                read = true;
            });
            if (!read && !r.Text(frequency).isEmpty())
                return;
            if (read && !(value >= LOWEST_BAND_FREQUENCY))
                return;
            if (read)
                allPass->setFrequencyAt(k - 1, value);
        }
        const QString q = qKey + N(k);
        if (present(q))
            r.NumberIn(q, Q_LOWEST, Q_HIGHEST, [&](float v) { allPass->setQNodeAt(k - 1, v); });
    }
    for (int j = 0; j < enables; ++j) {
        const QString enabled = enabledKey + N(j);
        if (present(enabled))
            r.Flag(enabled, [&](bool v) { allPass->setisEnabledAt(j, v); });
    }
}

void ReadSteeringRows(const ValueReader &r, QelDeviceConfigurationSettings *settings)
{
    const std::vector<QelMidBeamControlItem *> rows = settings->getBeamControlList();
    for (int row = 0; row < STEERING_ROWSDeviceConfigurationXMLParserReading && row < static_cast<int>(rows.size());
         ++row) {
        QelMidBeamControlItem *item = rows[row];
        if (item == nullptr)
            continue;
        const QString n = N(row);
        r.TextOf("_VRSK_ArrayName" + n, [&](const QString &v) { item->setArrayName(v); });
        r.Count("_VRSK_ElementsPerOut" + n, [&](int v) { item->setElementsPerOut(v); });
        r.TextOf("_VRSK_ControlType" + n, [&](const QString &v) { item->setControlType(v); });
        r.Count("_VRSK_StartOnOutput" + n, [&](int v) { item->setStartOnInput(v); });
        r.Count("_VRSK_NoOfElements" + n, [&](int v) { item->setNoOfElements(v); });
        r.Count("_VRSK_ElementLocation" + n, [&](int v) { item->setElementLocation(v); });
        r.TextOf("_VRSK_ProductsType" + n, [&](const QString &v) { item->setProductsType(v); });
        r.NumberIn("_VRSK_BeamAngle" + n, STEERING_SPLAY_LOWEST, STEERING_SPLAY_HIGHEST,
                   [&](float v) { item->setBeamAngle(v); });
        r.TextOf("_VRSK_AssociatedOutputs" + n, [&](const QString &v) { item->setAssociatedOutputs(v); });
        r.Flag("_VRSK_Array_Enabled" + n, [&](bool v) { item->setIsEnabled(v); });
    }
}

void ReadYstrelGroups(const ValueReader &r, QelOutputChannel *output, QelDeviceConfigurationSettings *settings,
                      const OfferedNames &names)
{
    r.Flag("_YstrelEnabled", [&](bool v) { output->setIsYstrelEnabled(v); });
    if (QelProcessorShapingSettings *shaping = output->getShapingSettings()) {
        const int bands = static_cast<int>(shaping->getFrequencyListSize());
        for (int k = 1; k <= bands; ++k) {
            r.NumberIn("_YstrelFrequency" + N(k), FREQUENCY_LOWEST, FREQUENCY_HIGHEST,
                       [&](float v) { shaping->setFrequencyAt(k - 1, v); });
            r.NameIn("_YstrelSlope" + N(k), names.Slopes(k - 1), [&](const QString &v) { shaping->setSlopeAt(k - 1, v); });
        }
        for (int k = 1; k <= bands + 1; ++k)
            r.NumberIn("_YstrelGain" + N(k), -SHAPING_GAIN_LIMIT, SHAPING_GAIN_LIMIT,
                       [&](float v) { shaping->setGainAt(k - 1, v); });
    }
    ReadAllPassRun(r, output, output->getDelayIntSettings(), true);
    ReadSteeringRows(r, settings);
    if (QelVRSKAllPassSettings *vrsk = output->getVrskAllPassSettings()) {
        r.NumberIn("_VRSK_Freq", FREQUENCY_LOWEST, FREQUENCY_HIGHEST, [&](float v) { vrsk->setFrequency(v); });
        r.Flag("_VRSK_Enabled", [&](bool v) { vrsk->setIsEnabled(v); });
        r.NumberIn("_VRSK_Q", Q_LOWEST, Q_HIGHEST, [&](float v) { vrsk->setQNode(v); });
    }
}

// Every element only when present. "_BeamDelay" holds the beam gain in every
// file; the beam record's own delay, unit, mute and polarity come from the
// "_BeamMaster" elements of newer files.
void ReadColumnArrayBeam(const ValueReader &r, QelBeamControlSettings *beam, QelChannelSettingsItem *s)
{
    if (beam == nullptr)
        return;
    const int angles = static_cast<int>(beam->getAngle().size());
    for (int k = 1; k <= angles; ++k)
        if (r.Has("_BeamControlAngle" + N(k)))
            r.DoubleIn("_BeamControlAngle" + N(k), -BEAM_ANGLE_LIMIT, BEAM_ANGLE_LIMIT,
                       [&](double v) { beam->setAngleAt(k - 1, v); });
    const int spreads = static_cast<int>(beam->getSpread().size());
    for (int k = 1; k <= spreads; ++k)
        if (r.Has("_BeamControlSpread" + N(k)))
            r.DoubleIn("_BeamControlSpread" + N(k), BEAM_SPREAD_LOWEST, BEAM_SPREAD_HIGHEST,
                       [&](double v) { beam->setSpreadAt(k - 1, v); });
    // Only the three beam types exist; another number keeps the type, and a
    // text that is no count is refused as such.
    if (r.Has("_BeamControlType"))
        r.Count("_BeamControlType", [&](int value) {
            if (value >= QEL_BEAM_TYPE_SINGLE && value <= QEL_BEAM_TYPE_BOTTOM_SPLIT)
                beam->setBeamType(static_cast<QEL_BEAM_TYPE>(value));
            else
                QelLogWriter::GetWriter()->WriteLog(
                    QEL_LOG_ERROR,
                    QStringLiteral("Error: beam type %1 is not known; the beam type is kept").arg(value));
        });
    if (r.Has("_BeamGain"))
        r.NumberIn("_BeamGain", OUTPUT_GAIN_LOWEST, OUTPUT_GAIN_HIGHEST, [&](float v) { beam->setGain(v); });
    if (r.Has("_BeamDelay"))
        r.NumberIn("_BeamDelay", OUTPUT_GAIN_LOWEST, OUTPUT_GAIN_HIGHEST, [&](float v) { beam->setGain(v); });
    if (s != nullptr) {
        if (r.Has("_BeamMuted"))
            r.Flag("_BeamMuted", [&](bool v) { s->setIsMuted(v); });
        if (r.Has("_BeamPolarity"))
            r.Flag("_BeamPolarity", [&](bool v) { s->setIsPolarityNormal(v); });
        if (r.Has("_BeamDelayUnit"))
            s->setdelayTimeUnit(r.Text("_BeamDelayUnit"));
    }
    if (r.Has("_BeamMasterDelay"))
        r.NumberIn("_BeamMasterDelay", 0.0f, DELAY_HIGHEST, [&](float v) { beam->setDelay(v); });
    if (r.Has("_BeamMasterDelayUnit"))
        beam->setdelayTimeUnit(r.Text("_BeamMasterDelayUnit"));
    if (r.Has("_BeamMasterMuted"))
        r.Flag("_BeamMasterMuted", [&](bool v) { beam->setIsMuted(v); });
    if (r.Has("_BeamMasterPolarity"))
        r.Flag("_BeamMasterPolarity", [&](bool v) { beam->setIsPolarityNormal(v); });
}

void ShowWarning(const QString &text) { QelNotice::Show(QEL_MESSAGE_WARNING, text, QString()); }

} // namespace

bool QelDeviceConfigurationXMLParser::ReadXMLData(QelProject &project, QString path)
{
    QelLogWriter *log = QelLogWriter::GetWriter();
    log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Begin -> QelDeviceConfigurationXMLParser:ReadXMLData"));
    const bool exists = QFileInfo::exists(path) || QFileInfo(path).isSymLink();
    QString parseError;
    refusedValues = 0;
    firstRefusedValue.clear();
    missingValues = 0;
    firstMissingValue.clear();
    // The part is read in one streaming pass within the bounds of outside
    // documents, without a tree: what the reading below looks up are the
    // texts of the processors' and snapshots' child elements. Nothing is
    // applied before the whole part has passed.
    QelProcessorPartElements part;
    bool read = QelBoundedXML::VisitFile(path, part, &parseError, QStringLiteral("DEVICECONFIGURATION"),
                                         QelBoundedXML::MAX_BYTES, QelProcessorValueCheck::MAX_PART_RECORDS);
    if (read && part.TooMany()) {
        read = false;
        parseError = QStringLiteral("the part holds more than %1 \"SignalProcessor\" and \"SNAPSHOT\" elements")
                         .arg(QelProcessorValueCheck::MAX_PART_RECORDS);
    }
    if (!read) {
        log->WriteLog(QEL_LOG_ERROR, QStringLiteral("Error: Cannot read file deviceconfiguration.xml: ") + parseError);
        // A missing part is an older or empty project; a damaged one is worth telling.
        if (exists)
            ShowWarning(QStringLiteral("The processor settings part \"%1\" of the project could not be read: %2. "
                                       "The project opens without the processors it holds.")
                            .arg(QFileInfo(path).fileName(), parseError));
        return false;
    }
    part.Finish();

    // A processor the part names a second time is left out, and told: its
    // settings would go over the first one's unseen.
    QSet<QString> named;
    for (const Element &processor : part.processors) {
        const QString name = processor.FirstText(QStringLiteral("DeviceName")).trimmed();
        if (!name.isEmpty() && named.contains(name)) {
            ShowWarning(QStringLiteral("The processor '%1' is named more than once in the project: only its first "
                                       "settings were loaded")
                            .arg(QelXMLSection::Printable(name)));
            continue;
        }
        named.insert(name);
        ReadProcessorDeviceSettings(processor, project);
    }
    for (const Element &snapshot : part.snapshots)
        ReadSnapshotSettings(snapshot, project);

    if (refusedValues > 0)
        log->WriteLog(QEL_LOG_ERROR, QStringLiteral("deviceconfiguration.xml: %1 values are no numbers a processor "
                                                    "takes and were not read (the first: %2)")
                                         .arg(refusedValues)
                                         .arg(firstRefusedValue));
    if (missingValues > 0)
        log->WriteLog(QEL_LOG_ERROR, QStringLiteral("deviceconfiguration.xml: %1 values are missing from their "
                                                    "records and keep their defaults (the first: %2)")
                                         .arg(missingValues)
                                         .arg(firstMissingValue));
    // The open tells the user, once for the part.
    QelXMLSection::ValueTally::NoteShown(firstRefusedValue, refusedValues);
    QelXMLSection::ValueTally::NoteMissing(firstMissingValue, missingValues);
    log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("End   <- QelDeviceConfigurationXMLParser:ReadXMLData"));
    return true;
}

void QelDeviceConfigurationXMLParser::ReadProcessorDeviceSettings(const Element &element, QelProject &project)
{
    const QString name = element.FirstText(QStringLiteral("DeviceName")).trimmed();
    const QString type = MapOlderType(element.FirstText(QStringLiteral("DeviceType")).trimmed());

    const bool development = project.projectSettings != nullptr && project.projectSettings->IsDevelopmentMode();
    if (!development && QelProductDefinition::BuiltIn().IsDevelopmentOnly(type)) {
        ShowWarning(QStringLiteral("Unsupported processor type '") + type + QStringLiteral("' cannot be loaded"));
        return;
    }
    // An existing processor keeps its type, layer and snapshots and takes the values.
    if (project.GetProcessorByName(name) == nullptr)
        project.CreateProcessor(type, name);
    ReadDeviceSettings(project.GetProcessorByName(name), element, type);
}

// Name and type are trimmed and older types mapped as for processor elements,
// so that a snapshot finds the processor its element created.
void QelDeviceConfigurationXMLParser::ReadSnapshotSettings(const Element &element, QelProject &project)
{
    const QString name = element.FirstText(QStringLiteral("DeviceName")).trimmed();
    const QString type = MapOlderType(element.FirstText(QStringLiteral("DeviceType")).trimmed());

    QelDeviceConfigurationSettings *processor = project.GetProcessorByName(name);
    if (processor == nullptr)
        return;
    std::unique_ptr<QelDeviceConfigurationSettings> settings(project.GetDeviceObject(type, name));
    if (!settings)
        return;
    ReadDeviceSettings(settings.get(), element, type);

    auto *snapshot = new QelProcessorSnapShot(settings.release());
    snapshot->setId(element.FirstText(QStringLiteral("SnapShotID")).toInt());
    snapshot->setName(element.FirstText(QStringLiteral("SnapShotName")));
    snapshot->setDescription(element.FirstText(QStringLiteral("SnapShotDescription")));
    std::vector<QelProcessorSnapShot *> library = processor->getSnapShotLibrary();
    library.push_back(snapshot);
    processor->setSnapShotLibrary(library);
}

void QelDeviceConfigurationXMLParser::ReadDeviceSettings(QelDeviceConfigurationSettings *settings,
                                                         const Element &element, QString type)
{
    if (settings == nullptr || settings->getOutputProcessing() == nullptr)
        return;
    const ElementIndex index(element, lookup == ElementLookup::Indexed);
    QSet<QString> refused;
    QSet<QString> missing;
    ValueReader r(index, &refused, &firstRefusedValue, &missing, &firstMissingValue);
    const QString ownType = settings->getDeviceType();
    const bool orbel = IsOrbelType(type);
    const bool zephan = IsZephanType(type);
    const bool highPassMethod = CarriesHighPassMethod(ownType);
    const bool allPass = !IsZephanType(ownType);
    const bool columnArray = IsColumnArrayType(ownType);
    const OfferedNames names(ownType);

    const QelOutputProcessingItem *outputs = settings->getOutputProcessing();
    const int count = outputs->getChannelListSize();
    for (int key = 0; key < count; ++key) {
        QelOutputChannel *output = outputs->GetChannelAt(key);
        if (output == nullptr)
            continue;
        r.SetPrefix(QStringLiteral("Output") + N(key + 1));
        QelChannelSettingsItem *channel = output->getChannelSettings();
        if (channel != nullptr)
            ReadOutputSettings(r, channel, names, highPassMethod);
        r.Flag("_ParametricEnabled", [&](bool v) { output->setIsParametericEnabled(v); });
        r.Flag("_EqualizationEnabled", [&](bool v) { output->setIsEqualisationEnabled(v); });
        if (QelProcessorParametricSettings *parametric = output->getParametricSettings()) {
            r.Flag("_SelectAllEnabled", [&](bool v) { parametric->setSelectAll(v); });
            ReadParametricBands(r, parametric);
        }
        if (orbel)
            ReadOrbelGroups(r, output, settings);
        else
            ReadYstrelGroups(r, output, settings, names);
        if (allPass)
            ReadAllPassRun(r, output, output->getAllPassSettings(), false);
        if (columnArray)
            ReadColumnArrayBeam(r, settings->getBeamControlSettings(), channel);
        if (zephan)
            ReadArrayCorrectionRows(r, settings, false);
    }
    refusedValues += refused.size();
    missingValues += missing.size();
}
