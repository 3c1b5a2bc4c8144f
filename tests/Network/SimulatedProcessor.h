// Test peer: a networked processor as the control link expects one. A TCP
// server in a thread of its own, listening on 127.0.0.1 only (a port the
// system chooses, or one given), that records every line it receives in order
// (subscriptions apart as well) and, when asked, sends bytes whole or in
// pieces, or drops the connection. It never answers by itself. Waits are
// bounded: every wait gives up after its time.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThread>

class QTcpServer;
class QTcpSocket;

class SimulatedProcessorServer;

class SimulatedProcessor
{
public:
    explicit SimulatedProcessor(quint16 port = 0);
    ~SimulatedProcessor();
    SimulatedProcessor(const SimulatedProcessor &) = delete;
    SimulatedProcessor &operator=(const SimulatedProcessor &) = delete;

    bool IsListening() const { return listening; }
    quint16 Port() const { return port; }
    static QString Host() { return QStringLiteral("127.0.0.1"); }
    // A loopback port nobody listens on (0 when none could be had).
    static quint16 RefusingPort();

    // Lines received so far, without their line ends; subscriptions are the
    // lines that begin with "+".
    QStringList Lines() const;
    QStringList SetLines() const;
    QStringList Subscriptions() const;
    QByteArray Received() const;
    int Connections() const;
    bool IsClientConnected() const;
    void Clear();

    // Bounded waits that keep the calling thread's events running.
    bool WaitForLines(int count, int timeoutMs = 5000) const;
    bool WaitForConnections(int count, int timeoutMs = 5000) const;
    bool WaitForClientGone(int timeoutMs = 5000) const;

    // To the connected client, from the server's thread; each piece is
    // written and flushed, then the server pauses before the next.
    void Send(const QByteArray &bytes);
    void SendInPieces(const QList<QByteArray> &pieces, int pauseMs = 30);
    // Closes the client's connection at once.
    void Drop();

private:
    friend class SimulatedProcessorServer;
    void Record(const QByteArray &bytes);

    QThread thread;
    SimulatedProcessorServer *server = nullptr;
    bool listening = false;
    quint16 port = 0;

    mutable QMutex mutex;
    QByteArray received;
    QByteArray pending;
    QStringList lines;
    int connections = 0;
    bool clientConnected = false;
};

// The part that lives in the server's thread.
class SimulatedProcessorServer : public QObject
{
    Q_OBJECT

public:
    explicit SimulatedProcessorServer(SimulatedProcessor *owner) : owner(owner) {}

    bool Listen(quint16 port);
    quint16 ServerPort() const;
    void Write(const QList<QByteArray> &pieces, int pauseMs);
    void DropClient();
    void Stop();

private:
    void Accept();

    SimulatedProcessor *owner;
    QTcpServer *tcpServer = nullptr;
    QTcpSocket *client = nullptr;
};
