#pragma once
// What tells a changed file from the one loaded: its device, inode, size
// and modification time. A window that loaded the catalog a while ago
// compares them before it writes anything derived from what it loaded.

#include <ctime>
#include <string>
#include <sys/types.h>

#include "catalog/files/catalog_folder.h"

namespace catalog {

struct FileIdentity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::timespec modified{};
  bool operator==(const FileIdentity& other) const;
};

// The file by that name in the folder, as it is now (exists false: none).
FileIdentity identityOf(const CatalogFolder& folder, const std::string& name);

}  // namespace catalog
