#include "catalog/files/safe_save.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "catalog/base/errors.h"
#include "catalog/files/file_names.h"
#include "catalog/base/lock_holder.h"

namespace catalog {
namespace {

std::function<bool(SaveStep)>& fault() {
  static std::function<bool(SaveStep)> instance;
  return instance;
}

// Whether a step may go on: false when a test makes it fail.
bool allowed(SaveStep step) {
  if (fault() && fault()(step)) {
    errno = ENOSPC;
    return false;
  }
  return true;
}

// Where a file lies: a name relative to a catalog folder (or a path from
// the root), cut into its own folder and its base name.
struct Place {
  CatalogFolder catalogFolder;  // every relative name starts from here
  std::string folder;           // "." for a bare name
  std::string baseName;
  int dir() const { return catalogFolder.fd(); }
  // A name as messages show it: in its catalog folder, unless it is a path
  // from the root.
  std::string shown(const std::string& name) const {
    if (name.starts_with('/')) return name;
    return catalogFolder.shown(name.starts_with("./") ? name.substr(2) : name);
  }
};

Place placeOf(const CatalogFolder& catalogFolder, const std::string& fileName) {
  Place place{catalogFolder, ".", fileName};
  if (const auto slash = fileName.rfind('/'); slash != std::string::npos) {
    place.folder = slash == 0 ? "/" : fileName.substr(0, slash);
    place.baseName = fileName.substr(slash + 1);
  }
  return place;
}

// Temporary files are named ".<name>.tarvelo-" and six characters.
std::string temporaryPrefix(const Place& place) { return "." + place.baseName + ".tarvelo-"; }
constexpr std::size_t kSuffixLength = 6;

std::string randomSuffix() {
  static std::mt19937 generator{std::random_device{}()};
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
  std::string suffix;
  for (std::size_t i = 0; i < kSuffixLength; ++i) suffix += kAlphabet[pick(generator)];
  return suffix;
}

template <typename Call>
auto retryingOnInterrupt(Call call) {
  decltype(call()) result;
  do result = call();
  while (result < 0 && errno == EINTR);
  return result;
}

bool writeAll(int fd, std::string_view data) {
  std::size_t written = 0;
  while (written < data.size()) {
    const ssize_t n = retryingOnInterrupt([&] { return ::write(fd, data.data() + written, data.size() - written); });
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

bool flushFolder(int dir, const std::string& folder) {
  const int fd = retryingOnInterrupt([&] { return ::openat(dir, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return false;
  const bool ok = retryingOnInterrupt([&] { return ::fsync(fd); }) == 0;
  ::close(fd);
  return ok;
}

// The new file, until it is renamed into place: closed and removed by the
// destructor unless released.
class TemporaryFile {
 public:
  explicit TemporaryFile(const Place& place) : dir_(place.dir()) {
    // O_EXCL and O_NOFOLLOW: never write through a name someone else made.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
      path_ = place.folder + "/" + temporaryPrefix(place) + randomSuffix();
      fd_ = retryingOnInterrupt([&] {
        return ::openat(dir_, path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      });
      if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) path_.clear();
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlinkat(dir_, path_.c_str(), 0);
  }
  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    // Linux releases the descriptor even when close reports EINTR.
    return ::close(fd) == 0 || errno == EINTR;
  }
  void release() { path_.clear(); }
  bool stillNamesItsFile() const {
    struct stat open {}, named {};
    return ::fstat(fd_, &open) == 0 && ::fstatat(dir_, path_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(named.st_mode) &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
  }

 private:
  int dir_;
  int fd_ = -1;
  std::string path_;
};

// The old file's mode, owner and group go to the new one; a new file keeps
// what the umask gave it at creation. A user who may not give the file away
// still keeps its group when a member of it (owner and group are set in
// one call, which fails as a whole for anyone but root). A file system that
// keeps no modes (FAT media) or owners changes nothing of what is written,
// so neither stops the save.
void takeOverModeAndOwner(int fd, const struct stat& old) {
  [[maybe_unused]] const int moded = retryingOnInterrupt([&] { return ::fchmod(fd, old.st_mode & 07777); });
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    [[maybe_unused]] const int grouped = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    // A group change clears set-user and set-group bits: set the mode again.
    [[maybe_unused]] const int remoded = ::fchmod(fd, old.st_mode & 07777);
  }
}

// A new file of a folder takes the group and the read and write bits of
// the folder's others; its owner is whoever made it.
void takeOverGroupAndMode(int fd, const struct stat& like) {
  if (::fchown(fd, static_cast<uid_t>(-1), like.st_gid) != 0) {
    // Not a member of the group: the folder's default stays.
  }
  [[maybe_unused]] const int moded = retryingOnInterrupt([&] { return ::fchmod(fd, like.st_mode & 0666); });
}

// Copies a file into a new temporary file beside it, for a file system
// without hard links; the copy takes the file's mode and group. Returns the
// copy's name, or nothing with errno set.
std::optional<std::string> copyBeside(const std::string& fileName, const Place& place, const struct stat& of) {
  const int from =
      retryingOnInterrupt([&] { return ::openat(place.dir(), fileName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC); });
  if (from < 0) return std::nullopt;
  TemporaryFile copy(place);
  bool copied = copy.isOpen();
  char buffer[1 << 16];
  while (copied) {
    const ssize_t n = retryingOnInterrupt([&] { return ::read(from, buffer, sizeof buffer); });
    if (n <= 0) {
      copied = n == 0;
      break;
    }
    copied = writeAll(copy.fd(), std::string_view(buffer, static_cast<std::size_t>(n)));
  }
  const int error = errno;
  ::close(from);
  if (copied) {
    takeOverModeAndOwner(copy.fd(), of);
    copied = retryingOnInterrupt([&] { return ::fsync(copy.fd()); }) == 0 && copy.close();
  }
  if (!copied) {
    errno = error != 0 ? error : EIO;
    return std::nullopt;
  }
  std::string name = copy.path();
  copy.release();
  return name;
}

// A second name of fileName (a hard link), or a copy where the file system
// has no links or the kernel refuses a link to another user's file, under a
// temporary name beside it. Nothing with errno set when neither can be made.
std::optional<std::string> secondNameOf(const std::string& fileName, const Place& place, const struct stat& of) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = place.folder + "/" + temporaryPrefix(place) + randomSuffix();
    if (!allowed(SaveStep::Link)) {
      errno = EPERM;
      break;
    }
    if (::linkat(place.dir(), fileName.c_str(), place.dir(), name.c_str(), 0) == 0) return name;
    if (errno != EEXIST) break;
  }
  return copyBeside(fileName, place, of);
}

// A name that is removed when it goes out of scope, unless released.
class TemporaryName {
 public:
  TemporaryName() = default;
  TemporaryName(int dir, std::string path) : dir_(dir), path_(std::move(path)) {}
  TemporaryName(TemporaryName&& other) noexcept : dir_(other.dir_), path_(std::move(other.path_)) {
    other.path_.clear();
  }
  TemporaryName& operator=(TemporaryName&& other) noexcept {
    std::swap(dir_, other.dir_);
    std::swap(path_, other.path_);
    return *this;
  }
  TemporaryName(const TemporaryName&) = delete;
  TemporaryName& operator=(const TemporaryName&) = delete;
  ~TemporaryName() {
    if (!path_.empty()) ::unlinkat(dir_, path_.c_str(), 0);
  }
  bool empty() const { return path_.empty(); }
  const std::string& path() const { return path_; }
  void release() { path_.clear(); }

 private:
  int dir_ = AT_FDCWD;
  std::string path_;
};

// One file of a save while it is staged: its new text complete under a
// temporary name, and the file before under a second temporary name.
struct Staged {
  std::string fileName;
  Place place;
  bool existed = false;
  std::unique_ptr<TemporaryFile> text;
  TemporaryName previous;
};

// Puts the file before back in place after its new text was renamed over
// it: from its "~", which holds it by then, under a temporary name that is
// renamed over the new file (the "~" stays). A file that was not there
// before is removed. Returns false with errno set when that fails.
bool restore(const Staged& file) {
  const int dir = file.place.dir();
  if (!file.existed) return ::unlinkat(dir, file.fileName.c_str(), 0) == 0 || errno == ENOENT;
  const std::string backup = file.fileName + "~";
  struct stat kept {};
  if (::fstatat(dir, backup.c_str(), &kept, AT_SYMLINK_NOFOLLOW) != 0) return false;
  const std::optional<std::string> second = secondNameOf(backup, file.place, kept);
  if (!second) return false;
  TemporaryName name(dir, *second);
  if (::renameat(dir, second->c_str(), dir, file.fileName.c_str()) != 0) return false;
  name.release();
  return true;
}

// Stages one file: the checks that refuse it, its new text and the file
// before.
Staged stage(const CatalogFolder& folder, const FileReplacement& replacement) {
  Staged file;
  file.fileName = replacement.fileName;
  file.place = placeOf(folder, file.fileName);
  const int dir = file.place.dir();
  const std::string shown = file.place.shown(file.fileName);
  struct stat old {};
  if (::fstatat(dir, file.fileName.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(old.st_mode)) throw isSymbolicLink(shown);
    file.existed = S_ISREG(old.st_mode);
  }
  if (file.existed) {
    struct stat previous {};
    const std::string backup = file.fileName + "~";
    if (::fstatat(dir, backup.c_str(), &previous, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(previous.st_mode))
      throw cannotKeepBackup(file.place.shown(backup), EISDIR);
  }
  if (!allowed(SaveStep::Create)) throw cannotCreate(shown, errno);
  file.text = std::make_unique<TemporaryFile>(file.place);
  TemporaryFile& temporary = *file.text;
  if (!temporary.isOpen()) throw cannotCreate(shown, errno);
  const std::string_view data = replacement.text;
  const bool written = allowed(SaveStep::Write) && writeAll(temporary.fd(), data) && allowed(SaveStep::Flush) &&
                       retryingOnInterrupt([&] { return ::fsync(temporary.fd()); }) == 0 && allowed(SaveStep::Mode);
  if (!written) throw cannotCreate(shown, errno);
  struct stat like {};
  if (file.existed) takeOverModeAndOwner(temporary.fd(), old);
  else if (!replacement.likeFile.empty() && ::fstatat(dir, replacement.likeFile.c_str(), &like, 0) == 0 &&
           S_ISREG(like.st_mode))
    takeOverGroupAndMode(temporary.fd(), like);
  // The name is renamed, not the descriptor: it must still be our file.
  if (!temporary.stillNamesItsFile()) throw replacedWhileSaving(shown);
  if (!allowed(SaveStep::Close) || !temporary.close()) throw cannotCreate(shown, errno);
  if (file.existed) {
    const std::optional<std::string> second = secondNameOf(file.fileName, file.place, old);
    if (!second) throw cannotKeepBackup(file.place.shown(file.fileName + "~"), errno);
    file.previous = TemporaryName(dir, *second);
  }
  return file;
}

}  // namespace

void saveLinesReplacing(const CatalogFolder& folder, const std::string& fileName,
                        const std::vector<std::string_view>& lines) {
  saveTextReplacing(folder, fileName, textOfLines(lines));
}

std::string textOfLines(const std::vector<std::string_view>& lines) {
  std::string data;
  std::size_t bytes = 0;
  for (const std::string_view line : lines) bytes += line.size() + 2;
  data.reserve(bytes);
  for (const std::string_view line : lines) {
    data += line;
    data += "\r\n";
  }
  return data;
}

void saveTextReplacing(const CatalogFolder& folder, const std::string& fileName, const std::string& data) {
  saveFilesReplacing(folder, {{fileName, data}});
}

void saveFilesReplacing(const CatalogFolder& folder, const std::vector<FileReplacement>& files) {
  // Every new text and every file before is staged first: a failure up to
  // here removes the temporary files and changes nothing.
  std::vector<Staged> staged;
  staged.reserve(files.size());
  for (const FileReplacement& file : files) staged.push_back(stage(folder, file));
  // The files before become the backups, each replacing its old "~" only
  // now that it is complete. The files themselves are still as they were.
  for (Staged& file : staged) {
    if (file.previous.empty()) continue;
    const std::string backup = file.fileName + "~";
    const int dir = file.place.dir();
    if (!allowed(SaveStep::Backup) || ::renameat(dir, file.previous.path().c_str(), dir, backup.c_str()) != 0)
      throw cannotKeepBackup(file.place.shown(backup), errno);
    // A "~" that already was this very file keeps the temporary name too,
    // which goes with file.previous.
  }
  // Then the new texts take their places. A rename that fails puts the
  // files already renamed back from their backups: all files or none.
  for (std::size_t i = 0; i < staged.size(); ++i) {
    Staged& file = staged[i];
    const int dir = file.place.dir();
    if (allowed(SaveStep::Rename) && ::renameat(dir, file.text->path().c_str(), dir, file.fileName.c_str()) == 0) {
      file.text->release();
      continue;
    }
    const int error = errno;
    for (std::size_t back = i; back-- > 0;)
      if (!restore(staged[back]))
        throw cannotRestore(staged[back].place.shown(staged[back].fileName), errno, file.place.shown(file.fileName),
                            error);
    throw cannotCreate(file.place.shown(file.fileName), error);
  }
  std::vector<std::string> folders;
  for (const Staged& file : staged)
    if (std::find(folders.begin(), folders.end(), file.place.folder) == folders.end()) folders.push_back(file.place.folder);
  for (const std::string& each : folders)
    if (!allowed(SaveStep::FlushFolder) || !flushFolder(folder.fd(), each))
      throw cannotCreate(staged.back().place.shown(staged.back().fileName), errno);
}

namespace {

// Whether name is one of our temporary files: ".<file>.tarvelo-" and six
// letters or digits (the lock file's "lock" is four).
bool isTemporaryName(const std::string& name) {
  static constexpr std::string_view kMark = ".tarvelo-";
  if (name.size() < 1 + 1 + kMark.size() + kSuffixLength || name[0] != '.') return false;
  const std::size_t mark = name.size() - kSuffixLength - kMark.size();
  if (name.compare(mark, kMark.size(), kMark) != 0) return false;
  for (std::size_t i = name.size() - kSuffixLength; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// The lock file takes the catalog file's group and read and write bits
// (else the file's the lock is for), so that every maintainer of a shared
// folder can open it; only its owner can set them.
void shareLikeTheCatalog(int fd, const Place& place, const std::string& fileName) {
  struct stat like {};
  if (::fstatat(place.dir(), (place.folder + "/" + kCatalogFile).c_str(), &like, 0) != 0 &&
      ::fstatat(place.dir(), fileName.c_str(), &like, 0) != 0)
    return;
  struct stat lock {};
  if (::fstat(fd, &lock) != 0 || lock.st_uid != ::geteuid()) return;
  if (lock.st_gid != like.st_gid && ::fchown(fd, static_cast<uid_t>(-1), like.st_gid) != 0) {
    // Not a member of the file's group: the folder's default stays.
  }
  if ((lock.st_mode & 07777) != (like.st_mode & 0666)) {
    [[maybe_unused]] const int moded = ::fchmod(fd, like.st_mode & 0666);
  }
}

}  // namespace

SaveLock::SaveLock(const CatalogFolder& folder, const std::string& fileName) : folder_(folder) {
  const int dir = folder_.fd();
  const Place place = placeOf(folder, fileName);
  lockPath_ = place.folder + "/." + place.baseName + ".tarvelo-lock";
  // An advisory lock needs no write access: every maintainer of a shared
  // folder opens the same file read-only.
  // O_NONBLOCK: a FIFO in its place must not hang the program; anything but
  // a regular file is refused below.
  constexpr int kOpenLock = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
  // A holder that made the lock file may remove it when done: a lock taken
  // on the file it removed is taken again on the file by that name.
  for (int attempt = 0;; ++attempt) {
    made_ = false;
    fd_ = retryingOnInterrupt([&] { return ::openat(dir, lockPath_.c_str(), kOpenLock); });
    if (fd_ < 0 && errno == ENOENT) {
      fd_ = retryingOnInterrupt([&] { return ::openat(dir, lockPath_.c_str(), kOpenLock | O_CREAT | O_EXCL, 0644); });
      made_ = fd_ >= 0;
      if (fd_ < 0 && errno == EEXIST) fd_ = retryingOnInterrupt([&] { return ::openat(dir, lockPath_.c_str(), kOpenLock); });
    }
    if (fd_ < 0) throw cannotCreate(place.shown(lockPath_), errno);
    struct stat lock {};
    if (::fstat(fd_, &lock) != 0 || !S_ISREG(lock.st_mode)) {
      ::close(fd_);
      throw notARegularFile(place.shown(lockPath_));
    }
    if (retryingOnInterrupt([&] { return ::flock(fd_, LOCK_EX | LOCK_NB); }) != 0) {
      const auto holder = lockHolderOf(fd_);
      ::close(fd_);
      throw rebuildRunningElsewhere(lockPath_.substr(place.folder.size() + 1), holder);
    }
    struct stat named {};
    if ((::fstatat(dir, lockPath_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == lock.st_dev &&
         named.st_ino == lock.st_ino) ||
        attempt == 10)
      break;
    ::close(fd_);
  }
  shareLikeTheCatalog(fd_, place, fileName);
  // Under the lock no save is running, so every temporary file of ours is
  // left over from one that was killed.
  const int listed = retryingOnInterrupt(
      [&] { return ::openat(dir, place.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (listed < 0) return;
  if (DIR* entries = ::fdopendir(listed)) {
    while (const dirent* entry = ::readdir(entries)) {
      const std::string name = entry->d_name;
      if (isTemporaryName(name)) ::unlinkat(::dirfd(entries), name.c_str(), 0);
    }
    ::closedir(entries);
  } else {
    ::close(listed);
  }
}

SaveLock::~SaveLock() {
  // Removed while still held: whoever opened it meanwhile takes the lock
  // again on a new file (see above).
  if (removeWhenDone_ && made_) ::unlinkat(folder_.fd(), lockPath_.c_str(), 0);
  ::close(fd_);
}

namespace testing {
void setSaveFault(std::function<bool(SaveStep)> newFault) { fault() = std::move(newFault); }
}  // namespace testing

}  // namespace catalog
