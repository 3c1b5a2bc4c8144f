/*
 * Builds the complete default configuration of a new processor. CreateDeviceObject picks a family
 * builder by type; the builder adjusts a FamilyDefaults and passes it to Build, which creates the
 * whole tree of settings objects. DefaultOutput and its helpers fill each output from the same
 * FamilyDefaults. The list lengths chosen here matter elsewhere, since the settings window indexes
 * fixed arrays of widgets by band and output number.
 */
#include "Processor/QelProcessorSettingsInit.h"

#include "Application/QelConstants.h"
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
#include "SpeakerData/QelProductDefinition.h"

namespace {

// Used for every type: an eight-output model also gets sixteen channels and sixteen assignment
// flags, although QelProcessorOutputs::Count gives 8 for it.
constexpr int OUTPUTS = 16;
constexpr int STEERING_ROWS = 4;
constexpr int ARRAY_CORRECTION_ROWS = 8;

const QVector<float> TEN_BAND_FREQUENCIES = {32, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
const QVector<float> FIVE_BAND_FREQUENCIES = {32, 125, 500, 2000, 8000};
// Fourteen entries, as in the KOL table below, to match the window's fourteen delay-integration
// boxes; the three all-pass frequencies match its three boxes in the same way.
const std::vector<float> DELAY_INTEGRATION_FREQUENCIES = {32,   63,   125,   250,   500,   1000,  2000,
                                                          3000, 4000, 8000, 10000, 12000, 14000, 16000};
// The processors' own delay-integration frequency table; its last entry is out
// of order on the device too.
const std::vector<float> KOL_DELAY_INTEGRATION_FREQUENCIES = {32,   62,   128,  256,  362,  512,  724,
                                                              1024, 1448, 2048, 2806, 4096, 5793, 400};
const std::vector<float> ALL_PASS_FREQUENCIES = {32, 64, 128};

// What sets the three builders apart.
struct FamilyDefaults {
    // The length of this list also sets the number of parametric bands, because DefaultOutput
    // sizes the gains, bandwidths and enable flags from it.
    QVector<float> parametricFrequencies = TEN_BAND_FREQUENCIES;
    // Must keep four entries, since DefaultOutput pairs them with four slopes and five gains.
    std::vector<float> shapingFrequencies = {62, 250, 1000, 4000};
    float lowPassFrequency = 160.0f;
    std::vector<float> delayIntegrationFrequencies = DELAY_INTEGRATION_FREQUENCIES;
    bool delayIntegrationAllPassEnabled = false;
    bool avbLabels = false;
    bool hasVarsk = true;
    float varskQ = 1.0f;
    bool hasSteeringRows = true;
    float steeringBeamAngle = 15.0f;
    // Has no default of its own, so each builder has to set it; otherwise the array rows would
    // start with an empty type.
    QString arrayCorrectionType;
};

QelChannelSettingsItem *DefaultChannelSettings(const FamilyDefaults &family, int number)
{
    // The number counts from 1. With avbLabels set, outputs 9 to 16 get the AVB suffix and outputs
    // 1 to 8 keep the plain label.
    const QString label = family.avbLabels && number > 8 ? QStringLiteral("Output Channel %1 <AVB>").arg(number)
                                                         : QStringLiteral("Output Channel %1").arg(number);
    // The label is given only here. Most of the other arguments are neutral values that the
    // setters below replace by name; a field without a setter call keeps what the constructor made
    // of its argument.
    auto *settings = new QelChannelSettingsItem(label, 0.0f, 0.0f, QString(), true, QString(), false, QString(),
                                                0.0f, false, 0.0f, false, 0.0f, false, QString(), QString());
    settings->setGain(0.0f);
    settings->setIsMuted(false);
    settings->setIsPolarityNormal(true);
    settings->setDelay(0.0f);
    settings->setdelayTimeUnit(QStringLiteral("milliseconds"));
    settings->setDelayIntegration(QStringLiteral("OFF"));
    settings->setIsDIPolarityNormal(true);
    // The stored names have to match the filter lists letter for letter. This one and "Low Pass"
    // below are the first entries that HighPassNames and LowPassNames give for a type outside the
    // Orbel family. Both filters start disabled.
    settings->setHighPassMethod(QStringLiteral("2nd Order"));
    settings->setHighPassFrequency(40.0f);
    settings->setIsHighPassEnabled(false);
    settings->setLowPassMethod(QStringLiteral("Low Pass"));
    settings->setLowPassFrequency(family.lowPassFrequency);
    settings->setIsLowPassEnabled(false);
    settings->setAtmosGainFactor(QStringLiteral("10%"));
    settings->setAtmosCorrectionDistance1(0.0f);
    settings->setAtmosCorrectionDistanceEnabled(false);
    settings->setArrayCorrection(QStringLiteral("Edit"));
    return settings;
}

// Makes a new all-pass object with a Q of 1 for each frequency and everything switched off. The
// enable list is one longer than the frequency list: three frequencies give four flags, fourteen
// give fifteen. Code that walks the flags must not use the same index on the frequencies without a
// check.
QelAllPassSettings *DefaultAllPass(const std::vector<float> &frequencies)
{
    auto *allPass = new QelAllPassSettings();
    allPass->setFrequency(frequencies);
    allPass->setQNode(std::vector<float>(frequencies.size(), 1.0f));
    allPass->setIsEnabled(QVector<bool>(static_cast<int>(frequencies.size()) + 1, false));
    return allPass;
}

// Creates one output with all its parts. The index counts from 0 and the label from 1, so index 0
// becomes "Output Channel 1". The constructor gets null for its parts, and the setters then hand
// over new objects made for this output alone, so that editing one output cannot change another.
QelOutputChannel *DefaultOutput(const FamilyDefaults &family, int index)
{
    auto *output = new QelOutputChannel(false, false, false, false, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr);
    QelChannelSettingsItem *settings = DefaultChannelSettings(family, index + 1);

    // Taking the count from the frequencies keeps the four lists equally long: five entries for
    // KOL, ten for the other families.
    const int bands = family.parametricFrequencies.size();
    auto *parametric = new QelProcessorParametricSettings();
    parametric->setGainList(QVector<float>(bands, 0.0f));
    parametric->setFrequencyList(family.parametricFrequencies);
    parametric->setBandwidthList(QVector<float>(bands, 1.0f));
    parametric->setEnableList(QVector<bool>(bands, true));
    parametric->setSelectAll(true);

    auto *shaping = new QelProcessorShapingSettings(std::vector<float>(5, 0.0f), family.shapingFrequencies,
                                                    std::vector<QString>(4, QStringLiteral("12 dB/oct")));

    output->setIsParametericEnabled(true);
    output->setIsYstrelEnabled(true);
    output->setIsEqualisationEnabled(true);
    output->setIsAllPassEnabled(false);
    // Set only when the family asks for it, which CreateZephanObject does; otherwise the output
    // keeps its state from construction.
    if (family.delayIntegrationAllPassEnabled)
        output->setIsDelayIntAPFEnabled(true);
    output->setChannelSettings(settings);
    output->setParametricSettings(parametric);
    output->setShapingSettings(shaping);
    // Two separate calls, because delay integration and the all-pass page each need an object of
    // their own with a different number of frequencies.
    output->setDelayIntSettings(DefaultAllPass(family.delayIntegrationFrequencies));
    output->setAllPassSettings(DefaultAllPass(ALL_PASS_FREQUENCIES));

    // For a family without it, which is Orbel, no such object is created or set, so code that
    // reads it has to allow for that.
    if (family.hasVarsk) {
        auto *varsk = new QelVRSKAllPassSettings();
        varsk->setFrequency(32.0f);
        varsk->setQNode(family.varskQ);
        varsk->setIsEnabled(false);
        output->setVrskAllPassSettings(varsk);
    }
    return output;
}

// Puts the configuration together from the family's values. Device type and name are not set here;
// CreateDeviceObject adds them to the finished object.
QelDeviceConfigurationSettings *Build(const FamilyDefaults &family)
{
    auto *configuration = new QelDeviceConfigurationSettings();

    if (family.hasSteeringRows) {
        // value(0) takes the first product type, and gives an empty string instead of failing if
        // the list has no entries.
        const QString productType = QelProductDefinition::BuiltIn().ProcessorSteeringProductTypes().value(0);
        std::vector<QelMidBeamControlItem *> rows;
        // Counts from 1 because the row number goes into the name, "Array 1" to "Array 4".
        for (int row = 1; row <= STEERING_ROWS; ++row) {
            auto *item = new QelMidBeamControlItem(QString(), false, QString(), 0, 0, 0, 0, QString(), 0.0f,
                                                   QString());
            item->setArrayName(QStringLiteral("Array %1").arg(row));
            item->setIsEnabled(false);
            item->setControlType(QStringLiteral("Beam Spread"));
            item->setElementsPerOut(1);
            item->setStartOnInput(1);
            item->setNoOfElements(12);
            item->setElementLocation(1);
            item->setProductsType(productType);
            item->setBeamAngle(family.steeringBeamAngle);
            item->setAssociatedOutputs(QString());
            rows.push_back(item);
        }
        configuration->setBeamControlList(rows);
    }

    std::vector<QelProcessorArrayItem *> arrayRows;
    for (int row = 1; row <= ARRAY_CORRECTION_ROWS; ++row) {
        auto *item = new QelProcessorArrayItem();
        item->setArrayName(QStringLiteral("Array %1").arg(row));
        item->setIsEnabled(false);
        item->setType(family.arrayCorrectionType);
        item->setSize(1);
        // One flag per output, all off, so a new row applies to no output until one is assigned.
        item->setAssignment(std::vector<bool>(OUTPUTS, false));
        arrayRows.push_back(item);
    }
    configuration->setArrayCorrectionList(arrayRows);

    auto *outputs = new QelOutputProcessingItem();
    outputs->setActiveChannel(0);
    outputs->setIsMultiChannel(false);
    outputs->setIsQuorvelZR9ModeEnabled(false);
    std::map<int, QelOutputChannel *> channels;
    // The keys run from 0 to 15, while the labels made from them run from 1 to 16.
    for (int index = 0; index < OUTPUTS; ++index)
        channels[index] = DefaultOutput(family, index);
    outputs->setChannelList(channels);
    configuration->setOutputProcessing(outputs);

    auto *beam = new QelBeamControlSettings();
    // Angle and spread get two values each although the beam type starts as single, so the second
    // entry already exists when a dual beam is chosen.
    beam->setAngle({0.0, 0.0});
    beam->setSpread({5.0, 5.0});
    beam->setBeamType(QEL_BEAM_TYPE_SINGLE);
    beam->setDelay(0.0f);
    beam->setdelayTimeUnit(QStringLiteral("milliseconds"));
    beam->setGain(0.0f);
    beam->setIsMuted(false);
    beam->setIsPolarityNormal(true);
    configuration->setBeamControlSettings(beam);

    configuration->setSnapShotLibrary({});
    return configuration;
}

} // namespace

// Chooses the builder by exact type name and returns a new configuration, or null for an unknown
// type, before anything has been allocated. Callers must check for null. The CIRROX types share
// the Zephan builder and differ from it only through the arguments passed.
QelDeviceConfigurationSettings *QelProcessorSettingsInit::CreateDeviceObject(const QString &type,
                                                                            const QString &name)
{
    QelDeviceConfigurationSettings *configuration = nullptr;
    // Within this family only the AES type asks for the five-band set, and neither type gets AVB
    // labels; of all the types, "CIRROX 408" alone does.
    if (type == QelConst::PROCESSOR_ZEPHAN_616 || type == QelConst::PROCESSOR_ZEPHAN_616_AES)
        configuration = CreateZephanObject(type == QelConst::PROCESSOR_ZEPHAN_616_AES, false, type);
    else if (type == QelConst::PROCESSOR_ORBEL_408 || type == QelConst::PROCESSOR_ORBEL_616
             || type == QelConst::PROCESSOR_ORBEL_616_AES)
        configuration = CreateOrbelObject();
    else if (type == QelConst::PROCESSOR_CIRROX_408)
        configuration = CreateZephanObject(false, true, type);
    else if (type == QelConst::PROCESSOR_CIRROX_816 || type == QelConst::PROCESSOR_CIRROX_816_AES)
        configuration = CreateZephanObject(false, false, type);
    else if (type == QelConst::PROCESSOR_KOL_32 || type == QelConst::PROCESSOR_KOL_64
             || type == QelConst::PROCESSOR_KOL_96)
        configuration = CreateKOLObject();
    else
        return nullptr;
    // Done once here for all families, so a configuration taken straight from one of the builders
    // has neither type nor name set by them.
    configuration->setDeviceType(type);
    configuration->setDeviceName(name);
    return configuration;
}

QelDeviceConfigurationSettings *QelProcessorSettingsInit::CreateZephanObject(bool fiveBandParametric,
                                                                            bool avbLabels, QString type)
{
    FamilyDefaults family;
    // The result is 32, 125, 500, 2000, 8000 followed by 1000, 2000, 4000, 8000, 16000. It is not
    // in ascending order and holds 2000 and 8000 twice, so a band has to be addressed by its index
    // and not looked up by frequency.
    if (fiveBandParametric) {
        // The five-band set first; the list keeps ten bands.
        family.parametricFrequencies = FIVE_BAND_FREQUENCIES + TEN_BAND_FREQUENCIES.mid(5);
    }
    family.avbLabels = avbLabels;
    family.delayIntegrationAllPassEnabled = true;
    family.varskQ = 0.64f;
    // The type matters here only for the starting beam angle: 20 for the Zephan types, 15 for the
    // CIRROX types that share this builder.
    const bool zephan = type == QelConst::PROCESSOR_ZEPHAN_616 || type == QelConst::PROCESSOR_ZEPHAN_616_AES;
    family.steeringBeamAngle = zephan ? 20.0f : 15.0f;
    family.arrayCorrectionType = QelProductDefinition::BuiltIn().ProcessorZephanArrayCorrectionTypes().value(0);
    return Build(family);
}

// Starts from the common values, so an Orbel output still gets ten parametric bands, but the
// configuration gets no steering rows.
QelDeviceConfigurationSettings *QelProcessorSettingsInit::CreateOrbelObject()
{
    FamilyDefaults family;
    family.shapingFrequencies = {125, 500, 4000, 4000};
    family.lowPassFrequency = 80.0f;
    family.hasVarsk = false;
    family.hasSteeringRows = false;
    family.arrayCorrectionType = QelProductDefinition::BuiltIn().ProcessorOrbelArrayCorrectionTypes().value(0);
    return Build(family);
}

QelDeviceConfigurationSettings *QelProcessorSettingsInit::CreateKOLObject()
{
    FamilyDefaults family;
    // Replaces the list instead of extending it, so these outputs have five bands, as many as the
    // window has beam parametric boxes.
    family.parametricFrequencies = FIVE_BAND_FREQUENCIES;
    family.delayIntegrationFrequencies = KOL_DELAY_INTEGRATION_FREQUENCIES;
    // This and the beam angle repeat the values in FamilyDefaults, so a change to those defaults
    // does not reach the KOL types.
    family.varskQ = 1.0f;
    family.steeringBeamAngle = 15.0f;
    family.arrayCorrectionType = QelProductDefinition::BuiltIn().ProcessorZephanArrayCorrectionTypes().value(0);
    return Build(family);
}
