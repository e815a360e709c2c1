#include "catalog/queries/case_summary.h"

#include <algorithm>
#include <unordered_map>

#include "catalog/rules/combination_rule.h"
#include "catalog/base/cp1252.h"
#include "catalog/base/ops_code.h"
#include "catalog/base/keys.h"
#include "catalog/queries/year_comparison.h"

namespace catalog {
namespace {

// What one row of the search names: an assignment line's kind, group and ZE.
struct Target {
  Kind kind;
  std::string group, ze;
  bool operator==(const Target&) const = default;
  std::string shownZe() const { return ze.empty() ? group : ze; }
};

Target targetOf(const Catalog& catalog, const SearchRow& row) {
  const AssignmentKey key = splitAssignmentKey(catalog.assignmentTable().AssignmentKeys.get(row.assignment));
  const AssignmentTarget target = splitTarget(catalog.assignmentTable().AssignmentTargets.get(row.assignment));
  return {kindOfCode(key.kind), std::string(target.group), std::string(target.ze)};
}

void addOnce(std::vector<std::string>& items, std::string item) {
  if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(std::move(item));
}

std::string joined(const std::vector<std::string>& items, std::string_view separator) {
  std::string text;
  for (const std::string& item : items) text.append(text.empty() ? "" : separator).append(item);
  return text;
}

class CaseReader {
 public:
  CaseReader(const Catalog& catalog, const SearchResult& result) : catalog_(catalog) {
    year_ = result.year.value_or("");
    // Codes in any spelling ("883b82"), as the search read them: one code
    // listed in two spellings counts as one, and its spelling decides
    // nothing of its combination.
    for (const ops_code::CodeInText& code : result.codes) {
      std::string searched = ops_code::searchCode(ops_code::fieldText(code.code));
      while (searched.ends_with(' ')) searched.pop_back();
      // In small letters, as the classification prints its codes.
      codes_.push_back(cp1252::folded(searched));
    }
    rowsOfCode_.resize(result.codes.size());
    used_.resize(result.codes.size(), false);
    for (const SearchRow& row : result.rows)
      if (row.foundIn == FoundIn::Code && row.assignment >= 0)
        rowsOfCode_[static_cast<std::size_t>(row.code)].push_back(targetOf(catalog, row));
  }

  CaseSummary summary() {
    for (std::size_t code = 0; code < rowsOfCode_.size(); ++code) readCode(code);
    for (std::size_t g = 0; g < groups_.size(); ++g) billCombinations(groups_[g]);
    for (const GroupCase& group : groups_) explainUnbilled(group);
    CaseSummary summary;
    summary.year = year_;
    summary.lines.reserve(billable_.size() + unbilled_.size() + noZe_.size());
    Amount total{0, 2};
    for (std::size_t i = 0; i < billable_.size(); ++i) {
      finishBillable(i, total);
      summary.lines.push_back(std::move(billable_[i]));
    }
    for (CaseLine& line : unbilled_) summary.lines.push_back(std::move(line));
    for (CaseLine& line : noZe_) summary.lines.push_back(std::move(line));
    summary.total = formatAmount(total);
    return summary;
  }

 private:
  // A group with combination codes and the listed codes that belong to it.
  struct GroupCase {
    Kind kind;
    GroupCombination combination;
    std::vector<std::size_t> combinationCodes, partnerCodes;  // indexes of the listed codes
  };

  const std::string& codeText(std::size_t code) const { return codes_[code]; }

  // A code takes part in every group with combination codes it belongs
  // to, whichever ZE the field selects first; when that one bills alone,
  // the code bills it, and may still be the partner of a combination.
  void readCode(std::size_t code) {
    const std::vector<Target>& targets = rowsOfCode_[code];
    if (targets.empty()) return addNoZe(code);
    joinCombinationGroups(code, targets);
    if (groupCase(targets.front())) return;
    const std::size_t line = billableLine(targets.front());
    ++billable_[line].count;
    addOnce(decidingCodes_[line], codeText(code));
    for (std::size_t t = 1; t < targets.size(); ++t)
      if (!(targets[t] == targets.front())) addOnce(alsoPossible_[line], targets[t].shownZe());
    used_[code] = true;
  }

  void joinCombinationGroups(std::size_t code, const std::vector<Target>& targets) {
    for (const Target& target : targets) {
      GroupCase* group = groupCase(target);
      if (!group) continue;
      std::vector<std::size_t>& codes =
          group->combination.combinationEntryOf(codeText(code)) ? group->combinationCodes : group->partnerCodes;
      // The code's ZEs of one group come one after the other.
      if (codes.empty() || codes.back() != code) codes.push_back(code);
    }
  }

  // The case of the target's group when the group has combination codes.
  // A list of thousands of codes asks this for each: the groups are kept by
  // name, each asked of the catalog once.
  GroupCase* groupCase(const Target& target) {
    const auto [known, isNew] = groupOf_.try_emplace(joinKey({kindCodeOf(target.kind), target.group}), -1);
    if (!isNew) return known->second < 0 ? nullptr : &groups_[static_cast<std::size_t>(known->second)];
    auto combination = groupCombination(catalog_, year_, target.kind, target.group);
    if (!combination) return nullptr;
    known->second = static_cast<int>(groups_.size());
    groups_.push_back({target.kind, std::move(*combination), {}, {}});
    return &groups_.back();
  }

  void billCombinations(const GroupCase& group) {
    if (group.combinationCodes.empty() || group.partnerCodes.empty()) return;
    const std::string& partner = codeText(group.partnerCodes.front());
    for (const std::size_t code : group.combinationCodes) {
      const CombinationCodes::Entry* entry = group.combination.combinationEntryOf(codeText(code));
      const std::size_t line = billableLine({group.kind, group.combination.group, std::string(entry->ze)});
      ++billable_[line].count;
      addOnce(decidingCodes_[line], partner + " + " + codeText(code));
      used_[code] = true;
    }
    for (const std::size_t code : group.partnerCodes) used_[code] = true;
  }

  bool used(std::size_t code) const { return used_[code]; }

  // A group that bills nothing: its codes that found no combination
  // anywhere, and what they lack.
  void explainUnbilled(const GroupCase& group) {
    if (!group.combinationCodes.empty() && !group.partnerCodes.empty()) return;
    std::vector<std::string> partnersAlone;
    std::size_t partnerCount = 0;
    for (const std::size_t code : group.partnerCodes) {
      if (used(code)) continue;
      ++partnerCount;
      addOnce(partnersAlone, codeText(code));
    }
    if (!partnersAlone.empty()) {
      CaseLine line = describedLine(CaseStatus::NotBillable, {group.kind, group.combination.group, {}});
      line.count = partnerCount;
      line.codes = joined(partnersAlone, ", ");
      line.note = line.codes + " ohne Kombinationskode";
      unbilled_.push_back(std::move(line));
    }
    for (const std::size_t code : group.combinationCodes) {
      if (used(code)) continue;
      const CombinationCodes::Entry* entry = group.combination.combinationEntryOf(codeText(code));
      const Target target{group.kind, group.combination.group, std::string(entry->ze)};
      const std::string note = codeText(code) + " ohne " + eitherOf(group.combination.partners);
      const auto same = std::find_if(unbilled_.begin(), unbilled_.end(), [&](const CaseLine& line) {
        return line.kind == kindCodeOf(target.kind) && line.group == target.group && line.ze == target.ze && line.note == note;
      });
      if (same != unbilled_.end()) {
        ++same->count;
        continue;
      }
      CaseLine line = describedLine(CaseStatus::NotBillable, target);
      line.count = 1;
      line.codes = codeText(code);
      line.note = note;
      unbilled_.push_back(std::move(line));
    }
  }

  void addNoZe(std::size_t code) {
    const auto [known, isNew] = noZeLineOf_.try_emplace(codeText(code), noZe_.size());
    if (!isNew) {
      ++noZe_[known->second].count;
      return;
    }
    CaseLine line;
    line.status = CaseStatus::NoZe;
    line.count = 1;
    line.codes = codeText(code);
    noZe_.push_back(std::move(line));
  }

  // The billable line of the target's ZE, made on its first code.
  std::size_t billableLine(const Target& target) {
    const auto [known, isNew] =
        billableLineOf_.try_emplace(joinKey({kindCodeOf(target.kind), target.group, target.shownZe()}), billable_.size());
    if (!isNew) return known->second;
    billable_.push_back(describedLine(CaseStatus::Billable, target));
    billable_.back().footnotes = footnotesOf(target);
    decidingCodes_.emplace_back();
    alsoPossible_.emplace_back();
    return billable_.size() - 1;
  }

  // The line's ZE (or group) as the window describes it.
  CaseLine describedLine(CaseStatus status, const Target& target) const {
    CaseLine line;
    line.status = status;
    line.kind = kindCodeOf(target.kind);
    line.group = target.group;
    line.ze = target.shownZe();
    const int zeLine = zeLineOf(catalog_, year_, line.kind, target.group, target.ze);
    if (zeLine >= 0) {
      line.description = catalog_.catalogTable().Descriptions.get(zeLine);
      // A group billed as a whole has its amount on its group line.
      if (status == CaseStatus::Billable || !target.ze.empty()) line.amount = amountShown(line.kind, catalog_.catalogTable().Amounts.get(zeLine));
    }
    return line;
  }

  // The group's footnotes and the ZE's, each once, "mark: text".
  std::vector<std::string> footnotesOf(const Target& target) const {
    std::vector<std::string> footnotes;
    const auto addMarks = [&](std::string_view refs) {
      for (const std::string& mark : footnoteMarks(refs))
        if (const auto text = catalog_.footnoteText(year_, target.kind, mark); text && !text->empty())
          addOnce(footnotes, mark + ": " + std::string(*text));
    };
    if (const auto groupLine = catalog_.firstLineOfGroup(year_, target.kind, target.group)) addMarks(groupLine->footnoteRefs);
    const Catalog::Lines zeLines = catalog_.linesOfZe(year_, target.kind, target.group, target.ze);
    if (!target.ze.empty() && !zeLines.empty()) addMarks(zeLines[zeLines.size() - 1].footnoteRefs);
    return footnotes;
  }

  // Its codes, the other ZEs they may stand for, and its sum, added to the
  // federal total.
  void finishBillable(std::size_t i, Amount& total) {
    CaseLine& line = billable_[i];
    line.codes = joined(decidingCodes_[i], ", ");
    if (!alsoPossible_[i].empty()) line.note = "auch " + joined(alsoPossible_[i], ", ") + " m\xF6glich";
    if (line.kind != kindCodeOf(Kind::Federal)) return;
    const auto amount = parseAmount(line.amount);
    if (!amount) return;
    const Amount sum = times(atScale(*amount, 2), static_cast<long long>(line.count));
    line.sum = formatAmount(sum);
    total.units += sum.units;
  }

  const Catalog& catalog_;
  std::vector<std::string> codes_;  // the listed codes as the search reads them
  std::string year_;
  std::vector<std::vector<Target>> rowsOfCode_;
  std::vector<GroupCase> groups_;
  std::unordered_map<std::string, int> groupOf_;  // "KK;group": its index in groups_, -1 for a plain group
  std::vector<bool> used_;                          // per listed code: billed in a combination
  std::vector<CaseLine> billable_, unbilled_, noZe_;
  std::unordered_map<std::string, std::size_t> billableLineOf_;  // "KK;group;ZE"
  std::unordered_map<std::string, std::size_t> noZeLineOf_;      // by code
  std::vector<std::vector<std::string>> decidingCodes_, alsoPossible_;  // per billable line
};

}  // namespace

CaseSummary summarizeCase(const Catalog& catalog, const SearchResult& result) {
  return CaseReader(catalog, result).summary();
}

std::string_view caseStatusText(CaseStatus status) {
  switch (status) {
    case CaseStatus::Billable: return "abrechenbar";
    case CaseStatus::NotBillable: return "nicht abrechenbar";
    case CaseStatus::NoZe: return "kein ZE";
  }
  return {};
}

std::string caseHint(const CaseLine& line) {
  std::vector<std::string> parts;
  if (!line.note.empty()) parts.push_back(line.note);
  for (const std::string& footnote : line.footnotes) parts.push_back("Fu\xDFnote " + footnote);
  return joined(parts, "; ");
}

std::string_view caseColumnTitle(CaseColumn column) {
  static constexpr std::string_view kTitles[] = {"Status", "ZE",    "Bezeichnung", "Anzahl",
                                                 "Betrag", "Summe", "Kodes",       "Hinweis"};
  return kTitles[static_cast<std::size_t>(column)];
}

std::vector<std::string> caseLineFields(const CaseLine& line) {
  return {std::string(caseStatusText(line.status)), line.ze, line.description, std::to_string(line.count),
          line.amount, line.sum, line.codes, caseHint(line)};
}

std::vector<std::string> caseTotalFields(const CaseSummary& summary) {
  std::vector<std::string> fields(kCaseColumns);
  fields[static_cast<std::size_t>(CaseColumn::Status)] = "Summe";
  fields[static_cast<std::size_t>(CaseColumn::Sum)] = summary.total;
  return fields;
}

std::string caseHeader() {
  std::vector<std::string> titles;
  for (int column = 0; column < kCaseColumns; ++column)
    titles.emplace_back(caseColumnTitle(static_cast<CaseColumn>(column)));
  return joinCells(titles);
}

std::string caseLineText(const CaseLine& line) { return joinCells(caseLineFields(line)); }

std::string caseTotalText(const CaseSummary& summary) { return joinCells(caseTotalFields(summary)); }

std::string caseTotalNote(const CaseSummary& summary) {
  std::vector<std::string> hospitalZes;
  for (const CaseLine& line : summary.lines)
    if (line.status == CaseStatus::Billable && line.kind == kindCodeOf(Kind::Hospital)) addOnce(hospitalZes, line.ze);
  std::string note = "Summe bundeseinheitlich: " + summary.total + " \x80";
  if (!hospitalZes.empty()) note += "; krankenhausindividuell, nicht in der Summe: " + joined(hospitalZes, ", ");
  return note;
}

}  // namespace catalog
