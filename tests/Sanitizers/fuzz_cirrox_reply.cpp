// libFuzzer entry: any bytes as a discovery reply from one sender. Reading must
// never fault, leak or read past the datagram; an accepted reply has a "upk",
// no "kol" type, and the sender's address as its one contact address.
#include "Network/Brawn/util/SetupSystem.h"
#include "Network/QelCirroxReply.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Brawn::CompleteSetupSystem setup(false);
    if (size > QelCirroxReply::MAX_DATAGRAM)
        return 0;
    // A block of exactly the datagram's size, so that a read past it is seen.
    std::vector<uint8_t> datagram(data, data + size);
    const Brawn::IPAddress sender = Brawn::Inet_AtoN("fe80::1").WithInterfaceIndex(4);
    Brawn::String upk;
    const Brawn::Ref<Brawn::Message> message =
        QelCirroxReply::Parse(datagram.data(), static_cast<uint32_t>(datagram.size()), sender, &upk);
    if (!message())
        return 0;
    Brawn::String value;
    if (message()->FindString("upk", 0, value).IsError() || !(value == upk))
        std::abort();
    if (message()->FindString("contactip", 0, value).IsError() || !(value == "fe80::1@4")
        || message()->FindString("contactip", 1, value).IsOK())
        std::abort();
    if (message()->FindString("orbeltype", 0, value).IsOK() && value.IndexOfIgnoreCase("kol") >= 0)
        std::abort();
    return 0;
}
