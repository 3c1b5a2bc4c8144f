// The front end of processor discovery: FindDevices runs a 2-second discovery
// and rebuilds the map from each device's "upk" value to a discovered-device
// record made of its TXT values. The records are this object's: a discovery
// frees those of the one before, and so does the destructor; a processor node
// keeps a copy of its own. Owned by the discovered-devices dialog. GUI thread
// only; blocks for the window. Tests replace the discovery it runs.
#pragma once

#include "Network/QelCirroxDiscovery.h"
#include "Network/QelDiscoveredCirroxDevice.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>

class QelFindCirroxDevices : public QObject
{
    Q_OBJECT

public:
    using DeviceMap = std::map<QString, QelDiscoveredCirroxDevice *>;
    using Discovery = std::function<QelCirroxDeviceTable(uint64_t windowMicros)>;
    static constexpr uint64_t WINDOW_US = 2000000;

    explicit QelFindCirroxDevices(QObject *parent = nullptr);
    ~QelFindCirroxDevices() override;

    void FindDevices();
    DeviceMap GetDiscoveredCirroxMap() const { return discoveredCirroxMap; }
    // Takes the map's entries, not its records: they stay the caller's.
    void SetDiscoveredCirroxMap(const DeviceMap &map);
    // Null puts the program's own discovery back.
    void SetDiscovery(Discovery discovery);

    // One record from one device's message (the eight TXT values, the port
    // key's instance byte and the model-id translation).
    static QelDiscoveredCirroxDevice MakeDevice(const Brawn::String &upk, const Brawn::Message &message);
    // The port key read as atoi reads it: the instance byte is bits 16 to 23.
    static int InstanceByte(const QString &portKey);

private:
    void FreeRecords();

    DeviceMap discoveredCirroxMap;
    // The records FindDevices made; SetDiscoveredCirroxMap's are not among them.
    std::vector<QelDiscoveredCirroxDevice *> ownRecords;
    Discovery discovery;
};
