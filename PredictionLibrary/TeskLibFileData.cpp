/*
 * Keeps up to 20 open C streams in eml_openfiles and reads, seeks and closes them through
 * identifiers passed as doubles. cfopen puts a stream in the lowest free slot and returns slot +
 * 3; later calls turn that number back into the stream through fileSlotOf, until b_fclose empties
 * the slot. The fread functions convert the file's elements to double and go on from the stream's
 * position, which the seek functions set, so the order of calls decides what is read. fileSizeOf
 * and readBytesAt use the file descriptor instead and leave that position alone.
 */
#include "PredictionLibrary/TeskLibFileData.h"

#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibNonFinite.h"
#include "PredictionLibrary/TeskLibScalar.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::FILE *eml_openfiles[20] = {nullptr};

// Identifier as a signed 8-bit number, or -1 when the double is no such whole number.
int interpretId(double fileId)
{
  const double r = rt_roundd_snf(fileId);
  // Negated so that NaN, which fails both comparisons, is refused too.
  if (!(r >= -128.0 && r <= 127.0))
    return -1;
  // 3.5 is refused here because no whole number equals it. -1.0 passes and yields the same -1 as a
  // refusal, which names no stream either.
  if (r != fileId)
    return -1;
  return static_cast<int>(r);
}

// Stream of a table identifier (3..22); the standard streams are refused.
std::FILE *tableStream(double fileId)
{
  const int slot = fileSlotOf(fileId);
  return slot < 0 ? nullptr : eml_openfiles[slot];
}

// Asks the C library for the missing elements through a buffer of at most 1024 elements
// until `wanted` have arrived or a call delivers nothing. Returns the number read.
template <typename Elem, typename Sink>
std::int64_t readElements(std::FILE *f, std::int64_t wanted, Sink sink)
{
  Elem buffer[1024];
  std::int64_t total = 0;
  // For 1500 elements this asks for 1024 and then 476. After a short delivery the next round asks
  // for whatever is still missing.
  while (total < wanted) {
    const std::int64_t left = wanted - total;
    const std::size_t ask = left < 1024 ? static_cast<std::size_t>(left) : 1024U;
    const std::size_t got = std::fread(buffer, sizeof(Elem), ask, f);
    if (got == 0)
      break;
    for (std::size_t i = 0; i < got; ++i)
      sink(total + static_cast<std::int64_t>(i), static_cast<double>(buffer[i]));
    total += static_cast<std::int64_t>(got);
  }
  return total;
}

void setColumnLength(emxArray_real_T *a, int32_T n)
{
  // Must be taken before the sizes change: emxEnsureCapacity_real_T gets the old element count,
  // and readToEnd relies on the stored elements surviving the growth.
  const int32_T old = emxNumel(a->size, a->dimensionCount);
  a->size[0] = n;
  for (int32_T i = 1; i < a->dimensionCount; ++i)
    a->size[i] = 1;
  emxEnsureCapacity_real_T(a, old);
}

// Fixed-length read into an array record: sized first, then cut to what arrived.
template <typename Elem>
void readIntoArray(double fileId, int32_T wanted, emxArray_real_T *values)
{
  std::FILE *f = tableStream(fileId);
  if (!f) {
    setColumnLength(values, 0);
    return;
  }
  setColumnLength(values, wanted);
  // Fetched after the resize, since growing the array may replace its storage.
  double *out = values->data;
  const std::int64_t got =
      readElements<Elem>(f, wanted, [out](std::int64_t i, double v) { out[i] = v; });
  setColumnLength(values, static_cast<int32_T>(got));
}

// Read to the end of the file, appended chunk by chunk.
template <typename Elem>
void readToEnd(std::FILE *f, emxArray_real_T *values)
{
  setColumnLength(values, 0);
  Elem buffer[1024];
  for (;;) {
    const std::size_t got = std::fread(buffer, sizeof(Elem), 1024, f);
    if (got == 0)
      break;
    // Index of the first new element: after one full chunk the next starts at 1024. values->data
    // is looked up again after each growth because the storage may have moved.
    const int32_T n = values->size[0];
    setColumnLength(values, n + static_cast<int32_T>(got));
    for (std::size_t i = 0; i < got; ++i)
      values->data[n + static_cast<int32_T>(i)] = static_cast<double>(buffer[i]);
  }
}

template <typename Elem>
void readScalar(double fileId, double *value, double *count)
{
  std::FILE *f = tableStream(fileId);
  if (!f) {
    *count = 0.0;
    return;
  }
  Elem v{};
  // An element cut off by the end of the file counts as not read and gives value 0.0 and count
  // 0.0.
  const std::size_t got = std::fread(&v, sizeof(Elem), 1, f);
  *value = got == 1 ? static_cast<double>(v) : 0.0;
  *count = static_cast<double>(got);
}

template <typename Elem>
void readFixed512(std::FILE *f, double values[512], double *count)
{
  const std::int64_t got =
      readElements<Elem>(f, 512, [values](std::int64_t i, double v) { values[i] = v; });
  // The undelivered tail is zeroed; count is what tells zeros of the file from this filling.
  for (std::int64_t i = got; i < 512; ++i)
    values[i] = 0.0;
  *count = static_cast<double>(got);
}

} // namespace

void filedata_init()
{
  // Run this while no slot holds an open stream: the slots are emptied without closing anything.
  for (auto &slot : eml_openfiles)
    slot = nullptr;
}

int32_T fileSlotOf(double fileId)
{
  const int id = interpretId(fileId);
  if (id < 3 || id > 22)
    return -1;
  return id - 3;
}

std::FILE *fileManager(double fileId)
{
  // Unlike tableStream this also resolves 0, 1 and 2. An empty slot gives nullptr, just as an
  // unknown identifier does.
  const int id = interpretId(fileId);
  switch (id) {
  case 0:
    return stdin;
  case 1:
    return stdout;
  case 2:
    return stderr;
  default:
    break;
  }
  if (id < 3 || id > 22)
    return nullptr;
  return eml_openfiles[id - 3];
}

// The name is the row's characters up to the first NUL; any length is accepted so that a
// deep installation folder is never cut short into another file's name.
signed char cfopen(const char_T cfilename_data[], const int32_T cfilename_size[2],
                   const char *cpermission)
{
  // The slot is sought before the file is opened, so a full table returns -1 with no stream left
  // open. Since the lowest free slot is taken, an identifier comes back into use after b_fclose,
  // and an old copy of it may then name another file.
  int slot = -1;
  for (int i = 0; i < 20; ++i) {
    if (!eml_openfiles[i]) {
      slot = i;
      break;
    }
  }
  if (slot < 0)
    return -1;
  const int32_T n = cfilename_size[1] > 0 ? cfilename_size[1] : 0;
  std::string name(cfilename_data, cfilename_data + n);
  // cutAfterExtension in TeskLibPol3D.cpp overwrites what follows the extension with NULs, and the
  // name ends at the first of them.
  const std::size_t nul = name.find('\0');
  if (nul != std::string::npos)
    name.resize(nul);
  if (name.empty())
    return -1;
  std::FILE *f = std::fopen(name.c_str(), cpermission);
  if (!f)
    return -1;
  eml_openfiles[slot] = f;
  return static_cast<signed char>(slot + 3);
}

void b_fclose(double fileId)
{
  // The standard streams have no slot, so they cannot be closed through here.
  const int slot = fileSlotOf(fileId);
  if (slot < 0 || !eml_openfiles[slot])
    return;
  if (std::fclose(eml_openfiles[slot]) == 0)
    eml_openfiles[slot] = nullptr;
}

double cfseek(double fileId, double offset, double origin)
{
  std::FILE *f = tableStream(fileId);
  if (!f)
    return -1.0;
  if (rtIsNaN(offset) || rtIsInf(offset) || offset != std::floor(offset))
    return -1.0;
  // An origin of 0 counts from the current position, 1 from the end, and any other value, such as
  // the -1 that openAndReadHeader passes, from the start.
  int whence = SEEK_SET;
  if (origin == 0.0)
    whence = SEEK_CUR;
  else if (origin == 1.0)
    whence = SEEK_END;
  // Keeps the cast below within a 64-bit off_t, which ends near 9.22e18.
  if (offset > 9.2e18 || offset < -9.2e18)
    return -1.0;
  return fseeko(f, static_cast<off_t>(offset), whence) == 0 ? 0.0 : -1.0;
}

void b_fseek(double fileId)
{
  if (std::FILE *f = tableStream(fileId))
    fseeko(f, 1024, SEEK_SET);
}

void c_fseek(double fileId, uint32_T count)
{
  if (std::FILE *f = tableStream(fileId))
    fseeko(f, static_cast<off_t>(count), SEEK_CUR);
}

void b_fread(double fileId, double *value, double *count)
{
  readScalar<std::uint64_t>(fileId, value, count);
}

void c_fread(double fileId, double *value, double *count)
{
  readScalar<double>(fileId, value, count);
}

void d_fread(double fileId, double values[512], double *count)
{
  std::FILE *f = tableStream(fileId);
  if (!f) {
    *count = 0.0;
    return;
  }
  bool skipping = true;
  int32_T got = 0;
  // Each word read moves on 2 bytes and the skip adds 130318, a step of 130320 bytes, which is
  // BIN_BLOCK_BYTES in TeskLibPol3D.cpp. The values are thus the words at one place in successive
  // blocks.
  for (; got < 512; ++got) {
    std::uint16_t word;
    if (std::fread(&word, sizeof word, 1, f) != 1)
      break;
    values[got] = static_cast<double>(word);
    if (skipping && fseeko(f, 130318, SEEK_CUR) != 0)
      skipping = false;
  }
  for (int32_T i = got; i < 512; ++i)
    values[i] = 0.0;
  *count = static_cast<double>(got);
}

void e_fread(double fileId, emxArray_real_T *values) { readIntoArray<std::uint16_t>(fileId, 1024, values); }
void f_fread(double fileId, emxArray_real_T *values) { readIntoArray<std::uint8_t>(fileId, 10240, values); }

void g_fread(double fileId, double values[512], double *count)
{
  std::FILE *f = tableStream(fileId);
  if (!f) {
    *count = 0.0;
    return;
  }
  readFixed512<float>(f, values, count);
}

void h_fread(double fileId, emxArray_real_T *values)
{
  std::FILE *f = tableStream(fileId);
  if (!f) {
    setColumnLength(values, 0);
    return;
  }
  readToEnd<double>(f, values);
}

void i_fread(double fileId, double count, emxArray_real_T *values)
{
  std::FILE *f = tableStream(fileId);
  if (!f) {
    setColumnLength(values, 0);
    return;
  }
  if (rtIsInf(count) && count > 0.0) {
    readToEnd<std::uint16_t>(f, values);
    return;
  }
  // A fractional count is cut, 2.7 to 2. NaN, negative counts and minus infinity end as 0 through
  // the negated test, and the upper bound keeps the cast to int32_T defined.
  double n = std::floor(count);
  if (!(n > 0.0))
    n = 0.0;
  if (n > 2147483647.0)
    n = 2147483647.0;
  readIntoArray<std::uint16_t>(fileId, static_cast<int32_T>(n), values);
}

// The array is sized for all 66723840 doubles, about 534 MB, before the first read and cut to the
// delivered length afterwards.
void j_fread(double fileId, emxArray_real_T *values) { readIntoArray<std::uint16_t>(fileId, 66723840, values); }

std::int64_t fileSizeOf(double fileId)
{
  std::FILE *f = tableStream(fileId);
  if (!f)
    return -1;
  struct stat st;
  if (fstat(fileno(f), &st) != 0)
    return -1;
  return static_cast<std::int64_t>(st.st_size);
}

bool readBytesAt(double fileId, std::int64_t offset, void *buffer, std::size_t length)
{
  std::FILE *f = tableStream(fileId);
  if (!f || offset < 0)
    return false;
  // pread takes its own offset and shares no file position, which lets readBandInterleaved call
  // this from several threads at once on one identifier.
  const int fd = fileno(f);
  auto *out = static_cast<unsigned char *>(buffer);
  std::size_t done = 0;
  // pread may deliver less than asked, so the loop continues behind the bytes it has. A result of
  // 0 is the end of the file; the buffer may then be partly filled although false is returned. A
  // length of 0 succeeds without reading.
  while (done < length) {
    const ssize_t got = pread(fd, out + done, length - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}
