#include "catalog/maintenance/maintenance.h"

#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>

#include "catalog/base/errors.h"
#include "catalog/files/file_names.h"
#include "catalog/tables/tables.h"

namespace catalog {
namespace {

void runStep(const RebuildOptions& options, const std::function<void()>& step) {
  if (options.runLong) options.runLong(step);
  else step();
}

// The lock the caller holds, or one taken here for as long as it lives.
class LockInUse {
 public:
  LockInUse(const CatalogFolder& folder, FolderLock* held) : lock_(held) {
    if (!lock_) {
      own_.emplace(folder);
      lock_ = &*own_;
    }
  }
  FolderLock& lock() { return *lock_; }
  bool ownsIt() const { return own_.has_value(); }

 private:
  std::optional<FolderLock> own_;
  FolderLock* lock_;
};

// What the walk collected, and how it compares with the file there now.
struct Rebuilt {
  std::unique_ptr<AssignmentCollector> collected;
  std::vector<std::string_view> lines;
  LinesKept kept;
};

Rebuilt walk(const Catalog& catalog, const RebuildOptions& options) {
  Rebuilt rebuilt;
  runStep(options, [&] {
    rebuilt.collected = collectRebuiltAssignments(catalog, options.currentYear, options.byteLimit);
    rebuilt.lines = rebuilt.collected->views();
  });
  runStep(options, [&] { rebuilt.kept = linesKeptOfAssignmentFile(options.folder, rebuilt.lines); });
  return rebuilt;
}

}  // namespace

FolderLock::FolderLock(const CatalogFolder& folder) : SaveLock(folder, kAssignmentFile) {}

RebuildResult rebuild(const RebuildOptions& options, FolderLock* held) {
  LockInUse lock(options.folder, held);
  const CatalogFolder& folder = options.folder;
  RebuildResult result;
  // Another maintainer may have changed the catalog since the caller
  // loaded it (and rebuilt): the walk must see what is there now, not
  // write an older catalog's assignments over a newer file.
  const Catalog* catalog = options.loaded;
  if (!catalog || identityOf(folder, catalogFilePath(folder, kCatalogFile)) != options.loadedCatalogFile) {
    catalog = &options.load();
    result.reloaded = true;
  }
  const Rebuilt rebuilt = walk(*catalog, options);
  result.lines = rebuilt.lines.size();
  result.kept = rebuilt.kept;
  if (rebuilt.kept.dropsMost() && !options.force && !(options.confirmDrop && options.confirmDrop(rebuilt.kept))) {
    result.outcome = RebuildResult::Outcome::Declined;
    return result;
  }
  runStep(options, [&] { saveLinesReplacing(folder, kAssignmentFile, rebuilt.lines); });
  return result;
}

ImportResult applyImport(const std::vector<PlannedFile>& files, const RebuildOptions& options, FolderLock* held) {
  LockInUse lock(options.folder, held);
  const CatalogFolder& folder = options.folder;
  // A new folder keeps nothing of the lock once the import is done.
  if (lock.ownsIt()) lock.lock().removeLockFileWhenDone();
  // What the plan read must be what is there: another import or rebuild
  // between the reading and now would otherwise be lost.
  for (const PlannedFile& file : files) {
    const FileIdentity now = identityOf(folder, catalogFilePath(folder, file.name));
    if (now != file.read) throw changedSinceRead(folder.shown(file.name));
  }
  for (const PlannedFile& file : files)
    if (file.changes && file.text.size() > options.byteLimit) throw wouldBeTooLarge(folder.shown(file.name));
  // The rebuild reads the other files too: one that cannot be read refuses
  // the import now, not after the catalog was written.
  for (const PlannedFile& file : files)
    if (!file.changes && file.read.exists && (file.name == kFootnoteFile || file.name == kOpsTextFile))
      ensureCatalogFileReadable(folder, file.name);
  const bool assignmentFileThere = catalogFileIsThere(folder, kAssignmentFile);
  if (assignmentFileThere) ensureCatalogFileReadable(folder, kAssignmentFile);

  // The assignments of the catalog as it will be, walked before anything is
  // written.
  Catalog catalog(folder);
  const std::string_view catalogText = files.empty() ? std::string_view() : files[0].text;
  runStep(options, [&] { catalog.loadTexts({catalogText, {}, {}, {}}); });
  Rebuilt rebuilt = walk(catalog, options);
  std::string assignments;
  runStep(options, [&] { assignments = textOfLines(rebuilt.lines); });
  if (assignments.size() > options.byteLimit) throw wouldBeTooLarge(folder.shown(kAssignmentFile));
  ImportResult result;
  result.assignments.lines = rebuilt.lines.size();
  result.assignments.kept = rebuilt.kept;
  bool assignmentsChange = !assignmentFileThere;
  if (assignmentFileThere)
    runStep(options, [&] { assignmentsChange = static_cast<std::string_view>(textOfAssignmentFile(folder)) != assignments; });
  result.assignments.outcome =
      assignmentsChange ? RebuildResult::Outcome::Written : RebuildResult::Outcome::Unchanged;

  // A file made anew (the combination codes, say) is shared as the catalog
  // file is.
  const std::string like = catalogFilePath(folder, kCatalogFile);
  std::vector<FileReplacement> replacements;
  for (const PlannedFile& file : files)
    if (file.changes) {
      replacements.push_back({catalogFilePath(folder, file.name), file.text, like});
      result.written.push_back(file.name);
    }
  if (assignmentsChange) {
    replacements.push_back({kAssignmentFile, assignments, like});
    result.written.push_back(kAssignmentFile);
  }
  if (!replacements.empty()) runStep(options, [&] { saveFilesReplacing(folder, replacements); });
  return result;
}

void ensureFolderWritable(const CatalogFolder& folder) {
  // The effective user's rights (a read-only mount included), as a write
  // would meet them.
  if (::faccessat(folder.fd(), ".", W_OK | X_OK, AT_EACCESS) != 0) throw folderIsReadOnly(folder.name());
}

}  // namespace catalog
