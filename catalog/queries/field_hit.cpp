/*
 * Gathers what the status line shows about an OPS field hit. It takes the assignment line's own
 * code and, when the hit's group has combination codes, a combination note. It also runs the OPS
 * lookup on the one code to list the other groups or ZEs that the code triggers in the year.
 */
#include "catalog/queries/field_hit.h"

#include <algorithm>

#include "catalog/rules/combination_rule.h"
#include "catalog/queries/ops_lookup.h"

namespace catalog {

FieldHitFacts fieldHitFacts(const Catalog& catalog, const std::string& code, int line, const std::string& year,
                            Kind kind, const std::string& group, const std::string& ze) {
  FieldHitFacts facts{std::string(catalog.assignmentCode(line)), {}, {}};
  const std::string_view kindCode = kindCodeOf(kind);
  const auto combination = groupCombination(catalog, year, kind, group);
  if (combination) facts.combinationNote = combinationNote(*combination, code, facts.matchedCode);
  for (const LookupRow& row : OpsLookup(catalog).lookup(std::vector<std::string>{code}, year)) {
    if (!row.found || !row.foundIn.empty()) continue;  // "Unterkode": a longer code, not this one
    // Skips rows of the hit's own ZE. When the group has combination codes, the next check also
    // skips every other ZE of that group.
    if (row.kind == kindCode && row.group == group && row.ze == ze) continue;
    // The combination code decides among the group's ZEs, not this one.
    if (combination && row.kind == kindCode && row.group == group) continue;
    // A line without a ZE is listed under its group code, and each name is listed once.
    const std::string other = row.ze.empty() ? row.group : row.ze;
    if (std::find(facts.alsoTriggered.begin(), facts.alsoTriggered.end(), other) == facts.alsoTriggered.end())
      facts.alsoTriggered.push_back(other);
  }
  return facts;
}

bool boxLineShowsCode(std::string_view line, std::string_view code) {
  // For code "8-854.2", "8-854.2 - text" matches, but "8-854.20" does not, because the three
  // characters after the code must be " - ".
  return line == code || (line.size() >= code.size() + 3 && line.starts_with(code) && line.substr(code.size(), 3) == " - ");
}

}  // namespace catalog
