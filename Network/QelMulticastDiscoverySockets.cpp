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
        Link link;
        link.interfaceIndex = index;
        for (uint32_t j = 0; j < interfaces.GetNumItems(); ++j) {
            const Brawn::NetworkInterfaceInfo &other = interfaces[j];
            if (other.GetLocalAddress().GetInterfaceIndex() == index)
                link.prefixes.push_back({other.GetLocalAddress(), other.GetNetmask()});
        }
        links[Brawn::GetFileDescriptorOf(socket)] = link;
        table.Put(socket, group);
    }
}

bool QelMulticastDiscoverySockets::AcceptsSender(const Brawn::ConstSocketRef &socket,
                                                 const Brawn::IPAddress &sender) const
{
    const auto found = links.find(Brawn::GetFileDescriptorOf(socket));
    return found != links.end() && IsOnLink(sender, found->second.interfaceIndex, found->second.prefixes);
}

bool QelMulticastDiscoverySockets::IsOnLink(const Brawn::IPAddress &sender, uint32_t interfaceIndex,
                                            const std::vector<Prefix> &prefixes)
{
    if (!sender.IsValid() || sender.IsMulticast())
        return false;
    if (sender.GetLowBits() == Brawn::IPv6LoopbackAddress.GetLowBits() &&
        sender.GetHighBits() == Brawn::IPv6LoopbackAddress.GetHighBits())
        return true;
    // fe80::/10, received on this very interface.
    if ((sender.GetHighBits() >> 54) == (0xFE80ull >> 6))
        return sender.GetInterfaceIndex() == interfaceIndex;
    for (const Prefix &prefix : prefixes) {
        const uint64_t high = prefix.netmask.GetHighBits();
        const uint64_t low = prefix.netmask.GetLowBits();
        // A prefix without a netmask says nothing about who is on the link.
        if (high == 0 && low == 0)
            continue;
        if ((sender.GetHighBits() & high) == (prefix.address.GetHighBits() & high) &&
            (sender.GetLowBits() & low) == (prefix.address.GetLowBits() & low))
            return true;
    }
    return false;
}
