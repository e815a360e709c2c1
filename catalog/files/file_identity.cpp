/*
 * Snapshots a file's device, inode, size and modification time relative to a folder's descriptor,
 * and compares two snapshots field by field, nanoseconds included.
 */
#include "catalog/files/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>


namespace catalog {

bool FileIdentity::operator==(const FileIdentity& other) const {
  return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
         modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

FileIdentity identityOf(const CatalogFolder& folder, const std::string& name) {
  struct stat file {};
  // Flags 0 follow a symbolic link; any failure, not only a missing file, gives the default
  // identity with exists false.
  if (::fstatat(folder.fd(), name.c_str(), &file, 0) != 0) return {};
  return {true, file.st_dev, file.st_ino, file.st_size, file.st_mtim};
}

}  // namespace catalog
