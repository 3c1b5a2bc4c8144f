// Abstract byte streams: DataIO reads and writes blocks, SeekableDataIO adds a position.
// The library's flattenable objects are written to and read from them; concrete streams
// (files, sockets, memory) derive from these. Not copyable: a stream owns its position.
#ifndef BRAWN_DATAIO_H
#define BRAWN_DATAIO_H

#include "Network/Brawn/util/BrawnDefs.h"
#include "Network/Brawn/util/RefCount.h"

#include <cstdint>

namespace Brawn {

class DataIO : public RefCountable, public NotCopyable
{
public:
  ~DataIO() override = default;

  // Bytes read; zero or negative when nothing more can be read.
  virtual int32_t Read(void* buffer, uint32_t size) = 0;
  // Bytes written; zero or negative on failure.
  virtual int32_t Write(const void* buffer, uint32_t size) = 0;

  // How long a write may stall before the stream gives up; all bits set for never.
  virtual uint64_t GetOutputStallLimit() const { return TIME_INFINITE; }
  // Pushes buffered output on its way.
  virtual void FlushOutput() = 0;
  // Closes the stream; later reads and writes fail.
  virtual void Shutdown() = 0;
  // The descriptors a multiplexer waits on before reading or writing; -1 for none.
  virtual int GetReadSelectFileDescriptor() const = 0;
  virtual int GetWriteSelectFileDescriptor() const = 0;
  // When the given byte of the last read arrived, for streams that know.
  virtual Status GetReadByteTimeStamp(int32_t whichByte, uint64_t& retStamp) const
  {
    (void)whichByte;
    (void)retStamp;
    return STATUS_FAILED;
  }
  // Whether output waits in a buffer of the stream's own, and a call that writes it out.
  virtual bool HasBufferedOutput() const { return false; }
  virtual void WriteBufferedOutput() {}

  // Calls Write on the rest of the block until it is all written or a call writes nothing;
  // answers the bytes written.
  uint32_t WriteFully(const void* buffer, uint32_t size);
  // The same loop over Read.
  uint32_t ReadFully(void* buffer, uint32_t size);
};

constexpr int IO_SEEK_SET = 0;
constexpr int IO_SEEK_CUR = 1;
constexpr int IO_SEEK_END = 2;

class SeekableDataIO : public virtual DataIO
{
public:
  ~SeekableDataIO() override = default;

  // offset counted from the start (IO_SEEK_SET), the position (IO_SEEK_CUR) or the end (IO_SEEK_END).
  virtual Status Seek(int64_t offset, int whence) = 0;
  // The position, negative on failure.
  virtual int64_t GetPosition() const = 0;
  // The length, found by seeking to the end and back; -1 on failure.
  virtual int64_t GetLength();
};

} // namespace Brawn

#endif
