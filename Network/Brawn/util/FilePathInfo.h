// FilePathInfo: what the file system says about one path: whether it exists, whether it is
// a regular file, a folder or a symbolic link, its size and its access, creation (birth) and
// modification times in microseconds since 1970. A plain value; every field is 0 for a path
// that does not exist.
#ifndef BRAWN_FILEPATHINFO_H
#define BRAWN_FILEPATHINFO_H

#include <cstdint>

namespace Brawn {

class FilePathInfo
{
public:
  FilePathInfo() = default;
  explicit FilePathInfo(const char* path) { SetFilePath(path); }
  FilePathInfo(bool exists, bool isRegularFile, bool isDirectory, bool isSymLink, uint64_t fileSize,
               uint64_t accessTime, uint64_t creationTime, uint64_t modificationTime);

  // Reads the path's information; trailing "/" are ignored, though "/" itself stays the
  // root folder. Links are followed for everything but the symbolic-link flag.
  void SetFilePath(const char* path);
  void Reset();

  bool Exists() const { return (_flags & FLAG_EXISTS) != 0; }
  bool IsRegularFile() const { return (_flags & FLAG_REGULAR_FILE) != 0; }
  bool IsDirectory() const { return (_flags & FLAG_DIRECTORY) != 0; }
  bool IsSymLink() const { return (_flags & FLAG_SYMLINK) != 0; }
  uint32_t GetFlags() const { return _flags; }
  uint64_t GetFileSize() const { return _size; }
  uint64_t GetAccessTime() const { return _accessTime; }
  // The birth time where the file system records one, else 0.
  uint64_t GetCreationTime() const { return _creationTime; }
  uint64_t GetModificationTime() const { return _modificationTime; }

  static constexpr uint32_t FLAG_EXISTS = 1;
  static constexpr uint32_t FLAG_REGULAR_FILE = 2;
  static constexpr uint32_t FLAG_DIRECTORY = 4;
  static constexpr uint32_t FLAG_SYMLINK = 8;

private:
  uint32_t _flags = 0;
  uint64_t _size = 0;
  uint64_t _accessTime = 0;
  uint64_t _creationTime = 0;
  uint64_t _modificationTime = 0;
};

} // namespace Brawn

#endif
