/*
 * Keeps the combination file's text and maps each group key, joined from year, kind code and
 * group, to its ZE and code pairs in file order; assign() rebuilds the map from scratch and
 * ofGroup() looks one group up.
 */
#include "catalog/tables/combination_codes.h"

#include "catalog/tables/combination_line.h"

namespace catalog {

void CombinationCodes::clear() {
  byGroup_.clear();
  text_.reset();
}

void CombinationCodes::assign(std::shared_ptr<const FileText> text, const std::vector<Piece>& lines) {
  clear();
  // The entries' views point into this text, which is held here for as long as the map refers to
  // it.
  text_ = std::move(text);
  const std::string_view whole = *text_;
  for (const Piece& piece : lines) {
    const auto line = cutCombinationLine(whole.substr(piece.offset, piece.length));
    if (!line) continue;
    byGroup_[joinKey({line->year, line->kind, line->group})].push_back({line->ze, line->code});
  }
}

std::span<const CombinationCodes::Entry> CombinationCodes::ofGroup(std::string_view year, Kind kind,
                                                                   std::string_view group) const {
  // An empty map answers before any key string is built.
  if (byGroup_.empty()) return {};
  const auto found = byGroup_.find(joinKey({year, kindCodeOf(kind), group}));
  if (found == byGroup_.end()) return {};
  return found->second;
}

}  // namespace catalog
