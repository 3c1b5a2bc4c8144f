/*
 * Answers discovery queries over UDP from a worker thread. The constructor binds the sockets there
 * and waits for that; afterwards each arriving datagram is compared with the query, counted under
 * the mutex and answered by the reply function. The getters copy the counters under the same
 * mutex, so the test's thread can ask at any time.
 */
#include "SimulatedResponder.h"

#include "Network/QelCirroxReply.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QNetworkDatagram>
#include <QUdpSocket>

SimulatedResponder::SimulatedResponder(int portCount, Replies makeReplies) : replies(std::move(makeReplies))
{
    // Being the receiver of the signals, this object makes the handlers run in the worker thread;
    // it also owns the sockets.
    context = new QObject;
    context->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, context, &QObject::deleteLater);
    thread.start();
    const QByteArray query(reinterpret_cast<const char *>(QelCirroxReply::Query()), int(QelCirroxReply::QUERY_SIZE));
    QMetaObject::invokeMethod(
        context,
        [this, portCount, query] {
            bound = true;
            for (int i = 0; i < portCount; ++i) {
                auto *socket = new QUdpSocket(context);
                // With bind on the left of && every socket is tried, and one failure keeps bound
                // false for good.
                bound = socket->bind(QHostAddress(QHostAddress::LocalHost), quint16(0)) && bound;
                sockets << socket;
                ports << socket->localPort();
                queries << 0;
                QObject::connect(socket, &QUdpSocket::readyRead, context, [this, socket, i, query] {
                    while (socket->hasPendingDatagrams()) {
                        const QNetworkDatagram datagram = socket->receiveDatagram(4096);
                        int number = 0;
                        {
                            QMutexLocker lock(&mutex);
                            if (datagram.data() != query) {
                                ++others;
                                continue;
                            }
                            ++queries[i];
                            // Numbered across all ports: a first query on port 0 and a second on
                            // port 1 get 1 and 2.
                            number = ++queryNumber;
                        }
                        // Called with the mutex released, so the reply function may itself use the
                        // getters without deadlock.
                        const QList<QByteArray> answers = replies(number);
                        for (const QByteArray &answer : answers)
                            socket->writeDatagram(answer, datagram.senderAddress(), quint16(datagram.senderPort()));
                        QMutexLocker lock(&mutex);
                        // Counts replies handed to the socket, whether or not they arrived.
                        sent += answers.size();
                    }
                });
            }
        },
        Qt::BlockingQueuedConnection);
}

SimulatedResponder::~SimulatedResponder()
{
    // Ending the thread triggers the context's deletion, which takes its child sockets with it.
    thread.quit();
    thread.wait(5000);
}

QList<int> SimulatedResponder::Queries() const
{
    QMutexLocker lock(&mutex);
    return queries;
}

int SimulatedResponder::Others() const
{
    QMutexLocker lock(&mutex);
    return others;
}

int SimulatedResponder::RepliesSent() const
{
    QMutexLocker lock(&mutex);
    return sent;
}
