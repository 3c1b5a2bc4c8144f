// Test helpers for the control-software project file ("patheximport.xml"):
// processors of the factory with a value of their own in every field the file
// carries, the Address and Value sequence each family's list gives for a
// configuration (built from the format's tables, without the writer), and a
// written document taken apart by an XML reader that checks its layout.
#pragma once

#include "Application/QelMathUtils.h"
#include "Processor/QelAllPassSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelMidBeamControlItem.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelProcessorParametricSettings.h"
#include "Processor/QelProcessorSettingsInit.h"
#include "Processor/QelProcessorShapingSettings.h"
#include "Project/QelProject.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QFile>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QVector>
#include <QXmlStreamReader>

#include <clocale>
#include <cstdio>

#include <locale.h>

namespace PathexFile {

using Points = QVector<QPair<QString, QString>>;

// The format's code tables.
inline const QMap<QString, int> &HighPassCodes()
{
    static const QMap<QString, int> table{
        {"Butterworth 6 dB/oct", 1},      {"Butterworth 12 dB/oct", 2},     {"Butterworth 18 dB/oct", 3},
        {"Butterworth 24 dB/oct", 4},     {"Butterworth 48 dB/oct", 8},     {"Linkwitz-Riley 12 dB/oct", 9},
        {"Linkwitz-Riley 24 dB/oct", 10}, {"2nd Order", 11},                {"Elliptical", 12}};
    return table;
}
inline const QMap<QString, int> &LowPassCodes()
{
    static const QMap<QString, int> table{
        {"Butterworth 6 dB/oct", 1},      {"Butterworth 12 dB/oct", 2},     {"Butterworth 18 dB/oct", 3},
        {"Butterworth 24 dB/oct", 4},     {"Butterworth 48 dB/oct", 8},     {"Linkwitz-Riley 12 dB/oct", 9},
        {"Linkwitz-Riley 24 dB/oct", 10}, {"Low Pass", 11}};
    return table;
}
inline const QMap<QString, int> &SlopeCodes()
{
    static const QMap<QString, int> table{{"6 dB/oct", 1},  {"12 dB/oct", 2}, {"18 dB/oct", 3}, {"24 dB/oct", 4},
                                          {"30 dB/oct", 5}, {"36 dB/oct", 6}, {"48 dB/oct", 8}};
    return table;
}
inline const QMap<QString, int> &DelayUnitCodes()
{
    static const QMap<QString, int> table{{"milliseconds", 0},   {"feet", 1},           {"meters", 2},
                                          {"frames (24fps)", 3}, {"frames (25fps)", 4}, {"frames (30fps)", 5},
                                          {"samples (96kHz)", 6}};
    return table;
}
// "OFF" and the product line's presets; "All Pass" and everything else 0.
inline int DelayIntegrationCode(const QString &text)
{
    if (text == QLatin1String("OFF"))
        return 1;
    for (const auto &row : QelProductDefinition::BuiltIn().delayIntegrationCodes)
        if (row.first == text)
            return row.second;
    return 0;
}

// Every delay unit an output may hold.
inline QStringList DelayUnits()
{
    return {"milliseconds",   "feet",           "meters",          "frames (24fps)",
            "frames (25fps)", "frames (30fps)", "samples (48kHz)", "samples (96kHz)"};
}

// "%.6g" in the C locale, whatever locale the test runs in (the file's
// numbers never take the user's decimal comma).
inline QString G(double value)
{
    const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    const locale_t previous = c ? uselocale(c) : locale_t(0);
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", value);
    if (c) {
        uselocale(previous);
        freelocale(c);
    }
    return QString::fromLatin1(text);
}
inline QString B(bool value) { return value ? "true" : "false"; }
inline QString N(int value) { return QString::number(value); }

enum class List { A, B, C };

// A type's list, parametric band count and the "TypeName" written.
struct TypeRow {
    List list;
    int bands;
    QString typeName;
};
inline TypeRow RowFor(const QString &type)
{
    if (type == "Zephan 616")
        return {List::B, 10, "Orbel Zephan 616"};
    if (type == "Zephan 616 AES")
        return {List::B, 5, "Orbel Zephan 616 AES"};
    if (type == "CIRROX 408" || type == "CIRROX 816")
        return {List::A, 10, type};
    if (type == "CIRROX 816 AES")
        return {List::A, 10, "Orbel CIRROX 816-AES3"};
    if (type == "KOL 32" || type == "KOL 64" || type == "KOL 96")
        return {List::C, 5, type};
    return {List::C, 10, type};
}

// The factory type behind a spelling the factory does not know.
inline QString FactoryType(const QString &type)
{
    const QStringList known{"CIRROX 408", "CIRROX 816", "CIRROX 816 AES", "Zephan 616", "Zephan 616 AES",
                            "Orbel 616",  "Orbel 616 AES", "Orbel 408",   "KOL 32",     "KOL 64", "KOL 96"};
    for (const QString &k : known)
        if (k.compare(type, Qt::CaseInsensitive) == 0)
            return k;
    return type;
}

// A factory configuration under the name, with the type spelling asked for.
inline QelDeviceConfigurationSettings *AddProcessor(QelProject &project, const QString &type, const QString &name)
{
    QelDeviceConfigurationSettings *c = QelProcessorSettingsInit::CreateDeviceObject(FactoryType(type), name);
    c->setDeviceType(type);
    project.processors.insert(name, c);
    project.processorNames.append(name);
    return c;
}

// A value of its own in every field the file carries, per output; the delay
// units, filter types, slopes, presets and gain factors cycle through every
// text the maps know and one they do not, and a few numbers need the
// exponent form or many digits.
inline void Scramble(QelDeviceConfigurationSettings *c)
{
    const QStringList units = DelayUnits();
    const QStringList highPass = HighPassCodes().keys() + QStringList{"Bessel 12 dB/oct"};
    const QStringList lowPass = LowPassCodes().keys() + QStringList{"Elliptical"};
    const QStringList slopes = SlopeCodes().keys() + QStringList{"7 dB/oct"};
    const auto &presets = QelProductDefinition::BuiltIn().delayIntegrationCodes;
    const QStringList integration{"OFF", "All Pass", presets.first().first, presets.last().first, "off"};
    const QStringList factors{"10%", "20%", "50%", "90%", "100%", "x%"};
    QelOutputProcessingItem *op = c->getOutputProcessing();
    for (int i = 0; i < op->getChannelListSize(); ++i) {
        QelOutputChannel *o = op->GetChannelAt(i);
        QelChannelSettingsItem *s = o->getChannelSettings();
        s->setLabel(QString("Out %1").arg(i + 1));
        s->setIsMuted(i % 2 == 1);
        s->setIsPolarityNormal(i % 3 != 0);
        s->setDelay(i == 7 ? 123456.7f : 1.5f * i + 0.25f);
        s->setdelayTimeUnit(units[i % units.size()]);
        s->setGain(i == 5 ? 1234567.0f : i == 6 ? 0.00001f : -0.5f - 1.25f * i);
        s->setAtmosCorrectionDistanceEnabled(i % 2 == 0);
        s->setAtmosCorrectionDistance1(10.5f + i);
        s->setAtmosGainFactor(factors[i % factors.size()]);
        s->setIsHighPassEnabled(i % 2 == 1);
        s->setHighPassFrequency(50.0f + i);
        s->setHighPassMethod(highPass[i % highPass.size()]);
        s->setIsLowPassEnabled(i % 3 == 1);
        s->setLowPassFrequency(1000.0f + 10.0f * i);
        s->setLowPassMethod(lowPass[i % lowPass.size()]);
        s->setDelayIntegration(integration[i % integration.size()]);
        o->setIsEqualisationEnabled(i % 2 == 0);
        o->setIsYstrelEnabled(i % 3 == 0);
        o->setIsParametericEnabled(i % 2 == 1);
        QelProcessorParametricSettings *p = o->getParametricSettings();
        for (int k = 0; k < p->getEnableListSize(); ++k) {
            p->setEnableAt(k, (k + i) % 2 == 0);
            p->setFrequencyAt(k, 100.0f * (k + 1) + i);
            p->setBandWidthAt(k, 0.5f + 0.25f * k);
            p->setGainAt(k, k - 3.5f + 0.1f * i);
        }
        QelProcessorShapingSettings *sh = o->getShapingSettings();
        for (int k = 0; k < int(sh->getGainListSize()); ++k)
            sh->setGainAt(k, -0.5f * (k + 1) - 0.25f * i);
        for (int k = 0; k < int(sh->getFrequencyListSize()); ++k)
            sh->setFrequencyAt(k, 110.0f + 10.0f * k + i);
        for (int k = 0; k < int(sh->getSlopeListSize()); ++k)
            sh->setSlopeAt(k, slopes[(k + i) % slopes.size()]);
        QelAllPassSettings *di = o->getDelayIntSettings();
        for (int k = 0; k < di->getIsEnabled().size(); ++k)
            di->setisEnabledAt(k, (k + i) % 2 == 1);
        for (int k = 0; k < int(di->getFrequency().size()); ++k) {
            di->setFrequencyAt(k, 40.0f * (k + 1) + i);
            di->setQNodeAt(k, 0.5f + 0.125f * k);
        }
    }
    const QStringList products = QelProductDefinition::BuiltIn().ProcessorSteeringProductTypes();
    for (int r = 0; r < int(c->getBeamControlListSize()); ++r) {
        QelMidBeamControlItem *row = c->GetBeamItemAtRow(r);
        row->setArrayName(QString("Steer %1").arg(r + 1));
        row->setIsEnabled(r % 2 == 0);
        row->setControlType(r % 2 ? "Steer Up" : "Beam Spread");
        row->setElementsPerOut(r + 1);
        row->setStartOnInput(r + 2);
        row->setNoOfElements(8 + r);
        row->setElementLocation(r);
        row->setProductsType(products.value(r % products.size()));
        row->setBeamAngle(2.5f * r - 3.0f);
    }
}

// The delay as lists A and B can state it: a unit without a code goes in
// milliseconds, code 0.
inline QPair<float, int> StatedDelay(const QelChannelSettingsItem *s)
{
    const QString unit = s->getdelayTimeUnit();
    if (DelayUnitCodes().contains(unit))
        return {s->getDelay(), DelayUnitCodes().value(unit)};
    return {QelMathUtils::DelayToMilliseconds(s->getDelay(), unit), 0};
}

inline double Fraction(const QString &factor)
{
    bool ok = false;
    const int percent = (factor == "100%" ? factor.left(3) : factor.left(2)).toInt(&ok);
    return ok ? percent / 100.0 : 0.0;
}

inline QString Distance(float d)
{
    return G(double(d)) + "m /" + G(double(d) * 3.280839895013124) + "ft";
}

inline void ExpectListA(Points &p, int n, const QelOutputChannel *o)
{
    const QString at = "/processing/output/" + N(n);
    const QelChannelSettingsItem *s = o->getChannelSettings();
    const auto delay = StatedDelay(s);
    p << qMakePair(at + "/mute", B(s->getIsMuted()))
      << qMakePair("/device/output/" + N(n) + "/name", s->getLabel())
      << qMakePair(at + "/polarity_reversal", B(!s->getIsPolarityNormal()))
      << qMakePair(at + "/delay", G(delay.first)) << qMakePair(at + "/delay_type", N(delay.second))
      << qMakePair(at + "/gain", G(s->getGain()))
      << qMakePair(at + "/atmospheric/bypass", B(!s->getAtmosCorrectionDistanceEnabled()))
      << qMakePair(at + "/atmospheric/distance", G(s->getAtmosCorrectionDistance1()))
      << qMakePair(at + "/atmospheric/gain", s->getAtmosGainFactor())
      << qMakePair(at + "/highpass/bypass", B(!s->getIsHighPassEnabled()))
      << qMakePair(at + "/highpass/frequency", G(s->getHighPassFrequency()))
      << qMakePair(at + "/highpass/type", N(HighPassCodes().value(s->getHighPassMethod(), 0)))
      << qMakePair(at + "/lowpass/bypass", B(!s->getIsLowPassEnabled()))
      << qMakePair(at + "/lowpass/frequency", G(s->getLowPassFrequency()))
      << qMakePair(at + "/lowpass/type", N(LowPassCodes().value(s->getLowPassMethod(), 0)))
      << qMakePair(at + "/delay_integration/type", N(DelayIntegrationCode(s->getDelayIntegration())))
      << qMakePair(at + "/equalization_bypass", B(!o->getIsEqualisationEnabled()))
      << qMakePair(at + "/ystrel/bypass", B(!o->getIsYstrelEnabled()));
    const QelProcessorShapingSettings *sh = o->getShapingSettings();
    for (int k = 1; k <= 5; ++k) {
        const QString band = at + "/ystrel/" + N(k);
        p << qMakePair(band + "/gain", G(sh->getGainList()[k - 1]));
        if (k <= 4)
            p << qMakePair(band + "/frequency", G(sh->getFrequencyList()[k - 1]))
              << qMakePair(band + "/slope", N(SlopeCodes().value(sh->getSlopeList()[k - 1], 0)));
    }
    const QelAllPassSettings *di = o->getDelayIntSettings();
    p << qMakePair(at + "/delay_integration/bypass", B(!di->getIsEnabled()[0]));
    for (int k = 1; k <= 14; ++k) {
        const QString band = at + "/delay_integration/" + N(k);
        p << qMakePair(band + "/band_bypass", B(!di->getIsEnabled()[k]))
          << qMakePair(band + "/frequency", G(di->getFrequency()[k - 1]))
          << qMakePair(band + "/q", G(di->getQNode()[k - 1]));
    }
    const QelProcessorParametricSettings *eq = o->getParametricSettings();
    for (int k = 1; k <= 10; ++k) {
        const QString band = at + "/eq/" + N(k);
        p << qMakePair(band + "/band_bypass", B(!eq->getEnableList()[k - 1]))
          << qMakePair(band + "/frequency", G(eq->getFrequencyList()[k - 1]))
          << qMakePair(band + "/bandwidth", G(eq->getBandwidthList()[k - 1]))
          << qMakePair(band + "/gain", G(eq->getGainList()[k - 1]));
    }
}

inline void ExpectSteeringRows(Points &p, const QelDeviceConfigurationSettings *c)
{
    for (int r = 1; r <= 4; ++r) {
        const QelMidBeamControlItem *row = c->GetBeamItemAtRow(r - 1);
        const QString at = "/processing/beam_control_array/" + N(r);
        p << qMakePair(at + "/name", row->getArrayName()) << qMakePair(at + "/bypass", B(!row->getIsEnabled()))
          << qMakePair(at + "/control_type", row->getControlType())
          << qMakePair(at + "/elements_per_output", N(row->getElementsPerOut()))
          << qMakePair(at + "/starting_output_number", N(row->getStartOnOutput()))
          << qMakePair(at + "/number_of_elements", N(row->getNoOfElements()))
          << qMakePair(at + "/element_location", N(row->getElementLocation()))
          << qMakePair(at + "/product_type", row->getProductsType())
          << qMakePair(at + "/beam_angle", G(row->getBeamAngle()));
    }
}

inline void ExpectParametric(Points &p, const QString &bands, const QelOutputChannel *o, int count)
{
    const QelProcessorParametricSettings *eq = o->getParametricSettings();
    for (int k = 1; k <= count; ++k)
        p << qMakePair(bands + N(k) + " Parametric Bypass", B(!eq->getEnableList()[k - 1]))
          << qMakePair(bands + N(k) + " Parametric Frequency", G(eq->getFrequencyList()[k - 1]))
          << qMakePair(bands + N(k) + " Parametric Bandwidth", G(eq->getBandwidthList()[k - 1]))
          << qMakePair(bands + N(k) + " Parametric Gain", G(eq->getGainList()[k - 1]));
}

inline void ExpectListB(Points &p, int n, const QelOutputChannel *o, int bandCount)
{
    const QString at = "Output " + N(n);
    const QString bands = at + " EQ ";
    const QelChannelSettingsItem *s = o->getChannelSettings();
    const auto delay = StatedDelay(s);
    p << qMakePair(at + " Label", s->getLabel()) << qMakePair(at + " Mute", B(s->getIsMuted()))
      << qMakePair(at + " EQ Bypass", B(!o->getIsEqualisationEnabled()))
      << qMakePair(at + " AtmosphericCompensation Gain", G(Fraction(s->getAtmosGainFactor())))
      << qMakePair(at + " Distance", Distance(s->getAtmosCorrectionDistance1()))
      << qMakePair(at + " AtmosphericCompensation Bypass", B(!s->getAtmosCorrectionDistanceEnabled()))
      << qMakePair(at + " Gain", G(s->getGain()) + "dB") << qMakePair(at + " Delay", G(delay.first) + "ms")
      << qMakePair(at + " Delay Type", N(delay.second))
      << qMakePair(at + " Invert", B(!s->getIsPolarityNormal()))
      << qMakePair(at + " EQ LowPass ByPass", B(!s->getIsLowPassEnabled()))
      << qMakePair(at + " EQ LowPass Type", N(LowPassCodes().value(s->getLowPassMethod(), 0)))
      << qMakePair(at + " DelayIntegrationArray Index", s->getDelayIntegration())
      << qMakePair(at + " EQ LowPass Frequency", G(s->getLowPassFrequency()))
      << qMakePair(at + " EQ HighPass ByPass", B(!s->getIsHighPassEnabled()))
      << qMakePair(at + " EQ HighPass Type", s->getHighPassMethod())
      << qMakePair(at + " EQ HighPass Frequency", G(s->getHighPassFrequency()))
      << qMakePair(at + " EQ Parametric Channel Bypass", B(!o->getIsParametericEnabled()));
    ExpectParametric(p, bands, o, bandCount);
    const QelAllPassSettings *di = o->getDelayIntSettings();
    for (int k = 1; k <= 14; ++k)
        p << qMakePair(bands + N(k) + " AllPass Bypass", B(!di->getIsEnabled()[k]))
          << qMakePair(bands + N(k) + " AllPass Frequency", G(di->getFrequency()[k - 1]) + "Hz")
          << qMakePair(bands + N(k) + " AllPass Bandwidth", G(di->getQNode()[k - 1]));
    p << qMakePair(at + " EQ Ystrel Bypass", B(!o->getIsYstrelEnabled()));
    const QelProcessorShapingSettings *sh = o->getShapingSettings();
    for (int k = 1; k <= 5; ++k)
        p << qMakePair(bands + N(k) + " Ystrel Gain", G(sh->getGainList()[k - 1]));
    for (int k = 1; k <= 4; ++k)
        p << qMakePair(bands + N(k) + " Ystrel Frequency", G(sh->getFrequencyList()[k - 1]))
          << qMakePair(bands + N(k) + " Ystrel Slope", N(SlopeCodes().value(sh->getSlopeList()[k - 1], 0)));
}

inline void ExpectListC(Points &p, int n, const QelOutputChannel *o, int bandCount)
{
    const QString at = "Output " + N(n);
    const QString bands = at + " EQ ";
    const QelChannelSettingsItem *s = o->getChannelSettings();
    const float ms = s->getdelayTimeUnit() == "milliseconds"
                         ? s->getDelay()
                         : QelMathUtils::DelayToMilliseconds(s->getDelay(), s->getdelayTimeUnit());
    p << qMakePair(at + " Label", s->getLabel()) << qMakePair(at + " Mute", B(s->getIsMuted()))
      << qMakePair(at + " EQ Bypass", B(!o->getIsEqualisationEnabled()))
      << qMakePair(at + " AtmosphericCompensation Gain", G(Fraction(s->getAtmosGainFactor())))
      << qMakePair(at + " AtmosphericCompensation Bypass", B(!s->getAtmosCorrectionDistanceEnabled()))
      << qMakePair(at + " Distance", Distance(s->getAtmosCorrectionDistance1()))
      << qMakePair(at + " Gain", G(s->getGain()) + "dB") << qMakePair(at + " delay", G(ms) + "ms")
      << qMakePair(at + " Invert", B(!s->getIsPolarityNormal()))
      << qMakePair(at + " EQ LowPass ByPass", B(!s->getIsLowPassEnabled()))
      << qMakePair(at + " EQ LowPass Type", s->getLowPassMethod())
      << qMakePair(at + " EQ LowPass Frequency", G(s->getLowPassFrequency()))
      << qMakePair(at + " EQ Parametric Channel Bypass", B(!o->getIsParametericEnabled()));
    ExpectParametric(p, bands, o, bandCount);
    p << qMakePair(at + " EQ  Quorvel Bypass", B(!o->getIsYstrelEnabled()));
    const QelProcessorShapingSettings *sh = o->getShapingSettings();
    for (int k = 1; k <= 4; ++k)
        p << qMakePair(bands + N(k) + " Quorvel Gain", G(sh->getGainList()[k - 1]));
    for (int k = 1; k <= 3; ++k)
        p << qMakePair(bands + N(k) + " Quorvel Frequency", G(sh->getFrequencyList()[k - 1]));
}

// The control points of a complete factory configuration.
inline Points Expected(const QelDeviceConfigurationSettings *c)
{
    const TypeRow row = RowFor(c->getDeviceType());
    Points p;
    const QelOutputProcessingItem *op = c->getOutputProcessing();
    for (int key = 0; key < op->getChannelListSize(); ++key) {
        if (row.list == List::A)
            ExpectListA(p, key + 1, op->GetChannelAt(key));
        else if (row.list == List::B)
            ExpectListB(p, key + 1, op->GetChannelAt(key), row.bands);
        else
            ExpectListC(p, key + 1, op->GetChannelAt(key), row.bands);
    }
    if (row.list == List::A)
        ExpectSteeringRows(p, c);
    return p;
}

struct Device {
    QString groupName;
    QString deviceName;
    QString typeName;
    Points points;
};

struct Document {
    bool read = false;
    QString error;
    QByteArray raw;
    QVector<Device> devices;
};

// Reads the document with an XML reader, checking the layout on the way:
// root "Project", then per "Device" exactly GroupName, DeviceName and
// DeviceType (TypeName, ControlPoints of Address/Value pairs), no attributes.
inline Document Read(const QString &path)
{
    Document doc;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        doc.error = "cannot open " + path;
        return doc;
    }
    doc.raw = file.readAll();
    QXmlStreamReader xml(doc.raw);
    auto fail = [&](const QString &what) {
        doc.error = what + QString(" at line %1").arg(xml.lineNumber());
        return doc;
    };
    auto next = [&](const QString &name) {
        if (!xml.readNextStartElement() || xml.name() != name || !xml.attributes().isEmpty())
            return false;
        return true;
    };
    if (!next("Project"))
        return fail("no root Project");
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("Device"))
            return fail("not a Device: " + xml.name().toString());
        Device device;
        if (!next("GroupName"))
            return fail("no GroupName");
        device.groupName = xml.readElementText();
        if (!next("DeviceName"))
            return fail("no DeviceName");
        device.deviceName = xml.readElementText();
        if (!next("DeviceType") || !next("TypeName"))
            return fail("no DeviceType/TypeName");
        device.typeName = xml.readElementText();
        if (!next("ControlPoints"))
            return fail("no ControlPoints");
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("Address"))
                return fail("not an Address: " + xml.name().toString());
            const QString address = xml.readElementText();
            if (!next("Value"))
                return fail("Address without Value: " + address);
            device.points << qMakePair(address, xml.readElementText());
        }
        // The end of DeviceType, then nothing more in Device.
        if (xml.readNextStartElement())
            return fail("more in DeviceType");
        if (xml.readNextStartElement())
            return fail("more in Device");
        doc.devices << device;
    }
    xml.readNext();
    if (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        return fail(xml.errorString());
    doc.read = true;
    return doc;
}

inline QString FirstDifference(const Points &actual, const Points &expected)
{
    for (int i = 0; i < qMin(actual.size(), expected.size()); ++i)
        if (actual[i] != expected[i])
            return QString("point %1: %2 = %3, expected %4 = %5")
                .arg(i)
                .arg(actual[i].first, actual[i].second, expected[i].first, expected[i].second);
    if (actual.size() != expected.size())
        return QString("%1 points, expected %2").arg(actual.size()).arg(expected.size());
    return QString();
}

} // namespace PathexFile
