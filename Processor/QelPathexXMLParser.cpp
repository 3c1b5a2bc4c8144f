#include "Processor/QelPathexXMLParser.h"

#include "Application/QelConstants.h"
#include "Application/QelLogWriter.h"
#include "Application/QelMathUtils.h"
#include "Application/QelNumberText.h"
#include "Network/QelControlPointMap.h"
#include "Processor/QelAllPassSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelMidBeamControlItem.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelProcessorParametricSettings.h"
#include "Processor/QelProcessorShapingSettings.h"
#include "Project/QelProject.h"
#include "Project/QelXMLPartFile.h"

#include <QSet>
#include <QStringList>
#include <QXmlStreamWriter>

#include <vector>

namespace {

constexpr int SHAPING_GAINS = 5;
constexpr int SHAPING_SHELVES = 4;
constexpr int ORBEL_SHAPING_GAINS = 4;
constexpr int ORBEL_SHAPING_FREQUENCIES = 3;
constexpr int DELAY_INTEGRATION_BANDS = 14;
constexpr int CIRROX_PARAMETRIC_BANDS = 10;
constexpr int PATHEX_STEERING_ROWS = 4;
constexpr double FEET_PER_METRE = 3.280839895013124;

enum class Family { Zephan, Cirrox, Other };

Family FamilyOf(const QString &type)
{
    if (type == QelConst::PROCESSOR_ZEPHAN_616 || type == QelConst::PROCESSOR_ZEPHAN_616_AES)
        return Family::Zephan;
    if (type == QelConst::PROCESSOR_CIRROX_408 || type == QelConst::PROCESSOR_CIRROX_816 ||
        type == QelConst::PROCESSOR_CIRROX_816_AES)
        return Family::Cirrox;
    return Family::Other;
}

// The type as the control software names it.
QString TypeNameOf(const QString &type, Family family)
{
    if (family == Family::Zephan)
        return QStringLiteral("Orbel ") + type;
    if (type == QelConst::PROCESSOR_CIRROX_816_AES)
        return QStringLiteral("Orbel CIRROX 816-AES3");
    return type;
}

QString Real(double value) { return QelNumberText::Real(value); }
QString Switch(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// "100%" is read from its first three characters, any other factor from its
// first two, so "10%" to "90%" are tenths and a text that is no number is 0.
double GainFraction(const QString &factor)
{
    const QString digits = factor == QLatin1String("100%") ? factor.left(3) : factor.left(2);
    bool ok = false;
    const int percent = digits.toInt(&ok, 10);
    return ok ? percent / 100.0 : 0.0;
}

QString DistanceText(float distance)
{
    const double metres = double(distance);
    return Real(metres) + QStringLiteral("m /") + Real(metres * FEET_PER_METRE) + QStringLiteral("ft");
}

// Writes the control points of one processor and remembers what its records
// lacked, so the write reports each shortfall once.
class PointWriter
{
public:
    PointWriter(QXmlStreamWriter &xml, const QelPathexXMLParser &codes) : xml(xml), codes(codes) {}

    void Point(const QString &address, const QString &value)
    {
        xml.writeTextElement(QStringLiteral("Address"), address);
        xml.writeTextElement(QStringLiteral("Value"), value);
    }

    template <typename List> bool Has(const List &list, int index, const char *what)
    {
        if (index >= 0 && index < int(list.size()))
            return true;
        shortfalls.insert(QLatin1String(what));
        return false;
    }
    void Short(const char *what) { shortfalls.insert(QLatin1String(what)); }

    void Processor(const QelDeviceConfigurationSettings &settings);
    QStringList Shortfalls() const
    {
        QStringList list = shortfalls.values();
        list.sort();
        return list;
    }

private:
    // The delay as the file can state it: a unit without a delay-type code
    // (48 kHz samples, or a text that is no unit) is written in
    // milliseconds, which code 0 stands for.
    struct Delay {
        float value;
        int code;
    };
    Delay StatedDelay(const QelChannelSettingsItem &s) const
    {
        const QString unit = s.getdelayTimeUnit();
        if (codes.DelayTypeMap().contains(unit))
            return {s.getDelay(), codes.GetDelayTypeIndex(unit)};
        return {QelMathUtils::DelayToMilliseconds(s.getDelay(), unit), 0};
    }

    void CirroxOutput(const QString &n, const QelOutputChannel &output);
    void CirroxSteeringRows(const QelDeviceConfigurationSettings &settings);
    void ZephanOutput(const QString &n, const QelOutputChannel &output, int parametricBands);
    void OtherOutput(const QString &n, const QelOutputChannel &output, int parametricBands);
    void ParametricBands(const QString &bandPrefix, const QelOutputChannel &output, int bands);

    QXmlStreamWriter &xml;
    const QelPathexXMLParser &codes;
    QSet<QString> shortfalls;
};

void PointWriter::Processor(const QelDeviceConfigurationSettings &settings)
{
    const QString type = settings.getDeviceType();
    const Family family = FamilyOf(type);
    if (const QelOutputProcessingItem *outputs = settings.getOutputProcessing()) {
        const int count = outputs->getChannelListSize();
        const bool fiveBands = type == QelConst::PROCESSOR_ZEPHAN_616_AES || type == QelConst::PROCESSOR_KOL_32 ||
                               type == QelConst::PROCESSOR_KOL_64 || type == QelConst::PROCESSOR_KOL_96;
        const int parametricBands = fiveBands ? 5 : 10;
        for (int key = 0; key < count; ++key) {
            const QelOutputChannel *output = outputs->GetChannelAt(key);
            if (output == nullptr) {
                Short("outputs numbered without gaps");
                continue;
            }
            const QString n = QString::number(key + 1);
            if (family == Family::Cirrox)
                CirroxOutput(n, *output);
            else if (family == Family::Zephan)
                ZephanOutput(n, *output, parametricBands);
            else
                OtherOutput(n, *output, parametricBands);
        }
    } else {
        Short("output list");
    }
    if (family == Family::Cirrox)
        CirroxSteeringRows(settings);
}

void PointWriter::CirroxOutput(const QString &n, const QelOutputChannel &output)
{
    const QString at = QelConst::CTRL_OUTPUT + n;
    if (const QelChannelSettingsItem *s = output.getChannelSettings()) {
        const Delay delay = StatedDelay(*s);
        Point(at + QStringLiteral("/mute"), Switch(s->getIsMuted()));
        Point(QelConst::CTRL_DEVICE_OUTPUT + n + QStringLiteral("/name"), s->getLabel());
        Point(at + QStringLiteral("/polarity_reversal"), Switch(!s->getIsPolarityNormal()));
        Point(at + QStringLiteral("/delay"), Real(delay.value));
        Point(at + QStringLiteral("/delay_type"), QString::number(delay.code));
        Point(at + QStringLiteral("/gain"), Real(s->getGain()));
        Point(at + QStringLiteral("/atmospheric/bypass"), Switch(!s->getAtmosCorrectionDistanceEnabled()));
        Point(at + QStringLiteral("/atmospheric/distance"), Real(s->getAtmosCorrectionDistance1()));
        Point(at + QStringLiteral("/atmospheric/gain"), s->getAtmosGainFactor());
        Point(at + QStringLiteral("/highpass/bypass"), Switch(!s->getIsHighPassEnabled()));
        Point(at + QStringLiteral("/highpass/frequency"), Real(s->getHighPassFrequency()));
        Point(at + QStringLiteral("/highpass/type"),
              QString::number(codes.GetHighPassFilterIndex(s->getHighPassMethod())));
        Point(at + QStringLiteral("/lowpass/bypass"), Switch(!s->getIsLowPassEnabled()));
        Point(at + QStringLiteral("/lowpass/frequency"), Real(s->getLowPassFrequency()));
        Point(at + QStringLiteral("/lowpass/type"),
              QString::number(codes.GetLowPassFilterIndex(s->getLowPassMethod())));
        Point(at + QStringLiteral("/delay_integration/type"),
              QString::number(codes.GetDelayIntegrationIndex(s->getDelayIntegration())));
    } else {
        Short("output settings");
    }
    Point(at + QStringLiteral("/equalization_bypass"), Switch(!output.getIsEqualisationEnabled()));
    Point(at + QStringLiteral("/ystrel/bypass"), Switch(!output.getIsYstrelEnabled()));

    if (const QelProcessorShapingSettings *shaping = output.getShapingSettings()) {
        const std::vector<float> gains = shaping->getGainList();
        const std::vector<float> frequencies = shaping->getFrequencyList();
        const std::vector<QString> slopes = shaping->getSlopeList();
        for (int k = 1; k <= SHAPING_GAINS; ++k) {
            const QString band = at + QStringLiteral("/ystrel/") + QString::number(k);
            if (Has(gains, k - 1, "shaping gain list"))
                Point(band + QStringLiteral("/gain"), Real(gains[k - 1]));
            if (k > SHAPING_SHELVES)
                continue;
            if (Has(frequencies, k - 1, "shaping frequency list"))
                Point(band + QStringLiteral("/frequency"), Real(frequencies[k - 1]));
            if (Has(slopes, k - 1, "shaping slope list"))
                Point(band + QStringLiteral("/slope"), QString::number(codes.GetShapeSlopeIndex(slopes[k - 1])));
        }
    } else {
        Short("shaping equaliser");
    }

    if (const QelAllPassSettings *allPass = output.getDelayIntSettings()) {
        const QVector<bool> enables = allPass->getIsEnabled();
        const std::vector<float> frequencies = allPass->getFrequency();
        const std::vector<float> qs = allPass->getQNode();
        if (Has(enables, 0, "delay-integration all-pass enable list"))
            Point(at + QStringLiteral("/delay_integration/bypass"), Switch(!enables[0]));
        for (int k = 1; k <= DELAY_INTEGRATION_BANDS; ++k) {
            const QString band = at + QStringLiteral("/delay_integration/") + QString::number(k);
            if (Has(enables, k, "delay-integration all-pass enable list"))
                Point(band + QStringLiteral("/band_bypass"), Switch(!enables[k]));
            if (Has(frequencies, k - 1, "delay-integration all-pass frequency list"))
                Point(band + QStringLiteral("/frequency"), Real(frequencies[k - 1]));
            if (Has(qs, k - 1, "delay-integration all-pass Q list"))
                Point(band + QStringLiteral("/q"), Real(qs[k - 1]));
        }
    } else {
        Short("delay-integration all-pass");
    }

    ParametricBands(at + QStringLiteral("/eq/"), output, CIRROX_PARAMETRIC_BANDS);
}

// The parametric bands under "<prefix><k>" in the path vocabulary, or
// "<prefix><k> Parametric ..." in the label vocabularies.
void PointWriter::ParametricBands(const QString &bandPrefix, const QelOutputChannel &output, int bands)
{
    const QelProcessorParametricSettings *parametric = output.getParametricSettings();
    if (parametric == nullptr) {
        Short("parametric equaliser");
        return;
    }
    const bool paths = bandPrefix.endsWith(QLatin1Char('/'));
    const QString bypass = paths ? QStringLiteral("/band_bypass") : QStringLiteral(" Parametric Bypass");
    const QString frequency = paths ? QStringLiteral("/frequency") : QStringLiteral(" Parametric Frequency");
    const QString bandwidth = paths ? QStringLiteral("/bandwidth") : QStringLiteral(" Parametric Bandwidth");
    const QString gain = paths ? QStringLiteral("/gain") : QStringLiteral(" Parametric Gain");
    const QVector<bool> enables = parametric->getEnableList();
    const QVector<float> frequencies = parametric->getFrequencyList();
    const QVector<float> bandwidths = parametric->getBandwidthList();
    const QVector<float> gains = parametric->getGainList();
    for (int k = 1; k <= bands; ++k) {
        const QString band = bandPrefix + QString::number(k);
        if (Has(enables, k - 1, "parametric enable list"))
            Point(band + bypass, Switch(!enables[k - 1]));
        if (Has(frequencies, k - 1, "parametric frequency list"))
            Point(band + frequency, Real(frequencies[k - 1]));
        if (Has(bandwidths, k - 1, "parametric bandwidth list"))
            Point(band + bandwidth, Real(bandwidths[k - 1]));
        if (Has(gains, k - 1, "parametric gain list"))
            Point(band + gain, Real(gains[k - 1]));
    }
}

void PointWriter::CirroxSteeringRows(const QelDeviceConfigurationSettings &settings)
{
    const std::vector<QelMidBeamControlItem *> rows = settings.getBeamControlList();
    for (int r = 1; r <= PATHEX_STEERING_ROWS; ++r) {
        const QelMidBeamControlItem *row = r <= int(rows.size()) ? rows[r - 1] : nullptr;
        if (row == nullptr) {
            Short("Varsk steering rows");
            continue;
        }
        const QString at = QelConst::CTRL_BEAM_CONTROL_ARRAY + QString::number(r);
        Point(at + QStringLiteral("/name"), row->getArrayName());
        Point(at + QStringLiteral("/bypass"), Switch(!row->getIsEnabled()));
        Point(at + QStringLiteral("/control_type"), row->getControlType());
        Point(at + QStringLiteral("/elements_per_output"), QString::number(row->getElementsPerOut()));
        Point(at + QStringLiteral("/starting_output_number"), QString::number(row->getStartOnOutput()));
        Point(at + QStringLiteral("/number_of_elements"), QString::number(row->getNoOfElements()));
        Point(at + QStringLiteral("/element_location"), QString::number(row->getElementLocation()));
        Point(at + QStringLiteral("/product_type"), row->getProductsType());
        Point(at + QStringLiteral("/beam_angle"), Real(row->getBeamAngle()));
    }
}

void PointWriter::ZephanOutput(const QString &n, const QelOutputChannel &output, int parametricBands)
{
    const QString at = QStringLiteral("Output ") + n;
    const QString bands = at + QStringLiteral(" EQ ");
    const QelChannelSettingsItem *s = output.getChannelSettings();
    if (s != nullptr) {
        const Delay delay = StatedDelay(*s);
        Point(at + QStringLiteral(" Label"), s->getLabel());
        Point(at + QStringLiteral(" Mute"), Switch(s->getIsMuted()));
        Point(at + QStringLiteral(" EQ Bypass"), Switch(!output.getIsEqualisationEnabled()));
        Point(at + QStringLiteral(" AtmosphericCompensation Gain"), Real(GainFraction(s->getAtmosGainFactor())));
        Point(at + QStringLiteral(" Distance"), DistanceText(s->getAtmosCorrectionDistance1()));
        Point(at + QStringLiteral(" AtmosphericCompensation Bypass"), Switch(!s->getAtmosCorrectionDistanceEnabled()));
        Point(at + QStringLiteral(" Gain"), Real(s->getGain()) + QStringLiteral("dB"));
        Point(at + QStringLiteral(" Delay"), Real(delay.value) + QStringLiteral("ms"));
        Point(at + QStringLiteral(" Delay Type"), QString::number(delay.code));
        Point(at + QStringLiteral(" Invert"), Switch(!s->getIsPolarityNormal()));
        Point(at + QStringLiteral(" EQ LowPass ByPass"), Switch(!s->getIsLowPassEnabled()));
        Point(at + QStringLiteral(" EQ LowPass Type"),
              QString::number(codes.GetLowPassFilterIndex(s->getLowPassMethod())));
        Point(at + QStringLiteral(" DelayIntegrationArray Index"), s->getDelayIntegration());
        Point(at + QStringLiteral(" EQ LowPass Frequency"), Real(s->getLowPassFrequency()));
        Point(at + QStringLiteral(" EQ HighPass ByPass"), Switch(!s->getIsHighPassEnabled()));
        Point(at + QStringLiteral(" EQ HighPass Type"), s->getHighPassMethod());
        Point(at + QStringLiteral(" EQ HighPass Frequency"), Real(s->getHighPassFrequency()));
    } else {
        // The output's own switch stays, the settings' rows go.
        Short("output settings");
        Point(at + QStringLiteral(" EQ Bypass"), Switch(!output.getIsEqualisationEnabled()));
    }
    Point(at + QStringLiteral(" EQ Parametric Channel Bypass"), Switch(!output.getIsParametericEnabled()));
    ParametricBands(bands, output, parametricBands);

    if (const QelAllPassSettings *allPass = output.getDelayIntSettings()) {
        const QVector<bool> enables = allPass->getIsEnabled();
        const std::vector<float> frequencies = allPass->getFrequency();
        const std::vector<float> qs = allPass->getQNode();
        for (int k = 1; k <= DELAY_INTEGRATION_BANDS; ++k) {
            const QString band = bands + QString::number(k);
            if (Has(enables, k, "delay-integration all-pass enable list"))
                Point(band + QStringLiteral(" AllPass Bypass"), Switch(!enables[k]));
            if (Has(frequencies, k - 1, "delay-integration all-pass frequency list"))
                Point(band + QStringLiteral(" AllPass Frequency"), Real(frequencies[k - 1]) + QStringLiteral("Hz"));
            if (Has(qs, k - 1, "delay-integration all-pass Q list"))
                Point(band + QStringLiteral(" AllPass Bandwidth"), Real(qs[k - 1]));
        }
    } else {
        Short("delay-integration all-pass");
    }

    Point(at + QStringLiteral(" EQ Ystrel Bypass"), Switch(!output.getIsYstrelEnabled()));
    if (const QelProcessorShapingSettings *shaping = output.getShapingSettings()) {
        const std::vector<float> gains = shaping->getGainList();
        const std::vector<float> frequencies = shaping->getFrequencyList();
        const std::vector<QString> slopes = shaping->getSlopeList();
        for (int k = 1; k <= SHAPING_GAINS; ++k)
            if (Has(gains, k - 1, "shaping gain list"))
                Point(bands + QString::number(k) + QStringLiteral(" Ystrel Gain"), Real(gains[k - 1]));
        for (int k = 1; k <= SHAPING_SHELVES; ++k) {
            const QString band = bands + QString::number(k);
            if (Has(frequencies, k - 1, "shaping frequency list"))
                Point(band + QStringLiteral(" Ystrel Frequency"), Real(frequencies[k - 1]));
            if (Has(slopes, k - 1, "shaping slope list"))
                Point(band + QStringLiteral(" Ystrel Slope"), QString::number(codes.GetShapeSlopeIndex(slopes[k - 1])));
        }
    } else {
        Short("shaping equaliser");
    }
}

void PointWriter::OtherOutput(const QString &n, const QelOutputChannel &output, int parametricBands)
{
    const QString at = QStringLiteral("Output ") + n;
    const QString bands = at + QStringLiteral(" EQ ");
    if (const QelChannelSettingsItem *s = output.getChannelSettings()) {
        // No delay unit is written: the delay goes in milliseconds.
        const QString unit = s->getdelayTimeUnit();
        const float delay = unit == QelConst::DELAY_MILLISECONDS
                                ? s->getDelay()
                                : QelMathUtils::DelayToMilliseconds(s->getDelay(), unit);
        Point(at + QStringLiteral(" Label"), s->getLabel());
        Point(at + QStringLiteral(" Mute"), Switch(s->getIsMuted()));
        Point(at + QStringLiteral(" EQ Bypass"), Switch(!output.getIsEqualisationEnabled()));
        Point(at + QStringLiteral(" AtmosphericCompensation Gain"), Real(GainFraction(s->getAtmosGainFactor())));
        Point(at + QStringLiteral(" AtmosphericCompensation Bypass"), Switch(!s->getAtmosCorrectionDistanceEnabled()));
        Point(at + QStringLiteral(" Distance"), DistanceText(s->getAtmosCorrectionDistance1()));
        Point(at + QStringLiteral(" Gain"), Real(s->getGain()) + QStringLiteral("dB"));
        Point(at + QStringLiteral(" delay"), Real(delay) + QStringLiteral("ms"));
        Point(at + QStringLiteral(" Invert"), Switch(!s->getIsPolarityNormal()));
        Point(at + QStringLiteral(" EQ LowPass ByPass"), Switch(!s->getIsLowPassEnabled()));
        Point(at + QStringLiteral(" EQ LowPass Type"), s->getLowPassMethod());
        Point(at + QStringLiteral(" EQ LowPass Frequency"), Real(s->getLowPassFrequency()));
    } else {
        Short("output settings");
        Point(at + QStringLiteral(" EQ Bypass"), Switch(!output.getIsEqualisationEnabled()));
    }
    Point(at + QStringLiteral(" EQ Parametric Channel Bypass"), Switch(!output.getIsParametericEnabled()));
    ParametricBands(bands, output, parametricBands);

    // The shaping equaliser under this family's name; "EQ" and "Quorvel"
    // stand two blanks apart where no band number is.
    Point(bands + QStringLiteral(" Quorvel Bypass"), Switch(!output.getIsYstrelEnabled()));
    if (const QelProcessorShapingSettings *shaping = output.getShapingSettings()) {
        const std::vector<float> gains = shaping->getGainList();
        const std::vector<float> frequencies = shaping->getFrequencyList();
        for (int k = 1; k <= ORBEL_SHAPING_GAINS; ++k)
            if (Has(gains, k - 1, "shaping gain list"))
                Point(bands + QString::number(k) + QStringLiteral(" Quorvel Gain"), Real(gains[k - 1]));
        for (int k = 1; k <= ORBEL_SHAPING_FREQUENCIES; ++k)
            if (Has(frequencies, k - 1, "shaping frequency list"))
                Point(bands + QString::number(k) + QStringLiteral(" Quorvel Frequency"), Real(frequencies[k - 1]));
    } else {
        Short("shaping equaliser");
    }
}

} // namespace

QelPathexXMLParser::QelPathexXMLParser() = default;

void QelPathexXMLParser::CreateDelayIntegrationMap()
{
    delayIntegrationMap = QelControlPointMap::GetControlPointMap()->delayIntegrationMap;
    // The link's way back from a report; no preset of the control software.
    delayIntegrationMap.remove(QStringLiteral("All Pass"));
}

void QelPathexXMLParser::CreateHighPassFilterMap()
{
    highPassFilterMap = QelControlPointMap::GetControlPointMap()->highPassFilterMap;
}

void QelPathexXMLParser::CreateLowPassFilterMap()
{
    lowPassFilterMap = QelControlPointMap::GetControlPointMap()->lowPassFilterMap;
}

void QelPathexXMLParser::CreateShapingSlopeMap()
{
    shapingSlopeMap = QelControlPointMap::GetControlPointMap()->shapingSlopeMap;
}

void QelPathexXMLParser::CreateDelayTypeMap()
{
    delayTypeMap = QelControlPointMap::GetControlPointMap()->delayTypeMap;
}

int QelPathexXMLParser::GetDelayIntegrationIndex(const QString &text) const
{
    return QelControlPointMap::CodeOf(delayIntegrationMap, text);
}

int QelPathexXMLParser::GetHighPassFilterIndex(const QString &text) const
{
    return QelControlPointMap::CodeOf(highPassFilterMap, text);
}

int QelPathexXMLParser::GetLowPassFilterIndex(const QString &text) const
{
    return QelControlPointMap::CodeOf(lowPassFilterMap, text);
}

int QelPathexXMLParser::GetShapeSlopeIndex(const QString &text) const
{
    return QelControlPointMap::CodeOf(shapingSlopeMap, text);
}

int QelPathexXMLParser::GetDelayTypeIndex(const QString &text) const
{
    return QelControlPointMap::CodeOf(delayTypeMap, text);
}

bool QelPathexXMLParser::SaveXMLFile(QelProject &project, const QString &path, QString *error)
{
    return QelXMLPartFile::Write(path, error, [&](QXmlStreamWriter &xml) {
        CreateDelayIntegrationMap();
        CreateHighPassFilterMap();
        CreateLowPassFilterMap();
        CreateShapingSlopeMap();
        CreateDelayTypeMap();

        xml.writeStartElement(QStringLiteral("Project"));
        for (const QString &name : qAsConst(project.processorNames)) {
            const QelDeviceConfigurationSettings *settings = project.GetProcessorByName(name);
            if (settings == nullptr) {
                QelLogWriter::GetWriter()->WriteLog(
                    QEL_LOG_ERROR,
                    QStringLiteral("Error: processor '%1' has no configuration and was not written to the "
                                   "control-software file")
                        .arg(name));
                continue;
            }
            const QString type = settings->getDeviceType();
            xml.writeStartElement(QStringLiteral("Device"));
            xml.writeTextElement(QStringLiteral("GroupName"), name);
            xml.writeTextElement(QStringLiteral("DeviceName"), name);
            xml.writeStartElement(QStringLiteral("DeviceType"));
            xml.writeTextElement(QStringLiteral("TypeName"), TypeNameOf(type, FamilyOf(type)));
            xml.writeStartElement(QStringLiteral("ControlPoints"));
            PointWriter points(xml, *this);
            points.Processor(*settings);
            xml.writeEndElement();
            xml.writeEndElement();
            xml.writeEndElement();
            const QStringList shortfalls = points.Shortfalls();
            if (!shortfalls.isEmpty())
                QelLogWriter::GetWriter()->WriteLog(
                    QEL_LOG_ERROR, QStringLiteral("Warning: processor '%1' (%2) lacks entries of: %3; only what "
                                                  "exists was written to the control-software file")
                                       .arg(name, type, shortfalls.join(QStringLiteral(", "))));
        }
        xml.writeEndElement();
    });
}
