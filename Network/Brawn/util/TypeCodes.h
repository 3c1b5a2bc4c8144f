// The four-character type codes by which the library names the element type of a message
// field and the kind of a flattenable object. A code's characters are its bytes read from
// the most significant one: 0x43535452 is "CSTR". Any code not listed here is a user type
// whose items are flattenable objects or raw bytes.
#ifndef BRAWN_TYPECODES_H
#define BRAWN_TYPECODES_H

#include <cstdint>

namespace Brawn {

constexpr uint32_t TYPE_CODE_ANY = 0x414e5954;     // "ANYT": matches a field of any type in lookups
constexpr uint32_t TYPE_CODE_BOOL = 0x424f4f4c;    // "BOOL"
constexpr uint32_t TYPE_CODE_INT8 = 0x42595445;    // "BYTE"
constexpr uint32_t TYPE_CODE_INT16 = 0x53485254;   // "SHRT"
constexpr uint32_t TYPE_CODE_INT32 = 0x4c4f4e47;   // "LONG"
constexpr uint32_t TYPE_CODE_INT64 = 0x4c4c4e47;   // "LLNG"
constexpr uint32_t TYPE_CODE_FLOAT = 0x464c4f54;   // "FLOT"
constexpr uint32_t TYPE_CODE_DOUBLE = 0x44424c45;  // "DBLE"
constexpr uint32_t TYPE_CODE_POINTER = 0x504e5452; // "PNTR": meaningful only inside the process
constexpr uint32_t TYPE_CODE_POINT = 0x42504e54;   // "BPNT"
constexpr uint32_t TYPE_CODE_RECT = 0x52454354;    // "RECT"
constexpr uint32_t TYPE_CODE_STRING = 0x43535452;  // "CSTR"
constexpr uint32_t TYPE_CODE_MESSAGE = 0x4d534747; // "MSGG"
constexpr uint32_t TYPE_CODE_TAG = 0x4d544147;     // "MTAG": meaningful only inside the process
constexpr uint32_t TYPE_CODE_RAW = 0x52415754;     // "RAWT": raw bytes, the code of a byte buffer

// The code built from four characters, the first one most significant.
constexpr uint32_t MakeTypeCode(char a, char b, char c, char d)
{
  return (static_cast<uint32_t>(static_cast<uint8_t>(a)) << 24) | (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 16)
       | (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 8) | static_cast<uint32_t>(static_cast<uint8_t>(d));
}

// Writes the code's four characters, most significant byte first, and a closing NUL.
void TypeCodeToChars(uint32_t typeCode, char out[5]);

// The byte count under which one item of the type passes to and from a field's storage:
// the value's size for plain types, the floats of a point or rectangle, one string object,
// one message reference; 0 for variable-size items (raw bytes, user types, tags, ANYT).
uint32_t GetElementSizeForTypeCode(uint32_t typeCode);

} // namespace Brawn

#endif
