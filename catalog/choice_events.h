#pragma once
// The user's actions on a choice without a window: each runs the choice's
// steps in the order the main window's handlers chain them, including the
// steps a control runs when code changes it (a changed kind fills the
// groups anew, a changed OPS field searches). A program or test that needs
// the window's answer for a sequence of actions asks this instead of a
// window; the window's tests prove that it shows the same.

#include <string>

#include "catalog/choice.h"

namespace catalog {

class ChoiceEvents {
 public:
  explicit ChoiceEvents(Choice& choice) : choice_(choice) {}

  // The year, group or ZE box's text typed or picked.
  void pickYear(std::string year);
  void pickGroup(std::string group);
  void pickZe(std::string ze);
  // A kind selected; nothing runs when it is the kind already selected.
  void pickKind(Kind kind);
  // The OPS field's text (a blank on every empty position) set; the
  // field searches when the text changed.
  void setOpsField(std::string text);

  // The handlers' steps, each running the next as the window's do.
  void fillGroups();
  void fillZes();
  void fillDetails();
  void searchOpsField();

 private:
  Choice& choice_;
};

}  // namespace catalog
