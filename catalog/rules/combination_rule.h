#pragma once
// Codes that bill only in combination. A group with combination codes bills
// one of its ZEs for a case only when the case holds one of its combination
// codes together with one of the group's other codes (its partners: the
// codes of its group line and its ZEs' lines); the combination code decides
// which ZE, the one its line of the combination file names. A code of such
// a group alone bills nothing. Codes are compared as the assignments
// compare them: letter case ignored, "*" standing for any character.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/tables/catalog.h"
#include "catalog/tables/combination_codes.h"

namespace catalog {

struct GroupCombination {
  std::string group;
  std::vector<CombinationCodes::Entry> combination;  // file order
  std::vector<std::string_view> partners;            // catalog order, each once

  // The entry of the first combination code that covers code; null when
  // none does.
  const CombinationCodes::Entry* combinationEntryOf(std::string_view code) const;
  bool isPartner(std::string_view code) const;
  // The combination codes, each once, in file order.
  std::vector<std::string_view> combinationCodes() const;
  // Whether the combination codes choose between several ZEs.
  bool decidesZed() const;
};

// The group's combination; nullopt for a group without combination codes.
// Views into the catalog, valid until it changes.
std::optional<GroupCombination> groupCombination(const Catalog& catalog, std::string_view year, Kind kind,
                                                 std::string_view group);

// Codes as alternatives: "a", "a oder b", "a, b oder c"; more than five:
// the first and the last, "a … z".
std::string eitherOf(const std::vector<std::string_view>& codes);

// What the main window says of a code found in such a group: for a
// combination code, the ZE it triggers and the partners it needs; for a
// partner, the combination codes it needs. matchedCode is the found
// assignment line's code, which may be a "*" form.
std::string combinationNote(const GroupCombination& combination, std::string_view code, std::string_view matchedCode);

// What it says of a code that triggers nothing in the year: "… löst in
// 2012 kein ZE aus", and what the field would select in up to three other
// of the catalog's years (the year list, as the year box holds it), newest
// first.
std::string noZeNote(const Catalog& catalog, std::string_view code, std::string_view year,
                     std::vector<std::string> years);

}  // namespace catalog
