// The first two levels of the selection cascade: the group list and the ZE
// list, filled by the choice's own steps (catalog/choice.h) and shown in the
// boxes. Each level calls the next itself.

#include "app/window/tform1.h"

// The choice as the controls hold it now: the user may have typed into any
// box since the last step.
void TForm1::takeChoiceFromControls() {
  choice_.year = year();
  choice_.kind = kind();
  choice_.group = ComboBox2->text();
  choice_.ze = ComboBox3->text();
}

void TForm1::ZE_Gruppe_holen(QObject* Sender) {
  takeChoiceFromControls();
  choice_.fillGroups();
  ComboBox2->showItems(choice_.groups());
  ComboBox2->setText(choice_.group);
  if (choice_.groupSelected != -1) ComboBox2->select(choice_.groupSelected);
  ZEs_holen(Sender);
}

void TForm1::ZEs_holen(QObject* Sender) {
  takeChoiceFromControls();
  choice_.fillZes();
  ComboBox3->showZeCodes(choice_.zes());
  ComboBox3->setText(choice_.ze);
  if (choice_.zeSelected != -1) ComboBox3->select(choice_.zeSelected);
  Werte_holen(Sender);
}
