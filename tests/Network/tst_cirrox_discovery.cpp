// Processor discovery over loopback: the run's sockets and destinations come
// through its one seam (loopback sockets sending to the simulated responder);
// all else is the program's path. A device answering on several sockets and
// ports is found once with its last reply and the sender's address; a window
// of 0 sends nothing; no socket means no wait; a flood neither holds the run
// past its window nor grows the table past its cap; an interface listing of
// tunnels only has no usable interface. The devices become records (port
// keys, model ids), and a found device handed to a node reaches the simulated
// processor at the control port its port key gives.
#include "Network/Brawn/util/NetworkInterfaceInfo.h"
#include "Network/Brawn/util/SetupSystem.h"
#include "Network/Brawn/util/SocketIO.h"
#include "Network/QelCirroxDiscovery.h"
#include "Network/QelCirroxNode.h"
#include "Network/QelDiscoverySockets.h"
#include "Network/QelFindCirroxDevices.h"
#include "Network/QelMulticastDiscoverySockets.h"
#include "DnsWriter.h"
#include "SimulatedProcessor.h"
#include "SimulatedResponder.h"

#include <QElapsedTimer>
#include <QTest>

#include <arpa/inet.h>
#include <cstring>
#include <deque>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <string>

namespace {

// The seam: sockets on 127.0.0.1 whose queries go to the responder's ports there.
class LoopbackSockets : public QelDiscoverySockets
{
public:
    LoopbackSockets(int count, const QList<quint16> &ports) : count(count), ports(ports.begin(), ports.end()) {}
    void Open(QelDiscoverySocketTable &table) override
    {
        for (int i = 0; i < count; ++i) {
            Brawn::ConstSocketRef socket = Brawn::CreateUDPSocket();
            if (socket() && Brawn::BindUDPSocket(socket, 0, nullptr, Brawn::IPv4LoopbackAddress).IsOK()
                && Brawn::SetSocketBlockingEnabled(socket, false).IsOK())
                table.Put(socket, Brawn::IPv4LoopbackAddress);
        }
    }
    std::vector<uint16_t> Ports() const override { return ports; }

private:
    int count;
    std::vector<uint16_t> ports;
};

// The same sockets, taking no sender at all: as the program's sockets treat
// a sender that is not on their link.
class RefusingSockets : public LoopbackSockets
{
public:
    using LoopbackSockets::LoopbackSockets;
    bool AcceptsSender(const Brawn::ConstSocketRef &, const Brawn::IPAddress &) const override { return false; }
};

Brawn::IPAddress Address(const char *text, uint32_t index = 0)
{
    return Brawn::Inet_AtoN(text).WithInterfaceIndex(index);
}

QString FirstCirroxDiscovery(const Brawn::Ref<Brawn::Message> &m, const char *key)
{
    Brawn::String value;
    if (!m() || m()->FindString(key, 0, value).IsError())
        return QStringLiteral("<none>");
    return QString::fromUtf8(value.Cstr());
}

QStringList debugLines;
void Collect(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtDebugMsg)
        debugLines << text;
}

struct DebugCapture {
    QtMessageHandler previous;
    DebugCapture()
    {
        debugLines.clear();
        previous = qInstallMessageHandler(Collect);
    }
    ~DebugCapture() { qInstallMessageHandler(previous); }
};

QByteArray Reply(const QList<QByteArray> &txt)
{
    return ProcessorReply(txt);
}

// Fabricated interface records: by default tunnels and a down interface only;
// with an index, one interface that is up under an index no interface has.
class FakeInterfaces : public Brawn::NetworkInterfaceSource
{
public:
    explicit FakeInterfaces(uint32_t upIndex = 0) : index(upIndex)
    {
        if (upIndex != 0) {
            Add("eth7", IFF_UP | IFF_RUNNING, "fe80::17");
        } else {
            Add("utun0", IFF_UP | IFF_RUNNING, "fe80::10");
            Add("utun1", IFF_UP | IFF_RUNNING, "fe80::11");
            Add("eth9", 0, "fe80::12");
        }
        for (size_t i = 0; i + 1 < nodes.size(); ++i)
            nodes[i].ifa_next = &nodes[i + 1];
    }
    int GetInterfaceAddresses(ifaddrs **list) override
    {
        *list = nodes.empty() ? nullptr : &nodes.front();
        return 0;
    }
    void FreeInterfaceAddresses(ifaddrs *) override {}
    uint32_t GetInterfaceIndex(const char *) override { return index == 0 ? 7 : index; }
    uint32_t GetHardwareType(const char *) override { return 0; }

private:
    void Add(const char *name, unsigned flags, const char *address)
    {
        names.emplace_back(name);
        sockaddr_in6 sin6{};
        sin6.sin6_family = AF_INET6;
        inet_pton(AF_INET6, address, &sin6.sin6_addr);
        addresses.push_back(sin6);
        masks.push_back(sin6);
        ifaddrs node{};
        node.ifa_name = &names.back()[0];
        node.ifa_flags = flags;
        node.ifa_addr = reinterpret_cast<sockaddr *>(&addresses.back());
        node.ifa_netmask = reinterpret_cast<sockaddr *>(&masks.back());
        nodes.push_back(node);
    }
    std::deque<std::string> names;
    std::deque<sockaddr_in6> addresses;
    std::deque<sockaddr_in6> masks;
    std::deque<ifaddrs> nodes;
    uint32_t index;
};

} // namespace

class TestCirroxDiscovery : public QObject
{
    Q_OBJECT

    Brawn::CompleteSetupSystem setup{false};

private slots:
    // 700 ms: bursts at 0, 200, 400 and 600 ms, each from three sockets to two ports.
    void aDeviceOnSeveralSocketsAndPorts()
    {
        SimulatedResponder responder(2, [](int n) {
            return QList<QByteArray>{
                Reply({"upk=U1", "orbelname=Stage Left", "orbeltype=RQ-816", "seq=" + QByteArray::number(n),
                       "contactip=10.0.0.5"}),
                Reply({"orbelname=No key"}), Reply({"upk=K1", "orbeltype=KOL 64"}), QByteArray("junk")};
        });
        QVERIFY(responder.IsBound());
        LoopbackSockets sockets(3, responder.Ports());
        QElapsedTimer clock;
        clock.start();
        QelCirroxDeviceTable devices = DiscoverOnlineCirroxModules(700000, sockets);
        const qint64 elapsed = clock.elapsed();
        QVERIFY2(elapsed >= 690 && elapsed < 1500, qPrintable(QString::number(elapsed)));
        QCOMPARE(responder.Queries(), (QList<int>{12, 12}));
        QCOMPARE(responder.Others(), 0);
        QCOMPARE(devices.GetNumItems(), 1u);
        const Brawn::Ref<Brawn::Message> *device = devices.Find(Brawn::String("U1"));
        QVERIFY(device);
        QCOMPARE(FirstCirroxDiscovery(*device, "contactip"), QString("127.0.0.1"));
        QCOMPARE(FirstCirroxDiscovery(*device, "orbelname"), QString("Stage Left"));
        // A reply to the last burst (queries 19 to 24).
        QVERIFY2(FirstCirroxDiscovery(*device, "seq").toInt() > 18, qPrintable(FirstCirroxDiscovery(*device, "seq")));
    }

    // The sockets listen on the wildcard address: an answer from a host off
    // the link (a unicast datagram from anywhere) is not taken.
    void answersFromOffTheLinkAreIgnored()
    {
        SimulatedResponder responder(1, [](int) { return QList<QByteArray>{Reply({"upk=U1", "orbeltype=KOL 64"})}; });
        QVERIFY(responder.IsBound());
        DebugCapture capture;
        RefusingSockets sockets(2, responder.Ports());
        QelCirroxDeviceTable devices = DiscoverOnlineCirroxModules(300000, sockets);
        QVERIFY(responder.Queries().value(0) > 0);
        QVERIFY(devices.IsEmpty());
        QCOMPARE(debugLines.filter(QStringLiteral("is not from this link and is ignored")).size(), 1);
    }

    // On-link: a link-local sender of the socket's own interface, the
    // loopback address, or an address inside one of the interface's
    // prefixes; nothing else.
    void onLinkSenders_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("onLink");
        QTest::newRow("link-local, this interface") << "fe80::1234" << 3 << true;
        QTest::newRow("link-local, another interface") << "fe80::1234" << 4 << false;
        QTest::newRow("link-local, no interface") << "fe80::1234" << 0 << false;
        QTest::newRow("inside the interface's prefix") << "2001:db8:1:2::99" << 3 << true;
        QTest::newRow("outside every prefix") << "2001:db8:9:9::99" << 3 << false;
        QTest::newRow("the far side of the world") << "2a00:1450::1" << 0 << false;
        QTest::newRow("loopback") << "::1" << 0 << true;
        QTest::newRow("multicast") << "ff02::fb" << 3 << false;
        QTest::newRow("mapped IPv4") << "::ffff:203.0.113.7" << 3 << false;
        QTest::newRow("no address") << "::" << 3 << false;
    }
    void onLinkSenders()
    {
        QFETCH(QString, sender);
        QFETCH(int, index);
        QFETCH(bool, onLink);
        const std::vector<QelMulticastDiscoverySockets::Prefix> prefixes = {
            {Address("fe80::17", 3), Address("ffff:ffff:ffff:ffff::")},
            {Address("2001:db8:1:2::17", 3), Address("ffff:ffff:ffff:ffff::")},
            // An address without a netmask says nothing.
            {Address("2a00:1450::17", 3), Address("::")},
        };
        QCOMPARE(QelMulticastDiscoverySockets::IsOnLink(Address(sender.toLatin1().constData(), uint32_t(index)), 3,
                                                        prefixes),
                 onLink);
    }

    void aWindowOfZeroSendsNothing()
    {
        SimulatedResponder responder(1, [](int) { return QList<QByteArray>{Reply({"upk=U1"})}; });
        LoopbackSockets sockets(2, responder.Ports());
        QelCirroxDeviceTable devices = DiscoverOnlineCirroxModules(0, sockets);
        QTest::qWait(50);
        QVERIFY(devices.IsEmpty());
        QCOMPARE(responder.Queries(), QList<int>{0});
    }

    void withoutSocketsNothingWaits()
    {
        DebugCapture capture;
        LoopbackSockets sockets(0, {});
        QElapsedTimer clock;
        clock.start();
        QelCirroxDeviceTable devices = DiscoverOnlineCirroxModules(2000000, sockets);
        QVERIFY(clock.elapsed() < 500);
        QVERIFY(devices.IsEmpty());
        QCOMPARE(debugLines, QStringList{"DiscoverOnlineCirroxModules():  No usable IPv6 devices available, aborting!\n"});
    }

    void tunnelsAndDownInterfacesAreNotUsable()
    {
        FakeInterfaces source;
        Brawn::NetworkInterfaceSource *previous = Brawn::SetNetworkInterfaceSource(&source);
        DebugCapture capture;
        QelMulticastDiscoverySockets sockets;
        QelDiscoverySocketTable table;
        sockets.Open(table);
        const bool none = table.IsEmpty();
        QelCirroxDeviceTable devices = DiscoverOnlineCirroxModules(2000000, sockets);
        Brawn::SetNetworkInterfaceSource(previous);
        QVERIFY(none);
        QVERIFY(devices.IsEmpty());
        QCOMPARE(debugLines.size(), 1);
        QVERIFY(debugLines.first().contains("No usable IPv6 devices"));
        QCOMPARE(sockets.Ports(), (std::vector<uint16_t>{5353, 23000}));
    }

    // Joining the group on an interface the system does not have fails; the
    // socket is closed and nothing is sent.
    void aJoinThatFails()
    {
        FakeInterfaces source(987654);
        Brawn::NetworkInterfaceSource *previous = Brawn::SetNetworkInterfaceSource(&source);
        DebugCapture capture;
        QelMulticastDiscoverySockets sockets;
        QelDiscoverySocketTable table;
        sockets.Open(table);
        Brawn::SetNetworkInterfaceSource(previous);
        QVERIFY(table.IsEmpty());
        QCOMPARE(debugLines.size(), 1);
        QVERIFY2(debugLines.first().startsWith("CreateUDPMulticastSockets: AddSocketToMulticastGroup ff02::fb@987654 "
                                               " failed on Network interface "),
                 qPrintable(debugLines.first()));
        QVERIFY2(debugLines.first().contains("  (errno= "), qPrintable(debugLines.first()));
    }

    // A send that fails is told and the burst goes on with the next port.
    void aSendThatFails()
    {
        SimulatedResponder responder(1, [](int) { return QList<QByteArray>{Reply({"upk=U1"})}; });
        DebugCapture capture;
        LoopbackSockets sockets(1, {0, responder.Ports().first()});
        QelCirroxDeviceTable devices = DiscoverOnlineCirroxModules(100000, sockets);
        QCOMPARE(responder.Queries(), QList<int>{1});
        QCOMPARE(devices.GetNumItems(), 1u);
        const QStringList failures = debugLines.filter("SendUnicastPing():  Send to ");
        QCOMPARE(failures.size(), 1);
        // The destination in IPv6 text, as the group address is written; port 0
        // leaves the socket without a destination.
        QVERIFY2(failures.first().startsWith("SendUnicastPing():  Send to  ::127.0.0.1 failed (errno= 107 / "),
                 qPrintable(failures.first()));
        QVERIFY2(failures.first().endsWith(" )"), qPrintable(failures.first()));
    }

    // Every query is answered by 40 datagrams at once; the run still ends with
    // its window.
    void aFloodDoesNotHoldTheRun()
    {
        SimulatedResponder responder(1, [](int n) {
            QList<QByteArray> flood;
            for (int i = 0; i < 40; ++i)
                flood << Reply({"upk=F" + QByteArray::number(n % 3)});
            return flood;
        });
        LoopbackSockets sockets(2, responder.Ports());
        QElapsedTimer clock;
        clock.start();
        QelCirroxDeviceTable devices = DiscoverOnlineCirroxModules(500000, sockets);
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(devices.GetNumItems() >= 1 && devices.GetNumItems() <= 3);
    }

    void atMost256Devices()
    {
        DebugCapture capture;
        SimulatedResponder responder(1, [](int n) {
            QList<QByteArray> replies;
            for (int i = 0; i < 20; ++i)
                replies << Reply({"upk=D" + QByteArray::number(n * 100 + i)});
            return replies;
        });
        LoopbackSockets sockets(4, responder.Ports());
        QelCirroxDeviceTable devices = DiscoverOnlineCirroxModules(700000, sockets);
        QCOMPARE(responder.RepliesSent(), 16 * 20);
        QCOMPARE(devices.GetNumItems(), QelCirroxDiscovery::MAX_DEVICES);
        QCOMPARE(debugLines.filter("further ones are ignored").size(), 1);
    }

    void portKeys_data()
    {
        QTest::addColumn<QString>("portKey");
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("isVirtual");
        QTest::newRow("65536: instance 1") << "65536" << "25103" << true;
        QTest::newRow("0") << "0" << "25003" << false;
        QTest::newRow("empty") << "" << "25003" << false;
        QTest::newRow("bit 24 only") << "16777216" << "25003" << false;
        QTest::newRow("-1: instance 255") << "-1" << "50503" << true;
        QTest::newRow("leading blanks and sign") << "  +131072xyz" << "25203" << true;
        QTest::newRow("no digits") << "port" << "25003" << false;
        QTest::newRow("past 32 bits") << "4295032832" << "25103" << true;
    }
    void portKeys()
    {
        QFETCH(QString, portKey);
        QFETCH(QString, port);
        QFETCH(bool, isVirtual);
        Brawn::Ref<Brawn::Message> m = Brawn::GetMessageFromPool(0);
        if (!portKey.isEmpty())
            m()->AddString("portkey", portKey.toLatin1().constData());
        const QelDiscoveredCirroxDevice d = QelFindCirroxDevices::MakeDevice("U", *m());
        QCOMPARE(d.port, port);
        QCOMPARE(d.isVirtual, isVirtual);
    }

    void deviceRecords()
    {
        Brawn::Ref<Brawn::Message> m = Brawn::GetMessageFromPool(0);
        for (const char *arg : {"systemname=Main", "orbelname=B\xc3\xbchne links", "systemtype=Tour",
                                "orbeltype=RQ-408", "serialnumber=S-77", "firmwareversion=2.1",
                                "contactip=fe80::1@4", "portkey=0"})
            m()->AddString(Brawn::String(arg, uint32_t(std::strchr(arg, '=') - arg)), std::strchr(arg, '=') + 1);
        const QelDiscoveredCirroxDevice d = QelFindCirroxDevices::MakeDevice("U9", *m());
        QCOMPARE(d.upk, QString("U9"));
        QCOMPARE(d.systemName, QString("Main"));
        QCOMPARE(d.deviceName, QString::fromUtf8("B\xc3\xbchne links"));
        QCOMPARE(d.systemType, QString("Tour"));
        QCOMPARE(d.deviceType, QString("CIRROX 408"));
        QCOMPARE(d.serialNumber, QString("S-77"));
        QCOMPARE(d.firmwareVersion, QString("2.1"));
        QCOMPARE(d.contactIp, QString("fe80::1%4"));
        QCOMPARE(d.port, QString("25003"));
        QVERIFY(!d.isVirtual);
    }

    void modelIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("type");
        QTest::newRow("RQ-816") << "RQ-816" << "CIRROX 816";
        QTest::newRow("RQ-408") << "RQ-408" << "CIRROX 408";
        QTest::newRow("RQ-816AES") << "RQ-816AES" << "CIRROX 816 AES";
        QTest::newRow("small letters") << "rq-816" << "rq-816";
        QTest::newRow("other") << "RQ-999" << "RQ-999";
    }
    void modelIds()
    {
        QFETCH(QString, id);
        QFETCH(QString, type);
        Brawn::Ref<Brawn::Message> m = Brawn::GetMessageFromPool(0);
        m()->AddString("orbeltype", id.toLatin1().constData());
        QCOMPARE(QelFindCirroxDevices::MakeDevice("U", *m()).deviceType, type);
    }

    // The map lists devices by "upk", whatever the order of replies; the next
    // discovery replaces it (its records freed: nodes keep copies).
    void findingDevices()
    {
        QelFindCirroxDevices finder;
        int runs = 0;
        finder.SetDiscovery([&runs](uint64_t window) {
            QelCirroxDeviceTable table;
            if (++runs > 1 || window != QelFindCirroxDevices::WINDOW_US)
                return table;
            for (const char *upk : {"Z9", "A1", "M5"}) {
                Brawn::Ref<Brawn::Message> m = Brawn::GetMessageFromPool(0);
                m()->AddString("upk", upk);
                m()->AddString("contactip", "127.0.0.1");
                table.Put(upk, m);
            }
            return table;
        });
        finder.FindDevices();
        QelFindCirroxDevices::DeviceMap map = finder.GetDiscoveredCirroxMap();
        QStringList keys;
        for (const auto &entry : map)
            keys << entry.first + "/" + entry.second->upk;
        QCOMPARE(keys, (QStringList{"A1/A1", "M5/M5", "Z9/Z9"}));
        QelCirroxNode node;
        node.SetDiscoveredCirrox(map.at("M5"));
        finder.FindDevices();
        QVERIFY(finder.GetDiscoveredCirroxMap().empty());
        QCOMPARE(node.GetDiscoveredCirrox()->upk, QString("M5"));
        QCOMPARE(node.GetDiscoveredCirrox()->contactIp, QString("127.0.0.1"));
    }

    // Found over loopback, handed to a node, connected at the control port
    // its port key gives, on the address its reply came from.
    void aFoundDeviceConnects()
    {
        std::unique_ptr<SimulatedProcessor> processor;
        int instance = 0;
        for (int k = 1; k < 40 && !processor; ++k) {
            auto candidate = std::make_unique<SimulatedProcessor>(quint16(25003 + 100 * k));
            if (candidate->IsListening()) {
                processor = std::move(candidate);
                instance = k;
            }
        }
        QVERIFY(processor);
        SimulatedResponder responder(2, [instance](int) {
            return QList<QByteArray>{Reply({"upk=U1", "orbelname=Stage Left", "orbeltype=RQ-816",
                                            "portkey=" + QByteArray::number(instance << 16),
                                            "contactip=127.0.0.2"})};
        });
        LoopbackSockets sockets(2, responder.Ports());
        QelFindCirroxDevices finder;
        finder.SetDiscovery([&sockets](uint64_t) { return DiscoverOnlineCirroxModules(500000, sockets); });
        finder.FindDevices();
        const QelFindCirroxDevices::DeviceMap map = finder.GetDiscoveredCirroxMap();
        QCOMPARE(int(map.size()), 1);
        const QelDiscoveredCirroxDevice *device = map.begin()->second;
        QCOMPARE(device->contactIp, QString("127.0.0.1"));
        QCOMPARE(device->deviceType, QString("CIRROX 816"));
        QVERIFY(device->isVirtual);
        QCOMPARE(device->port, QString::number(processor->Port()));

        QelCirroxNode node;
        node.SetDiscoveredCirrox(device);
        node.ConnectToDevice();
        QCOMPARE(node.GetConnectionStatus(), QEL_CONNECTION_CONNECTED);
        QVERIFY(processor->WaitForConnections(1));
        node.SubscribeToControlPoints();
        QVERIFY(processor->WaitForLines(3));
        node.DisconnectDevice();
    }
};

QTEST_GUILESS_MAIN(TestCirroxDiscovery)
#include "tst_cirrox_discovery.moc"
