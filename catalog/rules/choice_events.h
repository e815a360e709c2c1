#pragma once
// The user's actions on a choice, and the one chain of its steps: each
// action runs the choice's steps in the order the main window shows them,
// including the steps a control runs when code changes it (a changed kind
// fills the groups anew, a changed OPS field searches). The main window,
// the rebuild's walk and the tests all run their choices through here; a
// view is told after each step what changed, so that a window draws it
// there and a walk collects there.

#include <string>

#include "catalog/rules/choice.h"

namespace catalog {

// What runs beside the steps. Every hook has nothing to do by default.
class ChoiceView {
 public:
  virtual ~ChoiceView() = default;
  // The group list, the group text and its selection are new.
  virtual void groupsFilled() {}
  // The ZE list, the ZE text and its selection are new.
  virtual void zesFilled() {}
  // The detail step begins: the amount caption is emptied.
  virtual void detailsStarting() {}
  // The detail step set the OPS field's text (changed tells whether it
  // differs; the chain then searches). A field that begins a new code is
  // left alone and not told.
  virtual void opsFieldSet(bool /*changed*/) {}
  // The details and the amount caption are new (in DetailLines::Skip, the
  // choice's details are not filled: only the texts are current).
  virtual void detailsFilled() {}
  // The field's search: a new code begins, group, ZE and amount emptied.
  virtual void groupAndZeEmptied() {}
  // The kind changed; the groups are filled anew next.
  virtual void kindSet() {}
  // A hit's kind (after the steps its change ran), group and ZE (each
  // before the steps it runs) are shown.
  virtual void hitKindShown() {}
  virtual void hitGroupShown() {}
  virtual void hitZeShown() {}
  // The search ended: what it found, or nothing.
  virtual void searched(const std::optional<Choice::OpsFieldHit>& /*hit*/) {}
};

class ChoiceEvents {
 public:
  // Whether the detail step fills the choice's details: a walk that reads
  // only the texts skips them.
  enum class DetailLines { Fill, Skip };
  explicit ChoiceEvents(Choice& choice, ChoiceView* view = nullptr, DetailLines details = DetailLines::Fill)
      : choice_(choice), view_(view ? *view : silent_), details_(details) {}
  // A copy would tell the original's silent view.
  ChoiceEvents(const ChoiceEvents&) = delete;
  ChoiceEvents& operator=(const ChoiceEvents&) = delete;

  Choice& choice() { return choice_; }

  // The year, group or ZE box's text typed or picked.
  void pickYear(std::string year);
  void pickGroup(std::string group);
  void pickZe(std::string ze);
  // A kind selected; nothing runs when it is the kind already selected.
  void pickKind(Kind kind);
  // The OPS field's text (a blank on every empty position) set; the
  // field searches when the text changed.
  void setOpsField(std::string text);
  // A code the field continues, found: shown as the field's own hit is.
  void showHit(const Choice::OpsFieldHit& hit);

  // The steps, each running the next.
  void fillGroups();
  void fillZes();
  void fillDetails();
  void searchOpsField();

 private:
  Choice& choice_;
  ChoiceView silent_;
  ChoiceView& view_;
  DetailLines details_;
};

}  // namespace catalog
