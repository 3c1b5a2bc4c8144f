// A seekable stream over bytes in memory for the flattening tests: it can hand over at most
// a few bytes per call, stop after a given number of bytes, and fail its seeks, so that the
// transfer loops and the size checks meet short and failed transfers.
#ifndef BRAWN_TEST_MEMORYIO_H
#define BRAWN_TEST_MEMORYIO_H

#include "Network/Brawn/util/DataIO.h"

#include <algorithm>
#include <cstring>
#include <vector>

class MemoryIO : public Brawn::SeekableDataIO
{
public:
  MemoryIO() = default;
  explicit MemoryIO(std::vector<uint8_t> bytes) : data(std::move(bytes)) {}

  int32_t Read(void* buffer, uint32_t size) override
  {
    ++numReadCalls;
    const size_t left = (position < data.size()) ? data.size() - position : 0;
    const size_t n = std::min<size_t>({size, left, maxChunk, transferLimit - transferred});
    if (n > 0) {
      std::memcpy(buffer, data.data() + position, n);
    }
    position += n;
    transferred += n;
    return static_cast<int32_t>(n);
  }
  int32_t Write(const void* buffer, uint32_t size) override
  {
    const size_t n = std::min<size_t>({size, maxChunk, transferLimit - transferred});
    if (n == 0) {
      return -1;
    }
    if (data.size() < position + n) {
      data.resize(position + n);
    }
    std::memcpy(data.data() + position, buffer, n);
    position += n;
    transferred += n;
    return static_cast<int32_t>(n);
  }
  void FlushOutput() override {}
  void Shutdown() override {}
  int GetReadSelectFileDescriptor() const override { return -1; }
  int GetWriteSelectFileDescriptor() const override { return -1; }

  Brawn::Status Seek(int64_t offset, int whence) override
  {
    if (failSeeks) {
      return Brawn::STATUS_FAILED;
    }
    const int64_t base = (whence == Brawn::IO_SEEK_END) ? static_cast<int64_t>(data.size())
                       : (whence == Brawn::IO_SEEK_CUR) ? static_cast<int64_t>(position) : 0;
    if (base + offset < 0) {
      return Brawn::STATUS_FAILED;
    }
    position = static_cast<size_t>(base + offset);
    return Brawn::STATUS_OK;
  }
  int64_t GetPosition() const override { return static_cast<int64_t>(position); }

  std::vector<uint8_t> data;
  size_t position = 0;
  size_t maxChunk = static_cast<size_t>(-1);
  size_t transferLimit = static_cast<size_t>(-1);
  size_t transferred = 0;
  int numReadCalls = 0;
  bool failSeeks = false;
};

#endif
