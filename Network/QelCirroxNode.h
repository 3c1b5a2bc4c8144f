// The network link of one networked processor: ties the processor's
// configuration record (the project's) to the discovered device that stands
// for the processor on the network (the node keeps its own copy), a text
// control session to it (the node's own, while connected) and the parser that
// applies the processor's reports to the record (the node's own). It connects,
// pushes the record's settings as set lines, subscribes to reports, sends
// single changes and disconnects. A connection the processor closes or that
// fails returns the node to status 0 and emits connectionLost. Kept by the
// project under the processor's name and deleted before the processor's record.
// GUI thread only.
#pragma once

#include "Network/QelControlPointKinds.h"
#include "Network/QelDiscoveredCirroxDevice.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QelControlPointParser;
class QelDeviceConfigurationSettings;
class QelTelnetCommunication;

class QelCirroxNode : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 DEFAULT_PORT = 25003;

    explicit QelCirroxNode(QObject *parent = nullptr);
    ~QelCirroxNode() override;

    // Null keeps the attached record.
    void SetCirroxDeviceConfigurationSettings(QelDeviceConfigurationSettings *settings);
    QelDeviceConfigurationSettings *GetCirroxDeviceConfigurationSettings() const { return deviceConfiguration; }

    // The node's copy of the device handed over last, or null.
    const QelDiscoveredCirroxDevice *GetDiscoveredCirrox() const;
    // Null is ignored. A device handed over during a session closes the
    // session first. With a contact address the node takes address and port
    // and becomes ready to connect (status 0).
    void SetDiscoveredCirrox(const QelDiscoveredCirroxDevice *device);
    void SetDiscoveredDeviceDetails(const QString &host, quint16 port);
    QString GetHost() const { return host; }
    quint16 GetPort() const { return port; }

    // Blocks for up to 5000 ms; callers call it in status 0 only.
    void ConnectToDevice();
    // Pushes the record when the push flag is on, then subscribes.
    void InitializeDevice();
    void SubscribeToControlPoints();
    void DisconnectDevice();

    QelConnectionStatus GetConnectionStatus() const { return status; }
    void SetConnectionStatus(QelConnectionStatus value) { status = value; }
    bool IsConnected() const;
    void SetPushSettingsToDevice(bool value) { pushSettings = value; }
    bool GetPushSettingsToDevice() const { return pushSettings; }
    QelControlPointParser *GetControlPointsParser() const { return parser; }

    // Set lines (QelCirroxNodeSetLines.cpp): one setting of the record, by
    // output index (from 0), band index (from 0) and field. Without a record,
    // an output, a band or a session nothing is sent.
    void OutputLabelControlPointData(int channel);
    void MuteControlPointData(int channel);
    void DelayControlPointData(int channel);
    void DelayUnitControlPointData(int channel);
    void GainControlPointData(int channel);
    void PolarityControlPointData(int channel);
    void BypassFilterControlPointData(int channel, QEL_FILTER_BYPASS which);
    void HighPassFilterControlPointData(int channel, const QString &kind);
    void LowPassFilterControlPointData(int channel, const QString &kind);
    void AtmosFilterControlPointData(int channel, const QString &kind);
    void ParametricFilterControlPointData(int channel, int band, QEL_PARAMETRIC_FILTER field);
    void AllPassFilterControlPointData(int channel, int band, QEL_ALLPASS_FILTER field);
    void DelayIntTypeControlPointData(int channel, QEL_ALLPASS_FILTER field);
    void DelayIntFilterControlPointData(int channel, int band, QEL_ALLPASS_FILTER field);
    void YstrelFilterControlPointData(int channel, int band, QEL_YSTREL_FILTER field);
    void VRSKFilterControlPointData(int channel, QEL_ALLPASS_FILTER field);
    void BeamControlArrayControlPointData(int row, QEL_VRSK_ARRAY field);
    // Every setting of the record, the first 16 outputs in order, then the
    // beam-control rows.
    void SendAllControlPoints();

    // Cuts received text into report lines and lines into path parts.
    void ProcessControlPoints(QStringList parts);

signals:
    void connectionLost();

public slots:
    void ReadControlPoints(QString text);

private:
    void SessionLost(const QString &reason);
    void ReleaseSession(bool later);
    void SendLine(const QString &address, const QString &value);
    void SendAllPassBand(const QString &group, int channel, int band, QEL_ALLPASS_FILTER field, bool delayIntegration);

    QelDeviceConfigurationSettings *deviceConfiguration = nullptr;
    QelDiscoveredCirroxDevice discoveredDevice;
    bool hasDiscoveredDevice = false;
    QelControlPointParser *parser = nullptr;
    QString host;
    quint16 port = DEFAULT_PORT;
    QelTelnetCommunication *session = nullptr;
    QelConnectionStatus status = QEL_CONNECTION_NO_ADDRESS;
    bool pushSettings = true;
};
