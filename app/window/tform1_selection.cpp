// The first two levels of the selection cascade: the group list and the ZE
// list, filled by the choice's own steps (catalog/choice.h) and shown in the
// boxes. Each level calls the next itself.

#include "app/window/tform1.h"

namespace {

// The text a step left in a box, and the item it selected, if any.
void showStepResult(app::DropDownBox& box, const std::string& text, int selected) {
  box.setText(text);
  if (selected != -1) box.select(selected);
}

}  // namespace

// The choice as the controls hold it now: the user may have typed into any
// box since the last step.
void TForm1::takeChoiceFromControls() {
  choice_.year = year();
  choice_.kind = kind();
  choice_.group = ComboBox2->text();
  choice_.ze = ComboBox3->text();
  choice_.opsField = MaskEdit1->opsText();
}

void TForm1::ZE_Gruppe_holen(QObject* Sender) {
  takeChoiceFromControls();
  choice_.fillGroups();
  ComboBox2->showItems(choice_.groups());
  showStepResult(*ComboBox2, choice_.group, choice_.groupSelected);
  ZEs_holen(Sender);
}

void TForm1::ZEs_holen(QObject* Sender) {
  takeChoiceFromControls();
  choice_.fillZes();
  ComboBox3->showZeCodes(choice_.zes());
  showStepResult(*ComboBox3, choice_.ze, choice_.zeSelected);
  Werte_holen(Sender);
}
