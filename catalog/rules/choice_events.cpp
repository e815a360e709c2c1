#include "catalog/rules/choice_events.h"

#include <utility>

namespace catalog {

void ChoiceEvents::pickYear(std::string year) {
  choice_.year = std::move(year);
  fillGroups();
}

void ChoiceEvents::pickGroup(std::string group) {
  choice_.group = std::move(group);
  fillZes();
}

void ChoiceEvents::pickZe(std::string ze) {
  choice_.ze = std::move(ze);
  fillDetails();
}

void ChoiceEvents::pickKind(Kind kind) {
  if (kind == choice_.kind) return;
  choice_.kind = kind;
  view_.kindSet();
  fillGroups();
}

void ChoiceEvents::setOpsField(std::string text) {
  if (text == choice_.opsField) return;
  choice_.opsField = std::move(text);
  searchOpsField();
}

void ChoiceEvents::fillGroups() {
  choice_.fillGroups();
  view_.groupsFilled();
  fillZes();
}

void ChoiceEvents::fillZes() {
  choice_.fillZes();
  view_.zesFilled();
  fillDetails();
}

// The field is emptied first; its search may change the choice, and the
// details follow the choice as it is after it.
void ChoiceEvents::fillDetails() {
  view_.detailsStarting();
  if (!choice_.opsFieldStartsNewCode()) {
    const bool changed = choice_.emptyOpsField();
    view_.opsFieldSet(changed);
    if (changed) searchOpsField();
  }
  if (details_ == DetailLines::Fill) choice_.fillDetails();
  view_.detailsFilled();
}

// A hit shows its kind first (which fills the groups anew when it
// changes), then its group and ZE.
void ChoiceEvents::searchOpsField() {
  if (choice_.opsFieldStartsNewCode()) {
    choice_.emptyGroupAndZe();
    view_.groupAndZeEmptied();
    fillDetails();
  }
  const auto hit = choice_.findOpsFieldCode();
  if (hit) showHit(*hit);
  view_.searched(hit);
}

void ChoiceEvents::showHit(const Choice::OpsFieldHit& hit) {
  pickKind(hit.kind);
  view_.hitKindShown();
  choice_.group = hit.group;
  view_.hitGroupShown();
  fillZes();
  if (hit.ze) {
    choice_.ze = *hit.ze;
    view_.hitZeShown();
  }
  fillDetails();
}

}  // namespace catalog
