#include "export/workbook_target.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "catalog/base/errors.h"

namespace exporting {
namespace {

[[noreturn]] void failWith(int errorNumber) { throw catalog::Error(catalog::reasonOf(errorNumber)); }

// The file the name stands for now; nothing for a new name.
std::optional<struct stat> existing(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) failWith(EISDIR);
    if (!S_ISREG(status.st_mode))
      throw catalog::Error("Ist keine gew\xF6hnliche Datei (Ger\xE4t, FIFO oder Socket)");
    return status;
  }
  if (errno != ENOENT) failWith(errno);
  return std::nullopt;
}

// Through a symbolic link the workbook replaces the file it names, not the link.
std::string resolved(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char real[PATH_MAX];
  return ::realpath(path.c_str(), real) ? std::string(real) : path;
}

mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

WorkbookTarget::WorkbookTarget(const std::string& path) : target_(resolved(path)) {
  existing(target_);
  const std::size_t slash = target_.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  std::vector<char> pattern;
  for (const char c : folder + "." + name + ".XXXXXX") pattern.push_back(c);
  pattern.push_back('\0');
  descriptor_ = ::mkstemp(pattern.data());
  if (descriptor_ < 0) failWith(errno);
  temporary_ = pattern.data();
}

WorkbookTarget::~WorkbookTarget() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void WorkbookTarget::commit() {
  // Checked again: the name may have become something else meanwhile.
  if (const std::optional<struct stat> replaced = existing(target_)) {
    // Owner and group as they were where allowed, else the group alone; a
    // group the user is no member of stays the user's own. The mode after
    // them, as a change of owner clears its set-ID bits.
    if (::fchown(descriptor_, replaced->st_uid, replaced->st_gid) != 0)
      (void)::fchown(descriptor_, static_cast<uid_t>(-1), replaced->st_gid);
    if (::fchmod(descriptor_, replaced->st_mode & 07777) != 0) failWith(errno);
  } else if (::fchmod(descriptor_, newFileMode()) != 0) {
    failWith(errno);
  }
  if (::fsync(descriptor_) != 0) failWith(errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) failWith(errno);
  temporary_.clear();
}

}  // namespace exporting
