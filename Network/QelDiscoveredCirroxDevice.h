// One processor found on the network by a discovery: what the processor
// dialogs show of it and what a processor node needs to reach it (its address
// and control port, as text). A plain record; a node keeps a copy of its own.
#pragma once

#include <QString>

class QelDiscoveredCirroxDevice
{
public:
    QelDiscoveredCirroxDevice() = default;

    QString upk;
    QString systemName;
    QString deviceName;
    QString systemType;
    QString deviceType;
    QString serialNumber;
    QString firmwareVersion;
    QString contactIp;
    QString port;
    bool isVirtual = false;
};
