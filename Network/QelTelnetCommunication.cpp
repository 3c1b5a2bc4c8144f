#include "Network/QelTelnetCommunication.h"

#include <QTcpSocket>

QelTelnetCommunication::QelTelnetCommunication(QObject *parent) : QObject(parent) {}

QelTelnetCommunication::~QelTelnetCommunication()
{
    SetSocket(nullptr);
}

// The old socket is silenced before it goes, so that its closing reaches no one.
void QelTelnetCommunication::SetSocket(QTcpSocket *newSocket)
{
    if (socket) {
        socket->disconnect(this);
        delete socket;
    }
    socket = newSocket;
    receiveBuffer.clear();
    lost = false;
    if (!socket)
        return;
    socket->setParent(this);
    // Reads come in bounded pieces, so that the line-end limit holds memory to a
    // few times its size whatever the peer sends at once.
    socket->setReadBufferSize(MAX_PENDING_BYTES);
    connect(socket, &QTcpSocket::readyRead, this, &QelTelnetCommunication::SocketReadyRead);
}

void QelTelnetCommunication::ConnectToHost(const QString &host, quint16 port)
{
    if (!socket)
        return;
    socket->connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

bool QelTelnetCommunication::WaitforConnect()
{
    if (!socket)
        return false;
    const bool connected = socket->waitForConnected(WAIT_MS);
    // Failures before the connection are the caller's to report; from here on
    // the session reports the connection's end itself.
    if (connected)
        WatchSocket();
    return connected;
}

bool QelTelnetCommunication::WaitforDisconnect()
{
    if (!socket)
        return false;
    return socket->state() == QAbstractSocket::UnconnectedState || socket->waitForDisconnected(WAIT_MS);
}

void QelTelnetCommunication::DisconnectTelnet()
{
    if (!socket)
        return;
    socket->disconnect(this);
    socket->flush();
    socket->disconnectFromHost();
}

void QelTelnetCommunication::WatchSocket()
{
    connect(socket, &QTcpSocket::disconnected, this, [this] { Lose(QStringLiteral("closed by the processor")); });
    connect(socket, &QAbstractSocket::errorOccurred, this, [this] { Lose(socket->errorString()); });
}

void QelTelnetCommunication::sendData(QString text)
{
    const QByteArray bytes = text.toLocal8Bit();
    if (!socket || bytes.isEmpty() || lost)
        return;
    if (!socket->isOpen() || socket->write(bytes) != bytes.size())
        Lose(QStringLiteral("a write failed"));
}

void QelTelnetCommunication::SocketReadyRead()
{
    if (!socket || lost)
        return;
    receiveBuffer.append(socket->readAll());
    ReadData();
}

void QelTelnetCommunication::ReadData()
{
    const QByteArray content = receiveBuffer;
    receiveBuffer.clear();
    const int taken = ParseData(content);
    receiveBuffer = content.mid(taken);
    // A peer that never ends its line would otherwise grow the buffer without end.
    if (receiveBuffer.size() > MAX_PENDING_BYTES) {
        receiveBuffer.clear();
        Lose(QStringLiteral("more than %1 bytes without a line end").arg(MAX_PENDING_BYTES));
        if (socket) {
            socket->disconnect(this);
            socket->abort();
        }
    }
}

int QelTelnetCommunication::ParseData(const QByteArray &data)
{
    const int end = data.lastIndexOf("\r\n");
    if (end < 0)
        return 0;
    const int taken = end + 2;
    const QString text = QString::fromLocal8Bit(data.constData(), taken);
    if (!text.isEmpty())
        emit message(text);
    return taken;
}

void QelTelnetCommunication::Lose(const QString &reason)
{
    if (lost)
        return;
    lost = true;
    emit connectionLost(reason);
}
