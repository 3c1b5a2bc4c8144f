// UDP sockets, data transfers, shutdown and one operation per socket option, over the
// handles of Socket.h. A null handle or a negative descriptor counts as no socket: setters,
// binds and joins then fail, transfers answer -1, boolean getters false, size and index
// getters -1, the time-to-live getter 0.
//
// Transfers answer the count moved, 0 when nothing moved this time (a non-blocking call that
// would block, an empty datagram) and -1 when the socket is unusable (an error, or a stream
// whose peer has closed). Interrupted system calls are repeated. No send raises SIGPIPE.
#ifndef BRAWN_SOCKETIO_H
#define BRAWN_SOCKETIO_H

#include "Network/Brawn/util/Socket.h"

namespace Brawn {

// ---- UDP ----
ConstSocketRef CreateUDPSocket();
// allowShared lets other sockets bind the same port (SO_REUSEADDR and SO_REUSEPORT); port 0
// lets the system choose, reported through optRetPort. InvalidIPAddress binds every address.
Status BindUDPSocket(const ConstSocketRef& sock, uint16_t port, uint16_t* optRetPort = nullptr,
                     const IPAddress& optFrom = InvalidIPAddress, bool allowShared = false);
// Connects the socket: later sends without a destination go there, and only datagrams from
// there are delivered.
Status SetUDPSocketTarget(const ConstSocketRef& sock, const IPAddress& remoteIP, uint16_t remotePort);
// The same for a host name or address text, resolved with IPv6 preferred; STATUS_FAILED
// when it does not resolve.
Status SetUDPSocketTarget(const ConstSocketRef& sock, const char* remoteHostName, uint16_t remotePort,
                          bool expandLocalhost = false);
// The source is written only when a datagram (an empty one included) was received.
int32_t ReceiveDataUDP(const ConstSocketRef& sock, void* buffer, uint32_t size, bool blocking,
                       IPAddress* optFromIP = nullptr, uint16_t* optFromPort = nullptr);
// Without destination (InvalidIPAddress and port 0) the datagram goes to the target; a
// missing part of the destination comes from the target. A multicast destination with an
// interface index chooses the outgoing interface of this datagram only: the socket's own
// setting is back in place when the call returns, whatever the send did.
int32_t SendDataUDP(const ConstSocketRef& sock, const void* buffer, uint32_t size, bool blocking,
                    const IPAddress& optToIP = InvalidIPAddress, uint16_t optToPort = 0);

// ---- Byte streams ----
int32_t ReceiveData(const ConstSocketRef& sock, void* buffer, uint32_t size, bool blocking);
int32_t ReadData(const ConstSocketRef& sock, void* buffer, uint32_t size, bool blocking);
int32_t SendData(const ConstSocketRef& sock, const void* buffer, uint32_t size, bool blocking);
int32_t WriteData(const ConstSocketRef& sock, const void* buffer, uint32_t size, bool blocking);
Status ShutdownSocket(const ConstSocketRef& sock, bool disableReception = true, bool disableSending = true);

// ---- Options ----
Status SetSocketBlockingEnabled(const ConstSocketRef& sock, bool enabled);
bool GetSocketBlockingEnabled(const ConstSocketRef& sock);
Status SetUDPSocketBroadcastEnabled(const ConstSocketRef& sock, bool enabled);
bool GetUDPSocketBroadcastEnabled(const ConstSocketRef& sock);
Status SetSocketNaglesAlgorithmEnabled(const ConstSocketRef& sock, bool enabled);
bool GetSocketNaglesAlgorithmEnabled(const ConstSocketRef& sock);
Status SetSocketSendBufferSize(const ConstSocketRef& sock, uint32_t sendBufferSizeBytes);
int32_t GetSocketSendBufferSize(const ConstSocketRef& sock);
Status SetSocketReceiveBufferSize(const ConstSocketRef& sock, uint32_t receiveBufferSizeBytes);
int32_t GetSocketReceiveBufferSize(const ConstSocketRef& sock);
// Not supported here: both fail at once and touch nothing.
Status SetSocketKeepAliveBehavior(const ConstSocketRef& sock, uint32_t maxProbeCount, uint64_t idleTime,
                                  uint64_t retransmitTime);
Status GetSocketKeepAliveBehavior(const ConstSocketRef& sock, uint32_t* retMaxProbeCount, uint64_t* retIdleTime,
                                  uint64_t* retRetransmitTime);
Status SetSocketMulticastToSelf(const ConstSocketRef& sock, bool multicastToSelf);
bool GetSocketMulticastToSelf(const ConstSocketRef& sock);
Status SetSocketMulticastTimeToLive(const ConstSocketRef& sock, uint8_t ttl);
uint8_t GetSocketMulticastTimeToLive(const ConstSocketRef& sock);
// 0: the system chooses.
Status SetSocketMulticastSendInterfaceIndex(const ConstSocketRef& sock, uint32_t interfaceIndex);
int32_t GetSocketMulticastSendInterfaceIndex(const ConstSocketRef& sock);
// The group's interface index names the interface (0: the system chooses); always the IPv6
// membership requests, the group address unmapped.
Status AddSocketToMulticastGroup(const ConstSocketRef& sock, const IPAddress& groupAddress);
Status RemoveSocketFromMulticastGroup(const ConstSocketRef& sock, const IPAddress& groupAddress);

} // namespace Brawn

#endif
