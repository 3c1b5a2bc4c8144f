/*
 * Holds the fixed query datagram and turns one reply datagram into a message, or into a null
 * reference when a check fails. Parse first matches the header and the echoed question against the
 * query, then walks the answer records with one offset that never passes the size, so the unsigned
 * subtractions cannot wrap. SkipName moves that offset over owner names, while AddPtr and AddTxt
 * copy record data into the message. The sender's address and the checks on the collected fields
 * come last, because they need every answer read.
 */
#include "Network/QelCirroxReply.h"

#include "Network/Brawn/util/MiscUtility.h"
#include "Network/Brawn/util/TypeCodes.h"

#include <cstdio>
#include <cstring>

namespace QelCirroxReply {

namespace {

const uint8_t QUERY[QUERY_SIZE] = {
    0x00, 0x00,                                   // message identifier
    0x00, 0x00,                                   // a standard query
    0x00, 0x01,                                   // one question
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00,           // no answer, authority or additional records
    5,    '_',  'q',  'r',  'z',  't',            //
    4,    '_',  't',  'c',  'p',                  //
    5,    'l',  'o',  'c',  'a',  'l',  0,        // "_qrzt._tcp.local."
    0x00, 0x0C,                                   // PTR
    0x80, 0x01,                                   // class IN, unicast reply wanted
};

constexpr uint16_t TYPE_A = 1;
constexpr uint16_t TYPE_PTR = 12;
constexpr uint16_t TYPE_TXT = 16;
constexpr uint16_t TYPE_AAAA = 28;

uint16_t Be16(const uint8_t *p)
{
    // The bytes are widened to int before the shift, so the high one is not lost: 0x01, 0x2C gives
    // 300.
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

uint64_t Be64(const uint8_t *p)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | p[i];
    return v;
}

// A text of at most count bytes; a zero byte among them ends it.
Brawn::String Text(const uint8_t *p, uint32_t count)
{
    uint32_t length = 0;
    while (length < count && p[length] != 0)
        ++length;
    return Brawn::String(reinterpret_cast<const char *>(p), length);
}

// Whether a TXT string would become a "contactip" field: asked of ParseArg
// itself, so that no spelling (case, blanks, no "=") gets past.
bool IsContactIpString(const Brawn::String &text)
{
    // A fresh message for each call means a field found here can only come from this text.
    Brawn::Message scratch;
    Brawn::String value;
    return Brawn::ParseArg(text, scratch).IsOK() && scratch.FindString("contactip", 0, value).IsOK();
}

// Skips an owner name: labels up to a zero length byte or a compression
// pointer. False when the name runs past the datagram.
bool SkipName(const uint8_t *bytes, uint32_t size, uint32_t *offset)
{
    while (true) {
        if (*offset >= size)
            return false;
        const uint8_t length = bytes[*offset];
        if (length == 0) {
            *offset += 1;
            return true;
        }
        // A pointer takes two bytes and ends the name, so 0xC0 0x0C moves the offset by 2 and its
        // target is not followed.
        if (length >= 192) {
            if (size - *offset < 2)
                return false;
            *offset += 2;
            return true;
        }
        if (size - *offset < 1u + length)
            return false;
        *offset += 1u + length;
    }
}

bool AddPtr(Brawn::Message &message, const uint8_t *data, uint32_t length)
{
    // Needs length to be at least 1, which Parse checks. The label is cut to the data present: a
    // length byte of 5 in 4 bytes of data reads 3 characters.
    const uint32_t labelLength = data[0];
    Brawn::String host = Text(data + 1, labelLength < length - 1 ? labelLength : length - 1);
    host = host.WithoutSuffix(Brawn::String(" TESK"));
    static const char local[] = ".local.";
    const uint32_t n = sizeof(local) - 1;
    // The length test comes first, since a host shorter than the suffix would put the compared
    // address before its text.
    if (host.Length() < n || std::memcmp(host.Cstr() + host.Length() - n, local, n) != 0)
        host += local;
    return message.AddString("__hinfo_rdata_hostname", host).IsOK();
}

// Strings of a TXT record until the data ends, a string of length 0 or one that
// would run past the data; false only when a string cannot be added.
bool AddTxt(Brawn::Message &message, const uint8_t *data, uint32_t length)
{
    uint32_t at = 0;
    while (at < length) {
        // With 10 bytes of data, a first string of 9 just fits and one of 10 ends the loop.
        // Strings added before that point stay in the message.
        const uint32_t stringLength = data[at];
        if (stringLength == 0 || length - at - 1 < stringLength)
            break;
        const Brawn::String text = Text(data + at + 1, stringLength);
        at += 1 + stringLength;
        if (IsContactIpString(text))
            continue;
        if (Brawn::ParseArg(text, message).IsError())
            return false;
    }
    return true;
}

} // namespace

const uint8_t *Query()
{
    return QUERY;
}

Brawn::Ref<Brawn::Message> Parse(const uint8_t *bytes, uint32_t size, const Brawn::IPAddress &sender,
                                 Brawn::String *upkOut)
{
    const Brawn::Ref<Brawn::Message> refused;
    if (!bytes || size < QUERY_SIZE)
        return refused;
    // Exactly one question is required because the answers are read from byte 34, straight after a
    // question as long as the query's.
    if ((bytes[2] & 0x80) == 0 || Be16(bytes + 4) != 1)
        return refused;
    const uint32_t answers = Be16(bytes + 6);
    if (answers == 0 || std::memcmp(bytes + NAME_OFFSET, QUERY + NAME_OFFSET, NAME_SIZE) != 0)
        return refused;
    Brawn::Ref<Brawn::Message> message = Brawn::GetMessageFromPool(0);
    if (!message())
        return refused;

    uint32_t offset = QUERY_SIZE;
    for (uint32_t record = 0; record < answers; ++record) {
        // The second size test uses the offset SkipName has moved, and covers the ten fixed bytes:
        // type, class, time to live and data length. Class and time to live are not read.
        if (size - offset < 10 || !SkipName(bytes, size, &offset) || size - offset < 10)
            return refused;
        const uint16_t type = Be16(bytes + offset);
        const uint32_t length = Be16(bytes + offset + 8);
        offset += 10;
        if (length > size - offset)
            return refused;
        const uint8_t *data = bytes + offset;
        bool added = true;
        char text[16];
        switch (type) {
        case TYPE_A:
            if (length < 4)
                return refused;
            std::snprintf(text, sizeof(text), "%u.%u.%u.%u", data[0], data[1], data[2], data[3]);
            added = message()->AddString("__a_rdata_ipv4_address", text).IsOK();
            break;
        case TYPE_AAAA:
            if (length < 16)
                return refused;
            // The address arrives high half first, while the constructor is given the low half,
            // bytes 8 to 15, as its first argument.
            added = message()
                        ->AddString("__aaaa_rdata_ipv6_address",
                                    Brawn::Inet_NtoA(Brawn::IPAddress(Be64(data + 8), Be64(data)), false))
                        .IsOK();
            break;
        case TYPE_PTR:
            if (length == 0)
                return refused;
            added = AddPtr(*message(), data, length);
            break;
        case TYPE_TXT:
            added = AddTxt(*message(), data, length);
            break;
        default:
            break;
        }
        if (!added)
            return refused;
        // Moves by the stated data length, whatever the case above used, so records of other types
        // are stepped over too.
        offset += length;
    }

    // Must run before "contactip" is added, or the message would never be empty here.
    if (message()->GetNumNames(Brawn::TYPE_CODE_ANY) == 0)
        return refused;
    if (message()->AddString("contactip", Brawn::Inet_NtoA(sender, true)).IsError())
        return refused;
    Brawn::String upk;
    if (message()->FindString("upk", 0, upk).IsError())
        return refused;
    Brawn::String orbelType;
    // Refuses a type containing "kol" anywhere in either case; a reply without "orbeltype" passes.
    if (message()->FindString("orbeltype", 0, orbelType).IsOK() && orbelType.IndexOfIgnoreCase("kol") >= 0)
        return refused;
    // Written only on success, so a refused reply leaves the caller's string as it was.
    if (upkOut)
        *upkOut = upk;
    return message;
}

} // namespace QelCirroxReply
