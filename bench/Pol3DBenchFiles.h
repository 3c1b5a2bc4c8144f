/*
 * Generates large, repeatable binary model files for benchmarks and deletes them when the owning
 * Folder is destroyed. Each 16-bit value comes from a hash of its model, bin, direction and
 * magnitude/phase flag, so a caller can recompute any stored value without reading the file. Both
 * versions share a 12288-byte header and hold the same words in a different order.
 */
#pragma once
// Directivity files for the prediction library's benchmarks, written into a private
// temporary folder that is removed when the process ends.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace benchfiles {

inline std::uint16_t word(int model, int b, int d, bool phase)
{
  std::uint32_t x = std::uint32_t(b) * 2654435761U ^ std::uint32_t(d) * 40503U
                    ^ std::uint32_t(model) * 0x27d4eb2dU ^ (phase ? 0x9E37U : 0U);
  x ^= x >> 13;
  x *= 0x5bd1e995U;
  // The low 16 bits cover the full phase range; the magnitude remainder gives words from 21845 to
  // 36408.
  x ^= x >> 15;
  // Magnitudes between 60 and 100 dB, phases anywhere.
  return phase ? std::uint16_t(x) : std::uint16_t(21845 + (x % 14564));
}

class Folder
{
public:
  Folder()
  {
    const char *tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/keld-bench-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()))
      path_ = buf.data();
  }
  ~Folder()
  {
    for (const std::string &f : files_)
      std::remove(f.c_str());
    // rmdir only removes an empty directory, so the files have to go first.
    if (!path_.empty())
      rmdir(path_.c_str());
  }
  const std::string &path() const { return path_; }

  // Writes model `model` in version 9 (interleaved) or 6 (bin-major); empty on failure.
  std::string write(const std::string &name, int model, int version)
  {
    const std::string file = path_ + "/" + name;
    std::FILE *f = std::fopen(file.c_str(), "wb");
    if (!f)
      return {};
    // Listed before any data is written, so a partly written file is deleted too.
    files_.push_back(file);
    std::vector<unsigned char> head(12288, 0);
    const std::uint64_t v = std::uint64_t(version);
    std::memcpy(&head[1024], &v, 8);
    const double values[8] = {0.0, 0.0015, 1.0, 0.0, 0.0, 20.0, 20.0, 20.0};
    std::memcpy(&head[1032], values, sizeof values);
    if (version == 6) {
      const double distance = 1.0;
      std::memcpy(&head[1032], &distance, 8);
    }
    // 48 bins per octave around bin 256: bin 256 is 500 Hz, bin 304 is 1000 Hz. The 512 floats
    // exactly fill the header's last 2048 bytes.
    for (int i = 0; i < 512; ++i) {
      const float hz = float(500.0 * std::pow(2.0, (i - 256) / 48.0));
      std::memcpy(&head[10240 + 4 * size_t(i)], &hz, 4);
    }
    bool ok = std::fwrite(head.data(), 1, head.size(), f) == head.size();
    std::vector<std::uint16_t> buf;
    if (version == 6) {
      buf.resize(65160);
      for (int phase = 0; phase < 2 && ok; ++phase)
        for (int b = 0; b < 512 && ok; ++b) {
          for (int d = 0; d < 65160; ++d)
            buf[size_t(d)] = word(model, b, d, phase != 0);
          ok = std::fwrite(buf.data(), 2, buf.size(), f) == buf.size();
        }
    } else {
      buf.resize(1024 * 181);
      // 65160 is 360 blocks of 181 directions, so the last block is full. Direction 182, bin 3
      // lands in the second block at words 1030 and 1031.
      for (int d0 = 0; d0 < 65160 && ok; d0 += 181) {
        for (int d = d0; d < d0 + 181; ++d)
          for (int b = 0; b < 512; ++b) {
            buf[size_t(1024 * (d - d0) + 2 * b)] = word(model, b, d, false);
            buf[size_t(1024 * (d - d0) + 2 * b + 1)] = word(model, b, d, true);
          }
        ok = std::fwrite(buf.data(), 2, buf.size(), f) == buf.size();
      }
    }
    // fclose comes first in the condition so that the file is closed even after a failed write; it
    // also reports errors from the final flush.
    ok = std::fclose(f) == 0 && ok;
    return ok ? file : std::string();
  }

private:
  std::string path_;
  std::vector<std::string> files_;
};

} // namespace benchfiles
