/*
 * Tells what a code row of a group with combination codes must be billed with. A combination code
 * needs one of the group's partners, and a partner needs one of the combination codes. Both public
 * functions return empty when the group has no combination.
 */
#include "catalog/queries/combination_row.h"

#include "catalog/base/keys.h"
#include "catalog/rules/ze_details.h"

namespace catalog {
namespace {

bool isCombinationCode(const GroupCombination& combination, const RowCode& row) {
  // A row counts as a combination code when either its own code or the code it matched is one.
  return combination.combinationEntryOf(row.code) || combination.combinationEntryOf(row.matchedCode);
}

}  // namespace

std::vector<std::string_view> codesBilledWith(const GroupCombination& combination, const RowCode& row) {
  return isCombinationCode(combination, row) ? combination.partners : combination.combinationCodes();
}

std::string combinationColumnText(const Catalog& catalog, const RowCode& row) {
  const auto combination = groupCombination(catalog, row.year, row.kind, row.group);
  // A group without combination codes gets an empty column.
  if (!combination) return {};
  return "nur mit " + eitherOf(codesBilledWith(*combination, row));
}

std::vector<std::string> combinationDetailLines(const Catalog& catalog, const RowCode& row) {
  const auto combination = groupCombination(catalog, row.year, row.kind, row.group);
  if (!combination) return {};
  // A partner's lines name the ZE each combination code bills, when they
  // bill different ones.
  const bool namesZe = !isCombinationCode(*combination, row) && combination->decidesZed();
  std::vector<std::string> lines;
  for (const std::string_view code : codesBilledWith(*combination, row)) {
    std::string line = decoratedOpsCode(catalog, row.year, std::string(code));
    if (namesZe) line.append(" (").append(combination->combinationEntryOf(code)->ze).append(")");
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace catalog
