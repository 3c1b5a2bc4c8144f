/*
 * Repeats partial reads and writes until the whole size is done, and measures a seekable stream by
 * visiting its end.
 */
#include "Network/Brawn/util/DataIO.h"

namespace Brawn {

uint32_t DataIO::WriteFully(const void* buffer, uint32_t size)
{
  const uint8_t* p = static_cast<const uint8_t*>(buffer);
  uint32_t done = 0;
  while (done < size) {
    const int32_t n = Write(p + done, size - done);
    // Zero and errors both end the loop; callers detect either by a result below size.
    if (n <= 0) {
      break;
    }
    // A stream that claims more than it was given wrote only what it was given.
    done += (static_cast<uint32_t>(n) > size - done) ? size - done : static_cast<uint32_t>(n);
  }
  return done;
}

uint32_t DataIO::ReadFully(void* buffer, uint32_t size)
{
  uint8_t* p = static_cast<uint8_t*>(buffer);
  uint32_t done = 0;
  while (done < size) {
    const int32_t n = Read(p + done, size - done);
    if (n <= 0) {
      break;
    }
    // Capping keeps done within size, so size - done cannot wrap.
    done += (static_cast<uint32_t>(n) > size - done) ? size - done : static_cast<uint32_t>(n);
  }
  return done;
}

int64_t SeekableDataIO::GetLength()
{
  const int64_t position = GetPosition();
  if (position < 0) {
    return -1;
  }
  if (Seek(0, IO_SEEK_END).IsError()) {
    return -1;
  }
  const int64_t length = GetPosition();
  // The caller's position is restored before the length is returned.
  if (Seek(position, IO_SEEK_SET).IsError()) {
    return -1;
  }
  return length;
}

} // namespace Brawn
