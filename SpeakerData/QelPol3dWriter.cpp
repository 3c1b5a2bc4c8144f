#include "SpeakerData/QelPol3dWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace QelBalloon {

namespace {

void PutU64(std::vector<char>& buffer, size_t offset, uint64_t value)
{
  for (int i = 0; i < 8; ++i)
    buffer[offset + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutDouble(std::vector<char>& buffer, size_t offset, double value)
{
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  PutU64(buffer, offset, bits);
}

void PutFloat(std::vector<char>& buffer, size_t offset, float value)
{
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 4; ++i)
    buffer[offset + static_cast<size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// Little-endian words of one record, whatever the host order.
void RecordBytes(const Model& model, int direction, char* out)
{
  uint16_t words[2 * kFrequencies];
  model.Record(direction, words);
  for (int i = 0; i < 2 * kFrequencies; ++i) {
    out[2 * i] = static_cast<char>(words[i] & 0xFF);
    out[2 * i + 1] = static_cast<char>(words[i] >> 8);
  }
}

bool WriteAll(int fd, const char* data, size_t size, uint64_t offset)
{
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, data, size, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
    offset += static_cast<uint64_t>(n);
  }
  return true;
}

} // namespace

std::vector<char> Pol3dWriter::Header(const Model& model, const std::string& text)
{
  const Parameters& p = model.GetParameters();
  std::vector<char> header(kHeaderSize, 0);
  std::memcpy(header.data(), text.data(), std::min<size_t>(text.size(), 1023));
  PutU64(header, 1024, kVersion);
  PutDouble(header, 1032, 0.0);
  PutDouble(header, 1040, p.referenceDistanceM / kSpeedOfSound);  // time of flight to the reference
  PutDouble(header, 1048, p.referenceDistanceM);
  PutDouble(header, 1056, 0.0);
  PutDouble(header, 1064, 0.0);
  PutDouble(header, 1072, p.gainLimitsDb[0]);
  PutDouble(header, 1080, p.gainLimitsDb[1]);
  PutDouble(header, 1088, p.gainLimitsDb[2]);
  PutDouble(header, 1096, p.peakLimitDb);
  for (int b = 0; b < kFrequencies; ++b)
    PutFloat(header, 10240 + 4 * static_cast<size_t>(b), static_cast<float>(AxisFrequency(b)));
  return header;
}

bool Pol3dWriter::Write(const Model& model, const std::string& text, const Sink& sink)
{
  const std::vector<char> header = Header(model, text);
  if (!sink(header.data(), header.size()))
    return false;
  // Ten azimuths per block: 3.7 MB computed in parallel, then passed on in order.
  constexpr int kBlock = 10 * kPolars;
  std::vector<char> block(kRecordSize * kBlock);
  for (int first = 0; first < kDirections; first += kBlock) {
    const int count = std::min(kBlock, kDirections - first);
#pragma omp parallel for schedule(static)
    for (int i = 0; i < count; ++i)
      RecordBytes(model, first + i, block.data() + kRecordSize * static_cast<size_t>(i));
    if (!sink(block.data(), kRecordSize * static_cast<size_t>(count)))
      return false;
  }
  return true;
}

bool Pol3dWriter::WriteFile(const Model& model, const std::string& text, const std::string& path,
                            const std::vector<int>* directions, std::string* error,
                            const std::function<bool()>& cancelled)
{
  const std::string partial = path + ".part";
  const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error)
      *error = "Cannot create " + partial + ": " + std::strerror(errno);
    return false;
  }
  bool ok = true;
  bool stopped = false;
  const auto stop = [&] {
    if (!stopped && cancelled && cancelled())
      stopped = true;
    return stopped;
  };
  if (directions) {
    const std::vector<char> header = Header(model, text);
    ok = WriteAll(fd, header.data(), header.size(), 0);
    std::vector<char> record(kRecordSize);
    for (int d : *directions) {
      if (!ok || stop())
        break;
      if (d < 0 || d >= kDirections)
        continue;
      RecordBytes(model, d, record.data());
      ok = WriteAll(fd, record.data(), record.size(), kHeaderSize + kRecordSize * static_cast<uint64_t>(d));
    }
    if (ok && !stopped)
      ok = ::ftruncate(fd, static_cast<off_t>(kFileSize)) == 0;
  } else {
    uint64_t offset = 0;
    ok = Write(model, text, [&](const char* data, size_t size) {
      if (stop() || !WriteAll(fd, data, size, offset))
        return false;
      offset += size;
      return true;
    });
  }
  if (::close(fd) != 0)
    ok = false;
  if (stopped) {
    std::remove(partial.c_str());
    if (error)
      *error = "Cancelled";
    return false;
  }
  if (ok && std::rename(partial.c_str(), path.c_str()) != 0)
    ok = false;
  if (!ok) {
    if (error)
      *error = "Cannot write " + path + ": " + std::strerror(errno);
    std::remove(partial.c_str());
  }
  return ok;
}

} // namespace QelBalloon
