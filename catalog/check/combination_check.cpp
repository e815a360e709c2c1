/*
 * Checks the combination code file line by line against a catalog built from the catalog text
 * alone, and reports each faulty line as one error. problemOf tests a line in stages (its form,
 * its group, its ZE, its code) and returns at the first that fails, so no line gets more than one
 * message.
 */
#include "catalog/check/combination_check.h"

#include <algorithm>

#include "catalog/tables/catalog.h"
#include "catalog/tables/combination_line.h"
#include "catalog/base/cp1252.h"
#include "catalog/files/file_names.h"
#include "catalog/base/keys.h"
#include "catalog/files/lines.h"

namespace catalog {
namespace {

// What is wrong with one line; empty when nothing is.
std::string problemOf(const Catalog& catalog, std::string_view text) {
  const auto line = cutCombinationLine(text);
  if (!line) return "Zeile hat nicht die Form Jahr;Art;Gruppe;ZE;OPS-Kode (Jahr vierstellig, Art BE oder KH)";
  const Kind kind = kindOfCode(line->kind);
  if (catalog.linesOfGroup(line->year, kind, line->group).empty())
    return concat({"Gruppe ", line->group, " fehlt im Katalog (", line->year, ", ", line->kind, ")"});
  const Catalog::Lines zeLines = catalog.linesOfZe(line->year, kind, line->group, line->ze);
  if (zeLines.empty()) return concat({"ZE ", line->ze, " fehlt in der Gruppe ", line->group, " (", line->year, ")"});
  // When the ZE has several lines in the group, only the last one's OPS list is searched.
  const std::vector<std::string> codes = splitOpsList(zeLines[zeLines.size() - 1].opsList);
  if (std::none_of(codes.begin(), codes.end(), [&line](const std::string& code) { return cp1252::equalsIgnoringCase(code, line->code); }))
    return concat({"OPS-Kode ", line->code, " steht nicht unter den Kodes von ", line->ze, " (", line->year, ")"});
  return {};
}

}  // namespace

void checkCombinationCodes(std::string_view catalogText, std::string_view combinationText,
                           const std::function<void(const Finding&)>& report) {
  Catalog catalog;
  // Only the catalog text is loaded; the other three texts are empty.
  catalog.loadTexts({catalogText, {}, {}, {}});
  // Counted from 1, as the lines of a Finding are.
  int number = 0;
  for (const std::string_view text : lineViews(combinationText)) {
    ++number;
    if (std::string problem = problemOf(catalog, text); !problem.empty())
      report(Finding{kCombinationFile, number, Severity::Error, std::move(problem)});
  }
}

}  // namespace catalog
