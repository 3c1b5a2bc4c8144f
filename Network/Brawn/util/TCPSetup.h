// TCP connection set-up over the library's IPv6 stream sockets: listeners and accept,
// connections with or without a time limit, a non-blocking connect finished later, the peer
// address of a connected socket, and connected pairs of local sockets. Every failure ends
// with a null handle, InvalidIPAddress or STATUS_FAILED and leaves no descriptor open.
#ifndef BRAWN_TCPSETUP_H
#define BRAWN_TCPSETUP_H

#include "Network/Brawn/util/Socket.h"

namespace Brawn {

// A listening socket on the port (0: the system chooses, reported through optRetPort) and
// the interface address (InvalidIPAddress: every local address); null on failure.
ConstSocketRef CreateAcceptingSocket(uint16_t port, int maxBacklog = 20, uint16_t* optRetPort = nullptr,
                                     const IPAddress& optInterfaceIP = InvalidIPAddress);
// The next connection, or null (also for a non-blocking listener with nothing pending).
// optRetLocalAddress: the local address the connection arrived on.
ConstSocketRef Accept(const ConstSocketRef& listeningSocket, IPAddress* optRetLocalAddress = nullptr);

// A connected socket in blocking mode, or null. With TIME_INFINITE the system's own connect
// decides how long to try; otherwise at most maxConnectTime microseconds are waited. The
// debug texts and flag print nothing here and change nothing.
ConstSocketRef Connect(const IPAddress& hostIP, uint16_t port, const char* optDebugHostName = nullptr,
                       const char* optDebugTitle = nullptr, bool debugOutputOnErrorsOnly = true,
                       uint64_t maxConnectTime = TIME_INFINITE);
// The same for a host name or address text, resolved with IPv6 preferred; null when it
// does not resolve. The name stands as the debug host name.
ConstSocketRef Connect(const char* hostName, uint16_t port, const char* optDebugTitle = nullptr,
                       bool debugOutputOnErrorsOnly = true, uint64_t maxConnectTime = TIME_INFINITE,
                       bool expandLocalhost = false);

// A non-blocking socket whose connection is made (retIsReady true) or under way (false);
// null on failure. Wait until it is writable, then FinalizeAsyncConnect.
ConstSocketRef ConnectAsync(const IPAddress& hostIP, uint16_t port, bool& retIsReady);
// Whether the connection begun by ConnectAsync was made; the blocking mode is left alone.
Status FinalizeAsyncConnect(const ConstSocketRef& sock);

// The connected peer's address, InvalidIPAddress when there is none (local pairs included).
// expandLocalhost turns a loopback peer into an address other hosts can reach.
IPAddress GetPeerIPAddress(const ConstSocketRef& sock, bool expandLocalhost = false, uint16_t* optRetPort = nullptr);

// Two connected local stream sockets in the given blocking mode; on failure both handles
// are null.
Status CreateConnectedSocketPair(ConstSocketRef& socket1, ConstSocketRef& socket2, bool blocking = true);

} // namespace Brawn

#endif
