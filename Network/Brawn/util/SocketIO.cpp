#include "Network/Brawn/util/SocketIO.h"

#include "Network/Brawn/util/HostNameResolution.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Brawn {

namespace {

// A count above the largest int32_t could not be reported; the system is never asked for more.
size_t ClampedSize(uint32_t size)
{
  return (size > static_cast<uint32_t>(INT32_MAX)) ? static_cast<size_t>(INT32_MAX) : size;
}

template <typename Call>
int32_t Transfer(const ConstSocketRef& sock, uint32_t size, bool blocking, bool isStream, Call call)
{
  const int fd = GetFileDescriptorOf(sock);
  if (fd < 0) {
    return -1;
  }
  ssize_t r;
  do {
    r = call(fd, ClampedSize(size));
  } while (r < 0 && errno == EINTR);
  return TransferResult(r, (r < 0) ? errno : 0, size, blocking, isStream);
}

Status SetIntOption(const ConstSocketRef& sock, int level, int option, int value)
{
  const int fd = GetFileDescriptorOf(sock);
  if (fd < 0) {
    return STATUS_FAILED;
  }
  return (setsockopt(fd, level, option, &value, sizeof(value)) == 0) ? STATUS_OK : STATUS_FAILED;
}

// The option's value when the socket answers with four bytes, else failure.
bool GetIntOption(const ConstSocketRef& sock, int level, int option, int* retValue)
{
  const int fd = GetFileDescriptorOf(sock);
  if (fd < 0) {
    return false;
  }
  int value = 0;
  socklen_t len = sizeof(value);
  if (getsockopt(fd, level, option, &value, &len) != 0 || len != sizeof(value)) {
    return false;
  }
  *retValue = value;
  return true;
}

Status ChangeGroupMembership(const ConstSocketRef& sock, const IPAddress& groupAddress, int option)
{
  const int fd = GetFileDescriptorOf(sock);
  if (fd < 0) {
    return STATUS_FAILED;
  }
  ipv6_mreq req;
  std::memset(&req, 0, sizeof(req));
  groupAddress.WriteBytes(req.ipv6mr_multiaddr.s6_addr);
  req.ipv6mr_interface = groupAddress.GetInterfaceIndex();
  return (setsockopt(fd, IPPROTO_IPV6, option, &req, sizeof(req)) == 0) ? STATUS_OK : STATUS_FAILED;
}

} // namespace

ConstSocketRef CreateUDPSocket()
{
  return CreateSocket(SOCK_DGRAM, SOCKET_CALLBACK_CREATE_UDP);
}

Status BindUDPSocket(const ConstSocketRef& sock, uint16_t port, uint16_t* optRetPort, const IPAddress& optFrom,
                     bool allowShared)
{
  const int fd = GetFileDescriptorOf(sock);
  if (fd < 0) {
    return STATUS_FAILED;
  }
  if (allowShared) {
    const int on = 1;
    (void)setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    (void)setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &on, sizeof(on));
  }
  if (BindTo(fd, optFrom, port).IsError()) {
    return STATUS_FAILED;
  }
  if (optRetPort == nullptr) {
    return STATUS_OK;
  }
  return ReadBoundPort(fd, optRetPort) ? STATUS_OK : STATUS_FAILED;
}

Status SetUDPSocketTarget(const ConstSocketRef& sock, const IPAddress& remoteIP, uint16_t remotePort)
{
  const int fd = GetFileDescriptorOf(sock);
  if (fd < 0) {
    return STATUS_FAILED;
  }
  return ConnectTo(fd, remoteIP, remotePort);
}

Status SetUDPSocketTarget(const ConstSocketRef& sock, const char* remoteHostName, uint16_t remotePort,
                          bool expandLocalhost)
{
  const IPAddress remoteIP = GetHostByName(remoteHostName, expandLocalhost, true);
  if (remoteIP == InvalidIPAddress) {
    return STATUS_FAILED;
  }
  return SetUDPSocketTarget(sock, remoteIP, remotePort);
}

int32_t ReceiveDataUDP(const ConstSocketRef& sock, void* buffer, uint32_t size, bool blocking, IPAddress* optFromIP,
                       uint16_t* optFromPort)
{
  const int flags = 0;
  if (optFromIP == nullptr && optFromPort == nullptr) {
    return Transfer(sock, size, blocking, false, [&](int fd, size_t n) { return recv(fd, buffer, n, flags); });
  }
  sockaddr_storage from;
  return Transfer(sock, size, blocking, false, [&](int fd, size_t n) {
    std::memset(&from, 0, sizeof(from));
    from.ss_family = AF_INET6;
    socklen_t len = sizeof(from);
    const ssize_t r = recvfrom(fd, buffer, n, flags, reinterpret_cast<sockaddr*>(&from), &len);
    if (r >= 0) {
      // A family without ports leaves the 0.
      uint16_t port = 0;
      (void)ReadSocketAddress(from, optFromIP, &port);
      if (optFromPort != nullptr) {
        *optFromPort = port;
      }
    }
    return r;
  });
}

int32_t SendDataUDP(const ConstSocketRef& sock, const void* buffer, uint32_t size, bool blocking,
                    const IPAddress& optToIP, uint16_t optToPort)
{
  const int fd = GetFileDescriptorOf(sock);
  if (fd < 0) {
    return -1;
  }
  const int flags = MSG_NOSIGNAL;
  const bool haveIP = (optToIP != InvalidIPAddress);
  if (optToPort == 0 && !haveIP) {
    return Transfer(sock, size, blocking, false, [&](int d, size_t n) { return send(d, buffer, n, flags); });
  }

  sockaddr_in6 to;
  std::memset(&to, 0, sizeof(to));
  if (optToPort == 0 || !haveIP) {
    sockaddr_storage peer;
    socklen_t len = sizeof(peer);
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) != 0 || peer.ss_family != AF_INET6) {
      return -1;
    }
    std::memcpy(&to, &peer, sizeof(to));
  }
  if (haveIP) {
    sockaddr_in6 given;
    WriteSocketAddress(optToIP, 0, given);
    to.sin6_family = AF_INET6;
    to.sin6_addr = given.sin6_addr;
    to.sin6_scope_id = given.sin6_scope_id;
  }
  if (optToPort != 0) {
    to.sin6_port = htons(optToPort);
  }

  // The interface a multicast datagram leaves by: switched for this send only.
  int oldInterface = -1;
  if (haveIP && optToIP.GetInterfaceIndex() != 0 && optToIP.IsMulticast()) {
    const int wanted = static_cast<int>(optToIP.GetInterfaceIndex());
    int current = -1;
    if (!GetIntOption(sock, IPPROTO_IPV6, IPV6_MULTICAST_IF, &current)) {
      current = -1;
    }
    if (current != wanted) {
      if (SetIntOption(sock, IPPROTO_IPV6, IPV6_MULTICAST_IF, wanted).IsError()) {
        return -1;
      }
      oldInterface = current;
    }
  }
  const int32_t result = Transfer(sock, size, blocking, false, [&](int d, size_t n) {
    return sendto(d, buffer, n, flags, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
  });
  if (oldInterface >= 0) {
    const int saved = errno;
    (void)SetIntOption(sock, IPPROTO_IPV6, IPV6_MULTICAST_IF, oldInterface);
    errno = saved;
  }
  return result;
}

int32_t ReceiveData(const ConstSocketRef& sock, void* buffer, uint32_t size, bool blocking)
{
  const int flags = 0;
  return Transfer(sock, size, blocking, true, [&](int fd, size_t n) { return recv(fd, buffer, n, flags); });
}

int32_t ReadData(const ConstSocketRef& sock, void* buffer, uint32_t size, bool blocking)
{
  return Transfer(sock, size, blocking, true, [&](int fd, size_t n) { return read(fd, buffer, n); });
}

int32_t SendData(const ConstSocketRef& sock, const void* buffer, uint32_t size, bool blocking)
{
  const int flags = MSG_NOSIGNAL;
  return Transfer(sock, size, blocking, true, [&](int fd, size_t n) { return send(fd, buffer, n, flags); });
}

int32_t WriteData(const ConstSocketRef& sock, const void* buffer, uint32_t size, bool blocking)
{
  // A socket is written with send so that a closed peer raises no SIGPIPE; anything else
  // (a pipe, a file) with write.
  return Transfer(sock, size, blocking, true, [&](int fd, size_t n) {
    const ssize_t r = send(fd, buffer, n, MSG_NOSIGNAL);
    return (r < 0 && errno == ENOTSOCK) ? write(fd, buffer, n) : r;
  });
}

Status ShutdownSocket(const ConstSocketRef& sock, bool disableReception, bool disableSending)
{
  const int fd = GetFileDescriptorOf(sock);
  if (fd < 0) {
    return STATUS_FAILED;
  }
  if (!disableReception && !disableSending) {
    return STATUS_OK;
  }
  const int how = (disableReception && disableSending) ? SHUT_RDWR : (disableReception ? SHUT_RD : SHUT_WR);
  return (shutdown(fd, how) == 0) ? STATUS_OK : STATUS_FAILED;
}

Status SetSocketBlockingEnabled(const ConstSocketRef& sock, bool enabled)
{
  return SetDescriptorBlocking(GetFileDescriptorOf(sock), enabled);
}

bool GetSocketBlockingEnabled(const ConstSocketRef& sock)
{
  const int fd = GetFileDescriptorOf(sock);
  if (fd < 0) {
    return false;
  }
  const int flags = fcntl(fd, F_GETFL, 0);
  return flags >= 0 && (flags & O_NONBLOCK) == 0;
}

Status SetUDPSocketBroadcastEnabled(const ConstSocketRef& sock, bool enabled)
{
  return SetIntOption(sock, SOL_SOCKET, SO_BROADCAST, enabled ? 1 : 0);
}

bool GetUDPSocketBroadcastEnabled(const ConstSocketRef& sock)
{
  int v = 0;
  return GetIntOption(sock, SOL_SOCKET, SO_BROADCAST, &v) && v != 0;
}

Status SetSocketNaglesAlgorithmEnabled(const ConstSocketRef& sock, bool enabled)
{
  return SetIntOption(sock, IPPROTO_TCP, TCP_NODELAY, enabled ? 0 : 1);
}

bool GetSocketNaglesAlgorithmEnabled(const ConstSocketRef& sock)
{
  int v = 1;
  return GetIntOption(sock, IPPROTO_TCP, TCP_NODELAY, &v) && v == 0;
}

Status SetSocketSendBufferSize(const ConstSocketRef& sock, uint32_t sendBufferSizeBytes)
{
  return SetIntOption(sock, SOL_SOCKET, SO_SNDBUF, static_cast<int>(sendBufferSizeBytes));
}

int32_t GetSocketSendBufferSize(const ConstSocketRef& sock)
{
  int v = 0;
  return GetIntOption(sock, SOL_SOCKET, SO_SNDBUF, &v) ? v : -1;
}

Status SetSocketReceiveBufferSize(const ConstSocketRef& sock, uint32_t receiveBufferSizeBytes)
{
  return SetIntOption(sock, SOL_SOCKET, SO_RCVBUF, static_cast<int>(receiveBufferSizeBytes));
}

int32_t GetSocketReceiveBufferSize(const ConstSocketRef& sock)
{
  int v = 0;
  return GetIntOption(sock, SOL_SOCKET, SO_RCVBUF, &v) ? v : -1;
}

Status SetSocketKeepAliveBehavior(const ConstSocketRef&, uint32_t, uint64_t, uint64_t)
{
  return STATUS_FAILED;
}

Status GetSocketKeepAliveBehavior(const ConstSocketRef&, uint32_t*, uint64_t*, uint64_t*)
{
  return STATUS_FAILED;
}

Status SetSocketMulticastToSelf(const ConstSocketRef& sock, bool multicastToSelf)
{
  return SetIntOption(sock, IPPROTO_IPV6, IPV6_MULTICAST_LOOP, multicastToSelf ? 1 : 0);
}

bool GetSocketMulticastToSelf(const ConstSocketRef& sock)
{
  int v = 0;
  return GetIntOption(sock, IPPROTO_IPV6, IPV6_MULTICAST_LOOP, &v) && v != 0;
}

Status SetSocketMulticastTimeToLive(const ConstSocketRef& sock, uint8_t ttl)
{
  return SetIntOption(sock, IPPROTO_IPV6, IPV6_MULTICAST_HOPS, ttl);
}

uint8_t GetSocketMulticastTimeToLive(const ConstSocketRef& sock)
{
  int v = 0;
  return GetIntOption(sock, IPPROTO_IPV6, IPV6_MULTICAST_HOPS, &v) ? static_cast<uint8_t>(v & 0xFF) : 0;
}

Status SetSocketMulticastSendInterfaceIndex(const ConstSocketRef& sock, uint32_t interfaceIndex)
{
  return SetIntOption(sock, IPPROTO_IPV6, IPV6_MULTICAST_IF, static_cast<int>(interfaceIndex));
}

int32_t GetSocketMulticastSendInterfaceIndex(const ConstSocketRef& sock)
{
  int v = 0;
  return GetIntOption(sock, IPPROTO_IPV6, IPV6_MULTICAST_IF, &v) ? v : -1;
}

Status AddSocketToMulticastGroup(const ConstSocketRef& sock, const IPAddress& groupAddress)
{
  return ChangeGroupMembership(sock, groupAddress, IPV6_JOIN_GROUP);
}

Status RemoveSocketFromMulticastGroup(const ConstSocketRef& sock, const IPAddress& groupAddress)
{
  return ChangeGroupMembership(sock, groupAddress, IPV6_LEAVE_GROUP);
}

} // namespace Brawn
