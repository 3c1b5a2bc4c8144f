// Directory: walks the entries of one folder ("." and ".." included, in the platform's
// order) and holds the library's static folder operations: existence, creation with or
// without missing parents, creating a file's folder, and deletion, recursive or not.
// A counted object that cannot be copied; one thread uses an instance at a time.
#ifndef BRAWN_DIRECTORY_H
#define BRAWN_DIRECTORY_H

#include "Network/Brawn/util/BrawnDefs.h"
#include "Network/Brawn/util/RefCount.h"

namespace Brawn {

class Directory : public RefCountable, public NotCopyable
{
public:
  Directory() = default;
  // Opens the folder at once; IsValid() tells whether that worked.
  explicit Directory(const char* dirPath) { (void)SetDir(dirPath); }
  ~Directory() override;

  // Closes any folder held, then opens this one and reads its first entry. A null path
  // leaves the object empty and succeeds.
  Status SetDir(const char* dirPath);
  bool IsValid() const { return _dir != nullptr; }
  // The folder's path as given, always ending in "/"; null when no folder is set.
  const char* GetPath() const { return _path; }
  // The current entry's name; null when no folder is open or the listing is exhausted.
  const char* GetCurrentFileName() const { return _currentName; }
  // Moves to the next entry.
  void operator++(int);
  // Restarts the listing at its first entry.
  void Rewind();
  // Releases the path and closes the folder.
  void Reset();

  // True when the path opens as a folder (false for null, missing paths and files).
  static bool Exists(const char* path);
  // Creates the folder (mode 0777 less the creation mask), its missing parents first when
  // asked. An existing folder is an error only with errorIfAlreadyExists.
  static Status MakeDirectory(const char* path, bool forceCreateParentDirs, bool errorIfAlreadyExists);
  // Creates the folder the file would lie in, with its parents; a bare file name needs none.
  static Status MakeDirectoryForFile(const char* filePath);
  // Removes the folder; recursively, its contents first, depth first, stopping at the first
  // entry that cannot be removed. A symbolic link is never followed: a recursive delete of a
  // link fails and leaves the link and what it points at alone.
  static Status DeleteDirectory(const char* path, bool recursive);
  // True for the entries "." and "..", which every listing holds and no walk may descend.
  static bool IsDotOrDotDot(const char* name);

private:
  void ReadNextEntry();

  char* _path = nullptr;
  void* _dir = nullptr;  // the platform's DIR handle
  const char* _currentName = nullptr;
};

} // namespace Brawn

#endif
