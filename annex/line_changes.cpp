/*
 * Counts how the year's lines change: each new line first takes an unused identical old line
 * (unchanged), then an unused old line with the same key (changed), else it is added. Old lines
 * left over are dropped. The maps hold views into oldLines and newLines, so both must outlive the
 * call.
 */
#include "annex/line_changes.h"

#include <unordered_map>

namespace annex {
namespace {

// Prefix through the fields-th ';', e.g. keyOf("a;b;c", 2) is "a;b;". A line with fewer separators
// is its own key.
std::string_view keyOf(std::string_view line, std::size_t fields) {
  std::size_t end = 0;
  for (std::size_t f = 0; f < fields; ++f) {
    end = line.find(';', end);
    if (end == std::string_view::npos) return line;
    ++end;
  }
  return line.substr(0, end);
}

}  // namespace

LineChanges yearLineChanges(const std::vector<std::string_view>& oldLines, const std::vector<std::string>& newLines,
                            std::size_t keyFields) {
  LineChanges changes;
  changes.before = oldLines.size();
  changes.after = newLines.size();
  // Whole lines first: a line kept is unchanged wherever it moved to.
  std::unordered_map<std::string_view, std::size_t> oldWhole;
  for (const std::string_view line : oldLines) ++oldWhole[line];
  std::vector<std::string_view> newLeft;
  for (const std::string& line : newLines) {
    const auto at = oldWhole.find(line);
    if (at != oldWhole.end() && at->second > 0) {
      --at->second;
      ++changes.unchanged;
    } else {
      newLeft.push_back(line);
    }
  }
  std::unordered_map<std::string_view, std::size_t> oldKeys;
  for (const auto& [line, left] : oldWhole)
    if (left > 0) oldKeys[keyOf(line, keyFields)] += left;
  for (const std::string_view line : newLeft) {
    const auto at = oldKeys.find(keyOf(line, keyFields));
    if (at != oldKeys.end() && at->second > 0) {
      --at->second;
      ++changes.changed;
    } else {
      ++changes.added;
    }
  }
  // Each matched old line is unchanged or changed, so the rest were dropped: 5 old, 3 unchanged, 1
  // changed gives 1 dropped.
  changes.dropped = changes.before - changes.unchanged - changes.changed;
  return changes;
}

}  // namespace annex
