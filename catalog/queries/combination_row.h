#pragma once
// What a search row of a group with combination codes (combination_rule.h)
// says of its code: the codes it bills with. A partner needs one of the
// group's combination codes, a combination code one of the partners. The
// code is a combination code when it, or the assignment line's code that
// found it, is one.

#include <string>
#include <string_view>
#include <vector>

#include "catalog/tables/catalog.h"
#include "catalog/rules/combination_rule.h"

namespace catalog {

// Where a row found its code: the group of the assignment line, the code
// as the OPS field reads it ("8-83b.80") and the line's own code, which
// may be a "*" form.
struct RowCode {
  std::string_view year;
  Kind kind;
  std::string_view group;
  std::string_view code, matchedCode;
};

// The codes the row's code bills with, in the combination's order.
std::vector<std::string_view> codesBilledWith(const GroupCombination& combination, const RowCode& row);

// The row's "Kombination" column: "nur mit 8-83b.80, 8-83b.82 oder
// 8-83b.83"; empty for a group without combination codes.
std::string combinationColumnText(const Catalog& catalog, const RowCode& row);

// The same codes for the details, each "code - OPS text" as the details
// show codes; a combination code that chooses between the group's ZEs
// names its ZE. None for a group without combination codes.
std::vector<std::string> combinationDetailLines(const Catalog& catalog, const RowCode& row);

}  // namespace catalog
