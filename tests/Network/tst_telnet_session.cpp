// The text control session against the simulated processor on loopback:
// received text comes in blocks of complete lines, one block per read; sent
// texts go out unchanged; a connection that is closed, fails, or carries more
// than the limit without a line end ends the session once.
#include "Network/QelTelnetCommunication.h"
#include "SimulatedProcessor.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

class TestTelnetSession : public QObject
{
    Q_OBJECT

    struct Link {
        SimulatedProcessor peer;
        QelTelnetCommunication session;
        QTcpSocket *socket = new QTcpSocket;
        int reads = 0;
        QStringList messages;
        QStringList losses;

        bool Open()
        {
            session.SetSocket(socket);
            QObject::connect(socket, &QTcpSocket::readyRead, [this] { ++reads; });
            QObject::connect(&session, &QelTelnetCommunication::message, [this](const QString &m) { messages << m; });
            QObject::connect(&session, &QelTelnetCommunication::connectionLost,
                             [this](const QString &why) { losses << why; });
            session.ConnectToHost(SimulatedProcessor::Host(), peer.Port());
            return peer.IsListening() && session.WaitforConnect() && peer.WaitForConnections(1);
        }
        // Sends, then waits until the session has had the read.
        bool Deliver(const QByteArray &bytes)
        {
            const int before = reads;
            peer.Send(bytes);
            return QTest::qWaitFor([&] { return reads > before; }, 5000);
        }
    };

private slots:
    // Each piece arrives in a read of its own; the table gives the messages
    // after each read.
    void framing_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QList<QStringList>>("after");
        QTest::newRow("two lines in one read")
            << QList<QByteArray>{"/a=1\r\n/b=2\r\n"} << QList<QStringList>{{"/a=1\r\n/b=2\r\n"}};
        QTest::newRow("a line in two reads")
            << QList<QByteArray>{"/processing/out", "put/1/mute=true\r\n"}
            << QList<QStringList>{{}, {"/processing/output/1/mute=true\r\n"}};
        QTest::newRow("a read ending inside a line")
            << QList<QByteArray>{"/a=1\r\n/b=", "2\r\n"} << QList<QStringList>{{"/a=1\r\n"}, {"/a=1\r\n", "/b=2\r\n"}};
        QTest::newRow("split between CR and LF")
            << QList<QByteArray>{"/a=1\r", "\n"} << QList<QStringList>{{}, {"/a=1\r\n"}};
        QTest::newRow("only a line end") << QList<QByteArray>{"\r\n"} << QList<QStringList>{{"\r\n"}};
        QTest::newRow("a bare LF is no line end")
            << QList<QByteArray>{"/a=1\n", "/b=2\r\n"} << QList<QStringList>{{}, {"/a=1\n/b=2\r\n"}};
    }
    void framing()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QList<QStringList>, after);
        Link link;
        QVERIFY(link.Open());
        for (int i = 0; i < pieces.size(); ++i) {
            QVERIFY(link.Deliver(pieces.at(i)));
            QCOMPARE(link.messages, after.at(i));
        }
        QVERIFY(link.losses.isEmpty());
    }

    void sendingWritesTheTextAsItIs()
    {
        Link link;
        QVERIFY(link.Open());
        link.session.sendData(QString());
        link.session.sendData("/processing/output/3/gain=-2.5\r\n");
        link.session.sendData("+/device/output/.*\r\n");
        QVERIFY(link.peer.WaitForLines(2));
        QCOMPARE(link.peer.Received(), QByteArray("/processing/output/3/gain=-2.5\r\n+/device/output/.*\r\n"));
        QCOMPARE(link.peer.Subscriptions(), QStringList{"+/device/output/.*"});
    }

    void aSecondSocketDeletesTheFirst()
    {
        QelTelnetCommunication session;
        QPointer<QTcpSocket> first = new QTcpSocket;
        session.SetSocket(first);
        session.SetSocket(new QTcpSocket);
        QVERIFY(first.isNull());
    }

    void aRefusedConnectionOnlyFailsTheWait()
    {
        const quint16 port = SimulatedProcessor::RefusingPort();
        QVERIFY(port != 0);
        QelTelnetCommunication session;
        QSignalSpy lost(&session, &QelTelnetCommunication::connectionLost);
        session.SetSocket(new QTcpSocket);
        session.ConnectToHost(SimulatedProcessor::Host(), port);
        QVERIFY(!session.WaitforConnect());
        QCOMPARE(lost.count(), 0);
    }

    void aFailedWriteEndsTheSession()
    {
        QelTelnetCommunication session;
        QSignalSpy lost(&session, &QelTelnetCommunication::connectionLost);
        session.SetSocket(new QTcpSocket);
        session.sendData("/processing/output/1/mute=true\r\n");
        QCOMPARE(lost.count(), 1);
        QCOMPARE(lost.first().first().toString(), QString("a write failed"));
        session.sendData("/processing/output/1/mute=true\r\n");
        QCOMPARE(lost.count(), 1);
    }

    void aDroppedConnectionEndsTheSessionOnce()
    {
        Link link;
        QVERIFY(link.Open());
        link.peer.Drop();
        QVERIFY(QTest::qWaitFor([&] { return !link.losses.isEmpty(); }, 5000));
        link.session.sendData("/processing/output/1/mute=true\r\n");
        QTest::qWait(50);
        QCOMPARE(link.losses.size(), 1);
        QVERIFY(link.session.IsLost());
    }

    // At most 64 KiB may wait for their line end.
    void theReceiveLimit_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("ends");
        QTest::newRow("at the limit") << QelTelnetCommunication::MAX_PENDING_BYTES << false;
        QTest::newRow("one byte more") << QelTelnetCommunication::MAX_PENDING_BYTES + 1 << true;
        QTest::newRow("a megabyte") << 1024 * 1024 << true;
    }
    void theReceiveLimit()
    {
        QFETCH(int, bytes);
        QFETCH(bool, ends);
        Link link;
        QVERIFY(link.Open());
        link.peer.Send("/a=1\r\n" + QByteArray(bytes, 'x'));
        QVERIFY(QTest::qWaitFor([&] { return !link.messages.isEmpty(); }, 5000));
        if (ends) {
            QVERIFY(QTest::qWaitFor([&] { return !link.losses.isEmpty(); }, 5000));
            QVERIFY(link.losses.first().contains("without a line end"));
            QVERIFY(link.peer.WaitForClientGone());
        } else {
            QTest::qWait(100);
            QVERIFY(link.losses.isEmpty());
            QVERIFY(link.Deliver("\r\n"));
            QCOMPARE(link.messages.size(), 2);
            QCOMPARE(link.messages.last().size(), bytes + 2);
        }
        QCOMPARE(link.messages.first(), QString("/a=1\r\n"));
    }

    void disconnecting()
    {
        Link link;
        QVERIFY(link.Open());
        link.session.sendData("/a=1\r\n");
        link.session.DisconnectTelnet();
        QVERIFY(link.session.WaitforDisconnect());
        QVERIFY(link.peer.WaitForClientGone());
        QCOMPARE(link.peer.Lines(), QStringList{"/a=1"});
        // Our own close is no loss.
        QVERIFY(link.losses.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTelnetSession)
#include "tst_telnet_session.moc"
