#include "PredictionLibrary/TeskLibPol3D.h"

#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibFileData.h"
#include "PredictionLibrary/TeskLibHugeArray.h"
#include "PredictionLibrary/TeskLibScalar.h"
#include "PredictionLibrary/TeskLibText.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr std::int64_t BIN_BLOCK_BYTES = 130320; // one bin of one block, version 6
constexpr std::int64_t V6_PHASE_OFFSET = 66723840;

// Decoding tables over all 65536 words: linear magnitude and the phase's cosine and sine.
struct DecodeTables {
  double magnitude[65536];
  double cosPhase[65536];
  double sinPhase[65536];
  DecodeTables()
  {
    for (int u = 0; u < 65536; ++u) {
      const double dB = static_cast<double>(u) * 180.0 / 65536.0;
      magnitude[u] = rt_powd_snf(10.0, dB / 20.0);
      const double degrees = static_cast<double>(u) * 360.0 / 65536.0 - 180.0;
      const double radians = degrees * 3.1415926535897931 / 180.0;
      cosPhase[u] = std::cos(radians);
      sinPhase[u] = std::sin(radians);
    }
  }
};

const DecodeTables &tables()
{
  static const DecodeTables t;
  return t;
}

inline std::uint16_t wordAt(const unsigned char *p)
{
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline creal_T decode(const DecodeTables &t, std::uint16_t mag, std::uint16_t ph)
{
  const double m = t.magnitude[mag];
  return creal_T{m * t.cosPhase[ph], m * t.sinPhase[ph]};
}

// Closes the table file when the reader leaves, on every path.
struct OpenFile {
  double id = -1.0;
  ~OpenFile()
  {
    if (id >= 0.0)
      b_fclose(id);
  }
};

void cutAfterExtension(char_T path_data[], const int32_T path_size[2])
{
  const int32_T n = path_size[1];
  static const char ext[] = ".pol3d";
  for (int32_T i = 0; i + 6 <= n; ++i) {
    if (std::memcmp(path_data + i, ext, 6) == 0) {
      for (int32_T k = i + 6; k < n; ++k)
        path_data[k] = '\0';
      return;
    }
  }
}

// Opens, checks the size and reads the version and the header values.
int openAndReadHeader(char_T path_data[], const int32_T path_size[2], OpenFile &file,
                      Pol3DHeader &h, std::vector<char_T> *headerText)
{
  cutAfterExtension(path_data, path_size);
  const signed char id = cfopen(path_data, path_size, "rb");
  if (id < 0)
    return POL3D_OPEN_FAILED;
  file.id = id;
  // Bytes past the layout are never read, so a longer file is as good as an exact one.
  if (fileSizeOf(file.id) < POL3D_FILE_SIZE)
    return POL3D_WRONG_SIZE;

  double version = 0.0;
  double count = 0.0;
  cfseek(file.id, 1024.0, -1.0);
  b_fread(file.id, &version, &count);
  if (count != 1.0)
    return POL3D_READ_FAILED;
  if (version == 9.0 || version == 8.0) {
    h.version = static_cast<int>(version);
    double v[9];
    cfseek(file.id, 1032.0, -1.0);
    const int n = h.version == 9 ? 9 : 8;
    for (int i = 0; i < n; ++i) {
      c_fread(file.id, &v[i], &count);
      if (count != 1.0)
        return POL3D_READ_FAILED;
    }
    h.delay = v[1];
    h.distance = v[2];
    h.gainLimits[0] = v[5];
    h.gainLimits[1] = v[6];
    h.gainLimits[2] = v[7];
    h.peakLimit = h.version == 9 ? v[8] : 85.0;
  } else if (version == 6.0) {
    h.version = 6;
    cfseek(file.id, 1024.0, -1.0);
    c_fread(file.id, &h.delay, &count); // the version word's bits as a double
    if (count != 1.0)
      return POL3D_READ_FAILED;
    c_fread(file.id, &h.distance, &count);
    if (count != 1.0)
      return POL3D_READ_FAILED;
    h.gainLimits[0] = 55.0;
    h.gainLimits[1] = 65.0;
    h.gainLimits[2] = 75.0;
    h.peakLimit = 85.0;
  } else {
    h.version = 0;
    char_T text[1024];
    if (!readBytesAt(file.id, 0, text, sizeof text))
      return POL3D_READ_FAILED;
    h.delay = 4.0 / 343.0;
    h.distance = 4.0;
    emxArray_real_T *pos = nullptr;
    emxInit_real_T(&pos, 2);
    // Fields end at the header's end whatever their nominal length.
    auto field = [&text](int32_T start, int32_T length) {
      const int32_T end = start + length < 1024 ? start + length : 1024;
      const int32_T size[2] = {1, end - start};
      return str2double(text + start, size).re;
    };
    string_strfind(text, pos);
    if (pos->size[1] > 0)
      h.delay = field(static_cast<int32_T>(pos->data[0]) - 1 + 6, 17);
    b_string_strfind(text, pos);
    if (pos->size[1] > 0)
      h.distance = field(static_cast<int32_T>(pos->data[0]) - 1 + 11, 5);
    emxFree_real_T(&pos);
    h.gainLimits[0] = 35.0;
    h.gainLimits[1] = 40.0;
    h.gainLimits[2] = 45.0;
    h.peakLimit = 85.0;
    if (headerText)
      headerText->assign(text, text + 1024);
  }
  return POL3D_OK;
}

// First bin (1-based) whose axis frequency matches f1 in single precision, or 0.
int findBandStart(double fileId, double f1)
{
  float axis[512];
  if (!readBytesAt(fileId, 10240, axis, sizeof axis))
    return -1;
  const float target = static_cast<float>(f1);
  for (int v = 0; v < 512; ++v) {
    const float diff = axis[v] - target;
    if (std::fabs(diff) < 1.0E-4F)
      return v + 1;
  }
  return 0;
}

// Balloon record, column-major (direction fastest), as the library's callers expect it.
struct ColumnMajorStore {
  creal_T *out;
  int32_T nF;
  void block(const DecodeTables &t, const unsigned char *band, int32_T d0, int32_T count) const
  {
    // Column by column, so that the writes into the balloon run contiguously.
    for (int32_T k = 0; k < nF; ++k) {
      creal_T *column = out + static_cast<std::int64_t>(POL3D_DIRECTIONS) * k + d0;
      const unsigned char *p = band + static_cast<std::size_t>(4 * k);
      for (int32_T r = 0; r < count; ++r, p += 2048)
        column[r] = decode(t, wordAt(p), wordAt(p + 2));
    }
  }
  void binMajorBlock(const DecodeTables &t, const unsigned char *mag, const unsigned char *ph,
                     int32_T d0, int32_T count) const
  {
    for (int32_T k = 0; k < nF; ++k) {
      creal_T *column = out + static_cast<std::int64_t>(POL3D_DIRECTIONS) * k + d0;
      const std::size_t at = static_cast<std::size_t>(k) * BIN_BLOCK_BYTES + 2 * static_cast<std::size_t>(d0);
      for (int32_T r = 0; r < count; ++r)
        column[r] = decode(t, wordAt(&mag[at + 2 * r]), wordAt(&ph[at + 2 * r]));
    }
  }
};

// Direction-major split storage for the SPL map: element (d, k) at d * nF + k.
struct DirectionMajorStore {
  double *re;
  double *im;
  int32_T nF;
  void block(const DecodeTables &t, const unsigned char *band, int32_T d0, int32_T count) const
  {
    for (int32_T r = 0; r < count; ++r) {
      const unsigned char *p = band + static_cast<std::size_t>(2048 * r);
      const std::size_t at = static_cast<std::size_t>(d0 + r) * static_cast<std::size_t>(nF);
      for (int32_T k = 0; k < nF; ++k, p += 4) {
        const creal_T v = decode(t, wordAt(p), wordAt(p + 2));
        re[at + k] = v.re;
        im[at + k] = v.im;
      }
    }
  }
  void binMajorBlock(const DecodeTables &t, const unsigned char *mag, const unsigned char *ph,
                     int32_T d0, int32_T count) const
  {
    for (int32_T r = 0; r < count; ++r) {
      const std::size_t at = static_cast<std::size_t>(d0 + r) * static_cast<std::size_t>(nF);
      const std::size_t word = 2 * static_cast<std::size_t>(d0 + r);
      for (int32_T k = 0; k < nF; ++k) {
        const std::size_t in = static_cast<std::size_t>(k) * BIN_BLOCK_BYTES + word;
        const creal_T v = decode(t, wordAt(&mag[in]), wordAt(&ph[in]));
        re[at + k] = v.re;
        im[at + k] = v.im;
      }
    }
  }
};

// The band as the file's own words, direction-major: row d holds the nF magnitude words of
// the band, then its nF phase words (2 * nF words per row).
struct WordStore {
  std::uint16_t *words;
  int32_T nF;
  void block(const DecodeTables &, const unsigned char *band, int32_T d0, int32_T count) const
  {
    for (int32_T r = 0; r < count; ++r) {
      const unsigned char *p = band + static_cast<std::size_t>(2048 * r);
      std::uint16_t *row = words + static_cast<std::size_t>(d0 + r) * static_cast<std::size_t>(2 * nF);
      for (int32_T k = 0; k < nF; ++k, p += 4) {
        row[k] = wordAt(p);
        row[nF + k] = wordAt(p + 2);
      }
    }
  }
  void binMajorBlock(const DecodeTables &, const unsigned char *mag, const unsigned char *ph,
                     int32_T d0, int32_T count) const
  {
    for (int32_T r = 0; r < count; ++r) {
      std::uint16_t *row = words + static_cast<std::size_t>(d0 + r) * static_cast<std::size_t>(2 * nF);
      const std::size_t at = 2 * static_cast<std::size_t>(d0 + r);
      for (int32_T k = 0; k < nF; ++k) {
        row[k] = wordAt(mag + k * BIN_BLOCK_BYTES + at);
        row[nF + k] = wordAt(ph + k * BIN_BLOCK_BYTES + at);
      }
    }
  }
};


// The band's words sit in every 2048-byte record, so reading only them would take one read
// per direction (65160 system calls, about 80 times slower than reading the whole area).
// The records stream through a 128 KB buffer per thread instead and only the band is kept:
// memory stays at the band's size plus one buffer per thread, never the whole data area.
template <typename Store>
int readBandInterleaved(double fileId, int v, int32_T nF, Store store)
{
  const DecodeTables &t = tables();
  constexpr int32_T RECORDS_PER_BLOCK = 64;
  const int32_T blocks = (POL3D_DIRECTIONS + RECORDS_PER_BLOCK - 1) / RECORDS_PER_BLOCK;
  const std::size_t bandOffset = static_cast<std::size_t>(4 * (v - 1));
  int failed = 0;
  // Positional reads of disjoint blocks into disjoint parts of the balloon: the blocks can
  // be read and decoded on every core, handed to whichever is free, without changing a
  // single value.
#pragma omp parallel reduction(| : failed)
  {
    std::vector<unsigned char> buf(static_cast<std::size_t>(2048 * RECORDS_PER_BLOCK));
#pragma omp for schedule(dynamic, 8)
    for (int32_T blk = 0; blk < blocks; ++blk) {
      if (failed)
        continue;
      const int32_T d0 = blk * RECORDS_PER_BLOCK;
      const int32_T count = d0 + RECORDS_PER_BLOCK <= POL3D_DIRECTIONS ? RECORDS_PER_BLOCK
                                                                       : POL3D_DIRECTIONS - d0;
      const std::int64_t offset = POL3D_DATA_OFFSET + 2048LL * d0;
      if (!readBytesAt(fileId, offset, buf.data(), static_cast<std::size_t>(2048 * count))) {
        failed = 1;
        continue;
      }
      store.block(t, buf.data() + bandOffset, d0, count);
    }
  }
  return failed ? POL3D_READ_FAILED : POL3D_OK;
}

// The band's bins are one contiguous run in the magnitude block and one in the phase block:
// two reads bring the whole band in, and the records are then written block by block of
// directions, so that every store (column- or direction-major) writes and reads in address
// order instead of striding across the whole balloon once per bin. The runs are read into huge
// pages, left as the reads fill them: in small pages (zeroed first), the pages' faults and the
// misses in the address translation of a block's reads (nF runs 130 kB apart) took as long as
// the rest of the reading. (Reading a block's part of each run instead, into a small buffer,
// takes a hundred times more reads, which cost more than the pages.)
template <typename Store>
int readBandBinMajor(double fileId, int v, int32_T nF, Store store)
{
  const DecodeTables &t = tables();
  const std::size_t run = static_cast<std::size_t>(nF) * BIN_BLOCK_BYTES;
  HugeArray<unsigned char> mag(run);
  HugeArray<unsigned char> ph(run);
  const std::int64_t first = POL3D_DATA_OFFSET + (v - 1) * BIN_BLOCK_BYTES;
  if (!readBytesAt(fileId, first, mag.data(), run)
      || !readBytesAt(fileId, first + V6_PHASE_OFFSET, ph.data(), run))
    return POL3D_READ_FAILED;
  constexpr int32_T DIRECTIONS_PER_BLOCK = 1024;
  const int32_T blocks = (POL3D_DIRECTIONS + DIRECTIONS_PER_BLOCK - 1) / DIRECTIONS_PER_BLOCK;
#pragma omp parallel for schedule(dynamic, 4)
  for (int32_T blk = 0; blk < blocks; ++blk) {
    const int32_T d0 = blk * DIRECTIONS_PER_BLOCK;
    const int32_T count = d0 + DIRECTIONS_PER_BLOCK <= POL3D_DIRECTIONS ? DIRECTIONS_PER_BLOCK
                                                                         : POL3D_DIRECTIONS - d0;
    store.binMajorBlock(t, mag.data(), ph.data(), d0, count);
  }
  return POL3D_OK;
}

// Opens the file, checks it and finds the band; the band's first bin (1-based) in v.
int openBand(char_T path_data[], const int32_T path_size[2], const double freqs[], int32_T nF,
             OpenFile &file, Pol3DHeader &h, int &v)
{
  const int status = openAndReadHeader(path_data, path_size, file, h, nullptr);
  if (status != POL3D_OK)
    return status;
  if (nF < 1)
    return POL3D_BAND_OUT_OF_AXIS;
  v = findBandStart(file.id, freqs[0]);
  if (v < 0)
    return POL3D_READ_FAILED;
  if (v == 0)
    return POL3D_FREQUENCY_NOT_ON_AXIS;
  // Bins left from v to the axis end, compared without forming v + nF (nF may be huge).
  if (nF > POL3D_BINS - v + 1)
    return POL3D_BAND_OUT_OF_AXIS;
  return POL3D_OK;
}

template <typename Store>
int readBandInto(double fileId, const Pol3DHeader &h, int v, int32_T nF, const Store &store)
{
  if (h.version == 6)
    return readBandBinMajor(fileId, v, nF, store);
  return readBandInterleaved(fileId, v, nF, store);
}

// The header is handed out only once the whole band has been read.
template <typename Store>
int openAndReadBandInto(char_T path_data[], const int32_T path_size[2], const double freqs[],
                        int32_T nF, Pol3DHeader *header, const Store &store)
{
  OpenFile file;
  int v = 0;
  Pol3DHeader h;
  int status = openBand(path_data, path_size, freqs, nF, file, h, v);
  if (status == POL3D_OK)
    status = readBandInto(file.id, h, v, nF, store);
  if (status == POL3D_OK)
    *header = h;
  return status;
}

int readBand(char_T path_data[], const int32_T path_size[2], const double freqs[], int32_T nF,
             Pol3DHeader &h, emxArray_creal_T *balloon)
{
  OpenFile file;
  int v = 0;
  const int status = openBand(path_data, path_size, freqs, nF, file, h, v);
  if (status != POL3D_OK || !balloon)
    return status;
  const int32_T old = emxNumel(balloon->size, balloon->dimensionCount);
  if (balloon->dimensionCount > 1) {
    balloon->size[0] = POL3D_DIRECTIONS;
    balloon->size[1] = nF;
    for (int32_T i = 2; i < balloon->dimensionCount; ++i)
      balloon->size[i] = 1;
  } else {
    balloon->size[0] = POL3D_DIRECTIONS * nF;
  }
  emxEnsureCapacity_creal_T(balloon, old);
  return readBandInto(file.id, h, v, nF, ColumnMajorStore{balloon->data, nF});
}

int readDirection(char_T path_data[], const int32_T path_size[2], double azimuth, double polar,
                  Pol3DHeader &h, creal_T values[512])
{
  for (int b = 0; b < 512; ++b)
    values[b] = creal_T{0.0, 0.0};
  OpenFile file;
  const int status = openAndReadHeader(path_data, path_size, file, h, nullptr);
  if (status != POL3D_OK)
    return status;
  const double a = rt_roundd_snf(azimuth);
  const double p = rt_roundd_snf(polar);
  if (!(a >= 0.0 && a <= 359.0 && p >= 0.0 && p <= 180.0))
    return POL3D_DIRECTION_OUT_OF_GRID;
  const std::int64_t d = 181 * static_cast<std::int64_t>(a) + static_cast<std::int64_t>(p);
  const DecodeTables &t = tables();
  if (h.version == 6) {
    // One word in every 65160: the strided runs of the magnitude and the phase block.
    for (int b = 0; b < 512; ++b) {
      unsigned char m[2];
      unsigned char ph[2];
      const std::int64_t rel = 2 * (static_cast<std::int64_t>(POL3D_DIRECTIONS) * b + d);
      if (!readBytesAt(file.id, POL3D_DATA_OFFSET + rel, m, 2)
          || !readBytesAt(file.id, POL3D_DATA_OFFSET + V6_PHASE_OFFSET + rel, ph, 2))
        return POL3D_READ_FAILED;
      values[b] = decode(t, wordAt(m), wordAt(ph));
    }
  } else {
    unsigned char record[2048];
    if (!readBytesAt(file.id, POL3D_DATA_OFFSET + 2048 * d, record, sizeof record))
      return POL3D_READ_FAILED;
    for (int b = 0; b < 512; ++b)
      values[b] = decode(t, wordAt(record + 4 * b), wordAt(record + 4 * b + 2));
  }
  return POL3D_OK;
}

} // namespace

const char *pol3DStatusText(int status)
{
  switch (status) {
  case POL3D_OK:
    return "The directivity file was read.";
  case POL3D_OPEN_FAILED:
    return "The directivity file cannot be opened.";
  case POL3D_WRONG_SIZE:
    return "The directivity file has the wrong size (truncated or not a directivity file).";
  case POL3D_READ_FAILED:
    return "The directivity file cannot be read.";
  case POL3D_FREQUENCY_NOT_ON_AXIS:
    return "The first band frequency is not on the directivity file's frequency axis.";
  case POL3D_BAND_OUT_OF_AXIS:
    return "The frequency band runs past the directivity file's frequency axis.";
  case POL3D_DIRECTION_OUT_OF_GRID:
    return "The direction lies outside the directivity file's grid.";
  default:
    return "Unknown directivity file error.";
  }
}

creal_T pol3DDecode(std::uint16_t magnitudeWord, std::uint16_t phaseWord)
{
  return decode(tables(), magnitudeWord, phaseWord);
}

int b_readPol3DFile(char_T path_data[], const int32_T path_size[2], const double freqs[],
                    int32_T nF, double *delay, double *distance, double gainLimits[3],
                    emxArray_creal_T *balloon)
{
  Pol3DHeader h;
  const int status = readBand(path_data, path_size, freqs, nF, h, balloon);
  if (status != POL3D_OK)
    return status;
  *delay = h.delay;
  *distance = h.distance;
  for (int i = 0; i < 3; ++i)
    gainLimits[i] = h.gainLimits[i];
  return status;
}

int readPol3DBandSplit(char_T path_data[], const int32_T path_size[2], const double freqs[],
                       int32_T nF, Pol3DHeader *header, double *re, double *im)
{
  return openAndReadBandInto(path_data, path_size, freqs, nF, header,
                             DirectionMajorStore{re, im, nF});
}

int readPol3DBandWords(char_T path_data[], const int32_T path_size[2], const double freqs[],
                       int32_T nF, Pol3DHeader *header, std::uint16_t *words)
{
  return openAndReadBandInto(path_data, path_size, freqs, nF, header, WordStore{words, nF});
}

int readPol3DFile(char_T path_data[], const int32_T path_size[2], const double freqs[],
                  int32_T nF, double *delay, double *distance, double *gainLimit0)
{
  Pol3DHeader h;
  const int status = readBand(path_data, path_size, freqs, nF, h, nullptr);
  if (status != POL3D_OK)
    return status;
  *delay = h.delay;
  *distance = h.distance;
  *gainLimit0 = h.gainLimits[0];
  return status;
}

int b_readPol3DFileForPelm(char_T path_data[], const int32_T path_size[2], double azimuth,
                           double polar, double *delay, double *distance,
                           double gainLimits[3], double *peakLimit, creal_T values[512])
{
  Pol3DHeader h;
  const int status = readDirection(path_data, path_size, azimuth, polar, h, values);
  *delay = h.delay;
  *distance = h.distance;
  for (int i = 0; i < 3; ++i)
    gainLimits[i] = h.gainLimits[i];
  *peakLimit = h.peakLimit;
  return status;
}
