// The OPS code search as the window shows it: a new code empties group, ZE
// and amount; a hit selects its kind, group and ZE; the status line hears
// of hits and misses.

#include "app/window/tform1.h"

void TForm1::groupAndZeEmptied() {
  groupBox_->setText(choice_.group);
  repaintNow();
  zeBox_->setText(choice_.ze);
  repaintNow();
  amount_->setCaption(choice_.amount);
  repaintNow();
}

// The kind first (which rebuilt the group list when it changed), then the
// hit's group and ZE.
void TForm1::hitKindShown() {
  kindSet();
  repaintNow();
}

void TForm1::hitGroupShown() { groupBox_->setText(choice_.group); }

void TForm1::hitZeShown() { zeBox_->setText(choice_.ze); }

void TForm1::searched(const std::optional<catalog::Choice::OpsFieldHit>& hit) {
  stepRan("ZE_suchen");
  if (!hit) {
    if (choice_.opsField.find(' ') == std::string::npos) rememberMiss();
    return;
  }
  rememberHit(hit->code, hit->line);
  // A user who goes on typing after the hit may be typing a longer code.
  opsField_->model().rememberHit(hit->code, hit->line);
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
    events_.showHit(*hit);
    rememberHit(code, hit->line);
  }
}
