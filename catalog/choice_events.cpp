/*
 * Runs the window's handler chain on a Choice without a window: each pick stores its text and runs
 * the next step, and fillGroups, fillZes and fillDetails each end in the step after them, so a
 * change refreshes everything below it.
 */
#include "catalog/choice_events.h"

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
  fillGroups();
}

void ChoiceEvents::setOpsField(std::string text) {
  if (text == choice_.opsField) return;
  choice_.opsField = std::move(text);
  searchOpsField();
}

void ChoiceEvents::fillGroups() {
  choice_.fillGroups();
  fillZes();
}

void ChoiceEvents::fillZes() {
  choice_.fillZes();
  fillDetails();
}

void ChoiceEvents::fillDetails() {
  if (choice_.emptyOpsField()) searchOpsField();
  choice_.fillDetails();
}

// A hit shows its kind first (which fills the groups anew when it
// changes), then its group and ZE.
void ChoiceEvents::searchOpsField() {
  if (choice_.opsFieldStartsNewCode()) {
    choice_.emptyGroupAndZe();
    fillDetails();
  }
  const auto hit = choice_.findOpsFieldCode();
  if (!hit) return;
  pickKind(hit->kind);
  choice_.group = hit->group;
  fillZes();
  // Set after fillZes, which would keep its own text or take the first ZE, so the hit's ZE is the
  // one shown.
  if (hit->ze) choice_.ze = *hit->ze;
  fillDetails();
}

}  // namespace catalog
