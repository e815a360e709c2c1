/*
 * Builds the plain text of the search window's pane for one result row, in German, from the
 * results model and the catalog. A row that was not found gets a single line. A found row gets its
 * ZE or group heading, year and kind, and amount. Then comes the code that found it with its
 * combination lines, or the group's and ZE's codes that hold a searched word. After those come the
 * footnotes and code lists, each as a titled section that is dropped when empty, and finally, when
 * year comparisons are given, the ZE's amounts in the other years.
 */
#include "app/search/search_details.h"

#include <QStringList>
#include <algorithm>

#include "app/search/search_results_model.h"
#include "app/text_codec.h"
#include "catalog/queries/combination_row.h"
#include "catalog/base/keys.h"
#include "catalog/queries/search.h"
#include "catalog/rules/ze_details.h"

namespace app {
namespace {

// Only a code of the federal kind is labelled as such; every other kind gets the hospital-specific
// label.
QString kindName(const std::string& kind) {
  return catalog::kindOfCode(kind) == catalog::Kind::Federal ? QStringLiteral("bundeseinheitlich")
                                                             : QStringLiteral("krankenhausindividuell");
}

template <typename Text>
void addSection(QStringList& lines, const QString& title, const std::vector<Text>& entries) {
  // An empty list adds nothing, not even its title; otherwise a blank line sets the section apart
  // and each entry is indented by two spaces.
  if (entries.empty()) return;
  lines << QString() << title;
  for (const Text& entry : entries) lines << QStringLiteral("  ") + toQString(entry);
}

// The OPS text of the code that found the row: the code as entered, else
// the line's own (a wildcard line has none).
QString matchedCodeLine(const catalog::Catalog& catalog, const catalog::LookupRow& row, const std::string& code) {
  // The text looked up for the entered code comes first; only when it is empty is the matched
  // line's code tried.
  std::string_view text = catalog::opsTextOf(catalog, row.year, code);
  if (text.empty()) text = catalog::opsTextOf(catalog, row.year, row.matchedCode);
  QString line = QStringLiteral("OPS-Kode %1").arg(toQString(code));
  // The assignment note is added only when the row was found through a line whose code differs
  // from the entered one.
  if (row.matchedCode != code) line += QStringLiteral(" (Zuordnung %1)").arg(toQString(row.matchedCode));
  return line + QStringLiteral(": ") + (text.empty() ? QStringLiteral("kein OPS-Text") : toQString(text));
}

// The ZE's codes whose text holds one of the words searched for.
std::vector<std::string> codesWithWords(const std::vector<std::string>& codes, const std::vector<std::string>& words) {
  std::vector<std::string> matching;
  for (const std::string& code : codes) {
    // Each code is folded for searching and kept if any searched word occurs in it as a substring;
    // the order of the input is kept and duplicates stay.
    const std::string folded = catalog::searchFolded(code);
    if (std::any_of(words.begin(), words.end(), [&](const std::string& w) { return folded.find(w) != std::string::npos; }))
      matching.push_back(code);
  }
  return matching;
}

// The ZE's partners in the other years of the catalog, each year paired
// with the next as the year comparison pairs them.
QStringList otherYearsSection(catalog::YearComparisons& comparisons, const catalog::LookupRow& row) {
  QStringList lines{QString(), QStringLiteral("In anderen Jahren:")};
  for (const auto& entry : comparisons.amountsThroughYears(row.year, catalog::kindOfCode(row.kind), row.group, row.ze)) {
    // The row's own year is already shown above, so only the other years are listed.
    if (entry.year == row.year) continue;
    lines << QStringLiteral("  %1 %2: %3")
                 .arg(toQString(entry.year), toQString(entry.code),
                      toQString(catalog::amountShown(row.kind, entry.amount)));
  }
  // Two lines means only the blank line and the title were added, so no other year had a partner.
  if (lines.size() == 2) lines << QStringLiteral("  keine Entsprechung");
  return lines;
}

}  // namespace

QString detailsText(const SearchResultsModel& model, int index, catalog::YearComparisons* comparisons) {
  const catalog::Catalog* catalog = model.catalog();
  // Without a catalog (a cleared model) there is nothing to describe.
  if (!catalog) return {};
  const catalog::SearchResult& result = model.result();
  // The raw search row tells whether an entered code found it; at() throws for an index outside
  // the result.
  const catalog::SearchRow& source = result.rows.at(static_cast<std::size_t>(index));
  const catalog::LookupRow row = model.row(index);
  if (!row.found) return QStringLiteral("%1: kein Zusatzentgelt").arg(toQString(row.entered));

  // The main window's query for the row's choice; a group's row has no ZE,
  // so the ZE's half stays out.
  catalog::ChoiceDetails details =
      catalog::choiceDetails(*catalog, row.year, catalog::kindOfCode(row.kind), row.group, row.ze);
  // A group's row has no ZE of its own, so the ZE's footnotes and codes are dropped before any
  // section is built.
  if (row.ze.empty()) {
    details.zeFootnotes.clear();
    details.zeCodes.clear();
  }
  const std::string_view groupDescription = details.groupLine ? details.groupLine->description : std::string_view();
  QStringList lines;
  lines << (row.ze.empty() ? QStringLiteral("Gruppe %1").arg(toQString(row.group)) : toQString(row.ze)) +
               QStringLiteral(" \u2013 ") + toQString(row.description);
  if (!row.ze.empty())
    lines << QStringLiteral("Gruppe %1 \u2013 %2").arg(toQString(row.group), toQString(groupDescription));
  lines << QStringLiteral("%1, %2").arg(toQString(row.year), kindName(row.kind));
  if (!row.ze.empty()) lines << QStringLiteral("Betrag: ") + toQString(row.amount);
  // A non-negative code index means the row came from an entered code; otherwise it came from a
  // word search.
  if (source.code >= 0) {
    // The entered field is brought into the form the catalog's lookups use before it is shown and
    // matched.
    const std::string code = catalog::ops_code::searchCode(
        catalog::ops_code::fieldText(result.codes.at(static_cast<std::size_t>(source.code)).code));
    lines << matchedCodeLine(*catalog, row, code);
    if (!row.foundIn.empty()) lines << QStringLiteral("Gefunden als ") + toQString(row.foundIn);
    addSection(lines, QStringLiteral("Nur in Kombination mit:"),
               catalog::combinationDetailLines(
                   *catalog, {row.year, catalog::kindOfCode(row.kind), row.group, code, row.matchedCode}));
  } else {
    lines << QStringLiteral("Gefunden in: ") + toQString(row.foundIn);
    // The group's codes come first, then the ZE's, and only those holding a searched word are
    // listed.
    std::vector<std::string> codes = details.groupCodes;
    codes.insert(codes.end(), details.zeCodes.begin(), details.zeCodes.end());
    addSection(lines, QStringLiteral("Passende OPS-Kodes:"), codesWithWords(codes, result.words));
  }
  addSection(lines, QStringLiteral("Fu\u00DFnoten der Gruppe:"), details.groupFootnotes);
  addSection(lines, QStringLiteral("Fu\u00DFnoten der ZE:"), details.zeFootnotes);
  addSection(lines, QStringLiteral("OPS-Kodes der Gruppe:"), details.groupCodes);
  addSection(lines, QStringLiteral("OPS-Kodes der ZE:"), details.zeCodes);
  // Other years need both the comparisons and a ZE; a group row never gets this section.
  if (comparisons && !row.ze.empty()) lines << otherYearsSection(*comparisons, row);
  return lines.join(QLatin1Char('\n'));
}

}  // namespace app
