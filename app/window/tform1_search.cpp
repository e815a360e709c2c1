// The OPS code search: runs on every change of the OPS field and, on a hit,
// selects the kind, group and ZE the code triggers.

#include "app/window/tform1.h"

void TForm1::ZE_suchen(QObject* Sender) {
  takeChoiceFromControls();
  if (choice_.opsFieldStartsNewCode()) {
    choice_.emptyGroupAndZe();
    ComboBox2->setText(choice_.group);
    repaintNow();
    ComboBox3->setText(choice_.ze);
    repaintNow();
    Label5->setCaption(choice_.amount);
    repaintNow();
    Werte_holen(Sender);
  }

  const auto hit = choice_.findOpsFieldCode();
  if (!hit) {
    if (choice_.opsField.find(' ') == std::string::npos) rememberMiss();
    return;
  }
  showAssignment(Sender, *hit);
  rememberHit(hit->code, hit->line);
  // A user who goes on typing after the hit may be typing a longer code.
  MaskEdit1->model().rememberHit(hit->code, hit->line);
}

// The kind first (which rebuilds the group list when it changes), then the
// hit's group and ZE.
void TForm1::showAssignment(QObject* Sender, const catalog::Choice::OpsFieldHit& hit) {
  RadioGroup1->setKind(hit.kind);
  repaintNow();

  ComboBox2->setText(hit.group);
  ZEs_holen(Sender);
  if (hit.ze) ComboBox3->setText(*hit.ze);
  Werte_holen(Sender);
}

// While the field continues a found code: the choice's answer for the
// year shown now.
catalog::OpsFieldModel::ProbeResult TForm1::probeLongerCode(const std::string& code) {
  takeChoiceFromControls();
  return choice_.probeLongerCode(code);
}

void TForm1::showLongerCode(const std::string& code) {
  takeChoiceFromControls();
  if (const auto hit = choice_.findCode(code)) {
    showAssignment(MaskEdit1, *hit);
    rememberHit(code, hit->line);
  }
}
