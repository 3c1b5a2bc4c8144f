/*
 * Splits a type code into its printable characters and maps it to the in-memory size of one item,
 * without any shared state.
 */
#include "Network/Brawn/util/TypeCodes.h"

#include "Network/Brawn/util/Point.h"
#include "Network/Brawn/util/Rect.h"
#include "Network/Brawn/util/RefCount.h"
#include "Network/Brawn/util/String.h"

namespace Brawn {

void TypeCodeToChars(uint32_t typeCode, char out[5])
{
  for (int i = 0; i < 4; ++i) {
    // The shift runs 24, 16, 8, 0, so 0x43535452 gives 'C', 'S', 'T', 'R' whatever the byte order
    // of the machine.
    out[i] = static_cast<char>((typeCode >> (24 - 8 * i)) & 0xFFu);
  }
  out[4] = '\0';
}

uint32_t GetElementSizeForTypeCode(uint32_t typeCode)
{
  switch (typeCode) {
  case TYPE_CODE_BOOL:
    return sizeof(bool);
  case TYPE_CODE_INT8:
    return sizeof(int8_t);
  case TYPE_CODE_INT16:
    return sizeof(int16_t);
  case TYPE_CODE_INT32:
    return sizeof(int32_t);
  case TYPE_CODE_INT64:
    return sizeof(int64_t);
  case TYPE_CODE_FLOAT:
    return sizeof(float);
  case TYPE_CODE_DOUBLE:
    return sizeof(double);
  case TYPE_CODE_POINTER:
    return sizeof(void*);
  case TYPE_CODE_POINT:
    return sizeof(Point);
  case TYPE_CODE_RECT:
    return sizeof(Rect);
  case TYPE_CODE_STRING:
    // The size of the string object, which says nothing about the length of its text.
    return sizeof(String);
  case TYPE_CODE_MESSAGE:
    return sizeof(Ref<RefCountable>); // one message reference
  default:
    return 0;
  }
}

} // namespace Brawn
