// File helpers of MiscUtility.h: existence, rename, copy and delete, a program's display name
// and the share of system memory in use.
#include "Network/Brawn/util/Directory.h"
#include "Network/Brawn/util/FilePathInfo.h"
#include "Network/Brawn/util/MiscUtility.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Brawn {

namespace {

constexpr size_t kCopyBlockSize = 4096;

// True when the resolved newPath lies inside the resolved folder oldPath.
bool LiesInside(const char* newPath, const char* oldPath)
{
  char* oldReal = realpath(oldPath, nullptr);
  char* newReal = realpath(newPath, nullptr);
  bool inside = false;
  if (oldReal != nullptr && newReal != nullptr) {
    const size_t oldLen = std::strlen(oldReal);
    inside = std::strncmp(newReal, oldReal, oldLen) == 0 && (newReal[oldLen] == '/' || oldLen == 1);
  }
  std::free(oldReal);
  std::free(newReal);
  return inside;
}

Status CopyFolder(const char* oldPath, const char* newPath)
{
  Directory source(oldPath);
  if (!source.IsValid() || Directory::MakeDirectory(newPath, true, true).IsError()) {
    return STATUS_FAILED;
  }
  // A copy made inside its own source would list itself and copy itself without end.
  if (LiesInside(newPath, oldPath)) {
    (void)Directory::DeleteDirectory(newPath, false);
    return STATUS_FAILED;
  }
  for (const char* name; (name = source.GetCurrentFileName()) != nullptr; source++) {
    if (Directory::IsDotOrDotDot(name)) {
      continue;
    }
    const String from = String(source.GetPath()) + name;
    const String to = String(newPath).AppendWord(name, "/");
    if (CopyFile(from.Cstr(), to.Cstr(), true).IsError()) {
      return STATUS_FAILED;
    }
  }
  return STATUS_OK;
}

// A new, empty file beside the target to write the copy into; -1 when none can be made.
int CreateFileBeside(const char* newPath, String& retTempPath)
{
  static uint32_t counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    retTempPath = String(newPath) + ".partial-";
    retTempPath << static_cast<int>(getpid());
    retTempPath += "-";
    retTempPath << static_cast<int>(__atomic_fetch_add(&counter, 1, __ATOMIC_RELAXED));
    const int fd = open(retTempPath.Cstr(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      return fd;
    }
  }
  return -1;
}

Status CopyRegularFile(const char* oldPath, const char* newPath)
{
  FILE* in = std::fopen(oldPath, "rb");
  if (in == nullptr) {
    return STATUS_FAILED;
  }
  // Another spelling of the same file: writing it would empty the only copy.
  struct stat inInfo;
  struct stat outInfo;
  const bool haveTarget = stat(newPath, &outInfo) == 0;
  if (haveTarget && fstat(fileno(in), &inInfo) == 0 && inInfo.st_dev == outInfo.st_dev &&
      inInfo.st_ino == outInfo.st_ino) {
    std::fclose(in);
    return STATUS_OK;
  }

  String tempPath;
  const int fd = CreateFileBeside(newPath, tempPath);
  FILE* out = (fd >= 0) ? fdopen(fd, "wb") : nullptr;
  if (out == nullptr) {
    if (fd >= 0) {
      close(fd);
      unlink(tempPath.Cstr());
    }
    std::fclose(in);
    return STATUS_FAILED;
  }
  if (haveTarget && S_ISREG(outInfo.st_mode)) {
    (void)fchmod(fd, outInfo.st_mode & 07777);
  }

  bool ok = true;
  char block[kCopyBlockSize];
  while (ok) {
    const size_t numRead = std::fread(block, 1, sizeof(block), in);
    if (numRead < sizeof(block) && !std::feof(in)) {
      ok = false;
    } else if (std::fwrite(block, 1, numRead, out) != numRead) {
      ok = false;
    } else if (numRead < sizeof(block)) {
      break;
    }
  }
  std::fclose(in);
  // Data still buffered may fail to reach the disk only now.
  ok = (std::fclose(out) == 0) && ok;
  if (!ok || std::rename(tempPath.Cstr(), newPath) != 0) {
    unlink(tempPath.Cstr());
    return STATUS_FAILED;
  }
  return STATUS_OK;
}

} // namespace

bool FileExists(const char* filePath)
{
  FILE* f = (filePath != nullptr) ? std::fopen(filePath, "rb") : nullptr;
  if (f == nullptr) {
    return false;
  }
  std::fclose(f);
  return true;
}

Status RenameFile(const char* oldPath, const char* newPath)
{
  return (oldPath != nullptr && newPath != nullptr && std::rename(oldPath, newPath) == 0) ? STATUS_OK
                                                                                          : STATUS_FAILED;
}

Status DeleteFile(const char* filePath)
{
  return (filePath != nullptr && unlink(filePath) == 0) ? STATUS_OK : STATUS_FAILED;
}

Status CopyFile(const char* oldPath, const char* newPath, bool allowFolders)
{
  if (oldPath == nullptr || newPath == nullptr) {
    return STATUS_FAILED;
  }
  if (std::strcmp(oldPath, newPath) == 0) {
    return STATUS_OK;
  }
  if (allowFolders && FilePathInfo(oldPath).IsDirectory()) {
    return CopyFolder(oldPath, newPath);
  }
  return CopyRegularFile(oldPath, newPath);
}

String GetHumanReadableProgramNameFromArgv0(const char* argv0)
{
  const char* path = (argv0 != nullptr) ? argv0 : "";
  const char* bundle = std::strstr(path, ".app/");
  const String name = (bundle != nullptr) ? String(path, static_cast<uint32_t>(bundle - path)) : String(path);
  const int32_t lastSlash = name.LastIndexOf("/");
  return (lastSlash >= 0) ? String(name, static_cast<uint32_t>(lastSlash) + 1) : name;
}

float GetMemoryUsageFractionFromMemInfo(const String& memInfoText)
{
  double totalKB = -1.0;
  double availableKB = -1.0;
  const char* line = memInfoText.Cstr();
  while (*line != '\0') {
    if (std::strncmp(line, "MemTotal:", 9) == 0) {
      totalKB = std::atof(line + 9);
    } else if (std::strncmp(line, "MemAvailable:", 13) == 0) {
      availableKB = std::atof(line + 13);
    }
    const char* next = std::strchr(line, '\n');
    if (next == nullptr) {
      break;
    }
    line = next + 1;
  }
  if (totalKB <= 0.0 || availableKB < 0.0 || availableKB > totalKB) {
    return -1.0f;
  }
  return static_cast<float>((totalKB - availableKB) / totalKB);
}

float GetSystemMemoryUsagePercentage()
{
  FILE* f = std::fopen("/proc/meminfo", "r");
  if (f == nullptr) {
    return -1.0f;
  }
  String text;
  char buf[512];
  while (std::fgets(buf, sizeof(buf), f) != nullptr) {
    text += buf;
  }
  std::fclose(f);
  return GetMemoryUsageFractionFromMemInfo(text);
}

} // namespace Brawn
