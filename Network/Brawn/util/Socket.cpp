/*
 * Wraps descriptors in pooled, counted handles and translates between IPAddress and the system's
 * socket addresses. CreateSocket opens a descriptor, hands it to a pooled Socket at once and then
 * asks the callback, so later failures close it through the handle. ConnectTo and BindTo share
 * WriteSocketAddress, and ReadBoundPort goes through the matching reader. The mapping flag steers
 * both directions and is read without a lock.
 */
#include "Network/Brawn/util/Socket.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Brawn {

namespace {

// Not owned; the object has to stay alive while it is set here. Null means new sockets are
// accepted unasked.
GlobalSocketCallback* g_globalSocketCallback = nullptr;
bool g_automaticIPv4Mapping = true;

void CloseDescriptor(int fd)
{
  // Linux releases the descriptor even when close reports EINTR; closing again could hit
  // a descriptor another thread has opened meanwhile.
  ::close(fd);
}

} // namespace

Socket::~Socket()
{
  Clear();
}

void Socket::Clear()
{
  // Clearing twice is harmless: the first call leaves -1, so a return to the pool followed by
  // destruction closes the descriptor once.
  if (_fd >= 0 && _okayToClose) {
    CloseDescriptor(_fd);
  }
  _fd = -1;
  _okayToClose = false;
}

void Socket::SetFileDescriptor(int fd, bool okayToClose)
{
  // For an unchanged descriptor only the flag moves; calling Clear would close the very descriptor
  // being kept. With an owned 7, passing 7 and false leaves 7 open and no longer owned.
  if (fd != _fd) {
    Clear();
    _fd = fd;
  }
  _okayToClose = okayToClose;
}

ConstSocketRef GetConstSocketRefFromPool(int fd, bool okayToClose, bool returnNullIfInvalidSocket)
{
  ObjectPool<Socket>& pool = GetProcessWideObjectPool<Socket>();
  // With the flag off, a negative descriptor still yields a non-null handle, to a socket holding
  // that value.
  if (fd < 0 && returnNullIfInvalidSocket) {
    return ConstSocketRef();
  }
  Socket* socket = pool.ObtainObject();
  if (socket == nullptr) {
    if (fd >= 0 && okayToClose) {
      CloseDescriptor(fd);
    }
    return ConstSocketRef();
  }
  socket->SetFileDescriptor(fd, okayToClose);
  return ConstSocketRef(socket);
}

const ConstSocketRef& GetInvalidSocket()
{
  // Without counting, letting go of this handle or its copies never sends the shared default
  // object to a pool or to delete.
  static const ConstSocketRef invalid(&GetDefaultObjectForType<Socket>(), false);
  return invalid;
}

void SetGlobalSocketCallback(GlobalSocketCallback* cb)
{
  g_globalSocketCallback = cb;
}

GlobalSocketCallback* GetGlobalSocketCallback()
{
  return g_globalSocketCallback;
}

void SetAutomaticIPv4AddressMappingEnabled(bool enabled)
{
  g_automaticIPv4Mapping = enabled;
}

bool GetAutomaticIPv4AddressMappingEnabled()
{
  return g_automaticIPv4Mapping;
}

ConstSocketRef CreateSocket(int type, uint32_t eventType)
{
  // Close-on-exec: a child started by the program inherits none of the library's sockets.
  const int fd = ::socket(AF_INET6, type | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return ConstSocketRef();
  }
  // Linux has no per-socket SO_NOSIGPIPE: every send of the library passes MSG_NOSIGNAL.
  ConstSocketRef ret = GetConstSocketRefFromPool(fd, true, true);
  // The descriptor needs no closing here: the pool function already did that when it found no
  // socket.
  if (!ret) {
    return ret;
  }
  if (g_automaticIPv4Mapping) {
    const int off = 0;
    (void)setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof(off));
  }
  GlobalSocketCallback* cb = g_globalSocketCallback;
  // On refusal ret drops its count, which closes the descriptor unless the callback kept a counted
  // handle of its own.
  if (cb != nullptr && cb->SocketCallback(eventType, ret) != STATUS_OK) {
    return ConstSocketRef();
  }
  return ret;
}

void WriteSocketAddress(const IPAddress& ip, uint16_t port, sockaddr_in6& out)
{
  std::memset(&out, 0, sizeof(out));
  out.sin6_family = AF_INET6;
  if (port != 0) {
    out.sin6_port = htons(port);
  }
  const bool mapped = g_automaticIPv4Mapping && ip.IsValid() && ip.IsIPv4();
  (mapped ? ip.WithIPv4Mapping() : ip).WriteBytes(out.sin6_addr.s6_addr);
  out.sin6_scope_id = ip.GetInterfaceIndex();
}

bool ReadRawSocketAddress(const sockaddr* in, IPAddress* optRetIP, uint16_t* optRetPort)
{
  if (in == nullptr) {
    return false;
  }
  // Results are gathered in locals, so an unknown family leaves the caller's variables untouched.
  IPAddress ip;
  uint16_t port = 0;
  if (in->sa_family == AF_INET) {
    sockaddr_in sin;
    // Copying into a local avoids reading through a pointer that may not be aligned for the larger
    // type.
    std::memcpy(&sin, in, sizeof(sin));
    ip = IPAddress(ntohl(sin.sin_addr.s_addr));
    port = ntohs(sin.sin_port);
  } else if (in->sa_family == AF_INET6) {
    sockaddr_in6 sin6;
    std::memcpy(&sin6, in, sizeof(sin6));
    ip.ReadBytes(sin6.sin6_addr.s6_addr);
    ip.SetInterfaceIndex(sin6.sin6_scope_id);
    port = ntohs(sin6.sin6_port);
  } else {
    return false;
  }
  if (optRetIP != nullptr) {
    *optRetIP = ip;
  }
  if (optRetPort != nullptr) {
    *optRetPort = port;
  }
  return true;
}

bool ReadSocketAddress(const sockaddr_storage& in, IPAddress* optRetIP, uint16_t* optRetPort)
{
  IPAddress ip;
  if (!ReadRawSocketAddress(reinterpret_cast<const sockaddr*>(&in), &ip, optRetPort)) {
    return false;
  }
  if (g_automaticIPv4Mapping && ip.IsValid() && ip.IsIPv4()) {
    ip = ip.WithoutIPv4Mapping();
  }
  if (optRetIP != nullptr) {
    *optRetIP = ip;
  }
  return true;
}

Status ConnectTo(int fd, const IPAddress& ip, uint16_t port)
{
  sockaddr_in6 sa;
  WriteSocketAddress(ip, port, sa);
  // On a non-blocking descriptor a connect still under way also gives STATUS_FAILED, with errno
  // EINPROGRESS; callers have to check errno before giving up.
  return (connect(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof(sa)) == 0) ? STATUS_OK : STATUS_FAILED;
}

Status BindTo(int fd, const IPAddress& ip, uint16_t port)
{
  sockaddr_in6 sa;
  WriteSocketAddress(ip, port, sa);
  return (bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof(sa)) == 0) ? STATUS_OK : STATUS_FAILED;
}

bool ReadBoundPort(int fd, uint16_t* retPort)
{
  sockaddr_storage bound;
  socklen_t len = sizeof(bound);
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len) != 0) {
    return false;
  }
  // A family without ports leaves the 0.
  uint16_t port = 0;
  (void)ReadSocketAddress(bound, nullptr, &port);
  *retPort = port;
  return true;
}

// Takes errno as a saved value because calls made in between may overwrite it. A 0 for a 512-byte
// stream read means the peer has closed and gives -1; the same 0 on a datagram socket is an empty
// datagram and stays 0.
int32_t TransferResult(long long systemResult, int savedErrno, uint32_t size, bool blocking, bool isStream)
{
  if (systemResult > 0) {
    return static_cast<int32_t>(systemResult);
  }
  if (systemResult < 0) {
    // ENOBUFS counts as a passing shortage, like a full buffer. On a blocking socket even EAGAIN,
    // as after a timeout, is a failure.
    if (!blocking && (savedErrno == EAGAIN || savedErrno == EWOULDBLOCK || savedErrno == ENOBUFS)) {
      return 0;
    }
    return -1;
  }
  return (isStream && size > 0) ? -1 : 0;
}

Status SetDescriptorBlocking(int fd, bool blocking)
{
  if (fd < 0) {
    return STATUS_FAILED;
  }
  const int flags = fcntl(fd, F_GETFL, 0);
  if (flags < 0) {
    return STATUS_FAILED;
  }
  // F_SETFL replaces the whole set of status flags, so the new value is built from the current
  // one.
  const int wanted = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
  return (fcntl(fd, F_SETFL, wanted) == 0) ? STATUS_OK : STATUS_FAILED;
}

} // namespace Brawn
