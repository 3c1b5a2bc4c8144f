#include "Network/Brawn/util/Directory.h"
#include "Network/Brawn/util/FilePathInfo.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace Brawn {

namespace {

DIR* AsDir(void* handle)
{
  return static_cast<DIR*>(handle);
}

// A new array holding the first len characters of text, then the suffix; null when memory
// runs out. The caller owns the array.
char* NewText(const char* text, size_t len, const char* suffix = "")
{
  const size_t suffixLen = std::strlen(suffix);
  char* out = new (std::nothrow) char[len + suffixLen + 1];
  if (out != nullptr) {
    std::memcpy(out, text, len);
    std::memcpy(out + len, suffix, suffixLen + 1);
  }
  return out;
}

// The length of the path without its trailing "/", keeping at least the first character so
// that the root stays "/".
size_t LengthWithoutTrailingSlashes(const char* path)
{
  size_t len = std::strlen(path);
  while (len > 1 && path[len - 1] == '/') {
    --len;
  }
  return len;
}

} // namespace

bool Directory::IsDotOrDotDot(const char* name)
{
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

Directory::~Directory()
{
  Reset();
}

Status Directory::SetDir(const char* dirPath)
{
  Reset();
  if (dirPath == nullptr) {
    return STATUS_OK;
  }
  const size_t len = std::strlen(dirPath);
  const bool needsSlash = len == 0 || dirPath[len - 1] != '/';
  _path = NewText(dirPath, len, needsSlash ? "/" : "");
  if (_path == nullptr) {
    return STATUS_FAILED;
  }
  _dir = opendir(dirPath);
  if (_dir == nullptr) {
    Reset();
    return STATUS_FAILED;
  }
  ReadNextEntry();
  return STATUS_OK;
}

void Directory::ReadNextEntry()
{
  const dirent* entry = (_dir != nullptr) ? readdir(AsDir(_dir)) : nullptr;
  _currentName = (entry != nullptr) ? entry->d_name : nullptr;
}

void Directory::operator++(int)
{
  ReadNextEntry();
}

void Directory::Rewind()
{
  if (_dir != nullptr) {
    rewinddir(AsDir(_dir));
  }
  ReadNextEntry();
}

void Directory::Reset()
{
  delete[] _path;
  _path = nullptr;
  if (_dir != nullptr) {
    closedir(AsDir(_dir));
    _dir = nullptr;
  }
  _currentName = nullptr;
}

bool Directory::Exists(const char* path)
{
  if (path == nullptr) {
    return false;
  }
  DIR* dir = opendir(path);
  if (dir == nullptr) {
    return false;
  }
  closedir(dir);
  return true;
}

Status Directory::MakeDirectory(const char* path, bool forceCreateParentDirs, bool errorIfAlreadyExists)
{
  if (path == nullptr) {
    return STATUS_FAILED;
  }
  if (forceCreateParentDirs) {
    // The parent ends at the last "/" that is neither the leading one (the root is never
    // created) nor one of the trailing ones ("a/b/" has the parent "a").
    const size_t len = LengthWithoutTrailingSlashes(path);
    size_t slash = len;
    while (slash > 1 && path[slash - 1] != '/') {
      --slash;
    }
    if (slash > 1) {
      char* parent = NewText(path, slash - 1);
      if (parent == nullptr) {
        return STATUS_FAILED;
      }
      const bool parentReady = Exists(parent) || MakeDirectory(parent, true, false).IsOK();
      delete[] parent;
      if (!parentReady) {
        return STATUS_FAILED;
      }
    }
  }
  if (mkdir(path, 0777) == 0) {
    return STATUS_OK;
  }
  // A file of that name is no folder, so only an existing folder counts as done.
  return (!errorIfAlreadyExists && errno == EEXIST && Exists(path)) ? STATUS_OK : STATUS_FAILED;
}

Status Directory::MakeDirectoryForFile(const char* filePath)
{
  if (filePath == nullptr) {
    return STATUS_FAILED;
  }
  const char* lastSlash = std::strrchr(filePath, '/');
  if (lastSlash == nullptr) {
    return STATUS_OK;
  }
  // A file directly under the root lies in "/", not in the empty path.
  const size_t folderLen = (lastSlash == filePath) ? 1 : static_cast<size_t>(lastSlash - filePath);
  char* folder = NewText(filePath, folderLen);
  if (folder == nullptr) {
    return STATUS_FAILED;
  }
  const Status ret = MakeDirectory(folder, true, false);
  delete[] folder;
  return ret;
}

Status Directory::DeleteDirectory(const char* path, bool recursive)
{
  if (path == nullptr) {
    return STATUS_FAILED;
  }
  if (recursive) {
    // Opening a link to a folder would empty the folder it points at, outside this tree. A
    // dangling link fails to open just below and is left alone too.
    if (FilePathInfo(path).IsSymLink()) {
      return STATUS_FAILED;
    }

    Directory dir(path);
    if (!dir.IsValid()) {
      return STATUS_FAILED;
    }
    const size_t dirPathLen = std::strlen(dir.GetPath());
    for (const char* name; (name = dir.GetCurrentFileName()) != nullptr; dir++) {
      if (IsDotOrDotDot(name)) {
        continue;
      }
      char* entryPath = NewText(dir.GetPath(), dirPathLen, name);
      if (entryPath == nullptr) {
        return STATUS_FAILED;
      }
      const bool removed = unlink(entryPath) == 0 || DeleteDirectory(entryPath, true).IsOK();
      delete[] entryPath;
      if (!removed) {
        return STATUS_FAILED;
      }
    }
  }
  return (rmdir(path) == 0) ? STATUS_OK : STATUS_FAILED;
}

} // namespace Brawn
