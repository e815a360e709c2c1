/*
 * Builds the OPS lookup's rows. search collects assignment lines for each code and year, and
 * lookup turns each row into texts through describeRow. Rows point into the result's codes by
 * index, so the rows are valid only together with that result. The year list is filled lazily into
 * a mutable member, so the const search methods may write it on first use.
 */
#include "catalog/queries/ops_lookup.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include "catalog/base/cp1252.h"
#include "catalog/base/ops_code.h"
#include "catalog/base/keys.h"

namespace catalog {

OpsLookup::OpsLookup(const Catalog& catalog) : catalog_(catalog) {}

// All years newest first, as a coder reads them (the year list itself
// follows the file's order); a pass over the lines, made when first asked.
const std::vector<std::string>& OpsLookup::allYears() const {
  // Filled on the first call and cached afterwards. std::greater sorts the year strings in
  // descending order, which puts newer years first.
  if (!years_) {
    years_ = catalog_.yearsLastFirst();
    std::sort(years_->begin(), years_->end(), std::greater<>());
  }
  return *years_;
}

SearchResult OpsLookup::search(std::vector<ops_code::CodeInText> codes, const std::optional<std::string>& year) const {
  SearchResult result;
  result.codes = std::move(codes);
  result.year = year;
  for (int code = 0; code < static_cast<int>(result.codes.size()); ++code) {
    const std::size_t before = result.rows.size();
    // A given year searches only that year. Otherwise every year is searched, newest first, so a
    // code's rows come grouped by year.
    for (const std::string& y : year ? std::vector<std::string>{*year} : allYears()) addRows(result, code, y);
    // When no searched year added a row for this code, one NoZe row with no assignment or ZE line
    // is added, so the code still appears in the output.
    if (result.rows.size() == before) result.rows.push_back({FoundIn::NoZe, code, -1, -1, -1, false});
  }
  return result;
}

std::vector<LookupRow> OpsLookup::lookup(const std::vector<ops_code::CodeInText>& codes,
                                         const std::optional<std::string>& year) const {
  const SearchResult result = search(codes, year);
  std::vector<LookupRow> rows;
  rows.reserve(result.rows.size());
  for (const SearchRow& row : result.rows) rows.push_back(describeRow(catalog_, result, row));
  return rows;
}

std::vector<LookupRow> OpsLookup::lookup(const std::vector<std::string>& codes,
                                         const std::optional<std::string>& year) const {
  std::vector<ops_code::CodeInText> asWritten;
  // A plain code serves as both the entered text and the searched text.
  for (const std::string& code : codes) asWritten.push_back({code, code});
  return lookup(asWritten, year);
}

namespace {

// The code without its empty positions at the end, when it is a whole
// category or more ("8-854"), for the lines of its longer codes.
std::optional<std::string> categoryPrefix(std::string code) {
  while (!code.empty() && code.back() == ' ') code.pop_back();
  // After trailing blanks are trimmed, a code shorter than five characters or with a blank inside
  // gives no prefix. For example, "8-854" qualifies and "8-85" does not.
  if (code.size() < 5 || code.find(' ') != std::string::npos) return std::nullopt;
  return code;
}

}  // namespace

void OpsLookup::addRows(SearchResult& result, int codeIndex, const std::string& year) const {
  // The code goes through the OPS field's text form first, so every spelling of it finds the same
  // lines.
  const std::string code = ops_code::searchCode(ops_code::fieldText(result.codes[static_cast<std::size_t>(codeIndex)].code));
  const AssignmentIndex& index = catalog_.assignments();
  std::set<int> taken;
  const auto add = [&](int line, FoundIn foundIn) {
    // The taken set adds each line once per code and year. A line reached by several keys, or also
    // by a later pass, keeps its first position and its first FoundIn.
    if (!taken.insert(line).second) return;
    const AssignmentKey key = splitAssignmentKey(catalog_.assignmentTable().AssignmentKeys.get(line));
    const AssignmentTarget target = splitTarget(catalog_.assignmentTable().AssignmentTargets.get(line));
    // The catalog line of the line's group and ZE in this year, or -1 when there is none.
    const int zeLine = zeLineOf(catalog_, year, kindCodeOf(kindOfCode(key.kind)), target.group, target.ze);
    result.rows.push_back({foundIn, codeIndex, line, zeLine, -1, false});
  };
  for (const Kind kind : kKindsInSearchOrder)
    for (const std::string& keyCode : ops_code::searchKeyCodes(code))
      for (const int line : index.linesWithCode(keyCode, year, kind)) add(line, FoundIn::Code);
  for (const Kind kind : kKindsInSearchOrder)
    for (const int line : index.wildcardLinesCovering(code, year, kind)) add(line, FoundIn::Code);
  // Only a category or a longer code gets subcode rows. They are ordered by kind in search order,
  // and within a kind in the index's order. Lines already taken are not added again.
  if (const auto prefix = categoryPrefix(code)) {
    const std::vector<int> longer = index.linesWithLongerCodes(*prefix, year);
    const auto& keys = catalog_.assignmentTable().AssignmentKeys;
    for (const Kind kind : kKindsInSearchOrder)
      for (const int line : longer)
        if (cp1252::equalsIgnoringCase(splitAssignmentKey(keys.get(line)).kind, kindCodeOf(kind)))
          add(line, FoundIn::Subcode);
  }
}

std::string_view lookupColumnTitle(LookupColumn column) {
  // The order must match LookupColumn, because the enum's value indexes this array.
  static constexpr std::string_view kTitles[] = {"Eingabe", "Zuordnung",   "Jahr",   "Art",        "Gruppe",
                                                 "ZE",      "Bezeichnung", "Betrag", "Fundstelle", "Kombination"};
  return kTitles[static_cast<std::size_t>(column)];
}

std::string lookupHeader() {
  std::string header;
  // Runs up to Combination, the enum's last value, and puts tabs between the titles.
  for (int column = 0; column <= static_cast<int>(LookupColumn::Combination); ++column)
    header.append(column ? "\t" : "").append(lookupColumnTitle(static_cast<LookupColumn>(column)));
  return header;
}

// Same order as the enum and the header, which lookupLine relies on.
std::vector<std::string_view> lookupFields(const LookupRow& row) {
  return {row.entered, row.matchedCode, row.year,   row.kind,    row.group,
          row.ze,      row.description, row.amount, row.foundIn, row.combination};
}

std::string lookupLine(const LookupRow& row) {
  std::string line;
  bool first = true;
  for (const std::string_view field : lookupFields(row)) {
    // exchange returns the old flag, so only the first field goes without a leading tab.
    if (!std::exchange(first, false)) line += '\t';
    line += field;
  }
  return line;
}

}  // namespace catalog
