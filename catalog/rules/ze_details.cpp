/*
 * Builds the details one ZE choice shows, from catalog queries. choiceDetails looks up the group's
 * first line and the ZE's lines, then passes each through the same helpers the header offers:
 * footnote marks become texts, OPS lists become decorated code lines, and codes that bill only in
 * combination are marked by their place in the list. The group line gives the amount only while
 * the ZE is empty, and the ZE's last line gives its amount, footnotes and codes.
 */
#include "catalog/rules/ze_details.h"

#include "catalog/rules/combination_rule.h"
#include "catalog/base/keys.h"

namespace catalog {
namespace {

// Appends one decorated line per code of the split list, in list order. Empty codes are decorated
// too, so line i of the result always matches place i that combinationCodesOf reports for the same
// list.
void addCodes(const Catalog& catalog, std::string_view year, std::string_view list, std::vector<std::string>& codes) {
  for (const std::string& code : splitOpsList(list)) codes.push_back(decoratedOpsCode(catalog, year, code));
}

// The codes of a list that bill only in combination, by their place in it.
std::vector<ChoiceDetails::CombinationCode> combinationCodesOf(const std::optional<GroupCombination>& combination,
                                                               std::string_view list) {
  std::vector<ChoiceDetails::CombinationCode> found;
  // Without a combination rule for the group, no code is marked.
  if (!combination) return found;
  const std::vector<std::string> codes = splitOpsList(list);
  // Index i is the code's place in the split list and its size is its length; decoratedOpsCode
  // puts the code first, so the window shades the first length characters of line i.
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (!codes[i].empty() && combination->combinationEntryOf(codes[i])) found.push_back({i, codes[i].size()});
  return found;
}

}  // namespace

std::string decoratedOpsCode(const Catalog& catalog, std::string_view year, const std::string& code) {
  // A code with an entry for the year reads "code - text" even when that text is empty, because
  // only the optional's presence is tested.
  if (const auto text = catalog.opsText(year, code)) return concat({code, " - ", *text});
  return code;
}

std::vector<std::string_view> footnoteTexts(const Catalog& catalog, std::string_view year, Kind kind,
                                            std::string_view marks) {
  std::vector<std::string_view> texts;
  for (const std::string& mark : footnoteMarks(marks)) {
    const auto text = catalog.footnoteText(year, kind, mark);
    // Marks with no footnote or with an empty text add nothing, so the result can be shorter than
    // the list of marks.
    if (text && !text->empty()) texts.push_back(*text);
  }
  return texts;
}

// find gives npos when the line has no " - ", and substr(0, npos) keeps the whole line.
std::string_view codeOfDecoratedLine(std::string_view line) { return line.substr(0, line.find(" - ")); }

std::string_view opsTextOf(const Catalog& catalog, std::string_view year, std::string_view code) {
  return catalog.opsText(year, code).value_or(std::string_view());
}

ChoiceDetails choiceDetails(const Catalog& catalog, std::string_view year, Kind kind, std::string_view group,
                            std::string_view ze) {
  // Aggregate order: the group line, four empty footnote and code lists, the ZE's lines, then
  // empty amounts and combination lists, all filled below.
  ChoiceDetails details{catalog.firstLineOfGroup(year, kind, group), {}, {}, {}, {},
                        catalog.linesOfZe(year, kind, group, ze), {}, {}, {}, {}};
  const auto combination = groupCombination(catalog, year, kind, group);
  if (details.groupLine) {
    details.groupCombinationCodes = combinationCodesOf(combination, details.groupLine->opsList);
    details.groupFootnotes = footnoteTexts(catalog, year, kind, details.groupLine->footnoteRefs);
    addCodes(catalog, year, details.groupLine->opsList, details.groupCodes);
    // The group's amount shows only while no ZE is chosen; with a ZE, only zeAmount can be set.
    if (ze.empty()) details.groupAmount = details.groupLine->amount;
  }
  if (!details.zeLines.empty()) {
    // Only the last ZE line gives amount, footnotes and codes; the earlier lines contribute only
    // through zeLines.
    const Catalog::LineView last = details.zeLines[details.zeLines.size() - 1];
    details.zeAmount = last.amount;
    details.zeFootnotes = footnoteTexts(catalog, year, kind, last.footnoteRefs);
    addCodes(catalog, year, last.opsList, details.zeCodes);
    details.zeCombinationCodes = combinationCodesOf(combination, last.opsList);
  }
  return details;
}

}  // namespace catalog
