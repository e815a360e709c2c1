#include "catalog/files/catalog_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "catalog/base/cp1252.h"
#include "catalog/base/errors.h"

namespace catalog {

struct CatalogFolder::Open {
  int fd = -1;
  std::string name;
  Open(int descriptor, std::string shownName) : fd(descriptor), name(std::move(shownName)) {}
  Open(const Open&) = delete;
  Open& operator=(const Open&) = delete;
  ~Open() {
    if (fd >= 0) ::close(fd);
  }
};

namespace {

// The full name of an open directory, as getcwd would give it there.
std::string fullNameOf(const std::string& path) {
  char buffer[PATH_MAX];
  if (::realpath(path.c_str(), buffer)) return buffer;
  return path;
}

int openDirectory(const std::string& path) {
  int fd;
  do fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  // A folder one may enter but not list still has files to open by name.
  if (fd < 0 && errno == EACCES) {
    do fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
  }
  return fd;
}

}  // namespace

CatalogFolder::CatalogFolder() {
  // A start folder deleted under the program still has a name to show.
  char buffer[PATH_MAX];
  const char* name = ::getcwd(buffer, sizeof buffer) ? buffer : ".";
  const int fd = openDirectory(".");
  // An unreadable start folder is still reached by its relative names.
  open_ = std::make_shared<const Open>(fd, name);
}

std::optional<CatalogFolder> CatalogFolder::tryOpen(const std::string& path, int& error) {
  const int fd = openDirectory(path);
  if (fd < 0) {
    error = errno;
    return std::nullopt;
  }
  return CatalogFolder(std::make_shared<const Open>(fd, fullNameOf(path)));
}

CatalogFolder CatalogFolder::open(const std::string& path) {
  int error = 0;
  if (auto folder = tryOpen(path, error)) return *std::move(folder);
  throw folderCannotBeOpened(cp1252::fromUtf8(path), error);
}

int CatalogFolder::fd() const { return open_->fd >= 0 ? open_->fd : AT_FDCWD; }

const std::string& CatalogFolder::name() const { return open_->name; }

std::string CatalogFolder::shown(const std::string& fileName) const {
  return name() == "/" ? "/" + fileName : name() + "/" + fileName;
}

}  // namespace catalog
