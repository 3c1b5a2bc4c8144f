// Writes directivity files (".pol3d", version 9, interleaved records) from a
// balloon model. Plain C++: the file is 133459968 bytes, computed in parallel
// blocks and handed to a sink in file order, so it can go to disk or into a
// checksum without being held in memory.
#pragma once

#include "SpeakerData/QelBalloonModel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace QelBalloon {

class Pol3dWriter {
public:
  static constexpr uint64_t kVersion = 9;
  static constexpr uint64_t kHeaderSize = 12288;
  static constexpr uint64_t kRecordSize = 2048;  // 512 bins x (magnitude, phase) x 2 bytes
  static constexpr uint64_t kFileSize = kHeaderSize + kRecordSize * kDirections;  // 133459968

  // Receives consecutive pieces of the file; returns false to stop writing.
  using Sink = std::function<bool(const char* data, size_t size)>;

  // The 12288 bytes before the data: text, version word, header values, axis.
  static std::vector<char> Header(const Model& model, const std::string& text);

  // Streams the whole file in order. Returns false when the sink refused.
  static bool Write(const Model& model, const std::string& text, const Sink& sink);

  // Writes the file at path (through a temporary file renamed at the end). With
  // a direction list only those records are computed and written; the rest of
  // the file stays a hole of zero bytes, which keeps test files sparse. cancelled (optional)
  // is asked between blocks: true stops the write, removes the temporary file and leaves
  // "Cancelled" as the error; whatever was at path stays.
  static bool WriteFile(const Model& model, const std::string& text, const std::string& path,
                        const std::vector<int>* directions, std::string* error,
                        const std::function<bool()>& cancelled = {});
};

} // namespace QelBalloon
