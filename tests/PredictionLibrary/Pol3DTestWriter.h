#pragma once
// Writes directivity files (".pol3d") of every layout for the prediction library's tests.
// Header-only so that each test executable stays a single source plus this helper.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

struct Pol3DFixture {
  // 6: bin-major; 8, 9: interleaved with binary header; anything else: text-header layout.
  quint64 versionWord = 9;
  double delay = 0.002;
  double distance = 1.0;
  double gains[3] = {110.0, 120.0, 130.0};
  double peak = 140.0;
  QByteArray text; // first 1024 bytes of the text-header layout (padded with NUL)
  // Word of bin b (0..511) in direction d (0..65159); phase selects the phase word.
  std::function<quint16(int b, int d, bool phase)> word;
  qint64 sizeChange = 0; // bytes removed (negative) or appended (positive) at the end
};

inline float pol3DAxisFrequency(int i)
{
  return float(500.0 * std::pow(2.0, (i - 256) / 48.0));
}

// A word pattern that differs by bin, direction and kind.
inline quint16 pol3DPatternWord(int b, int d, bool phase)
{
  std::uint32_t x = std::uint32_t(b) * 2654435761U ^ std::uint32_t(d) * 40503U ^ (phase ? 0x9E37U : 0U);
  x ^= x >> 13;
  x *= 0x5bd1e995U;
  x ^= x >> 15;
  return quint16(x & 0xFFFF);
}

// The words of every bin and direction, after the header, in the file's layout.
template <typename Word>
bool writePol3DWords(QFile &out, quint64 versionWord, const Word &word)
{
  std::vector<quint16> buffer;
  if (versionWord == 6) {
    buffer.resize(65160);
    for (int phase = 0; phase < 2; ++phase) {
      for (int b = 0; b < 512; ++b) {
        quint16 *words = buffer.data();
        for (int d = 0; d < 65160; ++d)
          words[d] = word(b, d, phase != 0);
        if (out.write(reinterpret_cast<const char *>(buffer.data()), 2 * 65160) != 2 * 65160)
          return false;
      }
    }
  } else {
    const int perChunk = 181;
    buffer.resize(size_t(1024 * perChunk));
    for (int d0 = 0; d0 < 65160; d0 += perChunk) {
      for (int d = d0; d < d0 + perChunk; ++d) {
        quint16 *rec = buffer.data() + size_t(1024 * (d - d0));
        for (int b = 0; b < 512; ++b) {
          rec[2 * b] = word(b, d, false);
          rec[2 * b + 1] = word(b, d, true);
        }
      }
      const qint64 bytes = 2048LL * perChunk;
      if (out.write(reinterpret_cast<const char *>(buffer.data()), bytes) != bytes)
        return false;
    }
  }
  return true;
}

inline bool writePol3D(const QString &path, const Pol3DFixture &f)
{
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return false;
  std::vector<char> head(12288, '\0');
  auto putDouble = [&head](int offset, double v) { std::memcpy(head.data() + offset, &v, 8); };
  const bool binaryHeader = f.versionWord == 6 || f.versionWord == 8 || f.versionWord == 9;
  if (!binaryHeader)
    std::memcpy(head.data(), f.text.constData(), size_t(qMin(1024, f.text.size())));
  std::memcpy(head.data() + 1024, &f.versionWord, 8);
  if (f.versionWord == 6) {
    putDouble(1032, f.distance);
    putDouble(1040, 123.0); // not read in this layout
    putDouble(1048, 456.0);
  } else if (binaryHeader) {
    putDouble(1032, -1.0);
    putDouble(1040, f.delay);
    putDouble(1048, f.distance);
    putDouble(1072, f.gains[0]);
    putDouble(1080, f.gains[1]);
    putDouble(1088, f.gains[2]);
    putDouble(1096, f.peak);
  }
  for (int i = 0; i < 512; ++i) {
    const float hz = pol3DAxisFrequency(i);
    std::memcpy(head.data() + 10240 + 4 * i, &hz, 4);
  }
  if (out.write(head.data(), qint64(head.size())) != qint64(head.size()))
    return false;

  // The words go through the plain function itself where the fixture holds one: each file
  // has 66.7 million of them, and a call through std::function was most of a run under the
  // sanitizers, whose tests are compiled without optimisation.
  using PlainWord = quint16 (*)(int, int, bool);
  const PlainWord *plain = f.word.target<PlainWord>();
  bool written;
  if (plain && *plain == pol3DPatternWord)
    written = writePol3DWords(out, f.versionWord, [](int b, int d, bool phase) { return pol3DPatternWord(b, d, phase); });
  else if (plain)
    written = writePol3DWords(out, f.versionWord, *plain);
  else
    written = writePol3DWords(out, f.versionWord, f.word);
  if (!written)
    return false;
  if (f.sizeChange > 0)
    out.write(QByteArray(int(f.sizeChange), '\0'));
  out.close();
  if (f.sizeChange < 0)
    return QFile::resize(path, 133459968 + f.sizeChange);
  return out.error() == QFile::NoError;
}

