#pragma once
// What an import really changes in a file: the year's lines before and
// after, matched first whole, then by the fields that name a line (a ZE, a
// footnote, an OPS code), so that a new amount reads as one changed line,
// not as one dropped and one added.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace annex {

struct LineChanges {
  std::size_t before = 0, after = 0;
  std::size_t added = 0, changed = 0, unchanged = 0, dropped = 0;
  bool any() const { return added + changed + dropped > 0; }
};

// The year's lines as the file had them (replaceYearLines finds them)
// against newLines. keyFields is how many leading fields name a line.
LineChanges yearLineChanges(const std::vector<std::string_view>& oldLines, const std::vector<std::string>& newLines,
                            std::size_t keyFields);

}  // namespace annex
