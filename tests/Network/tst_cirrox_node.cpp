// The processor node against the simulated processor on loopback: statuses
// and their transitions, connecting (and a refused connection), the push of
// every networked type's default record and of a changed one as exactly the
// lines the control-point tables give (written out here), the pull case, the
// single set-line operations and their edge cases, reports over the network
// whole and cut at every byte, and the link's mends: a connection the peer
// drops or floods, a device handed over during a session, texts that would
// end a line, and the node's own copy of its device.
#include "Application/QelConstants.h"
#include "Network/QelCirroxNode.h"
#include "Network/QelControlPointParser.h"
#include "Processor/QelProcessorSettingsInit.h"
#include "ReportProbe.h"
#include "SimulatedProcessor.h"
#include "SpeakerData/QelProductDefinition.h"
#include "../SpeakerData/LogTail.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using Record = std::unique_ptr<QelDeviceConfigurationSettings>;

Record MakeRecord(const QString &type)
{
    return Record(QelProcessorSettingsInit::CreateDeviceObject(type, QStringLiteral("Rack A")));
}

QelOutputChannel *Out(QelDeviceConfigurationSettings *r, int index)
{
    return r->getOutputProcessing()->GetChannelAt(index);
}

QelChannelSettingsItem *Set(QelDeviceConfigurationSettings *r, int index)
{
    return Out(r, index)->getChannelSettings();
}

QelOutputChannel *CopyOutput(const QelOutputChannel *o)
{
    auto *copy = new QelOutputChannel(
        o->getIsParametericEnabled(), o->getIsYstrelEnabled(), o->getIsEqualisationEnabled(), o->getIsAllPassEnabled(),
        new QelChannelSettingsItem(*o->getChannelSettings()),
        new QelProcessorParametricSettings(*o->getParametricSettings()),
        new QelProcessorShapingSettings(*o->getShapingSettings()), new QelAllPassSettings(*o->getDelayIntSettings()),
        new QelAllPassSettings(*o->getAllPassSettings()), new QelVRSKAllPassSettings(*o->getVrskAllPassSettings()));
    copy->setIsDelayIntAPFEnabled(o->getIsDelayIntAPFEnabled());
    return copy;
}

QelDiscoveredCirroxDevice Device(quint16 port, const QString &upk = QStringLiteral("upk-1"))
{
    QelDiscoveredCirroxDevice d;
    d.upk = upk;
    d.deviceName = QStringLiteral("Stage left");
    d.deviceType = QelConst::PROCESSOR_CIRROX_816;
    d.contactIp = SimulatedProcessor::Host();
    d.port = QString::number(port);
    return d;
}

// ---- The expected push, from the control-point tables as written out for
// the processors (name to code; a name without a row is code 0).
const QMap<QString, int> HIGH_PASS = {{"Butterworth 6 dB/oct", 1},  {"Butterworth 12 dB/oct", 2},
                                      {"Butterworth 18 dB/oct", 3}, {"Butterworth 24 dB/oct", 4},
                                      {"Butterworth 48 dB/oct", 8}, {"Linkwitz-Riley 12 dB/oct", 9},
                                      {"Linkwitz-Riley 24 dB/oct", 10}, {"2nd Order", 11}, {"Elliptical", 12}};
const QMap<QString, int> LOW_PASS = {{"Butterworth 6 dB/oct", 1},  {"Butterworth 12 dB/oct", 2},
                                     {"Butterworth 18 dB/oct", 3}, {"Butterworth 24 dB/oct", 4},
                                     {"Butterworth 48 dB/oct", 8}, {"Linkwitz-Riley 12 dB/oct", 9},
                                     {"Linkwitz-Riley 24 dB/oct", 10}, {"Low Pass", 11}};
const QMap<QString, int> DELAY_UNIT = {{"milliseconds", 0},   {"feet", 1},           {"meters", 2},
                                       {"frames (24fps)", 3}, {"frames (25fps)", 4}, {"frames (30fps)", 5},
                                       {"samples (96kHz)", 6}};
const QMap<QString, int> SLOPE = {{"6 dB/oct", 1},  {"12 dB/oct", 2}, {"18 dB/oct", 3}, {"24 dB/oct", 4},
                                  {"30 dB/oct", 5}, {"36 dB/oct", 6}, {"48 dB/oct", 8}};
const QMap<QString, int> CONTROL = {{"Beam Spread", 0}, {"Steer Up", 1}};

int PresetCode(const QString &name)
{
    if (name == "All Pass")
        return 0;
    if (name == "OFF")
        return 1;
    for (const auto &row : QelProductDefinition::BuiltIn().delayIntegrationCodes)
        if (row.first == name)
            return row.second;
    return 0;
}

int ProductCode(const QString &name)
{
    return std::max(0, QelProductDefinition::BuiltIn().ProcessorSteeringProductTypes().indexOf(name));
}

QString G(float v)
{
    return QString::asprintf("%g", double(v));
}

QString B(bool b)
{
    return b ? "true" : "false";
}

// Delays as the processors count them, worked out beside each case:
// (the delay line's value, the delay-unit line's value).
using Delays = QMap<int, QPair<QString, QString>>;

QStringList ExpectedPush(QelDeviceConfigurationSettings *r, const Delays &delays)
{
    QStringList lines;
    for (int ch = 0; ch < 16 && Out(r, ch); ++ch) {
        const QelOutputChannel *o = Out(r, ch);
        const QelChannelSettingsItem *s = o->getChannelSettings();
        const QString p = QString("/processing/output/%1/").arg(ch + 1);
        const auto delay = delays.value(ch, {"0", "0"});
        lines << p + "equalization_bypass=" + B(!o->getIsEqualisationEnabled()) << p + "mute=" + B(s->getIsMuted())
              << p + "delay=" + delay.first << p + "gain=" + G(s->getGain())
              << p + "polarity_reversal=" + B(!s->getIsPolarityNormal())
              << QString("/device/output/%1/name='%2'").arg(ch + 1).arg(s->getLabel())
              << p + "delay_type=" + QString::number(DELAY_UNIT.value(s->getdelayTimeUnit(), 0))
              << p + "delay=" + delay.second << p + "eq/bypass=" + B(!o->getIsParametericEnabled());
        const auto *eq = o->getParametricSettings();
        for (int b = 0; b < eq->getFrequencyList().size(); ++b)
            lines << p + QString("eq/%1/frequency=").arg(b + 1) + G(eq->getFrequencyList()[b]);
        for (int b = 0; b < eq->getBandwidthList().size(); ++b)
            lines << p + QString("eq/%1/bandwidth=").arg(b + 1) + G(eq->getBandwidthList()[b]);
        for (int b = 0; b < eq->getGainList().size(); ++b)
            lines << p + QString("eq/%1/gain=").arg(b + 1) + G(eq->getGainList()[b]);
        for (int b = 0; b < eq->getEnableList().size(); ++b)
            lines << p + QString("eq/%1/band_bypass=").arg(b + 1) + B(!eq->getEnableList()[b]);
        lines << p + "allpass/bypass=" + B(!o->getIsAllPassEnabled());
        const auto *ap = o->getAllPassSettings();
        for (int b = 0; b < 3; ++b)
            lines << p + QString("allpass/%1/frequency=").arg(b + 1) + G(ap->getFrequency()[b])
                  << p + QString("allpass/%1/q=").arg(b + 1) + G(ap->getQNode()[b])
                  << p + QString("allpass/%1/band_bypass=").arg(b + 1) + B(!ap->getIsEnabled()[b + 1]);
        lines << p + "delay_integration/bypass=" + B(!o->getIsDelayIntAPFEnabled())
              << p + "delay_integration/type=" + QString::number(PresetCode(s->getDelayIntegration()))
              << p + "delay_integration/polarity_reversal=" + B(!s->getIsDIPolarityNormal());
        const auto *di = o->getDelayIntSettings();
        for (int b = 0; b < 14; ++b)
            lines << p + QString("delay_integration/%1/frequency=").arg(b + 1) + G(di->getFrequency()[b])
                  << p + QString("delay_integration/%1/q=").arg(b + 1) + G(di->getQNode()[b])
                  << p + QString("delay_integration/%1/band_bypass=").arg(b + 1) + B(!di->getIsEnabled()[b + 1]);
        const auto *vr = o->getVrskAllPassSettings();
        lines << p + "beam_control_allpass/frequency=" + G(vr->getFrequency())
              << p + "beam_control_allpass/q=" + G(vr->getQNode())
              << p + "beam_control_allpass/band_bypass=" + B(!vr->getIsEnabled())
              << p + "ystrel/bypass=" + B(!o->getIsYstrelEnabled());
        const auto *ys = o->getShapingSettings();
        for (size_t b = 0; b < ys->getFrequencyList().size(); ++b)
            lines << p + QString("ystrel/%1/frequency=").arg(b + 1) + G(ys->getFrequencyList()[b]);
        for (size_t b = 0; b < ys->getGainList().size(); ++b)
            lines << p + QString("ystrel/%1/gain=").arg(b + 1) + G(ys->getGainList()[b]);
        for (size_t b = 0; b < ys->getSlopeList().size(); ++b)
            lines << p + QString("ystrel/%1/slope=").arg(b + 1) + QString::number(SLOPE.value(ys->getSlopeList()[b]));
        lines << p + "highpass/bypass=" + B(!s->getIsHighPassEnabled())
              << p + "highpass/type=" + QString::number(HIGH_PASS.value(s->getHighPassMethod()))
              << p + "highpass/frequency=" + G(s->getHighPassFrequency())
              << p + "lowpass/bypass=" + B(!s->getIsLowPassEnabled())
              << p + "lowpass/type=" + QString::number(LOW_PASS.value(s->getLowPassMethod()))
              << p + "lowpass/frequency=" + G(s->getLowPassFrequency())
              << p + "atmospheric/bypass=" + B(!s->getAtmosCorrectionDistanceEnabled())
              << p + "atmospheric/gain=" + QString(s->getAtmosGainFactor()).remove('%')
              << p + "atmospheric/distance=" + G(s->getAtmosCorrectionDistance1());
    }
    for (size_t row = 0; row < r->getBeamControlListSize(); ++row) {
        const QelMidBeamControlItem *item = r->GetBeamItemAtRow(int(row));
        const QString p = QString("/processing/beam_control_array/%1/").arg(row + 1);
        lines << p + "name='" + item->getArrayName() + "'"
              << p + "product_type=" + QString::number(ProductCode(item->getProductsType()))
              << p + "beam_angle=" + G(item->getBeamAngle())
              << p + "starting_output_number=" + QString::number(item->getStartOnOutput())
              << p + "elements_per_output=" + QString::number(item->getElementsPerOut())
              << p + "number_of_elements=" + QString::number(item->getNoOfElements())
              << p + "starting_element=" + QString::number(item->getElementLocation())
              << p + "control_type=" + QString::number(CONTROL.value(item->getControlType()))
              << p + "bypass=" + B(!item->getIsEnabled());
    }
    return lines;
}

const QStringList SUBSCRIPTIONS = {"+/processing/output/.*", "+/processing/beam_control_array/.*",
                                   "+/device/output/.*"};

// Values a user could have set, in every kind of setting; the delays they give
// (see ChangedDelays).
void Change(QelDeviceConfigurationSettings *r)
{
    QelChannelSettingsItem *s = Set(r, 0);
    QelOutputChannel *o = Out(r, 0);
    s->setIsMuted(true);
    s->setGain(-2.5f);
    s->setDelay(3000.0f);
    s->setIsPolarityNormal(false);
    s->setLabel("Main L");
    s->setIsHighPassEnabled(true);
    s->setHighPassMethod("Butterworth 48 dB/oct");
    s->setHighPassFrequency(120.5f);
    s->setIsLowPassEnabled(true);
    s->setLowPassMethod("Linkwitz-Riley 24 dB/oct");
    s->setLowPassFrequency(90.0f);
    s->setAtmosCorrectionDistanceEnabled(true);
    s->setAtmosGainFactor("100%");
    s->setAtmosCorrectionDistance1(25.5f);
    s->setDelayIntegration(QelProductDefinition::BuiltIn().delayIntegrationCodes.last().first);
    s->setIsDIPolarityNormal(false);
    o->setIsEqualisationEnabled(false);
    o->setIsAllPassEnabled(true);
    o->setIsDelayIntAPFEnabled(false);
    o->getParametricSettings()->setGainAt(1, -3.5f);
    o->getParametricSettings()->setFrequencyAt(1, 0.1234567f);
    o->getParametricSettings()->setEnableAt(1, false);
    o->getAllPassSettings()->setisEnabledAt(1, true);
    o->getAllPassSettings()->setQNodeAt(2, 1234567.0f);
    o->getDelayIntSettings()->setFrequencyAt(13, 5793.0f);
    o->getDelayIntSettings()->setisEnabledAt(14, true);
    o->getShapingSettings()->setSlopeAt(3, "48 dB/oct");
    o->getShapingSettings()->setGainAt(4, 0.0001f);
    o->getVrskAllPassSettings()->setIsEnabled(true);
    o->getVrskAllPassSettings()->setFrequency(50.0f);
    o->setIsYstrelEnabled(false);
    o->setIsParametericEnabled(false);

    Set(r, 2)->setdelayTimeUnit("feet");
    Set(r, 2)->setDelay(10.0f);
    Set(r, 3)->setAtmosGainFactor("50%");
    Set(r, 5)->setdelayTimeUnit("samples (48kHz)");
    Set(r, 5)->setDelay(96.0f);
    Set(r, 6)->setHighPassMethod("");
    Set(r, 6)->setDelayIntegration("All Pass");

    QelMidBeamControlItem *row = r->GetBeamItemAtRow(1);
    row->setArrayName("Side");
    row->setIsEnabled(true);
    row->setControlType("Steer Up");
    row->setProductsType(QelProductDefinition::BuiltIn().ProcessorSteeringProductTypes().last());
    row->setBeamAngle(12.5f);
    row->setElementsPerOut(2);
    row->setStartOnInput(3);
    row->setNoOfElements(8);
    row->setElementLocation(4);
}

// 3000 ms: 288000 samples, the delay line capped at 192000. 10 ft are
// 8.8811 ms, 852.59 samples, up to 853. 96 samples at 48 kHz are 192 at 96 kHz.
const Delays CHANGED_DELAYS = {{0, {"192000", "288000"}}, {2, {"853", "853"}}, {5, {"192", "192"}}};

// A node connected to a simulated processor; the processor outlives the node.
struct Link {
    SimulatedProcessor peer;
    Record record;
    QelCirroxNode node;

    explicit Link(const QString &type = QelConst::PROCESSOR_CIRROX_816) : record(MakeRecord(type))
    {
        node.SetCirroxDeviceConfigurationSettings(record.get());
    }
    bool Open()
    {
        const QelDiscoveredCirroxDevice device = Device(peer.Port());
        node.SetDiscoveredCirrox(&device);
        node.ConnectToDevice();
        return peer.IsListening() && node.GetConnectionStatus() == QEL_CONNECTION_CONNECTED
               && peer.WaitForConnections(1);
    }
    // The lines one operation sends. The node writes every line at once,
    // in order, into its one connection; the subscriptions sent after the
    // operation mark its end: once they have come, every line the operation
    // sent has come before them, and a line too many is among the lines
    // returned. (The subscriptions are the node's own lines, no operation
    // sends them.)
    QStringList Sent(const std::function<void()> &operation)
    {
        peer.Clear();
        operation();
        node.SubscribeToControlPoints();
        QStringList lines;
        const bool marked =
            QTest::qWaitFor([&] { return (lines = peer.Lines()).endsWith(SUBSCRIPTIONS.last()); }, 3000);
        if (!marked || lines.size() < SUBSCRIPTIONS.size()
            || lines.mid(lines.size() - SUBSCRIPTIONS.size()) != SUBSCRIPTIONS)
            return lines << QStringLiteral("(no end mark)");
        return lines.mid(0, lines.size() - SUBSCRIPTIONS.size());
    }
};

} // namespace

class TestCirroxNode : public QObject
{
    Q_OBJECT

    LogTail log;

private slots:
    void initTestCase() { log.open(); }

    void aNewNode()
    {
        QelCirroxNode node;
        QCOMPARE(node.GetConnectionStatus(), QEL_CONNECTION_NO_ADDRESS);
        QVERIFY(!node.IsConnected());
        QCOMPARE(node.GetPort(), quint16(25003));
        QVERIFY(node.GetHost().isEmpty());
        QVERIFY(node.GetPushSettingsToDevice());
        QVERIFY(!node.GetDiscoveredCirrox());
        QVERIFY(node.GetControlPointsParser());
        Record record = MakeRecord(QelConst::PROCESSOR_CIRROX_816);
        node.SetCirroxDeviceConfigurationSettings(record.get());
        node.SetCirroxDeviceConfigurationSettings(nullptr);
        QCOMPARE(node.GetCirroxDeviceConfigurationSettings(), record.get());
        // Nothing to close, nothing to send.
        node.DisconnectDevice();
        node.SubscribeToControlPoints();
        node.SendAllControlPoints();
        QCOMPARE(node.GetConnectionStatus(), QEL_CONNECTION_NO_ADDRESS);
    }

    void handingOverADevice()
    {
        QelCirroxNode node;
        node.SetDiscoveredCirrox(nullptr);
        QVERIFY(!node.GetDiscoveredCirrox());

        QelDiscoveredCirroxDevice noAddress = Device(25103);
        noAddress.contactIp.clear();
        node.SetDiscoveredCirrox(&noAddress);
        QVERIFY(node.GetDiscoveredCirrox());
        QCOMPARE(node.GetConnectionStatus(), QEL_CONNECTION_NO_ADDRESS);
        QCOMPARE(node.GetPort(), quint16(25003));
        QVERIFY(node.GetHost().isEmpty());

        QelDiscoveredCirroxDevice device = Device(25103, "upk-7");
        node.SetDiscoveredCirrox(&device);
        QCOMPARE(node.GetConnectionStatus(), QEL_CONNECTION_READY);
        QCOMPARE(node.GetHost(), SimulatedProcessor::Host());
        QCOMPARE(node.GetPort(), quint16(25103));
        // The node's copy outlives the discovery's record and its changes.
        device.upk = "changed";
        device.contactIp = "10.0.0.1";
        QCOMPARE(node.GetDiscoveredCirrox()->upk, QString("upk-7"));
        QCOMPARE(node.GetDiscoveredCirrox()->contactIp, SimulatedProcessor::Host());
        QVERIFY(node.GetDiscoveredCirrox() != &device);

        QelDiscoveredCirroxDevice noPort = Device(0);
        noPort.port = "port";
        node.SetDiscoveredCirrox(&noPort);
        QCOMPARE(node.GetPort(), quint16(0));
        QCOMPARE(node.GetConnectionStatus(), QEL_CONNECTION_READY);

        node.SetDiscoveredDeviceDetails(QString(), 1);
        QCOMPARE(node.GetPort(), quint16(0));
        node.SetDiscoveredDeviceDetails("127.0.0.1", 25203);
        QCOMPARE(node.GetPort(), quint16(25203));
    }

    void aRefusedConnection()
    {
        const quint16 port = SimulatedProcessor::RefusingPort();
        QVERIFY(port != 0);
        QelCirroxNode node;
        QSignalSpy lost(&node, &QelCirroxNode::connectionLost);
        const QelDiscoveredCirroxDevice device = Device(port);
        node.SetDiscoveredCirrox(&device);
        for (int attempt = 0; attempt < 2; ++attempt) {
            node.ConnectToDevice();
            QCOMPARE(node.GetConnectionStatus(), QEL_CONNECTION_READY);
            QVERIFY(!node.IsConnected());
        }
        node.SubscribeToControlPoints();
        QCOMPARE(lost.count(), 0);
    }

    void connectAndDisconnect()
    {
        Link link;
        QVERIFY(link.Open());
        QVERIFY(link.node.IsConnected());
        link.node.DisconnectDevice();
        QCOMPARE(link.node.GetConnectionStatus(), QEL_CONNECTION_READY);
        QVERIFY(!link.node.IsConnected());
        QVERIFY(link.peer.WaitForClientGone());
        // Again, with the same address.
        link.node.ConnectToDevice();
        QCOMPARE(link.node.GetConnectionStatus(), QEL_CONNECTION_CONNECTED);
        QVERIFY(link.peer.WaitForConnections(2));
        link.node.SubscribeToControlPoints();
        QVERIFY(link.peer.WaitForLines(3));
        QCOMPARE(link.peer.Lines(), SUBSCRIPTIONS);
    }

    void pushes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("changed");
        for (const QString &type : {QelConst::PROCESSOR_CIRROX_408, QelConst::PROCESSOR_CIRROX_816,
                                    QelConst::PROCESSOR_CIRROX_816_AES}) {
            QTest::newRow(qPrintable(type + ", default")) << type << false;
            QTest::newRow(qPrintable(type + ", changed")) << type << true;
        }
    }
    void pushes()
    {
        QFETCH(QString, type);
        QFETCH(bool, changed);
        Link link(type);
        if (changed)
            Change(link.record.get());
        const QStringList expected = ExpectedPush(link.record.get(), changed ? CHANGED_DELAYS : Delays{}) + SUBSCRIPTIONS;
        // 16 outputs of 77 + 4 x 10 parametric + 13 Ystrel lines, 4 rows of 9.
        QCOMPARE(expected.size(), 16 * 130 + 4 * 9 + 3);
        QVERIFY(link.Open());
        link.node.InitializeDevice();
        QVERIFY(link.peer.WaitForLines(expected.size(), 10000));
        QTest::qWait(20);
        const QStringList lines = link.peer.Lines();
        QCOMPARE(lines.size(), expected.size());
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(lines[i] == expected[i], qPrintable(QString("line %1: %2, expected %3").arg(i).arg(lines[i], expected[i])));
    }

    // The changed values, line by line where the tables matter.
    void changedValuesOnTheWire()
    {
        Link link;
        Change(link.record.get());
        QVERIFY(link.Open());
        link.node.SendAllControlPoints();
        QVERIFY(link.peer.WaitForLines(2116, 10000));
        const QStringList lines = link.peer.Lines();
        const QString last = QelProductDefinition::BuiltIn().delayIntegrationCodes.last().first;
        for (const QString &line :
             {QString("/processing/output/1/mute=true"), QString("/processing/output/1/delay=192000"),
              QString("/processing/output/1/delay=288000"), QString("/device/output/1/name='Main L'"),
              QString("/processing/output/1/highpass/type=8"), QString("/processing/output/1/highpass/bypass=false"),
              QString("/processing/output/1/lowpass/type=10"), QString("/processing/output/1/atmospheric/gain=100"),
              QString("/processing/output/1/eq/2/frequency=0.123457"),
              QString("/processing/output/1/allpass/1/band_bypass=false"),
              QString("/processing/output/1/allpass/3/q=1.23457e+06"),
              QString("/processing/output/1/delay_integration/14/band_bypass=false"),
              QString("/processing/output/1/delay_integration/type=%1").arg(PresetCode(last)),
              QString("/processing/output/1/ystrel/4/slope=8"), QString("/processing/output/1/ystrel/5/gain=0.0001"),
              QString("/processing/output/3/delay_type=1"), QString("/processing/output/4/atmospheric/gain=50"),
              QString("/processing/output/6/delay_type=0"), QString("/processing/output/7/highpass/type=0"),
              QString("/processing/output/7/delay_integration/type=0"),
              QString("/processing/beam_control_array/2/product_type=8"),
              QString("/processing/beam_control_array/2/control_type=1")})
            QVERIFY2(lines.contains(line), qPrintable(line));
        QCOMPARE(PresetCode(last), 152);
    }

    void pullSendsOnlyTheSubscriptions()
    {
        Link link;
        QVERIFY(link.Open());
        link.node.SetPushSettingsToDevice(false);
        QVERIFY(!link.node.GetPushSettingsToDevice());
        link.node.InitializeDevice();
        // A set line after it marks the end of what it sent (see Link::Sent).
        const QString mark = QStringLiteral("/processing/output/1/mute=false");
        link.node.MuteControlPointData(0);
        QVERIFY(QTest::qWaitFor([&] { return link.peer.Lines().endsWith(mark); }, 3000));
        QCOMPARE(link.peer.Lines(), SUBSCRIPTIONS + QStringList{mark});
    }

    void singleOperations_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QStringList>("lines");
        using L = QStringList;
        QTest::newRow("mute") << 0 << L{"/processing/output/2/mute=true"};
        QTest::newRow("polarity normal") << 1 << L{"/processing/output/2/polarity_reversal=false"};
        QTest::newRow("enabled high-pass") << 2 << L{"/processing/output/2/highpass/bypass=false"};
        QTest::newRow("3 s delay, capped") << 3 << L{"/processing/output/2/delay=192000"};
        QTest::newRow("3 s delay with its unit") << 4 << L{"/processing/output/2/delay_type=0", "/processing/output/2/delay=288000"};
        QTest::newRow("1 ms") << 5 << L{"/processing/output/2/delay=96"};
        QTest::newRow("2000 ms") << 6 << L{"/processing/output/2/delay=192000"};
        QTest::newRow("label") << 7 << L{"/device/output/3/name='Main L'"};
        QTest::newRow("label with line ends and quotes") << 8 << L{"/device/output/3/name='Main/processing/output/1/mute=truex'"};
        QTest::newRow("gain factor 100%") << 9 << L{"/processing/output/2/atmospheric/gain=100"};
        QTest::newRow("gain factor 50%") << 10 << L{"/processing/output/2/atmospheric/gain=50"};
        QTest::newRow("gain factor no number") << 11 << L{};
        QTest::newRow("all-pass band 0 reads entry 1") << 12 << L{"/processing/output/2/allpass/1/band_bypass=false"};
        QTest::newRow("all-pass band past the list") << 13 << L{};
        QTest::newRow("parametric band past the list") << 14 << L{};
        QTest::newRow("parametric none") << 15 << L{};
        QTest::newRow("beam row 1, name") << 16 << L{"/processing/beam_control_array/2/name='Array 2'"};
        QTest::newRow("beam row with a CR LF name") << 17 << L{"/processing/beam_control_array/1/name='AB'"};
        QTest::newRow("beam row past the list") << 18 << L{};
        QTest::newRow("output past the record") << 19 << L{};
        QTest::newRow("bypass none") << 20 << L{};
        QTest::newRow("Varsk Q") << 21 << L{"/processing/output/2/beam_control_allpass/q=0.64"};
        QTest::newRow("delay-integration band 13 enable") << 22 << L{"/processing/output/2/delay_integration/14/band_bypass=true"};
        QTest::newRow("Ystrel gain band 4") << 23 << L{"/processing/output/2/ystrel/5/gain=0"};
        QTest::newRow("Ystrel slope band 4 past its list") << 24 << L{};
        QTest::newRow("low-pass frequency") << 25 << L{"/processing/output/2/lowpass/frequency=160"};
        QTest::newRow("delay-integration polarity") << 26 << L{"/processing/output/2/delay_integration/polarity_reversal=false"};
    }
    void singleOperations()
    {
        QFETCH(int, operation);
        QFETCH(QStringList, lines);
        Link link;
        QelCirroxNode &n = link.node;
        QelDeviceConfigurationSettings *r = link.record.get();
        QVERIFY(link.Open());
        const QList<std::function<void()>> operations = {
            [&] { Set(r, 1)->setIsMuted(true); n.MuteControlPointData(1); },
            [&] { n.PolarityControlPointData(1); },
            [&] { Set(r, 1)->setIsHighPassEnabled(true); n.BypassFilterControlPointData(1, QEL_BYPASS_HIGHPASS); },
            [&] { Set(r, 1)->setDelay(3000); n.DelayControlPointData(1); },
            [&] { Set(r, 1)->setDelay(3000); n.DelayUnitControlPointData(1); },
            [&] { Set(r, 1)->setDelay(1); n.DelayControlPointData(1); },
            [&] { Set(r, 1)->setDelay(2000); n.DelayControlPointData(1); },
            [&] { Set(r, 2)->setLabel("Main L"); n.OutputLabelControlPointData(2); },
            [&] { Set(r, 2)->setLabel("Main'\r\n/processing/output/1/mute=true\r\n'x"); n.OutputLabelControlPointData(2); },
            [&] { Set(r, 1)->setAtmosGainFactor("100%"); n.AtmosFilterControlPointData(1, "gain"); },
            [&] { Set(r, 1)->setAtmosGainFactor("50%"); n.AtmosFilterControlPointData(1, "gain"); },
            [&] { Set(r, 1)->setAtmosGainFactor("half%"); n.AtmosFilterControlPointData(1, "gain"); },
            [&] {
                // Entry 0 (all bands) says on, entry 1 (band 0) says on.
                Out(r, 1)->getAllPassSettings()->setIsEnabled({true, true, false, false});
                n.AllPassFilterControlPointData(1, 0, QEL_ALLPASS_ENABLE);
            },
            [&] { n.AllPassFilterControlPointData(1, 3, QEL_ALLPASS_ENABLE); n.AllPassFilterControlPointData(1, 3, QEL_ALLPASS_FREQUENCY); },
            [&] { n.ParametricFilterControlPointData(1, 10, QEL_PARAMETRIC_GAIN); n.ParametricFilterControlPointData(1, -1, QEL_PARAMETRIC_ENABLE); },
            [&] { n.ParametricFilterControlPointData(1, 0, QEL_PARAMETRIC_NONE); },
            [&] { n.BeamControlArrayControlPointData(1, QEL_VRSK_NAME); },
            [&] { r->GetBeamItemAtRow(0)->setArrayName("A\r\nB"); n.BeamControlArrayControlPointData(0, QEL_VRSK_NAME); },
            [&] { n.BeamControlArrayControlPointData(4, QEL_VRSK_NAME); n.BeamControlArrayControlPointData(-1, QEL_VRSK_BEAM_ANGLE); },
            [&] { n.MuteControlPointData(16); n.GainControlPointData(-1); },
            [&] { n.BypassFilterControlPointData(1, QEL_BYPASS_NONE); n.VRSKFilterControlPointData(1, QEL_ALLPASS_NONE); },
            [&] { n.VRSKFilterControlPointData(1, QEL_ALLPASS_Q); },
            [&] { Out(r, 1)->getDelayIntSettings()->setisEnabledAt(14, false); n.DelayIntFilterControlPointData(1, 13, QEL_ALLPASS_ENABLE); },
            [&] { n.YstrelFilterControlPointData(1, 4, QEL_YSTREL_GAIN); },
            [&] { n.YstrelFilterControlPointData(1, 4, QEL_YSTREL_SLOPE); n.YstrelFilterControlPointData(1, 0, QEL_YSTREL_NONE); },
            [&] { n.LowPassFilterControlPointData(1, "frequency"); n.LowPassFilterControlPointData(1, "slope"); },
            [&] { n.DelayIntTypeControlPointData(1, QEL_ALLPASS_DI_POLARITY); n.DelayIntTypeControlPointData(1, QEL_ALLPASS_FREQUENCY); },
        };
        QCOMPARE(operations.size(), 27);
        QCOMPARE(link.Sent(operations.at(operation)), lines);
    }

    void withoutASessionNothingIsSent()
    {
        Link link;
        QVERIFY(link.Open());
        link.node.DisconnectDevice();
        QVERIFY(link.peer.WaitForClientGone());
        link.peer.Clear();
        link.node.SendAllControlPoints();
        link.node.MuteControlPointData(0);
        link.node.BeamControlArrayControlPointData(0, QEL_VRSK_NAME);
        link.node.SubscribeToControlPoints();
        QTest::qWait(100);
        QVERIFY(link.peer.Received().isEmpty());
    }

    void outputsPushed_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("pushed");
        QTest::newRow("outputs 0 and 2: only 0") << QList<int>{0, 2} << 1;
        QTest::newRow("20 outputs: the first 16") << [] {
            QList<int> k;
            for (int i = 0; i < 20; ++i)
                k << i;
            return k;
        }() << 16;
        QTest::newRow("none") << QList<int>{} << 0;
    }
    void outputsPushed()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, pushed);
        Link link;
        // Copies of the default output, filed under the keys asked.
        const QelOutputChannel *model = Out(link.record.get(), 0);
        std::map<int, QelOutputChannel *> channels;
        for (int key : keys)
            channels[key] = CopyOutput(model);
        link.record->setBeamControlList({});
        link.record->getOutputProcessing()->setChannelList(channels);
        QVERIFY(link.Open());
        const int expected = pushed * 130;
        const QStringList lines = link.Sent([&] { link.node.SendAllControlPoints(); });
        QCOMPARE(lines.size(), expected);
        if (pushed > 0)
            QCOMPARE(lines.last(), QString("/processing/output/%1/atmospheric/distance=0").arg(pushed));
    }

    // Reports cut by the node: one block, and the same lines cut at every byte.
    void reportsOverTheNetwork()
    {
        Link link;
        QVERIFY(link.Open());
        int refreshes = 0;
        connect(link.node.GetControlPointsParser(), &QelControlPointParser::UpdateProcessorSettingsUI,
                [&refreshes] { ++refreshes; });
        link.peer.Send("/processing/output/1/mute=true\r\n/device/output/2/name='Main L'\r\n");
        QVERIFY(QTest::qWaitFor([&] { return refreshes == 2; }, 5000));
        QCOMPARE(ReportProbe::Read(link.record.get(), "mute@0"), QString("true"));
        QCOMPARE(ReportProbe::Read(link.record.get(), "label@1"), QString("Main L"));

        const QByteArray block = "/processing/output/3/gain=-%1\r\n/processing/beam_control_array/2/beam_angle=%1\r\n";
        for (int cut = 1; cut < block.size() - 4; cut += 3) {
            const QByteArray text = QString::fromLatin1(block).arg(cut).toLatin1();
            refreshes = 0;
            link.peer.SendInPieces({text.left(cut), text.mid(cut)}, 5);
            QVERIFY2(QTest::qWaitFor([&] { return refreshes == 2; }, 5000), qPrintable(QString::number(cut)));
            QCOMPARE(ReportProbe::Read(link.record.get(), "gain@2"), QString("-%1").arg(cut));
            QCOMPARE(ReportProbe::Read(link.record.get(), "bAngle@1"), QString::number(cut));
        }
    }

    // An output number at or past the ends of an int names no output; its
    // index is worked out without overflowing (-2147483648 less one).
    void outputNumbersAtTheEndsOfAnInt_data()
    {
        QTest::addColumn<QString>("number");
        QTest::newRow("int minimum") << "-2147483648";
        QTest::newRow("below int") << "-2147483649";
        QTest::newRow("past int") << "2147483648";
        QTest::newRow("zero") << "0";
        QTest::newRow("no number") << "x1";
    }
    void outputNumbersAtTheEndsOfAnInt()
    {
        QFETCH(QString, number);
        Link link;
        QVERIFY(link.Open());
        int refreshes = 0;
        connect(link.node.GetControlPointsParser(), &QelControlPointParser::UpdateProcessorSettingsUI,
                [&refreshes] { ++refreshes; });
        const QString before = ReportProbe::Read(link.record.get(), "gain@0");
        link.node.ReadControlPoints(QStringLiteral("/processing/output/%1/gain=7").arg(number));
        QCOMPARE(refreshes, 0);
        QCOMPARE(ReportProbe::Read(link.record.get(), "gain@0"), before);
        link.node.ReadControlPoints(QStringLiteral("/processing/output/1/gain=7"));
        QCOMPARE(refreshes, 1);
        QCOMPARE(ReportProbe::Read(link.record.get(), "gain@0"), QString("7"));
    }

    void aDroppedConnection()
    {
        Link link;
        QVERIFY(link.Open());
        QSignalSpy lost(&link.node, &QelCirroxNode::connectionLost);
        log.mark();
        link.peer.Drop();
        QVERIFY(lost.wait(5000));
        QCOMPARE(link.node.GetConnectionStatus(), QEL_CONNECTION_READY);
        QVERIFY(!link.node.IsConnected());
        const QStringList messages = log.messages();
        QVERIFY2(!messages.isEmpty() && messages.first().startsWith(
                     QString("Connection to processor 127.0.0.1 port %1 lost: ").arg(link.peer.Port())),
                 qPrintable(messages.join('\n')));
        // Nothing goes out now, and the connect command can start again.
        link.node.MuteControlPointData(0);
        link.node.ConnectToDevice();
        QCOMPARE(link.node.GetConnectionStatus(), QEL_CONNECTION_CONNECTED);
        QVERIFY(link.peer.WaitForConnections(2));
        link.node.MuteControlPointData(0);
        QVERIFY(link.peer.WaitForLines(1));
        QCOMPARE(link.peer.Lines(), QStringList{"/processing/output/1/mute=false"});
        QCOMPARE(lost.count(), 1);
    }

    void aFloodWithoutLineEnds()
    {
        Link link;
        QVERIFY(link.Open());
        QSignalSpy lost(&link.node, &QelCirroxNode::connectionLost);
        link.peer.Send(QByteArray(200 * 1024, 'x'));
        QVERIFY(lost.wait(5000));
        QCOMPARE(link.node.GetConnectionStatus(), QEL_CONNECTION_READY);
        QVERIFY(link.peer.WaitForClientGone());
    }

    // The next device's address is taken only after the session to the last
    // one is closed.
    void aDeviceHandedOverDuringASession()
    {
        Link link;
        SimulatedProcessor second;
        QVERIFY(link.Open());
        QSignalSpy lost(&link.node, &QelCirroxNode::connectionLost);
        const QelDiscoveredCirroxDevice next = Device(second.Port(), "upk-2");
        link.node.SetDiscoveredCirrox(&next);
        QCOMPARE(link.node.GetConnectionStatus(), QEL_CONNECTION_READY);
        QVERIFY(link.peer.WaitForClientGone());
        QCOMPARE(link.node.GetPort(), second.Port());
        link.node.ConnectToDevice();
        QCOMPARE(link.node.GetConnectionStatus(), QEL_CONNECTION_CONNECTED);
        QVERIFY(second.WaitForConnections(1));
        link.node.SubscribeToControlPoints();
        QVERIFY(second.WaitForLines(3));
        QCOMPARE(link.peer.Connections(), 1);
        QCOMPARE(lost.count(), 0);
    }

    // A node deleted while connected closes its session.
    void deletingAConnectedNode()
    {
        SimulatedProcessor peer;
        auto *node = new QelCirroxNode;
        const QelDiscoveredCirroxDevice device = Device(peer.Port());
        node->SetDiscoveredCirrox(&device);
        node->ConnectToDevice();
        QVERIFY(peer.WaitForConnections(1));
        delete node;
        QVERIFY(peer.WaitForClientGone());
    }
};

QTEST_GUILESS_MAIN(TestCirroxNode)
#include "tst_cirrox_node.moc"
