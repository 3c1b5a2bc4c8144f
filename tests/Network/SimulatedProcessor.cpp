/*
 * Plays a processor's control port with two cooperating objects. SimulatedProcessor is used from
 * the test's thread, while SimulatedProcessorServer owns the sockets in a worker thread and is
 * reached through blocking queued calls. Incoming bytes go from the socket's readyRead to Record,
 * which cuts them into lines under the mutex; the getters copy that state under the same mutex.
 * The sockets themselves need no lock, being touched only in the worker thread.
 */
#include "SimulatedProcessor.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

bool SimulatedProcessorServer::Listen(quint16 port)
{
    // Created here and not in the constructor, because Listen runs in the worker thread and the
    // socket server must belong to it.
    tcpServer = new QTcpServer(this);
    connect(tcpServer, &QTcpServer::newConnection, this, &SimulatedProcessorServer::Accept);
    return tcpServer->listen(QHostAddress::LocalHost, port);
}

quint16 SimulatedProcessorServer::ServerPort() const
{
    return tcpServer ? tcpServer->serverPort() : 0;
}

// One client at a time, as a processor's control port: a newer one replaces it.
void SimulatedProcessorServer::Accept()
{
    while (QTcpSocket *next = tcpServer->nextPendingConnection()) {
        if (client) {
            // Disconnecting the signals before abort keeps the old client's end from being
            // reported as the end of the new connection.
            client->disconnect(this);
            client->abort();
            client->deleteLater();
        }
        client = next;
        {
            QMutexLocker lock(&owner->mutex);
            ++owner->connections;
            owner->clientConnected = true;
            // A half line left by the previous client must not be joined to the first bytes of the
            // new one. Complete lines and raw bytes are kept.
            owner->pending.clear();
        }
        connect(client, &QTcpSocket::readyRead, this, [this, next] { owner->Record(next->readAll()); });
        connect(client, &QTcpSocket::disconnected, this, [this, next] {
            if (next != client)
                return;
            QMutexLocker lock(&owner->mutex);
            owner->clientConnected = false;
        });
    }
}

// Sleeps between pieces in the server's own thread, so nothing is received during a pause. Three
// pieces with 30 ms make two pauses, since none follows the last.
void SimulatedProcessorServer::Write(const QList<QByteArray> &pieces, int pauseMs)
{
    if (!client)
        return;
    for (int i = 0; i < pieces.size(); ++i) {
        client->write(pieces.at(i));
        client->flush();
        client->waitForBytesWritten(1000);
        if (i + 1 < pieces.size())
            QThread::msleep(static_cast<unsigned long>(pauseMs));
    }
}

void SimulatedProcessorServer::DropClient()
{
    if (!client)
        return;
    client->disconnect(this);
    client->abort();
    client->deleteLater();
    client = nullptr;
    QMutexLocker lock(&owner->mutex);
    // Set by hand because the disconnected handler was removed above.
    owner->clientConnected = false;
}

void SimulatedProcessorServer::Stop()
{
    // The client goes first: accepted sockets are children of the QTcpServer, so deleting that
    // first would leave a dangling pointer.
    DropClient();
    delete tcpServer;
    tcpServer = nullptr;
}

SimulatedProcessor::SimulatedProcessor(quint16 wantedPort)
{
    server = new SimulatedProcessorServer(this);
    // An object can change threads only without a parent, so its deletion is tied to the thread's
    // finished signal instead.
    server->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, server, &QObject::deleteLater);
    thread.start();
    // Blocking until the lambda has run means listening and port are final before the constructor
    // returns, so their getters need no lock.
    QMetaObject::invokeMethod(
        server,
        [this, wantedPort] {
            listening = server->Listen(wantedPort);
            port = server->ServerPort();
        },
        Qt::BlockingQueuedConnection);
}

SimulatedProcessor::~SimulatedProcessor()
{
    // Sockets must be closed in their own thread, and this call needs its event loop still
    // running, hence before quit.
    QMetaObject::invokeMethod(server, [this] { server->Stop(); }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait(5000);
}

// TCP may split a line anywhere, so the unfinished rest waits in pending. After "AB\r\nC" the line
// AB is stored and C is kept; "D\r\n" then completes CD.
void SimulatedProcessor::Record(const QByteArray &bytes)
{
    QMutexLocker lock(&mutex);
    received.append(bytes);
    pending.append(bytes);
    int end;
    while ((end = pending.indexOf("\r\n")) >= 0) {
        lines.append(QString::fromLocal8Bit(pending.left(end)));
        pending.remove(0, end + 2);
    }
}

QStringList SimulatedProcessor::Lines() const
{
    QMutexLocker lock(&mutex);
    return lines;
}

QStringList SimulatedProcessor::SetLines() const
{
    QStringList out;
    for (const QString &line : Lines())
        if (!line.startsWith(QLatin1Char('+')))
            out << line;
    return out;
}

QStringList SimulatedProcessor::Subscriptions() const
{
    QStringList out;
    for (const QString &line : Lines())
        if (line.startsWith(QLatin1Char('+')))
            out << line;
    return out;
}

QByteArray SimulatedProcessor::Received() const
{
    QMutexLocker lock(&mutex);
    return received;
}

int SimulatedProcessor::Connections() const
{
    QMutexLocker lock(&mutex);
    return connections;
}

bool SimulatedProcessor::IsClientConnected() const
{
    QMutexLocker lock(&mutex);
    return clientConnected;
}

void SimulatedProcessor::Clear()
{
    QMutexLocker lock(&mutex);
    received.clear();
    pending.clear();
    lines.clear();
}

// Counts all lines since the last Clear, not since this call, and more than count also satisfies
// it.
bool SimulatedProcessor::WaitForLines(int count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return Lines().size() >= count; }, timeoutMs);
}

// The count runs from construction, as Clear does not reset it.
bool SimulatedProcessor::WaitForConnections(int count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return Connections() >= count; }, timeoutMs);
}

// Returns true at once when no client has ever connected.
bool SimulatedProcessor::WaitForClientGone(int timeoutMs) const
{
    return QTest::qWaitFor([&] { return !IsClientConnected(); }, timeoutMs);
}

void SimulatedProcessor::Send(const QByteArray &bytes)
{
    SendInPieces({bytes}, 0);
}

// Returns only after the last piece is written, pauses included. Calling it from the server's
// thread would deadlock.
void SimulatedProcessor::SendInPieces(const QList<QByteArray> &pieces, int pauseMs)
{
    QMetaObject::invokeMethod(server, [this, pieces, pauseMs] { server->Write(pieces, pauseMs); },
                              Qt::BlockingQueuedConnection);
}

void SimulatedProcessor::Drop()
{
    QMetaObject::invokeMethod(server, [this] { server->DropClient(); }, Qt::BlockingQueuedConnection);
}

quint16 SimulatedProcessor::RefusingPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    // Read before close, after which the port would be reported as 0.
    const quint16 free = probe.serverPort();
    probe.close();
    return free;
}
