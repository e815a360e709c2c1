// The window's side of the choice's one chain (catalog/rules/choice_events.h): the
// handlers put the user's event into the choice and run its step; the chain
// runs the steps that follow, and the window draws the choice after each,
// at the points where a user sees it change.

#include "app/window/tform1.h"

namespace {

// The text a step left in a box, and the item it selected, if any.
void showStepResult(app::DropDownBox& box, const std::string& text, int selected) {
  box.setText(text);
  if (selected != -1) box.select(selected);
}

}  // namespace

// The choice as the controls hold it when an event enters: the user may
// have typed into any box since the last step.
void TForm1::takeChoiceFromControls() {
  choice_.year = year();
  choice_.kind = kind();
  choice_.group = groupBox_->text();
  choice_.ze = zeBox_->text();
  choice_.opsField = opsField_->opsText();
}

void TForm1::ZE_Gruppe_holen(QObject* /*Sender*/) {
  takeChoiceFromControls();
  events_.fillGroups();
}

void TForm1::ZEs_holen(QObject* /*Sender*/) {
  takeChoiceFromControls();
  events_.fillZes();
}

void TForm1::Werte_holen(QObject* /*Sender*/) {
  takeChoiceFromControls();
  events_.fillDetails();
}

void TForm1::ZE_suchen(QObject* /*Sender*/) {
  takeChoiceFromControls();
  events_.searchOpsField();
}

// Set by the chain's drawing, the kind selector and the OPS field report no
// change: the chain runs what follows itself.
void TForm1::drawQuietly(const std::function<void()>& draw) {
  // Restored however draw ends: a control left quiet would never search again.
  struct Restore {
    bool& flag;
    bool before;
    ~Restore() { flag = before; }
  } restore{drawing_, drawing_};
  drawing_ = true;
  draw();
}

void TForm1::groupsFilled() {
  groupBox_->showItems(choice_.groups());
  showStepResult(*groupBox_, choice_.group, choice_.groupSelected);
  stepRan("ZE_Gruppe_holen");
}

void TForm1::zesFilled() {
  zeBox_->showZeCodes(choice_.zes());
  showStepResult(*zeBox_, choice_.ze, choice_.zeSelected);
  stepRan("ZEs_holen");
}

void TForm1::kindSet() {
  drawQuietly([this] { kindSelector_->setKind(choice_.kind); });
}
