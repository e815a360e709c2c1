#pragma once
// One ZE's details as every window shows them: the main window's boxes and
// the search window's pane read the same texts by the same rules. The
// group's line is the first line of the group's key, letter case ignored;
// the ZE's, the last of its lines; footnote marks give their texts, where
// there are any; an OPS code with a text of its year reads "code - text"
// (also for an empty text), one without stays bare.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/tables/catalog.h"
#include "catalog/base/keys.h"

namespace catalog {

// What the main window shows for its choice, from one query: the group
// line's description, footnotes and codes, the ZE's lines (every one adds
// its description, the last gives amount, footnotes and codes) and the
// amount caption (the group line's while no ZE is chosen, the ZE's last
// line's when it has lines). Views into the catalog, valid until it
// changes; the ZE is compared exactly.
struct ChoiceDetails {
  std::optional<Catalog::LineView> groupLine;
  std::vector<std::string_view> groupFootnotes, zeFootnotes;
  std::vector<std::string> groupCodes, zeCodes;
  Catalog::Lines zeLines;
  std::optional<std::string_view> groupAmount, zeAmount;
  // The lines of groupCodes and zeCodes whose code bills only in
  // combination (combination_rule.h), and the code's length in the line:
  // the window shades them as the annexes print them.
  struct CombinationCode {
    std::size_t line, length;
    bool operator==(const CombinationCode&) const = default;
  };
  std::vector<CombinationCode> groupCombinationCodes, zeCombinationCodes;
};

ChoiceDetails choiceDetails(const Catalog& catalog, std::string_view year, Kind kind, std::string_view group,
                            std::string_view ze);

// The rules the details are made by, for a window that shows them piece by
// piece.
std::string decoratedOpsCode(const Catalog& catalog, std::string_view year, const std::string& code);
std::vector<std::string_view> footnoteTexts(const Catalog& catalog, std::string_view year, Kind kind,
                                            std::string_view marks);

// The code of a line decoratedOpsCode made: before " - ", or the whole line.
std::string_view codeOfDecoratedLine(std::string_view line);

// The OPS text of a code in a year, or empty.
std::string_view opsTextOf(const Catalog& catalog, std::string_view year, std::string_view code);

}  // namespace catalog
