/*
 * Runs the choice's steps against the catalog. The fill steps each take the box's text through
 * carryOverYear first, then rebuild their list, then let keepOrTakeFirst settle the text and the
 * selection. The OPS field steps empty the field or look its code up, and map an assignment line
 * to its kind, group and ZE. forgetZes drops the ZE list and the details, because they view
 * catalog lines.
 */
#include "catalog/rules/choice.h"

namespace catalog {
namespace {

// After a list is filled: the remembered text when the list holds it, else
// item 0 selected (the empty text when the list is empty).
template <typename List>
void keepOrTakeFirst(const List& list, std::string remembered, std::string& text, int& selected) {
  // A list that holds the remembered text keeps it as is, with selected left at -1, so no item is
  // marked.
  if (list.find(remembered) != -1) {
    text = std::move(remembered);
    selected = -1;
    return;
  }
  // Both lines test the count, so an empty list leaves the empty text with selected -1.
  text = list.count() > 0 ? std::string(list.get(0)) : std::string();
  selected = list.count() > 0 ? 0 : -1;
}

}  // namespace

void Choice::fillGroups() {
  std::string remembered = carryOverYear(group, year);
  groups_.clear();
  for (const std::string_view name : catalog_.groupNames(year, kind))
    if (groups_.find(name) == -1) groups_.append(name);
  keepOrTakeFirst(groups_, std::move(remembered), group, groupSelected);
}

void Choice::fillZes() {
  std::string remembered = carryOverYear(ze, year);
  // The ZE list is replaced whole, and its repeats are kept, unlike the group list's.
  zes_ = catalog_.zeCodesOfGroup(year, kind, group);
  keepOrTakeFirst(zes_, std::move(remembered), ze, zeSelected);
}

bool Choice::emptyOpsField() {
  // Returns false both for a code being typed and for a field that is already empty, so the caller
  // announces and searches only on a real change.
  if (opsFieldStartsNewCode() || opsField == ops_code::kEmptyFieldText) return false;
  opsField = ops_code::kEmptyFieldText;
  return true;
}

void Choice::fillDetails() {
  details = choiceDetails(catalog_, year, kind, group, ze);
  // The ZE's amount wins. Example: no zeAmount and a groupAmount of "12,50" gives "12,50"; with
  // neither, the caption is empty.
  const std::optional<std::string_view> shown = details.zeAmount ? details.zeAmount : details.groupAmount;
  amount = shown ? std::string(*shown) : std::string();
}

void Choice::emptyGroupAndZe() {
  group.clear();
  ze.clear();
  amount.clear();
}

std::optional<Choice::OpsFieldHit> Choice::findCode(std::string code) const {
  const auto hit = catalog_.fieldSearch(code, year);
  if (!hit) return std::nullopt;
  // The hit's line alone decides the group and the ZE; hasZe false gives a nullopt ZE.
  const AssignmentTarget target = catalog_.assignmentTarget(hit->line);
  return OpsFieldHit{std::move(code), hit->line, hit->kind, std::string(target.group),
                     target.hasZe ? std::optional<std::string>(target.ze) : std::nullopt};
}

OpsFieldModel::ProbeResult Choice::probeLongerCode(const std::string& code) const {
  // An exact hit comes first; Open and Nothing both carry line -1.
  if (const auto hit = catalog_.fieldSearch(code, year)) return {OpsFieldModel::Probe::Found, hit->line};
  if (catalog_.assignments().someLineCouldCoverLonger(code, year)) return {OpsFieldModel::Probe::Open, -1};
  return {OpsFieldModel::Probe::Nothing, -1};
}

void Choice::forgetZes() {
  zes_ = {};
  zeSelected = -1;
  details = {};
}

}  // namespace catalog
