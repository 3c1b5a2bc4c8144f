// Test peer: processors answering discovery queries. UDP sockets on 127.0.0.1
// (ports the system chooses), in a thread of their own; each
// datagram that is exactly the discovery query is answered, to its sender, with
// the replies the reply function gives for the query's number (from 1). It
// counts the queries it saw per port. Loopback only; waits are bounded.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QThread>

#include <functional>

class QUdpSocket;

class SimulatedResponder
{
public:
    using Replies = std::function<QList<QByteArray>(int queryNumber)>;

    SimulatedResponder(int portCount, Replies replies);
    ~SimulatedResponder();
    SimulatedResponder(const SimulatedResponder &) = delete;
    SimulatedResponder &operator=(const SimulatedResponder &) = delete;

    QList<quint16> Ports() const { return ports; }
    bool IsBound() const { return bound; }
    // Queries seen per port, in the order of Ports(); datagrams that were not
    // the query are counted apart.
    QList<int> Queries() const;
    int Others() const;
    int RepliesSent() const;

private:
    QThread thread;
    QObject *context = nullptr;
    QList<QUdpSocket *> sockets;
    QList<quint16> ports;
    bool bound = false;
    Replies replies;

    mutable QMutex mutex;
    QList<int> queries;
    int others = 0;
    int queryNumber = 0;
    int sent = 0;
};
