// What the status line says, and the code an OPS hit came from, marked in
// the ZE's OPS box: both read the window's state after an event, and change
// nothing the form shows.

#include <algorithm>

#include "app/clock.h"
#include "app/window/status_line.h"
#include "app/window/tform1.h"
#include "catalog/combination_rule.h"
#include "catalog/ops_lookup.h"

// Remembers the hit just shown: the choice it made, the line it matched and
// the other ZEs of the year the code triggers.
void TForm1::rememberHit(const std::string& code, int line) {
  Hit hit{code, year(), std::string(kindCode()), ComboBox2->text(), ComboBox3->text(),
          std::string(Data.assignmentCode(line)), {}, {}};
  const auto combination = catalog::groupCombination(Data, hit.year, kind(), hit.group);
  if (combination) hit.combinationNote = catalog::combinationNote(*combination, code, hit.matchedCode);
  for (const catalog::LookupRow& row : catalog::OpsLookup(Data).lookup(std::vector<std::string>{code}, year())) {
    if (!row.found || !row.foundIn.empty()) continue;  // "Unterkode": a longer code, not this one
    if (row.kind == hit.kind && row.group == hit.group && row.ze == hit.ze) continue;
    // The combination code decides among the group's ZEs, not this one.
    if (combination && row.kind == hit.kind && row.group == hit.group) continue;
    const std::string other = row.ze.empty() ? row.group : row.ze;
    if (std::find(hit.alsoTriggered.begin(), hit.alsoTriggered.end(), other) == hit.alsoTriggered.end())
      hit.alsoTriggered.push_back(other);
  }
  lastHit_ = std::move(hit);
  markPending_ = true;
}

// The hit, while the window still shows the choice it made.
const TForm1::Hit* TForm1::currentHit() const {
  if (!lastHit_ || lastHit_->year != year() || lastHit_->kind != kindCode() || lastHit_->group != ComboBox2->text() ||
      lastHit_->ze != ComboBox3->text())
    return nullptr;
  return &*lastHit_;
}

// Selects the line of the code that led to the ZE (for a wildcard hit the
// line that covered it) in the ZE's OPS box, else the group's; the boxes'
// text stays as it is.
void TForm1::markHitCode() {
  if (!markPending_) return;
  markPending_ = false;
  const Hit* hit = currentHit();
  if (!hit) return;
  for (app::DetailBox* box : {RichEdit4, RichEdit3}) {
    for (int i = 0; i < box->lineCount(); ++i) {
      const std::string_view line = box->line(i);
      if (line == hit->matchedCode || line.starts_with(hit->matchedCode + " - ")) {
        box->widget()->markLine(i);
        return;
      }
    }
  }
}

// The field's code triggers nothing in the year shown: said until the field
// or the year changes. A code shorter than its category says nothing yet.
void TForm1::rememberMiss() {
  const std::string field = MaskEdit1->opsText();
  const std::string code = catalog::ops_code::searchCode(field);
  if (!catalog::ops_code::fitsLayout(code)) return;
  lastMiss_ = Miss{field, year(), catalog::noZeNote(Data, code, year(), ComboBox1->entries())};
}

void TForm1::confirmFieldCode() {
  if (MaskEdit1->opsText() == catalog::ops_code::kEmptyFieldText) return;
  takeChoiceFromControls();
  if (!choice_.findOpsFieldCode()) rememberMiss();
}

std::optional<std::string> TForm1::catalogYearWhenMissing() const {
  if (!Data.complete() || ComboBox1->count() == 0 || ComboBox1->find(year()) != -1) return std::nullopt;
  return catalog::Catalog::defaultYearAmong(ComboBox1->entries(), app::currentYearText());
}

void TForm1::goToCatalogYear() {
  const auto catalogYear = catalogYearWhenMissing();
  if (!catalogYear) return;
  ComboBox1->setText(*catalogYear);
  ComboBox1->select(ComboBox1->find(*catalogYear));
  ZE_Gruppe_holen(ComboBox1->widget());
}

void TForm1::showImportedYear(const std::string& year) {
  importedYear_ = year;
  if (ComboBox1->find(year) == -1) return;
  ComboBox1->setText(year);
  ComboBox1->select(ComboBox1->find(year));
  ZE_Gruppe_holen(ComboBox1->widget());
}

bool TForm1::showsHospitalZe() const {
  return kind() == catalog::Kind::Hospital && !ComboBox3->text().empty() &&
         !Data.linesOfZe(year(), kind(), ComboBox2->text(), ComboBox3->text()).empty();
}

std::string TForm1::statusText() const {
  app::StatusFacts facts;
  facts.year = year();
  facts.reloadedBeforeRebuild = reloadedBeforeRebuild_;
  facts.importedYear = importedYear_;
  // The year box lists the catalog's years; walking the catalog for them
  // on every keystroke would cost a pass over every line.
  if (Data.complete() && ComboBox1->find(facts.year) == -1) {
    std::vector<std::string> years = ComboBox1->entries();
    std::sort(years.begin(), years.end());
    facts.yearsWhenMissing = std::move(years);
  }
  if (const Hit* hit = currentHit()) {
    facts.hitCode = hit->code;
    facts.hitZe = hit->ze.empty() ? hit->group : hit->ze;
    facts.alsoTriggered = hit->alsoTriggered;
    facts.combinationNote = hit->combinationNote;
    if (catalog::ops_code::isWildcard(hit->matchedCode)) facts.wildcardLine = hit->matchedCode;
  }
  if (lastMiss_ && lastMiss_->year == year() && lastMiss_->field == MaskEdit1->opsText()) facts.noZeNote = lastMiss_->note;
  facts.hospitalZe = showsHospitalZe();
  facts.lengthening = MaskEdit1->model().codeTypingWouldLengthen();
  return app::statusText(facts);
}
