/*
 * Builds and words a group's combination rule. groupCombination takes the group's entries from the
 * combination file, then gathers as partners the other codes of the group's lines' OPS lists. The
 * GroupCombination methods answer which entry covers a code, whether a code is a partner, and
 * whether the entries name several ZEs. eitherOf, combinationNote and noZeNote turn these answers
 * into the window's texts. Codes match by equality ignoring case or by ops_code::covers.
 */
#include "catalog/rules/combination_rule.h"

#include <algorithm>

#include "catalog/base/cp1252.h"
#include "catalog/base/keys.h"
#include "catalog/base/ops_code.h"

namespace catalog {
namespace {

// CP1252 bytes with a blank on each side, appended between parts of a note.
constexpr char kDash[] = " \x96 ";     // en dash
constexpr char kEllipsis[] = " \x85 ";  // "…" between the first and the last
// Lists longer than this are shortened to their first and last code.
constexpr std::size_t kCodesNamed = 5;

// The argument order matters: listed is the side that may be a "*" form covering code.
bool coversOrIs(std::string_view listed, std::string_view code) {
  return cp1252::equalsIgnoringCase(listed, code) || ops_code::covers(listed, code);
}

}  // namespace

// Entries are tried in file order, so the first covering entry wins.
const CombinationCodes::Entry* GroupCombination::combinationEntryOf(std::string_view code) const {
  for (const CombinationCodes::Entry& entry : combination)
    if (coversOrIs(entry.code, code)) return &entry;
  return nullptr;
}

bool GroupCombination::isPartner(std::string_view code) const {
  return std::any_of(partners.begin(), partners.end(), [code](std::string_view partner) { return coversOrIs(partner, code); });
}

std::vector<std::string_view> GroupCombination::combinationCodes() const {
  std::vector<std::string_view> codes;
  for (const CombinationCodes::Entry& entry : combination)
    if (std::none_of(codes.begin(), codes.end(), [&entry](std::string_view code) { return cp1252::equalsIgnoringCase(code, entry.code); }))
      codes.push_back(entry.code);
  return codes;
}

// front() needs at least one entry, which groupCombination ensures. One entry, or entries all
// naming the same ZE, give false.
bool GroupCombination::decidesZed() const {
  return std::any_of(combination.begin(), combination.end(),
                     [this](const CombinationCodes::Entry& entry) { return entry.ze != combination.front().ze; });
}

std::optional<GroupCombination> groupCombination(const Catalog& catalog, std::string_view year, Kind kind,
                                                 std::string_view group) {
  const auto entries = catalog.combinationCodes().ofGroup(year, kind, group);
  // A group without entries has no combination at all.
  if (entries.empty()) return std::nullopt;
  GroupCombination combination{std::string(group), {entries.begin(), entries.end()}, {}};
  for (const Catalog::LineView line : catalog.linesOfGroup(year, kind, group)) {
    // Example: entry "1-23" and line codes "1-23", "5-11", "5-11", "" give the partners ["5-11"]:
    // the covered code, the repeat and the empty code are skipped.
    for (const std::string_view code : opsListViews(line.opsList)) {
      const bool known = std::any_of(combination.partners.begin(), combination.partners.end(),
                                     [code](std::string_view partner) { return cp1252::equalsIgnoringCase(partner, code); });
      const bool isCombination = std::any_of(entries.begin(), entries.end(), [code](const CombinationCodes::Entry& e) {
        return coversOrIs(e.code, code);
      });
      if (!code.empty() && !known && !isCombination) combination.partners.push_back(code);
    }
  }
  return combination;
}

std::string eitherOf(const std::vector<std::string_view>& codes) {
  if (codes.empty()) return {};
  // Example: seven codes a to g give "a … g".
  if (codes.size() > kCodesNamed) return concat({codes.front(), kEllipsis, codes.back()});
  std::string text(codes.front());
  // Example: {a, b, c} gives "a, b oder c"; {a, b} gives "a oder b"; a single code stands alone.
  for (std::size_t i = 1; i < codes.size(); ++i) text.append(i + 1 == codes.size() ? " oder " : ", ").append(codes[i]);
  return text;
}

std::string combinationNote(const GroupCombination& combination, std::string_view code, std::string_view matchedCode) {
  const CombinationCodes::Entry* entry = combination.combinationEntryOf(code);
  // The typed code is tried first, then the found line's code, which may be a "*" form covering
  // it.
  if (!entry) entry = combination.combinationEntryOf(matchedCode);
  if (entry)
    return concat({code, " l\xF6st ", entry->ze, " nur in Kombination mit ", eitherOf(combination.partners), " aus"});
  // No covering entry: the code is taken as a partner, and the note names the group and the
  // combination codes it needs.
  std::string note = concat({code, ": ", combination.group, " nur in Kombination mit ", eitherOf(combination.combinationCodes())});
  // The dash part is added only when the entries name different ZEs.
  if (combination.decidesZed()) note.append(kDash).append("dieser Kode bestimmt die ZED");
  return note;
}

std::string noZeNote(const Catalog& catalog, std::string_view code, std::string_view year,
                     std::vector<std::string> years) {
  std::string note = concat({code, " l\xF6st in ", year, " kein ZE aus"});
  // The copy is sorted descending as strings, so equal-length year texts run newest first.
  std::sort(years.rbegin(), years.rend());
  constexpr std::size_t kOtherYears = 3;
  std::size_t named = 0;
  for (const std::string& other : years) {
    // The current year is skipped, and after three named years every further one is skipped too.
    if (other == year || named == kOtherYears) continue;
    const auto hit = catalog.fieldSearch(code, other);
    if (!hit) continue;
    const AssignmentTarget target = catalog.assignmentTarget(hit->line);
    // The first named year follows a dash; the later ones follow commas.
    note.append(named == 0 ? kDash : ", ").append("in ").append(other).append(": ");
    // The line's ZE, or its group when it names none.
    note.append(target.ze.empty() ? target.group : target.ze);
    ++named;
  }
  return note;
}

}  // namespace catalog
