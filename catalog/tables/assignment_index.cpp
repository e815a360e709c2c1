/*
 * Indexes assignment keys by their folded OPS code and rebuilds whenever the key column's revision
 * differs from the one last built. build fills a map from folded code to lines in file order, a
 * list of wildcard lines, and a sorted array of pointers to the map's keys. Questions about
 * beginnings binary-search that array, and exact questions use the map. Year and kind are checked
 * for each line at query time, because the map groups lines only by code.
 */
#include "catalog/tables/assignment_index.h"

#include <algorithm>

#include "catalog/base/cp1252.h"
#include "catalog/base/keys.h"
#include "catalog/base/ops_code.h"

namespace catalog {
namespace {

}  // namespace

AssignmentIndex::Entry AssignmentIndex::entry(std::uint32_t line) const {
  // Splits the stored key into code, year and kind; the views point into the key column.
  const AssignmentKey key = splitAssignmentKey(keys_.get(static_cast<int>(line)));
  return {key.code, key.year, key.kind};
}

bool AssignmentIndex::inScope(const Entry& e, std::string_view year) const {
  return cp1252::equalsIgnoringCase(e.year, year);
}

void AssignmentIndex::build() const {
  // All three structures are rebuilt from scratch.
  wildcards_.clear();
  linesByCode_.clear();
  sortedCodes_.clear();
  std::string folded;
  for (std::uint32_t line = 0; line < static_cast<std::uint32_t>(keys_.count()); ++line) {
    const std::string_view code = entry(line).code;
    if (ops_code::isWildcard(code)) wildcards_.push_back(line);
    folded.assign(code);
    // Folds byte by byte as Windows-1252, so that map keys compare with the folded query text.
    for (char& c : folded) c = static_cast<char>(cp1252::foldCase(static_cast<unsigned char>(c)));
    linesByCode_[folded].push_back(line);
  }
  sortedCodes_.reserve(linesByCode_.size());
  // The pointers target the map's keys; unordered_map keeps element addresses across rehashing,
  // and each build clears the map and the array together.
  for (const auto& [code, lines] : linesByCode_) sortedCodes_.push_back(&code);
  std::sort(sortedCodes_.begin(), sortedCodes_.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
  // builtRevision_ starts at ~0UL, so the first query builds.
  builtRevision_ = keys_.revision();
}

void AssignmentIndex::ensureBuilt() const {
  if (builtRevision_ != keys_.revision()) build();
}

template <typename Visit>
void AssignmentIndex::forCodesBeginningWith(std::string_view prefix, Visit visit) const {
  ensureBuilt();
  const std::string folded = cp1252::folded(prefix);
  // partition_point finds the first code not less than the folded prefix, and codes that begin
  // with it follow together in sorted order. For example, prefix "5-78" visits "5-780" and "5-781"
  // and stops at "5-79".
  auto it = std::partition_point(sortedCodes_.begin(), sortedCodes_.end(),
                                 [&](const std::string* code) { return *code < folded; });
  for (; it != sortedCodes_.end() && (*it)->starts_with(folded); ++it)
    if (!visit(**it, linesByCode_.find(**it)->second)) return;
}

std::vector<int> AssignmentIndex::linesWithCode(std::string_view code, std::string_view year, Kind kind) const {
  ensureBuilt();
  std::vector<int> lines;
  const auto found = linesByCode_.find(cp1252::folded(code));
  if (found == linesByCode_.end()) return lines;
  for (const std::uint32_t line : found->second) {
    const Entry e = entry(line);
    // Year and kind are both compared ignoring case.
    if (inScope(e, year) && cp1252::equalsIgnoringCase(e.kind, kindCodeOf(kind))) lines.push_back(static_cast<int>(line));
  }
  return lines;
}

std::vector<int> AssignmentIndex::wildcardLinesCovering(std::string_view code, std::string_view year,
                                                        Kind kind) const {
  ensureBuilt();
  std::vector<int> lines;
  for (const std::uint32_t line : wildcards_) {
    const Entry e = entry(line);
    // Every wildcard line is checked, since covers decides the match and no order among codes
    // helps.
    if (inScope(e, year) && cp1252::equalsIgnoringCase(e.kind, kindCodeOf(kind)) && ops_code::covers(e.code, code))
      lines.push_back(static_cast<int>(line));
  }
  return lines;
}

std::vector<int> AssignmentIndex::linesWithLongerCodes(std::string_view prefix, std::string_view year) const {
  std::vector<int> lines;
  forCodesBeginningWith(prefix, [&](const std::string& code, const Lines& ofCode) {
    // Only strictly longer codes count; a code equal to the prefix is passed over.
    if (code.size() > prefix.size())
      for (const std::uint32_t line : ofCode)
        if (inScope(entry(line), year)) lines.push_back(static_cast<int>(line));
    return true;
  });
  // Lines come grouped by code, and sorting restores file order across codes.
  std::sort(lines.begin(), lines.end());
  return lines;
}

bool AssignmentIndex::someLineCouldCoverLonger(std::string_view prefix, std::string_view year) const {
  // Lines without "*" must begin with the prefix itself.
  bool found = false;
  forCodesBeginningWith(prefix, [&](const std::string& code, const Lines& ofCode) {
    if (code.size() > prefix.size())
      found = std::any_of(ofCode.begin(), ofCode.end(), [&](std::uint32_t line) { return inScope(entry(line), year); });
    return !found;
  });
  if (found) return true;
  // Otherwise wildcard lines of the year are asked whether they could still cover a longer code;
  // kind is not checked here either.
  return std::any_of(wildcards_.begin(), wildcards_.end(), [&](std::uint32_t line) {
    const Entry e = entry(line);
    return inScope(e, year) && ops_code::couldCoverLonger(e.code, prefix);
  });
}

}  // namespace catalog
