#pragma once
// Every write to a catalog folder goes through here: the rebuild of the
// assignment file and the import of a year, for the window and the command
// line alike, which only ask and tell.
//
// A write takes the folder's lock before it reads what it will replace and
// holds it to its last rename; it checks that each file it read earlier is
// still the one read (device, inode, size, time), refuses a file that would
// grow past what the program reads, and replaces all its files or none
// (catalog/files/safe_save.h).

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/tables/catalog.h"
#include "catalog/files/file_identity.h"
#include "catalog/files/file_reading.h"
#include "catalog/maintenance/rebuild_walk.h"
#include "catalog/files/safe_save.h"

namespace catalog {

// The folder's lock (on the assignment file's lock file), for a caller that
// reads what it will replace before handing it here.
class FolderLock : public SaveLock {
 public:
  explicit FolderLock(const CatalogFolder& folder);
};

struct RebuildOptions {
  // The folder written: its lock, its files.
  CatalogFolder folder;
  // The year a start-up shows: the walk starts from there.
  std::string currentYear;
  // The catalog the caller loaded, and the catalog file as that load found
  // it. When there is none, or the file changed since, load is called under
  // the lock and must return the catalog as it is now (complete, or throw).
  const Catalog* loaded = nullptr;
  FileIdentity loadedCatalogFile;
  std::function<const Catalog&()> load;
  // Written even when most of the file's lines would go.
  bool force = false;
  // Asked, unless force, when the new file would keep fewer than half of
  // the old one's lines; without it such a rebuild writes nothing.
  std::function<bool(const LinesKept&)> confirmDrop;
  // Runs a long step (the walk, the comparison, the save); a window paints
  // meanwhile. Without it each step runs directly.
  std::function<void(const std::function<void()>&)> runLong;
  // No file larger than this is written (what the program reads).
  std::size_t byteLimit = kMaxFileBytes;
};

struct RebuildResult {
  enum class Outcome { Written, Unchanged, Declined };
  Outcome outcome = Outcome::Written;
  std::size_t lines = 0;  // of the new assignment file
  LinesKept kept;         // of the old one's lines
  bool reloaded = false;  // whether load was called
};

// Rebuilds the assignment file. held: the folder's lock when the caller
// took it already.
RebuildResult rebuild(const RebuildOptions& options, FolderLock* held = nullptr);

// A file that an import replaces: its name in the folder (catalog/
// file_names.h), its whole new text, and the file as it was when that text
// was made from it (exists false: there was none).
struct PlannedFile {
  std::string name;
  std::string_view text;
  FileIdentity read;
  bool changes = true;  // whether text differs from what was read
};

struct ImportResult {
  std::vector<std::string> written;  // the names of the files written, in order
  RebuildResult assignments;          // Written or Unchanged
  bool changedNothing() const { return written.empty(); }
};

// Writes the planned files that change (files[0] is the catalog file, whose
// text the assignments are rebuilt from) and the assignment file when it
// differs, all or none. An import that changes nothing writes nothing, not
// even a backup; one into a new folder leaves no lock file behind.
ImportResult applyImport(const std::vector<PlannedFile>& files, const RebuildOptions& options,
                         FolderLock* held = nullptr);

// Whether the folder can be written in: fails with folderIsReadOnly.
void ensureFolderWritable(const CatalogFolder& folder);

}  // namespace catalog
