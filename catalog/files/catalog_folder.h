#pragma once
// A catalog folder as the program holds it: an open directory and the name
// it is shown by. Every file of a catalog is opened relative to the
// directory (openat and its kin), so the program never moves into a folder,
// and two folders can be open at once (two windows, two catalogs compared).
// A folder renamed while it is open is still the one read and written.

#include <memory>
#include <optional>
#include <string>

namespace catalog {

class CatalogFolder {
 public:
  // The directory the process started in, shown by its full name.
  CatalogFolder();
  // Opens path (the file system's bytes); fails with folderCannotBeOpened.
  static CatalogFolder open(const std::string& path);
  // The same without the message: nullopt and the reason's errno.
  static std::optional<CatalogFolder> tryOpen(const std::string& path, int& error);

  // The descriptor for openat and its kin.
  int fd() const;
  // The folder's full name as the file system spells it (no "." or ".."):
  // what messages and titles show.
  const std::string& name() const;
  // A file of the folder as errors name it: "NAME/file", which they show as
  // "Datei file in NAME".
  std::string shown(const std::string& fileName) const;

 // The open directory, shared by the copies of a handle.
  struct Open;

 private:
  explicit CatalogFolder(std::shared_ptr<const Open> open) : open_(std::move(open)) {}
  std::shared_ptr<const Open> open_;
};

}  // namespace catalog
