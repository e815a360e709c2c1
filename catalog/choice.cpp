#include "catalog/choice.h"

namespace catalog {
namespace {

// After a list is filled: the remembered text when the list holds it, else
// item 0 selected (the empty text when the list is empty).
template <typename List>
void keepOrTakeFirst(const List& list, std::string remembered, std::string& text, int& selected) {
  if (list.find(remembered) != -1) {
    text = std::move(remembered);
    selected = -1;
    return;
  }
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
  zes_ = catalog_.zeCodesOfGroup(year, kind, group);
  keepOrTakeFirst(zes_, std::move(remembered), ze, zeSelected);
}

void Choice::forgetZes() {
  zes_ = {};
  zeSelected = -1;
}

}  // namespace catalog
