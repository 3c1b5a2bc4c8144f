// Counted socket handles: a Socket owns (or merely names) one descriptor and closes an owned
// one exactly once, when the last counted reference lets go of it. Sockets come from one
// process-wide pool. Every socket the library makes is an IPv6 socket that also carries
// IPv4 traffic in the ::ffff:a.b.c.d form while automatic IPv4 address mapping is on; the
// rules for writing and reading socket addresses live here, shared by UDP and TCP.
#ifndef BRAWN_SOCKET_H
#define BRAWN_SOCKET_H

#include "Network/Brawn/util/BrawnDefs.h"
#include "Network/Brawn/util/IPAddress.h"
#include "Network/Brawn/util/ObjectPool.h"
#include "Network/Brawn/util/RefCount.h"

#include <cstdint>

struct sockaddr;
struct sockaddr_in6;
struct sockaddr_storage;

namespace Brawn {

class Socket : public RefCountable, public NotCopyable
{
public:
  Socket() : _fd(-1), _okayToClose(false) {}
  explicit Socket(int fd, bool okayToClose = true) : _fd(fd), _okayToClose(okayToClose) {}
  ~Socket() override;

  // A different descriptor closes the current one first, when owned; the ownership flag
  // takes the given value in every case.
  void SetFileDescriptor(int fd, bool okayToClose);
  int GetFileDescriptor() const { return _fd; }
  bool IsOkayToClose() const { return _okayToClose; }
  // Closes an owned descriptor and forgets it: descriptor -1, not owned.
  void Clear();

private:
  int _fd;
  bool _okayToClose;
};

// A socket handed back to the pool is cleared as by its destructor.
template <>
struct PooledObjectReset<Socket>
{
  static void Reset(Socket& socket) { socket.Clear(); }
};

typedef ConstRef<Socket> ConstSocketRef;

// The descriptor of a handle, or -1 for a null handle.
inline int GetFileDescriptorOf(const ConstSocketRef& sock)
{
  return sock() ? sock()->GetFileDescriptor() : -1;
}

// Wraps a descriptor in a pooled, counted socket. A negative descriptor gives a null handle
// when returnNullIfInvalidSocket is set; when no socket can be had, an owned descriptor is
// closed and a null handle returned, so that it never leaks.
ConstSocketRef GetConstSocketRefFromPool(int fd, bool okayToClose = true, bool returnNullIfInvalidSocket = true);

// A process-wide handle to a socket without descriptor, held without counting.
const ConstSocketRef& GetInvalidSocket();

// Event types of the global socket callback.
enum : uint32_t {
  SOCKET_CALLBACK_CREATE_UDP = 0,
  SOCKET_CALLBACK_CREATE_ACCEPTING,
  SOCKET_CALLBACK_ACCEPT,
  SOCKET_CALLBACK_CONNECT,
  NUM_SOCKET_CALLBACKS
};

// Told of every socket the library creates or accepts; anything but STATUS_OK refuses it
// (the socket is closed and the caller gets a null handle).
class GlobalSocketCallback
{
public:
  virtual ~GlobalSocketCallback() = default;
  virtual Status SocketCallback(uint32_t eventType, const ConstSocketRef& sock) = 0;
};

// Process-wide settings without a lock: set them before other threads make sockets.
void SetGlobalSocketCallback(GlobalSocketCallback* cb);
GlobalSocketCallback* GetGlobalSocketCallback();
void SetAutomaticIPv4AddressMappingEnabled(bool enabled);
bool GetAutomaticIPv4AddressMappingEnabled();

// ---- Shared by the library's socket code ----

// An IPv6 socket of the given type (SOCK_DGRAM, SOCK_STREAM), owned by the handle, with the
// IPv4 mapping switched on when enabled and the global callback asked; null on failure.
ConstSocketRef CreateSocket(int type, uint32_t eventType);

// Fills an IPv6 socket address: an IPv4 address goes out mapped while the mapping is on,
// anything else unchanged (the zero address is the wildcard); the index becomes the scope,
// and the port is written only when non-zero.
void WriteSocketAddress(const IPAddress& ip, uint16_t port, sockaddr_in6& out);
// Reads an IPv4 or IPv6 socket address; a mapped or compatible IPv4 address comes back in the
// plain IPv4 form while the mapping is on. Other families: false, nothing written.
bool ReadSocketAddress(const sockaddr_storage& in, IPAddress* optRetIP, uint16_t* optRetPort);
// Reads an IPv4 or IPv6 socket address as it stands, a mapped address left mapped (an IPv4
// address gives high word 0, index 0; an IPv6 one its scope as the index). A null or other
// family: false, nothing written.
bool ReadRawSocketAddress(const sockaddr* in, IPAddress* optRetIP, uint16_t* optRetPort);

// Connects or binds the descriptor to the socket address WriteSocketAddress makes of ip and
// port; on failure errno tells why.
Status ConnectTo(int fd, const IPAddress& ip, uint16_t port);
Status BindTo(int fd, const IPAddress& ip, uint16_t port);

// The port the descriptor is bound to (0 for a family without ports); false when the
// bound address cannot be read.
bool ReadBoundPort(int fd, uint16_t* retPort);

// The transfer result rule: a positive count unchanged; a failure 0 when it would block
// (non-blocking only), else -1; a count of 0 on a stream -1 unless nothing was asked for.
int32_t TransferResult(long long systemResult, int savedErrno, uint32_t size, bool blocking, bool isStream);

// The descriptor's blocking mode through O_NONBLOCK, other status flags kept.
Status SetDescriptorBlocking(int fd, bool blocking);

} // namespace Brawn

#endif
