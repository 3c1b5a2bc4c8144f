#pragma once
// Small directivity fixtures for the prediction-control tests: full-size files
// of the bin-major layout (version 6) in which only the bins, or only the
// directions, that a test reads hold words; the rest is a hole in the file,
// so a fixture takes a few megabytes of disk however large the layout.

#include <QFile>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace sparsepol {

constexpr qint64 kFileSize = 133459968;
constexpr qint64 kDataOffset = 12288;
constexpr qint64 kBinBlock = 130320;       // one bin of all 65160 directions
constexpr qint64 kPhaseBlock = 66723840;   // magnitudes first, then phases
constexpr int kDirections = 65160;

using WordFunction = std::function<quint16(int bin, int direction, bool phase)>;

// A word pattern that differs by bin and direction: magnitudes of 55 to 95 dB.
inline quint16 patternWord(int bin, int direction, bool phase)
{
  std::uint32_t x = std::uint32_t(bin) * 2654435761U ^ std::uint32_t(direction) * 40503U ^ (phase ? 0x9E37U : 0U);
  x ^= x >> 13;
  x *= 0x5bd1e995U;
  x ^= x >> 15;
  return phase ? quint16(x) : quint16(20025 + x % 14564);
}

// The header delay of the bin-major layout: the version word's bits read as a double.
inline double binMajorDelay()
{
  const quint64 version = 6;
  double d;
  std::memcpy(&d, &version, 8);
  return d;
}

// Writes the header (reference distance in metres) and, for each bin listed,
// the words of every direction (directions empty) or of the directions listed.
// sizeChange bytes are appended (positive) or cut from the end (negative).
inline bool write(const QString &path, double distance, const std::vector<int> &bins,
                  const std::vector<int> &directions, const WordFunction &word, qint64 sizeChange = 0)
{
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || !out.resize(kFileSize + sizeChange))
    return false;
  std::vector<char> head(std::size_t(kDataOffset), '\0');
  const quint64 version = 6;
  std::memcpy(head.data() + 1024, &version, 8);
  std::memcpy(head.data() + 1032, &distance, 8);
  for (int i = 0; i < 512; ++i) {
    const float hz = float(500.0 * std::pow(2.0, (i - 256) / 48.0));
    std::memcpy(head.data() + 10240 + 4 * i, &hz, 4);
  }
  if (out.write(head.data(), qint64(head.size())) != qint64(head.size()))
    return false;
  std::vector<quint16> block(static_cast<std::size_t>(kDirections));
  for (int b : bins) {
    for (int phase = 0; phase < 2; ++phase) {
      const qint64 start = kDataOffset + (phase ? kPhaseBlock : 0) + b * kBinBlock;
      if (directions.empty()) {
        for (int d = 0; d < kDirections; ++d)
          block[std::size_t(d)] = word(b, d, phase != 0);
        if (start + kBinBlock > out.size())
          continue; // a shortened file: the words past its end are gone
        if (!out.seek(start) || out.write(reinterpret_cast<const char *>(block.data()), kBinBlock) != kBinBlock)
          return false;
      } else {
        for (int d : directions) {
          const quint16 w = word(b, d, phase != 0);
          if (start + 2 * d + 2 > out.size())
            continue;
          if (!out.seek(start + 2 * d) || out.write(reinterpret_cast<const char *>(&w), 2) != 2)
            return false;
        }
      }
    }
  }
  return out.error() == QFile::NoError;
}

inline std::vector<int> binRange(int first, int count)
{
  std::vector<int> bins;
  for (int b = first; b < first + count; ++b)
    bins.push_back(b);
  return bins;
}

} // namespace sparsepol
