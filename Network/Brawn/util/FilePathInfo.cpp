#include "Network/Brawn/util/FilePathInfo.h"

#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>

namespace Brawn {

namespace {

uint64_t Microseconds(int64_t seconds, uint32_t nanoseconds)
{
  return static_cast<uint64_t>(seconds) * 1000000u + nanoseconds / 1000u;
}

} // namespace

FilePathInfo::FilePathInfo(bool exists, bool isRegularFile, bool isDirectory, bool isSymLink, uint64_t fileSize,
                           uint64_t accessTime, uint64_t creationTime, uint64_t modificationTime)
  : _flags((exists ? FLAG_EXISTS : 0u) | (isRegularFile ? FLAG_REGULAR_FILE : 0u) |
           (isDirectory ? FLAG_DIRECTORY : 0u) | (isSymLink ? FLAG_SYMLINK : 0u))
  , _size(fileSize)
  , _accessTime(accessTime)
  , _creationTime(creationTime)
  , _modificationTime(modificationTime)
{
}

void FilePathInfo::Reset()
{
  *this = FilePathInfo();
}

void FilePathInfo::SetFilePath(const char* path)
{
  Reset();
  if (path == nullptr) {
    return;
  }
  // "dir//" describes "dir"; "/" alone stays the root folder instead of becoming the empty
  // path, which names nothing.
  size_t len = std::strlen(path);
  while (len > 1 && path[len - 1] == '/') {
    --len;
  }
  char* trimmed = new (std::nothrow) char[len + 1];
  if (trimmed == nullptr) {
    return;
  }
  std::memcpy(trimmed, path, len);
  trimmed[len] = '\0';

  struct statx sx;
  if (statx(AT_FDCWD, trimmed, 0, STATX_BASIC_STATS | STATX_BTIME, &sx) == 0) {
    _flags = FLAG_EXISTS;
    if (S_ISDIR(sx.stx_mode)) {
      _flags |= FLAG_DIRECTORY;
    } else if (S_ISREG(sx.stx_mode)) {
      _flags |= FLAG_REGULAR_FILE;
    }
    _size = sx.stx_size;
    _accessTime = Microseconds(sx.stx_atime.tv_sec, sx.stx_atime.tv_nsec);
    _modificationTime = Microseconds(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
    if ((sx.stx_mask & STATX_BTIME) != 0) {
      _creationTime = Microseconds(sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec);
    }
    struct stat linkInfo;
    if (lstat(trimmed, &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode)) {
      _flags |= FLAG_SYMLINK;
    }
  }
  delete[] trimmed;
}

} // namespace Brawn
