// The multicast DNS exchange of processor discovery, without sockets: the one
// query the discovery sends, and the reading of one reply datagram into a
// device message. Reading is a function of the datagram's bytes and its
// sender alone; every length and count in it is checked against the bytes
// received before it is used. Plain C++ over the support library, no Qt.
#pragma once

#include "Network/Brawn/util/IPAddress.h"
#include "Network/Brawn/util/Message.h"
#include "Network/Brawn/util/String.h"

#include <cstdint>

namespace QelCirroxReply {

constexpr uint32_t QUERY_SIZE = 34;
// Bytes 12 to 29 of the query (the question name) are repeated by every reply.
constexpr uint32_t NAME_OFFSET = 12;
constexpr uint32_t NAME_SIZE = 18;
// A datagram longer than this is read cut to it.
constexpr uint32_t MAX_DATAGRAM = 2048;

// The 34-byte PTR query for "_qrzt._tcp.local." asking for a unicast reply.
const uint8_t *Query();

// The device message of an acceptable reply (its "upk" in upkOut), or a null
// reference when the reply is refused. The sender's address becomes
// "contactip"; a "contactip" string in the reply's TXT record is not kept, so
// that no reply can send the program to another address.
Brawn::Ref<Brawn::Message> Parse(const uint8_t *bytes, uint32_t size, const Brawn::IPAddress &sender,
                                 Brawn::String *upkOut);

} // namespace QelCirroxReply
