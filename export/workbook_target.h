#pragma once
// Where a workbook goes: a new name or a regular file to replace (through
// a symbolic link, the file it names). The workbook is written to a
// temporary file beside it and renamed over it only when complete; a
// replaced file's mode and group stay. Errors are catalog::Error with the
// German reason alone; the caller names the file.

#include <string>

namespace exporting {

class WorkbookTarget {
 public:
  // Refuses a directory, a device, a FIFO or a socket, and a folder that
  // cannot take the temporary file.
  explicit WorkbookTarget(const std::string& path);
  // Removes the temporary file unless committed.
  ~WorkbookTarget();
  WorkbookTarget(const WorkbookTarget&) = delete;
  WorkbookTarget& operator=(const WorkbookTarget&) = delete;

  // Where the workbook is to be written first.
  const std::string& temporaryPath() const { return temporary_; }
  // Gives the written file the replaced file's mode and group (a new one
  // the mode of any new file) and renames it over the target.
  void commit();

 private:
  std::string target_;
  std::string temporary_;
  int descriptor_ = -1;
};

}  // namespace exporting
