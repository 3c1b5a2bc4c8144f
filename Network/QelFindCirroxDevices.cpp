/*
 * Runs a discovery and rebuilds the map of found processors from its answers. FindDevices drops
 * the earlier results, takes a table of messages from the replacement discovery or the built-in
 * one, and has MakeDevice turn each message into a record. The map lists the records by upk as
 * plain pointers while ownRecords keeps them for deletion, so a pointer from one run must not be
 * used after the next run or after this object is gone.
 */
#include "Network/QelFindCirroxDevices.h"

#include "Application/QelConstants.h"
#include "Network/Brawn/util/SetupSystem.h"

#include <cstdlib>

namespace {

// A missing field gives an empty text, so an incomplete answer still becomes a record.
QString Field(const Brawn::Message &message, const char *name)
{
    Brawn::String value;
    if (message.FindString(name, 0, value).IsError())
        return QString();
    return QString::fromUtf8(value.Cstr(), static_cast<int>(value.Length()));
}

QString DisplayType(const QString &modelId)
{
    if (modelId == QLatin1String("RQ-816"))
        return QelConst::PROCESSOR_CIRROX_816;
    if (modelId == QLatin1String("RQ-408"))
        return QelConst::PROCESSOR_CIRROX_408;
    if (modelId == QLatin1String("RQ-816AES"))
        return QelConst::PROCESSOR_CIRROX_816_AES;
    return modelId;
}

} // namespace

QelFindCirroxDevices::QelFindCirroxDevices(QObject *parent) : QObject(parent) {}

QelFindCirroxDevices::~QelFindCirroxDevices()
{
    discoveredCirroxMap.clear();
    FreeRecords();
}

void QelFindCirroxDevices::FreeRecords()
{
    for (QelDiscoveredCirroxDevice *record : ownRecords)
        delete record;
    ownRecords.clear();
}

// Copies only the pointers. Records handed in this way are not added to ownRecords, so FreeRecords
// does not delete them.
void QelFindCirroxDevices::SetDiscoveredCirroxMap(const DeviceMap &map)
{
    if (&map != &discoveredCirroxMap)
        discoveredCirroxMap = map;
}

// An empty replacement brings the built-in discovery back, since FindDevices tests it before each
// run.
void QelFindCirroxDevices::SetDiscovery(Discovery replacement)
{
    discovery = std::move(replacement);
}

int QelFindCirroxDevices::InstanceByte(const QString &portKey)
{
    const QByteArray text = portKey.toLatin1();
    // atoi is strtol cut to int; strtol itself keeps an out-of-range text defined.
    const uint32_t bits = static_cast<uint32_t>(std::strtol(text.constData(), nullptr, 10));
    // Takes bits 16 to 23 of the number: "65536" gives 1, and an empty text gives 0.
    return static_cast<int>((bits >> 16) & 0xFF);
}

QelDiscoveredCirroxDevice QelFindCirroxDevices::MakeDevice(const Brawn::String &upk, const Brawn::Message &message)
{
    QelDiscoveredCirroxDevice device;
    device.upk = QString::fromUtf8(upk.Cstr(), static_cast<int>(upk.Length()));
    device.systemName = Field(message, "systemname");
    device.deviceName = Field(message, "orbelname");
    device.systemType = Field(message, "systemtype");
    device.deviceType = DisplayType(Field(message, "orbeltype"));
    device.serialNumber = Field(message, "serialnumber");
    device.firmwareVersion = Field(message, "firmwareversion");
    // In IPv6 text a percent sign introduces the zone, so the reported @ is changed to that form.
    device.contactIp = Field(message, "contactip").replace(QLatin1Char('@'), QLatin1Char('%'));
    const int instance = InstanceByte(Field(message, "portkey"));
    // Instance 0 gets port 25003, instance 2 gets 25203.
    device.port = QString::number(25003 + 100 * instance);
    device.isVirtual = instance != 0;
    return device;
}

void QelFindCirroxDevices::FindDevices()
{
    // The map's records die now: nodes hold copies of their own.
    discoveredCirroxMap.clear();
    FreeRecords();
    // Declared before the table, so it is destroyed after the table and its messages.
    Brawn::CompleteSetupSystem setup(false);
    QelCirroxDeviceTable devices = discovery ? discovery(WINDOW_US) : DiscoverOnlineCirroxModules(WINDOW_US);
    for (Brawn::HashtableIterator<Brawn::String, Brawn::Ref<Brawn::Message>> it(devices); it.HasCurrent(); ++it) {
        if (!it.GetValue()())
            continue;
        auto *record = new QelDiscoveredCirroxDevice(MakeDevice(it.GetKey(), *it.GetValue()()));
        ownRecords.push_back(record);
        discoveredCirroxMap.emplace(record->upk, record);
    }
}
