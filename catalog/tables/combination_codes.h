#pragma once
// The combination codes of a catalog folder, read from their optional file:
// per group, the codes that bill one of its ZEs only together with another
// code of the group, each with the ZE it decides. A handful of lines a
// year; indexed by group key once, when read.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalog/files/column.h"
#include "catalog/base/keys.h"

namespace catalog {

class CombinationCodes {
 public:
  struct Entry {
    std::string_view ze, code;
  };

  void clear();
  // The file's lines; a line that does not cut into its five fields is
  // left out here (the check names it).
  void assign(std::shared_ptr<const FileText> text, const std::vector<Piece>& lines);

  // The entries of the group year;KK;group (compared exactly), in file order.
  std::span<const Entry> ofGroup(std::string_view year, Kind kind, std::string_view group) const;
  bool empty() const { return byGroup_.empty(); }

 private:
  std::shared_ptr<const FileText> text_;
  std::unordered_map<std::string, std::vector<Entry>> byGroup_;
};

}  // namespace catalog
