/*
 * Turns search rows into the texts that the lookup and the window show. A row found through an
 * assignment line takes its year, kind, group and ZE from that line. A word-search row takes them
 * from its catalog line's group key. Amounts are reprinted, and the found-in column names where
 * the match lay.
 */
#include "catalog/queries/search_result.h"

#include "catalog/base/amount.h"

#include "catalog/queries/combination_row.h"
#include "catalog/base/keys.h"

namespace catalog {

std::string amountShown(std::string_view kind, std::string_view amount) {
  // An empty amount of the hospital kind reads "krankenhausindividuell". Any other empty amount
  // goes through printedAmount like any other text.
  if (amount.empty() && kind == kindCodeOf(Kind::Hospital)) return "krankenhausindividuell";
  // One German number everywhere a row is read: with thousands points,
  // whatever form the catalog line has; a text that is no amount as it is.
  return printedAmount(amount).value_or(std::string(amount));
}

int zeLineOf(const Catalog& catalog, std::string_view year, std::string_view kind, std::string_view group,
             std::string_view ze) {
  const auto& table = catalog.catalogTable();
  int found = -1;
  // Keeps the last matching line of the group key, so a ZE listed twice yields the later line. The
  // result is -1 when no line matches.
  for (const int k : catalog.linesWithGroupKey(joinKey({year, kind, group})))
    if (table.ZeCodes.get(k) == ze) found = k;
  return found;
}

namespace {

std::string foundInText(const Catalog& catalog, const SearchRow& row, bool groupRow) {
  const std::string place = groupRow ? "Gruppe" : "ZE";
  switch (row.foundIn) {
    case FoundIn::Subcode: return "Unterkode";
    case FoundIn::Description: return place;
    case FoundIn::OpsText: {
      // A negative opsCode means no OPS text was identified, so only the place is named.
      if (row.opsCode < 0) return place;
      const std::vector<std::string> codes = splitOpsList(catalog.catalogTable().OpsLists.get(row.zeLine));
      const std::string text = "OPS-Text " + codes.at(static_cast<std::size_t>(row.opsCode));
      // When the description also held a word, both are named, as in "ZE, OPS-Text 8-854.2".
      return row.descriptionToo ? place + ", " + text : text;
    }
    default: return {};
  }
}

}  // namespace

LookupRow describeRow(const Catalog& catalog, const SearchResult& result, const SearchRow& row) {
  LookupRow shown;
  // A row made for a code carries its index into the result's codes. A word row carries -1 and
  // leaves the input column empty.
  if (row.code >= 0) shown.entered = result.codes.at(static_cast<std::size_t>(row.code)).entered;
  if (row.foundIn == FoundIn::NoZe) {
    // A NoZe row has no line to read, so its year is the searched year, or empty when all years
    // were searched.
    shown.year = result.year.value_or("");
    shown.description = "kein Zusatzentgelt";
    shown.found = false;
    return shown;
  }
  const auto& table = catalog.catalogTable();
  if (row.assignment >= 0) {
    const AssignmentKey key = splitAssignmentKey(catalog.assignmentTable().AssignmentKeys.get(row.assignment));
    const AssignmentTarget target = splitTarget(catalog.assignmentTable().AssignmentTargets.get(row.assignment));
    shown.matchedCode = key.code;
    shown.year = key.year;
    shown.kind = kindCodeOf(kindOfCode(key.kind));
    shown.group = target.group;
    shown.ze = target.ze;
    if (row.code >= 0) {
      // The code is normalised the same way addRows normalised it, so the combination column
      // judges the same code that the lookup found.
      const std::string code = ops_code::searchCode(ops_code::fieldText(result.codes.at(static_cast<std::size_t>(row.code)).code));
      shown.combination =
          combinationColumnText(catalog, {key.year, kindOfCode(key.kind), target.group, code, key.code});
    }
  } else {
    const GroupKeyFields fields = groupKeyFields(table.GroupKeys.get(row.zeLine));
    shown.year = fields.year;
    shown.kind = fields.kind;
    shown.group = fields.group;
    shown.ze = table.ZeCodes.get(row.zeLine);
  }
  if (row.zeLine >= 0) {
    shown.description = table.Descriptions.get(row.zeLine);
    shown.amount = table.Amounts.get(row.zeLine);
  }
  // A group has no amount of its own to stand in for.
  const bool groupRow = row.assignment < 0 && shown.ze.empty();
  if (!groupRow) shown.amount = amountShown(shown.kind, shown.amount);
  shown.foundIn = foundInText(catalog, row, groupRow);
  return shown;
}

bool hasCombinationText(const Catalog& catalog, const SearchRow& row) {
  // The cheap checks come first: a row with no entered code, a row with no assignment line, or a
  // catalog without combination codes gets no text.
  if (row.code < 0 || row.assignment < 0 || catalog.combinationCodes().empty()) return false;
  const AssignmentKey key = splitAssignmentKey(catalog.assignmentTable().AssignmentKeys.get(row.assignment));
  const AssignmentTarget target = splitTarget(catalog.assignmentTable().AssignmentTargets.get(row.assignment));
  return !catalog.combinationCodes().ofGroup(key.year, kindOfCode(key.kind), target.group).empty();
}

}  // namespace catalog
