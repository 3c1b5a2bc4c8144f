// The line-based text session with one networked processor over one TCP
// connection: writes lines its user has formed and hands received text on in
// blocks of complete lines (message). It knows nothing of control points. It
// owns the socket it is given. A connection that the peer closes or that fails,
// a write that fails and a peer that sends more than MAX_PENDING_BYTES without
// a line end end the session: connectionLost is emitted once, with the reason.
// GUI thread only; created and deleted by a processor node.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;

class QelTelnetCommunication : public QObject
{
    Q_OBJECT

public:
    static constexpr int MAX_PENDING_BYTES = 64 * 1024;
    static constexpr int WAIT_MS = 5000;

    explicit QelTelnetCommunication(QObject *parent = nullptr);
    ~QelTelnetCommunication() override;

    void SetSocket(QTcpSocket *socket);
    // Returns at once; WaitforConnect waits for the outcome.
    void ConnectToHost(const QString &host, quint16 port);
    bool WaitforConnect();
    bool WaitforDisconnect();
    // Closes once pending output is written; returns at once.
    void DisconnectTelnet();
    bool IsLost() const { return lost; }

    void ReadData();
    // Emits the text up to the last line end; returns the bytes taken.
    int ParseData(const QByteArray &data);

signals:
    void message(QString text);
    void connectionLost(QString reason);

public slots:
    void SocketReadyRead();
    void sendData(QString text);

private:
    void Lose(const QString &reason);
    void WatchSocket();

    QTcpSocket *socket = nullptr;
    QByteArray receiveBuffer;
    bool lost = false;
};
