/*
 * Gathers what is shown for a chosen group and ZE. The group's first line and the ZE's lines come
 * from the catalog. Their footnote marks then become footnote texts, and their OPS lists become
 * codes with the codes' OPS text attached.
 */
#include "catalog/ze_details.h"

#include "catalog/keys.h"

namespace catalog {
namespace {

void addCodes(const Catalog& catalog, std::string_view year, std::string_view list, std::vector<std::string>& codes) {
  for (const std::string& code : splitOpsList(list)) codes.push_back(decoratedOpsCode(catalog, year, code));
}

}  // namespace

std::string decoratedOpsCode(const Catalog& catalog, std::string_view year, const std::string& code) {
  // A code without OPS text for that year is shown bare.
  if (const auto text = catalog.opsText(year, code)) return concat({code, " - ", *text});
  return code;
}

std::vector<std::string_view> footnoteTexts(const Catalog& catalog, std::string_view year, Kind kind,
                                            std::string_view marks) {
  std::vector<std::string_view> texts;
  for (const std::string& mark : footnoteMarks(marks)) {
    const auto text = catalog.footnoteText(year, kind, mark);
    // A mark whose text is missing or empty adds nothing, so texts may be fewer than marks.
    if (text && !text->empty()) texts.push_back(*text);
  }
  return texts;
}

std::string_view opsTextOf(const Catalog& catalog, std::string_view year, std::string_view code) {
  return catalog.opsText(year, code).value_or(std::string_view());
}

ChoiceDetails choiceDetails(const Catalog& catalog, std::string_view year, Kind kind, std::string_view group,
                            std::string_view ze) {
  // Positional: the group line and the ZE's lines are looked up first; the other fields start
  // empty.
  ChoiceDetails details{catalog.firstLineOfGroup(year, kind, group), {}, {}, {}, {},
                        catalog.linesOfZe(year, kind, group, ze), {}, {}};
  if (details.groupLine) {
    details.groupFootnotes = footnoteTexts(catalog, year, kind, details.groupLine->footnoteRefs);
    addCodes(catalog, year, details.groupLine->opsList, details.groupCodes);
    // The group's amount is given only while no ZE is chosen.
    if (ze.empty()) details.groupAmount = details.groupLine->amount;
  }
  if (!details.zeLines.empty()) {
    // The ZE's last line supplies its amount, footnotes and codes.
    const Catalog::LineView last = details.zeLines[details.zeLines.size() - 1];
    details.zeAmount = last.amount;
    details.zeFootnotes = footnoteTexts(catalog, year, kind, last.footnoteRefs);
    addCodes(catalog, year, last.opsList, details.zeCodes);
  }
  return details;
}

}  // namespace catalog
