/*
 * Writes processor configurations and their snapshots as flat XML, one element per value, and
 * decides from the processor type which groups an output carries. SaveXMLFile opens the root
 * element and has the processors written before the snapshots; both paths end in
 * WriteDeviceSettings, which walks the outputs and hands each to WriteOutput. An ElementWriter
 * puts the current output's prefix before every key and collects the names of lists that ran
 * short. That set lives for one configuration and becomes a single log line. The type tests at the
 * end are static, so the writing helpers can call them without a parser.
 */
#include "Processor/QelDeviceConfigurationXMLParser.h"

#include "Application/QelConstants.h"
#include "Application/QelLogWriter.h"
#include "Application/QelNumberText.h"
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
#include "Processor/QelProcessorSnapShot.h"
#include "Processor/QelVRSKAllPassSettings.h"
#include "Project/QelProject.h"
#include "Project/QelXMLPartFile.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"

#include <QSet>
#include <QStringList>
#include <QXmlStreamWriter>

namespace {

// Bands written for the types that HasFiveParametricBands accepts; for the others the length of
// the enable list decides.
constexpr int FIVE_BANDS = 5;
// Rows written whatever the list holds: a list of six rows yields rows 1 to 6 and a shortfall note
// for 7 and 8, and rows beyond the eighth are not written.
constexpr int ARRAY_CORRECTION_ROWSDeviceConfigurationXMLParser = 8;
constexpr int STEERING_ROWSDeviceConfigurationXMLParser = 4;
// Zephan rows carry this many flags regardless of the processor's output count, which is why
// WriteOutput can pass 0 outputs for them.
constexpr int ZEPHAN_ASSIGNMENT_FLAGS = 16;

const QStringList &OrbelTypes()
{
    // Built on the first call, so the list does not depend on the order in which globals of
    // different source files are constructed, provided nothing calls it before main.
    static const QStringList types{QelConst::PROCESSOR_ORBEL_408, QelConst::PROCESSOR_ORBEL_616,
                                   QelConst::PROCESSOR_ORBEL_616_AES};
    return types;
}

// The compact spellings stand beside the constants, so a configuration whose type was never passed
// through MapOlderType is still recognised as a column array.
const QStringList &ColumnArrayTypes()
{
    static const QStringList types{QelConst::PROCESSOR_KOL_32, QelConst::PROCESSOR_KOL_64, QelConst::PROCESSOR_KOL_96,
                                   QStringLiteral("KOL32"),    QStringLiteral("KOL64"),    QStringLiteral("KOL96")};
    return types;
}

// Single-precision values are widened first, so 0.64f is written as the
// double nearest to it with six digits: "0.64".
QString Number(double value) { return QelNumberText::Real(value); }
// Flags are stored as the digits 1 and 0, not as words; both the single flags and the flag lists
// go through here.
QString Flag(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

// Writes the elements of one configuration. Entries that a list does not hold
// are left out and remembered, so the save reports each short list once.
class ElementWriter
{
public:
    // Keeps references to both arguments, so the stream and the set must outlive the writer.
    // WriteDeviceSettings declares the set before the writer for that reason.
    ElementWriter(QXmlStreamWriter &xml, QSet<QString> &shortfalls) : xml(xml), shortfalls(shortfalls) {}

    // The previous prefix is returned, so a group named without the output
    // number can put it back.
    QString SetPrefix(const QString &p)
    {
        QString previous = prefix;
        prefix = p;
        return previous;
    }

    // Every element goes through here, so the prefix is applied in one place: prefix "Output2" and
    // key "_Gain" give "Output2_Gain". Keys of output values therefore start with an underscore.
    void Text(const QString &key, const QString &value) { xml.writeTextElement(prefix + key, value); }
    // The leading :: is needed because the member hides the free function of the same name;
    // without it the call would look for a one-argument member.
    void Number(const QString &key, double value) { Text(key, ::Number(value)); }
    void Flag(const QString &key, bool value) { Text(key, ::Flag(value)); }
    void Integer(const QString &key, int value) { Text(key, QString::number(value)); }

    // The list entry at index, as the element key + number; what the list
    // does not hold is noted instead.
    template <typename List, typename Encode>
    void At(const QString &key, int number, const List &list, int index, const QString &what, Encode encode)
    {
        // The element number and the list index are separate because most runs count elements from
        // 1 but entries from 0. The size is cast to int so that a negative index is compared as
        // signed and rejected instead of turning into a huge unsigned value.
        if (index >= 0 && index < static_cast<int>(list.size()))
            Text(key + QString::number(number), encode(list[index]));
        else
            Short(what);
    }
    template <typename List>
    void NumberAt(const QString &key, int number, const List &list, int index, const QString &what)
    {
        // The lambda takes a double, so entries of float lists are widened on the way in, as the
        // number formatting expects.
        At(key, number, list, index, what, [](double v) { return ::Number(v); });
    }
    template <typename List>
    void FlagAt(const QString &key, int number, const List &list, int index, const QString &what)
    {
        // Taking the value as bool lets this work for std::vector<bool> too, whose elements are
        // proxy objects and not real bools.
        At(key, number, list, index, what, [](bool v) { return ::Flag(v); });
    }

    // A set keeps equal texts once: five missing gains on each of eight outputs leave one entry,
    // not forty. Callers should therefore pass a fixed text without band or output numbers.
    void Short(const QString &what) { shortfalls.insert(what); }

private:
    QXmlStreamWriter &xml;
    QSet<QString> &shortfalls;
    QString prefix;
};

// Needs a non-null s; WriteOutput checks it. The flag only governs the high-pass filter method:
// the high-pass frequency and its enable flag are written for every type.
void WriteOutputSettings(ElementWriter &w, const QelChannelSettingsItem *s, bool highPassMethod)
{
    w.Text("_Label", s->getLabel());
    w.Number("_Gain", s->getGain());
    w.Flag("_Polarity", s->getIsPolarityNormal());
    w.Flag("_DIPolarity", s->getIsDIPolarityNormal());
    w.Number("_Delay", s->getDelay());
    w.Text("_DelayUnit", s->getdelayTimeUnit());
    w.Text("_DelayIntegration", s->getDelayIntegration());
    w.Flag("_Muted", s->getIsMuted());
    if (highPassMethod)
        w.Text("_HighPassFilter", s->getHighPassMethod());
    w.Number("_HighPassFrequency", s->getHighPassFrequency());
    w.Flag("_HighPassEnabled", s->getIsHighPassEnabled());
    w.Text("_LowPassFilter", s->getLowPassMethod());
    w.Number("_LowPassFrequency", s->getLowPassFrequency());
    w.Flag("_LowPassEnabled", s->getIsLowPassEnabled());
    w.Number("_AtmosCorrectionDistanceMeters", s->getAtmosCorrectionDistance1());
    w.Flag("_AtmosCorrectionDistanceEnabled", s->getAtmosCorrectionDistanceEnabled());
    w.Text("_AtmosCorrectionGainFactor", s->getAtmosGainFactor());
}

// The enable list sets the count for types without a fixed one. If it has 10 entries and the gain
// list 8, ten enable flags and eight gains are written and the gain list is noted as short. With
// the fixed five, entries past the fifth are not written.
void WriteParametricBands(ElementWriter &w, const QelProcessorParametricSettings *p, const QString &type)
{
    const QVector<bool> enables = p->getEnableList();
    const QVector<float> frequencies = p->getFrequencyList();
    const QVector<float> bandwidths = p->getBandwidthList();
    const QVector<float> gains = p->getGainList();
    const int bands = QelDeviceConfigurationXMLParser::HasFiveParametricBands(type) ? FIVE_BANDS : enables.size();
    for (int k = 1; k <= bands; ++k) {
        w.FlagAt("_Enabled", k, enables, k - 1, QStringLiteral("parametric enable list"));
        w.NumberAt("_Frequency", k, frequencies, k - 1, QStringLiteral("parametric frequency list"));
        w.NumberAt("_Bandwidth", k, bandwidths, k - 1, QStringLiteral("parametric bandwidth list"));
        w.NumberAt("_Gain", k, gains, k - 1, QStringLiteral("parametric gain list"));
    }
}

// Rows 1 to 8 of the array-correction list; Orbel rows carry their size, the
// mid-shaping fields of a mid-shaping type and one flag per output, Zephan
// rows always sixteen flags.
void WriteArrayCorrectionRows(ElementWriter &w, const QelDeviceConfigurationSettings *settings, bool orbel,
                              int outputs)
{
    const std::vector<QelProcessorArrayItem *> rows = settings->getArrayCorrectionList();
    const QString family = orbel ? QStringLiteral("OrbelArray") : QStringLiteral("ZephanArray");
    const int flags = orbel ? outputs : ZEPHAN_ASSIGNMENT_FLAGS;
    const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
    // The rows carry no output number, although every output's run holds them.
    const QString outputPrefix = w.SetPrefix(QString());
    for (int r = 1; r <= ARRAY_CORRECTION_ROWSDeviceConfigurationXMLParser; ++r) {
        // A row past the end of the list and an empty entry are treated alike: noted and skipped,
        // while later rows keep their own numbers.
        const QelProcessorArrayItem *row = r <= static_cast<int>(rows.size()) ? rows[r - 1] : nullptr;
        if (row == nullptr) {
            w.Short(QStringLiteral("array-correction rows"));
            continue;
        }
        const QString name = family + QString::number(r);
        w.Text(name + "_Name", row->getArrayName());
        w.Flag(name + "_Enabled", row->getIsEnabled());
        w.Text(name + "_Type", row->getType());
        // The mid-shaping elements appear only when the built-in product definition knows the
        // row's type as mid-shaping, so their presence can differ from row to row within one
        // processor.
        if (orbel && definition.IsProcessorMidShapingType(row->getType())) {
            w.Flag(name + "_MidShapeCorrectionStatus", row->getIsMidShapeCorrectionEnabled());
            w.Number(name + "_LowSize", row->getLowSize());
            w.Number(name + "_LowMidSize", row->getLowMidSize());
        }
        if (orbel)
            w.Integer(name + "_Size", row->getSize());
        // The assignment may be shorter than the number of flags. For an Orbel processor with 8
        // outputs and an assignment of 6, channels 1 to 6 are written and the missing two are
        // noted.
        const std::vector<bool> assignment = row->getAssignment();
        for (int c = 1; c <= flags; ++c)
            w.FlagAt(name + "_Channel_", c, assignment, c - 1, QStringLiteral("array-correction output assignment"));
    }
    // Has to be put back before returning: for Orbel types the all-pass elements of the same
    // output follow, and without it they would lose their "Output<n>" and be the same for every
    // output.
    w.SetPrefix(outputPrefix);
}

void WriteOrbelGroups(ElementWriter &w, const QelOutputChannel *output,
                      const QelDeviceConfigurationSettings *settings)
{
    w.Flag("_QuorvelEnabled", output->getIsYstrelEnabled());
    if (const QelProcessorShapingSettings *shaping = output->getShapingSettings()) {
        const std::vector<float> frequencies = shaping->getFrequencyList();
        const std::vector<float> gains = shaping->getGainList();
        // The frequency list sets the number of bands. A shorter gain list is noted, and gains
        // beyond the last frequency are not written.
        for (int k = 1; k <= static_cast<int>(frequencies.size()); ++k) {
            w.NumberAt("_QuorvelFrequency", k, frequencies, k - 1, QStringLiteral("shaping frequency list"));
            w.NumberAt("_QuorvelGain", k, gains, k - 1, QStringLiteral("shaping gain list"));
        }
    } else {
        w.Short(QStringLiteral("shaping equaliser"));
    }
    // Not null here, because WriteDeviceSettings returns before any output is written when the
    // configuration has no output processing.
    const QelOutputProcessingItem *outputs = settings->getOutputProcessing();
    w.Flag("_ZR9ModeEnabled", outputs->getIsQuorvelZR9ModeEnabled());
    // The rows belong to the configuration, so each output repeats the same set; the number of
    // outputs becomes the number of assignment flags per row.
    WriteArrayCorrectionRows(w, settings, true, outputs->getChannelListSize());
}

// Enable flags numbered from 0, then frequency and Q pairs numbered from 1.
void WriteAllPassRun(ElementWriter &w, const QelAllPassSettings *allPass, const QString &enabledKey,
                     const QString &frequencyKey, const QString &qKey, const QString &what)
{
    // Missing settings are noted under the caller's text, while a short Q list gets that text plus
    // " Q list", so the log tells the two cases apart.
    if (allPass == nullptr) {
        w.Short(what);
        return;
    }
    // The two runs take their lengths from different lists and start at different numbers: two
    // enables and two frequencies give enable elements 0 and 1 but frequency and Q elements 1 and
    // 2. Changing either start would rename elements in the file.
    const QVector<bool> enables = allPass->getIsEnabled();
    for (int k = 0; k < enables.size(); ++k)
        w.Flag(enabledKey + QString::number(k), enables[k]);
    const std::vector<float> frequencies = allPass->getFrequency();
    const std::vector<float> qs = allPass->getQNode();
    for (int k = 1; k <= static_cast<int>(frequencies.size()); ++k) {
        w.NumberAt(frequencyKey, k, frequencies, k - 1, what);
        w.NumberAt(qKey, k, qs, k - 1, what + QStringLiteral(" Q list"));
    }
}

// Writes the configuration's first four steering rows under the current output's prefix, so every
// output of a non-Orbel processor repeats them. Row numbers run from 0 to 3, unlike the
// array-correction rows, which start at 1: the first name on output 1 becomes
// "Output1_VRSK_ArrayName0".
void WriteSteeringRows(ElementWriter &w, const QelDeviceConfigurationSettings *settings)
{
    const std::vector<QelMidBeamControlItem *> rows = settings->getBeamControlList();
    for (int r = 0; r < STEERING_ROWSDeviceConfigurationXMLParser; ++r) {
        // Missing and empty rows are skipped one by one, so a gap at row 1 does not renumber rows
        // 2 and 3.
        const QelMidBeamControlItem *row = r < static_cast<int>(rows.size()) ? rows[r] : nullptr;
        if (row == nullptr) {
            w.Short(QStringLiteral("Varsk steering rows"));
            continue;
        }
        const QString n = QString::number(r);
        w.Text("_VRSK_ArrayName" + n, row->getArrayName());
        w.Integer("_VRSK_ElementsPerOut" + n, row->getElementsPerOut());
        w.Text("_VRSK_ControlType" + n, row->getControlType());
        w.Integer("_VRSK_StartOnOutput" + n, row->getStartOnOutput());
        w.Integer("_VRSK_NoOfElements" + n, row->getNoOfElements());
        w.Integer("_VRSK_ElementLocation" + n, row->getElementLocation());
        w.Text("_VRSK_ProductsType" + n, row->getProductsType());
        w.Number("_VRSK_BeamAngle" + n, row->getBeamAngle());
        w.Text("_VRSK_AssociatedOutputs" + n, row->getAssociatedOutputs());
        w.Flag("_VRSK_Array_Enabled" + n, row->getIsEnabled());
    }
}

// Serves every type that is not Orbel, Zephan and column-array types included; those add their own
// groups afterwards in WriteOutput.
void WriteYstrelGroups(ElementWriter &w, const QelOutputChannel *output,
                       const QelDeviceConfigurationSettings *settings)
{
    w.Flag("_YstrelEnabled", output->getIsYstrelEnabled());
    if (const QelProcessorShapingSettings *shaping = output->getShapingSettings()) {
        const std::vector<float> frequencies = shaping->getFrequencyList();
        const std::vector<QString> slopes = shaping->getSlopeList();
        const std::vector<float> gains = shaping->getGainList();
        // The frequency count drives all three lists: with four frequencies, slopes 1 to 4 and
        // gains 1 to 5 are written. With no frequencies at all, gain 1 is still attempted, and
        // noted if the list is empty.
        const int bands = static_cast<int>(frequencies.size());
        for (int k = 1; k <= bands; ++k) {
            w.NumberAt("_YstrelFrequency", k, frequencies, k - 1, QStringLiteral("shaping frequency list"));
            w.At("_YstrelSlope", k, slopes, k - 1, QStringLiteral("shaping slope list"),
                 [](const QString &v) { return v; });
        }
        // The shaping gain list holds one entry more than the frequencies.
        for (int k = 1; k <= bands + 1; ++k)
            w.NumberAt("_YstrelGain", k, gains, k - 1, QStringLiteral("shaping gain list"));
    } else {
        w.Short(QStringLiteral("shaping equaliser"));
    }
    w.Flag("_DelayIntAPFFlagEnabled", output->getIsDelayIntAPFEnabled());
    WriteAllPassRun(w, output->getDelayIntSettings(), "_DelayIntEnabled", "_DelayIntFrequency", "_DelayIntQPoint",
                    QStringLiteral("delay-integration all-pass"));
    WriteSteeringRows(w, settings);
    // Unlike the other groups, absent Varsk all-pass settings are left out without a shortfall
    // note, so they cause no warning in the log.
    if (const QelVRSKAllPassSettings *vrsk = output->getVrskAllPassSettings()) {
        w.Number("_VRSK_Freq", vrsk->getFrequency());
        w.Flag("_VRSK_Enabled", vrsk->getIsEnabled());
        w.Number("_VRSK_Q", vrsk->getQNode());
    }
}

// "_BeamDelay" carries the beam gain and the next three the output's own
// values, as files have always held them; the beam record's own delay, unit,
// mute and polarity follow under names of their own so that they survive.
void WriteColumnArrayBeam(ElementWriter &w, const QelBeamControlSettings *beam, const QelChannelSettingsItem *s)
{
    if (beam == nullptr) {
        w.Short(QStringLiteral("column-array beam settings"));
        return;
    }
    // Angles and spreads are counted separately, each by its own list, so their numbers of
    // elements may differ and neither can run short.
    const std::vector<double> angles = beam->getAngle();
    for (int k = 1; k <= static_cast<int>(angles.size()); ++k)
        w.Number("_BeamControlAngle" + QString::number(k), angles[k - 1]);
    const std::vector<double> spreads = beam->getSpread();
    for (int k = 1; k <= static_cast<int>(spreads.size()); ++k)
        w.Number("_BeamControlSpread" + QString::number(k), spreads[k - 1]);
    // The enumeration is stored by its numeric value, which makes those values part of the file
    // format: renumbering the enumerators would change the meaning of saved files.
    w.Integer("_BeamControlType", static_cast<int>(beam->getBeamType()));
    w.Number("_BeamGain", beam->getGain());
    w.Number("_BeamDelay", beam->getGain());
    // Without output settings these three elements are left out; WriteOutput has already noted the
    // gap, so no second note is made.
    if (s != nullptr) {
        w.Flag("_BeamMuted", s->getIsMuted());
        w.Flag("_BeamPolarity", s->getIsPolarityNormal());
        w.Text("_BeamDelayUnit", s->getdelayTimeUnit());
    }
    w.Number("_BeamMasterDelay", beam->getDelay());
    w.Text("_BeamMasterDelayUnit", beam->getdelayTimeUnit());
    w.Flag("_BeamMasterMuted", beam->getIsMuted());
    w.Flag("_BeamMasterPolarity", beam->getIsPolarityNormal());
}

// Writes one output in a fixed order: its settings, the parametric equaliser, the Orbel or Ystrel
// groups, then whatever the type adds. A missing part is noted and the rest still written. The
// output must not be null and the prefix must already name it.
void WriteOutput(ElementWriter &w, const QelOutputChannel *output, const QelDeviceConfigurationSettings *settings,
                 const QString &type)
{
    const QelChannelSettingsItem *channel = output->getChannelSettings();
    if (channel != nullptr)
        WriteOutputSettings(w, channel, QelDeviceConfigurationXMLParser::CarriesHighPassMethod(type));
    else
        w.Short(QStringLiteral("output settings"));

    w.Flag("_ParametricEnabled", output->getIsParametericEnabled());
    w.Flag("_EqualizationEnabled", output->getIsEqualisationEnabled());
    const QelProcessorParametricSettings *parametric = output->getParametricSettings();
    if (parametric != nullptr) {
        w.Flag("_SelectAllEnabled", parametric->getSelectAll());
        WriteParametricBands(w, parametric, type);
    } else {
        w.Short(QStringLiteral("parametric equaliser"));
    }

    // Everything not in the Orbel list takes the other branch, so an unknown type name is written
    // with the Ystrel groups.
    if (QelDeviceConfigurationXMLParser::IsOrbelType(type))
        WriteOrbelGroups(w, output, settings);
    else
        WriteYstrelGroups(w, output, settings);

    if (!QelDeviceConfigurationXMLParser::IsZephanType(type)) {
        w.Flag("_AllPassFlagEnabled", output->getIsAllPassEnabled());
        WriteAllPassRun(w, output->getAllPassSettings(), "_AllPassEnabled", "_AllPassFrequency", "_QPoint",
                        QStringLiteral("all-pass"));
    }
    // The beam record belongs to the configuration and is repeated under each output; only the
    // mute, polarity and delay unit taken from the channel differ between outputs.
    if (QelDeviceConfigurationXMLParser::IsColumnArrayType(type))
        WriteColumnArrayBeam(w, settings->getBeamControlSettings(), channel);
    // The output count of 0 is not used on this path, since the rows take the fixed number of
    // Zephan flags.
    if (QelDeviceConfigurationXMLParser::IsZephanType(type))
        WriteArrayCorrectionRows(w, settings, false, 0);
}

} // namespace

QelDeviceConfigurationXMLParser::QelDeviceConfigurationXMLParser(ElementLookup lookup) : lookup(lookup) {}

// The comparison is exact, including case and spaces, so a spelling outside the list is not
// treated as Orbel.
bool QelDeviceConfigurationXMLParser::IsOrbelType(const QString &type) { return OrbelTypes().contains(type); }

bool QelDeviceConfigurationXMLParser::IsZephanType(const QString &type)
{
    return type == QelConst::PROCESSOR_ZEPHAN_616 || type == QelConst::PROCESSOR_ZEPHAN_616_AES;
}

bool QelDeviceConfigurationXMLParser::IsColumnArrayType(const QString &type)
{
    return ColumnArrayTypes().contains(type);
}

bool QelDeviceConfigurationXMLParser::HasFiveParametricBands(const QString &type)
{
    return type == QelConst::PROCESSOR_ZEPHAN_616_AES || IsColumnArrayType(type);
}

// Looser than IsOrbelType on purpose of scope: any name containing "orbel" in any case is denied
// the method, even one that is not in the Orbel list and so gets the Ystrel groups.
bool QelDeviceConfigurationXMLParser::CarriesHighPassMethod(const QString &type)
{
    return !type.contains(QLatin1String("orbel"), Qt::CaseInsensitive);
}

// Changes only the listed spellings and returns any other name as it came, so mapping a name twice
// gives the same result as mapping it once for the Cirrox types: "Cirrox 816" becomes "CIRROX
// 816", which matches none of the cases.
QString QelDeviceConfigurationXMLParser::MapOlderType(const QString &type)
{
    if (type == QLatin1String("Cirrox 816") || type == QLatin1String("Cirrox 816 AES") ||
        type == QLatin1String("Cirrox 408"))
        return type.toUpper();
    if (type == QLatin1String("KOL32"))
        return QelProductNames::KOL32;
    if (type == QLatin1String("KOL64"))
        return QelProductNames::KOL64;
    if (type == QLatin1String("KOL96"))
        return QelProductNames::KOL96;
    return type;
}

// Both sides are mapped before an exact comparison, so "Cirrox 408" equals "CIRROX 408", but
// "cirrox 408" equals neither because that spelling is not mapped.
bool QelDeviceConfigurationXMLParser::IsSameType(const QString &a, const QString &b)
{
    return MapOlderType(a) == MapOlderType(b);
}

bool QelDeviceConfigurationXMLParser::SaveXMLFile(QelProject &project, QString path, QString *error)
{
    return QelXMLPartFile::Write(path, error, [&](QXmlStreamWriter &xml) {
        xml.writeStartElement(QStringLiteral("DEVICECONFIGURATION"));
        // A project without processors still produces a file holding the bare root element,
        // because the root is opened and closed regardless and the snapshot pass then has no names
        // to walk.
        if (!project.processorNames.isEmpty())
            WriteDeviceSettingsForProcessors(project, xml);
        WriteDeviceSettingsForSnapShots(project, xml);
        xml.writeEndElement();
    });
}

void QelDeviceConfigurationXMLParser::WriteDeviceSettingsForProcessors(QelProject &project, QXmlStreamWriter &xml)
{
    for (const QString &name : project.processorNames) {
        QelDeviceConfigurationSettings *settings = project.GetProcessorByName(name);
        // One unresolved name costs only that processor: it is logged and the loop goes on, so the
        // save as a whole does not fail for it.
        if (settings == nullptr) {
            QelLogWriter::GetWriter()->WriteLog(
                QEL_LOG_ERROR, QStringLiteral("Error: processor '%1' has no configuration and was not saved").arg(name));
            continue;
        }
        xml.writeStartElement(QStringLiteral("SignalProcessor"));
        xml.writeTextElement(QStringLiteral("DeviceName"), settings->getDeviceName());
        xml.writeTextElement(QStringLiteral("DeviceType"), settings->getDeviceType());
        // Writes into the element opened above and may add nothing, for instance when there is no
        // output processing; the element then holds just the name and type.
        WriteDeviceSettings(project, xml, settings);
        xml.writeEndElement();
    }
}

void QelDeviceConfigurationXMLParser::WriteDeviceSettingsForSnapShots(QelProject &project, QXmlStreamWriter &xml)
{
    for (const QString &name : project.processorNames) {
        const QelDeviceConfigurationSettings *settings = project.GetProcessorByName(name);
        if (settings == nullptr)
            continue; // logged with the processors
        // Only the list of pointers is copied; the snapshots stay owned by the configuration and
        // must not be deleted here.
        const std::vector<QelProcessorSnapShot *> library = settings->getSnapShotLibrary();
        for (const QelProcessorSnapShot *snapshot : library) {
            if (snapshot == nullptr || snapshot->getDcSettings() == nullptr) {
                QelLogWriter::GetWriter()->WriteLog(
                    QEL_LOG_ERROR,
                    QStringLiteral("Error: a snapshot of processor '%1' holds no configuration and was not saved")
                        .arg(name));
                continue;
            }
            xml.writeStartElement(QStringLiteral("SNAPSHOT"));
            // Name and type come from the owning processor, not from the snapshot's copy, so a
            // snapshot taken before a rename is stored under the present name. The groups inside
            // still follow the type held by the copy, since WriteDeviceSettings reads it from the
            // settings it is given.
            xml.writeTextElement(QStringLiteral("DeviceName"), settings->getDeviceName());
            xml.writeTextElement(QStringLiteral("DeviceType"), settings->getDeviceType());
            xml.writeTextElement(QStringLiteral("SnapShotID"), QString::number(snapshot->getId()));
            xml.writeTextElement(QStringLiteral("SnapShotName"), snapshot->getName());
            xml.writeTextElement(QStringLiteral("SnapShotDescription"), snapshot->getDescription());
            WriteDeviceSettings(project, xml, snapshot->getDcSettings());
            xml.writeEndElement();
        }
    }
}

// Runs once per configuration or snapshot copy and leaves opening and closing the surrounding
// element to the caller. Null settings or missing output processing write nothing and log nothing.
void QelDeviceConfigurationXMLParser::WriteDeviceSettings(QelProject &, QXmlStreamWriter &xml,
                                                          QelDeviceConfigurationSettings *settings)
{
    if (settings == nullptr || settings->getOutputProcessing() == nullptr)
        return;
    const QelOutputProcessingItem *outputs = settings->getOutputProcessing();
    const QString type = settings->getDeviceType();
    QSet<QString> shortfalls;
    ElementWriter w(xml, shortfalls);
    const int count = outputs->getChannelListSize();
    // Keys run from 0 while element names count from 1, so key 0 becomes "Output1". A missing key
    // is noted and skipped without shifting the numbers of the outputs after it.
    for (int key = 0; key < count; ++key) {
        const QelOutputChannel *output = outputs->GetChannelAt(key);
        if (output == nullptr) {
            shortfalls.insert(QStringLiteral("outputs numbered without gaps"));
            continue;
        }
        w.SetPrefix(QStringLiteral("Output") + QString::number(key + 1));
        WriteOutput(w, output, settings, type);
    }
    if (!shortfalls.isEmpty()) {
        QStringList what = shortfalls.values();
        // The order of a QSet is unspecified, so sorting keeps the log line the same for the same
        // shortfalls.
        what.sort();
        QelLogWriter::GetWriter()->WriteLog(
            QEL_LOG_ERROR, QStringLiteral("Warning: processor '%1' (%2) lacks entries of: %3; only what exists was saved")
                               .arg(settings->getDeviceName(), type, what.join(QStringLiteral(", "))));
    }
}
