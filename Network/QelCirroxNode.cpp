// The link itself: status, connecting, subscribing, losing and closing the
// session, and cutting received reports into lines and parts.
#include "Network/QelCirroxNode.h"

#include "Application/QelLogWriter.h"
#include "Network/QelControlPointParser.h"
#include "Network/QelTelnetCommunication.h"
#include "Project/QelXMLSection.h"

#include <QDebug>
#include <QTcpSocket>

#include <limits>

QelCirroxNode::QelCirroxNode(QObject *parent) : QObject(parent), parser(new QelControlPointParser(nullptr)) {}

QelCirroxNode::~QelCirroxNode()
{
    if (IsConnected() && session) {
        status = QEL_CONNECTION_DISCONNECTING;
        session->DisconnectTelnet();
        ReleaseSession(false);
        status = QEL_CONNECTION_READY;
    }
    delete parser;
}

void QelCirroxNode::SetCirroxDeviceConfigurationSettings(QelDeviceConfigurationSettings *settings)
{
    if (settings)
        deviceConfiguration = settings;
}

const QelDiscoveredCirroxDevice *QelCirroxNode::GetDiscoveredCirrox() const
{
    return hasDiscoveredDevice ? &discoveredDevice : nullptr;
}

void QelCirroxNode::SetDiscoveredCirrox(const QelDiscoveredCirroxDevice *device)
{
    if (!device)
        return;
    // A session to the processor held so far would be left open beside the next.
    if (session)
        DisconnectDevice();
    discoveredDevice = *device;
    hasDiscoveredDevice = true;
    const quint16 devicePort = static_cast<quint16>(discoveredDevice.port.toInt(nullptr, 10));
    if (!discoveredDevice.contactIp.isEmpty()) {
        host = discoveredDevice.contactIp;
        port = devicePort;
        status = QEL_CONNECTION_READY;
    }
}

void QelCirroxNode::SetDiscoveredDeviceDetails(const QString &newHost, quint16 newPort)
{
    if (newHost.isEmpty())
        return;
    if (session)
        DisconnectDevice();
    host = newHost;
    port = newPort;
    status = QEL_CONNECTION_READY;
}

bool QelCirroxNode::IsConnected() const
{
    return status == QEL_CONNECTION_CONNECTING || status == QEL_CONNECTION_CONNECTED;
}

void QelCirroxNode::ConnectToDevice()
{
    if (session)
        return;
    auto *socket = new QTcpSocket(this);
    session = new QelTelnetCommunication(nullptr);
    session->SetSocket(socket);
    session->ConnectToHost(host, port);
    connect(session, &QelTelnetCommunication::message, this, &QelCirroxNode::ReadControlPoints);
    status = QEL_CONNECTION_CONNECTING;
    if (session->WaitforConnect()) {
        qDebug() << "Connected!";
        connect(session, &QelTelnetCommunication::connectionLost, this, &QelCirroxNode::SessionLost);
        status = QEL_CONNECTION_CONNECTED;
        return;
    }
    ReleaseSession(false);
    status = QEL_CONNECTION_READY;
}

void QelCirroxNode::InitializeDevice()
{
    if (pushSettings)
        SendAllControlPoints();
    SubscribeToControlPoints();
}

void QelCirroxNode::SubscribeToControlPoints()
{
    if (!session)
        return;
    session->sendData(QStringLiteral("+/processing/output/.*\r\n"));
    // A failed write ends the session inside sendData.
    if (session)
        session->sendData(QStringLiteral("+/processing/beam_control_array/.*\r\n"));
    if (session)
        session->sendData(QStringLiteral("+/device/output/.*\r\n"));
}

// The session may be the sender of the signal that led here (a report's
// refresh reaching a window that disconnects), so it goes once control is back
// in the event loop.
void QelCirroxNode::DisconnectDevice()
{
    if (!IsConnected() || !session)
        return;
    status = QEL_CONNECTION_DISCONNECTING;
    session->DisconnectTelnet();
    ReleaseSession(true);
    status = QEL_CONNECTION_READY;
}

void QelCirroxNode::ReleaseSession(bool later)
{
    if (!session)
        return;
    session->disconnect(this);
    if (later)
        session->deleteLater();
    else
        delete session;
    session = nullptr;
}

void QelCirroxNode::SessionLost(const QString &reason)
{
    if (!session)
        return;
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Connection to processor %1 port %2 lost: %3")
                                                           .arg(QelXMLSection::Printable(host))
                                                           .arg(port)
                                                           .arg(reason));
    ReleaseSession(true);
    status = QEL_CONNECTION_READY;
    emit connectionLost();
}

void QelCirroxNode::ReadControlPoints(QString text)
{
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (const QString &line : lines)
        ProcessControlPoints(line.split(QLatin1Char('/'), Qt::SkipEmptyParts));
}

void QelCirroxNode::ProcessControlPoints(QStringList parts)
{
    if (parts.size() < 4)
        return;
    const QStringList assignment = parts.last().split(QLatin1Char('='));
    if (assignment.size() != 2)
        return;
    const QString parameter = assignment.at(0);
    QString value = assignment.at(1);
    value.remove(QLatin1Char('\''));
    // Outputs are numbered from 1. A part that is no number, or one whose
    // index would leave the int's range (-2147483648 less one), names no
    // output: index -1, as for 0.
    bool numbered = false;
    const qlonglong outputNumber = parts.at(2).toLongLong(&numbered, 10);
    const int outputIndex = numbered && outputNumber >= 1 && outputNumber <= std::numeric_limits<int>::max()
                                ? static_cast<int>(outputNumber - 1)
                                : -1;
    parser->SetCirroxDeviceConfigurationSettings(deviceConfiguration);
    parser->ParseControlPoint(outputIndex, parameter, value, parts.at(3), parts.at(parts.size() - 2), parts.at(1));
}
