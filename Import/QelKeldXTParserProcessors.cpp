// The older-project reader's processor section: processors named by their
// address, output labels, the settings of each output from the filter
// section, beam-control and array-correction rows, one snapshot per
// configuration, and the microphone-channel table.
#include "Import/QelKeldXTParser.h"

#include "Import/QelKeldXTReading.h"
#include "Processor/QelAllPassSettings.h"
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
#include "SpeakerData/QelProductDefinition.h"

#include <QDomElement>
#include <QHash>
#include <QMap>
#include <QPair>
#include <QStringList>

#include <functional>
#include <limits>
#include <vector>

namespace {

const int kKeldXTOrbelRows = 8;
const int kKeldXTOrbelOutputsPerRow = 16;
const int kKeldXTBeamRows = 4;

// The older product's lower-case type keys; any other text stands as it is.
QString KeldXTProcessorType(const QString &key)
{
    static const QMap<QString, QString> types = {
        {QStringLiteral("cirrox"), QStringLiteral("CIRROX 816")},
        {QStringLiteral("cirrox816"), QStringLiteral("CIRROX 816")},
        {QStringLiteral("cirrox408"), QStringLiteral("CIRROX 408")},
        {QStringLiteral("cirrox816aes"), QStringLiteral("CIRROX 816 AES")},
        {QStringLiteral("zephan"), QStringLiteral("Zephan 616")},
        {QStringLiteral("zephan616"), QStringLiteral("Zephan 616")},
        {QStringLiteral("zephan616aes"), QStringLiteral("Zephan 616 AES")},
        {QStringLiteral("orbel"), QStringLiteral("Orbel 616")},
        {QStringLiteral("orbel616"), QStringLiteral("Orbel 616")},
        {QStringLiteral("orbel616aes"), QStringLiteral("Orbel 616 AES")},
        {QStringLiteral("orbel408"), QStringLiteral("Orbel 408")}};
    return types.value(key, key);
}

bool KeldXTIsZephan(const QString &type)
{
    return type == QLatin1String("Zephan 616") || type == QLatin1String("Zephan 616 AES");
}

bool KeldXTIsOrbel(const QString &type)
{
    return type == QLatin1String("Orbel 408") || type == QLatin1String("Orbel 616") ||
           type == QLatin1String("Orbel 616 AES");
}

// "Addr " and the address plus 10, in 64 bits so that no address text can
// wrap around; unparsable text is address 0.
QString KeldXTProcessorName(const QString &address)
{
    bool ok = false;
    qlonglong value = address.trimmed().toLongLong(&ok, 10);
    if (!ok || value > std::numeric_limits<qlonglong>::max() - 10)
        value = 0;
    return QStringLiteral("Addr ") + QString::number(value + 10);
}

// The first child element of the name and its same-named siblings, up to
// the first that has no child nodes.
QList<QDomElement> KeldXTList(const QDomElement &parent, const QString &name)
{
    QList<QDomElement> out;
    for (QDomElement e = parent.firstChildElement(name); !e.isNull() && e.hasChildNodes();
         e = e.nextSiblingElement(name))
        out << e;
    return out;
}

// The value under valueKey of the first row of the role whose "older" key
// is text; empty when none is.
QString KeldXTOlderRoleValue(const char *role, const QString &text, const char *valueKey)
{
    for (const QelProductRoleRow &row : QelProductDefinition::BuiltIn().roles)
        if (row.role == QLatin1String(role) && row.values.value(QStringLiteral("older")).toString() == text)
            return row.values.value(QLatin1String(valueKey)).toString();
    return QString();
}

// Within a matched entry a value the document does not give leaves the
// output's own: absence must not reverse a polarity or zero a gain.
void KeldXTTakeFlag(const QDomElement &e, const char *name, const std::function<void(bool)> &set)
{
    if (QelKeldXTReading::Has(e, QLatin1String(name)))
        set(QelKeldXTReading::Flag(e, QLatin1String(name)));
}

void KeldXTTakeFloat(const QDomElement &e, const QString &name, const std::function<void(float)> &set)
{
    if (QelKeldXTReading::Has(e, name))
        set(float(QelKeldXTReading::Double(e, name)));
}

// Polarity is normal only for the exact text "false" of "polarityReversed".
void KeldXTTakePolarity(const QDomElement &e, const std::function<void(bool)> &set)
{
    if (QelKeldXTReading::Has(e, QStringLiteral("polarityReversed")))
        set(QelKeldXTReading::Text(e, QStringLiteral("polarityReversed")) == QLatin1String("false"));
}

// Bands of an all-pass record from "allPassFilter" elements; entry 0 of the
// enabled list is the all-bands flag.
void KeldXTAllPassBands(const QDomElement &block, QelAllPassSettings *record)
{
    if (!record || !block.firstChildElement(QStringLiteral("allPassFilter")).hasChildNodes())
        return;
    const QList<QDomElement> bands = KeldXTList(block, QStringLiteral("allPassFilter"));
    bool all = true;
    const int count = int(record->getFrequency().size());
    for (int i = 0; i < count && i < bands.size(); ++i) {
        const QDomElement &band = bands.at(i);
        KeldXTTakeFloat(band, QStringLiteral("centerFrequency"), [&](float v) { record->setFrequencyAt(i, v); });
        KeldXTTakeFloat(band, QStringLiteral("bandwidth"), [&](float v) { record->setQNodeAt(i, v); });
        KeldXTTakeFlag(band, "enabled", [&](bool v) { record->setisEnabledAt(i + 1, v); });
        if (QelKeldXTReading::Text(band, QStringLiteral("enabled")) == QLatin1String("false"))
            all = false;
    }
    record->setisEnabledAt(0, all);
}

QString KeldXTFilterMethod(QString algorithm)
{
    return algorithm.replace(QLatin1String("Octave"), QLatin1String("oct"), Qt::CaseSensitive);
}

void KeldXTApplyOutputEntry(const QDomElement &entry, const QString &type, QelOutputChannel *output)
{
    QelChannelSettingsItem *settings = output->getChannelSettings();
    KeldXTTakeFlag(entry, "enabled", [&](bool v) { output->setIsEqualisationEnabled(v); });
    if (settings) {
        KeldXTTakeFloat(entry, QStringLiteral("delay"), [&](float v) { settings->setDelay(v); });
        KeldXTTakeFloat(entry, QStringLiteral("gain"), [&](float v) { settings->setGain(v); });
        KeldXTTakePolarity(entry, [&](bool v) { settings->setIsPolarityNormal(v); });
        KeldXTTakeFlag(entry, "muted", [&](bool v) { settings->setIsMuted(v); });
        if (QelKeldXTReading::Has(entry, QStringLiteral("delayIntegrationProductType"))) {
            const QString product = QelKeldXTReading::Text(entry, QStringLiteral("delayIntegrationProductType"));
            const QString frequency = QelKeldXTReading::Text(entry, QStringLiteral("phaseCurveFrequency"));
            const QString familyLabel = KeldXTOlderRoleValue("olderDelayIntegrationPreset", product, "label");
            settings->setDelayIntegration(!familyLabel.isEmpty()               ? familyLabel
                                          : product == QLatin1String("off") ? QStringLiteral("OFF")
                                          : KeldXTIsZephan(type)            ? product.toUpper()
                                                                  : product.toUpper() + QLatin1Char(' ') + frequency);
        }
    }

    const QDomElement pq = entry.firstChildElement(QStringLiteral("pq44"));
    if (QelProcessorParametricSettings *parametric = output->getParametricSettings();
        parametric && pq.hasChildNodes()) {
        KeldXTTakeFlag(pq, "enabled", [&](bool v) { output->setIsParametericEnabled(v); });
        bool all = true;
        if (pq.firstChildElement(QStringLiteral("parametricFilter")).hasChildNodes()) {
            const QList<QDomElement> bands = KeldXTList(pq, QStringLiteral("parametricFilter"));
            for (int i = 0; i < parametric->getEnableListSize() && i < bands.size(); ++i) {
                const QDomElement &band = bands.at(i);
                KeldXTTakeFlag(band, "enabled", [&](bool v) { parametric->setEnableAt(i, v); });
                KeldXTTakeFloat(band, QStringLiteral("centerFrequency"),
                                [&](float v) { parametric->setFrequencyAt(i, v); });
                KeldXTTakeFloat(band, QStringLiteral("bandwidth"), [&](float v) { parametric->setBandWidthAt(i, v); });
                KeldXTTakeFloat(band, QStringLiteral("gain"), [&](float v) { parametric->setGainAt(i, v); });
                if (QelKeldXTReading::Text(band, QStringLiteral("enabled")) == QLatin1String("false"))
                    all = false;
            }
        }
        parametric->setSelectAll(all);
    }

    const QDomElement fourBand = entry.firstChildElement(QStringLiteral("fourBandAllPass"));
    if (fourBand.hasChildNodes() && output->getAllPassSettings()) {
        KeldXTTakeFlag(fourBand, "enabled", [&](bool v) { output->setIsAllPassEnabled(v); });
        KeldXTAllPassBands(fourBand, output->getAllPassSettings());
    }

    const bool orbel = KeldXTIsOrbel(type);
    const QDomElement shapingBlock = entry.firstChildElement(orbel ? QStringLiteral("zr7") : QStringLiteral("yStrel"));
    if (QelProcessorShapingSettings *shaping = output->getShapingSettings(); shaping && shapingBlock.hasChildNodes()) {
        KeldXTTakeFlag(shapingBlock, "enabled", [&](bool v) { output->setIsYstrelEnabled(v); });
        const int bands = int(shaping->getFrequencyListSize());
        for (int i = 0; i < bands; ++i) {
            const QString n = QString::number(i + 1);
            KeldXTTakeFloat(shapingBlock, QLatin1Char('f') + n, [&](float v) { shaping->setFrequencyAt(i, v); });
            if (orbel) {
                KeldXTTakeFloat(shapingBlock, QLatin1Char('c') + n, [&](float v) { shaping->setGainAt(i, v); });
            } else if (QelKeldXTReading::Has(shapingBlock, QLatin1Char('s') + n)) {
                shaping->setSlopeAt(i, QelKeldXTReading::Text(shapingBlock, QLatin1Char('s') + n) +
                                           QStringLiteral(" dB/oct"));
            }
        }
        // One more gain than frequencies in the older shaping equaliser.
        for (int i = 0; !orbel && i <= bands; ++i)
            KeldXTTakeFloat(shapingBlock, QLatin1Char('c') + QString::number(i + 1),
                            [&](float v) { shaping->setGainAt(i, v); });
    }

    const QDomElement fourteen = entry.firstChildElement(QStringLiteral("fourteenBandAllPass"));
    if (fourteen.hasChildNodes()) {
        KeldXTTakeFlag(fourteen, "enabled", [&](bool v) { output->setIsDelayIntAPFEnabled(v); });
        if (settings)
            KeldXTTakePolarity(fourteen, [&](bool v) { settings->setIsDIPolarityNormal(v); });
        KeldXTAllPassBands(fourteen, output->getDelayIntSettings());
    }

    const QDomElement high = entry.firstChildElement(QStringLiteral("highPass"));
    if (settings && high.hasChildNodes()) {
        KeldXTTakeFlag(high, "enabled", [&](bool v) { settings->setIsHighPassEnabled(v); });
        KeldXTTakeFloat(high, QStringLiteral("frequency"), [&](float v) { settings->setHighPassFrequency(v); });
        if (!type.contains(QLatin1String("Orbel"), Qt::CaseInsensitive) &&
            QelKeldXTReading::Has(high, QStringLiteral("algorithm")))
            settings->setHighPassMethod(KeldXTFilterMethod(QelKeldXTReading::Text(high, QStringLiteral("algorithm"))));
    }
    const QDomElement low = entry.firstChildElement(QStringLiteral("lowPass"));
    if (settings && low.hasChildNodes()) {
        KeldXTTakeFlag(low, "enabled", [&](bool v) { settings->setIsLowPassEnabled(v); });
        KeldXTTakeFloat(low, QStringLiteral("frequency"), [&](float v) { settings->setLowPassFrequency(v); });
        if (QelKeldXTReading::Has(low, QStringLiteral("algorithm")))
            settings->setLowPassMethod(KeldXTFilterMethod(QelKeldXTReading::Text(low, QStringLiteral("algorithm"))));
    }
    const QDomElement varsk = entry.firstChildElement(QStringLiteral("varskControlAllPass"));
    if (QelVRSKAllPassSettings *allPass = output->getVrskAllPassSettings(); allPass && varsk.hasChildNodes()) {
        KeldXTTakeFlag(varsk, "enabled", [&](bool v) { allPass->setIsEnabled(v); });
        KeldXTTakeFloat(varsk, QStringLiteral("centerFrequency"), [&](float v) { allPass->setFrequency(v); });
        KeldXTTakeFloat(varsk, QStringLiteral("bandwidth"), [&](float v) { allPass->setQNode(v); });
    }
}

// The first entry of the filter section for the address text and output.
// The filter entries by processor address and output, the first of each:
// made once for the document (found by a walk of every entry for every
// output, a thousand processors took half a minute to read).
QHash<QPair<QString, int>, QDomElement> KeldXTOutputEntries(const QDomElement &filters)
{
    QHash<QPair<QString, int>, QDomElement> entries;
    for (QDomElement e = filters.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QPair<QString, int> key(QelKeldXTReading::Text(e, QStringLiteral("processorAddressIndex")),
                                      QelKeldXTReading::Integer(e, QStringLiteral("processorChannelIndex")));
        if (!entries.contains(key))
            entries.insert(key, e);
    }
    return entries;
}

void KeldXTBeamRows(const QDomElement &group, QelDeviceConfigurationSettings *processor)
{
    const std::vector<QelMidBeamControlItem *> rows = processor->getBeamControlList();
    QDomElement control =
        group.firstChildElement(QStringLiteral("varskControls")).firstChildElement(QStringLiteral("varskControl"));
    for (int r = 0; r < kKeldXTBeamRows && r < int(rows.size()) && !control.isNull();
         ++r, control = control.nextSiblingElement(QStringLiteral("varskControl"))) {
        QelMidBeamControlItem *row = rows[size_t(r)];
        if (!row || !control.hasChildNodes())
            continue;
        row->setArrayName(QelKeldXTReading::Text(control, QStringLiteral("arrayLabel")));
        row->setElementsPerOut(QelKeldXTReading::Integer(control, QStringLiteral("elementsPerOutput")));
        row->setControlType(QelKeldXTReading::Text(control, QStringLiteral("controlType")));
        row->setStartOnInput(QelKeldXTReading::Integer(control, QStringLiteral("startOnOutput")));
        row->setNoOfElements(QelKeldXTReading::Integer(control, QStringLiteral("numberOfElements")));
        row->setElementLocation(QelKeldXTReading::Integer(control, QStringLiteral("elementLocation")));
        row->setProductsType(QelKeldXTReading::Text(control, QStringLiteral("arrayType")));
        row->setBeamAngle(QelKeldXTReading::Float(control, QStringLiteral("arraySplay")));
        row->setIsEnabled(QelKeldXTReading::Flag(control, QStringLiteral("enabled")));
    }
}

// Orbel rows from the document's entries; rows and assignments the document
// does not reach keep their values.
void KeldXTOrbelRows(const QDomElement &group, QelDeviceConfigurationSettings *processor)
{
    const QList<QDomElement> entries =
        KeldXTList(group.firstChildElement(QStringLiteral("arrayCorrections")), QStringLiteral("arrayCorrection"));
    const std::vector<QelProcessorArrayItem *> rows = processor->getArrayCorrectionList();
    for (int r = 0; r < kKeldXTOrbelRows && r < entries.size() && r < int(rows.size()); ++r) {
        QelProcessorArrayItem *row = rows[size_t(r)];
        const QDomElement &entry = entries.at(r);
        if (!row)
            continue;
        row->setArrayName(QelKeldXTReading::Text(entry, QStringLiteral("arrayLabel")));
        row->setIsEnabled(QelKeldXTReading::Flag(entry, QStringLiteral("enabled")));
        row->setType(QelKeldXTReading::Text(entry, QStringLiteral("arrayType")));
        row->setSize(QelKeldXTReading::Integer(entry, QStringLiteral("arraySize")));
        const QList<QDomElement> assignments = KeldXTList(
            entry.firstChildElement(QStringLiteral("outputAssignments")), QStringLiteral("outputAssignment"));
        for (int i = 0; i < kKeldXTOrbelOutputsPerRow && i < assignments.size(); ++i)
            row->setAssignmentAt(i, assignments.at(i).text() == QLatin1String("true"));
    }
}

} // namespace

void QelKeldXTParser::ReadDeviceConfigurationData(QDomElement configurations, QDomElement filters,
                                                  QelProject &project)
{
    QelKeldXTReading::Trace(true, "ReadDeviceConfigurationData");
    const QHash<QPair<QString, int>, QDomElement> outputEntries = KeldXTOutputEntries(filters);
    for (QDomElement snapshot = configurations.firstChildElement(); !snapshot.isNull();
         snapshot = snapshot.nextSiblingElement()) {
        for (const QDomElement &configuration : KeldXTList(snapshot, QStringLiteral("processorConfiguration"))) {
            arrayCorrectionCounter = 0;
            const QString address = QelKeldXTReading::Text(configuration, QStringLiteral("processorAddressIndex"));
            const QString typeText = QelKeldXTReading::Text(configuration, QStringLiteral("processorType"));
            const QString documentType = KeldXTProcessorType(typeText);
            const QString name = KeldXTProcessorName(address);
            // Looked up by hash: a list scan per configuration made a thousand
            // processors take a minute.
            QelDeviceConfigurationSettings *processor = project.GetProcessorByName(name);
            if (!processor && project.CreateProcessor(documentType, name))
                processor = project.GetProcessorByName(name);
            if (!processor)
                continue;
            // A later configuration of the address that names another type
            // is read as the processor's own: its records have that layout.
            const QString type = processor->getDeviceType();
            if (QelOutputProcessingItem *outputs = processor->getOutputProcessing()) {
                QStringList labels;
                for (const QDomElement &channel :
                     KeldXTList(configuration.firstChildElement(QStringLiteral("processorChannels")),
                                QStringLiteral("processorChannel")))
                    labels << QelKeldXTReading::Text(channel, QStringLiteral("name"));
                const QDomElement group = configuration.firstChildElement(QStringLiteral("arrayGroup"));
                const int count = outputs->getChannelListSize();
                // Zephan outputs of one preset share the row its first output took.
                QMap<QString, int> presetRows;
                const std::vector<QelProcessorArrayItem *> rows = processor->getArrayCorrectionList();
                for (int j = 0; j < count; ++j) {
                    QelOutputChannel *output = outputs->GetChannelAt(j);
                    if (!output)
                        continue;
                    const QDomElement entry = outputEntries.value(qMakePair(address, j));
                    if (!entry.isNull())
                        KeldXTApplyOutputEntry(entry, type, output);
                    QelChannelSettingsItem *settings = output->getChannelSettings();
                    if (settings && j < labels.size())
                        settings->setLabel(labels.at(j));
                    if (!KeldXTIsZephan(type) || !settings)
                        continue;
                    const QString preset = settings->getDelayIntegration();
                    if (preset == QLatin1String("OFF"))
                        continue;
                    int row = presetRows.value(preset, -1);
                    if (row < 0 && arrayCorrectionCounter < int(rows.size())) {
                        row = arrayCorrectionCounter++;
                        presetRows.insert(preset, row);
                    }
                    if (row < 0 || !rows[size_t(row)])
                        continue;
                    rows[size_t(row)]->setIsEnabled(true);
                    // Two older keys name a pair of families: the row takes the pair's type.
                    const QString pair = KeldXTOlderRoleValue("olderDelayIntegrationPair", preset, "type");
                    rows[size_t(row)]->setType(pair.isEmpty() ? preset : pair);
                    if (j < kKeldXTOrbelOutputsPerRow)
                        rows[size_t(row)]->setAssignmentAt(j, true);
                }
                if (count > 0 && !KeldXTIsOrbel(type))
                    KeldXTBeamRows(group, processor);
                if (count > 0 && (type == QLatin1String("Orbel 616") || type == QLatin1String("Orbel 616 AES")))
                    KeldXTOrbelRows(group, processor);
            }
            if (typeText.isEmpty())
                continue;
            // The snapshot keeps the processor as this configuration left it.
            if (QelDeviceConfigurationSettings *copy = project.GetDeviceObject(type, name)) {
                copy->copyFrom(processor);
                auto *snap = new QelProcessorSnapShot(copy);
                snap->setId(QelKeldXTReading::Integer(snapshot, QStringLiteral("SnapShotID")));
                snap->setName(QelKeldXTReading::Text(snapshot, QStringLiteral("SnapShotName")));
                snap->setDescription(QelKeldXTReading::Text(snapshot, QStringLiteral("SnapShotDescription")));
                std::vector<QelProcessorSnapShot *> library = processor->getSnapShotLibrary();
                library.push_back(snap);
                processor->setSnapShotLibrary(library);
            }
        }
    }

    microphoneChannels.clear();
    for (QDomElement snapshot = configurations.firstChildElement(); !snapshot.isNull();
         snapshot = snapshot.nextSiblingElement())
        for (const QDomElement &configuration : KeldXTList(snapshot, QStringLiteral("microphoneConfiguration"))) {
            const int address = QelKeldXTReading::Integer(configuration, QStringLiteral("microphoneAddressIndex"));
            for (const QDomElement &channel :
                 KeldXTList(configuration.firstChildElement(QStringLiteral("microphoneChannels")),
                            QStringLiteral("microphoneChannel")))
                microphoneChannels << QelKeldXTMicrophoneChannel(
                    QelKeldXTReading::Integer(channel, QStringLiteral("microphoneChannelIndex")), address,
                    QelKeldXTReading::Text(channel, QStringLiteral("name")));
        }
    QelKeldXTReading::Trace(false, "ReadDeviceConfigurationData");
}
