/*
 * Makes TCP listeners, accepted sockets and outgoing connections, and hands each out as a handle
 * that is null on failure. Connecting by name resolves the name and goes on to connecting by
 * address. Without a time limit that is one blocking connect; with one, ConnectAsync starts a
 * non-blocking attempt, a multiplexer waits until the socket is writable, a zero-byte send tests
 * the outcome, and blocking mode is put back. A caller of ConnectAsync does the waiting itself and
 * then runs the same test through FinalizeAsyncConnect.
 */
#include "Network/Brawn/util/TCPSetup.h"

#include "Network/Brawn/util/Clock.h"
#include "Network/Brawn/util/HostNameResolution.h"
#include "Network/Brawn/util/SocketMultiplexer.h"

#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Brawn {

namespace {

// A zero-byte send tells whether a connection under way was made: 0 when it was.
Status TestConnection(int fd)
{
  ssize_t r;
  do {
    // Without MSG_NOSIGNAL a send on a broken connection would raise SIGPIPE, which ends the
    // process by default.
    r = send(fd, nullptr, 0, MSG_NOSIGNAL);
  } while (r < 0 && errno == EINTR);
  return (r == 0) ? STATUS_OK : STATUS_FAILED;
}

} // namespace

ConstSocketRef CreateAcceptingSocket(uint16_t port, int maxBacklog, uint16_t* optRetPort,
                                     const IPAddress& optInterfaceIP)
{
  ConstSocketRef ret = CreateSocket(SOCK_STREAM, SOCKET_CALLBACK_CREATE_ACCEPTING);
  if (!ret) {
    return ret;
  }
  const int fd = ret()->GetFileDescriptor();
  // SO_REUSEADDR only helps when set before the bind: it lets a restarted server take a port that
  // old connections still hold in TIME_WAIT.
  const int on = 1;
  (void)setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
  if (BindTo(fd, optInterfaceIP, port).IsError() || listen(fd, maxBacklog) != 0) {
    return ConstSocketRef();
  }
  // A port that cannot be read back does not fail the listener; the caller sees 0 instead.
  if (optRetPort != nullptr && !ReadBoundPort(fd, optRetPort)) {
    *optRetPort = 0;
  }
  return ret;
}

ConstSocketRef Accept(const ConstSocketRef& listeningSocket, IPAddress* optRetLocalAddress)
{
  const int listenFD = GetFileDescriptorOf(listeningSocket);
  if (listenFD < 0) {
    return ConstSocketRef();
  }
  sockaddr_storage peer;
  socklen_t peerLen = sizeof(peer);
  // The accepted descriptor is close-on-exec like every socket the library makes.
  ConstSocketRef ret =
    GetConstSocketRefFromPool(accept4(listenFD, reinterpret_cast<sockaddr*>(&peer), &peerLen, SOCK_CLOEXEC), true,
                              true);
  if (!ret) {
    return ret;
  }
  GlobalSocketCallback* cb = GetGlobalSocketCallback();
  // The callback can refuse the connection: any status but STATUS_OK drops it here, before
  // optRetLocalAddress is written.
  if (cb != nullptr && cb->SocketCallback(SOCKET_CALLBACK_ACCEPT, ret) != STATUS_OK) {
    return ConstSocketRef();
  }
  if (optRetLocalAddress != nullptr) {
    sockaddr_storage local;
    socklen_t len = sizeof(local);
    // Asks the accepted socket, not the listener, since a listener on every local address has no
    // single address to report.
    if (getsockname(ret()->GetFileDescriptor(), reinterpret_cast<sockaddr*>(&local), &len) != 0) {
      *optRetLocalAddress = InvalidIPAddress;
    } else {
      (void)ReadSocketAddress(local, optRetLocalAddress, nullptr);
    }
  }
  return ret;
}

ConstSocketRef Connect(const IPAddress& hostIP, uint16_t port, const char*, const char*, bool,
                       uint64_t maxConnectTime)
{
  if (maxConnectTime == TIME_INFINITE) {
    ConstSocketRef ret = CreateSocket(SOCK_STREAM, SOCKET_CALLBACK_CONNECT);
    if (!ret || ConnectTo(ret()->GetFileDescriptor(), hostIP, port).IsError()) {
      return ConstSocketRef();
    }
    return ret;
  }

  bool isReady = false;
  ConstSocketRef ret = ConnectAsync(hostIP, port, isReady);
  if (!ret) {
    return ret;
  }
  const int fd = ret()->GetFileDescriptor();
  if (!isReady) {
    // A limit too large to add to the clock means no deadline, never one in the past.
    const uint64_t now = GetRunTime64();
    // At a clock of 5000000 a limit of 2000000 gives the deadline 7000000. A limit of 0 gives a
    // deadline already reached, so only a connection made at once succeeds.
    const uint64_t deadline = (maxConnectTime >= TIME_INFINITE - now) ? TIME_INFINITE : now + maxConnectTime;
    SocketMultiplexer multiplexer;
    while (true) {
      // A wait may end with the socket not yet writable, so each round checks the deadline and
      // sets the watch again.
      if (GetRunTime64() >= deadline) {
        return ConstSocketRef();
      }
      multiplexer.WatchSocketForWrite(fd);
      if (multiplexer.WaitForEvents(deadline) < 0) {
        return ConstSocketRef();
      }
      if (multiplexer.WasSocketWritable(fd)) {
        break;
      }
    }
    // A refused connection makes the socket writable too, so writability alone does not prove
    // success.
    if (TestConnection(fd).IsError()) {
      return ConstSocketRef();
    }
  }
  // ConnectAsync leaves the socket non-blocking, while callers of Connect are promised a blocking
  // one.
  if (SetDescriptorBlocking(fd, true).IsError()) {
    return ConstSocketRef();
  }
  return ret;
}

ConstSocketRef Connect(const char* hostName, uint16_t port, const char* optDebugTitle, bool debugOutputOnErrorsOnly,
                       uint64_t maxConnectTime, bool expandLocalhost)
{
  const IPAddress hostIP = GetHostByName(hostName, expandLocalhost, true);
  if (hostIP == InvalidIPAddress) {
    return ConstSocketRef();
  }
  return Connect(hostIP, port, hostName, optDebugTitle, debugOutputOnErrorsOnly, maxConnectTime);
}

ConstSocketRef ConnectAsync(const IPAddress& hostIP, uint16_t port, bool& retIsReady)
{
  ConstSocketRef ret = CreateSocket(SOCK_STREAM, SOCKET_CALLBACK_CONNECT);
  if (!ret) {
    return ret;
  }
  const int fd = ret()->GetFileDescriptor();
  // Must come before ConnectTo, or the connect itself would block.
  if (SetDescriptorBlocking(fd, false).IsError()) {
    return ConstSocketRef();
  }
  // The checks below read errno as ConnectTo left it, so no other call may come between.
  if (ConnectTo(fd, hostIP, port).IsOK()) {
    retIsReady = true;
    return ret;
  }
  // An interrupted non-blocking connect goes on in the background, as one under way does.
  if (errno == EINPROGRESS || errno == EINTR) {
    retIsReady = false;
    return ret;
  }
  return ConstSocketRef();
}

// Call this only once the socket is writable: an attempt still under way fails the test just as a
// refused one does.
Status FinalizeAsyncConnect(const ConstSocketRef& sock)
{
  const int fd = GetFileDescriptorOf(sock);
  return (fd < 0) ? STATUS_FAILED : TestConnection(fd);
}

IPAddress GetPeerIPAddress(const ConstSocketRef& sock, bool expandLocalhost, uint16_t* optRetPort)
{
  const int fd = GetFileDescriptorOf(sock);
  if (fd < 0) {
    return InvalidIPAddress;
  }
  sockaddr_storage peer;
  socklen_t len = sizeof(peer);
  // Local pairs from CreateConnectedSocketPair are AF_UNIX and end here, with optRetPort left
  // untouched.
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) != 0 || peer.ss_family != AF_INET6) {
    return InvalidIPAddress;
  }
  IPAddress ip;
  (void)ReadSocketAddress(peer, &ip, optRetPort);
  return expandLocalhost ? ExpandLocalhostAddress(ip) : ip;
}

Status CreateConnectedSocketPair(ConstSocketRef& socket1, ConstSocketRef& socket2, bool blocking)
{
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
    socket1.Reset();
    socket2.Reset();
    return STATUS_FAILED;
  }
  // Both descriptors get a handle before either is tested, so a failure on one side still releases
  // both.
  socket1 = GetConstSocketRefFromPool(fds[0], true, true);
  socket2 = GetConstSocketRefFromPool(fds[1], true, true);
  if (socket1 && socket2 && SetDescriptorBlocking(fds[0], blocking).IsOK()
      && SetDescriptorBlocking(fds[1], blocking).IsOK()) {
    return STATUS_OK;
  }
  socket1.Reset();
  socket2.Reset();
  return STATUS_FAILED;
}

} // namespace Brawn
