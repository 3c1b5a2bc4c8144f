/*
 * Runs one discovery as a single loop on the calling thread. The socket object fills a table of
 * sockets and their target addresses, and each pass sends a burst if one is due, sleeps until the
 * next burst or the deadline, then drains the readable sockets. Each datagram is checked for its
 * sender, parsed, and stored under the device's key. The two "refused" flags live for the whole
 * run, so each kind of refusal is logged once.
 */
#include "Network/QelCirroxDiscovery.h"

#include "Network/Brawn/util/Clock.h"
#include "Network/Brawn/util/SocketIO.h"
#include "Network/Brawn/util/SocketMultiplexer.h"
#include "Network/QelCirroxReply.h"
#include "Network/QelMulticastDiscoverySockets.h"

#include <QDebug>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// select() cannot watch descriptors past this.
constexpr int MAX_WATCHED_DESCRIPTOR = 1023;

// Sends one query per pair of socket and port; a failed send is logged and the remaining pairs are
// still tried.
void SendBurst(const QelDiscoverySocketTable &table, const std::vector<uint16_t> &ports)
{
    for (Brawn::HashtableIterator<Brawn::ConstSocketRef, Brawn::IPAddress> it(table); it.HasCurrent(); ++it) {
        for (uint16_t port : ports) {
            if (Brawn::SendDataUDP(it.GetKey(), QelCirroxReply::Query(), QelCirroxReply::QUERY_SIZE, false,
                                   it.GetValue(), port) < 0) {
                // Copied at once, because the logging calls below may change errno.
                const int error = errno;
                qDebug() << "SendUnicastPing():  Send to " << it.GetValue().ToString(false).Cstr()
                         << "failed (errno=" << error << "/" << std::strerror(error) << ")";
            }
        }
    }
}

// Drains one ready socket, at most MAX_DATAGRAMS_PER_WAKE datagrams, so that
// the deadline is looked at again however fast datagrams come.
void Drain(const Brawn::ConstSocketRef &socket, const QelDiscoverySockets &sockets, QelCirroxDeviceTable &devices,
           bool *refusedNewDevice, bool *refusedSender)
{
    uint8_t buffer[QelCirroxReply::MAX_DATAGRAM];
    for (int n = 0; n < QelCirroxDiscovery::MAX_DATAGRAMS_PER_WAKE; ++n) {
        Brawn::IPAddress sender;
        const int32_t received = Brawn::ReceiveDataUDP(socket, buffer, sizeof(buffer), false, &sender);
        if (received <= 0)
            return;
        if (!sockets.AcceptsSender(socket, sender)) {
            if (!*refusedSender)
                qDebug() << "DiscoverOnlineCirroxModules:  an answer from" << sender.ToString(false).Cstr()
                         << "is not from this link and is ignored";
            *refusedSender = true;
            continue;
        }
        Brawn::String upk;
        const Brawn::Ref<Brawn::Message> device =
            QelCirroxReply::Parse(buffer, static_cast<uint32_t>(received), sender, &upk);
        if (!device())
            continue;
        // A known key passes even when the table is full, so with 256 devices stored a newer reply
        // of one of them still replaces its entry, while a 257th device is dropped.
        if (!devices.ContainsKey(upk) && devices.GetNumItems() >= QelCirroxDiscovery::MAX_DEVICES) {
            if (!*refusedNewDevice)
                qDebug() << "DiscoverOnlineCirroxModules:  more than" << QelCirroxDiscovery::MAX_DEVICES
                         << "devices answered, further ones are ignored";
            *refusedNewDevice = true;
            continue;
        }
        devices.Put(upk, device);
    }
}

} // namespace

QelCirroxDeviceTable DiscoverOnlineCirroxModules(uint64_t windowMicros)
{
    QelMulticastDiscoverySockets sockets;
    return DiscoverOnlineCirroxModules(windowMicros, sockets);
}

QelCirroxDeviceTable DiscoverOnlineCirroxModules(uint64_t windowMicros, QelDiscoverySockets &sockets)
{
    QelCirroxDeviceTable devices;
    QelDiscoverySocketTable table;
    sockets.Open(table);
    if (table.IsEmpty()) {
        qDebug() << "DiscoverOnlineCirroxModules():  No usable IPv6 devices available, aborting!\n";
        return devices;
    }
    const std::vector<uint16_t> ports = sockets.Ports();
    const uint64_t start = Brawn::GetRunTime64();
    const uint64_t deadline = start + windowMicros;
    uint64_t nextSend = start;
    bool refusedNewDevice = false;
    bool refusedSender = false;
    Brawn::SocketMultiplexer multiplexer;
    while (true) {
        const uint64_t now = Brawn::GetRunTime64();
        // Tested before sending: a window of 0 returns an empty table without a single query.
        if (now >= deadline)
            break;
        if (now >= nextSend) {
            SendBurst(table, ports);
            // Counted from the planned time, not from now, so small delays do not add up. After a
            // stall of 500 ms the overdue bursts go out on successive passes.
            nextSend += QelCirroxDiscovery::BURST_INTERVAL_US;
        }
        for (Brawn::HashtableIterator<Brawn::ConstSocketRef, Brawn::IPAddress> it(table); it.HasCurrent(); ++it) {
            const int fd = Brawn::GetFileDescriptorOf(it.GetKey());
            if (fd >= 0 && fd <= MAX_WATCHED_DESCRIPTOR)
                multiplexer.WatchSocketForRead(fd);
        }
        if (multiplexer.WaitForEvents(std::min(nextSend, deadline)) < 0) {
            qDebug() << "DiscoverOnlineCirroxModules:  WaitForEvents() failed!\n";
            break;
        }
        for (Brawn::HashtableIterator<Brawn::ConstSocketRef, Brawn::IPAddress> it(table); it.HasCurrent(); ++it) {
            const int fd = Brawn::GetFileDescriptorOf(it.GetKey());
            // The same range test as when watching, so only sockets registered on this pass are
            // asked about.
            if (fd >= 0 && fd <= MAX_WATCHED_DESCRIPTOR && multiplexer.WasSocketReadable(fd))
                Drain(it.GetKey(), sockets, devices, &refusedNewDevice, &refusedSender);
        }
    }
    table.Clear();
    return devices;
}
