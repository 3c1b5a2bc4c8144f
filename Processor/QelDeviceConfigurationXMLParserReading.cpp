// The reading half of QelDeviceConfigurationXMLParser.
#include "Processor/QelDeviceConfigurationXMLParser.h"

#include "Application/QelLogWriter.h"
#include "MainWindow/QelMessageBox.h"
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
#include "Project/QelProjectSettings.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <memory>

namespace {

constexpr int ARRAY_CORRECTION_ROWSDeviceConfigurationXMLParserReading = 8;
constexpr int ASSIGNMENT_FLAGSDeviceConfigurationXMLParserReading = 16;
constexpr int STEERING_ROWSDeviceConfigurationXMLParserReading = 4;
// A band run ends at the first frequency below this.
constexpr double LOWEST_BAND_FREQUENCY = 10.0;

// The value elements of one "SignalProcessor" or "SNAPSHOT" element, found by
// name; the first child of a name counts, as with firstChildElement. The index
// is built once, so a processor's few thousand values are found without
// searching its children for each.
class ElementIndex
{
public:
    ElementIndex(const QDomNode &parent, bool indexed) : parent(parent), indexed(indexed)
    {
        if (!indexed)
            return;
        for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const QString name = e.tagName();
            if (!elements.contains(name))
                elements.insert(name, e);
        }
    }

    QDomElement Find(const QString &name) const
    {
        return indexed ? elements.value(name) : parent.firstChildElement(name);
    }
    bool Has(const QString &name) const { return !Find(name).isNull(); }
    // Empty for a missing element.
    QString Text(const QString &name) const { return Find(name).text(); }

private:
    QDomNode parent;
    bool indexed;
    QHash<QString, QDomElement> elements;
};

// The conversions of the file: only "1" is true; numbers in the C locale,
// 0 when the text is not one.
class ValueReader
{
public:
    explicit ValueReader(const ElementIndex &index) : index(index) {}

    // The previous prefix is returned, so a group named without the output
    // number can put it back.
    QString SetPrefix(const QString &p)
    {
        QString previous = prefix;
        prefix = p;
        return previous;
    }

    bool Has(const QString &key) const { return index.Has(prefix + key); }
    QString Text(const QString &key) const { return index.Text(prefix + key); }
    bool Flag(const QString &key) const { return Text(key) == QLatin1String("1"); }
    int Integer(const QString &key) const { return Text(key).toInt(); }
    float Number(const QString &key) const { return static_cast<float>(Text(key).toDouble()); }
    float Single(const QString &key) const { return Text(key).toFloat(); }
    double Double(const QString &key) const { return Text(key).toDouble(); }

private:
    const ElementIndex &index;
    QString prefix;
};

QString N(int number) { return QString::number(number); }

void ReadOutputSettings(const ValueReader &r, QelChannelSettingsItem *s, bool highPassMethod)
{
    s->setLabel(r.Text("_Label"));
    s->setGain(r.Number("_Gain"));
    s->setIsPolarityNormal(r.Flag("_Polarity"));
    s->setDelay(r.Number("_Delay"));
    s->setdelayTimeUnit(r.Text("_DelayUnit"));
    s->setDelayIntegration(r.Text("_DelayIntegration"));
    s->setIsMuted(r.Flag("_Muted"));
    if (highPassMethod)
        s->setHighPassMethod(r.Text("_HighPassFilter"));
    s->setHighPassFrequency(r.Number("_HighPassFrequency"));
    if (r.Has("_DIPolarity"))
        s->setIsDIPolarityNormal(r.Flag("_DIPolarity"));
    s->setIsHighPassEnabled(r.Flag("_HighPassEnabled"));
    s->setLowPassMethod(r.Text("_LowPassFilter"));
    s->setLowPassFrequency(r.Number("_LowPassFrequency"));
    s->setIsLowPassEnabled(r.Flag("_LowPassEnabled"));
    s->setAtmosCorrectionDistance1(r.Number("_AtmosCorrectionDistanceMeters"));
    s->setAtmosCorrectionDistanceEnabled(r.Flag("_AtmosCorrectionDistanceEnabled"));
    s->setAtmosGainFactor(r.Text("_AtmosCorrectionGainFactor"));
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
        p->setEnableAt(j - 1, r.Flag(enabled));
        p->setFrequencyAt(j - 1, r.Single(frequency));
        p->setBandWidthAt(j - 1, r.Single(bandwidth));
        p->setGainAt(j - 1, r.Single(gain));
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
        item->setArrayName(r.Text(name + "_Name"));
        item->setIsEnabled(r.Flag(name + "_Enabled"));
        item->setType(r.Text(name + "_Type"));
        if (orbel) {
            if (definition.IsProcessorMidShapingType(item->getType())) {
                item->setIsMidShapeCorrectionEnabled(r.Flag(name + "_MidShapeCorrectionStatus"));
                item->setLowSize(r.Single(name + "_LowSize"));
                item->setLowMidSize(r.Single(name + "_LowMidSize"));
            }
            item->setSize(r.Integer(name + "_Size"));
        }
        for (int c = 1; c <= ASSIGNMENT_FLAGSDeviceConfigurationXMLParserReading; ++c)
            item->setAssignmentAt(c - 1, r.Flag(name + "_Channel_" + N(c)));
    }
    r.SetPrefix(outputPrefix);
}

void ReadOrbelGroups(ValueReader &r, QelOutputChannel *output, QelDeviceConfigurationSettings *settings)
{
    output->setIsYstrelEnabled(r.Flag("_QuorvelEnabled"));
    if (QelProcessorShapingSettings *shaping = output->getShapingSettings()) {
        const int bands = static_cast<int>(shaping->getFrequencyListSize());
        for (int k = 1; k <= bands; ++k) {
            shaping->setFrequencyAt(k - 1, r.Number("_QuorvelFrequency" + N(k)));
            shaping->setGainAt(k - 1, r.Number("_QuorvelGain" + N(k)));
        }
    }
    if (r.Has("_ZR9ModeEnabled"))
        settings->getOutputProcessing()->setIsQuorvelZR9ModeEnabled(r.Flag("_ZR9ModeEnabled"));
    ReadArrayCorrectionRows(r, settings, true);
}

// The delay-integration all-pass always reads its elements; the all-pass reads
// only those present. A frequency below 10 Hz ends the run: it and every later
// band keep their values, and no enable flag is read.
void ReadAllPassRun(const ValueReader &r, QelOutputChannel *output, QelAllPassSettings *allPass, bool delayIntegration)
{
    if (allPass == nullptr)
        return;
    const QString enabledKey = delayIntegration ? QStringLiteral("_DelayIntEnabled") : QStringLiteral("_AllPassEnabled");
    const QString frequencyKey =
        delayIntegration ? QStringLiteral("_DelayIntFrequency") : QStringLiteral("_AllPassFrequency");
    const QString qKey = delayIntegration ? QStringLiteral("_DelayIntQPoint") : QStringLiteral("_QPoint");
    auto present = [&](const QString &key) { return delayIntegration || r.Has(key); };

    const int enables = allPass->getIsEnabled().size();
    const int bands = static_cast<int>(allPass->getFrequency().size());
    if (!delayIntegration && r.Has("_AllPassFlagEnabled"))
        output->setIsAllPassEnabled(r.Flag("_AllPassFlagEnabled"));
    if (delayIntegration && bands > 0 && r.Has("_DelayIntAPFFlagEnabled"))
        output->setIsDelayIntAPFEnabled(r.Flag("_DelayIntAPFFlagEnabled"));
    for (int k = 1; k <= bands; ++k) {
        const QString frequency = frequencyKey + N(k);
        if (present(frequency)) {
            const float value = r.Number(frequency);
            if (!(value >= LOWEST_BAND_FREQUENCY))
                return;
            allPass->setFrequencyAt(k - 1, value);
        }
        const QString q = qKey + N(k);
        if (present(q))
            allPass->setQNodeAt(k - 1, r.Number(q));
    }
    for (int j = 0; j < enables; ++j) {
        const QString enabled = enabledKey + N(j);
        if (present(enabled))
            allPass->setisEnabledAt(j, r.Flag(enabled));
    }
}

void ReadSteeringRows(const ValueReader &r, QelDeviceConfigurationSettings *settings)
{
    const std::vector<QelMidBeamControlItem *> rows = settings->getBeamControlList();
    for (int row = 0; row < STEERING_ROWSDeviceConfigurationXMLParserReading && row < static_cast<int>(rows.size()); ++row) {
        QelMidBeamControlItem *item = rows[row];
        if (item == nullptr)
            continue;
        const QString n = N(row);
        item->setArrayName(r.Text("_VRSK_ArrayName" + n));
        item->setElementsPerOut(r.Integer("_VRSK_ElementsPerOut" + n));
        item->setControlType(r.Text("_VRSK_ControlType" + n));
        item->setStartOnInput(r.Integer("_VRSK_StartOnOutput" + n));
        item->setNoOfElements(r.Integer("_VRSK_NoOfElements" + n));
        item->setElementLocation(r.Integer("_VRSK_ElementLocation" + n));
        item->setProductsType(r.Text("_VRSK_ProductsType" + n));
        item->setBeamAngle(r.Single("_VRSK_BeamAngle" + n));
        item->setAssociatedOutputs(r.Text("_VRSK_AssociatedOutputs" + n));
        item->setIsEnabled(r.Flag("_VRSK_Array_Enabled" + n));
    }
}

void ReadYstrelGroups(const ValueReader &r, QelOutputChannel *output, QelDeviceConfigurationSettings *settings)
{
    output->setIsYstrelEnabled(r.Flag("_YstrelEnabled"));
    if (QelProcessorShapingSettings *shaping = output->getShapingSettings()) {
        const int bands = static_cast<int>(shaping->getFrequencyListSize());
        for (int k = 1; k <= bands; ++k) {
            shaping->setFrequencyAt(k - 1, r.Number("_YstrelFrequency" + N(k)));
            shaping->setSlopeAt(k - 1, r.Text("_YstrelSlope" + N(k)));
        }
        for (int k = 1; k <= bands + 1; ++k)
            shaping->setGainAt(k - 1, r.Number("_YstrelGain" + N(k)));
    }
    ReadAllPassRun(r, output, output->getDelayIntSettings(), true);
    ReadSteeringRows(r, settings);
    if (QelVRSKAllPassSettings *vrsk = output->getVrskAllPassSettings()) {
        vrsk->setFrequency(r.Single("_VRSK_Freq"));
        vrsk->setIsEnabled(r.Flag("_VRSK_Enabled"));
        vrsk->setQNode(r.Single("_VRSK_Q"));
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
            beam->setAngleAt(k - 1, r.Double("_BeamControlAngle" + N(k)));
    const int spreads = static_cast<int>(beam->getSpread().size());
    for (int k = 1; k <= spreads; ++k)
        if (r.Has("_BeamControlSpread" + N(k)))
            beam->setSpreadAt(k - 1, r.Double("_BeamControlSpread" + N(k)));
    if (r.Has("_BeamControlType")) {
        // Only the three beam types exist; another number keeps the type.
        const int value = r.Integer("_BeamControlType");
        if (value >= QEL_BEAM_TYPE_SINGLE && value <= QEL_BEAM_TYPE_BOTTOM_SPLIT)
            beam->setBeamType(static_cast<QEL_BEAM_TYPE>(value));
        else
            QelLogWriter::GetWriter()->WriteLog(
                QEL_LOG_ERROR, QStringLiteral("Error: beam type %1 is not known; the beam type is kept").arg(value));
    }
    if (r.Has("_BeamGain"))
        beam->setGain(r.Number("_BeamGain"));
    if (r.Has("_BeamDelay"))
        beam->setGain(r.Number("_BeamDelay"));
    if (s != nullptr) {
        if (r.Has("_BeamMuted"))
            s->setIsMuted(r.Flag("_BeamMuted"));
        if (r.Has("_BeamPolarity"))
            s->setIsPolarityNormal(r.Flag("_BeamPolarity"));
        if (r.Has("_BeamDelayUnit"))
            s->setdelayTimeUnit(r.Text("_BeamDelayUnit"));
    }
    if (r.Has("_BeamMasterDelay"))
        beam->setDelay(r.Number("_BeamMasterDelay"));
    if (r.Has("_BeamMasterDelayUnit"))
        beam->setdelayTimeUnit(r.Text("_BeamMasterDelayUnit"));
    if (r.Has("_BeamMasterMuted"))
        beam->setIsMuted(r.Flag("_BeamMasterMuted"));
    if (r.Has("_BeamMasterPolarity"))
        beam->setIsPolarityNormal(r.Flag("_BeamMasterPolarity"));
}

void ShowWarning(const QString &text) { QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, text, QString()); }

} // namespace

bool QelDeviceConfigurationXMLParser::ReadXMLData(QelProject &project, QString path)
{
    QelLogWriter *log = QelLogWriter::GetWriter();
    log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Begin -> QelDeviceConfigurationXMLParser:ReadXMLData"));
    QFile file(path);
    const bool exists = file.exists();
    QDomDocument document;
    QString parseError;
    int line = 0, column = 0;
    const bool opened = file.open(QIODevice::ReadOnly | QIODevice::Text);
    if (!opened || !document.setContent(&file, &parseError, &line, &column)) {
        log->WriteLog(QEL_LOG_ERROR, QStringLiteral("Error: Cannot read file") + file.errorString());
        // A missing part is an older or empty project; a damaged one is worth telling.
        if (exists) {
            const QString reason = opened ? QStringLiteral("%1 (line %2, column %3)").arg(parseError).arg(line).arg(column)
                                          : file.errorString();
            ShowWarning(QStringLiteral("The processor settings part \"%1\" of the project could not be read: %2. "
                                       "The project opens without the processors it holds.")
                            .arg(QFileInfo(path).fileName(), reason));
        }
        return false;
    }

    const QDomNodeList processors = document.elementsByTagName(QStringLiteral("SignalProcessor"));
    for (int i = 0; i < processors.count(); ++i)
        ReadProcessorDeviceSettings(processors, project, i);
    const QDomNodeList snapshots = document.elementsByTagName(QStringLiteral("SNAPSHOT"));
    for (int i = 0; i < snapshots.count(); ++i)
        ReadSnapshotSettings(snapshots, project, i);

    log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("End   <- QelDeviceConfigurationXMLParser:ReadXMLData"));
    file.close();
    return true;
}

void QelDeviceConfigurationXMLParser::ReadProcessorDeviceSettings(QDomNodeList processors, QelProject &project,
                                                                  int index)
{
    const QDomNode element = processors.item(index);
    const QString name = element.firstChildElement(QStringLiteral("DeviceName")).text().trimmed();
    const QString type = MapOlderType(element.firstChildElement(QStringLiteral("DeviceType")).text().trimmed());

    const bool development = project.projectSettings != nullptr && project.projectSettings->IsDevelopmentMode();
    if (!development && QelProductDefinition::BuiltIn().IsDevelopmentOnly(type)) {
        ShowWarning(QStringLiteral("Unsupported processor type '") + type + QStringLiteral("' cannot be loaded"));
        return;
    }
    // An existing processor keeps its type, layer and snapshots and takes the values.
    if (!project.processorNames.contains(name))
        project.CreateProcessor(type, name);
    ReadDeviceSettings(project.GetProcessorByName(name), element, type);
}

// Name and type are trimmed and older types mapped as for processor elements,
// so that a snapshot finds the processor its element created.
void QelDeviceConfigurationXMLParser::ReadSnapshotSettings(QDomNodeList snapshots, QelProject &project, int index)
{
    const QDomNode element = snapshots.item(index);
    const QString name = element.firstChildElement(QStringLiteral("DeviceName")).text().trimmed();
    const QString type = MapOlderType(element.firstChildElement(QStringLiteral("DeviceType")).text().trimmed());

    QelDeviceConfigurationSettings *processor = project.GetProcessorByName(name);
    if (processor == nullptr)
        return;
    std::unique_ptr<QelDeviceConfigurationSettings> settings(project.GetDeviceObject(type, name));
    if (!settings)
        return;
    ReadDeviceSettings(settings.get(), element, type);

    auto *snapshot = new QelProcessorSnapShot(settings.release());
    snapshot->setId(element.firstChildElement(QStringLiteral("SnapShotID")).text().toInt());
    snapshot->setName(element.firstChildElement(QStringLiteral("SnapShotName")).text());
    snapshot->setDescription(element.firstChildElement(QStringLiteral("SnapShotDescription")).text());
    std::vector<QelProcessorSnapShot *> library = processor->getSnapShotLibrary();
    library.push_back(snapshot);
    processor->setSnapShotLibrary(library);
}

void QelDeviceConfigurationXMLParser::ReadDeviceSettings(QelDeviceConfigurationSettings *settings, QDomNode element,
                                                         QString type)
{
    if (settings == nullptr || settings->getOutputProcessing() == nullptr)
        return;
    const ElementIndex index(element, lookup == ElementLookup::Indexed);
    ValueReader r(index);
    const QString ownType = settings->getDeviceType();
    const bool orbel = IsOrbelType(type);
    const bool zephan = IsZephanType(type);
    const bool highPassMethod = CarriesHighPassMethod(ownType);
    const bool allPass = !IsZephanType(ownType);
    const bool columnArray = IsColumnArrayType(ownType);

    const QelOutputProcessingItem *outputs = settings->getOutputProcessing();
    const int count = outputs->getChannelListSize();
    for (int key = 0; key < count; ++key) {
        QelOutputChannel *output = outputs->GetChannelAt(key);
        if (output == nullptr)
            continue;
        r.SetPrefix(QStringLiteral("Output") + N(key + 1));
        QelChannelSettingsItem *channel = output->getChannelSettings();
        if (channel != nullptr)
            ReadOutputSettings(r, channel, highPassMethod);
        output->setIsParametericEnabled(r.Flag("_ParametricEnabled"));
        output->setIsEqualisationEnabled(r.Flag("_EqualizationEnabled"));
        if (QelProcessorParametricSettings *parametric = output->getParametricSettings()) {
            parametric->setSelectAll(r.Flag("_SelectAllEnabled"));
            ReadParametricBands(r, parametric);
        }
        if (orbel)
            ReadOrbelGroups(r, output, settings);
        else
            ReadYstrelGroups(r, output, settings);
        if (allPass)
            ReadAllPassRun(r, output, output->getAllPassSettings(), false);
        if (columnArray)
            ReadColumnArrayBeam(r, settings->getBeamControlSettings(), channel);
        if (zephan)
            ReadArrayCorrectionRows(r, settings, false);
    }
}
