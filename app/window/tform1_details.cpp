// The detail display: descriptions, amount, footnotes and OPS codes of the
// chosen group and ZE.

#include "catalog/rules/ze_details.h"
#include "app/window/tform1.h"

// An amount is shown only while a line of the current choice gives it
// (the window once kept the last one beside an empty choice).
void TForm1::detailsStarting() { amount_->setCaption({}); }

// The field is set even when it is empty already, which puts its caret back
// to the start; the chain searches when its text changed.
void TForm1::opsFieldSet(bool /*changed*/) {
  drawQuietly([this] { opsField_->setOpsText(choice_.opsField); });
}

void TForm1::detailsFilled() {
  for (app::DetailBox* box : {zeDescription_, groupDescription_, groupCodes_, zeCodes_, groupFootnotes_, zeFootnotes_}) box->clear();
  const catalog::ChoiceDetails& details = choice_.details;
  if (details.groupLine) {
    groupDescription_->appendView(details.groupLine->description);
    repaintNow();
  }
  if (details.groupAmount) {
    amount_->setCaption(std::string(*details.groupAmount));
    repaintNow();
  }
  showFootnotesAndCodes(details.groupFootnotes, *groupFootnotes_, details.groupCodes, *groupCodes_);
  shadeCombinationCodes(details.groupCombinationCodes, *groupCodes_);

  const auto descriptions = Data.descriptionsOf(details.zeLines);
  zeDescription_->appendLines(descriptions.size(), [descriptions](std::size_t i) { return descriptions[i]; });
  if (details.zeAmount) {
    amount_->setCaption(choice_.amount);
    repaintNow();
  }
  showFootnotesAndCodes(details.zeFootnotes, *zeFootnotes_, details.zeCodes, *zeCodes_);
  shadeCombinationCodes(details.zeCombinationCodes, *zeCodes_);
  stepRan("Werte_holen");
}

// Codes that bill only in combination stand on grey, as the annexes print
// them; the boxes' texts stay as they are.
void TForm1::shadeCombinationCodes(const std::vector<catalog::ChoiceDetails::CombinationCode>& codes,
                                   app::DetailBox& codeBox) {
  std::vector<app::LineView::Shade> shades;
  for (const auto& code : codes) shades.push_back({static_cast<int>(code.line), static_cast<int>(code.length)});
  codeBox.shadeLines(std::move(shades));
}

void TForm1::showFootnotesAndCodes(const std::vector<std::string_view>& footnotes, app::DetailBox& footnoteBox,
                                   const std::vector<std::string>& codes, app::DetailBox& codeBox) {
  for (const std::string_view text : footnotes) footnoteBox.appendView(text);
  for (const std::string& code : codes) codeBox.appendLine(code);
}
