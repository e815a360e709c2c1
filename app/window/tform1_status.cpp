// What the status line says, and the code an OPS hit came from, marked in
// the ZE's OPS box: both read the window's state after an event, and change
// nothing the form shows.

#include <algorithm>

#include "app/clock.h"
#include "app/window/status_line.h"
#include "app/window/tform1.h"
#include "catalog/rules/combination_rule.h"
#include "catalog/queries/field_hit.h"

// Remembers the hit just shown: the choice it made and what the catalog
// says of it.
void TForm1::rememberHit(const std::string& code, int line) {
  lastHit_ = Hit{code, choice_.year, choice_.kind, choice_.group, choice_.ze,
                 catalog::fieldHitFacts(Data, code, line, choice_.year, choice_.kind, choice_.group, choice_.ze)};
  markPending_ = true;
}

// The hit, while the choice is still the one it made.
const TForm1::Hit* TForm1::currentHit() const {
  if (!lastHit_ || lastHit_->year != choice_.year || lastHit_->kind != choice_.kind ||
      lastHit_->group != choice_.group || lastHit_->ze != choice_.ze)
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
  for (app::DetailBox* box : {zeCodes_, groupCodes_}) {
    for (int i = 0; i < box->lineCount(); ++i) {
      const std::string_view line = box->line(i);
      if (catalog::boxLineShowsCode(line, hit->facts.matchedCode)) {
        box->widget()->markLine(i);
        return;
      }
    }
  }
}

// The field's code triggers nothing in the year shown: said until the field
// or the year changes. A code shorter than its category says nothing yet.
void TForm1::rememberMiss() {
  const std::string& field = choice_.opsField;
  const std::string code = catalog::ops_code::searchCode(field);
  if (!catalog::ops_code::fitsLayout(code)) return;
  lastMiss_ = Miss{field, choice_.year, catalog::noZeNote(Data, code, choice_.year, yearBox_->entries())};
}

void TForm1::confirmFieldCode() {
  if (opsField_->opsText() == catalog::ops_code::kEmptyFieldText) return;
  takeChoiceFromControls();
  if (!choice_.findOpsFieldCode()) rememberMiss();
}

std::optional<std::string> TForm1::catalogYearWhenMissing() const {
  if (!Data.complete() || yearBox_->count() == 0 || yearBox_->find(year()) != -1) return std::nullopt;
  return catalog::Catalog::defaultYearAmong(yearBox_->entries(), app::currentYearText());
}

void TForm1::goToCatalogYear() {
  const auto catalogYear = catalogYearWhenMissing();
  if (!catalogYear) return;
  yearBox_->setText(*catalogYear);
  yearBox_->select(yearBox_->find(*catalogYear));
  ZE_Gruppe_holen(yearBox_->widget());
}

void TForm1::showImportedYear(const std::string& year) {
  importedYear_ = year;
  if (yearBox_->find(year) == -1) return;
  yearBox_->setText(year);
  yearBox_->select(yearBox_->find(year));
  ZE_Gruppe_holen(yearBox_->widget());
}

bool TForm1::showsHospitalZe() const {
  return choice_.kind == catalog::Kind::Hospital && !choice_.ze.empty() &&
         !Data.linesOfZe(choice_.year, choice_.kind, choice_.group, choice_.ze).empty();
}

std::string TForm1::statusText() const {
  app::StatusFacts facts;
  facts.year = choice_.year;
  facts.reloadedBeforeRebuild = reloadedBeforeRebuild_;
  facts.importedYear = importedYear_;
  // The year box lists the catalog's years; walking the catalog for them
  // on every keystroke would cost a pass over every line.
  if (Data.complete() && yearBox_->find(facts.year) == -1) {
    std::vector<std::string> years = yearBox_->entries();
    std::sort(years.begin(), years.end());
    facts.yearsWhenMissing = std::move(years);
  }
  if (const Hit* hit = currentHit()) {
    facts.hitCode = hit->code;
    facts.hitZe = hit->ze.empty() ? hit->group : hit->ze;
    facts.alsoTriggered = hit->facts.alsoTriggered;
    facts.combinationNote = hit->facts.combinationNote;
    if (catalog::ops_code::isWildcard(hit->facts.matchedCode)) facts.wildcardLine = hit->facts.matchedCode;
  }
  if (lastMiss_ && lastMiss_->year == choice_.year && lastMiss_->field == choice_.opsField)
    facts.noZeNote = lastMiss_->note;
  facts.hospitalZe = showsHospitalZe();
  facts.lengthening = opsField_->model().codeTypingWouldLengthen();
  return app::statusText(facts);
}
