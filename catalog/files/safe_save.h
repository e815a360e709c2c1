#pragma once
// Replacing a file so that nothing is ever lost: the new content goes to a
// temporary file beside it, is flushed, takes the old file's mode and owner,
// and is renamed over it; the folder is flushed after the rename. A failure at
// any step leaves the old file whole and no temporary file behind.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/files/catalog_folder.h"

namespace catalog {

// Every file name is relative to the catalog folder given (or a path from
// the root).
//
// Writes each line followed by CR LF in place of fileName. The file before
// stays beside it as fileName~ (a hard link, else a copy, replacing the old
// one only when complete); when none can be made, nothing is written. A fileName that is a symbolic link is
// refused: replacing it would silently cut the link.
void saveLinesReplacing(const CatalogFolder& folder, const std::string& fileName,
                        const std::vector<std::string_view>& lines);
// The same for a whole text, written as it is.
void saveTextReplacing(const CatalogFolder& folder, const std::string& fileName, const std::string& data);
// The lines as saveLinesReplacing writes them.
std::string textOfLines(const std::vector<std::string_view>& lines);

// One file of a save of several, and its whole new text.
struct FileReplacement {
  std::string fileName;
  std::string_view text;
  // A file made anew takes this file's group and mode, when given (the
  // folder's other files), so that its maintainers can read it.
  std::string likeFile = {};
};
// Replaces every file or none. Each new text is written to a temporary file
// and each file before is given a second name first; then the files before
// become the "~"s and the new texts are renamed into place. When a rename
// fails, the files already renamed are put back from their "~"s, so every
// file is as it was (a file that was not there is removed again). A
// failure names the file and the reason; no temporary file stays.
void saveFilesReplacing(const CatalogFolder& folder, const std::vector<FileReplacement>& files);

// Held while a file is rebuilt and saved: an advisory lock (flock) on a lock
// file beside it, so that two programs never rebuild the same folder at once.
// Taking it removes temporary files that a killed save left behind.
class SaveLock {
 public:
  // Fails with a message saying so when another program holds the lock.
  SaveLock(const CatalogFolder& folder, const std::string& fileName);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  // Whether this lock made its lock file (none was there).
  bool madeLockFile() const { return made_; }
  // Removes the lock file when the lock goes, if this lock made it: a new
  // folder keeps nothing of the lock.
  void removeLockFileWhenDone() { removeWhenDone_ = true; }

 private:
  CatalogFolder folder_;  // kept open while the lock lives
  int fd_ = -1;
  std::string lockPath_;
  bool made_ = false;
  bool removeWhenDone_ = false;
};

// The steps of a save, for tests that make one of them fail.
enum class SaveStep { Create, Write, Flush, Mode, Close, Rename, FlushFolder, Link, Backup };
namespace testing {
// Called before each step; returning true makes that step fail as a full
// disk would. An empty function restores normal saving.
void setSaveFault(std::function<bool(SaveStep)> fault);
}  // namespace testing

}  // namespace catalog
