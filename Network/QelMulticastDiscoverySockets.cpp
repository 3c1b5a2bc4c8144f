#include "Network/QelMulticastDiscoverySockets.h"

#include "Network/Brawn/util/NetworkInterfaceInfo.h"
#include "Network/Brawn/util/SocketIO.h"

#include <QDebug>

#include <cerrno>
#include <cstring>

void QelMulticastDiscoverySockets::Open(QelDiscoverySocketTable &table)
{
    Brawn::Queue<Brawn::NetworkInterfaceInfo> interfaces;
    const Brawn::GNIIFlags flags(Brawn::GNII_WANT_IPV6, Brawn::GNII_WANT_LOOPBACK, Brawn::GNII_WANT_NON_LOOPBACK,
                                 Brawn::GNII_WANT_ENABLED);
    if (Brawn::GetNetworkInterfaceInfos(interfaces, flags).IsError())
        return;
    for (int32_t i = static_cast<int32_t>(interfaces.GetNumItems()) - 1; i >= 0; --i) {
        const Brawn::NetworkInterfaceInfo &info = interfaces[static_cast<uint32_t>(i)];
        const Brawn::String &name = info.GetName();
        if (name.Length() >= 4 && std::strncmp(name.Cstr(), "utun", 4) == 0)
            continue;
        Brawn::ConstSocketRef socket = Brawn::CreateUDPSocket();
        if (!socket())
            continue;
        if (Brawn::BindUDPSocket(socket, 0, nullptr, Brawn::InvalidIPAddress, true).IsError())
            continue;
        const uint32_t index = info.GetLocalAddress().GetInterfaceIndex();
        if (index == 0)
            continue;
        const Brawn::IPAddress group = Brawn::Inet_AtoN("ff02::fb").WithInterfaceIndex(index);
        if (Brawn::AddSocketToMulticastGroup(socket, group).IsError()
            || Brawn::SetSocketBlockingEnabled(socket, false).IsError()) {
            const int error = errno;
            qDebug() << "CreateUDPMulticastSockets: AddSocketToMulticastGroup" << group.ToString(false).Cstr()
                     << " failed on Network interface" << info.ToString().Cstr() << " (errno=" << error
                     << std::strerror(error);
            continue;
        }
        table.Put(socket, group);
    }
}
